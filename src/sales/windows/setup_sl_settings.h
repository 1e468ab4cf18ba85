// `setup_sl_settings`, the sales ledger settings window: seven pages ("Counters" with
// the EC Sales List gateway of a GB company registered for tax, the nominal accounts and
// defaults, "Miscellaneous", "Invoices 1", "Invoices 2", the lists' date presets and
// batched input) over the settings map of sales/sl_settings.h.
//
// The window holds no lock while it is open: it loads the map when it opens and its OK
// saves it through the engine, which locks just the slots it changes and refuses when
// another session changed them meanwhile (told, the window stays open). Each input is
// checked as it is left; an input that is missing or wrong shows the mandatory colour
// and turns its page's tab red. OK never stops on those (the engine puts each one's
// fixed value in), except for the accounts: one that names no account, or an empty one
// the ledger needs, is refused with its tab red. A view-only user's OK writes nothing.
// The gateway login is never shown: a stored one shows as a mask, and what the user types
// over it is sealed by the save. A deduction account offered by the deduction rate is
// made by the save, in its transaction. After a save the session's company context is
// read again.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_settings.h"

namespace acc::sales {

class setup_sl_settings : public frame::Window {
public:
    setup_sl_settings();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // What a stored gateway login shows in its input.
    static constexpr const char* login_mask = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

private:
    enum PageNo { counters, accounts, misc, invoices1, invoices2, lists, batched, page_count };

    // A one-letter Y/N input kept in a text setting (`pos` 0: the whole text; else that
    // character of it).
    struct YesNo {
        forms::TextBox* box = nullptr;
        std::string SlSettings::*field = nullptr;
        int pos = 0;
        std::string empty;    // what an empty input becomes when left ("" it stays wrong)
        std::string message;  // shown when it is neither Y nor N ("" colour only)
        forms::Icon icon = forms::Icon::Exclamation;
        PageNo page = misc;
    };
    // A drop-down kept as the position of its item.
    struct Pick {
        forms::ComboBox* box = nullptr;
        Choice SlSettings::*field = nullptr;
        std::string message;  // shown when left without an item ("" colour only)
        PageNo page = misc;
        bool counts = true;   // takes part in its page's tab colour
    };
    struct AccountRow {
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
        forms::Button* find = nullptr;
        forms::Label* desc = nullptr;
        std::string filter;  // the picker's account type
    };
    struct Counter {
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
        Decimal SlSettings::*field = nullptr;
        std::string message;
    };

    // Building the pages (setup_sl_settings.cpp).
    void build_counters(forms::Page& p);
    void build_accounts(forms::Page& p);
    void build_misc(forms::Page& p);
    void build_invoices1(forms::Page& p);
    void build_invoices2(forms::Page& p);
    void build_lists(forms::Page& p);
    void build_batched(forms::Page& p);
    forms::Label& label(forms::Page& p, const std::string& name, const std::string& text, int left, int top, int width,
                        int height = 20);
    // A text input that counts for its page's tab colour.
    forms::TextBox& input(forms::Page& p, PageNo page, const std::string& name, Value initial, int left, int top,
                          int width, int max_length = 0);
    forms::TextBox& letter(forms::Page& p, PageNo page, const std::string& name, std::string SlSettings::*field,
                           int pos, int left, int top, const std::string& empty, const std::string& message,
                           forms::Icon icon = forms::Icon::Exclamation);
    forms::ComboBox& combo(forms::Page& p, PageNo page, const std::string& name, Choice SlSettings::*field,
                           std::initializer_list<const char*> items, int left, int top, int width,
                           const std::string& message, bool counts = true);
    void help(std::initializer_list<forms::Control*> controls, const std::string& text);

    // Loading, the checks and OK (setup_sl_settings_checks.cpp).
    void load();
    void opening_checks();
    bool warn(bool bad, forms::Control& c, const std::string& text, const std::string& title = "Invalid input",
              forms::Icon icon = forms::Icon::Exclamation);
    void tab(PageNo page);
    void check_yes_no(YesNo& y);
    void check_pick(Pick& p);
    void check_account(size_t row);
    void check_code(forms::TextBox& box, forms::Label& desc, const char* type, bool required);
    void check_tax_code();
    void check_posting_method();
    void check_cis_rate();
    void check_format(forms::TextBox& box, int decimals);
    void check_code_format();
    void check_folder();
    void find_account(size_t row);
    void find_code(forms::TextBox& box, forms::Label& desc, const char* type, bool required, const char* picker,
                   forms::Control& next);
    void ok();
    SlSettings shown() const;
    bool gb() const;
    bool gb_taxed() const;

    std::array<forms::Page*, page_count> pages_{};
    std::vector<forms::Control*> counting_[page_count];
    std::vector<YesNo> yes_no_;
    std::vector<Pick> picks_;
    std::array<AccountRow, 9> accounts_;
    std::array<Counter, 5> counters_;
    std::array<forms::ComboBox*, 20> list_dates_{};

    // The other controls, by page.
    struct Controls {
        // Counters: the EC Sales List.
        forms::Label *lbl_ecsl_user = nullptr, *lbl_ecsl_password = nullptr, *lbl_ecsl_brace = nullptr,
                     *lbl_ecsl_note = nullptr, *lbl_ecsl_test = nullptr, *lbl_ecsl_branch = nullptr,
                     *lbl_ecsl_postcode = nullptr, *lbl_ecsl_period = nullptr;
        forms::TextBox *txt_ecsl_user = nullptr, *txt_ecsl_password = nullptr, *txt_ecsl_test = nullptr,
                       *txt_ecsl_branch = nullptr, *txt_ecsl_postcode = nullptr;
        forms::ComboBox* cbo_ecsl_period = nullptr;
        // Accounts: department, payment type, minimum postings.
        forms::Label *lbl_department = nullptr, *lbl_department_desc = nullptr, *lbl_payment = nullptr,
                     *lbl_payment_desc = nullptr, *lbl_minimum = nullptr, *lbl_minimum_hint = nullptr,
                     *lbl_first_field = nullptr;
        forms::TextBox *txt_department = nullptr, *txt_payment = nullptr, *txt_minimum = nullptr;
        forms::Button *cmd_department = nullptr, *cmd_payment = nullptr;
        forms::ComboBox* cbo_first_field = nullptr;
        // Miscellaneous.
        forms::TextBox *txt_code_format = nullptr, *txt_statement_days = nullptr, *txt_folder = nullptr,
                       *txt_months = nullptr, *txt_esd_tax = nullptr;
        forms::Button *cmd_folder = nullptr, *cmd_esd_tax = nullptr;
        forms::Label* lbl_esd_tax_desc = nullptr;
        forms::ComboBox *cbo_esd_method = nullptr, *cbo_esd_posting = nullptr;
        // Invoices 1.
        forms::TextBox *txt_qty_format = nullptr, *txt_each_format = nullptr, *txt_advice_text = nullptr;
        forms::TextBox* txt_advice_lines = nullptr;
        // Invoices 2.
        forms::Label *lbl_cis_rate = nullptr, *lbl_cis_rate_hint = nullptr, *lbl_print_cis = nullptr,
                     *lbl_print_cis_hint = nullptr, *lbl_reverse = nullptr;
        forms::TextBox *txt_cis_rate = nullptr, *txt_print_cis = nullptr;
        forms::EditBox *edt_reverse = nullptr, *edt_esd_text = nullptr;
        // Lists.
        forms::Label* lbl_cis_list = nullptr;
    };
    Controls c_;
    // Controls whose help line names a company's word, set when the window opens.
    std::array<forms::Control*, 3> zero_help_{};  // the zero-total switch (the nominal ledger's name)
    std::array<forms::Control*, 4> tax_help_{};   // the discount's tax code, method and posting (the tax's name)

    SlSettings loaded_;
    frame::InputFlags flags_;
    bool view_only_ = false;
    bool opening_ = false;
    bool over_button_ = false;
    std::string cis_pending_;  // the code of the deduction account the save is to make

    forms::Label& lbl_warning_;
    forms::PageFrame& pgf_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
};

// The window under its name.
void register_sl_settings_windows(forms::Registry& r);

}  // namespace acc::sales
