// The printing of the sales analyses (sales/reports/sl_analyses.h) on the ledger report
// frame (frame/report/ledger_report.h): each report procedure with its options as the
// sales miscellaneous reports window passes them, and its page heading. They compute
// nothing: every amount comes from the engine. A refused run delivers nothing and hands
// its reason back.
//
//   sl_sales_analysis(ctx, d1, d2, 2, "", 0);       // each line listed, every kind
//   sl_customers_by_sales(ctx, 2025, 1);
#pragma once

#include <string>

#include "frame/report/ledger_report.h"
#include "sales/reports/sl_analyses.h"

namespace acc::sales {

using AnalysisRun = frame::Result<AnalysisTotals>;

// ---- Profit, estimates and costs. m_option1: 1 summary, 2 detail; m_option2: 1 day ... 4 quarter.
AnalysisRun sl_profit_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, int m_option2,
                               const std::string& m_dept);
AnalysisRun sl_estimates_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, int m_option2,
                                  const std::string& m_dept);
AnalysisRun sl_cost_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, const std::string& m_dept);
void sl_profit_analysis_header(frame::LedgerReportPage& pg, const ProfitAsk& ask, const std::string& m_dept);
void sl_estimates_analysis_header(frame::LedgerReportPage& pg, const ProfitAsk& ask, const std::string& m_dept);
void sl_cost_analysis_header(frame::LedgerReportPage& pg, const CostAsk& ask);

// ---- Sales types. m_type: 0 all, 1 goods, 2 labour, 3 service (another matches no line).
AnalysisRun sl_sales_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1, const std::string& m_dept,
                              int m_type);
AnalysisRun sl_customer_sales_analysis(frame::Ctx c, Date m_date1, Date m_date2, int m_option1,
                                       const Decimal& m_minimum);
void sl_sales_analysis_header(frame::LedgerReportPage& pg, const SalesTypeAsk& ask);
void sl_customer_sales_analysis_header(frame::LedgerReportPage& pg, const CustomerSalesAsk& ask);

// ---- Payments by payment type; caccno: one customer's visible code, or blank.
AnalysisRun sl_payments_by_payment_type(frame::Ctx c, Date m_date1, Date m_date2, const std::string& caccno,
                                        int m_option1);
void sl_payments_by_payment_type_header(frame::LedgerReportPage& pg, const PaymentsAsk& ask);

// ---- Rankings.
frame::Result<Ranking> sl_customers_by_sales(frame::Ctx c, int nyear, int m_option1);
frame::Result<Ranking> sl_customers_by_profit(frame::Ctx c, int nyear, int m_option1);
void sl_customers_by_sales_header(frame::LedgerReportPage& pg, const RankAsk& ask);
void sl_customers_by_profit_header(frame::LedgerReportPage& pg, const RankAsk& ask, const Ranking& r);

// ---- Sales persons and departments.
AnalysisRun sl_sales_by_rep(frame::Ctx c, Date m_date1, Date m_date2, int m_option1);
AnalysisRun sl_sales_by_dept(frame::Ctx c, Date m_date1, Date m_date2, int m_option1);
void sl_sales_by_rep_header(frame::LedgerReportPage& pg, const GroupSalesAsk& ask);
void sl_sales_by_dept_header(frame::LedgerReportPage& pg, const GroupSalesAsk& ask);

// ---- Countries. m_check1: 0 leaves the company's own country out.
AnalysisRun sl_sales_by_area_summary(frame::Ctx c, Date m_date1, Date m_date2, int m_check1);
AnalysisRun sl_sales_by_area_sanal(frame::Ctx c, Date m_date1, Date m_date2, int m_check1);
AnalysisRun sl_sales_by_area_account(frame::Ctx c, Date m_date1, Date m_date2, int m_check1);
void sl_sales_by_area_summary_header(frame::LedgerReportPage& pg, Date m_date1, Date m_date2);
void sl_sales_by_area_sanal_header(frame::LedgerReportPage& pg, Date m_date1, Date m_date2);
void sl_sales_by_area_account_header(frame::LedgerReportPage& pg, Date m_date1, Date m_date2);

// ---- Transaction allocation of one customer (internal code); a customer not on file
// shows "Customer account not found?  " ("Lookup failed") and starts no run.
frame::Result<int64_t> sl_transaction_allocation(frame::Ctx c, const std::string& cacode, Date ddate1, Date ddate2);
void sl_transaction_allocation_header(frame::LedgerReportPage& pg, const AllocCustomer& cu, Date ddate1, Date ddate2);
// The same report of a supplier (its purchase transactions and allocations).
frame::Result<int64_t> pl_transaction_allocation(frame::Ctx c, const std::string& cacode, Date ddate1, Date ddate2);
void pl_transaction_allocation_header(frame::LedgerReportPage& pg, const AllocCustomer& su, Date ddate1, Date ddate2);

// ---- Customer activity: m_option 1 sales ... 6 any (sales/reports/sl_analyses.h).
frame::Result<int64_t> sl_customer_activity_analysis(frame::Ctx c, Date ddate1, Date ddate2, const Decimal& nminval,
                                                     const Decimal& nmaxval, int noption);
void sl_customer_activity_analysis_header(frame::LedgerReportPage& pg, const ActivityAsk& ask);
// ---- Payment to terms: noption 1 months, 2 quarters, 3 years, ending on ddate.
frame::Result<TermsTotals> sl_payment_to_terms_analysis(frame::Ctx c, Date ddate, int noption);
void sl_payment_to_terms_analysis_header(frame::LedgerReportPage& pg, const TermsColumns& cols, int noption);

// ---- Customers by business type, for the current account year and the two before.
frame::Result<int64_t> sl_customers_by_business_type(frame::Ctx c);
void sl_customers_by_business_type_header(frame::LedgerReportPage& pg);

// The company's country as its two-letter code, from its three-letter one.
std::string home_country_iso2(const frame::CompanyContext& co);

}  // namespace acc::sales
