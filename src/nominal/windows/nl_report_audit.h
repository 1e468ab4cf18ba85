// The option windows of the nominal ledger's checking reports: the audit trail (also
// opened from an account's "Print Journals" with its code and description: one account),
// the account activity, the chart of accounts, the unreconciled cash and bank legs and
// the edited legs. Each collects its choices, runs its report (windows/nl_audit_print.h)
// to the output of its selector and stays open for another run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/report/output_selector.h"
#include "frame/window/window.h"
#include "nominal/reports/nl_audit.h"

namespace acc::nominal {

// The inputs the audit trail and the account activity share: the account range (or one
// account), the journal and input dates, the leg numbers, the department, customer and
// supplier filters with their checks, the sources, deleted legs and the width.
class audit_options_window : public frame::Window, public ui::ReportHost {
public:
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

    bool over_button = false;  // the mouse is over Help, Close or a department, customer or supplier picker

protected:
    // `activity`: the account activity's window (no notes, negative credits or
    // no-department box; 90, 134 and 145 columns).
    audit_options_window(const char* name, bool activity);
    // The report with the choices made.
    virtual void run_with(const AuditSelection& sel, int format) = 0;

    // A code box checked against its table: its hint, its flag.
    struct CodeBox {
        forms::TextBox& box;
        forms::Button& find;
        forms::Label& hint;
        const char* blank_hint;
        const char* not_found;
        bool ok = true;
    };
    // The source boxes in the order their codes join m_source.
    struct Source {
        forms::CheckBox& box;
        std::string codes;
    };

    void validate(CodeBox& c);
    void check_ok();
    std::string source_codes() const;
    void set_no_department(bool on);

    bool activity_;
    forms::Label& Label20_;
    forms::Label& lbl_range_;
    forms::TextBox& Text5_;
    forms::Button& cmd_find_account1_;
    forms::Label& lbl_to_;
    forms::TextBox& Text6_;
    forms::Button& cmd_find_account2_;
    forms::Label& Label9_;
    forms::Label& Label10_;
    forms::Label& Label12_;
    forms::TextBox& Text1_;
    forms::Button& cmd_find_tdate1_;
    forms::TextBox& Text2_;
    forms::Button& cmd_find_tdate2_;
    forms::TextBox& Text3_;
    forms::Button& cmd_find_pdate1_;
    forms::TextBox& Text4_;
    forms::Button& cmd_find_pdate2_;
    forms::TextBox& Text8_;
    forms::TextBox& Text9_;
    forms::Label& Label21_;
    CodeBox dept_;
    forms::CheckBox* Check11_;  // the audit trail's no-department box (null in the activity's)
    CodeBox cust_, supp_;
    forms::Label& Label3_;
    std::vector<Source> sources_;
    forms::Button& cmd_untick_;
    forms::CheckBox& Check8_;
    forms::CheckBox* Check9_;   // notes (audit trail only)
    forms::CheckBox* Check10_;  // negative credits (audit trail only)
    forms::OptionGroup& Optiongroup1_;
    ui::reportoutput& cmd_report_;
    forms::Label& Label4_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
};

// `nl_report_audit_trail`: the audit trail's options; opened with an account's code and
// description it reports on that account alone.
class nl_report_audit_trail : public audit_options_window {
public:
    nl_report_audit_trail();
    bool Init() override;

protected:
    void run_with(const AuditSelection& sel, int format) override;
};

// `nl_report_account_activity`: the account activity's options.
class nl_report_account_activity : public audit_options_window {
public:
    nl_report_account_activity();

protected:
    void run_with(const AuditSelection& sel, int format) override;
};

// `nl_report_accounts_list`: the output of the chart of accounts.
class nl_report_accounts_list : public frame::Window, public ui::ReportHost {
public:
    nl_report_accounts_list();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

private:
    forms::Label& lbl_note_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_close_;
};

// A window of two dates and an output that refuses a first date after the last.
class dated_report_window : public frame::Window, public ui::ReportHost {
public:
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

protected:
    // `with_account`: a cash or bank account code above the dates.
    dated_report_window(const char* name, const char* caption, bool with_account = false);
    // The dates the window opens with.
    virtual std::pair<Date, Date> default_dates() const = 0;
    // The report over the two dates; false when it refused (the window stays as it is).
    virtual bool run_dated(Date from, Date to) = 0;

    std::string caption_;
    forms::TextBox* txt_account_;
    forms::Button* cmd_find_account_;
    forms::Label* lbl_account_;
    forms::TextBox& txt_date1_;
    forms::Button& cmd_find_date1_;
    forms::TextBox& txt_date2_;
    forms::Button& cmd_find_date2_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_close_;
};

// `nl_report_unreconciled_transactions`: a cash or bank account (blank: all of them) and
// the dates, from the start of the financial year to the working date.
class nl_report_unreconciled_transactions : public dated_report_window {
public:
    nl_report_unreconciled_transactions();

protected:
    std::pair<Date, Date> default_dates() const override;
    bool run_dated(Date from, Date to) override;
};

// `setup_edited_transactions`: the edited legs or the edited sales or purchase
// transactions of a date range, by default the financial year; the ledgers' reports run
// by name, with the postings of each transaction when ticked.
class setup_edited_transactions : public dated_report_window {
public:
    setup_edited_transactions();
    bool Init() override;

protected:
    std::pair<Date, Date> default_dates() const override;
    bool run_dated(Date from, Date to) override;

private:
    void ledger_chosen();
    int ledger() const;
    forms::OptionGroup& opt_ledger_;
    forms::CheckBox& chk_postings_;
};

// `nl_report_trading`: the account year and the trading report's presentation, the
// choices remembered in user_prefs 35 to 37 when the window is closed by Close or Esc.
class nl_report_trading : public frame::Window, public ui::ReportHost {
public:
    nl_report_trading();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

private:
    void set_running(bool on);

    forms::TextBox& txt_year_;
    forms::ComboBox& cbo_width_;
    forms::ComboBox& cbo_decimals_;
    forms::ComboBox& cbo_zero_;
    forms::Label& lbl_note_;
    forms::Label& lbl_busy_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;
};

// The texts these windows show.
inline constexpr const char* first_date_after_last_text = "The first date must not be after the last date.  ";
inline constexpr const char* cash_account_not_found_text = "Cash/bank account not found?  ";

// Registers the windows above.
void register_audit_report_windows(forms::Registry& r);

}  // namespace acc::nominal
