// The refund window `sl_tran_refund` ("Refund Given", kind 6) on the customer transaction
// window frame (sl_tran_frame.h): money paid back to a customer, the credit it repays
// picked up for its values and its allocation, the payment type's commission reversed
// unless its refund flag says not, and the refund advice.
//
// Opened with (mode, code [, the credit to refund]); mode "C" copies the hand-back cells.
#pragma once

#include "sales/windows/sl_tran_frame.h"

namespace acc::sales {

class sl_tran_refund : public sl_tran_frame {
public:
    sl_tran_refund();
    forms::Label& fixed_note() { return lbl_fixed_note_; }

protected:
    bool accepts_pickup(const db::Cursor& th) const override;
};

}  // namespace acc::sales
