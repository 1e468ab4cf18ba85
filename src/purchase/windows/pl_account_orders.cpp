// The supplier window's orders page (every order of the supplier, newest first, with the
// count and value of those on order, part received or completed) and its purchased stock
// page (read only when the user clicks on it, as the scan can be long).
#include "purchase/windows/pl_account_orders.h"

#include "data/tables_pl_po.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_list_common.h"

namespace acc::purchase {

namespace {

using company::Area;
using forms::Icon;

// Places the label as it makes it, so this file's pages need no layout step of their own
// afterwards.
forms::Label& label(forms::Page& p, const std::string& name, const char* caption, int x, int y, int w) {
    forms::Label& l = p.add<forms::Label>(name, caption);
    l.move(x, y, w, 20);
    return l;
}

// A row's code holds more than the order's code: the first 8 characters are the order, and the two
// status names used by flip_order_status() follow. Lookups must pass only this part.
std::string order_code(const ListedRow& r) { return r.code.substr(0, 8); }

// An amount as a list shows it ("1,234.50"), as a number for the sheet.
Value shown_number(std::string shown) {
    // Works on its own copy, so the row on show keeps its commas. "  1,234.50" loses its comma
    // here and its padding below, and "1234.50" is what gets converted.
    std::erase(shown, ',');
    return Value(Decimal::val(text::trim(shown)));
}

}  // namespace

// Each total is made as a pair, the fixed caption first and then the empty label that the member
// binds to, which load_orders() fills.
OrdersPage::OrdersPage(forms::Page& page)
    : orders(page, "orders", 6, 4, 860, 260),
      details(page_button(page, "cmd_order_details", "Details", 872, 4)),
      list_status(page_button(page, "cmd_order_list_status", "List Invoice Status", 872, 30)),
      create(page_button(page, "cmd_order_create", "Create Order", 872, 56)),
      edit_status(page_button(page, "cmd_order_edit_status", "Edit Invoice Status", 872, 82)),
      print(page_button(page, "cmd_order_print", "Print List", 872, 108)),
      total_orders((label(page, "lbl_total_orders_caption", "Total Orders:", 872, 150, 100),
                    label(page, "lbl_total_orders", "", 974, 150, 90))),
      total_value((label(page, "lbl_total_value_caption", "Total Value:", 872, 174, 100),
                   label(page, "lbl_total_value", "", 974, 174, 90))) {
    orders.list.set_heading(order_heading);
    orders.list.set_visible_width(86);
    orders.list.set_help_text("List of Purchase Orders sent to this supplier, both current and past orders.");
    details.set_help_text("Display details of selected purchase order.");
    list_status.set_help_text(
        "When an invoice is received from supplier, it can be matched up with a purchase order.  Click this button to "
        "see a list of purchase orders and whether they have beeen matched up.");
    create.set_help_text(
        "Create a purchase order for this supplier.  Stock may be added to the order manually, or automatically based "
        "on stock levels.");
}

// Built like OrdersPage, with three totals below the list. The list stays empty until
// load_purchased() runs.
PurchasedPage::PurchasedPage(forms::Page& page)
    : purchased(page, "purchased", 6, 4, 860, 236),
      latest_only(page.add<forms::CheckBox>("chk_latest", "Only display the last purchase of any one stock item.")),
      stock_details(page_button(page, "cmd_stock_details", "Stock Item Details", 872, 4)),
      transaction(page_button(page, "cmd_stock_transaction", "Transaction Details", 872, 30)),
      list_items(page_button(page, "cmd_list_items", "List Items", 872, 56)),
      list_items_pa(page_button(page, "cmd_list_items_pa", "List Items by PA", 872, 82)),
      print(page_button(page, "cmd_purchased_print", "Print", 872, 108)),
      lines((label(page, "lbl_lines_caption", "Lines:", 6, 300, 50), label(page, "lbl_lines", "", 58, 300, 100))),
      items((label(page, "lbl_items_caption", "Items:", 170, 300, 50), label(page, "lbl_items", "", 222, 300, 140))),
      cost((label(page, "lbl_cost_caption", "Total cost:", 374, 300, 80), label(page, "lbl_cost", "", 456, 300, 160))) {
    // add() gives the box no position, so it is placed here, below the list and above the row of
    // totals at 300.
    latest_only.move(380, 270, 480, 22);
    purchased.list.set_heading(purchased_heading);
    purchased.list.set_visible_width(95);
    purchased.list.set_help_text("List of stock items purchased from this supplier.");
    stock_details.set_help_text("Display details of selected stock item.");
    transaction.set_help_text(
        "Display full details of the purchase transaction the included the selected stock item.");
    print.set_help_text(
        "Print this list of items purchased.  A form will appear asking you to select an output device/method.");
    list_items.set_help_text(
        "List all items that can be supplied by this supplier, as set up in each stock item record.");
    list_items_pa.set_help_text(
        "List all items that can be supplied by this supplier, as set up in each stock item record, in Purchase "
        "Analysis code order.");
}

// ---------------------------------------------------------------- state

void pl_account_details::clear_orders() {
    // Empties both pages. The kept totals are not reset, only their captions, as the next load of
    // page 0 works them out again. Create and the two print buttons are left to
    // set_order_buttons().
    orders_.orders.clear();
    purchased_.purchased.clear();
    // The record of items already met belongs to the pages read so far, so it goes when they go.
    purchased_.seen.clear();
    for (forms::Label* l : {&orders_.total_orders, &orders_.total_value, &purchased_.lines, &purchased_.items,
                            &purchased_.cost})
        l->set_caption("");
    for (forms::Button* b : {&orders_.details, &orders_.list_status, &orders_.edit_status, &purchased_.stock_details,
                             &purchased_.transaction, &purchased_.list_items, &purchased_.list_items_pa})
        b->set_enabled(false);
}

void pl_account_details::set_order_buttons() {
    // Create needs three things at once: an existing account on show, the right to add purchase
    // orders, and a status other than stopped. The status is taken from the list's present choice
    // on the window, so this has to run again when that choice changes.
    const bool shown = state_ == State::existing;
    orders_.create.set_enabled(shown && app().rights().may_add(Area::purchase_orders) &&
                               cbo_status_.list_index() != supplier_status::stopped);
    for (forms::Button* b : {&orders_.print, &purchased_.print}) b->set_enabled(true);
}

// ---------------------------------------------------------------- orders

void pl_account_details::load_orders(int page) {
    // Page 0 begins a new walk through the supplier's orders and counts the totals again. Other
    // pages go on from the positions kept in pages, so page 0 has to be loaded before them.
    if (!lists_shown()) return;
    if (page == 0) {
        orders_.orders.pages.reset({pl_orders_key(acode_)});
        // The totals cover all the orders that pl_order_totals() counts for the supplier, not just
        // the page shown, and so they need no new count on each turn of the page.
        orders_.totals = pl_order_totals(book(), acode_);
    }
    orders_.orders.show(pl_order_page(book(), orders_.orders.pages, page, orders_.invoice_status), page);
    const frame::NumberFormats f = app().number_formats();
    // The mask yields a padded figure; trimming it lets the caption start at the label's left
    // edge.
    orders_.total_orders.set_caption(
        text::trim(frame::report_format(f, Value(Decimal(orders_.totals.count)), "999,999,999")));
    orders_.total_value.set_caption(text::trim(frame::report_format(f, Value(orders_.totals.value), "999,999,999.99")));
    // The row chosen stays chosen across a rebuild, and its buttons with it.
    order_clicked();
    // This button changes the whole list, so it needs some row to be there but none to be chosen.
    orders_.list_status.set_enabled(!orders_.orders.rows.empty());
}

// Brings the two buttons that act on a single order into line with the selection. load_orders()
// and the double click call it too, not only a click.
void pl_account_details::order_clicked() {
    const bool on = orders_.orders.chosen() != nullptr;
    orders_.details.set_enabled(on);
    orders_.edit_status.set_enabled(on);
}

// The status column shows the other name kept with each row; the list is not read again.
void pl_account_details::flip_order_status() {
    orders_.invoice_status = !orders_.invoice_status;
    orders_.list_status.set_caption(orders_.invoice_status ? "List Order Status" : "List Invoice Status");
    std::vector<std::string> lines;
    for (ListedRow& r : orders_.orders.rows) {
        // After the 8 characters of the order's code come the order status and then the invoice
        // status, each order_status_width long. A code too short to hold both leaves its line as
        // it was. The replacement has the same width as the text it replaces, so the columns after
        // it do not shift.
        if (r.code.size() >= 8 + 2 * order_status_width)
            r.line.replace(order_status_at, order_status_width,
                           r.code.substr(orders_.invoice_status ? 8 + order_status_width : 8, order_status_width));
        // Outside the test, so unchanged rows are added too and a list index still points at the
        // same entry of rows.
        lines.push_back(r.line);
    }
    // Read before the lines are replaced and put back afterwards, so the user keeps the same place
    // and choice. The number of rows has not changed, so both indexes still fit.
    const int top = orders_.orders.list.top_index(), chosen = orders_.orders.list.list_index();
    orders_.orders.list.set_rows(std::move(lines));
    orders_.orders.list.set_top_index(top);
    orders_.orders.list.set_list_index(chosen);
}

// show_transaction() is given no order code, only the context, so the order has to be found in
// po_th first, with that table selected.
void pl_account_details::order_details() {
    const ListedRow* r = orders_.orders.chosen();
    if (!r) return;
    // po_th is not among the tables the window names in uses_tables, so it may not be open yet.
    db::Cursor& th = session().is_open("po_th") ? session().select("po_th") : session().open("po_th");
    th.set_order(data::po_th::by_code);
    // The list is a copy read earlier, so an order on it may no longer be there to find.
    if (!th.seek_exact(order_code(*r))) {
        app().message_box("Purchase Order details could not be found?  ", "Lookup failed", Icon::Stop);
        return;
    }
    // An empty text means that it worked; anything else is the message to show.
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem, "Problem", Icon::Stop);
}

// The printed list holds the page on show, with totals for the whole supplier beneath it. The
// spreadsheet, when one is wanted, gets the orders of all pages.
void pl_account_details::print_orders() {
    std::vector<std::string> lines;
    for (const ListedRow& r : orders_.orders.rows) lines.push_back(r.line);
    lines.push_back("");
    lines.push_back("Total Orders: " + orders_.total_orders.caption() + "    Total Value: " + orders_.total_value.caption());
    // The count passed on includes the blank line and the totals line, so both must be added
    // before this call.
    frame::print_list(ctx(), "Purchase Orders",
                      "Orders given to A/c: " + boxed(txt_accno_) + "   Supplier: " + boxed(txt_name_) + "\r\r" +
                          order_heading,
                      static_cast<int>(lines.size()), 85, lines, 2);
    frame::Session& app_ = app();
    // Looked at only after print_list() has run; at zero or below there is no sheet to fill and
    // the work ends here.
    if (app_.report.spreadsheet <= 0) return;
    spreadsheet_heading(app_, boxed(txt_accno_), boxed(txt_name_),
                        {"Ord.Date", "Date.Req", "Del.Date", "Status", "OrderNo", "Description/Job", "Value"});
    // Every order of the supplier, not only the page shown.
    frame::IndexPages all(account_list_rows);
    all.reset({pl_orders_key(acode_)});
    // Whether more follows is known only once page n has been read, so the test stands at the end.
    // A supplier with no orders reads one empty page and stops.
    for (int n = 0;; ++n) {
        for (const ListedRow& r : pl_order_page(book(), all, n, orders_.invoice_status)) {
            const std::string& l = r.line;
            int k = 0;
            // Start and width of six columns in the fixed-width line, sent to A to F as k goes up.
            // They must agree with how pl_order_page() sets out a line and with the headings
            // above. The fourth is the status column, so the sheet follows the user's choice of
            // order or invoice status.
            for (auto [at, width] : {std::pair{0, 8}, {9, 8}, {18, 8}, {27, 13}, {41, 8}, {50, 20}})
                frame::spreadsheet_cell_row(app_, std::string(1, static_cast<char>('A' + k++)),
                                            Value(text::trim(l.substr(at, width))));
            // The value goes in as a number and not as text, unlike the columns before it.
            frame::spreadsheet_cell_row(app_, "G", shown_number(l.substr(70, 14)));
        }
        if (!all.has_next()) break;
    }
    frame::spreadsheet_close(app_);
}

// ---------------------------------------------------------------- purchased stock

void pl_account_details::load_purchased(int page) {
    if (!lists_shown()) return;
    PurchasedPage& p = purchased_;
    const bool latest = p.latest_only.checked();
    if (page == 0) {
        // The positions, the items met and the totals start again together. If seen were kept from
        // an earlier walk, it would no longer match the pages being read.
        p.purchased.pages.reset({pl_purchased_key(acode_)});
        p.seen.clear();
        p.totals = pl_purchased_totals(book(), acode_, latest);
    }
    // The same seen is passed for each page, so what was met on earlier pages is known on later
    // ones.
    std::vector<ListedRow> rows = pl_purchased_page(book(), p.purchased.pages, page, latest, p.seen);
    // Shows the user that the read was done and found nothing. The empty code marks the line as no
    // purchase, and print_purchased() leaves it out for that reason.
    if (rows.empty() && page == 0) rows.push_back({no_purchases, ""});
    p.purchased.show(std::move(rows), page);
    const frame::NumberFormats f = app().number_formats();
    p.lines.set_caption(text::trim(frame::report_format(f, Value(Decimal(p.totals.lines)), "999,999,999")));
    p.items.set_caption(text::trim(frame::report_format(f, Value(p.totals.items), "999,999,999,999.99")));
    p.cost.set_caption(text::trim(frame::report_format(f, Value(p.totals.cost), "999,999,999,999.99")));
    // The two item lists work from the supplier's code, so they need the right to open stock but
    // no chosen row.
    const bool stock = app().rights().may_open(Area::stock);
    p.list_items.set_enabled(stock);
    p.list_items_pa.set_enabled(stock);
    purchased_clicked();
}

void pl_account_details::purchased_clicked() {
    // Both buttons open stock windows, so a chosen row is not enough without the right to that
    // area.
    const bool on = purchased_.purchased.chosen() != nullptr && app().rights().may_open(Area::stock);
    purchased_.stock_details.set_enabled(on);
    purchased_.transaction.set_enabled(on);
}

void pl_account_details::print_purchased() {
    std::vector<std::string> lines;
    // Skips the no_purchases line, which has no code.
    for (const ListedRow& r : purchased_.purchased.rows)
        if (!r.code.empty()) lines.push_back(r.line);
    lines.push_back("");
    lines.push_back("Lines: " + purchased_.lines.caption() + "   Items: " + purchased_.items.caption() +
                    "   Total value: " + purchased_.cost.caption());
    frame::print_list(ctx(), "Stock Supplied",
                      "Supplied by A/c: " + boxed(txt_accno_) + "   Supplier: " + boxed(txt_name_) + "\r\r" +
                          purchased_heading,
                      static_cast<int>(lines.size()), 96, lines, 2);
    frame::Session& app_ = app();
    if (app_.report.spreadsheet <= 0) return;
    spreadsheet_heading(app_, boxed(txt_accno_), boxed(txt_name_), {"Date", "SKU", "Description", "Quantity", "CostEach"});
    frame::IndexPages all(account_list_rows);
    all.reset({pl_purchased_key(acode_)});
    // Starts empty, because this walk begins again at page 0. With the window's own record, items
    // already listed on screen would count as met before the sheet had them.
    LatestMovements seen;
    for (int n = 0;; ++n) {
        for (const ListedRow& r : pl_purchased_page(book(), all, n, purchased_.latest_only.checked(), seen)) {
            // Columns are cut from the line by position: 0 to 7, 10 to 29, 30 to 66, 67 to 80 and
            // 81 to 94. The last two are amounts and go in as numbers. A change to how
            // pl_purchased_page() sets out a line must be made here as well.
            const std::string& l = r.line;
            frame::spreadsheet_cell_row(app_, "A", Value(text::trim(l.substr(0, 8))));
            frame::spreadsheet_cell_row(app_, "B", Value(text::trim(l.substr(10, 20))));
            frame::spreadsheet_cell_row(app_, "C", Value(text::trim(l.substr(30, 37))));
            frame::spreadsheet_cell_row(app_, "D", shown_number(l.substr(67, 14)));
            frame::spreadsheet_cell_row(app_, "E", shown_number(l.substr(81, 14)));
        }
        if (!all.has_next()) break;
    }
    frame::spreadsheet_close(app_);
}

// Joins the events of both pages to the methods above. The handlers hold this window's pointer and
// do their work only when the event comes.
void pl_account_details::wire_orders() {
    pg_orders_.on_activate = [this] { load_orders(); };
    // The purchased list is read when the user clicks on its page, not as it is shown.
    pg_purchased_.on_click = [this] { load_purchased(); };
    // The list passes the number of the page wanted, and the load method reads and shows it.
    orders_.orders.paged_by([this](int n) { load_orders(n); });
    purchased_.purchased.paged_by([this](int n) { load_purchased(n); });
    // The pointer l is captured by value, since the loop variable is gone by the time the mouse
    // enters. It points at a member of the window, which stays in place.
    for (PagedList* l : {&orders_.orders, &purchased_.purchased})
        l->list.on_mouse_enter = [this, l] { app().set_focus(l->list); };

    orders_.orders.list.on_click = [this] { order_clicked(); };
    orders_.orders.list.on_dbl_click = [this] {
        // The buttons are brought up to date first, so the double click obeys the same conditions
        // as the Details button and does nothing while that is disabled.
        order_clicked();
        if (orders_.details.enabled()) app().click(orders_.details);
    };
    orders_.details.on_click = [this] { order_details(); };
    orders_.list_status.on_click = [this] { flip_order_status(); };
    orders_.create.on_click = [this] { app().doform("po_order_create", {Value("S" + acode_)}); };
    orders_.edit_status.on_click = [this] {
        // Only the 8 characters of the order go to the window opened, without the status names
        // stored after them.
        if (const ListedRow* r = orders_.orders.chosen()) app().open("po_order_invoice", {Value(order_code(*r))});
    };
    orders_.print.on_click = [this] { print_orders(); };

    purchased_.latest_only.on_interactive_change = [this] {
        std::string& prefs = app().user.prefs;
        // The choice is kept as the 27th character of the user's preferences. A shorter text is
        // filled with spaces first, so that index 26 exists and the characters before it are left
        // as they were.
        if (prefs.size() < 27) prefs.resize(27, ' ');
        prefs[26] = purchased_.latest_only.checked() ? 'Y' : 'N';
        // The choice alters the rows, the totals and the items met, so the list is read again and
        // not just filtered.
        load_purchased();
    };
    purchased_.purchased.list.on_click = [this] { purchased_clicked(); };
    purchased_.purchased.list.on_dbl_click = [this] {
        purchased_clicked();
        if (purchased_.stock_details.enabled()) app().click(purchased_.stock_details);
    };
    purchased_.stock_details.on_click = [this] {
        // A purchased row's code has two parts of 8 characters: the second, from position 8, names
        // the stock item, and the first is what the transaction button passes.
        if (const ListedRow* r = purchased_.purchased.chosen())
            app().doform("sc_stock_details", {Value(r->code.substr(8, 8))});
    };
    purchased_.transaction.on_click = [this] {
        if (const ListedRow* r = purchased_.purchased.chosen())
            app().open("sc_movement_details", {Value(r->code.substr(0, 8))});
    };
    purchased_.list_items.on_click = [this] { app().open("sc_list_suppliers_items", {Value(acode_)}); };
    purchased_.list_items_pa.on_click = [this] { app().open("sc_list_suppliers_items_by_pa", {Value(acode_)}); };
    purchased_.print.on_click = [this] { print_purchased(); };
}

}  // namespace acc::purchase
