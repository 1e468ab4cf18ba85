// The deleted and the edited sales transactions over adjustments posted through posting
// groups and edited twice through the edit path: each replaced version listed once in
// the deleted report with legs that balance, the edited report on the deleted versions
// with a stamp only, the postings left out on request, and the balance checks.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "sales/reports/ledger_marked.h"
#include "sales/sl_adjust.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales {
namespace {

using testing::n;

struct Capture : MarkedTranSink {
    std::vector<MarkedTran> rows;
    int pages = 0;
    std::vector<size_t> sizes;  // each page's rows
    void transactions(std::span<const MarkedTran> page) override {
        rows.insert(rows.end(), page.begin(), page.end());
        ++pages;
        sizes.push_back(page.size());
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const MarkedTran& t : rows) out.push_back(t.tcode);
        return out;
    }
};

class SlMarkedTest : public testing::SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        adjustments = add_account("4900", "Adjustments", nominal::income);
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(n("20"))}, {"cd_ncode1", Value(tax)}});
        change([&](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_prds = frame::account_periods(book());
        });
    }
    AdjustEntry entry(const char* amount, const char* vat) {
        AdjustEntry e;
        e.type = kind::adjustment;
        e.acode = terms;
        e.date = Date::from_ymd(2025, 3, 12);
        e.ncode = adjustments;
        e.desc = "Price error";
        e.amount = n(amount);
        e.tax_code = "1";
        e.tax = {n(vat), Decimal(0), Decimal(0), Decimal(0)};
        return e;
    }
    Capture run(bool edited, bool legs = true, Date from = Date::from_ymd(2025, 3, 1), Date to = Date::from_ymd(2025, 3, 31)) {
        Capture got;
        auto r = ledger_marked(book(), {.ledger = MarkedLedger::sales, .edited = edited, .from = from, .to = to, .legs = legs},
                               got, 1);
        EXPECT_TRUE(r) << r.reason();
        if (r) {
            EXPECT_EQ(*r, static_cast<int64_t>(got.rows.size()));
        }
        return got;
    }
    std::string adjustments;
};

TEST_F(SlMarkedTest, EditedTwiceListsEachReplacedVersionOnce) {
    const auto v1 = sl_adjust_save(book(), entry("100", "20"));
    ASSERT_TRUE(v1) << v1.reason();
    const auto v2 = sl_adjust_save(book(), entry("50", "10"), v1->tcode);
    ASSERT_TRUE(v2) << v2.reason();
    const auto v3 = sl_adjust_save(book(), entry("70", "14"), v2->tcode);
    ASSERT_TRUE(v3) << v3.reason();
    const std::string before = snapshot({"sl_th", "sl_ac", "nl_th", "nl_ac"});

    Capture deleted = run(false);
    const std::vector<std::string> listed = deleted.codes();
    const std::set<std::string> codes(listed.begin(), listed.end());
    EXPECT_EQ(deleted.rows.size(), 2u);
    EXPECT_EQ(codes, (std::set<std::string>{v1->tcode, v2->tcode})) << "the current version is not listed";
    EXPECT_EQ(deleted.pages, 2) << "a page at a time";
    for (const MarkedTran& t : deleted.rows) {
        SCOPED_TRACE(t.tcode);
        EXPECT_TRUE(t.legs.found);
        EXPECT_FALSE(t.legs.legs.empty());
        EXPECT_EQ(t.legs.debit, t.legs.credit) << "every deleted version's legs balance";
        EXPECT_EQ(t.balance, LegBalance::balanced);
        EXPECT_EQ(text::trim(t.accno), "TERMS");
        EXPECT_FALSE(t.marked.blank()) << "the deletion date";
    }
    // The edited report: the deleted version that carries a stamp, the one made by the first edit.
    Capture edited = run(true);
    EXPECT_EQ(edited.codes(), std::vector<std::string>{v2->tcode});
    EXPECT_FALSE(edited.rows[0].marked.blank()) << "the edit date";

    // Without the postings; a range before the transactions; reversed dates.
    for (const MarkedTran& t : run(false, false).rows) EXPECT_FALSE(t.legs.found);
    EXPECT_TRUE(run(false, true, Date::from_ymd(2025, 2, 1), Date::from_ymd(2025, 3, 11)).rows.empty());
    EXPECT_TRUE(run(false, true, Date::from_ymd(2025, 3, 31), Date::from_ymd(2025, 3, 1)).rows.empty());
    EXPECT_EQ(snapshot({"sl_th", "sl_ac", "nl_th", "nl_ac"}), before);
}

// The deleted versions of a day come in the order of type and reference, not as made.
TEST_F(SlMarkedTest, ADaysDeletedVersionsInReferenceOrder) {
    std::string code;
    std::vector<std::string> versions;
    for (const char* amount : {"100", "50", "70", "90"}) {
        const auto v = sl_adjust_save(book(), entry(amount, "0"), code);
        ASSERT_TRUE(v) << v.reason();
        code = v->tcode;
        versions.push_back(code);
    }
    db::Cursor& th = ds->is_open("sl_th") ? ds->get("sl_th") : ds->open("sl_th");
    th.set_order(data::sl_th::by_code);
    const std::vector<const char*> refs = {"REF-C", "REF-A", "REF-B"};  // of the three replaced versions
    for (size_t k = 0; k < refs.size(); ++k) {
        ASSERT_TRUE(th.seek_exact(versions[k]));
        th.replace("th_ref", Value(refs[k]));
    }
    EXPECT_EQ(run(false).codes(), (std::vector<std::string>{versions[1], versions[2], versions[0]}));
}

// Pages that start small and grow hand over the same rows in the same order: each page
// twice the one before, up to the most asked for.
TEST_F(SlMarkedTest, PagesGrowFromTheFirstUpToTheMost) {
    std::string code;
    for (const char* amount : {"100", "50", "70", "90", "30"}) {
        const auto v = sl_adjust_save(book(), entry(amount, "0"), code);
        ASSERT_TRUE(v) << v.reason();
        code = v->tcode;
    }
    const MarkedAsk ask{MarkedLedger::sales, false, Date::from_ymd(2025, 3, 1), Date::from_ymd(2025, 3, 31), true};
    Capture each, growing;
    ASSERT_TRUE(ledger_marked(book(), ask, each, 1));
    ASSERT_TRUE(ledger_marked(book(), ask, growing, PageRows{1, 2}));
    EXPECT_EQ(each.sizes, (std::vector<size_t>{1, 1, 1, 1}));
    EXPECT_EQ(growing.codes(), each.codes());
    EXPECT_EQ(growing.sizes, (std::vector<size_t>{1, 2, 1}));
}

// The legs of several transactions read at once are those of each read alone: each
// group's legs in their order, with their accounts, live marks and sums; a code with no
// leg under the source is not found.
TEST_F(SlMarkedTest, LegsReadForManyTransactionsAtOnceAsForEachAlone) {
    std::vector<std::string> codes;
    std::string code;
    for (const auto& [amount, vat] : {std::pair{"100", "20"}, {"50", "10"}, {"70", "14"}}) {
        const auto v = sl_adjust_save(book(), entry(amount, vat), code);
        ASSERT_TRUE(v) << v.reason();
        code = v->tcode;
        codes.push_back(code);
    }
    const auto other = sl_adjust_save(book(), entry("30", "6"));
    ASSERT_TRUE(other) << other.reason();
    codes.push_back(other->tcode);
    codes.push_back(codes[1]);       // asked twice
    codes.push_back("NOSUCH");       // no leg
    const std::string source = text::pad_right(book().company().app_sl_code, 3);
    nominal::GroupLegReader one(book()), many(book());
    const std::vector<nominal::GroupLegs> got = many.read_each(source, codes);
    ASSERT_EQ(got.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        const nominal::GroupLegs want = one.read(source, codes[i]);
        EXPECT_EQ(got[i].found, want.found);
        EXPECT_EQ(got[i].debit, want.debit);
        EXPECT_EQ(got[i].credit, want.credit);
        ASSERT_EQ(got[i].legs.size(), want.legs.size());
        for (size_t k = 0; k < want.legs.size(); ++k) {
            const nominal::GroupLeg &a = got[i].legs[k], &b = want.legs[k];
            EXPECT_EQ(std::tie(a.ntran, a.accno, a.nl_desc, a.live, a.debit, a.credit),
                      std::tie(b.ntran, b.accno, b.nl_desc, b.live, b.debit, b.credit));
        }
    }
    EXPECT_TRUE(got[0].found);
    EXPECT_GE(got[0].legs.size(), 2u);
    EXPECT_FALSE(got[0].legs[0].live) << "a replaced version's legs are deleted";
    EXPECT_TRUE(got[3].legs[0].live);
    EXPECT_FALSE(got.back().found);
}

TEST(LegBalance, DebitsAgainstCreditsThenAgainstTheValue) {
    struct Case {
        const char *debit, *credit, *value;
        LegBalance want;
    };
    for (const Case& c : {Case{"120.00", "120.00", "120.00", LegBalance::balanced},
                          Case{"120.00", "120.00", "-120.00", LegBalance::balanced},  // a credit note
                          Case{"120.00", "100.00", "120.00", LegBalance::unbalanced},
                          Case{"120.00", "100.00", "999.00", LegBalance::unbalanced},  // only the first warning
                          Case{"100.00", "100.00", "120.00", LegBalance::off_transaction}}) {
        nominal::GroupLegs g;
        g.found = true;
        g.debit = n(c.debit);
        g.credit = n(c.credit);
        EXPECT_EQ(leg_balance(g, n(c.value)), c.want) << c.debit << " " << c.credit << " " << c.value;
    }
}

}  // namespace
}  // namespace acc::sales
