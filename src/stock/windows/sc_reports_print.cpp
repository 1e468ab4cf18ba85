// The item details block, the item lists and the stock item details report, printed from
// the rows of stock/reports/sc_item_report.h.
#include "stock/windows/sc_reports_print.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/busy_bar.h"
#include "platform/sys/text.h"

namespace acc::stock::reports {

namespace {

// Lays out stock reports on ledger pages: the item details block, the item lists, the general
// stock report and the stock take sheets. ItemPrint writes one item at the page's current line,
// m_line, and its callers share that cursor, so each routine must leave it on the next free line.
// Page breaks come from comparing m_line with m_end_line and calling the page's heading callback,
// which each report sets before its first page. The single item report and the general report both
// use ItemPrint, while the stock take writes its rows directly.
constexpr const char* qty_picture = "999,999.99";
constexpr const char* wide = "999,999,999.99";
constexpr const char* price4 = "999,999,999.9999";

// A figure of the block: through "999,999,999.99", trimmed.
std::string f(const frame::Session& s, const Decimal& v) { return text::trim(frame::report_format(s, Value(v), wide)); }
// A share of the holding's cost; 0 when nothing is held.
Decimal share(const ReportItem& it, const Decimal& qty) {
    // The cost is spread evenly over the quantity held: with 40 in stock costing 200, a reserved
    // quantity of 10 gives 200 * 10 / 40 = 50. The zero test avoids a division by zero.
    return it.qty_stk.is_zero() ? Decimal(0) : it.tot_cst * qty / it.qty_stk;
}

}  // namespace

// Writes on the current line without moving it. The caller advances m_line once the whole row is
// done.
void ItemPrint::cell(int col, const Value& v, const std::string& picture, const std::string& sheet) {
    pg_.line("D", col, v, picture, sheet);
}

// Rows are placed relative to L, the line where the block starts, and m_line stays put until the
// end. There is no page check in here, so the caller has to provide the room first.
void ItemPrint::sc_general_stock_item_details(const ReportItem& it) {
    frame::Session& s = pg_.session();
    const int L = pg_.m_line;
    // The quantity and cost columns appear only for a controlled item. The descriptive texts on
    // the left are printed either way.
    const bool controlled = text::trim(it.control) == "Y";
    // The engine writes a page's cells in row and column order.
    const auto at = [&](int row, int col, const Value& v, const std::string& pic = {}, const char* kind = "D") {
        pg_.line_at(kind, L + row, col, v, pic);
    };
    // What would remain once reservations and orders are settled: 50 in stock, 5 reserved, 10 on
    // sales orders and 20 on purchase orders give 55. It can exceed the stock held or go negative,
    // and its cost share follows it.
    const Decimal free = it.qty_stk - it.qty_res - it.qty_sop + it.qty_pop;
    struct Figure {
        const char* label;
        Decimal qty;
        std::optional<Decimal> cost;
    };
    // Entry r shares a printed row with left[r], so both arrays must keep five entries in matching
    // order. A missing cost leaves the cost cell empty, which differs from a printed zero.
    const Figure figures[] = {{"In Stock", it.qty_stk, it.tot_cst},
                              {"Reserved", it.qty_res, share(it, it.qty_res)},
                              {"Sales Orders", it.qty_sop, std::nullopt},
                              {"Purchase Orders", it.qty_pop, std::nullopt},
                              {"Stock Balance", free, share(it, free)}};
    const std::string left[] = {
        text::left("Description    " + it.desc, 47),
        "Bin Locations  " + it.bin1 + " " + it.bin2 + " " + it.bin3,
        std::string("Item Type      ") + (it.type == 1 ? "Goods" : "Service"),
        "Measured In    " + it.qty_unt,
        "Controlled     " + it.control};
    at(0, 0, Value("Stock Code     " + (text::trim(it.status) == "A" ? text::rtrim(it.sku) + " [ARCHIVED]" : it.sku)));
    if (controlled) {
        at(0, 60, Value("  Quantity"), "R");
        at(0, 70, Value("      Cost"), "R");
    }
    for (int r = 0; r < 5; ++r) {
        at(r + 1, 0, Value(left[r]));
        if (!controlled) continue;
        const Figure& fg = figures[r];
        at(r + 1, 47, Value(fg.label));
        at(r + 1, 60, Value(fg.qty), qty_picture);
        if (fg.cost) at(r + 1, 70, Value(*fg.cost), qty_picture);
    }
    at(6, 0, Value("Is Item a Kit  " + it.kit));
    at(7, 0, Value("Item Weight    " + f(s, it.weight)));
    at(8, 0, Value("Solvent        " + f(s, it.solvent)));
    // Counts the extra description lines printed. Blank ones are skipped without leaving a gap,
    // and the rest of the block moves down by e: "Red", "", "Blue" go on rows 9 and 10, e becomes
    // 2 and the section titles land on row 12.
    int e = 0;
    for (const std::string& x : it.extra) {
        if (text::trim(x).empty()) continue;
        if (e == 0) at(9, 0, Value("Extra Desc."));
        at(9 + e++, 15, Value(x));
    }
    at(e + 10, 0, Value("---- Selling Details: ----"), {}, "T");
    at(e + 10, 47, Value("---- Purchasing Details: ----"), {}, "T");
    at(e + 11, 0, Value("Our Price      " + f(s, it.retail)));
    at(e + 11, 26, Value("Surcharge  " + f(s, it.surchg)));
    at(e + 11, 47, Value("Minimum Quantity   " + f(s, it.qty_min)));
    at(e + 12, 0, Value("Price Per      " + f(s, it.retper)));
    at(e + 12, 26, Value("Commission " + f(s, it.comm)));
    at(e + 12, 47, Value("Maximum Quantity   " + f(s, it.qty_max)));
    at(e + 13, 0, Value("Unit of Issue  " + f(s, it.uoi)));
    // Types 1 and 2 have their own words; any other value is shown as a profit percentage.
    at(e + 13, 26, Value(std::string("Comm. Type ") + (it.ctype == 1 ? "Fxd Amnt" : it.ctype == 2 ? "Sale%" : "Profit%")));
    at(e + 13, 47, Value("Reorder Level      " + f(s, it.qty_ord)));
    at(e + 14, 0, Value("OK to Sell     " + it.sell));
    at(e + 14, 47, Value("Non-stock Item     " + it.nsi));
    const auto& co = s.company();
    // Only the last two digits of the code are printed, so 117 shows as 17. Without tax this cell
    // stays empty, but the row is still used by the purchasing column.
    if (co.app_istax) at(e + 15, 0, Value(co.app_tax_short + " code       " + std::to_string(it.taxcode % 100)));
    at(e + 15, 47, Value("Item Available     " + it.isa));
    at(e + 16, 0, Value("Sales Discount " + it.sdcode));
    at(e + 16, 47, Value("Purchase Discount  " + it.pdcode));
    at(e + 17, 0, Value("Sales Analysis " + it.sacode));
    at(e + 17, 47, Value("Purchase Analysis  " + it.pacode));
    // The cursor moves by a fixed 23 lines, whatever the number of extra lines. The last row is e
    // + 17, so with three extra lines the block ends on row 20 and rows 21 and 22 stay blank.
    pg_.m_line = L + 23;
}

// Prints a list's title and column heads and leaves m_line on the first row. From m_line 50 the
// title goes on 51, the heads on 53 and the rows start at 54. Callers return early on an empty
// list, so no title stands without rows.
void ItemPrint::list_start(const char* title, std::initializer_list<Head> heads, const char* sheet_from,
                           bool full_page_only) {
    ++pg_.m_line;
    if (full_page_only ? pg_.m_line >= pg_.m_end_line : pg_.m_line + 3 >= pg_.m_end_line) pg_.heading();
    pg_.line("T", 0, Value(title));
    pg_.m_line += 2;
    int n = 0;
    for (const Head& h : heads) {
        // A non-null sheet_from switches the sheet letters on. They are counted from the first
        // head, so the rows' cells must use the same letters in the same order.
        const std::string sheet = sheet_from ? frame::sheet_letter(n++) : std::string();
        pg_.line("T", h.col, Value(h.text), h.right ? "R" : "", sheet);
    }
    ++pg_.m_line;
    // Tells sc_general_stock_lists that at least one list was printed.
    m_need_line = true;
}

// Called before a row is written, so a row does not start at or past the end line. The new page
// gets the page heading only; the list's title and column heads are not repeated.
void ItemPrint::row_start() {
    if (pg_.m_line >= pg_.m_end_line) pg_.heading();
}

// The model for the other lists: nothing at all when empty, then the heads, then one line per
// entry with row_start before it. This is the one item list whose heads and cells carry sheet
// letters, A to F.
void ItemPrint::sc_general_stock_c1(const ItemLists& l) {
    if (l.movements.empty()) return;
    list_start("Stock Movements:",
               {{0, "Date", false}, {8, "    Quantity", true}, {20, "      Price Each", true},
                {36, "     Cost Each", true}, {54, "Transaction", false}, {78, "Customer/Supplier", false}},
               "A");
    for (const MovementLine& m : l.movements) {
        row_start();
        cell(0, Value(m.date), "", "A");
        cell(8, Value(m.qty), "9,999,999.99", "B");
        // A movement may have no price; its cell is then left empty, while the cost is printed
        // regardless.
        if (m.price_each) cell(20, Value(*m.price_each), price4, "C");
        cell(36, Value(m.cost_each), price4, "D");
        cell(54, Value(m.type_text), "", "E");
        cell(78, Value(m.name), "", "F");
        ++pg_.m_line;
    }
}

void ItemPrint::sc_general_stock_c2(const ItemLists& l) {
    if (l.sales.empty()) return;
    list_start("Stock Sales History:", {{0, "Date", false}, {8, "      Quantity", true}, {22, "      Price Each", true},
                                        {40, "Type", false}, {49, "A/c", false}, {58, "Customer", false}});
    for (const SaleLine& m : l.sales) {
        row_start();
        cell(0, Value(m.date));
        cell(8, Value(m.qty), wide);
        cell(22, Value(m.price), price4);
        cell(40, Value(m.type));
        cell(49, Value(m.accno));
        cell(58, Value(m.customer));
        ++pg_.m_line;
    }
}

void ItemPrint::sc_general_stock_c4(const ItemLists& l) {
    if (l.orders.empty()) return;
    list_start("Purchase Orders:", {{0, "Date", false}, {10, "Supplier", false}, {20, "P/O", false},
                                    {30, "Status", false}, {43, "    Price Each", true}, {57, "       Ordered", true},
                                    {71, "      Received", true}});
    for (const OrderLine& o : l.orders) {
        row_start();
        cell(0, Value(o.odate));
        cell(10, Value(o.supplier));
        cell(20, Value(o.pcode));
        cell(30, Value(o.status));
        cell(43, Value(o.each), wide);
        cell(57, Value(o.ordered), wide);
        cell(71, Value(o.received), wide);
        ++pg_.m_line;
    }
}

void ItemPrint::sc_general_stock_c5(const ItemLists& l) {
    if (l.quotes.empty()) return;
    // The only list started with full_page_only, so its title may stand close to the foot of a
    // page.
    list_start("Stock Prices Quoted to Customers:",
               {{0, "Date", false}, {8, "         Price", true}, {24, "Customer/Reference", false}}, nullptr, true);
    for (const QuoteLine& q : l.quotes) {
        row_start();
        cell(0, Value(q.rdate));
        cell(8, Value(q.price), wide);
        cell(24, Value(q.customer));
        ++pg_.m_line;
    }
}

// Uses the same line type as the quotes, but also prints the expiry date and the quantity.
void ItemPrint::sc_general_stock_c6(const ItemLists& l) {
    if (l.reserved.empty()) return;
    list_start("Stock Reserved for Customers:", {{0, "ResDate", false}, {10, "Expires", false},
                                                 {18, "         Price", true}, {32, "      Quantity", true},
                                                 {48, "Customer/Reference", false}});
    for (const QuoteLine& q : l.reserved) {
        row_start();
        cell(0, Value(q.rdate));
        cell(10, Value(q.udate));
        cell(18, Value(q.price), wide);
        cell(32, Value(q.qty), wide);
        cell(48, Value(q.customer));
        ++pg_.m_line;
    }
}

void ItemPrint::sc_general_stock_c7(const ItemLists& l) {
    if (l.suppliers.empty()) return;
    list_start("Suppliers for this Stock Item:", {{0, "A/c", false}, {10, "Supplier", false}, {52, "Part Code", false},
                                                  {72, "            Cost Price", true}});
    for (const SupplierLine& p : l.suppliers) {
        row_start();
        cell(0, Value(p.accno));
        cell(10, Value(p.name));
        cell(52, Value(p.mcode));
        cell(72, Value(p.cost), "999,999,999,999.999999");
        ++pg_.m_line;
    }
}

void ItemPrint::sc_general_stock_c8(const ItemLists& l) {
    if (l.associated.empty()) return;
    list_start("Stock Items Associated with this Stock Item:",
               {{0, "Part Code", false}, {22, "Description", false}, {69, "Usual Quantity", false}});
    for (const ItemLine& i : l.associated) {
        row_start();
        cell(0, Value(i.sku));
        // Cut to 45 characters: starting at column 22 the text ends before column 67, clear of the
        // quantity at 69.
        cell(22, Value(text::left(i.desc, 45)));
        cell(69, Value(i.qty), wide);
        ++pg_.m_line;
    }
}

// Shared by the supersessions and the alternatives, which differ only in title and rows. The
// description is the last column, so it is not cut.
void ItemPrint::aliases(const char* title, const std::vector<ItemLine>& rows) {
    if (rows.empty()) return;
    list_start(title, {{0, "Part Code", false}, {22, "Description", false}});
    for (const ItemLine& i : rows) {
        row_start();
        cell(0, Value(i.sku));
        cell(22, Value(i.desc));
        ++pg_.m_line;
    }
}

void ItemPrint::sc_general_stock_c9(const ItemLists& l) { aliases("Superceeded Stock by this Stock Item:", l.supersessions); }
void ItemPrint::sc_general_stock_c10(const ItemLists& l) { aliases("Alternatives for this Stock Item:", l.alternatives); }

void ItemPrint::sc_general_stock_c11(const ItemLists& l) {
    if (l.prices.empty()) return;
    list_start("Special Prices for this Stock Item:",
               {{0, "A/c", false}, {10, "Customer", false}, {50, "        Amount", true}, {67, "Date Set", false},
                {77, "Review", false}, {87, "OurRep", false}});
    for (const PriceLine& p : l.prices) {
        row_start();
        cell(0, Value(p.accno));
        cell(10, Value(p.name));
        // Types 2 and 3 are percentages and need three cells in the room of one amount: the word
        // at 49, a six-character figure from 57 and the sign at 64. A discount of 12.5 reads
        // "Discount", 12.50, "%". Other types print a plain amount from column 50.
        if (p.type == 2 || p.type == 3) {
            cell(49, Value(p.type == 2 ? "Discount" : "Mark up"));
            cell(57, Value(p.value), "999.99");
            cell(64, Value("%"));
        } else {
            cell(50, Value(p.value), wide);
        }
        cell(67, Value(p.udate));
        cell(77, Value(p.rdate));
        cell(87, Value(p.srep));
        ++pg_.m_line;
    }
}

void ItemPrint::sc_general_stock_c12(const ItemLists& l) {
    if (l.ages.empty()) return;
    list_start("Age of Stock Analysis:", {{0, "Date", false}, {10, "Movement", false}, {23, "      Quantity", true},
                                          {37, "      Unit Value", true}, {53, "     Remaining", true},
                                          {69, "Reference", false}});
    for (const AgeLine& a : l.ages) {
        row_start();
        cell(0, Value(a.date));
        cell(10, Value(a.movement));
        cell(23, Value(a.qty), wide);
        cell(37, Value(a.unit), price4);
        cell(53, Value(a.remaining), wide);
        cell(69, Value(a.reference));
        ++pg_.m_line;
    }
}

void ItemPrint::sc_general_stock_c13(const ItemLists& l) {
    if (l.kit.empty()) return;
    list_start("List of Stock Items Needed to Make up this Stock Item (Kit):",
               {{0, "Stock Code", false}, {22, "Description", false}, {67, "   Qty per Kit", true},
                {81, "     Available", true}});
    for (const ItemLine& i : l.kit) {
        row_start();
        cell(0, Value(i.sku));
        // The 45 characters from column 22 fill the space exactly up to the quantity at column 67.
        cell(22, Value(text::left(i.desc, 45)));
        cell(67, Value(i.qty), wide);
        cell(81, Value(i.available), wide);
        ++pg_.m_line;
    }
}

// Runs the lists in table order. A list's position in the table is its index in ask.on, so an
// entry can't be moved or removed without changing which tick prints it.
void ItemPrint::sc_general_stock_lists(const ItemLists& l, const ListAsk& ask) {
    m_need_line = false;
    using Print = void (ItemPrint::*)(const ItemLists&);
    // List 3 (sales orders) prints nothing.
    static constexpr Print lists[list_count] = {
        &ItemPrint::sc_general_stock_c1,  &ItemPrint::sc_general_stock_c2,  nullptr,
        &ItemPrint::sc_general_stock_c4,  &ItemPrint::sc_general_stock_c5,  &ItemPrint::sc_general_stock_c6,
        &ItemPrint::sc_general_stock_c7,  &ItemPrint::sc_general_stock_c8,  &ItemPrint::sc_general_stock_c9,
        &ItemPrint::sc_general_stock_c10, &ItemPrint::sc_general_stock_c11, &ItemPrint::sc_general_stock_c12,
        &ItemPrint::sc_general_stock_c13};
    // The null test skips list 3 even when it is ticked.
    for (size_t n = 0; n < list_count; ++n)
        if (ask.on[n] && lists[n]) (this->*lists[n])(l);
    // Two lines of space follow the lists, but only if one of them printed something.
    if (m_need_line) pg_.m_line += 2;
}

// ============================================================ stock item details

bool sc_stock_details(frame::Ctx c, std::string_view scode, const ListAsk& ask) {
    frame::LedgerReportRun run(c, "Stock Item Details");
    frame::LedgerReportPage pg(c);
    pg.page_digits = 3;
    const auto sc_stock_details_header = [&] {
        pg.line_at("H", 0, 0, Value(pg.company()));
        pg.line_at("H", 0, 31, Value("STOCK ITEM DETAILS"));
        pg.line_at("H", 0, 55, Value(pg.today_text()));
        pg.line_at("H", 0, 73, Value(pg.page_text()));
        pg.heading_done(2);
    };
    // Set before the first call, and kept for later pages, which ItemPrint starts through the same
    // callback.
    pg.heading = sc_stock_details_header;
    pg.heading();
    const frame::Result<ItemDetails> d = stock_item_details(c, scode, ask);
    if (!d) {
        frame::warning(c, d.reason());
        return false;  // the run is abandoned
    }
    ItemPrint print(pg);
    print.sc_general_stock_item_details(d->item);
    print.sc_general_stock_lists(d->lists, ask);
    pg.end_text("Stock Item Details", 0);
    run.finish();
    return true;
}

// ============================================================ general stock report

namespace {

// Receives the items of general_stock one at a time and prints them, either as full blocks or as
// one row of chosen columns. It keeps references to the ask and the fields, so both must outlive
// it.
class GeneralStockPrint : public GeneralSink {
public:
    // The heading is laid out for at least 90 columns, however narrow the chosen fields are, and
    // 116 or more sets the page's second argument. Members are initialised in declaration order,
    // so m_hwidth must stay declared before pg_, and pg_ before print_.
    GeneralStockPrint(frame::Ctx c, const GeneralAsk& ask, const std::vector<ReportField>& fields, int width)
        : s_(c.app), ask_(ask), fields_(fields), m_width(width), m_hwidth(std::max(width, 90)),
          pg_(c, m_hwidth >= 116), print_(pg_) {
        pg_.page_digits = 5;
        pg_.heading = [this] { sc_general_stock_header(); };
    }

    void sc_general_stock_header() {
        pg_.line_at("H", 0, 0, Value(pg_.company()));
        // At the minimum width of 90 the title starts at column 35, the date at 60 and the page
        // number at 81.
        pg_.line_at("H", 0, m_hwidth / 2 - 10, Value("GENERAL STOCK REPORT"));
        pg_.line_at("H", 0, m_hwidth - 30, Value(pg_.today_text()));
        pg_.line_at("H", 0, m_hwidth - 9, Value(pg_.page_text()));
        // Full details have no column captions, so the heading closes at 3 instead of 4.
        if (ask_.full_details) {
            pg_.heading_done(3);
            return;
        }
        int col = 0;
        for (const ReportField& f : fields_) {
            pg_.line_at("H", 2, col, Value(f.caption));
            col += f.width;
        }
        pg_.heading_done(4);
    }

    // The column lines a page holds below its heading.
    int page_lines() const { return pg_.m_end_line - 4; }

    // The bar needs a known total; without one only the busy window's buttons are served. The
    // answer is taken from no_cancel after that call.
    bool keep_going(int64_t visited, int64_t total) override {
        if (total > 0) frame::app_busy_bar(s_, visited, total);
        else frame::app_busy_buttons(s_);
        return s_.display.no_cancel;
    }

    void missing(const ReportItem& it) override {
        pg_.line("T", 0, Value("Details not found for: " + text::trim(it.sku) + "  Description: " + text::trim(it.desc)));
        ++pg_.m_line;
    }

    void item(const KeptItem& d, const SalesFigures& sales) override {
        if (ask_.full_details) {
            if (pg_.m_line + 18 >= pg_.m_end_line) pg_.heading();
            print_.sc_general_stock_item_details(d.item);
        } else {
            // The columns are summed from the field widths exactly as in the heading, which keeps
            // each value under its caption.
            int col = 0;
            for (const ReportField& f : fields_) {
                pg_.line("D", col, column_value(f.column, d.item, sales), f.picture);
                col += f.width;
            }
            ++pg_.m_line;
        }
        if (ask_.lists.any()) print_.sc_general_stock_lists(d.lists, ask_.lists);
    }

    // The column rows of item() and the lines of missing() make no page check of their own, so the
    // break for them is made here.
    void visited() override {
        if (pg_.m_line >= pg_.m_end_line) pg_.heading();
    }

    void totals(const GeneralTotals& t) {
        if (pg_.m_line + 11 >= pg_.m_end_line) pg_.heading();
        ++pg_.m_line;
        const std::pair<const char*, Decimal> lines[] = {
            {"Total stock lines reported:", Decimal(t.lines)}, {"Total quantity in stock:", t.qty_stk},
            {"Total quantity sold YTD:", t.qty_ytd},          {"Total quantity sold last year:", t.qty_yr1},
            {"Total value of sales YTD:", t.val_ytd},         {"Total value of sales last year:", t.val_yr1},
            {"Total cost of stock holding:", t.cost},         {"Total retail value of stock:", t.retail},
            {"Total quantity reserved:", t.reserved}};
        const char* notes[] = {"]", "]    Figures based", "]    on financial year.", "]"};
        for (size_t i = 0; i < std::size(lines); ++i) {
            pg_.line("T", 0, Value(lines[i].first));
            // The first figure is a count of lines and has no decimals.
            pg_.line("T", 31, Value(lines[i].second), i == 0 ? "999,999,999,999,999" : "999,999,999,999,999.99");
            // The four notes form a bracket beside the year figures, entries 2 to 5, so notes[0]
            // belongs to lines[2]. Reordering the figures would put the bracket beside the wrong
            // ones.
            if (i >= 2 && i <= 5) pg_.line("T", 58, Value(notes[i - 2]));
            if (i + 1 < std::size(lines)) ++pg_.m_line;
        }
        pg_.m_line += 2;
        frame::report_center(s_, pg_.m_line,
                             t.stopped ? "***  General Stock report cancelled  ***"
                                       : frame::report_end_text("General Stock"),
                             m_width);
    }

private:
    frame::Session& s_;
    const GeneralAsk& ask_;
    const std::vector<ReportField>& fields_;
    int m_width, m_hwidth;
    frame::LedgerReportPage pg_;
    ItemPrint print_;
};

}  // namespace

// Runs the whole report: the busy window is opened, general_stock walks the items and calls back
// into the print object, and the totals close the report. After a cancel the totals so far are
// still printed and the run is finished, but the result is false.
bool sc_general_stock(frame::Ctx c, const GeneralAsk& ask, const std::vector<ReportField>& fields, int width) {
    frame::Session& s = c.app;
    GeneralStockPrint print(c, ask, fields, width);
    // With no code or description limits at all, the progress bar is set up.
    const bool whole = text::trim(ask.sku1 + ask.sku2 + ask.desc1 + ask.desc2).empty();
    s.open("app_busy_control");
    if (whole) frame::app_busy_bar_setup(s);
    GeneralTotals t;
    {
        // The busy window closes however the walk ends.
        struct Busy {
            frame::Session& s;
            ~Busy() { s.release_form("app_busy_control"); }
        } busy{s};
        frame::LedgerReportRun run(c, "General Stock Report");
        print.sc_general_stock_header();
        // A copy, because the walk also needs the columns to be shown and the lines a page holds,
        // while the caller's ask is const. The print object keeps using the original.
        GeneralAsk shown = ask;
        for (const ReportField& f : fields) shown.columns.push_back(f.column);
        shown.page_lines = print.page_lines();
        t = general_stock(c, shown, print);
        // Released before the totals are printed. The guard repeats the call at the end of the
        // block, so on a normal run it happens twice.
        s.release_form("app_busy_control");
        print.totals(t);
        run.finish();
    }
    return !t.stopped;
}

// ============================================================ stock take sheets

void sc_stock_take(frame::Ctx c, const TakeAsk& ask) {
    // The filters and entries are both read before the run is started. The heading callback refers
    // to the filters on each page, so they must live until the last page is done.
    const std::vector<std::string> filters = stock_take_filters(c, ask);
    const std::vector<TakeEntry> entries = stock_take(c, ask);
    frame::LedgerReportRun run(c, "Stock Take");
    frame::LedgerReportPage pg(c);
    pg.page_digits = 4;
    pg.heading = [&] {
        pg.line_at("H", 0, 0, Value(pg.company()));
        pg.line_at("H", 0, 40, Value("STOCK TAKE"));
        pg.line_at("H", 0, 66, Value(pg.today_text()));
        pg.line_at("H", 0, 82, Value(pg.page_text()));
        // The heading grows with the filters: two of them take rows 2 and 3, row 4 stays blank,
        // the captions go on row 5 and the heading closes at 7.
        int row = 2;
        for (const std::string& f : filters) pg.line_at("H", row++, 0, Value(f));
        ++row;
        pg.line_at("H", row, 0, Value("Bin"), "", "A");
        pg.line_at("H", row, 10, Value("Stock Code"), "", "B");
        pg.line_at("H", row, 30, Value("Description"), "", "C");
        // With the quantity shown, the space for the count moves from column 75 to 83 and its
        // sheet letter from D to E.
        if (ask.quantity) {
            pg.line_at("H", row, 67, Value("       InStock"), "R", "D");
            pg.line_at("H", row, 83, Value("Counted"), "", "E");
        } else {
            pg.line_at("H", row, 75, Value("Counted"), "", "D");
        }
        pg.heading_done(row + 2);
    };
    pg.heading();
    for (const TakeEntry& e : entries) {
        if (e.item_line) {
            pg.line("D", 0, Value(e.bin), "", "A");
            pg.line("D", 10, Value(e.sku), "", "B");
            pg.line("D", 30, Value(e.text), "", "C");
            pg.line("D", 67, Value(e.qty), "@z 999,999,999.99", "D");
        } else {
            pg.line("D", 30, Value(e.text), "", "C");
        }
        ++pg.m_line;
        if (pg.m_line > pg.m_end_line) pg.heading();
    }
    ++pg.m_line;
    pg.end_text("Stock Take", 90);
    run.finish();
}

}  // namespace acc::stock::reports
