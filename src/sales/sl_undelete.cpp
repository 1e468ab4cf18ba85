// Undeleting a sales transaction: a document posted afresh with its stock, any other kind
// given its own legs and its balance back.
#include "sales/sl_undelete.h"

#include <stdexcept>
#include <vector>

#include "data/tables_sl.h"
#include "frame/procs/allocation.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_proc.h"
#include "sales/sl_records.h"
#include "sales/sl_stock.h"

namespace acc::sales {

namespace {

using detail::r2;
using frame::HeldRecords;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_to = data::sl_to;
namespace sl_td = data::sl_td;

using R = frame::Result<Undeleted>;

bool blank(const std::string& s) { return text::trim(s).empty(); }

// Thrown by the steps inside the database transaction to leave it before its commit;
// sl_undelete_transaction catches it and returns its text as the reason of a refusal.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* const customer_locked_text =
    "Customer record locked by another form or user.  It must be released before this transaction can be undeleted.";

// 5. Current again, the deletion stamps gone.
void mark_current(const Book& c, db::Cursor& th, int64_t rec) {
    // The cursor is placed by record number, so the step does not depend on where earlier calls
    // left it.
    th.go(rec);
    th.replace({{sl_th::th_hist, Value(std::string(status::current))},
                {sl_th::th_dldate, Value(Date{})},
                {sl_th::th_dltime, Value(std::string())},
                {sl_th::th_dlwho, Value(std::string())},
                {sl_th::th_log, Value(frame::add_log(c, th.text(sl_th::th_log), "Undeleted"))}});
}

// 6. A document: posted afresh, its lines free of their old movements, its stock moved.
std::string post_again(const Book& c, db::Cursor& td, const std::string& code) {
    frame::Result<PostedDocument> p = sl_post_invoice(c, code, "N");
    // A posting that succeeds but returns no group is refused as well; it has no reason of its
    // own, so the text then stands alone.
    if (!p || blank(p->group)) throw Refusal(undelete_posting_failed_text(c.company()) + (p ? std::string() : p.reason()));
    td.set_order(sl_td::by_line);
    std::vector<int64_t> lines;
    // The record numbers are gathered first and the lines written afterwards, so the scan does not
    // walk records that are being changed.
    td.scan(code, [&](db::Cursor& r) {
        if (!blank(r.text(sl_td::td_mref))) lines.push_back(r.recno());
        return true;
    });
    for (int64_t r : lines)
        if (td.go(r)) td.replace(sl_td::td_mref, Value(std::string()));
    // This comes after td_mref has been emptied, so the stock posting meets lines that no longer
    // refer to their earlier movements. A failure here also undoes the new nominal posting, as
    // both are in the same transaction.
    if (frame::Result<bool> s = sl_post_stock(c, code); !s) throw Refusal(undelete_stock_failed_text + s.reason());
    return p->group;
}

// 7. Any other kind: the customer's balance and its own legs.
void restore_own(const Book& c, db::Cursor& th, db::Cursor& ac, int64_t rec, int64_t ac_rec, Undeleted& out) {
    th.go(rec);
    const Decimal value = th.number(sl_th::th_value), tax = th.number(sl_th::th_tax), ostdg = th.number(sl_th::th_ostdg);
    const Decimal full = detail::full_amount(th);
    ac.go(ac_rec);
    // The archive mark is cleared for every customer, so the account is in use again; an internal
    // customer gets this change alone, because its balance is left untouched.
    std::vector<db::Assignment> change = {{sl_ac::ac_archive, Value(std::string())}};
    if (ac.integer(sl_ac::ac_status) != customer_status::internal) {
        change.push_back({sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) + full))});
        // The tax share is worked out from what is outstanding on the transaction now, while the
        // balance above takes the full amount.
        change.push_back({sl_ac::ac_balvat, Value(r2(ac.number(sl_ac::ac_balvat) + frame::outstanding_tax(tax, ostdg, value)))});
    }
    ac.replace(change);
    frame::Result<nominal::RestoredLegs> legs = nominal::restore_deleted_postings(c, c.company().app_sl_code, th.text(sl_th::th_tcode));
    // The customer's balance has already been written at this point; throwing takes that change
    // back together with the header's.
    if (!legs) throw Refusal(legs.reason());
    out.notices = legs->notices;
}

}  // namespace

std::string undelete_posting_failed_text(const frame::CompanyContext& co) {
    // The text ends in blanks because the reason of the failed posting is appended to it.
    return "Failed to make new " + co.app_nl + " postings?  ";
}

frame::Result<Undeleted> sl_undelete_transaction(const Book& c, std::string_view ctcode) {
    const std::string code = detail::tcode_key(ctcode);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& to = tables.open("sl_to");
    db::Cursor& td = tables.open("sl_td");
    // 2. The transaction, its lock had at once, and still deleted.
    th.set_order(sl_th::by_code);
    // A missing transaction, one held elsewhere and one that is not deleted all give the same
    // text, so a caller cannot tell them apart by the reason.
    if (!th.seek_exact(code)) return R::refused(undelete_locked_text);
    const int64_t rec = th.recno();
    HeldRecords own(c, "sl_th");
    if (!own.lock({rec}, false)) return R::refused(undelete_locked_text);
    // The record is read again now that it is held: another user may have undeleted it between the
    // seek and the lock.
    th.go(rec);
    if (th.trimmed(sl_th::th_hist) != status::deleted) return R::refused(undelete_locked_text);
    const int type = static_cast<int>(th.integer(sl_th::th_type));
    if (type == kind::contra) return R::refused(undelete_contra_text);
    const std::string acode = th.text(sl_th::th_acode);
    const Date tdate = th.date(sl_th::th_tdate);
    // 3, 4. Its legs, and the customer.
    if (!nominal::has_postings(c, c.company().app_sl_code, code)) return R::refused(nominal::no_postings_text(c.company()));
    ac.set_order(sl_ac::by_code);
    if (!ac.seek_exact(acode)) return R::refused(undelete_no_customer_text);
    const int64_t ac_rec = ac.recno();
    // These holds, like the one on the transaction, are declared outside the try block, so they
    // outlive the database transaction and are released only after it has been committed or
    // abandoned. The one for the legs names no table, since hold_deleted_postings fills it.
    HeldRecords customer(c, "sl_ac"), turnover(c, "sl_to"), legs(c);
    if (!customer.lock({ac_rec}, true)) return R::refused(customer_locked_text);
    const bool document = kind::posts_as_document(type);
    SlStockLocks items(c, code);
    if (document) {
        // The turnover record the posting adds to, and the items its stock moves.
        std::string year = text::trim(text::left(nominal::get_nl_period(c, tdate), 4));
        if (year.empty()) year = c.company().app_year;
        to.set_order(sl_to::by_account_year);
        // A customer without a turnover record for that year is no obstacle: there is simply
        // nothing to lock. The key is the account as stored followed by the year in 4 characters.
        if (to.seek_exact(acode + text::pad_right(year, 4)) && !turnover.lock({to.recno()}, true))
            return R::refused("The customer's turnover record is in use.");
        if (!items.lock())
            return R::refused("Stock item " + items.refused() +
                              " is locked by another window or user. This lock must be released to continue.");
    } else if (frame::Result<bool> ok = nominal::hold_deleted_postings(c, legs, c.company().app_sl_code, code); !ok) {
        return R::refused(ok.reason());
    }

    Undeleted out;
    try {
        // Opened only now that every wait for a lock is over, so the transaction is not kept open
        // while another user finishes.
        db::Transaction txn(th.database());
        mark_current(c, th, rec);
        // Documents get new legs and keep the old ones deleted, while other kinds get their old
        // legs back. Doing both for one transaction would count it twice.
        if (document) out.group = post_again(c, td, code);
        else restore_own(c, th, ac, rec, ac_rec, out);
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        // Two database errors count as ordinary refusals: a record in use, and a value too wide
        // for its field, such as a balance that has grown too large. Anything else goes on to the
        // caller as an exception.
        if (e.number() != db::err_record_in_use && e.number() != db::err_value_too_wide) throw;
        return R::refused(e.what());
    }
    return out;
}

}  // namespace acc::sales
