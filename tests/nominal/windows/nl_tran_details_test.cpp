// The nominal transaction window driven as a user would: a leg and its group, the
// totals of a group that lost a leg, the locks of a reported group and of the rights,
// deleted legs, notes, source names, deleting through the engine and the hand-off to
// the journal entry window.
#include <gtest/gtest.h>

#include "support/nl_enquiry_fixture.h"
#include "nominal/windows/nl_tran_details.h"
#include "platform/forms/keys.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// Each test posts its own groups through the fixture, opens the window on one leg, drives it
// through app and then reads back the controls or the nl_th table. A message is queued on ui, with
// its answer, before the action that raises it. Rights and th_ fields are set before show, so a
// window is judged on the state it opened with, except where a test changes a leg behind an open
// window. Positions in legs_of count from 0, while list rows count from 1, so legs[1] is row 2.
class TranDetailsTest : public EnquiryTest {
protected:
    // Only for numbers that must be found. A refused lookup makes open return null, so tests of a
    // refusal call open themselves.
    forms::Form& show(const std::string& ntran) {
        forms::Form* f = open("nl_tran_details", {Value(ntran)});
        EXPECT_NE(f, nullptr);
        return *f;
    }
    static bool on(forms::Form& w, const char* button) { return w.get<forms::Button>(button).enabled(); }
    // The totals and lbl_deleted are read as captions; lbl_account and lbl_source are read through
    // value, like the boxes.
    static std::string caption(forms::Form& w, const char* label) { return w.get<forms::Label>(label).caption(); }
    static std::string value(forms::Form& w, const char* box) { return w[box].value().text(); }
    static forms::ListBox& list(forms::Form& w) { return w.get<forms::ListBox>("list1"); }
};

TEST_F(TranDetailsTest, ALegShowsWithItsWholeGroupWhetherTheNumberHasLeadingBlanksOrNot) {
    const std::string group = sale(d(2025, 3, 10));
    const auto legs = legs_of(group);
    // The number is typed once without its blanks and once as stored. Both must end as the stored
    // form in txt_ntran.
    for (const std::string& typed : {text::trim(legs[1]), legs[1]}) {
        forms::Form& w = show(typed);
        EXPECT_EQ(w.caption(), "Nominal Ledger  -  Transaction Details");
        EXPECT_EQ(value(w, "txt_ntran"), legs[1]);
        EXPECT_EQ(value(w, "txt_post"), group);
        EXPECT_EQ(text::trim(value(w, "txt_accno")), "4000");
        EXPECT_EQ(value(w, "lbl_account"), "Sales");
        EXPECT_EQ(value(w, "txt_credit"), "100.00");
        EXPECT_EQ(value(w, "txt_debit"), "");
        EXPECT_EQ(value(w, "lbl_source"), "Sales Ledger");
        ASSERT_EQ(list(w).row_count(), 3);
        // The columns are fixed in width: account 10, name 31, then 2 + 8 + 18 blanks, where the
        // last 18 are the empty debit column, then the credit in 18.
        EXPECT_EQ(list(w).row(3), "2200      " + text::pad_right("Sales tax", 31) + std::string(2 + 8 + 18, ' ') +
                                      text::pad_left("20.00", 18) + "  1    1  " + legs[2]);
        // The debit column starts at 10 + 31 + 2 + 8 = 51. Row 1 is the debtors leg of 120.00,
        // filled to 18 characters with 12 blanks.
        EXPECT_EQ(list(w).row(1).substr(51, 18), "            120.00");
        EXPECT_EQ(caption(w, "lbl_total_debit"), "120.00");
        EXPECT_EQ(caption(w, "lbl_total_credit"), "120.00");
        // Equal totals get no colour of their own; red is set only when they differ.
        EXPECT_FALSE(w["lbl_total_debit"].fore_colour().has_value());
        app->click(w["cmd_ok"]);
        EXPECT_FALSE(app->is_open(&w));
    }
    ui.expect_message("Transaction could not be found?    ", Answer::Ok);
    EXPECT_EQ(open("nl_tran_details", {Value("999")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
}

TEST_F(TranDetailsTest, AGroupThatLostALegListsTheRestWithBothTotalsInRed) {
    PostingGroup g(ctx());
    // Two debits of 50 meet credits of 60 and 40, so the group balances at 100 and can be
    // committed before a leg is taken away.
    for (const std::string& a : {bank, debtors}) g.post(a, "JN", d(2025, 3, 3), "Split", "", "", Decimal(50), 0);
    g.post(sales, "JN", d(2025, 3, 3), "Split", "", "", 0, Decimal(60));
    g.post(tax, "JN", d(2025, 3, 3), "Split", "", "", 0, Decimal(40));
    EXPECT_EQ(g.commit().reason(), "");
    // Index 3 is the tax leg of 40, which leaves debits of 100 against credits of 60.
    lose_leg(legs_of(g.code())[3]);
    // This group stays unbalanced to the end of the test, so its code is entered among the groups
    // allowed to be so.
    check_options.unbalanced_groups.insert(g.code());
    forms::Form& w = show(legs_of(g.code())[0]);
    EXPECT_EQ(list(w).row_count(), 3);
    EXPECT_EQ(caption(w, "lbl_total_debit"), "100.00");
    EXPECT_EQ(caption(w, "lbl_total_credit"), "60.00");
    EXPECT_EQ(w["lbl_total_credit"].fore_colour(), forms::rgb(255, 0, 0));
}

TEST_F(TranDetailsTest, WhatTheUserMayDoFollowsTheRightsTheTaxReturnAndTheDeletion) {
    const std::string group = journal(d(2025, 3, 5), bank, sales, "80.00");
    const auto legs = legs_of(group);
    struct Case {
        const char* what;
        char nominal;
        // The copy column stands for both cmd_copy and cmd_reverse, which are enabled together in
        // these cases.
        bool reported, edit, del, copy;
    } cases[] = {{"full rights", '0', false, true, true, true},
                 {"view and add", '1', false, true, false, true},
                 {"view only", '2', false, false, false, false},
                 {"a leg in a tax return", '0', true, false, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        rights('0', k.nominal);
        // The tax return mark goes on legs[1] while the window opens on legs[0]: one reported leg
        // locks editing and deleting for its whole group. The other cases write an empty date, so
        // no mark is left from an earlier case.
        set_leg(legs[1], "th_taxrep", Value(k.reported ? d(2025, 3, 31) : Date()));
        forms::Form& w = show(legs[0]);
        EXPECT_EQ(on(w, "cmd_edit"), k.edit);
        EXPECT_EQ(on(w, "cmd_delete"), k.del);
        EXPECT_EQ(on(w, "cmd_copy"), k.copy);
        EXPECT_EQ(on(w, "cmd_reverse"), k.copy);
        EXPECT_TRUE(on(w, "cmd_images"));
        EXPECT_TRUE(on(w, "cmd_different"));
        // Notes stay open to writing even with view only rights or a reported leg; only deletion
        // closes them.
        EXPECT_FALSE(w["edt_notes"].read_only());
        app->release(w);
    }
    // The last case left the leg reported, and a reported group is refused deletion, so the mark
    // must go before the delete below.
    set_leg(legs[1], "th_taxrep", Value(Date()));

    // Deleted legs: only images, the account and the closing buttons; an edit says so.
    rights('0');
    ASSERT_TRUE(nl_delete_transaction(ctx(), legs[0]).value());
    for (bool edited : {false, true}) {
        // A name in th_ewho marks the deletion as the result of an edit. That adds the words to
        // the caption and enables the history button, which stays off for a plain deletion.
        set_leg(legs[0], "th_ewho", Value(edited ? "EDITOR" : ""));
        forms::Form& w = show(legs[0]);
        for (const char* b : {"cmd_edit", "cmd_delete", "cmd_copy", "cmd_reverse", "cmd_different"})
            EXPECT_FALSE(on(w, b)) << b;
        EXPECT_TRUE(on(w, "cmd_images"));
        EXPECT_TRUE(w["edt_notes"].read_only());
        EXPECT_EQ(caption(w, "lbl_deleted"), std::string("Deleted on 14/03/2025 by TEST") + (edited ? " due to Edit" : ""));
        EXPECT_EQ(on(w, "cmd_history"), edited);
        app->release(w);
    }
}

TEST_F(TranDetailsTest, NotesAreKeptWhenTheUserMovesToAnotherLegAndOnOk) {
    const std::string group = journal(d(2025, 3, 5), bank, sales, "80.00");
    const auto legs = legs_of(group);
    // The second leg has a note of its own, so the test can tell a note freshly loaded from the
    // first leg's text left standing in the box.
    set_leg(legs[1], "th_notes", Value("Second leg's own note"));
    forms::Form& w = show(legs[0]);
    // Account Details wants a row chosen first.
    app->click(w["cmd_account"]);
    // The click without a chosen row disables the button; choosing a row below enables it again.
    EXPECT_FALSE(on(w, "cmd_account"));
    app->set_value_as_user(w["edt_notes"], Value("Checked with the bank"));
    // Choosing the row must store the note typed for legs[0] before the box is filled from
    // legs[1], or the typed text would be lost.
    app->select_row(list(w), 2);
    EXPECT_EQ(value(w, "txt_ntran"), legs[1]);
    EXPECT_EQ(value(w, "edt_notes"), "Second leg's own note");
    EXPECT_TRUE(on(w, "cmd_account"));
    app->set_value_as_user(w["edt_notes"], Value("Changed"));
    // Escape closes the window and still keeps the pending note, as the check of legs[1] below
    // shows.
    app->press_key(w, forms::key::escape);
    EXPECT_FALSE(app->is_open(&w));
    db::Cursor& th = ds->get("nl_th");
    // Order 2 finds a leg by its own number; order 4, used in the delete test, finds legs by
    // group.
    th.set_order(2);
    for (auto [n, note] : {std::pair{0, "Checked with the bank"}, std::pair{1, "Changed"}}) {
        ASSERT_TRUE(th.seek_exact(legs[n]));
        EXPECT_EQ(th.text("th_notes"), note);
    }
}

TEST_F(TranDetailsTest, SourceNamesFollowTheLedgerWordingAndTheUsersRights) {
    // A source the user has no right to gets the same answer as an unknown code: SL with right '3'
    // and XYZ both give "Unknown?" and no button.
    struct Case {
        const char* iso;
        const char* source;
        char sales_right;
        const char* name;
        bool button;
    } cases[] = {{"GBR", "AR ", '0', "Accounts Receiveable", true},
                 {"USA", "SL ", '0', "Sales Ledger", true},
                 {"GBR", "SL ", '0', "Sales Ledger", true},
                 {"GBR", "SL ", '3', "Unknown?", false},
                 {"GBR", "JNS", '0', "SINGLE ENTRY Journal", false},
                 {"GBR", "RJ ", '0', "Recurring Journal", true},
                 {"GBR", "PR ", '0', "Payroll", false},
                 {"GBR", "XYZ", '0', "Unknown?", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.iso) + k.source);
        change_company(*app, [&](CompanyContext& c) {
            c.app_iso3166_3 = k.iso;
            // The profile is filled anew with '0' for each case, so the '3' of one case cannot
            // reach the next. The sales right is the character at index 2.
            c.user_profile = std::string(100, '0');
            c.user_profile[2] = k.sales_right;
        });
        const SourceName n = nl_source_name(*app, k.source, "     101");
        EXPECT_EQ(n.name, k.name);
        EXPECT_EQ(n.source_button, k.button);
        EXPECT_EQ(n.single_entry, std::string(k.source) == "JNS");
    }
}

TEST_F(TranDetailsTest, DeleteGoesThroughTheEngineAfterTheRightQuestion) {
    // A sales posting seen without the sales right: no source, the plain question.
    set_slot(slot::allow_delete, 1);
    const std::string group = sale(d(2025, 3, 10));
    rights('0');
    // This must come after rights('0'), which gives the sales right back, as its second use below
    // relies on.
    change_company(*app, [](CompanyContext& c) { c.user_profile[2] = '3'; });
    // A pointer, because the test goes on to two more windows and a reference could not be moved
    // to them.
    forms::Form* w = &show(legs_of(group)[0]);
    EXPECT_EQ(value(*w, "lbl_source"), "Unknown?");
    EXPECT_FALSE(on(*w, "cmd_source"));
    // No leaves the window open and the group undeleted, so the same group can serve for the Yes
    // below.
    ui.expect_message("Are you sure you want to delete this transaction?    ", Answer::No);
    app->click((*w)["cmd_delete"]);
    EXPECT_TRUE(app->is_open(w));

    // With the sales right the question warns of the source; Yes deletes the group.
    rights('0');
    // The source name and the question depend on the right, so the window is opened afresh after
    // the right is restored.
    app->release(*w);
    w = &show(legs_of(group)[1]);
    ui.expect_message("This transaction was created by a transaction in Sales Ledger. If you delete it here",
                      Answer::Yes);
    app->click((*w)["cmd_delete"]);
    EXPECT_EQ(ui.last_message()->message.title, "Possible ramifications in other parts of system: Confirm Delete");
    EXPECT_FALSE(app->is_open(w));
    db::Cursor& th = ds->get("nl_th");
    th.set_order(4);
    // Deleted legs stay in the table and carry the user in th_dlwho. The scan looks at the legs of
    // the group, though the window was opened on one of them.
    th.scan(group, [](db::Cursor& r) {
        EXPECT_EQ(r.trimmed("th_dlwho"), "TEST");
        return true;
    });
    // The totals of the accounts went down with it.
    EXPECT_EQ(nl_totals(ctx(), sales, Span::year).credit, Decimal(0));

    // A group reported meanwhile is not deleted, although the button was offered.
    const std::string other = journal(d(2025, 3, 6), bank, sales, "5.00");
    w = &show(legs_of(other)[0]);
    ASSERT_TRUE(on(*w, "cmd_delete"));
    // The leg is marked after the window has opened, so the button is still on. The delete has to
    // look at the ledger again at the click and refuse, leaving the sales credit at 5.
    set_leg(legs_of(other)[1], "th_taxrep", Value(d(2025, 3, 31)));
    ui.expect_message("Could not delete this transaction.    ", Answer::Ok);
    app->click((*w)["cmd_delete"]);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(nl_totals(ctx(), sales, Span::year).credit, Decimal(5));
}

TEST_F(TranDetailsTest, EditCopyAndReverseHandTheGroupToTheJournalEntryWindow) {
    const std::string group = journal(d(2025, 3, 5), bank, sales, "80.00");
    for (const char* button : {"cmd_edit", "cmd_copy", "cmd_reverse"}) {
        SCOPED_TRACE(button);
        forms::Form& w = show(legs_of(group)[0]);
        app->click(w[button]);
        EXPECT_FALSE(app->is_open(&w));
        forms::Form* entry = app->front();
        ASSERT_NE(entry, nullptr);
        // A result of 0 from rfind started at 0 means the name begins with this text; whatever
        // follows it is not compared.
        EXPECT_EQ(entry->name().rfind("nl_journal_entry", 0), 0u) << entry->name();
        EXPECT_EQ(entry->param(1).text(), group);
        // Copy passes "C" and reverse "R" as second parameter. Edit passes the group alone, so
        // there the count is checked and param(2) is not read.
        const std::string mode = std::string(button) == "cmd_copy" ? "C" : std::string(button) == "cmd_reverse" ? "R" : "";
        if (mode.empty()) { EXPECT_EQ(entry->param_count(), 1); }
        else { EXPECT_EQ(entry->param(2).text(), mode); }
        // The entry window is released so that the next round's front() finds the one opened by
        // its own button.
        app->release(*entry);
    }
}

TEST_F(TranDetailsTest, OpenedWithoutANumberTheUserTypesALegOrAGroup) {
    const std::string group = journal(d(2025, 3, 5), bank, sales, "80.00");
    forms::Form* f = open("nl_tran_details");
    ASSERT_NE(f, nullptr);
    forms::Form& w = *f;
    for (const char* b : {"cmd_edit", "cmd_delete", "cmd_images", "cmd_different"}) EXPECT_FALSE(on(w, b)) << b;
    EXPECT_TRUE(w["edt_notes"].read_only());
    ui.expect_message("Posting could not be found?    ", Answer::Ok);
    // An unknown group number brings the message and leaves the window usable, so the next line
    // can type a valid one.
    app->set_value_as_user(w["txt_post"], Value("77"));
    app->set_value_as_user(w["txt_post"], Value(text::trim(group)));
    // A group typed without its blanks shows its first leg. The number box is then locked until
    // cmd_different empties the list and frees it.
    EXPECT_EQ(value(w, "txt_ntran"), legs_of(group)[0]);
    EXPECT_TRUE(w["txt_ntran"].read_only());
    app->click(w["cmd_different"]);
    EXPECT_FALSE(w["txt_ntran"].read_only());
    EXPECT_EQ(list(w).row_count(), 0);
    ui.expect_message("Transaction could not be found?    ", Answer::Ok);
    app->set_value_as_user(w["txt_ntran"], Value("55"));
    // The text is the same as for an unknown number passed at opening, but a typed number gives
    // this title instead of "Lookup failed", and the window stays open.
    EXPECT_EQ(ui.last_message()->message.title, "Invalid input");
    app->set_value_as_user(w["txt_ntran"], Value(text::trim(legs_of(group)[1])));
    EXPECT_EQ(value(w, "txt_ntran"), legs_of(group)[1]);
}

}  // namespace
}  // namespace acc::nominal::testing
