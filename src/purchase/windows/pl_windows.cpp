#include "purchase/windows/pl_report_suppliers.h"
#include "purchase/windows/pl_windows.h"

#include "platform/forms/registry.h"
#include "purchase/windows/find_supplier.h"
#include "purchase/windows/setup_pl_settings.h"
#include "purchase/windows/setup_po_settings.h"
#include "purchase/windows/find_order.h"
#include "purchase/windows/find_purchase_order.h"
#include "purchase/windows/po_order_create.h"
#include "purchase/windows/po_order_rcvd_history.h"
#include "purchase/windows/po_order_receive.h"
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
#include "purchase/windows/pl_credit_control.h"
#include "purchase/windows/pl_credit_control_list_trans.h"
#include "purchase/windows/pl_list_proformas.h"
#include "purchase/windows/pl_record_lists.h"
#include "purchase/windows/pl_list_transactions.h"
#include "purchase/windows/pl_list_payments_add.h"
#include "purchase/windows/pl_invoice_register.h"
#include "purchase/windows/pl_invoice_register_details.h"
#include "purchase/windows/pl_list_remittances.h"
#include "purchase/windows/pl_remittance_advice.h"
#include "purchase/windows/pl_remittance_advice_pay.h"
#include "purchase/windows/pl_remittance_advice_value.h"
#include "purchase/windows/po_list_orders.h"
#include "purchase/windows/po_order_invoice.h"
#include "purchase/windows/po_locate_order.h"
#include "purchase/windows/po_report_menu.h"
#include "purchase/windows/pl_tran_payment.h"
#include "purchase/windows/pl_tran_bounced.h"
#include "purchase/windows/pl_tran_refund.h"
#include "purchase/windows/pl_tran_early_settlement.h"
#include "purchase/windows/pl_tran_batch_invoice.h"
#include "purchase/windows/pl_tran_batch_list.h"
#include "purchase/windows/pl_tran_batch_payment.h"
#include "purchase/windows/pl_tran_adjust.h"
#include "purchase/windows/pl_tran_invoice.h"
#include "purchase/windows/pl_tran_contra.h"
#include "purchase/windows/sl_tran_contra.h"
#include "purchase/windows/pl_contact_details.h"
#include "purchase/windows/pl_factor_details.h"
#include "purchase/windows/pl_tran_invoice_address.h"
#include "purchase/windows/pl_tran_invoice_order_lines.h"
#include "purchase/windows/pl_report_daybook.h"
#include "purchase/windows/pl_report_misc.h"
#include "purchase/windows/sc_print_delivery.h"
#include "sales/windows/ec_intrastat_print.h"
#include "sales/windows/ledger_marked_print.h"
#include "purchase/windows/pl_report_aged_credit_summary.h"

namespace acc::purchase {

void register_purchase_windows(forms::Registry& r) {
    register_supplier_report_windows(r);
    r.register_form_class<find_supplier>("find_supplier");
    r.register_form_class<pl_report_aged_credit_summary>("pl_report_aged_credit_summary");
    r.register_form_class<pl_report_daybook>("pl_report_daybook");
    r.register_form_class<pl_report_misc>("pl_report_misc");
    // The deleted-transactions and the edited-transactions windows run these by name.
    sales::register_marked_output(r, "pl_deleted_transactions", sales::MarkedLedger::purchase, false);
    sales::register_marked_output(r, "pl_edited_transactions", sales::MarkedLedger::purchase, true);
    sales::register_ec_intrastat_window(r, sales::MarkedLedger::purchase);

    register_pl_record_lists(r);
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
    r.register_form_class<pl_tran_allocate_list_to>("pl_tran_allocate_list_to");
    r.register_form_class<pl_tran_allocate>("pl_tran_allocate_1");
    r.register_form_class<pl_tran_allocate>("pl_tran_allocate_2");
    r.register_form_class<pl_tran_adjustment>("pl_tran_adjustment");
    r.register_form_class<pl_tran_write_off>("pl_tran_write_off");
    // The purchase document window: narrow and wide, full and basic.
    for (const char* n : {"pl_tran_invoice_1", "pl_tran_invoice_2", "pl_tran_invoice_basic_1", "pl_tran_invoice_basic_2"})
        r.register_form_class<pl_tran_invoice>(n);
    r.register_form_class<pl_tran_invoice>("pl_tran_invoice_quick");
    r.register_form_class<pl_tran_contra>("pl_tran_contra");
    // The customer side of the one contra window: its rules are the purchase ledger's.
    r.register_form_class<sl_tran_contra>("sl_tran_contra");
    register_po_settings_windows(r);
    register_po_order_windows(r);
    register_find_purchase_order(r);
    register_po_rcvd_history(r);
    register_po_order_receive(r);
    register_find_order(r);
    register_po_text_windows(r);
    r.register_form_class<pl_tran_batch_list>("pl_tran_batch_list");
    r.register_form_class<pl_tran_batch_payment>("pl_tran_batch_payment");
    // One window: invoices and credit notes with tax (narrow, wide) and without; the
    // opening balances without tax (the standard scheme) and with it (cash accounting).
    for (const char* n : {"pl_tran_batch_invoice_1", "pl_tran_batch_invoice_2"})
        r.add(n, [] { return std::make_unique<pl_tran_batch_invoice>(true); });
    r.add("pl_tran_batch_invoice_nt", [] { return std::make_unique<pl_tran_batch_invoice>(false); });
    r.add("pl_tran_batch_obals_nt", [] { return std::make_unique<pl_tran_batch_invoice>(false, true); });
    for (const char* n : {"pl_tran_batch_obals_wt_1", "pl_tran_batch_obals_wt_2"})
        r.add(n, [] { return std::make_unique<pl_tran_batch_invoice>(true, true); });
    r.register_form_class<pl_tran_bounced>("pl_tran_bounced");
    r.register_form_class<pl_tran_refund>("pl_tran_refund");
    for (const char* n : {"pl_tran_early_settlement_nt", "pl_tran_early_settlement_wt"})
        r.add(n, [n] { return std::make_unique<pl_tran_early_settlement>(n); });
    // Credit control, narrow and wide, and a supplier's open items from it.
    for (const char* n : {"pl_credit_control_1", "pl_credit_control_2"}) r.register_form_class<pl_credit_control>(n);
    r.register_form_class<pl_credit_control_list_trans>("pl_credit_control_list_trans");
    // The enquiry lists of all suppliers, narrow and wide.
    for (const char* n : {"pl_list_proformas_1", "pl_list_proformas_2"}) r.register_form_class<pl_list_proformas>(n);
    for (const char* n : {"pl_list_transactions_1", "pl_list_transactions_2"})
        r.register_form_class<pl_list_transactions>(n);
    // Remittance advices: the unpaid list, an advice (narrow and wide), its two dialogs,
    // the advice of a payment's allocations, and the payment list.
    r.register_form_class<pl_list_remittances>("pl_list_remittances");
    for (const char* n : {"pl_remittance_advice_1", "pl_remittance_advice_2"}) r.register_form_class<pl_remittance_advice>(n);
    r.register_form_class<pl_remittance_advice_value>("pl_remittance_advice_value");
    r.register_form_class<pl_remittance_advice_pay>("pl_remittance_advice_pay");
    r.register_form_class<pl_remittance_advice_alloc>("pl_remittance_advice_alloc");
    register_delivery_note_output(r);
    r.register_form_class<pl_list_payments_add>("pl_list_payments_add");
    // The invoice register and an invoice's status in it.
    r.register_form_class<pl_invoice_register>("pl_invoice_register");
    r.register_form_class<pl_invoice_register_details>("pl_invoice_register_details");
    // The order list, narrow and wide, an order's invoice status and the order reports.
    for (const char* n : {"po_list_orders_1", "po_list_orders_2"}) r.register_form_class<po_list_orders>(n);
    r.register_form_class<po_order_invoice>("po_order_invoice");
    r.register_form_class<po_report_menu>("po_report_menu");
    // The report of the items on order, opened by name on its page of the order reports.
    r.add("po_list_items_on_order", [] { return std::make_unique<po_report_menu>(5); });
    register_po_locate_order(r);
    // A supplier's factor.
    r.register_form_class<pl_factor_details>("pl_factor_details");
    // A supplier's contact person.
    r.register_form_class<pl_contact_details>("pl_contact_details");
    // The one-off supplier name and address of a document or an order.
    r.register_form_class<pl_tran_invoice_address>("pl_tran_invoice_address");
    // A supplier's order lines still to invoice, for the document window.
    r.register_form_class<pl_tran_invoice_order_lines>("pl_tran_invoice_order_lines");
}

}  // namespace acc::purchase
