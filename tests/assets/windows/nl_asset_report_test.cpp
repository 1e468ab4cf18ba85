// The asset register report: the depreciation columns from the live "ASR" postings of
// the year and before it (a deleted posting not counted, later years ignored), the type
// headings, a sold asset written off before the year left out, one type chosen, and the
// closing lines; and the report run from its selection window.
#include <gtest/gtest.h>

#include "assets/windows/asset_windows.h"
#include "support/assets_fixture.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_store.h"
#include "platform/sys/text.h"

namespace acc::assets::testing {
namespace {

// The report is sent to the clipboard device, and the tests read the finished text back line by
// line. This covers the whole path from the postings to the printed columns without a printer or a
// file.
class AssetReportTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        register_asset_windows(registry);
        frame::ensure_report_store(*app);
        // The counter slot for report runs gets a starting value before the first report is made.
        set_slot(frame::counter::report_run, 1);
        change_company(*app, [](frame::CompanyContext& c) { c.app_company = "Acme Trading"; });
        frame::app_get_report_types(*app);
        // Output is chosen by position in the device list, so the clipboard is looked up by its
        // device code instead of relying on a fixed position. The device types must have been
        // loaded just before.
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) app->report.output = i;
    }
    // Splits on line feeds and drops carriage returns. A last line without a line feed is kept
    // unless it is empty. The lines are trimmed, so a prefix has to be given without leading
    // spaces.
    std::vector<std::string> lines() {
        std::vector<std::string> v;
        std::string line;
        for (char ch : ui.clipboard) {
            if (ch == '\r') continue;
            if (ch == '\n') {
                v.push_back(text::trim(line));
                line.clear();
            } else {
                line += ch;
            }
        }
        if (!line.empty()) v.push_back(text::trim(line));
        return v;
    }
    bool has_line_starting(const std::string& start) {
        for (const std::string& l : lines())
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
    // Gives the first line with this prefix, or an empty string when there is none. The tests use
    // the empty result to show that an asset was left out.
    std::string line_of(const std::string& start) {
        for (const std::string& l : lines())
            if (l.rfind(start, 0) == 0) return l;
        return {};
    }
};

TEST_F(AssetReportTest, DepreciationComesFromTheLivePostingsOfTheYearAndBefore) {
    // Charged in 2024 and twice in 2025; the second 2025 charge is deleted afterwards.
    const std::string lathe = add_asset({.desc = "Lathe", .dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    // With depreciation charged to the end of November, each charge below covers a single month:
    // 960 at 25% a year is 240, or 20 a month.
    asset(lathe).replace("ar_ldate", Value(d(2024, 11, 30)));
    ASSERT_TRUE(charge(lathe, d(2024, 12, 31)));
    ASSERT_TRUE(charge(lathe, d(2025, 1, 31)));
    ASSERT_TRUE(charge(lathe, d(2025, 2, 28)));
    // The last posting of the lathe belongs to the February charge, and its batch number removes
    // both sides of it. Of the 40 charged in 2025, 20 is left.
    ASSERT_TRUE(nominal::nl_delete_batch(ctx(), legs(lathe).back().post).value());
    // Sold and written off before 2025: left out. Another type: its own heading.
    const std::string gone = add_asset({.desc = "Old press", .cost = Decimal(100), .pdate = d(2020, 1, 1), .sdate = d(2024, 6, 1)});
    {
        // The write-off is posted by hand under the "ASR" reference and the asset's code, 100 to
        // each side, which brings the book value to nothing in 2024. An empty reason after the
        // commit means that it was accepted.
        nominal::PostingGroup g(ctx());
        g.post(expense, "ASR", d(2024, 6, 1), "Old press", "", gone, Decimal(100), 0);
        g.post(accumulated, "ASR", d(2024, 6, 1), "Old press", "", gone, 0, Decimal(100));
        EXPECT_EQ(g.commit().reason(), "");
    }
    add_asset({.desc = "Laptop", .atype = "LIFE", .dtype = sum_of_digits, .dep = Decimal(5), .cost = Decimal(150),
               .pdate = d(2025, 2, 1)});
    // The empty strings leave department and type open, which is what brings in the type headings.
    nl_asset_register_report(ctx(), "2025", "", "");
    EXPECT_TRUE(has_line_starting("Acme Trading"));
    EXPECT_TRUE(has_line_starting("Financial year: 2025"));
    const std::string heading = line_of("Asset");
    // The column for earlier depreciation is labelled with the year before the one asked for.
    EXPECT_NE(heading.find("Depn as at 2024"), std::string::npos);
    EXPECT_TRUE(has_line_starting("ASSET TYPE: LIFE     (Five year kit)"));
    EXPECT_TRUE(has_line_starting("ASSET TYPE: PLANT    (Plant & Machinery)"));
    const std::string row = line_of("1        Lathe");
    ASSERT_FALSE(row.empty());
    // Four columns of 22 characters follow each other: cost 960, depreciation before the year 20,
    // in the year 20, and book value 960 less 40, or 920. Padding the expected text on the left
    // checks the alignment as well as the amount.
    EXPECT_EQ(text::substr(row, 69, 22), text::pad_left("960.00", 22));
    EXPECT_EQ(text::substr(row, 91, 22), text::pad_left("20.00", 22));
    EXPECT_EQ(text::substr(row, 113, 22), text::pad_left("20.00", 22));
    EXPECT_EQ(text::substr(row, 135, 22), text::pad_left("920.00", 22));
    EXPECT_TRUE(line_of("2        Old press").empty());
    EXPECT_FALSE(line_of("3        Laptop").empty());
    EXPECT_TRUE(has_line_starting("Depreciation figures quoted above are taken from journal postings."));
    EXPECT_TRUE(has_line_starting("***  end of Asset Register report  ***"));
}

TEST_F(AssetReportTest, OneTypeChosenHasNoTypeHeadingsAndRunsFromItsWindow) {
    add_asset({.desc = "Lathe", .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    add_asset({.desc = "Laptop", .atype = "LIFE", .dtype = sum_of_digits, .dep = Decimal(5), .cost = Decimal(150),
               .pdate = d(2025, 2, 1)});
    forms::Form* w = app->open("nl_report_asset_register");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text::trim((*w)["txt_year"].value().text()), "2025");
    // Typed in small letters, the type is still found, and the report prints it as LIFE.
    app->set_value_as_user((*w)["txt_type"], Value("life"));
    EXPECT_EQ((*w)["lbl_type_name"].caption(), "Five year kit");
    // The run is started on the window's own class, so the form is cast first. The cast is to a
    // reference and throws if the name had opened some other form.
    dynamic_cast<nl_report_asset_register&>(*w).run_report();
    EXPECT_NE(line_of("Financial year: 2025").find("Asset Type: LIFE"), std::string::npos);
    // The chosen type stands in the line with the financial year instead. The search minds
    // capitals, so that "Asset Type:" is not taken for a heading.
    EXPECT_FALSE(has_line_starting("ASSET TYPE:"));
    EXPECT_TRUE(line_of("1        Lathe").empty());
    EXPECT_FALSE(line_of("2        Laptop").empty());
}

// The register's rows without a session: the figures from the live postings of the year
// and before it, later years ignored, the department and type chosen.
class AssetRegisterRowsTest : public AssetBookTest {};

TEST_F(AssetRegisterRowsTest, EachAssetsCostDepreciationAndBookValueForTheYear) {
    const std::string press = add_asset({.desc = "Press", .dept = "ADMIN", .dep = Decimal(10), .cost = Decimal(500),
                                         .pdate = d(2024, 1, 1)});
    // This makes each charge one month: 500 at 10% a year is 50, and a twelfth of it rounds to
    // 4.17.
    asset(press).replace("ar_ldate", Value(d(2024, 11, 30)));
    ASSERT_TRUE(charge(press, d(2024, 12, 31)));
    ASSERT_TRUE(charge(press, d(2025, 1, 31)));
    const std::string kit = add_asset({.desc = "Kit", .atype = "LIFE", .dtype = sum_of_digits, .dep = Decimal(5),
                                       .cost = Decimal(150), .pdate = d(2025, 2, 1)});
    // For 2025 the press has 4.17 before and 4.17 in the year, leaving 491.66. For 2024 the
    // January charge is ignored, which leaves 495.83. The kit was bought in 2025 and is still
    // listed for 2024 at full cost. Department and type are given in small letters and match all
    // the same.
    struct Case {
        const char* year;
        const char* dept;
        const char* type;
        std::vector<std::string> rows;  // code, cost, before, in the year, book value
    } cases[] = {
        {"2025", "", "", {text::trim(kit) + " 150.00 0.00 0.00 150.00", text::trim(press) + " 500.00 4.17 4.17 491.66"}},
        {"2024", "", "", {text::trim(kit) + " 150.00 0.00 0.00 150.00", text::trim(press) + " 500.00 0.00 4.17 495.83"}},
        {"2025", "admin", "", {text::trim(press) + " 500.00 4.17 4.17 491.66"}},
        {"2025", "", "life", {text::trim(kit) + " 150.00 0.00 0.00 150.00"}},
    };
    for (const Case& k : cases) {
        // Names the year, department and type in a failure message, since all four cases share the
        // one comparison below.
        SCOPED_TRACE(std::string(k.year) + " " + k.dept + " " + k.type);
        std::vector<std::string> got;
        for (const AssetRegisterRow& r : asset_register_rows(ctx(), k.year, k.dept, k.type))
            got.push_back(text::trim(r.acode) + " " + r.cost.to_string(2) + " " + r.before.to_string(2) + " " +
                          r.in_year.to_string(2) + " " + r.book.to_string(2));
        EXPECT_EQ(got, k.rows);
    }
}

}  // namespace
}  // namespace acc::assets::testing
