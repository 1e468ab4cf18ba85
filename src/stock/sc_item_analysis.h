// The stock item window's "Analysis" page without a window: the item's sales in the
// current financial year and the five before it (from its yearly totals, sc_to), and the
// quantities sold in each of the 36 calendar months before the working date's month
// (from its monthly quantities, sc_sd) with the graph's captions. Nothing is written.
#pragma once

#include <array>
#include <string>

#include "frame/book.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

// One financial year's row: its figures as shown (blank where there is nothing), and
// whether the year was sold below cost (profit and margin in red).
struct YearFigures {
    std::string year;  // 4 digits
    std::string qty, value, profit, margin;
    bool loss = false;
};

inline constexpr int analysis_years = 6, analysis_months = 36;

struct ItemAnalysis {
    std::array<YearFigures, analysis_years> years;  // the current year first
    // The 36 months, oldest first, the last the month before the working date's.
    std::array<Decimal, analysis_months> sold{};
    // Their two caption lines: "Ja", "Ap", "Ju", "Oc" on the first; the year on the second
    // where it changes from the month before (never on the first month).
    std::array<std::array<std::string, 2>, analysis_months> captions{};
};

ItemAnalysis sc_item_analysis(const frame::Book& b, const std::string& scode);

}  // namespace acc::stock
