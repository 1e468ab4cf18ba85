#include "sales/windows/sl_windows.h"

#include "platform/forms/registry.h"
#include "sales/windows/find_customer.h"
#include "sales/windows/find_payment_type_sales.h"
#include "sales/windows/find_sales_discount_code.h"
#include "sales/windows/sc_discount_details_sales.h"
#include "sales/windows/sl_contact_details.h"
#include "sales/windows/sl_delivery_details.h"

namespace acc::sales {

void register_sales_windows(forms::Registry& r) {
    r.register_form_class<find_customer>("find_customer");
    // The account find button of the transaction windows opens it by this name.
    r.register_form_class<find_customer>("find_customer_tran");
    r.register_form_class<find_payment_type_sales>("find_payment_type_sales");
    r.register_form_class<find_sales_discount_code>("find_sales_discount_code");
    r.register_form_class<sc_discount_details_sales>("sc_discount_details_sales");
    r.register_form_class<sl_contact_details>("sl_contact_details");
    r.register_form_class<sl_delivery_details>("sl_delivery_details");
    // Adds one delivery address and hands back its code.
    r.register_form_class<sl_delivery_details>("sl_delivery_new");
    r.register_form_class<find_customer_delivery>("find_customer_delivery");
}

}  // namespace acc::sales
