// The row types of the data a new company starts with, and the tables themselves: the
// region values of each country the country list offers, the subdivision lists of the
// company window, the built-in chart of accounts with its codes, the tax code tables and
// the default settings slots of every ledger and module.
//
// The tables are plain arrays of rows, kept in the .cpp files of this folder; the
// creation run (create_ledgers.cpp) walks them in order and decides only the few values
// that depend on the company's country, modules and tax registration.
#pragma once

#include <climits>
#include <span>
#include <string_view>

namespace acc::company::defaults {

// ---- Regions: the values a country gives a new company.
struct TaxRate {
    std::string_view rate = {};  // percent, exact decimal text ("13.5")
    std::string_view desc = {};  // empty: the rate is not used
};

enum class DateOrderCode { dmy, mdy, ymd };

struct Region {
    std::string_view name;        // the country's name in the country list
    std::string_view iso2, iso3;  // ISO 3166 alpha-2 and alpha-3 codes
    std::string_view cu_code, cu_name, cu_pence;  // base currency, its name and its subunit
    bool cu_show;                 // the currency is shown with amounts
    std::string_view country;     // the country as the home country code describes it
    std::string_view cheque;      // the country's word for a cheque
    DateOrderCode date_order;
    std::string_view tx_name;     // name of the sales tax; empty: no sales tax or VAT system
    std::string_view tx_code;     // its short name
    int tx_type;                  // 0 a VAT system, otherwise a sales tax
    TaxRate rates[7] = {};
};
std::span<const Region> regions();

// ---- Subdivisions of the five countries that have a list in the company window.
struct Subdivision {
    std::string_view name = {};  // shown in the list
    std::string_view code = {};  // stored in co_state
    std::string_view rate = {};  // sales tax rate in percent (United States and Canada)
    std::string_view short_tax = {}, long_tax = {};  // tax names (Canada)
};
struct SubdivisionList {
    std::string_view iso2;
    std::string_view caption, prompt;
    std::span<const Subdivision> entries;
};
std::span<const SubdivisionList> subdivision_lists();

// ---- The built-in chart of accounts.
enum class When { always, gbr, not_gbr, uk_payroll_gbr, not_uk_payroll_gbr, uk_payroll };

struct Account {
    std::string_view accno, desc, rcode;
    int type;                 // 1 expense, 2 income, 3 asset, 4 liability, 5 equity
    bool cash;
    std::string_view ccode;   // cash-flow group
    int direct;               // 1 no, 2 payments received, 3 payments made, 4 both
    When when = When::always;
};
// Descriptions made from process values: "2200" the tax name, "9980"/"9990" the ledger codes.
inline constexpr std::string_view desc_tax_control = "=TAX";
inline constexpr std::string_view desc_sl_opening = "=SL";
inline constexpr std::string_view desc_pl_opening = "=PL";
std::span<const Account> chart();

struct AssetType {
    std::string_view code, desc, asset, dep_expense, acc_dep;
};
std::span<const AssetType> asset_types();

struct AnalysisCode {
    char type;  // 'S' sales, 'R' purchases
    std::string_view code, desc, account;
    int group;  // cd_rate (purchases only)
    int kind;   // cd_rate1: 1 goods, 2 labour, 3 service
    When when = When::always;
};
std::span<const AnalysisCode> analysis_codes();

// The cheque rows "CHQ" / "CHK" are chosen by the country's word for a cheque.
enum class PaymentWhen { always, cheque_word, other_word };
struct PaymentType {
    std::string_view code, desc, account;
    bool purchases;  // also written as a purchase payment type
    PaymentWhen when = PaymentWhen::always;
};
std::span<const PaymentType> payment_types();

struct Group {
    char type;  // 'N' report group, 'F' cash-flow group
    std::string_view code, desc;
    int position;
    int rate;   // report group: account type; cash-flow group: statement section
};
std::span<const Group> groups();

// ---- Tax codes.
struct TaxCode {
    int code;
    std::string_view desc, rate;
    std::string_view reverse;  // empty: not given
    int flag;                  // position of the one "Y" flag of cd_ncode5; 0 none
    std::string_view notes;    // empty: not given
};
std::span<const TaxCode> gb_tax_codes();
std::span<const TaxCode> nir_tax_codes();

struct IndiaTaxCode {
    std::string_view code, desc;
    std::string_view rate[4];  // levels 1 to 4
};
std::span<const IndiaTaxCode> india_tax_codes();

// ---- Simple codes: type, code, description (departments, adjustment reasons, ...).
struct SimpleCode {
    char type;
    std::string_view code, desc;
};
std::span<const SimpleCode> stock_reasons();
inline constexpr std::string_view paypal_types[] = {
    "Web Accept Payment", "Charge from Credit Card", "Update to eCheque Received",
    "PayPal Express Checkout Payment Received", "Mobile Express Checkout Payment Received", "Payment Received"};

// ---- Settings slots.
enum class Txt { none, text, account, iso3, currency, version };
enum class Dte { none, blank, today, install, yesterday };
inline constexpr long long no_num = LLONG_MIN;

struct Slot {
    int slot;
    Txt txt = Txt::none;
    std::string_view text = {};  // the text, or the visible account code of Txt::account
    long long num = no_num;
    Dte dte = Dte::none;
    const char* mem = nullptr;   // nullptr: the memo is not written
};
// Part of the slots that do not depend on the country, modules or registration.
std::span<const Slot> sales_slots();
std::span<const Slot> purchase_slots();
std::span<const Slot> nominal_slots_101();  // 101 to 109 (104 and 108 from the set-up answer)
std::span<const Slot> nominal_slots_110();  // 110 to 144 (122, 128 and 141 by the run)
std::span<const Slot> stock_slots();        // 153 to 174 (151, 152, 157 and 164 by the run)
std::span<const Slot> general_slots_201();  // 201 to 206
std::span<const Slot> general_slots_208();  // 208 to 213 and 218
std::span<const Slot> module_slots();       // till, motor trade, prospecting and orders, payroll

// Captions of the ten sales price bands (slots 151 and 152), ten 8-character names.
inline constexpr char band_captions[] =
    "Band 1  Band 2  Band 3  Band 4  Band 5  Markup 1Markup 2Markup 3Markup 4Markup 5";
// Captions of the payroll documents (slot 420), each padded to 30 characters.
inline constexpr std::string_view payroll_captions[] = {"Gros pay",   "Tax",          "Net pay",
                                                        "Hourly pay", "Basic salary", "Employer contributions:"};
// Accounts of the payroll postings (slot 141), in order.
inline constexpr std::string_view payroll_accounts[] = {"7100", "7110", "2500", "1200", "7120", "2510",
                                                        "7120", "2510", "6100", "6100", "6100", "2500"};

}  // namespace acc::company::defaults
