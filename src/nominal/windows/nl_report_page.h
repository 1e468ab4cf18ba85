// The page machinery of the printed nominal reports: the ledger report frame
// (frame/report/ledger_report.h) with the nominal headings' period line. A wide nominal
// layout reads its own page length (slot 211).
//
//   NlReportRun run(c, "Trial Balance");          // report_start; report_clear unless finished
//   NlReportPage pg(c, wide);
//   pg.heading = [&] { pg.heading_top(company, 33, "TRIAL BALANCE", 55, 71, 84); ...; pg.heading_done(6); };
//   pg.heading();
//   pg.line("D", 0, Value(accno), "", "A");       // on the current line
//   pg.advance(1);                                // next line; a new page when past m_end_line
//   pg.end_text("Trial Balance", 90);             // "***  end of Trial Balance report  ***"
//   run.finish();                                 // report_end: delivered and kept
#pragma once

#include <string>

#include "frame/report/ledger_report.h"
#include "nominal/reports/nl_report_keys.h"

namespace acc::nominal {

using NlReportRun = frame::LedgerReportRun;
using frame::report_end_text;

class NlReportPage : public frame::LedgerReportPage {
public:
    explicit NlReportPage(frame::Ctx c, bool wide = false) : LedgerReportPage(c, wide) {}

    // "Account Period: 3/2025  (01/03/25 to 31/03/25)" or, over several periods,
    // "Account Periods: 3/2025 to 5/2025  (01/03/25 to 31/05/25)".
    std::string period_line(const ReportSpan& span, const std::string& one = "Account Period: ",
                            const std::string& several = "Account Periods: ") const;
};

// Shows a report's refusal as the reports do: stop icon, "Report aborted".
void report_refused(frame::Session& s, const std::string& reason);

}  // namespace acc::nominal
