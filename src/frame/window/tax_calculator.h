// The tax calculator: a tax code (typed or picked with find_sales_tax_code) and a net or
// a gross amount; the window shows the tax of each level in operation, the total tax and
// the other amount, from the company's tax tables (tax_calc on a net amount, tax_calc_inc
// on a gross one).
//
// `app_tax_calculator` is modal, opened with a tax code, a net amount and a gross amount
// (a caller passes 0 for the one it does not give); OK hands back a 62-character text:
// the code (2 characters right-aligned), the net amount and the tax of levels 1 to 4,
// each 12 characters with 2 decimals; Cancel an empty text.
//
//   Value v = s.call("app_tax_calculator", {Value(" 1"), Value(Decimal(0)), Value(gross)});
//   Decimal level1 = Decimal::parse(text::trim(v.text().substr(14, 12)));
//
// `app_tax_calculator_modeless` is the same window opened without arguments beside the
// caller; it hands back nothing.
#pragma once

#include <array>
#include <string>

#include "frame/procs/tax.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_tax_calculator : public Window {
public:
    explicit app_tax_calculator(bool modal = true);
    bool Load() override;
    bool Init() override;
    bool KeyPress(int key, int shift_state) override;

    // The text OK hands back for the figures shown.
    std::string result_text() const;

private:
    bool check_code();
    void find_code();
    // Works the figures out again from the amount the user gave last.
    void recalculate();
    void show();

    bool modal_;
    int code_ = 0;
    bool from_gross_ = false;
    Decimal net_, gross_;
    TaxCalc calc_;

    // The window's controls, made with it in this order.
    forms::Label& lbl_code_;
    forms::TextBox& txt_code_;
    forms::Button& cmd_find_code_;
    forms::Label& lbl_code_desc_;
    forms::Label& lbl_net_;
    forms::TextBox& txt_net_;
    forms::Label& lbl_gross_;
    forms::TextBox& txt_gross_;
    // A tax level's name and its tax.
    struct LevelRow {
        forms::Label* name = nullptr;
        forms::Label* tax = nullptr;
    };
    LevelRow add_level(int k);
    std::array<LevelRow, tax_level_count> levels_;
    forms::Label& lbl_total_;
    forms::Label& lbl_total_tax_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

void register_tax_calculator_windows(forms::Registry& r);

}  // namespace acc::frame
