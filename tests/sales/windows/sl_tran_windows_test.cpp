// The allocation amount, allocation list, allocation and delete windows driven as a user
// would: typed amounts and their messages, the listed allocations and their check, the
// unallocation with what it reopens, and the delete's refusals and captions.
#include <gtest/gtest.h>

#include "frame/procs/dates.h"
#include "platform/forms/keys.h"
#include "sales/sl_alloc.h"
#include "sales/windows/sl_tran_allocate.h"
#include "sales/windows/sl_tran_delete.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
using forms::Answer;
namespace TH = data::sl_th;
Decimal n(const char* t) { return Decimal::parse(t); }

// Fixture behind all the tests here. It adds the sales windows, further tables, three accounting
// periods and an all-zero user profile to the base fixture. The helpers return transaction codes
// and stored states, so a test can compare what a window shows with what the tables hold.
class SlTranWindowsTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        // Turns an exception that reaches the application's error hook into a test failure naming
        // the place, so a window that breaks part way cannot pass unnoticed.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"sl_tc", "sl_to", "nl_th", "nl_ac", "nl_ap", "ac_st", "sc_sf",
                              "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "nl_pd"})
            create(t);
        // The count is tested before each append, so rows already present count towards the 460
        // and a table that is long enough is left alone.
        for (db::Cursor& st = ds->open("ac_st"); st.reccount() < 460;) st.append({});
        change_company(*app, [&](frame::CompanyContext& c) {
            // January closed, February and March open.
            c.app_prds = {frame::period_entry(d(2025, 1, 1), d(2025, 1, 31), "2025", " 1", false),
                          frame::period_entry(d(2025, 2, 1), d(2025, 2, 28), "2025", " 2", true),
                          frame::period_entry(d(2025, 3, 1), d(2025, 3, 31), "2025", " 3", true), "99990101"};
            // Zeros throughout leave the user's rights unrestricted for these tests. The last test
            // sets one position to '1' to take the right to delete away.
            c.user_profile = std::string(100, '0');
        });
    }
    // Turns the record number that sale returns into the code the windows take as parameter. It
    // moves the shared sl_th cursor and leaves it on that record.
    std::string code_of(int64_t rec) {
        db::Cursor& th = ds->get("sl_th");
        th.go(rec);
        return th.text(TH::th_tcode);
    }
    // Reads the state through a data session of its own, so the position and order of the test's
    // cursor in ds stay as they were. A code that is not found gives "gone", which cannot be
    // mistaken for a one-letter state.
    std::string hist(const std::string& code) {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_code);
        return th.seek_exact(code) ? th.trimmed(TH::th_hist) : std::string("gone");
    }
    // The handler has to be set before the call, because the modal window runs inside app->call
    // and user acts on it there. The result is the value the window hands back on closing. The
    // cast is to a reference, so a form of another class throws instead of giving null.
    Value amount_window(std::vector<Value> params, const std::function<void(sl_tran_allocate_amnt&)>& user) {
        ui.on_modal("sl_tran_allocate_amnt", [&](forms::Form& f) { user(dynamic_cast<sl_tran_allocate_amnt&>(f)); });
        return app->call("sl_tran_allocate_amnt", std::move(params));
    }
};

TEST_F(SlTranWindowsTest, AmountWindowSignsAndLimits) {
    struct Case {
        const char* value;
        // Carries the same sign as value, while largest is given without a sign. With 40
        // outstanding and 30 as largest, the box starts at -30.
        const char* outstanding;
        const char* largest;
        const char* starts;  // the smaller of outstanding and largest, against the value's sign
        const char* typed;
        const char* message;  // empty: none
        bool ok_enabled;
        // The amount as text, right-aligned in 16 characters and with the sign opposite to value:
        // 50 typed against 100 comes back as -50.00. It is empty when the window is cancelled.
        const char* handed_back;
    };
    // The two messages tell the limits apart. Typing 35 with 40 outstanding and 30 available
    // breaks only the funds limit, and the text quotes that 30.00. Typing 45 with 40 outstanding
    // and 50 available breaks the other, which is measured against the 40 outstanding and not the
    // full value of 100. The cases keep pointers into these strings, so both must outlive the
    // loop.
    const std::string too_many = "Allocation too large, insufficient funds (30.00) available.  ";
    const std::string too_big = "Allocation too large, you can't enter a value greater than the value of this transaction.  ";
    for (const Case& k : {Case{"100", "100", "500", "-100", "50", "", true, "          -50.00"},
                          {"-100", "-100", "500", "100", "-50", "", true, "           50.00"},
                          {"100", "100", "500", "-100", "0", "", true, "            0.00"},
                          {"100", "40", "30", "-30", "35", too_many.c_str(), false, ""},
                          {"100", "40", "50", "-40", "45", too_big.c_str(), false, ""},
                          {"100", "40", "30", "-30", "30", "", true, "          -30.00"}}) {
        SCOPED_TRACE(std::string(k.typed) + " of " + k.outstanding);
        // Messages pile up over the cases, as one fixture serves the whole loop. The count taken
        // here shows whether this case added one.
        const size_t shown = ui.messages().size();
        const Value v = amount_window({Value(d(2025, 3, 1)), Value("Invoice"), Value("INV1    Desks"), Value(n(k.value)),
                                       Value(n(k.outstanding)), Value(Decimal(0)), Value(n(k.largest))},
                                      [&](sl_tran_allocate_amnt& w) {
                                          EXPECT_EQ(w.caption(), "Specify Amount to Allocate");
                                          EXPECT_EQ(money_of(w.new_allocation().value()), n(k.starts));
                                          app->set_value_as_user(w.new_allocation(), Value(n(k.typed)));
                                          // Focus leaves the amount box before the OK button is
                                          // examined, as it does when a user moves on after
                                          // typing.
                                          app->set_focus(w.cancel_button());
                                          EXPECT_EQ(w.ok_button().enabled(), k.ok_enabled);
                                          // A refused amount leaves OK disabled, so Cancel is then
                                          // the way out. One of the two must be clicked for the
                                          // modal call to return.
                                          app->click(w.ok_button().enabled() ? w.ok_button() : w.cancel_button());
                                      });
        EXPECT_EQ(text_of(v), k.handed_back);
        // message is a plain character pointer, so its first character is tested: an empty text
        // starts with the terminator.
        if (*k.message) {
            ASSERT_GT(ui.messages().size(), shown);
            EXPECT_EQ(ui.last_message()->message.text, k.message);
        } else {
            EXPECT_EQ(ui.messages().size(), shown);
        }
    }
}

// An invoice paid by two payments lists both with positive amounts and balances; the
// whole view of one payment that also paid another invoice shows that invoice too.
TEST_F(SlTranWindowsTest, AllocationListAndItsUnallocation) {
    // The amounts are chosen so that both payments are used up and the invoice is not: 90 goes as
    // 50 and 40, the second payment adds 40, and 20 of the 100 stays outstanding.
    const int64_t inv_rec = sale({c3, "C", invoice, d(2025, 3, 3), "INV2001", "Cabinets", "100.00"});
    const int64_t other_rec = sale({c3, "C", invoice, d(2025, 3, 4), "INV2002", "Chairs", "50.00"});
    const int64_t p1_rec = sale({c3, "C", payment, d(2025, 3, 5), "BACS", "First", "-90.00"});
    const int64_t p2_rec = sale({c3, "C", payment, d(2025, 3, 6), "BACS", "Second", "-40.00"});
    const std::string inv = code_of(inv_rec), other = code_of(other_rec), p1 = code_of(p1_rec), p2 = code_of(p2_rec);
    frame::Book b = app->book(*ds);
    // The order matters. Each call allocates as much as both sides allow, so taking the 100
    // invoice first would use the whole 90 and leave nothing for the other invoice.
    ASSERT_TRUE(sl_allocate(b, p1, other));  // -50 to the other invoice, -40 left
    ASSERT_TRUE(sl_allocate(b, p1, inv));    // -40
    ASSERT_TRUE(sl_allocate(b, p2, inv));    // -40
    auto* w = dynamic_cast<sl_tran_allocate_list_to*>(app->open("sl_tran_allocate_list_to", {Value(inv)}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Transaction Allocation List");
    ASSERT_EQ(w->list().row_count(), 2);
    // Rows are fixed-column text: the kind starts at 10, the reference at 24, the amount at 69 and
    // the transaction code at 87. The payment's share is stored as a negative but listed here as
    // 40.00.
    EXPECT_EQ(text::trim(text::substr(w->list().row(1), 69, 18)), "40.00");
    EXPECT_EQ(text::trim(text::substr(w->list().row(1), 10, 13)), "Payment");
    EXPECT_EQ(w->warning_line().caption(), "");
    EXPECT_EQ(w->dates_line().caption(), "Allocation date used 14/03/25");
    EXPECT_TRUE(w->allocate_button().enabled());

    // Ticking the box rebuilds the list in the open window, so the row numbers used above no
    // longer apply.
    app->set_value_as_user(w->whole_table(), Value(true));
    // p1: the other invoice (-50) and then p1 itself with all it allocated (90); p2 with 40.
    ASSERT_EQ(w->list().row_count(), 3);
    EXPECT_EQ(text::substr(w->list().row(1), 87, 8), other);
    EXPECT_EQ(text::trim(text::substr(w->list().row(1), 69, 18)), "-50.00");
    EXPECT_EQ(text::trim(text::substr(w->list().row(2), 69, 18)), "90.00");
    // The wider view must still come to what was allocated to this invoice: -50 + 90 + 40 = 80.
    // The balancing -50 row is what keeps the warning line empty.
    EXPECT_EQ(w->total(), n("80"));
    EXPECT_EQ(w->warning_line().caption(), "");

    // Unallocating names the other invoice and both payments before it asks.
    ui.expect_message(
        "Are you sure you want to unallocate these transactions?  \r\rThis also reopens:\rInvoice INV2002 50.00\r"
        "Payment First -90.00\rPayment Second -40.00",
        Answer::Yes);
    // The expected message and its Yes are set beforehand because the question is asked while this
    // click is running.
    app->click(w->unallocate_button());
    EXPECT_FALSE(app->is_open(w));
    // All four are back at "C", including the other invoice, which was linked to this one only
    // through the first payment.
    for (const std::string& x : {inv, other, p1, p2}) EXPECT_EQ(hist(x), "C");
}

TEST_F(SlTranWindowsTest, AllocationWindowAllocatesATypedAmount) {
    const std::string inv = code_of(sale({c3, "C", invoice, d(2025, 3, 3), "INV3001", "Cabinets", "100.00"}));
    const std::string pay = code_of(sale({c3, "C", payment, d(2025, 3, 5), "BACS", "Cheque", "-60.00"}));
    sale({c3, "C", payment, d(2025, 3, 6), "BACS", "Same sign", "-5.00"});
    // Handlers are set from the outside in: this one runs during app->call below, and the one for
    // the amount window during the click on Allocate.
    ui.on_modal("sl_tran_allocate_modal", [&](forms::Form& f) {
        auto& w = dynamic_cast<sl_tran_allocate&>(f);
        ASSERT_EQ(w.items().row_count(), 1);  // the invoice only: the other payment has the same sign
        app->select_row(w.items(), 1);
        ui.on_modal("sl_tran_allocate_amnt", [&](forms::Form& f) {
            auto& a = dynamic_cast<sl_tran_allocate_amnt&>(f);
            // The amount is typed without a sign, and the window gives it the right direction: the
            // payment goes from -60 to -35 and the invoice from 100 to 75.
            app->set_value_as_user(a.new_allocation(), Value(n("25")));
            app->set_focus(a.cancel_button());
            app->click(a.ok_button());
        });
        app->click(w.allocate_button());
        app->click(w.close_button());
    });
    const Value done = app->call("sl_tran_allocate_modal", {Value(pay)});
    // The kind is tested first, so a result of another kind fails the check before logical() is
    // asked for.
    EXPECT_TRUE(done.kind() == Value::Kind::Logical && done.logical());
    // Besides returning true, the window leaves the payment's remaining balance in the
    // application's parameter data: -60 + 25 = -35.
    EXPECT_EQ(money_of(app->app_parm_data(1, 2)), n("-35"));
    db::Cursor& th = ds->get("sl_th");
    th.set_order(TH::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    // Reads the row again, so the balance compared is the stored one after the window's change.
    th.refresh();
    EXPECT_EQ(th.number(TH::th_ostdg), n("75"));
}

// A receipt keeps its payment type in th_ref and the reference typed in th_desc: the
// windows show it by that reference. Each new allocation starts at all that can go.
TEST_F(SlTranWindowsTest, AReceiptIsShownByItsReferenceAndEachAllocationStartsAtWhatCanGo) {
    const std::string inv = code_of(sale({c3, "C", invoice, d(2025, 3, 3), "INV3001", "Cabinets", "100.00"}));
    const std::string small = code_of(sale({c3, "C", invoice, d(2025, 3, 4), "INV3002", "Chairs", "30.00"}));
    const std::string pay = code_of(sale({c3, "C", payment, d(2025, 3, 5), "BT", "BACS001", "-50.00"}));
    // Collects the amount each opening of the window proposes, for comparison once the modal call
    // has returned.
    std::vector<std::string> started;
    ui.on_modal("sl_tran_allocate_modal", [&](forms::Form& f) {
        auto& w = dynamic_cast<sl_tran_allocate&>(f);
        EXPECT_EQ(text_of(f["txt_ref"].value()), "BACS001");
        // The smaller invoice first (30 of 50), then the larger (the 20 left of 100).
        for (int row : {2, 1}) {
            // Rows are in date order, so row 2 is the 30.00 invoice. Starting with row 1 would
            // offer the whole 50 to the 100.00 invoice and leave nothing for a second allocation.
            app->select_row(w.items(), row);
            ui.on_modal("sl_tran_allocate_amnt", [&](forms::Form& a) {
                started.push_back(money_of(a["txt_new"].value()).to_string(2));
                // OK is clicked without typing, so the proposed amount itself is what gets
                // allocated.
                app->click(a["cmd_ok"]);
            });
            app->click(w.allocate_button());
        }
        app->click(w.close_button());
    });
    app->call("sl_tran_allocate_modal", {Value(pay)});
    EXPECT_EQ(started, (std::vector<std::string>{"-30.00", "-20.00"}));
    // The small invoice and the receipt are both used up, and a fully allocated transaction moves
    // to "H".
    EXPECT_EQ(hist(small), "H");
    EXPECT_EQ(hist(pay), "H");
    db::Cursor& th = ds->get("sl_th");
    th.set_order(TH::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    th.refresh();
    EXPECT_EQ(th.number(TH::th_ostdg), n("80"));

    auto* list = dynamic_cast<sl_tran_allocate_list_to*>(app->open("sl_tran_allocate_list_to", {Value(pay)}));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text_of((*list)["txt_ref"].value()), "BACS001");
    // The first window is released before the pointer is reused for the one opened on the invoice.
    app->release(*list);
    list = dynamic_cast<sl_tran_allocate_list_to*>(app->open("sl_tran_allocate_list_to", {Value(inv)}));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list().row_count(), 1);
    // Seen from the invoice, the receipt's two texts change places: the typed reference fills the
    // reference column and the payment type the description column.
    EXPECT_EQ(text::trim(text::substr(list->list().row(1), 24, 9)), "BACS001");
    EXPECT_EQ(text::trim(text::substr(list->list().row(1), 33, 18)), "BT");
}

// A customer with more open items than a screen: the window lists the first screen, and
// the rest a screen at a time as the user moves down (last row chosen, Page Down, the
// wheel), in date order and each row with its own item.
TEST_F(SlTranWindowsTest, AllocationWindowListsAScreenAtATime) {
    std::vector<std::string> invoices;
    // One invoice a day from 1 to 25 February, numbered from INV4000, so creation, date and
    // reference order all agree and the codes can be compared as one sequence.
    for (int i = 0; i < 25; ++i)
        invoices.push_back(code_of(sale({c3, "C", invoice, d(2025, 2, 1).add_days(i), "INV" + std::to_string(4000 + i),
                                         "Goods", "10.00"})));
    const std::string pay = code_of(sale({c3, "C", payment, d(2025, 3, 5), "BACS", "Cheque", "-60.00"}));
    auto* w = dynamic_cast<sl_tran_allocate*>(app->open("sl_tran_allocate_1", {Value(pay)}));
    ASSERT_NE(w, nullptr);
    forms::ListBox& list = w->items();
    // Checks the number of rows, that the codes are the first ones created without gap or repeat,
    // and the text of the last row. As numbering starts at 4000, row 10 must show INV4009, which
    // is 3999 + 10. rows must not exceed the 25 invoices, or the range would run past the vector.
    auto listed = [&](size_t rows) {
        ASSERT_EQ(list.row_count(), static_cast<int>(rows));
        ASSERT_EQ(w->item_codes(), std::vector<std::string>(invoices.begin(), invoices.begin() + static_cast<long>(rows)));
        EXPECT_EQ(text::trim(text::substr(list.row(static_cast<int>(rows)), 24, 9)), "INV" + std::to_string(3999 + rows));
    };
    listed(sl_tran_allocate::page_rows);
    app->select_row(list, 5);  // a row above the last reads nothing more
    listed(10);
    // Row 10 is the last one listed, so choosing it reads the next ten.
    app->select_row(list, 10);
    listed(20);
    // Only five invoices remain, so the last page is a short one: 20 + 5 = 25.
    app->press_key(*w, forms::key::page_down);
    listed(25);
    app->mouse_wheel(list, -1, {});  // nothing left to read
    app->press_key(*w, forms::key::down);
    listed(25);
    // The choice ends one below row 10, chosen earlier, so adding rows to the list does not lose
    // the user's place.
    EXPECT_EQ(list.list_index(), 11);
}

// More allocations than a screen: the first screen is listed, the check still adds up
// every allocation, and scrolling reaches the rest.
TEST_F(SlTranWindowsTest, AllocationListShowsAScreenAndBalancesOverAll) {
    const std::string inv = code_of(sale({c3, "C", invoice, d(2025, 3, 3), "INV5001", "Cabinets", "100.00"}));
    frame::Book b = app->book(*ds);
    std::vector<std::string> payments;
    // All fifteen payments share one date, so the order checked below is the one in which they
    // were made and allocated.
    for (int i = 0; i < 15; ++i) {
        payments.push_back(code_of(sale({c3, "C", payment, d(2025, 3, 5), "BACS", "Part", "-2.00"})));
        ASSERT_TRUE(sl_allocate(b, payments.back(), inv));
    }
    auto* w = dynamic_cast<sl_tran_allocate_list_to*>(app->open("sl_tran_allocate_list_to", {Value(inv)}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->list().row_count(), sl_tran_allocate_list_to::page_rows);
    // 15 payments of 2.00 make 30 although fewer rows are listed, so the total cannot be a sum of
    // the visible rows.
    EXPECT_EQ(w->total(), n("30"));
    EXPECT_EQ(w->warning_line().caption(), "");
    // The row is written as a number and not taken from page_rows, so a change of page size has to
    // be carried over here.
    app->select_row(w->list(), 12);
    ASSERT_EQ(w->list().row_count(), 15);
    // List rows count from 1 and the vector from 0. Checking each row would show a payment skipped
    // or repeated where one page joins the next.
    for (int r = 1; r <= 15; ++r) {
        EXPECT_EQ(text::substr(w->list().row(r), 87, 8), payments[static_cast<size_t>(r - 1)]);
        EXPECT_EQ(text::trim(text::substr(w->list().row(r), 69, 18)), "2.00");
    }
    EXPECT_TRUE(w->view_button().enabled());
}

TEST_F(SlTranWindowsTest, DeleteWindowRefusalsAndCaptions) {
    struct Case {
        std::string hist;
        int type;
        Date date;
        int source;
        std::string refusal;  // empty: opens
        std::string caption;
    };
    const std::string closed = "This transaction is from an accounting period that has been closed, and so can not be deleted.  ";
    // The cases work in pairs. In closed January a "C" or "R" transaction is refused while a saved
    // "W" one opens, and the same "R" opens in March. Two advice notes differ only in source: 1 is
    // refused, 7 opens.
    for (const Case& k : std::vector<Case>{
             {"C", 1, d(2025, 1, 20), 1, closed, ""},
             {"W", 1, d(2025, 1, 20), 1, "", "Delete Saved Invoice"},
             {"P", 1, d(2025, 3, 2), 1, "", "Delete Proforma Invoice"},
             {"R", 1, d(2025, 1, 20), 1, closed, ""},
             {"R", 1, d(2025, 3, 2), 1, "", "Delete Recurring Invoice"},
             {"A", 12, d(2025, 3, 2), 1,
              "Can not delete this Advice Note.  Only Advice Notes imported from an external system can be deleted.  ", ""},
             {"A", 12, d(2025, 3, 2), 7, "", "Delete Advice Note"},
             {"D", 1, d(2025, 3, 2), 1, "This transaction has been deleted already.  ", ""},
             {"C", 25, d(2025, 3, 2), 1, "", "Sales Ledger  -  Delete Transaction"}}) {
        SCOPED_TRACE(k.hist + " " + std::to_string(k.type));
        const int64_t rec = sale({c1, k.hist, k.type, k.date, "REF", "Desc", "10.00"});
        ds->get("sl_th").go(rec);
        // sale is given no source, so it is written to the record afterwards, before the window
        // reads it.
        ds->get("sl_th").replace(TH::th_source, Value(Decimal(k.source)));
        const std::string code = code_of(rec);
        forms::Form* f = app->open("sl_tran_delete", {Value(code)});
        if (!k.refusal.empty()) {
            // A refused window may come back as null or as a form already closed, and either
            // counts as not open. The null test must come first.
            EXPECT_FALSE(f && app->is_open(f));
            EXPECT_EQ(ui.last_message()->message.text, k.refusal);
            continue;
        }
        auto* w = dynamic_cast<sl_tran_delete*>(f);
        ASSERT_TRUE(w && app->is_open(w));
        EXPECT_EQ(w->caption(), k.caption);
        // Only "C" counts as posted among the cases that open. The warning and the outstanding
        // amount are shown for it alone, and the caption changes from "Created by" to "Posted by".
        const bool unposted = k.hist != "C";
        EXPECT_EQ(w->warning_text().visible(), !unposted);
        EXPECT_EQ(w->outstanding().visible(), !unposted);
        EXPECT_EQ(w->posted_by_caption().caption(), unposted ? "Created by" : "Posted by");
        if (k.hist == "R") { EXPECT_EQ(w->date_caption().caption(), "Last Date"); }
        // A type without a name of its own still opens the window and can be shown.
        if (k.type == 25) { EXPECT_EQ(text_of(w->kind().value()), "Unknown"); }
        app->click(w->cancel_button());
        // Cancel must leave the record in place, whatever its state.
        EXPECT_NE(hist(code), "gone");
    }
}

TEST_F(SlTranWindowsTest, DeleteWindowDeletesAndAsksAboutATaxReturn) {
    // A saved document: DELETE removes it with its lines.
    const std::string saved = code_of(sale({c2, "W", invoice, d(2025, 1, 21), "", "Not yet posted", "500.00"}));
    // The document is dated in closed January and can still be deleted, because a saved document
    // is not held to the open periods.
    auto* w = dynamic_cast<sl_tran_delete*>(app->open("sl_tran_delete", {Value(saved)}));
    ASSERT_NE(w, nullptr);
    app->click(w->delete_button());
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(hist(saved), "gone");

    // A payment already in a tax return: No leaves it, Yes and DELETE delete it; "N" asks nothing.
    const int64_t rec = sale({c1, "C", payment, d(2025, 3, 2), "BACS", "Paid", "-10.00"});
    ds->get("sl_th").go(rec);
    // The date written here is the one the question quotes as the end of the VAT period.
    ds->get("sl_th").replace(TH::th_taxrep, Value(d(2025, 3, 31)));
    const std::string pay = code_of(rec);
    const std::string question =
        "This transaction has been acounted for in the VAT period ending 31/03/2025.  Are you sure you want to delete it?  ";
    // Each opening that asks needs its own expected answer, set just before it.
    ui.expect_message(question, Answer::No);
    forms::Form* f = app->open("sl_tran_delete", {Value(pay)});
    EXPECT_FALSE(f && app->is_open(f));
    ui.expect_message(question, Answer::Yes);
    w = dynamic_cast<sl_tran_delete*>(app->open("sl_tran_delete", {Value(pay)}));
    ASSERT_TRUE(w && app->is_open(w));
    // Another window holding the transaction makes a second delete window close.
    forms::Form* second = app->open("sl_tran_delete", {Value(pay), Value("N")});
    // The first window is still open and holds the record. Passing "N" skips the tax question, so
    // the lock message is the last one shown.
    EXPECT_FALSE(second && app->is_open(second));
    EXPECT_EQ(ui.last_message()->message.text,
              "Customer transaction record can not be locked,\rit must be open by another form or user.");
    app->click(w->delete_button());
    // A posted transaction is marked "D" and stays in the table, unlike the saved document above,
    // which is removed. The failed second window did not disturb the first one's hold on the
    // record.
    EXPECT_EQ(hist(pay), "D");

    // Without the right to delete, nothing opens.
    change_company(*app, [&](frame::CompanyContext& c) { c.user_profile[2] = '1'; });
    // The profile now has '1' in its third position. The date is in an open period and "N"
    // suppresses the question, which leaves the missing right as the reason for the refusal.
    const std::string other = code_of(sale({c1, "C", payment, d(2025, 3, 2), "BACS", "Paid", "-5.00"}));
    f = app->open("sl_tran_delete", {Value(other), Value("N")});
    EXPECT_FALSE(f && app->is_open(f));
    EXPECT_EQ(hist(other), "C");
}

}  // namespace
}  // namespace acc::sales
