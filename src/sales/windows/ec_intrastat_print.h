// The printing of the Intrastat lines (sales/reports/ec_intrastat.h): the despatches of
// the sales ledger and the arrivals of the purchase ledger, each line as the engine
// gives it and the three totals, and the least window that runs either over a date
// range (by default last month) to the output chosen.
//
//   sl_ec_intrastat(ctx, d1, d2);
#pragma once

#include "frame/report/ledger_report.h"
#include "frame/report/report_options.h"
#include "sales/reports/ec_intrastat.h"

namespace acc::forms {
class Registry;
}

namespace acc::sales {

using EcRun = frame::Result<EcTotals>;

// Either ledger's report and its page heading.
EcRun ec_intrastat_report(frame::Ctx c, MarkedLedger ledger, Date ddate1, Date ddate2);
void ec_intrastat_header(frame::LedgerReportPage& pg, MarkedLedger ledger, Date ddate1, Date ddate2);

EcRun sl_ec_intrastat(frame::Ctx c, Date ddate1, Date ddate2);
void sl_ec_intrastat_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2);

// `sl_report_ec_intrastat` / `pl_report_ec_intrastat`: From, To and the output.
class ec_intrastat_window : public frame::ReportOptionsBase {
public:
    ec_intrastat_window(const char* name, MarkedLedger ledger);
    bool Init() override;

private:
    void run_section(int) override;

    MarkedLedger ledger_;
    forms::TextBox& txt_from_;
    forms::Button& cmd_find_from_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_find_to_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
};

void register_ec_intrastat_window(forms::Registry& r, MarkedLedger ledger);

}  // namespace acc::sales
