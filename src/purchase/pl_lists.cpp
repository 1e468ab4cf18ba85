/*
 * Turns purchase transactions and pro formas into fixed-width text rows and adds up their totals.
 * A transaction row has a part to show, transaction_row_width characters long, and behind it a
 * tail of keys that the pl_row_ functions cut out again by position, so the row builder and those
 * readers must change together. The lists walk pl_th by date and look up the supplier for each
 * row. The pro forma count and value use the same test as the pro forma rows, so the two agree.
 */
#include "purchase/pl_lists.h"

#include "data/tables_pl_po.h"
#include "data/tran_short.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "purchase/pl_codes.h"

namespace acc::purchase {

namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;

namespace {

// The picture for the amounts in both kinds of row; another width here would move every column
// after the first amount.
constexpr const char* row_amount = "9,999,999.99";

// Gives exactly n characters, cutting or filling with blanks, which keeps the columns and the tail
// at fixed positions.
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }

std::string short_date(const Book& c, Date d) { return cut(frame::report_format(c.formats, Value(d), ""), 8); }

// The supplier's visible code and name ("Unknown?" when the record is missing) and its
// tax registration.
struct Supplier {
    std::string accno, name, taxref;
};
Supplier supplier_of(const Book& c, const std::string& acode) {
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    // A missing supplier gets eight blanks for its code, so the transaction is still listed and
    // its columns stay in line.
    if (!ac->seek_exact(acode)) return {std::string(8, ' '), "Unknown?", ""};
    return {ac->text(pl_ac::ac_accno), ac->text(pl_ac::ac_name), ac->text(pl_ac::ac_taxref)};
}

// Type 5 becomes a blank and 5, type 10 fills both places, so the tail keeps its length.
std::string two_digits(int64_t n) { return text::pad_left(std::to_string(n), 2); }

// Equal dates pass and give a list of one day. A blank date at either end, or an end before the
// start, gives an empty list.
bool in_range(Date from, Date to) { return !from.blank() && !to.blank() && !(to < from); }

}  // namespace

std::string pl_transaction_row(const Book& c, db::Cursor& th) {
    const std::string acode = th.text(pl_th::th_acode);
    const Supplier who = supplier_of(c, acode);
    const Decimal ostdg = th.number(pl_th::th_ostdg);
    const int64_t type = th.integer(pl_th::th_type);
    const std::string ref = th.trimmed(pl_th::th_ref), desc = th.trimmed(pl_th::th_desc);
    const std::string row = short_date(c, th.date(pl_th::th_tdate)) + " " + cut(who.accno, 8) + " " + cut(who.name, 17) +
                            " " + cut(pl_tran_type(static_cast<int>(type), th.number(pl_th::th_cisded)), 13) + " " +
                            cut(data::shown_reference(static_cast<int>(type), ref, desc), 8) + " " +
                            cut(data::shown_description(static_cast<int>(type), ref, desc), 12) +
                            frame::list_amount(c.formats, th.number(pl_th::th_value), row_amount) +
                            frame::list_amount(c.formats, ostdg, row_amount, true) + "  " + cut(who.taxref, 20);
    // The tail, counted from transaction_row_width: transaction code at 0 (8 characters), type at
    // 8 (2), supplier code at 10 (8), record number at 18 (8), outstanding amount at 26 (18). The
    // amount is written plainly with two decimals, apart from the formatted one shown, so that
    // pl_row_ostdg can read it back.
    return row + cut(th.text(pl_th::th_tcode), 8) + two_digits(type) + cut(acode, 8) +
           text::pad_left(std::to_string(th.recno()), 8) + text::pad_left(ostdg.to_string(2), 18);
}

std::string pl_row_tcode(const std::string& row) { return text::substr(row, transaction_row_width, 8); }
std::string pl_row_acode(const std::string& row) { return text::substr(row, transaction_row_width + 10, 8); }
int64_t pl_row_recno(const std::string& row) {
    return Decimal::val(text::substr(row, transaction_row_width + 18, 8)).to_int64();
}
Decimal pl_row_ostdg(const std::string& row) { return Decimal::val(text::substr(row, transaction_row_width + 26, 18)); }

TransactionListTotals pl_transaction_totals(const Book& c, const TransactionListFilter& f) {
    return sales::transaction_totals(c, pl_th::by_date_type_ref, f, false);
}

std::vector<std::string> pl_transaction_rows(const Book& c, const TransactionListFilter& f) {
    std::vector<std::string> rows;
    if (!in_range(f.from, f.to)) return rows;
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_date_type_ref);
    th->scan_range(f.from.dtos(), f.to.dtos(), [&](db::Cursor& r) {
        // A record the filter turns down is skipped; the callback still returns true so that the
        // scan goes on.
        if (sales::sl_transaction_listed(f, r)) rows.push_back(pl_transaction_row(c, r));
        return true;
    });
    return rows;
}

bool pl_proforma_listed(db::Cursor& th) { return th.trimmed(pl_th::th_hist) == "P"; }

std::string pl_proforma_row(const Book& c, db::Cursor& th) {
    const std::string acode = th.text(pl_th::th_acode);
    const Supplier who = supplier_of(c, acode);
    // The tail here ends with the supplier's code; it has no record number or outstanding amount.
    return short_date(c, th.date(pl_th::th_tdate)) + " " + cut(who.accno, 8) + " " + cut(who.name, 30) + " " +
           cut(text::trim(th.text(pl_th::th_ref)), 14) + cut(th.text(pl_th::th_desc), 20) +
           frame::list_amount(c.formats, th.number(pl_th::th_value), row_amount) + cut(th.text(pl_th::th_tcode), 8) +
           two_digits(th.integer(pl_th::th_type)) + cut(acode, 8);
}

ProformaTotals pl_proforma_totals(const Book& c, Date from, Date to) {
    ProformaTotals t;
    if (!in_range(from, to)) return t;
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_date_type_ref);
    // Asks for just the two fields it needs, so v[0] is th_hist and v[1] is th_value; the order of
    // that list matters. The test on v[0] must stay equal to pl_proforma_listed.
    th->scan_range_fields(from.dtos(), to.dtos(), {pl_th::th_hist, pl_th::th_value},
                          [&](int64_t, const std::vector<Value>& v) {
                              if (text::trim(text_of(v[0])) != "P") return true;
                              ++t.count;
                              t.value = (t.value + v[1].number()).round(2);
                              return true;
                          });
    return t;
}

std::vector<std::string> pl_proforma_rows(const Book& c, Date from, Date to) {
    std::vector<std::string> rows;
    if (!in_range(from, to)) return rows;
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_date_type_ref);
    th->scan_range(from.dtos(), to.dtos(), [&](db::Cursor& r) {
        if (pl_proforma_listed(r)) rows.push_back(pl_proforma_row(c, r));
        return true;
    });
    return rows;
}

}  // namespace acc::purchase
