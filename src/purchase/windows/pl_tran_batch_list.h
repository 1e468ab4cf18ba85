// The purchase ledger's batches ("Batched Transaction Input") on the batch list's frame
// (sales/windows/batch_list_window.h): the "P" batches with their posting date and user,
// a payment batch in pl_tran_batch_payment, the invoice, credit-note and opening-balance
// batches in their windows by name; deleted through pl_batch_delete.
#pragma once

#include <string>
#include <vector>

#include "sales/windows/batch_list_window.h"

namespace acc::purchase {

class pl_tran_batch_list : public sales::BatchListWindow {
public:
    pl_tran_batch_list();

    static constexpr int row_width = 82;
    static constexpr const char* heading =
        "Type          BatchRef  Created   By                 Value Trans  Posted    By";

protected:
    bool may_open_ledger() override;
    const std::string& ledger_name() override;
    std::string row_text(const sales::BatchListRow& r, bool all) override;
    std::string window_of(char kind) override;
    frame::Result<bool> delete_batch(const std::string& code) override;
};

}  // namespace acc::purchase
