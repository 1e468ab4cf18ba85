// The figures of the nominal reports, worked out from the period totals (nl_ap) or the
// legs (nl_th) and handed back as rows: the trial balance, the profit and loss report,
// the statement of financial position, the cash flow statement and the budgets report.
// The printed reports (windows/nl_report_*.cpp) lay these rows out and add nothing.
//
// Every sum is rounded to 2 decimals at each addition. Each call refuses, before it
// reads a figure, a first period that is not on file (missing_period_text) and an
// unknown department (department_not_found_text).
#pragma once

#include <string>
#include <vector>

#include "nominal/reports/nl_report_keys.h"

namespace acc::nominal {

// ============================================================ trial balance

struct TrialBalanceAsk {
    enum class Layout {
        opening,       // opening balance, span debits and credits, closing balance, net change
        period,        // span debits, span credits, span balance
        year_to_date,  // the year's debits and credits to the end of `period`, closing balance
    };
    std::string year;
    std::string period;  // first period (year to date: the period it runs to)
    int span = 1;
    Layout layout = Layout::opening;
    bool by_code = false;  // account-code order; otherwise by type, then code
    bool zero = false;     // also the accounts whose figures are all zero
};
struct TrialBalanceRow {
    std::string ncode, accno, desc;
    int type = 0;  // 1..5; anything else is a type the report does not know
    Decimal debit, credit;  // span debits and credits (year to date: the year's)
    Decimal opening, closing, net;  // net: the span's movement signed by type (period layout: span balance)
};
struct TrialBalance {
    ReportSpan span;
    std::vector<TrialBalanceRow> rows;  // the accounts printed, in report order
    // The grouped layouts' type headings: one for each type the chart holds, whether or not
    // an account of it is printed, written before rows[before_row] (rows.size(): after the last).
    struct TypeHeading {
        size_t before_row;
        int type;
    };
    std::vector<TypeHeading> headings;
    Decimal total_debit, total_credit;
    bool balanced() const { return total_debit == total_credit; }
};
frame::Result<TrialBalance> trial_balance(const Book& c, const TrialBalanceAsk& ask);

// The signed figure of an account type: debit - credit for expense and asset accounts
// (1, 3), credit - debit for income, liability and equity (2, 4, 5); 0 for other types.
Decimal trial_balance_sign(int type, const Decimal& debit, const Decimal& credit);

// ============================================================ profit and loss

struct ProfitLossAsk {
    enum class Columns {
        together,  // the chosen periods together, and the year to date
        periods,   // one column per period, and the total of those (by department: the year to date)
        years,     // one column per year, year .. end_year, for the same periods
    };
    std::string year{};
    std::string period{};
    int span = 1;
    Columns columns = Columns::together;
    std::string dept{};     // from the legs of this department (years: blank = every leg)
    bool from_legs = false;  // set with a department, and always for years
    std::string end_year{}; // years only
    bool zero = false;
};
struct ProfitLossLine {
    std::string ncode, accno, desc;
    int type = 0;
    Decimal period, ytd;            // signed by the account's own type (2: credit - debit)
    std::vector<Decimal> columns;   // periods or years
    Decimal total;                  // periods: the total of the columns, or the year to date from legs
};
struct ProfitLossGroup {
    ReportGroup group;  // kind 1 expense, 2 income
    std::vector<ProfitLossLine> accounts;  // those printed
    Decimal period, ytd, total;
    std::vector<Decimal> columns;
};
struct ProfitLoss {
    ReportSpan span;
    int columns = 0;                     // periods: span; years: end_year - year + 1
    std::vector<std::string> headings;   // periods: each column's period description (blank: none)
    std::vector<ProfitLossGroup> groups;
    // The result: credit - debit of every listed account, whatever its type.
    Decimal period, ytd, total;
    std::vector<Decimal> grand;
};
frame::Result<ProfitLoss> profit_loss(const Book& c, const ProfitLossAsk& ask);

// ============================================================ statement of financial position

struct BalanceSheetAsk {
    std::string year{};
    std::string period{};
    int span = 1;
    std::string dept{};  // blank: every department, from the period totals
    bool zero = false;
};
struct BalanceFigures {
    Decimal opening, closing, change;  // opening is always closing - change
};
struct BalanceSheetLine {
    std::string ncode, accno, desc;
    int type = 0;
    BalanceFigures f;
};
struct BalanceSheetGroup {
    ReportGroup group;  // kind 3 asset, 4 liability, 5 equity
    BalanceFigures capital;  // equity groups: the net total as the group began
    std::vector<BalanceSheetLine> accounts;  // those printed
    BalanceFigures sub;                      // of all the group's accounts
};
struct BalanceSheet {
    ReportSpan span;
    std::string retained_name, capital_name;
    std::vector<BalanceSheetGroup> groups;
    bool has_retained = false;
    BalanceFigures retained;  // the balancing figure: capital - the last group's sub-totals
    BalanceFigures closing;   // the net total at the end
    Decimal total_assets, liabilities_equity;
};
frame::Result<BalanceSheet> balance_sheet(const Book& c, const BalanceSheetAsk& ask);

// ============================================================ cash flow

struct CashFlowGroup {
    ReportGroup group;
    Decimal ytd, period;  // credit - debit, the year to the period and the period alone
};
struct CashFlowSection {
    std::vector<CashFlowGroup> groups;  // every group of the section, in position order
    Decimal ytd, period;
};
struct CashFlow {
    std::string year, period;
    CashFlowSection sections[3];  // operating, investing, financing
    Decimal ytd, period_total;
};
frame::Result<CashFlow> cash_flow(const Book& c, std::string_view year, std::string_view period);

// ============================================================ budgets

struct BudgetsAsk {
    std::string year{};
    std::string period{};
    std::string dept{};  // blank: every department
    bool ytd = true;   // the year to the period; false: the period alone
    bool legs = false;  // keep each account's counted legs
};
struct BudgetPosting {
    Date tdate;
    std::string desc, dept;
    Decimal amount;  // signed by the group's sign type
};
struct BudgetAccount {
    std::string ncode, accno, desc;
    Decimal actual;
    std::vector<BudgetPosting> legs;
};
struct BudgetGroup {
    std::string code, desc;
    int sign = 0;
    Decimal yearly, pro_rata, actual;
    std::vector<BudgetAccount> accounts;  // every account of the group
};
struct Budgets {
    std::string year, period;
    int periods = 0;  // the year's number of periods
    std::vector<BudgetGroup> groups;
};
frame::Result<Budgets> budgets(const Book& c, const BudgetsAsk& ask);

// Sets the yearly budget of a budget group for a year and department (blank: none), in
// one transaction; a zero budget removes the row.
frame::Result<bool> set_budget(const Book& c, std::string_view year, std::string_view bcode, std::string_view dept,
                               const Decimal& budget);
// Adds or changes a budget group ("B" code) with its description and sign type (1 to 5).
frame::Result<bool> set_budget_group(const Book& c, std::string_view bcode, const std::string& desc, int sign);
// The yearly budgets kept for a group, by year and department.
struct BudgetRow {
    std::string year, dept;
    Decimal budget;
};
std::vector<BudgetRow> budget_rows(const Book& c, std::string_view bcode);

}  // namespace acc::nominal
