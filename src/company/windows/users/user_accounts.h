// The user accounts window `setup_users`: the system's users, each user's Security
// page (password, Allow Login, Supervisor, Allow Backup, the companies the user may
// open), the Login Restrictions page (login hours and barred dates), the option pages
// Appearance, Email, General and Output (user_options.cpp), archiving, deleting a user
// and the system-wide force-login switch (system settings slot 2). Only supervisors
// open it.
//
// Secrets stay in their stored forms: the password entry starts empty and is written
// (hashed) only when typed; the supervisor marker is made afresh at each save of a
// supervisor. The security profiles and barred dates are written at once, each as its
// button is used; the user record only by Save.
//
// `setup_users_restriction` asks for one barred date of a user and appends it.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/db/cursor.h"

namespace acc::company {

class setup_users : public frame::Window {
public:
    setup_users();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    bool QueryUnload() override;
    bool KeyPress(int key, int shift_state) override;

    enum class Mode { browsing, editing, inserting };
    Mode mode() const { return mode_; }

private:
    void place();
    void load_data();
    bool save_data();
    void load_user(const std::string& who);
    void load_profiles();
    void load_restrictions();
    void clear_backcolor();
    void new_user();
    void clear();
    void delete_user();
    void ok();
    void add_company();
    void remove_company();
    void open_profile();
    void remove_date();
    bool check_id();
    bool check_yes_no(forms::TextBox& box, const std::string& message);
    void check_supervisor();
    bool check_time(int slot);
    void set_restrict(bool on);
    void set_editable(bool on);
    void refresh_question();
    // Whether the input is marked wrong. The window keeps which inputs are wrong; an
    // input's mandatory colour only shows it.
    bool mandatory(const forms::Control& box) const;
    void set_wrong(forms::Control& c, bool wrong);
    std::string entry(const forms::Control& box) const;
    forms::TextBox& time_box(int slot) const { return *res_.times[static_cast<size_t>(slot - 1)]; }

    // The option pages (user_options.cpp).
    struct Device {
        std::string name, code;
        bool taken;
    };
    void build_option_pages();
    void place_option_pages();
    void reset_options();
    void set_options_editable();
    void load_options(db::Cursor& us);
    void new_user_options();
    void option_values(std::vector<db::Assignment>& values) const;
    void clear_option_colours();
    int combo(const forms::ComboBox& c) const;
    void set_combo(forms::ComboBox& c, int value);
    bool mark(forms::Control& c, bool ok, const std::string& message, const std::string& title, forms::Icon icon);
    void check_toolbar();
    void check_back_image();
    void check_start_company();
    void check_employee();
    void fresh_devices();
    void read_devices(const std::string& stored);
    std::string devices_text() const;
    void show_devices();
    void take_device(int row);
    void drop_device(int row);
    void address_rule(forms::TextBox& box, forms::Button& button);
    void address_exception(forms::TextBox& box, forms::Button& button);
    void apply_email_system();
    void apply_own_smtp();
    void check_email();
    std::string smtp_password() const;
    void send_test();

    // The controls, held as they are made, by the page they stand on.
    struct Top {
        forms::ListBox* lst_users = nullptr;
        forms::Label *lbl_list_note = nullptr, *lbl_who = nullptr, *lbl_who_hint = nullptr, *lbl_name = nullptr;
        forms::TextBox *txt_who = nullptr, *txt_name = nullptr;
        forms::Button *cmd_new = nullptr, *cmd_delete = nullptr, *cmd_save = nullptr, *cmd_clear = nullptr,
                      *cmd_ok = nullptr, *cmd_help = nullptr;
        forms::CheckBox* chk_force = nullptr;
        forms::PageFrame* pgf = nullptr;
        forms::CheckBox *chk_archived = nullptr, *chk_show_archived = nullptr;
        forms::Button *cmd_view_activity = nullptr, *cmd_print = nullptr;
    } top_;
    struct Security {
        forms::Label *lbl_password = nullptr, *lbl_password_hint = nullptr;
        forms::TextBox* txt_password = nullptr;
        // Allow Login, Supervisor, Allow Backup: caption, input, hint.
        forms::Label *lbl_allow = nullptr, *lbl_allow_hint = nullptr, *lbl_super = nullptr, *lbl_super_hint = nullptr,
                     *lbl_backup = nullptr, *lbl_backup_hint = nullptr;
        forms::TextBox *txt_allow = nullptr, *txt_super = nullptr, *txt_backup = nullptr;
        forms::Button* cmd_security_question = nullptr;
        forms::Label* lbl_profiles = nullptr;
        forms::ListBox* lst_profiles = nullptr;
        forms::Button *cmd_company_add = nullptr, *cmd_company_remove = nullptr, *cmd_profile = nullptr,
                      *cmd_activity = nullptr;
    } sec_;
    struct Restrictions {
        forms::CheckBox* chk_logrest = nullptr;
        forms::Label *lbl_periods = nullptr, *lbl_periods_hint = nullptr, *lbl_dates = nullptr;
        std::array<forms::Label*, 7> days{};   // Monday ... Sunday
        std::array<forms::Label*, 6> hours{};  // From, To, From ...
        std::array<forms::TextBox*, 42> times{};  // login time slot n at [n-1]
        forms::ListBox* lst_dates = nullptr;
        forms::Button *cmd_date_add = nullptr, *cmd_date_remove = nullptr;
    } res_;
    struct Appearance {
        forms::Label *lbl_window = nullptr, *lbl_window_hint = nullptr, *lbl_toolbar = nullptr,
                     *lbl_toolbar_hint = nullptr, *lbl_theme = nullptr, *lbl_theme_hint = nullptr, *lbl_bkurl = nullptr,
                     *lbl_formdat = nullptr, *lbl_formdat_hint = nullptr, *lbl_bkgrnd = nullptr, *lbl_fwidth = nullptr,
                     *lbl_fwidth_hint = nullptr, *lbl_bkimg = nullptr, *lbl_appearance_note = nullptr;
        forms::ComboBox *cbo_window = nullptr, *cbo_bkgrnd = nullptr;
        forms::TextBox *txt_toolbar = nullptr, *txt_theme = nullptr, *txt_bkurl = nullptr, *txt_formdat = nullptr,
                       *txt_fwidth = nullptr, *txt_bkimg = nullptr;
        forms::Button *cmd_toolbar = nullptr, *cmd_browse = nullptr, *cmd_autocom = nullptr;
    } look_;
    struct Email {
        forms::Label *lbl_email = nullptr, *lbl_esys = nullptr, *lbl_smtphst = nullptr, *lbl_smtphst_hint = nullptr,
                     *lbl_smtpnme = nullptr, *lbl_smtpnme_hint = nullptr, *lbl_smtppwd = nullptr,
                     *lbl_smtppwd_hint = nullptr, *lbl_smtpprt = nullptr, *lbl_smtpprt_hint = nullptr,
                     *lbl_ssl = nullptr, *lbl_tls = nullptr, *lbl_auth = nullptr, *lbl_auth_hint = nullptr,
                     *lbl_check_hint = nullptr, *lbl_test = nullptr, *lbl_email_help = nullptr,
                     *lbl_no_internet = nullptr;
        forms::TextBox *txt_email = nullptr, *txt_smtphst = nullptr, *txt_smtpnme = nullptr, *txt_smtppwd = nullptr,
                       *txt_smtpprt = nullptr, *txt_test = nullptr;
        forms::ComboBox *cbo_esys = nullptr, *cbo_ssl = nullptr, *cbo_tls = nullptr, *cbo_auth = nullptr;
        forms::CheckBox* chk_smtp = nullptr;
        forms::Button *cmd_email_user = nullptr, *cmd_check = nullptr, *cmd_test = nullptr,
                      *cmd_company_email = nullptr, *cmd_signature = nullptr;
        // The inputs of the user's own SMTP route, in the page's order.
        std::array<forms::Control*, 7> smtp() const {
            return {txt_smtphst, txt_smtpnme, txt_smtppwd, txt_smtpprt, cbo_ssl, cbo_tls, cbo_auth};
        }
    } em_;
    struct General {
        forms::Label *lbl_company = nullptr, *lbl_company_hint = nullptr, *lbl_ed_ref = nullptr,
                     *lbl_ed_ref_hint = nullptr, *lbl_pdf = nullptr, *lbl_trace = nullptr, *lbl_trace_hint = nullptr,
                     *lbl_notes = nullptr;
        forms::TextBox *txt_company = nullptr, *txt_ed_ref = nullptr, *txt_trace = nullptr;
        forms::Button *cmd_find_company = nullptr, *cmd_find_employee = nullptr;
        forms::ComboBox* cbo_pdf = nullptr;
        forms::EditBox* edt_notes = nullptr;
    } gen_;
    struct Output {
        forms::Label *lbl_std = nullptr, *lbl_sel = nullptr, *lbl_std_hint = nullptr, *lbl_sel_hint = nullptr,
                     *lbl_output_note = nullptr;
        forms::ListBox *lst_std = nullptr, *lst_sel = nullptr;
        forms::Button *cmd_copy_all = nullptr, *cmd_remove_all = nullptr;
    } out_;

    Mode mode_ = Mode::browsing;
    int64_t recno_ = 0;
    bool over_button_ = false;
    bool pw_changed_ = false;
    bool has_pw_ = false;
    bool question_window_ = false;  // the recovery question window is not offered yet
    bool smtp_pw_changed_ = false;
    std::string autocom_;
    std::vector<Device> std_devices_, devices_;
    std::set<const forms::Control*> wrong_;  // the inputs marked wrong
    // What the lists show, kept as data in the order of their rows.
    struct ProfileRow {
        std::string code, name;  // company code (8) and name
    };
    struct DateRow {
        int64_t recno;
        std::string date;  // as shown
    };
    std::vector<std::string> user_ids_;  // ID (6) of each user listed
    std::vector<ProfileRow> profiles_;
    std::vector<DateRow> dates_;
};

class setup_users_restriction : public frame::Window {
public:
    setup_users_restriction();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    forms::TextBox* txt_date_ = nullptr;
    forms::TextBox* txt_reason_ = nullptr;
};

}  // namespace acc::company
