// The sales analyses over books posted through posting groups: the period constructions,
// the discounted totals against the listed lines, the pairs' order with a minimum and a
// zero group, payments shown positive, the ranking keys, the sales person and department
// family against the range's net sales, the home country left out by either code, and
// the refusals that write nothing.
#include <gtest/gtest.h>

#include "nominal/nl_proc.h"
#include "nominal/nl_records.h"
#include "sales/reports/sl_analyses.h"
#include "sales/sl_proc.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

using testing::d;
using testing::n;

// Keeps what an analysis hands over, in the order of the calls, so that a test can look at groups,
// lines, subtotals and periods after the run. It copies everything, because the page of lines is
// only a span of the engine's own storage. Each run needs a fresh one: the lines are filed by what
// was announced before them.
struct Capture : AnalysisSink {
    struct Got {
        AnalysisGroup g;
        std::vector<AnalysisLine> lines;
    };
    std::vector<Got> groups;
    std::vector<Decimal> subtotals;
    struct Period {
        frame::ReportPeriod p;
        Decimal net, profit;
        int64_t listed;
    };
    std::vector<Period> periods;
    // Filled only while no group has been announced, so a run that gives groups first leaves this
    // empty.
    std::vector<AnalysisLine> loose;  // lines of the period analyses
    void group(const AnalysisGroup& g) override { groups.push_back({g, {}}); }
    // A page joins the group announced last, so a group must be announced before its lines.
    // Several pages for one group run together into one list, which makes the page size invisible
    // here.
    void lines(std::span<const AnalysisLine> page) override {
        for (const AnalysisLine& l : page) (groups.empty() ? loose : groups.back().lines).push_back(l);
    }
    void subtotal(const Decimal& s) override { subtotals.push_back(s); }
    void period(const frame::ReportPeriod& p, const Decimal& net, const Decimal& profit, int64_t listed) override {
        periods.push_back({p, net, profit, listed});
    }
    // Finds the first group whose name or code matches, so "GOODS" and a catch-all's title both
    // work. A missing group throws, which fails the test at once instead of giving an empty group
    // whose zero totals might pass. The reference points into groups and ends when the Capture is
    // assigned a new run.
    const Got& named(const std::string& name) const {
        for (const Got& g : groups)
            if (g.g.name == name || g.g.code == name) return g;
        throw std::runtime_error("no group " + name);
    }
};

class SlAnalysesTest : public acc::testing::SalesReportTest {
protected:
    void SetUp() override {
        SalesReportTest::SetUp();
        create("em_ed");
        ds->open("em_ed");
    }
    // Stores a document and posts it, and returns its transaction code. The tax is 20 % of the
    // lines before any discount: lines of 100.00 and 40.00 give 28.00, also with disc at "10".
    // Credit notes pass type 3 with negative lines and costs, so their tax comes out negative too.
    std::string post(const std::string& acode, int type, std::vector<Line> lines, Date date, const std::string& ref,
                     const char* disc = "0", std::vector<Cost> costs = {}) {
        Decimal net;
        // The sum has to be taken before the next statement moves the lines into the document;
        // afterwards the vector can no longer be relied on and the tax would be wrong.
        for (const Line& l : lines) net += n(l.value.c_str());
        Doc doc{.acode = acode, .type = type, .lines = std::move(lines), .taxes = {{1, (net * Decimal(20) / Decimal(100)).round(2).to_string(2)}},
                .costs = std::move(costs)};
        doc.disc = disc;
        doc.date = date;
        doc.ref = ref;
        const std::string code = document(doc);
        auto r = sl_post_invoice(book(), code, "N");
        // EXPECT rather than ASSERT, since a fatal assertion can not be used in a function that
        // returns a value. After a refused posting the test therefore goes on with the code of a
        // document that was not posted.
        EXPECT_TRUE(r) << r.reason();
        return code;
    }
    template <class F>
    Capture run(F engine) {
        // Runs one analysis that is expected to succeed and returns what it handed over. Refusals
        // are tested by calling the analysis directly, because a refusal here counts as a failure.
        Capture got;
        auto r = engine(got);
        EXPECT_TRUE(r) << r.reason();
        // A refused run leaves the totals of the run before in place, so the checks on them after
        // a failure say nothing about the refused one.
        if (r) last = *r;
        return got;
    }
    // What the posted documents of the range hold: net, tax, cost, discounted lines.
    struct Range {
        Decimal net, discounted;
    };
    // Works the expected totals out from the stored records, without the analyses, so the two can
    // be held against each other. Both ends of the range count. The line table is read through
    // once for each document in range, which suits only books as small as these.
    Range range(Date from, Date to) {
        Range out;
        table("sl_th").scan("", [&](db::Cursor& t) {
            const std::string h = t.trimmed("th_hist");
            const int64_t type = t.integer("th_type");
            // Only statuses C and H count, which keeps out an estimate stored with E, and only
            // types 1 to 3, which keeps out the payments. A new kind of document in a test must
            // fit these conditions or the comparison with the analysis fails.
            if ((h == "C" || h == "H") && type >= 1 && type <= 3 && t.date("th_tdate") >= from && t.date("th_tdate") <= to) {
                out.net = (out.net + t.number("th_value") - t.number("th_tax")).round(2);
                const std::string code = t.text("th_tcode");
                const Decimal disc = t.number("th_disc");
                db::DataSession s(environment());
                // The discount is taken from each line and rounded before adding, not from the
                // document's sum: at 10 %, lines of 30.00 and 0.05 give 27.00 + 0.05 = 27.05,
                // where 30.05 less 10 % would be 27.045 before rounding.
                s.open("sl_td").scan("", [&](db::Cursor& l) {
                    if (l.text("td_tcode") == code)
                        out.discounted =
                            (out.discounted + (l.number("td_value") * (Decimal(1) - disc / Decimal(100))).round(2)).round(2);
                    return true;
                });
            }
            return true;
        });
        return out;
    }
    // For text fields only; a number such as th_type goes through set_field with a Decimal. The
    // tests use it after posting, so the stored transaction changes without being posted again.
    void set(const std::string& code, const char* field, const char* v) { set_field(code, field, Value(v)); }
    void employee(const char* id, const char* ref, const char* first, const char* last) {
        table("em_ed").append({{"ed_id", Value(id)}, {"ed_ref", Value(ref)}, {"ed_fname", Value(first)},
                               {"ed_lname", Value(last)}});
    }
    void code(const char* type, const char* code, const char* desc, const char* extra = "") {
        table("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                               {"cd_extra1", Value(extra)}});
    }
    // Changes a customer already on file.
    void country(const std::string& acode, const char* c) {
        db::Cursor& ac = table("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        // The assertion leaves only this helper: the test is marked as failed but carries on with
        // the customer's country unchanged.
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace("ac_country", Value(c));
    }
    // Totals of the latest run that succeeded. Each further run replaces them, so a test that
    // compares two runs must copy the first one's figure before starting the second.
    AnalysisTotals last;
};

TEST(AnalysisPeriods, Constructions) {
    using frame::PeriodStep;
    struct Case {
        Date from, to;
        PeriodStep step;
        std::vector<std::pair<Date, Date>> want;
    };
    // With a month end as the end date the periods close on month ends; the first quarter holds
    // the rest of January and three whole months, the last is cut from 31 January to 31 December.
    // From 31 January to 15 May the starts are 28 February, 31 March and 30 April: the day returns
    // to the 31st where the month has one. Counting from the period before would stay at the 28th.
    // Dates in reverse order give no period at all.
    const std::vector<Case> cases = {
        {d(2025, 1, 15), d(2025, 12, 31), PeriodStep::quarter,
         {{d(2025, 1, 15), d(2025, 4, 30)}, {d(2025, 5, 1), d(2025, 7, 31)}, {d(2025, 8, 1), d(2025, 10, 31)},
          {d(2025, 11, 1), d(2025, 12, 31)}}},
        {d(2025, 1, 1), d(2025, 1, 20), PeriodStep::month, {{d(2025, 1, 1), d(2025, 1, 20)}}},
        // A Thursday: seven days from it, the last cut at the end.
        {d(2025, 1, 2), d(2025, 1, 20), PeriodStep::week,
         {{d(2025, 1, 2), d(2025, 1, 8)}, {d(2025, 1, 9), d(2025, 1, 15)}, {d(2025, 1, 16), d(2025, 1, 20)}}},
        // From the 31st to a day that is no month end: each end counted from the start.
        {d(2025, 1, 31), d(2025, 5, 15), PeriodStep::month,
         {{d(2025, 1, 31), d(2025, 2, 27)}, {d(2025, 2, 28), d(2025, 3, 30)}, {d(2025, 3, 31), d(2025, 4, 29)},
          {d(2025, 4, 30), d(2025, 5, 15)}}},
        // To a month end: calendar months, the first from the start.
        {d(2025, 1, 31), d(2025, 3, 31), PeriodStep::month,
         {{d(2025, 1, 31), d(2025, 1, 31)}, {d(2025, 2, 1), d(2025, 2, 28)}, {d(2025, 3, 1), d(2025, 3, 31)}}},
        {d(2025, 3, 3), d(2025, 3, 4), PeriodStep::day, {{d(2025, 3, 3), d(2025, 3, 3)}, {d(2025, 3, 4), d(2025, 3, 4)}}},
        {d(2025, 3, 4), d(2025, 3, 3), PeriodStep::day, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<Date, Date>> got;
        for (const frame::ReportPeriod& p : frame::analysis_periods(c.from, c.to, c.step)) got.emplace_back(p.start, p.end);
        // The whole list is compared, so a missing or extra period fails as well as a gap or an
        // overlap between two of them.
        EXPECT_EQ(got, c.want) << c.from.dtos() << " " << c.to.dtos();
    }
}

// The keys are compared only with each other, never with a fixed value, so their form may change
// as long as the order holds.
TEST(AnalysisRanking, KeysOrderTiesAndSigns) {
    // The first figure without its sign; whole units; the row number last.
    EXPECT_EQ(rank_key({n("-500.40"), n("10")}, 3), rank_key({n("500"), n("10")}, 3));
    // Without the sign both first figures are 500, so 20 against 10 decides, although the other
    // row comes later.
    EXPECT_GT(rank_key({n("500"), n("20")}, 1), rank_key({n("-500"), n("10")}, 2)) << "the next figure breaks the tie";
    EXPECT_GT(rank_key({n("500.2"), n("10")}, 2), rank_key({n("499.6"), n("10")}, 1)) << "equal whole units: the later row";
    // Ten digits against nine: the order must follow the amount, not the leading digit, 1 against
    // 9.
    EXPECT_GT(rank_key({n("1500000000"), n("0")}, 1), rank_key({n("999999999"), n("0")}, 2)) << "a billion ranks above";
}

// In March the discounted lines are 90 + 36 from INV1, 30 + 20 + 10 from INV2 and -40 from CRN1,
// 146.00 together; every line falls into exactly one group, so the groups must add up to that. The
// invoice of 2 April lies outside the range and would show as 999.00 more under GOODS.
TEST_F(SlAnalysesTest, SalesTypesDiscountedTotalsAgainstTheListedLines) {
    post(terms, 1, {{"100.00", "GOODS"}, {"40.00", "LABOUR"}}, d(2025, 3, 3), "INV1", "10");
    post(terms, 1, {{"30.00", "XYZ"}, {"20.00", ""}, {"10.00", "GOO"}}, d(2025, 3, 4), "INV2");
    post(terms, 3, {{"-40.00", "LABOUR"}}, d(2025, 3, 5), "CRN1");  // LABOUR cancels out: 36 - 40 ... not zero
    post(terms, 1, {{"999.00", "GOODS"}}, d(2025, 4, 2), "LATER");
    // Taken after the posting and compared after the run, so that only changes made by the
    // analysis itself can differ.
    const std::string before = snapshot({"sl_th", "sl_td", "nl_th", "ac_st"});
    Capture got = run([&](Capture& s) { return sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), true, "", 0}, s); });
    EXPECT_EQ(snapshot({"sl_th", "sl_td", "nl_th", "ac_st"}), before);
    EXPECT_EQ(got.named("GOODS").g.totals[0], n("90.00")) << "10 % of 100.00 off the total";
    ASSERT_EQ(got.named("GOODS").lines.size(), 1u);
    EXPECT_EQ(got.named("GOODS").lines[0].value, n("100.00")) << "the listed line keeps its value";
    EXPECT_EQ(got.named("GOODS").lines[0].ref, "INV1");
    EXPECT_EQ(got.named("LABOUR").g.totals[0], n("-4.00"));
    // 30.00 for XYZ and 10.00 for GOO. A lookup that took GOO as the start of GOODS would show
    // 100.00 there and only 30.00 here.
    EXPECT_EQ(got.named(sales_code_not_found).g.totals[0], n("40.00")) << "XYZ and GOO (no prefix match)";
    EXPECT_EQ(got.named(sales_code_not_given).g.totals[0], n("20.00"));
    EXPECT_EQ(got.groups.back().g.name, sales_code_not_given) << "catch-alls last, in order";
    EXPECT_EQ(last.totals[0], range(d(2025, 3, 1), d(2025, 3, 31)).discounted);

    // One kind of sale: the catch-alls take nothing; -1 matches no line.
    got = run([&](Capture& s) { return sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, "", 2}, s); });
    ASSERT_EQ(got.groups.size(), 1u);
    EXPECT_EQ(got.groups[0].g.code, "LABOUR");
    got = run([&](Capture& s) { return sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, "", -1}, s); });
    EXPECT_TRUE(got.groups.empty());
    // An empty result is still a success: the run sets the totals to zero, so this is not the
    // figure of the run before.
    EXPECT_TRUE(last.totals[0].is_zero());

    // A department not on file is refused.
    Capture none;
    auto r = sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, "NOPE", 0}, none);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), analysis_department_refused);
}

// Lines are read in the order of their documents' codes; listed, they come in date order
// with their customers, and a discount takes half pennies away from zero.
TEST_F(SlAnalysesTest, ListedLinesInDateOrderWhateverTheirCodes) {
    // Posted first for its lower code but dated after EARLY, so a listing left in the order of
    // reading would begin with LATE.
    post(cash, 1, {{"30.00", "GOODS"}, {"0.05", "GOODS"}}, d(2025, 3, 9), "LATE", "10");  // the lower code
    post(terms, 1, {{"20.00", "GOODS"}}, d(2025, 3, 2), "EARLY");
    post(cash, 3, {{"-0.05", "GOODS"}}, d(2025, 3, 10), "CRN", "10");
    const auto listed = [](const Capture::Got& g) {
        std::string out;
        for (const AnalysisLine& l : g.lines) out += l.ref + "/" + text::trim(l.accno) + "/" + l.value.to_string(2) + " ";
        return out;
    };
    Capture got = run([&](Capture& s) { return sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), true, "", 0}, s); });
    EXPECT_EQ(listed(got.named("GOODS")), "EARLY/TERMS/20.00 LATE/CASH/30.00 LATE/CASH/0.05 CRN/CASH/-0.05 ");
    // GOODS is 20.00 + 27.00 + 0.05 - 0.05. The last two come from 0.045 and -0.045; rounding both
    // upwards would give 0.05 and -0.04, and a total of 47.01.
    EXPECT_EQ(got.named("GOODS").g.totals[0], n("47.00")) << "27.00 + 0.05 - 0.05: the half pennies away from zero";
    EXPECT_EQ(last.totals[0], range(d(2025, 3, 1), d(2025, 3, 31)).discounted);
    got = run([&](Capture& s) { return customer_sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), true, Decimal(0)}, s); });
    ASSERT_EQ(got.groups.size(), 2u);
    EXPECT_EQ(text::trim(got.groups[0].g.account), "CASH");
    EXPECT_EQ(got.groups[0].g.totals[0], n("27.00"));
    EXPECT_EQ(listed(got.groups[0]), "LATE/CASH/30.00 LATE/CASH/0.05 CRN/CASH/-0.05 ");
    EXPECT_EQ(listed(got.groups[1]), "EARLY/TERMS/20.00 ");
}

// The pairs are GOODS 80 internal, 50 cash and 50 terms; LABOUR 30 terms and -30 cash; SERVICE 30
// cash and -30 terms. The three runs move only the minimum, from 0 to 40 to -30, and so decide
// which of these seven pairs are shown.
TEST_F(SlAnalysesTest, CustomerPairsRankedWithMinimumAndZeroGroups) {
    post(terms, 1, {{"50.00", "GOODS"}, {"30.00", "LABOUR"}}, d(2025, 3, 3), "INV1");
    post(cash, 1, {{"50.00", "GOODS"}, {"30.00", "SERVICE"}}, d(2025, 3, 4), "INV2");
    post(internal, 1, {{"80.00", "GOODS"}}, d(2025, 3, 4), "INV3");
    post(cash, 3, {{"-30.00", "LABOUR"}}, d(2025, 3, 5), "CRN1");
    post(terms, 3, {{"-30.00", "SERVICE"}}, d(2025, 3, 6), "CRN2");
    Capture got = run([&](Capture& s) { return customer_sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, Decimal(0)}, s); });
    std::vector<std::string> order;
    for (const auto& g : got.groups) order.push_back(g.g.code + "/" + text::trim(g.g.account) + (g.g.first_of_code ? "*" : ""));
    // GOODS by total, equal totals by internal code; LABOUR's and SERVICE's negative pairs left out.
    EXPECT_EQ(order, (std::vector<std::string>{"GOODS/INTERNAL*", "GOODS/CASH", "GOODS/TERMS", "LABOUR/TERMS*",
                                               "SERVICE/CASH*"}));
    // Subtotals cover the pairs shown, not all sales of the code: LABOUR gives 30.00 although its
    // pairs add up to 0 with the one left out. The grand total of 240.00 follows the same rule.
    EXPECT_EQ(got.subtotals, (std::vector<Decimal>{n("180.00"), n("30.00"), n("30.00")}));
    EXPECT_EQ(last.totals[0], n("240.00"));
    EXPECT_EQ(got.groups[0].g.name, "Goods sold");

    // A minimum of 40 leaves the 30s out; a group whose pairs add up to 0 has no subtotal.
    got = run([&](Capture& s) { return customer_sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, Decimal(40)}, s); });
    EXPECT_EQ(got.groups.size(), 3u);
    EXPECT_EQ(got.subtotals, (std::vector<Decimal>{n("180.00")}));
    // A pair equal to the minimum is kept, so both pairs of -30.00 come back and all seven are
    // listed.
    got = run([&](Capture& s) { return customer_sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, n("-30")}, s); });
    EXPECT_EQ(got.groups.size(), 7u);
    EXPECT_EQ(got.subtotals, (std::vector<Decimal>{n("180.00")})) << "LABOUR and SERVICE add up to 0";
}

// A pair's code missing from the code table is described "Not found?"; a pair whose
// customer account is missing shows no code and "Customer not found?", ranked by its code as
// stored, beside the pairs whose customer is on file.
TEST_F(SlAnalysesTest, CustomerPairsOfAMissingCodeOrCustomer) {
    post(terms, 1, {{"10.00", "NOCODE"}, {"5.00", "GOODS"}}, d(2025, 3, 3), "INV1");
    post(cash, 1, {{"7.00", "NOCODE"}, {"9.00", "GOODS"}}, d(2025, 3, 4), "INV2");
    post(terms, 1, {{"1.00", "NOCODE"}}, d(2025, 3, 5), "INV3");
    db::Cursor& ac = table("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(cash));
    // The sales keep the old customer code, which now leads to no account. The change goes in
    // after the posting, which needs the account.
    ac.replace("ac_acode", Value("GONE"));  // the cash customer's sales on no account
    Capture got = run([&](Capture& s) { return customer_sales_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, Decimal(0)}, s); });
    // Relies on the cursor still standing on the record found above: a new search by the cash code
    // would not find it, as the record is stored under GONE until this line.
    ac.replace("ac_acode", Value(cash));  // the ledger whole again for the checks
    std::vector<std::string> rows;
    for (const auto& g : got.groups)
        rows.push_back(g.g.code + "/" + g.g.name + "/" + text::trim(g.g.account) + "/" + g.g.extra + "/" +
                       g.g.totals[0].to_string(2) + (g.g.first_of_code ? "*" : ""));
    // The missing customer's pair still ranks by its amount: 9.00 comes before 5.00 under GOODS,
    // 7.00 after 11.00 under NOCODE. The two lines of TERMS, 10.00 and 1.00, make one pair.
    // Nothing is dropped from the subtotals of 14.00 and 18.00.
    EXPECT_EQ(rows, (std::vector<std::string>{"GOODS/Goods sold//Customer not found?/9.00*",
                                              "GOODS/Goods sold/TERMS/TERMS Ltd/5.00",
                                              "NOCODE/Not found?/TERMS/TERMS Ltd/11.00*",
                                              "NOCODE/Not found?//Customer not found?/7.00"}));
    EXPECT_EQ(got.subtotals, (std::vector<Decimal>{n("14.00"), n("18.00")}));
    EXPECT_EQ(last.totals[0], n("32.00"));
}

// One set of books serves three things in turn: the profit by period, the estimates alone, and the
// costs by purchase code. INV3 is posted only before the last of these, so it must stay below the
// profit checks, whose figures do not hold it.
TEST_F(SlAnalysesTest, ProfitByPeriodAndTheEstimates) {
    post(terms, 1, {{"100.00"}}, d(2025, 3, 3), "INV1", "0", {{"30.00"}});
    post(cash, 1, {{"50.00"}}, d(2025, 3, 20), "INV2");
    post(terms, 3, {{"-20.00"}}, d(2025, 3, 21), "CRN1", "0", {{"-5.00"}});
    Doc est{.acode = terms, .type = 1, .lines = {{"400.00"}}, .taxes = {}, .costs = {{"100.00"}}};
    est.hist = "E";
    est.date = d(2025, 3, 10);
    est.ref = "EST1";
    // Stored but not posted, and kept under status E. This is what separates it from the sales in
    // the runs below.
    document(est);
    Capture got = run([&](Capture& s) {
        return profit_analysis(book(), {d(2025, 3, 1), d(2025, 3, 20), true, frame::PeriodStep::week, "", false}, s);
    });
    // Weeks are counted from 1 March: 1 to 7, 8 to 14 and 15 to 20. INV1 falls in the first and
    // INV2 on the very last day, which belongs to the range; the credit note of the 21st does not.
    ASSERT_EQ(got.periods.size(), 3u);
    EXPECT_EQ(got.periods[0].net, n("100.00"));
    EXPECT_EQ(got.periods[0].profit, n("70.00"));
    EXPECT_EQ(got.periods[0].listed, 1);
    EXPECT_TRUE(got.periods[1].net.is_zero()) << "an empty period gives a zero row";
    EXPECT_EQ(got.periods[2].p.end, d(2025, 3, 20)) << "cut at the end date";
    EXPECT_EQ(got.periods[2].net, n("50.00"));
    ASSERT_EQ(got.loose.size(), 2u);
    EXPECT_EQ(got.loose[0].accno.substr(0, 5), "TERMS");
    got = run([&](Capture& s) {
        return profit_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, frame::PeriodStep::month, "", false}, s);
    });
    EXPECT_EQ(last.totals[0], range(d(2025, 3, 1), d(2025, 3, 31)).net);
    // 100 - 30 for INV1, 50 for INV2 without costs, and -20 + 5 for the credit note: 70 + 50 - 15.
    EXPECT_EQ(last.totals[1], n("105.00"));
    got = run([&](Capture& s) {
        return profit_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, frame::PeriodStep::month, "", true}, s);
    });
    EXPECT_EQ(last.totals[0], n("400.00")) << "only the estimate";
    EXPECT_EQ(last.totals[1], n("300.00"));

    // Costs by purchase code: a code on file, one unknown, none.
    code("R", "MATS", "Materials");
    post(terms, 1, {{"10.00"}}, d(2025, 3, 25), "INV3", "0", {{"4.00"}, {"2.00"}});
    db::Cursor& tc = table("sl_tc");
    // The cost records are picked out by their value, so 4.00 and 2.00 must not occur among the
    // costs of any other document in this test.
    tc.scan("", [&](db::Cursor& r) {
        if (r.number("tc_value") == n("4.00")) r.replace("tc_panal", Value("MATS"));
        if (r.number("tc_value") == n("2.00")) r.replace("tc_panal", Value("ZZZ"));
        return true;
    });
    got = run([&](Capture& s) { return cost_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), true, ""}, s); });
    EXPECT_EQ(got.named("MATS").g.totals[0], n("4.00"));
    EXPECT_EQ(got.named(cost_catch_all).g.totals[0], n("27.00")) << "30 - 5 and the unknown 2";
    // The costs of 30.00 and -5.00 with no code, and the 2.00 whose code ZZZ is not on file.
    EXPECT_EQ(got.named(cost_catch_all).lines.size(), 3u);
    EXPECT_EQ(last.totals[0], n("31.00")) << "not the estimate's cost";

    // A period option outside 1 to 4 is refused.
    EXPECT_EQ(analysis_step(5), frame::PeriodStep::none);
    Capture none;
    EXPECT_FALSE(profit_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), false, frame::PeriodStep::none, "", false}, none));
}

// The lines' customers come from one read of the whole customer table when a run asks for
// many of them, else from a keyed read of those it meets: both show the same.
TEST_F(SlAnalysesTest, LinesShowTheirCustomersHoweverTheyAreRead) {
    post(terms, 1, {{"100.00"}}, d(2025, 3, 3), "INV1");
    post(cash, 1, {{"50.00"}}, d(2025, 3, 4), "INV2");
    post(terms, 1, {{"25.00"}}, d(2025, 3, 5), "INV3");
    // Handed over two lines a page as well: the pages' lines show the same as one page's.
    const auto lines = [&] {
        std::vector<std::string> out, shown[2];
        for (size_t k = 0; k < 2; ++k) {
            // Three lines fit one page of 256 but need two pages of 2, so the second run has a
            // customer to show on a later page.
            Capture got = run([&](Capture& s) {
                return profit_analysis(book(), {d(2025, 3, 1), d(2025, 3, 31), true, frame::PeriodStep::month, "", false},
                                       s, k == 0 ? 256 : 2);
            });
            for (const AnalysisLine& l : got.loose) {
                const std::string customer = text::trim(l.accno) + "|" + l.name + "|" + (l.found ? "Y" : "N");
                // Only the first run fills the returned list, so it holds each line once; adding
                // the second run's would double it and break the count of three.
                if (k == 0) out.push_back(customer);
                shown[k].push_back(customer + "|" + l.ref + "|" + l.value.to_string() + "|" + l.profit.to_string());
            }
        }
        EXPECT_EQ(shown[1], shown[0]);
        return out;
    };
    const std::vector<std::string> few = lines();  // the customers on file are few: read whole
    ASSERT_EQ(few.size(), 3u);
    EXPECT_EQ(few[0].substr(0, 5), "TERMS");
    EXPECT_EQ(few[0], few[2]);
    // Without this, showing one and the same customer on every line would pass the other checks.
    EXPECT_NE(few[0], few[1]);
    db::Cursor& ac = table("sl_ac");
    // The added customers have no sales. They change only how many are on file against how many
    // the lines need, so the second result must equal the first.
    for (int k = 0; k < 60; ++k) {
        const std::string c = "X" + std::to_string(100 + k);
        ac.append({{"ac_acode", Value(c)}, {"ac_accno", Value(c)}, {"ac_name", Value("Other " + c)}});
    }
    EXPECT_EQ(lines(), few) << "read by key among many";
}

// Net sales are 100 + 60 - 10 + 5 = 155.00, and each family has to share out exactly that: 90 + 65
// by sales person, 100 + 55 by department. A document whose person or department is blank or not
// on file goes to the catch-all, so none is lost.
TEST_F(SlAnalysesTest, PersonsAndDepartmentsSumToTheNetSales) {
    employee("E1", "JS", "Jane", "Smith");
    employee("E2", "AB", "", "");
    code("D", "NORTH", "North");
    const std::string a = post(terms, 1, {{"100.00"}}, d(2025, 3, 3), "INV1", "0", {{"40.00"}});
    const std::string b = post(cash, 1, {{"60.00"}}, d(2025, 3, 4), "INV2");
    const std::string c = post(terms, 3, {{"-10.00"}}, d(2025, 3, 5), "CRN1");
    post(terms, 2, {{"5.00"}}, d(2025, 3, 6), "DBN1");
    set(a, "th_srep", "E1");
    set(c, "th_srep", "E1");
    set(b, "th_srep", "GONE");
    set(a, "th_dept", "NORTH");
    Capture reps = run([&](Capture& s) { return sales_by_group(book(), {d(2025, 3, 1), d(2025, 3, 31), true, false}, s); });
    const Decimal reps_total = last.totals[0];
    // The transactions hold the employee's ed_id, E1, while the group is shown under ed_ref, JS.
    EXPECT_EQ(reps.named("JS").g.name, "Jane Smith");
    EXPECT_EQ(reps.named("JS").g.totals[0], n("90.00"));
    // 100 - 40 from the invoice and -10 from the credit note, which has no costs.
    EXPECT_EQ(reps.named("JS").g.totals[1], n("50.00"));
    EXPECT_EQ(reps.named("JS").g.count, 1) << "the credit note is no invoice";
    // The 60.00 of the person not on file and the 5.00 of the debit note, which has no person.
    EXPECT_EQ(reps.named(rep_catch_all).g.totals[0], n("65.00"));
    EXPECT_EQ(reps.named(rep_catch_all).lines.size(), 2u);
    EXPECT_EQ(reps.groups.size(), 2u) << "AB sold nothing";
    Capture depts = run([&](Capture& s) { return sales_by_group(book(), {d(2025, 3, 1), d(2025, 3, 31), false, true}, s); });
    EXPECT_EQ(depts.named("NORTH").g.totals[0], n("100.00"));
    EXPECT_EQ(depts.named(dept_catch_all).g.totals[0], n("55.00"));
    EXPECT_EQ(last.totals[0], reps_total);
    EXPECT_EQ(last.totals[0], range(d(2025, 3, 1), d(2025, 3, 31)).net);
    // The two invoices; debit and credit notes add to the amounts but not to the count.
    EXPECT_EQ(last.count, 2);
}

// A, B, C and E all rank as 100 by their first figure. E leads them through its -20.00 of 2024,
// and the others follow from the last on file to the first: C, B, A. D has turnover only in 2024
// and appears under options 2 and 4; H has it only in 2021, before the four years shown, and never
// appears.
TEST_F(SlAnalysesTest, CustomersBySalesOrderOfTiesSignsAndZeroTurnover) {
    // Customers in record order with their turnover by year (none posted: the ranking reads
    // the turnover records). Ties on whole units go to the later customer; the first figure
    // ranks without its sign, a later negative one above a blank.
    struct Customer {
        const char* accno;
        std::vector<std::pair<const char*, const char*>> years;  // year, turnover
    };
    const std::vector<Customer> customers = {
        {"A", {{"2025", "100.00"}}},
        {"B", {{"2025", "-100.00"}}},
        {"C", {{"2025", "100.40"}}},
        {"D", {{"2025", "0.00"}, {"2024", "50.00"}}},
        {"E", {{"2025", "100.00"}, {"2024", "-20.00"}}},
        {"G", {{"2025", "250.00"}}},
        {"H", {{"2025", "0.00"}, {"2021", "500.00"}}},
    };
    for (const Customer& k : customers) {
        const std::string acode = std::string("Z") + k.accno;
        table("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(std::string("R") + k.accno)},
                               {"ac_name", Value(std::string("Customer ") + k.accno)}});
        for (const auto& [year, value] : k.years)
            table("sl_to").append({{"to_acode", Value(acode)}, {"to_year", Value(year)}, {"to_value", Value(n(value))}});
    }
    struct Case {
        int option;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {1, {"RG", "RE", "RC", "RB", "RA"}},
        {2, {"RG", "RE", "RC", "RB", "RA", "RD"}},
        {4, {"RG", "RE", "RC", "RB", "RA", "RD"}},
    };
    for (const Case& c : cases) {
        auto r = customers_ranked(book(), {2025, c.option, false});
        ASSERT_TRUE(r) << r.reason();
        std::vector<std::string> got;
        for (const RankRow& row : r->rows) got.push_back(text::trim(row.accno));
        EXPECT_EQ(got, c.order) << "option " << c.option;
        EXPECT_EQ(r->totals[0], n("450.40")) << "option " << c.option;
        // The totals cover the customers listed. Under option 1 the year before holds only E's
        // -20.00; with D listed its 50.00 joins and makes 30.00.
        EXPECT_EQ(r->totals[1], c.option == 1 ? n("-20.00") : n("30.00")) << "option " << c.option;
    }
    auto r = customers_ranked(book(), {2025, 1, false});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rows[0].name, "Customer G");
    // Ranking by whole units does not touch the figures shown: C keeps its 40 pence. Years without
    // a record come out as 0, so there are always four figures here.
    EXPECT_EQ(r->rows[2].figures, (std::vector<Decimal>{n("100.40"), n("0"), n("0"), n("0")}));
}

// The three totals of a group are payments, refunds of type 6 and dishonoured payments of type 5.
// Only the first changes sign for showing: -100.00 is stored and 100.00 shown, while the other two
// come out as stored.
TEST_F(SlAnalysesTest, PaymentsShownPositiveByType) {
    code("P", "BACS", "Bank transfer");
    const std::string p1 = payment(terms, "-100.00", d(2025, 3, 5));
    const std::string p2 = payment(cash, "-25.00", d(2025, 3, 6));
    set(p1, "th_ptype", "BACS");
    // A refund of the same type and a dishonoured payment of none: each in a column of its
    // own, as stored (the amounts of the payments they were made as).
    const std::string refund = payment(cash, "-10.00", d(2025, 3, 7));
    set(refund, "th_ptype", "BACS");
    // The type is changed after the payment is made, so the record keeps the negative amount of a
    // payment.
    set_field(refund, "th_type", Value(Decimal(6)));
    const std::string bounced = payment(cash, "-7.00", d(2025, 3, 8));
    set_field(bounced, "th_type", Value(Decimal(5)));
    Capture got = run([&](Capture& s) { return payments_by_type(book(), {d(2025, 3, 1), d(2025, 3, 31), "", true}, s); });
    const auto totals = [](const Capture::Got& g) {
        return g.g.totals[0].to_string(2) + " " + g.g.totals[1].to_string(2) + " " + g.g.totals[2].to_string(2) + " " +
               std::to_string(g.g.count);
    };
    EXPECT_EQ(totals(got.named("BACS")), "100.00 -10.00 0.00 2");
    ASSERT_EQ(got.named("BACS").lines.size(), 2u);
    EXPECT_EQ(got.named("BACS").lines[0].value, n("100.00"));
    EXPECT_EQ(text::trim(got.named("BACS").lines[0].accno), "TERMS");
    EXPECT_EQ(got.named("BACS").lines[1].value, n("-10.00"));
    EXPECT_EQ(text::trim(got.named("BACS").lines[1].accno), "CASH");
    EXPECT_EQ(totals(got.named(payment_type_not_found)), "25.00 0.00 -7.00 2");
    EXPECT_EQ(text::trim(got.named(payment_type_not_found).lines[1].accno), "CASH");
    EXPECT_EQ(last.totals[0], n("125.00"));
    EXPECT_EQ(last.totals[1], n("-10.00"));
    EXPECT_EQ(last.totals[2], n("-7.00"));
    EXPECT_EQ(last.count, 4);
    got = run([&](Capture& s) { return payments_by_type(book(), {d(2025, 3, 1), d(2025, 3, 31), "CASH", false}, s); });
    EXPECT_EQ(last.totals[0], n("25.00")) << "one customer";
    // Cash has one record in each column: the payment, the refund and the dishonoured one. The
    // count takes all three, while the first total takes the payment alone.
    EXPECT_EQ(last.count, 3) << "one customer";
    Capture none;
    auto r = payments_by_type(book(), {d(2025, 3, 1), d(2025, 3, 31), "CAS", false}, none);
    ASSERT_FALSE(r) << "no nearest account";
    EXPECT_EQ(r.reason(), analysis_customer_refused);
}

// Sales and profit give opposite orders: cash sells 300.00 but earns 10.00, terms sells 100.00 and
// earns 70.00. An order taken from the wrong figure therefore shows at once.
TEST_F(SlAnalysesTest, CustomersRankedBySalesAndProfit) {
    post(terms, 1, {{"100.00"}}, d(2025, 3, 3), "INV1", "0", {{"30.00"}});
    post(cash, 1, {{"300.00"}}, d(2025, 3, 4), "INV2", "0", {{"290.00"}});
    post(cash, 1, {{"20.00"}}, d(2024, 6, 4), "OLD");
    auto r = customers_ranked(book(), {2025, 1, false});
    ASSERT_TRUE(r) << r.reason();
    ASSERT_EQ(r->rows.size(), 2u);
    EXPECT_EQ(text::trim(r->rows[0].accno), "CASH");
    EXPECT_EQ(r->rows[0].figures[0], n("300.00"));
    EXPECT_EQ(r->rows[0].figures[1], n("20.00"));
    EXPECT_EQ(r->totals[0], n("400.00"));

    EXPECT_EQ(customers_ranked(book(), {2025, 1, true}).reason(), "No accounting periods found?  ") << "no 2023";
    nominal::nl_create_periods(book(), nominal::PeriodType::calendar_month, 12, 2023, d(2023, 1, 1)).value();
    // The list of periods in the company context is read again after the new year is created; the
    // context would otherwise go on with the list it was given before.
    change([&](frame::CompanyContext& c) { c.app_prds = frame::account_periods(book()); });
    r = customers_ranked(book(), {2025, 3, true});
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(text::trim(r->rows[0].accno), "TERMS") << "ranked by profit";
    // Ranked by profit, a row holds sales and profit in turn for each year, so index 1 is this
    // year's profit and index 3 that of the year before.
    EXPECT_EQ(r->rows[0].figures[1], n("70.00"));
    EXPECT_EQ(r->rows[1].figures[3], n("20.00")) << "CASH's 2024 profit";
    EXPECT_EQ(r->year_ends[1], d(2024, 12, 31));
    EXPECT_FALSE(customers_ranked(book(), {0, 1, false}));
    // Option 4 is accepted above when ranking by turnover but refused when ranking by profit.
    EXPECT_FALSE(customers_ranked(book(), {2025, 4, true}));
}

// Two customers carry the home country, one under each of its codes, one is abroad, and one has a
// code that is not on file. Sales are 100 + 50 + 75 + 30 = 255.00, of which 150.00 are at home, so
// 105.00 remain without it.
TEST_F(SlAnalysesTest, CountriesLeaveTheHomeCountryOut) {
    code("U", "GB", "United Kingdom", "GB123");
    code("U", "FR", "France", "FR-TVA");
    const std::string other = customer("OTHER", 1, 2);
    const std::string nowhere = customer("NOWHERE", 1, 2);
    country(terms, "GB");
    country(cash, "GBR");
    country(other, "FR");
    country(nowhere, "XX");
    post(terms, 1, {{"100.00", "GOODS"}}, d(2025, 3, 3), "INV1");
    post(cash, 1, {{"50.00", "GOODS"}}, d(2025, 3, 4), "INV2");
    post(other, 1, {{"70.00", "GOODS"}, {"5.00", "XYZ"}}, d(2025, 3, 5), "INV3");
    post(nowhere, 1, {{"30.00", "LABOUR"}}, d(2025, 3, 6), "INV4");
    // The same request is changed step by step below: include_home stays on for the last run as
    // well, so the order of these steps matters.
    CountryAsk ask{d(2025, 3, 1), d(2025, 3, 31), CountryReport::accounts, false, "GBR", "GB"};
    Capture got = run([&](Capture& s) { return sales_by_country(book(), ask, s); });
    ASSERT_EQ(got.groups.size(), 2u) << "both home codes left out";
    EXPECT_EQ(got.groups[0].g.code, "FR");
    EXPECT_EQ(got.groups[0].g.extra, "FR-TVA");
    EXPECT_EQ(got.groups[0].g.totals[0], n("75.00")) << "the document total without tax";
    EXPECT_EQ(got.groups[1].g.name, country_unknown);
    // A code not on file keeps its sales in the report, under the stored code with the unknown
    // title.
    EXPECT_EQ(got.groups[1].g.code, "XX");
    const Decimal all = range(d(2025, 3, 1), d(2025, 3, 31)).net;
    EXPECT_EQ(last.totals[0], (all - n("150.00")).round(2)) << "the sales less the home country's";
    ask.include_home = true;
    ask.report = CountryReport::summary;
    got = run([&](Capture& s) { return sales_by_country(book(), ask, s); });
    EXPECT_EQ(got.groups.size(), 4u) << "GB and GBR are two stored codes";
    EXPECT_EQ(last.totals[0], all);
    ask.report = CountryReport::sales_codes;
    got = run([&](Capture& s) { return sales_by_country(book(), ask, s); });
    EXPECT_EQ(got.named("FR").g.totals[0], n("75.00")) << "the lines as stored";
    ASSERT_EQ(got.named("FR").lines.size(), 2u);
    // The line's own sales code, XYZ, is not on file either and is described with the same text as
    // an unknown country.
    EXPECT_EQ(got.named("FR").lines[1].desc, country_unknown);
}

}  // namespace
}  // namespace acc::sales
