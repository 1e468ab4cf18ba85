// Undeleting a purchase transaction: the supplier's balance and a document's turnover
// back, and its own deleted legs.
#include "purchase/pl_undelete.h"

#include <stdexcept>
#include <vector>

#include "data/tables_pl_po.h"
#include "frame/procs/allocation.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_support.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

using detail::r2;
namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace pl_to = data::pl_to;

using R = frame::Result<PlUndeleted>;

// Carries a refused restore out of the transaction before its commit, so the balance and turnover
// already written are not kept.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* const locked_text = "Supplier transaction record cannot be locked,\rit must be open by another form or user.";
const char* const supplier_locked_text =
    "Supplier record locked by another form or user.  It must be released before this transaction can be undeleted.";

// The transaction as the undelete finds it.
struct Deleted {
    // A to_rec of 0 means the supplier has no turnover record for the year, and write_back then
    // appends one.
    int64_t rec = 0, ac_rec = 0, to_rec = 0;
    int type = 0;
    std::string acode, year;
    Decimal value, tax, full, ostdg;
};

// The supplier's balance, then the transaction, then a document's turnover.
void write_back(const Book& c, db::Cursor& th, db::Cursor& ac, db::Cursor& to, const Deleted& d) {
    // The balances are read again here, under the supplier's lock, and added to. With value 120,
    // tax 20 and th_cisded 10, ac_balance rises by 110, while a document's turnover rises by 100.
    ac.go(d.ac_rec);
    ac.replace({{pl_ac::ac_balance, Value(r2(ac.number(pl_ac::ac_balance) + d.full))},
                {pl_ac::ac_balvat, Value(r2(ac.number(pl_ac::ac_balvat) + frame::outstanding_tax(d.tax, d.ostdg, d.value)))},
                {pl_ac::ac_archive, Value(std::string())}});
    th.go(d.rec);
    th.replace({{pl_th::th_hist, Value(std::string(status::current))},
                {pl_th::th_dldate, Value(Date{})},
                {pl_th::th_dltime, Value(std::string())},
                {pl_th::th_dlwho, Value(std::string())},
                {pl_th::th_log, Value(frame::add_log(c, th.text(pl_th::th_log), log_text::undeleted))}});
    // Payments and other kinds that are not documents never counted as turnover, so they stop
    // here.
    if (!kind::is_document(d.type)) return;
    const Decimal goods = r2(d.value - d.tax);
    if (d.to_rec) {
        to.go(d.to_rec);
        to.replace(pl_to::to_value, Value(r2(to.number(pl_to::to_value) + goods)));
    } else {
        to.append({{pl_to::to_acode, Value(d.acode)}, {pl_to::to_year, Value(d.year)}, {pl_to::to_value, Value(goods)}});
    }
}

}  // namespace

// Works in three stages: checks that need no lock, then the locks with a second look at the
// transaction, then the writes in one database transaction. A refusal at any stage leaves the
// books as they were.
frame::Result<PlUndeleted> pl_undelete_transaction(const Book& c, std::string_view ctcode) {
    const std::string code = detail::key(ctcode);
    // The ledger's documents post under its own source ("PL " or "AP "), its money and
    // contras under the company's posting source: the legs are looked for under both.
    std::string source = c.company().app_pl_code;
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& to = tables.open("pl_to");
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(code) || th.trimmed(pl_th::th_hist) != status::deleted) return R::refused(undelete_not_found_text);
    Deleted d;
    d.rec = th.recno();
    d.type = static_cast<int>(th.integer(pl_th::th_type));
    // Refused before any lock is taken.
    if (d.type == kind::contra) return R::refused("A contra can not be undeleted.  ");
    d.acode = th.text(pl_th::th_acode);
    // Whichever source has postings stays in source, and the same one is used below to hold and to
    // restore the legs. With none under either, the undelete is refused rather than bringing back
    // a balance without its postings.
    if (!nominal::has_postings(c, source, code)) source = nominal::nl_purchase_source(c.company());
    if (!nominal::has_postings(c, source, code)) return R::refused(nominal::no_postings_text(c.company()));
    ac.set_order(pl_ac::by_code);
    if (!ac.seek_exact(d.acode)) return R::refused(undelete_no_supplier_text);
    d.ac_rec = ac.recno();

    // Every lock waited for before the transaction opens; the transaction read again under its own.
    frame::HeldRecords own(c, "pl_th"), supplier(c, "pl_ac"), turnover(c, "pl_to"), legs(c);
    if (!own.lock({d.rec}, true)) return R::refused(locked_text);
    th.go(d.rec);
    // Another user may have undeleted it between the first read and the lock; without this second
    // test its amount would be added to the supplier twice.
    if (th.trimmed(pl_th::th_hist) != status::deleted) return R::refused(undelete_not_found_text);
    // The amounts are read only now, under the lock, so they cannot change before write_back uses
    // them.
    d.value = th.number(pl_th::th_value), d.tax = th.number(pl_th::th_tax), d.ostdg = th.number(pl_th::th_ostdg);
    d.full = r2(d.value - th.number(pl_th::th_cisded));
    if (!supplier.lock({d.ac_rec}, true)) return R::refused(supplier_locked_text);
    if (kind::is_document(d.type)) {
        // The year is the first four characters of the period holding the transaction date, so a
        // period beginning 2024 gives 2024. If that is blank, the company's current year stands
        // in. Padding to 4 makes acode plus year match the index key.
        d.year = text::trim(text::left(nominal::get_nl_period(c, th.date(pl_th::th_tdate)), 4));
        if (d.year.empty()) d.year = c.company().app_year;
        d.year = text::pad_right(d.year, 4);
        to.set_order(pl_to::by_account_year);
        // When no record is found there is nothing to lock, and to_rec stays 0.
        if (to.seek_exact(d.acode + d.year)) {
            d.to_rec = to.recno();
            if (!turnover.lock({d.to_rec}, true)) return R::refused("The supplier's turnover record is in use.");
        }
    }
    // The legs are held last, still ahead of the transaction, so that restoring them need not wait
    // for another user while writes are open.
    if (frame::Result<bool> ok = nominal::hold_deleted_postings(c, legs, source, code); !ok) return R::refused(ok.reason());

    PlUndeleted out;
    try {
        db::Transaction txn(th.database());
        write_back(c, th, ac, to, d);
        // Runs after the ledger's own writes but in the same transaction, so a leg that cannot be
        // restored takes those back too.
        frame::Result<nominal::RestoredLegs> restored = nominal::restore_deleted_postings(c, source, code);
        if (!restored) throw Refusal(restored.reason());
        out.notices = restored->notices;
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        // Only a record in use or a value too wide is reported as a refusal; the rest is thrown
        // on.
        if (e.number() != db::err_record_in_use && e.number() != db::err_value_too_wide) throw;
        return R::refused(e.what());
    }
    return out;
}

}  // namespace acc::purchase
