// The part on view at the counter: selecting it, pricing it for the customer, selling it
// into the sale in memory, and the counter log. The stock tables are read through the
// book's data session (borrowed, so the caller's tables keep their order and record);
// the only table written here is the counter log.
#include "counter/gw_pricing.h"

#include <map>
#include <unordered_map>
#include <set>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_gw.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"
#include "stock/sc_relations.h"

namespace acc::counter {

namespace {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_xr = data::sc_xr;
namespace sc_sp = data::sc_sp;
namespace sc_rq = data::sc_rq;
namespace ac_st = data::ac_st;

// Takes an item from its code to lines on the sale. select_item follows superseded codes, and
// price_item fills a matrix of retail, five band prices and a special price, each with and without
// tax. offered_price picks one cell of that matrix for the customer, and sell_item turns the
// agreed result into sale lines and a cost line. The pickers at the end build fixed-width text
// rows, some of them from the log entries that select_item appends. Item and account codes are
// brought to eight characters throughout, so that they match as keys.
const Decimal hundred(100);

std::string code8(std::string_view code) { return frame::fixed(std::string(code), 8); }
// Tells whether the stock prices already include tax, which decides the matrix column that
// price_item fills first and the one it derives.
bool stored_tax_inc(const Book& c) { return text::left(c.company().app_sc_taxinc, 1) == "Y"; }

// The data record's fields the page and the sale line read.
ItemData read_data(const db::Cursor& st) {
    ItemData d;
    d.retail = st.number(sc_st::st_retail);
    d.retper = st.number(sc_st::st_retper);
    d.uoi = st.number(sc_st::st_uoi);
    d.surchg = st.number(sc_st::st_surchg);
    d.qty_pop = st.number(sc_st::st_qty_pop);
    d.comm = st.number(sc_st::st_comm);
    d.weight = st.number(sc_st::st_weight);
    d.solvent = st.number(sc_st::st_solvent);
    d.taxcode = static_cast<int>(st.number(sc_st::st_taxcode).to_int64());
    d.ctype = static_cast<int>(st.number(sc_st::st_ctype).to_int64());
    d.sacode = st.text(sc_st::st_sacode);
    d.pacode = st.text(sc_st::st_pacode);
    d.sdcode = st.text(sc_st::st_sdcode);
    d.control = st.text(sc_st::st_control);
    d.kit = st.text(sc_st::st_kit);
    d.barcode = st.trimmed(sc_st::st_barcode);
    d.cncode = st.text(sc_st::st_cncode);
    d.qty_unt = st.text(sc_st::st_qty_unt);
    const std::string_view extras[] = {sc_st::st_extra, sc_st::st_extra2, sc_st::st_extra3, sc_st::st_extra4};
    // Trimmed so that a blank text is empty: sell_item gives a line to each extra that is not
    // empty().
    for (size_t i = 0; i < 4; ++i) d.extra[i] = st.trimmed(extras[i]);
    const std::string_view bins[] = {sc_st::st_bin1, sc_st::st_bin2, sc_st::st_bin3};
    for (size_t i = 0; i < 3; ++i) d.bins[i] = st.trimmed(bins[i]);
    d.has_notes = !text::trim(st.text(sc_st::st_notes)).empty();
    return d;
}

// The standard markups of the markup bands (slot 163, six characters each).
std::array<Decimal, 5> standard_markups(const Book& c) {
    const std::string s = frame::read_setting(c, ac_st::sc_standard_markups);
    // A markup that is blank or unreadable counts as 0, which makes that band's price the average
    // cost itself.
    std::array<Decimal, 5> m{};
    for (size_t i = 0; i < 5; ++i)
        m[i] = Decimal::try_parse(text::trim(text::substr(s, i * 6, 6))).value_or(Decimal(0));
    return m;
}

// The unit cost, the matrix and the special price of the item whose data record `st`
// stands on (steps worked again for a new customer).
void price_item(const Book& c, const PricedFor& customer, ItemOnView& item, const db::Cursor& st) {
    // The stock record is read again here, so a reprice also picks up changes to the item's own
    // data.
    item.data = read_data(st);
    const ItemData& d = item.data;
    // T is the column the stored prices belong to. Everything down to the last loop works in that
    // column alone.
    const size_t T = stored_tax_inc(c) ? inc_tax : ex_tax;
    const stock::Costing unit = stock::costing_or_missing(stock::sc_get_stock_cost(c, item.scode, Decimal(1), d.control));
    item.average_cost = unit.cost.round(4);
    item.cost_trace = unit.trace;
    auto& m = item.sell_price;
    // The item may still hold another customer's prices, so the whole matrix is emptied before it
    // is filled.
    m = {};
    m[retail_row][T] = d.retail;
    const std::optional<stock::DiscountRecord> rec =
        text::trim(d.sdcode).empty() ? std::nullopt : stock::sc_discount_record(c, "S", d.sdcode);
    // A customer with no band is priced with the D bands. Any first letter but D leads to the
    // markup bands.
    const bool discount_family = customer.band.empty() || customer.band[0] == 'D';
    const std::array<Decimal, 5> markups = rec || discount_family ? std::array<Decimal, 5>{} : standard_markups(c);
    Decimal markup_cost;
    // The discount record names its own costing method, so its markups start from this cost and
    // not from average_cost.
    if (rec && !discount_family)
        markup_cost = stock::costing_or_missing(stock::sc_get_stock_cost(c, item.scode, Decimal(1), d.control, rec->mmeth))
                          .cost.round(4);
    const std::string_view prices[] = {sc_st::st_price1, sc_st::st_price2, sc_st::st_price3, sc_st::st_price4,
                                       sc_st::st_price5};
    // Bands 1 to 5 fill rows 1 to 5. With a discount record, retail 80.00 at rate 15 gives 68.00,
    // or a cost of 50.00 marked up by 40 gives 70.00. Without one, D bands take the stored price
    // and work the percentage back, so 60.00 against 80.00 shows 25, while the others mark up the
    // average cost by the standard markups.
    for (size_t n = 0; n < 5; ++n) {
        Decimal& price = m[n + 1][T];
        Decimal& pct = item.band_percent[n];
        if (rec && discount_family) {
            price = (d.retail * (Decimal(1) - rec->rate[n] / hundred)).round(2);
            pct = rec->rate[n];
        } else if (rec) {
            price = (markup_cost * (Decimal(1) + rec->mark[n] / hundred)).round(2);
            pct = rec->mark[n];
        } else if (discount_family) {
            price = st.number(prices[n]);
            pct = d.retail.is_zero() ? Decimal(0) : ((Decimal(1) - price / d.retail) * hundred).round(2);
        } else {
            price = (item.average_cost * (Decimal(1) + markups[n] / hundred)).round(2);
            pct = markups[n];
        }
    }
    // The customer's special price of the item.
    item.sp_type = 0;
    frame::TableVisit sp(c, "sc_sp");
    sp->set_order(sc_sp::by_account_item);
    // The key is the account code followed by the item code, eight characters each. A customer
    // without an account code has no special prices to look for.
    if (!text::trim(customer.acode).empty() && sp->seek_exact(code8(customer.acode) + code8(item.scode))) {
        const Decimal v = sp->number(sc_sp::sp_value);
        item.sp_type = static_cast<int>(sp->number(sc_sp::sp_type).to_int64());
        Decimal& special = m[special_row][T];
        switch (item.sp_type) {
            // Here the stored value is a percentage, not a price: 10 on a retail of 80.00 gives
            // 72.00.
            case stock::price_discount:
                special = (d.retail * (Decimal(1) - v / hundred)).round(2);
                item.discount_type = 1;
                item.discount_percent = v;
                break;
            case stock::price_markup:
                special = (item.average_cost * (Decimal(1) + v / hundred)).round(2);
                item.discount_type = 2;
                item.discount_percent = v;
                break;
            // An unlisted type is treated as a fixed price, and the type is set to match. The
            // percentage is worked back from retail and is negative when the special price is
            // higher: 100.00 against 80.00 gives -25.
            default:
                item.sp_type = stock::price_straight;
                special = v;
                item.discount_type = 1;
                item.discount_percent = d.retail.is_zero() ? Decimal(0) : ((Decimal(1) - v / d.retail) * hundred).round(2);
                break;
        }
    } else {
        // A negative price stands for no special price, which leaves zero usable as a real one.
        // offered_price relies on this test.
        m[special_row][T] = Decimal(-1);
    }
    // The other tax column, with the item's own tax code.
    const frame::TaxTables& tables = c.company().app_tax_tables;
    for (size_t r = 0; r < m.size(); ++r) {
        // The marker must not go through the tax sums, so both columns are set to -1 directly.
        if (r == special_row && item.sp_type == 0) {
            m[r] = {Decimal(-1), Decimal(-1)};
            continue;
        }
        // Tax is taken out of an inclusive price or added to an exclusive one. Either way the
        // stored column stays exactly as it was read.
        if (T == inc_tax)
            m[r][ex_tax] = (m[r][inc_tax] - frame::tax_calc_inc(tables, m[r][inc_tax], d.taxcode).tax).round(2);
        else
            m[r][inc_tax] = (m[r][ex_tax] + frame::tax_calc(tables, m[r][ex_tax], d.taxcode).tax).round(2);
    }
}

// The associated parts of an item, in the order of their internal codes, every one.
std::vector<AssociatedPart> associated_parts(const Book& c, const std::string& scode) {
    // The links give the codes and their order; the descriptions are then read in one request and
    // put back in that order through a map.
    std::vector<std::string> codes;
    {
        frame::TableVisit xr(c, "sc_xr");
        xr->set_order(sc_xr::by_type_item);
        const std::string key = std::string(stock::associated_item) + scode;
        xr->scan_range_fields(key, key, {sc_xr::xr_xcode}, [&](int64_t, const std::vector<Value>& v) {
            codes.push_back(code8(v[0].text()));
            return true;
        });
    }
    std::map<std::string, AssociatedPart> found;
    frame::TableVisit sf(c, "sc_sf");
    sf->set_order(sc_sf::by_code);
    std::vector<std::string> unique(codes);
    // std::unique drops only equal neighbours, so this depends on the index handing over the codes
    // in order.
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    sf->read_keys_fields(unique, {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc}, [&](int64_t, const std::vector<Value>& v) {
        const std::string code = code8(v[0].text());
        found.try_emplace(code, AssociatedPart{frame::fixed(v[1].text(), 20), frame::fixed(v[2].text(), 45), code});
        return true;
    });
    std::vector<AssociatedPart> out;
    // Walks the full list, not the unique one, so a part linked twice appears twice. A code with
    // no stock record is left out.
    for (const std::string& code : codes)
        if (auto it = found.find(code); it != found.end()) out.push_back(it->second);
    return out;
}

// The key may be just the leading part of an index key. A seek can stop on some other record, so
// the key found is compared over the length asked for.
bool has_record(const Book& c, std::string_view table, const db::IndexOrder& order, const std::string& key) {
    frame::TableVisit t(c, table);
    t->set_order(order);
    return t->seek(key) && text::left(t->key(), key.size()) == key;
}

// The nominal sales account of the item: its analysis code's, else the nominal ledger's
// default sales account.
std::string item_ncode(const Book& c, const ItemData& d) {
    if (!text::trim(d.sacode).empty())
        if (const std::optional<CodeFound> code = sales_analysis_code(c, d.sacode); code && !text::trim(code->ncode).empty())
            return code8(code->ncode);
    // Reached also when the analysis code is not on file or has no nominal account.
    return code8(text::left(frame::read_setting(c, ac_st::nl_default_sales_analysis), 8));
}

// Tells an exemption text that starts with a tax code from one that does not. sell_item uses it to
// decide whose tax code goes on the line; blank text gives false.
bool begins_with_digit(std::string_view s) {
    const std::string t = text::trim(s);
    return !t.empty() && t[0] >= '0' && t[0] <= '9';
}

// What select_item shows of the item found from `start`, read into `item`.
Result<bool> read_item(const Book& c, const PricedFor& customer, std::string_view start, bool from_associated,
                       const ItemOnView* previous, frame::Borrowed& t, db::Cursor& sf, ItemOnView& item) {
    using R = Result<bool>;
    std::string code = code8(start);
    if (!sf.seek_exact(code)) return R::refused(no_item_data_text);
    // Noted before the walk moves the cursor, so it speaks of the code asked for and not of the
    // item finally shown.
    item.superseded = sf.text(sc_sf::sf_status) == "S";
    // The supersession walk, to the first code not an alias or met again.
    std::set<std::string> seen{code};
    while (sf.text(sc_sf::sf_status) == "S") {
        const std::string next = code8(sf.text(sc_sf::sf_xcode));
        if (text::trim(next).empty() || !seen.insert(next).second) break;
        // An alias that leads to a code not on file refuses the whole selection; the alias itself
        // is not shown in its place.
        if (!sf.seek_exact(next)) return R::refused(no_item_data_text);
        code = next;
    }
    item.scode = code;
    item.sku = sf.text(sc_sf::sf_sku);
    item.desc = sf.text(sc_sf::sf_desc);
    db::Cursor& st = t.open("sc_st");
    st.set_order(sc_st::by_code);
    if (!st.seek_exact(code)) return R::refused(no_item_data_text);
    // This is the free stock: the quantity held less the quantity reserved.
    item.qty_stk = st.number(sc_st::st_qty_stk) - st.number(sc_st::st_qty_res);
    price_item(c, customer, item, st);
    // An item picked from the associated list keeps the list it was picked from. Without a
    // previous item its own list is read.
    if (from_associated && previous) item.associated = previous->associated;
    else item.associated = associated_parts(c, code);
    item.ncode = item_ncode(c, item.data);
    item.images = has_record(c, "ac_im", data::ac_im::by_type_code_number, "I" + code);
    // A link between two alternatives is a single record with the item on either side, so both
    // indexes are tried.
    item.alternatives = has_record(c, "sc_xr", sc_xr::by_type_item, stock::alternative_item + code) ||
                        has_record(c, "sc_xr", sc_xr::by_type_other, stock::alternative_item + code);
    item.suppliers = has_record(c, "sc_mc", data::sc_mc::by_item_supplier, code);
    return true;
}

}  // namespace

std::string AssociatedPart::row() const { return frame::fixed(sku, 20) + frame::fixed(desc, 45) + frame::fixed(scode, 8); }

PricedFor priced_for(const Account& a) { return {code8(a.customer.acode), a.band, a.customer.status}; }

// A refusal returns before the log is touched, so only items found are logged, and under the code
// reached after supersession. previous_item_rows reads these P entries back.
Result<ItemOnView> select_item(const Book& c, const PricedFor& customer, std::string_view start, bool from_associated,
                               const ItemOnView* previous) {
    using R = Result<ItemOnView>;
    frame::Borrowed t(c);
    db::Cursor& sf = t.open("sc_sf");
    sf.set_order(sc_sf::by_code);
    ItemOnView item;
    {
        // The item and its prices read in one snapshot; the log entry follows them.
        db::SharedRead one_read(sf.database());
        auto r = read_item(c, customer, start, from_associated, previous, t, sf, item);
        if (!r) return R::refused(r.reason());
    }
    append_log(c, {"P", item.scode, {}, {}});
    return item;
}

// Renews the data, costs and prices only; the free stock, associated parts and flags stay as
// select_item left them. When it returns false the item is unchanged.
bool reprice(const Book& c, const PricedFor& customer, ItemOnView& item) {
    if (text::trim(item.scode).empty()) return false;
    frame::TableVisit st(c, "sc_st");
    st->set_order(sc_st::by_code);
    if (!st->seek_exact(code8(item.scode))) return false;
    price_item(c, customer, item, *st);
    return true;
}

// The first rule that fits wins: average cost for an internal customer when selling, then the
// special price, then the customer's band, then plain retail. In the offer, kind 1 goes with a
// discount off retail and kind 2 with a markup on cost.
Offer offered_price(const ItemOnView& item, const PricedFor& customer, bool taxinc, bool selling) {
    const size_t col = taxinc ? inc_tax : ex_tax;
    const auto& m = item.sell_price;
    Decimal per = item.data.retper < Decimal(1) ? Decimal(1) : item.data.retper;
    Offer o;
    if (selling && customer.internal()) return {item.average_cost, Decimal(1), Decimal(0), 2};
    if (!m[special_row][col].is_negative()) {
        // A markup price is built from the cost of one unit, so it is per 1. The other special
        // prices are on the retail basis and keep the retail per.
        return {m[special_row][col], item.sp_type == stock::price_markup ? Decimal(1) : per, item.discount_percent,
                item.discount_type};
    }
    const std::string& band = customer.band;
    if (!band.empty() && (band[0] == 'D' || band[0] == 'M')) {
        const char digit = band.size() > 1 ? band[1] : ' ';
        // Band D3 gives row 3. A band with no digit, or one outside 1 to 5, gives row 0.
        const size_t row = digit >= '1' && digit <= '5' ? static_cast<size_t>(digit - '0') : 0;
        o.price = m[row][col];
        const Decimal& retail = m[retail_row][col];
        // The percentage is worked from the two prices shown: retail 80.00 and price 68.00 give
        // 15. A markup band compares with the average cost instead, so 70.00 over 50.00 gives 40.
        if (band[0] == 'D') {
            o.per = per;
            o.kind = 1;
            o.percent = retail.is_zero() ? Decimal(0) : ((retail - o.price) / retail * hundred).round(2);
        } else {
            o.per = Decimal(1);
            o.kind = 2;
            o.percent = item.average_cost.is_zero() ? Decimal(0)
                                                     : ((o.price - item.average_cost) / item.average_cost * hundred).round(2);
        }
        return o;
    }
    return {m[retail_row][col], per, Decimal(0), 1};
}

std::optional<SellResult> read_sell_result(std::string_view result) {
    // The fields are 12, 15, 1, 15, 12, 15 and 15 characters wide, 85 in all; shorter text gives
    // no result at all.
    if (text::length(result) < 85) return std::nullopt;
    // Positions passed to num count from 1. The kind below is read by an offset from 0, so its 27
    // is the 28th character, between retail and amount.
    auto num = [&](size_t from, size_t n) {
        return Decimal::try_parse(text::trim(text::substr(result, from - 1, n))).value_or(Decimal(0));
    };
    SellResult r;
    r.qty = num(1, 12);
    r.retail = num(13, 15);
    r.kind = text::substr(result, 27, 1) == "2" ? 2 : 1;
    r.amount = num(29, 15);
    r.percent = num(44, 12);
    r.price = num(56, 15);
    r.surcharge = num(71, 15);
    return r;
}

// The order and widths must stay the same as those read_sell_result expects, since it reads by
// position.
std::string sell_result_text(const SellResult& r) {
    return r.qty.str(12, 2) + r.retail.str(15, 2) + (r.kind == 2 ? "2" : "1") + r.amount.str(15, 2) +
           r.percent.str(12, 2) + r.price.str(15, 2) + r.surcharge.str(15, 2);
}

// An unknown account gives empty text, which sell_item treats as no exemption code.
std::string customer_tax_exemption(const Book& c, std::string_view acode) {
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(data::sl_ac::by_code);
    return ac->seek_exact(code8(acode)) ? ac->text(data::sl_ac::ac_taxxmpt) : std::string();
}

// The surcharge and the room needed are settled before anything is written, so a refusal leaves
// the sale as it was. Returns the number of the item's line. Value and tax are not worked here;
// that is left to totals.
Result<int> sell_item(const Book& c, Sale& s, const ItemOnView& item, const SellInput& in) {
    sales::Document& d = s.doc;
    const ItemData& data = item.data;
    // The surcharge is charged only under a surcharge analysis code on file.
    std::optional<CodeFound> surcharge_code;
    std::string surcharge_analysis, surcharge_tax;
    if (!in.result.surcharge.is_zero()) {
        frame::TableVisit st(c, "ac_st");
        surcharge_analysis = text::upper(text::trim(text::left(frame::read_setting(*st, ac_st::sc_surcharge_analysis), 8)));
        surcharge_tax = frame::read_setting(*st, ac_st::sc_surcharge_tax_code).to_string(0);
        if (!surcharge_analysis.empty()) surcharge_code = sales_analysis_code(c, surcharge_analysis);
    }
    int first = 1;
    for (int n = std::min(sale_lines, d.invoice.bound()); n >= 1; --n)
        if (!text::trim(std::as_const(d).line(n).desc).empty()) {
            first = n + 1;
            break;
        }
    // The item, each filled extra text and the surcharge take one line each. Two extras and a
    // surcharge need 4 lines, so first may be at most sale_lines - 3.
    int needed = 1 + (surcharge_code ? 1 : 0);
    for (const std::string& e : data.extra) needed += e.empty() ? 0 : 1;
    if (first + needed - 1 > sale_lines) return Result<int>::refused(sale_full_text);

    // A tax-inclusive discount price is stored without its tax, to four places. If 9.99 holds
    // 1.665 of tax, the price is 8.3250 and 100 units come to 832.50; rounded to 8.33 they would
    // come to 833.00. A price of kind 2 is left as it is.
    Decimal price = in.result.price.round(2);
    if (in.taxinc && in.result.kind == 1)
        price = (price - frame::tax_calc_inc(c.company().app_tax_tables, price, data.taxcode, 4).tax).round(4);
    const Decimal per = in.per < Decimal(1) ? Decimal(1) : in.per;
    const Decimal qty = in.result.qty;
    // An exemption text that starts with a digit replaces the item's tax code. Otherwise the
    // item's code is right-aligned in two characters, so 1 is stored as a space and 1.
    const std::string taxcode =
        begins_with_digit(in.taxxmpt) ? frame::fixed(in.taxxmpt, 2) : text::pad_left(std::to_string(data.taxcode), 2);
    // Raised before use so that the sale line and its cost line share a new number. cost_line_of
    // finds the pair by it later.
    ++d.ident;
    const Decimal total_cost = (item.average_cost * qty).round(2);
    sales::DocLine& l = d.line(first);
    // The line has no description but may still hold other values, so it is cleared first.
    l = sales::DocLine{};
    l.qty = qty;
    l.desc = frame::fixed(item.sku, 20) + frame::fixed(item.desc, 45);
    l.sanal = frame::fixed(text::trim(in.overriding).empty() ? data.sacode : in.overriding, 8);
    l.taxcode = taxcode;
    l.each = price;
    l.amount = line_amount(qty, price, per);
    l.nominal = code8(item.ncode);
    l.ident = d.ident;
    l.scode = code8(item.scode);
    l.retail = data.retail;
    l.per = per;
    l.comm = data.comm;
    l.ctype = data.ctype;
    l.cncode = frame::fixed(data.cncode, 10);
    l.weight = data.weight;
    l.unit = frame::fixed(data.qty_unt, 8);
    l.solvent = data.solvent;
    // Its cost line, in memory until the sale is stored.
    if (d.costs_top < static_cast<int>(d.costs_array.size())) {
        // costs_top is the next slot to hand out. It moves on with each item sold, and delete_line
        // clears a slot without moving it back.
        sales::CostLine& cl = d.costs_array[static_cast<size_t>(d.costs_top++)];
        cl = sales::CostLine{};
        cl.qty = qty;
        cl.desc = text::rtrim(item.desc);
        cl.supp = std::string(8, ' ');
        cl.each = item.average_cost;
        cl.value = total_cost;
        cl.per = Decimal(1);
        cl.cmeth = item.cost_trace;
        cl.panal = data.pacode;
        cl.sanal = l.sanal;
        cl.po_ref = std::string(8, ' ');
        cl.scode = code8(item.scode);
        cl.sku = item.sku;
        cl.ident = d.ident;
        d.cost = (d.cost + total_cost).round(2);
        d.costs_changed = true;
    }
    int n = first + 1;
    // These lines carry text alone. With no ident they have no cost line, and their description is
    // what keeps the next sale from writing over them.
    for (const std::string& e : data.extra) {
        if (e.empty()) continue;
        sales::DocLine& x = d.line(n++);
        x = sales::DocLine{};
        x.desc = frame::fixed(e, 65);
    }
    // The surcharge is charged on the same quantity as the item, under its own analysis code and
    // nominal account. It has no ident, so deleting this line leaves the item's cost alone.
    if (surcharge_code) {
        sales::DocLine& x = d.line(n++);
        x = sales::DocLine{};
        x.qty = qty;
        x.desc = frame::fixed(frame::fixed(item.sku, 20) + "Surcharge (unit exchange)", 65);
        x.sanal = frame::fixed(surcharge_analysis, 8);
        // The customer's exemption code replaces the surcharge's tax code just as it does the
        // item's.
        x.taxcode = begins_with_digit(in.taxxmpt) ? frame::fixed(in.taxxmpt, 2) : frame::fixed(surcharge_tax, 2);
        x.each = in.result.surcharge.round(2);
        x.amount = (in.result.surcharge * qty).round(2);
        x.nominal = code8(surcharge_code->ncode);
        x.retail = Decimal(0);
        x.per = Decimal(1);
    }
    d.data_changed = true;
    return first;
}

// Values are brought to their column widths before storing. The user is held in six characters,
// the width that previous_item_rows builds its key with, and the time is cut to its first five
// characters.
void append_log(const Book& c, const LogEntry& e) {
    const DateTime now = c.now();
    frame::TableVisit pc(c, "gw_pc");
    pc->append({{"pc_type", Value(e.type)},
                {"pc_scode", Value(code8(e.scode))},
                {"pc_user", Value(frame::fixed(c.user, 6))},
                {"pc_date", Value(now.date())},
                {"pc_time", Value(text::left(now.time_text(), 5))},
                {"pc_acode", Value(code8(e.acode))},
                {"pc_text", Value(frame::fixed(e.text, 20))}});
}

// ---- The pickers' rows.

std::string short_date(Date d, const DateFormat& f) {
    // A blank date still fills eight characters, which keeps the columns after it in line.
    if (d.blank()) return std::string(8, ' ');
    // Keeps the last two digits with a leading zero, so 2005 and 5 both give 05.
    auto two = [](int n) {
        n %= 100;
        return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    };
    const std::string sep(1, f.separator);
    switch (f.order) {
        case DateOrder::MDY: return two(d.month()) + sep + two(d.day()) + sep + two(d.year());
        case DateOrder::YMD: return two(d.year()) + sep + two(d.month()) + sep + two(d.day());
        default: return two(d.day()) + sep + two(d.month()) + sep + two(d.year());
    }
}

namespace {

// The stock code (20) and description (45) of the item of each code, run together as the
// rows show them; empty for a code not in sc_sf. The codes are matched in their sorted
// order against the records read in rising code order.
std::vector<std::string> item_names(const Book& c, const std::vector<std::string>& codes) {
    // Positions are sorted rather than the codes, so each name can go back to its caller's place.
    // For B, A, B the keys are A and B; the name for A goes to place 1 and the name for B to
    // places 0 and 2.
    std::vector<uint32_t> order(codes.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return codes[a] < codes[b]; });
    std::vector<std::string> keys;
    keys.reserve(codes.size());
    for (uint32_t i : order)
        if (keys.empty() || keys.back() != codes[i]) keys.push_back(codes[i]);
    std::vector<std::string> out(codes.size());
    if (keys.empty()) return out;
    frame::TableVisit sf(c, "sc_sf");
    sf->set_order(sc_sf::by_code);
    size_t at = 0;
    std::string last;
    const std::vector<std::string_view> fields = {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc};
    // Merges the records with the sorted codes. Codes below the current record are not on file and
    // keep their empty name, and one record serves every place that asks for its code. It gives
    // false once no codes are left.
    const auto take = [&](int64_t, const std::vector<Value>& v) {
        const std::string code = code8(v[0].text());
        if (code == last) return true;  // of equal codes, the first record
        last = code;
        while (at < order.size() && codes[order[at]] < code) ++at;
        std::string names;
        names.reserve(66);
        frame::append_fixed(names, v[1].text(), 20);
        names += ' ';
        frame::append_fixed(names, v[2].text(), 45);
        for (; at < order.size() && codes[order[at]] == code; ++at) out[order[at]] = names;
        return at < order.size();
    };
    // Codes for a good share of the table: one pass over it in code order instead.
    if (keys.size() * 4 < static_cast<size_t>(sf->reccount())) sf->read_keys_fields(keys, fields, take);
    else sf->scan_range_fields(keys.front(), keys.back(), fields, take);
    return out;
}

// The pickers' dates, each worked out once.
class ShortDates {
public:
    explicit ShortDates(const DateFormat& f) : f_(f) {}
    // The date is formatted only when its serial number is first met. The reference stays good
    // while this object lives, because unordered_map does not move its elements as it grows.
    const std::string& operator()(Date d) {
        auto [it, added] = seen_.try_emplace(d.serial());
        if (added) it->second = short_date(d, f_);
        return it->second;
    }

private:
    DateFormat f_;
    std::unordered_map<int, std::string> seen_;
};

}  // namespace

std::vector<std::string> previous_item_rows(const Book& c) {
    struct Entry {
        Date date;
        std::string time, scode;
    };
    // The entries are gathered first so that item_names can look up all their codes in one go.
    std::vector<Entry> entries;
    {
        frame::TableVisit pc(c, "gw_pc");
        pc->set_order(data::gw_pc::by_user);
        const std::string key = "P" + frame::fixed(c.user, 6);
        pc->scan_range_fields(key, key, {"pc_date", "pc_time", "pc_scode"}, [&](int64_t, const std::vector<Value>& v) {
            entries.push_back({v[0].date(), v[1].text(), code8(v[2].text())});
            return true;
        }, true);
    }
    std::vector<std::string> codes;
    codes.reserve(entries.size());
    for (const Entry& e : entries) codes.push_back(e.scode);
    const std::vector<std::string> names = item_names(c, codes);
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    ShortDates dates(c.date_format());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // An empty name means the item is no longer in sc_sf, and its entry is left out of the
        // list.
        if (names[i].empty()) continue;
        std::string& r = rows.emplace_back();
        // Date 8, time 5, names 66 and code 8 with two spaces make 89. The code closes the row in
        // its last eight characters.
        r.reserve(89);
        r += dates(e.date);
        r += ' ';
        frame::append_fixed(r, e.time, 5);
        r += ' ';
        r += names[i];
        r += e.scode;
    }
    return rows;
}

std::vector<std::string> quoted_item_rows(const Book& c) {
    struct Quote {
        Date date;
        std::string time, who, ref, scode;
        Decimal price, per;
    };
    std::vector<Quote> quotes;
    {
        frame::TableVisit rq(c, "sc_rq");
        rq->set_order(sc_rq::by_date);
        // The empty bounds leave the date range open, and the test on rq_type picks out the
        // quotes.
        rq->scan_range_fields("", "", {sc_rq::rq_rdate, sc_rq::rq_rtime, sc_rq::rq_rwho, sc_rq::rq_ref, sc_rq::rq_price,
                                       sc_rq::rq_prcper, sc_rq::rq_scode},
                              {{sc_rq::rq_type, db::FieldTest::equal, Value(Decimal(sc_rq::quote))}},
                              [&](int64_t, const std::vector<Value>& v) {
                                  // The item code comes before the price in Quote but after it in
                                  // the field list, hence v[6] ahead of v[4].
                                  quotes.push_back({v[0].date(), v[1].text(), v[2].text(), v[3].text(),
                                                    code8(v[6].text()), v[4].number(), v[5].number()});
                                  return true;
                              },
                              true);
    }
    std::vector<std::string> codes;
    codes.reserve(quotes.size());
    for (const Quote& q : quotes) codes.push_back(q.scode);
    const std::vector<std::string> names = item_names(c, codes);
    std::vector<std::string> rows;
    rows.reserve(quotes.size());
    ShortDates dates(c.date_format());
    for (size_t i = 0; i < quotes.size(); ++i) {
        const Quote& q = quotes[i];
        if (names[i].empty()) continue;
        std::string& r = rows.emplace_back();
        // The parts before the price take 42 characters, the two amounts 18 and 5, a space 1, the
        // names 66 and the code 8, 140 in all.
        r.reserve(140);
        r += dates(q.date);
        r += ' ';
        frame::append_fixed(r, q.time, 5);
        r += ' ';
        frame::append_fixed(r, q.who, 6);
        r += ' ';
        frame::append_fixed(r, q.ref, 20);
        r += frame::list_amount(c.formats, q.price, "999,999,999,999.99");
        r += frame::list_amount(c.formats, q.per, "9,999");
        r += ' ';
        r += names[i];
        r += q.scode;
    }
    return rows;
}

std::vector<std::string> alternative_rows(const Book& c, std::string_view scode) {
    const std::string item = code8(scode);
    const std::string key = std::string(stock::alternative_item) + item;
    // The record number is kept because an item linked in both directions gives two rows, and the
    // number tells the links apart.
    std::vector<std::pair<std::string, int64_t>> links;  // the other item, the link's record
    {
        frame::TableVisit xr(c, "sc_xr");
        xr->set_order(sc_xr::by_type_item);
        xr->scan_range_fields(key, key, {sc_xr::xr_xcode}, [&](int64_t recno, const std::vector<Value>& v) {
            // A link from the item to itself is dropped here and in the second scan.
            if (code8(v[0].text()) != item) links.emplace_back(code8(v[0].text()), recno);
            return true;
        });
        xr->set_order(sc_xr::by_type_other);
        xr->scan_range_fields(key, key, {sc_xr::xr_scode}, [&](int64_t recno, const std::vector<Value>& v) {
            if (code8(v[0].text()) != item) links.emplace_back(code8(v[0].text()), recno);
            return true;
        });
    }
    std::vector<std::string> codes;
    for (const auto& l : links) codes.push_back(l.first);
    // Looked up before codes is sorted below, because names[i] has to stay level with links[i].
    const std::vector<std::string> names = item_names(c, codes);
    std::map<std::string, Decimal> in_stock;
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    {
        frame::TableVisit st(c, "sc_st");
        st->set_order(sc_st::by_code);
        st->read_keys_fields(codes, {sc_st::st_scode, sc_st::st_qty_stk}, [&](int64_t, const std::vector<Value>& v) {
            // This is the full quantity in stock, with reserved stock still in it, unlike the free
            // stock that read_item shows.
            in_stock.try_emplace(code8(v[0].text()), v[1].number());
            return true;
        });
    }
    std::vector<std::string> rows;
    for (size_t i = 0; i < links.size(); ++i) {
        const auto& [other, recno] = links[i];
        if (names[i].empty()) continue;
        const auto q = in_stock.find(other);
        // An item without a stock record shows 0. The row ends with the item code in eight
        // characters and the link's record number right-aligned in eight more.
        rows.push_back(frame::list_amount(c.formats, q == in_stock.end() ? Decimal(0) : q->second, "999,999") + " " +
                       names[i] + std::string(10, ' ') + other + text::pad_left(std::to_string(recno), 8));
    }
    return rows;
}

}  // namespace acc::counter
