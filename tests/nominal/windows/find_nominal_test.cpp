// The nominal account picker driven as a user would: restriction codes and their
// headings, "Show ALL" and "Show archived", the description order remembered in the
// user's options, paging and the one-at-a-time rule.
#include <gtest/gtest.h>

#include "nominal/windows/find_nominal.h"
#include "nominal/windows/nl_windows.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

// Each test drives the real picker through pick(), which scripts the modal form and returns what
// the caller of find_nominal gets back. What the user would see is read from the form's own
// controls, with codes() reducing the list to its account codes.
class FindNominalTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        register_nominal_windows(registry);
    }
    // The codes listed on the page shown.
    static std::vector<std::string> codes(forms::Form& f) {
        // The code takes the first eight characters of a row, so the padding is trimmed off before
        // comparing. Just the rows on the current page are returned: a longer list has to be paged
        // to see the rest.
        std::vector<std::string> v;
        for (const std::string& r : f.get<forms::ListBox>("list1").rows()) v.push_back(text::trim(text::left(r, 8)));
        return v;
    }
    // Opens the picker, runs the script on it and cancels it when the script left it open.
    Value pick(std::vector<Value> params, const std::function<void(forms::Form&)>& script) {
        // The script is registered before the call because the call returns after the modal form
        // has closed. Choosing a row closes the form by itself, so Cancel is clicked just when the
        // form is still open.
        ui.on_modal("find_nominal", [&](forms::Form& f) {
            script(f);
            if (app->is_open(&f)) app->click(f["cmd_cancel"]);
        });
        return app->call("find_nominal", std::move(params));
    }
};

TEST_F(FindNominalTest, RestrictionCodesListTheirAccountsUnderTheirHeadings) {
    // The type of the parameter matters: the number 3 restricts nothing, while the text "3" lists
    // the asset accounts. "CL" joins two groups, the cash accounts 1200 and 1210 with 2200 and
    // 9999. An unknown text such as "XYZ" lists the whole chart but still offers "Show ALL".
    struct Case {
        std::vector<Value> params;
        std::vector<std::string> listed;
        const char* heading;
        bool show_all_offered;
    } cases[] = {
        {{}, {"1100", "1200", "1210", "2200", "4000", "9999"}, "Code      Account description                     Type", false},
        {{Value(3)}, {"1100", "1200", "1210", "2200", "4000", "9999"}, "Code      Account description                     Type", false},
        {{Value("C")}, {"1200", "1210"}, "Code      Accounts (cash book a/c only)", true},
        {{Value("CL")}, {"1200", "1210", "2200", "9999"}, "Code      Accounts (liability & cash book only)", true},
        {{Value("3")}, {"1100", "1200", "1210"}, "Code      Accounts (asset a/c only)", true},
        {{Value("2")}, {"4000"}, "Code      Accounts (sales/income a/c only)", true},
        {{Value("XYZ")}, {"1100", "1200", "1210", "2200", "4000", "9999"}, "Code      Account description                     Type", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        pick(k.params, [&](forms::Form& f) {
            EXPECT_EQ(codes(f), k.listed);
            EXPECT_EQ(f.get<forms::Label>("lbl_heading").caption(), k.heading);
            EXPECT_EQ(f["chk_all"].visible(), k.show_all_offered);
            EXPECT_EQ(f.get<forms::Label>("lbl_count").caption(), std::to_string(k.listed.size()) + " accounts in total.");
        });
    }
    // Ticking "Show ALL" lifts the restriction; unticking puts it back.
    pick({Value("3")}, [&](forms::Form& f) {
        app->click(f["chk_all"]);
        EXPECT_EQ(codes(f).size(), 6u);
        EXPECT_EQ(f.get<forms::Label>("lbl_heading").caption(), "Code      Account description                     Type");
        app->click(f["chk_all"]);
        EXPECT_EQ(codes(f), (std::vector<std::string>{"1100", "1200", "1210"}));
    });
}

TEST_F(FindNominalTest, ClickHandsBackTheCodeAsStoredAndArchivedAccountsWaitToBeAsked) {
    db::Cursor& ac = ds->get("nl_ac");
    ac.set_order(1);
    // Order 1 is keyed on the visible code, stored padded to eight characters, so the exact seek
    // needs the trailing spaces.
    ASSERT_TRUE(ac.seek_exact("4000    "));
    ac.replace("ac_status", Value("A"));
    Value chosen = pick({}, [&](forms::Form& f) {
        EXPECT_EQ(f.get<forms::Label>("lbl_count").caption(), "5 accounts in total.");
        app->click(f["chk_archived"]);
        EXPECT_EQ(f.get<forms::Label>("lbl_count").caption(), "6 accounts in total.");
        const auto listed = codes(f);
        // The search gives an index from 0 while list rows count from 1, hence the + 1 below. With
        // all six accounts listed, 4000 is at index 4 and so in row 5.
        auto at = std::find(listed.begin(), listed.end(), "4000");
        ASSERT_NE(at, listed.end());
        EXPECT_EQ(f.get<forms::ListBox>("list1").row(static_cast<int>(at - listed.begin()) + 1),
                  find_nominal_row("4000", "Sales", income));
        app->select_row(f.get<forms::ListBox>("list1"), static_cast<int>(at - listed.begin()) + 1);
    });
    // The caller gets the stored eight-character code, not the trimmed text. Cancelling gives an
    // empty text instead.
    EXPECT_EQ(chosen, Value("4000    "));
    EXPECT_EQ(pick({}, [](forms::Form&) {}), Value(""));
}

TEST_F(FindNominalTest, DescriptionOrderIsRememberedAndEqualDescriptionsGoByCode) {
    // 7000 is added before 6000, so the expected 6000, 7000 can't come from the order of entry.
    add_account("7000", "Bank charges", expense);
    add_account("6000", "Bank charges", expense);
    pick({}, [&](forms::Form& f) {
        EXPECT_FALSE(f.get<forms::CheckBox>("chk_desc").checked());
        app->click(f["chk_desc"]);
        EXPECT_EQ(codes(f), (std::vector<std::string>{"6000", "7000", "1200", "1100", "1210", "4000", "2200", "9999"}));
    });
    // The flag is the 26th character of the preferences. The assertion stops the test before a
    // shorter string is indexed.
    ASSERT_GE(app->user.prefs.size(), 26u);
    EXPECT_EQ(app->user.prefs[25], 'Y');
    pick({}, [&](forms::Form& f) {
        EXPECT_TRUE(f.get<forms::CheckBox>("chk_desc").checked());
        EXPECT_EQ(codes(f).front(), "6000");
        app->click(f["chk_desc"]);
    });
    EXPECT_EQ(app->user.prefs[25], 'N');
}

TEST_F(FindNominalTest, TheListHoldsOnePageAndPagesThroughTheChart) {
    // The codes run from 5100 to 5129, all expense accounts, and restriction "1" lists exactly
    // these 30.
    for (int i = 0; i < 30; ++i) add_account("5" + std::to_string(100 + i), "Cost " + std::to_string(i), expense);
    pick({Value("1")}, [&](forms::Form& f) {
        EXPECT_EQ(f.get<forms::Label>("lbl_count").caption(), "30 accounts in total.");
        auto& list = f.get<forms::ListBox>("list1");
        EXPECT_EQ(list.row_count(), find_nominal::page_rows);
        EXPECT_FALSE(f["cmd_page_up"].enabled());
        app->click(f["cmd_page_down"]);
        // The second page starts at 5115, so a page holds 15 rows and the remaining 15 fill the
        // last page.
        EXPECT_EQ(list.row_count(), 30 - find_nominal::page_rows);
        EXPECT_FALSE(f["cmd_page_down"].enabled());
        EXPECT_EQ(codes(f).front(), "5115");
        EXPECT_EQ(codes(f).back(), "5129");
        app->click(f["cmd_page_up"]);
        EXPECT_EQ(codes(f).front(), "5100");
    });
}

TEST_F(FindNominalTest, ASecondPickerHandsBackNothingAndLeavesTheFirstOpen) {
    Value inner = Value("unset");
    Value outer = pick({}, [&](forms::Form& f) {
        // The second call is made from inside the first picker's script, while that one is still
        // open. It must come back with an empty text and must not close or disturb the outer form,
        // which can still return its own choice.
        ui.on_modal("find_nominal", [](forms::Form&) {});
        inner = app->call("find_nominal");
        EXPECT_TRUE(app->is_open(&f));
        app->select_row(f.get<forms::ListBox>("list1"), 1);
    });
    EXPECT_EQ(inner, Value(""));
    EXPECT_EQ(outer, Value("1100    "));
}

}  // namespace
}  // namespace acc::nominal::testing
