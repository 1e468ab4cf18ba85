// The stock item cost analysis's window (sc_report_cost_analysis.h).
#include "stock/windows/sc_report_cost_analysis.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_value_reports_print.h"

namespace acc::stock {

namespace {

// Lets the user choose the filters and optional columns of the cost analysis, shows the resulting
// report width and runs the report. ask() gathers the inherited filters and the ticks into one
// request, which both the width label and the run use, so the two follow the same choices. The
// captions pair by position with the flags listed in ask().
constexpr const char* option_captions[] = {
    "Description",         "Sales Discount Code", "Sales Analysis Code",  "Purchase Discount Code",
    "Purchase Analysis Code", "Last Purchase Date", "Retail Price",       "Discounted Retail Prices",
    "Retail Price Update Date", "Total Retail Value", "Show zero costs as blank"};

}  // namespace

sc_report_cost_analysis::sc_report_cost_analysis()
    : StockCodeFilterWindow("sc_report_cost_analysis"), lbl_width(add<forms::Label>("lbl_width")) {
    set_width(620);
    set_height(470);
    add_sku_range(10);
    add_desc_range(40);
    add_codes(74);
    add<forms::Label>("lbl_options", "Include in the report").move(16, 196, 200, 20);
    for (size_t i = 0; i < chk_options.size(); ++i) {
        forms::CheckBox& c = add<forms::CheckBox>("chk_option" + std::to_string(i + 1), option_captions[i]);
        // Six boxes fill a column before the next starts: index 7 falls in column 1, row 1, at x
        // 306 and y 240.
        c.move(16 + static_cast<int>(i / 6) * 290, 218 + static_cast<int>(i % 6) * 22, 280, 22);
        c.on_interactive_change = [this] { show_width(); };
        chk_options[i] = &c;
    }
    lbl_width.move(16, 354, 300, 20);
    add_run_buttons(380, 500);
}

bool sc_report_cost_analysis::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  Stock Item Cost Analysis");
    reset_filters();
    // The ticks are cleared before show_width(), which works the width out from them.
    for (forms::CheckBox* c : chk_options) c->set_value(Value(false));
    show_width();
    cmd_report->Init();
    return true;
}

void sc_report_cost_analysis::show_width() {
    lbl_width.set_caption("Report width: " + std::to_string(reports::cost_analysis_width(ask())) + " columns");
}

reports::CostAsk sc_report_cost_analysis::ask() const {
    reports::CostAsk a;
    a.sku1 = sku1();
    a.sku2 = sku2();
    a.desc1 = desc1();
    a.desc2 = desc2();
    a.codes = item_codes();
    // The order must match option_captions; swapping two entries in one list alone would make a
    // box switch on another column.
    bool* flags[] = {&a.item_desc, &a.sdcode_col, &a.sacode_col, &a.pdcode_col, &a.pacode_col, &a.pdate,
                     &a.retail,    &a.disc_prices, &a.pudate,   &a.tot_val,    &a.show_zero_blank};
    for (size_t i = 0; i < chk_options.size(); ++i) *flags[i] = chk_options[i]->checked();
    return a;
}

void sc_report_cost_analysis::run_section(int) {
    // ask() is called inside the lambda, so the inputs are read when the report itself starts.
    run_with_notice([this] { reports::sc_cost_analysis(ctx(), ask()); });
}

}  // namespace acc::stock
