// Creating a company's data set: the record and folders, every table, the default
// settings slots and codes, the chart of accounts, the tax codes by country, the
// account periods, the data key, and the refusals that protect existing data.
#include "company/chart_templates.h"
#include "company/create_ledgers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/tables.h"
#include "support/frame_fixture.h"
#include "frame/startup/company_open.h"
#include "platform/db/session.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"
#include "support/outside_process.h"

namespace acc::company {
namespace {

namespace fs = std::filesystem;
using frame::CompanyContext;
using frame::testing::change_company;

// Runs the creation of a company's data set from start to end under a fixed clock and compares the
// resulting folders, records and tables with expected values. The fixture points the program at
// folders under its own root; a helper turns a company record and a ledger set-up into the input
// of the creation. The other helpers read the new data through one shared session that is opened
// on first use. That session belongs to the company open at that moment, so it has to be dropped
// before the next company is made. The last tests cover failed runs, the data key, the low-level
// writers and a killed process.
const Date kToday = Date::from_ymd(2025, 3, 14);

// Makes companies and reads them back. Helpers that return a cursor share one cursor per table, so
// a later call for the same table moves an earlier result.
class CreateLedgersTest : public frame::testing::FrameTest {
protected:
    using FrameTest::create;
    void SetUp() override {
        FrameTest::SetUp();
        // The tables must be declared before a company is made; the test of every table also walks
        // these declarations.
        data::declare_all_tables();
        app->program.base_path = root + "/base";
        fs::create_directories(app->program.base_path);
        app->program.system_path = root + "/system/";
        // Starts with no company open, so the first creation is what sets the current ledger.
        change_company(*app, [&](CompanyContext& c) { c.app_ledger.clear(); });
        app->program.version = "2.4.1";
        // The clock stands at 10:05:07 on 14 March 2025, so dates, stamps and the range of account
        // periods come out the same on every run.
        app->program.clock = [] { return DateTime(kToday, 10 * 3600 + 5 * 60 + 7); };
        // Must follow the changes to the paths above, which it puts into effect.
        app->apply_folders();
        // Warnings are kept off the screen by default; the test of an unknown country switches
        // them on to read the message.
        app->errors.warnings_shown = false;
    }
    void TearDown() override {
        ds_.reset();  // before the session it works in
        FrameTest::TearDown();
    }

    // A tax-registered company in England with UK payroll and sales orders. Other tests change its
    // country or state and keep the rest, so those modules stay on there too.
    static CompanyRecord gbr_company(std::string code) {
        CompanyRecord r;
        r.code = std::move(code);
        r.name = "Acme Trading";
        r.iso3166 = "GBR";
        r.state = "ENG";
        r.registered_for_tax = true;
        r.modules[uk_payroll] = true;
        r.modules[sales_orders] = true;
        return r;
    }
    // The counterpart: not registered for tax, in Alabama, with another module and without UK
    // payroll.
    static CompanyRecord us_company(std::string code) {
        CompanyRecord r;
        r.code = std::move(code);
        r.name = "Acme Inc";
        r.iso3166 = "USA";
        r.state = "AL";
        r.modules[gearwell] = true;
        return r;
    }

    CreateResult create(const CompanyRecord& r, std::string iso2, LedgerSetup setup = {2, 12, 2024, {}, 0}) {
        // A set-up without a start date begins on 1 January of its year; the default set-up
        // therefore starts on 1 January 2024.
        if (setup.start.blank()) setup.start = Date::from_ymd(setup.year, 1, 1);
        CreateInput in;
        in.company = r;
        in.iso3166_2 = std::move(iso2);
        std::string answer = setup.answer();
        // Creation asks for the set-up through a callback and gets it as text. The answer is
        // captured by value, so the callback does not depend on the local variable.
        in.ledger_setup = [answer](const std::string&) { return answer; };
        in.apply_chart_template = apply_chart_record;
        return create_ledgers(*app, in);
    }

    // A data session over the company just created (the session's data folder).
    db::DataSession& data() {
        // Opened at the first read and then kept. It works in the folders that are current at that
        // time, hence the call to reset_data between two companies.
        if (!ds_) ds_ = std::make_unique<db::DataSession>(app->environment());
        return *ds_;
    }
    // Opening a table once and reusing its cursor keeps the order and position set by an earlier
    // helper, which is why the helpers set the order before they seek.
    db::Cursor& table(const char* code) { return data().is_open(code) ? data().get(code) : data().open(code); }
    void reset_data() { ds_.reset(); }

    // A slot is reached by its record number. The cursor returned is the shared one, so a value
    // must be read before the next slot is asked for.
    db::Cursor& slot(int n) {
        db::Cursor& st = table("ac_st");
        EXPECT_TRUE(st.go(n)) << "slot " << n;
        return st;
    }
    // Finds the eight-character internal number of an account, the form in which other records
    // refer to it. An account that does not exist gives eight blanks, which tests use to show that
    // it was left out.
    std::string ncode(const std::string& accno) {
        db::Cursor& ac = table("nl_ac");
        ac.set_order(1);
        // The key is padded to eight characters, as in "1200    "; an exact seek needs the full
        // width.
        return ac.seek_exact(text::pad_right(accno, 8)) ? ac.text("ac_ncode") : std::string(8, ' ');
    }
    // The codes of one type: code -> record values read by the callback.
    std::vector<std::string> codes_of(const std::string& type) {
        std::vector<std::string> out;
        db::Cursor& cd = table("ac_cd");
        cd.set_order(1);
        // The type is the leading part of the key, so the scan stays within one type and returns
        // its codes in order, duplicates included.
        cd.scan(type, [&](db::Cursor& c) {
            out.push_back(c.trimmed("cd_code"));
            return true;
        });
        return out;
    }
    db::Cursor& code(const std::string& type, const std::string& code) {
        db::Cursor& cd = table("ac_cd");
        cd.set_order(1);
        // The key is the type followed by the padded code: type N and COST give "NCOST   ".
        EXPECT_TRUE(cd.seek_exact(type + text::pad_right(code, 8))) << type << " " << code;
        return cd;
    }

    // An expected slot text: "N:xxxx" is the internal number of account xxxx.
    std::string resolve(const std::optional<std::string>& s) {
        // No expected text means a blank field.
        if (!s) return "";
        // "N:1100" looks up account 1100. Only the right side is trimmed, as leading blanks belong
        // to a right-aligned number.
        if (s->rfind("N:", 0) == 0) return text::rtrim(ncode(s->substr(2)));
        return *s;
    }

    // Null until a helper first reads data, and again after reset_data.
    std::unique_ptr<db::DataSession> ds_;
};

// Expected slot contents; "N:xxxx" stands for the internal number of account xxxx, and
// a missing text or number means the field stays blank or zero.
struct SlotCase {
    int slot;
    std::optional<std::string> gbr_str, us_str;
    long long gbr_num, us_num;
};

TEST_F(CreateLedgersTest, GbrCompanyGetsItsFoldersRecordAndEveryTable) {
    ASSERT_EQ(create(gbr_company("AB"), "GB"), CreateResult::created);

    // The code is held padded to eight characters in the context, while the folder name uses it
    // without the blanks.
    EXPECT_EQ(app->company().app_ledger, "AB      ");
    const std::string base = app->program.base_path + "/ledgers/AB/";
    // The empty entry checks the company's root folder itself.
    for (const char* dir : {"", "data", "data/layouts", "docs", "reports"})
        EXPECT_TRUE(fs::is_directory(base + dir)) << dir;
    EXPECT_EQ(app->company().app_data_path, base + "data/");
    EXPECT_EQ(app->company().app_layout_path, base + "data/layouts/");
    EXPECT_EQ(app->company().app_report_path, base + "reports/");
    EXPECT_TRUE(data_set_exists(app->environment(), app->company().app_data_path));

    auto rec = find_company(*app, "AB");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->name, "Acme Trading");
    EXPECT_EQ(rec->iso3166, "GBR");
    EXPECT_EQ(rec->state, "ENG");
    EXPECT_EQ(rec->currency, "GBP");
    EXPECT_EQ(rec->currency_name, "Pound Sterling");
    EXPECT_EQ(rec->allow, "Y");
    EXPECT_EQ(rec->created, kToday);
    EXPECT_TRUE(rec->registered_for_tax);
    // A module that was not asked for must be off too, not just the requested ones on.
    EXPECT_TRUE(rec->has(uk_payroll) && rec->has(sales_orders) && !rec->has(gearwell));

    // Every company table exists in its folder with its numbered orders.
    for (const db::TableDef* def : db::Layouts::instance().all()) {
        // System tables are shared by the installation and are not part of a company's data set.
        if (def->folder == db::Folder::System) continue;
        ASSERT_TRUE(app->environment().database(def->folder).has_table(def->code)) << def->code;
        // Opening the table and counting its orders shows that the indexes were built along with
        // it.
        EXPECT_EQ(table(def->code.c_str()).order_count(), static_cast<int>(def->indexes.size())) << def->code;
    }
    EXPECT_TRUE(app->environment().database(db::Folder::Reports).has_table("ac_rh"));
    // The settings table has at least the first 405 slots, each numbered.
    db::Cursor& st = table("ac_st");
    EXPECT_GE(st.reccount(), 458);
    ASSERT_TRUE(st.go(300));
    // A slot's record carries its own number, which lets slots be addressed by position.
    EXPECT_EQ(st.number("record"), Decimal(300));
}

TEST_F(CreateLedgersTest, SettingsSlotsHoldTheDefaultsOfGbrAndUsCompanies) {
    ASSERT_EQ(create(gbr_company("UK1"), "GB"), CreateResult::created);
    // One list serves both companies. Slots 104 and 108 follow the set-up passed in: {2, 12} gives
    // 12 and 2, {4, 4} gives 4 and 4. Slot 106 holds 72 and 69, the numbers of accounts counted in
    // the chart test.
    const SlotCase cases[] = {
        {1, {}, {}, 1, 1},
        {4, "N:1100", "N:1100", 1, 1},
        {6, "N:7860", "N:7860", 2, 2},
        {8, "GBR", "USA", 0, 0},
        {14, "N:9980", "N:9980", 1, 1},
        {16, "GBP", "USD", 0, 0},
        {25, "42422222422", "42422222422", 1, 1},
        {42, "N:1610", {}, 0, 0},
        {49, "Advice Note reference", "Advice Note reference", 1, 1},
        {56, "N:4860", "N:4860", 2, 2},
        {58, "GBR", "USA", 0, 0},
        {61, {}, {}, 0, 0},
        {75, "Y", "N", 4, 4},
        {76, "N:2610", {}, 4, 4},
        {78, {}, " 0", 1, 1},
        {94, "YNYN", "YNYN", 100, 100},
        {101, "N:4000", "N:4000", 1, 1},
        {104, "N:1200", "N:1200", 12, 4},
        {106, "N:0020", "N:0020", 72, 69},
        {108, "N:0021", "N:0021", 2, 4},
        {110, "N:9970", "N:9970", 99999999, 99999999},
        {112, "N:7930", "N:7930", 0, 0},
        {122, "N", "N", 3, 3},
        {128, {}, {}, 2, 0},
        {144, "Y", "Y", 14, 14},
        {152, {}, {}, 1, 0},
        {157, "N:5000", "N:5000", 1, 0},
        {161, " 1 1", {}, 1, 1},  // new items at the standard rate, goods and services
        {162, "N", "N", 20, 20},
        {164, "MISC", "MISC", 1, 0},
        {174, "TEST1", "TEST1", 1, 1},
        {201, {}, {}, 60, 60},
        {208, "2.4.1", "2.4.1", 0, 0},
        {213, " 3 1 3 1", " 3 1 3 1", 1, 1},
        {215, "VAT", "Tax", 0, 0},
        {216, "VAT", "Sales Tax", 0, 0},
        {219, "PRINT", "PRINT", 2, 2},
        {220, {}, {}, 1000, 1000},
        {226, "XXXX     XXX", "XXXXX    XXX", 365, 365},
        {237, {}, {}, 1, 0},
        {255, "N:1200", "N:1200", 0, 0},
        {259, {}, {}, -1, -1},
        {301, "       1", "       1", 1, 1},
        {305, "Parts Counter", "Parts Counter", 0, 0},
        {369, "  200  200", "  200  200", 0, 0},
        {374, "11 11", "11 11", 0, 0},
        {402, {}, {}, 100000, 100000},
        {405, "N:2500", "N:2500", 0, 0},
        {406, "PAYEHMRCNI", "PAYEHMRCNI", 0, 0},
        {410, {}, {}, 122, 127},
        {411, {}, {}, 122, 127},
        {420, "Tax Authority", "Tax Authority", 10, 10},
        {422, "Tax Ref.", "Tax Ref.", 5, 5},
        {451, "N", "N", 0, 0},
        {457, " 1", {}, 1, 2},
        {458, "Y", "Y", 1, 2},
        {501, " 1", {}, 1, 2},
        {502, "Y", "Y", 1, 2},
    };
    for (const SlotCase& c : cases) {
        db::Cursor& st = slot(c.slot);
        // The account reference is looked up in the chart of the company now open. It cannot be a
        // fixed text, as the same account may have another internal number elsewhere: 1210 is 15
        // in the GBR chart and 13 in the US one.
        EXPECT_EQ(st.trimmed("st_str"), resolve(c.gbr_str)) << "GBR slot " << c.slot;
        EXPECT_EQ(st.number("st_num"), Decimal(c.gbr_num)) << "GBR slot " << c.slot;
    }
    EXPECT_TRUE(slot(data::ac_st::sl_esd_invoice_text).text("st_mem").starts_with("A discount of #disc%#% of the full price"));
    // Ten captions of eight characters each: "Band 1" is filled with two blanks, while "Markup 1"
    // fills its place exactly.
    EXPECT_EQ(slot(data::ac_st::sc_band_captions_1).text("st_mem"),
              "Band 1  Band 2  Band 3  Band 4  Band 5  Markup 1Markup 2Markup 3Markup 4Markup 5");
    EXPECT_EQ(slot(203).date("st_dte"), kToday);
    // One day before the fixed date, so 13 March 2025.
    EXPECT_EQ(slot(301).date("st_dte"), kToday.add_days(-1));
    // The captions stand in columns 30 characters wide: the first is 8 characters and 22 blanks,
    // so the next starts at position 30.
    EXPECT_EQ(slot(data::ac_st::em_tax_authority).text("st_mem").substr(0, 33), "Gros pay                      Tax");
    std::string hours;
    // Five cells of 15 characters, each " 8.00" and ten blanks; the blanks after the last are
    // trimmed before comparing.
    for (int i = 0; i < 5; ++i) hours += text::pad_right(" 8.00", 15);
    EXPECT_EQ(slot(data::ac_st::em_working_hours).trimmed("st_str"), text::rtrim(hours));
    std::string payroll = slot(data::ac_st::payroll_accounts).text("st_mem");
    // Twelve internal account numbers of eight characters in a row. The size is asserted first
    // because the pieces below are cut by position, the last one at 11 * 8 = 88.
    ASSERT_EQ(payroll.size(), 96u);
    EXPECT_EQ(payroll.substr(0, 8), ncode("7100"));
    EXPECT_EQ(payroll.substr(8, 8), ncode("7110"));
    EXPECT_EQ(payroll.substr(88, 8), ncode("2500"));
    // The session still works in the GBR company's folder; without this the second half would read
    // the first company again.
    reset_data();

    // A US company in Alabama, not registered, with the motor-trade module and no UK payroll.
    ASSERT_EQ(create(us_company("US1"), "US", LedgerSetup{4, 4, 2025, Date::from_ymd(2025, 1, 1), 0}),
              CreateResult::created);
    // The same slots again, now with the US column and account numbers from the US chart.
    for (const SlotCase& c : cases) {
        db::Cursor& st = slot(c.slot);
        EXPECT_EQ(st.trimmed("st_str"), resolve(c.us_str)) << "US slot " << c.slot;
        EXPECT_EQ(st.number("st_num"), Decimal(c.us_num)) << "US slot " << c.slot;
    }
    EXPECT_TRUE(slot(data::ac_st::sl_esd_invoice_text).text("st_mem").empty());
    // An account left out of the US chart reads as eight blanks, which also explains the blank
    // slot 42 above.
    EXPECT_EQ(ncode("1610"), std::string(8, ' '));
}

TEST_F(CreateLedgersTest, BuiltInChartFollowsTheCountryAndPayroll) {
    ASSERT_EQ(create(gbr_company("UK1"), "GB"), CreateResult::created);
    // One expected account of the chart. The rows are a sample of the chart; its full size is
    // checked by the count below.
    struct Row {
        const char* accno;
        const char* desc;
        const char* rcode;
        int type;
        const char* cash;
        const char* ccode;
        int direct;
    };
    const Row rows[] = {
        {"0020", "Plant and Machinery", "ASSETS", 3, "N", "IAASSETS", 3},
        {"1200", "Bank - Current A/c", "ASSETS", 3, "Y", "", 1},
        {"1610", "CIS Deductions Control", "ASSETS", 3, "N", "IAASSETS", 3},
        {"2200", "VAT Control", "LIABS", 4, "N", "OATXPAID", 4},
        {"2500", "HMRC PAYE Tax Liability", "LIABS", 4, "N", "OATXPAID", 3},
        {"4990", "Transfer to Retained Profit", "", 2, "N", "", 1},
        {"7110", "Payroll Employer NI", "EXPNS", 1, "N", "OATXPAID", 3},
        {"9980", "SL Opening Balances", "", 3, "N", "", 1},
        {"9990", "PL Opening Balances", "", 4, "N", "", 1},
    };
    db::Cursor& ac = table("nl_ac");
    for (const Row& r : rows) {
        ac.set_order(1);
        // A missing account stops the test, since the comparisons that follow would read some
        // other record.
        ASSERT_TRUE(ac.seek_exact(text::pad_right(r.accno, 8))) << r.accno;
        EXPECT_EQ(ac.trimmed("ac_desc"), r.desc) << r.accno;
        EXPECT_EQ(ac.trimmed("ac_rcode"), r.rcode) << r.accno;
        EXPECT_EQ(ac.number("ac_type"), Decimal(r.type)) << r.accno;
        EXPECT_EQ(ac.text("ac_cash"), r.cash) << r.accno;
        EXPECT_EQ(ac.trimmed("ac_ccode"), r.ccode) << r.accno;
        EXPECT_EQ(ac.number("ac_direct"), Decimal(r.direct)) << r.accno;
        EXPECT_EQ(ac.text("ac_curr"), "GBP");
    }
    // Internal numbers follow the table from the counter's value: two more before 1210 in GBR.
    EXPECT_EQ(ncode("0020"), "       0");
    EXPECT_EQ(ncode("0021"), "       1");
    EXPECT_EQ(ncode("1210"), "      15");
    EXPECT_EQ(ac.count(), 72);

    // Codes of the chart and of the ledgers.
    EXPECT_EQ(codes_of("N"), (std::vector<std::string>{"ASSETS", "COST", "EQUITY", "EXPNS", "LIABS", "SALES"}));
    EXPECT_EQ(code("N", "COST").text("cd_ncode1"), "    2000");
    EXPECT_EQ(code("F", "FAPDLOAN").number("cd_rate"), Decimal(3));
    EXPECT_EQ(codes_of("S"), (std::vector<std::string>{"LAB", "MISC", "VOUCHER"}));
    EXPECT_EQ(codes_of("R").size(), 25u);
    EXPECT_EQ(code("R", "RENT").text("cd_ncode1"), ncode("7000"));
    EXPECT_EQ(code("R", "RENT").number("cd_rate"), Decimal(2));
    EXPECT_EQ(codes_of("P"), (std::vector<std::string>{"BT", "CARD", "CHQ", "CSH", "PAYPAL", "VOUCHER"}));
    // The same means of payment as type P, but without VOUCHER.
    EXPECT_EQ(codes_of("Y"), (std::vector<std::string>{"BT", "CARD", "CHQ", "CSH", "PAYPAL"}));
    db::Cursor& veh = code("A", "VEH");
    // The cursor stays on VEH here because the account lookups move the cursor of nl_ac and not
    // that of ac_cd.
    EXPECT_EQ(veh.text("cd_ncode1"), ncode("0050"));
    EXPECT_EQ(veh.text("cd_ncode2"), ncode("8003"));
    EXPECT_EQ(veh.text("cd_ncode3"), ncode("0051"));
    EXPECT_EQ(veh.number("cd_rate"), Decimal(25));
    // The code of each year is its last day. The set-up starts in 2024 and the clock stands in
    // 2025, and the years go up to 2026.
    EXPECT_EQ(codes_of("L"), (std::vector<std::string>{"20241231", "20251231", "20261231"}));
    // The record of a year also holds its first day, here the start date of the set-up.
    EXPECT_EQ(code("L", "20241231").date("cd_date1"), Date::from_ymd(2024, 1, 1));
    EXPECT_EQ(code("C", "GBP").number("cd_value"), Decimal(1));
    EXPECT_EQ(code("C", "GBP").text("cd_ncode1"), "14/03/25");
    EXPECT_EQ(code("U", "GBR").trimmed("cd_desc"), "United Kingdom");
    EXPECT_EQ(codes_of("K").size(), 6u);
    // PAYPALTT appears six times, so a type and code together do not identify a single record in
    // this table.
    EXPECT_EQ(codes_of("X"), (std::vector<std::string>{"PAYPALBK", "PAYPALTT", "PAYPALTT", "PAYPALTT", "PAYPALTT",
                                                       "PAYPALTT", "PAYPALTT"}));
    EXPECT_EQ(code("J", "MISC").text("cd_text"), "1");
    // The lower-case type is distinct from the upper-case ones.
    db::Cursor& label = code("b", "TEST1");
    EXPECT_EQ(label.trimmed("cd_cwho"), "VELMOR");
    EXPECT_EQ(label.trimmed("cd_ctime"), "10:05:07");
    EXPECT_EQ(label.number("cd_rate9"), Decimal(7));
    // Dropped before the US company is made, as the helpers would otherwise go on reading UK1.
    reset_data();

    // A company outside GBR without UK payroll, whose word for a cheque is "Check".
    ASSERT_EQ(create(us_company("US1"), "US"), CreateResult::created);
    EXPECT_EQ(table("nl_ac").count(), 69);
    EXPECT_EQ(ncode("1610"), std::string(8, ' '));
    EXPECT_EQ(ncode("7110"), std::string(8, ' '));
    EXPECT_EQ(ncode("1210"), "      13");
    // The lookup before this left the table in account number order, which this direct seek relies
    // on.
    EXPECT_TRUE(table("nl_ac").seek_exact("1200    "));
    EXPECT_EQ(table("nl_ac").trimmed("ac_desc"), "Bank - Checking A/c");
    EXPECT_TRUE(table("nl_ac").seek_exact("2500    "));
    EXPECT_EQ(table("nl_ac").trimmed("ac_desc"), "Payroll Tax Liability");
    EXPECT_TRUE(table("nl_ac").seek_exact("9980    "));
    EXPECT_EQ(table("nl_ac").trimmed("ac_desc"), "AR Opening Balances");
    // LAB is in the GBR list above and is missing here.
    EXPECT_EQ(codes_of("S"), (std::vector<std::string>{"MISC", "VOUCHER"}));
    EXPECT_EQ(codes_of("P"), (std::vector<std::string>{"BT", "CARD", "CHK", "CSH", "PAYPAL", "VOUCHER"}));
    EXPECT_EQ(code("Y", "CHK").trimmed("cd_desc"), "Check");
    EXPECT_EQ(code("J", "MISC").text("cd_text"), "0");
}

// The tax codes of each country case: code, description, level-1 rate, reverse-charge
// rate and flags.
struct TaxRow {
    // The rates are kept as text and parsed as decimals, so 6.875 is compared exactly. The flags
    // depend on position: in "   Y" the fourth place is set, so their leading blanks count.
    std::string code, desc, rate, reverse, flags;
};
// The complete list of tax codes expected for one country and state, with the short and long tax
// names.
struct TaxCase {
    const char* iso2;
    const char* iso3;
    const char* state;
    std::vector<TaxRow> codes;
    const char* slot215;
    const char* slot216;
};

TEST_F(CreateLedgersTest, TheShippedTemplateOfARegionGivesTheBuiltInChart) {
    install_chart_templates(*app);
    install_chart_templates(*app);  // a second time adds nothing
    int record = 0;
    {
        db::DataSession s(app->environment());
        db::Cursor& ca = s.open("sys_ca");
        EXPECT_EQ(ca.count(), static_cast<int64_t>(defaults::regions().size()));
        ca.scan("", [&](db::Cursor& r) {
            // Remembers the number of the USA template, which the set-up takes as its chart
            // choice; the scan goes on to the end.
            if (r.trimmed("ca_iso") == "USA") record = static_cast<int>(r.recno());
            return true;
        });
    }
    // Chart 0 selects the built-in chart, so without a template found the test would compare the
    // built-in chart with itself and pass.
    ASSERT_GT(record, 0);
    // Makes a US company with the chosen chart and turns its accounts and chart codes into lines
    // of text, so that two charts can be compared as lists. The blank start date is filled in by
    // the create helper.
    auto chart_of = [&](const std::string& code, int chart) {
        EXPECT_EQ(create(us_company(code), "US", LedgerSetup{2, 12, 2024, {}, chart}), CreateResult::created);
        std::vector<std::string> out;
        // A session of its own, closed on return, so the second call reads the second company
        // without a reset.
        db::DataSession s(app->environment());
        s.open("nl_ac").scan("", [&](db::Cursor& r) {
            out.push_back(r.trimmed("ac_accno") + " " + r.trimmed("ac_rcode") + " " + r.number("ac_type").to_string(0) +
                          r.trimmed("ac_cash") + r.trimmed("ac_ccode") + r.number("ac_direct").to_string(0));
            return true;
        });
        s.open("ac_cd").scan("", [&](db::Cursor& r) {
            const std::string t = r.text("cd_type");
            // Keeps the code types that are compared between the two charts; the other codes of
            // the company are passed over.
            if (std::string("BNFSRPYA").find(t) != std::string::npos)
                out.push_back(t + r.trimmed("cd_code") + " " + r.text("cd_ncode1").substr(0, 0));
            return true;
        });
        return out;
    };
    const auto built_in = chart_of("USB", 0);
    // The second company needs another code, as creation refuses one that is already in use.
    const auto from_template = chart_of("UST", record);
    EXPECT_EQ(from_template, built_in);
}

TEST_F(CreateLedgersTest, TaxCodesFollowTheCountryAndState) {
    const TaxCase cases[] = {
        {"GB",
         "GBR",
         "ENG",
         {{" 0", "Zero rated", "0", "0", ""},
          {" 1", "Standard rate", "20", "0", ""},
          {" 2", "Reduced rate", "5", "0", ""},
          {" 3", "Import services", "0", "20", "   Y"},
          {" 4", "Import goods", "0", "20", "      Y"},
          {" 5", "Outside scope", "0", "0", ""},
          {" 6", "UK Domestic Reverse Charge", "0", "20", "    Y"}},
         "VAT",
         "VAT"},
        {"GB",
         "GBR",
         "NIR",
         {{" 0", "Zero rated", "0", "0", ""},
          {" 1", "Standard rate", "20", "0", ""},
          {" 2", "Reduced rate", "5", "0", ""},
          {" 3", "EU buy services (VAT reg.)", "0", "20", "   Y"},
          {" 4", "EU buy/sell goods (VAT reg.)", "0", "20", " Y"},
          {" 5", "Outside scope", "0", "0", "Y"},
          {" 6", "UK Domestic Reverse Charge", "0", "20", "    Y"}},
         "VAT",
         "VAT"},
        {"US",
         "USA",
         "MN",
         {{" 0", "Zero rated", "0", "0", ""}, {" 1", "Standard rate", "6.875", "0", ""}},
         "Tax",
         "Sales Tax"},
        {"US", "USA", "", {{" 0", "Zero rated", "0", "0", ""}}, "Tax", "Sales Tax"},
        {"CA",
         "CAN",
         "BC",
         {{" 0", "Zero rated GSTPST", "0", "0", ""}, {" 1", "Standard rate GSTPST", "12", "0", ""}},
         "GSTPST",
         "Goods & Services and Provincia"},
        {"IE",
         "IRL",
         "",
         {{" 0", "Zero rated", "0", "0", ""},
          {" 1", "Standard rate", "23", "0", ""},
          {" 2", "Reduced rate", "13.5", "0", ""},
          {" 3", "Second reduced rate", "9", "0", ""},
          {" 4", "Livestock rate", "4.8", "0", ""}},
         "VAT",
         "VAT"},
        {"HK", "HKG", "", {{" 0", "Zero rated", "0", "0", ""}}, "Tax", "Sales Tax"},
    };
    int n = 0;
    for (const TaxCase& c : cases) {
        SCOPED_TRACE(std::string(c.iso3) + " " + c.state);
        // Each case is a company of its own, T1 to T7. They start from the GBR record, so the
        // country and state are the main difference between them.
        CompanyRecord r = gbr_company("T" + std::to_string(++n));
        r.iso3166 = c.iso3;
        r.state = c.state;
        ASSERT_EQ(create(r, c.iso2), CreateResult::created);
        const std::string tax_account = ncode("2200");
        // Checked first because a missing account would give blanks, and blank account fields in
        // the codes would then match it.
        ASSERT_NE(text::trim(tax_account), "");
        // The loop below visits the expected codes only; the count is what reveals an extra one.
        EXPECT_EQ(codes_of("T").size(), c.codes.size());
        for (const TaxRow& t : c.codes) {
            db::Cursor& cd = code("T", t.code);
            EXPECT_EQ(cd.trimmed("cd_desc"), t.desc) << t.code;
            EXPECT_EQ(cd.number("cd_rate1"), Decimal::parse(t.rate)) << t.code;
            // A reverse-charge code has 0 as its normal rate and the real percentage here, for
            // example 0 and 20 for imported services.
            EXPECT_EQ(cd.number("cd_value"), Decimal::parse(t.reverse)) << t.code;
            EXPECT_EQ(cd.trimmed("cd_ncode5"), text::rtrim(t.flags)) << t.code;
            EXPECT_EQ(cd.text("cd_ncode1"), tax_account) << t.code;
        }
        EXPECT_EQ(slot(data::ac_st::tax_short_names).trimmed("st_str"), c.slot215);
        // Long names are cut at 30 characters, which is why the Canadian one ends in "Provincia".
        EXPECT_EQ(slot(data::ac_st::tax_long_names_12).trimmed("st_str"), c.slot216);
        reset_data();
    }
    // The notes of a state code name the state; GB notes are the table's.
    ASSERT_EQ(create(us_company("US1"), "US"), CreateResult::created);
    EXPECT_EQ(code("T", " 1").text("cd_text"), "State sales tax for Alabama");
    EXPECT_EQ(code("T", " 1").number("cd_rate1"), Decimal(4));
    reset_data();

    CompanyRecord india = gbr_company("IN1");
    india.iso3166 = "IND";
    india.state.clear();
    ASSERT_EQ(create(india, "IN"), CreateResult::created);
    EXPECT_EQ(codes_of("T").size(), 6u);
    db::Cursor& cgst = code("T", " 4");
    // This code splits its tax over levels 2 and 3 at 9 percent each, 18 in total.
    EXPECT_EQ(cgst.number("cd_rate2"), Decimal(9));
    EXPECT_EQ(cgst.number("cd_rate3"), Decimal(9));
    EXPECT_EQ(cgst.text("cd_ncode4"), ncode("2200"));
    // Short names stand in columns of six characters: three full columns make 18, and VAT ends at
    // 21.
    EXPECT_EQ(slot(data::ac_st::tax_short_names).text("st_str").substr(0, 21), "IGST  CGST  SGST  VAT");
    // Long names stand in columns of 30, so the fourth name begins at position 30 of the second
    // pair: 30 + 15 = 45 characters.
    EXPECT_EQ(slot(data::ac_st::tax_long_names_34).text("st_str").substr(0, 45), text::pad_right("State Tax", 30) + "Value Added Tax");
    EXPECT_EQ(slot(data::ac_st::tax_bases).text("st_str").substr(0, 4), " 111");
    EXPECT_EQ(code("U", "IND").text("cd_ncode1").substr(0, 1), "Y");
    reset_data();

    // A country the system has no region data for: a warning, the process's currency,
    // the fallback tax names and the zero-rated code only.
    app->errors.warnings_shown = true;
    CompanyRecord unknown = gbr_company("AQ1");
    unknown.iso3166 = "ATA";
    ASSERT_EQ(create(unknown, "AQ"), CreateResult::created);
    auto texts = ui.message_texts();
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "Unable to locate information on the selected country (ISO3166 ATA)."),
        texts.end());
    // INR is the currency of the Indian company made just before, so this expectation depends on
    // the order of the test.
    EXPECT_EQ(find_company(*app, "AQ1")->currency, "INR");
    EXPECT_EQ(codes_of("T"), std::vector<std::string>{" 0"});
    EXPECT_EQ(slot(data::ac_st::tax_long_names_12).trimmed("st_str"), "Sales Tax");
}

// The range depends on the fixed clock: the current year is 2025, so the last year made is 2027
// unless the first year lies beyond it.
TEST_F(CreateLedgersTest, PeriodsRunFromTheFirstYearToTheCurrentYearPlusTwo) {
    // Monthly from 1 April 2022: years 2022 to 2027, each year starting after the last.
    ASSERT_EQ(create(gbr_company("P1"), "GB", LedgerSetup{2, 12, 2022, Date::from_ymd(2022, 4, 1), 0}),
              CreateResult::created);
    db::Cursor& pd = table("nl_pd");
    EXPECT_EQ(pd.count(), 6 * 12);
    // The key is the year and the period number in two places, so period 1 is "2022 1" with a
    // blank and period 12 is "202712".
    ASSERT_TRUE(pd.seek("2022 1"));
    EXPECT_EQ(pd.date("pd_sdate"), Date::from_ymd(2022, 4, 1));
    EXPECT_EQ(pd.date("pd_edate"), Date::from_ymd(2022, 4, 30));
    EXPECT_EQ(pd.trimmed("pd_desc"), "Apr");
    EXPECT_EQ(pd.text("pd_open"), "Y");
    ASSERT_TRUE(pd.seek("202712"));
    // The year 2027 runs from April 2027, so its twelfth period ends in March 2028.
    EXPECT_EQ(pd.date("pd_edate"), Date::from_ymd(2028, 3, 31));
    EXPECT_FALSE(pd.seek("2028"));
    // The company starts in its first accounting year, not in the year of the clock.
    EXPECT_EQ(app->company().app_year, "2022");
    reset_data();

    // A first year beyond the current year + 2 gets its own periods only; custom periods none.
    ASSERT_EQ(create(gbr_company("P2"), "GB", LedgerSetup{4, 4, 2029, Date::from_ymd(2029, 1, 1), 0}),
              CreateResult::created);
    // 2029 lies after 2027, so the run covers that one year with its four periods.
    EXPECT_EQ(table("nl_pd").count(), 4);
    reset_data();
    ASSERT_EQ(create(gbr_company("P3"), "GB", LedgerSetup{5, 12, 2024, Date::from_ymd(2024, 1, 1), 0}),
              CreateResult::created);
    // Twelve is given here as well, yet no periods are made for set-up type 5.
    EXPECT_EQ(table("nl_pd").count(), 0);
}

TEST_F(CreateLedgersTest, CreationIsRefusedWithoutTouchingExistingData) {
    ASSERT_EQ(create(gbr_company("AB"), "GB"), CreateResult::created);
    reset_data();
    // Kept to show at the end that the refused attempts left the first company open.
    const std::string first_data = app->company().app_data_path;

    // A new company with a code that is in use.
    CompanyRecord again = gbr_company("ab");
    again.name = "Another";
    // "ab" is refused because AB exists: codes are compared without regard to case. The stored
    // name below shows that the record was not overwritten.
    EXPECT_EQ(create(again, "GB"), CreateResult::code_in_use);
    EXPECT_EQ(find_company(*app, "AB")->name, "Acme Trading");

    // A code whose folder already holds a data set: nothing is made, no record written.
    const std::string taken = app->program.base_path + "/ledgers/XY/data";
    fs::create_directories(taken);
    {
        db::Database db(taken);
        // A single table is enough for the folder to count as holding a data set.
        db.create_table(db::Layouts::instance().get("ac_st"));
    }
    EXPECT_EQ(create(gbr_company("XY"), "GB"), CreateResult::data_exists);
    EXPECT_FALSE(find_company(*app, "XY"));
    // The folder must be left as it was found: no further tables are added to the one already
    // there.
    EXPECT_FALSE(db::Database(taken).has_table("nl_ac"));

    // An existing record whose data set is there is not built again either.
    CompanyRecord existing = gbr_company("AB");
    CreateInput in;
    in.company = existing;
    in.iso3166_2 = "GB";
    // Says that the record exists and is to be used again. This avoids the code-in-use refusal,
    // but a data set already on disk still stops the run.
    in.insert = false;
    in.ledger_setup = [](const std::string&) {
        return LedgerSetup{2, 12, 2024, Date::from_ymd(2024, 1, 1), 0}.answer();
    };
    EXPECT_EQ(create_ledgers(*app, in), CreateResult::data_exists);

    // Codes that cannot name a folder, and a cancelled set-up.
    for (const char* bad : {"", "A.B", "../X", "TOOLONGXX"})
        EXPECT_EQ(create(gbr_company(bad), "GB"), CreateResult::invalid_code) << bad;
    in.company = gbr_company("NEW");
    in.insert = true;
    // An empty answer means the set-up was cancelled. Neither folder nor record may exist
    // afterwards, so both come after the question.
    in.ledger_setup = [](const std::string&) { return std::string(); };
    EXPECT_EQ(create_ledgers(*app, in), CreateResult::cancelled);
    EXPECT_FALSE(fs::exists(app->program.base_path + "/ledgers/NEW"));
    EXPECT_FALSE(find_company(*app, "NEW"));
    EXPECT_EQ(app->company().app_data_path, first_data);
}

TEST_F(CreateLedgersTest, ExistingRecordWithoutDataSetIsWrittenOverAndAlternativeLocationUsed) {
    // The record exists (say, copied in) but its data folder holds nothing.
    frame::declare_company_tables();
    // Uses the base fixture's create, which makes a single table, to prepare the company register
    // before any creation has run.
    create("sys_co");
    {
        db::DataSession ds(app->environment());
        CompanyRecord old = gbr_company("OLD");
        // Stores the old record with its own currency and creation date, two values that the later
        // run must not replace.
        save_data(app->book(ds), old, true, BaseCurrency{"EUR", "Euro", "Cent", true}, Date::from_ymd(2020, 5, 1));
    }
    CompanyRecord r = gbr_company("OLD");
    r.name = "Old Company Renamed";
    // Given with a closing slash; the data folder is expected directly below it.
    r.path = root + "/elsewhere/";
    CreateInput in;
    in.company = r;
    in.iso3166_2 = "GB";
    in.insert = false;
    in.ledger_setup = [](const std::string&) {
        return LedgerSetup{2, 12, 2025, Date::from_ymd(2025, 1, 1), 0}.answer();
    };
    ASSERT_EQ(create_ledgers(*app, in), CreateResult::created);

    db::DataSession ds(app->environment());
    db::Cursor& co = ds.open("sys_co");
    // The record was written over: a second one for OLD would make two.
    EXPECT_EQ(co.count(), 1);
    auto rec = find_company(*app, "OLD");
    EXPECT_EQ(rec->name, "Old Company Renamed");
    // The name comes from the new input, while currency and creation date stay as first stored,
    // not GBP and today's date.
    EXPECT_EQ(rec->currency, "EUR");
    EXPECT_EQ(rec->created, Date::from_ymd(2020, 5, 1));
    for (const char* dir : {"data", "data/layouts", "docs", "reports"})
        EXPECT_TRUE(fs::is_directory(root + "/elsewhere/" + dir));
    // With an alternative location the default folder is not made at all.
    EXPECT_FALSE(fs::exists(app->program.base_path + "/ledgers/OLD"));
    EXPECT_TRUE(data_set_exists(app->environment(), root + "/elsewhere/data/"));
}

TEST_F(CreateLedgersTest, FailedRunLeavesNoDataSetAndCanBeRunAgain) {
    CreateInput in;
    in.company = gbr_company("FX");
    in.iso3166_2 = "GB";
    in.ledger_setup = [](const std::string&) {
        return LedgerSetup{2, 12, 2025, Date::from_ymd(2025, 1, 1), 0}.answer();
    };
    const std::string data_folder = app->program.base_path + "/ledgers/FX/data/";
    // Counts the entries of the error log through a fresh session, so it sees what the failed runs
    // wrote.
    auto logged = [&] {
        db::DataSession ds(app->environment());
        return ds.open("log_er").count();
    };
    // A step that throws, and one that records an error and goes on: both end the run.
    const std::function<void(frame::Ctx)> failing[] = {
        [](frame::Ctx) { throw std::runtime_error("disk full"); },
        [](frame::Ctx c) { c.app.error_handler(1, "File does not exist", "step"); },
    };
    for (const auto& step : failing) {
        // Puts the failing step in place of the one that normally does this part of the creation,
        // so the run breaks off midway.
        in.layouts_and_records = step;
        std::string failure;
        EXPECT_EQ(create_ledgers(*app, in, &failure), CreateResult::failed);
        EXPECT_FALSE(failure.empty());
        // Nothing may be left that looks like a data set; otherwise the next attempt would be
        // refused with data_exists.
        EXPECT_FALSE(data_set_exists(app->environment(), data_folder));
        ASSERT_TRUE(find_company(*app, "FX"));
        // The first failed run has already written the company's record, so the next attempt must
        // not insert it: a new company with that code would be refused as in use.
        in.insert = false;
    }
    // One log entry per failed run, whether the step threw or recorded an error.
    EXPECT_EQ(logged(), 2);
    // The recorded error must not stay active, as the run below uses the same application object.
    EXPECT_FALSE(app->errors.active);

    // OK on the registered company builds the data set after all.
    in.layouts_and_records = {};
    ASSERT_EQ(create_ledgers(*app, in), CreateResult::created);
    EXPECT_TRUE(data_set_exists(app->environment(), data_folder));
    // The full count shows that the repeated run built the whole chart and did not continue from a
    // partial one.
    EXPECT_EQ(table("nl_ac").count(), 72);
}

TEST_F(CreateLedgersTest, DataKeyIsRandomAndSealedUnderTheInstallationKey) {
    ASSERT_EQ(create(gbr_company("K1"), "GB"), CreateResult::created);
    std::string sealed1 = slot(data::ac_st::company_data_key).trimmed("st_str");
    EXPECT_EQ(slot(data::ac_st::company_data_key).number("st_num"), Decimal(20));
    reset_data();
    ASSERT_EQ(create(gbr_company("K2"), "GB"), CreateResult::created);
    std::string sealed2 = slot(data::ac_st::company_data_key).trimmed("st_str");

    // Opening needs the system folder as well as the sealed text, because the installation's key
    // is what unseals it.
    auto key1 = open_company_data_key(app->program.system_path, sealed1);
    auto key2 = open_company_data_key(app->program.system_path, sealed2);
    ASSERT_TRUE(key1 && key2);
    EXPECT_EQ(key1->size(), 32u);
    // Two companies of the same installation get different keys.
    EXPECT_NE(*key1, *key2);
    EXPECT_EQ(key1->find('\0'), std::string::npos);
    // The plain key must not appear anywhere in the text that is stored in the slot.
    EXPECT_EQ(sealed1.find(*key1), std::string::npos);
    // Another installation cannot open it, nor can an altered text.
    std::string other = root + "/other-system";
    // A system folder without this installation's key, standing in for a second installation.
    fs::create_directories(other);
    EXPECT_FALSE(open_company_data_key(other, sealed1));
    std::string altered = sealed1;
    // Picks a letter that is sure to differ from the one in place: A becomes B and anything else
    // becomes A.
    altered[10] = altered[10] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(open_company_data_key(app->program.system_path, altered));

    // Keys are random, so one sample would prove little about their range. Fifty keys of 32 give
    // 1600 bytes to check.
    for (int i = 0; i < 50; ++i) {
        std::string k = make_company_data_key();
        ASSERT_EQ(k.size(), 32u);
        // Read as unsigned, because bytes above 127 could be negative in a plain char and fail the
        // lower bound.
        for (unsigned char ch : k) ASSERT_TRUE(ch >= 1 && ch <= 254);
    }
}

TEST_F(CreateLedgersTest, SlotAndCodeWritersWriteOnlyWhatTheyAreGiven) {
    frame::declare_company_tables();
    data::declare_all_tables();
    create("ac_st");
    create("ac_cd");
    db::DataSession ds(app->environment());
    // The writers are called directly with a context of their own, so no creation runs and the
    // tables hold nothing but what this test writes.
    frame::Ctx c{*app, ds, "test"};
    db::Cursor& st = ds.open("ac_st");
    ds.open("ac_cd");

    // Writing slot 12 of an empty table first adds the slots before it, each with its number, as
    // the look at slot 7 shows.
    ac_st(c, 12, "ABC", Decimal(5), {true, Date::from_ymd(2024, 2, 3)}, std::string("memo"));
    EXPECT_EQ(st.reccount(), 12);
    ASSERT_TRUE(st.go(7));
    EXPECT_EQ(st.number("record"), Decimal(7));

    ac_st(c, 12, "   ", Decimal(0));     // blanks keep the text; 0 is written
    // A missing number differs from zero: this call leaves the 0 written by the line before. A
    // date marked as not given is kept as well.
    ac_st(c, 12, "", std::nullopt, {});  // no date given: kept
    st.go(12);
    EXPECT_EQ(st.trimmed("st_str"), "ABC");
    EXPECT_EQ(st.number("st_num"), Decimal(0));
    EXPECT_EQ(st.date("st_dte"), Date::from_ymd(2024, 2, 3));
    EXPECT_EQ(st.text("st_mem"), "memo");
    // The flag beside the date tells a blank date that is to be written from one that is not
    // given; for the memo, an empty text and no text differ in the same way.
    ac_st(c, 12, "", std::nullopt, {true, Date()}, std::string());  // an empty date blanks, an empty memo is written
    st.go(12);
    EXPECT_TRUE(st.date("st_dte").blank());
    EXPECT_EQ(st.text("st_mem"), "");
    // The upper limit is checked before the table grows; the count stays at 12.
    EXPECT_THROW(ac_st(c, data::ac_st::most_slots + 1, "X"), std::out_of_range);
    EXPECT_EQ(st.reccount(), 12);

    // This writer appends without looking for an existing code, so the same code twice gives two
    // records. An empty account text and one left out both end as blanks.
    ac_cd(c, "D", "ANY", "Any department", {.ncode1 = ""});
    ac_cd(c, "D", "ANY", "Any department");
    db::Cursor& cd = ds.get("ac_cd");
    EXPECT_EQ(cd.count(), 2);
    EXPECT_EQ(cd.text("cd_ncode1"), std::string(8, ' '));
    // No creation stamp is set here, unlike for a code saved in the setup window.
    EXPECT_TRUE(cd.date("cd_cdate").blank());
}


// The company's data shared with another process: an account saved after an outside
// program opened and closed the database is there after the program was killed, for a
// company made in the session and for one opened after a restart; all the while the
// program holds SQLite's locks on the database and its index.
TEST_F(CreateLedgersTest, AccountSavedAfterAnOutsideReadSurvivesAKill) {
    if (!acc::testing::have_sqlite3_shell()) GTEST_SKIP() << "the sqlite3 shell is not installed";
    const std::string data = app->program.base_path + "/ledgers/AB/data";
    const std::string file = data + "/" + db::database_file_name;
    // Saves an account in a committed transaction; after the commit it has to survive the end of
    // the process.
    auto save_account = [&](const std::string& accno) {
        db::Cursor& ac = table("nl_ac");
        db::Transaction t(ac.database());
        ac.append({{"ac_accno", Value(accno)}, {"ac_desc", Value("Saved " + accno)}});
        t.commit();
    };
    // The order matters: the first round makes company AB and the second opens the one it left
    // behind.
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "opened after a restart" : "made in the session");
        // Different numbers per round, so the second round cannot pass on accounts saved in the
        // first.
        const std::string first = restarted ? "9101" : "9001", second = restarted ? "9102" : "9002";
        // Runs in a separate process that can be killed. It reports by text, where anything but
        // "saved" names the step that failed.
        acc::testing::Worker program([&]() -> std::string {
            if (!restarted && create(gbr_company("AB"), "GB") != CreateResult::created) return "not created";
            if (restarted) {
                app->user.super = true;
                if (!frame::app_open(*app, "AB")) return "not opened";
            }
            save_account(first);
            // Another program reads the database and closes it while this one has it open; the
            // second account is saved only after that.
            const std::string outside = acc::testing::run_sqlite3(file, "SELECT count(*) FROM _layouts");
            save_account(second);
            return outside.rfind("exit", 0) == 0 ? "outside read failed: " + outside : std::string("saved");
        });
        ASSERT_EQ(program.answer(), "saved");
        // The locks are checked after the outside program has gone and before the kill, on the
        // database and on the shared memory file beside it.
        EXPECT_TRUE(acc::testing::holds_posix_lock(program.pid(), file));
        EXPECT_TRUE(acc::testing::holds_posix_lock(program.pid(), file + "-shm"));
        // Ends the process without an orderly close, so nothing can be written out on the way.
        program.kill9();

        // Read by an environment of its own, closed before the next program starts.
        db::Environment env(db::Folders{app->program.system_path, data, ""});
        db::DataSession ds(env);
        db::Cursor& ac = ds.open("nl_ac");
        ac.set_order(1);
        // The first account was saved before the outside read and the second after it; both must
        // be found by the new environment.
        for (const std::string& accno : {first, second}) EXPECT_TRUE(ac.seek_exact(text::pad_right(accno, 8))) << accno;
    }
}

}  // namespace
}  // namespace acc::company
