// Database maintenance: the integrity check of the ledgers and stock and its report.
//
// The check only reads. Each ledger's checks write their section of the report (its
// heading line, the checks' headings, problems and totals, a closing empty line) and add
// their problems to the report's total; a run writes the start and end lines around them.
//
//   maintenance::IntegrityOptions o;          // every box ticked, "Check ALL years"
//   maintenance::IntegrityReport r;
//   maintenance::run_integrity_check(book, o, version, r);
//   // r.lines: the report, r.found: the problem total
//
// Nothing here takes a lock or asks the user anything.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::maintenance {

using frame::Book;

// The report of one run: every line written, in order, and the problem total.
struct IntegrityReport {
    std::vector<std::string> lines;
    int64_t found = 0;

    void update_progress(std::string line) { lines.push_back(std::move(line)); }
    void clear() {
        lines.clear();
        found = 0;
    }
};

// One ledger's frame: its check boxes, in the frame's order, and its year choice.
struct LedgerChoice {
    std::array<bool, 4> checks{true, true, true, true};
    bool all_years = true;  // "Check ALL years"; false: "Check this year only"

    bool any() const { return checks[0] || checks[1] || checks[2] || checks[3]; }
};

// The sales and purchase frames use all four boxes (account balances, invoice & credit
// transactions, allocations, postings); the nominal frame the first two (account
// balances, transactions/journals); the stock frame the first two (main stock data,
// stock sales figures).
struct IntegrityOptions {
    LedgerChoice sl, pl;
    LedgerChoice nl{{true, true, false, false}, true};
    LedgerChoice sc{{true, true, false, false}, true};
    bool advise = false;     // "Include advisory notices of edits & deletes."
    bool developer = false;  // developer mode: the outstanding balances are compared too
};

// The ledgers' checks, each writing its section.
void check_sl(const Book& book, const IntegrityOptions& options, IntegrityReport& report);
void check_pl(const Book& book, const IntegrityOptions& options, IntegrityReport& report);
void check_nl(const Book& book, const IntegrityOptions& options, IntegrityReport& report);
void check_sc(const Book& book, const IntegrityOptions& options, IntegrityReport& report);

// The run's first lines (the report emptied first) and its end lines.
void begin_report(const Book& book, std::string_view version, IntegrityReport& report);
void end_report(const Book& book, IntegrityReport& report);

// A whole run: the start lines, the four ledgers' checks in order, the end lines.
void run_integrity_check(const Book& book, const IntegrityOptions& options, std::string_view version,
                         IntegrityReport& report);

// The report as text: each line followed by a carriage return and a line feed (the text
// file and the clipboard), or by a carriage return only (the diary notes).
std::string report_text(const IntegrityReport& report);
std::string diary_notes(const IntegrityReport& report);

// ---- The clear-down of deleted transactions.

// The ledgers a clear-down takes.
struct ClearDownLedgers {
    bool sl = true, pl = true, nl = true;
};

// The cut-off a clear-down proposes on `today`: the first of this month, twelve months
// back, less one day.
Date clear_down_default_cutoff(Date today);

// Removes for good, in one transaction, the deleted sales transactions (through
// sl_clear_deleted) and purchase transactions (pl_clear_deleted) dated on or before
// `cutoff`, and the deleted nominal legs so dated, of the ledgers ticked, and
// writes the diary event of what it removed. A blank cut-off removes nothing. Gives
// the event's notes; refused with "Clear down failed, nothing has been removed: " and
// the reason when any removal is refused, nothing then being changed.
frame::Result<std::string> clear_down(const Book& book, Date cutoff, const ClearDownLedgers& ledgers);

inline constexpr const char* clear_down_failed = "Clear down failed, nothing has been removed: ";
inline constexpr const char* clear_down_brief = "Cleared down deleted transactions";

// ---- The repair routines of the database fix window.

// Runs one routine by its name ("sllpd", "pllpd", "slbal", "plbal", "slytd", "plytd",
// "nlytd", "sltax", "pltax", "slzbh", "plzbh", "slcst", "slacc", "placc", "nltax",
// "sop"), each one call of the owner of the tables it writes, all or nothing. Gives the
// number of records it changed (what the counting routines tell); refused with
// frame::repair_failed and the reason, nothing then being changed.
frame::Result<int64_t> run_fix(const Book& book, std::string_view routine);
// Whether run_fix knows the routine.
bool fix_known(std::string_view routine);

// The macro words of an unattended run in their order, each with the routines it runs.
struct MacroWord {
    const char* word;
    std::vector<const char*> routines;
};
const std::vector<MacroWord>& fix_macro_words();

// The live transactions of one ledger ("S" sales, "P" purchase) that share their type
// and reference with another, by type and reference, then date and code.
struct DuplicateRef {
    std::string tcode, ref, accno;
    int type = 0;
    Date date;
    Decimal value;
};
std::vector<DuplicateRef> duplicate_refs(const Book& book, std::string_view ledger);

// Removes every allocation an account's transactions made ("S" a customer, "P" a
// supplier; the internal code), through the ledger's unallocation, and allocates again
// oldest first, each credit to the debits as much as both allow, in one transaction.
// The number of allocations made; refused with frame::repair_failed and the reason
// (a transaction held by another user, an allocation the ledger refuses), nothing then
// being changed.
frame::Result<int64_t> reallocate_account(const Book& book, std::string_view ledger, std::string_view acode);

inline constexpr const char* integrity_file_name = "integ.txt";
inline constexpr const char* integrity_diary_brief = "Accounts system data integrity check";

}  // namespace acc::maintenance
