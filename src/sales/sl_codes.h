// Customer codes and the small look-ups the rest of the system asks of the sales ledger:
// visible and internal customer codes, a year's turnover, a dispute carried to an edited
// transaction, the aged-debt text block, transaction kind names, price bands, the
// customer's own document layouts, the windows that open an account or a document, and
// what a customer pays for a stock item.
//
// Every call takes a frame::Book and borrows the tables it reads (given back as they
// were); only sl_dispute_handler writes, in one transaction.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;
using frame::Result;

// ---- Customer codes.

// The visible code (8) of an internal code; 8 blanks for a blank or unknown code. The
// code is sought as given: a shorter text finds the first stored code that begins with
// it (the exact code sorts first). For typing in pickers.
std::string get_sl_accno(const Book& c, std::string_view cacode);
// The internal code (8) of a visible code, sought as get_sl_accno seeks.
std::string get_sl_acode(const Book& c, std::string_view caccno);
// The internal code of a visible code that matches it whole (trimmed, upper case); 8
// blanks when none does. Postings, allocations and batch lines resolve typed codes so.
std::string sl_acode_exact(const Book& c, std::string_view caccno);
// A customer's visible code, name and sales representative by internal code, as stored;
// none when there is no such customer. For reports that name many customers.
struct CustomerName {
    std::string accno, name, srep;
};
std::optional<CustomerName> sl_customer_name(const Book& c, std::string_view cacode);

// The customer's turnover (to_value) of a financial year ("2025"); 0 for a blank
// code or a year without a record.
Decimal get_sl_ytd(const Book& c, std::string_view cacode, std::string_view cyear);

// An edited transaction: when the old one is disputed, a copy of its dispute item is
// linked to the new transaction code, the old item staying as it is. Nothing happens
// for an old transaction not in dispute or whose item is missing. True when an item
// was copied.
Result<bool> sl_dispute_handler(const Book& c, std::string_view old_tcode, std::string_view new_tcode);

// The aged-debt block of a customer's current items, aged at the working date: layout
// 1 balances and overdue amounts by band, 2 balances only, 3 the two totals (empty when
// the items add up to 0). Every line ends with CR LF. Other layouts count as 1.
std::string get_sl_aged_debt_string(const Book& c, std::string_view cacode, Date app_date, int noption = 1);

// The name of a sales transaction kind from the company's kind names (`sl_tran`,
// indexed by kind from 1): with a construction-industry deduction the first 7
// characters followed by " (CIS)"; "Unknown?     " outside kinds 1 to 14.
std::string sl_tran_type(const std::vector<std::string>& sl_tran, int ntype, const Decimal& ncis = Decimal(0));

// A customer price band: blank, or "D" / "M" followed by a digit 1 to 5.
bool sl_account_discount_ok(std::string_view ccode);

// The layout a customer's document is printed with: `report_layout` as it stands when a
// layout is chosen already or no slot of `ac_layouts` applies, else the slot for the
// document type ("SLI", "SLS", "SLD", "SLA", "SLP", "SLE", "SLR", "SLF"), the output
// (`report_output` 0, or the device code) and, for invoices, the kind letter ("I" / "C").
std::string sl_account_select_default_layout(std::string_view report_layout, int report_output,
                                             std::string_view device, std::string_view ac_layouts,
                                             std::string_view ctype, std::string_view ctrantype);

// The customer account window and the sales document form that suit the user: the basic
// editions in basic mode unless the full details are asked for; the document form's
// narrow ("_1") or wide ("_2") layout by screen width.
std::string sl_account_details_form(bool basic, bool lfulldetails);
std::string sl_invoice_details_form(bool basic, bool lfulldetails, int screen_width, int form_width);

// ---- What a customer pays for a stock item.

struct StockPriceData {
    Decimal price, per = Decimal(1), discount1, discount2, cost;  // unrounded
    std::string trace;                                            // the cost trace letters
    std::string text;  // 64 characters: price 14.4, per 12.2, discounts 12.2, cost 14.4
};
// The customer's special price for the item, else its band price, else the retail price,
// for the size of `quantity`, and the cost of that quantity by the valuation method.
// An unknown customer or item gives price 0 per 1 and cost 0.
StockPriceData sl_get_stock_price_data(const Book& c, std::string_view acode, std::string_view scode,
                                       const Decimal& quantity);

}  // namespace acc::sales
