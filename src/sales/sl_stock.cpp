// The stock movements of posted sales documents: the first posting and the re-sync of
// a re-posted edit.
#include "sales/sl_stock.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_records.h"
#include "sales/internal/sl_stock_support.h"
#include "stock/sc_ledger_calls.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_td = data::sl_td;
namespace sl_tc = data::sl_tc;
namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mo = data::sc_mo;
namespace sc_mh = data::sc_mh;

bool blank(const std::string& s) { return text::trim(s).empty(); }

std::string stock_locked(const std::string& sku) {
    return "Stock item " + text::trim(sku) + " is locked by another window or user. This lock must be released to continue.";
}

// "Prevent sale": the free stock (in stock less reserved) of the stock-controlled items a
// document moves, read inside its transaction with the items held, before it moves them;
// then the first line whose item it took below 0 (and lower than it was) is refused. What
// the line could have is what the item has left plus the document's own issues of it, as
// the line's check counts it.
class ShortStockGuard {
public:
    // The free stock of the items the document moves (its cost lines' and its header's).
    ShortStockGuard(const Book& c, StockTables& t) : c_(c) {
        if (frame::read_setting(t.acst, data::ac_st::sc_short_stock_action).to_int64() != 3) return;
        for (const std::string& item : t.items_moved())
            if (std::optional<Decimal> f = free_of(t, item)) before_[item] = *f;
    }
    // The refusal of the document once its movements are written, naming its first line
    // of an item taken short; none when it may stand.
    std::optional<std::string> refusal(StockTables& t) {
        std::map<std::string, Decimal> short_of;  // item: what it has left
        for (const auto& [item, before] : before_) {
            const std::optional<Decimal> after = free_of(t, item);
            if (after && *after < 0 && *after < before) short_of[item] = *after;
        }
        if (short_of.empty()) return std::nullopt;
        const std::vector<CostLine> lines = t.cost_lines();
        for (const CostLine& l : lines) {
            const auto it = short_of.find(l.scode);
            if (it == short_of.end() || l.qty <= 0) continue;
            Decimal available = it->second;
            for (const CostLine& o : lines)
                if (o.scode == l.scode && o.qty > 0) available = r2(available + o.qty);
            const std::string desc = t.paired_line(l.ident) ? t.td.text(sl_td::td_desc)
                                                             : text::pad_right(stock::get_sc_sku(c_, l.scode), 20) + l.desc;
            return short_stock_text(c_.formats, desc, available);
        }
        const auto& [item, left] = *short_of.begin();
        return short_stock_text(c_.formats, stock::get_sc_sku(c_, item), left);
    }

private:
    static std::optional<Decimal> free_of(StockTables& t, const std::string& item) {
        t.st.set_order(sc_st::by_code);
        if (!t.st.seek_exact(item)) return std::nullopt;
        t.st.refresh();
        if (t.st.trimmed(sc_st::st_control) != "Y") return std::nullopt;
        return r2(t.st.number(sc_st::st_qty_stk) - t.st.number(sc_st::st_qty_res));
    }

    const Book& c_;
    std::map<std::string, Decimal> before_;
};

}  // namespace

std::string short_stock_text(const frame::NumberFormats& formats, std::string_view desc, const Decimal& available) {
    return "Code: " + text::trim(text::left(desc, 20)) + "  Description: " + text::trim(text::substr(desc, 20, 45)) +
           "\r\n\r\nThere is not enough stock, only " +
           text::trim(frame::report_format(formats, Value(available), "999,999,999")) + " items are available.  ";
}

namespace detail {

StockTables::StockTables(const Book& c)
    : t(c),
      th(t.open("sl_th")),
      ac(t.open("sl_ac")),
      td(t.open("sl_td")),
      tc(t.open("sl_tc")),
      sf(t.open("sc_sf")),
      st(t.open("sc_st")),
      mo(t.open("sc_mo")),
      mh(t.open("sc_mh")),
      acst(t.open("ac_st")) {}

bool StockTables::find_doc(const std::string& code) {
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(code)) return false;
    doc = {};
    doc.rec = th.recno();
    doc.tcode = code;
    doc.acode = th.text(sl_th::th_acode);
    doc.type = static_cast<int>(th.integer(sl_th::th_type));
    doc.source = static_cast<int>(th.integer(sl_th::th_source));
    doc.date = th.date(sl_th::th_tdate);
    doc.ref = th.trimmed(sl_th::th_ref);
    doc.href = th.text(sl_th::th_href);
    doc.dcode = th.text(sl_th::th_dcode);
    doc.eddate = th.date(sl_th::th_eddate);
    doc.edtime = th.text(sl_th::th_edtime);
    doc.edwho = th.text(sl_th::th_edwho);
    doc.edcode = th.text(sl_th::th_edcode);
    const std::string alt = th.text(sl_th::th_altaddr);
    const std::string first = alt.substr(0, alt.find_first_of("\r\n"));
    ac.set_order(sl_ac::by_code);
    doc.name = ac.seek_exact(doc.acode) ? ac.text(sl_ac::ac_name) : std::string();
    if (!blank(first)) doc.name = first;
    return true;
}

std::vector<CostLine> StockTables::cost_lines() {
    std::vector<CostLine> out;
    tc.set_order(sl_tc::by_ident);
    tc.scan(doc.tcode, [&](db::Cursor& r) {
        out.push_back({r.recno(), static_cast<int>(r.integer(sl_tc::tc_ident)), r.text(sl_tc::tc_scode), r.text(sl_tc::tc_mref),
                       r.text(sl_tc::tc_desc), r.text(sl_tc::tc_cmeth), r.number(sl_tc::tc_qty), r.number(sl_tc::tc_each),
                       r.number(sl_tc::tc_per), r.number(sl_tc::tc_value)});
        return true;
    });
    return out;
}

int64_t StockTables::paired_line(int ident) {
    if (ident <= 0) return 0;
    td.set_order(sl_td::by_ident);
    return td.seek_exact(doc.tcode + text::pad_left(std::to_string(ident), 3)) ? td.recno() : 0;
}

std::set<std::string> StockTables::items_moved() {
    std::set<std::string> items;
    for (const CostLine& l : cost_lines())
        if (!blank(l.scode)) items.insert(l.scode);
    if (!blank(doc.href)) {
        mo.set_order(sc_mo::by_document);
        mo.scan(doc.href, [&](db::Cursor& r) {
            items.insert(r.text(sc_mo::mo_scode));
            return true;
        });
    }
    return items;
}

bool moves_stock(const Doc& d) {
    const bool kind_moves = d.type == kind::invoice || d.type == kind::debit_note || d.type == kind::credit_note ||
                            d.type == kind::advice_note_saved;
    if (!kind_moves || d.source == origin::sales_order_stock_moved) return false;
    if (d.source == origin::workshop_job && d.type != kind::debit_note && d.type != kind::credit_note) return false;
    return true;
}

std::string new_header(const Book& c, StockTables& t) {
    std::string dref;
    if (t.doc.type == kind::invoice) dref = "Invoice " + t.doc.ref;
    else if (t.doc.type == kind::debit_note) dref = "DebNote " + t.doc.ref;
    else if (t.doc.type == kind::credit_note) dref = "CrdNote " + t.doc.ref;
    const bool sent = t.doc.type == kind::invoice || t.doc.type == kind::advice_note_saved;
    return stock::open_document(c, {.dref = dref,
                                    .date = t.doc.date,
                                    .type = sent ? stock::sold : stock::returned_from_customer,
                                    .acode = t.doc.acode,
                                    .dcode = t.doc.dcode,
                                    .tcode = t.doc.tcode,
                                    .source = "SL"});
}

std::string write_movement(const Book& c, StockTables& t, const CostLine& l, const std::string& href, bool sale,
                           StockEffects& fx) {
    stock::LineMovement m{.scode = l.scode,
                          .href = href,
                          .acode = t.doc.acode,
                          .name = t.doc.name,
                          .tcode = t.doc.tcode,
                          .source = t.doc.source,
                          .date = t.doc.date,
                          .desc = l.desc,
                          .qty = l.qty,
                          .value = l.value,
                          .cost_price = l.each,
                          .cost_per = l.per,
                          .trace = l.cmeth,
                          .price = 0,
                          .per = 1,
                          .line_value = 0};
    const int64_t td_rec = t.paired_line(l.ident);  // the document line is the current one of t.td
    if (td_rec) {
        m.price = t.td.number(sl_td::td_each);
        m.per = stock::per_or_one(t.td.number(sl_td::td_per));
        m.line_value = t.td.number(sl_td::td_value);
    }
    const frame::Result<stock::Moved> moved = sale ? stock::issue(c, m) : stock::take_back(c, m);
    if (!moved) throw std::runtime_error(moved.reason());
    if (moved->low_stock_due) fx.low_stock.push_back(l.scode);
    t.tc.replace_at(l.rec, {{sl_tc::tc_mref, Value(moved->mref)}});
    if (td_rec) t.td.replace_at(td_rec, {{sl_td::td_mref, Value(moved->mref)}});
    return moved->mref;
}

void tell_effects(const Book& c, const StockEffects& fx) { stock::sc_tell_low_stock(c, fx.low_stock); }

std::string sl_stock_update_new_item(const Book& c, StockTables& t, const CostLine& l, StockEffects& fx) {
    t.sf.set_order(sc_sf::by_code);
    if (blank(l.scode) || !t.sf.seek_exact(l.scode)) return {};
    return write_movement(c, t, l, t.doc.href, l.qty > 0, fx);
}

void rebuild(const Book& c, StockTables& t, const std::set<std::string>& items, int method) {
    for (const std::string& code : items) {
        t.st.set_order(sc_st::by_code);
        if (t.st.seek_exact(code)) stock::sc_stock_rebalance(c, code, method);
    }
}

}  // namespace detail

// ---- The item locks.

struct SlStockLocks::Impl {
    Impl(const Book& c, std::string code) : book(c), tcode(std::move(code)), held(c, "sc_st") {}
    Book book;
    std::string tcode;
    HeldRecords held;
};

SlStockLocks::SlStockLocks(const Book& c, std::string_view tcode) : impl_(std::make_unique<Impl>(c, tcode_key(tcode))) {}
SlStockLocks::~SlStockLocks() = default;

bool SlStockLocks::lock(bool wait) {
    refused_.clear();
    StockTables t(impl_->book);
    if (!t.find_doc(impl_->tcode)) return true;
    std::vector<int64_t> records;
    std::vector<std::string> codes;
    t.st.set_order(sc_st::by_code);
    for (const std::string& code : t.items_moved())  // in item-code order
        if (t.st.seek_exact(code)) {
            records.push_back(t.st.recno());
            codes.push_back(code);
        }
    if (impl_->held.lock(records, wait)) return true;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i] == impl_->held.refused()) refused_ = stock::get_sc_sku(impl_->book, codes[i]);
    return false;
}

// ---- Posting.

frame::Result<bool> sl_post_stock(const Book& c, std::string_view ctcode) {
    const std::string code = tcode_key(ctcode);
    StockTables t(c);
    if (!t.find_doc(code)) return frame::Result<bool>::refused("Transaction S" + text::trim(code) + " could not be found?");
    if (!moves_stock(t.doc)) return true;
    SlStockLocks locks(c, code);
    if (!locks.lock()) return frame::Result<bool>::refused(stock_locked(locks.refused()));
    StockEffects fx;
    {
        db::Transaction tx(t.th.database());
        ShortStockGuard guard(c, t);
        const bool sends = t.doc.type == kind::invoice || t.doc.type == kind::advice_note_saved;
        std::string href;
        Decimal cost;
        for (const CostLine& l : t.cost_lines()) {
            if (blank(l.scode)) continue;
            t.sf.set_order(sc_sf::by_code);
            if (!t.sf.seek_exact(l.scode)) continue;
            if (href.empty()) href = new_header(c, t);
            write_movement(c, t, l, href, l.qty.is_zero() ? sends : l.qty > 0, fx);
            cost = r2(cost + l.value);
        }
        if (std::optional<std::string> short_of = guard.refusal(t)) return frame::Result<bool>::refused(*short_of);
        t.th.go(t.doc.rec);
        t.th.replace({{sl_th::th_cost, Value(cost)}, {sl_th::th_href, Value(href)}});
        tx.commit();
    }
    tell_effects(c, fx);
    return true;
}

// ---- The re-sync of an edit.

frame::Result<bool> sl_stock_update(const Book& c, std::string_view ctcode) {
    const std::string code = tcode_key(ctcode);
    StockTables t(c);
    if (!t.find_doc(code)) return frame::Result<bool>::refused("Transaction S" + text::trim(code) + " could not be found?");
    if (t.doc.source == origin::workshop_job || t.doc.source == origin::sales_order_stock_moved) return true;
    if (blank(t.doc.href)) return sl_post_stock(c, code);

    const int method = static_cast<int>(frame::read_setting(t.acst, data::ac_st::sc_cost_method).to_int64());
    SlStockLocks locks(c, code);
    if (!locks.lock()) return frame::Result<bool>::refused(stock_locked(locks.refused()));
    // The header, changed only when its lock is had at once.
    HeldRecords header_lock(c, "sc_mh");
    t.mh.set_order(sc_mh::by_href);
    const bool have_header = t.mh.seek_exact(t.doc.href);
    const int64_t mh_rec = have_header ? t.mh.recno() : 0;
    const bool header_held = have_header && header_lock.lock({mh_rec}, false);

    StockEffects fx;
    std::set<std::string> to_rebuild;
    std::set<std::string> kept;  // the movements the lines end with
    {
        db::Transaction tx(t.th.database());
        ShortStockGuard guard(c, t);
        // The header belongs to the new version (its date too).
        if (header_held) stock::retag_document(c, t.doc.href, t.doc.acode, t.doc.tcode, t.doc.date);
        std::vector<CostLine> lines;
        for (const CostLine& l : t.cost_lines())
            if ((!blank(l.mref) || !blank(l.scode)) && lines.size() < 1000) lines.push_back(l);

        auto new_movement = [&](const CostLine& l) {
            const std::string mref = sl_stock_update_new_item(c, t, l, fx);
            if (!mref.empty()) kept.insert(mref);
        };
        auto unlink = [&](const CostLine& l) {
            if (int64_t td_rec = t.paired_line(l.ident)) {
                t.td.go(td_rec);
                t.td.replace(sl_td::td_mref, Value(std::string()));
            }
            t.tc.go(l.rec);
            t.tc.replace(sl_tc::tc_mref, Value(std::string()));
        };
        auto remove_movement = [&](const std::string& mref) {
            if (std::optional<std::string> item = stock::drop_movement(c, mref, true)) to_rebuild.insert(*item);
        };

        for (const CostLine& l : lines) {
            if (blank(l.mref)) {  // a.
                new_movement(l);
                continue;
            }
            t.mo.set_order(sc_mo::by_mref);
            if (!t.mo.seek_exact(l.mref)) {  // b.
                new_movement(l);
                continue;
            }
            if (blank(l.scode) || l.qty.is_zero()) {  // c.
                remove_movement(l.mref);
                unlink(l);
                continue;
            }
            if (t.mo.text(sc_mo::mo_scode) != l.scode) {  // d.
                remove_movement(l.mref);
                unlink(l);
                new_movement(l);
                continue;
            }
            Decimal price, per = 1;
            if (int64_t td_rec = t.paired_line(l.ident)) {
                t.td.go(td_rec);
                price = t.td.number(sl_td::td_each);
                per = stock::per_or_one(t.td.number(sl_td::td_per));
            }
            t.mo.set_order(sc_mo::by_mref);
            t.mo.seek_exact(l.mref);
            const Decimal stored_cost = l.qty > 0 ? l.value : r2(-l.value);
            const bool qty_same = t.mo.number(sc_mo::mo_qty) == r2(-l.qty);
            const bool cost_same = t.mo.number(sc_mo::mo_cost) == stored_cost;
            kept.insert(t.mo.text(sc_mo::mo_mref));
            if (qty_same && (cost_same || l.value.is_zero()) && t.mo.number(sc_mo::mo_price) == price) {  // e.
                // The movement belongs to the new version from now on.
                const frame::Result<bool> redated =
                    stock::hand_over_movement(c, l.mref, t.doc.acode, t.doc.tcode, t.doc.date);
                if (redated && *redated) to_rebuild.insert(l.scode);
                continue;
            }
            // f.
            stock::revise_movement(c, l.mref,
                                   {.scode = l.scode,
                                    .href = t.doc.href,
                                    .acode = t.doc.acode,
                                    .tcode = t.doc.tcode,
                                    .trace = l.cmeth,
                                    .edit_date = t.doc.eddate,
                                    .edit_time = t.doc.edtime,
                                    .edit_who = t.doc.edwho,
                                    .edit_code = t.doc.edcode,
                                    .qty = r2(-l.qty),
                                    .cost = stored_cost,
                                    .cost_price = l.each,
                                    .cost_per = l.per,
                                    .price = price,
                                    .per = per,
                                    .date = t.doc.date});
            to_rebuild.insert(l.scode);
        }
        // 6. The header's movements no line has any more.
        std::vector<std::pair<std::string, std::string>> gone;  // movement, item
        t.mo.set_order(sc_mo::by_document);
        t.mo.scan(t.doc.href, [&](db::Cursor& r) {
            const int type = static_cast<int>(r.integer(sc_mo::mo_type));
            if (!kept.count(r.text(sc_mo::mo_mref)) && (type == stock::sold || type == stock::returned_from_customer))
                gone.push_back({r.text(sc_mo::mo_mref), r.text(sc_mo::mo_scode)});
            return true;
        });
        t.st.set_order(sc_st::by_code);
        for (const auto& [mref, item] : gone)
            if (t.st.seek_exact(item)) remove_movement(mref);
        rebuild(c, t, to_rebuild, method);
        if (std::optional<std::string> short_of = guard.refusal(t)) return frame::Result<bool>::refused(*short_of);
        tx.commit();
    }
    tell_effects(c, fx);
    return true;
}

}  // namespace acc::sales
