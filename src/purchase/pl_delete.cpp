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

}  // namespace

frame::Result<PlDeleted> pl_delete_transaction(const Book& c, std::string_view ctcode, bool editing) {
    const frame::CompanyContext& co = c.company();
    const std::string code = text::pad_left(text::trim(ctcode), 8);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& ac = tables.open("pl_ac");
    db::Cursor& td = tables.open("pl_td");
    db::Cursor& tx = tables.open("pl_tx");
    db::Cursor& ap = tables.open("pl_ap");
    db::Cursor& to = tables.open("pl_to");
    tables.open("pl_ta");
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(code)) return R::refused("Supplier transaction could not be found?  ");
    const int64_t rec = th.recno();
    const std::string hist = th.trimmed(pl_th::th_hist);
    const bool posted = status::posted(hist);
    if (!posted && hist != status::proforma && hist != status::deleted) return PlDeleted::untouched;
    const int type = static_cast<int>(th.integer(pl_th::th_type));
    const bool document = kind::is_document(type);
    const std::string acode = th.text(pl_th::th_acode), href = th.text(pl_th::th_href);
    const std::string group = th.text(pl_th::th_nlpost);
    const Decimal value = th.number(pl_th::th_value), tax = th.number(pl_th::th_tax);
    const Decimal full = r2(value - th.number(pl_th::th_cisded)), ostdg = th.number(pl_th::th_ostdg);
    const Date tdate = th.date(pl_th::th_tdate);
    const bool quick = th.text(pl_th::th_input) == quick_entry && !blank(th.text(pl_th::th_xtran));
    const std::string partner = th.text(pl_th::th_xtran);

    // Every lock waited for before the transaction opens.
    frame::HeldRecords own(c, "pl_th");
    if (!own.lock({rec}, true)) return R::refused(locked_message);
    frame::HeldRecords others(c, "pl_th"), supplier(c, "pl_ac"), turnover(c, "pl_to"), header(c, "sc_mh");
    const bool stock_goes = posted && document && !editing && !blank(href);
    std::optional<detail::PlStockItems> items;
    if (stock_goes && !items.emplace(c, code, href).lock())
        return R::refused("Stock item " + items->refused() +
                          " is locked by another window or user. This lock must be released to continue.");
    const bool unallocate = posted && full != ostdg;
    int64_t ac_rec = 0, to_rec = 0;
    if (posted) {
        std::vector<int64_t> recs;
        if (unallocate) {
            const Unallocation plan = pl_unallocate_plan(c, code);
            th.set_order(pl_th::by_code);
            for (const auto* list : {&plan.reopened, &plan.allocating})
                for (const std::string& x : *list)
                    if (x != code && th.seek_exact(x)) recs.push_back(th.recno());
        }
        th.set_order(pl_th::by_code);
        if (quick && (type >= kind::invoice && type <= kind::payment) && !editing && th.seek_exact(partner))
            recs.push_back(th.recno());
        std::sort(recs.begin(), recs.end());
        recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
        if (!others.lock(recs, true)) return R::refused(locked_message);
        ac.set_order(pl_ac::by_code);
        if (ac.seek_exact(acode)) {
            ac_rec = ac.recno();
            if (!supplier.lock({ac_rec}, true))
                return R::refused(
                    "Supplier record locked by another form or user.  It must be released before this transaction can "
                    "be deleted.");
        }
        if (document) {
            // The year its legs were filed under: the period that holds its date, else the current year.
            std::string year = text::trim(text::left(nominal::get_nl_period(c, tdate), 4));
            if (year.empty()) year = co.app_year;
            to.set_order(pl_to::by_account_year);
            if (to.seek_exact(acode + text::pad_right(year, 4))) {
                to_rec = to.recno();
                if (!turnover.lock({to_rec}, true)) return R::refused("The supplier's turnover record is in use.");
            }
        }
    }
    // The legs of its posting groups and their cash accounts.
    std::vector<std::string> extra_groups;
    if (posted) {
        ap.set_order(pl_ap::by_tran_line);
        ap.scan(code, [&](db::Cursor& r) {
            if (!blank(r.text(pl_ap::ap_nlpost))) extra_groups.push_back(r.text(pl_ap::ap_nlpost));
            return true;
        });
    }
    frame::HeldRecords legs(c);
    if (posted) {
        std::vector<std::string> all = extra_groups;
        all.insert(all.begin(), group);
        for (const std::string& g : all)
            if (!blank(g))
                if (frame::Result<bool> ok = nominal::hold_group_legs(c, legs, g); !ok) return R::refused(ok.reason());
    }

    std::optional<std::string> missing_group;
    std::vector<std::filesystem::path> images;
    try {
        db::Transaction txn(th.database());
        if (posted) {
            // 1, 2. The nominal ledger, first; the extra postings' groups, missing ones passed over.
            if (!blank(group) && !delete_group(c, group)) missing_group = text::trim(group);
            for (const std::string& g : extra_groups) delete_group(c, g);
            // 3. Allocations.
            if (unallocate) {
                frame::Result<bool> u = pl_unallocate(c, code);
                if (!u) throw Refusal(u.reason());
            }
            // 4. The supplier's balance and balance tax: the tax in what it has
            // outstanding now that its allocations are undone.
            if (ac_rec) {
                th.go(rec);
                const Decimal left = status::posted(th.trimmed(pl_th::th_hist)) ? th.number(pl_th::th_ostdg) : Decimal(0);
                ac.go(ac_rec);
                ac.replace({{pl_ac::ac_balance, Value(r2(ac.number(pl_ac::ac_balance) - full))},
                            {pl_ac::ac_balvat,
                             Value(r2(ac.number(pl_ac::ac_balvat) - frame::outstanding_tax(tax, left, value)))}});
            }
            // 5. Images and turnover of a document.
            if (document && frame::has_table(c.data, "ac_im")) images = frame::images_delete_records(c, "P", code);
            if (to_rec) {
                to.go(to_rec);
                to.replace(pl_to::to_value, Value(r2(to.number(pl_to::to_value) - r2(value - tax))));
            }
            // 6. A quick entry's partner lets go of it.
            if (quick && type >= kind::invoice && type <= kind::payment && !editing) {
                th.set_order(pl_th::by_code);
                if (th.seek_exact(partner))
                    th.replace({{pl_th::th_input, Value(std::string())}, {pl_th::th_xtran, Value(std::string())}});
            }
            // 7. The order lines an invoice invoiced.
            if (type == kind::invoice) {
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
                        if (frame::Result<bool> u = po_uninvoice_line(c, pcode, pline, qty.abs()); !u)
                            throw Refusal(u.reason());
                    td.go(r);
                    td.replace({{pl_td::td_pcode, Value(std::string())}, {pl_td::td_pline, Value(std::string())}});
                }
            }
            // 8. Stock.
            if (document && !blank(href)) {
                if (editing) {
                    clear_lines(td, code, {pl_td::td_mref});
                } else {
                    std::set<std::string> rebuild;
                    bool found = false;
                    for (int64_t r : rows_of(td, pl_td::by_tran_line, code)) {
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
                        if (mh.seek_exact(href) && header.lock({mh.recno()}, true)) stock::delete_document(c, href);
                    }
                }
            }
            // 9. The mark.
            th.go(rec);
            const DateTime now = c.now();
            std::vector<db::Assignment> mark = {{pl_th::th_hist, Value(std::string(status::deleted))},
                                                {pl_th::th_href, Value(std::string())},
                                                {pl_th::th_dldate, Value(now.date())},
                                                {pl_th::th_dltime, Value(now.time_text())},
                                                {pl_th::th_dlwho, Value(text::left(c.user, 6))}};
            if (missing_group)
                mark.push_back({pl_th::th_log, Value(frame::add_log(c, th.text(pl_th::th_log),
                                                                    nominal::nl_short_name(co) + " transaction " +
                                                                        *missing_group + " could not be found during delete?"))});
            if (th.text(pl_th::th_input) == quick_entry) {
                mark.push_back({pl_th::th_input, Value(std::string())});
                mark.push_back({pl_th::th_xtran, Value(std::string())});
            }
            th.replace(mark);
            // 10. A contra's sales partner, while it stands, goes with it (its group went at step 1).
            if (type == kind::contra && sales_partner_stands(c, partner))
                if (frame::Result<sales::Deleted> d = sales::sl_delete_transaction(c, partner); !d)
                    throw Refusal(d.reason());
        } else {
            // A proforma or a deleted record: removed with its rows.
            for (int64_t r : rows_of(tx, pl_tx::by_tran_code, code))
                if (tx.go(r)) tx.delete_record();
            for (int64_t r : rows_of(td, pl_td::by_tran_line, code))
                if (td.go(r)) td.delete_record();
            for (int64_t r : rows_of(ap, pl_ap::by_tran_line, code))
                if (ap.go(r)) ap.delete_record();
            if (th.go(rec)) th.delete_record();
        }
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        if (e.number() != db::err_record_in_use && e.number() != db::err_value_too_wide) throw;
        return R::refused(e.what());
    }
    if (th.locked_record() == rec) th.unlock_record();
    for (const std::filesystem::path& p : images) {
        std::error_code ec;
        std::filesystem::remove(p, ec);
    }
    if (missing_group)
        frame::warning(c, co.app_nl + " transaction number " + *missing_group + " could not be found during delete?");
    return posted ? PlDeleted::reversed : PlDeleted::removed;
}

frame::Result<bool> pl_delete_for_window(const Book& c, std::string_view tcode) {
    const frame::Result<PlDeleted> r = pl_delete_transaction(c, tcode);
    return r ? frame::Result<bool>(true) : frame::Result<bool>::refused(r.reason());
}

}  // namespace acc::purchase
