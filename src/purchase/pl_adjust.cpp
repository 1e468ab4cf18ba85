// Saving supplier adjustments and write-offs: the header, its tax row, the supplier's
// balance and the legs in one posting group, then the allocation asked for.
#include "purchase/pl_adjust.h"

#include <algorithm>

#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tran_short.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "nominal/nl_document_legs.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_support.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_records.h"
#include "purchase/pl_rows.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_tx = data::pl_tx;
namespace pl_ac = data::pl_ac;
namespace ac_st = data::ac_st;

using detail::blank;
using detail::key;
using detail::r2;
using detail::Refusal;

std::string word_of(int type) { return type == kind::write_off ? "write off" : "adjustment"; }

// On success `ac` stands on the entry's supplier and `code` holds the tax code record, if there is
// one. pl_adjust_save relies on both.
frame::Result<bool> check_entry(const frame::Book& c, const sales::AdjustEntry& e, db::Cursor& ac,
                                std::optional<sales::TaxCodeRecord>& code) {
    using R = frame::Result<bool>;
    const frame::CompanyContext& co = c.company();
    if (e.type != kind::adjustment && e.type != kind::write_off) return R::refused("Unknown purchase transaction type?");
    ac.set_order(pl_ac::by_code);
    if (blank(e.acode) || !ac.seek_exact(e.acode)) return R::refused("You must select a supplier");
    return sales::adjust_entry_check(c, e, !co.app_notax_pl, "suppliers", code);
}

}  // namespace

std::string pl_adjust_account(const frame::Book& c, int type) {
    return text::left(frame::read_setting(c, type == kind::write_off ? ac_st::pl_write_off_account
                                                                     : ac_st::pl_adjustment_account),
                      8);
}

// The save runs these checks again and adds its own for an edit, the supplier lock and the
// posting, so passing here does not mean that the save will succeed.
frame::Result<bool> pl_adjust_check(const frame::Book& c, const sales::AdjustEntry& e) {
    frame::Borrowed tables(c);
    std::optional<sales::TaxCodeRecord> code;
    return check_entry(c, e, tables.open("pl_ac"), code);
}

std::string pl_adjust_account_of(const frame::Book& c, std::string_view tcode) {
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    th.set_order(pl_th::by_code);
    // Without a posting group there are no legs to look through, so the answer is empty.
    if (!th.seek_exact(key(tcode)) || blank(th.text(pl_th::th_nlpost))) return {};
    const std::string group = th.text(pl_th::th_nlpost), code = th.text(pl_th::th_tcode);
    const std::string creditors = text::left(frame::read_setting(c, ac_st::pl_creditors_control), 8);
    db::Cursor& nl = tables.open("nl_th");
    nl.set_order(data::nl_th::by_group);
    std::string account;
    nl.scan(group, [&](db::Cursor& r) {
        // A group can hold legs of more than one transaction, as an edit deletes the old one and
        // posts the new one in the same group. Legs with another transaction code are therefore
        // passed over, as is the creditors control leg. Returning true goes on to the next leg,
        // and false stops at the first that fits.
        if (r.text(data::nl_th::th_tcode) != code || r.text(data::nl_th::th_ncode) == creditors) return true;
        account = r.text(data::nl_th::th_ncode);
        return false;
    });
    return account;
}

// Checks and locks come first, then everything is written in one database transaction. A refusal
// on the way leaves before txn.commit(), so an edit never ends with the old transaction deleted
// and no new one posted.
frame::Result<PlAdjustSaved> pl_adjust_save(const frame::Book& c, const sales::AdjustEntry& e, std::string_view replaces) {
    using R = frame::Result<PlAdjustSaved>;
    const frame::CompanyContext& co = c.company();
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& tx = tables.open("pl_tx");
    db::Cursor& ac = tables.open("pl_ac");
    tables.open("pl_ta");
    std::optional<sales::TaxCodeRecord> code;
    if (frame::Result<bool> ok = check_entry(c, e, ac, code); !ok) return R::refused(ok.reason());
    // Remembered because `ac` is moved to look up the old transaction's supplier and has to come
    // back here.
    const int64_t ac_rec = ac.recno();
    const std::string word = word_of(e.type), accno = ac.text(pl_ac::ac_accno);
    // The replaced one: what the new one carries over from it.
    const bool editing = !blank(replaces);
    const std::string old_code = editing ? key(replaces) : std::string();
    std::string dispute, discode, cwho, ctime;
    Date cdate;
    std::vector<int64_t> suppliers = {ac_rec};
    if (editing) {
        th.set_order(pl_th::by_code);
        // The kind must match too, so an adjustment can not be replaced by a write-off or the
        // reverse.
        if (!th.seek_exact(old_code) || th.integer(pl_th::th_type) != e.type)
            return R::refused("Supplier " + word + " record not found?  ");
        if (!status::posted(th.trimmed(pl_th::th_hist))) return R::refused("This " + word + " has been deleted already.  ");
        // This tests the date of the transaction being replaced, not the date keyed in the new
        // entry.
        if (!frame::check_date_ok(c, Value(th.date(pl_th::th_tdate))))
            return R::refused("This " + word + " is from an accounting period that has been closed.  ");
        if (!th.date(pl_th::th_taxrep).blank())
            return R::refused("This " + word + " is in a tax return and can not be changed.  ");
        // Copied now, while `th` still stands on the old header; the new header takes these values
        // once the old one has been deleted.
        dispute = th.text(pl_th::th_dispute), discode = th.text(pl_th::th_discode);
        cdate = th.date(pl_th::th_cdate), ctime = th.text(pl_th::th_ctime), cwho = th.text(pl_th::th_cwho);
        // An edit may move the amount to another supplier. The old supplier's record then has to
        // be locked as well, since deleting the old transaction affects its balance. The same
        // supplier is not listed twice.
        if (ac.seek_exact(th.text(pl_th::th_acode)) && ac.recno() != ac_rec) suppliers.push_back(ac.recno());
        // Sorting gives the same list whichever way the move goes: from record 9 to 4, or from 4
        // to 9, the lock is asked for 4 and then 9.
        std::sort(suppliers.begin(), suppliers.end());
        // Back to the entry's supplier, because the department and the new header's account code
        // are read from `ac` below.
        ac.go(ac_rec);
    }
    std::string dept = ac.text(pl_ac::ac_dept);
    if (blank(dept)) dept = text::left(frame::read_setting(c, ac_st::pl_default_department), 8);
    const std::string creditors = text::left(frame::read_setting(c, ac_st::pl_creditors_control), 8);
    const std::string account = text::pad_right(text::left(e.ncode, 8), 8);
    const sales::AdjustAmounts a = sales::adjust_amounts(e);
    const std::string desc = text::rtrim(e.desc), who = text::left(c.user, 6);

    // Declared outside the try block, so the locks outlast the transaction: another user can not
    // take the supplier between the balance update and the commit.
    frame::HeldRecords held(c, "pl_ac");
    if (!held.lock(suppliers, true)) return R::refused(detail::supplier_locked);

    PlAdjustSaved out;
    // The whole value is outstanding until an allocation reduces it.
    out.ostdg = a.value;
    try {
        db::Transaction txn(th.database());
        {
            // The group lives in this inner block, so it is committed and gone before the
            // allocation starts. The delete of an old transaction runs while it is open, which
            // puts its legs in the same group.
            nominal::PostingGroup g(c);
            out.group = g.code();
            if (editing)
                if (frame::Result<PlDeleted> d = pl_delete_transaction(c, old_code, true); !d) throw Refusal(d.reason());
            // Taken before the dispute is moved, since pl_dispute_handler needs both the old and
            // the new code.
            out.tcode = frame::get_new_code(c, frame::counter::pl_transaction, pl_th::by_code, pl_th::th_tcode);
            if (editing)
                if (frame::Result<bool> moved = pl_dispute_handler(c, old_code, out.tcode); !moved)
                    throw Refusal(moved.reason());
            const DateTime now = c.now();
            Header h;
            h.tcode = out.tcode;
            h.acode = ac.text(pl_ac::ac_acode);
            h.type = e.type;
            h.hist = status::current;
            h.tdate = e.date;
            h.ref = e.type == kind::write_off ? std::string() : who;
            h.desc = desc;
            h.dept = dept;
            h.curr = text::trim(co.app_currency);
            // These entries are always in the base currency, so the currency amounts equal the
            // base ones.
            h.value = h.cvalue = h.ostdg = a.value;
            h.tax = h.ctax = a.tax;
            h.tax1 = h.ctax1 = a.level[0], h.tax2 = h.ctax2 = a.level[1];
            h.tax3 = h.ctax3 = a.level[2], h.tax4 = h.ctax4 = a.level[3];
            h.nlpost = g.code();
            h.notes = e.notes;
            h.cdate = now.date(), h.ctime = now.time_text().substr(0, 5), h.cwho = who;
            // The creation stamp set above is overwritten with the old one, and the present time
            // and user go into the edit stamp instead.
            if (editing) {
                h.cdate = cdate, h.ctime = ctime, h.cwho = cwho;
                h.eddate = now.date(), h.edtime = now.time_text().substr(0, 5), h.edwho = who;
                h.dispute = dispute, h.discode = discode;
            }
            th.append(h.row());
            // Kept so that `th` can be put back on the new header after the legs are posted.
            const int64_t new_rec = th.recno();
            if (code) {
                TaxRow x;
                x.tcode = out.tcode;
                x.taxcode = code->code;
                x.tdate = e.date;
                x.desc = text::left(code->desc, 30);
                x.goods = x.cgoods = a.net;
                x.rate1 = code->rate[0], x.rate2 = code->rate[1], x.rate3 = code->rate[2], x.rate4 = code->rate[3];
                x.ncode1 = code->ncode[0], x.ncode2 = code->ncode[1], x.ncode3 = code->ncode[2], x.ncode4 = code->ncode[3];
                x.tax1 = x.ctax1 = a.level[0], x.tax2 = x.ctax2 = a.level[1];
                x.tax3 = x.ctax3 = a.level[2], x.tax4 = x.ctax4 = a.level[3];
                x.tax = x.ctax = a.tax;
                tx.append(x.row());
            }
            ac.go(ac_rec);  // the balance as the old one's delete left it
            // The value is added with its sign: a write-off of -20.00 takes a balance of 100.00 to
            // 80.00. The record must be read again after the delete, or an edit for the same
            // supplier would add to a stale balance. Value is passed twice to outstanding_tax
            // because nothing is allocated yet.
            ac.replace({{pl_ac::ac_balance, Value(r2(ac.number(pl_ac::ac_balance) + a.value))},
                        {pl_ac::ac_balvat, Value(r2(ac.number(pl_ac::ac_balvat) + frame::outstanding_tax(a.tax, a.value, a.value)))},
                        {pl_ac::ac_archive, Value("")}});

            const std::string leg_desc = nominal::get_nl_tran_desc(co, accno, data::tran_short(e.type), h.ref, desc);
            // A leg of `amount` (+ debit, - credit).
            auto post = [&](const std::string& to, const Decimal& amount, const std::string& text_of_leg,
                            const std::string& what) {
                if (amount.is_zero()) return;
                // The sign picks the side, and the other side gets zero: 100.00 is a debit of
                // 100.00, -120.00 a credit of 120.00.
                const std::string n = g.post(to, nominal::nl_purchase_source(co), e.date, text_of_leg, dept, out.tcode,
                                             amount > 0 ? amount : Decimal(0), amount < 0 ? -amount : Decimal(0),
                                             nominal::NlPostMore{.notes = e.notes});
                // A blank code means the leg was refused. Throwing abandons the whole save,
                // including the header and balance already written.
                if (blank(n)) throw Refusal(nominal::leg_refused(g, word, what, to));
            };
            // With a value of 120.00, a net of 100.00 and tax of 20.00, the control account is
            // credited 120.00 and the other two accounts are debited 100.00 and 20.00, so the legs
            // sum to zero. A negative entry swaps the sides.
            post(creditors, -a.value, leg_desc, "creditors control account");
            post(account, a.net, leg_desc, e.type == kind::write_off ? "write off account" : "adjustment account");
            // `code` is read only for a level with tax on it, so an entry without a tax code must
            // have every level at zero.
            for (int l = 0; l < frame::tax_level_count; ++l)
                if (!a.level[l].is_zero())
                    post(code->ncode[l], a.level[l], leg_desc + "  " + text::trim(co.app_tax_short) + " " + co.app_tax_level[l],
                         "tax level " + std::to_string(l + 1) + " account");
            // This plain return also skips txn.commit(), so it has the same effect as a thrown
            // Refusal.
            if (const frame::Result<bool> posted = g.commit(); !posted)
                return R::refused("Can not post the " + word + ": " + posted.reason());
            // Must be read before the block ends, because the group goes with it.
            out.warnings = g.warnings();
            th.go(new_rec);
        }
        // A refused allocation does not undo the posting: the reason goes into `out` and the save
        // still commits. When 30.00 of a 50.00 adjustment is allocated, 20.00 stays outstanding.
        if (!blank(e.allocate_to)) {
            frame::Result<Allocated> al = pl_allocate(c, out.tcode, key(e.allocate_to));
            out.allocated = al.ok();
            if (!al) out.allocation_refused = al.reason();
            else out.ostdg = r2(a.value - al->amount);
        }
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& x) {
        // Just these two database errors become a refusal the user can read; others are thrown on
        // to the caller. In either case the transaction has already been left uncommitted, as
        // `txn` belongs to the try block.
        if (x.number() != db::err_value_too_wide && x.number() != db::err_record_in_use) throw;
        return R::refused("Can not post the " + word + ": " + x.what());
    }
    return out;
}

}  // namespace acc::purchase
