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
        const std::string_view status = text::trim_view(it.status);
        if (status == "S" || status == "A" || !it.has_details) return;
        if (!ask_.date.blank() && !it.lstake.blank() && !(it.lstake < ask_.date)) return;
        padded(it.sku, 20, sku_);
        const std::string* bins[] = {&it.bin1, &it.bin2, &it.bin3};
        for (int n = 0; n < 3; ++n) {
            padded(*bins[n], 10, bin_);
            if (n > 0 && text::trim_view(bin_).empty()) continue;
            if (bin_ < lo_ || hi_ < bin_) continue;
            line(it, n + 1);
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
        std::vector<Slot> order(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i) {
            const std::string_view k = key(i);
            std::memcpy(order[i].head.data(), k.data(), std::min(k.size(), order[i].head.size()));
            order[i].at = i;
        }
        // memcmp orders bytes as std::string does; equal heads fall back to the whole keys.
        std::sort(order.begin(), order.end(), [&](const Slot& a, const Slot& b) {
            if (const int c = std::memcmp(a.head.data(), b.head.data(), a.head.size()); c != 0) return c < 0;
            return key(a.at) < key(b.at);
        });
        std::vector<TakeEntry> out;
        out.reserve(entries_.size());
        for (const Slot& slot : order) out.push_back(std::move(entries_[slot.at]));
        entries_.clear();
        return out;
    }

private:
    // `s` blank-filled to `n` characters into `out` (its room reused).
    static void padded(const std::string& s, size_t n, std::string& out) {
        out.assign(s);
        const size_t len = text::ascii_prefix(s) == s.size() ? s.size() : text::length(s);
        if (len < n) out.append(n - len, ' ');
    }

    // sc_stock_take_line: the item's entry for the bin in bin_ (number `nbin`) and its
    // extra lines.
    void line(const ReportItem& it, int nbin) {
        const bool whole = !ask_.quantity || it.desc.size() <= 37;  // 37 bytes are at most 37 characters
        entries_.push_back({bin_, it.sku, whole ? it.desc : text::left(it.desc, 37),
                            ask_.quantity ? it.qty_stk : Decimal(0), true});
        add_key(nbin, 0);
        if (!ask_.extra) return;
        for (int k = 0; k < 4; ++k)
            if (!text::trim_view(it.extra[static_cast<size_t>(k)]).empty()) {
                entries_.push_back({bin_, it.sku, it.extra[static_cast<size_t>(k)], Decimal(0), false});
                add_key(nbin, k + 1);
            }
    }

    // The last entry's sort key: bin (10), stock code (20), bin number, line kind and the
    // entry's number right-aligned in 10, all the keys in one buffer.
    void add_key(int nbin, int kind) {
        char number[10];
        std::memset(number, ' ', sizeof number);
        for (int64_t n = ++number_, at = sizeof number - 1; n > 0 && at >= 0; n /= 10, --at)
            number[at] = static_cast<char>('0' + n % 10);
        keys_.append(bin_).append(sku_);
        keys_.push_back(static_cast<char>('0' + nbin));
        keys_.push_back(static_cast<char>('0' + kind));
        keys_.append(number, sizeof number);
        key_end_.push_back(keys_.size());
    }
    std::string_view key(size_t i) const {
        const size_t from = i == 0 ? 0 : key_end_[i - 1];
        return std::string_view(keys_).substr(from, key_end_[i] - from);
    }

    const TakeAsk& ask_;
    std::string lo_, hi_;
    std::string bin_, sku_;  // the item's bin and stock code blank-filled, their room reused
    int64_t number_ = 0;
    std::vector<TakeEntry> entries_;
    std::string keys_;              // every entry's key, one after another
    std::vector<size_t> key_end_;   // where each entry's key ends in keys_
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
