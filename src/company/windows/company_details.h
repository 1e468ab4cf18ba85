// The company details window `accounts_company_details`: where a new company is entered
// and created, and where an existing company's details are shown and changed.
//
//   s.open("accounts_company_details");                 // a new company
//   s.open("accounts_company_details", {Value("ACME")}); // an existing one
//
// An existing company's `sys_co` record stays locked while the window is open; saving,
// deleting and copying are for supervisors only. OK saves on a data set that is there
// already, or asks and runs the creation of a new data set (create_ledgers.h) with the
// default layouts and records (default_records.h). Delete and Copy From: company_copy.h.
//
// `register_company_windows` registers this window, the company picker `find_company`,
// the ledger set-up and the re-index tool `setup_reindex`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "company/company_copy.h"
#include "company/company_record.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::company {

void register_company_windows(forms::Registry& r);

// A code as the code box leaves it: upper case, and only letters, digits and & - _
// (everything that cannot be part of a folder name taken out).
std::string clean_company_code(std::string_view typed);
// Whether the text is a usable e-mail address.
bool valid_email(std::string_view address);

class accounts_company_details : public frame::Window {
public:
    accounts_company_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    void MouseMove() override;

    static constexpr const char* caption_text = "Company/Organisation Details";

private:
    bool valid_code_box();
    void valid_text1();
    bool valid_name_box();
    void country_rule();
    void get_local_data(const std::string& iso2);
    bool valid_state_box();
    bool valid_email_box(forms::TextBox& box, const char* title);
    bool valid_location_box(bool data_location);
    void browse(bool data_location);
    void check_ok();
    void refresh_marker(forms::TextBox& box, forms::Label& marker);
    void set_buttons(bool on);
    void ok();
    void notes();
    void delete_company();
    void copy_from();
    void add_new_country();
    void fill_country_list(const std::string& iso3);
    void load_record();
    // The company record as the boxes show it.
    CompanyRecord record_from_boxes();
    // What Delete and Copy From work on, as the boxes show it.
    CompanyRun run_from_boxes();
    void save_record(bool insert);
    void create();
    std::string chosen_iso2() const;
    std::string chosen_iso3() const;
    std::string target_data_folder() const;
    std::string ok_help() const;
    bool mandatory(const forms::Control& box) const;
    void set_colour(forms::Control& box, bool mandatory);

    // Makers of the controls, for the initialiser list.
    forms::TextBox& add_box(std::string name, int width, const char* help);
    forms::CheckBox& add_module(int n);
    // The boxes of the record's text fields, and the seven buttons along the foot.
    std::array<forms::TextBox*, 17> text_boxes();
    std::array<forms::Button*, 7> foot_buttons();
    // The state caption, prompt and list, shown for a country that has states.
    std::array<forms::Control*, 3> state_controls();

    // The window's controls, made with it in this order.
    forms::Label& lbl_code_;
    forms::Label& lbl_code_hint_;
    forms::TextBox& txt_company_;
    forms::Label& text1_ir_;
    forms::Label& lbl_name_;
    forms::TextBox& txt_name_;
    forms::Label& text2_ir_;
    forms::Label& lbl_address_;
    std::array<forms::TextBox*, 6> txt_addr_;
    forms::Label& lbl_tel_;
    forms::TextBox& txt_tel_;
    forms::Label& lbl_mobile_;
    forms::TextBox& txt_fax_;
    forms::Label& lbl_web_;
    forms::TextBox& txt_web_;
    forms::Label& lbl_tax_;
    forms::TextBox& txt_tax_;
    forms::Label& lbl_reg_;
    forms::TextBox& txt_reg_;
    forms::Label& lbl_email_a_;
    forms::TextBox& txt_email_a_;
    forms::Label& lbl_email_s_;
    forms::TextBox& txt_email_s_;
    forms::Label& lbl_country_;
    forms::ComboBox& cbo_country_;
    forms::Label& lbl_state_;
    forms::Label& lbl_state_prompt_;
    forms::ComboBox& cbo_state_;
    forms::CheckBox& chk_istax_;
    forms::Label& lbl_path_;
    forms::TextBox& txt_path_;
    forms::Button& cmd_browse1_;
    forms::Label& lbl_bkpath_;
    forms::TextBox& txt_bkpath_;
    forms::Button& cmd_browse2_;
    forms::Label& lbl_modules_;
    // The additional modules, in the record's order (1 and 4 are the two payrolls).
    std::array<forms::CheckBox*, 5> chk_prog_;
    forms::Label& lbl_currency_caption_;
    forms::Label& lbl_currency_;
    forms::Label& lbl_cdate_caption_;
    forms::Label& lbl_cdate_;
    forms::Label& lbl_changeable_;
    forms::Label& lbl_currency_note_;
    forms::Label& lbl_reminder_;
    forms::Label& help_text_;
    forms::Image& img_background_;
    forms::Button& cmd_add_new_country_;
    forms::Button& cmd_help_;
    forms::Button& cmd_install_guide_;
    forms::Button& cmd_notes_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_copy_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_ok_;

    bool insert_ = false;
    bool exit_ = false;
    int companies_ = 0;
    std::string notes_;
    // The country and tax registration the record had when it was shown.
    std::string shown_iso3166_;
    bool shown_istax_ = false;
    bool show_messages_ = false;
    bool over_button_ = false;
    frame::InputFlags flags_{frame::normal_colour};  // the inputs missing or wrong
    std::string currency_code_, currency_name_;
    std::vector<std::string> countries_, iso3166_2_, iso3166_3_, cu_code_, cu_name_;
    std::vector<std::string> state_code_, state_name_;
};

}  // namespace acc::company
