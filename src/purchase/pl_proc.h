// What the other areas may call of the purchase ledger's engine.
//
// The ledger owns the pl_* tables. Their meaning is in pl_records.h (kinds, statuses,
// signs, names, event-log texts), the rows as values in pl_rows.h, the supplier codes,
// terms, turnover, kind names, the dispute carried to an edited transaction and the
// cheque layout in pl_codes.h, the supplier record (read, defaults, save) in
// pl_account.h, the ledger's settings and the supplier defaults in pl_settings.h and the
// purchase discount codes in pl_discount.h. Every call takes a frame::Book and borrows the tables it reads (given
// back as they were); every write is one transaction returning a frame::Result.
#pragma once

#include "purchase/pl_records.h"
