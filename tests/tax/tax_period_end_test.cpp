// The tax period end through the engine: what it marks and keeps under invoice basis and
// cash accounting (the 60/10 then 50/10 example), advance records, the "V" record with the
// settings it moves, the box adjustment's posting, the nominal legs marked, a closed
// period shown again as it was printed, the refusals that write nothing, and a period
// end while another process holds a transaction it must mark.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/procs/record_holds.h"
#include "nominal/nl_proc.h"
#include "support/outside_process.h"
#include "support/tax_return_fixture.h"
#include "tax/tax_period_end.h"

namespace acc::tax {
namespace {

using acc::testing::TaxReturnTest;

const Date jan1 = Date::from_ymd(2025, 1, 1), jan31 = Date::from_ymd(2025, 1, 31), feb1 = Date::from_ymd(2025, 2, 1),
           feb28 = Date::from_ymd(2025, 2, 28);

class TaxPeriodEnd : public TaxReturnTest {
protected:
    // The default tax code names the account that a box adjustment posts to; the adjustment test
    // below finds it again in cd_ncode1.
    void SetUp() override {
        TaxReturnTest::SetUp();
        set_text(data::ac_st::nl_default_tax_code, tax);
    }
    // A printed run of the period, as the window runs it before the period end.
    PrintedReturn printed(Date from, Date to) {
        // Gathers what the period end asks for: the run's dates and settings, the accumulators and
        // the boxes.
        PrintedReturn p;
        p.run = run_of(from, to);
        // Only the figures matter here, so the lines of the report are thrown away.
        NullWriter quiet;
        return_stages(book(), p.run, p.acc, quiet, Host::printed, &p.app_nl_vat100);
        // A return without this mark is refused, as the refusals test shows with an empty
        // PrintedReturn.
        p.complete = true;
        return p;
    }
    // Prints afresh and closes at once. The tax:: is needed because the fixture has a period_end
    // of its own that merely writes the record. This member also hides the system's close, so
    // tests that close a pipe must write ::close.
    frame::Result<PeriodEndDone> close(Date from, Date to, const char* rate = "1") {
        return tax::period_end(book(), to, n(rate), printed(from, to));
    }
    // Gives the value reported so far with tax included, the tax in it, and the date of the last
    // return, such as "162.00/22.00 20250131". A transaction on no return ends in eight blanks,
    // and one not found gives "?".
    std::string marks(const char* table, const std::string& tcode) {
        db::DataSession s(environment());
        db::Cursor& th = s.open(table);
        // The order is given by number because the helper serves both sl_th and pl_th; it must be
        // the order by transaction code in both.
        th.set_order(2);
        if (!th.seek_exact(tcode)) return "?";
        return th.number("th_tpeval").to_string(2) + "/" + th.number("th_tpetax").to_string(2) + " " +
               th.date("th_taxrep").dtos();
    }
    // One string for each stored record of the ledger and period end: transaction, kind, value and
    // tax. In these tests kind 1 is an invoice and 4 an advance. Unlike marks, the amounts are
    // those of this one period.
    std::vector<std::string> records(const char* type, Date end) {
        db::DataSession s(environment());
        db::Cursor& rf = s.open("ac_rf");
        rf.set_order(data::ac_rf::by_period);
        std::vector<std::string> v;
        rf.scan(std::string(type) + end.dtos(), [&](db::Cursor& c) {
            v.push_back(text::trim(c.text("rf_tcode")) + " " + c.number("rf_trntype").to_string(0) + " " +
                        c.number("rf_value").to_string(2) + "/" + c.number("rf_amnt").to_string(2));
            return true;
        });
        return v;
    }
    // Debits less credits, so a credited account comes out negative. Only legs described "VAT
    // adjustments" count, which keeps other postings on the account out of the sum.
    Decimal account(const std::string& ncode) {
        db::DataSession s(environment());
        db::Cursor& th = s.open("nl_th");
        th.set_order(data::nl_th::by_account_date);
        Decimal sum;
        th.scan(ncode, [&](db::Cursor& c) {
            if (text::trim(c.text("th_desc")) == "VAT adjustments") sum += c.number("th_debit") - c.number("th_credit");
            return true;
        });
        return sum;
    }
    Date slot_date(data::DateSlot slot) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot.number);
        return st.date(slot.field_name());
    }
    // Used before and after a refusal to show that no record was added.
    int64_t count(const char* table) {
        db::DataSession s(environment());
        return s.open(table).count();
    }
    // Another workstation: a child process with the company open in its own environment,
    // running `work` after it wrote a byte to `ready`; its exit code what `work` returns.
    pid_t workstation(int ready, const std::function<int(const frame::Book&)>& work) {
        // The path and the company are copied before the fork, so that the child can open the same
        // books in an environment of its own instead of using the parent's, as a second
        // workstation would.
        const std::string root = dir.path();
        const frame::CompanyContext company = co->company;
        const pid_t pid = fork();
        if (pid != 0) return pid;
        acc::testing::TestBooks other(root, "OTHER");
        other.company = company;
        db::DataSession data(other.env);
        const frame::Book b = other.book(data);
        (void)!write(ready, "R", 1);
        // Ends the child without running destructors or exit handlers, which would otherwise work
        // on its copies of the parent's open books and test state. An exit code keeps just 8 bits,
        // so work must return 0 to 255.
        _exit(work(b));
    }
    // Another workstation holding the sales transaction `tcode` until let go; then it
    // runs `before_release` on the record and lets it go.
    struct Holder {
        pid_t pid = 0;
        // The write end of the pipe the child waits on; one byte lets it go on.
        int go = -1;
        void let_go() const {
            const char c = 'G';
            (void)!write(go, &c, 1);
        }
    };
    // The caller must call let_go and then wait for the process, since the child holds the record
    // until the byte arrives. What before_release writes is written while the lock is still held.
    Holder hold_transaction(const std::string& tcode, const std::function<void(db::Cursor&)>& before_release = {}) {
        db::Cursor& th = tables("sl_th");
        th.set_order(data::sl_th::by_code);
        EXPECT_TRUE(th.seek_exact(tcode));
        // Found before the fork, so the child can go straight to the record.
        const int64_t recno = th.recno();
        int to_child[2], from_child[2], locked[2];
        EXPECT_EQ(pipe(to_child), 0);
        EXPECT_EQ(pipe(from_child), 0);
        EXPECT_EQ(pipe(locked), 0);
        const pid_t pid = workstation(from_child[1], [&](const frame::Book& b) {
            db::Cursor& c = b.data.open("sl_th");
            c.go(recno);
            // The result is sent back instead of checked in the child, where a failed expectation
            // would not reach the test's report.
            const char ok = c.lock_record() ? 'L' : 'X';
            (void)!write(locked[1], &ok, 1);
            char go;
            (void)!read(to_child[0], &go, 1);  // hold until told
            if (before_release) before_release(c);
            c.unlock_record();
            return 0;
        });
        char held = 0;
        // Two reads in a row: the first says the child has its books open, the second that it has
        // the lock. Without waiting for both, the period end could reach the transaction before it
        // is held.
        EXPECT_EQ(read(from_child[0], &held, 1), 1);
        EXPECT_EQ(read(locked[0], &held, 1), 1);
        EXPECT_EQ(held, 'L');
        return {pid, to_child[1]};
    }
};

TEST_F(TaxPeriodEnd, InvoiceBasisMarksWhatTheReturnTook) {
    schemes(1, 1);
    // Dated on the end day itself, which still belongs to the period; the next invoice is one day
    // later and does not.
    const std::string on_end = sale(acme, {{1, "100.00", "20.00"}, {2, "40.00", "2.00"}}, jan31);
    const std::string after = sale(acme, {{1, "10.00", "2.00"}}, feb1);
    const std::string bill = purchase(paper, {{1, "200.00", "40.00"}}, d(2025, 1, 9));
    auto r = close(jan1, jan31);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->sales, 1);
    EXPECT_EQ(r->purchases, 1);
    // Goods 100 + 40 and tax 20 + 2: the value marked includes the tax.
    EXPECT_EQ(marks("sl_th", on_end), "162.00/22.00 20250131");
    EXPECT_EQ(marks("sl_th", after), "0.00/0.00         ");
    EXPECT_EQ(marks("pl_th", bill), "240.00/40.00 20250131");
    EXPECT_EQ(records("S", jan31), std::vector<std::string>{text::trim(on_end) + " 1 162.00/22.00"});
    EXPECT_EQ(slot_date(data::ac_st::tax_last_period_end), jan31);
    // A taken invoice is never taken again.
    const Accumulators next = passes(feb1, feb28);
    // Just the invoice of 1 February is left; the January one would add another 100.00.
    EXPECT_EQ(next.m_sl_tax_inv[1][0].to_string(2), "10.00");
    r = close(feb1, feb28);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->sales, 1);
    EXPECT_EQ(records("S", feb28), std::vector<std::string>{text::trim(after) + " 1 12.00/2.00"});
}

// 60 of 120 paid by the first end: goods 50 and tax 10; the rest once paid in full.
TEST_F(TaxPeriodEnd, CashAccountingInParts) {
    schemes(2, 1);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    sl_allocate(receipt(acme, "60.00", d(2025, 1, 20)), inv, "60.00", d(2025, 1, 20));
    ASSERT_TRUE(close(jan1, jan31));
    EXPECT_EQ(marks("sl_th", inv), "60.00/10.00 20250131");
    sl_allocate(receipt(acme, "60.00", d(2025, 2, 10)), inv, "60.00", d(2025, 2, 10));
    ASSERT_TRUE(close(feb1, feb28));
    // The mark on the transaction adds up over the periods, 60 + 60 and 10 + 10, while the record
    // checked next holds February's part alone.
    EXPECT_EQ(marks("sl_th", inv), "120.00/20.00 20250228");
    EXPECT_EQ(records("S", feb28), std::vector<std::string>{text::trim(inv) + " 1 60.00/10.00"});
    EXPECT_EQ(passes(d(2025, 3, 1), d(2025, 3, 31)).m_sl_tax_inv[1][0].to_string(2), "0.00") << "never due again";
}

// An advance of 120 with 20 tax, then half of it allocated by the next period end; the
// "V" record keeps what the printed return brought.
TEST_F(TaxPeriodEnd, AdvanceRecordsAndThePeriodEndRecord) {
    schemes(1, 1, true);
    db::Cursor& st = tables("ac_st");
    st.go(data::ac_st::postponed_vat_adjustment.number);
    // The blanks around the text are there on purpose: the record is expected to hold it trimmed.
    st.replace({{"st_num", Value(n("12.50"))}, {"st_mem", Value("  Statement  ")}});
    setting_date(data::ac_st::tax_last_submission, d(2025, 1, 5));
    const std::string pay = receipt(beta, "120.00", d(2025, 1, 25), "20.00");
    const PrintedReturn p = printed(jan1, jan31);
    // Boxes 10 and 11 hold the advances, net and tax: 120 less 20 is 100.
    EXPECT_EQ(p.app_nl_vat100[10].to_string(2) + " " + p.app_nl_vat100[11].to_string(2), "100.00 20.00");
    ASSERT_TRUE(tax::period_end(book(), jan31, n("1.25"), p));
    // The advance record keeps the full payment with its tax, unlike the boxes, which show it net.
    EXPECT_EQ(records("S", jan31), std::vector<std::string>{text::trim(pay) + " 4 120.00/20.00"});
    db::DataSession s(environment());
    db::Cursor& cd = s.open("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    ASSERT_TRUE(cd.seek_exact("V20250131"));
    EXPECT_EQ(cd.number("cd_rate4").to_string(2) + " " + cd.number("cd_rate5").to_string(2), "100.00 20.00");
    EXPECT_EQ(cd.number("cd_rate8").to_string(2), "12.50");
    EXPECT_EQ(cd.text("cd_data"), "Statement");
    EXPECT_EQ(cd.date("cd_date1"), d(2025, 1, 5));
    EXPECT_EQ(cd.number("cd_value").to_string(2), "1.25");
    EXPECT_EQ(cd.number("cd_rate").to_string(0), "1");
    EXPECT_EQ(text::trim(cd.text("cd_cwho")), "TEST");
    // The submission date and the postponed VAT adjustment are moved, not copied: once the record
    // has them, the settings are cleared so that the next period starts without them.
    EXPECT_TRUE(slot_date(data::ac_st::tax_last_submission).blank());
    st.go(data::ac_st::postponed_vat_adjustment.number);
    // Reads the record again, as this cursor was used before the period end changed it.
    st.refresh();
    EXPECT_TRUE(st.number("st_num").is_zero());

    sl_allocate(pay, sale(beta, {{1, "50.00", "10.00"}}, d(2025, 2, 5)), "60.00", d(2025, 2, 10));
    ASSERT_TRUE(close(feb1, feb28));
    // Half of the payment is allocated by now, so 60.00 with 10.00 tax is left. February also
    // takes the new invoice, which is why just the first record is compared.
    EXPECT_EQ(records("S", feb28)[0], text::trim(pay) + " 4 60.00/10.00");
}

TEST_F(TaxPeriodEnd, BoxAdjustmentPostsTheChangeInTaxDue) {
    // The adjustment is posted for this country; the test after this one leaves it unset and
    // expects no posting.
    change([](frame::CompanyContext& c) { c.app_iso3166_3 = "GBR"; });
    schemes(1, 1);
    // The change in tax due is cd_rate1 less cd_rate4, 10.00 - 3.00 = 7.00. The 500 in cd_rate6
    // changes a box but must not reach the nominal ledger.
    tables("ac_cd").append({{"cd_type", Value("a")}, {"cd_code", Value("20250131")}, {"cd_rate1", Value(n("10.00"))},
                            {"cd_rate4", Value(n("3.00"))}, {"cd_rate6", Value(n("500"))}, {"cd_text", Value("Late bill")}});
    auto r = close(jan1, jan31);
    ASSERT_TRUE(r) << r.reason();
    ASSERT_FALSE(r->adjustment_group.empty());
    EXPECT_EQ(account(tax).to_string(2), "-7.00") << "credited 7";
    EXPECT_EQ(account(suspense).to_string(2), "7.00") << "debited 7";
    db::DataSession s(environment());
    db::Cursor& cd = s.open("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    ASSERT_TRUE(cd.seek_exact("a20250131"));
    // The two accounts, the posting group and a date are written back to the adjustment record,
    // which ties it to its posting.
    EXPECT_EQ(cd.text("cd_ncode1"), tax);
    EXPECT_EQ(cd.text("cd_ncode2"), suspense);
    EXPECT_EQ(cd.text("cd_ncode3"), r->adjustment_group);
    EXPECT_FALSE(cd.date("cd_date1").blank());
}

TEST_F(TaxPeriodEnd, NoAdjustmentOutsideGb) {
    schemes(1, 1);
    tables("ac_cd").append({{"cd_type", Value("a")}, {"cd_code", Value("20250131")}, {"cd_rate1", Value(n("10.00"))}});
    auto r = close(jan1, jan31);
    ASSERT_TRUE(r) << r.reason();
    // The period end still succeeds; the adjustment record is simply not posted.
    EXPECT_TRUE(r->adjustment_group.empty());
    EXPECT_EQ(account(tax).to_string(2), "0.00");
}

// The nominal legs on no return up to the end are marked, a closed period shown again
// gives the figures of the return that closed it.
TEST_F(TaxPeriodEnd, ClosedPeriodShownAgainAsPrinted) {
    change([](frame::CompanyContext& c) { c.app_iso3166_3 = "GBR"; });
    schemes(2, 1);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    sl_allocate(receipt(acme, "60.00", d(2025, 1, 20)), inv, "60.00", d(2025, 1, 20));
    purchase(paper, {{1, "200.00", "40.00"}, {2, "10.00", "0.50"}}, d(2025, 1, 9));
    {
        nominal::PostingGroup g(book());
        // The group balances, 36.00 against 30.00 + 6.00. The bank leg has no tax mark, so the
        // period end counts two legs and not three.
        g.post(bank, "JN", d(2025, 1, 12), "Cash sale", "", "", n("36.00"), 0);
        g.post(sales, "JN", d(2025, 1, 12), "Cash sale", "", "", 0, n("30.00"), {.tx1code = "1", .txtype = "G"});
        g.post(tax, "JN", d(2025, 1, 12), "Cash sale", "", "", 0, n("6.00"), {.tx1code = "1", .txtype = "1"});
        ASSERT_TRUE(g.commit());
    }
    const PrintedReturn before = printed(jan1, jan31);
    auto r = tax::period_end(book(), jan31, n("1"), before);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->legs, 2);
    // With both dates at the end of the period, the figures come from what the period end stored,
    // not from the ledgers as they would be worked out today.
    const PrintedReturn again = printed(jan31, jan31);
    EXPECT_EQ(again.acc.m_sl_tax_inv, before.acc.m_sl_tax_inv);
    EXPECT_EQ(again.acc.m_pl_tax_inv, before.acc.m_pl_tax_inv);
    EXPECT_EQ(again.acc.m_nl_tax_cr, before.acc.m_nl_tax_cr);
    // Boxes are counted from 1. Boxes 10 and 11, the advances, are not compared here.
    for (int b = 1; b <= 9; ++b) EXPECT_EQ(again.app_nl_vat100[b], before.app_nl_vat100[b]) << "box " << b;
    // Half of the invoice's tax, 10.00, and 6.00 from the nominal posting.
    EXPECT_EQ(before.app_nl_vat100[1].to_string(2), "16.00");
    EXPECT_TRUE(passes(feb1, feb28).m_pl_tax_inv[1][0].is_zero());
}

TEST_F(TaxPeriodEnd, RefusalsWriteNothing) {
    schemes(1, 1);
    sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    // Puts the last period end at 31 December without taking the January invoice, so that the date
    // refusals have something to compare with.
    ASSERT_TRUE(close(d(2024, 12, 1), d(2024, 12, 31)));
    const PrintedReturn jan = printed(jan1, jan31);
    struct Case {
        Date date;
        const char* rate;
        const PrintedReturn* run;
        const char* told;
    };
    const PrintedReturn none;
    const PrintedReturn closed_dec = printed(d(2024, 12, 31), d(2024, 12, 31));
    // The date must be later than the last period end, so the same date is refused as well. The
    // run must be complete and for the very date being closed: January's does not serve for
    // February.
    const Case cases[] = {
        {d(2024, 12, 31), "1", &closed_dec, "VAT period end must be after the last one (31/12/24).  "},
        {d(2024, 11, 30), "1", &jan, "VAT period end must be after the last one (31/12/24).  "},
        {jan31, "1", &none, "Run the full report for this period end first.  "},
        {feb28, "1", &jan, "Run the full report for this period end first.  "},
        {jan31, "0", &jan, "The exchange rate must be above 0.  "},
    };
    // Counted after December was closed, so any difference comes from the refused attempts.
    const int64_t rf = count("ac_rf"), legs = count("nl_th"), dr = count("ac_dr");
    for (const Case& c : cases) {
        auto r = tax::period_end(book(), c.date, n(c.rate), *c.run);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), c.told);
    }
    // With the slot moved back, December passes the check against the last period end. A second
    // check still finds it closed, so a wrong date in the slot cannot lead to closing a period
    // twice.
    setting_date(data::ac_st::tax_last_period_end, d(2024, 11, 30));  // slot 201 set back by hand
    auto again = tax::period_end(book(), d(2024, 12, 31), n("1"), printed(d(2024, 12, 1), d(2024, 12, 31)));
    EXPECT_EQ(again.reason(), "This VAT period has already been closed.  ");
    EXPECT_EQ(count("ac_rf"), rf);
    EXPECT_EQ(count("nl_th"), legs);
    EXPECT_EQ(count("ac_dr"), dr);
}

// Another process holds a transaction the period end must mark: asked to wait, the
// period end goes on when it is free; cancelled, nothing is written.
TEST_F(TaxPeriodEnd, WaitsForAHeldTransactionOrCancels) {
    schemes(1, 1);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    const Holder holder = hold_transaction(inv);
    // Half a second of patience, so that the period end asks soon instead of holding up the test.
    book().state.get<frame::LockPatience>().half_seconds = 1;
    std::vector<std::string> asked;
    // The answer decides: false gives up, true tries again.
    auto r = tax::period_end(book(), jan31, n("1"), printed(jan1, jan31), [&](const std::string& m) {
        asked.push_back(m);
        return false;
    });
    EXPECT_FALSE(r);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Sales Ledger transaction " + text::trim(inv) + " locked by another user or form?");
    // The hold is met before anything is written, so giving up leaves no records and no period end
    // date.
    EXPECT_EQ(count("ac_rf"), 0);
    EXPECT_TRUE(slot_date(data::ac_st::tax_last_period_end).blank());
    asked.clear();
    r = tax::period_end(book(), jan31, n("1"), printed(jan1, jan31), [&](const std::string& m) {
        asked.push_back(m);
        // Let go on the first question only; one byte is all the child reads.
        if (asked.size() == 1) holder.let_go();  // the other user lets go
        return true;
    });
    int status = 0;
    waitpid(holder.pid, &status, 0);
    ASSERT_TRUE(r) << r.reason();
    // There may be more than one question, as the child needs a moment to unlock after it is told.
    EXPECT_GE(asked.size(), 1u);
    EXPECT_EQ(marks("sl_th", inv), "120.00/20.00 20250131");
}

// What the holder of a transaction wrote before letting go is what the period end marks
// on: its plan, read before the hold, is read again.
TEST_F(TaxPeriodEnd, MarksOnWhatTheHolderWroteMeanwhile) {
    schemes(1, 1);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    // The log is changed under the lock, after the period end has already read the transaction.
    const Holder holder = hold_transaction(inv, [](db::Cursor& c) { c.replace({{"th_log", Value(std::string("Edited elsewhere"))}}); });
    book().state.get<frame::LockPatience>().half_seconds = 1;
    int asked = 0;
    auto r = tax::period_end(book(), jan31, n("1"), printed(jan1, jan31), [&](const std::string&) {
        if (++asked == 1) holder.let_go();
        return true;
    });
    // Waits for the child to end, and shows that its edit ran through.
    EXPECT_EQ(acc::testing::exit_code_of(holder.pid), 0);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(marks("sl_th", inv), "120.00/20.00 20250131");
    db::DataSession s(environment());
    db::Cursor& after = s.open("sl_th");
    after.set_order(data::sl_th::by_code);
    ASSERT_TRUE(after.seek_exact(inv));
    const std::string log = after.text("th_log");
    // Both texts must be there. A period end that wrote from its earlier reading would replace the
    // log and lose the other user's edit.
    EXPECT_NE(log.find("Edited elsewhere"), std::string::npos) << log;
    EXPECT_NE(log.find("Period End"), std::string::npos) << log;
}

// A period end killed at a moment of its run leaves all of it or none: the "V" record,
// slot 201, the marks and the records together.
TEST_F(TaxPeriodEnd, KilledAtAnyMomentLeavesAllOrNone) {
    schemes(1, 1);
    std::vector<std::string> invoices;
    for (int i = 0; i < 60; ++i) invoices.push_back(sale(i % 2 ? acme : beta, {{1, "10.00", "2.00"}}, d(2025, 1, 1 + i % 28)));
    bool closed = false;
    // The delay doubles from 500 microseconds, at most twelve tries below two seconds, so the kill
    // falls at different moments. A try that was cut off must leave nothing behind, which lets the
    // next one start from the same books.
    for (int delay_us = 500; !closed && delay_us < 2'000'000; delay_us *= 2) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = workstation(ready[1], [&](const frame::Book& b) {
            PrintedReturn p;
            p.run = ReturnRun{.m_date1 = jan1, .m_date2 = jan31};
            (void)read_period_settings(b, p.run);
            NullWriter quiet;
            return_stages(b, p.run, p.acc, quiet, Host::printed, &p.app_nl_vat100);
            p.complete = true;
            return tax::period_end(b, jan31, Decimal(1), p) ? 0 : 3;
        });
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        usleep(static_cast<useconds_t>(delay_us));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. If it has already
        // finished, the signal does no harm: its process number stays taken until waitpid.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        // The slot's date decides which outcome is expected; the marks and the records must then
        // agree with it, all 60 or none.
        closed = !slot_date(data::ac_st::tax_last_period_end).blank();
        int marked = 0;
        for (const std::string& t : invoices) marked += marks("sl_th", t) == "12.00/2.00 20250131";
        EXPECT_EQ(marked, closed ? 60 : 0) << "after " << delay_us << " us";
        EXPECT_EQ(count("ac_rf"), closed ? 60 : 0);
        EXPECT_EQ(records("S", jan31).size(), closed ? 60u : 0u);
    }
    // Without one run that finished, the loop would have tested nothing but early kills.
    EXPECT_TRUE(closed) << "the period end ran to its end at last";
}

// Another workstation posts tax-marked legs while the period end runs: both end whole.
TEST_F(TaxPeriodEnd, WhileAnotherWorkstationPosts) {
    schemes(1, 1);
    for (int i = 0; i < 30; ++i) sale(acme, {{1, "10.00", "2.00"}}, d(2025, 1, 1 + i % 28));
    const std::string bank_code = bank, sales_code = sales, tax_code = tax;
    constexpr int groups = 40;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = workstation(ready[1], [&](const frame::Book& b) {
        // The number of failed groups becomes the exit code; with 40 groups it fits.
        int failed = 0;
        for (int i = 0; i < groups; ++i) {
            nominal::PostingGroup g(b);
            g.post(bank_code, "JN", d(2025, 1, 15), "Cash sale", "", "", Decimal(12), 0);
            g.post(sales_code, "JN", d(2025, 1, 15), "Cash sale", "", "", 0, Decimal(10), {.tx1code = "1", .txtype = "G"});
            g.post(tax_code, "JN", d(2025, 1, 15), "Cash sale", "", "", 0, Decimal(2), {.tx1code = "1", .txtype = "1"});
            if (!g.commit()) ++failed;
        }
        return failed;
    });
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    // Groups may be posted between the printing and the closing. Their legs are not in the printed
    // figures, and the period end has to cope with that.
    auto r = tax::period_end(book(), jan31, n("1"), printed(jan1, jan31));
    EXPECT_EQ(acc::testing::exit_code_of(pid), 0) << "every posting of the other workstation was made";
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->sales, 30);
    // Each leg is either on the return or still due, whole groups alike.
    db::DataSession s(environment());
    db::Cursor& th = s.open("nl_th");
    th.set_order(data::nl_th::by_group);
    // The return dates found on the tax-marked legs of each group. A group marked in part would
    // have two, a blank one and 31 January.
    std::map<std::string, std::set<std::string>> marks_of_group;
    int taxed = 0;
    for (th.go_top(); !th.eof(); th.skip())
        if (th.text("th_taxed") == "Y") {
            ++taxed;
            marks_of_group[th.text("th_post")].insert(th.date("th_taxrep").dtos());
        }
    // Two tax-marked legs in each of the 40 groups, so 80; the bank leg has no mark.
    EXPECT_EQ(taxed, 2 * groups);
    for (const auto& [g, m] : marks_of_group) EXPECT_EQ(m.size(), 1u) << g;
    EXPECT_EQ(passes(feb1, feb28).m_sl_tax_inv[1][0].to_string(2), "0.00");
}

}  // namespace
}  // namespace acc::tax
