// An item's notes and its stock take date, each one write of its data record.
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_item.h"

namespace acc::stock {

namespace {

using namespace detail;

// Both functions here follow one path: check the right to add in the stock area, open sc_st, start
// a transaction, find the item by its padded code, lock its record, replace fields and commit.
// Each refusal is returned before anything is replaced. The notes save also respects the holder's
// mark kept in the record, while the date save writes its log entry in the same replace as the
// date.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

}  // namespace

Result<bool> sc_save_item_notes(const Book& c, std::string_view scode, const std::string& notes, std::string_view stamp) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    frame::Borrowed t(c);
    db::Cursor& stc = t.open("sc_st");
    db::Transaction tx(stc.database());
    if (!seek_exact(stc, sc_st::by_code, code8(scode))) return R::refused(item_text::not_found);
    frame::HeldRecords held(c);
    if (!held.lock(stc, frame::LockWait::once)) return R::refused(notes_locked);
    // The re-read comes after the lock, so that xx_rlock is judged on the record as it stands once
    // locked, not as the seek found it. A blank holder lets the save through; otherwise the
    // trimmed holder and stamp must match.
    stc.refresh();
    const std::string holder = text::trim(stc.text("xx_rlock"));
    if (!holder.empty() && holder != text::trim(stamp)) return R::refused(notes_held_elsewhere);
    stc.replace(sc_st::st_notes, Value(notes));
    tx.commit();
    return true;
}

Result<bool> sc_set_stock_take_date(const Book& c, std::string_view scode, Date date) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    if (date.blank()) return R::refused(stock_take_no_date);
    // The working date itself is accepted; a date after it is refused.
    if (date > working_date(c)) return R::refused(stock_take_future);
    frame::Borrowed t(c);
    db::Cursor& stc = t.open("sc_st");
    db::Transaction tx(stc.database());
    if (!seek_exact(stc, sc_st::by_code, code8(scode))) return R::refused(item_text::not_found);
    frame::HeldRecords held(c);
    if (!held.lock(stc)) return R::refused(item_text::log_locked);
    stc.replace({{sc_st::st_lstake, Value(date)},
                 {sc_st::st_log, Value(frame::add_log(c, stc.text(sc_st::st_log),
                                                     "Stock take date set to " + date.dtoc(c.date_format())))}});
    tx.commit();
    return true;
}

}  // namespace acc::stock
