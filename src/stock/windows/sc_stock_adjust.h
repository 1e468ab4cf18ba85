// `sc_stock_adjust`: one item's quantity in stock adjusted, or its opening balance
// entered, with a reason, a cost and a date; and `sc_stock_adjust_auth`, the same window
// asking who authorised the adjustment (required when the stock settings demand it).
//
// The window holds no lock while it is open, so other users post stock of the item
// meanwhile; OK hands the adjustment to the engine (stock/sc_adjust.h), which takes the
// item's lock, checks the free stock again and writes the movement with its nominal
// legs in one transaction, or refuses with nothing written (the window shows why and
// stays open). A decrease shows beforehand the value the valuation method gives it. OK
// stays off while an input is wrong or the reason's account or the stock account is
// missing from the chart, so stock never moves without its legs.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_adjust.h"

namespace acc::stock {

class sc_stock_adjust : public frame::Window {
public:
    explicit sc_stock_adjust(std::string window_name = "sc_stock_adjust", bool authorising = false);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

private:
    void set_kind(bool opening, bool preselect);
    void choose_reason(int index);
    void check_reason();
    void check_quantity(bool tell);
    void check_costs(bool tell);
    void check_date(bool tell);
    void pick_date();
    void show_value();
    void check_ok();
    void ok();
    Decimal number(const forms::Control& box) const;
    bool opening() const { return cbo_kind_.list_index() == 2; }

    bool authorising_;
    int auth_mode_ = 1;  // slot 172: 1 not required, 2 requested, 3 demanded
    std::string cscode_, sku_, desc_;
    Decimal list_cost_, list_per_;
    std::vector<AdjustReason> reasons_;
    bool reason_ok_ = false, qty_ok_ = false, cost_ok_ = true, date_ok_ = true;
    bool exit_ = false;

    // The window's controls, made with it in this order.
    forms::Label& lbl_code_caption_;
    forms::Label& lbl_code_;
    forms::Label& lbl_desc_caption_;
    forms::Label& lbl_desc_;
    forms::Label& lbl_stock_caption_;
    forms::Label& lbl_stock_;
    forms::Label& lbl_avg_caption_;
    forms::Label& lbl_avg_;
    forms::Label& lbl_unit_;
    forms::Label& lbl_kind_;
    forms::ComboBox& cbo_kind_;
    forms::Label& lbl_qty_;
    forms::TextBox& txt_qty_;
    forms::Label& lbl_qty_hint_;
    forms::Label& lbl_cost_;
    forms::TextBox& txt_cost_;
    forms::Label& lbl_cost_note_;
    forms::Label& lbl_per_;
    forms::TextBox& txt_per_;
    forms::Label& lbl_value_caption_;
    forms::Label& lbl_value_;
    forms::Label& lbl_reason_;
    forms::ComboBox& cbo_reason_;
    forms::Label& lbl_account_caption_;
    forms::Label& lbl_account_;
    forms::Label& lbl_date_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_date_;
    forms::Label& lbl_day_;
    forms::CheckBox& chk_counted_;
    forms::Label* lbl_auth_ = nullptr;  // the authorising window only
    forms::TextBox* txt_auth_ = nullptr;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

void register_stock_adjust_windows(forms::Registry& r);

}  // namespace acc::stock
