// The menu model: conditions evaluated at every show, disabled items refused, actions
// run through the error dispatch, sub-menus reached by path.
#include <gtest/gtest.h>

#include "support/forms_fixture.h"

namespace acc::forms::testing {
namespace {

// SetUp fills one pad's popup with six entries in a fixed order (customers, payments, a separator,
// a heading, reports, broken), and one test counts on those positions. Actions leave their names
// in ran, and the conditions read the flags below through this, so a test changes what is enabled
// by flipping a flag.
class MenuTest : public FormsTest {
protected:
    void SetUp() override {
        Pad& sales = menu.add_pad("sales", "&Sales Ledger");
        // A skip condition that returns true disables its entry; with company_open false the whole
        // pad is refused.
        sales.skip = [this] { return !company_open; };
        Popup& p = sales.popup;
        p.add_bar("customers", "&Customers", [this] { ran.push_back("customers"); });
        Bar& pay = p.add_bar("payments", "&Payments", [this] { ran.push_back("payments"); });
        pay.skip = [this] {
            // Counted so a test can tell a fresh evaluation from a remembered answer.
            ++evaluations;
            return view_only;
        };
        p.add_separator();
        p.add_heading("Reports");
        Popup& rep = p.add_submenu("reports", "&Reports");
        rep.add_bar("aged", "&Aged Debt", [this] { ran.push_back("aged"); });
        p.add_bar("broken", "&Broken", [] { throw std::runtime_error("no such table"); });
    }
    MenuBar menu;
    std::vector<std::string> ran;
    bool company_open = true;
    bool view_only = false;
    int evaluations = 0;
};

TEST_F(MenuTest, CaptionsKeepTheirHotKeyApart) {
    EXPECT_EQ(plain_caption("&Sales Ledger"), "Sales Ledger");
    EXPECT_EQ(plain_caption("P&&L &Report"), "P&L Report");
    EXPECT_EQ(hot_key("P&&L &Report"), 'R');
    EXPECT_EQ(hot_key("None"), 0);
}

TEST_F(MenuTest, BarConditionsAreEvaluatedEachTimeThePopupShows) {
    Popup& p = menu.find_pad("Sales Ledger")->popup;
    auto enabled_of = [&](const char* name) {
        for (const ShownBar& s : p.show(rt))
            if (s.bar->name == name) return s.enabled;
        ADD_FAILURE() << name;
        return false;
    };
    EXPECT_TRUE(enabled_of("payments"));
    view_only = true;
    EXPECT_FALSE(enabled_of("payments"));
    // One evaluation for each of the two shows above; an answer kept from the first would leave
    // this at 1.
    EXPECT_EQ(evaluations, 2);
    // Separators and headings are shown but never enabled.
    auto shown = p.show(rt);
    // Positions count from 0 in SetUp's order: customers 0, payments 1, the separator 2, the
    // heading 3.
    EXPECT_FALSE(shown[2].enabled);
    EXPECT_TRUE(shown[2].bar->separator);
    EXPECT_FALSE(shown[3].enabled);
}

TEST_F(MenuTest, ChoosingRunsTheActionAndRefusesWhatIsDisabled) {
    EXPECT_TRUE(menu.choose(rt, {"Sales Ledger", "Payments"}));
    EXPECT_TRUE(menu.choose(rt, {"sales", "reports", "Aged Debt"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"payments", "aged"}));

    view_only = true;
    EXPECT_THROW(menu.choose(rt, {"Sales Ledger", "Payments"}), UserActionError);
    company_open = false;  // the pad's condition is evaluated again too
    EXPECT_FALSE(menu.show(rt)[0].enabled);
    // Customers has no condition of its own, so this refusal comes from the pad.
    EXPECT_THROW(menu.choose(rt, {"Sales Ledger", "Customers"}), UserActionError);
    // Open again, so that the next two refusals come from the path and not from the pad.
    company_open = true;
    EXPECT_THROW(menu.choose(rt, {"Sales Ledger", "Reports", "Nothing"}), UserActionError);
    EXPECT_THROW(menu.choose(rt, {"Sales Ledger", "Reports"}), UserActionError);  // opens a sub-menu
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MenuTest, ActionErrorsReachTheErrorHook) {
    std::string where;
    rt.set_error_hook([&](const std::exception&, const std::string& w) { where = w; });
    // With a hook set, the failure shows as false from choose instead of an exception.
    EXPECT_FALSE(menu.choose(rt, {"Sales Ledger", "Broken"}));
    EXPECT_EQ(where, "menu Sales Ledger / Broken");
}

}  // namespace
}  // namespace acc::forms::testing
