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

#include <string>
#include <vector>

#include "company/company_record.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::company {

void register_company_windows(forms::Registry& r);

// Background of an input that is missing or wrong, and of a valid one.
inline constexpr forms::Colour mandatory_colour = forms::rgb(255, 200, 200);
inline constexpr forms::Colour normal_colour = forms::rgb(255, 255, 255);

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
    bool valid_email_box(const char* box, const char* title);
    bool valid_location_box(bool data_location);
    void browse(bool data_location);
    void check_ok();
    void refresh_marker(const char* box, const char* marker);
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
    void save_record(bool insert);
    void create();
    std::string chosen_iso2() const;
    std::string chosen_iso3() const;
    std::string target_data_folder() const;
    std::string ok_help() const;
    bool mandatory(const char* box) const;
    void set_colour(const char* box, bool mandatory);

    bool insert_ = false;
    bool exit_ = false;
    int companies_ = 0;
    std::string notes_;
    bool show_messages_ = false;
    bool over_button_ = false;
    std::string currency_code_, currency_name_;
    std::vector<std::string> countries_, iso3166_2_, iso3166_3_, cu_code_, cu_name_;
    std::vector<std::string> state_code_, state_name_;
};

}  // namespace acc::company
