// Deleting a sales transaction: the reversal of a posted one, the removal of one that
// was never posted.
#include "sales/sl_delete.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_so_sp.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/sl_order_totals.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_records.h"
#include "sales/sl_stock.h"
#include "sales/internal/sl_order_figures.h"
#include "sales/internal/sl_stock_support.h"
#include "stock/sc_ledger_calls.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_to = data::sl_to;
namespace sl_td = data::sl_td;
namespace sl_tc = data::sl_tc;
namespace sl_tx = data::sl_tx;
namespace sl_ta = data::sl_ta;
namespace sc_mo = data::sc_mo;
namespace sc_mh = data::sc_mh;
namespace so_tc = data::so_tc;

using R = frame::Result<Deleted>;

const char* const locked_message =
    "Customer transaction record can not be locked,\rit must be open by another form or user.";

bool blank(const std::string& s) { return text::trim(s).empty(); }

// A step that could not be done: the whole delete is undone.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Records of a table whose rows key on the transaction code, in an order.
std::vector<int64_t> rows_of(db::Cursor& cur, const db::IndexOrder& order, const std::string& code) {
    std::vector<int64_t> out;
    cur.set_order(order);
    cur.scan(code, [&](db::Cursor& r) {
        out.push_back(r.recno());
        return true;
    });
    return out;
}

// Deletes the movements of the document's header, rebuilds their items, clears both lines'
// movement codes and deletes the header when it is free. `only_lines`: only the movements
// the cost lines name (a posted document); otherwise every movement of the header.
void reverse_movements(const Book& c, StockTables& t, bool only_lines, HeldRecords& header_lock) {
    const int method = static_cast<int>(frame::read_setting(t.acst, data::ac_st::sc_cost_method).to_int64());
    std::set<std::string> items;
    auto drop = [&](const std::string& mref) {
        if (std::optional<std::string> item = stock::drop_movement(c, mref, false)) items.insert(*item);
    };
    for (const CostLine& l : t.cost_lines())
        if (!blank(l.mref)) drop(l.mref);
    if (!only_lines && !blank(t.doc.href)) {
        std::vector<std::string> mrefs;
        t.mo.set_order(sc_mo::by_document);
        t.mo.scan(t.doc.href, [&](db::Cursor& r) {
            mrefs.push_back(r.text(sc_mo::mo_mref));
            return true;
        });
        for (const std::string& mref : mrefs) drop(mref);
    }
    for (int64_t rec : rows_of(t.tc, sl_tc::by_ident, t.doc.tcode)) {
        t.tc.go(rec);
        if (!blank(t.tc.text(sl_tc::tc_mref))) t.tc.replace(sl_tc::tc_mref, Value(std::string()));
    }
    for (int64_t rec : rows_of(t.td, sl_td::by_line, t.doc.tcode)) {
        t.td.go(rec);
        if (!blank(t.td.text(sl_td::td_mref))) t.td.replace(sl_td::td_mref, Value(std::string()));
    }
    rebuild(c, t, items, method);
    if (!blank(t.doc.href)) {
        t.mh.set_order(sc_mh::by_href);
        // Deleted only when its lock was had at once; it has no movements left either way.
        if (t.mh.seek_exact(t.doc.href) && header_lock.lock({t.mh.recno()}, false)) stock::delete_document(c, t.doc.href);
    }
}

// The posting group deleted whole; false when it has no leg.
void lower_order_costs(const Book& c, StockTables& t, const std::string& code) {
    if (!frame::has_table(c.data, "so_tc")) return;
    db::Cursor* so = t.t.try_open("so_tc");
    if (!so) return;
    so->set_order(so_tc::by_line);
    for (int64_t r : rows_of(t.tc, sl_tc::by_ident, code)) {
        t.tc.go(r);
        const std::string link = t.tc.text(sl_tc::tc_icode);
        if (blank(link) || !so->seek_exact(link) || !so->lock_record()) continue;
        so->replace(so_tc::tc_qty_inv, Value(r2(so->number(so_tc::tc_qty_inv) - t.tc.number(sl_tc::tc_qty))));
        so->unlock_record();
    }
}

// Deletes the posting group's legs; false when it has none. A leg another session holds
// refuses the whole deletion.
bool delete_group(const Book& c, const std::string& group) {
    if (blank(group)) return false;
    const frame::Result<bool> gone = nominal::nl_delete_batch(c, group);
    if (!gone) throw Refusal(gone.reason());
    return *gone;
}

// Whether the purchase partner of a contra is there and posted (read only: the purchase
// ledger's own table).
bool purchase_partner_stands(const Book& c, const std::string& xtran) {
    if (blank(xtran) || !frame::has_table(c.data, "pl_th")) return false;
    frame::Borrowed pl(c);
    db::Cursor& xt = pl.open("pl_th");
    xt.set_order(data::pl_th::by_code);
    if (!xt.seek_exact(xtran)) return false;
    const std::string hist = xt.trimmed(data::pl_th::th_hist);
    return hist == status::current || hist == status::history;
}

}  // namespace

std::string sl_contra_partner(const Book& c, std::string_view tcode) {
    frame::Borrowed sl(c);
    db::Cursor& th = sl.open("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(tcode_key(tcode)) || th.integer(sl_th::th_type) != kind::contra) return {};
    const std::string hist = th.trimmed(sl_th::th_hist), xtran = th.text(sl_th::th_xtran);
    const bool posted = hist == status::current || hist == status::history;
    return posted && purchase_partner_stands(c, xtran) ? xtran : std::string();
}

frame::Result<Deleted> sl_delete_transaction(const Book& c, std::string_view ctcode, bool editing) {
    const frame::CompanyContext& co = c.company();
    const std::string code = tcode_key(ctcode);
    StockTables t(c);
    db::Cursor& th = t.th;
    db::Cursor& ac = t.ac;
    db::Cursor& to = t.t.open("sl_to");
    db::Cursor& tx = t.t.open("sl_tx");
    db::Cursor& ta = t.t.open("sl_ta");
    (void)ta;
    if (!t.find_doc(code)) return R::refused("Customer transaction could not be found?  ");
    const int64_t rec = t.doc.rec;
    const std::string hist = th.trimmed(sl_th::th_hist);
    const int type = t.doc.type;
    const bool posted = hist == status::current || hist == status::history;
    // A contra goes with its purchase partner: while that stands, the purchase ledger's
    // delete takes both; once it is deleted (or missing) this side follows it here.
    if (type == kind::contra && posted && purchase_partner_stands(c, th.text(sl_th::th_xtran)))
        return R::refused("A contra is deleted with its purchase ledger partner from the contra window; it can not be "
                          "deleted here.  ");
    static const std::set<std::string> removable = {"D", "W", "P", "A", "E", "I", "R"};
    if (!posted && !removable.count(hist)) return Deleted::untouched;
    const bool document = kind::posts_as_document(type);

    // Every lock waited for before the transaction opens.
    HeldRecords own(c, "sl_th");
    if (!own.lock({rec}, true)) return R::refused(locked_message);
    HeldRecords others(c, "sl_th"), customer(c, "sl_ac"), turnover(c, "sl_to"), header(c, "sc_mh");
    SlStockLocks items(c, code);
    const bool stock_goes = !editing && !blank(t.doc.href) &&
                            ((posted && document) || hist == status::advice_note || hist == status::internal);
    if (stock_goes && !items.lock())
        return R::refused("Stock item " + items.refused() +
                          " is locked by another window or user. This lock must be released to continue.");

    th.go(rec);
    const Decimal value = th.number(sl_th::th_value), tax = th.number(sl_th::th_tax);
    const Decimal full = full_amount(th), ostdg = th.number(sl_th::th_ostdg);
    const std::string group = th.text(sl_th::th_nlpost);
    const std::string order = th.text(sl_th::th_ocode);
    const bool unallocate = posted && full != ostdg;
    int64_t ac_rec = 0, to_rec = 0;
    bool internal = false;
    if (posted) {
        if (unallocate) {
            const Unallocation plan = sl_unallocate_plan(c, code);
            std::vector<int64_t> recs;
            th.set_order(sl_th::by_code);
            for (const std::string& x : plan.reopened)
                if (th.seek_exact(x)) recs.push_back(th.recno());
            for (const std::string& x : plan.allocating)
                if (x != code && th.seek_exact(x)) recs.push_back(th.recno());
            std::sort(recs.begin(), recs.end());
            if (!others.lock(recs, true)) return R::refused(locked_message);
        }
        ac.set_order(sl_ac::by_code);
        if (ac.seek_exact(t.doc.acode)) {
            ac_rec = ac.recno();
            internal = ac.integer(sl_ac::ac_status) == customer_status::internal;
            if (!internal && !customer.lock({ac_rec}, true))
                return R::refused(
                    "Customer record locked by another form or user.  It must be released before this transaction can be "
                    "deleted.");
        }
        if (document) {
            std::string year = text::trim(text::left(nominal::get_nl_period(c, t.doc.date), 4));
            if (year.empty()) year = co.app_year;
            to.set_order(sl_to::by_account_year);
            if (to.seek_exact(t.doc.acode + text::pad_right(year, 4))) {
                to_rec = to.recno();
                if (!turnover.lock({to_rec}, true)) return R::refused("The customer's turnover record is in use.");
            }
        }
    }

    // The legs of its posting group and their cash accounts.
    frame::HeldRecords legs(c);
    if ((posted || hist == status::internal) && !blank(group))
        if (frame::Result<bool> ok = nominal::hold_group_legs(c, legs, group); !ok) return R::refused(ok.reason());

    std::optional<std::string> missing_group;
    Deleted done = posted ? Deleted::reversed : Deleted::removed;
    try {
        db::Transaction txn(th.database());
        if (posted) {
            // 1. The nominal ledger, first, while nothing else is written.
            // A blank group means nothing was posted: nothing to find, nothing to warn of.
            // A contra's group went with its purchase partner, deleted first: nothing to warn of.
            if (!blank(group) && !delete_group(c, group) && type != kind::contra) missing_group = text::trim(group);
            // 2. Allocations.
            if (unallocate) {
                frame::Result<bool> u = sl_unallocate(c, code);
                if (!u) throw Refusal(u.reason());
            }
            // 3. The customer's balance.
            // The balance tax loses the tax in what it has outstanding now that its
            // allocations are undone.
            if (ac_rec && !internal) {
                th.go(rec);
                const std::string now_hist = th.trimmed(sl_th::th_hist);
                const bool stands = now_hist == status::current || now_hist == status::history;
                const Decimal left = stands ? th.number(sl_th::th_ostdg) : Decimal(0);
                ac.go(ac_rec);
                ac.replace({{sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) - full))},
                            {sl_ac::ac_balvat,
                             Value(r2(ac.number(sl_ac::ac_balvat) - frame::outstanding_tax(tax, left, value)))}});
            }
            // 4. Turnover.
            if (to_rec) {
                to.go(to_rec);
                to.replace(sl_to::to_value, Value(r2(to.number(sl_to::to_value) - r2(value - tax))));
            }
            // 5. Stock.
            if (document) {
                if (editing) {
                    for (int64_t r : rows_of(t.td, sl_td::by_line, code)) {
                        t.td.go(r);
                        if (!blank(t.td.text(sl_td::td_mref))) t.td.replace(sl_td::td_mref, Value(std::string()));
                    }
                    for (int64_t r : rows_of(t.tc, sl_tc::by_ident, code)) {
                        t.tc.go(r);
                        if (!blank(t.tc.text(sl_tc::tc_mref))) t.tc.replace(sl_tc::tc_mref, Value(std::string()));
                    }
                } else if (!blank(t.doc.href)) {
                    reverse_movements(c, t, true, header);
                }
            }
            // 6. The sales-order cost lines take back what the posting's cost lines added
            //    to their invoiced quantity (each lock had at once, or the line is left).
            lower_order_costs(c, t, code);
            //    The order lines take back the quantity an invoice's or credit note's
            //    posting added (the order header is recounted at the end).
            th.go(rec);
            if (const std::string ocode = th.text(sl_th::th_ocode); !blank(ocode)) {
                if (type == kind::invoice || type == kind::credit_note) {
                    std::vector<detail::OrderLineQty> lines;
                    for (int64_t r : rows_of(t.td, sl_td::by_line, code)) {
                        t.td.go(r);
                        lines.push_back({t.td.text(sl_td::td_icode), t.td.number(sl_td::td_qty)});
                    }
                    detail::move_order_lines_invoiced(c, ocode, lines, -1);
                }
            }
            // 7. The mark.
            th.go(rec);
            const DateTime now = c.now();
            std::string log = th.text(sl_th::th_log);
            if (missing_group)
                log = frame::add_log(c, log, nominal::nl_short_name(co) + " transaction " + *missing_group +
                                                 " could not be found during delete?");
            th.replace({{sl_th::th_hist, Value(std::string(status::deleted))},
                        {sl_th::th_href, Value(std::string())},
                        {sl_th::th_dldate, Value(now.date())},
                        {sl_th::th_dltime, Value(now.time_text())},
                        {sl_th::th_dlwho, Value(text::left(c.user, 6))},
                        {sl_th::th_log, Value(frame::add_log(c, log, "Deleted"))}});
        } else {
            if (hist == status::internal) delete_group(c, group);
            if (stock_goes) reverse_movements(c, t, false, header);
            for (int64_t r : rows_of(tx, sl_tx::by_transaction, code))
                if (tx.go(r)) tx.delete_record();
            for (int64_t r : rows_of(t.td, sl_td::by_line, code))
                if (t.td.go(r)) t.td.delete_record();
            for (int64_t r : rows_of(t.tc, sl_tc::by_ident, code))
                if (t.tc.go(r)) t.tc.delete_record();
            if (th.go(rec)) th.delete_record();
        }
        // The order the document named equals a recount of its documents again.
        if (!blank(order)) update_sales_order(c, order, t.doc.acode);
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        if (e.number() != db::err_record_in_use && e.number() != db::err_value_too_wide) throw;
        return R::refused(e.what());
    }
    // The caller's lock on the transaction goes with the delete.
    if (th.locked_record() == rec) th.unlock_record();
    if (missing_group)
        frame::warning(c, co.app_nl + " transaction number " + *missing_group + " could not be found during delete?");
    return done;
}

}  // namespace acc::sales
