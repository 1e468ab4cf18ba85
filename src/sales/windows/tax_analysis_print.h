// The printing of both ledgers' tax analyses: the codes, entries and summary that
// sales/reports/tax_analysis.h hands over, laid out on the ledger report frame. It
// computes nothing: every amount comes from the engine.
//
//   sl_sales_tax(c, d1, d2, "", 2);                       // every code, each item listed
//   purchase::pl_purchase_tax(c, d1, d2, " 1", 1)         // purchase/windows/pl_purchase_tax_print.h
#pragma once

#include <functional>
#include <string>

#include "frame/report/ledger_report.h"
#include "sales/reports/tax_analysis.h"

namespace acc::sales {

// What differs between the ledgers' layouts.
struct TaxAnalysisLayout {
    std::string ledger;        // "Sales" / "Purchase": the title's first word
    int date_col = 63, page_col = 83;
    std::string analysis_caption = "SalesAnl";
};

// The number of tax levels in use: the first level without a name ends them (1 to 4).
int tax_levels_in_use(const frame::CompanyContext& co);

class TaxAnalysisPrinter : public TaxAnalysisSink {
public:
    TaxAnalysisPrinter(frame::Ctx c, TaxAnalysisLayout layout, Date from, Date to, bool detail);

    void start() override;
    void code(const TaxCodeTotals& row) override;
    void entry(const TaxEntry& e) override;
    // The summary by the levels in use and the closing line.
    void closing(const TaxAnalysis& a);
    // The page heading (the ledger's header procedure calls it).
    void heading();
    std::string title() const;

    frame::LedgerReportPage pg;

private:
    void summary_row(const char* kind, const TaxCodeTotals& r, bool code);

    TaxAnalysisLayout l_;
    Date from_, to_;
    bool detail_;
    int levels_;
};

// Runs the engine into the printer and ends the run; a refused run delivers nothing and
// its reason is handed back.
frame::Result<TaxAnalysis> print_tax_analysis(
    frame::Ctx c, TaxAnalysisPrinter& p,
    const std::function<frame::Result<TaxAnalysis>(const frame::Book&, TaxAnalysisSink&)>& engine);

// The sales tax analysis' page heading.
void sl_sales_tax_header(TaxAnalysisPrinter& p);
// `m_option` 1: the summary only; 2: each item, then the summary.
frame::Result<TaxAnalysis> sl_sales_tax(frame::Ctx c, Date m_date1, Date m_date2, const std::string& m_taxcode,
                                        int m_option);

}  // namespace acc::sales
