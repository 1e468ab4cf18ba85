// The supplier picker driven as a user would: seeking by code or name as the user types,
// the count and the archived tick, picking, Cancel and Esc, the one-at-a-time rule, and
// the transaction windows' find button opening it by its other name. (Paging and the
// reads behind a page are the account picker's, tested with the customer picker.)
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "platform/forms/keys.h"
#include "purchase/windows/find_supplier.h"
#include "purchase/windows/pl_windows.h"
#include "support/account_picker_driver.h"
#include "support/sales_fixture.h"
#include "ui/controls/find_controls.h"

namespace acc::purchase {
namespace {

using acc::testing::SalesLedgerTest;

// The ledger's FEN001 and GRE002, with FA100 (archived), FB200 and H10.
class FindSupplierTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        for (const char* c : {"FA100", "FB200", "H10"}) add_supplier(c, std::string("Supplier ") + c);
        db::Cursor& ac = ds->get("pl_ac");
        ac.set_order(data::pl_ac::by_number);
        ASSERT_TRUE(ac.seek_exact("FA100"));
        ac.replace("ac_archive", Value("A"));
    }
    Value pick(std::vector<Value> params, const std::function<void(find_supplier&)>& script,
               const std::string& name = "find_supplier") {
        return acc::testing::pick_account<find_supplier>(*app, ui, name, std::move(params), script);
    }
    static std::string current(find_supplier& w) { return acc::testing::current_account(w); }
    static std::vector<std::string> listed(find_supplier& w) { return acc::testing::listed_accounts(w); }
};

TEST_F(FindSupplierTest, TypingACodeOrANameStandsOnTheFirstItBeginsOrTheNext) {
    struct Case {
        bool by_name;
        const char* typed;
        const char* stands_on;  // "" past the end: no row
    };
    const Case cases[] = {{false, "F", "FB200"},  {false, "fe", "FEN001"}, {false, "FF", "GRE002"},
                          {false, "Z", ""},       {true, "grey", "GRE002"}, {true, "supplier h10xyz", "H10"},
                          {true, "SUPPLIER A", "FB200"}, {false, "", "FB200"}};
    const Value chosen = pick({}, [&](find_supplier& w) {
        EXPECT_EQ(w.caption(), "Find a Supplier");
        EXPECT_EQ(w.count_line().caption(), "5 suppliers in total (inc. archived).");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            app->type_as_user(c.by_name ? w.name_box() : w.code_box(), Value(std::string(c.typed)));
            EXPECT_EQ(current(w), c.stands_on);
            // Typing into one box empties the other.
            EXPECT_EQ(text_of((c.by_name ? w.code_box() : w.name_box()).value()), std::string(c.by_name ? 8 : 20, ' '));
        }
        // The grid is in code order after a code search, in name order after a name search.
        EXPECT_EQ(listed(w), (std::vector<std::string>{"FB200", "FEN001", "GRE002", "H10"}));
        app->type_as_user(w.name_box(), Value(""));
        EXPECT_EQ(listed(w), (std::vector<std::string>{"FEN001", "GRE002", "FB200", "H10"}));
        app->select_cell(w.grid(), 3, 1);
        app->click(w.grid());
    });
    EXPECT_EQ(chosen, Value("FB200   "));
}

TEST_F(FindSupplierTest, AnArchivedSupplierIsListedOnlyWhenTickedAndHandedBackLikeAnother) {
    const Value chosen = pick({Value("FA")}, [&](find_supplier& w) {
        EXPECT_EQ(text_of(w.code_box().value()), "FA      ");
        EXPECT_EQ(current(w), "FB200");  // the start text is no shown supplier's code
        app->click(w.archived_box());
        app->type_as_user(w.code_box(), Value("FA"));
        EXPECT_EQ(current(w), "FA100");
        EXPECT_EQ(w.count_line().caption(), "5 suppliers in total (inc. archived).");
        app->set_focus(w.grid());
        app->press_key(w, forms::key::enter);
    });
    EXPECT_EQ(chosen, Value("FA100   "));
}

TEST_F(FindSupplierTest, CancelEscAndASecondCopyHandBackNothing) {
    EXPECT_EQ(pick({Value("GRE002")}, [&](find_supplier& w) { app->click(w.cancel_button()); }), Value(""));
    EXPECT_EQ(pick({Value("GRE002")}, [&](find_supplier& w) {
                  app->set_focus(w.grid());
                  app->press_key(w, forms::key::escape);
                  EXPECT_FALSE(app->is_open(&w));
              }),
              Value(""));
    Value inner = Value("unset");
    const Value outer = pick({Value("H10")}, [&](find_supplier& w) {
        ui.on_modal("find_supplier", [](forms::Form&) {});
        inner = app->call("find_supplier");
        EXPECT_TRUE(app->is_open(&w));
        app->click(w.grid());
    });
    EXPECT_EQ(inner, Value(""));
    EXPECT_EQ(outer, Value("H10     "));
}

// A double click chooses as the single click does; the count is of the suppliers on
// file, a deleted supplier's record not among them.
TEST_F(FindSupplierTest, ADoubleClickChoosesAndTheCountIsOfTheSuppliersOnFile) {
    db::Cursor& ac = ds->get("pl_ac");
    ac.set_order(data::pl_ac::by_number);
    ASSERT_TRUE(ac.seek_exact("FB200"));
    ac.delete_record();
    const Value chosen = pick({Value("GRE")}, [&](find_supplier& w) {
        EXPECT_EQ(w.count_line().caption(), "4 suppliers in total (inc. archived).");
        EXPECT_EQ(current(w), "GRE002");
        app->dbl_click(w.grid());
        EXPECT_FALSE(app->is_open(&w));
    });
    EXPECT_EQ(chosen, Value("GRE002  "));
}

// A purchase transaction window's account code with its find button.
class TranWindow : public frame::Window {
public:
    TranWindow()
        : Window("test_pl_tran"),
          txt_code_(add<forms::TextBox>("txt_code")),
          cmd_find_(add<ui::find_button>("cmd_find")),
          lbl_name_(add<forms::Label>("lbl_name")) {
        uses_tables({"pl_ac"});
        cmd_find_.on_click = [this] { cmd_find_.findaccount("PL", txt_code_, txt_code_, lbl_name_); };
    }
    forms::TextBox& txt_code_;
    ui::find_button& cmd_find_;
    forms::Label& lbl_name_;
};

TEST_F(FindSupplierTest, TheFindButtonOpensItByItsTransactionName) {
    auto* w = static_cast<TranWindow*>(app->open(std::make_unique<TranWindow>()));
    w->cmd_find_.Init();
    app->type_as_user(w->txt_code_, Value("gre"));
    ui.on_modal("find_supplier_tran", [&](forms::Form& f) {
        auto& p = dynamic_cast<find_supplier&>(f);
        EXPECT_EQ(text_of(p.code_box().value()), "GRE     ");
        app->click(p.grid());
    });
    app->click(w->cmd_find_);
    EXPECT_EQ(w->cmd_find_.accno, "GRE002  ");
    EXPECT_EQ(w->lbl_name_.caption(), "Greystone Logistics");
    ASSERT_EQ(ui.modal_runs().size(), 1u);
}

}  // namespace
}  // namespace acc::purchase
