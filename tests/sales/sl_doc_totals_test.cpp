// Totals of the sales document in memory: the discount spread code by code, the tax per
// code with the early-settlement methods, line discounts, weight, the deduction by the
// base currency, reverse charge, a typed tax kept or recomputed, commission and the
// captions; a document keyed line by line totals as the same document stored and loaded.
#include <gtest/gtest.h>

#include "data/tables_em.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_costs.h"
#include "sales/sl_doc_totals.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

Decimal n(const char* t) { return Decimal::parse(t); }

struct Keyed {
    const char* qty;
    const char* each;
    const char* taxcode;
    const char* retail = "0";
    const char* weight = "0";
    const char* cis = "N";
};

// Lines as the line checks leave them: the amount is quantity x price each, rounded.
void key(Document& d, const std::vector<Keyed>& lines) {
    for (const Keyed& k : lines) {
        DocLine& l = d.line(++d.invoice_top);
        l.qty = n(k.qty);
        l.each = n(k.each);
        l.amount = (l.qty * l.each).round(2);
        l.taxcode = text::pad_right(k.taxcode, 2);
        l.retail = n(k.retail);
        l.weight = n(k.weight);
        l.cis = k.cis;
    }
}

class SlDocTotals : public acc::testing::SalesBookTest {
protected:
    void SetUp() override {
        SalesBookTest::SetUp();
        change([](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_tax = "VAT";
            c.app_cis = Decimal(20);
        });
        doc.tran_type = "I";
        doc.curr = "GBP";
    }
    // A small invoice: 10% off, 3 x 9.99 and 2 x 0.125 at 20%, 1 x 5.00 at 0%.
    void small_invoice() {
        key(doc, {{"3", "9.99", "1"}, {"1", "5.00", "0"}, {"2", "0.125", "1"}});
        doc.disc_rate = Decimal(10);
    }
    TotalsView run(const TotalsParties& p = {}) { return totals(book(), doc, settings, p); }

    Document doc;
    DocumentSettings settings;
};

TEST_F(SlDocTotals, TenPercentOffTwoTaxCodesUnderEachEarlySettlementMethod) {
    struct Case {
        int method;
        const char* eper;
        const char* tax;
        const char* eval;
        const char* total;
    } cases[] = {
        {1, "0", "5.44", "0.00", "37.14"},
        {1, "4", "5.44", "35.65", "37.14"},  // 37.14 less 1.4856
        {2, "4", "5.44", "35.87", "37.14"},  // 37.14 less 1.268
        {3, "4", "5.22", "35.65", "36.92"},  // the discount lowers the tax
    };
    for (const Case& c : cases) {
        doc = Document{};
        doc.tran_type = "I";
        doc.curr = "GBP";
        small_invoice();
        settings.esd_calc = c.method;
        doc.eper = n(c.eper);
        const TotalsView v = run();
        SCOPED_TRACE(std::to_string(c.method) + " " + c.eper);
        EXPECT_EQ(doc.tax_anal[1].cgoods, n("27.20"));
        EXPECT_EQ(doc.tax_anal[1].goods, n("27.20"));
        EXPECT_EQ(doc.tax_anal[0].cgoods, n("4.50"));
        EXPECT_EQ(doc.disc_amount, n("3.52"));
        EXPECT_EQ(doc.value, n("31.70"));
        EXPECT_EQ(doc.tax, n(c.tax));
        EXPECT_EQ(doc.tax_anal[1].ctax[0], n(c.tax));
        EXPECT_EQ(doc.tax_anal[1].tax[0], n(c.tax));
        EXPECT_EQ(doc.eval, n(c.eval));
        EXPECT_EQ(text::trim(v.total), c.total);
        EXPECT_EQ(v.es_flag, c.eper != std::string("0"));
        EXPECT_EQ(v.disc_label, "Disc 10.00%");
        EXPECT_EQ(v.sub_total, "             31.70") << "right-aligned in the pattern";
    }
}

TEST_F(SlDocTotals, LineDiscountsWeightAndProfit) {
    key(doc, {{"3", "9.99", "1", "12.00", "0.3333"}, {"1", "5.00", "0", "0", "1.5"}});
    doc.weight_measure = "kg";
    doc.costs_top = 1;
    doc.costs_array[0].value = n("20.00");
    doc.cost = n("20.00");
    const TotalsView v = run();
    EXPECT_EQ(doc.cdisclt, n("6.03")) << "3 x 12.00 less 29.97";
    EXPECT_EQ(doc.adisclt, n("6.03"));
    EXPECT_EQ(doc.weight, n("2.4999"));
    EXPECT_TRUE(v.weight_shown);
    EXPECT_EQ(v.weight_text, "2.4999 kg");
    EXPECT_EQ(v.profit, "14.97");
    EXPECT_EQ(v.outstanding, std::optional<std::string>("40.96"));

    doc = Document{};
    doc.tran_type = "I";
    key(doc, {{"1", "5.00", "0"}});
    EXPECT_FALSE(run().weight_shown) << "no weight: the labels are hidden";
    EXPECT_FALSE(run({.internal_account = true}).outstanding) << "an internal account's caption is left alone";
}

TEST_F(SlDocTotals, AForeignDocumentConvertsEachLineAndTaxesInItsCurrency) {
    doc.curr = "EUR";
    doc.exchange_rate = n("1.2");
    doc.disc_rate = Decimal(10);
    key(doc, {{"1", "10.01", "1", "0", "0", "Y"}, {"1", "10.01", "1"}, {"3", "1.00", "1", "2.00"}});
    run({.customer_cis = true});
    const TaxAnalysisRow& r = doc.tax_anal[1];
    EXPECT_EQ(r.cgoods, n("20.72")) << "23.02 less 2.30";
    EXPECT_EQ(r.goods, n("17.26")) << "8.34 + 8.34 + 2.50 = 19.18, less its own 10%: 1.92";
    EXPECT_EQ(r.ctax[0], n("4.14"));
    EXPECT_EQ(r.tax[0], n("3.45")) << "the currency tax divided by the rate";
    EXPECT_EQ(doc.cdisclt, n("4.20")) << "3 x 2.00 x 1.2 less 3.00";
    EXPECT_EQ(doc.adisclt, n("3.50"));
    EXPECT_TRUE(doc.cis_deduction.is_zero()) << "no deduction outside the base currency";

    doc.exchange_rate = Decimal(0);
    run();
    EXPECT_EQ(doc.tax_anal[1].goods, doc.tax_anal[1].cgoods) << "a rate of 0 counts as 1";
}

TEST_F(SlDocTotals, TheDeductionFollowsTheCompanysBaseCurrency) {
    struct Case {
        const char* base;
        const char* curr;
        bool cis_customer;
        const char* deduction;
    } cases[] = {
        {"GBP", "GBP", true, "18.00"},   // 100 less 10% at 20%
        {"GBP", "GBP", false, "0.00"},
        {"EUR", "EUR", true, "18.00"},   // a company keeping its books in euros
        {"EUR", "GBP", true, "0.00"},    // pounds are a foreign currency there
    };
    for (const Case& c : cases) {
        change([&](frame::CompanyContext& co) { co.app_currency = c.base; });
        doc = Document{};
        doc.tran_type = "I";
        doc.curr = c.curr;
        doc.disc_rate = Decimal(10);
        key(doc, {{"1", "100.00", "0", "0", "0", "Y"}, {"1", "50.00", "0"}});
        const TotalsView v = run({.customer_cis = c.cis_customer});
        EXPECT_EQ(doc.cis_deduction, n(c.deduction)) << c.base << " " << c.curr;
        EXPECT_EQ(v.cis_deduction, text::trim(n(c.deduction).to_string(2)));
    }
}

TEST_F(SlDocTotals, ReverseChargeGoodsAndBlankTaxCodes) {
    change([](frame::CompanyContext& c) {
        c.app_tax_tables.app_tax_rate[4].flags = "    Y  ";
    });
    doc.disc_rate = Decimal(10);
    key(doc, {{"2", "50.00", "4"}, {"1", "7.00", ""}});
    run();
    EXPECT_EQ(doc.uk_rev_charge, n("90.00"));
    EXPECT_EQ(doc.tax_anal[0].cgoods, n("6.30")) << "a blank code counts as code 0";
}

TEST_F(SlDocTotals, ATypedTaxIsKeptUntilTheUserAsksForItAgain) {
    key(doc, {{"1", "100.00", "1"}});
    run();
    EXPECT_EQ(doc.tax, n("20.00"));
    // Typed over on the details page.
    doc.tax_anal[1].ctax[0] = doc.tax_anal[1].tax[0] = n("19.99");
    doc.tax = n("19.99");
    doc.tax_edited = true;
    doc.line(1).amount = n("200.00");
    const TaxQuestion q = tax_recalc_question(book());
    EXPECT_EQ(q.text, "VAT amount has been edited.  Do you want the tax to be re-calculated?\r\n\r\n"
                      "(this will overwrite any edit of the tax amount)");
    EXPECT_EQ(q.title, "Confirm");
    run();  // No
    EXPECT_EQ(doc.tax, n("19.99"));
    EXPECT_EQ(doc.tax_anal[1].ctax[0], n("19.99"));
    EXPECT_EQ(doc.tax_anal[1].cgoods, n("200.00")) << "the goods are recomputed all the same";
    EXPECT_EQ(doc.value, n("200.00"));
    doc.tax_edited = false;  // Yes
    run();
    EXPECT_EQ(doc.tax, n("40.00"));

    // A company without tax computes none.
    change([](frame::CompanyContext& c) { c.app_istax = false; });
    Document fresh;
    key(fresh, {{"1", "100.00", "1"}});
    totals(book(), fresh, settings, {});
    EXPECT_TRUE(fresh.tax.is_zero());
    EXPECT_TRUE(fresh.tax_anal[1].ctax[0].is_zero());
}

TEST_F(SlDocTotals, CommissionOfTheItemsAndTheRepresentative) {
    // Items: 2 x 1.50 fixed; 5% of a 100.00 sale; 10% of the profit over a 60.00 cost.
    key(doc, {{"2", "10.00", "0"}, {"1", "100.00", "0"}, {"1", "100.00", "0"}, {"1", "40.00", "0"}});
    doc.line(1).comm = n("1.50"), doc.line(1).ctype = 1;
    doc.line(2).comm = Decimal(5), doc.line(2).ctype = 2;
    doc.line(3).comm = Decimal(10), doc.line(3).ctype = 3, doc.line(3).ident = 7;
    doc.line(4).comm = Decimal(10), doc.line(4).ctype = 3;  // no cost line: on its whole amount
    doc.costs_top = 2;
    doc.costs_array[0].value = n("99.00");  // a costs-page line, unpaired
    doc.costs_array[1].ident = 7, doc.costs_array[1].value = n("60.00");
    doc.cost = n("159.00");
    run();
    EXPECT_EQ(doc.comm, n("16.00")) << "3.00 + 5.00 + 4.00 + 4.00";

    struct Case {
        int ctype;
        const char* rep_comm;
        const char* value_sign;
        const char* expected;
    } cases[] = {
        {1, "25.00", "+", "41.00"},
        {2, "10", "+", "42.00"},    // 10% of 260.00
        {3, "10", "+", "26.10"},    // 10% of 260.00 - 159.00
    };
    for (const Case& c : cases) {
        run({.rep_chosen = true, .rep_comm = n(c.rep_comm), .rep_ctype = c.ctype});
        EXPECT_EQ(doc.comm, n(c.expected)) << c.ctype;
    }
    doc.commedt = true;
    doc.comm = n("3.33");
    run({.rep_chosen = true, .rep_comm = n("25"), .rep_ctype = 1});
    EXPECT_EQ(doc.comm, n("3.33")) << "a typed commission stays";

    // A credit note: the fixed commission turns negative.
    Document note;
    note.tran_type = "C";
    key(note, {{"-1", "50.00", "0"}});
    note.line(1).comm = n("2.00"), note.line(1).ctype = 1;
    totals(book(), note, settings, {.rep_chosen = true, .rep_comm = n("25.00"), .rep_ctype = 1});
    EXPECT_EQ(note.comm, n("-27.00"));
}

TEST_F(SlDocTotals, TheCustomerAndRepresentativeAreReadFromTheirRecords) {
    create("em_ed");
    db::Cursor& ac = ds->get("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(terms));
    ac.replace(data::sl_ac::ac_cis, Value("Y"));
    ds->open("em_ed").append({{"ed_id", Value("      E7")}, {"ed_ref", Value("JSMITH")},
                              {data::em_ed::ed_comm, Value(n("2.5"))}, {data::em_ed::ed_ctype, Value(Decimal(2))}});
    doc.srep_id = "      E7";
    const TotalsParties p = totals_parties(book(), terms, doc);
    EXPECT_TRUE(p.customer_cis);
    EXPECT_FALSE(p.internal_account);
    EXPECT_TRUE(p.rep_chosen);
    EXPECT_EQ(p.rep_comm, n("2.5"));
    EXPECT_EQ(p.rep_ctype, 2);
    EXPECT_TRUE(totals_parties(book(), internal, Document{}).internal_account);
    EXPECT_FALSE(totals_parties(book(), "NOSUCH", Document{}).rep_chosen);
}

TEST_F(SlDocTotals, ADocumentKeyedLineByLineTotalsAsTheSameDocumentLoaded) {
    for (const char* t : {"sl_da", "sc_st", "sc_sf", "em_ed"}) create(t);
    const std::vector<Keyed> lines = {{"3", "9.99", "1", "12.00", "0.25"}, {"1", "5.00", "0"}, {"2", "0.125", "1"},
                                      {"4", "2.50", "2", "0", "1.125"}, {"1", "7.77", "3"}};
    key(doc, lines);
    doc.disc_rate = Decimal(10);
    doc.eper = Decimal(4);
    settings.esd_calc = 3;
    totals(book(), doc, settings, {});

    // The same lines as the save stores them.
    Doc stored{.acode = terms, .disc = "10", .hist = "W"};
    for (const Keyed& k : lines) stored.lines.push_back({(n(k.qty) * n(k.each)).round(2).to_string(2), "GOODS", k.qty});
    const std::string code = document(stored);
    db::Cursor& td = ds->is_open("sl_td") ? ds->get("sl_td") : ds->open("sl_td");
    td.set_order(data::sl_td::by_line);
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(td.seek_exact(code + text::pad_left(std::to_string(i + 1), 3)));
        td.replace({{data::sl_td::td_taxcode, Value(Decimal::parse(lines[i].taxcode))},
                    {data::sl_td::td_ceach, Value(n(lines[i].each))}, {data::sl_td::td_retail, Value(n(lines[i].retail))},
                    {data::sl_td::td_weight, Value(n(lines[i].weight))}, {data::sl_td::td_per, Value(Decimal(1))}});
    }
    db::Cursor& th = ds->get("sl_th");
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(code));
    th.replace(data::sl_th::th_eper, Value(Decimal(4)));
    Document loaded;
    loaded.tran_type = "I";
    ASSERT_TRUE(load_document(book(), loaded, settings));
    loaded.curr = "GBP";
    totals(book(), loaded, settings, {});

    EXPECT_EQ(loaded.value, doc.value);
    EXPECT_EQ(loaded.tax, doc.tax);
    EXPECT_EQ(loaded.disc_amount, doc.disc_amount);
    EXPECT_EQ(loaded.eval, doc.eval);
    EXPECT_EQ(loaded.cdisclt, doc.cdisclt);
    EXPECT_EQ(loaded.weight, doc.weight);
    for (int k = 0; k < tax_code_rows; ++k) {
        const TaxAnalysisRow &x = loaded.tax_anal[static_cast<size_t>(k)], &y = doc.tax_anal[static_cast<size_t>(k)];
        EXPECT_EQ(x.cgoods, y.cgoods) << k;
        EXPECT_EQ(x.goods, y.goods) << k;
        EXPECT_EQ(x.ctax, y.ctax) << k;
        EXPECT_EQ(x.tax, y.tax) << k;
    }
    EXPECT_EQ(doc.tax, n("6.32")) << "5.22 at 20%, 0.43 at 5% and 0.67 at 10%, each less 4%";
}

}  // namespace
}  // namespace acc::sales
