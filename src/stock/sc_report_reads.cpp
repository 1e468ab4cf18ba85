// What the stock reports read of an item (sc_report_reads.h).
#include "stock/sc_report_reads.h"

#include <algorithm>
#include <span>
#include <unordered_map>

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

std::string tv(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }
Decimal nv(const Value& v) {
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
}
Date dv(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }
std::string_view code_of(const Value& v) {
    return v.kind() == Value::Kind::Text ? std::string_view(v.text()) : std::string_view();
}

// The data record's fields the reports read, in this order.
const std::vector<std::string_view> detail_fields = {
    sc_st::st_extra, sc_st::st_extra2, sc_st::st_extra3, sc_st::st_extra4, sc_st::st_bin1, sc_st::st_bin2,
    sc_st::st_bin3, sc_st::st_qty_unt, sc_st::st_control, sc_st::st_kit, sc_st::st_cncode, sc_st::st_barcode,
    sc_st::st_sell, sc_st::st_sdcode, sc_st::st_sacode, sc_st::st_nsi, sc_st::st_isa, sc_st::st_pdcode,
    sc_st::st_pacode, sc_st::st_type, sc_st::st_ctype, sc_st::st_taxcode, sc_st::st_weight, sc_st::st_solvent,
    sc_st::st_retail, sc_st::st_retper, sc_st::st_uoi, sc_st::st_surchg, sc_st::st_comm, sc_st::st_qty_min,
    sc_st::st_qty_max, sc_st::st_qty_ord, sc_st::st_cost, sc_st::st_cstper, sc_st::st_pcost, sc_st::st_qty_stk,
    sc_st::st_qty_res, sc_st::st_qty_sop, sc_st::st_qty_pop, sc_st::st_tot_cst, sc_st::st_lstake, sc_st::st_sdate,
    sc_st::st_pdate, sc_st::st_pudate};
// The same after the item's code, for reads of many items' records.
const std::vector<std::string_view> keyed_fields = [] {
    std::vector<std::string_view> f{sc_st::st_scode};
    f.insert(f.end(), detail_fields.begin(), detail_fields.end());
    return f;
}();

// The fields of a row read, by their place: values, or a row as stored (read without
// making a value of each field).
struct ValuesAt {
    const std::vector<Value>& v;
    void text(size_t k, std::string& out) const { out = tv(v[k]); }
    Decimal number(size_t k) const { return nv(v[k]); }
    Date date(size_t k) const { return dv(v[k]); }
};
// A row of blank fields: for making an item blank again where the walk reads it.
struct BlankAt {
    void text(size_t, std::string& out) const { out.clear(); }
    Decimal number(size_t) const { return Decimal(0); }
    Date date(size_t) const { return Date(); }
};
struct StoredAt {
    const db::Cursor::StoredRow& r;
    void text(size_t k, std::string& out) const { r.text_into(k, out); }
    Decimal number(size_t k) const { return r.number(k); }
    Date date(size_t k) const { return r.date(k); }
};

// Sets the item's field of detail_fields[i] from field k of the row.
template <class Row>
void set_detail(size_t i, const Row& r, size_t k, ReportItem& it) {
    const auto text = [&](std::string& out) { r.text(k, out); };
    const auto whole = [&] { return static_cast<int>(r.number(k).to_int64()); };
    switch (i) {
        case 0: case 1: case 2: case 3: text(it.extra[i]); break;
        case 4: text(it.bin1); break;
        case 5: text(it.bin2); break;
        case 6: text(it.bin3); break;
        case 7: text(it.qty_unt); break;
        case 8: text(it.control); break;
        case 9: text(it.kit); break;
        case 10: text(it.cncode); break;
        case 11: text(it.barcode); break;
        case 12: text(it.sell); break;
        case 13: text(it.sdcode); break;
        case 14: text(it.sacode); break;
        case 15: text(it.nsi); break;
        case 16: text(it.isa); break;
        case 17: text(it.pdcode); break;
        case 18: text(it.pacode); break;
        case 19: it.type = whole(); break;
        case 20: it.ctype = whole(); break;
        case 21: it.taxcode = whole(); break;
        case 22: it.weight = r.number(k); break;
        case 23: it.solvent = r.number(k); break;
        case 24: it.retail = r.number(k); break;
        case 25: it.retper = r.number(k); break;
        case 26: it.uoi = r.number(k); break;
        case 27: it.surchg = r.number(k); break;
        case 28: it.comm = r.number(k); break;
        case 29: it.qty_min = r.number(k); break;
        case 30: it.qty_max = r.number(k); break;
        case 31: it.qty_ord = r.number(k); break;
        case 32: it.cost = r.number(k); break;
        case 33: it.cstper = r.number(k); break;
        case 34: it.pcost = r.number(k); break;
        case 35: it.qty_stk = r.number(k); break;
        case 36: it.qty_res = r.number(k); break;
        case 37: it.qty_sop = r.number(k); break;
        case 38: it.qty_pop = r.number(k); break;
        case 39: it.tot_cst = r.number(k); break;
        case 40: it.lstake = r.date(k); break;
        case 41: it.sdate = r.date(k); break;
        case 42: it.pdate = r.date(k); break;
        case 43: it.pudate = r.date(k); break;
        default: break;
    }
}

// Fills the item's details from the fields of detail_fields, from field `first` of the row on.
template <class Row>
void fill_details(const Row& r, size_t first, ReportItem& it) {
    it.has_details = true;
    for (size_t i = 0; i < detail_fields.size(); ++i) set_detail(i, r, first + i, it);
}

// The current data record's fields of detail_fields, by their place.
struct DetailsAt {
    const db::Cursor& st;
    const Value& v(size_t k) const { return st.get(detail_fields[k]); }
    void text(size_t k, std::string& out) const { out = tv(v(k)); }
    Decimal number(size_t k) const { return nv(v(k)); }
    Date date(size_t k) const { return dv(v(k)); }
};

void read_details(const db::Cursor& st, ReportItem& it) { fill_details(DetailsAt{st}, 0, it); }

// A date as the orders' keys hold it. A run asks for the same two dates item after item:
// the last two are kept.
const std::string& date_key(Date d) {
    thread_local std::pair<Date, std::string> kept[2];
    thread_local size_t next = 0;
    for (const auto& k : kept)
        if (!k.second.empty() && k.first == d) return k.second;
    auto& slot = kept[next];
    next = 1 - next;
    slot = {d, d.dtos()};
    return slot.second;
}

// The range of an order of item + date between two dates, into `lo` and `hi` (their room
// reused item by item).
// An item's code as the orders led by it hold it, blank-filled to 8 characters, into `out`.
void item_key(std::string_view scode, std::string& out) {
    out.assign(scode);
    if (const size_t n = text::length(scode); n < 8) out.append(8 - n, ' ');
}

void dated_range(std::string_view scode, Date from, Date to, std::string& lo, std::string& hi) {
    item_key(scode, lo);
    hi = lo;
    if (!from.blank()) lo += date_key(from);
    hi += date_key(to);
}
std::pair<std::string, std::string> dated_range(std::string_view scode, Date from, Date to) {
    std::pair<std::string, std::string> r;
    dated_range(scode, from, to, r.first, r.second);
    return r;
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

// A code record a chunk read hands over: its fields (sf_scode, sf_sku, sf_desc,
// sf_status) as values or as stored and, when the read brought the item's data record
// beside it (`joined`), that record's fields the walk asked for (none: it has none).
struct ChunkRow {
    const std::vector<Value>* values = nullptr;
    const db::Cursor::StoredRow* stored = nullptr;
    bool joined = false;
    const db::Cursor::StoredRow* match = nullptr;
};
// One chunk of code records: `read` hands at most `want` of them to `row` and says
// whether more may remain (the chunk is full); a read that joins the data records reads `st_fields` of them
// from `st` in order by_code (the fields the walk reads after the code, which the join already matched).
using ChunkRead = std::function<bool(db::Cursor& sf, db::Cursor& st, const std::vector<std::string_view>& st_fields,
                                     size_t want, const std::function<void(const ChunkRow&)>& row)>;

// The code records a chunk at a time, each chunk's data records in one read, each item
// then handed to fn; what fn reads meanwhile does not meet the walk's own reads.
// The data record's fields the value reports read (sc_report_value_walk), after the code.
const std::vector<std::string_view> value_fields = {
    sc_st::st_scode,  sc_st::st_control, sc_st::st_sdcode, sc_st::st_sacode, sc_st::st_pdcode,
    sc_st::st_pacode, sc_st::st_taxcode, sc_st::st_cost,   sc_st::st_cstper, sc_st::st_retail,
    sc_st::st_retper, sc_st::st_qty_stk, sc_st::st_tot_cst, sc_st::st_pdate, sc_st::st_pudate,
    sc_st::st_price1, sc_st::st_price2, sc_st::st_price3, sc_st::st_price4, sc_st::st_price5};
// Sets the item's field of value_fields[i] from field k of the row.
template <class Row>
void set_value(size_t i, const Row& v, size_t k, ReportItem& it) {
    switch (i) {
        case 1: v.text(k, it.control); break;
        case 2: v.text(k, it.sdcode); break;
        case 3: v.text(k, it.sacode); break;
        case 4: v.text(k, it.pdcode); break;
        case 5: v.text(k, it.pacode); break;
        case 6: it.taxcode = static_cast<int>(v.number(k).to_int64()); break;
        case 7: it.cost = v.number(k); break;
        case 8: it.cstper = v.number(k); break;
        case 9: it.retail = v.number(k); break;
        case 10: it.retper = v.number(k); break;
        case 11: it.qty_stk = v.number(k); break;
        case 12: it.tot_cst = v.number(k); break;
        case 13: it.pdate = v.date(k); break;
        case 14: it.pudate = v.date(k); break;
        default:
            if (i >= 15 && i < 15 + it.prices.size()) it.prices[i - 15] = v.number(k);
            break;
    }
}

// The keyed read of the data records of a walk reading only `wanted` of a set of fields
// (detail_fields, or value_fields for the value walk; empty: all of them): its fields
// after the code, and which of the set each of them is.
struct NarrowRead {
    bool values;  // of value_fields (set_value), else of detail_fields (set_detail)
    std::vector<std::string_view> fields{sc_st::st_scode};
    std::vector<size_t> read;  // the indexes in the set of fields[1], fields[2], ...
    NarrowRead(bool of_values, const std::vector<std::string_view>& wanted) : values(of_values) {
        const std::vector<std::string_view>& set = values ? value_fields : detail_fields;
        // value_fields begins with the code, which every keyed read has first.
        for (size_t i = values ? 1 : 0; i < set.size(); ++i)
            if (wanted.empty() || std::find(wanted.begin(), wanted.end(), set[i]) != wanted.end()) {
                read.push_back(i);
                fields.push_back(set[i]);
            }
    }
    // The item's details from a row of `fields` from fields[1] on, at field `first` of
    // the row; the fields not read keep their blank or zero values.
    template <class Row>
    void fill(const Row& row, size_t first, ReportItem& it) const {
        it.has_details = true;
        for (size_t k = 0; k < read.size(); ++k)
            values ? set_value(read[k], row, first + k, it) : set_detail(read[k], row, first + k, it);
    }
};

// The items' buffer of a thread's walks, kept from one walk to the next so that a walk
// read again (a first screen shown again, the next page) finds the room of its items'
// texts made. A walk of the same data record's fields takes it as the last one left it
// (an item in it holds blank every field such a walk does not read); a walk of other
// fields takes it emptied; a walk begun inside another's callback makes its own.
class KeptItems {
public:
    class Lease {
    public:
        Lease(bool values, const std::vector<std::string_view>& fields) {
            KeptItems& k = kept();
            if (k.taken_) return;
            k.taken_ = true;
            kept_ = &k;
            if (k.values_ != values || k.fields_ != fields) {
                k.items_.clear();
                k.values_ = values;
                k.fields_ = fields;
            }
        }
        ~Lease() {
            if (kept_) kept_->taken_ = false;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<ReportItem>& items() { return kept_ ? kept_->items_ : own_; }

    private:
        KeptItems* kept_ = nullptr;
        std::vector<ReportItem> own_;
    };

private:
    static KeptItems& kept() {
        thread_local KeptItems k;
        return k;
    }
    std::vector<ReportItem> items_;
    std::vector<std::string_view> fields_;
    bool values_ = false;
    bool taken_ = false;
};

void walk_items(frame::Borrowed& t, const ChunkRead& read, const std::function<bool(const ReportItem&)>& fn,
                const std::vector<std::string>& years = {}, bool values_only = false, const WalkReads& reads = {}) {
    // The value walk reads value_fields (or those asked of them); another walk every
    // field of detail_fields unless asked for some.
    const std::optional<NarrowRead> narrow =
        values_only || !reads.fields.empty() ? std::optional<NarrowRead>(std::in_place, values_only, reads.fields)
                                             : std::nullopt;
    const std::vector<std::string_view>& st_fields = narrow ? narrow->fields : keyed_fields;
    // A joined read's data record comes matched by its code: its fields after the code.
    const std::vector<std::string_view> joined_fields(st_fields.begin() + 1, st_fields.end());
    // A page of items first (the caller's page when it gives one, and the item after it,
    // by which the caller learns its page is full), so that a first screen reads little;
    // then twice as many at a time up to 256.
    constexpr size_t largest = 256;
    size_t chunk = reads.first > 0 ? std::min(reads.first + 1, largest) : 64;
    db::Cursor& sf = t.open("sc_sf");
    db::Cursor& st = t.open("sc_st");
    st.set_order(sc_st::by_code);
    // The chunk's items, kept in one buffer the chunks reuse (an item is large): an item
    // of a chunk before keeps the room of its texts for the next one in its place.
    // Room for the largest chunk at once: a chunk larger than the last one moves no items.
    KeptItems::Lease lease(narrow.has_value() && narrow->values, st_fields);
    std::vector<ReportItem>& pool = lease.items();
    pool.reserve(largest);
    std::vector<std::string> keys, bare_keys;
    std::string code;  // a data record's code as its keyed read gives it
    std::vector<char> full;    // per item: its data record's fields read
    std::vector<char> joined;  // per item: its data record came beside its code record
    // The item's details from a row of st_fields after the code, at field `first` of the row.
    const auto fill = [&](const auto& row, size_t first, ReportItem& it) {
        if (narrow) narrow->fill(row, first, it);
        else fill_details(row, first, it);
    };
    // Each item by its code, the code held by the item (the buffer never grows past its room).
    std::unordered_map<std::string_view, size_t> at;
    size_t handed = 0;
    std::optional<bool> totals_held;  // sc_to holds a live record: looked at when first read
    // The next read's size: twice the last one, or, while the caller fills its page, the
    // items that fill the rest of it at the rate kept so far with an eighth more, when
    // that is fewer.
    const auto next_chunk = [&](size_t last) {
        const size_t twice = std::min(last * 2, largest);
        const size_t kept = reads.first > 0 && reads.kept ? reads.kept() : reads.first;
        if (kept >= reads.first || kept == 0) return twice;
        const size_t need = ((reads.first - kept) * handed + kept - 1) / kept;
        return std::min(need + need / 8 + 1, twice);
    };
    for (bool more = true; more; chunk = next_chunk(chunk)) {
        size_t count = 0;
        full.clear();
        joined.clear();
        more = read(sf, st, joined_fields, chunk, [&](const ChunkRow& r) {
            const bool reused = count < pool.size();
            ReportItem& it = reused ? pool[count] : pool.emplace_back();
            ++count;
            if (reused) {
                it.has_details = false;
                it.year_sales.clear();
            }
            if (r.values) {
                const ValuesAt v{*r.values};
                for (auto [k, field] : {std::pair{0, &it.scode}, {1, &it.sku}, {2, &it.desc}, {3, &it.status}})
                    v.text(static_cast<size_t>(k), *field);
            } else {
                const StoredAt v{*r.stored};
                for (auto [k, field] : {std::pair{0, &it.scode}, {1, &it.sku}, {2, &it.desc}, {3, &it.status}})
                    v.text(static_cast<size_t>(k), *field);
            }
            full.push_back(!reads.details_for || reads.details_for(it));
            joined.push_back(r.joined);
            if (r.match && full.back()) {
                fill(StoredAt{*r.match}, 0, it);  // every field the walk reads, those of an item before too
                return;
            }
            if (reused) {
                // An item of a chunk before in this place: the fields the walk reads blank again.
                fill(BlankAt{}, 0, it);
                it.has_details = false;
            }
            if (r.match) it.has_details = true;
        });
        const std::span<ReportItem> items(pool.data(), count);
        handed += items.size();
        keys.clear();
        bare_keys.clear();
        for (size_t i = 0; i < items.size(); ++i)
            if (!joined[i]) (full[i] ? keys : bare_keys).push_back(items[i].scode);
        // The chunk's item of a code a keyed read gives, by the index made for the first
        // of them (a chunk whose items all came beside their data records and that reads
        // no yearly sales makes none); none when no item holds it.
        bool indexed = false;
        const auto item_of = [&](std::string_view scode) -> ReportItem* {
            if (!indexed) {
                at.clear();
                for (size_t i = 0; i < items.size(); ++i) at.emplace(items[i].scode, i);
                indexed = true;
            }
            const auto found = at.find(scode);
            return found == at.end() ? nullptr : &items[found->second];
        };
        if (!bare_keys.empty())
            st.read_keys_fields(bare_keys, {sc_st::st_scode}, [&](int64_t, const std::vector<Value>& v) {
                if (ReportItem* it = item_of(code_of(v[0]))) it->has_details = true;
                return true;
            });
        if (!keys.empty())
            st.read_keys_stored(keys, st_fields, [&](const db::Cursor::StoredRow& r) {
                r.text_into(0, code);
                if (ReportItem* it = item_of(code)) fill(StoredAt{r}, 1, *it);
                return true;
            });
        if (!years.empty() && !items.empty()) {
            db::Cursor& to = t.open("sc_to");
            to.set_order(data::sc_to::by_item_year);
            // A book without yearly totals: every item's are zero, and none is looked up.
            if (!totals_held) {
                totals_held = false;
                to.scan_storage_stored({data::sc_to::to_scode}, [&](const db::Cursor::StoredRow&) {
                    totals_held = true;
                    return false;
                });
            }
            std::vector<std::string> year_keys;
            for (size_t i = 0; i < items.size(); ++i) {
                ReportItem& it = items[i];
                if (!full[i] || (reads.years_for && !reads.years_for(it))) continue;
                it.year_sales.assign(years.size(), {});
                if (*totals_held)
                    for (const std::string& y : years) year_keys.push_back(it.scode + y);
            }
            const std::vector<std::string_view> year_fields = {data::sc_to::to_scode, data::sc_to::to_year,
                                                               data::sc_to::to_sqty, data::sc_to::to_sval};
            if (!year_keys.empty())
                to.read_keys_fields(year_keys, year_fields, [&](int64_t, const std::vector<Value>& v) {
                    ReportItem* it = item_of(code_of(v[0]));
                    const auto y = std::find(years.begin(), years.end(), tv(v[1]));
                    if (it && y != years.end())
                        it->year_sales[static_cast<size_t>(y - years.begin())] = {nv(v[2]), nv(v[3])};
                    return true;
                });
        }
        for (const ReportItem& it : items)
            if (!fn(it)) return;
    }
}

const std::vector<std::string_view> code_fields = {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status};

}  // namespace

void sc_report_desc_key(std::string_view desc, std::string& key) {
    constexpr size_t width = 20;
    const size_t head = std::min(desc.size(), width);
    if (text::ascii_prefix(desc) >= head) {
        // Plain ASCII: a character a byte, its capital in place.
        key.assign(desc.substr(0, head));
        for (char& ch : key)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    } else {
        key = text::upper(text::left(desc, width));
    }
    // Capitals keep the number of characters, so the blanks may follow them.
    if (const size_t n = text::length(key); n < width) key.append(width - n, ' ');
}

namespace {

// The record's key in the walk's order into `key`: the stock code blank-filled to 20
// characters, or the description's key.
void walk_key(const db::Cursor::StoredRow& r, bool by_desc, std::string& key) {
    if (by_desc) return sc_report_desc_key(r.text(2), key);
    key.assign(r.text(1));
    if (const size_t n = text::length(key); n < 20) key.append(20 - n, ' ');
}

void walk_in_order(const Book& c, bool by_desc, std::string_view from, std::string_view to,
                   const std::function<bool(const ReportItem&)>& fn, int64_t* records,
                   const std::vector<std::string>& years, bool values_only, const WalkReads& reads = {}) {
    frame::Borrowed t(c);
    if (records) *records = t.open("sc_sf").reccount();
    // Each chunk's read starts again at the last key it met; the records of that key
    // already handed over are passed over.
    // The keys are built in two buffers that trade places as the key changes; the records
    // of one key are few.
    std::string next(from), last_key, key;
    std::vector<int64_t> at_last;
    const ChunkRead read = [&](db::Cursor& sf, db::Cursor& st, const auto& st_fields, size_t want, const auto& row) {
        sf.set_order(by_desc ? sc_sf::by_desc : sc_sf::by_sku);
        size_t got = 0;
        bool more = false;
        // Each code record beside its data record, found by the code in the data records' order.
        const auto each = [&](const db::Cursor::StoredRow& v, const db::Cursor::StoredRow* match) {
            const int64_t recno = v.recno();
            walk_key(v, by_desc, key);
            const bool same = key == last_key;
            if (same && std::find(at_last.begin(), at_last.end(), recno) != at_last.end()) return true;
            if (!same) {
                last_key.swap(key);
                at_last.clear();
            }
            at_last.push_back(recno);
            row(ChunkRow{nullptr, &v, true, match});
            // A full chunk ends the read without stepping to the record after it: a first
            // screen needs no more, and the next chunk begins again at this key.
            more = ++got == want;
            return !more;
        };
        sf.scan_range_joined(next, to, code_fields, sc_sf::by_code.number, st, sc_st::by_code.number, st_fields,
                             reads.tests, each);
        next = text::rtrim(last_key);
        return more;
    };
    walk_items(t, read, fn, frame::has_table(c.data, "sc_to") ? years : std::vector<std::string>{}, values_only,
               reads);
}

}  // namespace

void sc_report_walk(const Book& c, bool by_desc, std::string_view from, std::string_view to,
                    const std::function<bool(const ReportItem&)>& fn, int64_t* records,
                    const std::vector<std::string>& years, const WalkReads& reads) {
    walk_in_order(c, by_desc, from, to, fn, records, years, false, reads);
}

void sc_report_value_walk(const Book& c, std::string_view from, std::string_view to,
                          const std::function<bool(const ReportItem&)>& fn, int64_t* records, size_t first,
                          const std::vector<std::string_view>& fields) {
    WalkReads reads;
    reads.first = first;
    reads.fields = fields;
    walk_in_order(c, false, from, to, fn, records, {}, true, reads);
}

void sc_report_every_item(const Book& c, const std::function<bool(const ReportItem&)>& fn,
                          const WalkReads& reads) {
    frame::Borrowed t(c);
    int64_t from = 1;
    const ChunkRead read = [&](db::Cursor& sf, db::Cursor&, const auto&, size_t want, const auto& row) {
        size_t got = 0;
        bool more = false;
        sf.scan_storage(
            code_fields,
            [&](int64_t recno, const std::vector<Value>& v) {
                if (got == want) {
                    more = true;
                    from = recno;
                    return false;
                }
                row(ChunkRow{&v});
                ++got;
                return true;
            },
            from);
        return more;
    };
    walk_items(t, read, fn, {}, false, reads);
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
                         const std::function<bool(const ReportMovement&)>& fn, bool layers) {
    ReportListReads(c).movements(scode, from, to, fn, layers);
}

void sc_report_quotes(const Book& c, std::string_view scode, Date from, Date to,
                      const std::function<bool(const ReportQuote&)>& fn) {
    ReportListReads(c).quotes(scode, from, to, fn);
}

std::vector<ReportPart> sc_report_parts(const Book& c, std::string_view scode) {
    std::vector<ReportPart> out;
    ReportListReads(c).parts_into(scode, out);
    return out;
}

ReportListReads::ReportListReads(const Book& c) : c_(c), tables_(c) {}

db::Cursor& ReportListReads::table(db::Cursor*& kept, std::string_view code) {
    if (!kept) kept = &tables_.open(code);
    return *kept;
}

void ReportListReads::movements(std::string_view scode, Date from, Date to,
                                const std::function<bool(const ReportMovement&)>& fn, bool layers) {
    // One movement refilled row by row, its texts keeping their room.
    ReportMovement m;
    movement_rows(
        scode, from, to,
        [&](const ReportMovementRow& r) {
            m.date = r.date();
            m.type = r.type();
            r.acode_into(m.acode);
            r.name_into(m.name);
            m.qty = r.qty();
            m.price = r.price();
            m.per = r.per();
            m.cstprc = r.cstprc();
            m.cstper = r.cstper();
            if (layers) {
                m.qtyfifo = r.qtyfifo();
                m.qtylifo = r.qtylifo();
            }
            return fn(m);
        },
        layers);
}

void ReportListReads::movement_rows(std::string_view scode, Date from, Date to,
                                    const std::function<bool(const ReportMovementRow&)>& fn, bool layers) {
    if (to.blank()) return;
    db::Cursor& mo = table(mo_, "sc_mo");
    mo.set_order(sc_mo::by_item_date);
    const auto [lo, hi] = dated_range(scode, from, to);
    // In the places ReportMovementRow reads them.
    static const std::vector<std::string_view> with_layers = {
        sc_mo::mo_date, sc_mo::mo_type,   sc_mo::mo_acode,  sc_mo::mo_name,    sc_mo::mo_qty,     sc_mo::mo_price,
        sc_mo::mo_per,  sc_mo::mo_cstprc, sc_mo::mo_cstper, sc_mo::mo_qtyfifo, sc_mo::mo_qtylifo};
    static const std::vector<std::string_view> without_layers(with_layers.begin(), with_layers.end() - 2);
    mo.scan_range_stored(
        lo, hi, layers ? with_layers : without_layers, {},
        [&](const db::Cursor::StoredRow& r) { return fn(ReportMovementRow(r, layers)); }, true);
}

void ReportListReads::quotes(std::string_view scode, Date from, Date to,
                             const std::function<bool(const ReportQuote&)>& fn) {
    if (to.blank()) return;
    db::Cursor& rq = table(rq_, "sc_rq");
    rq.set_order(sc_rq::by_item_date);
    const auto [lo, hi] = dated_range(scode, from, to);
    const DateTime now = c_.now();
    const std::string now_time = sc_rq_time(now);
    // One quote refilled row by row from the fields as stored, its texts keeping their room.
    ReportQuote q;
    std::string cwho, utime;
    rq.scan_range_stored(
        lo, hi,
        {sc_rq::rq_type, sc_rq::rq_acode, sc_rq::rq_ref, sc_rq::rq_price, sc_rq::rq_qty_res, sc_rq::rq_rdate,
         sc_rq::rq_udate, sc_rq::rq_utime, sc_rq::rq_cdate, sc_rq::rq_cwho, sc_rq::rq_rlsd},
        {},
        [&](const db::Cursor::StoredRow& r) {
            q.type = static_cast<int>(r.number(0).to_int64());
            r.text_into(1, q.acode);
            r.text_into(2, q.ref);
            q.price = r.number(3);
            q.qty = r.number(4);
            q.rdate = r.date(5);
            q.udate = r.date(6);
            r.text_into(7, utime);
            r.text_into(9, cwho);
            q.cancelled = !r.date(8).blank() || !text::trim_view(cwho).empty();
            const Value rlsd = r.value(10);
            const bool released = rlsd.kind() == Value::Kind::Logical && rlsd.logical();
            q.active = sc_rq_active(q.type, cwho, released, q.udate, utime, now.date(), now_time);
            return fn(q);
        },
        true);
}

void ReportListReads::parts_into(std::string_view scode, std::vector<ReportPart>& out) {
    out.clear();
    db::Cursor& mc = table(mc_, "sc_mc");
    mc.set_order(sc_mc::by_item_supplier);
    const std::string key = code8(scode);
    mc.scan_range_stored(key, key,
                         {sc_mc::mc_acode, sc_mc::mc_mcode, sc_mc::mc_manf, sc_mc::mc_lcost, sc_mc::mc_pcost,
                          sc_mc::mc_costper},
                         {}, [&](const db::Cursor::StoredRow& r) {
                             ReportPart& p = out.emplace_back();
                             r.text_into(0, p.acode);
                             r.text_into(1, p.mcode);
                             r.text_into(2, p.manf);
                             p.lcost = r.number(3);
                             p.pcost = r.number(4);
                             p.costper = r.number(5);
                             return true;
                         });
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

namespace acc::stock {

ReportMoves::ReportMoves(const Book& c) : tables_(c), mo_(tables_.open("sc_mo")) {}

namespace {

// The fields of a ReportMove in the places move_of reads them; the quantities alone are
// the first three.
const std::vector<std::string_view> move_fields = {sc_mo::mo_date,  sc_mo::mo_type, sc_mo::mo_qty,
                                                   sc_mo::mo_price, sc_mo::mo_per,  sc_mo::mo_cost};

void move_of(const db::Cursor::StoredRow& r, bool quantities, ReportMove& m) {
    m.date = r.date(0);
    m.type = static_cast<int>(r.number(1).to_int64());
    m.qty = r.number(2);
    if (quantities) return;
    m.price = r.number(3);
    m.per = r.number(4);
    m.cost = r.number(5);
}

}  // namespace

void ReportMoves::read(std::string_view scode, Date from, Date to, const std::function<bool(const ReportMove&)>& fn,
                       bool quantities) {
    if (to.blank()) return;
    dated_range(scode, from, to, lo_, hi_);
    static const std::vector<std::string_view> narrow(move_fields.begin(), move_fields.begin() + 3);
    mo_.set_order(sc_mo::by_item_date);  // kept, unless a read in between set another
    ReportMove m;
    mo_.scan_range_stored(lo_, hi_, quantities ? narrow : move_fields, {}, [&](const db::Cursor::StoredRow& r) {
        move_of(r, quantities, m);
        return fn(m);
    });
}

void ReportMoves::read_each(std::span<const std::string> scodes, Date from, Date to,
                            const std::function<bool(size_t item, const ReportMove&)>& fn) {
    if (to.blank() || scodes.empty()) return;
    codes_.resize(std::max(codes_.size(), scodes.size()));
    std::vector<std::string_view> prefixes;
    prefixes.reserve(scodes.size());
    for (size_t k = 0; k < scodes.size(); ++k) {
        item_key(scodes[k], codes_[k]);
        prefixes.emplace_back(codes_[k]);
    }
    // The dates as the keys end in them, after the item's code.
    if (from.blank()) lo_.clear();
    else lo_ = date_key(from);
    hi_ = date_key(to);
    mo_.set_order(sc_mo::by_item_date);
    ReportMove m;
    mo_.scan_prefix_spans_stored(prefixes, lo_, hi_, move_fields, [&](size_t item, const db::Cursor::StoredRow& r) {
        move_of(r, false, m);
        return fn(item, m);
    });
}

std::vector<ReportPartRef> sc_report_parts_by_manufacturer(const Book& c, std::string_view manf) {
    std::vector<ReportPartRef> out;
    frame::Borrowed t(c);
    db::Cursor& mc = t.open("sc_mc");
    mc.set_order(sc_mc::by_manufacturer_part);
    // A blank manufacturer: from the first key with no upper bound.
    const std::string key = text::trim(manf).empty() ? std::string() : text::pad_right(manf, 8);
    const auto take = [&](int64_t, const std::vector<Value>& v) {
        out.push_back({text_at(v, 0), text_at(v, 1), text_at(v, 2)});
        return true;
    };
    const std::vector<std::string_view> fields = {sc_mc::mc_scode, sc_mc::mc_acode, sc_mc::mc_manf};
    mc.scan_range_fields(key, key, fields, take);
    return out;
}

}  // namespace acc::stock
