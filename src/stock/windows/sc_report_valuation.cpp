// The stock valuation's window (sc_report_valuation.h).
#include "stock/windows/sc_report_valuation.h"

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_value_reports_print.h"

namespace acc::stock {

// Builds the stock valuation's window on the shared stock code filters and hands the choices to
// the report. The date is the one input this class checks itself: inputs_ok colours the box and
// gives the verdict, and run_section refuses a blank date again before starting. ask() turns the
// chosen method into a number counted from 0.
sc_report_valuation::sc_report_valuation()
    : StockCodeFilterWindow("sc_report_valuation"),
      txt_date((add<forms::Label>("lbl_date", "Value Stock as of").move(16, 42, 110, 20),
                add<forms::TextBox>("txt_date", Value(Date())))),
      cmd_find_date(add<forms::Button>("cmd_find_date", "F")),
      cbo_method((add<forms::Label>("lbl_method", "Valuation Method").move(16, 72, 110, 20),
                  add<forms::ComboBox>("cbo_method"))) {
    set_width(570);
    set_height(330);
    add_sku_range(10);
    txt_date.move(130, 40, 100, 24);
    cmd_find_date.move(232, 40, 24, 24);
    cbo_method.move(130, 70, 170, 24);
    for (const char* m : {"Company's method", "FIFO", "LIFO", "Average cost (AVCO)", "List cost", "Last cost"})
        cbo_method.add_item(m);
    add_run_buttons(230, 450);
    // Takes the Report button, so it follows add_run_buttons although its rows sit higher in the
    // window (104 against 230).
    add_codes(104, &cmd_report->button());
    quiet_over(cmd_find_date);
    txt_date.on_lost_focus = [this] { check_ok(); };
    cmd_find_date.on_click = [this] {
        const Value got = app().call("find_date", {txt_date.value(), Value("Value Stock as of")});
        // Without a usable date from the picker, the box and its colour stay as they are.
        if (got.kind() != Value::Kind::Date || got.date().blank()) return;
        txt_date.set_value(got);
        check_ok();
    };
}

bool sc_report_valuation::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  Stock Valuation");
    reset_filters();
    txt_date.set_value(Value(frame::working_date(ctx())));
    txt_date.set_back_colour(frame::normal_colour);
    // The list counts from 1, so this selects "Company's method".
    cbo_method.set_list_index(1);
    cmd_report->Init();
    return true;
}

bool sc_report_valuation::inputs_ok() {
    const bool ok = !typed_date(txt_date).blank();
    txt_date.set_back_colour(ok ? frame::normal_colour : frame::mandatory_colour);
    return ok;
}

reports::ValuationAsk sc_report_valuation::ask() const {
    reports::ValuationAsk a;
    a.sku1 = sku1();
    a.sku2 = sku2();
    a.date = typed_date(txt_date);
    // Entry 1 becomes method 0 and LIFO, entry 3, becomes 2. An index below 1, with nothing
    // selected, is raised to 1 and so also gives the company's method.
    a.method = std::max(cbo_method.list_index(), 1) - 1;
    a.codes = item_codes();
    return a;
}

void sc_report_valuation::run_section(int) {
    if (typed_date(txt_date).blank()) return;
    run_with_notice([this] { reports::sc_stock_valuation(ctx(), ask()); });
}

}  // namespace acc::stock
