// The sales and purchase ledger passes of the tax return through the engine: books
// posted, accumulators out, under invoice basis and cash accounting, one and several tax
// levels; which transactions a current period takes, the part of a line reported, the
// region rule, reverse charges, postponed VAT, excluded codes, capital items, write-offs
// and advance payments.
#include <gtest/gtest.h>

#include "sales/sl_adjust.h"
#include "sales/sl_delete.h"
#include "support/tax_return_fixture.h"

namespace acc::tax {
namespace {

using acc::testing::TaxReturnTest;

// Joins the cells of one tax code into a single string: goods first, then the four tax levels, two
// decimals each. Comparing the whole string also catches an amount that lands in the wrong level.
std::string cells(const CodeCells& c) {
    std::string t;
    for (const Decimal& d : c) t += (t.empty() ? "" : " ") + d.to_string(2);
    return t;
}
// Goods, then tax, of one region's row. Index 0 of m_sales and m_purchases is region 1 and index 1
// is region 2.
std::string row(const std::array<Decimal, 2>& r) { return r[0].to_string(2) + " " + r[1].to_string(2); }

const Date jan1 = Date::from_ymd(2025, 1, 1), jan31 = Date::from_ymd(2025, 1, 31), feb28 = Date::from_ymd(2025, 2, 28);

class TaxPasses : public TaxReturnTest {
protected:
    // Saves a bad debt through the sales ledger's own adjustment entry. The amounts go in positive
    // and come back from the pass negative. A refused entry gives an empty code: an ASSERT cannot
    // be used in a function that returns a value, so the failure is recorded and the test runs on.
    std::string write_off(const std::string& acode, const char* goods, const char* tax1, const char* tax2, Date on) {
        sales::AdjustEntry e;
        e.type = sales::kind::write_off;
        e.acode = acode;
        e.date = on;
        e.ncode = sales;
        e.desc = "Bad debt";
        e.amount = n(goods);
        // The code is passed with its leading blank; its figures are then read at index 3 of the
        // code tables.
        e.tax_code = " 3";
        e.tax = {n(tax1), n(tax2), Decimal(), Decimal()};
        auto r = sales::sl_adjust_save(book(), e);
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }
};

// The start date does not shut out older transactions: what decides is the period end date and
// whether a return has already taken the transaction. The December invoice therefore counts in
// January, while the one of 1 February does not.
TEST_F(TaxPasses, InvoiceBasisTakesWhatNoReturnTook) {
    schemes(1, 0);
    sale(acme, {{1, "100.00", "20.00"}}, d(2024, 12, 10));               // before the period: still due
    sale(acme, {{1, "50.00", "10.00"}, {2, "40.00", "2.00"}}, d(2025, 1, 15));
    sale(beta, {{1, "-30.00", "-6.00"}}, d(2025, 1, 20), 3, "CRN");       // a credit note
    sale(beta, {{1, "500.00", "100.00"}}, d(2025, 2, 1));                 // after the period end
    const std::string reported_before = sale(beta, {{1, "70.00", "14.00"}}, d(2024, 11, 5));
    // Both the period end record and the reported mark are written here by hand, since a pass
    // writes nothing. Without them the November invoice would still be due and would add 70.00 and
    // 14.00 to code 1.
    period_end(d(2024, 11, 30), 1, 1);
    reported("S", reported_before, d(2024, 11, 30), {{1, "70.00", "14.00"}});
    purchase(paper, {{1, "200.00", "40.00"}}, d(2025, 1, 9));
    purchase(haulage, {{1, "-20.00", "-4.00"}}, d(2025, 1, 12), 3);

    const Accumulators a = passes(jan1, jan31);
    EXPECT_EQ(cells(a.m_sl_tax_inv[1]), "150.00 30.00 0.00 0.00 0.00");
    EXPECT_EQ(cells(a.m_sl_tax_inv[2]), "40.00 2.00 0.00 0.00 0.00");
    EXPECT_EQ(cells(a.m_sl_tax_crd[1]), "-30.00 -6.00 0.00 0.00 0.00");
    // All codes and credit notes of the region together: goods 150 + 40 - 30 = 160, tax 30 + 2 - 6
    // = 26.
    EXPECT_EQ(row(a.m_sales[0]), "160.00 26.00");
    EXPECT_EQ(cells(a.m_pl_tax_inv[1]), "200.00 40.00 0.00 0.00 0.00");
    EXPECT_EQ(cells(a.m_pl_tax_crd[1]), "-20.00 -4.00 0.00 0.00 0.00");
    // Credits come off in the same way: 200 - 20 = 180 and 40 - 4 = 36. The purchase scheme is 0
    // here and gives the invoice basis result.
    EXPECT_EQ(row(a.m_purchases[0]), "180.00 36.00");
    EXPECT_EQ(row(a.m_sales[1]), "0.00 0.00");
}

// The 120/60/90 examples in both ledgers: half paid by the first end reports half; three
// quarters paid by the next reports the next quarter; an allocation dated after the end
// counts as unpaid; a code due at its tax date reports in full, paid or not.
TEST_F(TaxPasses, CashAccountingReportsWhatWasPaid) {
    schemes(2, 2);
    // The sixth flag makes the code due at its tax date, so cash accounting does not wait for its
    // payment.
    tax_codes({{5, "20", "0", "0", "     Y "}});
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    const std::string due = sale(beta, {{5, "100.00", "20.00"}}, d(2025, 1, 11));
    const std::string bought = purchase(paper, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    sl_allocate(receipt(acme, "60.00", d(2025, 1, 20)), inv, "60.00", d(2025, 1, 20));
    pl_allocate(paid(paper, "60.00", d(2025, 1, 20)), bought, "60.00", d(2025, 1, 20));

    Accumulators a = passes(jan1, jan31);
    EXPECT_EQ(cells(a.m_sl_tax_inv[1]), "50.00 10.00 0.00 0.00 0.00");
    // Nothing was allocated to this invoice, yet its full amount is due.
    EXPECT_EQ(cells(a.m_sl_tax_inv[5]), "100.00 20.00 0.00 0.00 0.00");
    EXPECT_EQ(cells(a.m_pl_tax_inv[1]), "50.00 10.00 0.00 0.00 0.00");

    period_end(jan31, 2, 2);
    // February works from what was reported before. If these marks were missing, the first line
    // would report 75.00 and 15.00 instead of the next quarter.
    reported("S", inv, jan31, {{1, "50.00", "10.00"}});
    reported("S", due, jan31, {{5, "100.00", "20.00"}});
    reported("P", bought, jan31, {{1, "50.00", "10.00"}});
    sl_allocate(receipt(acme, "30.00", d(2025, 2, 15)), inv, "30.00", d(2025, 2, 15));
    pl_allocate(paid(paper, "30.00", d(2025, 3, 5)), bought, "30.00", d(2025, 3, 5));  // after the end

    a = passes(d(2025, 2, 1), feb28);
    // Paid by now is 90 of 120, which is 0.75: goods 75 - 50 = 25, tax 15 - 10 = 5.
    EXPECT_EQ(cells(a.m_sl_tax_inv[1]), "25.00 5.00 0.00 0.00 0.00");
    EXPECT_EQ(cells(a.m_sl_tax_inv[5]), "0.00 0.00 0.00 0.00 0.00") << "reported in full already";
    // The payment of 5 March is ignored at 28 February, so the bill is still half paid, and that
    // half is already reported.
    EXPECT_EQ(cells(a.m_pl_tax_inv[1]), "0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(row(a.m_sales[0]), "25.00 5.00");
}

// Once nothing is outstanding the line reports what is left instead of a computed share, so
// earlier rounding leaves no penny behind: 100 - 33.33 = 66.67 and 20 - 6.67 = 13.33.
TEST_F(TaxPasses, CashAccountingSettledInFullReportsTheRest) {
    schemes(2, 2);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    period_end(d(2025, 1, 15), 2, 2);
    reported("S", inv, d(2025, 1, 15), {{1, "33.33", "6.67"}});
    sl_allocate(receipt(acme, "120.00", d(2025, 1, 20)), inv, "120.00", d(2025, 1, 20));
    const Accumulators a = passes(d(2025, 1, 16), jan31);
    EXPECT_EQ(cells(a.m_sl_tax_inv[1]), "66.67 13.33 0.00 0.00 0.00");
}

// Lines stay in region 1 until the first one whose code has the EC mark; that line and those after
// it in the same transaction go to region 2. The order of the lines therefore matters.
TEST_F(TaxPasses, RegionFollowsTheFirstEcCode) {
    schemes(1, 1);
    // The second flag is the EC mark. Code 6 has none and reaches region 2 just because it follows
    // code 4.
    tax_codes({{4, "0", "0", "0", " Y     "}, {5, "0", "0", "0", " Y     "}, {6, "0"}});
    sale(acme, {{1, "100.00", "20.00"}, {5, "40.00"}}, d(2025, 1, 10));  // code 1 in region 1, code 5 in 2
    sale(acme, {{4, "30.00"}, {6, "10.00"}}, d(2025, 1, 11));            // both in region 2
    purchase(paper, {{1, "60.00", "12.00"}, {4, "25.00"}}, d(2025, 1, 12));
    const Accumulators a = passes(jan1, jan31);
    EXPECT_EQ(row(a.m_sales[0]), "100.00 20.00");
    // Code 5 from the first sale and both lines of the second: 40 + 30 + 10 = 80.
    EXPECT_EQ(row(a.m_sales[1]), "80.00 0.00");
    EXPECT_EQ(row(a.m_purchases[0]), "60.00 12.00");
    EXPECT_EQ(row(a.m_purchases[1]), "25.00 0.00");
}

TEST_F(TaxPasses, SalesExclusionsAndCapitalItems) {
    schemes(1, 1);
    // The first flag excludes a code, the third marks a capital item, and the second and third
    // together make a capital item with the EC mark.
    tax_codes({{7, "20", "0", "0", "Y      "}, {8, "20", "0", "0", "  Y    "}, {9, "20", "0", "0", " YY    "}});
    sale(acme, {{7, "100.00", "20.00"}, {8, "200.00", "40.00"}}, d(2025, 1, 10));
    sale(beta, {{9, "50.00", "10.00"}}, d(2025, 1, 11));
    const Accumulators a = passes(jan1, jan31);
    EXPECT_EQ(a.m_excl_sales.to_string(2), "100.00") << "its goods only";
    EXPECT_EQ(cells(a.m_sl_tax_inv[7]), "0.00 0.00 0.00 0.00 0.00");
    // The excluded 100.00 is absent from the region's row. Capital items stay in it and are
    // counted a second time in the capital figures below.
    EXPECT_EQ(row(a.m_sales[0]), "200.00 40.00");
    EXPECT_EQ(row(a.m_sales[1]), "50.00 10.00");
    // Both capital sales are added up, 200 + 50 goods and 40 + 10 tax; the last figure repeats the
    // goods of the EC sale alone.
    EXPECT_EQ(a.m_capital_sold_amount.to_string(2) + " " + a.m_capital_sold_vat.to_string(2) + " " +
                  a.m_capital_sold_amount_eu.to_string(2),
              "250.00 50.00 50.00");
}

// One purchase line per case; flags are columns 12 to 18 of the code.
TEST_F(TaxPasses, PurchaseReverseChargesExclusionsAndCapitalItems) {
    schemes(1, 1);
    struct Case {
        const char* name;
        // The flags are seven characters, one per column; reverse is the reverse charge rate in
        // percent, "0" for none.
        std::string flags, reverse;
        const char* goods;
        const char* tax1;
        const char* purchases;  // m_purchases row 1 (or 2 for the EC mark)
        const char* sales;      // m_sales row
        const char* eu_goods;
        const char* services;   // m_reverse_eu_services_value / m_reverse_eu_services
        const char* excluded;
        const char* capital;    // amount / vat / eu
        // Counted from 1, so the rows are read at region - 1.
        int region;
    };
    // The reverse charge is 20% of 100.00, so 20.00, and the flags decide where it goes. Goods put
    // it in the reverse goods figure alone. Services put value and tax on the sales row and in the
    // services figures. The UK domestic case puts the tax on both the purchases and the sales row,
    // with the goods on purchases only. With postponed VAT it appears in none of the figures
    // compared here.
    const Case cases[] = {
        {"goods under the reverse charge", "       ", "20", "100.00", "0", "100.00 0.00", "0.00 0.00", "20.00",
         "0.00 0.00", "0.00", "0.00 0.00 0.00", 1},
        {"goods from the EC", " Y     ", "20", "100.00", "0", "100.00 0.00", "0.00 0.00", "20.00", "0.00 0.00",
         "0.00", "0.00 0.00 0.00", 2},
        {"services", "   Y   ", "20", "100.00", "0", "100.00 0.00", "100.00 20.00", "0.00", "100.00 20.00", "0.00",
         "0.00 0.00 0.00", 1},
        {"UK domestic", "    Y  ", "20", "100.00", "0", "100.00 20.00", "0.00 20.00", "0.00", "0.00 0.00", "0.00",
         "0.00 0.00 0.00", 1},
        {"postponed VAT", "      Y", "20", "100.00", "0", "100.00 0.00", "0.00 0.00", "0.00", "0.00 0.00", "0.00",
         "0.00 0.00 0.00", 1},
        {"excluded", "Y      ", "0", "100.00", "20.00", "0.00 0.00", "0.00 0.00", "0.00", "0.00 0.00", "100.00",
         "0.00 0.00 0.00", 1},
        {"capital item from the EC", " YY    ", "0", "100.00", "20.00", "100.00 20.00", "0.00 0.00", "0.00",
         "0.00 0.00", "0.00", "100.00 20.00 100.00", 2},
    };
    // Codes 11 to 17 are used, a new one for each case, so that no case changes the flags of a
    // code already posted.
    int code = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tax_codes({{++code, "20", "0", c.reverse, c.flags}});
        const std::string t = purchase(haulage, {{code, c.goods, c.tax1}}, d(2025, 1, 10));
        // The figures are those of this case's purchase alone, because the earlier ones have been
        // marked as reported.
        const Accumulators a = passes(jan1, jan31);
        EXPECT_EQ(row(a.m_purchases[c.region - 1]), c.purchases);
        EXPECT_EQ(row(a.m_sales[c.region - 1]), c.sales);
        EXPECT_EQ(a.m_reverse_eu_goods.to_string(2), c.eu_goods);
        EXPECT_EQ(a.m_reverse_eu_services_value.to_string(2) + " " + a.m_reverse_eu_services.to_string(2), c.services);
        EXPECT_EQ(a.m_excl_purchases.to_string(2), c.excluded);
        EXPECT_EQ(a.m_capital_purchased_amount.to_string(2) + " " + a.m_capital_purchased_vat.to_string(2) + " " +
                      a.m_capital_purchased_amount_eu.to_string(2),
                  c.capital);
        // Taken: the next case starts from an empty return.
        period_end(d(2025, 1, code - 10), 1, 1);
        // Code 11 is closed at 1 January and code 17 at 7 January, which gives each case a period
        // end date of its own. The purchase is dated the 10th, but the mark is enough to keep it
        // out of the next pass.
        reported("P", t, d(2025, 1, code - 10), {{code, c.goods, c.tax1}});
    }
}

// One write-off is read twice and only the number of tax levels changes in between. With two
// levels its tax goes to the credit cells and its goods nowhere; with one level the whole of it
// goes to the write-off cells.
TEST_F(TaxPasses, WriteOffsByTaxLevels) {
    schemes(1, 1);
    levels({"VAT", "PST", "", ""});
    write_off(acme, "50.00", "5.00", "2.50", d(2025, 1, 12));
    Accumulators a = passes(jan1, jan31);
    EXPECT_EQ(cells(a.m_sl_tax_wae[3]), "0.00 0.00 0.00 0.00 0.00");
    EXPECT_EQ(cells(a.m_sl_tax_crd[3]), "0.00 -5.00 -2.50 0.00 0.00") << "two levels: only the tax";
    // The tax shown in the credit cells is not carried into the region's row.
    EXPECT_EQ(row(a.m_sales[0]), "0.00 0.00");
    levels({"VAT", "", "", ""});
    a = passes(jan1, jan31);
    // The second tax amount is still shown although just one level is named now.
    EXPECT_EQ(cells(a.m_sl_tax_wae[3]), "-50.00 -5.00 -2.50 0.00 0.00") << "one level in use";
    EXPECT_EQ(cells(a.m_sl_tax_crd[3]), "0.00 0.00 0.00 0.00 0.00");
}

// Payments received and made with tax in advance: unallocated, part and fully allocated
// by the end date; an allocation after the end leaves the payment unallocated.
struct AdvanceCase {
    const char* name;
    // Null means no allocation is made, and the date after it is then not used.
    const char* allocated;
    Date on;
    // The advance net of tax, as opposed to the 120.00 paid. The same pair is expected in both
    // ledgers.
    const char* pay;
    const char* vat;
};
class TaxAdvances : public TaxPasses, public ::testing::WithParamInterface<AdvanceCase> {};

// The 120.00 holds 20.00 tax, so 100.00 net. With 60.00 allocated, half of the payment is left,
// giving 50.00 and 10.00.
TEST_P(TaxAdvances, MeasuredAtTheEndDate) {
    const AdvanceCase& c = GetParam();
    // Purchases must be under cash accounting here, or their advances would stay at zero; the
    // sales advances are reported under invoice basis as well.
    schemes(1, 2, true);
    const std::string in = receipt(beta, "120.00", d(2025, 1, 20), "20.00");
    const std::string out = paid(haulage, "120.00", d(2025, 1, 20), "20.00");
    if (c.allocated) {
        sl_allocate(in, sale(beta, {{1, "100.00", "20.00"}}, d(2025, 1, 21)), c.allocated, c.on);
        pl_allocate(out, purchase(haulage, {{1, "100.00", "20.00"}}, d(2025, 1, 21)), c.allocated, c.on);
    }
    const Accumulators a = passes(jan1, jan31);
    EXPECT_EQ(a.m_sl_advanced_pay.to_string(2) + " " + a.m_sl_advanced_vat.to_string(2),
              std::string(c.pay) + " " + c.vat);
    EXPECT_EQ(a.m_pl_advanced_pay.to_string(2) + " " + a.m_pl_advanced_vat.to_string(2),
              std::string(c.pay) + " " + c.vat);
}

// The lambda names each test after its case. GoogleTest needs these names to be unique and free of
// blanks, which a new case has to respect.
INSTANTIATE_TEST_SUITE_P(Cases, TaxAdvances,
                         ::testing::Values(AdvanceCase{"unallocated", nullptr, {}, "100.00", "20.00"},
                                           AdvanceCase{"part", "60.00", Date::from_ymd(2025, 1, 25), "50.00", "10.00"},
                                           AdvanceCase{"full", "120.00", Date::from_ymd(2025, 1, 25), "0.00", "0.00"},
                                           AdvanceCase{"after", "120.00", Date::from_ymd(2025, 2, 5), "100.00",
                                                       "20.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaxPasses, PurchaseAdvancesOnlyUnderCashAccounting) {
    // The advance setting is on, so it is the purchase scheme alone that keeps the figure at zero.
    schemes(1, 1, true);
    paid(haulage, "120.00", d(2025, 1, 20), "20.00");
    const Accumulators a = passes(jan1, jan31);
    EXPECT_EQ(a.m_pl_advanced_pay.to_string(2), "0.00");
}

TEST_F(TaxPasses, DeletedSavedAndPaymentsStayOut) {
    schemes(1, 1);
    sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    // The last argument leaves it unposted. If the pass took it, code 1 would show 400.00.
    sale(acme, {{1, "300.00", "60.00"}}, d(2025, 1, 11), 1, "SAV", false);  // saved, not posted
    const std::string gone = sale(beta, {{1, "200.00", "40.00"}}, d(2025, 1, 12));
    auto deleted = sales::sl_delete_transaction(book(), gone);
    ASSERT_TRUE(deleted) << deleted.reason();
    receipt(acme, "50.00", d(2025, 1, 12));
    const Accumulators a = passes(jan1, jan31);
    EXPECT_EQ(cells(a.m_sl_tax_inv[1]), "100.00 20.00 0.00 0.00 0.00");
    // It was deleted before a return had taken it, so there is nothing to show as deleted.
    EXPECT_EQ(a.m_deleted_sl, 0);
}

TEST_F(TaxPasses, TheRunWritesNothing) {
    schemes(2, 2, true);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    sl_allocate(receipt(acme, "60.00", d(2025, 1, 20)), inv, "60.00", d(2025, 1, 20));
    purchase(paper, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    // A pass that begins to write to another table will go unnoticed here until that table is
    // added to the list.
    const std::initializer_list<const char*> all = {"sl_th", "sl_tx", "sl_ta", "sl_ac", "pl_th", "pl_tx", "pl_ta",
                                                    "pl_ac", "nl_th", "nl_ap", "ac_st", "ac_cd", "ac_rf", "ac_rx"};
    const std::string before = snapshot(all);
    passes(jan1, jan31);
    period_end(jan31, 2, 2);
    reported("S", inv, jan31, {{1, "50.00", "10.00"}});
    const std::string closed = snapshot(all);
    // Equal start and end dates ask for the closed period, which is read from the stored records.
    passes(jan31, jan31);
    EXPECT_EQ(snapshot(all), closed);
    // Shows that the snapshot does notice a write; otherwise the equality above would prove
    // nothing.
    EXPECT_NE(before, closed);
}

TEST_F(TaxPasses, RunInputsAndSettings) {
    struct Case {
        Date from, to;
        const char* rate;
        const char* refusal;
    };
    // Refusals are compared to the letter, trailing blanks included. An empty Date is a missing
    // end date, and the empty text in the last case means the run is accepted.
    const Case cases[] = {{jan1, {}, "1", "Enter the period end date.  "},
                          {feb28, jan31, "1", "The start date is after the period end date.  "},
                          {jan1, jan31, "0", "The exchange rate must be above 0.  "},
                          {jan1, jan31, "-1", "The exchange rate must be above 0.  "},
                          {jan1, jan31, "1.17", ""}};
    for (const Case& c : cases) {
        const ReturnRun run{.m_date1 = c.from, .m_date2 = c.to, .m_exchange_rate = n(c.rate)};
        EXPECT_EQ(check_run(run).reason(), c.refusal);
    }
    // The current period's settings, flat rate and scheme 0 as standard.
    schemes(0, 2, true);
    set_text(data::ac_st::tax_flat_rate_scheme, "Y");
    db::Cursor& st = tables("ac_st");
    // The slot's number serves as the record number in ac_st, so no order or seek is needed.
    st.go(data::ac_st::tax_flat_rate.number);
    st.replace("st_num", Value(n("12.5")));
    st.go(data::ac_st::postponed_vat_adjustment.number);
    st.replace("st_num", Value(n("33.10")));
    ReturnRun run = run_of(jan1, jan31);
    EXPECT_EQ(run.settings.m_sl_tax_scheme, 0);
    EXPECT_EQ(run.settings.m_pl_tax_scheme, 2);
    // The setting is a percentage and the run holds a fraction: 12.5 becomes 0.1250.
    EXPECT_EQ(run.settings.m_rate.to_string(4), "0.1250");
    EXPECT_TRUE(run.settings.m_advanced_pay_enabled);
    EXPECT_EQ(run.settings.m_post_vat_adjust.to_string(2), "33.10");
    // A closed period takes the record's; none without it.
    run = {.m_date1 = jan31, .m_date2 = jan31};
    EXPECT_EQ(read_period_settings(book(), run).reason(), "VAT period end 31/01/25 could not be found?  ");
    // These values differ from the current settings above (0, 2, advances on, 12.5, 33.10), so
    // each check below tells which of the two was read.
    period_end(jan31, 2, 1, false, "0", "7.00");
    ASSERT_TRUE(read_period_settings(book(), run));
    EXPECT_EQ(run.settings.m_sl_tax_scheme, 2);
    EXPECT_EQ(run.settings.m_pl_tax_scheme, 1);
    EXPECT_EQ(run.settings.m_rate.to_string(4), "0.0000");
    EXPECT_FALSE(run.settings.m_advanced_pay_enabled);
    EXPECT_EQ(run.settings.m_post_vat_adjust.to_string(2), "7.00");
}

// The part of one line reported under cash accounting, the open points included.
TEST(TaxPortion, CashAccountingShares) {
    // This test uses no fixture and opens no books, so it brings its own number helper.
    auto n = [](const char* t) { return Decimal::parse(t); };
    struct Case {
        const char* name;
        // Goods, taxes by level, then the goods and taxes already reported.
        LineAmounts line;
        bool in_full;
        const char* value;
        const char* outstanding;
        const char* expect;  // goods tax1 tax2
    };
    // The share paid is (value - outstanding) / value, less what was reported: with 30 of 120 open
    // it is 0.75, so 75 - 50 = 25. An overpaid transaction gives 130 / 120 but is held to the 100
    // of the line. Where the value is 0 no share can be computed and the whole remainder is
    // reported, 100 - 10 = 90. Rounding goes away from zero, so half of 0.05 is 0.03.
    const Case cases[] = {
        {"half paid", {n("100"), {n("20")}, {}, {}}, false, "120", "60", "50.00 10.00 0.00"},
        {"three quarters after a half", {n("100"), {n("20")}, n("50"), {n("10")}}, false, "120", "30",
         "25.00 5.00 0.00"},
        {"paid share not above the reported", {n("100"), {n("20")}, n("50"), {n("10")}}, false, "120", "60",
         "0.00 0.00 0.00"},
        {"settled", {n("100"), {n("20")}, n("50"), {n("10")}}, false, "120", "0", "50.00 10.00 0.00"},
        {"in full", {n("100"), {n("20")}, {}, {}}, true, "120", "120", "100.00 20.00 0.00"},
        {"credit note half refunded", {n("-100"), {n("-20")}, {}, {}}, false, "-120", "-60", "-50.00 -10.00 0.00"},
        {"held to the remainder", {n("100"), {n("20")}, {}, {}}, false, "120", "-10", "100.00 20.00 0.00"},
        {"tax-only line, half paid", {n("0"), {n("20"), n("4")}, {}, {}}, false, "24", "12", "0.00 10.00 2.00"},
        {"tax-only line, reported before", {n("0"), {n("20"), n("4")}, {}, {n("10"), n("2")}}, false, "24", "12",
         "0.00 0.00 0.00"},
        {"transaction of value 0", {n("100"), {n("20")}, n("10"), {}}, false, "0", "5", "90.00 20.00 0.00"},
        {"halfway rounds away from zero", {n("0.05"), {n("0.01")}, {}, {}}, false, "0.06", "0.03", "0.03 0.01 0.00"},
    };
    for (const Case& c : cases) {
        const Reported r = portion_reported(c.line, c.in_full, n(c.value), n(c.outstanding));
        EXPECT_EQ(r.goods.to_string(2) + " " + r.tax[0].to_string(2) + " " + r.tax[1].to_string(2), c.expect) << c.name;
    }
    EXPECT_EQ(advance_share(n("0"), n("20"), n("-10")).net.to_string(2), "0.00") << "a payment of value 0";
    // A payment may have a negative value, but its advance comes out positive: half is open, so 50
    // of the 100 net and 10 of the 20 tax.
    const AdvanceShare a = advance_share(n("-120"), n("20"), n("-60"));
    EXPECT_EQ(a.net.round(2).to_string(2) + " " + a.tax.round(2).to_string(2), "50.00 10.00");
}

}  // namespace
}  // namespace acc::tax
