// The sales analyses: profit and estimates by period, costs by purchase code, sales by
// sales type and by customer within it, payments by payment type, customers ranked by
// sales or profit, sales by sales person, by department and by country. Each reads the
// posted sales transactions ("C" or "H") of a date range once, in date order, and hands
// its rows to a sink: the period analyses each period after its transactions, a page of
// transactions at a time; the grouped analyses their groups in code order (the catch-all
// last), each followed by the lines that make it up when they are asked for. Amounts are
// rounded to 2 decimals after every addition. They only read.
//
//   struct Printer : sales::AnalysisSink { void group(const AnalysisGroup&) override; ... };
//   auto r = sales::sales_analysis(book, {.from = d1, .to = d2, .detail = true}, printer);
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/dates.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// A transaction or document line listed under a period or a group.
struct AnalysisLine {
    Date tdate;
    int type = 0;
    std::string ref;            // trimmed
    std::string accno, name;    // the customer's visible code and name
    bool found = true;          // the customer is on file
    Decimal qty;                // document lines
    std::string desc;           // document and cost lines
    std::string po_ref, supp;   // cost lines
    Decimal value, profit;      // the line's or the transaction's value (net); its profit
};

// A group of a grouped analysis: a code row, a pair of code and customer, a payment type,
// a sales person, a department, a country.
struct AnalysisGroup {
    std::string code;      // as shown; blank on the catch-all row
    std::string name;      // the description shown
    std::string account;   // sales types: the visible nominal account; pairs: the customer's code
    std::string extra;     // sales types: the commodity code; pairs: the customer's name;
                           // countries: the tax registration caption
    bool catch_all = false;
    bool first_of_code = true;  // pairs: the first pair printed of its code
    std::array<Decimal, 3> totals{};  // value (payments), profit (refunds), tax (dishonoured)
    int64_t count = 0;     // invoices, transactions
    int64_t listed = 0;    // the lines that follow (detail)
};

class AnalysisSink {
public:
    virtual ~AnalysisSink() = default;
    virtual void group(const AnalysisGroup&) {}
    // The next lines of the current group, or of the open period, in the order met.
    virtual void lines(std::span<const AnalysisLine>) {}
    // The group's lines are over.
    virtual void group_end(const AnalysisGroup&) {}
    // The pairs of one code are over: their total (pairs only, when it is not 0).
    virtual void subtotal(const Decimal&) {}
    // A period closed (after its lines), with its totals in value and profit.
    virtual void period(const frame::ReportPeriod&, const Decimal& net, const Decimal& profit, int64_t listed) {
        (void)net, (void)profit, (void)listed;
    }
};

struct AnalysisTotals {
    std::array<Decimal, 3> totals{};
    int64_t count = 0, groups = 0;
};

inline constexpr const char* analysis_dates_refused = "The 'From' date can not be later than the 'To' date.  ";
inline constexpr const char* analysis_department_refused = "Department code not found?";
inline constexpr const char* analysis_customer_refused = "No customer with this account code found?  ";
inline constexpr const char* analysis_option_refused = "Invalid report option?  ";

// ---- Profit, estimates and costs.
struct ProfitAsk {
    Date from, to;
    bool detail = false;
    frame::PeriodStep step = frame::PeriodStep::month;  // day, week, month or quarter
    std::string dept;        // blank: every department
    bool estimates = false;  // the estimates (status "E") in place of the posted documents
};
// The period of a report option: 1 day, 2 week, 3 month, 4 quarter; none for another.
frame::PeriodStep analysis_step(int option);
// Refused: a period that is not a day, week, month or quarter; a department not on file.
// Reversed dates: no period, zero totals.
frame::Result<AnalysisTotals> profit_analysis(const Book& c, const ProfitAsk& ask, AnalysisSink& sink,
                                              size_t page_rows = 256);

struct CostAsk {
    Date from, to;
    bool detail = false;
    std::string dept;
};
inline constexpr const char* cost_catch_all = "No purchase code found?";
frame::Result<AnalysisTotals> cost_analysis(const Book& c, const CostAsk& ask, AnalysisSink& sink);

// ---- Sales types.
struct SalesTypeAsk {
    Date from, to;
    bool detail = false;
    std::string dept;
    int kind = 0;  // 0 all; 1 goods, 2 labour, 3 service; any other matches no line
};
inline constexpr const char* sales_code_not_found = "No sales code found?";
inline constexpr const char* sales_code_not_given = "No sales code given?";
frame::Result<AnalysisTotals> sales_analysis(const Book& c, const SalesTypeAsk& ask, AnalysisSink& sink);

struct CustomerSalesAsk {
    Date from, to;
    bool detail = false;
    Decimal minimum;  // a pair prints when its total is at least this
};
inline constexpr const char* pair_code_not_found = "Not found?";
inline constexpr const char* pair_customer_not_found = "Customer not found?";
frame::Result<AnalysisTotals> customer_sales_analysis(const Book& c, const CustomerSalesAsk& ask, AnalysisSink& sink);

// ---- Payments by payment type: totals {payments, refunds, dishonoured}.
struct PaymentsAsk {
    Date from, to;
    std::string accno;  // one customer's visible code; blank: all
    bool detail = false;
};
inline constexpr const char* payment_type_not_found = "No payment type found?";
frame::Result<AnalysisTotals> payments_by_type(const Book& c, const PaymentsAsk& ask, AnalysisSink& sink);

// ---- Customers by sales and by profit.
struct RankAsk {
    int year = 0;
    int option = 1;  // by sales 1 to 4, by profit 1 to 3
    bool profit = false;
};
struct RankRow {
    std::string accno, name;
    std::vector<Decimal> figures;  // by sales: four turnovers; by profit: sales and profit of three years
};
struct Ranking {
    std::vector<RankRow> rows;     // in rank order
    std::vector<Decimal> totals;
    std::array<Date, 3> year_ends{};  // by profit: the last day of each window
};
// The ranking key, the rows printed in its descending order: each figure rounded to whole
// units, right-aligned in 15 characters (the first without its sign), then the row number
// in 5 (the row's place among the customers ranked, in record order).
std::string rank_key(const std::vector<Decimal>& figures, size_t row);
// Refused: a year of 0, an option outside its range; by profit a year without account
// periods ("No accounting periods found?  "). The busy window counts the customers read.
frame::Result<Ranking> customers_ranked(const Book& c, const RankAsk& ask);

// ---- Sales by sales person and by department: totals {sales, profit}, count invoices.
struct GroupSalesAsk {
    Date from, to;
    bool detail = false;
    bool by_dept = false;
};
inline constexpr const char* rep_catch_all = "No sales person found?";
inline constexpr const char* dept_catch_all = "No department found?";
frame::Result<AnalysisTotals> sales_by_group(const Book& c, const GroupSalesAsk& ask, AnalysisSink& sink);

// ---- Sales by country.
enum class CountryReport { summary, sales_codes, accounts };
struct CountryAsk {
    Date from, to;
    CountryReport report = CountryReport::summary;
    bool include_home = true;
    std::string home3, home2;  // the company's country, ISO 3166 three- and two-letter
};
inline constexpr const char* country_unknown = "Unknown?";
// Summary: one group per country met (totals {sales}); accounts: one group per country,
// then one line per customer (value sales, profit tax, desc the tax reference), totals
// {sales, tax}; sales codes: per country a group, then one line per sales code (desc the
// code's description, ref its code, value its amount).
frame::Result<AnalysisTotals> sales_by_country(const Book& c, const CountryAsk& ask, AnalysisSink& sink);

// ---- Transaction allocation: one customer's posted transactions of a date range (date
// order) that are allocated at least in part (outstanding not equal to value), each with
// what it allocated and what was allocated to it, with the amounts of the rows.
struct AllocTran {
    Date tdate;
    int type = 0;
    std::string tcode, ref, desc;
    Decimal value, ostdg;
};
struct AllocLine {
    std::optional<AllocTran> other;  // nothing: the partner is not on file
    std::string other_code;          // the partner's code, trimmed
    Decimal allocated;
};
class AllocationSink {
public:
    virtual ~AllocationSink() = default;
    virtual void transaction(const AllocTran& t) = 0;
    virtual void line(const AllocLine& l) = 0;
    virtual void transaction_end() = 0;
};
inline constexpr const char* allocation_customer_missing = "Customer account not found?  ";
inline constexpr const char* allocation_supplier_missing = "Supplier account not found?  ";
struct AllocCustomer {
    std::string accno, name;  // as on file
};
// The customer of an internal code; nothing when there is none. `ledger` "pl": the
// supplier, and below its transactions and allocations (pl_ac, pl_th, pl_ta).
std::optional<AllocCustomer> allocation_customer(const Book& c, const std::string& acode, std::string_view ledger = "sl");
// Refused when the customer is not on file. A blank date leaves that end of the range open.
frame::Result<int64_t> transaction_allocation(const Book& c, const std::string& acode, Date from, Date to,
                                              AllocationSink& sink, std::string_view ledger = "sl");

// ---- Customer activity: per customer the nets (value less tax) of one kind of posted
// transaction over a date range, each counted positive. Kinds: 1 sales (types 1-3),
// 2 payments (4), 3 refunds (6), 4 early settlement discounts (10), 5 write-offs (8),
// 6 any. A customer (archived ones too, in account code order) is listed when its total
// lies within [min, max]; one with nothing counted is listed with 0 only when max is 0.
struct ActivityAsk {
    Date from, to;
    Decimal min, max;
    int kind = 1;
};
struct ActivityRow {
    std::string accno, name;
    Decimal total;
};
// The header text of each kind ("Trans. type: Sales" ...); kinds outside 1 to 6 are refused.
std::string activity_kind_text(int kind);
frame::Result<int64_t> customer_activity(const Book& c, const ActivityAsk& ask,
                                         const std::function<void(const ActivityRow&)>& row);

// ---- Payment to terms: twelve columns of months, quarters or years ending on a date.
// Column k (0-based) takes the invoices dated on or after bounds[k - 1] (start for the
// first) and before bounds[k]; bounds[11] is the report date, itself not counted.
struct TermsColumns {
    Date start;
    std::array<Date, 12> bounds{};
};
// option 1 months, 2 quarters, 3 years; nothing for another option.
std::optional<TermsColumns> terms_columns(Date date, int option);
// Per customer (not deleted, not archived, in account code order) with a counted invoice:
// the average days paid after the due date (negative: before) of each column with one.
// Counted: fully allocated invoices (status "H", type 1) with terms (due after the
// invoice date), never disputed, last allocated on or after their date.
struct TermsRow {
    std::string accno, name;
    std::array<std::optional<Decimal>, 12> average{};
};
struct TermsTotals {
    TermsColumns columns;
    std::array<Decimal, 12> average{};  // over every customer; 0 for a column without invoices
    int64_t customers = 0;
};
frame::Result<TermsTotals> payment_to_terms(const Book& c, Date date, int option,
                                            const std::function<void(const TermsRow&)>& row);

// ---- Customers by business type: under each business type code ("I", in code order)
// the customers not archived that carry it in any of their five slots, in account code
// order, each once however many slots match, with the turnover of the year and the two
// before (nothing on file: 0). A customer of several types is listed under each with its
// whole turnover.
struct BusinessTypeCustomer {
    std::string accno, name;
    std::array<Decimal, 3> turnover{};  // the year, the year before, the one before that
};
class BusinessTypeSink {
public:
    virtual ~BusinessTypeSink() = default;
    virtual void type(const std::string& code, const std::string& desc) = 0;
    virtual void customer(const BusinessTypeCustomer& row) = 0;
    // After a type's customers (none: right after its type line).
    virtual void type_end(const std::array<Decimal, 3>& totals) = 0;
};
// The number of customer lines handed on; refused for a year of 0.
frame::Result<int64_t> customers_by_business_type(const Book& c, int year, BusinessTypeSink& sink);

}  // namespace acc::sales
