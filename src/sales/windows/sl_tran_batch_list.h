// The sales ledger's batches ("Batched Transaction Input"): the unposted ones or all of
// them, a new batch of each kind in its window, a listed batch opened in its window, and
// a batch deleted with its lines (sales/sl_batch.h). The list is built again whenever the
// window comes to the front. It writes nothing itself.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::sales {

class sl_tran_batch_list : public frame::Window {
public:
    sl_tran_batch_list();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr int row_width = 68;
    static constexpr const char* heading = "Type          BatchRef  Created   By                     Value Trans";
    // The name of a batch kind as the list shows it, 14 characters.
    static std::string type_name(int type);

private:
    void load_data();
    void row_click();
    void open_batch(const std::string& kind, const std::vector<Value>& params);
    void delete_batch();
    // The window of a kind of batch ("I" invoices and credits, "P" payments, "O" opening
    // balances) as this company's settings choose it, without its _1/_2.
    std::string window_of(char kind);

    forms::Label& lbl_filter_;
    forms::ComboBox& cbo_filter_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Button& cmd_invoices_;
    forms::Button& cmd_credits_;
    forms::Button& cmd_payments_;
    forms::Button& cmd_obals_;
    forms::Button& cmd_details_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;
};

}  // namespace acc::sales
