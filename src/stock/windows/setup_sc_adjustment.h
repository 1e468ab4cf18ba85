// The stock adjustment reasons in the code maintenance window: each reason's text and
// the nominal account its adjustments post to against the stock account. The account is
// checked as it is left; an account the chart does not hold keeps Save off. Save,
// Delete Code and Change Code are engine calls (stock/sc_codes.h), whose refusals the
// window shows: a reason the stock settings or any movement use stays as it is.
#pragma once

#include <string>

#include "company/windows/codes/code_window.h"

namespace acc::stock {

class setup_sc_adjustment : public company::CodeWindow {
public:
    setup_sc_adjustment();
    bool Load() override;
    bool Init() override;
    bool save_data() override;

protected:
    std::string list_row(db::Cursor& cd) override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    void after_select(db::Cursor& cd) override;
    bool check_code() override;

private:
    std::string typed_account() const;
    std::string visible(const std::string& ncode) const;
    void check_account();
    void check_ok();
    void find_account();
    void delete_selected();
    void change_selected();

    // The window's own controls, made after the code window's in this order.
    forms::Label& lbl_account_;
    forms::TextBox& txt_account_;
    forms::Button& cmd_find_account_;
    forms::Label& lbl_account_name_;
    forms::Label& lbl_account_note_;
};

// The reasons' window, its change-code window and the picker `find_stock_adjust_reason`.
void register_adjustment_reason_windows(forms::Registry& r);

}  // namespace acc::stock
