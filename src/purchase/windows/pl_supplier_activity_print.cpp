/*
 * Prints the supplier activity analysis as the figures are produced. pl_supplier_activity_analysis
 * sets up the run, the page and its heading, then passes an ActivityPrinter to supplier_activity,
 * which calls back with batches of rows. The closing text and run.finish() are reached only when
 * that call succeeds.
 */
#include "purchase/windows/pl_supplier_activity_print.h"

#include "frame/report/report_format.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

struct ActivityPrinter : ActivitySink {
    frame::LedgerReportPage& pg;
    explicit ActivityPrinter(frame::LedgerReportPage& p) : pg(p) {}
    void suppliers(std::span<const ActivityRow> page) override {
        for (const ActivityRow& r : page) {
            // Called before the row is written, so that a page change falls between suppliers and
            // not inside a line.
            pg.check();
            pg.line("D", 0, Value(r.accno));
            pg.line("D", 10, Value(r.name));
            pg.line("D", 60, Value(r.total), "999,999,999,999,999.99");
            pg.advance(1, std::nullopt);
        }
    }
};

// Formats an amount limit without decimals and trims the padding, so it can sit inside the heading
// sentence: 1500 reads "1,500".
std::string whole(const frame::Session& s, const Decimal& v) {
    return text::trim(frame::report_format(s, Value(v), "999,999,999,999,999"));
}

}  // namespace

void pl_supplier_activity_analysis_header(frame::LedgerReportPage& pg, const ActivityAsk& ask) {
    const frame::CompanyContext& co = pg.session().company();
    pg.page_digits = 4;
    pg.line_at("H", 0, 0, Value(co.app_company));
    pg.line_at("H", 0, 33, Value(co.app_pl_code + " - SUPPLIER ACTIVITY"));
    pg.line_at("H", 0, 70, Value(pg.today_text()));
    pg.line_at("H", 0, 84, Value(pg.page_text()));
    pg.line_at("H", 2, 0, Value(activity_kind_text(ask.kind)));
    pg.line_at("H", 2, 25, Value("Date from " + pg.date_text(ask.from) + " to " + pg.date_text(ask.to)));
    pg.line_at("H", 2, 57, Value("Amount from " + whole(pg.session(), ask.min) + " to " + whole(pg.session(), ask.max)));
    pg.line_at("H", 4, 0, Value("A/c"));
    pg.line_at("H", 4, 10, Value("Supplier"));
    pg.line_at("H", 4, 60, Value("           Total Value"), "R");
    pg.heading_done(5);
}

frame::Result<int64_t> pl_supplier_activity_analysis(frame::Ctx c, Date ddate1, Date ddate2, const Decimal& nminval,
                                                     const Decimal& nmaxval, int noption) {
    ActivityAsk ask{ddate1, ddate2, nminval, nmaxval, noption};
    // An option with no caption is refused before the run and the page exist, so nothing has been
    // started that needs closing.
    if (activity_kind_text(noption).empty()) return frame::Result<int64_t>::refused(activity_kind_refused);
    const std::string code = c.app.company().app_pl_code;
    frame::LedgerReportRun run(c, code + " - Supplier Activity Analysis");
    frame::LedgerReportPage pg(c);
    // The heading is kept as a callback for later pages and called once by hand for the first. It
    // captures pg and ask by reference, so both must live as long as the printing.
    pg.heading = [&] { pl_supplier_activity_analysis_header(pg, ask); };
    pg.heading();
    ActivityPrinter printer(pg);
    const frame::Book book = c;
    frame::Result<int64_t> r = supplier_activity(book, ask, printer);
    if (!r) return r;
    pg.advance(1, std::nullopt);
    pg.end_text(code + " - Supplier Activity Analysis", 92);
    run.finish();
    return r;
}

}  // namespace acc::purchase
