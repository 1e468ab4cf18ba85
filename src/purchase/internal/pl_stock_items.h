// The stock items a purchase document moves or moved, locked in item-code order before
// the transaction of a deletion or a stock update opens; included only inside
// src/purchase.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "frame/procs/record_holds.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "stock/sc_proc.h"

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

// The movements of a purchase document's stock lines under its stock document, booked one
// line at a time inside the caller's transaction: the cost method and the retail price
// update read once, the stock tables borrowed once for the lines (put back by lines_done,
// which the caller calls inside its transaction), the supplier part records the receipts
// update held until the holder goes (after the caller's commit).
class PlLineMovements {
public:
    PlLineMovements(const frame::Book& c, std::string href, std::string acode, std::string tcode, Date date);
    // A line's movement, from the line as stored (its item, signed quantity and cost each):
    // a receipt for a quantity above 0, else a return; its code, or why it was refused.
    frame::Result<std::string> book(const std::string& scode, const Decimal& qty, const Decimal& each);
    // The last line booked: the stock tables put back.
    void lines_done() { batch_.reset(); }
    int cost_method() const { return method_; }

private:
    const frame::Book& c_;
    std::string href_, acode_, tcode_;
    Date date_;
    int method_, retail_update_;
    std::optional<int> part_source_;  // the receipts', read at the first
    frame::HeldRecords parts_;
    std::optional<stock::MovementBatch> batch_;  // from the first line booked to lines_done
};

// pl_stock_update for a caller that holds every item the document moves or moved
// already (the document save, which locked them before its transaction opened).
frame::Result<bool> pl_stock_update_held(const frame::Book& c, std::string_view tcode);

}  // namespace acc::purchase::detail
