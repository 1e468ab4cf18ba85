// The sales ledger's batches ("Batched Transaction Input") on the batch list's frame
// (batch_list_window.h): the "S" batches, deleted through sl_batch_delete.
#pragma once

#include <string>
#include <vector>

#include "sales/windows/batch_list_window.h"

namespace acc::sales {

class sl_tran_batch_list : public BatchListWindow {
public:
    sl_tran_batch_list();

    static constexpr int row_width = 68;
    static constexpr const char* heading = "Type          BatchRef  Created   By                     Value Trans";

protected:
    bool may_open_ledger() override;
    const std::string& ledger_name() override;
    std::string row_text(const BatchListRow& r, bool all) override;
    std::string window_of(char kind) override;
    frame::Result<bool> delete_batch(const std::string& code) override;
};

}  // namespace acc::sales
