// The recurring journal window driven as a user would: a journal made from the
// recurring list, saved only once its lines balance, reopened and changed, copied and
// deleted, and posted by the runs; what the save refuses; and a journal that a posting
// run in another process holds, which can be neither changed nor deleted meanwhile.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

#include "support/entry_window_fixture.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_recurring_store.h"
#include "nominal/windows/nl_recurring_details.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// Windows are worked through `app` as a user would, and results are read back from the tables in
// sessions of their own, so a check sees what was written and not what a window still shows.
// `rent` gives a stored journal to start from, `run` posts it, and `stored` and `groups_of` read
// the journal and its postings. Each test starts without recurring journals and with the next
// number at 1, so the first journal saved is ref. 1.
class RecurringDetailsTest : public EntryWindowTest {
protected:
    void SetUp() override {
        EntryWindowTest::SetUp();
        for (const char* t : {"nl_rh", "nl_rd"}) create(t);
        // The expected references hang on this start value: the first save gets 1 and a copy saved
        // after it gets 2.
        set_slot(slot::next_recurring, 1);
        // The test types the department as "admin" and expects it back as "ADMIN", so the code
        // must stand here in capitals.
        ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("ADMIN")}, {"cd_desc", Value("Admin")}});
    }
    void TearDown() override {
        // Tests may end with a window open, such as the reopened journal at the end of the first
        // one, so this comes before the base fixture is torn down.
        app->release_all();
        EntryWindowTest::TearDown();
    }
    // With no parameter the window starts a new journal, with a code it opens that journal, and
    // with a code and "C" it opens a copy. A null form counts as a failure here, so a test that
    // expects the window not to open calls `app->open` itself.
    forms::Form& details(std::vector<Value> p = {}) {
        forms::Form* f = app->open("nl_recurring_details", std::move(p));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    static forms::Grid& grid(forms::Form& w) { return w.get<forms::Grid>("grd_lines"); }
    void type(forms::Form& w, const char* box, Value v) { EXPECT_TRUE(app->set_value_as_user(w[box], std::move(v))); }
    void cell(forms::Form& w, int row, int col, Value v) { EXPECT_TRUE(app->set_cell_as_user(grid(w), row, col, std::move(v))); }
    // The journal's record and lines as stored.
    RecurringJournal stored(const std::string& code) {
        // A session separate from the window's, so the answer comes from the stored record.
        db::DataSession s(app->environment());
        auto j = read_recurring_journal(frame::Ctx{*app, s, "test"}, code);
        EXPECT_TRUE(j.has_value()) << code;
        // When the journal is missing the caller gets an empty one after the failure is recorded.
        // That is why tests assert the number of lines before they index into them.
        return j.value_or(RecurringJournal{});
    }
    // Runs the journal up to `end` as the regular postings do.
    bool run(const std::string& code, Date end) {
        db::DataSession s(app->environment());
        db::Cursor& rh = s.open("nl_rh");
        s.open("nl_rd");
        // `nl_recurring_journal` is given no code: it works on the record at which the session's
        // nl_rh cursor stands. Order 2 finds the journal by its code, and the seek has to come
        // before the call.
        rh.set_order(2);
        EXPECT_TRUE(rh.seek_exact(code));
        return nl_recurring_journal(frame::Ctx{*app, s, "test"}, end);
    }
    // The posting groups of a journal, oldest first: their dates and legs.
    std::vector<std::pair<Date, std::vector<Leg>>> groups_of(const std::string& code) {
        // First collects the group numbers, then reads the legs of each. A number is added only
        // when it differs from the last one added, so the two legs of one rent posting give one
        // entry. This relies on order 4 keeping the legs of a group next to each other.
        std::vector<std::string> codes;
        {
            // The inner block closes this session before `group_legs` is called for the groups
            // found.
            db::DataSession s(app->environment());
            db::Cursor& th = s.open("nl_th");
            th.set_order(4);
            for (th.go_top(); !th.eof(); th.skip())
                if (th.text("th_tcode") == code && (codes.empty() || codes.back() != th.text("th_post")))
                    codes.push_back(th.text("th_post"));
        }
        std::vector<std::pair<Date, std::vector<Leg>>> v;
        for (const std::string& g : codes) {
            auto legs = group_legs(app->environment(), g);
            // The date of a group is that of its first leg; a group without legs gets a blank date
            // instead of an access past the end.
            v.push_back({legs.empty() ? Date() : legs[0].tdate, legs});
        }
        return v;
    }
    // A monthly rent journal of two lines, saved through the engine; returns its code.
    std::string rent(int postings = 3) {
        // The interval is left at its defaults, and the end is given by the number of postings
        // alone, since a last date as well would be refused.
        RecurringJournal j;
        j.desc = "Office rent";
        j.first = d(2025, 1, 31);
        j.postings = postings;
        j.lines = {{expense, "ADMIN", "Lease 7", Decimal(500), Decimal(), "", ""},
                   {bank, "", "", Decimal(), Decimal(500), "", ""}};
        auto r = save_recurring_journal(ctx(), j);
        EXPECT_TRUE(r.ok()) << r.reason();
        // An empty code is returned if the save was refused, after the reason has been reported.
        return r ? *r : std::string();
    }
};

TEST_F(RecurringDetailsTest, MadeFromTheListSavedOnceItBalancesChangedAndPostedOnThreeDueDates) {
    forms::Form* list = app->open("nl_recurring_list");
    ASSERT_NE(list, nullptr);
    app->click((*list)["cmd_new"]);
    ASSERT_EQ(app->front()->name(), "nl_recurring_details");
    forms::Form& w = *app->front();
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Recurring Journal");
    // A new journal has nothing to delete, so that button is hidden, while Save is shown but
    // disabled until the entry is complete. The label names the first thing that is missing.
    EXPECT_FALSE(w["cmd_save"].enabled());
    EXPECT_FALSE(w["cmd_delete"].visible());
    EXPECT_EQ(w["txt_desc"].back_colour(), frame::mandatory_colour);
    EXPECT_EQ(w.get<forms::Label>("lbl_problem").caption(), "Please enter a description of the journal.");

    type(w, "txt_desc", Value("Office rent"));
    type(w, "txt_first", Value(d(2025, 1, 31)));
    EXPECT_TRUE(app->set_value_as_user(w["cbo_unit"], Value("Months")));
    EXPECT_EQ(w["txt_postings"].back_colour(), frame::mandatory_colour);  // neither a number of postings nor a last date
    type(w, "txt_postings", Value(Decimal(3)));
    // Either way of ending the journal is enough: with the number of postings given, the box loses
    // its colour although no last date was entered.
    EXPECT_FALSE(w["txt_postings"].back_colour().has_value());
    cell(w, 1, nl_recurring_details::col_account, Value("5000"));
    EXPECT_EQ(grid(w).cell(1, nl_recurring_details::col_name).text(), "Office costs");
    cell(w, 1, nl_recurring_details::col_dept, Value("admin"));
    cell(w, 1, nl_recurring_details::col_debit, Value(Decimal(500)));
    cell(w, 1, nl_recurring_details::col_tax, Value("1"));
    cell(w, 2, nl_recurring_details::col_account, Value("1200"));
    cell(w, 2, nl_recurring_details::col_credit, Value(Decimal(400)));
    // Unbalanced: the totals say so and Save is not offered.
    EXPECT_EQ(w["lbl_difference_total"].caption(), "100.00");
    EXPECT_FALSE(w["cmd_save"].enabled());
    EXPECT_EQ(w.get<forms::Label>("lbl_problem").caption(), "The journal does not balance: debits 500.00, credits 400.00.");
    cell(w, 2, nl_recurring_details::col_credit, Value(Decimal(500)));
    EXPECT_EQ(w["lbl_debit_total"].caption(), "500.00");
    EXPECT_EQ(w["lbl_difference_total"].caption(), "0.00");
    ASSERT_TRUE(w["cmd_save"].enabled());
    app->click(w["cmd_save"]);
    EXPECT_FALSE(app->is_open(&w));
    // The first number from the slot, right-aligned in eight characters, which is how the code is
    // stored and sought.
    const std::string code = text::pad_left("1", 8);

    // Back in the list, the journal is there; reopened, it shows what was typed.
    app->activate(*list);
    auto& rows = list->get<forms::ListBox>("list1");
    ASSERT_EQ(rows.row_count(), 1);
    // The row is 86 characters wide: 40 for the description, 10 for the date and its gap, two
    // blank columns of 8 with a gap of 2 between them, and 18 for the amount.
    EXPECT_EQ(rows.visible_text(1), text::pad_right("Office rent", 40) + "31/01/25  " + std::string(8, ' ') + "  " +
                                         std::string(8, ' ') + text::pad_left("500.00", 18));
    app->select_row(rows, 1);
    app->click((*list)["cmd_details"]);
    forms::Form& e = *app->front();
    ASSERT_EQ(e.name(), "nl_recurring_details");
    EXPECT_EQ(e.caption(), "Nominal Ledger  -  Recurring Journal  (ref. 1)");
    EXPECT_EQ(e["txt_ref"].value().text(), "1");
    EXPECT_EQ(e["txt_desc"].value().text(), "Office rent");
    EXPECT_EQ(e["txt_next"].value().date(), d(2025, 1, 31));  // no run yet: the first posting
    // Two lines are stored, and the grid keeps one row more than that.
    ASSERT_EQ(grid(e).row_count(), 3);
    EXPECT_EQ(grid(e).cell(1, nl_recurring_details::col_dept).text(), "ADMIN");
    EXPECT_EQ(grid(e).cell(1, nl_recurring_details::col_tax).text(), "1");
    // Changed: the rent goes up, the bank line gets notes.
    cell(e, 1, nl_recurring_details::col_debit, Value(Decimal(600)));
    // With only the debit raised the journal is out by 600 - 500 = 100, so Save goes off again
    // until the credit follows.
    EXPECT_FALSE(e["cmd_save"].enabled());
    cell(e, 2, nl_recurring_details::col_credit, Value(Decimal(600)));
    cell(e, 2, nl_recurring_details::col_notes, Value("Standing order"));
    ASSERT_TRUE(e["cmd_save"].enabled());
    app->click(e["cmd_save"]);
    EXPECT_FALSE(app->is_open(&e));

    RecurringJournal j = stored(code);
    EXPECT_EQ(j.desc, "Office rent");
    EXPECT_EQ(j.postings, 3);
    EXPECT_FALSE(j.weeks);
    EXPECT_EQ(j.every, 1);
    ASSERT_EQ(j.lines.size(), 2u);
    EXPECT_EQ(j.lines[0].ncode, expense);
    EXPECT_EQ(j.lines[0].debit, Decimal(600));
    // No step of the test enters a type; it is filled in on the way to the record.
    EXPECT_EQ(j.lines[0].txtype, "G");
    EXPECT_EQ(j.lines[1].notes, "Standing order");
    // Still two after the second save: the changed lines took the place of the old ones and were
    // not added to them.
    EXPECT_EQ(count("nl_rd"), 2);

    // Posted on its three due dates, each a balanced group of the journal; then done.
    EXPECT_TRUE(run(code, d(2025, 12, 31)));
    auto groups = groups_of(code);
    ASSERT_EQ(groups.size(), 3u);
    // Each due date is counted from the one before it, not from the first. A month after 31
    // January is 28 February, as 2025 has no 29th, and a month after that is 28 March, so the day
    // does not go back to 31.
    const Date dates[] = {d(2025, 1, 31), d(2025, 2, 28), d(2025, 3, 28)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(groups[i].first, dates[i]);
        ASSERT_EQ(groups[i].second.size(), 2u);
        for (const Leg& l : groups[i].second) {
            EXPECT_EQ(l.source, "RJ ");
            EXPECT_EQ(l.desc, "Office rent");
        }
        EXPECT_EQ(groups[i].second[0].debit, Decimal(600));
        EXPECT_EQ(groups[i].second[0].tx1code, "1");
        EXPECT_EQ(groups[i].second[1].credit, Decimal(600));
        EXPECT_EQ(groups[i].second[1].notes, "Standing order");
    }
    forms::Form& after = details({Value(code)});
    EXPECT_EQ(after["txt_posted"].value().number(), Decimal(3));
    // The next date moves on even after the last posting, from 28 March to 28 April. A date here
    // does not mean that another posting will follow; the journal is finished because 3 of 3 are
    // posted.
    EXPECT_EQ(after["txt_next"].value().date(), d(2025, 4, 28));
}

TEST_F(RecurringDetailsTest, CopyMakesANewJournalAndDeleteTakesTheJournalAway) {
    const std::string code = rent();
    // Only the January posting falls due by this date, so the original has one posting behind it
    // when it is copied.
    ASSERT_TRUE(run(code, d(2025, 1, 31)));
    forms::Form& c = details({Value(code), Value("C")});
    EXPECT_EQ(c.caption(), "Nominal Ledger  -  Recurring Journal  (copy of ref. 1)");
    // The copy takes over the description and lines but neither the reference nor the progress, so
    // it starts with no postings although its original has one.
    EXPECT_EQ(c["txt_ref"].value().text(), "");
    EXPECT_EQ(c["txt_posted"].value().number(), Decimal(0));
    type(c, "txt_desc", Value("Storage rent"));
    ASSERT_TRUE(c["cmd_save"].enabled());
    app->click(c["cmd_save"]);
    const std::string copy = text::pad_left("2", 8);
    EXPECT_EQ(stored(copy).desc, "Storage rent");
    EXPECT_EQ(stored(copy).lines.size(), 2u);
    // The copy has not run, so it has no next date, whatever the original's run has set there.
    EXPECT_TRUE(stored(copy).next.blank());
    EXPECT_EQ(stored(code).desc, "Office rent");  // the original as it was
    EXPECT_EQ(stored(code).posted, 1);

    forms::Form& w = details({Value(copy)});
    ASSERT_TRUE(w["cmd_delete"].visible());
    // The answer must be set up before the click, because the question is put while the click is
    // being handled. After No the window stays open and the journal is kept.
    ui.expect_message("Delete recurring transaction ref. 2?", Answer::No);
    app->click(w["cmd_delete"]);
    EXPECT_TRUE(app->is_open(&w));
    ui.expect_message("Delete recurring transaction ref. 2?", Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_FALSE(app->is_open(&w));
    // What is left is the original's record and its two lines; the copy's lines went with its
    // record.
    EXPECT_EQ(count("nl_rh"), 1);
    EXPECT_EQ(count("nl_rd"), 2);
    // Emptied so that the message checked below can only come from the attempt to open the deleted
    // journal.
    ui.clear_messages();
    EXPECT_EQ(app->open("nl_recurring_details", {Value(copy)}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Recurring transaction ref. 2 could not be found?    ");
    EXPECT_EQ(groups_of(code).size(), 1u);  // what was posted stays
}

// What the save refuses; nothing is written then.
TEST_F(RecurringDetailsTest, TheSaveRefusesAJournalThatCannotBePosted) {
    // A journal that would be accepted. Each case spoils it in one respect, so that the reason
    // returned can be tied to that change.
    auto base = [&] {
        RecurringJournal j;
        j.desc = "Office rent";
        j.first = d(2025, 1, 31);
        j.postings = 3;
        j.lines = {{expense, "", "", Decimal(500), Decimal(), "", ""}, {bank, "", "", Decimal(), Decimal(500), "", ""}};
        return j;
    };
    struct Case {
        const char* name;
        std::function<void(RecurringJournal&)> change;
        const char* reason;
    };
    // The single line left by the "one line" case is also unbalanced, 500.00 against nothing, yet
    // the reason is the number of lines: that check comes before the balance.
    const Case cases[] = {
        {"unbalanced", [](RecurringJournal& j) { j.lines[1].credit = Decimal::parse("499.99"); },
         "The journal does not balance: debits 500.00, credits 499.99."},
        {"an account not in the chart", [](RecurringJournal& j) { j.lines[1].ncode = "   77777"; },
         "Line 2: the account was not found?"},
        {"one line", [](RecurringJournal& j) { j.lines.pop_back(); },
         "The journal needs at least two lines with an amount."},
        {"a negative amount", [](RecurringJournal& j) {
             // Both sides are made negative so that the journal still balances and the amount
             // itself is what is refused.
             j.lines[0].debit = Decimal(-500);
             j.lines[1].credit = Decimal(-500);
         }, "Line 1: an amount must be from 0.00 to 999,999,999,999.00."},
        {"no interval", [](RecurringJournal& j) { j.every = 0; }, "The interval must be from 1 to 999 months."},
        {"no end", [](RecurringJournal& j) { j.postings = 0; }, "Please enter the number of postings or the last date."},
        {"both ends", [&](RecurringJournal& j) { j.last = d(2025, 12, 31); },
         "Please enter either the number of postings or the last date, not both."},
        {"an end before the start", [&](RecurringJournal& j) {
             // The number of postings has to be cleared first, or the refusal would be for giving
             // both ends. The last date is then one day before the first, 31 January.
             j.postings = 0;
             j.last = d(2025, 1, 30);
         }, "The last date is before the first date."},
        {"no first date", [](RecurringJournal& j) { j.first = Date(); }, "Please enter the date of the first posting."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecurringJournal j = base();
        k.change(j);
        auto r = save_recurring_journal(ctx(), j);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), k.reason);
        EXPECT_EQ(count("nl_rh"), 0);
        EXPECT_EQ(count("nl_rd"), 0);
    }
    // A refused save uses up no number, so the next journal accepted would still be ref. 1.
    EXPECT_EQ(slot_num(slot::next_recurring), Decimal(1));
}

// A second process holds the journal as its posting run does (the run takes the
// journal's lock for all of its transaction, having held its cash accounts before it):
// the window open on it can neither save nor delete it; once the run is over it saves,
// and the progress the run made stays.
TEST_F(RecurringDetailsTest, AJournalARunHoldsIsNeitherChangedNorDeleted) {
    const std::string code = rent();
    // Two pipes keep the processes in step: the child writes to `held` once it has the lock, and
    // the parent writes to `go_on` when its checks on the locked journal are done.
    int held[2], go_on[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(go_on), 0);
    pid_t pid = in_child([&](frame::Ctx c) {
        {
            // The lock belongs to this inner session, which ends with the block, before the real
            // run below works on the same record through `c.data`.
            db::DataSession run(c.app.environment());
            db::Cursor& rh = run.open("nl_rh");
            rh.set_order(2);
            if (!rh.seek_exact(code) || !rh.lock_record()) throw std::runtime_error("no journal " + code);
            char b;
            // The read blocks until the parent writes, which keeps the journal locked during all
            // of the parent's attempts.
            if (write(held[1], "h", 1) != 1 || read(go_on[0], &b, 1) != 1) throw std::runtime_error("pipe");
        }
        db::Cursor& rh = c.data.open("nl_rh");
        c.data.open("nl_rd");
        rh.set_order(2);
        if (!rh.seek_exact(code)) throw std::runtime_error("no journal " + code);
        if (!nl_recurring_journal(c, d(2025, 12, 31))) throw std::runtime_error("the run was refused");
    });
    char b;
    // Waits until the child has the lock. Without this the window could save before the journal
    // was held.
    ASSERT_EQ(read(held[0], &b, 1), 1) << "the run did not start";

    // Opening and editing are possible while the journal is locked; the lock counts only when the
    // window tries to save or delete.
    forms::Form& w = details({Value(code)});
    cell(w, 1, nl_recurring_details::col_debit, Value(Decimal(650)));
    cell(w, 2, nl_recurring_details::col_credit, Value(Decimal(650)));
    ASSERT_TRUE(w["cmd_save"].enabled());
    app->click(w["cmd_save"]);
    // The window stays open with the typed 650.00 in it, which the second save at the end relies
    // on.
    EXPECT_TRUE(app->is_open(&w));
    EXPECT_EQ(ui.last_message()->message.text,
              "Recurring transaction ref. 1 is locked by another form or user?  Can not save it.    ");
    // The question is still asked, and the lock is reported only after the user has said yes.
    ui.expect_message("Delete recurring transaction ref. 1?", Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_TRUE(app->is_open(&w));
    EXPECT_EQ(ui.last_message()->message.text,
              "Recurring transaction ref. 1 is locked by another form or user?  Can not delete it.    ");
    RecurringJournal j = stored(code);
    ASSERT_EQ(j.lines.size(), 2u);
    EXPECT_EQ(j.lines[0].debit, Decimal(500));
    EXPECT_EQ(count("nl_rh"), 1);

    ASSERT_EQ(write(go_on[1], "g", 1), 1);
    // The child's run must be finished before its postings are counted and the window saves again.
    ASSERT_EQ(exit_code(pid), 0);
    for (int fd : {held[0], held[1], go_on[0], go_on[1]}) close(fd);
    EXPECT_EQ(groups_of(code).size(), 3u);

    // The run is over: the change is saved, and the run's progress is kept.
    app->click(w["cmd_save"]);
    EXPECT_FALSE(app->is_open(&w));
    j = stored(code);
    EXPECT_EQ(j.lines[0].debit, Decimal(650));
    EXPECT_EQ(j.posted, 3);
    EXPECT_EQ(j.next, d(2025, 4, 28));
}

}  // namespace
}  // namespace acc::nominal::testing
