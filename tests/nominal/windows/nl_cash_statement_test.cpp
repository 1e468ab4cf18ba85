// The cash statement driven as a user would: the opening balance from the period
// totals and the postings of the From date's period, the running balance and the four
// totals, negative and empty postings, the account's own currency, reconciling and
// un-reconciling (across the group, with the legs another user holds reported), the
// default date ranges, "Prev Mth", the saved list choices and the printed statement
// in its three widths.
#include <gtest/gtest.h>

#include "frame/report/report_engine.h"
#include "platform/forms/scripted_ui.h"
#include "nominal/windows/nl_cash_statement.h"
#include "support/cash_fixture.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

class CashStatementTest : public CashTest {
protected:
    // The bank stands at 1,000.00 after January, 800.00 after February, 1,100.00 after 5 March and
    // 1,050.00 after 10 March. The figures expected below build on this run, so a change here
    // shifts them.
    void SetUp() override {
        CashTest::SetUp();
        // The bank account's year: 1,000 in in January, 200 out in February, 300 in and
        // 50 out in March.
        journal(d(2025, 1, 10), bank, sales, "1000.00", "Takings");
        journal(d(2025, 2, 20), sales, bank, "200.00", "Refund");
        receipt_group = journal(d(2025, 3, 5), bank, sales, "300.00", "Customer receipt");
        journal(d(2025, 3, 10), sales, bank, "50.00", "Bank charges");
    }
    nl_cash_statement& open(const std::string& code, std::optional<std::pair<Date, Date>> range = std::nullopt) {
        std::vector<Value> p{Value(code)};
        // Without a range the window gets the code alone and chooses its dates from the setting;
        // with one, From and To follow as the second and third parameters.
        if (range) p.insert(p.end(), {Value(range->first), Value(range->second)});
        forms::Form* f = app->doform("nl_cash_statement", p);
        EXPECT_NE(f, nullptr);
        return dynamic_cast<nl_cash_statement&>(*f);
    }
    // March opens at 800.00. Row 1 is the opening balance, row 2 the receipt and row 3 the bank
    // charges, and later tests choose rows by these numbers.
    nl_cash_statement& march() { return open(bank, std::pair{d(2025, 3, 1), d(2025, 3, 31)}); }
    std::vector<std::string> rows(nl_cash_statement& w) {
        std::vector<std::string> v;
        auto& l = w.get<forms::ListBox>("lst_postings");
        for (int i = 1; i <= l.row_count(); ++i) v.push_back(text::rtrim(l.visible_text(i)));
        return v;
    }
    std::string total(nl_cash_statement& w, const char* label) { return w[label].caption(); }
    void choose(nl_cash_statement& w, int row) { app->select_row(w.get<forms::ListBox>("lst_postings"), row); }
    std::string mark_of(const std::string& ntran) {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("nl_th");
        th.set_order(2);
        // "?" tells a leg that is not there from one that has no mark, which gives an empty
        // string.
        return th.seek_exact(ntran) ? th.trimmed("th_rwho") : "?";
    }
    // The legs of a group in the order written.
    std::vector<std::string> group_legs(const std::string& post) {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("nl_th");
        th.set_order(4);
        std::vector<std::string> v;
        // Order 4 runs by posting group, and returning true carries the scan on. A journal writes
        // its debit side first, so the first leg of receipt_group is the bank's.
        th.scan(post, [&](db::Cursor& r) {
            v.push_back(r.text("th_ntran"));
            return true;
        });
        return v;
    }
    // The printed statement, page by page, as the device receives it.
    std::vector<std::vector<std::string>> printed(nl_cash_statement& w, int width) {
        frame::ensure_report_store(*app);
        set_num(frame::counter::report_run, 1);
        std::vector<std::vector<std::string>> pages;
        auto& delivery = frame::report_engine(*app).delivery;
        // Receives the drawn pages in place of a viewer and copies the lines of each one while the
        // report runs.
        delivery.pdf_view = [&](output::TextPages& drawn) {
            for (output::TextPage p; drawn.next(p);) pages.push_back(p.lines);
            return true;
        };
        const int n = frame::app_get_report_types(*app);
        // Output types are numbered from 1 and the report wants that number, so the PDF view is
        // looked up by its device code.
        for (int i = 1; i <= n; ++i)
            if (frame::report_device_code(*app, i) == frame::device::view_pdf) app->report.output = i;
        // width is the choice 1, 2 or 3, not a number of characters. The pages have been delivered
        // when this returns, so they can be handed back.
        w.report(width);
        return pages;
    }
    std::string receipt_group;
};

TEST_F(CashStatementTest, TheOpeningBalanceAddsThePeriodTotalsBeforeFromAndThatPeriodsPostingsBeforeIt) {
    // Postings before From count: 6 March takes 800.00 + 300.00 = 1,100.00, and 11 March also
    // takes off the 50.00 of the 10th, leaving 1,050.00. A date before the first posting gives
    // 0.00.
    struct Case {
        Date from;
        const char* opening;
    } cases[] = {
        {d(2025, 1, 1), "0.00"},      {d(2025, 2, 1), "1000.00"},  // first days of periods: totals only
        {d(2025, 3, 1), "800.00"},    {d(2025, 3, 6), "1100.00"},  // in the middle of a period
        {d(2025, 3, 11), "1050.00"},  {d(2024, 6, 1), "0.00"},
        {d(2026, 6, 1), "1050.00"},  // in no period: every posting before it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from.dtos());
        EXPECT_EQ(cash_opening_balance(ctx(), bank, k.from, false).to_string(2), k.opening);
    }
}

TEST_F(CashStatementTest, TheListRunsTheBalanceFromTheOpeningBalanceWithTheFourTotals) {
    auto& w = march();
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Cash/Bank/CreditCard Account Statement and Reconciliation");
    EXPECT_EQ(w["lbl_heading"].caption(),
              "Date      Description                         Out            In       Balance  Ref.     Recon.");
    const auto r = rows(w);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], std::string(10, ' ') + text::pad_right("Opening balance", 53) + text::pad_left("800.00", 14));
    auto posting = [](const char* date, const char* desc, const char* out, const char* in, const char* bal,
                      const std::string& ref) {
        // Columns start, counting from 0, at 0 for the date, 10 description, 35 Out, 49 In, 63
        // balance and 79 reference. The substr calls on list rows in these tests rely on them.
        return std::string(date) + "  " + text::pad_right(desc, 25) + text::pad_left(out, 14) + text::pad_left(in, 14) +
               text::pad_left(bal, 14) + "  " + ref;
    };
    const std::string receipt_leg = group_legs(receipt_group)[0];
    EXPECT_EQ(r[1], posting("05/03/25", "Customer receipt", "", "300.00", "1,100.00", "N" + text::ltrim(receipt_leg)));
    // Only the first 77 characters are compared, up to the end of the balance, since no reference
    // was kept for this posting.
    EXPECT_EQ(r[2].substr(0, 77), posting("10/03/25", "Bank charges", "50.00", "", "1,050.00", "").substr(0, 77));
    EXPECT_EQ(total(w, "lbl_paid_in"), "300.00");
    EXPECT_EQ(total(w, "lbl_paid_out"), "50.00");
    EXPECT_EQ(total(w, "lbl_unrecon"), "250.00");
    EXPECT_EQ(total(w, "lbl_recon"), "0.00");

    // "Out / In" swaps the columns; "Dates" reverses the rows without reading again.
    app->click(w["cmd_out_in"]);
    // The 28 characters from column 35 hold both amounts: the receipt's 300.00 now comes first and
    // the blank Out after it.
    EXPECT_EQ(rows(w)[1].substr(35, 28), text::pad_left("300.00", 14) + std::string(14, ' '));
    app->click(w["cmd_dates"]);
    EXPECT_EQ(text::trim(rows(w).back().substr(10, 25)), "Opening balance");
    // A typed opening balance carries every running balance from it.
    type(w, "txt_opening", Decimal::parse("500.00"));
    // The list is reversed, so the top row is the latest posting: 500.00 + 300.00 - 50.00 =
    // 750.00.
    EXPECT_EQ(text::trim(rows(w)[0].substr(63, 14)), "750.00");
}

TEST_F(CashStatementTest, NegativeAndEmptyPostingsAreShownAsTheMoneyMovedAndPrintedAsTheyAre) {
    {
        PostingGroup g(ctx());
        // A negative debit on the bank is money going out, so the list shows 50.00 under Out and
        // the balance falls from 1,050.00 to 1,000.00.
        g.post(bank, "JN", d(2025, 3, 12), "Reversed charge", "", "", Decimal(-50), 0);
        g.post(sales, "JN", d(2025, 3, 12), "Reversed charge", "", "", 0, Decimal(-50));
        EXPECT_EQ(g.commit().reason(), "");
    }
    {
        PostingGroup g(ctx());
        // The JNS source is what brings the SINGLE ENTRY prefix in the list. The group as a whole
        // still balances: debits of 0 and 10 against a credit of 10.
        g.post(bank, "JNS", d(2025, 3, 13), "Nothing moved", "", "", 0, 0);
        g.post(bank, "JNS", d(2025, 3, 13), "Repair", "", "", Decimal(10), 0);
        g.post(sales, "JN", d(2025, 3, 13), "Repair", "", "", 0, Decimal(10));
        EXPECT_EQ(g.commit().reason(), "");
    }
    auto& w = march();
    const auto r = rows(w);
    ASSERT_EQ(r.size(), 5u);  // the empty posting is left out
    EXPECT_EQ(r[3].substr(10, 25), text::pad_right("Reversed charge", 25));
    EXPECT_EQ(r[3].substr(35, 14), text::pad_left("50.00", 14));  // out
    EXPECT_EQ(text::trim(r[3].substr(63, 14)), "1,000.00");
    EXPECT_EQ(r[4].substr(10, 25), text::pad_right("SINGLE ENTRY: Repair", 25));
    EXPECT_EQ(total(w, "lbl_paid_out"), "100.00");

    const auto pages = printed(w, 1);
    ASSERT_EQ(pages.size(), 1u);
    const auto& lines = pages[0];
    // Opening line, then one line per posting, the empty one too, amounts as posted.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(text::rtrim(lines[3]), std::string(10, ' ') + "Opening balance" + std::string(34, ' ') + "        800.00");
    const std::string& reversed = lines[6];
    EXPECT_EQ(reversed.substr(10, 15), "Reversed charge");
    EXPECT_EQ(reversed.substr(31, 14), std::string(14, ' '));           // Out: nothing
    EXPECT_EQ(reversed.substr(45, 14), text::pad_left("-50.00", 14));   // In: as posted
    EXPECT_EQ(lines[7].substr(10, 13), "Nothing moved");
    EXPECT_EQ(lines[8].substr(10, 6), "Repair");  // no single-entry prefix on paper
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("***  end of Cash/Bank Statement  ***") != std::string::npos; }),
              lines.end());
}

TEST_F(CashStatementTest, ReconcilingMovesTheAmountBetweenTheTotalsAndMarksThePosting) {
    auto& w = march();
    choose(w, 1);  // the opening balance row has no posting
    EXPECT_FALSE(w["cmd_reconciled"].enabled());
    EXPECT_FALSE(w["cmd_details"].enabled());
    choose(w, 2);
    ASSERT_TRUE(w["cmd_reconciled"].enabled());
    app->click(w["cmd_reconciled"]);
    const std::string leg = group_legs(receipt_group)[0];
    EXPECT_EQ(mark_of(leg), "TEST");
    EXPECT_EQ(total(w, "lbl_recon"), "300.00");
    // The receipt's 300.00 leaves the unreconciled net of 250.00, which makes it -50.00.
    EXPECT_EQ(total(w, "lbl_unrecon"), "-50.00");
    EXPECT_EQ(rows(w)[1].substr(88), "TEST");
    EXPECT_TRUE(w["cmd_unreconcile"].enabled());
    EXPECT_FALSE(w["cmd_reconciled"].enabled());
    // Both arrays carry the mark: reversed, the row still shows it.
    app->click(w["cmd_dates"]);
    // With three rows the receipt is the middle one in either order, so index 1 here and row 2
    // below still point to it.
    EXPECT_EQ(rows(w)[1].substr(88), "TEST");
    // The key U takes it off again.
    choose(w, 2);
    app->press_key(w, 'u');
    EXPECT_EQ(mark_of(leg), "");
    EXPECT_EQ(total(w, "lbl_recon"), "0.00");
    EXPECT_EQ(total(w, "lbl_unrecon"), "250.00");
    // A right click reconciles.
    app->right_click(w["lst_postings"]);
    EXPECT_EQ(mark_of(leg), "TEST");
}

TEST_F(CashStatementTest, CrossReconciliationMarksTheGroupsOtherCashLegsAndReportsTheHeldOnes) {
    {
        db::Cursor& st = ds->get("ac_st");
        // With Y, a mark on one leg extends to the group's other cash legs.
        st.go(data::ac_st::nl_cross_reconcile);
        st.replace("st_str", Value("Y"));
    }
    PostingGroup g(ctx());
    // The 100.00 into the bank is matched by 60.00 out of the euro account and 40.00 on sales, so
    // the group balances and has both a cash and a non-cash partner leg.
    const std::string mine = g.post(bank, "JN", d(2025, 3, 12), "Transfer", "", "", Decimal(100), 0);
    const std::string euro = g.post(euro_bank, "JN", d(2025, 3, 12), "Transfer", "", "", 0, Decimal(60));
    const std::string other = g.post(sales, "JN", d(2025, 3, 12), "Transfer", "", "", 0, Decimal(40));
    EXPECT_EQ(g.commit().reason(), "");

    auto& w = march();
    choose(w, 4);
    app->click(w["cmd_reconciled"]);
    EXPECT_EQ(mark_of(mine), "TEST");
    EXPECT_EQ(mark_of(euro), "TEST");
    EXPECT_EQ(mark_of(other), "");  // not a cash account

    // Another user holds the euro leg: it stays as it is, and the user is told.
    db::DataSession theirs(app->environment());
    // The lock has to come from a second session, which plays the other user. The message is
    // announced before the click, because the click brings it up.
    db::Cursor& th = theirs.open("nl_th");
    th.set_order(2);
    ASSERT_TRUE(th.seek_exact(euro));
    ASSERT_TRUE(th.lock_record());
    ui.expect_message("Another user is working with posting N" + text::ltrim(euro), Answer::Ok);
    choose(w, 4);
    app->click(w["cmd_unreconcile"]);
    th.unlock_record();
    // A held leg does not stop the rest: the chosen posting loses its mark, and only the held one
    // keeps it.
    EXPECT_EQ(mark_of(mine), "");
    EXPECT_EQ(mark_of(euro), "TEST");
}

TEST_F(CashStatementTest, APostingDeletedMeanwhileCannotBeReconciled) {
    auto& w = march();
    choose(w, 2);
    // Deleted after the window has listed it, so the row can still be chosen but its posting is
    // gone.
    nl_delete_batch(ctx(), receipt_group);
    ui.expect_message("Transaction could not be found?     ", Answer::Ok);
    app->click(w["cmd_reconciled"]);
    EXPECT_EQ(total(w, "lbl_recon"), "0.00");
}

// The engine refuses the mark (a second session deleted the posting meanwhile): the
// window shows why, and the ledger tables are as they were.
TEST_F(CashStatementTest, AMarkRefusedByTheEngineIsShownAndChangesNothing) {
    auto& w = march();
    choose(w, 2);
    // Declared before other, which is built on them, so that they are destroyed after it.
    forms::ScriptedUi ui2;
    forms::Registry reg2;
    auto other = other_session(ui2, reg2);
    {
        db::DataSession theirs(other->environment());
        for (const char* t : {"ac_st", "nl_ac", "nl_ap", "nl_th", "nl_pd"}) theirs.open(t);
        ASSERT_TRUE(nl_delete_batch(other->book(theirs, "other"), receipt_group).value());
    }
    // Taken after the other session's deletion, so a difference can come only from the refused
    // click.
    const std::vector<std::string> before = acc::testing::table_rows(app->environment());
    ui.expect_message("Transaction could not be found?     ", Answer::Ok);
    app->click(w["cmd_reconciled"]);
    EXPECT_EQ(acc::testing::table_rows(app->environment()), before);
    EXPECT_EQ(total(w, "lbl_recon"), "0.00");
}

TEST_F(CashStatementTest, TheDefaultDateRangeFollowsTheSetting) {
    // Today is 14 March 2025. Setting 1 is this month, 2 last month, 3 last month up to today, 4
    // last month to the end of this one; 5, 6 and 7 go back two, three and four months to the same
    // day. 0 gives the same range as 3.
    struct Case {
        int setting;
        Date from, to;
    } cases[] = {
        {1, d(2025, 3, 1), d(2025, 3, 31)},   {2, d(2025, 2, 1), d(2025, 2, 28)},
        {3, d(2025, 2, 1), d(2025, 3, 14)},   {4, d(2025, 2, 1), d(2025, 3, 31)},
        {5, d(2025, 1, 14), d(2025, 3, 14)},  {6, d(2024, 12, 14), d(2025, 3, 14)},
        {7, d(2024, 11, 14), d(2025, 3, 14)}, {0, d(2025, 2, 1), d(2025, 3, 14)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setting);
        set_num(data::ac_st::nl_statement_dates, k.setting);
        auto& w = open(bank);
        EXPECT_EQ(w["txt_from"].value(), Value(k.from));
        EXPECT_EQ(w["txt_to"].value(), Value(k.to));
        app->release(w);
    }
}

TEST_F(CashStatementTest, PrevMonthFromTheLastDayOfMarchGivesTheWholeOfFebruary) {
    auto& w = open(bank, std::pair{d(2024, 3, 31), d(2024, 4, 30)});
    app->click(w["cmd_prev"]);
    // February 2024 has 29 days, so 31 March goes back to the 29th. To moves to the last day of
    // From's new month, here the same day, and not simply one month back from 30 April.
    EXPECT_EQ(w["txt_from"].value(), Value(d(2024, 2, 29)));
    EXPECT_EQ(w["txt_to"].value(), Value(d(2024, 2, 29)));
    app->click(w["cmd_next"]);
    // From steps on from the 29th, since the earlier 31st is not remembered; To is again the last
    // day of From's month.
    EXPECT_EQ(w["txt_from"].value(), Value(d(2024, 3, 29)));
    EXPECT_EQ(w["txt_to"].value(), Value(d(2024, 3, 31)));
}

TEST_F(CashStatementTest, AnInvalidRangeStopsTheRebuildUntilItIsMended) {
    auto& w = march();
    // 2 April lies after the To date of 31 March. From is coloured, and the list is not rebuilt by
    // the button or on return to the window.
    type(w, "txt_from", d(2025, 4, 2));
    EXPECT_TRUE(w["txt_from"].back_colour().has_value());
    EXPECT_FALSE(w["cmd_display"].enabled());
    come_back(w);
    EXPECT_EQ(rows(w).size(), 3u);  // the March list stays
    // Changing To alone is enough to clear the colour on From, because the range is judged as a
    // pair.
    type(w, "txt_to", d(2025, 4, 30));
    EXPECT_FALSE(w["txt_from"].back_colour().has_value());
    app->click(w["cmd_display"]);
    // April has no postings, so only the opening row is left, with the 1,050.00 carried from
    // March.
    EXPECT_EQ(rows(w).size(), 1u);
    EXPECT_EQ(w["txt_opening"].value(), Value(Decimal::parse("1050.00")));
}

TEST_F(CashStatementTest, AForeignAccountShowsItsOwnCurrencyUntilAskedForTheHomeOne) {
    journal(d(2025, 2, 1), euro_bank, sales, "100.00");  // 118.00 in euros
    journal(d(2025, 3, 3), euro_bank, sales, "50.00");   // 59.00
    auto& w = open(euro_bank, std::pair{d(2025, 3, 1), d(2025, 3, 31)});
    EXPECT_TRUE(w["chk_show_as"].visible());
    EXPECT_EQ(w["chk_show_as"].caption(), "Show as EUR");
    EXPECT_EQ(w["txt_opening"].value(), Value(Decimal::parse("118.00")));
    // 118.00 + 59.00, both at the rate of 1.18; the home-currency figures below are 100.00 +
    // 50.00.
    EXPECT_EQ(text::trim(rows(w)[1].substr(63, 14)), "177.00");
    app->click(w["chk_show_as"]);
    EXPECT_EQ(w["txt_opening"].value(), Value(Decimal::parse("100.00")));
    EXPECT_EQ(text::trim(rows(w)[1].substr(63, 14)), "150.00");
    // The printed statement names the currency while it is shown.
    app->click(w["chk_show_as"]);
    EXPECT_EQ(printed(w, 1)[0][2].substr(10, 20), "Description (in EUR)");
    EXPECT_FALSE(march()["chk_show_as"].visible());
}

TEST_F(CashStatementTest, ThePrintedStatementInItsThreeWidthsPagesAndStartsFromTheLedger) {
    set_num(data::ac_st::lines_per_page, 6);  // details on lines 3 to 6
    // These six and the fixture's two March postings make nine lines with the opening balance,
    // which at four lines a page need three pages.
    for (int day = 11; day <= 16; ++day) journal(d(2025, 3, day), bank, sales, "1.00", "Small receipt");
    auto& w = march();
    type(w, "txt_opening", Decimal::parse("500.00"));
    struct Case {
        int width;
        // The columns shift with the width, and the third width also gives the balance 22
        // characters instead of 14.
        size_t page_col, balance_col, ref_col;
        const char* balance;
        const char* in_heading;
        size_t in_col;
    } cases[] = {
        {1, 83, 59, 75, "        800.00", "            In", 45},
        {2, 102, 78, 94, "        800.00", "            In", 64},
        {3, 126, 94, 118, "                800.00", "In", 92},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        const auto pages = printed(w, k.width);
        ASSERT_EQ(pages.size(), 3u);  // opening line and 10 postings, 4 lines a page
        EXPECT_EQ(pages[0][0].substr(k.page_col), "Page  1");
        EXPECT_EQ(pages[1][0].substr(k.page_col), "Page  2");
        EXPECT_EQ(pages[0][2].substr(k.in_col, std::string(k.in_heading).size()), k.in_heading);
        EXPECT_EQ(pages[0][2].substr(k.ref_col, 4), "Ref.");
        // The ledger's own opening balance, whatever the window's input holds.
        EXPECT_EQ(pages[0][3].substr(k.balance_col, std::string(k.balance).size()), k.balance);
    }
    // Through the output control: the choice of width first.
    frame::ensure_report_store(*app);
    // The click opens app_select to ask for the width, so its answer has to be queued first.
    ui.answer_modal("app_select", Value("3"));
    app->click(w["cmd_report.cmd_report"]);
    EXPECT_FALSE(app->report.running);
}

TEST_F(CashStatementTest, OkKeepsTheListOrderAndAmountOrderForEveryone) {
    auto& w = march();
    app->click(w["cmd_dates"]);
    app->click(w["cmd_out_in"]);
    app->click(w["cmd_ok"]);
    // Both choices go into the common settings, where 2 stands for the switched order: latest date
    // first, and In before Out. The window opened below starts from them.
    EXPECT_EQ(slot_num(data::ac_st::nl_statement_order), Decimal(2));
    EXPECT_EQ(slot_num(data::ac_st::nl_statement_columns), Decimal(2));
    auto& again = march();
    EXPECT_FALSE(again.list_ascending);
    EXPECT_FALSE(again.list_out_in);
    EXPECT_EQ(again["lbl_heading"].caption(),
              "Date      Description                          In           Out       Balance  Ref.     Recon.");
}

TEST_F(CashStatementTest, AViewOnlyUserListsAndPrintsButCannotReconcileOrPost) {
    rights('2');
    auto& w = march();
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Cash/Bank/CreditCard Account Statement and Reconciliation  (VIEW ONLY)");
    choose(w, 2);
    EXPECT_TRUE(w["cmd_details"].enabled());
    for (const char* b : {"cmd_reconciled", "cmd_unreconcile", "cmd_receipt", "cmd_payment", "cmd_transfer"})
        EXPECT_FALSE(w[b].enabled()) << b;
    // A right click is a second way to reconcile that does not go through the disabled button, so
    // it has to heed the rights too.
    app->right_click(w["lst_postings"]);
    EXPECT_EQ(mark_of(group_legs(receipt_group)[0]), "");
}

TEST_F(CashStatementTest, AnAccountThatIsNotACashAccountIsRefused) {
    // sales exists but is no cash account, while the second code matches no account; each has its
    // own message.
    for (auto [code, text] : {std::pair{sales, "This is not a cash account?     "},
                              std::pair{std::string("     999"), "Could not locate the account?     "}}) {
        ui.expect_message(text, Answer::Ok);
        forms::Form* f = app->doform("nl_cash_statement", {Value(code)});
        // Either outcome counts as refused: no form returned, or one that is not open.
        EXPECT_TRUE(f == nullptr || !app->is_open(f));
    }
}

}  // namespace
}  // namespace acc::nominal::testing
