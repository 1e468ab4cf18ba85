// What the small stock lists read (sc_misc_reads.h).
#include "stock/sc_misc_reads.h"

#include <algorithm>
#include <unordered_map>

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/order_for_reads.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_list_lookup.h"

namespace acc::stock {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mo = data::sc_mo;
namespace sc_sp = data::sc_sp;
namespace sc_dc = data::sc_dc;

std::string code8(std::string_view s) { return text::pad_right(s, 8); }
Date date_at(const std::vector<Value>& v, size_t i) { return v[i].kind() == Value::Kind::Date ? v[i].date() : Date(); }
int int_at(const std::vector<Value>& v, size_t i) { return static_cast<int>(number_at(v, i).to_int64()); }

// A row's first field, a code, as the maps here key it: at its width of 8, as stored when
// it is that wide already, else padded into `room`.
std::string_view code_of(const db::Cursor::StoredRow& r, std::string& room) {
    const std::string_view code = r.text(0);
    if (code.size() == 8) return code;
    room = code8(code);
    return room;
}

const std::vector<std::string_view> code_fields = {
    sc_dc::dc_dcode, sc_dc::dc_desc,  sc_dc::dc_rate1, sc_dc::dc_rate2, sc_dc::dc_rate3, sc_dc::dc_rate4,
    sc_dc::dc_rate5, sc_dc::dc_mark1, sc_dc::dc_mark2, sc_dc::dc_mark3, sc_dc::dc_mark4, sc_dc::dc_mark5,
    sc_dc::dc_qtyb1, sc_dc::dc_qtyb2, sc_dc::dc_qtyb3, sc_dc::dc_qtyb4, sc_dc::dc_qtyb5, sc_dc::dc_qrte1,
    sc_dc::dc_qrte2, sc_dc::dc_qrte3, sc_dc::dc_qrte4, sc_dc::dc_qrte5, sc_dc::dc_rateqb, sc_dc::dc_markqb,
    sc_dc::dc_mmeth, sc_dc::dc_notes, sc_dc::dc_cdate, sc_dc::dc_cwho, sc_dc::dc_udate, sc_dc::dc_uwho};

}  // namespace

std::vector<ReportDiscountCode> sc_report_discount_codes(const Book& c, std::string_view type) {
    std::vector<ReportDiscountCode> out;
    frame::Borrowed t(c);
    db::Cursor& dc = t.open("sc_dc");
    dc.set_order(sc_dc::by_type_code);
    const std::string key(type.substr(0, 1));
    dc.scan_range_fields(key, key, code_fields, [&](int64_t, const std::vector<Value>& v) {
        ReportDiscountCode d;
        d.code = text_at(v, 0);
        d.desc = text_at(v, 1);
        for (size_t k = 0; k < 5; ++k) {
            d.rate[k] = number_at(v, 2 + k);
            d.mark[k] = number_at(v, 7 + k);
            d.qtyb[k] = number_at(v, 12 + k);
            d.qrte[k] = number_at(v, 17 + k);
        }
        d.rateqb = text_at(v, 22);
        d.markqb = text_at(v, 23);
        d.mmeth = int_at(v, 24);
        d.notes = text_at(v, 25);
        d.cdate = date_at(v, 26);
        d.cwho = text_at(v, 27);
        d.udate = date_at(v, 28);
        d.uwho = text_at(v, 29);
        out.push_back(std::move(d));
        return true;
    });
    return out;
}

MiscReads::MiscReads(const Book& c) : c_(c), t_(std::make_unique<frame::Borrowed>(c_)) {}

MiscReads::~MiscReads() = default;

void MiscReads::customer_prices(std::string_view acode, const std::function<bool(const ReportSpecialPrice&)>& fn,
                                size_t first_page, size_t page_rows) {
    const size_t n = read_customer_prices(acode);
    size_t wanted = std::max<size_t>(first_page, 1);
    for (size_t from = 0; from < n;) {
        const size_t to = std::min(n, from + wanted);
        read_new_items(from, to);
        for (; from < to; ++from)
            if (!fn(prices_[from])) return;
        wanted = std::max<size_t>(page_rows, 1);
    }
}

size_t MiscReads::read_customer_prices(std::string_view acode) {
    // The customer's rows first, then their items: the item reads move other cursors.
    db::Cursor& sp = t_->open("sc_sp");
    frame::OrderForReads in_order(sp, sc_sp::by_account_item);
    const std::string key = code8(acode);
    size_t n = 0;
    sp.scan_range_stored(key, key,
                         {sc_sp::sp_scode, sc_sp::sp_type, sc_sp::sp_value, sc_sp::sp_udate, sc_sp::sp_uwho,
                          sc_sp::sp_rdate},
                         {}, [&](const db::Cursor::StoredRow& r) {
                             if (n == prices_.size()) prices_.emplace_back();
                             ReportSpecialPrice& p = prices_[n++];
                             r.text_into(0, p.scode);  // at its width, as the items are keyed
                             p.type = static_cast<int>(r.number(1).to_int64());
                             p.value = r.number(2);
                             p.udate = r.date(3);
                             r.text_into(4, p.uwho);
                             p.rdate = r.date(5);
                             p.item = nullptr;
                             return true;
                         });
    return n;
}

void MiscReads::read_new_items(size_t from, size_t to) {
    // Each row's item; those not met before are read below, in one read of each table (a
    // long walk meets the same items again and again), matched to the records in rising codes.
    std::vector<std::pair<std::string_view, ReportPricedItem*>> fresh;
    for (size_t i = from; i < to; ++i) {
        auto [it, added] = priced_.try_emplace(prices_[i].scode);
        prices_[i].item = &it->second;
        if (added) fresh.emplace_back(it->first, &it->second);
    }
    if (fresh.empty()) return;
    std::sort(fresh.begin(), fresh.end());
    std::vector<std::string> keys;
    keys.reserve(fresh.size());
    for (const auto& f : fresh) keys.emplace_back(f.first);
    // The item of a record read: the records come in rising codes, as the keys are.
    size_t at = 0;
    const auto item_of = [&](const db::Cursor::StoredRow& r) -> ReportPricedItem* {
        std::string padded;
        const std::string_view code = code_of(r, padded);
        while (at < fresh.size() && fresh[at].first < code) ++at;
        return at < fresh.size() && fresh[at].first == code ? fresh[at].second : nullptr;
    };
    {
        db::Cursor& sf = t_->open("sc_sf");
        frame::OrderForReads by_code(sf, sc_sf::by_code);
        sf.read_keys_stored(keys, {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status},
                            [&](const db::Cursor::StoredRow& r) {
                                if (ReportPricedItem* it = item_of(r)) {
                                    it->found = true;
                                    r.text_into(1, it->sku);
                                    r.text_into(2, it->desc);
                                    r.text_into(3, it->status);
                                }
                                return true;
                            });
    }
    at = 0;
    {
        db::Cursor& st = t_->open("sc_st");
        frame::OrderForReads by_code(st, sc_st::by_code);
        st.read_keys_stored(keys,
                            {sc_st::st_scode, sc_st::st_retail, sc_st::st_sdcode, sc_st::st_control, sc_st::st_cost,
                             sc_st::st_cstper, sc_st::st_qty_stk, sc_st::st_tot_cst},
                            [&](const db::Cursor::StoredRow& r) {
                                if (ReportPricedItem* it = item_of(r)) {
                                    it->has_details = true;
                                    it->retail = r.number(1);
                                    r.text_into(2, it->sdcode);
                                    r.text_into(3, it->costing.control);
                                    it->costing.cost = r.number(4);
                                    it->costing.cstper = r.number(5);
                                    it->costing.qty_stk = r.number(6);
                                    it->costing.tot_cst = r.number(7);
                                }
                                return true;
                            });
    }
    read_sales_methods(fresh);
}

void MiscReads::read_sales_methods(const std::vector<std::pair<std::string_view, ReportPricedItem*>>& fresh) {
    // The cost methods of the sales discount codes not met before, in one read.
    std::vector<std::string> codes;
    for (const auto& f : fresh)
        if (f.second->has_details && sales_methods_.try_emplace(f.second->sdcode).second)
            codes.push_back("S" + f.second->sdcode);
    if (!codes.empty()) {
        db::Cursor& dc = t_->open("sc_dc");
        frame::OrderForReads by_code(dc, sc_dc::by_type_code);
        dc.read_keys_stored(codes, {sc_dc::dc_dcode, sc_dc::dc_mmeth}, [&](const db::Cursor::StoredRow& r) {
            std::optional<int>& method = sales_methods_[code8(r.text(0))];
            // The first record of a code, as a seek finds it.
            if (!method) method = static_cast<int>(r.number(1).to_int64());
            return true;
        });
    }
    for (const auto& f : fresh)
        if (f.second->has_details) f.second->sales_method = sales_methods_[f.second->sdcode];
}

void MiscReads::reason_movements(std::string_view code, Date from, Date to,
                                 const std::function<bool(std::span<const ReportAdjustment>)>& fn,
                                 size_t first_page, size_t page_rows) {
    if (to.blank()) return;
    db::Cursor& mo = t_->open("sc_mo");
    frame::OrderForReads in_order(mo, sc_mo::by_account_date);
    const std::string key = code8(code);
    size_t wanted = std::max<size_t>(first_page, 1);
    std::vector<ReportAdjustment> page;
    page.reserve(wanted);
    bool go_on = true;
    // The range holds the code's movements of the dates, a page of them at a time, each
    // field read as stored.
    mo.scan_range_stored(key + (from.blank() ? std::string() : from.dtos()), key + to.dtos(),
                         {sc_mo::mo_date, sc_mo::mo_type, sc_mo::mo_scode, sc_mo::mo_qty},
                         {{sc_mo::mo_type, db::FieldTest::between, Value(int64_t{5}), Value(int64_t{6})}},
                         [&](const db::Cursor::StoredRow& r) {
                             ReportAdjustment& a = page.emplace_back();
                             a.date = r.date(0);
                             a.type = static_cast<int>(r.number(1).to_int64());
                             r.text_into(2, a.scode);  // at its width of 8, as items_ keys it
                             a.qty = r.number(3);
                             if (page.size() < wanted) return true;
                             go_on = hand_over(page, fn);
                             wanted = std::max<size_t>(page_rows, 1);
                             return go_on;
                         });
    if (go_on && !page.empty()) hand_over(page, fn);
}

bool MiscReads::hand_over(std::vector<ReportAdjustment>& page,
                          const std::function<bool(std::span<const ReportAdjustment>)>& fn) {
    // Each row's item as an earlier page met it; the rows of the items not met before,
    // by code, named from the items' code records read in one read.
    std::vector<std::pair<std::string_view, size_t>> fresh;
    for (size_t i = 0; i < page.size(); ++i) {
        ReportAdjustment& a = page[i];
        const auto met = items_.find(a.scode);
        if (met == items_.end()) {
            fresh.emplace_back(a.scode, i);
        } else if (const Item& item = met->second) {
            a.item_found = true;
            a.sku = item->first;
            a.desc = item->second;
        }
    }
    std::sort(fresh.begin(), fresh.end());
    if (!fresh.empty()) name_fresh_items(page, fresh);
    const bool go_on = fn(page);
    // What a later page finds of them: the texts of the first row of each code, taken over.
    if (go_on)
        for (size_t k = 0; k < fresh.size(); ++k) {
            if (k && fresh[k].first == fresh[k - 1].first) continue;
            ReportAdjustment& a = page[fresh[k].second];
            Item& item = items_[a.scode];
            if (a.item_found) item.emplace(std::move(a.sku), std::move(a.desc));
        }
    page.clear();
    return go_on;
}

void MiscReads::name_fresh_items(std::vector<ReportAdjustment>& page,
                                 const std::vector<std::pair<std::string_view, size_t>>& fresh) {
    std::vector<std::string> keys;
    keys.reserve(fresh.size());
    for (const auto& f : fresh)
        if (keys.empty() || keys.back() != f.first) keys.emplace_back(f.first);
    db::Cursor& sf = t_->open("sc_sf");
    frame::OrderForReads by_code(sf, sc_sf::by_code);
    // The records come in rising codes, each of a code asked for; the first row of a code
    // reads its texts and the others copy them.
    auto next = fresh.begin();
    std::string padded;
    sf.read_keys_stored(keys, {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc}, [&](const db::Cursor::StoredRow& r) {
        const std::string_view code = code_of(r, padded);
        while (next != fresh.end() && next->first < code) ++next;
        if (next == fresh.end() || next->first != code) return true;
        ReportAdjustment& first = page[next->second];
        first.item_found = true;
        r.text_into(1, first.sku);
        r.text_into(2, first.desc);
        for (auto f = next + 1; f != fresh.end() && f->first == code; ++f) {
            ReportAdjustment& a = page[f->second];
            a.item_found = true;
            a.sku = first.sku;
            a.desc = first.desc;
        }
        return true;
    });
}

}  // namespace acc::stock
