// The sales commission over the standard ledger with representatives marked on it: the
// documents counted (posted invoices, debit and credit notes with commission), every
// sub-period kind, the detail rows with a customer not on file, one representative chosen,
// an employee without the role and an id on no employee; then both layouts printed, and
// the report run by name as another ledger's window runs it.
#include <gtest/gtest.h>

#include "sales/reports/sl_commission.h"
#include "sales/windows/sc_sales_commission.h"
#include "sales/windows/sl_windows.h"
#include "support/book_fixture.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

// Collects what commission() hands over so that it can be checked afterwards. rep() must come
// first for each representative: the other three calls work on reps.back(), which needs an entry
// to exist.
struct Capture : CommissionSink {
    struct Got {
        CommissionRep rep;
        std::vector<CommissionPeriod> periods;
        std::vector<CommissionDoc> docs;
    };
    std::vector<Got> reps;
    void rep(const CommissionRep& r) override { reps.push_back({r, {}, {}}); }
    void periods(std::span<const CommissionPeriod> p) override {
        // Rows are added to those already held, not put in their place, so a representative whose
        // rows arrive in several spans still ends up with all of them in order.
        reps.back().periods.insert(reps.back().periods.end(), p.begin(), p.end());
    }
    void documents(std::span<const CommissionDoc> d) override {
        reps.back().docs.insert(reps.back().docs.end(), d.begin(), d.end());
    }
    // The closing call must name the representative opened last, which catches output of two
    // representatives running into each other.
    void rep_end(const CommissionRep& r) override { EXPECT_EQ(r.id, reps.back().rep.id); }
};

// The marks add up to the figures the tests expect. Alan has net 100 - 20 + 500 = 580 and
// commission 10 - 2 + 25 = 33; Beth has net 300 and commission 15 + 1 = 16.
class CommissionTest : public acc::testing::DaybookWindowTest {
protected:
    void SetUp() override {
        DaybookWindowTest::SetUp();
        register_sales_windows(registry);
        create("em_ed");
        ds->open("em_ed");
        // The last argument is the representative flag. Carl's is blank, so his marked invoice of
        // 50.00 commission must not show up anywhere.
        employee("1", "ALAN", "Alan", "Smith", "Y");
        employee("2", "BETH", "Beth", "Jones", "Y");
        employee("3", "CARL", "Carl", "Brown", "");
        employee("4", "DORA", "Dora", "White", "Y");
        mark(sl.c1_dec_inv, "1", "10.00");           // net 100
        mark(sl.c1_dec_cn, "1", "-2.00");            // net -20
        // From here the rows that must not count are mixed in with those that do; any of them let
        // through would change Alan's 580.00 or 33.00.
        mark(sl.c2_dec_inv_last_day, "1", "0.00");   // no commission: left out
        mark(sl.c1_jan_inv_first_day, "1", "25.00"); // net 500
        mark(sl.c1_jan_deleted, "1", "99.00");       // deleted
        mark(sl.c1_dec_pay, "1", "5.00");            // a payment
        mark(sl.c2_jan_proforma, "1", "7.00");       // a proforma
        mark(sl.c3_jan_inv, "2", "15.00");           // net 300
        mark(sl.c3_feb_inv_10, "3", "50.00");        // not a representative
        // Dora's commission and net come to nothing; Beth's document of a customer gone.
        mark(sale({c2, "H", invoice, d(2025, 1, 10), "INV2001", "Nothing", "0.00", "0.00"}), "4", "5.00");
        // This commission of -5.00 cancels the 5.00 above. Each document would count by itself, so
        // Dora is dropped on her sums and not for want of documents.
        mark(sale({c2, "H", credit_note, d(2025, 1, 11), "CRN2001", "Nothing", "0.00", "0.00"}), "4", "-5.00");
        // The document has a net of 0.00 but a commission of 1.00, so it still counts: it is the
        // commission that decides. It lifts Beth's total from 15.00 to 16.00.
        mark(sale({"   99999", "H", invoice, d(2025, 1, 12), "INV2002", "Gone", "0.00", "0.00"}), "2", "1.00");
    }
    void employee(const char* id, const char* ref, const char* first, const char* last, const char* srep) {
        ds->get("em_ed").append({{"ed_id", Value(id)}, {"ed_ref", Value(ref)}, {"ed_fname", Value(first)},
                                 {"ed_lname", Value(last)}, {"ed_srep", Value(srep)}});
    }
    // Takes a record number, either one the fixture kept in sl or one just returned by sale(), and
    // writes the representative and commission onto that ledger row.
    void mark(int64_t rec, const char* rep, const char* comm) {
        db::Cursor& th = ds->get("sl_th");
        th.go(rec);
        th.replace("th_srep", Value(rep));
        th.replace("th_comm", Value(Decimal::parse(comm)));
    }
    Capture run(CommissionAsk ask) {
        Capture got;
        const frame::Book b = ctx();
        auto r = commission(b, ask, got, 4);
        EXPECT_TRUE(r) << r.reason();
        return got;
    }
    // Both dates are included in the range: December and January together make 62 days. Leaving
    // out the last argument asks for all the representatives.
    static CommissionAsk summary(int totals, std::string who = {}) {
        return {.summary = true, .totals = totals, .from = d(2024, 12, 1), .to = d(2025, 1, 31), .who = std::move(who)};
    }
    std::string snapshot(std::initializer_list<const char*> tables) {
        return acc::testing::table_snapshot(app->environment(), tables);
    }
    using Rows = std::vector<std::tuple<Date, std::string, std::string>>;
    // Amounts become text with two decimals, so a whole list of rows can be compared in one check
    // and a mismatch prints readably.
    static Rows rows_of(const Capture::Got& g) {
        Rows out;
        for (const CommissionPeriod& p : g.periods) out.emplace_back(p.end, p.net.to_string(2), p.comm.to_string(2));
        return out;
    }
};

TEST_F(CommissionTest, SummaryByEverySubPeriodKind) {
    // The tables are recorded before the first run and compared after the last, to show that the
    // report only reads, refused runs included.
    const std::string before = snapshot({"sl_th", "sl_ac", "em_ed"});
    Capture got = run(summary(4));
    ASSERT_EQ(got.reps.size(), 2u) << "Carl is no representative, Dora's sums are nothing";
    EXPECT_EQ(got.reps[0].rep.ref, "ALAN");
    EXPECT_EQ(got.reps[0].rep.name, "Alan Smith");
    EXPECT_EQ(got.reps[0].rep.net, Decimal::parse("580.00")) << "the credit note negative, the zero commission out";
    EXPECT_EQ(got.reps[0].rep.comm, Decimal::parse("33.00"));
    // Kind 4 is monthly. Alan's December is 100 - 20 = 80.00 net with 10 - 2 = 8.00 commission,
    // and January is the single invoice of 500.00.
    EXPECT_EQ(rows_of(got.reps[0]), (Rows{{d(2024, 12, 31), "80.00", "8.00"}, {d(2025, 1, 31), "500.00", "25.00"}}));
    EXPECT_EQ(rows_of(got.reps[1]), (Rows{{d(2024, 12, 31), "0.00", "0.00"}, {d(2025, 1, 31), "300.00", "16.00"}}))
        << "an empty month prints zeros";

    struct Case {
        int totals;
        size_t rows;
        Date first_end;
    };
    // Kind 2 gives a row a day, 31 + 31 = 62. Kind 3 gives weeks counted from the From date: 62
    // days make eight full weeks and six days over, so nine rows, the last running from 26 to 31
    // January. Kinds 1, 5 and 6 come to one row over these dates.
    for (const Case& c : {Case{1, 1, d(2025, 1, 31)}, Case{2, 62, d(2024, 12, 1)}, Case{3, 9, d(2024, 12, 7)},
                          Case{5, 1, d(2025, 1, 31)}, Case{6, 1, d(2025, 1, 31)}}) {
        SCOPED_TRACE(c.totals);
        got = run(summary(c.totals));
        ASSERT_EQ(got.reps.size(), 2u);
        const Capture::Got& alan = got.reps[0];
        ASSERT_EQ(alan.periods.size(), c.rows);
        EXPECT_EQ(alan.periods.front().end, c.first_end);
        EXPECT_EQ(alan.periods.back().end, d(2025, 1, 31)) << "the last one ends on the To date";
        Decimal net, comm;
        // The rows must add up to the representative's totals, so a document that fell between two
        // periods, or into both, would show here.
        for (const CommissionPeriod& p : alan.periods) net += p.net, comm += p.comm;
        EXPECT_EQ(net, alan.rep.net);
        EXPECT_EQ(comm, alan.rep.comm);
    }
    // Weekly from the 1st: the third week holds the credit note of the 18th.
    got = run(summary(3));
    // Index 2 is the week from 15 to 21 December, where the credit note stands alone and makes
    // both amounts negative.
    EXPECT_EQ(rows_of(got.reps[0])[2], std::make_tuple(d(2024, 12, 21), std::string("-20.00"), std::string("-2.00")));

    // One representative; one without the role; an id on no employee.
    got = run(summary(1, "2"));
    ASSERT_EQ(got.reps.size(), 1u);
    EXPECT_EQ(got.reps[0].rep.ref, "BETH");
    // Carl is an employee, so asking for him succeeds with an empty result. Id 9 below is on no
    // employee, and that is refused with a reason.
    EXPECT_TRUE(run(summary(1, "3")).reps.empty());
    Capture none;
    const frame::Book b = ctx();
    auto r = commission(b, summary(1, "9"), none);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), commission_staff_refused);
    // Kinds run from 1 to 6, so 7 is refused. The sink stays empty after both refusals, which
    // shows that the checks come before any output.
    r = commission(b, summary(7), none);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), commission_option_refused);
    EXPECT_TRUE(none.reps.empty());
    // Reversed dates: nobody.
    CommissionAsk reversed = summary(1);
    std::swap(reversed.from, reversed.to);
    // run() also expects success, so a From date after the To date counts as an empty range and
    // not as an error.
    EXPECT_TRUE(run(reversed).reps.empty());
    EXPECT_EQ(snapshot({"sl_th", "sl_ac", "em_ed"}), before);
}

TEST_F(CommissionTest, DetailRowsInDateOrderWithTheirCustomers) {
    CommissionAsk ask = summary(1);
    ask.summary = false;
    Capture got = run(ask);
    ASSERT_EQ(got.reps.size(), 2u);
    const auto& alan = got.reps[0].docs;
    // Three of Alan's marked rows survive: the zero commission, the deleted invoice, the payment
    // and the proforma are missing here as they are from the sums.
    ASSERT_EQ(alan.size(), 3u);
    EXPECT_EQ(alan[0].ref, "INV1001");
    EXPECT_EQ(alan[1].ref, "CRN0001");
    EXPECT_EQ(alan[1].type, credit_note);
    EXPECT_EQ(alan[1].net, Decimal::parse("-20.00"));
    EXPECT_EQ(alan[2].tdate, d(2025, 1, 1));
    EXPECT_EQ(text::trim(alan[0].accno), "ABB001");
    EXPECT_EQ(alan[0].name, "Abbott Office Supplies");
    const auto& beth = got.reps[1].docs;
    ASSERT_EQ(beth.size(), 2u);
    // INV2002 is dated 12 January and comes first. Its customer is not on file, so a fixed text
    // takes the place of the account code and the document is still listed.
    EXPECT_EQ(beth[0].accno, commission_customer_unknown);
    EXPECT_EQ(beth[0].name, "");
    EXPECT_EQ(text::trim(beth[1].accno), "CAR003");
}

TEST_F(CommissionTest, BothLayoutsPrintedAndRunByName) {
    // The first number picks the layout, 1 for the summary and 2 for the detail; the second is the
    // sub-period kind, here monthly.
    auto r = sc_sales_commission(ctx(), 1, 4, d(2024, 12, 1), d(2025, 1, 31), "");
    ASSERT_TRUE(r) << r.reason();
    auto p = pages();
    ASSERT_FALSE(p.empty());
    const std::vector<std::string>& first = p[0];
    // at() takes a starting column and a width, and the blanks around the text do not count:
    // "80.00" is found in a column 22 wide.
    EXPECT_EQ(at(first[0], 38, 16), "SALES COMMISSION");
    EXPECT_EQ(at(first[2], 34, 12), "Prd End Date");
    EXPECT_EQ(at(first[3], 0, 10), "ALAN");
    EXPECT_EQ(at(first[3], 10, 22), "Alan Smith");
    EXPECT_EQ(at(first[3], 34, 8), "31/12/24");
    EXPECT_EQ(at(first[3], 43, 9), "Tuesday");
    EXPECT_EQ(at(first[3], 52, 22), "80.00");
    EXPECT_EQ(at(first[3], 74, 18), "8.00");
    EXPECT_EQ(at(first[5], 56, 18), "======");
    EXPECT_EQ(at(first[6], 0, 6), "Total:");
    EXPECT_EQ(at(first[6], 52, 22), "580.00");
    EXPECT_EQ(at(first[6], 74, 18), "33.00");
    EXPECT_EQ(at(first[8], 0, 10), "BETH");
    EXPECT_EQ(text::trim(p.back().back()), "***  end of Sales Commission report  ***");

    // Grand total only: no rule, no "Total:".
    ASSERT_TRUE(sc_sales_commission(ctx(), 1, 1, d(2024, 12, 1), d(2025, 1, 31), ""));
    p = pages();
    EXPECT_EQ(at(p[0][3], 34, 8), "31/01/25");
    EXPECT_EQ(at(p[0][4], 0, 10), "BETH") << "the next representative right after";

    // The detail layout, by name with the five values.
    app->call("sc_sales_commission", {Value(2), Value(1), Value(d(2024, 12, 1)), Value(d(2025, 1, 31)), Value("2")});
    // A run by name hands back no result to test, so a refusal would show up as a message; an
    // empty list means that the report ran.
    EXPECT_TRUE(ui.message_texts().empty()) << ::testing::PrintToString(ui.message_texts());
    p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(at(p[0][2], 50, 4), "From");
    EXPECT_EQ(at(p[0][3], 0, 10), "BETH");
    EXPECT_EQ(at(p[0][3], 50, 8), "01/12/24");
    EXPECT_EQ(at(p[0][5], 0, 9), "Date");
    EXPECT_EQ(at(p[0][5], 37, 19), "Customer");
    EXPECT_EQ(at(p[0][6], 29, 8), "Unknown?");
    EXPECT_EQ(at(p[0][6], 9, 11), "Invoice");
    EXPECT_EQ(at(p[0][7], 21, 8), "INV1004");
    EXPECT_EQ(at(p[0][7], 37, 19), "Carter & Sons");
    EXPECT_EQ(at(p[0][7], 56, 18), "300.00");
    EXPECT_EQ(at(p[0][8], 74, 18), "------");
    EXPECT_EQ(at(p[0][9], 52, 22), "300.00");
    EXPECT_EQ(at(p[0][9], 74, 18), "16.00");

    // A staff id on no employee, by name: told, nothing kept.
    const int64_t kept = runs_kept();
    app->call("sc_sales_commission", {Value(1), Value(1), Value(d(2024, 12, 1)), Value(d(2025, 1, 31)), Value("9")});
    EXPECT_EQ(last_message(), commission_staff_refused);
    // The count was taken after the good runs above, so an unchanged number shows that the refused
    // run left no report behind.
    EXPECT_EQ(runs_kept(), kept);
}

TEST_F(CommissionTest, PageBreaksKeepTheRowsGoing) {
    set_slot(201, 12);  // a short page
    // Daily rows give 62 lines for each of the two representatives, far more than pages this short
    // can hold, so breaks fall in the middle of a representative.
    ASSERT_TRUE(sc_sales_commission(ctx(), 1, 2, d(2024, 12, 1), d(2025, 1, 31), ""));
    const auto p = pages();
    ASSERT_GT(p.size(), 5u);
    EXPECT_EQ(at(p[1][0], 38, 16), "SALES COMMISSION") << "each page with its heading";
    EXPECT_EQ(at(p[1][3], 0, 10), "") << "the name is not repeated";
    EXPECT_FALSE(at(p[1][3], 34, 8).empty());
    EXPECT_EQ(text::trim(p.back().back()), "***  end of Sales Commission report  ***");
}

}  // namespace
}  // namespace acc::sales
