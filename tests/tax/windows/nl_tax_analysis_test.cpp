// The tax analysis through the report engine: the legs counted by code and section, the
// totals blocks of one and four levels, the detailed listing (order, one code chosen,
// purchases on a page of their own, the wide columns), and its options window refusing
// bad input.
#include <gtest/gtest.h>

#include <utility>

#include "support/tax_session_fixture.h"
#include "tax/windows/nl_report_tax_analysis.h"
#include "tax/windows/nl_tax_analysis.h"
#include "tax/windows/tax_windows.h"

namespace acc::tax {
namespace {

const Date jan1 = Date::from_ymd(2025, 1, 1), jan31 = Date::from_ymd(2025, 1, 31);

// Tests post taxed entries through the fixture, run analysis() over January and compare the
// delivered rows with text built by line() and amount(). A failed comparison can therefore mean a
// wrong figure or a figure in the wrong column.
class NlTaxAnalysisTest : public acc::testing::TaxSessionTest {
protected:
    // Clears the clipboard before each run, so a test that runs the report twice reads only the
    // pages of the latest run. Option 1 prints the totals alone and option 2 puts the detailed
    // listing before them; an empty code takes in all codes.
    bool analysis(const std::string& code, int option, int wide = 0) {
        refresh();
        ui.clipboard.clear();
        return nl_tax_analysis(frame::Ctx{*app, *data, "test"}, jan1, jan31, code, option, wide);
    }
    // A line of texts placed at their columns.
    static std::string line(std::initializer_list<std::pair<size_t, std::string>> parts) {
        std::string out;
        for (const auto& [col, t] : parts) {
            // Pads with blanks up to the column, then writes the text over whatever is there. For
            // example {0, "1"}, {6, "Code 1"} gives "1", five blanks, then "Code 1". The result is
            // trimmed on the right because the rows it is compared with are trimmed too.
            if (out.size() < col) out.resize(col, ' ');
            out.replace(col, t.size(), t);
        }
        return text::rtrim(out);
    }
    // Amount columns are 14 wide and set to the right: "130.00" gets 8 blanks in front. One placed
    // at column 43 ends at 56, directly before the next at 57.
    static std::string amount(const char* v) { return text::pad_left(v, 14); }
    // The row of a page after the first that begins with `lead`; -1 when none.
    static int find(const std::vector<std::string>& page, const std::string& lead, int from = 0) {
        // Matches only at the start of a row, so a word further along a line does not count. The
        // search starts at row `from`.
        for (size_t i = static_cast<size_t>(from); i < page.size(); ++i)
            if (page[i].rfind(lead, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    // A leg of level-4 tax only, against the bank.
    void level4_only(Date date, int code, const char* amount4) {
        // The amount stands on opposite sides of the two legs, so the group balances. Only the tax
        // leg carries a code, and its type "4" marks the tax level.
        nominal::PostingGroup g(book());
        g.post(bank, "JN", date, "Levy", "", "", n(amount4), 0);
        g.post(tax, "JN", date, "Levy", "", "", 0, n(amount4), {.tx1code = std::to_string(code), .txtype = "4"});
        // A failed ASSERT here leaves only this helper; the calling test goes on and is still
        // reported as failed.
        ASSERT_TRUE(g.commit());
    }
};

TEST_F(NlTaxAnalysisTest, TotalsBySectionAndCode) {
    // The last argument chooses the section: true posts a sale, false a purchase.
    taxed(d(2025, 1, 10), 1, "100.00", "20.00", true);
    taxed(d(2025, 1, 11), 1, "30.00", "6.00", true);
    taxed(d(2025, 1, 12), 1, "50.00", "10.00", false);
    taxed(d(2025, 1, 15), 3, "30.00", "3.00", true);
    const std::string gone = taxed(d(2025, 1, 9), 1, "11.00", "2.20", true);
    // Deleting goes by the batch that taxed() returned. If the 11.00 and 2.20 still counted, the
    // code 1 row would show 141.00 and 28.20.
    ASSERT_TRUE(nominal::nl_delete_batch(book(), gone));
    taxed(d(2025, 2, 1), 1, "999.00", "99.00", true);  // after the range
    ASSERT_TRUE(analysis("", 1));

    const auto all = pages();
    // With totals alone, sales and purchases share one page; the detailed listing gives purchases
    // a new one.
    ASSERT_EQ(all.size(), 1u);
    const std::vector<std::string>& p = all[0];
    EXPECT_NE(at(p, 0).find(" ANALYSIS"), std::string::npos);
    EXPECT_EQ(at(p, 0).substr(80), "Date 14/03/25  Page  1");
    EXPECT_EQ(at(p, 2), "Date range: 01/01/25 to 31/01/25");
    EXPECT_EQ(at(p, 4), "SALES");
    const std::string heading =
        line({{0, "Code"}, {6, "Description"}, {36, " Rate%"}, {43, " Goods/Service"}, {57, "           VAT"}});
    EXPECT_EQ(at(p, 6), heading);
    // Goods 100.00 + 30.00 and tax 20.00 + 6.00. The purchase of the same code is left for its own
    // section.
    EXPECT_EQ(at(p, 7), line({{0, "1"}, {6, "Code 1"}, {36, " 20.00"}, {43, amount("130.00")}, {57, amount("26.00")}}))
        << "the deleted leg and the leg after the range left out";
    EXPECT_EQ(at(p, 8), line({{0, "3"}, {6, "Code 3"}, {36, " 10.00"}, {43, amount("30.00")}, {57, amount("3.00")}}));
    EXPECT_EQ(at(p, 9), line({{43, "    ----------"}, {57, "    ----------"}}));
    // Both codes of the section together: 130.00 + 30.00 goods and 26.00 + 3.00 tax.
    EXPECT_EQ(at(p, 10), line({{43, amount("160.00")}, {57, amount("29.00")}}));
    const int purchases = find(p, "PURCHASES");
    // The exact row matters, since the checks below count on from it: the heading two rows down at
    // 15, the code at 16 and the total at 18.
    ASSERT_EQ(purchases, 13);
    EXPECT_EQ(at(p, 15), heading);
    EXPECT_EQ(at(p, 16), line({{0, "1"}, {6, "Code 1"}, {36, " 20.00"}, {43, amount("50.00")}, {57, amount("10.00")}}));
    EXPECT_EQ(at(p, 18), line({{43, amount("50.00")}, {57, amount("10.00")}}));
    EXPECT_NE(at(p, 20).find("Analysis report  ***"), std::string::npos);

    // One code chosen: the others collected but neither listed nor totalled.
    ASSERT_TRUE(analysis(" 3", 1));
    const auto one = pages();
    // The code was given as " 3", so a leading blank does not stop it from matching. With a single
    // code row the total moves up from row 10 to row 9.
    EXPECT_EQ(at(one[0], 7), line({{0, "3"}, {6, "Code 3"}, {36, " 10.00"}, {43, amount("30.00")}, {57, amount("3.00")}}));
    EXPECT_EQ(at(one[0], 9), line({{43, amount("30.00")}, {57, amount("3.00")}}));
}

TEST_F(NlTaxAnalysisTest, FourLevelsAndACodeOfLevelFourOnly) {
    // Four named levels change the layout: the rate column goes, the description is cut to end
    // before column 25, and five amount columns of 14 follow at 25, 39, 53, 67 and 81.
    levels({"VAT", "L2", "L3", "L4"});
    taxed(d(2025, 1, 10), 1, "100.00", "20.00", true);
    level4_only(d(2025, 1, 11), 2, "5.00");
    ASSERT_TRUE(analysis("", 1));
    const auto all = pages();
    ASSERT_FALSE(all.empty());
    const std::vector<std::string>& p = all[0];
    EXPECT_EQ(at(p, 6), line({{0, "Code"}, {6, "Description"}, {25, " Goods/Service"}, {39, "           VAT"},
                              {53, "            L2"}, {67, "            L3"}, {81, "            L4"}}));
    // The sale has tax at the first level only, and the other levels print as 0.00 rather than
    // blank.
    EXPECT_EQ(at(p, 7), line({{0, "1"}, {6, "Code 1"}, {25, amount("100.00")}, {39, amount("20.00")},
                              {53, amount("0.00")}, {67, amount("0.00")}, {81, amount("0.00")}}));
    EXPECT_EQ(at(p, 8).substr(25, 14), "    ----------") << "code 2 has level 4 tax only: no line, nothing added";
    EXPECT_EQ(at(p, 9), line({{25, amount("100.00")}, {39, amount("20.00")}, {53, amount("0.00")},
                              {67, amount("0.00")}, {81, amount("0.00")}}));
}

TEST_F(NlTaxAnalysisTest, DetailedListingWide) {
    // Posted first but dated last, so a listing in posting order would put it at the top. The two
    // sales after it share a date, which leaves posting order to decide between them.
    const std::string later = taxed(d(2025, 1, 12), 1, "40.00", "8.00", true);
    const std::string first = taxed(d(2025, 1, 10), 1, "100.00", "20.00", true);
    const std::string second = taxed(d(2025, 1, 10), 1, "10.00", "2.00", true);
    taxed(d(2025, 1, 14), 1, "50.00", "10.00", false);
    taxed(d(2025, 1, 15), 3, "30.00", "3.00", true);
    // Code 1, detailed listing, wide layout. The sale of code 3 is posted only to show that it
    // stays out.
    ASSERT_TRUE(analysis("1", 2, 1));
    const auto all = pages();
    ASSERT_EQ(all.size(), 2u) << "purchases on a page of their own";
    const std::vector<std::string>& p = all[0];
    EXPECT_EQ(at(p, 0).substr(132), "Date 14/03/25       Page  1");
    EXPECT_EQ(at(p, 6), line({{0, "Code"}, {6, "Description"}, {36, "     VAT"}}));
    // The listing's heading shows the rate with four decimals, while the totals row further down
    // shows two.
    EXPECT_EQ(at(p, 8), line({{0, "1"}, {6, "Code 1"}, {36, " 20.0000"}, {44, "%"}}));
    EXPECT_EQ(at(p, 10), line({{0, "Date"}, {10, "Tran."}, {20, "A/c"}, {30, "Account"}, {68, "             Value"},
                               {88, "Type"}, {94, "TaxPrd"}, {104, "Journal"}, {114, "Description"}}));
    // By date, and on one date in the order posted; goods and tax legs alike.
    std::vector<std::string> listed;
    // Three sales of two legs each fill rows 11 to 16. The transaction is cut from column 10 and
    // the value from column 68, then both are trimmed to a short text such as "... 100.00".
    for (int r = 11; r < 17; ++r) listed.push_back(text::trim(at(p, static_cast<size_t>(r)).substr(10, 10)) + " " +
                                                   text::trim(at(p, static_cast<size_t>(r)).substr(68, 18)));
    EXPECT_EQ(listed, (std::vector<std::string>{text::trim(first) + " 100.00", text::trim(first) + " 20.00",
                                                text::trim(second) + " 10.00", text::trim(second) + " 2.00",
                                                text::trim(later) + " 40.00", text::trim(later) + " 8.00"}));
    // The type column tells the legs apart: G for goods, and the level number for tax.
    EXPECT_EQ(at(p, 11).substr(88, 1), "G");
    EXPECT_EQ(at(p, 12).substr(88, 1), "1");
    EXPECT_EQ(at(p, 11).substr(114), "Cash sale");
    EXPECT_EQ(find(p, "Code 3"), -1);
    // The totals cover the same three sales: 100.00 + 10.00 + 40.00 goods and 20.00 + 2.00 + 8.00
    // tax.
    EXPECT_EQ(at(p, 20), line({{0, "1"}, {6, "Code 1"}, {36, " 20.00"}, {43, amount("150.00")}, {57, amount("30.00")}}));
    const std::vector<std::string>& q = all[1];
    EXPECT_EQ(at(q, 4), "PURCHASES");
    // The purchase is the only entry dated 14/01/25, so its date is enough to find it.
    EXPECT_NE(find(q, "14/01/25"), -1);
    EXPECT_NE(q.back().find("Analysis report  ***"), std::string::npos);
}

TEST_F(NlTaxAnalysisTest, OptionsWindowRefusesBadInput) {
    // The window is opened by name below, so its class has to be registered first.
    register_tax_windows(registry);
    refresh();
    forms::Form* w = app->open("nl_report_tax_analysis");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(app->set_value_as_user((*w)["txt_date1"], Value(jan31)));
    ui.clear_messages();
    // An end date before the start already entered is refused at the input itself, before any
    // report is run. The start has to be entered first for this check to have something to compare
    // with.
    EXPECT_FALSE(app->set_value_as_user((*w)["txt_date2"], Value(jan1)));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().message.text, analysis_dates_text);
    // Equal dates are accepted: the range is then a single day.
    EXPECT_TRUE(app->set_value_as_user((*w)["txt_date2"], Value(jan31)));
    EXPECT_FALSE(app->set_value_as_user((*w)["txt_code"], Value("x1")));
    EXPECT_EQ(ui.messages().back().message.text, analysis_code_text);
    EXPECT_TRUE(app->set_value_as_user((*w)["txt_code"], Value("1")));

    // Dated on the one day left in the window's range, so the report must find it. An entry on any
    // other day would be left out.
    taxed(d(2025, 1, 31), 1, "100.00", "20.00", true);
    ui.clipboard.clear();
    // The cast to a reference throws if the opened window is of another class, which fails the
    // test at this point.
    dynamic_cast<nl_report_tax_analysis&>(*w).run_report();
    EXPECT_NE(ui.clipboard.find("SALES"), std::string::npos);
    EXPECT_NE(ui.clipboard.find("Code 1"), std::string::npos);
}

}  // namespace
}  // namespace acc::tax
