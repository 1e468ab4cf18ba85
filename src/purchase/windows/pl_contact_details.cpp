// The supplier contact window.
#include "purchase/windows/pl_contact_details.h"

#include <stdexcept>

#include "company/windows/company_details.h"
#include "data/tables_pl_po.h"
#include "frame/procs/contact_channels.h"
#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_factors.h"
#include "purchase/windows/pl_list_common.h"

namespace acc::purchase {

namespace {

namespace pl_ac = data::pl_ac;
namespace pl_ct = data::pl_ct;
using company::Area;
using forms::Icon;

constexpr const char* title = "Supplier contact details";
constexpr const char* address_message =
    "Please click on the down arrow to the right of the input field to select from the list.   ";
// Counts the supplier's own address too, so at most 499 factors are listed beside it.
constexpr size_t max_addresses = 500;

// The label's name is the box's with its first four characters replaced, so txt_name gets
// lbl_name. A name must therefore begin with a prefix of four characters, and place() finds both
// controls by this pairing.
forms::TextBox& box(forms::Form& w, const char* label, const char* name, int width) {
    w.add<forms::Label>(std::string("lbl_") + (name + 4), label);
    auto& b = w.add<forms::TextBox>(name);
    b.set_max_length(width);
    return b;
}

// Codes are compared and sought at eight characters, right-aligned: "12" becomes six blanks and
// 12.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

}  // namespace

// Captions and hints that have no member are added by comma expressions in the initialisers, so a
// hint for one box may be made in the initialiser of the next. place() comes after them all
// because it looks the controls up by name.
pl_contact_details::pl_contact_details()
    : Window("pl_contact_details"),
      flags_(frame::normal_colour),
      lbl_accno_((add<forms::Label>("lbl_accno_caption", "A/c code"), add<forms::Label>("lbl_accno", ""))),
      lbl_supplier_((add<forms::Label>("lbl_supplier_caption", "Supplier"), add<forms::Label>("lbl_supplier", ""))),
      txt_name_(box(*this, "Name", "txt_name", 30)),
      txt_pos_(box(*this, "Position", "txt_pos", 30)),
      txt_sal_(box(*this, "Salutation", "txt_sal", 30)),
      txt_tel_((add<forms::Label>("lbl_sal_hint", "(eg. Mr. Smith)"), box(*this, "Telephone", "txt_tel", 30))),
      txt_mobile_(box(*this, "Mobile", "txt_mobile", 30)),
      txt_fax_(box(*this, "Fax", "txt_fax", 30)),
      txt_email_(box(*this, "Email", "txt_email", 60)),
      lbl_opted_out_(add<forms::Label>("lbl_opted_out", "This email address is in the Opted Out list")),
      cbo_address_((add<forms::Label>("lbl_address", "Site/Factor"), add<forms::ComboBox>("cbo_address"))),
      txt_mailyn_(box(*this, "Allow mail shots", "txt_mailyn", 1)),
      txt_emailyn_((add<forms::Label>("lbl_mailyn_hint", "(Y/N)"), box(*this, "Allow email shots", "txt_emailyn", 1))),
      lbl_created_((add<forms::Label>("lbl_emailyn_hint", "(Y/N)"), add<forms::Label>("lbl_created_caption", "Created"),
                    add<forms::Label>("lbl_created", ""))),
      lbl_updated_((add<forms::Label>("lbl_updated_caption", "Updated"), add<forms::Label>("lbl_updated", ""))),
      pgf_(add<forms::PageFrame>("pgf")),
      pg_aci_(pgf_.add_page("pg_aci", "Additional Contact Information")),
      pg_notes_(pgf_.add_page("pg_notes", "Notes")),
      aci_(*this, pg_aci_, "P", Area::purchase_ledger),
      edt_notes_(pg_notes_.add<forms::EditBox>("edt_notes")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_new_(add<forms::Button>("cmd_new", "New Contact")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Contact")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_email_(add<forms::Button>("cmd_email", "Email")),
      cmd_clipboard_(add<forms::Button>("cmd_clipboard", "Clipboard")),
      cmd_document_(add<forms::Button>("cmd_document", "Create Document")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"pl_ac", "pl_fa", "pl_ct", "ac_ex", "ac_st", "ac_ac"});
    set_caption(title);
    for (forms::TextBox* b : {&txt_mailyn_, &txt_emailyn_}) b->set_format("!");
    lbl_opted_out_.set_visible(false);
    cmd_cancel_.set_cancel(true);
    place();
    wire();
}

// Where each control stands, in design pixels: the supplier and the person at the left,
// the consents, stamps and address choice below, the channels and notes at the right.
void pl_contact_details::place() {
    // A name that is not found throws, so a control renamed in the constructor but not here stops
    // the window from being built instead of being left unplaced. Controls on the page frame need
    // their full dotted path.
    const auto at = [this](std::string_view path, int x, int y, int w, int h = 22) {
        forms::Control* c = forms::Form::find(path);
        if (!c) throw std::logic_error("pl_contact_details: no control " + std::string(path));
        c->move(x, y, w, h);
    };
    set_width(900);
    set_height(430);
    at("lbl_accno_caption", 8, 8, 100, 20);
    at("lbl_accno", 112, 8, 100, 20);
    at("lbl_supplier_caption", 230, 8, 70, 20);
    at("lbl_supplier", 304, 8, 400, 20);
    // The six rows start at 36 and step by 26, so the salutation stands at 88 and the email at
    // 192. The salutation hint has its own fixed 90 (88 + 2) and has to be moved by hand if a row
    // is put in above it.
    int y = 36;
    for (const char* n : {"name", "pos", "sal", "tel", "mobile", "fax"}) {
        at(std::string("lbl_") + n, 8, y + 2, 100, 20);
        at(std::string("txt_") + n, 112, y, 250);
        y += 26;
    }
    at("lbl_sal_hint", 368, 90, 120, 20);
    at("lbl_email", 8, y + 2, 100, 20);
    at("txt_email", 112, y, 370);
    at("lbl_opted_out", 112, y + 24, 370, 18);
    y += 46;
    at("lbl_address", 8, y + 2, 100, 20);
    at("cbo_address", 112, y, 370);
    y += 30;
    at("lbl_mailyn", 8, y + 2, 130, 20);
    at("txt_mailyn", 142, y, 24);
    at("lbl_mailyn_hint", 172, y + 2, 40, 20);
    at("lbl_emailyn", 230, y + 2, 130, 20);
    at("txt_emailyn", 364, y, 24);
    at("lbl_emailyn_hint", 394, y + 2, 40, 20);
    y += 30;
    at("lbl_created_caption", 8, y, 70, 20);
    at("lbl_created", 82, y, 400, 20);
    at("lbl_updated_caption", 8, y + 22, 70, 20);
    at("lbl_updated", 82, y + 22, 400, 20);

    at("pgf", 496, 36, 396, 330);
    at("pgf.pg_aci.lst_aci", 6, 6, 380, 250);
    // Buttons 88 wide in steps of 94 start at 6, 100, 194 and 288, so the last ends at 376, inside
    // the list's right edge of 386.
    int x = 6;
    for (const char* b : {"cmd_aci_contact", "cmd_aci_delete", "cmd_aci_edit", "cmd_aci_add"})
        at(std::string("pgf.pg_aci.") + b, x, 264, 88, 24), x += 94;
    at("pgf.pg_notes.edt_notes", 6, 6, 380, 282);

    x = 8;
    // Each button begins 4 after the one before it. The widths add up to 790 and the nine gaps to
    // 36, so the row runs from 8 to 834 in a window 900 wide.
    for (auto [b, w] : {std::pair{"cmd_ok", 70}, {"cmd_cancel", 70}, {"cmd_new", 100}, {"cmd_delete", 110},
                        {"cmd_prev", 56}, {"cmd_next", 56}, {"cmd_email", 60}, {"cmd_clipboard", 84},
                        {"cmd_document", 124}, {"cmd_help", 60}})
        at(b, x, 392, w, 26), x += w + 4;
}

// The validators return true even for bad input, so the user can always leave a box. What holds
// bad input back is the flag they set, which check_ok turns into disabled buttons, and the test
// made by the save.
void pl_contact_details::wire() {
    txt_name_.on_valid = [this] {
        check_name();
        return true;
    };
    txt_mailyn_.on_valid = [this] { return check_consent(txt_mailyn_, supplier_contact_text::mail_yn); };
    txt_emailyn_.on_valid = [this] { return check_consent(txt_emailyn_, supplier_contact_text::email_yn); };
    cbo_address_.on_valid = [this] {
        check_address();
        return true;
    };
    cbo_address_.on_interactive_change = [this] { check_address(); };
    // With typing changes on, the address is tested quietly as it is typed; the message waits
    // until the box is left.
    txt_email_.set_typing_changes(true);
    txt_email_.on_interactive_change = [this] { check_email(false); };
    txt_email_.on_valid = [this] {
        check_email(true);
        return true;
    };
    // Only an address flagged as doubtful can be made an exception. It is tested again afterwards,
    // so the colour goes if the address now passes.
    txt_email_.on_right_click = [this] {
        if (!flagged(txt_email_)) return;
        app().call("app_email_exception", {Value(boxed(txt_email_))});
        check_email(false);
    };
    lbl_opted_out_.on_click = [this] {
        const Value r = app().call("setup_email_oo_edit", {Value(name()), Value(boxed(txt_email_))});
        // An answer that is not text counts as "C", which matches neither branch below and leaves
        // the label and the consent as they are.
        const std::string answer = r.kind() == Value::Kind::Text ? r.text() : "C";
        if (answer == "D") {
            lbl_opted_out_.set_visible(false);
            if (boxed(txt_emailyn_) == "N") txt_emailyn_.set_value(Value("Y"));
        } else if (answer == "E") {
            check_opted_out();
            if (!lbl_opted_out_.visible() && boxed(txt_emailyn_) == "Y") txt_emailyn_.set_value(Value("N"));
        }
    };
    // A contact not yet stored has no code to load channels by.
    pg_aci_.on_activate = [this] {
        if (!insert_) aci_.load(acode_, ccode_);
    };
    // The channel list works through these three: it can ask whether the contact is still unsaved,
    // have it saved, and get the codes to file under. The codes are read at the call, so after a
    // save they include the new contact's code.
    aci_.unsaved = [this] { return insert_; };
    aci_.save = [this] { return save(); };
    aci_.owner = [this] { return std::pair{acode_, ccode_}; };
    // A refused save keeps the window open. For a view-only user save returns true without
    // writing, so OK simply closes.
    cmd_ok_.on_click = [this] {
        if (save()) Release();
    };
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_delete_.on_click = [this] {
        if (insert_ || !may_delete()) return;
        if (app().message_box("Are you sure you want to delete this contact?    ", "Confirm", Icon::Question,
                              forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        // release_lock also clears locked_, so the later call in Unload does not unlock a second
        // time.
        release_lock();
        if (const Result<bool> r = pl_delete_contact(book(), ccode_); !r) {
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
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
    cmd_clipboard_.on_click = [this] {
        // The list index counts from 1. With no row chosen, as for a factor not listed yet, the
        // address stays empty and adds no line to the clipboard text.
        const int row = cbo_address_.list_index();
        const std::string address =
            row >= 1 && row <= static_cast<int>(cbo_address_.items().size()) ? cbo_address_.items()[row - 1].text : "";
        std::string clip = clip_lines({&txt_name_, &txt_pos_, &txt_sal_, &txt_tel_, &txt_mobile_, &txt_fax_, &txt_email_});
        for (const std::string& part : {text::trim(address), text::trim(text_of(edt_notes_.value()))})
            if (!part.empty()) clip += part + "\r";
        app().ui().set_clipboard_text(clip);
    };
    cmd_document_.on_click = [this] {
        // The document is tied to a stored contact's supplier and name, so nothing happens while a
        // new contact is being entered.
        if (!insert_)
            app().open("app_document_create", {Value("P"), Value(acode_), Value(std::string()), Value(boxed(txt_name_))});
    };
    // The bold page title tells that there are notes without opening the page; show() sets it the
    // same way for a loaded contact.
    edt_notes_.on_interactive_change = [this] { pg_notes_.set_font_bold(!text::trim(text_of(edt_notes_.value())).empty()); };
}

frame::Book pl_contact_details::book() { return app().book(session(), name()); }
// The right to add governs changing as well; there is no separate test for edits in this window.
bool pl_contact_details::may_change() const { return app().rights().may_add(Area::purchase_ledger); }
bool pl_contact_details::may_delete() const { return app().rights().may_delete(Area::purchase_ledger); }

bool pl_contact_details::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Leaves pl_ac standing on the supplier, and build_address_list reads the address from there
// without seeking, so it must be called straight after. On failure the user has been told and the
// supplier fields are unchanged.
bool pl_contact_details::find_supplier(const std::string& acode) {
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(pl_ac::by_code);
    if (text::trim(acode).empty() || !ac.seek_exact(code8(acode))) {
        app().message_box(supplier_contact_text::no_supplier, "Lookup failed", Icon::Stop);
        return false;
    }
    // Kept at its stored width, since it is used as a key; the account number and name are trimmed
    // for display.
    acode_ = ac.text(pl_ac::ac_acode);
    accno_ = ac.trimmed(pl_ac::ac_accno);
    supplier_ = ac.trimmed(pl_ac::ac_name);
    lbl_accno_.set_caption(accno_);
    lbl_supplier_.set_caption(supplier_);
    return true;
}

// Parameter 1 is the mode. With "N", parameter 2 is the supplier's code and parameter 3 an
// optional factor; with any other mode, parameter 2 is the code of the contact to show. False is
// returned once the user has been told why nothing can be shown.
bool pl_contact_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_caption(app().company().app_pl + "  -  " + title + (may_change() ? "" : "  (VIEW ONLY)"));
    set_editable(may_change());
    cmd_delete_.set_enabled(may_delete());
    const std::string mode = param(1).kind() == Value::Kind::Text ? text::upper(text::trim(param(1).text())) : "";
    const std::string code = param(2).kind() == Value::Kind::Text ? param(2).text() : "";
    if (mode == "N") {
        if (!find_supplier(code)) return false;
        build_address_list();
        fcode_ = param(3).kind() == Value::Kind::Text ? text::trim(param(3).text()) : "";
        // No factor becomes eight blanks, the code under which the supplier's own address is
        // listed, so the search below finds row 1. A factor "12" is sought as six blanks and 12.
        fcode_ = fcode_.empty() ? std::string(8, ' ') : code8(fcode_);
        int row = 0;
        for (size_t i = 0; i < addr_codes_.size(); ++i)
            if (addr_codes_[i] == fcode_) row = static_cast<int>(i) + 1;
        cbo_address_.set_list_index(row);
        // A factor still being entered is not listed yet: the contact keeps its code.
        address_locked_ = row == 0;
        cbo_address_.set_read_only(address_locked_ || !may_change());
        // No contact is held yet and ccode_ is empty, so this goes straight to an empty form
        // without trying to save.
        new_contact();
        return true;
    }
    db::Cursor& ct = session().get("pl_ct");
    ct.set_order(pl_ct::by_code);
    if (text::trim(code).empty() || !ct.seek_exact(code8(code))) {
        app().message_box(supplier_contact_text::no_contact, "Lookup failed", Icon::Stop);
        return false;
    }
    // The contact is found in code order, but Prev and Next go by account and factor. The record
    // number carries the place over the change of order.
    const int64_t rec = ct.recno();
    if (!find_supplier(ct.text(pl_ct::ct_acode))) return false;
    build_address_list();
    ct.set_order(pl_ct::by_account_factor);
    ct.go(rec);
    return load_current();
}

void pl_contact_details::Unload() {
    // The contact stays locked while it is shown, so every way of closing has to end here.
    release_lock();
    frame::update_form_data(*this);
}

// The supplier's own address first, then each factor's, as one line each.
void pl_contact_details::build_address_list() {
    // addr_codes_ runs parallel to the combo's rows: entry 0 belongs to row 1, and so on. Whatever
    // adds a row has to add its code too, or a contact would be saved under the wrong address.
    cbo_address_.clear_items();
    addr_codes_.clear();
    db::Cursor& ac = session().get("pl_ac");
    cbo_address_.add_item(sales::comma_line({ac.text(pl_ac::ac_name), ac.text(pl_ac::ac_addr1), ac.text(pl_ac::ac_addr2),
                                             ac.text(pl_ac::ac_addr3), ac.text(pl_ac::ac_addr4), ac.text(pl_ac::ac_addr5),
                                             ac.text(pl_ac::ac_pcode)}),
                          Value(std::string(8, ' ')));
    addr_codes_.push_back(std::string(8, ' '));
    for (const Factor& f : pl_factors_of(book(), acode_, max_addresses - 1)) {
        cbo_address_.add_item(sales::comma_line({f.name, f.addr[0], f.addr[1], f.addr[2], f.addr[3], f.addr[4], f.pcode}),
                              Value(f.fcode));
        addr_codes_.push_back(code8(f.fcode));
    }
}

std::string pl_contact_details::chosen_fcode() const {
    // A locked choice has no row in the list, so the code given to Init is used. Otherwise no row
    // means eight blanks, the supplier's own address.
    if (address_locked_) return fcode_;
    const int row = cbo_address_.list_index();
    return row >= 1 && row <= static_cast<int>(addr_codes_.size()) ? addr_codes_[row - 1] : std::string(8, ' ');
}

bool pl_contact_details::load_current() {
    // Works on the record pl_ct stands on, so the caller positions it first. The lock comes before
    // the read, so that the values shown are those held; when it is refused nothing in the window
    // has changed yet.
    db::Cursor& ct = session().select("pl_ct");
    if (!frame::rec_lock(book(), std::string("Supplier contact record"))) return false;
    locked_ = true;
    const SupplierContact c = pl_read_contact(book(), ct.text(pl_ct::ct_ccode)).value_or(SupplierContact{});
    insert_ = false;
    ccode_ = c.ccode;
    show(c);
    // A factor that is gone shows the supplier's own address, and the save clears the code.
    int row = 1;
    // A blank factor code is widened to eight blanks and so matches entry 0, the supplier's own
    // address.
    for (size_t i = 0; i < addr_codes_.size(); ++i)
        if (addr_codes_[i] == text::pad_right(c.fcode, 8)) row = static_cast<int>(i) + 1;
    cbo_address_.set_list_index(row);
    address_locked_ = false;
    cbo_address_.set_read_only(!may_change());
    const DateFormat f = app().date_format();
    lbl_created_.set_caption(c.cdate.blank() ? c.cwho : c.cdate.dtoc(f) + "  " + c.cwho);
    lbl_updated_.set_caption(c.udate.blank() ? c.uwho : c.udate.dtoc(f) + "  " + c.uwho);
    cmd_new_.set_enabled(may_change());
    cmd_delete_.set_enabled(may_delete());
    for (forms::Button* b : {&cmd_document_, &cmd_ok_, &cmd_cancel_}) b->set_enabled(true);
    // Flags left by the contact shown before have to go before check_ok runs, or they would keep
    // OK, Prev and Next off for this one. The email box is not in the list because check_email
    // sets its flag either way.
    for (forms::Control* ctl : {static_cast<forms::Control*>(&txt_name_), static_cast<forms::Control*>(&txt_mailyn_),
                                static_cast<forms::Control*>(&txt_emailyn_), static_cast<forms::Control*>(&cbo_address_)})
        flags_.set(*ctl, false);
    set_tag(supplier_ + " -> " + c.name);
    check_email(false);
    check_ok();
    aci_.load(acode_, ccode_);
    return true;
}

void pl_contact_details::show(const SupplierContact& c) {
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
    pg_notes_.set_font_bold(!text::trim(c.notes).empty());
}

// Collects the boxes without testing them; pl_save_contact does that and gives the reason when it
// refuses. For a new contact ccode_ is empty, and the save returns the code.
SupplierContact pl_contact_details::shown() const {
    SupplierContact c;
    c.ccode = ccode_;
    c.acode = acode_;
    c.fcode = chosen_fcode();
    c.name = boxed(txt_name_), c.pos = boxed(txt_pos_), c.sal = boxed(txt_sal_);
    c.tel = boxed(txt_tel_), c.mobile = boxed(txt_mobile_), c.fax = boxed(txt_fax_), c.email = boxed(txt_email_);
    c.mailyn = text::upper(boxed(txt_mailyn_)), c.emailyn = text::upper(boxed(txt_emailyn_));
    c.notes = text_of(edt_notes_.value());
    return c;
}

bool pl_contact_details::save() {
    if (!may_change()) return true;  // a view-only user moves and closes, writing nothing
    const Result<std::string> r = pl_save_contact(book(), shown());
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return false;
    }
    if (insert_) {
        // The new contact is held as a loaded one from now on.
        insert_ = false;
        ccode_ = *r;
        db::Cursor& ct = session().select("pl_ct");
        ct.set_order(pl_ct::by_code);
        // The contact is stored by now, so a lock that cannot be had does not undo the save;
        // locked_ then stays false and release_lock does nothing.
        if (ct.seek_exact(ccode_) && frame::rec_lock(book())) locked_ = true;
        ct.set_order(pl_ct::by_account_factor);
    }
    set_tag(supplier_ + " -> " + boxed(txt_name_));
    // new_contact turned these off because an unsaved contact can neither be deleted nor have a
    // document.
    cmd_delete_.set_enabled(may_delete());
    cmd_document_.set_enabled(true);
    check_opted_out();
    return true;
}

void pl_contact_details::new_contact() {
    // A stored contact on show is saved first, and if that is refused it stays on the screen with
    // its input. The lock is let go only after the save.
    if (!insert_ && !ccode_.empty() && !save()) return;
    release_lock();
    insert_ = true;
    ccode_.clear();
    show(SupplierContact{});
    lbl_created_.set_caption(book().now().date().dtoc(app().date_format()) + "  " + book().user);
    lbl_updated_.set_caption("");
    aci_.clear();
    for (forms::Button* b : {&cmd_delete_, &cmd_email_, &cmd_ok_, &cmd_new_, &cmd_next_, &cmd_prev_, &cmd_document_})
        b->set_enabled(false);
    aci_.add.set_enabled(may_change());
    lbl_opted_out_.set_visible(false);
    set_tag(supplier_ + " -> New contact");
    // An empty name counts as bad input from the start, though without a message, so check_ok
    // keeps OK off until a name has been entered.
    flags_.set(txt_name_, true);
    app().set_focus(txt_name_);
}

void pl_contact_details::step(int direction) {
    // Moving on saves the contact first, and a refused save stays put. A view-only user passes,
    // since save then returns true.
    if (!save()) return;
    db::Cursor& ct = session().select("pl_ct");
    const int64_t next = frame::sibling_record(ct, pl_ct::by_code, ccode_, pl_ct::by_account_factor, pl_ct::ct_acode,
                                               acode_, direction);
    // Zero means there is no further contact of this supplier in that direction, so the window and
    // its lock stay as they are.
    if (next == 0) return;
    const int64_t here = ct.recno();
    // unlock_record is given no record number, so the lock is let go while pl_ct has not yet moved
    // to the neighbour.
    release_lock();
    ct.go(next);
    // A neighbour another user holds: the window stays on the contact it showed.
    if (!load_current()) {
        ct.go(here);
        // Loads the former contact again to get back the lock released above.
        load_current();
    }
}

void pl_contact_details::release_lock() {
    // Makes repeated calls harmless: save, step, delete and closing can each leave the contact
    // already unlocked.
    if (!locked_) return;
    session().get("pl_ct").unlock_record();
    locked_ = false;
}

void pl_contact_details::check_name() {
    flags_.set(txt_name_, boxed(txt_name_).empty());
    check_ok();
}

bool pl_contact_details::check_consent(forms::TextBox& box, const char* message) {
    // A view-only user cannot correct the box, so it is neither flagged nor complained of.
    if (box.read_only()) return true;
    const std::string v = text::upper(boxed(box));
    // The capital is written back, so "y" is shown and stored as "Y". A blank is bad too: the
    // answer has to be given.
    box.set_value(Value(v));
    const bool bad = v != "Y" && v != "N";
    flags_.set(box, bad);
    if (bad) app().message_box(message, "Invalid input", Icon::Exclamation);
    check_ok();
    return true;
}

void pl_contact_details::check_address() {
    // A locked choice has no row by design, and testing it would flag the box with no way to put
    // it right.
    if (address_locked_) return;
    const bool none = cbo_address_.list_index() < 1;
    flags_.set(cbo_address_, none);
    if (none) app().message_box(address_message, "Input selection", Icon::Exclamation);
    check_ok();
}

// The address's colour holds nothing back: an address the test doubts may still be used.
void pl_contact_details::check_email(bool leaving) {
    const std::string a = boxed(txt_email_);
    const bool ok = a.empty() || company::valid_email(a);
    flags_.set(txt_email_, !ok);
    // Sending needs an address that passes the test and an internet connection. On leaving a
    // doubtful address the button keeps the state it had from the typing.
    if (a.empty() || ok || !leaving) cmd_email_.set_enabled(!a.empty() && ok && app().program.internet);
    check_opted_out();
    if (leaving && !ok) app().message_box("Email address is probably invalid.  ", "Check input", Icon::Exclamation);
}

void pl_contact_details::check_opted_out() {
    const std::string a = boxed(txt_email_);
    // A blank address is not looked up, so the label is hidden for it.
    lbl_opted_out_.set_visible(!a.empty() && sales::sl_opted_out(book(), a));
}

// These four flags are the whole rule for leaving or saving through the buttons; the email flag is
// left out on purpose of the rule above check_email. OK, Prev and Next do not ask for the right to
// change, because save writes nothing without it, but New does.
void pl_contact_details::check_ok() {
    const bool blocked = flagged(txt_name_) || flagged(txt_mailyn_) || flagged(txt_emailyn_) || flagged(cbo_address_);
    for (forms::Button* b : {&cmd_ok_, &cmd_next_, &cmd_prev_}) b->set_enabled(!blocked);
    cmd_new_.set_enabled(!blocked && may_change());
}

void pl_contact_details::set_editable(bool on) {
    for (forms::TextBox* b : {&txt_name_, &txt_pos_, &txt_sal_, &txt_tel_, &txt_mobile_, &txt_fax_, &txt_email_,
                              &txt_mailyn_, &txt_emailyn_})
        b->set_read_only(!on);
    edt_notes_.set_read_only(!on);
    // For a user who may change, Init and load_current set this again later, since a locked
    // address keeps the combo read-only.
    cbo_address_.set_read_only(!on);
    aci_.add.set_enabled(on);
    cmd_new_.set_enabled(on);
}

}  // namespace acc::purchase
