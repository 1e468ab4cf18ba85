// The sales orders' status texts (`so_order_status`): 14 characters each, by the order's
// th_status, as lists place them in fixed columns. Until the sales order module names its
// statuses, a status shows as "Status " and its number, so that the column still tells
// the orders apart.
#pragma once

#include <string>

namespace acc::sales {

std::string so_order_status_text(int status);

}  // namespace acc::sales
