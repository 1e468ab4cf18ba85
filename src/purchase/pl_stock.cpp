// Keeping a purchase document's stock movements in step with its lines.
#include "purchase/pl_stock.h"

#include <optional>
#include <utility>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_stock_items.h"
#include "purchase/pl_records.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_proc.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_td = data::pl_td;
namespace sc_mo = data::sc_mo;

// Thrown inside the transaction to leave it before the commit; stock_update catches it and returns
// its text as the refusal's reason.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool blank(const std::string& s) { return text::trim(s).empty(); }

struct Line {
    int64_t rec;
    std::string mref, scode;
    Decimal qty, each, value;
};

struct Movement {
    bool found = false;
    std::string scode;
    Decimal qty, cost;
    Date date;
};

// The update; `items_held`: the caller holds the items already (else they are locked here).
frame::Result<bool> stock_update(const frame::Book& c, std::string_view ctcode, bool items_held) {
    using R = frame::Result<bool>;
    // Seek, line scan and booked movements all use this trimmed code, padded on the left to 8
    // characters.
    const std::string code = text::pad_left(text::trim(ctcode), 8);
    frame::Borrowed tables(c);
    db::Cursor& th = tables.open("pl_th");
    db::Cursor& td = tables.open("pl_td");
    db::Cursor& mo = tables.open("sc_mo");
    db::Cursor& st = tables.open("sc_st");
    th.set_order(pl_th::by_code);
    if (!th.seek_exact(code)) return R::refused("Supplier transaction could not be found?  ");
    const std::string href = th.text(pl_th::th_href);
    // A document without a stock document is no failure: the result holds false, and nothing has
    // been locked or written.
    if (blank(href)) return false;
    const std::string acode = th.text(pl_th::th_acode), edcode = th.text(pl_th::th_edcode);
    const Date date = th.date(pl_th::th_tdate), eddate = th.date(pl_th::th_eddate);
    const std::string edtime = th.text(pl_th::th_edtime), edwho = th.text(pl_th::th_edwho);
    // The receipts' settings read once; the supplier part records they update held to the
    // commit and given back together after it.
    detail::PlLineMovements moves(c, href, acode, code, date);
    const int method = moves.cost_method();

    // Declared outside the if so that the locks outlive the transaction below. It stays empty when
    // the caller holds the items.
    std::optional<detail::PlStockItems> items;
    if (!items_held) {
        items.emplace(c, code, href);
        if (!items->lock())
            return R::refused("Stock item " + items->refused() +
                              " is locked by another window or user. This lock must be released to continue.");
    }

    // The lines are copied out first because the loop below moves td and rewrites td_mref; rec
    // leads back to each one. A line with a td_mref but no stock code is taken too, since its old
    // movement still has to be dropped.
    std::vector<Line> lines;
    td.set_order(pl_td::by_tran_line);
    td.scan(code, [&](db::Cursor& r) {
        if (!blank(r.text(pl_td::td_mref)) || !blank(r.text(pl_td::td_scode)))
            lines.push_back({r.recno(), r.text(pl_td::td_mref), r.text(pl_td::td_scode), r.number(pl_td::td_qty),
                             r.number(pl_td::td_each), r.number(pl_td::td_value)});
        return true;
    });
    // A blank reference and one whose movement no longer exists both come back with found false,
    // so the loop treats them alike.
    auto movement = [&](const std::string& mref) {
        Movement m;
        mo.set_order(sc_mo::by_mref);
        if (blank(mref) || !mo.seek_exact(mref)) return m;
        m.found = true;
        m.scode = mo.text(sc_mo::mo_scode);
        m.qty = mo.number(sc_mo::mo_qty);
        m.cost = mo.number(sc_mo::mo_cost);
        m.date = mo.date(sc_mo::mo_date);
        return m;
    };
    auto item_exists = [&](const std::string& scode) {
        st.set_order(data::sc_st::by_code);
        return !blank(scode) && st.seek_exact(scode);
    };

    // rebuild gathers item codes, so an item on several lines is rebalanced once. kept gathers the
    // references that lines still use; a movement missing from it counts as stray further down, so
    // each branch that leaves a line with a movement must add to it.
    std::set<std::string> rebuild, kept;
    try {
        db::Transaction txn(th.database());
        stock::retag_document(c, href, acode, code, date);
        // Writes only when the reference differs, so an unchanged line is not rewritten.
        auto set_mref = [&](const Line& l, const std::string& mref) {
            db::Cursor::Narrow kept_mref(td, {pl_td::td_mref});  // the one field compared and written
            td.go(l.rec);
            if (td.text(pl_td::td_mref) != mref) td.replace(pl_td::td_mref, Value(mref));
        };
        // The item of a dropped movement is queued for rebuild only while its sc_st record exists,
        // as a refused rebalance would abandon the whole update.
        auto drop = [&](const std::string& mref) {
            if (std::optional<std::string> item = stock::drop_movement(c, mref, true))
                if (item_exists(*item)) rebuild.insert(*item);
        };
        // The engine returns the new movement's reference, which is stored on the line and kept. A
        // refusal here abandons the whole document, not just this line.
        auto book_new = [&](const Line& l) {
            frame::Result<std::string> r = moves.book(l.scode, l.qty, l.each);
            if (!r) throw Refusal(r.reason());
            set_mref(l, *r);
            kept.insert(*r);
        };
        // Take a movement of item A, quantity 5, cost 10.00. A line still saying A, 5, 10.00 takes
        // it over; A with quantity 6 revises it; item B drops it and books a new one; quantity 0
        // drops it and clears the reference.
        for (const Line& l : lines) {
            const Movement m = movement(l.mref);
            // A negative quantity is a stock line as well, a return; only zero or a blank stock
            // code rules it out.
            const bool stock_line = !blank(l.scode) && !l.qty.is_zero();
            if (!m.found) {
                if (stock_line) book_new(l);
                else set_mref(l, "");
            } else if (!stock_line) {
                drop(l.mref);
                set_mref(l, "");
            } else if (m.scode != l.scode) {
                // Dropping queues the old item for rebuild; the line then gets a fresh movement
                // and its td_mref is overwritten.
                drop(l.mref);
                book_new(l);
            } else if (m.qty == l.qty && m.cost.abs() == l.value.abs()) {
                // Quantities are compared with their sign but costs without, so 10.00 matches
                // -10.00. The item is rebuilt only if the hand-over returns true.
                frame::Result<bool> h = stock::hand_over_movement(c, l.mref, acode, code, date);
                if (!h) throw Refusal(h.reason());
                if (*h) rebuild.insert(l.scode);
                kept.insert(l.mref);
            } else {
                // The edit stamps come from the transaction header. Both types are passed because
                // an edit may turn the quantity's sign; zero cannot reach this branch.
                stock::MovementRevision rev;
                rev.scode = l.scode;
                rev.href = href;
                rev.acode = acode;
                rev.tcode = code;
                rev.edit_date = eddate;
                rev.edit_time = edtime;
                rev.edit_who = edwho;
                rev.edit_code = edcode;
                rev.qty = l.qty;
                rev.cost = l.value;
                rev.cost_price = l.each;
                rev.date = date;
                rev.type_below_zero = stock::sent_back_to_supplier;
                rev.type_otherwise = stock::received_from_supplier;
                if (frame::Result<bool> r = stock::revise_movement(c, l.mref, rev); !r) throw Refusal(r.reason());
                rebuild.insert(l.scode);
                kept.insert(l.mref);
            }
        }
        // Receipts and returns under the document that no line points to.
        std::vector<std::string> stray;
        // This runs after the loop, when kept is complete. Movements of other types under the same
        // document are left alone.
        mo.set_order(sc_mo::by_document);
        {
            db::Cursor::Narrow kinds(mo, {sc_mo::mo_type, sc_mo::mo_mref});  // all the test reads
            mo.scan(href, [&](db::Cursor& r) {
                const int64_t type = r.integer(sc_mo::mo_type);
                const std::string mref = r.text(sc_mo::mo_mref);
                if ((type == stock::received_from_supplier || type == stock::sent_back_to_supplier) && !kept.count(mref))
                    stray.push_back(mref);
                return true;
            });
        }
        // Dropped only after the scan has ended, since dropping changes the table being scanned.
        for (const std::string& mref : stray) drop(mref);
        // Rebalancing waits until every movement is dropped, booked or revised, so each queued
        // item is worked out once from its final movements.
        for (const std::string& item : rebuild)
            if (frame::Result<bool> ok = stock::sc_stock_rebalance(c, item, method); !ok) throw Refusal(ok.reason());
        txn.commit();
    } catch (const Refusal& r) {
        return R::refused(r.what());
    } catch (const db::DbError& e) {
        // A record in use or a value too wide becomes a refusal with the database's message; other
        // database errors go on to the caller.
        if (e.number() != db::err_record_in_use && e.number() != db::err_value_too_wide) throw;
        return R::refused(e.what());
    }
    return true;
}

}  // namespace

frame::Result<bool> pl_stock_update(const frame::Book& c, std::string_view tcode) {
    return stock_update(c, tcode, false);
}

namespace detail {

PlLineMovements::PlLineMovements(const frame::Book& c, std::string href, std::string acode, std::string tcode,
                                 Date date)
    : c_(c),
      href_(std::move(href)),
      acode_(std::move(acode)),
      tcode_(std::move(tcode)),
      date_(date),
      method_(static_cast<int>(frame::read_setting(c, data::ac_st::sc_cost_method).to_int64())),
      retail_update_(static_cast<int>(frame::read_setting(c, data::ac_st::po_retail_update).to_int64())),
      parts_(c) {}

// The sign picks the direction and the engine gets the size: -3 becomes a sent-back movement of
// quantity 3 through sc_stock_out, 3 a receipt through sc_put_stock. Zero would fall on the return
// side, so stock_update filters it out beforehand.
frame::Result<std::string> PlLineMovements::book(const std::string& scode, const Decimal& qty, const Decimal& each) {
    stock::StockMove m;
    m.cscode = scode;
    m.type = qty > 0 ? stock::received_from_supplier : stock::sent_back_to_supplier;
    m.quantity = qty.abs();
    m.date = date_;
    m.href = href_;
    m.code = acode_;
    m.cost_price = each;
    m.cost_per = 1;
    m.tcode = tcode_;  // written with the supplier and the date: nothing to hand over after
    m.parts_held = &parts_;
    m.retail_update = retail_update_;
    m.cost_method = method_;
    // The batch is created by the first booking and shared by the later ones of this object.
    m.batch = batch_ ? &*batch_ : &batch_.emplace(c_);
    if (qty > 0) {
        // Looked up for receipts only, and kept for the document's later ones.
        if (!part_source_) part_source_ = stock::receipt_part_source(c_, href_);
        m.part_source = part_source_;
    }
    return qty > 0 ? stock::sc_put_stock(c_, m) : stock::sc_stock_out(c_, m);
}

// The caller must already hold every item PlStockItems would collect for this document, and keep
// them held until its commit; that is not checked here.
frame::Result<bool> pl_stock_update_held(const frame::Book& c, std::string_view tcode) {
    return stock_update(c, tcode, true);
}

}  // namespace detail

}  // namespace acc::purchase
