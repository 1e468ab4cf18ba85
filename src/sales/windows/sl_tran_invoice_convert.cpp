// The sales document window's conversions between kinds (Convert's choices), the
// schedule of a recurring template and the payment taken from the document. The engine
// (sales/sl_doc_convert.h) changes the document; this file sets the captions, the help
// line, what is enabled and the output selectors.
#include "data/tables_sl.h"
#include "frame/report/report_format.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_convert.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

}  // namespace

// Changes a document from one kind to another, edits a recurring template's schedule and takes
// payments. The conversions share convert, which lets convert_document alter doc_ and then
// rebuilds captions, dates, grid and buttons from the result. edit_schedule applies the schedule
// window's answer and derives the next dates. make_payment posts the document first where its
// state requires it, opens a payment window, and then tries to regain the header lock and reload.
void sl_tran_invoice::convert_to_credit() { convert(Conversion::credit_note); }
void sl_tran_invoice::convert_to_proforma() { convert(Conversion::invoice); }
void sl_tran_invoice::convert_estimate(const std::string& kind) {
    // Only "P" leads to a proforma; any other text makes an invoice.
    convert(kind == "P" ? Conversion::estimate_proforma : Conversion::estimate_invoice);
}
void sl_tran_invoice::convert_to_estimate() {
    convert(Conversion::estimate);
    // convert returns nothing, so the kind shows whether the conversion went through.
    if (doc_.tran_type != doc_kind::estimate) return;
    // An estimate carries no sales order.
    txt_ocode_->set_value(Value(std::string()));
    // This has to follow convert, which enables the sales order button again. The second form
    // check is needed because the one in convert still saw the old order field.
    txt_ocode_->set_read_only(true);
    set_mandatory(*txt_ocode_, false);
    lbl_order_desc_->set_caption("");
    cmd_find_sales_order_->set_enabled(false);
    check_ok();
}

void sl_tran_invoice::convert(Conversion how) {
    frame::Session& s = app();
    if (!customer_) return;
    // Collected before the copy is taken, so a refused conversion keeps what the user had entered.
    collect_details();
    const Date work = s.program.date.blank() ? s.now().date() : s.program.date;
    // convert_document works on doc_ itself; the copy undoes a conversion that fails part way.
    Document before = doc_;
    Result<Converted> r = convert_document(book(), doc_, how, *customer_, work);
    if (!r) {
        doc_ = std::move(before);
        s.message_box(r.reason(), "Conversion not possible", Icon::Stop);
        return;
    }
    // Everything is reset first and the list further down enables what applies. In the reverse
    // order those buttons would end up disabled.
    clearreadonly();
    disable_all_buttons();
    Text1_.set_read_only(true);
    // The converted document no longer stands for the record that was loaded. With this empty,
    // open_payment_window uses doc_.tcode and make_payment does not try to lock the old header.
    loaded_tcode_.clear();
    set_kind_texts(doc_.tran_type);
    Label9_.set_caption(r->kind_caption);
    Text10_.set_value(Value(std::string()));
    Label3_.set_caption("");
    Label3_.set_visible(false);
    txt_tax_date_->set_value(Value(doc_.tdate));
    txt_ddate_->set_value(Value(doc_.ddate));
    txt_pdate_->set_value(Value(doc_.pdate));
    txt_edate_->set_value(Value(doc_.edate));
    txt_eper_->set_value(Value(doc_.eper));
    for (forms::TextBox* b : {txt_ddate_, txt_pdate_, txt_edate_, txt_eper_}) b->set_read_only(r->dates_read_only);
    set_mandatory(*txt_tax_date_, false);
    set_description_tag();
    show_grid();
    show_cost_list();
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cmd_cancel_, &cmd_ok_, cmd_save_, cmd_payment_, cmd_delivery_, cmd_print_, cmd_print_post_,
             cmd_tax_date_, cmd_sort_stock_, cmd_sort_desc_, cmd_find_ddate_, cmd_find_pdate_, cmd_find_dept_,
             cmd_find_srep_, cmd_find_edate_, cmd_find_curr_, cmd_comm_calc_, cmd_dispute_, cmd_new_cost_,
             cmd_tax_calculator_, cmd_find_sales_order_})
        c->set_enabled(true);
    for (ui::documentoutput* o : {out_print_post_, out_print_, out_delivery_}) o->enable(true);
    cmd_discount_->set_enabled(how == Conversion::credit_note);
    // What the form check offers starts from nothing: a credit note takes no payment.
    actions_.cancel = true;
    actions_.ok = actions_.save = actions_.print = actions_.print_post = actions_.delivery = actions_.payment = false;
    // An empty output field makes preset_outputs choose by the new kind. The delivery selector
    // keeps its setting.
    preset_outputs(r->output_field, false);
    // The form check decides OK, Save, Print, Print & Post, Delivery and Payment by the
    // document's validity (after every conversion alike).
    recalc_totals();
    s.set_focus(*rows_[0].q);
    set_help_line(r->help);
}

// ---- The recurring schedule.

void sl_tran_invoice::edit_schedule() {
    frame::Session& s = app();
    const Value back = s.call("sl_tran_invoice_schedule",
                              {Value(Decimal(doc_.th_period)), Value(Decimal(doc_.th_every)), Value(doc_.th_stdate),
                               Value(doc_.th_endate), Value(doc_.th_lsdate), Value(Decimal(doc_.th_tpost)),
                               Value(Decimal(doc_.th_npost))});
    const std::string t = back.kind() == Value::Kind::Text ? back.text() : std::string();
    // A non-text or empty answer, or one apply_schedule rejects, ends here without new dates or
    // the changed mark.
    if (t.empty() || !apply_schedule(doc_, t, s.date_format())) return;
    doc_.tdate = next_date(doc_);
    txt_tax_date_->set_value(Value(doc_.tdate));
    // A schedule without a next date leaves the payment date blank too.
    doc_.pdate = doc_.tdate.blank() ? Date() : payment_due(doc_.tdate);
    txt_pdate_->set_value(Value(doc_.pdate));
    doc_.data_changed = true;
    // Quiet, so no message about the period appears. It returns at once when the date is
    // read-only, hence the separate form check after it.
    valid_tax_date(true);
    check_ok();
}

// ---- Payment from the document.

std::string sl_tran_invoice::allocate_after_post(const std::string& choice) {
    if (!customer_) return choice;
    // The qualifier is needed: inside the class the plain name means this method, which would call
    // itself.
    return sales::allocate_after_post(book(), doc_, *customer_, choice);
}

bool sl_tran_invoice::open_payment_window(int option, Decimal& kept) {
    frame::Session& s = app();
    const std::string tcode = loaded_tcode_.empty() ? doc_.tcode : loaded_tcode_;
    // The lock is given up before either window opens. make_payment tries to take it back, except
    // after an edited document, where it releases this window instead.
    release_header_lock();
    if (option == 2) {
        const Value v = s.call("sl_customer_payment", {Value(tcode)});
        // Only option 2 waits for an answer and can update kept. The other window returns at once,
        // so kept stays as the caller set it.
        if (v.kind() == Value::Kind::Number) kept = v.number();
    } else {
        // The regular payment window stays open beside the document (modeless).
        s.open("sl_tran_payment", {Value("N"), Value(customer_ ? customer_->acode : std::string()), Value(""),
                                   Value(tcode)});
    }
    return true;
}

bool sl_tran_invoice::make_payment(int option) {
    frame::Session& s = app();
    // A recurring template is not paid; the same command edits its schedule.
    if (doc_.tran_type == doc_kind::recurring) {
        edit_schedule();
        return true;
    }
    if (!customer_positioned()) {
        s.message_box("You must select a customer account before this " + kind_word() + " can be processed.  ",
                      "Incomplete input", Icon::Stop);
        return false;
    }
    Decimal kept = doc_.stored.ostdg;
    const std::string& st = doc_.tran_status;
    // An edited document is posted before payment, and this window then closes. If posting fails
    // it stays open and no payment window appears.
    if (doc_.tran_edit) {
        if (!tran_save("P", "N")) {
            s.message_box("Could not post the edited transaction?  ", "Posting failed", Icon::Stop);
            return true;
        }
        open_payment_window(option, kept);
        Release();
        return true;
    }
    if (st == doc_state::existing) {
        open_payment_window(option, kept);
    } else if (st == doc_state::new_document || st == doc_state::saved) {
        if (s.message_box("Invoice must be posted to customer account in order for it to be paid, is this OK?  ",
                          "Posting required", Icon::Question, Buttons::YesNo, 1) != Answer::Yes)
            return true;
        if (!tran_save("P", "N")) {
            s.message_box("Transaction could not be posted?  ", "Warning", Icon::Stop);
            return true;
        }
        // Read again, since the figure taken at the top dates from before the posting.
        kept = doc_.stored.ostdg;
        open_payment_window(option, kept);
    } else {
        return true;
    }
    // The header's lock back (one attempt), and the document again when the payment
    // changed what it leaves outstanding.
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_code);
    // Without a loaded code or a matching header there is nothing to lock or compare.
    if (loaded_tcode_.empty() || !th.seek_exact(loaded_tcode_)) return true;
    th.refresh();
    const bool held = th.lock_record();
    // The refresh above makes this the current figure. With kept at 120.00 and the record at 70.00
    // the document is reloaded, but only if the lock was obtained.
    if (th.number(sl_th::th_ostdg) != kept && held) load_data();
    return true;
}

}  // namespace acc::sales
