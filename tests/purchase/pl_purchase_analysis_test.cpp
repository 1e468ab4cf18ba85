// The purchase analysis over posted books: the codes' totals against the lines' sum, the
// kind filter, the catch-all row for a code the table lacks, lines without a code, the
// department filter, the quick-entry description rule, codes that add up to zero, and
// the refusals; the summary's reads answered from the orders alone.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "data/tables_ac_fm.h"
#include "purchase/reports/pl_purchase_analysis.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

using acc::sales::testing::d;
using acc::sales::testing::n;

// The tests post documents through the fixture, ask for the analysis of a date range and compare
// the answer as one string built by totals(), so a wrong row, order or sum shows in a single
// comparison.
class PlPurchaseAnalysisTest : public acc::testing::PurchaseReportTest {
protected:
    // The base SetUp has to run first: kind() seeks the MATS and CARR records and asserts that
    // they are there, it does not add them.
    void SetUp() override {
        PurchaseReportTest::SetUp();
        kind("MATS", 1);
        kind("CARR", 2);
    }
    // Sets the kind that the analysis filters on, held in cd_rate1 of the purchase code's record.
    // The key is the type letter R followed by the code padded to 8, so "MATS" is sought as "RMATS
    // ".
    void kind(const char* code, int k) {
        db::Cursor& cd = tables("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        ASSERT_TRUE(cd.seek_exact(std::string("R") + text::pad_right(code, 8)));
        cd.replace("cd_rate1", Value(Decimal(k)));
    }
    // Posts a document with one tax line at a fifth of the goods, rounded to pence: lines of 100,
    // 20, 7 and 5 give goods of 132.00 and tax of 26.40. The goods are summed before the lines are
    // moved into the posting.
    std::string doc(const std::string& acode, int type, std::vector<Line> lines, Date date, const std::string& ref) {
        Decimal goods;
        for (const Line& l : lines) goods += Decimal::parse(l.value);
        const Decimal tax = (goods / 5).round(2);
        return posted({.acode = acode, .type = type, .lines = std::move(lines),
                       .taxes = {{.code = 1, .goods = goods.to_string(2), .tax1 = tax.to_string(2)}}, .ref = ref,
                       .date = date});
    }
    // Returns a value, so it can't use ASSERT_; a refusal is recorded as a failure and an empty
    // analysis handed back.
    PurchaseAnalysis run(PurchaseAnalysisAsk ask) {
        auto r = purchase_analysis(book(), ask);
        EXPECT_TRUE(r) << r.reason();
        return r ? *r : PurchaseAnalysis{};
    }
    // A row with a blank code leaves two spaces before its total, as in ";  7.00", and an analysis
    // without rows reads " = 0.00". The expected strings depend on both.
    static std::string totals(const PurchaseAnalysis& a) {
        std::string out;
        for (const auto& r : a.rows) out += (out.empty() ? "" : "; ") + r.code + " " + r.total.to_string(2);
        return out + " = " + a.total.to_string(2);
    }
    // Both ends of the range are inclusive calendar dates, and kind 0 means no kind filter.
    PurchaseAnalysisAsk march(int kind = 0, bool detail = false) {
        PurchaseAnalysisAsk a;
        a.from = d(2025, 3, 1);
        a.to = d(2025, 3, 31);
        a.kind = kind;
        a.detail = detail;
        return a;
    }
};

// MATS is 100.00 less the credit note's 30.00. GONE has no record in ac_cd, so its 7.00 goes to
// the row with a blank code, while the 5.00 without a code is left out altogether. The payment and
// the April document add nothing, which makes 20 + 70 + 7 = 97.00.
TEST_F(PlPurchaseAnalysisTest, TotalsByCodeKindAndCatchAll) {
    doc(paper, 1, {{"100.00", "MATS"}, {"20.00", "CARR"}, {"7.00", "GONE"}, {"5.00", ""}}, d(2025, 3, 3), "INV1");
    doc(haulage, 3, {{"-30.00", "MATS"}}, d(2025, 3, 9), "CRN1");
    doc(haulage, 1, {{"40.00", "CARR"}, {"-40.00", "CARR"}, {"9.00", "MATS"}}, d(2025, 4, 2), "LATER");
    payment(paper, "50.00", d(2025, 3, 12));
    const std::string before = snapshot({"pl_th", "pl_td", "nl_th", "ac_cd"});

    struct Case {
        int kind;
        const char* totals;
    };
    // Asking for a kind also drops the catch-all row, since an unknown code has no kind; kind 3
    // belongs to no code here and gives no rows.
    for (const Case& c : std::vector<Case>{{0, "CARR 20.00; MATS 70.00;  7.00 = 97.00"},
                                           {1, "MATS 70.00 = 70.00"},
                                           {2, "CARR 20.00 = 20.00"},
                                           {3, " = 0.00"}}) {
        EXPECT_EQ(totals(run(march(c.kind))), c.totals) << c.kind;
    }
    // The report must leave the books as it found them.
    EXPECT_EQ(snapshot({"pl_th", "pl_td", "nl_th", "ac_cd"}), before);
    // Against the lines of the range's posted documents that carry a code.
    Decimal lines;
    // The scan below looks up each line's header by transaction code, which needs this order.
    tables("pl_th").set_order(data::pl_th::by_code);
    tables("pl_td").scan("", [&](db::Cursor& td) {
        db::Cursor& th = tables("pl_th");
        if (text::trim(td.text("td_sanal")).empty() || !th.seek_exact(td.text("td_tcode"))) return true;
        // Types below 4 are the documents; payments are type 4. The 7.00 of GONE counts here
        // because the line does carry a code, so the sum is 97.00 again.
        if (th.date("th_tdate") >= d(2025, 3, 1) && th.date("th_tdate") <= d(2025, 3, 31) && th.integer("th_type") < 4)
            lines += td.number("td_value");
        return true;
    });
    EXPECT_EQ(run(march()).total, lines);
    const PurchaseAnalysis all = run(march());
    // The catch-all row comes last, although its blank code would sort first.
    EXPECT_EQ(all.rows.back().desc, "No purchase code found?");
    EXPECT_EQ(text::trim(all.rows[0].accno), "5200");

    // A code whose lines cancel is left out.
    PurchaseAnalysisAsk april = march();
    // In April the CARR lines of 40.00 and -40.00 cancel, so that row disappears and just the 9.00
    // of MATS is left.
    april.from = d(2025, 4, 1);
    april.to = d(2025, 4, 30);
    EXPECT_EQ(totals(run(april)), "MATS 9.00 = 9.00");
}

TEST_F(PlPurchaseAnalysisTest, DetailLinesDepartmentAndQuickEntry) {
    // The reference is posted with leading spaces to show that the analysis trims it.
    const std::string inv = doc(paper, 1, {{"100.00", "MATS", "4", "Copier paper"}}, d(2025, 3, 3), "  INV1");
    const std::string quick = doc(haulage, 2, {{"12.00", "MATS", "1", "Line text"}}, d(2025, 3, 4), "QE1");
    db::Cursor& th = tables("pl_th");
    th.set_order(data::pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(quick));
    // Written straight to the posted header: th_input of Q turns on the quick-entry rule, under
    // which the description comes from the header and the line's own "Line text" is passed over.
    th.replace({{"th_input", Value("Q")}, {"th_notes", Value("Fuel surcharge for the whole of March, all depots")},
                {"th_dept", Value("NORTH")}});
    // The department needs its own record, as a filter on a code that ac_cd lacks is refused.
    tables("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("North")}});

    const PurchaseAnalysis a = run(march(0, true));
    ASSERT_EQ(a.rows.size(), 1u);
    ASSERT_EQ(a.rows[0].lines.size(), 2u);
    const PurchaseAnalysisLine& l = a.rows[0].lines[0];
    EXPECT_EQ(l.ref, "INV1");
    EXPECT_EQ(l.type, 'I');
    EXPECT_EQ(text::trim(l.accno), "PAPER");
    EXPECT_EQ(l.qty, n("4"));
    EXPECT_EQ(l.desc, "Copier paper");
    EXPECT_EQ(a.rows[0].lines[1].type, 'D');
    // The 37 characters end just after "March", so the comma and the depots are cut off.
    EXPECT_EQ(a.rows[0].lines[1].desc, "Fuel surcharge for the whole of March") << "the notes' first 37";

    // Then the order reference, then the description, when the notes are empty.
    th.seek_exact(quick);
    th.replace({{"th_notes", Value("")}, {"th_po_ref", Value("PO-77")}});
    EXPECT_EQ(run(march(0, true)).rows[0].lines[1].desc, "P/O reference: PO-77");
    // Sought again so that the change lands on this document, wherever the cursor stands by now.
    th.seek_exact(quick);
    th.replace("th_po_ref", Value(""));
    EXPECT_EQ(run(march(0, true)).rows[0].lines[1].desc, "Document");

    // The filter goes by the header's th_dept, so the 100.00 of INV1 drops out and the 12.00 of
    // the quick entry remains.
    PurchaseAnalysisAsk north = march(0, true);
    north.department = "NORTH";
    const PurchaseAnalysis only = run(north);
    ASSERT_EQ(only.rows.size(), 1u);
    EXPECT_EQ(only.total, n("12.00"));

    north.department = "GONE";
    auto r = purchase_analysis(book(), north);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "Department code not found?  ");
    PurchaseAnalysisAsk upside = march();
    std::swap(upside.from, upside.to);
    r = purchase_analysis(book(), upside);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "The 'From' date can not be later than the 'To' date.  ");
}

// A month's documents posted far apart, with many lines of another month's between them:
// their lines are found all the same, those between counted nowhere.
TEST_F(PlPurchaseAnalysisTest, LinesOfOtherDocumentsBetweenTheMonthsOnes) {
    // Posting order matters here: the 1,200 April lines lie between the two March documents.
    // Counting them would add 1,200.00 to MATS, which should be 10.00 + 5.00 = 15.00. Both the
    // summary and the detail are tried.
    doc(paper, 1, {{"10.00", "MATS"}, {"2.00", "CARR"}}, d(2025, 3, 3), "EARLY");
    for (int k = 0; k < 3; ++k)
        doc(haulage, 1, std::vector<Line>(400, Line{"1.00", "MATS"}), d(2025, 4, 2), "APR" + std::to_string(k));
    doc(haulage, 1, {{"5.00", "MATS"}, {"7.00", "GONE"}}, d(2025, 3, 28), "LATE");
    for (const bool detail : {false, true}) {
        const PurchaseAnalysis a = run(march(0, detail));
        EXPECT_EQ(totals(a), "CARR 2.00; MATS 15.00;  7.00 = 24.00") << detail;
    }
}

// The summary reads a month's transactions and their lines from the orders' carried
// fields alone: SQLite's plan for each of those reads uses a covering index.
TEST_F(PlPurchaseAnalysisTest, TheSummaryReadsTheOrdersAlone) {
    doc(paper, 1, {{"100.00", "MATS"}, {"20.00", "CARR"}}, d(2025, 3, 3), "INV1");
    doc(haulage, 3, {{"-30.00", "MATS"}}, d(2025, 3, 9), "CRN1");
    // The analysis has to run before the statements are listed, because the walk below finds just
    // those still prepared on this connection.
    EXPECT_EQ(totals(run(march())), "CARR 20.00; MATS 70.00 = 90.00");
    sqlite3* db = tables("pl_th").database().handle();
    std::vector<std::string> plans;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
        const std::string sql = sqlite3_sql(s);
        // The reads are recognised by the start of their SQL, so a change to the columns they
        // select, or to their order, must be made here too.
        const bool month = sql.starts_with("SELECT _recno,\"th_tcode\",\"th_type\"") && sql.find("\"pl_th\"") != sql.npos;
        const bool lines = sql.starts_with("SELECT _recno,\"td_sanal\",\"td_value\"") && sql.find("\"pl_td\"") != sql.npos;
        if (!month && !lines) continue;
        sqlite3_stmt* e = nullptr;
        // Explaining the statement asks SQLite for its plan without running the query, so its
        // parameters can stay unbound.
        ASSERT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &e, nullptr), SQLITE_OK) << sql;
        // Column 3 of a plan row holds the readable detail, such as which index is used.
        std::string plan = month ? "month: " : "lines: ";
        while (sqlite3_step(e) == SQLITE_ROW) plan += reinterpret_cast<const char*>(sqlite3_column_text(e, 3)) + std::string(";");
        sqlite3_finalize(e);
        plans.push_back(plan);
    }
    // With no statement matched the loop below would pass without having checked a thing.
    ASSERT_GE(plans.size(), 2u) << "a month's read and a lines' read";
    // SQLite writes COVERING INDEX when the index holds every column needed and the table's own
    // rows are not read.
    for (const std::string& plan : plans) EXPECT_NE(plan.find("COVERING INDEX"), std::string::npos) << plan;
}

}  // namespace
}  // namespace acc::purchase
