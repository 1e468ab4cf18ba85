// The transaction delete confirmation.
#include "sales/windows/sl_tran_delete.h"

#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/sl_codes.h"
#include "sales/sl_delete.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
using company::Area;
using forms::Icon;

constexpr const char* title = "Delete Transaction";
constexpr const char* warning =
    "Deleting a transaction is a last resort!   Only delete if you are quite sure this transaction needs to be "
    "removed.  Deleting it will also delete any nominal/general ledger journals associated with it.  A record is kept "
    "of all deleted transactions.";

// A value shown in a read-only box.
void show(forms::TextBox& box, const std::string& text) { box.set_value(Value(text)); }

}  // namespace

// In the comma expressions the caption label is added first and its reference dropped, so the
// member binds to the text box added after it. That is why several lbl_ members are TextBoxes.
// Only captions that Init may change or hide keep a member of their own.
sl_tran_delete::sl_tran_delete()
    : Window("sl_tran_delete"),
      lbl_warning_(add<forms::Label>("lbl_warning", warning)),
      lbl_accno_((add<forms::Label>("lbl_accno_c", "A/c Code"), add<forms::TextBox>("txt_accno"))),
      lbl_name_((add<forms::Label>("lbl_name_c", "Customer"), add<forms::TextBox>("txt_name"))),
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
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sl_ac", "sl_to", "sl_th", "nl_th"});
    set_key_preview(true);
    for (forms::TextBox* b : {&lbl_accno_, &lbl_name_, &lbl_type_, &lbl_date_, &lbl_ref_, &lbl_desc_, &lbl_value_,
                              &lbl_ostdg_, &lbl_who_, &lbl_on_, &lbl_post_})
        b->set_read_only(true);
    lbl_warning_.set_fore_colour(forms::rgb(192, 0, 0));
    cmd_delete_.on_click = [this] { do_delete(); };
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    // The handler runs long after the constructor, so it reads the acode_ that Init stored later.
    // "Not found?" must stay the same text that Init writes into the name box for a missing
    // account; if the two differ, the click would try to open an account that does not exist.
    // View-only users get no account window either.
    lbl_name_.on_click = [this] {
        if (text_of(lbl_name_.value()) != "Not found?" && !app().rights().view_only(Area::sales_ledger) &&
            app().rights().may_open(Area::sales_ledger))
            app().open(sl_account_details_form(false, false), {Value(acode_)});
    };
}

bool sl_tran_delete::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Returns true so that Init can end with `return refuse(...)` and still report success. Nothing is
// released here: exit_ is left for Activate, which closes the window.
bool sl_tran_delete::refuse(const std::string& text, const std::string& why) {
    app().message_box(text, why, Icon::Stop);
    exit_ = true;
    return true;
}

// The checks run from lookup to rights, status, period, tax return and origin, and the record lock
// comes last, so a transaction that is refused is never locked by this window. The boxes are
// filled only once the lock is held.
bool sl_tran_delete::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_sl + "  -  " + title);
    // A parameter that is not text counts as "Y". Text is trimmed but compared exactly, so " Y "
    // still asks about the tax return and "y" does not.
    const std::string flag = param(2).kind() == Value::Kind::Text ? text::trim(param(2).text()) : std::string("Y");
    // Codes are matched right-aligned in eight characters: "1234" is sought with four characters
    // of padding before it. Without the padding seek_exact would miss short codes.
    tcode_ = text::pad_left(text::trim(text_of(param(1))), 8);
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(tcode_)) return refuse("Customer transaction could not be found?  ", "Lookup failed");
    if (!app().rights().may_delete(Area::sales_ledger))
        return refuse("You are not authorised to delete sales ledger transactions.  ", "Can not proceed");
    const std::string hist = th.trimmed(sl_th::th_hist);
    if (hist == status::deleted)
        return refuse("This transaction has been deleted already.  ", "Delete not possible");
    // A closed period is refused whatever the flag says.
    const bool unposted_kind = hist == status::advice_note || hist == status::proforma || hist == status::saved;
    // The unposted kinds skip the period check altogether through the short circuit. A recurring
    // invoice is not one of them, so its date must still fall in an open period.
    if (!unposted_kind && !frame::check_date_ok(ctx(), Value(th.date(sl_th::th_tdate))))
        return refuse("This transaction is from an accounting period that has been closed, and so can not be deleted.  ",
                      "Can not proceed");
    const Date taxrep = th.date(sl_th::th_taxrep);
    // Any answer but Yes closes the window, with no further message since the user has just
    // decided.
    if (flag == "Y" && !taxrep.blank() &&
        app().message_box("This transaction has been acounted for in the " + co.app_tax + " period ending " +
                              taxrep.dtoc(app().date_format()) + ".  Are you sure you want to delete it?  ",
                          "Confirm", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes) {
        exit_ = true;
        return true;
    }
    const int type = static_cast<int>(th.integer(sl_th::th_type));
    // A type outside 1 to 20 borrows the name of type 20, so 0 and 25 are shown alike and
    // sl_kind_name is never asked for a number outside that range.
    std::string kind_shown = type >= 1 && type <= 20 ? sl_kind_name(type) : sl_kind_name(20);
    std::string new_caption;
    if (hist == status::advice_note) {
        new_caption = "Delete Advice Note";
        kind_shown = "ADVICE";
    } else if (hist == status::proforma) {
        new_caption = "Delete Proforma Invoice";
        kind_shown = "PROFORMA";
    } else if (hist == status::saved) {
        // The caption must be built before kind_shown is overwritten: a kind named "Invoice" gives
        // "Delete Saved Invoice", while the box shows "SAVED".
        new_caption = "Delete Saved " + kind_shown;
        kind_shown = "SAVED";
    } else if (hist == status::recurring) {
        new_caption = "Delete Recurring Invoice";
        kind_shown = "Recurring";
        lbl_date_c_.set_caption("Last Date");
    }
    // An empty new_caption marks an ordinary posted transaction. The four other kinds lose the
    // journal warning, the posting reference and the outstanding amount, and speak of creation
    // rather than posting.
    if (!new_caption.empty()) {
        set_caption(new_caption);
        lbl_who_c_.set_caption("Created by");
        lbl_on_c_.set_caption("Created on");
        // The list type is spelled out because Label and TextBox pointers together give the
        // compiler no single type to deduce.
        for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_warning_, &lbl_post_c_, &lbl_post_,
                                                                         &lbl_ostdg_c_, &lbl_ostdg_})
            c->set_visible(false);
    }
    const int source = static_cast<int>(th.integer(sl_th::th_source));
    // The origin matters for advice notes only; the other kinds pass whatever their source.
    if (hist == status::advice_note && source != origin::imported && source != origin::imported_other)
        return refuse(
            "Can not delete this Advice Note.  Only Advice Notes imported from an external system can be deleted.  ",
            "Delete not possible");
    // The transaction held while it is shown (one attempt).
    session().select("sl_th");
    // rec_lock is given no table, hence the select just before it. It is handed the message for a
    // failure, so this branch only marks the window for closing and does not go through refuse.
    if (!frame::rec_lock(ctx(), std::string("Customer transaction record can not be locked,\rit must be open by another "
                                            "form or user."))) {
        exit_ = true;
        return true;
    }
    acode_ = th.text(sl_th::th_acode);
    db::Cursor& ac = session().get("sl_ac");
    ac.set_order(sl_ac::by_code);
    // A missing account does not stop the delete: the window opens with placeholders in the code
    // and name boxes, and the transaction can still be removed.
    const bool found = ac.seek_exact(acode_);
    show(lbl_accno_, found ? ac.trimmed(sl_ac::ac_accno) : std::string("Unknown?"));
    show(lbl_name_, found ? ac.trimmed(sl_ac::ac_name) : std::string("Not found?"));
    show(lbl_type_, text::trim(kind_shown));
    show(lbl_date_, th.date(sl_th::th_tdate).dtoc(app().date_format()));
    show(lbl_ref_, th.trimmed(sl_th::th_ref));
    show(lbl_desc_, th.trimmed(sl_th::th_desc));
    show(lbl_value_, frame::money_text(app(), th.number(sl_th::th_value)));
    show(lbl_ostdg_, frame::money_text(app(), th.number(sl_th::th_ostdg)));
    show(lbl_who_, th.trimmed(sl_th::th_cwho));
    show(lbl_on_, th.date(sl_th::th_cdate).dtoc(app().date_format()));
    // The padding is taken off again for display, so code 1234 is shown as "S1234".
    show(lbl_post_, "S" + text::trim(tcode_));
    return true;
}

// Carries out the closing that Init could only ask for through exit_.
void sl_tran_delete::Activate() {
    if (exit_) Release();
}

// Gives back the record lock that Init took, whether the window closes by Cancel, Escape or after
// a delete.
void sl_tran_delete::Unload() {
    frame::update_form_data(*this);
    db::Cursor& th = session().get("sl_th");
    th.unlock_record();
}

// Escape goes through the Cancel button instead of calling Release itself, so both ways out share
// one handler. Other keys, and Escape with a shift state, are reported as not handled.
bool sl_tran_delete::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    app().click(cmd_cancel_);
    return true;
}

frame::Result<bool> sl_delete_from_window(frame::Session& s, const frame::Book& b, const std::string& tcode) {
    // Both conditions are needed: with no partner, or no pl_delete_transaction set in the session,
    // the transaction goes to sl_delete_transaction. The purchase side is given the partner's
    // code, not the one passed in.
    const std::string partner = sl_contra_partner(b, tcode);
    if (!partner.empty() && s.program.pl_delete_transaction) return s.program.pl_delete_transaction(b, partner);
    const frame::Result<Deleted> r = sl_delete_transaction(b, tcode);
    // The details in Deleted are dropped; a caller learns only that it worked, or the reason it
    // did not.
    return r ? frame::Result<bool>(true) : frame::Result<bool>::refused(r.reason());
}

// Both buttons are disabled before the engine is called, so a second click cannot start another
// delete while the first runs. The window closes either way: a refusal is shown first, a success
// is silent.
void sl_tran_delete::do_delete() {
    cmd_delete_.set_enabled(false);
    cmd_cancel_.set_enabled(false);
    const frame::Result<bool> r = sl_delete_from_window(app(), ctx(), tcode_);
    if (!r) app().message_box(r.reason(), "Delete failed", Icon::Stop);
    Release();
}

}  // namespace acc::sales
