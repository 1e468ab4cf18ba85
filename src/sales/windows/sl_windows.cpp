#include "sales/windows/sl_windows.h"

#include "platform/forms/registry.h"
#include "sales/windows/find_customer.h"

namespace acc::sales {

void register_sales_windows(forms::Registry& r) {
    r.register_form_class<find_customer>("find_customer");
    // The account find button of the transaction windows opens it by this name.
    r.register_form_class<find_customer>("find_customer_tran");
}

}  // namespace acc::sales
