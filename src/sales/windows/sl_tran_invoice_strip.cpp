// The sales document window's account strip: the account code and its Find button, the
// customer's name, the reference, the nominal and source links, the customer status
// check and the customer's defaults.
#include "data/tables_sl.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_records.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
using company::Area;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

}  // namespace

// Tells whether the customer cursor still stands on the account typed in the box. The cursor is
// shared through the session and may have moved, so callers ask again before reading from it. The
// typed code is trimmed and put in capitals, but the record's code is only trimmed, so it matches
// only if stored in capitals.
bool sl_tran_invoice::customer_positioned() const {
    db::DataSession& ds = session();
    if (!ds.is_open("sl_ac")) return false;
    db::Cursor& ac = ds.get("sl_ac");
    const std::string typed = text::upper(text::trim(text_of(Text1_.value())));
    return !ac.eof() && !typed.empty() && text::trim(ac.text(sl_ac::ac_accno)) == typed;
}

void sl_tran_invoice::find_customer_click() {
    // The button borrows the window's focus setting for this one lookup and goes back to true
    // afterwards. account_valid turns the setting off, so that leaving the box does not also throw
    // the cursor into the grid.
    cmd_find_customer_.allow_setfocus = allow_setfocus_;
    cmd_find_customer_.findaccount("SL", Text1_, *rows_[0].q, Label4_);
    cmd_find_customer_.allow_setfocus = true;
    if (!customer_positioned()) return;
    customer_ = read_customer(book(), session().get("sl_ac").text(sl_ac::ac_acode));
    if (!customer_) return;
    const std::string& k = doc_.tran_type;
    // Only these three kinds are checked against the customer's status. On a refusal the code, the
    // name and customer_ are all emptied, so nothing of the refused account remains for the
    // document to use.
    if (k == doc_kind::invoice || k == doc_kind::proforma || k == doc_kind::estimate) {
        if (!account_ok()) {
            Text1_.set_value(Value(std::string(8, ' ')));
            Label4_.set_caption(std::string(8, ' '));
            customer_.reset();
            return;
        }
    }
    apply_customer();
}

// The customer's defaults, as the lookup gives them to the document.
void sl_tran_invoice::apply_customer() {
    // customer_ must hold a value here, as it is read without a test; find_customer_click makes
    // sure of it before the call.
    frame::Session& s = app();
    const DocumentCustomer& c = *customer_;
    load_del_addr();
    doc_.po_required = c.po_req == "Y" ? "Y" : "N";
    set_mandatory(*txt_po_ref_, doc_.tran_type == doc_kind::invoice && doc_.po_required == "Y");
    Text1_.set_back_colour(s.display.color[4]);
    Page_.set_enabled(true);
    if (doc_.is_new()) {
        const std::string account_curr = c.curr.empty() ? text::trim(s.company().app_currency) : c.curr;
        // The customer's currency is taken only while the document has no value. Once there are
        // amounts the currency stays, and the user is only told when the account's own currency
        // differs.
        if (doc_.value.is_zero()) {
            txt_curr_->set_value(Value(account_curr));
            valid_currency();
        } else if (!c.curr.empty() && c.curr != text::trim(text_of(txt_curr_->value()))) {
            s.message_box("Selected account default currency is " + c.curr + " but this form will continue to use " +
                              text::trim(text_of(txt_curr_->value())),
                          "Currency issue", Icon::Information);
        }
    }
    if (!c.dept.empty()) txt_dept_->set_value(Value(c.dept));
    // The box shows the reference looked up from the id, and the tag keeps the id itself.
    txt_srep_->set_value(Value(get_em_ref(book(), c.srep)));
    txt_srep_->set_tag(c.srep);
    if (doc_.tran_type != doc_kind::debit_note && doc_.tran_type != doc_kind::credit_note) {
        // The box may hold something other than a date, in which case a blank date goes to
        // payment_due. The payment date counts from the tax date, but txt_edate_ counts from the
        // working date: 10 March with edays of 30 gives 9 April.
        const Value td = txt_tax_date_->value();
        const Date tdate = td.kind() == Value::Kind::Date ? td.date() : Date();
        txt_pdate_->set_value(Value(payment_due(tdate)));
        const Date work = s.program.date.blank() ? s.now().date() : s.program.date;
        txt_edate_->set_value(Value(work.add_days(c.edays)));
        txt_eper_->set_value(Value(c.eper));
    }
    doc_.disc_rate = c.discp;
    if (allow_setfocus_) {
        if (settings_.setfocus_action == 1)
            s.set_focus(*txt_tax_date_);
        else
            s.set_focus(*rows_[0].q);
    }
}

Date sl_tran_invoice::payment_due(Date date) const {
    // Without a customer there are no terms, so the date comes back unchanged. The namespace is
    // needed to reach the free function behind the member's name.
    return customer_ ? sales::payment_due(date, customer_->termst, customer_->terms) : date;
}

void sl_tran_invoice::account_valid() {
    if (Text1_.read_only()) return;
    // The typed code is brought to the form it is compared in, capitals padded to eight
    // characters: "ab1" becomes "AB1" and five blanks. If it equals the code the button already
    // holds, the lookup and its messages are not repeated.
    const std::string typed = text::pad_right(text::upper(text::trim(text_of(Text1_.value()))), 8);
    if (typed == cmd_find_customer_.accno) return;
    allow_setfocus_ = false;
    find_customer_click();
    allow_setfocus_ = true;
}

void sl_tran_invoice::account_lost_focus() {
    if (Text1_.read_only() || over_find_stock_) return;
    // An account that was not found sends the cursor to Cancel, so the user is not left among
    // inputs that need a customer.
    if (!customer_positioned()) app().set_focus(cmd_cancel_);
}

bool sl_tran_invoice::account_ok(const std::string& action_text) {
    // Without a customer the answer is yes. The result is returned and also stored in
    // doc_.allow_post and on the OK button, so a call has an effect even if its answer is ignored.
    bool ok = true;
    if (customer_) {
        frame::Session& s = app();
        const StatusCheck r = status_check(customer_->status, settings_, s.user.super, action_text);
        switch (r.action) {
            case StatusAction::none: break;
            case StatusAction::warn: s.message_box(r.text, r.title, Icon::Information); break;
            case StatusAction::refuse:
                s.message_box(r.text, r.title, Icon::Stop);
                ok = false;
                break;
            case StatusAction::confirm_archived:
                ok = s.message_box(r.text, r.title, Icon::Question, Buttons::YesNo, 1) == Answer::Yes;
                break;
            case StatusAction::password: {
                // The first character of the answer decides. Nothing at all refuses without a
                // message, 1 means a valid user who is not a supervisor, 2 to 9 let the action go
                // on, and anything else counts as an invalid login. So "3" leaves ok true and "0"
                // refuses.
                const Value v = s.call("app_user_password", {Value(r.text)});
                const std::string answer = v.kind() == Value::Kind::Text ? v.text() : std::string();
                if (answer.empty()) {
                    ok = false;
                } else if (answer[0] == '1') {
                    s.message_box("User name and password valid, but user is not 'supervisor' status.  ",
                                  "Unable to proceed", Icon::Stop);
                    ok = false;
                } else if (answer[0] < '2' || answer[0] > '9') {
                    s.message_box("User name and/or password invalid.  ", "Not valid", Icon::Stop);
                    ok = false;
                }
                break;
            }
        }
    }
    doc_.allow_post = ok;
    cmd_ok_.set_enabled(ok);
    return ok;
}

void sl_tran_invoice::name_label_click() {
    if (!customer_ || !customer_positioned()) return;
    // The click counts only while the label still shows the name in the positioned record, so a
    // stale or blanked label opens nothing.
    if (Label4_.caption() != text::rtrim(session().get("sl_ac").text(sl_ac::ac_name))) return;
    if (!app().rights().may_open(Area::sales_ledger)) return;
    app().doform("sl_account_details", {Value(customer_->acode)});
}

void sl_tran_invoice::nominal_link_click() {
    if (!Label3_.visible()) return;
    app().open("nl_tran_postings", {Value("S" + loaded_tcode_)});
}

namespace {
// Whether the user may open what a source link names.
bool may_follow(const company::Rights& r, std::string_view kind) {
    if (kind == "6") return r.may_open(Area::sales_orders);
    if (kind == "3") return r.may_open(Area::gearwell_service);
    if (kind == "10") return r.may_open(Area::prospecting);
    // A kind that is not known gives false, so a new link kind stays dead until it is added here,
    // in source_link_enter and in source_link_click.
    return kind == "1" && r.may_open(Area::sales_ledger);
}
}  // namespace

void sl_tran_invoice::source_link_enter() {
    // With no link the help line is cleared, but a link the user may not follow leaves it as it
    // stands.
    if (!Label5_.visible() || link_kind_.empty()) {
        set_help_line("");
        return;
    }
    if (!may_follow(app().rights(), link_kind_)) return;
    if (link_kind_ == "6") set_help_line("Single left click to view the order/job details.");
    if (link_kind_ == "3") set_help_line("Single left click to view the job details.");
    if (link_kind_ == "10") set_help_line("Single left click to view the estimate details.");
    if (link_kind_ == "1") set_help_line("Single left click to view the details.");
}

bool sl_tran_invoice::source_link_live() {
    // Visibility, kind and rights are tested together here, and source_link_click relies on this
    // before it reads the stored codes.
    return Label5_.visible() && !link_kind_.empty() && may_follow(app().rights(), link_kind_);
}

void sl_tran_invoice::source_link_click() {
    if (!source_link_live()) return;
    const StoredHeader& h = doc_.stored;
    if (link_kind_ == "6") app().open("so_order_details", {Value(h.ocode)});
    if (link_kind_ == "3") app().doform("gw_work_job_details", {Value("J"), Value(h.xref)});
    if (link_kind_ == "10") app().open("sp_estimate_details", {Value(h.ecode)});
    // Kind 1 opens this same window again, on the document named by the cross reference.
    if (link_kind_ == "1") app().doform("sl_tran_invoice", {Value(std::string()), Value(h.xref)});
}

}  // namespace acc::sales
