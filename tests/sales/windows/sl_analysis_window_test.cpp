// The sales analysis codes' window as a user drives it: a new code with the account
// checks that keep Save off, a selected code saved, and Delete and Change Code of a code
// that documents use refused while an unused code goes.
#include <gtest/gtest.h>

#include "company/windows/codes/find_sales_tax_code.h"
#include "data/tables_ac_fm.h"
#include "data/settings_slots.h"
#include "data/tables.h"
#include "support/nominal_fixture.h"
#include "sales/windows/sl_analysis_window.h"

namespace acc::sales {
namespace {

using forms::Answer;
using forms::Form;

// The nominal test company (sales 4000) with stock 1001, cost of sales 5000 and
// services 4100, the default account of new codes (4000), and three codes.
class SlAnalysisWindow : public nominal::testing::NominalTest {
protected:
    // The order matters: the tables are declared before sl_td and sl_tc are created from those
    // declarations, and the three accounts are added before the codes that name them. The windows
    // are registered last and opened by each test, so a test can still change rights or add
    // records first.
    void SetUp() override {
        NominalTest::SetUp();
        data::declare_all_tables();
        for (const char* t : {"sl_td", "sl_tc"}) create(t);
        stock = add_account("1001", "Stock", nominal::asset);
        cost_of_sales = add_account("5000", "Cost of sales", nominal::expense);
        services = add_account("4100", "Services", nominal::income);
        // The default account lives in a fixed record of ac_st, reached by record number. It is
        // what New puts in the sales account box, so the 4000 expected there comes from this line.
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::nl_default_sales_analysis);
        st.replace("st_str", Value(sales));
        db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
        // The accounts go to cd_ncode1 (sales), cd_ncode3 (stock) and cd_ncode4 (cost of sales),
        // and the kind is kept as a number in cd_rate1. GOODS with kind 1 is therefore listed with
        // its three accounts and the word Goods, while LABOUR and SERVICE have only a sales
        // account.
        auto code = [&](const char* c, const std::string& s, const std::string& k, const std::string& g, int kind,
                        const char* desc) {
            cd.append({{"cd_type", Value("S")}, {"cd_code", Value(c)}, {"cd_desc", Value(desc)},
                       {"cd_ncode1", Value(s)}, {"cd_ncode3", Value(k)}, {"cd_ncode4", Value(g)},
                       {"cd_rate1", Value(Decimal(kind))}});
        };
        code("GOODS", sales, stock, cost_of_sales, 1, "Goods sold");
        code("LABOUR", services, "", "", 2, "Labour");
        code("SERVICE", services, "", "", 3, "Services");
        register_sales_analysis_windows(registry);
    }
    std::string stock, cost_of_sales, services;
    Form& open_window() {
        Form* f = app->open("setup_sl_sales_analysis");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    static std::vector<std::string> rows(Form& f) { return f.get<forms::ListBox>("lst_codes").rows(); }
    // Finds the row by the code in its first 8 characters, then selects and clicks it as a user
    // would. List indexes count from 1, so the row at r[0] is index 1. If no row carries the code
    // the selection stays as it was, and the click acts on that.
    void click_row(Form& f, const std::string& code) {
        auto& list = f.get<forms::ListBox>("lst_codes");
        const auto r = rows(f);
        for (size_t i = 0; i < r.size(); ++i)
            if (text::trim(text::left(r[i], 8)) == code) list.set_list_index(static_cast<int>(i) + 1);
        app->click(list);
    }
    // Reads one field through a session of its own, so the tests see what the window wrote to the
    // table and not what its boxes hold. The key is the type letter and the code padded to 8, so
    // PARTS is sought as "SPARTS" and three spaces. Text comes back trimmed and a number as
    // displayed, so kind 1 reads "1.0000"; a code that is not there gives "<missing>".
    std::string field(const std::string& code, const char* name) {
        db::DataSession s(environment());
        db::Cursor& cd = s.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (!cd.seek_exact("S" + text::pad_right(code, 8))) return "<missing>";
        const Value& v = cd.get(name);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
};

TEST_F(SlAnalysisWindow, ANewCodeIsCheckedAsTypedAndSavedThroughTheEngine) {
    Form& f = open_window();
    EXPECT_EQ(f.caption(), "Setup  -  Sales Analysis Codes");
    // The list row: code, description, the three accounts, the kind word.
    EXPECT_EQ(rows(f).front().substr(0, 76),
              "GOODS     Goods sold                    4000     1001     5000     Goods    ");
    app->click(f["cmd_new"]);
    EXPECT_EQ(text::trim(f["txt_sales"].value().text()), "4000");  // the nominal ledger's default
    EXPECT_EQ(f.get<forms::Label>("lbl_sales_name").caption(), "Sales");
    // Typed in lower case but looked up below as PARTS: the code is stored in capitals.
    app->set_value_as_user(f["txt_code"], Value("parts"));
    app->set_value_as_user(f["txt_name"], Value("Spare parts"));
    // The answer is queued before the value is entered, because the message comes up while the
    // entry is being handled.
    ui.answer_next(Answer::Ok);
    app->set_value_as_user(f["txt_stock"], Value("4000"));
    EXPECT_EQ(ui.message_texts().back(), "Nominal Ledger Stock account cannot be the same as the Sales account.  ");
    EXPECT_FALSE(f["cmd_save"].enabled());
    // An account that does not exist is marked beside the box and holds Save off, just as the
    // clash with the sales account did.
    app->set_value_as_user(f["txt_stock"], Value("1999"));
    EXPECT_EQ(f.get<forms::Label>("lbl_stock_name").caption(), "[code not found?]");
    EXPECT_FALSE(f["cmd_save"].enabled());
    // Save comes on once the stock and cost of sales accounts both exist and the stock account
    // differs from the sales account.
    app->set_value_as_user(f["txt_stock"], Value("1001"));
    app->set_value_as_user(f["txt_cogs"], Value("5000"));
    EXPECT_TRUE(f["cmd_save"].enabled());
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("PARTS", "cd_ncode3"), text::trim(stock));
    EXPECT_EQ(field("PARTS", "cd_rate1"), "1.0000");
    EXPECT_EQ(field("PARTS", "cd_desc"), "Spare parts");
    // After a save the boxes are closed to typing again; the test selects the row anew before it
    // changes the code.
    EXPECT_TRUE(f["txt_name"].read_only());

    // Selected again and changed: the kind written by Save.
    click_row(f, "PARTS");
    EXPECT_EQ(f.get<forms::Label>("lbl_cogs_name").caption(), "Cost of sales");
    // The position in the kind list is the number stored, so the third entry is saved as 3.0000 in
    // place of 1.0000.
    f.get<forms::ComboBox>("cbo_type").set_list_index(3);
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("PARTS", "cd_rate1"), "3.0000");
}

TEST_F(SlAnalysisWindow, DeleteAndChangeOfACodeInUseAreRefusedAndAnUnusedCodeGoes) {
    // One document line carrying LABOUR is enough to put that code in use; SERVICE has none and
    // can be renamed and deleted below.
    ds->open("sl_td").append({{"td_tcode", Value("       1")}, {"td_line", Value("  1")}, {"td_sanal", Value("LABOUR")}});
    Form& f = open_window();
    click_row(f, "LABOUR");
    ui.answer_next(Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_EQ(ui.message_texts().back(),
              "This sales analysis code is in use (Sales document lines) and can not be deleted.  ");
    // The refusal must also leave the record alone, so the table is read as well as the message.
    EXPECT_NE(field("LABOUR", "cd_desc"), "<missing>");
    app->click(f["cmd_change"]);
    EXPECT_EQ(ui.message_texts().back(),
              "This sales analysis code is in use (Sales document lines) and can not be changed.  ");
    EXPECT_TRUE(ui.modal_runs().empty());  // the change window never opened

    click_row(f, "SERVICE");
    // The handler is set before the click, since the change window runs modally inside it and the
    // click returns only when that window has closed.
    ui.on_modal("setup_sl_sales_analysis_code", [&](Form& w) {
        app->set_value_as_user(w["txt_new"], Value("svc"));
        app->click(w["cmd_ok"]);
    });
    app->click(f["cmd_change"]);
    // A change moves the record to the new key: the old code is gone and the description is found
    // under SVC, in capitals though typed as svc.
    EXPECT_EQ(field("SERVICE", "cd_desc"), "<missing>");
    EXPECT_EQ(field("SVC", "cd_desc"), "Services");
    // This finds a row only if the list was refreshed after the change, as rows are matched by
    // their code.
    click_row(f, "SVC");
    ui.answer_next(Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_EQ(field("SVC", "cd_desc"), "<missing>");
}

TEST_F(SlAnalysisWindow, AViewOnlyUserSeesACodeAndCanChangeNothing) {
    // The right is set before the window opens, and its first character '2' gives the view-only
    // caption and the disabled buttons checked here.
    change([](frame::CompanyContext& c) { c.user_profile[0] = '2'; });
    Form& f = open_window();
    EXPECT_EQ(f.caption(), "Setup  -  Sales Analysis Codes  (VIEW ONLY)");
    EXPECT_FALSE(f["cmd_new"].enabled());
    click_row(f, "GOODS");
    EXPECT_EQ(text::trim(f["txt_sales"].value().text()), "4000");
    EXPECT_TRUE(f["txt_sales"].read_only());
    EXPECT_EQ(f.get<forms::Label>("lbl_sales_name").caption(), "");  // the checks run on editable inputs only
    EXPECT_FALSE(f["cmd_save"].enabled());
    EXPECT_FALSE(f["cmd_delete"].enabled());
    EXPECT_FALSE(f["cmd_change"].enabled());
}

TEST_F(SlAnalysisWindow, TheTaxFinderOpensTheTaxCodePickerAndTakesTheCodePicked) {
    // The fixture registers only the analysis windows, so the picker has to be registered here
    // before the finder button can open it.
    registry.register_form_class<company::find_sales_tax_code>("find_sales_tax_code");
    db::Cursor& cd = ds->get("ac_cd");
    // Two tax codes, type T: code 0 at rate 0 and code 1 at rate 20.
    for (int code : {0, 1})
        cd.append({{"cd_type", Value("T")}, {"cd_code", Value(Decimal(code).str(2))},
                   {"cd_desc", Value(code == 0 ? "Zero rated" : "Standard")}, {"cd_rate1", Value(Decimal(20 * code))}});
    Form& f = open_window();
    app->click(f["cmd_new"]);
    app->set_value_as_user(f["txt_tax"], Value("7"));
    EXPECT_EQ(f.get<forms::Label>("lbl_tax_name").caption(), "[code not found?]");  // no code 7
    ui.on_modal("find_sales_tax_code", [&](Form& p) {
        auto& list = p.get<forms::ListBox>("lst_codes");
        ASSERT_EQ(list.row_count(), 2);
        // Row 2 is the Standard code, and the click on it is what picks it and ends the picker.
        // Setting the index alone only moves the selection.
        list.set_list_index(2);
        app->click(list);
    });
    app->click(f["cmd_find_tax"]);
    // The picked code replaces the unknown 7 and its name is looked up again, so the "not found"
    // mark goes too.
    EXPECT_EQ(text::trim(f["txt_tax"].value().text()), "1");
    EXPECT_EQ(f.get<forms::Label>("lbl_tax_name").caption(), "Standard");
    // No modal window is still counted as open once the picker has handed back its code.
    EXPECT_EQ(app->app_modal, 0);
}

}  // namespace
}  // namespace acc::sales
