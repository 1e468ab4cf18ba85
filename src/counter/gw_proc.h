// The parts counter's sale: what the counter window (`gw_part_sales_counter`) holds while
// a clerk serves one customer, and the rules that fill it. The sale stands on the sales
// document in memory (`sales::Document`): its lines (the first 100 are the counter's), its
// tax analysis, its cost lines (kept in memory until the sale is stored), its delivery
// addresses and totals. Nothing here writes a table except the transaction code counter.
//
// - `Sale`: the document and the counter's own values (the job chosen, the commission).
// - `read_counter_settings`: the company settings the window reads once when it opens.
// - `clear`, `needs_new_code`, `start_sale`: the life of one sale, one after another.
// - `find_opening`, `load_sale`: a saved counter sale reopened under its header's lock.
// - `read_account`, `account_status`, `due_from_today`, `early_settlement_due`: the
//   account accepted for a sale and the terms it brings.
// - `live_jobs`, `customer_jobs`: the customer's open workshop jobs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "frame/procs/tax.h"
#include "sales/sl_doc_lines_ops.h"
#include "sales/sl_document.h"

namespace acc::counter {

using frame::Book;
using frame::Result;

inline constexpr int sale_lines = 100;   // lines of a counter sale
inline constexpr int last_top_line = 88; // the grid's 12 rows reach line 100
inline constexpr int job_invoiced = 6;   // a workshop job's status once invoiced

// The company settings the counter reads when its window opens.
struct CounterSettings {
    int account_concerned = 1, account_stopped = 1;  // slots 39, 40
    std::array<std::string, 10> price_desc{};        // 151: discount bands 1-5, markup bands 1-5
    int no_stock = 1;                                 // 168
    std::string dept;                                 // 303
    std::string description;                          // 305
    std::string sales_analysis;                       // 306
    std::string sales_tax;                            // 308
    std::string sales_analysis_overriding;            // 309
    int discount_mode = 0;                            // 311: 2 = prices fixed, no discount
    int esd_calc = 1;                                 // 457
    // The sales document settings the shared document rules read (totals, status check).
    sales::DocumentSettings doc;
};
CounterSettings read_counter_settings(const Book& c);

// The internal code of the default counter account (slot 301, first 8 characters); empty
// when none is set. Read each time a sale starts.
std::string default_account(const Book& c);

// One sale at the counter.
struct Sale {
    sales::Document doc;
    std::string jcode;       // the workshop job to book out to; empty: none
    Decimal commission;
    // "0 " before the first sale; the code reserved for the sale afterwards.
    std::string& tcode() { return doc.tcode; }
    const std::string& tcode() const { return doc.tcode; }
    bool is_new() const { return doc.tran_status == sales::doc_state::new_document; }
};

// A sale as the window first holds it, before its first sale starts.
Sale empty_sale();

// Empties the sale's lines, tax analysis, delivery addresses and cost lines and zeroes
// its totals, the scroll offset and the cost-line identifier; the job and alternative
// address go. The code, the state, the discount and the commission stay.
void clear(Sale& s);

// Whether a new sale must take a new transaction code: the one held is no number, or a
// sales header is stored under it (the window held a reopened saved sale).
bool needs_new_code(const Book& c, const Sale& s);

// Starts a new sale: state "N", identifier 1, a new transaction code when one is needed
// (company counter 1), the header defaults of the settings, the working date and the
// user (description, tax and delivery date, department, representative, creation stamp).
void start_sale(const Book& c, Sale& s, const CounterSettings& set, Date app_date,
                std::string_view user_ed_ref);

// What a transaction code handed to the window opens.
enum class Opening { saved_sale, not_found, other_record };
// Looks the code up in the caller's `sl_th` (order by code), which is left on it.
Opening find_opening(const Book& c, std::string_view tcode);

// A message of the reload of a saved sale.
struct LoadNote {
    std::string text, title;
    bool stop = false;  // stop icon; else information
};
// Reloads the saved sale on which the caller's `sl_th` stands, after taking its record
// lock with one attempt (refused, the sale unchanged, when another session holds it):
// its header details, its lines (the first 100) and its cost lines; state "S", the value
// and cost as stored. The notes are the lines whose analysis code is not on file.
Result<std::vector<LoadNote>> load_sale(const Book& c, Sale& s, const CounterSettings& set);

// ---- The account of a sale.

struct Account {
    sales::DocumentCustomer customer;
    std::string band;  // ac_disc trimmed: "", "D1".."D5", "M1".."M5"
    std::string own_address;  // the text of the account's own row of the delivery address list
    bool internal() const { return customer.status == 5; }
    // The name the account strip shows.
    std::string shown_name() const;
};
// The account of a visible code (trimmed, upper case, whole); none when none has it.
std::optional<Account> read_account(const Book& c, std::string_view accno);

// The width of a delivery address row's text; the row's code follows it.
inline constexpr size_t address_text_width = 100;
// The most rows of the delivery address list: the account's own and 999 of its addresses.
inline constexpr size_t address_rows = 1000;
// The text of a delivery address row: the trimmed name, ", ", the trimmed first line,
// then lines 2 to 5 and the post code, each trimmed after " , " (an empty line keeps its
// separator); cut or padded with blanks to 100 characters. `parts` are the name, the
// five lines and the post code.
void address_row(std::string& out, const std::array<std::string_view, 7>& parts);
// Fills the sale's delivery address list for the account: its own address first (code
// 8 blanks), then its delivery addresses in name order while fewer than 1,000 rows are
// filled, each with its code; row 1 chosen.
void load_del_addr(const Book& c, sales::Document& d, const Account& a);

// What the account's status asks before a sale is raised for it (concerned and stopped by
// their settings, archived a question); a supervisor only sees the warning.
sales::StatusCheck account_status(int ac_status, const CounterSettings& set, bool supervisor);

// The payment due date of a sale raised `today` for terms type `termst` and number
// `terms`: 1 today, 2 today plus the days, 3 the first day of next month plus the days,
// 4 the last day of the month `terms` months on; any other type today.
Date due_from_today(Date today, int termst, int terms);

// The band of the price column shown in bold: 0 retail, 1 to 5 the band of `band`.
int bold_band(std::string_view band);
// Whether the band captions are the markup bands ("MkUp%") or the discount bands.
bool markup_bands(std::string_view band);

// ---- The lines and totals of a sale.

// A line's tax code as a number: blank or not a number 0 to 99 counts as 0.
int tax_code_of(std::string_view taxcode);
// A line's amount: quantity x price each / per quantity (never below 1), rounded to 2.
Decimal line_amount(const Decimal& qty, const Decimal& each, const Decimal& per);

// What the totals read beside the sale: the early-settlement percentage of the details
// page and the sales representative's commission (none chosen: type 0).
struct TotalsInput {
    Decimal eper;
    Decimal rep_comm;
    int rep_ctype = 0;  // 1 fixed per sale, 2 percentage of the sale, 3 of the profit
};
// Works the sale's totals out again from its 100 lines: the goods per tax code after the
// whole-sale discount (rounded per code), the discount, the line and representative
// commission, the tax per code and level (when the company charges tax; under
// early-settlement method 3 reduced by the percentage) and the early-settlement amount.
void totals(const frame::TaxTables& tables, bool charges_tax, Sale& s, const TotalsInput& in, int esd_calc);
// The sale total (net plus tax), rounded to 2.
Decimal sale_total(const Sale& s);

// Inserts an empty line at `line` (1 to 100): the lines from there move one down.
// Refused, nothing moved, while line 100 holds a line.
inline constexpr const char* sale_full_text =
    "There is no room for more lines on this sale (100 lines at most).  ";
inline constexpr const char* sale_full_title = "Sale full";
bool insert_line(Sale& s, int line);
// Deletes line `line` and the cost line paired with it; the lines below move up and
// line 100 becomes empty. The caller works the totals out again.
void delete_line(Sale& s, int line);
// Moves the grid's top line by `step` when the result lies in 0 to 88; false otherwise.
bool scroll_invoice(Sale& s, int step);
// A line's quantity changed: its cost line (when it has one) takes the quantity and its
// value, and the line its total cost; the sale's cost is summed again.
void quantity_to_cost_line(Sale& s, int line);
// The tax amounts typed into the multi-level table, taken into the tax analysis: the
// first row of each code wins; the sale's tax is summed again. Returns the four level totals.
std::array<Decimal, 4> change_tax(Sale& s, const std::array<sales::TaxTableRow, 4>& table);

// The general codes a line's cells name: a sales analysis code (type "S") and a tax code
// (type "T", its number right-aligned in 2: "1" and "01" are one code).
struct CodeFound {
    std::string desc, ncode;  // the description; the analysis code's first nominal account
    Decimal rate;             // the tax code's level-1 rate
};
std::optional<CodeFound> sales_analysis_code(const Book& c, std::string_view code);
std::optional<CodeFound> tax_code(const Book& c, std::string_view code);

// ---- The workstation's till.

// The till this workstation serves: its number (0 none) and its receipt port (empty
// none), process-wide values set when the workstation's settings are read.
struct WorkstationTill {
    int number = 0;
    std::string port;
};
WorkstationTill& workstation_till();

// ---- The customer's workshop jobs.

// The number of the customer's jobs not yet invoiced (status below 6).
int live_jobs(const Book& c, std::string_view acode);
struct JobRow {
    std::string jcode;
    Date booked;
    int status = 0;
};
// Those jobs in booking order.
std::vector<JobRow> customer_jobs(const Book& c, std::string_view acode);

}  // namespace acc::counter
