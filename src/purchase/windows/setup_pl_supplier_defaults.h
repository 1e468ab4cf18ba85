// `setup_pl_supplier_defaults`, the supplier defaults window: what a new supplier account
// starts with (country, payment type, credit terms, currency, credit period and limit,
// tax code) and which of the supplier window's inputs are mandatory, over the settings
// of purchase/pl_settings.h (PlSupplierDefaults). Each code is checked as it is left and
// shows its description or "[Not found?]" in the mandatory colour; OK saves through the
// engine, which refuses an unknown code (told, the window stays open). A view-only
// user's OK writes nothing.
#pragma once

#include <array>
#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_settings.h"

namespace acc::purchase {

class setup_pl_supplier_defaults : public frame::Window {
public:
    setup_pl_supplier_defaults();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    // A code input with its picker and the description beside it.
    struct CodeRow {
        forms::TextBox* box = nullptr;
        forms::Button* find = nullptr;
        forms::Label* desc = nullptr;
        const char* type = "";    // ac_cd type
        const char* picker = "";  // the picker window's name
    };
    CodeRow& code_row(const std::string& name, const std::string& caption, int top, int width, const char* type,
                      const char* picker, CodeRow& row);
    void check_code(CodeRow& r);
    void ok();

    std::array<CodeRow, 4> codes_;  // country, payment type, currency, tax code
    std::array<forms::CheckBox*, 9> mandatory_{};
    forms::ComboBox& cbo_terms_;
    forms::TextBox& txt_days_;
    forms::TextBox& txt_limit_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_ok_;
    PlSupplierDefaults loaded_;
    frame::InputFlags flags_;
    bool view_only_ = false;
};

void register_pl_supplier_defaults_windows(forms::Registry& r);

}  // namespace acc::purchase
