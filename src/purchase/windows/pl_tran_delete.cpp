// The purchase transaction delete confirmation.
#include "purchase/windows/pl_tran_delete.h"

#include "data/tables_pl_po.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
using company::Area;
using forms::Icon;

constexpr const char* title = "Delete Transaction";
constexpr const char* warning =
    "Deleting a transaction is a last resort!   Only delete if you are quite sure this transaction needs to be "
    "removed.  Deleting it will also delete any nominal/general ledger journals associated with it.  A record is kept "
    "of all deleted transactions.";

void show(forms::TextBox& box, const std::string& text) { box.set_value(Value(text)); }

}  // namespace

// Where a caption needs no member of its own, the comma operator adds the label first and then
// yields the text box, which is what the member refers to. The extra parentheses keep this a
// single argument; without them the member would be given two initialisers.
pl_tran_delete::pl_tran_delete()
    : Window("pl_tran_delete"),
      lbl_warning_(add<forms::Label>("lbl_warning", warning)),
      lbl_accno_((add<forms::Label>("lbl_accno_c", "A/c Code"), add<forms::TextBox>("txt_accno"))),
      lbl_name_((add<forms::Label>("lbl_name_c", "Supplier"), add<forms::TextBox>("txt_name"))),
      lbl_type_((add<forms::Label>("lbl_type_c", "Transaction"), add<forms::TextBox>("txt_type"))),
      lbl_date_c_(add<forms::Label>("lbl_date_c", "Date")),
      lbl_date_(add<forms::TextBox>("txt_date")),
      lbl_ref_((add<forms::Label>("lbl_ref_c", "Reference"), add<forms::TextBox>("txt_ref"))),
      lbl_desc_((add<forms::Label>("lbl_desc_c", "Description"), add<forms::TextBox>("txt_desc"))),
      lbl_value_((add<forms::Label>("lbl_value_c", "Value"), add<forms::TextBox>("txt_value"))),
      lbl_ostdg_c_(add<forms::Label>("lbl_ostdg_c", "Outstanding")),
      lbl_ostdg_(add<forms::TextBox>("txt_ostdg")),
      lbl_who_c_(add<forms::Label>("lbl_who_c", "Posted by")),
      lbl_who_(add<forms::TextBox>("txt_who")),
      lbl_on_c_(add<forms::Label>("lbl_on_c", "Posted on")),
      lbl_on_(add<forms::TextBox>("txt_on")),
      lbl_post_c_(add<forms::Label>("lbl_post_c", "Posting Ref")),
      lbl_post_(add<forms::TextBox>("txt_post")),
      cmd_delete_(add<forms::Button>("cmd_delete", "DELETE")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help ")) {
    uses_tables({"pl_ac", "pl_to", "pl_th", "pl_rd", "nl_th"});
    // Lets the window see keys before the focused control does, so Escape reaches `KeyPress`
    // wherever the focus is.
    set_key_preview(true);
    for (forms::TextBox* b : {&lbl_accno_, &lbl_name_, &lbl_type_, &lbl_date_, &lbl_ref_, &lbl_desc_, &lbl_value_,
                              &lbl_ostdg_, &lbl_who_, &lbl_on_, &lbl_post_})
        b->set_read_only(true);
    lbl_warning_.set_fore_colour(forms::rgb(192, 0, 0));
    cmd_delete_.on_click = [this] { do_delete(); };
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    // A click on the name opens the supplier's details. The text compared must stay the same as
    // the one `Init` shows when the supplier is missing, since it is the only sign that `acode_`
    // leads to no record.
    lbl_name_.on_click = [this] {
        if (text_of(lbl_name_.value()) != "Not found?" && app().rights().may_open(Area::purchase_ledger))
            app().open(pl_account_details_form(false, false), {Value(acode_)});
    };
}

bool pl_tran_delete::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Shows the reason and marks the window for closing. It returns true so that `Init` can end with
// it: the window still opens, and `Activate` then releases it.
bool pl_tran_delete::refuse(const std::string& text, const std::string& why) {
    app().message_box(text, why, Icon::Stop);
    exit_ = true;
    return true;
}

// Runs the checks in order (existence, rights, already deleted, closed period, tax period, lock,
// remittance advice) and fills the fields only when all have passed. Each failure sets `exit_` and
// still returns true.
bool pl_tran_delete::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_pl + "  -  " + title);
    // A second parameter that is absent or not text counts as "Y", which asks for confirmation
    // when the transaction was included in a tax return. Any other text skips that question but
    // none of the other checks.
    const std::string flag = param(2).kind() == Value::Kind::Text ? text::trim(param(2).text()) : std::string("Y");
    // Transaction codes are right-aligned in 8 characters, so "123" is sought as five spaces and
    // "123". The padded form is kept in `tcode_` for the advice lookup and for the deletion.
    tcode_ = text::pad_left(text::trim(text_of(param(1))), 8);
    db::Cursor& th = session().get("pl_th");
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(tcode_)) return refuse("Supplier transaction could not be found?  ", "Lookup failed");
    if (!app().rights().may_delete(Area::purchase_ledger))
        return refuse("You are not authorised to delete purchase ledger transactions.  ", "Can not proceed");
    if (th.trimmed(pl_th::th_hist) == status::deleted)
        return refuse("This transaction has been deleted already.  ", "Delete not possible");
    // A closed period is refused whatever the flag says.
    if (!frame::check_date_ok(ctx(), Value(th.date(pl_th::th_tdate))))
        return refuse("This transaction is from an accounting period that has been closed, and so can not be deleted.",
                      "Can not proceed");
    // A blank date means there is no tax period to warn about, so the question is left out. Any
    // answer but Yes closes the window without deleting.
    const Date taxrep = th.date(pl_th::th_taxrep);
    if (flag == "Y" && !taxrep.blank() &&
        app().message_box("This transaction has been acounted for in the " + co.app_tax + " period ending " +
                              taxrep.dtoc(app().date_format()) + ".  Are you sure you want to delete it?",
                          "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes) {
        exit_ = true;
        return true;
    }
    // The transaction held while it is shown (one attempt).
    session().select("pl_th");
    // `rec_lock` is given no table name, so `pl_th` has to be the selected table when it is
    // called. The lock stays until `Unload`, which keeps the record from being changed elsewhere
    // while the user decides.
    if (!frame::rec_lock(ctx(), std::string("Supplier transaction record cannot be locked,\rit must be open by another "
                                            "form or user."))) {
        exit_ = true;
        return true;
    }
    db::Cursor& rd = session().get("pl_rd");
    rd.set_order(data::pl_rd::by_tran);
    // A transaction found on a remittance advice is refused, and the message names the advice. The
    // padded code is the key here too.
    if (rd.seek_exact(tcode_))
        return refuse_advice(text::trim(rd.text(data::pl_rd::rd_rcode)));
    acode_ = th.text(pl_th::th_acode);
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(pl_ac::by_code);
    // A missing supplier does not stop the deletion: the account and name fields show
    // placeholders, and the rest is filled from the transaction itself.
    const bool found = ac.seek_exact(acode_);
    const int type = static_cast<int>(th.integer(pl_th::th_type));
    show(lbl_accno_, found ? ac.trimmed(pl_ac::ac_accno) : std::string("Unknown?"));
    show(lbl_name_, found ? ac.trimmed(pl_ac::ac_name) : std::string("Not found?"));
    show(lbl_type_, pl_kind_name(type));
    show(lbl_date_, th.date(pl_th::th_tdate).dtoc(app().date_format()));
    show(lbl_ref_, th.trimmed(pl_th::th_ref));
    show(lbl_desc_, th.trimmed(pl_th::th_desc));
    show(lbl_value_, frame::money_text(app(), th.number(pl_th::th_value)));
    show(lbl_ostdg_, frame::money_text(app(), th.number(pl_th::th_ostdg)));
    show(lbl_who_, th.trimmed(pl_th::th_cwho));
    show(lbl_on_, th.date(pl_th::th_cdate).dtoc(app().date_format()));
    show(lbl_post_, visible_tran_code(tcode_));
    return true;
}

// Reports the same way as `refuse`, but with a milder icon, because the user can remove the
// obstacle by taking the transaction off the advice.
bool pl_tran_delete::refuse_advice(const std::string& rcode) {
    app().message_box("Transaction is on remittance advice " + rcode +
                          ", can not delete unless it is removed from the remittance advice.",
                      "Can not proceed", Icon::Exclamation);
    exit_ = true;
    return true;
}

// The second half of a refusal: `Init` only sets `exit_`, and the window is released here once it
// becomes active.
void pl_tran_delete::Activate() {
    if (exit_) Release();
}

// Every way of closing comes through here, so the lock taken in `Init` is given up after Cancel,
// Escape, a deletion or a failed one.
void pl_tran_delete::Unload() {
    frame::update_form_data(*this);
    session().get("pl_th").unlock_record();
}

// Only Escape without Shift or another modifier is handled. It goes through the Cancel button's
// click, so both ways of leaving behave alike; for other keys false is returned.
bool pl_tran_delete::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    app().click(cmd_cancel_);
    return true;
}

// The buttons are disabled before the engine is called, so a second press cannot start another
// deletion or close the window halfway. A refusal is shown with its reason, and the window closes
// either way; to try again it has to be opened anew, which repeats the checks.
void pl_tran_delete::do_delete() {
    cmd_delete_.set_caption("DELETING");
    cmd_delete_.set_enabled(false);
    cmd_cancel_.set_enabled(false);
    const frame::Result<PlDeleted> r = pl_delete_transaction(ctx(), tcode_);
    if (!r) app().message_box(r.reason(), "Delete failed", Icon::Stop);
    Release();
}

}  // namespace acc::purchase
