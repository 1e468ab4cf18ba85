// The bounced payment window `sl_tran_bounced` ("Payment Bounced", kind 5) on the
// customer transaction window frame (sl_tran_frame.h): a customer payment the bank
// dishonoured, raising the customer's balance, with the payment that bounced picked up
// for its values and its allocation. No commission, no print, no copy mode.
//
// Opened with (mode, code [, the payment that bounced]).
#pragma once

#include "sales/windows/sl_tran_frame.h"

namespace acc::sales {

class sl_tran_bounced : public sl_tran_frame {
public:
    sl_tran_bounced();

protected:
    bool accepts_pickup(const db::Cursor& th) const override;
    void propose_from(const db::Cursor& th) override;
};

}  // namespace acc::sales
