/*
 * Fills a forms registry with the names that sales windows, pickers and reports are opened by,
 * pairing each name with the class that serves it. Plain windows go in by class alone, windows
 * whose constructor needs an argument go in with a small factory that supplies it, and a few
 * groups are left to their own registering functions. Several names often lead to one class, so
 * layouts and variants share code and differ by name or constructor flag. Because the names are
 * plain strings, the compiler can't tell when one here stops matching the one a caller uses.
 */
#include "sales/windows/sl_windows.h"

#include "platform/forms/registry.h"
#include "sales/windows/app_view_html.h"
#include "sales/windows/find_customer.h"
#include "sales/windows/find_payment_type_sales.h"
#include "sales/windows/find_sales_discount_code.h"
#include "sales/windows/find_sales_invoice_text.h"
#include "sales/windows/sc_discount_details_sales.h"
#include "sales/windows/sl_account_details.h"
#include "sales/windows/sl_contact_details.h"
#include "sales/windows/sl_delivery_details.h"
#include "sales/windows/sl_tran_allocate.h"
#include "sales/windows/sl_tran_bounced.h"
#include "sales/windows/sl_tran_delete.h"
#include "sales/windows/sl_tran_payment.h"
#include "sales/windows/sl_tran_refund.h"
#include "sales/windows/sl_tran_adjust.h"
#include "sales/windows/sl_tran_early_settlement.h"
#include "sales/windows/sl_tran_invoice_tax_returns.h"
#include "sales/windows/app_user_password.h"
#include "sales/windows/sl_tran_invoice.h"
#include "sales/windows/sl_tran_invoice_saved_lines.h"
#include "sales/windows/sl_tran_invoice_address.h"
#include "sales/windows/sl_tran_invoice_basic_tax.h"
#include "sales/windows/sl_tran_invoice_disc.h"
#include "sales/windows/sl_tran_invoice_option_each.h"
#include "sales/windows/sl_tran_invoice_schedule.h"
#include "sales/windows/app_email_shot.h"
#include "sales/windows/sl_credit_control.h"
#include "sales/windows/sl_report_statements.h"
#include "sales/windows/sl_report_statements_basic.h"
#include "sales/windows/sl_credit_control_list_trans.h"
#include "sales/windows/sl_list_transactions.h"
#include "sales/windows/sl_list_documents.h"
#include "sales/windows/sl_tran_invoice_comm.h"
#include "sales/windows/find_employee.h"
#include "sales/windows/sl_tran_batch_invoice.h"
#include "sales/windows/sl_tran_batch_list.h"
#include "sales/windows/sl_tran_batch_payment.h"
#include "sales/windows/sl_report_aged_debt_summary.h"
#include "sales/windows/sl_report_customers.h"
#include "sales/windows/sl_report_daybook.h"
#include "sales/windows/sl_report_misc.h"
#include "sales/windows/ec_intrastat_print.h"
#include "sales/windows/ledger_marked_print.h"
#include "sales/windows/sc_sales_commission.h"

#include "sales/windows/ledger_lists.h"

namespace acc::sales {

// The registry belongs to the caller and is only added to. No window is built here: the factories
// passed to r.add hold just the recipe and make a new object each time they are called.
void register_sales_windows(forms::Registry& r) {
    register_customer_report_windows(r);
    r.register_form_class<find_customer>("find_customer");
    r.register_form_class<sl_report_aged_debt_summary>("sl_report_aged_debt_summary");
    r.register_form_class<sl_report_daybook>("sl_report_daybook");
    r.register_form_class<sl_report_misc>("sl_report_misc");
    // The stock reports window runs the commission report by this name too.
    register_sales_commission_output(r);
    // The deleted-transactions and the edited-transactions windows run these by name.
    register_marked_output(r, "sl_deleted_transactions", MarkedLedger::sales, false);
    // Same call as for the deleted transactions, with only the name and the last flag changed. The
    // flag has to go with the name: false for deleted, true for edited.
    register_marked_output(r, "sl_edited_transactions", MarkedLedger::sales, true);
    register_ec_intrastat_window(r, MarkedLedger::sales);

    register_sl_record_lists(r);
    // The account find button of the transaction windows opens it by this name.
    r.register_form_class<find_customer>("find_customer_tran");
    r.register_form_class<find_payment_type_sales>("find_payment_type_sales");
    r.register_form_class<find_sales_discount_code>("find_sales_discount_code");
    r.register_form_class<sc_discount_details_sales>("sc_discount_details_sales");
    r.register_form_class<find_sales_invoice_text>("find_sales_invoice_text");
    r.register_form_class<sl_tran_invoice_saved_lines>("sl_tran_invoice_saved_lines");
    r.register_form_class<sl_tran_invoice_disc>("sl_tran_invoice_disc");
    r.register_form_class<sl_tran_invoice_address>("sl_tran_invoice_address");
    r.register_form_class<sl_tran_invoice_basic_tax>("sl_tran_invoice_basic_tax");
    r.register_form_class<sl_tran_invoice_option_each>("sl_tran_invoice_option_each");
    r.register_form_class<sl_tran_invoice_schedule>("sl_tran_invoice_schedule");
    r.register_form_class<sl_tran_invoice_comm>("sl_tran_invoice_comm");
    r.register_form_class<find_employee>("find_employee");
    // The customer account window: narrow and wide, full and basic.
    for (const char* n : {"sl_account_details_1", "sl_account_details_2", "sl_account_details_basic_1",
                          "sl_account_details_basic_2"})
        r.register_form_class<sl_account_details>(n);
    r.register_form_class<sl_contact_details>("sl_contact_details");
    r.register_form_class<sl_delivery_details>("sl_delivery_details");
    // Adds one delivery address and hands back its code.
    r.register_form_class<sl_delivery_details>("sl_delivery_new");
    r.register_form_class<find_customer_delivery>("find_customer_delivery");
    r.register_form_class<sl_tran_allocate_amnt>("sl_tran_allocate_amnt");
    r.register_form_class<sl_tran_allocate_list_to>("sl_tran_allocate_list_to");
    // Both numbered names lead to the same class with no argument, so nothing given here tells the
    // two apart.
    r.register_form_class<sl_tran_allocate>("sl_tran_allocate_1");
    r.register_form_class<sl_tran_allocate>("sl_tran_allocate_2");
    // Goes through r.add because the constructor takes true here, and register_form_class is given
    // only a type and a name, with no place for an argument.
    r.add("sl_tran_allocate_modal", [] { return std::make_unique<sl_tran_allocate>(true); });
    r.register_form_class<sl_tran_delete>("sl_tran_delete");
    // The customer transaction windows on the one frame, and the quick payment.
    r.add("sl_tran_payment", [] { return std::make_unique<sl_tran_payment>(); });
    r.register_form_class<sl_tran_bounced>("sl_tran_bounced");
    r.register_form_class<sl_tran_refund>("sl_tran_refund");
    r.register_form_class<sl_tran_adjustment>("sl_tran_adjustment");
    r.register_form_class<sl_tran_write_off>("sl_tran_write_off");
    // The nt and wt forms of early settlement are two separate classes, whereas the batch invoice
    // windows further down use one class and a flag for the same pair of endings.
    r.register_form_class<sl_tran_early_settlement_nt>("sl_tran_early_settlement_nt");
    r.register_form_class<sl_tran_early_settlement_wt>("sl_tran_early_settlement_wt");
    r.register_form_class<sl_tran_invoice_tax_returns>("sl_tran_invoice_tax_returns");
    r.register_form_class<sl_customer_payment>("sl_customer_payment");
    // The sales document window in its narrow and wide layouts (doform chooses one); the
    // basic menus open the same window by the basic names.
    for (const char* base : {"sl_tran_invoice", "sl_tran_invoice_basic"}) {
        // The two passes give four names: sl_tran_invoice_1, sl_tran_invoice_2,
        // sl_tran_invoice_basic_1 and sl_tran_invoice_basic_2. The ending alone picks the flag,
        // false for _1 and true for _2. The factories capture nothing, so the constructor does not
        // learn whether the basic name was used. Base is made a std::string first because two
        // character pointers can't be joined with +.
        r.add(std::string(base) + "_1", [] { return std::make_unique<sl_tran_invoice>(false); });
        r.add(std::string(base) + "_2", [] { return std::make_unique<sl_tran_invoice>(true); });
    }
    r.register_form_class<app_user_password>("app_user_password");
    register_view_html_window(r);
    // Credit control in its narrow and wide layouts.
    r.register_form_class<sl_credit_control>("sl_credit_control_1");
    // Unlike the sales document window, no layout flag is passed for the wide name.
    r.register_form_class<sl_credit_control>("sl_credit_control_2");
    r.register_form_class<sl_credit_control_list_trans>("sl_credit_control_list_trans");
    r.register_form_class<sl_list_transactions>("sl_list_transactions_1");
    r.register_form_class<sl_list_transactions>("sl_list_transactions_2");
    // One class lists both kinds of document, and its flag chooses between them: false for saved
    // invoices, true for proformas.
    r.add("sl_list_saved_invs", [] { return std::make_unique<sl_list_documents>(false); });
    r.add("sl_list_proformas", [] { return std::make_unique<sl_list_documents>(true); });
    r.register_form_class<sl_tran_batch_list>("sl_tran_batch_list");
    r.register_form_class<sl_tran_batch_payment>("sl_tran_batch_payment");
    // Batches of invoices or credit notes, narrow and wide, with tax fields or without.
    for (const char* n : {"sl_tran_batch_invoice_wt_1", "sl_tran_batch_invoice_wt_2"})
        r.add(n, [] { return std::make_unique<sl_tran_batch_invoice>(true); });
    // The flag follows the nt or wt part of the name, not the number: both nt names pass false, as
    // both wt names above pass true.
    for (const char* n : {"sl_tran_batch_invoice_nt_1", "sl_tran_batch_invoice_nt_2"})
        r.add(n, [] { return std::make_unique<sl_tran_batch_invoice>(false); });
    // The second argument marks the obals windows; the batch invoice names above leave it to its
    // default. This variant has a single name without a _1 or _2 ending, so callers must not add
    // one as they do for the wt form below.
    r.add("sl_tran_batch_obals_nt", [] { return std::make_unique<sl_tran_batch_invoice>(false, true); });
    for (const char* n : {"sl_tran_batch_obals_wt_1", "sl_tran_batch_obals_wt_2"})
        r.add(n, [] { return std::make_unique<sl_tran_batch_invoice>(true, true); });
    // The statement run, its simpler form and the e-mail shot it hands its messages to.
    r.register_form_class<sl_report_statements>("sl_report_statements");
    // The basic statement run has a class of its own, while the basic customer account names above
    // share the class of the full window.
    r.register_form_class<sl_report_statements_basic>("sl_report_statements_basic");
    r.register_form_class<app_email_shot>("app_email_shot");
}

}  // namespace acc::sales
