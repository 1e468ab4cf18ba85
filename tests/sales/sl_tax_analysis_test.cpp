// The sales tax analysis over posted books: each code's totals against the range's tax
// records and, on invoices and credit notes, against the tax legs posted in those dates;
// the entries of detail mode (document lines of the code, the difference row, a
// transaction without lines, one whose lines are all on other codes), the code heading
// of a code whose first record lies after the range, a code typed with or without its
// blank, "No such code?", the summary's zero test, records whose transactions are dated
// outside the range or not posted, and the refusals.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "sales/reports/tax_analysis.h"
#include "sales/sl_proc.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

using testing::d;
using testing::n;

struct TaxCapture : TaxAnalysisSink {
    bool started = false;
    std::vector<int> codes;
    std::vector<TaxEntry> entries;
    void start() override { started = true; }
    void code(const TaxCodeTotals& r) override { codes.push_back(r.code); }
    void entry(const TaxEntry& e) override { entries.push_back(e); }
};

std::string items(const TaxEntry& e) {
    std::string out;
    for (const TaxItem& i : e.items) out += (out.empty() ? "" : "; ") + i.desc + "|" + i.anal + "|" + i.value.to_string(2);
    return out;
}

class SlTaxAnalysisTest : public acc::testing::SalesReportTest {
protected:
    void SetUp() override {
        SalesReportTest::SetUp();
        tax_code(" 1", "Standard", "20");
        tax_code(" 2", "Reduced", "5");
    }
    void tax_code(const char* code, const char* desc, const char* rate) {
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                                 {"cd_rate1", Value(n(rate))}});
    }
    // A posted document; its lines carry their tax codes and its tax records their goods
    // (one for each of `taxes`, in that order).
    std::string post(int type, std::vector<Line> lines, std::vector<Tax> taxes, Date date, const std::string& ref,
                     std::vector<int> line_codes, std::vector<const char*> goods) {
        const std::vector<Tax> codes = taxes;
        Doc doc{.acode = terms, .type = type, .lines = std::move(lines), .taxes = std::move(taxes)};
        doc.date = date;
        doc.ref = ref;
        const std::string code = document(doc);
        auto r = sl_post_invoice(book(), code, "N");
        EXPECT_TRUE(r) << r.reason();
        db::Cursor& td = table("sl_td");
        td.set_order(data::sl_td::by_line);
        size_t k = 0;
        td.scan(code, [&](db::Cursor& l) {
            if (k < line_codes.size()) l.replace("td_taxcode", Value(Decimal(line_codes[k++])));
            return true;
        });
        db::Cursor& tx = table("sl_tx");
        tx.set_order(data::sl_tx::by_transaction);
        tx.scan(code, [&](db::Cursor& t) {
            for (size_t i = 0; i < codes.size() && i < goods.size(); ++i)
                if (std::stoi(text::trim(t.text("tx_taxcode"))) == codes[i].code) t.replace("tx_goods", Value(n(goods[i])));
            return true;
        });
        return code;
    }
    TaxCapture run(TaxAnalysisAsk ask) {
        TaxCapture got;
        auto r = tax_analysis(book(), ask, got);
        EXPECT_TRUE(r) << r.reason();
        if (r) last = *r;
        return got;
    }
    const TaxCodeTotals& code(int c) const {
        for (const TaxCodeTotals& r : last.codes)
            if (r.code == c) return r;
        throw std::runtime_error("no code");
    }
    // What the posted legs on an account in the range leave in credit.
    Decimal legs(const std::string& account, Date from, Date to) {
        Decimal v;
        table("nl_th").scan("", [&](db::Cursor& t) {
            if (t.text("th_ncode") == account && t.date("th_tdate") >= from && t.date("th_tdate") <= to)
                v += t.number("th_credit") - t.number("th_debit");
            return true;
        });
        return v.round(2);
    }
    TaxAnalysis last;
};

TEST_F(SlTaxAnalysisTest, CodesEqualTheRecordsAndThePostedTaxLegs) {
    post(1, {{"100.00"}}, {{1, "20.00"}}, d(2025, 3, 3), "INV1", {1}, {"100.00"});
    post(1, {{"200.00"}, {"50.00"}}, {{2, "10.00"}, {1, "10.00"}}, d(2025, 3, 10), "INV2", {2, 1}, {"200.00", "50.00"});
    post(3, {{"-10.00"}}, {{1, "-2.00"}}, d(2025, 3, 20), "CRN1", {1}, {"-10.00"});
    post(1, {{"400.00"}}, {{1, "80.00"}}, d(2025, 4, 2), "LATER", {1}, {"400.00"});
    payment(terms, "-50.00", d(2025, 3, 21));
    const std::string before = snapshot({"sl_th", "sl_tx", "sl_td", "nl_th", "ac_st"});
    run(sales::tax_analysis_ask(d(2025, 3, 1), d(2025, 3, 31), "", 1));
    EXPECT_EQ(snapshot({"sl_th", "sl_tx", "sl_td", "nl_th", "ac_st"}), before);
    ASSERT_EQ(last.codes.size(), 100u);
    EXPECT_EQ(code(1).tax[0], n("28.00"));
    EXPECT_EQ(code(1).goods, n("140.00"));
    EXPECT_EQ(code(2).tax[0], n("10.00"));
    EXPECT_EQ(code(2).goods, n("200.00"));
    EXPECT_EQ(code(1).desc, "Standard");
    EXPECT_EQ(code(1).rate[0], n("20"));
    EXPECT_EQ(code(3).desc, "No such code?");
    EXPECT_EQ(last.counted, 4);

    // Against the tax records of the range and the legs posted on the two tax accounts.
    Decimal records;
    table("sl_tx").scan("", [&](db::Cursor& t) {
        if (t.date("tx_tdate") >= d(2025, 3, 1) && t.date("tx_tdate") <= d(2025, 3, 31))
            records += t.number("tx_tax1") + t.number("tx_tax2");
        return true;
    });
    EXPECT_EQ(last.total.tax[0] + last.total.tax[1], records);
    EXPECT_EQ(code(1).tax[0], legs(tax, d(2025, 3, 1), d(2025, 3, 31)));
    EXPECT_EQ(code(2).tax[0], legs(tax2, d(2025, 3, 1), d(2025, 3, 31)));
    ASSERT_EQ(last.summary.size(), 2u) << "only the codes with amounts";
    EXPECT_EQ(last.total.goods, n("340.00"));
}

TEST_F(SlTaxAnalysisTest, DetailEntriesAndTheDifferenceRow) {
    // Lines of the code and of another; one line of the code with no quantity.
    post(1, {{"60.00", "GOODS", "1", "Chairs for the board room"}, {"40.00", "LABOUR", "0", "Fitting"},
             {"30.00", "SERVICE", "1", "Delivery"}},
         {{1, "20.00"}, {2, "1.50"}}, d(2025, 3, 3), "INV1", {1, 1, 2}, {"100.00", "30.00"});
    // A code-1 record of no goods whose lines are all of code 2.
    post(1, {{"80.00"}}, {{2, "4.00"}, {1, "0.00"}}, d(2025, 3, 4), "INV2", {2}, {"80.00", "0.00"});
    // A record after the range.
    post(1, {{"10.00"}}, {{1, "2.00"}}, d(2025, 4, 9), "INV3", {1}, {"10.00"});

    TaxCapture got = run(sales::tax_analysis_ask(d(2025, 3, 1), d(2025, 3, 31), "", 2));
    EXPECT_TRUE(got.started);
    EXPECT_EQ(got.codes, (std::vector<int>{1, 2}));
    ASSERT_EQ(got.entries.size(), 4u);
    EXPECT_EQ(got.entries[0].ref, "INV1");
    EXPECT_EQ(text::trim(got.entries[0].accno), "TERMS");
    EXPECT_EQ(got.entries[0].tax, n("20.00"));
    EXPECT_EQ(items(got.entries[0]), "Chairs for the board|GOODS|60.00; Tax record with no goods data?||40.00")
        << "the line with no quantity is not listed; the difference is";
    EXPECT_EQ(got.entries[1].ref, "INV2");
    EXPECT_EQ(items(got.entries[1]), "") << "no goods and no line of the code: the row alone";
    EXPECT_EQ(items(got.entries[2]), "Delivery|SERVICE|30.00");
    EXPECT_EQ(items(got.entries[3]), "Goods|GOODS|80.00");
    EXPECT_EQ(code(1).goods, n("100.00")) << "the totals keep the record's goods";

    // One code typed with or without its blank; a code after the range's records still
    // gets its heading; a code not on file keeps its records.
    for (const char* typed : {"1", " 1"}) {
        got = run(sales::tax_analysis_ask(d(2025, 4, 1), d(2025, 4, 5), typed, 2));
        EXPECT_EQ(got.codes, std::vector<int>{1}) << typed;
        EXPECT_TRUE(got.entries.empty());
        ASSERT_EQ(last.codes.size(), 1u);
        EXPECT_TRUE(last.summary.empty());
    }
    db::Cursor& cd = table("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    ASSERT_TRUE(cd.seek_exact("T 2      "));
    cd.delete_record();
    run(sales::tax_analysis_ask(d(2025, 3, 1), d(2025, 3, 31), "2", 1));
    EXPECT_EQ(code(2).desc, "No such code?");
    EXPECT_EQ(code(2).rate[0], Decimal(0));
    EXPECT_EQ(code(2).tax[0], n("5.50"));
}

// The summary of every code over a range takes the range's transactions in one pass and
// the others by their codes: a record counts by its own date and its transaction's kind,
// wherever the transaction is dated, and each code alone agrees with it.
TEST_F(SlTaxAnalysisTest, RecordsCountByTheirTransactionsWhereverDated) {
    const std::string earlier = post(1, {{"100.00"}}, {{1, "20.00"}}, d(2025, 3, 3), "EARLIER", {1}, {"100.00"});
    const std::string held = post(1, {{"200.00"}}, {{1, "40.00"}}, d(2025, 3, 5), "HELD", {1}, {"200.00"});
    const std::string later = post(3, {{"-10.00"}}, {{2, "-0.50"}}, d(2025, 3, 6), "LATER", {2}, {"-10.00"});
    post(1, {{"50.00"}}, {{2, "2.50"}}, d(2025, 3, 7), "PLAIN", {2}, {"50.00"});
    db::Cursor& th = table("sl_th");
    th.set_order(data::sl_th::by_code);
    const auto change = [&](const std::string& code, const char* field, const Value& v) {
        ASSERT_TRUE(th.seek(code)) << code;
        th.replace(field, v);
    };
    change(earlier, "th_tdate", Value(d(2025, 2, 20)));  // its record stays in March: counted
    change(later, "th_tdate", Value(d(2025, 4, 9)));     // the same
    change(held, "th_hist", Value("X"));                  // not posted: left out though in the range
    run(sales::tax_analysis_ask(d(2025, 3, 1), d(2025, 3, 31), "", 1));
    EXPECT_EQ(code(1).goods, n("100.00"));
    EXPECT_EQ(code(1).tax[0], n("20.00"));
    EXPECT_EQ(code(2).goods, n("40.00"));
    EXPECT_EQ(code(2).tax[0], n("2.00"));
    EXPECT_EQ(last.counted, 3);
    const TaxAnalysis every = last;
    for (const char* one : {"1", " 2"}) {
        run(sales::tax_analysis_ask(d(2025, 3, 1), d(2025, 3, 31), one, 1));
        ASSERT_EQ(last.codes.size(), 1u);
        const TaxCodeTotals& r = every.codes[static_cast<size_t>(last.codes[0].code)];
        EXPECT_EQ(last.codes[0].goods, r.goods) << one;
        EXPECT_EQ(last.codes[0].tax[0], r.tax[0]) << one;
    }
    change(held, "th_hist", Value("C"));  // the books as posted again, for the checkers
}

TEST_F(SlTaxAnalysisTest, SummaryZeroTestAndRefusals) {
    // Goods and the first three levels that cancel: left out whatever level 4 holds.
    post(1, {{"10.00"}}, {{1, "2.00"}}, d(2025, 3, 3), "INV", {1}, {"10.00"});
    const std::string credit = post(3, {{"-10.00"}}, {{1, "-5.00"}}, d(2025, 3, 4), "CRN", {1}, {"-10.00"});
    db::Cursor& tx = table("sl_tx");
    tx.set_order(data::sl_tx::by_transaction);
    ASSERT_TRUE(tx.seek(credit));
    tx.replace("tx_tax1", Value(n("-2.00")));
    tx.replace("tx_tax4", Value(n("-3.00")));
    run(sales::tax_analysis_ask(d(2025, 3, 1), d(2025, 3, 31), "", 1));
    EXPECT_EQ(code(1).tax[3], n("-3.00"));
    EXPECT_TRUE(last.summary.empty());
    EXPECT_EQ(last.total.tax[3], Decimal(0));

    struct Case {
        Date from, to;
        const char* code;
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{
             {d(2025, 3, 31), d(2025, 3, 1), "", "The 'From' date can not be later than the 'To' date.  "},
             {d(2025, 3, 1), d(2025, 3, 31), "100", "VAT code not found?"},
             {d(2025, 3, 1), d(2025, 3, 31), "-1", "VAT code not found?"},
             {d(2025, 3, 1), d(2025, 3, 31), "A", "VAT code not found?"}}) {
        TaxCapture got;
        auto r = tax_analysis(book(), sales::tax_analysis_ask(c.from, c.to, c.code, 2), got);
        ASSERT_FALSE(r) << c.code;
        EXPECT_EQ(r.reason(), c.reason);
        EXPECT_FALSE(got.started) << "nothing handed over";
    }
}

}  // namespace
}  // namespace acc::sales
