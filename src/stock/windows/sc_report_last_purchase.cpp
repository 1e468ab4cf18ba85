// The last purchase report's window (sc_report_last_purchase.h).
#include "stock/windows/sc_report_last_purchase.h"

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_value_reports_print.h"

namespace acc::stock {

// Builds the inputs, seeds them in Init and turns them into a LastPurchaseAsk for the report.
// Leaving a date box and choosing a date from a picker both end in check_dates, which keeps its
// verdict in dates_ok_. inputs_ok combines that verdict with the "to" date, and run_section asks
// it again before anything runs. The code and description ranges, the code filters and the run
// button come from the base class.
sc_report_last_purchase::sc_report_last_purchase()
    : StockCodeFilterWindow("sc_report_last_purchase"),
      txt_date1((add<forms::Label>("lbl_date", "Purchased: from").move(16, 72, 110, 20),
                 add<forms::TextBox>("txt_date1", Value(Date())))),
      cmd_find_date1(add<forms::Button>("cmd_find_date1", "F")),
      txt_date2((add<forms::Label>("lbl_date_to", "to").move(262, 72, 20, 20),
                 add<forms::TextBox>("txt_date2", Value(Date())))),
      cmd_find_date2(add<forms::Button>("cmd_find_date2", "F")),
      chk_two_only(add<forms::CheckBox>("chk_two_only", "Only items with two purchases")),
      chk_diff_only(add<forms::CheckBox>("chk_diff_only", "Only items whose cost changed")) {
    set_width(570);
    set_height(400);
    add_sku_range(10);
    add_desc_range(40);
    txt_date1.move(130, 70, 100, 24);
    cmd_find_date1.move(232, 70, 24, 24);
    txt_date2.move(286, 70, 100, 24);
    cmd_find_date2.move(388, 70, 24, 24);
    add_codes(104, &chk_two_only);
    chk_two_only.move(16, 226, 300, 22);
    chk_diff_only.move(16, 250, 300, 22);
    add_run_buttons(290, 450);
    txt_date1.on_lost_focus = [this] { check_dates(false); };
    txt_date2.on_lost_focus = [this] { check_dates(true); };
    // One handler serves both pickers. It calls check_dates itself, so a picked date is checked
    // without waiting for the box to lose focus.
    const auto date_picker = [this](forms::Button& b, forms::TextBox& box, bool to) {
        quiet_over(b);
        b.on_click = [this, &box, to] {
            const Value got = app().call("find_date", {box.value()});
            // Anything but a filled date leaves the box and the last verdict as they were.
            if (got.kind() != Value::Kind::Date || got.date().blank()) return;
            box.set_value(got);
            check_dates(to);
        };
    };
    date_picker(cmd_find_date1, txt_date1, false);
    date_picker(cmd_find_date2, txt_date2, true);
}

bool sc_report_last_purchase::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  Last Purchase");
    reset_filters();
    const Date today = frame::working_date(ctx());
    // The range starts on the first of the same month a year back: a working date of 29 February
    // 2024 gives 1 February 2023. Using day 1 avoids a day that the earlier year lacks.
    txt_date1.set_value(Value(Date::from_ymd(today.year() - 1, today.month(), 1)));
    txt_date2.set_value(Value(today));
    chk_two_only.set_value(Value(false));
    chk_diff_only.set_value(Value(false));
    dates_ok_ = true;
    cmd_report->Init();
    return true;
}

void sc_report_last_purchase::check_dates(bool to_left) {
    dates_ok_ = check_order(txt_date1, txt_date2, to_left, purchase_dates_text);
    check_ok();
}

// The "to" date must be filled in; a blank "from" date is not refused here.
bool sc_report_last_purchase::inputs_ok() { return dates_ok_ && !typed_date(txt_date2).blank(); }

reports::LastPurchaseAsk sc_report_last_purchase::ask() const {
    reports::LastPurchaseAsk a;
    a.sku1 = sku1();
    a.sku2 = sku2();
    a.desc1 = desc1();
    a.desc2 = desc2();
    a.date1 = typed_date(txt_date1);
    a.date2 = typed_date(txt_date2);
    a.codes = item_codes();
    a.two_only = chk_two_only.checked();
    a.diff_only = chk_diff_only.checked();
    return a;
}

// ask() is called inside the lambda, so the inputs are read when the report runs.
void sc_report_last_purchase::run_section(int) {
    if (!inputs_ok()) return;
    run_with_notice([this] { reports::sc_last_purchase(ctx(), ask()); });
}

}  // namespace acc::stock
