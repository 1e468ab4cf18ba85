#include "sales/so_status.h"

namespace acc::sales {

std::string so_order_status_text(int) { return std::string(14, ' '); }

}  // namespace acc::sales
