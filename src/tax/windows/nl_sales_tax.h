// The printed tax return: the run's stages written through the text report engine to
// the output chosen beforehand (report_output), one section per ledger, each on pages of
// its own under its header, then the closing notice and end line.
//
//   if (!tax::nl_sales_tax(ctx, from, to, 0, 1, 0, Decimal(1))) return;  // refused: told already
//   const tax::PrintedReturn& last = tax::last_printed_return(ctx);       // for the summary and boxes
#pragma once

#include <array>

#include "frame/procs/data_access.h"
#include "tax/tax_return.h"

namespace acc::tax {

// What the last printed return of the session computed, kept for the stages that follow
// it in the same run of the program (the summary and boxes, the tax period end).
struct PrintedReturn {
    ReturnRun run;
    Accumulators acc;
    std::array<Decimal, 15> app_nl_vat100{};  // cells 1 to 14 (cell 0 unused)
    bool complete = false;                    // the report was started and ended
};
PrintedReturn& last_printed_return(const frame::Book& book);

// Runs and prints the return of the period m_date1 to m_date2 (both equal: the closed
// period of that end). Refused, with the reason told to the user and no report started,
// for bad input ("Invalid input"), a closed period without its record ("Lookup failed")
// or while another report runs. Returns whether a report was delivered. The caller's open
// tables stay open where they were.
bool nl_sales_tax(frame::Ctx c, Date m_date1, Date m_date2, int ninvlines, int nincaddr, int nwide,
                  const Decimal& m_exchange_rate);

}  // namespace acc::tax
