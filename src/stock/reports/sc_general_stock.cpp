// The general stock report's catalogues and walk (sc_general_stock.h).
#include "stock/reports/sc_general_stock.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::stock::reports {

namespace {

using S = Subject;
using T = Test;

bool is_date(const Value& v) { return v.kind() == Value::Kind::Date; }
bool is_number(const Value& v) { return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer; }
// The text a value holds, as long as the value stands; none for another kind.
std::string_view plain_text(const Value& v) {
    return v.kind() == Value::Kind::Text ? std::string_view(v.text()) : std::string_view();
}
Decimal number_of(const Value& v) { return is_number(v) ? v.number() : Decimal(0); }

// The subject of an entry for the item.
Value subject(Subject s, const ReportItem& it, const SalesFigures& f) {
    switch (s) {
        case S::sku: return Value(it.sku);
        case S::desc: return Value(it.desc);
        case S::bins: return Value(it.bin1);
        case S::sdcode: return Value(text::pad_right(it.sdcode, 8));
        case S::sacode: return Value(text::pad_right(it.sacode, 8));
        case S::pdcode: return Value(text::pad_right(it.pdcode, 8));
        case S::pacode: return Value(text::pad_right(it.pacode, 8));
        case S::type: return Value(Decimal(it.type));
        case S::ctype: return Value(Decimal(it.ctype));
        case S::retail: return Value(it.retail);
        case S::weight: return Value(it.weight);
        case S::pudate: return Value(it.pudate);
        case S::taxcode: return Value(Decimal(it.taxcode));
        case S::kit: return Value(it.kit);
        case S::nsi: return Value(it.nsi);
        case S::isa: return Value(it.isa);
        case S::surchg: return Value(it.surchg);
        case S::control: return Value(it.control);
        case S::sell: return Value(it.sell);
        case S::comm: return Value(it.comm);
        case S::status: return Value(it.status);
        case S::qty_stk: return Value(it.qty_stk);
        case S::sdate: return Value(it.sdate);
        case S::pdate: return Value(it.pdate);
        case S::qty_ytd: return Value(f.qty_ytd);
        case S::qty_yr1: return Value(f.qty_yr1);
        case S::val_ytd: return Value(f.val_ytd);
        case S::val_yr1: return Value(f.val_yr1);
    }
    return Value();
}

// Whether `part` occurs in the text in capitals (text::upper), without making the copy
// when `part` is plain ASCII: capitals keep every character's bytes, and a character
// outside ASCII stays outside it, so only ASCII bytes can match and each matches in its
// capital.
bool contains_in_capitals(std::string_view s, std::string_view part) {
    if (text::ascii_prefix(part) != part.size()) return text::upper(s).find(part) != std::string::npos;
    if (part.empty()) return true;
    const auto capital = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    // A first character that is no letter is looked for as it stands.
    const char lead = part.front();
    const bool letter = lead >= 'A' && lead <= 'Z';
    for (size_t i = 0; i + part.size() <= s.size(); ++i) {
        if (!letter) {
            const void* at = std::memchr(s.data() + i, lead, s.size() - part.size() + 1 - i);
            if (!at) return false;
            i = static_cast<size_t>(static_cast<const char*>(at) - s.data());
        }
        size_t k = 0;
        while (k < part.size() && capital(s[i + k]) == part[k]) ++k;
        if (k == part.size()) return true;
    }
    return false;
}

bool equals_text(std::string_view subject, std::string_view value) {
    return text::upper(subject) == text::pad_right(value, text::length(subject));
}

// a <= b, b <= a: numbers as numbers; dates in date order, an empty date first.
int compare(const Value& a, const Value& b) {
    if (is_date(a) || is_date(b)) {
        const Date x = is_date(a) ? a.date() : Date(), y = is_date(b) ? b.date() : Date();
        if (x.blank() || y.blank()) return x.blank() == y.blank() ? 0 : x.blank() ? -1 : 1;
        return x < y ? -1 : y < x ? 1 : 0;
    }
    const Decimal x = number_of(a), y = number_of(b);
    return x < y ? -1 : y < x ? 1 : 0;
}

Decimal divided(const Decimal& a, const Decimal& b) { return b.is_zero() ? Decimal(0) : a / b; }
Decimal retail_each(const ReportItem& it) { return divided(it.retail, it.retper).round(2); }
Decimal retail_value(const ReportItem& it) { return divided(it.qty_stk * it.retail, it.retper); }
Decimal average_cost(const ReportItem& it) { return (divided(it.tot_cst, it.qty_stk) * it.cstper).round(2); }

}  // namespace

const std::array<CriterionEntry, criteria_count> criteria_catalogue = {{
    {"Part of Stock Code", S::sku, T::contains},
    {"Part of Description", S::desc, T::contains},
    {"Bin Location", S::bins, T::equals_any_bin},
    {"Sales Discount Cd", S::sdcode, T::equals_text},
    {"Sales Analysis Cd", S::sacode, T::equals_text},
    {"Purch Discount Cd", S::pdcode, T::equals_text},
    {"Purch Analysis Cd", S::pacode, T::equals_text},
    {"Item Type", S::type, T::equals_number},
    {"Commission Type", S::ctype, T::equals_number},
    {"Retail Price", S::retail, T::at_least},
    {"Retail Price", S::retail, T::at_most},
    {"Weight", S::weight, T::at_least},
    {"Weight", S::weight, T::at_most},
    {"Last Price Update", S::pudate, T::at_least},
    {"Last Price Update", S::pudate, T::at_most},
    {"Tax Code", S::taxcode, T::equals_number},
    {"Kits", S::kit, T::equals_answer},
    {"Non-stock Items", S::nsi, T::equals_answer},
    {"Still Available", S::isa, T::equals_answer},
    {"Surcharged Items", S::surchg, T::non_zero},
    {"Stock Controlled", S::control, T::equals_answer},
    {"OK to Sell", S::sell, T::equals_answer},
    {"Commission", S::comm, T::non_zero},
    {"Archived Items", S::status, T::archived},
    {"Quantity in Stock", S::qty_stk, T::at_least},
    {"Quantity in Stock", S::qty_stk, T::at_most},
    {"Last Sale", S::sdate, T::at_least},
    {"Last Sale", S::sdate, T::at_most},
    {"Last Purchase", S::pdate, T::at_least},
    {"Last Purchase", S::pdate, T::at_most},
    {"Quantity Sold YTD", S::qty_ytd, T::at_least},
    {"Quantity Sold YTD", S::qty_ytd, T::at_most},
    {"Qty Sold Last Year", S::qty_yr1, T::at_least},
    {"Qty Sold Last Year", S::qty_yr1, T::at_most},
    {"Value of Sales YTD", S::val_ytd, T::at_least},
    {"Value of Sales YTD", S::val_ytd, T::at_most},
    {"Value Last Year", S::val_yr1, T::at_least},
    {"Value Last Year", S::val_yr1, T::at_most},
}};

const std::array<ColumnEntry, column_count> column_catalogue = {{
    {"Stock Code (20)", true, "Stock Code", 20, "", 20},
    {"Stock Description (45)", true, "Description", 45, "", 45},
    {"Extra Description 1 (45)", false, "Extra Description 1", 45, "", 45},
    {"Extra Description 2 (45)", false, "Extra Description 2", 45, "", 45},
    {"Extra Description 3 (45)", false, "Extra Description 3", 45, "", 45},
    {"Extra Description 4 (45)", false, "Extra Description 4", 45, "", 45},
    {"Bin Locations (32)", false, "Bin Locations", 32, "", 32},
    {"Sales Discount Code (9)", false, "SlsDisc", 9, "", 9},
    {"Sales Analysis Code (9)", false, "SlsAnl", 9, "", 9},
    {"Purch. Discount Code (9)", false, "PchDisc", 9, "", 9},
    {"Purch. Analysis Code (9)", false, "PchAnl", 9, "", 9},
    {"Stock Item Type (8)", false, "Type", 8, "", 8},
    {"CN Code (10)", false, "CN Code", 10, "", 10},
    {"Tax/VAT Code (3)", false, " Tx", 3, "999", 3},
    {"Bar Code (20)", false, "Bar Code", 20, "", 20},
    {"Last Stock Take (9)", false, "StckTake", 9, "", 9},
    {"Date of Last Sale (9)", false, "LastSale", 9, "", 9},
    {"Date of Last Purch. (9)", false, "LstPurch", 9, "", 9},
    {"Last Price Update (9)", false, "LastPrc", 9, "", 9},
    {"Commission Type (8)", false, "ComType", 8, "", 8},
    {"Commission Amount (10)", false, "  Commssin", 10, short_picture, 10},
    {"Commission Amount (18)", false, "        Commission", 18, long_picture, 18},
    {"Quantity in Stock (10) *", true, "  StockQty", 10, short_picture, 10},
    {"Retail Price (10)", false, "    Retail", 10, short_picture, 10},
    {"Retail Price (18)", false, "            Retail", 18, long_picture, 18},
    {"Retail Price Each (10)", false, "RetailEach", 10, short_picture, 10},
    {"Retail Price Each (18)", false, "       Retail Each", 18, long_picture, 18},
    {"Retail Price Per (10)", false, "    RetPer", 10, short_picture, 10},
    {"Cost Price (LIST) (10)", false, " Cst(LIST)", 10, short_picture, 10},
    {"Cost Price (LIST) (18)", false, "       Cost (LIST)", 18, long_picture, 18},
    {"Cost Price (LAST) (10)", false, " Cst(LAST)", 10, short_picture, 10},
    {"Cost Price (LAST) (18)", false, "       Cost (LAST)", 18, long_picture, 18},
    {"Average Cost Price (10)", false, "   AvgCost", 10, short_picture, 10},
    {"Average Cost Price (18)", false, "      Average Cost", 18, long_picture, 18},
    {"Cost Price Per (10)", false, "   CostPer", 10, short_picture, 10},
    {"Item Weight (10)", false, "    Weight", 10, short_picture, 10},
    {"Quantity Sold YTD (10) *", false, " QtySldYTD", 10, short_picture, 10},
    {"Quantity Sold Last Year (10) *", false, " QtySldLst", 10, short_picture, 10},
    {"Value of Sales YTD (10) *", false, " ValSldYTD", 10, short_picture, 10},
    {"Value of Sales YTD (18) *", false, "   ValueOfSalesYTD", 18, long_picture, 18},
    {"Value of Sales Last Year (10) *", false, " ValSldLst", 10, short_picture, 10},
    {"Value of Sales Last Year (18) *", false, "   ValueOfSalesL/Y", 18, long_picture, 18},
    {"Unit of Issue (10)", false, "       UOI", 10, short_picture, 10},
    {"Total Cost of Stock Holding (10) *", false, "   TotCost", 10, short_picture, 10},
    {"Total Cost of Stock Holding (18) *", false, "  TotalCostOfStock", 18, long_picture, 18},
    {"Quantity Reserved (10) *", false, "   Reserve", 10, short_picture, 10},
    {"Quantity On Order(10)", false, "  On Order", 10, short_picture, 10},
    {"Solvent Content  (10)", false, "   Solvent", 10, short_picture, 10},
    {"Surcharge Amount (10)", false, " Surcharge", 10, short_picture, 10},
    {"Minimum Quantity (10)", false, "    MinQty", 10, short_picture, 10},
    {"Maximum Quantity (10)", false, "    MaxQty", 10, short_picture, 10},
    {"Re-Order Quantity (10)", false, "  ReordQty", 10, short_picture, 10},
    {"Unit of Measure (9)", false, "Measure", 8, "", 9},
    {"Total Retail Value of Stock Holding (10) *", false, "  RetValue", 10, short_picture, 10},
    {"Total Retail Value of Stock Holding (18) *", false, "  TotalRetailValue", 18, long_picture, 18},
}};

bool criterion_holds(const Criterion& c, const ReportItem& it, const SalesFigures& sales) {
    if (c.entry < 1 || c.entry > criteria_count) return true;
    const CriterionEntry& e = criteria_catalogue[static_cast<size_t>(c.entry - 1)];
    if (e.test == T::contains && (e.subject == S::sku || e.subject == S::desc)) {
        // The code record's texts as they stand, without a copy into a value first.
        static const std::string none;
        const std::string& part = c.value.kind() == Value::Kind::Text ? c.value.text() : none;
        return contains_in_capitals(e.subject == S::sku ? it.sku : it.desc, part);
    }
    const Value subj = subject(e.subject, it, sales);
    switch (e.test) {
        case T::contains: return contains_in_capitals(plain_text(subj), plain_text(c.value));
        case T::equals_text: return equals_text(plain_text(subj), plain_text(c.value));
        case T::equals_any_bin:
            for (const std::string* bin : {&it.bin1, &it.bin2, &it.bin3})
                if (equals_text(text::pad_right(*bin, 10), plain_text(c.value))) return true;
            return false;
        case T::equals_number: return number_of(subj) == number_of(c.value);
        case T::equals_answer: return text::trim_view(plain_text(subj)) == text::trim_view(plain_text(c.value));
        case T::at_least: return compare(subj, c.value) >= 0;
        case T::at_most: return compare(subj, c.value) <= 0;
        case T::non_zero: return (text::trim_view(plain_text(c.value)) == "Y") == !number_of(subj).is_zero();
        case T::archived:
            return (text::trim_view(plain_text(c.value)) == "Y") == (text::trim_view(plain_text(subj)) == "A");
    }
    return true;
}

bool filter_holds(const StockFilter& f, const ReportItem& it, const SalesFigures& sales) {
    for (const Criterion& c : f)
        if (!criterion_holds(c, it, sales)) return false;
    return true;
}

Value column_value(int column, const ReportItem& it, const SalesFigures& f) {
    switch (column) {
        case 1: return Value(it.sku);
        case 2: return Value(it.desc);
        case 3: case 4: case 5: case 6: return Value(it.extra[static_cast<size_t>(column - 3)]);
        case 7: return Value(it.bin1 + " " + it.bin2 + " " + it.bin3);
        case 8: return Value(it.sdcode);
        case 9: return Value(it.sacode);
        case 10: return Value(it.pdcode);
        case 11: return Value(it.pacode);
        case 12: return Value(it.type == 1 ? "Goods" : "Service");
        case 13: return Value(it.cncode);
        case 14: return Value(Decimal(it.taxcode));
        case 15: return Value(text::left(it.barcode, 20));
        case 16: return Value(it.lstake);
        case 17: return Value(it.sdate);
        case 18: return Value(it.pdate);
        case 19: return Value(it.pudate);
        case 20: return Value(it.ctype == 1 ? "Fixed" : it.ctype == 2 ? "sale%" : "profit%");
        case 21: case 22: return Value(it.comm);
        case 23: return Value(it.qty_stk);
        case 24: case 25: return Value(it.retail);
        case 26: case 27: return Value(retail_each(it));
        case 28: return Value(it.retper);
        case 29: case 30: return Value(it.cost);
        case 31: case 32: return Value(it.pcost);
        case 33: case 34: return Value(average_cost(it));
        case 35: return Value(it.cstper);
        case 36: return Value(it.weight);
        case 37: return Value(f.qty_ytd);
        case 38: return Value(f.qty_yr1);
        case 39: case 40: return Value(f.val_ytd);
        case 41: case 42: return Value(f.val_yr1);
        case 43: return Value(it.uoi);
        case 44: case 45: return Value(it.tot_cst);
        case 46: return Value(it.qty_res);
        case 47: return Value(it.qty_pop);
        case 48: return Value(it.solvent);
        case 49: return Value(it.surchg);
        case 50: return Value(it.qty_min);
        case 51: return Value(it.qty_max);
        case 52: return Value(it.qty_ord);
        case 53: return Value(it.qty_unt);
        case 54: case 55: return Value(retail_value(it).round(2));
        default: return Value();
    }
}

namespace {

namespace sc_st = data::sc_st;
using Fields = std::vector<std::string_view>;

// The data record's fields a criterion's subject reads.
void subject_fields(Subject s, Fields& f) {
    switch (s) {
        case S::bins: f.insert(f.end(), {sc_st::st_bin1, sc_st::st_bin2, sc_st::st_bin3}); break;
        case S::sdcode: f.push_back(sc_st::st_sdcode); break;
        case S::sacode: f.push_back(sc_st::st_sacode); break;
        case S::pdcode: f.push_back(sc_st::st_pdcode); break;
        case S::pacode: f.push_back(sc_st::st_pacode); break;
        case S::type: f.push_back(sc_st::st_type); break;
        case S::ctype: f.push_back(sc_st::st_ctype); break;
        case S::retail: f.push_back(sc_st::st_retail); break;
        case S::weight: f.push_back(sc_st::st_weight); break;
        case S::pudate: f.push_back(sc_st::st_pudate); break;
        case S::taxcode: f.push_back(sc_st::st_taxcode); break;
        case S::kit: f.push_back(sc_st::st_kit); break;
        case S::nsi: f.push_back(sc_st::st_nsi); break;
        case S::isa: f.push_back(sc_st::st_isa); break;
        case S::surchg: f.push_back(sc_st::st_surchg); break;
        case S::control: f.push_back(sc_st::st_control); break;
        case S::sell: f.push_back(sc_st::st_sell); break;
        case S::comm: f.push_back(sc_st::st_comm); break;
        case S::qty_stk: f.push_back(sc_st::st_qty_stk); break;
        case S::sdate: f.push_back(sc_st::st_sdate); break;
        case S::pdate: f.push_back(sc_st::st_pdate); break;
        default: break;  // the code record's fields and the sales figures
    }
}

// The data record's fields column n of column_value reads.
void column_fields(int column, Fields& f) {
    static const std::string_view single[column_count + 1] = {
        {},           {},           {},            sc_st::st_extra, sc_st::st_extra2, sc_st::st_extra3,
        sc_st::st_extra4, {},       sc_st::st_sdcode, sc_st::st_sacode, sc_st::st_pdcode, sc_st::st_pacode,
        sc_st::st_type, sc_st::st_cncode, sc_st::st_taxcode, sc_st::st_barcode, sc_st::st_lstake, sc_st::st_sdate,
        sc_st::st_pdate, sc_st::st_pudate, sc_st::st_ctype, sc_st::st_comm, sc_st::st_comm, sc_st::st_qty_stk,
        sc_st::st_retail, sc_st::st_retail, {}, {}, sc_st::st_retper, sc_st::st_cost, sc_st::st_cost,
        sc_st::st_pcost, sc_st::st_pcost, {}, {}, sc_st::st_cstper, sc_st::st_weight, {}, {}, {}, {}, {}, {},
        sc_st::st_uoi, sc_st::st_tot_cst, sc_st::st_tot_cst, sc_st::st_qty_res, sc_st::st_qty_pop,
        sc_st::st_solvent, sc_st::st_surchg, sc_st::st_qty_min, sc_st::st_qty_max, sc_st::st_qty_ord,
        sc_st::st_qty_unt, {}, {}};
    switch (column) {
        case 7: f.insert(f.end(), {sc_st::st_bin1, sc_st::st_bin2, sc_st::st_bin3}); return;
        case 26: case 27: f.insert(f.end(), {sc_st::st_retail, sc_st::st_retper}); return;
        case 33: case 34: f.insert(f.end(), {sc_st::st_tot_cst, sc_st::st_qty_stk, sc_st::st_cstper}); return;
        case 54: case 55: f.insert(f.end(), {sc_st::st_qty_stk, sc_st::st_retail, sc_st::st_retper}); return;
        default:
            if (column >= 1 && column <= column_count && !single[column].empty()) f.push_back(single[column]);
    }
}

// A criterion on the item's yearly sales figures.
bool on_sales(const Criterion& c) {
    if (c.entry < 1 || c.entry > criteria_count) return false;
    const Subject s = criteria_catalogue[static_cast<size_t>(c.entry - 1)].subject;
    return s == S::qty_ytd || s == S::qty_yr1 || s == S::val_ytd || s == S::val_yr1;
}

// A criterion on the code record's texts alone.
bool on_code_record(const Criterion& c) {
    if (c.entry < 1 || c.entry > criteria_count) return false;
    const CriterionEntry& e = criteria_catalogue[static_cast<size_t>(c.entry - 1)];
    return e.test == T::contains && (e.subject == S::sku || e.subject == S::desc);
}

// The criteria the walk's read can keep to inside its query, as plain comparisons on the
// stored fields that hold whenever the criterion does: parts of the code or description
// and codes in plain ASCII (the capitals of the report's tests and of the query then
// agree), the one-letter answers, the archived mark, and the ranges of numbers and
// dates. The report still tests every criterion of the items handed over.
std::vector<db::JoinTest> pushed_tests(const StockFilter& filter) {
    std::vector<db::JoinTest> out;
    const auto ascii = [](const Value& v) {
        return v.kind() == Value::Kind::Text && text::ascii_prefix(v.text()) == v.text().size();
    };
    for (const Criterion& c : filter) {
        if (c.entry < 1 || c.entry > criteria_count) continue;
        const CriterionEntry& e = criteria_catalogue[static_cast<size_t>(c.entry - 1)];
        Fields stored;
        subject_fields(e.subject, stored);
        const bool one_field = stored.size() == 1;
        switch (e.test) {
            case T::contains:
                if (ascii(c.value) && (e.subject == S::sku || e.subject == S::desc))
                    out.push_back({false, e.subject == S::sku ? data::sc_sf::sf_sku : data::sc_sf::sf_desc,
                                   db::JoinTest::contains, c.value});
                break;
            case T::equals_text:
                if (ascii(c.value) && one_field) out.push_back({true, stored[0], db::JoinTest::equal_capitals, c.value});
                break;
            case T::equals_answer:
                if (one_field) out.push_back({true, stored[0], db::JoinTest::trimmed_equal, Value(plain_text(c.value))});
                break;
            case T::archived:
                out.push_back({false, data::sc_sf::sf_status,
                               text::trim_view(plain_text(c.value)) == "Y" ? db::JoinTest::trimmed_equal
                                                                      : db::JoinTest::trimmed_not_equal,
                               Value("A")});
                break;
            case T::at_least:
            case T::at_most:
                // A date against a number, or a number against a date, compares as two dates.
                if (one_field && (c.value.kind() == Value::Kind::Date) ==
                                     (e.subject == S::pudate || e.subject == S::sdate || e.subject == S::pdate))
                    out.push_back({true, stored[0], e.test == T::at_least ? db::JoinTest::at_least : db::JoinTest::at_most,
                                   c.value});
                break;
            default: break;
        }
    }
    return out;
}

// What the run reads of each item: the data record's fields only of items in range that
// the criteria on the code record keep, of those the fields of its columns, criteria and
// totals, and the yearly sales only of items that every criterion not on the sales
// figures keeps.
stock::WalkReads walk_reads(const GeneralAsk& ask, const std::function<bool(const ReportItem&)>& in_range) {
    stock::WalkReads r;
    // The criteria on the code record, and those on neither it nor the sales figures,
    // told apart once for the run.
    StockFilter on_code, on_data;
    for (const Criterion& c : ask.filter)
        if (on_code_record(c)) on_code.push_back(c);
        else if (!on_sales(c)) on_data.push_back(c);
    r.details_for = [on_code = std::move(on_code), in_range](const ReportItem& it) {
        return text::trim_view(it.status) != "S" && in_range(it) && filter_holds(on_code, it, SalesFigures{});
    };
    // Asked only of the items details_for kept: in range, no alias, and meeting the
    // criteria on the code record already.
    r.years_for = [on_data = std::move(on_data)](const ReportItem& it) {
        return it.has_details && filter_holds(on_data, it, SalesFigures{});
    };
    // A page of column lines holds as many items at most; a full block takes more lines.
    if (!ask.full_details && ask.page_lines > 0) r.first = static_cast<size_t>(ask.page_lines);
    r.tests = pushed_tests(ask.filter);
    if (ask.full_details || ask.columns.empty()) return r;
    // The totals' fields.
    r.fields = {sc_st::st_qty_stk, sc_st::st_tot_cst, sc_st::st_retper, sc_st::st_retail, sc_st::st_qty_res};
    for (const Criterion& c : ask.filter)
        if (c.entry >= 1 && c.entry <= criteria_count)
            subject_fields(criteria_catalogue[static_cast<size_t>(c.entry - 1)].subject, r.fields);
    for (int column : ask.columns) column_fields(column, r.fields);
    return r;
}

}  // namespace

std::string lower_bound(const std::string& typed) { return text::pad_right(typed, 20); }
std::string upper_bound(const std::string& typed) {
    return text::trim(typed).empty() ? std::string(open_bound) : text::pad_right(typed, 20);
}
namespace {

// `v` followed by `blanks` blanks against `b`, as strings compare: below 0, 0 or above.
int compare_padded(std::string_view v, size_t blanks, std::string_view b) {
    const size_t n = std::min(v.size(), b.size());
    if (const int c = v.substr(0, n).compare(b.substr(0, n)); c != 0) return c;
    if (v.size() > n) return 1;
    const std::string_view rest = b.substr(n);
    for (size_t i = 0; i < blanks; ++i) {
        if (i == rest.size()) return 1;
        if (rest[i] != ' ') return static_cast<unsigned char>(rest[i]) > static_cast<unsigned char>(' ') ? -1 : 1;
    }
    return blanks < rest.size() ? -1 : 0;
}

}  // namespace

bool in_range(const std::string& value, const std::string& lo, const std::string& hi) {
    // The value padded to 20 characters, without making the padded copy.
    const size_t len = text::length(value);
    const size_t blanks = len < 20 ? 20 - len : 0;
    return compare_padded(value, blanks, lo) >= 0 && compare_padded(value, blanks, hi) <= 0;
}
std::string desc_key(const std::string& desc) {
    std::string key;
    sc_report_desc_key(desc, key);
    return key;
}

GeneralTotals general_stock(const Book& b, const GeneralAsk& ask, GeneralSink& sink) {
    GeneralTotals t;
    const std::string sku1 = lower_bound(ask.sku1), sku2 = upper_bound(ask.sku2);
    const std::string desc1 = lower_bound(ask.desc1), desc2 = upper_bound(ask.desc2);
    const bool by_desc = ask.order != 1;
    const bool whole = text::trim(ask.sku1 + ask.sku2 + ask.desc1 + ask.desc2).empty();
    const std::string& year = b.company().app_year;
    const std::string last_year = year.empty() ? std::string() : std::to_string(std::stoi(year) - 1);
    const auto add = [](Decimal& total, const Decimal& v) { total = (total + v).round(2); };
    // The lists' tables kept open over the run when there are lists to read; the run's
    // reads in one read transaction.
    db::SharedRead reads(b.data.database_of("sc_st"));
    std::optional<ReportTables> tables;
    if (ask.lists.any()) tables.emplace(b);
    ListReader reader(b);
    // The kept item's lists, their room reused item by item.
    ItemLists lists;
    int64_t visited = 0;
    // The busy bar's total when the whole table is walked: the code records, counted once
    // more records have been visited than a page holds lines (page 1 is out by then), as
    // the count reads every page of an order of the code records.
    std::optional<int64_t> records;
    const int64_t page = ask.page_lines > 0 && !ask.full_details ? ask.page_lines : 1;
    StockFilter sales_filter;
    for (const Criterion& c : ask.filter)
        if (on_sales(c)) sales_filter.push_back(c);
    // Without bounds, a text of bytes from the blank to "z" is in range as it stands (a
    // description's key then holds no "z"); any other is compared as the bounds say.
    const std::string blank_bound(20, ' ');
    const bool open_sku = sku1 == blank_bound && sku2 == open_bound;
    const bool open_desc = desc1 == blank_bound && desc2 == open_bound;
    const auto plain = [](const std::string& v) {
        return std::all_of(v.begin(), v.end(), [](char ch) { return ch >= ' ' && ch <= 'z'; });
    };
    const auto ranged = [&](const ReportItem& it) {
        return ((open_sku && it.sku.size() <= 20 && plain(it.sku)) || in_range(it.sku, sku1, sku2)) &&
               ((open_desc && plain(it.desc)) || in_range(desc_key(it.desc), desc1, desc2));
    };
    // The walk reads yearly sales (of the items walk_reads' years_for keeps) only where
    // the book has the yearly totals.
    const bool years_read = frame::has_table(b.data, "sc_to");
    stock::WalkReads reads_asked = walk_reads(ask, ranged);
    reads_asked.kept = [&t] { return static_cast<size_t>(t.lines); };
    sc_report_walk(
        b, by_desc, by_desc ? text::rtrim(desc1) : text::rtrim(sku1), by_desc ? desc2 : sku2,
        [&](const ReportItem& it) {
            if (!sink.keep_going(++visited, records.value_or(0))) {
                t.stopped = true;
                return false;
            }
            if (whole && !records && visited > page) records = frame::Borrowed(b).open("sc_sf").reccount();
            // An item the walk read the yearly sales of has passed walk_reads' years_for: it
            // is in range, has its details, is no alias and meets every criterion not on
            // the sales figures; only those on the figures are left to test.
            const bool prechecked = it.year_sales.size() == 2;
            if (!prechecked) {
                // Bounds compared at full width: a longer code that begins with the upper bound is outside.
                if (!ranged(it)) return true;
                if (text::trim_view(it.status) == "S") return true;
                if (!it.has_details) {
                    sink.missing(it);
                    sink.visited();
                    return true;
                }
                // In range with its details and no alias: when the walk read yearly sales, it
                // passed this item over for a criterion not on the sales figures.
                if (years_read) {
                    sink.visited();
                    return true;
                }
            }
            SalesFigures f;
            if (prechecked)
                f = {it.year_sales[0].first, it.year_sales[0].second, it.year_sales[1].first, it.year_sales[1].second};
            if (filter_holds(prechecked ? sales_filter : ask.filter, it, f)) {
                add(t.qty_stk, it.qty_stk);
                add(t.qty_ytd, f.qty_ytd);
                add(t.qty_yr1, f.qty_yr1);
                add(t.val_ytd, f.val_ytd);
                add(t.val_yr1, f.val_yr1);
                add(t.cost, it.tot_cst);
                add(t.retail, (it.qty_stk / (it.retper.is_zero() ? Decimal(1) : it.retper)) * it.retail);
                add(t.reserved, it.qty_res);
                ++t.lines;
                if (ask.lists.any()) reader.read_into(it, ask.lists, lists);
                sink.item(KeptItem{it, lists}, f);
            }
            sink.visited();
            return true;
        },
        nullptr, {year, last_year}, reads_asked);
    return t;
}

}  // namespace acc::stock::reports
