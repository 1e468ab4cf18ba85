// The stock item window's list pages: their controls, their activation and their loads.
#include "stock/windows/sc_stock_details_lists.h"
#include "stock/sc_quotes.h"

#include "data/tables_pl_po.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

// A click on a quote or a reservation opens it (the row's reference is its record number).
void bind_quote_rows(sc_stock_details& w, QuotesPage& q) {
    // The handler outlives this call, while q belongs to the ListPages still being built in
    // build_list_pages. So it captures the window and looks the list up in w.lists at each click,
    // which means the finished ListPages must have been stored there before a row is clicked.
    auto open_row = [&w](bool reserved) {
        PageList& l = reserved ? w.lists.quotes.reserved : w.lists.quotes.quotes;
        const int64_t recno = Decimal::val(text::trim(l.selected_ref())).to_int64();
        // Only a positive record number opens a window. With no row selected selected_ref gives an
        // empty string, which holds no record number to open.
        if (recno > 0) w.app().open(reserved ? "sc_reserve_details" : "sc_quote_details", {Value(Decimal(recno))});
    };
    q.quotes.list->on_click = [open_row] { open_row(false); };
    q.reserved.list->on_click = [open_row] { open_row(true); };
}

using company::Area;

// Pixel positions shared by the pages. A list of full height runs from 28 to 304, and the button
// column from 822 to 978.
constexpr int list_top = 28, list_h = 276, buttons_x = 822, buttons_w = 156;

// The control is created on the page, and the pointer returned refers to that same control. It can
// be used only as long as the page keeps the button.
forms::Button* button(forms::Page& p, const std::string& name, const char* caption, int x, int y, int w = buttons_w) {
    forms::Button& b = p.add<forms::Button>(name, caption);
    b.move(x, y, w, 26);
    return &b;
}
// Rows count from 0 and are 32 apart, a button of 26 and a gap of 6: row 3 lies at 28 + 96 = 124.
// Callers skip a row number to leave a space between groups of buttons.
forms::Button* side_button(forms::Page& p, const std::string& name, const char* caption, int row) {
    return button(p, name, caption, buttons_x, list_top + 32 * row);
}

// A list with its column captions above it and its cut line below it.
PageList page_list(forms::Page& p, const std::string& name, const char* heading, int x, int y, int w, int h) {
    // The captions start 22 above y, so y has to leave that room: a list at 28 has them at 6. The
    // cut line needs 24 below the list, 4 of gap and 20 of text. The control names are made from
    // `name`, so two lists on one page need different names.
    PageList l;
    l.heading = &p.add<forms::Label>("lbl_" + name + "_heading", heading);
    l.heading->move(x, y - 22, w, 20);
    l.list = &p.add<forms::ListBox>("lst_" + name);
    l.list->move(x, y, w, h);
    l.list->set_heading(heading);
    l.cut = &p.add<forms::Label>("lbl_" + name + "_cut", "");
    l.cut->move(x, y + h + 4, w, 20);
    // Hidden until PageList::show is given a capped list.
    l.cut->set_visible(false);
    return l;
}
PageList wide_list(forms::Page& p, const std::string& name, const char* heading) {
    // Starts at 8 and is 806 wide, so it ends at 814 and leaves 8 free before the button column.
    return page_list(p, name, heading, 8, list_top, buttons_x - 16, list_h);
}

// Puts a comma wherever a multiple of three digits is still to come. For 12500 that holds at i =
// 2, where 5 - 2 = 3, and gives "12,500". The test i > 0 keeps a number such as 500 from starting
// with a comma.
std::string cut_text(size_t rows) {
    const std::string digits = std::to_string(rows);
    std::string n;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) n += ',';
        n += digits[i];
    }
    return "Only the first " + n + " rows are listed.";
}

}  // namespace

// The reference behind the selected row, or an empty string when no row is selected or the index
// has no entry in refs. Callers have to allow for the empty result.
std::string PageList::selected_ref() const {
    const int i = list->list_index();
    if (i < 1 || i > list->row_count() || static_cast<size_t>(i) > refs.size()) return {};
    // The list box counts rows from 1 and refs counts from 0, so row 3 has its reference in
    // refs[2].
    return refs[static_cast<size_t>(i) - 1];
}

void PageList::clear() {
    list->clear();
    // Rows and references go together; references left behind would belong to rows no longer on
    // display.
    refs.clear();
    cut->set_visible(false);
}

// Replaces all rows and keeps the user's place as far as the new list allows. refs is rebuilt in
// the same loop as the rows, because selected_ref relies on both having the same order and length.
void PageList::show(const ItemList& l) {
    // Read before set_rows replaces the contents, since the old place is needed afterwards.
    const int index = list->list_index(), top = list->top_index();
    std::vector<std::string> rows;
    rows.reserve(l.rows.size());
    refs.clear();
    refs.reserve(l.rows.size());
    for (const ItemListRow& r : l.rows) {
        rows.push_back(r.line);
        refs.push_back(r.ref);
    }
    list->set_rows(std::move(rows));
    // The place is kept as a row number, not as a reference. If row 5 was selected and the new
    // list has 3 rows, the old index is not set again; the top row below is tested in the same
    // way.
    if (index >= 1 && index <= list->row_count()) list->set_list_index(index);
    if (top >= 1 && top <= list->row_count()) list->set_top_index(top);
    // The number shown is the count of rows actually delivered, so a capped list of 1000 rows says
    // "Only the first 1,000 rows are listed." An uncapped list gets an empty caption and the label
    // is hidden, which also removes the notice of an earlier load.
    cut->set_caption(l.capped ? cut_text(l.rows.size()) : "");
    cut->set_visible(l.capped);
}

// Creates the controls on the window's pages and returns the pointers to them. The other functions
// here reach the lists and buttons through w.lists, so the result has to be there before a page is
// activated, reloaded or emptied. Every call adds new controls, so it is meant to run once for a
// window.
ListPages build_list_pages(sc_stock_details& w) {
    ListPages p;
    p.functions = build_function_buttons(w);
    build_analysis_page(w, p.analysis);
    {
        forms::Page& g = w.pg_movement;
        MovementPage& m = p.movement;
        // The list ends at 268 and its cut line at 292, just above the buttons at 298. The four
        // buttons have gaps of 6 and together span the width of the list, from 430 to 976.
        m.list = page_list(g, "movements", item_list::movements_heading, 430, list_top, 546, 240);
        m.details = button(g, "cmd_movement_details", "Movement Details", 430, 298, 130);
        m.original = button(g, "cmd_movement_original", "Original Transaction", 566, 298, 150);
        m.adjust = button(g, "cmd_movement_adjust", "Adjust Stock Level", 722, 298, 140);
        m.print = button(g, "cmd_movement_print", "Print List", 868, 298, 108);
        m.list.list->set_help_text("List of stock movements, this includes sales, purchases, returns, etc.");
        m.details->set_help_text("Display details of the stock movement.");
        m.original->set_help_text("Display the original transaction that created the stock movement.");
        m.adjust->set_help_text("Adjust the level of items held in stock.  Perhaps due to an error, loss, or damage, etc.");
        m.print->set_help_text(
            "Print this list of stock movements. When clicked, a window will appear allowing you to select the output "
            "option, or to cancel the 'print'.");
    }
    {
        forms::Page& g = w.pg_sales;
        SalesPage& s = p.sales;
        s.list = wide_list(g, "sales", item_list::sales_heading);
        s.details = side_button(g, "cmd_sales_details", "Customer Details", 0);
        s.original = side_button(g, "cmd_sales_original", "Original Transaction", 1);
        s.print = side_button(g, "cmd_sales_print", "Print List", 3);
        s.by_month = side_button(g, "cmd_sales_by_month", "Sales by Month", 5);
        s.by_year = side_button(g, "cmd_sales_by_year", "Sales by Year", 6);
        s.list.list->set_help_text("List all sales of this stock item.");
        s.details->set_help_text("Display details of the customer who purchased or returned this item.");
        s.original->set_help_text("Display the original transaction (Invoice or Credit Note).");
        s.print->set_help_text(
            "Print this list of stock sales. When clicked, a window will appear allowing you to select the output "
            "option, or to cancel the 'print'.");
    }
    {
        forms::Page& g = w.pg_purchases;
        PurchasesPage& u = p.purchases;
        u.list = wide_list(g, "purchases", item_list::purchases_heading);
        // load_lists reads this box at each load of the page and passes its state to
        // sc_list_purchases.
        u.cost_order = &g.add<forms::CheckBox>("chk_cost_order", "List in 'Cost Each' order.");
        // (The check box's caption takes a little more than the buttons' column.)
        u.cost_order->move(buttons_x - 6, list_top, buttons_w + 10, 20);
        g.add<forms::Label>("lbl_cost_order_note", "(last 12 months)").move(buttons_x + 18, list_top + 22, 130, 20);
        // The buttons start at row 2, at 92, because the check box and its note fill the column
        // down to 70.
        u.supplier = side_button(g, "cmd_purchases_supplier", "Supplier Details", 2);
        u.original = side_button(g, "cmd_purchases_original", "Original Transaction", 3);
        u.print = side_button(g, "cmd_purchases_print", "Print List", 5);
        u.list.list->set_help_text("List all purchases of this stock item.");
        u.supplier->set_help_text("Display details of the supplier the item was supplied from or returned to.");
        u.original->set_help_text(
            "Display the original transaction (Invoice, Credit Note, Purchase Order or Delivery Note).");
        u.print->set_help_text(
            "Print this list of stock purchases. When clicked, a window will appear allowing you to select the output "
            "option, or to cancel the 'print'.");
        u.cost_order->set_help_text(
            "When selected, this will list the last 12 months of purchases in item cost order.  Showing the least "
            "expensive first.  Easily allowing you to see who the cheapest supplier is.");
    }
    {
        forms::Page& g = w.pg_po;
        OrdersPage& o = p.orders;
        o.list = wide_list(g, "orders", item_list::purch_orders_heading);
        o.details = side_button(g, "cmd_order_details", "Order Details", 0);
        o.create = side_button(g, "cmd_create_order", "Create Purchase Order", 1);
        o.print = side_button(g, "cmd_orders_print", "Print List", 3);
        o.list.list->set_help_text("List all Purchase Orders for this stock item.");
        o.details->set_help_text("Display Purchase Order details.");
        o.create->set_help_text("Create a new Purchase Order.");
        o.print->set_help_text(
            "Print this list of Purchase Orders. When clicked, a window will appear allowing you to select the output "
            "option, or to cancel the 'print'.");
    }
    {
        forms::Page& g = w.pg_quotes;
        g.add<forms::Label>("lbl_quotes_caption", "Quotes (from Cogsby):").move(8, 6, 300, 20);
        g.add<forms::Label>("lbl_reserved_caption", "Reserved Stock:").move(496, 6, 120, 20);
        g.add<forms::Label>("lbl_reserved_note", "This does NOT include items in Estimates.").move(620, 6, 356, 20);
        // These two lists start at 50 instead of 28, as their column captions at 28 have to clear
        // the page's own captions, which reach down to 26.
        p.quotes.quotes = page_list(g, "quotes", item_list::quotes_heading, 8, 50, 480, 250);
        p.quotes.reserved = page_list(g, "reserved", item_list::reserved_heading, 496, 50, 480, 250);
        // Comes after both lists are built, because it attaches the click handlers through their
        // list pointers.
        bind_quote_rows(w, p.quotes);
    }
    {
        forms::Page& g = w.pg_suppliers;
        SuppliersPage& s = p.suppliers;
        // A height of 250 puts the cut line at 282 to 302, above the legend at 306. With the usual
        // list_h the cut line would lie at 308, over the legend.
        s.list = page_list(g, "suppliers", item_list::suppliers_heading, 8, list_top, buttons_x - 16, 250);
        g.add<forms::Label>("lbl_suppliers_legend", "An * in front of the supplier name indicates preferred supplier.")
            .move(8, 306, 520, 20);
        s.part = side_button(g, "cmd_supplier_part", "Cost/Part Details", 0);
        s.add = side_button(g, "cmd_supplier_add", "Add Supplier", 2);
        s.remove = side_button(g, "cmd_supplier_remove", "Remove Supplier", 3);
        s.details = side_button(g, "cmd_supplier_details", "Supplier Details", 5);
        s.print = side_button(g, "cmd_supplier_print", "Print List", 7);
    }
    {
        forms::Page& g = w.pg_associated;
        AssociatedPage& a = p.associated;
        a.list = wide_list(g, "associated", item_list::associated_heading);
        a.details = side_button(g, "cmd_associated_details", "Item Details", 0);
        a.quantity = side_button(g, "cmd_associated_quantity", "Change Quantity", 1);
        a.associate = side_button(g, "cmd_associate", "Associate Item", 3);
        a.disassociate = side_button(g, "cmd_disassociate", "Disassociate Item", 4);
        a.print = side_button(g, "cmd_associated_print", "Print List", 6);
        a.list.list->set_help_text(
            "List other stock items that are associated with this one.  Perhaps items that are often purchased when "
            "this one is purchased.");
        a.details->set_help_text("Display stock item details.");
        a.associate->set_help_text("Associate a stock item with this one.  The new item will then appear in this list.");
        a.disassociate->set_help_text(
            "Remove a stock item from this list.   Note, it only removes the item from the list and does not delete "
            "any stock item information.");
        a.quantity->set_help_text("Change the quantity normally sold.");
        a.print->set_help_text(
            "Print this list of associated items. When clicked, a window will appear allowing you to select the output "
            "option, or to cancel the 'print'.");
    }
    {
        forms::Page& g = w.pg_supercessions;
        SupersessionsPage& s = p.supersessions;
        // Three columns: this list from 8 to 408, its buttons from 414 to 564, and the
        // alternatives from 572 to 976.
        s.supersessions = page_list(g, "supersessions", item_list::supercessions_heading, 8, list_top, 400, list_h);
        s.supersede = button(g, "cmd_supersede", "Supersede", 414, list_top, 150);
        s.add = button(g, "cmd_supersession_add", "Add Supersession", 414, list_top + 32, 150);
        s.remove = button(g, "cmd_supersession_delete", "Delete Supersession", 414, list_top + 64, 150);
        s.details = button(g, "cmd_supersession_details", "Item Details", 414, list_top + 112, 150);
        // The shorter height leaves room below for the cut line, 246 to 266, and then for the row
        // of alternative buttons at 274.
        s.alternatives = page_list(g, "alternatives", item_list::alternatives_heading, 572, list_top, 404, 214);
        s.add_alt = button(g, "cmd_alternative_add", "Add Alternative", 572, list_top + 246, 150);
        s.remove_alt = button(g, "cmd_alternative_remove", "Remove Alternative", 730, list_top + 246, 150);
        s.print = button(g, "cmd_supersession_print", "Print List", 414, list_top + 160, 150);
        s.print_alt = button(g, "cmd_alternative_print", "Print List", 886, list_top + 246, 90);
    }
    {
        forms::Page& g = w.pg_special;
        SpecialPage& s = p.special;
        s.list = wide_list(g, "special", item_list::special_heading);
        s.change = side_button(g, "cmd_special_change", "Change Price", 0);
        s.details = side_button(g, "cmd_special_details", "Customer Details", 1);
        s.sales = side_button(g, "cmd_special_sales", "Sales to Customer", 2);
        s.add = side_button(g, "cmd_special_add", "Add Customer", 4);
        s.remove = side_button(g, "cmd_special_remove", "Remove Customer", 5);
        s.remove_all = side_button(g, "cmd_special_remove_all", "Remove All Prices", 6);
        s.print = side_button(g, "cmd_special_print", "Print List", 8);
    }
    return p;
}

namespace {

// Pages are told apart by address, so `page` must be the window's own page object. An empty result
// means a page without lists of this kind, such as the details or analysis page, and callers take
// it as nothing to do. The pointers lead into `p` and are valid only while it stays in place.
std::vector<PageList*> lists_of(ListPages& p, forms::Page& page, sc_stock_details& w) {
    if (&page == &w.pg_movement) return {&p.movement.list};
    if (&page == &w.pg_sales) return {&p.sales.list};
    if (&page == &w.pg_purchases) return {&p.purchases.list};
    if (&page == &w.pg_po) return {&p.orders.list};
    if (&page == &w.pg_quotes) return {&p.quotes.quotes, &p.quotes.reserved};
    if (&page == &w.pg_suppliers) return {&p.suppliers.list};
    if (&page == &w.pg_associated) return {&p.associated.list};
    if (&page == &w.pg_supercessions) return {&p.supersessions.supersessions, &p.supersessions.alternatives};
    if (&page == &w.pg_special) return {&p.special.list};
    return {};
}

// The page's buttons as the activation sets them: `on` while a stored item is shown.
void set_page_buttons(sc_stock_details& w, forms::Page& page, bool on) {
    ListPages& p = w.lists;
    const acc::company::Rights r = w.app().rights();
    // Changing needs both a stored item on display and the window's leave to change it. The tests
    // that use `on` with a right from `r` do not depend on may_change.
    const bool change = on && w.may_change();
    if (&page == &w.pg_movement) {
        // Adjusting also needs the loaded item to have "Y" as its control flag, the answer by
        // which the system maintains its stock level.
        p.movement.adjust->set_enabled(change && w.loaded().form.control == "Y");
        // Buttons that act on a chosen row are switched off at activation, here and on the other
        // pages below.
        p.movement.details->set_enabled(false);
        p.movement.original->set_enabled(false);
    } else if (&page == &w.pg_sales) {
        p.sales.details->set_enabled(false);
        p.sales.original->set_enabled(false);
    } else if (&page == &w.pg_purchases) {
        p.purchases.supplier->set_enabled(false);
        p.purchases.original->set_enabled(false);
    } else if (&page == &w.pg_po) {
        p.orders.details->set_enabled(false);
        // Creating an order is governed by the right to add purchase orders, not by the right to
        // change this item.
        p.orders.create->set_enabled(on && r.may_add(Area::purchase_orders));
    } else if (&page == &w.pg_suppliers) {
        for (forms::Button* b : {p.suppliers.part, p.suppliers.details, p.suppliers.remove}) b->set_enabled(false);
        p.suppliers.add->set_enabled(change);
    } else if (&page == &w.pg_associated) {
        for (forms::Button* b : {p.associated.details, p.associated.quantity, p.associated.disassociate})
            b->set_enabled(false);
        p.associated.associate->set_enabled(change);
    } else if (&page == &w.pg_supercessions) {
        SupersessionsPage& s = p.supersessions;
        for (forms::Button* b : {s.remove, s.details, s.remove_alt}) b->set_enabled(false);
        for (forms::Button* b : {s.supersede, s.add, s.add_alt}) b->set_enabled(change);
    } else if (&page == &w.pg_special) {
        SpecialPage& s = p.special;
        for (forms::Button* b : {s.change, s.details, s.sales, s.remove}) b->set_enabled(false);
        s.add->set_enabled(change);
        // Goes by the right to delete in the stock area, so it can be enabled while Add Customer
        // is not, and the other way round.
        s.remove_all->set_enabled(on && r.may_delete(Area::stock));
    }
}

// The page's lists loaded from the tables, each keeping its place.
void load_lists(sc_stock_details& w, forms::Page& page) {
    ListPages& p = w.lists;
    const frame::Book b = w.book();
    const std::string& code = w.item_code();
    if (&page == &w.pg_movement) {
        p.movement.list.show(sc_list_movements(b, code));
        // Repeated here because reload_list_page comes straight to this function without
        // set_page_buttons, and the rows have just been replaced.
        p.movement.details->set_enabled(false);
        p.movement.original->set_enabled(false);
    } else if (&page == &w.pg_sales) {
        p.sales.list.show(sc_list_sales(b, code));
    } else if (&page == &w.pg_purchases) {
        p.purchases.list.show(sc_list_purchases(b, code, p.purchases.cost_order->checked()));
    } else if (&page == &w.pg_po) {
        p.orders.list.show(sc_list_purch_orders(b, code, data::po_th::status_texts));
    } else if (&page == &w.pg_quotes) {
        // What has expired is no longer reserved, and the Reserved figure shows it.
        const Result<int> released = sc_release_expired_reservations(b, code);
        // The figures are read again only when at least one reservation was released. A failed
        // release is passed over and the lists are still loaded. The release comes before both
        // lists are read, so the reserved list is taken from the tables as the release left them.
        if (released.ok() && released.value() > 0) w.refresh_figures();
        p.quotes.quotes.show(sc_list_quotes(b, code));
        p.quotes.reserved.show(sc_list_reserved(b, code));
    } else if (&page == &w.pg_suppliers) {
        p.suppliers.list.show(sc_list_suppliers(b, code));
        // Switched off on a reload too, as for the movement buttons above.
        p.suppliers.remove->set_enabled(false);
    } else if (&page == &w.pg_associated) {
        p.associated.list.show(sc_list_associated(b, code));
    } else if (&page == &w.pg_supercessions) {
        p.supersessions.supersessions.show(sc_list_supercessions(b, code));
        p.supersessions.alternatives.show(sc_list_alternatives(b, code));
        // Puts the loaded item's code back into the stock code field, replacing anything typed
        // there and not stored.
        w.Text1.set_value(Value(w.loaded().form.sku));
    } else if (&page == &w.pg_special) {
        p.special.list.show(sc_list_special(b, code));
    }
}

// The page on top at this moment, looked up at each call because the user can change it.
forms::Page& shown_page(sc_stock_details& w) { return w.pgf.page(w.pgf.active_page()); }

}  // namespace

void activate_list_page(sc_stock_details& w, forms::Page& page) {
    // The analysis page has its own display and none of these lists, so it leaves before the steps
    // below.
    if (&page == &w.pg_analysis) return show_analysis(w);
    // While a new item is being entered the user is sent back to the details page. The function
    // still goes on for the page asked for; `on` is then false, so its lists are emptied.
    if (w.inserting() && &page != &w.pg_details) w.app().activate_page(w.pgf, w.pg_details.name());
    const std::vector<PageList*> lists = lists_of(w.lists, page, w);
    if (lists.empty()) return;
    // The page frame must be enabled as well: a clone being entered disables it, and its pages
    // must not show the lists of the item it was copied from.
    const bool on = w.amending() && !w.inserting() && w.pgf.enabled();
    // Runs before load_lists, which may switch some of the same buttons off again once the rows
    // are in.
    set_page_buttons(w, page, on);
    if (!on) {
        // Without a stored item the rows of the one shown before must not stay on display.
        for (PageList* l : lists) l->clear();
        return;
    }
    load_lists(w, page);
}

// Loads only the page now on top; the other list pages are loaded when they are activated. The
// buttons are not set afresh here, apart from those load_lists itself switches off. Without a
// stored item, or on a page without lists, nothing happens.
void reload_list_page(sc_stock_details& w) {
    forms::Page& page = shown_page(w);
    if (!w.amending() || w.inserting() || lists_of(w.lists, page, w).empty()) return;
    load_lists(w, page);
}

void empty_list_pages(sc_stock_details& w) {
    // Pages are numbered from 1, so the last one is page_count itself. For a page without lists
    // lists_of returns nothing and the inner loop does not run. Only rows, references and cut
    // lines are cleared; the buttons stay as they are.
    for (int i = 1; i <= w.pgf.page_count(); ++i)
        for (PageList* l : lists_of(w.lists, w.pgf.page(i), w)) l->clear();
}

}  // namespace acc::stock
