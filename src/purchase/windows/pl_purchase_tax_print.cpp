/*
 * Prints the purchase tax analysis by joining the shared printer to the purchase engine, with one
 * ask giving both the engine's selection and the printer's detail setting.
 */
#include "purchase/windows/pl_purchase_tax_print.h"

#include "purchase/reports/pl_purchase_tax.h"

namespace acc::purchase {

void pl_purchase_tax_header(sales::TaxAnalysisPrinter& p) { p.heading(); }

frame::Result<sales::TaxAnalysis> pl_purchase_tax(frame::Ctx c, Date m_date1, Date m_date2,
                                                  const std::string& m_taxcode, int m_option) {
    const sales::TaxAnalysisAsk ask = sales::tax_analysis_ask(m_date1, m_date2, m_taxcode, m_option);
    sales::TaxAnalysisPrinter p(c, {"Purchase", 68, 88, "PurchAnl"}, m_date1, m_date2, ask.detail);
    // Holds the printer by reference, so the printer must stay alive while pages are output.
    p.pg.heading = [&] { pl_purchase_tax_header(p); };
    return sales::print_tax_analysis(
        c, p, [&](const frame::Book& b, sales::TaxAnalysisSink& s) { return purchase::tax_analysis(b, ask, s); });
}

}  // namespace acc::purchase
