// The sales document window's Details page: the header fields with their checks, help
// lines and pickers, the links to the representative and the sales order, the commission
// rule, and the buttons of the dispute, the event log, the tax returns and the commission
// history. The checks themselves are the engine's (sales/sl_doc_details.h).
#include "frame/window/link_pointer.h"
#include "frame/window/remembered_inputs.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_details.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

using forms::Icon;

// Anything that is not a date, such as the answer of a picker closed without a choice, becomes a
// blank date, so callers need only test blank().
Date date_value(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }

// The position of the user's rights string (1-based); '3' when it is short.
char right_at(const std::string& profile, size_t n) { return n <= profile.size() ? profile[n - 1] : '3'; }

}  // namespace

// An empty message shows nothing, which lets callers pass on a check's result without testing it
// first.
void sl_tran_invoice::show_detail_message(const std::optional<DetailMessage>& m) {
    if (m) app().message_box(m->text, m->title, m->question_icon ? Icon::Question : Icon::Exclamation);
}

void sl_tran_invoice::wire_details() {
    struct Help {
        forms::Control* c;
        const char* text;
    } helps[] = {
        {txt_ddate_, "Enter a delivery date for this transaction."},
        {txt_pdate_, "Enter the payment due date.  This has been automatically worked out for you, but you can "
                     "override it."},
        {txt_po_ref_, "Enter the customers purchase order reference, if there is one."},
        {txt_dept_, "Enter code of your department that made this sale."},
        {txt_srep_, "Enter the code of your sales representative that made this sale."},
        {txt_comm_, "Amount of sales commission due to your sales representative on this sale. Always in ledger "
                    "currency."},
        {chk_comm_, "If this option is selected, the amount of sales commission due to your sales representative "
                    "will no longer be automatically calculated.  It will reply on user input."},
        {txt_edate_, "Enter the latest date the customer can pay by in order to receive an early settlement "
                     "discount."},
        {txt_eper_, "Enter a percentage discount for early settlement (payment by customer)."},
        {txt_curr_, "Enter the code of the currency to be used by this invoice."},
        {cbo_address_, "Select the customers delivery address."},
        {edt_notes_, "Enter notes.  These will NOT appear to the customer, they are for internal use only."},
        {edt_extra_, "Transaction Extra Description (can appear in HTML documents)"},
        {cmd_new_address_, "Create a new delivery address.  This will then be added to the drop down list on the "
                           "left."},
    };
    // A read-only input of the chain passes the focus on to the next one; the commission
    // to the early settlement date.
    const std::vector<forms::Control*> chain = {txt_ddate_, txt_pdate_, txt_po_ref_, txt_dept_,    txt_srep_,
                                                txt_edate_, txt_eper_,  txt_curr_,   cbo_address_, edt_notes_};
    // This lambda refers to chain by reference, which is sound because it is called only during
    // the wiring. The focus handlers keep the control it returned, not the lambda.
    auto next_of = [&](forms::Control* c) -> forms::Control* {
        if (c == txt_comm_) return txt_edate_;
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            if (chain[i] == c) return chain[i + 1];
        // The last control of the chain and those outside it, such as the commission tick box,
        // have no successor and simply keep the focus. From the department the next one is the
        // representative.
        return nullptr;
    };
    for (const Help& h : helps) {
        h.c->set_help_text(h.text);
        // The button for a new address gets its text but no focus handler.
        if (h.c != cmd_new_address_)
            h.c->on_got_focus = [this, c = h.c, next = next_of(h.c)] {
                // Locked fields in a row are passed one after another, because each focus set here
                // runs the next field's own handler. The hop ends at a field that is open, or
                // before one that is disabled or hidden.
                if (!c->read_only())
                    set_help_line(c->help_text());
                else if (next && next->effectively_enabled() && next->effectively_visible())
                    app().set_focus(*next);
            };
    }
    // The order number explains the order found once one is recognised.
    txt_ocode_->set_help_text("Enter the customers Sales Order/Job number.");
    // The help text is read when the focus arrives, since valid_order replaces it with the
    // description of the order found.
    txt_ocode_->on_got_focus = [this] {
        if (!txt_ocode_->read_only()) set_help_line(txt_ocode_->help_text());
    };

    txt_pdate_->on_valid = [this] {
        // A due date before the tax date only brings a warning. The field is not marked and the
        // date stays as entered.
        const std::optional<DetailMessage> m = check_payment_due(date_value(txt_pdate_->value()), doc_.tdate);
        if (m) {
            set_help_line("The due date is BEFORE the invoice date/tax date.");
            show_detail_message(m);
        }
        return true;
    };
    // The checks of the fields: each shows what it finds and never holds the focus.
    const std::pair<forms::Control*, void (sl_tran_invoice::*)()> checks[] = {
        {txt_po_ref_, &sl_tran_invoice::valid_po_ref}, {txt_dept_, &sl_tran_invoice::check_dept},
        {txt_srep_, &sl_tran_invoice::check_srep},     {txt_ocode_, &sl_tran_invoice::check_order},
        {txt_eper_, &sl_tran_invoice::check_eper},     {txt_rate_, &sl_tran_invoice::check_rate}};
    for (const auto& [c, check] : checks)
        c->on_valid = [this, check] {
            (this->*check)();
            return true;
        };
    txt_comm_->on_valid = [this] {
        // Zero commission is accepted; only an amount below zero is marked.
        set_mandatory(*txt_comm_, amount_of(txt_comm_->value()) < Decimal(0));
        doc_.comm = amount_of(txt_comm_->value());
        check_ok();
        return true;
    };
    cbo_address_->on_valid = [this] {
        valid_address(false);
        return true;
    };
    chk_comm_->on_click = [this] {
        // The choice is kept in the document first, and commission_rule then opens or locks the
        // amount to match the box.
        doc_.commedt = chk_comm_->checked();
        commission_rule();
    };

    // The pickers.
    auto date_picker = [this](forms::Button* b, forms::TextBox* field, const char* title, forms::TextBox* next) {
        // Everything is captured by value, because the helper's parameters are gone by the time
        // the button is clicked. A blank date leaves both the field and the focus alone.
        b->on_click = [this, field, title, next] {
            const Date date = date_value(app().call("find_date", {field->value(), Value(title)}));
            if (date.blank()) return;
            app().set_value_as_user(*field, Value(date));
            app().set_focus(*next);
        };
    };
    date_picker(cmd_find_ddate_, txt_ddate_, "Delivery Date", txt_pdate_);
    date_picker(cmd_find_pdate_, txt_pdate_, "Payment Due", txt_po_ref_);
    date_picker(cmd_find_edate_, txt_edate_, "Early Settlement By", txt_eper_);
    wire_picker(cmd_find_dept_, txt_dept_, "find_department", {}, txt_srep_);
    wire_picker(cmd_find_srep_, txt_srep_, "find_employee", {Value(std::string()), Value("S")}, txt_edate_);
    wire_picker(cmd_find_curr_, txt_curr_, "find_currency_type", {}, cbo_address_);
    cmd_find_sales_order_->on_click = [this] {
        const Value v = app().call("find_order", {Value("S"), Value(customer_ ? customer_->acode : std::string())});
        // Only a text answer that is not blank counts as a choice; with anything else the order
        // field stays as it was.
        const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
        if (code.empty()) return;
        // A shorter code is filled up on the right to 8 characters before it is entered.
        // valid_order puts the code returned by its check in its place, when there is one.
        app().set_value_as_user(*txt_ocode_, Value(text::pad_right(code, 8)));
        app().set_focus(*txt_edate_);
    };
    for (forms::Button* b : {cmd_find_srep_, cmd_find_sales_order_}) {
        // Both buttons share this flag, which valid_srep and valid_order pass to their checks. It
        // tells them that the mouse is on a picker button while the field is being checked.
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }

    // The links.
    lbl_srep_name_->on_click = [this] {
        // The employee is opened by the id that valid_srep left in the tag, not by the code
        // visible in the field.
        if (srep_link_live()) app().open("em_employee_details", {Value(txt_srep_->tag())});
    };
    lbl_order_desc_->on_click = [this] {
        // The order window is given the number padded on the left to 8 characters, so "123" gets
        // five characters in front of it.
        if (order_link_live())
            app().open("so_order_details", {Value(text::pad_left(text::trim(text_of(txt_ocode_->value())), 8))});
    };
    frame::link_pointer(*lbl_srep_name_, [this] { return srep_link_live(); });
    frame::link_pointer(*lbl_order_desc_, [this] { return order_link_live(); });

    // The buttons.
    cmd_comm_calc_->on_click = [this] {
        const CommissionFigures f = commission_figures(doc_);
        const Value v = app().call("sl_tran_invoice_comm", {Value(f.net), Value(f.profit)});
        // The dialog can end without a result in two ways, with no number or with the number
        // commission_cancelled. Both must be sorted out before the amount is used, or the cancel
        // value would be stored as a commission.
        if (v.kind() != Value::Kind::Number) return;
        const Decimal got = amount_of(v);
        if (got == Decimal(commission_cancelled)) return;
        txt_comm_->set_value(Value(got.round(2)));
        // The field and the document get the same amount rounded to 2 places, so 12.344 becomes
        // 12.34 in both. The change is also recorded by hand in data_changed.
        doc_.comm = got.round(2);
        doc_.data_changed = true;
        set_mandatory(*txt_comm_, got < Decimal(0));
    };
    cmd_comm_history_->on_click = [this] { app().open("sl_list_commission_tran", {Value(doc_.tcode)}); };
    cmd_dispute_->on_click = [this] {
        app().open("app_dispute", {Value(std::string()), Value(std::string()), Value(doc_.stored.discode), Value(true)});
    };
    cmd_event_log_->on_click = [this] {
        app().call("app_view_string",
                   {Value(doc_.stored.log),
                    Value("Transaction event log: " + text::trim(Label9_.caption()) + " " +
                          text::trim(text_of(Text10_.value()))),
                    Value(true)});
    };
    cmd_tax_returns_->on_click = [this] { app().open("sl_tran_invoice_tax_returns", {Value(doc_.tcode)}); };

    // Remembered entries, kept per customer: departments and currencies under their kind's
    // key followed by the customer's internal code, representatives under the code followed
    // by the key; only codes that were found are kept.
    const auto customer = [this] { return customer_ ? customer_->acode : std::string(); };
    // The customer is looked up when the key is needed, so the list follows a change of customer.
    // Without one, that part of the key is empty. The mark set by the field's check decides
    // whether the entry is kept.
    frame::remember_entries(*this, *txt_dept_, 19, customer, [this] { return !mandatory(*txt_dept_); });
    frame::remember_entries_after(*this, *txt_srep_, 10, customer, [this] { return !mandatory(*txt_srep_); });
    frame::remember_entries(*this, *txt_curr_, 17, customer, [this] { return !mandatory(*txt_curr_); });
}

// Connects a button to a picker that answers with a code; the Costs page uses it too. The field
// and the next control must not be null, as both are used without a test. The picker's name is
// kept as a bare pointer, so it has to be a literal or other text that outlives the window.
void sl_tran_invoice::wire_picker(forms::Button* b, forms::TextBox* field, const char* picker,
                                  std::vector<Value> params, forms::Control* next) {
    b->on_click = [this, field, picker, params = std::move(params), next] {
        const Value v = app().call(picker, params);
        const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
        // A blank answer changes nothing. Otherwise the code is entered as if the user had typed
        // it, and only then does the focus move on.
        if (code.empty()) return;
        app().set_value_as_user(*field, Value(code));
        app().set_focus(*next);
    };
}

// These wrappers drop the result and fix the optional arguments, so that checks which return bool
// fit the table of void methods without parameters in wire_details.
void sl_tran_invoice::check_dept() { valid_dept(); }
void sl_tran_invoice::check_srep() { valid_srep(); }
void sl_tran_invoice::check_order() { valid_order(); }
void sl_tran_invoice::check_eper() { valid_eper(); }
void sl_tran_invoice::check_rate() { valid_rate(); }

bool sl_tran_invoice::srep_link_live() const {
    // The link needs a right other than '3' at position 11, an unmarked code and an id in the tag.
    // A rights string of 10 characters has no position 11, reads as '3' and so closes the link.
    return right_at(app().company().user_profile, 11) != '3' && !mandatory(*txt_srep_) &&
           !text::trim(txt_srep_->tag()).empty();
}

bool sl_tran_invoice::order_link_live() const {
    // The same pattern at position 7, except that the visible order number is tested, because that
    // is what the link passes on.
    return right_at(app().company().user_profile, 7) != '3' && !mandatory(*txt_ocode_) &&
           !text::trim(text_of(txt_ocode_->value())).empty();
}

// The page's show action: the tax tables afresh, the dispute button, the focus and the help.
void sl_tran_invoice::details_shown() {
    refresh_tax_tables();
    cmd_dispute_->set_enabled(text::trim(lbl_disputed_->caption()) == "Y");
    // The focus goes to the delivery date, or to the notes when that date is locked. valid_eper
    // switches allow_setfocus_ off to have the page refreshed without the focus moving. The cast
    // gives both branches the common type Control.
    if (allow_setfocus_) app().set_focus(txt_ddate_->read_only() ? static_cast<forms::Control&>(*edt_notes_) : *txt_ddate_);
    set_help_line("All miscellaneous details can be entered/viewed here.  In particular, you may adjust the amount "
                  "of " + app().company().app_tax + " calculated.");
}

// Checks the currency and sets the exchange rate that goes with it. With recalc false the caller
// gets the check and the labels without the totals being worked out again; check_ok runs instead.
bool sl_tran_invoice::valid_currency(bool recalc) {
    const CurrencyCheck c = check_currency(book(), text_of(txt_curr_->value()));
    // The rate starts from 1 and is replaced only for a foreign currency, so changing back to the
    // ledger currency leaves no old rate behind. For a foreign one the rate returned by the check
    // replaces any rate typed before.
    doc_.exchange_rate = Decimal(1);
    doc_.curr = c.code;
    txt_rate_->set_visible(c.foreign);
    lbl_rate_->set_visible(c.foreign);
    lbl_currency_flag_->set_visible(c.foreign);
    // The rate's mark is cleared here because the field may just have been hidden, and a mark on
    // it could then not be corrected by the user.
    set_mandatory(*txt_rate_, false);
    if (c.foreign) {
        doc_.exchange_rate = c.rate;
        txt_rate_->set_value(Value(c.rate));
        lbl_currency_flag_->set_caption(c.code);
    }
    for (const char* n : {"lbl_costs_currency", "lbl_costs_currency2"})
        if (forms::Control* l = page_costs_.find(n)) l->set_visible(c.foreign);
    lbl_curr_name_->set_caption(c.caption);
    set_help_line(c.help);
    set_mandatory(*txt_curr_, !c.ok);
    // A saved document is recalculated too: its save writes the new rate.
    if (recalc && c.ok && (doc_.is_new() || doc_.tran_status == doc_state::saved || doc_.tran_edit))
        recalc_totals();
    else
        check_ok();
    return c.ok;
}

bool sl_tran_invoice::valid_rate() {
    const Decimal rate = amount_of(txt_rate_->value());
    // Zero is refused as well as a negative rate. A refused rate leaves doc_.exchange_rate and the
    // totals at their last good values and only marks the field.
    const bool ok = rate > Decimal(0);
    set_mandatory(*txt_rate_, !ok);
    if (ok) {
        doc_.exchange_rate = rate;
        recalc_totals();
    } else {
        check_ok();
    }
    return ok;
}

bool sl_tran_invoice::valid_dept() {
    const DetailCheck c = check_department(book(), text_of(txt_dept_->value()));
    lbl_dept_name_->set_caption(c.caption);
    if (!c.help.empty()) set_help_line(c.help);
    set_mandatory(*txt_dept_, !c.ok);
    // The document takes the text as typed even when the check fails; the mark is what shows that
    // it is not valid.
    doc_.dept = text_of(txt_dept_->value());
    check_ok();
    return c.ok;
}

bool sl_tran_invoice::valid_srep(bool recalc) {
    const SalesRepCheck c = check_sales_rep(book(), text_of(txt_srep_->value()), over_button_);
    // The tag must follow every check, because the link to the employee reads it and would
    // otherwise open the previous representative.
    txt_srep_->set_tag(c.id);
    lbl_srep_name_->set_caption(c.caption);
    if (!c.help.empty()) set_help_line(c.help);
    set_mandatory(*txt_srep_, !c.ok);
    show_detail_message(c.message);
    doc_.srep = text_of(txt_srep_->value());
    doc_.srep_id = c.id;
    // The commission can change with the representative, so the totals are worked out again, but
    // not when the field is locked or the caller asks for the check alone.
    if (recalc && !txt_srep_->read_only())
        recalc_totals();
    else
        check_ok();
    return c.ok;
}

bool sl_tran_invoice::valid_order() {
    const OrderCheck c = check_sales_order(book(), text_of(txt_ocode_->value()),
                                           customer_ ? customer_->acode : std::string(), over_button_);
    lbl_order_desc_->set_caption(c.caption);
    txt_ocode_->set_help_text(c.desc.empty() || !c.ok ? "Enter the customers Sales Order/Job number."
                                                      : "SOP: Sales Order/Job description: " + c.desc);
    if (!c.help.empty()) set_help_line(c.help);
    set_mandatory(*txt_ocode_, !c.ok);
    show_detail_message(c.message);
    // The field is rewritten only when the check returns a code. An entry without one stays
    // visible for correction, while doc_.ocode below becomes empty.
    if (!c.code.empty()) txt_ocode_->set_value(Value(c.code));
    doc_.ocode = c.code;
    check_ok();
    return c.ok;
}

bool sl_tran_invoice::valid_eper() {
    const Decimal rate = amount_of(txt_eper_->value());
    // A negative percentage returns early, so doc_.eper and the totals keep the last accepted
    // discount. Zero passes.
    if (rate < Decimal(0)) {
        set_mandatory(*txt_eper_, true);
        app().message_box("Early settlement discount: can not have a negative discount.   ", "Invalid input",
                          Icon::Exclamation);
        check_ok();
        return false;
    }
    set_mandatory(*txt_eper_, false);
    doc_.eper = rate;
    recalc_totals();
    // Refreshing the page through details_shown would normally move the focus to its first field.
    // The flag is off just for this call, so the user stays where they were going, and it must be
    // switched on again directly afterwards.
    allow_setfocus_ = false;
    details_shown();
    allow_setfocus_ = true;
    check_ok();
    return true;
}

void sl_tran_invoice::valid_po_ref() {
    // The reference is required only on an invoice whose document has po_required set to "Y". On
    // another kind of document an empty reference is accepted.
    set_mandatory(*txt_po_ref_, doc_.po_required == "Y" && doc_.tran_type == doc_kind::invoice &&
                                    text::trim(text_of(txt_po_ref_->value())).empty());
    check_ok();
}

bool sl_tran_invoice::valid_address(bool quiet) {
    // The list counts from 1, so anything below 1 means that no address is chosen. quiet
    // suppresses only the message: the mark is set and check_ok runs either way.
    const bool ok = cbo_address_->list_index() >= 1;
    set_mandatory(*cbo_address_, !ok);
    if (!ok && !quiet)
        app().message_box("Please click on the down arrow to the right of the input field to select from the list.  ",
                          "Input invalid: Delivery Address", Icon::Exclamation);
    check_ok();
    return ok;
}

// The commission is typed only while its "Edit" box is ticked, by users who may change
// the sales ledger; otherwise it follows every recalculation.
void sl_tran_invoice::commission_rule() {
    // The characters are compared by their order, so '0' and '1' at position 3 allow editing while
    // '2' and '3' do not. A rights string shorter than 3 reads as '3' and keeps the amount locked
    // even with the box ticked.
    const bool open = chk_comm_->checked() && right_at(app().company().user_profile, 3) <= '1';
    txt_comm_->set_read_only(!open);
    cmd_comm_calc_->set_enabled(open);
}

}  // namespace acc::sales
