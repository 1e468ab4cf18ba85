// The 46 months the sales graphs chart and the figures of each month, read from the
// sales transaction headers `sl_th` through their index orders: one customer's range
// of order 1 (customer, status, date), or, for the whole ledger, a date range of
// order 3 (date, type, reference) or of order 4 (status, date).
//
// Only posted documents count: status "C" (outstanding) or "H" (fully allocated).
// Net sales and profit take invoices, debit notes and credit notes with their stored
// signs; payment days take fully allocated invoices with nothing outstanding and a
// date of their last allocation. The readers leave the cursor's order as it was.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::ui::graphs {

constexpr int graph_months = 46;

// Month 1 to 46 of a date, counted from the month of `first`; 0 outside them.
int month_number(Date first, Date d);
// The last day of month 46.
Date last_graph_day(Date first);
// The first day of the 46 months ending with the month of `today`.
Date first_graph_month(Date today);
// The two caption lines of the month beginning on m: the first two letters of its
// English name, and its year under January only.
std::array<std::string, 2> month_caption(Date m);

struct SalesMonths {
    std::array<Decimal, graph_months> sales{};   // net of tax
    std::array<Decimal, graph_months> profit{};  // net of tax and cost
};

// What the payments graph averages over a month's settled invoices.
enum class PaymentMeasure {
    age_of_debt = 1,   // from the invoice date to the last allocation
    days_overdue = 2,  // from the due date to the last allocation
};

struct PaymentMonths {
    std::array<long long, graph_months> days{};   // the month's average, whole days
    std::array<int, graph_months> invoices{};     // the invoices averaged
};

// The account's (internal code, 8 characters) months, or the whole ledger's when no
// account is given.
SalesMonths read_sales_months(db::Cursor& sl_th, Date first, std::optional<std::string_view> acode);
PaymentMonths read_payment_months(db::Cursor& sl_th, Date first, std::optional<std::string_view> acode,
                                  PaymentMeasure measure);

// A supplier's net purchases (invoices, debit notes and credit notes with their stored
// signs, net of tax) of each month, read from the purchase transaction headers `pl_th`,
// whose order 1 is the supplier, status and date as sl_th's.
using PurchaseMonths = std::array<Decimal, graph_months>;
PurchaseMonths read_purchase_months(db::Cursor& pl_th, Date first, std::string_view acode);

}  // namespace acc::ui::graphs
