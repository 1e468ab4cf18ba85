// The sales analyses as printed through the text device, each run as a window runs it
// (through a report host's run_report): the headings of both forms, the catch-all rows,
// a group's list moved to the next page by its break test, the totals and the closing
// line at its width; a refused run that keeps nothing.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "frame/report/output_selector.h"
#include "sales/windows/sl_analysis_print.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

// What a selection window does on "Run Report": calls the report procedure.
struct TestHost : ui::ReportHost {
    // run() sets this before it calls run_report(); an empty std::function would throw
    // std::bad_function_call there.
    std::function<void()> report;
    void run_report() override { report(); }
};

// The base fixture supplies the ledger, the clock's 14/03/25 and the text device. A test here runs
// a report through run(), then reads pages() by line and column, so one added or dropped heading
// row shifts the line numbers that follow it.
class SlAnalysisPrintTest : public acc::testing::ReportWindowTest {
protected:
    // The base SetUp comes first because it prepares the data set that create() and ds work on.
    // The tables added here are written to later: sales persons go into em_ed and yearly turnover
    // into sl_to.
    void SetUp() override {
        ReportWindowTest::SetUp();
        for (const char* t : {"em_ed", "sl_tc", "sl_to"}) {
            create(t);
            ds->open(t);
        }
        // January 2025 (the standard ledger): INV1003 600/100, DBN0001 -12/-2, INV1004 360/60 and
        // INV0999 48/8, costs 250, 0 and 30; net 830.00, profit 550.00.
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods sold")}});
        // The threshold splits January's lines in two: INV1003 and INV1004 get the code GOODS,
        // while DBN0001 and INV0999 stay without one and feed the catch-all row of the sales
        // analysis. Returning true carries the scan on to the next line.
        ds->get("sl_td").scan("", [&](db::Cursor& td) {
            if (td.number("td_value") > Decimal(100)) td.replace("td_sanal", Value("GOODS"));
            return true;
        });
    }
    // Writes one header field by record number, the number that sale() and settled() return. A
    // failed ASSERT leaves this helper alone, not the test that called it.
    void set_field(const char* field, int64_t rec, const char* v) {
        db::Cursor& th = ds->get("sl_th");
        ASSERT_TRUE(th.go(rec));
        th.replace(field, Value(v));
    }
    // Runs a report that is expected to succeed: the callable returns a result that converts to
    // bool and has a reason(). Refusals are tested by calling the report directly, since this
    // helper fails the test on one.
    template <class F>
    void run(F report) {
        TestHost host;
        // Starts as false so that a host which never calls the report also fails the assertion at
        // the end.
        bool ok = false;
        // The lambda holds references to ok and report, which is sound because run_report() calls
        // it before this function returns.
        host.report = [&] {
            auto r = report();
            ok = static_cast<bool>(r);
            EXPECT_TRUE(ok) << r.reason();
        };
        host.run_report();
        ASSERT_TRUE(ok);
    }
    // An invoice for 120.00 due on `pdate`; settled ("H") by a payment in full on `ldate`.
    int64_t settled(const std::string& acode, const char* hist, Date tdate, Date pdate, Date ldate) {
        // The last argument is the settlement date. It is filled for "H" alone; for any other
        // status ldate is ignored and the invoice stays open, with no payment behind it.
        const int64_t inv = sale({acode, hist, invoice, tdate, "INV2023", "Terms", "120.00", "20.00", "0", "", pdate,
                                  std::string(hist) == "H" ? ldate : Date()});
        if (std::string(hist) == "H") {
            // The payment is dated ldate and is itself settled on that day, so invoice and payment
            // agree on when the debt was cleared.
            const int64_t pay = sale({acode, "H", payment, ldate, "BACS", "Payment", "-120.00", "0.00", "0", "", {}, ldate});
            allocate(pay, inv, "-120.00", ldate);
        }
        // The caller gets the invoice's record number, not the payment's, and can pass it straight
        // to set_field().
        return inv;
    }
    // Pads on the left only, as printed lines carry no trailing blanks. A 48-character closing
    // line in a width of 98 gets (98 - 48) / 2 = 25 blanks. The text must not be longer than
    // width, because the subtraction is unsigned.
    static std::string centred(const std::string& t, size_t width) { return std::string((width - t.size()) / 2, ' ') + t; }
    // Joins the pages into one string for searches that should not depend on the page or line. The
    // newline after each line keeps a match from running over two lines.
    static std::string all(const std::vector<std::vector<std::string>>& p) {
        std::string s;
        for (const auto& page : p)
            for (const auto& l : page) s += l + "\n";
        return s;
    }
};

TEST_F(SlAnalysisPrintTest, ProfitAnalysisInBothForms) {
    // The pair 1, 3 gives the monthly summary; the pair 2, 2 further down gives the weekly form
    // with its transactions.
    run([&] { return sl_profit_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), 1, 3, ""); });
    auto l = pages()[0];
    EXPECT_EQ(at(l[0], 0, 28), "Acme Trading");
    EXPECT_EQ(at(l[0], 28, 27), "SALES - PROFIT ANALYSIS");
    EXPECT_EQ(at(l[0], 55, 18), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(73), "Page  1");
    EXPECT_EQ(l[2], "Monthly summary of all sales transactions between 01/01/25 and 31/01/25");
    EXPECT_EQ(l[4], "Start     End                  Net Sales                Profit");
    // Net is 500 - 10 + 300 + 40 = 830, and profit takes off the costs of 250 and 30, leaving 550.
    // The debit note lowers both figures by 10.
    EXPECT_EQ(l[5], "01/01/25  31/01/25                830.00                550.00");
    EXPECT_EQ(at(l[6], 18, 22), "------------");
    // The range holds a single month, so the grand totals repeat its row.
    EXPECT_EQ(l[7], "Grand totals:                     830.00                550.00");
    EXPECT_EQ(text::trim(l[9]), "***  end of Sales - Profit Analysis report  ***");

    // Detail, weekly, for a department: the transactions above each period's rule and row.
    department("NORTH");
    // Of January's documents INV1004 alone is put in the department, so the 300.00 checked below
    // also shows that the others were filtered out.
    set_field("th_dept", sl.c3_jan_inv, "NORTH");
    run([&] { return sl_profit_analysis(ctx(), d(2025, 1, 13), d(2025, 1, 31), 2, 2, "NORTH"); });
    l = pages()[0];
    EXPECT_EQ(at(l[0], 36, 34), "SALES - PROFIT ANALYSIS");
    EXPECT_EQ(l[0].substr(87), "Page   1");
    EXPECT_EQ(l[2], "Weekly subtotals for all sales transactions between 13/01/25 and 31/01/25");
    EXPECT_EQ(l[4], "For department: NORTH");
    EXPECT_EQ(l[6], "Date     Type          Ref.    A/c     Customer                           Net            Profit");
    EXPECT_EQ(l[7], "") << "a blank row before the period's first transaction";
    EXPECT_EQ(at(l[8], 0, 9), "15/01/25");
    EXPECT_EQ(at(l[8], 23, 8), "INV1004");
    EXPECT_EQ(at(l[8], 31, 8), "CAR003");
    EXPECT_EQ(at(l[8], 39, 20), "Carter & Sons");
    EXPECT_EQ(at(l[8], 59, 18), "300.00");
    EXPECT_EQ(at(l[9], 67, 10), "----------");
    // The period's own row follows its transactions and the rule. Periods are counted in sevens
    // from the start date: 13 to 19, then 20 to 26 January.
    EXPECT_EQ(at(l[10], 0, 20), "13/01/25  19/01/25");
    EXPECT_EQ(at(l[10], 77, 18), "300.00");
    EXPECT_EQ(l[11], "");
    EXPECT_EQ(at(l[12], 0, 20), "20/01/25  26/01/25") << "an empty period right below";
    EXPECT_EQ(at(l[12], 59, 18), "0.00");
    // The last period is cut at the end of the range: a full week from 27 January would run to 2
    // February.
    EXPECT_EQ(at(l[13], 0, 20), "27/01/25  31/01/25");
}

TEST_F(SlAnalysisPrintTest, SalesAnalysisCatchAllAndLists) {
    run([&] { return sl_sales_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), 2, "", 0); });
    const std::string text = all(pages());
    auto l = pages()[0];
    EXPECT_EQ(at(l[0], 40, 30), "SALES ANALYSIS");
    EXPECT_EQ(l[2], "Details of sales for all sales transactions between 01/01/25 and 31/01/25");
    EXPECT_EQ(at(l[4], 0, 10), "S/A Code");
    EXPECT_EQ(at(l[4], 30, 30), "Description");
    EXPECT_EQ(at(l[5], 0, 10), "GOODS");
    EXPECT_EQ(at(l[5], 30, 30), "Goods sold");
    // INV1003 and INV1004 net of tax: 500 + 300.
    EXPECT_EQ(at(l[5], 60, 22), "800.00");
    EXPECT_EQ(l[7], "Date     OurRef  Tp Cust.     Quantity  Description                                 Total Value");
    EXPECT_EQ(at(l[8], 9, 8), "INV1003");
    EXPECT_EQ(at(l[8], 17, 2), "I");
    EXPECT_EQ(at(l[8], 20, 8), "ABB001");
    EXPECT_EQ(at(l[8], 77, 18), "500.00");
    // Lines without a code are gathered under this caption instead of being dropped, so the
    // report's total still covers all sales of the period.
    EXPECT_NE(text.find("No sales code given?"), std::string::npos) << "the two small lines have no code";
    EXPECT_NE(text.find("Total sales:"), std::string::npos);
    EXPECT_EQ(text::trim(pages().back().back()), "***  end of Sales - Sales Analysis report  ***");

    // -1: no line; the heading keeps the two rows of the kind.
    run([&] { return sl_sales_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), 1, "", -1); });
    l = pages()[0];
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(at(l[6], 0, 10), "S/A Code");
    EXPECT_EQ(at(l[7], 55, 27), "--------------");
    EXPECT_EQ(at(l[8], 20, 12), "Total sales:");
    // With no group printed, the total row is still there and shows zero.
    EXPECT_EQ(at(l[8], 56, 26), "0.00");
}

TEST_F(SlAnalysisPrintTest, PaymentsHeadingsAboveEveryTypeInDetail) {
    // The report takes the description of a payment type from the code table, under cd_type "P";
    // the header holds the code alone.
    ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("BACS")}, {"cd_desc", Value("Bank transfer")}});
    // One February payment gets a type. The other three keep none and must end up in the catch-all
    // row.
    set_field("th_ptype", sl.c1_feb_pay_jan, "BACS");
    run([&] { return sl_payments_by_payment_type(ctx(), d(2025, 2, 1), d(2025, 2, 28), "", 1); });
    auto l = pages()[0];
    EXPECT_EQ(at(l[0], 36, 34), "PAYMENTS BY PAYMENT TYPE");
    EXPECT_EQ(l[2], "Summary of payments between 01/02/25 and 28/02/25");
    EXPECT_EQ(l[4], "Code    Payment Type                         Payments           Refunds        Dishonored    Trans");
    EXPECT_EQ(at(l[6], 0, 8), "BACS");
    EXPECT_EQ(at(l[6], 35, 18), "300.00");
    EXPECT_EQ(at(l[6], 89, 9), "1");
    EXPECT_EQ(at(l[7], 8, 27), "No payment type found?");
    // The catch-all and the BACS row make up the total: 1,236,127.89 + 300.00 = 1,236,427.89, over
    // 3 + 1 = 4 transactions.
    EXPECT_EQ(at(l[7], 35, 18), "1,236,127.89");
    EXPECT_EQ(at(l[9], 20, 15), "Totals:");
    EXPECT_EQ(at(l[9], 35, 18), "1,236,427.89");
    EXPECT_EQ(at(l[9], 89, 9), "4");
    EXPECT_EQ(l[11], centred("***  end of Payments by Payment Type report  ***", 98));

    // The fifth argument narrows the run to one customer by account code, and the heading says so.
    run([&] { return sl_payments_by_payment_type(ctx(), d(2025, 2, 1), d(2025, 2, 28), "ABB001", 2); });
    l = pages()[0];
    EXPECT_EQ(l[2], "Details of payments between 01/02/25 and 28/02/25 (one selected customer only)");
    EXPECT_EQ(at(l[4], 8, 27), "Payment Type") << "the column headings above the type";
    EXPECT_EQ(at(l[5], 0, 8), "BACS");
    EXPECT_EQ(at(l[7], 0, 9), "Date");
    EXPECT_EQ(at(l[8], 17, 5), "Pay");
    EXPECT_EQ(at(l[8], 22, 8), "ABB001");
    EXPECT_EQ(at(l[8], 70, 18), "300.00");
    EXPECT_EQ(at(l[11], 35, 18), "Payments") << "the headings in place of the rule";

    const int64_t kept = runs_kept();
    // Called without run(), which would fail on a refusal. "ABB" is just the beginning of ABB001,
    // so this also shows that a partial code is not accepted.
    auto r = sl_payments_by_payment_type(ctx(), d(2025, 2, 1), d(2025, 2, 28), "ABB", 1);
    ASSERT_FALSE(r);
    // Compared exactly, including the two blanks at the end of the message.
    EXPECT_EQ(r.reason(), "No customer with this account code found?  ");
    EXPECT_EQ(runs_kept(), kept) << "nothing delivered or kept";
    // A refusal must not leave the report marked as running.
    EXPECT_FALSE(app->report.running);
}

TEST_F(SlAnalysisPrintTest, SalesPersonGroupsAndAListMovedByItsBreak) {
    ds->get("em_ed").append({{"ed_id", Value("E1")}, {"ed_ref", Value("JS")}, {"ed_fname", Value("Jane")},
                             {"ed_lname", Value("Smith")}});
    // The header refers to the sales person by ed_id, "E1", while the report prints ed_ref, "JS",
    // with the name from the same record.
    set_field("th_srep", sl.c1_jan_inv_first_day, "E1");
    run([&] { return sl_sales_by_rep(ctx(), d(2025, 1, 1), d(2025, 1, 31), 1); });
    auto l = pages()[0];
    EXPECT_EQ(at(l[0], 25, 33), "SALES ANALYSIS BY SALES PERSON");
    EXPECT_EQ(l[2], "Summary of sales by sales person for sales between 01/01/25 and 31/01/25");
    EXPECT_EQ(l[4], "Code    Name                                   Sales        Profit   Invs");
    EXPECT_EQ(l[6], "JS      Jane Smith                            500.00        250.00      1");
    // The three documents without a sales person: 300 + 40 - 10 = 330 in sales and 300 + 10 - 10 =
    // 300 in profit. The count is 2 because the debit note changes the amounts but is not counted
    // as an invoice.
    EXPECT_EQ(l[7], "        No sales person found?                330.00        300.00      2");
    EXPECT_EQ(at(l[9], 20, 18), "Total sales:");
    EXPECT_EQ(at(l[9], 38, 14), "830.00");
    EXPECT_EQ(text::trim(l[11]), "***  end of Sales Analyis by Sales Person report  ***");

    // Nine lines a page: the catch-all's list does not start within three of the end.
    set_slot(201, 9);
    // No document has a department in this test, so all four fall under the catch-all and make one
    // list, long enough to cross pages.
    run([&] { return sl_sales_by_dept(ctx(), d(2025, 1, 1), d(2025, 1, 31), 2); });
    const auto p = pages();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0][2], "Details of sales by deparment for all sales between 01/01/25 and 31/01/25");
    EXPECT_EQ(at(p[0][6], 8, 30), "No department found?");
    EXPECT_EQ(p[0].size(), 7u) << "the list moves to the next page";
    EXPECT_EQ(at(p[1][7], 0, 9), "Date");
    EXPECT_EQ(at(p[1][8], 17, 3), "Inv");
    EXPECT_EQ(at(p[1][9], 9, 8), "INV0999");
    ASSERT_EQ(p.size(), 4u) << "each row tested before it; the totals on a page of their own";
    EXPECT_EQ(at(p[3][7], 20, 18), "Total sales:");
    EXPECT_EQ(at(p[2][6], 9, 8), "INV1004");
    EXPECT_EQ(at(p[2][7], 17, 3), "Deb");
}

TEST_F(SlAnalysisPrintTest, CountriesAndRankings) {
    // Countries are codes of cd_type "U", and cd_extra1 supplies the text printed as the VAT
    // registration. GBR gets no such record, which is why it appears as "Unknown?" further down.
    ds->get("ac_cd").append({{"cd_type", Value("U")}, {"cd_code", Value("FR")}, {"cd_desc", Value("France")},
                             {"cd_extra1", Value("TVA")}});
    db::Cursor& ac = ds->get("sl_ac");
    // Gives each customer a country, so the result does not hang on what the standard ledger
    // holds: CAR003 is in France and the rest are in GBR.
    ac.scan("", [&](db::Cursor& a) {
        a.replace("ac_country", Value(a.trimmed("ac_accno") == "CAR003" ? "FR" : "GBR"));
        return true;
    });
    // Makes GBR the company's own country. The summary run with 0 then leaves GBR out, while the
    // account run with 1 lists it.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) {
        c.app_iso3166_3 = "GBR";
        c.app_istax = true;
    });
    run([&] { return sl_sales_by_area_summary(ctx(), d(2025, 1, 1), d(2025, 1, 31), 0); });
    auto l = pages()[0];
    EXPECT_EQ(at(l[0], 30, 42), "SALES ANALYSIS SUMMARY BY COUNTRY/AREA");
    EXPECT_EQ(l[2], "For the period: 01/01/25 to 31/01/25");
    EXPECT_EQ(l[5], "FR        France                                        300.00  TVA");
    EXPECT_EQ(at(l[7], 10, 30), "Total:");
    // Just CAR003's January invoice. The 530.00 sold to GBR customers is not in this total.
    EXPECT_EQ(at(l[7], 40, 22), "300.00");
    EXPECT_EQ(l[9], centred("***  end of Sales Analyis Summary by Country/Area report  ***", 95));

    run([&] { return sl_sales_by_area_account(ctx(), d(2025, 1, 1), d(2025, 1, 31), 1); });
    const std::string text = all(pages());
    EXPECT_NE(text.find("Country/Area: FR     France     VAT Reg. TVA"), std::string::npos);
    EXPECT_NE(text.find("Country/Area: GBR     Unknown?"), std::string::npos);
    EXPECT_NE(text.find("Totals for Unknown?"), std::string::npos);

    run([&] { return sl_customers_by_sales(ctx(), 2025, 1); });
    l = pages()[0];
    EXPECT_EQ(at(l[0], 31, 24), "CUSTOMERS BY SALES");
    EXPECT_EQ(l[2], "Only customers who,ve had sales this year are included. So sales and the totals");
    // Four yearly columns, counted back from the year passed in.
    EXPECT_EQ(l[5], "A/c      Customer                      FYE 2025       2024       2023       2022");
    // There is room for one line at most between the captions and this total, so January's three
    // customers are not listed: the ledger's sales alone do not bring a customer into this report.
    EXPECT_EQ(at(l[7], 9, 27), "Year totals:");
    EXPECT_EQ(text::trim(l[9]), "***  end of Customers by Sales report  ***");
}

TEST_F(SlAnalysisPrintTest, TransactionAllocationBothWays) {
    run([&] { return sl_transaction_allocation(ctx(), c1, d(2024, 12, 1), d(2024, 12, 31)); });
    const auto l = pages()[0];
    EXPECT_EQ(at(l[0], 33, 37), "S/L - TRANSACTION ALLOCATION");
    EXPECT_EQ(l[0].substr(87), "Page   1");
    EXPECT_EQ(l[2], "Customer A/c: ABB001    Name: Abbott Office Supplies    Transactions from 01/12/24 to 31/12/24");
    EXPECT_EQ(l[4], "Date      Type Ref.      Description                      Value       Outstanding");
    // The invoice and the credit and payment allocated to it.
    EXPECT_EQ(at(l[5], 0, 10), "05/12/24");
    EXPECT_EQ(at(l[5], 15, 10), "INV1001");
    EXPECT_EQ(at(l[5], 45, 18), "120.00");
    EXPECT_EQ(at(l[5], 63, 18), "0.00");
    EXPECT_EQ(l[6], "");
    EXPECT_EQ(l[7], "    Date      Type Ref.      Description                      Value         Allocated");
    EXPECT_EQ(at(l[8], 19, 10), "CRN0001");
    EXPECT_EQ(at(l[8], 49, 18), "-24.00");
    // The credit of 24.00 and the payment of 96.00 add up to the invoice's 120.00, which agrees
    // with the 0.00 outstanding above.
    EXPECT_EQ(at(l[8], 67, 18), "-24.00");
    EXPECT_EQ(at(l[9], 19, 10), "BACS");
    EXPECT_EQ(at(l[9], 67, 18), "-96.00");
    // The payment lists the invoice it paid.
    const std::string text = all(pages());
    // INV0990 can reach the report only as the partner of a December payment, which shows the
    // allocations are followed from the paying side too.
    EXPECT_NE(text.find("INV0990"), std::string::npos) << text;
    EXPECT_EQ(text.find("INV1003"), std::string::npos) << "January is outside the range";
    EXPECT_NE(text.find(centred("***  end of S/L - Transaction Allocation report  ***", 95)), std::string::npos);

    // A partner gone from the file: its code in place of its line (the row taken out again).
    db::Cursor& th = ds->get("sl_th");
    // The cursor has to stand on the invoice before its th_tcode is read for the new allocation.
    ASSERT_TRUE(th.go(sl.c1_dec_inv));
    db::Cursor& ta = ds->get("sl_ta");
    ta.append({{"ta_tcode", Value(th.text("th_tcode"))}, {"ta_atran", Value("GONE99")}, {"ta_value", Value(Decimal(5))},
               {"ta_date", Value(d(2024, 12, 21))}});
    // The record number is kept because the report runs before the row is deleted.
    const int64_t gone = ta.recno();
    run([&] { return sl_transaction_allocation(ctx(), c1, d(2024, 12, 5), d(2024, 12, 5)); });
    // ta_atran holds "GONE99"; the report puts an S in front of the code when it prints the
    // reference.
    EXPECT_EQ(pages()[0][8], "    Transaction reference SGONE99 not found?") << all(pages());
    // delete_record() works on the current record, so the cursor is first put back on the added
    // row.
    ASSERT_TRUE(ta.go(gone));
    ta.delete_record();

    // A customer not on file: the stop message, no run.
    const int64_t kept = runs_kept();
    EXPECT_FALSE(sl_transaction_allocation(ctx(), "NOSUCH", d(2024, 12, 1), d(2024, 12, 31)));
    EXPECT_EQ(runs_kept(), kept);
    // Stops the test here if no message was shown, since the lines below dereference it.
    ASSERT_TRUE(ui.last_message());
    EXPECT_EQ(ui.last_message()->message.text, "Customer account not found?  ");
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
}

TEST_F(SlAnalysisPrintTest, CustomerActivityKindsAndBounds) {
    // January's sales nets: ABB001 500, BRI002 |-10| + 40, CAR003 300; the deleted, saved
    // and proforma documents never count.
    run([&] { return sl_customer_activity_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), Decimal(0), Decimal(1000), 1); });
    auto l = pages()[0];
    EXPECT_EQ(at(l[0], 0, 33), "Acme Trading");
    EXPECT_EQ(at(l[0], 33, 37), "S/L - CUSTOMER ACTIVITY");
    EXPECT_EQ(l[0].substr(84), "Page   1");
    EXPECT_EQ(l[2], "Trans. type: Sales       Date from 01/01/25 to 31/01/25  Amount from 0 to 1,000");
    EXPECT_EQ(at(l[4], 60, 22), "Total Value");
    // Checks the account code and total of one printed line. The trace adds the line number to a
    // failure, which would otherwise point into this lambda.
    auto row = [&](size_t n, const char* accno, const char* total) {
        SCOPED_TRACE(n);
        EXPECT_EQ(at(l[n], 0, 10), accno);
        EXPECT_EQ(at(l[n], 60, 22), total);
    };
    row(5, "ABB001", "500.00");
    // Amounts are added by size: the debit note's -10 counts as 10, so the total is 50 and not 30.
    row(6, "BRI002", "50.00");
    row(7, "CAR003", "300.00");
    EXPECT_EQ(l[10], centred("***  end of S/L - Customer Activity Analysis report  ***", 92));
    // Both bounds inclusive.
    run([&] { return sl_customer_activity_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), Decimal(50), Decimal(300), 1); });
    l = pages()[0];
    // 50.00 and 300.00 sit exactly on the bounds and stay in, while ABB001 with 500.00 drops out.
    row(5, "BRI002", "50.00");
    row(6, "CAR003", "300.00");
    EXPECT_EQ(l[7], "");
    // Nothing of the kind and a max of 0: every customer with 0; Min above a Max not 0: none.
    run([&] { return sl_customer_activity_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), Decimal(5), Decimal(0), 3); });
    l = pages()[0];
    EXPECT_EQ(at(l[2], 0, 25), "Trans. type: Refunds");
    // A total of 0 is below the minimum of 5 and the customer is listed all the same: with a
    // maximum of 0 the minimum does not keep anyone out.
    row(5, "ABB001", "0.00");
    row(7, "CAR003", "0.00");
    run([&] { return sl_customer_activity_analysis(ctx(), d(2024, 12, 1), d(2024, 12, 31), Decimal(0), Decimal(500), 2); });
    l = pages()[0];
    row(5, "ABB001", "156.00");  // the payments of 96.00 and of 60.00 (November's invoice), each positive
    // Customers without a payment are left out here although 0 lies between the bounds. They
    // appear with a maximum of 0, as in the run before.
    EXPECT_EQ(l[6], "");
    run([&] { return sl_customer_activity_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), Decimal(400), Decimal(100), 6); });
    l = pages()[0];
    EXPECT_EQ(at(l[2], 0, 25), "Trans. type: All types");
    EXPECT_EQ(l[5], "");
    // The kinds run up to 6, "All types", and 7 is refused. The engine is called directly with a
    // sink that does nothing, as no page is expected.
    EXPECT_FALSE(customer_activity(frame::Book(ctx()), {d(2025, 1, 1), d(2025, 1, 31), Decimal(0), Decimal(0), 7},
                                   [](const ActivityRow&) {}));
}

// The customers past the first page take their invoices from one read of the span, those
// of the page each from a read of their own: every customer's row the same either way, in
// code order, with the same invoices left out.
TEST_F(SlAnalysisPrintTest, PaymentToTermsAlikeOnAndPastTheFirstPage) {
    // Enough customers to pass the first page, so both ways of reading the invoices are used in
    // one run.
    constexpr int customers = 150;
    for (int k = 0; k < customers; ++k) {
        // Four digits throughout, 1000 to 1149, so that the text order of the account codes is
        // also the numeric order the check below relies on.
        const std::string n = std::to_string(1000 + k);
        const std::string acode = add_customer("ZZ" + n, "Customer " + n);
        settled(acode, "H", d(2023, 1, 30), d(2023, 2, 28), d(2023, 3, 10));  // +10 in Jan
        settled(acode, "H", d(2023, 3, 7), d(2023, 4, 6), d(2023, 3, 1));     // paid in advance
        if (k % 2) settled(acode, "H", d(2023, 1, 31), d(2023, 3, 2), d(2023, 2, 20));  // -10 in Feb
    }
    std::vector<TermsRow> rows;
    const auto r = payment_to_terms(frame::Book(ctx()), d(2023, 12, 31), 1, [&](const TermsRow& t) {
        // Customers of the standard ledger are filtered out by prefix. The code is trimmed before
        // it is compared.
        if (text::trim(t.accno).starts_with("ZZ")) rows.push_back(t);
    });
    ASSERT_TRUE(r);
    ASSERT_EQ(rows.size(), static_cast<size_t>(customers));
    for (int k = 0; k < customers; ++k) {
        SCOPED_TRACE(k);
        const TermsRow& t = rows[static_cast<size_t>(k)];
        EXPECT_EQ(text::trim(t.accno), "ZZ" + std::to_string(1000 + k)) << "in code order";
        EXPECT_EQ(t.average[0], Decimal(10));
        // Even customers have no February invoice, and their month must be empty rather than 0.
        EXPECT_EQ(t.average[1], k % 2 ? std::optional<Decimal>(Decimal(-10)) : std::nullopt);
        // Index 2 is March, the month of the invoice paid in advance. A value there would mean
        // that it had been counted.
        for (size_t m = 2; m < 12; ++m) EXPECT_FALSE(t.average[m]) << "month " << m;
    }
    // The overall averages are per invoice: 150 invoices at +10 and 75 at -10 leave each month at
    // its own figure.
    EXPECT_EQ(r->average[0], Decimal(10));
    EXPECT_EQ(r->average[1], Decimal(-10));
}

TEST_F(SlAnalysisPrintTest, PaymentToTermsColumnsAndExclusions) {
    // Report date 31/12/23 by month: January runs from 1 to 30 January.
    struct Inv {
        const char* hist;
        Date tdate, pdate, ldate;
        const char* discode;
    };
    // Two invoices count and each of the others breaks one condition, so a wrongly included one
    // would show up as a figure in its own column.
    const Inv invoices[] = {
        {"H", d(2023, 1, 30), d(2023, 2, 28), d(2023, 3, 10), ""},   // +10 in Jan
        {"H", d(2023, 1, 31), d(2023, 3, 2), d(2023, 2, 20), ""},    // -10 in Feb
        {"H", d(2023, 3, 5), d(2023, 3, 5), d(2023, 4, 1), ""},      // no terms
        {"H", d(2023, 3, 6), d(2023, 4, 5), d(2023, 4, 9), "D1"},    // disputed
        {"H", d(2023, 3, 7), d(2023, 4, 6), d(2023, 3, 1), ""},      // paid in advance
        {"C", d(2023, 3, 8), d(2023, 4, 7), d(2023, 4, 9), ""},      // still open
        {"H", d(2023, 12, 31), d(2024, 1, 30), d(2024, 1, 30), ""},  // on the report date
    };
    // settled() runs first, as its result is the record number that set_field() needs. Undisputed
    // invoices get an empty code.
    for (const Inv& v : invoices) set_field("th_discode", settled(c1, v.hist, v.tdate, v.pdate, v.ldate), v.discode);
    // CAR003's only invoice has no terms: no line.
    settled(c3, "H", d(2023, 6, 1), d(2023, 6, 1), d(2023, 6, 9));
    run([&] { return sl_payment_to_terms_analysis(ctx(), d(2023, 12, 31), 1); });
    auto l = pages()[0];
    EXPECT_EQ(at(l[0], 31, 39), "S/L - PAYMENT TO TERMS ANALYSIS");
    EXPECT_EQ(at(l[2], 54, 50), "Negative figures are days paid before due");
    EXPECT_EQ(l[4], "") << "no year over the months of one year";
    EXPECT_EQ(l[5], "A/c       Customer" + std::string(30, ' ') + "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec");
    EXPECT_EQ(at(l[6], 0, 10), "ABB001");
    EXPECT_EQ(at(l[6], 10, 37), "Abbott Office Supplies");
    // Columns are four characters wide. The line ends after February because the later months are
    // blank and trailing blanks are not printed.
    EXPECT_EQ(l[6].substr(47), "  10 -10");
    // The rule comes straight after ABB001, so CAR003 has no line.
    EXPECT_EQ(at(l[7], 48, 3), "---");
    EXPECT_EQ(at(l[8], 0, 22), "Average days overdue:");
    // The averages row prints 0 for a month without invoices, where a customer's row leaves it
    // blank.
    EXPECT_EQ(l[8].substr(47), "  10 -10   0   0   0   0   0   0   0   0   0   0");
    EXPECT_EQ(l[10], "Only invoices that have terms over zero days, no outstanding balance, and have not been in");
    EXPECT_EQ(l[11], "dispute, and have not been paid in advance, are included.");
    EXPECT_EQ(l[13], centred("***  end of S/L - Payment to Terms Analysis report  ***", 95));

    // Quarters from 1 January 2021 to 31 December 2023, the year over each change of year.
    run([&] { return sl_payment_to_terms_analysis(ctx(), d(2023, 12, 31), 2); });
    l = pages()[0];
    // The year stands over the first quarter after a change of year, so the first four columns,
    // those of 2021, have none above them.
    EXPECT_EQ(l[4].substr(48), std::string(16, ' ') + "2022" + std::string(12, ' ') + "2023");
    EXPECT_EQ(l[5].substr(33), "Quarter End -> Mar Jun Sep Dec Mar Jun Sep Dec Mar Jun Sep Dec");
    // Twelve quarters back from the end of 2023 begin on 1 January 2021.
    EXPECT_EQ(terms_columns(d(2023, 12, 31), 2)->start, d(2021, 1, 1));
    run([&] { return sl_payment_to_terms_analysis(ctx(), d(2023, 12, 31), 3); });
    l = pages()[0];
    EXPECT_EQ(l[5].substr(40), "Years -> 12  13  14  15  16  17  18  19  20  21  22  23");
    // An average that comes to zero is printed, unlike the eleven blank columns before it: 11 x 4
    // = 44 blanks.
    EXPECT_EQ(l[6].substr(47, 48), std::string(44, ' ') + "   0") << "both in the last year: (10 - 10) / 2";
}

TEST_F(SlAnalysisPrintTest, CustomersByBusinessType) {
    // The report takes its years from app_year: 2025 as "this year", then 2024 and 2023.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.app_year = "2025"; });
    for (const auto& [code, desc] : {std::pair{"NONE", "Nobody"}, {"RET", "Retail"}, {"TRD", "Trade"}, {"ZERO", "Even"}})
        ds->get("ac_cd").append({{"cd_type", Value("I")}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}});
    struct Customer {
        const char* acode;
        const char* accno;
        const char* name;
        // Field and value pairs, because the customers differ in which of the ac_bus slots they
        // fill.
        std::vector<std::pair<const char*, const char*>> fields;
    };
    // One customer for each case: a type held in two slots, a type in a late slot, an archived
    // account, an unknown code, and turnovers that cancel out.
    const Customer customers[] = {
        {"    9001", "BUS001", "Both Types Ltd", {{"ac_bus1", "RET"}, {"ac_bus3", "RET"}, {"ac_bus2", "TRD"}}},
        {"    9002", "BUS002", "Trade Only", {{"ac_bus5", "TRD"}}},
        {"    9003", "BUS003", "Archived Co", {{"ac_bus1", "RET"}, {"ac_archive", "Y"}}},
        {"    9004", "BUS004", "Unknown Type", {{"ac_bus1", "XXX"}}},
        {"    9005", "BUS005", "Zero Sum", {{"ac_bus4", "ZERO"}}},
    };
    for (const Customer& k : customers) {
        db::Cursor& ac = ds->get("sl_ac");
        ac.append({{"ac_acode", Value(k.acode)}, {"ac_accno", Value(k.accno)}, {"ac_name", Value(k.name)}});
        // append() leaves the new record current, so these replacements go to the customer just
        // added.
        for (const auto& [f, v] : k.fields) ac.replace(f, Value(v));
    }
    // The account codes repeat the leading blanks of the customer records so that the two match.
    // The 999 of 2022 lies outside the three years and must not be printed.
    for (const auto& [acode, year, value] : {std::tuple{"    9001", "2025", "100.50"}, {"    9001", "2024", "50"},
                                             {"    9001", "2022", "999"}, {"    9002", "2025", "10"},
                                             {"    9003", "2025", "77"}, {"    9005", "2025", "100"},
                                             {"    9005", "2024", "-100"}})
        ds->get("sl_to").append({{"to_acode", Value(acode)}, {"to_year", Value(year)},
                                 {"to_value", Value(Decimal::parse(value))}});

    run([&] { return sl_customers_by_business_type(ctx()); });
    const auto l = pages()[0];
    EXPECT_EQ(at(l[0], 0, 44), "Acme Trading");
    EXPECT_EQ(at(l[0], 44, 42), "CUSTOMERS BY BUSINESS TYPE");
    EXPECT_EQ(at(l[0], 86, 20), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(106), "Page  1");
    EXPECT_EQ(l[2], "Code     Business type");
    EXPECT_EQ(l[3], "NONE     Nobody") << "a type nobody carries: its line alone";
    EXPECT_EQ(l[4], "RET      Retail");
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(at(l[6], 0, 9), "A/c.");
    EXPECT_EQ(at(l[6], 9, 50), "Customer");
    EXPECT_EQ(l[6].substr(59), "     T/o this year          T/o 2024          T/o 2023");
    // Two slots of one code: listed once; the archived customer never.
    auto row = [&](size_t n, const char* accno, const char* name, const char* y0, const char* y1, const char* y2) {
        SCOPED_TRACE(n);
        EXPECT_EQ(at(l[n], 0, 9), accno);
        EXPECT_EQ(at(l[n], 9, 50), name);
        EXPECT_EQ(at(l[n], 59, 18), y0);
        EXPECT_EQ(at(l[n], 77, 18), y1);
        EXPECT_EQ(at(l[n], 95, 18), y2);
    };
    row(7, "BUS001", "Both Types Ltd", "100.50", "50.00", "0.00");
    row(8, "", "", "--------------", "--------------", "--------------");
    // The archived customer's 77 is not in the total, which would otherwise be 177.50.
    row(9, "", "", "100.50", "50.00", "0.00");
    EXPECT_EQ(l[10], "TRD      Trade") << "the next type right below the totals";
    EXPECT_EQ(l[11], "");
    // A customer is listed under each type it carries, so BUS001 comes back here and counts in
    // this group's totals as well.
    row(13, "BUS001", "Both Types Ltd", "100.50", "50.00", "0.00");
    row(14, "BUS002", "Trade Only", "10.00", "0.00", "0.00");
    // 100.50 + 10.00 for this year; BUS002 has no turnover in the earlier ones.
    row(16, "", "", "110.50", "50.00", "0.00");
    EXPECT_EQ(l[17], "ZERO     Even");
    row(20, "BUS005", "Zero Sum", "100.00", "-100.00", "0.00");
    // 100 and -100 cancel out over the years, and it is that sum which suppresses the rule and the
    // total row, although single columns are not zero.
    EXPECT_EQ(l[21], "") << "totals that add up to zero: no rule and no total row";
    EXPECT_EQ(l[23], centred("***  end of Customers by Business Type report  ***", 113));
    EXPECT_EQ(all(pages()).find("BUS003"), std::string::npos);
    EXPECT_EQ(all(pages()).find("BUS004"), std::string::npos) << "codes that match no type";
}

}  // namespace
}  // namespace acc::sales
