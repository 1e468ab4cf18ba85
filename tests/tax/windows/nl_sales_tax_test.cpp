// The printed tax return through the report engine in a user's session over the tax
// fixture's books, delivered to the clipboard: the page header of each section, pages
// numbered from 1 with each section on a new page, the end line of a full page alone on
// the next, the page length of the wide layout, the tail, and the refusals that start no
// report.
#include <gtest/gtest.h>

#include "frame/report/report_delivery.h"
#include "frame/report/report_store.h"
#include "frame/session.h"
#include "platform/forms/scripted_ui.h"
#include "support/tax_return_fixture.h"
#include "tax/windows/nl_sales_tax.h"

namespace acc::tax {
namespace {

// Passing jan31 as both start and end asks for the closed period ended that day, while jan1 with
// jan31 asks for the open period between them.
const Date jan1 = Date::from_ymd(2025, 1, 1), jan31 = Date::from_ymd(2025, 1, 31);

// Holds a session beside the fixture's books. SetUp fixes what the page header shows and points
// report output at the clipboard. print() then runs the return, and pages() cuts the clipboard
// text into pages, so tests compare rows and columns of the printed text.
class NlSalesTaxTest : public acc::testing::TaxReturnTest {
protected:
    // The base SetUp comes first because dir, co and change() belong to the fixture. The company
    // name set here is also what pages() looks for to find the top of a page.
    void SetUp() override {
        TaxReturnTest::SetUp();
        change([](frame::CompanyContext& c) {
            c.app_company = "Acme Trading";
            c.app_tax = "VAT";
        });
        const std::string root = dir.path();
        app = std::make_unique<frame::Session>(ui, registry);
        app->program.system_path = root + "/system";
        app->set_company_for_test(co->company);
        app->apply_folders();
        app->user.who = "TEST";
        // A fixed clock keeps the header text constant: 10 * 3600 + 30 * 60 is 37800 seconds after
        // midnight, printed as 10:30 beside 14/03/25.
        app->program.clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 10 * 3600 + 30 * 60); };
        frame::ensure_report_store(*app);
        set_slot(frame::counter::report_run, 1);
        frame::app_get_report_types(*app);
        // Devices are numbered from 1. The clipboard is found by its code rather than by an
        // assumed position, and output keeps its earlier value if no device matches.
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) app->report.output = i;
        data = std::make_unique<db::DataSession>(app->environment());
        for (const char* t : {"ac_st", "ac_cd"}) data->open(t);  // the caller's open copies
    }
    // Released in reverse order of creation: data was built from app's environment, so it goes
    // before app, and both go before the fixture takes down its own state.
    void TearDown() override {
        data.reset();
        app.reset();
        TaxReturnTest::TearDown();
    }
    // The company context of the session, after a change to the fixture's.
    void refresh() { app->set_company_for_test(co->company); }

    // Refreshes first, so a change made to the fixture's company after SetUp reaches the session.
    // The result is true for a printed return and false for a refusal. The rate is given as text
    // and converted by n().
    bool print(Date from, Date to, int lines = 0, int addresses = 0, int wide = 0, const char* rate = "1") {
        refresh();
        return nl_sales_tax(frame::Ctx{*app, *data, "test"}, from, to, lines, addresses, wide, n(rate));
    }
    // The pages delivered, each its lines with trailing blanks removed: a page begins at
    // its header's first row, the company's name at column 0.
    std::vector<std::vector<std::string>> pages() const {
        std::vector<std::vector<std::string>> out;
        size_t from = 0;
        while (from < ui.clipboard.size()) {
            size_t to = ui.clipboard.find('\n', from);
            // A last line without a newline still counts: its end becomes the end of the text, and
            // from then moves past the size and ends the loop.
            if (to == std::string::npos) to = ui.clipboard.size();
            std::string line = ui.clipboard.substr(from, to - from);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The blank after the name is part of the match. The out.empty() test gives the very
            // first line a page even when it is no header, so out.back() below is valid.
            if (line.rfind("Acme Trading ", 0) == 0 || out.empty()) out.emplace_back();
            out.back().push_back(text::rtrim(line));
            from = to + 1;
        }
        return out;
    }
    // A row beyond the page reads as an empty string, so a page that is too short shows up as a
    // failed comparison and not as a read past the vector's end.
    static std::string at(const std::vector<std::string>& page, size_t row) { return row < page.size() ? page[row] : ""; }

    forms::ScriptedUi ui;
    forms::Registry registry;
    std::unique_ptr<frame::Session> app;
    std::unique_ptr<db::DataSession> data;
};

TEST_F(NlSalesTaxTest, SectionsOnPagesOfTheirOwn) {
    schemes(1, 1);
    // Each line is a tax code, the goods value and the tax; here code 1 with 100.00 and 20.00.
    sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    purchase(paper, {{1, "200.00", "40.00"}}, d(2025, 1, 9));
    ASSERT_TRUE(print(jan1, jan31));
    const auto p = pages();
    ASSERT_EQ(p.size(), 2u) << "the tail follows the purchase section";
    EXPECT_EQ(at(p[0], 0),
              "Acme Trading                       VAT REPORT            Date 14/03/25     Time 10:30   Page  1");
    EXPECT_EQ(at(p[0], 2), "SALES LEDGER  TRANSACTIONS FOR THE TAX PERIOD 01/01/25 to 31/01/25");
    EXPECT_EQ(at(p[0], 4), "Date      Ref.     A/c.     Customer                           Net           VAT");
    // The column headings are on row 4 and the only sale on row 5, which puts the end line on row
    // 6. The purchase page follows the same count.
    EXPECT_EQ(at(p[0], 6), "End of Sales Ledger transactions.");
    // Page numbers run on across sections: the purchase section starts a new page but continues
    // with 2. In the narrow layout the page number begins at column 88.
    EXPECT_EQ(at(p[1], 0).substr(88), "Page  2");
    EXPECT_EQ(at(p[1], 2), "PURCHASE LEDGER  TRANSACTIONS FOR THE TAX PERIOD 01/01/25 to 31/01/25");
    EXPECT_EQ(at(p[1], 4), "Date      Ref.            A/c.     Supplier                           Net           VAT");
    EXPECT_EQ(at(p[1], 6), "End of Purchase Ledger transactions.");
    EXPECT_EQ(ui.clipboard.find("Report for"), std::string::npos) << "no registration number: no line";
    EXPECT_EQ(at(p[1], 8), "IMPORTANT NOTICE:  The total tax figure is based on all the tax you have");
    // The end mark is the last line delivered, centred by starting at column 34, and the advice to
    // keep a copy stands two rows above it.
    EXPECT_EQ(p.back().back().find("***  end of VAT report  ***"), 34u);
    EXPECT_EQ(at(p.back(), p.back().size() - 3), "WE STRONGLY RECOMMEND YOU PRINT OUT OR SAVE A COPY OF THIS REPORT.");
    EXPECT_TRUE(last_printed_return(book()).complete == false) << "the fixture's book state is not the session's";
    // The run leaves its figures in the state of the book it was given, so they are read through
    // app->book. The 20.00 below is the tax of the one sale.
    EXPECT_TRUE(last_printed_return(app->book(*data)).complete);
    EXPECT_EQ(last_printed_return(app->book(*data)).acc.m_sl_tax_inv[1][1].to_string(2), "20.00");
}

TEST_F(NlSalesTaxTest, AFullPageSendsTheEndLineToTheNext) {
    schemes(1, 1);
    db::Cursor& st = tables("ac_st");
    // A setting is a record of ac_st reached by its number, so the cursor must be positioned with
    // go() before replace() writes the value.
    st.go(data::ac_st::lines_per_page.number);
    // With 7, rows 0 to 4 hold the header and rows 5 to 7 the three sales. The page is therefore
    // full exactly when the third sale is printed, and the end line no longer fits.
    st.replace("st_num", Value(Decimal(7)));
    sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    sale(beta, {{1, "50.00", "10.00"}}, d(2025, 1, 11));
    sale(beta, {{1, "60.00", "12.00"}}, d(2025, 1, 12));
    ASSERT_TRUE(print(jan1, jan31));
    const auto p = pages();
    // Only a lower bound, because the tail may spread over further pages at this short page
    // length.
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(at(p[0], 7).substr(0, 8), "12/01/25") << "the last line of the page";
    EXPECT_EQ(at(p[1], 0).substr(88), "Page  2");
    EXPECT_EQ(at(p[1], 4).substr(0, 4), "Date") << "the section's own header again";
    EXPECT_EQ(at(p[1], 5), "End of Sales Ledger transactions.");
    EXPECT_EQ(at(p[2], 2).substr(0, 15), "PURCHASE LEDGER");
}

TEST_F(NlSalesTaxTest, WideLayoutAndClosedPeriodTitles) {
    schemes(1, 1);
    db::Cursor& st = tables("ac_st");
    st.go(data::ac_st::wide_lines_per_page.number);
    st.replace("st_num", Value(Decimal(3)));  // below 5: 58 lines
    sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    // The period must be recorded as closed before printing: equal start and end dates make the
    // return look up that period end, and the run is refused when it is not found.
    period_end(jan31, 1, 1);
    ASSERT_TRUE(print(jan31, jan31, 0, 0, 1));
    const auto p = pages();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(at(p[0], 0), "Acme Trading                                 VAT REPORT                      "
                           "Date 14/03/25     Time 10:30     Page   1");
    EXPECT_EQ(at(p[0], 2), "SALES LEDGER  TRANSACTIONS FOR THE TAX PERIOD ENDED 31/01/25");
    // The wide layout keeps the narrow columns in place and adds three more to their right.
    EXPECT_EQ(at(p[0], 4), "Date      Ref.     A/c.     Customer                           Net           VAT"
                           "  Gross Amount  Description         VAT Reference");
}

TEST_F(NlSalesTaxTest, RefusalsStartNoReport) {
    struct Case {
        Date from, to;
        const char* rate;
        const char* told;
    };
    // Each case breaks one rule: a blank end date, a start after the end, a rate of 0, and a
    // closed period that was never recorded. The two blanks that end each text are part of the
    // message.
    const Case cases[] = {{jan1, {}, "1", "Invalid input: Enter the period end date.  "},
                          {jan31, jan1, "1", "Invalid input: The start date is after the period end date.  "},
                          {jan1, jan31, "0", "Invalid input: The exchange rate must be above 0.  "},
                          {jan31, jan31, "1", "Lookup failed: VAT period end 31/01/25 could not be found?  "}};
    for (const Case& c : cases) {
        // Clearing before each run makes the count of one message below belong to this case alone.
        ui.clear_messages();
        EXPECT_FALSE(print(c.from, c.to, 0, 0, 0, c.rate));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].message.title + ": " + ui.messages()[0].message.text, c.told);
        EXPECT_FALSE(app->report.running);
        // The clipboard is not cleared between cases, so an empty one shows that none of the runs
        // so far has delivered anything.
        EXPECT_EQ(ui.clipboard, "");
    }
}

}  // namespace
}  // namespace acc::tax
