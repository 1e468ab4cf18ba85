// The stock items a purchase document moves or moved, locked in item-code order before
// the transaction of a deletion or a stock update opens; included only inside
// src/purchase.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "frame/procs/record_holds.h"

namespace acc::purchase::detail {

class PlStockItems {
public:
    PlStockItems(const frame::Book& c, std::string_view tcode, std::string_view href);
    // Waits for every item's data record (sc_st); false, none held, when one could not
    // be had (refused() names its code).
    bool lock();
    const std::string& refused() const { return refused_; }
    const std::set<std::string>& items() const { return items_; }

private:
    const frame::Book& c_;
    std::set<std::string> items_;  // internal codes, in code order
    frame::HeldRecords held_;
    std::string refused_;
};

// pl_stock_update for a caller that holds every item the document moves or moved
// already (the document save, which locked them before its transaction opened).
frame::Result<bool> pl_stock_update_held(const frame::Book& c, std::string_view tcode);

}  // namespace acc::purchase::detail
