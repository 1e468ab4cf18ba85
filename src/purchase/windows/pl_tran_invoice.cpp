// The purchase document window: its inputs, the line grid, the totals and the save.
#include "purchase/windows/pl_tran_invoice.h"

#include <algorithm>

#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "frame/window/placement.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_doc_output.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_print_documents.h"
#include "purchase/windows/setup_pl_settings.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {

using company::Area;
using forms::Icon;

// The window's caption part for a kind.
std::string kind_caption(std::string_view kind) {
    // A kind not tested here is captioned "Invoice", so a new doc_kind needs its own line.
    if (kind == doc_kind::credit_note) return "Credit Note";
    if (kind == doc_kind::debit_note) return "Debit Note";
    if (kind == doc_kind::proforma) return "Proforma";
    return "Invoice";
}

// The decimals a figure is keyed with: those of its picture ("99999.99": 2), at most the
// field's own; the field's own without a picture.
int keyed_decimals(const std::string& mask, int field_decimals) {
    // Counted from the dot: "99999.99" is 8 characters with the dot at position 5, so 8 - 5 - 1
    // gives 2. A picture without a dot gives 0, and one with five decimals over a field of four
    // gives 4.
    if (mask.empty()) return field_decimals;
    const size_t dot = mask.find('.');
    return std::min(field_decimals, dot == std::string::npos ? 0 : static_cast<int>(mask.size() - dot - 1));
}
constexpr int qty_decimals = 2, each_decimals = 4;  // td_qty N(13,2), td_each N(17,4)

// A box holding anything other than a date, such as a blank one, gives an empty Date.
Date date_in(const forms::TextBox& b) {
    const Value& v = b.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

}  // namespace

// Creates the controls, their limits and their handlers. What depends on the window's name waits
// for Load, and what depends on its parameters, the user's rights or the settings waits for Init.
pl_tran_invoice::pl_tran_invoice()
    : Window("pl_tran_invoice_1"),
      lbl_accno_c_(add<forms::Label>("lbl_accno_c", "Supplier")),
      txt_accno_(add<forms::TextBox>("txt_accno")),
      cmd_find_(add<ui::find_button>("cmd_find")),
      lbl_name_(add<forms::Label>("lbl_name")),
      lbl_date_c_(add<forms::Label>("lbl_date_c", "Tax Date")),
      txt_date_(add<forms::TextBox>("txt_date")),
      lbl_ref_c_(add<forms::Label>("lbl_ref_c", "Reference")),
      txt_ref_(add<forms::TextBox>("txt_ref")),
      lbl_desc_c_(add<forms::Label>("lbl_desc_c", "Description")),
      txt_desc_(add<forms::TextBox>("txt_desc")),
      lbl_po_ref_c_(add<forms::Label>("lbl_po_ref_c", "Order Ref.")),
      txt_po_ref_(add<forms::TextBox>("txt_po_ref")),
      lbl_dept_c_(add<forms::Label>("lbl_dept_c", "Department")),
      txt_dept_(add<forms::TextBox>("txt_dept")),
      lbl_curr_c_(add<forms::Label>("lbl_curr_c", "Currency")),
      txt_curr_(add<forms::TextBox>("txt_curr")),
      lbl_due_c_(add<forms::Label>("lbl_due_c", "Due Date")),
      txt_due_(add<forms::TextBox>("txt_due")),
      lbl_ddate_c_(add<forms::Label>("lbl_ddate_c", "Delivery Date")),
      txt_ddate_(add<forms::TextBox>("txt_ddate")),
      grd_lines_(add<forms::Grid>("grd_lines")),
      lbl_goods_c_(add<forms::Label>("lbl_goods_c", "Goods")),
      lbl_goods_(add<forms::Label>("lbl_goods")),
      lbl_tax_c_(add<forms::Label>("lbl_tax_c", "Tax")),
      lbl_tax_(add<forms::Label>("lbl_tax")),
      lbl_total_c_(add<forms::Label>("lbl_total_c", "Total")),
      lbl_total_(add<forms::Label>("lbl_total")),
      lbl_ptype_c_(add<forms::Label>("lbl_ptype_c", "Payment Type")),
      txt_ptype_(add<forms::TextBox>("txt_ptype")),
      lbl_pair_(add<forms::Label>("lbl_pair")),
      lbl_cis_c_(add<forms::Label>("lbl_cis_c", "CIS Deduction")),
      lbl_cis_(add<forms::Label>("lbl_cis")),
      cmd_save_(add<forms::Button>("cmd_save", "Save")),
      cmd_post_(add<forms::Button>("cmd_post", "Post")),
      cmd_edit_(add<forms::Button>("cmd_edit", "Edit")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_order_lines_(add<forms::Button>("cmd_order_lines", "Order Lines")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_print_(add<forms::Button>("cmd_print", "Print")),
      out_print_(add<ui::documentoutput>("documentoutput1")) {
    uses_tables({"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to", "ac_cd", "ac_st", "nl_ac"});
    set_caption("Purchase Document");
    set_key_preview(true);  // F8 and Ctrl+F in the grid
    set_width(592);
    set_height(422);
    txt_accno_.set_format("!");
    txt_accno_.set_max_length(8);
    txt_ref_.set_max_length(15);
    txt_desc_.set_max_length(20);
    txt_po_ref_.set_max_length(15);
    txt_dept_.set_format("!");
    txt_dept_.set_max_length(8);
    txt_curr_.set_format("!");
    txt_curr_.set_max_length(8);
    txt_ptype_.set_format("!");
    txt_ptype_.set_max_length(8);
    // The rows built in show_lines and line_changed list their values in this same column order,
    // and the cell indexes such as qty and value follow it. A column moved or added here has to be
    // moved or added in all of those places.
    for (auto [col, header, width] : {std::tuple{"qty", "Qty", 7}, {"desc", "Description", 24}, {"stock", "Stock", 10},
                                      {"analysis", "Analysis", 8}, {"tax", "Tax", 3}, {"each", "Cost Each", 10},
                                      {"value", "Value", 11}})
        grd_lines_.add_column(col, header, width).valid = [this](int row) {
            // The hook doesn't refuse a value: it serves as notice that the row changed, and
            // returning true lets the user leave the cell.
            line_changed(row);
            return true;
        };
    frame::place({{lbl_accno_c_, 8, 8, 90, 22},    {txt_accno_, 100, 8, 90, 22},     {cmd_find_, 194, 8, 60, 22},
                  {lbl_name_, 260, 8, 320, 22},     {lbl_date_c_, 8, 32, 90, 22},     {txt_date_, 100, 32, 90, 22},
                  {lbl_ref_c_, 200, 32, 80, 22},    {txt_ref_, 282, 32, 130, 22},     {lbl_desc_c_, 8, 56, 90, 22},
                  {txt_desc_, 100, 56, 180, 22},    {lbl_po_ref_c_, 290, 56, 80, 22}, {txt_po_ref_, 372, 56, 130, 22},
                  {lbl_dept_c_, 8, 80, 90, 22},     {txt_dept_, 100, 80, 90, 22},     {lbl_curr_c_, 200, 80, 80, 22},
                  {txt_curr_, 282, 80, 90, 22},     {lbl_due_c_, 8, 104, 90, 22},     {txt_due_, 100, 104, 90, 22},
                  {lbl_ddate_c_, 200, 104, 80, 22}, {txt_ddate_, 282, 104, 90, 22},   {grd_lines_, 8, 130, 572, 150},
                  {lbl_goods_c_, 360, 284, 100, 18}, {lbl_goods_, 462, 284, 118, 18}, {lbl_tax_c_, 360, 304, 100, 18},
                  {lbl_tax_, 462, 304, 118, 18},    {lbl_total_c_, 360, 324, 100, 18}, {lbl_total_, 462, 324, 118, 18},
                  {lbl_ptype_c_, 380, 104, 90, 22}, {txt_ptype_, 472, 104, 90, 22},  {lbl_pair_, 8, 284, 300, 18},
                  {cmd_save_, 8, 350, 80, 28},      {cmd_post_, 94, 350, 80, 28},     {cmd_edit_, 180, 350, 80, 28},
                  {lbl_cis_c_, 8, 324, 110, 18},    {lbl_cis_, 120, 324, 100, 18},   {cmd_delete_, 266, 350, 80, 28},
                  {cmd_order_lines_, 352, 350, 110, 28},
                  {cmd_cancel_, 500, 350, 80, 28},   {cmd_print_, 8, 384, 80, 28},     {out_print_, 94, 384, 230, 28}});
    // These positions are relative to the output control placed above, whose 230 by 28 the box
    // fills.
    out_print_.box().move(0, 0, 230, 28);
    out_print_.name_label().move(4, 3, 222, 22);
    cmd_print_.set_tool_tip("Print the document (right click to choose a debit note layout)");
    cmd_print_.on_click = [this] { print_document(); };
    cmd_print_.on_right_click = [this] {
        // A debit note is the one kind with layouts to choose from, so a right click on any other
        // prints it straight away.
        if (doc_.kind != doc_kind::debit_note) return print_document();
        if (!app().registry().has("app_print_layout_select")) return;
        // Cleared before the picker opens, so that closing it without a choice leaves the layout
        // empty and nothing is printed with an earlier one.
        app().report.layout.clear();
        app().call("app_print_layout_select", {Value("PLD")});
        if (!text::trim(app().report.layout).empty()) print_document();
    };
    cmd_cancel_.set_cancel(true);
    txt_accno_.on_valid = [this] {
        // Left again while its lookup runs (the focus moved by the lookup, or by the
        // window coming back after the picker): the lookup decides.
        if (taking_supplier_) return true;
        // The supplier already chosen is kept as it is: only another code is looked up
        // (and the picker opened only when no supplier has that exact code).
        const std::string typed = text::pad_right(text::upper(text::trim(text_of(txt_accno_.value()))), 8);
        // The typed code is upper-cased and padded to 8 because the finder's accno is held at that
        // width: "ab1" is compared as "AB1" and five spaces. A blank box goes to the lookup even
        // when accno is blank too.
        if (typed != cmd_find_.accno || text::trim(typed).empty()) take_supplier();
        else txt_accno_.set_back_colour(frame::normal_colour);
        return true;
    };
    cmd_find_.on_click = [this] { take_supplier(); };
    // The totals are worked out from doc_ and not from the boxes, so the currency has to be read
    // into it first.
    txt_curr_.on_valid = [this] {
        read_inputs();
        show_totals();
        return true;
    };
    // Both buttons share save(). "S" belongs to the button that show_document offers on a
    // proforma, "P" asks for posting.
    cmd_save_.on_click = [this] { save("S"); };
    cmd_post_.on_click = [this] { save("P"); };
    // No right is tested here: show_document keeps this button hidden from a user who may not
    // edit, so that test must stay there.
    cmd_edit_.on_click = [this] {
        cmd_edit_.set_visible(false);
        set_editable(true);
    };
    cmd_delete_.on_click = [this] { delete_click(); };
    cmd_order_lines_.on_click = [this] { add_order_line(); };
    cmd_cancel_.on_click = [this] { Release(); };
}

bool pl_tran_invoice::Load() {
    // The basic editions hide the inputs a basic user does without.
    basic_ = name().find("_basic") != std::string::npos;
    // The quick window is told by its whole name, a basic one by a part of it. Init translates the
    // mode by quick_, so the flag has to be set before Init runs.
    quick_ = name() == "pl_tran_invoice_quick";
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_ptype_c_, &txt_ptype_, &lbl_pair_})
        c->set_visible(quick_);
    // The hidden boxes are still filled by show_document and read back by read_inputs, so a
    // department or currency that the document already has is kept when it is saved from a basic
    // window.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&lbl_po_ref_c_, &txt_po_ref_, &lbl_dept_c_, &txt_dept_, &lbl_curr_c_,
                                                &txt_curr_, &lbl_ddate_c_, &txt_ddate_})
        c->set_visible(!basic_);
    frame::setup(*this, name(), caption());
    return true;
}

// The result is true although the window is refused, so Init can end with it and let the opening
// finish. The exit_ flag then makes Activate release the window.
bool pl_tran_invoice::refuse(const std::string& text, const std::string& title) {
    app().message_box(text, title, Icon::Stop);
    exit_ = true;
    return true;
}

bool pl_tran_invoice::Init() {
    frame::setup_display(*this);
    out_print_.Init();
    // Slots 71 and 72: the pictures of the quantity and the cost each; blank, the grid's own.
    db::Cursor& st = session().get("ac_st");
    // Both pictures are read before a document is shown, because read_inputs and line_changed
    // round what they read by them.
    quantity_mask_ = text::trim(frame::read_setting(st, data::ac_st::pl_quantity_format));
    price_mask_ = text::trim(frame::read_setting(st, data::ac_st::pl_price_format));
    app().formpos(*this);
    const company::Rights rights = app().rights();
    if (!rights.may_open(Area::purchase_ledger))
        return refuse("You are not authorised to use the " + app().company().app_pl + ".  ", "Can not proceed");
    // Without the right to add, the window still opens, as a view: show_document marks the
    // caption, locks the inputs and hides Delete.
    read_only_ = !rights.may_add(Area::purchase_ledger);
    mode_ = text::trim(text_of(param(1)));
    // Quick entry's own modes: an invoice, a credit note, a pair shown.
    if (quick_) mode_ = mode_ == "I" ? "NI" : mode_ == "C" ? "NC" : mode_ == "E" ? "" : mode_;
    const std::string code = text::trim(text_of(param(2)));
    // An empty mode shows the stored document named by the second parameter; any other mode starts
    // a new one. A refusal leaves before doc_ is assigned, so nothing half loaded is shown.
    if (mode_.empty()) {
        frame::Result<PlDocument> d = pl_load_document(ctx(), code);
        if (!d) return refuse(d.reason(), "Lookup failed");
        doc_ = *d;
    } else {
        frame::Result<PlDocument> d = pl_new_document(ctx(), mode_, code);
        if (!d) return refuse(d.reason(), "Can not proceed");
        doc_ = *d;
    }
    show_document();
    if (quick_) {
        // The supplier's own payment type goes in first; when the box is still blank after that,
        // the first 8 characters of the ledger's default are used. A new document may have no
        // supplier yet, which is why acode is tested before the seek.
        db::Cursor& ac = session().get("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        if (!doc_.acode.empty() && ac.seek_exact(doc_.acode)) txt_ptype_.set_value(Value(ac.trimmed(data::pl_ac::ac_pmcode)));
        if (text::trim(text_of(txt_ptype_.value())).empty())
            txt_ptype_.set_value(Value(text::trim(
                text::left(frame::read_setting(session().get("ac_st"), data::ac_st::pl_payment_type), 8))));
        db::Cursor& th = session().get("pl_th");
        th.set_order(data::pl_th::by_code);
        // The th_xtran field holds the code of the other half of the pair. When it is blank, as on
        // a document not saved through quick entry, the label gets no text.
        if (!doc_.tcode.empty() && th.seek_exact(doc_.tcode) && !text::trim(th.text(data::pl_th::th_xtran)).empty())
            lbl_pair_.set_caption((doc_.kind == doc_kind::credit_note ? "Refunded by " : "Paid by payment ") +
                                  visible_tran_code(th.text(data::pl_th::th_xtran)));
    }
    return true;
}

void pl_tran_invoice::Activate() {
    if (exit_) {
        Release();
        return;
    }
    // The focus is placed once for each new document, so coming back from a picker or message
    // leaves the user where they were. It is show_document that sets the flag again.
    if (!focus_first_) return;
    focus_first_ = false;
    // Slot 79: the first line's quantity at 2, else the tax date.
    if (frame::read_setting(session().get("ac_st"), data::ac_st::pl_first_field) == Decimal(2)) {
        grd_lines_.set_active_cell(1, qty);
        runtime().set_focus(grd_lines_);
    } else {
        runtime().set_focus(txt_date_);
    }
}

// F8 counts without Shift, Ctrl or Alt, while Ctrl+F needs the Ctrl state as well as the control
// letter. With the focus outside the grid the key is left to its ordinary handling.
bool pl_tran_invoice::KeyPress(int key, int shift_state) {
    const bool picker = (key == forms::key::f8 && shift_state == 0) ||
                        (key == forms::key::ctrl_letter('F') && (shift_state & forms::mod::ctrl));
    if (!picker || focus() != &grd_lines_) return false;
    find_stock_item();
    return true;
}

// The item picker on the grid's row: the SKU chosen goes into the row's stock cell and
// is taken as if typed.
void pl_tran_invoice::find_stock_item() {
    // The column is locked by set_editable when the document can't be edited or stock selection is
    // off; the picker would then choose an item that could not be put in.
    if (grd_lines_.column(stock).read_only) return;
    // With no current row the active row may be below 1, and the item then goes into the first
    // row.
    const int row = std::max(grd_lines_.active_row(), 1);
    const std::string sku = text::trim(text_of(app().call("find_stock_item")));
    if (sku.empty()) return;
    runtime().set_cell_as_user(grd_lines_, row, stock, Value(sku));
}

void pl_tran_invoice::delete_click() {
    frame::Session& s = app();
    if (doc_.tcode.empty()) return;
    if (doc_.kind != doc_kind::proforma) {
        // The called window asks for itself and gives no answer that is used here, so the record
        // is looked up again. If it is gone or its th_hist is "D", the delete went through and
        // this window closes; otherwise the document stays on show.
        s.call("pl_tran_delete", {Value(doc_.tcode), Value("Y")});
        db::Cursor& th = session().get("pl_th");
        th.set_order(data::pl_th::by_code);
        if (!th.seek_exact(doc_.tcode) || th.trimmed(data::pl_th::th_hist) == "D") Release();
        return;
    }
    // A proforma is confirmed and deleted here directly, without the window used for the other
    // kinds.
    if (s.message_box("Delete this proforma?    ", "Confirm", Icon::Question, forms::Buttons::YesNo) !=
        forms::Answer::Yes)
        return;
    const frame::Result<PlDeleted> r = pl_delete_transaction(ctx(), doc_.tcode);
    if (!r) {
        s.message_box(r.reason(), "Not deleted", Icon::Stop);
        return;
    }
    Release();
}

void pl_tran_invoice::print_document() {
    if (doc_.tcode.empty()) return;
    frame::Session& s = app();
    // The output chosen on the window has to be in the report settings before the print call.
    s.report.output = out_print_.report_type_current;
    const bool out = doc_.kind == doc_kind::debit_note ? pl_print_debit(s, doc_.tcode, "L")
                                                       : pl_print_invoice(s, doc_.tcode, "L");
    // The first output is noted only when the print call reports that something went out. A
    // failure to note it is a warning and no more, since the document has already been produced.
    if (!out) return;
    frame::Result<bool> noted = pl_note_first_output(ctx(), doc_.tcode);
    if (!noted) s.message_box(noted.reason() + ".  ", "Output not recorded", Icon::Exclamation);
}

// Fills the window from doc_ when it opens, after a change of supplier, and when a new document
// follows a posted one. It overwrites the boxes, so typed values must be in doc_ first, through
// read_inputs, or they are lost.
void pl_tran_invoice::show_document() {
    const frame::CompanyContext& co = app().company();
    const bool stored = !doc_.tcode.empty();
    // A stored proforma does not count as posted: it opens ready for editing and keeps its Save
    // button, while other stored kinds are locked until Edit is pressed.
    const bool posted = stored && doc_.kind != doc_kind::proforma;
    set_caption(co.app_pl + "  -  " + kind_caption(doc_.kind) + (stored ? "  " + visible_tran_code(doc_.tcode) : "") +
                (read_only_ ? "  (VIEW ONLY)" : ""));
    txt_accno_.set_value(Value(doc_.acode.empty() ? std::string() : text::trim(get_pl_accno(ctx(), doc_.acode))));
    // Kept in step with the box, at the width the box's on_valid compares, so leaving an unchanged
    // supplier starts no new lookup.
    cmd_find_.accno = text::pad_right(text_of(txt_accno_.value()), 8);
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    const bool found = !doc_.acode.empty() && ac.seek_exact(doc_.acode);
    lbl_name_.set_caption(found ? ac.trimmed(data::pl_ac::ac_name) : std::string("PLEASE SELECT A SUPPLIER ACCOUNT"));
    // A blank ac_cis counts as a CIS supplier here; "N" is the one value that does not. The
    // company setting and a supplier record that was found are both needed as well.
    cis_supplier_ = co.app_pl_cis && found && text::trim(ac.text(data::pl_ac::ac_cis)) != "N";
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_cis_c_, &lbl_cis_}) c->set_visible(cis_supplier_);
    txt_date_.set_value(Value(doc_.tdate));
    txt_ref_.set_value(Value(doc_.ref));
    txt_desc_.set_value(Value(doc_.desc));
    txt_po_ref_.set_value(Value(doc_.po_ref));
    txt_dept_.set_value(Value(text::trim(doc_.dept)));
    txt_curr_.set_value(Value(doc_.curr));
    txt_due_.set_value(Value(doc_.pdate));
    txt_ddate_.set_value(Value(doc_.ddate));
    show_lines();
    pl_doc_totals(ctx(), doc_);
    show_totals();
    cmd_save_.set_visible(doc_.kind == doc_kind::proforma);
    const company::Rights rights = app().rights();
    // Two separate rights are needed, to add in the ledger and to edit purchase transactions.
    cmd_edit_.set_visible(posted && rights.may_add(Area::purchase_ledger) &&
                          rights.allows(company::Permission::purchase_transaction_edit));
    cmd_delete_.set_visible(stored && !read_only_ && rights.may_delete(Area::purchase_ledger));
    cmd_order_lines_.set_visible(doc_.kind == doc_kind::invoice || doc_.kind == doc_kind::proforma);
    cmd_print_.set_visible(posted);  // a proforma is not printed
    out_print_.set_visible(posted);
    set_editable(!read_only_ && !posted);
    // A document not stored yet has Activate place the focus; a stored one leaves it alone.
    focus_first_ = !stored;
}

void pl_tran_invoice::show_lines() {
    std::vector<std::vector<Value>> rows;
    // The links run beside the grid: links_[r - 1] belongs to row r and holds the order code,
    // order line and reference, for which there is no column. The two must grow and be rebuilt
    // together, or a line would be tied to another row's order.
    links_.clear();
    for (const PlDocLine& l : doc_.lines) {
        rows.push_back({Value(l.qty), Value(l.desc), Value(text::trim(stock::get_sc_sku(ctx(), l.scode))), Value(l.panal),
                        Value(l.taxcode), Value(l.each), Value(l.value)});
        links_.push_back({l.pcode, l.pline, l.mref});
    }
    // One blank row is kept at the end for typing, with an empty link to match. A document of two
    // lines shows three rows and has three links.
    rows.push_back({Value(Decimal(0)), Value(""), Value(""), Value(""), Value(""), Value(Decimal(0)), Value(Decimal(0))});
    links_.push_back({});
    grd_lines_.set_rows(std::move(rows));
}

// A line of the supplier's orders still to invoice, added after the lines keyed.
void pl_tran_invoice::add_order_line() {
    // What has been typed is read in first, because show_lines rebuilds the grid from doc_ at the
    // end.
    read_inputs();
    if (text::trim(doc_.acode).empty()) return;
    if (static_cast<int>(doc_.lines.size()) >= pl_doc_max_lines) {
        app().message_box("A document holds " + std::to_string(pl_doc_max_lines) + " lines at most.  ", "Document full",
                          Icon::Exclamation);
        return;
    }
    // Each order line already on the document is listed as 12 characters, 8 for the order code and
    // 4 for the line: "PO1" and "2" become "PO1" with five spaces and "2" with three. Lines not
    // from an order are left out.
    std::string on_document;
    for (const PlDocLine& l : doc_.lines)
        if (!text::trim(l.pcode).empty()) on_document += text::pad_right(l.pcode, 8) + text::pad_right(l.pline, 4);
    const std::string got = text_of(app().call("pl_tran_invoice_order_lines", {Value(doc_.acode), Value(on_document)}));
    // The answer has the same 12-character form. Any other length, such as the empty text when
    // nothing is picked, leaves the document as it was.
    if (got.size() != 12) return;
    const std::optional<PlDocLine> l = pl_order_line(ctx(), doc_, got.substr(0, 8), got.substr(8));
    if (!l) return;
    doc_.lines.push_back(*l);
    // The defaults are applied to the copy inside doc_.lines, not to l, since that copy is what
    // show_lines displays.
    pl_line_defaults(ctx(), doc_, doc_.lines.back());
    show_lines();
    show_totals();
}

void pl_tran_invoice::set_editable(bool on) {
    for (forms::TextBox* b : {&txt_accno_, &txt_date_, &txt_ref_, &txt_desc_, &txt_po_ref_, &txt_dept_, &txt_curr_,
                              &txt_due_, &txt_ddate_})
        b->set_read_only(!on);
    // Columns are numbered from 1. This has to run before the stock and tax code columns are set
    // below, as it would otherwise open them again.
    for (int c = 1; c <= static_cast<int>(grd_lines_.columns().size()); ++c) grd_lines_.column(c).read_only = !on;
    // The stock item only with slot 88 on; the tax code neither without tax on purchases
    // nor, in a sales-tax company, without slot 75 "Y".
    db::Cursor& st = session().get("ac_st");
    const frame::CompanyContext& co = app().company();
    grd_lines_.column(stock).read_only = !on || frame::read_setting(st, data::ac_st::pl_stock_selection).is_zero();
    grd_lines_.column(tax_code).read_only =
        !on || co.app_notax_pl ||
        (pl_sales_tax_company(co) && text::trim(frame::read_setting(st, data::ac_st::pl_tax_codes_allowed)) != "Y");
    cmd_find_.set_enabled(on);
    cmd_order_lines_.set_enabled(on);
    cmd_save_.set_enabled(on);
    cmd_post_.set_enabled(on);
}

void pl_tran_invoice::take_supplier() {
    // The lookup can move the focus and so set off the supplier box's on_valid; the flag keeps
    // that from starting a second lookup inside the first.
    if (taking_supplier_) return;
    taking_supplier_ = true;
    try {
        cmd_find_.findaccount("PL", txt_accno_, txt_date_, lbl_name_);
    } catch (...) {
        // The flag must be cleared on an exception too. Left set, it would make every later lookup
        // return at once and no supplier could be chosen in this window.
        taking_supplier_ = false;
        throw;
    }
    taking_supplier_ = false;
    const std::string acode = text::trim(cmd_find_.accno).empty() ? std::string() : get_pl_acode(ctx(), cmd_find_.accno);
    // The box is flagged when no supplier came of the lookup and the flag is lifted when one did.
    // Without one, doc_ keeps the supplier it had.
    flags_.set(txt_accno_, acode.empty() || text::trim(acode).empty());
    if (acode.empty() || text::trim(acode).empty()) return;
    // The other boxes and the grid are read before the supplier changes, because show_document
    // then writes all of them again from doc_.
    read_inputs();
    // Order lines of another supplier are no longer invoiced by this document.
    if (acode != doc_.acode)
        for (PlDocLine& l : doc_.lines) l.pcode.clear(), l.pline.clear();
    // When the supplier can't be set, the window is not redrawn.
    if (pl_set_supplier(ctx(), doc_, acode)) show_document();
}

void pl_tran_invoice::line_changed(int row) {
    // Rows are numbered from 1; a row outside the grid is ignored.
    if (row < 1 || row > grd_lines_.row_count()) return;
    auto cell = [&](int col) { return grd_lines_.cell(row, col); };
    // A quantity or cost each keyed with more decimals than its picture has is rounded to them.
    auto keyed = [&](int col, const std::string& mask, int field_decimals) {
        // With the picture "99999.99" a typed 1.239 becomes 1.24. The cell is written back only if
        // rounding changed it, so the figure on show is the one used in the calculation.
        const Decimal typed = amount_of(cell(col));
        const Decimal v = typed.round(keyed_decimals(mask, field_decimals));
        if (v != typed) grd_lines_.set_cell(row, col, Value(v));
        return v;
    };
    const Decimal q = keyed(qty, quantity_mask_, qty_decimals), e = keyed(each, price_mask_, each_decimals);
    // A quantity of 3 at 1.25 gives 3.75. A value typed directly is left alone while its own
    // column is active, and a zero cost leaves it too, so a line may carry a value with no cost
    // each.
    if (grd_lines_.active_column() != value && !e.is_zero()) grd_lines_.set_cell(row, value, Value((q * e).round(2)));
    // This also rebuilds line_of_row_, which the next step needs to find the row's line in doc_.
    read_inputs();
    // A row keyed takes its default codes.
    if (static_cast<size_t>(row) <= line_of_row_.size() && line_of_row_[static_cast<size_t>(row - 1)] >= 0) {
        // The entry is a zero-based index into doc_.lines, while row counts from 1. An empty row
        // has -1 and is skipped, so it gets no default codes.
        PlDocLine& l = doc_.lines[static_cast<size_t>(line_of_row_[static_cast<size_t>(row - 1)])];
        pl_line_defaults(ctx(), doc_, l);
        grd_lines_.set_cell(row, analysis, Value(l.panal));
        grd_lines_.set_cell(row, tax_code, Value(l.taxcode));
    }
    // A further blank row is added once the last one has a description or a value; a quantity
    // alone does not bring one. No row is added at the line limit, and the new row gets its own
    // empty link.
    if (row == grd_lines_.row_count() && row < pl_doc_max_lines &&
        (!text::trim(text_of(cell(desc))).empty() || !money_of(cell(value)).is_zero())) {
        grd_lines_.add_row({Value(Decimal(0)), Value(""), Value(""), Value(""), Value(""), Value(Decimal(0)),
                            Value(Decimal(0))});
        links_.push_back({});
    }
    // Comes after the default codes, since a tax code just filled in can change the tax.
    show_totals();
}

// Brings doc_ up to date with the window. Whatever works on doc_ after typing (totals, supplier
// change, order lines, save) relies on this having run first.
void pl_tran_invoice::read_inputs() {
    doc_.tdate = date_in(txt_date_);
    doc_.ref = text::trim(text_of(txt_ref_.value()));
    doc_.desc = text::trim(text_of(txt_desc_.value()));
    doc_.po_ref = text::trim(text_of(txt_po_ref_.value()));
    doc_.dept = text::trim(text_of(txt_dept_.value()));
    doc_.curr = text::trim(text_of(txt_curr_.value()));
    doc_.pdate = date_in(txt_due_);
    doc_.ddate = date_in(txt_ddate_);
    std::vector<PlDocLine> lines;
    // Each row starts as -1, meaning it has no line in the document.
    line_of_row_.assign(static_cast<size_t>(grd_lines_.row_count()), -1);
    for (int r = 1; r <= grd_lines_.row_count(); ++r) {
        auto cell = [&](int col) { return grd_lines_.cell(r, col); };
        PlDocLine l;
        // Rounded by the same picture as in line_changed, so the document holds the figure that
        // the grid shows.
        l.qty = amount_of(cell(qty)).round(keyed_decimals(quantity_mask_, qty_decimals));
        l.desc = text_of(cell(desc));
        const std::string sku = text::trim(text_of(cell(stock)));
        l.scode = sku.empty() ? std::string() : stock::get_sc_scode(ctx(), sku);
        l.panal = text::upper(text::trim(text_of(cell(analysis))));
        l.taxcode = text::trim(text_of(cell(tax_code)));
        l.each = amount_of(cell(each)).round(keyed_decimals(price_mask_, each_decimals));
        l.value = money_of(cell(value));
        // The order link is not in the grid, so it is taken from links_ by row; otherwise each
        // read would cut the lines off from their orders.
        if (r <= static_cast<int>(links_.size())) {
            const RowLink& k = links_[static_cast<size_t>(r - 1)];
            l.pcode = k.pcode, l.pline = k.pline, l.mref = k.mref;
        }
        // Codes or a cost each alone don't make a line. Skipped rows shift the numbering: with
        // rows 1 and 3 filled and row 2 empty, line_of_row_ holds 0, -1 and 1.
        const bool empty = l.qty.is_zero() && l.value.is_zero() && text::trim(l.desc).empty() && sku.empty();
        if (empty) continue;
        line_of_row_[static_cast<size_t>(r - 1)] = static_cast<int>(lines.size());
        lines.push_back(std::move(l));
    }
    doc_.lines = std::move(lines);
}

// Works the totals out again from doc_ before showing them, so callers that follow typing run
// read_inputs first. The CIS figure is blanked for a supplier outside the scheme.
void pl_tran_invoice::show_totals() {
    pl_doc_totals(ctx(), doc_);
    lbl_goods_.set_caption(frame::money_text(app(), doc_.goods));
    lbl_tax_.set_caption(frame::money_text(app(), doc_.tax));
    lbl_total_.set_caption(frame::money_text(app(), doc_.value()));
    lbl_cis_.set_caption(cis_supplier_ ? frame::money_text(app(), doc_.cisded) : std::string());
}

void pl_tran_invoice::save(const char* action) {
    read_inputs();
    // Quick entry posts a new document together with its payment or refund in one call. A stored
    // document edited in the quick window takes the ordinary save below, which is given no payment
    // type.
    if (quick_ && std::string_view(action) == "P" && doc_.tcode.empty()) {
        frame::Result<PlQuickSaved> q = pl_quick_save(ctx(), doc_, text::trim(text_of(txt_ptype_.value())));
        if (!q) {
            app().message_box(q.reason(), "Can not save", Icon::Stop);
            // After a refusal the window stays open with what was typed, so the user can correct
            // it and try again.
            return;
        }
        // The note names both halves of the pair: a credit note is posted with a refund, any other
        // kind with a payment.
        app().program.status_note = text::trim(pl_tran_type(pl_doc_type(doc_.kind))) + " " +
                                    visible_tran_code(q->document.tcode) + " posted with " +
                                    text::lower(text::trim(pl_tran_type(doc_.kind == doc_kind::credit_note
                                                                            ? kind::refund
                                                                            : kind::payment))) +
                                    " " + visible_tran_code(q->payment) + ".";
        Release();
        return;
    }
    frame::Result<PlSaved> r = pl_tran_save(ctx(), doc_, action);
    if (!r) {
        app().message_box(r.reason(), "Can not save", Icon::Stop);
        return;
    }
    const std::string acode = doc_.acode;
    const std::string what = text::trim(pl_tran_type(pl_doc_type(doc_.kind))) + " " + visible_tran_code(r->tcode);
    // Nothing was posted, so there is no payment to offer and no next document to start: the
    // window just closes.
    if (!r->posted) {
        app().program.status_note = "Proforma " + visible_tran_code(r->tcode) + " saved.";
        Release();
        return;
    }
    app().program.status_note = what + " posted.";
    // No payment type of the supplier's: the window starts at the ledger's default type
    // (an empty type passed would stand, leaving the payment to be typed).
    if (r->offer_payment)
        app().open("pl_tran_payment", {Value("N"), Value(acode),
                                       r->payment_type.empty() ? Value() : Value(r->payment_type), Value(r->tcode)});
    // Another document follows only if the setting is "Y" and the window was opened to enter a new
    // one. With an empty mode it was showing a stored document, so it closes.
    const bool again = text::trim(frame::read_setting(session().get("ac_st"), data::ac_st::pl_new_after_posting)) == "Y";
    if (!again || mode_.empty()) {
        Release();
        return;
    }
    // The window is reused in the same mode with no starting code. The new document has to be in
    // doc_ before show_document, which takes the inputs, buttons and focus flag from it.
    frame::Result<PlDocument> fresh = pl_new_document(ctx(), mode_, "");
    if (fresh) doc_ = *fresh;
    show_document();
}


}  // namespace acc::purchase
