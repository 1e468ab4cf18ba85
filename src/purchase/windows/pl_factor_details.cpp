// The factor window of a supplier.
#include "purchase/windows/pl_factor_details.h"

#include <stdexcept>

#include "company/windows/company_details.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/contact_channels.h"
#include "frame/procs/data_access.h"
#include "frame/procs/tax_numbers.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_account_lists.h"
#include "purchase/windows/pl_list_common.h"
#include "sales/sl_contacts.h"

namespace acc::purchase {

namespace {

namespace pl_ac = data::pl_ac;
namespace pl_fa = data::pl_fa;
namespace ac_cd = data::ac_cd;
using company::Area;
using forms::Icon;

constexpr const char* title = "Factor address and payment details";
constexpr const char* map_search = "https://www.openstreetmap.org/search?query=";

// Adds the label before its input and names it after the input: substr(4) drops "txt_", so
// "txt_pcode" gets the label "lbl_pcode". place() relies on that pairing. An empty caption adds no
// label, as for the second telephone box. The name must have at least four characters, or substr()
// throws.
forms::TextBox& box(forms::Form& w, const char* label, const std::string& name, int width) {
    if (*label) w.add<forms::Label>("lbl_" + name.substr(4), label);
    auto& b = w.add<forms::TextBox>(name);
    b.set_max_length(width);
    return b;
}

// The seeks want a code right-justified in eight places: "42" becomes six blanks and "42". Both
// the supplier seek and the two halves of the factor seek go through here, so a code passed in
// trimmed form still matches.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

}  // namespace

// Adds the controls while the reference members are bound. Comma expressions add a fixed caption
// or note just before the control that is kept, and the one for txt_pcode_ also fills the five
// txt_addr_ pointers. C++ initialises members in the order the class declares them, not the order
// written here, so moving a declaration changes the order in which controls are added. The
// handlers set below capture this and act on the factor held in fcode_ and insert_.
pl_factor_details::pl_factor_details()
    : Window("pl_factor_details"),
      flags_(frame::normal_colour),
      lbl_accno_((add<forms::Label>("lbl_accno_caption", "A/c code"), add<forms::Label>("lbl_accno", ""))),
      lbl_supplier_((add<forms::Label>("lbl_supplier_caption", "Supplier"), add<forms::Label>("lbl_supplier", ""))),
      txt_name_(box(*this, "Factor", "txt_name", 40)),
      txt_pcode_((txt_addr_[0] = &box(*this, "Addess", "txt_addr1", 40),
                  txt_addr_[1] = &box(*this, "", "txt_addr2", 40), txt_addr_[2] = &box(*this, "", "txt_addr3", 40),
                  txt_addr_[3] = &box(*this, "", "txt_addr4", 40), txt_addr_[4] = &box(*this, "", "txt_addr5", 40),
                  box(*this, "Post Code", "txt_pcode", 10))),
      txt_country_(box(*this, "Country", "txt_country", 8)),
      cmd_country_(add<forms::Button>("cmd_country", "F")),
      lbl_country_(add<forms::Label>("lbl_country_desc", "")),
      txt_tel1_(box(*this, "Telephone", "txt_tel1", 20)),
      txt_tel2_(box(*this, "", "txt_tel2", 20)),
      txt_fax1_(box(*this, "Fax", "txt_fax1", 20)),
      txt_fax2_(box(*this, "", "txt_fax2", 20)),
      txt_email_(box(*this, "Email", "txt_email", 60)),
      cmd_send_(add<forms::Button>("cmd_send", "Send")),
      txt_web_(box(*this, "Web Site URL", "txt_web", 60)),
      cmd_view_(add<forms::Button>("cmd_view", "View")),
      txt_pmcode_(box(*this, "Preferred payment", "txt_pmcode", 8)),
      cmd_pmcode_(add<forms::Button>("cmd_pmcode", "F")),
      lbl_pmcode_(add<forms::Label>("lbl_pmcode_desc", "")),
      txt_payable_(box(*this, "Cheques payable to", "txt_payable", 40)),
      edt_payins_((add<forms::Label>("lbl_payins", "Payment instructions"), add<forms::EditBox>("edt_payins"))),
      txt_iban_(box(*this, "IBAN for Payments", "txt_iban", 40)),
      txt_bic_((add<forms::Label>("lbl_iban_note", "(international payments)"), box(*this, "BIC for Payments", "txt_bic", 12))),
      txt_bsort_((add<forms::Label>("lbl_bic_note", "(international payments)"), box(*this, "Sort Code", "txt_bsort", 40))),
      txt_baccnt_(box(*this, "Bank A/c Number", "txt_baccnt", 20)),
      txt_accref_(box(*this, "Their A/c Reference", "txt_accref", 20)),
      txt_default_((add<forms::Label>("lbl_accref_note", "(supplier ref. with factor)"),
                    box(*this, "Set as the default factor", "txt_default", 1))),
      edt_notes_((add<forms::Label>("lbl_notes", "General notes:"), add<forms::EditBox>("edt_notes"))),
      lbl_created_((add<forms::Label>("lbl_created_caption", "Created"), add<forms::Label>("lbl_created", ""))),
      lbl_updated_((add<forms::Label>("lbl_updated_caption", "Updated"), add<forms::Label>("lbl_updated", ""))),
      lst_contacts_((add<forms::Label>("lbl_contacts", "Contacts at this factoring company:"),
                     add<forms::ListBox>("lst_contacts"))),
      cmd_new_contact_(add<forms::Button>("cmd_new_contact", "New Contact Name")),
      cmd_show_contact_(add<forms::Button>("cmd_show_contact", "Display Full Details")),
      cmd_delete_contact_(add<forms::Button>("cmd_delete_contact", "Delete Contact Name")),
      cmd_email_contact_(add<forms::Button>("cmd_email_contact", "Email Contact")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Factor")),
      cmd_new_(add<forms::Button>("cmd_new", "New Factor")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_clipboard_(add<forms::Button>("cmd_clipboard", "Clipboard")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_map_(add<forms::Button>("cmd_map", "Map")),
      cmd_document_(add<forms::Button>("cmd_document", "Create Doc.")) {
    uses_tables({"pl_ac", "pl_fa", "pl_ct", "ac_cd", "ac_st", "ac_ac"});
    set_caption(title);
    for (forms::TextBox* b : {&txt_pcode_, &txt_country_, &txt_pmcode_, &txt_iban_, &txt_bic_, &txt_default_})
        b->set_format("!");
    lst_contacts_.set_heading(text::pad_right("Name", 20) + text::pad_right("Telephone", 25) + "Fax");
    lst_contacts_.set_visible_width(62);
    lst_contacts_.set_visible_rows(5);
    cmd_cancel_.set_cancel(true);
    // Has to follow the adding of the controls, since place() looks each one up by name.
    place();

    // The on_valid handlers return true even for a bad value, so the user can leave the box. What
    // holds a bad name, country, payment method or default flag back is its flag, which makes
    // check_ok() switch off OK, Prev, Next and New.
    txt_name_.on_valid = [this] {
        check_name();
        return true;
    };
    txt_pcode_.on_valid = [this] {
        cmd_map_.set_enabled(app().program.internet);
        return true;
    };
    txt_country_.on_valid = [this] {
        check_country();
        return true;
    };
    txt_pmcode_.on_valid = [this] {
        check_payment();
        return true;
    };
    // True asks for the message box as well as the flag; load_current() passes false, so that
    // showing a stored factor does not raise messages.
    txt_default_.on_valid = [this] {
        check_default(true);
        return true;
    };
    txt_email_.on_valid = [this] {
        check_email(true);
        return true;
    };
    // Follows the typing, so Send is right before the box is left. The click handler checks the
    // address again before using it.
    txt_email_.on_interactive_change = [this] {
        cmd_send_.set_enabled(company::valid_email(boxed(txt_email_)) && app().program.internet);
    };
    txt_web_.on_interactive_change = [this] {
        cmd_view_.set_enabled(valid_web(boxed(txt_web_)) && app().program.internet);
    };
    txt_iban_.on_valid = [this] {
        check_bank(txt_iban_, true);
        return true;
    };
    txt_bic_.on_valid = [this] {
        check_bank(txt_bic_, false);
        return true;
    };
    // A result that is blank or not text means nothing was picked, and the box keeps its value.
    // After a pick check_country() is called here, so the description, the flag and the buttons
    // match the new code.
    cmd_country_.on_click = [this] {
        const Value v = app().call("find_country");
        const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : "";
        if (code.empty()) return;
        txt_country_.set_value(Value(code));
        check_country();
        app().set_focus(txt_tel1_);
    };
    cmd_pmcode_.on_click = [this] {
        const Value v = app().call("find_payment_type_purchases");
        const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : "";
        if (code.empty()) return;
        txt_pmcode_.set_value(Value(code));
        check_payment();
        app().set_focus(txt_payable_);
    };
    cmd_send_.on_click = [this] {
        if (company::valid_email(boxed(txt_email_))) frame::aci_go(app(), frame::channel::email, boxed(txt_email_));
    };
    cmd_view_.on_click = [this] {
        if (valid_web(boxed(txt_web_))) frame::aci_go(app(), frame::channel::web, boxed(txt_web_));
    };
    lst_contacts_.on_interactive_change = [this] { contact_clicked(); };
    lst_contacts_.on_click = [this] { contact_clicked(); };
    // The selection is settled first, because it decides whether the details button is enabled.
    // The click then goes through that button, so both ways of opening a contact share one range
    // check.
    lst_contacts_.on_dbl_click = [this] {
        contact_clicked();
        if (cmd_show_contact_.enabled()) app().click(cmd_show_contact_);
    };
    lst_contacts_.on_mouse_enter = [this] { app().set_focus(lst_contacts_); };
    // "N" asks for a new contact, tied to this supplier and this factor code. The code may belong
    // to a factor that is not saved yet, as start_new() takes one at once.
    cmd_new_contact_.on_click = [this] {
        if (may_change()) app().open("pl_contact_details", {Value("N"), Value(acode_), Value(fcode_)});
    };
    cmd_show_contact_.on_click = [this] {
        // List rows count from 1 and contacts_ from 0. With no row chosen, or a row past the
        // contacts read, nothing is opened.
        const int row = lst_contacts_.list_index();
        if (row < 1 || row > static_cast<int>(contacts_.size())) return;
        app().open("pl_contact_details", {Value(""), Value(contacts_[row - 1].ccode)});
    };
    cmd_delete_contact_.on_click = [this] {
        const int row = lst_contacts_.list_index();
        if (row < 1 || row > static_cast<int>(contacts_.size()) || !may_delete()) return;
        if (app().message_box("Delete this contact?     ", "Confirm", Icon::Question, forms::Buttons::YesNo) !=
            forms::Answer::Yes)
            return;
        const Result<bool> r = pl_delete_contact(book(), contacts_[row - 1].ccode);
        if (!r && r.reason() != supplier_contact_text::no_contact)  // one gone already is left alone
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
        // Runs after a refusal too, so the list again shows what the table holds.
        load_contacts();
    };
    cmd_email_contact_.on_click = [this] {
        const int row = lst_contacts_.list_index();
        if (row < 1 || row > static_cast<int>(contacts_.size()) || contacts_[row - 1].email.empty()) return;
        frame::aci_go(app(), frame::channel::email, contacts_[row - 1].email);
    };
    // A refused save keeps the window open with the input as typed.
    cmd_ok_.on_click = [this] {
        if (!save()) return;
        Release();
    };
    // Cancel drops a new, unsaved factor but does not undo an earlier save: once save() has
    // succeeded insert_ is false and abandon() does nothing.
    cmd_cancel_.on_click = [this] {
        abandon();
        Release();
    };
    cmd_delete_.on_click = [this] {
        if (!may_delete()) return;
        if (app().message_box("Are you sure you want to delete this factoring company?    ", "Confirm", Icon::Question,
                              forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        if (insert_) {
            abandon();
        } else {
            // A refused deletion shows its reason and leaves the window open on the factor, with
            // its lock still held.
            const Result<bool> r = pl_delete_factor(book(), acode_, fcode_);
            if (!r) {
                app().message_box(r.reason(), "Delete", Icon::Exclamation);
                return;
            }
            locked_ = false;  // the record went with its lock
        }
        Release();
    };
    cmd_new_.on_click = [this] {
        // The right is tested before the save, because save() answers true for a view-only user
        // without writing. The current factor must be stored before start_new() clears the boxes.
        if (!may_change() || !save()) return;
        start_new();
        set_tag_for("New factor");
    };
    cmd_prev_.on_click = [this] { step(-1); };
    cmd_next_.on_click = [this] { step(1); };
    cmd_clipboard_.on_click = [this] {
        const std::string clip = clip_lines({&txt_name_, txt_addr_[0], txt_addr_[1], txt_addr_[2], txt_addr_[3],
                                             txt_addr_[4], &txt_pcode_});
        app().ui().set_clipboard_text(clip);
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
    cmd_map_.on_click = [this] {
        std::vector<std::string> parts;
        for (const forms::TextBox* b : {&txt_name_, txt_addr_[0], txt_addr_[1], txt_addr_[2], txt_addr_[3], txt_addr_[4],
                                        &txt_pcode_})
            parts.push_back(boxed(*b));
        const std::string country = boxed(txt_country_).empty() ? app().company().app_iso3166_3 : boxed(txt_country_);
        parts.push_back(flags_(txt_country_) || lbl_country_.caption().empty() ? country : lbl_country_.caption());
        // Supplier data goes into the link encoded: it cannot add a path, a query or a host.
        frame::aci_go(app(), frame::channel::web, map_search + frame::percent_encode(sales::comma_line(parts)));
    };
    cmd_document_.on_click = [this] {
        // A document is created from the factor's code, so nothing opens while the factor is still
        // unsaved.
        if (!insert_) app().open("app_document_create", {Value("P"), Value(acode_), Value(fcode_)});
    };
}

// Where each control stands, in design pixels: the name and address at the left, the
// payment and bank details and the contacts at the right, the commands at the foot.
void pl_factor_details::place() {
    // Positions a control by name. An unknown name throws while the window is being built, so a
    // control renamed in the constructor but not here shows up at once instead of staying
    // unplaced.
    const auto at = [this](std::string_view path, int x, int y, int w, int h = 22) {
        forms::Control* c = forms::Form::find(path);
        if (!c) throw std::logic_error("pl_factor_details: no control " + std::string(path));
        c->move(x, y, w, h);
    };
    set_width(1020);
    set_height(564);
    at("lbl_accno_caption", 8, 8, 110, 20);
    at("lbl_accno", 122, 8, 100, 20);
    at("lbl_supplier_caption", 240, 8, 70, 20);
    at("lbl_supplier", 312, 8, 400, 20);
    // Places a label and its box as a pair, with the label 2 pixels lower to line up with the
    // text: for y = 34 the label stands at 36. It suits just the boxes that box() gave a label, so
    // the second telephone and fax boxes are placed singly.
    const auto left = [&](const char* name, int y, int w) {
        at(std::string("lbl_") + name, 8, y + 2, 110, 20);
        at(std::string("txt_") + name, 122, y, w);
    };
    left("name", 34, 300);
    at("lbl_addr1", 8, 62, 110, 20);
    // The five address lines stand at 60, 86, 112, 138 and 164, so the post code at 190 carries on
    // the same step of 26.
    for (int i = 0; i < 5; ++i) at("txt_addr" + std::to_string(i + 1), 122, 60 + 26 * i, 300);
    left("pcode", 190, 100);
    left("country", 216, 80);
    at("cmd_country", 206, 216, 24);
    at("lbl_country_desc", 234, 218, 190, 20);
    left("tel1", 242, 145);
    at("txt_tel2", 277, 242, 145);
    left("fax1", 268, 145);
    at("txt_fax2", 277, 268, 145);
    left("email", 294, 250);
    at("cmd_send", 376, 294, 46);
    left("web", 320, 250);
    at("cmd_view", 376, 320, 46);
    at("lbl_notes", 8, 350, 200, 20);
    at("edt_notes", 8, 372, 414, 90);
    at("lbl_created_caption", 8, 470, 60, 20);
    at("lbl_created", 70, 470, 352, 20);
    at("lbl_updated_caption", 8, 492, 60, 20);
    at("lbl_updated", 70, 492, 352, 20);
    // The same pairing for the right half, with labels at 440 and boxes at 604.
    const auto right = [&](const char* name, int y, int w) {
        at(std::string("lbl_") + name, 440, y + 2, 160, 20);
        at(std::string("txt_") + name, 604, y, w);
    };
    right("pmcode", 34, 90);
    at("cmd_pmcode", 698, 34, 24);
    at("lbl_pmcode_desc", 726, 36, 200, 20);
    right("payable", 60, 300);
    at("lbl_payins", 440, 88, 160, 20);
    at("edt_payins", 604, 86, 300, 48);
    right("iban", 140, 250);
    at("lbl_iban_note", 858, 142, 154, 20);
    right("bic", 166, 120);
    at("lbl_bic_note", 728, 168, 154, 20);
    right("bsort", 192, 200);
    right("baccnt", 218, 180);
    right("accref", 244, 150);
    at("lbl_accref_note", 758, 246, 200, 20);
    right("default", 270, 30);
    at("lbl_contacts", 440, 300, 400, 20);
    at("lst_contacts", 440, 322, 572, 140);
    // Each button starts 4 pixels after the one before: 440, 580, 724 and 878. The last ends at
    // 1008, inside the window's width of 1020, so a wider or an added button needs this sum done
    // again.
    int x = 440;
    for (auto [b, w] : {std::pair{"cmd_new_contact", 136}, {"cmd_show_contact", 140}, {"cmd_delete_contact", 150},
                        {"cmd_email_contact", 130}})
        at(b, x, 468, w, 24), x += w + 4;
    // The foot row runs from 8 by the same rule; its last button starts at 774 and ends at 834.
    x = 8;
    for (auto [b, w] : {std::pair{"cmd_ok", 80}, {"cmd_cancel", 80}, {"cmd_delete", 110}, {"cmd_new", 100},
                        {"cmd_prev", 60}, {"cmd_next", 60}, {"cmd_clipboard", 84}, {"cmd_map", 60},
                        {"cmd_document", 96}, {"cmd_help", 60}})
        at(b, x, 528, w, 26), x += w + 4;
}

frame::Book pl_factor_details::book() { return app().book(session(), name()); }
// The right to add decides every change here, as no separate right to edit is asked for: it
// governs new mode, the read-only boxes and save().
bool pl_factor_details::may_change() const { return app().rights().may_add(Area::purchase_ledger); }
bool pl_factor_details::may_delete() const { return app().rights().may_delete(Area::purchase_ledger); }

bool pl_factor_details::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Looks the supplier up and keeps what the window needs of it: the code as the table holds it, for
// later keys, and the number, name and country trimmed. A blank or unknown code shows a message
// and returns false, with the members unchanged. It moves the pl_ac cursor.
bool pl_factor_details::find_supplier(const std::string& acode) {
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(pl_ac::by_code);
    if (text::trim(acode).empty() || !ac.seek_exact(code8(acode))) {
        app().message_box(factor_text::no_supplier, "Lookup failed", Icon::Stop);
        return false;
    }
    acode_ = ac.text(pl_ac::ac_acode);
    accno_ = ac.trimmed(pl_ac::ac_accno);
    supplier_ = ac.trimmed(pl_ac::ac_name);
    // Kept as the starting country of factors added from this window.
    country_ = ac.trimmed(pl_ac::ac_country);
    lbl_accno_.set_caption(accno_);
    lbl_supplier_.set_caption(supplier_);
    return true;
}

// Opens in one of two modes. With "N" as the first parameter the second is a supplier's code and a
// blank factor is started; otherwise the second is a supplier's code and a factor's code joined,
// and that factor is loaded. Returning false means there is nothing to show, and the user has been
// told why by then, except where a lock is refused, which is left to rec_lock().
bool pl_factor_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_caption(app().company().app_pl + "  -  " + title + (may_change() ? "" : "  (VIEW ONLY)"));
    const std::string country = text::upper(text::trim(app().company().app_iso3166_3));
    // Sort codes are held to 12 characters for companies in these four countries; elsewhere the
    // box keeps the 40 set in the constructor.
    if (country == "AUS" || country == "NZL" || country == "GBR" || country == "USA") txt_bsort_.set_max_length(12);
    set_editable(may_change());
    const bool new_mode = param(1).kind() == Value::Kind::Text && text::upper(text::trim(param(1).text())) == "N";
    const std::string code = param(2).kind() == Value::Kind::Text ? param(2).text() : "";
    if (new_mode) {
        if (!may_change()) {
            app().message_box(factor_text::view_only, "Access denied", Icon::Stop);
            return false;
        }
        if (!find_supplier(code)) return false;
        start_new();
        // start_new() fills in "N" and the supplier's country, which stay when a factor is added
        // with the New button. A window opened in new mode blanks both.
        txt_default_.set_value(Value(std::string()));  // never set until the user answers
        txt_country_.set_value(Value(std::string()));
        lbl_country_.set_caption("");
        set_tag_for("New");
        return true;
    }
    db::Cursor& fa = session().get("pl_fa");
    fa.set_order(pl_fa::by_account);
    // The first eight characters are the supplier's, the rest the factor's, and each half is
    // justified again to make a 16-character key. Fewer than nine characters cannot hold both;
    // testing that first also keeps substr(8) from throwing on a short code.
    if (text::trim(code).size() < 9 || !fa.seek_exact(code8(text::left(code, 8)) + code8(code.substr(8)))) {
        app().message_box(factor_text::no_factor, "Lookup failed", Icon::Stop);
        return false;
    }
    // The position is noted and restored around the supplier lookup, because load_current() works
    // on whatever record pl_fa stands on.
    const int64_t rec = fa.recno();
    if (!find_supplier(fa.text(pl_fa::fa_acode))) return false;
    fa.go(rec);
    return load_current();
}

// acode_ is empty until find_supplier() has succeeded, and before that there is no supplier whose
// contacts could be read. Reloading also drops the chosen row and switches the contact buttons
// off.
void pl_factor_details::Activate() {
    // Contacts added or changed in the contact window show as soon as the user is back.
    if (!acode_.empty()) load_contacts();
}

// Also reached after OK, Cancel and Delete. Both calls can run twice without harm: abandon() acts
// once for each new factor, and release_lock() does nothing when no lock is held.
void pl_factor_details::Unload() {
    // Closing a new factor that was never saved leaves nothing of it behind.
    abandon();
    release_lock();
    frame::update_form_data(*this);
}

void pl_factor_details::set_tag_for(const std::string& factor) { set_tag(supplier_ + " -> " + factor); }

// Shows the factor the pl_fa cursor stands on, so the caller must position it first. The lock
// comes before any change to the window: when it is refused the result is false, and the boxes,
// fcode_ and insert_ still describe the factor shown before.
bool pl_factor_details::load_current() {
    db::Cursor& fa = session().select("pl_fa");
    if (!frame::rec_lock(book(), std::string("Factor details record locked"))) return false;
    locked_ = true;
    const Factor f = pl_read_factor(book(), fa.text(pl_fa::fa_fcode)).value_or(Factor{});
    // The factor exists in the table, so a later Cancel or close must not abandon it.
    insert_ = false;
    abandoned_ = false;
    fcode_ = f.fcode;
    show(f);
    const DateFormat df = app().date_format();
    lbl_created_.set_caption(f.cdate.blank() ? f.cwho : f.cdate.dtoc(df) + "  " + f.cwho);
    lbl_updated_.set_caption(f.udate.blank() ? f.uwho : f.udate.dtoc(df) + "  " + f.uwho);
    flags_.set(txt_name_, f.name.empty());
    // show() sets values without checking them, so the flags left by the previous factor are
    // worked out again here. The default flag and the email are checked without messages.
    check_country();
    check_payment();
    check_default(false);
    check_email(false);
    load_contacts();
    cmd_new_.set_enabled(may_change());
    cmd_new_contact_.set_enabled(may_change());
    cmd_delete_.set_enabled(may_delete());
    // Switched on whatever the flags say; check_ok() further down then turns off OK, Prev and Next
    // again if a checked box is flagged, so it has to come later.
    for (forms::Button* b : {&cmd_cancel_, &cmd_ok_, &cmd_prev_, &cmd_next_, &cmd_document_}) b->set_enabled(true);
    cmd_map_.set_enabled(app().program.internet);
    cmd_send_.set_enabled(company::valid_email(f.email) && app().program.internet);
    cmd_view_.set_enabled(valid_web(f.web) && app().program.internet);
    set_tag_for(f.name);
    check_ok();
    app().set_focus(txt_name_);
    return true;
}

// Fills the boxes from a factor and does nothing else: descriptions, flags and buttons are left to
// the caller. It mirrors shown(), so a field added to one must be added to the other, or saving
// would write it back empty.
void pl_factor_details::show(const Factor& f) {
    txt_name_.set_value(Value(f.name));
    for (int i = 0; i < 5; ++i) txt_addr_[i]->set_value(Value(f.addr[i]));
    const std::pair<forms::TextBox*, const std::string*> boxes[] = {
        {&txt_pcode_, &f.pcode},     {&txt_country_, &f.country}, {&txt_tel1_, &f.tel1},     {&txt_tel2_, &f.tel2},
        {&txt_fax1_, &f.fax1},       {&txt_fax2_, &f.fax2},       {&txt_email_, &f.email},   {&txt_web_, &f.web},
        {&txt_pmcode_, &f.pmcode},   {&txt_payable_, &f.payable}, {&txt_iban_, &f.iban},     {&txt_bic_, &f.bic},
        {&txt_bsort_, &f.bsort},     {&txt_baccnt_, &f.baccnt},   {&txt_accref_, &f.accref}, {&txt_default_, &f.dflt}};
    for (const auto& [b, v] : boxes) b->set_value(Value(*v));
    edt_payins_.set_value(Value(f.payins));
    edt_notes_.set_value(Value(f.notes));
}

// Collects the boxes into a factor for saving. The codes come from the members, as they have no
// box, and the created and updated stamps are left at their defaults.
Factor pl_factor_details::shown() const {
    Factor f;
    f.fcode = fcode_;
    f.acode = acode_;
    f.name = boxed(txt_name_);
    for (int i = 0; i < 5; ++i) f.addr[i] = boxed(*txt_addr_[i]);
    f.pcode = boxed(txt_pcode_), f.country = boxed(txt_country_);
    f.tel1 = boxed(txt_tel1_), f.tel2 = boxed(txt_tel2_), f.fax1 = boxed(txt_fax1_), f.fax2 = boxed(txt_fax2_);
    f.email = boxed(txt_email_), f.web = boxed(txt_web_), f.pmcode = boxed(txt_pmcode_), f.payable = boxed(txt_payable_);
    f.iban = boxed(txt_iban_), f.bic = boxed(txt_bic_), f.bsort = boxed(txt_bsort_), f.baccnt = boxed(txt_baccnt_);
    f.accref = boxed(txt_accref_), f.dflt = boxed(txt_default_);
    f.payins = text_of(edt_payins_.value());
    f.notes = text_of(edt_notes_.value());
    return f;
}

// Writes the factor shown and returns whether the caller may go on. OK, New, Prev and Next all
// pass through here, so moving to another factor saves the current one. On a refusal the reason is
// shown and the state stays as it was, insert_ included, so the user can correct the input and try
// again.
bool pl_factor_details::save() {
    if (!may_change()) return true;  // a view-only user moves and closes, writing nothing
    const Result<bool> r = pl_save_factor(book(), shown(), insert_);
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return false;
    }
    if (insert_) {
        // From here the factor is an ordinary record: the next save updates it, and Cancel no
        // longer abandons it.
        insert_ = false;
        db::Cursor& fa = session().select("pl_fa");
        fa.set_order(pl_fa::by_code);
        // A factor just added has no lock of this window yet. locked_ is set when both the seek
        // and the lock succeed; otherwise it stays false and release_lock() will not unlock a
        // record that was not locked here.
        if (fa.seek_exact(fcode_) && fa.lock_record()) locked_ = true;
    }
    const DateFormat df = app().date_format();
    // Read back so that the captions show the stamps as stored, since shown() does not carry them.
    if (const std::optional<Factor> f = pl_read_factor(book(), fcode_)) {
        lbl_created_.set_caption(f->cdate.dtoc(df) + "  " + f->cwho);
        lbl_updated_.set_caption(f->udate.blank() ? f->uwho : f->udate.dtoc(df) + "  " + f->uwho);
    }
    for (forms::Button* b : {&cmd_new_, &cmd_cancel_, &cmd_ok_, &cmd_prev_, &cmd_next_, &cmd_document_})
        b->set_enabled(true);
    cmd_delete_.set_enabled(may_delete());
    cmd_new_contact_.set_enabled(true);
    return true;
}

// Turns the window into a blank factor of the same supplier. Nothing is asked about the factor
// shown before, so a caller that wants it kept must save it first, as the New button does.
void pl_factor_details::start_new() {
    // Done first, while pl_fa still stands on the locked record; release_lock() names no record of
    // its own.
    release_lock();
    Factor blank;
    blank.dflt = "N";
    blank.country = country_;
    show(blank);
    lbl_pmcode_.set_caption("");
    lbl_created_.set_caption(book().now().date().dtoc(app().date_format()) + "  " + book().user);
    lbl_updated_.set_caption("");
    contacts_.clear();
    lst_contacts_.clear();
    for (forms::Button* b : {&cmd_map_, &cmd_send_, &cmd_view_, &cmd_ok_, &cmd_delete_, &cmd_new_, &cmd_next_, &cmd_prev_,
                             &cmd_document_, &cmd_show_contact_, &cmd_delete_contact_, &cmd_email_contact_})
        b->set_enabled(false);
    cmd_new_contact_.set_enabled(may_change());
    insert_ = true;
    abandoned_ = false;
    // The code is taken now and not at the first save, because a contact can be added under it as
    // soon as the name is filled in. abandon() passes the same code when the factor is given up.
    fcode_ = pl_new_factor_code(book());
    // Marks left by the factor shown before would otherwise hold for the blank one.
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_pmcode_), static_cast<forms::Control*>(&txt_default_),
                              static_cast<forms::Control*>(&txt_email_), static_cast<forms::Control*>(&txt_iban_),
                              static_cast<forms::Control*>(&txt_bic_)})
        flags_.set(*c, false);
    // A new factor has no name yet. The flag must be set before check_country(), whose call of
    // check_ok() then keeps OK, Prev, Next and New off until a name is entered.
    flags_.set(txt_name_, true);
    check_country();
    app().set_focus(txt_name_);
}

// Gives up a factor that was started but not saved; for a saved one it does nothing.
void pl_factor_details::abandon() {
    if (!insert_ || abandoned_) return;
    // Set before the call, so that Cancel followed by Unload does not abandon twice, nor repeat
    // the message when the first try fails.
    abandoned_ = true;
    if (const Result<bool> r = pl_abandon_factor(book(), acode_, fcode_); !r)
        app().message_box(r.reason(), "Cancel", Icon::Exclamation);
}

// Moves to the previous (-1) or next (1) factor of the same supplier, saving the current one
// first. A refused save keeps the user where they are.
void pl_factor_details::step(int direction) {
    if (!save()) return;
    db::Cursor& fa = session().select("pl_fa");
    const int64_t next = frame::sibling_record(fa, pl_fa::by_code, fcode_, pl_fa::by_account, pl_fa::fa_acode, acode_,
                                               direction);
    // No neighbour in that direction: the factor stays on show and keeps its lock.
    if (next == 0) return;
    const int64_t here = fa.recno();
    // The lock must go before the cursor moves, or the unlocking would meet the wrong record. If
    // the neighbour cannot be locked, the cursor returns to the old factor, which is locked and
    // read again because its lock has just been given up.
    release_lock();
    fa.go(next);
    if (!load_current()) {
        fa.go(here);
        load_current();
    }
}

// Safe to call at any time: locked_ records whether this window holds a lock, so a second call
// does not reach the table.
void pl_factor_details::release_lock() {
    if (!locked_) return;
    session().get("pl_fa").unlock_record();
    locked_ = false;
}

// Reads contacts_ and the list rows together and in the same order, which is what lets the
// handlers use row - 1 as the index. The new rows have no selection, so the three buttons that
// need one are switched off.
void pl_factor_details::load_contacts() {
    contacts_ = insert_ && fcode_.empty() ? std::vector<SupplierContact>{} : pl_contacts_at(book(), acode_, fcode_, 100);
    std::vector<std::string> rows;
    // With columns of 20, 25 and 30 the contact's code starts at 75 and the email at 83, both
    // beyond the 62 the list shows.
    for (const SupplierContact& c : contacts_)
        rows.push_back(list_column(c.name, 20) + list_column(c.tel, 25) + list_column(c.mobile, 30) +
                       text::pad_right(c.ccode, 8) + c.email);
    lst_contacts_.set_rows(std::move(rows));
    for (forms::Button* b : {&cmd_show_contact_, &cmd_delete_contact_, &cmd_email_contact_}) b->set_enabled(false);
}

void pl_factor_details::contact_clicked() {
    const int row = lst_contacts_.list_index();
    // False for no selection (0) and for a row past the contacts. It is tested first in each
    // condition below, so contacts_[row - 1] is not reached with a bad index.
    const bool on = row >= 1 && row <= static_cast<int>(contacts_.size());
    cmd_show_contact_.set_enabled(on);
    cmd_delete_contact_.set_enabled(on && may_delete());
    cmd_email_contact_.set_enabled(on && !contacts_[row - 1].email.empty() && app().program.internet);
}

// OK, Prev, Next and the new buttons follow the name, country, default flag and payment
// method: none of them flagged.
void pl_factor_details::check_ok() {
    // The email, IBAN and BIC flags are left out of the test, so those checks warn without keeping
    // the user from saving.
    bool ok = true;
    for (const forms::Control* c : {static_cast<const forms::Control*>(&txt_name_),
                                    static_cast<const forms::Control*>(&txt_country_),
                                    static_cast<const forms::Control*>(&txt_default_),
                                    static_cast<const forms::Control*>(&txt_pmcode_)})
        ok = ok && !flags_(*c);
    for (forms::Button* b : {&cmd_ok_, &cmd_next_, &cmd_prev_}) b->set_enabled(ok);
    cmd_new_.set_enabled(ok && may_change());
    cmd_new_contact_.set_enabled(ok && may_change());
}

// The name is the one box here that must not be empty; blank text raises the flag and so turns OK
// off.
void pl_factor_details::check_name() {
    flags_.set(txt_name_, boxed(txt_name_).empty());
    check_ok();
}

// A country code of the code table; an empty one is allowed. Map follows the country.
void pl_factor_details::check_country() {
    flags_.set(txt_country_, false);
    cmd_map_.set_enabled(false);
    const std::string code = boxed(txt_country_);
    if (code.empty()) {
        lbl_country_.set_caption("No country specified?");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        // The code table holds several kinds of code under a leading letter, countries under "U".
        // "GBR" is sought as "UGBR" and five blanks, nine characters in all.
        const bool found = cd.seek_exact("U" + text::pad_right(code, 8));
        flags_.set(txt_country_, !found);
        lbl_country_.set_caption(found ? cd.trimmed(ac_cd::cd_desc) : "Not found?");
        cmd_map_.set_enabled(found && code == "GBR" && !boxed(txt_pcode_).empty() && app().program.internet);
    }
    check_ok();
}

// Works as check_country() does, but on the "Y" codes of the same table. An empty method is
// allowed and just changes the description.
void pl_factor_details::check_payment() {
    flags_.set(txt_pmcode_, false);
    const std::string code = boxed(txt_pmcode_);
    if (code.empty()) {
        lbl_pmcode_.set_caption("None specified?");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        const bool found = cd.seek_exact("Y" + text::pad_right(code, 8));
        flags_.set(txt_pmcode_, !found);
        lbl_pmcode_.set_caption(found ? cd.trimmed(ac_cd::cd_desc) : "Not found?");
    }
    check_ok();
}

// "Y" or "N"; a flag never answered (blank) is only flagged once the user leaves it so.
void pl_factor_details::check_default(bool tell) {
    const std::string v = boxed(txt_default_);
    // The conditional takes in the whole "tell || !v.empty()". A blank found on loading gives
    // false || false and passes; a blank on leaving the box gives true; "X" is flagged in both
    // cases, with the message on leaving.
    const bool bad = v == "Y" || v == "N" ? false : tell || !v.empty();
    flags_.set(txt_default_, bad);
    if (bad && tell && !txt_default_.read_only())
        app().message_box(factor_text::default_yn, "Invalid input", Icon::Exclamation);
    check_ok();
}

// Flags and, if asked, warns; an empty address passes. It does not call check_ok(), so a doubtful
// address can still be saved.
void pl_factor_details::check_email(bool tell) {
    const std::string a = boxed(txt_email_);
    const bool bad = !a.empty() && !company::valid_email(a);
    flags_.set(txt_email_, bad);
    if (bad && tell && !txt_email_.read_only())
        app().message_box("The email address may not be valid?  ", "Check input", Icon::Exclamation);
}

// One check for both payment codes, with iban choosing the test and the wording. An empty box
// passes, and a failed test warns without touching OK. The parameter hides the box() helper inside
// this method.
void pl_factor_details::check_bank(forms::TextBox& box, bool iban) {
    const std::string v = boxed(box);
    const bool bad = !v.empty() && !(iban ? frame::check_iban(v) : frame::check_bic(v));
    flags_.set(box, bad);
    if (bad && !box.read_only())
        app().message_box(iban ? "The IBAN code may not be valid, please check.    "
                               : "The BIC code may not be valid, please check.    ",
                          "Check input", Icon::Question);
}

// A view-only user's inputs are read only but for the default flag; its pickers are off.
void pl_factor_details::set_editable(bool on) {
    // Init() calls this once with the result of may_change(). An input added to the window has to
    // be listed here as well, or a view-only user could type in it.
    for (forms::TextBox* b : {&txt_name_, txt_addr_[0], txt_addr_[1], txt_addr_[2], txt_addr_[3], txt_addr_[4], &txt_pcode_,
                              &txt_country_, &txt_tel1_, &txt_tel2_, &txt_fax1_, &txt_fax2_, &txt_email_, &txt_web_,
                              &txt_pmcode_, &txt_payable_, &txt_iban_, &txt_bic_, &txt_bsort_, &txt_baccnt_, &txt_accref_})
        b->set_read_only(!on);
    for (forms::EditBox* e : {&edt_payins_, &edt_notes_}) e->set_read_only(!on);
    for (forms::Button* b : {&cmd_country_, &cmd_pmcode_}) b->set_enabled(on);
}

}  // namespace acc::purchase
