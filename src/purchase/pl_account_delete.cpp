// The supplier's delete, change of visible code, own contact channels and
// construction-industry details.
#include <functional>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/db/fit.h"
#include "platform/sys/text.h"
#include "platform/sys/text_control.h"
#include "purchase/pl_account.h"
#include "purchase/internal/pl_support.h"
#include "purchase/pl_rows.h"
#include "sales/sl_account.h"

namespace acc::purchase {

namespace {

namespace pl_fa = data::pl_fa;
namespace pl_ct = data::pl_ct;
using company::Area;

// Internal codes are compared as eight characters, right-aligned: "42" becomes six spaces and
// "42". A seek with an unpadded code would miss its record.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }
// Visible codes go the other way, left-aligned and in upper case, so " ab1" becomes "AB1" and five
// spaces. The two paddings are not interchangeable in a seek.
std::string accno8(std::string_view accno) { return text::pad_right(text::upper(text::trim(accno)), 8); }

using detail::records_of;

// The key may be just the leading part of the index key, as when the bare account code is given
// for by_account_history. Each turn seeks again from the start, since the record just found has
// been deleted; the loop ends when nothing under the key is left. The cursor keeps the order set
// here, so a caller must set its own before its next seek.
void delete_all(db::Cursor& cur, const db::IndexOrder& order, const std::string& key) {
    cur.set_order(order);
    while (cur.seek(key)) cur.delete_record();
}

// Read without landing on a record, and with the caller's order given back, so the
// caller's place in the table stands as it was.
bool deletable(db::Cursor& th, const std::string& acode, const Date& keep) {
    const int order = th.order();
    const bool descending = th.descending();
    th.set_order(pl_th::by_account_history);
    const std::vector<std::string_view> date = {pl_th::th_tdate};
    bool current = false;
    // One current transaction is enough to decide, so the callback returns false to end the scan
    // at the first hit. Only the kinds "C" and "H" are looked at in this function; entries of
    // another kind, such as the "P" of proformas, do not hold a supplier back.
    th.scan_range_fields(acode + "C", acode + "C", date, [&](int64_t, const std::vector<Value>&) {
        current = true;
        return false;
    });
    // The key runs in date order: read falling, the first is the newest.
    Date newest;
    if (!current)
        th.scan_range_fields(
            acode + "H", acode + "H", date,
            [&](int64_t, const std::vector<Value>& v) {
                newest = v[0].date();
                return false;
            },
            true);
    th.set_order(order, descending);
    // A blank date means the history scan found nothing. The comparison is strict: with a keep
    // date of 1 January, a newest transaction of 31 December lets the supplier go, and one of 1
    // January itself keeps it.
    return !current && (newest.blank() || newest < keep);
}

}  // namespace

bool pl_supplier_deletable(const Book& c, std::string_view acode) {
    // A blank code would be padded to eight spaces and, with no transactions under it, would count
    // as deletable.
    if (text::trim(acode).empty()) return false;
    frame::TableVisit th(c, "pl_th");
    return deletable(*th, code8(acode), c.company().app_keep_date);
}

Result<bool> pl_delete_supplier(const Book& c, std::string_view acode_in) {
    using R = Result<bool>;
    if (!c.rights().may_delete(Area::purchase_ledger)) return R::refused(supplier_text::no_delete);
    const std::string acode = code8(acode_in);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& fa = tables.open("pl_fa");
    db::Cursor& ct = tables.open("pl_ct");
    db::Cursor& to = tables.open("pl_to");
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& td = tables.open("pl_td");
    db::Cursor& tx_rows = tables.open("pl_tx");
    db::Cursor& ap = tables.open("pl_ap");
    db::Cursor& ta = tables.open("pl_ta");
    db::Cursor& ra = tables.open("pl_ra");
    db::Cursor& rd = tables.open("pl_rd");
    ac.set_order(pl_ac::by_code);
    if (!ac.seek_exact(acode)) return R::refused(supplier_text::not_found);
    const int64_t ac_rec = ac.recno();
    const std::string accno = ac.trimmed(pl_ac::ac_accno);
    // Tested here so that a live supplier is refused before any lock is waited for, and again
    // inside the transaction, because a transaction may be posted while the locks are being taken.
    if (!deletable(th, acode, c.company().app_keep_date)) return R::refused(supplier_text::live);

    // Every record that goes is held first, a bounded wait each; one held elsewhere
    // refuses the delete before anything is written.
    std::vector<int64_t> tran_recs = records_of(th, pl_th::by_account_history, acode);
    // Runs in step with tran_recs: entry i of both belongs to the same transaction. The codes are
    // kept with their padding because the rows under each transaction are sought by them later.
    std::vector<std::string> tran_codes;
    for (int64_t r : tran_recs) {
        th.go(r);
        tran_codes.push_back(th.text(pl_th::th_tcode));
    }
    std::vector<int64_t> advice_recs = records_of(ra, pl_ra::by_account_date, acode);
    std::vector<std::string> advice_codes;
    for (int64_t r : advice_recs) {
        ra.go(r);
        advice_codes.push_back(ra.text(pl_ra::ra_rcode));
    }
    // One table's records to lock, with the wording that names a record in the refusal. The
    // wording is a function of the record number, so it is built only for the record that could
    // not be locked.
    struct Held {
        const char* table;
        std::vector<int64_t> records;
        std::function<std::string(int64_t)> what;
    };
    // Finds the code belonging to a refused record number by its position in the two parallel
    // lists; a number not in the list gives an empty string.
    const auto nth = [](const std::vector<int64_t>& recs, const std::vector<std::string>& codes, int64_t rec) {
        for (size_t i = 0; i < recs.size(); ++i)
            if (recs[i] == rec) return text::trim(codes[i]);
        return std::string();
    };
    // Transactions and remittance advices are listed by their header records; the lines, tax rows,
    // accrual rows and allocations under them are not in these sets. The lambdas refer to the
    // local lists and to accno, so the sets must not outlive this call.
    const std::vector<Held> sets = {
        {"pl_ac", {ac_rec}, [&](int64_t) { return "Supplier account record " + accno; }},
        {"pl_fa", records_of(fa, pl_fa::by_account, acode), [&](int64_t) { return std::string("A factor record of the supplier"); }},
        {"pl_ct", records_of(ct, pl_ct::by_account_factor, acode), [&](int64_t) { return std::string("A contact record of the supplier"); }},
        {"pl_to", records_of(to, pl_to::by_account_year, acode), [&](int64_t) { return std::string("A turnover record of the supplier"); }},
        {"pl_th", tran_recs, [&](int64_t r) { return "Transaction record " + nth(tran_recs, tran_codes, r); }},
        {"pl_ra", advice_recs, [&](int64_t r) { return "Remittance advice record " + nth(advice_recs, advice_codes, r); }},
        {"ac_ac", sales::account_channel_records(c, "P", acode),
         [&](int64_t) { return std::string("An additional contact information record of the supplier"); }},
    };
    // Declared before the transaction, so it is destroyed after it on every way out. Moving it
    // below tx would turn that order round.
    frame::HeldRecords held(c);
    for (const Held& h : sets)
        if (!held.lock(h.table, h.records))
            return R::refused(h.what(held.refused()) +
                              " is locked by another user or form; the supplier was not deleted.  Please try again later.");

    db::Transaction tx(ac.database());
    ac.set_order(pl_ac::by_code);
    // Sought again because the supplier may have gone between the first seek and the lock. A
    // return from here on, before the commit, leaves the transaction uncommitted.
    if (!ac.seek_exact(acode)) return R::refused(supplier_text::not_found);
    if (!deletable(th, acode, c.company().app_keep_date)) return R::refused(supplier_text::live);
    delete_all(fa, pl_fa::by_account, acode);
    delete_all(ct, pl_ct::by_account_factor, acode);
    delete_all(to, pl_to::by_account_year, acode);
    // The rows under a transaction are reached by its code, not by the account, hence the list
    // gathered earlier. Allocations need two passes: one for rows where this transaction is the
    // allocating side, one for rows where it is the side allocated to.
    for (const std::string& t : tran_codes) {
        delete_all(td, pl_td::by_tran_line, t);
        delete_all(tx_rows, pl_tx::by_tran_code, t);
        delete_all(ap, pl_ap::by_tran_line, t);
        delete_all(ta, pl_ta::by_transaction, t);
        delete_all(ta, pl_ta::by_allocated, t);
    }
    // The bare account code matches every kind, so proformas go here along with the history.
    delete_all(th, pl_th::by_account_history, acode);
    for (const std::string& r : advice_codes) delete_all(rd, pl_rd::by_advice_tran, r);
    delete_all(ra, pl_ra::by_account_date, acode);
    sales::delete_account_channels(c, "P", acode);
    // Read once, so the date and time stamps belong to the same moment even across midnight.
    const DateTime now = c.now();
    ac.set_order(pl_ac::by_code);
    if (!ac.seek_exact(acode)) return R::refused(supplier_text::not_found);
    // The stamps have to be written while the record still exists, so the replace comes before the
    // delete. Five characters of the time are kept: "14:05:33" would be stored as "14:05".
    ac.replace({{pl_ac::ac_ddate, Value(now.date())},
                {pl_ac::ac_dtime, Value(text::left(now.time_text(), 5))},
                {pl_ac::ac_dwho, Value(c.user)}});
    ac.delete_record();
    tx.commit();
    return true;
}

Result<bool> pl_change_supplier_code(const Book& c, std::string_view acode_in, std::string_view new_accno) {
    using R = Result<bool>;
    if (!c.rights().may_add(Area::purchase_ledger)) return R::refused(supplier_text::view_only);
    // Trimmed and put in upper case first, so every later test and the diary text see the code as
    // it will be stored. Spaces around an eight-character code do not make it too long.
    const std::string to_code = text::upper(text::trim(new_accno));
    if (to_code.empty()) return R::refused(supplier_text::empty_code);
    if (text::has_control(to_code)) return R::refused(supplier_text::code_control);
    if (text::length(to_code) > 8) return R::refused("The account code " + to_code + " is longer than 8 characters.");
    const std::string acode = code8(acode_in);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& pl = tables.open("pl_pl");
    ac.set_order(pl_ac::by_code);
    if (!ac.seek_exact(acode)) return R::refused(supplier_text::not_found);
    const int64_t rec = ac.recno();
    frame::HeldRecords held(c);
    if (!held.lock("pl_ac", rec)) return R::refused(supplier_text::locked);

    db::Transaction tx(ac.database());
    // The record number was taken before the lock, so the internal code is compared as well: the
    // number alone does not prove that it is still the same supplier.
    if (!ac.go(rec) || ac.text(pl_ac::ac_acode) != acode) return R::refused(supplier_text::not_found);
    const std::string old_code = ac.trimmed(pl_ac::ac_accno);
    // An unchanged code is a success holding false, not a refusal, and no diary entry is written.
    // The stored code is compared as it stands, so "ab1" to "AB1" counts as a change.
    if (old_code == to_code) return false;
    ac.set_order(pl_ac::by_number);
    // Finding the supplier's own record is no clash, hence the test of the internal code.
    if (ac.seek_exact(accno8(to_code)) && ac.text(pl_ac::ac_acode) != acode)
        return R::refused(std::string(supplier_text::code_taken) + "\r(name: " + ac.trimmed(pl_ac::ac_name) + ")");
    // The payment list is searched by the visible code, so an entry there would lose its supplier
    // if the code changed. The same holds for the unposted batch lines below.
    pl.set_order(pl_pl::by_account);
    if (pl.seek_exact(accno8(old_code)))
        return R::refused("The account code " + old_code +
                          " is held by the purchase payment list and can not be changed until it is paid or removed.");
    if (sales::unposted_batch_line(tables, "P", old_code))
        return R::refused("The account code " + old_code + " is held by unposted purchase batch lines and can not be changed.");
    frame::diary_event(c, "P", acode, "", supplier_text::code_changed,
                       "Changed from " + old_code + " to " + to_code + " by " + text::trim(c.user));
    // Addressed by record number because the search for a clash has moved the cursor off the
    // supplier. A failure here returns before the commit, after the diary entry was made in the
    // same transaction.
    if (!ac.replace_at(rec, {{pl_ac::ac_accno, Value(accno8(to_code))}})) return R::refused(supplier_text::not_found);
    tx.commit();
    return true;
}

std::vector<sales::Channel> pl_supplier_channels(const Book& c, std::string_view acode, size_t limit) {
    return sales::ledger_channels(c, "P", acode, "", limit);
}

Result<bool> pl_delete_supplier_channel(const Book& c, int64_t recno) {
    // The right is tested here, before the call into the shared sales code, which is told the
    // ledger by "P".
    if (!c.rights().may_delete(Area::purchase_ledger)) return Result<bool>::refused(supplier_text::no_delete);
    return sales::delete_ledger_channel(c, "P", recno);
}

std::optional<SupplierCis> pl_read_supplier_cis(const Book& c, std::string_view acode) {
    if (text::trim(acode).empty()) return std::nullopt;
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    if (!ac->seek_exact(code8(acode))) return std::nullopt;
    SupplierCis s;
    // Any mark but "N" or blank counts as a subcontractor. The save writes only "Y" or "N", so
    // another mark read here is stored as "Y" when the details are saved back.
    s.subcontractor = ac->trimmed(pl_ac::ac_cis) != "N" && !ac->trimmed(pl_ac::ac_cis).empty();
    s.rate = ac->number(pl_ac::ac_cisrate);
    s.vrn = ac->trimmed(pl_ac::ac_cisvrn), s.utr = ac->trimmed(pl_ac::ac_utr), s.niref = ac->trimmed(pl_ac::ac_niref);
    s.fname1 = ac->trimmed(pl_ac::ac_cisfn1), s.fname2 = ac->trimmed(pl_ac::ac_cisfn2);
    s.surname = ac->trimmed(pl_ac::ac_cissur), s.comref = ac->trimmed(pl_ac::ac_comref);
    // Not checked against the range 0 to 4 on reading; a stored value outside it reaches the
    // caller, and the save refuses it until another type is chosen.
    s.btype = static_cast<int>(ac->integer(pl_ac::ac_btype));
    return s;
}

Result<bool> pl_save_supplier_cis(const Book& c, std::string_view acode, const SupplierCis& s) {
    using R = Result<bool>;
    if (!c.rights().may_add(Area::purchase_ledger)) return R::refused(supplier_text::view_only);
    // Both ends are allowed, and the test is on the rate before rounding: 100.004 is refused
    // although it would round to 100.00.
    if (s.rate < Decimal(0) || s.rate > Decimal(100)) return R::refused("The deduction rate must be between 0 and 100.");
    if (s.btype < 0 || s.btype > 4) return R::refused("Please choose the business type from the list.");
    const std::vector<db::Assignment> v = {
        {pl_ac::ac_cis, Value(s.subcontractor ? "Y" : "N")},   {pl_ac::ac_cisrate, Value(s.rate.round(2))},
        {pl_ac::ac_cisvrn, Value(text::upper(text::trim(s.vrn)))}, {pl_ac::ac_utr, Value(text::upper(text::trim(s.utr)))},
        {pl_ac::ac_niref, Value(text::upper(text::trim(s.niref)))}, {pl_ac::ac_cisfn1, Value(text::trim(s.fname1))},
        {pl_ac::ac_cisfn2, Value(text::trim(s.fname2))},         {pl_ac::ac_cissur, Value(text::trim(s.surname))},
        {pl_ac::ac_btype, Value(Decimal(s.btype))},               {pl_ac::ac_comref, Value(text::trim(s.comref))}};
    // Measured on the values as they would be stored, trimmed and rounded, and before any table is
    // opened or lock taken.
    if (const std::optional<std::string> misfit = db::misfit("pl_ac", v)) return R::refused(*misfit);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    ac.set_order(pl_ac::by_code);
    if (!ac.seek_exact(code8(acode))) return R::refused(supplier_text::not_found);
    const int64_t rec = ac.recno();
    frame::HeldRecords held(c);
    if (!held.lock("pl_ac", rec)) return R::refused(supplier_text::locked);
    db::Transaction tx(ac.database());
    // False when the record can no longer be written at that number, which is reported as a
    // supplier not found.
    if (!ac.replace_at(rec, v)) return R::refused(supplier_text::not_found);
    tx.commit();
    return true;
}

}  // namespace acc::purchase
