// The order list's rows (which orders each filter takes, in which order, the supplier
// column, the limit) and the owner's delete and invoice status calls: a delete keeps the
// quantity on order and refuses an order goods were received or invoiced against.
#include <gtest/gtest.h>

#include "purchase/po_list.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;

class PoListTest : public acc::testing::PurchaseOrderTest {
protected:
    // The order is made with status 1 and the wanted status is then written straight into the
    // header, so a test can put statuses such as 0 or 9 on file without the calls that would lead
    // to them.
    std::string with_status(int status, Date date, const std::string& acode = {}) {
        const std::string code = order({.acode = acode, .status = 1, .date = date});
        header(code).replace(po_th::th_status, Value(Decimal(status)));
        return code;
    }
    // Keeps the order of the rows, so a comparison checks the sorting as well as the selection.
    std::vector<std::string> codes(const PoListQuery& q) {
        std::vector<std::string> out;
        for (const PoListRow& r : po_list_rows(book(), q).rows) out.push_back(text::trim(r.pcode));
        return out;
    }
};

TEST_F(PoListTest, EachFilterTakesItsStatusesAndNeverAPreviewCopy) {
    // Orders 1 to 8 have the statuses 0 to 6 and 9, one a day in that order.
    const int statuses[] = {0, 1, 2, 3, 4, 5, 6, 9};
    // Order n gets the n-th status, so the codes in the lists below are one above the status,
    // except order 8 with status 9. Order 1, the preview copy, is in none of them.
    for (int i = 0; i < 8; ++i) with_status(statuses[i], d(2025, 3, 1 + i));
    const std::vector<std::string> all_but_preview = {"2", "3", "4", "5", "6", "7", "8"};
    struct Case {
        int type;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {1, {"3", "4", "7"}},                       // current: on order, part received, on hold
        {2, {"2", "3", "4", "5", "7", "8"}},        // all but cancelled
        {3, all_but_preview},
        {4, {"2"}}, {5, {"3"}}, {6, {"4"}}, {7, {"5"}}, {8, {"6"}},
    };
    // Each filter runs once over all dates and once over a range that covers every order. Dates
    // rise with the codes here, so both sort orders give the same list.
    for (const Case& c : cases) {
        EXPECT_EQ(codes({.type = c.type, .all_dates = true}), c.listed) << c.type;
        EXPECT_EQ(codes({.type = c.type, .from = d(2025, 3, 1), .to = d(2025, 3, 31)}), c.listed) << c.type;
    }
    // Status 9 shows as the seventh text; its invoice status outside 1 to 3 as unknown.
    header(order_code("8")).replace(po_th::th_instat, Value(Decimal(0)));
    const PoList l = po_list_rows(book(), {.type = 3, .all_dates = true});
    ASSERT_EQ(l.rows.size(), 7u);
    // The last row is order 8, since all dates are listed by code. The row carries 7 in place of
    // the stored 9, and the text columns are cut at their fixed offsets, 39 for the status and 137
    // for the invoice status.
    EXPECT_EQ(l.rows.back().status, 7);
    EXPECT_EQ(po_list_row_text(book(), l.rows.back()).substr(39, 13), "Unknown      ");
    EXPECT_EQ(po_list_row_text(book(), l.rows.back()).substr(137, 13), "Unknown?     ");
}

TEST_F(PoListTest, DatesOrderByDateThenCodeAllDatesByCodeAndAWrongRangeIsEmpty) {
    with_status(2, d(2025, 3, 9));   // 1
    with_status(2, d(2025, 3, 2));   // 2
    with_status(2, d(2025, 3, 9));   // 3
    with_status(2, d(2024, 12, 31)); // 4
    EXPECT_EQ(codes({.type = 3, .all_dates = true}), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Both ends of the range count: order 2 lies on the first day, orders 1 and 3 on the last,
    // where the code decides between them.
    EXPECT_EQ(codes({.type = 3, .from = d(2025, 3, 2), .to = d(2025, 3, 9)}), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(codes({.type = 3, .from = d(2025, 3, 3), .to = d(2025, 3, 8)}), std::vector<std::string>{});
    // A start after the end is not swapped round; it lists nothing.
    EXPECT_EQ(codes({.type = 3, .from = d(2025, 3, 9), .to = d(2025, 3, 2)}), std::vector<std::string>{});
}

TEST_F(PoListTest, TheSupplierColumnAndTheRowLaidOutByColumn) {
    const std::string stopped = supplier("STOP", "Stopped Supplies", 2, 30);
    // The replace writes to the record the cursor stands on, here the supplier just added, so it
    // has to come before anything that moves the pl_ac cursor.
    tables("pl_ac").replace("ac_status", Value(Decimal(3)));
    const std::string a = with_status(2, d(2025, 3, 1));
    const std::string b = with_status(2, d(2025, 3, 2), stopped);
    // No supplier has this code, so the row must still be listed, with "Unknown?" as the name and
    // eight blanks as the account.
    const std::string c = with_status(2, d(2025, 3, 3), "  999999");
    const std::string e = with_status(2, d(2025, 3, 4), stopped);
    // This order also belongs to the stopped supplier, but an alternative address wins: its first
    // line, trimmed, is shown with (ALT) and the [STP] mark is dropped.
    header(e).replace(po_th::th_altaddr, Value("  Yard 4 \r\nMill Lane"));
    header(a).replace({{po_th::th_value, Value(Decimal::parse("1234.5"))}, {po_th::th_weight, Value(Decimal::parse("2.5"))},
                       {po_th::th_solvent, Value(Decimal::parse("0.75"))}, {po_th::th_ddate, Value(d(2025, 4, 30))},
                       {po_th::th_dept, Value("SALES")}, {po_th::th_cwho, Value("ANNE")},
                       {po_th::th_auth_by, Value("BOSS")}, {po_th::th_desc, Value("Copier paper")}});
    const PoList l = po_list_rows(book(), {.type = 1, .all_dates = true});
    ASSERT_EQ(l.rows.size(), 4u);
    EXPECT_EQ(l.rows[0].supplier, "Fenwick Paper Mills");
    EXPECT_EQ(text::trim(l.rows[0].accno), "PAPER");
    EXPECT_EQ(l.rows[1].supplier, "[STP] Stopped Supplies");
    EXPECT_EQ(l.rows[2].supplier, "Unknown?");
    EXPECT_EQ(l.rows[2].accno, std::string(8, ' '));
    EXPECT_EQ(l.rows[3].supplier, "Yard 4 (ALT)");
    EXPECT_EQ(l.found, 4);
    const std::string row = po_list_row_text(book(), l.rows[0]);
    // The whole row is compared because the columns are held by padding alone; one character too
    // many in a column shifts all that follow. The value shows two decimals with a thousands
    // separator, the weight four decimals.
    EXPECT_EQ(row,
              "01/03/25 PAPER    Fenwick Paper Mills  On Order      1       Copier paper              1,234.50"
              "          2.5000          0.75  30/04/25  Not Invoiced   SALES     ANNE    BOSS");
    // These offsets tell which column moved when the full comparison fails.
    EXPECT_EQ(row.find("On Order"), 39u);
    EXPECT_EQ(row.find("1       Copier"), 53u);
    EXPECT_EQ(row.find("30/04/25"), 127u);
    EXPECT_EQ(row.find("Not Invoiced"), 137u);
}

TEST_F(PoListTest, AboveTheLimitTheFirstRowsAreKeptAndTotalledWhileEveryOrderIsSeen) {
    for (int i = 0; i < 5; ++i) {
        const std::string code = with_status(2, d(2025, 3, 1 + i));
        header(code).replace(po_th::th_value, Value(Decimal::parse("10.25") + Decimal(i)));
    }
    int seen = 0;
    // The limit of 3 bounds only the rows kept and their total. The callback and the found count
    // go on to the fifth order.
    const PoList l = po_list_rows(book(), {.type = 1, .all_dates = true}, 3, [&](const PoListRow&) { ++seen; });
    EXPECT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.found, 5);
    EXPECT_EQ(seen, 5);
    // 10.25 + 11.25 + 12.25; all five orders would come to 61.25.
    EXPECT_EQ(l.total, Decimal::parse("33.75"));  // the first three only
}

TEST_F(PoListTest, ADeleteTakesTheOutstandingOffTheItemsAndRemovesTheLines) {
    // The third line has no stock code, so the delete has no item to adjust for it and must still
    // remove it.
    const std::string on = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4"}, {"", "1"}}});
    const std::string keep = order({.status = 2, .lines = {{bolt, "3"}}});
    const std::string saved = order({.status = 1, .lines = {{bolt, "7"}}});
    // 10 and 3 from the two orders with status 2; the 7 of the order with status 1 is not counted.
    ASSERT_EQ(on_order(bolt), Decimal(13));
    ASSERT_TRUE(po_delete(book(), on));
    EXPECT_EQ(on_order(bolt), Decimal(3));
    EXPECT_EQ(on_order(nut), Decimal(0));
    EXPECT_FALSE(po_read_order(book(), on));
    EXPECT_TRUE(po_read_lines(book(), on).empty());
    // The other order's lines must survive, as both orders hold a line for the same item.
    EXPECT_EQ(po_read_lines(book(), keep).size(), 1u);
    // An order not yet on order holds nothing on order.
    ASSERT_TRUE(po_delete(book(), saved));
    EXPECT_EQ(on_order(bolt), Decimal(3));
    EXPECT_FALSE(po_read_order(book(), saved));
}

TEST_F(PoListTest, AnOrderWithGoodsReceivedOrInvoicedIsNotDeleted) {
    const std::string received = order({.status = 2, .lines = {{bolt, "10"}, {nut, "2"}}});
    const std::string invoiced = order({.status = 2, .lines = {{nut, "5"}}});
    ASSERT_TRUE(po_receive_line(book(), {.pcode = received, .lcode = "2", .date = d(2025, 3, 20),
                                         .quantity = Decimal(1), .each = Decimal(1), .outstanding = Decimal(2)}));
    // Nothing has been received here, so the invoiced quantity alone must block the delete.
    ASSERT_TRUE(po_invoice_line(book(), invoiced, "1", Decimal(1)));
    // Taken after the receipt and the invoice, so that any later difference comes from a refused
    // delete. The loop also tries a code that is not on file.
    const std::string before = snapshot({"po_th", "po_td", "po_qr", "sc_st"});
    for (const std::string& code : {received, invoiced, std::string("  424242")}) {
        const Result<bool> r = po_delete(book(), code);
        EXPECT_FALSE(r) << code;
        EXPECT_FALSE(r.reason().empty());
    }
    EXPECT_EQ(snapshot({"po_th", "po_td", "po_qr", "sc_st"}), before);
}

TEST_F(PoListTest, TheInvoiceStatusIsSetByHandWithinOneToThree) {
    const std::string code = order({.status = 2, .lines = {{bolt, "1"}}});
    ASSERT_TRUE(po_set_invoice_status(book(), code, 3));
    EXPECT_EQ(header(code).integer(po_th::th_instat), 3);
    // Setting the status also stamps the header with the user, padded to the field's six
    // characters.
    EXPECT_EQ(header(code).text(po_th::th_uwho), text::pad_right(book().user, 6));
    for (int wrong : {0, 4}) EXPECT_FALSE(po_set_invoice_status(book(), code, wrong));
    EXPECT_FALSE(po_set_invoice_status(book(), "  424242", 2));
    // Still 3 after the refused values 0 and 4, the nearest ones outside the range.
    EXPECT_EQ(header(code).integer(po_th::th_instat), 3);
}

}  // namespace
}  // namespace acc::purchase
