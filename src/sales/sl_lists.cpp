/*
 * Reads sl_th headers through index orders and turns them into fixed-width text rows and running
 * totals. Posted transactions pass one filter that exists in two forms, on a cursor for the rows
 * and on fetched values for the totals, so a change to one belongs in both. Saved documents and
 * proformas share a scan led by status and differ in the test handed to it. Rows carry codes at
 * fixed offsets past the visible text, so the column widths, the header's width constants and the
 * functions that cut the codes out must agree.
 */
#include "sales/sl_lists.h"

#include <algorithm>
#include <functional>

#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "sales/sl_codes.h"
#include "sales/sl_doc_output.h"

namespace acc::sales {

namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;

namespace {

// The length of each picture counts in the row width: 12 characters here and 18 in the next, which
// the 129 and 95 of the header rely on.
constexpr const char* row_amount = "9,999,999.99";
constexpr const char* document_amount = "999,999,999,999.99";

// Pads as well as shortens, so a column is n characters wide whatever the text; a short name would
// otherwise shift the codes behind it.
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }

std::string short_date(const Book& c, Date d) { return cut(frame::report_format(c.formats, Value(d), ""), 8); }

// The customer's visible code and name ("Unknown?" when the record is missing) and its
// tax registration.
struct Customer {
    std::string accno, name, taxref;
};
Customer customer_of(const Book& c, const std::string& acode) {
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    // A missing customer still gives a row: the code column is blank and the document stays in the
    // list.
    if (!ac->seek_exact(acode)) return {std::string(8, ' '), "Unknown?", ""};
    return {ac->text(sl_ac::ac_accno), ac->text(sl_ac::ac_name), ac->text(sl_ac::ac_taxref)};
}

std::string two_digits(int64_t n) { return text::pad_left(std::to_string(n), 2); }

}  // namespace

// From 30 January to 2 March 2024 gives 20240130, 20240131, 202402, 20240301 and 20240302, each
// behind `lead`. A blank or reversed range gives no prefixes.
std::vector<std::string> sl_date_prefixes(Date from, Date to, std::string_view lead) {
    std::vector<std::string> out;
    if (from.blank() || to.blank() || to < from) return out;
    const std::string head(lead);
    Date d = from;
    while (d <= to) {
        const Date month_end = frame::end_month(d);
        // A month prefix matches every day of its month, so it is used only when the month starts
        // at d and ends within the range; otherwise days outside from..to would come in.
        if (d.day() == 1 && month_end <= to) {
            out.push_back(head + d.dtos().substr(0, 6));
            d = month_end.add_days(1);
        } else {
            out.push_back(head + d.dtos());
            d = d.add_days(1);
        }
    }
    return out;
}

// Takes only status C or H; the other filter fields narrow that, and a zero type or empty
// department switches its test off. transaction_totals repeats these tests on values.
bool sl_transaction_listed(const TransactionListFilter& f, db::Cursor& th) {
    const std::string hist = th.trimmed(sl_th::th_hist);
    if (hist != "C" && hist != "H") return false;
    if (f.type != 0 && th.integer(sl_th::th_type) != f.type) return false;
    if (!f.department.empty() && th.trimmed(sl_th::th_dept) != f.department) return false;
    if (f.outstanding_only && th.number(sl_th::th_ostdg).is_zero()) return false;
    return true;
}

std::string sl_transaction_row(const Book& c, db::Cursor& th) {
    const std::string acode = th.text(sl_th::th_acode);
    const Customer who = customer_of(c, acode);
    const Decimal ostdg = th.number(sl_th::th_ostdg), cost = th.number(sl_th::th_cost);
    const int64_t type = th.integer(sl_th::th_type);
    const std::string ref = th.trimmed(sl_th::th_ref), desc = th.trimmed(sl_th::th_desc);
    // The visible widths add up to transaction_row_width: 71 up to the description, three amounts
    // of 12, two blanks and 20 for the tax registration make 129.
    std::string row = short_date(c, th.date(sl_th::th_tdate)) + " " + cut(who.accno, 8) + " " + cut(who.name, 17) + " " +
                      cut(sl_tran_type(sl_tran_names(), static_cast<int>(type), th.number(sl_th::th_cisded)), 13) + " " +
                      cut(data::shown_reference(static_cast<int>(type), ref, desc), 8) + " " +
                      cut(data::shown_description(static_cast<int>(type), ref, desc), 12) +
                      frame::list_amount(c.formats, th.number(sl_th::th_value), row_amount) +
                      frame::list_amount(c.formats, ostdg, row_amount, true) +
                      frame::list_amount(c.formats, cost, row_amount, true) + "  " + cut(who.taxref, 20);
    // The hidden codes start at offsets 0, 8, 10 and 18 past the visible width; the sl_row
    // functions below count on this order and these widths.
    return row + cut(th.text(sl_th::th_tcode), 8) + two_digits(type) + cut(acode, 8) +
           text::pad_left(std::to_string(th.recno()), 8);
}

std::string sl_row_tcode(const std::string& row) { return text::substr(row, transaction_row_width, 8); }
std::string sl_row_acode(const std::string& row) { return text::substr(row, transaction_row_width + 10, 8); }
int64_t sl_row_recno(const std::string& row) {
    return Decimal::val(text::substr(row, transaction_row_width + 18, 8)).to_int64();
}

TransactionListTotals sl_transaction_totals(const Book& c, const TransactionListFilter& f) {
    return transaction_totals(c, sl_th::by_date_type_ref, f, true);
}

TransactionListTotals transaction_totals(const Book& c, db::IndexOrder by_date, const TransactionListFilter& f,
                                         bool cost) {
    TransactionListTotals t;
    if (f.from.blank() || f.to.blank() || f.to < f.from) return t;
    frame::TableVisit th(c, by_date.table);
    th->set_order(by_date);
    // The values arrive in the order of this list, so v[0] to v[4] below follow it. The cost goes
    // last because v[5] exists only when `cost` is set.
    std::vector<std::string_view> fields = {sl_th::th_hist, sl_th::th_type, sl_th::th_dept, sl_th::th_ostdg,
                                            sl_th::th_value};
    if (cost) fields.push_back(sl_th::th_cost);
    th->scan_range_fields(f.from.dtos(), f.to.dtos(), fields,
                          [&](int64_t, const std::vector<Value>& v) {
                              const std::string hist = text::trim(text_of(v[0]));
                              // A record that is filtered out returns true like a counted one, so
                              // the scan goes on to the next.
                              if (hist != "C" && hist != "H") return true;
                              if (f.type != 0 && v[1].number().to_int64() != f.type) return true;
                              if (!f.department.empty() && text::trim(text_of(v[2])) != f.department) return true;
                              const Decimal ostdg = v[3].number();
                              if (f.outstanding_only && ostdg.is_zero()) return true;
                              ++t.count;
                              t.value = (t.value + v[4].number()).round(2);
                              t.ostdg = (t.ostdg + ostdg).round(2);
                              if (cost) t.cost = (t.cost + v[5].number()).round(2);
                              return true;
                          });
    return t;
}

std::vector<std::string> sl_transaction_rows(const Book& c, const TransactionListFilter& f) {
    std::vector<std::string> rows;
    if (f.from.blank() || f.to.blank() || f.to < f.from) return rows;
    frame::TableVisit th(c, "sl_th");
    th->set_order(sl_th::by_date_type_ref);
    th->scan_range(f.from.dtos(), f.to.dtos(), [&](db::Cursor& r) {
        if (sl_transaction_listed(f, r)) rows.push_back(sl_transaction_row(c, r));
        return true;
    });
    return rows;
}

bool sl_saved_listed(int type, db::Cursor& th) {
    return th.trimmed(sl_th::th_hist) == "W" && (type == 0 || th.integer(sl_th::th_type) == type);
}

bool sl_proforma_listed(bool open_only, db::Cursor& th) {
    if (th.trimmed(sl_th::th_hist) != "P") return false;
    if (!open_only) return true;
    // Tested before the reference and status, so a proforma of source 8 stays in the open list
    // even when either of those is filled.
    if (th.integer(sl_th::th_source) == 8) return true;
    return th.trimmed(sl_th::th_xref).empty() && th.trimmed(sl_th::th_status).empty();
}

std::string sl_document_row(const Book& c, db::Cursor& th, bool proforma) {
    const std::string acode = th.text(sl_th::th_acode);
    const Customer who = customer_of(c, acode);
    const int64_t type = th.integer(sl_th::th_type);
    // Both forms fill 14 characters, the reference directly and the kind as 13 and a blank, so the
    // later columns line up and the visible part comes to 95.
    const std::string kind = proforma ? cut(text::trim(th.text(sl_th::th_ref)), 14)
                                      : cut(sl_tran_type(sl_tran_names(), static_cast<int>(type), Decimal(0)), 13) + " ";
    return short_date(c, th.date(sl_th::th_tdate)) + " " + cut(who.accno, 8) + " " + cut(who.name, 24) + " " + kind +
           cut(th.text(sl_th::th_desc), 20) + frame::list_amount(c.formats, th.number(sl_th::th_value), document_amount) +
           "     " + cut(th.text(sl_th::th_tcode), 8) + two_digits(type) + cut(acode, 8);
}

namespace {

// The records of one status over the range, through their status and date, that `take`
// keeps: their rows and total value.
DocumentList documents_of(const Book& c, const std::string& hist, Date from, Date to, bool proforma,
                          const std::function<bool(db::Cursor&)>& take) {
    DocumentList out;
    if (from.blank() || to.blank() || to < from) return out;
    frame::TableVisit th(c, "sl_th");
    th->set_order(sl_th::by_history_date);
    // The status letter leads both bounds, as in W20240101 to W20240131, which keeps the scan
    // within one status. The total adds up only the records `take` accepts, so it always matches
    // the rows.
    th->scan_range(hist + from.dtos(), hist + to.dtos(), [&](db::Cursor& r) {
        if (take(r)) {
            out.rows.push_back(sl_document_row(c, r, proforma));
            out.total = (out.total + r.number(sl_th::th_value)).round(2);
        }
        return true;
    });
    return out;
}

}  // namespace

DocumentList sl_saved_documents(const Book& c, Date from, Date to, int type) {
    return documents_of(c, "W", from, to, false, [type](db::Cursor& r) { return sl_saved_listed(type, r); });
}

DocumentList sl_proformas(const Book& c, Date from, Date to, bool open_only) {
    return documents_of(c, "P", from, to, true, [open_only](db::Cursor& r) { return sl_proforma_listed(open_only, r); });
}

}  // namespace acc::sales
