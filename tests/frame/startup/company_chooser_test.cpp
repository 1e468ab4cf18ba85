// The company chooser: on first use it opens the company details window to create a
// company; New and Details open it again and the list follows what was saved; the
// company it opens carries the signed-in user's rights.
#include <gtest/gtest.h>

#include "data/tables.h"
#include "frame/menu/main_menu.h"
#include "frame/startup/company_open.h"
#include "frame/startup/login.h"
#include "frame/startup/startup.h"
#include "support/frame_fixture.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

class ChooserTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        register_startup_windows(registry);
    }
    void add_company(const std::string& code, const std::string& name, const std::string& modules = "") {
        create("sys_co");
        db::DataSession ds(app->environment());
        ds.open("sys_co").append({{"co_company", code}, {"co_name", name}, {"co_progs", modules}});
    }
};

TEST_F(ChooserTest, FirstUseOpensTheDetailsWindowForANewCompany) {
    std::vector<Value> seen;
    ui.on_modal("accounts_company_details", [&](forms::Form& f) {
        seen = f.params();
        add_company("DEMO", "Demo Trading Ltd");  // what saving the details leaves behind
        app->press_key(f, forms::key::escape);
    });
    forms::Form* chooser = app->open("accounts_start");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(ui.modal_runs(), std::vector<std::string>{"accounts_company_details"});
    EXPECT_TRUE(seen.empty());  // no code: a new company
    auto& list = chooser->get<forms::ListBox>("lst_companies");
    ASSERT_EQ(list.row_count(), 1);
    EXPECT_EQ(list.hidden_text(1), "DEMO    ");
}

TEST_F(ChooserTest, DetailsOpensForTheSelectedCompany) {
    add_company("ACME", "Acme Supplies");
    forms::Form* chooser = app->open("accounts_start");
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(ui.modal_runs().empty());  // a company exists: nothing opens by itself
    std::vector<Value> seen;
    ui.on_modal("accounts_company_details", [&](forms::Form& f) {
        seen = f.params();
        app->press_key(f, forms::key::escape);
    });
    app->click(chooser->get<forms::Button>("cmd_details"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Value("ACME    "));
}

TEST_F(ChooserTest, TheFirstUserIsASupervisorWhomNoBarRefuses) {
    for (const char* t : {"sys_us", "sys_up", "log_ul", "sys_st"}) create(t);
    {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("sys_st");
        for (int i = 0; i < 12; ++i) st.append({{"st_num", Decimal(0)}});
    }
    add_company("DEMO", "Demo Trading Ltd", " YY  ");  // Gearwell and Tillcraft
    app->program.base_path = root + "/base";
    for (const char* d : {"data", "reports"}) std::filesystem::create_directories(root + "/base/ledgers/DEMO/" + d);
    register_login_windows(registry);
    install_main_menu(*app);
    app->program.menu = true;
    app->user.who.clear();
    change_company(*app, [&](CompanyContext& c) { c.app_ledger.clear(); });

    // The first start: the user FIRST, without a password, then the chooser's Open.
    ui.on_modal("accounts_login", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_user"], Value("FIRST"));
        app->click(f["cmd_login"]);
    });
    app->open("accounts_login");
    ASSERT_TRUE(app->user.super);
    forms::Form* chooser = app->find_form("accounts_start");
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(app->click(chooser->get<forms::Button>("cmd_open"))) << app->errors.last_message;
    ASSERT_EQ(app->company().app_ledger, "DEMO    ");

    // The bars of work that needs add rights open their windows for a supervisor (the
    // till, workshop and till-counter bars say they are not part of this system).
    struct Case {
        const char* pad;
        const char* caption;
        const char* window;
    };
    const Case cases[] = {
        {"_pad_nl", "Import PayPal Sales Transactions", "nl_import_paypal"},
        {"_pad_nl", "Import General Transactions", "nl_import_general"},
        {"_pad_gw", "Parts Counter", "gw_part_sales_counter_2"},
        {"_pad_gw", "Special Parts Order", "gw_purchase_order_create"},
    };
    ui.clear_messages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        forms::Pad* pad = app->program.menubar->find_pad(c.pad);
        ASSERT_NE(pad, nullptr);
        const forms::Bar* bar = nullptr;
        for (const forms::ShownBar& shown : pad->popup.show(*app))
            if (forms::plain_caption(shown.bar->caption) == c.caption && shown.enabled) bar = shown.bar;
        ASSERT_NE(bar, nullptr);
        std::vector<std::string_view> keys = {c.pad, bar->name};
        EXPECT_TRUE(app->program.menubar->choose(*app, keys));
        EXPECT_NE(app->find_form(c.window), nullptr);
    }
    for (const Case& c : {Case{"_pad_gw", "End of Day Cash Up", ""}, Case{"_pad_gw", "Service Counter", ""},
                          Case{"_pad_tf", "Sales Counter", ""}}) {
        SCOPED_TRACE(c.caption);
        const forms::Bar* bar = app->program.menubar->find_pad(c.pad)->popup.find(c.caption);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->refused);
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().message.text;
}

// The pads of the additional modules follow the modules ticked for the company, for a
// supervisor and for a user with a profile alike; the user's own digits stand for the
// modules the company runs.
TEST_F(ChooserTest, ModulePadsFollowTheModulesTickedForTheCompany) {
    for (const char* t : {"sys_us", "sys_up", "sys_st"}) create(t);
    add_company("SHOP", "Shop Ltd", " Y  Y");  // Gearwell, prospecting and sales orders
    add_company("TILL", "Till Ltd", "YYY  ");  // UK payroll, Gearwell, Tillcraft
    app->program.base_path = root + "/base";
    for (const char* co : {"SHOP", "TILL"})
        for (const char* d : {"data", "reports"}) std::filesystem::create_directories(root + "/base/ledgers/" + co + "/" + d);
    {
        db::DataSession ds(app->environment());
        db::Cursor& up = ds.open("sys_up");
        // Every module area open to CLERK, but Tillcraft ("3") in TILL.
        const std::string open = text::pad_right("11111111111111     YYYYNN1YNN", 100);
        std::string no_till = open;
        no_till[13] = '3';
        up.append({{"up_who", Value("CLERK")}, {"up_company", Value("SHOP")}, {"up_profile", Value(open)}});
        up.append({{"up_who", Value("CLERK")}, {"up_company", Value("TILL")}, {"up_profile", Value(no_till)}});
    }
    install_main_menu(*app);
    struct Case {
        bool super;
        const char* company;
        std::vector<std::string> pads;  // of the module pads, those shown
    };
    const Case cases[] = {
        {true, "SHOP", {"_pad_sp", "_pad_so", "_pad_gw"}},
        {false, "SHOP", {"_pad_sp", "_pad_so", "_pad_gw"}},
        {true, "TILL", {"_pad_gw", "_pad_tf", "_pad_hr"}},
        {false, "TILL", {"_pad_gw", "_pad_hr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.super ? "supervisor in " : "CLERK in ") + c.company);
        app->user.who = c.super ? "SUPER" : "CLERK";
        app->user.super = c.super;
        ASSERT_TRUE(app_open(*app, c.company));
        app->program.menu_trad();
        std::vector<std::string> shown;
        for (const char* pad : {"_pad_sp", "_pad_so", "_pad_gw", "_pad_tf", "_pad_hr"})
            if (app->program.menubar->find_pad(pad)) shown.push_back(pad);
        EXPECT_EQ(shown, c.pads);
    }
}

}  // namespace
}  // namespace acc::frame::testing
