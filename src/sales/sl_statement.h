// What a customer statement shows, whatever form it takes: its kind, decided once from the
// caller's dates (a from date before the cut-off: brought forward; otherwise open item),
// the brought-forward amount with its overdue part, and the statement lines (posted
// transactions of kinds 1 to 10) converted to the account's currency. An account whose
// currency has no code record, or a rate of 0 or below, gets no statement. Reads only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/layout/layout_fill.h"
#include "frame/result.h"
#include "sales/sl_doc_output.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

enum class StatementKind { brought_forward, open_item };

// The kind the dates give.
StatementKind statement_kind(Date from, Date cutoff);

// One transaction's amounts in the account's currency.
struct StatementAmounts {
    Decimal value, ostdg, tax, eval;
    std::array<Decimal, 4> tax_levels{};
};
struct StatementSource {  // the stored amounts of a transaction
    std::string curr;
    Decimal value, cvalue, ostdg, tax, ctax, eval;
    std::array<Decimal, 4> tax_levels{}, ctax_levels{};
};
StatementAmounts statement_amounts(const StatementSource& t, std::string_view account_curr, std::string_view base_curr,
                                   const Decimal& rate);

struct StatementLine {
    int64_t recno = 0;  // the transaction's record
    Date tdate;
    int type = 0;
    StatementAmounts amounts;
    DocRecord th;  // the transaction as stored
};
struct Statement {
    StatementKind kind = StatementKind::open_item;
    Decimal brought_forward, brought_forward_overdue;  // brought-forward statements only
    std::vector<StatementLine> lines;
};

// The statement of one customer (internal code, its currency) at the cut-off date.
// Refused, naming the currency, when the currency is unknown or its rate is not above 0.
frame::Result<Statement> sl_statement(const frame::Book& c, const std::string& acode, const std::string& account_curr,
                                      Date from, Date cutoff, int history_days);

// Every statement line of the customer dated up to the cut-off, settled or open, in date
// order with its amounts in the account's currency (the HTML statement's sections walk
// these). Refused as sl_statement is.
frame::Result<std::vector<StatementLine>> sl_statement_all_lines(const frame::Book& c, const std::string& acode,
                                                                 const std::string& account_curr, Date cutoff);

// The ends of the account period holding the cut-off date and of the three before it
// (blank where there is none); the company's current and previous ends when no period
// holds the date.
std::array<Date, 4> statement_period_ends(const frame::Book& c, Date cutoff);

// The customer record of an internal code; refused naming the code.
frame::Result<DocRecord> load_customer(const frame::Book& c, std::string_view acode);

// ---- The three forms of one statement (the windows side sends them to the output).

// The per-user print copies of a statement (sl_doc_output.cpp): `rp_th` with the
// brought-forward record (kind 15, dated the day before the from date, its overdue part in
// `th_cost`) when there is a brought-forward amount, then every line with its
// account-currency amounts; `rp_ac` the customer. The record source has the lines as rows,
// the customer, the company and the four period ends `m_prd_prev_end0` to `_3` as header.
// Refused as make_print_copies is.
frame::Result<frame::layout::RecordSource> make_statement_copies(const frame::Book& c, const DocRecord& ac,
                                                                 const Statement& st, Date from,
                                                                 const std::array<Date, 4>& period_ends);

// The text statement (sl_doc_text.cpp): heading, brought-forward row, lines, total due,
// and the foot with the overdue total (invoices due before the cut-off date) and the first
// seven lines of the statement message.
TextPage statement_text_page(const frame::Book& c, const DocRecord& ac, const Statement& st, Date from, Date cutoff,
                             const std::string& message);

// The HTML statement (sl_doc_html.cpp): the template's transaction sections (status C, H,
// B or O, with their opening and total rows) or, without sections, the statement of the
// kind the dates give; the customer's fields, balance, ageing by month and by period and
// the overdue buckets at the cut-off date. Refused as sl_statement is.
frame::Result<std::string> statement_html(const frame::Book& c, const DocRecord& ac, const std::string& tmpl, Date from,
                                          Date cutoff, int history_days, const std::array<Date, 4>& period_ends);

}  // namespace acc::sales
