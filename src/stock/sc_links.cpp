// Links between items (sc_xr) and supersession: a new stock code with the old one kept as
// an alias, and an old code added as an alias (merging the item that had it).
#include <functional>
#include <vector>

#include "frame/procs/codes.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_item.h"
#include "stock/sc_relations.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_xr = data::sc_xr;

// Brings a code to the 8-wide form the keys use: trimmed first, then padded on the left, so "42"
// and " 42 " give one key. Codes have to pass through here before they are compared or joined into
// a key.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// An alias (status "S") counts as missing, so links and supersessions lead to real items only. On
// success the cursor is left standing on the item's record, which sc_supersede_item relies on for
// its lock and its replace.
bool item_exists(db::Cursor& sfc, const std::string& code) {
    return seek_exact(sfc, sc_sf::by_code, code) && sfc.trimmed(sc_sf::sf_status) != "S";
}

// Links of the other types carry no quantity: sc_add_link then ignores the one given and stores 0.
bool needs_quantity(std::string_view type) { return type == kit_component || type == associated_item; }

// One write of a stored link under its lock, taken before the transaction; refused when
// the link is held elsewhere or gone.
Result<bool> write_link(const Book& c, int64_t recno, const std::function<void(db::Cursor&)>& write, bool wait = true) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    frame::Borrowed t(c);
    db::Cursor& xrc = t.open("sc_xr");
    frame::HeldRecords held(c, "sc_xr");
    // A caller that passes `wait` as false would rather be refused than wait for another
    // workstation's lock.
    if (!held.lock(std::vector<int64_t>{recno}, wait)) return R::refused(link_text::locked);
    db::Transaction tx(xrc.database());
    xrc.set_order(db::record_order);
    // The link may have been deleted between the caller's reading of its number and the lock, so
    // its presence is tested again here, before anything is written.
    if (!xrc.go(recno) || xrc.deleted()) return R::refused(link_text::link_missing);
    // `write` gets the cursor standing on the locked link and must not move it, as the lock covers
    // that record alone.
    write(xrc);
    tx.commit();
    return true;
}

// Appends the alias of an old stock code and description leading to `scode`.
void append_alias(const Book& c, db::Cursor& sfc, const std::string& scode, const std::string& sku,
                  const std::string& desc) {
    // An alias is a record of sc_sf like an item's, with an internal code of its own from the
    // items' counter; sf_xcode holds the code of the item it leads to. Both callers are inside
    // their transaction here, so the alias is kept or dropped with the rest of their change.
    const std::string alias = frame::get_new_code(c, frame::counter::sc_item, sc_sf::by_code, sc_sf::sf_scode);
    sfc.append({{sc_sf::sf_scode, Value(alias)},
                {sc_sf::sf_sku, Value(sku)},
                {sc_sf::sf_desc, Value(text::left(desc, 45))},
                {sc_sf::sf_xcode, Value(scode)},
                {sc_sf::sf_status, Value("S")}});
}

}  // namespace

// Returns the new link's record number, which is what the change and remove calls below take.
// Rights, quantity and the kit rule are tested before any table is opened.
Result<int64_t> sc_add_link(const Book& c, std::string_view type, std::string_view scode, std::string_view xcode,
                            const Decimal& qty) {
    using R = Result<int64_t>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    const std::string owner = code8(scode), other = code8(xcode);
    if (needs_quantity(type) && qty <= 0) return R::refused(link_text::quantity);
    // Compared after code8, so an item is recognised as itself however its code was padded.
    if (type == kit_component && owner == other) return R::refused(link_text::kit_itself);
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    db::Cursor& xrc = t.open("sc_xr");
    db::Transaction tx(xrc.database());
    // Both items are looked up inside the transaction, so neither can be removed or turned into an
    // alias between the test and the append.
    if (!item_exists(sfc, owner)) return R::refused(link_text::item_missing);
    if (!item_exists(sfc, other)) return R::refused(link_text::other_missing);
    xrc.append({{sc_xr::xr_type, Value(std::string(type))},
                {sc_xr::xr_scode, Value(owner)},
                {sc_xr::xr_xcode, Value(other)},
                {sc_xr::xr_qty_req, Value(needs_quantity(type) ? qty.round(2) : Decimal(0))}});
    // Read while the cursor still stands on the record just appended.
    const int64_t recno = xrc.recno();
    tx.commit();
    return recno;
}

// The quantity is refused before anything is opened or locked; rights, lock and presence are left
// to write_link.
Result<bool> sc_change_link_quantity(const Book& c, int64_t recno, const Decimal& qty) {
    if (qty <= 0) return Result<bool>::refused(link_text::quantity);
    return write_link(c, recno, [&](db::Cursor& xrc) { xrc.replace(sc_xr::xr_qty_req, Value(qty.round(2))); });
}

// The caller chooses whether to wait for the lock, where the two calls that change a link take
// write_link's default and wait.
Result<bool> sc_remove_link(const Book& c, int64_t recno, bool wait) {
    return write_link(c, recno, [](db::Cursor& xrc) { xrc.delete_record(); }, wait);
}

Result<bool> sc_change_associated_link(const Book& c, int64_t recno, std::string_view xcode, const Decimal& qty) {
    if (qty <= 0) return Result<bool>::refused(link_text::quantity);
    const std::string other = code8(xcode);
    {
        // The block ends the borrowing of the tables before write_link borrows its own.
        frame::Borrowed t(c);
        if (!item_exists(t.open("sc_sf"), other)) return Result<bool>::refused(link_text::other_missing);
    }
    return write_link(c, recno, [&](db::Cursor& xrc) {
        // Item and quantity go in one replace, so the link never pairs the new item with the old
        // quantity.
        xrc.replace({{sc_xr::xr_xcode, Value(other)}, {sc_xr::xr_qty_req, Value(qty.round(2))}});
    });
}

// A pair of alternatives may be stored under either of its items, so the link is sought both ways
// round and the caller may name the two in either order.
Result<bool> sc_remove_alternative(const Book& c, std::string_view scode, std::string_view other) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    const std::string a = code8(scode), b = code8(other);
    frame::Borrowed t(c);
    db::Cursor& xrc = t.open("sc_xr");
    xrc.set_order(sc_xr::by_type_item);
    const auto find = [&]() -> int64_t {
        // The key is the type followed by the two 8-wide codes. For items a and b the record a-b
        // is tried first, then b-a, and the first one found is the one removed.
        for (const std::string& key : {alternative_item + a + b, alternative_item + b + a})
            if (xrc.seek_exact(key)) return xrc.recno();
        return 0;
    };
    const int64_t recno = find();
    if (recno == 0) return R::refused(alternative_text::missing);
    frame::HeldRecords held(c, "sc_xr");
    // Asked for without waiting: a link held elsewhere is refused at once.
    if (!held.lock(std::vector<int64_t>{recno}, false)) return R::refused(alternative_text::locked);
    db::Transaction tx(xrc.database());
    xrc.set_order(db::record_order);
    // Found before the lock was held, the link may have gone since; only the record as it stands
    // under the lock counts.
    if (!xrc.go(recno) || xrc.deleted()) return R::refused(alternative_text::missing);
    xrc.delete_record();
    tx.commit();
    return true;
}

Result<bool> sc_delete_supersession(const Book& c, std::string_view alias) {
    using R = Result<bool>;
    // Removing an alias asks for the right to delete, where the other calls here ask for the right
    // to add.
    if (!c.rights().may_delete(company::Area::stock))
        return R::refused("You do not have the rights to delete stock items.");
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    // Besides answering, this puts the cursor on the alias's record: the first call places it for
    // the lock, the second for the delete.
    const auto is_alias = [&] { return seek_exact(sfc, sc_sf::by_code, code8(alias)) && sfc.trimmed(sc_sf::sf_status) == "S"; };
    // A blank code is refused before the search, as code8 would pad it into an 8-wide key.
    if (text::trim(alias).empty() || !is_alias()) return R::refused(supersession_text::missing);
    frame::HeldRecords held(c);
    if (!held.lock(sfc)) return R::refused(supersession_text::locked);
    db::Transaction tx(sfc.database());
    // Another workstation may have deleted the alias or changed its status before the lock was
    // obtained.
    if (!is_alias()) return R::refused(supersession_text::missing);
    sfc.delete_record();
    tx.commit();
    return true;
}

// The item keeps its record and internal code, so whatever refers to it by that code still finds
// it; only its stock code and description change. If item 42 goes from "OLD1" to "NEW1", record 42
// then shows "NEW1" and a new record of status "S" holds "OLD1" with sf_xcode 42.
Result<bool> sc_supersede_item(const Book& c, std::string_view scode, std::string_view new_sku,
                               std::string_view new_desc) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    const std::string sku = text::upper(text::trim(new_sku));
    if (sku.empty()) return R::refused(supersede_text::empty_code);
    if (auto refusal = sku_form_refusal(sku)) return R::refused(*refusal);
    const std::string code = code8(scode);
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    if (!item_exists(sfc, code)) return R::refused(supersede_text::item_missing);
    frame::HeldRecords held(c);
    // Locks the record the cursor stands on, which item_exists has just placed on the item.
    if (!held.lock(sfc)) return R::refused(item_text::change_locked);
    db::Transaction tx(sfc.database());
    // Tested again inside the transaction, which holds the database for writing.
    if (seek_exact(sfc, sc_sf::by_sku, sku)) return R::refused(supersede_text::code_exists);
    // More than a second test: the search by stock code has moved the cursor, and this brings it
    // back to the item for the reads and the replace below.
    if (!item_exists(sfc, code)) return R::refused(supersede_text::item_missing);
    // Taken before the replace overwrites them, as the alias needs the old values.
    const std::string old_sku = sfc.trimmed(sc_sf::sf_sku), old_desc = sfc.trimmed(sc_sf::sf_desc);
    sfc.replace({{sc_sf::sf_sku, Value(sku)}, {sc_sf::sf_desc, Value(text::left(std::string(new_desc), 45))}});
    append_alias(c, sfc, code, old_sku, old_desc);
    tx.commit();
    return true;
}

// A code nobody uses simply becomes an alias. One that is another item's alias is taken from that
// item, and one that is another item's own code has that item merged into this one first. A
// refusal on the way returns before the commit, so no half of the change is kept.
Result<bool> sc_add_supersession(const Book& c, std::string_view scode, std::string_view old_sku,
                                 std::string_view desc, bool merge_fields, std::string_view stamp) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    const std::string sku = text::upper(text::trim(old_sku));
    if (auto refusal = sku_form_refusal(sku)) return R::refused(*refusal);
    const std::string code = code8(scode);
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    // What the code is now: none, another item, another item's alias, or this item.
    struct Found {
        // Copied out of the record because the later searches and the merge move the cursor.
        std::string scode, sku, xcode;
        bool alias = false;
        int64_t recno = 0;
    };
    auto look_up = [&]() -> std::optional<Found> {
        // Tried as a stock code first, and as a bar code only when no record has it as that.
        if (!seek_exact(sfc, sc_sf::by_sku, sku) && !sc_bar_code(c, sku)) return std::nullopt;
        return Found{sfc.text(sc_sf::sf_scode), sfc.trimmed(sc_sf::sf_sku), sfc.text(sc_sf::sf_xcode),
                     sfc.trimmed(sc_sf::sf_status) == "S", sfc.recno()};
    };
    db::Transaction tx(sfc.database());
    if (!item_exists(sfc, code)) return R::refused(supersede_text::item_missing);
    const std::optional<Found> found = look_up();
    std::string alias_sku = sku;
    if (found) {
        // An alias stands for the item it leads to, so both this item's own code and one of its
        // existing aliases are refused as itself.
        const std::string leads_to = found->alias ? found->xcode : found->scode;
        if (leads_to == code) return R::refused(supersede_text::itself);
        // When a bar code was typed, the alias takes the stock code of the record it led to, not
        // the bar code.
        alias_sku = found->sku;
        if (found->alias) {
            // Another item's alias: the code moves to this item.
            sfc.set_order(db::record_order);
            // The old alias goes before the new one is appended, so the code does not lead to two
            // items.
            if (sfc.go(found->recno)) sfc.delete_record();
        } else {
            // The merge runs within this transaction, so its writes and the alias are committed
            // together.
            auto merged = sc_join_items(c, code, found->scode, merge_fields, true, stamp);
            if (!merged) return R::refused(merged.reason());
        }
    }
    append_alias(c, sfc, code, alias_sku, std::string(desc));
    tx.commit();
    return true;
}

}  // namespace acc::stock
