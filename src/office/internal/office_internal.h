// Helpers shared by the office engine's sources (internal to src/office): record locks
// taken beside the work areas' own and given back when the holder goes, with a bounded
// wait, and the look-up of a disputed item's table.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/book.h"
#include "frame/procs/record_holds.h"
#include "office/office_proc.h"
#include "platform/db/session.h"

namespace acc::office::detail {

// Record locks of one engine call: the frame's holder (frame/procs/record_holds.h).
// `once` makes one attempt; `wait` retries for the book's lock patience (LockPatience)
// before the transaction's first write, and gives up. A record that this data session
// holds already (the window's own lock) counts as held and is not released here. Every
// lock taken is released when the holder goes.
class HeldRecords : public frame::HeldRecords {
public:
    explicit HeldRecords(const Book& c) : frame::HeldRecords(c), c_(c) {}

    bool once(std::string_view code, int64_t recno) { return lock(code, recno, frame::LockWait::once); }
    bool wait(std::string_view code, int64_t recno) {
        return lock(code, recno, frame::LockWait::bounded, c_.state.get<LockPatience>().half_seconds);
    }

private:
    const Book& c_;
};

// The table and code order of a disputed item: "S"/"P" ledger, "T" transaction or "O"
// order.
struct ItemTable {
    const char* table;
    db::IndexOrder order;
};
ItemTable item_table(std::string_view ledger, std::string_view kind);

}  // namespace acc::office::detail
