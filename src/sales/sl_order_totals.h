// The invoiced totals of a sales order (or job): `so_th.th_inv` (base currency) and
// `th_cinv` (the documents' own currency), recounted from the sales documents of the
// customer (its internal code) that carry its number. Posted and saved invoices, debit notes and
// credit notes count (status "H", "C" or "W", type below 4), net of tax, each addition
// rounded to 2 places; proformas, advice notes, estimates, templates and deleted
// documents never do. A document in another currency than the order's counts in th_inv
// only.
//
// Written in the caller's transaction (the save or the deletion of a document), the
// order's record lock taken for the write itself (one attempt: an order held elsewhere
// is left as it is, and counts again at the next save of one of its documents). Nothing
// happens for an empty number, an order not on file or a company without sales orders.
//
//   sales::update_sales_order(book, "     123", acode);
#pragma once

#include <string_view>

#include "frame/book.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

struct OrderTotals {
    Decimal inv, cinv;
};
// The totals the documents give the order (reads only); none written.
OrderTotals count_sales_order(const frame::Book& c, std::string_view ocode, std::string_view acode);
// Writes them to the order; false when nothing was written.
bool update_sales_order(const frame::Book& c, std::string_view ocode, std::string_view acode);

}  // namespace acc::sales
