// The lists of quoted and reserved stock as a user drives them: the rows of a range newest
// first with their statuses and hidden codes, one screen at a time, the date checks, the
// release of expired reservations when the reserved list loads, the drill-downs, and Print
// List with its sheet over the whole range.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "stock/sc_quotes.h"
#include "stock/windows/sc_list_stock_quotes.h"
#include "support/quote_records.h"
#include "support/report_device.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using nominal::testing::d;

// The fixture holds the fixed cast for the rows. bolt and old are stock codes rather than SKUs.
// old is archived and has a 38-character description, so the tests can see how each list shortens
// a description to fit the archived tag. Account code 1, padded to eight characters, is the one
// customer that resolves to a name, ACME.
class QuoteListTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        bolt = stock_item("BOLT");
        old = stock_item("OLD");
        code_record(old).replace("sf_desc", Value("A very long description of an old part"));
        code_record(old).replace("sf_status", Value("A"));
        table("sl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("ACME")}, {"ac_name", Value("Acme")}});
    }
    // A record made at `when` through the engine.
    int64_t make(bool reserve, DateTime when, const std::string& scode, const char* acode, Date until, const char* at,
                 const char* figure = "5") {
        // The engine dates a record by the program clock, so the clock moves to `when` for the
        // save and then goes to 14/03/2025 10:30. That second time is the "now" against which
        // later loads judge held-until times, so expectations such as "Ex" or "Exp" depend on it.
        app->program.clock = [when] { return when; };
        // The one figure fills two fields, with a 1 between them. The tests read it back as the
        // price of a quote (1234.5 shows as 1,234.50) or as the quantity of a reservation (4 adds
        // 4 to the item's reserved stock).
        QuoteEntry e{scode, acode, "Ref", "JB", at, Decimal::parse(figure), Decimal(1), Decimal::parse(figure), until};
        const int64_t r = (reserve ? sc_save_reservation(book(), e) : sc_save_quote(book(), e)).value();
        app->program.clock = [] { return DateTime(d(2025, 3, 14), 10 * 3600 + 30 * 60); };
        return r;
    }
    // Opens either list, sets both dates and loads. The static_cast is unchecked, so `name` must
    // be a window built on sc_list_stock_quotes; the reserved list is driven through the same
    // type. The dates go in before the click because the load reads the range from them.
    sc_list_stock_quotes& list(const char* name, Date from, Date to) {
        auto& w = static_cast<sc_list_stock_quotes&>(open(name));
        type(w.txt_from, Value(from));
        type(w.txt_to, Value(to));
        app->click(w.cmd_load);
        return w;
    }
    // Columns count from 1 and both ends are included, so col(row, 103, 110) is substr(102, 8),
    // the eight characters of the record number. A row that ends before column `from` - 1 would
    // make substr throw.
    static std::string col(const std::string& row, size_t from, size_t to) { return row.substr(from - 1, to - from + 1); }
    std::string bolt, old;
};

// Six records are made and four are listed: the quote of 28/02 falls before From, and the
// reservation is of the other kind although its date is in range. Each of the four reaches a
// different status: still held, passed, no held-until date, cancelled.
TEST_F(QuoteListTest, QuotesOfTheRangeNewestFirstWithTheirStatuses) {
    const DateTime morning(d(2025, 3, 14), 8 * 3600);
    make(false, DateTime(d(2025, 2, 28), 9 * 3600), bolt, "", d(2025, 3, 20), "12:00");  // before From
    const int64_t later_today = make(false, morning, bolt, "       1", d(2025, 3, 14), "11:00", "1234.5");
    // Made at 08:05, five minutes after the previous quote, so it must sort above it on the same
    // date. It was held until 10:00 today and the clock stands at 10:30, so it has expired, while
    // the quote held until 11:00 has not.
    const int64_t passed = make(false, DateTime(d(2025, 3, 14), 8 * 3600 + 300), bolt, "", d(2025, 3, 14), "10:00");
    // Account 99 is not in sl_ac, and the row shows "?" for it, the same mark that a quote with a
    // blank account code gets.
    const int64_t counter = make(false, DateTime(d(2025, 3, 10), 9 * 3600), old, "      99", Date(), "");
    // The held-until date is already past when this quote is made, so without the cancellation it
    // would count as expired. The row must read "Cancelled", which shows that a cancellation takes
    // precedence over the date.
    const int64_t cancelled = make(false, DateTime(d(2025, 3, 1), 9 * 3600), bolt, "", d(2025, 1, 1), "00:00");
    ASSERT_TRUE(sc_cancel_quote(book(), cancelled).ok());
    make(true, DateTime(d(2025, 3, 12), 9 * 3600), bolt, "", d(2025, 3, 20), "12:00");  // a reservation

    auto& w = list("sc_list_stock_quotes", d(2025, 3, 1), d(2025, 3, 14));
    EXPECT_EQ(w.caption(), "Stock Control  -  List Stock Quotes");
    const std::vector<std::string> rows = w.lst_rows.rows();
    // The count is asserted, not just expected, because the checks below index rows 0 to 3.
    ASSERT_EQ(rows.size(), 4u);
    // Newest first: the two of 14/03 (the later record first), 10/03, 01/03.
    EXPECT_EQ(col(rows[0], 103, 110), text::pad_left(std::to_string(passed), 8));
    EXPECT_EQ(col(rows[1], 103, 110), text::pad_left(std::to_string(later_today), 8));
    EXPECT_EQ(col(rows[2], 103, 110), text::pad_left(std::to_string(counter), 8));
    EXPECT_EQ(col(rows[3], 103, 110), text::pad_left(std::to_string(cancelled), 8));
    EXPECT_EQ(col(rows[1], 1, 8), "14/03/25");
    EXPECT_EQ(col(rows[1], 10, 29), text::pad_right("BOLT", 20));
    EXPECT_EQ(col(rows[1], 58, 65), "ACME    ");
    EXPECT_EQ(col(rows[1], 66, 76), std::string(11, ' '));  // held until later today
    EXPECT_EQ(col(rows[1], 77, 94), "          1,234.50");
    EXPECT_EQ(col(rows[1], 95, 102), bolt);
    EXPECT_EQ(col(rows[1], 111, 118), "       1");
    EXPECT_EQ(col(rows[0], 66, 76), "Ex 14/03/25");
    EXPECT_EQ(col(rows[0], 58, 65), "?       ");
    // The description column is 28 wide. The text is cut to 16 characters, then a blank and the
    // ten of the tag follow: 16 + 1 + 10 = 27, and one blank pads the column.
    EXPECT_EQ(col(rows[2], 30, 57), "A very long desc [ARCHIVED] ");
    EXPECT_EQ(col(rows[2], 66, 76), "Ex         ");  // the parts counter's: no held-until date
    EXPECT_EQ(col(rows[2], 58, 65), "?       ");      // its customer is missing
    EXPECT_EQ(col(rows[3], 66, 76), "Cancelled  ");
    EXPECT_TRUE(w.cmd_print.enabled());
    // Rows alone are enough for Print List, but the drill-down buttons wait for a chosen row.
    EXPECT_FALSE(w.cmd_details.enabled());

    // A row chosen: its buttons; the quote opens by its hidden record number.
    w.lst_rows.set_list_index(2);
    // List indexes count from 1 while rows() counts from 0, so index 2 is rows[1], the ACME quote
    // at 1,234.50. The price read from the details window below proves that the right record was
    // opened.
    app->click(w.lst_rows);
    EXPECT_TRUE(w.cmd_details.enabled());
    EXPECT_TRUE(w.cmd_account.enabled());
    app->click(w.cmd_details);
    forms::Form* q = app->find_form("sc_quote_details");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(text_of((*q)["txt_price"].value()), text_of(Value(Decimal::parse("1234.50"))));
}

TEST_F(QuoteListTest, DatesOutOfOrderMarkToAndKeepTheList) {
    make(false, DateTime(d(2025, 3, 10), 9 * 3600), bolt, "", d(2025, 3, 20), "12:00");
    auto& w = list("sc_list_stock_quotes", d(2025, 3, 1), d(2025, 3, 14));
    ASSERT_EQ(w.lst_rows.row_count(), 1);
    // The message comes up while the To date is being typed, so the expected text and its answer
    // must be queued first.
    ui.expect_message("The 'to' date must be the same or later than the 'From' date.     ", forms::Answer::Ok);
    type(w.txt_to, Value(d(2025, 2, 1)));
    EXPECT_FALSE(w.cmd_load.enabled());
    EXPECT_EQ(w.txt_to.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    EXPECT_EQ(w.lst_rows.row_count(), 1);
    // Moving From back to 01/01 makes the pair valid again without touching To, so the check
    // weighs the two dates together. The range is now 01/01 to 01/02, which the quote of 10/03
    // lies outside, hence the empty list after loading.
    type(w.txt_from, Value(d(2025, 1, 1)));
    EXPECT_TRUE(w.cmd_load.enabled());
    app->click(w.cmd_load);
    EXPECT_EQ(w.lst_rows.row_count(), 0);
    EXPECT_FALSE(w.cmd_print.enabled());
}

TEST_F(QuoteListTest, OneScreenAtATime) {
    // Dates cycle through 1 to 10 March and the time advances a minute per record, so no two
    // records tie. The newest date, 10/03, heads the first screen, and the first record made,
    // 01/03 at 08:00, ends the second.
    for (int i = 0; i < sc_list_stock_quotes::page_rows + 5; ++i)
        make(false, DateTime(d(2025, 3, 1 + i % 10), 8 * 3600 + i * 60), bolt, "", d(2025, 4, 1), "12:00");
    auto& w = list("sc_list_stock_quotes", d(2025, 3, 1), d(2025, 3, 14));
    EXPECT_EQ(w.lst_rows.row_count(), sc_list_stock_quotes::page_rows);
    EXPECT_EQ(col(w.lst_rows.rows()[0], 1, 8), "10/03/25");
    ASSERT_TRUE(w.cmd_page_down.enabled());
    app->click(w.cmd_page_down);
    // The second screen holds just the remainder of 5, not a full screen that overlaps the first.
    EXPECT_EQ(w.lst_rows.row_count(), 5);
    EXPECT_EQ(col(w.lst_rows.rows()[4], 1, 8), "01/03/25");
    EXPECT_FALSE(w.cmd_page_down.enabled());
}

// Records of both kinds made at five minutes in turn, so that pages end inside a run of
// records of one date and time: walking down and back up meets each record of the list's
// kind once, by time then record, newest first.
TEST_F(QuoteListTest, PagesEndingInsideOneMinuteMeetEachRecordOnce) {
    // 90 records over five minutes, kinds alternating, give 45 quotes, nine at each minute, with
    // nine reservations between them. Three pages, as asserted below, hold for a screen of 15 to
    // 22 rows; a page_rows outside that range needs another count here.
    constexpr int made = 90;
    std::vector<std::pair<int, int64_t>> made_at;  // minute, record: of the quotes
    for (int i = 0; i < made; ++i) {
        const int minute = i % 5;
        const int64_t r = make(i % 2 == 1, DateTime(d(2025, 3, 5), 8 * 3600 + minute * 60), bolt, "", d(2025, 4, 1), "12:00");
        if (i % 2 == 0) made_at.emplace_back(minute, r);
    }
    // Pairs compare by minute first and by record number second, so "greater than" puts the latest
    // minute first and, within a minute, the later record first. This is the order the list has to
    // give.
    std::sort(made_at.begin(), made_at.end(), [](const auto& a, const auto& b) { return a > b; });
    auto& w = list("sc_list_stock_quotes", d(2025, 3, 1), d(2025, 3, 14));
    // Reads the record numbers of the current screen from the hidden columns; stoll skips the
    // blanks that pad them on the left.
    auto shown = [&] {
        std::vector<int64_t> recnos;
        for (const std::string& row : w.lst_rows.rows()) recnos.push_back(std::stoll(col(row, 103, 110)));
        return recnos;
    };
    // The first screen is stored before the loop, which then walks down until Page Down is
    // disabled.
    std::vector<std::vector<int64_t>> pages{shown()};
    while (w.cmd_page_down.enabled()) {
        app->click(w.cmd_page_down);
        pages.push_back(shown());
    }
    ASSERT_EQ(pages.size(), 3u);
    std::vector<int64_t> all;
    for (const auto& p : pages) all.insert(all.end(), p.begin(), p.end());
    ASSERT_EQ(all.size(), made_at.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], made_at[i].second) << "row " << i;
    // Paging up has to land on the same page boundaries as paging down did, so the middle page
    // must match record for record and not merely overlap.
    app->click(w.cmd_page_up);
    EXPECT_EQ(shown(), pages[1]);
    EXPECT_TRUE(w.cmd_page_down.enabled());
    app->click(w.cmd_page_up);
    EXPECT_EQ(shown(), pages[0]);
    EXPECT_FALSE(w.cmd_page_up.enabled());
}

TEST_F(QuoteListTest, TheReservedListReleasesWhatExpiredAndShowsACancellationAfterLoadData) {
    const int64_t expired = make(true, DateTime(d(2025, 3, 10), 9 * 3600), bolt, "       1", d(2025, 3, 12), "12:00", "4");
    const int64_t live = make(true, DateTime(d(2025, 3, 11), 9 * 3600), bolt, "", Date(), "", "2");
    // 4 + 2 = 6. The first reservation ran out on 12/03, yet its quantity still counts, because
    // nothing has released it so far; loading the list below takes it to 2.
    EXPECT_EQ(item(bolt).number(data::sc_st::st_qty_res), Decimal(6));
    auto& w = list("sc_list_stock_reserved", d(2025, 3, 1), d(2025, 3, 14));
    EXPECT_EQ(item(bolt).number(data::sc_st::st_qty_res), Decimal(2)) << "the expired one is no longer reserved";
    // The release does two things that belong together: it lowers the item's reserved quantity and
    // marks the record as released. Without the mark a later load could not tell that the 4 had
    // already been given back.
    EXPECT_TRUE(acc::testing::quote_record(table("sc_rq"), expired).logical(data::sc_rq::rq_rlsd));
    const std::vector<std::string> rows = w.lst_rows.rows();
    ASSERT_EQ(rows.size(), 2u);
    // The reserved list has its own layout, so the record number sits at 104 to 111 here, one
    // column further right than in the quotes list.
    EXPECT_EQ(col(rows[0], 104, 111), text::pad_left(std::to_string(live), 8));
    EXPECT_EQ(col(rows[0], 73, 85), std::string(13, ' '));  // no held-until date: kept until cancelled
    EXPECT_EQ(col(rows[0], 86, 95), "      2.00");
    EXPECT_EQ(col(rows[1], 73, 85), "Exp 12/03/25 ");
    EXPECT_EQ(col(rows[1], 65, 72), "ACME    ");

    w.lst_rows.set_list_index(1);
    app->click(w.lst_rows);
    app->click(w.cmd_details);
    forms::Form* r = app->find_form("sc_reserve_details");
    ASSERT_NE(r, nullptr);
    // The cancel button asks for confirmation, so the Yes is queued before the click. Index 1
    // chose rows[0], the live reservation of 2, and cancelling it brings the reserved quantity
    // from 2 to 0.
    ui.answer_next(forms::Answer::Yes);
    app->click(r->get<forms::Button>("cmd_cancel_existing"));
    EXPECT_EQ(item(bolt).number(data::sc_st::st_qty_res), Decimal(0));
    EXPECT_EQ(col(w.lst_rows.rows()[0], 73, 85), std::string(13, ' ')) << "kept until Load Data";
    app->click(w.cmd_load);
    EXPECT_EQ(col(w.lst_rows.rows()[0], 73, 85), "Cancelled    ");
}

TEST_F(QuoteListTest, PrintListAndTheSheetTakeTheWholeRange) {
    // One set of steps runs for both lists; the fields hold what differs between them. The
    // archived text differs because the reserved list keeps 24 characters of the description
    // before the tag and the quotes list 16.
    struct Case {
        bool reserve;
        const char* name;
        const char* last_title;
        Decimal figure;  // of the customer's record
        const char* archived;
    };
    const Case cases[] = {
        {false, "sc_list_stock_quotes", "Price", Decimal::parse("1234.5"), "A very long desc [ARCHIVED]"},
        {true, "sc_list_stock_reserved", "Quantity", Decimal(7), "A very long description  [ARCHIVED]"}};
    // Each list more than one screen: the fillers, then the three rows the sheet is checked by.
    for (const Case& c : cases) {
        // Both kinds are made before either window opens, so each list also has to leave out the
        // other kind's records of the same dates. The fillers of 02/03 alone fill a screen, and
        // the three later rows bring the range to page_rows + 3.
        for (int i = 0; i < sc_list_stock_quotes::page_rows; ++i)
            make(c.reserve, DateTime(d(2025, 3, 2), 8 * 3600 + i * 60), bolt, "", d(2025, 4, 1), "12:00");
        make(c.reserve, DateTime(d(2025, 3, 11), 9 * 3600), old, "", d(2025, 4, 1), "12:00");
        make(c.reserve, DateTime(d(2025, 3, 12), 9 * 3600), bolt, "       1", d(2025, 4, 1), "12:00",
             c.figure.to_string().c_str());
        // Written straight to the table instead of through make, because its stock code 99 belongs
        // to no item. Type 2 is a reservation and type 1 a quote.
        table("sc_rq").append({{"rq_type", Value(Decimal(c.reserve ? 2 : 1))}, {"rq_scode", Value("      99")},
                               {"rq_rdate", Value(d(2025, 3, 13))}, {"rq_rtime", Value("09:00")},
                               {"rq_udate", Value(d(2025, 4, 1))}, {"rq_utime", Value("12:00")}});
        make(c.reserve, DateTime(d(2025, 2, 28), 9 * 3600), bolt, "", d(2025, 4, 1), "12:00");  // before From
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = list(c.name, d(2025, 3, 1), d(2025, 3, 14));
        ASSERT_EQ(w.lst_rows.row_count(), sc_list_stock_quotes::page_rows);

        std::vector<std::string> printed;
        // The hook stands in for the printer and keeps the item rows, recognised by the stock code
        // in columns 10 to 29; headings and other lines drop out. It refers to `printed`, which
        // lives for one round of the loop, so each round installs its own hook before printing.
        frame::report_engine(*app).delivery.print = [&](output::TextPages& pages, const std::string&) {
            const output::TextDocument doc = output::whole_document(pages);
            for (const auto& p : doc.pages)
                for (const std::string& l : p.lines)
                    if (l.size() > 29 && (text::trim(l.substr(9, 20)) == "BOLT" || text::trim(l.substr(9, 20)) == "OLD" ||
                                          text::trim(l.substr(9, 20)) == "Not found?"))
                        printed.push_back(l);
            return true;
        };
        ui.answer_modal("app_print_select_report",
                        Value(acc::testing::report_device_number(*app, frame::device::print)));
        app->click(w.cmd_print);
        // The screen shows page_rows rows but the printout has three more, so printing reads the
        // whole range and not the loaded page.
        ASSERT_EQ(printed.size(), sc_list_stock_quotes::page_rows + 3u);
        EXPECT_EQ(col(printed[0], 10, 29), text::pad_right("Not found?", 20));
        EXPECT_LE(text::rtrim(printed[0]).size(), static_cast<size_t>(sc_quote_list_width(c.reserve)))
            << "the hidden codes are not printed";

        output::Sheet got;
        frame::report_engine(*app).delivery.xlsx_file = [&](const output::Sheet& sh, const frame::SheetFormats&,
                                                            const std::string&) {
            got = sh;
            return true;
        };
        ui.answer_modal("app_print_select_report",
                        Value(acc::testing::report_device_number(*app, frame::device::spreadsheet)));
        app->click(w.cmd_print);
        EXPECT_EQ(app->report.spreadsheet, 0);
        // Three rows come before the data: the range, one that is not checked here, and the
        // titles. The page_rows + 3 records follow, with the one of 28/02 left out.
        ASSERT_EQ(got.rows.size(), 3u + sc_list_stock_quotes::page_rows + 3u);
        EXPECT_EQ(got.rows[0][0].text(), "From:");
        // The dates are read as date cells, and the figure below as a number, so the sheet must
        // carry typed values and not the text of the printed row.
        EXPECT_EQ(got.rows[0][1].date(), d(2025, 3, 1));
        EXPECT_EQ(got.rows[0][2].text(), "to:");
        EXPECT_EQ(got.rows[0][3].date(), d(2025, 3, 14));
        const std::vector<std::string> titles{"Date", "Stock Code", "Description", "A/c", "Status", c.last_title};
        ASSERT_EQ(got.rows[2].size(), titles.size());
        for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(got.rows[2][i].text(), titles[i]);
        // Newest first: the missing item, the customer's, the archived item's.
        EXPECT_EQ(got.rows[3][1].text(), "Not found?");
        EXPECT_EQ(got.rows[4][0].date(), d(2025, 3, 12));
        EXPECT_EQ(got.rows[4][1].text(), "BOLT");
        EXPECT_EQ(got.rows[4][3].text(), "ACME");
        // The status is blank because the record is held until 01/04, after the clock's 14/03.
        EXPECT_EQ(got.rows[4][4].text(), "");
        EXPECT_EQ(got.rows[4][5].number(), c.figure);
        EXPECT_EQ(got.rows[5][2].text(), c.archived);
        EXPECT_EQ(got.rows[5][3].text(), "?");
        EXPECT_EQ(got.rows.back()[0].date(), d(2025, 3, 2));
        app->click(w.cmd_close);
    }
}

}  // namespace
}  // namespace acc::stock::testing
