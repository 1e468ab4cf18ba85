// The sales orders' status texts (`so_order_status`): 14 characters each, by the order's
// th_status, as lists place them in fixed columns. The sales order module names its
// statuses; until it does, every status shows as 14 blanks.
#pragma once

#include <string>

namespace acc::sales {

std::string so_order_status_text(int status);

}  // namespace acc::sales
