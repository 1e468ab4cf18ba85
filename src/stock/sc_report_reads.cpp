// What the stock reports read of an item (sc_report_reads.h).
#include "stock/sc_report_reads.h"

#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_list_lookup.h"
#include "stock/sc_quotes.h"

namespace acc::stock {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mo = data::sc_mo;
namespace sc_mc = data::sc_mc;
namespace sc_xr = data::sc_xr;
namespace sc_sp = data::sc_sp;
namespace sc_rq = data::sc_rq;
namespace ac_cd = data::ac_cd;

std::string code8(std::string_view s) { return text::pad_right(s, 8); }
Date date_at(const std::vector<Value>& v, size_t i) { return v[i].kind() == Value::Kind::Date ? v[i].date() : Date(); }
int int_at(const std::vector<Value>& v, size_t i) { return static_cast<int>(number_at(v, i).to_int64()); }

void read_details(const db::Cursor& st, ReportItem& it) {
    it.has_details = true;
    it.extra = {st.text(sc_st::st_extra), st.text(sc_st::st_extra2), st.text(sc_st::st_extra3),
                st.text(sc_st::st_extra4)};
    it.bin1 = st.text(sc_st::st_bin1);
    it.bin2 = st.text(sc_st::st_bin2);
    it.bin3 = st.text(sc_st::st_bin3);
    it.qty_unt = st.text(sc_st::st_qty_unt);
    it.control = st.text(sc_st::st_control);
    it.kit = st.text(sc_st::st_kit);
    it.cncode = st.text(sc_st::st_cncode);
    it.barcode = st.text(sc_st::st_barcode);
    it.sell = st.text(sc_st::st_sell);
    it.sdcode = st.text(sc_st::st_sdcode);
    it.sacode = st.text(sc_st::st_sacode);
    it.nsi = st.text(sc_st::st_nsi);
    it.isa = st.text(sc_st::st_isa);
    it.pdcode = st.text(sc_st::st_pdcode);
    it.pacode = st.text(sc_st::st_pacode);
    it.type = static_cast<int>(st.number(sc_st::st_type).to_int64());
    it.ctype = static_cast<int>(st.number(sc_st::st_ctype).to_int64());
    it.taxcode = static_cast<int>(st.number(sc_st::st_taxcode).to_int64());
    it.weight = st.number(sc_st::st_weight);
    it.solvent = st.number(sc_st::st_solvent);
    it.retail = st.number(sc_st::st_retail);
    it.retper = st.number(sc_st::st_retper);
    it.uoi = st.number(sc_st::st_uoi);
    it.surchg = st.number(sc_st::st_surchg);
    it.comm = st.number(sc_st::st_comm);
    it.qty_min = st.number(sc_st::st_qty_min);
    it.qty_max = st.number(sc_st::st_qty_max);
    it.qty_ord = st.number(sc_st::st_qty_ord);
    it.cost = st.number(sc_st::st_cost);
    it.cstper = st.number(sc_st::st_cstper);
    it.pcost = st.number(sc_st::st_pcost);
    it.qty_stk = st.number(sc_st::st_qty_stk);
    it.qty_res = st.number(sc_st::st_qty_res);
    it.qty_sop = st.number(sc_st::st_qty_sop);
    it.qty_pop = st.number(sc_st::st_qty_pop);
    it.tot_cst = st.number(sc_st::st_tot_cst);
    it.lstake = st.date(sc_st::st_lstake);
    it.sdate = st.date(sc_st::st_sdate);
    it.pdate = st.date(sc_st::st_pdate);
    it.pudate = st.date(sc_st::st_pudate);
}

// The range of an order of item + date between two dates.
std::pair<std::string, std::string> dated_range(std::string_view scode, Date from, Date to) {
    const std::string key = code8(scode);
    return {key + (from.blank() ? std::string() : from.dtos()), key + to.dtos()};
}

}  // namespace

std::optional<ReportItem> sc_report_item(const Book& c, std::string_view scode) {
    frame::Borrowed t(c);
    db::Cursor& sf = t.open("sc_sf");
    sf.set_order(sc_sf::by_code);
    if (!sf.seek_exact(code8(scode))) return std::nullopt;
    ReportItem it;
    it.scode = sf.text(sc_sf::sf_scode);
    it.sku = sf.text(sc_sf::sf_sku);
    it.desc = sf.text(sc_sf::sf_desc);
    it.status = sf.text(sc_sf::sf_status);
    db::Cursor& st = t.open("sc_st");
    st.set_order(sc_st::by_code);
    if (st.seek_exact(it.scode)) read_details(st, it);
    return it;
}

namespace {

// The code records read by `read` (sf_scode, sf_sku, sf_desc, sf_status), then each with
// its data record; what fn reads meanwhile does not meet the walk's own read.
void walk_items(frame::Borrowed& t, const std::function<void(db::Cursor&, const std::function<bool(int64_t, const std::vector<Value>&)>&)>& read,
                const std::function<bool(const ReportItem&)>& fn) {
    db::Cursor& sf = t.open("sc_sf");
    db::Cursor& st = t.open("sc_st");
    std::vector<ReportItem> items;
    read(sf, [&](int64_t, const std::vector<Value>& v) {
        ReportItem& it = items.emplace_back();
        it.scode = text_at(v, 0);
        it.sku = text_at(v, 1);
        it.desc = text_at(v, 2);
        it.status = text_at(v, 3);
        return true;
    });
    st.set_order(sc_st::by_code);
    for (ReportItem& it : items) {
        if (st.seek_exact(it.scode)) read_details(st, it);
        if (!fn(it)) return;
    }
}

const std::vector<std::string_view> code_fields = {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status};

}  // namespace

void sc_report_walk(const Book& c, bool by_desc, std::string_view from, std::string_view to,
                    const std::function<bool(const ReportItem&)>& fn, int64_t* records) {
    frame::Borrowed t(c);
    walk_items(
        t,
        [&](db::Cursor& sf, const auto& row) {
            if (records) *records = sf.reccount();
            sf.set_order(by_desc ? sc_sf::by_desc : sc_sf::by_sku);
            sf.scan_range_fields(from, to, code_fields, row);
        },
        fn);
}

void sc_report_every_item(const Book& c, const std::function<bool(const ReportItem&)>& fn) {
    frame::Borrowed t(c);
    walk_items(t, [&](db::Cursor& sf, const auto& row) { sf.scan_storage(code_fields, row); }, fn);
}

std::vector<std::string> sc_report_part_items(const Book& c, std::string_view manf, std::string_view acode) {
    std::vector<std::string> out;
    frame::Borrowed t(c);
    db::Cursor& mc = t.open("sc_mc");
    const bool by_manf = !text::trim(manf).empty();
    mc.set_order(by_manf ? sc_mc::by_manufacturer_part : sc_mc::by_supplier_part);
    const std::string key = code8(by_manf ? manf : acode);
    const std::string supplier = code8(acode);
    const bool both = by_manf && !text::trim(acode).empty();
    mc.scan_range_fields(key, key, {sc_mc::mc_scode, sc_mc::mc_acode}, [&](int64_t, const std::vector<Value>& v) {
        if (!both || text_at(v, 1) == supplier) out.push_back(text_at(v, 0));
        return true;
    });
    return out;
}

ReportYearSales sc_report_year_sales(const Book& c, std::string_view scode, std::string_view year) {
    frame::Borrowed t(c);
    db::Cursor& to = t.open("sc_to");
    to.set_order(data::sc_to::by_item_year);
    if (!to.seek_exact(code8(scode) + std::string(year))) return {};
    return {to.number(data::sc_to::to_sqty), to.number(data::sc_to::to_sval)};
}

void sc_report_movements(const Book& c, std::string_view scode, Date from, Date to,
                         const std::function<bool(const ReportMovement&)>& fn) {
    if (to.blank()) return;
    frame::Borrowed t(c);
    db::Cursor& mo = t.open("sc_mo");
    mo.set_order(sc_mo::by_item_date);
    const auto [lo, hi] = dated_range(scode, from, to);
    mo.scan_range_fields(
        lo, hi,
        {sc_mo::mo_date, sc_mo::mo_type, sc_mo::mo_acode, sc_mo::mo_name, sc_mo::mo_qty, sc_mo::mo_price,
         sc_mo::mo_per, sc_mo::mo_cstprc, sc_mo::mo_cstper, sc_mo::mo_qtyfifo, sc_mo::mo_qtylifo},
        [&](int64_t, const std::vector<Value>& v) {
            ReportMovement m{date_at(v, 0), int_at(v, 1), text_at(v, 2),  text_at(v, 3),  number_at(v, 4),
                             number_at(v, 5), number_at(v, 6), number_at(v, 7), number_at(v, 8), number_at(v, 9),
                             number_at(v, 10)};
            return fn(m);
        },
        true);
}

void sc_report_quotes(const Book& c, std::string_view scode, Date from, Date to,
                      const std::function<bool(const ReportQuote&)>& fn) {
    if (to.blank()) return;
    frame::Borrowed t(c);
    db::Cursor& rq = t.open("sc_rq");
    rq.set_order(sc_rq::by_item_date);
    const auto [lo, hi] = dated_range(scode, from, to);
    const DateTime now = c.now();
    const std::string now_time = sc_rq_time(now);
    rq.scan_range_fields(
        lo, hi,
        {sc_rq::rq_type, sc_rq::rq_acode, sc_rq::rq_ref, sc_rq::rq_price, sc_rq::rq_qty_res, sc_rq::rq_rdate,
         sc_rq::rq_udate, sc_rq::rq_utime, sc_rq::rq_cdate, sc_rq::rq_cwho, sc_rq::rq_rlsd},
        [&](int64_t, const std::vector<Value>& v) {
            ReportQuote q;
            q.type = int_at(v, 0);
            q.acode = text_at(v, 1);
            q.ref = text_at(v, 2);
            q.price = number_at(v, 3);
            q.qty = number_at(v, 4);
            q.rdate = date_at(v, 5);
            q.udate = date_at(v, 6);
            q.cancelled = !date_at(v, 8).blank() || !text::trim(text_at(v, 9)).empty();
            const bool released = v[10].kind() == Value::Kind::Logical && v[10].logical();
            q.active = sc_rq_active(q.type, text_at(v, 9), released, q.udate, text_at(v, 7), now.date(), now_time);
            return fn(q);
        },
        true);
}

std::vector<ReportPart> sc_report_parts(const Book& c, std::string_view scode) {
    std::vector<ReportPart> out;
    frame::Borrowed t(c);
    db::Cursor& mc = t.open("sc_mc");
    mc.set_order(sc_mc::by_item_supplier);
    const std::string key = code8(scode);
    mc.scan_range_fields(key, key,
                         {sc_mc::mc_acode, sc_mc::mc_mcode, sc_mc::mc_manf, sc_mc::mc_lcost, sc_mc::mc_pcost,
                          sc_mc::mc_costper},
                         [&](int64_t, const std::vector<Value>& v) {
                             out.push_back({text_at(v, 0), text_at(v, 1), text_at(v, 2), number_at(v, 3),
                                            number_at(v, 4), number_at(v, 5)});
                             return true;
                         });
    return out;
}

std::vector<ReportLink> sc_report_links(const Book& c, std::string_view type, std::string_view scode) {
    std::vector<ReportLink> out;
    frame::Borrowed t(c);
    db::Cursor& xr = t.open("sc_xr");
    xr.set_order(sc_xr::by_type_item);
    const std::string key = std::string(type) + code8(scode);
    std::vector<std::pair<std::string, Decimal>> links;
    xr.scan_range_fields(key, key, {sc_xr::xr_xcode, sc_xr::xr_qty_req}, [&](int64_t, const std::vector<Value>& v) {
        links.emplace_back(text_at(v, 0), number_at(v, 1));
        return true;
    });
    db::Cursor& sf = t.open("sc_sf");
    sf.set_order(sc_sf::by_code);
    db::Cursor& st = t.open("sc_st");
    st.set_order(sc_st::by_code);
    for (const auto& [xcode, qty] : links) {
        if (!sf.seek_exact(code8(xcode))) continue;
        ReportLink l{sf.text(sc_sf::sf_scode), sf.text(sc_sf::sf_sku), sf.text(sc_sf::sf_desc), qty, Decimal(0)};
        if (st.seek_exact(l.xcode)) l.available = st.number(sc_st::st_qty_stk) - st.number(sc_st::st_qty_res);
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<ReportAlias> sc_report_aliases(const Book& c, std::string_view scode) {
    std::vector<ReportAlias> out;
    frame::Borrowed t(c);
    db::Cursor& sf = t.open("sc_sf");
    sf.set_order(sc_sf::by_alias_target);
    const std::string key = code8(scode);
    // The order holds equal keys in record order: the order the aliases were added.
    sf.scan_range_fields(key, key, {sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status},
                         [&](int64_t, const std::vector<Value>& v) {
                             if (text::trim(text_at(v, 2)) == "S") out.push_back({text_at(v, 0), text_at(v, 1)});
                             return true;
                         });
    return out;
}

std::vector<ReportPrice> sc_report_special_prices(const Book& c, std::string_view scode) {
    std::vector<ReportPrice> out;
    frame::Borrowed t(c);
    db::Cursor& sp = t.open("sc_sp");
    sp.set_order(sc_sp::by_item_account);
    const std::string key = code8(scode);
    sp.scan_range_fields(key, key, {sc_sp::sp_acode, sc_sp::sp_type, sc_sp::sp_value, sc_sp::sp_udate, sc_sp::sp_rdate},
                         [&](int64_t, const std::vector<Value>& v) {
                             out.push_back({text_at(v, 0), int_at(v, 1), number_at(v, 2), date_at(v, 3), date_at(v, 4)});
                             return true;
                         });
    return out;
}

std::optional<std::string> sc_report_reason(const Book& c, std::string_view code) {
    frame::Borrowed t(c);
    db::Cursor& cd = t.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    if (!cd.seek_exact("K" + code8(code))) return std::nullopt;
    return cd.text(ac_cd::cd_desc);
}

}  // namespace acc::stock
