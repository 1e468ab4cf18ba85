// A supplier's factors: reads, the save with the default-factor rule, the delete with
// the factor's contacts, and a new factor abandoned.
#include "purchase/pl_factors.h"

#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "nominal/nl_settings_store.h"
#include "platform/db/database.h"
#include "platform/db/fit.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_bank.h"
#include "purchase/internal/pl_support.h"
#include "sales/sl_contacts.h"

namespace acc::purchase {

namespace {

namespace pl_ac = data::pl_ac;
namespace pl_fa = data::pl_fa;
namespace pl_ct = data::pl_ct;
using company::Area;

// Indexed 0 to 4 like Factor::addr, so the read and the save pair the same address line with the
// same field; reordering the entries would swap stored lines.
constexpr std::string_view addr_fields[] = {pl_fa::fa_addr1, pl_fa::fa_addr2, pl_fa::fa_addr3, pl_fa::fa_addr4,
                                            pl_fa::fa_addr5};

// The three sealed bank details: field, the width the clear text is padded to, the
// longest detail typed.
struct BankField {
    // `member` points to a field of Factor, so one loop can open, mask or seal all three details
    // through f.*b.member. The widths and the caption are handed to seal_detail on a save.
    std::string_view field;
    size_t padded, longest;
    std::string Factor::*member;
    const char* caption;
};
const BankField bank_fields[] = {{pl_fa::fa_iban, 64, 40, &Factor::iban, "IBAN"},
                                 {pl_fa::fa_bsort, 64, 40, &Factor::bsort, "Sort code"},
                                 {pl_fa::fa_baccnt, 32, 20, &Factor::baccnt, "Bank account number"}};

// Codes are searched right-aligned in eight characters: 123, typed with or without blanks around
// it, becomes five blanks and 123. Joining a supplier's code and a factor's code in this form
// gives the 16-character keys used below.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }
std::string upper_trim(std::string_view s) { return text::upper(text::trim(s)); }

// Copies the record under the cursor. The two codes keep their padding, the form the indexes are
// searched with, and the notes keep their blanks. The sealed bank details stay empty here;
// pl_read_factor fills them in afterwards.
Factor read_factor(const db::Cursor& fa) {
    Factor f;
    f.fcode = fa.text(pl_fa::fa_fcode), f.acode = fa.text(pl_fa::fa_acode);
    f.name = fa.trimmed(pl_fa::fa_name);
    for (size_t i = 0; i < 5; ++i) f.addr[i] = fa.trimmed(addr_fields[i]);
    f.pcode = fa.trimmed(pl_fa::fa_pcode);
    f.tel1 = fa.trimmed(pl_fa::fa_tel1), f.tel2 = fa.trimmed(pl_fa::fa_tel2);
    f.fax1 = fa.trimmed(pl_fa::fa_fax1), f.fax2 = fa.trimmed(pl_fa::fa_fax2);
    f.email = fa.trimmed(pl_fa::fa_email), f.web = fa.trimmed(pl_fa::fa_web);
    f.country = fa.trimmed(pl_fa::fa_country), f.pmcode = fa.trimmed(pl_fa::fa_pmcode);
    f.payable = fa.trimmed(pl_fa::fa_payable), f.bic = fa.trimmed(pl_fa::fa_bic), f.accref = fa.trimmed(pl_fa::fa_accref);
    f.notes = fa.text(pl_fa::fa_notes), f.payins = fa.text(pl_fa::fa_payins);
    f.dflt = fa.trimmed(pl_fa::fa_default);
    f.cdate = fa.date(pl_fa::fa_cdate), f.udate = fa.date(pl_fa::fa_udate);
    f.cwho = fa.trimmed(pl_fa::fa_cwho), f.uwho = fa.trimmed(pl_fa::fa_uwho);
    return f;
}

// A blank is ruled out first, as code8 would turn it into a key of eight blanks. On success the
// cursor is left on the supplier.
bool supplier_exists(db::Cursor& ac, std::string_view acode) {
    ac.set_order(pl_ac::by_code);
    return !text::trim(acode).empty() && ac.seek_exact(code8(acode));
}

// Deletes the supplier's contacts under one factor code, with their channels; the
// caller holds their locks and its transaction.
void delete_contacts_at(const Book& c, db::Cursor& ct, std::string_view acode, std::string_view fcode) {
    ct.set_order(pl_ct::by_account_factor);
    const std::string key = code8(acode) + code8(fcode);
    // Each pass deletes the contact it found and seeks the same key afresh, so no position has to
    // survive the deletion. The channels go first because the contact's code is read from the
    // record about to be deleted.
    while (ct.seek_exact(key)) {
        sales::delete_contact_channels(c, "P", acode, ct.text(pl_ct::ct_ccode));
        ct.delete_record();
    }
}

}  // namespace

std::optional<Factor> pl_read_factor(const Book& c, std::string_view fcode) {
    if (text::trim(fcode).empty()) return std::nullopt;
    frame::TableVisit fa(c, "pl_fa");
    fa->set_order(pl_fa::by_code);
    if (!fa->seek_exact(code8(fcode))) return std::nullopt;
    Factor f = read_factor(*fa);
    for (const BankField& b : bank_fields) f.*b.member = nominal::open_setting(c, fa->trimmed(b.field));
    // Masking comes after opening because the mask is made from the clear text. The right tested
    // is the one pl_save_factor demands, so a user who was given masked text cannot save it over
    // the real details.
    if (!c.rights().may_add(Area::purchase_ledger)) {
        f.bank_masked = true;
        for (const BankField& b : bank_fields) f.*b.member = detail::masked(f.*b.member);
    }
    return f;
}

std::vector<Factor> pl_factors_of(const Book& c, std::string_view acode, size_t limit) {
    std::vector<Factor> out;
    frame::TableVisit fa(c, "pl_fa");
    fa->set_order(pl_fa::by_account);
    // The callback returns false once the limit is reached: with a limit of 3 the third factor is
    // still added, then 3 < 3 fails and the scan stops.
    fa->scan(code8(acode), [&](db::Cursor& r) {
        out.push_back(read_factor(r));
        return out.size() < limit;
    });
    return out;
}

std::string pl_factor_row(const Factor& f) {
    // The marker takes one character either way, so names start in the second column for default
    // and other factors alike.
    const std::string line = (f.dflt == "Y" ? "*" : " ") + sales::comma_line({f.name, f.addr[0], f.addr[1], f.addr[2],
                                                                              f.addr[3], f.addr[4], f.pcode});
    return text::pad_right(text::left(line, 250), 250);
}

std::string pl_new_factor_code(const Book& c) {
    frame::Borrowed tables(c);
    tables.open("ac_st");
    tables.open("pl_fa");
    // pl_abandon_factor gives a code back to this same counter, so both must go on naming
    // counter::pl_factor.
    return frame::get_new_code(c, frame::counter::pl_factor, pl_fa::by_code, pl_fa::fa_fcode);
}

// The checks, the sealing and the locking all come before the transaction opens, which is why a
// refusal can simply return.
Result<bool> pl_save_factor(const Book& c, const Factor& f, bool is_new) {
    using R = Result<bool>;
    if (!c.rights().may_add(Area::purchase_ledger)) return R::refused(factor_text::view_only);
    if (text::trim(f.name).empty()) return R::refused(factor_text::no_name);
    const std::string dflt = upper_trim(f.dflt);
    if (!dflt.empty() && dflt != "Y" && dflt != "N") return R::refused(factor_text::default_yn);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& fa = tables.open("pl_fa");
    if (!supplier_exists(ac, f.acode)) return R::refused(factor_text::no_supplier);
    const std::string acode = code8(f.acode), fcode = code8(f.fcode);
    fa.set_order(pl_fa::by_code);
    const bool found = !text::trim(f.fcode).empty() && fa.seek_exact(fcode);
    if (is_new && (text::trim(f.fcode).empty() || found))
        return R::refused("Factor code " + text::trim(f.fcode) + " is already in use.");
    // An edit must name a factor of the same supplier; a code that belongs to another supplier is
    // refused as not found.
    if (!is_new && (!found || fa.text(pl_fa::fa_acode) != acode)) return R::refused(factor_text::no_factor);
    // The record number and the old default flag are taken while the cursor stands on the factor,
    // since collecting and changing the other factors moves it.
    const int64_t rec = is_new ? 0 : fa.recno();
    const bool was_default = !is_new && fa.trimmed(pl_fa::fa_default) == "Y";

    std::vector<db::Assignment> v = {{pl_fa::fa_name, Value(text::trim(f.name))},
                                     {pl_fa::fa_pcode, Value(upper_trim(f.pcode))},
                                     {pl_fa::fa_tel1, Value(text::trim(f.tel1))},
                                     {pl_fa::fa_tel2, Value(text::trim(f.tel2))},
                                     {pl_fa::fa_fax1, Value(text::trim(f.fax1))},
                                     {pl_fa::fa_fax2, Value(text::trim(f.fax2))},
                                     {pl_fa::fa_email, Value(text::trim(f.email))},
                                     {pl_fa::fa_web, Value(text::trim(f.web))},
                                     {pl_fa::fa_country, Value(upper_trim(f.country))},
                                     {pl_fa::fa_pmcode, Value(upper_trim(f.pmcode))},
                                     {pl_fa::fa_payable, Value(text::trim(f.payable))},
                                     {pl_fa::fa_bic, Value(upper_trim(f.bic))},
                                     {pl_fa::fa_accref, Value(text::trim(f.accref))},
                                     {pl_fa::fa_notes, Value(f.notes)},
                                     {pl_fa::fa_payins, Value(f.payins)},
                                     {pl_fa::fa_default, Value(dflt)}};
    for (size_t i = 0; i < 5; ++i) v.emplace_back(addr_fields[i], Value(text::trim(f.addr[i])));
    // On an edit this reads the stored sealed text through the cursor, so it must run before the
    // cursor moves to the other factors. When seal_detail answers `keep`, the field is left out of
    // the assignments and the record's sealed text stays untouched.
    for (const BankField& b : bank_fields) {
        const std::string typed = b.field == pl_fa::fa_iban ? upper_trim(f.*b.member) : f.*b.member;
        const detail::SealedDetail d = detail::seal_detail(c, typed, is_new ? std::string() : fa.trimmed(b.field), is_new,
                                                           b.padded, b.longest, b.caption, factor_text::no_key);
        if (!d.refused.empty()) return R::refused(d.refused);
        if (!d.keep) v.emplace_back(b.field, Value(d.sealed));
    }
    // Text that is not UTF-8 or wider than its field is refused, naming the field.
    if (const std::optional<std::string> misfit = db::misfit(fa.def(), v)) return R::refused(*misfit);

    // The default-factor rule: the supplier's other factors, all held at once, lose "Y".
    frame::HeldRecords held(c, "pl_fa");
    std::vector<int64_t> others;
    // For example, a supplier has factors 101 (the default), 102 and 103, and 102 is saved with
    // "Y": 101 and 103 are collected and locked, and 101 becomes "N" below. Saving 101 again with
    // "Y" changes no default, so nothing is collected or locked.
    if (dflt == "Y" && !was_default) {
        for (int64_t r : detail::records_of(fa, pl_fa::by_account, acode))
            if (r != rec) others.push_back(r);
        if (!held.lock(others, false)) return R::refused(factor_text::other_held);
    }
    const Date today = c.now().date();
    // `held` is declared before `tx` and so is destroyed after it: the other factors stay locked
    // until the transaction has ended.
    db::Transaction tx(fa.database());
    for (int64_t r : others) {
        fa.go(r);
        // A factor whose flag is "N" or blank is left as it is, so a blank still tells that the
        // flag was never set.
        if (fa.trimmed(pl_fa::fa_default) == "Y") fa.replace({{pl_fa::fa_default, Value("N")}});
    }
    if (is_new) {
        v.emplace_back(pl_fa::fa_fcode, Value(fcode));
        v.emplace_back(pl_fa::fa_acode, Value(acode));
        v.emplace_back(pl_fa::fa_cdate, Value(today));
        v.emplace_back(pl_fa::fa_cwho, Value(c.user));
        fa.append(v);
    } else {
        // The loop above may have left the cursor on another factor, so it has to return before
        // the replace. The codes and the creation stamps are not among the assignments of an edit.
        fa.go(rec);
        v.emplace_back(pl_fa::fa_udate, Value(today));
        v.emplace_back(pl_fa::fa_uwho, Value(c.user));
        fa.replace(v);
    }
    tx.commit();
    return true;
}

Result<bool> pl_delete_factor(const Book& c, std::string_view acode_in, std::string_view fcode_in) {
    using R = Result<bool>;
    if (!c.rights().may_delete(Area::purchase_ledger)) return R::refused(factor_text::no_delete);
    const std::string acode = code8(acode_in), fcode = code8(fcode_in);
    frame::Borrowed tables(c);
    db::Cursor& fa = tables.open("pl_fa");
    db::Cursor& ct = tables.open("pl_ct");
    fa.set_order(pl_fa::by_account);
    // Seeking both codes together means a factor of another supplier is not found, even when its
    // own code is right.
    if (text::trim(fcode_in).empty() || !fa.seek_exact(acode + fcode)) return R::refused(factor_text::no_factor);
    const int64_t rec = fa.recno();
    frame::HeldRecords held(c);
    // The contacts are locked before the transaction opens, so when one of them is held elsewhere
    // neither the factor nor its other contacts have been touched.
    if (!held.lock("pl_ct", detail::records_of(ct, pl_ct::by_account_factor, acode + fcode), frame::LockWait::bounded))
        return R::refused(factor_text::contact_held);
    db::Transaction tx(fa.database());
    delete_contacts_at(c, ct, acode, fcode);
    fa.go(rec);
    fa.delete_record();
    tx.commit();
    return true;
}

// A plain false is no refusal: the code was blank, the factor has been saved, or give_back_code
// did not take the code back. The one refusal is for a contact that is held.
Result<bool> pl_abandon_factor(const Book& c, std::string_view acode_in, std::string_view fcode_in) {
    using R = Result<bool>;
    const std::string acode = code8(acode_in), fcode = code8(fcode_in);
    if (text::trim(fcode_in).empty()) return false;
    frame::Borrowed tables(c);
    db::Cursor& fa = tables.open("pl_fa");
    db::Cursor& ct = tables.open("pl_ct");
    db::Cursor& st = tables.open("ac_st");
    fa.set_order(pl_fa::by_code);
    if (fa.seek_exact(fcode)) return false;  // saved meanwhile: nothing to abandon
    frame::HeldRecords held(c);
    // The factor has no record yet, so its contacts can be found by the two codes alone.
    if (!held.lock("pl_ct", detail::records_of(ct, pl_ct::by_account_factor, acode + fcode), frame::LockWait::bounded))
        return R::refused(factor_text::contact_held);
    db::Transaction tx(fa.database());
    delete_contacts_at(c, ct, acode, fcode);
    // The leading 0 does not change the number, as stoll reads base 10 by default: the padded code
    // 123 becomes 0123 and then 123. The code goes back in the same transaction that removes the
    // contacts, so it is not given out again while they remain under it.
    const bool given_back = frame::give_back_code(st, frame::counter::pl_factor, std::stoll("0" + text::trim(fcode)));
    tx.commit();
    return given_back;
}

}  // namespace acc::purchase
