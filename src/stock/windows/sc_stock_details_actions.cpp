// The actions of the stock item window's Movement, Sales, Purchases and P/O pages: the
// lists' selections, the windows opened from a row (the document behind a movement, the
// customer, the supplier, the order), printing the lists, and the lists' page events.
// Nothing here writes a table: the lookups read the window's tables and open the
// record's window through the drill-down.
#include <algorithm>
#include <functional>
#include <optional>

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "data/tables_so_sp.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;
namespace sc_mo = data::sc_mo;
namespace sc_mh = data::sc_mh;

constexpr const char* lookup_failed = "Lookup failed";

void stop(sc_stock_details& w, const std::string& text, const char* title) {
    w.app().message_box(text, title, Icon::Stop);
}

// The record the table is left on opened through the drill-down; a refusal is shown
// unless `quiet` (the purchase list's documents open or stay shut without a word).
void drill_down(sc_stock_details& w, db::Cursor& c, bool quiet = false) {
    // show_transaction is handed only the window's context, so the table has to be made the
    // selected one first for it to find the record the cursor stands on.
    w.session().select(c.alias());
    const std::string problem = frame::show_transaction(w.ctx());
    // An empty text means the record's window was opened; anything else is the reason it was not.
    if (!problem.empty() && !quiet) w.app().message_box(problem, "Problem", Icon::Exclamation);
}

// Finds `key` in a table of the window under `order` and opens its record; `missing`
// when it is not there. `for_lookup`: a table the window opens for this one lookup.
void open_found(sc_stock_details& w, std::string_view table, const db::IndexOrder& order, const std::string& key,
                const std::string& missing, bool for_lookup = false, bool quiet = false,
                const char* title = lookup_failed) {
    db::DataSession& data = w.session();
    // Worked out before the table is opened, because afterwards is_open would be true in either
    // case. It is true only when this call does the opening, so a table that was already in use is
    // left open at the end.
    const bool opened = for_lookup && !data.is_open(table);
    // A table that is not open is opened here even without for_lookup, but then it stays open
    // after the call.
    db::Cursor& c = data.is_open(table) ? data.get(table) : data.open(table);
    c.set_order(order);
    if (c.seek_exact(key))
        drill_down(w, c, quiet);
    else
        stop(w, missing, title);
    // Closed only after drill_down has returned, since the drill-down works from the record this
    // cursor is on; c must not be used past this point.
    if (opened) data.close(table);
}

// The one test of the job right, shared by the sales page's button and by the opening of a job
// below, so that the two can not disagree.
bool may_see_jobs(sc_stock_details& w) { return w.app().rights().may_open(Area::gearwell_service); }

// The document, order, receipt, job or movement window behind a movement.
void open_movement_document(sc_stock_details& w, const std::string& mref) {
    // This is the window's own cursor, not a private one: the lookup leaves it in mref order and
    // on the record found.
    db::Cursor& mo = w.session().get("sc_mo");
    mo.set_order(sc_mo::by_mref);
    if (!mo.seek_exact(mref)) return stop(w, "Stock movement record not found?", lookup_failed);
    const int type = static_cast<int>(mo.integer(sc_mo::mo_type));
    // Both are copied out of the movement now, as the branches below need them for the header
    // lookup, the kit and the job.
    const std::string href = mo.text(sc_mo::mo_href), acode = mo.text(sc_mo::mo_acode);
    const bool customer = type == sold || type == returned_from_customer;
    const bool supplier = type == received_from_supplier || type == sent_back_to_supplier;
    // Only these four types go through the movement header, whose source tells which ledger or
    // module holds the document. The types tested further down never look the header up.
    if (customer || supplier) {
        db::Cursor& mh = w.session().get("sc_mh");
        mh.set_order(sc_mh::by_href);
        if (!mh.seek_exact(href)) return stop(w, "Stock movement header record not found?  ", lookup_failed);
        // The source is trimmed so that it compares equal to the two-letter codes below, while
        // tcode keeps its padding because it is used as an exact key.
        const std::string source = mh.trimmed(sc_mh::mh_source), tcode = mh.text(sc_mh::mh_tcode);
        const frame::CompanyContext& co = w.app().company();
        if (customer && source == "SL")
            return open_found(w, "sl_th", data::sl_th::by_code, tcode, co.app_sl + " transaction not found?  ");
        // Here for_lookup is true: if the orders table was not open, open_found closes it again.
        // The same goes for the receipts table in the next branch.
        if (customer && source == "SO")
            return open_found(w, "so_th", data::so_th::by_code, tcode, "Sales Order not found?  ", true);
        if (customer && source == "TF")
            return open_found(w, "tf_rh", db::IndexOrder{"tf_rh", 1, "rh_receipt"}, tcode,
                              "Tillcraft receipt not found?  ", true);
        if (supplier && source == "PL")
            return open_found(w, "pl_th", data::pl_th::by_code, tcode, co.app_pl + " transaction not found?  ");
        if (supplier && source == "PO")
            return open_found(w, "po_th", data::po_th::by_code, tcode, "Purchase Order not found?  ");
        // The document is the stock module's own, so it is opened by href and not by tcode. The
        // header's type picks the window, not the movement's: a header of type
        // received_from_supplier opens the receiving window, and any other type opens the returns
        // window.
        if (supplier && source == "SC") {
            w.app().open(mh.integer(sc_mh::mh_type) == received_from_supplier ? "sc_receive_stock" : "sc_return_stock",
                         {Value(href)});
            return;
        }
        // Also reached when the source is known but does not fit the direction, for example a
        // customer movement whose header says PO.
        return stop(w, "Stock movement type not recognized?  ", "Can not display transaction");
    }
    if (type == kit_build) {
        w.app().open("sc_movement_header", {Value(href)});
        return;
    }
    // The right is tested here as well because the Movement page enables its Original button for
    // any chosen row, whatever its type. For these types acode holds the job, not a customer.
    if (type == booked_out_to_job || type == returned_from_job) {
        if (!may_see_jobs(w))
            return stop(w, "Sorry, you are not authorized to view this job record.  ", "Authorization issue");
        w.app().doform("gw_work_job_details", {Value("J"), Value(acode)});
        return;
    }
    // Every type not handled above ends here and shows the movement itself, so a new type needs a
    // branch of its own only if it has a document to open.
    w.app().open("sc_movement_details", {Value(mo.text(sc_mo::mo_mref))});
}

// The document behind a receipt of the purchase list.
void open_purchase_document(sc_stock_details& w, const std::string& href) {
    db::Cursor& mh = w.session().get("sc_mh");
    mh.set_order(sc_mh::by_href);
    if (!mh.seek_exact(href)) return stop(w, "No further details found for this purchase?  ", lookup_failed);
    const std::string source = mh.trimmed(sc_mh::mh_source), tcode = mh.text(sc_mh::mh_tcode);
    // A blank tcode would have nothing to look up, so a PL or PO header without one passes both
    // branches and ends in the last message.
    const bool coded = !text::trim(tcode).empty();
    // The titles are the system's own wording ("Lookup faied" among them).
    if (source == "PL" && coded)
        return open_found(w, "pl_th", data::pl_th::by_code, tcode,
                          "Original purchase invoice or credit note could not be found?  ", false, true, "Lookup faied");
    // The true argument silences only a refusal by the drill-down; an order that is not in the
    // table is still reported, under the title given here.
    if (source == "PO" && coded)
        return open_found(w, "po_th", data::po_th::by_code, tcode, "Original Purchase Order could not be found?  ",
                          false, true, "Lookup faied");
    // The header just found is itself the record to show, so the cursor goes straight to the
    // drill-down without a second search.
    if (source == "SC") return drill_down(w, mh, true);
    stop(w, "No further details available for this purchase?  ", "Transaction of unknown type");
}

}  // namespace

// The item and its description are taken from the window's controls, so the heading shows what is
// on screen. The double return leaves an empty line before the column captions, which must come
// last to stand directly above the rows.
std::string print_heading(sc_stock_details& w, const char* columns) {
    return "Stock item: " + text::trim(text_of(w.Text1.value())) + std::string(8, ' ') +
           "Description: " + text::trim(text_of(w.txt_desc.value())) + "\r\r" + columns;
}

// Prints the rows as they stand in the list box. With sheet heads given it can also fill a
// spreadsheet, for which `load` builds the list afresh with separate cells, because the box holds
// only finished lines of text.
void print_page_list(sc_stock_details& w, const PageList& l, const char* title, int width, const char* columns,
                     std::span<const item_list::SheetHead> heads, const std::function<ItemList()>& load) {
    frame::Session& s = w.app();
    if (heads.empty()) {
        frame::print_list(w.ctx(), title, print_heading(w, columns), l.list->row_count(), width, l.list->rows());
        return;
    }
    frame::print_list(w.ctx(), title, print_heading(w, columns), l.list->row_count(), width, l.list->rows(), 2);
    // The setting is read after print_list has returned, so the order of the two matters. Leaving
    // here also means `load` is not called, and the item's records are not read again, for an
    // ordinary print.
    if (s.report.spreadsheet <= 0) return;
    frame::spreadsheet_cell_row(s, "A", Value("Stock Code/SKU:"));
    frame::spreadsheet_cell_row(s, "C", Value(w.loaded().form.sku));
    frame::spreadsheet_cell_row(s, "A", Value("Description:"));
    frame::spreadsheet_cell_row(s, "C", Value(text::trim(text_of(w.txt_desc.value()))));
    frame::spreadsheet_cell_row(s, "A", Value(std::string()));
    // k counts from 0 but excel_column is given numbers from 1, so head 0 goes to column 1. The
    // cells below use the same sum, which keeps each value under its caption as long as heads and
    // cells have the same order.
    for (size_t k = 0; k < heads.size(); ++k)
        frame::spreadsheet_cell_row(s, frame::excel_column(static_cast<int>(k) + 1), Value(heads[k].text),
                                    heads[k].right ? "R" : "");
    // The loop binds to a member of the temporary list that load() returns, and that keeps the
    // whole list alive until the loop ends. Reaching the rows through a function call on the
    // temporary would not give the same guarantee.
    for (const ItemListRow& r : load().rows)
        for (size_t k = 0; k < r.cells.size(); ++k)
            frame::spreadsheet_cell_row(s, frame::excel_column(static_cast<int>(k) + 1), r.cells[k].value,
                                        r.cells[k].format);
    frame::spreadsheet_close(s);
}

namespace {

// The sales row's reference data: header, customer or job, type, movement.
struct SaleRef {
    // Each of the three is an eight-character piece of the row's reference, kept with its padding
    // so that it can serve as a key.
    std::string href, acode, mref;
    int type = 0;
};
// Cuts the fixed layout apart: characters 0-7 href, 8-15 acode, 16-17 type, 18-25 mref. For
// example H0000012C000004502M0000078 gives H0000012, C0000045, type 2 and M0000078.
std::optional<SaleRef> sale_ref(const std::string& ref) {
    // Covers the empty reference of a list with no chosen row too. Without the test, substr would
    // throw for a text shorter than its start position.
    if (ref.size() < 26) return std::nullopt;
    return SaleRef{ref.substr(0, 8), ref.substr(8, 8), ref.substr(18, 8),
                   static_cast<int>(Decimal::val(ref.substr(16, 2)).to_int64())};
}

void sales_selected(sc_stock_details& w) {
    SalesPage& p = w.lists.sales;
    const std::optional<SaleRef> r = sale_ref(p.list.selected_ref());
    const acc::company::Rights rights = w.app().rights();
    // Both start as false, so without a usable reference the two buttons are disabled.
    bool details = false, original = false;
    // Below 3, acode is taken as a customer and the two buttons are judged separately: a row with
    // a customer but a blank href can offer the account and not the original. From 3 up, acode is
    // taken as a job, so there is no account to show and the original depends on the job right.
    if (r && r->type < 3) {
        details = !text::trim(r->acode).empty() && rights.may_open(Area::sales_ledger);
        original = !text::trim(r->href).empty();
    } else if (r) {
        original = !text::trim(r->acode).empty() && may_see_jobs(w);
    }
    p.details->set_enabled(details);
    p.original->set_enabled(original);
}

void purchases_selected(sc_stock_details& w) {
    PurchasesPage& p = w.lists.purchases;
    const std::string ref = p.list.selected_ref();
    // The reference is href in characters 0-7 and the supplier in 8-15. The length is tested first
    // because substr(8, 8) throws on a text shorter than 8. Both parts must be filled, even for
    // the Original button, which uses only href.
    const bool both = ref.size() >= 16 && !text::trim(ref.substr(0, 8)).empty() && !text::trim(ref.substr(8, 8)).empty();
    p.supplier->set_enabled(both && w.app().rights().may_open(Area::purchase_ledger));
    p.original->set_enabled(both);
}

void wire_movement(sc_stock_details& w) {
    // The handlers below run long after this function has returned. Capturing m by reference is
    // sound because it refers to the page kept in w.lists, not to a local object.
    MovementPage& m = w.lists.movement;
    m.list.list->on_click = [&w, &m] {
        const bool row = !m.list.selected_ref().empty();
        m.details->set_enabled(row);
        m.original->set_enabled(row);
    };
    m.list.list->on_dbl_click = [&w, &m] {
        // The click handler is run first so that the button's state belongs to the row just
        // double-clicked and not to the one chosen before.
        m.list.list->on_click();
        if (m.details->enabled()) w.app().click(*m.details);
    };
    m.details->on_click = [&w, &m] {
        const std::string mref = m.list.selected_ref();
        // Read and tested again at the press, since the button's state only reflects the last
        // click on the list.
        if (!mref.empty()) w.app().open("sc_movement_details", {Value(mref)});
    };
    m.original->on_click = [&w, &m] {
        const std::string mref = m.list.selected_ref();
        if (!mref.empty()) open_movement_document(w, mref);
    };
    m.adjust->on_click = [&w] { w.open_adjustment(); };
    m.print->on_click = [&w, &m] {
        // The lambda reads the item code when the list is printed, not when the page is wired, so
        // it follows the item the window is showing.
        print_page_list(w, m.list, "Stock Item Movements", 55, item_list::movements_heading, item_list::movements_sheet,
                        [&w] { return sc_list_movements(w.book(), w.item_code(), {.cells = true}); });
    };
    for (forms::Label* l : {&w.lbl_last_stake, w.lbl_last_stake_caption}) {
        l->set_help_text(
            "Date the last time the stock item was counted. An adjustment may or may not have been required.  This "
            "item count is also recorded in the item log. Click to enter a new stock take date.");
        l->on_click = [&w] {
            // Does nothing unless an existing item is being amended; while a new one is being
            // added the click is ignored.
            if (w.amending() && !w.inserting()) w.app().open("sc_stock_details_stocktake_date", {Value(w.item_code()), Value(w.name())});
        };
    }
}

void wire_sales(sc_stock_details& w) {
    SalesPage& p = w.lists.sales;
    p.list.list->on_click = [&w] { sales_selected(w); };
    p.list.list->on_dbl_click = [&w, &p] {
        sales_selected(w);
        // Here a double click goes to the original document, while on the Movement page it opens
        // the movement's details.
        if (p.original->enabled()) w.app().click(*p.original);
    };
    p.details->on_click = [&w, &p] {
        const std::optional<SaleRef> r = sale_ref(p.list.selected_ref());
        // A button pressed without a usable row disables itself instead of opening an account with
        // no code.
        if (!r) return p.details->set_enabled(false);
        w.app().doform("sl_account_details", {Value(r->acode)});
    };
    p.original->on_click = [&w, &p] {
        // Only the mref is passed on: open_movement_document reads the movement again and decides
        // by the type stored there, with its own test of the job right.
        if (const std::optional<SaleRef> r = sale_ref(p.list.selected_ref())) open_movement_document(w, r->mref);
    };
    p.print->on_click = [&w, &p] {
        print_page_list(w, p.list, "Stock Item Sales", 80, item_list::sales_heading, item_list::sales_sheet,
                        [&w] { return sc_list_sales(w.book(), w.item_code(), {.cells = true}); });
    };
    p.by_month->on_click = [&w] { w.app().open("sc_list_stock_sales_by_month", {Value(w.item_code())}); };
    p.by_year->on_click = [&w] { w.app().open("sc_list_stock_sales_by_year", {Value(w.item_code())}); };
}

void wire_purchases(sc_stock_details& w) {
    PurchasesPage& p = w.lists.purchases;
    p.list.list->on_click = [&w] { purchases_selected(w); };
    p.list.list->on_dbl_click = [&w, &p] {
        purchases_selected(w);
        if (p.original->enabled()) w.app().click(*p.original);
    };
    p.supplier->on_click = [&w, &p] {
        const std::string ref = p.list.selected_ref();
        // The same length that purchases_selected asks for. With H0000012S0000034 the supplier
        // passed on is S0000034, and the Original button below takes H0000012.
        if (ref.size() < 16) return p.supplier->set_enabled(false);
        w.app().doform("pl_account_details", {Value(ref.substr(8, 8))});
    };
    p.original->on_click = [&w, &p] {
        const std::string ref = p.list.selected_ref();
        if (ref.size() < 16) return p.original->set_enabled(false);
        open_purchase_document(w, ref.substr(0, 8));
    };
    p.cost_order->on_interactive_change = [&w, &p] {
        // The list is built anew in the order the box now asks for; outside the amending of an
        // existing item it is left as it is.
        if (w.amending() && !w.inserting())
            p.list.show(sc_list_purchases(w.book(), w.item_code(), p.cost_order->checked()));
    };
    p.print->on_click = [&w, &p] {
        // The rows trimmed, as wide as the widest of them and the column captions.
        std::vector<std::string> rows;
        // Starts from the captions so that short rows can not make the print narrower than its
        // heading: captions of 60 and a longest row of 72 give 72, a longest row of 40 gives 60.
        size_t width = text::length(item_list::purchases_heading);
        for (const std::string& r : p.list.list->rows()) {
            rows.push_back(text::trim(r));
            width = std::max(width, text::length(rows.back()));
        }
        // Calls print_list directly because the rows are trimmed copies and not the box's own, and
        // in its form without the last argument, so no spreadsheet is filled from here.
        frame::print_list(w.ctx(), "Stock Item Purchases", print_heading(w, item_list::purchases_heading),
                          static_cast<int>(rows.size()), static_cast<int>(width), rows);
    };
}

void wire_orders(sc_stock_details& w) {
    OrdersPage& p = w.lists.orders;
    // The reference on this page is the order's record number as text, not a code. The lambda is
    // copied into both handlers, so it does not depend on this local after the function ends.
    const auto selected = [&p] { p.details->set_enabled(!text::trim(p.list.selected_ref()).empty()); };
    p.list.list->on_click = selected;
    p.list.list->on_dbl_click = [&w, &p, selected] {
        selected();
        if (p.details->enabled()) w.app().click(*p.details);
    };
    p.details->on_click = [&w, &p] {
        const std::string ref = text::trim(p.list.selected_ref());
        if (ref.empty()) return p.details->set_enabled(false);
        db::Cursor& th = w.session().get("po_th");
        // Going by number can land on a record that is marked deleted, so that counts as not found
        // too. The deleted test has meaning only after go has succeeded, hence the order of the
        // two.
        if (!th.go(Decimal::val(ref).to_int64()) || th.deleted())
            return stop(w, "Purchase Order not found?  ", lookup_failed);
        // Not quiet, unlike the purchase list: a refusal to show the order is put to the user.
        drill_down(w, th);
    };
    p.create->on_click = [&w] { w.app().doform("po_order_create", {Value("K" + w.item_code())}); };
    p.print->on_click = [&w, &p] {
        print_page_list(w, p.list, "Stock Item P/O's", 95, item_list::purch_orders_heading, item_list::purch_orders_sheet,
                        [&w] {
                            return sc_list_purch_orders(w.book(), w.item_code(), data::po_th::status_texts, {.cells = true});
                        });
    };
}

}  // namespace

void wire_list_pages(sc_stock_details& w) {
    // The Analysis page is not in this list because wire_analysis_page gives it an on_activate of
    // its own. p is captured by value, as the loop variable changes with each round and is gone
    // when the event comes.
    for (forms::Page* p : {&w.pg_movement, &w.pg_sales, &w.pg_purchases, &w.pg_po, &w.pg_quotes, &w.pg_suppliers,
                           &w.pg_associated, &w.pg_supercessions, &w.pg_special})
        p->on_activate = [&w, p] { activate_list_page(w, *p); };
    ListPages& l = w.lists;
    for (PageList* pl : {&l.movement.list, &l.sales.list, &l.purchases.list, &l.orders.list, &l.quotes.quotes,
                         &l.quotes.reserved, &l.suppliers.list, &l.associated.list, &l.supersessions.supersessions,
                         &l.supersessions.alternatives, &l.special.list}) {
        // The box's pointer is taken out so that the handler can hold it by value and does not
        // refer to the loop variable.
        forms::ListBox* box = pl->list;
        box->on_mouse_enter = [&w, box] { frame::list_mouse_enter(w, *box); };
    }
    wire_analysis_page(w);
    wire_function_buttons(w);
    wire_movement(w);
    wire_sales(w);
    wire_purchases(w);
    wire_orders(w);
    wire_suppliers(w);
    wire_supersessions(w);
    wire_special(w);
    wire_associated_page(w);
}

}  // namespace acc::stock
