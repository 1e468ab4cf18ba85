// The printing of the aged summary reports of both ledgers: the rows that
// sales/reports/aged_ledger.h hands over, laid out on the ledger report frame
// (frame/report/ledger_report.h) as the aged debtors and aged creditors summaries print
// them, now or as at an earlier date, narrow or wide, and the compact debtors report. It
// computes nothing: every amount comes from the engine.
//
//   sl_aged_debt_summary(c, pence, exclude, detail, method, wide, dispute, dept);
//   sl_prev_aged_debt_summary(c, as_at, pence, exclude, detail, method, wide);
//   sl_aged_debt_compact(c, pence, exclude, dispute, dept);
//   purchase::pl_aged_credit_summary(...) / pl_prev_aged_credit_summary(...)   (purchase/windows)
#pragma once

#include <functional>
#include <string>

#include "frame/report/ledger_report.h"
#include "sales/reports/aged_ledger.h"

namespace acc::sales {

// One run's options, as the windows pass them.
struct AgedPrint {
    bool purchase = false;  // the creditors' report: suppliers, purchase type names, no method note
    bool past = false;      // the position as at `as_at`
    Date as_at;
    bool pence = true, exclude = false, detail = false, wide = false, dispute = false;
    int method = 1;
    std::string dept = aged_all_departments;
    int max_days = -1;
    // The creditors' report's own parts, given by the purchase ledger, which comes after
    // this one: the kind names and the engine call. Unset: the debtors'.
    std::string (*kind_name)(int type) = nullptr;
    std::function<frame::Result<AgedTotals>(const frame::Book&, const AgedAsk&, AgedSink&, size_t page_accounts)> run;
    // The accounts the engine ages before handing them to the printer when the rows an
    // account takes are not known (its items printed under it): few, so page 1 goes to
    // the screen once its own rows are aged.
    size_t page_accounts = 8;
};

// The options every summary takes, with the method kept to the ledger's (6 or 3; any
// other number is 1).
AgedPrint aged_print_options(bool purchase, bool lpence, bool lexclude, bool ldetail, int nperiods, bool lwide);

// The summary's page state, the heading and the rows of the accounts handed over.
class AgedSummaryPrinter : public AgedSink {
public:
    AgedSummaryPrinter(frame::Ctx c, const AgedPrint& o);

    void start(const AgedStart& s) override;
    void accounts(std::span<const AgedAccount> page) override;
    // The rows left on the page, an account a row (0 with the items under each account).
    size_t room() const override;
    // The page heading of every aged summary.
    void heading();
    // The rule line, the totals row and the closing line.
    void totals(const AgedTotals& t);

    frame::LedgerReportPage pg;
    AgedStart started;

private:
    void account(const AgedAccount& a);
    void items(const AgedAccount& a);
    int col(int k) const;  // the column of amount k (0 to 3 the ages, 4 the total)

    frame::Ctx c_;
    AgedPrint o_;
    std::string picture_;
};

// Runs the engine of the ledger into a printer and ends the run (nothing is delivered
// when the engine refused). `header`: the report's own heading routine.
void print_aged_summary(frame::Ctx c, const AgedPrint& o, const std::string& title,
                        const std::function<void(AgedSummaryPrinter&)>& header);

// The sales ledger's three.
void sl_aged_debt_summary(frame::Ctx c, bool lpence, bool lexclude, bool ldetail, int nperiods, bool lwide,
                          bool ldispute, const std::string& cdept);
void sl_aged_debt_summary_header(AgedSummaryPrinter& p);
void sl_prev_aged_debt_summary(frame::Ctx c, Date m_date, bool lpence, bool lexclude, bool ldetail, int nperiods,
                               bool lwide);
void sl_prev_aged_debt_summary_header(AgedSummaryPrinter& p);
void sl_aged_debt_compact(frame::Ctx c, bool lpence, bool lexclude, bool ldispute, const std::string& cdept,
                          Date age_at = {});

// The month names of the calendar-month captions.
const char* month_name(int month);

}  // namespace acc::sales
