// Purchase orders through their owner: the rows carry every field and hold the widest
// amounts, order numbers never repeat, and receipts, invoicing and cancelling keep the
// lines, the statuses and the items' quantity on order together; a refusal writes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/db/database.h"
#include "purchase/po_settings.h"
#include "support/purchase_order_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;
inline Decimal n(const char* t) { return Decimal::parse(t); }

class PoOwnerTest : public acc::testing::PurchaseOrderTest {
protected:
    // Collects the field names of a row and fails on a name assigned twice, which the set alone
    // would hide.
    static std::set<std::string> names(const std::vector<db::Assignment>& row) {
        std::set<std::string> out;
        for (const auto& [field, value] : row) EXPECT_TRUE(out.insert(std::string(field)).second) << field;
        return out;
    }
    // The table's own field names. Comparing them with those of a row catches a field missing from
    // either side, so a field added to the layout must also be added to the record's row.
    static std::set<std::string> layout(const std::string& table) {
        std::set<std::string> out;
        for (const db::FieldDef& f : db::Layouts::instance().get(table).fields) out.insert(f.name);
        return out;
    }
    // `shown`: what the caller showed as outstanding on the line.
    GoodsIn goods(const std::string& pcode, int lcode, const char* qty, const char* shown, bool more = false) {
        // The line code is passed without padding, and more_confirmed stands for the user's
        // consent to receive more than is outstanding.
        return {.pcode = pcode, .lcode = std::to_string(lcode), .date = d(2025, 3, 20), .quantity = n(qty),
                .each = n("2.50"), .del_no = "DN-1", .outstanding = n(shown), .more_confirmed = more};
    }
    // Covers headers, lines, receipts and stock data, the tables in which a refused call could
    // leave half its work.
    std::string all_tables() { return snapshot({"po_th", "po_td", "po_qr", "sc_st"}); }
};

TEST_F(PoOwnerTest, EveryRowCarriesEveryFieldAndTheWidestAmountsRoundTrip) {
    EXPECT_EQ(names(OrderHeader{}.row()), layout("po_th"));
    EXPECT_EQ(names(OrderLine{}.row()), layout("po_td"));
    EXPECT_EQ(names(Receipt{}.row()), layout("po_qr"));

    // The values sit at the edge of their fields: nine digits before the point when positive,
    // eight when negative, because the sign takes a place.
    OrderHeader h{.pcode = "      41", .status = 5, .instat = 2, .type = 4, .stock = "Y", .acode = paper,
                  .ocode = "      77", .odate = d(2025, 3, 1), .ddate = d(2025, 3, 9), .otime = "09:15",
                  .desc = "Job 12", .value = n("999999999.99"), .tax = n("-99999999.99"), .cvalue = n("12.34"),
                  .curr = "EUR", .daddr = "Yard\r\nUnit 4", .notes = "Call first", .dispute = "N", .name = "A. Client",
                  .nlcode = 1000, .weight = n("12345.6789"), .solvent = n("1.25"), .cdate = d(2025, 3, 1),
                  .ctime = "09:15:02", .cwho = "ANNE"};
    OrderLine l{.pcode = "      41", .line = "999", .lcode = " 999", .curr = "EUR", .qty_ord = n("12.5"),
                .qty_rec = n("2"), .qty_inv = n("1"), .desc = "BOLT", .taxcode = 99, .ceach = n("1.234567"),
                .cvalue = n("-99999999.99"), .each = n("99999.123456"), .value = n("999999999.99"), .scode = bolt,
                .sell = n("3.5"), .jitem = "  7", .weight = n("0.0125"), .suoi = n("50"), .bins = "A1:B2",
                .cncode = "73181558", .cmeth = "BDS", .icode = "      55"};
    // The receipt names another item than its line does, so the check on its stock code below
    // shows that it is read from the receipt and not taken from the line.
    Receipt r{.pcode = "      41", .lcode = " 999", .date = d(2025, 3, 20), .each = n("1.234567"),
              .qty_rec = n("2"), .del_no = "DN-99", .mref = "     321", .scode = nut};
    // The rows are appended directly, past the owner's calls, so only the writing and reading of
    // records is tested.
    tables("po_th").append(h.row());
    tables("po_td").append(l.row());
    tables("po_qr").append(r.row());
    // The stored code is padded to eight characters, but the reads accept it as a plain "41".
    const OrderHeader h2 = *po_read_order(book(), "41");
    const std::vector<OrderLine> l2 = po_read_lines(book(), "41");
    const std::vector<Receipt> r2 = po_read_receipts(book(), "41", "999");
    // The sizes are asserted first because the checks below index the first element.
    ASSERT_EQ(l2.size(), 1u);
    ASSERT_EQ(r2.size(), 1u);
    EXPECT_EQ(h2.value, h.value);
    EXPECT_EQ(h2.tax, h.tax);
    EXPECT_EQ(h2.weight, h.weight);
    EXPECT_EQ(h2.nlcode, 1000);
    EXPECT_EQ(h2.daddr, h.daddr);
    // The one-pass read of an order's lines gives what the record reads.
    db::Cursor& td = tables("po_td");
    td.set_order(po_td::by_order_line);
    // The order code alone is the leading part of the index key, so the seek lands on the order's
    // first line, here its only one.
    ASSERT_TRUE(td.seek("      41"));
    EXPECT_EQ(l2[0], OrderLine::read(td));
    EXPECT_EQ(l2[0].cvalue, l.cvalue);
    EXPECT_EQ(l2[0].each, l.each);
    EXPECT_EQ(l2[0].taxcode, 99);
    EXPECT_EQ(text::trim(l2[0].cmeth), "BDS");
    EXPECT_EQ(r2[0].each, r.each);
    EXPECT_EQ(r2[0].scode, nut);
    // What was read writes the same record again.
    OrderHeader copy = h2;
    // A second record is written from what was read, under a new code because the first is still
    // on file. The code is then put back for the comparison, so any other field that changes
    // between reading and writing shows up as a difference.
    copy.pcode = "      42";
    tables("po_th").append(copy.row());
    OrderHeader back = *po_read_order(book(), "42");
    back.pcode = h2.pcode;
    EXPECT_EQ(back, h2);
}

TEST_F(PoOwnerTest, OrderNumbersSkipCodesOnFile) {
    // The counter stands below orders already on file.
    tables("po_th").append(OrderHeader{.pcode = "       2", .status = 1}.row());
    tables("po_th").append(OrderHeader{.pcode = "       5", .status = 1}.row());
    // 1 is free and is handed out. The next number, 2, is on file, and the result is 6: the search
    // goes past the highest code on file and does not fill the gap at 3 and 4.
    EXPECT_EQ(purchase::po_new_order_code(book()), "       1");
    EXPECT_EQ(purchase::po_new_order_code(book()), "       6");
    // Order 6 was never filed, yet 7 follows, so a number counts as used once it has been handed
    // out.
    EXPECT_EQ(purchase::po_new_order_code(book()), "       7");
}

// Three workstations number orders at once while the order settings are open in this one:
// no number is handed out twice, and the settings' save afterwards leaves the counter.
TEST_F(PoOwnerTest, ProcessesTakingOrderNumbersAtOnceNeverShareOne) {
    constexpr int children = 3, each = 15;
    frame::SlotValues loaded;
    // Loaded before any child runs, so these values date from before the 45 numbers are taken.
    PoSettings open = load_po_settings(book(), loaded);
    // The pipe is a starting gate. Nothing is written to it; each child waits in read until the
    // last write end is closed and then sees the end of the file.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> pids;
    for (int i = 0; i < children; ++i) {
        const frame::CompanyContext company = co->company;
        const pid_t pid = fork();
        if (pid == 0) {
            // The child inherits its own copy of the write end. Were it left open, the read below
            // would never reach the end of the file and the child would wait for ever.
            close(gate[1]);
            // Stays 2 when the read fails or an exception is caught, and becomes 0 only after all
            // 15 orders are committed.
            int rc = 2;
            try {
                // Each child opens its own books and session on the shared directory, as another
                // workstation would, and does not work through the parent's database objects
                // copied by the fork.
                acc::testing::TestBooks other(dir.path(), "OTHER" + std::to_string(i));
                other.company = company;
                db::DataSession data(other.env);
                const frame::Book bk = other.book(data, "child");
                db::Cursor& th = data.open("po_th");
                char b;
                if (::read(gate[0], &b, 1) == 0) {
                    for (int k = 0; k < each; ++k) {
                        // Taking the number and appending its header form one transaction, so both
                        // are committed together before the next number is taken.
                        db::Transaction tx(th.database());
                        th.append(OrderHeader{.pcode = po_new_order_code(bk), .status = 1, .instat = 1}.row());
                        tx.commit();
                    }
                    rc = 0;
                }
            } catch (const std::exception& e) {
                fprintf(stderr, "child: %s\n", e.what());
            }
            // Ends the child without destructors or exit handlers, which belong to the parent, and
            // keeps it from running on into the rest of the test.
            _exit(rc);
        }
        pids.push_back(pid);
    }
    // The parent does not read from the gate; closing its write end next is what releases the
    // children.
    close(gate[0]);
    close(gate[1]);  // all start together
    // Every child is waited for before the table is scanned, so the scan sees all their orders.
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> codes;
    db::Cursor& th = tables("po_th");
    th.set_order(po_th::by_code);
    th.scan("", [&](db::Cursor& r) {
        // The insert fails on a code already seen, which is how a number handed out twice would
        // show.
        EXPECT_TRUE(codes.insert(r.text(po_th::th_pcode)).second) << r.text(po_th::th_pcode);
        return true;
    });
    EXPECT_EQ(codes.size(), static_cast<size_t>(children * each));
    // Codes are right-aligned in eight characters, so the last string in the set is also the
    // highest number. With 45 different codes, a highest of 45 means that no number was skipped.
    EXPECT_EQ(*codes.rbegin(), "      45");
    open.cost_method = 3;
    // Saves with the values loaded before the children ran and one changed setting, so there is
    // something to write; numbering must still go on at 46.
    ASSERT_TRUE(save_po_settings(book(), loaded, open));
    EXPECT_EQ(po_new_order_code(book()), "      46");
}

TEST_F(PoOwnerTest, ReceiptsRaiseTheLineMoveTheStatusAndTakeOnlyWhatWasOutstandingOffOrder) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4", "0.40"}}});
    ASSERT_EQ(on_order(bolt), n("10"));

    // 6 of 10 arrive, so the line keeps 4 outstanding and the item's quantity on order falls from
    // 10 to 4.
    ASSERT_TRUE(po_receive_line(book(), goods(po, 1, "6", "10")));
    EXPECT_EQ(line(po, 1).number(po_td::td_qty_rec), n("6"));
    EXPECT_EQ(header(po).integer(po_th::th_status), part_received);
    EXPECT_EQ(header(po).date(po_th::th_ldate), d(2025, 3, 20));
    EXPECT_EQ(on_order(bolt), n("4"));

    // More arrives than was still ordered: only the 4 outstanding come off.
    ASSERT_TRUE(po_receive_line(book(), goods(po, 1, "7", "4", true)));
    // The line records all 13 received, although 10 were ordered, while the item's quantity on
    // order stops at 0 and does not fall to -3.
    EXPECT_EQ(line(po, 1).number(po_td::td_qty_rec), n("13"));
    EXPECT_EQ(on_order(bolt), n("0"));
    EXPECT_EQ(header(po).integer(po_th::th_status), part_received);

    ASSERT_TRUE(po_receive_line(book(), goods(po, 2, "4", "4")));
    EXPECT_EQ(header(po).integer(po_th::th_status), completed);
    EXPECT_EQ(on_order(nut), n("0"));
    const std::vector<Receipt> rs = po_read_receipts(book(), po, "1");
    ASSERT_EQ(rs.size(), 2u);
    // Each receipt has a record of its own with the full quantity that arrived, 7, not just the 4
    // that were outstanding.
    EXPECT_EQ(rs[1].qty_rec, n("7"));
    EXPECT_EQ(text::trim(rs[1].del_no), "DN-1");
}

TEST_F(PoOwnerTest, InvoicingAndTakingBackFollowWhatStaysInvoiced) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}, {nut, "4", "0.40"}}});
    struct Step {
        bool back;
        int lcode;
        const char* qty;
        const char* line_now;
        int instat;
    };
    for (const Step& s : {Step{false, 1, "10", "10", part_invoiced}, Step{false, 2, "4", "4", fully_invoiced},
                          Step{true, 2, "1", "3", part_invoiced}, Step{true, 1, "25", "0", part_invoiced},
                          Step{false, 1, "3", "3", part_invoiced}, Step{true, 1, "3", "0", part_invoiced},
                          Step{true, 2, "3", "0", not_invoiced}}) {
        const auto r = s.back ? po_uninvoice_line(book(), po, std::to_string(s.lcode), n(s.qty))
                              : po_invoice_line(book(), po, std::to_string(s.lcode), n(s.qty));
        // An assertion, because a failed step would make every later figure wrong.
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(line(po, s.lcode).number(po_td::td_qty_inv), n(s.line_now)) << s.lcode << " " << s.qty;
        EXPECT_EQ(header(po).integer(po_th::th_instat), s.instat) << s.lcode << " " << s.qty;
    }
}

TEST_F(PoOwnerTest, CancellingTakesWhatWasOutstandingOffOnlyForAnOrderOnOrder) {
    const std::string on = order({.status = 2, .lines = {{bolt, "10"}}});
    // The comment line has neither item nor quantity, and cancelling must cope with it.
    const std::string not_yet = order({.status = 1, .lines = {{bolt, "5"}, {"", "0", "0", "Comment"}}});
    ASSERT_TRUE(po_receive_line(book(), goods(on, 1, "3", "10")));
    ASSERT_TRUE(po_cancel_order(book(), not_yet));
    // 10 ordered less 3 received. The cancelled order was not yet on order, so its 5 are not taken
    // off; doing so would leave 2.
    EXPECT_EQ(on_order(bolt), n("7"));
    ASSERT_TRUE(po_cancel_order(book(), on));
    // Only the 7 still outstanding come off; taking the 10 ordered would leave -3.
    EXPECT_EQ(on_order(bolt), n("0"));
    EXPECT_EQ(header(on).integer(po_th::th_status), cancelled);
    EXPECT_EQ(header(on).date(po_th::th_udate), book().now().date());
}

TEST_F(PoOwnerTest, RefusalsNameTheOrderAndLineAndWriteNothing) {
    const std::string po = order({.status = 2, .lines = {{bolt, "10"}}});
    const std::string not_yet = order({.status = 1, .lines = {{bolt, "5"}}});
    const std::string done = order({.status = 4, .lines = {{nut, "1"}}});
    struct Case {
        const char* what;
        // Held as a function so that the call runs inside the loop, after the tables have been
        // recorded.
        std::function<Result<bool>()> call;
        const char* says;
    };
    // All cases use the same three orders, which works only because a refusal changes nothing. The
    // outstanding quantity shown must agree with the line before an excess is considered: 12 shown
    // against 10 is reported as another user's receipt, while 11 received against a correct 10
    // asks for confirmation.
    const Case cases[] = {
        {"unknown order", [&] { return po_receive_line(book(), goods("404", 1, "1", "10")); }, "404 could not be found"},
        {"preview copy", [&] { return po_cancel_order(book(), "99999999"); }, "could not be found"},
        {"unknown line", [&] { return po_receive_line(book(), goods(po, 2, "1", "10")); }, "Line 2 of purchase order 1"},
        {"line above 999", [&] { return po_invoice_line(book(), po, "1000", n("1")); }, "lines 1 to 999"},
        {"not on order", [&] { return po_receive_line(book(), goods(not_yet, 1, "1", "5")); }, "is not on order"},
        {"completed", [&] { return po_receive_line(book(), goods(done, 1, "1", "1")); }, "is not on order"},
        {"quantity too wide", [&] { return po_receive_line(book(), goods(po, 1, "99999999999", "10")); },
         "quantity received of line 1 of purchase order 1 is too large"},
        {"no quantity", [&] { return po_receive_line(book(), goods(po, 1, "0", "10")); }, "too large"},
        {"invoiced too wide", [&] { return po_invoice_line(book(), po, "1", n("99999999999")); }, "too large"},
        {"cancelled twice", [&] { return po_cancel_order(book(), done); }, "is completed already"},
        // What the caller showed is no longer what the line has outstanding.
        {"received meanwhile", [&] { return po_receive_line(book(), goods(po, 1, "1", "12")); },
         "Line 1 of purchase order 1 was received by another user: 10 is outstanding now."},
        {"more than outstanding unconfirmed", [&] { return po_receive_line(book(), goods(po, 1, "11", "10")); },
         "You are receiving 11 against 10 outstanding on line 1."},
        {"dated before every period", [&] { GoodsIn g = goods(po, 1, "1", "10"); g.date = d(1900, 1, 1);
                                             return po_receive_line(book(), g); }, "Valid date required"},
        {"dated after every period", [&] { GoodsIn g = goods(po, 1, "1", "10"); g.date = d(2999, 12, 31);
                                            return po_receive_line(book(), g); }, "Valid date required"},
    };
    for (const Case& c : cases) {
        // Recorded afresh for each case, so a write is blamed on the call that made it.
        const std::string before = all_tables();
        const Result<bool> r = c.call();
        EXPECT_FALSE(r) << c.what;
        // Only part of the message is looked for; the full reason is printed when it is missing.
        EXPECT_NE(r.reason().find(c.says), std::string::npos) << c.what << ": " << r.reason();
        EXPECT_EQ(all_tables(), before) << c.what;
    }
}

TEST_F(PoOwnerTest, TheStockCheckCatchesAHandBrokenQuantityOnOrder) {
    order({.status = 2, .lines = {{bolt, "10"}}});
    order({.status = 1, .lines = {{nut, "3"}}});
    // The check must find nothing first: nut has 3 on an order with status 1, which do not count
    // as on order.
    EXPECT_TRUE(acc::testing::stock_problems(environment()).empty());
    db::Cursor& st = tables("sc_st");
    st.set_order(data::sc_st::by_code);
    ASSERT_TRUE(st.seek_exact(nut));
    // Sets nut's quantity on order to the 3 that the uncounted order would give, so the stored
    // figure no longer agrees with the orders.
    st.replace(data::sc_st::st_qty_pop, Value(n("3")));
    const std::vector<std::string> p = acc::testing::stock_problems(environment());
    ASSERT_EQ(p.size(), 1u);
    // The 3 in the message is the false quantity, not an order number; only two orders exist.
    EXPECT_NE(p[0].find("on purchase order 3"), std::string::npos) << p[0];
    // Puts the right figure back, so the books agree again when the test ends.
    st.replace(data::sc_st::st_qty_pop, Value(n("0")));
}

}  // namespace
}  // namespace acc::purchase
