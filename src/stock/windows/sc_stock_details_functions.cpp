// The stock item window's function buttons (the windows about the item on display) and
// its clickable stock figures.
#include "frame/session.h"
#include "frame/window/link_pointer.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

using company::Area;

// A column beside the header and the page frame.
constexpr int column_x = 1002, button_w = 138, button_h = 24, button_step = 28;

// Here n is the place in the column, counted from 0 at the top. With n = 3 the button starts at 8
// + 28 * 3 = 92, which is 4 below the end of the one above it (64 + 24 = 88).
forms::Button* function_button(sc_stock_details& w, const std::string& name, const char* caption, int n) {
    forms::Button& b = w.add<forms::Button>(name, caption);
    b.move(column_x, 8 + button_step * n, button_w, button_h);
    return &b;
}

// The window shows a stored item (not a new one, not a clone being entered).
bool on_item(const sc_stock_details& w) { return w.amending() && !w.inserting() && !w.clone; }
// The figures lead somewhere only in an editable window on a stored item.
bool figures_clickable(const sc_stock_details& w) { return on_item(w) && w.editable(); }

void open_with_code(sc_stock_details& w, const char* window) { w.app().open(window, {Value(w.item_code())}); }

}  // namespace

// Only creates and places the buttons. The result has to be stored in w.lists.functions before the
// other functions here are called, since they follow its pointers without a test for null.
FunctionButtons build_function_buttons(sc_stock_details& w) {
    FunctionButtons f;
    f.kit = function_button(w, "cmd_kit", "Kit   Parts", 0);
    f.report = function_button(w, "cmd_stock_report", "Stock Report", 1);
    f.age = function_button(w, "cmd_stock_age", "Age of Stock", 2);
    f.quote = function_button(w, "cmd_quote", "Quote Price", 3);
    f.reserve = function_button(w, "cmd_reserve", "Reserve Stock", 4);
    f.images = function_button(w, "cmd_images", "Images", 5);
    f.docs = function_button(w, "cmd_docs", "List  Docs", 6);
    f.estimates = function_button(w, "cmd_estimates", "List Est/Pro", 7);
    f.cost = function_button(w, "cmd_cost_analysis", "Cost Analysis", 8);
    f.sp_estimates = function_button(w, "cmd_sp_estimates", "List S/P Ests.", 9);
    f.sales_orders = function_button(w, "cmd_sales_orders", "Sales Orders", 10);
    f.history = function_button(w, "cmd_movement_history", "Movmnt History", 11);
    f.count = function_button(w, "cmd_record_count", "Record Count", 12);
    f.reserve->set_help_text(
        "Reserve some stock.  This will prevent the stock being used/sold else where.  But bear in mind the system "
        "will allow negative stock quantities.  So it can not be  guaranteed.");
    f.count->set_help_text(
        "Record date stock item was counted. If any changes in quantity are required, use the 'Adjust Stock' button.");
    f.cost->set_help_text("Display a list of costings for the item based on each costing method available in the software.");
    return f;
}

// Works the buttons out afresh from the window's state, so it must be called again whenever the
// item or the mode changes. With after_new_save the estimate and sales order lists stay disabled,
// as they do until a later call without it.
void set_function_buttons(sc_stock_details& w, bool after_new_save) {
    FunctionButtons& f = w.lists.functions;
    if (w.clone) {
        // A clone being entered keeps only the history and the count of the item it came from.
        for (forms::Button* b : {f.kit, f.report, f.age, f.quote, f.reserve, f.images, f.docs, f.estimates, f.cost,
                                 f.sp_estimates, f.sales_orders, &w.cmd_adjust})
            b->set_enabled(false);
        return;
    }
    const acc::company::Rights r = w.app().rights();
    const bool item = w.amending() && !w.inserting();
    const bool change = item && w.may_change();
    const bool controlled = item && w.loaded().form.control == "Y";
    // Follows the answer now in the input, unlike the control test above, which follows the loaded
    // item. An unsaved kit answer therefore already counts.
    f.kit->set_enabled(item && text::trim(text_of(w.txt_kit.value())) == "Y");
    for (forms::Button* b : {f.report, f.age, f.images, f.docs, f.history}) b->set_enabled(item);
    for (forms::Button* b : {f.quote, f.reserve, f.count}) b->set_enabled(change);
    w.cmd_adjust.set_enabled(change && controlled);
    // Wants a stock-controlled item but no right to change it, as looking at costs alters nothing
    // on the item.
    f.cost->set_enabled(controlled);
    // Each of these three lists belongs to another area, so the user must also have the right to
    // open that area.
    f.estimates->set_enabled(item && !after_new_save && r.may_open(Area::sales_ledger));
    f.sp_estimates->set_enabled(item && !after_new_save && r.may_open(Area::prospecting));
    f.sales_orders->set_enabled(item && !after_new_save && r.may_open(Area::sales_orders));
}

// Matches upper-case letters only and gives null for any other key, so the caller has to test the
// result. The button is returned whether it is enabled or not.
forms::Button* function_button_of_key(sc_stock_details& w, char key) {
    FunctionButtons& f = w.lists.functions;
    switch (key) {
        case 'E': return f.estimates;
        case 'G': return f.age;
        case 'I': return f.images;
        case 'K': return f.kit;
        case 'P': return f.report;
        case 'Q': return f.quote;
        case 'R': return f.reserve;
        default: return nullptr;
    }
}

// Run once, after the buttons are built and after txt_kit has its own handler, which is wrapped
// below. The handlers hold the window and ask for its item code at the click, so one wiring serves
// every item loaded later.
void wire_function_buttons(sc_stock_details& w) {
    FunctionButtons& f = w.lists.functions;
    f.kit->on_click = [&w] { open_with_code(w, "sc_stock_kit_list"); };
    f.report->on_click = [&w] { open_with_code(w, "sc_report_stock_details"); };
    f.age->on_click = [&w] { open_with_code(w, "sc_stock_age"); };
    f.quote->on_click = [&w] { w.app().open("sc_quote_details", {Value(std::string()), Value(w.item_code())}); };
    f.reserve->on_click = [&w] { w.app().open("sc_reserve_details", {Value(std::string()), Value(w.item_code())}); };
    f.images->on_click = [&w] {
        w.app().open("app_images", {Value("I"), Value(w.item_code()), Value(w.loaded().form.sku),
                                    Value(text::trim(text_of(w.txt_desc.value())))});
    };
    f.docs->on_click = [&w] {
        w.app().open("app_document_list", {Value("I"), Value(w.item_code()), Value(std::string()), Value(int64_t{0}),
                                           Value(text::trim(w.loaded().form.sku)),
                                           Value(text::trim(text_of(w.txt_desc.value())))});
    };
    f.estimates->on_click = [&w] { open_with_code(w, "sc_list_stock_item_estimates_sl"); };
    f.cost->on_click = [&w] { open_with_code(w, "sc_stock_cost_method_analysis"); };
    f.sp_estimates->on_click = [&w] { open_with_code(w, "sc_list_stock_item_estimates_sp"); };
    f.sales_orders->on_click = [&w] { open_with_code(w, "sc_list_stock_item_sales_orders"); };
    f.history->on_click = [&w] { open_with_code(w, "sc_stock_details_movement_history"); };
    f.count->on_click = [&w] { w.app().open("sc_stock_record_count", {Value(w.item_code()), Value(w.name())}); };
    // The kit answer switches "Kit Parts" while the item is on display.
    const auto kit_answer = w.txt_kit.on_interactive_change;
    // The assignment replaces the handler already there, so a copy of it is kept and called first;
    // without that its work would be lost.
    w.txt_kit.on_interactive_change = [&w, kit_answer] {
        if (kit_answer) kit_answer();
        // A new item or a clone is left out: its kit button stays as it is until the item is
        // stored.
        if (on_item(w)) w.lists.functions.kit->set_enabled(text::trim(text_of(w.txt_kit.value())) == "Y");
    };

    // The stock figures: each click decided from the window's state at that moment.
    enum Row { in_stock, reserved, sales_orders, purch_orders, balance };
    // The loop variable is copied into the handlers, so each figure keeps its own row after the
    // loop has moved on.
    for (int row = 0; row < 5; ++row) {
        const auto click = [&w, row] {
            if (row == sales_orders) {
                // Goes through the button, so the figure obeys the same right and opens the same
                // list. Unlike the other rows, it also works in a read-only window.
                if (w.lists.functions.sales_orders->enabled()) w.app().click(*w.lists.functions.sales_orders);
                return;
            }
            if (!figures_clickable(w)) return;
            // Rows 0 and 4 lead to the same analysis, which leaves only reserved and purchase
            // orders for the pages below.
            if (row == in_stock || row == balance) return open_with_code(w, "sc_stock_analysis_balance");
            forms::Page& page = row == reserved ? w.pg_quotes : w.pg_po;
            w.app().activate_page(w.pgf, page.name());
        };
        // A figure is clickable (and shows the hand) by the window's state at that moment.
        const auto live = [&w, row] {
            // Makes the same tests as the click, so the hand never shows over a figure that would
            // do nothing.
            return row == sales_orders ? w.lists.functions.sales_orders->enabled() : figures_clickable(w);
        };
        // The help is put together each time the mouse enters, because the state may have changed
        // since the last time. In a read-only window the reserved figure says "The quantity
        // reserved." and no more; in an editable one on a stored item the hint to click follows.
        const auto enter = [&w, row, live] {
            static const char* const explain[] = {
                "The quantity in stock now.", "The quantity reserved.", "The quantity on sales orders.",
                "The quantity on purchase orders.",
                "The 'In Stock' quantity less 'Reserved', 'Sales Orders', plus 'Purch Orders'."};
            // In the order of Row, like the texts above: a row added to the one must be added to
            // the other.
            static const char* const hint[] = {"  Click to view the stock balance analysis.",
                                               "  Click to view a list of quotes and reservations.",
                                               "  Click to view a list of sales orders.", "  Click to view a list of P/Os.",
                                               "  Click to view the stock balance analysis."};
            const std::string help = std::string(explain[row]) + (live() ? hint[row] : "");
            w.lbl_qty[static_cast<size_t>(row)]->set_help_text(help);
            w.lbl_cost[static_cast<size_t>(row)]->set_help_text(help);
        };
        // The quantity and the cost of a row share their handlers, so either one can be clicked.
        for (forms::Label* l : {w.lbl_qty[static_cast<size_t>(row)], w.lbl_cost[static_cast<size_t>(row)]}) {
            l->on_click = click;
            l->on_mouse_enter = enter;
            frame::link_pointer(*l, live);
        }
    }
}

}  // namespace acc::stock
