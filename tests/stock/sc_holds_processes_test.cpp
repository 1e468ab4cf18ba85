// Items held by another process: every change of the item waits its bounded time and is
// then refused whole, writing nothing; a lock the caller holds itself outlives the
// movements made under it.
#include <gtest/gtest.h>

#include <memory>

#include "frame/procs/record_holds.h"
#include "stock/sc_adjust.h"
#include "stock/sc_item.h"
#include "support/held_elsewhere.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

class ItemHeldElsewhere : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        co->state.get<frame::LockPatience>().half_seconds = 1;
        stock_account = add_account("1001", "Stock", nominal::asset);
        set_text(slot::sc_stock_account, stock_account);
        table("ac_cd").append({{"cd_type", Value("K")}, {"cd_code", Value("DAMAGE")}, {"cd_desc", Value("Damaged")},
                               {"cd_ncode1", Value(add_account("5200", "Write-off", nominal::expense))}});
        code = add_item("BOLT");
    }

    // Whether another process could lock the item's data record now.
    bool free_elsewhere() {
        const std::string key = code;
        return in_child_ok([key](const frame::Book& b) {
            db::Cursor& st = b.data.open("sc_st");
            st.set_order(sc_st::by_code);
            if (!st.seek_exact(key) || !st.lock_record()) throw std::runtime_error("held");
        });
    }
    bool in_child_ok(const std::function<void(const frame::Book&)>& work) {
        int status = 0;
        waitpid(in_child(work), &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // What the item's changes would touch, as one line.
    std::string state() {
        db::DataSession s(environment());
        db::Cursor& sf = s.open("sc_sf");
        db::Cursor& st = s.open("sc_st");
        sf.set_order(sc_sf::by_code);
        st.set_order(sc_st::by_code);
        if (!sf.seek_exact(code) || !st.seek_exact(code)) return "gone";
        return sf.trimmed(sc_sf::sf_sku) + "|" + sf.trimmed(sc_sf::sf_status) + "|" + st.trimmed(sc_st::st_barcode) +
               "|" + st.number(sc_st::st_qty_stk).to_string(2) + "|" + st.text(sc_st::st_log) + "|" +
               std::to_string(s.open("sc_mo").reccount()) + "|" + std::to_string(s.open("nl_th").reccount());
    }

    std::string stock_account, code;
};

TEST_F(ItemHeldElsewhere, EveryChangeOfTheItemIsRefusedWholeAfterItsWait) {
    const std::string in_use = "Stock item BOLT is in use by another user or form.";
    struct Case {
        const char* what;
        std::function<std::string()> change;
        std::string reason;
    };
    auto move_in = [&] {
        StockMove m = move(code, "5", "2.00", d(2025, 3, 1), received_from_supplier);
        return !sc_put_stock(book(), m).ok() ? told().back() : std::string("written");
    };
    auto move_out = [&] {
        StockMove m = move(code, "1", "2.00", d(2025, 3, 1), adjustment);
        return !sc_stock_out(book(), m).ok() ? told().back() : std::string("written");
    };
    auto adjust = [&] {
        Adjustment a;
        a.cscode = code;
        a.quantity = n("3");
        a.assumed_cost = n("4.00");
        a.reason = "DAMAGE";
        a.date = d(2025, 3, 10);
        return sc_stock_adjust(book(), a).reason();
    };
    auto sold = [&] {
        try {
            sc_stock_sales(book(), code, d(2025, 3, 4), n("1"), n("25"), n("2"));
            return std::string("written");
        } catch (const db::DbError& e) {
            return std::string(e.what());
        }
    };
    const std::vector<Case> cases = {
        {"receipt", move_in, "Record locked: " + in_use},
        {"stock out", move_out, "Record locked: " + in_use},
        {"adjustment", adjust, in_use},
        {"sales totals", sold, in_use},
        {"bar code", [&] { return sc_set_item_barcode(book(), code, "5012345").reason(); }, item_text::log_locked},
        {"archive", [&] { return sc_archive_item(book(), code, true).reason(); }, item_text::log_locked},
        {"code change", [&] { return sc_change_item_code(book(), code, "BOLT-M8").reason(); }, item_text::log_locked},
        {"delete", [&] { return sc_delete_item(book(), code).reason(); }, item_text::log_locked},
    };
    const std::string before = state();
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_st::by_code, code);
        for (const Case& c : cases) {
            EXPECT_EQ(c.change(), c.reason) << c.what;
            EXPECT_EQ(state(), before) << c.what;
        }
    }
    // Once the other process has let go, the same changes go through.
    EXPECT_EQ(move_in(), "written");
    ASSERT_TRUE(sc_stock_adjust(book(), [&] {
        Adjustment a;
        a.cscode = code;
        a.quantity = n("-1");
        a.reason = "DAMAGE";
        a.date = d(2025, 3, 10);
        return a;
    }()));
    EXPECT_EQ(stock(code), n("4"));
}

// The sales posting holds its items before its transaction, and the stock engine's
// movements under that hold leave it in place: until the caller lets go, no other
// process has the item.
TEST_F(ItemHeldElsewhere, AHoldTheCallerTookOutlivesTheMovementsMadeUnderIt) {
    {
        frame::HeldRecords held(book(), "sc_st");
        ASSERT_TRUE(held.lock(item(code)));
        ASSERT_TRUE(receive(code, "5", "2.00").ok());
        ASSERT_TRUE(issue(code, "2").ok());
        EXPECT_FALSE(free_elsewhere());
    }
    EXPECT_TRUE(free_elsewhere());
    EXPECT_EQ(stock(code), n("3"));
}

}  // namespace
}  // namespace acc::stock::testing
