// The integrity check window in a user's session over the integrity fixture's books,
// driven as a user drives it: the frames named after the company's ledgers, a run that
// fills the list and enables the outputs, Esc before and after a run, the text file
// replaced at each sending, the clipboard, and the diary question at closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/session.h"
#include "maintenance/windows/maintenance_windows.h"
#include "maintenance/windows/setup_database_integrity.h"
#include "platform/forms/keys.h"
#include "platform/forms/scripted_ui.h"
#include "support/integrity_fixture.h"

namespace acc::maintenance {
namespace {

using forms::Answer;

class IntegrityWindow : public acc::testing::IntegrityTest {
protected:
    void SetUp() override {
        IntegrityTest::SetUp();
        create("ac_dr");
        set_slot(frame::counter::diary, 1);
        register_maintenance_windows(registry);
        registry.add("app_help", [] { return std::make_unique<forms::Form>("app_help"); });
        app = session_over_books(ui, registry);
    }
    void TearDown() override {
        app.reset();
        IntegrityTest::TearDown();
    }
    forms::Form& open() {
        forms::Form* w = app->open("setup_database_integrity");
        EXPECT_NE(w, nullptr);
        return *w;
    }
    static forms::ListBox& list(forms::Form& w) { return static_cast<forms::ListBox&>(w["lst_progress"]); }
    int64_t diary_entries() { return tables("ac_dr").reccount(); }

    forms::ScriptedUi ui;
    forms::Registry registry;
    std::unique_ptr<frame::Session> app;
};

TEST_F(IntegrityWindow, OpensWithTheLedgersNamesAndNothingToSend) {
    forms::Form& w = open();
    EXPECT_EQ(w.caption(), "Check Accounts System Data Integrity");
    EXPECT_EQ(w["lbl_sl"].caption(), "Sales Ledger");
    EXPECT_EQ(w["lbl_sc"].caption(), "Stock Control");
    EXPECT_EQ(w["check_pl_4"].caption(), "Postings to Nominal Ledger");
    EXPECT_EQ(list(w).row_count(), 0);
    EXPECT_FALSE(w["cmd_notepad"].enabled());
    EXPECT_FALSE(w["cmd_clipboard"].enabled());
    // Esc before any run closes the window without a question.
    app->press_key(w, forms::key::escape);
    EXPECT_EQ(app->find_form("setup_database_integrity"), nullptr);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(IntegrityWindow, RunSendCopyAndKeepInTheDiary) {
    forms::Form& w = open();
    // "Check everything" unticks its frame's boxes; a single box ticked again runs alone.
    app->set_value_as_user(w["check_pl_all"], Value(false));
    EXPECT_FALSE(static_cast<forms::CheckBox&>(w["check_pl_2"]).checked());
    app->set_value_as_user(w["check_nl_all"], Value(false));
    app->set_value_as_user(w["check_nl_2"], Value(true));
    app->click(w["cmd_begin"]);
    const forms::ListBox& l = list(w);
    ASSERT_GT(l.row_count(), 6);
    EXPECT_EQ(l.row(1), "Data integrity check started: 14/03/2025 at 10:30 (1.0.0)");
    EXPECT_NE(std::find(l.rows().begin(), l.rows().end(), "Purchase Ledger not checked."), l.rows().end());
    EXPECT_NE(std::find(l.rows().begin(), l.rows().end(), "  Checking transactions/journals....."), l.rows().end());
    EXPECT_EQ(std::find(l.rows().begin(), l.rows().end(), "  Checking account balances....."), l.rows().end());
    EXPECT_EQ(l.row(l.row_count() - 1), "Data integrity completed: 14/03/2025 at 10:30");
    EXPECT_EQ(l.list_index(), l.row_count());
    EXPECT_TRUE(w["cmd_notepad"].enabled());
    EXPECT_FALSE(w["lbl_sl"].font_bold());

    // Esc after a run does nothing.
    app->press_key(w, forms::key::escape);
    EXPECT_NE(app->find_form("setup_database_integrity"), nullptr);

    // NotePad twice: the file holds the report once.
    app->click(w["cmd_notepad"]);
    app->click(w["cmd_notepad"]);
    const std::string file = co->company.app_report_path + "/integ.txt";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string expected;
    for (const std::string& row : l.rows()) expected += row + "\r\n";
    EXPECT_EQ(text.str(), expected);
    ASSERT_EQ(ui.shell_opened.size(), 2u);
    EXPECT_EQ(ui.shell_opened.back(), file);

    app->click(w["cmd_clipboard"]);
    EXPECT_EQ(ui.clipboard, expected);

    const std::vector<std::string> rows = l.rows();  // the window goes at closing
    ui.expect_message(setup_database_integrity::diary_question, Answer::Yes);
    app->click(w["cmd_close"]);
    EXPECT_EQ(app->find_form("setup_database_integrity"), nullptr);
    ASSERT_EQ(diary_entries(), 1);
    db::Cursor& dr = tables("ac_dr");
    dr.go(1);
    EXPECT_EQ(text::trim(dr.text("dr_ledger")), "A");
    EXPECT_EQ(text::trim(dr.text("dr_brief")), "Accounts system data integrity check");
    std::string notes;
    for (const std::string& row : rows) notes += row + "\r";
    EXPECT_EQ(dr.text("dr_notes"), notes);
}

TEST_F(IntegrityWindow, ClosingAfterARunAnsweredNoKeepsNothing) {
    forms::Form& w = open();
    app->click(w["cmd_begin"]);
    ui.expect_message(setup_database_integrity::diary_question, Answer::No);
    app->click(w["cmd_close"]);
    EXPECT_EQ(app->find_form("setup_database_integrity"), nullptr);
    EXPECT_EQ(diary_entries(), 0);
    EXPECT_TRUE(ui.all_used());
}

// More than 65,000 report lines: every one kept, the run ending with its end lines.
TEST_F(IntegrityWindow, ALongRunKeepsEveryLineAndItsEnd) {
    // 33,000 empty period records of an account that does not exist: two lines each.
    constexpr int planted = 33'000;
    {
        db::Cursor& ap = tables("nl_ap");
        db::Transaction txn(ap.database());
        for (int k = 0; k < planted; ++k)
            ap.append({{"ap_ncode", Value("GONE")},
                       {"ap_year", Value(text::pad_left(std::to_string(3000 + k / 12), 4))},
                       {"ap_period", Value(text::pad_left(std::to_string(k % 12 + 1), 2))}});
        txn.commit();
    }
    forms::Form& w = open();
    app->click(w["cmd_begin"]);
    const forms::ListBox& l = list(w);
    ASSERT_GT(l.row_count(), 2 * planted);
    const std::vector<std::string>& rows = l.rows();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const std::string& r) { return r.rfind("    Period ", 0) == 0 && r.find("ncode=GONE") != std::string::npos; }),
              planted);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "  Found 33,000 period records with invalid a/c code."), rows.end());
    EXPECT_EQ(l.row(l.row_count() - 2), "WARNING: Found 33,000 problems.");
    EXPECT_EQ(l.row(l.row_count() - 1), "Data integrity completed: 14/03/2025 at 10:30");
    EXPECT_EQ(l.row(l.row_count()), "");
    // The text file holds every line.
    app->click(w["cmd_notepad"]);
    std::ifstream in(co->company.app_report_path + "/integ.txt", std::ios::binary);
    int64_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, l.row_count());
    {
        // The planted records go before the ledger's own check.
        db::Cursor& ap = tables("nl_ap");
        db::Transaction txn(ap.database());
        ap.set_order(data::nl_ap::by_account_period);
        std::vector<int64_t> gone;
        ap.scan("GONE    ", [&](db::Cursor& r) {
            gone.push_back(r.recno());
            return true;
        });
        for (int64_t recno : gone)
            if (ap.go(recno)) ap.delete_record();
        txn.commit();
    }
    ui.expect_message(setup_database_integrity::diary_question, Answer::No);
    app->click(w["cmd_close"]);
}

}  // namespace
}  // namespace acc::maintenance
