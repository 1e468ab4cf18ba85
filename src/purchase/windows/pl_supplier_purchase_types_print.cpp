/*
 * Prints suppliers grouped by purchase analysis code while suppliers_by_purchase_type works
 * through them. SupplierTypePrinter receives the events in turn: a supplier pair, its lines if
 * asked for, the end of the pair and the end of the code. The grand total comes from the result of
 * that call and is printed after it, in the same block layout as the subtotals.
 */
#include "purchase/windows/pl_supplier_purchase_types_print.h"

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

constexpr const char* wide_money = "999,999,999,999,999,999.99";

// Takes three lines: the rule, the caption with its amount, and a blank one. Callers run check(3)
// first so that the rule and the amount stay on one page.
void total_block(frame::LedgerReportPage& pg, const char* caption, const Decimal& v) {
    pg.line("T", 76, Value("                ----------"), "R", "E");
    pg.advance(1, std::nullopt);
    pg.line("T", 46, Value(caption), "", "D");
    pg.line("T", 76, Value(v), wide_money, "E");
    pg.advance(2, std::nullopt);
}

struct SupplierTypePrinter : SupplierTypeSink {
    frame::LedgerReportPage& pg;
    explicit SupplierTypePrinter(frame::LedgerReportPage& p) : pg(p) {}
    // Set once lines have been printed under the current supplier; pair_end uses it for spacing
    // and clears it for the next one.
    bool listed = false;

    void pair(const SupplierTypePair& p) override {
        pg.check();
        // The code and its description are printed on the pair marked first; later suppliers leave
        // those columns empty.
        if (p.first) {
            pg.line("D", 0, Value(p.code));
            pg.line("D", 8, Value(p.desc));
        }
        pg.line("D", 38, Value(p.accno), "", "C");
        pg.line("D", 46, Value(p.name), "", "D");
        pg.line("D", 80, Value(p.total), "999,999,999,999,999.99", "E");
        pg.advance(1, std::nullopt);
    }
    void lines(std::span<const SupplierTypeLine> page) override {
        // Covers the blank line, the column titles and one detail line, so the titles are not left
        // alone at the foot of a page. The titles are printed again for each batch passed in.
        pg.check(3);
        pg.advance(1, std::nullopt);
        pg.line("T", 0, Value("Date"));
        pg.line("T", 9, Value("OurRef"));
        pg.line("T", 17, Value("Tp"));
        pg.line("T", 20, Value("  Quantity"), "R");
        pg.line("T", 32, Value("Description"));
        pg.line("T", 77, Value("            Amount"), "R");
        pg.advance(1, std::nullopt);
        for (const SupplierTypeLine& l : page) {
            pg.check();
            pg.line("D", 0, Value(pg.date_text(l.tdate)));
            pg.line("D", 9, Value(l.ref));
            pg.line("D", 17, Value(std::string(1, l.type)));
            pg.line("D", 20, Value(l.qty), "999,999.99");
            pg.line("D", 32, Value(l.desc));
            pg.line("D", 77, Value(l.value), "999,999,999,999.99");
            pg.advance(1, std::nullopt);
        }
        listed = true;
    }
    void pair_end() override {
        // Two lines of space follow a supplier that had lines listed; in the summary, suppliers
        // stay on consecutive lines.
        if (listed) pg.advance(2, std::nullopt);
        listed = false;
    }
    void code_end(const Decimal& subtotal) override {
        // A zero subtotal prints no block at all, whereas the grand total is printed even when it
        // is zero.
        if (subtotal.is_zero()) return;
        pg.check(3);
        total_block(pg, "Subtotal:", subtotal);
    }
};

}  // namespace

void pl_supplier_purchase_analysis_header(frame::LedgerReportPage& pg, const SupplierTypeAsk& ask) {
    const frame::CompanyContext& co = pg.session().company();
    pg.page_digits = 4;
    pg.line_at("H", 0, 0, Value(co.app_company));
    pg.line_at("H", 0, 40, Value("supplierS BY PURCHASE TYPE"));
    pg.line_at("H", 0, 73, Value(pg.today_text()), "", "D");
    pg.line_at("H", 0, 94, Value(pg.page_text()), "", "E");
    pg.line_at("H", 2, 0,
               Value(std::string(ask.lines ? "Purchase analysis summary and details of transactions between "
                                           : "Purchase analysis summary for transactions between ") +
                     pg.date_text(ask.from) + " and " + pg.date_text(ask.to)));
    pg.line_at("H", 4, 0, Value("P/A"));
    pg.line_at("H", 4, 8, Value("Description"));
    pg.line_at("H", 4, 38, Value("A/c"));
    pg.line_at("H", 4, 46, Value("Supplier"));
    pg.line_at("H", 4, 80, Value("           Total Value"), "R");
    pg.heading_done(5);
}

frame::Result<Decimal> pl_supplier_purchase_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1,
                                                     const Decimal& m_minimum) {
    // Option 2 alone turns the lines on; another value, such as 1, gives the summary.
    SupplierTypeAsk ask{m_date1, m_date2, m_option1 == 2, m_minimum};
    frame::LedgerReportRun run(c, "Purchases - Suppliers by Purchase Type Analysis");
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_supplier_purchase_analysis_header(pg, ask); };
    pg.heading();
    SupplierTypePrinter printer(pg);
    const frame::Book book = c;
    frame::Result<Decimal> r = suppliers_by_purchase_type(book, ask, printer);
    // On failure the total block, the closing text and run.finish() are all skipped, as there is
    // no total to read from r.
    if (!r) return r;
    pg.check(3);
    total_block(pg, "Total purchases:", *r);
    pg.end_text("Suppliers by Purchase Type Analysis", 102);
    run.finish();
    return r;
}

}  // namespace acc::purchase
