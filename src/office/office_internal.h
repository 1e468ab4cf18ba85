// Helpers shared by the office engine's sources (internal to src/office): record locks
// taken beside the work areas' own and given back when the holder goes, with a bounded
// wait, and the look-up of a disputed item's table.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/book.h"
#include "office/office_proc.h"
#include "platform/db/session.h"

namespace acc::office::detail {

// Record locks of one engine call. `once` makes one attempt; `wait` retries for the
// book's lock patience (LockPatience) and gives up. A record that a work area of the
// same data session holds already (the window's own lock) counts as held and is not
// released here. Every lock taken is released when the holder goes.
class HeldRecords {
public:
    explicit HeldRecords(const Book& c) : c_(c) {}
    ~HeldRecords();
    HeldRecords(const HeldRecords&) = delete;
    HeldRecords& operator=(const HeldRecords&) = delete;

    bool once(std::string_view code, int64_t recno) { return take(code, recno, false); }
    bool wait(std::string_view code, int64_t recno) { return take(code, recno, true); }

private:
    bool take(std::string_view code, int64_t recno, bool wait);
    const Book& c_;
    std::vector<std::pair<std::string, int64_t>> held_;
};

// The table and code order of a disputed item: "S"/"P" ledger, "T" transaction or "O"
// order.
struct ItemTable {
    const char* table;
    db::IndexOrder order;
};
ItemTable item_table(std::string_view ledger, std::string_view kind);

}  // namespace acc::office::detail
