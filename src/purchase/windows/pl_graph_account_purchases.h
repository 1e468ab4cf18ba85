// `pl_graph_account_purchases`: one supplier's net purchases of each of the 46 months
// ending this month, on the frame of the sales graphs (ui::graphs::sales_graph_window):
// opened with the supplier's internal code; a right click on a month opens
// `pl_graph_account_purchases_list` with the month's net documents.
#pragma once

#include "sales/windows/sales_graphs.h"

namespace acc::purchase {

class pl_graph_account_purchases : public ui::graphs::sales_graph_window {
public:
    pl_graph_account_purchases()
        : sales_graph_window("pl_graph_account_purchases", Figures::purchases, Scope::account) {}
};

}  // namespace acc::purchase
