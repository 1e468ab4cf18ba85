// The built-in chart of accounts of a new company, in the order the accounts are
// numbered, with the codes that belong to it: asset types, sales and purchase analysis
// codes, payment types, report groups and cash-flow groups. Also the tax code tables of
// Great Britain, Northern Ireland and India and the stock adjustment reasons.
#include "company/data/defaults.h"

namespace acc::company::defaults {

namespace {
using W = When;
// The rows are not sorted by number throughout: 2610 stands before the second 1200, and 2500 and
// 7110 come last, so a lookup has to walk the table. A number can also occur twice. 1200, 1205 and
// 2500 each have two rows with opposite conditions in the last member, and accno alone is
// therefore no key until that condition has been applied. A row that leaves the last member out
// gets When::always. Descriptions that begin with "=" are markers to be replaced, not text to
// show.
constexpr Account chart_rows[] = {
    {"0020", "Plant and Machinery", "ASSETS", 3, false, "IAASSETS", 3},
    {"0021", "Plant and Machinery Depreciation", "ASSETS", 3, false, "", 1},
    {"0030", "Office Equipment", "ASSETS", 3, false, "IAASSETS", 3},
    {"0031", "Office Equipment Depreciation", "ASSETS", 3, false, "", 1},
    {"0040", "Furniture and Fittings", "ASSETS", 3, false, "IAASSETS", 3},
    {"0041", "Furniture and Fittings Depreciation", "ASSETS", 3, false, "", 1},
    {"0050", "Motor Vehicles", "ASSETS", 3, false, "IAASSETS", 3},
    {"0051", "Motor Vehicles Depreciation", "ASSETS", 3, false, "", 1},
    {"1000", "Stock", "ASSETS", 3, false, "IAASSETS", 3},
    {"1100", "Debtors Control (Trade)", "ASSETS", 3, false, "OAFRCUST", 1},
    {"1105", "Prepayments", "ASSETS", 3, false, "", 1},
    {"1200", "Bank - Current A/c", "ASSETS", 3, true, "", 1, W::gbr},
    {"1205", "Bank - Deposit A/c", "ASSETS", 3, true, "", 1, W::gbr},
    {"1610", "CIS Deductions Control", "ASSETS", 3, false, "IAASSETS", 3, W::gbr},
    {"2610", "CIS Withholding Control", "LIABS", 4, false, "OATXPAID", 3, W::gbr},
    {"1200", "Bank - Checking A/c", "ASSETS", 3, true, "", 1, W::not_gbr},
    {"1205", "Bank - Savings A/c", "ASSETS", 3, true, "", 1, W::not_gbr},
    {"1210", "Bank - PayPal", "ASSETS", 3, true, "", 1},
    {"1300", "Cash", "ASSETS", 3, true, "", 1},
    {"2100", "Creditors Control (Trade)", "LIABS", 4, false, "OAPDSUPP", 1},
    {"2105", "Accruals", "LIABS", 4, false, "", 1},
    {"2110", "Vouchers liability", "LIABS", 4, false, "", 1},
    {"2200", desc_tax_control, "LIABS", 4, false, "OATXPAID", 4},
    {"2300", "Loans", "LIABS", 4, false, "FAPDLOAN", 1},
    {"2400", "Internal Sales Control (Goods own use)", "LIABS", 4, false, "", 1},
    {"2510", "Pensions Liability", "LIABS", 4, false, "OAPAYROL", 3},
    {"2600", "Corporation Tax", "LIABS", 4, false, "OATXPAID", 3},
    {"2700", "Dividends Liability", "LIABS", 4, false, "", 3},
    {"3000", "Share Capital", "EQUITY", 5, false, "", 4},
    {"3100", "Retained Profit", "EQUITY", 5, false, "", 1},
    {"3300", "Drawings/Dividends", "EQUITY", 5, false, "FAPDDIV", 3},
    {"4000", "General Sales", "SALES", 2, false, "OAFRCUST", 2},
    {"4860", "Discounts Received", "SALES", 2, false, "OAFRCUST", 2},
    {"4990", "Transfer to Retained Profit", "", 2, false, "", 1},
    {"5000", "Cost of Goods Sold (COGS)", "COST", 1, false, "OAPDSUPP", 3},
    {"6000", "Advertising", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"6050", "Exhibiting", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"6100", "Sundry Items", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7000", "Rent", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7100", "Salaries", "EXPNS", 1, false, "OAPAYROL", 3},
    {"7120", "Pension (Employer Contributins)", "EXPNS", 1, false, "OAPAYROL", 3},
    {"7200", "Training & Education", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7300", "Rates/Council Tax", "EXPNS", 1, false, "OATXPAID", 3},
    {"7310", "Utilities", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7350", "Repairs & Maintenance", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7410", "Staff Amenities", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7430", "Telephone/Internet", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7440", "Printing & Stationary", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7510", "Fuel, Oil, Lubes, Service", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7520", "Maintenance (Vehicle Expenses)", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7530", "Insurance", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7610", "Local Travel", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7620", "Foreign Travel", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7630", "Subsistence", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7720", "Entertainment", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7810", "Accountancy & Audit Fees", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7820", "Other Professional Fees", "EXPNS", 1, false, "OAPDSUPP", 3},
    {"7840", "Cash short/over", "EXPNS", 1, false, "OAFRCUST", 1},
    {"7850", "Bad Debt Write Off", "EXPNS", 1, false, "OAFRCUST", 1},
    {"7860", "Discounts Given", "EXPNS", 1, false, "OAPDSUPP", 1},
    {"7910", "Interest Charges", "EXPNS", 1, false, "OAINPAID", 4},
    {"7920", "Bank Charges", "EXPNS", 1, false, "OAINPAID", 3},
    {"7930", "Currency Revaluation Losses/Gains", "EXPNS", 1, false, "OAPDSUPP", 1},
    {"7940", "PayPal Fees", "EXPNS", 1, false, "OAPDSUPP", 1},
    {"8001", "Plant and Machinery Depreciation", "EXPNS", 1, false, "", 1},
    {"8002", "Furniture and Fittings Depreciation", "EXPNS", 1, false, "", 1},
    {"8003", "Motor Vehicles Depreciation", "EXPNS", 1, false, "", 1},
    {"8004", "Office Equipment Depreciation", "EXPNS", 1, false, "", 1},
    {"9000", "Suspense", "", 1, false, "", 1},
    {"9970", "Other Opening Balances", "", 3, false, "", 1},
    {"9980", desc_sl_opening, "", 3, false, "", 1},
    {"9990", desc_pl_opening, "", 4, false, "", 1},
    {"2500", "HMRC PAYE Tax Liability", "LIABS", 4, false, "OATXPAID", 3, W::uk_payroll_gbr},
    {"2500", "Payroll Tax Liability", "LIABS", 4, false, "OATXPAID", 3, W::not_uk_payroll_gbr},
    {"7110", "Payroll Employer NI", "EXPNS", 1, false, "OATXPAID", 3, W::uk_payroll},
};

// Each row ties an asset account to its depreciation expense account and its accumulated
// depreciation account, and all three must exist in chart_rows. The accumulated account is the
// asset number plus one (0030 and 0031), but the expense number follows no such rule: EQUIP at
// 0030 uses 8004 while FURN at 0040 uses 8002. The expense account therefore has to be read from
// the row and cannot be worked out from the asset number.
constexpr AssetType asset_rows[] = {
    {"PLANT", "Plant & Machinery", "0020", "8001", "0021"},
    {"EQUIP", "Office Equipment", "0030", "8004", "0031"},
    {"FURN", "Furniture & Fittings", "0040", "8002", "0041"},
    {"VEH", "Motor Vehicles", "0050", "8003", "0051"},
};

// The key is type and code together, because MISC and LAB occur under both 'S' and 'R' with
// different accounts: sales labour goes to 4000, purchased labour to 6100. Every account named
// here is an unconditional row of chart_rows, so no code can point at an account that its company
// was not given. The sales code VOUCHER names 2110, a liability, where the other sales codes name
// the income account 4000. Group is 0 on the sales rows and runs from 1 to 3 on the purchase rows.
constexpr AnalysisCode analysis_rows[] = {
    {'S', "MISC", "Miscellaneous", "4000", 0, 1},
    {'S', "VOUCHER", "Vouchers", "2110", 0, 1},
    {'S', "LAB", "Labour", "4000", 0, 2, W::gbr},
    {'R', "STOCK", "Stock for Resale", "1000", 1, 1},
    {'R', "SERVICE", "Service for Resale", "6100", 1, 1},
    {'R', "LAB", "Labour", "6100", 1, 2, W::gbr},
    {'R', "ADVERT", "Advertising", "6000", 2, 1},
    {'R', "MISC", "Miscellaneous/Sundry Items", "6100", 2, 1},
    {'R', "EXHIBT", "Exhibiting", "6050", 2, 1},
    {'R', "RENT", "Rent (office/factory)", "7000", 2, 1},
    {'R', "TRAINING", "Training & Education", "7200", 2, 1},
    {'R', "UTILITY", "Utilities (water, gas, etc.)", "7310", 2, 1},
    {'R', "REPAIRS", "Repairs & Maintenance", "7350", 2, 1},
    {'R', "STAFFAM", "Staff Amenities", "7410", 2, 1},
    {'R', "TELINT", "Telephones & Internet", "7430", 2, 1},
    {'R', "PRINTING", "Printing & Stationary", "7440", 2, 1},
    {'R', "VMAINT", "Vehicle Maintenance", "7520", 2, 1},
    {'R', "INSURE", "Insurance", "7530", 2, 1},
    {'R', "TRAVELL", "Travel (Local)", "7610", 2, 1},
    {'R', "TRAVELF", "Travel (Foreign)", "7620", 2, 1},
    {'R', "SUBS", "Subsistence", "7630", 2, 1},
    {'R', "ENTER", "Entertainment", "7720", 2, 1},
    {'R', "ACCOUNT", "Accountancy & Audit Fees", "7810", 2, 1},
    {'R', "PROFEES", "Other Professional Fees", "7820", 2, 1},
    {'R', "PLANT", "Plant Equipment", "0020", 3, 1},
    {'R', "OFFICE", "Office Equipment", "0030", 3, 1},
    {'R', "FURNIT", "Office Furniture", "0040", 3, 1},
    {'R', "MOTOR", "Motor Vehicles", "0050", 3, 1},
};

// The description of "CHK" is the country's word for a cheque.
constexpr PaymentType payment_rows[] = {
    {"BT", "Bank Transfer", "1200", true},
    {"CSH", "Cash", "1300", true},
    {"CARD", "Credit/Debit Card", "1200", true},
    {"PAYPAL", "Paypal", "1210", true},
    {"VOUCHER", "Voucher", "2110", false},
    {"CHQ", "Cheque", "1200", true, PaymentWhen::cheque_word},
    {"CHK", "", "1200", true, PaymentWhen::other_word},
};

// Accounts refer to these rows by code: rcode to an 'N' row, ccode to an 'F' row, and an empty
// string there means no group. For an 'N' row the rate must equal the type of the accounts in it.
// Account 2300, for example, has type 4 and rcode LIABS, whose rate is 4, while its ccode FAPDLOAN
// leads to rate 3, a statement section and not an account type. Positions restart at 1000 for each
// type, so they give an order only within one type.
constexpr Group group_rows[] = {
    {'N', "SALES", "SALES", 1000, 2},
    {'N', "COST", "COST of SALES", 2000, 1},
    {'N', "EXPNS", "EXPENSES", 3000, 1},
    {'N', "ASSETS", "ASSETS", 4000, 3},
    {'N', "LIABS", "LIABILITIES", 5000, 4},
    {'N', "EQUITY", "EQUITY", 6000, 5},
    {'F', "OAFRCUST", "Cash received from Customers", 1000, 1},
    {'F', "OAPDSUPP", "Cash paid to Suppliers", 2000, 1},
    {'F', "OAPAYROL", "Payroll - Cash paid to Emp'es", 3000, 1},
    {'F', "OAINPAID", "Interest Paid", 4000, 1},
    {'F', "OATXPAID", "Taxes Paid", 5000, 1},
    {'F', "IAASSETS", "Cash paid for Assets", 6000, 2},
    {'F', "IAFRDIV", "Dividends Received", 7000, 2},
    {'F', "FAPDDIV", "Dividends Paid", 8000, 3},
    {'F', "FAPDLOAN", "Loan Repayments", 9000, 3},
};

// Each code equals its index in the array, and nir_rows copies elements 2 and 6 by index.
// Inserting or moving a row here would therefore change the Northern Ireland table without any
// error. An empty reverse differs from "0": code 2 gives no reverse rate, code 0 gives one of
// zero. Codes 3, 4 and 6 have rate "0" with reverse "20", and their flags 4, 7 and 5 say at which
// position the "Y" stands. Adjacent string pieces are joined as they are, so a note split over
// lines needs the blank at the end of each piece.
constexpr TaxCode gb_rows[] = {
    {0, "Zero rated", "0", "0", 0,
     "Zero rated and exempt sales and purchases (although you may want a different code for exempt).  Puts "
     "figures into VAT 100 box 6 or box 7 only. Export/import for consumers (not digital services), and export of "
     "goods, including to the EU (VAT registered business customer)."},
    {1, "Standard rate", "20", "0", 0,
     "For sales and purchases of standard rate goods/services within the United Kingdom and exporting services "
     "(including to the EU) where the place of supply is the UK."},
    {2, "Reduced rate", "5", "", 0, ""},
    {3, "Import services", "0", "20", 4,
     "Purchase services from overseas (including EU), where the place of supply is the UK."},
    {4, "Import goods", "0", "20", 7,
     "Purchase goods from overseas (including EU), using the Postponed VAT Accounting scheme."},
    {5, "Outside scope", "0", "0", 0,
     "Export/import services (including to/from EU), where the place of supply is outside the UK."},
    {6, "UK Domestic Reverse Charge", "0", "20", 5,
     "For domestic reverse charging in the UK.  It handles both sales (VAT Act 1994 Section 55A) and purchases."},
};

// This table must stay below gb_rows, whose elements 2 and 6 are copied into it at compile time; a
// change to either row there reaches both tables. The other codes keep their numbers but not
// always their meaning or flag: code 4 is imported goods with flag 7 in gb_rows, and here EU goods
// with flag 2. A stored code can therefore be read correctly only against the table its company
// was set up from.
constexpr TaxCode nir_rows[] = {
    {0, "Zero rated", "0", "0", 0,
     "Zero rated sales and purchases, including purchases from businesses in the EU that are not VAT registered, "
     "and sales of services to customers in the EU who are VAT registered."},
    {1, "Standard rate", "20", "0", 0,
     "For sales and purchases of standard rate goods/services within the United Kingdom and sales to EU consumers "
     "(ie. customers who are not VAT registered)."},
    gb_rows[2],
    {3, "EU buy services (VAT reg.)", "0", "20", 4,
     "For services that are purchased from businesses in the EU that are VAT registered."},
    {4, "EU buy/sell goods (VAT reg.)", "0", "20", 2,
     "For goods that are sold/purchased to/from businesses in the EU that are VAT registered.  Purchases will use "
     "the reverse charge process on the VAT 100 form."},
    {5, "Outside scope", "0", "0", 1, "For goods/services that are outside the scope of VAT."},
    gb_rows[6],
};

// Codes are text of two characters with a leading blank, so " 1" does not compare equal to "1".
// The four rates are separate levels that add up: IGST stands alone in level 1, CGST and SGST
// share the same total in levels 2 and 3 (9 + 9 = 18, 14 + 14 = 28), and VAT uses level 4. Unused
// levels hold "0" and not an empty string.
constexpr IndiaTaxCode india_rows[] = {
    {" 0", "Zero rated", {"0", "0", "0", "0"}},
    {" 1", "VAT", {"0", "0", "0", "5"}},
    {" 2", "IGST at 18%", {"18", "0", "0", "0"}},
    {" 3", "IGST at 28%", {"28", "0", "0", "0"}},
    {" 4", "CGST and SGST a 18%", {"0", "9", "9", "0"}},
    {" 5", "CGST and SGST a 28%", {"0", "14", "14", "0"}},
};

// All reasons share type 'K', which keeps MISC here apart from the analysis codes of the same
// name. Default stock slots 165 and 173 hold the texts OPEN and CHECK, so renaming either code
// here means changing slots.cpp too.
constexpr SimpleCode reason_rows[] = {
    {'K', "CHECK", "Stock Check"},      {'K', "CORRECT", "Correction"},
    {'K', "MISC", "Miscellaneous"},     {'K', "OPEN", "Opening Balance"},
    {'K', "TAKEN", "Taken for Own use"}, {'K', "SCRAP", "Scrapped"},
};
}  // namespace

// The span covers every row, including both versions of 1200, 1205 and 2500, so the caller has to
// test the condition of each row before using it. It refers to a constant array that lives as long
// as the program, and its length follows the array, so a new row needs no count changed.
std::span<const Account> chart() { return chart_rows; }
std::span<const AssetType> asset_types() { return asset_rows; }
// Rows are returned unfiltered; the two LAB rows carry When::gbr and have to be tested like the
// conditional accounts.
std::span<const AnalysisCode> analysis_codes() { return analysis_rows; }
// Both cheque rows are in the span. CHK has an empty description for the caller to fill, and of
// all the rows only VOUCHER is not also a purchase payment type.
std::span<const PaymentType> payment_types() { return payment_rows; }
std::span<const Group> groups() { return group_rows; }
std::span<const TaxCode> gb_tax_codes() { return gb_rows; }
// Holds the same code numbers 0 to 6 as gb_tax_codes(), so it replaces that table for a company
// and cannot be added to it.
std::span<const TaxCode> nir_tax_codes() { return nir_rows; }
// Has its own row type because its codes are text and each carries four rates in place of one rate
// and a reverse rate.
std::span<const IndiaTaxCode> india_tax_codes() { return india_rows; }
std::span<const SimpleCode> stock_reasons() { return reason_rows; }

}  // namespace acc::company::defaults
