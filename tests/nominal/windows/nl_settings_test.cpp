// The nominal ledger settings window driven as a user would: what it shows of stored
// slots, the fallbacks OK stores for flagged entries, the diary entry of tax changes,
// the analysis-code link, the default accounts, the sealed gateway login, the view-only
// user, and the save that locks only its own slots: a posting made in another process
// while the window is open goes through at once, and a slot another user changed
// meanwhile makes the save refuse.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>


#include "support/company_record_fixture.h"
#include "frame/company/company_key.h"
#include "frame/window/input_flags.h"
#include "nominal/windows/setup_nl_settings.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;
namespace st = data::ac_st;

// Tests write slots through the fixture's own session before the window opens, drive the window
// inside run(), and read the result back through a fresh session afterwards. What they compare is
// therefore what the save put on file, not what a cursor of the test still holds.
class SettingsWindowTest : public CompanyRecordTest {
protected:
    void SetUp() override {
        CompanyRecordTest::SetUp();
        for (const char* t : {"ac_dr"}) create(t);
        // A sensible company: every list holds a valid choice.
        for (auto [slot, num] : std::initializer_list<std::pair<data::SettingSlot, int>>{
                 {st::nl_depreciation_basis, 1}, {st::nl_allow_edit, 1}, {st::nl_statement_dates, 3},
                 {st::nl_statement_order, 1}, {st::tax_period_length, 3}, {st::tax_period_unit, 4},
                 {st::nl_new_cash_reconcile, 1}, {st::tax_scheme_sales, 1}, {st::tax_scheme_purchases, 1},
                 {st::tax_submission_method, 2}, {st::advance_payments_reporting, 1}})
            put(slot, Value(Decimal(num)));
        // The four letters of nl_tran_desc_parts switch the parts of a posting's description, in
        // the order account reference, transaction type, reference, description. All are on at the
        // start, so a click on a check box turns its part off.
        for (auto [slot, text] : std::initializer_list<std::pair<data::SettingSlot, const char*>>{
                 {st::analysis_linked, "N"}, {st::nl_cross_reconcile, "N"}, {st::tax_flat_rate_scheme, "N"},
                 {st::tax_annual_accounting, "N"}, {st::nl_tran_desc_parts, "YYYY"}})
            put(slot, Value(text));
    }
    // A setting is one record of ac_st: the slot serves as the record number and also knows which
    // column holds its kind of value.
    void put(data::SettingSlot slot, Value v) {
        db::Cursor& c = ds->get("ac_st");
        c.go(slot);
        c.replace(slot.field_name(), std::move(v));
    }
    Value stored(data::SettingSlot slot) {
        db::DataSession s(app->environment());
        db::Cursor& c = s.open("ac_st");
        c.go(slot);
        return c.get(slot.field_name());
    }
    // Opens the window (modal) and acts on it as the user; the script ends with OK or Cancel.
    void run(const std::function<void(setup_nl_settings&)>& script) {
        // Without this flag a window that never opened would leave the script unrun, and a test
        // whose checks all sit in the script would still pass.
        bool ran = false;
        // The handler has to be in place before the open below, because the window is modal and
        // the script runs inside that call.
        ui.on_modal("setup_nl_settings", [&](forms::Form& f) {
            ran = true;
            script(dynamic_cast<setup_nl_settings&>(f));
        });
        app->open("setup_nl_settings");
        EXPECT_TRUE(ran);
    }
    forms::ComboBox& combo(forms::Form& w, const char* n) { return w.get<forms::ComboBox>(n); }
    // Goes through the user's route and not straight to the box's value, so the entry's checks,
    // messages and colours follow as they do for typing.
    void type(forms::Form& w, const char* box, Value v) { app->set_value_as_user(w[box], std::move(v)); }
    int64_t diary_count() {
        db::DataSession s(app->environment());
        return s.open("ac_dr").count();
    }
};

TEST_F(SettingsWindowTest, StoredValuesShowAsTheirChoicesAndFlaggedOnesTakeTheirFallbacksAtOk) {
    // These zeros are not faults but have a choice of their own to show: period type 0 shows as
    // entry 6, statement dates 0 as entry 3, allow edit 0 as entry 1. They draw no flag, unlike
    // the group below.
    put(st::nl_period_type, Value(Decimal(0)));
    put(st::nl_statement_dates, Value(Decimal(0)));
    put(st::nl_allow_edit, Value(Decimal(0)));
    // Empty or 0: flagged at opening, without a message.
    put(st::nl_periods_in_year, Value(Decimal(0)));
    put(st::nl_depreciation_basis, Value(Decimal(0)));
    put(st::nl_statement_order, Value(Decimal(0)));
    put(st::analysis_linked, Value(""));
    put(st::nl_cross_reconcile, Value(""));
    run([&](setup_nl_settings& w) {
        EXPECT_TRUE(ui.messages().empty());
        // List entries count from 1 and need not equal the stored number: entry 1 of allow edit
        // stands for a stored 0.
        EXPECT_EQ(combo(w, "cbo_period_type").list_index(), 6);
        EXPECT_EQ(combo(w, "cbo_statement_dates").list_index(), 3);
        EXPECT_EQ(combo(w, "cbo_allow_edit").list_index(), 1);
        EXPECT_EQ(combo(w, "cbo_allow_delete").list_index(), 1);
        for (const char* n : {"txt_nperiods", "cbo_depreciation", "cbo_order", "txt_link", "txt_cross"})
            EXPECT_EQ(w[n].back_colour(), frame::mandatory_colour) << n;
        // A flagged entry also turns its page's tab red, so the user can find it from another
        // page; page 1 holds no flagged entry and keeps its default colour.
        EXPECT_EQ(w.get<forms::Page>("page3").fore_colour(), forms::rgb(255, 0, 0));
        EXPECT_FALSE(w.get<forms::Page>("page1").fore_colour());
        app->click(w["cmd_ok"]);
    });
    // OK is not blocked by the flags. The untouched entries are stored with their fallbacks: 12
    // periods, first choice for depreciation and order, and "N" for both questions.
    EXPECT_EQ(stored(st::nl_periods_in_year).number(), Decimal(12));
    EXPECT_EQ(stored(st::nl_depreciation_basis).number(), Decimal(1));
    EXPECT_EQ(stored(st::nl_statement_order).number(), Decimal(1));
    EXPECT_EQ(text::trim(stored(st::analysis_linked).text()), "N");
    EXPECT_EQ(text::trim(stored(st::nl_cross_reconcile).text()), "N");
    // Showing a 0 as a choice can change what is stored: the period type comes back as 6, while
    // allow edit stays 0.
    EXPECT_EQ(stored(st::nl_period_type).number(), Decimal(6));
    EXPECT_EQ(stored(st::nl_allow_edit).number(), Decimal(0));
    // None of the stored fallbacks belongs to the tax set-up, so the diary stays empty.
    EXPECT_EQ(diary_count(), 0);
}

TEST_F(SettingsWindowTest, TypedEntriesAreCheckedAndOkStoresTheFallbacks) {
    run([&](setup_nl_settings& w) {
        auto& pages = w.get<forms::PageFrame>("pgf");
        app->activate_page(pages, 3);
        // The expected message is queued before the typing, since it comes up and wants its answer
        // while the entry is being checked. 100 is the first number over the limit.
        ui.expect_message("Number of periods in your financial year can not exceed 99.  ", Answer::Ok);
        type(w, "txt_nperiods", Value(Decimal(100)));
        EXPECT_EQ(w["txt_nperiods"].back_colour(), frame::mandatory_colour);
        app->mouse_enter(w["txt_link"]);
        EXPECT_EQ(w.help_line(), "This effectively replaces the use of Sales and Purchase Analysis codes with Nominal "
                                 "Ledger accounts. Please click on the 'Help' button for further information.");
        // A small letter is accepted and turned into a capital.
        type(w, "txt_link", Value("y"));
        EXPECT_EQ(w["txt_link"].value().text(), "Y");
        ui.expect_message("Please answer 'Y' or 'N'.", Answer::Ok);
        // The refused X replaces the good Y typed just before. OK then stores the fallback "N",
        // not that earlier answer.
        type(w, "txt_link", Value("X"));
        app->activate_page(pages, 1);
        // The last words of the message come from the chosen unit; the fixture stores unit 4,
        // which reads "Months (end)".
        ui.expect_message("The period between the last VAT end of the next one must be 1 or more Months (end)", Answer::Ok);
        type(w, "txt_tax_length", Value(Decimal(0)));
        EXPECT_EQ(w.get<forms::Page>("page1").fore_colour(), forms::rgb(255, 0, 0));
        app->activate_page(pages, 3);
        // Only the account reference and the description go into ledger postings' descriptions.
        app->click(w["chk_inc_type"]);
        app->click(w["chk_inc_ref"]);
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(stored(st::nl_periods_in_year).number(), Decimal(12));
    EXPECT_EQ(text::trim(stored(st::analysis_linked).text()), "N");
    EXPECT_EQ(stored(st::tax_period_length).number(), Decimal(3));
    // Two of the four parts were clicked off, the type and the reference, so "YYYY" becomes
    // "YNNY".
    EXPECT_EQ(text::trim(stored(st::nl_tran_desc_parts).text()), "YNNY");
    // The session's copies follow the save.
    EXPECT_TRUE(app->company().app_nl_tran_inc_accno);
    EXPECT_FALSE(app->company().app_nl_tran_inc_trantype);
    EXPECT_FALSE(app->company().app_nl_tran_inc_ref);
    EXPECT_TRUE(app->company().app_nl_tran_inc_desc);
    // The account reference is padded to eight characters and followed by a space, so "C001" takes
    // nine places before "Widgets". "Inv" and "R42" drop out because their parts are off.
    EXPECT_EQ(get_nl_tran_desc(*app, "C001", "Inv", "R42", std::string("Widgets")), "C001     Widgets");
}

TEST_F(SettingsWindowTest, TaxSetUpChangesGoToOneDiaryEntry) {
    run([&](setup_nl_settings& w) {
        // Eight changes under one OK must end up in a single diary record, with a line of notes
        // for each.
        type(w, "txt_tax_length", Value(Decimal(1)));
        app->choose_item(combo(w, "cbo_tax_unit"), Value(3));
        type(w, "txt_last_end", Value(d(2025, 3, 31)));
        app->choose_item(combo(w, "cbo_scheme_sales"), Value(2));
        type(w, "txt_flat", Value("Y"));
        type(w, "txt_flat_rate", Value(Decimal::parse("12.5")));
        type(w, "txt_annual", Value("Y"));
        app->choose_item(combo(w, "cbo_scheme_purchases"), Value(2));
        app->click(w["cmd_ok"]);
    });
    ASSERT_EQ(diary_count(), 1);
    db::DataSession s(app->environment());
    db::Cursor& dr = s.open("ac_dr");
    dr.go_top();
    EXPECT_EQ(text::trim(dr.text("dr_brief")), "VAT scheme/period set up has been changed.");
    // The lines follow the window's own order, not the order of typing: the flat rate was typed
    // before the annual scheme but comes last. Numbers are shown as the wording of their choices,
    // a date that was not set as blanks, and a rate that was not set as 0.00%.
    EXPECT_EQ(dr.text("dr_notes"),
              "Sales Tax/VAT Period: changed from 3 to 1\r\n"
              "Sales Tax/VAT Period: changed from Months (end) to Months\r\n"
              "VAT period end date: changed from            to 31/03/2025\r\n"
              "SL  VAT accounting scheme: changed from Standard to Cash Accounting\r\n"
              "VAT Flat Rate Scheme: changed from N to Y\r\n"
              "VAT Annual Accounting Scheme: changed from N to Y\r\n"
              "PL  VAT accounting scheme: changed from Standard to Cash Accounting\r\n"
              "VAT Flat Rate Scheme: rate changed from 0.00% to 12.50%\r\n");
    // Saving again unchanged records nothing.
    run([&](setup_nl_settings& again) {
        app->click(again["cmd_ok"]);
    });
    // The comparison is with what was stored at the last save, so the eight values just saved no
    // longer count as changes.
    EXPECT_EQ(diary_count(), 1);
}

TEST_F(SettingsWindowTest, SwitchingTheLinkOnCreatesTheMissingAnalysisCodesOnce) {
    const std::string rent = add_account("7100", "Rent and rates", expense);
    {
        // This sales code exists before the link is switched on. It has no account and a
        // description of its own, and the walk over the accounts must leave both alone.
        db::Cursor& cd = ds->get("ac_cd");
        cd.append({{"cd_type", Value("S")}, {"cd_code", Value("4000")}, {"cd_desc", Value("Kept as it was")}});
    }
    run([&](setup_nl_settings& w) {
        app->activate_page(w.get<forms::PageFrame>("pgf"), 3);
        type(w, "txt_link", Value("Y"));
        app->click(w["cmd_ok"]);
    });
    // The key is the type letter followed by the code in eight places, as in "R7100" with four
    // spaces. The answer joins description, account and rate with bars; an empty string means
    // there is no such code.
    auto code = [&](const std::string& key) -> std::string {
        db::DataSession s(app->environment());
        db::Cursor& cd = s.open("ac_cd");
        return cd.seek_exact(key) ? text::trim(cd.text("cd_desc")) + "|" + text::trim(cd.text("cd_ncode1")) + "|" +
                                        cd.number("cd_rate").to_string(0)
                                  : "";
    };
    // Codes made for accounts take over the account's number, name and kind: the expense account
    // gets rate 2, the bank account rate 3.
    EXPECT_EQ(code("R7100    "), "Rent and rates|" + text::trim(rent) + "|2");
    EXPECT_EQ(code("R1200    "), "Bank current account|" + text::trim(bank) + "|3");
    // Nothing between the bars and a rate of 0 show that no account or rate was written into the
    // existing code.
    EXPECT_EQ(code("S4000    "), "Kept as it was||0");
    EXPECT_EQ(code("R2200    "), "");  // liabilities get none
    EXPECT_TRUE(app->company().app_nl_link);
    // Saving again with the link on walks no account.
    add_account("7200", "Light and heat", expense);
    run([&](setup_nl_settings& again) {
        app->click(again["cmd_ok"]);
    });
    // The codes are made when the answer goes from N to Y, not at each save with Y, so an account
    // added later gets none here.
    EXPECT_EQ(code("R7200    "), "");
}

TEST_F(SettingsWindowTest, DefaultAccountsAreCheckedByCodeAndType) {
    const std::string expense_ac = add_account("8000", "Depreciation", expense);
    put(st::nl_retained_profit, Value(text::pad_left("999", 8)));  // an account gone since
    run([&](setup_nl_settings& w) {
        // A stored account that is no longer on file shows as an empty box and draws no flag. OK
        // then stores the empty value, so the old number is gone from the slot as well.
        EXPECT_EQ(w["txt_acc14"].value().text(), "");
        EXPECT_FALSE(w.get<forms::Page>("page2").fore_colour());
        app->activate_page(w.get<forms::PageFrame>("pgf"), 2);
        app->mouse_enter(w["cmd_acc4"]);
        EXPECT_EQ(w.help_line(), "Click to find a default Nominal Ledger account used when creating new Payment Type "
                                 "codes for sales (ie. payments received).");
        // A code has to match in full: "12" does not find account 1200. The typed code needs no
        // padding, though, since "1200" finds the account kept in eight places.
        type(w, "txt_acc1", Value("12"));
        EXPECT_EQ(w.get<forms::Label>("lbl_accdesc1").caption(), "[code not found?]");
        type(w, "txt_acc1", Value("1200"));
        EXPECT_EQ(w.get<forms::Label>("lbl_accdesc1").caption(), "Bank current account");
        // The answer for the search window is set first because the click opens that window and
        // waits for it. Account 8000 exists but is an expense account, and box 13 takes income
        // accounts.
        ui.answer_modal("find_nominal", Value("8000    "));
        app->click(w["cmd_acc13"]);
        EXPECT_EQ(w.get<forms::Label>("lbl_accdesc13").caption(),
                  "[Wrong account type, it needs to be an 'Income' account.]");
        // The focus moves on to the next box although the account was refused; the red page is
        // what remains to point at the problem.
        EXPECT_EQ(w.focus(), &w["txt_acc14"]);
        EXPECT_EQ(w.get<forms::Page>("page2").fore_colour(), forms::rgb(255, 0, 0));
        app->click(w["cmd_ok"]);
    });
    // The account is stored in its full eight places, whatever was typed, while the refused one
    // leaves its slot blank.
    EXPECT_EQ(text::left(stored(st::nl_default_sales_analysis).text(), 8), bank);
    EXPECT_EQ(text::trim(stored(st::nl_transfer_retained).text()), "");
    EXPECT_EQ(text::trim(stored(st::nl_retained_profit).text()), "");
    (void)expense_ac;
}

TEST_F(SettingsWindowTest, TheGatewayLoginIsSealedUnderTheCompanyKey) {
    // The login is sealed under the company's data key, so the key has to be on file before the
    // window opens. It is itself stored sealed, with the system path as input.
    put(data::ac_st::company_data_key,
        Value(frame::seal_company_data_key(app->program.system_path, frame::make_company_data_key())));
    put(st::tax_submission_method, Value(Decimal(1)));  // old style XML: the login is typed
    run([&](setup_nl_settings& w) {
        EXPECT_FALSE(w["txt_gateway_user"].read_only());
        EXPECT_FALSE(w["cmd_reauthorise"].visible());
        type(w, "txt_gateway_user", Value("GATEWAY-USER"));
        // Five characters bring up the advice but do not refuse the entry: the second opening
        // shows "short" again.
        ui.expect_message("HMRC recommend a minimum password length of 10 characters.  ", Answer::Ok);
        type(w, "txt_gateway_password", Value("short"));
        // "N" to test submissions is stored the other way round, as 1 in the live slot, and the
        // session's test flag follows.
        type(w, "txt_test", Value("N"));
        app->click(w["cmd_ok"]);
    });
    const std::string sealed = stored(st::tax_gateway_user).text();
    EXPECT_EQ(sealed.find("GATEWAY"), std::string::npos);
    // An empty slot would also pass the check for the readable name, so the stored text must be
    // shown to hold something.
    EXPECT_FALSE(text::trim(sealed).empty());
    EXPECT_EQ(stored(st::tax_submission_live).number(), Decimal(1));
    EXPECT_FALSE(app->program.uk_hmrc_vat_test);
    run([&](setup_nl_settings& again) {
        // Opening the window again unseals the login, which shows that the stored text can be
        // turned back with the company's key.
        EXPECT_EQ(again["txt_gateway_user"].value().text(), "GATEWAY-USER");
        EXPECT_EQ(again["txt_gateway_password"].value().text(), "short");
        // Making Tax Digital: the re-authorise button, and no service here to renew.
        app->choose_item(combo(again, "cbo_method"), Value(3));
        EXPECT_TRUE(again["txt_gateway_user"].read_only());
        ASSERT_TRUE(again["cmd_reauthorise"].visible());
        ui.expect_message("Making Tax Digital submissions are not available in this installation", Answer::Ok);
        app->click(again["cmd_reauthorise"]);
        // Cancel ends the modal run without saving the change of method.
        app->click(again["cmd_cancel"]);
    });
}

TEST_F(SettingsWindowTest, AViewOnlyUserChangesNothing) {
    // The super flag is taken away so that the profile decides; its first character is '2' and the
    // other 99 are '0'.
    app->user.super = false;
    frame::testing::change_company(*app, [](frame::CompanyContext& c) {
        c.user_profile = "2" + std::string(99, '0');
    });
    run([&](setup_nl_settings& w) {
        EXPECT_NE(w.caption().find("  (VIEW ONLY)"), std::string::npos);
        // The box still accepts the entry and OK can be clicked, but the stored length stays 3.
        type(w, "txt_tax_length", Value(Decimal(6)));
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(stored(st::tax_period_length).number(), Decimal(3));
    EXPECT_EQ(diary_count(), 0);
}

TEST_F(SettingsWindowTest, ASlotChangedElsewhereMeanwhileRefusesTheSave) {
    run([&](setup_nl_settings& w) {
        type(w, "txt_tax_length", Value(Decimal(6)));
        {
            // A second session on the same environment plays the other user. It changes the
            // suspense account, a slot this user has not touched, and is closed before OK is
            // clicked.
            db::DataSession other(app->environment());
            db::Cursor& c = other.open("ac_st");
            c.go(st::nl_suspense);
            c.replace("st_str", Value(tax));
        }
        app->click(w["cmd_ok"]);
        // The refused save leaves the window open, so the script has to end it with Cancel.
        EXPECT_TRUE(app->is_open(&w));
        EXPECT_NE(ui.last_message()->message.text.find("changed by another user"), std::string::npos);
        app->click(w["cmd_cancel"]);
    });
    // The refusal covers the whole save: the user's own change of the tax length is not stored
    // either.
    EXPECT_EQ(stored(st::tax_period_length).number(), Decimal(3));
}

// The window holds no lock while it is open: another process posts at once, its
// counters move on, and the save afterwards keeps them.
TEST_F(SettingsWindowTest, APostingInAnotherProcessGoesThroughWhileTheWindowIsOpen) {
    // Taken before the window opens, so the last check can tell whether the save wrote an old
    // counter back over the child's.
    const Decimal next_group = slot_num(frame::counter::nl_group);
    run([&](setup_nl_settings& w) {
        type(w, "txt_tax_length", Value(Decimal(2)));
        pid_t pid = in_child([&](frame::Ctx c) {
            PostingGroup g(c);
            g.post(bank, "JN", d(2025, 3, 10), "Elsewhere", "", "", 25, 0);
            g.post(sales, "JN", d(2025, 3, 10), "Elsewhere", "", "", 0, 25);
            EXPECT_EQ(g.commit().reason(), "");
        });
        int status = 0;
        // The child would wait for ever on a held lock; it must be done within seconds.
        for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(50000);
        // For a child already collected in the loop this call returns -1, not 0, so the branch is
        // taken just for one still running. It is killed and then collected, so it does not
        // outlive the test.
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the posting waited while the settings window was open";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(count("nl_th"), 2);
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(stored(st::tax_period_length).number(), Decimal(2));
    // One posting moves the group counter on by one, and the save must leave it there.
    EXPECT_EQ(slot_num(frame::counter::nl_group), next_group + Decimal(1));
}

// Saving while another process posts without pause: the save goes through, and the
// poster never waits for a lock the window holds (it counts its own waits).
TEST_F(SettingsWindowTest, SavingWhileAnotherProcessPostsHoldsNeitherUp) {
    // Two pipes link the processes: stop carries one byte to the child, report carries the sign of
    // its first posting and later its number of lock waits.
    int stop[2], report[2];
    ASSERT_EQ(pipe(stop), 0);
    ASSERT_EQ(pipe(report), 0);
    pid_t pid = in_child([&](frame::Ctx c) {
        // Without this the child would sleep in its first read of the pipe instead of going on
        // posting.
        fcntl(stop[0], F_SETFL, O_NONBLOCK);
        char b;
        // The first 20 rounds do not look at the pipe at all, because the left side already
        // decides. After that the child posts until the stop byte arrives, so there are at least
        // 20 postings even if the save is quick.
        for (int n = 0; n < 20 || read(stop[0], &b, 1) != 1; ++n) {
            PostingGroup g(c);
            g.post(bank, "JN", d(2025, 3, 10), "Steady", "", "", 3, 0);
            g.post(sales, "JN", d(2025, 3, 10), "Steady", "", "", 0, 3);
            EXPECT_EQ(g.commit().reason(), "");
            if (n == 0 && write(report[1], "s", 1) != 1) throw std::runtime_error("no report pipe");
        }
        // Read after the last posting, so the count covers the time in which the window was
        // saving.
        const uint64_t waits = c.app.environment().record_lock_waits();
        if (write(report[1], &waits, sizeof waits) != static_cast<ssize_t>(sizeof waits)) throw std::runtime_error("no report pipe");
    });
    char b;
    // Blocks until the child has committed once; otherwise the save could be over before any
    // posting began.
    ASSERT_EQ(read(report[0], &b, 1), 1);  // the child is posting
    run([&](setup_nl_settings& w) {
        type(w, "txt_tax_length", Value(Decimal(2)));
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(stored(st::tax_period_length).number(), Decimal(2));
    // The stop byte has to go out before the next read, since the child sends its count just after
    // leaving the loop.
    ASSERT_EQ(write(stop[1], "x", 1), 1);
    // Starts at 1 so that the final check for 0 can pass on the child's figure alone.
    uint64_t waits = 1;
    ASSERT_EQ(read(report[0], &waits, sizeof waits), static_cast<ssize_t>(sizeof waits));
    EXPECT_EQ(exit_code(pid), 0);
    EXPECT_EQ(waits, 0u);
    for (int fd : {stop[0], stop[1], report[0], report[1]}) close(fd);
}

}  // namespace
}  // namespace acc::nominal::testing
