// The stock search over the item code and item data tables.
#include "stock/sc_search.h"

#include <algorithm>
#include <unordered_map>

#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

using namespace detail;

namespace {

// What a row shows of an item's code record. The data fields a search reads hold no stock code or
// description, so one of these is kept per item to build the rows of its data record.
struct Item {
    std::string sku, desc, status;
};

// The row of a match: the label says where the text was found.
std::string row_text(const Item& item, bool alias_mark, std::string_view label, const std::string& scode) {
    std::string desc = text::trim(item.desc);
    // An archived description is cut to 33 so that the 12 characters of the mark still fit the 45
    // of the column. The row's widths add up to 20 + 1 + 45 + 15 + 10 + 8 = 99.
    if (item.status == "A") desc = text::left(desc, 33) + " [ARCHIVED] ";
    return text::pad_right(item.sku, 20) + (alias_mark ? "*" : " ") + text::pad_right(text::left(desc, 45), 45) +
           text::pad_right(std::string(label), 15) + std::string(10, ' ') + text::pad_right(scode, 8);
}

class Search {
public:
    Search(std::string_view wanted, const SearchFields& f) : wanted_(text::upper(text::trim(wanted))), f_(f) {}

    bool has(std::string_view field) const {
        // find places an empty text at the start of every field, so without the first test a blank
        // search would list everything instead of nothing.
        return !wanted_.empty() && text::upper(std::string(field)).find(wanted_) != std::string::npos;
    }
    // The code and description of an item code record.
    void code_record(const Item& item, const std::string& scode) {
        const bool alias = item.status == "S";
        // The code row goes in before the description row; the stable sort in sc_search_stock
        // relies on it.
        if (f_.code && has(item.sku)) rows.push_back({row_text(item, alias, "Stock code", scode), scode});
        if (f_.desc && has(item.desc)) rows.push_back({row_text(item, alias, "Description", scode), scode});
    }
    // The fields of an item data record (values in the order of data_fields()).
    void data_record(const Item& item, const std::string& scode, const std::vector<Value>& v) {
        static const char* const labels[] = {"Extra Desc. 1",  "Extra Desc. 2",  "Extra Desc. 3", "Extra Desc. 4",
                                             "Bin location 1", "Bin location 2", "Bin location 3", "Notes"};
        for (size_t i = 0; i < 8; ++i) {
            // The first value is the internal code, so label i belongs to value i + 1: i = 5 is
            // "Bin location 2", held in v[6]. The labels, these limits and data_fields must change
            // together.
            const bool wanted = i < 4 ? f_.extra : i < 7 ? f_.bins : f_.notes;
            if (wanted && has(text_of(v[i + 1]))) rows.push_back({row_text(item, false, labels[i], scode), scode});
        }
    }
    static std::vector<std::string_view> data_fields() {
        return {sc_st::st_scode, sc_st::st_extra, sc_st::st_extra2, sc_st::st_extra3, sc_st::st_extra4,
                sc_st::st_bin1,  sc_st::st_bin2,  sc_st::st_bin3,   sc_st::st_notes};
    }
    std::vector<SearchRow> rows;

private:
    std::string wanted_;
    SearchFields f_;
};

}  // namespace

SearchResult sc_search_stock(const Book& c, std::string_view text, const SearchFields& fields, std::string_view supplier,
                             const std::function<bool(const SearchProgress&)>& step) {
    SearchResult out;
    Search search(text, fields);
    frame::Borrowed t(c);
    db::Cursor& sf = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    SearchProgress p;
    bool go_on = true;
    // Runs once a record has been searched, so `found` includes that record's rows; it counts
    // rows, not items. The answer stays in go_on for the code after the walk. Without a step
    // function the search runs to its end.
    auto next = [&] {
        ++p.searched;
        p.found = static_cast<int64_t>(search.rows.size());
        go_on = !step || step(p);
        return go_on;
    };
    const std::vector<std::string_view> item_fields = {sc_sf::sf_scode, sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status};
    const bool sort_all = fields.item_data() || !text::trim(supplier).empty();
    if (text::trim(supplier).empty()) {
        p.total = sf.reccount() + (fields.item_data() ? stc.reccount() : 0);
        std::unordered_map<std::string, Item> items;
        sf.scan_storage(item_fields, [&](int64_t, const std::vector<Value>& v) {
            Item item{text_of(v[1]), text_of(v[2]), text::trim(text_of(v[3]))};
            const std::string scode = text_of(v[0]);
            search.code_record(item, scode);
            // The map takes the item's texts over, so its own rows have to be made first.
            if (fields.item_data()) items.emplace(scode, std::move(item));
            return next();
        });
        // A search ended in the first walk must not start the second, which would call step again.
        if (go_on && fields.item_data())
            stc.scan_storage(Search::data_fields(), [&](int64_t, const std::vector<Value>& v) {
                auto it = items.find(text_of(v[0]));
                // A data record whose code is not in the map gives no rows but still counts as
                // searched.
                if (it != items.end()) search.data_record(it->second, it->first, v);
                return next();
            });
        if (!sort_all)
            // Stock-code order, an item's code row before its description row.
            std::stable_sort(search.rows.begin(), search.rows.end(), [](const SearchRow& a, const SearchRow& b) {
                return a.text.compare(0, 20, b.text, 0, 20) < 0;
            });
    } else {
        db::Cursor& mc = t.open("sc_mc");
        mc.set_order(data::sc_mc::by_supplier_part);
        std::vector<std::string> parts;
        mc.scan(text::pad_right(supplier, 8), [&](db::Cursor& r) {
            // An item with two part records of the supplier is in the list twice, and is then
            // searched and counted twice.
            parts.push_back(r.text(sc_mc::mc_scode));
            return true;
        });
        for (const std::string& scode : parts) {
            if (seek_exact(sf, sc_sf::by_code, scode)) {
                const Item item{sf.text(sc_sf::sf_sku), sf.text(sc_sf::sf_desc), sf.trimmed(sc_sf::sf_status)};
                search.code_record(item, scode);
                if (fields.item_data() && seek_exact(stc, sc_st::by_code, scode)) {
                    std::vector<Value> v;
                    for (std::string_view f : Search::data_fields()) v.push_back(stc.get(std::string(f)));
                    search.data_record(item, scode, v);
                }
            }
            if (!next()) break;
        }
    }
    if (sort_all)
        std::sort(search.rows.begin(), search.rows.end(),
                  [](const SearchRow& a, const SearchRow& b) { return a.text < b.text; });
    out.rows = std::move(search.rows);
    out.searched = p.searched;
    out.stopped = !go_on;
    // Added after the sort, which would put its asterisks ahead of codes that begin with a digit
    // or letter.
    if (out.stopped) out.rows.push_back({search_stopped_row, {}});
    return out;
}

}  // namespace acc::stock
