/*
 * Prints purchases by department through a sink the engine calls in order: the department, its
 * transactions in one or more spans, then its end. Two flags carried between those calls decide
 * when the transaction captions are due and whether space must follow the list. The tax column
 * depends on one company setting, read for both the heading and the rows, and the invoice count
 * moves left into its place when there is no tax. The totals come from the engine's result after
 * the last department.
 */
#include "purchase/windows/pl_purchases_by_dept_print.h"

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

// Its 18 characters set the columns: net runs from 38 to 56, and tax from 56 to 74. The invoice
// count starts at 74, or at 56 when tax is not shown.
constexpr const char* money = "999,999,999,999.99";

struct DeptPrinter : DeptSink {
    frame::LedgerReportPage& pg;
    bool tax;
    DeptPrinter(frame::LedgerReportPage& p, bool t) : pg(p), tax(t) {}

    void department(const DeptRow& r) override {
        pg.check();
        pg.line("D", 0, Value(r.code));
        pg.line("D", 8, Value(r.name));
        pg.line("D", 38, Value(r.net), money);
        if (tax) pg.line("D", 56, Value(r.tax), money);
        pg.line("D", tax ? 74 : 56, Value(Decimal(r.invoices)), "999,999");
        pg.advance(1, std::nullopt);
        // Makes the captions due again for this department. They are printed only if transactions
        // arrive, so a summary has none.
        first = true;
    }
    void transactions(std::span<const DeptTran> page) override {
        // Only the first span of a department prints the captions, even if that span is empty;
        // later spans carry on below the rows already there.
        if (first) {
            first = false;
            pg.check(3);
            pg.advance(1, std::nullopt);
            pg.line("T", 0, Value("Date"));
            pg.line("T", 9, Value("Reference"));
            pg.line("T", 24, Value("Our P/O"));
            pg.line("T", 39, Value("Type"));
            pg.line("T", 44, Value("A/c."));
            pg.line("T", 52, Value("Supplier"));
            pg.line("T", 81, Value("         Value"), "R");
            pg.advance(1, std::nullopt);
            listed = true;
        }
        static constexpr const char* kinds[] = {"Inv", "Deb", "Crd"};
        for (const DeptTran& t : page) {
            pg.check();
            pg.line("D", 0, Value(pg.date_text(t.tdate)));
            pg.line("D", 9, Value(t.ref));
            pg.line("D", 24, Value(t.po_ref));
            // Type 1 gives "Inv", 2 "Deb" and 3 "Crd", after which the names repeat: type 4 gives
            // (4 - 1) % 3 = 0, "Inv" again.
            pg.line("D", 39, Value(kinds[(t.type - 1) % 3]));
            // The account code appears only when the supplier was found; the name is printed
            // either way.
            if (t.found) pg.line("D", 44, Value(t.accno));
            pg.line("D", 52, Value(t.name));
            pg.line("D", 81, Value(t.net), "999,999,999.99");
            pg.advance(1, std::nullopt);
        }
    }
    void department_end(const DeptRow&) override {
        // Space follows only a department that had a transaction list, which keeps summary rows on
        // consecutive lines.
        if (listed) pg.advance(2, std::nullopt);
        listed = false;
    }
    bool first = false, listed = false;
};

}  // namespace

void pl_purchases_by_dept_header(frame::LedgerReportPage& pg, const DeptAsk& ask) {
    const frame::CompanyContext& co = pg.session().company();
    const bool tax = co.app_istax_pl;
    pg.line_at("H", 0, 0, Value(co.app_company));
    pg.line_at("H", 0, 25, Value("PURCHASE ANALYSIS BY DEPARTMENT"));
    pg.line_at("H", 0, 59, Value(pg.today_text()));
    pg.line_at("H", 0, 74, Value(pg.page_text()));
    pg.line_at("H", 2, 0,
               Value(std::string(ask.transactions ? "Details of purchases by deparment for all purchases between "
                                                  : "Summary of purchases by department for purchases between ") +
                     pg.date_text(ask.from) + " and " + pg.date_text(ask.to)));
    pg.line_at("H", 4, 0, Value("Code"));
    pg.line_at("H", 4, 8, Value("Department"));
    pg.line_at("H", 4, 38, Value("         Purchases"), "R");
    // Padded to the width of the money picture so the name ends above the amounts: a three-letter
    // name gets 15 blanks in front.
    if (tax) pg.line_at("H", 4, 56, Value(text::pad_left(text::trim(co.app_tax_short), 18)), "R");
    pg.line_at("H", 4, tax ? 74 : 56, Value("   Invs"), "R");
    pg.heading_done(6);
}

frame::Result<DeptTotals> pl_purchases_by_dept(frame::Ctx c, Date m_date1, Date m_date2, int m_option1) {
    DeptAsk ask;
    ask.from = m_date1;
    ask.to = m_date2;
    ask.transactions = m_option1 == 2;
    frame::LedgerReportRun run(c, "Purchases - Purchases By Department");
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_purchases_by_dept_header(pg, ask); };
    pg.heading();
    const bool tax = pg.session().company().app_istax_pl;
    DeptPrinter printer(pg, tax);
    const frame::Book book = c;
    frame::Result<DeptTotals> r = purchases_by_dept(book, ask, printer);
    if (!r) return r;
    pg.check(2);
    pg.line("T", 38, Value("       -----------"), "R");
    pg.line("T", 56, Value(tax ? "       -----------" : "   ----"), "R");
    if (tax) pg.line("T", 74, Value("   ----"), "R");
    pg.advance(1, std::nullopt);
    pg.line("T", 8, Value("Total purchases:"));
    // This picture is 22 wide, four more than the rows use, so it starts four columns earlier, at
    // 34, and still ends at column 56. Larger totals fit without breaking the alignment.
    pg.line("T", 34, Value(r->net), "999,999,999,999,999.99");
    if (tax) pg.line("T", 56, Value(r->tax), money);
    pg.line("T", tax ? 74 : 56, Value(Decimal(r->invoices)), "999,999");
    pg.advance(2, std::nullopt);
    pg.end_text("Purchase Analysis by Department", 0);
    run.finish();
    return r;
}

}  // namespace acc::purchase
