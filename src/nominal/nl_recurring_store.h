// Recurring journal definitions as their window keeps them: a journal (nl_rh) with its
// lines (nl_rd) read whole, checked, saved and deleted, each save and delete one
// transaction. The journal record is locked (one attempt) before the transaction
// begins, so a journal that a posting run holds is refused at once with nothing
// written. A save never writes the progress of the runs (rh_ndate, rh_npost): only the
// runs move it, so a window that was open while a run posted cannot set it back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::nominal {

using frame::Book;

// One line of a recurring journal: what each occurrence posts to its account.
struct RecurringLine {
    std::string ncode;     // ac_ncode
    std::string dept;      // department code, may be blank
    std::string notes;     // rd_notes, the notes of each leg posted
    Decimal debit, credit;
    std::string tax_code;  // "" or the code 0 to 99
    std::string txtype;    // "" no tax role, "G" goods, "1" to "4" tax of that level
};

struct RecurringJournal {
    std::string code;      // rh_rcode (8); empty for a journal not yet saved
    std::string desc;      // rh_desc, the description of every leg posted
    Date first;            // rh_sdate, the first occurrence
    Date last;             // rh_edate, the last date an occurrence may fall on (with postings 0)
    int postings = 0;      // rh_tpost, occurrences in all; 0: until `last`
    bool weeks = false;    // rh_period 1 (weeks), else months (stored as 2)
    int every = 1;         // rh_every, the interval in those units
    std::vector<RecurringLine> lines;
    // Progress of the posting runs, read only: the next occurrence (empty until the
    // first run) and how many were posted.
    Date next;
    int posted = 0;
};

// The journal with its lines in line order; none when there is no such journal.
std::optional<RecurringJournal> read_recurring_journal(const Book& c, std::string_view code);

// Whether the journal can be saved as it stands: refused, with the reason, when not. A
// journal needs a description, a first date, an interval of 1 to 999, either a number of
// postings or a last date not before the first date (not both), at least two lines,
// every line's account in the chart, amounts that are not negative and within what a
// leg may post, and debits equal to credits.
frame::Result<bool> may_save_recurring_journal(const Book& c, const RecurringJournal& j);

// Saves the journal and returns its code: a new one (empty `code`) takes the next code of
// counter slot 103 and starts with no run made; an existing one gets its definition and
// lines replaced, its progress kept. Refused, with nothing written, when the journal
// cannot be saved as it stands, is held by a posting run or another window, or was
// deleted meanwhile.
frame::Result<std::string> save_recurring_journal(const Book& c, const RecurringJournal& j);

// Deletes the journal and its lines (the legs posted from it stay). Refused, with
// nothing written, when it is held by a posting run or another window, or is gone.
frame::Result<bool> delete_recurring_journal(const Book& c, std::string_view code);

}  // namespace acc::nominal
