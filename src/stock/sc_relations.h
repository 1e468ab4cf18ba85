// What hangs on a stock item besides its own record, and the writes that keep it: the
// supplier parts (sc_mc), the links to other items (sc_xr: kit components "K",
// associated items "A", alternatives "E"), the building of kits, supersession (a new
// stock code, the old one kept as an alias) and the merge of one item into another.
//
// Each write is one transaction of the company database; the records it changes are
// locked before the transaction opens (the bounded wait of the item window) and given
// back after the commit. A refused write changes nothing and says why, in the words the
// windows show.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

using frame::Book;
using frame::Result;

// ---- Supplier parts (sc_parts.cpp).

// The inputs of one supplier part record.
struct SupplierPart {
    int64_t recno = 0;     // the record changed; 0: a new record of `scode`
    std::string scode;     // the item (internal code); a changed record keeps its own
    std::string supplier;  // the supplier's visible code (ac_accno)
    std::string pref = "Y", manf, mcode, pdcode;
    Decimal retail, retper = Decimal(1), pcost, costper = Decimal(1), lcost;
    Decimal uoi = Decimal(1), minord = Decimal(1), surchg;
    std::string notes;
};

namespace part_text {
inline constexpr const char* item_missing = "Stock item not found?     ";
inline constexpr const char* locked = "Suplier part record locked";
inline constexpr const char* supplier_required = "[SUPPLIER A/C REQUIRED]";
inline constexpr const char* supplier_unknown = "No supplier found with that account code?     ";
inline constexpr const char* supplier_stopped = "[A/c STOPPED] ";
inline constexpr const char* supplier_exists = "[supplier already exists for this item]";
inline constexpr const char* supplier_listed = "[supplier already listed for this item]";
inline constexpr const char* regular_sku = "[already exists as a regular SKU]";
inline constexpr const char* duplicate_part = "[duplicate part code]";
inline constexpr const char* preferred =
    "Is this the preferred supplier for this stock item?     \r\nYou must answer 'Y' or 'N'.";
inline constexpr const char* not_found = "Not found?";
inline constexpr const char* retail = "Suppliers suggested Retail Price must be zero or larger.     ";
inline constexpr const char* retper = "Suppliers suggested 'Retail Price Per' must be larger than zero (1 is typical).  ";
inline constexpr const char* pcost = "Cost Price must be zero or larger     ";
inline constexpr const char* costper = "Suppliers published 'Cost Price Per'  must be larger than zero (1 is typical).  ";
inline constexpr const char* lcost = "Last Cost must be zero or larger.     ";
inline constexpr const char* uoi = "Unit of Issue must be larger than zero.     ";
inline constexpr const char* minord = "Minimum Order Quantity must be larger than zero.     ";
inline constexpr const char* surchg = "Suppliers Surcharge must be 0 or larger     ";
}  // namespace part_text

// The supplier of a visible code as the part window checks it: none when unknown.
struct PartSupplier {
    std::string acode, accno, name, curr, disc;
    int status = 0;
    bool stopped() const { return status == 3; }
};
std::optional<PartSupplier> sc_part_supplier(const Book& c, std::string_view accno);

// A stored record with what the window shows of it beside its inputs; none when gone.
struct StoredPart {
    SupplierPart part;  // `supplier` the visible code
    Date rdate, pdate, ldate;
    int ltype = 0;
    std::string lcode, curr;
    Decimal clcost;
};
std::optional<StoredPart> sc_load_supplier_part(const Book& c, int64_t recno);
// Whether another record of the item than `recno` has the supplier (internal code) and
// part code; whether the part code is the stock code of another code record than the
// item's (aliases and archived items included).
bool sc_part_duplicate(const Book& c, std::string_view scode, std::string_view acode, std::string_view mcode,
                       int64_t recno);
bool sc_part_code_is_other_sku(const Book& c, std::string_view scode, std::string_view mcode);
// The description of a manufacturer (general code "M") or of a purchase discount code;
// none when the code is unknown.
std::optional<std::string> sc_manufacturer_desc(const Book& c, std::string_view code);
std::optional<std::string> sc_purchase_discount_desc(const Book& c, std::string_view code);
// The word of a last cost's type: "Manual edit", "Purchase Order", "Purchase Invoice",
// "Stock received", else "Unknown".
std::string sc_last_cost_type(int ltype);

// The first reason the record may not be saved as it stands: the item missing, the
// supplier empty, unknown or stopped, the preferred flag not Y or N, a manufacturer or
// purchase discount code that does not exist, the part code another item's stock code,
// the same supplier and part code on another record of the item, a negative price or
// surcharge, a per quantity, unit of issue or minimum order of 0 or less. None: it may be
// saved.
std::optional<std::string> sc_supplier_part_refusal(const Book& c, const SupplierPart& p);

// The cost price a purchase discount gives a supplier's retail price: for a supplier of
// band "D1" to "D5" with a known discount code, the retail price less the code's rate of
// that band, per `costper` (the retail price is per `retper`), rounded to 2 places. None
// for any other band, an unknown supplier or code.
std::optional<Decimal> sc_part_discounted_cost(const Book& c, std::string_view accno, std::string_view pdcode,
                                               const Decimal& retail, const Decimal& retper, const Decimal& costper);

// Saves the record: a new one with the supplier's currency, or the one numbered; the date
// of a changed retail or cost price is today's; the last-cost facts are kept. A preferred
// record makes every other record of the item not preferred, in the same transaction;
// one of them held elsewhere refuses the save and names its supplier. Returns the
// record's number. Refused for a user who may not change stock items.
Result<int64_t> sc_save_supplier_part(const Book& c, const SupplierPart& p);
// Deletes the record, for a user who may delete stock items.
Result<bool> sc_delete_supplier_part(const Book& c, int64_t recno);
// Takes the record off the item's supplier list, its lock tried once (the item window's
// "Remove Supplier"), for a user who may change stock items.
inline constexpr const char* supplier_remove_locked =
    "Supplier can not be removed from the list, as the record is locked by another form or user?  ";
Result<bool> sc_remove_supplier_part(const Book& c, int64_t recno);

// ---- Links between items (sc_links.cpp).

// Link kinds (xr_type).
inline constexpr const char* kit_component = "K";
inline constexpr const char* associated_item = "A";
inline constexpr const char* alternative_item = "E";

namespace link_text {
inline constexpr const char* item_missing = "Stock item not found?     ";
inline constexpr const char* other_missing = "Stock code not found?     ";
inline constexpr const char* quantity = "Quantity must be larger than zero     ";
inline constexpr const char* kit_itself = "A kit can not be one of its own components.";
inline constexpr const char* locked = "Can not lock the crross reference record";
inline constexpr const char* link_missing = "Cross reference for kit item not found?     ";
}  // namespace link_text

// Appends a link of `type` from item `scode` to item `xcode` (internal codes) with the
// quantity (kit components and associated items above 0; alternatives 0); its record
// number. Refused when either item is missing, for a quantity of 0 or less where one is
// needed, and for a kit component that is the kit.
Result<int64_t> sc_add_link(const Book& c, std::string_view type, std::string_view scode, std::string_view xcode,
                            const Decimal& qty);
// Changes the quantity of a link (above 0); refused when it is held elsewhere or gone.
Result<bool> sc_change_link_quantity(const Book& c, int64_t recno, const Decimal& qty);
// Deletes the alternative link between two items, stored either way round (the one with
// `scode` first when both are), its lock tried once; for a user who may change stock
// items.
namespace alternative_text {
inline constexpr const char* missing = "Alternative record could not be found?  ";
inline constexpr const char* locked =
    "Alternative can not be removed from the list, as the record is locked by another form or user?  ";
}  // namespace alternative_text
Result<bool> sc_remove_alternative(const Book& c, std::string_view scode, std::string_view other);
// Deletes a link, held elsewhere or gone: refused. `wait` false: the link's lock is tried
// once (a list's removal, which tells the user at once).
Result<bool> sc_remove_link(const Book& c, int64_t recno, bool wait = true);
// Changes the other item (internal code) and the quantity (above 0) of an associated
// item's link; refused as sc_change_link_quantity is, and when the other item is missing.
Result<bool> sc_change_associated_link(const Book& c, int64_t recno, std::string_view xcode, const Decimal& qty);

// ---- Kits (sc_kit.cpp).

// One component of a kit as the kit window lists it.
struct KitComponent {
    int64_t recno = 0;  // the link
    std::string scode, sku, desc, bins;
    bool archived = false, has_data = false;
    Decimal per_kit, available, unit_cost, kit_cost;
};
// A kit's bill of materials worked out from its records.
struct KitFigures {
    std::vector<KitComponent> components;  // every component whose item exists, in link order
    Decimal cost;                          // the anticipated cost of one kit
    Decimal max_kits;                      // the whole kits the components' available stock covers
};
KitFigures sc_kit_figures(const Book& c, std::string_view kit);

namespace kit_text {
inline constexpr const char* negative = "The number of kits can not be negative.  ";
inline constexpr const char* not_enough = "Not enough stock!  ";
inline constexpr const char* not_controlled = "The kit item is not stock controlled.";
inline constexpr const char* no_components = "The kit has no components.";
inline constexpr const char* data_missing = "Stock item data record not found?    ";
}  // namespace kit_text

// Builds `kits` kits on `date`: one stock document of type 7, each component's movement
// out at its cost by the valuation method, the kit's movement in at the components' total
// cost (cost price the total, per the number built), in one transaction under the locks
// of the kit's and every component's data records, the maximum tested again under them.
// 0 kits write nothing. Returns the document's code (empty for 0). Refused for a number
// below 0 or above the maximum, a kit that is not stock-controlled or has no components,
// a component of the kit that is the kit, a component without its data record, and for a
// user who may not change stock items.
Result<std::string> sc_build_kits(const Book& c, std::string_view kit, const Decimal& kits, Date date);

// ---- Supersession (sc_links.cpp).

namespace supersede_text {
inline constexpr const char* item_missing = "Stock item not found?     ";
inline constexpr const char* empty_code = "You must enter a new stock code.     ";
inline constexpr const char* code_exists = "Stock item with this code already exists?     ";
inline constexpr const char* itself = "You can't supercede a stock item to itself.  ";
inline constexpr const char* merge_warning =
    "This is an existing stock item.  If you continue and make it a supercession, the two stock items will be "
    "merged.  ";
}  // namespace supersede_text

// Gives the item the new stock code and description; the old ones become an alias (status
// "S") that leads to it, its internal code the stock item counter's. The new code is
// tested again inside the transaction: it may be no stock code in use, item or alias.
Result<bool> sc_supersede_item(const Book& c, std::string_view scode, std::string_view new_sku,
                               std::string_view new_desc);
// Deletes a supersession alias (by its internal code): its old stock code then leads
// nowhere. Its lock is waited for the bounded time; for a user who may delete stock items.
namespace supersession_text {
inline constexpr const char* missing = "Supersession record could not be found?  ";
inline constexpr const char* locked =
    "The supersession record is locked by another form or user: it has not been deleted.  ";
}  // namespace supersession_text
Result<bool> sc_delete_supersession(const Book& c, std::string_view alias);
// Adds an old stock code to the item as an alias with the description. When the code is
// another item's (or another item's alias), that item is first merged into this one
// (sc_join_items with `merge_fields` and the log), in the same transaction; `stamp` is
// the caller's soft lock on the item. The item's own code is refused.
Result<bool> sc_add_supersession(const Book& c, std::string_view scode, std::string_view old_sku,
                                 std::string_view desc, bool merge_fields, std::string_view stamp = {});

// ---- Customer special prices (sc_special.cpp).

// Kinds of special price (sp_type).
inline constexpr int price_straight = 1, price_discount = 2, price_markup = 3;

// The inputs of one special price record.
struct CustomerPrice {
    int64_t recno = 0;     // the record changed; 0: a new price of `scode`
    std::string scode;     // the item (internal code); a changed record keeps its own
    std::string customer;  // the customer's visible code (ac_accno)
    int type = price_straight;
    Decimal value;
    Date rdate;
    std::string notes;
};

namespace price_text {
inline constexpr const char* item_missing = "Stock item not found?    ";
inline constexpr const char* locked = "Another user or form is looking at this special price record";
inline constexpr const char* customer_required = "You must enter a valid customer a/c code.  ";
inline constexpr const char* customer_unknown = "No customer a/c found with that code?  ";
inline constexpr const char* customer_stopped = "[A/c STOPPED] ";
inline constexpr const char* type_missing =
    "Please click on the down arrow to the right of the 'Type' selection to select from the list.  ";
inline constexpr const char* negative = "The price can not be negative.  ";
inline constexpr const char* too_wide = "The value can hold at most 12 digits before the point.  ";
inline constexpr const char* free = "Are you sure this is for free?  ";
inline constexpr const char* at_cost = "Are you sure this is to be sold at cost?  ";
inline constexpr const char* review_past = "The review date you have just entered is in the past?  ";
inline constexpr const char* remove_question = "Are you sure you want to remove this special price?     ";
inline constexpr const char* record_missing = "Special price record not found?  ";
inline constexpr const char* remove_locked =
    "Special price can not be removed from the list, as the record is locked by another form or user?  ";
inline constexpr const char* may_not_delete = "You do not have the rights to delete stock items.";
}  // namespace price_text

// The customer of a visible code as the price window checks it: none when unknown.
struct PriceCustomer {
    std::string acode, accno, name;
    int status = 0;
    bool stopped() const { return status >= 3; }  // stopped, archived or internal
};
std::optional<PriceCustomer> sc_price_customer(const Book& c, std::string_view accno);
// The same by the customer's internal code.
std::optional<PriceCustomer> sc_price_customer_by_code(const Book& c, std::string_view acode);

// A stored price with its stamps; none when gone.
struct StoredPrice {
    CustomerPrice price;  // `customer` the code the record holds (sp_accno)
    std::string acode;
    Date cdate, udate;
    std::string cwho, uwho;
};
std::optional<StoredPrice> sc_load_special_price(const Book& c, int64_t recno);

// The words of a price's kind as the item window lists it ("price", "% discount",
// "% markup", else "Unknown?").
std::string sc_price_kind(int type);
// The standard markup on cost of band M1 (slot 163, characters 1-6): what a new markup
// price starts at.
Decimal sc_default_markup(const Book& c);

// The refusal of a second price for one customer and item: another record than `recno`
// of the item for the customer (internal code), named with its value and kind; none when
// the pair has no other price. Pricing reads only the first record of a pair.
std::optional<std::string> sc_special_price_exists(const Book& c, std::string_view scode, std::string_view acode,
                                                   int64_t recno);

// The first reason the price may not be saved as it stands: the item or the record
// missing, the customer empty, unknown or stopped, a type outside 1-3, a negative or
// too wide value, another price of the pair. None: it may be saved.
std::optional<std::string> sc_special_price_refusal(const Book& c, const CustomerPrice& p);

// Saves the price: a new record with the creation stamps, or the one numbered, held
// before the transaction; the update stamps only when the value changed. The customer's
// codes and the first 20 characters of the item's description are copied. Returns the
// record's number. Refused for a user who may not change stock items.
Result<int64_t> sc_save_special_price(const Book& c, const CustomerPrice& p);
// Deletes one price, its lock tried once; for a user who may delete stock items.
Result<bool> sc_remove_special_price(const Book& c, int64_t recno);
// Deletes every price of the item that can be locked at once, in one transaction; those
// held elsewhere stay. For a user who may delete stock items.
struct PricesRemoved {
    int removed = 0;
    std::vector<std::string> left;  // the visible codes of the customers whose price stayed
};
Result<PricesRemoved> sc_remove_all_special_prices(const Book& c, std::string_view scode);

// ---- Merge (sc_merge.cpp).

namespace merge_text {
inline constexpr const char* itself = "You can't supercede a stock item to itself.  ";
inline constexpr const char* dropped_in_use =
    "Can not access stock item to be merged.  Must be in use by another form or user.";
inline constexpr const char* kept_in_use =
    "Can not access stock item to be merged to.  Must be in use by another form or user.";
inline constexpr const char* kept_no_data = "The stock item to keep has no data record: it can not take another item.";
inline constexpr const char* dropped_missing = "Stock item to be merged not found?     ";
}  // namespace merge_text

// The rows of a ledger above stock that name an item: each owner registers, at start-up,
// the call that gives its rows of the dropped item the kept item's code; the merge runs
// them all in its transaction. Registering a name again replaces its call.
struct ItemRepoint {
    std::string kept, dropped;  // internal codes, 8 characters
};
using ItemRepointCall = std::function<void(const Book&, const ItemRepoint&)>;
void register_item_repoint(const std::string& owner, ItemRepointCall call);
// For a registered call: gives every row of the table whose `field` is the dropped item the
// kept item's code, in one pass over the table (for tables without an order on the item);
// the number of rows.
int64_t repoint_item_rows(db::Cursor& cur, std::string_view field, const ItemRepoint& r);

// Merges the dropped item into the kept one, in one transaction under both items' record
// locks: the dropped item's code record and data record go, its figures are added to the
// kept item's, its bins fill the kept item's empty bins, and (with `lmerge`) its fields
// fill the kept item's empty ones and its notes are appended; the kept item's log records
// the merge (the dropped item's log appended with `lupdatelog` and `lmerge`). Every row
// naming the dropped item then names the kept one: aliases, yearly and monthly totals
// (a year's rows combined), quotes and reservations, supplier parts, links on either side,
// special prices, movements with their change history, and the rows of the ledgers above
// through their registered
// calls. Afterwards the kept item holds no link to itself, at most one preferred supplier
// part, one part record per supplier and part code (the later last cost kept) and one
// special price per customer (the kept item's stay). Refused for the same item twice, a
// kept item without a data record, a dropped item missing, a soft lock on the dropped item
// held by a window, one on the kept item other than `stamp`, and records held elsewhere.
Result<bool> sc_join_items(const Book& c, std::string_view kept, std::string_view dropped, bool lmerge,
                           bool lupdatelog, std::string_view stamp = {});

}  // namespace acc::stock
