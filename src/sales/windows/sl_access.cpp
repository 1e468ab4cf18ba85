/*
 * Asks the session's rights about the sales ledger area; a refusal shows one stop box and then
 * returns false.
 */
#include "sales/windows/sl_access.h"

#include "access/rights.h"
#include "frame/session.h"

namespace acc::sales {

bool sl_may_open(frame::Session& s) {
    if (s.rights().may_open(company::Area::sales_ledger)) return true;
    s.message_box("Sorry, you do not have the access rights to the " + s.company().app_sl + ".  ", "Access denied",
                  forms::Icon::Stop);
    return false;
}

}  // namespace acc::sales
