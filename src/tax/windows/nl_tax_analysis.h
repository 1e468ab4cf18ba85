// The tax analysis: the nominal ledger's legs posted with a tax role over a date range,
// by tax code, sales (legs without a debit) and purchases (legs with one) apart: for
// each code the goods and the tax of each level in use, optionally every posting listed
// under its code. It reads only the nominal ledger, so reported and unreported legs alike
// are shown (a reported leg with its period end).
//
//   if (!tax::nl_tax_analysis(ctx, from, to, "", 2, 0)) return;  // refused: told already
#pragma once

#include <string>

#include "frame/procs/data_access.h"

namespace acc::tax {

// m_taxcode empty: every code 0 to 99, else that one code (its number); m_option 2:
// detailed (the postings listed), anything else totals only; m_wide 1: the wide layout.
// Delivered to report_output. Returns false, having told the user, while another report
// runs.
bool nl_tax_analysis(frame::Ctx c, Date m_date1, Date m_date2, const std::string& m_taxcode, int m_option,
                     int m_wide);

}  // namespace acc::tax
