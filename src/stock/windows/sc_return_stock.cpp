// The return window: its "R" opening, the read-only description, the Delivery Note button
// with its output selector and layout choice.
#include "stock/windows/sc_return_stock.h"

#include "data/tables_pl_po.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// One group of the "R" opening: quantity (12), stock code (20) and cost each (12).
constexpr size_t group_width = 44;

}  // namespace

// The base window makes the supplier box, the grid and the OK button; this constructor adds what
// the return window has besides and then lays everything out.
sc_return_stock::sc_return_stock(std::string name)
    : DeliveryNoteWindow(std::move(name), false),
      lbl_hint_(add<forms::Label>("lbl_hint",
                                  "If you leave the 'Stock Code' blank, a list will appear to enable you to select a stock item.")),
      cmd_delivery_(add<forms::Button>("cmd_delivery", "Delivery Note")),
      out_delivery_(add<ui::documentoutput>("documentoutput1")) {
    cmd_delivery_.set_tool_tip("Print delivery note");
    cmd_delivery_.set_help_text("Print a delivery note, and update stock.");
    cmd_delivery_.on_click = [this] { delivery_note(); };
    // The layout is cleared before the selector is called, so a layout left from an earlier print
    // can't pass for a choice. When it is still blank afterwards nothing was chosen, and nothing
    // is saved or printed.
    cmd_delivery_.on_right_click = [this] {
        app().report.output = out_delivery_.report_type_current;
        app().report.layout.clear();
        app().call("app_print_layout_select", {Value("SCD")});
        if (!text::trim(app().report.layout).empty()) delivery_note();
    };
    out_delivery_.on_mouse_move = [this] {
        set_help_line(out_delivery_.enabled() ? "Click to select output type for the print delivery note button."
                                              : "Output selection is currently disabled.");
    };
    // The handler keeps the visible row, not the line; click_d works out the line at the click, so
    // scrolling needs no new handlers.
    for (int r = 1; r <= DeliveryGrid::rows; ++r) grid_.row(r).d->on_click = [this, r] { click_d(r); };
    lbl_hint_.move(8, 84, width() - 16, 20);
    const int y = place_common();
    cmd_delivery_.move(682, y - 30, 110, 26);
    out_delivery_.move(8, y, 230, 28);
    out_delivery_.box().move(0, 0, 230, 28);
    out_delivery_.name_label().move(4, 3, 222, 22);
    set_width(width());
    set_height(y + 36);
}

void sc_return_stock::open_new() {
    out_delivery_.Init();
    // Any other parameter, or none, leaves the new return empty for the user to fill in.
    const Value p = param_count() > 0 ? param(1) : Value();
    if (p.kind() == Value::Kind::Text && !p.text().empty() && p.text()[0] == 'R') fill_from_caller(p.text());
}

// Position 0 holds the "R", 1 to 8 the supplier's code, and the groups follow from 9. With two
// groups the text is 97 long: they start at 9 and 53, and the loop ends at 97. Groups beyond the
// grid's lines are dropped.
void sc_return_stock::fill_from_caller(const std::string& text) {
    // The supplier first, so that every line is costed for it.
    const std::string acode = text::substr(text, 1, 8);
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    txt_supplier_.set_value(Value(ac.seek_exact(acode) ? text::trim(ac.text(data::pl_ac::ac_accno)) : std::string()));
    check_supplier();
    int l = 0;
    for (size_t at = 9; at < text.size() && l < DeliveryGrid::lines; at += group_width) {
        const std::string group = text::substr(text, at, group_width);
        ++l;
        DeliveryGrid::Line& ln = grid_.line(l);
        // A quantity that can't be read becomes 0 and the line is kept, so the user sees it and
        // can correct it.
        ln.qty = Decimal::try_parse(text::trim(text::substr(group, 0, 12))).value_or(Decimal(0)).round(2);
        const std::string code = text::upper(text::trim(text::substr(group, 12, 20)));
        // Kept optional to tell a cost of 0, which is set on the line, from no readable cost,
        // which is not.
        const std::optional<Decimal> each = Decimal::try_parse(text::trim(text::substr(group, 32, 12)));
        ln.code = text::pad_right(code, 20);
        // A cost passed stands once the code is resolved; none leaves the one found.
        if (!code.empty()) grid_.resolve(l, code, true);
        if (each) grid_.set_cost(l, *each);
    }
    grid_.scroll_note(0);
}

void sc_return_stock::delivery_note() {
    if (app().message_box("Print Delivery Note?   ", "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes) return;
    app().report.output = out_delivery_.report_type_current;
    // A new return must be saved before it is printed, because the print call finds it by its
    // reference. A failed save ends here with the window still open for input.
    if (new_) {
        if (!save_note()) return;
        make_read_only();
        cmd_ok_.set_enabled(true);
    }
    app().call("sc_print_delivery", {Value("L"), Value(href_)});
}

void sc_return_stock::click_d(int r) {
    const std::string scode = grid_.line(grid_.offset() + r).scode;
    if (!text::trim(scode).empty()) app().doform("sc_stock_details", {Value(scode)});
}

}  // namespace acc::stock
