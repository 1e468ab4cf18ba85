// What the small stock lists read of the stock tables: the discount codes of a type with
// every field their listing prints, a customer's special prices in item order with the
// item's code and data records and the cost method of its sales discount code, and the
// adjustments and opening balances carrying a reason. One reader keeps its tables open
// for a run; nothing is written and no lock is taken.
//
//   MiscReads r(book);
//   r.customer_prices(acode, [&](const ReportSpecialPrice& p) { ...; return true; });
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "stock/sc_item_cost_figures.h"

namespace acc::frame {
class Borrowed;
}

namespace acc::stock {

using frame::Book;

// One discount code (sc_dc) as its listing prints it.
struct ReportDiscountCode {
    std::string code, desc;
    std::array<Decimal, 5> rate, mark, qtyb, qrte;
    std::string rateqb, markqb;  // as stored, 5 characters
    int mmeth = 0;
    std::string notes;
    Date cdate, udate;
    std::string cwho, uwho;
};
// The codes of a type ("S" sales, "P" purchase) in code order.
std::vector<ReportDiscountCode> sc_report_discount_codes(const Book& c, std::string_view type);

// What a special price's row shows of its item, read once a run however many prices name it.
struct ReportPricedItem {
    bool found = false;          // the item's code record exists
    std::string sku, desc, status;
    bool has_details = false;    // its data record exists
    Decimal retail;
    std::string sdcode;
    std::optional<int> sales_method;  // dc_mmeth of its sales discount code record
    ItemCostFigures costing;          // of its data record (st_control first), for costing it without a lookup
};

// One special price, its item beside it.
struct ReportSpecialPrice {
    std::string scode;
    int type = 0;  // 1 price, 2 % discount on retail, 3 % markup on cost
    Decimal value;
    Date udate, rdate;
    std::string uwho;
    const ReportPricedItem* item = nullptr;  // set for every row handed over; lives as long as the reader
};

// One adjustment or opening balance.
struct ReportAdjustment {
    Date date;
    int type = 0;  // 5 adjustment, 6 opening balance
    std::string scode;
    bool item_found = false;
    std::string sku, desc;
    Decimal qty;
};

class MiscReads {
public:
    explicit MiscReads(const Book& c);
    ~MiscReads();
    MiscReads(const MiscReads&) = delete;
    MiscReads& operator=(const MiscReads&) = delete;

    // The customer's special prices (internal code) in internal item code order; fn
    // returns false to stop. Their items are read a page of rows at a time (the first
    // `first_page` of them, then `page_rows` at a time), so that fn returning false stops
    // the reads at the end of its page.
    void customer_prices(std::string_view acode, const std::function<bool(const ReportSpecialPrice&)>& fn,
                         size_t first_page = 256, size_t page_rows = 256);
    // The adjustments (type 5) and opening balances (6) whose reason (mo_acode) is `code`,
    // dated from `from` to `to` (both included), in date order; other types under the
    // code are passed over. They are read a page at a time (the first `first_page` of
    // them, then `page_rows` at a time), each page's items looked up in one read, and fn
    // gets each page; it returns false to stop the read there.
    void reason_movements(std::string_view code, Date from, Date to,
                          const std::function<bool(std::span<const ReportAdjustment>)>& fn, size_t first_page = 256,
                          size_t page_rows = 256);

private:
    // The page's items named (those not met before from their code records, read in one
    // read), then the page given to fn and emptied; what fn returns. The items read are
    // kept for later pages only when fn asks for more.
    bool hand_over(std::vector<ReportAdjustment>& page, const std::function<bool(std::span<const ReportAdjustment>)>& fn);
    // The rows of `fresh` (by code, each a code and its row in the page) named from their
    // items' code records; a row whose item has none stays not found.
    void name_fresh_items(std::vector<ReportAdjustment>& page, const std::vector<std::pair<std::string_view, size_t>>& fresh);

    Book c_;
    std::unique_ptr<frame::Borrowed> t_;
    // The steps of customer_prices: the customer's rows into prices_ (how many), the
    // items of rows `from` to `to` (excluded) not met before, the cost methods of their
    // discount codes.
    size_t read_customer_prices(std::string_view acode);
    void read_new_items(size_t from, size_t to);
    void read_sales_methods(const std::vector<std::pair<std::string_view, ReportPricedItem*>>& fresh);
    // The stock code and description of each item met, by internal code; none when missing.
    using Item = std::optional<std::pair<std::string, std::string>>;
    std::unordered_map<std::string, Item> items_;
    // dc_mmeth by sales discount code, for the codes met so far (none: not on file).
    std::unordered_map<std::string, std::optional<int>> sales_methods_;
    std::unordered_map<std::string, ReportPricedItem> priced_;  // by internal code
    // A customer's rows, their room kept from one customer to the next.
    std::vector<ReportSpecialPrice> prices_;
};

}  // namespace acc::stock
