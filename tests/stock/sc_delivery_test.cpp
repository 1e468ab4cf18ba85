// Stock's own delivery notes through the engine: a receipt with its header, new items,
// movements and supplier part records; a return at the line's cost; the refusals that
// write nothing; a held item; a save killed part-way in a real child process.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "data/tables_pl_po.h"
#include "stock/sc_delivery.h"
#include "support/held_elsewhere.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_mh = data::sc_mh;
namespace sc_mc = data::sc_mc;

// Starts each test with one supplier and two items, of which only the bolt has a part record.
// Tests build their input with line() and note(), save it through the engine, then read back the
// header, movements, items and part records; written() takes the snapshot that a refused save is
// compared against.
class DeliveryNotes : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        table("pl_ac").append({{"ac_acode", Value(supplier)}, {"ac_accno", Value("BOLTCO")}, {"ac_name", Value("Bolt Co")}});
        // The item itself is costed per 1 and its part record below per 10, so a movement that
        // shows 10 took its figure from the part record.
        bolt = add_item("BOLT", {{sc_st::st_cstper, Value(Decimal(1))}}, "Bolt M8");
        nut = add_item("NUT", {}, "Nut M8");
        // The supplier sells bolts as its part BC-1, priced per 10.
        table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value(supplier)}, {"mc_mcode", Value("BC-1")},
                               {"mc_costper", Value(Decimal(10))}, {"mc_lcost", Value(n("11.00"))},
                               {"mc_ldate", Value(d(2025, 1, 5))}});
    }
    // Without a proposed cost the line counts as accepted at the cost found, and its movement
    // keeps the trace F. A different proposed cost stands for a cost typed by hand, and the trace
    // then becomes FS.
    DeliveryLine line(const char* qty, const std::string& code, const std::string& scode, const char* each,
                      const char* proposed = nullptr) {
        DeliveryLine l;
        l.qty = n(qty);
        l.code = code;
        l.scode = scode;
        l.each = n(each);
        l.proposed = n(proposed ? proposed : each);
        l.trace = "F";
        return l;
    }
    // Notes share one supplier, date and reference, so tests that save several rely on the engine
    // accepting a repeated reference; sc_delivery_note_exists is the separate question.
    DeliveryNote note(std::vector<DeliveryLine> lines) {
        return DeliveryNote{.acode = supplier, .dref = "DN 4411", .date = d(2025, 3, 10), .altaddr = {}, .notes = "Left at the door",
                            .lines = std::move(lines)};
    }
    // Seeks by item and supplier alone, the leading part of a key that ends in the supplier's part
    // code, so it suits pairs with a single part record. It returns a cursor and not a copy: read
    // the value before calling again. The check is an EXPECT because an ASSERT can't be used in a
    // function that returns a value.
    db::Cursor& part(const std::string& scode) {
        db::Cursor& mc = table("sc_mc");
        mc.set_order(sc_mc::by_item_supplier);
        EXPECT_TRUE(mc.seek(scode + supplier)) << scode;
        mc.refresh();
        return mc;
    }
    // What a refused save must have left alone.
    std::string written() {
        // The two counters are included so that a refused note is also shown to use up no document
        // or movement number.
        return std::to_string(count("sc_mh")) + "/" + std::to_string(count("sc_mo")) + "/" + std::to_string(count("sc_sf")) +
               "/" + std::to_string(count("sc_mc")) + "/" + stock(bolt).to_string(2) + "/" +
               slot_num(frame::counter::sc_document).to_string(0) + "/" + slot_num(frame::counter::sc_movement).to_string(0);
    }

    // Padded on the left to eight characters, because keys are made by joining it directly to an
    // item code.
    const std::string supplier = "      S1";
    std::string bolt, nut;
};

TEST_F(DeliveryNotes, AReceiptWritesItsHeaderMovementsNewItemsAndPartRecords) {
    // Four lines give three movements, so results are numbered differently from lines: mrefs[0] is
    // the bolt, mrefs[1] the new item from lines[2], and mrefs[2] the nut from lines[3].
    auto n1 = note({line("4", "BC-1", bolt, "1.2345"),         // by the supplier's part code, cost as found
                    line("0", "NUT", nut, "9"),                // no quantity: skipped
                    line("3", "NEWNUT", "", "2.50", "0"),      // a new item, its cost typed
                    line("2", "nut", nut, "0.80", "0.75")});   // cost changed by hand
    n1.lines[2].desc = "Nut M10";
    n1.lines[2].price_a = n("6.00");
    n1.lines[2].price_b = 1;
    // The first line of this address, not the supplier's own name, is what the movement carries as
    // its name.
    n1.altaddr = "Bolt Co Northern\r\n1 Quay Road";
    auto r = sc_receive_note(book(), n1);
    ASSERT_TRUE(r) << r.reason();
    ASSERT_EQ(r->mrefs.size(), 3u);

    db::Cursor& mh = record(sc_mh::by_href, r->href);
    EXPECT_EQ(mh.integer(sc_mh::mh_type), received_from_supplier);
    EXPECT_EQ(mh.trimmed(sc_mh::mh_source), "SC");
    EXPECT_EQ(mh.text(sc_mh::mh_acode), supplier);
    EXPECT_EQ(mh.trimmed(sc_mh::mh_dref), "DN 4411");
    EXPECT_EQ(mh.text(sc_mh::mh_notes), "Left at the door");
    EXPECT_FALSE(mh.date(sc_mh::mh_cdate).blank());

    // Per 10: 12.345 is handed over as 12.35, and 4 cost 4.94.
    db::Cursor& m1 = movement(r->mrefs[0]);
    // 4 x 12.35 / 10 = 4.94.
    EXPECT_EQ(m1.number(sc_mo::mo_cost), n("4.94"));
    EXPECT_EQ(m1.number(sc_mo::mo_cstper), Decimal(10));
    EXPECT_EQ(m1.trimmed(sc_mo::mo_sku), "BC-1");
    EXPECT_EQ(m1.trimmed(sc_mo::mo_desc), "Bolt M8");
    EXPECT_EQ(m1.trimmed(sc_mo::mo_cmeth), "F");
    EXPECT_EQ(m1.trimmed(sc_mo::mo_name), "Bolt Co Northern");
    EXPECT_EQ(m1.integer(sc_mo::mo_source), delivery_note_source);
    EXPECT_EQ(m1.text(sc_mo::mo_href), r->href);
    // The part record keeps the unrounded cost, 1.2345 x 10 = 12.345, in place of its earlier
    // 11.00, although the movement was costed from 12.35.
    EXPECT_EQ(part(bolt).number(sc_mc::mc_lcost), n("12.345"));
    EXPECT_EQ(part(bolt).date(sc_mc::mc_ldate), d(2025, 3, 10));
    EXPECT_EQ(part(bolt).integer(sc_mc::mc_ltype), 4);
    EXPECT_EQ(stock(bolt), n("4"));

    // The new item, made from the line's code and description, with a part record.
    const std::string made = r->scodes[1];
    EXPECT_EQ(code_record(made).trimmed(sc_sf::sf_sku), "NEWNUT");
    EXPECT_EQ(code_record(made).trimmed(sc_sf::sf_desc), "Nut M10");
    EXPECT_EQ(stock(made), n("3"));
    // 2.50 was entered against a proposed 0, hence the added S.
    EXPECT_EQ(movement(r->mrefs[1]).trimmed(sc_mo::mo_cmeth), "FS");
    EXPECT_EQ(part(made).number(sc_mc::mc_retail), n("6.00"));
    EXPECT_EQ(part(made).number(sc_mc::mc_lcost), n("2.50"));
    EXPECT_EQ(movement(r->mrefs[2]).trimmed(sc_mo::mo_cmeth), "FS");
    // 2 x 0.80, the cost entered; the proposed 0.75 would have given 1.50.
    EXPECT_EQ(movement(r->mrefs[2]).number(sc_mo::mo_cost), n("1.60"));

    // A header alone when no line has a quantity.
    auto empty = sc_receive_note(book(), note({line("0", "BOLT", bolt, "1")}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->mrefs.empty());
    // The reference matches whatever its letter case, but the date has to match too, as the next
    // check shows with the following day.
    EXPECT_TRUE(sc_delivery_note_exists(book(), supplier, d(2025, 3, 10), "dn 4411"));
    EXPECT_FALSE(sc_delivery_note_exists(book(), supplier, d(2025, 3, 11), "DN 4411"));
}

TEST_F(DeliveryNotes, APartRecordHeldElsewhereOrWithALaterCostKeepsItsLastCost) {
    // This last cost is dated 1 June, after the note's 10 March, so receiving at 0.90 must not
    // replace the 0.70.
    table("sc_mc").append({{"mc_scode", Value(nut)}, {"mc_acode", Value(supplier)}, {"mc_costper", Value(Decimal(1))},
                           {"mc_lcost", Value(n("0.70"))}, {"mc_ldate", Value(d(2025, 6, 1))}});
    {
        // The full key, with the part code padded to 20 characters, names the bolt's one part
        // record. The braces end the hold before the last receipt of the test, which has to be
        // able to write that record.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_mc::by_item_supplier,
                                                   bolt + supplier + text::pad_right("BC-1", 20));
        auto r = sc_receive_note(book(), note({line("5", "BC-1", bolt, "1.00"), line("5", "NUT", nut, "0.90")}));
        ASSERT_TRUE(r) << r.reason();
    }
    EXPECT_EQ(part(bolt).number(sc_mc::mc_lcost), n("11.00"));
    EXPECT_EQ(part(nut).number(sc_mc::mc_lcost), n("0.70"));
    // A part record that can't be updated does not stop the receipt: both items still gain their
    // 5. Only a held item refuses the note.
    EXPECT_EQ(stock(bolt), n("5"));
    EXPECT_EQ(stock(nut), n("5"));
    // At cost 0 the part's last cost goes to 0.
    ASSERT_TRUE(sc_receive_note(book(), note({line("1", "BC-1", bolt, "0")})));
    EXPECT_EQ(part(bolt).number(sc_mc::mc_lcost), Decimal(0));
}

TEST_F(DeliveryNotes, AReturnGoesOutAtTheLinesCost) {
    receive(bolt, "10", "1.00");
    receive(bolt, "10", "3.00", d(2025, 3, 2));
    const std::string loose = add_item("LOOSE", {{sc_st::st_control, Value("N")}});
    // 2.5000 and 2.50 are the same number, so this cost counts as unchanged and the trace stays F.
    auto l1 = line("4", "BC-1", bolt, "2.5000", "2.50");
    l1.price_a = 1;
    auto l3 = line("2", "LOOSE", loose, "1.2345");
    l3.price_a = 1;
    auto r = sc_return_note(book(), note({l1, line("0", "NUT", nut, "1"), l3}));
    ASSERT_TRUE(r) << r.reason();
    ASSERT_EQ(r->mrefs.size(), 2u);
    EXPECT_EQ(record(sc_mh::by_href, r->href).integer(sc_mh::mh_type), sent_back_to_supplier);
    db::Cursor& m = movement(r->mrefs[0]);
    // Going out is shown by the sign of the quantity; the cost beside it stays positive, 4 x 2.50
    // = 10.00.
    EXPECT_EQ(m.number(sc_mo::mo_qty), n("-4"));
    EXPECT_EQ(m.number(sc_mo::mo_cost), n("10.00"));
    EXPECT_EQ(m.integer(sc_mo::mo_type), sent_back_to_supplier);
    EXPECT_EQ(m.trimmed(sc_mo::mo_sku), "BC-1");
    EXPECT_EQ(m.trimmed(sc_mo::mo_cmeth), "F");
    EXPECT_EQ(m.integer(sc_mo::mo_source), delivery_note_source);
    // The item's total cost falls by the line's amount, not by the FIFO cost of 4.00.
    EXPECT_EQ(stock(bolt), n("16"));
    // The two receipts came to 10 x 1.00 + 10 x 3.00 = 40.00, and 40.00 - 10.00 leaves 30.00.
    // Taking the FIFO cost would have left 36.00.
    EXPECT_EQ(total_cost(bolt), n("30.00"));
    // An item not controlled keeps its figures; its movement is written at 2 x 1.2345.
    EXPECT_EQ(stock(loose), Decimal(0));
    // 2 x 1.2345 = 2.469, rounded to 2.47.
    EXPECT_EQ(movement(r->mrefs[1]).number(sc_mo::mo_cost), n("2.47"));
    EXPECT_EQ(movement(r->mrefs[1]).trimmed(sc_mo::mo_cmeth), "F");
    // More than is in stock goes out all the same.
    ASSERT_TRUE(sc_return_note(book(), note({line("20", "BOLT", bolt, "1")})));
    // 16 - 20 = -4.
    EXPECT_EQ(stock(bolt), n("-4"));
}

TEST_F(DeliveryNotes, BadNotesAreRefusedWritingNothing) {
    // An alias record pointing at an item that has no record of its own, used by the alias case
    // below.
    table("sc_sf").append({{"sf_scode", Value("GONE0001")}, {"sf_sku", Value("OLDBOLT")}, {"sf_status", Value("S")},
                           {"sf_xcode", Value("NOSUCH01")}});
    auto nobody = note({line("1", "BOLT", bolt, "1")});
    nobody.acode = "      S9";
    auto undated = note({line("1", "BOLT", bolt, "1")});
    undated.date = Date();
    std::vector<DeliveryLine> many(101, line("1", "BOLT", bolt, "1"));
    struct Case {
        const char* what;
        bool receipt;
        DeliveryNote note;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"unknown supplier", true, nobody, "The supplier of this delivery note could not be found?"},
        {"unknown supplier", false, nobody, "The supplier of this delivery note could not be found?"},
        {"no date", true, undated, "The delivery note needs a date."},
        {"101 lines", false, note(many), "A delivery note holds at most 100 lines."},
        {"negative", true, note({line("1", "BOLT", bolt, "1"), line("-2", "BOLT", bolt, "1")}),
         "Line 2: the quantity must be above 0."},
        {"receipt without a code", true, note({line("1", "BOLT", bolt, "1"), line("0", "", "", "0"), line("1", "", "", "1")}),
         "Line 3 has no stock code."},
        // An alias whose item is gone: its code can make no item.
        {"alias", true, note({line("1", "BOLT", bolt, "1"), line("1", "OLDBOLT", "", "1")}),
         "Line 2: Stock item with that code already exists, you must use a unique code."},
        {"missing item", true, note({line("1", "X", "NOSUCH01", "1")}), "Line 1: the stock item could not be found?"},
        {"return without an item", false, note({line("1", "BOLT", bolt, "1"), line("1", "", "", "1")}),
         "Line 2 has no stock item: enter or pick its stock code."},
        {"return of a missing item", false, note({line("1", "X", "NOSUCH01", "1")}), "Line 1: the stock item could not be found?"},
    };
    // Taken once for all the cases, since each refusal has to leave the same state for the next.
    const std::string before = written();
    for (const Case& k : cases) {
        auto r = k.receipt ? sc_receive_note(book(), k.note) : sc_return_note(book(), k.note);
        ASSERT_FALSE(r) << k.what;
        EXPECT_EQ(r.reason(), k.why) << k.what;
        EXPECT_EQ(written(), before) << k.what;
    }
}

TEST_F(DeliveryNotes, AnItemHeldElsewhereRefusesTheWholeNote) {
    // Shortens the wait for a locked record, which both refusals below have to sit through.
    co->state.get<frame::LockPatience>().half_seconds = 1;
    const std::string before = written();
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_st::by_code, nut);
        for (bool receipt : {true, false}) {
            auto n1 = note({line("1", "BOLT", bolt, "1"), line("1", "NUT", nut, "1")});
            auto r = receipt ? sc_receive_note(book(), n1) : sc_return_note(book(), n1);
            ASSERT_FALSE(r);
            EXPECT_EQ(r.reason(), "Stock item NUT is in use by another user or form.");
            EXPECT_EQ(written(), before);
        }
    }
    EXPECT_TRUE(sc_receive_note(book(), note({line("1", "NUT", nut, "1")})));
}

// Receipts and returns of three lines saved again and again in a child process killed at
// a random moment: every note on file has all three of its movements, and the items'
// figures follow them.
TEST_F(DeliveryNotes, ASaveKilledPartWayLeavesAllOfItOrNone) {
    // The fixed seed repeats the same delays on each run, though the point reached in the child
    // still depends on its speed.
    std::mt19937 rng(81);
    const std::string b = bolt, u = nut;
    for (int round = 0; round < 4; ++round) {
        // The child writes one byte here after its first completed save, and the parent waits for
        // it before starting the random delay. Without this a kill could land before anything was
        // saved, and the check for at least one header would fail.
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t pid = in_child([&](const frame::Book& k) {
            bool told = false;
            for (int i = 0; i < 400; ++i) {
                // The round and the loop count make each new code unique, as in NEW2-16, so every
                // receipt creates exactly one item.
                const DeliveryNote n1 = note({line("3", "BOLT", b, "1.10"), line("2", "NUT", u, "0.40"),
                                              line("1", "NEW" + std::to_string(round) + "-" + std::to_string(i), "", "2")});
                DeliveryNote n2 = n1;
                // A return can't create an item, so its third line takes the bolt instead, keeping
                // three movements for either kind of note.
                n2.lines[2] = line("1", "BOLT", b, "1.10");
                Result<NoteSaved> r = Result<NoteSaved>::refused("");
                try {
                    // Even counts receive and odd ones return, so the first save is a receipt.
                    r = i % 2 ? sc_return_note(k, n2) : sc_receive_note(k, n1);
                } catch (const std::exception& e) {
                    fprintf(stderr, "child threw: %s\n", e.what());
                    throw;
                }
                if (!r) {
                    fprintf(stderr, "child: %s\n", r.reason().c_str());
                    throw std::runtime_error(r.reason());
                }
                if (!told && write(started[1], "s", 1) == 1) told = true;
            }
        });
        close(started[1]);  // a child that ends early ends the read
        char c;
        ASSERT_EQ(read(started[0], &c, 1), 1) << "round " << round;
        close(started[0]);
        // Between 0 and just under 30 milliseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        // SIGKILL can't be caught, so the child runs no destructors or rollback of its own.
        // Waiting for it to end comes before the files are opened, so nothing is still writing
        // while they are checked.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        db::DataSession s(environment());
        db::Cursor& mh = s.open("sc_mh");
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(sc_mo::by_document);
        int receipts = 0;
        // The empty key visits every header. Rounds share one data set, so the counts cover all
        // notes saved so far and not just this round's.
        mh.scan("", [&](db::Cursor& h) {
            receipts += h.integer(sc_mh::mh_type) == received_from_supplier;
            int lines = 0;
            // The comma counts the movement and then returns true, which keeps the scan going.
            mo.scan(h.text(sc_mh::mh_href), [&](db::Cursor&) { return ++lines, true; });
            EXPECT_EQ(lines, 3) << "round " << round << " note " << h.text(sc_mh::mh_href);
            return true;
        });
        EXPECT_GT(mh.reccount(), 0) << "round " << round;
        // The 2 are the bolt and the nut from SetUp. After 5 receipts, for example, there must be
        // 7 code records; an eighth would be an item left by a receipt that has no header.
        EXPECT_EQ(s.open("sc_sf").reccount(), 2 + receipts) << "round " << round;  // one new item a receipt
        acc::testing::expect_stock_consistent(environment());
    }
}

}  // namespace
}  // namespace acc::stock::testing
