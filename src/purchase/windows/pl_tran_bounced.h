// The bounced payment window `pl_tran_bounced` ("Payment Bounced", kind 5) on the
// supplier transaction window frame (pl_tran_frame.h): a payment to a supplier that the
// bank dishonoured, owed to the supplier again, with the payment that bounced picked up
// for its amounts and its allocation. Saved by pl_money_save (th_pdate the day of
// saving); no copy mode, no early settlement.
//
// Opened with (mode, code [, the payment that bounced]).
#pragma once

#include "purchase/windows/pl_tran_frame.h"

namespace acc::purchase {

class pl_tran_bounced : public pl_tran_frame {
public:
    pl_tran_bounced();

protected:
    bool accepts_pickup(const db::Cursor& th) const override;
    void propose_from(const db::Cursor& th) override;
};

}  // namespace acc::purchase
