// The refund window `pl_tran_refund` ("Refund Received", kind 6) on the supplier
// transaction window frame (pl_tran_frame.h): money a supplier refunded, raising the
// supplier's balance, with the credit it repays picked up for its amounts and its
// allocation. Saved by pl_money_save; no advice, no early settlement.
//
// Opened with (mode, code [, the credit refunded]); mode "C" copies the hand-back cells.
#pragma once

#include "purchase/windows/pl_tran_frame.h"

namespace acc::purchase {

class pl_tran_refund : public pl_tran_frame {
public:
    pl_tran_refund();

    forms::Label& fixed_note() { return lbl_fixed_note_; }

protected:
    bool accepts_pickup(const db::Cursor& th) const override;
};

}  // namespace acc::purchase
