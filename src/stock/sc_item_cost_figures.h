// The fields of an item's data record that its costing reads, for a caller that read the
// record already and costs the item without looking it up again (StockCosts::cost_held).
#pragma once

#include <string>

#include "platform/sys/decimal.h"

namespace acc::stock {

// As stored in sc_st.
struct ItemCostFigures {
    std::string control;  // st_control
    Decimal cost, cstper, qty_stk, tot_cst;
};

}  // namespace acc::stock
