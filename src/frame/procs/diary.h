// The company diary `ac_dr` as the rest of the system writes and prints it: the audit
// entries of system and account events (diary_event), the diary of one account over
// a date range and the print of a single entry, both through the text report engine.
//
// System events use ledger "A" with a one-letter kind in the account code: "R"
// re-index, "E" a log cleared, "C" an exchange rate changed (related code: the
// currency), "T" tax set-up or tax period end, "I" integrity check, "F" a database
// repair. Account events use "S" or "P" with the account's internal code.
//
// An entry is shown to a user when its private list (`dr_private`, 6-character user
// IDs one after another) is empty or names the user, and always in developer mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "frame/report/report_engine.h"
#include "platform/sys/date.h"
#include "platform/sys/value.h"

namespace acc::frame {

class Session;

// Appends one entry: code from counter slot 203 (its record lock waited for in 0.5 s
// steps), record kind "C", dated and timed now, created by the signed-in user. A kind
// that is not a number means 7. Writes nothing when the company settings cannot be
// opened. Opens `ac_st` and `ac_dr` only when they are not open, closes what it opened
// and leaves the caller's selection as it was.
void diary_event(const Book& c, const std::string& ledger, const std::string& acode, const std::string& dcode,
                 const std::string& brief, const std::string& notes, const Value& type = Value());

// The writes of the entries the office's diary window makes; no other area writes the
// diary. Each call joins the caller's transaction or opens its own; the record locks
// are the caller's, taken before (frame/procs/record_holds.h). A refused call writes
// nothing.
//
// Appends an entry with `values` (its code, from the caller's counter, among them);
// the record number written.
Result<int64_t> add_diary_row(const Book& c, const std::vector<db::Assignment>& values);
// Writes `values` into the entry of record `recno`; refused when it is not there.
Result<int64_t> set_diary_row(const Book& c, int64_t recno, const std::vector<db::Assignment>& values);
// Deletes the entry of record `recno`; refused when it is not there.
Result<bool> delete_diary_row(const Book& c, int64_t recno);
// The refusal of a call above whose entry is not there.
inline constexpr const char* diary_row_gone = "Diary record could not be found?";

// Points the session's diary hook (app_diary_event) at diary_event, each call in a data
// session of its own.
void install_diary_events(Session& s);

// Whether the signed-in user may see an entry with that private list.
bool diary_visible(const Session& s, const std::string& private_list);
// The name of an entry kind (0 read as 8); "Unknown?" for a kind without a name.
std::string diary_type_name(const Session& s, int type);
// Note text as printed lines: split at its line breaks and wrapped at `width`
// characters (at a blank where there is one); no lines for empty notes.
std::vector<std::string> diary_note_lines(const std::string& notes, size_t width = 80);
// The text of a note as a report prints it: a note held as HTML (beginning with "<html>"
// or "<p>" in any letter case) as its plain text, with a line break for each paragraph
// and break and the character entities read; any other note as stored.
std::string diary_plain_text(const std::string& notes);

// The running diary report's state, which its page header prints from.
struct DiaryReportState {
    ReportPageState page;
    Date from, to;
    std::string name;
};

// The diary of one account (ledger letter and internal code) from `from` to `to`
// inclusive, with each entry's notes when include_text is not 0, to the output in
// report_output. Opens `ac_dr` and `ac_st` when they are not open.
void app_diary_report(Ctx c, const std::string& ledger, const std::string& code, const std::string& name, Date from,
                      Date to, int include_text);
// Prints the page header of the diary report and moves the state to its first detail row.
void app_diary_report_header(Session& s, DiaryReportState& r);

// Prints one entry (by `dr_code`) with the name of the account it belongs to. Tells
// the user when the entry is missing or private to others, and prints nothing then.
void app_diary_details_report(Ctx c, const std::string& code, const std::optional<std::string>& name = std::nullopt);

}  // namespace acc::frame
