// The calls by which other ledgers write stock's records. Their documents move stock: a
// document's stock header, a line's issue (a sale) and its taking back (a return), and the
// re-sync of a document's movements when an edited version of it is posted again. Their
// lines keep a customer's special price and give an item they made its first terms; their
// windows keep the discount codes. The caller gives values; the item's quantity, cost and
// value, both layer columns, the yearly and monthly totals, the movement rows, special
// prices and discount codes are written here only.
//
//   const std::string href = stock::open_document(book, header);
//   auto moved = line_leaves ? stock::issue(book, m) : stock::take_back(book, m);
//   if (!moved) return refused(moved.reason());
//   ...                                       // after the caller's commit:
//   stock::sc_tell_low_stock(book, items_due);
//
// Every call joins the caller's transaction (a savepoint of it; its own transaction when the
// caller has none) and expects the caller to hold the items' data records (sc_st) already:
// the ledgers lock every item a document moves, in item-code order, before they open their
// transaction. Nothing here asks the user anything.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

using frame::Book;
using frame::Result;

// The stock document header of a ledger's document (sc_mh).
struct DocumentHeader {
    std::string dref;  // "Invoice 123": up to 30 characters are kept
    Date date;
    int type = 0;      // the movement type its movements have (sold, returned_from_customer ...)
    std::string acode, dcode, tcode;
    std::string source;  // the ledger: "SL"
};

// The fields a line's movement takes from its item's data record (sc_st), as the caller
// read them under its lock on the record; each movement written from them leaves them as
// the record then stands, for the next line of the same item.
struct HeldItem {
    int64_t recno = 0;
    bool controlled = false;
    Date sdate;
    Decimal qty_stk, tot_cst, tot_val, retail, retper;
};
// An item's code as its data record's key: at the code's width, 8.
std::string item_record_key(std::string_view code);
// The items among `codes` (each at the code's width, 8) that have a data record, read in one
// go: for a caller that holds those records already and hands each to its lines' movements.
std::map<std::string, HeldItem> read_held_items(const Book& c, const std::set<std::string>& codes);

// An item's code record (sc_sf) as a caller read it inside its transaction.
struct ItemCodeRecord {
    int64_t recno = 0;
    std::string sku;
    bool archived = false;  // status "A": the movement makes the item live
};

// The yearly and monthly sales of a document's lines, added up per item and date (the
// items in the order they first come) to be written once each by add_sales. The lines'
// figures are the stored ones, of two places, so the sums are those the line-by-line
// additions make.
class SalesTotals {
public:
    struct Sale {
        std::string scode;
        Date date;
        Decimal qty, value, cost;
    };
    // A line's sale (positive quantity) or return (negative), its cost as the totals count it.
    void add(std::string_view scode, Date date, const Decimal& qty, const Decimal& value, const Decimal& cost);
    const std::vector<Sale>& sales() const { return sales_; }

private:
    std::vector<Sale> sales_;
};
// Writes the totals into the items' yearly totals (sc_to) and monthly sold quantities
// (sc_sd), inside the caller's transaction (the caller holds the items).
void add_sales(const Book& c, const SalesTotals& totals);

// One document line's movement, as the line holds it.
struct LineMovement {
    std::string scode;         // the item's internal code
    std::string href;          // the stock document header it goes under
    std::string acode, name;   // the other party (the name is cut to 40 characters)
    std::string tcode;         // the ledger's transaction
    int source = 0;            // the transaction's origin (mo_source)
    Date date;
    std::string desc;
    Decimal qty;               // the line's quantity: above 0 leaves stock
    Decimal value;             // the line's cost value, with the line's sign
    Decimal cost_price;        // per cost_per (0 counts as 1)
    Decimal cost_per = 1;
    std::string trace;         // the cost trace (mo_cmeth)
    Decimal price, per = 1;    // the line's selling price
    Decimal line_value;        // the line's selling value, for the yearly totals
    HeldItem* item = nullptr;  // the item's record as read under the caller's lock; none: read here
    const ItemCodeRecord* code = nullptr;  // the item's code record as the caller read it; none: read here
    // The document's sales totals the line's sale is added to, for the caller to write
    // once per item (add_sales); none: written here.
    SalesTotals* totals = nullptr;
};

// What a line's movement wrote.
struct Moved {
    std::string mref;            // the movement
    bool low_stock_due = false;  // a sale of a stock-controlled item: its low-stock warning is due
};

// Appends a ledger document's stock header; its code (the counter's next).
std::string open_document(const Book& c, const DocumentHeader& h);

// A line leaving stock (type sold): the movement holds -qty at the line's cost (`value`).
// The item's last sale date moves on; a stock-controlled item's quantity, total cost and
// selling-price value go down (its total worked out afresh from the line's unit cost when it
// had grown absurd; neither below 0; both 0 at zero stock) and both its layer columns are
// used up by a positive quantity; the sale goes into the yearly and monthly totals. An item
// without a data record gets its movement, and the fault is recorded. Refused, with nothing
// written, when the item has no code record.
Result<Moved> issue(const Book& c, const LineMovement& m);
// A line coming back into stock (type returned_from_customer): the movement holds -qty at
// -value and opens a layer no larger than the stock it leaves in hand (none for an item
// not controlled); a stock-controlled item's quantity, total cost and value go up. Refused
// as issue is.
Result<Moved> take_back(const Book& c, const LineMovement& m);

// Removes a movement; with `logged` a copy goes into the change history first (action
// "D"). The item it moved; none, with nothing changed, when there is no such movement.
std::optional<std::string> drop_movement(const Book& c, std::string_view mref, bool logged);

// Hands a movement over to the new version of its document: its other party, transaction
// and date. True when its date changed (the item then needs its rebuild); refused when
// there is no such movement.
Result<bool> hand_over_movement(const Book& c, std::string_view mref, std::string_view acode, std::string_view tcode,
                                Date date);

// A movement brought into line with its document line (the re-sync of an edit): the
// edit's stamp, logged into the change history (action "E"), then the line's figures.
struct MovementRevision {
    std::string scode, href, acode, tcode, trace;
    Date edit_date;
    std::string edit_time, edit_who, edit_code;
    Decimal qty;                 // into stock: a sale negative
    Decimal cost;                // the line's cost value, its sign turned for a line below 0
    Decimal cost_price, cost_per = 1;
    Decimal price, per = 1;
    Date date;
    // The movement type a revised quantity takes: below 0, and otherwise (a sale and a
    // return of a sales document; a purchase document's give 4 and 3).
    int type_below_zero = 1, type_otherwise = 2;
};
// When the quantity and the cost are what the movement holds, only its price and date
// change; otherwise its quantity, cost, prices and type (by the quantity's sign) too.
// The caller rebuilds the item afterwards. Refused when there is no such movement.
Result<bool> revise_movement(const Book& c, std::string_view mref, const MovementRevision& r);

// The stock header of a document handed over to a new version: its other party,
// transaction and date. The caller holds the header's record.
void retag_document(const Book& c, std::string_view href, std::string_view acode, std::string_view tcode, Date date);
// Deletes the stock header; the caller holds its record and has removed its movements.
void delete_document(const Book& c, std::string_view href);

// Tells the user the low-stock warning of each item (each once) that still has its code
// and data records; for after the caller's transaction has ended.
void sc_tell_low_stock(const Book& c, const std::vector<std::string>& items);

// ---- What a ledger's lines and windows keep in stock's records.

// The first terms an item made from a document line takes from the line: its sales
// analysis code and tax code when given, and a price (unless 0) as its retail price, the
// price-update date and type 1, and as its five band prices when it has no sales discount
// code. Joins the caller's transaction. Refused when the item has no data record.
struct NewItemTerms {
    std::string sales_analysis;      // blank: left alone
    std::optional<Decimal> tax_code;  // none: left alone
    Decimal retail;                  // 0: left alone (rounded to 2 places)
};
Result<bool> sc_give_item_terms(const Book& c, std::string_view scode, const NewItemTerms& t);

// A customer's straight special price (type 1) for an item (sc_sp).
struct SpecialPrice {
    std::string acode, accno;  // the customer's internal and visible codes
    std::string scode;         // the item
    std::string desc;          // up to 20 characters of the item's description
    Decimal price;
};
inline constexpr const char* special_price_locked_text = "Special price to customer record is locked.";
// Keeps the price: the customer's record for the item is updated (its lock waited for,
// `waiting` called meanwhile), else one is added; either way it is then a straight price,
// stamped with the book's date and user. The record is looked for again inside the
// transaction, so two users saving the first price leave one record. Refused, writing
// nothing, when a record another user added meanwhile is locked (special_price_locked_text).
Result<bool> sc_keep_special_price(const Book& c, const SpecialPrice& p, const std::function<void()>& waiting = {});

// A discount code (sc_dc) of a type ("S" sales, "P" purchases) as its window keeps it.
struct DiscountCode {
    std::string type, code;  // the code upper case
    std::string desc;
    Decimal rate[5], mark[5], qtyb[5], qrte[5];
    std::string rateqb, markqb;  // one "Y" / "N" per band
    int mmeth = 1;
    std::string notes;
};
// What a discount code write came to; the caller words a refusal.
enum class CodeWrite { written, exists, not_found };
// Adds a new code (`is_new`, stamped with its creation) or changes an existing one
// (stamped with the change), in one transaction; the code is sought inside it, so two
// workstations adding one code leave one record. Nothing is written unless `written`.
CodeWrite sc_write_discount_code(const Book& c, const DiscountCode& d, bool is_new);
// Deletes a code of a type unless a stock item names it (sales codes: st_sdcode; purchase
// codes: st_pdcode and the supplier parts' mc_pdcode), in one transaction: whether it was
// found, and how many records name it (it is deleted when it was found and none does).
struct CodeRemoval {
    bool found = false;
    int64_t users = 0;
};
CodeRemoval sc_remove_discount_code(const Book& c, std::string_view type, std::string_view code);

}  // namespace acc::stock
