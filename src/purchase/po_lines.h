// The order entry window's line array: 1,000 rows of the 24 columns, the twelve visible
// rows scrolled over it, the check of a row's cost each, and the order's totals with
// their tax analysis. Pure: nothing here reads a table.
//
// Rows 1 to 999 hold the order's lines (the line number has three characters); row
// 1,000 is there for the scrolling and holds nothing: the entry window and the build
// refuse whatever would put a line there (`holds_line`).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/tax.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

inline constexpr int line_rows = 1000;     // rows of the array
inline constexpr int visible_rows = 12;    // rows the Order page shows
inline constexpr int last_offset = line_rows - visible_rows;  // 988

// The cost check's messages.
inline constexpr std::string_view negative_cost_text = "The 'Cost Each' can not be less than zero.  ";
inline constexpr std::string_view large_amount_text =
    "Quantity x Price Each is too large.  If you continue with figures of this magnitude, it could generate an "
    "error when you try to save this purchase order.";

// One row of the array: its 24 columns, each with the default a cleared row holds.
struct PoLineRow {
    Decimal qty;                                  // 1 quantity ordered; 0 a blank or comment line
    std::string code = std::string(20, ' ');      // 2 stock code shown (upper case)
    std::string panal = std::string(8, ' ');      // 3 purchase analysis code
    std::string taxcode = "  ";                   // 4 tax code as text
    Decimal ceach;                                // 5 cost each, order's currency
    Decimal amount;                               // 6 qty x cost each, rounded to 2
    std::string scode;                            // 7 item's internal code, "NEW", or empty
    std::string supsku;                           // 8 the supplier's part code
    std::string desc = std::string(45, ' ');      // 9 description
    Decimal sell;                                 // 10 retail price each, base currency
    std::string jitem;                            // 11 the job's part line it feeds
    int analysed = 0;                             // 12 1 after the item's usage analysis was opened
    Decimal found_cost;                           // 13 cost of the cost-per quantity as looked up
    Decimal cost_per = Decimal(1);                // 14
    Decimal retail_per = Decimal(1);              // 15
    std::string discount = std::string(8, ' ');   // 16 purchase discount code
    std::string unit = std::string(8, ' ');       // 17
    Decimal weight;                               // 18 weight of one item
    Decimal solvent;                              // 19 solvent content of one item
    Decimal suoi = Decimal(1);                    // 20 supplier's unit of issue
    std::string bins;                             // 21 bins joined by ":"
    std::string cncode;                           // 22 commodity code
    Decimal lookup_cost;                          // 23 cost each as the lookup set it
    std::string cmeth;                            // 24 cost trace letters

    // A row is in use when its stock code or description is not blank.
    bool in_use() const;
    bool operator==(const PoLineRow&) const = default;
};

class PoLines {
public:
    PoLines() : rows_(line_rows) {}

    // Array row i, 1 to 1,000.
    PoLineRow& row(int i) { return rows_.at(static_cast<size_t>(i - 1)); }
    const PoLineRow& row(int i) const { return rows_.at(static_cast<size_t>(i - 1)); }
    // Whether row i may hold a line of the order (1 to 999).
    static bool holds_line(int i) { return i >= 1 && i < line_rows; }
    // The order's last line: the last row in use, or 1 when none is.
    int last_line() const;

    // The offset of the first visible row (0 to 988): visible row r is array row offset + r.
    int offset() const { return offset_; }
    // Moves the visible rows by n (negative: up), kept within the array; the rows moved.
    int scroll_note(int n);

    // The check of array row i's cost each: a negative cost becomes 0, the amount is set
    // to qty x cost rounded to 2. The value stays when the amount is beyond what the
    // stored amounts hold; the flags say which message the window shows.
    struct CostCheck {
        bool negative = false;   // negative_cost_text was due
        bool too_large = false;  // large_amount_text is due
    };
    CostCheck valid_e(int i);

private:
    std::vector<PoLineRow> rows_;
    int offset_ = 0;
};

// The order's totals from the whole array, in the order's currency.
struct PoTotals {
    Decimal goods, tax;
    // Row = tax code (0 to 99); columns 0 to 3 the tax of levels 1 to 4, column 4 the goods.
    std::array<std::array<Decimal, 5>, frame::tax_code_count> tax_anal{};
    Decimal total() const { return (goods + tax).round(2); }
};
// `charges_tax`: the company charges sales tax; `esd_calc` 3 with a supplier's early
// settlement percentage `eper` reduces each level's tax by that percentage before it
// is rounded.
PoTotals po_totals(const PoLines& lines, const frame::TaxTables& tables, bool charges_tax, int esd_calc,
                   const Decimal& eper);

}  // namespace acc::purchase
