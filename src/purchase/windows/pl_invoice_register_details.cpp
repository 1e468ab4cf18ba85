/*
 * Edits the three approval steps of one invoice, each a date in days_ and an employee in people_
 * under the same index: 0 sent for check, 1 checked, 2 authorised. Init reads the invoice named by
 * the first parameter and fills the pairs; check turns each typed reference into an employee id
 * and keeps flags_, which governs the OK button. OK checks all three people again and writes the
 * ids and dates in one pl_register_save call, under the tcode_ Init kept.
 */
#include "purchase/windows/pl_invoice_register_details.h"

#include "access/rights.h"
#include "data/tables_em.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_details.h"

namespace acc::purchase {

using company::Area;

namespace {

// dow() counts from 1 for Sunday, hence the minus one: a Monday gives 2 and picks names[1]. A
// blank date is caught first and gives an empty text.
std::string weekday(Date d) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return d.blank() ? std::string() : names[d.dow() - 1];
}

// Anything in the box that is not a date value reads as a blank date, so callers need no check of
// the kind.
Date date_in(const forms::TextBox& t) {
    const Value v = t.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

}  // namespace

// Adds the controls of one date under names built from n: "auth_on" gives txt_auth_on,
// lbl_auth_on_day and cmd_auth_on, beside the caption label lbl_auth_on.
pl_invoice_register_details::Day pl_invoice_register_details::day(const std::string& n, const char* caption) {
    add<forms::Label>("lbl_" + n, caption);
    Day d{&add<forms::TextBox>("txt_" + n, Value(Date())), &add<forms::Label>("lbl_" + n + "_day"),
          &add<forms::Button>("cmd_" + n, "F")};
    d.date->set_input_mask("99/99/9999");
    return d;
}

// Person counterpart of day, with the same naming scheme. The id starts empty and is filled only
// by check.
pl_invoice_register_details::Person pl_invoice_register_details::person(const std::string& n, const char* caption) {
    add<forms::Label>("lbl_" + n, caption);
    Person p{&add<forms::TextBox>("txt_" + n), &add<forms::Label>("lbl_" + n + "_name"),
             &add<forms::Button>("cmd_" + n, "F"), {}};
    p.ref->set_format("!");
    p.ref->set_max_length(8);
    return p;
}

pl_invoice_register_details::pl_invoice_register_details()
    : Window("pl_invoice_register_details"),
      lbl_accno_(add<forms::Label>("lbl_accno")),
      lbl_supplier_(add<forms::Label>("lbl_supplier")),
      lbl_ref_(add<forms::Label>("lbl_ref")),
      lbl_desc_(add<forms::Label>("lbl_desc")),
      lbl_value_(add<forms::Label>("lbl_value")),
      lbl_ostdg_(add<forms::Label>("lbl_ostdg")),
      lbl_dispute_(add<forms::Label>("lbl_dispute")),
      days_{day("who_on", "Sent for Check On"), day("chck_on", "Checked On"), day("auth_on", "Authorised On")},
      people_{person("who_has", "Sent for Check To"), person("chck_by", "Checked By"),
              person("auth_by", "Authorised By")},
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"pl_ac", "pl_th", "em_ed"});
    set_caption("Invoice Status");
    cmd_cancel_.set_cancel(true);
    // The focus moves on as the Part's order: each date, then its person.
    for (size_t k = 0; k < 3; ++k) {
        // The handlers below capture these by reference, so they must refer to the window's own
        // members: check writes p.id there and OK reads it later. A copy local to the loop would
        // be gone by the time a handler ran.
        Day& d = days_[k];
        Person& p = people_[k];
        d.date->on_valid = [this, &d] {
            show_weekday(d);
            return true;
        };
        // A finder that returns no date, or a blank one, leaves the box as it was. The focus moves
        // on to the person of the same step either way.
        d.find->on_click = [this, &d, &p] {
            const Value v = app().call("find_date");
            if (v.kind() == Value::Kind::Date && !v.date().blank()) d.date->set_value(v);
            show_weekday(d);
            app().set_focus(*p.ref);
        };
        // Returns true even for an unknown reference, so validation does not hold the user in the
        // box; the flag set by check keeps OK disabled instead.
        p.ref->on_valid = [this, &p] {
            check(p);
            return true;
        };
        // Only the authoriser's finder is called with the extra "P" argument; the other two use
        // the plain employee finder.
        const bool authoriser = k == 2;
        // After person 0 the focus goes to date 1, after person 1 to date 2, and after person 2 to
        // OK, as there is no days_[3].
        forms::Control* next = k < 2 ? static_cast<forms::Control*>(days_[k + 1].date) : &cmd_ok_;
        p.find->on_click = [this, &p, authoriser, next] {
            const std::string ref = text::trim(text_of(authoriser ? app().call("find_employee", {Value(""), Value("P")})
                                                                  : app().call("find_employee")));
            if (!ref.empty()) p.ref->set_value(Value(ref));
            check(p);
            app().set_focus(*next);
        };
    }
    // Every reference is resolved again here, so the ids saved match what the boxes hold now.
    // Without the right to add nothing is written and the window just closes.
    cmd_ok_.on_click = [this] {
        frame::Session& s = app();
        for (Person& p : people_) check(p);
        if (flags_.any()) return;
        if (s.rights().may_add(Area::purchase_ledger)) {
            // The values are matched by position: three ids, then three dates, both in the order
            // sent, checked, authorised. Swapping two of the same kind would still compile and
            // would save them against the wrong step.
            const Approval a{people_[0].id, people_[1].id, people_[2].id, date_in(*days_[0].date),
                             date_in(*days_[1].date), date_in(*days_[2].date)};
            const frame::Result<bool> r = pl_register_save(s.book(session(), name()), tcode_, a);
            // A refused save shows its reason and leaves the window open with the entries intact.
            if (!r) {
                s.message_box(r.reason(), "Can not proceed", forms::Icon::Exclamation);
                return;
            }
        }
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_cancel_.on_click = [this] { Release(); };
}

bool pl_invoice_register_details::Load() {
    frame::setup(*this);
    return true;
}

// Returns false when the user may not open the ledger or the invoice can't be read. A missing
// supplier record brings only a message, and the invoice is still shown.
bool pl_invoice_register_details::Init() {
    frame::Session& s = app();
    if (!s.rights().may_open(Area::purchase_ledger)) return false;
    frame::setup_display(*this);
    set_caption(s.company().app_pl + "  -  Invoice Status" +
                (s.rights().may_add(Area::purchase_ledger) ? "" : "  (VIEW ONLY)"));
    const frame::Book book = s.book(session(), name());
    const frame::Result<RegisterInvoice> inv = pl_register_invoice(book, text_of(param(1)));
    if (!inv) {
        s.message_box(inv.reason(), "Lookup failed", forms::Icon::Stop);
        return false;
    }
    tcode_ = inv->tcode;
    if (!inv->supplier_found)
        s.message_box("Supplier account record not found?     ", "Lookup failed", forms::Icon::Stop);
    lbl_accno_.set_caption(text::trim(inv->accno));
    lbl_supplier_.set_caption(text::trim(inv->name));
    lbl_ref_.set_caption(text::trim(inv->ref));
    lbl_desc_.set_caption(text::trim(inv->desc));
    // The second amount appears only when the invoice has a currency and it differs from the
    // company's. With a company in GBP, an EUR invoice worth 100.00 and 120.00 in its own currency
    // reads as 100.00 followed by (120.00 EUR).
    std::string value = frame::money_text(s, inv->value);
    if (!text::trim(inv->curr).empty() && text::trim(inv->curr) != text::trim(s.company().app_currency))
        value += " (" + frame::money_text(s, inv->cvalue) + " " + text::trim(inv->curr) + ")";
    lbl_value_.set_caption(value);
    lbl_ostdg_.set_caption(frame::money_text(s, inv->ostdg));
    lbl_dispute_.set_caption(inv->disputed ? "      In Dispute!" : "");
    const std::array<std::string, 3> ids = {inv->approval.who_has, inv->approval.chck_by, inv->approval.auth_by};
    const std::array<Date, 3> dates = {inv->approval.who_on, inv->approval.chck_on, inv->approval.auth_on};
    for (size_t k = 0; k < 3; ++k) {
        // The stored id becomes a reference for the box, and check then resolves that reference
        // back to the id and name held in people_. The box must therefore be filled before check
        // runs.
        people_[k].ref->set_value(Value(text::trim(sales::get_em_ref(book, ids[k]))));
        check(people_[k]);
        days_[k].date->set_value(Value(dates[k]));
        show_weekday(days_[k]);
    }
    // While the invoice is in dispute the authorisation date and person can't be typed in, and
    // their finders are disabled below. The sent and checked steps stay open to change.
    for (forms::Control* c : {static_cast<forms::Control*>(days_[2].date), static_cast<forms::Control*>(people_[2].ref)})
        dynamic_cast<forms::TextBox*>(c)->set_read_only(inv->disputed);
    days_[2].find->set_enabled(!inv->disputed);
    people_[2].find->set_enabled(!inv->disputed);
    return true;
}

void pl_invoice_register_details::Unload() { frame::update_form_data(*this); }

void pl_invoice_register_details::show_weekday(Day& d) { d.weekday->set_caption(weekday(date_in(*d.date))); }

// Resolves the typed reference into p.id, shows the name and updates the flag. The id is cleared
// first, so a blank or unknown reference never keeps the previous employee. Blank is allowed and
// saves as an empty id; only a reference that isn't found counts as wrong.
void pl_invoice_register_details::check(Person& p) {
    frame::Session& s = app();
    p.id.clear();
    const std::string ref = text::trim(text_of(p.ref->value()));
    bool wrong = false;
    if (ref.empty()) {
        p.name->set_caption("");
    } else if (const std::optional<std::string> id = pl_employee_id(s.book(session(), name()), ref)) {
        p.id = *id;
        db::Cursor& ed = session().get("em_ed");
        ed.set_order(data::em_ed::by_id);
        // If the employee record can't be found by its id, the reference stands in for the name
        // and the entry is still accepted.
        p.name->set_caption(ed.seek_exact(*id) ? sales::em_display_name(ed.text("ed_fname"), ed.text("ed_lname"),
                                                                          ed.text("ed_ref"))
                                               : ref);
    } else {
        wrong = true;
        p.name->set_caption("Not found?");
    }
    // flags_ is shared by all three people, so correcting one reference enables OK only when no
    // other is still wrong.
    flags_.set(*p.ref, wrong);
    cmd_ok_.set_enabled(!flags_.any());
}

}  // namespace acc::purchase
