// The sales document window's document actions: Print Only, Delivery, Print & Post,
// Save and Copy, the save behind them (the engine's tran_save, sales/sl_doc_save.h), and
// the choices of Convert and Payment (their work: sl_tran_invoice_convert.cpp).
#include "data/tables_sl.h"
#include "frame/procs/attachments.h"
#include "frame/report/report_format.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_save.h"
#include "sales/sl_records.h"
#include "sales/windows/sl_after_posting.h"
#include "sales/windows/sl_print_document.h"
#include "sales/windows/sl_tran_invoice.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// A value that is not a date gives a blank Date, so an emptied box or one holding another type
// reaches the document as "no date" and is never read through the wrong accessor.
Date date_value(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }

// Used for the refusals that save_check returns. Information leaves the switch through the break,
// so the final return also covers a tone value outside the three listed.
Icon icon_of(frame::Tone t) {
    switch (t) {
        case frame::Tone::stop: return Icon::Stop;
        case frame::Tone::exclamation: return Icon::Exclamation;
        case frame::Tone::information: break;
    }
    return Icon::Information;
}

}  // namespace

// Connects the buttons to their handlers. The handlers capture this, so they read doc_ and
// settings_ as they are at the click. layout_type() is also called inside the lambdas, so a right
// click asks for layouts of the document type shown then, not the one shown when the window was
// wired.
void sl_tran_invoice::wire_actions() {
    cmd_save_->on_click = [this] { save_click(); };
    cmd_print_->on_click = [this] { print_click(); };
    cmd_print_post_->on_click = [this] { print_post_click(); };
    cmd_delivery_->on_click = [this] { delivery_click(); };
    cmd_copy_->on_click = [this] { copy_click(); };
    cmd_convert_->on_click = [this] { convert_click(); };
    cmd_payment_->on_click = [this] { payment_click(false); };
    cmd_payment_->on_right_click = [this] { payment_click(true); };
    cmd_print_->on_right_click = [this] { layout_click(out_print_, layout_type(), &sl_tran_invoice::print_click); };
    cmd_print_post_->on_right_click = [this] {
        layout_click(out_print_post_, layout_type(), &sl_tran_invoice::print_post_click);
    };
    cmd_delivery_->on_right_click = [this] { layout_click(out_delivery_, "SLD", &sl_tran_invoice::delivery_click); };

    // Each button explains itself in the help line as in its tooltip.
    const std::pair<forms::Button*, const char*> tips[] = {
        {cmd_print_, "Print transaction only. Right click will allow you to select an alternatve layout first."},
        {cmd_save_, "Save transaction to work on later"},
        {cmd_delivery_, "Print delivery note.  Right click will allow you to select an alternative layout first."},
        {cmd_print_post_, "Post and print transaction.  Right click will allow you to select an alternatve layout first."},
    };
    // The init-capture copies the button pointer, because tips is a local array that is gone when
    // the handler runs. The tip is read back from the button at hover time, so a tooltip changed
    // later also shows in the help line.
    for (const auto& [button, tip] : tips) {
        button->set_tool_tip(tip);
        button->on_mouse_enter = [this, b = button] { set_help_line(b->tool_tip()); };
    }
    for (forms::Button* b : {cmd_copy_, cmd_convert_})
        b->on_mouse_enter = [this, b] { set_help_line(b->tool_tip()); };
    // This tip is worked out on each hover because it depends on the document type and on which
    // payment option the left click takes. For a type other than recurring or invoice it stays
    // empty, which clears both the help line and the tooltip.
    cmd_payment_->on_mouse_enter = [this] {
        std::string tip;
        if (doc_.tran_type == doc_kind::recurring)
            tip = "Edit the invoice date schedule for this recurring invoice.";
        else if (doc_.tran_type == doc_kind::invoice && settings_.payment_type == 1)
            tip = "Record a payment received for this invoice, using the regular payment option. For the cash payment "
                  "option, please right click on this button.";
        else if (doc_.tran_type == doc_kind::invoice)
            tip = "Record a payment received for this invoice, using the cash payment option. For the regular payment "
                  "option, please right click on this button.";
        set_help_line(tip);
        cmd_payment_->set_tool_tip(tip);
    };
}

// ---- The save.

void sl_tran_invoice::collect_details() {
    doc_.desc = text_of(txt_desc_->value());
    doc_.ddate = date_value(txt_ddate_->value());
    doc_.pdate = date_value(txt_pdate_->value());
    doc_.edate = date_value(txt_edate_->value());
    doc_.po_ref = text_of(txt_po_ref_->value());
    doc_.ocode = text_of(txt_ocode_->value());
    doc_.dept = text_of(txt_dept_->value());
    doc_.srep = text_of(txt_srep_->value());
    // The id travels in the tag of the box beside the visible text, so code that changes the text
    // of txt_srep_ has to keep the tag in step.
    doc_.srep_id = txt_srep_->tag();
    doc_.eper = amount_of(txt_eper_->value());
    doc_.comm = amount_of(txt_comm_->value());
    // The check box may hold a logical or a number. A logical is taken as it is; otherwise only
    // the amount 1 counts as ticked, so 0 gives false.
    doc_.commedt = chk_comm_->value().kind() == Value::Kind::Logical ? chk_comm_->value().logical()
                                                                     : amount_of(chk_comm_->value()) == Decimal(1);
    doc_.notes = text_of(edt_notes_->value());
    doc_.extra = text_of(edt_extra_->value());
    doc_.del_selected = cbo_address_->list_index();
    // While the tax date box is read-only, the date already in doc_ stands and the box is not
    // consulted.
    if (!txt_tax_date_->read_only()) doc_.tdate = date_value(txt_tax_date_->value());
    for (int n = 0; n < image_slots; ++n) doc_.image_text[n] = text_of(image_texts_[n]->value());
}

// Takes the mandatory mark off these boxes. tran_save reads the same mark into its bad_ flags and
// calls this only after the save has succeeded, so a refused save leaves the marks in place for
// the user.
void sl_tran_invoice::clear_back_color() {
    for (forms::Control* c : std::initializer_list<forms::Control*>{txt_tax_date_, txt_rate_, txt_dept_, txt_srep_,
                                                                    txt_eper_, txt_curr_, cbo_address_})
        set_mandatory(*c, false);
}

// Stores or posts the document and returns true only when it was written. The handlers here pass
// "S" to store and "P" to post. False means the user declined or a message has already been shown,
// so callers just stop. The order is: collect the boxes, check, ask, copy images, save, then
// reload the stored header under its lock.
bool sl_tran_invoice::tran_save(const std::string& action, const std::string& pay) {
    frame::Session& s = app();
    collect_details();
    SaveInput in;
    in.account_box = text_of(Text1_.value());
    in.number_box = text_of(Text10_.value());
    in.customer = customer_;
    // A new document has no stored header behind it, so the code passed is empty; otherwise it is
    // the code of the header the window loaded.
    in.shown_tcode = doc_.is_new() ? std::string() : loaded_tcode_;
    in.user_name = s.user.name;
    // The bad_ flags carry the marks on the boxes into the check, so save_check needs no access to
    // the controls.
    in.bad_tax_date = mandatory(*txt_tax_date_);
    in.bad_dept = mandatory(*txt_dept_);
    in.bad_srep = mandatory(*txt_srep_);
    in.bad_eper = mandatory(*txt_eper_);
    in.bad_currency = mandatory(*txt_curr_);
    in.bad_address = mandatory(*cbo_address_);
    in.bad_rate = mandatory(*txt_rate_);
    in.bad_order = mandatory(*txt_ocode_);
    in.bad_po_ref = mandatory(*txt_po_ref_);
    std::optional<SaveCheck> check = save_check(book(), doc_, in, action);
    // A check can come back as a question rather than a refusal. After Yes it runs again with
    // positive_confirmed set, since another rule may still object. Whatever the second run returns
    // is shown as a plain message and ends the save, so at most one question is asked here.
    if (check && check->question) {
        if (s.message_box(check->text, check->title, Icon::Question, Buttons::YesNo, 1) != Answer::Yes) return false;
        in.positive_confirmed = true;
        check = save_check(book(), doc_, in, action);
    }
    if (check) {
        s.message_box(check->text, check->title, icon_of(check->tone));
        return false;
    }
    // A credit note made from an invoice: whether to allocate it is asked before the
    // posting, which allocates it in the same transaction.
    if ((action == "P" || doc_.tran_edit) && doc_.tran_type == doc_kind::credit_note && !doc_.old_tcode.empty())
        in.allocate_to_source = s.message_box("Allocate this credit note to invoice?    ", "Invoice converted to credit",
                                              Icon::Question, Buttons::YesNo, 1) == Answer::Yes;
    // Both are taken before the save and the reload below, which can change doc_ and
    // loaded_tcode_. The image rename needs the edit state and the code from before the save.
    const bool edit = doc_.tran_edit;
    const std::string old_code = loaded_tcode_;
    // Dropped pictures are copied into the documents folder before the header names them.
    for (const std::string& failed : store_image_files(book(), doc_))
        s.message_box(failed, image_copy_title, Icon::Stop);
    show_image_slots();
    s.busy_open("Please wait, processing...");
    Result<Saved> r = sales::tran_save(book(), doc_, settings_, action, pay, in);
    // The busy notice is closed before the result is looked at, so it is gone on both the failure
    // and the success path.
    s.busy_close();
    if (!r) {
        s.message_box(r.reason(), "Data not saved", Icon::Stop);
        return false;
    }
    // An edited document can come back under another code, so its images are moved from the old
    // code to the one returned.
    if (edit) frame::images_rename(ctx(), "S", old_code, r->tcode);
    if (r->source_missing) s.message_box("Can not locate invoice?    ", "Lookup failed", Icon::Stop);
    clear_back_color();
    // The header written is the one the window shows from now on.
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_code);
    // load_data() runs only when the header was found and its lock obtained, so the window takes
    // over the record only while holding it.
    if (th.seek_exact(r->tcode) && th.lock_record()) load_data();
    Text10_.set_value(Value(r->ref));
    if (!r->nl_label.empty()) {
        Label3_.set_caption(r->nl_label);
        Label3_.set_visible(true);
    }
    // Only a posting that has something to offer comes in here; for the rest, the lock taken above
    // stays with the window.
    if (r->posted && r->posted->offer != AfterPosting::none) {
        // The payment or allocation offered settles this document: the window lets go of
        // its header for it, and takes it again (one attempt) and shows what the offer
        // left once it is done; a payment window still open keeps it.
        release_header_lock();
        open_after_posting(ctx(), *r->posted);
        // The order is set again because the seek searches in the cursor's current order, and the
        // work just offered may have used the same shared sl_th cursor.
        th.set_order(sl_th::by_code);
        if (th.seek_exact(r->tcode)) {
            // The record is read afresh so that load_data() shows the figures as the payment or
            // allocation left them.
            th.refresh();
            if (th.lock_record()) load_data();
        }
    }
    set_help_line(r->help);
    return true;
}

// ---- Printing.

std::string sl_tran_invoice::layout_type() const {
    const std::string& k = doc_.tran_type;
    if (k == doc_kind::proforma) return "SLP";
    if (k == doc_kind::advice_note) return "SLA";
    if (k == doc_kind::estimate) return "SLE";
    return "SLI";
}

// Hands the output chosen beside the button to the application's report settings. Each print
// handler calls it first, because those settings are shared and may still hold another button's
// choice. A null selector leaves them as they are.
void sl_tran_invoice::output_from(ui::documentoutput* out) {
    if (out) app().report.output = out->report_type_current;
}

// Prints by transaction code alone, so values not yet saved from the window cannot appear on
// paper; the handlers save changed documents before calling this.
void sl_tran_invoice::print_stored(SalesDocOutput what) {
    // The output notes itself in the header under the header's lock: the window gives its
    // lock up meanwhile and takes it again (one attempt) afterwards.
    const std::string code = loaded_tcode_.empty() ? doc_.tcode : loaded_tcode_;
    db::Cursor& th = session().get("sl_th");
    // Zero means the window held no lock, and then none is taken afterwards. Otherwise the record
    // number is kept, since printing may move the cursor, and go() returns to that record before
    // it is locked again.
    const int64_t held = th.locked_record();
    if (held) th.unlock_record();
    sl_print_document(app(), what, code);
    if (held && th.go(held)) th.lock_record();
}

// Called by the print handlers and does nothing unless images changed. A user without the right to
// add in the sales ledger gets a message and images_changed stays set; the calling handler still
// goes on to print.
void sl_tran_invoice::store_images() {
    if (!doc_.images_changed) return;
    if (!app().rights().may_add(company::Area::sales_ledger)) {
        app().message_box(image_rights_text, image_rights_title, Icon::Stop);
        return;
    }
    // The images go with the header's details (the save of an existing document).
    const std::string state = doc_.tran_status;
    if (state == doc_state::existing) tran_save("S", "N");
    doc_.images_changed = false;
}

void sl_tran_invoice::print_click() {
    output_from(out_print_);
    const std::string& k = doc_.tran_type;
    // A posted document under edit cannot be stored with a plain save and printed; the user is
    // sent to Print & Post. Types outside these three may be printed while edited and are saved
    // below first.
    if (doc_.tran_edit && (k == doc_kind::invoice || k == doc_kind::credit_note || k == doc_kind::debit_note)) {
        app().message_box("Can not print " + kind_word() +
                              " while it's beig edited. You need to use the 'Print & Post' option.  ",
                          "Print not possible", Icon::Exclamation);
        return;
    }
    if (doc_.is_new() || doc_.tran_edit || doc_.data_changed) {
        if (!tran_save("S", "N")) return;
        store_images();
    } else {
        store_images();
    }
    print_stored(SalesDocOutput::document);
}

void sl_tran_invoice::delivery_click() {
    output_from(out_delivery_);
    const std::string& k = doc_.tran_type;
    if (k != doc_kind::invoice && k != doc_kind::proforma && k != doc_kind::advice_note) {
        app().message_box("Can not print a Delivery Note for this type of transaction/document.  ",
                          "Delivery Note not possible", Icon::Stop);
        return;
    }
    // An invoice that is new or being edited must be posted before its delivery note prints, and
    // No cancels the printing as well. A proforma or advice note in the same state takes the path
    // below and is only stored.
    if (k == doc_kind::invoice && (doc_.tran_edit || doc_.is_new())) {
        const std::string q = doc_.tran_edit
                                  ? "To print, the edited Invoice will need to be posted to the account. Do you want "
                                    "to post it now?  "
                                  : "To print, the new Invoice will need to be posted to the account. Do you want to "
                                    "post it now?  ";
        if (app().message_box(q, "Confirm posting", Icon::Question, Buttons::YesNo, 1) != Answer::Yes) return;
        if (!tran_save("P", "")) return;
        store_images();
        print_stored(SalesDocOutput::delivery);
        return;
    }
    // An unchanged document skips the save and prints as stored.
    if (doc_.is_new() || doc_.tran_edit || doc_.data_changed) {
        if (!tran_save("S", "N")) return;
    }
    store_images();
    print_stored(SalesDocOutput::delivery);
}

void sl_tran_invoice::print_post_click() {
    output_from(out_print_post_);
    // Checked ahead of the confirmation, so the user is not asked to agree to a posting that the
    // marked tax date would stop.
    if (mandatory(*txt_tax_date_)) {
        app().message_box("You have not selected a valid tax date, you must enter a valid date.  ", "Invalid input",
                          Icon::Stop);
        return;
    }
    if (app().message_box("Ready for this " + kind_word() +
                              " to be be posted to the customer account and then printed out?  ",
                          "Confirm", Icon::Question, Buttons::YesNo, 1) != Answer::Yes)
        return;
    if (doc_.tran_type == doc_kind::recurring && doc_.is_new()) {
        // The template is stored first; its invoice is posted from it.
        if (!tran_save("S", "N")) return;
    }
    if (!tran_save("P", allocate_after_post("Y"))) return;
    print_stored(SalesDocOutput::document);
    // Release comes last because print_stored still needs the window's codes and lock. A failed or
    // declined save has returned earlier, so the window then stays open with the user's input.
    if (settings_.quit_after_post) Release();
}

void sl_tran_invoice::save_click() {
    if (app().message_box("Save " + kind_word() + " to customer account to work on later?  ", "Confirm",
                          Icon::Question, Buttons::YesNo, 1) != Answer::Yes)
        return;
    tran_save("S", "N");
}

// Right-click path shared by the print buttons: choose a layout, then run the normal left-click
// handler passed in as click, with all its checks and questions.
void sl_tran_invoice::layout_click(ui::documentoutput* out, const std::string& type, void (sl_tran_invoice::*click)()) {
    output_from(out);
    // Cleared first so that a layout left from an earlier choice is not taken for a new one. If
    // the name is still blank after the selection, nothing is printed.
    app().report.layout.clear();
    app().call("app_print_layout_select", {Value(type)});
    if (!text::trim(app().report.layout).empty()) (this->*click)();
}

// ---- Copy.

void sl_tran_invoice::copy_click() {
    frame::Session& s = app();
    if (!customer_positioned()) {
        s.message_box("You must select a customer account before this " + kind_word() + " can be copied.  ",
                      "Incomplete input", Icon::Stop);
        return;
    }
    if (!account_ok("Cannot copy transaction.")) return;
    clearreadonly();
    // Everything is switched off first, and the buttons that suit a new document are switched on
    // again near the end.
    disable_all_buttons();
    doc_.tran_status = std::string(doc_state::new_document);
    doc_.tran_edit = false;
    doc_.th_source = 1;
    Text1_.set_read_only(false);
    cmd_find_customer_.set_enabled(true);
    // The program date wins when one is set; the clock's date is used only when it is blank.
    const Date today = s.program.date.blank() ? s.now().date() : s.program.date;
    // Box and document are both set, because collect_details() skips the box while it is
    // read-only.
    txt_tax_date_->set_value(Value(today));
    doc_.tdate = today;
    const std::string& k = doc_.tran_type;
    if (k == doc_kind::credit_note || k == doc_kind::debit_note) {
        // Credit and debit notes carry none of these three dates and no eper: the boxes are
        // blanked and locked so nothing can be typed into them.
        for (forms::TextBox* b : {txt_ddate_, txt_pdate_, txt_edate_}) {
            b->set_value(Value(Date()));
            b->set_read_only(true);
        }
        txt_eper_->set_value(Value(Decimal(0)));
        txt_eper_->set_read_only(true);
    } else {
        txt_ddate_->set_value(Value(today));
        txt_pdate_->set_value(Value(payment_due(today)));
        // Counted from today with the customer's own edays: copied on 1 March with edays 30, the
        // box shows 31 March. Without a customer record the offset is 0 and the date is today.
        txt_edate_->set_value(Value(today.add_days(customer_ ? customer_->edays : 0)));
        txt_eper_->set_value(Value(customer_ ? customer_->eper : Decimal(0)));
    }
    lbl_esd_amount_->set_caption("");
    lbl_outstanding_->set_caption(lbl_total_->caption());
    lbl_taxrep_->set_caption("");
    lbl_posted_->set_caption(s.now().date().dtoc(s.date_format()));
    lbl_idate_->set_caption("");
    lbl_disputed_->set_caption("");
    Text10_.set_value(Value(""));
    Label3_.set_caption("");
    Label3_.set_visible(false);
    const char* noun = k == doc_kind::invoice       ? "Invoice"
                       : k == doc_kind::debit_note  ? "Debit Note"
                       : k == doc_kind::credit_note ? "Credit Note"
                       : k == doc_kind::proforma    ? "Proforma Invoice"
                       : k == doc_kind::advice_note ? "Advice Note"
                                                    : "Estimate";
    set_help_line(std::string(noun) + " copied.  Ready for you to change as necessary and print/save.");
    doc_.tcode = new_transaction_code(book());
    // With old_tcode empty, a copied credit note no longer points at the invoice it came from, so
    // tran_save does not offer to allocate it there. Clearing loaded_tcode_ cuts the link to the
    // header of the original.
    doc_.old_tcode.clear();
    loaded_tcode_.clear();
    // The copy moves its stock afresh, at today's cost.
    for (DocLine& l : doc_.invoice) l.mref = std::string(8, ' ');
    // The document's cost is rebuilt from zero as the cost lines are gone through. A line without
    // a stock code keeps its value and is still added in.
    doc_.cost = Decimal(0);
    for (int i = 0; i < doc_.costs_top; ++i) {
        CostLine& c = doc_.costs_array[static_cast<size_t>(i)];
        c.mref.clear();
        if (!text::trim(c.scode).empty()) {
            // The whole quantity is costed at once and the unit cost derived from it.
            const frame::Result<stock::Costing> cost = stock::sc_get_stock_cost(book(), c.scode, c.qty);
            if (!cost) s.message_box(cost.reason(), "Lookup failed", Icon::Stop);  // the copy's cost of it is 0
            const Decimal total = cost ? cost->cost : Decimal(0);
            if (total > Decimal(0) && !c.qty.is_zero()) {
                // The unit cost keeps four decimals while the line value is rounded from the
                // total, not from the unit cost. A total of 10.00 for a quantity of 3 gives each
                // 3.3333 and value 10.00, where 3 times 3.3333 would fall short. The zero test
                // above guards the division, and abs() keeps the unit cost positive for a negative
                // quantity.
                c.each = Decimal::divide(total, c.qty.abs(), 4);
                c.value = total.round(2);
            } else {
                c.each = c.value = Decimal(0);
            }
        }
        doc_.cost = (doc_.cost + c.value).round(2);
    }
    show_cost_list();
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cmd_ok_, &cmd_cancel_, &cmd_delete_, cmd_sort_stock_, cmd_sort_desc_, cmd_save_, cmd_print_,
             cmd_print_post_, cmd_tax_date_, cmd_tax_calculator_, cmd_discount_, out_print_post_, out_print_,
             cmd_find_ddate_, cmd_find_pdate_, cmd_find_dept_, cmd_find_srep_, cmd_find_edate_, cmd_find_curr_,
             cmd_new_cost_})
        c->set_enabled(true);
    actions_.save = actions_.print = actions_.print_post = true;
    if (k == doc_kind::invoice || k == doc_kind::advice_note) {
        cmd_delivery_->set_enabled(true);
        actions_.delivery = true;
    }
    // Runs after the dates, lines and costs have been reset, so the totals and the check that
    // follows see the copy and not the original.
    recalc_totals();
    check_ok();
    set_caption(s.company().app_sl);
    s.set_focus(*rows_[0].q);
}

// ---- Convert: the choices by the document shown and the user's rights.

void sl_tran_invoice::convert_click() {
    frame::Session& s = app();
    if (!customer_positioned()) {
        s.message_box("You must select a customer account before this " + kind_word() + " can be converted.  ",
                      "Incomplete input", Icon::Stop);
        return;
    }
    if (!account_ok("Cannot convert transaction.")) return;
    // The choice rests on the header as stored, not on what has since been changed in the window.
    const StoredHeader& h = doc_.stored;
    const company::Rights rights = s.rights();
    // An order or job needs its own right and also a stored header with a blank ocode.
    const bool may_sales = rights.may_add(company::Area::sales_ledger),
               may_orders = rights.may_add(company::Area::sales_orders) && text::trim(h.ocode).empty();
    // A target the user may not choose keeps its caption in the list but gets an empty code.
    auto code = [](bool may, const char* c) { return Value(may ? c : ""); };
    std::string choice;
    if (h.hist == status::saved && h.type == kind::proforma_saved && may_sales) {
        convert_to_proforma();
        return;
    }
    // The list is a title followed by pairs of caption and code. The first matching branch wins,
    // so the saved estimate and saved invoice are tested ahead of the general invoice branch,
    // which takes any invoice header that is not deleted.
    std::vector<Value> p;
    if (h.hist == status::saved && h.type == kind::estimate_saved && may_sales)
        p = {Value("Copy Estimate to:"), Value("Invoice"), Value("I"), Value("Proforma"), Value("P")};
    else if (h.hist == status::saved && h.type == kind::invoice && may_sales)
        p = {Value("Copy Saved Invoice to:"), Value("Invoice"), Value("I"), Value("Credit Note"), Value("C")};
    else if (h.hist == status::proforma)
        p = {Value("Copy Proforma to:"), Value("Invoice"), code(may_sales, "I"), Value("Order/Job"),
             code(may_orders, "O")};
    else if (h.hist == status::estimate)
        p = {Value("Copy Estimate to:"), Value("Invoice"), code(may_sales, "I"), Value("Proforma"),
             code(may_sales, "P"), Value("Order/Job"), code(may_orders, "O")};
    else if (h.type == kind::invoice && h.hist != status::deleted)
        p = {Value("Copy Invoice to:"), Value("Credit Note"), code(may_sales, "C"), Value("Estimate"),
             code(may_sales, "E"), Value("Order/Job"), code(may_orders, "O")};
    // No target fits this document, so the button is switched off and its tooltip emptied.
    if (p.empty()) {
        cmd_convert_->set_enabled(false);
        cmd_convert_->set_tool_tip("");
        return;
    }
    choice = text::trim(text_of(s.call("app_select", p)));
    if (choice.empty()) return;
    // Tells the sources apart once a code is picked, since "I" can come from an estimate, a saved
    // invoice or a proforma. Estimates, posted or only saved, go to convert_estimate() with the
    // code. "P" is offered for estimates alone, so the branches after that one need not handle it.
    // "O" is tested first because it is treated alike for every source.
    const bool estimate_source = h.hist == status::estimate || h.type == kind::estimate_saved;
    if (choice == "O") later("so_create_order_from_sl_tran");
    else if (estimate_source) convert_estimate(choice);
    else if (choice == "I") convert_to_proforma();
    else if (choice == "C") convert_to_credit();
    else if (choice == "E") convert_to_estimate();
}

// The left click uses the option set in payment_type and the right click the other one. With
// payment_type 1, left gives 1 and right gives 2; with any other setting, left gives 2 and right
// gives 1. This has to agree with the payment button's tooltip in wire_actions().
void sl_tran_invoice::payment_click(bool right) {
    // A template's button edits its schedule on either click.
    const bool regular = settings_.payment_type == 1;
    make_payment(regular != right ? 1 : 2);
}

}  // namespace acc::sales
