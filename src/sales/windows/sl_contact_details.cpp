// The customer contact window.
#include "sales/windows/sl_contact_details.h"

#include "company/windows/company_details.h"
#include "data/tables_sl.h"
#include "frame/procs/contact_channels.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
namespace sl_ct = data::sl_ct;
using company::Area;
using forms::Icon;

constexpr const char* title = "Customer contact details";
constexpr const char* address_message =
    "Please click on the down arrow to the right of the 'Address/Site' selection to select from the list.   ";
// Counts the customer's own address too, so at most 999 delivery addresses are listed.
constexpr size_t max_addresses = 1000;

std::string boxed(const forms::TextBox& b) { return text::trim(text_of(b.value())); }

// Adds the caption first and then the box. `name + 4` skips the "txt_" prefix, so "txt_name" gets
// a label called "lbl_name"; a name passed here must carry a four-character prefix.
forms::TextBox& box(forms::Form& w, const char* label, const char* name, int width) {
    w.add<forms::Label>(std::string("lbl_") + (name + 4), label);
    auto& b = w.add<forms::TextBox>(name);
    b.set_max_length(width);
    return b;
}

}  // namespace

// Where an initialiser holds a comma expression, the captions are added first and the last control
// is the one the member keeps. This places captions and hints among the controls in creation
// order. Members are initialised in their declared order, so moving a declaration moves its
// controls as well.
sl_contact_details::sl_contact_details()
    : Window("sl_contact_details"),
      lbl_accno_((add<forms::Label>("lbl_accno_caption", "A/c code"), add<forms::Label>("lbl_accno", ""))),
      lbl_customer_((add<forms::Label>("lbl_customer_caption", "Customer"), add<forms::Label>("lbl_customer", ""))),
      cbo_address_((add<forms::Label>("lbl_address", "Address/Site"), add<forms::ComboBox>("cbo_address"))),
      txt_name_(box(*this, "Name", "txt_name", 30)),
      txt_pos_(box(*this, "Position", "txt_pos", 30)),
      txt_sal_(box(*this, "Salutation", "txt_sal", 30)),
      txt_tel_((add<forms::Label>("lbl_sal_hint", "(eg. Mr. Smith)"), box(*this, "Telephone", "txt_tel", 30))),
      txt_mobile_(box(*this, "Mobile", "txt_mobile", 30)),
      txt_fax_(box(*this, "Fax", "txt_fax", 30)),
      txt_email_(box(*this, "Email", "txt_email", 60)),
      lbl_opted_out_(add<forms::Label>("lbl_opted_out", "This email address is in the Opted Out list")),
      txt_mailyn_(box(*this, "Allow mail shots", "txt_mailyn", 1)),
      // Each consent's "(Y/N)" stands beside its box: the stamps come between the two.
      lbl_created_((add<forms::Label>("lbl_mailyn_hint", "(Y/N)"), add<forms::Label>("lbl_created_caption", "Created:"),
                    add<forms::Label>("lbl_created", ""))),
      lbl_updated_((add<forms::Label>("lbl_updated_caption", "Updated:"), add<forms::Label>("lbl_updated", ""))),
      txt_emailyn_(box(*this, "Allow email shots", "txt_emailyn", 1)),
      pgf_((add<forms::Label>("lbl_emailyn_hint", "(Y/N)"), add<forms::PageFrame>("pgf"))),
      pg_aci_(pgf_.add_page("pg_aci", "Additional Contact Information")),
      pg_notes_(pgf_.add_page("pg_notes", "Notes")),
      aci_(*this, pg_aci_, "S", Area::sales_ledger),
      edt_notes_(pg_notes_.add<forms::EditBox>("edt_notes")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Contact")),
      cmd_new_(add<forms::Button>("cmd_new", "New Contact")),
      cmd_email_(add<forms::Button>("cmd_email", "Email")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_clipboard_(add<forms::Button>("cmd_clipboard", "Clipboard")),
      cmd_document_(add<forms::Button>("cmd_document", "Create Document")) {
    uses_tables({"sl_ac", "sl_da", "sl_ct", "ac_ex", "ac_st", "ac_ac"});
    set_caption(title);
    aci_.list.set_visible_rows(6);
    for (forms::TextBox* b : {&txt_mailyn_, &txt_emailyn_}) b->set_format("!");
    lbl_opted_out_.set_visible(false);
    cmd_cancel_.set_cancel(true);

    // The handler returns true even for an empty name: the focus may leave, and the flag set by
    // check_name keeps the buttons off instead.
    txt_name_.on_valid = [this] {
        check_name();
        return true;
    };
    txt_mailyn_.on_valid = [this] { return check_consent(txt_mailyn_, contact_text::mail_yn); };
    txt_emailyn_.on_valid = [this] { return check_consent(txt_emailyn_, contact_text::email_yn); };
    cbo_address_.on_valid = [this] {
        check_address();
        return true;
    };
    // The choice is checked both when it changes and when the list is left, so the flag clears as
    // soon as a row is picked.
    cbo_address_.on_interactive_change = [this] { check_address(); };
    txt_email_.set_typing_changes(true);
    // While the address is being typed the check only updates flag, button and label; the warning
    // waits until the field is left.
    txt_email_.on_interactive_change = [this] { check_email(false); };
    txt_email_.on_valid = [this] {
        check_email(true);
        return true;
    };
    // Works only on an address flagged as doubtful. The check runs again after the call, so the
    // flag drops if the address now passes.
    txt_email_.on_right_click = [this] {
        if (!flagged(txt_email_)) return;
        app().call("app_email_exception", {Value(boxed(txt_email_))});
        check_email(false);
    };
    lbl_opted_out_.on_click = [this] {
        const Value r = app().call("setup_email_oo_edit", {Value(name()), Value(boxed(txt_email_))});
        // A reply that is not text counts as "C", which changes nothing here. "D" hides the label
        // and turns an email consent of N into Y, while "E" looks the address up again.
        const std::string answer = r.kind() == Value::Kind::Text ? r.text() : "C";
        if (answer == "D") {
            lbl_opted_out_.set_visible(false);
            if (text::upper(boxed(txt_emailyn_)) == "N") txt_emailyn_.set_value(Value("Y"));
        } else if (answer == "E") {
            check_opted_out();
        }
    };
    // A contact not yet saved has no code to load lines by, so the page is left as new_contact
    // cleared it.
    pg_aci_.on_activate = [this] {
        if (!insert_) aci_.load(acode_, ccode_);
    };
    // These three hooks let the additional information ask whether the contact is still unsaved,
    // save it through this window, and learn the account and contact codes. The codes are read at
    // the time of the call, so after a first save the owner carries the new contact code.
    aci_.unsaved = [this] { return insert_; };
    aci_.save = [this] { return save(); };
    aci_.owner = [this] { return std::pair{acode_, ccode_}; };
    cmd_ok_.on_click = [this] {
        // A refused save keeps the window open with the input still in it.
        if (!save()) return;
        Release();
    };
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_delete_.on_click = [this] {
        // An unsaved contact has no record to delete, and the right is tested again here as well
        // as on the button.
        if (insert_ || !may_delete()) return;
        if (app().message_box("Are you sure you want to delete this contact?    ", "Confirm", Icon::Question,
                              forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        release_lock();
        if (const Result<bool> r = sl_delete_contact(book(), ccode_); !r) {
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
            return;
        }
        Release();
    };
    cmd_new_.on_click = [this] { new_contact(); };
    cmd_email_.on_click = [this] {
        const std::string to = boxed(txt_email_);
        if (!to.empty()) frame::aci_go(app(), frame::channel::email, to);
    };
    cmd_prev_.on_click = [this] { step(-1); };
    cmd_next_.on_click = [this] { step(1); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_clipboard_.on_click = [this] {
        std::string clip;
        const int row = cbo_address_.list_index();
        // list_index counts from 1, with 0 for no choice, so row 1 reads items()[0]. Outside the
        // range the address is left out.
        const std::string address =
            row >= 1 && row <= static_cast<int>(cbo_address_.items().size()) ? cbo_address_.items()[row - 1].text : "";
        // Each part that is not empty is followed by a carriage return: a contact with only name
        // "A" and telephone "1" gives "A\r1\r", without blank lines for the rest.
        for (const std::string& part : {boxed(txt_name_), boxed(txt_pos_), boxed(txt_sal_), boxed(txt_tel_),
                                        boxed(txt_mobile_), boxed(txt_fax_), boxed(txt_email_), text::trim(address),
                                        text::trim(text_of(edt_notes_.value()))})
            if (!part.empty()) clip += part + "\r";
        app().ui().set_clipboard_text(clip);
    };
    cmd_document_.on_click = [this] {
        if (insert_) return;
        app().open("app_document_create", {Value("S"), Value(acode_), Value(std::string()), Value(boxed(txt_name_))});
    };
    edt_notes_.on_interactive_change = [this] { pg_notes_.set_font_bold(!text::trim(text_of(edt_notes_.value())).empty()); };
}

frame::Book sl_contact_details::book() { return app().book(session(), name()); }
bool sl_contact_details::may_change() const { return app().rights().may_add(Area::sales_ledger); }
bool sl_contact_details::may_delete() const { return app().rights().may_delete(Area::sales_ledger); }

bool sl_contact_details::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Positions sl_ac on the customer and copies the codes and name into the window.
// build_address_list reads that same cursor position, so it has to be called after this succeeds.
bool sl_contact_details::find_customer(const std::string& acode) {
    db::Cursor& ac = session().get("sl_ac");
    ac.set_order(sl_ac::by_code);
    // Codes are sought right-aligned in eight characters, so "123" is looked up with five leading
    // spaces. The blank test comes first because padding would turn an empty code into a key of
    // eight spaces.
    if (text::trim(acode).empty() || !ac.seek_exact(text::pad_left(text::trim(acode), 8))) {
        app().message_box(contact_text::no_customer, "Lookup failed", Icon::Stop);
        return false;
    }
    acode_ = ac.text(sl_ac::ac_acode);
    accno_ = ac.trimmed(sl_ac::ac_accno);
    customer_ = ac.trimmed(sl_ac::ac_name);
    lbl_accno_.set_caption(accno_);
    lbl_customer_.set_caption(customer_);
    return true;
}

// Opens in one of two ways. With mode "N" the second parameter is a customer's account code and
// the third an optional delivery code for the new contact; otherwise the second is the code of an
// existing contact, and the customer is found from its record. Returning false follows a message
// about what was not found or is locked.
bool sl_contact_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_caption(app().company().app_sl + "  -  " + title + (may_change() ? "" : "  (VIEW ONLY)"));
    set_editable(may_change());
    const std::string mode = param(1).kind() == Value::Kind::Text ? text::upper(text::trim(param(1).text())) : "";
    const std::string code = param(2).kind() == Value::Kind::Text ? param(2).text() : "";
    if (mode == "N") {
        if (!find_customer(code)) return false;
        build_address_list();
        dcode_ = param(3).kind() == Value::Kind::Text ? text::trim(param(3).text()) : "";
        if (!dcode_.empty()) dcode_ = text::pad_left(dcode_, 8);
        int row = 1;
        // Without a delivery code row 1, the customer's own address, is chosen. A given code is
        // matched against del_codes_: "12", padded to eight, found at index 1 selects row 2.
        if (!dcode_.empty()) {
            row = 0;
            for (size_t i = 0; i < del_codes_.size(); ++i)
                if (del_codes_[i] == dcode_) row = static_cast<int>(i) + 1;
        }
        cbo_address_.set_list_index(row);
        // A code that is not in the list leaves row 0 and locks the choice, so chosen_dcode hands
        // the given code on unchanged instead of replacing it with a blank one.
        address_locked_ = row == 0;
        cbo_address_.set_read_only(address_locked_ || !may_change());
        // ccode_ is still empty at this point, so new_contact skips saving a previous contact and
        // goes straight to the blank form.
        new_contact();
        return true;
    }
    db::Cursor& ct = session().get("sl_ct");
    ct.set_order(sl_ct::by_code);
    if (text::trim(code).empty() || !ct.seek_exact(text::pad_left(text::trim(code), 8))) {
        app().message_box(contact_text::no_contact, "Lookup failed", Icon::Stop);
        return false;
    }
    // load_current locks and reads whichever contact the cursor stands on, so the record number is
    // kept and returned to after the customer and address lookups.
    const int64_t rec = ct.recno();
    if (!find_customer(ct.text(sl_ct::ct_acode))) return false;
    build_address_list();
    ct.go(rec);
    return load_current();
}

void sl_contact_details::Unload() {
    // Runs however the window closes, so OK, Cancel and Delete need not each drop the lock for the
    // close itself.
    release_lock();
    frame::update_form_data(*this);
}

// Fills the list and del_codes_ in step, so list row n belongs to del_codes_[n - 1]. The first row
// is the customer's own address, under a code of eight spaces. Adding a row to one and not the
// other would save contacts against the wrong address.
void sl_contact_details::build_address_list() {
    cbo_address_.clear_items();
    del_codes_.clear();
    db::Cursor& ac = session().get("sl_ac");
    cbo_address_.add_item(comma_line({ac.text(sl_ac::ac_name), ac.text(sl_ac::ac_addr1), ac.text(sl_ac::ac_addr2),
                                      ac.text(sl_ac::ac_addr3), ac.text(sl_ac::ac_addr4), ac.text(sl_ac::ac_addr5),
                                      ac.text(sl_ac::ac_pcode)}),
                          Value(std::string(8, ' ')));
    del_codes_.push_back(std::string(8, ' '));
    for (const DeliveryAddress& d : sl_deliveries_of(book(), acode_, max_addresses - 1)) {
        cbo_address_.add_item(comma_line({d.name, d.addr[0], d.addr[1], d.addr[2], d.addr[3], d.addr[4], d.pcode}),
                              Value(d.dcode));
        del_codes_.push_back(d.dcode);
    }
}

// While the address is locked the stored code is returned, whatever the list shows. Otherwise the
// chosen row decides, and no choice counts as the customer's own address.
std::string sl_contact_details::chosen_dcode() const {
    if (address_locked_) return dcode_;
    const int row = cbo_address_.list_index();
    return row >= 1 && row <= static_cast<int>(del_codes_.size()) ? del_codes_[row - 1] : std::string(8, ' ');
}

// Expects sl_ct to stand on the contact wanted. The record is locked before it is read, so the
// values shown are those of a record this window holds. On false nothing in the window has
// changed, which step relies on to go back.
bool sl_contact_details::load_current() {
    db::Cursor& ct = session().get("sl_ct");
    if (!ct.lock_record()) {
        app().message_box("Customer contact record is locked by another user or form.  Please try again later.",
                          "Record locked", Icon::Exclamation);
        return false;
    }
    locked_ = true;
    const Contact c = sl_read_contact(book(), ct.text(sl_ct::ct_ccode)).value_or(Contact{});
    insert_ = false;
    ccode_ = c.ccode;
    show(c);
    int row = 0;
    // An empty delivery code pads to eight spaces and so matches the first row. A code no longer
    // in the list gives row 0 and locks the choice, which keeps the contact's stored code through
    // a save.
    for (size_t i = 0; i < del_codes_.size(); ++i)
        if (del_codes_[i] == text::pad_right(c.dcode, 8)) row = static_cast<int>(i) + 1;
    cbo_address_.set_list_index(row);
    address_locked_ = row == 0;
    dcode_ = c.dcode;
    cbo_address_.set_read_only(address_locked_ || !may_change());
    const DateFormat f = app().date_format();
    lbl_created_.set_caption(c.cdate.blank() ? c.cwho : c.cdate.dtoc(f) + "  " + c.cwho);
    lbl_updated_.set_caption(c.udate.blank() ? c.uwho : c.udate.dtoc(f) + "  " + c.uwho);
    cmd_new_.set_enabled(may_change());
    cmd_delete_.set_enabled(may_delete());
    cmd_document_.set_enabled(true);
    cmd_ok_.set_enabled(true);
    cmd_cancel_.set_enabled(true);
    // Flags left by the contact shown before, or by a new one given up, would otherwise hold the
    // buttons off for this one.
    for (forms::Control* ctl : {static_cast<forms::Control*>(&txt_name_), static_cast<forms::Control*>(&txt_mailyn_),
                                static_cast<forms::Control*>(&txt_emailyn_), static_cast<forms::Control*>(&cbo_address_)})
        set_mandatory(*ctl, false);
    // Needs insert_ already false, because the Email button stays off for an unsaved contact.
    check_email(false);
    check_ok();
    aci_.load(acode_, ccode_);
    return true;
}

void sl_contact_details::show(const Contact& c) {
    txt_name_.set_value(Value(c.name));
    txt_pos_.set_value(Value(c.pos));
    txt_sal_.set_value(Value(c.sal));
    txt_tel_.set_value(Value(c.tel));
    txt_mobile_.set_value(Value(c.mobile));
    txt_fax_.set_value(Value(c.fax));
    txt_email_.set_value(Value(c.email));
    txt_mailyn_.set_value(Value(c.mailyn));
    txt_emailyn_.set_value(Value(c.emailyn));
    edt_notes_.set_value(Value(c.notes));
    // Set here as well as while typing, so the mark does not carry over from the contact shown
    // before.
    pg_notes_.set_font_bold(!text::trim(c.notes).empty());
}

// Gathers the form into a contact for saving. ccode_ is empty for a new one. Consents are put in
// upper case here too, so a "y" that never went through its check is still passed as "Y"; notes
// keep their outer spaces, unlike the other inputs.
Contact sl_contact_details::shown() const {
    Contact c;
    c.ccode = ccode_;
    c.acode = acode_;
    c.dcode = chosen_dcode();
    c.name = boxed(txt_name_), c.pos = boxed(txt_pos_), c.sal = boxed(txt_sal_);
    c.tel = boxed(txt_tel_), c.mobile = boxed(txt_mobile_), c.fax = boxed(txt_fax_), c.email = boxed(txt_email_);
    c.mailyn = text::upper(boxed(txt_mailyn_)), c.emailyn = text::upper(boxed(txt_emailyn_));
    c.notes = text_of(edt_notes_.value());
    return c;
}

bool sl_contact_details::save() {
    if (!may_change()) return true;  // a view-only user moves and closes, writing nothing
    // The engine returns the contact's code, which is how a new contact learns its own.
    const Result<std::string> r = sl_save_contact(book(), shown());
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return false;
    }
    if (insert_) {
        // The new contact is held as a loaded one from now on.
        insert_ = false;
        ccode_ = *r;
        db::Cursor& ct = session().get("sl_ct");
        ct.set_order(sl_ct::by_code);
        // locked_ is set only when the record was found and the lock obtained, so release_lock
        // does not give up a lock that was never taken.
        if (ct.seek_exact(ccode_) && ct.lock_record()) locked_ = true;
    }
    cmd_delete_.set_enabled(may_delete());
    cmd_document_.set_enabled(true);
    check_opted_out();
    return true;
}

// Saves the contact on show before clearing the form, and stays on it when the save is refused.
// The lock is released only after that save, so the record is held while it is written.
void sl_contact_details::new_contact() {
    if (!insert_ && !ccode_.empty()) {
        if (!may_change() || !save()) return;
    }
    release_lock();
    insert_ = true;
    ccode_.clear();
    Contact blank;
    show(blank);
    const DateFormat f = app().date_format();
    lbl_created_.set_caption(book().now().date().dtoc(f) + "  " + book().user);
    lbl_updated_.set_caption("");
    aci_.clear();
    // OK, New, Prev and Next come back through check_ok once no flagged input is left; Delete and
    // Create Document come back after a successful save.
    for (forms::Button* b : {&cmd_delete_, &cmd_email_, &cmd_ok_, &cmd_new_, &cmd_next_, &cmd_prev_, &cmd_document_})
        b->set_enabled(false);
    aci_.add.set_enabled(may_change());
    lbl_opted_out_.set_visible(false);
    // Flags the empty name from the start, so checking another field cannot enable OK before a
    // name has been entered.
    set_mandatory(txt_name_, true);
    app().set_focus(txt_name_);
}

// Moves to the customer's previous (-1) or next (1) contact, saving this one first; a refused save
// stops the move. The contact is found by its code, then the order is switched so that the skip
// follows account and address.
void sl_contact_details::step(int direction) {
    if (!save()) return;
    db::Cursor& ct = session().get("sl_ct");
    ct.set_order(sl_ct::by_code);
    if (!ct.seek_exact(ccode_)) return;
    const int64_t here = ct.recno();
    ct.set_order(sl_ct::by_account_address);
    // At either end of the customer's contacts the window stays where it is.
    if (!ct.skip(direction) || ct.eof() || ct.bof() || ct.text(sl_ct::ct_acode) != acode_) {
        ct.go(here);
        return;
    }
    const int64_t next = ct.recno();
    release_lock();
    ct.go(next);
    // When the neighbour is locked elsewhere, load_current has already told the user. With record
    // 12 shown and 15 refused, the cursor goes back to 12, which is loaded and locked again.
    if (!load_current()) {
        ct.go(here);
        load_current();
    }
}

void sl_contact_details::release_lock() {
    // Makes repeated calls harmless: after the first one locked_ is false and the cursor is left
    // alone.
    if (!locked_) return;
    session().get("sl_ct").unlock_record();
    locked_ = false;
}

void sl_contact_details::check_name() {
    // The flag must be set before check_ok, which reads the flags to decide on the buttons.
    set_mandatory(txt_name_, boxed(txt_name_).empty());
    check_ok();
}

// Accepts Y or N in either case and writes the upper-case letter back, so "y" becomes "Y", while
// an empty box or "X" is flagged with the message. A read-only box is passed over, so a view-only
// user is not stopped by a stored value. The result is true even for bad input: the buttons are
// held off, not the focus.
bool sl_contact_details::check_consent(forms::TextBox& box, const char* message) {
    if (box.read_only()) return true;
    const std::string v = text::upper(boxed(box));
    box.set_value(Value(v));
    const bool bad = v != "Y" && v != "N";
    set_mandatory(box, bad);
    if (bad) app().message_box(message, "Invalid input", Icon::Exclamation);
    check_ok();
    return true;
}

void sl_contact_details::check_address() {
    // A locked choice stands at row 0 by design and cannot be changed by the user, so it must not
    // be flagged as missing.
    if (address_locked_) return;
    const bool none = cbo_address_.list_index() < 1;
    set_mandatory(cbo_address_, none);
    if (none) app().message_box(address_message, "Invalid selection", Icon::Exclamation);
    check_ok();
}

// An empty address is accepted. A doubtful one is flagged and warned about on leaving, but
// check_ok does not look at this flag, so the contact can still be saved.
void sl_contact_details::check_email(bool leaving) {
    const std::string a = boxed(txt_email_);
    const bool ok = a.empty() || company::valid_email(a);
    set_mandatory(txt_email_, !ok);
    cmd_email_.set_enabled(!a.empty() && ok && app().program.internet && !insert_);
    check_opted_out();
    if (leaving && !ok) app().message_box("Email address may not be valid?  ", "Check input", Icon::Exclamation);
}

void sl_contact_details::check_opted_out() {
    const std::string a = boxed(txt_email_);
    // An empty address hides the label without a lookup.
    lbl_opted_out_.set_visible(!a.empty() && sl_opted_out(book(), a));
}

// Works the four buttons out afresh from all the blocking flags, so correcting one input does not
// enable them while another is still wrong. A view-only user keeps OK, Prev and Next, but not New.
void sl_contact_details::check_ok() {
    const bool blocked = flagged(txt_name_) || flagged(txt_mailyn_) || flagged(txt_emailyn_) || flagged(cbo_address_);
    for (forms::Button* b : {&cmd_ok_, &cmd_new_, &cmd_next_, &cmd_prev_}) b->set_enabled(!blocked);
    if (!may_change()) cmd_new_.set_enabled(false);
}

void sl_contact_details::set_mandatory(forms::Control& c, bool on) { flags_.set(c, on); }

bool sl_contact_details::flagged(const forms::Control& c) const { return flags_(c); }

// Sets the general state from the user's right. Init and load_current later set the address list
// again, since it must also be read-only while the address is locked.
void sl_contact_details::set_editable(bool on) {
    for (forms::TextBox* b : {&txt_name_, &txt_pos_, &txt_sal_, &txt_tel_, &txt_mobile_, &txt_fax_, &txt_email_,
                              &txt_mailyn_, &txt_emailyn_})
        b->set_read_only(!on);
    edt_notes_.set_read_only(!on);
    cbo_address_.set_read_only(!on);
    aci_.add.set_enabled(on);
}

}  // namespace acc::sales
