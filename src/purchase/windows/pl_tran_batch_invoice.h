// A batch of purchase invoices or credit notes, or of suppliers' opening balances
// (sales/windows/batch_invoice_window.h) for suppliers: each line's reference is the
// supplier's own (its invoice or credit note number), kept by an opening balance too; the
// supplier's tax code, department and purchase analysis code taken for a new line; posted
// through pl_batch_post. Registered as pl_tran_batch_invoice_1 and _2 (narrow and wide,
// with tax fields) and _nt (a purchase ledger without tax), opened with "I", "C" or a
// batch code; with `opening` as pl_tran_batch_obals_nt (the standard tax scheme or a
// ledger without tax: no tax fields) and _wt_1, _wt_2 (cash accounting: the tax of each
// line), opened with no parameter or a batch code.
#pragma once

#include <string>

#include "sales/windows/batch_invoice_window.h"

namespace acc::purchase {

class pl_tran_batch_invoice : public sales::BatchInvoiceWindow {
public:
    explicit pl_tran_batch_invoice(bool with_tax, bool opening = false);

    // The list heading for the tax's short name ("VAT").
    static std::string heading(const std::string& tax_short);

protected:
    Account account(const std::string& accno) override;
    void show_account(const std::string& accno, bool row) override;
    bool may_open_ledger() override;
    const std::string& ledger_name() override;
    const std::string& posting_code() override;
    sales::Batch new_batch(int type) override;
    frame::Result<sales::BatchPosted> post(const frame::Book& c, sales::Batch& b) override;
};

}  // namespace acc::purchase
