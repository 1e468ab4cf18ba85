// The printed nominal reports: each procedure asks the engine (nominal/reports/nl_reports.h)
// for its rows and writes them as report lines through the report engine to the output in
// report_output. A refusal (a first period not on file, an unknown department) is shown
// with the stop icon and the title "Report aborted", and no report is started. Each
// answers whether a report was delivered.
#pragma once

#include <string>

#include "frame/procs/data_access.h"

namespace acc::nominal {

// ---- Trial balance. noption 3 lists the postings behind the accounts (year to date:
// 2 those of the period, 3 those of the year); nformat 0 normal, else wide (year to
// date: only 1 is wide); czero "Y" also the accounts whose figures are all zero.
bool nl_trial_balance_1a(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                         int noption, int nformat, const std::string& czero);
bool nl_trial_balance_1b(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                         int noption, int nformat, const std::string& czero);
bool nl_trial_balance_3a(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                         int noption, int nformat, const std::string& czero);
bool nl_trial_balance_3b(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                         int noption, int nformat, const std::string& czero);
bool nl_trial_balance_2(frame::Ctx c, const std::string& cyear, const std::string& cperiod, int noption, int nformat,
                        const std::string& czero);

// ---- Profit and loss.
bool nl_profit_loss(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                    const std::string& czero, bool lincludetrans);
bool nl_profit_loss_periods(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                            const std::string& czero);
bool nl_profit_loss_2col(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan);
bool nl_profit_loss_by_dept(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                            const std::string& cdept, const std::string& czero, bool lincludetrans);
bool nl_profit_loss_periods_by_dept(frame::Ctx c, const std::string& cyear, const std::string& cperiod,
                                    const std::string& cspan, const std::string& cdept, const std::string& czero);
bool nl_profit_loss_by_dept_annual(frame::Ctx c, const std::string& csyear, const std::string& ceyear,
                                   const std::string& cperiod, const std::string& cspan, const std::string& cdept,
                                   const std::string& czero);

// ---- Statement of financial position.
bool nl_balance_sheet(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                      const std::string& cdept, const std::string& czero, bool lincludetrans);
bool nl_balance_sheet_2col(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cspan,
                           const std::string& cdept);

// ---- Cash flow statement: ntype 1 one column, otherwise three.
bool nl_cash_flow_statement(frame::Ctx c, const std::string& cyear, const std::string& cperiod, int ntype);

// ---- Budgets: ntype 1 groups, 2 with their accounts, 3 with the accounts' postings;
// bytd the year to the period, otherwise the period alone.
bool nl_budgets(frame::Ctx c, const std::string& cyear, const std::string& cperiod, const std::string& cdept,
                const std::string& cname, int ntype, bool bytd);

}  // namespace acc::nominal
