// Tax on net and gross amounts over hand-built tax tables, and the loading of the
// tables from a company's code table and settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "frame/procs/tax.h"

#include "data/settings_slots.h"
#include "support/db_fixture.h"
#include "platform/db/session.h"

namespace acc::frame {
namespace {

// Checks tax worked out from net and from gross amounts, first over tables built in memory and
// then over tables read from database files. The arithmetic tests fill a single tax code through
// one_code and compare the total and the four levels with a row of expected values. The loading
// tests get new files in a temporary folder from the fixture, then compare what tax_get_tables
// returns with the records written there.
Decimal D(const char* s) { return Decimal::parse(s); }

// Compares values, not text, so an expected "0" matches a result held as 0.00. On failure the
// first argument is evaluated again for the message, so it must have no side effects.
#define EXPECT_DEC(actual, expected) \
    EXPECT_TRUE((actual) == D(expected)) << #actual " is " << (actual).to_string() << ", expected " << (expected)

// Tables with one code (5) of the given level rates and basis digits of levels 1..4.
TaxTables one_code(std::array<const char*, 4> rates, const char* bases) {
    TaxTables t;
    for (int k = 0; k < 4; ++k) {
        t.app_tax_rate[5].rate[k] = D(rates[k]);
        // The digits are read by position, so bases needs four characters, blanks included: " 2  "
        // gives level 2 the basis "2" and leaves the other levels blank.
        t.app_tax_desc[k].basis = std::string(1, bases[k]);
    }
    return t;
}

struct Case {
    const char* what;
    std::array<const char*, 4> rates;
    const char* bases;
    const char* amount;
    int decimals;
    const char* tax;
    std::array<const char*, 4> levels;
};

TEST(TaxCalc, NetAmounts) {
    // Basis 1 taxes the net, 2 adds level 1, 3 adds levels 1 and 2, and 4 adds all three before
    // it. From level 2 on, a blank or a digit above the level's own number gives no tax. For 1.29
    // at 5 and 8.5 on basis 2, level 1 is 0.0645, rounded to 0.06, and level 2 is 8.5 % of 1.3545,
    // about 0.1151, rounded to 0.12. Starting from the rounded 0.06 would give 0.11.
    const Case cases[] = {
        {"20 %", {"20", "0", "0", "0"}, "1111", "10.00", 2, "2.00", {"2.00", "0", "0", "0"}},
        {"negative gives the negated tax", {"20", "0", "0", "0"}, "1111", "-10.00", 2, "-2.00", {"-2.00", "0", "0", "0"}},
        {"negative half away from zero", {"100", "0", "0", "0"}, "1111", "-0.125", 2, "-0.13", {"-0.13", "0", "0", "0"}},
        {"four decimals on unit prices", {"17.5", "0", "0", "0"}, "1111", "12.3456", 4, "2.1605", {"2.1605", "0", "0", "0"}},
        {"tax on tax, on the unrounded level 1", {"5", "8.5", "0", "0"}, " 2  ", "1.29", 2, "0.18", {"0.06", "0.12", "0", "0"}},
        {"tax on tax, 200", {"5", "8.5", "0", "0"}, " 2  ", "200", 2, "27.85", {"10.00", "17.85", "0", "0"}},
        {"tax on tax, negative", {"5", "8.5", "0", "0"}, " 2  ", "-1.29", 2, "-0.18", {"-0.06", "-0.12", "0", "0"}},
        {"levels rounded before they are added", {"5", "5", "0", "0"}, " 1  ", "0.05", 2, "0.00", {"0.00", "0.00", "0", "0"}},
        {"all levels on the net", {"18", "9", "9", "5"}, " 111", "100", 2, "41.00", {"18.00", "9.00", "9.00", "5.00"}},
        {"each level on all before it", {"10", "10", "10", "10"}, " 234", "100", 2, "46.41",
         {"10.00", "11.00", "12.10", "13.31"}},
        {"level 3 on net + level 1", {"10", "5", "10", "0"}, " 12 ", "100", 2, "26.00", {"10.00", "5.00", "11.00", "0"}},
        {"level 2 basis 3 is not allowed", {"10", "5", "0", "0"}, " 3  ", "100", 2, "10.00", {"10.00", "0", "0", "0"}},
        {"level 2 basis blank", {"10", "5", "0", "0"}, "    ", "100", 2, "10.00", {"10.00", "0", "0", "0"}},
        {"level 3 basis 4 is not allowed", {"10", "0", "7", "0"}, "  4 ", "100", 2, "10.00", {"10.00", "0", "0", "0"}},
        {"level 1 ignores its basis digit", {"20", "0", "0", "0"}, "    ", "10.00", 2, "2.00", {"2.00", "0", "0", "0"}},
        {"zero rates", {"0", "0", "0", "0"}, "1111", "123.45", 2, "0.00", {"0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaxCalc r = tax_calc(one_code(c.rates, c.bases), D(c.amount), 5, c.decimals);
        EXPECT_DEC(r.tax, c.tax);
        for (int k = 0; k < 4; ++k) EXPECT_DEC(r.app_tax_return[k], c.levels[k]);
    }
}

TEST(TaxCalc, ResultsHoldTheCallsDecimals) {
    TaxTables t = one_code({"20", "0", "0", "0"}, "1111");
    EXPECT_EQ(tax_calc(t, D("10"), 5).tax.to_string(), "2.00");
    EXPECT_EQ(tax_calc(t, D("10"), 5, 4).app_tax_return[0].to_string(), "2.0000");
    EXPECT_EQ(tax_calc(t, D("10"), 5).app_tax_return[1].to_string(), "0.00");
}

TEST(TaxCalcInc, GrossAmounts) {
    // The net is the gross divided by the combined rate. 227.85 at 5 and 8.5 on basis 2 is divided
    // by 1.05 x 1.085 = 1.13925, giving 200 and levels of 10.00 and 17.85. Levels that all stand
    // on the net add their rates: 141.00 / 1.41 = 100. A level whose basis is not allowed drops
    // out, so 110.00 / 1.10 = 100.
    const Case cases[] = {
        {"20 % in 12.00", {"20", "0", "0", "0"}, "1111", "12.00", 2, "2.00", {"2.00", "0", "0", "0"}},
        {"20 % in 10.00", {"20", "0", "0", "0"}, "1111", "10.00", 2, "1.67", {"1.67", "0", "0", "0"}},
        {"negative", {"20", "0", "0", "0"}, "1111", "-12.00", 2, "-2.00", {"-2.00", "0", "0", "0"}},
        {"zero", {"20", "0", "0", "0"}, "1111", "0", 2, "0.00", {"0.00", "0", "0", "0"}},
        {"tax on tax", {"5", "8.5", "0", "0"}, " 2  ", "227.85", 2, "27.85", {"10.00", "17.85", "0", "0"}},
        {"levels on the net add their rates", {"18", "9", "9", "5"}, " 111", "141.00", 2, "41.00",
         {"18.00", "9.00", "9.00", "5.00"}},
        {"each level on all before it", {"10", "10", "10", "10"}, " 234", "146.41", 2, "46.41",
         {"10.00", "11.00", "12.10", "13.31"}},
        {"level 2 basis 3 is in no group", {"10", "5", "0", "0"}, " 3  ", "110.00", 2, "10.00",
         {"10.00", "0", "0", "0"}},
        {"level 2 basis blank is in no group", {"10", "5", "0", "0"}, "    ", "110.00", 2, "10.00",
         {"10.00", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaxCalc r = tax_calc_inc(one_code(c.rates, c.bases), D(c.amount), 5, c.decimals);
        EXPECT_DEC(r.tax, c.tax);
        for (int k = 0; k < 4; ++k) EXPECT_DEC(r.app_tax_return[k], c.levels[k]);
    }
}

TEST(TaxCalc, CodesWithoutARowGiveNoTax) {
    TaxTables t = one_code({"20", "10", "0", "0"}, "11  ");
    // 0, 4 and 99 are codes of the table with no rates set, while -1 and 100 lie outside it; both
    // kinds must give zero and not fail.
    for (int code : {0, 4, 99, -1, 100}) {
        SCOPED_TRACE(code);
        for (const TaxCalc& r : {tax_calc(t, D("50.00"), code), tax_calc_inc(t, D("50.00"), code)}) {
            EXPECT_TRUE(r.tax.is_zero());
            for (const Decimal& l : r.app_tax_return) EXPECT_TRUE(l.is_zero());
        }
    }
    EXPECT_EQ(t.row(100).desc, "");
    EXPECT_FALSE(t.row(-1).flag(TaxFlag::capital_item));
}

// ---- loading from the company's data

// The fields of the general code table and the settings table that the loading reads.
void declare_layouts() {
    // The layouts are shared by the whole process and this runs before each loading test, so a
    // table is declared only when it is not there yet.
    auto& L = db::Layouts::instance();
    if (!L.find("ac_cd"))
        L.declare(db::TableDef{
            .code = "ac_cd",
            .description = "General codes",
            .field_notation = "cd_type C(1); cd_code C(8); cd_desc C(30); cd_ncode1 C(8); cd_ncode2 C(8); "
                              "cd_ncode3 C(8); cd_ncode4 C(8); cd_ncode5 C(8); cd_rate1 N(7,3); cd_rate2 N(7,3); "
                              "cd_rate3 N(7,3); cd_rate4 N(7,3); cd_value N(12,4); cd_text M",
            .index_keys = {"cd_type+cd_code"},
        });
    if (!L.find("ac_st"))
        L.declare(db::TableDef{
            .code = "ac_st",
            .description = "Company settings",
            .field_notation = "st_str C(100); st_num N(12,2); st_dte D; st_mem M",
        });
}

class TaxTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        declare_layouts();
        dir = db::testing::make_temp_dir("tax");
        env = std::make_unique<db::Environment>(db::Folders{dir, dir, dir});
        auto& db = env->database(db::Folder::Data);
        db.create_table(db::Layouts::instance().get("ac_cd"));
        db.create_table(db::Layouts::instance().get("ac_st"));
        ds = std::make_unique<db::DataSession>(*env);

        db::Cursor& st = ds->open("ac_st");
        // Settings are found by record number, so the blank records must exist before slot can go
        // to one; 218 has to cover the highest slot used below.
        for (int n = 1; n <= 218; ++n) st.append_blank();
        auto slot = [&](int n, const std::string& s) {
            st.go(n);
            st.replace("st_str", Value(s));
        };
        // Each short name takes six characters; the long names below take thirty, two to a record,
        // so the blanks count.
        slot(data::ac_st::tax_short_names, "IGST  CGST  SGST  VAT   ");
        slot(data::ac_st::tax_long_names_12, "Integrated GST                Central GST");
        slot(data::ac_st::tax_long_names_34, "State GST                     Value Added Tax");
        // Level 1 is blank, level 2 gets 1 and level 3 gets 2; level 4 has no character here and
        // is read as a blank.
        slot(data::ac_st::tax_bases, " 12");

        db::Cursor& cd = ds->open("ac_cd");
        cd.append({{"cd_type", "T"}, {"cd_code", " 0"}, {"cd_desc", "Zero rated"}, {"cd_ncode1", "    2200"}});
        cd.append({{"cd_type", "T"},
                   {"cd_code", " 7"},
                   {"cd_desc", "Standard"},
                   {"cd_rate1", D("5")},
                   {"cd_rate2", D("8.5")},
                   {"cd_rate3", D("3")},  // level 3 has no name: not in operation
                   {"cd_ncode1", "    2201"},
                   {"cd_ncode2", "    2202"},
                   {"cd_ncode3", "    2203"},
                   {"cd_ncode5", "Y Y   Y"},
                   {"cd_value", D("20")},
                   {"cd_text", "notes"}});
        cd.append({{"cd_type", "T"}, {"cd_code", "99"}, {"cd_desc", "Last"}, {"cd_rate1", D("1")}});
        cd.append({{"cd_type", "T"}, {"cd_code", "AB"}, {"cd_desc", "Not a number"}});
        cd.append({{"cd_type", "U"}, {"cd_code", " 3"}, {"cd_desc", "Other type"}, {"cd_rate1", D("50")}});
        // Closed so that each test starts with neither table open and decides itself what the
        // loading finds.
        ds->close("ac_cd");
        ds->close("ac_st");
    }
    void TearDown() override {
        // The session works on the environment, so it goes first, and the folder is removed only
        // when both are gone.
        ds.reset();
        env.reset();
        std::filesystem::remove_all(dir);
    }

    // The empty third name puts level 3 out of operation, even though the settings hold SGST for
    // it.
    const std::array<std::string, 4> names{"IGST", "CGST", "", "VAT"};
    std::string dir;
    std::unique_ptr<db::Environment> env;
    std::unique_ptr<db::DataSession> ds;
};

TEST_F(TaxTablesTest, LoadsTaxCodesAndLevelNames) {
    TaxTables t = tax_get_tables(*ds, names);

    const TaxRate& r = t.row(7);
    EXPECT_DEC(r.rate[0], "5");
    EXPECT_DEC(r.rate[1], "8.5");
    EXPECT_TRUE(r.rate[2].is_zero());
    EXPECT_EQ(r.ncode[0], "    2201");
    EXPECT_EQ(r.ncode[2], "");
    EXPECT_DEC(r.value, "20");
    EXPECT_EQ(r.desc.substr(0, 9), "Standard ");
    EXPECT_EQ(r.text, "notes");
    EXPECT_EQ(r.flags, "Y Y   Y");
    EXPECT_TRUE(r.flag(TaxFlag::period_end_excluded));
    EXPECT_FALSE(r.flag(TaxFlag::ec_goods));
    EXPECT_EQ(r.flag_text(TaxFlag::ec_goods), " ");
    EXPECT_TRUE(r.flag(TaxFlag::postponed_vat));

    EXPECT_EQ(t.row(0).ncode[0], "    2200");
    EXPECT_DEC(t.row(99).rate[0], "1");
    // No record, a code that is no number, a record of another type: empty rows.
    for (int code : {1, 3}) {
        // Code 3 has a record with a rate of 50, but under type U, so it must not be picked up.
        EXPECT_EQ(t.row(code).desc, "");
        EXPECT_EQ(t.row(code).flags, "");
        EXPECT_TRUE(t.row(code).rate[0].is_zero());
    }

    EXPECT_EQ(t.app_tax_desc[0].short_name, "IGST  ");
    EXPECT_EQ(t.app_tax_desc[3].short_name, "VAT   ");
    EXPECT_EQ(t.app_tax_desc[1].long_name, "Central GST                   ");
    EXPECT_EQ(t.app_tax_desc[3].long_name, "Value Added Tax               ");
    EXPECT_EQ(t.app_tax_desc[1].basis, "1");
    EXPECT_EQ(t.app_tax_desc[2].basis, "2");
    EXPECT_EQ(t.app_tax_desc[3].basis, " ");

    // Level 2 on the net; level 3 not in operation.
    TaxCalc c = tax_calc(t, D("100"), 7);
    // 5 % of 100 is 5.00 and 8.5 % of the same net is 8.50. Level 2 on top of level 1 would give
    // 8.93 and a total of 13.93.
    EXPECT_DEC(c.tax, "13.50");
}

TEST_F(TaxTablesTest, LeavesTheCallersTablesAsTheyWere) {
    db::Cursor& cd = ds->open("ac_cd");
    cd.set_order(0);
    cd.go(2);
    ds->open("ac_st");
    // This second alias of the settings table becomes the selected one, so the test also sees
    // whether the selection is put back.
    db::Cursor& other = ds->open_as("ac_st", "other");
    (void)other;

    tax_get_tables(*ds, names);

    EXPECT_TRUE(ds->is_open("ac_cd"));
    EXPECT_EQ(cd.order(), 0);
    EXPECT_EQ(cd.recno(), 2);
    EXPECT_EQ(ds->selected()->alias(), "other");

    // Tables the caller did not have open must be closed again after the loading.
    ds->close("ac_cd");
    ds->close("ac_st");
    ds->select("other");
    tax_get_tables(*ds, names);
    EXPECT_FALSE(ds->is_open("ac_cd"));
    EXPECT_FALSE(ds->is_open("ac_st"));
    EXPECT_EQ(ds->selected()->alias(), "other");
}

}  // namespace
}  // namespace acc::frame
