// The statement run (`sl_report_statements`, "Report  -  Customer Statements"): the first
// page sets the filters and loads the customers due a statement (sales/sl_statement_run.h);
// the second outputs the statements of the customers picked in the list one at a time to
// any output, prints them all, or hands them to the e-mail shot window (`app_email_shot`)
// as PDF or HTML attachments or HTML bodies, and notes each statement sent in the
// customer's diary when asked. It writes no ledger data: only the diary notes, user_prefs
// 49 and 50, slot 454 on Close and the print copies of the statements.
#pragma once

#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/book.h"
#include "frame/session.h"
#include "frame/window/window.h"
#include "sales/sl_statement_run.h"

namespace acc::ui {
class documentoutput;
}

namespace acc::sales {

// A window the e-mail shot calls back for each message it sent.
class EmailShotHost {
public:
    virtual ~EmailShotHost() = default;
    virtual void record_in_diary(int list_row, const std::string& output) = 0;
};

class sl_report_statements : public frame::Window, public EmailShotHost {
public:
    sl_report_statements();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // Notes the statement of the customer of a list row (1-based) in its diary.
    void record_in_diary(int list_row, const std::string& output) override;

    void load_list();
    const std::vector<StatementRunRow>& customers() const { return rows_; }
    // The statement dates the list page gives: the cut-off, and the from date (the day
    // after the cut-off unless "Print ALL transactions from:" is ticked).
    Date cutoff() const;
    Date from() const;

    static constexpr int pref_diary = 49, pref_all_from = 50;

private:
    frame::Book book() const { return app().book(session(), name()); }
    forms::Label& label(forms::Control& page, const std::string& name, const std::string& text);
    void filter_check(int which);
    void dates_check();
    void list_clicked();
    void set_status(int row, const std::string& status);
    void print_one(bool choose_layout);
    void print_all();
    void email_run();
    int device_index(const std::string& code);
    void store_pref(int pos, bool on);
    int email_form() const;  // 1 to 3

    forms::PageFrame& pgf_;
    forms::Page& page_select_;
    forms::Page& page_list_;
    // Page "Select Customer Accounts".
    forms::TextBox& txt_from_;
    forms::Button& cmd_find_from_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_find_to_;
    forms::TextBox& txt_business_;
    forms::Button& cmd_find_business_;
    forms::Label& lbl_business_;
    forms::TextBox& txt_department_;
    forms::Button& cmd_find_department_;
    forms::Label& lbl_department_;
    forms::TextBox& txt_rep_;
    forms::Button& cmd_find_rep_;
    forms::Label& lbl_rep_;
    forms::CheckBox& chk_on_stop_;
    forms::CheckBox& chk_overdue_;
    forms::CheckBox& chk_statements_;
    forms::Button& cmd_load_;
    forms::Label& lbl_count_;
    forms::Button& cmd_old_;
    // Page "List Customer Accounts".
    forms::ListBox& lst_customers_;
    forms::Button& cmd_details_;
    forms::Button& cmd_print_;
    ui::documentoutput& out_print_;
    forms::Button& cmd_print_all_;
    forms::Button& cmd_select_all_;
    forms::Button& cmd_unselect_;
    forms::Button& cmd_print_list_;
    forms::CheckBox& chk_diary_;
    forms::CheckBox& chk_all_from_;
    forms::TextBox& txt_date_from_;
    forms::Button& cmd_find_date_from_;
    forms::TextBox& txt_date_to_;
    forms::Button& cmd_find_date_to_;
    forms::OptionGroup& opt_email_form_;
    forms::Button& cmd_email_;
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;

    std::vector<StatementRunRow> rows_;
    std::vector<std::string> statuses_;
    std::string rep_id_;
    bool rep_found_ = false;
    frame::InputFlags flags_;
};

}  // namespace acc::sales
