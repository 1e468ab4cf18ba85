#include "sales/reports/tax_analysis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "sales/reports/daybook.h"
#include "sales/sl_codes.h"

namespace acc::sales {

namespace {

// The code a typed text names: blank none (every code), else its number when it is one
// from 0 to 99.
std::optional<int> typed_code(const std::string& typed, bool& every) {
    const std::string t = text::trim(typed);
    every = t.empty();
    if (every) return 0;
    if (t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(t);
}

// A code as the tax records and the code table key it: two right-aligned digits.
std::string code_key(int code) { return text::pad_left(std::to_string(code), 2); }

// Whether a transaction's records count, from its history mark (trimmed) and type.
bool counts(std::string_view hist, int type) {
    return (hist == "C" || hist == "H") && (type == 1 || type == 2 || type == 3 || type == 7 || type == 8);
}

// A line's tax code, stored as a number or as typed digits; -1 for anything else.
int line_code(const Value& v) {
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) return static_cast<int>(v.integer());
    bool every = false;
    const std::optional<int> code = typed_code(text_of(v), every);
    return code && !every ? *code : -1;
}

void add_to(Decimal& to, const Decimal& v) { to = (to + v).round(2); }

// A row for each code asked for, with its description and rates from the code table:
// the table's tax codes read in one pass, each code's row from the first record keyed
// by it (as a seek of its key finds it).
std::vector<TaxCodeTotals> code_rows(const frame::Book& c, int first, int last) {
    struct OnFile {
        std::string desc;
        std::array<Decimal, 4> rate{};
    };
    std::unordered_map<std::string, OnFile> on_file;  // by the code as keyed, without trailing blanks
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    cd->scan("T", [&](db::Cursor& r) {
        on_file.try_emplace(r.trimmed(data::ac_cd::cd_code),
                            OnFile{r.trimmed(data::ac_cd::cd_desc),
                                   {r.number(data::ac_cd::cd_rate1), r.number(data::ac_cd::cd_rate2),
                                    r.number(data::ac_cd::cd_rate3), r.number(data::ac_cd::cd_rate4)}});
        return true;
    });
    std::vector<TaxCodeTotals> rows;
    for (int code = first; code <= last; ++code) {
        TaxCodeTotals& row = rows.emplace_back();
        row.code = code;
        const auto at = on_file.find(code_key(code));
        if (at != on_file.end()) {
            row.desc = at->second.desc;
            row.rate = at->second.rate;
        } else {
            row.desc = tax_code_unknown;
        }
    }
    return rows;
}

std::string_view trimmed_right(std::string_view v) {
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

// A tax record read, and what its transaction tells.
struct Record {
    std::string tcode;
    Decimal goods;
    std::array<Decimal, 4> tax{};
};
struct Item {
    bool found = false;
    bool counts = false;  // its records count
    int type = 0;
    std::string acode, ref;  // detail mode
    Date tdate;
};
// What a transaction read tells of its records: the fields from the second on are its
// type and history mark.
Item item_of(const db::Cursor::StoredRow& v) {
    Item it;
    it.found = true;
    it.type = static_cast<int>(v.number(1).to_int64());
    it.counts = counts(text::trim_view(v.text(2)), it.type);
    return it;
}

// The summary's transactions of a range read in one pass by date, as a tax record mostly
// bears its transaction's date: what tells whether each counts, by code. A record whose
// transaction is not among them (dated otherwise, a code met twice, or past the most
// kept) has it read by its code.
class RangeItems {
public:
    static constexpr size_t most = size_t{1} << 16;

    void read(db::Cursor& by_date, const std::string& from_key, const std::string& to_key) {
        static const std::vector<std::string_view> fields = {"th_tcode", "th_type", "th_hist"};
        std::vector<Known> read;
        by_date.scan_range_stored(from_key, to_key, fields, {}, [&](const db::Cursor::StoredRow& v) {
            if (read.size() >= most) return false;
            const std::optional<Code> code = code_of(trimmed_right(v.text(0)));
            if (!code) return true;  // longer than a word: read by its code
            const Item it = item_of(v);
            read.push_back({*code, true, it.counts, false, it.type});
            return true;
        });
        // An open table of twice the places at least, looked up in a small block of
        // memory rather than a node each.
        shift_ = 64 - 4;
        while ((size_t{1} << (64 - shift_)) < 2 * read.size()) --shift_;
        table_.assign(size_t{1} << (64 - shift_), Known{});
        for (const Known& k : read) {
            Known& at = table_[place_of(k.code)];
            if (at.used) at.twice = true;  // met twice: read by its code
            else at = k;
        }
    }
    // The transaction of a code into `it`; false when there is none.
    bool find(std::string_view code, Item& it) const {
        const std::optional<Code> c = code_of(code);
        if (!c || table_.empty()) return false;
        const Known& at = table_[place_of(*c)];
        if (!at.used || at.twice) return false;
        it = Item{};
        it.found = true;
        it.counts = at.counts;
        it.type = at.type;
        return true;
    }

private:
    // A transaction code of eight bytes at most, as a word and its length.
    struct Code {
        uint64_t bytes = 0;
        size_t size = 0;
        bool operator==(const Code&) const = default;
    };
    static std::optional<Code> code_of(std::string_view t) {
        if (t.size() > sizeof(uint64_t)) return std::nullopt;
        Code c;
        std::memcpy(&c.bytes, t.data(), t.size());
        c.size = t.size();
        return c;
    }
    struct Known {
        Code code;
        bool used = false, counts = false, twice = false;
        int type = 0;
    };
    // The place of a code in the table: its own, or the free one it would take.
    size_t place_of(const Code& c) const {
        // The product's top bits hang on every byte of the code.
        const size_t mask = table_.size() - 1;
        size_t i = static_cast<size_t>(((c.bytes ^ c.size) * 0x9E3779B97F4A7C15ull) >> shift_);
        while (table_[i].used && !(table_[i].code == c)) i = (i + 1) & mask;
        return i;
    }
    std::vector<Known> table_;
    int shift_ = 60;  // 64 less the table's bits
};

// The records of a code taken a batch at a time, their transactions read in one keyed
// read instead of a seek per record (those the range's pass holds taken from it).
class RecordBatch {
public:
    static constexpr size_t size = 2048;

    RecordBatch() {
        records.reserve(size);
        keys_.reserve(size);
        by_code_.reserve(size);
        codes_.reserve(size);
        items.reserve(size);
    }

    // Fills `items`: the transaction of each record (the first of a code as a seek finds it).
    void read_items(db::Cursor& th, const std::vector<std::string_view>& fields, bool detail,
                    const RangeItems* range) {
        keys_.clear();
        by_code_.clear();
        codes_.clear();
        items.assign(records.size(), Item{});
        for (uint32_t i = 0; i < records.size(); ++i) {
            codes_.push_back(trimmed_right(records[i].tcode));
            if (!range || !range->find(codes_.back(), items[i])) by_code_.push_back(i);
        }
        if (by_code_.empty()) return;
        // A code's records mostly come in rising transaction codes already.
        const auto below = [&](uint32_t a, uint32_t b) { return codes_[a] < codes_[b]; };
        if (!std::is_sorted(by_code_.begin(), by_code_.end(), below)) std::sort(by_code_.begin(), by_code_.end(), below);
        // Handed over in rising order, each once, as the keyed read takes them.
        for (uint32_t i : by_code_)
            if (keys_.empty() || keys_.back() != records[i].tcode) keys_.push_back(records[i].tcode);
        th.read_keys_stored(keys_, fields, [&](const db::Cursor::StoredRow& v) {
            const std::string_view code = trimmed_right(v.text(0));
            auto at = std::lower_bound(by_code_.begin(), by_code_.end(), code,
                                       [&](uint32_t a, std::string_view k) { return codes_[a] < k; });
            if (at == by_code_.end() || codes_[*at] != code || items[*at].found) return true;
            Item it = item_of(v);
            if (detail) {
                it.tdate = v.value(3).date();
                it.acode = text_of(v.value(4));
                it.ref = text::trim(text_of(v.value(5)));
            }
            for (; at != by_code_.end() && codes_[*at] == code; ++at) items[*at] = it;
            return true;
        });
    }

    std::vector<Record> records;
    std::vector<Item> items;  // the transaction of each record of the batch

private:
    std::vector<std::string> keys_;
    std::vector<uint32_t> by_code_;  // the batch's records in rising transaction codes
    std::vector<std::string_view> codes_;  // each record's transaction code without its trailing blanks
};

// A counted record's entry in the detailed listing, with its lines of the row's code.
TaxEntry detail_entry(const frame::Book& c, const TaxTables& t, db::Cursor& td, const TaxCodeTotals& row,
                      const Record& r, const Item& it) {
    static const std::vector<std::string_view> line_fields = {"td_taxcode", "td_qty", "td_desc", "td_sanal",
                                                              "td_value"};
    TaxEntry e;
    e.tdate = it.tdate;
    e.type = it.type;
    e.accno = t.accno(c, it.acode);
    e.ref = it.ref;
    e.tax = (r.tax[0] + r.tax[1] + r.tax[2] + r.tax[3]).round(2);
    bool has_lines = false;
    Decimal left = r.goods;
    td.scan_range_fields(r.tcode, r.tcode, line_fields, [&](int64_t, const std::vector<Value>& l) {
        has_lines = true;
        if (line_code(l[0]) == row.code && !l[1].number().is_zero()) {
            e.items.push_back({text::rtrim(text::left(text_of(l[2]), 20)), text::rtrim(text_of(l[3])), l[4].number()});
            left = (left - l[4].number()).round(2);
        }
        return true;
    });
    if (!has_lines) e.items.push_back({"", "", r.goods});
    else if (!left.is_zero()) e.items.push_back({tax_line_difference, "", left});
    return e;
}

// The summary: the codes with something to show, and their total.
void summarise(TaxAnalysis& out) {
    for (const TaxCodeTotals& row : out.codes) {
        if (!row.summarised()) continue;
        out.summary.push_back(row);
        add_to(out.total.goods, row.goods);
        for (size_t k = 0; k < 4; ++k) add_to(out.total.tax[k], row.tax[k]);
    }
}

}  // namespace

frame::Result<TaxAnalysis> ledger_tax_analysis(const frame::Book& c, const TaxTables& t, const TaxAnalysisAsk& ask,
                                               TaxAnalysisSink& sink) {
    using R = frame::Result<TaxAnalysis>;
    if (!ask.from.blank() && !ask.to.blank() && ask.from > ask.to) return R::refused(daybook_dates_refused);
    bool every = false;
    const std::optional<int> one = typed_code(ask.taxcode, every);
    if (!one) return R::refused(c.company().app_tax + " code not found?");
    TaxAnalysis out;
    out.codes = code_rows(c, every ? 0 : *one, every ? 99 : *one);

    sink.start();
    frame::TableVisit tx(c, std::string(t.tax_records.table));
    frame::TableVisit th(c, std::string(t.items.table));
    frame::TableVisit td(c, std::string(t.lines.table));
    tx->set_order(t.tax_records);
    th->set_order(t.items);
    td->set_order(t.lines);
    static const std::vector<std::string_view> fields = {"tx_tcode", "tx_goods", "tx_tax1", "tx_tax2", "tx_tax3",
                                                         "tx_tax4"};
    // The summary takes only what tells whether a transaction counts.
    static const std::vector<std::string_view> detail_fields = {"th_tcode", "th_type", "th_hist", "th_tdate",
                                                                "th_acode", "th_ref"};
    static const std::vector<std::string_view> summary_fields = {"th_tcode", "th_type", "th_hist"};
    const std::vector<std::string_view>& item_fields = ask.detail ? detail_fields : summary_fields;
    const std::string from_key = ask.from.blank() ? std::string() : ask.from.dtos();
    const std::string to_key = ask.to.blank() ? std::string() : ask.to.dtos();

    // The summary of every code over a range reads the range's transactions once.
    std::optional<RangeItems> range;
    if (!ask.detail && every && !ask.from.blank() && !ask.to.blank()) {
        th->set_order(t.items_by_date);
        range.emplace().read(*th, from_key, to_key);
        th->set_order(t.items);
    }
    // A batch's records are counted in their own order once their transactions are read.
    RecordBatch batch;
    const auto count = [&](TaxCodeTotals& row) {
        batch.read_items(*th, item_fields, ask.detail, range ? &*range : nullptr);
        for (size_t i = 0; i < batch.records.size(); ++i) {
            const Record& r = batch.records[i];
            const Item& it = batch.items[i];
            if (!it.found) continue;  // a record without its transaction
            if (!it.counts) continue;
            add_to(row.goods, r.goods);
            for (size_t k = 0; k < 4; ++k) add_to(row.tax[k], r.tax[k]);
            ++out.counted;
            if (ask.detail) sink.entry(detail_entry(c, t, *td, row, r, it));
        }
        batch.records.clear();
    };

    for (TaxCodeTotals& row : out.codes) {
        const std::string key = code_key(row.code);
        if (ask.detail) {
            tx->seek(key + from_key);  // not found: on the next key, or at the end
            if (!tx->eof() && tx->key().rfind(key, 0) == 0) sink.code(row);
        }
        tx->scan_range_stored(key + from_key, key + to_key, fields, {}, [&](const db::Cursor::StoredRow& v) {
            Record& r = batch.records.emplace_back();
            r.tcode.assign(v.text(0));
            if (const size_t n = text::length(r.tcode); n < 8) r.tcode.append(8 - n, ' ');  // as the keys hold it
            r.goods = v.number(1);
            for (size_t k = 0; k < 4; ++k) r.tax[k] = v.number(k + 2);
            if (batch.records.size() >= RecordBatch::size) count(row);
            return true;
        });
        if (!batch.records.empty()) count(row);
    }
    summarise(out);
    return out;
}

frame::Result<TaxAnalysis> tax_analysis(const frame::Book& c, const TaxAnalysisAsk& ask, TaxAnalysisSink& sink) {
    return ledger_tax_analysis(c,
                               {data::sl_tx::by_tax_code_date, data::sl_th::by_code, data::sl_td::by_line,
                                data::sl_th::by_date_type_ref, get_sl_accno},
                               ask, sink);
}

}  // namespace acc::sales
