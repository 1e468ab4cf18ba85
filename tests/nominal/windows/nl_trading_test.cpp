// The trading report: sales and their cost from the posted sales documents, overheads
// from the expense accounts' period totals, the special rows, the refusals, and the
// printed report with its options window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/nl_audit_fixture.h"
#include "nominal/reports/nl_trading.h"
#include "nominal/windows/nl_trading_print.h"
#include "nominal/windows/nl_windows.h"

namespace acc::nominal::testing {
namespace {

class TradingTest : public AuditTest {
protected:
    // The base data is one year of twelve periods. On top come analysis codes, five documents of
    // which two count, and two journals, one of them on an account the overheads must leave out.
    void SetUp() override {
        AuditTest::SetUp();
        for (const char* t : {"sl_td", "sl_tc"}) {
            const auto& def = db::Layouts::instance().get(t);
            environment().database(def.folder).create_table(def, environment().date_format);
        }
        cos = add_account("5000", "Cost of sales", expense);
        purchases = add_account("5100", "Purchases", expense);
        rent = add_account("7100", "Rent and rates", expense);
        add_account("7200", "Not reported", expense);
        db::Cursor& ac = ds->get("nl_ac");
        // Order 0 walks the accounts in record order, so replacing a field cannot move a record
        // within the walk.
        ac.set_order(0);
        for (ac.go_top(); !ac.eof(); ac.skip())
            if (text::trim(ac.text("ac_accno")) != "7200") ac.replace("ac_rcode", Value("P1"));
        code("S", "GADGETS", "Gadgets", Decimal(), "");
        // The last argument makes 5000 the cost of sales account of this code, which is what keeps
        // its journal out of the overheads.
        code("S", "WIDGETS", "Widgets", Decimal(), "", cos);
        // Rate 1 marks a code for goods bought for resale, rate 2 an expense.
        code("R", "NOACC", "Resale without account", Decimal(1), "");
        code("R", "OVERHEAD", "Overheads", Decimal(2), rent);
        code("R", "RESALE", "Goods for resale", Decimal(1), purchases);

        // March's figures come from here: sales of 100 under a known code and 20 under an unknown
        // one, less 10 discount, make 110. The costs are 40 for resale and 5 under an expense
        // code, together 45. The unknown line of 0.00 adds nothing.
        doc("D1", 1, "C", d(2025, 3, 10), "10.00", {{"WIDGETS", "100.00"}, {"UNKNOWN", "20.00"}, {"UNKNOWN", "0.00"}},
            {{"RESALE", "40.00"}, {"OVERHEAD", "5.00"}});
        // A credit note carries its values as negatives, so the report can simply add them up.
        doc("D2", 3, "H", d(2025, 4, 2), "0", {{"WIDGETS", "-100.00"}}, {});
        doc("D3", 1, "W", d(2025, 3, 11), "0", {{"WIDGETS", "999.00"}}, {});  // saved, not posted
        doc("D4", 1, "D", d(2025, 3, 12), "0", {{"WIDGETS", "999.00"}}, {});  // deleted
        doc("D5", 4, "C", d(2025, 3, 13), "0", {{"WIDGETS", "999.00"}}, {});  // a payment
        journal(d(2025, 3, 20), rent, bank, "30.00");
        journal(d(2025, 3, 21), cos, bank, "7.00");  // the cost of sales account: never an overhead
    }
    void code(const char* type, const char* c, const char* desc, Decimal rate, const std::string& ncode1,
              const std::string& ncode4 = {}) {
        ds->get("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(c)}, {"cd_desc", Value(desc)},
                                 {"cd_rate", Value(rate)}, {"cd_ncode1", Value(ncode1)}, {"cd_ncode4", Value(ncode4)}});
    }
    using Lines = std::vector<std::pair<const char*, const char*>>;
    void doc(const std::string& tcode, int type, const char* hist, Date date, const char* adisc, const Lines& lines,
             const Lines& costs) {
        // Opened under a name of its own and closed at once, so the call can be repeated and
        // leaves no table open.
        ds->open_as("sl_th", "w_th").append({{"th_tcode", Value(tcode)}, {"th_type", Value(Decimal(type))},
                                             {"th_hist", Value(hist)}, {"th_tdate", Value(date)},
                                             {"th_adisc", Value(Decimal::parse(adisc))}});
        ds->close("w_th");
        int i = 0;
        for (const auto& [c, v] : lines)
            ds->open_as("sl_td", "w_td").append({{"td_tcode", Value(tcode)}, {"td_line", Value(std::to_string(++i))},
                                                 {"td_sanal", Value(c)}, {"td_value", Value(Decimal::parse(v))}}),
                ds->close("w_td");
        for (const auto& [c, v] : costs)
            ds->open_as("sl_tc", "w_tc").append({{"tc_tcode", Value(tcode)}, {"tc_ident", Value(Decimal(++i))},
                                                 {"tc_panal", Value(c)}, {"tc_value", Value(Decimal::parse(v))}}),
                ds->close("w_tc");
    }
    void periods(int year, const std::vector<std::pair<Date, Date>>& spans) {
        db::Cursor& pd = ds->get("nl_pd");
        int p = 0;
        // Periods are numbered from 1 in the order given, padded to two places.
        for (const auto& [from, to] : spans)
            pd.append({{"pd_year", Value(std::to_string(year))}, {"pd_period", Value(text::pad_left(std::to_string(++p), 2))},
                       {"pd_sdate", Value(from)}, {"pd_edate", Value(to)}});
    }
    static std::string amounts(const TradingRow& r) {
        std::string s;
        for (const Decimal& v : r.amounts) s += (s.empty() ? "" : " ") + v.to_string(2);
        return s + " = " + r.total.to_string(2);
    }
    std::string cos, purchases, rent;
};

// January and February, so the text that follows begins with March, which is index 2 in the
// vectors.
const char* const march = "0.00 0.00 ";

TEST_F(TradingTest, TheFiguresComeFromPostedDocumentsAndTheExpenseTotals) {
    auto r = trading(book(), 2025, false);
    ASSERT_TRUE(r.ok()) << r.reason();
    ASSERT_EQ(r->periods.size(), 12u);
    // Gadgets moved nothing; Widgets +100 in March and -100 in April prints with a zero total.
    ASSERT_EQ(r->sales.rows.size(), 1u);
    EXPECT_EQ(r->sales.rows[0].code.substr(0, 7), "WIDGETS");
    // The row is kept because single periods moved, even though they cancel out; a test on the
    // total alone would drop it.
    EXPECT_EQ(amounts(r->sales.rows[0]), std::string(march) + "100.00 -100.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 = 0.00");
    ASSERT_TRUE(r->sales_unmatched && r->discount);
    EXPECT_EQ(r->sales_unmatched->amounts[2], Decimal(20));
    EXPECT_EQ(r->discount->amounts[2], Decimal(-10));
    EXPECT_EQ(r->sales.totals[2], Decimal(110));
    EXPECT_EQ(r->sales.totals[3], Decimal(-100));
    EXPECT_EQ(r->sales.total, Decimal(10));
    // A cost line of an expense code is unmatched; the resale code without an account gives no row.
    ASSERT_EQ(r->costs.rows.size(), 1u);
    EXPECT_EQ(text::trim(r->costs.rows[0].code), "RESALE");
    ASSERT_TRUE(r->costs_unmatched);
    EXPECT_EQ(r->costs_unmatched->amounts[2], Decimal(5));
    EXPECT_EQ(r->costs.totals[2], Decimal(45));
    // Overheads: rent only; the cost-of-sales and resale accounts and the ungrouped one never.
    ASSERT_EQ(r->expenses.rows.size(), 1u);
    EXPECT_EQ(text::trim(r->expenses.rows[0].code), "7100");
    EXPECT_EQ(r->expenses.totals[2], Decimal(30));
    // March: sales of 110 less costs of 45 leave 65, and less the rent of 30 leave 35. April has
    // just the credit note of -100, so the year ends at 35 - 100 = -65.
    EXPECT_EQ(r->gross[2], Decimal(65));
    EXPECT_EQ(r->net[2], Decimal(35));
    EXPECT_EQ(r->net_total, Decimal(-65));  // April's credit note

    auto all = trading(book(), 2025, true);
    ASSERT_TRUE(all.ok());
    // Asking for rows without movement adds Gadgets. The resale code without an account still gets
    // no row, and neither does the account without a group.
    EXPECT_EQ(all->sales.rows.size(), 2u);
    EXPECT_EQ(all->costs.rows.size(), 1u);
    EXPECT_EQ(all->expenses.rows.size(), 1u);
    EXPECT_EQ(all->net_total, r->net_total);
}

TEST_F(TradingTest, ADateBetweenPeriodsCountsInTheLaterOneAndOneAfterTheLastNowhere) {
    // The 1st to the 9th of February belong to no period. The document of the 5th goes to the
    // period starting on the 10th; the one of 1 March lies after the last end and is left out.
    periods(2030, {{d(2030, 1, 1), d(2030, 1, 31)}, {d(2030, 2, 10), d(2030, 2, 28)}});
    doc("E1", 1, "C", d(2030, 2, 5), "0", {{"WIDGETS", "5.00"}}, {});
    doc("E2", 2, "C", d(2030, 3, 1), "0", {{"WIDGETS", "7.00"}}, {});
    auto r = trading(book(), 2030, false);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->sales.rows.size(), 1u);
    EXPECT_EQ(amounts(r->sales.rows[0]), "0.00 5.00 = 5.00");
    // With every line matched and no discount, these rows are absent, not present with zeros.
    EXPECT_FALSE(r->sales_unmatched);
    EXPECT_FALSE(r->discount);
}

TEST_F(TradingTest, AYearOfNoneOrWithoutPeriodsIsRefusedAndNothingPrinted) {
    EXPECT_EQ(trading(book(), 0, false).reason(), "You must enter a valid account year.  ");
    EXPECT_EQ(trading(book(), 2031, false).reason(), "No accounting periods found?  ");
    // Emptied first, so that an empty clipboard afterwards shows that this call printed nothing.
    ui.clipboard.clear();
    nl_trading_report(ctx(), 2031, false, 1, 0);
    EXPECT_EQ(ui.message_texts().back(), "No accounting periods found?  ");
    EXPECT_TRUE(ui.clipboard.empty());
    EXPECT_FALSE(app->report.running);
}

TEST_F(TradingTest, ThePrintedReportSetsOutTheSectionsAndProfits) {
    nl_trading_report(ctx(), 2025, false, 1, 2);
    const std::string head = line_with("TRADING REPORT");
    // The title is centred: the page is 39 + 12 * 14 = 207 wide, half of that is 103, and half the
    // title's 14 letters is 7, so it starts at 96.
    EXPECT_EQ(head.find("TRADING REPORT"), static_cast<size_t>((39 + 12 * 14) / 2 - 7));
    const std::string cols = line_with("Description");
    // The code and description take 39 places and each period 14, so March, the third, starts at
    // 39 + 28 = 67.
    EXPECT_EQ(cols.substr(39 + 2 * 14, 14), "           Mar");
    EXPECT_EQ(cols.substr(39 + 12 * 14), "      Total");
    const std::string widgets = line_with("WIDGETS");
    EXPECT_EQ(widgets.substr(39 + 2 * 14, 28), "        100.00       -100.00");
    EXPECT_EQ(widgets.substr(39 + 12 * 14), "          0.00");
    EXPECT_NE(line_with("Unmatched codes?"), "");
    EXPECT_NE(line_with("DISCOUNT GIVEN"), "");
    EXPECT_EQ(line_with("GROSS PROFIT:").substr(39 + 2 * 14, 14), "         65.00");
    EXPECT_EQ(line_with("NET PROFIT:").substr(39 + 2 * 14, 14), "         35.00");
    // The cost of sales account has postings in March, yet it must not appear among the overheads.
    EXPECT_EQ(line_with("Cost of sales"), "");
    EXPECT_EQ(text::trim(report().back()), "***  end of Trading report  ***");
    // The closing line is 31 long and centred on 95 places, not on the full width, so it starts at
    // 32.
    EXPECT_EQ(report().back().find("***"), (95u - 31u) / 2);

    // Whole amounts: only the printing rounds.
    nl_trading_report(ctx(), 2025, false, 1, 0);
    // Without decimals a column is 11 wide instead of 14, which puts March at 39 + 22 = 61.
    EXPECT_EQ(line_with("GROSS PROFIT:").substr(39 + 2 * 11, 11), "         65");
}

TEST_F(TradingTest, TwentyFourPeriodsTakeTwoLetterSheetColumns) {
    std::vector<std::pair<Date, Date>> spans;
    const int start = d(2033, 1, 1).serial();
    // Spans of 15 days that follow on without a gap: the first covers days 0 to 14, the next
    // begins on day 15.
    for (int i = 0; i < 24; ++i) spans.push_back({Date::from_serial(start + 15 * i), Date::from_serial(start + 15 * i + 14)});
    periods(2033, spans);
    const std::string csv = root + "/trading.csv";
    // The output is chosen by its number in the device list, so the list is searched for the CSV
    // device.
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::file_csv) app->report.output = i;
    // Set before the report runs, because it asks for the file name on the way.
    ui.answer_file(csv);
    nl_trading_report(ctx(), 2033, true, 1, 2);
    std::ifstream in(csv);
    std::string first;
    std::getline(in, first);
    std::vector<std::string> cells;
    std::stringstream ss(first);
    for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
    ASSERT_EQ(cells.size(), 27u) << first;  // A code, B description, C..Z and AA for the periods, AB the total
    // The two leading cells are followed by the periods at 2 to 25 and the total at 26, the last
    // cell, so a carriage return at the end of the line has to be cut off first.
    EXPECT_EQ(cells[26].substr(0, cells[26].find_last_not_of("\r ") + 1), "Total");
    EXPECT_EQ(text::trim(cells[25]), "24");  // periods without a name: their number
}

TEST_F(TradingTest, TheWindowRemembersItsChoicesOnCloseAndRefusesYearNone) {
    register_nominal_windows(registry);
    // Known preferences to start from: the digits checked at the end can then come just from this
    // window.
    app->user.prefs = std::string(40, '0');
    {
        forms::Form* f = app->open("nl_report_trading");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->caption(), "Nominal Ledger  -  Trading Report");
        EXPECT_EQ((*f)["txt_year"].value(), Value(int64_t{2025}));
        EXPECT_EQ(f->get<forms::ComboBox>("cbo_width").list_index(), 1);   // "0": the first entry
        app->choose_item(f->get<forms::ComboBox>("cbo_zero"), Value("Yes"));
        app->choose_item(f->get<forms::ComboBox>("cbo_decimals"), Value("Two places"));
        // The refusal must leave the window usable, since the same window prints once the year is
        // put right.
        app->set_value_as_user((*f)["txt_year"], Value(int64_t{0}));
        app->click((*f)["cmd_report.cmd_report"]);
        EXPECT_EQ(ui.message_texts().back(), "You must enter a valid account year.  ");
        app->set_value_as_user((*f)["txt_year"], Value(int64_t{2025}));
        app->click((*f)["cmd_report.cmd_report"]);
        EXPECT_NE(line_with("GADGETS"), "");  // zero rows wanted
        EXPECT_TRUE((*f)["cmd_close"].enabled());
        app->click((*f)["cmd_close"]);
    }
    // The choices take one digit each from place 34: the two changed lists are at their second
    // entry, and the 1 between them is the width, left at its first. They are written when the
    // window closes.
    EXPECT_EQ(app->user.prefs.substr(34, 3), "212");
}

}  // namespace
}  // namespace acc::nominal::testing
