// The stock take sheets' rows (sc_stock_take.h).
#include "stock/reports/sc_stock_take.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

#include "data/tables_sc.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "stock/sc_relations.h"
#include "stock/reports/sc_item_report.h"
#include "stock/sc_report_reads.h"

namespace acc::stock::reports {

namespace {

class Collect {
public:
    explicit Collect(const TakeAsk& ask)
        : ask_(ask), lo_(text::pad_right(ask.bin1, 10)),
          hi_(text::trim(ask.bin2).empty() ? std::string(open_bins) : text::pad_right(ask.bin2, 10)) {}

    void item(const ReportItem& it) {
        const std::string status = text::trim(it.status);
        if (status == "S" || status == "A" || !it.has_details) return;
        if (!ask_.date.blank() && !it.lstake.blank() && !(it.lstake < ask_.date)) return;
        const std::string bins[] = {text::pad_right(it.bin1, 10), text::pad_right(it.bin2, 10),
                                    text::pad_right(it.bin3, 10)};
        for (int n = 0; n < 3; ++n) {
            const std::string& bin = bins[n];
            if (n > 0 && text::trim(bin).empty()) continue;
            if (bin < lo_ || hi_ < bin) continue;
            line(it, bin, n + 1);
        }
    }

    // The entries by their keys (each key is unique): their numbers sorted, then each
    // entry moved once into its place. Each number is sorted beside its key's first 32
    // bytes (bin, stock code and the two digits when plain ASCII), which decide almost
    // every comparison without reaching for the keys themselves.
    std::vector<TakeEntry> sorted() {
        struct Slot {
            std::array<char, 32> head{};  // the key's first bytes, zeros after a shorter key
            size_t at = 0;
        };
        std::vector<Slot> order(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string& k = entries[i].key;
            std::memcpy(order[i].head.data(), k.data(), std::min(k.size(), order[i].head.size()));
            order[i].at = i;
        }
        // memcmp orders bytes as std::string does; equal heads fall back to the whole keys.
        std::sort(order.begin(), order.end(), [&](const Slot& a, const Slot& b) {
            if (const int c = std::memcmp(a.head.data(), b.head.data(), a.head.size()); c != 0) return c < 0;
            return entries[a.at].key < entries[b.at].key;
        });
        std::vector<TakeEntry> out;
        out.reserve(entries.size());
        for (const Slot& slot : order) out.push_back(std::move(entries[slot.at]));
        entries.clear();
        return out;
    }

private:
    // sc_stock_take_line: the item's entry for bin `nbin` and its extra lines.
    void line(const ReportItem& it, const std::string& bin, int nbin) {
        const std::string sku = text::pad_right(it.sku, 20);
        const auto key = [&](int kind) {
            const std::string number = text::pad_left(std::to_string(++number_), 10);
            std::string k;
            k.reserve(bin.size() + sku.size() + 2 + number.size());
            k.append(bin).append(sku).append(std::to_string(nbin)).append(std::to_string(kind)).append(number);
            return k;
        };
        entries.push_back({bin, it.sku, ask_.quantity ? text::left(it.desc, 37) : it.desc,
                           ask_.quantity ? it.qty_stk : Decimal(0), true, key(0)});
        if (!ask_.extra) return;
        for (int k = 0; k < 4; ++k)
            if (!text::trim(it.extra[static_cast<size_t>(k)]).empty())
                entries.push_back({bin, it.sku, it.extra[static_cast<size_t>(k)], Decimal(0), false, key(k + 1)});
    }

    const TakeAsk& ask_;
    std::string lo_, hi_;
    int64_t number_ = 0;
    std::vector<TakeEntry> entries;
};

}  // namespace

std::vector<std::string> stock_take_filters(const Book& b, const TakeAsk& ask) {
    std::vector<std::string> lines;
    if (!text::trim(ask.acode).empty())
        if (const auto s = purchase::pl_supplier_name(b, ask.acode))
            lines.push_back("Supplier A/c: " + text::pad_right(s->accno, 8) + "    Name: " + text::rtrim(s->name));
    if (!text::trim(ask.manf).empty())
        if (const auto m = sc_manufacturer_desc(b, ask.manf)) lines.push_back("Manufacturer: " + text::rtrim(*m));
    if (!text::trim(ask.bin1).empty() || !text::trim(ask.bin2).empty()) {
        const auto squeezed = [](std::string t) {
            t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
            return t;
        };
        lines.push_back("Bin locations: " + squeezed(ask.bin1) + " to " +
                        squeezed(text::trim(ask.bin2).empty() ? std::string(open_bins) : ask.bin2));
    }
    return lines;
}

std::string supplier_accno(const Book& b, const std::string& acode) {
    return text::trim(purchase::get_pl_accno(b, acode));
}

std::vector<TakeEntry> stock_take(const Book& b, const TakeAsk& ask) {
    ReportTables tables(b, {"sc_sf", "sc_st", "sc_mc"});
    Collect c(ask);
    if (text::trim(ask.manf).empty() && text::trim(ask.acode).empty()) {
        namespace sc_st = data::sc_st;
        WalkReads reads;
        reads.fields = {sc_st::st_bin1,   sc_st::st_bin2,   sc_st::st_bin3,   sc_st::st_extra, sc_st::st_extra2,
                        sc_st::st_extra3, sc_st::st_extra4, sc_st::st_lstake, sc_st::st_qty_stk};
        sc_report_every_item(
            b,
            [&](const ReportItem& it) {
                c.item(it);
                return true;
            },
            reads);
        return c.sorted();
    }
    // Through the supplier part records: each item once.
    std::unordered_set<std::string> seen;
    for (const std::string& scode : sc_report_part_items(b, ask.manf, ask.acode)) {
        if (!seen.insert(scode).second) continue;
        if (const std::optional<ReportItem> it = sc_report_item(b, scode)) c.item(*it);
    }
    return c.sorted();
}

}  // namespace acc::stock::reports
