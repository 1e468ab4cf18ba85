#include "sales/reports/sl_analyses.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "data/tables_ac_fm.h"
#include "data/tables_em.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/busy_run.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "frame/procs/employees.h"
#include "nominal/nl_proc.h"
#include "nominal/reports/nl_report_keys.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "sales/reports/daybook.h"
#include "sales/reports/ledger_reads.h"
#include "sales/sl_codes.h"

namespace acc::sales {

namespace sl_th = data::sl_th;

namespace {

using R = frame::Result<AnalysisTotals>;

std::string field_text(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }
void add_to(Decimal& to, const Decimal& v) { to = (to + v).round(2); }
bool posted(std::string_view hist) { return hist == "C" || hist == "H"; }
bool blank(std::string_view s) { return text::trim_view(s).empty(); }

// A transaction of the date range as the analyses read it.
enum Field { f_tcode, f_acode, f_hist, f_type, f_tdate, f_ref, f_value, f_tax, f_cost, f_dept, f_srep, f_disc, f_ptype, f_count };
const std::vector<std::string_view>& item_fields() {
    static const std::vector<std::string_view> f = {
        sl_th::th_tcode, sl_th::th_acode, sl_th::th_hist, sl_th::th_type, sl_th::th_tdate, sl_th::th_ref,
        sl_th::th_value, sl_th::th_tax, "th_cost", sl_th::th_dept, sl_th::th_srep, "th_disc", "th_ptype"};
    return f;
}

// The fields a read takes: a set of Field bits. The others stay empty (zero) in its items.
using FieldSet = uint32_t;
constexpr FieldSet every_field = (1u << f_count) - 1;
constexpr FieldSet bit(Field f) { return 1u << f; }
// The fields of a set as a read names them, and where each Field lands among them (-1: not read).
struct ItemRead {
    std::vector<std::string_view> names;
    std::array<int, f_count> at{};
    explicit ItemRead(FieldSet set) {
        for (int f = 0; f < f_count; ++f) {
            at[static_cast<size_t>(f)] = set & (1u << f) ? static_cast<int>(names.size()) : -1;
            if (set & (1u << f)) names.push_back(item_fields()[static_cast<size_t>(f)]);
        }
    }
};

struct Item {
    int64_t recno = 0;
    std::string tcode, acode, hist, ref, dept, srep, ptype;
    int type = 0;
    Date tdate;
    Decimal value, tax, cost, disc;
    Decimal net() const { return (value - tax).round(2); }
    Decimal profit() const { return (value - tax - cost).round(2); }
};

Item item_of(int64_t recno, const std::vector<Value>& v) {
    Item t;
    t.recno = recno;
    t.tcode = field_text(v[f_tcode]);
    t.acode = field_text(v[f_acode]);
    t.hist = text::trim(field_text(v[f_hist]));
    t.type = static_cast<int>(v[f_type].integer());
    t.tdate = v[f_tdate].date();
    t.ref = text::trim(field_text(v[f_ref]));
    t.value = v[f_value].number();
    t.tax = v[f_tax].number();
    t.cost = v[f_cost].number();
    t.dept = field_text(v[f_dept]);
    t.srep = field_text(v[f_srep]);
    t.disc = v[f_disc].number();
    t.ptype = field_text(v[f_ptype]);
    return t;
}
// The same from a read of some of the fields (`r`).
Item item_of(int64_t recno, const std::vector<Value>& v, const ItemRead& r) {
    if (r.names.size() == f_count) return item_of(recno, v);
    const auto at = [&](Field f) -> const Value* {
        const int k = r.at[static_cast<size_t>(f)];
        return k < 0 ? nullptr : &v[static_cast<size_t>(k)];
    };
    Item t;
    t.recno = recno;
    if (const Value* x = at(f_tcode)) t.tcode = field_text(*x);
    if (const Value* x = at(f_acode)) t.acode = field_text(*x);
    if (const Value* x = at(f_hist)) t.hist = text::trim(field_text(*x));
    if (const Value* x = at(f_type)) t.type = static_cast<int>(x->integer());
    if (const Value* x = at(f_tdate)) t.tdate = x->date();
    if (const Value* x = at(f_ref)) t.ref = text::trim(field_text(*x));
    if (const Value* x = at(f_value)) t.value = x->number();
    if (const Value* x = at(f_tax)) t.tax = x->number();
    if (const Value* x = at(f_cost)) t.cost = x->number();
    if (const Value* x = at(f_dept)) t.dept = field_text(*x);
    if (const Value* x = at(f_srep)) t.srep = field_text(*x);
    if (const Value* x = at(f_disc)) t.disc = x->number();
    if (const Value* x = at(f_ptype)) t.ptype = field_text(*x);
    return t;
}

bool is_sale(const Item& t) { return posted(t.hist) && t.type >= 1 && t.type <= 3; }

void scan_range(const Book& c, Date from, Date to, const std::function<void(Item&)>& fn, int low = 1, int high = 3,
                FieldSet fields = every_field) {
    frame::TableVisit th(c, "sl_th");
    const ItemRead read(fields);
    const auto each = [&](int64_t recno, const std::vector<Value>& v) {
        Item t = item_of(recno, v, read);
        fn(t);
        return true;
    };
    date_type_spans(*th, sl_th::by_date_type_ref, from, to, low, high, [&](const std::string& lo, const std::string& hi, const auto& where) {
        th->scan_range_fields(lo, hi, read.names, where, each);
    });
}

// The customers' visible codes and names, looked up once each (a run over many
// transactions looks a customer up for each of them).
class Customers {
public:
    // `country_only`: the reads in one pass take the country alone (the rest left blank).
    explicit Customers(const Book& c, bool country_only = false) : ac_(c, "sl_ac"), country_only_(country_only) {
        ac_->set_order(data::sl_ac::by_code);
    }
    // What a line reads of it first (one cache line, as a run over many lines reads it).
    struct Shown {
        bool found = false;
        std::string accno, name, country, taxref;
    };
    // The customers of these internal codes not yet looked up, read in one pass; the
    // codes on no account are remembered as missing. Once the codes asked for come to a
    // third of the customers (a keyed read costs about three rows of a whole one), the
    // rest are read in one pass over the whole table.
    void prefetch(const std::vector<std::string>& codes) {
        if (whole_) return;
        std::vector<std::string> keys;
        for (const std::string& c : codes) {
            std::string k = text::pad_right(c, 8);
            if (!find(k) && !blank(k)) keys.push_back(std::move(k));
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        if (keys.empty()) return;
        static const std::vector<std::string_view> all = {"ac_acode", "ac_accno", "ac_name", "ac_country", "ac_taxref"};
        static const std::vector<std::string_view> country = {"ac_acode", "ac_country"};
        const std::vector<std::string_view>& f = country_only_ ? country : all;
        std::string room;
        // A text field at its width, padded to 8 when narrower.
        const auto code_of = [&](const db::Cursor::StoredRow& r, size_t i) {
            r.text_into(i, room);
            return text::pad_right(room, 8);
        };
        const auto take = [&](const db::Cursor::StoredRow& r) {
            if (blank(r.text(0))) return true;  // a blank code is no customer's, as a seek finds
            if (country_only_)
                add(code_of(r, 0), Shown{true, {}, {}, code_of(r, 1), {}});
            else
                add(code_of(r, 0),
                    Shown{true, code_of(r, 1), text::trim(r.text(2)), code_of(r, 3), text::trim(r.text(4))});
            return true;
        };
        if (records_ < 0) records_ = ac_->reccount();
        asked_ += static_cast<int64_t>(keys.size());
        if (asked_ * 3 >= records_) {
            // In record order the first record of a code comes first, as in the order's.
            ac_->scan_storage_stored(f, take);
            whole_ = true;
        } else {
            ac_->read_keys_stored(keys, f, take);
        }
        for (const std::string& k : keys) add(k, Shown{});
    }
    void prefetch(const std::vector<Item>& items) {
        std::vector<std::string> codes;
        codes.reserve(items.size());
        for (const Item& t : items) codes.push_back(t.acode);
        prefetch(codes);
    }
    // The customers of these internal codes, one lookup each: those not yet seen read in
    // one pass. A page's customers lie anywhere in memory, so each lookup's slot is fetched
    // a few codes ahead and each customer found as soon as its slot is read.
    std::vector<const Shown*> resolve(std::span<const std::string> codes) {
        constexpr size_t ahead = 8;
        std::vector<const Shown*> out(codes.size(), nullptr);
        std::vector<std::string> missing;
        for (size_t i = 0; i < codes.size() && i < ahead; ++i) seen_.prefetch(codes[i]);
        for (size_t i = 0; i < codes.size(); ++i) {
            if (i + ahead < codes.size()) seen_.prefetch(codes[i + ahead]);
            out[i] = find(codes[i]);
            if (out[i]) {
                __builtin_prefetch(out[i]);
                __builtin_prefetch(reinterpret_cast<const char*>(out[i]) + 64);
            } else {
                missing.push_back(codes[i]);
            }
        }
        if (missing.empty()) return out;
        prefetch(missing);
        for (size_t i = 0; i < codes.size(); ++i)
            if (!out[i]) out[i] = &of(codes[i]);
        return out;
    }
    // One customer: as prefetched, else sought.
    const Shown& of(const std::string& code) {
        const std::string acode = text::pad_right(code, 8);
        if (const Shown* s = find(acode)) return *s;
        Shown s;
        if (!whole_ && !blank(acode) && ac_->seek_exact(acode)) {
            s.found = true;
            s.accno = ac_->text("ac_accno");
            s.name = ac_->trimmed("ac_name");
            s.country = ac_->text("ac_country");
            s.taxref = ac_->trimmed("ac_taxref");
        }
        return add(acode, std::move(s));
    }

private:
    const Shown* find(std::string_view code) { return seen_.find(code); }
    const Shown& add(const std::string& code, Shown s) { return seen_.add(code, std::move(s)); }

    frame::TableVisit ac_;
    bool country_only_ = false;
    CodeTable<Shown> seen_;
    int64_t records_ = -1, asked_ = 0;
    bool whole_ = false;  // every customer was read
};

// A line's transaction and customer fields set from `t` and `s` (the others left as they are).
void fill_line(AnalysisLine& l, const Item& t, const Customers::Shown& s) {
    l.tdate = t.tdate;
    l.type = t.type;
    l.ref = t.ref;
    l.found = s.found;
    l.accno = s.accno;
    l.name = s.name;
}
AnalysisLine line_of(const Item& t, const Customers::Shown& s) {
    AnalysisLine l;
    fill_line(l, t, s);
    return l;
}
AnalysisLine line_of(const Item& t, Customers& cu) { return line_of(t, cu.of(t.acode)); }

// The general codes of a type in code order: code (8), description, the record.
struct Code {
    std::string code, desc, ncode1, ncode2, extra1;
    Decimal rate1;
};
std::vector<Code> codes_of(const Book& c, std::string_view type) {
    std::vector<Code> out;
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    std::vector<std::string_view> fields = {data::ac_cd::cd_code, data::ac_cd::cd_desc, data::ac_cd::cd_ncode1,
                                            data::ac_cd::cd_ncode2, data::ac_cd::cd_rate1};
    const bool extra = cd->def().field_index(data::ac_cd::cd_extra1) >= 0;
    if (extra) fields.push_back(data::ac_cd::cd_extra1);
    cd->scan_range_stored(type, type, fields, {}, [&](const db::Cursor::StoredRow& r) {
        Code& k = out.emplace_back();
        r.text_into(0, k.code);
        k.code = text::pad_right(k.code, 8);
        k.desc = text::rtrim(r.text(1));
        r.text_into(2, k.ncode1);
        k.ncode2 = text::rtrim(r.text(3));
        k.rate1 = r.number(4);
        if (extra) k.extra1 = text::rtrim(r.text(5));
        return true;
    });
    return out;
}

// A grouped table: the rows in code order, the catch-all last, each with its lines.
struct Row {
    AnalysisGroup g;
    std::vector<AnalysisLine> lines;
    bool any = false;
};
Row row_of(std::string code, std::string name, bool catch_all = false, std::string account = {},
           std::string extra = {}) {
    Row r;
    r.g.code = std::move(code);
    r.g.name = std::move(name);
    r.g.catch_all = catch_all;
    r.g.account = std::move(account);
    r.g.extra = std::move(extra);
    return r;
}

// Hands the rows that `show` takes to the sink, each followed by its lines.
void hand_over(std::vector<Row>& rows, AnalysisSink& sink, AnalysisTotals& out, bool detail,
               const std::function<bool(const Row&)>& show, size_t page_rows = 256) {
    for (Row& r : rows) {
        if (!show(r)) continue;
        r.g.listed = detail ? static_cast<int64_t>(r.lines.size()) : 0;
        sink.group(r.g);
        if (detail)
            for (size_t i = 0; i < r.lines.size(); i += page_rows)
                sink.lines(std::span<const AnalysisLine>(r.lines).subspan(i, std::min(page_rows, r.lines.size() - i)));
        sink.group_end(r.g);
        for (size_t k = 0; k < 3; ++k) add_to(out.totals[k], r.g.totals[k]);
        ++out.groups;
    }
}

bool department_refused(const Book& c, const std::string& dept) {
    return !blank(dept) && !general_code_on_file(c, "D", text::trim(dept));
}

// The document lines of the transactions read, in line order, fetched in one pass over
// the lines from the lowest transaction code to the highest (codes are given in the
// order the documents were made, so that range is close to the transactions asked for).
struct DocLine {
    std::string sanal, desc;
    Decimal qty, value;
};
struct CostLine {
    std::string panal, desc, po_ref, supp;
    Decimal value;
};
template <class L>
CodeTable<std::vector<L>> lines_of(
    const Book& c, const char* table, const db::IndexOrder& order, const std::vector<std::string_view>& fields,
    const std::vector<Item>& items, const std::function<L(const db::Cursor::StoredRow&)>& make) {
    CodeTable<std::vector<L>> out;
    if (items.empty()) return out;
    std::string lo = items.front().tcode, hi = lo;
    for (const Item& t : items) {
        out.add(t.tcode, {});
        lo = std::min(lo, t.tcode);
        hi = std::max(hi, t.tcode);
    }
    frame::TableVisit td(c, table);
    td->set_order(order);
    std::string tcode;
    td->scan_range_stored(lo, hi, fields, {}, [&](const db::Cursor::StoredRow& row) {
        row.text_into(0, tcode);
        if (std::vector<L>* lines = out.find(tcode)) lines->push_back(make(row));
        return true;
    });
    return out;
}
// `shown`: the lines' descriptions and quantities are read too (else left empty).
CodeTable<std::vector<DocLine>> doc_lines(const Book& c, const std::vector<Item>& items, bool shown) {
    static const std::vector<std::string_view> summed = {"td_tcode", "td_sanal", "td_value"};
    static const std::vector<std::string_view> listed = {"td_tcode", "td_sanal", "td_value", "td_desc", "td_qty"};
    return lines_of<DocLine>(c, "sl_td", data::sl_td::by_line, shown ? listed : summed, items,
                             [shown](const db::Cursor::StoredRow& row) {
                                 DocLine l;
                                 row.text_into(1, l.sanal);
                                 l.value = row.number(2);
                                 if (shown) {
                                     l.desc = text::trim(row.text(3));
                                     l.qty = row.number(4);
                                 }
                                 return l;
                             });
}
CodeTable<std::vector<CostLine>> cost_lines(const Book& c, const std::vector<Item>& items) {
    static const std::vector<std::string_view> f = {"tc_tcode", "tc_panal", "tc_desc", "tc_po_ref", "tc_supp",
                                                    "tc_value"};
    return lines_of<CostLine>(c, "sl_tc", data::sl_tc::by_ident, f, items, [](const db::Cursor::StoredRow& row) {
        CostLine l;
        row.text_into(1, l.panal);
        l.desc = text::trim(row.text(2));
        l.po_ref = text::trim(row.text(3));
        l.supp = text::trim(row.text(4));
        l.value = row.number(5);
        return l;
    });
}

// The transactions of the range of types `low` to `high`, in date order, handed to `fn`
// after their customers were read in one pass (when `customers`).
void each_item(const Book& c, Customers& cu, Date from, Date to, bool customers, int low, int high,
               const std::function<void(const Item&)>& fn) {
    std::vector<Item> items;
    scan_range(c, from, to, [&](Item& t) { items.push_back(std::move(t)); }, low, high);
    if (customers) cu.prefetch(items);
    for (const Item& t : items) fn(t);
}

// The sales of the range that `keep` takes, in date order.
std::vector<Item> sales_of(const Book& c, Date from, Date to, const std::function<bool(const Item&)>& keep,
                           FieldSet fields = every_field) {
    std::vector<Item> out;
    scan_range(
        c, from, to,
        [&](Item& t) {
            if (is_sale(t) && keep(t)) out.push_back(std::move(t));
        },
        1, 3, fields);
    return out;
}


}  // namespace

frame::PeriodStep analysis_step(int option) {
    switch (option) {
        case 1: return frame::PeriodStep::day;
        case 2: return frame::PeriodStep::week;
        case 3: return frame::PeriodStep::month;
        case 4: return frame::PeriodStep::quarter;
        default: return frame::PeriodStep::none;
    }
}

// ---- Profit and estimates.

namespace {

// A posted transaction as the profit, payment and country analyses take it, its amounts
// in pence (the fields hold two decimals, so the sums in pence are the sums of the
// amounts). The fields not read stay empty; the texts are as stored (a field no order
// reads without its trailing blanks).
struct PostedTran {
    Date tdate;
    int type = 0;
    std::string_view tcode, ref, acode, dept, ptype;  // the reference trimmed
    int64_t value = 0, net = 0, tax = 0, profit = 0;
    int64_t disc = 0;  // the discount in ten-thousandths of a per cent
};
int64_t pence_of(const Decimal& d) { return d.scaled_int64(2); }
Decimal of_pence(int64_t p) { return Decimal::from_scaled(p, 2); }

// The posted transactions of the range whose type is from `low` to `high` (by default the
// sales) with the fields of `fields` (history and type always), read as stored (no record
// made of them), in date order.
void posted_range(const Book& c, Date from, Date to, FieldSet fields, const std::function<void(const PostedTran&)>& fn,
                  int low = 1, int high = 3) {
    frame::TableVisit th(c, "sl_th");
    const ItemRead read(fields | bit(f_hist) | bit(f_type));
    const auto at = [&](Field f) { return read.at[static_cast<size_t>(f)]; };
    const auto text_at = [&](const db::Cursor::StoredRow& row, Field f) {
        return at(f) < 0 ? std::string_view() : row.text(static_cast<size_t>(at(f)));
    };
    const auto pence_at = [&](const db::Cursor::StoredRow& row, Field f) {
        return at(f) < 0 ? int64_t{0} : pence_of(row.number(static_cast<size_t>(at(f))));
    };
    date_type_spans(*th, sl_th::by_date_type_ref, from, to, low, high, [&](const std::string& lo, const std::string& hi, const auto& where) {
        th->scan_range_stored(lo, hi, read.names, where, [&](const db::Cursor::StoredRow& row) {
            if (!posted(text::trim_view(text_at(row, f_hist)))) return true;
            PostedTran t;
            t.type = static_cast<int>(row.number(static_cast<size_t>(at(f_type))).to_int64());
            if (t.type < low || t.type > high) return true;
            if (at(f_tdate) >= 0) t.tdate = row.value(static_cast<size_t>(at(f_tdate))).date();
            t.tcode = text_at(row, f_tcode);
            t.ref = text::trim_view(text_at(row, f_ref));
            t.acode = text_at(row, f_acode);
            t.dept = text_at(row, f_dept);
            t.ptype = text_at(row, f_ptype);
            t.value = pence_at(row, f_value);
            t.tax = pence_at(row, f_tax);
            t.net = t.value - t.tax;
            t.profit = t.net - pence_at(row, f_cost);
            if (at(f_disc) >= 0) t.disc = row.number(static_cast<size_t>(at(f_disc))).scaled_int64(4);
            fn(t);
            return true;
        });
    });
}

// A line's value in pence less its document's discount (ten-thousandths of a per cent),
// rounded to the penny half away from zero as an amount is: the value times (1 - the
// discount / 100), worked out exactly in whole numbers.
int64_t discounted_pence(int64_t pence, int64_t disc) {
    if (disc == 0) return pence;
    constexpr int64_t whole = 1'000'000;  // 100 per cent in ten-thousandths, times 100
    const __int128 n = static_cast<__int128>(pence) * (whole - disc);
    __int128 q = n / whole;
    const __int128 r = n % whole;
    if (2 * (r < 0 ? -r : r) >= whole) q += n < 0 ? -1 : 1;
    return static_cast<int64_t>(q);
}

// A posted sale whose document lines an analysis reads: its discount, and the fields its
// lines show when they are listed (else empty).
struct LinedSale {
    Date tdate;
    int type = 0;
    std::string ref, acode;
    int64_t disc = 0;
};

// The posted sales of the range that `keep` takes, into `sales` in date order with the
// fields of `fields` (the code and discount always), then each of their document lines
// read as stored in one pass over the lines from the lowest transaction code to the
// highest (codes are given in the order the documents were made, so that range is close
// to the sales asked for): `fn` gets the line's sale (its place in `sales`) and the line
// with `line_fields` (td_tcode first), in code and line order.
void sale_lines(const Book& c, Date from, Date to, FieldSet fields, const std::function<bool(const PostedTran&)>& keep,
                std::vector<LinedSale>& sales, const std::vector<std::string_view>& line_fields,
                const std::function<void(size_t sale, const db::Cursor::StoredRow& line)>& fn) {
    DocumentCodes by_tcode;
    posted_range(c, from, to, fields | bit(f_tcode) | bit(f_disc), [&](const PostedTran& t) {
        if (!keep(t)) return;
        by_tcode.add(t.tcode, static_cast<uint32_t>(sales.size()));
        sales.push_back({t.tdate, t.type, std::string(t.ref), std::string(t.acode), t.disc});
    });
    if (sales.empty()) return;
    const auto [lo, hi] = by_tcode.order();
    frame::TableVisit td(c, "sl_td");
    td->set_order(data::sl_td::by_line);
    // A document's lines come together: its sale is looked up once, at its first line.
    std::string tcode;
    const uint32_t* sale = nullptr;
    td->scan_range_stored(lo, hi, line_fields, {}, [&](const db::Cursor::StoredRow& line) {
        if (const std::string_view t = line.text(0); t != tcode) {
            tcode.assign(t);
            sale = by_tcode.find(t);
        }
        if (sale) fn(*sale, line);
        return true;
    });
}

// Lines listed under groups as they were met line by line in code order, each with its
// sale's place: handed to the groups in date order (a sale's lines in their order).
struct ListedLines {
    struct At {
        size_t sale, group;
    };
    std::vector<At> at;
    std::vector<AnalysisLine> lines;
    void add(size_t sale, size_t group, AnalysisLine l) {
        at.push_back({sale, group});
        lines.push_back(std::move(l));
    }
    // Each line's sale's fields and customer filled in, and the line handed to `to` with
    // its group, in date order.
    void hand(const Book& c, const std::vector<LinedSale>& sales,
              const std::function<void(size_t group, AnalysisLine&& l)>& to) {
        if (at.empty()) return;
        std::vector<size_t> order(at.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return at[a].sale < at[b].sale; });
        std::vector<std::string> acodes;
        acodes.reserve(order.size());
        for (size_t i : order) acodes.push_back(sales[at[i].sale].acode);
        Customers cu(c);
        const std::vector<const Customers::Shown*> shown = cu.resolve(acodes);
        for (size_t k = 0; k < order.size(); ++k) {
            AnalysisLine& l = lines[order[k]];
            const LinedSale& t = sales[at[order[k]].sale];
            l.tdate = t.tdate;
            l.type = t.type;
            l.ref = t.ref;
            l.found = shown[k]->found;
            l.accno = shown[k]->accno;
            l.name = shown[k]->name;
            to(at[order[k]].group, std::move(l));
        }
    }
};

}  // namespace

frame::Result<AnalysisTotals> profit_analysis(const Book& c, const ProfitAsk& ask, AnalysisSink& sink,
                                              size_t page_rows) {
    if (ask.step == frame::PeriodStep::none || ask.step == frame::PeriodStep::year)
        return R::refused(analysis_option_refused);
    if (department_refused(c, ask.dept)) return R::refused(analysis_department_refused);
    const std::vector<frame::ReportPeriod> periods = frame::analysis_periods(ask.from, ask.to, ask.step);
    AnalysisTotals out;
    Customers cu(c);
    // The page's lines are filled in place from one page to the next, so that their texts
    // keep the room they had; the fields a profit line does not show stay empty. A line
    // takes its transaction's fields as it is met and its customer's when the page is full
    // (the page's customers looked up together), `acodes` holding each line's customer.
    std::vector<AnalysisLine> page;
    std::vector<std::string> acodes;
    size_t filled = 0;
    size_t at = 0;
    int64_t net = 0, profit = 0, total_net = 0, total_profit = 0;  // pence
    int64_t listed = 0;
    const auto flush = [&] {
        if (filled == 0) return;
        const std::vector<const Customers::Shown*> shown = cu.resolve(std::span(acodes.data(), filled));
        for (size_t i = 0; i < filled; ++i) {
            const Customers::Shown& s = *shown[i];
            AnalysisLine& l = page[i];
            l.found = s.found;
            l.accno = s.accno;
            l.name = s.name;
        }
        sink.lines(std::span<const AnalysisLine>(page.data(), filled));
        filled = 0;
    };
    const auto close = [&] {
        flush();
        sink.period(periods[at], of_pence(net), of_pence(profit), listed);
        net = profit = 0;
        listed = 0;
        ++at;
    };
    const std::string_view dept = text::trim_view(ask.dept);
    const auto take = [&](const PostedTran& t) {
        if (!dept.empty() && text::trim_view(t.dept) != dept) return;
        while (at < periods.size() && t.tdate > periods[at].end) close();
        if (at >= periods.size()) return;
        net += t.net;
        profit += t.profit;
        total_net += t.net;
        total_profit += t.profit;
        ++out.count;
        if (ask.detail) {
            if (filled == page.size()) page.emplace_back(), acodes.emplace_back();
            AnalysisLine& l = page[filled];
            l.tdate = t.tdate;
            l.type = t.type;
            l.ref.assign(t.ref);
            l.value = of_pence(t.net);
            l.profit = of_pence(t.profit);
            acodes[filled].assign(t.acode);
            ++filled;
            ++listed;
            if (filled >= page_rows) flush();
        }
    };
    if (ask.estimates) {
        if (!periods.empty()) {
            frame::TableVisit th(c, "sl_th");
            th->set_order(sl_th::by_history_date);
            th->scan_range_fields("E" + ask.from.dtos(), "E" + ask.to.dtos(), item_fields(),
                                  [&](int64_t recno, const std::vector<Value>& v) {
                                      const Item t = item_of(recno, v);
                                      take({.tdate = t.tdate, .type = t.type, .tcode = t.tcode, .ref = t.ref,
                                            .acode = t.acode,
                                            .dept = t.dept, .ptype = t.ptype, .value = pence_of(t.value),
                                            .net = pence_of(t.net()), .tax = pence_of(t.tax),
                                            .profit = pence_of(t.profit()), .disc = t.disc.scaled_int64(4)});
                                      return true;
                                  });
        }
    } else {
        // The fields the periods and the lines show.
        FieldSet fields = bit(f_acode) | bit(f_hist) | bit(f_type) | bit(f_tdate) | bit(f_ref) | bit(f_value) |
                          bit(f_tax) | bit(f_cost);
        if (!dept.empty()) fields |= bit(f_dept);
        posted_range(c, ask.from, ask.to, fields, take);
    }
    while (at < periods.size()) close();
    out.totals[0] = of_pence(total_net);
    out.totals[1] = of_pence(total_profit);
    return out;
}

// ---- Costs by purchase code.

frame::Result<AnalysisTotals> cost_analysis(const Book& c, const CostAsk& ask, AnalysisSink& sink) {
    if (department_refused(c, ask.dept)) return R::refused(analysis_department_refused);
    std::vector<Row> rows;
    std::map<std::string, size_t> by_code;
    for (const Code& k : codes_of(c, "R")) {
        by_code.emplace(text::trim(k.code), rows.size());
        rows.push_back(row_of(text::trim(k.code), k.desc));
    }
    rows.push_back(row_of("", cost_catch_all, true));
    AnalysisTotals out;
    Customers cu(c);
    const std::vector<Item> items = sales_of(c, ask.from, ask.to, [&](const Item& t) {
        return blank(ask.dept) || text::trim(t.dept) == text::trim(ask.dept);
    });
    const auto lines = cost_lines(c, items);
    if (ask.detail) cu.prefetch(items);
    for (const Item& t : items)
        for (const CostLine& k : lines.at(t.tcode)) {
            auto it = by_code.find(text::trim(k.panal));
            Row& r = it == by_code.end() || it->first.empty() ? rows.back() : rows[it->second];
            add_to(r.g.totals[0], k.value);
            r.any = true;
            ++out.count;
            if (ask.detail) {
                AnalysisLine l = line_of(t, cu);
                l.value = k.value;
                l.desc = k.desc;
                l.po_ref = k.po_ref;
                l.supp = k.supp;
                r.lines.push_back(std::move(l));
            }
        }
    hand_over(rows, sink, out, ask.detail, [](const Row& r) { return !r.g.catch_all || !r.g.totals[0].is_zero(); });
    return out;
}

// ---- Sales types.

frame::Result<AnalysisTotals> sales_analysis(const Book& c, const SalesTypeAsk& ask, AnalysisSink& sink) {
    if (department_refused(c, ask.dept)) return R::refused(analysis_department_refused);
    std::vector<Row> rows;
    std::vector<int> kinds;
    CodeTable<size_t> by_code;  // looked up by a trimmed code
    for (const Code& k : codes_of(c, "S")) {
        by_code.add(text::trim_view(k.code), rows.size());
        rows.push_back(row_of(text::trim(k.code), k.desc, false,
                              blank(k.ncode1) ? std::string() : text::trim(nominal::get_nl_accno(c, k.ncode1)),
                              k.ncode2));
        kinds.push_back(static_cast<int>(k.rate1.round(0).to_int64()));
    }
    const size_t not_found = rows.size(), not_given = rows.size() + 1;
    rows.push_back(row_of("", sales_code_not_found, true));
    rows.push_back(row_of("", sales_code_not_given, true));
    kinds.push_back(0);
    kinds.push_back(0);
    AnalysisTotals out;
    std::vector<int64_t> totals(rows.size());  // pence
    ListedLines listed;
    std::vector<LinedSale> sales;
    const std::string_view dept = text::trim_view(ask.dept);
    FieldSet fields = dept.empty() ? 0 : bit(f_dept);
    if (ask.detail) fields |= bit(f_tdate) | bit(f_ref) | bit(f_acode);  // the lines show them
    static const std::vector<std::string_view> summed = {"td_tcode", "td_sanal", "td_value"};
    static const std::vector<std::string_view> shown = {"td_tcode", "td_sanal", "td_value", "td_desc", "td_qty"};
    sale_lines(
        c, ask.from, ask.to, fields, [&](const PostedTran& t) { return dept.empty() || text::trim_view(t.dept) == dept; },
        sales, ask.detail ? shown : summed, [&](size_t sale, const db::Cursor::StoredRow& d) {
            const std::string_view sanal = text::trim_view(d.text(1));
            size_t at = not_given;
            if (!sanal.empty()) {
                const size_t* k = by_code.find(sanal);
                at = k ? *k : not_found;
            }
            if (ask.kind != 0 && ask.kind != kinds[at]) return;
            const int64_t value = pence_of(d.number(2));
            totals[at] += discounted_pence(value, sales[sale].disc);
            ++out.count;
            if (ask.detail) {
                AnalysisLine l;
                l.qty = d.number(4);
                l.desc = text::trim(d.text(3));
                l.value = d.number(2);
                listed.add(sale, at, std::move(l));
            }
        });
    for (size_t at = 0; at < rows.size(); ++at) rows[at].g.totals[0] = of_pence(totals[at]);
    listed.hand(c, sales, [&](size_t at, AnalysisLine&& l) { rows[at].lines.push_back(std::move(l)); });
    hand_over(rows, sink, out, ask.detail, [](const Row& r) { return !r.g.totals[0].is_zero(); });
    return out;
}

frame::Result<AnalysisTotals> customer_sales_analysis(const Book& c, const CustomerSalesAsk& ask, AnalysisSink& sink) {
    CodePairs pairs;  // the codes at their width
    std::vector<std::vector<AnalysisLine>> pair_lines;  // in detail, each pair's lines
    FieldSet fields = bit(f_acode);
    if (ask.detail) fields |= bit(f_tdate) | bit(f_ref);  // the lines show them
    static const std::vector<std::string_view> summed = {"td_tcode", "td_sanal", "td_value"};
    static const std::vector<std::string_view> shown = {"td_tcode", "td_sanal", "td_value", "td_desc", "td_qty"};
    ListedLines listed;
    std::vector<LinedSale> sales;
    std::string code;
    size_t last_sale = SIZE_MAX;
    uint32_t customer = 0;  // the customer of the last sale met
    sale_lines(
        c, ask.from, ask.to, fields, [](const PostedTran&) { return true; }, sales, ask.detail ? shown : summed,
        [&](size_t sale, const db::Cursor::StoredRow& d) {
            const int64_t v = discounted_pence(pence_of(d.number(2)), sales[sale].disc);
            if (v == 0) return;
            if (sale != last_sale) last_sale = sale, customer = pairs.account(sales[sale].acode);
            const uint32_t k = pairs.code_of(d.text(1), [&] {
                d.text_into(1, code);
                return code;  // at its width
            });
            pairs.meet(k, customer, v);
            if (ask.detail) {
                AnalysisLine l;
                l.qty = d.number(4);
                l.desc = text::trim(d.text(3));
                l.value = d.number(2);
                listed.add(sale, 0, std::move(l));
            }
        });
    const std::vector<uint32_t> pair_of_line = pairs.tally();
    if (ask.detail) {
        pair_lines.resize(pairs.pairs().size());
        for (size_t i = 0; i < pair_of_line.size(); ++i) listed.at[i].group = pair_of_line[i];
    }
    listed.hand(c, sales, [&](size_t k, AnalysisLine&& l) { pair_lines[k].push_back(std::move(l)); });
    CodePairs::Listing order = pairs.listed(ask.minimum);
    // The customers of the pairs printed, each once, read a chunk ahead of the pair printed.
    Customers cu(c);
    AccountsAhead ahead(pairs);
    std::vector<const Customers::Shown*> customers(pairs.accounts(), nullptr);
    std::map<std::string, std::string> desc;
    for (const Code& k : codes_of(c, "S")) desc.emplace(k.code, k.desc);
    AnalysisTotals out;
    bool any = false;
    uint32_t current = 0;  // the place of the code printed last
    int64_t sub = 0;       // pence
    const auto close_code = [&] {
        if (sub != 0) {
            sink.subtotal(of_pence(sub));
            add_to(out.totals[0], of_pence(sub));
        }
        sub = 0;
    };
    // One group handed over for each pair printed, its texts set anew in the room they had;
    // a code's texts are set at its first pair.
    AnalysisGroup g;
    for (size_t k = 0; k < order.size(); ++k) {
        ahead.reach(order, k, [&](const std::vector<std::string>& acodes) { cu.prefetch(acodes); });
        const CodePairs::Listed& at = order.at(k);
        g.first_of_code = !any || current != at.code_place;
        if (g.first_of_code) {
            if (any) close_code();
            any = true;
            current = at.code_place;
            const std::string& code_shown = pairs.code(at.code);
            g.code.assign(text::trim_view(code_shown));
            auto d = desc.find(code_shown);
            g.name.assign(d == desc.end() ? std::string_view(pair_code_not_found) : std::string_view(d->second));
        }
        if (!customers[at.account]) customers[at.account] = &cu.of(pairs.acode(at.account));
        const Customers::Shown& s = *customers[at.account];
        g.account.assign(s.found ? std::string_view(s.accno) : std::string_view());
        g.extra.assign(s.found ? std::string_view(s.name) : std::string_view(pair_customer_not_found));
        g.totals[0] = of_pence(at.pence);
        g.listed = ask.detail ? static_cast<int64_t>(pair_lines[at.pair].size()) : 0;
        sink.group(g);
        if (ask.detail) sink.lines(pair_lines[at.pair]);
        sink.group_end(g);
        sub += at.pence;
        ++out.groups;
        ++out.count;
    }
    close_code();
    return out;
}

// ---- Payments by payment type.

frame::Result<AnalysisTotals> payments_by_type(const Book& c, const PaymentsAsk& ask, AnalysisSink& sink) {
    std::string acode;
    if (!blank(ask.accno)) {
        acode = sl_acode_exact(c, ask.accno);
        if (blank(acode)) return R::refused(analysis_customer_refused);
    }
    std::vector<Row> rows;
    CodeTable<size_t> by_code;
    for (const Code& k : codes_of(c, "P")) {
        by_code.add(k.code, rows.size());
        rows.push_back(row_of(text::trim(k.code), text::left(k.desc, 27)));
    }
    rows.push_back(row_of("", payment_type_not_found, true));
    // Each row's payments, refunds and dishonoured payments in pence; in detail, each row's
    // lines with their customers' codes (by row, then line), the customers looked up
    // together at the end.
    std::vector<std::array<int64_t, 3>> sums(rows.size(), std::array<int64_t, 3>{});
    std::vector<std::vector<std::string>> acodes(rows.size());
    const std::string one = acode.empty() ? std::string() : text::pad_right(acode, 8);
    FieldSet fields = bit(f_value) | bit(f_ptype);
    if (!one.empty() || ask.detail) fields |= bit(f_acode);
    if (ask.detail) fields |= bit(f_tdate) | bit(f_ref);
    AnalysisTotals out;
    posted_range(
        c, ask.from, ask.to, fields,
        [&](const PostedTran& t) {
            if (!one.empty() && text::pad_right(t.acode, 8) != one) return;
            const size_t* k = by_code.find(t.ptype);
            const size_t at = k ? *k : rows.size() - 1;
            Row& r = rows[at];
            const int64_t shown = t.type == 4 ? -t.value : t.value;
            sums[at][t.type == 4 ? 0 : t.type == 6 ? 1 : 2] += shown;
            ++r.g.count;
            ++out.count;
            r.any = true;
            if (ask.detail) {
                AnalysisLine& l = r.lines.emplace_back();
                l.tdate = t.tdate;
                l.type = t.type;
                l.ref.assign(t.ref);
                l.value = of_pence(shown);
                acodes[at].emplace_back(t.acode);
            }
        },
        4, 6);
    for (size_t at = 0; at < rows.size(); ++at)
        for (size_t k = 0; k < 3; ++k) rows[at].g.totals[k] = of_pence(sums[at][k]);
    if (ask.detail) {
        std::vector<std::string> codes;
        for (std::vector<std::string>& of_row : acodes) std::move(of_row.begin(), of_row.end(), std::back_inserter(codes));
        Customers cu(c);
        const std::vector<const Customers::Shown*> shown = cu.resolve(codes);
        size_t i = 0;
        for (Row& r : rows)
            for (AnalysisLine& l : r.lines) {
                l.found = shown[i]->found;
                l.accno = shown[i]->accno;
                l.name = shown[i]->name;
                ++i;
            }
    }
    hand_over(rows, sink, out, ask.detail, [](const Row& r) { return r.any; });
    return out;
}

// ---- Rankings.

namespace {

// An account code at its width (8): as read when it is, else padded into `room`.
std::string_view code_at_width(std::string_view code, std::string& room) {
    if (code.size() == 8) return code;
    room = text::pad_right(code, 8);
    return room;
}

// A whole number's digits (and sign) right-aligned in `width` characters, or as long as they are.
void append_right(std::string& out, long long v, size_t width) {
    char digits[24];
    size_t n = 0;
    unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) digits[n++] = '-';
    if (n < width) out.append(width - n, ' ');
    while (n) out.push_back(digits[--n]);
}

// rank_key's key appended to `out`; its first figure as the key shows it (without its sign).
long long append_rank_key(std::string& out, std::span<const Decimal> figures, size_t row) {
    long long lead = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        long long f = figures[i].to_int64();  // rounded half away from zero
        if (i == 0 && f < 0) f = -f;
        if (i == 0) lead = f;
        append_right(out, f, 15);
    }
    append_right(out, static_cast<long long>(row), 5);
    return lead;
}

}  // namespace

std::string rank_key(const std::vector<Decimal>& figures, size_t row) {
    std::string key;
    key.reserve(figures.size() * 15 + 5);
    append_rank_key(key, figures, row);
    return key;
}

namespace {

// The rows' ranking keys, one after another in one buffer, each row's first figure beside
// its key. While every first figure fits its 15 characters, the first 15 characters of two
// keys compare as their figures do, so the keys are told apart by the figures until those
// are equal.
struct RankKeys {
    std::string text;
    std::vector<size_t> ends;     // the end of row k's key in `text`
    std::vector<long long> lead;  // row k's first figure without its sign
    bool leads_fit = true;
    void reserve(size_t rows) {
        ends.reserve(rows);
        lead.reserve(rows);
    }
    void add(std::span<const Decimal> figures, size_t row) {
        lead.push_back(append_rank_key(text, figures, row));
        ends.push_back(text.size());
        leads_fit = leads_fit && lead.back() < 1'000'000'000'000'000LL;
    }
};

// The rows in the descending order of their keys. Each row moves once; the keys compared
// lie side by side in the one buffer.
std::vector<RankRow> in_rank_order(std::vector<RankRow>& rows, const RankKeys& keys) {
    std::vector<std::pair<size_t, size_t>> key_at(rows.size());  // offset, length
    for (size_t k = 0, from = 0; k < rows.size(); from = keys.ends[k], ++k) key_at[k] = {from, keys.ends[k] - from};
    const auto key_of = [&](size_t k) { return std::string_view(keys.text).substr(key_at[k].first, key_at[k].second); };
    std::vector<size_t> order(rows.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (keys.leads_fit && keys.lead[a] != keys.lead[b]) return keys.lead[a] > keys.lead[b];
        return key_of(a) > key_of(b);
    });
    std::vector<RankRow> out;
    out.reserve(rows.size());
    for (size_t k : order) out.push_back(std::move(rows[k]));
    return out;
}

}  // namespace

frame::Result<Ranking> customers_ranked(const Book& c, const RankAsk& ask) {
    using RR = frame::Result<Ranking>;
    const int max_option = ask.profit ? 3 : 4;
    if (ask.year <= 0 || ask.year > 9999) return RR::refused(analysis_option_refused);
    if (ask.option < 1 || ask.option > max_option) return RR::refused(analysis_option_refused);
    const int years = ask.profit ? 3 : 4;
    Ranking out;
    std::array<Date, 3> starts{};
    if (ask.profit) {
        for (int k = 0; k < 3; ++k) {
            const std::string y = std::to_string(ask.year - k);
            const int last = nominal::last_period(c, y);
            if (last == 0) return RR::refused(nominal::no_periods_text);
            auto span = nominal::report_span(c, y, nominal::period_key(1), last);
            if (!span) return RR::refused(nominal::no_periods_text);
            starts[k] = span->sdate1;
            out.year_ends[k] = span->edate2;
        }
    }
    out.totals.assign(ask.profit ? 6 : 4, Decimal(0));
    // The turnover records of the years shown (get_sl_ytd's records), read in one pass in
    // record order (no index walked): of two records of one account and year the later
    // counts, as it does in the order's.
    CodeTable<std::array<Decimal, 4>> turnovers;
    std::string padded;  // room for a code read shorter than its width
    {
        frame::TableVisit to(c, "sl_to");
        static const std::vector<std::string_view> f = {"to_acode", "to_year", "to_value"};
        to->scan_storage_stored(f, [&](const db::Cursor::StoredRow& v) {
            // The year as its leading digits spell it, sign and all (none: 0).
            std::string_view y = text::trim_view(v.text(1));
            if (!y.empty() && y.front() == '+') y.remove_prefix(1);
            int year = 0;
            std::from_chars(y.data(), y.data() + y.size(), year);
            const int k = ask.year - year;
            if (k < 0 || k >= years) return true;
            turnovers.add(std::string(code_at_width(v.text(0), padded)), {})[static_cast<size_t>(k)] = v.number(2);
            return true;
        });
    }
    frame::TableVisit ac(c, "sl_ac");
    std::optional<frame::TableVisit> th;
    if (ask.profit) {
        th.emplace(c, "sl_th");
        (*th)->set_order(sl_th::by_account_history);
    }
    const int64_t total = ac->reccount();
    frame::BusyRun busy(c.host);
    frame::BusySteps steps(busy, total);
    static const std::vector<std::string_view> af = {"ac_acode", "ac_accno", "ac_name"};
    static const std::vector<std::string_view> tf = {"th_hist", "th_type", "th_tdate", "th_value", "th_tax", "th_cost"};
    std::vector<RankRow> rows;
    rows.reserve(static_cast<size_t>(std::max<int64_t>(0, total)));
    RankKeys keys;
    keys.reserve(rows.capacity());
    ac->scan_storage_stored(af, [&](const db::Cursor::StoredRow& v) {
        steps.leg();
        const std::string_view acode = code_at_width(v.text(0), padded);
        const auto* held = turnovers.find(acode);
        if (!held) return true;  // no turnover in the years shown
        bool in = false;
        for (int k = 0; k < ask.option; ++k) in = in || !(*held)[static_cast<size_t>(k)].is_zero();
        if (!in) return true;
        const std::span<const Decimal> turnover(held->data(), static_cast<size_t>(years));
        RankRow r;
        v.text_into(1, r.accno);
        r.name = text::trim_view(v.text(2));
        if (ask.profit) {
            std::array<Decimal, 3> profit{};
            for (const char* hist : {"C", "H"})
                (*th)->scan_range_fields(std::string(acode) + hist, std::string(acode) + hist, tf, [&](int64_t, const std::vector<Value>& t) {
                    const int type = static_cast<int>(t[1].integer());
                    if (type < 1 || type > 3) return true;
                    const Date d = t[2].date();
                    const Decimal p = (t[3].number() - t[4].number() - t[5].number()).round(2);
                    for (size_t k = 0; k < 3; ++k)
                        if (d >= starts[k]) {
                            add_to(profit[k], p);
                            break;
                        }
                    return true;
                });
            for (size_t k = 0; k < 3; ++k) {
                r.figures.push_back(turnover[k]);
                r.figures.push_back(profit[k]);
            }
            keys.add(profit, rows.size() + 1);
        } else {
            r.figures.assign(turnover.begin(), turnover.end());
            keys.add(turnover, rows.size() + 1);
        }
        for (size_t k = 0; k < r.figures.size(); ++k) add_to(out.totals[k], r.figures[k]);
        rows.push_back(std::move(r));
        return true;
    });
    out.rows = in_rank_order(rows, keys);
    return out;
}

// ---- Sales persons and departments.

frame::Result<AnalysisTotals> sales_by_group(const Book& c, const GroupSalesAsk& ask, AnalysisSink& sink) {
    std::vector<Row> rows;
    std::map<std::string, size_t> by_key;
    if (ask.by_dept) {
        for (const Code& k : codes_of(c, "D")) {
            by_key.emplace(text::trim(k.code), rows.size());
            rows.push_back(row_of(text::trim(k.code), text::left(k.desc, 30)));
        }
    } else {
        frame::TableVisit ed(c, "em_ed");
        ed->set_order(data::em_ed::by_ref);
        ed->scan("", [&](db::Cursor& e) {
            by_key.emplace(text::trim(e.text("ed_id")), rows.size());
            const std::string ref = e.trimmed("ed_ref");
            rows.push_back(
                row_of(ref, text::left(frame::em_display_name(e.trimmed("ed_fname"), e.trimmed("ed_lname"), ref), 30)));
            return true;
        });
    }
    rows.push_back(row_of("", ask.by_dept ? dept_catch_all : rep_catch_all, true));
    AnalysisTotals out;
    Customers cu(c);
    each_item(c, cu, ask.from, ask.to, ask.detail, 1, 3, [&](const Item& t) {
        if (!is_sale(t)) return;
        const std::string key = text::trim(ask.by_dept ? t.dept : t.srep);
        auto it = key.empty() ? by_key.end() : by_key.find(key);
        Row& r = it == by_key.end() ? rows.back() : rows[it->second];
        add_to(r.g.totals[0], t.net());
        add_to(r.g.totals[1], t.profit());
        if (t.type == 1) ++r.g.count, ++out.count;
        r.any = true;
        if (ask.detail) {
            AnalysisLine l = line_of(t, cu);
            l.value = t.net();
            l.profit = t.profit();
            r.lines.push_back(std::move(l));
        }
    });
    hand_over(rows, sink, out, ask.detail, [](const Row& r) { return r.any; });
    return out;
}

// ---- Countries.

namespace {

// The countries on file as the report's rows, the unknown row after them.
struct CountryRows {
    explicit CountryRows(const Book& c) : countries(codes_of(c, "U")), unknown(countries.size()) {
        for (size_t i = 0; i < countries.size(); ++i) by_code.emplace(text::trim(countries[i].code), i);
    }
    // The row of a stored country code.
    size_t row_of(const std::string& stored) const {
        auto it = blank(stored) ? by_code.end() : by_code.find(text::trim(stored));
        return it == by_code.end() ? unknown : it->second;
    }
    AnalysisGroup group(size_t at, const std::string& stored) const {
        AnalysisGroup g;
        if (at == unknown) {
            g.code = text::trim(stored);
            g.name = country_unknown;
            g.catch_all = true;
        } else {
            g.code = text::trim(countries[at].code);
            g.name = countries[at].desc;
            g.extra = countries[at].extra1;
        }
        return g;
    }
    std::vector<Code> countries;
    std::map<std::string, size_t> by_code;
    size_t unknown;
};

// True for the home country when the ask leaves it out.
bool left_out_home(const CountryAsk& ask, const std::string& stored) {
    const std::string s = text::trim(stored);
    return !ask.include_home && !s.empty() && (s == text::trim(ask.home3) || s == text::trim(ask.home2));
}

// The sales analysis codes' values of the documents' lines, a group of lines per country.
AnalysisTotals country_by_sales_codes(const Book& c, const CountryAsk& ask, const CountryRows& rows, Customers& cu,
                                      AnalysisSink& sink) {
    AnalysisTotals out;
    const std::vector<Code> codes = codes_of(c, "S");
    std::map<std::string, size_t> code_at;
    for (size_t i = 0; i < codes.size(); ++i) code_at.emplace(text::trim(codes[i].code), i);
    std::vector<std::vector<Decimal>> cells(rows.countries.size() + 1, std::vector<Decimal>(codes.size() + 1));
    std::vector<Item> items = sales_of(c, ask.from, ask.to, [&](const Item&) { return true; });
    cu.prefetch(items);
    std::erase_if(items, [&](const Item& t) { return left_out_home(ask, cu.of(t.acode).country); });
    const auto lines = doc_lines(c, items, false);
    for (const Item& t : items) {
        const Customers::Shown& s = cu.of(t.acode);
        std::vector<Decimal>& row = cells[rows.row_of(s.found ? s.country : std::string())];
        for (const DocLine& d : lines.at(t.tcode)) {
            if (blank(d.sanal)) continue;
            auto it = code_at.find(text::trim(d.sanal));
            add_to(row[it == code_at.end() ? codes.size() : it->second], d.value);
            ++out.count;
        }
    }
    for (size_t k = 0; k < cells.size(); ++k) {
        Decimal total;
        std::vector<AnalysisLine> shown;
        for (size_t i = 0; i < cells[k].size(); ++i) {
            if (cells[k][i].is_zero()) continue;
            AnalysisLine l;
            l.ref = i < codes.size() ? text::trim(codes[i].code) : std::string();
            l.desc = i < codes.size() ? codes[i].desc : std::string(country_unknown);
            l.value = cells[k][i];
            add_to(total, l.value);
            shown.push_back(std::move(l));
        }
        if (total.is_zero()) continue;
        AnalysisGroup g = rows.group(k, std::string());
        g.totals[0] = total;
        g.listed = static_cast<int64_t>(shown.size());
        sink.group(g);
        sink.lines(shown);
        sink.group_end(g);
        add_to(out.totals[0], total);
        ++out.groups;
    }
    return out;
}

// Each customer's sales of the range, summed in the order met (sums of amounts of two
// decimals, exact whatever the order).
struct CustomerSum {
    std::string acode;
    Decimal net, tax;
    int64_t count = 0;
};

std::vector<CustomerSum> customer_sums(const Book& c, const CountryAsk& ask) {
    std::vector<CustomerSum> sums;
    std::vector<std::pair<int64_t, int64_t>> pence;  // each customer's net and tax
    CodeTable<size_t> at;
    posted_range(c, ask.from, ask.to, bit(f_acode) | bit(f_value) | bit(f_tax), [&](const PostedTran& t) {
        size_t* k = at.find(t.acode);
        if (!k) {
            k = &at.add(std::string(t.acode), sums.size());
            sums.push_back({std::string(t.acode), {}, {}, 0});
            pence.emplace_back(0, 0);
        }
        pence[*k].first += t.net;
        pence[*k].second += t.tax;
        ++sums[*k].count;
    });
    for (size_t k = 0; k < sums.size(); ++k) {
        sums[k].net = of_pence(pence[k].first);
        sums[k].tax = of_pence(pence[k].second);
    }
    return sums;
}

struct CountryCustomer {
    std::string country, acode;
    AnalysisLine l;
};

// The customers of the sums, read in one pass, in country and account order; those of a
// left-out home country, or not on file, left out. Their sales go into `out`'s totals.
std::vector<CountryCustomer> customers_by_country(const CountryAsk& ask, std::vector<CustomerSum>& sums,
                                                  Customers& cu, AnalysisTotals& out) {
    {
        std::vector<std::string> codes;
        codes.reserve(sums.size());
        for (const CustomerSum& k : sums) codes.push_back(k.acode);
        cu.prefetch(codes);
    }
    std::vector<CountryCustomer> custs;
    for (CustomerSum& k : sums) {
        const Customers::Shown& s = cu.of(k.acode);
        if (!s.found || left_out_home(ask, s.country)) continue;
        CountryCustomer n;
        n.country = text::pad_right(s.country, 8);
        n.acode = std::move(k.acode);
        n.l.accno = s.accno;
        n.l.name = s.name;
        n.l.desc = s.taxref;
        n.l.value = k.net;
        n.l.profit = k.tax;
        add_to(out.totals[0], k.net);
        add_to(out.totals[1], k.tax);
        out.count += k.count;
        custs.push_back(std::move(n));
    }
    // Sorted through their places, so the customers move once.
    std::vector<size_t> order(custs.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const CountryCustomer &x = custs[a], &y = custs[b];
        return x.country != y.country ? x.country < y.country : x.l.accno < y.l.accno;
    });
    std::vector<CountryCustomer> sorted;
    sorted.reserve(custs.size());
    for (size_t k : order) sorted.push_back(std::move(custs[k]));
    return sorted;
}

// A group per country of the sorted customers, their lines listed when `list`.
void hand_over_countries(const std::vector<CountryCustomer>& custs, const CountryRows& rows, bool list,
                         AnalysisSink& sink, AnalysisTotals& out) {
    for (size_t i = 0; i < custs.size();) {
        size_t j = i;
        AnalysisGroup g = rows.group(rows.row_of(custs[i].country), custs[i].country);
        std::vector<AnalysisLine> lines;
        for (; j < custs.size() && custs[j].country == custs[i].country; ++j) {
            add_to(g.totals[0], custs[j].l.value);
            add_to(g.totals[1], custs[j].l.profit);
            if (list) lines.push_back(custs[j].l);
        }
        g.listed = list ? static_cast<int64_t>(lines.size()) : 0;
        sink.group(g);
        if (list) sink.lines(lines);
        sink.group_end(g);
        ++out.groups;
        i = j;
    }
}

}  // namespace

frame::Result<AnalysisTotals> sales_by_country(const Book& c, const CountryAsk& ask, AnalysisSink& sink) {
    const CountryRows rows(c);
    Customers cu(c, ask.report != CountryReport::accounts);  // the accounts list alone shows more
    if (ask.report == CountryReport::sales_codes) return country_by_sales_codes(c, ask, rows, cu, sink);
    AnalysisTotals out;
    std::vector<CustomerSum> sums = customer_sums(c, ask);
    const std::vector<CountryCustomer> custs = customers_by_country(ask, sums, cu, out);
    hand_over_countries(custs, rows, ask.report == CountryReport::accounts, sink, out);
    return out;
}

// ---- Transaction allocation.

std::optional<AllocCustomer> allocation_customer(const Book& c, const std::string& acode, std::string_view ledger) {
    const bool pl = ledger == "pl";
    frame::TableVisit ac(c, pl ? "pl_ac" : "sl_ac");
    ac->set_order(pl ? data::pl_ac::by_code : data::sl_ac::by_code);
    if (!ac->seek_exact(text::pad_right(acode, 8))) return std::nullopt;
    return AllocCustomer{ac->text("ac_accno"), ac->text("ac_name")};
}

frame::Result<int64_t> transaction_allocation(const Book& c, const std::string& acode, Date from, Date to,
                                              AllocationSink& sink, std::string_view ledger) {
    if (!allocation_customer(c, acode, ledger))
        return frame::Result<int64_t>::refused(ledger == "pl" ? allocation_supplier_missing : allocation_customer_missing);
    const std::string code = text::pad_right(acode, 8);
    std::vector<AllocTran> trans;
    const bool pl = ledger == "pl";
    frame::TableVisit th(c, pl ? "pl_th" : "sl_th");
    // A blank date leaves that end of the range open.
    if (from.blank() || to.blank() || from <= to) {
        th->set_order(pl ? data::pl_th::by_date_type_ref : sl_th::by_date_type_ref);
        static const std::vector<std::string_view> f = {"th_acode", "th_hist", "th_value", "th_ostdg", "th_tdate",
                                                        "th_type",  "th_tcode", "th_ref",  "th_desc"};
        th->scan_range_fields(from.blank() ? std::string() : from.dtos(), to.blank() ? std::string("99999999") : to.dtos(), f, [&](int64_t, const std::vector<Value>& v) {
            if (text::pad_right(field_text(v[0]), 8) != code) return true;
            const std::string hist = text::trim(field_text(v[1]));
            if ((hist != "C" && hist != "H") || v[2].number() == v[3].number()) return true;
            trans.push_back({v[4].kind() == Value::Kind::Date ? v[4].date() : Date(), static_cast<int>(v[5].integer()),
                             field_text(v[6]), text::trim(field_text(v[7])), field_text(v[8]), v[2].number(),
                             v[3].number()});
            return true;
        });
    }
    th->set_order(pl ? data::pl_th::by_code : sl_th::by_code);
    auto partner = [&](const std::string& tcode) -> std::optional<AllocTran> {
        if (!th->seek_exact(tcode)) return std::nullopt;
        return AllocTran{th->date("th_tdate"), static_cast<int>(th->number("th_type").to_int64()), tcode,
                         text::trim(th->text("th_ref")), th->text("th_desc"), th->number("th_value"),
                         th->number("th_ostdg")};
    };
    frame::TableVisit ta(c, pl ? "pl_ta" : "sl_ta");
    const db::IndexOrder by_transaction = pl ? data::pl_ta::by_transaction : data::sl_ta::by_transaction,
                         by_allocated = pl ? data::pl_ta::by_allocated : data::sl_ta::by_allocated;
    static const std::vector<std::string_view> tf = {"ta_tcode", "ta_atran", "ta_value"};
    for (const AllocTran& t : trans) {
        sink.transaction(t);
        // What it allocated, then what was allocated to it.
        for (const auto& [order, other] : {std::pair{by_transaction, size_t{1}}, {by_allocated, size_t{0}}}) {
            std::vector<std::pair<std::string, Decimal>> rows;
            ta->set_order(order);
            ta->scan_range_fields(t.tcode, t.tcode, tf, [&](int64_t, const std::vector<Value>& v) {
                rows.emplace_back(field_text(v[other]), v[2].number());
                return true;
            });
            for (const auto& [partner_code, value] : rows)
                sink.line({partner(partner_code), text::trim(partner_code), value});
        }
        sink.transaction_end();
    }
    return static_cast<int64_t>(trans.size());
}

// ---- Customer activity.

std::string activity_kind_text(int kind) {
    static const char* const texts[] = {"Sales", "Payments", "Refunds", "E/S Discount", "Write Offs", "All types"};
    return kind >= 1 && kind <= 6 ? std::string("Trans. type: ") + texts[kind - 1] : std::string();
}

frame::Result<int64_t> customer_activity(const Book& c, const ActivityAsk& ask,
                                         const std::function<void(const ActivityRow&)>& row) {
    if (ask.kind < 1 || ask.kind > 6) return frame::Result<int64_t>::refused(analysis_option_refused);
    auto counted = [&](int type) {
        switch (ask.kind) {
            case 1: return type >= 1 && type <= 3;
            case 2: return type == 4;
            case 3: return type == 6;
            case 4: return type == 10;
            case 5: return type == 8;
            default: return true;
        }
    };
    std::unordered_map<std::string, Decimal> totals;
    if (!ask.from.blank() && !ask.to.blank() && ask.from <= ask.to) {
        frame::TableVisit th(c, "sl_th");
        th->set_order(sl_th::by_date_type_ref);
        static const std::vector<std::string_view> f = {"th_acode", "th_hist", "th_type", "th_value", "th_tax"};
        th->scan_range_fields(ask.from.dtos(), ask.to.dtos(), f, [&](int64_t, const std::vector<Value>& v) {
            const std::string hist = text::trim(field_text(v[1]));
            if (hist != "C" && hist != "H") return true;
            if (!counted(static_cast<int>(v[2].integer()))) return true;
            add_to(totals[text::pad_right(field_text(v[0]), 8)], (v[3].number() - v[4].number()).round(2).abs());
            return true;
        });
    }
    int64_t listed = 0;
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(data::sl_ac::by_number);
    static const std::vector<std::string_view> af = {"ac_acode", "ac_accno", "ac_name"};
    ac->scan_range_fields("", "", af, [&](int64_t, const std::vector<Value>& v) {
        const auto it = totals.find(text::pad_right(field_text(v[0]), 8));
        const bool shown = it != totals.end() ? ask.min <= it->second && it->second <= ask.max : ask.max.is_zero();
        if (!shown) return true;
        row({field_text(v[1]), field_text(v[2]), it != totals.end() ? it->second : Decimal(0)});
        ++listed;
        return true;
    });
    return listed;
}

// ---- Payment to terms.

std::optional<TermsColumns> terms_columns(Date date, int option) {
    if (option < 1 || option > 3 || date.blank()) return std::nullopt;
    const int step = option == 1 ? 1 : option == 2 ? 3 : 12;
    TermsColumns out;
    out.start = frame::sub_month(date, 12 * step).add_days(1);
    for (int k = 1; k <= 12; ++k) out.bounds[static_cast<size_t>(k - 1)] = frame::sub_month(date, (12 - k) * step);
    return out;
}

frame::Result<TermsTotals> payment_to_terms(const Book& c, Date date, int option,
                                            const std::function<void(const TermsRow&)>& row) {
    const auto columns = terms_columns(date, option);
    if (!columns) return frame::Result<TermsTotals>::refused(analysis_option_refused);
    TermsTotals out;
    out.columns = *columns;
    std::array<int64_t, 12> all_days{}, all_count{};
    // The customers in their codes' order with their paid invoices of the columns' span
    // (status "H"). Those of the first page each read their own through the order by
    // account, status and date, so that page 1 shows once they are read; the rest take
    // theirs from one read of the span through the order by status and date, summed by
    // customer, which costs less than a seek per customer over the whole ledger.
    constexpr int64_t own_reads = 64;
    struct Sums {
        std::array<int64_t, 12> days{}, count{};
        bool counted = false;
    };
    frame::TableVisit th(c, "sl_th");
    static const std::vector<std::string_view> tf = {"th_acode", "th_tdate", "th_pdate", "th_discode", "th_ldate"};
    const std::vector<db::FieldTest> invoices = {{sl_th::th_type, db::FieldTest::equal, Value(Decimal(1))}};
    const std::string from = "H" + out.columns.start.dtos(), to = "H" + date.add_days(-1).dtos();
    // An invoice of a row of `tf` into its customer's sums, when it counts.
    const auto add_invoice = [&](const db::Cursor::StoredRow& t, Sums& s) {
        const Date tdate = t.date(1), due = t.date(2), paid = t.date(4);
        if (tdate.blank() || due.blank() || !(tdate < due) || !blank(t.text(3)) || paid.blank() || paid < tdate) return;
        size_t k = 0;
        while (k < 11 && !(tdate < out.columns.bounds[k])) ++k;
        s.days[k] += paid - due;
        s.count[k] += 1;
        s.counted = true;
    };
    CodeTable<Sums> sums;
    bool summed = false;
    const auto sum_the_rest = [&] {
        th->set_order(sl_th::by_history_date);
        std::string acode;
        th->scan_range_stored(from, to, tf, invoices, [&](const db::Cursor::StoredRow& t) {
            t.text_into(0, acode);
            add_invoice(t, sums.add(text::pad_right(acode, 8), {}));
            return true;
        });
        summed = true;
    };
    std::string acode, first, last;  // their room reused from customer to customer
    Sums own;
    th->set_order(sl_th::by_account_history);  // for the own reads, which all come before the rest's read
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(data::sl_ac::by_number);
    static const std::vector<std::string_view> af = {"ac_acode", "ac_accno", "ac_name", "ac_dwho", "ac_archive"};
    ac->scan_range_stored("", "", af, {}, [&](const db::Cursor::StoredRow& v) {
        if (!blank(v.text(3)) || !blank(v.text(4)) || !(out.columns.start < date)) return true;
        v.text_into(0, acode);
        if (const size_t len = text::length(acode); len < 8) acode.append(8 - len, ' ');  // padded in its own room
        const Sums* s = nullptr;
        if (out.customers < own_reads) {
            own = {};
            first.assign(acode).append(from);
            last.assign(acode).append(to);
            th->scan_range_stored(first, last, tf, invoices, [&](const db::Cursor::StoredRow& t) {
                add_invoice(t, own);
                return true;
            });
            s = &own;
        } else {
            if (!summed) sum_the_rest();
            s = sums.find(acode);
        }
        if (!s || !s->counted) return true;
        TermsRow r;
        v.text_into(1, r.accno);
        v.text_into(2, r.name);
        for (size_t k = 0; k < 12; ++k) {
            all_days[k] += s->days[k];
            all_count[k] += s->count[k];
            if (s->count[k] > 0)
                r.average[k] =
                    (Decimal(static_cast<long long>(s->days[k])) / Decimal(static_cast<long long>(s->count[k]))).round(0);
        }
        row(r);
        ++out.customers;
        return true;
    });
    for (size_t k = 0; k < 12; ++k)
        if (all_count[k] > 0)
            out.average[k] = (Decimal(static_cast<long long>(all_days[k])) / Decimal(static_cast<long long>(all_count[k]))).round(0);
    return out;
}

// ---- Customers by business type.

frame::Result<int64_t> customers_by_business_type(const Book& c, int year, BusinessTypeSink& sink) {
    if (year <= 0 || year > 9999) return frame::Result<int64_t>::refused(analysis_option_refused);
    // The customers that carry a code, and under each code (trimmed) the customers that
    // carry it, in account code order.
    struct Carrier {
        BusinessTypeCustomer row;
        std::string acode;
    };
    std::vector<Carrier> carriers;
    std::unordered_map<std::string, std::vector<size_t>> by_code;
    {
        frame::TableVisit ac(c, "sl_ac");
        ac->set_order(data::sl_ac::by_number);
        static const std::vector<std::string_view> f = {"ac_acode", "ac_accno", "ac_name", "ac_archive", "ac_bus1",
                                                        "ac_bus2",  "ac_bus3",  "ac_bus4", "ac_bus5"};
        ac->scan_range_fields("", "", f, [&](int64_t, const std::vector<Value>& v) {
            if (!blank(field_text(v[3]))) return true;
            std::vector<std::string> codes;
            for (size_t k = 4; k < 9; ++k) {
                const std::string code = text::trim(field_text(v[k]));
                if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
            }
            if (codes.empty()) return true;
            for (const std::string& code : codes) by_code[code].push_back(carriers.size());
            carriers.push_back({{field_text(v[1]), text::trim(field_text(v[2])), {}}, text::pad_right(field_text(v[0]), 8)});
            return true;
        });
    }
    // The turnovers of the three years, read in one pass.
    if (!carriers.empty()) {
        std::unordered_map<std::string, size_t> index;
        for (size_t i = 0; i < carriers.size(); ++i) index.emplace(carriers[i].acode, i);
        frame::TableVisit to(c, "sl_to");
        to->set_order(data::sl_to::by_account_year);
        static const std::vector<std::string_view> f = {"to_acode", "to_year", "to_value"};
        to->scan_range_fields("", "", f, [&](int64_t, const std::vector<Value>& v) {
            const int k = year - std::atoi(text::trim(field_text(v[1])).c_str());
            if (k < 0 || k > 2) return true;
            if (auto it = index.find(text::pad_right(field_text(v[0]), 8)); it != index.end())
                carriers[it->second].row.turnover[static_cast<size_t>(k)] = v[2].number();
            return true;
        });
    }
    int64_t listed = 0;
    for (const Code& k : codes_of(c, "I")) {
        sink.type(text::trim(k.code), k.desc);
        std::array<Decimal, 3> totals{};
        if (auto it = by_code.find(text::trim(k.code)); it != by_code.end())
            for (size_t i : it->second) {
                const BusinessTypeCustomer& row = carriers[i].row;
                sink.customer(row);
                ++listed;
                for (size_t y = 0; y < 3; ++y) add_to(totals[y], row.turnover[y]);
            }
        sink.type_end(totals);
    }
    return listed;
}

}  // namespace acc::sales
