#include "purchase/windows/pl_windows.h"

#include "platform/forms/registry.h"
#include "purchase/windows/find_supplier.h"
#include "purchase/windows/setup_pl_settings.h"
#include "purchase/windows/setup_po_settings.h"
#include "purchase/windows/po_order_create.h"
#include "purchase/windows/po_order_texts.h"
#include "purchase/windows/setup_pl_supplier_defaults.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_account_details_cis.h"
#include "purchase/windows/pl_graph_account_purchases.h"
#include "purchase/windows/sc_discount_details_purchase.h"
#include "purchase/windows/setup_pl_purchase_analysis.h"
#include "purchase/windows/find_payment_type_purchases.h"
#include "purchase/windows/pl_tran_delete.h"
#include "purchase/windows/pl_tran_allocate.h"
#include "purchase/windows/po_list_orders.h"
#include "purchase/windows/po_order_invoice.h"
#include "purchase/windows/po_report_menu.h"
#include "purchase/windows/pl_tran_payment.h"
#include "purchase/windows/pl_tran_bounced.h"
#include "purchase/windows/pl_tran_refund.h"
#include "purchase/windows/pl_tran_early_settlement.h"
#include "purchase/windows/pl_tran_batch_list.h"
#include "purchase/windows/pl_tran_batch_payment.h"
#include "purchase/windows/pl_tran_contra.h"

namespace acc::purchase {

void register_purchase_windows(forms::Registry& r) {
    r.register_form_class<find_supplier>("find_supplier");
    // The transaction windows' find button opens the same picker by its own name.
    r.register_form_class<find_supplier>("find_supplier_tran");
    register_pl_settings_windows(r);
    register_pl_supplier_defaults_windows(r);
    // The supplier account window: narrow and wide, full and basic.
    for (const char* n : {"pl_account_details_1", "pl_account_details_2", "pl_account_details_basic_1",
                          "pl_account_details_basic_2"})
        r.register_form_class<pl_account_details>(n);
    r.register_form_class<pl_account_details_cis>("pl_account_details_cis");
    register_pl_analysis_windows(r);
    register_pl_discount_windows(r);
    r.register_form_class<pl_graph_account_purchases>("pl_graph_account_purchases");
    r.register_form_class<find_payment_type_purchases>("find_payment_type_purchases");
    r.register_form_class<pl_tran_delete>("pl_tran_delete");
    r.register_form_class<pl_tran_allocate_amnt>("pl_tran_allocate_amnt");
    r.register_form_class<pl_tran_payment>("pl_tran_payment");
    r.register_form_class<pl_tran_contra>("pl_tran_contra");
    register_po_settings_windows(r);
    register_po_order_windows(r);
    register_po_text_windows(r);
    r.register_form_class<pl_tran_batch_list>("pl_tran_batch_list");
    r.register_form_class<pl_tran_batch_payment>("pl_tran_batch_payment");
    r.register_form_class<pl_tran_bounced>("pl_tran_bounced");
    r.register_form_class<pl_tran_refund>("pl_tran_refund");
    for (const char* n : {"pl_tran_early_settlement_nt", "pl_tran_early_settlement_wt"})
        r.add(n, [n] { return std::make_unique<pl_tran_early_settlement>(n); });
    // The order list, narrow and wide, an order's invoice status and the order reports.
    for (const char* n : {"po_list_orders_1", "po_list_orders_2"}) r.register_form_class<po_list_orders>(n);
    r.register_form_class<po_order_invoice>("po_order_invoice");
    r.register_form_class<po_report_menu>("po_report_menu");
}

}  // namespace acc::purchase
