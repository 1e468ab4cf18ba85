// The item views' windows: sales to a customer, age of stock, sales analysis.
#include "stock/windows/sc_stock_item_views.h"
#include "stock/windows/sc_placed.h"

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/link_pointer.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"
#include "stock/sc_item_analysis.h"
#include "stock/sc_item_views.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;
namespace sc_mh = data::sc_mh;
namespace sc_mo = data::sc_mo;
namespace sc_st = data::sc_st;

constexpr const char* lookup_failed = "Lookup failed";
constexpr const char* figure_picture = "999,999,999.99";

// An archived item with the code AB12 shows as "AB12 [ARCHIVED]", while others show the code
// alone.
std::string archived(const StockCodeRecord& r) { return r.sku + (r.archived() ? " [ARCHIVED]" : ""); }
// Brings a window parameter to the eight-character form used for the seeks and engine calls: 42
// becomes six spaces and 42.
std::string code8(const Value& v) { return text::pad_left(text::trim(text_of(v)), 8); }
// The trim drops the padding of the picture, so that a caption starts with the figure itself.
std::string figure(const frame::Session& s, const Decimal& v) {
    return text::trim(frame::report_format(s, Value(v), figure_picture));
}
// The code a row keeps after its visible columns (from position `at`, 8 characters).
std::string row_code(const forms::ListBox& l, size_t at) {
    // The index counts from 1, and anything outside 1 to row_count means that no row is chosen.
    const int i = l.list_index();
    if (i < 1 || i > l.row_count()) return {};
    const std::string& r = l.row(i);
    // Position at also counts from 1. If at were 61, the row would need 60 + 8 = 68 characters and
    // the code would start at offset 60. A shorter row gives an empty string, not part of a code.
    return r.size() >= at - 1 + 8 ? r.substr(at - 1, 8) : std::string();
}
}  // namespace

// ---- Sales of an item to a customer.

sc_stock_customer_sales::sc_stock_customer_sales()
    : Window("sc_stock_customer_sales"),
      lbl_sku(captioned(*this, "lbl_sku", "Stock Code:", 8, 8, 90, 380)),
      lbl_desc(captioned(*this, "lbl_desc", "Description:", 8, 30, 90, 380)),
      lbl_accno(captioned(*this, "lbl_accno", "A/c Code:", 8, 58, 90, 380)),
      lbl_name(captioned(*this, "lbl_name", "Customer:", 8, 80, 90, 380)),
      lst_sales(placed(add<forms::ListBox>("lst_sales"), 8, 110, 470, 282)),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 400, 90, 26)),
      cmd_invoice(placed(add<forms::Button>("cmd_invoice", "Invoice Details"), 104, 400, 130, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 388, 400, 90, 26)) {
    uses_tables({"sl_ac", "sl_th", "sc_sf", "sc_mo", "sc_mh"});
    set_caption("Sales of Stock Item to Customer");
    set_width(486);
    set_height(434);
    lst_sales.set_heading(item_view::customer_sales_heading);
    // The rows run on past this width with the reference that open_invoice needs. It stays out of
    // sight, but row_code still reads it from the full text.
    lst_sales.set_visible_width(static_cast<int>(item_view::customer_sales_shown));
    cmd_ok.set_cancel(true);
    cmd_ok.on_click = [this] { Release(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    cmd_invoice.on_click = [this] { open_invoice(); };
    lst_sales.on_click = [this] { row_chosen(); };
    // The button is set for this row before it is tested, so the double click follows the same
    // rule as the button and runs the same handler.
    lst_sales.on_dbl_click = [this] {
        row_chosen();
        if (cmd_invoice.enabled()) app().click(cmd_invoice);
    };
    lst_sales.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_sales); };
    for (forms::Label* l : {&lbl_accno, &lbl_name}) {
        l->on_click = [this] { open_customer(); };
        // The right is passed as a function because may_see_sales_ gets its value in Init, after
        // this constructor has run. A plain value taken here would be too early.
        frame::link_pointer(*l, [this] { return may_see_sales_; });
    }
}

bool sc_stock_customer_sales::Load() {
    frame::setup(*this, name(), caption());
    // The setup call above gets the bare caption and the prefix is added afterwards. The help
    // button reads caption() when it is clicked, so it passes the prefixed form.
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

bool sc_stock_customer_sales::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::use_list_font(app(), {&lst_sales});
    const frame::Book b = app().book(session(), name());
    const std::string scode = code8(param(1));
    const std::optional<StockCodeRecord> item = sc_item_code_record(b, scode);
    if (!item) {
        app().message_box("Stock item could not be found?     ", lookup_failed, Icon::Stop);
        return false;
    }
    // Kept in a member because open_customer passes it on after Init has ended.
    acode_ = code8(param(2));
    db::Cursor& ac = session().select("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    // The seek also leaves the cursor on the account, and the account code and name captions below
    // are read from that record. Moving the cursor in between would show another customer.
    if (!ac.seek_exact(acode_)) {
        app().message_box("Customer account could not be found?     ", lookup_failed, Icon::Stop);
        return false;
    }
    lbl_sku.set_caption(archived(*item));
    lbl_desc.set_caption(item->desc);
    lbl_accno.set_caption(ac.trimmed(data::sl_ac::ac_accno));
    lbl_name.set_caption(ac.trimmed(data::sl_ac::ac_name));
    // The right is read once per opening. The link pointer, the two labels and the invoice button
    // all go by this copy.
    may_see_sales_ = app().rights().may_open(Area::sales_ledger);
    if (may_see_sales_) {
        lbl_accno.set_help_text("Click to view the customer's account.");
        lbl_name.set_help_text("Click to view the customer's account.");
    }
    std::vector<std::string> rows;
    // The lines are moved out of the list, which is not used again after the loop.
    for (ItemListRow& r : sc_customer_sales(b, scode, acode_).rows) rows.push_back(std::move(r.line));
    lst_sales.set_rows(std::move(rows));
    // No row has been clicked yet, so the button stays off until row_chosen finds a reference.
    cmd_invoice.set_enabled(false);
    return true;
}

void sc_stock_customer_sales::row_chosen() {
    // Both conditions are needed: the right to the sales ledger, and a reference to look up. A row
    // without one leaves the button off.
    cmd_invoice.set_enabled(may_see_sales_ && !text::trim(row_code(lst_sales, item_view::customer_sales_ref_at)).empty());
}

void sc_stock_customer_sales::open_customer() {
    if (may_see_sales_) app().doform("sl_account_details", {Value(acode_)});
}

// Goes from the row's reference to the movement header, from the header's mh_tcode to the sales
// ledger transaction, and then shows that transaction. A step that finds nothing reports it and
// ends the search.
void sc_stock_customer_sales::open_invoice() {
    const std::string href = row_code(lst_sales, item_view::customer_sales_ref_at);
    // The conditions behind the button are tested again, so the method does nothing on a blank
    // reference even if it is reached another way.
    if (!may_see_sales_ || text::trim(href).empty()) return;
    db::Cursor& mh = session().select("sc_mh");
    mh.set_order(sc_mh::by_href);
    if (!mh.seek_exact(href)) {
        app().message_box("Stock movement header data could not be found?     ", lookup_failed, Icon::Stop);
        return;
    }
    db::Cursor& th = session().select("sl_th");
    th.set_order(data::sl_th::by_code);
    if (!th.seek_exact(mh.text(sc_mh::mh_tcode))) {
        app().message_box(app().company().app_sl + " transaction not found?     ", lookup_failed, Icon::Stop);
        return;
    }
    // The call gets the context and no key, so the transaction found by the seek just above has to
    // be the current record when it is made. Do not select or move another cursor in between.
    const std::string problem = frame::show_transaction(ctx());
    // The result is a text in which empty means success; anything else is the problem to show.
    if (!problem.empty()) app().message_box(problem + "     ", "Problem", Icon::Exclamation);
}

void sc_stock_customer_sales::Unload() { frame::update_form_data(*this); }

// ---- Age of stock.

sc_stock_age::sc_stock_age()
    : Window("sc_stock_age"),
      lbl_sku(captioned(*this, "lbl_sku", "Stock Code:", 8, 8, 130, 420)),
      lbl_desc(captioned(*this, "lbl_desc", "Description:", 8, 30, 130, 420)),
      lbl_qty(captioned(*this, "lbl_qty", "Quantity in Stock:", 8, 58, 130, 140)),
      lbl_cost(captioned(*this, "lbl_cost", "Average Cost:", 8, 80, 130, 140)),
      lst_age((placed(add<forms::Label>("lbl_cost_note", "(unit cost)"), 280, 80, 100, 20),
               placed(add<forms::ListBox>("lst_age"), 8, 110, 580, 282))),
      cmd_ok(placed(add<forms::Button>("cmd_ok", "OK"), 8, 400, 70, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 84, 400, 70, 26)),
      cmd_original(placed(add<forms::Button>("cmd_original", "Original Transaction"), 160, 400, 160, 26)),
      cmd_movement(placed(add<forms::Button>("cmd_movement", "Movement Details"), 326, 400, 150, 26)),
      cmd_print(placed(add<forms::Button>("cmd_print", "Print List"), 482, 400, 106, 26)) {
    uses_tables({"sc_sf", "sc_st", "sc_mo", "sc_mh", "sl_th", "pl_th", "ac_st"});
    set_caption("Age of Stock");
    set_width(596);
    set_height(434);
    // As in the customer sales list, the text beyond this width holds a code, here the movement
    // reference that both row buttons use.
    lst_age.set_visible_width(static_cast<int>(item_view::age_shown));
    cmd_ok.set_cancel(true);
    cmd_ok.on_click = [this] { Release(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    lst_age.on_click = [this] { row_chosen(); };
    lst_age.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_age); };
    cmd_original.on_click = [this] { open_original(); };
    // The reference is read at the click and a blank one is ignored, so the movement window is not
    // opened without a movement.
    cmd_movement.on_click = [this] {
        const std::string mref = chosen_mref();
        if (!text::trim(mref).empty()) app().open("sc_movement_details", {Value(mref)});
    };
    // Prints what the list holds at that moment, with the heading that load_list chose. The width
    // passed is the visible one, which does not count the reference at the end of each row.
    cmd_print.on_click = [this] {
        frame::print_list(ctx(), caption(), lst_age.heading(), lst_age.row_count(),
                          static_cast<int>(item_view::age_shown), lst_age.rows());
    };
}

bool sc_stock_age::Load() {
    frame::setup(*this, name(), caption());
    set_caption(app().company().app_sc + "  -  " + caption());
    return true;
}

bool sc_stock_age::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::use_list_font(app(), {&lst_age});
    const frame::Book b = app().book(session(), name());
    // Kept in a member because load_list needs it again at each later activation.
    scode_ = code8(param(1));
    const std::optional<StockCodeRecord> item = sc_item_code_record(b, scode_);
    if (!item) {
        app().message_box("No information on this stock item could be located?     ", lookup_failed, Icon::Stop);
        return false;
    }
    db::Cursor& st = session().select("sc_st");
    st.set_order(sc_st::by_code);
    // A second lookup is needed because the code record supplies the code and description, while
    // the quantity and cost come from this one. The window does not open without both.
    if (!st.seek_exact(scode_)) {
        app().message_box("Stock item data record not found?     ", lookup_failed, Icon::Stop);
        return false;
    }
    lbl_sku.set_caption(archived(*item));
    lbl_desc.set_caption(item->desc);
    // Serves both as the quantity shown and as the divisor of the total cost: 50.00 over 4 in
    // stock shows 12.50. A stock of zero must not reach the division.
    const Decimal stock = st.number(sc_st::st_qty_stk);
    lbl_qty.set_caption(figure(app(), stock));
    // No stock, no average cost.
    lbl_cost.set_caption(stock.is_zero() ? std::string() : figure(app(), st.number(sc_st::st_tot_cst) / stock));
    // Has to come after scode_ is set, and runs here because the first Activate skips its own
    // load.
    load_list();
    return true;
}

void sc_stock_age::Activate() {
    // The first activation follows the opening, which has just loaded the list.
    if (!shown_) shown_ = true;
    else load_list();
}

void sc_stock_age::load_list() {
    AgeList a = sc_stock_age_rows(app().book(session(), name()), scode_);
    // The heading is chosen at each load, together with the rows, because the list can come with
    // or without the remaining column.
    const char* heading = a.remaining ? item_view::age_heading : item_view::age_heading_plain;
    lst_age.set_heading(heading);
    // The selection is read before the rows are replaced and put back afterwards if it still fits.
    // With row 7 chosen and five rows now listed, it is not put back. What is kept is the row
    // number, not the movement.
    const int index = lst_age.list_index();
    std::vector<std::string> rows;
    for (ItemListRow& r : a.list.rows) rows.push_back(std::move(r.line));
    lst_age.set_rows(std::move(rows));
    if (index >= 1 && index <= lst_age.row_count()) lst_age.set_list_index(index);
    // The row now at the kept position may have another reference or none, so the buttons are set
    // again.
    row_chosen();
}

std::string sc_stock_age::chosen_mref() const { return row_code(lst_age, item_view::age_ref_at); }

void sc_stock_age::row_chosen() {
    // Both buttons need only a movement reference. Whether a ledger transaction stands behind it
    // is found out in open_original.
    const bool on = !text::trim(chosen_mref()).empty();
    cmd_original.set_enabled(on);
    cmd_movement.set_enabled(on);
}

// Goes from the movement to its header and on to the ledger transaction. The movement's type
// decides which ledger, or that the movement window is opened instead.
void sc_stock_age::open_original() {
    const std::string mref = chosen_mref();
    if (text::trim(mref).empty()) return;
    db::Cursor& mo = session().select("sc_mo");
    mo.set_order(sc_mo::by_mref);
    if (!mo.seek_exact(mref)) {
        app().message_box("Stock movement record not found?     ", lookup_failed, Icon::Stop);
        return;
    }
    const int type = static_cast<int>(mo.integer(sc_mo::mo_type));
    const bool customer = type == sold || type == returned_from_customer;
    const bool supplier = type == received_from_supplier || type == sent_back_to_supplier;
    // Sales and customer returns lead to the sales ledger, receipts and returns to a supplier to
    // the purchase ledger. Every other type ends here with the movement's own window.
    if (!customer && !supplier) {
        app().open("sc_movement_details", {Value(mo.text(sc_mo::mo_mref))});
        return;
    }
    db::Cursor& mh = session().select("sc_mh");
    mh.set_order(sc_mh::by_href);
    if (!mh.seek_exact(mo.text(sc_mo::mo_href))) {
        app().message_box("Stock movement header record not found?     ", lookup_failed, Icon::Stop);
        return;
    }
    // The code is taken from the header before the ledger's cursor is selected, and then serves
    // for either ledger.
    const std::string tcode = mh.text(sc_mh::mh_tcode);
    // Past the return above, not customer means supplier, so one flag is enough. The table, its
    // order and the ledger named in the message must all follow that same flag.
    db::Cursor& th = session().select(customer ? "sl_th" : "pl_th");
    th.set_order(customer ? data::sl_th::by_code : data::pl_th::by_code);
    if (!th.seek_exact(tcode)) {
        const frame::CompanyContext& co = app().company();
        app().message_box((customer ? co.app_sl : co.app_pl) + " transaction not found?     ", lookup_failed, Icon::Stop);
        return;
    }
    // As for an invoice, only the context is passed, so the seek above must have left the right
    // ledger record current.
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem + "     ", "Problem", Icon::Exclamation);
}

void sc_stock_age::Unload() { frame::update_form_data(*this); }

// ---- Sales analysis.

namespace {
// Entry k labels the figures that show_years puts in row k, so this order has to match the order
// of the years from sc_sales_years.
constexpr const char* year_captions[] = {"Year to Date",    "One Year Ago",   "Two Years Ago",
                                         "Three Years Ago", "Four Years Ago", "Five Years Ago"};
// Index 0 is January, one less than the month number of a date; draw_graph allows for this.
constexpr const char* month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
}  // namespace

// Members are built in the order the class declares them, and the pages are made from pgf and the
// graph from pg_graph, so the frame must be declared before its pages and the page before the
// graph. In the graph's initializer the comma operator makes the caption label first, drops that
// result and binds the graph.
sc_stock_analysis::sc_stock_analysis()
    : Window("sc_stock_analysis"),
      lbl_sku(captioned(*this, "lbl_sku", "Stock Code:", 8, 8, 90, 360)),
      lbl_desc(captioned(*this, "lbl_desc", "Description:", 8, 30, 90, 360)),
      lbl_in_stock(captioned(*this, "lbl_in_stock", "In Stock:", 8, 54, 70, 110)),
      lbl_min(captioned(*this, "lbl_min", "Min:", 196, 54, 40, 110)),
      lbl_max(captioned(*this, "lbl_max", "Max:", 354, 54, 40, 110)),
      pgf(placed(add<forms::PageFrame>("pgf"), 8, 80, 560, 300)),
      pg_graph(pgf.add_page("pg_graph", "Sales Graph")),
      pg_data(pgf.add_page("pg_data", "Sales Data")),
      pg_alternatives(pgf.add_page("pg_alternatives", "Alternatives")),
      graph((placed(pg_graph.add<forms::Label>("lbl_graph_caption", "Monthly Qty"), 8, 8, 200, 20),
             placed(pg_graph.add<ui::graphs::graphsmall>("graph_sales"), 8, 30, 344, 200))),
      cmd_close(placed(add<forms::Button>("cmd_close", "Close"), 478, 388, 90, 26)) {
    uses_tables({"sc_sf", "sc_st", "sc_to", "sc_xr"});
    set_caption("Stock Item Sales History Analysis");
    set_width(576);
    set_height(422);
    cmd_close.set_cancel(true);
    cmd_close.on_click = [this] { Release(); };
    placed(pg_graph.add<forms::Label>("lbl_month_caption", "Month"), 364, 8, 70, 20);
    placed(pg_graph.add<forms::Label>("lbl_month_qty_caption", "Quantity"), 438, 8, 100, 20);
    // The rows stand 24 apart: k = 0 at 30, k = 1 at 54. The control names count from 1, so index
    // 0 is lbl_month1. The pointers stored here are what draw_graph fills later.
    for (size_t k = 0; k < lbl_month.size(); ++k) {
        const int y = 30 + 24 * static_cast<int>(k);
        lbl_month[k] = &placed(pg_graph.add<forms::Label>("lbl_month" + std::to_string(k + 1)), 364, y, 70, 20);
        lbl_month_qty[k] = &placed(pg_graph.add<forms::Label>("lbl_month_qty" + std::to_string(k + 1)), 438, y, 100, 20);
    }
    placed(pg_data.add<forms::Label>("lbl_sales_caption", "Sales"), 130, 8, 250, 20);
    // The same left edges serve the headings and the yearly figures below, so changing one moves
    // the whole column.
    const int cols[] = {130, 250, 380};
    const char* heads[] = {"Quantity", "Value", "Profit"};
    for (int c = 0; c < 3; ++c)
        placed(pg_data.add<forms::Label>(std::string("lbl_data_") + heads[c], heads[c]), cols[c], 30, 116, 20);
    placed(pg_data.add<forms::Label>("lbl_data_markup", "Markup"), 466, 30, 80, 20);
    // One row per entry of year_captions, 26 apart, from 54 for the current year to 54 + 26 * 5 =
    // 184 for the oldest.
    for (size_t k = 0; k < 6; ++k) {
        const int y = 54 + 26 * static_cast<int>(k);
        const std::string n = std::to_string(k + 1);
        placed(pg_data.add<forms::Label>("lbl_year" + n, year_captions[k]), 8, y, 118, 20);
        lbl_year_qty[k] = &placed(pg_data.add<forms::Label>("lbl_year_qty" + n), cols[0], y, 116, 20);
        lbl_year_value[k] = &placed(pg_data.add<forms::Label>("lbl_year_value" + n), cols[1], y, 126, 20);
        lbl_year_profit[k] = &placed(pg_data.add<forms::Label>("lbl_year_profit" + n), cols[2], y, 82, 20);
        lbl_year_markup[k] = &placed(pg_data.add<forms::Label>("lbl_year_markup" + n), 466, y, 64, 20);
        // The sign has a label of its own, so show_years does not have to add it to the markup.
        placed(pg_data.add<forms::Label>("lbl_year_percent" + n, "%"), 532, y, 16, 20);
    }
    placed(pg_alternatives.add<forms::Label>("lbl_alt_heading", item_view::alternatives_heading), 8, 8, 540, 20);
    lst_alternatives = &placed(pg_alternatives.add<forms::ListBox>("lst_alternatives"), 8, 30, 540, 200);
    lst_alternatives->set_heading(item_view::alternatives_heading);
    lst_alternatives->set_visible_width(static_cast<int>(item_view::alternatives_shown));
    placed(pg_alternatives.add<forms::Label>("lbl_alt_note", "Single left click on an item above for analysis."), 8, 236,
           540, 20);
    // The alternatives are read when their page is activated and not in Init, so opening the
    // window does not wait for them and each return to the page reads them again.
    pg_alternatives.on_activate = [this] { load_alternatives(); };
    lst_alternatives->on_click = [this] {
        const std::string other = row_code(*lst_alternatives, item_view::alternatives_ref_at);
        // Opens another window of this same kind on the alternative. The second parameter makes
        // Init shift it by 20, so it does not lie exactly over a centred one.
        if (!text::trim(other).empty()) app().open("sc_stock_analysis", {Value(other), Value(int64_t{20})});
    };
    lst_alternatives->on_mouse_enter = [this] { frame::list_mouse_enter(*this, *lst_alternatives); };
    for (forms::Label* l : {&lbl_sku, &lbl_desc}) {
        l->on_click = [this] { open_item(); };
        // Asked through a function each time, as open_item also does, so pointer and click follow
        // the same right.
        frame::link_pointer(*l, [this] { return app().rights().may_open(Area::stock); });
    }
}

bool sc_stock_analysis::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_stock_analysis::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::use_list_font(app(), {lst_alternatives});
    const Value offset = param(2);
    // The offset is optional. Without a number as second parameter the window keeps the place that
    // formpos gave it.
    if (offset.kind() == Value::Kind::Number || offset.kind() == Value::Kind::Integer) {
        // From the centred place, moved down and to the right.
        const forms::Size room = app().main_window_size();
        const int by = static_cast<int>(amount_of(offset).to_int64());
        // With a main window 1000 wide and this one 576, the left edge is (1000 - 576) / 2 = 212,
        // plus 20 = 232. In a main window narrower than this one the centring part is held at 0,
        // and only the offset remains.
        set_left(std::max(0, (room.width - width()) / 2) + by);
        set_top(std::max(0, (room.height - height()) / 2) + by);
    }
    const frame::Book b = app().book(session(), name());
    scode_ = code8(param(1));
    const std::optional<StockCodeRecord> item = sc_item_code_record(b, scode_);
    if (!item) {
        app().message_box("Stock item not found?     ", lookup_failed, Icon::Stop);
        return false;
    }
    lbl_sku.set_caption(archived(*item));
    lbl_desc.set_caption(item->desc);
    if (app().rights().may_open(Area::stock))
        for (forms::Label* l : {&lbl_sku, &lbl_desc}) l->set_help_text("Click to view the stock item's details.");
    db::Cursor& st = session().select("sc_st");
    st.set_order(sc_st::by_code);
    // Unlike in the age window, a missing data record does not stop the opening. The message is
    // shown, the three quantities are not filled in, and the years and the graph still follow.
    if (st.seek_exact(scode_)) {
        lbl_in_stock.set_caption(figure(app(), st.number(sc_st::st_qty_stk)));
        lbl_min.set_caption(figure(app(), st.number(sc_st::st_qty_min)));
        lbl_max.set_caption(figure(app(), st.number(sc_st::st_qty_max)));
    } else {
        app().message_box("Stock item data record not found?     ", "Look up failed", Icon::Stop);
    }
    // This and the graph read by scode_, so both must follow its assignment above.
    show_years();
    draw_graph();
    return true;
}

void sc_stock_analysis::show_years() {
    // The figures arrive as texts and are shown unchanged. The loop runs over the six years, and
    // each label array must have an entry for every one of them.
    const std::array<SalesYear, 6> years = sc_sales_years(app().book(session(), name()), scode_);
    for (size_t k = 0; k < years.size(); ++k) {
        lbl_year_qty[k]->set_caption(years[k].qty);
        lbl_year_value[k]->set_caption(years[k].value);
        lbl_year_profit[k]->set_caption(years[k].profit);
        lbl_year_markup[k]->set_caption(years[k].markup);
    }
}

void sc_stock_analysis::draw_graph() {
    const ItemAnalysis a = sc_item_analysis(app().book(session(), name()), scode_);
    // These arrays belong to the application and not to this window, so they are filled and drawn
    // within the same call. Values left by another graph would otherwise be drawn here.
    frame::GraphArrays& g = app().graph;
    for (size_t e = 0; e < analysis_months; ++e) {
        // The graph arrays count from 1 and the analysis from 0, hence e + 1. Each month has one
        // value and two caption parts.
        g.graph_data(e + 1, 1) = Value(a.sold[e]);
        g.graph_label(e + 1, 1) = Value(a.captions[e][0]);
        g.graph_label(e + 1, 2) = Value(a.captions[e][1]);
    }
    // The eight months before the working date's, the latest first.
    const Date today = frame::working_date(app().book(session(), name()));
    for (size_t k = 0; k < lbl_month.size(); ++k) {
        // Month numbers start at 1 and the names at 0, and the list starts one month back, hence
        // the minus 2. For a working date in March, k = 0 gives 1, February, and k = 3 gives -2,
        // which becomes 10, November. The added 12 is needed because % keeps the minus sign in
        // C++.
        const int month = ((today.month() - 2 - static_cast<int>(k)) % 12 + 12) % 12;
        lbl_month[k]->set_caption(text::left(month_names[month], 3));
        // Counts back from the end of sold, whose last entry is the month before the working date.
        // Label and quantity thus move back together, and sold needs at least as many months as
        // there are labels.
        lbl_month_qty[k]->set_caption(
            text::trim(frame::report_format(app(), Value(a.sold[analysis_months - 1 - k]), "999,999,999")));
    }
    g.graph_open[0] = Value(Decimal(0));
    // Comes last because the data and captions must be in the shared arrays before the graph is
    // drawn from them.
    graph.drawgraph(g, "L", analysis_months, 1);
}

void sc_stock_analysis::load_alternatives() {
    std::vector<std::string> rows;
    for (ItemListRow& r : sc_analysis_alternatives(app().book(session(), name()), scode_).rows)
        rows.push_back(std::move(r.line));
    // Replaces the whole list, so repeated activations do not add the same alternatives twice.
    lst_alternatives->set_rows(std::move(rows));
}

void sc_stock_analysis::open_item() {
    // The labels have their click handlers whatever the rights are, so the right must be tested
    // here. Without it the click does nothing.
    if (!app().rights().may_open(Area::stock)) return;
    // The basic layout for a user in basic mode, else the layout by screen width.
    if (app().user.basic)
        app().open("sc_stock_details_basic", {Value(scode_)});
    else
        app().doform("sc_stock_details", {Value(scode_)});
}

void sc_stock_analysis::Unload() { frame::update_form_data(*this); }

// These are the names that other windows pass to open, as the Spl Prices page does for
// sc_stock_customer_sales. Each factory call makes a new window, so several analysis windows can
// be open side by side.
void register_stock_item_view_windows(forms::Registry& r) {
    r.add("sc_stock_customer_sales", [] { return std::make_unique<sc_stock_customer_sales>(); });
    r.add("sc_stock_age", [] { return std::make_unique<sc_stock_age>(); });
    r.add("sc_stock_analysis", [] { return std::make_unique<sc_stock_analysis>(); });
}

}  // namespace acc::stock
