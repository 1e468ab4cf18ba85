// What other ledgers call to write stock: a line's issue and taking back, a document's
// header, the re-sync of an edited document's movements, and their refusals.
#include <functional>

#include "stock/sc_ledger_calls.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace md = data::sc_md;
namespace mh = data::sc_mh;

// Drives the calls by which another ledger issues, takes back, hands over, revises and drops stock
// movements, and checks what they leave on the item, its layers and its totals. The tests build
// their lines with line(), pass them to the calls and use the movement reference that comes back
// to find the stored row. A layer is shown as what remains of a movement for FIFO and for LIFO, as
// in "6.00/10.00". Document tests open the header first and give its reference to the lines.
class LedgerCallsTest : public StockTest {
protected:
    // Quantity and value carry the line's sign: positive for a sale, negative for a return. The
    // cost price has none, so -3 at -6.00 gives 2.00, and a zero quantity gives 0 instead of a
    // division by zero. The selling value is the quantity at 4.00, so -3 gives -12.00.
    LineMovement line(const std::string& code, const char* qty, const char* value, const std::string& href = "") {
        LineMovement m;
        m.scode = code;
        m.href = href;
        m.acode = "    C001";
        m.name = "A customer";
        m.tcode = "      T1";
        m.source = 1;
        m.date = d(2025, 3, 10);
        m.desc = "Widget";
        m.qty = n(qty);
        m.value = n(value);
        m.cost_price = m.qty.is_zero() ? Decimal(0) : (m.value / m.qty).abs().round(2);
        m.trace = "F";
        m.price = n("4.00");
        m.line_value = (m.qty * m.price).round(2);
        return m;
    }
    // Counts logged rows with this action through a session of its own, so the fixture's own place
    // in sc_md isn't disturbed.
    int64_t history(const std::string& action) {
        int64_t k = 0;
        db::DataSession s(environment());
        db::Cursor& c = s.open("sc_md");
        c.scan_storage({md::md_action}, [&](int64_t, const std::vector<Value>& v) {
            // The comparison adds 1 for a match and 0 otherwise.
            k += text::trim(v[0].text()) == action;
            return true;
        });
        return k;
    }
};

// Runs one line per case against a new item and follows it through the stock figure, the movement,
// the layers and the yearly totals.
TEST_F(LedgerCallsTest, IssueAndTakeBackMoveTheItemItsLayersAndTotals) {
    struct Case {
        bool controlled, sale;
        const char* qty;
        const char* value;
        const char* stock;  // after: 10 received at 2.00 first
        const char* total;
        const char* mo_cost;
        const char* layer;  // the new movement's FIFO and LIFO layer
        std::vector<std::string> layers;  // the receipt's, then the new movement's
        bool low_stock_due;
    };
    // A sale of 4 from 10 at 2.00 leaves 6 worth 12.00, and its own layer is empty. A return of 3
    // brings stock to 13 worth 26.00 and opens a layer of 3. An uncontrolled item keeps no stock
    // or layers, but its movement is still written with the cost of 8.00.
    const Case cases[] = {
        {true, true, "4", "8.00", "6.00", "12.00", "8.00", "0.00", {"6.00/6.00", "0.00/0.00"}, true},
        {true, false, "-3", "-6.00", "13.00", "26.00", "6.00", "3.00", {"10.00/10.00", "3.00/3.00"}, false},
        {false, true, "4", "8.00", "0.00", "0.00", "8.00", "0.00", {"0.00/0.00"}, false},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k);
        const std::string code = add_item("LINE-" + std::to_string(k++));
        if (c.controlled) {
            receive(code, "10", "2.00");
        } else {
            item(code).replace(sc_st::st_control, Value("N"));
        }
        code_record(code).replace(sc_sf::sf_status, Value("A"));  // archived: the line makes it live
        const LineMovement m = line(code, c.qty, c.value);
        // The stock:: prefix picks the ledger call, not the fixture's helper of the same name.
        const Result<Moved> moved = c.sale ? stock::issue(book(), m) : take_back(book(), m);
        ASSERT_TRUE(moved) << moved.reason();
        EXPECT_EQ(moved->low_stock_due, c.low_stock_due);
        EXPECT_EQ(stock(code), n(c.stock));
        EXPECT_EQ(total_cost(code), n(c.total));
        db::Cursor& mo = movement(moved->mref);
        // The movement's quantity has the opposite sign to the line's, since a sale takes stock
        // out, while its cost is positive for both a sale and a return.
        EXPECT_EQ(mo.number(sc_mo::mo_qty), -n(c.qty));
        EXPECT_EQ(mo.number(sc_mo::mo_cost), n(c.mo_cost));
        EXPECT_EQ(mo.integer(sc_mo::mo_type), c.sale ? sold : returned_from_customer);
        EXPECT_EQ(mo.number(sc_mo::mo_qtyfifo), n(c.layer));
        EXPECT_EQ(mo.text(sc_mo::mo_tcode), "      T1");
        EXPECT_EQ(layers(code), c.layers);
        if (c.sale) {
            EXPECT_EQ(item(code).date(sc_st::st_sdate), d(2025, 3, 10));
        }
        EXPECT_EQ(code_record(code).trimmed(sc_sf::sf_status), "");
        // The line's sale (or return) in the item's yearly totals, at its selling value.
        Decimal sqty, sval;
        // Sums the item's rows over all years, so the check doesn't depend on which year the line
        // falls in. A return counts as a negative sale: -3 and -12.00.
        table("sc_to").set_order(data::sc_to::by_item_year);
        table("sc_to").scan(code, [&](db::Cursor& r) {
            sqty = sqty + r.number(data::sc_to::to_sqty);
            sval = sval + r.number(data::sc_to::to_sval);
            return true;
        });
        EXPECT_EQ(sqty, n(c.qty));
        EXPECT_EQ(sval, m.line_value);
    }
}

// A document's lines issue their items one after the other, so an item's layers are known
// from its last issue while only other items' movements were written since; whatever
// else was written meanwhile, the next issue takes the item's layers as they are stored.
TEST_F(LedgerCallsTest, EachLineTakesItsItemsLayersAsStoredWhateverWasWrittenSinceItsLastIssue) {
    struct Case {
        const char* what;
        // Runs between the two documents. It is given the other item's code and the record number
        // of the first item's oldest receipt.
        std::function<void(const std::string& other, int64_t oldest)> between;
        std::vector<std::string> layers;  // the item's two receipts, then its two issues
    };
    // Leaves 1 on the receipt's FIFO layer behind the issue call's back. The ASSERT leaves just
    // this lambda when it fails, so the case itself runs on.
    auto lower_oldest = [](db::Cursor& mo, int64_t oldest) {
        ASSERT_TRUE(mo.go(oldest));
        mo.replace(sc_mo::mo_qtyfifo, Value(n("1")));
    };
    auto issue_line = [&](const std::string& code, const char* qty) {
        ASSERT_TRUE(stock::issue(book(), line(code, qty, "2.00")));
    };
    // Two issues of 2 take 4 from the older receipt for FIFO and 4 from the newer one for LIFO, so
    // each has 6 left on one side and 10 on the other.
    const std::vector<std::string> untouched = {"6.00/10.00", "10.00/6.00", "0.00/0.00", "0.00/0.00"};
    // The first issue leaves 8 on the older receipt's FIFO layer, which is then lowered to 1. The
    // second issue takes that 1 and another 1 from the newer receipt, leaving 0 and 9. LIFO isn't
    // touched by the change and ends as in the other list.
    const std::vector<std::string> lowered = {"0.00/10.00", "9.00/6.00", "0.00/0.00", "0.00/0.00"};
    const Case cases[] = {
        {"the other item issued", [&](const std::string& other, int64_t) { issue_line(other, "1"); }, untouched},
        {"the other item taken back",
         [&](const std::string& other, int64_t) { ASSERT_TRUE(take_back(book(), line(other, "-1", "-2.00"))); },
         untouched},
        {"the other item issued, then the item's layer lowered through another work area",
         [&](const std::string& other, int64_t oldest) {
             issue_line(other, "1");
             lower_oldest(table("sc_mo"), oldest);
         },
         lowered},
        {"the other item issued, then the item's layer lowered by another connection",
         [&](const std::string& other, int64_t oldest) {
             issue_line(other, "1");
             // A second environment on the same folders stands in for another connection to the
             // same data.
             db::Environment env;
             env.folders() = environment().folders();
             db::DataSession s(env);
             lower_oldest(s.open("sc_mo"), oldest);
         },
         lowered},
        {"the item's layer lowered, then the other item issued, in one transaction",
         [&](const std::string& other, int64_t oldest) {
             // Here the layer is lowered before the other item's issue, so the latest movement
             // written is an ordinary one and the change lies behind it. The next issue must still
             // see it.
             db::Transaction t(table("sc_mo").database());
             lower_oldest(table("sc_mo"), oldest);
             issue_line(other, "1");
             t.commit();
         },
         lowered},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = add_item("DOC-" + std::to_string(k++)), other = add_item("DOC-" + std::to_string(k++));
        // The reference of the older receipt is kept because its record number is looked up from
        // it later.
        const std::string oldest = receive(code, "10", "2.00", d(2025, 1, 1)).value();
        receive(code, "10", "3.00", d(2025, 2, 1));
        receive(other, "10", "2.00", d(2025, 1, 1));
        // A document of both items, and after what came between, another.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) c.between(other, movement(oldest).recno());
            db::Transaction t(table("sc_mo").database());
            // The item goes first and the other item second, so when the next round starts another
            // item's movement has been written since this item's last issue.
            issue_line(code, "2");
            issue_line(other, "2");
            t.commit();
        }
        EXPECT_EQ(layers(code), c.layers);
    }
}

// Tries each call with an item or movement that doesn't exist, then compares counts, stock and the
// receipt with what was there before.
TEST_F(LedgerCallsTest, RefusedCallsLeaveStockAsItWas) {
    const std::string code = add_item("KEPT");
    const std::string mref = receive(code, "5", "1.00").value();
    const int64_t moves = count("sc_mo"), logged = count("sc_md");
    // No item has this code, so both line calls must refuse before a movement is written.
    EXPECT_FALSE(stock::issue(book(), line("     999", "1", "1.00")));
    EXPECT_FALSE(take_back(book(), line("     999", "-1", "-1.00")));
    EXPECT_FALSE(hand_over_movement(book(), "NOSUCH", "    C002", "      T2", d(2025, 4, 1)));
    EXPECT_FALSE(revise_movement(book(), "NOSUCH", MovementRevision{}));
    EXPECT_FALSE(drop_movement(book(), "NOSUCH", true));
    EXPECT_EQ(count("sc_mo"), moves);
    EXPECT_EQ(count("sc_md"), logged);
    EXPECT_EQ(stock(code), n("5"));
    EXPECT_EQ(movement(mref).number(sc_mo::mo_qty), n("5"));
}

// Takes four issues of one document through the ways an edit can treat them: one handed over, two
// revised and one dropped. The header is brought into line after them.
TEST_F(LedgerCallsTest, EditedDocumentsMovementsHandedOverRevisedAndDropped) {
    const std::string code = add_item("EDIT");
    receive(code, "10", "2.00");
    const std::string href = open_document(book(), {.dref = "Invoice 7", .date = d(2025, 3, 10), .type = sold,
                                                    .acode = "    C001", .dcode = "", .tcode = "      T1", .source = "SL"});
    const std::string kept = stock::issue(book(), line(code, "2", "4.00", href))->mref;
    const std::string revised = stock::issue(book(), line(code, "1", "2.00", href))->mref;
    const std::string priced = stock::issue(book(), line(code, "1", "2.00", href))->mref;
    const std::string dropped = stock::issue(book(), line(code, "1", "2.00", href))->mref;

    // Handed over: the new version's party, transaction and date; redated only when it moved.
    EXPECT_TRUE(*hand_over_movement(book(), kept, "    C002", "      T2", d(2025, 3, 12)));
    EXPECT_FALSE(*hand_over_movement(book(), kept, "    C002", "      T2", d(2025, 3, 12)));
    EXPECT_EQ(movement(kept).text(sc_mo::mo_acode), "    C002");
    EXPECT_EQ(movement(kept).date(sc_mo::mo_date), d(2025, 3, 12));

    // Revised: a changed quantity rewrites the figures and the type; the same quantity and
    // cost only the price and date. Either way the edit is logged.
    MovementRevision r{.scode = code, .href = href, .acode = "    C002", .tcode = "      T2", .trace = "F",
                       .edit_date = d(2025, 3, 12), .edit_time = "10:00:00", .edit_who = "ED", .edit_code = "      E1",
                       .qty = n("2"), .cost = n("4.00"), .cost_price = n("2.00"), .cost_per = 1,
                       .price = n("5.00"), .per = 1, .date = d(2025, 3, 12)};
    // The quantity is the movement's own, so 2 means stock coming in. The stored movement was -1,
    // and the change of sign turns its type from a sale into a return.
    ASSERT_TRUE(revise_movement(book(), revised, r));
    EXPECT_EQ(movement(revised).number(sc_mo::mo_qty), n("2"));
    EXPECT_EQ(movement(revised).integer(sc_mo::mo_type), returned_from_customer);
    EXPECT_EQ(movement(revised).trimmed(sc_mo::mo_edwho), "ED");
    // -1 at a cost of 2.00 is what this movement already holds, so just the price and date are
    // rewritten and it remains a sale.
    r.qty = n("-1"), r.cost = n("2.00"), r.price = n("6.00");
    ASSERT_TRUE(revise_movement(book(), priced, r));
    EXPECT_EQ(movement(priced).number(sc_mo::mo_price), n("6.00"));
    EXPECT_EQ(movement(priced).integer(sc_mo::mo_type), sold);
    // Both revisions are logged, though the second left the quantity and cost alone.
    EXPECT_EQ(history("E"), 2);

    // Dropping answers with the item's code, which tells the caller whose stock was affected.
    EXPECT_EQ(drop_movement(book(), dropped, true), code);
    EXPECT_EQ(history("D"), 1);
    retag_document(book(), href, "    C002", "      T2", d(2025, 3, 12));
    EXPECT_EQ(record(mh::by_href, href).text(mh::mh_tcode), "      T2");
    EXPECT_EQ(record(mh::by_href, href).date(mh::mh_date), d(2025, 3, 12));
    // The revision and the drop changed quantities in the middle of the item's history, so the
    // item is rebalanced before the strict stock check is turned on.
    ASSERT_TRUE(sc_stock_rebalance(book(), code));
    stock_check.strict = true;
}

}  // namespace
}  // namespace acc::stock::testing
