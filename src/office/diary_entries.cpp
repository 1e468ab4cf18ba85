// Diary entries written by the diary entry window: a new entry under the next code of
// slot 203 with its dispute link, the store of a shown entry, and the deletion.
#include "data/tables_ac_fm.h"
#include "frame/procs/attachments.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/procs/reminders.h"
#include "office/internal/office_internal.h"
#include "office/office_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace ac_dr = data::ac_dr;

namespace {

// Returns the message for the user, or nothing when the values are acceptable. Types 1 and 8 are
// both allowed; 0 and 9 are refused.
std::optional<std::string> refusal(const DiaryValues& v) {
    if (v.type < 1 || v.type > 8)
        return "Please click on the down arrow to the right of the input field to select from the list.";
    if (v.date.blank()) return "Can not leave the contact date blank.";
    return std::nullopt;
}

// The columns that creating and updating share. Longer texts are cut rather than refused: a time
// of "14:30:00" is stored as "14:30", and brief keeps its first 57 characters.
std::vector<db::Assignment> values_of(const DiaryValues& v) {
    std::vector<db::Assignment> out{{ac_dr::dr_type, Value(Decimal(v.type))},
                                    {ac_dr::dr_date, Value(v.date)},
                                    {ac_dr::dr_time, Value(text::left(v.time, 5))},
                                    {ac_dr::dr_brief, Value(text::left(v.brief, 57))},
                                    {ac_dr::dr_private, Value(v.private_list)}};
    // Absent notes add no assignment, so an update does not set that column; notes that are
    // present but empty do overwrite it.
    if (v.notes) out.push_back({ac_dr::dr_notes, Value(*v.notes)});
    return out;
}

}  // namespace

// Everything that can be refused is settled before the transaction begins: the ledger, the values
// and the existence of the owning account. The ledger decides which table and order the account is
// sought in.
frame::Result<std::string> diary_create(const Book& c, const NewDiaryEntry& e, const DiaryValues& v) {
    using R = frame::Result<std::string>;
    const std::optional<DiaryLedger> l = diary_ledger(c, e.ledger);
    if (!l) return R::refused("Origin of this diary entry is unknown?");
    if (auto why = refusal(v)) return R::refused(*why);
    frame::Borrowed tables(c);
    db::Cursor& owner = tables.open(l->table);
    owner.set_order(l->order);
    // Account codes are padded on the left here, so "A12" becomes five spaces and "A12". The same
    // padded form is stored in the new row.
    const std::string acode = text::pad_left(text::trim(e.acode), 8);
    if (!owner.seek_exact(acode)) return R::refused(l->lookup_message);
    tables.open("ac_st");
    db::Cursor& dr = tables.open("ac_dr");
    const bool dispute = e.dtype == "D";
    // Opened before the code is drawn, so the new code, the row and the dispute link are all made
    // within one transaction.
    db::Transaction tx(dr.database());
    const std::string code = frame::get_new_code(c, frame::counter::diary, ac_dr::by_code, ac_dr::dr_code);
    // Read once, so the creation date and time belong to the same moment even around midnight.
    const DateTime now = c.now();
    std::vector<db::Assignment> values = values_of(v);
    // A new row gets empty notes when none were given, since values_of leaves the column out in
    // that case.
    if (!v.notes) values.push_back({ac_dr::dr_notes, Value(std::string())});
    values.insert(values.end(), {{ac_dr::dr_code, Value(code)},
                                 {ac_dr::dr_ledger, Value(text::left(l->code, 1))},
                                 {ac_dr::dr_lgtype, Value(text::substr(e.ledger, 1, 1))},
                                 {ac_dr::dr_record, Value("C")},
                                 {ac_dr::dr_acode, Value(acode)},
                                 {ac_dr::dr_dtype, Value(text::left(e.dtype, 1))},
                                 {ac_dr::dr_dcode, Value(text::left(e.dcode, 8))},
                                 {ac_dr::dr_cdate, Value(now.date())},
                                 {ac_dr::dr_ctime, Value(now.time_text())},
                                 {ac_dr::dr_cwho, Value(c.user)}});
    frame::add_diary_row(c, values);
    // The link carries the code just given to the row, and cuts dcode to eight characters as the
    // row does, so both hold the same value.
    if (dispute) frame::dispute_link_add(c, text::left(e.dcode, 8), {"D", "", code}, false);
    tx.commit();
    return code;
}

// Stores the shown entry and stamps who changed it and when; the dr_c columns written at creation
// are not assigned.
frame::Result<bool> diary_update(const Book& c, int64_t recno, const DiaryValues& v) {
    using R = frame::Result<bool>;
    if (auto why = refusal(v)) return R::refused(*why);
    frame::Borrowed tables(c);
    db::Cursor& dr = tables.open("ac_dr");
    // The caller must already hold the lock on this very record; this function takes none itself.
    // Without it the store is refused, even if the row exists.
    if (dr.locked_record() != recno || !dr.go(recno)) return R::refused("Diary record could not be found?");
    db::Transaction tx(dr.database());
    const DateTime now = c.now();
    std::vector<db::Assignment> values = values_of(v);
    values.insert(values.end(), {{ac_dr::dr_udate, Value(now.date())},
                                 {ac_dr::dr_utime, Value(now.time_text())},
                                 {ac_dr::dr_uwho, Value(c.user)}});
    if (!frame::set_diary_row(c, recno, values)) return R::refused(frame::diary_row_gone);
    tx.commit();
    return true;
}

frame::Result<bool> diary_delete(const Book& c, const std::string& code) {
    using R = frame::Result<bool>;
    frame::Borrowed tables(c);
    db::Cursor& dr = tables.open("ac_dr");
    tables.open("ac_im");
    dr.set_order(ac_dr::by_code);
    if (!dr.seek_exact(text::pad_left(text::trim(code), 8))) return R::refused("Diary record could not be found?");
    detail::HeldRecords held(c);
    // The record must be held before anything is deleted, so an entry in use elsewhere is refused
    // with nothing changed.
    if (!held.once("ac_dr", dr.recno()))
        return R::refused("Unable to delete, diary record is open in another form or by another user?");
    db::Transaction tx(dr.database());
    // Kept apart so that the row deletion below does not depend on where the cursor stands after
    // the image records are dealt with.
    const int64_t entry = dr.recno();
    const auto pictures = frame::images_delete_records(c, "D", dr.text(ac_dr::dr_code));
    if (!frame::delete_diary_row(c, entry)) return R::refused(frame::diary_row_gone);
    tx.commit();
    // Files are not covered by the database transaction, so they go after the commit. If the row
    // can not be deleted, the function has already returned and the files are still there.
    frame::remove_image_files(pictures);
    return true;
}

}  // namespace acc::office
