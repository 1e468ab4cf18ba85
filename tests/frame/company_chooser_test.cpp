// The company chooser: on first use it opens the company details window to create a
// company; New and Details open it again and the list follows what was saved.
#include <gtest/gtest.h>

#include "data/tables.h"
#include "frame/startup/company_open.h"
#include "frame/startup/startup.h"
#include "frame_fixture.h"
#include "platform/forms/keys.h"

namespace acc::frame::testing {
namespace {

class ChooserTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        register_startup_windows(registry);
    }
    void add_company(const std::string& code, const std::string& name) {
        create("sys_co");
        db::DataSession ds(app->environment());
        ds.open("sys_co").append({{"co_company", code}, {"co_name", name}});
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

}  // namespace
}  // namespace acc::frame::testing
