// The control tree: names found without regard to case, by name or dotted path, each name
// once among its siblings, and the tree kept whole as controls come and go.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace acc::forms {
namespace {

TEST(ControlTree, NamesAreFoundWithoutRegardToCaseAndRefusedTwiceAmongSiblings) {
    Form f("frm_tree");
    auto& pgf = f.add<PageFrame>("pgf");
    Page& page = pgf.add_page("page1", "One");
    auto& code = page.add<TextBox>("txt_Code");
    f.add<Button>("cmd_ok", "OK");
    struct Case {
        const char* path;
        const Control* found;
    } cases[] = {
        {"PGF.Page1.TXT_CODE", &code}, {"pgf.page1.txt_code", &code}, {"txt_code", &code},  // a bare name: whole tree
        {"CMD_OK", &f["cmd_ok"]},      {"pgf.page1.txt_cod", nullptr}, {"pgf.page2.txt_code", nullptr},
        {"pgf.page1.txt_code.x", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(f.find(c.path), c.found) << c.path;

    // The same name in another case among the same siblings is refused and adds nothing;
    // under another parent it is a name of its own.
    EXPECT_THROW(page.add<Label>("TXT_CODE"), std::invalid_argument);
    EXPECT_THROW(f.add<Label>("Cmd_Ok"), std::invalid_argument);
    EXPECT_EQ(page.children().size(), 1u);
    EXPECT_EQ(f.controls().size(), 2u);
    auto& other = pgf.add_page("page2").add<TextBox>("txt_code");
    EXPECT_EQ(f.find("pgf.page2.TXT_CODE"), &other);
    EXPECT_THROW(f.find("txt_code"), std::out_of_range);  // no longer unique in the window
}

TEST(ControlTree, RemovedAndBroughtForwardChildrenKeepTheirNamesRight) {
    Form f("frm_tree");
    auto& panel = f.add<Container>("panel");
    for (const char* n : {"a", "b", "c", "d"}) panel.add<Label>(n, n);
    panel.bring_to_front("B");
    ASSERT_TRUE(panel.remove("c"));
    EXPECT_FALSE(panel.remove("c"));
    std::vector<std::string> order;
    for (const auto& k : panel.children()) order.push_back(k->name());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "d", "b"}));
    for (const char* n : {"a", "b", "d"}) EXPECT_EQ(panel.find(n)->caption(), n) << n;
    EXPECT_EQ(panel.find("c"), nullptr);
    // A removed child's name is free again; a kept one still taken.
    EXPECT_EQ(panel.add<Button>("C", "again").caption(), "again");
    EXPECT_THROW(panel.add<Button>("b"), std::invalid_argument);
}

// Controls of every size made and freed in turns, as windows open and close: each keeps
// its own state whatever was freed before it was made.
TEST(ControlTree, ControlsMadeAfterOthersWentKeepTheirOwnState) {
    Form f("frm_tree");
    auto& panel = f.add<Container>("panel");
    const auto make = [&](int i) -> Control& {
        const std::string n = "c" + std::to_string(i);
        switch (i % 5) {
            case 0: return panel.add<Label>(n, n);
            case 1: return panel.add<TextBox>(n, Value(n));
            case 2: return panel.add<Button>(n, n);
            case 3: return panel.add<ListBox>(n);
            default: return panel.add<Grid>(n);
        }
    };
    for (int i = 0; i < 300; ++i) make(i).set_tag(std::to_string(i));
    for (int i = 0; i < 300; i += 2) ASSERT_TRUE(panel.remove("c" + std::to_string(i)));
    for (int i = 300; i < 500; ++i) make(i).set_tag(std::to_string(i));
    ASSERT_EQ(panel.children().size(), 350u);
    for (const auto& k : panel.children()) {
        const int i = std::stoi(k->tag());
        EXPECT_EQ(k->name(), "c" + std::to_string(i));
        if (i % 5 == 1) {
            EXPECT_EQ(k->value(), Value(k->name()));
        }
        if (i % 5 == 0 || i % 5 == 2) {
            EXPECT_EQ(k->caption(), k->name());
        }
    }
}

}  // namespace
}  // namespace acc::forms
