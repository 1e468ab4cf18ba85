// The allocation windows of purchase transactions.
//
// - `pl_tran_allocate_amnt` (modal, "Specify Amount to Allocate"): the sales ledger's
//   amount dialog under the purchase ledger's rules. Opened with the target's date, type
//   name, reference or description, original value, outstanding amount, the amount the
//   allocation window means to allocate to it now and the allocator's amount still free;
//   hands back the new allocation as a 16-character text (two decimals, right-aligned,
//   signed against the original value), or an empty text on Cancel. It starts at the
//   current allocation; the most allowed is what is free plus the current allocation.
#pragma once

#include "sales/windows/sl_tran_allocate.h"

namespace acc::purchase {

class pl_tran_allocate_amnt : public sales::sl_tran_allocate_amnt {
public:
    pl_tran_allocate_amnt() : sl_tran_allocate_amnt("pl_tran_allocate_amnt", true) {}
};

}  // namespace acc::purchase
