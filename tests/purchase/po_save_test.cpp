// The save of an order on screen: the header and its lines by position, the base currency
// amounts, the totals of weight and solvent, the hand-changed cost's trace, the order
// number at the first save; on order, the new items and the quantity on order; a loaded
// order's surplus lines gone and its line codes kept; a refusal writes nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <tuple>

#include "data/tables_gw.h"
#include "data/tables_sc.h"
#include "data/tables_so_sp.h"
#include "purchase/po_save.h"
#include "support/held_elsewhere.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;
inline Decimal n(const char* t) { return Decimal::parse(t); }

class PoSaveTest : public acc::testing::PurchaseOrderTest {
protected:
    void SetUp() override {
        PurchaseOrderTest::SetUp();
        create("so_tc");
        create("gw_jc");
    }
    // A stock line of BOLT, a text line and a line of a new item WASHER whose cost was
    // changed by hand; the order in euros at 1.25 to the pound.
    PoOrder order_on_screen() {
        PoOrder o;
        o.supplier = paper;
        o.odate = d(2025, 3, 10);
        o.ddate = d(2025, 3, 24);
        o.desc = text::pad_right("Stock order", 20);
        o.curr = "EUR";
        o.rate = n("1.25");
        o.settings.cost_decimals = 4;
        o.customer = text::pad_right("Walk-in Wilson", 40) + "01632 960123";
        PoLineRow& bolt_line = o.lines.row(1);
        bolt_line.qty = n("10");
        bolt_line.code = text::pad_right("BOLT", 20);
        bolt_line.desc = text::pad_right("Bolt M6", 45);
        bolt_line.scode = bolt;
        bolt_line.panal = text::pad_right("MATS", 8);
        bolt_line.taxcode = " 1";
        bolt_line.ceach = bolt_line.lookup_cost = n("2.5");
        bolt_line.amount = n("25");
        bolt_line.weight = n("0.125");
        bolt_line.solvent = n("0.5");
        bolt_line.cmeth = "BD";
        o.lines.row(2).desc = text::pad_right("Deliver to gate 2", 45);
        PoLineRow& washer = o.lines.row(3);
        washer.qty = n("4");
        washer.code = text::pad_right("WASHER", 20);
        washer.desc = text::pad_right("Washer M6", 45);
        washer.scode = "NEW";
        washer.panal = text::pad_right("FIXINGS", 8);
        washer.taxcode = " 2";
        washer.ceach = n("0.1");
        washer.lookup_cost = n("0.05");
        washer.amount = n("0.4");
        return o;
    }
    PoTotals totals(const char* goods, const char* tax) {
        PoTotals t;
        t.goods = n(goods);
        t.tax = n(tax);
        return t;
    }
    std::string all_tables() { return snapshot({"po_th", "po_td", "sc_sf", "sc_st", "sc_mc", "so_tc", "gw_jc"}); }
};

// The sales order cost lines and job part lines an order buys for.
class PoSaveForOthersTest : public PoSaveTest {
protected:
    // The order on screen for job JOB1: BOLT sold on at 4.50, the text line, WASHER at 0.20.
    PoOrder job_order() {
        PoOrder o = order_on_screen();
        o.type = job_order_type;
        o.jcode = job;
        o.lines.row(1).sell = n("4.5");
        o.lines.row(3).sell = n("0.2");
        return o;
    }
    // A part line the job has, for one, naming the purchase order `pcode` (blank: none).
    void job_part(const char* jitem, const std::string& pcode) {
        tables("gw_jc").append({{"jc_jcode", Value(job)}, {"jc_jitem", Value(std::string(jitem))},
                                {"jc_pcode", Value(pcode)}, {"jc_qty_req", Value(n("1"))}});
    }
    // Each part line of the job: number, item, status, order, value and cost.
    std::vector<std::string> part_lines() {
        std::vector<std::string> out;
        db::Cursor& jc = tables("gw_jc");
        jc.set_order(data::gw_jc::by_job_line);
        for (jc.go_top(); !jc.eof(); jc.skip())
            out.push_back(jc.text("jc_jitem") + "|" + text::trim(stock::get_sc_sku(book(), jc.text("jc_scode"))) + "|" +
                          jc.number("jc_status").to_string(0) + "|" + text::trim(jc.text("jc_pcode")) + "|" +
                          jc.number("jc_qty_req").to_string(2) + "|" + jc.number("jc_value").to_string(2) + "|" +
                          jc.number("jc_cost").to_string(2));
        return out;
    }
    // An order made from sales order SO1 saved not yet on order, its lines 1 and 3 for the
    // cost lines C1 and C3 (each on order for 2 already, C3 with a supplier of its own),
    // as the sales order module leaves it; the order as loaded.
    PoOrder from_sales_order() {
        auto saved = po_save_order(book(), order_on_screen(), 1, totals("25.40", "5.08"));
        EXPECT_TRUE(saved) << saved.reason();
        PoOrder o = saved.value();
        header(o.pcode).replace({{"th_type", Value(Decimal(4))}, {"th_ocode", Value(sales_order)}});
        o.type = 4;
        for (auto [l, icode, acode] : {std::tuple{1, "      C1", "        "}, {3, "      C3", haulage.c_str()}}) {
            line(o.pcode, l).replace("td_icode", Value(std::string(icode)));
            tables("so_tc").append({{"tc_ocode", Value(sales_order)}, {"tc_icode", Value(std::string(icode))},
                                    {"tc_status", Value(Decimal(2))}, {"tc_acode", Value(std::string(acode))},
                                    {"tc_qty_ord", Value(n("2"))}});
        }
        return o;
    }
    // Each cost line: order, due date, status, supplier and quantity on order.
    std::vector<std::string> cost_lines() {
        std::vector<std::string> out;
        db::Cursor& tc = tables("so_tc");
        tc.set_order(data::so_tc::by_order_line);
        for (tc.go_top(); !tc.eof(); tc.skip())
            out.push_back(text::trim(tc.text("tc_icode")) + "|" + text::trim(tc.text("tc_pcode")) + "|" +
                          tc.date("tc_rdate").dtos() + "|" + tc.number("tc_status").to_string(0) + "|" +
                          text::trim(tc.text("tc_acode")) + "|" + tc.number("tc_qty_ord").to_string(2));
        return out;
    }
    void empty(const char* table) {
        db::Cursor& c = tables(table);
        for (c.go_top(); !c.eof(); c.go_top()) c.delete_record();
    }
    static constexpr int job_order_type = 3;
    const std::string job = "JOB1    ", sales_order = "     SO1";
};

TEST_F(PoSaveTest, SavedOrOnOrderTheHeaderLinesAndItemsFollow) {
    for (int status : {1, 2}) {
        SCOPED_TRACE(status);
        const std::string washers_before = stock::get_sc_scode(book(), "WASHER");
        const auto saved = po_save_order(book(), order_on_screen(), status, totals("25.40", "5.08"));
        ASSERT_TRUE(saved) << saved.reason();
        const PoOrder& o = saved.value();
        EXPECT_FALSE(o.is_new);
        db::Cursor& th = header(o.pcode);
        EXPECT_EQ(th.integer(po_th::th_status), status);
        EXPECT_EQ(th.integer(po_th::th_instat), 1);
        EXPECT_EQ(th.number(po_th::th_value), n("24.38"));  // 30.48 / 1.25
        EXPECT_EQ(th.number(po_th::th_tax), n("4.06"));
        EXPECT_EQ(th.number(po_th::th_cvalue), n("30.48"));
        EXPECT_EQ(th.integer(po_th::th_nlcode), 4);
        EXPECT_EQ(th.number(po_th::th_weight), n("1.25"));
        EXPECT_EQ(th.number(po_th::th_solvent), n("5"));
        EXPECT_EQ(th.trimmed(po_th::th_name), "Walk-in Wilson");
        EXPECT_EQ(th.trimmed(po_th::th_tel), "01632 960123");
        EXPECT_EQ(th.trimmed(po_th::th_dispute), "N");
        EXPECT_EQ(th.trimmed(po_th::th_cwho), text::trim(book().user));
        const std::vector<OrderLine> lines = po_read_lines(book(), o.pcode);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].each, n("2"));
        EXPECT_EQ(lines[0].value, n("20"));
        EXPECT_EQ(lines[0].ceach, n("2.5"));
        EXPECT_EQ(text::trim(lines[0].desc), "BOLT                Bolt M6");
        EXPECT_EQ(text::trim(lines[0].cmeth), "BD");
        EXPECT_EQ(lines[1].qty_ord, Decimal(0));
        EXPECT_EQ(text::trim(lines[2].cmeth), "S");  // the cost changed by hand
        EXPECT_EQ(lines[2].lcode, line_code_text(3));
        if (status == 1) {
            EXPECT_EQ(text::trim(lines[2].scode), "NEW");
            EXPECT_EQ(on_order(bolt), Decimal(0));
            EXPECT_EQ(stock::get_sc_scode(book(), "WASHER"), washers_before);
        } else {
            const std::string washer = lines[2].scode;
            EXPECT_NE(text::trim(washer), "NEW");
            EXPECT_EQ(stock::get_sc_scode(book(), "WASHER"), washer);
            EXPECT_EQ(on_order(bolt), Decimal(10));
            EXPECT_EQ(on_order(washer), Decimal(4));
            db::Cursor& st = tables("sc_st");
            ASSERT_TRUE(st.seek_exact(washer));
            EXPECT_EQ(st.trimmed("st_pacode"), "FIXINGS");
            EXPECT_EQ(st.integer("st_taxcode"), 2);
        }
    }
}

TEST_F(PoSaveTest, ALoadedOrderKeepsItsLineCodesAndLosesItsSurplusLines) {
    auto first = po_save_order(book(), order_on_screen(), 1, totals("25.40", "5.08"));
    ASSERT_TRUE(first) << first.reason();
    PoOrder o = first.value();
    // Line 1 taken out: what were lines 2 and 3 move up; line codes stay with positions.
    o.lines.row(1) = o.lines.row(2);
    o.lines.row(2) = o.lines.row(3);
    o.lines.row(3) = PoLineRow{};
    const auto again = po_save_order(book(), o, 2, totals("0.40", "0.08"));
    ASSERT_TRUE(again) << again.reason();
    EXPECT_EQ(again.value().pcode, o.pcode);
    const std::vector<OrderLine> lines = po_read_lines(book(), o.pcode);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].lcode, line_code_text(1));
    EXPECT_EQ(text::trim(lines[1].desc), "WASHER              Washer M6");
    EXPECT_EQ(lines[1].lcode, line_code_text(2));
    EXPECT_EQ(header(o.pcode).integer(po_th::th_nlcode), 3);
    EXPECT_EQ(header(o.pcode).integer(po_th::th_status), 2);
    EXPECT_EQ(on_order(lines[1].scode), Decimal(4));
    EXPECT_EQ(on_order(bolt), Decimal(0));
    // On order now: saving it again is refused.
    const std::string before = all_tables();
    EXPECT_FALSE(po_save_order(book(), again.value(), 2, totals("0.40", "0.08")));
    EXPECT_EQ(all_tables(), before);
}

TEST_F(PoSaveTest, AnAmountBeyondItsFieldOrAStatusOtherThanOneOrTwoRefusesTheWholeSave) {
    const std::string before = all_tables();
    PoOrder wide = order_on_screen();
    wide.lines.row(3).amount = n("99999999999999.99");
    const auto r = po_save_order(book(), wide, 2, totals("25.40", "5.08"));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason(), "Line 3: The value can be at most 999999999999.99.");
    EXPECT_EQ(all_tables(), before);
    const PoOrder empty;
    const auto blank = po_save_order(book(), empty, 3, totals("0", "0"));
    EXPECT_FALSE(blank);
    EXPECT_EQ(all_tables(), before);
}

TEST_F(PoSaveTest, AnOrderWithNoLineIsSavedWithOneEmptyLine) {
    PoOrder o;
    o.supplier = paper;
    o.odate = d(2025, 3, 10);
    o.curr = "GBP";
    const auto saved = po_save_order(book(), o, 1, totals("0", "0"));
    ASSERT_TRUE(saved) << saved.reason();
    EXPECT_EQ(po_read_lines(book(), saved.value().pcode).size(), 1u);
    EXPECT_EQ(header(saved.value().pcode).integer(po_th::th_nlcode), 2);
}

TEST_F(PoSaveTest, EverySaveRecordsTheItemsLastCostFromTheSupplierUnlessALaterOneIsHeld) {
    const auto part = [&](const std::string& scode, const std::string& acode) -> db::Cursor& {
        db::Cursor& mc = tables("sc_mc");
        mc.set_order(data::sc_mc::by_item_supplier);
        EXPECT_TRUE(mc.seek(text::pad_right(scode, 8) + text::pad_right(acode, 8))) << scode << " " << acode;
        mc.refresh();
        return mc;
    };
    // PAPER's record of BOLT ("B-6") takes the order's costs; NUT's has a later cost.
    part(nut, paper).replace({{"mc_ldate", Value(d(2025, 4, 1))}, {"mc_lcost", Value(n("0.33"))}});
    PoOrder o = order_on_screen();
    PoLineRow& b = o.lines.row(1);
    b.supsku = "B-6";
    b.found_cost = n("25");
    b.cost_per = n("10");
    b.retail_per = n("5");
    b.sell = n("4.5");
    PoLineRow& nut_line = o.lines.row(2);
    nut_line = o.lines.row(1);
    nut_line.scode = nut;
    nut_line.supsku = "N-6";
    auto saved = po_save_order(book(), o, 1, totals("50.40", "10.08"));
    ASSERT_TRUE(saved) << saved.reason();
    db::Cursor& mc = part(bolt, paper);
    EXPECT_EQ(mc.number("mc_pcost"), n("25"));
    EXPECT_EQ(mc.number("mc_costper"), n("10"));
    EXPECT_EQ(mc.number("mc_retper"), n("5"));
    EXPECT_EQ(mc.number("mc_retail"), n("22.5"));
    EXPECT_EQ(mc.number("mc_lcost"), n("20"));   // 2.00 each in pounds x 10
    EXPECT_EQ(mc.number("mc_clcost"), n("25"));  // 2.50 each in euros x 10
    EXPECT_EQ(mc.date("mc_ldate"), d(2025, 3, 10));
    EXPECT_EQ(mc.integer("mc_ltype"), 2);
    EXPECT_EQ(mc.text("mc_lcode"), saved.value().pcode);
    EXPECT_EQ(part(nut, paper).number("mc_lcost"), n("0.33"));
    // Loaded again (no list cost) and saved for another supplier: a new record for it; the
    // existing record keeps its list cost and quantities.
    PoOrder again = saved.value();
    again.lines.row(1).found_cost = Decimal(0);
    again.lines.row(1).cost_per = again.lines.row(1).retail_per = Decimal(1);
    ASSERT_TRUE(po_save_order(book(), again, 1, totals("50.40", "10.08")));
    EXPECT_EQ(part(bolt, paper).number("mc_pcost"), n("25"));
    EXPECT_EQ(part(bolt, paper).number("mc_costper"), n("10"));
    again = order_on_screen();
    again.supplier = haulage;
    ASSERT_TRUE(po_save_order(book(), again, 1, totals("25.40", "5.08")));
    db::Cursor& fresh = part(bolt, haulage);
    EXPECT_EQ(fresh.number("mc_minord"), Decimal(1));
    EXPECT_EQ(fresh.trimmed("mc_pref"), "N");
    EXPECT_EQ(fresh.number("mc_lcost"), n("2"));
    EXPECT_EQ(fresh.trimmed("mc_curr"), "EUR");
}

// Saves killed with SIGKILL in a real child process: every order on file is whole (its
// lines as its header counts them) and the items' quantity on order is what the orders
// on order hold (the stock check as the test ends).
TEST_F(PoSaveTest, ASaveKilledLeavesAllOfItOrNone) {
    const frame::CompanyContext company = co->company;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(gate[0]);
        try {
            acc::testing::TestBooks other(dir.path(), "OTHER");
            other.company = company;
            db::DataSession data(other.env);
            const frame::Book b = other.book(data, "child");
            for (int i = 0; i < 500; ++i) {
                if (i == 1) (void)!write(gate[1], "x", 1);
                if (!po_save_order(b, order_on_screen(), 2, totals("25.40", "5.08"))) break;
            }
        } catch (...) {
        }
        _exit(0);
    }
    close(gate[1]);
    char x;
    ASSERT_EQ(read(gate[0], &x, 1), 1);
    usleep(30000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(gate[0]);
    db::DataSession s(environment());
    db::Cursor& th = s.open("po_th");
    int orders = 0;
    for (th.go_top(); !th.eof(); th.skip()) {
        ++orders;
        const std::string code = th.text("th_pcode");
        EXPECT_EQ(po_read_lines(book(), code).size(), 3u) << code;
        EXPECT_EQ(th.integer("th_nlcode"), 4) << code;
    }
    EXPECT_GE(orders, 1);
    EXPECT_EQ(on_order(bolt), Decimal(10 * orders));
}

TEST_F(PoSaveTest, AnItemHeldByAnotherProcessRefusesTheSaveOnOrderAndChangesNothing) {
    const std::string before = all_tables();
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), data::sc_st::by_code, bolt);
        const auto r = po_save_order(book(), order_on_screen(), 2, totals("25.40", "5.08"));
        ASSERT_FALSE(r);
        EXPECT_NE(r.reason().find("BOLT"), std::string::npos) << r.reason();
    }
    EXPECT_EQ(all_tables(), before);
    EXPECT_TRUE(po_save_order(book(), order_on_screen(), 2, totals("25.40", "5.08")));  // once it is let go
}

// Saved not yet on order, a job order's lines take part line numbers and no part line is
// written; on order, the lines sold on write theirs, numbered on from the job's highest;
// a number the job has used since for a line of its own is given a new one, a line that
// names the order already is written over.
TEST_F(PoSaveForOthersTest, AJobOrdersLinesWriteTheJobsPartLinesOnlyOnOrder) {
    struct Case {
        const char* name;
        bool saved_first;       // saved not yet on order before the job gained its part line
        const char* job_line;   // the job's own part line
        bool names_the_order;   // that line names this order already
        std::vector<std::string> jitems;  // of the order's lines after the save on order
        std::vector<std::string> parts;   // the job's part lines after it ("@" the order)
    };
    const std::vector<Case> cases = {
        {"new, the job using 1", false, "  1", false, {"  2", "  3", "  4"},
         {"  1||0||1.00|0.00|0.00", "  2|BOLT|4|@|10.00|45.00|20.00", "  4|WASHER|4|@|4.00|0.80|0.32"}},
        {"saved first, the job using 3 since", true, "  3", false, {"  1", "  2", "  4"},
         {"  1|BOLT|4|@|10.00|45.00|20.00", "  3||0||1.00|0.00|0.00", "  4|WASHER|4|@|4.00|0.80|0.32"}},
        {"saved first, line 1 naming the order", true, "  1", true, {"  1", "  2", "  3"},
         {"  1|BOLT|4|@|1.00|4.50|20.00", "  3|WASHER|4|@|4.00|0.80|0.32"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        empty("gw_jc");
        PoOrder o = job_order();
        if (k.saved_first) {
            const std::string before = snapshot({"gw_jc", "sc_st"});
            auto first = po_save_order(book(), o, 1, totals("25.40", "5.08"));
            ASSERT_TRUE(first) << first.reason();
            EXPECT_EQ(snapshot({"gw_jc", "sc_st"}), before);
            std::vector<std::string> numbered;
            for (const OrderLine& l : po_read_lines(book(), first.value().pcode)) numbered.push_back(l.jitem);
            EXPECT_EQ(numbered, (std::vector<std::string>{"  1", "  2", "  3"}));
            o = first.value();
        }
        job_part(k.job_line, k.names_the_order ? o.pcode : std::string(8, ' '));
        auto saved = po_save_order(book(), o, 2, totals("25.40", "5.08"));
        ASSERT_TRUE(saved) << saved.reason();
        std::vector<std::string> jitems;
        for (const OrderLine& l : po_read_lines(book(), saved.value().pcode)) jitems.push_back(l.jitem);
        EXPECT_EQ(jitems, k.jitems);
        std::vector<std::string> expected;
        for (std::string p : k.parts) {
            if (const size_t at = p.find('@'); at != std::string::npos) p.replace(at, 1, text::trim(saved.value().pcode));
            expected.push_back(p);
        }
        EXPECT_EQ(part_lines(), expected);
    }
}

// An order made from a sales order: saved not yet on order its cost lines stay as they
// were; on order they are marked ordered, and OK's save counts each line's quantity on
// its cost line once more.
TEST_F(PoSaveForOthersTest, AnOrderMadeFromASalesOrderMarksItsCostLinesOnOrder) {
    struct Case {
        const char* name;
        int status;
        bool counting;
        std::vector<std::string> lines;  // C1 and C3 after the save; "@" the order's code
    };
    const std::string due = d(2025, 3, 24).dtos();
    const std::vector<Case> cases = {
        {"not on order", 1, true, {"C1||        |2||2.00", "C3||        |2|H|2.00"}},
        {"on order, printed", 2, false, {"C1|@|" + due + "|4|P|2.00", "C3|@|" + due + "|4|H|2.00"}},
        {"on order with OK", 2, true, {"C1|@|" + due + "|4|P|12.00", "C3|@|" + due + "|4|H|6.00"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        empty("so_tc");
        const PoOrder o = from_sales_order();
        auto saved = po_save_order(book(), o, k.status, totals("25.40", "5.08"), k.counting);
        ASSERT_TRUE(saved) << saved.reason();
        std::vector<std::string> expected;
        for (std::string l : k.lines) {
            if (const size_t at = l.find('@'); at != std::string::npos) l.replace(at, 1, text::trim(o.pcode));
            if (const size_t at = l.find("|P|"); at != std::string::npos) l.replace(at + 1, 1, text::trim(paper));
            if (const size_t at = l.find("|H|"); at != std::string::npos) l.replace(at + 1, 1, text::trim(haulage));
            expected.push_back(l);
        }
        EXPECT_EQ(cost_lines(), expected);
    }
}

// A cost line or a job's part line another process holds refuses the save on order
// whole: every table as it was.
TEST_F(PoSaveForOthersTest, ACostLineOrPartLineHeldElsewhereRefusesTheSave) {
    const PoOrder from_so = from_sales_order();
    // A job order whose line 1 the job's part line 1 names already.
    auto first = po_save_order(book(), job_order(), 1, totals("25.40", "5.08"));
    ASSERT_TRUE(first) << first.reason();
    const PoOrder for_job = first.value();
    job_part("  1", for_job.pcode);
    struct Case {
        const char* name;
        const PoOrder* order;
        const db::IndexOrder* where;
        std::string key, named;
    };
    const std::vector<Case> cases = {
        {"cost line", &from_so, &data::so_tc::by_order_line, sales_order + "      C1", "cost line C1"},
        {"part line", &for_job, &data::gw_jc::by_job_line, job + "  1", "Part line 1 of job JOB1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string before = all_tables();
        auto holder = acc::testing::held_elsewhere(environment().folders(), *k.where, k.key);
        const auto r = po_save_order(book(), *k.order, 2, totals("25.40", "5.08"), true);
        ASSERT_FALSE(r);
        EXPECT_NE(r.reason().find(k.named), std::string::npos) << r.reason();
        EXPECT_EQ(all_tables(), before);
    }
}

}  // namespace
}  // namespace acc::purchase
