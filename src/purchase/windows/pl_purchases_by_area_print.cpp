/*
 * Prints purchases by area in three layouts, each a sink that the engine calls while it works
 * through the areas. Rows therefore reach the page during the calculation, and the engine's result
 * is used afterwards for the grand total. The page's heading callback must be set and called
 * before the engine starts, since the sinks write straight below it. A failed result returns at
 * once, without the total, the closing text or the finish of the run.
 */
#include "purchase/windows/pl_purchases_by_area_print.h"

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

// The widths match the right-aligned captions: 22 characters for `wide`, 14 for `net_picture`, 13
// for `tax_picture`. In the supplier layout a net amount at column 67 ends at 81, exactly where
// the tax column begins, so a wider net picture would run into the tax.
constexpr const char* wide = "999,999,999,999,999.99";
constexpr const char* net_picture = "999,999,999.99";
constexpr const char* tax_picture = "99,999,999.99";

// The values go in by position, so their order must follow the fields of AreaAsk. Any non-zero
// check, negative included, becomes true.
AreaAsk ask_of(Date d1, Date d2, int check) { return {d1, d2, check != 0}; }

// Rows 0 and 2 are common to the three headings. Only the title and date columns vary, while the
// page number stays at column 87, so a longer title has to leave room for the date.
void period_rows(frame::LedgerReportPage& pg, const AreaAsk& ask, int title_col, const char* title, int date_col) {
    pg.line_at("H", 0, 0, Value(pg.session().company().app_company));
    pg.line_at("H", 0, title_col, Value(title));
    pg.line_at("H", 0, date_col, Value(pg.today_text()));
    pg.line_at("H", 0, 87, Value(pg.page_text()));
    pg.line_at("H", 2, 0, Value("For the period: " + pg.date_text(ask.from) + " to " + pg.date_text(ask.to)));
}

// Needs nothing but the end of each area, where the totals are known, and so answers that it lists
// no suppliers.
struct SummaryPrinter : AreaSink {
    frame::LedgerReportPage& pg;
    bool first = true;
    explicit SummaryPrinter(frame::LedgerReportPage& p) : pg(p) {}
    bool lists_suppliers() const override { return false; }
    void area_end(const AreaGroup& g, const AreaTotals& t) override {
        // The first area follows the heading directly and needs no room check. The same flag tells
        // the caller afterwards whether any area was printed.
        if (!first) pg.check(3);
        first = false;
        pg.line("D", 0, Value(g.code));
        pg.line("D", 10, Value(g.name));
        pg.line("D", 40, Value(t.net), wide);
        pg.line("D", 64, Value(g.registration));
        pg.advance(1, std::nullopt);
    }
};

// Lists suppliers under their area and holds each area's total back until it is known whether
// another area follows. The last total is thus left for the caller, which prints it together with
// the grand total.
struct AccountPrinter : AreaSink {
    frame::LedgerReportPage& pg;
    bool tax;
    AccountPrinter(frame::LedgerReportPage& p, bool t) : pg(p), tax(t) {}
    void area(const AreaGroup& g) override {
        // The group before's total, then the new group's heading.
        if (pending) {
            group_total("D", last, last_totals);
            pending = false;
            // Room for the area heading, its blank row and one supplier, so that a heading does
            // not end a page by itself.
            pg.check(3);
        }
        const std::string tax_short = text::trim(pg.session().company().app_tax_short);
        // The code is padded to eight characters so the names line up: "FR" is followed by six
        // blanks of padding and five more before the name. With no name and no registration, the
        // trailing blanks are cut off before printing.
        std::string h = "Country/Area: " + text::pad_right(g.code, 8) + "     " + text::trim(g.name);
        if (!g.registration.empty()) h += "     " + tax_short + " Reg. " + g.registration;
        pg.line("D", 0, Value(text::rtrim(h)));
        pg.advance(2, std::nullopt);
    }
    // Keeps nothing from one call to the next, so an area's suppliers may come in several spans
    // without a break in the listing.
    void suppliers(std::span<const AreaSupplier> page) override {
        for (const AreaSupplier& s : page) {
            pg.check();
            pg.line("D", 0, Value(s.taxref));
            pg.line("D", 21, Value(s.accno));
            pg.line("D", 31, Value(s.name));
            pg.line("D", 67, Value(s.net), net_picture);
            if (tax) pg.line("D", 81, Value(s.tax), tax_picture);
            pg.advance(1, std::nullopt);
        }
    }
    // A group's total is written when the next group starts; the last one opens the closing block.
    void area_end(const AreaGroup& g, const AreaTotals& t) override {
        // Copied, not referenced, because they are printed after this call has returned.
        last = g;
        last_totals = t;
        pending = true;
    }
    // The kind is "D" for a total between areas and "T" for the last one, which belongs to the
    // closing block.
    void group_total(const char* kind, const AreaGroup& g, const AreaTotals& t) {
        pg.line(kind, 31, Value("Totals for " + text::trim(g.name)));
        pg.line(kind, 67, Value(t.net), net_picture);
        if (tax) pg.line(kind, 81, Value(t.tax), tax_picture);
        pg.advance(2, std::nullopt);
    }
    bool pending = false;
    AreaGroup last;
    AreaTotals last_totals;
};

}  // namespace

void pl_purchase_by_area_summary_header(frame::LedgerReportPage& pg, const AreaAsk& ask) {
    period_rows(pg, ask, 27, "PURCHASE ANALYSIS SUMMARY BY COUNTRY/AREA", 72);
    pg.line_at("H", 4, 0, Value("Code"));
    pg.line_at("H", 4, 10, Value("Country/State/Area"));
    pg.line_at("H", 4, 40, Value("             Purchases"), "R");
    pg.heading_done(5);
}

void pl_purchase_by_area_panal_header(frame::LedgerReportPage& pg, const AreaAsk& ask) {
    period_rows(pg, ask, 30, "PURCHASE ANALYSIS BY COUNTRY/AREA", 65);
    pg.line_at("H", 4, 0, Value("Country"));
    pg.line_at("H", 4, 10, Value("Name"));
    pg.heading_done(6);
}

void pl_purchase_by_area_account_header(frame::LedgerReportPage& pg, const AreaAsk& ask) {
    const frame::CompanyContext& co = pg.session().company();
    period_rows(pg, ask, 30, "PURCHASE ANALYSIS BY COUNTRY/AREA", 65);
    pg.line_at("H", 4, 0, Value("Tax Reference"));
    pg.line_at("H", 4, 21, Value("A/c"));
    pg.line_at("H", 4, 31, Value("Supplier"));
    pg.line_at("H", 4, 67, Value("     Purchases"), "R");
    // Depends on the same company setting that the account printer is given, so the caption and
    // the tax amounts appear or vanish together.
    if (co.app_istax_pl) pg.line_at("H", 4, 81, Value("          " + text::trim(co.app_tax_short)), "R");
    pg.heading_done(6);
}

frame::Result<AreaTotals> pl_purchase_by_area_summary(frame::Ctx c, Date m_date1, Date m_date2, int m_check1) {
    const AreaAsk ask = ask_of(m_date1, m_date2, m_check1);
    frame::LedgerReportRun run(c, "Purchases - Purchase Analysis By Country Summary");
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_purchase_by_area_summary_header(pg, ask); };
    pg.heading();
    SummaryPrinter printer(pg);
    const frame::Book book = c;
    frame::Result<AreaTotals> r = purchases_by_area(book, ask, printer);
    if (!r) return r;
    // With no area printed, the rule and the total are left out and the closing text follows the
    // heading.
    if (!printer.first) {
        pg.line("T", 40, Value("            ----------"), "R");
        pg.advance(1, std::nullopt);
        pg.line("T", 10, Value("Total:"));
        pg.line("T", 40, Value(r->net), wide);
    }
    pg.advance(2, std::nullopt);
    pg.end_text("Purchase Analyis Summary by Country/Area", 95);
    run.finish();
    return r;
}

frame::Result<AreaTotals> pl_purchase_by_area_account(frame::Ctx c, Date m_date1, Date m_date2, int m_check1) {
    const AreaAsk ask = ask_of(m_date1, m_date2, m_check1);
    frame::LedgerReportRun run(c, "Purchases - Purchases By Country By Supplier");
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_purchase_by_area_account_header(pg, ask); };
    pg.heading();
    const bool tax = pg.session().company().app_istax_pl;
    AccountPrinter printer(pg, tax);
    const frame::Book book = c;
    frame::Result<AreaTotals> r = purchases_by_area(book, ask, printer);
    if (!r) return r;
    // Still pending after the engine's return means at least one area was listed. The six rows
    // cover the last area's total, a blank, the rule, the grand total, a blank and the closing
    // text, which keeps them on one page.
    if (printer.pending) {
        pg.check(6);
        printer.group_total("T", printer.last, printer.last_totals);
        pg.line("T", 67, Value("   -----------"), "R");
        if (tax) pg.line("T", 81, Value("  -----------"), "R");
        pg.advance(1, std::nullopt);
        pg.line("T", 31, Value("Totals:"));
        pg.line("T", 67, Value(r->net), net_picture);
        if (tax) pg.line("T", 81, Value(r->tax), tax_picture);
    }
    pg.advance(2, std::nullopt);
    pg.end_text("Purchase Analyis by Country/Area", 95);
    run.finish();
    return r;
}

frame::Result<Decimal> pl_purchase_by_area_panal(frame::Ctx c, Date m_date1, Date m_date2, int m_check1) {
    const AreaAsk ask = ask_of(m_date1, m_date2, m_check1);
    frame::LedgerReportRun run(c, "Purchase - Purchase By Country By Purchase Type");
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_purchase_by_area_panal_header(pg, ask); };
    pg.heading();
    struct Printer : AreaCodesSink {
        frame::LedgerReportPage& pg;
        explicit Printer(frame::LedgerReportPage& p) : pg(p) {}
        void area(const AreaCodes& a) override {
            // Six rows take the area line, a blank, the captions and the first three codes.
            pg.check(6);
            pg.line("D", 0, Value(a.code));
            pg.line("D", 10, Value(a.name));
            pg.advance(2, std::nullopt);
            pg.line("D", 5, Value("P/A Code"));
            pg.line("D", 15, Value("Description"));
            pg.line("D", 45, Value("             Purchases"), "R");
            pg.advance(1, std::nullopt);
            for (const AreaCodeAmount& k : a.codes) {
                pg.line("D", 5, Value(k.code));
                pg.line("D", 15, Value(k.desc));
                pg.line("D", 45, Value(k.amount), wide);
                // Leaves the second argument to its default, unlike the other steps in this file,
                // and the loop makes no room check of its own.
                pg.advance(1);
            }
            pg.check(4);
            pg.line("D", 45, Value("        --------------"), "R");
            pg.advance(1, std::nullopt);
            pg.line("D", 45, Value(a.subtotal), wide);
            pg.advance(2, std::nullopt);
        }
    } printer(pg);
    const frame::Book book = c;
    frame::Result<Decimal> r = purchases_by_area_codes(book, ask, printer);
    if (!r) return r;
    // Printed without a test for an empty run, unlike the other two layouts: with no areas, the
    // engine's total still appears under its rule.
    pg.check(4);
    pg.line("D", 45, Value("        --------------"), "R");
    pg.advance(1, std::nullopt);
    pg.line("D", 45, Value(*r), wide);
    pg.advance(2, std::nullopt);
    pg.end_text("Purchase Analyis by Country/Area", 95);
    run.finish();
    return r;
}

}  // namespace acc::purchase
