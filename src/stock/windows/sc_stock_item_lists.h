// The small list windows about one stock item, one class under five names, each opened
// with the item's internal code (and `sc_stock_details_sales` with a financial year as
// four characters too): `sc_list_stock_sales_by_month` (quantities sold by calendar
// month), `sc_list_stock_sales_by_year` (sales by financial year), `sc_stock_details_sales`
// (the item's sales list of one financial year), `sc_stock_cost_method_analysis` (the
// stock in hand costed by each valuation method, changing nothing) and
// `sc_stock_details_movement_history` (its edited and deleted movements). The rows come
// from the engine (stock/sc_item_history.h, stock/sc_item_lists.h). They write nothing.
#pragma once

#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_item_list : public frame::Window {
public:
    explicit sc_stock_item_list(std::string name);
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_item;
    forms::Label& lbl_heading;
    forms::ListBox& lst_rows;
    forms::Button& cmd_close;
};

void register_stock_item_list_windows(forms::Registry& r);

}  // namespace acc::stock
