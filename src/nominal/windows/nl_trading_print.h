// The printed trading report, from the engine's figures (nominal/reports/nl_trading.h).
#pragma once

#include "frame/procs/data_access.h"

namespace acc::nominal {

// The trading report of account year `m_year`: `m_width` 1 normal numbers, any other
// wide; `m_decimals` 0 whole amounts, any other two places (only the printing rounds).
// A refused year (0, or one without periods) is told and nothing is printed.
void nl_trading_report(frame::Ctx c, int m_year, bool m_include_zero, int m_width, int m_decimals);

}  // namespace acc::nominal
