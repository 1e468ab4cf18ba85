// The sales discount code picker `find_sales_discount_code`: the discount code picker
// (sales/windows/discount_code_window.h) over the sales codes, whose Setup opens
// `sc_discount_details_sales`.
#pragma once

#include "sales/windows/discount_code_window.h"

namespace acc::sales {

class find_sales_discount_code : public DiscountCodePicker {
public:
    find_sales_discount_code()
        : DiscountCodePicker({"find_sales_discount_code", "S", "Sales Discount Codes",
                              "Click on the sales discount code to select.", "sc_discount_details_sales"}) {}
};

}  // namespace acc::sales
