// The customer picker driven as a user would: seeking by code or name as the user types,
// archived customers, choosing a row, paging, the one-at-a-time rule and the name the
// account find button opens it by.
#include <gtest/gtest.h>

#include "platform/forms/keys.h"
#include "sales/windows/find_customer.h"
#include "sales/windows/sl_windows.h"
#include "support/account_picker_driver.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesLedgerTest;

// The ledger's ABB001, BRI002 and CAR003, with AB100, AC200 and B10.
class FindCustomerTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        for (const char* c : {"AB100", "AC200", "B10"}) add_customer(c, std::string("Customer ") + c);
    }
    Value pick(std::vector<Value> params, const std::function<void(find_customer&)>& script,
               const std::string& name = "find_customer") {
        return acc::testing::pick_account<find_customer>(*app, ui, name, std::move(params), script);
    }
    static std::string current(find_customer& w) { return acc::testing::current_account(w); }
    static std::vector<std::string> listed(find_customer& w) { return acc::testing::listed_accounts(w); }
    void archive(const std::string& accno) {
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(data::sl_ac::by_number);
        ASSERT_TRUE(ac.seek_exact(accno));
        ac.replace(data::sl_ac::ac_archive, Value("Y"));
    }
};

TEST_F(FindCustomerTest, TypingACodeStandsOnTheFirstCodeItBeginsOrTheNext) {
    struct Case {
        const char* typed;
        const char* stands_on;  // "" past the end: no row
    };
    const Case cases[] = {{"A", "AB100"}, {"AC", "AC200"}, {"AD", "B10"}, {"ab1", "AB100"}, {"", "AB100"}, {"Z", ""}};
    pick({}, [&](find_customer& w) {
        EXPECT_EQ(w.count_line().caption(), "6 customers in total (inc. archived).");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            app->type_as_user(w.code_box(), Value(std::string(c.typed)));
            EXPECT_EQ(current(w), c.stands_on);
            if (*c.stands_on) { EXPECT_EQ(listed(w).front(), c.stands_on); }  // the page begins there
        }
        EXPECT_TRUE(listed(w).empty());
    });
    // Enter in the grid past the end hands back no code.
    const Value none = pick({}, [&](find_customer& w) {
        app->type_as_user(w.code_box(), Value("Z"));
        app->set_focus(w.grid());
        app->press_key(w, forms::key::enter);
    });
    EXPECT_EQ(none, Value(""));
}

TEST_F(FindCustomerTest, NameSearchByTheFirstTenCapitalsAndOnlyTheLastBoxTypedCounts) {
    pick({}, [&](find_customer& w) {
        app->type_as_user(w.code_box(), Value("CAR"));
        EXPECT_EQ(current(w), "CAR003");
        // Only the first ten characters decide; typing a name empties the code box.
        app->type_as_user(w.name_box(), Value("brightwateXYZ"));
        EXPECT_EQ(current(w), "BRI002");
        EXPECT_EQ(text_of(w.code_box().value()), std::string(8, ' '));
        app->type_as_user(w.name_box(), Value("customer b"));
        EXPECT_EQ(current(w), "B10");
        app->type_as_user(w.code_box(), Value("AC"));
        EXPECT_EQ(current(w), "AC200");
        EXPECT_EQ(text_of(w.name_box().value()), std::string(20, ' '));
    });
}

TEST_F(FindCustomerTest, ArchivedCustomersAreCountedButListedOnlyWhenAsked) {
    archive("AC200");
    const Value chosen = pick({Value("AC")}, [&](find_customer& w) {
        EXPECT_EQ(text_of(w.code_box().value()), "AC      ");
        EXPECT_EQ(current(w), "B10");
        EXPECT_EQ(w.count_line().caption(), "6 customers in total (inc. archived).");
        app->click(w.archived_box());
        app->type_as_user(w.code_box(), Value("AC"));
        EXPECT_EQ(current(w), "AC200");
        EXPECT_EQ(w.count_line().caption(), "6 customers in total (inc. archived).");
        // A click on a row hands back its code.
        app->select_cell(w.grid(), 2, 1);
        app->click(w.grid());
    });
    EXPECT_EQ(chosen, Value("B10     "));
}

TEST_F(FindCustomerTest, PagesThroughManyCustomers) {
    for (int i = 1; i <= 30; ++i) add_customer((i < 10 ? "X00" : "X0") + std::to_string(i), "Many");
    pick({Value("X")}, [&](find_customer& w) {
        EXPECT_EQ(static_cast<int>(listed(w).size()), find_customer::page_rows);
        app->press_key(w, forms::key::page_down);
        EXPECT_EQ(listed(w).front(), "X013");
        app->press_key(w, forms::key::page_down);
        app->press_key(w, forms::key::page_down);  // the last page stays
        EXPECT_EQ(listed(w).front(), "X025");
        app->press_key(w, forms::key::page_up);
        EXPECT_EQ(listed(w).front(), "X013");
    });
}

// Between two pages another program renames, archives and deletes customers of the next
// page: the page shows them as they are now, and the row clicked is the customer shown.
TEST_F(FindCustomerTest, APageShowsWhatAnotherProgramChangedSinceThePageBefore) {
    for (int i = 1; i <= 30; ++i) add_customer((i < 10 ? "X00" : "X0") + std::to_string(i), "Many");
    const Value chosen = pick({Value("X")}, [&](find_customer& w) {
        ASSERT_EQ(listed(w).back(), "X012");
        {
            db::Environment other_env(app->environment().folders());
            db::DataSession other(other_env);
            db::Cursor& ac = other.open("sl_ac");
            ac.set_order(data::sl_ac::by_number);
            ASSERT_TRUE(ac.seek_exact("X013"));
            ac.replace(data::sl_ac::ac_archive, Value("Y"));
            ASSERT_TRUE(ac.seek_exact("X014"));
            ac.replace(data::sl_ac::ac_name, Value("Renamed"));
            ASSERT_TRUE(ac.seek_exact("X015"));
            ac.delete_record();
        }
        app->press_key(w, forms::key::page_down);
        const auto& rows = w.grid().rows();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(listed(w).front(), "X014");
        EXPECT_EQ(text_of(rows[0][1]), "Renamed");
        EXPECT_EQ(listed(w)[1], "X016");
        app->press_key(w, forms::key::page_up);
        EXPECT_EQ(listed(w).front(), "X001");
        app->press_key(w, forms::key::page_down);
        app->select_cell(w.grid(), 1, 1);
        app->click(w.grid());
    });
    EXPECT_EQ(chosen, Value("X014    "));
}

TEST_F(FindCustomerTest, ASecondCopyHandsBackNothingAndLeavesTheFirstOpen) {
    Value inner = Value("unset");
    const Value outer = pick({Value("B10")}, [&](find_customer& w) {
        ui.on_modal("find_customer", [](forms::Form&) {});
        inner = app->call("find_customer");
        EXPECT_TRUE(app->is_open(&w));
        app->click(w.grid());
    });
    EXPECT_EQ(inner, Value(""));
    EXPECT_EQ(outer, Value("B10     "));
}

TEST_F(FindCustomerTest, OpenedByTheNameTheAccountFindButtonUses) {
    // The transaction windows' find button opens the same picker by its own name.
    EXPECT_EQ(pick({Value("CAR003")}, [&](find_customer& w) { app->click(w.grid()); }, "find_customer_tran"),
              Value("CAR003  "));
}

}  // namespace
}  // namespace acc::sales
