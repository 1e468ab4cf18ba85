// The small stock lists as printed runs (sc_misc_print.h).
#include "stock/windows/sc_misc_print.h"

#include "frame/report/doc_output.h"
#include "frame/report/ledger_report.h"
#include "platform/sys/text.h"
#include "stock/reports/sc_misc_reports.h"

namespace acc::stock::reports {

namespace {

// The picture is six characters, so rates set 8 columns apart keep two blank columns between them.
constexpr const char* percent = "999.99";
// Fourteen characters, which is also the step between the cost, retail and special columns of the
// special prices, so widening it would make those amounts overlap.
constexpr const char* money = "999,999,999.99";

// The top row every heading here begins with: company, title, date and page.
void heading_top(frame::LedgerReportPage& pg, int title_col, const char* title, int date_col, int page_col,
                 const char* sheet_title = "", const char* sheet_date = "", const char* sheet_page = "") {
    pg.line_at("H", 0, 0, Value(pg.company()));
    // The empty argument before the sheet letter is the picture. Just the adjustments heading
    // passes letters here; the other headings leave them at their empty defaults.
    pg.line_at("H", 0, title_col, Value(title), "", sheet_title);
    pg.line_at("H", 0, date_col, Value(pg.today_text()), "", sheet_date);
    pg.line_at("H", 0, page_col, Value(pg.page_text()), "", sheet_page);
}

// ============================================================ discount codes

struct DiscountTwin {
    // Handed to `discount_codes` to choose which set is listed; the other fields are wording and
    // its placing.
    bool purchase;
    const char* run_title;
    const char* heading;
    // Centres the heading on 80 columns: 20 characters from column 30 and 23 characters from
    // column 28 both have their middle at about column 40.
    int heading_col;
    const char* end_name;
};
constexpr DiscountTwin sales_twin{false, "Sales Discount Codes", "SALES DISCOUNT CODES", 30, "Sales Discount Codes"};
constexpr DiscountTwin purchase_twin{true, "Purchase Discount Codes", "PURCHASE DISCOUNT CODES", 28,
                                     "Purchase Discount Codes"};

// The room a note's rows have across the page.
constexpr size_t note_width = 80;

// Level 1 prints one row per code, level 2 adds a row of rates and markups, and level 3 prints a
// labelled block with quantity breaks and notes.
void discount_codes_run(frame::Ctx c, const DiscountTwin& twin, const Value& detail) {
    const int m_detail = discount_detail(detail);
    const DiscountListing l = discount_codes(c, twin.purchase);
    frame::LedgerReportRun run(c, twin.run_title);
    frame::LedgerReportPage pg(c);
    // Stored in the page and called again for later pages, so it works on references to `pg`, `l`,
    // `twin` and `m_detail`, which must all outlive the printing.
    pg.heading = [&] {
        heading_top(pg, twin.heading_col, twin.heading, 55, 73);
        // At level 3 each block carries its own labels, so the page heading is just the top row.
        if (m_detail != 3) {
            pg.line_at("H", 2, 0, Value("Code"));
            pg.line_at("H", 2, 10, Value("Description"));
            pg.line_at("H", 2, 50, Value("Created"));
            pg.line_at("H", 2, 60, Value("Updated"));
        }
        // Ten band names across: 0 to 4 stand over the rates at columns 0 to 32, and 5 to 9 over
        // the markups at columns 40 to 72.
        if (m_detail == 2)
            for (size_t k = 0; k < 10; ++k) pg.line_at("H", 3, static_cast<int>(k * 8), Value(l.bands[k]));
        // Level 2 has used row 3 for the band names, so its heading is closed two rows further
        // down.
        pg.heading_done(m_detail == 2 ? 5 : 3);
    };
    // Printed before the loop, so a listing without codes still has a heading above its end line.
    pg.heading();
    for (const ReportDiscountCode& d : l.codes) {
        if (m_detail != 3) {
            pg.line("D", 0, Value(d.code));
            pg.line("D", 10, Value(d.desc));
            pg.line("D", 50, Value(d.cdate));
            pg.line("D", 60, Value(d.udate));
            if (m_detail == 1) {
                pg.advance(1);
                continue;
            }
            // Stepped directly rather than through `advance`, so that the rates stay with the
            // code's first row; the spacing for the pair is done once, after the loop.
            ++pg.m_line;
            for (size_t k = 0; k < 5; ++k) {
                pg.line("D", static_cast<int>(k * 8), Value(d.rate[k]), percent);
                pg.line("D", static_cast<int>(40 + k * 8), Value(d.mark[k]), percent);
            }
            pg.advance(2, 3);
            continue;
        }
        // Asked before `R` is read, because every row of the block is placed relative to `R`.
        pg.check(12);
        // The block is drawn at fixed offsets, the last being R + 10, while `m_line` stays put; it
        // is set at the end, by one of the two ways out of the loop body.
        const int R = pg.m_line;
        const auto at = [&](int row, int col, const Value& v, const char* pic = "") {
            pg.line_at("D", R + row, col, v, pic);
        };
        at(0, 0, Value("Discount Code: " + d.code));
        at(0, 24, Value("Description: " + d.desc));
        at(2, 0, Value("<---Discount on Retail--->"));
        at(2, 30, Value("<-----Markup on Cost----->"));
        at(2, 61, Value("<-Quantity Breaks->"));
        // Columns here must follow those of the values below. Each "%" sits just after a
        // six-character rate: a rate at 14 fills 14 to 19 and its sign is at 20, and likewise 44
        // with 50 and 73 with 79.
        const std::pair<int, const char*> heads[] = {{0, "Band"},  {6, "Desc."},  {14, "  Disc"},       {20, "%"},
                                                     {22, "Q/B?"}, {30, "Band"},  {36, "Desc."},        {44, "  M/Up"},
                                                     {50, "%"},    {52, "Q/B?"},  {61, "For qty over"}, {73, "  Disc"},
                                                     {79, "%"}};
        for (const auto& [col, t] : heads) at(3, col, Value(t));
        for (size_t k = 0; k < 5; ++k) {
            const int row = 4 + static_cast<int>(k);
            // The digit and five blanks make six characters, so the band name joined on lands
            // under "Desc." at column 6 or 36.
            const std::string digit = std::to_string(k + 1) + "     ";
            at(row, 0, Value(digit + l.bands[k]));
            at(row, 14, Value(d.rate[k]), percent);
            // `rateqb` holds one character per band, and `markqb` likewise for the markups;
            // position k belongs to the band numbered k + 1.
            at(row, 22, Value(text::substr(d.rateqb, k, 1)));
            // The markup bands are the second half of `bands`, so markup band 1 is entry 5.
            at(row, 30, Value(digit + l.bands[5 + k]));
            at(row, 44, Value(d.mark[k]), percent);
            at(row, 52, Value(text::substr(d.markqb, k, 1)));
            at(row, 58, Value(d.qtyb[k]), money);
            at(row, 73, Value(d.qrte[k]), percent);
        }
        at(10, 0, Value("Created on: " + pg.date_text(d.cdate)));
        at(10, 24, Value("by " + d.cwho));
        at(10, 40, Value("Updated on: " + pg.date_text(d.udate)));
        at(10, 64, Value("by " + d.uwho));
        const std::vector<std::string> notes =
            text::trim(d.notes).empty() ? std::vector<std::string>() : frame::wrap_lines(text::rtrim(d.notes), note_width);
        if (notes.empty()) {
            // The block ends at R + 10, so the next code starts after three blank rows.
            pg.m_line = R + 14;
            continue;
        }
        const int n = static_cast<int>(notes.size());
        int q = R + 12;
        // Keeps the caption and all n rows together. With an end line of 60 and 4 rows, q = 50
        // stays: caption on 53, notes on 54 to 57. From q = 51 on, a new page is started.
        if (q >= pg.m_end_line - n - 5) {
            pg.heading();
            // `heading` has moved `m_line`, so q must be taken again or the notes would be placed
            // by the old page's row.
            q = pg.m_line;
        }
        pg.line_at("D", q + 3, 0, Value("Notes:"));
        // Each row as reserved; a note longer than a whole page goes on over the next.
        pg.m_line = q + 4;
        for (const std::string& row : notes) {
            if (pg.m_line > pg.m_end_line) pg.heading();
            pg.line("D", 0, Value(row));
            ++pg.m_line;
        }
        ++pg.m_line;
    }
    ++pg.m_line;
    pg.end_text(twin.end_name, 0);
    run.finish();
}

// ============================================================ special prices

class SpecialPricesPrint : public SpecialPriceSink {
public:
    // The heading callback captures `this`, so the object must stay where it was built; a copy's
    // page would call back into the first object.
    SpecialPricesPrint(frame::Ctx c, bool wide) : wide_(wide), pg_(c, wide) {
        pg_.heading = [this] { sc_special_prices_header(); };
    }

    void sc_special_prices_header() {
        const auto col = [this](int narrow, int wide) { return wide_ ? wide : narrow; };
        heading_top(pg_, col(37, 56), "SPECIAL PRICES LIST", col(70, 110), col(89, 125));
        pg_.line_at("H", 2, 0, Value("Stock Code"));
        pg_.line_at("H", 2, 20, Value("Description"));
        if (wide_) pg_.line_at("H", 2, 47, Value("DiscCode"));
        // This caption and the next two are padded to 14 characters, the width of `money`, so
        // their words end over the last digits.
        pg_.line_at("H", 2, col(47, 55), Value("          Cost"), "R");
        pg_.line_at("H", 2, col(61, 69), Value("        Retail"), "R");
        pg_.line_at("H", 2, col(75, 83), Value("       Special"), "R");
        pg_.line_at("H", 2, col(89, 97), Value("  Type"));
        if (wide_) {
            pg_.line_at("H", 2, 105, Value("Updated"));
            pg_.line_at("H", 2, 115, Value("By"));
            pg_.line_at("H", 2, 123, Value("ReviewDue"));
        }
        pg_.heading_done(3);
        // Set by every heading, including one printed in the middle of a customer's prices, so
        // that `customer` can tell a bare page from a used one.
        fresh_ = true;
    }

    void customer(const SpecialPriceCustomer& cu) override {
        // Starts a new page unless five more rows fit, so that a customer's name is not left alone
        // at the foot. This must come before `fresh_` is read, as the heading sets it.
        if (pg_.m_line + 5 > pg_.m_end_line) sc_special_prices_header();
        // One row down under a heading, two after earlier rows. With `m_line` at 20 on a used
        // page, the name goes on 22 and the prices start on 24.
        pg_.m_line += fresh_ ? 1 : 2;
        pg_.line("D", 0, Value("Customer: " + text::rtrim(cu.accno) + "  " + text::rtrim(cu.name)));
        pg_.m_line += 2;
        fresh_ = false;
    }

    void prices(std::span<const SpecialPriceRow> page) override {
        for (const SpecialPriceRow& r : page) {
            // Cleared for each row, not once per span, because the `advance` below may start a
            // page. If it does so after the last row, the flag stays set for the next customer.
            fresh_ = false;
            // " [ARCHIVED]" is 11 characters, so both cases end alike: 14 + 11 = 25 in the wide
            // layout and 16 + 11 = 27 in the narrow one, where the text reaches column 47 exactly.
            const size_t keep = wide_ ? 25 : 27, keep_archived = wide_ ? 14 : 16;
            const std::string desc =
                r.archived ? text::left(r.desc, keep_archived) + " [ARCHIVED]" : text::left(r.desc, keep);
            pg_.line("D", 0, Value(r.sku));
            pg_.line("D", 20, Value(desc));
            if (wide_) pg_.line("D", 47, Value(r.sdcode));
            const int cost = wide_ ? 55 : 47;
            // Cost and retail are left blank for a row that was not found, while its special price
            // is still printed.
            if (r.found) {
                pg_.line("D", cost, Value(r.cost), money);
                pg_.line("D", cost + 14, Value(r.retail), money);
            }
            pg_.line("D", cost + 28, Value(r.value), money);
            // The word ends before the next column (the edge of the narrow layout).
            pg_.line("D", cost + 42, Value(text::left(r.kind, wide_ ? 8 : 6)));
            if (wide_) {
                pg_.line("D", 105, Value(r.udate));
                pg_.line("D", 115, Value(r.uwho));
                pg_.line("D", 123, Value(r.rdate));
            }
            pg_.advance(1);
        }
    }

    void close() {
        pg_.m_line += 2;
        pg_.end_text("Special Prices", wide_ ? 132 : 95);
    }

private:
    bool wide_;
    bool fresh_ = true;  // nothing printed under the page's heading yet
    frame::LedgerReportPage pg_;
};

// ============================================================ adjustments analysis

class AdjustmentsPrint : public AdjustmentSink {
public:
    // `reason` is only tested for being blank here, to word the heading; the selection itself is
    // made by `adjustments_analysis`.
    AdjustmentsPrint(frame::Ctx c, std::string_view reason, Date from, Date to)
        : specific_(!text::trim(reason).empty()), from_(from), to_(to), pg_(c) {
        pg_.page_digits = 4;
        pg_.heading = [this] { sc_adjustments_analysis_header(); };
    }

    void sc_adjustments_analysis_header() {
        heading_top(pg_, 34, "STOCK ADJUSTMENTS ANALYSIS", 70, 86, "C", "E", "F");
        pg_.line_at("H", 2, 0,
                    Value("Stock movements between " + pg_.date_text(from_) + " and " + pg_.date_text(to_)), "", "A");
        if (specific_) pg_.line_at("H", 2, 60, Value("For specific reason:"), "", "E");
        pg_.line_at("H", 4, 5, Value("Date"), "", "A");
        pg_.line_at("H", 4, 15, Value("Stock Code"), "", "B");
        pg_.line_at("H", 4, 35, Value("Description"), "", "C");
        pg_.line_at("H", 4, 80, Value("      Quantity"), "R", "D");
        pg_.heading_done(6);
    }

    void reason(const frame::CodeRow& r) override {
        pg_.line("D", 0, Value(r.desc), "", "A");
        pg_.m_line += 2;
    }

    void movements(std::span<const ReportAdjustment> page) override {
        for (const ReportAdjustment& a : page) {
            pg_.line("D", 5, Value(a.date), "", "A");
            // A movement whose item is not found keeps its row, with code and description blank,
            // so its quantity still shows.
            pg_.line("D", 15, Value(a.item_found ? a.sku : std::string()), "", "B");
            pg_.line("D", 35, Value(a.item_found ? a.desc : std::string()), "", "C");
            pg_.line("D", 80, Value(a.qty), money, "D");
            // The page turns as soon as the end line is reached, so the next row or reason always
            // starts on a usable line.
            if (++pg_.m_line >= pg_.m_end_line) sc_adjustments_analysis_header();
        }
    }

    void reason_end() override {
        pg_.m_line += 3;
        // A reason needs its name and, two rows lower, its first movement. With an end line of 60,
        // a name on 56 has its movement on 58; from 57 on, a new page is taken.
        if (pg_.m_line >= pg_.m_end_line - 3) sc_adjustments_analysis_header();
    }

    void close() {
        pg_.m_line += 2;
        pg_.end_text("Stock Adjustments Analysis", 94);
    }

private:
    bool specific_;
    Date from_, to_;
    frame::LedgerReportPage pg_;
};

}  // namespace

void sc_manufacturers(frame::Ctx c) {
    const std::vector<frame::CodeRow> rows = manufacturers(c);
    frame::LedgerReportRun run(c, "Manufacturers List");
    frame::LedgerReportPage pg(c);
    pg.heading = [&] {
        heading_top(pg, 31, "MANUFACTURERS LIST", 55, 73);
        pg.line_at("H", 2, 0, Value("Code"));
        pg.line_at("H", 2, 10, Value("Manufacturer"));
        pg.heading_done(3);
    };
    pg.heading();
    for (const frame::CodeRow& r : rows) {
        pg.line("D", 0, Value(r.code));
        pg.line("D", 10, Value(r.desc));
        pg.advance(1);
    }
    ++pg.m_line;
    pg.end_text("Manufacturers", 0);
    run.finish();
}

void sc_sales_discount_codes(frame::Ctx c, const Value& detail) { discount_codes_run(c, sales_twin, detail); }
void sc_purchase_discount_codes(frame::Ctx c, const Value& detail) { discount_codes_run(c, purchase_twin, detail); }

// `special_prices` drives the printing by calling back into `print`. The first heading must come
// before it and `close` after it, and `finish` comes last, once the end line is on the page.
void sc_special_prices(frame::Ctx c, int nreporttype) {
    frame::LedgerReportRun run(c, "Special Prices List");
    SpecialPricesPrint print(c, nreporttype == 2);
    print.sc_special_prices_header();
    special_prices(c, print);
    print.close();
    run.finish();
}

void sc_adjustments_analysis(frame::Ctx c, std::string_view reason, Date from, Date to) {
    frame::LedgerReportRun run(c, "Stock Adjustments Analysis Report");
    AdjustmentsPrint print(c, reason, from, to);
    print.sc_adjustments_analysis_header();
    adjustments_analysis(c, reason, from, to, print);
    print.close();
    run.finish();
}

}  // namespace acc::stock::reports
