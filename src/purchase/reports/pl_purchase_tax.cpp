/*
 * Runs the sales side's tax analysis on the purchase ledger by passing it the purchase orderings
 * and the supplier code lookup; its result comes back unchanged.
 */
#include "purchase/reports/pl_purchase_tax.h"

#include "data/tables_pl_po.h"
#include "purchase/pl_codes.h"

namespace acc::purchase {

frame::Result<sales::TaxAnalysis> tax_analysis(const frame::Book& c, const sales::TaxAnalysisAsk& ask,
                                               sales::TaxAnalysisSink& sink) {
    return sales::ledger_tax_analysis(
        c, {data::pl_tx::by_code_date, data::pl_th::by_code, data::pl_td::by_tran_line, data::pl_th::by_date_type_ref,
            get_pl_accno}, ask, sink);
}

}  // namespace acc::purchase
