// The receipt window, its new-item dialog and the registration of both note windows.
#include "stock/windows/sc_receive_stock.h"

#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_return_stock.h"

namespace acc::stock {

namespace {

// Builds the window for goods received on a supplier's delivery note, the modal dialog that asks
// for an unknown stock code's details, and the registry entries of the receipt and return windows.
// The grid's unknown_code callback leads to new_item, which opens the dialog by its registered
// name and gets back one fixed-width string. new_item cuts that string at the offsets the dialog's
// OK handler wrote it with, so the two must change together. Printing works from the window's
// present inputs and grid lines.
constexpr const char* print_picture = "999,999,999.99";

}  // namespace

sc_receive_stock::sc_receive_stock(std::string name)
    : DeliveryNoteWindow(std::move(name), true),
      lbl_info1_(add<forms::Label>("lbl_info1",
                                   "Enter details of delivery note received here.  However, if the delivery note was as a "
                                   "result of a purchase order created via this system, then you should use the 'Receive "
                                   "Order into Stock' option in Purchase Order Processing.")),
      lbl_info2_(add<forms::Label>("lbl_info2",
                                   "Note: Many delivery notes do not show the cost, in which case you may need to delay "
                                   "entering the received goods until the prices are known.")),
      cmd_print_(add<forms::Button>("cmd_print", "Print")) {
    cmd_print_.on_click = [this] { print(); };
    // The result tells the grid whether the line was filled as a new item (true) or the user gave
    // up (false).
    grid_.unknown_code = [this](int l) { return new_item(l); };
    lbl_info1_.move(8, 84, width() - 16, 36);
    lbl_info2_.move(8, 122, width() - 16, 20);
    // The common controls are placed first because the position they return fixes both the Print
    // button, 30 above it, and the window's height, 8 below it.
    const int y = place_common();
    cmd_print_.move(682, y - 30, 90, 26);
    set_width(width());
    set_height(y + 8);
}

void sc_receive_stock::open_new() {
    lbl_info1_.set_visible(true);
    lbl_info2_.set_visible(true);
}

bool sc_receive_stock::new_item(int l) {
    DeliveryGrid::Line& ln = grid_.line(l);
    const std::string answer = text_of(app().call("sc_receive_stock_new_item", {Value(ln.code)}));
    // Only a cancelled dialog gives a blank answer: even with no description typed, OK returns the
    // two prices as text. Nothing on the line has been touched yet, so a cancel leaves it as it
    // was.
    if (text::trim(answer).empty()) return false;
    // For example 12.5 per 1 arrives as "12.50" and 7 spaces, then "1.00" and 8 spaces, with the
    // description from offset 24.
    const Decimal retail = amount_of(Value(text::substr(answer, 0, 12)));
    const Decimal per = amount_of(Value(text::substr(answer, 12, 12)));
    ln.desc = text::pad_right(text::left(text::substr(answer, 24, 45), 45), 45);
    // The item has no internal code yet, so one left from a code entered earlier on this line must
    // not stay.
    ln.scode.clear();
    ln.c7 = retail;
    ln.c8 = per;
    // Blank the panel before setting the retail price, so that the caption set next is the one
    // that stays.
    grid_.blank_panel();
    grid_.lbl_retail.set_caption(text::trim(frame::list_amount(app().number_formats(), retail, "999,999,999,999.99")));
    return true;
}

// Lists the note as it stands on screen. The supplier's code and name stay empty unless the
// supplier was accepted, and the date stays empty unless the input holds a real date.
void sc_receive_stock::print() {
    const auto& f = app().number_formats();
    std::vector<std::string> lines = {
        "Supplier A/c Code:  " + (supplier_ok_ ? text::trim(text_of(txt_supplier_.value())) : std::string()),
        "Supplier A/c Name:  " + (supplier_ok_ ? supplier_name() : std::string()),
        "Delivery Note Ref:  " + text::trim(text_of(txt_ref_.value())),
        "Date Received:      " + (txt_date_.value().kind() == Value::Kind::Date ? txt_date_.value().date().dtoc(f.date) : ""),
        "",
        "  Quantity  Stock Code          Description                             Cost Each        Amount"};
    // Every line with a quantity (a line of 0 is skipped, not the end).
    for (int l = 1; l <= DeliveryGrid::lines; ++l) {
        const DeliveryGrid::Line& ln = grid_.line(l);
        if (ln.qty.is_zero()) continue;
        // The columns take 10 + 2 + 20 + 35 + 14 + 14 = 95 characters, the width given to
        // print_list below; the heading line is spaced to match.
        lines.push_back(frame::list_amount(f, ln.qty, "9999999.99") + "  " + text::pad_right(text::left(ln.code, 20), 20) +
                        text::pad_right(text::left(ln.desc, 35), 35) + frame::list_amount(f, ln.each, print_picture) +
                        frame::list_amount(f, ln.amount, print_picture));
    }
    lines.push_back("");
    // 12 + 6 + 63 = 81 characters, which is where the Amount column starts, so the total stands
    // under the amounts.
    lines.push_back(std::string(12, ' ') + "Total:" + std::string(63, ' ') + grid_.lbl_total.caption());
    frame::print_list(ctx(), "Stock Received", "", static_cast<int>(lines.size()), 95, lines);
}

sc_receive_stock_new_item::sc_receive_stock_new_item()
    : Window("sc_receive_stock_new_item"),
      lbl_code_(add<forms::Label>("lbl_code", "")),
      lbl_desc_(add<forms::Label>("lbl_desc", "Description")),
      txt_desc_(add<forms::TextBox>("txt_desc", Value(std::string()))),
      lbl_retail_(add<forms::Label>("lbl_retail", "Retail Price")),
      txt_retail_(add<forms::TextBox>("txt_retail", Value(Decimal(0)))),
      lbl_per_(add<forms::Label>("lbl_per", "Per")),
      txt_per_(add<forms::TextBox>("txt_per", Value(Decimal(1)))),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_modal(true);
    txt_desc_.set_max_length(45);
    txt_retail_.set_input_mask("999999999.99");
    txt_per_.set_input_mask("999999.99");
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    set_width(420);
    set_height(170);
    lbl_code_.move(8, 8, 404, 36);
    lbl_desc_.move(8, 50, 100, 22);
    txt_desc_.move(110, 50, 302, 22);
    lbl_retail_.move(8, 78, 100, 22);
    txt_retail_.move(110, 78, 110, 22);
    lbl_per_.move(230, 78, 40, 22);
    txt_per_.move(272, 78, 80, 22);
    cmd_ok_.move(8, 132, 90, 26);
    cmd_cancel_.move(322, 132, 90, 26);
    cmd_ok_.on_click = [this] {
        const Decimal retail = amount_of(txt_retail_.value()), per = amount_of(txt_per_.value());
        // A retail price of zero is accepted, but a zero per quantity is not. A refusal leaves the
        // window open with the inputs untouched.
        if (retail < 0 || per <= 0) {
            app().message_box("The retail price can not be less than zero, and its 'per' quantity must be above zero.",
                              "Invalid input", forms::Icon::Exclamation);
            return;
        }
        // Two fields of 12, then the description. The retail mask allows at most 12 characters,
        // which just fills its field.
        return_value = Value(text::pad_right(retail.to_string(2), 12) + text::pad_right(per.to_string(2), 12) +
                             text::left(text::trim(text_of(txt_desc_.value())), 45));
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool sc_receive_stock_new_item::Load() {
    frame::setup(*this);
    return true;
}

bool sc_receive_stock_new_item::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption("New Stock Item");
    const std::string code = param_count() > 0 ? text::trim(text_of(param(1))) : std::string();
    lbl_code_.set_caption("Stock code " + code + " is not on file: it will be created as a new stock item.");
    // The empty answer is set at the start, so closing the window by any way other than OK counts
    // as a cancel.
    return_value = Value(std::string());
    return true;
}

void sc_receive_stock_new_item::Unload() { frame::update_form_data(*this); }

void register_delivery_note_windows(forms::Registry& r) {
    // Each name gets its own factory, which captures the pointer by value; it points at a string
    // literal, so it is still valid when the window is opened later.
    for (const char* n : {"sc_receive_stock_1", "sc_receive_stock_2"})
        r.add(n, [n] { return std::make_unique<sc_receive_stock>(n); });
    for (const char* n : {"sc_return_stock_1", "sc_return_stock_2"})
        r.add(n, [n] { return std::make_unique<sc_return_stock>(n); });
    r.register_form_class<sc_receive_stock_new_item>("sc_receive_stock_new_item");
}

}  // namespace acc::stock
