// The stock item reports as rows: an item's details and its thirteen lists (movements,
// sales, sales orders, purchase order lines, quotes, reservations, suppliers, associated
// items, supersessions, alternatives, special prices, age of stock, kit parts), each list
// in its report order with the names it prints resolved. The item and its relations are
// read through the stock owner (stock/sc_report_reads.h), customers through the sales
// owner, suppliers and orders through the purchase owner; nothing is written. The
// printing of these rows is in stock/windows/sc_reports_print.h.
//
//   ListAsk ask{.on = {...}, .from = d1, .to = d2};
//   frame::Result<ItemDetails> r = stock_item_details(book, scode, ask);
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/book.h"
#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/db/database.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "stock/sc_report_reads.h"

namespace acc::stock::reports {

using frame::Book;
using frame::Result;

inline constexpr int list_count = 13;

// Which lists are wanted, and the date range of the dated ones (lists 1, 2, 4, 5, 6, 12).
struct ListAsk {
    std::array<bool, list_count> on{};  // list n at on[n - 1]
    Date from{}, to{};
    bool any() const;
};

// List 1: a movement. The price each only for sales, customer returns and job movements.
struct MovementLine {
    Date date;
    Decimal qty;
    std::optional<Decimal> price_each;
    Decimal cost_each;
    std::string_view type_text;  // 22 characters, movement_type_text's
    std::string name;       // the first 16 characters, trimmed
};
// List 2: a sale or a return from a customer.
struct SaleLine {
    Date date;
    Decimal qty, price;
    std::string type;      // "Invoice", "Credit"
    std::string accno;     // blank when the customer is missing
    std::string customer;  // the first 36 characters, trimmed
};
// List 4: a purchase order line.
struct OrderLine {
    Date odate;
    std::string supplier, pcode, status;
    Decimal each, ordered, received;
};
// Lists 5 and 6: a quote, a reservation.
struct QuoteLine {
    Date rdate, udate;
    Decimal price, qty;
    std::string customer;  // the customer's name or the reference, cut as the list prints it
};
// List 7: a supplier part.
struct SupplierLine {
    std::string accno;  // 8 blanks when the supplier is missing
    std::string name;   // the first 40 characters, "Not found?" when missing
    std::string mcode;
    Decimal cost;  // the unit cost, 6 places
};
// Lists 8, 9, 10 and 13: another item.
struct ItemLine {
    std::string sku, desc;
    Decimal qty, available;
};
// List 11: a special price.
struct PriceLine {
    std::string accno, name;  // the name cut as its type prints it
    int type = 1;
    Decimal value;
    Date udate, rdate;
    std::string srep;
};
// List 12: a receipt layer still held.
struct AgeLine {
    Date date;
    std::string movement;  // sc_tran name; empty outside 1 to 9
    Decimal qty, unit, remaining;
    std::string reference;  // the first 26 characters
};

struct ItemLists {
    std::vector<MovementLine> movements;      // 1
    std::vector<SaleLine> sales;              // 2
    std::vector<OrderLine> orders;            // 4
    std::vector<QuoteLine> quotes, reserved;  // 5, 6
    std::vector<SupplierLine> suppliers;      // 7
    std::vector<ItemLine> associated, supersessions, alternatives;  // 8, 9, 10
    std::vector<PriceLine> prices;            // 11
    std::vector<AgeLine> ages;                // 12
    std::vector<ItemLine> kit;                // 13
    // Every list emptied, keeping its room.
    void clear();
};

struct ItemDetails {
    ReportItem item;
    ItemLists lists;
};
// An item and its lists as a report run hands them over, not copied.
struct KeptItem {
    const ReportItem& item;
    const ItemLists& lists;
};

// The tables a report run reads, kept open for the whole run (the owners' reads of each
// item then find them open instead of opening and closing them item by item); closed
// again at its end as far as the run opened them. The run's reads of the stock tables'
// database share one read transaction meanwhile.
class ReportTables {
public:
    // Every table the item lists read.
    explicit ReportTables(const Book& b);
    // Only these tables (those a run reads item by item).
    ReportTables(const Book& b, std::initializer_list<const char*> codes);

private:
    db::SharedRead reads_;
    frame::Borrowed t_;
};

// Reads the lists of one item after another, each customer, supplier and reason read once.
class ListReader {
public:
    explicit ListReader(const Book& b);
    ItemLists read(const ReportItem& item, const ListAsk& ask);
    // The same into `out`, each of its lists emptied first: a run reading many items'
    // lists into one keeps their room from item to item.
    void read_into(const ReportItem& item, const ListAsk& ask, ItemLists& out);

private:
    struct Name {
        bool found = false;
        std::string accno, name, srep;
    };
    const Name& customer(const std::string& acode);
    const Name& supplier(const std::string& acode);
    const std::optional<std::string>& reason(const std::string& code);

    const Book& b_;
    ReportListReads lists_;       // the movements, quotes and supplier parts, their tables held for the run
    std::vector<ReportPart> parts_;  // an item's supplier parts, the room kept from item to item
    std::string acode_;              // a movement's account code at its width
    std::unordered_map<std::string, Name> customers_, suppliers_;
    std::unordered_map<std::string, std::optional<std::string>> reasons_;
};

// The texts of the refusals.
inline constexpr const char* item_not_found_text = "Stock item could not be found?";
inline constexpr const char* details_not_found_text = "Stock item details could not be found?";

// The item with its wanted lists; refused when the item or its data record is missing.
Result<ItemDetails> stock_item_details(const Book& b, std::string_view scode, const ListAsk& ask);

// List 1's text of a movement type, 22 characters ("Unknown?" outside 0 to 9), held for
// the life of the program.
const std::string& movement_type_text(int type);

}  // namespace acc::stock::reports
