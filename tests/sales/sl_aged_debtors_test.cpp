// The aged debtors over posted books: the position now (columns, the ledger's totals,
// the department, dispute and credit filters, the pages handed over), the position at an
// earlier date rebuilt from the allocations (equal to the position now at today), and the
// period ends of the account-period methods.
#include <gtest/gtest.h>

#include "sales/reports/sl_aged_debtors.h"
#include "sales/sl_alloc.h"
#include "sales/sl_delete.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::aged_text;
using acc::testing::AgedCapture;
using testing::d;
using testing::n;

class SlAgedDebtorsTest : public acc::testing::SalesReportTest {
protected:
    AgedCapture run(AgedAsk ask, size_t page = 64, size_t room = 0) {
        AgedCapture got;
        got.rows_left = room;
        auto r = aged_debtors(book(), ask, got, page);
        EXPECT_TRUE(r) << r.reason();
        if (r) last = *r;
        return got;
    }
    void allocate(const std::string& from, const std::string& to, Date on) {
        auto r = sl_allocate(book(), from, to, std::nullopt, on);
        ASSERT_TRUE(r) << r.reason();
    }
    Decimal ledger_balance() {
        Decimal sum;
        for (const std::string& a : {cash, terms, internal}) sum += balance(a);
        return sum;
    }
    AgedTotals last;
};

// Method 1 at 14 March 2025: each item in its column, a payment's allocation taken off,
// a credit note left open; the grand total is what the ledger's balances hold.
TEST_F(SlAgedDebtorsTest, NowAgesOpenItemsAndAddsUpToTheLedger) {
    invoice(terms, "100.00", d(2025, 3, 10));
    invoice(terms, "200.00", d(2025, 2, 10));
    const std::string old = invoice(terms, "300.00", d(2024, 12, 1));
    allocate(payment(terms, "-50.00", d(2025, 3, 5)), old, d(2025, 3, 5));
    invoice(cash, "40.00", d(2025, 1, 10));
    credit(cash, "-10.00");

    AgedAsk ask;
    ask.items = true;
    const AgedCapture now = run(ask);
    EXPECT_FALSE(now.started.past);
    EXPECT_EQ(now.started.reference, d(2025, 3, 14));
    ASSERT_EQ(now.rows.size(), 2u);
    EXPECT_EQ(text::trim(now.rows[0].accno), "CASH") << "in code order";
    EXPECT_EQ(aged_text(*now.find("CASH")), "-10.00 0.00 40.00 0.00 = 30.00");
    EXPECT_EQ(aged_text(*now.find("TERMS")), "100.00 200.00 0.00 250.00 = 550.00");
    EXPECT_EQ(now.find("TERMS")->items.size(), 3u) << "the settled payment is not open";
    EXPECT_EQ(last.total, n("580.00"));
    EXPECT_EQ(last.total, ledger_balance());
    EXPECT_EQ(last.columns[3], n("250.00"));

    // Handed over a page at a time.
    const AgedCapture paged = run(ask, 1);
    EXPECT_EQ(paged.pages, (std::vector<size_t>{1, 1}));
    // A sink that tells its room takes batches of that many accounts read, each handed
    // over once aged, whatever the page size; the accounts without a balance are read
    // but not aged.
    const AgedCapture roomy = run(ask, 64, 2);
    EXPECT_EQ(roomy.pages, (std::vector<size_t>{1, 1}));

    // The position rebuilt at that day, run the next day, is the same account by account.
    at_clock(d(2025, 3, 15));
    ask.as_at = d(2025, 3, 14);
    const AgedCapture past = run(ask);
    EXPECT_TRUE(past.started.past);
    ASSERT_EQ(past.rows.size(), now.rows.size());
    for (size_t k = 0; k < now.rows.size(); ++k) {
        EXPECT_EQ(aged_text(past.rows[k]), aged_text(now.rows[k])) << now.rows[k].accno;
        EXPECT_EQ(past.rows[k].items.size(), now.rows[k].items.size() + (k == 1 ? 1 : 0))
            << "the settled payment is read back too";
    }
}

TEST_F(SlAgedDebtorsTest, NowFiltersDepartmentDisputeAndCredit) {
    const std::string a = invoice(terms, "100.00", d(2025, 3, 1));
    const std::string b = invoice(terms, "60.00", d(2025, 3, 2));
    set_field(a, "th_dept", Value("NORTH"));
    set_field(b, "th_dispute", Value("Y"));
    credit(cash, "-25.00");

    AgedAsk ask;
    EXPECT_EQ(aged_text(*run(ask).find("TERMS")), "160.00 0.00 0.00 0.00 = 160.00");
    EXPECT_EQ(aged_text(*run(ask).find("CASH")), "-25.00 0.00 0.00 0.00 = -25.00");
    ask.department = "NORTH";
    AgedCapture got = run(ask);
    EXPECT_EQ(got.rows.size(), 1u) << "the credit note has no department";
    EXPECT_EQ(aged_text(*got.find("TERMS")), "100.00 0.00 0.00 0.00 = 100.00");
    ask.department = std::string(8, ' ');
    got = run(ask);
    EXPECT_EQ(aged_text(*got.find("TERMS")), "60.00 0.00 0.00 0.00 = 60.00");
    ask.exclude_disputed = true;
    ask.exclude_in_credit = true;
    got = run(ask);
    EXPECT_EQ(got.find("TERMS"), nullptr) << "its only item without a department is in dispute";
    EXPECT_EQ(got.find("CASH"), nullptr) << "in credit";
    EXPECT_EQ(last.total, Decimal(0));
    EXPECT_EQ(last.accounts, 0);
}

// At 28 February: allocations after the date are not taken off, on it they are; a
// payment dated later is not counted; a customer settled since still owes; a deleted item
// never counts; a deduction is left out of the value.
TEST_F(SlAgedDebtorsTest, AsAtRebuildsWhatWasOwedFromTheAllocations) {
    const Date as_at = d(2025, 2, 28);
    const std::string a = invoice(terms, "100.00", d(2025, 2, 1));
    allocate(payment(terms, "-100.00", d(2025, 3, 5)), a, d(2025, 3, 5));
    const std::string gone = invoice(terms, "30.00", d(2025, 2, 5));
    ASSERT_TRUE(sl_delete_transaction(book(), gone));
    const std::string b = invoice(cash, "60.00", d(2025, 2, 1));
    allocate(payment(cash, "-60.00", d(2025, 2, 20)), b, as_at);
    const std::string past = customer("PAST", 1, 1);
    const std::string c = invoice(past, "80.00", d(2025, 1, 15));
    allocate(payment(past, "-80.00", d(2025, 3, 1)), c, d(2025, 3, 1));
    const std::string cis_customer = customer("CIS", 1, 1);
    Doc doc{.acode = cis_customer, .lines = {{"120.00"}}, .cisded = "20.00", .cisrte = "20"};
    doc.date = d(2025, 2, 20);
    ASSERT_TRUE(sl_post_invoice(book(), document(doc), "N"));

    // Paid in two parts, one before the date and one after.
    const std::string twice = customer("TWICE", 1, 1);
    const std::string e = invoice(twice, "100.00", d(2025, 2, 3));
    allocate(payment(twice, "-40.00", d(2025, 2, 10)), e, d(2025, 2, 10));
    allocate(payment(twice, "-60.00", d(2025, 3, 5)), e, d(2025, 3, 5));
    // Dated on the as-at date, and the day after.
    const std::string edge = customer("EDGE", 1, 1);
    invoice(edge, "25.00", as_at);
    invoice(edge, "45.00", as_at.add_days(1));

    AgedAsk ask;
    ask.as_at = as_at;
    ask.items = true;
    const std::string before = snapshot({"sl_ac", "sl_th", "sl_ta", "nl_th", "ac_st"});
    const AgedCapture got = run(ask);
    EXPECT_EQ(snapshot({"sl_ac", "sl_th", "sl_ta", "nl_th", "ac_st"}), before) << "it only reads";
    ASSERT_NE(got.find("TWICE"), nullptr);
    EXPECT_EQ(aged_text(*got.find("TWICE")), "60.00 0.00 0.00 0.00 = 60.00");
    EXPECT_TRUE(got.started.past);
    EXPECT_EQ(got.find("CASH"), nullptr) << "settled on the as-at date";
    EXPECT_EQ(aged_text(*got.find("TERMS")), "100.00 0.00 0.00 0.00 = 100.00");
    EXPECT_EQ(got.find("TERMS")->items.size(), 1u) << "neither the later payment nor the deleted invoice";
    ASSERT_NE(got.find("PAST"), nullptr) << "settled since";
    EXPECT_EQ(aged_text(*got.find("PAST")), "0.00 80.00 0.00 0.00 = 80.00");
    EXPECT_EQ(aged_text(*got.find("CIS")), "100.00 0.00 0.00 0.00 = 100.00");
    EXPECT_EQ(got.find("CIS")->items.at(0).value, n("100.00"));
    ASSERT_NE(got.find("EDGE"), nullptr) << "dated on the as-at date";
    EXPECT_EQ(aged_text(*got.find("EDGE")), "25.00 0.00 0.00 0.00 = 25.00");
    EXPECT_EQ(balance(past), Decimal(0)) << "settled today";
    EXPECT_EQ(last.total, n("365.00"));

    // Without the items, the summary's accounts and figures are the same.
    ask.items = false;
    const AgedCapture summary = run(ask);
    ASSERT_EQ(summary.rows.size(), got.rows.size());
    for (size_t k = 0; k < got.rows.size(); ++k) {
        EXPECT_EQ(summary.rows[k].accno, got.rows[k].accno);
        EXPECT_EQ(aged_text(summary.rows[k]), aged_text(got.rows[k])) << got.rows[k].accno;
        EXPECT_EQ(summary.rows[k].overdue, got.rows[k].overdue) << got.rows[k].accno;
    }
    EXPECT_EQ(last.total, n("365.00"));
}

// Asked for no items, the position now is summed inside the database; under every method
// it is the one the items added one by one give: columns, totals, overdue and counts.
TEST_F(SlAgedDebtorsTest, NowSummedIsTheItemsAddedUp) {
    for (const Date t : {d(2025, 3, 20), d(2025, 3, 14), d(2025, 2, 13), d(2025, 2, 12), d(2025, 1, 14),
                         d(2025, 1, 13), d(2024, 12, 14), d(2024, 12, 13), d(2024, 11, 30), d(2023, 6, 1)}) {
        invoice(terms, "10.01", t);
        invoice(cash, "7.50", t);
    }
    const std::string old = invoice(terms, "300.00", d(2024, 12, 1));
    allocate(payment(terms, "-50.00", d(2025, 3, 5)), old, d(2025, 3, 5));
    credit(cash, "-12.34");
    payment(cash, "-3.21", d(2025, 2, 1));
    for (int method = 1; method <= 6; ++method) {
        AgedAsk ask;
        ask.method = method;
        ask.items = true;
        const AgedCapture items = run(ask);
        const AgedTotals by_item = last;
        ask.items = false;
        const AgedCapture summed = run(ask);
        ASSERT_EQ(summed.rows.size(), items.rows.size()) << method;
        for (size_t k = 0; k < items.rows.size(); ++k) {
            EXPECT_EQ(aged_text(summed.rows[k]), aged_text(items.rows[k])) << method;
            EXPECT_EQ(summed.rows[k].overdue, items.rows[k].overdue) << method;
        }
        EXPECT_EQ(last.columns, by_item.columns) << method;
        EXPECT_EQ(last.overdue, by_item.overdue) << method;
        EXPECT_EQ(last.items, by_item.items) << method;
        EXPECT_EQ(last.accounts, by_item.accounts) << method;
    }
}

TEST_F(SlAgedDebtorsTest, AccountPeriodsEndsOfTheRunsDate) {
    for (Date t : {d(2025, 2, 1), d(2025, 1, 31), d(2024, 12, 15), d(2024, 11, 30)}) invoice(terms, "10.00", t);
    AgedAsk ask;
    ask.method = 3;
    // Now: the ends of February, January and December 2025/2024.
    AgedCapture got = run(ask);
    EXPECT_EQ(got.started.period_ends, (std::array<Date, 3>{d(2025, 2, 28), d(2025, 1, 31), d(2024, 12, 31)}));
    EXPECT_EQ(aged_text(*got.find("TERMS")), "0.00 10.00 10.00 20.00 = 40.00");
    // At 15 February: the three periods before February.
    ask.as_at = d(2025, 2, 15);
    got = run(ask);
    EXPECT_EQ(got.started.period_ends, (std::array<Date, 3>{d(2025, 1, 31), d(2024, 12, 31), d(2024, 11, 30)}));
    EXPECT_EQ(aged_text(*got.find("TERMS")), "10.00 10.00 10.00 10.00 = 40.00");
    // The first periods on file: fewer than three before; the older debt stays in the
    // last column that has an end.
    ask.method = 3;
    ask.as_at = d(2024, 2, 15);
    invoice(cash, "5.00", d(2024, 1, 10));
    got = run(ask);
    EXPECT_EQ(got.started.period_ends, (std::array<Date, 3>{d(2024, 1, 31), Date(), Date()}));
    EXPECT_EQ(aged_text(*got.find("CASH")), "0.00 5.00 0.00 0.00 = 5.00");
}

}  // namespace
}  // namespace acc::sales
