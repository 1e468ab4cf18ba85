// The General popup's lists of the system's own records.
#include "office/windows/app_record_lists.h"

#include "data/tables_ac_fm.h"
#include "data/tables_users.h"
#include "frame/procs/diary.h"
#include "frame/report/report_format.h"
#include "frame/window/record_list.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace {

using frame::RecordList;
using Row = std::optional<std::pair<std::string, std::string>>;

constexpr auto col = &RecordList::column;
// A parameter that is not text reads as empty, which the reminder list below takes to mean that no
// type or no code was given.
std::string param_text(const RecordList& w, size_t n) {
    const Value v = w.param(n);
    return v.kind() == Value::Kind::Text ? v.text() : std::string();
}

RecordList::Definition diary_events() {
    RecordList::Definition s;
    s.caption = "List Ledger Events";
    s.tables = {"ac_dr"};
    s.order = data::ac_dr::by_ledger_date.number;
    s.descending = true;
    // The list is narrowed to the key "A" of the ledger-date index. The open handler below passes
    // the same letter to the diary window, so the two have to agree.
    s.ranges = [](RecordList&) { return std::vector<std::string>{"A"}; };
    s.fields = {"dr_code", "dr_date", "dr_time", "dr_acode", "dr_cwho", "dr_brief", "dr_private"};
    s.heading = "Date       Time  User   Event";
    s.width = 84;
    s.every_record = false;
    s.counted = " ledger events in total.";
    s.row = [](RecordList& w, db::Cursor& c) -> Row {
        // An entry that diary_visible refuses gives no row at all, so neither its text nor its
        // code reaches the list.
        if (!frame::diary_visible(w.app(), c.text("dr_private"))) return std::nullopt;
        // The first half of the pair is the line shown, the second the key that the open handler
        // gets back. Widths 10, 5 and 6, each with one blank after it, put Time at offset 11, User
        // at 17 and Event at 24, as in the heading; change a width and the heading together.
        return std::pair{col(frame::list_date(w.app(), c.date("dr_date")), 10) + col(c.text("dr_time"), 5) +
                             col(c.text("dr_cwho"), 6) + text::rtrim(c.text("dr_brief")),
                         c.text("dr_code")};
    };
    s.open = [](RecordList& w, const std::string& code) {
        w.app().open("app_diary_details", {Value("A"), Value(std::string()), Value(code)});
    };
    return s;
}

// A reminder told in a message; a supplier's opens its account window too.
void open_reminder(RecordList& w, const std::string& recno) {
    db::Cursor& rm = w.session().get("ac_rm");
    // The key is the record number as text, written by the row function of reminder_list. If the
    // record can't be reached, the click does nothing.
    if (!rm.go(Decimal::val(recno).to_int64())) return;
    // Both values are copied before the message box is shown, so the test after it does not depend
    // on where the shared cursor stands by then. The type is written without decimals to compare
    // equal to "3".
    const std::string type = rm.number("rm_type").to_string(0), tcode = rm.text("rm_tcode");
    w.app().message_box(frame::list_date(w.app(), rm.date("rm_date")) + "  " + text::rtrim(rm.text("rm_desc")) + "\r\r" +
                            text::rtrim(rm.text("rm_note1")),
                        "Reminder", forms::Icon::Information);
    if (type == "3" && !text::trim(tcode).empty()) w.app().doform("pl_account_details", {Value(tcode)});
}

std::string reminder_row(RecordList& w, db::Cursor& c) {
    // Status 1 shows as Open and any other value as Done.
    const int status = static_cast<int>(c.number("rm_status").to_int64());
    return col(frame::list_date(w.app(), c.date("rm_date")), 10) + col(c.text("rm_time"), 5) +
           col(c.text("rm_desc"), 40) + col(c.text("rm_cwho"), 6) + (status == 1 ? "Open" : "Done");
}

// The reminders newest first, each opening in a message.
RecordList::Definition reminder_list(std::string caption, std::string counted) {
    // The base of both reminder lists: it is used as it stands for all reminders, while
    // reminders() changes its order and adds a range.
    RecordList::Definition s;
    s.caption = std::move(caption);
    s.tables = {"ac_rm"};
    s.order = 2;  // DTOS(rm_date)+rm_time
    s.descending = true;
    s.fields = {"rm_date", "rm_time", "rm_desc", "rm_cwho", "rm_status"};
    s.heading = "Date       Time  Description                              User   Status";
    s.width = 78;
    s.counted = std::move(counted);
    // The row's key is the record number, because open_reminder finds its record with go().
    s.row = [](RecordList& w, db::Cursor& c) -> Row { return std::pair{reminder_row(w, c), std::to_string(c.recno())}; };
    s.open = open_reminder;
    return s;
}

// The open reminders of the type and code the window is opened with (none: the general
// ones), oldest first.
RecordList::Definition reminders() {
    RecordList::Definition s = reminder_list("View Reminders", " open reminders in total.");
    s.caption_of = [](RecordList& w) {
        const std::string type = text::trim(param_text(w, 1));
        // No type counts as type 1, so a window opened without parameters is captioned as the
        // general list.
        return (type.empty() || type == "1") && text::trim(param_text(w, 2)).empty() ? "View General Reminders"
                                                                                      : "View Reminders";
    };
    // The order must change together with the range below, whose key is built for this index of
    // status, type and code.
    s.order = data::ac_rm::by_status_type_tran.number;
    s.descending = false;
    s.every_record = false;
    s.ranges = [](RecordList& w) {
        std::string type = text::trim(param_text(w, 1));
        if (type.size() != 1 || type[0] < '0' || type[0] > '9') type = "1";
        // The key is status 1 (open), one digit of type and the code cut or filled to 8
        // characters. Type "3" with code "AB12" gives "13AB12" and four blanks; no parameters give
        // "11" and eight blanks. The filling keeps "AB1" from also matching "AB12".
        return std::vector<std::string>{"1" + type + text::pad_right(text::left(param_text(w, 2), 8), 8)};
    };
    return s;
}

RecordList::Definition user_log() {
    RecordList::Definition s;
    s.caption = "List User Access Log";
    s.tables = {"log_ul"};
    s.order = data::log_ul::by_sign_out_date.number;
    s.descending = true;
    s.fields = {"ul_who", "ul_idate", "ul_itime", "ul_odate", "ul_otime", "ul_company", "ul_netname"};
    s.heading = "User   Signed In           Signed Out          Company  Computer";
    s.width = 88;
    s.counted = " sign-ins in total.";
    s.row = [](RecordList& w, db::Cursor& c) -> Row {
        const frame::Session& a = w.app();
        // The key is the user and not the sign-in, so several rows can share one key and open the
        // same activity window.
        return std::pair{col(c.text("ul_who"), 6) + col(frame::list_date(a, c.date("ul_idate")), 10) +
                             col(c.text("ul_itime"), 8) + col(frame::list_date(a, c.date("ul_odate")), 10) +
                             col(c.text("ul_otime"), 8) + col(c.text("ul_company"), 8) + text::rtrim(c.text("ul_netname")),
                         c.text("ul_who")};
    };
    s.open = [](RecordList& w, const std::string& who) { w.app().open("setup_user_activity", {Value(who)}); };
    return s;
}

}  // namespace

void register_app_record_lists(forms::Registry& r) {
    // The definition is built inside the factory, so a window gets a fresh one whenever it is
    // created. The name is given twice, once to the registry and once to the window itself.
    r.add("app_diary_event_list", [] { return std::make_unique<RecordList>("app_diary_event_list", diary_events()); });
    r.add("app_reminder_list", [] { return std::make_unique<RecordList>("app_reminder_list", reminders()); });
    r.add("app_reminder_list_all", [] { return std::make_unique<RecordList>("app_reminder_list_all", reminder_list("View ALL Reminders", " reminders in total.")); });
    r.add("app_user_log", [] { return std::make_unique<RecordList>("app_user_log", user_log()); });
}

}  // namespace acc::office
