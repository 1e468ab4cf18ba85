// Deleting a sales transaction: the reversal of a posted one, the removal of the others.
#include <gtest/gtest.h>

#include "data/tables_nl.h"
#include "sales/sl_alloc.h"
#include "sales/sl_delete.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales::testing {
namespace {

namespace TH = data::sl_th;
namespace TC = data::sl_tc;
namespace TD = data::sl_td;

class SlDeleteTest : public SalesStockTest {
protected:
    std::string hist(const std::string& code) {
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_code);
        return th.seek_exact(code) ? th.trimmed(TH::th_hist) : std::string("gone");
    }
    // Live nominal legs of a posting group.
    int live_legs(const std::string& group) {
        db::DataSession s(environment());
        db::Cursor& nl = s.open("nl_th");
        int live = 0;
        nl.set_order(data::nl_th::by_group);
        nl.scan(group, [&](db::Cursor& r) {
            if (r.trimmed("th_dlwho").empty()) ++live;
            return true;
        });
        return live;
    }
    int64_t rows(const std::string& table_code, const db::IndexOrder& order, const std::string& code) {
        db::DataSession s(environment());
        db::Cursor& c = s.open(table_code);
        c.set_order(order);
        int64_t k = 0;
        c.scan(code, [&](db::Cursor&) {
            ++k;
            return true;
        });
        return k;
    }
};

// A full delete leaves no movement, allocation or live leg of the document, and the
// customer, the turnover and the stock as they were before it was posted.
TEST_F(SlDeleteTest, FullDeleteReversesEverything) {
    const std::string a = item("DA"), b = item("DB");
    receive(a, "10", "3");
    receive(b, "10", "2");
    const std::string before = turnover(terms, "2025");
    const std::string inv = post(stock_document(1, {{a, "4", "3"}, {b, "1", "2"}}));
    const std::string pay = payment(terms, "-50.00");
    ASSERT_TRUE(sl_allocate(book(), pay, inv));
    const std::string group = header(*ds, inv).text(TH::th_nlpost);
    ASSERT_GT(live_legs(group), 0);

    auto r = sl_delete_transaction(book(), inv);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(*r, Deleted::reversed);
    db::Cursor& th = header(*ds, inv);
    th.refresh();
    EXPECT_EQ(th.trimmed(TH::th_hist), "D");
    EXPECT_TRUE(th.trimmed(TH::th_href).empty());
    EXPECT_EQ(th.trimmed(TH::th_dlwho), "TEST");
    EXPECT_NE(th.text(TH::th_log).find("Deleted"), std::string::npos);
    EXPECT_EQ(live_legs(group), 0);
    EXPECT_EQ(count("sl_ta"), 0);
    EXPECT_EQ(hist(pay), "C");
    EXPECT_EQ(header(*ds, pay).number(TH::th_ostdg), n("-50"));
    EXPECT_EQ(count("sc_mo"), 2);  // the receipts
    EXPECT_EQ(count("sc_mh"), 0);
    EXPECT_EQ(in_stock(a), n("10"));
    EXPECT_EQ(in_stock(b), n("10"));
    EXPECT_EQ(turnover(terms, "2025"), before == "none" ? "0.00" : before);
    for (int ident : {1, 2}) {
        db::Cursor& tc = table("sl_tc");
        tc.set_order(TC::by_ident);
        ASSERT_TRUE(tc.seek_exact(inv + text::pad_left(std::to_string(ident), 3)));
        EXPECT_TRUE(tc.trimmed(TC::tc_mref).empty());
        db::Cursor& td = table("sl_td");
        td.set_order(TD::by_ident);
        ASSERT_TRUE(td.seek_exact(inv + text::pad_left(std::to_string(ident), 3)));
        EXPECT_TRUE(td.trimmed(TD::td_mref).empty());
    }
    // Its lines and tax analysis stay with the deleted record.
    EXPECT_EQ(rows("sl_td", TD::by_line, inv), 2);
    stock_check.strict = true;
}

TEST_F(SlDeleteTest, ByStatus) {
    const std::string a = item("ST");
    receive(a, "10", "3");
    struct Case {
        std::string hist;
        int type;
        Deleted result;
        bool stays;
    };
    for (const Case& k : {Case{"V", 1, Deleted::untouched, true}, {"W", 1, Deleted::removed, false},
                          {"P", 11, Deleted::removed, false}, {"E", 13, Deleted::removed, false},
                          {"R", 1, Deleted::removed, false}, {"D", 1, Deleted::removed, false}}) {
        SCOPED_TRACE(k.hist);
        const std::string code = stock_document(k.type, {{a, "1", "3"}}, d(2025, 3, 10), k.hist);
        auto r = sl_delete_transaction(book(), code);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(*r, k.result);
        EXPECT_EQ(hist(code) != "gone", k.stays);
        EXPECT_EQ(rows("sl_td", TD::by_line, code), k.stays ? 1 : 0);
        EXPECT_EQ(rows("sl_tc", TC::by_ident, code), k.stays ? 1 : 0);
    }
    // A posted advice note: its movements go with it.
    const std::string adv = stock_document(12, {{a, "2", "3"}}, d(2025, 3, 10), "A");
    ASSERT_TRUE(sl_post_stock(book(), adv));
    EXPECT_EQ(in_stock(a), n("8"));
    ASSERT_TRUE(sl_delete_transaction(book(), adv));
    EXPECT_EQ(hist(adv), "gone");
    EXPECT_EQ(in_stock(a), n("10"));
    EXPECT_EQ(count("sc_mh"), 0);
    EXPECT_FALSE(sl_delete_transaction(book(), "99999"));
}

// A posted zero-value invoice has no posting group: nothing was posted, so the delete
// neither warns nor logs a missing group. A group that is named but gone is warned of
// and logged, and the rest of the delete goes on.
TEST_F(SlDeleteTest, OnlyANamedGroupThatIsGoneIsWarnedOf) {
    auto warnings = [&]() -> int64_t {
        if (!environment().database(db::Folder::Data).has_table("warning")) return 0;
        return count("warning");
    };
    for (const std::string group : {"", "99999"}) {
        SCOPED_TRACE("group '" + group + "'");
        const int64_t warned = warnings();
        const std::string zero = document({.acode = terms, .lines = {{"0.00"}}});
        ASSERT_TRUE(sl_post_invoice(book(), zero, "N"));
        db::Cursor& th = header(*ds, zero);
        ASSERT_TRUE(th.trimmed(TH::th_nlpost).empty());
        if (!group.empty()) th.replace(TH::th_nlpost, Value(group));
        auto r = sl_delete_transaction(book(), zero);
        ASSERT_TRUE(r) << r.reason();
        th.refresh();
        EXPECT_EQ(th.trimmed(TH::th_hist), "D");
        const std::string log = th.text(TH::th_log);
        const std::string missing = group.empty() ? "could not be found during delete?"
                                                  : "N/L transaction 99999 could not be found during delete?";
        EXPECT_EQ(log.find(missing) != std::string::npos, !group.empty()) << log;
        EXPECT_EQ(warnings() - warned, group.empty() ? 0 : 1);
    }
}

// A leg of the invoice's posting group held by another session: the delete waits the
// bounded time before its transaction and refuses with the usual text, writing nothing.
TEST_F(SlDeleteTest, ALegHeldElsewhereRefusesTheDeleteWithNothingWritten) {
    co->state.get<frame::LockPatience>().half_seconds = 1;
    const std::string inv = post(document({.acode = terms, .lines = {{"100.00"}}, .taxes = {{1, "20.00"}}}));
    const std::string group = header(*ds, inv).text(TH::th_nlpost);
    db::DataSession other(environment());
    db::Cursor& nl = other.open("nl_th");
    nl.set_order(data::nl_th::by_group);
    ASSERT_TRUE(nl.seek_exact(group));
    nl.skip();  // the second leg
    ASSERT_TRUE(nl.lock_record());
    const std::string leg = text::trim(nl.text("th_ntran"));
    const std::string before = snapshot({"sl_th", "sl_ac", "sl_to", "nl_th", "nl_ap", "nl_ac"});
    auto r = sl_delete_transaction(book(), inv);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "Nominal Ledger transaction " + leg + " is in use by another user or form.");
    EXPECT_EQ(snapshot({"sl_th", "sl_ac", "sl_to", "nl_th", "nl_ap", "nl_ac"}), before);
    nl.unlock_record();
    ASSERT_TRUE(sl_delete_transaction(book(), inv));
    EXPECT_EQ(hist(inv), "D");
    EXPECT_EQ(live_legs(group), 0);
}

// A fully allocated invoice sends its payments back to "C" with their amounts; an
// internal customer's invoice is unallocated and deleted without moving a balance.
TEST_F(SlDeleteTest, AllocatedAndInternal) {
    const std::string inv = invoice(terms, "100.00");
    const std::string p1 = payment(terms, "-60.00"), p2 = payment(terms, "-40.00");
    ASSERT_TRUE(sl_allocate(book(), p1, inv));
    ASSERT_TRUE(sl_allocate(book(), p2, inv));
    EXPECT_EQ(hist(inv), "H");
    ASSERT_TRUE(sl_delete_transaction(book(), inv));
    EXPECT_EQ(hist(p1), "C");
    EXPECT_EQ(hist(p2), "C");
    EXPECT_EQ(header(*ds, p1).number(TH::th_ostdg), n("-60"));
    EXPECT_EQ(balance(terms), n("-100"));

    const std::string in = invoice(internal, "80.00");
    ASSERT_TRUE(sl_delete_transaction(book(), in));
    db::Cursor& th = header(*ds, in);
    th.refresh();
    EXPECT_EQ(th.trimmed(TH::th_hist), "D");
    EXPECT_NE(th.text(TH::th_log).find("Unallocated (oustanding balance fixed)"), std::string::npos);
    EXPECT_EQ(balance(internal), n("0"));
}

// A contra whose purchase partner is missing (or deleted) is deleted here; one whose
// partner stands goes only with it, from the purchase side (tests/purchase).
TEST_F(SlDeleteTest, AContraWithoutItsPurchasePartnerIsDeleted) {
    const std::string pay = payment(terms, "-10.00");
    header(*ds, pay).replace({{TH::th_type, Value(Decimal(9))}, {"th_xtran", Value("    4242")}});
    auto r = sl_delete_transaction(book(), pay);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(hist(pay), "D");
}

}  // namespace
}  // namespace acc::sales::testing
