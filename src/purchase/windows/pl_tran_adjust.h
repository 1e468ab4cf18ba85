// The supplier adjustment (`pl_tran_adjustment`, kind 7) and write-off
// (`pl_tran_write_off`, kind 8) windows: the customer side's adjustment window
// (sales/windows/sl_tran_adjust.h) on the supplier transaction frame, saved by
// purchase::pl_adjust_save. New ones propose the adjustment account (slot 51) or the
// write-off account (slot 53); a shown one reads the account it was posted against from
// its legs. Opened with ("N", ""), ("N", supplier[, transaction]) or ("", th_tcode).
#pragma once

#include "purchase/windows/pl_tran_frame.h"
#include "sales/windows/sl_tran_adjust.h"

namespace acc::sales {
extern template class tran_adjust_base<purchase::pl_tran_frame>;
}  // namespace acc::sales

namespace acc::purchase {

using pl_tran_adjust_base = sales::tran_adjust_base<pl_tran_frame>;

// The purchase ledger as the adjustment windows work in it.
sales::AdjustLedger pl_adjust_ledger();

class pl_tran_adjustment : public pl_tran_adjust_base {
public:
    pl_tran_adjustment();
};

class pl_tran_write_off : public pl_tran_adjust_base {
public:
    pl_tran_write_off();
};

}  // namespace acc::purchase
