// The daybooks, the tax analyses, the sales analyses, the purchase analysis and the
// suppliers by purchases through the real PDF device, read back with pdftotext: each
// heading, a daily subtotal carried onto the next page, a group's list moved onto the
// next page, the type analysis, the summaries, the catch-all rows and each closing line.
#include <gtest/gtest.h>

#include "data/tables_sl.h"
#include "purchase/windows/pl_daybook_print.h"
#include "purchase/windows/pl_purchase_analysis_print.h"
#include "purchase/windows/pl_purchase_tax_print.h"
#include "purchase/windows/pl_suppliers_by_purchases_print.h"
#include "sales/windows/daybook_print.h"
#include "sales/windows/ledger_marked_print.h"
#include "sales/windows/sc_sales_commission.h"
#include "sales/windows/sl_analysis_print.h"
#include "sales/windows/tax_analysis_print.h"
#include "support/company_for_test.h"
#include "support/report_pdf_fixture.h"

namespace acc::sales {
namespace {

// Each test calls report functions directly inside pdf() and looks for phrases on the first page,
// on the second or in the whole text. SetUp hangs a tax line and a detail line on one purchase
// invoice and adds a year total for its supplier, so the purchase reports have a known 200.00 to
// show. The tests add the rows that the sales side needs. Rows, company settings and the page
// length in slot 201 stay as they were last set until the test ends, so the order of steps within
// a test matters.
class LedgerReportsPdfTest : public acc::testing::ReportPdfTest {
protected:
    void SetUp() override {
        ReportPdfTest::SetUp();
        // The tax name given here is printed by the reports: the tests look for "VAT ANALYSIS" and
        // for captions such as "Net VAT Total", so changing it means changing those phrases too.
        frame::testing::change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_istax_pl = true;
            c.app_tax = "VAT";
            c.app_tax_short = "VAT";
            c.app_tax_level = {"VAT", "", "", ""};
        });
        // The tables must exist and be open before rows can be appended below. Of the four, nl_ac
        // is given no row here.
        for (const char* t : {"pl_tx", "pl_td", "pl_to", "nl_ac"}) {
            create(t);
            ds->open(t);
        }
        // The code is " 1" with its leading blank, and tx_taxcode and td_taxcode below carry the
        // same two characters so that they match it. At a rate of 20 a goods value of 200 bears 40
        // of tax, the two amounts put in the pl_tx row.
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}});
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_desc", Value("Materials")}});
        // Code and date are read from the invoice's own header, so the tax and detail rows belong
        // to a transaction that exists and the tax row bears the same date. The cursor has to be
        // moved to the invoice before either is read.
        db::Cursor& th = ds->get("pl_th");
        th.go(pl.s1_jan_inv);
        const std::string tcode = th.text("th_tcode");
        ds->get("pl_tx").append({{"tx_tcode", Value(tcode)}, {"tx_tdate", Value(th.date("th_tdate"))},
                                 {"tx_taxcode", Value(" 1")}, {"tx_goods", Value(Decimal(200))},
                                 {"tx_tax1", Value(Decimal(40))}});
        // The value equals the goods of the tax row, 200, and td_sanal is the MATS code added
        // above. "Card stock MATS 200.00" in the tax analysis and "MATS Materials 200.00" in the
        // purchase analysis both rest on this one line.
        ds->get("pl_td").append({{"td_tcode", Value(tcode)}, {"td_line", Value("  1")}, {"td_qty", Value(Decimal(4))},
                                 {"td_desc", Value("Card stock")}, {"td_sanal", Value("MATS")},
                                 {"td_taxcode", Value(" 1")}, {"td_value", Value(Decimal(200))}});
        // The yearly report is fed by this row and not by the invoice. Only 2025 has one, so the
        // supplier's line reads 200 for that year and 0 for the three before it.
        ds->get("pl_to").append({{"to_acode", Value(s1)}, {"to_year", Value("2025")}, {"to_value", Value(Decimal(200))}});
    }
};

TEST_F(LedgerReportsPdfTest, TheDaybooksReadBackFromThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    set_slot(201, 10);  // short pages: the daily subtotals run over several
    const Pages s = pdf("sales-daybook", [&] {
        // A failed ASSERT_TRUE in here leaves only the lambda, not the test, so the page checks
        // below still run and print the text they were given.
        ASSERT_TRUE(sl_daybook(ctx(), d(2025, 1, 1), d(2025, 1, 31), "211111111111", std::string(8, ' '), "", "",
                               false, true, false, false, false, false, false, false, false, false));
    });
    EXPECT_TRUE(has(s.first, "Acme Trading SALES DAYBOOK Date 14/03/25 Page 1")) << s.first;
    EXPECT_TRUE(has(s.first, "Date range of report: from 01/01/25 to 31/01/25"));
    EXPECT_TRUE(has(s.first, "Date A/c Type Ref. Description/Job Net VAT Total")) << s.first;
    EXPECT_TRUE(has(s.second, "SALES DAYBOOK Date 14/03/25 Page 2")) << s.second;
    // English weekday names all end in "day", so the check holds whichever date the page break
    // falls on. The name may be followed by a figure or may end its line, hence the two endings.
    EXPECT_TRUE(has(s.second, "/01/25 ") && (has(s.second, "day ") || has(s.second, "day\n")))
        << "a daily subtotal on the next page: " << s.second;
    EXPECT_TRUE(has(s.all, "Selected transaction type analysis for this report:"));
    EXPECT_TRUE(has(s.all, "Transactions Net VAT Total Outstanding"));
    EXPECT_TRUE(has(s.all, "*** end of Sales Daybook report ***")) << s.all;

    // The page length of 10 set for the sales daybook is still in force, and the check for a page
    // 2 of this report depends on it.
    const Pages p = pdf("purchase-daybook", [&] {
        ASSERT_TRUE(purchase::pl_daybook(ctx(), d(2025, 1, 1), d(2025, 1, 31), "211111111111", std::string(8, ' '),
                                         false, true, 1));
    });
    EXPECT_TRUE(has(p.first, "Acme Trading PURCHASE DAYBOOK Date 14/03/25 Page 1")) << p.first;
    EXPECT_TRUE(has(p.first, "Date A/c Supplier Type Ref. Net VAT Total")) << p.first;
    EXPECT_TRUE(has(p.all, "Fenwick Paper"));
    EXPECT_TRUE(has(p.second, "PURCHASE DAYBOOK Date 14/03/25 Page 2")) << p.second;
    EXPECT_TRUE(has(p.all, "Selected transaction type analysis for this report:"));
    EXPECT_TRUE(has(p.all, "*** end of Purchase Daybook report ***")) << p.all;
}

TEST_F(LedgerReportsPdfTest, TheAnalysesReadBackFromThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const Pages t = pdf("sales-tax", [&] { ASSERT_TRUE(sl_sales_tax(ctx(), d(2025, 1, 1), d(2025, 1, 31), "", 2)); });
    EXPECT_TRUE(has(t.first, "Acme Trading VAT ANALYSIS Date 14/03/25 Page 1")) << t.first;
    EXPECT_TRUE(has(t.first, "Date range: 01/01/25 to 31/01/25"));
    EXPECT_TRUE(has(t.first, "Date Type A/c Ref. VAT Item SalesAnl Value")) << t.first;
    // The rate summary is looked for in the whole text, since the page it lands on depends on how
    // many lines come before it.
    EXPECT_TRUE(has(t.all, "Code Description Rate% Goods/Service VAT")) << t.all;
    EXPECT_TRUE(has(t.all, "*** end of Sales VAT Analysis report ***"));

    const Pages pt =
        pdf("purchase-tax", [&] { ASSERT_TRUE(purchase::pl_purchase_tax(ctx(), d(2025, 1, 1), d(2025, 1, 31), "1", 2)); });
    EXPECT_TRUE(has(pt.first, "Card stock MATS 200.00")) << pt.first;
    EXPECT_TRUE(has(pt.all, "*** end of Purchase VAT Analysis report ***"));

    const Pages pa = pdf("purchase-analysis", [&] {
        ASSERT_TRUE(purchase::pl_purchase_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), 2, "", 0));
    });
    EXPECT_TRUE(has(pa.first, "PURCHASE ANALYSIS Date 14/03/25 Page 1")) << pa.first;
    EXPECT_TRUE(has(pa.first, "MATS Materials 200.00")) << pa.first;
    // With a single detail line in pl_td the grand total is the same 200.00 as the MATS row, so a
    // line counted twice or dropped would show up here.
    EXPECT_TRUE(has(pa.first, "Total purchases: 200.00"));
    EXPECT_TRUE(has(pa.all, "*** end of Purchase Analysis report ***"));

    const Pages sp = pdf("suppliers", [&] { ASSERT_TRUE(purchase::pl_suppliers_by_purchases(ctx(), 2025, 1)); });
    EXPECT_TRUE(has(sp.first, "SUPPLIERS BY PURCHASES Date 14/03/25 Page 1")) << sp.first;
    // Four years are shown, counting back from the year passed in: 2025 gives 2025, 2024, 2023 and
    // 2022.
    EXPECT_TRUE(has(sp.first, "A/c Supplier FYE 2025 2024 2023 2022"));
    EXPECT_TRUE(has(sp.first, "FEN001 Fenwick Paper Mills 200 0 0 0")) << sp.first;
    EXPECT_TRUE(has(sp.first, "Year totals: 200 0 0 0"));
    EXPECT_TRUE(has(sp.all, "*** end of Suppliers by Purchases report ***"));
}

// The commission and the deleted transactions on short pages: the heading again on the
// second page, the closing line.
TEST_F(LedgerReportsPdfTest, TheCommissionAndTheDeletedTransactionsReadBackFromThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    // The commission needs the people in em_ed. Neither nl_th nor nl_ap is given a row, which goes
    // with the line "No Nominal Ledger postings for this record." expected of the deleted
    // transactions.
    for (const char* t : {"em_ed", "nl_th", "nl_ap"}) {
        create(t);
        ds->open(t);
    }
    // The id "1" is what th_srep is set to below, and that ties the sales to this person. The
    // report prints the reference and the names instead of the id: "ALAN Alan Smith".
    ds->get("em_ed").append({{"ed_id", Value("1")}, {"ed_ref", Value("ALAN")}, {"ed_fname", Value("Alan")},
                             {"ed_lname", Value("Smith")}, {"ed_srep", Value("Y")}});
    // Only types up to 3 are given a sales person and a commission; other transactions stay as
    // they were. The commission is an amount and not a rate: 2 on a net of 500.00 prints as 2.00,
    // where two per cent would be 10.00.
    ds->get("sl_th").scan("", [&](db::Cursor& th) {
        if (th.integer("th_type") <= 3) th.replace({{"th_srep", Value("1")}, {"th_comm", Value(Decimal(2))}});
        return true;
    });
    set_slot(201, 12);
    const Pages c = pdf("commission", [&] { ASSERT_TRUE(sc_sales_commission(ctx(), 1, 2, d(2025, 1, 1), d(2025, 1, 31), "")); });
    EXPECT_TRUE(has(c.first, "Acme Trading SALES COMMISSION Date 14/03/25 Page 1")) << c.first;
    EXPECT_TRUE(has(c.first, "ID Name Prd End Date Net SalesCom")) << c.first;
    EXPECT_TRUE(has(c.first, "ALAN Alan Smith 01/01/25 Wednesday 500.00 2.00")) << c.first;
    EXPECT_TRUE(has(c.second, "SALES COMMISSION Date 14/03/25 Page 2")) << c.second;
    EXPECT_TRUE(has(c.all, "Total:")) << c.all;
    EXPECT_TRUE(has(c.all, "*** end of Sales Commission report ***")) << c.all;

    // The page length of 12 still applies. In the line expected for INV1005 the VAT of 166.50 is
    // 20% of 832.50, so the value column holds the amount before VAT.
    const Pages m = pdf("deleted", [&] { ASSERT_TRUE(sl_deleted_transactions(ctx(), d(2024, 1, 1), d(2025, 12, 31))); });
    EXPECT_TRUE(has(m.first, "DELETED S/L TRANSACTIONS")) << m.first;
    EXPECT_TRUE(has(m.first, "TrnDate DelDate Type Ref. A/c. Description Value VAT")) << m.first;
    EXPECT_TRUE(has(m.first, "INV1005 ABB001 Cancelled 832.50 166.50")) << m.first;
    EXPECT_TRUE(has(m.all, "No Nominal Ledger postings for this record.")) << m.all;
    EXPECT_TRUE(has(m.all, "*** end of Deleted S/L Transactions report ***")) << m.all;
}

// A table of reports runs first at the fixture's own page length, then further reports run one by
// one on short pages. Each step sees the rows and settings left by those before it, so a report
// moved up or down may print other figures.
TEST_F(LedgerReportsPdfTest, TheSalesAnalysesReadBackFromThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* t : {"em_ed", "sl_tc", "sl_to"}) {
        create(t);
        ds->open(t);
    }
    // GOODS is put on sales lines below, while BACS and FR are only defined and given to no
    // transaction here. The payments therefore come under "No payment type found?" and the sales
    // under the country "Unknown?".
    ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods sold")}});
    ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("BACS")}, {"cd_desc", Value("Bank transfer")}});
    ds->get("ac_cd").append({{"cd_type", Value("U")}, {"cd_code", Value("FR")}, {"cd_desc", Value("France")}});
    // Lines above 100 become GOODS and the rest keep what they had; a line of exactly 100 would
    // not be changed. This splits the January sales of 830.00 into 800.00 for GOODS and 30.00
    // under "No sales code given?".
    ds->get("sl_td").scan("", [&](db::Cursor& td) {
        if (td.number("td_value") > Decimal(100)) td.replace("td_sanal", Value("GOODS"));
        return true;
    });
    // Only this customer gets a year total, so the "Year totals" line equals its own row, 500 0 0
    // 0, although the January sales of all customers come to 830.00.
    ds->get("sl_to").append({{"to_acode", Value(c1)}, {"to_year", Value("2025")}, {"to_value", Value(Decimal(500))}});
    const Date from = d(2025, 1, 1), to = d(2025, 1, 31);
    // Holding each run as a function lets reports with different arguments share one loop. Phrases
    // in first must be on page one, those in all may be on any page.
    struct Case {
        const char* name;
        std::function<bool()> run;
        std::vector<const char*> first, all;
    };
    // Most of these reports group the same January sales in different ways, so 830.00 comes back
    // as the total by month, sales code, person and country, with a profit of 550.00 where that is
    // shown. A change to the sales rows therefore touches several cases at once. The payments are
    // taken from February instead. The lambdas refer to from and to, which outlive the loop below.
    const std::vector<Case> cases = {
        {"profit", [&] { return bool(sl_profit_analysis(ctx(), from, to, 1, 3, "")); },
         {"Acme Trading SALES - PROFIT ANALYSIS Date 14/03/25 Page 1",
          "Monthly summary of all sales transactions between 01/01/25 and 31/01/25", "Start End Net Sales Profit",
          "01/01/25 31/01/25 830.00 550.00"},
         {"Grand totals: 830.00 550.00", "*** end of Sales - Profit Analysis report ***"}},
        {"profit-detail", [&] { return bool(sl_profit_analysis(ctx(), from, to, 2, 4, "")); },
         {"Quarterly subtotals for all sales transactions between", "Date Type Ref. A/c Customer Net Profit",
          "INV1003 ABB001 Abbott Office Suppli 500.00 250.00"},
         {"*** end of Sales - Profit Analysis report ***"}},
        {"estimates", [&] { return bool(sl_estimates_analysis(ctx(), from, to, 1, 1, "")); },
         {"ESTIMATES ANALYSIS", "Daily summary of all estimates between", "Start End Net Value Profit"},
         {"Grand totals: 0.00 0.00", "*** end of Estimates Analysis report ***"}},
        {"costs", [&] { return bool(sl_cost_analysis(ctx(), from, to, 2, "")); },
         {"SALES - COST ANALYSIS", "Details of costs for all sales transactions between", "Code Description Total Value",
          "MATS Materials 0.00"},
         {"Total costs: 0.00", "*** end of Sales - Cost Analysis report ***"}},
        {"sales", [&] { return bool(sl_sales_analysis(ctx(), from, to, 1, "", 0)); },
         {"SALES ANALYSIS", "Summary of sales for sales transactions between", "GOODS Goods sold 800.00",
          "No sales code given? 30.00"},
         {"Total sales: 830.00", "*** end of Sales - Sales Analysis report ***"}},
        {"pairs", [&] { return bool(sl_customer_sales_analysis(ctx(), from, to, 2, Decimal(0))); },
         {"CUSTOMERS BY SALES TYPE", "Sales analysis summary and details of transactions between",
          "S/A Description A/c Customer Total Value", "Date OurRef Tp Quantity Description Amount"},
         {"Subtotal: 30.00", "Subtotal: 800.00", "Total sales: 830.00", "*** end of Customers by Sales Type Analysis report ***"}},
        {"payments", [&] { return bool(sl_payments_by_payment_type(ctx(), d(2025, 2, 1), d(2025, 2, 28), "", 1)); },
         {"PAYMENTS BY PAYMENT TYPE", "Code Payment Type Payments Refunds Dishonored Trans",
          "No payment type found? 1,236,427.89 0.00 0.00 4"},
         {"Totals: 1,236,427.89 0.00 0.00 4", "*** end of Payments by Payment Type report ***"}},
        {"by-sales", [&] { return bool(sl_customers_by_sales(ctx(), 2025, 1)); },
         {"CUSTOMERS BY SALES", "A/c Customer FYE 2025 2024 2023 2022", "ABB001 Abbott Office Supplies 500 0 0 0"},
         {"Year totals: 500 0 0 0", "*** end of Customers by Sales report ***"}},
        {"reps", [&] { return bool(sl_sales_by_rep(ctx(), from, to, 2)); },
         {"SALES ANALYSIS BY SALES PERSON", "Code Name Sales Profit Invs", "No sales person found? 830.00 550.00 3",
          "Date OurRef Type A/c. Customer Value Profit"},
         {"Total sales: 830.00 550.00 3", "*** end of Sales Analyis by Sales Person report ***"}},
        {"depts", [&] { return bool(sl_sales_by_dept(ctx(), from, to, 1)); },
         {"SALES ANALYSIS BY DEPARTMENT", "Code Department Sales Profit Invs"},
         {"*** end of Sales Analyis by Department report ***"}},
        {"countries", [&] { return bool(sl_sales_by_area_summary(ctx(), from, to, 1)); },
         {"SALES ANALYSIS SUMMARY BY COUNTRY/AREA", "For the period: 01/01/25 to 31/01/25",
          "Code Country/State/Area Sales", "Unknown? 830.00"},
         {"Total: 830.00", "*** end of Sales Analyis Summary by Country/Area report ***"}},
        {"country-codes", [&] { return bool(sl_sales_by_area_sanal(ctx(), from, to, 1)); },
         {"SALES ANALYSIS BY COUNTRY/AREA", "Country Name", "S/A Code Description Sales", "GOODS Goods sold 800.00"},
         {"*** end of Sales Analyis by Country/Area report ***"}},
        {"country-accounts", [&] { return bool(sl_sales_by_area_account(ctx(), from, to, 1)); },
         {"Tax Reference A/c Customer Sales VAT", "Country/Area: Unknown?", "ABB001 Abbott Office Supplies 500.00 100.00"},
         {"Totals for Unknown?", "*** end of Sales Analyis by Country/Area report ***"}},
    };
    for (const Case& c : cases) {
        // Starting from false makes a case fail if its report never ran. EXPECT is used in place
        // of ASSERT so that one failing report does not keep the remaining cases from running.
        bool ok = false;
        const Pages p = pdf(c.name, [&] { ok = c.run(); });
        EXPECT_TRUE(ok) << c.name;
        for (const char* t : c.first) EXPECT_TRUE(has(p.first, t)) << c.name << ": " << t << "\n" << p.first;
        for (const char* t : c.all) EXPECT_TRUE(has(p.all, t)) << c.name << ": " << t << "\n" << p.all;
    }

    // Short pages: the catch-all's list starts on the next page.
    set_slot(201, 9);
    const Pages b = pdf("depts-detail", [&] { ASSERT_TRUE(sl_sales_by_dept(ctx(), from, to, 2)); });
    EXPECT_TRUE(has(b.first, "No department found? 830.00 550.00 3")) << b.first;
    // Finding the captions on page two is not enough, as a list begun on page one could repeat
    // them there. Their absence here shows that the whole list moved.
    EXPECT_FALSE(has(b.first, "Date OurRef Type")) << b.first;
    EXPECT_TRUE(has(b.second, "Date OurRef Type A/c. Customer Value Profit")) << b.second;
    EXPECT_TRUE(has(b.second, "SALES ANALYSIS BY DEPARTMENT Date 14/03/25 Page 2")) << b.second;

    // The business types on short pages: one customer under four types runs onto a second.
    frame::testing::change_company(*app, [](frame::CompanyContext& co) { co.app_year = "2025"; });
    // Each description is built from its code, so a row is recognised by both together, as in "AAA
    // Type AAA".
    for (const char* code : {"AAA", "BBB", "CCC", "DDD"})
        ds->get("ac_cd").append({{"cd_type", Value("I")}, {"cd_code", Value(code)}, {"cd_desc", Value("Type " + std::string(code))}});
    db::Cursor& ac = ds->get("sl_ac");
    // The order is chosen before the seek because c1 is an account code and is looked up through
    // that index. The assertion ends the test if the customer is not found, so the four replaces
    // below cannot land on another record.
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(c1));
    // Writing the first element as std::pair gives the compiler the type of the list; the bare
    // braces after it are converted to that type.
    for (const auto& [slot, code] : {std::pair{"ac_bus1", "AAA"}, {"ac_bus2", "BBB"}, {"ac_bus3", "CCC"}, {"ac_bus4", "DDD"}})
        ac.replace(slot, Value(code));
    const Pages t = pdf("business-types", [&] { ASSERT_TRUE(sl_customers_by_business_type(ctx())); });
    EXPECT_TRUE(has(t.first, "Acme Trading CUSTOMERS BY BUSINESS TYPE Date 14/03/25 Page 1")) << t.first;
    EXPECT_TRUE(has(t.first, "Code Business type")) << t.first;
    EXPECT_TRUE(has(t.first, "AAA Type AAA")) << t.first;
    // The two earlier years follow from app_year, set to "2025" above: this year, then 2024 and
    // 2023. The 500.00 in the next check matches the year total added to sl_to for this customer.
    EXPECT_TRUE(has(t.first, "A/c. Customer T/o this year T/o 2024 T/o 2023")) << t.first;
    EXPECT_TRUE(has(t.first, "ABB001 Abbott Office Supplies 500.00 0.00 0.00")) << t.first;
    EXPECT_TRUE(has(t.second, "CUSTOMERS BY BUSINESS TYPE Date 14/03/25 Page 2")) << t.second;
    EXPECT_TRUE(has(t.all, "DDD Type DDD")) << t.all;
    EXPECT_TRUE(has(t.all, "*** end of Customers by Business Type report ***")) << t.all;

    // The activity of every customer (each listed with 0: none refunded), the terms'
    // heading and notes, and a customer's allocations over two short pages.
    const Pages a = pdf("activity", [&] {
        // The heading repeats the arguments: the dates, both amounts as 0, and the closing 3 as
        // "Refunds".
        ASSERT_TRUE(sl_customer_activity_analysis(ctx(), from, to, Decimal(0), Decimal(0), 3));
    });
    EXPECT_TRUE(has(a.first, "Acme Trading S/L - CUSTOMER ACTIVITY Date 14/03/25 Page 1")) << a.first;
    EXPECT_TRUE(has(a.first, "Trans. type: Refunds Date from 01/01/25 to 31/01/25 Amount from 0 to 0")) << a.first;
    EXPECT_TRUE(has(a.first, "ABB001 Abbott Office Supplies 0.00")) << a.first;
    EXPECT_TRUE(has(a.all, "*** end of S/L - Customer Activity Analysis report ***")) << a.all;
    const Pages m = pdf("terms", [&] { ASSERT_TRUE(sl_payment_to_terms_analysis(ctx(), d(2025, 3, 31), 1)); });
    EXPECT_TRUE(has(m.first, "S/L - PAYMENT TO TERMS ANALYSIS")) << m.first;
    EXPECT_TRUE(has(m.first, "Negative figures are days paid before due")) << m.first;
    // The columns are the twelve months ending with the date passed in, so 31/03/25 gives April to
    // March and not a calendar year.
    EXPECT_TRUE(has(m.all, "A/c Customer Apr May Jun Jul Aug Sep Oct Nov Dec Jan Feb Mar")) << m.all;
    EXPECT_TRUE(has(m.all, "dispute, and have not been paid in advance, are included.")) << m.all;
    EXPECT_TRUE(has(m.all, "*** end of S/L - Payment to Terms Analysis report ***")) << m.all;
    // The page grows from 9 to 14 lines for this report, and is still short enough for the
    // allocations to need the second page checked below.
    set_slot(201, 14);
    const Pages al = pdf("allocation", [&] { ASSERT_TRUE(sl_transaction_allocation(ctx(), c1, d(2024, 12, 1), d(2024, 12, 31))); });
    EXPECT_TRUE(has(al.first, "S/L - TRANSACTION ALLOCATION Date 14/03/25 Page 1")) << al.first;
    EXPECT_TRUE(has(al.first, "Customer A/c: ABB001 Name: Abbott Office Supplies Transactions from 01/12/24 to 31/12/24"))
        << al.first;
    EXPECT_TRUE(has(al.first, "Date Type Ref. Description Value Allocated")) << al.first;
    EXPECT_TRUE(has(al.second, "S/L - TRANSACTION ALLOCATION Date 14/03/25 Page 2")) << al.second;
    EXPECT_TRUE(has(al.all, "*** end of S/L - Transaction Allocation report ***")) << al.all;
}

}  // namespace
}  // namespace acc::sales
