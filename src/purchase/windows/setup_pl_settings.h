// `setup_pl_settings`, the purchase ledger settings window: seven pages ("Counters" with
// the construction-industry scheme of a GB company, the nominal accounts and defaults,
// "Documents", "Miscellaneous 1", "Miscellaneous 2", the lists' date presets and batched
// input) over the settings map of purchase/pl_settings.h.
//
// The window holds no lock while it is open: it loads the map when it opens and its OK
// saves it through the engine, which locks just the slots it changes and refuses when
// another session changed them meanwhile (told, the window stays open). Each input is
// checked as it is left (a silent pass over the accounts, codes, folders and flags runs
// as the window opens); an input that is missing or wrong shows the mandatory colour.
// OK never stops on those (the engine puts each one's fixed value in), except for the
// accounts and the counters: an account that names no account, or an empty one the
// ledger needs, is refused with a message naming it and its page made active. A
// view-only user's OK writes nothing. The gateway login is never shown: a stored one
// shows as a mask, and what the user types over it is sealed by the save. After a save
// the session's company context is read again.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_settings.h"

namespace acc::purchase {

class setup_pl_settings : public frame::Window {
public:
    setup_pl_settings();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // What a stored gateway login shows in its input.
    static constexpr const char* login_mask = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

private:
    enum PageNo { counters, accounts, documents, misc1, misc2, lists, batched, page_count };

    // A one-letter Y/N input kept in a text of the map (`pos` 0: the whole text; else that
    // character of it).
    struct YesNo {
        forms::TextBox* box = nullptr;
        std::string PlSettings::*field = nullptr;
        int pos = 0;
        std::string message;  // shown when it is neither Y nor N ("" colour only)
        forms::Icon icon = forms::Icon::Stop;
    };
    // A drop-down kept as the position of its item.
    struct Pick {
        forms::ComboBox* box = nullptr;
        PlChoice PlSettings::*field = nullptr;
        std::string message;  // shown when left without an item ("" colour only)
        std::string title = "Input required";
        forms::Icon icon = forms::Icon::Stop;
    };
    // A layout drop-down over one of the five lists.
    struct LayoutPick {
        forms::ComboBox* box = nullptr;
        std::string PlSettings::*field = nullptr;
        PlLayoutList PlLayouts::*list = nullptr;
        std::string message;
    };
    struct AccountRow {
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
        forms::Button* find = nullptr;
        forms::Label* desc = nullptr;
    };
    struct Folder {
        forms::TextBox* box = nullptr;
        forms::Button* find = nullptr;
        forms::Label* missing = nullptr;
        std::string title;  // of the folder dialog
    };

    // Building the pages (setup_pl_settings.cpp).
    void build_counters(forms::Page& p);
    void build_accounts(forms::Page& p);
    void build_documents(forms::Page& p);
    void build_misc1(forms::Page& p);
    void build_misc2(forms::Page& p);
    void build_lists(forms::Page& p);
    void build_batched(forms::Page& p);
    forms::Label& label(forms::Page& p, const std::string& name, const std::string& text, int left, int top, int width,
                        int height = 20);
    forms::TextBox& input(forms::Page& p, const std::string& name, int left, int top, int width, int max_length = 0);
    forms::TextBox& letter(forms::Page& p, const std::string& name, std::string PlSettings::*field, int pos, int left,
                           int top, const std::string& message, forms::Icon icon = forms::Icon::Stop);
    forms::ComboBox& combo(forms::Page& p, const std::string& name, PlChoice PlSettings::*field,
                           std::initializer_list<const char*> items, int left, int top, int width,
                           const std::string& message, forms::Icon icon = forms::Icon::Stop,
                           const std::string& title = "Input required");
    Folder folder(forms::Page& p, const std::string& name, int left, int top, int width, const std::string& title);
    void help(std::initializer_list<forms::Control*> controls, const std::string& text);

    // Loading, the checks and OK (setup_pl_settings_checks.cpp).
    void load();
    void opening_checks();
    bool warn(bool bad, forms::Control& c, const std::string& text, const std::string& title = "Invalid input",
              forms::Icon icon = forms::Icon::Exclamation);
    void check_yes_no(YesNo& y);
    void check_pick(Pick& p);
    void check_layout(LayoutPick& l);
    void check_account(size_t row);
    void check_code(forms::TextBox& box, forms::Label& desc, const char* type);
    void check_folder(Folder& f);
    void check_signature();
    void check_tax_code();
    void check_images();
    void check_format(forms::TextBox& box, int decimals);
    void check_code_format();
    void check_counter(forms::TextBox& box);
    void check_cis_reference(forms::TextBox& box);
    void check_cis_password();
    void find_account(size_t row);
    void find_code(forms::TextBox& box, forms::Label& desc, const char* type, const char* picker, forms::Control& next);
    void take_signature(const std::string& path);
    void ok();
    PlSettings shown() const;
    bool gb() const;
    bool sales_tax() const;

    std::array<forms::Page*, page_count> pages_{};
    std::vector<YesNo> yes_no_;
    std::vector<Pick> picks_;
    std::vector<LayoutPick> layouts_;
    std::array<AccountRow, 9> accounts_;
    std::array<forms::ComboBox*, 10> list_dates_{};
    std::array<Folder, 3> folders_;  // remittance PDF, remittance HTML, cheque PDF

    struct Controls {
        // Counters.
        std::array<forms::TextBox*, 5> txt_shown{};
        forms::TextBox *txt_debit_note = nullptr, *txt_cheque = nullptr;
        forms::Label* lbl_cheque = nullptr;
        std::vector<forms::Control*> cis;  // every control of the scheme's block
        forms::TextBox *txt_cis = nullptr, *txt_tax_office = nullptr, *txt_utr = nullptr, *txt_accounts_office = nullptr,
                       *txt_cis_user = nullptr, *txt_cis_password = nullptr, *txt_return_test = nullptr,
                       *txt_verify_test = nullptr, *txt_tax_reference = nullptr;
        forms::ComboBox* cbo_status = nullptr;
        // Accounts: department and payment type.
        forms::Label *lbl_department_desc = nullptr, *lbl_payment_desc = nullptr;
        forms::TextBox *txt_department = nullptr, *txt_payment = nullptr;
        forms::Button *cmd_department = nullptr, *cmd_payment = nullptr;
        // Documents.
        forms::EditBox* edt_message = nullptr;
        forms::TextBox* txt_signature = nullptr;
        forms::Button* cmd_signature = nullptr;
        forms::Label *lbl_signature_missing = nullptr, *lbl_cheque_print = nullptr, *lbl_cheque_pdf = nullptr,
                     *lbl_cheque_folder = nullptr;
        forms::Image* img_signature = nullptr;
        // Miscellaneous 1.
        forms::TextBox *txt_code_format = nullptr, *txt_qty_format = nullptr, *txt_each_format = nullptr,
                       *txt_minimum = nullptr, *txt_tax_codes = nullptr, *txt_stock_select = nullptr,
                       *txt_stock_update = nullptr;
        forms::Label *lbl_minimum = nullptr, *lbl_tax_codes = nullptr, *lbl_tax_codes_hint = nullptr;
        // Miscellaneous 2.
        forms::TextBox *txt_images = nullptr, *txt_esd_tax = nullptr, *txt_esd_auto = nullptr;
        forms::Button *cmd_images = nullptr, *cmd_esd_tax = nullptr;
        forms::Label *lbl_esd_tax_desc = nullptr, *lbl_images_missing = nullptr, *lbl_esd_tax = nullptr,
                     *lbl_esd_tax_note = nullptr, *lbl_esd_method = nullptr, *lbl_esd_posting = nullptr;
        forms::ComboBox *cbo_esd_method = nullptr, *cbo_esd_posting = nullptr;
        // Batched input: the tax code's carry-over row.
        forms::Label *lbl_carry_tax = nullptr, *lbl_carry_tax_hint = nullptr;
        forms::TextBox* txt_carry_tax = nullptr;
    };
    Controls c_;

    PlSettings loaded_;
    PlLayouts lists_;
    frame::InputFlags flags_;
    bool view_only_ = false;
    bool opening_ = false;
    bool over_button_ = false;
    std::string default_help_;  // the help line over the bare pages

    forms::Label& lbl_warning_;
    forms::PageFrame& pgf_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_ok_;
};

// The window under its name.
void register_pl_settings_windows(forms::Registry& r);

// A company registered for tax whose country's tax is a sales tax rather than a VAT: its
// purchase tax codes are entered only with slot 75 "Y".
bool pl_sales_tax_company(const frame::CompanyContext& co);

}  // namespace acc::purchase
