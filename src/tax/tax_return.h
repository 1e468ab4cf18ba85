// The tax (VAT) return run: what a run is given, the period settings it works under, the
// accumulators every stage adds to, and the sales and purchase ledger passes.
//
// A run is for the current period when its two dates differ (everything due up to the
// end date and on no closed return), and for a closed period when they are equal (the
// return of that period end shown again from the records the period end stored). The
// computation is one for the summary window and the printed return: the printed return
// hands a ReturnWriter that writes report lines, the window one that keeps text rows,
// and a run that only wants the figures the NullWriter.
//
//   tax::ReturnRun run{.m_date1 = from, .m_date2 = to};
//   if (auto ok = tax::check_run(run); !ok) refuse(ok.reason(), tax::invalid_input_title);
//   if (auto ok = tax::read_period_settings(book, run); !ok) refuse(ok.reason(), tax::lookup_failed_title);
//   tax::Accumulators acc;
//   tax::NullWriter quiet;
//   tax::sales_pass(book, run, acc, quiet);
//   tax::purchase_pass(book, run, acc, quiet);
//
// Nothing here writes a table or asks the user anything.
#pragma once

#include <array>
#include <string>

#include "frame/book.h"
#include "frame/procs/tax.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/value.h"

namespace acc::tax {

using frame::Book;

inline constexpr const char* invalid_input_title = "Invalid input";
inline constexpr const char* lookup_failed_title = "Lookup failed";

// ---- The run's inputs and the settings of its period.

enum class PeriodMode { current, closed };

// Read once before the first pass: from the company's settings for the current period,
// from the period end's "V" record for a closed one.
struct PeriodSettings {
    int m_sl_tax_scheme = 1;  // 0 or 1 standard (invoice basis), 2 cash accounting
    int m_pl_tax_scheme = 1;
    Decimal m_rate;           // flat rate as a fraction (4 decimals); 0: no flat-rate scheme
    bool m_advanced_pay_enabled = false;
    Decimal m_post_vat_adjust;  // postponed-VAT adjustment, added into boxes 1 and 4
};

struct ReturnRun {
    Date m_date1;  // first day of the period; equal to m_date2: a closed period
    Date m_date2;  // the period end
    int ninvlines = 0;  // printed: each document's lines of non-zero quantity under it
    int nincaddr = 0;   // printed: each transaction's address under it
    int nwide = 0;      // printed: the wide layout
    Decimal m_exchange_rate = Decimal(1);  // the boxes are multiplied by it; 1: none
    PeriodSettings settings{};             // read_period_settings
    frame::TaxTables tax_codes{};          // the company's present codes, for a closed period too

    PeriodMode mode() const { return m_date1 == m_date2 ? PeriodMode::closed : PeriodMode::current; }
};

// The run's own inputs checked before anything is read: a blank end date, a start date
// after the end date, an exchange rate of 0 or below are refused with their message
// (shown under invalid_input_title).
frame::Result<bool> check_run(const ReturnRun& run);

// Loads the company's tax codes (tax_get_tables) into run.tax_codes and fills
// run.settings for the run's period mode from ac_st (slots 209, 213, 210/230, 237,
// 143) or from the closed period's "V" record of ac_cd; refused, with the message shown
// under lookup_failed_title, when a closed period has no "V" record. The caller's open
// tables keep their places.
frame::Result<bool> read_period_settings(const Book& book, ReturnRun& run);

// ---- The accumulators.

inline constexpr int code_rows = 100;  // row = tax code (0..99)
// One [100, 5] array: per tax code, cell 0 the goods, cells 1 to 4 the tax of levels 1 to 4.
using CodeCells = std::array<Decimal, 5>;
using CodeTable = std::array<CodeCells, code_rows>;
// One return-line array: rows 0 (codes without the EC mark) and 1 (with it), row 2 never
// filled; cell 0 the net, cell 1 the level-1 tax.
using RegionTable = std::array<std::array<Decimal, 2>, 3>;

// Adds `amount` to `sum` and rounds the sum to 2 decimals (half away from zero): every
// addition into an accumulator is made so.
void add_to(Decimal& sum, const Decimal& amount);

struct Accumulators {
    CodeTable m_sl_tax_inv{}, m_sl_tax_crd{}, m_sl_tax_wae{};
    CodeTable m_pl_tax_inv{}, m_pl_tax_crd{}, m_pl_tax_wae{};
    CodeTable m_nl_tax_db{}, m_nl_tax_cr{};
    RegionTable m_sales{}, m_purchases{};

    Decimal m_reverse_eu_goods, m_reverse_eu_services, m_reverse_eu_services_value;
    Decimal m_capital_sold_amount, m_capital_sold_vat, m_capital_sold_amount_eu;
    Decimal m_capital_purchased_amount, m_capital_purchased_vat, m_capital_purchased_amount_eu;
    Decimal m_sl_advanced_pay, m_sl_advanced_vat, m_pl_advanced_pay, m_pl_advanced_vat;
    Decimal m_sl_prev_advanced_pay, m_sl_prev_advanced_vat, m_pl_prev_advanced_pay, m_pl_prev_advanced_vat;
    Decimal m_post_vat;
    Decimal m_excl_sales, m_excl_purchases, m_excl_debits, m_excl_credits;
    int m_deleted_sl = 0, m_deleted_pl = 0, m_deleted_nl = 0;
    Decimal m_total_tax;

    bool operator==(const Accumulators&) const = default;
};

// ---- Cash accounting: what of a tax line a return reports.

// One tax line: its goods and level taxes, and what earlier period ends reported of them.
struct LineAmounts {
    Decimal goods;
    std::array<Decimal, 4> tax{};
    Decimal goods_reported;
    std::array<Decimal, 4> tax_reported{};
};
struct Reported {
    Decimal goods;
    std::array<Decimal, 4> tax{};
    bool operator==(const Reported&) const = default;
};
// The part of a line a return reports: the whole unreported remainder when `in_full`
// (invoice basis, a code due at its tax date, a transaction settled by the period end);
// otherwise the share paid, (value - outstanding) / value, less what was reported, when it
// is above the share already reported, each figure held to its remainder. A line without
// goods measures its share reported by its first non-zero level tax; a transaction whose
// value is 0 reports its whole remainder. The tax period end applies the same function.
Reported portion_reported(const LineAmounts& line, bool in_full, const Decimal& value, const Decimal& outstanding);

// The unallocated part of an advance payment at the period end: net and tax, unrounded.
// A payment of value 0 measures nothing.
struct AdvanceShare {
    Decimal net, tax;
};
AdvanceShare advance_share(const Decimal& value, const Decimal& advttr, const Decimal& unallocated);

// ---- Output of the stages.

enum class Section : char { sales = 'S', purchases = 'P', nominal = 'N', summary = ' ' };

// Where the stages write their lines. The printed return writes report lines (a line
// advance past the page's last line starts a new page under the section's header); the
// summary window keeps text rows; a run that wants only the figures writes nowhere.
class ReturnWriter {
public:
    virtual ~ReturnWriter() = default;
    // Whether anything is written: when false the passes skip the look-ups that only the
    // lines need (accounts, addresses, document lines).
    virtual bool prints() const = 0;
    // Begins a section on a new page with its header.
    virtual void section(Section s) = 0;
    // A value at a column of the current line; kind "H", "D" or "T"; the picture of the
    // report engine; the spreadsheet column.
    virtual void line(const char* kind, int col, const Value& value, const std::string& picture = {},
                      const std::string& sheet = {}) = 0;
    // A text centred on the current line across `width` characters.
    virtual void centre(const std::string& text, int width) = 0;
    // Moves on `n` lines (nl_sales_tax_line).
    virtual void advance(int n = 1) = 0;
    // The current section's header on a new page (nl_sales_tax_header).
    virtual void new_page() = 0;
};

class NullWriter : public ReturnWriter {
public:
    bool prints() const override { return false; }
    void section(Section) override {}
    void line(const char*, int, const Value&, const std::string&, const std::string&) override {}
    void centre(const std::string&, int) override {}
    void advance(int) override {}
    void new_page() override {}
};

// ---- The ledger passes.

// The sales ledger pass: the current period's transactions by tax date up to the period
// end (order 3, nl_sl_tran_OK, the portion reported, the region rule, the assignment,
// advance payments) or the closed period's ac_rf/ac_rx records of type "S"; adds to the
// accumulators and writes the sales section through `out`, ending with its "End of ..."
// line. Reads only; the caller's open tables keep their places.
void sales_pass(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out);
// The same over the purchase ledger, with reverse charges, capital items, postponed
// import VAT and the purchase advance payments (measured under cash accounting only).
void purchase_pass(const Book& book, const ReturnRun& run, Accumulators& acc, ReturnWriter& out);

}  // namespace acc::tax
