/*
 * Lists the purchase orders of one type within a date range, and keeps the records behind the
 * visible lines so that a row can be acted on. Init chooses the type and dates, and load_data, run
 * by Activate, the Load button, the date switch and a deletion, fetches the rows and replaces
 * list, count and total. A list position leads through chosen() to its record, from which
 * choose_row sets the row buttons and each button's handler starts its action. loading_ and
 * suspended_ keep Activate from loading at the wrong moment, and printing can run the load again
 * to fill a spreadsheet.
 */
#include "purchase/windows/po_list_orders.h"

#include "access/rights.h"
#include "data/tables_pl_po.h"
#include "frame/procs/dates.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/po_owner.h"
#include "purchase/po_records.h"
#include "purchase/po_settings.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

using company::Area;
using forms::Icon;

namespace {

constexpr const char* view_only_suffix = "  (VIEW ONLY)";
// The button tells what pressing it will do, so this caption shows while the date range is in use
// and the next one while all dates are listed.
constexpr const char* dates_off = "Ignore dates and show ALL orders for given type";
constexpr const char* dates_on = "Use dates and show orders for the given type";
constexpr const char* total_mask = "999,999,999,999,999.99";

// A box that holds no date value gives a blank Date, which check_to treats as an open end and
// never as wrong.
Date date_of(const forms::TextBox& t) {
    const Value v = t.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

std::string not_found(const std::string& pcode) { return "Purchase Order " + text::trim(pcode) + " not found?     "; }

}  // namespace

// The control members are references, so they must be bound here. C++ initializes them in the
// order the header declares them, whatever the order written here, so a new control belongs at the
// same place in both.
po_list_orders::po_list_orders()
    : Window("po_list_orders"),
      lbl_from_(add<forms::Label>("lbl_from", "From")),
      txt_from_(add<forms::TextBox>("txt_from", Value(Date()))),
      cmd_from_(add<forms::Button>("cmd_from", "F")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      txt_to_(add<forms::TextBox>("txt_to", Value(Date()))),
      cmd_to_(add<forms::Button>("cmd_to", "F")),
      lbl_type_(add<forms::Label>("lbl_type", "Type")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      cmd_load_(add<forms::Button>("cmd_load", "Load P/O's")),
      cmd_dates_(add<forms::Button>("cmd_dates", dates_off)),
      list1_(add<forms::ListBox>("list1")),
      lbl_count_caption_(add<forms::Label>("lbl_count_caption", "Number of Purchase Orders:")),
      lbl_count_(add<forms::Label>("lbl_count")),
      lbl_total_(add<forms::Label>("lbl_total")),
      cmd_details_(add<forms::Button>("cmd_details", "Order Details")),
      cmd_received_(add<forms::Button>("cmd_received", "Order Received")),
      cmd_supplier_(add<forms::Button>("cmd_supplier", "Supplier Details")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Order")),
      cmd_invoice_(add<forms::Button>("cmd_invoice", "Invoice Status")),
      cmd_print_(add<forms::Button>("cmd_print", "  Print   List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    uses_tables({"pl_ac", "po_th", "ac_st"});
    set_caption("List Purchase Orders for All Suppliers");
    txt_from_.set_input_mask("99/99/9999");
    txt_to_.set_input_mask("99/99/9999");
    // Items are added from 1 upward so that an item's position in the box is also its type number:
    // query() passes list_index() on unchanged.
    for (int n = 1; n <= po_list_type_count; ++n) cbo_type_.add_item(po_list_type_text(n), Value(int64_t{n}));
    list1_.set_heading(std::string(po_list_heading));
    disable_row_buttons();
    cmd_print_.set_enabled(false);
    cmd_ok_.set_cancel(true);

    // Changing the start date only updates the flag on the end date, without a message, since the
    // user may be about to change that date next. The handlers return true even for a wrong entry,
    // so they don't hold the user in the field.
    txt_from_.on_valid = [this] {
        check_to(false);
        return true;
    };
    txt_to_.on_valid = [this] {
        check_to(!quiet());
        return true;
    };
    cbo_type_.on_valid = [this] {
        check_type(!quiet());
        return true;
    };
    cbo_type_.on_interactive_change = [this] { check_type(false); };
    // Counts the pointer in and out of these buttons for quiet(). Someone who leaves a field to
    // press one of them gets the field flagged but no message box in the way of the click. The
    // count stops at 0, so a leave without an enter can't make it negative.
    for (forms::Button* b : {&cmd_ok_, &cmd_help_, &cmd_from_, &cmd_to_, &cmd_dates_}) {
        b->on_mouse_enter = [this] { ++pointer_on_; };
        b->on_mouse_leave = [this] { pointer_on_ = pointer_on_ > 0 ? pointer_on_ - 1 : 0; };
    }
    cmd_from_.on_click = [this] { pick_date(txt_from_, txt_to_, true); };
    cmd_to_.on_click = [this] { pick_date(txt_to_, cbo_type_, false); };
    // An explicit request to load ends the pause that pick_date began.
    cmd_load_.on_click = [this] {
        suspended_ = false;
        load_data();
    };
    cmd_dates_.on_click = [this] { switch_dates(); };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { choose_row(); };
    list1_.on_interactive_change = [this] { choose_row(); };
    // The row is chosen first so that the buttons match it; the test then covers a double click on
    // the "No purchase orders." line, which has no record.
    list1_.on_dbl_click = [this] {
        choose_row();
        if (chosen()) open_order();
    };
    cmd_details_.on_click = [this] {
        if (check_row(cmd_details_, false)) open_order();
    };
    cmd_received_.on_click = [this] {
        if (check_row(cmd_received_, false)) receive_order();
    };
    // Passes true because this action needs the supplier's code, not the order's. The right is
    // tested again here, and a refusal turns the button off instead of showing a message.
    cmd_supplier_.on_click = [this] {
        if (!check_row(cmd_supplier_, true)) return;
        if (!app().rights().may_open(Area::purchase_ledger)) return cmd_supplier_.set_enabled(false);
        pl_account_details(app(), Value(chosen()->acode));
    };
    cmd_delete_.on_click = [this] {
        if (check_row(cmd_delete_, false)) delete_order();
    };
    cmd_invoice_.on_click = [this] {
        if (check_row(cmd_invoice_, false)) app().doform("po_order_invoice", {Value(chosen()->pcode)});
    };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool po_list_orders::Load() {
    frame::setup(*this);
    return true;
}

// Sets the starting choices before the first load. The range runs from the first day of the month
// twelve months back up to the program date: with a program date of 15 March 2024 it starts on 1
// March 2023.
bool po_list_orders::Init() {
    frame::Session& s = app();
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    // The same class serves more than one window name, and the name decides the height of the
    // list.
    list1_.set_visible_rows(name() == "po_list_orders_2" ? 24 : 15);
    if (s.rights().view_only(Area::purchase_orders)) set_caption(caption() + view_only_suffix);
    // Read once per window: choose_row and delete_order both need this setting as well as the
    // user's right to delete.
    allow_delete_ = load_po_settings(s.book(session(), name())).delete_on_order;
    cbo_type_.set_list_index(1);
    txt_from_.set_value(Value(frame::start_month(frame::sub_month(s.program.date, 12))));
    txt_to_.set_value(Value(s.program.date));
    return true;
}

// The Load button doubles as the sign of a valid type, since check_type disables it otherwise. The
// other two tests stop a second load inside a running one and a load after a date picker.
void po_list_orders::Activate() {
    if (cmd_load_.enabled() && !loading_ && !suspended_) load_data();
}

void po_list_orders::Unload() { frame::update_form_data(*this); }

Date po_list_orders::from() const { return date_of(txt_from_); }
Date po_list_orders::to() const { return date_of(txt_to_); }

PoListQuery po_list_orders::query() const {
    return PoListQuery{.type = cbo_type_.list_index(), .all_dates = all_dates_, .from = from(), .to = to()};
}

// The range is wrong only if both dates are filled in and the end lies before the start; equal
// dates select a single day. The flag is set or cleared on every call, while the message depends
// on tell.
void po_list_orders::check_to(bool tell) {
    const bool wrong = !from().blank() && !to().blank() && to() < from();
    flags_.set(txt_to_, wrong);
    if (wrong && tell)
        app().message_box("The 'to' date must be the same or later than the 'From' date.  ", "Invalid input",
                          Icon::Exclamation);
}

// Without a valid type neither the Load button nor the date switch can be used, and Activate loads
// nothing either.
bool po_list_orders::check_type(bool tell) {
    const bool chosen_one = cbo_type_.list_index() >= 1 && cbo_type_.list_index() <= po_list_type_count;
    flags_.set(cbo_type_, !chosen_one);
    cmd_load_.set_enabled(chosen_one);
    cmd_dates_.set_enabled(chosen_one);
    if (!chosen_one && tell)
        app().message_box("Please click on the down arrow to the right of the input field to select from the list.    ",
                          "Invalid selection", Icon::Exclamation);
    return chosen_one;
}

// suspended_ is set before the picker opens, because its closing gives this window the focus back
// and would start a load with dates still being edited. It stays set until the next load. No date
// or a blank one from the picker leaves the field as it was. After a start date the focus goes to
// the end date without a message; after an end date a wrong range is reported.
void po_list_orders::pick_date(forms::TextBox& field, forms::Control& next, bool is_from) {
    suspended_ = true;
    const Value v = app().call("find_date", {field.value()});
    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
    field.set_value(v);
    check_to(!is_from);
    app().set_focus(next);
}

// The boxes become read-only but keep their dates, so switching back uses the same range again.
// The list is reloaded at once to match the new mode.
void po_list_orders::switch_dates() {
    all_dates_ = !all_dates_;
    cmd_dates_.set_caption(all_dates_ ? dates_on : dates_off);
    for (forms::TextBox* t : {&txt_from_, &txt_to_}) t->set_read_only(all_dates_);
    for (forms::Button* b : {&cmd_from_, &cmd_to_}) b->set_enabled(!all_dates_);
    load_data();
}

void po_list_orders::disable_row_buttons() {
    for (forms::Button* b : {&cmd_details_, &cmd_received_, &cmd_supplier_, &cmd_delete_, &cmd_invoice_})
        b->set_enabled(false);
}

// Writes one order across columns A to N. The order must match the titles array in load_data, or
// values end up under the wrong title.
void po_list_orders::export_row(const PoListRow& r) {
    frame::Session& s = app();
    const auto cell = [&](const char* col, Value v, const char* format = "") {
        frame::spreadsheet_cell_row(s, col, std::move(v), format);
    };
    cell("A", Value(r.odate));
    cell("B", Value(r.accno));
    cell("C", Value(r.supplier));
    cell("D", Value(std::string(po_status_text(r.status))));
    cell("E", Value(text::trim(r.pcode)));
    cell("F", Value(r.desc));
    cell("G", Value(r.value));
    cell("H", Value(r.weight), "D4");
    cell("I", Value(r.solvent));
    cell("J", Value(r.ddate));
    cell("K", Value(po_list_instat_text(r.instat)));
    cell("L", Value(r.dept));
    cell("M", Value(r.cwho));
    cell("N", Value(r.auth_by));
}

void po_list_orders::load_data() {
    // The calls below can bring control back here, for instance through Activate when the focus
    // moves; a nested call returns without touching the rows.
    if (loading_) return;
    loading_ = true;
    frame::Session& s = app();
    disable_row_buttons();
    // The scroll position is taken before the "Loading....." line replaces the rows, so that it
    // can be restored at the end.
    const int top = list1_.top_index();
    list1_.set_rows({"Loading....."});
    const bool exporting = s.report.spreadsheet > 0;
    if (exporting) {
        frame::spreadsheet_cell_row(s, "A", Value("Order type:"));
        frame::spreadsheet_cell_row(s, "C", Value(po_list_type_text(cbo_type_.list_index())));
        frame::spreadsheet_cell_row(s, "A", Value(std::string()));
        const char* titles[] = {"Ord.Date", "A/c",       "Supplier", "Status",  "P/O",     "Description/Job", "Value",
                                "Weight",   "Solvent",   "Required", "InvStatus", "Dept",  "Creator",         "Authorized"};
        // The index counts from 0 and columns from 1, so i = 6 is "Value" in column G. Columns G
        // to I, the numeric ones, get the "R" format.
        for (int i = 0; i < 14; ++i)
            frame::spreadsheet_cell_row(s, frame::excel_column(i + 1), Value(titles[i]), i >= 6 && i <= 8 ? "R" : "");
    }
    const frame::Book book = s.book(session(), name());
    // When exporting, each row handed to the callback goes to the spreadsheet through export_row;
    // otherwise an empty function is passed and only the list is filled.
    PoList list = po_list_rows(book, query(), po_list_limit,
                                 exporting ? std::function<void(const PoListRow&)>([this](const PoListRow& r) { export_row(r); })
                                           : std::function<void(const PoListRow&)>());
    rows_ = std::move(list.rows);
    found_ = list.found;
    total_ = list.total;
    std::vector<std::string> texts;
    texts.reserve(rows_.size());
    // One text per record in the same order: chosen() relies on line n of the list being element n
    // - 1 of rows_. The placeholder added next has no record, so it can't be acted on.
    for (const PoListRow& r : rows_) texts.push_back(po_list_row_text(book, r));
    if (texts.empty()) texts.push_back("No purchase orders.");
    list1_.set_rows(std::move(texts));
    list1_.set_list_index(0);
    list1_.set_top_index(std::min(top, std::max(1, list1_.row_count())));
    cmd_print_.set_enabled(!rows_.empty());
    // Done while loading_ is still true, so an Activate raised by the focus change doesn't load
    // again.
    app().set_focus(list1_);
    lbl_count_.set_caption(text::trim(frame::report_format(s, Value(Decimal(static_cast<long long>(found_))), "999,999")));
    lbl_total_.set_caption(text::trim(frame::list_amount(s, total_, total_mask)));
    suspended_ = false;
    loading_ = false;
    if (found_ > po_list_limit)
        s.message_box("Maximum number of orders (100,000) exceeded.    ", "Too much data!", Icon::Exclamation);
}

// List positions start at 1, so position 1 is rows_[0]. The result is null for no selection and
// for the placeholder line. The pointer leads into rows_ and is valid only until load_data
// replaces them.
const PoListRow* po_list_orders::chosen() const {
    const int n = list1_.list_index();
    return n >= 1 && n <= static_cast<int>(rows_.size()) ? &rows_[static_cast<size_t>(n - 1)] : nullptr;
}

// Details and invoice status are open for any real row, while the other buttons depend on rights
// and status. Receiving needs a status that counts as on order, and deletion is refused once an
// order is part received or completed.
void po_list_orders::choose_row() {
    const PoListRow* r = chosen();
    if (!r) return disable_row_buttons();
    const company::Rights rights = app().rights();
    cmd_supplier_.set_enabled(rights.may_open(Area::purchase_ledger));
    cmd_details_.set_enabled(true);
    cmd_invoice_.set_enabled(true);
    cmd_received_.set_enabled(counts_on_order(r->status) && rights.may_add(Area::purchase_orders));
    cmd_delete_.set_enabled(r->status != part_received && r->status != completed &&
                            rights.may_delete(Area::purchase_orders) && allow_delete_);
}

// Guards the button handlers: with no record, or a blank code in the field the action needs, the
// button is turned off and nothing runs. After true, chosen() is not null, which open_order,
// receive_order and delete_order rely on.
bool po_list_orders::check_row(forms::Button& b, bool supplier) {
    const PoListRow* r = chosen();
    if (!r || text::trim(supplier ? r->acode : r->pcode).empty()) {
        b.set_enabled(false);
        return false;
    }
    return true;
}

void po_list_orders::open_order() {
    const std::string pcode = chosen()->pcode;
    // show_transaction is given only the context and not the order code, so po_th must be selected
    // and standing on this order before the call.
    db::Cursor& th = session().select("po_th");
    th.set_order(data::po_th::by_code);
    if (!th.seek_exact(pcode)) {
        app().message_box(not_found(pcode), "Lookup failed", Icon::Stop);
        return;
    }
    // A refusal that comes back is shown: the user learns why nothing opened.
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem, "Problem", Icon::Exclamation);
}

void po_list_orders::receive_order() {
    const PoListRow& r = *chosen();
    if (!counts_on_order(r.status)) {
        app().message_box("Can not receive any more stock into this P/O.     ", "Invalid option", Icon::Exclamation);
        return;
    }
    if (!app().rights().may_add(Area::purchase_orders)) return cmd_received_.set_enabled(false);
    app().doform("po_order_receive", {Value(r.pcode)});
}

void po_list_orders::delete_order() {
    // A copy, not a reference, because load_data replaces rows_ after a deletion.
    const std::string pcode = chosen()->pcode;
    frame::Session& s = app();
    if (!s.rights().may_delete(Area::purchase_orders) || !allow_delete_) return cmd_delete_.set_enabled(false);
    db::Cursor& th = session().get("po_th");
    th.set_order(data::po_th::by_code);
    // The list may be older than the table, so the order is looked up before the user is asked to
    // confirm.
    if (!th.seek_exact(pcode)) {
        s.message_box(not_found(pcode), "Lookup failed", Icon::Stop);
        return;
    }
    if (s.message_box("Are you sure you want to actually delete this P/O?\n\n"
                      "(it may be better to bring up the details and then cancel it)",
                      "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    if (po_delete(s.book(session(), name()), pcode)) {
        load_data();
        return;
    }
    s.message_box("Purchase Order " + text::trim(pcode) + " could not be deleted?     ", "Delete failed", Icon::Stop);
}

void po_list_orders::print() {
    frame::Session& s = app();
    const frame::Book book = s.book(session(), name());
    std::vector<std::string> lines;
    lines.reserve(rows_.size() + 2);
    // Lines are built from the records and not read from the list box, so the "No purchase
    // orders." text is never printed.
    for (const PoListRow& r : rows_) lines.push_back(po_list_row_text(book, r));
    if (lines.empty()) return;
    lines.push_back("");
    // The totals come from the labels, so they show the figures of the last load, as on screen.
    lines.push_back("Number of Purchase Orders: " + lbl_count_.caption() + "   Total value (including any " +
                    s.company().app_tax + "): " + lbl_total_.caption());
    const int width = static_cast<int>(po_list_heading.size());
    frame::print_list(ctx(), caption(), std::string(po_list_heading), static_cast<int>(lines.size()), width, lines, 2);
    // With a spreadsheet in use, loading again is what sends the rows: load_data sees the same
    // setting and writes titles and rows. The spreadsheet is closed only after that.
    if (s.report.spreadsheet <= 0) return;
    load_data();
    frame::spreadsheet_close(s);
}

}  // namespace acc::purchase
