// The Setup popup of the main menu: one bar per area opening that area's set-up
// windows, and the Miscellaneous and System sub-popups.
//
// Row: bar, prompt, built when, disabled when, action, window or popup, parameters.
#include "frame/menu/menu_tables.h"

namespace acc::frame::menu {

using enum MenuAct;

// Supplies the rows for the Setup popup and the popups below it, which the menu builder reads
// through menu_tables. Targets of Popup rows are names looked up there, and a name without a table
// stops the build. Access is mostly tested once, on the bar here that leads to a popup, so many
// tables below carry no test of their own. The three rows for bar 7 exclude one another, so one is
// built: p11 = 3 with p10 = 1 gives "Human Resources", and 3 in both gives a bar that is always
// disabled.
const std::vector<MenuRow> setup_popup = {
    {1, "Sales Prospecting and Processing", "!basic", "p7=3|p9=3", Popup, "sales_orders"},
    {2, "{sl}", "", "p3=3", Popup, "sales_ledger"},
    {3, "{pl}", "", "p4=3", Popup, "purchase_ledger"},
    {4, "{nl}", "", "p5=3", Popup, "nominal_ledger"},
    {5, "{sc}", "", "p6=3", Popup, "stock_control"},
    {6, "Purchase Order Processing", "", "p8=3", Popup, "purchase_orders"},
    {7, "HR/Payroll", "p11<3", "", Popup, "hr_payroll"},
    {7, "Human Resources", "p11=3&p10<3", "", Popup, "hr_payroll"},
    {7, "HR/Payroll", "p11=3&p10=3", "always", Popup, "hr_payroll"},
    {8, "Gearwell", "", "p12=3|p13=3", Popup, "gearwell"},
    {9, "Tillcraft", "", "p14=3", Popup, "tillcraft"},
    {10, "Miscellaneous", "", "", Popup, "miscellaneous"},
    {11, "System", "", "", Popup, "system_popup"},
};

// Has no access tests, because the bar leading here is left out for basic users and disabled when
// p7 or p9 is 3. The two rows for bar 3 are alternatives: with a user code description of "Trade
// Codes" the prompt is "Order/Jobs and Estimates Trade Codes", and without one the fixed wording
// is used. Bar numbers only set the order, so the gaps after 3, 13 and 28 do not show and leave
// room for more rows. The same document code can go to both layout windows, as "SOO" does; the
// target decides which layout is edited.
const std::vector<MenuRow> sales_orders = {
    {1, "Estimate/Order/Job Type Codes", "", "", Window, "setup_sp_order_types"},
    {2, "Prospect Source/Contact Codes", "", "", Window, "setup_sp_source_types"},
    {3, "Order/Jobs and Estimates User Defined Codes", "!ucode", "", Window, "setup_sp_sales_user_defined_codes"},
    {3, "Order/Jobs and Estimates {ucode}", "ucode", "", Window, "setup_sp_sales_user_defined_codes"},
    {10, "Print/PDF Document Layouts", "", "", Heading},
    {11, "Estimate Layout (from Estimate, single product)", "", "", Window, "setup_layout_document1", {"SPE"}},
    {12, "Sales Order Confirmation Layout (from Order)", "", "", Window, "setup_layout_document1", {"SOO"}},
    {13, "Delivery Note Layout", "", "", Window, "setup_layout_document1", {"SOD"}},
    {20, "HTML Document Layouts", "", "", Heading},
    {21, "Estimate Layout (from Estimate, single product)", "", "", Window, "setup_layout_html", {"SPE"}},
    {22, "Estimate Layout (from Estimate, multiple product)", "", "", Window, "setup_layout_html", {"SPM"}},
    {23, "Estimate Layout (from Lead, single product)", "", "", Window, "setup_layout_html", {"SPL"}},
    {24, "Sales Order Confirmation Layout (from Estimate)", "", "", Window, "setup_layout_html", {"SPO"}},
    {25, "Sales Order Confirmation Layout (from Order)", "", "", Window, "setup_layout_html", {"SOO"}},
    {26, "Delivery Note Layout", "", "", Window, "setup_layout_html", {"SOD"}},
    {27, "Sales Order Status Layout", "", "", Window, "setup_layout_html", {"SOS"}},
    {28, "Sales Order 'Thank You' Email Layout", "", "", Window, "setup_layout_html", {"SOT"}},
    {30, "--------------------------", "", "", Heading},
    {31, "Prospect Address Labels", "", "", Window, "setup_sp_labels"},
    {32, "Layout Setup & Defaults", "", "", Window, "setup_sp_layout_setup"},
    {33, "PDF and HTML Default File Paths", "", "", Window, "setup_sp_layout_paths"},
    {34, "Settings", "", "", Window, "setup_sp_settings"},
};

// Bar 4 needs both the flag at position 20 and at least adding rights in area 3. With the flag
// granted, digit '1' leaves it enabled, since '1' > '1' is false, while '2' disables it; without
// the flag it is disabled at any digit. The "!basic" rows are left out of the menu altogether for
// basic users, who see bar 10 followed by 14. They come in matching sets, 11 to 13 for print and
// 20 to 22 for HTML, so a change to one set usually concerns the other. The row of dashes is a
// heading too, long enough to be used without padding.
const std::vector<MenuRow> sales_ledger = {
    {1, "Sales Analysis Codes", "", "", Window, "setup_sl_sales_analysis"},
    {2, "Sales Business Type Codes", "", "", Window, "setup_sl_business_types"},
    {3, "Sales Invoice/Credit Text", "", "", Window, "setup_sl_sales_invoice_text"},
    {4, "Change Transaction Details", "", "p20<>Y|p3>1", Window, "setup_sl_change_trans"},
    {5, "Customer Defaults/Mandatory Input", "", "", Window, "setup_sl_customer_defaults"},
    {6, "Customer Address Labels", "", "", Window, "setup_sl_labels"},
    {7, "Print/PDF Document Layouts", "", "", Heading},
    {8, "Invoice/Credit Note Layout", "", "", Window, "setup_layout_document1", {"SLI"}},
    {9, "Statement Layout", "", "", Window, "setup_layout_document1", {"SLS"}},
    {10, "Delivery Note Layout", "", "", Window, "setup_layout_document1", {"SLD"}},
    {11, "Advice Note Layout", "!basic", "", Window, "setup_layout_document1", {"SLA"}},
    {12, "Proforma Invoice Layout", "!basic", "", Window, "setup_layout_document1", {"SLP"}},
    {13, "Estimate Layout", "!basic", "", Window, "setup_layout_document1", {"SLE"}},
    {14, "Copy Document Layouts", "", "", Window, "setup_sl_layout_copy"},
    {15, "Layout Setup & Defaults", "", "", Window, "setup_sl_layout_setup_print"},
    {16, "HTML Document Layouts", "", "", Heading},
    {17, "Invoice/Credit Note Layout", "", "", Window, "setup_layout_html", {"SLI"}},
    {18, "Statement Layout", "", "", Window, "setup_layout_html", {"SLS"}},
    {19, "Delivery Note Layout", "", "", Window, "setup_layout_html", {"SLD"}},
    {20, "Advice Note Layout", "!basic", "", Window, "setup_layout_html", {"SLA"}},
    {21, "Proforma Invoice Layout", "!basic", "", Window, "setup_layout_html", {"SLP"}},
    {22, "Estimate Layout", "!basic", "", Window, "setup_layout_html", {"SLE"}},
    {23, "Receipt for Payment Layout", "", "", Window, "setup_layout_html", {"SLR"}},
    {24, "Refund Advice Layout", "", "", Window, "setup_layout_html", {"SLF"}},
    {25, "Layout Defaults", "", "", Window, "setup_sl_layout_setup_html"},
    {26, "--------------------------", "", "", Heading},
    {27, "PDF and HTML Default File Paths", "", "", Window, "setup_sl_layout_paths"},
    {28, "Accounts Archive/Un-archive", "", "", Window, "setup_sl_account_archive"},
    {29, "Delete Transaction Image Files", "", "", Window, "setup_sl_invoice_images"},
    {30, "Settings", "", "", Window, "setup_sl_settings"},
};

// Bar 2 follows the same pattern as its sales counterpart, with the flag at position 21 and area
// 4: a user with the flag but digit '2' finds it disabled. The other rows rely on the Setup bar,
// which is disabled when p4 is 3, so a user who may only view can open them. "PLR" and "PLD" each
// appear twice, once for the print window and once for the HTML window, and the prompt says which.
// They are passed as plain text parameters.
const std::vector<MenuRow> purchase_ledger = {
    {1, "Purchase Analysis Codes", "", "", Window, "setup_pl_purchase_analysis"},
    {2, "Change Transaction Details", "", "p21<>Y|p4>1", Window, "setup_pl_change_trans"},
    {3, "Supplier Defaults/Mandatory Input", "", "", Window, "setup_pl_supplier_defaults"},
    {4, "Supplier Address Labels", "", "", Window, "setup_pl_labels"},
    {5, "Remittance Advice Layout (Print/PDF)", "", "", Window, "setup_layout_document1", {"PLR"}},
    {6, "Debit Note Layout (Print/PDF)", "", "", Window, "setup_layout_document1", {"PLD"}},
    {7, "Remittance Advice Layout (HTML)", "", "", Window, "setup_layout_html", {"PLR"}},
    {8, "Debit Note Layout (HTML)", "", "", Window, "setup_layout_html", {"PLD"}},
    {9, "Accounts Archive/Un-archive", "", "", Window, "setup_pl_account_archive"},
    {10, "Settings", "", "", Window, "setup_pl_settings"},
};

// Bar 6 uses both kinds of condition. "istax" is tested at build, so a company without it has no
// such bar until the menu is built again after a change. "!super" is tested live, so an ordinary
// user sees the bar disabled. Nothing has number 7, and the popup simply goes from 6 to 8. Write
// "&" once in a prompt, as in "P&L"; the builder doubles it for the model.
const std::vector<MenuRow> nominal_ledger = {
    {1, "Asset Types", "", "", Window, "setup_nl_asset_type"},
    {2, "P&L and B/S Report Groups", "", "", Window, "setup_nl_report_group"},
    {3, "Cash Flow Statement Groups", "", "", Window, "setup_nl_cash_group"},
    {4, "Account Periods", "", "", Window, "setup_nl_periods"},
    {5, "Fix Out of Balance Postings", "", "", Window, "setup_nl_fix_postings"},
    {6, "Undo Sales Tax/VAT Period", "istax", "!super", Window, "setup_nl_undo_tax_period"},
    {8, "Settings", "", "", Window, "setup_nl_settings"},
};

// Bar 4 asks for the highest level in area 1: "p1>0" holds for digits '1', '2' and '3', so only a
// user with deleting rights there finds it enabled. Note that it tests area 1, while the bar
// leading to this popup tests area 6; a user needs both. The remaining rows are open to anyone who
// can reach the popup.
const std::vector<MenuRow> stock_control = {
    {1, "Adjustment Reason Codes", "", "", Window, "setup_sc_adjustment"},
    {2, "Discount Band Descriptions", "", "", Window, "setup_sc_disc_descriptions"},
    {3, "Markup on Cost Default", "", "", Window, "setup_sc_markup_default"},
    {4, "Delete Items Wholesale", "", "p1>0", Window, "setup_sc_delete_items"},
    {5, "Delivery Note Layout (Print/PDF)", "", "", Window, "setup_layout_document1", {"SCD"}},
    {6, "Delivery Note Layout (HTML)", "", "", Window, "setup_layout_html", {"SCD"}},
    {7, "Barcode Labels", "", "", Window, "setup_sc_barcode_labels"},
    {8, "Wholesale changes to Stock Code/SKUs", "", "", Window, "setup_sc_sku_changes"},
    {9, "Settings", "", "", Window, "setup_sc_settings"},
};

// No row has a condition, so the only gate is the Setup bar that leads here, which is disabled
// when p8 is 3. A row that needs more than viewing rights must bring its own test, such as "p8>1"
// in the disabling column.
const std::vector<MenuRow> purchase_orders = {
    {1, "Order Layout (Print/PDF)", "", "", Window, "setup_layout_document1", {"POO"}},
    {2, "Order Layout (HTML)", "", "", Window, "setup_layout_html", {"POO"}},
    {3, "Order Text", "", "", Window, "setup_po_purchase_order_text"},
    {4, "Settings", "", "", Window, "setup_po_settings"},
};

// Used when the company's payroll setting is "GBR". The popup can be reached with only one of two
// rights, so every row tests its own area: bars 1, 2, 3 and 9 test p10 and the others p11. With
// p10 = 0 and p11 = 3 those four are enabled and the rest disabled. Bars 7 and 8 also need the
// country code GB, which is a separate setting from the payroll one, so a company can have this
// table without them.
const std::vector<MenuRow> hr_payroll_uk = {
    {1, "Specify Public Holidays/Events", "", "p10=3", Window, "setup_em_holidays"},
    {2, "Setup Holiday/Absence Years", "", "p10=3", Window, "setup_em_holiday_years"},
    {3, "New Employee Defaults", "", "p10=3", Window, "setup_em_employee_defaults"},
    {4, "Payroll Additions/Deductions", "", "p11=3", Window, "setup_em_add_sub"},
    {5, "Payroll Tax and NI Rates", "", "p11=3", Window, "setup_em_tax_ni_bands_uk"},
    {6, "Payslip Layouts (print/PDF)", "", "p11=3", Window, "setup_layout_document2", {"EMP"}},
    {7, "HMRC RTI End of Year Declarations", "gb", "p11=3", Window, "setup_em_rti_declarations"},
    {8, "HMRC RTI Setup", "gb", "p11=3", Window, "setup_em_rti"},
    {9, "Setup Employee Labels", "", "p10=3", Window, "setup_em_labels"},
    {10, "Payroll Settings", "", "p11=3", Window, "setup_em_settings_uk"},
};

// The fallback for any payroll setting other than "GBR", a blank one included. It splits access in
// the same way, with bars 1, 2, 3 and 7 on p10 and the others on p11. Bars 1 to 4 match the other
// table row for row, so a change there usually belongs in both. From bar 5 on the targets, the
// "EMW" layout code and the numbering differ: employee labels are bar 7 here and bar 9 there.
const std::vector<MenuRow> hr_payroll_world = {
    {1, "Specify Public Holidays/Events", "", "p10=3", Window, "setup_em_holidays"},
    {2, "Setup Holiday/Absence Years", "", "p10=3", Window, "setup_em_holiday_years"},
    {3, "New Employee Defaults", "", "p10=3", Window, "setup_em_employee_defaults"},
    {4, "Payroll Additions/Deductions", "", "p11=3", Window, "setup_em_add_sub"},
    {5, "Payroll Tax Band and Rates", "", "p11=3", Window, "setup_em_tax_ni_bands_world"},
    {6, "Payslip Layouts (print/PDF)", "", "p11=3", Window, "setup_layout_document2", {"EMW"}},
    {7, "Setup Employee Labels", "", "p10=3", Window, "setup_em_labels"},
    {8, "Payroll Settings", "", "p11=3", Window, "setup_em_settings_world"},
};

// Carries no tests because its Setup bar is disabled when either p12 or p13 is 3. With p12 = 0 and
// p13 = 3 the popup is therefore closed, just as the Gearwell pad, which needs both below 3, is
// not built.
const std::vector<MenuRow> gearwell = {
    {1, "Equipment/Vehicle Types", "", "", Window, "gw_setup_equipment"},
    {2, "Equipment/Vehicle Makes", "", "", Window, "gw_setup_equipment_makes"},
    {3, "Workshops", "", "", Window, "gw_setup_workshop"},
    {4, "Job/Service Types", "", "", Window, "gw_setup_job_type"},
    {5, "Data Field Descriptions", "", "", Window, "gw_setup_data_field_desc"},
    {6, "Change a Job Status", "", "", Window, "gw_setup_jobstatus"},
    {7, "Settings", "", "", Window, "gw_setup_settings"},
};

// A popup of one bar. Its access test, p14 = 3, sits on the Setup bar that leads here.
const std::vector<MenuRow> tillcraft = {
    {1, "Settings", "", "", Window, "tf_setup_settings"},
};

// The Setup bar leading here has no condition, so anyone who gets the Setup pad can open this
// popup, and a row that must be restricted has to say so itself, as bars 8 and 17 do with
// "!super". Bar 7 is built only for a company with "istax" and takes its prompt from the company's
// tax name: "VAT" gives "VAT Codes and Rates". Bar 19 leads one level deeper, to the email footers
// table, which is filled in the same build.
const std::vector<MenuRow> miscellaneous = {
    {1, "Currencies", "", "", Window, "setup_currency_type"},
    {2, "Countries/States", "", "", Window, "setup_country"},
    {3, "Departments", "", "", Window, "setup_department"},
    {4, "Payment Types", "", "", Window, "setup_payment_type"},
    {5, "Till & Receipt Printer", "", "", Window, "setup_till"},
    {6, "Till Open Reason Codes", "", "", Window, "setup_till_openings"},
    {7, "{tax} Codes and Rates", "istax", "", Window, "setup_sales_tax"},
    {8, "Maintain Users", "", "!super", Window, "setup_users"},
    {9, "List Current Users", "", "", Window, "app_user_list"},
    {10, "Maintain Vehicle Drivers", "", "", Window, "setup_driver"},
    {11, "List Edited Transactions", "", "", Window, "setup_edited_transactions"},
    {12, "List Deleted Transactions", "", "", Window, "setup_deleted_transactions"},
    {13, "List Deleted Accounts", "", "", Window, "setup_deleted_accounts"},
    {14, "Define Tool Bar", "", "", Window, "setup_toolbar"},
    {15, "Setup Background Images", "", "", Window, "setup_color_def_form_images"},
    {16, "SMTP Hosts for email Shots", "", "", Window, "setup_email_hosts"},
    {17, "Monitor/Control Email Shot Engine", "", "!super", Window, "setup_email_engine"},
    {18, "Setup Email Opted Out List", "", "", Window, "setup_email_oo_list"},
    {19, "Setup Email Footers", "", "", Popup, "miscellaneous_email_footers"},
    {20, "Setup Email Document Attachments", "", "", Window, "setup_layout_attachments"},
    {21, "Setup Email User Defined Strings", "", "", Window, "setup_email_user_defined_strings"},
    {22, "Documents to Appear in Menu", "", "", Window, "setup_documents"},
    {23, "General Settings", "", "", Window, "setup_settings"},
};

// The footer kind numbers are keys of the stored footers, not the bar order.
const std::vector<MenuRow> email_footers = {
    {1, "Customers - General", "", "", Window, "setup_email_footers", {"@1"}},
    {2, "Customers - Membership/Multi Invoice", "", "", Window, "setup_email_footers", {"@7"}},
    {3, "Customers - Satements", "", "", Window, "setup_email_footers", {"@8"}},
    {4, "Customers - Email Shot", "", "", Window, "setup_email_footers", {"@2"}},
    {5, "Suppliers - General", "", "", Window, "setup_email_footers", {"@3"}},
    {6, "Suppliers - Email Shot", "", "", Window, "setup_email_footers", {"@4"}},
    {7, "Sales Prospecting - General", "", "", Window, "setup_email_footers", {"@5"}},
    {8, "Sales Order Proc. - General", "", "", Window, "setup_email_footers", {"@6"}},
    {9, "HR/Payroll - P60s", "payroll_gbr", "", Window, "setup_email_footers", {"@9"}},
    {10, "HR/Payroll - Payslips", "", "", Window, "setup_email_footers", {"@10"}},
};

// This popup is also open to everyone with the Setup pad, so each row sets its own limit. "p1>1"
// admits digits '0' and '1'; "!super" looks only at the super flag, whatever the rights are. Bar 8
// tests super twice: live to disable the bar, and at build through `bind`, so a menu built for
// another user holds no action for it. The two empty braces there only fill the parameter and
// access places before `bind`. Bar 21 reads the ledger when chosen, not at build. Bar 24 is
// absent, not disabled, for other users.
const std::vector<MenuRow> system_popup = {
    {1, "Database - Re-index ", "", "p1>1", Window, "setup_reindex"},
    {2, "Database - Integrity Check", "", "", Window, "setup_database_integrity"},
    {3, "Database - Fixing", "", "!super", Window, "setup_database_fix"},
    {4, "Database - Clear Down", "", "!super", Window, "setup_database_clear"},
    {5, "Database - Clear Record Locks", "", "p1>1", Window, "setup_clear_locks"},
    {6, "Database - Input Field Autocomplete", "", "", Window, "setup_autocomplete"},
    {7, "Database - Check/Update Structure", "", "!super", Window, "setup_database_structure"},
    {8, "Database - Open Table Directly", "", "!super", Window, "setup_database_open", {}, {}, "super"},
    {9, "Setup Country/Region Data", "", "", Window, "setup_region"},
    {10, "View Error/Warning/Install Log", "", "", Window, "app_errorlog"},
    {11, "Import Customers, Suppliers, & Transactions", "", "!super", Window, "setup_import_data"},
    {12, "Import/Export Document Layouts", "", "p1>1", Window, "setup_import_export_layouts"},
    {13, "Upload Document Layouts to Web Site", "internet", "p1>1", Window, "app_exchange_upload"},
    {14, "List/Edit Document Layouts", "", "!super", Window, "setup_layout_list"},
    {15, "Copy a Layout from other Comp./Org.", "", "!super", Window, "setup_layout_copy_from_ledgers"},
    {16, "Copy a Layout to other Comp./Org.", "", "!super", Window, "setup_layout_copy_to_ledgers"},
    {17, "Manage (and Move) Image Files", "", "!super", Window, "setup_manage_images"},
    {18, "Import/Export/Apply Chart of Accounts", "", "!super", Window, "setup_ie_chart_of_acnts"},
    {19, "Invalid Email Address Exceptions List", "", "", Window, "setup_email_exceptions"},
    {21, "List/Maintain Backups", "", "!super", Window, "setup_database_backups", {"@app_ledger"}},
    {22, "List/Delete Software Update Backups", "", "!super", Window, "setup_list_update_backups"},
    {24, "Uninstall Velmorant Accounts", "super", "", Window, "setup_uninstall"},
};

}  // namespace acc::frame::menu
