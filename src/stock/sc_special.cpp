// Customer special prices (sc_sp): the checks of the price window, its save, and the
// removal of one price or all of an item's.
#include <vector>

#include "data/tables_sl.h"
#include "frame/procs/settings.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"
#include "stock/sc_item.h"
#include "stock/sc_relations.h"

namespace acc::stock {

namespace {

using namespace detail;
namespace sc_sp = data::sc_sp;
namespace sl_ac = data::sl_ac;

// The widest value the window takes: 12 digits before the point.
const Decimal value_bound = Decimal::parse("999999999999.99");

// Item and customer codes are keyed right-aligned in 8 characters: "42" is sought as six spaces
// and "42". Trimming first means a code that is already padded comes out the same.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// The customer's code keeps its padding, unlike the account number and name, because other_price
// joins it to the item code to build a fixed-width key.
std::optional<PriceCustomer> customer_at(db::Cursor& ac, const db::IndexOrder& order, std::string_view key) {
    if (!seek_exact(ac, order, key)) return std::nullopt;
    return PriceCustomer{ac.text(sl_ac::ac_acode), ac.trimmed(sl_ac::ac_accno), ac.trimmed(sl_ac::ac_name),
                         static_cast<int>(ac.integer(sl_ac::ac_status))};
}

// Another live record of the item for the customer than `recno`: its number and what
// it holds, in the first that order 2 finds.
struct OtherPrice {
    int64_t recno = 0;
    int type = 0;
    Decimal value;
};
// Both codes must come in at their full 8 characters: the key is the two joined without a
// separator, so a trimmed code would shift the second half and miss the pair. The cursor is left
// in by_account_item order.
std::optional<OtherPrice> other_price(db::Cursor& spc, const std::string& scode, const std::string& acode, int64_t recno) {
    spc.set_order(sc_sp::by_account_item);
    const std::string key = acode + scode;
    std::optional<OtherPrice> found;
    spc.scan_range_fields(key, key, {sc_sp::sp_type, sc_sp::sp_value}, [&](int64_t rec, const std::vector<Value>& v) {
        // The price being edited does not count as a duplicate of itself. A new price passes a
        // recno of 0, which excludes no record.
        if (rec == recno) return true;
        found = OtherPrice{rec, static_cast<int>(v[0].integer()), v[1].number()};
        return false;
    });
    return found;
}

// The value is shown to 2 places with its kind after it: 12.5 as a discount reads "12.50 %
// discount", as a straight price "12.50 price".
std::string exists_text(const std::string& accno, const OtherPrice& o) {
    return "Customer " + accno + " already has a special price for this stock item (" +
           text::trim(o.value.round(2).to_string(2)) + " " + sc_price_kind(o.type) +
           "), which is the one used in pricing: change that price instead.  ";
}

}  // namespace

// Takes the account number as typed: " ab12 " is sought as "AB12". A blank entry gives no customer
// without opening the table.
std::optional<PriceCustomer> sc_price_customer(const Book& c, std::string_view accno) {
    const std::string code = text::upper(text::trim(accno));
    if (code.empty()) return std::nullopt;
    frame::Borrowed t(c);
    return customer_at(t.open("sl_ac"), sl_ac::by_number, code);
}

// Blank is tested before code8, which would otherwise turn it into a key of eight spaces and seek
// that.
std::optional<PriceCustomer> sc_price_customer_by_code(const Book& c, std::string_view acode) {
    if (text::trim(acode).empty()) return std::nullopt;
    frame::Borrowed t(c);
    return customer_at(t.open("sl_ac"), sl_ac::by_code, code8(acode));
}

// Reads by record number, so a record deleted since the number was obtained can still be landed
// on; it counts as missing. The item code, customer code and notes keep their stored padding, the
// other texts are trimmed.
std::optional<StoredPrice> sc_load_special_price(const Book& c, int64_t recno) {
    if (recno <= 0) return std::nullopt;
    frame::Borrowed t(c);
    db::Cursor& spc = t.open("sc_sp");
    spc.set_order(db::record_order);
    if (!spc.go(recno) || spc.deleted()) return std::nullopt;
    StoredPrice s;
    s.price.recno = recno;
    s.price.scode = spc.text(sc_sp::sp_scode);
    s.price.customer = spc.trimmed(sc_sp::sp_accno);
    s.price.type = static_cast<int>(spc.integer(sc_sp::sp_type));
    s.price.value = spc.number(sc_sp::sp_value);
    s.price.rdate = spc.date(sc_sp::sp_rdate);
    s.price.notes = spc.text(sc_sp::sp_notes);
    s.acode = spc.text(sc_sp::sp_acode);
    s.cdate = spc.date(sc_sp::sp_cdate);
    s.udate = spc.date(sc_sp::sp_udate);
    s.cwho = spc.trimmed(sc_sp::sp_cwho);
    s.uwho = spc.trimmed(sc_sp::sp_uwho);
    return s;
}

// The words are made to follow the figure, as in exists_text. The type comes from a stored record,
// so a number outside the known kinds needs an answer too.
std::string sc_price_kind(int type) {
    switch (type) {
        case price_straight: return "price";
        case price_discount: return "% discount";
        case price_markup: return "% markup";
        default: return "Unknown?";
    }
}

// Only the first 6 characters of the setting are read as the number: " 35.00 40.00" is cut to "
// 35.00" and gives 35.
Decimal sc_default_markup(const Book& c) {
    return Decimal::val(text::left(frame::read_setting(c, data::ac_st::sc_standard_markups), 6));
}

// No value means the pair is free. Pass the record number of the price being edited, or 0 for a
// new one. When the customer can't be found, the message falls back on the trimmed code.
std::optional<std::string> sc_special_price_exists(const Book& c, std::string_view scode, std::string_view acode,
                                                   int64_t recno) {
    frame::Borrowed t(c);
    const std::optional<OtherPrice> o = other_price(t.open("sc_sp"), code8(scode), code8(acode), recno);
    if (!o) return std::nullopt;
    const std::optional<PriceCustomer> cus = sc_price_customer_by_code(c, acode);
    return exists_text(cus ? cus->accno : text::trim(acode), *o);
}

// Returns the text of the first test that fails, or nothing when the price may be saved. The order
// matters: the last test needs the customer code found by an earlier one. It takes no lock itself,
// so sc_save_special_price runs it a second time inside its transaction.
std::optional<std::string> sc_special_price_refusal(const Book& c, const CustomerPrice& p) {
    // For an existing price the item comes from the stored record, not from the caller, so the
    // tests apply to the item the price really belongs to.
    std::string scode = code8(p.scode);
    if (p.recno > 0) {
        const std::optional<StoredPrice> stored = sc_load_special_price(c, p.recno);
        if (!stored) return std::string(price_text::record_missing);
        scode = stored->price.scode;
    }
    // An alias is refused with the same text as a missing item: a special price can be saved only
    // for the item itself.
    const std::optional<StockCodeRecord> item = sc_item_code_record(c, scode);
    if (!item || item->alias()) return std::string(price_text::item_missing);
    if (text::trim(p.customer).empty()) return std::string(price_text::customer_required);
    const std::optional<PriceCustomer> cus = sc_price_customer(c, p.customer);
    if (!cus) return std::string(price_text::customer_unknown);
    if (cus->stopped()) return price_text::customer_stopped + cus->name;
    // A kind numbered outside these two bounds would be refused here, so a new one has to be added
    // to this range and to sc_price_kind together.
    if (p.type < price_straight || p.type > price_markup) return std::string(price_text::type_missing);
    // Both limits are tested on the value as given, before the save rounds it to 2 places: -0.004
    // is refused, not taken as 0.
    if (p.value < 0) return std::string(price_text::negative);
    if (p.value > value_bound) return std::string(price_text::too_wide);
    return sc_special_price_exists(c, scode, cus->acode, p.recno);
}

// Adds a price when recno is 0 or less, otherwise changes that record, and returns the record
// number. The first check answers ordinary mistakes before anything is locked; the second, inside
// the transaction, is the one the write relies on. Every refusal comes before the first write, and
// a new check should keep to that.
Result<int64_t> sc_save_special_price(const Book& c, const CustomerPrice& p) {
    using R = Result<int64_t>;
    if (!c.rights().may_add(company::Area::stock)) return R::refused(item_text::view_only);
    if (auto refusal = sc_special_price_refusal(c, p)) return R::refused(*refusal);
    frame::Borrowed t(c);
    db::Cursor& spc = t.open("sc_sp");
    // Declared before the transaction and so destroyed after it: the record is still held when the
    // transaction ends. A new price has no record to hold, so only the repeated check under the
    // write lock keeps the pair unique.
    frame::HeldRecords held(c, "sc_sp");
    if (p.recno > 0 && !held.lock(std::vector<int64_t>{p.recno})) return R::refused(price_text::locked);
    db::Transaction tx(spc.database());
    // Tested again under the database's write lock: another user may have added a price
    // of the pair, or stopped the customer, meanwhile.
    if (auto refusal = sc_special_price_refusal(c, p)) return R::refused(*refusal);
    // The check just passed has found this customer inside the same transaction, which is why the
    // result is used without a test.
    const PriceCustomer cus = *sc_price_customer(c, p.customer);
    const Date today = c.now().date();
    std::string scode = code8(p.scode);
    Decimal old_value;
    spc.set_order(db::record_order);
    // The stored item code replaces the caller's, and the stored value is kept for the comparison
    // below. For a new price old_value stays 0.
    if (p.recno > 0) {
        if (!spc.go(p.recno) || spc.deleted()) return R::refused(price_text::record_missing);
        scode = spc.text(sc_sp::sp_scode);
        old_value = spc.number(sc_sp::sp_value);
    }
    const std::optional<StockCodeRecord> item = sc_item_code_record(c, scode);
    // Rounded before it is compared with the stored value: entering 12.504 over a stored 12.50 is
    // no change and leaves the update stamps alone.
    const Decimal value = p.value.round(2);
    // The account number and the first 20 characters of the item's description are copied into the
    // price and renewed at each save.
    std::vector<db::Assignment> row = {
        {sc_sp::sp_acode, Value(cus.acode)},
        {sc_sp::sp_accno, Value(cus.accno)},
        {sc_sp::sp_desc, Value(text::left(item ? item->desc : std::string(), 20))},
        {sc_sp::sp_type, Value(Decimal(p.type))},
        {sc_sp::sp_value, Value(value)},
        {sc_sp::sp_rdate, Value(p.rdate)},
        {sc_sp::sp_notes, Value(p.notes)},
    };
    // The update stamps follow the value alone; a new price of 0 gets none.
    if (value != old_value) {
        row.push_back({sc_sp::sp_udate, Value(today)});
        row.push_back({sc_sp::sp_uwho, Value(c.user)});
    }
    int64_t recno = p.recno;
    if (recno > 0) {
        // The replace writes to the record the cursor stands on, so it is put there immediately
        // before.
        spc.go(recno);
        spc.replace(row);
    } else {
        // The item code and the creation stamps are written only here: changing a price never
        // moves it to another item or alters who created it.
        row.push_back({sc_sp::sp_scode, Value(scode)});
        row.push_back({sc_sp::sp_cdate, Value(today)});
        row.push_back({sc_sp::sp_cwho, Value(c.user)});
        spc.append(row);
        recno = spc.recno();
    }
    tx.commit();
    return recno;
}

Result<bool> sc_remove_special_price(const Book& c, int64_t recno) {
    using R = Result<bool>;
    if (!c.rights().may_delete(company::Area::stock)) return R::refused(price_text::may_not_delete);
    frame::Borrowed t(c);
    db::Cursor& spc = t.open("sc_sp");
    frame::HeldRecords held(c, "sc_sp");
    // The lock comes before the record is looked at, so a price another session removed in the
    // meantime is found deleted below and refused as missing.
    if (!held.lock(std::vector<int64_t>{recno}, false)) return R::refused(price_text::remove_locked);
    db::Transaction tx(spc.database());
    spc.set_order(db::record_order);
    if (!spc.go(recno) || spc.deleted()) return R::refused(price_text::record_missing);
    spc.delete_record();
    tx.commit();
    return true;
}

// Removes what it can instead of refusing the whole: the result gives the number removed and the
// account numbers of the prices left. An item without prices gives 0 and an empty list.
Result<PricesRemoved> sc_remove_all_special_prices(const Book& c, std::string_view scode) {
    using R = Result<PricesRemoved>;
    if (!c.rights().may_delete(company::Area::stock)) return R::refused(price_text::may_not_delete);
    frame::Borrowed t(c);
    db::Cursor& spc = t.open("sc_sp");
    spc.set_order(sc_sp::by_item_account);
    // The item code alone is the first part of this order's key, so the range takes in the item's
    // prices for every customer.
    const std::string key = code8(scode);
    struct Price {
        int64_t recno;
        std::string accno;
    };
    // The records are collected first and deleted later by number, so the scan does not run over
    // an index that is changing under it.
    std::vector<Price> prices;
    spc.scan_range_fields(key, key, {sc_sp::sp_accno}, [&](int64_t rec, const std::vector<Value>& v) {
        prices.push_back({rec, text::trim(v[0].text())});
        return true;
    });
    // Each price tried once, in key order, before the transaction: those held elsewhere stay.
    PricesRemoved out;
    frame::HeldRecords held(c, "sc_sp");
    std::vector<int64_t> taken;
    for (const Price& p : prices) {
        if (held.lock(std::vector<int64_t>{p.recno}, false))
            taken.push_back(p.recno);
        else
            out.left.push_back(p.accno);
    }
    db::Transaction tx(spc.database());
    spc.set_order(db::record_order);
    // A price deleted by another session between the scan and its lock is skipped, and appears
    // neither in the count nor in the list. With 5 found, 1 held elsewhere and 1 already gone, the
    // result is 3 removed and 1 left.
    for (int64_t rec : taken)
        if (spc.go(rec) && !spc.deleted()) {
            spc.delete_record();
            ++out.removed;
        }
    tx.commit();
    return out;
}

}  // namespace acc::stock
