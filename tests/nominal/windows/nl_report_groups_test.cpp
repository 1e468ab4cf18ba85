// Report-group maintenance and the report- and budget-group pickers, driven as a user
// would: positions of inserted groups, moves by swapping, the even renumbering on OK,
// the repair of a group of no type, and the pickers' filters and order.
#include <gtest/gtest.h>

#include "nominal/windows/nl_report_groups.h"
#include "nominal/windows/nl_windows.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// Report groups are ac_cd records of type "N", with the type of group in cd_rate and the place in
// the report in cd_ncode1. `group` writes such records directly, `insert` makes them through the
// window, and `groups` reads back what is stored, so positions can be compared before and after
// each button.
class ReportGroupTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        register_nominal_windows(registry);
        change_company(*app, [](CompanyContext& c) { c.user_profile = std::string(100, '0'); });
    }
    // The position is stored as text, right-aligned in eight characters so that its text order is
    // also its number order: "    2000" comes before "   10000". Without a description the code
    // serves as one.
    void group(const std::string& code, int type, int64_t position, const std::string& desc = "") {
        ds->get("ac_cd").append({{"cd_type", Value("N")},
                                 {"cd_code", Value(code)},
                                 {"cd_desc", Value(desc.empty() ? code : desc)},
                                 {"cd_rate", Value(Decimal(type))},
                                 {"cd_ncode1", Value(text::pad_left(std::to_string(position), 8))}});
    }
    // Code -> stored position and type, in a session of its own.
    std::map<std::string, std::pair<std::string, int>> groups() {
        db::DataSession s(app->environment());
        db::Cursor& cd = s.open("ac_cd");
        std::map<std::string, std::pair<std::string, int>> out;
        // The scan takes in type "N" only, so cash flow and budget groups do not appear in the
        // map. Returning true keeps it going to the next record.
        cd.scan("N", [&](db::Cursor& r) {
            out[r.trimmed("cd_code")] = {r.text("cd_ncode1"), static_cast<int>(r.integer("cd_rate"))};
            return true;
        });
        return out;
    }
    forms::Form& open() {
        forms::Form* f = app->open("setup_nl_report_group");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Rows count from 1, so 0 can stand for a code that is not listed. The code is in the first
    // eight characters of a row.
    int row_of(forms::Form& w, const std::string& code) {
        auto& l = w.get<forms::ListBox>("list1");
        for (int i = 1; i <= l.row_count(); ++i)
            if (text::trim(text::left(l.row(i), 8)) == code) return i;
        return 0;
    }
    // Inserts a group before or after the selected row (0: none selected).
    void insert(forms::Form& w, int row, const std::string& code, int where, int type) {
        // The row has to be selected before Insert is pressed, since the new group is placed
        // relative to it. `where` is 1 for before and 2 for after, and a `type` of 0 leaves the
        // type box as it is.
        if (row) app->select_row(w.get<forms::ListBox>("list1"), row);
        app->click(w["cmd_insert"]);
        app->set_value_as_user(w["txt_code"], Value(code));
        app->set_value_as_user(w["txt_title"], Value("Group " + code));
        if (type) app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value(type));
        app->choose_item(w.get<forms::ComboBox>("cbo_insert"), Value(where));
        app->click(w["cmd_save"]);
    }
};

TEST_F(ReportGroupTest, InsertedGroupsTakeTheMidpointOfTheirNeighbours) {
    auto& w = open();
    EXPECT_TRUE(w["cmd_insert"].enabled());  // an empty list may take its first group
    // Positions run up to 99,999,999, and a missing neighbour counts as that end or as 0. In the
    // empty list this gives 99,999,999 / 2 = 49,999,999, rounded down.
    insert(w, 0, "AFTER", 2, 3);
    EXPECT_EQ(groups()["AFTER"].first, "49999999");
    insert(w, 1, "FIRST", 1, 1);  // before the only group
    EXPECT_EQ(groups()["FIRST"].first, "24999999");
    // Between 49,999,999 and the upper end: 149,999,998 / 2 = 74,999,999.
    insert(w, row_of(w, "AFTER"), "LAST", 2, 5);  // after the last group
    EXPECT_EQ(groups()["LAST"].first, "74999999");
    insert(w, row_of(w, "FIRST"), "ZERO", 1, 0);  // before the first: half of its position; no type chosen
    EXPECT_EQ(groups()["ZERO"], (std::pair<std::string, int>{"12499999", 1}));  // stored 0, repaired as it loads
    EXPECT_EQ(w.get<forms::ListBox>("list1").row(1).substr(40, 9), "Expense  ");
    app->click(w["cmd_ok"]);
}

TEST_F(ReportGroupTest, ADuplicateCodeIsRefusedAndMovesSwapPositions) {
    for (auto [code, pos] : {std::pair<const char*, int>{"SALES", 1000}, {"COST", 2000}, {"EXPNS", 3000}}) group(code, 1, pos);
    auto& w = open();
    app->select_row(w.get<forms::ListBox>("list1"), 1);
    app->click(w["cmd_insert"]);
    ui.expect_message("Report code already in use, please use another.   ", Answer::Ok);
    // The check ignores case: "cost" clashes with the stored COST, and Save stays off.
    app->set_value_as_user(w["txt_code"], Value("cost"));
    EXPECT_FALSE(w["cmd_save"].enabled());
    app->click(w["cmd_clear"]);

    app->select_row(w.get<forms::ListBox>("list1"), row_of(w, "EXPNS"));
    // EXPNS is the last group, so there is nothing below it to change places with.
    EXPECT_FALSE(w["cmd_down"].enabled());
    // EXPNS takes 2000 from COST, which gets 3000 in return. Two records change and SALES keeps
    // its 1000.
    app->click(w["cmd_up"]);
    auto g = groups();
    EXPECT_EQ(g["EXPNS"].first, "    2000");
    EXPECT_EQ(g["COST"].first, "    3000");
    EXPECT_EQ(row_of(w, "EXPNS"), 2);
}

TEST_F(ReportGroupTest, OkRenumbersEvenlyAndDeleteLeavesAccountsAlone) {
    // The positions fall as the number rises, from 600 for G0 to 100 for G5, so the list starts
    // with G5 and report order differs from code order.
    for (int i = 0; i < 6; ++i) group("G" + std::to_string(i), 1 + i % 5, 100 * (6 - i));
    ds->get("nl_ac").set_order(1);
    ds->get("nl_ac").seek_exact("4000    ");
    // An account is put into G0 before that group is deleted, to see what becomes of the
    // reference.
    ds->get("nl_ac").replace("ac_rcode", Value("G0"));
    auto& w = open();
    EXPECT_EQ(row_of(w, "G5"), 1);
    app->select_row(w.get<forms::ListBox>("list1"), row_of(w, "G0"));
    ui.expect_message("Do you really want to delete this report group code?  ", Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_EQ(groups().count("G0"), 0u);
    app->click(w["cmd_ok"]);
    // 99,999,999 / 6 is 16,666,666.5, rounded up. The order is kept: G5 comes first at 16,666,667
    // and G1 last at five steps, 83,333,335.
    const int64_t step = 16'666'667;  // five groups: 99,999,999 / 6, rounded
    auto g = groups();
    for (int i = 1; i < 6; ++i) EXPECT_EQ(g["G" + std::to_string(i)].first, text::pad_left(std::to_string((6 - i) * step), 8)) << i;
    EXPECT_EQ(get_nl_ncode(ctx(), "4000"), sales);
    db::DataSession s(app->environment());
    db::Cursor& ac = s.open("nl_ac");
    ASSERT_TRUE(ac.seek_exact("4000    "));
    // The account still names the deleted group, so code that looks up ac_rcode may find no group
    // for it.
    EXPECT_EQ(ac.trimmed("ac_rcode"), "G0");
}

TEST_F(ReportGroupTest, CashFlowGroupsAreKeptWithTheirSections) {
    forms::Form* f = app->open("setup_nl_cash_group");
    ASSERT_NE(f, nullptr);
    forms::Form& w = *f;
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Setup  -  Cash Flow Statement Group Codes");
    EXPECT_EQ(w.get<forms::ComboBox>("cbo_type").items().size(), 3u);
    insert(w, 0, "LOANS", 2, 3);
    // The same type number has another meaning in this window: 3 stands for the Financing section
    // of the cash flow statement.
    EXPECT_EQ(w.get<forms::ListBox>("list1").row(1).substr(40, 9), "Financing");
    db::DataSession s(app->environment());
    db::Cursor& cd = s.open("ac_cd");
    // The key is the record type "F" followed by the code padded to eight characters.
    ASSERT_TRUE(cd.seek_exact("FLOANS   "));
    EXPECT_EQ(cd.integer("cd_rate"), 3);
    EXPECT_TRUE(groups().empty());  // no report group was written
    app->click(w["cmd_ok"]);
}

TEST_F(ReportGroupTest, ThePickersFilterByTypeAndListInReportOrder) {
    // LIABS is added before LOANS and also comes first by code, but its position is the higher
    // one. The expected order can therefore only come from the positions.
    group("LIABS", 4, 5000);
    group("LOANS", 4, 4500);
    group("SALES", 2, 1000);
    group("ASSETS", 3, 4000);
    ds->get("ac_cd").append({{"cd_type", Value("B")}, {"cd_code", Value("MARKET")}, {"cd_desc", Value("Marketing")}});
    auto codes = [](forms::Form& f) {
        std::vector<std::string> v;
        for (const std::string& r : f.get<forms::ListBox>("list1").rows()) v.push_back(text::trim(text::left(r, 8)));
        return v;
    };
    // The handler must be in place before the call, because the picker is modal and `call` returns
    // only once it has closed. Selecting a row is enough to choose it.
    ui.on_modal("find_nlreport_group", [&](forms::Form& f) {
        EXPECT_EQ(codes(f), (std::vector<std::string>{"LOANS", "LIABS"}));
        EXPECT_EQ(f.caption(), "Nominal Ledger Report Group Codes");
        app->select_row(f.get<forms::ListBox>("list1"), 2);
    });
    // The chosen code comes back padded to its full eight characters, while cancelling gives an
    // empty string.
    EXPECT_EQ(app->call("find_nlreport_group", {Value(4)}), Value("LIABS   "));
    ui.on_modal("find_nlreport_group", [&](forms::Form& f) {
        // Without a type, groups of all types are listed by position: 1000, 4000, 4500, 5000.
        EXPECT_EQ(codes(f), (std::vector<std::string>{"SALES", "ASSETS", "LOANS", "LIABS"}));
        EXPECT_EQ(f.get<forms::ListBox>("list1").row(1), "SALES     " + text::pad_right("SALES", 30) + "P&L");
        app->click(f["cmd_cancel"]);
    });
    EXPECT_EQ(app->call("find_nlreport_group"), Value(""));
    ui.on_modal("find_nlreport_group", [&](forms::Form& f) {
        EXPECT_TRUE(codes(f).empty());
        app->click(f["cmd_cancel"]);
    });
    // No group has type 7, so the picker opens with an empty list and can only be cancelled.
    app->call("find_nlreport_group", {Value(7)});
    ui.on_modal("find_budget_group", [&](forms::Form& f) {
        EXPECT_EQ(codes(f), (std::vector<std::string>{"MARKET"}));
        app->select_row(f.get<forms::ListBox>("list1"), 1);
    });
    // Budget groups are the ac_cd records of type "B", so none of the report groups added above
    // are offered here.
    EXPECT_EQ(app->call("find_budget_group"), Value("MARKET  "));
}

}  // namespace
}  // namespace acc::nominal::testing
