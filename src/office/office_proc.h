// What the windows and the other areas may call of the office area: diary entries,
// disputes and the vehicle mileage log. Every write is one call in one transaction
// that returns a Result: the value, or the reason to tell the user, with nothing
// written. The windows are in windows/ (library acc_office_windows).
//
// Records:
//   ac_dr  diary entries. Order 1 ledger+owner+date+time (one owner's entries), 2 code.
//          Codes from counter slot 203, shared with the frame's diary_event.
//   ac_dh  dispute headers. Order 1 code, 2 ledger+account+date raised. Codes from
//          counter slot 205.
//   ac_dt  dispute links. Order 1 dispute+date linked (diary links first: no date),
//          2 ledger+kind+item code (the links of one item).
//   fm_vm  mileage entries. Order 1 driver+date+type: on one date readings ("A")
//          before changes of vehicle ("B") before journeys ("C").
//   sl_th, pl_th, so_th, po_th  carry the dispute mark th_dispute ("Y" while linked to
//          an open dispute) and th_discode (the dispute's code).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::office {

using frame::Book;

// How long the calls wait for a record another user holds, in half-seconds, before
// they refuse (kept per database environment in the book's state; tests shorten it).
struct LockPatience {
    int half_seconds = 20;
};

// Whether `user` may see an entry whose private list is `list` (6-character user IDs
// one after another; empty: everybody), or always with `developer` on.
bool private_ok(const std::string& user, const std::string& list, bool developer = false);

// The user's access digit of area `position` of the rights string: '0' view, add and
// delete, '1' view and add, '2' view only, '3' no access.
char area_digit(const Book& c, int position);

// ---- Diary entries.

// What a ledger code ("S", "P", "E", "T", "TL", "TM", "TO") means to the diary entry
// window: its caption prefix, the position of its rights digit, the captions of the
// code and name lines, the owner table with its code field, and the lookup message.
struct DiaryLedger {
    std::string code;         // "S", "P", "E", "T", "TL", "TM" or "TO"
    std::string prefix;       // caption prefix ("Sales Ledger  -  ")
    int digit = 0;            // position in the rights string
    std::string code_caption; // "A/c code", "Ref.", "Lead" ...; empty: no code line
    std::string name_caption; // "Customer", "Supplier", "Employee", "Prospect"
    std::string table, key;   // owner table and its code field
    db::IndexOrder order;     // the owner table's order by that code (order 2)
    std::string lookup_message;
};
// The ledger of a code; nothing for a code without an owner table ("A", "N", "G" ...).
// "T" with a second letter other than L, M and O stands for "T".
std::optional<DiaryLedger> diary_ledger(const Book& c, const std::string& code);

// The owner's name as the window shows it (`ed_lname`, `ed_fname`, `ed_mname` joined for
// an employee) from the owner record current in `owner`.
std::string diary_owner_name(const DiaryLedger& l, const db::Cursor& owner);

// The inputs of an entry the window stores.
struct DiaryValues {
    int type = 0;                // 1 to 8
    Date date{};
    std::string time{};          // hh:mm
    std::string brief{};
    std::optional<std::string> notes{};  // nothing: the stored notes stay (HTML notes)
    std::string private_list{};
};

// A new entry's owner and link.
struct NewDiaryEntry {
    std::string ledger;          // the ledger code, one or two letters
    std::string acode;           // the owner's code (the order-2 key of its table)
    std::string dtype, dcode;    // link type ("D" dispute) and link code
};

// Appends a new entry with the next code of slot 203, created now by the book's user,
// and, for a dispute entry (link type "D"), its dispute link; returns the code.
// Refused without a kind, without a date, for a ledger without an owner table and for
// an owner that is not found (each with its own message).
frame::Result<std::string> diary_create(const Book& c, const NewDiaryEntry& e, const DiaryValues& v);

// Stores the values over entry `recno` of `ac_dr`, which a work area of the book's data
// session holds locked, and stamps it updated now by the user (every store stamps).
frame::Result<bool> diary_update(const Book& c, int64_t recno, const DiaryValues& v);

// Deletes entry `code` with its images: one attempt at its lock (a lock the caller's
// data session holds counts). Its dispute links stay. Refused with the Part's message
// while another window or user holds it.
frame::Result<bool> diary_delete(const Book& c, const std::string& code);

// ---- Disputes.

// A disputed item: ledger "S" or "P", kind "T" transaction or "O" order, its code.
struct DisputeItem {
    std::string ledger, kind, code;
};

// A dispute just opened on an item.
struct OpenedDispute {
    std::string dcode;   // the new dispute's code
    std::string acode;   // the account's internal code
    bool linked = false; // the item was had at once and is marked and linked
};

// Opens a new dispute on an item: finds the item and its account (refused with the
// Part's warning text when either is missing: nothing written, no code taken), takes
// the next code of slot 205 and writes the header raised today by the user, then marks
// and links the item when its lock is had at the first attempt, all in one
// transaction.
frame::Result<OpenedDispute> dispute_create(const Book& c, const DisputeItem& item);

// Links an item to dispute `dcode` and marks it: refused when the item is missing or
// the dispute resolved; false when the item's lock was not had (nothing written).
frame::Result<bool> dispute_link(const Book& c, const std::string& dcode, const DisputeItem& item);

// Links diary entry `dr_code` to the dispute.
frame::Result<bool> dispute_link_diary(const Book& c, const std::string& dcode, const std::string& dr_code);

// Removes link `recno` of `ac_dt`. An item's mark becomes "N" (its code kept) unless
// another open dispute still links it; a diary entry's dr_dcode is blanked when it
// names this dispute. Locks are waited for with the book's patience.
frame::Result<bool> dispute_unlink(const Book& c, int64_t recno);

// What OK stores.
struct DisputeSave {
    bool resolve = false;         // take the marks off and stamp the resolver
    std::string rwho{};
    Date rdate{};
    bool is_new = false;          // store the raiser
    std::string cwho{};
    Date cdate{};
    bool texts = false;           // store the brief and the details
    std::string brief{}, details{};
};
// Stores OK's changes to dispute `dcode` in one transaction; with `resolve` every
// linked transaction and order gets the mark "N" (its code kept). Returns one message
// per linked item that is gone ("Transaction reference ... not found?  "); the rest is
// still done. Refused, nothing written, when an item is held past the lock patience.
frame::Result<std::vector<std::string>> dispute_save(const Book& c, const std::string& dcode, const DisputeSave& s);

// Cancel of a new dispute: every link goes, its items get "N" and a blank code, its
// diary entries a blank dr_dcode, and the header goes, in one transaction. The diary
// entries themselves stay.
frame::Result<bool> dispute_cancel_new(const Book& c, const std::string& dcode);

// One link of a dispute as its lists show it.
struct DisputeLink {
    int64_t recno = 0;
    std::string ledger, kind, tcode;
    Date cdate;
};
// The dispute's links in order 1 (diary links first).
std::vector<DisputeLink> dispute_links(const Book& c, const std::string& dcode);

// ---- The vehicle mileage log.

// Entry types of fm_vm.
inline constexpr char mileage_reading = 'A', mileage_vehicle = 'B', mileage_journey = 'C';
inline constexpr const char* reading_reason = "OPENING/CLOSING MILEAGE";
inline constexpr const char* vehicle_reason = "CHANGE OF VEHICLE";

struct MileageEntry {
    int64_t recno = 0;   // 0: not stored yet
    std::string who;     // driver code (6)
    Date date;
    char type = mileage_journey;
    std::string reason, where;
    Decimal dist;
};
// The values of the current record of `vm`.
MileageEntry mileage_entry(const db::Cursor& vm);

// A driver's entries newest first (the index read backwards), at most `limit`, and
// whether older ones were left out.
struct MileageList {
    std::vector<MileageEntry> entries;
    bool more = false;
};
MileageList mileage_entries(const Book& c, const std::string& who, size_t limit);

// Stores an entry: appended when its recno is 0 (driver and type from the entry),
// else written over that record, which a work area of the book's data session holds
// locked. Refused without a date ("Can not save, you need to enter a valid date.  ");
// returns the record number.
frame::Result<int64_t> mileage_save(const Book& c, const MileageEntry& e);
// Deletes entry `recno`.
frame::Result<bool> mileage_delete(const Book& c, int64_t recno);

// The driver records: "X" codes "VM" + the 6-character driver code.
std::string driver_key(const std::string& who);  // "X" + "VM" + code, as ac_cd order 1 holds it
// The driver's name, or nothing when there is no such driver.
std::optional<std::string> driver_name(const Book& c, const std::string& who);
// Every driver in code order: (driver code, name, preselected).
struct Driver {
    std::string who, name;
    bool preselect = false;
};
std::vector<Driver> drivers(const Book& c);

// ---- The mileage report's figures.

enum class MileageReportType { summary = 1, details = 2 };

// One printed row of a driver's section: its cells (column, text); `stay` keeps the
// next row on the same line (the Summary's opening items).
struct ReportCell {
    int column = 0;
    std::string text;
};
struct ReportRow {
    std::vector<ReportCell> cells;
    bool stay = false;
};
// A driver's rows after the column headings, from the driver's entries in index
// order (all of them: the range is applied here), for the dates `from` to `to`.
std::vector<ReportRow> mileage_report_rows(const frame::NumberFormats& f, const std::vector<MileageEntry>& entries,
                                           Date from, Date to, MileageReportType type);
// The column headings of a report type.
std::vector<ReportCell> mileage_report_headings(MileageReportType type);
// A driver's entries from `from` on, in index order (the report's read).
std::vector<MileageEntry> mileage_entries_from(const Book& c, const std::string& who, Date from);

}  // namespace acc::office
