// Associated items as a user works them from the stock item window's "Asscted Items"
// page: a new link through the associated item window (its checks and messages), an
// existing one changed and removed under its record lock, the page's buttons by the
// stock right, Disassociate Item refused while the link is held, and Print List.
#include <gtest/gtest.h>

#include "frame/report/report_delivery.h"
#include "platform/db/session.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_stock_associated_item.h"
#include "support/opened_window.h"
#include "support/outside_process.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using acc::testing::OpenedWindow;

// Gives the tests three items, TOP, NUT and OLD, where OLD is archived and then renamed to NEWER.
// The tests open the associated item window through a page button of the stock item window and act
// in it. They then read the stored links back with links(), so that what the window shows and what
// it writes are checked apart from each other.
class AssociatedItemTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        top = stock_item("TOP");
        nut = stock_item("NUT");
        old = stock_item("OLD");
        // Archived before it is superseded, so the code "old" typed later has both steps to pass:
        // the change of code to NEWER and the archived mark behind its description.
        code_record(old).replace("sf_status", Value("A"));
        // A fatal failure in SetUp stops the test body from running, so no test goes on with an
        // item that kept its old code.
        ASSERT_TRUE(sc_supersede_item(book(), old, "NEWER", "Widget OLD"));
    }
    // Opens the associated item window as a user does: the page is brought up, b is clicked, and
    // the window then in front is taken. A button that works on a row, such as quantity, needs the
    // row selected beforehand; activating the page a second time here keeps that selection.
    sc_stock_associated_item& from_page(sc_stock_details& w, forms::Button& b) {
        EXPECT_TRUE(app->activate_page(w.pgf, w.pg_associated.name()));
        app->click(b);
        // If the click opened nothing, the stock item window is still in front, the cast gives
        // null and the expectation below reports it.
        auto* f = dynamic_cast<sc_stock_associated_item*>(app->front());
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Stores a link from TOP straight in the book, without the window, and returns its record
    // number. That number is what opens the stored link in the window and what the other process
    // locks.
    int64_t link(const std::string& other, const char* qty = "2") {
        return sc_add_link(book(), associated_item, top, other, Decimal::parse(qty)).value();
    }
    // The item's associated links as "sku qty".
    std::vector<std::string> links() {
        std::vector<std::string> v;
        // The list lines have fixed columns: the code fills the first 20 characters and the
        // quantity starts at character 65. A link to NUT for 4 becomes "NUT 4.00". A line shorter
        // than 65 characters would make substr throw.
        for (const ItemListRow& r : sc_list_associated(book(), top).rows)
            v.push_back(text::trim(r.line.substr(0, 20)) + " " + text::trim(r.line.substr(65)));
        return v;
    }
    std::string top, nut, old;
};

// Goes from wrong codes to a good one, then from a bad quantity to a good one, and looks at OK
// after each step, since OK may come on only when both inputs hold.
TEST_F(AssociatedItemTest, ANewLinkIsTypedCheckedAndAdded) {
    sc_stock_details& w = window(top);
    sc_stock_associated_item& a = from_page(w, *w.lists.associated.associate);
    EXPECT_EQ(a.caption(), "Stock Control  -  Associated Item");
    EXPECT_EQ(a.lbl_top_sku.caption(), "TOP");
    EXPECT_FALSE(a.cmd_ok.enabled());
    EXPECT_FALSE(a.cmd_remove.enabled());
    struct Case {
        const char* code;
        const char* message;
        const char* title;
        const char* remark;
    };
    // The trailing spaces belong to the messages, which are compared whole. An empty code leaves
    // the description blank, while an unknown one also marks it "Not found?".
    for (const Case& c : {Case{"", "You must enter a valid stock code     ", "Input required", ""},
                          Case{"nope", "No stock item found with that code?     ", "Invalid input", "Not found?"}}) {
        type(a.txt_sku, Value(c.code));
        EXPECT_EQ(ui.last_message()->message.text, c.message);
        EXPECT_EQ(ui.last_message()->message.title, c.title);
        EXPECT_EQ(a.lbl_desc.caption(), c.remark);
        EXPECT_FALSE(a.cmd_ok.enabled()) << c.code;
    }
    // The old code of an archived item leads to it.
    type(a.txt_sku, Value("old"));
    // The input now holds the item's present code, not the one typed, so the link is stored and
    // listed under NEWER.
    EXPECT_EQ(text_of(a.txt_sku.value()), "NEWER");
    EXPECT_EQ(a.lbl_desc.caption(), "Widget OLD [ARCHIVED]");
    EXPECT_TRUE(a.cmd_ok.enabled());
    EXPECT_FALSE(a.cmd_remove.enabled());
    // The item is already valid here, so the zero alone turns OK off; 2.5 then lets the click
    // store the link, listed as 2.50.
    type(a.txt_qty, Value(Decimal(0)));
    EXPECT_EQ(ui.message_texts().back(), "Quantity must be larger than zero.     ");
    EXPECT_FALSE(a.cmd_ok.enabled());
    type(a.txt_qty, Value(Decimal::parse("2.5")));
    app->click(a.cmd_ok);
    EXPECT_FALSE(app->is_open(&a));
    EXPECT_EQ(links(), std::vector<std::string>{"NEWER 2.50"});
    EXPECT_EQ(w.lists.associated.list.list->row_count(), 1);  // reloaded on regaining the focus

    // Cancel with a wrong code closes without a word and writes nothing.
    sc_stock_associated_item& b = from_page(w, *w.lists.associated.associate);
    // Counted before the wrong code is typed, so that a message from that code would show up as a
    // difference.
    const size_t told = ui.message_texts().size();
    app->type_as_user(b.txt_sku, Value("nope"));
    // The pointer has to be over Cancel before the click. The click takes the focus from the code
    // input and so has "nope" checked, and that check stays silent because the user is on the way
    // out.
    app->mouse_enter(b.cmd_cancel);
    app->click(b.cmd_cancel);
    EXPECT_FALSE(app->is_open(&b));
    EXPECT_EQ(ui.message_texts().size(), told);
    EXPECT_EQ(links().size(), 1u);
    // A text parameter is an item's code and asks for a new link; a number is the record of a
    // stored link. No item has this code, so the window does not open.
    EXPECT_EQ(app->open("sc_stock_associated_item", {Value("   99999")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Stock item not found?     ");
}

// Follows one record through the window: opened under its lock, changed in place, and removed
// after a question. A second link then loses its item.
TEST_F(AssociatedItemTest, AStoredLinkIsHeldChangedAndRemoved) {
    const int64_t first = link(nut);
    sc_stock_details& w = window(top);
    app->activate_page(w.pgf, w.pg_associated.name());
    app->select_row(*w.lists.associated.list.list, 1);
    sc_stock_associated_item& a = from_page(w, *w.lists.associated.quantity);
    EXPECT_EQ(text_of(a.txt_sku.value()), "NUT");
    EXPECT_EQ(amount_of(a.txt_qty.value()), Decimal(2));
    // A stored link is complete as it opens, so OK is on before anything is typed, and there is a
    // record for Remove to act on.
    EXPECT_TRUE(a.cmd_ok.enabled());
    EXPECT_TRUE(a.cmd_remove.enabled());
    // Held: another opening says so and shows nothing.
    EXPECT_EQ(app->open("sc_stock_associated_item", {Value(first)}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Another user or form is looking at this association stock record");
    type(a.txt_sku, Value("newer"));
    type(a.txt_qty, Value(Decimal(3)));
    app->click(a.cmd_ok);
    // One row with the new item and quantity shows that the record was rewritten; an added record
    // would have left NUT in the list as well.
    EXPECT_EQ(links(), std::vector<std::string>{"NEWER 3.00"});

    app->select_row(*w.lists.associated.list.list, 1);
    sc_stock_associated_item& b = from_page(w, *w.lists.associated.quantity);
    // The answer is queued before the click because the question comes up during it. No leaves the
    // window open, so the same window can be asked again.
    ui.expect_message("Are you sure you want to remove this part association?     ", forms::Answer::No);
    app->click(b.cmd_remove);
    EXPECT_TRUE(app->is_open(&b));
    ui.expect_message("Are you sure you want to remove this part association?     ", forms::Answer::Yes);
    app->click(b.cmd_remove);
    EXPECT_FALSE(app->is_open(&b));
    EXPECT_TRUE(links().empty());

    // A link whose item has gone can only be given another item.
    const int64_t orphan = link(nut);
    // Both records of NUT go, the stock record and the code record, while the link stays and
    // points at nothing.
    item(nut).delete_record();
    code_record(nut).delete_record();
    auto* c = static_cast<sc_stock_associated_item*>(app->open("sc_stock_associated_item", {Value(orphan)}));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->lbl_desc.caption(), "Associated stock code invalid?");
    EXPECT_EQ(text_of(c->txt_sku.value()), "");
    EXPECT_FALSE(c->cmd_ok.enabled());
    EXPECT_FALSE(c->cmd_remove.enabled());
    // The window holds the link's lock, so it is released before the link is removed from the
    // book.
    app->release(*c);
    ASSERT_TRUE(sc_remove_link(book(), orphan));
}

// Runs the page under three stock rights, then tries Disassociate Item on one link three times:
// locked elsewhere, answered No, and answered Yes.
TEST_F(AssociatedItemTest, ThePageButtonsFollowTheStockRightAndDisassociateTriesTheLockOnce) {
    // This link has quantity 2 and the next one 4, so the quantity tells at the end which of the
    // two equal items was removed.
    const int64_t first = link(nut);
    link(nut, "4");  // the same item twice: two rows
    struct Case {
        char right;
        bool change;
    };
    // Rights '0' and '1' may change links, '2' may just look. Each round sets its right before
    // opening the window and releases the window at its end.
    for (const Case& c : {Case{'0', true}, Case{'1', true}, Case{'2', false}}) {
        SCOPED_TRACE(c.right);
        rights('0', c.right);
        sc_stock_details& w = window(top);
        AssociatedPage& p = w.lists.associated;
        app->activate_page(w.pgf, w.pg_associated.name());
        ASSERT_EQ(p.list.list->row_count(), 2);
        // With no row selected the three row buttons are off whatever the right is; Associate
        // needs no row and follows the right alone.
        for (forms::Button* b : {p.details, p.quantity, p.disassociate}) EXPECT_FALSE(b->enabled());
        EXPECT_EQ(p.associate->enabled(), c.change);
        EXPECT_TRUE(p.print->enabled());
        app->select_row(*p.list.list, 2);
        EXPECT_TRUE(p.details->enabled());
        EXPECT_EQ(p.quantity->enabled(), c.change);
        EXPECT_EQ(p.disassociate->enabled(), c.change);
        app->release(w);
    }
    rights('0', '0');
    sc_stock_details& w = window(top);
    AssociatedPage& p = w.lists.associated;
    app->activate_page(w.pgf, w.pg_associated.name());
    // The first link held by another process: refused at once, nothing removed.
    {
        const db::Folders folders = app->environment().folders();
        // The lock has to come from another process to stand for another user. The lambda copies
        // the folders and the record number, and the lock ends with this block, so the later tries
        // find the record free.
        acc::testing::Worker holder([=] {
            auto* env = new db::Environment;  // kept, with its lock, until the process is killed
            env->folders() = folders;
            db::Cursor& xr = (new db::DataSession(*env))->open("sc_xr");
            xr.set_order(db::record_order);
            return xr.go(first) && xr.lock_record() ? std::string("held") : std::string("not held");
        });
        // Waits for the other process to report its lock; clicking earlier could remove the link
        // before it was held.
        ASSERT_EQ(holder.answer(), "held");
        app->select_row(*p.list.list, 1);
        // The question comes before the lock is tried, so the user answers Yes and is then
        // refused.
        ui.expect_message("Remove this stock item from the associated items list?  ", forms::Answer::Yes);
        app->click(*p.disassociate);
        EXPECT_EQ(ui.message_texts().back(),
                  "Associated item can not be removed from the list, as the record is locked by another form or user?  ");
        EXPECT_EQ(ui.last_message()->message.title, "Remove failed");
        EXPECT_EQ(links().size(), 2u);
    }
    app->select_row(*p.list.list, 1);
    ui.expect_message("Remove this stock item from the associated items list?  ", forms::Answer::No);
    app->click(*p.disassociate);
    EXPECT_EQ(links().size(), 2u);
    app->select_row(*p.list.list, 1);
    ui.expect_message("Remove this stock item from the associated items list?  ", forms::Answer::Yes);
    app->click(*p.disassociate);
    EXPECT_EQ(links(), std::vector<std::string>{"NUT 4.00"});
    EXPECT_EQ(p.list.list->row_count(), 1);  // reloaded at once
    // The reloaded list has no selected row, which turns the row buttons off again although one
    // link is left.
    for (forms::Button* b : {p.details, p.quantity, p.disassociate}) EXPECT_FALSE(b->enabled());

    frame::app_get_report_types(*app);
    int clip = 0;
    // The devices are numbered from 1 to device_top, and the number, not the code, is what the
    // print selection window hands back. clip stays 0 when no device is the clipboard.
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) clip = i;
    ui.answer_modal("app_print_select_report", Value(clip));
    app->click(*p.print);
    // The printed list is read from the clipboard. Its first column is 20 wide, so "NUT" is
    // followed by 17 spaces.
    EXPECT_NE(ui.clipboard.find("Stock item: TOP        Description: Widget TOP"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("Part Code           Description"), std::string::npos);
    EXPECT_NE(ui.clipboard.find("NUT                 Widget NUT"), std::string::npos);
}

}  // namespace
}  // namespace acc::stock::testing
