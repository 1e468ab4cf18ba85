// One stock item as the stock item window keeps it: its code record (sc_sf) and its data
// record (sc_st) read into a form of named fields, the validity of each field, the save
// of a new, changed or cloned item, and the maintenance of a stored item (delete, change
// of stock code, archive, bar code).
//
// Each write is one transaction of the company database; a refused write changes nothing
// and says why. The save never writes what the stock engine keeps (quantities, totals,
// last sale and purchase, the soft lock stamp); the maintenance calls take their own
// record locks and add their line to the item's event log.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

using frame::Book;
using frame::Result;

// Item types (st_type) and commission types (st_ctype): the position in their lists.
enum ItemType : int { goods = 1, service = 2 };
inline constexpr const char* item_type_names[] = {"Goods", "Service"};
inline constexpr const char* comm_type_names[] = {"Fixed Amnt", "% of Sale", "% of Profit"};

// The inputs of the item, by field. Texts as typed (the save trims and upper-cases what
// is stored in upper case); Y/N flags as one letter, so that a wrong letter can be shown
// and refused.
struct StockItemForm {
    std::string scode;  // internal code; blank for a new item until it is saved
    std::string sku;    // sf_sku
    std::string desc;   // sf_desc
    std::string extra, extra2, extra3, extra4;
    std::string bin1, bin2, bin3;
    int type = goods;  // 0: no choice
    std::string qty_unt;
    std::string control = "Y", kit = "N";
    Decimal weight, solvent;
    std::string cncode;
    // "Selling"
    Decimal retail, retper = Decimal(1), uoi = Decimal(1);
    std::string sell = "Y";
    std::string taxcode;  // the code as typed: up to two digits
    std::string sdcode, sacode;
    Decimal surchg, comm;
    int ctype = 1;  // 0: no choice
    std::array<Decimal, 5> price{};
    // "Purchasing"
    Decimal qty_min, qty_max, qty_ord;
    std::string nsi = "N", isa = "Y";
    std::string pdcode, pacode;
    Decimal cost, cstper = Decimal(1);
    bool cstsup = false;
    std::string notes;
    bool operator==(const StockItemForm&) const = default;
};

// What the window shows of a stored item beside its inputs and never writes.
struct StockItemFacts {
    int64_t sf_recno = 0;        // the code record's number (Next and Prev move from it)
    std::string status;          // sf_status: blank, "A" archived
    std::string barcode, log;
    Decimal qty_stk, qty_res, qty_sop, qty_pop, tot_cst, tot_val;
    Date cdate, udate, lstake, pudate, sdate, pdate;
    std::string cwho, uwho;
    int putype = 0;
};

// The descriptions of the item's codes as stored (none: blank or unknown) and the band
// prices its sales discount code gives its retail price (none without a known code).
struct StockItemCodes {
    std::optional<std::string> tax, sales_discount, sales_analysis, purch_discount, purch_analysis;
    std::optional<std::array<Decimal, 5>> bands;
};

struct StockItem {
    StockItemForm form;
    StockItemFacts facts;
    StockItemCodes codes;
};

// What a stock code record is: an item, an archived item or a supersession alias.
struct StockCodeRecord {
    std::string scode, sku, desc, status, xcode;
    int64_t recno = 0;
    bool alias() const { return status == "S"; }
    bool archived() const { return status == "A"; }
};
// The code record of an internal code (order 1) or of a stock code (order 2, upper case).
std::optional<StockCodeRecord> sc_item_code_record(const Book& c, std::string_view scode);
std::optional<StockCodeRecord> sc_item_by_sku(const Book& c, std::string_view sku);
// The neighbour of a code record in stock code order (`direction` +1 / -1); none at either end.
std::optional<StockCodeRecord> sc_item_neighbour(const Book& c, int64_t sf_recno, int direction);

// The stock settings the window reads when it opens: the defaults of new items and of
// the corrections at saving, the band captions, the units, the mandatory inputs.
struct StockItemDefaults {
    std::string sales_analysis, purch_analysis, sales_discount, purch_discount;  // 8 each
    int tax_goods = 0, tax_services = 0;  // slot 161: characters 1-2 and 3-4, 0 when blank
    int ctype = 1;
    Decimal comm;
    bool cstsup = false;
    bool mandatory_desc = false, mandatory_cncode = false, mandatory_retail = false;  // slot 169 "M"
    std::array<std::string, 5> band_captions;
    std::string solvent_unit, weight_unit;
    bool retail_includes_tax = false;
    int adj_auth_req = 1;
};
StockItemDefaults sc_item_defaults(const Book& c);

// Reads a stored item with the descriptions of its codes; none when there is no code
// record, or no data record (sc_item_has_data tells the two apart).
std::optional<StockItem> sc_load_item(const Book& c, std::string_view scode);
bool sc_item_has_data(const Book& c, std::string_view scode);

// The kinds of the item's codes: tax codes are general codes "T", analysis codes "S"
// (sales) and "R" (purchase), discount codes of sc_dc type "S" and "P".
enum class ItemCode { tax, sales_discount, sales_analysis, purch_discount, purch_analysis };
// The fields of the form that are invalid, by field name (sc_sf / sc_st constants): the
// Y/N flags, the per quantities and the unit of issue above 0, no negative amount,
// quantity, weight or solvent, a choice of type and commission type, codes that exist
// (the sales analysis code given), and the inputs the settings make mandatory.
std::set<std::string_view> sc_item_invalid_fields(const Book& c, const StockItemForm& f, const StockItemDefaults& d);

// Clone choices: the item copied and the related records to copy with it.
struct StockClone {
    std::string scode, sku;
    bool suppliers = false, associated = false, alternatives = false, special_prices = false;
};

struct StockItemSaved {
    std::string scode;
    int64_t sf_recno = 0;
    bool is_new = false;
};

// Saves the form: a new item (blank scode) with a new internal code, the creation stamps
// and its first log lines ("Stock item manually added to system", or the clone's lines
// and copies of the chosen related records); a stored item under one attempt at the
// record locks of its two records, with the log lines of changed stock control, type,
// weight, solvent and tax code. Band prices follow the sales discount code when it names
// one. With the list cost flag set, every supplier part of the item takes the list cost.
// Refused (nothing written): a user who may not change stock items, an empty, over-long
// or used stock code for a new item, any invalid field, a record locked elsewhere.
// `defaults`: the settings as the caller read them (sc_item_defaults), read here when null.
Result<StockItemSaved> sc_save_item(const Book& c, const StockItemForm& f, const std::optional<StockClone>& clone = {},
                                    const StockItemDefaults* defaults = nullptr);

namespace item_text {
inline constexpr const char* view_only = "You do not have the rights to change stock items.";
inline constexpr const char* not_found = "Stock item could not be found?     ";
inline constexpr const char* save_locked =
    "Can not save any changes to stock item, as the record is locked by another form or user.    ";
inline constexpr const char* code_exists = "Stock item with that code already exists, you must use a unique code.  ";
inline constexpr const char* empty_code = "You can not have an empty stock code.";
inline constexpr const char* code_too_long = "A stock code can be at most 20 characters.";
inline constexpr const char* code_control = "A stock code can not hold a control character.";
inline constexpr const char* code_used = "This stock code already used by another stock item.";
inline constexpr const char* change_locked =
    "The stock item record is locked by another form or user.  Can not change the stock code.";
inline constexpr const char* delete_locked = "Can not delete this stock item as the record is locked by another form or user.";
inline constexpr const char* delete_stock = "Can not delete this record as there are still items in stock.";
inline constexpr const char* delete_year = "Can not delete this stock item as it has movements on it for this year.";
inline constexpr const char* delete_movements =
    "Can not delete this stock item as it has sales or purchase movements on it from earlier years.";
inline constexpr const char* delete_on_order = "Can not delete this stock item as there is some stock to come in from supplier/s.";
inline constexpr const char* delete_on_sales_order =
    "Can not delete this stock item as there is some stock to dispatch to customer/s.";
inline constexpr const char* delete_reserved = "Can not delete this stock item as some of its stock is reserved for customers.";
inline constexpr const char* no_delete = "You do not have the rights to delete stock items.";
inline constexpr const char* archive_locked = "Can not archive stock item, as the record is locked by another form or user.";
inline constexpr const char* unarchive_locked = "Can not un-archive stock item, as the record is locked by another form or user.";
inline constexpr const char* archive_stock = "Can not archive this stock item as there are still items in stock.";
inline constexpr const char* log_locked = "The stock item's details are locked by another form or user.  Try again later.";
inline constexpr const char* barcode_too_long = "A bar code can be at most 30 characters.";
}  // namespace item_text

// ---- Maintenance of a stored item (sc_item_maint.cpp).

// Why a stored item may not be deleted, tested in this order: its code record locked
// elsewhere, stock in hand, this year's turnover, sales or purchase movements of any
// year, stock on purchase orders, on sales orders, reserved. None: it may be deleted.
// `offers_archive`: the refusal is one that archiving answers (stock or movements).
struct DeleteRefusal {
    std::string reason;
    bool offers_archive = false;
};
std::optional<DeleteRefusal> sc_item_delete_refusal(const Book& c, std::string_view scode);
// Deletes an item that may be deleted, in one transaction with every record that names
// it: monthly sales, images, quotes and reservations, supplier parts, cross references on
// either side, movements and their change history, yearly totals, special prices, the
// supersession aliases that point at it, its data record and its code record.
Result<bool> sc_delete_item(const Book& c, std::string_view scode);

// Whether a stock code may become the item's: empty, too long or used by any code record
// (item, archived item or alias) are refused with the texts of the window.
std::optional<std::string> sc_item_code_refusal(const Book& c, std::string_view new_sku);
// Gives the item the new stock code (tested again under one attempt at the code record's
// lock) and logs "Stock code/SKU changed from <old> to <new>".
Result<bool> sc_change_item_code(const Book& c, std::string_view scode, std::string_view new_sku);

// Archives ("A") or brings back (blank) an item under one attempt at its code record's
// lock, logging "Stock item record archived" / "Stock item record un-archived". An item
// with stock in hand at that moment is not archived.
Result<bool> sc_archive_item(const Book& c, std::string_view scode, bool archive);

// Stores a new bar code, logging "Barcode <new> added" for a first one and "Barcode
// changed from <old> to <new>" for a different one; the same code again logs nothing.
Result<bool> sc_set_item_barcode(const Book& c, std::string_view scode, std::string_view barcode);

// ---- Notes and stock take (sc_item_notes.cpp).

inline constexpr const char* notes_locked = "Stock item record locked by another user or form.     ";
inline constexpr const char* notes_held_elsewhere =
    "The stock item is being edited in another window: its notes can not be saved here.";
// Writes the item's notes under one attempt at its data record's lock, for a user who may
// change stock items; `stamp` is the soft lock the caller holds (empty: none), and a
// soft lock of anyone else's on the item refuses the write, so that two windows never
// overwrite each other's notes.
Result<bool> sc_save_item_notes(const Book& c, std::string_view scode, const std::string& notes, std::string_view stamp);

// Records a stock take: `date` into st_lstake with the log line "Stock take date set to "
// + the date. Refused, writing nothing, for an empty date, one after the working date,
// a view-only user or a data record held elsewhere.
inline constexpr const char* stock_take_no_date = "Please enter the date of the stock take.";
inline constexpr const char* stock_take_future = "The stock take date can not be after the working date.";
Result<bool> sc_set_stock_take_date(const Book& c, std::string_view scode, Date date);

}  // namespace acc::stock
