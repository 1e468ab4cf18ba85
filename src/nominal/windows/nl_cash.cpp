// The helpers the cash and bank windows share.
#include "nominal/windows/nl_cash.h"

#include "access/rights.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal::cash {

bool may_add(const frame::Session& s) { return s.rights().may_add(company::Area::nominal_ledger); }

std::string caption(const frame::Session& s, const std::string& title) {
    // The suffix depends on `may_add`, the same test the cash account window makes before it
    // saves.
    return s.company().app_nl + "  -  " + title + (may_add(s) ? "" : "  (VIEW ONLY)");
}

std::optional<Decimal> to_home(const Decimal& amount, const Decimal& rate) {
    // Tested before dividing, so callers must handle an empty result. An amount of 150.00 at a
    // rate of 1.5 gives 100.00.
    if (rate.is_zero()) return std::nullopt;
    return Decimal::divide(amount, rate, 2);
}

}  // namespace acc::nominal::cash
