// The sales document window's Costs page: the list of the document's cost lines and their
// total, rebuilt from the document shown (the rows: sales/sl_doc_details.h), and the entry
// of one cost line (opening a row, a new line, Save, Clear, Delete Cost Item), whose
// checks and storing are the engine's (sales/sl_doc_cost_entry.h).
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/window/link_pointer.h"
#include "frame/window/remembered_inputs.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_costs.h"
#include "sales/sl_doc_details.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;
using company::Area;

constexpr forms::Colour red = forms::rgb(255, 0, 0), blue = forms::rgb(0, 0, 255);
const char* const none_stock_note = "None stock item.  Any changes will update the cost/profit figures in this document only.";

// Trimming here means a field holding only blanks counts as empty in the Save rule, in the
// look-ups and in the entry handed to storing.
std::string typed(const forms::TextBox* b) { return text::trim(text_of(b->value())); }

}  // namespace

// Drops whatever is being entered and rebuilds the page from doc_, so saving, deleting and
// clearing a cost all end by coming through here. It does not reopen what hold_window_for_cost
// closed, such as OK and the other pages. That is the work of end_cost_entry, which those callers
// run afterwards.
void sl_tran_invoice::show_cost_list() {
    frame::Session& s = app();
    // The entry emptied and closed.
    empty_cost_entry();
    for (forms::TextBox* b :
         {txt_cost_panal_, txt_cost_qty_, txt_cost_sku_, txt_cost_desc_, txt_cost_supp_, txt_cost_each_, txt_cost_po_})
        b->set_read_only(true);
    lbl_cost_note_->set_visible(false);
    for (forms::Label* l : {lbl_cost_supp_name_, lbl_cost_panal_desc_}) l->set_caption({});
    for (forms::Button* b : {cmd_save_cost_, cmd_clear_cost_, cmd_delete_cost_, cmd_find_purch_code_,
                             cmd_find_supplier_, cmd_find_sku_, cmd_source_of_cost_})
        b->set_enabled(false);
    // The list and New share this one condition: the right to add to the sales ledger, an action
    // set that allows costs, and a status other than preview, deleted or unknown. It also decides
    // below whether a corrected total may be stored.
    const std::string& st = doc_.tran_status;
    const bool live = s.rights().may_add(Area::sales_ledger) && actions_.costs_list && st != doc_state::preview &&
                      st != doc_state::deleted && st != doc_state::unknown;
    // Disabling the list does more than grey it, because open_cost_row returns at once when the
    // list is not enabled.
    lst_costs_->set_enabled(live);
    cmd_new_cost_->set_enabled(live);
    // No entry is in progress from here on: not a new line, no open row, and the trace back at the
    // "S" that new_cost_click and check_cost_sku also start from.
    doc_.new_cost = false;
    cost_open_row_ = 0;
    cost_trace_ = "S";
    // The rows, their total, and the stored header's total kept in step.
    const Decimal total = load_cost_rows(book(), doc_);
    // Clamped so that the range taken from data_array stays between no rows and cost_count rows. A
    // count of -1 gives an empty list and a blank total instead of an end that lies before the
    // beginning.
    const int top = std::clamp(doc_.costs_top, 0, cost_count);
    lst_costs_->set_rows(std::vector<std::string>(doc_.data_array.begin(), doc_.data_array.begin() + top));
    lbl_costs_total_->set_caption(top > 0 ? frame::list_amount(s, total, "999,999,999,999.99") : "");
    // A document with a blank currency counts as being in the ledger currency. The comparison
    // ignores case and outer blanks, so " gbp" against "GBP" is not foreign and the currency
    // labels stay hidden.
    const bool foreign = !text::trim(doc_.curr).empty() &&
                         text::upper(text::trim(doc_.curr)) != text::upper(text::trim(s.company().app_currency));
    lbl_cost_curr_caption_->set_visible(foreign);
    lbl_cost_curr_->set_visible(foreign);
    const std::string base = text::trim(s.company().app_currency);
    lbl_cost_curr_->set_caption(base);
    // This text names the ledger currency, so it is set at each rebuild and not in the help table
    // of wire_costs.
    txt_cost_each_->set_help_text("Enter the price each.  Currency MUST be in " + base);
    lbl_cost_line_->set_help_text("Total cost price (ie. quantity x purchase price). In the default ledger currency (" +
                                  base + ").");
    // A stored total that disagrees with the lines as loaded is put right at once (for a
    // user who may change the document); a total changed on this page is stored with its
    // lines (OK, Next, Prev, New), so that header and lines never disagree after Cancel.
    if (live && !doc_.is_new() && !doc_.costs_changed && loaded_tcode_ == doc_.tcode) {
        // There are three outcomes: a failure is reported, true refreshes the profit label, and
        // false leaves the label alone. The cost is multiplied by the exchange rate and rounded to
        // 2 places before it is subtracted. With a value of 120, tax of 20, a cost of 50 and a
        // rate of 1.5, the profit shown is 120 - 20 - 75 = 25.
        const Result<bool> stored = store_cost_total(book(), doc_);
        if (!stored)
            s.message_box(stored.reason(), "Cost total not stored", Icon::Stop);
        else if (*stored)
            lbl_profit_->set_caption(frame::money_text(
                s, doc_.stored.cvalue - doc_.stored.ctax - (doc_.cost * doc_.exchange_rate).round(2)));
    }
}

// The entry's fields empty in their normal colour, with no item chosen and no figures.
void sl_tran_invoice::empty_cost_entry() {
    for (forms::TextBox* b : {txt_cost_panal_, txt_cost_sku_, txt_cost_desc_, txt_cost_supp_, txt_cost_po_})
        b->set_value(Value(std::string()));
    // The two number fields are emptied to zero, not to blank text. The zero quantity by itself
    // keeps Save off in check_costs, while a zero price does not.
    for (forms::TextBox* b : {txt_cost_qty_, txt_cost_each_}) b->set_value(Value(Decimal(0)));
    for (forms::TextBox* b :
         {txt_cost_panal_, txt_cost_qty_, txt_cost_sku_, txt_cost_desc_, txt_cost_supp_, txt_cost_each_, txt_cost_po_})
        set_mandatory(*b, false);
    // The tag carries the key of the chosen stock item. It has to go together with the visible
    // SKU, or the next line entered would be costed and stored against the previous item.
    txt_cost_sku_->set_tag({});
    lbl_cost_line_->set_caption({});
    for (forms::Label* l : {lbl_cost_per_caption_, lbl_cost_per_, lbl_cost_avail_caption_, lbl_cost_avail_})
        l->set_visible(false);
}

// Attaches the handlers of the Costs page. Texts and conditions that depend on the document are
// worked out inside the handlers, when they run, because the document shown and the user's input
// change after the wiring.
void sl_tran_invoice::wire_costs() {
    struct Help {
        forms::Control* c;
        std::string text;
    } helps[] = {
        {lst_costs_, "Costs associated with this Invoice or Credit Note."},
        {txt_cost_panal_, "Enter the purchase analysis code of this item/service."},
        {txt_cost_qty_, "Enter the quantity purchased."},
        {txt_cost_sku_, "Enter a stock code/SKU if this is a stock item."},
        {txt_cost_desc_, "Enter a description of the item/service purchased."},
        {txt_cost_supp_, "Enter the supplier code."},
        {txt_cost_po_, "Enter our purchase order reference, if there is one."},
    };
    for (const Help& h : helps) h.c->set_help_text(h.text);
    for (forms::TextBox* b :
         {txt_cost_panal_, txt_cost_qty_, txt_cost_sku_, txt_cost_desc_, txt_cost_supp_, txt_cost_each_, txt_cost_po_})
        b->on_got_focus = [this, b] {
            // A locked SKU field hands the focus on to the description, so tabbing through a none
            // stock line does not stop there. The other fields show their help line even when
            // locked.
            if (b == txt_cost_sku_ && b->read_only())
                app().set_focus(*txt_cost_desc_);
            else
                set_help_line(b->help_text());
        };
    // The text is chosen on every entry of the mouse, because cost_stock_open gives its answer for
    // the document as it stands then.
    cmd_new_cost_->on_mouse_enter = [this] {
        set_help_line(cost_stock_open(doc_) ? "Add a new cost item"
                                            : "Add a new none stock cost item. You can only add items from stock it "
                                              "this document is new or being edited.");
    };
    page_costs_.find("Label16")->set_help_text({});
    lst_costs_->on_mouse_enter = [this] {
        if (lst_costs_->enabled()) app().set_focus(*lst_costs_);
    };
    lst_costs_->on_click = [this] { open_cost_row(lst_costs_->list_index()); };
    lst_costs_->on_right_click = [this] {
        const int row = lst_costs_->list_index();
        // Rows count from 1, so an index below 1 means that no row is chosen, and one above
        // costs_top lies past the lines in use.
        if (row < 1 || row > doc_.costs_top) return;
        if (!app().rights().may_open(Area::stock)) {
            app().message_box("Sorry, you do not have user rights to access this information.  ", "Access denied",
                              Icon::Information);
            return;
        }
        // The trimmed copy serves only to test for emptiness. The stock window is given the code
        // exactly as the row holds it.
        const std::string scode = text::trim(cost_row(doc_, row).scode);
        if (scode.empty())
            app().message_box("No stock record?  May be a non-stock item.", "Can not display stock item details",
                              Icon::Stop);
        else
            open_stock_item(cost_row(doc_, row).scode);
    };
    cmd_new_cost_->on_click = [this] { new_cost_click(); };
    cmd_save_cost_->on_click = [this] { save_cost_click(); };
    cmd_clear_cost_->on_click = [this] { clear_cost_click(); };
    cmd_delete_cost_->on_click = [this] { delete_cost_click(); };
    cmd_source_of_cost_->on_click = [this] {
        // For an open row the figures come from the stored line, so changes typed but not yet
        // saved are not reflected. For a new line there is no such row, and the current fields and
        // cost_trace_ are used.
        const CostLine* l = cost_open_row_ > 0 ? &cost_row(doc_, cost_open_row_) : nullptr;
        app().open("sc_list_cost_methods", {Value(l ? l->cmeth : cost_trace_), Value(l ? l->sku : typed(txt_cost_sku_)),
                                            Value(l ? l->desc : typed(txt_cost_desc_))});
    };

    // The fields' checks, run as each changeable field is left.
    const std::pair<forms::TextBox*, void (sl_tran_invoice::*)()> checks[] = {
        {txt_cost_panal_, &sl_tran_invoice::check_cost_panal}, {txt_cost_qty_, &sl_tran_invoice::check_cost_qty},
        {txt_cost_sku_, &sl_tran_invoice::check_cost_sku},     {txt_cost_desc_, &sl_tran_invoice::check_costs},
        {txt_cost_supp_, &sl_tran_invoice::check_cost_supplier}, {txt_cost_each_, &sl_tran_invoice::check_cost_each},
        {txt_cost_po_, &sl_tran_invoice::check_costs}};
    // A locked field is not checked on leaving, so it cannot become marked through this route. The
    // handler returns true whatever the check found: the user may leave a wrong field, and it is
    // the mark, read by check_costs, that holds Save back.
    for (const auto& [b, check] : checks)
        b->on_valid = [this, b = b, check = check] {
            if (!b->read_only()) (this->*check)();
            return true;
        };

    // Remembered entries: the purchase analysis codes typed for the customer, and the
    // suppliers typed for that purchase analysis code and the customer; only codes that
    // were found are kept.
    const auto customer = [this] { return customer_ ? customer_->acode : std::string(); };
    // The mark left by check_cost_panal doubles as the "not found" answer, so a code that is still
    // marked is not remembered.
    frame::remember_entries(*this, *txt_cost_panal_, 21, customer, [this] { return !mandatory(*txt_cost_panal_); });
    // The key is put together when it is asked for, so it follows the analysis code now in the
    // field. With "abc" typed and the customer code "C01" it is "ABCC01"; the upper case keeps
    // "abc" and "ABC" on one list.
    frame::remember_entries(
        *this, *txt_cost_supp_, 22, [this, customer] { return text::upper(typed(txt_cost_panal_)) + customer(); },
        [this] { return !mandatory(*txt_cost_supp_); });

    // The pickers.
    wire_picker(cmd_find_purch_code_, txt_cost_panal_, "find_purchase_analysis", {}, txt_cost_qty_);
    wire_picker(cmd_find_supplier_, txt_cost_supp_, "find_supplier", {}, txt_cost_each_);
    wire_picker(cmd_find_sku_, txt_cost_sku_, "find_stock_item", {}, txt_cost_desc_);

    // The links: the supplier's account, the purchase analysis code's details.
    auto supplier_live = [this] { return app().rights().may_open(Area::purchase_ledger) && !typed(txt_cost_supp_).empty(); };
    auto code_live = [this] { return app().rights().may_open(Area::setup) && !typed(txt_cost_panal_).empty(); };
    lbl_cost_supp_name_->on_mouse_enter = [this, supplier_live] {
        set_help_line(supplier_live() ? "Name of selected supplier for this item.  Click to view the account details."
                                      : "Name of selected supplier for this item.");
    };
    lbl_cost_supp_name_->on_click = [this, supplier_live] {
        if (!supplier_live()) return;
        // The field holds the account number as typed, while the account window takes the internal
        // code. The supplier is therefore looked up again on the click, and nothing opens when the
        // look-up fails.
        const CostSupplierCheck c = sales::check_cost_supplier(book(), typed(txt_cost_supp_));
        if (c.ok) app().doform("pl_account_details", {Value(c.acode)});
    };
    lbl_cost_panal_desc_->on_mouse_enter = [this, code_live] {
        set_help_line(code_live() ? "Description of selected Purchase Analysis code.  Click to view details."
                                  : "Description of selected Purchase Analysis code.");
    };
    lbl_cost_panal_desc_->on_click = [this, code_live] {
        if (code_live()) app().open("app_details_purchase_code", {Value(text::upper(typed(txt_cost_panal_)))});
    };
    // The pointer uses the same conditions as the clicks, so a name looks like a link exactly when
    // clicking it can do something.
    frame::link_pointer(*lbl_cost_supp_name_, supplier_live);
    frame::link_pointer(*lbl_cost_panal_desc_, code_live);
}

// Keeps the user on the Costs page while a line is being entered, so that the document cannot be
// stored, deleted or changed for another halfway through. Releasing reopens only the two pages:
// the list comes back through show_cost_list, and each button through end_cost_entry.
void sl_tran_invoice::hold_window_for_cost(bool held) {
    page_text_.set_enabled(!held);
    page_details_.set_enabled(!held);
    if (held) lst_costs_->set_enabled(false);
    if (held)
        for (forms::Button* b : {&cmd_ok_, &cmd_delete_, &cmd_new_, &cmd_next_, &cmd_prev_}) b->set_enabled(false);
}

void sl_tran_invoice::open_cost_row(int row) {
    frame::Session& s = app();
    // Because the list is disabled while an entry is held, this test also stops a second row from
    // being opened over one still being edited.
    if (!s.rights().may_add(Area::sales_ledger) || !lst_costs_->enabled() || row < 1 || row > doc_.costs_top) return;
    const bool stock_open = cost_stock_open(doc_);
    // The sales:: prefix is needed, since inside this member function the plain name finds the
    // member itself and not the engine's function.
    const CostRowAccess a = sales::open_cost_row(doc_, settings_, row);
    if (!a.open) return;
    // This is a reference into the document's rows, not a copy, and it is used down to the button
    // settings below. Nothing that reloads the rows may be called in between.
    const CostLine& l = cost_row(doc_, row);
    cost_open_row_ = row;
    doc_.new_cost = false;
    cost_trace_ = l.cmeth;
    const std::pair<forms::TextBox*, bool> opens[] = {
        {txt_cost_qty_, a.qty},         {txt_cost_sku_, a.sku},     {txt_cost_desc_, a.desc},
        {txt_cost_supp_, a.supplier},   {txt_cost_each_, a.each},   {txt_cost_panal_, a.panal},
        {txt_cost_po_, a.po_ref}};
    // The locks are set before the values and the checks, because the checks further down look at
    // read_only() to decide what they may fill in or mark.
    for (const auto& [b, on] : opens) b->set_read_only(!on);
    txt_cost_qty_->set_value(Value(l.qty));
    txt_cost_desc_->set_value(Value(l.desc));
    txt_cost_supp_->set_value(Value(cost_supplier_accno(book(), l.supp)));
    txt_cost_each_->set_value(Value(l.each));
    txt_cost_panal_->set_value(Value(l.panal));
    txt_cost_po_->set_value(Value(l.po_ref));
    // When stock is closed for this document, the SKU and its key are both left empty even if the
    // line has them, so the entry is handled as a none stock line.
    txt_cost_sku_->set_value(Value(stock_open ? l.sku : std::string()));
    // The key packs the stock code, analysis and per figure into one string. cost_key_scode and
    // cost_key_per take the stock code and the per figure out of it again for the availability
    // check and the line cost.
    txt_cost_sku_->set_tag(stock_open && !text::trim(l.scode).empty() ? cost_item_key(l.scode, l.sanal, l.per)
                                                                       : std::string());
    // The line's stored value is shown as it is. It is worked out again from the fields only when
    // the quantity, the price or the SKU is checked.
    lbl_cost_line_->set_caption(frame::money_text(s, l.value));
    lbl_cost_per_->set_caption(frame::money_text(s, l.per, "999,999,999.99"));
    // A per figure of 1 says nothing useful and stays hidden, while one of 100, for example, is
    // shown.
    lbl_cost_per_caption_->set_visible(l.per != Decimal(1));
    lbl_cost_per_->set_visible(l.per != Decimal(1));
    lbl_cost_note_->set_caption(a.note);
    lbl_cost_note_->set_visible(true);
    // Only fields the user can change are checked. A locked code that is no longer found would
    // otherwise be marked, and Save would be held back by something the user cannot correct.
    if (!txt_cost_panal_->read_only()) check_cost_panal();
    if (!txt_cost_supp_->read_only()) check_cost_supplier();
    show_cost_quantity();
    const bool may_add = s.rights().may_add(Area::sales_ledger);
    cmd_find_sku_->set_enabled(a.sku);
    cmd_find_supplier_->set_enabled(a.supplier);
    cmd_delete_cost_->set_enabled(a.can_delete && s.rights().may_delete(Area::sales_ledger));
    cmd_source_of_cost_->set_enabled(!text::trim(l.cmeth).empty());
    cmd_find_purch_code_->set_enabled(true);
    cmd_clear_cost_->set_enabled(true);
    cmd_save_cost_->set_enabled(may_add);
    // New stays available while a row is open: new_cost_click first saves that row and goes on
    // only if that succeeds.
    cmd_new_cost_->set_enabled(may_add);
    hold_window_for_cost(true);
    s.set_focus(*txt_cost_panal_);
    set_help_line(stock_open ? "View/change details of cost item." : "View/change details of none stock cost item.");
}

void sl_tran_invoice::new_cost_click() {
    // An enabled Save means there is an entry that can be stored, so it is stored before the
    // fields are emptied. If storing is refused, the method stops here and the input stays on the
    // page. With Save disabled nothing is stored.
    if (cmd_save_cost_->enabled() && !cost_entry_saved()) return;
    // The hold must come after the saving above, because that ends with end_cost_entry, which
    // opens the pages and buttons again.
    hold_window_for_cost(true);
    empty_cost_entry();
    for (forms::Button* b : {cmd_find_purch_code_, cmd_find_supplier_, cmd_clear_cost_}) b->set_enabled(true);
    // Save starts disabled and is switched on by check_costs once the fields satisfy its rule.
    for (forms::Button* b : {cmd_source_of_cost_, cmd_new_cost_, cmd_delete_cost_, cmd_save_cost_}) b->set_enabled(false);
    for (forms::TextBox* b : {txt_cost_qty_, txt_cost_desc_, txt_cost_supp_, txt_cost_each_, txt_cost_panal_, txt_cost_po_})
        b->set_read_only(false);
    const bool stock_open = cost_stock_open(doc_);
    txt_cost_sku_->set_read_only(!stock_open);
    cmd_find_sku_->set_enabled(stock_open);
    lbl_cost_note_->set_caption(stock_open ? std::string() : "Add details of none stock item.");
    lbl_cost_note_->set_visible(!stock_open);
    // The flag and row 0 together stand for a new line. They are set this late because the saving
    // at the top passes through show_cost_list, which resets the flag.
    doc_.new_cost = true;
    cost_open_row_ = 0;
    cost_trace_ = "S";
    app().set_focus(*txt_cost_panal_);
    set_help_line(stock_open ? "Enter details of new cost." : "Enter details of new cost.  It must be a none stock item only.");
}

// Collects the fields as they stand, without checking them. The line value on the page is not part
// of the entry, and the stock item travels as the key in the tag besides the visible SKU.
CostEntry sl_tran_invoice::cost_entry() const {
    CostEntry e;
    e.panal = typed(txt_cost_panal_);
    e.sku = typed(txt_cost_sku_);
    e.desc = typed(txt_cost_desc_);
    e.supplier = typed(txt_cost_supp_);
    e.qty = amount_of(txt_cost_qty_->value());
    e.each = amount_of(txt_cost_each_->value());
    e.po_ref = typed(txt_cost_po_);
    e.item_key = txt_cost_sku_->tag();
    e.trace = cost_trace_;
    return e;
}

// Save's first steps: the entry stored, the page rebuilt, the totals worked out again.
bool sl_tran_invoice::cost_entry_saved() {
    const Result<int> r = save_cost_entry(book(), doc_, cost_entry(), cost_open_row_);
    // On a refusal nothing on the page is touched, so the user can correct the field named in the
    // message and save again.
    if (!r) {
        app().message_box(r.reason(), "Input required", Icon::Stop);
        return false;
    }
    // This must be set before show_cost_list. With the flag still off, that method would write the
    // new total to the stored header at once, although the lines themselves are stored only with
    // the document.
    doc_.costs_changed = true;
    show_cost_list();
    // The rebuild has just brought the document's cost up to date, so the totals are worked out
    // after it. The buttons are released last, when the document is settled again.
    recalc_totals();
    end_cost_entry();
    return true;
}

void sl_tran_invoice::save_cost_click() {
    if (cost_entry_saved()) set_help_line("Cost item details saved.");
}

// Rebuilding from doc_ is what throws the typed values away. costs_changed is left as it is, so
// cost lines saved or deleted earlier on this page still wait to be stored with the document.
void sl_tran_invoice::clear_cost_click() {
    show_cost_list();
    end_cost_entry();
    set_help_line("New/changed cost item details not saved.");
}

void sl_tran_invoice::delete_cost_click() {
    if (app().message_box("Do you really want to delete this cost?  ", "Confirm", Icon::Question, Buttons::YesNo, 1) !=
        Answer::Yes)
        return;
    // The row is removed from the document in memory only. New lines do not come here, as
    // new_cost_click keeps the Delete button disabled.
    const Result<bool> r = delete_cost_row(doc_, cost_open_row_);
    if (!r) {
        app().message_box(r.reason(), "Not deleted", Icon::Stop);
        return;
    }
    // As when saving, the flag goes up before the rebuild, so the header total is not stored ahead
    // of the lines.
    doc_.costs_changed = true;
    show_cost_list();
    recalc_totals();
    end_cost_entry();
}

// The counterpart of hold_window_for_cost. OK comes back without conditions, while Delete, New,
// Next and Prev depend on what cost_entry_end answers for this document.
void sl_tran_invoice::end_cost_entry() {
    page_text_.set_enabled(true);
    page_details_.set_enabled(true);
    for (forms::Button* b : {cmd_find_purch_code_, cmd_find_sku_, cmd_find_supplier_, cmd_source_of_cost_})
        b->set_enabled(false);
    cmd_ok_.set_enabled(true);
    const CostEntryEnd e = cost_entry_end(book(), doc_, frame::check_date_ok(app(), Value(doc_.stored.tdate)));
    // An answer without a value means "leave Delete as it is", which after a hold is disabled.
    // Likewise the three buttons below stay disabled unless navigate is set.
    if (e.del) cmd_delete_.set_enabled(*e.del);
    if (e.navigate) {
        cmd_new_.set_enabled(e.new_doc);
        cmd_next_.set_enabled(true);
        cmd_prev_.set_enabled(true);
    }
}

// The Save rule: the first field that is wrong or missing holds Save back.
void sl_tran_invoice::check_costs() {
    // The marks only tell what the last check found, and empty_cost_entry clears them, so a zero
    // quantity is tested here as well. Of the description it is only asked that it is not blank.
    // The purchase order reference plays no part in the rule.
    const bool held = mandatory(*txt_cost_panal_) || mandatory(*txt_cost_qty_) ||
                      amount_of(txt_cost_qty_->value()).is_zero() || mandatory(*txt_cost_sku_) ||
                      typed(txt_cost_desc_).empty() || mandatory(*txt_cost_supp_) || mandatory(*txt_cost_each_);
    cmd_save_cost_->set_enabled(!held);
}

void sl_tran_invoice::show_line_cost() {
    // The per figure is read from the key in the tag, so the tag must be up to date before this is
    // called; check_cost_sku sets it first for that reason.
    const Decimal v = cost_line_value(amount_of(txt_cost_qty_->value()), amount_of(txt_cost_each_->value()),
                                      cost_key_per(txt_cost_sku_->tag()));
    lbl_cost_line_->set_caption(frame::money_text(app(), v));
}

void sl_tran_invoice::show_cost_quantity() {
    const Decimal qty = amount_of(txt_cost_qty_->value());
    const CostAvailability a = check_cost_quantity(book(), doc_, settings_, cost_open_row_,
                                                   cost_key_scode(txt_cost_sku_->tag()), qty);
    // The missing item is marked before the early return below, so it holds Save back even when
    // there is no availability to show.
    if (a.item_missing) set_mandatory(*txt_cost_sku_, true);
    lbl_cost_avail_caption_->set_visible(a.shown);
    lbl_cost_avail_->set_visible(a.shown);
    if (!a.shown) return;
    lbl_cost_avail_->set_caption(a.text);
    lbl_cost_avail_->set_fore_colour(a.short_of_stock ? red : blue);
    // An open quantity is marked when it is zero or when the engine asks for it, for example a
    // typed 12 for which mark_quantity is set. A locked one keeps its state.
    if (!txt_cost_qty_->read_only()) set_mandatory(*txt_cost_qty_, qty.is_zero() || a.mark_quantity);
}

void sl_tran_invoice::check_cost_panal() {
    const PurchaseCodeCheck c = check_cost_purchase_code(book(), typed(txt_cost_panal_));
    set_mandatory(*txt_cost_panal_, !c.ok);
    lbl_cost_panal_desc_->set_caption(c.caption);
    // The code's description is only a suggestion. It fills an empty, open description and does
    // not replace words already typed or those of a chosen stock item.
    if (!c.desc.empty() && typed(txt_cost_desc_).empty() && !txt_cost_desc_->read_only())
        txt_cost_desc_->set_value(Value(c.desc));
    set_help_line(c.help);
    // The Save rule reads both the mark and the description set above, so it has to run last.
    check_costs();
}

void sl_tran_invoice::check_cost_supplier() {
    // The prefix selects the engine's check; the plain name would be this member.
    const CostSupplierCheck c = sales::check_cost_supplier(book(), typed(txt_cost_supp_));
    set_mandatory(*txt_cost_supp_, !c.ok);
    lbl_cost_supp_name_->set_caption(c.caption);
    set_help_line(c.help);
    check_costs();
}

void sl_tran_invoice::check_cost_qty() {
    const Decimal qty = amount_of(txt_cost_qty_->value());
    // A stock item chosen while the quantity was 0 is costed once a quantity is given.
    if (!qty.is_zero() && !txt_cost_sku_->tag().empty() && amount_of(txt_cost_each_->value()).is_zero()) {
        // Only the price and its trace are taken over, since the key and description were set when
        // the SKU was checked. An item chosen at quantity 0 with a price of 0 is thus costed for 5
        // when 5 is typed, while a price other than zero is kept.
        const CostItemCheck c = check_cost_item(book(), typed(txt_cost_sku_), qty);
        if (c.ok && c.item) {
            txt_cost_each_->set_value(Value(c.each));
            cost_trace_ = c.trace;
        }
    }
    show_line_cost();
    // The order matters: this sets the plain zero test, and show_cost_quantity may then add the
    // engine's own objection. The other way round, this line would wipe that mark before
    // check_costs reads it.
    set_mandatory(*txt_cost_qty_, qty.is_zero());
    show_cost_quantity();
    check_costs();
}

void sl_tran_invoice::check_cost_each() {
    show_line_cost();
    // A price of 0 is accepted and only one below zero, such as -0.01, is marked.
    set_mandatory(*txt_cost_each_, amount_of(txt_cost_each_->value()) < Decimal(0));
    check_costs();
}

void sl_tran_invoice::check_cost_sku() {
    // The line is first put back to a none stock one, with an open description, no key and the
    // trace "S". Emptying the SKU therefore releases the item, and a code that is not found leaves
    // no earlier item behind.
    set_mandatory(*txt_cost_sku_, false);
    txt_cost_desc_->set_read_only(false);
    txt_cost_sku_->set_tag({});
    cost_trace_ = "S";
    const std::string code = typed(txt_cost_sku_);
    if (!code.empty()) {
        const CostItemCheck c = check_cost_item(book(), code, amount_of(txt_cost_qty_->value()));
        set_help_line(c.help);
        if (!c.ok) {
            set_mandatory(*txt_cost_sku_, true);
        } else {
            txt_cost_sku_->set_value(Value(c.sku));
            // From here on the line belongs to the stock item. The key goes in before
            // show_line_cost, which reads the per figure from it, and before the availability
            // check below, which reads the stock code.
            txt_cost_sku_->set_tag(c.key);
            txt_cost_desc_->set_value(Value(c.desc));
            // The description now comes from the stock item and is locked. It opens again at the
            // next check of the SKU, unless that finds an item too.
            txt_cost_desc_->set_read_only(true);
            txt_cost_each_->set_value(Value(c.each));
            cost_trace_ = c.trace;
            show_line_cost();
            lbl_cost_per_->set_caption(frame::money_text(app(), c.per, "999,999,999.99"));
            lbl_cost_per_caption_->set_visible(c.per != Decimal(1));
            lbl_cost_per_->set_visible(c.per != Decimal(1));
        }
    }
    show_cost_quantity();
    check_costs();
}

}  // namespace acc::sales
