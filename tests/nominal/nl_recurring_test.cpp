// Recurring journals: which occurrences a run posts (months counted from the previous
// occurrence, weeks, a number of postings or an end date), occurrences in closed
// periods passed over with a warning, a journal without an interval, a group the
// engine refuses, and a journal locked by another user.
#include <gtest/gtest.h>

#include "frame/procs/dates.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

struct Journal {
    Date start = {}, end = {};
    int total = 0;      // rh_tpost
    int unit = 2;       // rh_period: 1 weeks, else months
    int every = 1;      // rh_every
};

class NlRecurringTest : public NominalBookTest {
protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        for (const char* t : {"nl_rh", "nl_rd"}) create(t);
        ds->open("nl_rh");
        ds->open("nl_rd");
        set_slot(slot::next_recurring, 1);
        co->company.app_prds = frame::account_periods(ctx());
    }
    // A journal of two lines (rent 500.00 to the bank, with notes and a tax role on the
    // first); leaves nl_rh on it and returns its code.
    std::string add_journal(const Journal& j, const std::string& credit_account = "") {
        const std::string code = frame::get_new_code(ctx(), slot::next_recurring, data::nl_rh::by_code, "rh_rcode");
        ds->get("nl_rh").append({{"rh_rcode", Value(code)}, {"rh_desc", Value("Office rent")},
                                 {"rh_sdate", Value(j.start)}, {"rh_edate", Value(j.end)},
                                 {"rh_tpost", Value(Decimal(j.total))}, {"rh_period", Value(Decimal(j.unit))},
                                 {"rh_every", Value(Decimal(j.every))}, {"rh_value", Value(Decimal(500))}});
        ds->get("nl_rd").append({{"rd_rcode", Value(code)}, {"rd_line", Value("  1")}, {"rd_ncode", Value(sales)},
                                 {"rd_dept", Value("ADMIN")}, {"rd_debit", Value(Decimal(500))},
                                 {"rd_notes", Value("Lease 7")}, {"rd_tx1code", Value("5")}, {"rd_txtype", Value("G")}});
        ds->get("nl_rd").append({{"rd_rcode", Value(code)}, {"rd_line", Value("  2")},
                                 {"rd_ncode", Value(credit_account.empty() ? bank : credit_account)},
                                 {"rd_credit", Value(Decimal(500))}});
        db::Cursor& rh = ds->get("nl_rh");
        rh.set_order(2);
        rh.seek_exact(code);
        return code;
    }
    bool run(std::optional<Date> end = std::nullopt) { return nl_recurring_journal(ctx(), end); }
    // Dates of the journal's posted groups, one per group, in posting order.
    std::vector<Date> posted_dates() {
        std::vector<Date> v;
        std::string last;
        db::DataSession s(environment());
        db::Cursor& th = s.open("nl_th");
        th.set_order(4);
        for (th.go_top(); !th.eof(); th.skip()) {
            if (th.text("th_post") == last) continue;
            last = th.text("th_post");
            v.push_back(th.date("th_tdate"));
        }
        return v;
    }
    db::Cursor& journal_record() {
        db::Cursor& rh = ds->get("nl_rh");
        rh.refresh();
        return rh;
    }
    void close_period(const char* year_period) {
        db::Cursor& pd = ds->get("nl_pd");
        pd.set_order(1);
        ASSERT_TRUE(pd.seek_exact(year_period));
        pd.replace("pd_open", Value("N"));
        co->company.app_prds = frame::account_periods(ctx());
    }
};

TEST_F(NlRecurringTest, MonthsCountFromThePreviousOccurrence) {
    const std::string code = add_journal({.start = d(2025, 1, 31), .end = d(2025, 12, 31)});
    EXPECT_TRUE(run(d(2025, 4, 30)));
    EXPECT_EQ(posted_dates(), (std::vector<Date>{d(2025, 1, 31), d(2025, 2, 28), d(2025, 3, 28), d(2025, 4, 28)}));
    EXPECT_EQ(journal_record().date("rh_ndate"), d(2025, 5, 28));
    EXPECT_EQ(journal_record().number("rh_npost"), Decimal(4));
    EXPECT_EQ(journal_record().text("rh_rcode"), code);  // still on the journal
    EXPECT_EQ(ds->selected()->alias(), "nl_rh");

    // Every leg carries the journal's source, code, date and description, and its line's
    // department, notes and tax marks.
    db::Cursor& th = ds->get("nl_th");
    th.set_order(2);
    th.go_top();
    EXPECT_EQ(th.text("th_source"), "RJ ");
    EXPECT_EQ(th.text("th_tcode"), code);
    EXPECT_EQ(th.trimmed("th_desc"), "Office rent");
    EXPECT_EQ(th.trimmed("th_dept"), "ADMIN");
    EXPECT_EQ(th.text("th_notes"), "Lease 7");
    EXPECT_EQ(th.text("th_tx1code"), " 5");
    EXPECT_EQ(th.text("th_txtype"), "G");
    EXPECT_EQ(th.number("th_debit"), Decimal(500));
    EXPECT_EQ(count("nl_th"), 8);

    // Without an end date: the end of the current period (31 March) - nothing more is due.
    EXPECT_TRUE(run());
    EXPECT_EQ(count("nl_th"), 8);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(NlRecurringTest, WhichRunsPost) {
    struct Case {
        const char* name;
        Journal journal;
        std::optional<Date> end;
        std::vector<Date> dates;
        Date next;
    };
    const Case cases[] = {
        {"fortnightly, three postings", {.start = d(2025, 2, 3), .total = 3, .unit = 1, .every = 2}, d(2025, 3, 17),
         {d(2025, 2, 3), d(2025, 2, 17), d(2025, 3, 3)}, d(2025, 3, 17)},
        {"until the end date", {.start = d(2025, 1, 10), .end = d(2025, 3, 9)}, d(2025, 12, 31),
         {d(2025, 1, 10), d(2025, 2, 10)}, d(2025, 3, 10)},
        {"no number and no end date", {.start = d(2025, 1, 10)}, d(2025, 12, 31), {}, d(2025, 1, 10)},
        {"run ending before the first date", {.start = d(2025, 6, 1), .total = 2}, d(2025, 5, 31), {}, d(2025, 6, 1)},
        {"quarterly", {.start = d(2024, 11, 30), .total = 9, .every = 3}, d(2025, 6, 30),
         {d(2024, 11, 30), d(2025, 2, 28), d(2025, 5, 28)}, d(2025, 8, 28)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        add_journal(k.journal);
        const size_t before = posted_dates().size();
        EXPECT_TRUE(run(k.end));
        std::vector<Date> now = posted_dates();
        EXPECT_EQ(std::vector<Date>(now.begin() + static_cast<long>(before), now.end()), k.dates);
        EXPECT_EQ(journal_record().date("rh_ndate"), k.next);
        EXPECT_EQ(journal_record().number("rh_npost"), Decimal(static_cast<int>(k.dates.size())));
        // A second run to the same date posts nothing more.
        EXPECT_TRUE(run(k.end));
        EXPECT_EQ(posted_dates().size(), now.size());
    }
    // The fortnightly journal is finished: later runs post nothing.
    db::Cursor& rh = ds->get("nl_rh");
    rh.set_order(2);
    rh.go_top();
    EXPECT_TRUE(run(d(2025, 12, 31)));
    EXPECT_EQ(journal_record().number("rh_npost"), Decimal(3));
}

TEST_F(NlRecurringTest, OccurrencesInClosedPeriodsArePassedOverWithAWarning) {
    close_period("2025 2");
    add_journal({.start = d(2025, 1, 15), .end = d(2025, 3, 31)});
    EXPECT_TRUE(run(d(2025, 12, 31)));
    EXPECT_EQ(posted_dates(), (std::vector<Date>{d(2025, 1, 15), d(2025, 3, 15)}));
    EXPECT_EQ(journal_record().number("rh_npost"), Decimal(2));
    EXPECT_EQ(journal_record().date("rh_ndate"), d(2025, 4, 15));
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(text::rtrim(w[0]),
              "Recurring transaction ref. 1 was not posted for 15/02/2025: the date is in no open account period.");
    // Reopened, the passed-over date is not posted later either.
    db::Cursor& pd = ds->get("nl_pd");
    pd.replace("pd_open", Value("Y"));
    co->company.app_prds = frame::account_periods(ctx());
    EXPECT_TRUE(run(d(2025, 12, 31)));
    EXPECT_EQ(posted_dates().size(), 2u);
    // A date in no period at all is passed over alike.
    add_journal({.start = d(2025, 12, 1), .total = 2});
    EXPECT_TRUE(run(d(2026, 6, 30)));
    EXPECT_EQ(posted_dates().back(), d(2025, 12, 1));
    EXPECT_EQ(journal_record().number("rh_npost"), Decimal(1));
    // Skipped dates are not counted: the run goes on to its end, through months of 2026
    // that have no periods.
    EXPECT_EQ(journal_record().date("rh_ndate"), d(2026, 7, 1));
    EXPECT_EQ(warnings().size(), 7u);
}

TEST_F(NlRecurringTest, AJournalWithoutAnIntervalPostsOnce) {
    for (int total : {0, 5}) {
        SCOPED_TRACE(total);
        add_journal({.start = d(2025, 3, 1), .end = d(2025, 12, 31), .total = total, .every = 0});
        const size_t before = posted_dates().size();
        EXPECT_TRUE(run(d(2025, 12, 31)));
        EXPECT_EQ(posted_dates().size(), before + 1);
        EXPECT_TRUE(run(d(2025, 12, 31)));
        EXPECT_EQ(posted_dates().size(), before + 1);
        EXPECT_EQ(journal_record().number("rh_tpost"), Decimal(1));
        EXPECT_EQ(journal_record().number("rh_npost"), Decimal(1));
    }
}

// A line the engine refuses (no account, no suspense account): nothing of that
// occurrence is posted, the run stops there and the occurrence stays due.
TEST_F(NlRecurringTest, ARefusedGroupStopsTheRunAndStaysDue) {
    set_slot(slot::suspense, 0, "");
    const std::string gone = "   77777";
    add_journal({.start = d(2025, 1, 5), .total = 3}, gone);
    EXPECT_TRUE(run(d(2025, 12, 31)));
    EXPECT_EQ(count("nl_th"), 0);
    EXPECT_EQ(journal_record().date("rh_ndate"), d(2025, 1, 5));
    EXPECT_EQ(journal_record().number("rh_npost"), Decimal(0));
    const auto w = warnings();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NE(w[0].find("not found?  No suspense a/c is available"), std::string::npos) << w[0];
    EXPECT_NE(w[1].find("Recurring transaction ref. 1: Posting group 1 was not posted: a leg was refused"),
              std::string::npos)
        << w[1];
    // Mended, the next run posts from that occurrence on.
    db::Cursor& rd = ds->get("nl_rd");
    rd.set_order(1);
    rd.seek(journal_record().text("rh_rcode") + "  2");
    rd.replace("rd_ncode", Value(bank));
    EXPECT_TRUE(run(d(2025, 2, 28)));
    EXPECT_EQ(posted_dates(), (std::vector<Date>{d(2025, 1, 5), d(2025, 2, 5)}));
}

TEST_F(NlRecurringTest, AJournalLockedElsewhereIsNotPosted) {
    add_journal({.start = d(2025, 1, 5), .total = 3});
    db::DataSession other(environment());
    db::Cursor& theirs = other.open("nl_rh");
    theirs.go_top();
    ASSERT_TRUE(theirs.lock_record());
    EXPECT_FALSE(run(d(2025, 12, 31)));
    EXPECT_EQ(count("nl_th"), 0);
    ASSERT_FALSE(co->host.told.empty());
    EXPECT_EQ(co->host.told.back(),
              "Record locked: Recurring transaction ref. 1 is locked by another form or user?  Can not post it.");
    theirs.unlock_record();
    EXPECT_TRUE(run(d(2025, 1, 31)));
    EXPECT_EQ(count("nl_th"), 2);
}

}  // namespace
}  // namespace acc::nominal::testing
