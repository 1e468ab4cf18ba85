// The nominal tables as the engine reads and writes them: the tables by name (orders and
// fields, declared beside the layouts in data/tables_nl.h) and the rows the engine
// handles whole, as values. Used by the files of src/nominal and nobody else.
#pragma once

#include <string>
#include <vector>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "platform/db/cursor.h"
#include "platform/sys/decimal.h"

namespace acc::nominal {

namespace nl_ac = data::nl_ac;
namespace nl_ap = data::nl_ap;
namespace nl_th = data::nl_th;
namespace nl_te = data::nl_te;
namespace nl_rh = data::nl_rh;
namespace nl_rd = data::nl_rd;
namespace nl_pd = data::nl_pd;
namespace ac_cd = data::ac_cd;

// One row of nl_ap: an account's legs of one period, counted and summed; the amounts in
// the account's own currency (cdebit, ccredit) are kept for cash accounts only.
struct PeriodTotal {
    std::string ncode, year, period;  // the row's key
    Decimal trans, debit, credit, cdebit, ccredit;

    static PeriodTotal read(const db::Cursor& ap);
    // Every field, for a new row.
    std::vector<db::Assignment> row() const;
    // The count and the amounts (those in the account's currency when `cash`), for a
    // row that stands.
    std::vector<db::Assignment> amounts(bool cash = true) const;
};

}  // namespace acc::nominal
