// Every settings slot the code reads or writes, named once.
//
// The system settings `sys_st` (system folder) and the company settings `ac_st`
// (company data folder) are tables of numbered slots addressed by record number. Each
// record has a text `st_str` C(254), a number `st_num` N(18,4), a date `st_dte` and a
// memo `st_mem`, and one record's fields often hold unrelated settings: each name
// below is one setting, the slot's number together with the field that holds it.
// Counters (`get_new_code`) are `st_num` fields holding the next number.
//
// Code addresses a slot by its name (`st.go(data::ac_st::user_count)`); a SettingSlot
// stands for its record number wherever a slot number is taken. No other file writes a
// slot number.
#pragma once

#include <string_view>

namespace acc::data {

enum class SlotField { st_str, st_num, st_dte, st_mem };

struct SettingSlot {
    int number;       // record number in the settings table
    SlotField field;  // the field that holds the setting
    constexpr operator int() const { return number; }
    constexpr std::string_view field_name() const {
        switch (field) {
            case SlotField::st_str: return "st_str";
            case SlotField::st_num: return "st_num";
            case SlotField::st_dte: return "st_dte";
            case SlotField::st_mem: return "st_mem";
        }
        return {};
    }
};

// A slot whose field is part of its type, so that the settings reader
// (frame/procs/settings.h) reads the field the slot names and no other.
template <SlotField F>
struct Slot : SettingSlot {
    explicit constexpr Slot(int n) : SettingSlot{n, F} {}
};
using TextSlot = Slot<SlotField::st_str>;
using NumberSlot = Slot<SlotField::st_num>;
using DateSlot = Slot<SlotField::st_dte>;
using MemoSlot = Slot<SlotField::st_mem>;

namespace detail {
constexpr TextSlot str(int n) { return TextSlot(n); }
constexpr NumberSlot num(int n) { return NumberSlot(n); }
constexpr DateSlot dte(int n) { return DateSlot(n); }
constexpr MemoSlot mem(int n) { return MemoSlot(n); }
}  // namespace detail

// ---- System settings `sys_st`.
namespace sys_st {
using namespace detail;
inline constexpr auto earlier_install_date_1 = dte(1);         // candidate for the installation date
inline constexpr auto sign_in_mode = num(2);                   // 0: everybody signs in; else automatic sign-in
inline constexpr auto device_list = mem(2);                    // the output devices offered, 23 characters each
inline constexpr auto earlier_install_date_2 = dte(4);         // candidate for the installation date
inline constexpr auto install_date = dte(5);
inline constexpr auto record_lock_time = num(5);               // soft-lock time-out in hours
inline constexpr auto version_check = num(6);                  // frequency of the software version check
inline constexpr auto online_account = str(7);                 // id (8) + the sealed password
inline constexpr auto default_toolbar = str(8);
inline constexpr auto start_count = num(9);                    // program starts
inline constexpr auto installation_uuid = str(12);
inline constexpr auto email_shot_state = num(13);              // above 0 while the e-mail shot engine runs
inline constexpr auto email_shot_request = str(13);            // "close" asks the engine to stop
inline constexpr int start_up_slots = 12;                      // slots start-up makes sure of
}  // namespace sys_st

// ---- Company settings `ac_st`: the settings read or written outside the creation defaults.
namespace ac_st {
using namespace detail;
// Sales ledger (slots 1 to 50 and 451 to 458; the sales ledger settings window owns
// them, sales/sl_settings.h reads and writes them as one map). Nominal accounts are
// internal codes (ac_ncode) in the first 8 characters of st_str; Y/N flags one letter
// at position 1 of st_str unless stated; choices the item's position (1 = first).
inline constexpr auto sl_adjustment_account = str(1);
inline constexpr auto sl_debit_note_account = str(2);
inline constexpr auto sl_write_off_account = str(3);
inline constexpr auto sl_debtors_control = str(4);
inline constexpr auto sl_default_department = str(5);          // department code (8)
inline constexpr auto sl_esd_account = str(6);                 // early settlement discount account
inline constexpr auto sl_account_code_format = str(7);         // "A" letter / "9" digit per character; blank: none
inline constexpr auto sl_esd_invoice_text = mem(9);            // early settlement text printed on invoices
inline constexpr auto sl_text_document_message = mem(4);       // company message of the text documents
inline constexpr auto sl_html_decimals = str(25);              // eleven digits: decimals of the HTML fields
// Starting folders of saved sales documents (st_mem): HTML 21 to 28, PDF 29 to 36, each in
// the order invoice, statement, delivery note, advice note, proforma, estimate, receipt,
// refund advice.
inline constexpr MemoSlot sl_html_folder_first = mem(21), sl_pdf_folder_last = mem(36);
inline constexpr auto sl_opening_balances = str(14);
inline constexpr auto sl_names_upper_case = str(18);           // Y/N
inline constexpr auto sl_internal_control = str(20);           // internal sales control (customers of status 5)
inline constexpr auto sl_quantity_format = str(21);            // "9" and "."; blank: the form's own
inline constexpr auto sl_price_format = str(22);
inline constexpr auto sl_statement_age = num(23);              // days: statements print every item up to this age
inline constexpr auto sl_wide_invoice_form = str(23);          // Y/N
inline constexpr auto sl_payment_button = num(24);             // 1 regular payment, 2 cash payment (POS)
inline constexpr auto sl_close_after_posting = str(26);        // Y/N
inline constexpr auto sl_minimum_postings = str(27);           // "Y": one leg per account, not per line
inline constexpr auto sl_duplicate_lines_check = str(28);      // Y/N
inline constexpr auto sl_zero_total_posting = str(29);         // Y/N
inline constexpr auto sl_first_field = num(29);                // 1 tax date, 2 quantity of the first line
inline constexpr auto sl_edit_flags = str(30);                 // four Y/N: invoices, proformas, advice notes, estimates
inline constexpr auto sl_allocation_date = num(30);            // 1 today, 2 the transaction's date
inline constexpr auto sl_discount_account = str(31);           // whole-document discounts
inline constexpr auto sl_markup_cost_method = num(31);         // 1 FIFO, 2 LIFO, 3 AVCO, 4 LIST, 5 LAST
inline constexpr auto sl_discount_rounding = num(32);          // 1 none, 2 1%, 3 .5%, 4 .25%, 5 .1%
inline constexpr auto sl_payment_type = str(33);               // default payment type code (8)
inline constexpr auto sl_images_folder = str(34);
inline constexpr auto sl_today_date = str(36);                 // Y/N: documents start with today's date
inline constexpr auto sl_costs_editable = str(37);             // Y/N
inline constexpr auto sl_below_cost_warning = str(38);         // Y/N
inline constexpr auto sl_back_dating = str(39);                // Y/N
inline constexpr auto sl_concerned_action = num(39);           // 1 nothing, 2 warn, 3 supervisor, 4 refuse
inline constexpr auto sl_stopped_action = num(40);             // the same for stopped accounts
inline constexpr auto sl_list_dates = str(41);                 // ten From/To pairs of 2-digit presets (40)
inline constexpr auto sl_no_description_action = num(41);      // 1 to 9
inline constexpr auto sl_cis_account = str(42);                // construction-industry deductions
inline constexpr auto sl_cis_rate = num(42);                   // percent, 2 decimals (app_cis)
inline constexpr auto sl_reverse_charge_text = mem(42);
inline constexpr auto sl_ecsl_user = str(43);                  // sealed, 64 characters; blank: none
inline constexpr auto sl_ecsl_live = num(43);                  // 0 test service, 1 live
inline constexpr auto sl_ecsl_password = str(44);              // sealed, 64 characters
inline constexpr auto sl_ecsl_period = num(44);                // 1 monthly, 2 quarterly
inline constexpr auto sl_ecsl_branch_postcode = str(45);       // branch (3 digits) + post code (8)
inline constexpr auto sl_email_subject = num(46);              // 1 description, 2 P/O, 3 sales rep, 4 department
inline constexpr auto sl_print_cis = str(47);                  // Y/N
inline constexpr auto sl_account_months = num(47);             // 1 to 999
inline constexpr auto sl_batch_confirm = str(48);              // Y/N
inline constexpr auto sl_advice_line_text = str(49);           // up to 25 characters
inline constexpr auto sl_advice_lines = num(49);               // 1 "Y", 0 "N"
inline constexpr auto sl_description_assist = num(50);         // 1 autocomplete, 2 stock items, 3 none
inline constexpr auto sl_zero_cost_warning = str(451);         // Y/N
inline constexpr auto sl_after_invoice = num(451);             // 0 do not allocate, 1 when in credit, 2 always
inline constexpr auto sl_no_cost_warning = str(452);           // Y/N
inline constexpr auto sl_receipt_layout = num(452);            // 1 basic, 2 company details, 3 and logo
inline constexpr auto sl_batch_invoice_carry = str(453);       // five Y/N
inline constexpr auto sl_batch_payment_carry = str(454);       // four Y/N
inline constexpr auto sl_statement_email_form = num(454);      // 1 attach PDF, 2 attach HTML, 3 HTML in the body
inline constexpr auto sl_statement_message = mem(5);           // printed at the foot of the text statement
inline constexpr auto sl_esd_tax_code = str(457);              // early settlement discount: its tax code
inline constexpr auto sl_esd_method = num(457);                // 1 incl. tax, 2 excl. tax, 3 discount reduces tax
inline constexpr auto sl_esd_posting = num(458);               // 1 with tax, 2 without (app_esd_sl_tax)
// Purchase ledger.
inline constexpr auto pl_creditors_control = str(54);          // ac_ncode (first 8) of the creditors control
inline constexpr auto pl_default_department = str(55);         // first 8: department of purchase postings
inline constexpr auto pl_esd_account = str(56);                // ac_ncode (first 8): early settlement taken
inline constexpr auto pl_new_supplier_country = str(58);       // first 8: a new supplier's country
inline constexpr auto pl_new_supplier_payment_type = str(59);  // first 8: its preferred payment type
inline constexpr auto pl_new_supplier_terms_type = num(65);    // 1 to 4
inline constexpr auto pl_new_supplier_currency = str(66);      // first 8: its currency
inline constexpr auto pl_new_supplier_credit_period = num(66); // days (whole part)
inline constexpr auto pl_new_supplier_credit_limit = num(67);  // whole part
inline constexpr auto pl_mandatory_inputs = str(69);           // nine "M" flags of the supplier window's inputs
inline constexpr auto pl_cheque_layout_print = num(96);        // layout code: file "PLC" + 5 digits
inline constexpr auto pl_cheque_layout_pdf = num(97);
inline constexpr auto pl_images_folder = str(60);
inline constexpr auto pl_tax_codes_allowed = str(75);          // "Y": tax codes may be entered
inline constexpr auto pl_new_supplier_tax_code = str(78);
inline constexpr auto pl_account_code_format = str(57);         // "9" a digit place, any other character any; blank: none
inline constexpr auto pl_names_upper_case = str(62);            // "Y": supplier name and address in capitals
inline constexpr auto pl_esd_tax_code = str(501);
inline constexpr auto pl_esd_posting = num(502);               // 1 with tax, 2 without (app_esd_pl_tax)
// The rest of the purchase ledger settings window's map (purchase/pl_settings.h reads
// and writes them as one map; the order settings and the supplier defaults own the
// other fields of slots 51 to 99).
inline constexpr auto pl_adjustment_account = str(51);
inline constexpr auto pl_debit_note_account = str(52);         // debit notes issued
inline constexpr auto pl_write_off_account = str(53);
inline constexpr auto pl_signature_image = mem(53);            // cheque signature image file
inline constexpr auto pl_debit_note_message = mem(54);         // up to 7 lines printed on debit notes
inline constexpr auto pl_remittance_pdf_folder = mem(55);
inline constexpr auto pl_remittance_html_folder = mem(56);
inline constexpr auto pl_payment_type = str(61);               // default payment type code (8)
inline constexpr auto pl_opening_balances = str(64);
inline constexpr auto pl_accruals_account = str(67);
inline constexpr auto pl_prepayments_account = str(68);
inline constexpr auto pl_quantity_format = str(71);            // "9" and "."; blank: the form's own
inline constexpr auto pl_price_format = str(72);
inline constexpr auto pl_cis_account = str(76);                // construction-industry deductions
inline constexpr auto pl_minimum_postings = str(77);           // "Y": one leg per account, not per line
inline constexpr auto pl_no_description_action = num(78);      // 1 first text line, 2 first analysis code, 3 its description
inline constexpr auto pl_first_field = num(79);                // 1 tax date, 2 quantity of the first line
inline constexpr auto pl_cis_operated = str(80);               // Y/N (app_pl_cis)
inline constexpr auto pl_cis_tax_office = str(81);             // 3 digits
inline constexpr auto pl_cis_utr = num(81);                    // unique tax reference, 10 digits
inline constexpr auto pl_cis_accounts_office = str(82);        // 999UU99999999
inline constexpr auto pl_cis_status = num(82);                 // 1 sole trader, 2 partnership, 3 company, 4 trust
inline constexpr auto pl_cis_user = str(83);                   // sealed, 64 characters; blank: none
inline constexpr auto pl_cis_return_live = num(83);            // 0 test service, 1 live (app_uk_cis_return_test)
inline constexpr auto pl_cis_password = str(84);               // sealed, 64 characters
inline constexpr auto pl_cis_verify_live = num(84);            // 0 test service, 1 live (app_uk_cis_verify_test)
inline constexpr auto pl_new_after_posting = str(85);          // Y/N
inline constexpr auto pl_allocation_date = num(86);            // 1 today, 2 the transaction's date
inline constexpr auto pl_tax_office_reference = str(87);       // employer PAYE reference, up to 10
inline constexpr auto pl_stock_selection = num(88);            // 1 "Y", 0 "N"
inline constexpr auto pl_batch_confirm = str(88);              // Y/N
inline constexpr auto pl_stock_update = num(89);               // 1 "Y", 0 "N"
inline constexpr auto pl_last_cost = str(89);                  // Y/N
inline constexpr auto pl_copy_order_text = num(90);            // 1 "Y", 0 "N"
inline constexpr auto pl_remittance_after_allocation = num(91); // 1 "Y", 0 "N"
inline constexpr auto pl_list_dates = str(92);                 // five From/To pairs of 2-digit presets (20)
inline constexpr auto pl_order_quantity = num(93);             // 1 ordered, 2 received
inline constexpr auto pl_batch_invoice_carry = str(93);        // five Y/N
inline constexpr auto pl_batch_payment_carry = str(94);        // four Y/N
inline constexpr auto pl_credit_exclude_days = num(94);        // credit control: balances this many days old left out
inline constexpr auto pl_ask_payment = num(95);                // 1 never, 2 cash account, 3 with default method
inline constexpr auto pl_cheque_pdf_folder = mem(96);
inline constexpr auto pl_esd_method = num(501);                // 1 incl. tax, 2 excl. tax, 3 discount reduces tax
inline constexpr auto pl_esd_auto = str(502);                  // Y/N: discount posted with the payment
// Nominal ledger.
inline constexpr auto nl_auto_periods = num(102);              // 1: periods made on demand while posting
inline constexpr auto nl_periods_in_year = num(104);           // 1 to 99
inline constexpr auto sales_payment_account = str(104);        // ac_ncode (8): bank account of new sales payment types
inline constexpr auto purchase_payment_account = str(105);         // ac_ncode (8): of new purchase payment types
inline constexpr auto nl_period_type = num(108);               // 1 to 6
inline constexpr auto nl_asset_account = str(106);             // ac_ncode (first 8) of a new asset type's asset account
inline constexpr auto nl_depreciation_account = str(107);         // ... its depreciation expense account
inline constexpr auto nl_accumulated_account = str(108);          // ... its accumulated depreciation account
inline constexpr auto nl_depreciation_basis = num(109);        // 1 by account period, 2 by date
inline constexpr auto nl_opening_balances = str(110);          // ac_ncode of the opening-balance account
inline constexpr auto nl_allow_edit = num(111);                // 0 / 1
inline constexpr auto nl_allow_delete = num(112);              // 0 / 1
inline constexpr auto nl_suspense = str(121);                  // ac_ncode of the suspense account
inline constexpr auto nl_statement_columns = num(124);         // cash statement amounts: 1 Out first, 2 In first
inline constexpr auto analysis_linked = str(122);              // "N": analysis codes not linked to nominal accounts
inline constexpr auto nl_images_folder = str(124);
inline constexpr auto nl_new_cash_reconcile = num(125);         // 1 no reconcile option, 2 offered unticked, 3 ticked
inline constexpr auto nl_tran_desc_parts = str(126);           // four Y/N flags: account, type, reference, description
inline constexpr auto tax_submission_method = num(128);        // 0 none, 1 old XML, 2 MTD, 3 MTD with spreadsheet
inline constexpr auto payroll_accounts = mem(141);             // twelve internal nominal codes
inline constexpr auto nl_setting_144 = str(144);
// The nominal ledger settings window: default accounts (ac_ncode), posting and
// statement options, and the sales-tax set-up with its gateway login.
inline constexpr auto nl_default_sales_analysis = str(101);
inline constexpr auto nl_default_purchase_analysis = str(102);
inline constexpr auto nl_default_tax_code = str(103);
inline constexpr auto nl_default_sales_payment = str(104);
inline constexpr auto nl_default_purchase_payment = str(105);
inline constexpr auto nl_till_float = str(109);
inline constexpr auto nl_retained_profit_name = str(111);
inline constexpr auto nl_revaluation = str(112);
inline constexpr auto nl_statement_dates = num(120);             // 1 to 7
inline constexpr auto nl_capital_name = str(120);
inline constexpr auto nl_statement_order = num(121);             // 1 ascending, 2 descending
inline constexpr auto tax_period_length = num(122);
inline constexpr auto tax_period_unit = num(123);                // 1 days, 2 weeks, 3 months, 4 months (end)
inline constexpr auto nl_cross_reconcile = str(123);             // "Y" / "N"
inline constexpr auto tax_gateway_user = str(127);               // sealed under the company data key
inline constexpr auto tax_submission_live = num(127);            // 1 live, else test mode
inline constexpr auto tax_gateway_password = str(128);           // sealed under the company data key
inline constexpr auto nl_transfer_retained = str(137);
inline constexpr auto nl_retained_profit = str(138);
inline constexpr auto nl_dividends = str(139);
inline constexpr auto nl_corporation_tax = str(140);
inline constexpr auto tax_last_period_end = dte(201);
inline constexpr auto tax_last_submission = dte(101);             // last return sent to the tax authority
inline constexpr auto postponed_vat_adjustment = num(143);        // for the period not yet closed
inline constexpr auto postponed_vat_statement = mem(143);
inline constexpr auto tax_scheme_sales = num(209);               // 1 standard (0 too), 2 cash accounting
inline constexpr auto tax_flat_rate_scheme = str(210);           // "Y" / "N"
inline constexpr auto tax_annual_accounting = str(211);          // "Y" / "N"
inline constexpr auto tax_scheme_purchases = num(213);
inline constexpr auto tax_flat_rate = num(230);
inline constexpr auto advance_payments_tax = num(238);           // 1: tax from the account's default code
// Stock.
inline constexpr auto sc_band_captions_1 = mem(151);
inline constexpr auto sc_band_captions_2 = mem(152);
inline constexpr auto sc_images_folder = str(155);
inline constexpr auto sc_adjustment_account = str(157);
inline constexpr auto sc_code_size = num(162);                 // trailing characters of sf_sku that form the part code
inline constexpr auto sc_surcharge_analysis = str(164);
inline constexpr auto sc_despatch_layout = num(167);           // layout code of the despatch note
inline constexpr auto sc_solvent_unit = str(151);
inline constexpr auto sc_weight_unit = str(152);
inline constexpr auto sc_engine_item_tax_code = num(152);      // tax code of items the stock engine creates
inline constexpr auto sc_default_sales_analysis = str(153);
inline constexpr auto sc_reservation_days = num(153);
inline constexpr auto sc_delivery_pdf_folder = mem(153);
inline constexpr auto sc_default_purchase_analysis = str(154);
inline constexpr auto sc_next_delivery_note = num(154);
inline constexpr auto sc_delivery_html_folder = mem(154);
inline constexpr auto sc_cost_method = num(155);               // valuation method, 1 FIFO .. 5 LAST
inline constexpr auto sc_default_unit = str(156);
inline constexpr auto sc_default_update_supplier_cost = num(157);  // 0 no, else yes
inline constexpr auto sc_default_sales_discount = str(158);
inline constexpr auto sc_default_commission_type = num(158);
inline constexpr auto sc_default_purchase_discount = str(159);
inline constexpr auto sc_default_commission = num(159);
inline constexpr auto sc_stock_account = str(160);              // ac_ncode of the stock asset account
inline constexpr auto sc_default_tax_codes = str(161);          // goods (1-2), services (3-4)
inline constexpr auto sc_quote_days = num(161);
inline constexpr auto sc_retail_includes_tax = str(162);        // "Y" / "N"
inline constexpr auto sc_delivery_print_layout = num(163);
inline constexpr auto sc_standard_markups = str(163);           // bands 1-5, 6 characters each
inline constexpr auto sc_surcharge_tax_code = num(164);
inline constexpr auto sc_opening_balance_reason = str(165);
inline constexpr auto sc_markup_cost_method = num(165);
inline constexpr auto sc_convert_supersessions = str(166);      // "Y" / "N"
inline constexpr auto sc_list_date_ranges = str(167);           // eight presets, 2 characters each
inline constexpr auto sc_bar_code_input = str(168);             // "Y": bar codes accepted in stock codes
// Parts counter.
inline constexpr auto gw_counter_account = str(301);            // internal code (8) of the default counter account
inline constexpr auto gw_counter_department = str(303);         // default department of a sale (8)
inline constexpr auto gw_counter_description = str(305);        // default description of a sale (20)
inline constexpr auto gw_counter_sales_analysis = str(306);     // analysis code offered for typed lines (8)
inline constexpr auto gw_counter_tax_code = str(308);           // tax code offered for typed lines (1)
inline constexpr auto gw_counter_overriding_analysis = str(309);  // when set, every part sold takes this code
inline constexpr auto gw_counter_discount_mode = num(311);      // 2: prices fixed, no whole-sale discount
inline constexpr auto sc_short_stock_action = num(168);         // 1 ignore, 2 warn, 3 prevent the sale
inline constexpr auto sc_mandatory_inputs = str(169);           // "M" or blank: description, commodity, price
inline constexpr auto sc_delivery_pdf_layout = num(169);
inline constexpr auto sc_low_stock_mode = num(171);             // 1 .. 4
inline constexpr auto sc_adjustment_authorisation = num(172);   // 1 .. 3
inline constexpr auto sc_stock_take_reason = str(173);
inline constexpr auto sc_stock_take_cost_method = num(173);
inline constexpr auto sc_default_bar_code_layout = str(174);
inline constexpr auto sc_supersession_action = num(174);        // 1 merge item data, 2 do not
// Purchase orders and ledger settings the stock engine reads.
inline constexpr auto po_retail_update = num(85);               // 1 never, 2 when higher, 3 always
// Purchase order settings (purchase/po_settings.h reads and writes them whole; the order
// number counter is counter::po_order, the layouts layout_poop_* and html_layouts_pl).
inline constexpr auto po_pdf_folder = mem(57);                  // folder of orders saved as PDF
inline constexpr auto po_html_folder = mem(58);                 // folder of orders saved as HTML
inline constexpr auto po_extra_lines = num(61);                 // 1: the item's extra description lines
inline constexpr auto po_message = mem(62);                     // printed on every order
inline constexpr auto po_delivery_address = mem(63);            // own default; empty: the company's
inline constexpr auto po_quantity_decimals = num(64);           // 0 to 2
inline constexpr auto po_number_taken = num(73);                // below 2 at opening, 2 at the first save
inline constexpr auto po_edit_after_creation = str(73);         // Y/N, stored only
inline constexpr auto po_cost_method = num(75);                 // 1 FIFO .. 5 LAST; 0 or less: 4
inline constexpr auto po_sell_decimals = num(76);               // 0 to 6
inline constexpr auto po_cost_decimals = num(77);               // 0 to 6
inline constexpr auto po_delete_on_order = str(79);             // "Y": orders on order may be deleted
inline constexpr auto po_last_cost = str(86);                   // "Y": the last cost when below the list cost
inline constexpr auto po_default_output = str(91);              // device code, matched as a prefix
inline constexpr auto po_supplier_part_line = num(92);          // non-zero: the supplier's part code line
inline constexpr auto po_cost_override = str(95);               // "Y": the supplier cost routine decides
inline constexpr auto pl_fill_purchase_analysis = str(90);      // "Y": fill an empty st_pacode
// General settings.
inline constexpr auto lines_per_page = num(201);               // A4 text reports; below 5: 58
inline constexpr auto data_structure_version = str(201);
inline constexpr auto working_date = dte(202);                // fixed working date; empty: today's date
inline constexpr auto smtp_host = str(205);                    // sealed under the company data key
inline constexpr auto smtp_name = str(206);                    // sealed likewise
inline constexpr auto form_offset = num(207);                  // new form offset in pixels
inline constexpr auto company_data_key = str(207);             // sealed under the installation key
inline constexpr auto smtp_port = num(208);
inline constexpr auto wide_lines_per_page = num(211);          // A3 text reports
inline constexpr auto smtp_password = str(212);                // sealed under the company data key
inline constexpr auto screen_dump_folder = str(214);
inline constexpr auto tax_short_names = str(215);              // four 6-character level names
inline constexpr auto tax_long_names_12 = str(216);            // 30-character names of levels 1 and 2
inline constexpr auto smtp_ssl = num(216);                     // 0 not required, 1 enabled
inline constexpr auto tax_long_names_34 = str(217);            // 30-character names of levels 3 and 4
inline constexpr auto tax_bases = str(218);                    // one compounding digit per level
inline constexpr auto document_device = str(219);              // default output device code for documents
inline constexpr auto email_system = num(219);                 // 1..5; 0 not chosen
inline constexpr auto test_email_address = str(220);
inline constexpr auto keep_years = num(221);                   // minimum keep period in years
inline constexpr auto general_images_folder = str(224);
inline constexpr auto module_flags = str(226);
inline constexpr auto smtp_tls = num(229);                     // 0 not required, 1 enabled
inline constexpr auto smtp_auth = num(232);                    // authorisation method
inline constexpr auto user_count = num(234);                   // users inside the company; never below 0
inline constexpr auto advance_payments_reporting = num(237);
inline constexpr auto save_pdf_path = str(239);                // st_num 1: the folder last used is kept
inline constexpr auto save_html_path = str(240);
inline constexpr auto save_csv_path = str(241);
inline constexpr auto save_text_path = str(242);
// Default document layouts (layout codes; the print and the PDF layout of each kind).
inline constexpr NumberSlot layout_slip_print = num(3), layout_slip_pdf = num(33);
inline constexpr NumberSlot layout_slsp_print = num(2), layout_slsp_pdf = num(34);
inline constexpr NumberSlot layout_sldp_print = num(11), layout_sldp_pdf = num(35);
inline constexpr NumberSlot layout_slap_print = num(26), layout_slap_pdf = num(36);
inline constexpr NumberSlot layout_slpp_print = num(27), layout_slpp_pdf = num(37);
inline constexpr NumberSlot layout_slep_print = num(28), layout_slep_pdf = num(38);
inline constexpr NumberSlot layout_plrp_print = num(54), layout_plrp_pdf = num(58);
inline constexpr NumberSlot layout_pldp_print = num(55), layout_pldp_pdf = num(59);
inline constexpr NumberSlot layout_scdp_print = num(163), layout_scdp_pdf = num(169);
inline constexpr NumberSlot layout_poop_print = num(63), layout_poop_pdf = num(74);
inline constexpr NumberSlot layout_spep_print = num(366), layout_spep_pdf = num(367);
inline constexpr NumberSlot layout_soop_print = num(368), layout_soop_pdf = num(369);
inline constexpr NumberSlot layout_sodp_print = num(373), layout_sodp_pdf = num(374);
// The default print and PDF layout slots of each three-letter layout type.
struct DocumentLayoutSlots {
    const char* type;  // "SLI" invoices and credit notes, "SLS" statements, ...
    NumberSlot print, pdf;
};
inline constexpr DocumentLayoutSlots document_layout_slots[] = {
    {"SLI", layout_slip_print, layout_slip_pdf}, {"SLS", layout_slsp_print, layout_slsp_pdf},
    {"SLD", layout_sldp_print, layout_sldp_pdf}, {"SLA", layout_slap_print, layout_slap_pdf},
    {"SLP", layout_slpp_print, layout_slpp_pdf}, {"SLE", layout_slep_print, layout_slep_pdf},
    {"PLR", layout_plrp_print, layout_plrp_pdf}, {"PLD", layout_pldp_print, layout_pldp_pdf},
    {"SCD", layout_scdp_print, layout_scdp_pdf}, {"POO", layout_poop_print, layout_poop_pdf},
    {"SPE", layout_spep_print, layout_spep_pdf}, {"SOO", layout_soop_print, layout_soop_pdf},
    {"SOD", layout_sodp_print, layout_sodp_pdf},
};
// The HTML layouts of each area, 5 characters per kind, side by side.
inline constexpr TextSlot html_layouts_sl = str(24), html_layouts_pl = str(74), html_layouts_sp = str(366);
// Prospecting, orders, HR and payroll.
inline constexpr auto sp_images_folder = str(351);
inline constexpr auto so_images_folder = str(352);
inline constexpr auto so_stock_by_invoice = mem(373);        // first character "2": the invoice books the stock out
inline constexpr auto sp_quote_images_folder = str(377);
inline constexpr auto sp_marketing_images_folder = str(378);
inline constexpr auto em_working_hours = str(401);             // five days of 15 characters
inline constexpr auto em_payroll_410 = num(410);
inline constexpr auto em_payroll_411 = num(411);
inline constexpr auto em_tax_authority = str(420);             // st_mem: the six payslip captions
inline constexpr int least_slots = 405;   // a data set's ac_st holds at least this many slots
inline constexpr int most_slots = 1000;   // and never more than this
}  // namespace ac_st

// ---- Counters of `ac_st` (st_num: the next number), by what they number.
namespace counter {
using namespace detail;
inline constexpr NumberSlot sl_transaction = num(1), sl_account = num(6), sl_delivery_address = num(7),
                             sl_contact = num(10);
// Sales document numbers, taken at posting when no reference was typed; the re-index
// leaves them alone. Slot 455 numbers the internal documents of the parts counter
// (slot 24's st_num is the payment button option); 231 the edit chains.
inline constexpr NumberSlot sl_invoice = num(4), sl_credit_note = num(5), sl_advice_note = num(13),
                             sl_proforma = num(14), sl_estimate = num(25), sl_edit_chain = num(231),
                             sl_internal_document = num(455);
inline constexpr NumberSlot pl_transaction = num(51), pl_remittance = num(52), pl_debit_note = num(53), pl_account = num(56),
                             pl_factor = num(57), pl_contact = num(60), po_order = num(62), pl_cheque_run = num(98);
inline constexpr NumberSlot pl_cheque_sequence = num(99);  // next cheque number, 0 or more
inline constexpr NumberSlot nl_posting = num(101), nl_recurring = num(103), nl_asset = num(105),
                             nl_account = num(106), nl_group = num(107), nl_import = num(117);
inline constexpr NumberSlot sc_movement = num(151), sc_item = num(156), sc_document = num(160);
inline constexpr NumberSlot report_run = num(202), diary = num(203), batch = num(204), dispute = num(205),
                             letter = num(206), reminder = num(212), cash_up = num(215), email = num(217),
                             document_link = num(220), vehicle = num(227);
inline constexpr auto gw_estimate = num(301);
inline constexpr NumberSlot sp_prospect = num(351), sp_contact = num(352), sp_lead = num(353), so_order = num(355),
                             so_item = num(356), sp_delivery_address = num(363), sp_estimate = num(364),
                             sp_diary_link = num(375), sp_document = num(376), sp_price_list = num(395),
                             so_tracking = num(396), so_hire_contract = num(397);
inline constexpr NumberSlot em_employee = num(401), em_pension = num(404), em_payroll = num(408);
}  // namespace counter

}  // namespace acc::data
