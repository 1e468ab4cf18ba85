// The daybooks of both ledgers: the posted transactions of a date range in date order
// (order 3: date, type, reference), filtered by the selection string (subtotal period,
// balance filter, ten type flags), department, sales employee and currency; each one
// listed with its net, tax and gross and the columns asked for, the periods closed as the
// dates pass (a transaction read closes them whether or not it is listed), the open
// period at the end and the twenty type slots. Rows go to a sink a page at a time, each
// period's subtotal after the rows of that period. It only reads.
//
//   sales::DaybookAsk ask;  ask.from = d1;  ask.to = d2;  ask.selection = "421010000000";
//   struct Printer : sales::DaybookSink { ... };
//   frame::Result<sales::DaybookTotals> r = sales::daybook(book, ask, printer);
//   purchase::daybook(book, ask, printer)        // purchase/reports/pl_daybook.h
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/procs/dates.h"
#include "frame/result.h"
#include "platform/db/layout.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// Types 1 to 10 have their own slots; every other type is counted in slot 20.
inline constexpr int daybook_slots = 20, daybook_other_slot = 20;
inline int daybook_slot(int type) { return type >= 1 && type <= 10 ? type : daybook_other_slot; }
// Zero tax is left blank on payments, bounced payments, refunds, contras, early
// settlements and the other types' slot.
inline bool daybook_blank_tax(int slot) { return slot == 4 || slot == 5 || slot == 6 || slot == 9 || slot == 10 || slot == 20; }

// The columns a run reads beyond the ones every row has.
struct DaybookColumns {
    bool due = false, last_paid = false, po_ref = false, dept = false, srep = false, weight = false,
         solvent = false, taxreg = false, extra = false, name = false;
};

struct DaybookAsk {
    Date from, to;
    // Subtotal digit (1 none ... 6 year), balance digit (1 all, 2 outstanding only, 3 no
    // balance outstanding; any other counts as 1), ten type flags (non-zero: listed).
    std::string selection = "111111111111";
    std::string department;        // a code; blank with all_departments off: none
    bool all_departments = true;
    std::string employee;          // the sales representative's id (th_srep); empty: every one
    std::string currency;          // empty: every currency
    DaybookColumns columns;
};

// The range, the selection and the department filter as the report procedures take them.
inline DaybookAsk daybook_ask(Date from, Date to, std::string selection, std::string department,
                              bool all_departments) {
    DaybookAsk a;
    a.from = from;
    a.to = to;
    a.selection = std::move(selection);
    a.department = std::move(department);
    a.all_departments = all_departments;
    return a;
}

// One transaction listed, its amounts in the home currency.
struct DaybookRow {
    Date tdate;
    int type = 0, slot = 0;
    std::string acode;   // the account's internal code, without trailing blanks
    std::string accno;   // the account's visible code; "Unknown?" when it is missing
    std::string name;    // asked for: the account's name (blank when missing)
    std::string taxreg;  // asked for: the account's tax registration number
    std::string ref, desc;
    Decimal net, tax, gross, outstanding;
    Date due, last_paid;  // asked for, invoices only
    std::string po_ref, dept, srep;  // srep: the representative's reference
    Decimal weight, solvent;
    std::string extra;  // the first line of the extra description
};

// The totals of a period, and of the open period at the end.
struct DaybookPeriod {
    Date closed;  // the last day of the period (the day before its boundary)
    Decimal net, tax, gross;
    Decimal weight, solvent;  // goods weight (4 places) and solvent of the period
};

struct DaybookSlot {
    bool on = false;
    Decimal net, tax, gross, outstanding;
    bool any() const { return !net.is_zero() || !tax.is_zero() || !gross.is_zero() || !outstanding.is_zero(); }
};

struct DaybookTotals {
    std::array<DaybookSlot, daybook_slots> slots{};  // slot k at index k - 1
    DaybookPeriod closing;  // the open period when the range was read
    DaybookSlot grand;      // the sum of the slots that are on (slot 20's is zero unless it has rows)
    int64_t listed = 0, read = 0;
    const DaybookSlot& slot(int k) const { return slots[static_cast<size_t>(k - 1)]; }
};

// The choices in force, before the first row.
struct DaybookStart {
    frame::PeriodStep step = frame::PeriodStep::none;
    int balances = 1;  // 1 all, 2 outstanding only, 3 no balance outstanding
    std::string employee_ref;  // the chosen sales employee's reference; empty for none
};

class DaybookSink {
public:
    virtual ~DaybookSink() = default;
    virtual void start(const DaybookStart&) {}
    // The next rows listed, in date order.
    virtual void rows(std::span<const DaybookRow> page) = 0;
    // A period closed, after its rows.
    virtual void period(const DaybookPeriod&) {}
};

// A ledger's tables as the daybook reads them.
struct DaybookTables {
    db::IndexOrder items, accounts;  // the items by date, type and reference; the accounts by internal code
    bool sales = true;               // the sales ledger's own columns (employee, weight, solvent ...)
};

// The refusals: "The 'From' date can not be later than the 'To' date.  ", a department,
// employee or currency not on file ("Department code not found?  ", "Employee not
// found?  ", "Currency code not found?  "), a selection string that is not twelve digits
// or whose subtotal digit is not 1 to 6.
frame::Result<DaybookTotals> ledger_daybook(const Book& c, const DaybookTables& t, const DaybookAsk& ask,
                                            DaybookSink& sink, size_t page_rows = 256);

frame::Result<DaybookTotals> daybook(const Book& c, const DaybookAsk& ask, DaybookSink& sink,
                                     size_t page_rows = 256);

// The subtotal period of a selection string's first digit (1 to 6); none for another.
frame::PeriodStep daybook_step(char digit);

// Whether a general code (ac_cd) of a type is on file: "D" departments, "C" currencies.
bool general_code_on_file(const Book& c, std::string_view type, std::string_view code);

inline constexpr const char* daybook_dates_refused = "The 'From' date can not be later than the 'To' date.  ";
inline constexpr const char* daybook_department_refused = "Department code not found?  ";
inline constexpr const char* daybook_employee_refused = "Employee not found?  ";
inline constexpr const char* daybook_currency_refused = "Currency code not found?  ";

}  // namespace acc::sales
