#include "purchase/windows/pl_windows.h"

#include "platform/forms/registry.h"

namespace acc::purchase {

void register_purchase_windows(forms::Registry& r) {
    (void)r;
}

}  // namespace acc::purchase
