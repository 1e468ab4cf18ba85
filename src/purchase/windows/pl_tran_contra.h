// The purchase ledger's contra window (`pl_tran_contra`, kind 9 on the supplier
// transaction frame): a supplier's open items set against the same business's customer
// account, by the one contra window of both ledgers (sales/windows/sl_tran_contra.h) and
// the one contra engine (purchase/pl_contra.h). Opened with (mode, code [, customer]):
// "N" with the supplier's internal code or empty, and the internal code of a linked
// customer to propose; any other mode shows the contra `code`. Deleting it deletes both
// sides (pl_delete_transaction).
#pragma once

#include "purchase/windows/pl_tran_frame.h"
#include "purchase/windows/sl_tran_contra.h"

namespace acc::purchase {

class pl_tran_contra : public tran_contra<pl_tran_frame> {
public:
    pl_tran_contra();
};

}  // namespace acc::purchase
