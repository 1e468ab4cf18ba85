// The supplier parts of an item (sc_mc): their checks, the cost a purchase discount gives,
// the save with the preferred reset, and the delete.
#include <algorithm>
#include <vector>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_item.h"
#include "stock/sc_relations.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace pl_ac = data::pl_ac;
namespace sc_dc = data::sc_dc;
namespace ac_cd = data::ac_cd;

// Codes in this file are set to the right of eight characters: "42" becomes six blanks and "42".
// Keys built by joining codes rely on this fixed width.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// The item a record names: its stored code for a changed record, else the one given.
std::optional<std::string> item_of(frame::Borrowed& t, const SupplierPart& p) {
    // Only a new part takes its item from the caller; for a changed one p.scode is ignored.
    if (p.recno <= 0) return code8(p.scode);
    db::Cursor& mcc = t.open("sc_mc");
    mcc.set_order(db::record_order);
    if (!mcc.go(p.recno) || mcc.deleted()) return std::nullopt;
    return mcc.text(sc_mc::mc_scode);
}

// Another record of the item with the supplier and part code than `recno`.
bool duplicate(db::Cursor& mcc, const std::string& scode, const std::string& acode, const std::string& mcode,
               int64_t recno) {
    // Expects scode and acode at their key width and mcode already in upper case. Padding mcode to
    // 20 keeps "AB" from matching "ABC".
    mcc.set_order(sc_mc::by_item_supplier);
    bool found = false;
    mcc.scan(scode + acode + text::pad_right(mcode, 20), [&](db::Cursor& r) {
        // The record being changed may match itself, so the scan passes over it and stops at the
        // first other one. With recno 0, for a new part, any match counts.
        found = r.recno() != recno;
        return !found;
    });
    return found;
}

// The other preferred records of the item, in key order.
std::vector<int64_t> other_preferred(db::Cursor& mcc, const std::string& scode, int64_t recno) {
    // The numbers are gathered first and the records locked or changed later by the callers, so
    // the scan isn't disturbed. With recno 0 every preferred record of the item is returned.
    std::vector<int64_t> recs;
    mcc.set_order(sc_mc::by_item_supplier);
    mcc.scan(scode, [&](db::Cursor& r) {
        if (r.recno() != recno && r.trimmed(sc_mc::mc_pref) == "Y") recs.push_back(r.recno());
        return true;
    });
    return recs;
}

// Gives the supplier's visible account number for a part record, or the trimmed internal code when
// the account is not found. It moves the sc_mc cursor and changes its order, so a caller using
// that table must position it again.
std::string accno_of(frame::Borrowed& t, int64_t mc_recno) {
    db::Cursor& mcc = t.open("sc_mc");
    mcc.set_order(db::record_order);
    if (!mcc.go(mc_recno)) return {};
    db::Cursor& ac = t.open("pl_ac");
    return seek_exact(ac, pl_ac::by_code, mcc.text(sc_mc::mc_acode)) ? ac.trimmed(pl_ac::ac_accno)
                                                                       : text::trim(mcc.text(sc_mc::mc_acode));
}

}  // namespace

// Finds a supplier by the visible account number, in any letter case. A stopped supplier is
// returned too; sc_supplier_part_refusal is where it is turned down.
std::optional<PartSupplier> sc_part_supplier(const Book& c, std::string_view accno) {
    const std::string code = text::upper(text::trim(accno));
    if (code.empty()) return std::nullopt;
    frame::Borrowed t(c);
    db::Cursor& ac = t.open("pl_ac");
    if (!seek_exact(ac, pl_ac::by_number, code)) return std::nullopt;
    return PartSupplier{ac.text(pl_ac::ac_acode), ac.trimmed(pl_ac::ac_accno), ac.trimmed(pl_ac::ac_name),
                        ac.trimmed(pl_ac::ac_curr), ac.trimmed(pl_ac::ac_disc),
                        static_cast<int>(ac.integer(pl_ac::ac_status))};
}

std::optional<StoredPart> sc_load_supplier_part(const Book& c, int64_t recno) {
    frame::Borrowed t(c);
    db::Cursor& mc = t.open("sc_mc");
    mc.set_order(db::record_order);
    // Record numbers start above zero, and a deleted record counts as missing.
    if (recno <= 0 || !mc.go(recno) || mc.deleted()) return std::nullopt;
    StoredPart s;
    SupplierPart& p = s.part;
    p.recno = recno;
    p.scode = mc.text(sc_mc::mc_scode);
    p.supplier = accno_of(t, recno);
    // accno_of has used the same table through the same Borrowed, so the record is gone to again
    // before its other fields are read.
    mc.go(recno);
    p.pref = mc.trimmed(sc_mc::mc_pref);
    p.manf = mc.trimmed(sc_mc::mc_manf);
    p.mcode = mc.trimmed(sc_mc::mc_mcode);
    p.pdcode = mc.trimmed(sc_mc::mc_pdcode);
    p.retail = mc.number(sc_mc::mc_retail);
    p.retper = mc.number(sc_mc::mc_retper);
    p.pcost = mc.number(sc_mc::mc_pcost);
    p.costper = mc.number(sc_mc::mc_costper);
    p.lcost = mc.number(sc_mc::mc_lcost);
    p.uoi = mc.number(sc_mc::mc_uoi);
    p.minord = mc.number(sc_mc::mc_minord);
    p.surchg = mc.number(sc_mc::mc_surchg);
    p.notes = mc.text(sc_mc::mc_notes);
    s.rdate = mc.date(sc_mc::mc_rdate);
    s.pdate = mc.date(sc_mc::mc_pdate);
    s.ldate = mc.date(sc_mc::mc_ldate);
    s.ltype = static_cast<int>(mc.integer(sc_mc::mc_ltype));
    s.lcode = mc.trimmed(sc_mc::mc_lcode);
    s.curr = mc.trimmed(sc_mc::mc_curr);
    s.clcost = mc.number(sc_mc::mc_clcost);
    return s;
}

// Brings the codes to the form duplicate() expects; pass recno 0 for a part not saved yet.
bool sc_part_duplicate(const Book& c, std::string_view scode, std::string_view acode, std::string_view mcode,
                       int64_t recno) {
    frame::Borrowed t(c);
    return duplicate(t.open("sc_mc"), code8(scode), code8(acode), text::upper(text::trim(mcode)), recno);
}

// Tells whether a supplier's part code is the SKU of a different item. The item's own SKU is
// allowed, and a blank code never clashes.
bool sc_part_code_is_other_sku(const Book& c, std::string_view scode, std::string_view mcode) {
    const std::string code = text::upper(text::trim(mcode));
    if (code.empty()) return false;
    frame::Borrowed t(c);
    db::Cursor& sfc = t.open("sc_sf");
    return seek_exact(sfc, sc_sf::by_sku, code) && sfc.text(sc_sf::sf_scode) != code8(scode);
}

std::optional<std::string> sc_manufacturer_desc(const Book& c, std::string_view code) {
    frame::Borrowed t(c);
    db::Cursor& cd = t.open("ac_cd");
    // The key is the type letter and the code at eight characters: "abc" is looked up as "M",
    // "ABC" and five blanks.
    if (!seek_exact(cd, ac_cd::by_type_code, "M" + text::pad_right(text::upper(text::trim(code)), 8))) return std::nullopt;
    return cd.trimmed(ac_cd::cd_desc);
}

std::optional<std::string> sc_purchase_discount_desc(const Book& c, std::string_view code) {
    frame::Borrowed t(c);
    db::Cursor& dc = t.open("sc_dc");
    // Type "P" is the same one sc_part_discounted_cost reads its rates from.
    if (!seek_exact(dc, sc_dc::by_type_code, "P" + text::pad_right(text::upper(text::trim(code)), 8))) return std::nullopt;
    return dc.trimmed(sc_dc::dc_desc);
}

std::string sc_last_cost_type(int ltype) {
    static const char* const words[] = {"Manual edit", "Purchase Order", "Purchase Invoice", "Stock received"};
    // Types run from 1 and the words from 0, so type 2, which sc_record_order_cost writes, gives
    // "Purchase Order". Any value outside 1 to 4 gives "Unknown" and never reaches the array.
    return ltype >= 1 && ltype <= 4 ? words[ltype - 1] : "Unknown";
}

// Returns the first rule the part breaks, or nothing when it may be saved. It changes no data,
// which lets sc_save_supplier_part run it both before and inside its transaction.
std::optional<std::string> sc_supplier_part_refusal(const Book& c, const SupplierPart& p) {
    frame::Borrowed t(c);
    const std::optional<std::string> scode = item_of(t, p);
    db::Cursor& sfc = t.open("sc_sf");
    // A changed part whose record has been deleted has no item either, so it gets the same text.
    if (!scode || !seek_exact(sfc, sc_sf::by_code, *scode)) return std::string(part_text::item_missing);
    const std::string accno = text::upper(text::trim(p.supplier));
    if (accno.empty()) return std::string(part_text::supplier_required);
    const std::optional<PartSupplier> sup = sc_part_supplier(c, accno);
    if (!sup) return std::string(part_text::supplier_unknown);
    if (sup->stopped()) return part_text::supplier_stopped + sup->name;
    // Compared as given, without trimming or changing case: "y" is refused.
    if (p.pref != "Y" && p.pref != "N") return std::string(part_text::preferred);
    const std::string manf = text::upper(text::trim(p.manf));
    // The manufacturer and the discount code are optional, but one that is given must exist.
    if (!manf.empty() && !sc_manufacturer_desc(c, manf)) return "Manufacturer " + manf + ": " + part_text::not_found;
    const std::string pdcode = text::upper(text::trim(p.pdcode));
    if (!pdcode.empty() && !sc_purchase_discount_desc(c, pdcode))
        return "Disc. Code " + pdcode + ": " + part_text::not_found;
    const std::string mcode = text::upper(text::trim(p.mcode));
    if (sc_part_code_is_other_sku(c, *scode, mcode)) return std::string(part_text::regular_sku);
    // For a changed part p.recno keeps the record from clashing with itself; the text then says
    // whether a change or an addition was turned down.
    if (duplicate(t.open("sc_mc"), *scode, sup->acode, mcode, p.recno))
        return std::string(p.recno > 0 ? part_text::supplier_listed : part_text::supplier_exists);
    // Prices and the surcharge may be zero but not negative, while quantities must be above zero;
    // retper and costper also serve as the base of a price.
    if (p.retail < 0) return std::string(part_text::retail);
    if (p.retper <= 0) return std::string(part_text::retper);
    if (p.pcost < 0) return std::string(part_text::pcost);
    if (p.costper <= 0) return std::string(part_text::costper);
    if (p.lcost < 0) return std::string(part_text::lcost);
    if (p.uoi <= 0) return std::string(part_text::uoi);
    if (p.minord <= 0) return std::string(part_text::minord);
    if (p.surchg < 0) return std::string(part_text::surchg);
    return std::nullopt;
}

// Works out a cost from the retail price and the supplier's discount band. It gives nothing,
// rather than an undiscounted cost, when the supplier, the band or the discount record is missing.
std::optional<Decimal> sc_part_discounted_cost(const Book& c, std::string_view accno, std::string_view pdcode,
                                               const Decimal& retail, const Decimal& retper, const Decimal& costper) {
    const std::optional<PartSupplier> sup = sc_part_supplier(c, accno);
    if (!sup) return std::nullopt;
    const std::string band = text::upper(sup->disc);
    // Only "D1" to "D5" are bands. The digit picks the rate below, "D3" giving rate[2], so this
    // test also keeps the index within 0 to 4.
    if (band.size() != 2 || band[0] != 'D' || band[1] < '1' || band[1] > '5') return std::nullopt;
    const std::optional<DiscountRecord> rec = sc_discount_record(c, "P", text::upper(text::trim(pdcode)));
    // A blank discount code gives no cost even if a record was found for it.
    if (!rec || text::trim(pdcode).empty()) return std::nullopt;
    const Decimal rate = rec->rate[band[1] - '1'];
    // The retail price is for `retper` items, the cost for `costper`.
    const Decimal net = retail - retail * rate / Decimal(100);
    // For example, 120 retail for 10 items at a rate of 25 is 90 net, or 9 each; with a costper of
    // 100 the cost is 900.00. Rounding comes last, so the price each keeps its decimals.
    return (net / per_or_one(retper) * per_or_one(costper)).round(2);
}

// Adds the part when p.recno is 0 or less, else changes that record, and returns the record's
// number. Every refusal comes before the first write.
Result<int64_t> sc_save_supplier_part(const Book& c, const SupplierPart& p) {
    using R = Result<int64_t>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused("You do not have the rights to change stock items.");
    if (auto refusal = sc_supplier_part_refusal(c, p)) return R::refused(*refusal);
    frame::Borrowed t(c);
    db::Cursor& mcc = t.open("sc_mc");
    // The refusal test has just found the item, so the value is there.
    const std::string scode = *item_of(t, p);
    frame::HeldRecords held(c, "sc_mc");
    // A changed part's own record is held first, then the other preferred ones. A new part has no
    // record to hold yet.
    if (p.recno > 0 && !held.lock(std::vector<int64_t>{p.recno})) return R::refused(part_text::locked);
    // The preferred reset's records, in key order, before the transaction.
    auto hold_others = [&]() -> std::optional<std::string> {
        // Only a part saved as preferred resets the others; saving one as "N" leaves them alone,
        // so an item may have no preferred part.
        if (p.pref != "Y") return std::nullopt;
        for (int64_t rec : other_preferred(mcc, scode, p.recno))
            if (!held.lock(std::vector<int64_t>{rec}))
                return "The supplier part of " + accno_of(t, rec) +
                       " is locked by another window or user: it can not be set to not preferred.";
        return std::nullopt;
    };
    if (auto refusal = hold_others()) return R::refused(*refusal);

    db::Transaction tx(mcc.database());
    // Tested again under the database's write lock: another workstation may have added
    // the same part, or another preferred record, meanwhile.
    if (auto refusal = sc_supplier_part_refusal(c, p)) return R::refused(*refusal);
    // The second call searches again, so a record made preferred since the first call is held as
    // well before it is reset.
    if (auto refusal = hold_others()) return R::refused(*refusal);
    // Looked up again for its internal code and currency; the test above has just found this
    // supplier.
    const PartSupplier sup = *sc_part_supplier(c, p.supplier);
    const Date today = c.now().date();
    std::vector<db::Assignment> row = {
        {sc_mc::mc_acode, Value(sup.acode)},
        {sc_mc::mc_pref, Value(p.pref)},
        {sc_mc::mc_manf, Value(text::upper(text::trim(p.manf)))},
        {sc_mc::mc_mcode, Value(text::upper(text::trim(p.mcode)))},
        {sc_mc::mc_minord, Value(p.minord)},
        {sc_mc::mc_surchg, Value(p.surchg)},
        {sc_mc::mc_retail, Value(p.retail)},
        {sc_mc::mc_retper, Value(p.retper)},
        {sc_mc::mc_pcost, Value(p.pcost)},
        {sc_mc::mc_costper, Value(p.costper)},
        {sc_mc::mc_lcost, Value(p.lcost)},
        {sc_mc::mc_uoi, Value(p.uoi)},
        {sc_mc::mc_pdcode, Value(text::upper(text::trim(p.pdcode)))},
        {sc_mc::mc_notes, Value(p.notes)},
    };
    // For a new part these keep their default value, so a price equal to it gets no change date.
    Decimal old_retail, old_pcost;
    if (p.recno > 0) {
        mcc.set_order(db::record_order);
        // The tests above may have moved the cursor, so it is put on the record that replace() is
        // to write.
        if (!mcc.go(p.recno) || mcc.deleted()) return R::refused(part_text::item_missing);
        old_retail = mcc.number(sc_mc::mc_retail);
        old_pcost = mcc.number(sc_mc::mc_pcost);
    } else {
        // The item and the currency are written only when the part is added. A change never moves
        // a part to another item, nor takes up a new currency of the supplier.
        row.push_back({sc_mc::mc_scode, Value(scode)});
        row.push_back({sc_mc::mc_curr, Value(sup.curr)});
    }
    // The retail price and the cost each have their own date, moved only when that price changes;
    // saving a part unchanged keeps both.
    if (p.retail != old_retail) row.push_back({sc_mc::mc_rdate, Value(today)});
    if (p.pcost != old_pcost) row.push_back({sc_mc::mc_pdate, Value(today)});
    int64_t recno = p.recno;
    if (recno > 0) {
        mcc.replace(row);
    } else {
        mcc.append(row);
        // Taken straight after the append, because the search below moves the cursor.
        recno = mcc.recno();
    }
    if (p.pref == "Y") {
        // Searched with the number just saved, not p.recno: for a new part that is still 0, and
        // the new record would be found among the others and reset to "N" itself.
        const std::vector<int64_t> others = other_preferred(mcc, scode, recno);
        mcc.replace_each_at(others, {{sc_mc::mc_pref, Value("N")}});
    }
    // The part and the reset of the others are committed together, so the item is not left with
    // two preferred parts by a half-finished save.
    tx.commit();
    return recno;
}

namespace {

// Deletes a supplier part record under its lock (waited for the bounded time or tried once).
Result<bool> delete_part(const Book& c, int64_t recno, bool wait, const char* locked) {
    using R = Result<bool>;
    frame::Borrowed t(c);
    db::Cursor& mcc = t.open("sc_mc");
    frame::HeldRecords held(c, "sc_mc");
    // The lock comes before the transaction, so a wait for another user does not hold the
    // transaction open.
    if (!held.lock(std::vector<int64_t>{recno}, wait)) return R::refused(locked);
    db::Transaction tx(mcc.database());
    mcc.set_order(db::record_order);
    // Tested under the lock, since the record may have been deleted before the lock was obtained.
    if (!mcc.go(recno) || mcc.deleted()) return R::refused("Supplier part record not found?     ");
    // Nothing else is changed: when the preferred part is deleted, no other part of the item takes
    // its place.
    mcc.delete_record();
    tx.commit();
    return true;
}

}  // namespace

// Needs the right to delete stock items, and waits a bounded time for a record in use.
Result<bool> sc_delete_supplier_part(const Book& c, int64_t recno) {
    if (!c.rights().may_delete(company::Area::stock))
        return Result<bool>::refused("You do not have the rights to delete stock items.");
    return delete_part(c, recno, true, part_text::locked);
}

// Needs only the right to add stock items and tries the lock once, so a record in use is refused
// at once with its own text.
Result<bool> sc_remove_supplier_part(const Book& c, int64_t recno) {
    if (!c.rights().may_add(company::Area::stock)) return Result<bool>::refused(item_text::view_only);
    return delete_part(c, recno, false, supplier_remove_locked);
}

}  // namespace acc::stock
