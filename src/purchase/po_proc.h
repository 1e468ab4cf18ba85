// What the other areas may call of purchase orders.
//
// The purchase ledger owns the po_* tables too. Their meaning is in po_records.h
// (statuses, texts, reserved codes, the line limit), the rows as values in po_rows.h,
// the owner's calls (order numbers, reads, receipts, invoicing, cancelling) in
// po_owner.h, the order settings in po_settings.h and the entry window's line array with
// its totals in po_lines.h, the order the entry window shows (its opening) in po_order.h,
// its line entry and costing in po_line_entry.h, its save in po_save.h.
#pragma once

#include "purchase/po_line_entry.h"
#include "purchase/po_order.h"
#include "purchase/po_owner.h"
#include "purchase/po_records.h"
#include "purchase/po_rows.h"
#include "purchase/po_save.h"
