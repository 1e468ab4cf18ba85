// The last purchase report's rows (sc_last_purchase.h).
#include "stock/reports/sc_last_purchase.h"

#include <unordered_map>

#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/reports/sc_item_report.h"
#include "stock/sc_proc.h"

namespace acc::stock::reports {

namespace {

// Rounding to 2 decimals comes after the division: 10.00 for 12 gives 0.83, so costs that differ
// by less than that count as equal wherever two units are compared.
Decimal unit(const Purchase& p) { return (p.cost / per_or_one(p.per)).round(2); }

}  // namespace

bool description_in_range(const std::string& desc, const std::string& lo, const std::string& hi) {
    const std::string key = text::upper(desc);
    if (key < text::upper(text::rtrim(lo))) return false;
    const std::string top = text::upper(text::rtrim(hi));
    // Only as many characters as the bound has are compared: with "BO" as the upper bound, BOLT is
    // cut to BO and passes, while BRACKET gives BR and fails.
    return top.empty() || !(top < text::left(key, top.size()));
}

std::optional<LastPurchaseRow> last_purchase_row(const Purchase& last, const std::optional<Purchase>& previous,
                                                 const LastPurchaseAsk& ask) {
    if (!previous && ask.two_only) return std::nullopt;
    // The comparison is per unit, so 12.00 per 12 and 1.00 per 1 count as unchanged. A lone
    // receipt is compared with zero and drops out only if its own unit cost is zero.
    if (ask.diff_only && unit(last) == (previous ? unit(*previous) : Decimal(0))) return std::nullopt;
    LastPurchaseRow row;
    row.last = last;
    row.previous = previous;
    // Costs on the same quantity print as stored. On different quantities both go to one unit, so
    // 12.00 per 12 beside 1.10 per 1 prints 1.00 and 1.10.
    if (!previous || per_or_one(previous->per) == per_or_one(last.per)) {
        row.last_cost = last.cost;
        if (previous) row.previous_cost = previous->cost;
    } else {
        row.last_cost = unit(last);
        row.previous_cost = unit(*previous);
    }
    return row;
}

int64_t last_purchase(const Book& b, const LastPurchaseAsk& ask, LastPurchaseSink& sink) {
    ReportTables tables(b, {"sc_mo", "pl_ac"});
    db::SharedRead reads(b.data.database_of("sc_mo"));  // the run's reads in one read transaction
    std::unordered_map<std::string, std::string> accnos;
    // Blank answers are kept too, so each supplier is looked up once a run. The returned reference
    // stays valid as the map grows, because unordered_map doesn't move its elements.
    const auto accno = [&](const std::string& acode) -> const std::string& {
        auto found = accnos.find(acode);
        if (found == accnos.end()) found = accnos.emplace(acode, purchase::get_pl_accno(b, acode)).first;
        return found->second;
    };
    const std::string sku2 = text::trim(ask.sku2).empty() ? std::string(open_bound) : text::rtrim(ask.sku2);
    int64_t rows = 0;
    sc_report_value_walk(b, text::rtrim(ask.sku1), sku2, [&](const ReportItem& it) {
        if (text::trim(it.status) == "S" || !it.has_details) return true;
        if (!description_in_range(it.desc, ask.desc1, ask.desc2)) return true;
        if (!ask.codes.hold(it)) return true;
        std::optional<Purchase> last, previous;
        // The first receipt accepted becomes the last purchase and the second the previous one, so
        // this relies on movements arriving newest first. Returning false after the second ends
        // the item's reads.
        sc_report_movements(b, it.scode, ask.date1, ask.date2, [&](const ReportMovement& m) {
            if (m.type != received_from_supplier) return true;
            const std::string& code = accno(m.acode);
            if (text::trim(code).empty()) return true;
            Purchase p{code, m.cstprc, m.cstper, m.date};
            if (!last) {
                last = p;
                return true;
            }
            previous = p;
            return false;
        });
        if (!last) return true;
        if (const std::optional<LastPurchaseRow> row = last_purchase_row(*last, previous, ask)) {
            LastPurchaseRow r = *row;
            // The row points at the walk's own item, so a sink should copy what it needs during
            // the call.
            r.item = &it;
            ++rows;
            sink.item(r);
        }
        return true;
    });
    return rows;
}

}  // namespace acc::stock::reports
