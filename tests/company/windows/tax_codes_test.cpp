// The tax code window as a user drives it: a code added from the picker's Setup is
// listed and priced at once, the stored fields (two-character code, internal accounts,
// flags), bad input refused with nothing written, and delete refused while in use.
#include <gtest/gtest.h>

#include "company/windows/codes/code_tables.h"
#include "company/windows/codes/find_sales_tax_code.h"
#include "frame/procs/tax.h"
#include "support/company_test_fixture.h"

namespace acc::company::testing {
namespace {

using forms::Answer;
using forms::Form;

class TaxCodeWindowTest : public CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        // A company whose context is read again from its records after each write.
        add_company("DEMO", "Demo Trading");
        const frame::CompanyFolders f = frame::company_folders(app->program.base_path, "DEMO", "");
        fs::create_directories(f.data);
        fs::create_directories(f.reports);
        change_company(*app, [&](CompanyContext& c) {
            c.app_ledger = "DEMO    ";
            c.app_data_path = f.data;
            c.app_report_path = f.reports;
        });
        app->apply_folders();
        for (const char* t : {"ac_cd", "ac_st", "nl_ac", "sl_td"}) create(t);
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        for (int i = 0; i < 250; ++i) st.append({{"st_num", Decimal(0)}});
        st.go(215);  // the short names of the tax levels: one level in operation
        st.replace("st_str", Value("Rate  "));
        ds.open("nl_ac").append({{"ac_accno", Value("2200")}, {"ac_ncode", Value("00000042")},
                                 {"ac_desc", Value("VAT output")}});
        ASSERT_TRUE(app->refresh_company());
    }
    std::string field(const std::string& code, const char* name) {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        if (!cd.seek_exact(code_key("T", code))) return "<missing>";
        const Value& v = cd.get(name);
        return v.kind() == Value::Kind::Text ? text::rtrim(v.text()) : v.to_display();
    }
    int64_t code_count() {
        db::DataSession ds(app->environment());
        return ds.open("ac_cd").count();
    }
    // New, a code, description, rate and account typed as a user types them.
    void type_new(Form& w, const std::string& code, int rate, const std::string& account) {
        app->click(w["cmd_new"]);
        app->set_value_as_user(w["txt_code"], Value(code));
        app->set_value_as_user(w["txt_name"], Value("Exports"));
        app->set_value_as_user(w["txt_rate1"], Value(Decimal(rate)));
        app->set_value_as_user(w["txt_account1"], Value(account));
    }
};

TEST_F(TaxCodeWindowTest, ACodeAddedFromThePickersSetupIsListedStoredAndPricedAtOnce) {
    ui.on_modal("find_sales_tax_code", [&](Form& f) {
        auto& p = dynamic_cast<find_sales_tax_code&>(f);
        ui.on_modal("setup_sales_tax", [&](Form& w) {
            EXPECT_EQ(w.caption(), "Setup  -  VAT Codes and Rates");
            EXPECT_FALSE(w["txt_rate2"].visible());  // level 2 is not in operation
            type_new(w, "7", 15, "2200");
            app->set_value_as_user(w["txt_value"], Value(Decimal(20)));
            w.get<forms::CheckBox>("chk_flag2").set_value(Value(Decimal(1)));
            app->click(w["cmd_save"]);
            w.Release();
        });
        app->click(p.setup_button());
        ASSERT_EQ(p.list().row_count(), 1);
        p.list().set_list_index(1);
        app->click(p.list());
    });
    EXPECT_EQ(app->call("find_sales_tax_code"), Value(" 7"));
    EXPECT_EQ(field(" 7", "cd_code"), " 7");
    EXPECT_EQ(field(" 7", "cd_ncode1"), "00000042");  // the internal code of account 2200
    EXPECT_EQ(field(" 7", "cd_ncode5"), " Y");
    // The session's tax tables hold the new code: a new line is priced with it.
    const frame::TaxTables& t = app->company().app_tax_tables;
    EXPECT_EQ(text::trim(t.row(7).desc), "Exports");
    EXPECT_EQ(frame::tax_calc(t, Decimal::parse("80.00"), 7).tax, Decimal::parse("12.00"));
    EXPECT_TRUE(t.row(7).flag(frame::TaxFlag::ec_goods));
}

TEST_F(TaxCodeWindowTest, BadInputIsRefusedWithAMessageAndNothingWritten) {
    struct Case {
        const char* code;
        int rate;
        const char* account;
        const char* message;
    };
    const Case cases[] = {
        {"-1", 20, "", "A tax code is a number from 0 to 99.  "},
        {"A1", 20, "", "A tax code is a number from 0 to 99.  "},
        {"1", 20, "", "Tax code already in use, please use another.  "},
        {"8", -5, "", "A tax rate can not be negative.  "},
        {"8", 20, "9999", "There is no Nominal Ledger account 9999.  "},
    };
    Form* w = app->open("setup_sales_tax");
    ASSERT_NE(w, nullptr);
    type_new(*w, "1", 20, "");
    app->click((*w)["cmd_save"]);
    const int64_t before = code_count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + std::to_string(c.rate) + " " + c.account);
        ui.clear_messages();
        if (*c.account) ui.on_modal("find_nominal", [](Form& f) { f.Release(); });  // the user picks nothing
        type_new(*w, c.code, c.rate, c.account);
        if ((*w)["cmd_save"].enabled()) app->click((*w)["cmd_save"]);  // a refused code turns Save off
        const auto texts = ui.message_texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end()) << (texts.empty() ? "" : texts.back());
        EXPECT_EQ(code_count(), before);
        app->click((*w)["cmd_clear"]);
    }
}

TEST_F(TaxCodeWindowTest, DeleteIsRefusedWhileADocumentLineHoldsTheCodeByValue) {
    Form* w = app->open("setup_sales_tax");
    ASSERT_NE(w, nullptr);
    for (const char* code : {"5", "6"}) {
        type_new(*w, code, 20, "");
        app->click((*w)["cmd_save"]);
    }
    {
        db::DataSession ds(app->environment());
        ds.open("sl_td").append({{"td_tcode", Value("00000001")}, {"td_taxcode", Value(Decimal(5))}});
    }
    auto& list = w->get<forms::ListBox>("lst_codes");
    for (int row : {1, 2}) {
        list.set_list_index(row);
        app->click(list);
        ASSERT_TRUE((*w)["cmd_delete"].enabled()) << row;
        ui.expect_message("Do you really want to delete this tax code?    ", Answer::Yes);
        app->click((*w)["cmd_delete"]);
    }
    EXPECT_EQ(field(" 5", "cd_desc"), "Exports");  // held by the line: kept
    EXPECT_EQ(field(" 6", "cd_desc"), "<missing>");
    EXPECT_EQ(app->company().app_tax_tables.row(6).desc, "");
    EXPECT_EQ(app->company().app_tax_tables.row(5).rate[0], Decimal(20));
}

}  // namespace
}  // namespace acc::company::testing
