// The windows of the office area: the diary entry window `app_diary_details` with its
// private-list window `app_diary_private` and the picker `find_diary`, the dispute
// window `app_dispute`, the transaction picker `find_transaction` (find_transaction.h),
// and the vehicle mileage log `app_vehicle_mileage` with `find_driver`, `setup_driver`
// and `app_vehicle_mileage_report`. They read their controls, call the engine
// (office/office_proc.h) and show what it refuses; none writes a table itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "company/windows/codes/code_window.h"
#include "frame/procs/index_pages.h"
#include "frame/report/output_selector.h"
#include "frame/window/window.h"
#include "office/office_proc.h"
#include "platform/forms/registry.h"

namespace acc::office {

// Every window of the office area.
void register_office_windows(forms::Registry& r);

// The short date with a two-digit year in the user's order (the lists' dates).
std::string short_date(const frame::Session& s, Date d);
// The name of the date's day of the week ("Monday"); "" for an empty date.
std::string day_name(Date d);
// The date a box holds; an empty date when it holds none.
Date date_of(const Value& v);

// A modal picker of one account's rows, a page at a time straight from an index: a
// click on a row hands back its code; Cancel and Esc hand back an empty text; Page Up
// and Page Down turn the pages. An account that is not found, or a second copy of the
// picker, closes it at once with an empty text.
class PagedPicker : public frame::Window {
public:
    static constexpr int page_rows = 15;
    bool Load() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

protected:
    PagedPicker(std::string name, std::string list_name, const std::string& heading, int visible_width,
                const std::string& hint, const std::string& help_caption);
    // The row of a record and its code, or nothing to pass it over.
    struct Row {
        std::string text, code;
    };
    virtual std::optional<Row> row_of(db::Cursor& r) = 0;
    // Shows page `n` of `cursor` (set to its order by the picker).
    void show_page(int n);
    // The account of the picker: found (the caption becomes `prefix` + its name), or
    // told through `warning` and the picker goes.
    bool find_account(const std::string& ledger, const std::string& acode, const std::string& prefix);
    std::string table_;  // the table the pages are read from
    bool missing_ = false;
    frame::IndexPages pages_{page_rows};
    forms::ListBox& list_;

private:
    void choose(int row);
    std::vector<std::string> codes_;  // the code of each row shown
    forms::Button& previous_;
    forms::Button& next_;
};

// `find_diary`: one customer's ("S") or supplier's diary entries that the user may
// see, newest first; hands back the `dr_code` clicked.
class find_diary : public PagedPicker {
public:
    static constexpr const char* heading = "Date      Brief details";
    find_diary();
    bool Init() override;

private:
    std::optional<Row> row_of(db::Cursor& r) override;
};

// A row of the diary picker and of the dispute window's diary page (75 characters: the
// date, two blanks, the brief and the code).
std::string diary_row(const frame::Session& s, const db::Cursor& dr);

// `app_diary_private`: the company's users with ticks; hands back the ticked IDs, 6
// characters each, one after another (empty: every user).
class app_diary_private : public frame::Window {
public:
    app_diary_private();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    std::vector<std::string> users_;
    forms::ListBox& lst_users_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

// `app_diary_details`: one diary entry of one owner: a new one, or a stored one shown
// editable, view only, "Record Locked" or "PRIVATE"; Prev and Next through the owner's
// entries, New, Delete, images, e-mail, the owner's window and the entry's report.
class app_diary_details : public frame::Window, public ui::ReportHost {
public:
    app_diary_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool QueryUnload() override;
    void Unload() override;
    void run_report() override;

    void load_data();
    bool save_data();
    void set_readonly(bool on);
    void check_ok();

private:
    bool open_owner(const std::string& acode);
    void show_header();
    void start_new(int kind, const std::string& brief);
    void step(bool back);
    void delete_entry();
    void show_notes(const std::string& notes);
    void check_type(bool tell);
    void check_date(bool tell);
    void open_link(bool name);
    void images();
    DiaryValues values() const;

    std::optional<DiaryLedger> ledger_;
    std::string ledger_code_;
    char digit_ = '0';
    bool view_only_ = false, is_new_ = false, dispute_ = false, editable_ = false, exit_ = false;
    bool html_ = false, over_button_ = false;
    std::string link_code_, link_type_, temp_image_, private_list_, acode_, owner_name_, owner_code_;
    int64_t recno_ = 0;  // the stored entry shown
    bool type_marked_ = false, date_marked_ = false;

    forms::Label& lbl_code_;
    forms::Label& lbl_code_value_;
    forms::Label& lbl_name_;
    forms::Label& lbl_name_value_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Label& lbl_date_;
    forms::TextBox& txt_date_;
    forms::Label& lbl_weekday_;
    forms::Button& cmd_find_date_;
    forms::Label& lbl_time_;
    forms::Label& lbl_time_hint_;
    forms::TextBox& txt_time_;
    forms::Label& lbl_brief_;
    forms::TextBox& txt_brief_;
    forms::Label& lbl_details_;
    forms::PageFrame& pgf_notes_;
    forms::EditBox& edt_notes_;
    forms::HtmlBox& htm_notes_;
    forms::Label& lbl_html_note_;
    forms::Button& cmd_private_;
    forms::Label& lbl_private_;
    forms::Label& lbl_created_;
    forms::Label& lbl_created_on_;
    forms::Label& lbl_by_;
    forms::Label& lbl_created_by_;
    forms::Label& lbl_updated_;
    forms::Label& lbl_updated_on_;
    forms::Label& lbl_on_;
    forms::Label& lbl_updated_by_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_new_;
    forms::Button& cmd_prev_;
    forms::Button& cmd_next_;
    forms::Button& cmd_help_;
    forms::Button& cmd_images_;
    forms::Button& cmd_email_;
    ui::reportoutput& output_;
};

// `app_dispute`: a new dispute on a transaction or order, or an existing one, with its
// details, its diary entries and its transactions and orders.
class app_dispute : public frame::Window {
public:
    static constexpr size_t list_rows = 1000;
    app_dispute();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool QueryUnload() override;
    void Unload() override;

    void load_data();

private:
    bool open_new(const std::string& ledger, const std::string& kind, const std::string& code);
    bool open_existing(const std::string& dcode);
    bool find_account();
    void show_day(forms::TextBox& box, forms::Label& day);
    void check_raised();
    void check_resolved();
    void buttons();
    void add_item(const std::string& kind);
    void add_diary();
    void new_diary();
    void diary_details();
    void tran_details();
    void remove(bool diary);
    void ok();
    void cancel();
    bool may_change() const;
    bool resolved() const;

    struct Row {
        int64_t link = 0;
        std::string code, type;
    };
    std::string ledger_, dcode_, acode_;
    bool new_ = false, resolve_ = false, locked_ = false, exit_ = false, done_ = false;
    std::vector<Row> diary_, trans_;

    forms::Label& lbl_accno_;
    forms::Label& txt_accno_;
    forms::Label& lbl_kind_;
    forms::Label& txt_name_;
    forms::Label& lbl_dcode_;
    forms::Label& txt_dcode_;
    forms::Label& lbl_raised_;
    forms::TextBox& txt_cwho_;
    forms::Label& lbl_raised_on_;
    forms::TextBox& txt_cdate_;
    forms::Label& lbl_cday_;
    forms::Button& cmd_find_cdate_;
    forms::Label& lbl_resolved_;
    forms::TextBox& txt_rwho_;
    forms::Label& lbl_resolved_on_;
    forms::TextBox& txt_rdate_;
    forms::Label& lbl_rday_;
    forms::Button& cmd_find_rdate_;
    forms::PageFrame& pgf_;
    forms::Label& lbl_brief_;
    forms::TextBox& txt_brief_;
    forms::Label& lbl_details_;
    forms::EditBox& edt_details_;
    forms::ListBox& lst_diary_;
    forms::Button& cmd_new_diary_;
    forms::Button& cmd_diary_details_;
    forms::Button& cmd_add_diary_;
    forms::Button& cmd_remove_diary_;
    forms::ListBox& lst_trans_;
    forms::Button& cmd_tran_details_;
    forms::Button& cmd_add_tran_;
    forms::Button& cmd_remove_tran_;
    forms::Button& cmd_add_order_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_resolved_;
    forms::Button& cmd_help_;
};

// `app_vehicle_mileage`: one driver's journeys, odometer readings and changes of vehicle.
class app_vehicle_mileage : public frame::Window {
public:
    static constexpr size_t list_limit = 10000;
    static constexpr const char* heading =
        "Date     Reason                        Location                         Distance";
    app_vehicle_mileage();
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    void load_data();
    void clear();
    void save_data();
    bool over_button = false;

private:
    void check_driver();
    void open_entry(int row);
    void start(char type);
    void delete_entry();
    void set_distance_check();
    void focus_list();  // the list takes the focus when it is enabled
    char rights() const;
    bool editing() const { return !txt_date_.read_only(); }

    char type_ = ' ';
    bool insert_ = false;
    int64_t recno_ = 0;
    std::vector<int64_t> rows_;

    forms::Label& lbl_driver_;
    forms::TextBox& txt_driver_;
    forms::Button& cmd_find_driver_;
    forms::Label& lbl_driver_name_;
    forms::ListBox& lst_entries_;
    forms::Label& lbl_more_;
    forms::Label& lbl_date_;
    forms::TextBox& txt_date_;
    forms::Label& lbl_weekday_;
    forms::Button& cmd_find_date_;
    forms::Label& lbl_reason_;
    forms::TextBox& txt_reason_;
    forms::Label& lbl_where_;
    forms::TextBox& txt_where_;
    forms::Label& lbl_dist_;
    forms::TextBox& txt_dist_;
    forms::Label& lbl_unit_;
    forms::Button& cmd_new_;
    forms::Button& cmd_reading_;
    forms::Button& cmd_vehicle_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_save_;
    forms::Button& cmd_clear_;
    forms::Button& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
};

// `setup_driver`: the vehicle drivers ("X" codes "VM" + driver) in the code window; the
// "Preselect" box marks the driver the log opens with.
class setup_driver : public company::CodeWindow {
public:
    setup_driver();

protected:
    std::string list_row(db::Cursor& cd) override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    void write_more(std::vector<db::Assignment>& values, bool is_new) override;
    void fill_lists() override;
    bool check_code() override;

private:
    forms::CheckBox& chk_preselect_;
};

// `find_driver`: the drivers; hands back the 6-character driver code clicked.
class find_driver : public frame::Window {
public:
    find_driver();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    std::vector<Driver> drivers_;
    forms::ListBox& lst_drivers_;
};

// `app_vehicle_mileage_report`: the driver (blank: all), the dates and the report type
// of the "Vehicle Mileage" report.
class app_vehicle_mileage_report : public frame::Window, public ui::ReportHost {
public:
    app_vehicle_mileage_report();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

private:
    bool check_driver();
    void check_dates();
    forms::Label& lbl_driver_;
    forms::TextBox& txt_driver_;
    forms::Button& cmd_find_driver_;
    forms::Label& lbl_driver_name_;
    forms::Label& lbl_note_;
    forms::Label& lbl_type_;
    forms::OptionGroup& opt_type_;
    forms::Label& lbl_dates_;
    forms::TextBox& txt_from_;
    forms::Button& cmd_find_from_;
    forms::Label& lbl_to_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_find_to_;
    ui::reportoutput& output_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
};

// Prints the "Vehicle Mileage" report of one driver (blank: every driver) from `from`
// to `to` to the output in report_output.
void vehicle_mileage_report(frame::Ctx c, const std::string& who, Date from, Date to, MileageReportType type);

}  // namespace acc::office
