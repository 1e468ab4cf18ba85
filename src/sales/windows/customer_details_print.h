// The customer details report printed from the engine's blocks
// (sales/reports/customer_details.h) on the ledger report frame: the one-row page
// heading, each block's title, headings and rows at the report's width (95 or 115). The
// calling window owns the run: it opens it, prints the first heading, calls
// sl_customer_details once per customer, writes the separators and the closing line.
//
//   CustomerDetailsPage p(ctx, ask.width());    // page state, P2 page length, heading set
//   frame::LedgerReportRun run(ctx, "Customer Details");
//   p.pg.heading();
//   sl_customer_details(p, book, acode, ask);
#pragma once

#include <string>

#include "frame/report/ledger_report.h"
#include "sales/reports/customer_details.h"

namespace acc::sales {

inline constexpr const char* customer_details_title = "Customer Details";

// The run state of a details run: the page, its width, its heading routine.
struct CustomerDetailsPage {
    CustomerDetailsPage(frame::Ctx c, int width);
    frame::LedgerReportPage pg;
    int width;
};

// The page heading: company, "CUSTOMER DETAILS", today and the page; then line 2.
void sl_customer_details_header(frame::LedgerReportPage& pg, int width);

// Prints the chosen blocks of one customer from the page's current line on; refused
// (nothing printed) when the customer is not on file.
frame::Result<bool> sl_customer_details(CustomerDetailsPage& p, const frame::Book& b, const std::string& acode,
                                        const CustomerDetailsAsk& ask);

// The closing line of a run: the end line, or the cancelled line after Stop.
std::string customer_details_closing(bool cancelled);

}  // namespace acc::sales
