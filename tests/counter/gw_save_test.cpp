// Storing a counter sale through the sales owner's save: the kind, status and number of
// each option, the header's own totals, the lines and tax rows written, a reopened sale
// stored under its own code, the payment question, refusals that store nothing, a record
// held by another process, two workstations at once, a posting killed half way, the
// book-out to a job and the till receipt. Every test ends with the ledger, sales, stock
// and purchase checks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <random>
#include <set>
#include <thread>

#include "counter/gw_proc.h"
#include "counter/gw_save.h"
#include "data/tables_gw.h"
#include "purchase/po_job_lines.h"
#include "stock/sc_proc.h"
#include "support/held_elsewhere.h"
#include "support/outside_process.h"
#include "support/purchase_check.h"
#include "support/sl_doc_fixture.h"

namespace acc::counter {
namespace {

namespace TH = data::sl_th;
using sales::read_customer;
using sales::testing::n;

// Runs on the sales documents fixture, whose helpers make the documents and read back what was
// stored.
class CounterSave : public sales::testing::SalesDocumentTest {
protected:
    // The job lines table and the internal number sequence, starting at 600, are set up before the
    // settings are read, so that the settings are taken from the finished books.
    void SetUp() override {
        SalesDocumentTest::SetUp();
        create("gw_jc");
        set_slot(data::counter::sl_internal_document, Decimal(600));
        settings = read_counter_settings(book());
    }
    // The purchase check needs the environment, so it runs before the base class takes it down.
    void TearDown() override {
        acc::testing::expect_purchase_consistent(environment());
        SalesDocumentTest::TearDown();
    }
    // A new counter sale for a customer.
    Sale sale(const std::string& acode) {
        Sale s = empty_sale();
        s.doc = make("I", acode);
        // Source 2 marks the document as a counter sale; the stored header is checked for it.
        s.doc.th_source = 2;
        return s;
    }
    // Reads the account afresh at each call, so a change a test makes to the customer's record
    // counts at the next store.
    Account account(const std::string& acode) {
        auto a = read_account(book(), read_customer(book(), acode)->accno);
        EXPECT_TRUE(a);
        return *a;
    }
    // The sale's header is on file.
    bool stored(const std::string& code) {
        // Opens its own session, so the answer comes from the files and the fixture's cursors are
        // not moved.
        db::DataSession data(environment());
        db::Cursor& th = data.open("sl_th");
        th.set_order(TH::by_code);
        return th.seek_exact(code);
    }
    // A successful save empties the sale and sets its code to "0", while a refusal leaves it as it
    // was. Tests that need the code afterwards copy it first or take it from the result.
    Result<StoredSale> store(Sale& s, const std::string& acode, const char* option) {
        return save_sale(book(), s, account(acode), settings, option);
    }
    CounterSettings settings;
};

TEST_F(CounterSave, EachOptionGivesItsKindStatusAndNumber) {
    // The option decides the status: P posts, S saves without a number and A makes an advice note.
    // A negative quantity makes type 3. Amounts include 20% tax: 2 x 25 is 50, so 60.00. The cases
    // run in one set of books, so their order matters: the second advice note is 301 because the
    // first took 300. Only the first two move the balance: 60 less 30.
    struct Case {
        const char* what;
        std::string acode;
        const char* qty;
        const char* option;
        std::string hist, ref;
        int type;
        const char* ostdg;
    } cases[] = {
        {"invoice", terms, "2", "P", "C", "100", 1, "60.00"},
        {"credit note from slot 5", terms, "-1", "P", "C", "200", 3, "-30.00"},
        {"saved invoice", terms, "1", "S", "W", "", 1, "30.00"},
        {"saved credit", terms, "-1", "S", "W", "", 3, "-30.00"},
        {"advice note", terms, "1", "A", "A", "300", 1, "30.00"},
        {"advice of a credit shares slot 13", terms, "-1", "A", "A", "301", 3, "-30.00"},
        {"internal invoice", internal, "1", "P", "I", "600", 1, "0.00"},
        {"internal credit shares its sequence", internal, "-1", "P", "I", "601", 3, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sale s = sale(c.acode);
        add(s.doc, c.qty, "25", "Brake pads", "GOODS");
        const std::string code = s.doc.tcode;
        auto r = store(s, c.acode, c.option);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(r->tcode, code);
        EXPECT_EQ(s.tcode(), "0");
        EXPECT_EQ(field(code, TH::th_hist), c.hist);
        EXPECT_EQ(text::trim(field(code, TH::th_ref)), c.ref);
        EXPECT_EQ(field(code, TH::th_type), std::to_string(c.type));
        EXPECT_EQ(field(code, TH::th_source), "2");
        // An internal document leaves nothing outstanding, and the internal balance stays at zero.
        EXPECT_EQ(field(code, TH::th_ostdg), c.ostdg);
        if (!c.ref.empty()) {
            EXPECT_EQ(field(code, TH::th_ref).size(), 8u) << "right-aligned in 8";
        }
    }
    // Only the posted ones moved the customers' balances.
    EXPECT_EQ(balance(terms), n("30.00"));
    EXPECT_EQ(balance(internal), n("0"));
}

// Lines 1, 2 and 5 give five stored lines; only the codes with amounts get a tax row;
// the header takes the counter's own totals and the line discount, weight and solvent.
TEST_F(CounterSave, TheLinesUpToTheLastUsedAndTheTaxRowsInUseAreWritten) {
    Sale s = sale(terms);
    add(s.doc, "10", "4", "Filters", "GOODS");
    s.doc.line(1).retail = n("50");
    s.doc.line(1).per = n("10");
    // Weight and solvent are per unit and the header holds the totals: 10 x 0.125 is 1.250 and 10
    // x 0.5 is 5.00.
    s.doc.line(1).weight = n("0.125");
    s.doc.line(1).solvent = n("0.5");
    add(s.doc, "1", "10", "Oil", "GOODS");
    s.doc.line(2).retail = n("10");
    s.doc.line(5).qty = n("1");
    s.doc.line(5).desc = "Labour";
    s.doc.line(5).sanal = "LABOUR";
    s.doc.line(5).each = s.doc.line(5).amount = s.doc.line(5).retail = n("5");
    s.doc.line(5).taxcode = " 0";
    // A line set by hand does not reach the totals, so its 5 is added to the goods of tax code 0
    // and to the document's value here. The save stores the totals it is given.
    s.doc.tax_anal[0].cgoods = s.doc.tax_anal[0].goods = n("5");
    s.doc.value += n("5");
    const std::string code = s.doc.tcode;
    auto r = store(s, terms, "P");
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(rows("sl_td", code), 5);
    EXPECT_EQ(rows("sl_tx", code), 2) << "codes 0 and 1; 99 others unused";
    EXPECT_EQ(field(code, TH::th_value), "65.00");  // 40 + 10 + 5 net, 10.00 tax
    EXPECT_EQ(field(code, TH::th_cdisclt), "10.00") << "retail 50 per 10 of 10 units, sold for 40";
    EXPECT_EQ(field(code, TH::th_weight), "1.250");
    EXPECT_EQ(field(code, TH::th_solvent), "5.00");
    EXPECT_EQ(field(code, TH::th_dispute), "N");
}

TEST_F(CounterSave, AReopenedSaleIsPostedUnderItsOwnCodeWithItsRowsReplaced) {
    const std::string widget = item("WIDGET");
    receive(widget, "10", "4.00");
    Sale s = sale(terms);
    add(s.doc, "2", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    add(s.doc, "1", "10", "Fitting", "GOODS");
    const std::string code = s.doc.tcode;
    ASSERT_TRUE(store(s, terms, "S"));
    EXPECT_EQ(in_stock(widget), n("10")) << "saving moves no stock";

    // load_sale is given no code: it takes the sale whose header the cursor stands on, so this
    // call must come first.
    header(*ds, code);
    Sale again = empty_sale();
    ASSERT_TRUE(load_sale(book(), again, settings));
    EXPECT_EQ(again.doc.tran_status, "S");
    // The totals do not follow when a line is blanked. The 10 of goods and 2 of tax that went with
    // it are taken off below, from 60 to 50 and from 12 to 10.
    again.doc.line(2) = sales::DocLine{};  // the fitting taken off
    again.doc.tax_anal[1].cgoods = again.doc.tax_anal[1].goods = n("50");
    again.doc.tax_anal[1].ctax[0] = again.doc.tax_anal[1].tax[0] = n("10");
    again.doc.value = n("50");
    again.doc.tax = n("10");
    auto r = store(again, terms, "P");
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->tcode, code);
    EXPECT_TRUE(stored(code));
    // The two rows saved before are replaced, not added to: one line and one cost are left.
    EXPECT_EQ(rows("sl_td", code), 1);
    EXPECT_EQ(rows("sl_tc", code), 1);
    EXPECT_EQ(field(code, TH::th_hist), "C");
    EXPECT_EQ(text::trim(field(code, TH::th_ref)), "100");
    EXPECT_EQ(field(code, TH::th_value), "60.00");
    // The stock moves once, at posting: 10 less 2.
    EXPECT_EQ(in_stock(widget), n("8"));
    // 50 of goods and 10 of tax, charged only now that the sale is posted.
    EXPECT_EQ(balance(terms), n("60"));
}

TEST_F(CounterSave, TheAccountCustomerIsAskedAboutThePaymentByItsTerms) {
    // Terms 0 and 1 get an offer from the posting itself and no question. Terms 2 to 4 get no
    // offer but are asked instead, with a question that speaks of a refund when the document is a
    // credit.
    struct Case {
        int termst;
        const char* qty;
        bool offer;
        const char* question;
    } cases[] = {
        {0, "1", true, ""},  {1, "1", true, ""},  {2, "1", false, paying_now_text},
        {3, "1", false, paying_now_text}, {4, "-1", false, refund_now_text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.termst);
        // The terms are changed on the customer's record, which store() reads again for each case.
        db::Cursor& ac = table("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(terms));
        ac.replace("ac_termst", Value(Decimal(c.termst)));
        Sale s = sale(terms);
        add(s.doc, c.qty, "10", "Bulb", "GOODS");
        auto r = store(s, terms, "P");
        ASSERT_TRUE(r) << r.reason();
        ASSERT_TRUE(r->posted);
        EXPECT_EQ(r->posted->offer != sales::AfterPosting::none, c.offer);
        EXPECT_EQ(r->payment_question, c.question);
    }
    // An internal account has nothing to pay, so no question is put.
    Sale in = sale(internal);
    add(in.doc, "1", "10", "Bulb", "GOODS");
    auto r = store(in, internal, "P");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->payment_question, "");
}

TEST_F(CounterSave, ARefusedPostStoresNothingAndTakesNoNumber) {
    // With no default analysis and no suspense account, the amount under NOACCT has nowhere to go
    // and the post has to be refused.
    set_text(data::ac_st::nl_default_sales_analysis, "");
    set_slot(data::ac_st::nl_suspense, 0, "");
    Sale s = sale(terms);
    add(s.doc, "1", "10", "Bulb", "GOODS");
    add(s.doc, "1", "10", "Mystery", "NOACCT");
    // ac_st is in the snapshot because the document number sequences are kept there; a number
    // taken and then not used would change it.
    const std::string before = snapshot({"sl_th", "sl_td", "sl_tx", "sl_tc", "nl_th", "sl_ac", "ac_st"});
    auto r = store(s, terms, "P");
    ASSERT_FALSE(r);
    EXPECT_NE(r.reason().find(", line 2: "), std::string::npos) << r.reason();
    EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_tx", "sl_tc", "nl_th", "sl_ac", "ac_st"}), before);
    EXPECT_NE(s.tcode(), "0") << "the sale stays in the window";
    // A view-only counter user stores nothing and is told nothing.
    change([](frame::CompanyContext& c) { c.user_profile[11] = '3'; });
    Sale v = sale(terms);
    add(v.doc, "1", "10", "Bulb", "GOODS");
    // Taken after the sale is made up, so that only what the refused save does can make a
    // difference.
    const std::string viewing = snapshot({"sl_th", "sl_td", "sl_tx", "sl_tc", "nl_th", "sl_ac", "ac_st"});
    auto refused = store(v, terms, "S");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "");
    EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_tx", "sl_tc", "nl_th", "sl_ac", "ac_st"}), viewing);
}

// The customer held by another process: the post waits its bounded wait, is refused and
// stores nothing; once let go the same sale posts.
TEST_F(CounterSave, ACustomerHeldByAnotherProcessRefusesThePostWhole) {
    Sale s = sale(terms);
    add(s.doc, "1", "10", "Bulb", "GOODS");
    const std::string code = s.doc.tcode;
    {
        // The holder keeps the customer's record until the end of this block; the second attempt
        // below runs after it has let go.
        auto holder = acc::testing::held_elsewhere(environment().folders(), data::sl_ac::by_code, terms);
        auto r = store(s, terms, "P");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), "A record the save needs is in use by another user or form.");
        EXPECT_FALSE(stored(code));
        EXPECT_EQ(balance(terms), n("0"));
    }
    // The refused sale is posted again just as it is, without being keyed anew: 10 plus 2 tax
    // makes the balance 12.
    auto r = store(s, terms, "P");
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(balance(terms), n("12"));
}

TEST_F(CounterSave, TwoWorkstationsPostingAtOnceTakeDistinctNumbers) {
    const std::string widget = item("WIDGET");
    receive(widget, "100", "4.00");
    // The pipe is the starting gate. The children wait in read() until the last copy of its write
    // end is closed, which sets them off together.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> pids;
    for (int k = 0; k < 4; ++k) {
        Sale s = sale(terms);
        add(s.doc, "1", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
        pids.push_back(in_child([&, s](const frame::Book& b) mutable {
            // Each child inherits a copy of the write end and must close it, or its own copy would
            // keep the gate shut for good.
            close(go[1]);
            char byte;
            // Nothing is ever written, so read() returning 0 at end of file is the signal to go.
            // Only a negative result is an error.
            if (read(go[0], &byte, 1) < 0) _exit(1);
            for (int j = 0; j < 5; ++j) {
                // The sale keyed before the fork is the pattern. Each round posts a copy under a
                // transaction code of its own, because a save empties the sale it stores.
                Sale one = s;
                one.doc.tcode = sales::new_transaction_code(b);
                auto a = read_account(b, "TERMS");
                auto r = save_sale(b, one, *a, read_counter_settings(b), "P");
                // The exit code tells the parent what went wrong: 3 for a refused sale, 1 for the
                // pipe. _exit ends the child without running the test program's own clean-up.
                if (!r) _exit(3);
            }
            _exit(0);
        }));
    }
    close(go[0]);
    // Closing the parent's write end opens the gate, so it comes after all four children have been
    // started.
    close(go[1]);
    for (pid_t pid : pids) EXPECT_EQ(acc::testing::exit_code_of(pid), 0);
    db::DataSession data(environment());
    db::Cursor& th = data.open("sl_th");
    std::set<std::string> refs;
    int posted = 0;
    th.set_order(TH::by_code);
    th.scan("", [&](db::Cursor& r) {
        ++posted;
        refs.insert(r.text(TH::th_ref));
        return true;
    });
    // Four children with five sales each make 20. Each is 25 plus 5 tax, so the balance is 600,
    // and one widget a sale leaves 80 of 100.
    EXPECT_EQ(posted, 20);
    EXPECT_EQ(refs.size(), 20u) << "every sale its own number";
    EXPECT_EQ(balance(terms), n("600"));
    EXPECT_EQ(in_stock(widget), n("80"));
}

// Another workstation receiving the sale's item while holding its record, after the sale's
// lines were keyed: the post waits for the record and moves the stock as the receipt left
// it, not as it stood when the sale was keyed.
TEST_F(CounterSave, AnItemChangedByAnotherProcessBeforeThePostIsPostedAsItThenStands) {
    const std::string widget = item("WIDGET");
    receive(widget, "100", "4.00");
    Sale s = sale(terms);
    add(s.doc, "25", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    add(s.doc, "5", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    // The receiver writes to this pipe once it has the record locked, so that the post below
    // cannot start before the item is held.
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t receiver = in_child([&](const frame::Book& b) {
        db::Cursor& st = b.data.open("sc_st");
        st.set_order(data::sc_st::by_code);
        if (!st.seek_exact(widget) || !st.lock_record()) throw std::runtime_error("could not hold the item");
        if (write(held[1], "h", 1) != 1) throw std::runtime_error("pipe");
        // Long enough for the post to begin and meet the lock. The receipt is booked after the
        // wait, still under the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        stock::StockMove m;
        m.cscode = widget;
        m.type = stock::received_from_supplier;
        m.quantity = n("50");
        m.cost_price = n("6.00");
        m.sell_price = Decimal(25);
        m.date = Date::from_ymd(2025, 3, 2);
        if (!stock::sc_put_stock(b, m)) throw std::runtime_error("receipt refused");
        st.unlock_record();
    });
    char byte;
    ASSERT_EQ(read(held[0], &byte, 1), 1);
    auto r = store(s, terms, "P");
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(acc::testing::exit_code_of(receiver), 0);
    // 100 held, 50 received and 30 sold leave 120. A post working from the quantity as keyed would
    // lose the receipt and leave 70.
    EXPECT_EQ(in_stock(widget), n("120"));
    // The total cost is 100 x 4 + 50 x 6 = 700, less 30 x 4 = 120. The sale goes out at the cost
    // on its lines, not at a new average.
    EXPECT_EQ(stock_record(widget).number(data::sc_st::st_tot_cst), n("580")) << "700 received, 30 sold at 4.00";
}

TEST_F(CounterSave, APostingKilledHalfWayLeavesAllOfTheSaleOrNone) {
    const std::string widget = item("WIDGET");
    receive(widget, "5000", "1.00");
    // The seed is fixed, so the delays are the same in each run. How far the posting gets in that
    // time still varies, and either outcome is accepted.
    std::mt19937 random(20251231);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Sale s = sale(terms);
        // A hundred lines make the posting long enough to be caught in the middle. They come to
        // 200 of goods and 40 of tax, the 240 checked below.
        for (int k = 0; k < 100; ++k) add(s.doc, "1", "2", "Widget " + std::to_string(k), "GOODS", widget, "1.00");
        const std::string code = s.doc.tcode;
        // Read anew in each round, since an earlier round may have been posted before its kill.
        const Decimal stock_before = in_stock(widget), balance_before = balance(terms);
        const pid_t pid = in_child([&](const frame::Book& b) {
            auto a = read_account(b, "TERMS");
            auto r = save_sale(b, s, *a, read_counter_settings(b), "P");
            if (!r) throw std::runtime_error(r.reason());
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 300));
        kill(pid, SIGKILL);
        // Waits until the process is really gone before the files are read.
        waitpid(pid, nullptr, 0);
        // The header decides which outcome is expected: without it there must be no rows and no
        // movements, with it the whole sale.
        if (!stored(code)) {
            EXPECT_EQ(rows("sl_td", code), 0);
            EXPECT_EQ(rows("sl_tc", code), 0);
            EXPECT_EQ(in_stock(widget), stock_before);
            EXPECT_EQ(balance(terms), balance_before);
        } else {
            EXPECT_EQ(rows("sl_td", code), 100);
            EXPECT_EQ(rows("sl_tc", code), 100);
            EXPECT_EQ(in_stock(widget), stock_before - n("100"));
            EXPECT_EQ(balance(terms), balance_before + n("240"));
        }
    }
}

TEST_F(CounterSave, BookingOutNumbersOnAfterTheJobsLastItemAndSkipsComments) {
    db::Cursor& jc = table("gw_jc");
    // The job already has item 7, so the two part lines become 8 and 9.
    jc.append({{"jc_jcode", Value("J100    ")}, {"jc_jitem", Value("  7")}, {"jc_status", Value(Decimal(4))}});
    const std::string widget = item("WIDGET");
    Sale s = sale(terms);
    add(s.doc, "2", "25", "WIDGET              Widgets", "GOODS", widget, "4.00");
    s.doc.line(2).desc = "Fitted to the van";  // a comment line
    add(s.doc, "1", "10", "Fitting", "GOODS");
    s.jcode = "J100";
    // gw_jc is left out on purpose, being the table the book-out is meant to change.
    const std::string before = snapshot({"sl_th", "sl_td", "sl_tc", "sc_mo", "nl_th"});
    auto r = book_out(book(), s);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(*r, (std::vector<std::string>{"  8", "  9"}));
    EXPECT_EQ(snapshot({"sl_th", "sl_td", "sl_tc", "sc_mo", "nl_th"}), before) << "no posting, no stock";
    db::DataSession data(environment());
    db::Cursor& lines = data.open("gw_jc");
    lines.set_order(data::gw_jc::by_job_line);
    // The key is the job code padded to eight characters, then the item right-aligned in three.
    ASSERT_TRUE(lines.seek_exact("J100      8"));
    EXPECT_EQ(lines.number("jc_qty_req"), n("2"));
    EXPECT_EQ(lines.number("jc_qty_bko"), n("2"));
    EXPECT_EQ(lines.number("jc_status"), n("7"));
    // Value and cost are for the whole line: 2 x 25 is 50 and 2 x 4 is 8.
    EXPECT_EQ(lines.number("jc_value"), n("50"));
    EXPECT_EQ(lines.number("jc_cost"), n("8"));
    EXPECT_EQ(lines.number("jc_taxcode"), n("1"));
    EXPECT_EQ(text::trim(lines.text("jc_scode")), text::trim(widget));

    // A reopened saved sale booked out goes whole.
    Sale saved = sale(terms);
    add(saved.doc, "1", "10", "Bulb", "GOODS", widget, "1.00");
    const std::string code = saved.doc.tcode;
    ASSERT_TRUE(store(saved, terms, "S"));
    header(*ds, code);
    Sale again = empty_sale();
    ASSERT_TRUE(load_sale(book(), again, settings));
    again.jcode = "J100";
    ASSERT_TRUE(book_out(book(), again));
    // Once its lines are on the job, the saved sale goes with its header, lines, costs and tax
    // rows, so that it cannot be charged a second time.
    EXPECT_FALSE(stored(code));
    for (const char* t : {"sl_td", "sl_tc", "sl_tx"}) EXPECT_EQ(rows(t, code), 0) << t;
}

// A book-out is all or nothing: a part line the job cannot take (its description wider
// than the job line's) refuses it with the lines before it unwritten, and the next
// book-out goes through.
TEST_F(CounterSave, ABookOutRefusedPartWayLeavesTheJobAsItWas) {
    auto job_lines = [&] {
        int n = 0;
        db::DataSession data(environment());
        db::Cursor& lines = data.open("gw_jc");
        lines.set_order(data::gw_jc::by_job_line);
        // The callback counts a row and returns true to carry on; the padded job code keeps the
        // scan to this job.
        lines.scan("J200    ", [&](db::Cursor&) { return ++n, true; });
        return n;
    };
    Sale s = sale(terms);
    add(s.doc, "1", "10", "Fitting", "GOODS");
    add(s.doc, "1", "10", std::string(70, 'x'), "GOODS");
    s.jcode = "J200";
    EXPECT_FALSE(book_out(book(), s));
    EXPECT_EQ(job_lines(), 0);
    // The refusal has left the sale as it was, so shortening the one description is enough for it
    // to go through.
    s.doc.line(2).desc = "Bulb";
    ASSERT_TRUE(book_out(book(), s));
    EXPECT_EQ(job_lines(), 2);
}

// In J203 "9  " sorts after " 12", because a space comes before a digit, yet 12 is higher. In J204
// "AB " is no number and is passed over. In J205 "040" and " 40" are both 40. A job without lines
// gives 0, so its first item would be 1.
TEST_F(CounterSave, TheJobsHighestItemIsFoundWhateverItsItemsLookLike) {
    // Each job holds the items given; the highest is taken by value, also where an item
    // typed otherwise than the book-out writes it sorts above the highest.
    const struct {
        const char* job;
        std::vector<const char*> items;
        int highest;
    } cases[] = {
        {"J201", {}, 0},
        {"J202", {"  7", " 12", "  9"}, 12},
        {"J203", {" 12", "9  "}, 12},
        {"J204", {"  3", "AB "}, 3},
        {"J205", {" 40", "040", "  5"}, 40},
        {"J206", {"  2", "999"}, 999},
    };
    // The lines of all the jobs are on file before the first is asked about, so an answer that
    // strayed into a neighbouring job would show, above all for the empty J201.
    db::Cursor& jc = table("gw_jc");
    for (const auto& c : cases)
        for (const char* it : c.items)
            jc.append({{"jc_jcode", Value(text::pad_right(c.job, 8))}, {"jc_jitem", Value(std::string(it))},
                       {"jc_status", Value(Decimal(4))}});
    for (const auto& c : cases)
        EXPECT_EQ(purchase::po_job_highest_line(book(), text::pad_right(c.job, 8)), c.highest) << c.job;
}

TEST_F(CounterSave, TheReceiptShowsTheLinesTotalsTaxAndPayment) {
    Sale s = sale(cash);
    add(s.doc, "2", "12", "Wiper blades", "GOODS");
    auto r = store(s, cash, "P");
    ASSERT_TRUE(r);
    // The receipt is made from the stored document, by the code the save returned. It shows 2 x 12
    // = 24.00, tax of 4.80 and 28.80 in total.
    const std::string text = receipt_text(book(), r->tcode);
    for (const char* want : {"Invoice 100", "2.00 Wiper blades", "24.00", "Sub total", "4.80", "Total", "28.80"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    // A code with no document gives an empty text, not an error.
    EXPECT_EQ(receipt_text(book(), "99999998"), "");
}

}  // namespace
}  // namespace acc::counter
