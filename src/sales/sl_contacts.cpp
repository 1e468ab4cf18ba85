// Contacts, delivery addresses, their channels and the e-mail opt-out list.
#include "sales/sl_contacts.h"

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
namespace sl_ct = data::sl_ct;
namespace sl_da = data::sl_da;
namespace ac_ac = data::ac_ac;
namespace ac_ex = data::ac_ex;
using company::Area;

// Entry i pairs with addr[i] both when an address is read and when it is saved, so the order here
// decides which line lands in which field.
constexpr std::string_view da_lines[] = {sl_da::da_addr1, sl_da::da_addr2, sl_da::da_addr3, sl_da::da_addr4, sl_da::da_addr5};

// Brings a code to the form the keys use: trimmed, then filled with blanks on the left to eight
// characters, so "123" becomes five blanks and "123". A blank code becomes eight blanks, which is
// still a usable key, so callers that must not match it test for blank first.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// Switches the cursor to code order and, when the customer is found, leaves it standing on that
// record. A blank code gives false without a seek.
bool customer_exists(db::Cursor& ac, std::string_view acode) {
    ac.set_order(sl_ac::by_code);
    return !text::trim(acode).empty() && ac.seek_exact(code8(acode));
}

// Brings a typed consent to the form it is compared and stored in: " y " becomes "Y". An empty
// entry stays empty and so equals neither "Y" nor "N".
std::string yn(std::string_view v) { return text::upper(text::trim(v)); }

// The time of day as hours and minutes ("09:05").
std::string hhmm(const DateTime& t) { return text::left(t.time_text(), 5); }

// The three codes and the notes are taken as stored, while the other texts are trimmed. The codes
// keep their padding because they serve as key parts.
Contact read_contact(const db::Cursor& ct) {
    Contact r;
    r.ccode = ct.text(sl_ct::ct_ccode), r.acode = ct.text(sl_ct::ct_acode), r.dcode = ct.text(sl_ct::ct_dcode);
    r.name = ct.trimmed(sl_ct::ct_name), r.pos = ct.trimmed(sl_ct::ct_pos), r.sal = ct.trimmed(sl_ct::ct_sal);
    r.tel = ct.trimmed(sl_ct::ct_tel), r.mobile = ct.trimmed(sl_ct::ct_mobile), r.fax = ct.trimmed(sl_ct::ct_fax);
    r.email = ct.trimmed(sl_ct::ct_email);
    r.mailyn = ct.trimmed(sl_ct::ct_mailyn), r.emailyn = ct.trimmed(sl_ct::ct_emailyn);
    r.notes = ct.text(sl_ct::ct_notes);
    r.cdate = ct.date(sl_ct::ct_cdate), r.udate = ct.date(sl_ct::ct_udate);
    r.cwho = ct.trimmed(sl_ct::ct_cwho), r.uwho = ct.trimmed(sl_ct::ct_uwho);
    return r;
}

DeliveryAddress read_delivery(const db::Cursor& da) {
    DeliveryAddress r;
    r.dcode = da.text(sl_da::da_dcode), r.acode = da.text(sl_da::da_acode);
    r.name = da.trimmed(sl_da::da_name);
    for (int i = 0; i < 5; ++i) r.addr[i] = da.trimmed(da_lines[i]);
    r.pcode = da.trimmed(sl_da::da_pcode), r.country = da.trimmed(sl_da::da_country);
    r.tel1 = da.trimmed(sl_da::da_tel1), r.tel2 = da.trimmed(sl_da::da_tel2);
    r.fax1 = da.trimmed(sl_da::da_fax1), r.fax2 = da.trimmed(sl_da::da_fax2);
    r.email = da.trimmed(sl_da::da_email), r.notes = da.text(sl_da::da_notes);
    r.cdate = da.date(sl_da::da_cdate), r.udate = da.date(sl_da::da_udate);
    r.ctime = da.trimmed(sl_da::da_ctime), r.cwho = da.trimmed(sl_da::da_cwho), r.uwho = da.trimmed(sl_da::da_uwho);
    return r;
}

// The opt-out entry of exactly this address (either case): its cursor stands on it.
bool seek_opt_out(db::Cursor& ex, std::string_view email) {
    const std::string a = text::upper(text::trim(email));
    // Without this test a blank address would be sought as an empty key. It also means that a
    // contact without an e-mail address never counts as opted out.
    if (a.empty()) return false;
    ex.set_order(ac_ex::by_upper_email);
    return ex.seek_exact(a);
}

// Deletes the channels of one contact of the customer.
void delete_channels(db::Cursor& aa, std::string_view acode, std::string_view ccode) {
    aa.set_order(ac_ac::by_contact);
    // The key is the ledger letter and two eight-character codes, 17 characters in all. The loop
    // seeks afresh after each deletion and ends when no channel with this key is found, so it does
    // not depend on where a deletion leaves the cursor.
    const std::string key = "S" + code8(acode) + code8(ccode);
    while (aa.seek_exact(key)) aa.delete_record();
}

// Deletes the customer's contacts at one address, with their channels.
void delete_contacts_at(db::Cursor& ct, db::Cursor& aa, std::string_view acode, std::string_view dcode) {
    ct.set_order(sl_ct::by_account_address);
    // The address code is filled on the right here, not aligned as code8 does, so a caller with an
    // unpadded code must pass it through code8 first. A blank one gives eight blanks, the key of
    // the customer's own address.
    const std::string key = code8(acode) + text::pad_right(dcode, 8);
    while (ct.seek_exact(key)) {
        // The channels go first because their key needs the contact's code, which is read from the
        // record about to be deleted.
        delete_channels(aa, acode, ct.text(sl_ct::ct_ccode));
        ct.delete_record();
    }
}

}  // namespace

std::string channel_type_name(int type) {
    static constexpr const char* names[] = {"",         "Telephone", "Mobile",    "Fax",      "Web",     "Email",
                                            "Facebook", "Twitter",   "Other",     "Skype",    "MySpace", "eBay",
                                            "WhatsApp", "YouTube",   "TikTok",    "Instagram", "Snapchat", "Reddit"};
    // Entry 0 only fills the place so that types index the table directly. Type 17 gives "Reddit",
    // while 0, negative numbers and 18 upwards fall through to the numbered form, such as "Type
    // 18". A new name must go at the end, or the existing types would be renamed.
    if (type >= 1 && type < static_cast<int>(std::size(names))) return names[type];
    return "Type " + std::to_string(type);
}

std::string channel_line(const Channel& ch) {
    // Type 2 with the data "0123" and the description "home" gives "Mobile  0123 (home)"; a
    // description of blanks leaves the brackets out.
    return channel_type_name(ch.type) + "  " + text::trim(ch.data) +
           (text::trim(ch.desc).empty() ? "" : " (" + text::trim(ch.desc) + ")");
}

// Every type above 8 passes, including numbers that channel_type_name has no name for; 0 and
// negative types do not.
bool channel_contactable(int type) { return type == 4 || type == 5 || type == 6 || type == 7 || type > 8; }

std::string comma_line(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        const std::string t = text::trim(p);
        if (t.empty()) continue;
        // The separator is written ahead of a part and only once something stands before it, so
        // blank parts leave no stray commas: "", "1 High St", " ", "Leeds" gives "1 High St,
        // Leeds".
        if (!out.empty()) out += ", ";
        out += t;
    }
    return out;
}

// ---------------------------------------------------------------- contacts

std::optional<Contact> sl_read_contact(const Book& c, std::string_view ccode) {
    // A blank code would otherwise be sought as eight blanks and could match a record stored
    // without a code.
    if (text::trim(ccode).empty()) return std::nullopt;
    frame::TableVisit ct(c, "sl_ct");
    ct->set_order(sl_ct::by_code);
    if (!ct->seek_exact(code8(ccode))) return std::nullopt;
    return read_contact(*ct);
}

std::vector<Contact> sl_contacts_at(const Book& c, std::string_view acode, std::string_view dcode) {
    std::vector<Contact> out;
    frame::TableVisit ct(c, "sl_ct");
    ct->set_order(sl_ct::by_account_address);
    // The key is built as in delete_contacts_at, so the contacts listed for an address are the
    // ones that go when it is deleted. Returning true keeps the scan going to the last match.
    ct->scan(code8(acode) + text::pad_right(dcode, 8), [&](db::Cursor& r) {
        out.push_back(read_contact(r));
        return true;
    });
    return out;
}

Result<std::string> sl_save_contact(const Book& c, const Contact& in) {
    using R = Result<std::string>;
    if (!c.rights().may_add(Area::sales_ledger)) return R::refused(contact_text::view_only);
    if (text::trim(in.name).empty()) return R::refused(contact_text::no_name);
    // Both answers are normalised once, and these forms are what is checked, stored and passed on
    // to the opt-out list, so a typed "y" is accepted and saved as "Y".
    const std::string mail = yn(in.mailyn), email_ok = yn(in.emailyn);
    if (mail != "Y" && mail != "N") return R::refused(contact_text::mail_yn);
    if (email_ok != "Y" && email_ok != "N") return R::refused(contact_text::email_yn);

    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& ct = tables.open("sl_ct");
    tables.open("ac_ex");
    tables.open("ac_st");
    // The transaction starts before the customer is looked up, so the check and the writes belong
    // together. A refusal below returns without reaching the commit.
    db::Transaction tx(ct.database());
    if (!customer_exists(ac, in.acode)) return R::refused(contact_text::no_customer);
    const Date today = c.now().date();
    // These fields are written for new and existing contacts alike. The customer's code is not
    // among them: it is added only for a new contact, so saving changes never moves a contact to
    // another customer, though it can move it to another address.
    std::vector<db::Assignment> v = {
        {sl_ct::ct_dcode, Value(in.dcode)},  {sl_ct::ct_name, Value(text::trim(in.name))}, {sl_ct::ct_pos, Value(text::trim(in.pos))},
        {sl_ct::ct_sal, Value(text::trim(in.sal))}, {sl_ct::ct_tel, Value(text::trim(in.tel))},
        {sl_ct::ct_mobile, Value(text::trim(in.mobile))}, {sl_ct::ct_fax, Value(text::trim(in.fax))},
        {sl_ct::ct_email, Value(text::trim(in.email))}, {sl_ct::ct_mailyn, Value(mail)}, {sl_ct::ct_emailyn, Value(email_ok)},
        {sl_ct::ct_notes, Value(in.notes)}};
    std::string ccode = in.ccode;
    if (text::trim(ccode).empty()) {
        // The code is taken inside the transaction and only after the checks above have passed, so
        // a refused save does not use one up.
        ccode = frame::get_new_code(c, frame::counter::sl_contact, sl_ct::by_code, sl_ct::ct_ccode);
        v.emplace_back(sl_ct::ct_ccode, Value(ccode));
        v.emplace_back(sl_ct::ct_acode, Value(code8(in.acode)));
        v.emplace_back(sl_ct::ct_cdate, Value(today));
        v.emplace_back(sl_ct::ct_cwho, Value(c.user));
        ct.append(v);
    } else {
        ct.set_order(sl_ct::by_code);
        // The seek also places the cursor on the record that the replace below changes.
        if (!ct.seek_exact(code8(ccode))) return R::refused(contact_text::no_contact);
        v.emplace_back(sl_ct::ct_udate, Value(today));
        v.emplace_back(sl_ct::ct_uwho, Value(c.user));
        ct.replace(v);
    }
    // This runs before the commit so that the contact and its opt-out entry are saved together.
    // Only the address now in the contact is considered; an entry for an address it had before is
    // left as it is.
    follow_email_consent(c, in.email, email_ok, opt_out_from_customer_contact);
    tx.commit();
    return ccode;
}

void follow_email_consent(const Book& c, std::string_view email, std::string_view consent, int source) {
    frame::Borrowed tables(c);
    db::Cursor& ex = tables.open("ac_ex");
    const std::string address = text::trim(email);
    const std::string yes_no = yn(consent);
    // When the address is listed, the cursor now stands on its entry, which the lock and the
    // deletion below rely on. Any consent other than "Y" or "N" changes nothing.
    const bool listed = seek_opt_out(ex, address);
    if (yes_no == "Y" && listed) {
        if (ex.lock_record()) {  // an entry someone else holds stays on the list
            ex.delete_record();
            ex.unlock_record();
        }
    } else if (yes_no == "N" && !listed && !address.empty()) {
        const DateTime now = c.now();
        // The address is stored as typed apart from trimming. Later lookups still find it in
        // either case, because seek_opt_out compares in capitals.
        ex.append({{ac_ex::ex_email, Value(address)},
                   {ac_ex::ex_source, Value(Decimal(source))},
                   {ac_ex::ex_cdate, Value(now.date())},
                   {ac_ex::ex_ctime, Value(hhmm(now))},
                   {ac_ex::ex_cwho, Value(c.user)}});
    }
}

Result<bool> sl_delete_contact(const Book& c, std::string_view ccode) {
    if (!c.rights().may_delete(Area::sales_ledger)) return Result<bool>::refused(contact_text::no_delete);
    frame::Borrowed tables(c);
    db::Cursor& ct = tables.open("sl_ct");
    db::Cursor& aa = tables.open("ac_ac");
    db::Transaction tx(ct.database());
    ct.set_order(sl_ct::by_code);
    if (!ct.seek_exact(code8(ccode))) return Result<bool>::refused(contact_text::no_contact);
    // Both codes come from the contact's own record, not from the caller, so the key matches the
    // stored customer. This must happen before the record is deleted.
    delete_channels(aa, ct.text(sl_ct::ct_acode), ct.text(sl_ct::ct_ccode));
    ct.delete_record();
    tx.commit();
    return true;
}

bool sl_opted_out(const Book& c, std::string_view email) {
    frame::TableVisit ex(c, "ac_ex");
    return seek_opt_out(*ex, email);
}

std::vector<Channel> sl_contact_channels(const Book& c, std::string_view acode, std::string_view ccode, size_t limit) {
    return ledger_channels(c, "S", acode, ccode, limit);
}

Result<bool> sl_delete_channel(const Book& c, int64_t recno) {
    if (!c.rights().may_delete(Area::sales_ledger)) return Result<bool>::refused(contact_text::no_delete);
    return delete_ledger_channel(c, "S", recno);
}

std::vector<Channel> ledger_channels(const Book& c, std::string_view ledger, std::string_view acode,
                                     std::string_view ccode, size_t limit) {
    std::vector<Channel> out;
    frame::TableVisit aa(c, "ac_ac");
    aa->set_order(ac_ac::by_contact);
    // The key ends with the contact's code, and a blank one becomes eight blanks, which selects
    // the channels held by the account itself.
    aa->scan(std::string(ledger) + code8(acode) + code8(ccode), [&](db::Cursor& r) {
        out.push_back({r.recno(), static_cast<int>(r.integer(ac_ac::ac_type)), r.trimmed(ac_ac::ac_data), r.trimmed(ac_ac::ac_desc)});
        // The row is added before the count is compared, so with a limit of 2 the second row ends
        // the scan.
        return out.size() < limit;
    });
    return out;
}

std::vector<int64_t> account_channel_records(const Book& c, std::string_view ledger, std::string_view acode) {
    std::vector<int64_t> out;
    frame::TableVisit aa(c, "ac_ac");
    aa->set_order(ac_ac::by_contact);
    // The key stops after the account's code, nine characters with a one-letter ledger, so it
    // takes in the account's own channels and those of each contact.
    aa->scan(std::string(ledger) + code8(acode), [&](db::Cursor& r) {
        out.push_back(r.recno());
        return true;
    });
    return out;
}

Result<bool> delete_ledger_channel(const Book& c, std::string_view ledger, int64_t recno) {
    frame::TableVisit aa(c, "ac_ac");
    // A record number alone could point to a channel of another ledger, so the record's ledger
    // must match the one whose rights the caller has checked.
    if (!aa->go(recno) || aa->trimmed(ac_ac::ac_ledger) != ledger) return Result<bool>::refused("Record not found?");
    if (!aa->lock_record()) return Result<bool>::refused("Record locked by another user or form.");
    aa->delete_record();
    aa->unlock_record();
    return true;
}

void delete_account_channels(const Book& c, std::string_view ledger, std::string_view acode) {
    frame::TableVisit aa(c, "ac_ac");
    aa->set_order(ac_ac::by_contact);
    // This is the front part of the full key, which is why the loop uses seek and not seek_exact
    // as in delete_contact_channels: any contact code may follow it.
    const std::string key = std::string(ledger) + code8(acode);
    while (aa->seek(key)) aa->delete_record();
}

void delete_contact_channels(const Book& c, std::string_view ledger, std::string_view acode, std::string_view ccode) {
    frame::TableVisit aa(c, "ac_ac");
    aa->set_order(ac_ac::by_contact);
    const std::string key = std::string(ledger) + code8(acode) + code8(ccode);
    while (aa->seek_exact(key)) aa->delete_record();
}

// ---------------------------------------------------------------- delivery addresses

std::optional<DeliveryAddress> sl_read_delivery(const Book& c, std::string_view dcode) {
    if (text::trim(dcode).empty()) return std::nullopt;
    frame::TableVisit da(c, "sl_da");
    da->set_order(sl_da::by_code);
    if (!da->seek_exact(code8(dcode))) return std::nullopt;
    return read_delivery(*da);
}

std::vector<DeliveryAddress> sl_deliveries_of(const Book& c, std::string_view acode, size_t limit) {
    std::vector<DeliveryAddress> out;
    frame::TableVisit da(c, "sl_da");
    da->set_order(sl_da::by_account_name);
    da->scan(code8(acode), [&](db::Cursor& r) {
        out.push_back(read_delivery(r));
        return out.size() < limit;
    });
    return out;
}

std::string sl_new_delivery_code(const Book& c) {
    frame::Borrowed tables(c);
    tables.open("ac_st");
    tables.open("sl_da");
    // The code is taken before any address record exists. It ends up either in sl_save_delivery
    // with is_new set or in sl_abandon_delivery, which tries to give it back.
    return frame::get_new_code(c, frame::counter::sl_delivery_address, sl_da::by_code, sl_da::da_dcode);
}

Result<bool> sl_save_delivery(const Book& c, const DeliveryAddress& d, bool is_new) {
    if (!c.rights().may_add(Area::sales_ledger)) return Result<bool>::refused(contact_text::view_only);
    if (text::trim(d.name).empty()) return Result<bool>::refused(contact_text::no_address_name);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& da = tables.open("sl_da");
    db::Transaction tx(da.database());
    if (!customer_exists(ac, d.acode)) return Result<bool>::refused(contact_text::no_customer);
    std::vector<db::Assignment> v = {{sl_da::da_name, Value(text::trim(d.name))},
                                     {sl_da::da_pcode, Value(text::upper(text::trim(d.pcode)))},
                                     {sl_da::da_country, Value(text::upper(text::trim(d.country)))},
                                     {sl_da::da_tel1, Value(text::trim(d.tel1))},
                                     {sl_da::da_tel2, Value(text::trim(d.tel2))},
                                     {sl_da::da_fax1, Value(text::trim(d.fax1))},
                                     {sl_da::da_fax2, Value(text::trim(d.fax2))},
                                     {sl_da::da_email, Value(text::trim(d.email))},
                                     {sl_da::da_notes, Value(d.notes)}};
    for (int i = 0; i < 5; ++i) v.emplace_back(da_lines[i], Value(text::trim(d.addr[i])));
    da.set_order(sl_da::by_code);
    // The one lookup serves both cases: a new address needs the code to be free, a changed one
    // needs it to exist, with the cursor on its record for the replace.
    const bool found = da.seek_exact(code8(d.dcode));
    const DateTime now = c.now();
    if (is_new) {
        if (text::trim(d.dcode).empty() || found)
            return Result<bool>::refused("Delivery address code " + text::trim(d.dcode) + " is already in use.");
        // The address code and the customer are written only here, so later changes cannot
        // renumber an address or hand it to another customer.
        v.emplace_back(sl_da::da_dcode, Value(code8(d.dcode)));
        v.emplace_back(sl_da::da_acode, Value(code8(d.acode)));
        v.emplace_back(sl_da::da_cdate, Value(now.date()));
        v.emplace_back(sl_da::da_ctime, Value(hhmm(now)));
        v.emplace_back(sl_da::da_cwho, Value(c.user));
        da.append(v);
    } else {
        if (!found) return Result<bool>::refused(contact_text::no_address);
        v.emplace_back(sl_da::da_udate, Value(now.date()));
        v.emplace_back(sl_da::da_uwho, Value(c.user));
        da.replace(v);
    }
    tx.commit();
    return true;
}

Result<bool> sl_delete_delivery(const Book& c, std::string_view dcode) {
    if (!c.rights().may_delete(Area::sales_ledger)) return Result<bool>::refused(contact_text::no_delete);
    frame::Borrowed tables(c);
    db::Cursor& da = tables.open("sl_da");
    db::Cursor& ct = tables.open("sl_ct");
    db::Cursor& aa = tables.open("ac_ac");
    db::Transaction tx(da.database());
    da.set_order(sl_da::by_code);
    if (!da.seek_exact(code8(dcode))) return Result<bool>::refused(contact_text::no_address);
    // The contacts are found through the codes in the address record, so they are removed while it
    // still exists, and the single commit covers all three tables.
    delete_contacts_at(ct, aa, da.text(sl_da::da_acode), da.text(sl_da::da_dcode));
    da.delete_record();
    tx.commit();
    return true;
}

Result<bool> sl_abandon_delivery(const Book& c, std::string_view acode, std::string_view dcode) {
    frame::Borrowed tables(c);
    db::Cursor& da = tables.open("sl_da");
    db::Cursor& ct = tables.open("sl_ct");
    db::Cursor& aa = tables.open("ac_ac");
    db::Cursor& st = tables.open("ac_st");
    db::Transaction tx(da.database());
    da.set_order(sl_da::by_code);
    // Once the address is saved its contacts belong to it, so this test must come before the
    // deletions.
    if (da.seek_exact(code8(dcode))) return false;  // saved meanwhile: nothing to abandon
    // The code goes through code8 because there is no address record to read its stored form from.
    delete_contacts_at(ct, aa, acode, code8(dcode));
    // The leading zero lets a blank code convert to 0 where std::stoll would throw on an empty
    // string; "0123" still reads as 123, since the conversion is decimal.
    const bool given_back =
        frame::give_back_code(st, frame::counter::sl_delivery_address, std::stoll("0" + text::trim(dcode)));
    // The deletions are committed even when the code could not be given back; the result tells
    // only about the code.
    tx.commit();
    return given_back;
}

}  // namespace acc::sales
