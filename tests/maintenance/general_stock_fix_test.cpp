// The general stock repair of the database fix window over items received and sold
// through the engines: each item's figures, layers and yearly totals rebuilt from its
// movements, the records of no item removed and the fields out of range mended, the
// reserved and on-order quantities from the reservations and the orders, a second run
// that changes nothing, and a refusal with nothing written while another process holds
// an item. Every test ends with the shared checks, the stock one strict.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_so_sp.h"
#include "frame/procs/ledger_repair.h"
#include "maintenance/maintenance.h"
#include "support/held_elsewhere.h"
#include "support/ledger_check.h"
#include "support/stop_mid_write.h"
#include "support/sl_stock_fixture.h"

namespace acc::maintenance {
namespace {

using sales::testing::d;
using sales::testing::n;

// All the lookup helpers hand back the one cursor that table() gives for a table, so a second
// lookup in the same table moves a reference obtained earlier. Read the fields of one record
// before seeking the next.
class GeneralStockFix : public sales::testing::SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        // Reservations, sales order lines, purchase orders and their lines, and the diary: the
        // tests append to these or read them back, so they have to exist before the first repair
        // is run.
        for (const char* t : {"sc_rq", "so_tc", "po_th", "po_td", "ac_dr"}) create(t);
        set_slot(frame::counter::diary, 1);
        stock_check.strict = true;
        bolt = item("BOLT");
        nut = item("NUT");
        // Both receipts are posted before the sale, though the sale is dated between them. BOLT
        // ends with 10 + 10 - 5 = 15 in stock and NUT with 4, and the figures expected further
        // down start from these.
        jan = receive(bolt, "10", "2.00", d(2025, 1, 5));
        mar = receive(bolt, "10", "3.00", d(2025, 3, 2));
        post(stock_document(1, {{bolt, "5", "2", "25"}}, d(2025, 2, 10)));
        receive(nut, "4", "1.50", d(2025, 2, 2));
    }

    // Runs the repair and gives its count of changes. A refusal fails the test with its reason and
    // gives -1, which can pass neither for 0, nothing to change, nor for a count above 0.
    int64_t fixed() {
        auto r = run_fix(book(), "scytd");
        EXPECT_TRUE(r) << r.reason();
        return r ? *r : -1;
    }
    // Seeks the whole key in the given order, so the key needs the padding the index holds, such
    // as eight characters for an item code. A miss is a failure but does not end the test: the
    // cursor comes back all the same, and what is then read from it says nothing about the record
    // wanted.
    db::Cursor& at(const char* t, const db::IndexOrder& order, const std::string& key) {
        db::Cursor& c = table(t);
        c.set_order(order);
        EXPECT_TRUE(c.seek_exact(key)) << t << " " << key;
        return c;
    }
    db::Cursor& item_data(const std::string& code) { return at("sc_st", data::sc_st::by_code, code); }
    db::Cursor& movement(const std::string& mref) { return at("sc_mo", data::sc_mo::by_mref, mref); }
    // Here a miss is an answer and not a failure, which suits records that are expected to be
    // gone. It moves the table's cursor just as at() does.
    bool has(const char* t, const db::IndexOrder& order, const std::string& key) {
        db::Cursor& c = table(t);
        c.set_order(order);
        return c.seek_exact(key);
    }
    // Calls the stock section directly with a report of its own, so the lines hold nothing of the
    // other ledgers. All years are asked for so that earlier yearly totals are compared as well.
    std::vector<std::string> stock_lines() {
        IntegrityOptions o;
        o.sc.all_years = true;
        IntegrityReport r;
        check_sc(book(), o, r);
        return r.lines;
    }

    // jan and mar are the movement references that receive() gave for the two BOLT receipts, and
    // serve as keys for movement().
    std::string bolt, nut, jan, mar;
};

// Receipts of 10 in January and March and a sale of 5 in February: 15 in stock, the
// March receipt keeps 10 and the January one 5 under FIFO, the other way under LIFO.
TEST_F(GeneralStockFix, FiguresLayersAndYearsRebuiltFromTheMovements) {
    // No planted figure agrees with the movements: 99 stands against 15 in stock, and 4 are
    // reserved with no reservation on file.
    item_data(bolt).replace({{"st_qty_stk", Value(n("99"))}, {"st_tot_cst", Value(n("1"))}, {"st_tot_val", Value(n("2"))},
                             {"st_qty_res", Value(n("4"))}, {"st_pdate", Value(d(2020, 1, 1))}});
    // With both remainders at zero, the 5 and the 10 expected later can come only from working
    // through the movements again.
    movement(jan).replace({{"mo_qtyfifo", Value(n("0"))}, {"mo_qtylifo", Value(n("0"))}});
    // No movement is dated 2015, so nothing supports these 6 sold. The record is expected to stay,
    // with its quantity brought to zero.
    table("sc_to").append({{"to_scode", Value(bolt)}, {"to_year", Value("2015")}, {"to_sqty", Value(n("6"))}});
    db::Cursor& to = at("sc_to", data::sc_to::by_item_year, bolt + "2025");
    to.replace({{"to_sqty", Value(n("77"))}, {"to_pqty", Value(n("0"))}});

    EXPECT_GT(fixed(), 0);
    db::Cursor& st = item_data(bolt);
    EXPECT_EQ(st.number("st_qty_stk"), n("15"));
    EXPECT_EQ(st.number("st_tot_cst"), n("40"));   // 10 x 3.00 + 5 x 2.00
    EXPECT_EQ(st.number("st_tot_val"), n("375"));  // 15 x 25
    EXPECT_EQ(st.number("st_qty_res"), n("0"));
    EXPECT_EQ(st.date("st_pdate"), d(2025, 3, 2));
    EXPECT_EQ(movement(jan).number("mo_qtyfifo"), n("5"));
    EXPECT_EQ(movement(jan).number("mo_qtylifo"), n("10"));
    EXPECT_EQ(movement(mar).number("mo_qtyfifo"), n("10"));
    EXPECT_EQ(movement(mar).number("mo_qtylifo"), n("5"));
    // Purchases of the year are 10 + 10 = 20 for 10 x 2.00 + 10 x 3.00 = 50. The lookup for 2015
    // below moves this same cursor, so the 2025 fields are read first.
    db::Cursor& year = at("sc_to", data::sc_to::by_item_year, bolt + "2025");
    EXPECT_EQ(year.number("to_sqty"), n("5"));
    EXPECT_EQ(year.number("to_pqty"), n("20"));  // the purchases are rebuilt too
    EXPECT_EQ(year.number("to_pval"), n("50"));
    EXPECT_EQ(at("sc_to", data::sc_to::by_item_year, bolt + "2015").number("to_sqty"), n("0"));
    // The highest record number belongs to the record added last, so this reads the newest diary
    // entry. It is read before the second run.
    db::Cursor& dr = table("ac_dr");
    ASSERT_TRUE(dr.go(dr.reccount()));
    EXPECT_EQ(dr.trimmed("dr_brief"), "Database fix routine - Corrected general stock data");

    // A count of 0 shows that the repair accepts its own results. The integrity check is then
    // asked too: a section without problems is just the two headings and the closing blank line.
    EXPECT_EQ(fixed(), 0);
    EXPECT_EQ(stock_lines(), (std::vector<std::string>{"Stock Control checks for all years.", "  Checking main stock data.....", ""}));
}

// The planted codes are incomplete in different ways: 50 has a header and no data record, 70 a
// data record and no header, 60 and 61 are headers that point to another item through sf_xcode,
// and 98 has neither. What becomes of the records that use a code depends on which of these it is.
TEST_F(GeneralStockFix, RecordsOfNoItemGoAndFieldsComeIntoRange) {
    db::Cursor& sf = table("sc_sf");
    sf.append({{"sf_scode", Value("      50")}, {"sf_sku", Value("")}, {"sf_desc", Value("Blank")}});
    // The record number is kept because the blank code is to be replaced by one made from it, TEMP
    // and the number, and because go() needs no key to find the record again.
    const int64_t blank = sf.recno();
    sf.append({{"sf_scode", Value("      60")}, {"sf_sku", Value("OLDBOLT")}, {"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
    sf.append({{"sf_scode", Value("      61")}, {"sf_sku", Value("OLDGONE")}, {"sf_status", Value("S")}, {"sf_xcode", Value("      99")}});
    table("sc_st").append({{"st_scode", Value("      70")}, {"st_control", Value("Y")}});
    // Each value is out of range. A zero in st_type, st_uoi or st_putype is to become 1, an
    // unknown st_kit N, a blank st_sell Y and a negative minimum 0.
    item_data(nut).replace({{"st_type", Value(n("0"))}, {"st_kit", Value("X")}, {"st_sell", Value("")}, {"st_uoi", Value(n("0"))},
                            {"st_qty_min", Value(n("-3"))}, {"st_putype", Value(n("0"))}});
    // mo_cost, mo_sku and mo_desc are left out and mo_per is -1, so a movement that is kept also
    // shows that these are filled in or mended.
    auto move = [&](const char* mref, const std::string& scode, int type, const char* qty, const char* cstprc) {
        table("sc_mo").append({{"mo_mref", Value(mref)}, {"mo_scode", Value(scode)}, {"mo_date", Value(d(2025, 3, 3))},
                               {"mo_type", Value(Decimal(type))}, {"mo_qty", Value(n(qty))}, {"mo_cstprc", Value(n(cstprc))},
                               {"mo_cstper", Value(n("1"))}, {"mo_per", Value(n("-1"))}});
    };
    move("     901", "      60", 5, "2", "1");      // on an alias of BOLT: moves to BOLT
    move("     902", "      61", 5, "1", "1");      // on an alias of an item that is gone
    move("     903", "      98", 5, "1", "1");      // on no item at all
    move("     904", nut, 0, "1", "-1.5");          // a type and a cost price out of range
    // mc_costper and mc_pref are wrong in each record, so one that stays shows the mending of
    // fields as well as the rule for part codes.
    auto part = [&](const std::string& scode, const char* acode, const char* mcode) {
        table("sc_mc").append({{"mc_scode", Value(scode)}, {"mc_acode", Value(acode)}, {"mc_mcode", Value(mcode)},
                               {"mc_costper", Value(n("0"))}, {"mc_pref", Value("X")}});
    };
    // Counted before the three are added, so that part records already in the table do not upset
    // the check that two of the three stay.
    const int64_t parts = table("sc_mc").count();
    part("      70", "       1", "");
    part(bolt, "       1", "NUT");
    part(bolt, "       2", "OLDBOLT");
    table("sc_sd").append({{"sd_scode", Value("      98")}, {"sd_year", Value("2025")}, {"sd_jan", Value(n("3"))}});

    EXPECT_GT(fixed(), 0);
    ASSERT_TRUE(sf.go(blank));
    EXPECT_EQ(sf.trimmed("sf_sku"), "TEMP" + std::to_string(blank));
    EXPECT_TRUE(has("sc_st", data::sc_st::by_code, "      50"));   // a data record made for it
    EXPECT_FALSE(has("sc_st", data::sc_st::by_code, "      60"));  // none for an alias
    EXPECT_FALSE(has("sc_st", data::sc_st::by_code, "      70"));
    // The 5 in stock are the 4 received and the 1 of movement 904, which counts as incoming once
    // its type 0 has become 5. All of NUT's fields are read before item_data(bolt) moves the
    // cursor.
    db::Cursor& st = item_data(nut);
    EXPECT_EQ(st.integer("st_type"), 1);
    EXPECT_EQ(st.trimmed("st_kit"), "N");
    EXPECT_EQ(st.trimmed("st_sell"), "Y");
    EXPECT_EQ(st.number("st_uoi"), n("1"));
    EXPECT_EQ(st.number("st_qty_min"), n("0"));
    EXPECT_EQ(st.integer("st_putype"), 1);
    EXPECT_EQ(st.number("st_qty_stk"), n("5"));

    // The stock follows the record to its new item: BOLT goes from 15 to 15 + 2 = 17. The cost is
    // rebuilt as 2 at 1 per 1, which is 2.
    db::Cursor& moved = movement("     901");
    EXPECT_EQ(moved.text("mo_scode"), bolt);
    EXPECT_EQ(moved.trimmed("mo_sku"), "BOLT");
    EXPECT_EQ(moved.trimmed("mo_desc"), "BOLT item");
    EXPECT_EQ(moved.number("mo_per"), n("1"));
    EXPECT_EQ(moved.number("mo_cost"), n("2"));
    EXPECT_EQ(item_data(bolt).number("st_qty_stk"), n("17"));
    // Only the sign of the price is dropped: -1.5 becomes 1.5, and the cost is rebuilt from the
    // mended price as 1 x 1.5.
    db::Cursor& mended = movement("     904");
    EXPECT_EQ(mended.integer("mo_type"), 5);
    EXPECT_EQ(mended.number("mo_cstprc"), n("1.5"));
    EXPECT_EQ(mended.number("mo_cost"), n("1.5"));
    // A movement that leads to no item leaves a trace: a record under its reference is expected in
    // sc_md, marked Fix.
    for (const char* gone : {"     902", "     903"}) {
        EXPECT_FALSE(has("sc_mo", data::sc_mo::by_mref, gone)) << gone;
        db::Cursor& md = table("sc_md");
        md.set_order(data::sc_md::by_movement);
        ASSERT_TRUE(md.seek(gone)) << gone;
        EXPECT_EQ(md.trimmed("md_edcode"), "Fix");
    }

    db::Cursor& mc = table("sc_mc");
    mc.set_order(db::record_order);
    EXPECT_EQ(mc.count(), parts + 2);  // the part of no item gone
    mc.set_order(data::sc_mc::by_item_supplier);
    // The key is item, supplier and part code. This search ends after the supplier because the
    // part code is to be blank by now, while the next one has to add OLDBOLT.
    ASSERT_TRUE(mc.seek_exact(bolt + "       1"));
    EXPECT_EQ(mc.trimmed("mc_mcode"), "");  // another item's stock code
    EXPECT_EQ(mc.trimmed("mc_pref"), "N");
    EXPECT_EQ(mc.number("mc_costper"), n("1"));
    ASSERT_TRUE(mc.seek_exact(bolt + "       2" + "OLDBOLT"));
    EXPECT_EQ(mc.trimmed("mc_mcode"), "OLDBOLT");  // this item's own old code
    EXPECT_FALSE(has("sc_sd", data::sc_sd::by_item_year, "      982025"));

    EXPECT_EQ(fixed(), 0);
}

// The clock stands on 14 March 2025 at 10:00.
TEST_F(GeneralStockFix, ReservedAndOnOrderFromTheReservationsAndOrders) {
    // An empty until date sets no time limit, so such a reservation stands or falls by its order
    // line or by the name in rq_cwho. The record number is returned so that a test can find the
    // reservation again without a key.
    auto reserve = [&](int type, const char* qty, Date until, const char* utime, const char* cwho, const char* ocode,
                       const char* icode) {
        table("sc_rq").append({{"rq_scode", Value(bolt)}, {"rq_rdate", Value(d(2025, 3, 1))}, {"rq_type", Value(Decimal(type))},
                               {"rq_qty_res", Value(n(qty))}, {"rq_udate", Value(until)}, {"rq_utime", Value(utime)},
                               {"rq_cwho", Value(cwho)}, {"rq_ocode", Value(ocode)}, {"rq_icode", Value(icode)},
                               {"rq_prcper", Value(n("1"))}});
        return table("sc_rq").recno();
    };
    reserve(2, "1", d(2025, 3, 14), "09:00", "", "", "");      // held until earlier today
    reserve(2, "2", d(2025, 3, 15), "09:00", "", "", "");      // until tomorrow
    reserve(2, "4", Date{}, "", "BOB", "", "");                // cancelled
    reserve(2, "3", Date{}, "", "", "      S1", "      L1");   // for a live order's line
    reserve(2, "8", Date{}, "", "", "      S2", "      L2");   // for a line of a closed order
    // No order line L9 is added below, so this reservation belongs to nothing and its record is
    // expected to go.
    const int64_t orphan = reserve(2, "5", Date{}, "", "", "      S3", "      L9");
    // A reservation of type 1 stays on file but adds nothing to the reserved quantity, or its 16
    // would show in the 5 expected. The helper writes rq_prcper as 1, so it is set to 0 afterwards
    // to give the repair something to mend.
    const int64_t quote = reserve(1, "16", d(2025, 4, 1), "", "", "", "");
    table("sc_rq").replace_at(quote, {{"rq_prcper", Value(n("0"))}});
    auto cost_line = [&](const char* ocode, const char* icode, int ordstat, int status, const char* req, const char* del,
                         const char* res) {
        table("so_tc").append({{"tc_ocode", Value(ocode)}, {"tc_icode", Value(icode)}, {"tc_scode", Value(bolt)},
                               {"tc_ordstat", Value(Decimal(ordstat))}, {"tc_status", Value(Decimal(status))},
                               {"tc_qty_req", Value(n(req))}, {"tc_qty_del", Value(n(del))}, {"tc_qty_res", Value(n(res))}});
    };
    // The line has 7 - 1 = 6 to deliver and the other two add nothing, so st_qty_sop is 6 and not
    // 6 + 9 + 4 = 19. The reserved quantities are wrong on purpose: 0 here against a live
    // reservation of 3, and 8 on the closed order.
    cost_line("      S1", "      L1", 2, 4, "7", "1", "0");
    cost_line("      S2", "      L2", 5, 4, "9", "0", "8");
    cost_line("      S4", "      L3", 2, 7, "4", "0", "0");  // cancelled: nothing to deliver
    auto order = [&](const char* pcode, int status, const char* ord, const char* rec) {
        table("po_th").append({{"th_pcode", Value(pcode)}, {"th_status", Value(Decimal(status))}});
        table("po_td").append({{"td_pcode", Value(pcode)}, {"td_line", Value("  1")}, {"td_scode", Value(bolt)},
                               {"td_qty_ord", Value(n(ord))}, {"td_qty_rec", Value(n(rec))}});
    };
    // This order has 5 - 2 = 3 still to come and the next one 6 - 6 = 0.
    order("       1", 2, "5", "2");
    order("       2", 4, "6", "6");
    // The header and its line are both expected to go, which keeps the 50 out of st_qty_pop and
    // leaves two order lines.
    order("99999999", 2, "50", "0");

    EXPECT_GT(fixed(), 0);
    db::Cursor& st = item_data(bolt);
    EXPECT_EQ(st.number("st_qty_res"), n("5"));  // 2 until tomorrow + 3 for the live line
    EXPECT_EQ(st.number("st_qty_sop"), n("6"));
    EXPECT_EQ(st.number("st_qty_pop"), n("3"));
    db::Cursor& rq = table("sc_rq");
    EXPECT_FALSE(rq.go(orphan));
    ASSERT_TRUE(rq.go(quote));
    EXPECT_EQ(rq.number("rq_prcper"), n("1"));
    EXPECT_EQ(at("so_tc", data::so_tc::by_line, "      L1").number("tc_qty_res"), n("3"));
    EXPECT_EQ(at("so_tc", data::so_tc::by_line, "      L2").number("tc_qty_res"), n("0"));
    EXPECT_FALSE(has("po_th", data::po_th::by_code, "99999999"));
    EXPECT_EQ(table("po_td").count(), 2);

    EXPECT_EQ(fixed(), 0);
}

TEST_F(GeneralStockFix, AnItemHeldByAnotherProcessRefusesItWithNothingWritten) {
    item_data(bolt).replace({{"st_qty_stk", Value(n("99"))}});
    movement(jan).replace({{"mo_qtyfifo", Value(n("0"))}});
    // The list takes in the diary and the table of deleted movements besides the stock tables, so
    // a trace of a refused run would show there too.
    const std::vector<std::string> all = {"sc_st", "sc_mo", "sc_to", "sc_sd", "sc_md", "ac_dr", "ac_st"};
    const std::string before = acc::testing::table_text(environment(), all);
    {
        // The record stays held while this object is in scope. The inner block ends the hold
        // before the repair is tried again, and the tables are compared while it still lasts.
        auto other = acc::testing::held_elsewhere(environment().folders(), data::sc_st::by_code, bolt);
        auto r = run_fix(book(), "scytd");
        ASSERT_FALSE(r);
        // Searching backwards from position 0 tests for a prefix, so the reason may go on with
        // text of its own after the fixed message.
        EXPECT_EQ(r.reason().rfind(frame::repair_failed, 0), 0u) << r.reason();
        EXPECT_EQ(acc::testing::table_text(environment(), all), before);
    }
    EXPECT_GT(fixed(), 0);
    EXPECT_EQ(item_data(bolt).number("st_qty_stk"), n("15"));
}

// Many items to change: a record another process holds among them that needs nothing
// does not stop the repair; one that needs a change refuses it.
TEST_F(GeneralStockFix, ManyItemsLockedAroundAnUnchangedOneHeldElsewhere) {
    std::vector<std::string> codes;
    for (int i = 0; i < 80; ++i) {
        const std::string code = text::pad_left(std::to_string(500 + i), 8);
        table("sc_sf").append({{"sf_scode", Value(code)}, {"sf_sku", Value("MANY" + std::to_string(i))}});
        // None of these items has a movement, so 3 in stock is wrong and 0 is right: item 40 alone
        // needs no change. The other fields are given values in range, so that no mending of them
        // makes it need one.
        table("sc_st").append({{"st_scode", Value(code)}, {"st_type", Value(n("1"))}, {"st_control", Value("Y")},
                               {"st_kit", Value("N")}, {"st_nsi", Value("N")}, {"st_isa", Value("Y")}, {"st_sell", Value("Y")},
                               {"st_uoi", Value(n("1"))}, {"st_retper", Value(n("1"))}, {"st_cstper", Value(n("1"))},
                               {"st_putype", Value(n("1"))}, {"st_ctype", Value(n("1"))},
                               {"st_qty_stk", Value(n(i == 40 ? "0" : "3"))}});
        codes.push_back(code);
    }
    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::sc_st::by_code, codes[40]);
        EXPECT_GT(fixed(), 0);
        // The last item comes after the held one, so its 0 shows that the repair did not end
        // there.
        EXPECT_EQ(item_data(codes[79]).number("st_qty_stk"), n("0"));
    }
    // The run before has put the other items right, so this is the one record that needs a change,
    // and it is the one held next.
    item_data(codes[41]).replace({{"st_qty_stk", Value(n("3"))}});
    const std::string before = acc::testing::table_text(environment(), {"sc_st", "ac_dr"});
    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::sc_st::by_code, codes[41]);
        EXPECT_FALSE(run_fix(book(), "scytd"));
        EXPECT_EQ(acc::testing::table_text(environment(), {"sc_st", "ac_dr"}), before);
    }
    // One item is changed and the count is 1, so the diary entry that goes with a repair is not
    // part of it.
    EXPECT_EQ(fixed(), 1);
}

TEST_F(GeneralStockFix, KilledMidWriteLeavesAllOrNothing) {
    item_data(bolt).replace({{"st_qty_stk", Value(n("99"))}});
    item_data(nut).replace({{"st_qty_stk", Value(n("99"))}});
    movement(jan).replace({{"mo_qtyfifo", Value(n("0"))}});
    const std::vector<std::string> all = {"sc_st", "sc_mo", "sc_to", "sc_sd", "sc_md", "ac_dr", "ac_st"};
    const std::string before = acc::testing::table_text(environment(), all);
    // The child sends d only if run_fix returns, so reading k shows that it was stopped before
    // that. A run that got to its end can't be taken for a stopped one.
    const char c = acc::testing::kill_mid_write([&](int fd) {
        return in_child([&](const frame::Book& other) {
            // The stop is set on the child's own database before the repair starts. Three changes
            // fall short of the whole repair, which has two items, a movement and a diary entry to
            // write.
            acc::testing::stop_after_changes(other.data.database_of("sc_st").handle(), 3, fd);
            (void)run_fix(other, "scytd");
            // _exit ends the child without running the exit handlers of the test process.
            if (write(fd, "d", 1) != 1) _exit(2);
        });
    });
    ASSERT_EQ(c, 'k');
    EXPECT_EQ(acc::testing::table_text(environment(), all), before);
    // The faults are still there to be mended, and the killed process has left nothing behind that
    // holds up a new run.
    EXPECT_GT(fixed(), 0);
}

}  // namespace
}  // namespace acc::maintenance
