/*
 * Lets the user choose how the aged creditors summary is made and runs it for today or for an
 * earlier date. The constructor adds an age limit in days to the shared aged report window, Init()
 * fills the boxes from the opening parameters or the stored preferences, and run_aged() hands the
 * choices to one of two reports. The tick and the days box work as a pair: the box can be edited
 * only while the tick is on, and age_limit() turns both into one number.
 */
#include "purchase/windows/pl_report_aged_credit_summary.h"

#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "purchase/pl_credit_control.h"
#include "purchase/reports/pl_aged_creditors.h"
#include "purchase/windows/pl_aged_credit_print.h"
#include "platform/sys/text.h"

namespace acc::purchase {

pl_report_aged_credit_summary::pl_report_aged_credit_summary()
    : AgedReportWindow("pl_report_aged_credit_summary",
                       "Produce a creditors summary.  This shows the total amounts your business owes to each "
                       "supplier, broken down by the age of the debt into current, over 30 day, over 60 day, and over "
                       "90 day periods.",
                       {"30 day", "Calendar Month", "Account Periods"}),
      chk_older_(add<forms::CheckBox>("chk_older", "Exclude balances older than")),
      txt_days_(number_box("txt_days", 5)),
      lbl_days_(add<forms::Label>("lbl_days", "days")) {
    uses_tables({"ac_st"});
    tell_department_ = false;
    txt_days_.set_input_mask("99999");
    chk_older_.on_click = [this] { txt_days_.set_read_only(!chk_older_.checked()); };
    txt_days_.on_lost_focus = [this] {
        if (txt_days_.read_only()) return;
        // A negative entry is replaced by 0, which age_limit() reads as no limit. The box keeps
        // the warning colour, to show that the entry was changed, until it is left again with a
        // value that is not negative.
        const bool negative = Decimal::val(text_of(txt_days_.value())) < Decimal(0);
        if (negative) txt_days_.set_value(Value(std::string("0")));
        txt_days_.set_back_colour(negative ? frame::mandatory_colour : frame::normal_colour);
    };
    cmd_close_.on_click = [this] {
        set_pref(pref_detail, chk_detail_.checked());
        set_pref(pref_dispute, chk_dispute_.checked());
        set_pref(pref_wide, chk_wide_.checked());
        Release();
    };
}

bool pl_report_aged_credit_summary::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    cmd_report_.Init();
    set_caption("Report Aged " + app().company().app_term_creditors + " Summary");
    txt_days_.set_value(Value(std::to_string(pl_credit_exclude_days(ctx()))));
    init_common(pref_pence, pref_credit, pref_method, pl_aged_methods);
    // Parameter 5 decides where the tick comes from: 1 ticks it, another number clears it, and
    // without it the stored preference counts. The days in parameter 6 replace the default set
    // above only when parameter 5 was given too.
    if (const std::optional<int> older = number_param(5)) {
        chk_older_.set_value(Value(*older == 1));
        if (const std::optional<int> days = number_param(6)) txt_days_.set_value(Value(std::to_string(*days)));
    } else {
        chk_older_.set_value(Value(pref(pref_older) == 'Y'));
    }
    // Follows the tick set just above, so it has to come after both branches.
    txt_days_.set_read_only(!chk_older_.checked());
    chk_detail_.set_value(Value(pref(pref_detail) == 'Y'));
    chk_dispute_.set_value(Value(pref(pref_dispute) == 'Y'));
    chk_wide_.set_value(Value(pref(pref_wide) == 'Y'));
    date_rule();
    return true;
}

// Ticked with 60 gives 60; ticked with 0, or not ticked, gives no_age_limit. A fraction is cut off
// before the test, so less than one day also means no limit.
int pl_report_aged_credit_summary::age_limit() const {
    const long long days = Decimal::val(text_of(txt_days_.value())).trunc().to_int64();
    return chk_older_.checked() && days > 0 ? static_cast<int>(days) : no_age_limit;
}

void pl_report_aged_credit_summary::run_aged() {
    const bool pence = chk_pence_.checked(), credit = chk_credit_.checked();
    if (date_is_today()) {
        pl_aged_credit_summary(ctx(), pence, credit, chk_detail_.checked(), cbo_method_.list_index(),
                               chk_wide_.checked(), chk_dispute_.checked(), department_choice(), age_limit());
    } else {
        // The report for an earlier date takes no dispute or department choice, so those two
        // affect only today's report.
        pl_prev_aged_credit_summary(ctx(), as_at(), pence, credit, chk_detail_.checked(), cbo_method_.list_index(),
                                    chk_wide_.checked(), age_limit());
    }
}

}  // namespace acc::purchase
