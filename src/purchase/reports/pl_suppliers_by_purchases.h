// The suppliers ranked by their purchases of a financial year, largest first whatever
// the sign, with their purchases of the three years before and the four years' totals.
// The option says how far back a supplier's purchases must reach for it to be listed:
// 1 the chosen year only, 2 to 4 that year or any of the one to three years before.
// Ranked as whole currency units; equal suppliers go later-read first. It only reads.
//
//   auto r = purchase::suppliers_by_purchases(book, 2025, 2);
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

struct SupplierPurchases {
    std::string accno, name;
    std::array<Decimal, 4> years{};  // the chosen year, then the three before
};

struct SuppliersByPurchases {
    std::vector<SupplierPurchases> ranked;
    std::array<Decimal, 4> totals{};
};

// The text a supplier is ranked by, compared falling: the chosen year's whole amount
// without its sign, the three earlier years' with theirs, each right-aligned in 15, then
// the supplier's number in reading order right-aligned in 5.
std::string supplier_rank_key(const std::array<Decimal, 4>& years, int number);

// Any option other than 1 to 4 lists no supplier.
frame::Result<SuppliersByPurchases> suppliers_by_purchases(const frame::Book& c, int year, int option);

}  // namespace acc::purchase
