// The journal entry window driven as a user would: a three-line journal with its
// running totals, the account picker for an unknown code, the edit of a posted journal
// (old group deleted and stamped, new group linked, history), copy and reverse, the
// notes window, and the rights and period rules that keep a journal from being posted
// or edited.
#include <gtest/gtest.h>

#include "support/entry_window_fixture.h"
#include "frame/menu/main_menu.h"
#include "nominal/windows/nl_journal_entry.h"

namespace acc::nominal::testing {
namespace {

// The journal is typed line by line while the totals and the Post button are watched: debits of
// 100 + 20 with no credit leave a difference of 120, a credit of 100 brings it to 20, and a credit
// of 120 brings it to 0 and enables the button. The posted legs are then read back from the
// database by the group code that the window reports.
TEST_F(EntryWindowTest, ThreeLineJournalPostsOnlyOnceItBalancesAsOneGroup) {
    auto& w = open_entry();
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Journal Entry");
    // Typed in lower case; the legs read back below carry INV77, so the reference is turned into
    // capitals on the way to the database.
    app->set_value_as_user(w["txt_ref"], Value("inv77"));
    app->set_value_as_user(w["txt_desc"], Value("Stationery"));
    line(w, 1, "5000", "100", "", "1");
    // Entering the account code fills column 2 with the account's name, and column 3 takes the
    // description from the heading, which is why txt_desc is set before the first line.
    EXPECT_EQ(w.get<forms::Grid>("grd_legs").cell(1, 2).text(), "Office costs");
    EXPECT_EQ(w.get<forms::Grid>("grd_legs").cell(1, 3).text(), "Stationery");
    line(w, 2, "2200", "20", "", "1");
    EXPECT_FALSE(w["cmd_post"].enabled());
    EXPECT_EQ(w["lbl_difference_total"].caption(), "120.00");
    line(w, 3, "1200", "", "100");
    EXPECT_EQ(w["lbl_difference_total"].caption(), "20.00");
    EXPECT_FALSE(w["cmd_post"].enabled());
    // A negative debit is taken as a credit.
    app->set_cell_as_user(w.get<forms::Grid>("grd_legs"), 3, 6, Value(Decimal()));
    // Column 5 is the debit and column 6 the credit. The -120 turns up as 120 in column 6, and the
    // debit total stays at 100 + 20 = 120 instead of falling to 0.
    app->set_cell_as_user(w.get<forms::Grid>("grd_legs"), 3, 5, Value(Decimal(-120)));
    EXPECT_EQ(w.get<forms::Grid>("grd_legs").cell(3, 6).number(), Decimal(120));
    EXPECT_EQ(w["lbl_debit_total"].caption(), "120.00");
    EXPECT_EQ(w["lbl_difference_total"].caption(), "0.00");
    ASSERT_TRUE(w["cmd_post"].enabled());
    EXPECT_EQ(w.get<forms::Grid>("grd_legs").row_count(), 4);  // always one empty line to type into

    app->click(w["cmd_post"]);
    // Read after the click, because the group code comes out of the posting; it is the key by
    // which the legs are found again.
    const std::string g = static_cast<nl_journal_entry&>(w).last_posted();
    ASSERT_FALSE(text::trim(g).empty());
    EXPECT_EQ(w.help_line(), "Journal " + text::trim(g) + " posted.");
    EXPECT_EQ(w.get<forms::Grid>("grd_legs").row_count(), 1);  // ready for the next journal

    auto legs = group_legs(app->environment(), g);
    // An ASSERT, because the lines below index legs[0] to legs[2] and would read past the end of a
    // shorter list.
    ASSERT_EQ(legs.size(), 3u);
    for (const Leg& l : legs) {
        EXPECT_EQ(l.source, "JN ");
        EXPECT_EQ(l.tcode, "INV77");
        EXPECT_EQ(l.desc, "Stationery");
        // The test types no date of its own, so the legs carry the one already in the window.
        EXPECT_EQ(l.tdate, d(2025, 3, 14));
    }
    // The legs come back in the order of the grid lines: costs, tax, bank.
    EXPECT_EQ(legs[0].ncode, expense);
    EXPECT_EQ(legs[0].txtype, "G");  // the goods amount
    EXPECT_EQ(legs[0].tx1code, "1");  // stored right-aligned in 2
    EXPECT_EQ(legs[1].txtype, "1");  // the tax of level 1, on the code's tax account
    EXPECT_EQ(legs[2].txtype, "");
    EXPECT_EQ(legs[2].credit, Decimal(120));
}

// The picker's answer is lined up before the cell is set, because the modal window opens in the
// middle of that call. A chosen code replaces the typed one and the entry is accepted; an empty
// answer makes set_cell_as_user return false and leaves the cell blank.
TEST_F(EntryWindowTest, UnknownCodeOpensTheAccountPickerAndADateInAClosedPeriodIsRefused) {
    auto& w = open_entry();
    auto& g = w.get<forms::Grid>("grd_legs");
    // The answer is padded to eight characters as the database key is, yet the cell ends up with
    // the trimmed "4000" in place of the typed "40".
    ui.answer_modal("find_nominal", Value("4000    "));
    EXPECT_TRUE(app->set_cell_as_user(g, 1, 1, Value("40")));
    EXPECT_EQ(g.cell(1, 1).text(), "4000");
    ui.answer_modal("find_nominal", Value(""));
    EXPECT_FALSE(app->set_cell_as_user(g, 2, 1, Value("NOPE")));
    EXPECT_EQ(g.cell(2, 1).text(), "");
    app->set_cell_as_user(g, 1, 6, Value(Decimal(50)));
    line(w, 2, "1200", "50", "");
    EXPECT_FALSE(app->set_cell_as_user(g, 2, 4, Value("XX")));  // no such department
    EXPECT_EQ(ui.last_message()->message.text, "Department code not found?    ");

    // A date in no open period is refused by the date check; nothing is posted.
    app->set_value_as_user(w["txt_date"], Value(d(2023, 6, 1)));
    // Comparing the record count around the click shows that no leg at all was written, not even
    // part of a journal.
    const int64_t before = count("nl_th");
    app->click(w["cmd_post"]);
    EXPECT_EQ(count("nl_th"), before);
    EXPECT_TRUE(static_cast<nl_journal_entry&>(w).last_posted().empty());
}

// An edit does not change the posted legs in place. It posts a second group, marks the first one
// deleted and writes one nl_te record that ties the two together; the test follows that link to
// find the new group and then checks the history from both ends.
TEST_F(EntryWindowTest, EditReplacesTheGroupInOneGoAndTheHistoryShowsBothVersions) {
    const std::string first = three_line_journal();
    auto& w = open_entry({Value(text::trim(first))});
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Journal Entry  (editing journal " + text::trim(first) + ")");
    auto& g = w.get<forms::Grid>("grd_legs");
    // Three legs loaded from the group plus the empty line for typing.
    ASSERT_EQ(g.row_count(), 4);
    EXPECT_EQ(w["txt_ref"].value().text(), "INV77");
    // The costs were 150, the tax 30.
    app->set_cell_as_user(g, 1, 5, Value(Decimal(150)));
    app->set_cell_as_user(g, 2, 5, Value(Decimal(30)));
    // 150 + 30 = 180, so the credit has to follow the two debits before the button can be enabled
    // again.
    app->set_cell_as_user(g, 3, 6, Value(Decimal(180)));
    // The notes window is modal, so its answer must be waiting before the button is clicked. The
    // text goes back to the entry window and is stored with the new legs.
    ui.answer_modal("nl_journal_entry_notes", Value("Corrected amounts"));
    app->click(w["cmd_notes"]);
    ASSERT_TRUE(w["cmd_post"].enabled());
    app->click(w["cmd_post"]);
    EXPECT_FALSE(app->is_open(&w));  // an edit closes the window

    // The replaced legs are still in the table and can be read by their old group code; they are
    // stamped with who deleted and who edited them.
    auto old_legs = group_legs(app->environment(), first);
    ASSERT_EQ(old_legs.size(), 3u);
    for (const Leg& l : old_legs) {
        EXPECT_FALSE(l.dlwho.empty());
        EXPECT_EQ(l.ewho, text::trim(app->user.who));
    }
    db::DataSession s(app->environment());
    db::Cursor& te = s.open("nl_te");
    // A single link record for the whole edit, not one for each leg.
    ASSERT_EQ(te.count(), 1);
    te.go_top();
    EXPECT_EQ(te.text("te_opost"), first);
    // The entry window has closed by now, so the new group's code is taken from the link record
    // and not from last_posted().
    const std::string second = te.text("te_lpost");
    auto new_legs = group_legs(app->environment(), second);
    ASSERT_EQ(new_legs.size(), 3u);
    EXPECT_EQ(new_legs[0].debit, Decimal(150));
    EXPECT_EQ(new_legs[2].credit, Decimal(180));
    EXPECT_EQ(new_legs[0].notes, "Corrected amounts");
    // The new legs carry the editor's stamp as the old ones do, so the empty deletion stamp is
    // what tells the live version from the replaced one.
    EXPECT_TRUE(new_legs[0].dlwho.empty());
    EXPECT_EQ(new_legs[0].ewho, text::trim(app->user.who));

    // The history of either group shows both versions, oldest first.
    for (const std::string& group : {first, second}) {
        forms::Form* h = app->open("nl_journal_history", {Value(group)});
        ASSERT_NE(h, nullptr);
        auto& list = h->get<forms::ListBox>("list1");
        ASSERT_EQ(list.row_count(), 2);
        // The first eight characters of a history row hold the group code.
        EXPECT_EQ(text::trim(text::left(list.row(1), 8)), text::trim(first));
        EXPECT_NE(list.row(1).find("Replaced 14/03/2025 10:30 by"), std::string::npos) << list.row(1);
        EXPECT_NE(list.row(2).find("Current"), std::string::npos);
        EXPECT_NE(list.row(2).find("180.00"), std::string::npos);
        // Released so that the second pass looks at a window opened for the other group.
        app->release(*h);
    }

    // A replaced group is no longer live: it can be neither edited nor found to edit.
    ui.clear_messages();
    EXPECT_EQ(app->open("nl_journal_entry_2", {Value(first)}), nullptr);
}

// Follows the buttons from window to window: the transaction window passes the leg's whole group
// to the entry window, and after the edit the same leg, now marked deleted, offers the history
// where it offered the edit before.
TEST_F(EntryWindowTest, TheTransactionWindowHandsAJournalOverForEditAndShowsItsHistory) {
    const std::string first = three_line_journal();
    auto first_leg = [&](const std::string& group) {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("nl_th");
        // Order 4 is the one in which nl_th is searched by group code; the seek stops on the first
        // leg of the group.
        th.set_order(4);
        EXPECT_TRUE(th.seek_exact(group));
        return text::trim(th.text("th_ntran"));
    };
    forms::Form* details = app->open("nl_tran_details", {Value(first_leg(first))});
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE((*details)["cmd_edit"].enabled());
    app->click((*details)["cmd_edit"]);
    forms::Form* w = app->find_form("nl_journal_entry_2");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(static_cast<nl_journal_entry&>(*w).editing(), first);
    // Only a description is changed, so the amounts still balance and the journal can be posted at
    // once.
    app->set_cell_as_user(w->get<forms::Grid>("grd_legs"), 3, 3, Value("Paid by card"));
    app->click((*w)["cmd_post"]);
    ASSERT_FALSE(app->is_open(w));

    // The old leg is still found under the old group code, because an edit marks its legs and does
    // not remove them.
    details = app->open("nl_tran_details", {Value(first_leg(first))});
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE((*details)["cmd_edit"].enabled());
    EXPECT_NE((*details)["lbl_deleted"].caption().find(" due to Edit"), std::string::npos);
    ASSERT_TRUE((*details)["cmd_history"].enabled());
    app->click((*details)["cmd_history"]);
    forms::Form* h = app->find_form("nl_journal_history");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->get<forms::ListBox>("list1").row_count(), 2);
}

TEST_F(EntryWindowTest, TheTransactionWindowShowsTheReferenceTypedForTheJournal) {
    const std::string g = three_line_journal();
    db::DataSession s(app->environment());
    db::Cursor& th = s.open("nl_th");
    th.set_order(4);
    ASSERT_TRUE(th.seek_exact(g));
    forms::Form* w = app->open("nl_tran_details", {Value(text::trim(th.text("th_ntran")))});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ((*w)["txt_tcode"].value().text(), "INV77");
    auto& list = w->get<forms::ListBox>("list1");
    ASSERT_EQ(list.row_count(), 3);
    // Row 3 is the bank leg. The account shown changes with the row, while the reference stays, as
    // the legs of a journal share it.
    app->select_row(list, 3);
    EXPECT_EQ(text::trim((*w)["txt_accno"].value().text()), "1200");
    EXPECT_EQ((*w)["txt_tcode"].value().text(), "INV77");
    // After this button the box is empty, ready for another transaction code.
    app->click((*w)["cmd_different"]);
    EXPECT_EQ((*w)["txt_tcode"].value().text(), "");
}

// Both ways of starting from an existing group leave that group alone and post a new one. A copy
// keeps sides and reference; a reversal swaps debit and credit, so the bank's credit of 120
// becomes a debit of 120, and puts an R before the reference.
TEST_F(EntryWindowTest, CopyAndReverseStartNewJournalsFromAGroup) {
    const std::string first = three_line_journal();
    // The clock is moved on from 14 to 20 March after the first journal is posted, so the date
    // checks can tell today's date from one copied from the source journal.
    app->program.clock = [] { return DateTime(d(2025, 3, 20), 9 * 3600); };
    struct Case {
        const char* how;
        const char* caption;
        Decimal bank_debit, bank_credit;
        const char* ref;
    } cases[] = {{"C", "copy of journal ", Decimal(0), Decimal(120), "INV77"},
                 {"R", "reversing journal ", Decimal(120), Decimal(0), "RINV77"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        auto& w = open_entry({Value(first), Value(k.how)});
        EXPECT_NE(w.caption().find(k.caption + text::trim(first)), std::string::npos);
        EXPECT_EQ(w["txt_date"].value().date(), d(2025, 3, 20));
        // Nothing has been typed: the legs taken from the group balance already.
        ASSERT_TRUE(w["cmd_post"].enabled());
        app->click(w["cmd_post"]);
        const std::string g = static_cast<nl_journal_entry&>(w).last_posted();
        // Unlike an edit, a copy or reversal leaves the window open after posting, so the test
        // releases it itself.
        EXPECT_TRUE(app->is_open(&w));
        app->release(w);
        auto legs = group_legs(app->environment(), g);
        ASSERT_EQ(legs.size(), 3u);
        EXPECT_EQ(legs[2].ncode, bank);
        EXPECT_EQ(legs[2].debit, k.bank_debit);
        EXPECT_EQ(legs[2].credit, k.bank_credit);
        EXPECT_EQ(legs[2].tcode, k.ref);
        EXPECT_EQ(legs[0].tdate, d(2025, 3, 20));
        EXPECT_TRUE(group_legs(app->environment(), first)[0].dlwho.empty());  // the original stays
    }
    // Copied and reversed, the bank is back where it was before the first journal.
    EXPECT_EQ(nl_totals(ctx(), bank, Span::cumulative).credit - nl_totals(ctx(), bank, Span::cumulative).debit,
              Decimal(120));
}

TEST_F(EntryWindowTest, NominalMenuBarsForNewTransactionsOpenTheEntryWindows) {
    frame::install_main_menu(*app);
    app->program.menu = true;
    // The company setting is changed before menu_trad() runs, so that it is in place when the menu
    // is set up.
    change_company(*app, [](CompanyContext& c) { c.app_istax = true; });
    app->program.menu_trad();
    struct Case {
        const char* bar;
        const char* window;
    } cases[] = {{"11", "nl_journal_receipt"},          {"12", "nl_journal_receipt_multi_wt"},
                 {"13", "nl_journal_payment"},          {"14", "nl_journal_payment_multi_wt"},
                 {"15", "nl_journal_entry_2"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        // With the windows of the earlier cases gone, find_form can only find the one this menu
        // bar has opened.
        app->release_all();
        std::vector<std::string_view> path = {"_pad_nl", k.bar};
        EXPECT_TRUE(app->program.menubar->choose(*app, path));
        forms::Form* f = app->find_form(k.window);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->find("lbl_message"), nullptr);  // the window itself, not its placeholder
        EXPECT_NE(f->find("cmd_post"), nullptr);
    }
}

TEST_F(EntryWindowTest, NotesWindowHandsBackTheEditedTextOrThePassedOne) {
    struct Case {
        const char* button;
        const char* expected;
    } cases[] = {{"cmd_ok", "New text"}, {"cmd_cancel", "Old text"}};
    for (const Case& k : cases) {
        // The handler acts as the user while app->call waits for the modal window, so it has to be
        // registered before the call. Both cases type the same new text; the button alone decides
        // whether that text or the passed one comes back.
        ui.on_modal("nl_journal_entry_notes", [&](forms::Form& n) {
            EXPECT_EQ(n.caption(), "Notes for Journal Entry");
            EXPECT_FALSE(n.close_box());
            EXPECT_EQ(n["edt_notes"].value().text(), "Old text");
            app->set_value_as_user(n["edt_notes"], Value("New text"));
            app->click(n[k.button]);
        });
        EXPECT_EQ(app->call("nl_journal_entry_notes", {Value("Old text")}).text(), k.expected);
    }
}

// The fifth character of the user profile holds the nominal rights: '2' gives a view-only window,
// '0' allows posting. The later parts run with '0', so that their refusals come from the state of
// the journal and not from the rights.
TEST_F(EntryWindowTest, ViewOnlyUsersCannotPostAndReportedOrClosedJournalsCannotBeEdited) {
    const std::string first = three_line_journal();
    change_company(*app, [](CompanyContext& c) { c.user_profile[4] = '2'; });
    {
        auto& w = open_entry();
        EXPECT_EQ(w.caption(), "Nominal Ledger  -  Journal Entry  (VIEW ONLY)");
        line(w, 1, "5000", "10", "");
        line(w, 2, "1200", "", "10");
        // 10 against 10 balances, so it is the rights that keep the button disabled.
        EXPECT_FALSE(w["cmd_post"].enabled());
        app->release(w);
    }
    change_company(*app, [](CompanyContext& c) { c.user_profile[4] = '0'; });

    // A journal reported while it is open for editing is refused when posted.
    {
        auto& w = open_entry({Value(first)});
        {
            // A session of its own writes the date while the entry window already holds the
            // journal; the check made on opening has passed, so the posting must look again.
            db::DataSession s(app->environment());
            db::Cursor& th = s.open("nl_th");
            th.set_order(4);
            ASSERT_TRUE(th.seek_exact(first));
            th.replace("th_taxrep", Value(d(2025, 3, 31)));
        }
        app->click(w["cmd_post"]);
        EXPECT_TRUE(app->is_open(&w));
        EXPECT_NE(ui.last_message()->message.text.find("return and can not be edited"), std::string::npos);
        // The refusal comes before the old group is marked deleted, so the journal stays live and
        // the window stays open.
        EXPECT_TRUE(group_legs(app->environment(), first)[0].dlwho.empty());
        app->release(w);
    }
    // A leg carrying a tax-report date keeps the journal from being edited.
    {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("nl_th");
        th.set_order(4);
        ASSERT_TRUE(th.seek_exact(first));
        th.replace("th_taxrep", Value(d(2025, 3, 31)));
    }
    EXPECT_EQ(app->open("nl_journal_entry_2", {Value(first)}), nullptr);
    EXPECT_NE(ui.last_message()->message.text.find("return and can not be edited"), std::string::npos);
    // Copying it is still allowed.
    forms::Form* copy = app->open("nl_journal_entry_2", {Value(first), Value("C")});
    ASSERT_NE(copy, nullptr);
    app->release(*copy);

    // A journal in a closed period cannot be edited either.
    const std::string feb = journal(d(2025, 2, 10), expense, bank, "30.00");
    {
        db::DataSession s(app->environment());
        db::Cursor& pd = s.open("nl_pd");
        // The key is the year followed by the period right-aligned in two characters, so period 2
        // needs the space.
        ASSERT_TRUE(pd.seek_exact("2025 2"));
        pd.replace("pd_open", Value("N"));
    }
    // The company context keeps its own list of periods, so it is worked out again after the
    // record is changed; otherwise February would still count as open.
    change_company(*app, [&](CompanyContext& c) { c.app_prds = frame::account_periods(ctx()); });
    EXPECT_EQ(app->open("nl_journal_entry_2", {Value(feb)}), nullptr);
    EXPECT_NE(ui.last_message()->message.text.find("closed or missing account period"), std::string::npos);
}

}  // namespace
}  // namespace acc::nominal::testing
