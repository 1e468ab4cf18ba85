// `setup_nl_settings`, the nominal ledger settings window: three pages, "Counters and
// Sales Tax/VAT" (the counters on view, the sales-tax period and schemes, the HMRC
// submission settings of a UK company registered for tax, advance payments), "Default
// Accounts" (sixteen default nominal accounts) and "Miscellaneous" (period type and
// count, depreciation basis, report names, journal permissions, the analysis-code link,
// cash/bank statement defaults, the parts of ledger posting descriptions, the folder of
// scanned journal documents).
//
// The window takes no lock while it is open, so postings and counters elsewhere go on:
// it reads its slots when it opens, and OK locks just the slots it writes for the write,
// refusing the save (told) when another session changed one of them meanwhile. Invalid
// entries never block OK: each is replaced by its fallback. After a save the session's
// company context is read again (the process-wide copies), tax set-up changes go to the
// diary, and switching the analysis link on creates the missing analysis codes. The
// gateway login is kept sealed under the company's data key.
#pragma once

#include <memory>
#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "nominal/internal/nl_mtd_tokens.h"
#include "nominal/nl_settings_store.h"
#include "nominal/windows/nl_windows.h"

namespace acc::nominal {

class setup_nl_settings : public frame::Window {
public:
    setup_nl_settings();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // The Making Tax Digital authorisation the re-authorise button clears.
    std::shared_ptr<MtdTokenStore> tokens = std::make_shared<NoMtdService>();
    // The diary text of the last save (empty: no tax set-up change).
    std::string diary_text;

private:
    void build_page1(forms::Page& p);
    void build_page2(forms::Page& p);
    void build_page3(forms::Page& p);
    void wire_checks();
    void set_help_texts();
    void load();
    void initial_validation();
    void ok();

    // Validations: each colours its control and tells the user unless the window is
    // opening or the pointer rests on Help or Cancel.
    bool warn(bool bad, forms::Control& c, const std::string& text, const std::string& title = "Invalid input");
    void check_page1();
    void check_page2();
    void check_page3();
    void check_method();
    void check_flat();
    void check_advance();
    void check_account(int row);
    void check_path();
    bool uk() const;
    bool single_tax_level() const;
    bool flagged(const forms::Control& c) const;
    frame::InputFlags flags_;  // the inputs missing or wrong

    struct AccountRow {
        data::SettingSlot slot;
        int type;  // account type required; 0 any
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
        forms::Label* desc = nullptr;
        forms::Button* find = nullptr;
    };
    AccountRow accounts_[16];
    // The counters shown: caption, value and the "system" note beside it.
    struct Counter {
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
        forms::Label* system = nullptr;
    };
    Counter counters_[5];
    forms::CheckBox* includes_[4] = {};  // the parts of ledger posting descriptions
    // The other controls, made with the pages (named as in the window).
    struct Controls {
        forms::ComboBox* cbo_advance = nullptr;
        forms::ComboBox* cbo_advance_tax = nullptr;
        forms::ComboBox* cbo_allow_delete = nullptr;
        forms::ComboBox* cbo_allow_edit = nullptr;
        forms::ComboBox* cbo_depreciation = nullptr;
        forms::ComboBox* cbo_method = nullptr;
        forms::ComboBox* cbo_new_cash = nullptr;
        forms::ComboBox* cbo_order = nullptr;
        forms::ComboBox* cbo_period_type = nullptr;
        forms::ComboBox* cbo_scheme_purchases = nullptr;
        forms::ComboBox* cbo_scheme_sales = nullptr;
        forms::ComboBox* cbo_statement_dates = nullptr;
        forms::ComboBox* cbo_tax_unit = nullptr;
        forms::Button* cmd_find_last_end = nullptr;
        forms::Button* cmd_path = nullptr;
        forms::Button* cmd_reauthorise = nullptr;
        forms::Label* lbl_advance = nullptr;
        forms::Label* lbl_advance_tax = nullptr;
        forms::Label* lbl_allow_delete = nullptr;
        forms::Label* lbl_allow_edit = nullptr;
        forms::Label* lbl_annual = nullptr;
        forms::Label* lbl_capital_name = nullptr;
        forms::Label* lbl_cross = nullptr;
        forms::Label* lbl_cross_note = nullptr;
        forms::Label* lbl_depreciation = nullptr;
        forms::Label* lbl_flat = nullptr;
        forms::Label* lbl_flat_pct = nullptr;
        forms::Label* lbl_flat_rate = nullptr;
        forms::Label* lbl_gateway_password = nullptr;
        forms::Label* lbl_gateway_user = nullptr;
        forms::Label* lbl_journals_note = nullptr;
        forms::Label* lbl_last_end = nullptr;
        forms::Label* lbl_link = nullptr;
        forms::Label* lbl_link_note = nullptr;
        forms::Label* lbl_method = nullptr;
        forms::Label* lbl_new_cash = nullptr;
        forms::Label* lbl_nperiods = nullptr;
        forms::Label* lbl_nperiods_note = nullptr;
        forms::Label* lbl_order = nullptr;
        forms::Label* lbl_password_note = nullptr;
        forms::Label* lbl_path = nullptr;
        forms::Label* lbl_path_missing = nullptr;
        forms::Label* lbl_path_note = nullptr;
        forms::Label* lbl_period_type = nullptr;
        forms::Label* lbl_profit_name = nullptr;
        forms::Label* lbl_scheme_purchases = nullptr;
        forms::Label* lbl_scheme_sales = nullptr;
        forms::Label* lbl_statement_dates = nullptr;
        forms::Label* lbl_tax_length = nullptr;
        forms::Label* lbl_test = nullptr;
        forms::Label* lbl_uk_heading = nullptr;
        forms::TextBox* txt_annual = nullptr;
        forms::TextBox* txt_capital_name = nullptr;
        forms::TextBox* txt_cross = nullptr;
        forms::TextBox* txt_flat = nullptr;
        forms::TextBox* txt_flat_rate = nullptr;
        forms::TextBox* txt_gateway_password = nullptr;
        forms::TextBox* txt_gateway_user = nullptr;
        forms::TextBox* txt_last_end = nullptr;
        forms::TextBox* txt_link = nullptr;
        forms::TextBox* txt_nperiods = nullptr;
        forms::TextBox* txt_path = nullptr;
        forms::TextBox* txt_profit_name = nullptr;
        forms::TextBox* txt_tax_length = nullptr;
        forms::TextBox* txt_test = nullptr;
    };
    Controls c_;
    SlotValues loaded_;
    bool over_button_ = false;
    bool opening_ = false;
    bool view_only_ = false;
    std::string link_was_;

    forms::Label& lbl_warning_;
    forms::PageFrame& pgf_;
    forms::Page& page1_;
    forms::Page& page2_;
    forms::Page& page3_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::nominal
