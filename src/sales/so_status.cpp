/*
 * Pads or cuts to exactly 14 characters: status 5 gives "Status 5" and six blanks.
 */
#include "sales/so_status.h"

#include "platform/sys/text.h"

namespace acc::sales {

std::string so_order_status_text(int status) {
    return text::pad_right(text::left("Status " + std::to_string(status), 14), 14);
}

}  // namespace acc::sales
