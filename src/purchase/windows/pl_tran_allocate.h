// The allocation windows of purchase transactions: the sales ledger's allocation windows
// (sales/windows/sl_tran_allocate.h) over the purchase ledger (`pl_allocation_ledger()`:
// pl_th, pl_ac and pl_ta, the supplier's texts, the purchase rights, pl_allocate and the
// unallocation calls of purchase/pl_alloc.h).
//
// - `pl_tran_allocate_amnt` (modal, "Specify Amount to Allocate"): the sales ledger's
//   amount dialog under the purchase ledger's rules. Opened with the target's date, type
//   name, reference or description, original value, outstanding amount, the amount the
//   allocation window means to allocate to it now and the allocator's amount still free;
//   hands back the new allocation as a 16-character text (two decimals, right-aligned,
//   signed against the original value), or an empty text on Cancel. It starts at the
//   current allocation; the most allowed is what is free plus the current allocation.
// - `pl_tran_allocate_list_to` ("Transaction Allocation List"): the allocations between
//   one transaction and others, or the whole table around it, checked against what the
//   header says is allocated; View, Allocate (`pl_tran_allocate_1`/`_2` by screen width),
//   Unallocate; a payment's remittance advice or "Create a Remittance Advice".
// - `pl_tran_allocate_1` / `_2`: one transaction's outstanding amount allocated to the
//   supplier's open items of the opposite sign, read a page at a time (frame::IndexPages),
//   an amount for each through `pl_tran_allocate_amnt`, each pair one pl_allocate. With
//   slot 91 at 1, closing after a payment was allocated opens
//   `pl_remittance_advice_alloc` on it.
#pragma once

#include <memory>

#include "purchase/windows/pl_remittance_link.h"
#include "sales/windows/sl_tran_allocate.h"

namespace acc::purchase {

sales::AllocationLedger pl_allocation_ledger();

class pl_tran_allocate_amnt : public sales::sl_tran_allocate_amnt {
public:
    pl_tran_allocate_amnt() : sl_tran_allocate_amnt("pl_tran_allocate_amnt", true) {}
};

class pl_tran_allocate_list_to : public sales::sl_tran_allocate_list_to {
public:
    pl_tran_allocate_list_to();
    PlRemittanceLink& remittance() { return ra_; }

protected:
    void shown(const db::Cursor& th) override;

private:
    PlRemittanceLink ra_;
};

class pl_tran_allocate : public sales::sl_tran_allocate {
public:
    pl_tran_allocate() : sl_tran_allocate(false, pl_allocation_ledger()) {}

protected:
    void allocated(const std::string& tcode) override;
};

}  // namespace acc::purchase
