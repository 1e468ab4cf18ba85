// The figures of one item rebuilt from its movements: one computation for the rebalance of
// an item and the general stock repair of the database fix window. Included only inside
// src/stock.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "stock/internal/sc_internal.h"

namespace acc::stock::detail {

struct RebuildMovement {
    int64_t recno = 0;
    int type = 0;
    Date date;
    std::string mref;
    Decimal qty, cost, price, per, cstprc, cstper, fifo, lifo;
};

// The fields of sc_mo a rebuild reads, and one movement from their values.
const std::vector<std::string_view>& rebuild_fields();
RebuildMovement rebuild_movement(int64_t recno, const std::vector<Value>& v);

struct RebuildBucket {
    Decimal sqty, sval, cval, pqty, pval;
    bool any() const { return !sqty.is_zero() || !sval.is_zero() || !cval.is_zero() || !pqty.is_zero() || !pval.is_zero(); }
};

// What of the item data record the rebuild reads.
struct RebuildItem {
    bool controlled = false;
    Decimal retail, retper, cost, cstper;
};

struct ItemRebuild {
    Decimal stock, value, total, pcost;
    Date last_sale, last_purchase;
    std::vector<Decimal> fifo, lifo;  // by movement, in the order given
    RebuildBucket bucket[YearBuckets::count];
    std::map<int, std::array<Decimal, 12>> months;  // calendar year -> quantity sold by month
};

// The movements oldest first (by date, then as recorded). A value at cost beyond
// stock_value_bound is 0.
ItemRebuild rebuild_item(const YearBuckets& years, const std::vector<RebuildMovement>& moves, const RebuildItem& item,
                         int method);

// The keys of every record of a table of item and year figures: code + year.
std::set<std::string> item_year_keys(db::Cursor& c, std::string_view code, std::string_view year);

inline const Decimal stock_value_bound = Decimal(999'999'999'999'999LL);

}  // namespace acc::stock::detail
