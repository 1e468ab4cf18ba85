// Deleting a sales transaction: the reversal of a posted one, the removal of one that
// was never posted.
#include "sales/sl_delete.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_so_sp.h"
#include "data/tables_sl.h"
#include "frame/procs/cleared_rows.h"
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

// The transaction as the delete finds it.
struct Doomed {
    std::string code;
    int64_t rec = 0;
    std::string hist;
    int type = 0;
    bool posted = false, document = false;
    // Read under its lock.
    Decimal value, tax, full, ostdg;
    std::string group, order;
    bool unallocate = false;
};

// The records a posted transaction's reversal writes beside it, and their holders.
struct ReversalLocks {
    HeldRecords& others;
    HeldRecords& customer;
    HeldRecords& turnover;
    int64_t ac_rec = 0, to_rec = 0;
    bool internal = false;
};

// The header's amounts, its posting group and its order, read under its lock.
void read_doomed(db::Cursor& th, Doomed& d) {
    th.go(d.rec);
    d.value = th.number(sl_th::th_value);
    d.tax = th.number(sl_th::th_tax);
    d.full = full_amount(th);
    d.ostdg = th.number(sl_th::th_ostdg);
    d.group = th.text(sl_th::th_nlpost);
    d.order = th.text(sl_th::th_ocode);
    d.unallocate = d.posted && d.full != d.ostdg;
}

// The records a reversal writes: the transactions its allocations reopen or that allocate
// it, the customer (not an internal one) and the year's turnover record. Empty when all
// are held, else why not.
std::optional<std::string> lock_reversed_records(const Book& c, StockTables& t, db::Cursor& to, const Doomed& d,
                                                 ReversalLocks& locks) {
    db::Cursor& th = t.th;
    db::Cursor& ac = t.ac;
    if (d.unallocate) {
        const Unallocation plan = sl_unallocate_plan(c, d.code);
        std::vector<int64_t> recs;
        th.set_order(sl_th::by_code);
        for (const std::string& x : plan.reopened)
            if (th.seek_exact(x)) recs.push_back(th.recno());
        for (const std::string& x : plan.allocating)
            if (x != d.code && th.seek_exact(x)) recs.push_back(th.recno());
        std::sort(recs.begin(), recs.end());
        if (!locks.others.lock(recs, true)) return std::string(locked_message);
    }
    ac.set_order(sl_ac::by_code);
    if (ac.seek_exact(t.doc.acode)) {
        locks.ac_rec = ac.recno();
        locks.internal = ac.integer(sl_ac::ac_status) == customer_status::internal;
        if (!locks.internal && !locks.customer.lock({locks.ac_rec}, true))
            return "Customer record locked by another form or user.  It must be released before this transaction can be "
                   "deleted.";
    }
    if (d.document) {
        std::string year = text::trim(text::left(nominal::get_nl_period(c, t.doc.date), 4));
        if (year.empty()) year = c.company().app_year;
        to.set_order(sl_to::by_account_year);
        if (to.seek_exact(t.doc.acode + text::pad_right(year, 4))) {
            locks.to_rec = to.recno();
            if (!locks.turnover.lock({locks.to_rec}, true)) return "The customer's turnover record is in use.";
        }
    }
    return std::nullopt;
}

// 3. The customer's balance. The balance tax loses the tax in what it has outstanding
// now that its allocations are undone.
void take_off_balance(db::Cursor& th, db::Cursor& ac, const Doomed& d, const ReversalLocks& locks) {
    if (!locks.ac_rec || locks.internal) return;
    th.go(d.rec);
    const std::string now_hist = th.trimmed(sl_th::th_hist);
    const bool stands = now_hist == status::current || now_hist == status::history;
    const Decimal left = stands ? th.number(sl_th::th_ostdg) : Decimal(0);
    ac.go(locks.ac_rec);
    ac.replace({{sl_ac::ac_balance, Value(r2(ac.number(sl_ac::ac_balance) - d.full))},
                {sl_ac::ac_balvat, Value(r2(ac.number(sl_ac::ac_balvat) - frame::outstanding_tax(d.tax, left, d.value)))}});
}

// 4. Turnover.
void take_off_turnover(db::Cursor& to, const Doomed& d, const ReversalLocks& locks) {
    if (!locks.to_rec) return;
    to.go(locks.to_rec);
    to.replace(sl_to::to_value, Value(r2(to.number(sl_to::to_value) - r2(d.value - d.tax))));
}

// 5. Stock: an edit only unlinks the lines from their movements; a delete reverses the
// movements the cost lines name.
void reverse_stock(const Book& c, StockTables& t, const Doomed& d, bool editing, HeldRecords& header) {
    if (!d.document) return;
    if (editing) {
        for (int64_t r : rows_of(t.td, sl_td::by_line, d.code)) {
            t.td.go(r);
            if (!blank(t.td.text(sl_td::td_mref))) t.td.replace(sl_td::td_mref, Value(std::string()));
        }
        for (int64_t r : rows_of(t.tc, sl_tc::by_ident, d.code)) {
            t.tc.go(r);
            if (!blank(t.tc.text(sl_tc::tc_mref))) t.tc.replace(sl_tc::tc_mref, Value(std::string()));
        }
    } else if (!blank(t.doc.href)) {
        reverse_movements(c, t, true, header);
    }
}

// The order lines take back the quantity an invoice's or credit note's posting added
// (the order header is recounted at the end).
void take_back_order_lines(const Book& c, StockTables& t, const Doomed& d) {
    t.th.go(d.rec);
    const std::string ocode = t.th.text(sl_th::th_ocode);
    if (blank(ocode) || (d.type != kind::invoice && d.type != kind::credit_note)) return;
    std::vector<detail::OrderLineQty> lines;
    for (int64_t r : rows_of(t.td, sl_td::by_line, d.code)) {
        t.td.go(r);
        lines.push_back({t.td.text(sl_td::td_icode), t.td.number(sl_td::td_qty)});
    }
    detail::move_order_lines_invoiced(c, ocode, lines, -1);
}

// 7. The mark: deleted, when and by whom, and in its log a posting group not found.
void mark_deleted(const Book& c, db::Cursor& th, const Doomed& d, const std::optional<std::string>& missing_group) {
    th.go(d.rec);
    const DateTime now = c.now();
    std::string log = th.text(sl_th::th_log);
    if (missing_group)
        log = frame::add_log(c, log, nominal::nl_short_name(c.company()) + " transaction " + *missing_group +
                                         " could not be found during delete?");
    th.replace({{sl_th::th_hist, Value(std::string(status::deleted))},
                {sl_th::th_href, Value(std::string())},
                {sl_th::th_dldate, Value(now.date())},
                {sl_th::th_dltime, Value(now.time_text())},
                {sl_th::th_dlwho, Value(text::left(c.user, 6))},
                {sl_th::th_log, Value(frame::add_log(c, log, "Deleted"))}});
}

// The reversal of a posted transaction, in this order; the posting group not found, if
// any, in `missing_group`.
void reverse_posted(const Book& c, StockTables& t, db::Cursor& to, const Doomed& d, bool editing,
                    const ReversalLocks& locks, HeldRecords& header, std::optional<std::string>& missing_group) {
    // 1. The nominal ledger, first, while nothing else is written.
    // A blank group means nothing was posted: nothing to find, nothing to warn of.
    // A contra's group went with its purchase partner, deleted first: nothing to warn of.
    if (!blank(d.group) && !delete_group(c, d.group) && d.type != kind::contra) missing_group = text::trim(d.group);
    // 2. Allocations.
    if (d.unallocate) {
        frame::Result<bool> u = sl_unallocate(c, d.code);
        if (!u) throw Refusal(u.reason());
    }
    take_off_balance(t.th, t.ac, d, locks);
    take_off_turnover(to, d, locks);
    reverse_stock(c, t, d, editing, header);
    // 6. The sales-order cost lines take back what the posting's cost lines added
    //    to their invoiced quantity (each lock had at once, or the line is left).
    lower_order_costs(c, t, d.code);
    take_back_order_lines(c, t, d);
    mark_deleted(c, t.th, d, missing_group);
}

// The removal of a transaction never posted: an internal one's group, its stock when it
// goes, its tax rows, lines, cost lines and header.
void remove_unposted(const Book& c, StockTables& t, db::Cursor& tx, const Doomed& d, bool stock_goes,
                     HeldRecords& header) {
    if (d.hist == status::internal) delete_group(c, d.group);
    if (stock_goes) reverse_movements(c, t, false, header);
    for (int64_t r : rows_of(tx, sl_tx::by_transaction, d.code))
        if (tx.go(r)) tx.delete_record();
    for (int64_t r : rows_of(t.td, sl_td::by_line, d.code))
        if (t.td.go(r)) t.td.delete_record();
    for (int64_t r : rows_of(t.tc, sl_tc::by_ident, d.code))
        if (t.tc.go(r)) t.tc.delete_record();
    if (t.th.go(d.rec)) t.th.delete_record();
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
    Doomed d;
    d.code = tcode_key(ctcode);
    StockTables t(c);
    db::Cursor& th = t.th;
    db::Cursor& to = t.t.open("sl_to");
    db::Cursor& tx = t.t.open("sl_tx");
    t.t.open("sl_ta");
    if (!t.find_doc(d.code)) return R::refused("Customer transaction could not be found?  ");
    d.rec = t.doc.rec;
    d.hist = th.trimmed(sl_th::th_hist);
    d.type = t.doc.type;
    d.posted = d.hist == status::current || d.hist == status::history;
    // A contra goes with its purchase partner: while that stands, the purchase ledger's
    // delete takes both; once it is deleted (or missing) this side follows it here.
    if (d.type == kind::contra && d.posted && purchase_partner_stands(c, th.text(sl_th::th_xtran)))
        return R::refused("A contra is deleted with its purchase ledger partner from the contra window; it can not be "
                          "deleted here.  ");
    static const std::set<std::string> removable = {"D", "W", "P", "A", "E", "I", "R"};
    if (!d.posted && !removable.count(d.hist)) return Deleted::untouched;
    d.document = kind::posts_as_document(d.type);

    // Every lock waited for before the transaction opens.
    HeldRecords own(c, "sl_th");
    if (!own.lock({d.rec}, true)) return R::refused(locked_message);
    HeldRecords others(c, "sl_th"), customer(c, "sl_ac"), turnover(c, "sl_to"), header(c, "sc_mh");
    SlStockLocks items(c, d.code);
    const bool stock_goes = !editing && !blank(t.doc.href) &&
                            ((d.posted && d.document) || d.hist == status::advice_note || d.hist == status::internal);
    if (stock_goes && !items.lock())
        return R::refused("Stock item " + items.refused() +
                          " is locked by another window or user. This lock must be released to continue.");
    read_doomed(th, d);
    ReversalLocks locks{others, customer, turnover};
    if (d.posted)
        if (std::optional<std::string> why = lock_reversed_records(c, t, to, d, locks)) return R::refused(*why);

    // The legs of its posting group and their cash accounts.
    frame::HeldRecords legs(c);
    if ((d.posted || d.hist == status::internal) && !blank(d.group))
        if (frame::Result<bool> ok = nominal::hold_group_legs(c, legs, d.group); !ok) return R::refused(ok.reason());

    std::optional<std::string> missing_group;
    try {
        db::Transaction txn(th.database());
        if (d.posted)
            reverse_posted(c, t, to, d, editing, locks, header, missing_group);
        else
            remove_unposted(c, t, tx, d, stock_goes, header);
        // The order the document named equals a recount of its documents again.
        if (!blank(d.order)) update_sales_order(c, d.order, t.doc.acode);
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        if (e.number() != db::err_record_in_use && e.number() != db::err_value_too_wide) throw;
        return R::refused(e.what());
    }
    // The caller's lock on the transaction goes with the delete.
    if (th.locked_record() == d.rec) th.unlock_record();
    if (missing_group)
        frame::warning(c, c.company().app_nl + " transaction number " + *missing_group + " could not be found during delete?");
    return d.posted ? Deleted::reversed : Deleted::removed;
}

frame::Result<ClearedTransactions> sl_clear_deleted(const Book& c, Date cutoff) {
    using CR = frame::Result<ClearedTransactions>;
    ClearedTransactions out;
    if (cutoff.blank()) return out;
    frame::Borrowed t(c);
    db::Cursor& th = t.open("sl_th");
    th.set_order(sl_th::by_history_date);
    struct Row {
        int64_t recno;
        std::string code, order, acode;
        Decimal value;
    };
    const std::string from(status::deleted), to = from + cutoff.dtos();
    auto doomed = [&] {
        std::vector<Row> rows;
        th.scan_range_fields(from, to,
                             {sl_th::th_tcode, sl_th::th_value, sl_th::th_ocode, sl_th::th_acode},
                             [&](int64_t recno, const std::vector<Value>& v) {
                                 rows.push_back({recno, v[0].text(), v[2].text(), v[3].text(), v[1].number()});
                                 return true;
                             });
        return rows;
    };
    HeldRecords held(c);
    db::Transaction txn(th.database());
    std::vector<Row> rows = doomed();
    std::vector<int64_t> now = frame::record_numbers(rows);
    // Read again when another user's lock was waited for: one undeleted meanwhile stays;
    // one deleted meanwhile is taken when its lock is had at once.
    if (!frame::hold_doomed(held, "sl_th", now, [&] {
            rows = doomed();
            return frame::record_numbers(rows);
        }))
        return CR::refused(locked_message);
    if (rows.empty()) return out;
    std::set<std::string> codes;
    std::set<std::pair<std::string, std::string>> orders;
    for (const Row& r : rows) {
        codes.insert(r.code);
        out.total = r2(out.total + r.value);
        if (!blank(r.order)) orders.emplace(r.order, r.acode);
    }
    out.count = static_cast<int64_t>(rows.size());
    for (auto [table, order, field] : {std::tuple{"sl_tx", &data::sl_tx::by_transaction, data::sl_tx::tx_tcode},
                                       std::tuple{"sl_td", &data::sl_td::by_line, data::sl_td::td_tcode},
                                       std::tuple{"sl_tc", &data::sl_tc::by_ident, data::sl_tc::tc_tcode}})
        if (frame::has_table(c.data, table)) frame::delete_rows_of(t, table, *order, field, codes);
    th.delete_each_at(now);
    for (const auto& [order, acode] : orders) update_sales_order(c, order, acode);
    txn.commit();
    return out;
}

}  // namespace acc::sales
