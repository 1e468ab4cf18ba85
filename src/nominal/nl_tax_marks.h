// The tax period end's mark on the nominal ledger: every leg posted with a tax role
// (th_taxed "Y") on no return yet and dated on or before the period end, deleted legs
// too, takes the period end in th_taxrep and a line in its log.
#pragma once

#include <cstdint>
#include <string>

#include "frame/book.h"
#include "platform/sys/date.h"

namespace acc::nominal {

// Marks the legs in the book's data session (nl_th borrowed), inside the caller's
// transaction; returns how many were marked.
int64_t nl_mark_tax_reported(const frame::Book& c, Date period_end, const std::string& log_line);

}  // namespace acc::nominal
