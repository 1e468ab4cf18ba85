// The subdivision lists of the company window: the states of the United States with
// their sales tax rates (as in force in August 2016), the Canadian provinces and
// territories with their rates and tax names, the Australian states and territories,
// the New Zealand regions and the nations of the United Kingdom.
#include "company/data/defaults.h"

namespace acc::company::defaults {

namespace {
// Rates are decimal text, so 6.875 is kept exactly as written. A state without sales tax has "0",
// which differs from the empty rate of the lists that give none. The tax names stay empty here.
constexpr Subdivision us_rows[] = {
    {"Alabama", "AL", "4"},          {"Alaska", "AK", "0"},         {"Arizona", "AZ", "5.6"},
    {"Arkansas", "AR", "6.5"},       {"California", "CA", "7.5"},   {"Colorado", "CO", "2.9"},
    {"Connecticut", "CT", "6.35"},   {"Delaware", "DE", "0"},       {"Florida", "FL", "6"},
    {"Georgia", "GA", "4"},          {"Hawaii", "HI", "4"},         {"Idaho", "ID", "6"},
    {"Illinois", "IL", "6.25"},      {"Indiana", "IN", "7"},        {"Iowa", "IA", "6"},
    {"Kansas", "KS", "6.15"},        {"Kentucky", "KY", "6"},       {"Louisiana", "LA", "4"},
    {"Maine", "ME", "5.5"},          {"Maryland", "MD", "6"},       {"Massachusetts", "MA", "6.25"},
    {"Michigan", "MI", "6"},         {"Minnesota", "MN", "6.875"},  {"Mississippi", "MS", "7"},
    {"Missouri", "MO", "4.225"},     {"Montana", "MT", "0"},        {"Nebraska", "NE", "5.5"},
    {"Nevada", "NV", "6.85"},        {"New Hampshire", "NH", "0"},  {"New Jersey", "NJ", "7"},
    {"New Mexico", "NM", "5.125"},   {"New York", "NY", "4"},       {"North Carolina", "NC", "4.75"},
    {"North Dakota", "ND", "5"},     {"Ohio", "OH", "5.75"},        {"Oklahoma", "OK", "4.5"},
    {"Oregon", "OR", "0"},           {"Pennsylvania", "PA", "6"},   {"Rhode Island", "RI", "7"},
    {"South Carolina", "SC", "6"},   {"South Dakota", "SD", "4"},   {"Tennessee", "TN", "7"},
    {"Texas", "TX", "6.25"},         {"Utah", "UT", "5.95"},        {"Vermont", "VT", "6"},
    {"Virginia", "VA", "5.3"},       {"Washington", "WA", "6.5"},   {"West Virginia", "WV", "6"},
    {"Wisconsin", "WI", "5"},        {"Wyoming", "WY", "4"},
};

// Provinces under the same tax share these constants, so a changed name reaches all of them.
// Quebec's names are used once and stand in its row.
constexpr std::string_view gst = "GST", gst_long = "Goods & Services Tax";
constexpr std::string_view gstpst = "GSTPST", gstpst_long = "Goods & Services and Provincial Tax";
constexpr std::string_view hst = "HST", hst_long = "Harmonized Sales Tax";
constexpr Subdivision ca_rows[] = {
    {"Alberta", "AB", "5", gst, gst_long},
    {"Britsh Columbia", "BC", "12", gstpst, gstpst_long},
    {"Manitoba", "MB", "13", gstpst, gstpst_long},
    {"New Brunswick", "NB", "15", hst, hst_long},
    {"Newfoundland and Labrador", "NL", "13", hst, hst_long},
    {"Northwest Territories", "NT", "5", gst, gst_long},
    {"Nova Scotia", "NS", "15", hst, hst_long},
    {"Nunavut", "NU", "5", gst, gst_long},
    {"Ontario", "ON", "13", hst, hst_long},
    {"Prince Edward Island", "PE", "14", hst, hst_long},
    {"Quebec", "QC", "14.975", "GSTQST", "Goods & Services and Quebec Tax"},
    {"Saskatchewan", "SK", "10", gstpst, gstpst_long},
    {"Yukon", "YT", "5", gst, gst_long},
};

// Only name and code are given; the rate and both tax names default to empty, which means that no
// rate comes from this list.
constexpr Subdivision au_rows[] = {
    {"Ashmore and Cartier Islands", "ACI"}, {"Australian Antarctic Territory", "AAT"},
    {"Australian Capital Territory", "ACT"}, {"Christmas Island", "CI"},
    {"Cocos (Keeling) Islands", "CKI"},    {"Coral Sea Islands", "CSI"},
    {"Heard Island and McDonald Islands", "HIMI"}, {"Jervis Bay Territory", "JBT"},
    {"New South Wales", "NSW"},            {"Norfolk Island", "NI"},
    {"Northern Territory", "NT"},          {"Queensland", "QLD"},
    {"South Australia", "SA"},             {"Tasmania", "TAS"},
    {"Victoria", "VIC"},                   {"Western Australia", "WA"},
};

// These rows are not in alphabetical order, so a search by name has to go through them one by one.
// TAS is Tasman here but Tasmania in au_rows.
constexpr Subdivision nz_rows[] = {
    {"Northland", "NTL"}, {"Auckland", "AUK"},    {"Waikato", "WKO"},           {"Bay of Plenty", "BOP"},
    {"Gisborne", "GIS"},  {"Hawke's Bay", "HKB"}, {"Taranaki", "TKI"},          {"Manawatu-Whanganui", "MWT"},
    {"Wellington", "WGN"}, {"Tasman", "TAS"},     {"Nelson ", "NSN"},           {"Marlborough", "MBH"},
    {"West Coast", "WTC"}, {"Canterbury", "CAN"}, {"Otago", "OTA"},             {"Southland", "STL"},
};

// This is a different table from the gb_rows of tax codes in chart.cpp. Both sit in unnamed
// namespaces, which keeps the equal names apart as long as they are compiled separately.
constexpr Subdivision gb_rows[] = {
    {"England", "ENG"}, {"Northern Ireland", "NIR"}, {"Scotland", "SCT"}, {"Wales", "WLS"},
};

// The first member is matched with the iso2 of a Region. Countries such as France have no row, so
// a search must allow for finding nothing. Each array turns into a span that takes its length
// along, which is why the arrays have to be declared above.
constexpr SubdivisionList list_rows[] = {
    {"US", "State", "Please select the state", us_rows},
    {"CA", "Province", "Please select the province", ca_rows},
    {"AU", "Territory", "Please select the territory", au_rows},
    {"NZ", "Region", "Please select the region", nz_rows},
    {"GB", "Nation", "Please select the nation", gb_rows},
};
}  // namespace

// Both the outer span and the entries inside it refer to constant arrays that last for the whole
// run, so a caller may keep either without copying.
std::span<const SubdivisionList> subdivision_lists() { return list_rows; }

}  // namespace acc::company::defaults
