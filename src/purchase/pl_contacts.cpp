// A supplier's contacts and their channels.
#include "purchase/pl_contacts.h"

#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_contacts.h"

namespace acc::purchase {

namespace {

namespace pl_ac = data::pl_ac;
namespace pl_ct = data::pl_ct;
using company::Area;

// Reads, saves and deletes supplier contacts, with every code brought to the same right-justified
// 8 characters before it is sought or stored, since the keys are compared at full width. Reads
// borrow the table for one call and hand back copies. The two writes check the user's rights
// first, then do their work in one transaction, taking in the sales ledger's calls for the opt-out
// list and the channels, so that the contact and what hangs on it change together.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

SupplierContact read_contact(const db::Cursor& ct) {
    SupplierContact r;
    // The codes are taken at their stored width, not trimmed, so they can serve as keys again.
    r.ccode = ct.text(pl_ct::ct_ccode), r.acode = ct.text(pl_ct::ct_acode), r.fcode = ct.text(pl_ct::ct_fcode);
    r.name = ct.trimmed(pl_ct::ct_name), r.pos = ct.trimmed(pl_ct::ct_pos), r.sal = ct.trimmed(pl_ct::ct_sal);
    r.tel = ct.trimmed(pl_ct::ct_tel), r.mobile = ct.trimmed(pl_ct::ct_mobile), r.fax = ct.trimmed(pl_ct::ct_fax);
    r.email = ct.trimmed(pl_ct::ct_email);
    r.mailyn = ct.trimmed(pl_ct::ct_mailyn), r.emailyn = ct.trimmed(pl_ct::ct_emailyn);
    r.notes = ct.text(pl_ct::ct_notes);
    r.cdate = ct.date(pl_ct::ct_cdate), r.udate = ct.date(pl_ct::ct_udate);
    r.cwho = ct.trimmed(pl_ct::ct_cwho), r.uwho = ct.trimmed(pl_ct::ct_uwho);
    return r;
}

}  // namespace

std::optional<SupplierContact> pl_read_contact(const Book& c, std::string_view ccode) {
    if (text::trim(ccode).empty()) return std::nullopt;
    frame::TableVisit ct(c, "pl_ct");
    ct->set_order(pl_ct::by_code);
    if (!ct->seek_exact(code8(ccode))) return std::nullopt;
    return read_contact(*ct);
}

std::vector<SupplierContact> pl_contacts_at(const Book& c, std::string_view acode, std::string_view fcode, size_t limit) {
    std::vector<SupplierContact> out;
    frame::TableVisit ct(c, "pl_ct");
    ct->set_order(pl_ct::by_account_factor);
    // A blank factor code is a key value of its own, 8 blanks, which limits the scan below to the
    // supplier's own address; leaving it out would bring in the contacts of every factor.
    const std::string f = text::trim(fcode).empty() ? std::string(8, ' ') : code8(fcode);
    ct->scan(code8(acode) + f, [&](db::Cursor& r) {
        out.push_back(read_contact(r));
        return out.size() < limit;
    });
    return out;
}

Result<std::string> pl_save_contact(const Book& c, const SupplierContact& in) {
    using R = Result<std::string>;
    if (!c.rights().may_add(Area::purchase_ledger)) return R::refused(supplier_contact_text::view_only);
    if (text::trim(in.name).empty()) return R::refused(supplier_contact_text::no_name);
    // The consents are judged and stored in upper case, so a typed "y" is accepted and saved as
    // "Y".
    const std::string mail = text::upper(text::trim(in.mailyn)), email_ok = text::upper(text::trim(in.emailyn));
    if (mail != "Y" && mail != "N") return R::refused(supplier_contact_text::mail_yn);
    if (email_ok != "Y" && email_ok != "N") return R::refused(supplier_contact_text::email_yn);

    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& ct = tables.open("pl_ct");
    tables.open("ac_ex");
    tables.open("ac_st");
    db::Transaction tx(ct.database());
    ac.set_order(pl_ac::by_code);
    // The supplier is checked for a changed contact as well as a new one, and before anything is
    // written.
    if (text::trim(in.acode).empty() || !ac.seek_exact(code8(in.acode))) return R::refused(supplier_contact_text::no_supplier);
    const Date today = c.now().date();
    const std::string fcode = text::trim(in.fcode).empty() ? std::string(8, ' ') : code8(in.fcode);
    // The fields common to adding and changing; each branch below adds its own stamps. The notes
    // go in as typed, the other texts trimmed.
    std::vector<db::Assignment> v = {
        {pl_ct::ct_fcode, Value(fcode)}, {pl_ct::ct_name, Value(text::trim(in.name))}, {pl_ct::ct_pos, Value(text::trim(in.pos))},
        {pl_ct::ct_sal, Value(text::trim(in.sal))}, {pl_ct::ct_tel, Value(text::trim(in.tel))},
        {pl_ct::ct_mobile, Value(text::trim(in.mobile))}, {pl_ct::ct_fax, Value(text::trim(in.fax))},
        {pl_ct::ct_email, Value(text::trim(in.email))}, {pl_ct::ct_mailyn, Value(mail)}, {pl_ct::ct_emailyn, Value(email_ok)},
        {pl_ct::ct_notes, Value(in.notes)}};
    std::string ccode = in.ccode;
    if (text::trim(ccode).empty()) {
        ccode = frame::get_new_code(c, frame::counter::pl_contact, pl_ct::by_code, pl_ct::ct_ccode);
        // The supplier's code is written only here, so a later change can not move a contact to
        // another supplier, whatever the caller passes.
        v.insert(v.end(), {{pl_ct::ct_ccode, Value(ccode)},
                           {pl_ct::ct_acode, Value(code8(in.acode))},
                           {pl_ct::ct_cdate, Value(today)},
                           {pl_ct::ct_cwho, Value(c.user)}});
        ct.append(v);
    } else {
        ct.set_order(pl_ct::by_code);
        if (!ct.seek_exact(code8(ccode))) return R::refused(supplier_contact_text::no_contact);
        v.insert(v.end(), {{pl_ct::ct_udate, Value(today)}, {pl_ct::ct_uwho, Value(c.user)}});
        ct.replace(v);
    }
    // Called before the commit for new and changed contacts alike, so the consent and the opt-out
    // list can not part if either write fails.
    sales::follow_email_consent(c, in.email, email_ok, opt_out_from_supplier_contact);
    tx.commit();
    return ccode;
}

Result<bool> pl_delete_contact(const Book& c, std::string_view ccode) {
    using R = Result<bool>;
    if (!c.rights().may_delete(Area::purchase_ledger)) return R::refused(supplier_contact_text::no_delete);
    frame::Borrowed tables(c);
    db::Cursor& ct = tables.open("pl_ct");
    ct.set_order(pl_ct::by_code);
    if (text::trim(ccode).empty() || !ct.seek_exact(code8(ccode))) return R::refused(supplier_contact_text::no_contact);
    // Declared before the transaction and so released after it: nobody else can take the contact
    // until the deletion is settled.
    frame::HeldRecords held(c, "pl_ct");
    if (!held.lock({ct.recno()}, false)) return R::refused(supplier_contact_text::held);
    // The record number is kept because the channel deletion may move the cursor; without going
    // back to it another contact could be deleted.
    const int64_t rec = ct.recno();
    db::Transaction tx(ct.database());
    // The channels go first, while the contact's own codes can still be read from its record.
    sales::delete_contact_channels(c, "P", ct.text(pl_ct::ct_acode), ct.text(pl_ct::ct_ccode));
    ct.go(rec);
    ct.delete_record();
    tx.commit();
    return true;
}

}  // namespace acc::purchase
