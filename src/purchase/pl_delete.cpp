// Deleting a purchase transaction: the reversal of a posted one, the removal of one that
// was never posted or was deleted already.
#include "purchase/pl_delete.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/attachments.h"
#include "frame/procs/cleared_rows.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_stock_items.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_records.h"
#include "purchase/po_owner.h"
#include "sales/sl_delete.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace pl_to = data::pl_to;
namespace pl_td = data::pl_td;
namespace pl_tx = data::pl_tx;
namespace pl_ap = data::pl_ap;

using R = frame::Result<PlDeleted>;

const char* const locked_message = "Supplier transaction record cannot be locked,\rit must be open by another form or user.";

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool blank(const std::string& s) { return text::trim(s).empty(); }
Decimal r2(const Decimal& d) { return d.round(2); }

std::vector<int64_t> rows_of(db::Cursor& cur, const db::IndexOrder& order, const std::string& code) {
    std::vector<int64_t> out;
    cur.set_order(order);
    cur.scan(code, [&](db::Cursor& r) {
        out.push_back(r.recno());
        return true;
    });
    return out;
}

// Deletes a posting group's legs; false when it has none.
bool delete_group(const Book& c, const std::string& group) {
    if (blank(group)) return false;
    const frame::Result<bool> gone = nominal::nl_delete_batch(c, group);
    if (!gone) throw Refusal(gone.reason());
    return *gone;
}

// Clears a field of every line that has it.
void clear_lines(db::Cursor& td, const std::string& code, std::initializer_list<std::string_view> fields) {
    for (int64_t r : rows_of(td, pl_td::by_tran_line, code)) {
        td.go(r);
        std::vector<db::Assignment> a;
        for (std::string_view f : fields)
            if (!blank(td.text(f))) a.push_back({f, Value(std::string())});
        if (!a.empty()) td.replace(a);
    }
}

// Whether a contra's sales partner is there and posted.
bool sales_partner_stands(const Book& c, const std::string& xtran) {
    if (blank(xtran) || !frame::has_table(c.data, "sl_th")) return false;
    frame::Borrowed sl(c);
    db::Cursor& xt = sl.open("sl_th");
    xt.set_order(data::sl_th::by_code);
    if (!xt.seek_exact(xtran)) return false;
    return status::posted(xt.trimmed(data::sl_th::th_hist));
}

// ---- The steps of a deletion, in the order pl_delete_transaction takes them.

// The transaction to delete, as read before its locks.
struct Doomed {
    std::string code, hist, acode, href, group, partner;
    int64_t rec = 0;
    int type = 0;
    bool posted = false, document = false, quick = false;
    Decimal value, tax, full, ostdg;
    Date tdate;
};
void read_doomed(db::Cursor& th, Doomed& d) {
    d.rec = th.recno();
    d.hist = th.trimmed(pl_th::th_hist);
    d.posted = status::posted(d.hist);
    d.type = static_cast<int>(th.integer(pl_th::th_type));
    d.document = kind::is_document(d.type);
    d.acode = th.text(pl_th::th_acode), d.href = th.text(pl_th::th_href);
    d.group = th.text(pl_th::th_nlpost);
    d.value = th.number(pl_th::th_value), d.tax = th.number(pl_th::th_tax);
    d.full = r2(d.value - th.number(pl_th::th_cisded)), d.ostdg = th.number(pl_th::th_ostdg);
    d.tdate = th.date(pl_th::th_tdate);
    d.quick = th.text(pl_th::th_input) == quick_entry && !blank(th.text(pl_th::th_xtran));
    d.partner = th.text(pl_th::th_xtran);
}

// The tables of the deletion, borrowed once for every step.
struct DeleteTables {
    db::Cursor &th, &ac, &td, &tx, &ap, &to;
};

// The locks a reversal holds (after the transaction's own) and the records they found.
struct ReversalLocks {
    frame::HeldRecords &others, &supplier, &turnover;
    int64_t ac_rec = 0, to_rec = 0;
};

// A posted transaction's records, each waited for before the transaction opens: the
// transactions its allocations touch and a quick entry's partner, the supplier, the
// turnover of its year.
std::optional<std::string> lock_reversed_records(const Book& c, DeleteTables& t, const Doomed& d, bool editing,
                                                 bool unallocate, ReversalLocks& locks) {
    db::Cursor& th = t.th;
    std::vector<int64_t> recs;
    if (unallocate) {
        const Unallocation plan = pl_unallocate_plan(c, d.code);
        th.set_order(pl_th::by_code);
        for (const auto* list : {&plan.reopened, &plan.allocating})
            for (const std::string& x : *list)
                if (x != d.code && th.seek_exact(x)) recs.push_back(th.recno());
    }
    th.set_order(pl_th::by_code);
    if (d.quick && (d.type >= kind::invoice && d.type <= kind::payment) && !editing && th.seek_exact(d.partner))
        recs.push_back(th.recno());
    std::sort(recs.begin(), recs.end());
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    if (!locks.others.lock(recs, true)) return std::string(locked_message);
    t.ac.set_order(pl_ac::by_code);
    if (t.ac.seek_exact(d.acode)) {
        locks.ac_rec = t.ac.recno();
        if (!locks.supplier.lock({locks.ac_rec}, true))
            return "Supplier record locked by another form or user.  It must be released before this transaction can "
                   "be deleted.";
    }
    if (d.document) {
        // The year its legs were filed under: the period that holds its date, else the current year.
        std::string year = text::trim(text::left(nominal::get_nl_period(c, d.tdate), 4));
        if (year.empty()) year = c.company().app_year;
        t.to.set_order(pl_to::by_account_year);
        if (t.to.seek_exact(d.acode + text::pad_right(year, 4))) {
            locks.to_rec = t.to.recno();
            if (!locks.turnover.lock({locks.to_rec}, true)) return "The supplier's turnover record is in use.";
        }
    }
    return std::nullopt;
}

// The groups of its extra postings (ap_nlpost of its payment lines).
std::vector<std::string> extra_groups_of(db::Cursor& ap, const std::string& code) {
    std::vector<std::string> extra;
    ap.set_order(pl_ap::by_tran_line);
    ap.scan(code, [&](db::Cursor& r) {
        if (!blank(r.text(pl_ap::ap_nlpost))) extra.push_back(r.text(pl_ap::ap_nlpost));
        return true;
    });
    return extra;
}

// The legs of its posting groups and their cash accounts.
std::optional<std::string> hold_legs(const Book& c, frame::HeldRecords& legs, const std::string& group,
                                     const std::vector<std::string>& extra_groups) {
    std::vector<std::string> all = extra_groups;
    all.insert(all.begin(), group);
    for (const std::string& g : all)
        if (!blank(g))
            if (frame::Result<bool> ok = nominal::hold_group_legs(c, legs, g); !ok) return ok.reason();
    return std::nullopt;
}

// 4. The supplier's balance and balance tax: the tax in what it has outstanding now that
// its allocations are undone.
void take_off_balance(DeleteTables& t, const Doomed& d, int64_t ac_rec) {
    t.th.go(d.rec);
    const Decimal left = status::posted(t.th.trimmed(pl_th::th_hist)) ? t.th.number(pl_th::th_ostdg) : Decimal(0);
    t.ac.go(ac_rec);
    t.ac.replace({{pl_ac::ac_balance, Value(r2(t.ac.number(pl_ac::ac_balance) - d.full))},
                  {pl_ac::ac_balvat, Value(r2(t.ac.number(pl_ac::ac_balvat) - frame::outstanding_tax(d.tax, left, d.value)))}});
}

// 7. The order lines an invoice invoiced.
void take_back_order_lines(const Book& c, db::Cursor& td, const std::string& code) {
    for (int64_t r : rows_of(td, pl_td::by_tran_line, code)) {
        td.go(r);
        const std::string pcode = td.text(pl_td::td_pcode), pline = td.text(pl_td::td_pline);
        if (blank(pcode)) continue;
        const Decimal qty = td.number(pl_td::td_qty);
        const std::vector<OrderLine> lines = po_read_lines(c, pcode);
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const OrderLine& l) {
            return text::trim(l.lcode) == text::trim(pline);
        });
        if (found)
            if (frame::Result<bool> u = po_uninvoice_line(c, pcode, pline, qty.abs()); !u) throw Refusal(u.reason());
        td.go(r);
        td.replace({{pl_td::td_pcode, Value(std::string())}, {pl_td::td_pline, Value(std::string())}});
    }
}

// 8. Stock: an edit's lines let go of their movements (the new version takes them over);
// a deletion drops them, rebalances the items and deletes the stock document.
void reverse_stock(const Book& c, db::Cursor& td, const Doomed& d, bool editing, frame::HeldRecords& header) {
    if (editing) {
        clear_lines(td, d.code, {pl_td::td_mref});
        return;
    }
    std::set<std::string> rebuild;
    bool found = false;
    for (int64_t r : rows_of(td, pl_td::by_tran_line, d.code)) {
        td.go(r);
        const std::string mref = td.text(pl_td::td_mref);
        if (blank(mref)) continue;
        if (std::optional<std::string> item = stock::drop_movement(c, mref, false)) {
            found = true;
            rebuild.insert(*item);
        }
        td.go(r);
        td.replace(pl_td::td_mref, Value(std::string()));
    }
    for (const std::string& item : rebuild)
        if (frame::Result<bool> ok = stock::sc_stock_rebalance(c, item); !ok) throw Refusal(ok.reason());
    if (found) {
        frame::Borrowed st(c);
        db::Cursor& mh = st.open("sc_mh");
        mh.set_order(data::sc_mh::by_href);
        if (mh.seek_exact(d.href) && header.lock({mh.recno()}, true)) stock::delete_document(c, d.href);
    }
}

// 9. The mark: deleted, when and by whom; a group not found is logged; a quick entry's
// link goes.
void mark_deleted(const Book& c, db::Cursor& th, const Doomed& d, const std::optional<std::string>& missing_group) {
    th.go(d.rec);
    const DateTime now = c.now();
    std::vector<db::Assignment> mark = {{pl_th::th_hist, Value(std::string(status::deleted))},
                                        {pl_th::th_href, Value(std::string())},
                                        {pl_th::th_dldate, Value(now.date())},
                                        {pl_th::th_dltime, Value(now.time_text())},
                                        {pl_th::th_dlwho, Value(text::left(c.user, 6))}};
    if (missing_group)
        mark.push_back({pl_th::th_log, Value(frame::add_log(c, th.text(pl_th::th_log),
                                                            nominal::nl_short_name(c.company()) + " transaction " +
                                                                *missing_group + " could not be found during delete?"))});
    if (th.text(pl_th::th_input) == quick_entry) {
        mark.push_back({pl_th::th_input, Value(std::string())});
        mark.push_back({pl_th::th_xtran, Value(std::string())});
    }
    th.replace(mark);
}

// The reversal of a posted transaction, in the transaction, step by step.
void reverse_posted(const Book& c, DeleteTables& t, const Doomed& d, bool editing, bool unallocate,
                    const std::vector<std::string>& extra_groups, const ReversalLocks& locks,
                    frame::HeldRecords& header, std::optional<std::string>& missing_group,
                    std::vector<std::filesystem::path>& images) {
    // 1, 2. The nominal ledger, first; the extra postings' groups, missing ones passed over.
    if (!blank(d.group) && !delete_group(c, d.group)) missing_group = text::trim(d.group);
    for (const std::string& g : extra_groups) delete_group(c, g);
    // 3. Allocations.
    if (unallocate) {
        frame::Result<bool> u = pl_unallocate(c, d.code);
        if (!u) throw Refusal(u.reason());
    }
    if (locks.ac_rec) take_off_balance(t, d, locks.ac_rec);
    // 5. Images and turnover of a document.
    if (d.document && frame::has_table(c.data, "ac_im")) images = frame::images_delete_records(c, "P", d.code);
    if (locks.to_rec) {
        t.to.go(locks.to_rec);
        t.to.replace(pl_to::to_value, Value(r2(t.to.number(pl_to::to_value) - r2(d.value - d.tax))));
    }
    // 6. A quick entry's partner lets go of it.
    if (d.quick && d.type >= kind::invoice && d.type <= kind::payment && !editing) {
        t.th.set_order(pl_th::by_code);
        if (t.th.seek_exact(d.partner))
            t.th.replace({{pl_th::th_input, Value(std::string())}, {pl_th::th_xtran, Value(std::string())}});
    }
    if (d.type == kind::invoice) take_back_order_lines(c, t.td, d.code);
    if (d.document && !blank(d.href)) reverse_stock(c, t.td, d, editing, header);
    mark_deleted(c, t.th, d, missing_group);
    // 10. A contra's sales partner, while it stands, goes with it (its group went at step 1).
    if (d.type == kind::contra && sales_partner_stands(c, d.partner))
        if (frame::Result<sales::Deleted> s = sales::sl_delete_transaction(c, d.partner); !s) throw Refusal(s.reason());
}

// A proforma or a deleted record: removed with its rows.
void remove_unposted(DeleteTables& t, const Doomed& d) {
    for (int64_t r : rows_of(t.tx, pl_tx::by_tran_code, d.code))
        if (t.tx.go(r)) t.tx.delete_record();
    for (int64_t r : rows_of(t.td, pl_td::by_tran_line, d.code))
        if (t.td.go(r)) t.td.delete_record();
    for (int64_t r : rows_of(t.ap, pl_ap::by_tran_line, d.code))
        if (t.ap.go(r)) t.ap.delete_record();
    if (t.th.go(d.rec)) t.th.delete_record();
}

}  // namespace

frame::Result<PlDeleted> pl_delete_transaction(const Book& c, std::string_view ctcode, bool editing) {
    Doomed d;
    d.code = text::pad_left(text::trim(ctcode), 8);
    frame::Borrowed tables(c);
    DeleteTables t{tables.open("pl_th"), tables.open("pl_ac"), tables.open("pl_td"),
                   tables.open("pl_tx"), tables.open("pl_ap"), tables.open("pl_to")};
    db::Cursor& th = t.th;
    tables.open("pl_ta");
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(d.code)) return R::refused("Supplier transaction could not be found?  ");
    read_doomed(th, d);
    if (!d.posted && d.hist != status::proforma && d.hist != status::deleted) return PlDeleted::untouched;

    // Every lock waited for before the transaction opens.
    frame::HeldRecords own(c, "pl_th");
    if (!own.lock({d.rec}, true)) return R::refused(locked_message);
    frame::HeldRecords others(c, "pl_th"), supplier(c, "pl_ac"), turnover(c, "pl_to"), header(c, "sc_mh");
    const bool stock_goes = d.posted && d.document && !editing && !blank(d.href);
    std::optional<detail::PlStockItems> items;
    if (stock_goes && !items.emplace(c, d.code, d.href).lock())
        return R::refused("Stock item " + items->refused() +
                          " is locked by another window or user. This lock must be released to continue.");
    const bool unallocate = d.posted && d.full != d.ostdg;
    ReversalLocks locks{others, supplier, turnover};
    if (d.posted)
        if (auto why = lock_reversed_records(c, t, d, editing, unallocate, locks)) return R::refused(*why);
    const std::vector<std::string> extra_groups = d.posted ? extra_groups_of(t.ap, d.code) : std::vector<std::string>();
    frame::HeldRecords legs(c);
    if (d.posted)
        if (auto why = hold_legs(c, legs, d.group, extra_groups)) return R::refused(*why);

    std::optional<std::string> missing_group;
    std::vector<std::filesystem::path> images;
    try {
        db::Transaction txn(th.database());
        if (d.posted)
            reverse_posted(c, t, d, editing, unallocate, extra_groups, locks, header, missing_group, images);
        else
            remove_unposted(t, d);
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        if (e.number() != db::err_record_in_use && e.number() != db::err_value_too_wide) throw;
        return R::refused(e.what());
    }
    if (th.locked_record() == d.rec) th.unlock_record();
    for (const std::filesystem::path& p : images) {
        std::error_code ec;
        std::filesystem::remove(p, ec);
    }
    if (missing_group)
        frame::warning(c, c.company().app_nl + " transaction number " + *missing_group + " could not be found during delete?");
    return d.posted ? PlDeleted::reversed : PlDeleted::removed;
}

frame::Result<bool> pl_delete_for_window(const Book& c, std::string_view tcode) {
    const frame::Result<PlDeleted> r = pl_delete_transaction(c, tcode);
    return r ? frame::Result<bool>(true) : frame::Result<bool>::refused(r.reason());
}

frame::Result<PlCleared> pl_clear_deleted(const Book& c, Date cutoff) {
    using CR = frame::Result<PlCleared>;
    PlCleared out;
    if (cutoff.blank()) return out;
    frame::Borrowed t(c);
    db::Cursor& th = t.open("pl_th");
    // The order by status and date: only the deleted transactions up to the cut-off are read.
    th.set_order(pl_th::by_history_date);
    struct Row {
        int64_t recno;
        std::string code;
        Decimal value;
    };
    const std::string from(status::deleted), to = from + cutoff.dtos();
    auto doomed = [&] {
        std::vector<Row> rows;
        th.scan_range_fields(from, to, {pl_th::th_tcode, pl_th::th_value}, [&](int64_t recno, const std::vector<Value>& v) {
            rows.push_back({recno, v[0].text(), v[1].number()});
            return true;
        });
        return rows;
    };
    frame::HeldRecords held(c);
    db::Transaction txn(th.database());
    std::vector<Row> rows = doomed();
    std::vector<int64_t> now = frame::record_numbers(rows);
    // Read again when another user's lock was waited for: one undeleted meanwhile stays;
    // one deleted meanwhile is taken when its lock is had at once.
    if (!frame::hold_doomed(held, "pl_th", now, [&] {
            rows = doomed();
            return frame::record_numbers(rows);
        }))
        return CR::refused(locked_message);
    if (rows.empty()) return out;
    std::set<std::string> codes;
    for (const Row& r : rows) {
        codes.insert(r.code);
        out.total = r2(out.total + r.value);
    }
    out.count = static_cast<int64_t>(rows.size());
    frame::delete_rows_of(t, "pl_tx", pl_tx::by_tran_code, pl_tx::tx_tcode, codes);
    frame::delete_rows_of(t, "pl_td", pl_td::by_tran_line, pl_td::td_tcode, codes);
    frame::delete_rows_of(t, "pl_ap", pl_ap::by_tran_line, pl_ap::ap_tcode, codes);
    th.delete_each_at(now);
    txn.commit();
    return out;
}

}  // namespace acc::purchase
