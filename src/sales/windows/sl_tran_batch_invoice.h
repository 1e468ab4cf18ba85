// A batch of sales invoices or credit notes (sales/windows/batch_invoice_window.h) for
// customers: the order reference, required on the invoices of a customer that asks for
// one; the customer's tax code and department taken for a new line. Registered narrow
// and wide with tax fields (_wt_1, _wt_2) and, for a company that charges no tax,
// without them (_nt_1, _nt_2); with `opening`, the customers' opening balances
// (sl_tran_batch_obals_nt, _wt_1, _wt_2).
#pragma once

#include <string>

#include "sales/windows/batch_invoice_window.h"

namespace acc::sales {

class sl_tran_batch_invoice : public BatchInvoiceWindow {
public:
    explicit sl_tran_batch_invoice(bool with_tax, bool opening = false);

    // The list heading for the tax's short name ("VAT").
    static std::string heading(const std::string& tax_short);

protected:
    Account account(const std::string& accno) override;
    void show_account(const std::string& accno, bool row) override;
    bool may_open_ledger() override;
    const std::string& ledger_name() override;
    const std::string& posting_code() override;
    Batch new_batch(int type) override;
    frame::Result<BatchPosted> post(const frame::Book& c, Batch& b) override;
};

}  // namespace acc::sales
