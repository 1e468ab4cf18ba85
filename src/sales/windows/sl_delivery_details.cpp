// The customer delivery address window and the delivery address picker.
#include "sales/windows/sl_delivery_details.h"

#include "company/windows/company_details.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/contact_channels.h"
#include "frame/procs/data_access.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
namespace sl_da = data::sl_da;
namespace ac_cd = data::ac_cd;
using company::Area;
using forms::Icon;

constexpr const char* title = "Customer delivery or site address details";
constexpr const char* map_search = "https://www.openstreetmap.org/search?query=";

// Trimming makes a box holding only blanks count as empty in every check that uses this.
std::string boxed(const forms::TextBox& b) { return text::trim(text_of(b.value())); }

forms::TextBox& box(forms::Form& w, const char* label, const std::string& name, int width) {
    if (*label) w.add<forms::Label>("lbl_" + name.substr(4), label);
    auto& b = w.add<forms::TextBox>(name);
    b.set_max_length(width);
    return b;
}

// A customer's name and address from its record.
bool customer_of(db::Cursor& ac, const std::string& acode) {
    // On success the cursor stays on the customer's record, and the callers read their fields from
    // there. The code is trimmed and filled from the left to 8 characters, so "42" is sought as
    // six blanks and "42"; a blank code is refused without a search.
    ac.set_order(sl_ac::by_code);
    return !text::trim(acode).empty() && ac.seek_exact(text::pad_left(text::trim(acode), 8));
}

}  // namespace

// Members are initialised in the order the class declares them, and the comma expressions add a
// caption just before its field. The five address boxes are stored while txt_pcode_ is being
// initialised, which works because txt_addr_ is declared before it; declared later, its own
// initialiser would reset the pointers to null.
sl_delivery_details::sl_delivery_details()
    : Window("sl_delivery_details"),
      lbl_accno_((add<forms::Label>("lbl_accno_caption", "A/c code"), add<forms::Label>("lbl_accno", ""))),
      lbl_customer_((add<forms::Label>("lbl_customer_caption", "Customer"), add<forms::Label>("lbl_customer", ""))),
      txt_name_(box(*this, "Name", "txt_name", 40)),
      txt_pcode_((txt_addr_[0] = &box(*this, "Addess", "txt_addr1", 40),
                  txt_addr_[1] = &box(*this, "", "txt_addr2", 40), txt_addr_[2] = &box(*this, "", "txt_addr3", 40),
                  txt_addr_[3] = &box(*this, "", "txt_addr4", 40), txt_addr_[4] = &box(*this, "", "txt_addr5", 40),
                  box(*this, "Post Code", "txt_pcode", 10))),
      txt_tel1_(box(*this, "Telephone", "txt_tel1", 20)),
      txt_tel2_(box(*this, "", "txt_tel2", 20)),
      txt_fax1_(box(*this, "Fax", "txt_fax1", 20)),
      txt_fax2_(box(*this, "", "txt_fax2", 20)),
      txt_country_(box(*this, "Country", "txt_country", 8)),
      cmd_country_(add<forms::Button>("cmd_country", "F")),
      lbl_country_(add<forms::Label>("lbl_country_desc", "")),
      txt_email_(box(*this, "Email", "txt_email", 100)),
      edt_notes_((add<forms::Label>("lbl_notes", "Notes:"), add<forms::EditBox>("edt_notes"))),
      lbl_created_((add<forms::Label>("lbl_created_caption", "Created"), add<forms::Label>("lbl_created", ""))),
      lbl_updated_((add<forms::Label>("lbl_updated_caption", "Updated"), add<forms::Label>("lbl_updated", ""))),
      lst_contacts_((add<forms::Label>("lbl_contacts", "Contacts at this delivery address:"),
                     add<forms::ListBox>("lst_contacts"))),
      cmd_new_contact_(add<forms::Button>("cmd_new_contact", "New Contact")),
      cmd_show_contact_(add<forms::Button>("cmd_show_contact", "Display Details")),
      cmd_delete_contact_(add<forms::Button>("cmd_delete_contact", "Delete Contact")),
      cmd_email_contact_(add<forms::Button>("cmd_email_contact", "Email Contact")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Address")),
      cmd_new_(add<forms::Button>("cmd_new", "New Address")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_clipboard_(add<forms::Button>("cmd_clipboard", "Clipboard")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_map_(add<forms::Button>("cmd_map", "Map")),
      cmd_document_(add<forms::Button>("cmd_document", "Create Document")) {
    uses_tables({"sl_ac", "sl_da", "sl_ct", "ac_cd", "ac_st", "ac_ac"});
    set_caption(title);
    txt_pcode_.set_format("!");
    txt_country_.set_format("!");
    lst_contacts_.set_heading(text::pad_right("Name", 30) + text::pad_right("Telephone", 30) + "Mobile Phone");
    lst_contacts_.set_visible_width(90);
    lst_contacts_.set_visible_rows(5);
    cmd_cancel_.set_cancel(true);

    // The validation handlers mark the input and switch buttons but return true whatever they
    // find. Whether the address can be stored is decided by sl_save_delivery when save() runs.
    txt_name_.on_valid = [this] {
        check_name();
        return true;
    };
    txt_pcode_.on_valid = [this] {
        cmd_map_.set_enabled(app().program.internet);
        return true;
    };
    txt_country_.on_valid = [this] {
        check_country(true);
        return true;
    };
    // The last argument keeps a country that check_country has flagged from being remembered as an
    // entry.
    frame::remember_entries(*this, txt_country_, 8, {}, [this] { return !flagged(txt_country_); });
    txt_email_.on_valid = [this] {
        check_email();
        return true;
    };
    cmd_country_.on_click = [this] {
        const Value v = app().call("find_country");
        const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : "";
        // Leaving the country finder without a choice keeps the country already in the box.
        if (code.empty()) return;
        txt_country_.set_value(Value(code));
        check_country(true);
        app().set_focus(txt_tel1_);
    };
    lst_contacts_.on_interactive_change = [this] { contact_clicked(); };
    lst_contacts_.on_click = [this] { contact_clicked(); };
    // contact_clicked runs first so that the button state belongs to the row under the click.
    // Going through the button then keeps a double click on no contact from opening anything.
    lst_contacts_.on_dbl_click = [this] {
        contact_clicked();
        if (cmd_show_contact_.enabled()) app().click(cmd_show_contact_);
    };
    lst_contacts_.on_mouse_enter = [this] { app().set_focus(lst_contacts_); };
    cmd_new_contact_.on_click = [this] {
        app().open("sl_contact_details", {Value("N"), Value(acode_), Value(dcode_)});
    };
    cmd_show_contact_.on_click = [this] {
        const int row = lst_contacts_.list_index();
        // List rows count from 1 and contacts_ from 0, so row 3 is contacts_[2]. The same range
        // check guards the delete and email handlers.
        if (row < 1 || row > static_cast<int>(contacts_.size())) return;
        app().open("sl_contact_details", {Value(""), Value(contacts_[row - 1].ccode)});
    };
    cmd_delete_contact_.on_click = [this] {
        const int row = lst_contacts_.list_index();
        if (row < 1 || row > static_cast<int>(contacts_.size()) || !may_delete()) return;
        if (app().message_box("Delete this contact?     ", "Confirm", Icon::Question, forms::Buttons::YesNo) !=
            forms::Answer::Yes)
            return;
        if (const Result<bool> r = sl_delete_contact(book(), contacts_[row - 1].ccode); !r)
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
        // The list is read again whether or not the deletion went through.
        load_contacts();
    };
    cmd_email_contact_.on_click = [this] {
        const int row = lst_contacts_.list_index();
        if (row < 1 || row > static_cast<int>(contacts_.size()) || contacts_[row - 1].email.empty()) return;
        frame::aci_go(app(), frame::channel::email, contacts_[row - 1].email);
    };
    // The code is handed back only after a successful save; otherwise return_value keeps the empty
    // text set in Init. Since save() clears insert_, the abandon() in Unload then leaves the
    // stored address alone.
    cmd_ok_.on_click = [this] {
        if (!save()) return;
        if (modal_new()) return_value = Value(dcode_);
        Release();
    };
    // Unload calls abandon() as well; the abandoned_ flag makes the second call do nothing.
    cmd_cancel_.on_click = [this] {
        abandon();
        Release();
    };
    cmd_delete_.on_click = [this] {
        if (!may_delete()) return;
        if (app().message_box("Are you sure you want to delete this delivery address?     ", "Confirm", Icon::Question,
                              forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        // An address not yet saved has no record to delete, so only its contacts and its reserved
        // code are given up.
        if (insert_) {
            abandon();
        } else {
            release_lock();
            if (const Result<bool> r = sl_delete_delivery(book(), dcode_); !r) {
                app().message_box(r.reason(), "Delete", Icon::Exclamation);
                return;
            }
        }
        Release();
    };
    cmd_new_.on_click = [this] {
        // start_new overwrites all the inputs, so the address on screen has to be saved first, and
        // a refused save keeps the user on it.
        if (!may_change() || !save()) return;
        start_new();
    };
    cmd_prev_.on_click = [this] { step(-1); };
    cmd_next_.on_click = [this] { step(1); };
    cmd_clipboard_.on_click = [this] {
        // Blank lines are skipped and each line kept ends in a carriage return: name "A", empty
        // address lines and post code "B" give "A\rB\r".
        std::string clip;
        for (const forms::TextBox* b : {&txt_name_, txt_addr_[0], txt_addr_[1], txt_addr_[2], txt_addr_[3], txt_addr_[4],
                                        &txt_pcode_})
            if (!boxed(*b).empty()) clip += boxed(*b) + "\r";
        app().ui().set_clipboard_text(clip);
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_map_.on_click = [this] {
        std::vector<std::string> parts;
        for (const forms::TextBox* b : {&txt_name_, txt_addr_[0], txt_addr_[1], txt_addr_[2], txt_addr_[3], txt_addr_[4],
                                        &txt_pcode_})
            parts.push_back(boxed(*b));
        const std::string country = boxed(txt_country_).empty() ? app().company().app_iso3166_3 : boxed(txt_country_);
        parts.push_back(lbl_country_.caption() == "Not found?" ? country : lbl_country_.caption());
        // Customer data goes into the link encoded: it cannot add a path, a query or a host.
        app().ui().shell_open(map_search + frame::percent_encode(comma_line(parts)));
    };
    cmd_document_.on_click = [this] {
        // A document is made from the stored address, so one still being added is turned away.
        if (insert_) return;
        app().open("app_document_create", {Value("S"), Value(acode_), Value(dcode_)});
    };
}

frame::Book sl_delivery_details::book() { return app().book(session(), name()); }
// Changing an address hangs on the same right as adding one; deleting has its own.
bool sl_delivery_details::may_change() const { return app().rights().may_add(Area::sales_ledger); }
bool sl_delivery_details::may_delete() const { return app().rights().may_delete(Area::sales_ledger); }

bool sl_delivery_details::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Moves the sl_ac cursor and copies what the window needs from the record. acode_ keeps its
// padding because it serves as a key in later calls, while the other fields are trimmed. country_
// becomes the default for new addresses. On failure the members stay as they were.
bool sl_delivery_details::find_customer(const std::string& acode) {
    db::Cursor& ac = session().get("sl_ac");
    if (!customer_of(ac, acode)) {
        app().message_box("Customer record could not be found?     ", "Lookup failed", Icon::Stop);
        return false;
    }
    acode_ = ac.text(sl_ac::ac_acode);
    accno_ = ac.trimmed(sl_ac::ac_accno);
    customer_ = ac.trimmed(sl_ac::ac_name);
    country_ = ac.trimmed(sl_ac::ac_country);
    lbl_accno_.set_caption(accno_);
    lbl_customer_.set_caption(customer_);
    return true;
}

// Starts a blank address or loads an existing one. A false result follows a message in each case:
// no right to add, unknown customer, unknown address or a record locked elsewhere.
bool sl_delivery_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_caption(app().company().app_sl + "  -  " + title + (may_change() ? "" : "  (VIEW ONLY)"));
    set_editable(may_change());
    // Set before any way out, so that a caller gets an empty text unless OK puts a code here.
    return_value = Value(std::string());
    // sl_delivery_new is opened with the customer's code alone.
    const bool new_mode = modal_new() || (param(1).kind() == Value::Kind::Text && text::upper(text::trim(param(1).text())) == "N");
    // As sl_delivery_new the customer's code is the first parameter. As sl_delivery_details the
    // first is the mode and the second the code: a customer's after "N", otherwise an address
    // code.
    const Value& code_param = modal_new() ? param(1) : param(2);
    const std::string code = code_param.kind() == Value::Kind::Text ? code_param.text() : "";
    if (new_mode) {
        if (!may_change()) {
            app().message_box(contact_text::view_only, "Access denied", Icon::Stop);
            return false;
        }
        if (!find_customer(code)) return false;
        start_new();
        return true;
    }
    db::Cursor& da = session().get("sl_da");
    da.set_order(sl_da::by_code);
    if (text::trim(code).empty() || !da.seek_exact(text::pad_left(text::trim(code), 8))) {
        app().message_box(contact_text::no_address, "Lookup failed", Icon::Stop);
        return false;
    }
    // load_current works on whatever record sl_da stands on, so the position is noted here and
    // restored after the customer lookup.
    const int64_t rec = da.recno();
    if (!find_customer(da.text(sl_da::da_acode))) return false;
    da.go(rec);
    return load_current();
}

// acode_ is empty until find_customer has succeeded, and before that there are no contacts to ask
// for.
void sl_delivery_details::Activate() {
    // Contacts added or changed in the contact window show as soon as the user is back.
    if (!acode_.empty()) load_contacts();
}

bool sl_delivery_details::QueryUnload() { return true; }

// At most one of the two clean-up calls has work to do: start_new drops the lock before it sets
// insert_, and load_current clears insert_ once it holds one.
void sl_delivery_details::Unload() {
    // Closing a new address that was never saved leaves nothing of it behind.
    abandon();
    release_lock();
    frame::update_form_data(*this);
}

// Shows the sl_da record the cursor stands on, so callers must position it first. The lock is
// taken before the fields are read, so what is shown cannot be changed by another user in between.
// When the lock is refused the inputs stay untouched and the result is false.
bool sl_delivery_details::load_current() {
    db::Cursor& da = session().get("sl_da");
    if (!da.lock_record()) {
        app().message_box("Customer delivery address record is locked by another user or form.  Please try again later.",
                          "Record locked", Icon::Exclamation);
        return false;
    }
    locked_ = true;
    const DeliveryAddress d = sl_read_delivery(book(), da.text(sl_da::da_dcode)).value_or(DeliveryAddress{});
    insert_ = false;
    abandoned_ = false;
    dcode_ = d.dcode;
    show(d);
    const DateFormat f = app().date_format();
    // A blank date would print as an empty date, so only the user's name is shown then.
    lbl_created_.set_caption(d.cdate.blank() ? d.cwho : d.cdate.dtoc(f) + "  " + d.ctime + "  " + d.cwho);
    lbl_updated_.set_caption(d.udate.blank() ? d.uwho : d.udate.dtoc(f) + "  " + d.uwho);
    check_email();
    // Passing false marks a missing country without a message, so paging through old addresses is
    // not interrupted.
    check_country(false);
    set_mandatory(txt_name_, false);
    load_contacts();
    cmd_map_.set_enabled(app().program.internet);
    cmd_new_.set_enabled(may_change());
    cmd_new_contact_.set_enabled(may_change());
    cmd_delete_.set_enabled(may_delete());
    // start_new switches these off, so loading a record has to bring them back.
    for (forms::Button* b : {&cmd_cancel_, &cmd_ok_, &cmd_prev_, &cmd_next_, &cmd_document_}) b->set_enabled(true);
    return true;
}

// Fills the inputs only. Flags, captions and buttons are left to load_current and start_new, which
// set them afterwards.
void sl_delivery_details::show(const DeliveryAddress& d) {
    txt_name_.set_value(Value(d.name));
    for (int i = 0; i < 5; ++i) txt_addr_[i]->set_value(Value(d.addr[i]));
    txt_pcode_.set_value(Value(d.pcode));
    txt_tel1_.set_value(Value(d.tel1));
    txt_tel2_.set_value(Value(d.tel2));
    txt_fax1_.set_value(Value(d.fax1));
    txt_fax2_.set_value(Value(d.fax2));
    txt_country_.set_value(Value(d.country));
    txt_email_.set_value(Value(d.email));
    edt_notes_.set_value(Value(d.notes));
}

// Collects the screen into a record for saving. The two codes come from members, as no input shows
// them; the boxes are trimmed, but the notes keep their blanks and line breaks.
DeliveryAddress sl_delivery_details::shown() const {
    DeliveryAddress d;
    d.dcode = dcode_;
    d.acode = acode_;
    d.name = boxed(txt_name_);
    for (int i = 0; i < 5; ++i) d.addr[i] = boxed(*txt_addr_[i]);
    d.pcode = boxed(txt_pcode_), d.country = boxed(txt_country_);
    d.tel1 = boxed(txt_tel1_), d.tel2 = boxed(txt_tel2_), d.fax1 = boxed(txt_fax1_), d.fax2 = boxed(txt_fax2_);
    d.email = boxed(txt_email_);
    d.notes = text_of(edt_notes_.value());
    return d;
}

// True means the caller may leave this address, which is why closing, stepping and starting a new
// one all ask here first. On false the user has seen the reason and the inputs are still as typed.
bool sl_delivery_details::save() {
    if (!may_change()) return true;  // a view-only user moves and closes, writing nothing
    const Result<bool> r = sl_save_delivery(book(), shown(), insert_);
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return false;
    }
    // The first save turns a new address into an existing one. Clearing insert_ stops abandon()
    // from removing it and makes the next save an update. The cursor is then moved to the new
    // record and locks it, as load_current does for a loaded one.
    if (insert_) {
        insert_ = false;
        db::Cursor& da = session().get("sl_da");
        da.set_order(sl_da::by_code);
        if (da.seek_exact(dcode_) && da.lock_record()) locked_ = true;
    }
    // start_new had switched off deleting and documents, which need a stored record.
    cmd_delete_.set_enabled(may_delete());
    cmd_new_contact_.set_enabled(true);
    cmd_document_.set_enabled(true);
    return true;
}

void sl_delivery_details::start_new() {
    // Must come first, while the cursor still stands on the address being left.
    release_lock();
    DeliveryAddress blank;
    blank.country = country_;
    show(blank);
    lbl_created_.set_caption(book().now().date().dtoc(app().date_format()) + "  " + book().user);
    lbl_updated_.set_caption("");
    contacts_.clear();
    lst_contacts_.clear();
    // These come back in stages: OK, New, Prev and Next once check_name sees a name, the map when
    // the post code is validated, Delete and Document after saving, and the contact buttons when a
    // contact is clicked.
    for (forms::Button* b : {&cmd_map_, &cmd_ok_, &cmd_delete_, &cmd_new_, &cmd_next_, &cmd_prev_, &cmd_document_,
                             &cmd_show_contact_, &cmd_delete_contact_, &cmd_email_contact_})
        b->set_enabled(false);
    cmd_new_contact_.set_enabled(may_change());
    insert_ = true;
    abandoned_ = false;
    // This replaces the code of the previous address, so an unsaved one must be saved or abandoned
    // before coming here. Having the code now lets contacts refer to the address ahead of its own
    // record.
    dcode_ = sl_new_delivery_code(book());
    set_mandatory(txt_name_, true);
    // A customer without a country leaves the box empty, so the user is told at once that one is
    // needed.
    check_country(true);
    app().set_focus(txt_name_);
}

void sl_delivery_details::abandon() {
    if (!insert_ || abandoned_) return;
    // Set before the engine call, so that a failure is reported once and not again when Unload
    // follows Cancel.
    abandoned_ = true;
    if (const Result<bool> r = sl_abandon_delivery(book(), acode_, dcode_); !r)
        app().message_box(r.reason(), "Cancel", Icon::Exclamation);
}

// Moves to the previous (-1) or next (1) address of the same customer in name order. Saving comes
// first because loading the neighbour replaces the inputs.
void sl_delivery_details::step(int direction) {
    if (!save()) return;
    db::Cursor& da = session().get("sl_da");
    const int64_t next = frame::sibling_record(da, sl_da::by_code, dcode_, sl_da::by_account_name, sl_da::da_acode, acode_,
                                               direction);
    // Zero means there is no neighbour on that side; the window stays on its address and keeps the
    // lock.
    if (next == 0) return;
    const int64_t here = da.recno();
    release_lock();
    da.go(next);
    // If the neighbour cannot be locked, the window goes back and loads the former record again,
    // because its lock was already given up above.
    if (!load_current()) {
        da.go(here);
        load_current();
    }
}

// unlock_record takes no record number, so call this before moving the sl_da cursor. locked_ makes
// a repeated call harmless.
void sl_delivery_details::release_lock() {
    if (!locked_) return;
    session().get("sl_da").unlock_record();
    locked_ = false;
}

// Builds contacts_ and the rows in the same order, so row n is contacts_[n - 1]; the handlers rely
// on that. At most 100 contacts are kept.
void sl_delivery_details::load_contacts() {
    contacts_ = sl_contacts_at(book(), acode_, dcode_);
    if (contacts_.size() > 100) contacts_.resize(100);
    std::vector<std::string> rows;
    // Three columns of 30 fill the visible width of 90, so the contact code and email lie out of
    // sight beyond it.
    for (const Contact& c : contacts_)
        rows.push_back(text::pad_right(text::left(c.name, 30), 30) + text::pad_right(text::left(c.tel, 30), 30) +
                       text::pad_right(text::left(c.mobile, 30), 30) + c.ccode + c.email);
    lst_contacts_.set_rows(std::move(rows));
    // The former choice no longer applies to the new rows, so the buttons wait for
    // contact_clicked.
    for (forms::Button* b : {&cmd_show_contact_, &cmd_delete_contact_, &cmd_email_contact_}) b->set_enabled(false);
}

void sl_delivery_details::contact_clicked() {
    const int row = lst_contacts_.list_index();
    const bool on = row >= 1 && row <= static_cast<int>(contacts_.size());
    cmd_show_contact_.set_enabled(on);
    cmd_delete_contact_.set_enabled(on && may_delete());
    // on is tested first, so contacts_ is not indexed when no row is chosen, even if it is empty.
    cmd_email_contact_.set_enabled(on && company::valid_email(contacts_[on ? row - 1 : 0].email) && app().program.internet);
}

// Without a name the user can neither save nor move on to another address; Cancel stays available.
void sl_delivery_details::check_name() {
    const bool empty = boxed(txt_name_).empty();
    set_mandatory(txt_name_, empty);
    for (forms::Button* b : {&cmd_ok_, &cmd_new_, &cmd_next_, &cmd_prev_}) b->set_enabled(!empty);
    cmd_new_contact_.set_enabled(!empty && may_change());
    // The loop above switches New on for any filled name, so it is switched off again for a
    // view-only user.
    if (!may_change()) cmd_new_.set_enabled(false);
}

// Flags an empty or unknown country and shows its name beside the box. The tell argument only
// decides whether an empty box brings up a message.
void sl_delivery_details::check_country(bool tell) {
    set_mandatory(txt_country_, false);
    const std::string code = boxed(txt_country_);
    if (code.empty()) {
        set_mandatory(txt_country_, true);
        lbl_country_.set_caption("");
        // A view-only user could not fill the box, so no message asks for it.
        if (tell && !txt_country_.read_only())
            app().message_box("You must enter a valid country code.    ", "Input required", Icon::Exclamation);
        return;
    }
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    // The key is the letter U and the code filled to 8 characters: "GB" is sought as "UGB" and six
    // blanks.
    const bool found = cd.seek_exact("U" + text::pad_right(code, 8));
    set_mandatory(txt_country_, !found);
    // The map button compares the caption with this same text to see that no name was found, so
    // both must be changed together.
    lbl_country_.set_caption(found ? cd.trimmed(ac_cd::cd_desc) : "Not found?");
}

// The email is optional: an empty box is not flagged, only a filled one that fails the check.
void sl_delivery_details::check_email() {
    const std::string a = boxed(txt_email_);
    set_mandatory(txt_email_, !a.empty() && !company::valid_email(a));
}

void sl_delivery_details::set_mandatory(forms::Control& c, bool on) { flags_.set(c, on); }

bool sl_delivery_details::flagged(const forms::Control& c) const { return flags_(c); }

void sl_delivery_details::set_editable(bool on) {
    for (forms::TextBox* b : {&txt_name_, txt_addr_[0], txt_addr_[1], txt_addr_[2], txt_addr_[3], txt_addr_[4],
                              &txt_pcode_, &txt_tel1_, &txt_tel2_, &txt_fax1_, &txt_fax2_, &txt_country_, &txt_email_})
        b->set_read_only(!on);
    edt_notes_.set_read_only(!on);
    // The finder writes its choice straight into the country box, so it has to be switched off
    // along with the inputs.
    cmd_country_.set_enabled(on);
}

// ---------------------------------------------------------------- the picker

find_customer_delivery::find_customer_delivery()
    : Window("find_customer_delivery"),
      lbl_accno_((add<forms::Label>("lbl_accno_caption", "A/c Code:"), add<forms::Label>("lbl_accno", ""))),
      lbl_customer_((add<forms::Label>("lbl_customer_caption", "Customer"), add<forms::Label>("lbl_customer", ""))),
      lst_addresses_(add<forms::ListBox>("lst_addresses")),
      cmd_new_((add<forms::Label>("lbl_hint", "Single left click on the delivery to select, or right click for details."),
                add<forms::Button>("cmd_new", " New "))),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")) {
    uses_tables({"sl_ac", "sl_da"});
    set_caption("Delivery Addresses");
    set_modal(true);
    set_key_preview(true);
    lst_addresses_.set_heading("Name                                    Address");
    lst_addresses_.set_visible_width(100);
    lst_addresses_.set_visible_rows(12);
    cmd_cancel_.set_cancel(true);
    // A single click chooses and closes, handing back the address code of that row.
    lst_addresses_.on_click = [this] {
        const int row = lst_addresses_.list_index();
        if (row < 1 || row > static_cast<int>(codes_.size()) || text::trim(codes_[row - 1]).empty()) return;
        return_value = Value(codes_[row - 1]);
        Release();
    };
    lst_addresses_.on_right_click = [this] {
        const int row = lst_addresses_.list_index();
        if (row < 1 || row > static_cast<int>(codes_.size()) || text::trim(codes_[row - 1]).empty()) return;
        // The address may have been changed or deleted in the details window, so the list is read
        // again afterwards.
        app().call("sl_delivery_details", {Value(""), Value(codes_[row - 1])});
        read_list();
    };
    lst_addresses_.on_mouse_enter = [this] { app().set_focus(lst_addresses_); };
    cmd_new_.on_click = [this] {
        if (!app().rights().may_add(Area::sales_ledger)) return;
        // The code handed back is not used: the new address appears in the list and the user still
        // picks it there.
        app().call("sl_delivery_new", {Value(acode_)});
        read_list();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
}

frame::Book find_customer_delivery::book() { return app().book(session(), name()); }

bool find_customer_delivery::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Finds the customer from the internal code passed in, or else by asking for one. Failures set
// exit_ and still return true; Activate then closes the window with an empty result.
bool find_customer_delivery::Init() {
    app().position_form(*this, 0, 0);
    frame::setup_display(*this);
    return_value = Value(std::string());
    db::Cursor& ac = session().get("sl_ac");
    bool found = false;
    if (param(1).kind() == Value::Kind::Text && !text::trim(param(1).text()).empty()) {
        found = customer_of(ac, param(1).text());
    } else {
        const Value v = app().call("find_customer");
        const std::string accno = v.kind() == Value::Kind::Text ? text::trim(v.text()) : "";
        if (accno.empty()) {
            exit_ = true;  // closes with nothing chosen as soon as it shows
            return true;
        }
        ac.set_order(sl_ac::by_number);
        // The customer finder gives an account number, not an internal code, so another index is
        // used, with the number in capitals and filled on the right: "ab12" becomes "AB12" and
        // four blanks.
        found = ac.seek_exact(text::pad_right(text::upper(accno), 8));
    }
    if (!found) {
        app().message_box("Customer record could not be found?  ", "Lookup failed", Icon::Stop);
        exit_ = true;
        return true;
    }
    // Kept untrimmed as the key for read_list and for adding a new address.
    acode_ = ac.text(sl_ac::ac_acode);
    lbl_accno_.set_caption(ac.trimmed(sl_ac::ac_accno));
    lbl_customer_.set_caption(ac.trimmed(sl_ac::ac_name));
    cmd_new_.set_enabled(app().rights().may_add(Area::sales_ledger));
    read_list();
    return true;
}

void find_customer_delivery::Activate() {
    // One picker at a time: a second one goes at once with nothing chosen.
    if (exit_ || app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void find_customer_delivery::Unload() { frame::update_form_data(*this); }

// Escape without a shift key goes through the Cancel button, so both ways out return the same
// empty text. Other keys are reported as not handled.
bool find_customer_delivery::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0) {
        app().click(cmd_cancel_);
        return true;
    }
    return false;
}

// Fills codes_ and the rows in one loop so that row n belongs to codes_[n - 1], which the click
// handlers depend on. It asks for at most 1000 addresses.
void find_customer_delivery::read_list() {
    codes_.clear();
    std::vector<std::string> rows;
    for (const DeliveryAddress& d : sl_deliveries_of(book(), acode_, 1000)) {
        // The name takes 40 characters and the joined address 60, which fills the visible width of
        // 100 and leaves the code out of sight.
        rows.push_back(text::pad_right(text::left(d.name, 40), 40) +
                       text::pad_right(text::left(comma_line({d.addr[0], d.addr[1], d.addr[2], d.addr[3], d.addr[4], d.pcode}), 60), 60) +
                       d.dcode);
        codes_.push_back(d.dcode);
    }
    lst_addresses_.set_rows(std::move(rows));
    // No row is chosen after a reload, so an address is handed back only on a fresh click.
    lst_addresses_.set_list_index(0);
    app().set_focus(lst_addresses_);
}

}  // namespace acc::sales
