// Everything that belongs to the open company, in one value.
//
// A CompanyContext is built whole by read_company_context (from sys_co, the company's
// settings ac_st, its periods nl_pd, its tax codes ac_cd and the user's rights sys_up)
// and handed to the session, which swaps it in with one assignment. Once handed over
// it is never changed: windows read it through `Session::company()`; a settings window
// that stored new values asks for a fresh one with `Session::refresh_company()`.
// While no company is open the session holds a context with an empty `app_ledger`
// that still carries the region values (country, currency, ledger names) and the
// rights last in force.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/tax.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {

class Session;

// A company's folders, each ending in "/".
struct CompanyFolders {
    std::string data, reports, layouts, docs;
};
// The folder that holds a company's folders, ending in "/": base/ledgers/CODE/, or the
// alternative location when co_path is given.
std::string company_root(std::string_view base_path, std::string_view code, std::string_view co_path);
// Under company_root.
CompanyFolders company_folders(const std::string& base_path, const std::string& code, const std::string& co_path);

struct CompanyContext {
    // ---- Identity and region.
    std::string app_ledger;         // company code (8); empty when no company is open
    std::string app_company;        // company name
    std::string app_iso3166_3;      // company country (or the region's while none is open)
    std::string app_currency;       // base currency
    std::string app_sl = "Sales Ledger", app_pl = "Purchase Ledger", app_nl = "Nominal Ledger",
                app_sc = "Stock Control";

    // ---- Folders, each ending in "/".
    std::string app_data_path;      // data folder
    std::string app_report_path;    // reports folder
    std::string app_layout_path;    // layouts folder
    std::string app_document_path;  // docs folder

    // ---- The signed-in user's rights in this company: one digit per area.
    std::string user_profile = std::string(100, '0');

    // ---- Account periods and the current period and financial year (dates.h, codes.h).
    std::vector<std::string> app_prds;  // every period (see period_entry), sorted, ended by "99990101"
    std::string app_year;               // current account year (4)
    std::string app_period;             // current period number, right-aligned (2)
    Date app_prd_sdate, app_prd_edate;  // first and last day of the current period
    Date app_prd_prev_end1;             // end of the previous account period (blank: not set)
    Date app_prd_prev_end2;             // end of the period before that (blank: not set)
    Date app_fys, app_fye;              // first and last day of the financial year
    int app_prd_last = 0;               // number of account periods in the current year
    Date app_date_fixed;                // fixed working date from the settings; blank: today's date
    // Cut-off of the minimum keep period (slot 221's years before the working date at
    // opening): a supplier whose newest history transaction is older may be deleted.
    Date app_keep_date;

    // ---- The last backup of the company's data (blank, empty: none recorded yet).
    Date app_backup;
    std::string app_backtm;  // its time, "HH:MM..."

    // ---- Sales tax.
    std::array<std::string, tax_level_count> app_tax_level{};  // app_tax1..app_tax4; empty: level not in operation
    TaxTables app_tax_tables;           // app_tax_rate and app_tax_desc, as tax_get_tables reads them
    std::string app_tax = "VAT";        // the company's name for its sales tax
    std::string app_tax_short = "VAT";  // its short name
    bool app_istax = false;             // registered for sales tax
    bool app_istax_pl = false;          // tax recorded on purchases
    bool app_notax = false, app_notax_pl = false;  // the sales / purchase ledger runs without tax
    int app_esd_sl_tax = 0, app_esd_pl_tax = 0;    // 2: early settlement discount posted without a tax element

    // ---- Ledger settings and wording the menus and windows read.
    bool app_pl_cis = false;                   // construction-industry subcontractors on the purchase side
    Decimal app_cis;                           // construction-industry deduction rate on sales (slot 42)
    // The sales ledger's settings kept with the company (the sales ledger settings
    // window stores them and asks for a fresh context): the rounding of discount
    // percentages (slot 32: the divisor and the decimals shown), the opening date
    // ranges of the sales lists (slot 41, the 40 characters as stored) and whether EC
    // Sales Lists go to the tax authority's test service (slot 43).
    int app_sl_disc_round = 100;
    std::string app_sl_disc_dec = ".99";
    std::string sl_list_date_from_to;
    bool app_uk_ecsl_vat_test = true;
    // The purchase ledger's (its settings window stores them): the opening date ranges of
    // the purchase lists (slot 92, the 20 characters as stored) and whether CIS returns and
    // verification requests go to the tax authority's test service (slots 83, 84; GB only).
    std::string pl_list_date_from_to;
    bool app_uk_cis_return_test = false, app_uk_cis_verify_test = false;
    int app_uk_hmrc_vat_method = 0;            // 0 none, 1 old XML, 2 MTD, 3 MTD with spreadsheet
    std::string app_area;                      // trading area ("EC")
    std::string app_payroll;                   // "GBR": United Kingdom payroll, else international
    std::string app_term_debtors = "Debtors", app_term_creditors = "Creditors";
    std::string app_term_p_and_l = "Profit and Loss";
    std::string app_so_user_code_desc;         // caption of the order/estimate user-defined codes
    std::string app_sl_code = "S/L";           // sales posting source; "S/L" takes the -uk guides
    std::string app_pl_code = "P/L";           // purchase posting source
    // The customer transaction windows: whether a window opened for a given transaction
    // picks it up for allocation, and the word for a cheque in their captions.
    bool app_sl_pickup_tran = true;
    bool app_pl_pickup_tran = true;  // the same for the supplier transaction windows
    std::string app_cheque = "Cheque";
    // Nominal ledger settings (slot 126): which parts make up the description of a leg
    // posted from a customer or supplier transaction (get_nl_tran_desc).
    bool app_nl_tran_inc_accno = true, app_nl_tran_inc_trantype = true, app_nl_tran_inc_ref = true,
         app_nl_tran_inc_desc = true;
    // Whether nominal postings made by the other ledgers may be edited / deleted in the
    // nominal ledger (slots 111 / 112), and whether analysis codes follow the nominal
    // accounts (slot 122, "Y").
    int app_nl_allow_edit = 1, app_nl_allow_delete = 0;
    bool app_nl_link = false;
    // Stock settings (slots 155, 162, 167, 168, 171, 174): the valuation method, whether
    // retail prices include tax ("Y"/"N"), the stock code size, the list date presets,
    // the low-stock warning mode (1 none .. 4 either level), whether bar codes are
    // accepted in stock code fields and the default bar code layout.
    int app_sc_get_cost_method = 0;
    std::string app_sc_taxinc = "N";
    int app_sc_codesize = 20;
    std::string sc_list_date_from_to;
    int app_sc_low_stock = 1;
    bool app_sc_bar_code = false;
    std::string sc_barcode_default_layout;
    std::optional<int> app_offset;             // new form offset; none: the slot is missing
    // Background picture per area of window names; empty: none.
    std::string app_picture_sl, app_picture_pl, app_picture_nl, app_picture_sc, app_picture_so,
        app_picture_sp, app_picture_po, app_picture_st, app_picture_gw, app_picture_tf, app_picture_em,
        app_picture_ap;

    // ---- Output and e-mail settings kept for the company.
    std::string report_document_output_device;  // default device code for documents
    std::string app_logo_f;                     // the company's logo file (co_logo_f), trimmed
    int app_company_email_system = 0;           // 1..5; 0: not chosen
    std::string app_company_smtp_host, app_company_smtp_name, app_company_smtp_password;  // deciphered, trimmed
    int app_company_smtp_port = 0, app_company_smtp_ssl = 0, app_company_smtp_tls = 0, app_company_smtp_auth = 0;

    bool is_open() const { return !app_ledger.empty(); }
};

// The discount rounding of slot 32's choice into app_sl_disc_round and app_sl_disc_dec:
// 0 or 1 none (100, ".99"), 2 whole percent (1, ""), 3 half (2, ".9"), 4 quarter (4,
// ".99"), 5 tenth (10, ".9"); any other value leaves both as they are.
void set_sl_discount_rounding(CompanyContext& c, int choice);

// The ledger names of a country (ISO 3166 alpha-3): the GBR wording or the general one.
void set_ledger_names(CompanyContext& c, const std::string& iso3166);

// The rights string of a supervisor in any company: every area open with view, add and
// delete, every permission flag allowing, nominal access not restricted to cash and bank.
std::string supervisor_profile();

// The context of no open company after `from`: the region values and the rights stay.
CompanyContext no_company(const CompanyContext& from);

// The working date (`fixed`, or `today` when it is blank) and the current-period values
// that follow from `c.app_prds`: the period holding the working date, its year's first
// and last day and number of periods. No period holds it: year and period blank, the
// dates blank and no periods in the year.
void set_period_info(CompanyContext& c, Date fixed, Date today);

// Puts the open company's working date in force (`app_date`, and whether it follows
// today's date). With reload the context is first read again from the company's tables
// (Session::refresh_company), which takes the working date and the current period
// afresh; false, with nothing changed, when it cannot be read.
bool app_get_period_info(Session& s, bool reload);

// Reads the whole context of the company `code` (8 characters) for the signed-in user,
// from the tables of the company's own folders; the session, its folders and its data
// sessions are not touched. None when the company has no record. Throws the table
// layer's error when a table cannot be read. A supervisor gets supervisor_profile(),
// any other user the rights of their profile record; where there is none, no rights.
std::shared_ptr<const CompanyContext> read_company_context(Session& s, const std::string& code);

}  // namespace acc::frame
