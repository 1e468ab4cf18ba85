// Goods received against an order's lines in one receipt: the stock-in under one stock
// document of the order, each line's receipt, the quantity on order and the order's
// status; a receipt that completes a line, one that brings more than was ordered, and
// the refusals that write nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "data/tables.h"
#include "data/tables_sc.h"
#include "frame/procs/dates.h"
#include "purchase/po_receive.h"
#include "support/held_elsewhere.h"
#include "support/outside_process.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;
inline Decimal n(const char* t) { return Decimal::parse(t); }

// What a receiving workstation's exit code tells.
enum Outcome { accepted = 0, failed = 1, received_elsewhere = 3, refused_otherwise = 4 };

// A workstation receiving goods (this test program run again): the company folder and
// what to receive ("order|quantity|outstanding shown", line 1) come in the environment,
// and the read end of a pipe from which one byte is its signal to go, once it has
// written one byte to the ready pipe. Its exit code is its Outcome.
class ReceiverProgram : public ::testing::Environment {
public:
    void SetUp() override {
        const char* root = std::getenv("ACC_TEST_RECEIVER_ROOT");
        const char* plan = std::getenv("ACC_TEST_RECEIVER_PLAN");
        const char* fds = std::getenv("ACC_TEST_RECEIVER_FDS");
        if (!root || !plan || !fds) return;
        int rc = failed;
        try {
            data::declare_all_tables();
            data::declare_company_tables();
            data::declare_frame_tables();
            acc::testing::TestBooks co(root, "EXEC");
            co.company.app_currency = "GBP";
            nominal::testing::in_march_2025(co.company);
            db::DataSession data(co.env);
            // The tables the receiving window keeps open.
            for (const char* t : {"po_th", "po_td", "po_qr", "pl_ac", "sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_mc", "sc_to",
                                  "ac_st", "nl_pd"})
                data.open(t);
            co.company.app_prds = frame::account_periods(co.book(data));
            const std::string p = plan;
            const size_t bar = p.find('|'), bar2 = p.rfind('|');
            PoReceipt r{.pcode = p.substr(0, bar), .date = d(2025, 3, 20), .del_no = "DN EXEC",
                        .lines = {{"1", Decimal::parse(p.substr(bar + 1, bar2 - bar - 1)),
                                   Decimal::parse(p.substr(bar2 + 1))}}};
            int go = -1, ready = -1;
            sscanf(fds, "%d %d", &go, &ready);
            char c = 'r';
            if (write(ready, &c, 1) != 1 || read(go, &c, 1) != 1) throw std::runtime_error("no start");
            const auto done = po_receive_goods(co.book(data), r);
            rc = done ? accepted : done.reason().find("was received by another user") != std::string::npos
                                       ? received_elsewhere
                                       : refused_otherwise;
            if (rc == refused_otherwise) fprintf(stderr, "receiver: %s\n", done.reason().c_str());
        } catch (const std::exception& e) {
            fprintf(stderr, "receiver: %s\n", e.what());
        }
        _exit(rc);
    }
};
const auto* const receiver_program = ::testing::AddGlobalTestEnvironment(new ReceiverProgram);

class PoReceiveTest : public acc::testing::PurchaseOrderTest {
protected:
    PoReceipt receipt(const std::string& po, std::vector<PoReceipt::Line> lines) {
        return PoReceipt{.pcode = po, .date = d(2025, 3, 20), .del_no = "DN 4411", .lines = std::move(lines)};
    }
    Decimal in_stock(const std::string& scode) {
        db::Cursor& st = tables("sc_st");
        st.set_order(data::sc_st::by_code);
        EXPECT_TRUE(st.seek_exact(scode));
        st.refresh();
        return st.number(data::sc_st::st_qty_stk);
    }
    std::string all_tables() { return snapshot({"po_th", "po_td", "po_qr", "sc_st", "sc_mo", "sc_mh", "sc_mc"}); }
    // A receiving workstation started afresh, waiting on `go` once it told `ready`.
    pid_t exec_receiver(const std::string& po, const char* qty, const char* shown, int go, int ready) {
        return acc::testing::exec_this_test({{"ACC_TEST_RECEIVER_ROOT", dir.path()},
                                             {"ACC_TEST_RECEIVER_PLAN", po + "|" + qty + "|" + shown},
                                             {"ACC_TEST_RECEIVER_FDS", std::to_string(go) + " " + std::to_string(ready)}});
    }
    int movements_of(const std::string& scode) {
        int count = 0;
        db::Cursor& mo = tables("sc_mo");
        for (mo.go_top(); !mo.eof(); mo.skip()) count += mo.text("mo_scode") == scode;
        return count;
    }
};

// A line received in full, one in part, then more than was still ordered: each step's
// line quantities, the order's status, the stock and the quantity on order.
TEST_F(PoReceiveTest, ReceiptsBringTheGoodsInAndMoveTheOrdersStatus) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4", "0.40"}, {"", "0", "0", "Note"}}});
    struct Step {
        const char* name;
        std::vector<PoReceipt::Line> lines;
        const char *bolt_rec, *nut_rec;
        int status;
        const char *bolt_on_order, *nut_on_order, *bolt_stock;
    };
    const std::vector<Step> steps = {
        {"bolts in full, nuts in part", {{"1", n("10"), n("10")}, {"   2", n("1"), n("4")}}, "10", "1", part_received, "0",
         "3", "10"},
        {"nothing for the bolts, more nuts than ordered, confirmed",
         {{"1", n("0"), n("0")}, {"2", n("5"), n("3"), true}}, "10", "6", completed, "0", "0", "10"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const auto done = po_receive_goods(book(), receipt(po, s.lines));
        ASSERT_TRUE(done) << done.reason();
        EXPECT_EQ(line(po, 1).number("td_qty_rec"), n(s.bolt_rec));
        EXPECT_EQ(line(po, 2).number("td_qty_rec"), n(s.nut_rec));
        EXPECT_EQ(header(po).integer("th_status"), s.status);
        EXPECT_EQ(header(po).date("th_ldate"), d(2025, 3, 20));
        EXPECT_EQ(on_order(bolt), n(s.bolt_on_order));
        EXPECT_EQ(on_order(nut), n(s.nut_on_order));
        EXPECT_EQ(in_stock(bolt), n(s.bolt_stock));
        // One stock document of the order per receipt, its movements received from PAPER.
        db::Cursor& mh = tables("sc_mh");
        mh.set_order(data::sc_mh::by_href);
        ASSERT_TRUE(mh.seek_exact(done.value()));
        EXPECT_EQ(mh.trimmed("mh_source"), "PO");
        EXPECT_EQ(mh.integer("mh_type"), stock::received_from_supplier);
        EXPECT_EQ(mh.text("mh_tcode"), po);
    }
    EXPECT_EQ(in_stock(nut), n("6"));
    const std::vector<Receipt> nuts = po_read_receipts(book(), po, "2");
    ASSERT_EQ(nuts.size(), 2u);
    EXPECT_EQ(nuts[1].qty_rec, n("5"));
    EXPECT_EQ(nuts[1].each, n("0.40"));
    EXPECT_EQ(text::trim(nuts[1].del_no), "DN 4411");
    EXPECT_FALSE(text::trim(nuts[1].mref).empty());
    // The supplier's last cost from the receipt.
    db::Cursor& mc = tables("sc_mc");
    mc.set_order(data::sc_mc::by_item_supplier);
    ASSERT_TRUE(mc.seek(text::pad_right(nut, 8) + text::pad_right(paper, 8)));
    mc.refresh();
    EXPECT_EQ(mc.date("mc_ldate"), d(2025, 3, 20));
}

TEST_F(PoReceiveTest, ARefusedReceiptWritesNothing) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4", "0.40"}}});
    const std::string not_yet = order({.status = 1, .lines = {{bolt, "5"}}});
    struct Case {
        const char* name;
        PoReceipt r;
        const char* told;
    };
    auto dated = [&](Date on) {
        PoReceipt r = receipt(po, {{"1", n("1"), n("10")}});
        r.date = on;
        return r;
    };
    PoReceipt long_note = receipt(po, {{"1", n("1"), n("10")}});
    long_note.del_no = std::string(21, 'N');
    const std::vector<Case> cases = {
        {"unknown order", receipt(order_code("404"), {{"1", n("1"), n("10")}}), "could not be found"},
        {"not on order", receipt(not_yet, {{"1", n("1"), n("5")}}), "is not on order"},
        {"no date", dated(Date{}), "date the goods were received"},
        // The dates a purchase document refuses, the receipt refuses too.
        {"dated before every period", dated(d(1900, 1, 1)), "Valid date required"},
        {"dated after every period", dated(d(2999, 12, 31)), "Valid date required"},
        {"delivery note too long", long_note, "at most 20 characters"},
        {"nothing received", receipt(po, {{"1", n("0"), n("10")}}), "nothing to receive"},
        {"unknown line", receipt(po, {{"1", n("1"), n("10")}, {"7", n("1"), n("1")}}), "Line 7"},
        {"below zero", receipt(po, {{"1", n("1"), n("10")}, {"2", n("-1"), n("4")}}), "less than zero"},
        {"too wide", receipt(po, {{"1", n("1"), n("10")}, {"2", n("99999999999"), n("4")}}), "too large"},
        // The second line refused after the first was taken in: neither stays.
        {"more than outstanding, unconfirmed", receipt(po, {{"1", n("1"), n("10")}, {"2", n("7"), n("4")}}),
         "You are receiving 7 against 4 outstanding on line 2."},
        {"outstanding shown is not the line's", receipt(po, {{"1", n("1"), n("10")}, {"2", n("1"), n("5")}}),
         "Line 2 of purchase order 1 was received by another user: 4 is outstanding now."},
    };
    const std::string before = all_tables();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto r = po_receive_goods(book(), k.r);
        ASSERT_FALSE(r);
        EXPECT_NE(r.reason().find(k.told), std::string::npos) << r.reason();
        EXPECT_EQ(all_tables(), before);
    }
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), data::sc_st::by_code, nut);
        const auto r = po_receive_goods(book(), receipt(po, {{"1", n("1"), n("10")}, {"2", n("1"), n("4")}}));
        ASSERT_FALSE(r);
        EXPECT_NE(r.reason().find("NUT"), std::string::npos) << r.reason();
        EXPECT_EQ(all_tables(), before);
    }
}

// Two workstations each show 10 BOLT outstanding on a line of an order that has a second
// line open, and receive all 10 at the same moment: one receipt is taken, the other is
// refused by the line, and the line, the stock and the quantity on order count 10 once.
TEST_F(PoReceiveTest, TwoWorkstationsReceivingOneLineAtOnceTakeItInOnce) {
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4", "0.40"}}});
        int go[2], ready[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(ready), 0);
        const pid_t a = exec_receiver(po, "10", "10", go[0], ready[1]);
        const pid_t b = exec_receiver(po, "10", "10", go[0], ready[1]);
        char c[2];
        ASSERT_EQ(read(ready[0], c, 1) + read(ready[0], c + 1, 1), 2);
        ASSERT_EQ(write(go[1], "gg", 2), 2);  // both go at once
        const int ea = acc::testing::exit_code_of(a), eb = acc::testing::exit_code_of(b);
        for (int fd : {go[0], go[1], ready[0], ready[1]}) close(fd);
        EXPECT_EQ(std::min(ea, eb), accepted);
        EXPECT_EQ(std::max(ea, eb), received_elsewhere);
        EXPECT_EQ(line(po, 1).number("td_qty_rec"), n("10"));
        EXPECT_EQ(header(po).integer("th_status"), part_received);
        EXPECT_EQ(on_order(bolt), n("0"));
        EXPECT_EQ(in_stock(bolt), Decimal(10 * (round + 1)));
        EXPECT_EQ(movements_of(bolt), round + 1);
        EXPECT_EQ(po_read_receipts(book(), po, "1").size(), 1u);
        if (HasFailure()) break;
    }
}

// One workstation's window shows 10 outstanding; another receipt of 4 comes in before
// its OK: the stale receipt is refused with what is outstanding now and writes nothing.
// Receiving more than outstanding takes the user's confirmation, and the quantity on
// order then stops at 0.
TEST_F(PoReceiveTest, AReceiptFromAStaleWindowIsRefusedAndMoreThanOutstandingIsConfirmed) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4", "0.40"}}});
    ASSERT_TRUE(po_receive_goods(book(), receipt(po, {{"1", n("4"), n("10")}})));
    const std::string before = all_tables();
    const auto stale = po_receive_goods(book(), receipt(po, {{"1", n("10"), n("10")}}));
    ASSERT_FALSE(stale);
    EXPECT_EQ(stale.reason(), "Line 1 of purchase order 1 was received by another user: 6 is outstanding now.");
    EXPECT_EQ(all_tables(), before);

    // 7 against the 6 now shown: refused unconfirmed, taken confirmed.
    const auto unconfirmed = po_receive_goods(book(), receipt(po, {{"1", n("7"), n("6")}}));
    ASSERT_FALSE(unconfirmed);
    EXPECT_NE(unconfirmed.reason().find("You are receiving 7 against 6 outstanding on line 1."), std::string::npos)
        << unconfirmed.reason();
    EXPECT_EQ(all_tables(), before);
    ASSERT_TRUE(po_receive_goods(book(), receipt(po, {{"1", n("7"), n("6"), true}})));
    EXPECT_EQ(line(po, 1).number("td_qty_rec"), n("11"));
    EXPECT_EQ(on_order(bolt), n("0"));
    EXPECT_EQ(in_stock(bolt), n("11"));
    EXPECT_EQ(header(po).integer("th_status"), part_received);
}

}  // namespace
}  // namespace acc::purchase
