// The maintenance of a stored stock item: delete, change of stock code, archive, bar code.
#include <vector>

#include "data/tables_ac_fm.h"
#include "frame/procs/attachments.h"
#include "platform/db/database.h"
#include "platform/db/fit.h"
#include "platform/sys/text.h"
#include "platform/sys/text_control.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_item.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_to = data::sc_to;
namespace sc_sd = data::sc_sd;
namespace sc_xr = data::sc_xr;
namespace sc_sp = data::sc_sp;
namespace sc_rq = data::sc_rq;
namespace sc_md = data::sc_md;

// Items are filed here under a right-aligned 8 character code, so "1234" is sought as four blanks
// and 1234. The functions below that take a scode pass it through here, so it may come padded or
// trimmed.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// A wait for a record lock that another window of the same user may hold for as long as
// it is open (an adjustment of the item): given up after about ten seconds.
bool wait_bounded(const Book& c, db::Cursor& cur) {
    // The callback says go on 20 times and gives up on the 21st call, which ends the wait without
    // a lock.
    int tries = 0;
    return cur.lock_record_wait([&] {
        c.host.breathe();
        return ++tries <= 20;
    });
}

// A record lock taken here, waited for as above, and given back at the end; a lock the
// work area held already stays.
class WaitedLock {
public:
    // The cursor must already stand on the record to be locked, because had_ is settled here once
    // and for all. The end of the table is tested first, as there is no current record there.
    explicit WaitedLock(db::Cursor& cur) : cur_(cur), had_(!cur.eof() && cur.locked_record() == cur.recno()) {}
    // Gives back only what take() locked; a lock found at construction has to outlive this object.
    ~WaitedLock() {
        if (taken_) cur_.unlock_record();
    }
    // A copy would unlock the same record a second time.
    WaitedLock(const WaitedLock&) = delete;
    WaitedLock& operator=(const WaitedLock&) = delete;
    // Tries once before it waits, so a free record costs no delay. The refresh brings in what
    // others wrote before the lock was got, and the callers' tests and log entries build on those
    // values.
    bool take(const Book& c) {
        if (had_ || taken_) return true;
        taken_ = cur_.lock_record() || wait_bounded(c, cur_);
        if (taken_) cur_.refresh();
        return taken_;
    }

private:
    db::Cursor& cur_;
    bool had_, taken_ = false;
};

// The refusals of a delete after the code record's lock, with sfc and stc on the item.
std::optional<DeleteRefusal> delete_guards(const Book& c, frame::Borrowed& t, const db::Cursor& stc,
                                           const std::string& code) {
    // The first guard that fails gives the reason, so the order of the tests decides which message
    // the user sees.
    if (!stc.number(sc_st::st_qty_stk).is_zero()) return DeleteRefusal{item_text::delete_stock, true};
    db::Cursor& toc = t.open("sc_to");
    // Only the company's current year is looked at; an item with no turnover record for it passes.
    if (seek_exact(toc, sc_to::by_item_year, code + text::pad_right(c.company().app_year, 4))) {
        const Decimal year = toc.number(sc_to::to_sqty) + toc.number(sc_to::to_pqty) + toc.number(sc_to::to_sval) +
                             toc.number(sc_to::to_cval) + toc.number(sc_to::to_pval);
        if (!year.is_zero()) return DeleteRefusal{item_text::delete_year, true};
    }
    db::Cursor& moc = t.open("sc_mo");
    moc.set_order(sc_mo::by_item_date);
    bool traded = false;
    // One movement of a type from sold to sent_back_to_supplier is enough and ends the scan.
    // Adjustments and opening balances do not prevent the delete and go with the item.
    moc.scan(code, [&](db::Cursor& r) {
        const int64_t type = r.integer(sc_mo::mo_type);
        traded = type >= sold && type <= sent_back_to_supplier;
        return !traded;
    });
    if (traded) return DeleteRefusal{item_text::delete_movements, true};
    if (!stc.number(sc_st::st_qty_pop).is_zero()) return DeleteRefusal{item_text::delete_on_order, false};
    if (!stc.number(sc_st::st_qty_sop).is_zero()) return DeleteRefusal{item_text::delete_on_sales_order, false};
    if (!stc.number(sc_st::st_qty_res).is_zero()) return DeleteRefusal{item_text::delete_reserved, false};
    return std::nullopt;
}

// Deletes every record of an order whose key begins with `key`.
void delete_under(db::Cursor& cur, const db::IndexOrder& order, const std::string& key) {
    // The record numbers are gathered before the first delete, because deleting during the scan
    // would change the order being walked. The key must be the full 8 character code: a shorter
    // one would match other items as well.
    cur.set_order(order);
    std::vector<int64_t> recs;
    cur.scan(key, [&](db::Cursor& r) {
        recs.push_back(r.recno());
        return true;
    });
    for (int64_t rec : recs)
        if (cur.go(rec)) cur.delete_record();
}

}  // namespace

// The answer holds only for the moment it is given, so sc_delete_item makes the same tests again.
// An empty result means that the delete may go ahead.
std::optional<DeleteRefusal> sc_item_delete_refusal(const Book& c, std::string_view scode) {
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    const std::string code = code8(scode);
    if (!seek_exact(sfc, sc_sf::by_code, code)) return DeleteRefusal{item_text::not_found, false};
    {
        // The block limits this trial lock to the test of whether the record can be had at all.
        HeldRecord held(sfc);
        if (!held.try_once()) return DeleteRefusal{item_text::delete_locked, false};
    }
    if (!seek_exact(stc, sc_st::by_code, code)) return std::nullopt;  // a code record alone may go
    return delete_guards(c, t, stc, code);
}

// Runs in one transaction: lock the code record, then the data record, test the guards, delete the
// dependent records, and last the item's own two. Each refusal returns before the first delete.
Result<bool> sc_delete_item(const Book& c, std::string_view scode) {
    using R = Result<bool>;
    if (!c.rights().may_delete(company::Area::stock)) return R::refused(item_text::no_delete);
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    const std::string code = code8(scode);
    db::Transaction tx(sfc.database());
    if (!seek_exact(sfc, sc_sf::by_code, code)) return R::refused(item_text::not_found);
    HeldRecord held_sf(sfc);
    if (!held_sf.try_once()) return R::refused(item_text::delete_locked);
    const bool has_data = seek_exact(stc, sc_st::by_code, code);
    // Optional because an item may have no data record. It is made only when stc stands on the
    // record, since its constructor looks at the current position.
    std::optional<WaitedLock> held_st;
    if (has_data) {
        held_st.emplace(stc);
        if (!held_st->take(c)) return R::refused(item_text::log_locked);
        // Tested again under the locks: a movement posted since the window asked counts.
        if (const auto refusal = delete_guards(c, t, stc, code)) return R::refused(refusal->reason);
    }
    delete_under(t.open("sc_sd"), sc_sd::by_item_year, code);
    std::vector<std::filesystem::path> pictures;
    // The picture records go within the transaction, while the paths are kept for the removal of
    // the files after it. The table may be absent from a set of data.
    if (frame::has_table(c.data, "ac_im")) pictures = frame::images_delete_records(c, "I", code);
    delete_under(t.open("sc_rq"), sc_rq::by_item_date, code);
    delete_under(t.open("sc_mc"), sc_mc::by_item_supplier, code);
    {
        // Cross references name the item on either side, under any type.
        db::Cursor& xrc = t.open("sc_xr");
        std::vector<int64_t> recs;
        // The orders of sc_xr used for the lists begin with the link type, so the whole table is
        // read here to catch the item at either end.
        xrc.scan_storage({sc_xr::xr_scode, sc_xr::xr_xcode}, [&](int64_t rec, const std::vector<Value>& v) {
            if (text_of(v[0]) == code || text_of(v[1]) == code) recs.push_back(rec);
            return true;
        });
        xrc.set_order(db::record_order);
        for (int64_t rec : recs)
            if (xrc.go(rec)) xrc.delete_record();
    }
    delete_under(t.open("sc_mo"), sc_mo::by_item_date, code);
    delete_under(t.open("sc_md"), sc_md::by_item, code);
    delete_under(t.open("sc_to"), sc_to::by_item_year, code);
    delete_under(t.open("sc_sp"), sc_sp::by_item_account, code);
    {
        // The supersession aliases that lead to the item.
        sfc.set_order(sc_sf::by_alias_target);
        std::vector<int64_t> aliases;
        sfc.scan(code, [&](db::Cursor& r) {
            // Other records filed under the item by this order are kept; only status "S" marks an
            // alias.
            if (r.trimmed(sc_sf::sf_status) == "S") aliases.push_back(r.recno());
            return true;
        });
        for (int64_t rec : aliases)
            if (sfc.go(rec)) sfc.delete_record();
    }
    if (has_data && seek_exact(stc, sc_st::by_code, code)) stc.delete_record();
    // The alias walk has moved sfc, so the item is sought again; otherwise the delete would act on
    // whatever record the cursor was left on.
    if (seek_exact(sfc, sc_sf::by_code, code)) sfc.delete_record();
    tx.commit();
    // Removed files do not come back with a rollback, so they wait for the commit.
    frame::remove_image_files(pictures);
    // The locks are held until the commit is done, so that nobody can take the item halfway
    // through the delete. They go back in the reverse of the order taken.
    held_st.reset();
    held_sf.release();
    return true;
}

// Expects text already trimmed: a code of blanks alone is refused as empty only because the caller
// has cut them off.
std::optional<std::string> detail::sku_form_refusal(std::string_view sku) {
    if (sku.empty()) return std::string(item_text::empty_code);
    if (text::has_control(sku)) return std::string(item_text::code_control);
    if (text::length(sku) > 20) return std::string(item_text::code_too_long);
    // Text that is not UTF-8, named as the table names it.
    if (auto misfit = db::misfit("sc_sf", {{sc_sf::sf_sku, Value(std::string(sku))}})) return misfit;
    return std::nullopt;
}

// Tests the code in the form in which it is stored, so " ab-1 " is sought as "AB-1". The item
// being changed is not left out of the search: its own present code is refused as used.
std::optional<std::string> sc_item_code_refusal(const Book& c, std::string_view new_sku) {
    const std::string sku = text::upper(text::trim(new_sku));
    if (auto refusal = detail::sku_form_refusal(sku)) return refusal;
    frame::TableVisit sfc(c, "sc_sf");
    if (seek_exact(*sfc, sc_sf::by_sku, sku))
        return std::string(item_text::code_used) + "\r\n(description: " + sfc->trimmed(sc_sf::sf_desc) + ")";
    return std::nullopt;
}

Result<bool> sc_change_item_code(const Book& c, std::string_view scode, std::string_view new_sku) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    const std::string sku = text::upper(text::trim(new_sku));
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    const std::string code = code8(scode);
    db::Transaction tx(sfc.database());
    // Tested again inside the transaction, which holds the database for writing.
    if (const auto refusal = sc_item_code_refusal(c, sku)) return R::refused(*refusal);
    if (!seek_exact(sfc, sc_sf::by_code, code)) return R::refused(item_text::not_found);
    HeldRecord held_sf(sfc);
    if (!held_sf.try_once()) return R::refused(item_text::change_locked);
    // Read before the replace below, since the log entry names both codes.
    const std::string old_sku = sfc.trimmed(sc_sf::sf_sku);
    // The log is a field of the data record, so an item with a code record alone changes without
    // an entry.
    if (seek_exact(stc, sc_st::by_code, code)) {
        WaitedLock held_st(stc);
        if (!held_st.take(c)) return R::refused(item_text::log_locked);
        stc.replace(sc_st::st_log,
                    Value(frame::add_log(c, stc.text(sc_st::st_log), "Stock code/SKU changed from " + old_sku + " to " + sku)));
    }
    // Puts sfc on the item by its code once more before the write, and refuses if the record is no
    // longer found.
    if (!seek_exact(sfc, sc_sf::by_code, code)) return R::refused(item_text::not_found);
    sfc.replace(sc_sf::sf_sku, Value(sku));
    tx.commit();
    return true;
}

Result<bool> sc_archive_item(const Book& c, std::string_view scode, bool archive) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& stc = t.open("sc_st");
    const std::string code = code8(scode);
    db::Transaction tx(sfc.database());
    if (!seek_exact(sfc, sc_sf::by_code, code)) return R::refused(item_text::not_found);
    HeldRecord held_sf(sfc);
    if (!held_sf.try_once()) return R::refused(archive ? item_text::archive_locked : item_text::unarchive_locked);
    // Brings in the record as it stands under the lock, in case it changed before the lock was
    // got.
    sfc.refresh();
    // An item without a data record has no stock figure to test and no log, so only its status
    // changes.
    if (seek_exact(stc, sc_st::by_code, code)) {
        WaitedLock held_st(stc);
        if (!held_st.take(c)) return R::refused(item_text::log_locked);
        // Stock may have come in since the item was shown.
        if (archive && !stc.number(sc_st::st_qty_stk).is_zero()) return R::refused(item_text::archive_stock);
        stc.replace(sc_st::st_log, Value(frame::add_log(c, stc.text(sc_st::st_log),
                                                     archive ? "Stock item record archived" : "Stock item record un-archived")));
    }
    // The status "A" marks an archived item; taking it out of the archive leaves the status empty.
    sfc.replace(sc_sf::sf_status, Value(archive ? "A" : ""));
    tx.commit();
    return true;
}

// An empty barcode is allowed and clears the stored one. The data record must exist, as both the
// barcode and the log are kept there.
Result<bool> sc_set_item_barcode(const Book& c, std::string_view scode, std::string_view barcode) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    const std::string now = text::trim(barcode);
    if (text::length(now) > 30) return R::refused(item_text::barcode_too_long);
    frame::Borrowed t(c);
    db::Cursor& stc = t.open("sc_st");
    db::Transaction tx(stc.database());
    if (!seek_exact(stc, sc_st::by_code, code8(scode))) return R::refused(item_text::not_found);
    WaitedLock held(stc);
    if (!held.take(c)) return R::refused(item_text::log_locked);
    const std::string was = stc.trimmed(sc_st::st_barcode);
    std::string log = stc.text(sc_st::st_log);
    // From empty to "123" logs "Barcode 123 added"; from "123" to "456" logs the change with both
    // values, and clearing it logs a change to nothing. The same barcode again adds no entry.
    if (was.empty() && !now.empty()) log = frame::add_log(c, log, "Barcode " + now + " added");
    else if (!was.empty() && was != now) log = frame::add_log(c, log, "Barcode changed from " + was + " to " + now);
    // Barcode and log are written in one replace, so that the two always agree.
    stc.replace({{sc_st::st_barcode, Value(now)}, {sc_st::st_log, Value(log)}});
    tx.commit();
    return true;
}

}  // namespace acc::stock
