// The stock movements of posted sales documents: the first posting and the re-sync of
// a re-posted edit.
#include "sales/sl_stock.h"

#include <algorithm>
#include <set>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc_support.h"
#include "sales/sl_records.h"
#include "sales/sl_stock_support.h"
#include "stock/sc_proc.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace TH = data::sl_th;
namespace AC = data::sl_ac;
namespace TD = data::sl_td;
namespace TC = data::sl_tc;
namespace SF = data::sc_sf;
namespace ST = data::sc_st;
namespace MO = data::sc_mo;
namespace MH = data::sc_mh;

// The largest running cost an item's total keeps before it is worked out afresh.
const Decimal absurd_total = Decimal(99'999'999'999LL);

Decimal clamp0(const Decimal& v) { return v < 0 ? Decimal(0) : v; }
bool blank(const std::string& s) { return text::trim(s).empty(); }

std::string stock_locked(const std::string& sku) {
    return "Stock item " + text::trim(sku) + " is locked by another window or user. This lock must be released to continue.";
}

}  // namespace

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
    th.set_order(TH::by_code);
    if (!th.seek_exact(code)) return false;
    doc = {};
    doc.rec = th.recno();
    doc.tcode = code;
    doc.acode = th.text(TH::th_acode);
    doc.type = static_cast<int>(th.integer(TH::th_type));
    doc.source = static_cast<int>(th.integer(TH::th_source));
    doc.date = th.date(TH::th_tdate);
    doc.ref = th.trimmed(TH::th_ref);
    doc.href = th.text(TH::th_href);
    doc.dcode = th.text(TH::th_dcode);
    doc.eddate = th.date(TH::th_eddate);
    doc.edtime = th.text(TH::th_edtime);
    doc.edwho = th.text(TH::th_edwho);
    doc.edcode = th.text(TH::th_edcode);
    const std::string alt = th.text(TH::th_altaddr);
    const std::string first = alt.substr(0, alt.find_first_of("\r\n"));
    ac.set_order(AC::by_code);
    doc.name = ac.seek_exact(doc.acode) ? ac.text(AC::ac_name) : std::string();
    if (!blank(first)) doc.name = first;
    return true;
}

std::vector<CostLine> StockTables::cost_lines() {
    std::vector<CostLine> out;
    tc.set_order(TC::by_ident);
    tc.scan(doc.tcode, [&](db::Cursor& r) {
        out.push_back({r.recno(), static_cast<int>(r.integer(TC::tc_ident)), r.text(TC::tc_scode), r.text(TC::tc_mref),
                       r.text(TC::tc_desc), r.text(TC::tc_cmeth), r.number(TC::tc_qty), r.number(TC::tc_each),
                       r.number(TC::tc_per), r.number(TC::tc_value)});
        return true;
    });
    return out;
}

int64_t StockTables::paired_line(int ident) {
    if (ident <= 0) return 0;
    td.set_order(TD::by_ident);
    return td.seek_exact(doc.tcode + text::pad_left(std::to_string(ident), 3)) ? td.recno() : 0;
}

std::set<std::string> StockTables::items_moved() {
    std::set<std::string> items;
    for (const CostLine& l : cost_lines())
        if (!blank(l.scode)) items.insert(l.scode);
    if (!blank(doc.href)) {
        mo.set_order(MO::by_document);
        mo.scan(doc.href, [&](db::Cursor& r) {
            items.insert(r.text(MO::mo_scode));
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
    const std::string href = frame::get_new_code(c, frame::counter::sc_document, MH::by_href, MH::mh_href);
    std::string dref;
    if (t.doc.type == kind::invoice) dref = "Invoice " + t.doc.ref;
    else if (t.doc.type == kind::debit_note) dref = "DebNote " + t.doc.ref;
    else if (t.doc.type == kind::credit_note) dref = "CrdNote " + t.doc.ref;
    const bool sent = t.doc.type == kind::invoice || t.doc.type == kind::advice_note_saved;
    t.mh.append({{MH::mh_href, Value(href)},
                 {MH::mh_dref, Value(text::left(dref, 30))},
                 {MH::mh_date, Value(t.doc.date)},
                 {MH::mh_type, Value(Decimal(sent ? stock::sold : stock::returned_from_customer))},
                 {MH::mh_acode, Value(t.doc.acode)},
                 {MH::mh_dcode, Value(t.doc.dcode)},
                 {MH::mh_tcode, Value(t.doc.tcode)},
                 {MH::mh_source, Value("SL")}});
    return href;
}

std::string write_movement(const Book& c, StockTables& t, const CostLine& l, const std::string& href, bool sale,
                           StockEffects& fx) {
    const std::string mref = frame::get_new_code(c, frame::counter::sc_movement, MO::by_mref, MO::mo_mref);
    const int64_t td_rec = t.paired_line(l.ident);  // the document line is the current one of t.td
    Decimal price, per = 1, line_value;
    if (td_rec) {
        price = t.td.number(TD::td_each);
        per = stock::per_or_one(t.td.number(TD::td_per));
        line_value = t.td.number(TD::td_value);
    }
    t.sf.set_order(SF::by_code);
    t.sf.seek_exact(l.scode);
    const std::string sku = t.sf.text(SF::sf_sku);
    const Decimal qty = r2(-l.qty);  // into stock: positive
    const Decimal cost = sale ? l.value : r2(-l.value);

    t.st.set_order(ST::by_code);
    const bool have_st = t.st.seek_exact(l.scode);
    const bool controlled = have_st && t.st.trimmed(ST::st_control) == "Y";
    Decimal layer;
    if (!sale) layer = qty;
    if (have_st) {
        std::vector<db::Assignment> item;
        if (sale) {
            const Date sdate = t.st.date(ST::st_sdate);
            if (sdate.blank() || t.doc.date > sdate) item.push_back({ST::st_sdate, Value(t.doc.date)});
        }
        if (controlled) {
            const Decimal stock = r2(t.st.number(ST::st_qty_stk) + qty);
            const Decimal old_total = t.st.number(ST::st_tot_cst);
            Decimal total;
            if (sale && old_total.abs() > absurd_total && !l.qty.is_zero())
                total = r2(l.value / l.qty * stock);
            else
                total = r2(old_total + (sale ? -l.value : cost));
            const Decimal retail_each = t.st.number(ST::st_retail) / stock::per_or_one(t.st.number(ST::st_retper));
            Decimal value = clamp0(r2(t.st.number(ST::st_tot_val) + qty * retail_each));
            total = clamp0(total);
            if (stock.is_zero()) value = total = 0;
            // A return opens a layer no larger than the stock it leaves in hand.
            if (!sale) layer = stock <= 0 ? Decimal(0) : std::min(qty, stock);
            item.push_back({ST::st_qty_stk, Value(stock)});
            item.push_back({ST::st_tot_cst, Value(total)});
            item.push_back({ST::st_tot_val, Value(value)});
            if (sale) fx.low_stock.push_back(l.scode);
        } else {
            layer = 0;
        }
        if (!item.empty()) t.st.replace(item);
    } else if (sale) {
        c.host.error(1098, "sc_st record for item " + text::trim(sku) + " not found?", "sell_stock");
    }
    if (layer < 0) layer = 0;

    t.mo.append({{MO::mo_mref, Value(mref)},
                 {MO::mo_scode, Value(l.scode)},
                 {MO::mo_sku, Value(sku)},
                 {MO::mo_href, Value(href)},
                 {MO::mo_acode, Value(t.doc.acode)},
                 {MO::mo_name, Value(text::left(t.doc.name, 40))},
                 {MO::mo_date, Value(t.doc.date)},
                 {MO::mo_type, Value(Decimal(sale ? stock::sold : stock::returned_from_customer))},
                 {MO::mo_desc, Value(l.desc)},
                 {MO::mo_price, Value(price)},
                 {MO::mo_per, Value(per)},
                 {MO::mo_qty, Value(qty)},
                 {MO::mo_qtyfifo, Value(layer)},
                 {MO::mo_qtylifo, Value(layer)},
                 {MO::mo_cost, Value(cost)},
                 {MO::mo_cstprc, Value(l.each)},
                 {MO::mo_cstper, Value(stock::per_or_one(l.per))},
                 {MO::mo_cmeth, Value(l.cmeth)},
                 {MO::mo_source, Value(Decimal(t.doc.source))},
                 {MO::mo_tcode, Value(t.doc.tcode)}});
    // Both layer columns go down by a sale, whatever the valuation method.
    if (sale && controlled && l.qty > 0) {
        stock::sc_use_layers(c, l.scode, r2(l.qty));
    }
    t.tc.replace_at(l.rec, {{TC::tc_mref, Value(mref)}});
    if (td_rec) t.td.replace_at(td_rec, {{TD::td_mref, Value(mref)}});
    stock::sc_stock_sales(c, l.scode, t.doc.date, l.qty, line_value, l.value);
    return mref;
}

void tell_effects(const Book& c, const StockEffects& fx) {
    frame::Borrowed tables(c);
    db::Cursor& sf = tables.open("sc_sf");
    db::Cursor& st = tables.open("sc_st");
    std::set<std::string> seen;
    for (const std::string& code : fx.low_stock) {
        if (!seen.insert(code).second) continue;
        sf.set_order(SF::by_code);
        st.set_order(ST::by_code);
        if (sf.seek_exact(code) && st.seek_exact(code)) {
            c.data.select("sc_st");
            stock::sc_low_stock(c);
        }
    }
}

std::string sl_stock_update_new_item(const Book& c, StockTables& t, const CostLine& l, StockEffects& fx) {
    t.sf.set_order(SF::by_code);
    if (blank(l.scode) || !t.sf.seek_exact(l.scode)) return {};
    return write_movement(c, t, l, t.doc.href, l.qty > 0, fx);
}

void rebuild(const Book& c, StockTables& t, const std::set<std::string>& items, int method) {
    for (const std::string& code : items) {
        t.st.set_order(ST::by_code);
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
    t.st.set_order(ST::by_code);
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
        std::string href;
        Decimal cost;
        for (const CostLine& l : t.cost_lines()) {
            if (blank(l.scode)) continue;
            t.sf.set_order(SF::by_code);
            if (!t.sf.seek_exact(l.scode)) continue;
            if (href.empty()) href = new_header(c, t);
            const bool sale = t.doc.type == kind::invoice || t.doc.type == kind::advice_note_saved;
            write_movement(c, t, l, href, sale, fx);
            cost = r2(cost + l.value);
        }
        t.th.go(t.doc.rec);
        t.th.replace({{TH::th_cost, Value(cost)}, {TH::th_href, Value(href)}});
        tx.commit();
    }
    tell_effects(c, fx);
    return true;
}

Decimal sell_stock(const Book& c, const StockLine& line, std::string_view href) {
    StockTables t(c);
    if (!t.find_doc(tcode_key(line.tcode))) return 0;
    StockEffects fx;
    Decimal cost;
    for (const CostLine& l : t.cost_lines())
        if (l.ident == line.ident && !blank(l.scode)) {
            db::Transaction tx(t.th.database());
            write_movement(c, t, l, std::string(href), true, fx);
            tx.commit();
            cost = l.value;
            break;
        }
    tell_effects(c, fx);
    return cost;
}

void credit_stock(const Book& c, const StockLine& line, std::string_view href) {
    StockTables t(c);
    if (!t.find_doc(tcode_key(line.tcode))) return;
    StockEffects fx;
    for (const CostLine& l : t.cost_lines())
        if (l.ident == line.ident && !blank(l.scode)) {
            db::Transaction tx(t.th.database());
            write_movement(c, t, l, std::string(href), false, fx);
            tx.commit();
            break;
        }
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
    t.mh.set_order(MH::by_href);
    const bool have_header = t.mh.seek_exact(t.doc.href);
    const int64_t mh_rec = have_header ? t.mh.recno() : 0;
    const bool header_held = have_header && header_lock.lock({mh_rec}, false);

    StockEffects fx;
    std::set<std::string> to_rebuild;
    std::set<std::string> kept;  // the movements the lines end with
    {
        db::Transaction tx(t.th.database());
        if (header_held) {
            t.mh.go(mh_rec);
            t.mh.replace({{MH::mh_acode, Value(t.doc.acode)}, {MH::mh_tcode, Value(t.doc.tcode)}});
        }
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
                t.td.replace(TD::td_mref, Value(std::string()));
            }
            t.tc.go(l.rec);
            t.tc.replace(TC::tc_mref, Value(std::string()));
        };
        auto remove_movement = [&]() {
            const std::string item = t.mo.text(MO::mo_scode);
            stock::sc_record_change(c, t.mo, "D");
            t.mo.delete_record();
            to_rebuild.insert(item);
        };

        for (const CostLine& l : lines) {
            if (blank(l.mref)) {  // a.
                new_movement(l);
                continue;
            }
            t.mo.set_order(MO::by_mref);
            if (!t.mo.seek_exact(l.mref)) {  // b.
                new_movement(l);
                continue;
            }
            if (blank(l.scode) || l.qty.is_zero()) {  // c.
                remove_movement();
                unlink(l);
                continue;
            }
            if (t.mo.text(MO::mo_scode) != l.scode) {  // d.
                remove_movement();
                unlink(l);
                new_movement(l);
                continue;
            }
            Decimal price, per = 1;
            if (int64_t td_rec = t.paired_line(l.ident)) {
                t.td.go(td_rec);
                price = t.td.number(TD::td_each);
                per = stock::per_or_one(t.td.number(TD::td_per));
            }
            t.mo.set_order(MO::by_mref);
            t.mo.seek_exact(l.mref);
            const Decimal stored_cost = l.qty > 0 ? l.value : r2(-l.value);
            const bool qty_same = t.mo.number(MO::mo_qty) == r2(-l.qty);
            const bool cost_same = t.mo.number(MO::mo_cost) == stored_cost;
            kept.insert(t.mo.text(MO::mo_mref));
            if (qty_same && (cost_same || l.value.is_zero()) && t.mo.number(MO::mo_price) == price) {  // e.
                // The movement belongs to the new version from now on.
                std::vector<db::Assignment> v = {{MO::mo_acode, Value(t.doc.acode)}, {MO::mo_tcode, Value(t.doc.tcode)}};
                if (t.mo.date(MO::mo_date) != t.doc.date) v.push_back({MO::mo_date, Value(t.doc.date)});
                t.mo.replace(v);
                if (v.size() > 2) to_rebuild.insert(l.scode);
                continue;
            }
            // f.
            t.mo.replace({{MO::mo_scode, Value(l.scode)},
                          {MO::mo_href, Value(t.doc.href)},
                          {MO::mo_acode, Value(t.doc.acode)},
                          {MO::mo_tcode, Value(t.doc.tcode)},
                          {MO::mo_cmeth, Value(l.cmeth)},
                          {MO::mo_eddate, Value(t.doc.eddate)},
                          {MO::mo_edtime, Value(t.doc.edtime)},
                          {MO::mo_edwho, Value(t.doc.edwho)},
                          {MO::mo_edcode, Value(t.doc.edcode)}});
            stock::sc_record_change(c, t.mo, "E", t.doc.edcode);
            t.mo.set_order(MO::by_mref);
            t.mo.seek_exact(l.mref);
            if (qty_same && cost_same) {
                t.mo.replace({{MO::mo_price, Value(price)}, {MO::mo_per, Value(per)}, {MO::mo_date, Value(t.doc.date)}});
            } else {
                const Decimal qty = r2(-l.qty);
                t.mo.replace({{MO::mo_qty, Value(qty)},
                              {MO::mo_cost, Value(stored_cost)},
                              {MO::mo_cstprc, Value(l.each)},
                              {MO::mo_cstper, Value(stock::per_or_one(l.per))},
                              {MO::mo_price, Value(price)},
                              {MO::mo_per, Value(per)},
                              {MO::mo_type, Value(Decimal(qty < 0 ? stock::sold : stock::returned_from_customer))},
                              {MO::mo_date, Value(t.doc.date)}});
            }
            to_rebuild.insert(l.scode);
        }
        // 5. The header's date.
        if (header_held) {
            t.mh.go(mh_rec);
            if (t.mh.date(MH::mh_date) != t.doc.date) t.mh.replace(MH::mh_date, Value(t.doc.date));
        }
        // 6. The header's movements no line has any more.
        std::vector<int64_t> gone;
        t.mo.set_order(MO::by_document);
        t.mo.scan(t.doc.href, [&](db::Cursor& r) {
            const int type = static_cast<int>(r.integer(MO::mo_type));
            if (!kept.count(r.text(MO::mo_mref)) && (type == stock::sold || type == stock::returned_from_customer))
                gone.push_back(r.recno());
            return true;
        });
        for (int64_t rec : gone) {
            t.mo.go(rec);
            const std::string item = t.mo.text(MO::mo_scode);
            t.st.set_order(ST::by_code);
            if (!t.st.seek_exact(item)) continue;
            stock::sc_record_change(c, t.mo, "D");
            t.mo.delete_record();
            to_rebuild.insert(item);
        }
        rebuild(c, t, to_rebuild, method);
        tx.commit();
    }
    tell_effects(c, fx);
    return true;
}

}  // namespace acc::sales
