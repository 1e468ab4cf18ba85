// The purchase analyses of the miscellaneous reports over posted books: purchases by
// department (the catch-all, a department netting to zero, notes and payments, the
// transactions in order), against the range's net purchases; nothing written.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "purchase/reports/pl_payment_terms.h"
#include "purchase/reports/pl_payments_by_type.h"
#include "purchase/reports/pl_purchases_by_area.h"
#include "purchase/reports/pl_purchases_by_dept.h"
#include "purchase/reports/pl_supplier_activity.h"
#include "purchase/reports/pl_supplier_purchase_types.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

using acc::sales::testing::d;

// Each test posts through the fixture, bends single fields of the posted rows where posting would
// not produce the case, takes a ledger() snapshot, runs the reports, and compares the snapshot
// again. Any direct change to a row has to come before the snapshot, or be undone before the
// comparison.
class PlMiscReportsTest : public acc::testing::PurchaseReportTest {
protected:
    void SetUp() override {
        PurchaseReportTest::SetUp();
        // Names come out as "NORTH office" and so on. "GONE" is deliberately not among these
        // codes, so tests can stamp it on a row to get a department that has no record.
        for (const char* code : {"NORTH", "SOUTH", "WEST"})
            tables("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value(code)},
                                    {"cd_desc", Value(std::string(code) + " office")}});
    }
    // Stamps the department straight on the posted transaction row and hands the same code back,
    // so the call can wrap invoice() or payment() in one line. The order is set first because
    // seek_exact looks the code up in the cursor's current order.
    std::string in_dept(const std::string& code, const char* dept) {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code));
        th.replace("th_dept", Value(dept));
        return code;
    }
    // Posts a document with chosen lines and one tax row worked out from them, where invoice()
    // takes just a single amount. The goods are summed before the lines are moved into the posting
    // call; after the move the vector can no longer be relied on.
    std::string doc(const std::string& acode, int type, std::vector<Line> lines, Date date) {
        Decimal goods;
        for (const Line& l : lines) goods += Decimal::parse(l.value);
        // A fifth of the goods, to the penny: lines of 100.00, 50.00 and 20.00 give goods of
        // 170.00 and tax of 34.00. Credit note lines are passed negative, so -45.00 gives tax of
        // -9.00.
        const Decimal tax = (goods / 5).round(2);
        return posted({.acode = acode, .type = type, .lines = std::move(lines),
                       .taxes = {{.code = 1, .goods = goods.to_string(2), .tax1 = tax.to_string(2)}}, .date = date});
    }
    // Transactions, their lines, suppliers, the nominal side and the code list together: a report
    // that wrote to any of these tables would make the second snapshot differ from the first.
    std::string ledger() { return snapshot({"pl_th", "pl_td", "pl_ac", "nl_th", "ac_cd"}); }
};

// Turns each callback into a line of text, so that one comparison covers content and order
// together.
struct DeptCapture : DeptSink {
    std::vector<std::string> rows;
    std::vector<std::string> trans;
    void department(const DeptRow& r) override {
        rows.push_back(r.code + "|" + r.name + "|" + r.net.to_string(2) + "|" + r.tax.to_string(2) + "|" +
                       std::to_string(r.invoices));
    }
    // Each transaction is prefixed with the code of the latest department row, so department() has
    // to arrive before that department's pages; with no row yet, rows.back() would have nothing to
    // read. The catch-all has an empty code, which leaves a bare ":" in front.
    void transactions(std::span<const DeptTran> page) override {
        for (const DeptTran& t : page)
            trans.push_back(rows.back().substr(0, rows.back().find('|')) + ":" + t.ref + " " + std::to_string(t.type) +
                            " " + text::trim(t.accno) + " " + t.name + " " + t.net.to_string(2));
    }
};

// Amounts are posted with tax included and reported net: 120.00 becomes 100.00 and 20.00 tax.
// NORTH nets to zero yet keeps its row because it has transactions, while SOUTH, with just a
// payment and a later invoice, gets none.
TEST_F(PlMiscReportsTest, PurchasesByDepartment) {
    in_dept(invoice(paper, "120.00", d(2025, 3, 3)), "NORTH");
    in_dept(invoice(haulage, "-120.00", d(2025, 3, 4)), "NORTH");
    in_dept(invoice(haulage, "60.00", d(2025, 3, 5)), "GONE");
    invoice(paper, "240.00", d(2025, 3, 6));                       // no department
    in_dept(invoice(paper, "600.00", d(2025, 4, 2)), "SOUTH");     // after the range
    in_dept(payment(paper, "50.00", d(2025, 3, 12)), "SOUTH");     // a payment counts nowhere
    const std::string before = ledger();

    // The last field asks for the transactions as well as the totals. The page size of 1 below
    // puts each transaction in a page of its own, so a department with two needs two calls.
    DeptAsk ask{d(2025, 3, 1), d(2025, 3, 31), true};
    DeptCapture cap;
    auto r = purchases_by_dept(book(), ask, cap, 1);
    ASSERT_TRUE(r) << r.reason();
    // NORTH's count is 1 because the credit note lowers the net without counting as an invoice.
    // The unknown code and the blank one share the catch-all: 50.00 + 200.00 = 250.00. It comes
    // last although its code is empty.
    EXPECT_EQ(cap.rows, (std::vector<std::string>{"NORTH|NORTH office|0.00|0.00|1",
                                                  "|No department found?|250.00|50.00|2"}));
    EXPECT_EQ(cap.trans, (std::vector<std::string>{"NORTH:SUP-INV1 1 PAPER Fenwick Paper Mills 100.00",
                                                   "NORTH:SUP-INV1 3 HAULAGE Greystone Logistics -100.00",
                                                   ":SUP-INV1 1 HAULAGE Greystone Logistics 50.00",
                                                   ":SUP-INV1 1 PAPER Fenwick Paper Mills 200.00"}));
    EXPECT_EQ(r->net.to_string(2), "250.00");
    EXPECT_EQ(r->tax.to_string(2), "50.00");
    EXPECT_EQ(r->invoices, 3);
    // The total against the range's net purchases.
    Decimal net;
    // Works the net out again from the raw rows, without the report: value less tax for types up
    // to 3, which keeps the type 4 payments out. Here that is 300.00 gross less 50.00 tax.
    tables("pl_th").scan("", [&](db::Cursor& th) {
        const Date t = th.date("th_tdate");
        const int type = static_cast<int>(th.number("th_type").to_int64());
        if (t >= d(2025, 3, 1) && t <= d(2025, 3, 31) && type <= 3)
            net += th.number("th_value") - th.number("th_tax");
        return true;
    });
    EXPECT_EQ(r->net, net.round(2));
    // Reversed dates: nothing counted.
    DeptCapture none;
    // A start after the end is an empty range and not an error: the call succeeds, no department
    // is sent and the count is zero.
    r = purchases_by_dept(book(), {d(2025, 3, 31), d(2025, 3, 1), false}, none);
    ASSERT_TRUE(r);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(r->invoices, 0);
    EXPECT_EQ(ledger(), before);
}

TEST_F(PlMiscReportsTest, DepartmentsMetInTurnEachListedWholeInPagesOfTheirOwn) {
    // Dates alternate between two departments, so each one's pages are gathered while the
    // other's fill; each department lists its own in date order, a page of two at a time.
    const char* depts[] = {"SOUTH", "NORTH", "SOUTH", "SOUTH", "NORTH", "SOUTH", "NORTH"};
    // Seven different amounts, 10.00 to 70.00, so each net identifies one document. Taken net,
    // 10.00 is 8.33, 20.00 is 16.67 and 70.00 is 58.33.
    for (int k = 0; k < 7; ++k) {
        const std::string value = std::to_string(10 * (k + 1)) + ".00";
        in_dept(invoice(paper, value.c_str(), d(2025, 3, 1 + k)), depts[k]);
    }
    // Lets the base class record the text first and then notes the page's size, so the same run
    // shows both what was listed and how it was cut into pages.
    struct Pages : DeptCapture {
        std::vector<size_t> sizes;
        void transactions(std::span<const DeptTran> page) override {
            DeptCapture::transactions(page);
            sizes.push_back(page.size());
        }
    } cap;
    auto r = purchases_by_dept(book(), {d(2025, 3, 1), d(2025, 3, 31), true}, cap, 2);
    ASSERT_TRUE(r) << r.reason();
    std::vector<std::string> nets;
    // Cuts a captured line down to the department before the first ":" and the amount after the
    // last space, dropping the reference and the supplier.
    for (const std::string& t : cap.trans) nets.push_back(t.substr(0, t.find(':')) + " " + t.substr(t.rfind(' ') + 1));
    EXPECT_EQ(nets, (std::vector<std::string>{"NORTH 16.67", "NORTH 41.67", "NORTH 58.33", "SOUTH 8.33", "SOUTH 25.00",
                                              "SOUTH 33.33", "SOUTH 50.00"}));
    // NORTH has three transactions and SOUTH four: pages of 2 and 1, then 2 and 2. No page mixes
    // departments, and a count that divides exactly brings no empty page at the end.
    EXPECT_EQ(cap.sizes, (std::vector<size_t>{2, 1, 2, 2}));
}

TEST_F(PlMiscReportsTest, DepartmentListShowsASupplierGoneFromFileAsNotFound) {
    in_dept(invoice(paper, "120.00", d(2025, 3, 3)), "NORTH");
    in_dept(invoice(haulage, "60.00", d(2025, 3, 4)), "NORTH");
    db::Cursor& ac = tables("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(haulage));
    // Changing the supplier's own key leaves the transaction holding a code that matches no
    // supplier, without touching the transaction itself.
    ac.replace("ac_acode", Value("GONE"));  // the transaction's supplier is on no record now
    DeptCapture cap;
    auto r = purchases_by_dept(book(), {d(2025, 3, 1), d(2025, 3, 31), true}, cap);
    ASSERT_TRUE(r) << r.reason();
    // The orphaned transaction still lists with its 50.00; only the supplier is replaced. The two
    // spaces after the type are what remains of a blank account code once trimmed.
    EXPECT_EQ(cap.trans, (std::vector<std::string>{"NORTH:SUP-INV1 1 PAPER Fenwick Paper Mills 100.00",
                                                   "NORTH:SUP-INV1 1  Not found? 50.00"}));
    ASSERT_TRUE(ac.seek_exact("GONE"));
    ac.replace("ac_acode", Value(haulage));  // back, for the ledger's checks
}

// Payments, refunds and bounced payments are kept as three separate sums in each row, so a wrong
// sign or a sum put in the wrong place shows up in the text.
struct PayCapture : PayTypeSink {
    std::vector<std::string> rows, trans;
    void payment_type(const PayTypeRow& r) override {
        rows.push_back(r.code + "|" + r.desc + "|" + r.sums.payments.to_string(2) + "|" + r.sums.refunds.to_string(2) +
                       "|" + r.sums.dishonoured.to_string(2) + "|" + std::to_string(r.sums.count));
    }
    void transactions(std::span<const PayTypeTran> page) override {
        for (const PayTypeTran& t : page)
            trans.push_back(std::to_string(t.type) + " " + text::trim(t.accno) + " " + t.value.to_string(2));
    }
};

// Types 4, 5 and 6 are the payment, the bounced payment and the refund here; the 900.00 invoice
// must count in none of the sums.
TEST_F(PlMiscReportsTest, PaymentsByPaymentType) {
    invoice(paper, "900.00", d(2025, 3, 1));
    payment(paper, "250.00", d(2025, 3, 5));
    payment(haulage, "40.00", d(2025, 3, 6));
    const std::string odd = payment(haulage, "10.00", d(2025, 3, 7));
    payment(paper, "70.00", d(2025, 4, 1));  // after the range
    {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(odd));
        // A payment type with no record sends this payment to the catch-all row instead of
        // dropping it.
        th.replace("th_ptype", Value("GONE"));
    }
    // The refund is saved before the bounced payment, both on 8 March, yet the listing below shows
    // type 5 before type 6, so the order there is not that of posting.
    for (int type : {6, 5}) {  // a refund and a bounced payment: stored positive
        purchase::PlMoneyEntry e = entry(type == 6 ? paper : haulage, type == 6 ? "15.00" : "250.00", d(2025, 3, 8));
        e.type = type;
        auto saved = purchase::pl_money_save(book(), e);
        ASSERT_TRUE(saved) << saved.reason();
    }
    const std::string before = ledger();
    PayCapture all;
    auto r = payments_by_payment_type(book(), {d(2025, 3, 1), d(2025, 3, 31), "", true}, all, 2);
    ASSERT_TRUE(r) << r.reason();
    // CHQ holds 250.00 + 40.00 = 290.00 of payments, the 15.00 refund and the 250.00 bounced, four
    // transactions in all. The sums are not set against each other.
    EXPECT_EQ(all.rows, (std::vector<std::string>{"CHQ|Cheque|290.00|15.00|250.00|4",
                                                  "|No payment type found?|10.00|0.00|0.00|1"}));
    EXPECT_EQ(all.trans, (std::vector<std::string>{"4 PAPER 250.00", "4 HAULAGE 40.00", "5 HAULAGE 250.00",
                                                   "6 PAPER 15.00", "4 HAULAGE 10.00"}));
    // The overall payments are 290.00 + 10.00, with neither the refund nor the bounced payment
    // taken off, although the count of 5 includes both.
    EXPECT_EQ(r->payments.to_string(2), "300.00");
    EXPECT_EQ(r->count, 5);

    // One supplier; a code on no supplier is refused.
    PayCapture one;
    // The supplier is asked for by account code, not by the internal code that the posting helpers
    // use.
    r = payments_by_payment_type(book(), {d(2025, 3, 1), d(2025, 3, 31), "PAPER", false}, one);
    ASSERT_TRUE(r);
    EXPECT_EQ(one.rows, (std::vector<std::string>{"CHQ|Cheque|250.00|15.00|0.00|2"}));
    PayCapture none;
    // "PAP" is the start of an existing code. It must be refused with a reason and not matched as
    // a prefix, and nothing may reach the sink.
    r = payments_by_payment_type(book(), {d(2025, 3, 1), d(2025, 3, 31), "PAP", false}, none);
    EXPECT_EQ(r.reason(), "No supplier with this account code found?  ");
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(ledger(), before);
}

// Joins the rows of all pages into one string, so an empty string means that no supplier was
// listed.
struct ActivityCapture : ActivitySink {
    std::string rows;
    void suppliers(std::span<const ActivityRow> page) override {
        for (const ActivityRow& r : page) rows += (rows.empty() ? "" : "; ") + text::trim(r.accno) + " " + r.total.to_string(2);
    }
};

// Kind 1 gives purchases, kind 2 payments and kind 6 both together: HAULAGE has 500.00 + 40.00 =
// 540.00. PAPER's 150.00 is 100.00 plus the credit note's 50.00, added and not subtracted.
TEST_F(PlMiscReportsTest, SupplierActivityKindsBoundsAndNoActivity) {
    invoice(paper, "120.00", d(2025, 3, 3));   // 100.00 net
    invoice(paper, "-60.00", d(2025, 3, 4));   // a credit note: 50.00 net, counted as it stands
    invoice(haulage, "600.00", d(2025, 3, 5));  // 500.00 net
    payment(haulage, "40.00", d(2025, 3, 12));
    invoice(haulage, "1200.00", d(2025, 4, 5));  // after the range
    const std::string before = ledger();
    struct Case {
        int kind;
        int min, max;
        const char* rows;
    };
    // A maximum of zero asks for the suppliers without activity. That is why kind 2 from 0 to 1000
    // leaves out PAPER, whose 0.00 lies within the bounds, while 0 to 0 lists it. Under kind 3
    // neither supplier has anything, so both appear.
    for (const Case& c : std::vector<Case>{
             {1, 0, 1000, "HAULAGE 500.00; PAPER 150.00"},
             {1, 150, 500, "HAULAGE 500.00; PAPER 150.00"},  // both bounds included
             {1, 151, 499, ""},
             {1, 600, 100, ""},                  // a minimum above the maximum lists nobody
             {2, 0, 1000, "HAULAGE 40.00"},      // the payment, without its sign
             {2, 0, 0, "PAPER 0.00"},            // no payment at all
             {2, 50, 0, "PAPER 0.00"},           // whatever the minimum
             {6, 0, 1000, "HAULAGE 540.00; PAPER 150.00"},
             {3, 0, 0, "HAULAGE 0.00; PAPER 0.00"}}) {
        ActivityCapture cap;
        auto r = supplier_activity(book(), {d(2025, 3, 1), d(2025, 3, 31), Decimal(c.min), Decimal(c.max), c.kind}, cap);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(cap.rows, c.rows) << c.kind << " " << c.min << "-" << c.max;
    }
    ActivityCapture none;
    // Kind 7 is refused as a failed result, unlike bounds that match nobody, which succeed with no
    // rows.
    EXPECT_FALSE(supplier_activity(book(), {d(2025, 3, 1), d(2025, 3, 31), {}, {}, 7}, none));
    EXPECT_EQ(ledger(), before);
}

// Needs no books, since the columns follow from the end date and the period alone. There are
// twelve columns, the last ending on the date asked for.
TEST(PlPaymentTermsColumns, MonthsQuartersAndYears) {
    struct Case {
        int period;
        const char* start;
        const char* first;
        const char* last;
    };
    // Twelve months back from the end of 2023 start in January 2023, twelve quarters in January
    // 2021 and twelve years in January 2012.
    for (const Case& c : std::vector<Case>{{1, "20230101", "20230131", "20231231"},
                                           {2, "20210101", "20210331", "20231231"},
                                           {3, "20120101", "20121231", "20231231"}}) {
        const auto cols = terms_columns({d(2023, 12, 31), c.period});
        ASSERT_TRUE(cols) << c.period;
        EXPECT_EQ(cols->start.dtos(), c.start) << c.period;
        EXPECT_EQ(cols->ends[0].dtos(), c.first) << c.period;
        EXPECT_EQ(cols->ends[11].dtos(), c.last) << c.period;
    }
    // Columns count from 0 at the oldest: ends[0] is March 2021, so four quarters on, ends[4] is
    // March 2022.
    EXPECT_EQ(terms_columns({d(2023, 12, 31), 2})->ends[4].dtos(), "20220331") << "the first quarter of 2022";
    // A period outside 1 to 3, or a blank end date, gives no columns at all, so a caller has to
    // test the result before reading it.
    EXPECT_FALSE(terms_columns({d(2023, 12, 31), 4}));
    EXPECT_FALSE(terms_columns({Date(), 1}));
}

struct TermsCapture : TermsSink {
    std::vector<TermsRow> rows;
    void suppliers(std::span<const TermsRow> page) override { rows.insert(rows.end(), page.begin(), page.end()); }
};

// The days of an invoice are its allocation date less its due date, positive when late, and they
// fall in the column of the invoice's own date. Just two of the five invoices here should count.
TEST_F(PlMiscReportsTest, PaymentAgainstTerms) {
    // Fenwick's terms: 30 days. Settled 10 days late, 10 days early; one paid on the day
    // it is dated, before its due date.
    const std::string late = invoice(paper, "120.00", d(2025, 1, 10));   // due 9 February
    const std::string early = invoice(paper, "240.00", d(2025, 2, 3));   // due 5 March
    const std::string open = invoice(paper, "60.00", d(2025, 2, 4));     // still owed
    const std::string zero = invoice(haulage, "90.00", d(2025, 2, 5));   // no terms
    const std::string on_end = invoice(paper, "30.00", d(2025, 3, 31));  // dated on the end date
    // Posts a payment allocated to the given invoice. The supplier is read from the invoice's row
    // after the seek and replaces the one first given to entry(), so the payment belongs to the
    // same account as the invoice.
    const auto settle = [&](const std::string& inv, const char* amount, Date when) {
        purchase::PlMoneyEntry e = entry(tables("pl_th").text("th_acode"), amount, when);
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        th.seek_exact(inv);
        e.acode = th.text("th_acode");
        e.allocate_to = inv;
        auto r = purchase::pl_money_save(book(), e);
        ASSERT_TRUE(r) << r.reason();
    };
    settle(late, "120.00", d(2025, 2, 19));
    settle(early, "240.00", d(2025, 2, 23));
    settle(zero, "90.00", d(2025, 2, 20));
    settle(on_end, "30.00", d(2025, 4, 20));
    // The due dates of the terms and the days the allocations were made.
    const auto dates = [&](const std::string& inv, Date due, Date allocated) {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(inv));
        th.replace({{"th_pdate", Value(due)}, {"th_ldate", Value(allocated)}});
    };
    dates(late, d(2025, 2, 9), d(2025, 2, 19));
    dates(early, d(2025, 3, 5), d(2025, 2, 23));
    // A blank allocation date: the invoice is still owed, so it has no days to count.
    dates(open, d(2025, 3, 6), Date());
    dates(zero, d(2025, 2, 5), d(2025, 2, 20));
    dates(on_end, d(2025, 4, 30), d(2025, 4, 20));
    const std::string before = ledger();
    TermsCapture cap;
    auto r = payment_to_terms(book(), {d(2025, 3, 31), 1}, cap);
    ASSERT_TRUE(r) << r.reason();
    // HAULAGE paid its invoice 15 days after the due date but, having no terms, gets no line.
    ASSERT_EQ(cap.rows.size(), 1u) << "no counted invoice: no line";
    EXPECT_EQ(text::trim(cap.rows[0].accno), "PAPER");
    std::string cells;
    // These cells are the report's totals over all suppliers, written as days/count. The twelve
    // months run from April 2024 to March 2025, so January is index 9 and February index 10.
    for (const TermsCell& c : r->cells) cells += std::to_string(c.days) + "/" + std::to_string(c.count) + " ";
    EXPECT_EQ(cells, "0/0 0/0 0/0 0/0 0/0 0/0 0/0 0/0 0/0 10/1 -10/1 0/0 ")
        << "January's +10, February's -10, none in March";
    EXPECT_EQ(cap.rows[0].cells[9].average(), 10.0);
    EXPECT_EQ(ledger(), before);
    // Paid in advance (allocated before its own date): left out.
    dates(late, d(2025, 2, 9), d(2025, 1, 9));
    TermsCapture advance;
    r = payment_to_terms(book(), {d(2025, 3, 31), 1}, advance);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cells[9].count, 0);
    EXPECT_EQ(r->cells[10].count, 1);
    EXPECT_FALSE(payment_to_terms(book(), {d(2025, 3, 31), 4}, advance)) << "a period outside 1-3";
    // Invoices alone count: the same settled document of another type is left out.
    dates(late, d(2025, 2, 9), d(2025, 2, 19));
    // Changes nothing but the type, leaving the dates that made the document count, so the type
    // alone can explain the difference in the result.
    const auto retype = [&](int type) {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(late));
        th.replace("th_type", Value(Decimal(type)));
    };
    retype(2);
    TermsCapture note;
    r = payment_to_terms(book(), {d(2025, 3, 31), 1}, note);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cells[9].count, 0);
    EXPECT_EQ(r->cells[10].count, 1);
    retype(1);  // back, for the ledger's checks
}

// A code and its description are printed only for the first pair of a code; later pairs are
// indented under it. The lines are indented further and the subtotal starts with "=", so the text
// shows the grouping as well as the amounts.
struct TypeCapture : SupplierTypeSink {
    std::vector<std::string> out;
    void pair(const SupplierTypePair& p) override {
        out.push_back((p.first ? p.code + "(" + p.desc + ") " : std::string("  ")) + text::trim(p.accno) + " " +
                      p.total.to_string(2));
    }
    void lines(std::span<const SupplierTypeLine> page) override {
        for (const SupplierTypeLine& l : page) out.push_back("    " + std::string(1, l.type) + " " + l.value.to_string(2));
    }
    void code_end(const Decimal& subtotal) override { out.push_back("  = " + subtotal.to_string(2)); }
};

// Pairs of purchase type and supplier, each with a total after the document's discount. The listed
// lines keep their full value: a line of 100.00 stands under a pair of 90.00.
TEST_F(PlMiscReportsTest, SuppliersByPurchaseType) {
    const std::string disc = doc(paper, 1, {{"100.00", "MATS"}, {"50.00", "CARR"}, {"20.00", ""}}, d(2025, 3, 3));
    doc(haulage, 1, {{"90.00", "MATS"}, {"0.00", "MATS"}}, d(2025, 3, 4));
    doc(haulage, 3, {{"-45.00", "CARR"}}, d(2025, 3, 5));
    doc(haulage, 1, {{"500.00", "MATS"}}, d(2025, 4, 5));  // after the range
    {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(disc));
        // Takes the three lines of this document to 90.00, 45.00 and 18.00 in the totals. It is
        // set on the row after posting, so the posted lines themselves stay as they were.
        th.replace("th_disc", Value(Decimal(10)));  // 10 % off the whole document
    }
    const std::string before = ledger();
    struct Case {
        int minimum;
        bool lines;
        std::vector<std::string> out;
    };
    // The minimum applies to each pair, and the subtotal adds up the pairs listed: at 0 the -45.00
    // pair is absent and CARR stays at 45.00. At 50 the blank and CARR groups vanish whole. The
    // zero-value MATS line is not listed.
    for (const Case& c : std::vector<Case>{
             {0, false, {"(Not found?) PAPER 18.00", "  = 18.00", "CARR(Carriage) PAPER 45.00", "  = 45.00",
                         "MATS(Materials) PAPER 90.00", "  HAULAGE 90.00", "  = 180.00"}},
             // The negative pair listed: the carriage group sums to zero.
             {-100, false, {"(Not found?) PAPER 18.00", "  = 18.00", "CARR(Carriage) PAPER 45.00", "  HAULAGE -45.00",
                            "  = 0.00", "MATS(Materials) PAPER 90.00", "  HAULAGE 90.00", "  = 180.00"}},
             {50, true, {"MATS(Materials) PAPER 90.00", "    I 100.00", "  HAULAGE 90.00", "    I 90.00", "  = 180.00"}}}) {
        TypeCapture cap;
        auto r = suppliers_by_purchase_type(book(), {d(2025, 3, 1), d(2025, 3, 31), c.lines, Decimal(c.minimum)}, cap);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(cap.out, c.out) << c.minimum;
    }
    TypeCapture none;
    // A range without documents succeeds with a zero total, and not even an empty group is sent.
    auto r = suppliers_by_purchase_type(book(), {d(2025, 5, 1), d(2025, 5, 31), false, {}}, none);
    ASSERT_TRUE(r);
    EXPECT_TRUE(none.out.empty());
    EXPECT_TRUE(r->is_zero());
    EXPECT_EQ(ledger(), before);

    // A pair whose supplier is on no record lists a blank code and "Supplier not found?",
    // ranked by its internal code as before.
    db::Cursor& ac = tables("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(paper));
    ac.replace("ac_acode", Value("GONE"));
    struct Named : SupplierTypeSink {
        std::vector<std::string> out;
        void pair(const SupplierTypePair& p) override {
            out.push_back(p.code + " [" + p.accno + "] " + p.name + (p.found ? "" : "?") + " " + p.total.to_string(2));
        }
    } named;
    ASSERT_TRUE(suppliers_by_purchase_type(book(), {d(2025, 3, 1), d(2025, 3, 31), false, {}}, named));
    EXPECT_EQ(named.out, (std::vector<std::string>{" [        ] Supplier not found?? 18.00",
                                                   "CARR [        ] Supplier not found?? 45.00",
                                                   "MATS [        ] Supplier not found?? 90.00",
                                                   "MATS [HAULAGE ] Greystone Logistics 90.00"}));
    ASSERT_TRUE(ac.seek_exact("GONE"));
    ac.replace("ac_acode", Value(paper));  // back, for the ledger's checks
}

// A pair's lines are added and listed in the documents' date order, whatever the order of
// their codes: a discounted line's half penny rounds with the total it is added to.
TEST_F(PlMiscReportsTest, SupplierTypeLinesInDocumentOrder) {
    // Posted first but dated last, so reading by code and reading by date give different orders.
    const std::string late = doc(paper, 1, {{"0.05", "MATS"}}, d(2025, 3, 9));  // the lower code
    doc(paper, 3, {{"-1.00", "MATS"}}, d(2025, 3, 2));
    {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(late));
        th.replace("th_disc", Value(Decimal(90)));  // 0.005 left
    }
    TypeCapture cap;
    // The minimum of -100 is needed for the pair to be listed at all, as its total is negative.
    auto r = suppliers_by_purchase_type(book(), {d(2025, 3, 1), d(2025, 3, 31), true, Decimal(-100)}, cap);
    ASSERT_TRUE(r) << r.reason();
    // By date, -1.00 + 0.005 = -0.995, which rounds to -1.00. By code, 0.005 would round up to
    // 0.01 first and the total would end at -0.99, so this amount reveals the order of adding.
    EXPECT_EQ(cap.out, (std::vector<std::string>{"MATS(Materials) PAPER -1.00", "    C -1.00", "    I 0.05", "  = -1.00"}))
        << "-1.00 + 0.005 rounds away from zero";
}

// A "?" after the code marks an area without a record, and the registration is added only when
// there is one, so both can be read from the captured heading.
struct AreaCapture : AreaSink {
    std::vector<std::string> out;
    void area(const AreaGroup& g) override {
        out.push_back(g.code + (g.known ? "" : "?") + " " + g.name + (g.registration.empty() ? "" : " " + g.registration));
    }
    void suppliers(std::span<const AreaSupplier> page) override {
        for (const AreaSupplier& s : page) out.push_back("  " + text::trim(s.accno) + " " + s.net.to_string(2));
    }
    void area_end(const AreaGroup&, const AreaTotals& t) override { out.push_back("  = " + t.net.to_string(2)); }
};
// Here an area arrives in a single call with its purchase codes and its subtotal, so there are no
// pages or closing call to put together.
struct AreaCodesCapture : AreaCodesSink {
    std::vector<std::string> out;
    void area(const AreaCodes& a) override {
        std::string line = a.code + " " + a.name + ":";
        for (const AreaCodeAmount& c : a.codes) line += " " + c.code + " " + c.amount.to_string(2);
        out.push_back(line + " = " + a.subtotal.to_string(2));
    }
};

// Five suppliers cover the cases: home by its three-letter and by its two-letter code, a country
// on file, a code on no record, and none at all.
TEST_F(PlMiscReportsTest, PurchasesByArea) {
    change([](frame::CompanyContext& c) { c.app_iso3166_3 = "GBR"; });
    // France is the one country given a record here, so it alone gets a name and a registration in
    // the expected text.
    tables("ac_cd").append({{"cd_type", Value("U")}, {"cd_code", Value("FRA")}, {"cd_desc", Value("France")},
                            {"cd_extra1", Value("FR123")}});
    const std::string paris = supplier("PARIS", "Paris Papeterie", 1, 0);
    const std::string faraway = supplier("FARAWAY", "Faraway Traders", 1, 0);
    const std::string nowhere = supplier("NOWHERE", "Nowhere Supplies", 1, 0);
    for (const auto& [acode, country] : std::vector<std::pair<std::string, const char*>>{
             {paper, "GBR"}, {haulage, "GB"}, {paris, "FRA"}, {faraway, "ZZ"}, {nowhere, ""}}) {
        db::Cursor& ac = tables("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace("ac_country", Value(country));
    }
    invoice(paper, "120.00", d(2025, 3, 3));
    invoice(haulage, "60.00", d(2025, 3, 4));
    invoice(paris, "240.00", d(2025, 3, 5));
    invoice(paris, "-60.00", d(2025, 3, 6));
    invoice(faraway, "36.00", d(2025, 3, 7));
    invoice(nowhere, "12.00", d(2025, 3, 8));
    payment(paris, "100.00", d(2025, 3, 9));
    invoice(paris, "600.00", d(2025, 4, 1));  // after the range
    const std::string before = ledger();

    // The home country left out by either code; the two unknown codes apart.
    AreaCapture out;
    auto r = purchases_by_area(book(), {d(2025, 3, 1), d(2025, 3, 31), false}, out, 1);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(out.out, (std::vector<std::string>{"? Unknown?", "  NOWHERE 10.00", "  = 10.00", "FRA France FR123",
                                                 "  PARIS 150.00", "  = 150.00", "ZZ? Unknown?", "  FARAWAY 30.00",
                                                 "  = 30.00"}));
    // 10.00 + 150.00 + 30.00. France's 150.00 is 200.00 less the 50.00 credit note, and the
    // payment to the same supplier plays no part.
    EXPECT_EQ(r->net.to_string(2), "190.00");
    // A sink of the areas' totals alone gets the same areas and totals, without suppliers,
    // two suppliers of one area summed; a supplier on no record is left out either way.
    struct TotalsCapture : AreaCapture {
        bool lists_suppliers() const override { return false; }
    };
    // Reduces a full listing to headings and totals: supplier lines start with two spaces and are
    // dropped, except those that go on with "=".
    const auto totals_of = [](const std::vector<std::string>& lines) {
        std::vector<std::string> kept;
        for (const std::string& l : lines)
            if (l.rfind("  ", 0) != 0 || l.rfind("  = ", 0) == 0) kept.push_back(l);
        return kept;
    };
    db::Cursor& ac = tables("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    const auto recode = [&](const std::string& acode, const char* field, const std::string& value) {
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace(field, Value(value));
    };
    // Puts a second supplier into ZZ, so that area becomes 30.00 + 10.00 = 40.00 and the blank
    // area disappears.
    recode(nowhere, "ac_country", "ZZ");
    // The second pass takes the French supplier's record away. France then has nobody left and is
    // not listed, and the overall net falls from 190.00 to 40.00.
    for (const bool gone : {false, true}) {
        if (gone) recode(paris, "ac_acode", "GONE");
        AreaCapture listed;
        TotalsCapture totals;
        auto listed_r = purchases_by_area(book(), {d(2025, 3, 1), d(2025, 3, 31), false}, listed);
        auto totals_r = purchases_by_area(book(), {d(2025, 3, 1), d(2025, 3, 31), false}, totals);
        ASSERT_TRUE(listed_r && totals_r);
        const std::vector<std::string> areas = gone ? std::vector<std::string>{"ZZ? Unknown?", "  = 40.00"}
                                                    : std::vector<std::string>{"FRA France FR123", "  = 150.00",
                                                                               "ZZ? Unknown?", "  = 40.00"};
        EXPECT_EQ(totals.out, areas) << gone;
        EXPECT_EQ(totals_of(listed.out), totals.out) << gone;
        // The full listing has one more line for each supplier: three at first, two once the
        // French one is gone.
        EXPECT_EQ(listed.out.size(), totals.out.size() + (gone ? 2 : 3)) << "the suppliers listed";
        EXPECT_EQ(totals_r->net.to_string(2), gone ? "40.00" : "190.00");
        EXPECT_EQ(listed_r->net.to_string(2), totals_r->net.to_string(2));
    }
    recode("GONE", "ac_acode", paris);  // back, for the ledger's checks
    recode(nowhere, "ac_country", "");
    AreaCapture in;
    r = purchases_by_area(book(), {d(2025, 3, 1), d(2025, 3, 31), true}, in);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->net.to_string(2), "340.00") << "the range's net purchases";
    // Each area takes three lines: heading, supplier and total. After the blank area and FRA, GB
    // starts at index 6 and GBR at 9. The two home codes stay separate areas, both unknown as
    // neither has a record.
    EXPECT_EQ(in.out[6], "GB? Unknown?");
    EXPECT_EQ(in.out[9], "GBR? Unknown?");

    AreaCodesCapture codes;
    auto c = purchases_by_area_codes(book(), {d(2025, 3, 1), d(2025, 3, 31), false}, codes);
    ASSERT_TRUE(c);
    // Unlike the listing by supplier, this one puts ZZ and the blank country into a single unknown
    // area, 30.00 + 10.00 = 40.00, and places it last. The overall total is still 190.00.
    EXPECT_EQ(codes.out, (std::vector<std::string>{"FRA France: MATS 150.00 = 150.00", " Unknown?: MATS 40.00 = 40.00"}));
    EXPECT_EQ(c->to_string(2), "190.00");
    // Reversed dates: nothing.
    AreaCapture none;
    // The home country is included this time, so the empty result comes from the reversed dates
    // alone.
    r = purchases_by_area(book(), {d(2025, 3, 31), d(2025, 3, 1), true}, none);
    EXPECT_TRUE(none.out.empty());
    EXPECT_EQ(ledger(), before);
}

}  // namespace
}  // namespace acc::purchase
