/*
 * Holds the controls and rules common to the aged report windows. init_common fills them from
 * opening arguments, preferences and the company record; later changes to the date, department or
 * method pass through the checks that enable the report button. A run enters at run_section, which
 * tests the choices again and calls the derived window's run_aged inside locked_run. The list
 * positions are 1-based, and anything below 1 means nothing is chosen.
 */
#include "sales/windows/aged_report_window.h"

#include "company/company_record.h"
#include "frame/report/ledger_report.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {
constexpr const char* department_message = "You must make a valid 'Department' selection from the list.  ";
constexpr forms::Colour black = forms::rgb(0, 0, 0), grey = forms::rgb(128, 128, 128);
}  // namespace

AgedReportWindow::AgedReportWindow(std::string name, const char* explanation, const std::vector<std::string>& methods)
    : ReportOptionsBase(std::move(name)),
      lbl_explain_(add<forms::Label>("lbl_explain", explanation)),
      lbl_date_(add<forms::Label>("lbl_date", "Produce summary as of")),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date{}))),
      cmd_date_(add<forms::Button>("cmd_date", "F")),
      lbl_note_(add<forms::Label>("lbl_note", "(if not using todays date, report will take longer to produce)")),
      chk_detail_(add<forms::CheckBox>("chk_detail", "Include Transactions")),
      chk_pence_(add<forms::CheckBox>("chk_pence", "Include Pence")),
      chk_credit_(add<forms::CheckBox>("chk_credit", "Exclude A/c's in Credit")),
      chk_dispute_(add<forms::CheckBox>("chk_dispute", "Exclude Transactions in Dispute")),
      chk_wide_(add<forms::CheckBox>("chk_wide", "Produce Wide Report Format")),
      lbl_department_(add<forms::Label>("lbl_department", "Department")),
      cbo_department_(add<forms::ComboBox>("cbo_department")),
      lbl_method_(add<forms::Label>("lbl_method", "Aged Type")),
      cbo_method_(add<forms::ComboBox>("cbo_method")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"ac_cd"});
    txt_date_.set_input_mask("99/99/99");
    for (const std::string& m : methods) cbo_method_.add_item(m);
    help_and_close(cmd_help_, cmd_close_);
    quiet_over(cmd_help_);
    quiet_over(cmd_close_);
    // The date is never refused here: the handler only adapts the other controls to it and lets
    // the user go on.
    txt_date_.on_valid = [this] {
        date_rule();
        return true;
    };
    cmd_date_.on_click = [this] {
        const Value got = app().call("find_date", {txt_date_.value(), Value("Aged debt summary as of..")});
        // A picker closed without a date leaves the box and the other controls as they were.
        if (got.kind() != Value::Kind::Date || got.date().blank()) return;
        txt_date_.set_value(got);
        date_rule();
        app().set_focus(cmd_report_.button());
    };
    cbo_department_.on_lost_focus = [this] {
        // A read-only list was set to "All" by date_rule, so there is nothing for the user to
        // correct.
        if (!cbo_department_.read_only()) department_check(tell_department_);
    };
    cbo_method_.on_interactive_change = [this] { method_check(); };
}

char AgedReportWindow::pref(int pos, char fallback) const {
    const std::string& p = app().user.prefs;
    return pos >= 1 && pos <= static_cast<int>(p.size()) ? p[static_cast<size_t>(pos - 1)] : fallback;
}

// pos must be at least 1. A short string is first filled with blanks, so that the position exists:
// setting position 4 on "Y" gives "Y", two blanks and "Y".
void AgedReportWindow::set_pref(int pos, bool on) {
    std::string& p = app().user.prefs;
    if (static_cast<int>(p.size()) < pos) p.resize(static_cast<size_t>(pos), ' ');
    p[static_cast<size_t>(pos - 1)] = on ? 'Y' : 'N';
}

// Fractions are cut off, so 2.9 counts as 2. An empty result lets the caller tell a missing
// argument from a 0.
std::optional<int> AgedReportWindow::number_param(int n) const {
    const Value v = param(static_cast<size_t>(n));
    if (v.kind() != Value::Kind::Number && v.kind() != Value::Kind::Integer) return std::nullopt;
    return static_cast<int>(v.number().trunc().to_int64());
}

// An opening argument wins over the stored preference, which wins over the fallback. For the
// ticks, argument 1 (credit) and argument 2 (pence) tick at exactly 1; any other number clears
// them.
void AgedReportWindow::init_common(int pref_pence, int pref_credit, int pref_method, int methods) {
    frame::Session& s = app();
    std::string pence = "Pence";
    if (const auto rec = company::find_company(s, s.company().app_ledger); rec && !rec->currency_subunit.empty())
        pence = rec->currency_subunit;
    chk_pence_.set_caption("Include " + pence);
    txt_date_.set_value(Value(s.program.date));
    const std::optional<int> credit = number_param(1), with_pence = number_param(2), method = number_param(3);
    chk_pence_.set_value(Value(with_pence ? *with_pence == 1 : pref(pref_pence, 'Y') == 'Y'));
    chk_credit_.set_value(Value(credit ? *credit == 1 : pref(pref_credit) == 'Y'));
    // The preference is a digit character: '3' - '0' gives 3. A blank or letter falls outside 1 to
    // methods and so selects the first method.
    const int m = method ? *method : pref(pref_method, '1') - '0';
    cbo_method_.set_list_index(m >= 1 && m <= methods ? m : 1);
    departments = frame::report_departments(ctx());
    for (const std::string& d : departments) cbo_department_.add_item(d);
    const std::optional<int> dept = number_param(4);
    cbo_department_.set_list_index(dept && *dept >= 1 && *dept <= static_cast<int>(departments.size()) ? *dept : 1);
}

Date AgedReportWindow::as_at() const {
    const Value v = txt_date_.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

bool AgedReportWindow::date_is_today() const { return as_at() == app().now().date(); }

std::string AgedReportWindow::department_choice() const {
    return frame::department_choice(departments, cbo_department_.list_index());
}

// An empty date box counts as not today, so it too forces "All". The dispute tick keeps its value
// while greyed, and comes back as it was when today's date is entered again.
void AgedReportWindow::date_rule() {
    const bool today = date_is_today();
    if (!today) cbo_department_.set_list_index(1);
    cbo_department_.set_read_only(!today);
    chk_dispute_.set_read_only(!today);
    chk_dispute_.set_fore_colour(today ? black : grey);
    // The forced choice may replace an empty one, so the colour and the report button are brought
    // up to date, without a message.
    if (!today) department_check(false);
}

// A read-only method list counts as chosen whatever its position, so a window with a fixed method
// can still run. method_check applies the same condition and must stay in step with this one.
void AgedReportWindow::department_check(bool message) {
    const bool chosen = cbo_department_.list_index() >= 1;
    cmd_report_.enable(chosen && (cbo_method_.read_only() || cbo_method_.list_index() >= 1));
    cbo_department_.set_back_colour(chosen ? frame::normal_colour : frame::mandatory_colour);
    if (!chosen && message) tell(department_message, "Invalid input");
}

void AgedReportWindow::method_check() {
    const bool ok = cbo_department_.list_index() >= 1 && (cbo_method_.read_only() || cbo_method_.list_index() >= 1);
    cmd_report_.enable(ok);
}

void AgedReportWindow::locked_run(const std::function<void()>& report) {
    // The destructor unlocks the controls even when the report leaves by an exception. The date
    // box returns to date_locked_, not simply to writable, so a window that keeps its date fixed
    // stays that way.
    struct Locked {
        AgedReportWindow& w;
        ~Locked() {
            w.cmd_date_.set_enabled(true);
            w.txt_date_.set_read_only(w.date_locked_);
        }
    } locked{*this};
    cmd_date_.set_enabled(false);
    txt_date_.set_read_only(true);
    running(cmd_report_, cmd_close_, report);
}

void AgedReportWindow::run_section(int) {
    // The checks that keep Run Report disabled, made again: nothing runs on a wrong choice.
    if (cbo_department_.list_index() < 1) return;
    if (!cbo_method_.read_only() && cbo_method_.list_index() < 1) return;
    // The button's checks look only at the two lists, so an empty date is stopped here.
    if (as_at().blank()) return;
    locked_run([this] { run_aged(); });
}

}  // namespace acc::sales
