// Allocation and unallocation of purchase transactions: the shared algorithm of
// frame/procs/allocation.h over the purchase ledger's tables.
#include "purchase/pl_alloc.h"

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "platform/sys/text.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

// Every wrapper below passes this one descriptor to the frame functions, so it alone decides which
// tables, indexes and settings the shared algorithm works on. The arguments are positional: two
// entries of the same type could be swapped without a compile error.
const frame::AllocationLedger ledger{"pl_th",
                                     "pl_ta",
                                     data::pl_th::by_code,
                                     data::pl_ta::by_transaction,
                                     data::pl_ta::by_allocated,
                                     "P",
                                     "suppliers",
                                     data::ac_st::tax_scheme_purchases,
                                     pl_kind_name,
                                     "pl_ac",
                                     data::pl_ac::by_code,
                                     0,
                                     true};

}  // namespace

// Kinds count from 1 while pl_tran counts from 0, so kind 1 reads entry 0. Zero, a negative number
// or anything above the table's size falls to the last entry, which must therefore stay the text
// for an unknown kind.
std::string pl_kind_name(int type) {
    return text::trim(type >= 1 && type <= static_cast<int>(pl_tran.size()) ? pl_tran[type - 1] : pl_tran.back());
}

Unallocation pl_unallocate_plan(const Book& c, std::string_view code) { return frame::unallocate_plan(c, ledger, code); }

// The closing false lets the undo start from either side of an allocation; pl_unallocate_tcode
// passes true to keep to the rows the transaction made itself.
frame::Result<bool> pl_unallocate(const Book& c, std::string_view code) {
    return frame::unallocate(c, ledger, code, false);
}

frame::Result<bool> pl_unallocate_tcode(const Book& c, std::string_view code) {
    return frame::unallocate(c, ledger, code, true);
}

// ptype is trimmed, cut to 8 characters and padded back to 8, so "BACS" is written as "BACS" and
// four spaces, and a blank type as eight spaces.
Decimal pl_allocate_oldest(const Book& c, std::string_view from, std::string_view acode, Decimal amount,
                           std::string_view ptype) {
    // The payment type goes into each item settled with the allocation's own write.
    const Value type(text::pad_right(text::left(text::trim(ptype), 8), 8));
    return frame::allocate_oldest_first(c, ledger, data::pl_th::by_account_history, from, acode, amount,
                                        {{data::pl_th::th_ptype, type}});
}

// Built on the same ledger descriptor that pl_allocate_each uses, so the items held and the items
// settled come from the same tables.
frame::HeldItems pl_items_to_settle(const Book& c) { return frame::HeldItems(c, ledger); }

frame::Result<std::vector<Allocated>> pl_allocate_each(const Book& c, std::string_view from,
                                                       const frame::HeldItems& items, Date on) {
    return frame::allocate_each(c, ledger, from, items, on);
}

frame::Result<Allocated> pl_allocate(const Book& c, std::string_view from, std::string_view to,
                                     std::optional<Decimal> amount, std::optional<Date> on) {
    return frame::allocate(c, ledger, from, to, amount, on);
}

}  // namespace acc::purchase
