// `setup_nl_periods`, the account periods window: the company's periods listed newest
// first, added, changed, deleted, opened and closed one by one or by year, a year of
// them created, the whole table checked and every balance rebuilt, the period settings
// (type, periods in a year, automatic creation) and the fixed working date kept.
//
// Only supervisors change periods and period settings; every user who opens it sees the
// list and the current period, prints and checks the list and sets the working date.
// After every change the session's period list `app_prds` and its working date and
// current-period values are read again, so `check_date` and `get_nl_period` see the
// new periods at once; other users' sessions see them when they open the company again.
// A period or a year that holds live postings is not deleted.
//
// Opened with no parameter (modeless) or with a notice text (shown; the window is modal).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::nominal {

class setup_nl_periods : public frame::Window {
public:
    setup_nl_periods();
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    enum class Mode { browsing, new_period, editing };
    Mode mode() const { return mode_; }

    // Entry validity flags: year, period, start, end, description, open.
    bool value_ok[6] = {true, true, true, true, true, true};

    // Saves the entry (new or edited period); false when refused (told to the user).
    bool save_data();

private:
    void place();
    void load_data();
    void display_period_info();
    void pick_row();
    void new_period();
    void delete_period();
    void delete_year();
    void toggle_year();
    // After a change of the periods: the session's periods and current period, the panel, the list.
    void reload_after_change();
    void create_year();
    void rebalance();
    void check_period_table();
    void print();
    void ok_button();
    void use_today_changed();
    void check_working_date();
    void save_period_ok();

    // Checks of the entry (each accepts the value, flagged when refused).
    void check_year();
    void check_period();
    void check_start();
    void check_end();
    void check_open();
    bool duplicate();  // told to the user
    void check_type();
    void check_periods_in_year();
    bool check_auto();
    void pick_date(bool start);

    bool super() const;
    bool quiet() const { return over_button_; }
    int entered_year() const;   // 0 when empty or not a number
    int periods_shown() const;  // "Periods in year"
    std::string entered_key() const;
    void set_flag(int field, bool ok);
    void set_entry_editable(bool on);
    void show_weekday(forms::Label& l, Date d);
    // Writes the period settings; false when refused (told).
    bool store_settings(bool with_auto);
    // Writes the fixed working date; false when refused (told).
    bool keep_working_date(Date d);

    // The entry as the user typed it, and whether it differs from what was loaded into it
    // (nothing typed in a new period, the record's fields in an edited one).
    std::vector<std::string> entry_values() const;
    bool entry_changed() const;
    // Highlights the list row of a period record, if shown.
    void highlight(int64_t recno);

    Mode mode_ = Mode::browsing;
    int64_t edited_ = 0;  // record number of the period being edited
    std::vector<std::string> loaded_;  // entry_values() as the entry was opened
    std::vector<int64_t> listed_;  // the period record of each row of the list
    bool over_button_ = false;

    // The window's controls, made with it.
    forms::Label& lbl_notice_;
    forms::Label& lbl_click_;
    forms::ListBox& lst_periods_;
    forms::Label& lbl_today_;
    forms::TextBox& txt_today_;
    forms::Label& lbl_acyear_;
    forms::TextBox& txt_acyear_;
    forms::Label& lbl_acperiod_;
    forms::TextBox& txt_acperiod_;
    forms::Label& lbl_psdate_;
    forms::TextBox& txt_psdate_;
    forms::Label& lbl_pedate_;
    forms::TextBox& txt_pedate_;
    forms::Label& lbl_ysdate_;
    forms::TextBox& txt_ysdate_;
    forms::Label& lbl_yedate_;
    forms::TextBox& txt_yedate_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Label& lbl_nperiods_;
    forms::TextBox& txt_nperiods_;
    forms::Label& lbl_max_;
    forms::Label& lbl_auto_;
    forms::TextBox& txt_auto_;
    forms::Label& lbl_auto_yn_;
    forms::Label& lbl_super_only_;
    forms::Label& lbl_work_;
    forms::CheckBox& chk_today_;
    forms::TextBox& txt_work_date_;
    forms::Label& lbl_year_;
    forms::TextBox& txt_year_;
    forms::Label& lbl_period_;
    forms::TextBox& txt_period_;
    forms::Label& lbl_sdate_;
    forms::TextBox& txt_sdate_;
    forms::Label& lbl_sday_;
    forms::Button& cmd_find_sdate_;
    forms::Label& lbl_edate_;
    forms::TextBox& txt_edate_;
    forms::Label& lbl_eday_;
    forms::Button& cmd_find_edate_;
    forms::Label& lbl_desc_;
    forms::TextBox& txt_desc_;
    forms::Label& lbl_desc_note_;
    forms::Label& lbl_open_;
    forms::TextBox& txt_open_;
    forms::Label& lbl_open_yn_;
    forms::Button& cmd_new_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_save_;
    forms::Button& cmd_clear_;
    forms::Button& cmd_create_;
    forms::Button& cmd_year_open_;
    forms::Label& lbl_year_note_;
    forms::Label& lbl_year_note2_;
    forms::Button& cmd_delete_year_;
    forms::Button& cmd_check_;
    forms::Button& cmd_rebalance_;
    forms::Button& cmd_print_;
    forms::Label& lbl_users_note_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
};

}  // namespace acc::nominal
