// The company's tax codes and the tax calculation on them.
//
// A company charges tax through numbered codes 0 to 99, each with up to four tax
// levels (a federal and a state tax, a tax charged on another tax). TaxTables holds
// the two process-wide tables the ledgers price with: one row per code (rates and
// accounts of the four levels, reverse-charge rate, description, notes, flags) and
// the names and compounding bases of the four levels. tax_get_tables fills them from
// the company's general code table and settings; tax_calc and tax_calc_inc are pure
// functions over a TaxTables value, exact in decimals, each level rounded half away
// from zero before the levels are added.
#pragma once

#include <array>
#include <string>

#include "platform/sys/decimal.h"

namespace acc::db {
class DataSession;
}

namespace acc::frame {

inline constexpr int tax_code_count = 100;  // codes 0..99
inline constexpr int tax_level_count = 4;

// The seven flags of a tax code (positions of cd_ncode5, columns 12 to 18 of a row).
enum class TaxFlag {
    period_end_excluded = 1,  // left out of the tax period end report
    ec_goods = 2,             // reported as goods to and from other EC states (boxes 8 and 9)
    capital_item = 3,         // full tax enters the return under the flat rate scheme
    reverse_charge_services = 4,
    domestic_reverse_charge = 5,
    cash_tax_date = 6,        // under cash accounting due at the tax date, not at payment
    postponed_vat = 7,        // postponed accounting on imports
};

// One row of app_tax_rate: one tax code. A code without a record holds zeros and
// empty texts.
struct TaxRate {
    std::array<Decimal, tax_level_count> rate{};      // columns 1-4: percent; 0 when the level is not in operation
    std::array<std::string, tax_level_count> ncode{}; // columns 5-8: internal nominal account; empty likewise
    Decimal value{};                                  // column 9: reverse-charge rate in percent (cd_value)
    std::string desc;                                 // column 10 (cd_desc)
    std::string text;                                 // column 11: notes (cd_text)
    std::string flags;                                // columns 12-18: characters 1-7 of cd_ncode5, "" without a record

    // Column 11 + k of the row: "Y" or blank, empty for a code without a record.
    std::string flag_text(TaxFlag f) const;
    bool flag(TaxFlag f) const { return flag_text(f) == "Y"; }
};

// One row of app_tax_desc: one tax level.
struct TaxLevelDesc {
    std::string short_name;  // (k,1): 6 characters
    std::string long_name;   // (k,2): 30 characters
    std::string basis;       // (k,3): compounding basis digit, one character
};

struct TaxTables {
    std::array<TaxRate, tax_code_count> app_tax_rate{};          // index = tax code
    std::array<TaxLevelDesc, tax_level_count> app_tax_desc{};    // index = level - 1

    // The row of a code; a code outside 0..99 gives an empty row (no tax).
    const TaxRate& row(int code) const;
};

// The result of one calculation: the total and the tax of each level, each rounded
// to the call's decimals (what callers copy into app_tax_return).
struct TaxCalc {
    Decimal tax;
    std::array<Decimal, tax_level_count> app_tax_return{};
};

// Reads the open company's tax codes (ac_cd, type "T", in code order) and the level
// names and bases (ac_st slots 215 to 218) in the caller's data session. The tables
// are opened only when not open and closed again when opened here; the selected work
// area is selected again afterwards. `level_names` are app_tax1..app_tax4: a level
// whose name is empty is not in operation and gets no rate and no account. Reads
// without locks. Records whose code is not a whole number 0..99 are skipped.
TaxTables tax_get_tables(db::DataSession& data, const std::array<std::string, tax_level_count>& level_names);

// Tax on a net amount for a code (0..99), rounded to `decimals` (2, or 4 on unit
// prices). A negative amount gives the negated tax of the positive amount.
TaxCalc tax_calc(const TaxTables& t, const Decimal& amount, int code, int decimals = 2);

// Tax contained in a gross amount (net + tax) for a code: the net is found by
// dividing out the rates grouped by basis, then tax_calc is applied to it.
TaxCalc tax_calc_inc(const TaxTables& t, const Decimal& gross, int code, int decimals = 2);

}  // namespace acc::frame
