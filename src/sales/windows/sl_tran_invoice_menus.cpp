// The sales document window's right-click aids on a line: the description's pop-up menu
// (a new stock item from the line's text, the item's window, the stock finders, a copy of
// the line, the customer's earlier lines and the pre-typed texts), the stock item window
// of a read-only line, and the price options of a price each (the tax taken out of a
// price typed with it, or the price kept as the customer's special price).
#include "frame/procs/tax.h"
#include "frame/report/report_format.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_checks.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

using company::Area;
namespace key = forms::key;

constexpr int menu_row_height = 18;

bool blank(const std::string& s) { return text::trim(s).empty(); }

const char* entry_text(sl_tran_invoice::MenuEntry e) {
    using E = sl_tran_invoice::MenuEntry;
    switch (e) {
        case E::add_item: return "Add New Stock Item";
        case E::item_details: return "Stock Item Details";
        case E::find_item: return "Find Stock Item";
        case E::stock_search: return "Full Stock Search";
        case E::copy_line: return "Copy This Line";
        case E::previous_lines: return "Previous Line Details";
        case E::standard_text: return "General Invoice Text";
    }
    return "";
}

const char* entry_help(sl_tran_invoice::MenuEntry e) {
    using E = sl_tran_invoice::MenuEntry;
    switch (e) {
        case E::add_item:
        case E::item_details: return "If the current line is for a stock item, display the full stock item details.";
        case E::find_item:
            return "Shortcut: F8 or Ctrl-F  -  Find a stock item.  This is the same as cllicking the 'F' button.";
        case E::stock_search:
            return "Shortcut: F4  -  Activate a full stock item search. You can lcoate an item based on a keyword.";
        case E::copy_line: return "Shortcut: F5  -  Insert a new line below, and make a copy of this line in it.";
        case E::previous_lines: return "Shortcut: F9  -  List previous invoice lines, and select one if required.";
        case E::standard_text:
            return "Shortcut: F12  -  List general text (pre-entered in the Setup menu).  Useful for text that is often "
                   "repeated in your Invoices.";
    }
    return "";
}

}  // namespace

void sl_tran_invoice::wire_menus() {
    for (int r = 1; r <= grid_rows; ++r) {
        GridRow& g = rows_[static_cast<size_t>(r - 1)];
        g.d->on_right_click = [this, r] { right_d(r); };
        g.e->on_right_click = [this, r] { right_e(r); };
    }
    List1_.on_click = [this] { choose_menu_entry(List1_.list_index()); };
    List1_.on_key_press = [this](int k, int shift) {
        if (shift != 0) return false;
        if (k == key::enter) {
            choose_menu_entry(List1_.list_index());
            return true;
        }
        if (k == key::escape) {
            hide_menu();
            return true;
        }
        return false;
    };
    List1_.on_interactive_change = [this] { show_menu_help(List1_.list_index()); };
    List1_.on_pointer_move = [this](const forms::PointerEvent& e) {
        show_menu_help(List1_.top_index() + e.y / menu_row_height);
    };
    List1_.on_mouse_leave = [this] { hide_menu(); };
}

// ---- The description's pop-up menu.

void sl_tran_invoice::right_d(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const DocLine& l = doc_.line(doc_.line_of_row(r));
    if (g.d->read_only()) {
        if (!blank(l.scode)) stock_item_details(l.scode);
        return;
    }
    const company::Rights rights = app().rights();
    const bool item = !blank(l.scode);
    menu_.clear();
    menu_.push_back(item ? MenuRow{MenuEntry::item_details, !rights.may_open(Area::stock)}
                         : MenuRow{MenuEntry::add_item, !rights.may_add(Area::stock)});
    for (MenuEntry e : {MenuEntry::find_item, MenuEntry::stock_search, MenuEntry::copy_line,
                        MenuEntry::previous_lines, MenuEntry::standard_text})
        menu_.push_back({e, false});
    std::vector<std::string> texts;
    for (const MenuRow& m : menu_) texts.push_back(entry_text(m.entry));
    List1_.set_rows(std::move(texts));
    List1_.set_visible_rows(static_cast<int>(menu_.size()));
    // The list opens over the field, kept inside the window.
    const int height = static_cast<int>(menu_.size()) * menu_row_height + 4;
    int top = Page_.top() + g.d->top() + 52;
    if (top + height > this->height()) top = std::max(0, Page_.top() + g.d->top() + 30 - height);
    List1_.move(Page_.left() + g.d->left() + 40, top, List1_.width(), height);
    List1_.set_list_index(1);
    menu_row_ = r;
    in_d_right_click_ = true;
    g.d->set_suggestions({});  // the field's autocomplete is off while the list is open
    hide_stock_list();
    List1_.set_visible(true);
    List1_.set_enabled(true);
    app().set_focus(List1_);
    show_menu_help(1);
}

void sl_tran_invoice::show_menu_help(int n) {
    if (n < 1 || n > static_cast<int>(menu_.size())) return;
    set_help_line(entry_help(menu_[static_cast<size_t>(n - 1)].entry));
}

void sl_tran_invoice::hide_menu() {
    List1_.set_visible(false);
    in_d_right_click_ = false;
}

void sl_tran_invoice::choose_menu_entry(int n) {
    if (!List1_.visible() || n < 1 || n > static_cast<int>(menu_.size())) return;
    const MenuRow m = menu_[static_cast<size_t>(n - 1)];
    if (m.greyed) return;  // a greyed entry cannot be chosen; the list stays up
    const int r = menu_row_;
    hide_menu();
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    app().set_focus(*g.d);
    switch (m.entry) {
        case MenuEntry::add_item: stock_item_add(r); break;
        case MenuEntry::item_details: stock_item_details(doc_.line(doc_.line_of_row(r)).scode); break;
        case MenuEntry::find_item: find_sku(r); break;
        case MenuEntry::stock_search: line_key(r, key::f4, 0); break;
        case MenuEntry::copy_line: line_key(r, key::f5, 0); break;
        case MenuEntry::previous_lines: line_key(r, key::f9, 0); break;
        case MenuEntry::standard_text: line_key(r, key::f12, 0); break;
    }
}

void sl_tran_invoice::stock_item_details(const std::string& scode) {
    if (!app().rights().may_open(Area::stock) || blank(scode)) return;
    open_stock_item(scode);
}

// ---- The price options.

void sl_tran_invoice::right_e(int r) {
    GridRow& g = rows_[static_cast<size_t>(r - 1)];
    const int n = doc_.line_of_row(r);
    if (doc_.line(n).qty.is_zero()) return;
    const DocLine& l = doc_.line(n);
    // A price whose tax was taken out already, or that may not be changed, offers no tax
    // to take out; a special price needs a stock line of a customer, an open cell and the
    // right to change stock.
    const bool read_only = l.each == l.tax_free_each || g.e->read_only();
    const bool special = !g.e->read_only() && !blank(l.scode) && customer_.has_value() &&
                         app().rights().may_add(Area::stock);
    const int64_t choice = amount_of(app().call("sl_tran_invoice_option_each", {Value(read_only), Value(special)}))
                               .to_int64();
    frame::Session& s = app();
    if (choice == 1 && !read_only) {
        const int code = static_cast<int>(Decimal::val(l.taxcode).to_int64());
        const Decimal tax = frame::tax_calc_inc(s.company().app_tax_tables, l.each, code, 4).tax;
        g.e->set_value(Value(l.each - tax));
        check_cell(r, 5);
        doc_.line(n).tax_free_each = doc_.line(n).each;
        return;
    }
    if (choice != 2 || !special) return;
    const Decimal price = special_price_each(book(), l);
    const std::string sku = text::trim(text::left(text::pad_right(l.desc, 20), 20));
    if (s.message_box("Keep " + frame::money_text(s, price, "999,999,999.9999") + " as the special price of " +
                          sku + " to this customer?  ",
                      "Confirm", forms::Icon::Question, forms::Buttons::YesNo, 1) != forms::Answer::Yes)
        return;
    const Result<bool> saved =
        save_special_price(book(), customer_->acode, l, [this] { set_help_line(special_price_locked_text); });
    if (!saved) {
        s.message_box(saved.reason(), "Special price not saved", forms::Icon::Stop);
        return;
    }
    set_help_line("Special price to customer saved.");
}

}  // namespace acc::sales
