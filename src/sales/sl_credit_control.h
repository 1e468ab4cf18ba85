// The aged debt of the whole ledger, as the credit control window shows it: each customer's
// open items (posted, status "C") aged into four columns by one of six methods, the total,
// the overdue part and a dispute mark, with the window's totals and the totals of the items
// in dispute. Every sum is held in whole pence. It only reads.
//
//   CreditControlOptions o;
//   o.method = 4; o.today = session.program.date; o.period_ends = sl_previous_period_ends(company);
//   CreditControl cc = sl_aged_debt(book, o);
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/book.h"
#include "platform/db/layout.h"
#include "platform/sys/date.h"

namespace acc::sales {

using frame::Book;

// The ageing methods, by their place in the window's list.
inline constexpr int aged_methods = 6;
const std::array<const char*, aged_methods>& aged_type_names();

struct CreditControlOptions {
    int method = 1;                       // 1 to 6; any other value ages as 1
    enum class Departments { all, none, one } departments = Departments::all;
    std::string department;               // the code when `one`
    bool exclude_in_credit = false;       // leave out customers whose total is below zero
    int exclude_older = -1;               // days: an item this old or older counts nowhere; below 0: off
    bool floor_dispute_overdue = true;    // the disputed overdue total ends no account below zero
    Date today;                           // the date items are aged and counted overdue at
    std::array<Date, 3> period_ends{};    // the ends of the periods one, two, three back (blank: none)
};

struct CreditControlRow {
    std::string acode, accno, name;
    std::array<int64_t, 4> columns{};     // pence: current ... oldest
    int64_t total = 0, overdue = 0;
    bool disputed = false;
};

struct CreditControl {
    std::vector<CreditControlRow> rows;   // the listed customers, in code order
    std::array<int64_t, 4> columns{};     // of the listed customers
    int64_t total = 0, overdue = 0;
    std::array<int64_t, 4> dispute_columns{};  // of every customer examined
    int64_t dispute_total = 0, dispute_overdue = 0;
};

// The column (0 current ... 3 oldest) of one open item under a method.
int aged_column(const CreditControlOptions& o, int type, Date tdate, Date pdate);

// The ends of the three account periods before the current one, newest first, from the
// company's period list; blank where there is none.
std::array<Date, 3> sl_previous_period_ends(const frame::CompanyContext& company);

// A ledger's two tables as the ageing reads them: its accounts in visible code order
// (ac_acode, ac_accno, ac_name, ac_balance) and its items by account + status + date
// (th_type, th_tdate, th_pdate, th_ostdg, th_dispute, th_dept).
struct AgedLedger {
    db::IndexOrder accounts;
    db::IndexOrder items;
};

// One pass over the accounts in code order (a busy bar moving once per account), one
// seek to the open items of each account with a balance.
CreditControl aged_debt(const Book& c, const AgedLedger& ledger, const CreditControlOptions& o);

// The sales ledger's: its customers.
CreditControl sl_aged_debt(const Book& c, const CreditControlOptions& o);

}  // namespace acc::sales
