// The purchase ledger's record lists and leads on the shared ledger lists
// (sales/windows/ledger_lists.h): suppliers, subcontractors, aged invoices, disputed,
// CIS and postponed-tax transactions, the transactions with accruals or prepayments, the
// supplier search and the transaction locator; and the disputes list of either ledger
// (`app_dispute_list` with "S" or "P", the sales ledger's when none is given).
#pragma once

#include "platform/forms/registry.h"
#include "sales/windows/ledger_lists.h"

namespace acc::purchase {

sales::LedgerSide purchase_side();
void register_pl_record_lists(forms::Registry& r);

}  // namespace acc::purchase
