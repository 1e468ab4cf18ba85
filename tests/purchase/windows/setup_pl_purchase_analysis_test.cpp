// The purchase analysis codes' window as a user drives it: the codes on the page of their
// category, a new code on the assets page, a code of the nominal ledger's link saved with
// its category kept, Delete and Change Code of a code in use refused while an unused code
// goes, the view-only user, and the picker.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables.h"
#include "data/tables_ac_fm.h"
#include "purchase/pl_analysis.h"
#include "purchase/windows/setup_pl_purchase_analysis.h"
#include "support/nominal_fixture.h"

namespace acc::purchase {
namespace {

using forms::Answer;
using forms::Form;

// The nominal test company with purchases 5000 (the default account of new codes),
// overheads 6100 and a van account 0030, and four codes: one of each category and one
// made by the nominal ledger's link (no category, no kind).
class PlAnalysisWindow : public nominal::testing::NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        data::declare_all_tables();
        for (const char* t : {"pl_td", "pl_ac", "sc_st", "sl_tc", "ac_bt"}) create(t);
        purchases = add_account("5000", "Purchases", nominal::expense);
        overheads = add_account("6100", "Overheads", nominal::expense);
        vans = add_account("0030", "Motor vans", nominal::asset);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::nl_default_purchase_analysis);
        st.replace("st_str", Value(purchases));
        db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
        auto code = [&](const char* c, const char* desc, const std::string& account, int category, int kind) {
            cd.append({{"cd_type", Value("R")}, {"cd_code", Value(c)}, {"cd_desc", Value(desc)},
                       {"cd_ncode1", Value(account)}, {"cd_rate", Value(Decimal(category))},
                       {"cd_rate1", Value(Decimal(kind))}});
        };
        code("MATS", "Materials", purchases, 1, 1);
        code("RENT", "Rent", overheads, 2, 3);
        code("VANS", "Vans", vans, 3, 1);
        code("LINKED", "Linked overheads", overheads, 0, 0);
        register_pl_analysis_windows(registry);
    }
    std::string purchases, overheads, vans;

    Form& open_window() {
        Form* f = app->open("setup_pl_purchase_analysis");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    static forms::ListBox& list(Form& f, int page) { return f.get<forms::ListBox>("lst_codes" + std::to_string(page)); }
    static std::vector<std::string> codes(Form& f, int page) {
        std::vector<std::string> out;
        for (const std::string& r : list(f, page).rows()) out.push_back(text::trim(text::left(r, 8)));
        return out;
    }
    void show_page(Form& f, int page) { app->activate_page(f.get<forms::PageFrame>("pgf_codes"), "pg_codes" + std::to_string(page)); }
    void click_row(Form& f, int page, const std::string& code) {
        show_page(f, page);
        const auto c = codes(f, page);
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i] == code) list(f, page).set_list_index(static_cast<int>(i) + 1);
        app->click(list(f, page));
    }
    std::string field(const std::string& code, const char* name) {
        db::DataSession s(environment());
        db::Cursor& cd = s.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (!cd.seek_exact("R" + text::pad_right(code, 8))) return "<missing>";
        const Value& v = cd.get(name);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
};

TEST_F(PlAnalysisWindow, CodesStandOnThePagesOfTheirCategoryAndANewAssetCodeNeedsAnAccount) {
    Form& f = open_window();
    EXPECT_EQ(f.caption(), "Setup  -  Purchase Analysis Codes");
    // A category that is none of the three lists with the resale codes.
    EXPECT_EQ(codes(f, 1), (std::vector<std::string>{"LINKED", "MATS"}));
    EXPECT_EQ(codes(f, 2), std::vector<std::string>{"RENT"});
    EXPECT_EQ(codes(f, 3), std::vector<std::string>{"VANS"});
    EXPECT_EQ(list(f, 2).rows().front(), "RENT      Rent                          6100    ");

    // New on the resale page offers the default account; on the assets page none.
    app->click(f["cmd_new"]);
    EXPECT_EQ(text::trim(text_of(f["txt_account"].value())), "5000");
    EXPECT_EQ(f.get<forms::Label>("lbl_account_name").caption(), "");  // shown without its description
    app->click(f["cmd_clear"]);
    show_page(f, 3);
    app->click(f["cmd_new"]);
    EXPECT_EQ(f.get<forms::ComboBox>("cbo_category").list_index(), 3);
    EXPECT_EQ(f.get<forms::ComboBox>("cbo_type").list_index(), 1);
    EXPECT_EQ(text::trim(text_of(f["txt_account"].value())), "");
    EXPECT_FALSE(f["cmd_save"].enabled());
    EXPECT_FALSE(f["cmd_new"].enabled());
    EXPECT_FALSE(list(f, 1).enabled());
    app->set_value_as_user(f["txt_code"], Value("mats"));  // a code already used
    EXPECT_EQ(ui.message_texts().back(), "Purchase code already in use, please use another.  ");
    app->set_value_as_user(f["txt_code"], Value("plant"));
    app->set_value_as_user(f["txt_account"], Value("0099"));
    EXPECT_EQ(f.get<forms::Label>("lbl_account_name").caption(), "[code not found?]");
    EXPECT_FALSE(f["cmd_save"].enabled());
    app->set_value_as_user(f["txt_account"], Value("0030"));
    EXPECT_EQ(f.get<forms::Label>("lbl_account_name").caption(), "Motor vans");
    EXPECT_TRUE(f["cmd_save"].enabled());
    EXPECT_TRUE(f["cmd_new"].enabled());
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("PLANT", "cd_rate"), "3.0000");
    EXPECT_EQ(field("PLANT", "cd_rate1"), "1.0000");
    EXPECT_EQ(field("PLANT", "cd_ncode1"), text::trim(vans));
    EXPECT_EQ(field("PLANT", "cd_desc"), "");  // a name may stay empty
    EXPECT_EQ(codes(f, 3), (std::vector<std::string>{"PLANT", "VANS"}));
    EXPECT_TRUE(list(f, 1).enabled());
}

TEST_F(PlAnalysisWindow, ALinkedCodeKeepsItsCategoryAndGetsItsKindAtItsFirstSave) {
    Form& f = open_window();
    click_row(f, 1, "LINKED");
    EXPECT_EQ(f.get<forms::ComboBox>("cbo_category").list_index(), 0);  // none of the three
    EXPECT_EQ(f.get<forms::ComboBox>("cbo_type").list_index(), 1);      // shown as goods
    EXPECT_EQ(field("LINKED", "cd_rate1"), "0.0000");                    // selecting writes nothing
    EXPECT_EQ(f.get<forms::Label>("lbl_account_name").caption(), "Overheads");
    app->click(f["cmd_save"]);
    EXPECT_EQ(field("LINKED", "cd_rate"), "0.0000");
    EXPECT_EQ(field("LINKED", "cd_rate1"), "1.0000");
    // A category chosen moves the code to its page.
    click_row(f, 1, "LINKED");
    app->set_value_as_user(f["cbo_category"], Value("Expense or overhead"));
    app->click(f["cmd_save"]);
    EXPECT_EQ(codes(f, 2), (std::vector<std::string>{"LINKED", "RENT"}));
    // Leaving a drop-down with nothing chosen is marked and keeps Save off.
    click_row(f, 2, "RENT");
    ui.answer_next(Answer::Ok);
    app->set_focus(f["cbo_type"]);
    f.get<forms::ComboBox>("cbo_type").set_list_index(0);  // typed text that matches no item
    app->set_focus(f["txt_account"]);
    EXPECT_EQ(ui.message_texts().back(),
              "Please click on the down arrow to the right of the input field to select from the list.  ");
    EXPECT_FALSE(f["cmd_save"].enabled());
}

TEST_F(PlAnalysisWindow, DeleteAndChangeOfACodeInUseAreRefusedAndAnUnusedCodeGoes) {
    ds->open("pl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("KT001")}, {"ac_panal", Value("MATS")}});
    Form& f = open_window();
    click_row(f, 1, "MATS");
    ui.answer_next(Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_NE(ui.message_texts().back().find("is in use"), std::string::npos) << ui.message_texts().back();
    EXPECT_EQ(field("MATS", "cd_desc"), "Materials");
    app->click(f["cmd_change"]);
    EXPECT_NE(ui.message_texts().back().find("can not be changed"), std::string::npos);
    EXPECT_TRUE(ui.modal_runs().empty());  // the change window never opened

    click_row(f, 2, "RENT");
    ui.on_modal("setup_pl_purchase_analysis_code", [&](Form& w) {
        app->set_value_as_user(w["txt_new"], Value("premises"));
        app->click(w["cmd_ok"]);
    });
    app->click(f["cmd_change"]);
    EXPECT_EQ(field("RENT", "cd_desc"), "<missing>");
    EXPECT_EQ(field("PREMISES", "cd_desc"), "Rent");
    EXPECT_NE(field("PREMISES", "cd_text").find("Code changed from RENT to PREMISES"), std::string::npos);
    click_row(f, 2, "PREMISES");
    ui.expect_message("Do you really want to delete this purchase analysis code?    ", Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_EQ(field("PREMISES", "cd_desc"), "<missing>");
    EXPECT_TRUE(codes(f, 2).empty());
}

TEST_F(PlAnalysisWindow, AViewOnlyUserSeesACodeAndCanChangeNothing) {
    change([](frame::CompanyContext& c) { c.user_profile[0] = '2'; });
    Form& f = open_window();
    EXPECT_EQ(f.caption(), "Setup  -  Purchase Analysis Codes  (VIEW ONLY)");
    EXPECT_FALSE(f["cmd_new"].enabled());
    click_row(f, 3, "VANS");
    EXPECT_EQ(text::trim(text_of(f["txt_account"].value())), "0030");
    EXPECT_TRUE(f["txt_account"].read_only());
    EXPECT_EQ(f.get<forms::Label>("lbl_account_name").caption(), "");  // the checks run on editable inputs only
    for (const char* b : {"cmd_save", "cmd_delete", "cmd_change", "cmd_new"}) EXPECT_FALSE(f[b].enabled()) << b;
}

TEST_F(PlAnalysisWindow, ThePickerHandsBackTheCodeOrNothing) {
    ui.on_modal("find_purchase_analysis", [&](Form& p) {
        auto& l = p.get<forms::ListBox>("lst_codes");
        ASSERT_EQ(l.row_count(), 4);
        l.set_list_index(2);
        app->click(l);
    });
    EXPECT_EQ(app->call("find_purchase_analysis"), Value("MATS    "));
    ui.on_modal("find_purchase_analysis", [&](Form& p) { app->click(p["cmd_cancel"]); });
    EXPECT_EQ(app->call("find_purchase_analysis"), Value(""));
}

}  // namespace
}  // namespace acc::purchase
