// The alternative address window of the purchase documents and orders,
// `pl_tran_invoice_address`: the sales alternative address window under the purchase
// name. Opened modally with the one-off name and address (the name on its first line) and
// whether it may only be viewed; OK hands back the text typed, tidied as the sales window
// tidies it; Cancel, and OK on a view-only address, hand back the address it opened with.
#pragma once

#include "sales/windows/sl_tran_invoice_address.h"

namespace acc::purchase {

class pl_tran_invoice_address : public sales::sl_tran_invoice_address {
public:
    pl_tran_invoice_address()
        : sl_tran_invoice_address("pl_tran_invoice_address", "Alternative Supplier Address", "supplier") {}
};

}  // namespace acc::purchase
