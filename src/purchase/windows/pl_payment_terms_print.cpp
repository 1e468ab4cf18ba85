/*
 * Prints average days against terms for twelve periods, one column each, on the ledger report
 * page. The calculation calls back into TermsPrinter with pages of supplier rows, which are
 * printed as they arrive, and the totals it returns make the closing average line. Heading, rows
 * and totals share the same column arithmetic and sheet letters, so a change of position must be
 * made in all three.
 */
#include "purchase/windows/pl_payment_terms_print.h"

#include "frame/session.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

constexpr const char* month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The sheet letter of column k (from 1): C for the first, N for the twelfth.
std::string sheet_of(int k) { return std::string(1, static_cast<char>(66 + k)); }

// A cell without invoices gives zero instead of a division by zero; 45 days over 3 invoices give
// 15.
Decimal average(const TermsCell& c) { return c.count ? Decimal(c.days) / Decimal(c.count) : Decimal(); }

struct TermsPrinter : TermsSink {
    frame::LedgerReportPage& pg;
    explicit TermsPrinter(frame::LedgerReportPage& p) : pg(p) {}
    void suppliers(std::span<const TermsRow> page) override {
        for (const TermsRow& r : page) {
            pg.line("D", 0, Value(r.accno));
            pg.line("D", 10, Value(r.name));
            for (int k = 1; k <= 12; ++k) {
                const TermsCell& c = r.cells[static_cast<size_t>(k - 1)];
                // Columns stand four apart, so period 1 prints at 47 and period 12 at 91. A period
                // without invoices stays blank here, while the average line at the foot prints its
                // zero.
                if (c.count) pg.line("D", 43 + 4 * k, Value(average(c)), "9999", sheet_of(k));
            }
            pg.advance(1);
        }
    }
};

}  // namespace

void pl_payment_to_terms_analysis_header(frame::LedgerReportPage& pg, const TermsAsk& ask,
                                         const TermsColumns& columns) {
    const frame::CompanyContext& co = pg.session().company();
    pg.page_digits = 4;
    pg.line_at("H", 0, 0, Value(co.app_company));
    pg.line_at("H", 0, 31, Value(co.app_pl_code + " - PAYMENT TO TERMS ANALYSIS"));
    pg.line_at("H", 0, 70, Value(pg.today_text()), "", "M");
    pg.line_at("H", 0, 87, Value(pg.page_text()), "", "N");
    pg.line_at("H", 2, 54, Value("Negative figures are days paid before due"));
    if (ask.period != 3) {
        // A year is printed only where it differs from the period before, and the first period's
        // year isn't printed: ends in 2022, 2022 and 2023 put 2023 over the third column alone.
        int shown = columns.ends[0].year();
        for (int k = 2; k <= 12; ++k) {
            const int y = columns.ends[static_cast<size_t>(k - 1)].year();
            if (y == shown) continue;
            shown = y;
            pg.line_at("H", 4, 44 + 4 * k, Value(Decimal(y)), "9999", sheet_of(k));
        }
    }
    pg.line_at("H", 5, 0, Value("A/c"));
    pg.line_at("H", 5, 10, Value("Supplier"));
    if (ask.period == 2) pg.line_at("H", 5, 33, Value("Quarter End ->"));
    if (ask.period == 3) pg.line_at("H", 5, 40, Value("Years ->"));
    for (int k = 1; k <= 12; ++k) {
        const Date e = columns.ends[static_cast<size_t>(k - 1)];
        if (ask.period == 3)
            pg.line_at("H", 5, 45 + 4 * k, Value(std::to_string(100 + e.year() % 100).substr(1)), "R");
        else
            pg.line_at("H", 5, 44 + 4 * k, Value(std::string(month_names[e.month() - 1])), "R");
    }
    pg.heading_done(6);
}

frame::Result<TermsTotals> pl_payment_to_terms_analysis(frame::Ctx c, Date ddate, int noption) {
    const TermsAsk ask{ddate, noption};
    const std::optional<TermsColumns> columns = terms_columns(ask);
    // Refused before the report run is made, so a bad period starts no report.
    if (!columns) return frame::Result<TermsTotals>::refused(terms_period_refused);
    const std::string code = c.app.company().app_pl_code;
    frame::LedgerReportRun run(c, code + " - Payment to Terms Analysis");
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_payment_to_terms_analysis_header(pg, ask, *columns); };
    pg.heading();
    TermsPrinter printer(pg);
    const frame::Book book = c;
    frame::Result<TermsTotals> r = payment_to_terms(book, ask, printer);
    // A refusal here leaves without the totals, the closing line or run.finish().
    if (!r) return r;
    // The lines below advance by 1, 2, 1 and 2, the six checked for here.
    pg.check(6);
    for (int k = 1; k <= 12; ++k) pg.line("T", 44 + 4 * k, Value("---"), "R", sheet_of(k));
    pg.advance(1, std::nullopt);
    pg.line("T", 0, Value("Average days overdue:"), "", "A");
    for (int k = 1; k <= 12; ++k)
        pg.line("T", 43 + 4 * k, Value(average(r->cells[static_cast<size_t>(k - 1)])), "9999", sheet_of(k));
    pg.advance(2, std::nullopt);
    pg.line("T", 0, Value("Only invoices that have terms over zero days, no outstanding balance, and have not been in"));
    pg.advance(1, std::nullopt);
    pg.line("T", 0, Value("dispute, and have not been paid in advance, are included."));
    pg.advance(2, std::nullopt);
    pg.end_text(code + " - Payment to Terms Analysis", 95);
    run.finish();
    return r;
}

}  // namespace acc::purchase
