// The stock engine: what windows and the other ledgers call to find, create, cost, move,
// price and rebuild stock items.
//
// Every call takes a frame::Book and works in its data session; the tables it needs are
// borrowed (opened when the caller has not, and given back as they were). A call that
// changes an item is one transaction of the company database under the item data
// record's lock (sc_st), waited for before anything is written; a kill part-way leaves
// the item and its movements as they were. Messages for the user (a missing record, low
// stock) are told through the book's host once the transaction has ended and the lock is
// released.
//
// The cost trace: every costing returns the letters of the steps it ran (`Costing::trace`,
// texts by sc_cost_method_desc); whoever stores a cost stores the trace with it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/book.h"
#include "stock/sc_item_cost_figures.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {
class Borrowed;
}

namespace acc::frame {
class HeldRecords;
}

namespace acc::stock {

using frame::Book;
using frame::Result;

// Valuation methods (company setting slot 155; also discount codes' markup method).
enum CostMethod : int { fifo = 1, lifo = 2, avco = 3, list = 4, last = 5 };

// Movement types (mo_type).
enum MovementType : int {
    sold = 1,
    returned_from_customer = 2,
    received_from_supplier = 3,
    sent_back_to_supplier = 4,
    adjustment = 5,
    opening_balance = 6,
    kit_build = 7,
    booked_out_to_job = 8,
    returned_from_job = 9,
};
// The name the stock reports print for a movement type; empty outside 1 to 9.
std::string movement_type_name(int type);
// Types 1, 2, 8 and 9 count as sales; 3 and 4 as purchases.
bool is_sales_type(int type);
bool is_purchase_type(int type);

// Free stock ("Stock Balance") of an item data record: in stock - reserved - on sales
// orders + on purchase orders.
Decimal free_stock(const db::Cursor& st);

// A price or cost per quantity: the per quantity, 0 counting as 1.
inline Decimal per_or_one(const Decimal& per) { return per.is_zero() ? Decimal(1) : per; }

// ---- Lookups and creation. None shows a message.

// The item of a SKU (the whole trimmed code, upper-cased; an alias followed one step) or,
// when the company accepts them, of a bar code. True when the item and its data record
// were found; sc_sf is then selected and on the item and sc_st on its data record. Needs
// sc_sf and sc_st open in the book's data session.
bool sc_locate_item(const Book& c, std::string_view csku);
// The SKU (20), internal code (8), description (45) and bar code (30) of an item; blanks
// of the width when the argument is empty or unknown. The argument is sought as given
// (a shorter text finds the first key that begins with it). `lpointtorec`: the caller
// has the table open and wants it left on the record found.
std::string get_sc_sku(const Book& c, std::string_view cscode, bool lpointtorec = false);
std::string get_sc_scode(const Book& c, std::string_view csku, bool lpointtorec = false);
std::string get_sc_desc(const Book& c, std::string_view cscode, bool lpointtorec = false);
std::string get_sc_barcode(const Book& c, std::string_view cscode, bool lpointtorec = false);
// True when the company accepts bar codes in stock code fields and the text is an item's
// bar code (an alias followed one step); sc_sf is then selected and on the item. Needs
// sc_sf open.
bool sc_bar_code(const Book& c, std::string_view cbarcode);
// The stock item window that suits the user: the basic edition's, else the narrow layout
// on a screen narrower than `form_width` pixels, else the wide one. The caller opens it
// with the item's internal code.
std::string sc_stock_item_details(bool basic, int screen_width, int form_width);
// A new item with the SKU (upper case) and description: its sc_sf record and its data
// record with the defaults of sc_create_stock_st_record, in one transaction; its internal
// code. Refused, writing nothing, when the SKU is blank, holds a control character, is
// longer than 20 characters or taken by an item or an alias (item_text::code_exists,
// tested again inside the transaction, so two workstations adding one SKU leave one
// item), and for text that is not UTF-8 (naming the field).
Result<std::string> sc_create_stock_item(const Book& c, std::string_view m_sku, std::string_view m_desc);
// Appends the data record of an item code with the new-item defaults (slots 152-159, the
// book's clock and user). It does not look for an existing one.
void sc_create_stock_st_record(const Book& c, std::string_view cscode);
// The named fields of several items' data records (sc_st) in one pass: read by code when
// the items are few beside the table, else the table in record order (a supplier an order
// is built for may supply a good share of the items). `scodes`: internal codes, in any
// order. fn gets each found record's values, the code (at its width) first and then
// `fields` in the order named, in no set order; an item without a record is not given.
void sc_read_items(const Book& c, const std::vector<std::string>& scodes, const std::vector<std::string_view>& fields,
                   const std::function<void(const std::vector<Value>& values)>& fn);
// The same fields of every item's data record, in one pass in record order (a record
// that a later one of the same code follows is given first).
void sc_read_every_item(const Book& c, const std::vector<std::string_view>& fields,
                        const std::function<void(const std::vector<Value>& values)>& fn);
// How many data records the items' table holds, deleted ones included: what a caller
// weighs reading some items by code against one pass over all of them.
int64_t sc_item_records(const Book& c);

// ---- Costing.

struct Costing {
    Decimal cost;
    std::string trace;
};

// The cost of `qty` units (a negative quantity counts as its size) by the valuation
// method, changing nothing. `ccontrol` non-empty overrides the item's stock-control flag,
// `method` the company's (slot 155); outside 1 to 5 the trace starts "W" and LIST is used.
// Refused when the item has no data record: the fault is recorded in the error log and
// the reason is the text for the user; nothing is told here.
Result<Costing> sc_get_stock_cost(const Book& c, std::string_view cscode, const Decimal& qty,
                                  std::string_view ccontrol = {}, std::optional<int> method = {});
// The costings of several items in a row (a document's cost lines), each as
// sc_get_stock_cost gives it, with the stock tables borrowed once for all of them: the
// caller's work areas are given back when it goes, not after each item.
class StockCosts {
public:
    explicit StockCosts(const Book& c);
    ~StockCosts();
    StockCosts(const StockCosts&) = delete;
    StockCosts& operator=(const StockCosts&) = delete;
    Result<Costing> cost(std::string_view cscode, const Decimal& qty, std::string_view ccontrol = {},
                         std::optional<int> method = {});
    // The item data record the last cost() found, as it read it (at its end after a
    // refusal): a caller that also wants the item's figures reads them here instead of
    // looking the item up again.
    const db::Cursor& item() const { return *stc_; }
    // As cost(), for an item whose data record the caller read already (in the same read
    // transaction): `item` holds its costing fields, so the record is not looked up again.
    Costing cost_held(std::string_view cscode, const Decimal& qty, const ItemCostFigures& item,
                      std::string_view ccontrol = {}, std::optional<int> method = {});

private:
    Book c_;
    std::unique_ptr<frame::Borrowed> tables_;
    db::Cursor *stc_, *moc_, *mcc_;
};
// The costing of a refused sc_get_stock_cost, for a caller that goes on without the
// item's data record: 0, traced "XZ" (record not found, no cost).
Costing costing_or_missing(const Result<Costing>& cost);
// The cost from the item's FIFO or LIFO layers; `update` uses the layers taken up.
// Appends its letter to `trace` unless `trace` is null.
Decimal sc_get_cost_fifo(const Book& c, std::string_view cscode, const Decimal& qty, bool update,
                         std::string* trace = nullptr);
Decimal sc_get_cost_lifo(const Book& c, std::string_view cscode, const Decimal& qty, bool update,
                         std::string* trace = nullptr);
// One method alone, without falling back to another: the average (st_tot_cst /
// st_qty_stk), the list cost (st_cost / st_cstper) and the last receipt's cost (else the
// first supplier part's last cost) of `qty` units; 0 when the item has no data record or
// the method finds no cost, or the cost is below 0 or too large.
Decimal sc_get_cost_avco(const Book& c, std::string_view cscode, const Decimal& qty);
Decimal sc_get_cost_list(const Book& c, std::string_view cscode, const Decimal& qty);
Decimal sc_get_cost_last(const Book& c, std::string_view cscode, const Decimal& qty);
// Uses up a quantity sold from both layer columns of an item, as sc_get_cost_fifo and
// sc_get_cost_lifo with `update` do one after the other, in one read of the item's
// movements and one write of each movement whose layers go down. Joins the caller's
// transaction.
void sc_use_layers(const Book& c, std::string_view cscode, const Decimal& qty);
// The text of one trace letter (case-sensitive).
std::string sc_cost_method_desc(std::string_view cmethod);

// ---- Stock in and out.

// The tables of movements booked one after another inside a caller's transaction (a
// document's stock lines), borrowed at the first movement and put back when the batch
// goes, which the caller makes happen inside its transaction; the company's yearly
// buckets worked out once with them.
class MovementBatch {
public:
    explicit MovementBatch(const Book& c);
    ~MovementBatch();
    MovementBatch(const MovementBatch&) = delete;
    MovementBatch& operator=(const MovementBatch&) = delete;
    struct Tables;
    Tables& tables();

private:
    const Book& c_;
    std::unique_ptr<Tables> tables_;
};

// One movement into or out of stock: what the caller gives sc_put_stock / sc_stock_out.
struct StockMove {
    std::string cscode;     // the item's internal code
    int type = adjustment;  // mo_type
    Decimal quantity;       // positive
    Date date;
    std::string href;       // the document header (mh_href), or empty
    std::string code;       // the other party (mo_acode)
    Decimal cost_price;     // per cost_per
    Decimal cost_per = 1;
    Decimal sell_price;     // per sell_per
    Decimal sell_per = 1;
    std::string poref;      // a purchase order the receipt fills
    std::string desc;       // over 45 characters: the first 20 are the movement's stock code
    std::string name;       // the other party's name
    std::string pacode;     // purchase analysis code for an item without one
    bool skip_mc_update = false;  // the caller keeps the supplier part record itself
    // Where a receipt's supplier part record is held once locked: the caller's holder, which
    // keeps the part records of its document's lines to its commit and gives them back
    // together (none: each receipt gives its own back when done with it).
    frame::HeldRecords* parts_held = nullptr;
    std::string trace;      // the cost trace stored with the movement (mo_cmeth)
    std::string tcode;      // the ledger's transaction (mo_tcode), or empty
    // The retail price update and the cost method settings as a caller booking many
    // receipts in one transaction read them once (none: the receipt reads them).
    std::optional<int> retail_update, cost_method;
    // The last purchase type a receipt from a supplier gives the part record, as a caller
    // booking many receipts under one stock document had it from receipt_part_source once
    // (none: the receipt reads it from the document).
    std::optional<int> part_source;
    // The caller's batch the movement works in (none: it borrows its own tables and puts
    // them back before its commit).
    MovementBatch* batch = nullptr;
};

// Books stock in; returns the movement reference. Refused, writing nothing, when the item
// or its data record is missing (the fault recorded and the user told too), the quantity
// is 0 or less or too wide for its field, or the data record is held by another user or
// form past the wait.
Result<std::string> sc_put_stock(const Book& c, const StockMove& m);
// The last purchase type (mc_ltype) a receipt from a supplier under stock document `href`
// gives the supplier's part record: 3 from the purchase ledger, 2 from purchase orders,
// 4 otherwise (no such document, or one of another kind).
int receipt_part_source(const Book& c, std::string_view href);
// Books stock out at the caller's cost (the movement holds -quantity); both layer columns
// are used up by the quantity. Returns the reference; refused as sc_put_stock is.
Result<std::string> sc_stock_out(const Book& c, const StockMove& m);
// Takes `qty` units out of stock at their cost by the valuation method and returns it; no
// movement is written (the caller writes it). Refused, changing nothing, when the item
// code record or its data record is missing (the fault recorded and the user told). A
// data record another user or form holds past the wait throws db::DbError
// (err_record_in_use), nothing written; so does sc_stock_sales.
Result<Costing> sc_get_stock(const Book& c, std::string_view cscode, const Decimal& qty, std::string_view ccontrol = {},
                             std::optional<int> method = {});
// Adds a sale (positive quantity) or a return (negative) to the item's yearly totals and
// monthly sold quantities.
void sc_stock_sales(const Book& c, std::string_view cscode, Date date, const Decimal& qty, const Decimal& value,
                    const Decimal& cost);
// The low-stock message of the item on whose sc_sf and sc_st records the book's data
// session stands, told to the user (nothing in mode 1 or while stock is enough).
void sc_low_stock(const Book& c);
// Copies the movement `mo` stands on into the change history with action "D" or "E".
bool sc_record_change(const Book& c, db::Cursor& mo, std::string_view ctype, std::string_view m_edcode = {});

// ---- Prices and supplier costs.

// A discount code record (sc_dc), as the band price reads it.
struct DiscountRecord {
    Decimal rate[5], mark[5], qtyb[5], qrte[5];
    int mmeth = 0;
    std::string rateqb, markqb;
};
// The discount code record of a type ("S" / "P") and code; none when there is none.
std::optional<DiscountRecord> sc_discount_record(const Book& c, std::string_view type, std::string_view code);

// What the band price hands back: the price for `per` units, the band's percentage and the
// quantity-break percentage (unrounded).
struct BandPrice {
    Decimal price, per, percent, break_percent;
    // The 50-character text of the four rounded.
    std::string text() const;
    // The price as that text shows it (rounded to 4 places, fewer where it would not fit).
    Decimal shown_price() const { return price.str_value(14, 4); }
};
// What a band price works out: all four figures, or only what the price needs (a band
// price of the item's own then leaves its percentage off retail at 0).
enum class BandFigures { all, price };
// The price of the item whose data record `st` stands on, for a band ("D1".."D5",
// "M1".."M5", else retail) and quantity; `rec` the item's discount record, if it has one.
// Appends its letters to `trace`.
BandPrice sc_get_stock_price(const Book& c, const db::Cursor& st, const std::optional<DiscountRecord>& rec,
                             std::string_view m_disc, const Decimal& m_qty, std::string& trace,
                             BandFigures figures = BandFigures::all);
// The data record's fields a band price reads, for callers that hold them already.
struct PriceFields {
    std::string scode, control;  // control trimmed
    Decimal retail, retper, cstper;
    std::array<Decimal, 5> prices;  // st_price1 .. st_price5
};
// The same price from those fields.
BandPrice sc_get_stock_price(const Book& c, const PriceFields& st, const std::optional<DiscountRecord>& rec,
                             std::string_view m_disc, const Decimal& m_qty, std::string& trace,
                             BandFigures figures = BandFigures::all);
// The estimated cost of one unit of an item from a supplier (internal codes), with the
// trace of how it was found. `clastcost` "N": the part record's list cost; otherwise its
// list cost when lower than the last cost or the last cost is 0, else the last cost.
Costing sc_get_supplier_cost(const Book& c, std::string_view cscode, std::string_view supplier, const Decimal& nqty,
                             int ncostmethod, std::string_view clastcost);
// The same for several items of one supplier (internal code and quantity each), by item,
// the caller having read each item's first part record of the supplier (the lowest part
// code, as order 1 has it first and a pass over the supplier's records in part code order
// meets it first): its list cost, last cost and cost per (mc_pcost, mc_lcost, mc_costper)
// in `firsts`, by item. An item whose part record does not decide its cost alone, or
// that is not among `firsts`, takes the whole rule above.
struct SupplierPartCost {
    Decimal listc, lastc, per;
};
std::map<std::string, Costing> sc_get_supplier_costs(const Book& c, std::string_view supplier,
                                                     const std::vector<std::pair<std::string, Decimal>>& items,
                                                     const std::map<std::string, SupplierPartCost>& firsts,
                                                     int ncostmethod, std::string_view clastcost);

// ---- Quantity on purchase order.

// Changes an item's quantity on purchase order (st_qty_pop) by `delta`, rounded to 2 and
// never below 0, under its data record's lock (a bounded wait). Joins the caller's
// transaction: the owner of purchase orders calls it as its lines go on and off order.
// A blank code and "NEW" (an item still to be created) change nothing. Refused, with
// nothing changed, when the item has no data record or another session holds it.
Result<bool> sc_change_on_order(const Book& c, std::string_view cscode, const Decimal& delta);
// The purchase analysis code and tax code a purchase order gives an item it created, under
// its data record's lock (a bounded wait), joining the caller's transaction. Refused, with
// nothing changed, when the item has no data record or another session holds it.
Result<bool> sc_set_purchase_codes(const Book& c, std::string_view cscode, std::string_view pacode, int taxcode);

// What a purchase order line tells of an item's supplier part record.
struct OrderedCost {
    std::string scode, acode;   // the item and the supplier (internal codes)
    std::string mcode;          // the supplier's part code; blank: the first record of the two
    std::string pdcode;         // the purchase discount code a new record takes
    std::string pcode, curr;    // the order and its currency
    Date odate;                 // the order's date
    Decimal list_cost;          // the cost of the cost-per quantity as looked up; 0: keep the record's
    Decimal cost_per = Decimal(1), retail_per = Decimal(1);
    Decimal sell;               // retail price each
    Decimal each, ceach;        // cost each in base currency and in the order's
};
// Records an order's cost as the item's last cost from the supplier: the part record of
// the item, supplier and part code (else the first of the item and supplier; else a new
// one with the defaults of one) takes the list cost, cost-per and retail-per quantities
// (kept as stored while the list cost is 0), the retail price, the last cost per cost-per
// quantity in both currencies, the order date and code, type 2 and the currency, unless it
// holds a later last cost. Under the record's lock (a bounded wait; refused, with nothing
// changed, when another session holds it), joining the caller's transaction.
Result<bool> sc_record_order_cost(const Book& c, const OrderedCost& o);

// ---- Rebuild.

// Rebuilds an item's quantity, value, total cost, last sale and purchase dates, last cost,
// monthly sold quantities, the yearly totals of the current and five previous financial
// years and both layer columns from its movements, in one transaction under the item's
// lock. `method` 1-5 (default slot 155; any other number behaves like AVCO). Refused, with
// nothing changed, when the item has no data record, and when another session holds the
// item (the user told too).
Result<bool> sc_stock_rebalance(const Book& c, std::string_view cscode, std::optional<int> method = {});

}  // namespace acc::stock
