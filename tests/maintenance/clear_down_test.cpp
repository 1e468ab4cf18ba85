// The clear-down of deleted transactions over books deleted through the ledgers' delete
// procedures: what is on and before the cut-off goes, what is after it and what is live
// stays, unticked ledgers are untouched, the diary event holds the summary; a clear-down
// held up by another user's lock, or killed mid-write in a real child process, leaves
// every table as it was.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "maintenance/maintenance.h"
#include "purchase/pl_delete.h"
#include "sales/sl_delete.h"
#include "support/held_elsewhere.h"
#include "support/integrity_fixture.h"
#include "support/stop_mid_write.h"

namespace acc::maintenance {
namespace {

// Every test starts from three deletions, a sales credit note, a sales payment and a purchase
// payment, while inv stays live and pin does too until a test deletes it. The helpers read the
// tables directly, so a test checks what is stored and not only what clear_down returns.
class ClearDown : public acc::testing::IntegrityTest {
protected:
    void SetUp() override {
        IntegrityTest::SetUp();
        // The clear-down's summary is written to this table and read back by diary_notes(); its
        // counter starts at 1.
        create("ac_dr");
        set_slot(frame::counter::diary, 1);
        ASSERT_TRUE(sales::sl_delete_transaction(book(), crn));   // 12/01
        ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));   // 20/01
        ASSERT_TRUE(purchase::pl_delete_transaction(book(), ppay)); // 10/02
    }
    // Gives the trimmed status, such as D for deleted or C for current, or the word gone when no
    // record has the code. The order passed must be the one keyed by transaction code, since
    // seek_exact looks in the order set just before it.
    std::string hist(const char* table, const db::IndexOrder& order, const std::string& code) {
        db::Cursor& th = tables(table);
        th.set_order(order);
        return th.seek_exact(code) ? text::trim(th.text("th_hist")) : std::string("gone");
    }
    // A nominal leg counts as deleted when its th_dlwho is not blank. Returning true keeps the
    // scan going to the end of the table.
    int64_t deleted_legs() {
        int64_t n = 0;
        tables("nl_th").scan_storage({"th_dlwho"}, [&](int64_t, const std::vector<Value>& v) {
            n += text::trim(v[0].text()).empty() ? 0 : 1;
            return true;
        });
        return n;
    }
    // The rows of `table` whose `field` is `code`.
    int64_t rows_of(const char* table, std::string_view field, const std::string& code) {
        int64_t n = 0;
        tables(table).scan_storage({field}, [&](int64_t, const std::vector<Value>& v) {
            // Compared without trimming, so the code must be passed padded as it is stored.
            n += v[0].text() == code ? 1 : 0;
            return true;
        });
        return n;
    }
    // Goes to the last record, the newest event, and leaves the cursor there. The result is empty
    // if there is no such record.
    std::string diary_notes() {
        db::Cursor& dr = tables("ac_dr");
        return dr.go(dr.reccount()) ? dr.text("dr_notes") : std::string();
    }
    // The tables whose text is compared before and after a refused or killed clear-down.
    const std::vector<const char*> all_tables = {"sl_th", "sl_td", "sl_tx", "sl_ta", "pl_th", "pl_td", "pl_tx",
                                                 "pl_ta", "nl_th", "nl_ap", "ac_dr"};
};

TEST_F(ClearDown, RemovesWhatIsOnOrBeforeTheCutOff) {
    const int64_t legs = deleted_legs();
    // The cut-off is the credit note's own date, which tests that the day itself is included.
    auto r = clear_down(book(), Date::from_ymd(2025, 1, 12), {});
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(hist("sl_th", data::sl_th::by_code, crn), "gone");
    EXPECT_EQ(hist("sl_th", data::sl_th::by_code, pay), "D");   // the day after stays
    EXPECT_EQ(hist("sl_th", data::sl_th::by_code, inv), "C");   // live ones are never touched
    EXPECT_EQ(hist("pl_th", data::pl_th::by_code, ppay), "D");
    EXPECT_EQ(deleted_legs(), legs - 3);                        // the credit note's three legs
    // A ticked ledger with nothing to clear still gets its line, with zeros. The credit note
    // counts as -12.00, and its legs balance at 12.00 each side.
    EXPECT_EQ(*r, "Sales Ledger: 1 transactions, total value -12.00\r"
                  "Purchase Ledger: 0 transactions, total value 0.00\r"
                  "Nominal Ledger: 3 transactions, total debit 12.00 credit 12.00\r");
    EXPECT_EQ(diary_notes(), *r);
    // No go() is needed here: diary_notes() has just left the cursor on the event.
    db::Cursor& dr = tables("ac_dr");
    EXPECT_EQ(text::trim(dr.text("dr_brief")), "Cleared down deleted transactions");
    EXPECT_EQ(text::trim(dr.text("dr_ledger")) + text::trim(dr.text("dr_acode")), "LR");
}

TEST_F(ClearDown, UntickedLedgersAndABlankCutOffAreLeftAlone) {
    const int64_t legs = deleted_legs();
    auto r = clear_down(book(), Date::from_ymd(2025, 12, 31), {.sl = false, .pl = true, .nl = false});
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(hist("sl_th", data::sl_th::by_code, crn), "D");
    EXPECT_EQ(hist("pl_th", data::pl_th::by_code, ppay), "gone");
    EXPECT_EQ(deleted_legs(), legs);  // the payment's legs stay until the nominal ledger is cleared
    // An unticked ledger gets no line at all, unlike a ticked one with nothing to clear.
    EXPECT_EQ(*r, "Purchase Ledger: 1 transactions, total value -60.00\r");
    // A default Date is blank. The call succeeds and removes nothing, though the deleted credit
    // note would fall under any late cut-off.
    auto blank = clear_down(book(), Date{}, {});
    ASSERT_TRUE(blank);
    EXPECT_EQ(hist("sl_th", data::sl_th::by_code, crn), "D");
    EXPECT_EQ(deleted_legs(), legs);
}

TEST_F(ClearDown, APurchaseInvoiceGoesWithItsRowsUnlessAnotherUserHoldsIt) {
    ASSERT_TRUE(purchase::pl_delete_transaction(book(), pin));  // 03/02, its lines and tax rows kept
    // Without rows to begin with, the zero count at the end would prove nothing.
    ASSERT_GT(rows_of("pl_td", "td_tcode", pin) + rows_of("pl_tx", "tx_tcode", pin), 0);
    const ClearDownLedgers purchases_only{.sl = false, .pl = true, .nl = false};
    {
        const std::string before = acc::testing::table_text(environment(), {all_tables.begin(), all_tables.end()});
        // The lock lasts as long as this object, so the end of the block frees the record for the
        // second attempt.
        auto other = acc::testing::held_elsewhere(environment().folders(), data::pl_th::by_code, pin);
        auto r = clear_down(book(), Date::from_ymd(2025, 12, 31), purchases_only);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), std::string(clear_down_failed) +
                                  "Supplier transaction record cannot be locked,\rit must be open by another form or user.");
        EXPECT_EQ(acc::testing::table_text(environment(), {all_tables.begin(), all_tables.end()}), before);
    }
    auto r = clear_down(book(), Date::from_ymd(2025, 12, 31), purchases_only);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(hist("pl_th", data::pl_th::by_code, pin), "gone");
    EXPECT_EQ(hist("pl_th", data::pl_th::by_code, ppay), "gone");
    EXPECT_EQ(rows_of("pl_td", "td_tcode", pin) + rows_of("pl_tx", "tx_tcode", pin), 0);
    // The invoice's 60.00 and the payment's -60.00 cancel out, so the count shows that both went.
    EXPECT_EQ(*r, "Purchase Ledger: 2 transactions, total value 0.00\r");
}

TEST_F(ClearDown, ALiveTransactionAmongClearedOnesKeepsItsRows) {
    const std::string live = sale(acme, {{1, "30.00", "6.00"}}, d(2025, 3, 1));
    const std::string gone = sale(acme, {{1, "40.00", "8.00"}}, d(2025, 3, 2));
    ASSERT_TRUE(sales::sl_delete_transaction(book(), gone));
    // Codes compare as text. With pay below live and live below gone, removing rows by a range
    // from the lowest to the highest cleared code would take the live invoice's rows too.
    ASSERT_LT(pay, live);
    ASSERT_LT(live, gone);  // cleared codes on both sides of it
    const int64_t lines = rows_of("sl_td", "td_tcode", live), tax = rows_of("sl_tx", "tx_tcode", live);
    ASSERT_GT(lines, 0);
    ASSERT_GT(tax, 0);
    // The live invoice of 1 March is well before this cut-off, so only its status keeps it.
    auto r = clear_down(book(), Date::from_ymd(2025, 12, 31), {.sl = true, .pl = false, .nl = false});
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(hist("sl_th", data::sl_th::by_code, gone), "gone");
    EXPECT_EQ(rows_of("sl_td", "td_tcode", gone) + rows_of("sl_tx", "tx_tcode", gone), 0);
    EXPECT_EQ(hist("sl_th", data::sl_th::by_code, live), "C");
    EXPECT_EQ(rows_of("sl_td", "td_tcode", live), lines);
    EXPECT_EQ(rows_of("sl_tx", "tx_tcode", live), tax);
}

TEST_F(ClearDown, ALegHeldElsewhereRefusesTheWholeClearDown) {
    const std::string before = acc::testing::table_text(environment(), {all_tables.begin(), all_tables.end()});
    db::Cursor& th = tables("nl_th");
    th.set_order(data::nl_th::by_date_leg);
    std::string held_key;
    // Walks the legs by date, passes over live ones and stops at the first deleted leg, keeping
    // its th_ntran as the key to lock.
    th.scan_range_fields("", "", {"th_tdate", "th_ntran", "th_dlwho"}, [&](int64_t, const std::vector<Value>& v) {
        if (text::trim(v[2].text()).empty()) return true;
        held_key = v[1].text();
        return false;
    });
    auto other = acc::testing::held_elsewhere(environment().folders(), data::nl_th::by_leg, held_key);
    auto r = clear_down(book(), Date::from_ymd(2025, 12, 31), {});
    ASSERT_FALSE(r);
    // Finding the prefix at position 0 means the reason starts with it; the rest is left open.
    EXPECT_EQ(r.reason().rfind(clear_down_failed, 0), 0u) << r.reason();
    // One held nominal leg must also leave the sales and purchase tables and the diary unchanged.
    EXPECT_EQ(acc::testing::table_text(environment(), {all_tables.begin(), all_tables.end()}), before);
}

TEST_F(ClearDown, KilledMidWriteLeavesAllOrNothing) {
    const std::string before = acc::testing::table_text(environment(), {all_tables.begin(), all_tables.end()});
    const char c = acc::testing::kill_mid_write([&](int fd) {
        return in_child([&](const frame::Book& other) {
            // Set before the clear-down starts, so that its third change in this database is where
            // the child stops.
            acc::testing::stop_after_changes(other.data.database_of("sl_th").handle(), 3, fd);
            (void)clear_down(other, Date::from_ymd(2025, 12, 31), {});
            // Reached only if the clear-down runs to its end. The parent would then read d instead
            // of k, and the assertion below would fail because nothing was interrupted.
            if (write(fd, "d", 1) != 1) _exit(2);
        });
    });
    ASSERT_EQ(c, 'k');
    EXPECT_EQ(acc::testing::table_text(environment(), {all_tables.begin(), all_tables.end()}), before);
    EXPECT_EQ(hist("sl_th", data::sl_th::by_code, crn), "D");
}

}  // namespace
}  // namespace acc::maintenance
