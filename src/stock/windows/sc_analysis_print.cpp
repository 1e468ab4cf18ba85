// The printed stock analyses (sc_analysis_print.h).
#include "stock/windows/sc_analysis_print.h"

#include "frame/report/ledger_report.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::stock::reports {

namespace {

// Lays out four stock reports as fixed-column text. Each printer class receives rows from an
// analysis through its sink interface, writes them to its own page object and moves down a line
// after each one. The public functions at the end share one sequence: open the run, build the
// printer, write the first heading, let the analysis push its rows, close with totals or an end
// text, and hand the result to delivered(). The heading callbacks hold the printer's own address
// and most printers refer to the caller's request, so both must stay in place until the function
// returns.
constexpr const char* qty_picture = "999,999.99";
// Fourteen characters, the width of an amount column: one that starts at 80 ends where the next
// begins, at 94. The rule below is padded to the same width, and the ten characters of the
// quantity picture fill the steps between columns 50, 60, 70 and 80.
constexpr const char* amount_picture = "999,999,999.99";
constexpr const char* rule = "   -----------";

// The run, abandoned unless the rows were delivered.
template <class Rows>
bool delivered(frame::Ctx c, frame::LedgerReportRun& run, const Rows& r) {
    // Only success and the reason are read from the result, so the same template serves the
    // analyses that return totals and those that return a count.
    if (!r) {
        frame::warning(c, r.reason());
        return false;
    }
    // The callers write their totals or end text before coming here, so the run is finished with
    // its last page complete. Returning without this call is what abandons it.
    run.finish();
    return true;
}

// ---- The stock sales analysis.

class Sales1Print : public SalesSink {
public:
    // w_ counts the extra amount columns: 0 when inc_cost is 0, 2 when it is 3 and 1 otherwise.
    // Members are initialised in the order they are declared, pg_ before w_, so the page's
    // argument is worked out from ask and not from w_.
    Sales1Print(frame::Ctx c, const SalesAsk& ask)
        : ask_(ask), pg_(c, ask.inc_cost != 0), w_(ask.inc_cost == 0 ? 0 : ask.inc_cost == 3 ? 2 : 1) {
        pg_.page_digits = 4;
        // The page stores the heading as a callable, and row() and totals() call it to start a
        // page. It captures this, so a copied or moved printer would still draw through the old
        // object.
        pg_.heading = [this] { sc_sales_analysis1_header(); };
    }

    // The last fixed column ends at 94 and each extra amount column adds 14, which gives 94, 108
    // or 122.
    int width() const { return 94 + 14 * w_; }

    void sc_sales_analysis1_header() {
        // One position for each value of w_. The 20-character title is centred on width(): 37 of
        // 94, 44 of 108, 51 of 122. The page text starts 8 characters before the right edge.
        static constexpr int title[] = {37, 44, 51}, date[] = {70, 81, 95}, page[] = {86, 100, 114};
        pg_.line_at("H", 0, 0, Value(pg_.company()));
        pg_.line_at("H", 0, title[w_], Value("STOCK SALES ANALYSIS"), "", "C");
        pg_.line_at("H", 0, date[w_], Value(pg_.today_text()), "", "F");
        pg_.line_at("H", 0, page[w_], Value(pg_.page_text()), "", "G");
        pg_.line_at("H", 2, 0, Value("Items sold from " + pg_.date_text(ask_.date1) + " to " + pg_.date_text(ask_.date2)),
                    "", "A");
        pg_.line_at("H", 2, 50, Value(sales_order_text(ask_.order)), "", "C");
        pg_.line_at("H", 4, 0, Value("Stock Code"), "", "A");
        pg_.line_at("H", 4, 20, Value("Description"), "", "B");
        pg_.line_at("H", 4, 50, Value("RetailPrce"), "R", "C");
        pg_.line_at("H", 4, 60, Value("   InStock"), "R", "D");
        pg_.line_at("H", 4, 70, Value("      Sold"), "R", "E");
        pg_.line_at("H", 4, 80, Value("         Value"), "R", "F");
        // Column G carries the profit when inc_cost is 2 and the cost when it is 1 or 3; H is
        // added only for 3. row() and totals() repeat these tests, so a change here has to be made
        // there too.
        if (ask_.inc_cost != 0)
            pg_.line_at("H", 4, 94, Value(ask_.inc_cost == 2 ? "        Profit" : "          Cost"), "R", "G");
        if (ask_.inc_cost == 3) pg_.line_at("H", 4, 108, Value("        Profit"), "R", "H");
        // One past the last heading row written, which is 4.
        pg_.heading_done(5);
    }

    void row(const SalesRow& r) override {
        pg_.line("D", 0, Value(r.sku), "", "A");
        pg_.line("D", 20, Value(shown_desc(r.desc, r.archived, 30)), "", "B");
        pg_.line("D", 50, Value(r.retail), qty_picture, "C");
        pg_.line("D", 60, Value(r.in_stock), qty_picture, "D");
        pg_.line("D", 70, Value(r.sold), qty_picture, "E");
        pg_.line("D", 80, Value(r.value), amount_picture, "F");
        if (ask_.inc_cost != 0) pg_.line("D", 94, Value(ask_.inc_cost == 2 ? r.profit : r.cost), amount_picture, "G");
        if (ask_.inc_cost == 3) pg_.line("D", 108, Value(r.profit), amount_picture, "H");
        // The page is changed as soon as the next free line reaches the end, not when another row
        // arrives. A last row that fills its page therefore leaves the totals under a heading of
        // their own.
        if (++pg_.m_line >= pg_.m_end_line) pg_.heading();
    }

    void totals(const SalesTotals& t) {
        // Keeps the rule, the amounts and the end text together. With an end line of 60, totals
        // that would start at 54 stay on the page and those at 55 go to a new one.
        if (pg_.m_line >= pg_.m_end_line - 5) pg_.heading();
        pg_.line("T", 80, Value(rule), "R", "F");
        if (ask_.inc_cost != 0) pg_.line("T", 94, Value(rule), "R", "G");
        if (ask_.inc_cost == 3) pg_.line("T", 108, Value(rule), "R", "H");
        ++pg_.m_line;
        // This picture is 18 characters, four more than the one used in the rows, so it starts
        // four columns earlier. Both end at 94 (76 + 18 and 80 + 14), which keeps the decimals in
        // line.
        pg_.line("T", 76, Value(t.value), "999,999,999,999.99", "F");
        if (ask_.inc_cost != 0) pg_.line("T", 94, Value(ask_.inc_cost == 2 ? t.profit : t.cost), amount_picture, "G");
        if (ask_.inc_cost == 3) pg_.line("T", 108, Value(t.profit), amount_picture, "H");
        pg_.m_line += 2;
        pg_.end_text("Stock Sales Analysis", width());
    }

    frame::LedgerReportPage& page() { return pg_; }

private:
    const SalesAsk& ask_;
    frame::LedgerReportPage pg_;
    int w_;
};

// ---- The analysis by periods.

const char* period_text(int period) {
    // The default takes 2 and every value not listed, so an unknown period is described as
    // monthly.
    switch (period) {
        case 1: return "Weekly periods.";
        case 3: return "Quarterly periods.";
        case 4: return "Annual periods.";
        default: return "Monthly periods.";
    }
}

class Sales2Print : public SalesSink {
public:
    // n_ is the number of period columns, and pg_ is given a true second argument from four
    // periods on.
    Sales2Print(frame::Ctx c, const SalesAsk& ask, const SalesPeriods& p)
        : ask_(ask), p_(p), n_(static_cast<int>(p.table.size())), pg_(c, n_ >= 4) {
        pg_.page_digits = 4;
        pg_.heading = [this] { sc_sales_analysis2_header(); };
    }

    // The total column starts at 50 + 14 * n_ and is 14 wide, so three periods take 106 characters
    // and four take 120.
    int width() const { return 64 + 14 * n_; }
    // Column 1 starts at 50, column 2 at 64. Passing n_ + 1 gives the total column, which is how
    // the heading, rows and totals place it.
    static int column(int k) { return 50 + 14 * (k - 1); }  // period column k from 1
    static std::string letter(int k) { return frame::sheet_letter(k + 1); }

    void sc_sales_analysis2_header() {
        pg_.line_at("H", 0, 0, Value(pg_.company()), "", "A");
        // Half a column further right for each period keeps the 20-character title centred: its
        // middle, 32 + 7 * n_, is half of width().
        pg_.line_at("H", 0, 22 + 7 * n_, Value("STOCK SALES ANALYSIS"), "", "B");
        pg_.line_at("H", 0, 37 + 14 * n_, Value(pg_.today_text()), "", letter(n_));
        pg_.line_at("H", 0, 56 + 14 * n_, Value(pg_.page_text()), "", letter(n_ + 1));
        // The closing date comes from the period table and not from ask_.date2, so the line agrees
        // with the columns printed below it.
        pg_.line_at("H", 2, 0, Value("Items sold from " + pg_.date_text(ask_.date1) + " to " + pg_.date_text(p_.last)),
                    "", "B");
        pg_.line_at("H", 2, 50,
                    Value(std::string(sales_order_text(ask_.order)) + ". " + period_text(ask_.period)), "", "B");
        for (int k = 1; k <= n_; ++k) pg_.line_at("H", 4, column(k), Value("          From"), "R", letter(k));
        pg_.line_at("H", 4, column(n_ + 1), Value("         Total"), "R", letter(n_ + 1));
        pg_.line_at("H", 5, 0, Value("Stock Code"), "", "A");
        pg_.line_at("H", 5, 20, Value("Description"), "", "B");
        // Columns count from 1 and the table from 0, hence k - 1; the same shift applies to the
        // period amounts in row() and totals().
        for (int k = 1; k <= n_; ++k)
            pg_.line_at("H", 5, column(k), Value("      " + pg_.date_text(p_.table[static_cast<size_t>(k - 1)].start)),
                        "R", letter(k));
        pg_.line_at("H", 5, column(n_ + 1), Value(ask_.show == 2 ? "        Profit" : "         Value"), "R",
                    letter(n_ + 1));
        pg_.heading_done(6);
    }

    void row(const SalesRow& r) override {
        pg_.line("D", 0, Value(r.sku), "", "A");
        pg_.line("D", 20, Value(shown_desc(r.desc, r.archived, 30)), "", "B");
        // Each row must bring at least n_ period amounts, because the index is not checked.
        for (int k = 1; k <= n_; ++k)
            pg_.line("D", column(k), Value(r.periods[static_cast<size_t>(k - 1)]), amount_picture, letter(k));
        // `last` is printed as it comes. Only the heading says whether it is profit (show 2) or
        // value, so the analysis must fill it by the same choice.
        pg_.line("D", column(n_ + 1), Value(r.last), amount_picture, letter(n_ + 1));
        if (++pg_.m_line >= pg_.m_end_line) pg_.heading();
    }

    void totals(const SalesTotals& t) {
        if (pg_.m_line >= pg_.m_end_line - 5) pg_.heading();
        // Runs to n_ + 1 so that the total column gets its rule as well.
        for (int k = 1; k <= n_ + 1; ++k) pg_.line("T", column(k), Value(rule), "R", letter(k));
        ++pg_.m_line;
        for (int k = 1; k <= n_; ++k)
            pg_.line("T", column(k), Value(t.periods[static_cast<size_t>(k - 1)]), amount_picture, letter(k));
        pg_.line("T", column(n_ + 1), Value(t.last), amount_picture, letter(n_ + 1));
        pg_.m_line += 2;
        pg_.end_text("Stock Sales Analysis", width());
    }

    frame::LedgerReportPage& page() { return pg_; }

private:
    const SalesAsk& ask_;
    const SalesPeriods& p_;
    // Has to stay declared before pg_, whose initialiser reads it.
    int n_;
    frame::LedgerReportPage pg_;
};

// ---- The movement analysis.

class MovementPrint : public MovementSink {
public:
    MovementPrint(frame::Ctx c, const MovementAsk& ask) : ask_(ask), wide_(ask.width != 0), pg_(c, wide_) {
        pg_.page_digits = 3;
        pg_.heading = [this] { sc_movement_analysis_header(); };
    }

    // The narrow layout ends exactly at 90, its closing column being 83 + 7.
    int width() const { return wide_ ? 132 : 90; }

    void sc_movement_analysis_header() {
        pg_.line_at("H", 0, 0, Value(pg_.company()));
        pg_.line_at("H", 0, wide_ ? 54 : 30, Value("STOCK MOVEMENT ANALYSIS"));
        pg_.line_at("H", 0, wide_ ? 107 : 65, Value(pg_.today_text()));
        pg_.line_at("H", 0, wide_ ? 125 : 83, Value(pg_.page_text()));
        pg_.line_at("H", 2, 0,
                    Value("For the period: " + pg_.date_text(ask_.date1) + " to " + pg_.date_text(ask_.date2)));
        struct Caption {
            int col;
            const char* text;
        };
        // The captions stand in two rows that are read downwards: "Opening" over "Balance" at 55.
        // Each is padded to 7 characters, the width of the quantities below, and its column must
        // match the one used in row().
        static constexpr Caption normal4[] = {{55, "Opening"}, {83, "Closing"}};
        static constexpr Caption wide4[] = {{60, "Opening"}, {74, " Return"}, {88, " Return"}, {123, "Closing"}};
        static constexpr Caption normal5[] = {{55, "Balance"}, {62, "  Sales"}, {69, "  Purch"}, {76, " Adjust"},
                                              {83, " Balnce"}};
        static constexpr Caption wide5[] = {{60, "Balance"}, {67, "  Sales"}, {74, "  ByCst"},  {81, "  Purch"},
                                            {88, "  ToSpl"}, {95, " Adjust"}, {102, "    Kit"}, {109, "  ToJob"},
                                            {116, " FrmJob"}, {123, " Balnce"}};
        // The list is taken as auto& so that it remains an array with its own length; the four
        // lists have different numbers of captions.
        const auto captions = [&](int row, auto& list) {
            for (const Caption& c : list) pg_.line_at("H", row, c.col, Value(c.text), "R");
        };
        if (wide_) captions(4, wide4);
        else captions(4, normal4);
        pg_.line_at("H", 5, 0, Value("Stock Code"));
        pg_.line_at("H", 5, 20, Value("Description"));
        if (wide_) captions(5, wide5);
        else captions(5, normal5);
        pg_.heading_done(6);
    }

    void row(const MovementRow& r) override {
        constexpr const char* q = "999,999";
        constexpr const char* zq = "@z 999,999";
        // Movement types count from 1 and the array from 0. Types up to 9 are read without a
        // check, so r.types must hold at least nine entries.
        const auto t = [&](int type) { return r.types[static_cast<size_t>(type - 1)]; };
        pg_.line("D", 0, Value(r.sku));
        if (wide_) {
            pg_.line("D", 20, Value(shown_desc(r.desc, r.archived, 40)));
            pg_.line("D", 60, Value(r.opening), q);
            // These columns follow the captions of wide5 between the opening and closing balances.
            // Types 5 and 6 share the adjustment column, and each other type has its own.
            const std::pair<int, Decimal> cols[] = {{67, t(1)},  {74, t(2)},         {81, t(3)},  {88, t(4)},
                                                    {95, t(5) + t(6)}, {102, t(7)}, {109, t(8)}, {116, t(9)}};
            for (const auto& [col, v] : cols) pg_.line("D", col, Value(v), zq);
            pg_.line("D", 123, Value(r.closing), q);
        } else {
            // The description limit is what fits before the opening balance: 35 characters from 20
            // to 55 here, 40 up to 60 in the wide layout.
            pg_.line("D", 20, Value(shown_desc(r.desc, r.archived, 35)));
            pg_.line("D", 55, Value(r.opening), q);
            // The nine types are folded into three columns, each type counted once, so both
            // layouts add up to the same movement. For example -10, 2, -3 and 1 for types 1, 2, 8
            // and 9 print as -10 under sales.
            pg_.line("D", 62, Value(t(1) + t(2) + t(8) + t(9)), zq);
            pg_.line("D", 69, Value(t(3) + t(4)), zq);
            pg_.line("D", 76, Value(t(5) + t(6) + t(7)), zq);
            pg_.line("D", 83, Value(r.closing), q);
        }
        if (++pg_.m_line >= pg_.m_end_line) pg_.heading();
    }

    // There are no totals to print, so the report closes with its end text one line below the next
    // free line.
    void end() {
        ++pg_.m_line;
        pg_.end_text("Stock Movement Analysis", width());
    }

    frame::LedgerReportPage& page() { return pg_; }

private:
    const MovementAsk& ask_;
    // Has to stay declared before pg_, which is constructed from it.
    bool wide_;
    frame::LedgerReportPage pg_;
};

// ---- Items below their minimum level.

class BelowMinPrint : public BelowMinSink {
public:
    explicit BelowMinPrint(frame::Ctx c) : pg_(c) {
        pg_.page_digits = 3;
        pg_.heading = [this] { sc_below_min_level_header(); };
    }

    void sc_below_min_level_header() {
        pg_.line_at("H", 0, 0, Value(pg_.company()));
        pg_.line_at("H", 0, 27, Value("STOCK BELOW MINIMUM LEVEL"));
        pg_.line_at("H", 0, 55, Value(pg_.today_text()));
        pg_.line_at("H", 0, 73, Value(pg_.page_text()));
        pg_.line_at("H", 2, 0, Value("Stock Code"));
        pg_.line_at("H", 2, 20, Value("Description"));
        pg_.line_at("H", 2, 50, Value("  On Order"), "R");
        pg_.line_at("H", 2, 60, Value(" Min.Stock"), "R");
        pg_.line_at("H", 2, 70, Value("  In Stock"), "R");
        pg_.heading_done(3);
    }

    void row(const BelowMinRow& r) override {
        pg_.line("D", 0, Value(r.sku));
        pg_.line("D", 20, Value(text::left(r.desc, 30)));
        pg_.line("D", 50, Value(r.on_order), qty_picture);
        pg_.line("D", 60, Value(r.minimum), qty_picture);
        pg_.line("D", 70, Value(r.in_stock), qty_picture);
        // The step down is left to the page here, where the other printers raise m_line and test
        // for the page end themselves.
        pg_.advance(1);
    }

    void end() {
        ++pg_.m_line;
        pg_.end_text("Stock Below Minimum Level", 0);
    }

    frame::LedgerReportPage& page() { return pg_; }

private:
    frame::LedgerReportPage pg_;
};

}  // namespace

const char* sales_order_text(int order) {
    // The default covers order 1 and any value outside 2 to 4. Both sales headings use these
    // texts, and the one by periods adds a full stop and the period text after them.
    switch (order) {
        case 2: return "Printed in sales amount order";
        case 3: return "Printed in profit (by amount) order";
        case 4: return "Printed in profit (by percentage) order";
        default: return "Printed in stock code (SKU) order";
    }
}

bool sc_sales_analysis1(frame::Ctx c, const SalesAsk& ask) {
    frame::LedgerReportRun run(c, "Stock Sales Analysis Report");
    Sales1Print print(c, ask);
    // The first heading is written before the analysis runs, since row() only starts a page after
    // filling one. A report without rows still gets its heading.
    print.page().heading();
    const Result<SalesTotals> t = sales_analysis1(c, ask, print);
    // A refused request has no totals to read, so they are printed only on success; delivered()
    // then gives the warning.
    if (t) print.totals(*t);
    return delivered(c, run, t);
}

bool sc_sales_analysis2(frame::Ctx c, const SalesAsk& ask) {
    // The table is built here for the columns, while sales_analysis2() is given only the request.
    // Its row amounts must follow the same periods in the same order. The printer keeps a
    // reference to the table, which has to outlive it.
    const SalesPeriods periods = sales_periods(ask.date1, ask.date2, ask.period);
    frame::LedgerReportRun run(c, "Stock Sales Analysis by Period Report");
    Sales2Print print(c, ask, periods);
    print.page().heading();
    const Result<SalesTotals> t = sales_analysis2(c, ask, print);
    if (t) print.totals(*t);
    return delivered(c, run, t);
}

bool sc_movement_analysis(frame::Ctx c, const MovementAsk& ask) {
    frame::LedgerReportRun run(c, "Stock Movement Analysis Report");
    MovementPrint print(c, ask);
    print.page().heading();
    const Result<int64_t> n = movement_analysis(c, ask, print);
    // The count is not printed; only success matters, so a report with no rows is still closed and
    // delivered.
    if (n) print.end();
    return delivered(c, run, n);
}

bool sc_below_min_level(frame::Ctx c, const BelowMinAsk& ask) {
    frame::LedgerReportRun run(c, "Stock Below Minimum Level");
    // The printer is not given the request, so nothing of what was asked appears in this heading.
    BelowMinPrint print(c);
    print.page().heading();
    const Result<int64_t> n = below_min_level(c, ask, print);
    if (n) print.end();
    return delivered(c, run, n);
}

}  // namespace acc::stock::reports
