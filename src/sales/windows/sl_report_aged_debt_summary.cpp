/*
 * Lets the user set the options of the aged debtors reports and runs one of three: compact,
 * current summary or summary as at an earlier date. Init loads the stored preferences, then
 * applies the rules that keep the compact and wide options apart. The same rules run again on each
 * click of those boxes. run_aged reads the controls when the report starts, and the Close button
 * stores four of the ticks.
 */
#include "sales/windows/sl_report_aged_debt_summary.h"

#include "frame/session.h"
#include "sales/reports/sl_aged_debtors.h"
#include "sales/sl_credit_control.h"
#include "sales/windows/aged_print.h"

namespace acc::sales {

namespace {

// The base class takes a vector, so the names are copied in their own order; the list index later
// goes to the reports as the method.
std::vector<std::string> method_names() {
    const auto& names = aged_type_names();
    return {names.begin(), names.end()};
}

}  // namespace

sl_report_aged_debt_summary::sl_report_aged_debt_summary()
    : AgedReportWindow("sl_report_aged_debt_summary",
                       "Produce a debtors summary.  This shows the total amounts owing to your business from each "
                       "customer, broken down by the age of the debt into current, over 30 day, over 60 day, and over "
                       "90 day periods (unless 'Print by Calendar Month' is ticked).",
                       method_names()),
      chk_compact_(add<forms::CheckBox>("chk_compact", "Print Compact Report")) {
    chk_compact_.on_click = [this] { compact_rule(); };
    chk_wide_.on_click = [this] { wide_rule(); };
    cmd_close_.on_click = [this] {
        set_pref(pref_detail, chk_detail_.checked());
        set_pref(pref_compact, chk_compact_.checked());
        set_pref(pref_dispute, chk_dispute_.checked());
        set_pref(pref_wide, chk_wide_.checked());
        Release();
    };
}

bool sl_report_aged_debt_summary::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    cmd_report_.Init();
    set_caption("Report Aged " + app().company().app_term_debtors + " Summary");
    init_common(pref_pence, pref_credit, pref_method, aged_methods);
    chk_detail_.set_value(Value(pref(pref_detail) == 'Y'));
    chk_compact_.set_value(Value(pref(pref_compact) == 'Y'));
    chk_dispute_.set_value(Value(pref(pref_dispute) == 'Y'));
    // If both preferences are 'Y', compact wins and wide starts unticked.
    chk_wide_.set_value(Value(pref(pref_wide) == 'Y' && !chk_compact_.checked()));
    // Called only when ticked, since the other branch of compact_rule would set the method from
    // the preference again, over what init_common left there.
    if (chk_compact_.checked()) compact_rule();
    wide_rule();
    date_rule();
    return true;
}

void sl_report_aged_debt_summary::compact_rule() {
    const bool on = chk_compact_.checked();
    if (on) {
        cbo_method_.set_list_index(0);
        // The date has to be saved before the box is overwritten with the working date; unticking
        // compact puts it back.
        held_date_ = as_at();
        txt_date_.set_value(Value(app().program.date));
        chk_detail_.set_value(Value(false));
        chk_wide_.set_value(Value(false));
    } else {
        // The preference is a digit character: '3' gives 3. A blank or a digit outside 1 to
        // aged_methods falls back to method 1.
        const int m = pref(pref_method, '1') - '0';
        cbo_method_.set_list_index(m >= 1 && m <= aged_methods ? m : 1);
        if (!held_date_.blank()) txt_date_.set_value(Value(held_date_));
    }
    cbo_method_.set_read_only(on);
    chk_detail_.set_enabled(!on);
    chk_wide_.set_enabled(!on);
    date_locked_ = on;
    txt_date_.set_read_only(on);
    date_rule();
    method_check();
}

void sl_report_aged_debt_summary::wide_rule() { chk_compact_.set_enabled(!chk_wide_.checked()); }

// Compact is tested first because it locks the date box to the working date. The earlier-date
// summary takes neither the department nor the dispute tick.
void sl_report_aged_debt_summary::run_aged() {
    const std::string dept = department_choice();
    const bool pence = chk_pence_.checked(), credit = chk_credit_.checked();
    if (chk_compact_.checked()) {
        sl_aged_debt_compact(ctx(), pence, credit, chk_dispute_.checked(), dept, app().program.date);
    } else if (date_is_today()) {
        sl_aged_debt_summary(ctx(), pence, credit, chk_detail_.checked(), cbo_method_.list_index(), chk_wide_.checked(),
                             chk_dispute_.checked(), dept);
    } else {
        sl_prev_aged_debt_summary(ctx(), as_at(), pence, credit, chk_detail_.checked(), cbo_method_.list_index(),
                                  chk_wide_.checked());
    }
}

}  // namespace acc::sales
