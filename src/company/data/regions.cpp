// Region values of the countries a new company may be created for: currency, the
// country's word for a cheque, date order, the sales tax name and up to seven rates.
// They stand in for the system's region table until it is filled from its own source;
// the tax codes of Great Britain, Northern Ireland, India, the United States states
// and the Canadian provinces come from their own tables, not from these rates.
#include "company/data/defaults.h"

namespace acc::company::defaults {

namespace {
using D = DateOrderCode;
constexpr Region region_rows[] = {
    {"Australia", "AU", "AUS", "AUD", "Australian Dollar", "Cents", true, "Australia", "Cheque", D::dmy,
     "GST", "GST", 0, {{"10", "Standard rate"}}},
    {"Canada", "CA", "CAN", "CAD", "Canadian Dollar", "Cents", true, "Canada", "Cheque", D::mdy,
     "Sales Tax", "Tax", 1, {{"5", "Goods & Services Tax"}}},
    {"France", "FR", "FRA", "EUR", "Euro", "Cent", true, "France", "Cheque", D::dmy, "VAT", "VAT", 0,
     {{"20", "Standard rate"}, {"10", "Intermediate rate"}, {"5.5", "Reduced rate"}, {"2.1", "Super reduced rate"}}},
    {"Germany", "DE", "DEU", "EUR", "Euro", "Cent", true, "Germany", "Cheque", D::dmy, "VAT", "VAT", 0,
     {{"19", "Standard rate"}, {"7", "Reduced rate"}}},
    {"Hong Kong", "HK", "HKG", "HKD", "Hong Kong Dollar", "Cents", true, "Hong Kong", "Cheque", D::dmy, "", "", 1,
     {}},
    {"India", "IN", "IND", "INR", "Indian Rupee", "Paise", true, "India", "Cheque", D::dmy, "GST", "GST", 0, {}},
    {"Ireland", "IE", "IRL", "EUR", "Euro", "Cent", true, "Ireland", "Cheque", D::dmy, "VAT", "VAT", 0,
     {{"23", "Standard rate"}, {"13.5", "Reduced rate"}, {"9", "Second reduced rate"}, {"4.8", "Livestock rate"}}},
    {"New Zealand", "NZ", "NZL", "NZD", "New Zealand Dollar", "Cents", true, "New Zealand", "Cheque", D::dmy,
     "GST", "GST", 0, {{"15", "Standard rate"}}},
    {"United Kingdom", "GB", "GBR", "GBP", "Pound Sterling", "Pence", true, "United Kingdom", "Cheque", D::dmy,
     "VAT", "VAT", 0, {{"20", "Standard rate"}, {"5", "Reduced rate"}}},
    {"United States", "US", "USA", "USD", "US Dollar", "Cents", true, "United States", "Check", D::mdy,
     "Sales Tax", "Tax", 1, {}},
};
}  // namespace

std::span<const Region> regions() { return region_rows; }

}  // namespace acc::company::defaults
