// The purchase payment-type picker `find_payment_type_purchases`: the sales ledger's
// payment-type picker over the general codes of type "Y".
#pragma once

#include "sales/windows/find_payment_type_sales.h"

namespace acc::purchase {

class find_payment_type_purchases : public sales::PaymentTypePicker {
public:
    find_payment_type_purchases()
        : PaymentTypePicker("find_payment_type_purchases", "Purchases  -  Types of Payment Made", "Y") {}
};

}  // namespace acc::purchase
