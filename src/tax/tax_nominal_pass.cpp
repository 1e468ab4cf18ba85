// The nominal ledger pass of a tax return: the legs posted with a tax role, read in
// order 7 (th_taxed + DTOS(th_taxrep) + DTOS(th_tdate) + th_post), counted by their role
// and code, and listed one line each with a blank line before each posting group.
#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "tax/internal/tax_rows.h"
#include "tax/tax_return.h"

namespace acc::tax {

namespace {

namespace nl_th = data::nl_th;
using frame::TaxFlag;

// The picture is 14 characters wide, so a debit printed at column 63 ends just where the credit at
// column 77 begins.
constexpr const char* amount_picture = "999,999,999.99";

// One tax-marked leg as the pass reads it.
struct Leg {
    std::string post, ncode, ntran, txtype, dlwho, tx1code, cwho, rwho, dept;
    int code = 0;
    Date tdate, pdate;
    Decimal debit, credit;
    // The order here is the contract with read(), which takes the values by position: a field
    // added or moved here must be moved there too.
    static const Fields& fields() {
        static const Fields f = {"th_post",  "th_ncode",  "th_ntran", "th_txtype", "th_dlwho", "th_tx1code",
                                 "th_tdate", "th_debit",  "th_credit", "th_pdate", "th_cwho",  "th_rwho",
                                 "th_dept"};
        return f;
    }
    // tx1code keeps its text as read for the listing, while code is the number derived from it
    // that count() uses as an index.
    void read(const std::vector<Value>& v) {
        post = v[0].text();
        ncode = v[1].text();
        ntran = v[2].text();
        txtype = text::trim(v[3].text());
        dlwho = text::trim(v[4].text());
        tx1code = v[5].text();
        code = tax_code_of(tx1code);
        tdate = v[6].date();
        debit = v[7].number();
        credit = v[8].number();
        pdate = v[9].date();
        cwho = v[10].text();
        rwho = v[11].text();
        dept = v[12].text();
    }
    // What counting alone needs, for a run that writes no lines.
    static const Fields& counted_fields() {
        // These are the fields count() and the th_dlwho test need, and read_counted() takes them
        // in this order. The remaining members of the leg stay unset, so such a leg must not be
        // listed.
        static const Fields f = {"th_txtype", "th_dlwho", "th_tx1code", "th_debit", "th_credit"};
        return f;
    }
    void read_counted(const std::vector<Value>& v) {
        txtype = text::trim(v[0].text());
        dlwho = text::trim(v[1].text());
        tx1code = v[2].text();
        code = tax_code_of(tx1code);
        debit = v[3].number();
        credit = v[4].number();
    }
};

// Adds one leg to the totals. The role decides the cell: "G" goes to cell 0 of its code, "1" to
// "4" to the cell of that number. A "G" credit of 200.00 on code 3 adds 200.00 to
// m_nl_tax_cr[3][0] and to m_sales[r][0].
void count(const frame::TaxTables& codes, const Leg& l, Accumulators& acc) {
    const frame::TaxRate& row = codes.row(l.code);
    const int r = row.flag(TaxFlag::ec_goods) ? 1 : 0;  // m_region - 1
    // An excluded leg reaches these two totals alone; returning here keeps it out of the per-code
    // cells and the purchase, sales and capital totals.
    if (row.flag(TaxFlag::period_end_excluded)) {
        add_to(acc.m_excl_debits, l.debit);
        add_to(acc.m_excl_credits, l.credit);
        return;
    }
    if (l.txtype == "G") {
        add_to(acc.m_nl_tax_db[l.code][0], l.debit);
        add_to(acc.m_nl_tax_cr[l.code][0], l.credit);
        if (!l.debit.is_zero()) {
            add_to(acc.m_purchases[r][0], l.debit);
            // row.value is a percentage, hence the 0.01: a debit of 250.00 at 20 adds 50.00. No
            // rounding is done at this point.
            if (!row.value.is_zero()) add_to(acc.m_reverse_eu_goods, l.debit * row.value * Decimal::parse("0.01"));
            if (row.flag(TaxFlag::capital_item)) {
                add_to(acc.m_capital_purchased_amount, l.debit);
                if (r == 1) add_to(acc.m_capital_purchased_amount_eu, l.debit);
            }
        }
        if (!l.credit.is_zero()) {
            add_to(acc.m_sales[r][0], l.credit);
            if (row.flag(TaxFlag::capital_item)) {
                add_to(acc.m_capital_sold_amount, l.credit);
                if (r == 1) add_to(acc.m_capital_sold_amount_eu, l.credit);
            }
        }
        return;
    }
    // An empty, longer or out-of-range role adds nothing. The test also keeps the index below
    // within 1 to 4, leaving cell 0 to the "G" legs.
    if (l.txtype.size() != 1 || l.txtype[0] < '1' || l.txtype[0] > '4') return;
    const int cell = l.txtype[0] - '0';
    add_to(acc.m_nl_tax_db[l.code][cell], l.debit);
    add_to(acc.m_nl_tax_cr[l.code][cell], l.credit);
    // The same capital flag that collects net amounts for "G" legs collects the tax here.
    if (row.flag(TaxFlag::capital_item)) {
        if (!l.debit.is_zero()) add_to(acc.m_capital_purchased_vat, l.debit);
        if (!l.credit.is_zero()) add_to(acc.m_capital_sold_vat, l.credit);
    }
}

}  // namespace

void nominal_pass(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out) {
    db::DataSession own(book.environment());
    const Book b = book.over(own);
    frame::Borrowed tables(b);
    db::Cursor& th = tables.open("nl_th");
    // The account table is opened only for a printing run; ac stays null otherwise, so it may be
    // used only where prints is true.
    db::Cursor* ac = out.prints() ? &tables.open("nl_ac") : nullptr;
    if (ac) ac->set_order(data::nl_ac::by_code);
    out.section(Section::nominal);
    const bool wide = run.nwide != 0;
    // A starting value meant to differ from the first th_post, so that the first group gets its
    // blank line as well.
    std::string group(8, 'x');
    th.set_order(nl_th::by_tax_report);
    // Eight spaces are what DTOS gives for a blank date, so this key prefix selects taxed legs
    // with no th_taxrep yet.
    const std::string unreported = "Y" + std::string(8, ' ');
    const std::string from = run.mode() == PeriodMode::current ? unreported : "Y" + period_key(run.m_date2);
    // In current mode the range runs from the unreported prefix up to that prefix plus m_date2,
    // leaving out later legs. Otherwise both ends are the same key, which picks the legs already
    // reported under that period.
    const std::string to = run.mode() == PeriodMode::current ? unreported + run.m_date2.dtos() : from;
    Leg l;
    const bool prints = out.prints();
    th.scan_range_fields(from, to, prints ? Leg::fields() : Leg::counted_fields(), [&](int64_t, const std::vector<Value>& v) {
        if (prints) l.read(v);
        else l.read_counted(v);
        // A leg with th_dlwho filled is neither listed nor counted; returning true moves the scan
        // on to the next leg.
        if (!l.dlwho.empty()) return true;
        if (prints) {
            if (l.post != group) {
                out.advance(1);
                group = l.post;
            }
            // These stand in when the account is not found: the leg is still listed, and counted
            // below.
            std::string accno = "?", name = "Not found?";
            if (ac->seek_exact(l.ncode)) {
                accno = ac->text("ac_accno");
                // Cut to 35 characters because the name starts at column 28 and the debit at 63.
                name = text::left(text::trim(ac->text("ac_desc")), 35);
            }
            out.line("D", 0, Value(l.tdate), "", "A");
            out.line("D", 10, Value(text::trim(l.ntran)), "", "B");
            out.line("D", 19, Value(accno), "", "C");
            out.line("D", 28, Value(name), "", "D");
            out.line("D", 63, Value(l.debit), amount_picture, "E");
            out.line("D", 77, Value(l.credit), amount_picture, "F");
            out.line("D", 93, Value(l.tx1code), "", "G");
            if (wide) {
                out.line("D", 98, Value(l.pdate), "", "H");
                out.line("D", 108, Value(l.cwho), "", "I");
                out.line("D", 116, Value(l.rwho), "", "J");
                out.line("D", 124, Value(l.dept), "", "K");
            }
            out.advance(1);
        }
        // Outside the printing branch, so the totals come out the same whether or not lines are
        // written.
        count(run.tax_codes, l, acc);
        return true;
    });
    out.line("T", 0, Value("End of " + book.company().app_nl + " transactions."));
}

}  // namespace acc::tax
