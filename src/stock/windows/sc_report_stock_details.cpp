// The stock item details report's window (sc_report_stock_details.h).
#include "stock/windows/sc_report_stock_details.h"

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "stock/sc_report_reads.h"
#include "stock/windows/sc_report_cost_analysis.h"
#include "stock/windows/sc_report_general_price_list.h"
#include "stock/windows/sc_report_general_stock.h"
#include "stock/windows/sc_report_last_purchase.h"
#include "stock/windows/sc_report_stock_take.h"
#include "stock/windows/sc_report_misc.h"

#include "stock/windows/sc_report_valuation.h"
#include "stock/windows/sc_reports_print.h"

namespace acc::stock {

namespace {

// Offers the optional lists and a date range for one stock item and runs the details report on it.
// Init takes the stock code from the window's first parameter, keeps it in scode_ and fails when
// the item cannot be found; run_section later passes that same code on. Ticks and dates are read
// by ask() at the time of the run. check_dates guards the range by switching the output selector,
// and run_section makes no check of its own. The last function registers the stock report windows
// under their names.
Date date_in(const forms::TextBox& b) { return b.value().kind() == Value::Kind::Date ? b.value().date() : Date(); }

constexpr const char* tick_all = "      Tick All      ";
constexpr const char* untick_all = "    Untick All    ";

}  // namespace

// The lambda in lbl_dated's initialiser creates the tick boxes ahead of that label, named from
// "Check1" upwards. Box n takes caption n, so the order of list_captions decides what each box
// stands for.
sc_report_stock_details::sc_report_stock_details()
    : ReportOptionsBase("sc_report_stock_details"),
      lbl_note(add<forms::Label>(
          "lbl_note",
          "This will produce a report providing all the basic information about the stock item.  To include further "
          "information, left click on one or more of the selections below.")),
      lbl_sku((add<forms::Label>("lbl_sku_caption", "Stock Code"), add<forms::Label>("lbl_sku"))),
      lbl_desc((add<forms::Label>("lbl_desc_caption", "Description"), add<forms::Label>("lbl_desc"))),
      lbl_dated(([this] {
          for (size_t n = 0; n < chk_lists.size(); ++n)
              chk_lists[n] = &add<forms::CheckBox>("Check" + std::to_string(n + 1), list_captions[n]);
      }(), add<forms::Label>("lbl_dated", "Options marked * are subject to the date range."))),
      txt_from((add<forms::Label>("lbl_from", "From"), add<forms::TextBox>("txt_from", Value(Date())))),
      txt_to((add<forms::Label>("lbl_to", "to"), add<forms::TextBox>("txt_to", Value(Date())))),
      cmd_tick(add<forms::Button>("cmd_tick", tick_all)),
      cmd_report(add<ui::reportoutput>("cmd_report")),
      cmd_help(add<forms::Button>("cmd_help", "Help")),
      cmd_close(add<forms::Button>("cmd_close", "Close")) {
    help_and_close(cmd_help, cmd_close);
    for (forms::Button* b : {&cmd_help, &cmd_close}) quiet_over(*b);
    section_selector(cmd_report, 0);
    txt_from.on_lost_focus = [this] { check_dates(txt_from); };
    txt_to.on_lost_focus = [this] { check_dates(txt_to); };
    // ticked_ follows this button, not the boxes. Boxes ticked by hand do not change it, so a
    // press under "Tick All" ticks every box, including those already ticked, and the next press
    // clears them all.
    cmd_tick.on_click = [this] {
        ticked_ = !ticked_;
        for (forms::CheckBox* c : chk_lists) c->set_value(Value(ticked_));
        cmd_tick.set_caption(ticked_ ? untick_all : tick_all);
    };
}

bool sc_report_stock_details::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  Stock Details Report");
    // The default range runs from 1 January 2000 to the working date.
    txt_from.set_value(Value(Date::from_ymd(2000, 1, 1)));
    txt_to.set_value(Value(frame::working_date(ctx())));
    cmd_report.Init();
    // A parameter that is not text counts as an empty code. An empty or all-blank code skips the
    // lookup and ends in the same message as an unknown item.
    scode_ = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    const std::optional<ReportItem> item = text::trim(scode_).empty() ? std::nullopt : sc_report_item(ctx(), scode_);
    if (!item) {
        app().message_box(item_missing_text, "Lookup failed", forms::Icon::Stop);
        return false;
    }
    // Status "A" only adds the mark to the code shown; an archived item can still be reported on.
    lbl_sku.set_caption(text::trim(item->status) == "A" ? text::rtrim(item->sku) + " [ARCHIVED]" : text::rtrim(item->sku));
    lbl_desc.set_caption(text::rtrim(item->desc));
    return true;
}

// on[n] takes its answer from box n, so the report's list numbers must follow the same order as
// the captions.
reports::ListAsk sc_report_stock_details::ask() const {
    reports::ListAsk a;
    for (size_t n = 0; n < chk_lists.size(); ++n) a.on[n] = chk_lists[n]->checked();
    a.from = date_in(txt_from);
    a.to = date_in(txt_to);
    return a;
}

// Both colours are cleared first, so correcting either box also removes the mark from the other. A
// blank end or equal dates pass. With From at 1 May and To at 1 April of the same year, the
// selector goes off and only the box just left is coloured. The message comes on leaving To; after
// From, the user can go on and change To without being interrupted.
void sc_report_stock_details::check_dates(forms::TextBox& left) {
    txt_from.set_back_colour(frame::normal_colour);
    txt_to.set_back_colour(frame::normal_colour);
    const Date from = date_in(txt_from), to = date_in(txt_to);
    const bool ok = from.blank() || to.blank() || !(from > to);
    cmd_report.enable(ok);
    if (ok) return;
    left.set_back_colour(frame::mandatory_colour);
    if (&left == &txt_to) tell(from_after_to_text, "Invalid input");
}

void sc_report_stock_details::run_section(int) {
    running(cmd_report, cmd_close, [this] { reports::sc_stock_details(ctx(), scode_, ask()); });
}

// Each entry holds a factory, so registering creates no window; one is built whenever its factory
// is called.
void register_stock_report_windows(forms::Registry& r) {
    r.add("sc_report_stock_details", [] { return std::make_unique<sc_report_stock_details>(); });
    r.add("sc_report_general_stock", [] { return std::make_unique<sc_report_general_stock>(); });
    r.add("sc_report_stock_take", [] { return std::make_unique<sc_report_stock_take>(); });
    r.add("sc_report_misc", [] { return std::make_unique<sc_report_misc>(); });

    r.add("sc_report_valuation", [] { return std::make_unique<sc_report_valuation>(); });
    r.add("sc_report_general_price_list", [] { return std::make_unique<sc_report_general_price_list>(); });
    r.add("sc_report_last_purchase", [] { return std::make_unique<sc_report_last_purchase>(); });
    r.add("sc_report_cost_analysis", [] { return std::make_unique<sc_report_cost_analysis>(); });
}

}  // namespace acc::stock
