// The dispute item of a ledger transaction carried to the transaction that replaces it
// (an edited document re-posted under a new code): the ledgers' dispute handlers.
#pragma once

#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/layout.h"

namespace acc::frame {

// When the transaction `old_tcode` of `header` (sl_th / pl_th, sought in its order
// `by_code`) is in dispute (th_dispute "Y"), appends a copy of its dispute item (ac_dt,
// ledger `ledger` "S" / "P", type "T"; every field, memo fields included) linked to
// `new_tcode`, in one transaction; the old item stays as it is. False, writing nothing,
// when the old transaction is not disputed or its item is missing.
Result<bool> carry_dispute_item(const Book& c, std::string_view ledger, std::string_view header,
                                const db::IndexOrder& by_code, std::string_view old_tcode,
                                std::string_view new_tcode);

}  // namespace acc::frame
