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
#include "frame/result.h"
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

}  // namespace acc::sales
