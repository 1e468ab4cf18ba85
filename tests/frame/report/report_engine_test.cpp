// The text report engine: a three-page report checked line by line (headings on every
// page, masks with the regional separators, totals, the closing line), values and masks,
// multi-line texts, abandoning a run, the device list, one run delivered to the file,
// HTML and hooked devices, and a list sent to a spreadsheet; the pages handed to the
// viewer and the files while the run goes on, and taken back when it is abandoned.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <tuple>

#include "data/tables.h"
#include "frame/report/ledger_report.h"
#include "frame/report/report_engine.h"
#include "frame/report/report_internal.h"
#include "frame/report/report_number.h"
#include "frame/report/report_store.h"
#include "frame/report/saved_reports.h"
#include "support/frame_fixture.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

class ReportTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        register_saved_report_windows(registry);
        create("ac_st");
        {
            db::DataSession ds(app->environment());
            db::Cursor& st = ds.open("ac_st");
            for (int i = 0; i < 250; ++i) st.append_blank();
            st.go(data::ac_st::lines_per_page);
            st.replace("st_num", Decimal(12));  // lines per page: details on lines 4 to 12
            st.go(data::counter::report_run);
            st.replace("st_num", Decimal(1));
        }
        change_company(*app, [&](CompanyContext& c) { c.app_company = "Smith & Sons"; });
        app->display.number_pt = ',';
        app->display.number_sp = '.';
        app->display.mark = '.';
        app->program.reptemp_path = root + "/temp";
        app->program.clock = [] { return DateTime(Date::from_ymd(2024, 3, 5), 9 * 3600 + 30 * 60); };
        c = std::make_unique<db::DataSession>(app->environment());
        app_get_report_types(*app);
    }
    void TearDown() override {
        c.reset();
        FrameTest::TearDown();
    }
    Ctx ctx() { return Ctx{*app, *c, "report_test"}; }
    int device_index(const std::string& code) {
        for (int i = 1; i <= app->report.device_top; ++i)
            if (report_device_code(*app, i) == code) return i;
        ADD_FAILURE() << "no device " << code;
        return 0;
    }

    // A customer balance report: its header procedure restarts every page at line 0.
    void run_balances(int customers) {
        Session& s = *app;
        ReportPageState p{.m_end_line = report_end_line(ctx())};
        report_start(s, "Customer Balances");
        auto header = [&] {
            report_line(s, "H", 0, 0, Value(s.company().app_company));
            report_line(s, "H", 0, 25, Value("CUSTOMER BALANCES"));
            report_line(s, "H", 0, 50, Value("Page" + text::pad_left(std::to_string(p.m_page), 3)));
            report_line(s, "H", 2, 0, Value("Account"), "", "A");
            report_line(s, "H", 2, 10, Value("Name"), "", "B");
            report_line(s, "H", 2, 44, Value("Balance"), "R", "C");
            p.m_line = 4;
            ++p.m_page;
        };
        header();
        Decimal total;
        for (int i = 1; i <= customers; ++i) {
            Decimal bal = Decimal::parse("1234.50") * Decimal(i);
            if (i % 5 == 0) bal = -bal;
            char code[8];
            std::snprintf(code, sizeof code, "C%04d", i);
            report_line(s, "D", p.m_line, 0, Value(std::string(code)), "", "A");
            report_line(s, "D", p.m_line, 10, Value("Customer " + std::to_string(i)), "", "B");
            report_line(s, "D", p.m_line, 37, Value(bal), "999,999,999.99", "C");
            total = total + bal;
            if (++p.m_line > p.m_end_line) header();
        }
        report_line(s, "T", p.m_line + 1, 37, Value(total), "999,999,999.99", "C");
        report_center(s, p.m_line + 3, "***  end of Customer Balances report  ***", 51);
        report_end(ctx());
    }

    std::unique_ptr<db::DataSession> c;
};

const std::string page_head[] = {
    "Smith & Sons             CUSTOMER BALANCES        Page  ",
    "",
    "Account   Name                              Balance",
    "",
};

TEST_F(ReportTest, ThreePagesWithHeadingsMasksAndTotals) {
    app->report.output = device_index(device::clipboard);
    run_balances(25);
    EXPECT_FALSE(app->report.running);

    auto run = read_stored_report(ctx(), 1);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->title, "Customer Balances");
    ASSERT_EQ(run->pages.size(), 3u);
    // Nine details a page (lines 4 to 12), the last page holds seven, a total and the end line.
    EXPECT_EQ(run->pages[0].size(), 13u);
    EXPECT_EQ(run->pages[1].size(), 13u);
    ASSERT_EQ(run->pages[2].size(), 15u);
    for (int p = 0; p < 3; ++p) {
        const auto& page = run->pages[static_cast<size_t>(p)];
        EXPECT_EQ(page[0].text, page_head[0] + std::to_string(p + 1)) << "page " << p + 1;
        for (int l = 1; l < 4; ++l) EXPECT_EQ(page[static_cast<size_t>(l)].text, page_head[l]) << "page " << p + 1;
        EXPECT_EQ(page[0].kind, 'H');
        EXPECT_EQ(page[4].kind, 'D');
    }
    EXPECT_EQ(run->pages[0][4].text, "C0001     Customer 1                       1.234,50");
    EXPECT_EQ(run->pages[0][8].text, "C0005     Customer 5                      -6.172,50");
    EXPECT_EQ(run->pages[1][4].text, "C0010     Customer 10                    -12.345,00");
    EXPECT_EQ(run->pages[2][10].text, "C0025     Customer 25                    -30.862,50");
    EXPECT_EQ(run->pages[2][11].text, "");
    EXPECT_EQ(run->pages[2][12].text, "                                         216.037,50");
    EXPECT_EQ(run->pages[2][12].kind, 'T');
    EXPECT_EQ(run->pages[2][14].text, "     ***  end of Customer Balances report  ***");

    // The header of the kept run.
    db::DataSession ds(app->environment());
    db::Cursor& rh = ds.open("ac_rh");
    ASSERT_TRUE(rh.go(1));
    EXPECT_EQ(rh.trimmed("rh_name"), "Customer Balances");
    EXPECT_EQ(rh.date("rh_date"), Date::from_ymd(2024, 3, 5));
    EXPECT_EQ(rh.text("rh_time"), "09:30");
    EXPECT_EQ(rh.number("rh_lines"), Decimal(41));
    EXPECT_EQ(rh.text("rh_code"), "       1");
    // The clipboard got the whole run.
    EXPECT_EQ(ui.clipboard.substr(0, page_head[0].size() + 3), page_head[0] + "1\r\n");
}

TEST_F(ReportTest, ValuesThroughMasksUseTheRegionalSeparators) {
    struct Case {
        Value value;
        const char* picture;
        const char* shown;
    } cases[] = {
        {Value(Decimal::parse("1234567.891")), "999,999,999.99", "  1.234.567,89"},
        {Value(Decimal::parse("-1234.5")), "999,999.99", " -1.234,50"},
        {Value(Decimal::parse("999.5")), "999,999", "  1.000"},
        {Value(Decimal(0)), "@z 999,999,999.99", "              "},
        {Value(Decimal::parse("0.5")), "999.99", "  0,50"},
        {Value(Decimal::parse("12.34567")), "999.9999", " 12,3457"},
        {Value(42), "@b 99", "42"},
        {Value(7), "@b 99", "7 "},
        {Value(Decimal(1234567)), "999,999", "*******"},
        {Value(Decimal::parse("-999")), "999", "***"},
        {Value(Decimal::parse("12.50")), "", "12,50"},
        {Value(Date::from_ymd(2024, 3, 5)), "", "05.03.24"},
        {Value(Date::from_ymd(2024, 3, 5)), "99/99/99", "05.03.24"},
        {Value(Decimal::parse("15.5")), "R", "15,5"},
        {Value(Decimal::parse("0.004")), "@Z 999.99", "      "},
        {Value(Decimal::parse("-0.5")), "@zb 999.99", "-0,50 "},
        {Value(Decimal::parse("-12")), "99", "**"},
        {Value(Decimal::parse("-123")), "9,999", " -123"},
        {Value(Decimal::parse("-1234")), "9,999", "*****"},
        {Value(Decimal::parse("1234")), "9,999", "1.234"},
        {Value(Decimal::parse("12345678")), "9999,999,999", "  12.345.678"},
        {Value(Decimal::parse("-5")), "$999", "$ -5"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(report_format(*app, k.value, k.picture), k.shown) << k.value.to_display() << " " << k.picture;
        // Written straight into a row: the same text, right-aligned at the mask's width.
        if (k.value.kind() != Value::Kind::Number) continue;
        std::string row = "row ";
        append_number(row, app->number_formats(), k.value.number(), k.picture);
        EXPECT_EQ(row, "row " + text::pad_left(k.shown, text::length(k.picture))) << k.picture;
        // Through the picture taken apart once, as a long report's rows write it.
        std::string amount = "row ";
        append_amount(amount, app->number_formats(), k.value.number(), AmountPicture(k.picture));
        EXPECT_EQ(amount, "row " + std::string(k.shown)) << k.picture;
    }
    // Through report_line in one run, the picture changing from row to row, a sheet
    // column given with blanks and in small letters, a text cell kept without its blanks.
    report_start(*app, "Masks");
    int at = 0;
    for (const auto& k : cases) report_line(*app, "D", at++, 0, k.value, k.picture, " b ");
    report_line(*app, "D", at, 0, Value("  Widget "), "", "C");
    const std::vector<ReportLine>& page = report_engine(*app).run->pages.back();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(page[i].text, cases[i].shown) << cases[i].picture;
        ASSERT_EQ(page[i].cells.size(), 1u);
        EXPECT_EQ(page[i].cells[0].column, "B");
        EXPECT_EQ(page[i].cells[0].format, std::string(cases[i].picture) == "R" ? "R" : "");
    }
    EXPECT_EQ(page[std::size(cases)].text, "  Widget ");
    EXPECT_EQ(page[std::size(cases)].cells[0].value.text(), "Widget");
    report_clear(*app);
    // A list's amounts: right-aligned in the mask's width, too wide as asterisks, a
    // zero blank when asked.
    EXPECT_EQ(list_amount(*app, Decimal::parse("-1234.5"), "999,999,999.99"), "     -1.234,50");
    EXPECT_EQ(list_amount(*app, Decimal(12), "999,999,999"), "         12");
    EXPECT_EQ(list_amount(*app, Decimal(1234567), "999,999"), "*******");
    EXPECT_EQ(list_amount(*app, Decimal(0), "999.99", true), "      ");
    app->display.date_format = DateOrder::MDY;
    app->display.mark = '/';
    EXPECT_EQ(report_format(*app, Value(Date::from_ymd(2024, 3, 5)), ""), "03/05/24");
    // A fixed column counts characters, not bytes.
    EXPECT_EQ(fixed("Widget", 4), "Widg");
    EXPECT_EQ(fixed("Nut", 5), "Nut  ");
    EXPECT_EQ(fixed("Caf\u00e9 cr\u00e8me", 6), "Caf\u00e9 c");
    EXPECT_EQ(fixed("Cr\u00e8me", 7), "Cr\u00e8me  ");
    std::string row = "|";
    append_fixed(row, "Bolt", 6);
    append_fixed(row, "M\u00fcller", 3);
    EXPECT_EQ(row, "|Bolt  M\u00fcl");
}

TEST_F(ReportTest, SharedLinesMultiLineTextsAndANewPageOnlyWhenGoingBack) {
    Session& s = *app;
    s.report.memo_width = 20;
    s.report.output = device_index(device::clipboard);
    report_start(s, "Notes");
    report_line(s, "D", 0, 0, Value("Left"));
    report_line(s, "D", 0, 31, Value("Right"));
    int n = report_line(s, "D", 1, 4, Value("The first line of notes\r\nsecond\r\n\r\nlast"));
    EXPECT_EQ(n, 5);  // wrapped at 20, then each line break
    report_line(s, "D", 3, 30, Value("beside"));  // back within the page, not to line 0
    report_line(s, "D", 0, 0, Value("Next page"));
    report_end(ctx());
    auto run = read_stored_report(ctx(), 1);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->pages.size(), 2u);  // line 3 after line 1 continues the page; back to 0 begins one
    std::vector<std::string> first;
    for (auto& l : run->pages[0]) first.push_back(l.text);
    EXPECT_EQ(first, (std::vector<std::string>{"Left                           Right", "    The first line of",
                                               "    notes", "    second                    beside", "",
                                               "    last"}));
    EXPECT_EQ(run->pages[1][0].text, "Next page");
}

// Texts written over a shared line keep each character's column, whether the line and
// the text are plain ASCII or not.
TEST_F(ReportTest, TextsOverALineKeepTheirColumns) {
    struct Put {
        int col;
        const char* text;
    };
    struct Case {
        std::vector<Put> puts;
        const char* line;
    };
    const std::vector<Case> cases = {
        {{{0, "abcdefgh"}, {2, "XY"}}, "abXYefgh"},                      // within the line
        {{{0, "abcd"}, {2, "XYZW"}}, "abXYZW"},                          // past its end
        {{{0, "ab"}, {5, "X"}}, "ab   X"},                               // after a gap
        {{{0, "abcdef"}, {1, "\u00e9\u00e8"}}, "a\u00e9\u00e8def"},     // accented over plain
        {{{0, "\u00e9\u00e8abcd"}, {3, "X"}, {1, "Y"}}, "\u00e9YaXcd"},  // plain over accented
        {{{0, "\u00fc"}, {3, "Z"}}, "\u00fc  Z"},                         // a gap after an accented line
        {{{0, "abc"}, {1, ""}}, "abc"},                                  // nothing written
        {{{0, "abcd\u00e9"}, {1, "XY"}}, "aXYd\u00e9"},                  // plain before an accented tail
        {{{0, "abcd\u00e9f"}, {1, "\u00e8"}}, "a\u00e8cd\u00e9f"},      // accented before an accented tail
        {{{0, "ab\u00e9cd"}, {1, "XY"}}, "aXYcd"},                       // plain over an accented letter
    };
    Session& s = *app;
    s.report.output = device_index(device::clipboard);
    // Each case through report_line, and through report_text and one row of pieces on a
    // second page whose line takes the room of a longer line of the first.
    enum Way { by_line, by_text, by_row };
    for (const Way way : {by_line, by_text, by_row})
        for (const Case& c : cases) {
            report_start(s, "Columns");
            const bool fast = way != by_line;
            if (fast) report_text(s, 'D', 1, 0, "a first page's line longer than the cases' lines");
            std::optional<ReportRow> row;
            for (const Put& p : c.puts) {
                if (way == by_row && !row) row.emplace(s, 'D', 0);
                if (way == by_row) row->text(p.col, p.text);
                else if (way == by_text) report_text(s, 'D', 0, p.col, p.text);
                else report_line(s, "D", 0, p.col, Value(p.text));
            }
            row.reset();
            report_end(ctx());
            std::optional<ReportRun> run;
            for (int64_t r = 1; read_stored_report(ctx(), r); ++r) run = read_stored_report(ctx(), r);
            ASSERT_TRUE(run);
            EXPECT_EQ(run->pages.at(fast ? 1 : 0).at(0).text, c.line) << c.puts.back().text << " " << way;
        }
}

// The masks of the grouped shape take a way of their own: it writes what the general
// masking writes for every amount, with either regional form, fitting or not.
TEST(GroupedMask, WritesWhatTheGeneralMaskingWrites) {
    struct Shape {
        const char* mask;
        GroupedMask grouped;
    } shapes[] = {
        {"999,999,999.99", {11, true, true}}, {"9,999.99", {5, true, true}}, {"999,999,999", {11, true, false}},
        {"9999.9999", {4, false, true}},      {"9", {1, false, false}},      {"99.", {2, false, true}},
        {"9,999,999,999,999.99", {17, true, true}}, {"99,999", {6, true, false}},
        // Other shapes go the general way.
        {"9999,999,999", {}}, {",999.99", {}}, {"999,99.99", {}}, {"9999,99", {}}, {".99", {}}, {"", {}},
        {"$999", {}}, {"999.9-", {}}, {"999.99.9", {}}, {"99/99/99", {}}, {"X999", {}},
    };
    const char* amounts[] = {"0", "0.004", "-0.004", "0.005", "-0.005", "1", "-1", "12.5", "-12.5", "999.994",
                             "999.995", "-999.995", "1234", "-1234", "9999.99", "-9999.99", "12345.678", "-123456",
                             "1234567.891", "-1234567.891", "999999999.99", "-99999999.99", "-999999999.99",
                             "1000000000", "123456789012345.67", "-12345678901234567890.12"};
    const NumberFormats formats[] = {NumberFormats{}, NumberFormats{DateFormat{}, ',', '.'}};
    for (const Shape& sh : shapes) {
        const GroupedMask g = grouped_mask(sh.mask);
        EXPECT_EQ(std::tuple(g.whole, g.commas, g.point), std::tuple(sh.grouped.whole, sh.grouped.commas, sh.grouped.point))
            << sh.mask;
        if (!g.whole) continue;
        const int decimals = picture_parts(sh.mask).decimals;
        for (const NumberFormats& f : formats)
            for (const char* a : amounts) {
                std::string general = "row ", grouped = "row ";
                const Decimal v = Decimal::parse(a);
                const bool fits = report_detail::append_masked(general, f, v, sh.mask);
                EXPECT_EQ(report_detail::append_grouped(grouped, f, v, g, decimals), fits) << sh.mask << " " << a;
                EXPECT_EQ(grouped, general) << sh.mask << " " << a;
            }
    }
}

// A row's amounts come out as report_line writes them through the same picture (in the
// fixture's regional separators), whether they go past the end of a plain line (written
// there in place), over what it holds, or onto a line that is not plain ASCII.
TEST_F(ReportTest, RowAmountsStandAsReportLineWritesThem) {
    struct Case {
        const char* before;  // a text at column 0 first
        int col;
        Decimal amount;
        const char* picture;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"Net", 5, Decimal::from_scaled(123456, 2), "999,999.99", "Net    1.234,56"},   // past the end
        {"Net", 3, Decimal::from_scaled(-1200, 2), "999,999.99", "Net    -12,00"},     // right at the end
        {"abcdefghijklmnopq", 2, Decimal(7), "999.99", "ab  7,00ijklmnopq"},           // over the line
        {"Net", 4, Decimal(0), "@Z 999.99", "Net       "},                            // blank zero
        {"Net", 4, Decimal(123456), "999.99", "Net ******"},                          // too large
        {"\u00e9t\u00e9", 4, Decimal(5), "99.99", "\u00e9t\u00e9  5,00"},                // an accented line
    };
    Session& s = *app;
    s.report.output = device_index(device::clipboard);
    for (const bool by_row : {false, true})
        for (const Case& c : cases) {
            report_start(s, "Amounts");
            if (by_row) {
                ReportRow row(s, 'D', 0);
                row.text(0, c.before);
                row.amount(c.col, c.amount, AmountPicture(c.picture));
            } else {
                report_line(s, "D", 0, 0, Value(c.before));
                report_line(s, "D", 0, c.col, Value(c.amount), c.picture);
            }
            report_end(ctx());
            std::optional<ReportRun> run;
            for (int64_t r = 1; read_stored_report(ctx(), r); ++r) run = read_stored_report(ctx(), r);
            ASSERT_TRUE(run);
            EXPECT_EQ(run->pages.at(0).at(0).text, c.line) << c.before << " " << c.picture << " " << by_row;
        }
}

// A row's texts and dates stand as report_line writes them: a text of more than a byte a
// character anywhere in it (its first word, its last, a text shorter than a word) takes
// the line off the plain way, and the piece after it lands at its character's column.
TEST_F(ReportTest, RowTextsStandAsReportLineWritesThem) {
    Session& s = *app;
    std::vector<std::string> texts = {"", "plain", "exactly8", "sixteen bytes ok", "\x7f del"};
    for (size_t n = 1; n <= 17; ++n)
        for (size_t at = 0; at < n; ++at) texts.push_back(std::string(at, 'a') + "\u00e9" + std::string(n - 1 - at, 'z'));
    const Date day = Date::from_ymd(2024, 3, 5);
    const auto made = [&](bool by_row) {
        report_start(s, "Texts");
        for (size_t i = 0; i < texts.size(); ++i) {
            const int line = static_cast<int>(i);
            if (by_row) {
                ReportRow row(s, 'D', line);
                row.text(0, texts[i]);
                row.text(20, "end");
                row.date(24, day);
                row.date(33, Date());
            } else {
                report_line(s, "D", line, 0, Value(texts[i]));
                report_line(s, "D", line, 20, Value("end"));
                report_line(s, "D", line, 24, Value(day));
                report_line(s, "D", line, 33, Value(Date()));
            }
        }
        std::vector<std::string> lines;
        for (const ReportLine& l : report_engine(s).run->pages.back()) lines.push_back(l.text);
        report_clear(s);
        return lines;
    };
    const std::vector<std::string> by_line = made(false), by_row = made(true);
    EXPECT_EQ(by_line.at(1), "plain               end 05.03.24         ");
    EXPECT_EQ(by_row, by_line);
}

// A row's pieces with sheet columns make the lines and the cells report_line makes: the
// column named in capitals without blanks, a text's cell without its blanks, an amount's
// the number, whether the line stays plain ASCII or not, a text with a line break too.
TEST_F(ReportTest, RowCellsStandAsReportLineMakesThem) {
    struct Piece {
        int col;
        const char* text;  // null: the amount
        Decimal amount;
        const char* sheet;
    };
    const std::vector<std::vector<Piece>> rows = {
        {{0, " ABB001 ", {}, "A"}, {10, "Abbott", {}, "B"}, {47, nullptr, Decimal(-10), "C"}, {51, nullptr, Decimal(7), " d "}},
        {{0, "\u00e9t\u00e9 ", {}, "A"}, {8, nullptr, Decimal(12), "B"}, {14, "Caf\u00e9", {}, "c"}},
        {{0, "two\nlines", {}, "A"}, {12, nullptr, Decimal(3), "B"}},
    };
    const AmountPicture picture("9999");
    Session& s = *app;
    const auto made = [&](bool by_row) {
        report_start(s, "Cells");
        int line = 0;
        for (const std::vector<Piece>& r : rows) {
            std::optional<ReportRow> row;
            if (by_row) row.emplace(s, 'D', line);
            for (const Piece& p : r) {
                if (by_row && p.text) row->text(p.col, p.text, p.sheet);
                else if (by_row) row->amount(p.col, p.amount, picture, p.sheet);
                else report_line(s, "D", line, p.col, p.text ? Value(p.text) : Value(p.amount), p.text ? "" : "9999", p.sheet);
            }
            line += 3;
        }
        std::vector<ReportLine> page = report_engine(s).run->pages.back();
        report_clear(s);
        return page;
    };
    const std::vector<ReportLine> by_line = made(false), by_row = made(true);
    ASSERT_EQ(by_row.size(), by_line.size());
    for (size_t i = 0; i < by_line.size(); ++i) {
        EXPECT_EQ(by_row[i].text, by_line[i].text) << i;
        ASSERT_EQ(by_row[i].cells.size(), by_line[i].cells.size()) << i;
        for (size_t k = 0; k < by_line[i].cells.size(); ++k) {
            EXPECT_EQ(by_row[i].cells[k].column, by_line[i].cells[k].column) << i << " " << k;
            EXPECT_EQ(by_row[i].cells[k].value, by_line[i].cells[k].value) << i << " " << k;
            EXPECT_EQ(by_row[i].cells[k].format, by_line[i].cells[k].format) << i << " " << k;
        }
    }
    ASSERT_EQ(by_row.at(0).cells.size(), 4u);
    EXPECT_EQ(by_row[0].text.substr(0, 16), " ABB001   Abbott");
    EXPECT_EQ(by_row[0].text.substr(47), " -10   7");
    EXPECT_EQ(by_row[0].cells[0].value, Value("ABB001"));
    EXPECT_EQ(by_row[0].cells[2].value, Value(Decimal(-10)));
    EXPECT_EQ(by_row[0].cells[3].column, "D");
    EXPECT_EQ(by_row.at(3).cells.at(2).column, "C");
    EXPECT_EQ(by_row.at(6).cells.at(0).value, Value("two\nlines"));
    EXPECT_EQ(by_row.at(7).text, "lines");
}

TEST_F(ReportTest, ClearAbandonsTheRunAndKeepsNothing) {
    report_start(*app, "Customer Statement A/c: C0001");
    EXPECT_TRUE(app->report.running);
    report_line(*app, "H", 0, 0, Value("Statement"));
    report_clear(*app);
    EXPECT_FALSE(app->report.running);
    ensure_report_store(*app);
    db::DataSession ds(app->environment());
    EXPECT_EQ(ds.open("ac_rh").count(), 0);
    EXPECT_EQ(ds.open("ac_rd").count(), 0);
    EXPECT_TRUE(ui.messages().empty());
}

// The lines of a run abandoned mid-page lend their room to the next run's (the viewer
// gives back the room of the page it took): each new line holds its own texts alone,
// shorter or longer than the one before it at its place.
TEST_F(ReportTest, ARunAfterAnAbandonedOneShowsOnlyItsOwnTexts) {
    const std::string wide(90, 'W');
    int64_t kept = 0;
    for (const bool page_2 : {false, true})
        for (const char* code : {device::clipboard, device::view_text}) {
            SCOPED_TRACE(std::string(code) + (page_2 ? " on page 2" : " on page 1"));
            app->report.output = device_index(code);
            report_start(*app, "Abandoned");
            for (int line = 0; line < 4; ++line) report_line(*app, "D", line, 0, Value(wide));
            report_line(*app, "D", 6, 10, Value("after a gap " + wide));
            if (page_2) report_line(*app, "D", 0, 0, Value("x"));  // page 1 handed over
            report_clear(*app);
            EXPECT_EQ(app->forms_open("app_report_view"), 0);
            EXPECT_GE(report_engine(*app).spare_texts.size(), 5u);
            EXPECT_GE(report_engine(*app).spare_page.capacity(), 7u);

            report_start(*app, "Next");
            report_line(*app, "D", 0, 0, Value("short"));
            report_line(*app, "D", 1, 5, Value("indented"));
            report_line(*app, "D", 3, 0, Value(wide + " and more"));
            report_line(*app, "D", 4, 2, Value("x"));
            report_end(ctx());
            auto run = read_stored_report(ctx(), ++kept);
            ASSERT_TRUE(run);
            ASSERT_EQ(run->pages.size(), 1u);
            std::vector<std::string> lines;
            for (auto& l : run->pages[0]) lines.push_back(l.text);
            EXPECT_EQ(lines, (std::vector<std::string>{"short", "     indented", "", wide + " and more", "  x"}));
            app->release_all();
        }
}

TEST_F(ReportTest, DeviceListsUserBeforeSystemBeforeStandard) {
    EXPECT_EQ(app->report.types.front(), "View (text)");
    EXPECT_EQ(app->report.device_top, app->report.std_top);
    create("sys_st");
    create("sys_us");
    auto entry = [](const std::string& name, const std::string& code) {
        return text::pad_right(name, 15) + text::pad_right(code, 8);
    };
    {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("sys_st");
        st.append_blank();
        st.append_blank();
        st.replace("st_mem", entry("Print", "PRINT") + entry("Office Laser", "LASER2") + std::string(23, ' ') +
                                 entry("Ignored", "VIEWT"));
    }
    EXPECT_EQ(app_get_report_types(*app), 2);
    EXPECT_EQ(app->report.types, (std::vector<std::string>{"Print", "Office Laser"}));
    EXPECT_EQ(app->report.device, (std::vector<std::string>{"PRINT", "LASER2"}));
    {
        db::DataSession ds(app->environment());
        ds.open("sys_us").append({{"us_who", "TEST  "}, {"us_output", entry("Screen", "VIEWT")}});
    }
    EXPECT_EQ(app_get_report_types(*app), 1);
    EXPECT_EQ(report_device_code(*app, 1), "VIEWT");
    EXPECT_EQ(report_type_name(*app, 1), "Screen");
}

TEST_F(ReportTest, OneRunToTextFileCsvAndHtml) {
    const std::string txt = root + "/balances.txt", csv = root + "/balances.csv", html = root + "/balances.html";
    app->report.output = device_index(device::file_text);
    ui.answer_file(txt);
    run_balances(25);
    const std::string text_out = slurp(txt);
    EXPECT_EQ(text_out.substr(0, page_head[0].size() + 3), page_head[0] + "1\r\n");
    EXPECT_EQ(std::count(text_out.begin(), text_out.end(), '\f'), 2);
    EXPECT_EQ(std::count(text_out.begin(), text_out.end(), '\n'), 41);
    EXPECT_NE(text_out.find("\r\n\fSmith & Sons             CUSTOMER BALANCES        Page  2\r\n"), std::string::npos);

    // The same kept run, sent again.
    ASSERT_TRUE(report_load(ctx(), 1));
    app->report.output = device_index(device::file_csv);
    ui.answer_file(csv);
    ASSERT_TRUE(report_output_to_user(ctx()));
    const std::string csv_out = slurp(csv);
    std::vector<std::string> rows;
    std::stringstream ss(csv_out);
    for (std::string r; std::getline(ss, r);) rows.push_back(r);
    ASSERT_EQ(rows.size(), 27u);  // the heading once, 25 customers, the total
    EXPECT_EQ(rows[0], "Account,Name,Balance\r");
    EXPECT_EQ(rows[1], "C0001,Customer 1,1234.50\r");
    EXPECT_EQ(rows[5], "C0005,Customer 5,-6172.50\r");
    EXPECT_EQ(rows[26], ",,216037.50\r");

    app->report.output = device_index(device::file_html);
    ui.answer_file(html);
    ASSERT_TRUE(report_output_to_user(ctx()));
    const std::string html_out = slurp(html);
    size_t pres = 0;
    for (size_t at = html_out.find("<pre>"); at != std::string::npos; at = html_out.find("<pre>", at + 1)) ++pres;
    EXPECT_EQ(pres, 3u);
    EXPECT_NE(html_out.find("<title>Customer Balances</title>"), std::string::npos);
    EXPECT_NE(html_out.find("<pre>Smith &amp; Sons             CUSTOMER BALANCES        Page  3\n"), std::string::npos);
    EXPECT_TRUE(ui.all_used());
}

TEST_F(ReportTest, PdfPrintEmailAndSpreadsheetHooksGetTheRun) {
    auto& d = report_engine(*app).delivery;
    std::vector<std::pair<output::TextDocument, std::string>> pdfs;
    std::vector<std::string> printers;
    std::vector<EmailMessage> mails;
    output::Sheet sheet;
    SheetFormats formats;
    std::string sheet_path;
    d.pdf_file = [&](output::TextPages& pages, const std::string& path) {
        const output::TextDocument doc = output::whole_document(pages);
        pdfs.emplace_back(doc, path);
        return true;
    };
    d.print = [&](output::TextPages&, const std::string& printer) {
        printers.push_back(printer);
        return true;
    };
    d.email = [&](const EmailMessage& m) {
        mails.push_back(m);
        return true;
    };
    d.xlsx_file = [&](const output::Sheet& s, const SheetFormats& f, const std::string& path) {
        sheet = s;
        formats = f;
        sheet_path = path;
        return true;
    };

    app->report.output = device_index(device::file_pdf);
    ui.answer_file(root + "/balances.pdf");
    run_balances(25);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs[0].second, root + "/balances.pdf");
    const output::TextDocument& doc = pdfs[0].first;
    EXPECT_EQ(doc.title, "Customer Balances");
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.pages[1].lines[0], page_head[0] + "2");
    EXPECT_EQ(doc.pages[2].lines.back(), "     ***  end of Customer Balances report  ***");

    ASSERT_TRUE(report_load(ctx(), 1));
    app->report.output = device_index(device::spreadsheet);
    ASSERT_TRUE(report_output_to_user(ctx()));
    ASSERT_EQ(sheet.rows.size(), 27u);
    EXPECT_EQ(sheet.rows[0], (std::vector<Value>{Value("Account"), Value("Name"), Value("Balance")}));
    EXPECT_EQ(formats[0][2], "R");
    EXPECT_EQ(sheet.rows[1][2], Value(Decimal::parse("1234.50")));
    EXPECT_EQ(sheet.rows[26][2], Value(Decimal::parse("216037.50")));
    EXPECT_EQ(std::filesystem::path(sheet_path).parent_path(), std::filesystem::path(root + "/temp"));
    EXPECT_EQ(ui.shell_opened, (std::vector<std::string>{sheet_path}));

    // Printing: the default printer, a chosen one, an installed one by its name.
    app->report.output = device_index(device::print);
    report_output_to_user(ctx());
    app->report.output = device_index(device::select);
    ui.answer_printer("Office Laser");
    report_output_to_user(ctx());
    app->report.types.push_back("Back Office");
    app->report.device.push_back("BACKOFF");
    app->report.output = static_cast<int>(app->report.types.size());
    report_output_to_user(ctx());
    EXPECT_EQ(printers, (std::vector<std::string>{"", "Office Laser", "Back Office"}));

    // E-mail goes to the run's recipient, recorded against its account.
    app->report.output = device_index(device::email_pdf);
    report_start(*app, "Customer Statement A/c: C0001");
    app->report.email = "accounts@example.com";
    app->report.info = "S      42";
    report_line(*app, "D", 0, 0, Value("Statement"));
    report_end(ctx());
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, "accounts@example.com");
    EXPECT_EQ(mails[0].info, "S      42");
    EXPECT_EQ(mails[0].kind, 'P');
    EXPECT_EQ(mails[0].attachment, pdfs.back().second);
    EXPECT_TRUE(ui.all_used());
}

TEST_F(ReportTest, AnUnpluggedDeviceSaysSoAndTheRunIsStillKept) {
    app->report.output = device_index(device::view_pdf);
    run_balances(3);
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Sorry, output to View (PDF) is not available on this computer.  ");
    EXPECT_TRUE(read_stored_report(ctx(), 1).has_value());
    EXPECT_FALSE(app->report.running);
}

TEST_F(ReportTest, ListToSpreadsheetAndColumnNames) {
    output::Sheet got;
    SheetFormats formats;
    report_engine(*app).delivery.xlsx_file = [&](const output::Sheet& s, const SheetFormats& f, const std::string&) {
        got = s;
        formats = f;
        return true;
    };
    ui.answer_modal("app_print_select_report", Value(device_index(device::spreadsheet)));
    print_list(ctx(), "Customers", "Code      Name", 1, 20, {"C0001     Customer 1      hidden"}, 2);
    EXPECT_EQ(app->report.spreadsheet, 1);
    EXPECT_FALSE(read_stored_report(ctx(), 1).has_value());  // nothing printed
    // The caller reloads its list into the sheet.
    spreadsheet_cell_row(*app, "A", Value("Code"));
    spreadsheet_cell_row(*app, "C", Value("Rate"), "R");
    spreadsheet_cell_row(*app, "A", Value("C0001"));
    spreadsheet_cell_row(*app, "C", Value(Decimal::parse("1.5")), "D4");
    spreadsheet_cell_row(*app, "A", Value(""));
    spreadsheet_close(*app);
    EXPECT_EQ(app->report.spreadsheet, 0);
    ASSERT_EQ(got.rows.size(), 3u);
    EXPECT_EQ(got.rows[0], (std::vector<Value>{Value("Code"), Value(), Value("Rate")}));
    EXPECT_EQ(formats[0][2], "R");
    EXPECT_EQ(got.rows[1][2].number().to_string(), "1.5000");
    EXPECT_EQ(got.rows[2], (std::vector<Value>{Value("")}));

    struct {
        int n;
        const char* name;
    } columns[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
    for (auto& k : columns) {
        EXPECT_EQ(excel_column(k.n), k.name);
        EXPECT_EQ(excel_column_number(k.name), k.n);
    }
}

TEST_F(ReportTest, PrintListCutsHiddenKeysAndRefusesDuringARun) {
    app->report.output = 1;
    ui.answer_modal("app_print_select_report", Value(device_index(device::clipboard)));
    print_list(ctx(), "List reports", "Heading one\r\rName      Lines", 1, 14, {"Monthly P&L      12KEY00001"});
    std::vector<std::string> lines;
    std::stringstream ss(ui.clipboard);
    for (std::string r; std::getline(ss, r);) lines.push_back(text::rtrim(r.substr(0, r.size() - 1)));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].substr(0, 12), "Smith & Sons");
    EXPECT_EQ(lines[1].substr(0, 12), "LIST REPORTS");
    EXPECT_EQ(lines[3], "Heading one");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Name      Lines");
    EXPECT_EQ(lines[6], std::string(14, '-'));
    EXPECT_EQ(lines[7], "Monthly P&L");  // first 14 characters, trailing blanks cut

    report_start(*app, "Other");
    print_list(ctx(), "List reports", "", 1, 14, {"x"});
    EXPECT_EQ(ui.last_message()->message.text, report_busy_text);
    EXPECT_EQ(ui.last_message()->message.title, report_busy_title);
    EXPECT_TRUE(ui.all_used());
    report_clear(*app);
}


// The pages of the kept run (ac_rh record `record`).
ReportRun kept_run(Ctx c, int64_t record) {
    std::optional<ReportRun> run = read_stored_report(c, record);
    EXPECT_TRUE(run.has_value());
    return run ? *run : ReportRun{};
}

int64_t kept_count(Session& s) {
    ensure_report_store(s);
    db::DataSession ds(s.environment());
    return ds.open("ac_rh").count() + ds.open("ac_rd").count();
}

size_t files_in(const std::string& dir) {
    if (!std::filesystem::exists(dir)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST_F(ReportTest, PageOneIsOnScreenWhileTheRunGoesOn) {
    app->report.output = device_index(device::view_text);
    report_start(*app, "Customer Balances");
    report_line(*app, "H", 0, 0, Value("Page 1"));
    report_line(*app, "D", 4, 0, Value("C0001"), "", "A");
    EXPECT_EQ(app->find_form("app_report_view"), nullptr);  // page 1 is still being written
    report_line(*app, "H", 0, 0, Value("Page 2"));           // page 2 begins: page 1 is finished
    auto* view = dynamic_cast<app_report_view*>(app->find_form("app_report_view"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->caption(), "Customer Balances");
    EXPECT_EQ(view->get<forms::ListBox>("List1").rows(),
              (std::vector<std::string>{"Page 1", "", "", "", "C0001"}));
    EXPECT_EQ(report_engine(*app).run->pages.size(), 1u);  // the run holds the page being written only
    EXPECT_EQ(kept_count(*app), 0);                        // kept when it ends
    report_line(*app, "D", 2, 0, Value("C0002"));
    report_end(ctx());
    EXPECT_EQ(app->forms_open("app_report_view"), 1);
    EXPECT_EQ(view->get<forms::ListBox>("List1").rows(),
              (std::vector<std::string>{"Page 1", "", "", "", "C0001", "Page 2", "", "C0002"}));
    EXPECT_EQ(view->run().pages.size(), 2u);
    EXPECT_EQ(kept_run(ctx(), 1).line_count(), 8);
    EXPECT_FALSE(app->report.running);

    // A run with no line opens an empty viewer at its end.
    report_start(*app, "Nothing");
    report_end(ctx());
    EXPECT_EQ(app->forms_open("app_report_view"), 2);
}

// The viewer takes each page's cells instead of a copy; the kept copy is made from what
// the viewer holds, and holds the same lines and cells. A viewer that opens modal (over
// a modal window) is closed before the run goes on and takes a copy.
TEST_F(ReportTest, TheKeptCopyHoldsTheCellsTheViewerTook) {
    app->report.output = device_index(device::view_text);
    const auto run = [&] {
        report_start(*app, "Customer Balances");
        report_line(*app, "H", 0, 0, Value("Page 1"), "", "A");
        report_line(*app, "D", 2, 0, Value("C0001"), "", "A");
        report_line(*app, "D", 2, 10, Value(Decimal::parse("12.50")), "999.99", "B");
        report_line(*app, "H", 0, 0, Value("Page 2"), "", "A");
        report_line(*app, "D", 2, 0, Value("C0002"), "", "A");
        report_end(ctx());
    };
    const auto cells = [](const std::vector<ReportLine>& page) {
        std::vector<std::string> out;
        for (const ReportLine& l : page)
            for (const ReportCell& c : l.cells)
                out.push_back(c.column + "=" +
                              (c.value.kind() == Value::Kind::Text ? c.value.text() : c.value.number().to_string(2)));
        return out;
    };
    const std::vector<std::string> page1 = {"A=Page 1", "A=C0001", "B=12.50"}, page2 = {"A=Page 2", "A=C0002"};

    run();
    auto* view = dynamic_cast<app_report_view*>(app->find_form("app_report_view"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->run().pages.size(), 2u);
    EXPECT_EQ(cells(view->run().pages[0]), page1);
    EXPECT_EQ(cells(view->run().pages[1]), page2);
    const auto kept_as_shown = [&](int64_t record) {
        const ReportRun kept = kept_run(ctx(), record);
        ASSERT_EQ(kept.pages.size(), 2u);
        EXPECT_EQ(cells(kept.pages[0]), page1);
        EXPECT_EQ(cells(kept.pages[1]), page2);
        EXPECT_EQ(kept.pages[0][2].text, "C0001      12,50");  // the fixture's regional decimal comma
    };
    kept_as_shown(1);

    ++app->app_modal;
    ui.on_modal("app_report_view", [&](forms::Form& f) { app->release(f); });
    run();
    --app->app_modal;
    EXPECT_TRUE(ui.all_used());
    kept_as_shown(2);
}

// The page length read once stands for later runs only while nothing can have changed
// the settings: a change written through this connection, one another connection
// committed, and one rolled back each give the length the table holds.
TEST_F(ReportTest, ThePageLengthIsReadAgainOnceTheSettingsMayHaveChanged) {
    EXPECT_EQ(report_end_line(ctx()), 12);
    EXPECT_EQ(report_end_line(ctx()), 12);
    const auto set_lines = [](db::DataSession& ds, int n) {
        db::Cursor& st = ds.open("ac_st");
        st.go(data::ac_st::lines_per_page);
        st.replace("st_num", Decimal(n));
        ds.close("ac_st");
    };
    set_lines(*c, 20);
    EXPECT_EQ(report_end_line(ctx()), 20);
    {
        db::Environment other(app->environment().folders());
        db::DataSession ds(other);
        set_lines(ds, 30);
    }
    EXPECT_EQ(report_end_line(ctx()), 30);
    EXPECT_EQ(report_end_line(ctx(), true), 58);  // the wide length is its own setting
    db::Database& data = app->environment().database(db::Folder::Data);
    {
        db::Transaction tx(data);
        set_lines(*c, 40);
        EXPECT_EQ(report_end_line(ctx()), 40);
    }  // undone
    EXPECT_EQ(report_end_line(ctx()), 30);
    set_lines(*c, 3);  // too short a page: the default
    EXPECT_EQ(report_end_line(ctx()), 58);
}

// What a run reads before page 1 (its settings, the tables it opens) shares one read
// transaction, which ends before the viewer opens with page 1 and is not taken again.
TEST_F(ReportTest, ReadsBeforePageOneShareOneTransactionThatEndsBeforeTheScreen) {
    db::Database& data = app->environment().database(db::Folder::Data);
    struct Watch : forms::RuntimeObserver {
        db::Database& data;
        std::optional<bool> reading_at_view;
        explicit Watch(db::Database& d) : data(d) {}
        void form_opened(forms::Form& f) override {
            if (f.name() == "app_report_view") reading_at_view = data.shared_read_open();
        }
    } watch(data);
    app->add_observer(&watch);
    app->report.output = device_index(device::view_text);
    {
        LedgerReportRun run(ctx(), "Customer Balances");
        LedgerReportPage pg(ctx());  // reads the lines per page
        EXPECT_EQ(pg.m_end_line, 12);
        const uint64_t snapshot = data.read_snapshot();
        EXPECT_NE(snapshot, 0u);
        EXPECT_EQ(report_end_line(ctx(), true), 58);  // another setting, in the same snapshot
        {
            TableVisit st(ctx(), "ac_st");
            EXPECT_TRUE(st->go(data::ac_st::lines_per_page));
        }
        EXPECT_EQ(data.read_snapshot(), snapshot);
        pg.line_at("H", 0, 0, Value("Page 1"));
        pg.line_at("D", 2, 0, Value("C0001"));
        pg.line_at("H", 0, 0, Value("Page 2"));  // page 1 goes to the screen
        ASSERT_TRUE(watch.reading_at_view.has_value());
        EXPECT_FALSE(*watch.reading_at_view);
        EXPECT_FALSE(data.shared_read_open());
        EXPECT_EQ(report_end_line(ctx()), 12);  // read as any read after page 1 is
        EXPECT_FALSE(data.shared_read_open());
        run.finish();
    }
    app->remove_observer(&watch);
    EXPECT_EQ(kept_run(ctx(), 1).line_count(), 4);
}

// Each device that is written as the pages come gives what the whole run would give.
TEST_F(ReportTest, FilesWrittenPageByPageEqualTheWholeRun) {
    struct Case {
        const char* code;
        std::string (*whole)(const Session&, const ReportRun&);
    } cases[] = {
        {device::file_text, [](const Session&, const ReportRun& r) { return report_text(r); }},
        {device::file_html, [](const Session&, const ReportRun& r) { return report_html(r); }},
        {device::file_csv, [](const Session& s, const ReportRun& r) { return report_csv(s, r); }},
        {device::view_html, [](const Session&, const ReportRun& r) { return report_html(r); }},
    };
    int64_t record = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const std::string path = root + "/out-" + k.code;
        app->report.output = device_index(k.code);
        if (k.code != std::string(device::view_html)) ui.answer_file(path);
        run_balances(25);
        ++record;
        const std::string got = k.code == std::string(device::view_html) ? slurp(ui.shell_opened.back()) : slurp(path);
        EXPECT_EQ(got, k.whole(*app, kept_run(ctx(), record)));
        EXPECT_EQ(files_in(root + "/temp"), k.code == std::string(device::view_html) ? 1u : 0u);  // no scratch file left
    }
    EXPECT_TRUE(ui.all_used());

    // The save dialog cancelled: no file, no scratch file, the run kept.
    app->report.output = device_index(device::file_text);
    ui.answer_file("");
    run_balances(3);
    EXPECT_EQ(files_in(root + "/temp"), 1u);
    EXPECT_TRUE(read_stored_report(ctx(), record + 1).has_value());
}

// A run that fails part way ends in report_clear: the viewer that showed page 1 closes,
// no file is written or asked for, nothing is kept and another run may start.
TEST_F(ReportTest, AFaultMidRunTakesBackWhatItShowedAndKeepsNothing) {
    for (const char* code : {device::view_text, device::file_text, device::clipboard}) {
        SCOPED_TRACE(code);
        app->report.output = device_index(code);
        EXPECT_THROW(
            {
                LedgerReportRun run(ctx(), "Customer Balances");
                for (int page = 1; page <= 3; ++page)
                    for (int line = 0; line < 10; ++line) report_line(*app, "D", line, 0, Value("row"));
                throw std::runtime_error("the table could not be read");
            },
            std::runtime_error);
        EXPECT_FALSE(app->report.running);
        EXPECT_FALSE(report_engine(*app).run.has_value());
        EXPECT_EQ(app->forms_open("app_report_view"), 0);
        EXPECT_EQ(kept_count(*app), 0);
        EXPECT_EQ(files_in(root + "/temp"), 0u);
        EXPECT_TRUE(ui.clipboard.empty());
    }
    EXPECT_TRUE(ui.all_used());
    EXPECT_TRUE(ui.messages().empty());
    app->report.output = device_index(device::clipboard);
    run_balances(3);
    EXPECT_TRUE(read_stored_report(ctx(), 1).has_value());
}

// A fault as the viewer opens with page 1 (it is on the screen already) closes it with the
// run, and the room of the lines it took serves the next run.
TEST_F(ReportTest, AFaultAsTheViewerOpensClosesIt) {
    struct Fails : forms::RuntimeObserver {
        void form_opened(forms::Form& f) override {
            if (f.name() == "app_report_view") throw std::runtime_error("the screen could not be drawn");
        }
    } fails;
    app->report.output = device_index(device::view_text);
    app->add_observer(&fails);
    EXPECT_THROW(
        {
            LedgerReportRun run(ctx(), "Customer Balances");
            for (int line = 0; line < 10; ++line) report_line(*app, "D", line, 0, Value(std::string(40, 'r')));
            report_line(*app, "D", 0, 0, Value("page 2"));
        },
        std::runtime_error);
    app->remove_observer(&fails);
    EXPECT_FALSE(app->report.running);
    EXPECT_EQ(app->forms_open("app_report_view"), 0);
    EXPECT_GE(report_engine(*app).spare_texts.size(), 10u);
    EXPECT_EQ(kept_count(*app), 0);
}

// However long the run, it holds one page; the text file and the store take the others
// from their scratch files.
TEST_F(ReportTest, ALongRunHoldsOnePage) {
    const std::string path = root + "/long.txt";
    app->report.output = device_index(device::file_text);
    ui.answer_file(path);
    report_start(*app, "Long");
    size_t most = 0;
    for (int page = 0; page < 400; ++page)
        for (int line = 0; line < 12; ++line) {
            report_line(*app, "D", line, 0, Value("page " + std::to_string(page)), "", "A");
            most = std::max(most, report_engine(*app).run->pages.size());
        }
    report_end(ctx());
    EXPECT_EQ(most, 1u);
    const ReportRun kept = kept_run(ctx(), 1);
    EXPECT_EQ(kept.pages.size(), 400u);
    EXPECT_EQ(kept.pages[399][11].cells.at(0).value, Value("page 399"));
    EXPECT_EQ(slurp(path), report_text(kept));
}

// A kept run's line keys stay six characters and rise past the millionth line, as the
// store's order reads the lines back; a run too long for them is refused.
TEST(ReportStore, LineKeysRisePastAMillionLines) {
    const int seqs[] = {1, 999'999, 1'000'000, 1'000'001, 1'099'999, 1'100'000, 3'599'999};
    std::string before;
    for (const int seq : seqs) {
        const std::string key = report_line_key(seq);
        EXPECT_EQ(key.size(), 6u) << seq;
        EXPECT_LT(before, key) << seq;
        before = key;
    }
    EXPECT_EQ(report_line_key(999'999), "999999");
    EXPECT_EQ(report_line_key(1'000'000), "A00000");
    EXPECT_THROW(report_line_key(3'600'000), std::runtime_error);
}

}  // namespace
}  // namespace acc::frame::testing
