// Allocation and unallocation of sales transactions (sl_ta): the shared algorithm of
// frame/procs/allocation.h over the sales ledger's tables.
#include "sales/sl_alloc.h"

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

std::string trimmed_kind(int type) { return text::trim(detail::kind_name(type)); }

// The sales ledger's side of the shared algorithm: each allocating, settling and unallocating
// function below passes this one object, so an entry changed here changes them all together. The
// initialisers are positional and must keep the field order of frame::AllocationLedger.
const frame::AllocationLedger ledger{"sl_th",
                                     "sl_ta",
                                     data::sl_th::by_code,
                                     data::sl_ta::by_transaction,
                                     data::sl_ta::by_allocated,
                                     "S",
                                     "customers",
                                     data::ac_st::tax_scheme_sales,
                                     trimmed_kind,
                                     "sl_ac",
                                     data::sl_ac::by_code,
                                     customer_status::internal};

}  // namespace

std::string sl_kind_name(int type) { return detail::kind_name(type); }

// The index to walk, by_account_history, is an argument of its own because the ledger description
// does not carry it.
Decimal sl_allocate_oldest(const Book& c, std::string_view from, std::string_view acode, Decimal amount) {
    return frame::allocate_oldest_first(c, ledger, data::sl_th::by_account_history, from, acode, amount);
}

// Nothing is held yet when this returns. The caller holds the items before its transaction opens,
// then hands the same object to sl_allocate_each.
frame::HeldItems sl_items_to_settle(const Book& c) { return frame::HeldItems(c, ledger); }

frame::Result<std::vector<Allocated>> sl_allocate_each(const Book& c, std::string_view from,
                                                       const frame::HeldItems& items, Date on) {
    return frame::allocate_each(c, ledger, from, items, on);
}

Unallocation sl_unallocate_plan(const Book& c, std::string_view code) { return frame::unallocate_plan(c, ledger, code); }

// The last argument is the whole difference from sl_unallocate_tcode. With false, the code may be
// on either side: given an invoice, the allocations of the payments made to it are undone.
frame::Result<bool> sl_unallocate(const Book& c, std::string_view code) {
    return frame::unallocate(c, ledger, code, false);
}

// With true, only the allocations this transaction made itself are undone.
frame::Result<bool> sl_unallocate_tcode(const Book& c, std::string_view code) {
    return frame::unallocate(c, ledger, code, true);
}

// With no amount, 100.00 outstanding against 60.00 of the opposite sign moves 60.00, while asking
// for 75.00 is refused. An empty `on` leaves the date to the working date or cash accounting rule.
frame::Result<Allocated> sl_allocate(const Book& c, std::string_view from, std::string_view to,
                                     std::optional<Decimal> amount, std::optional<Date> on) {
    return frame::allocate(c, ledger, from, to, amount, on);
}

}  // namespace acc::sales
