// The integrity check's run: its start and end lines around the four ledgers' checks,
// the report as text, and the way the checks write amounts, counts and dates.
#include <cstdio>

#include "frame/report/report_format.h"
#include "maintenance/internal/integrity_lines.h"
#include "maintenance/maintenance.h"

namespace acc::maintenance {

namespace internal {

// The Room value is the index into masks, so the array must follow the order of the enumerators,
// and a new Room needs a mask here. The value is rounded to the two decimals the masks show.
std::string amount(const Book& book, const Decimal& v, Room room) {
    static constexpr const char* masks[] = {"999,999,999,999.99", "999,999,999,999,999.99",
                                            "999,999,999,999,999,999.99", "999,999,999.99"};
    return frame::money_text(book.formats, v.round(2), masks[static_cast<int>(room)]);
}

// Four decimals match the rounding check_item applies to a converted last cost.
std::string cost4(const Book& book, const Decimal& v) {
    return frame::money_text(book.formats, v.round(4), "999,999,999.9999");
}

// The cast gives Decimal a long long whatever type int64_t is on the platform.
std::string count(const Book& book, int64_t n) {
    return frame::money_text(book.formats, Decimal(static_cast<long long>(n)), "999,999,999,999,999");
}

std::string date(const Book& book, Date d) { return d.dtoc(book.date_format()); }

void section_heading(IntegrityReport& r, const std::string& ledger, bool checked, bool all_years) {
    if (!checked) r.update_progress(ledger + " not checked.");
    else r.update_progress(ledger + (all_years ? " checks for all years." : " checks for this Financial Year."));
}

}  // namespace internal

namespace {

// Keeps the first five characters: "14:05:09" becomes "14:05".
std::string time_hhmm(const DateTime& t) { return t.time_text().substr(0, 5); }

// The ending follows each line, the last one included; a report without lines gives empty text.
std::string joined(const IntegrityReport& report, const char* end) {
    std::string out;
    for (const std::string& l : report.lines) out.append(l).append(end);
    return out;
}

}  // namespace

// Clears the report, so it must run before the checks that add to it.
void begin_report(const Book& book, std::string_view version, IntegrityReport& report) {
    report.clear();
    const DateTime now = book.now();
    report.update_progress("Data integrity check started: " + internal::date(book, now.date()) + " at " +
                           time_hhmm(now) + " (" + std::string(version) + ")");
    report.update_progress("");
}

// Reads the total the checks left in report.found, so it must run after them. The clock is read
// afresh for the finishing time.
void end_report(const Book& book, IntegrityReport& report) {
    if (report.found == 0) report.update_progress("No problems found.");
    else report.update_progress("WARNING: Found " + internal::count(book, report.found) + " problems.");
    const DateTime now = book.now();
    report.update_progress("Data integrity completed: " + internal::date(book, now.date()) + " at " + time_hhmm(now));
    report.update_progress("");
}

void run_integrity_check(const Book& book, const IntegrityOptions& options, std::string_view version,
                         IntegrityReport& report) {
    // The order of these calls is the order of the sections in the report.
    begin_report(book, version, report);
    check_sl(book, options, report);
    check_pl(book, options, report);
    check_nl(book, options, report);
    check_sc(book, options, report);
    end_report(book, report);
}

// The two texts differ just in the line ending: CR LF here, a lone CR for the diary.
std::string report_text(const IntegrityReport& report) { return joined(report, "\r\n"); }
std::string diary_notes(const IntegrityReport& report) { return joined(report, "\r"); }

}  // namespace acc::maintenance
