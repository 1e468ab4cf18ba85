// The help texts the system brings with it: one topic per window or task, each with the
// module codes it is listed under, the name the help window finds it by (the window's
// name), its title and its text in HTML. Start-up puts every topic the installation's
// help table lacks into it (help_topics.cpp).
#include "frame/tools/help_topics.h"

namespace acc::frame {

namespace {

// Module codes: 1 sales, 2 purchases, 3 nominal, 4 stock, 5 sales orders, 6 purchase
// orders, 7 setting up, 8 Gearwell, 9 Tillcraft, A human resources, B payroll, C general.
constexpr HelpTopic topics[] = {
    {"7C", "accounts_login", "Signing In",
     "<p>Type your user ID and your password, then press Login. Both are turned into capitals as you type. "
     "On the first start the only user is FIRST, who has no password: sign in as FIRST and set up your own "
     "users from the Setup menu.</p><p>After three wrong attempts the next one closes the program.</p>"},
    {"7", "accounts_start", "Choosing a Company/Organization",
     "<p>The list shows every company/organization kept by this installation. Select one and press Open to "
     "work in it, New to create another, or Details to change the selected one's name, address and country.</p>"},
    {"7", "accounts_company_details", "Company/Organization Details and New Ledgers",
     "<p>Enter a code of up to 8 letters or digits, the name, and the country; the country decides the "
     "currency, the tax codes and the names of the ledgers. Tick the modules the company uses.</p><p>OK "
     "saves the details. For a new company it then asks for the account periods and the chart of accounts "
     "and creates the ledgers. When anything goes wrong while the ledgers are created, nothing is kept and "
     "you are told what happened.</p>"},
    {"7", "setup_users", "Users and Their Rights",
     "<p>Add a user for every person who signs in. A supervisor may do everything in every "
     "company/organization; any other user works only in the companies added to them, as far as the rights "
     "profile of each company allows: view, add and delete; view and add; view only; or no access, area by "
     "area.</p>"},
    {"17", "setup_sl_settings", "Sales Ledger Settings",
     "<p>The defaults of the sales ledger: document numbering, the accounts that sales are posted to, "
     "payment terms, statements and the layouts used to print documents.</p>"},
    {"27", "setup_pl_settings", "Purchase Ledger Settings",
     "<p>The defaults of the purchase ledger: the accounts that purchases are posted to, payment terms, "
     "remittance advices and the layouts used to print them.</p>"},
    {"37", "setup_nl_settings", "Nominal Ledger Settings",
     "<p>The control accounts of the nominal ledger and the account periods of the financial year.</p>"},
    {"47", "setup_sc_settings", "Stock Control Settings",
     "<p>How stock is valued, the price bands and their names, and the default accounts of stock "
     "movements.</p>"},
    {"1", "sl_account_details", "Customer Accounts",
     "<p>Find a customer by code or name, or start a new account. The pages show the customer's details, "
     "balances, transactions, contacts, delivery addresses, diary and notes.</p>"},
    {"1", "sl_tran_invoice", "Sales Invoices and Credit Notes",
     "<p>Choose the customer, then enter a line for each item or service: quantity, price and tax code. "
     "The totals and the tax follow the lines. Save keeps the document; posting it updates the customer's "
     "balance, the stock and the nominal ledger.</p>"},
    {"1", "sl_tran_payment", "Payments Received from Customers",
     "<p>Enter the amount received and how it was paid, then allocate it against the customer's "
     "outstanding invoices.</p>"},
    {"2", "pl_account_details", "Supplier Accounts",
     "<p>Find a supplier by code or name, or start a new account. The pages show the supplier's details, "
     "balances, transactions, remittances, orders and notes.</p>"},
    {"2", "pl_tran_invoice", "Purchase Invoices and Credit Notes",
     "<p>Choose the supplier and enter the invoice as the supplier sent it: its reference, date, lines and "
     "tax. Posting it updates the supplier's balance and the nominal ledger.</p>"},
    {"2", "pl_tran_payment", "Payments Made to Suppliers",
     "<p>Enter the amount paid and allocate it against the supplier's outstanding invoices; a remittance "
     "advice can be printed or e-mailed.</p>"},
    {"3", "nl_account_details", "Nominal Ledger Accounts",
     "<p>The chart of accounts: each account's code, description, type and report group, with its "
     "postings and its balance period by period.</p>"},
    {"3", "nl_journal_entry", "Journal Entries",
     "<p>Enter both sides of a double entry. The debits and the credits must be equal before the journal "
     "can be posted.</p>"},
    {"3", "nl_journal_receipt_multi_nt", "Money Received - Multiple Accounts",
     "<p>Record money received into a bank or cash account, spread over several income accounts.</p>"},
    {"3", "nl_journal_receipt_multi_wt", "Money Received - Multiple Accounts",
     "<p>Record money received into a bank or cash account, spread over several income accounts, with the "
     "tax of each line.</p>"},
    {"3", "nl_cash_book", "Cash and Bank Accounts",
     "<p>Money paid in and out of each cash and bank account, its statements and the reconciliation with "
     "the bank's own statement.</p>"},
    {"4", "sc_stock_details", "Stock Items",
     "<p>Each item's code, description, prices by band, costs, levels in stock, on order and reserved, and "
     "its movements.</p>"},
    {"46", "sc_receive_stock", "Receiving Stock from Suppliers",
     "<p>Record the items that arrive, with their quantities and costs; the stock levels and values "
     "follow.</p>"},
    {"5", "so_order_entry", "Sales Orders",
     "<p>Take a customer's order, reserve its stock, and turn it into a delivery and an invoice when it is "
     "fulfilled.</p>"},
    {"6", "po_order_create", "Purchase Orders",
     "<p>Order items from a supplier, by hand or built from the stock levels, and follow the order until "
     "everything is received.</p>"},
    {"8", "gw_part_sales_counter", "Parts Counter",
     "<p>Look a part up by its code, description or barcode, see its price, alternatives and stock, and "
     "sell it, quote it, save the sale for later or book it out to a job.</p>"},
    {"9", "tf_sales_counter", "Till Sales Counter",
     "<p>Ring up sales at the shop or cafe counter, take payment and print the receipt.</p>"},
    {"A", "em_employee_details", "Employees",
     "<p>Each employee's personal details, employment, absences and notes.</p>"},
    {"B", "em_uk_payroll_list", "Payroll Runs",
     "<p>Prepare each pay period's payroll, check the payslips and post the totals to the nominal "
     "ledger.</p>"},
    {"C", "app_help_list", "Using the Help",
     "<p>Choose a module at the top, then click on a topic to read about it. Most windows also have a Help "
     "button that opens the help for that window.</p>"},
    {"7C", "app_help_getting_started", "Getting Started",
     "<p>Sign in, choose the company/organization to work in, and check its details and account periods "
     "first (Setup menu). Then set up the ledgers' settings, the nominal accounts, your customers, "
     "suppliers and stock items, and enter their opening balances.</p><p>Day to day, enter sales invoices "
     "and payments received in the sales ledger, suppliers' invoices and payments made in the purchase "
     "ledger, and everything else as journal entries or cash book entries in the nominal ledger. The "
     "reports of each menu show where things stand.</p><p>Every window has a Help button that opens the "
     "help for that window.</p>"},
    {"C", "app_help_glossary", "Accounting Terms",
     "<p>Account period: one of the periods, usually months, the financial year is divided into.</p>"
     "<p>Allocation: matching a payment against the invoices it pays.</p>"
     "<p>Credit note: a document that reduces what a customer owes, or what is owed to a supplier.</p>"
     "<p>Debit and credit: the two sides of every entry; each posting debits one account and credits "
     "another by the same amount.</p>"
     "<p>Nominal ledger: the accounts of income, costs, assets, liabilities and capital that the trial "
     "balance, the profit and loss report and the balance sheet are drawn from.</p>"
     "<p>Purchase ledger: the suppliers' accounts, what the business owes.</p>"
     "<p>Sales ledger: the customers' accounts, what is owed to the business.</p>"
     "<p>Trial balance: the balance of every nominal account; its debits and credits are equal.</p>"},
    {"C", "app_exit", "Leaving a Company/Organization",
     "<p>Exit asks whether to leave the company/organization; Yes returns to the list of companies, from "
     "where you can open another or close the program. Close your own windows first, so that nothing you "
     "typed is lost.</p>"},
    {"C", "app_open_forms", "List of Open Windows",
     "<p>The list shows every window that is open, with the record each one shows. Click on a window to "
     "bring it to the front; a right click closes one that cannot be closed by its own buttons. Tick "
     "\"This form always visible\" to keep the list above the other windows.</p>"},
    {"C", "app_report_list", "Previous Reports",
     "<p>Reports shown on screen are kept; the list shows them again, to view, print or send once "
     "more.</p>"},
};

}  // namespace

// The span covers a constant array with static storage, so it and the string views in its topics
// stay valid for the whole run, and its length follows the array when a topic is added. The name
// is the key: install_help_topics skips a name that sys_hp already holds, so a text changed here
// does not reach a table that has the topic. Each character of the module codes is matched singly:
// "46" lists a topic under both 4 and 6. The help window reads this list directly when it cannot
// open sys_hp.
std::span<const HelpTopic> help_topics() { return topics; }

}  // namespace acc::frame
