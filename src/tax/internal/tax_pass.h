// What the sales and purchase ledger passes share: the tables of a ledger, the columns of
// its printed section, and the assignment of one tax line into the accumulators (the one
// step where the two ledgers follow rules of their own).
#pragma once

#include <array>
#include <string>

#include "frame/procs/tax.h"
#include "platform/db/layout.h"
#include "tax/tax_return.h"

namespace acc::tax {

// The amounts of one tax line that a return takes, with its code and the transaction's
// type (in a closed period the stored rf_mat) and region.
struct TakenLine {
    int code = 0;
    int type = 1;
    int region = 1;  // 1, or 2 from the first line of a code with the EC mark on
    Reported amounts;
};

// The sales ledger's and the purchase ledger's rules for a tax line.
void assign_sales_line(const frame::TaxTables& codes, bool one_level, const TakenLine& l, Accumulators& acc);
void assign_purchase_line(const frame::TaxTables& codes, bool one_level, const TakenLine& l, Accumulators& acc);

// Columns of a ledger section's lines: -1 where the layout has no such column.
struct SectionColumns {
    int account = 19, name = 28, net = 52;
    std::array<int, 4> tax{};
    int gross = -1, desc = -1, taxref = -1, mark = 82;
    char net_sheet = 'E', mark_sheet = 'G', gross_sheet = 'G';
    std::array<char, 4> tax_sheet{};
    std::array<bool, 4> level_shown{};  // level 1 always; the others when named
    int adv_del = 82;                   // "DEL" of an advance payment line
};
// The layout of the sales (purchases false) or purchase section under the company's tax
// level names: narrow with one or two levels, narrow with three or four (no name
// column), or wide.
SectionColumns section_columns(bool purchases, bool wide, const std::array<std::string, 4>& levels);

// A ledger's tables and orders, and what its section prints differently.
struct Ledger {
    bool purchases;
    const char* type;  // rf_type / rx_type: "S" or "P"
    const char *th, *tx, *ta, *ac, *td;
    db::IndexOrder th_by_date, th_by_code, tx_by_tran, ac_by_code, td_by_line;
    const char* advance_label;  // the current period's advance payment line
};

void ledger_pass(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out, const Ledger& lg);

}  // namespace acc::tax
