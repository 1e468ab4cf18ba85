// The printed stock item reports: the item details block and the item lists, printed
// into the run of the report that calls them (its page, its heading on a break), and
// the stock item details report of one item. The rows come from stock/reports/.
//
//   sc_stock_details(ctx, scode, ask);   // delivered to the output chosen; false when refused
#pragma once

#include <string_view>
#include <vector>

#include "frame/report/ledger_report.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/reports/sc_item_report.h"
#include "stock/reports/sc_stock_take.h"

namespace acc::stock::reports {

// The block and lists of the current item on a run's page; a break re-runs the page's
// heading (the calling report's).
class ItemPrint {
public:
    explicit ItemPrint(frame::LedgerReportPage& pg) : pg_(pg) {}

    // The 23 lines of the item details block from the current line on (no page check:
    // the caller makes room).
    void sc_general_stock_item_details(const ReportItem& it);
    // The lists asked for, in number order; two more lines after them when one printed.
    void sc_general_stock_lists(const ItemLists& l, const ListAsk& ask);

    bool m_need_line = false;  // a list printed for the current item

private:
    struct Head {
        int col;
        const char* text;
        bool right;
    };
    // Before a list's first row: a blank line, room for its title block, the title and
    // its headings. `full_page_only`: a new page only when the page is full (list 5).
    void list_start(const char* title, std::initializer_list<Head> heads, const char* sheet_from = nullptr,
                    bool full_page_only = false);
    // Before each row: a new page when the page is full.
    void row_start();
    void cell(int col, const Value& v, const std::string& picture = {}, const std::string& sheet = {});

    void sc_general_stock_c1(const ItemLists& l);
    void sc_general_stock_c2(const ItemLists& l);
    void sc_general_stock_c4(const ItemLists& l);
    void sc_general_stock_c5(const ItemLists& l);
    void sc_general_stock_c6(const ItemLists& l);
    void sc_general_stock_c7(const ItemLists& l);
    void sc_general_stock_c8(const ItemLists& l);
    void sc_general_stock_c9(const ItemLists& l);
    void sc_general_stock_c10(const ItemLists& l);
    void sc_general_stock_c11(const ItemLists& l);
    void sc_general_stock_c12(const ItemLists& l);
    void sc_general_stock_c13(const ItemLists& l);
    void aliases(const char* title, const std::vector<ItemLine>& rows);

    frame::LedgerReportPage& pg_;
};

// The stock item details report of one item (internal code) with the lists asked for.
// The item or its data record missing: the warning, and the run is abandoned (nothing
// delivered); false.
bool sc_stock_details(frame::Ctx c, std::string_view scode, const ListAsk& ask);

// The general stock report: the items of the ask, one column line of `fields` each (or
// the details block), their lists, the totals and the end line, under the busy window
// with Pause and Stop. `width` is the report's width (the window's gauge). A stopped
// run is delivered with the items so far and the cancelled line; returns whether the
// walk ran to its end.
bool sc_general_stock(frame::Ctx c, const GeneralAsk& ask, const std::vector<ReportField>& fields, int width);

// The stock take sheets of the ask.
void sc_stock_take(frame::Ctx c, const TakeAsk& ask);

}  // namespace acc::stock::reports
