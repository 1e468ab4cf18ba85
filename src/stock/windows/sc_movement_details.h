// `sc_movement_details`: one stock movement with its figures, item, party and document,
// how its cost was found, whether it has a change history; Delete for a user with full
// stock rights, through the engine (stock/sc_movement.h), which refuses a ledger's
// movement or one with nominal legs and otherwise deletes it with its history record and
// the item rebuilt. `sc_movement_history`: the movement's change history (sc_md, order 2).
#pragma once

#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_movement_details : public frame::Window {
public:
    sc_movement_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

private:
    void fill_account(int type, const std::string& acode);
    void delete_movement();

    std::string mref_, href_, scode_, cmeth_, sku_, desc_, altaddr_;
    std::string account_window_, account_code_;
    Decimal qty_, remaining_;
    int method_ = 3;  // slot 155 as stored
    bool exit_ = false, item_found_ = false;

    forms::Label& lbl_ref_caption_;
    forms::Label& lbl_ref_;
    forms::Label& lbl_code_caption_;
    forms::Label& lbl_code_;
    forms::Label& lbl_desc_caption_;
    forms::Label& lbl_desc_;
    forms::Label& lbl_acc_caption_;
    forms::Label& lbl_acc_;
    forms::Label& lbl_name_caption_;
    forms::Label& lbl_name_;
    forms::Label& lbl_type_caption_;
    forms::Label& lbl_type_;
    forms::Label& lbl_date_caption_;
    forms::Label& lbl_date_;
    forms::Label& lbl_price_caption_;
    forms::Label& lbl_price_;
    forms::Label& lbl_price_per_caption_;
    forms::Label& lbl_price_per_;
    forms::Label& lbl_cost_caption_;
    forms::Label& lbl_cost_;
    forms::Label& lbl_cost_per_caption_;
    forms::Label& lbl_cost_per_;
    forms::Label& lbl_qty_caption_;
    forms::Label& lbl_qty_;
    forms::Label& lbl_remaining_caption_;
    forms::Label& lbl_remaining_;
    forms::Label& lbl_notes_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_full_;
    forms::Button& cmd_cost_;
    forms::Button& cmd_history_;
    forms::Button& cmd_address_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_help_;
};

class sc_movement_history : public frame::Window {
public:
    sc_movement_history();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    forms::Label& lbl_heading_;
    forms::ListBox& lst_history_;
    forms::Button& cmd_ok_;
};

void register_movement_windows(forms::Registry& r);

}  // namespace acc::stock
