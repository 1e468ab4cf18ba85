// The statement run's reads and its one write: the customers due a statement under the
// run's filters with their overdue and disputed sums, the list row shown for each, and the
// diary note of a statement sent (the customer's open items in four month buckets).
//
//   StatementRunFilter f;  f.from = "AB"; f.to = "AB"; f.today = session.program.date;
//   std::vector<StatementRunRow> rows = sl_statement_run_load(book, f);
//   record_statement_in_diary(book, rows[0].acode, "Printed", today);
#pragma once

#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

struct StatementRunFilter {
    std::string from, to;       // account codes, each may be the first part of a code or empty
    std::string business_type;  // empty: any; else one of ac_bus1 to ac_bus5
    std::string department;     // empty: any; else ac_dept
    bool rep_given = false;     // a sales representative was entered ...
    std::string rep_id;         // ... whose employee id ac_srep must equal
    bool on_stop_only = false, overdue_only = false, include_no_statements = false;
    Date today;                 // invoices due before it are overdue
};

struct StatementRunRow {
    int64_t recno = 0;
    std::string acode, accno, name;
    Decimal balance, overdue, disputed;
};

// The customers in account-code order from the first code not below `from` up to `to`
// filled with "~": not archived, a balance other than zero, statements wanted (or the flag
// lifted), and the filters. Reads only the customers' and their open items' fields it
// needs; the list grows as needed.
std::vector<StatementRunRow> sl_statement_run_load(const frame::Book& c, const StatementRunFilter& f);

// The 95 characters of a list row (the status blank).
std::string statement_run_row_text(const frame::Book& c, const StatementRunRow& r);
inline constexpr const char* statement_run_heading =
    "A/c       Customer                             Outstanding  Status       Over Due    In Dispute";

// The notes of a statement's diary entry: the customer's open items by month against
// `today` (this month, the two before, older), the balance and its tax part.
std::string statement_diary_notes(const frame::Book& c, const std::string& acode, Date today);
// Writes the diary entry "Statement " + output for the customer (ledger "S").
void record_statement_in_diary(const frame::Book& c, const std::string& acode, const std::string& output, Date today);

// Keeps the form of the e-mailed statements (1 PDF attached, 2 HTML attached, 3 HTML in the
// body) in its setting, one transaction.
frame::Result<bool> save_statement_email_form(const frame::Book& c, int form);

}  // namespace acc::sales
