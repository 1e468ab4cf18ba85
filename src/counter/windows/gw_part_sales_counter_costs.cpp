// The parts counter window: the Invoice Costs page. The list of the sale's cost lines
// (kept in the sale until it is stored), the six fields of the line being entered or
// changed with their checks, finders and links, and Add Cost Item, Remove, Save and
// Clear. Storing and removing a line go through the sales document's cost entry
// (sales/sl_doc_cost_entry.h).
#include "counter/windows/gw_part_sales_counter.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "frame/window/link_pointer.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_cost_entry.h"
#include "sales/sl_doc_costs.h"
#include "stock/sc_proc.h"

namespace acc::counter {

namespace {

using company::Area;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Blanks around an entry never count, so a box holding only spaces reads as empty in the checks of
// this page that ask for an empty field.
std::string typed(const forms::TextBox* b) { return text::trim(text_of(b->value())); }
// Gives a box's content as a number whatever kind the control holds: Number and Integer values are
// taken directly, anything else goes through its text.
Decimal amount(const forms::TextBox* b) {
    const Value v = b->value();
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number()
                                                                               : Decimal::val(text_of(v));
}

}  // namespace

// The column widths are those of cost_list_row: 12 for the quantity, 2 blanks, 40 for the
// description, 8 for the supplier, then 12 and 12. The row number that ends each list row has no
// heading. Change a width in one place and the other must follow.
inline constexpr const char* cost_heading =
    "    Quantity  Description                             Supplier        Each       Total";

// Creates the entry controls and then places everything on the page. The list, the line total and
// the overall total are only moved here, not created, so lst_costs_, lbl_cost_line_ and
// lbl_cost_total_ must already point to controls when this runs.
void gw_part_sales_counter::build_cost_editor() {
    forms::Page& p = page_costs_;
    p.add<forms::Label>("lbl_cost_note",
                        "You can add/edit non stock items, and edit the cost of any items on the invoice.");
    p.add<forms::Label>("lbl_cost_heading", cost_heading);
    const std::pair<const char*, const char*> captions[] = {{"lbl_cost_panal_caption", "Purch Code"},
                                                            {"lbl_cost_qty_caption", "Quantity"},
                                                            {"lbl_cost_desc_caption", "Description"},
                                                            {"lbl_cost_supp_caption", "Supplier"},
                                                            {"lbl_cost_each_caption", "Cost Each"},
                                                            {"lbl_cost_po_caption", "Our P/O Ref."},
                                                            {"lbl_cost_line_caption", "Total:"},
                                                            {"lbl_cost_total_caption", "Total cost:"}};
    for (const auto& [n, c] : captions) p.add<forms::Label>(n, c);
    txt_cost_panal_ = &p.add<forms::TextBox>("txt_cost_panal");
    txt_cost_qty_ = &p.add<forms::TextBox>("txt_cost_qty", Value(Decimal(0)));
    txt_cost_desc_ = &p.add<forms::TextBox>("txt_cost_desc");
    txt_cost_supp_ = &p.add<forms::TextBox>("txt_cost_supp");
    txt_cost_each_ = &p.add<forms::TextBox>("txt_cost_each", Value(Decimal(0)));
    txt_cost_po_ = &p.add<forms::TextBox>("txt_cost_po");
    lbl_cost_supp_name_ = &p.add<forms::Label>("lbl_cost_supp_name", "");
    lbl_cost_panal_desc_ = &p.add<forms::Label>("lbl_cost_panal_desc", "");
    cmd_new_cost_ = &p.add<forms::Button>("cmd_new", "Add Cost Item");
    cmd_delete_cost_ = &p.add<forms::Button>("cmd_delete", "Remove Cost Item");
    cmd_save_cost_ = &p.add<forms::Button>("cmd_save", "   Save   ");
    cmd_clear_cost_ = &p.add<forms::Button>("cmd_clear", "   Clear   ");
    cmd_find_purch_code_ = &p.add<forms::Button>("cmd_find_purchase_code", "F");
    cmd_find_supplier_ = &p.add<forms::Button>("cmd_find_supplier", "F");
    txt_cost_panal_->set_tool_tip("Purchase Analysis code");
    txt_cost_po_->set_tool_tip("Our Purchase Order reference, if there is one");
    for (auto [b, tip] : {std::pair{cmd_new_cost_, "Add a new cost item"}, {cmd_delete_cost_, "Delete cost details"},
                          {cmd_save_cost_, "Save cost details"}, {cmd_clear_cost_, "Clear cost details without saving"},
                          {cmd_find_purch_code_, "Find a purchase analysis code"},
                          {cmd_find_supplier_, "Find a supplier account code"}})
        b->set_tool_tip(tip);
    // Both codes hold at most 8 characters; the list row gives the supplier a column of the same
    // width.
    for (forms::TextBox* b : {txt_cost_panal_, txt_cost_supp_}) {
        b->set_format("!");
        b->set_max_length(8);
    }
    // The same 40 characters that cost_list_row shows. A row with a stock code puts the SKU in
    // front, so there the end of a long description can drop out of the list while the line itself
    // keeps it.
    txt_cost_desc_->set_max_length(40);
    txt_cost_po_->set_max_length(8);
    txt_cost_po_->set_format("9");
    // Quantities take two decimals and unit costs four, which is why the list prints the cost each
    // with four and the line value with two.
    txt_cost_qty_->set_input_mask("999999999.99");
    txt_cost_each_->set_input_mask("9999999.9999");

    // Where they stand: the list above, the fields and buttons below it.
    const int W = width();
    lst_costs_->move(8, 32, W - 30, 300);
    p.find("lbl_cost_heading")->move(8, 10, W - 30, 20);
    p.find("lbl_cost_note")->move(8, 338, W - 30, 20);
    // The order of this table sets the vertical positions. From 362 in steps of 24 the boxes stand
    // at 362, 386, 410, 434, 458 and 482. The finders and name labels below use 362 and 434 as
    // fixed numbers, so moving the purchase code or supplier row means changing those too.
    const std::pair<const char*, forms::Control*> fields[] = {
        {"lbl_cost_panal_caption", txt_cost_panal_}, {"lbl_cost_qty_caption", txt_cost_qty_},
        {"lbl_cost_desc_caption", txt_cost_desc_},   {"lbl_cost_supp_caption", txt_cost_supp_},
        {"lbl_cost_each_caption", txt_cost_each_},   {"lbl_cost_po_caption", txt_cost_po_}};
    int y = 362;
    for (const auto& [caption, box] : fields) {
        p.find(caption)->move(8, y, 100, 22);
        box->move(112, y, box == txt_cost_desc_ ? 330 : 120, 22);
        y += 24;
    }
    cmd_find_purch_code_->move(236, 362, 24, 22);
    lbl_cost_panal_desc_->move(264, 362, 300, 22);
    cmd_find_supplier_->move(236, 434, 24, 22);
    lbl_cost_supp_name_->move(264, 434, 300, 22);
    p.find("lbl_cost_line_caption")->move(600, 458, 80, 22);
    lbl_cost_line_->move(684, 458, 160, 22);
    p.find("lbl_cost_total_caption")->move(600, 482, 80, 22);
    lbl_cost_total_->move(684, 482, 160, 22);
    cmd_new_cost_->move(600, 362, 130, 28);
    cmd_delete_cost_->move(734, 362, 130, 28);
    cmd_save_cost_->move(600, 394, 130, 28);
    cmd_clear_cost_->move(734, 394, 130, 28);
}

// The heading and the list share one font so that the columns stand under their captions. Loading
// the data then puts the page into its resting state, with every field closed.
void gw_part_sales_counter::init_costs_page() {
    frame::use_list_font(app(), {lst_costs_, page_costs_.find("lbl_cost_heading")});
    load_cost_data();
}

// Connects the page's controls to the methods below. The controls must exist already, since the
// handlers are set through their pointers.
void gw_part_sales_counter::wire_costs() {
    lst_costs_->on_mouse_enter = [this] {
        // The list is disabled while a new line is entered, so passing the mouse over it then does
        // not take the focus out of the field being typed in.
        if (lst_costs_->enabled()) app().set_focus(*lst_costs_);
    };
    lst_costs_->on_click = [this] { open_cost_line(lst_costs_->list_index()); };
    cmd_new_cost_->on_click = [this] { new_cost_click(); };
    cmd_save_cost_->on_click = [this] {
        save_cost_data();
        end_cost_edit();
    };
    cmd_clear_cost_->on_click = [this] { end_cost_edit(); };
    cmd_delete_cost_->on_click = [this] { remove_cost_click(); };
    // The fields checked on leaving, each with its check. Quantity and cost each share one, since
    // either changes the line total. The member pointer type picks the version of check_cost_supp
    // without a parameter, the one that shows notices. The purchase order reference has no check
    // and is left out.
    const std::pair<forms::TextBox*, void (gw_part_sales_counter::*)()> checks[] = {
        {txt_cost_panal_, &gw_part_sales_counter::check_cost_code},
        {txt_cost_qty_, &gw_part_sales_counter::show_cost_line_total},
        {txt_cost_desc_, &gw_part_sales_counter::check_cost_desc},
        {txt_cost_supp_, &gw_part_sales_counter::check_cost_supp},
        {txt_cost_each_, &gw_part_sales_counter::show_cost_line_total}};
    for (const auto& [b, check] : checks)
        b->on_valid = [this, b = b, check = check] {
            // A read-only box shows stored data and is not checked again; on a sold part's line
            // only the cost each is open. Save is settled either way, and the answer is true even
            // for a bad entry, so the focus can move on and the mark alone holds Save back.
            if (!b->read_only()) (this->*check)();
            settle_cost_save();
            return true;
        };
    // The condition handed over is true only while the field is unmarked, so it follows the result
    // of the last code check.
    frame::remember_entries(*this, *txt_cost_panal_, 5, {}, [this] { return !marks_(*txt_cost_panal_); });
    frame::remember_entries(*this, *txt_cost_desc_, 16);
    frame::remember_entries(*this, *txt_cost_supp_, 3, {}, [this] { return !marks_(*txt_cost_supp_); });

    // The finders: a code chosen goes in, is checked, and the focus moves on.
    cmd_find_purch_code_->on_click = [this] {
        const std::string got = text::trim(text_of(app().call("find_purchase_analysis", {})));
        // An empty answer from the finder leaves the field, its mark and the focus as they were.
        if (got.empty()) return;
        txt_cost_panal_->set_value(Value(got));
        check_cost_code();
        settle_cost_save();
        app().set_focus(*txt_cost_qty_);
    };
    cmd_find_supplier_->on_click = [this] {
        const std::string got = text::trim(text_of(app().call("find_supplier", {})));
        if (got.empty()) return;
        txt_cost_supp_->set_value(Value(got));
        check_cost_supp();
        settle_cost_save();
        app().set_focus(*txt_cost_each_);
    };

    // The links: the supplier's account window, the purchase code's details.
    auto supplier_live = [this] {
        return !cost_supplier_.acode.empty() && lbl_cost_supp_name_->caption() == cost_supplier_.caption &&
               app().rights().may_open(Area::purchase_ledger);
    };
    auto code_live = [this] { return !typed(txt_cost_panal_).empty(); };
    // The test is captured by copy because the local lambda is gone once this method returns,
    // while the handler lives on with the label.
    lbl_cost_supp_name_->on_click = [this, supplier_live] {
        if (supplier_live()) app().doform("pl_account_details", {Value(cost_supplier_.acode)});
    };
    lbl_cost_panal_desc_->on_click = [this, code_live] {
        if (code_live()) app().call("app_details_purchase_code", {Value(text::upper(typed(txt_cost_panal_)))});
    };
    frame::link_pointer(*lbl_cost_supp_name_, supplier_live);
    frame::link_pointer(*lbl_cost_panal_desc_, code_live);
}

// One list row of cost row `row` (96 characters).
std::string gw_part_sales_counter::cost_list_row(int row) {
    frame::Session& s = app();
    // Cost rows count from 1, as in the loop of load_cost_data.
    const sales::CostLine& l = sales::cost_row(sale_.doc, row);
    std::string desc = text::trim(l.desc);
    // With a stock code the SKU leads the description: SKU "AB12" and "Oil filter" give "AB12 Oil
    // filter". A stock code without a SKU leaves the description alone.
    if (!text::trim(l.scode).empty()) {
        const std::string sku = text::trim(stock::get_sc_sku(book(), l.scode));
        if (!sku.empty()) desc = sku + " " + desc;
    }
    // An ident of 0 marks a line added by hand, which has a supplier of its own. Any other ident
    // ties the line to a sold part, and the column then reads "Stock".
    const std::string supplier = l.ident == 0 ? text::pad_right(sales::cost_supplier_accno(book(), l.supp), 8)
                                              : std::string("Stock   ");
    // The widths add up to the 96: 12 + 2 + 40 + 8 + 12 + 12 + 10. The description and supplier
    // are cut as well as padded, so a long text can't push the figures out of their columns.
    return text::pad_left(frame::money_text(s, l.qty, "9,999,999.99"), 12) + "  " +
           text::pad_right(text::left(desc, 40), 40) + text::left(supplier, 8) +
           text::pad_left(l.each.str(12, 4), 12) + text::pad_left(frame::money_text(s, l.value, "9,999,999.99"), 12) +
           text::pad_left(std::to_string(row), 10);
}

// Puts the page back to rest: fields emptied and closed, marks gone, no line open, list and totals
// rebuilt from the sale. Opening a line, starting a new one and ending an edit all begin here, so
// whatever they set up must come after this call. Text still in the fields is lost unless
// save_cost_data has stored it first.
void gw_part_sales_counter::load_cost_data() {
    frame::Session& s = app();
    // The fields emptied and closed.
    for (forms::TextBox* b : {txt_cost_panal_, txt_cost_desc_, txt_cost_supp_, txt_cost_po_})
        b->set_value(Value(std::string()));
    for (forms::TextBox* b : {txt_cost_qty_, txt_cost_each_}) b->set_value(Value(Decimal(0)));
    for (forms::TextBox* b : cost_fields()) {
        b->set_read_only(true);
        marks_.set(*b, false);
    }
    for (forms::Label* l : {lbl_cost_supp_name_, lbl_cost_panal_desc_, lbl_cost_line_}) l->set_caption("");
    // Forgetting the supplier along with its label also ends the link to the account window.
    cost_supplier_ = {};
    for (forms::Button* b : {cmd_delete_cost_, cmd_save_cost_, cmd_clear_cost_, cmd_find_purch_code_, cmd_find_supplier_})
        b->set_enabled(false);
    cmd_new_cost_->set_enabled(s.rights().may_add(Area::gearwell_parts));
    lst_costs_->set_enabled(true);
    // These two tell which line is being edited: new_cost for one not yet in the sale, cost_open_
    // for an existing row, 0 for none. With both cleared settle_cost_save keeps Save off.
    sale_.doc.new_cost = false;
    cost_open_ = 0;
    // Every cost line of the sale, and their total.
    std::vector<std::string> rows;
    Decimal cost;
    for (int r = 1; r <= sale_.doc.costs_top; ++r) {
        rows.push_back(cost_list_row(r));
        // Summed to two decimals at each step: 10.25 and 4.50 give 14.75. A sale without cost
        // lines totals zero.
        cost = (cost + sales::cost_row(sale_.doc, r).value).round(2);
    }
    // The sale takes the same total that the label shows. The profit beside it is the sale's value
    // less this cost: 100.00 less 14.75 shows 85.25.
    sale_.doc.cost = cost;
    lst_costs_->set_rows(std::move(rows));
    lbl_cost_total_->set_caption(frame::money_text(s, cost, "999,999,999.99"));
    lbl_profit_->set_caption(text::trim(frame::money_text(s, sale_.doc.value - cost, "999,999,999.99")));
}

std::vector<forms::TextBox*> gw_part_sales_counter::cost_fields() const {
    return {txt_cost_panal_, txt_cost_qty_, txt_cost_desc_, txt_cost_supp_, txt_cost_each_, txt_cost_po_};
}

// While a line is open or being entered the other pages and the window's buttons wait.
void gw_part_sales_counter::hold_for_cost(bool held) {
    page_text_.set_enabled(!held);
    page_details_.set_enabled(!held);
    page_parts_.set_enabled(!held);  // selling a part never discards a line being typed
    buttons_enabled(!held);
}

// Opens a row for changing. A line added by hand can be edited in every field; on a sold part's
// line only the cost each is open, the rest being shown for information. Without the right to add,
// or with a row outside 1 to costs_top, nothing happens and an edit in progress stays as it is.
void gw_part_sales_counter::open_cost_line(int row) {
    frame::Session& s = app();
    if (!s.rights().may_add(Area::gearwell_parts) || row < 1 || row > sale_.doc.costs_top) return;
    // An open hand-added line is stored first; a sold part's changed cost is dropped.
    if (cost_open_ > 0 && !txt_cost_qty_->read_only()) save_cost_data();
    load_cost_data();
    const sales::CostLine& l = sales::cost_row(sale_.doc, row);
    // Set after load_cost_data, which puts it back to 0.
    cost_open_ = row;
    const bool own = l.ident == 0;
    // All boxes follow the kind of line first, then the cost each is opened again for both kinds.
    // The other way round a sold part's cost would end up closed.
    for (forms::TextBox* b : cost_fields()) b->set_read_only(!own);
    txt_cost_each_->set_read_only(false);
    cmd_find_purch_code_->set_enabled(own);
    cmd_find_supplier_->set_enabled(own);
    cmd_delete_cost_->set_enabled(own);
    txt_cost_qty_->set_value(Value(l.qty));
    txt_cost_desc_->set_value(Value(text::trim(l.desc)));
    txt_cost_supp_->set_value(Value(text::trim(sales::cost_supplier_accno(book(), l.supp))));
    txt_cost_each_->set_value(Value(l.each));
    txt_cost_panal_->set_value(Value(text::trim(l.panal)));
    txt_cost_po_->set_value(Value(text::trim(l.po_ref)));
    lbl_cost_line_->set_caption(text::trim(frame::money_text(s, l.value, "999,999,999.99")));
    if (own) {
        // The supplier is checked without its notice, as the user has only opened the line and
        // typed nothing. The description is already in its box, so the code check puts in the
        // purchase code's own only where the line has none. Sold parts skip both checks.
        check_cost_supp(false);
        check_cost_code();
    }
    cmd_clear_cost_->set_enabled(true);
    cmd_save_cost_->set_enabled(false);
    cmd_new_cost_->set_enabled(false);
    hold_for_cost(true);
    // Decides Save anew now that a line is open: it becomes available at once unless one of the
    // two checks above left a mark.
    settle_cost_save();
    // The focus goes to the first field that can be changed.
    s.set_focus(own ? *txt_cost_panal_ : *txt_cost_each_);
}

// Starts an empty line. Nothing enters the sale until Save; Clear only has to reset the page.
void gw_part_sales_counter::new_cost_click() {
    load_cost_data();
    for (forms::Button* b : {cmd_find_purch_code_, cmd_find_supplier_, cmd_clear_cost_}) b->set_enabled(true);
    // Remove stays off because no stored row exists yet. Save stays off until a checked field is
    // left and settle_cost_save runs.
    for (forms::Button* b : {cmd_new_cost_, cmd_delete_cost_, cmd_save_cost_}) b->set_enabled(false);
    // A click on another row would otherwise discard the line being typed.
    lst_costs_->set_enabled(false);
    hold_for_cost(true);
    for (forms::TextBox* b : cost_fields()) b->set_read_only(false);
    // Set after load_cost_data, which clears it. It makes save_cost_data add a row instead of
    // changing one.
    sale_.doc.new_cost = true;
    app().set_focus(*txt_cost_panal_);
}

// Marks the purchase code by the result and shows one of three texts beside it: nothing for an
// empty box, the code's description when found, or "Code not found?".
void gw_part_sales_counter::check_cost_code() {
    const sales::PurchaseCodeCheck c = sales::check_cost_purchase_code(book(), typed(txt_cost_panal_));
    marks_.set(*txt_cost_panal_, !c.ok);
    lbl_cost_panal_desc_->set_caption(typed(txt_cost_panal_).empty() ? std::string()
                                      : c.ok                          ? c.desc
                                                                      : std::string("Code not found?"));
    // Fills only an empty description, so the user's own wording survives a later change of code.
    if (c.ok && !c.desc.empty() && typed(txt_cost_desc_).empty()) txt_cost_desc_->set_value(Value(c.desc));
}

void gw_part_sales_counter::check_cost_desc() { marks_.set(*txt_cost_desc_, typed(txt_cost_desc_).empty()); }

void gw_part_sales_counter::check_cost_supp() { check_cost_supp(true); }

void gw_part_sales_counter::check_cost_supp(bool notices) {
    // Kept in the window, not just used here: the account link reads the code and caption of the
    // last supplier found.
    cost_supplier_ = sales::check_cost_supplier(book(), typed(txt_cost_supp_));
    marks_.set(*txt_cost_supp_, !cost_supplier_.ok);
    lbl_cost_supp_name_->set_caption(typed(txt_cost_supp_).empty() ? std::string()
                                     : cost_supplier_.ok            ? cost_supplier_.caption
                                                                    : std::string("Supplier not found?"));
    if (notices && !cost_supplier_.notice.empty())
        app().message_box(cost_supplier_.notice, "Notice", Icon::Exclamation);
}

// For display only; the stored value is worked out again on saving, with the same rounding. 3 at
// 1.3333 is 3.9999 and shows as 4.00.
void gw_part_sales_counter::show_cost_line_total() {
    const Decimal v = (amount(txt_cost_qty_) * amount(txt_cost_each_)).round(2);
    lbl_cost_line_->set_caption(text::trim(frame::money_text(app(), v, "999,999,999,999.99")));
}

// Save is offered while a line is open and none of its checked fields is marked.
void gw_part_sales_counter::settle_cost_save() {
    const bool open = sale_.doc.new_cost || cost_open_ > 0;
    bool marked = false;
    for (forms::TextBox* b : {txt_cost_panal_, txt_cost_qty_, txt_cost_desc_, txt_cost_supp_, txt_cost_each_})
        marked = marked || marks_(*b);
    cmd_save_cost_->set_enabled(open && !marked && app().rights().may_add(Area::gearwell_parts));
}

// Stores the open or new line in the sale and says whether it did. It leaves the fields, the list
// and cost_open_ alone; the callers follow with load_cost_data, directly or through end_cost_edit.
bool gw_part_sales_counter::save_cost_data() {
    frame::Session& s = app();
    if (!s.rights().may_add(Area::gearwell_parts)) return false;
    if (typed(txt_cost_desc_).empty()) {
        s.message_box(sales::cost_no_description, "Input required", Icon::Exclamation);
        return false;
    }
    // Row 0 asks for a new line, any other number changes that row.
    const int row = sale_.doc.new_cost ? 0 : cost_open_;
    // The old cost and trace are copied before save_cost_entry changes the row, since the trace
    // below depends on comparing them.
    const Decimal each_before = row ? sales::cost_row(sale_.doc, row).each : Decimal(0);
    const std::string trace_before = row ? text::trim(sales::cost_row(sale_.doc, row).cmeth) : std::string();
    sales::CostEntry e;
    e.panal = text::upper(typed(txt_cost_panal_));
    e.desc = typed(txt_cost_desc_);
    e.supplier = text::upper(typed(txt_cost_supp_));
    e.qty = amount(txt_cost_qty_);
    e.each = amount(txt_cost_each_);
    e.po_ref = typed(txt_cost_po_);
    // On success the result holds the number of the stored row, which for a new line is known only
    // now.
    auto r = sales::save_cost_entry(book(), sale_.doc, e, row);
    if (!r) {
        s.message_box(r.reason(), "Input required", Icon::Exclamation);
        return false;
    }
    // The line as the counter stores it: cost each for one unit, the trace marked when
    // the cost each was changed here.
    sales::CostLine& l = sales::cost_row(sale_.doc, *r);
    l.per = Decimal(1);
    l.value = (l.each * l.qty).round(2);
    // A new line gets "S". With an old trace "P", a cost each changed from 4.00 to 4.50 gives
    // "PS", while an unchanged cost keeps "P".
    l.cmeth = !row ? std::string("S") : l.each != each_before ? trace_before + "S" : trace_before;
    // A sold part's line gives its sale line the new cost.
    if (l.ident != 0) quantity_to_cost_line(sale_, sale_line_of_ident(l.ident));
    // Follows the change of l.value above, so that the sale's total counts the new figure.
    sales::sum_costs(sale_.doc);
    sale_.doc.new_cost = false;
    return true;
}

// Finds the first sale line with this ident, counting from 1; 0 means that none has it.
// save_cost_data asks only for idents other than 0, the value that stands for lines added by hand.
int gw_part_sales_counter::sale_line_of_ident(int ident) const {
    for (int n = 1; n <= sale_lines; ++n)
        if (sale_.doc.line(n).ident == ident) return n;
    return 0;
}

void gw_part_sales_counter::remove_cost_click() {
    if (app().message_box("Do you really want to delete this cost?    ", "Confirm", Icon::Question, Buttons::YesNo, 1) !=
        Answer::Yes)
        return;
    // cost_open_ is a hand-added row here, because the Remove button is enabled only for those.
    auto r = sales::delete_cost_row(sale_.doc, cost_open_);
    if (!r) app().message_box(r.reason(), "Not deleted", Icon::Stop);
    // The page is reset after a refusal too; the row is then still in the sale and comes back in
    // the list.
    end_cost_edit();
}

// The common end of Save, Clear and Remove. The page is reset first, then the other pages and
// buttons are released, and last the totals are run on the new cost.
void gw_part_sales_counter::end_cost_edit() {
    load_cost_data();
    hold_for_cost(false);
    run_totals();
}

}  // namespace acc::counter
