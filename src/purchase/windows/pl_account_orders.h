// The supplier window's pages "Orders" (the purchase orders given to the supplier, with
// their status or invoice status and the count and value of the live ones) and
// "Purchased" (the stock it delivered or took back, optionally each item's latest
// movement only, with line, quantity and cost totals): their controls, made with the
// window.
#pragma once

#include "purchase/pl_account_orders.h"
#include "purchase/windows/pl_account_remittance.h"

namespace acc::purchase {

struct OrdersPage {
    explicit OrdersPage(forms::Page& page);

    PagedList orders;
    forms::Button& details;
    forms::Button& list_status;
    forms::Button& create;
    forms::Button& edit_status;
    forms::Button& print;
    forms::Label& total_orders;
    forms::Label& total_value;
    bool invoice_status = false;  // the status column shows the invoice status
    OrderTotals totals;
};

struct PurchasedPage {
    explicit PurchasedPage(forms::Page& page);

    PagedList purchased;
    forms::CheckBox& latest_only;
    forms::Button& stock_details;
    forms::Button& transaction;
    forms::Button& list_items;
    forms::Button& list_items_pa;
    forms::Button& print;
    forms::Label& lines;
    forms::Label& items;
    forms::Label& cost;
    LatestMovements seen;
    PurchasedTotals totals;
};

}  // namespace acc::purchase
