// The dispute window driven as a user would: a supplier's invoice put into dispute,
// a diary entry made from it and the dispute resolved; a customer's dispute cancelled
// after a second transaction, an order and a diary entry were added; links removed;
// resolving with a linked transaction gone; a transaction or a header that another
// user holds; rights, the locked opening, and the refusals at opening.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "data/tables_so_sp.h"
#include "support/office_fixture.h"

namespace acc::office::testing {
namespace {

using forms::Answer;

// The purchase order picker stands in for the one the order area brings: it hands back
// what the test queued.
class find_order_stub : public frame::Window {
public:
    // The window is modal, so the dispute window's call to it ends with the answer a test has
    // queued under the same name.
    find_order_stub() : Window("find_order") { set_modal(true); }
};

// A dispute is a header in ac_dh, links in ac_dt and a mark with the dispute's code on the linked
// transaction or order. The tests act on the dispute window and then check these against one
// another. Header, links and marks are written while the window is open, so Cancel on a new
// dispute has to take them back, whereas a resolution is written on OK. Buttons and lists lie on
// pages, which press and pick show first.
class DisputeWindowTest : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        registry.register_form_class<find_order_stub>("find_order");
        db::DataSession w(app->environment());
        w.open("so_th").append({{"th_ocode", Value("      77")}, {"th_acode", Value(c1)}, {"th_odate", Value(d(2025, 3, 1))}});
        w.open("po_th").append({{"th_pcode", Value("      88")}, {"th_acode", Value(s1)}, {"th_odate", Value(d(2025, 3, 2))}});
    }
    // The parameters are the ledger, T for a transaction or O for an order, and the item's code,
    // which starts a new dispute. With the first two empty the third is the code of a stored
    // dispute, and true as a fourth opens it locked.
    forms::Form* open_dispute(std::vector<Value> p) { return app->open("app_dispute", std::move(p)); }
    // Gives the mark and the dispute code as one text. "Y/1" is in dispute 1, "N/1" is resolved
    // with the code kept, "N/" is what a cancelled dispute leaves, and "/" was never marked. A
    // table name other than the first three is looked up by the purchase order index.
    std::string mark(const char* table, const std::string& code) {
        const db::IndexOrder order = std::string(table) == "sl_th"   ? data::sl_th::by_code
                                     : std::string(table) == "pl_th" ? data::pl_th::by_code
                                     : std::string(table) == "so_th" ? data::so_th::by_code
                                                                     : data::po_th::by_code;
        return field(table, order, code, "th_dispute") + "/" + text::trim(field(table, order, code, "th_discode"));
    }
    // Clicks a control of one of the pages, showing its page first as the user does.
    void press(forms::Form& w, const std::string& path) {
        // Cuts the page's name out of the path. "pgf_dispute." is 12 characters long, so in
        // pgf_dispute.page_trans.cmd_add_tran the next dot is at 22, and the 10 characters from 12
        // are page_trans.
        const std::string page = path.substr(std::string("pgf_dispute.").size(), path.find('.', 12) - 12);
        app->activate_page(w.get<forms::PageFrame>("pgf_dispute"), page);
        app->click(w[path]);
    }
    // Needs the list's full path, since the page is cut from it as in press. Rows count from 1,
    // unlike the vector that rows gives back, which counts from 0.
    void pick(forms::Form& w, const std::string& list, int row) {
        const std::string page = list.substr(12, list.find('.', 12) - 12);
        app->activate_page(w.get<forms::PageFrame>("pgf_dispute"), page);
        app->select_row(w.get<forms::ListBox>(list), row);
    }
    std::vector<std::string> rows(forms::Form& w, const char* list) {
        return w.get<forms::ListBox>(list).rows();
    }
};

TEST_F(DisputeWindowTest, ASuppliersInvoiceIsDisputedNotedAndResolved) {
    const std::string inv = tcode("pl_th", pl.s1_jan_inv);
    forms::Form* w = open_dispute({Value("P"), Value("T"), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Dispute/Query Details");
    EXPECT_EQ((*w)["txt_dcode"].caption(), "1");
    EXPECT_EQ((*w)["lbl_kind"].caption(), "Supplier");
    EXPECT_EQ((*w)["txt_name"].caption(), "Fenwick Paper Mills");
    EXPECT_EQ((*w)["lbl_cday"].caption(), "Friday");
    // Header, mark and link are there from the opening.
    EXPECT_EQ(mark("pl_th", inv), "Y/1");
    // No button has been clicked yet: opening the window on an item is enough to store the header.
    EXPECT_EQ(field("ac_dh", data::ac_dh::by_code, "1", "dh_cwho"), "TEST");
    ASSERT_EQ(rows(*w, "lst_trans").size(), 1u);
    // The row's columns are fixed: date, kind and reference in the first 20 characters, the amount
    // right-aligned in the next 14, the transaction's code in 8 from position 52.
    const std::string row = rows(*w, "lst_trans")[0];
    EXPECT_EQ(row.substr(0, 20), "09/01/25 Inv FP-1002");
    EXPECT_EQ(row.substr(20, 14), "        240.00");
    EXPECT_EQ(row.substr(52, 8), inv);

    // A diary entry from the dispute: kind 7, the dispute's brief, its link written on OK.
    app->set_value_as_user((*w)["pgf_dispute.page_details.txt_brief"], Value("Price differs from order"));
    press(*w, "pgf_dispute.page_diary.cmd_new_diary");
    forms::Form* diary = app->find_form("app_diary_details");
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->caption(), "Purchase Ledger  -  Diary Entry Details");
    EXPECT_EQ(diary->get<forms::ComboBox>("cbo_type").list_index(), 7);
    EXPECT_EQ(text::trim(text_of((*diary)["txt_brief"].value())), "Price differs from order");
    app->click((*diary)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(diary));
    EXPECT_EQ(count("ac_dr"), 1);
    db::DataSession r(app->environment());
    db::Cursor& dr = r.open("ac_dr");
    dr.go_top();
    // Position 7 of the kind list is stored as the letter D, where the plain entry with position 1
    // is stored with the digit 1.
    EXPECT_EQ(dr.text("dr_dtype"), "D");
    EXPECT_EQ(dr.text("dr_dcode"), "       1");
    EXPECT_EQ(dr.text("dr_ledger"), "P");
    EXPECT_EQ(dr.text("dr_acode"), s1);
    app->activate_page(w->get<forms::PageFrame>("pgf_dispute"), "page_diary");
    ASSERT_EQ(rows(*w, "pgf_dispute.page_diary.lst_diary").size(), 1u);
    EXPECT_EQ(text::trim(rows(*w, "pgf_dispute.page_diary.lst_diary")[0].substr(10, 57)), "Price differs from order");

    // Resolved and OK: the mark goes, the code stays, the header names the resolver.
    app->click((*w)["cmd_resolved"]);
    // Resolved fills in the resolver on the window. The header and the mark on the invoice change
    // when OK is clicked.
    EXPECT_EQ(text_of((*w)["txt_rwho"].value()), "TEST");
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(mark("pl_th", inv), "N/1");
    EXPECT_EQ(field("ac_dh", data::ac_dh::by_code, "1", "dh_rwho"), "TEST");
    EXPECT_EQ(date_field("ac_dh", data::ac_dh::by_code, "1", "dh_rdate"), d(2025, 3, 14));
    EXPECT_EQ(field("ac_dh", data::ac_dh::by_code, "1", "dh_brief"), "Price differs from order");
    // One link is the invoice's and one the diary entry's. Resolving keeps both, so the dispute
    // can still be looked up with its items.
    EXPECT_EQ(count("ac_dt"), 2);

    // Reopened: resolved, nothing to add, remove or edit; the details still open.
    w = open_dispute({Value(""), Value(""), Value("1")});
    ASSERT_NE(w, nullptr);
    // The dispute was opened by its code without a ledger, and the caption names none.
    EXPECT_EQ(w->caption(), "Dispute/Query Details");
    EXPECT_FALSE((*w)["cmd_resolved"].enabled());
    EXPECT_TRUE((*w)["pgf_dispute.page_details.txt_brief"].read_only());
    for (const char* b : {"pgf_dispute.page_trans.cmd_add_tran", "pgf_dispute.page_trans.cmd_add_order",
                          "pgf_dispute.page_diary.cmd_add_diary", "pgf_dispute.page_diary.cmd_new_diary"})
        EXPECT_FALSE((*w)[b].enabled()) << b;
    // A row is selected first, so that the remove button is off because the dispute is resolved
    // and not for want of a selection.
    pick(*w, "pgf_dispute.page_trans.lst_trans", 1);
    EXPECT_TRUE((*w)["pgf_dispute.page_trans.cmd_tran_details"].enabled());
    EXPECT_FALSE((*w)["pgf_dispute.page_trans.cmd_remove_tran"].enabled());
}

TEST_F(DisputeWindowTest, CancelOfANewDisputeLeavesNoHeaderLinkMarkOrCode) {
    const std::string first = tcode("sl_th", sl.c1_jan_inv_first_day), second = tcode("sl_th", sl.c1_mar_inv);
    forms::Form* w = open_dispute({Value("S"), Value("T"), Value(first)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Dispute/Query Details");
    // The handler is set before the press because the picker is modal and runs inside the click.
    ui.on_modal("find_transaction", [&](forms::Form& p) {
        // Current transactions newest first: the March invoice heads the list.
        app->select_row(p.get<forms::ListBox>("lst_trans"), 1);
    });
    press(*w, "pgf_dispute.page_trans.cmd_add_tran");
    ui.answer_modal("find_order", Value("      77"));
    press(*w, "pgf_dispute.page_trans.cmd_add_order");
    // The marks are on the items as soon as they are added, before any OK, which is what Cancel
    // has to undo further down.
    EXPECT_EQ(mark("sl_th", second), "Y/1");
    EXPECT_EQ(mark("so_th", "77"), "Y/1");
    const std::vector<std::string> listed = rows(*w, "pgf_dispute.page_trans.lst_trans");
    ASSERT_EQ(listed.size(), 3u);
    // The order is listed with the two invoices, in the same columns, with ORD as its kind and its
    // own code at position 52.
    EXPECT_EQ(listed[2].substr(0, 12), "01/03/25 ORD");
    EXPECT_EQ(listed[2].substr(52, 8), "      77");
    press(*w, "pgf_dispute.page_diary.cmd_new_diary");
    app->click((*app->find_form("app_diary_details"))["cmd_ok"]);
    // Four links: two invoices, one order and the diary entry, whose link was written by the diary
    // window's OK.
    EXPECT_EQ(count("ac_dt"), 4);

    app->click((*w)["cmd_cancel"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(count("ac_dh"), 0);
    EXPECT_EQ(count("ac_dt"), 0);
    // The code is cleared along with the mark, unlike after resolving, because the dispute it
    // would point to no longer exists.
    EXPECT_EQ(mark("sl_th", first), "N/");
    EXPECT_EQ(mark("sl_th", second), "N/");
    EXPECT_EQ(mark("so_th", "77"), "N/");
    EXPECT_EQ(count("ac_dr"), 1);  // the entry stays, unlinked
    db::DataSession r(app->environment());
    db::Cursor& dr = r.open("ac_dr");
    dr.go_top();
    // The entry's dispute code is blanked too, or it would name a dispute that is gone.
    EXPECT_EQ(text::trim(dr.text("dr_dcode")), "");
}

TEST_F(DisputeWindowTest, RemovingLinksClearsMarksUnlessAnotherOpenDisputeHoldsTheItem) {
    const std::string inv = tcode("pl_th", pl.s1_feb_inv);
    forms::Form* w = open_dispute({Value("P"), Value("T"), Value(inv)});
    app->click((*w)["cmd_ok"]);
    // A second open dispute on the same invoice.
    w = open_dispute({Value("P"), Value("T"), Value(inv)});
    app->click((*w)["cmd_ok"]);
    // Both disputes are open, but the invoice has room for one code, and the later dispute has
    // replaced the earlier.
    EXPECT_EQ(mark("pl_th", inv), "Y/2");
    const std::string noted = entry("P", s1, d(2025, 3, 1), "09:00", "Phoned about envelopes");
    w = open_dispute({Value(""), Value(""), Value("2")});
    ui.on_modal("find_diary", [&](forms::Form& p) { app->select_row(p.get<forms::ListBox>("lst_diary"), 1); });
    press(*w, "pgf_dispute.page_diary.cmd_add_diary");
    ASSERT_EQ(rows(*w, "pgf_dispute.page_diary.lst_diary").size(), 1u);
    pick(*w, "pgf_dispute.page_trans.lst_trans", 1);
    // Before the mark is cleared, other open disputes on the same item count. Dispute 1 still
    // links the invoice, so the mark stays Y, and the code stays 2 although dispute 2 has just let
    // the item go.
    press(*w, "pgf_dispute.page_trans.cmd_remove_tran");
    EXPECT_TRUE(rows(*w, "pgf_dispute.page_trans.lst_trans").empty());
    EXPECT_EQ(mark("pl_th", inv), "Y/2");  // dispute 1 still open on it
    pick(*w, "pgf_dispute.page_diary.lst_diary", 1);
    // This takes away the link and the dispute code in the entry, which the last check reads. The
    // entry itself is not deleted.
    press(*w, "pgf_dispute.page_diary.cmd_remove_diary");
    EXPECT_TRUE(rows(*w, "pgf_dispute.page_diary.lst_diary").empty());
    app->click((*w)["cmd_ok"]);

    w = open_dispute({Value(""), Value(""), Value("1")});
    pick(*w, "pgf_dispute.page_trans.lst_trans", 1);
    press(*w, "pgf_dispute.page_trans.cmd_remove_tran");
    EXPECT_EQ(mark("pl_th", inv), "N/2");  // no open dispute left: "N", the code kept
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(field("ac_dr", data::ac_dr::by_code, noted, "dr_dcode"), "");
}

TEST_F(DisputeWindowTest, ResolvingWithALinkedTransactionGoneTellsOfItAndResolvesTheRest) {
    // The three codes are read here because one of the transactions is deleted later on, while the
    // message about it still needs its code.
    const std::string a = tcode("pl_th", pl.s1_jan_inv), b = tcode("pl_th", pl.s1_jan_cn),
                      gone = tcode("pl_th", pl.s1_feb_inv);
    forms::Form* w = open_dispute({Value("P"), Value("T"), Value(a)});
    for (int row : {2, 1}) {  // the credit note, then the February invoice
        // The picker lists the newest first, so row 1 is the February invoice and row 2 the credit
        // note. A fresh handler with its own copy of row is set for each turn of the loop.
        ui.on_modal("find_transaction", [&, row](forms::Form& p) { app->select_row(p.get<forms::ListBox>("lst_trans"), row); });
        press(*w, "pgf_dispute.page_trans.cmd_add_tran");
    }
    EXPECT_EQ(mark("pl_th", b), "Y/1");
    EXPECT_EQ(mark("pl_th", gone), "Y/1");
    app->click((*w)["cmd_ok"]);
    {
        db::Cursor& th = ds->get("pl_th");
        // The fixture's names stand for record numbers, so the record is reached directly, without
        // an index.
        th.go(pl.s1_feb_inv);
        th.delete_record();
    }
    w = open_dispute({Value(""), Value(""), Value("1")});
    EXPECT_EQ(rows(*w, "pgf_dispute.page_trans.lst_trans").size(), 2u);  // the gone one is passed over
    app->click((*w)["cmd_resolved"]);
    // The message is expected after Resolved and before OK, since the linked transactions are gone
    // through when OK stores the resolution.
    ui.expect_message("Transaction reference P" + text::trim(gone) + " not found?  ", Answer::Ok);
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(mark("pl_th", a), "N/1");
    EXPECT_EQ(mark("pl_th", b), "N/1");
    // The missing transaction does not hold the rest up: the header is closed and the other two
    // marks are cleared.
    EXPECT_EQ(field("ac_dh", data::ac_dh::by_code, "1", "dh_rwho"), "TEST");
    EXPECT_EQ(date_field("ac_dh", data::ac_dh::by_code, "1", "dh_rdate"), d(2025, 3, 14));
}

TEST_F(DisputeWindowTest, ATransactionHeldElsewhereGetsAHeaderButNoMarkOrLink) {
    const std::string inv = tcode("sl_th", sl.c1_mar_inv);
    // A second data session counts as another user, and its record lock lasts until unlock_record
    // below.
    db::DataSession holder(app->environment());
    db::Cursor& th = holder.open("sl_th");
    // The order has to be set before the seek, which looks the code up in the current index.
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    ASSERT_TRUE(th.lock_record());
    forms::Form* w = open_dispute({Value("S"), Value("T"), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ((*w)["txt_dcode"].caption(), "1");
    EXPECT_TRUE(rows(*w, "pgf_dispute.page_trans.lst_trans").empty());
    // The opening says nothing about the held transaction. The empty list is the one sign that it
    // was not linked.
    EXPECT_TRUE(ui.message_texts().empty());
    EXPECT_EQ(count("ac_dh"), 1);
    EXPECT_EQ(count("ac_dt"), 0);
    // Neither field was touched, so both are still blank. After a cancelled dispute the mark would
    // read N.
    EXPECT_EQ(mark("sl_th", inv), "/");
    th.unlock_record();
    // Once free, it can be added.
    ui.on_modal("find_transaction", [&](forms::Form& p) { app->select_row(p.get<forms::ListBox>("lst_trans"), 1); });
    // The transaction joins the dispute that is already open, code 1, so no second header is
    // needed.
    press(*w, "pgf_dispute.page_trans.cmd_add_tran");
    EXPECT_EQ(mark("sl_th", inv), "Y/1");
}

TEST_F(DisputeWindowTest, AHeaderAnotherUserHoldsIsRefusedAndAViewOnlyUserWritesNothing) {
    forms::Form* w = open_dispute({Value("P"), Value("T"), Value(tcode("pl_th", pl.s1_jan_inv))});
    app->click((*w)["cmd_ok"]);
    // An open dispute window holds its header record, so this one must be open before the other
    // user tries.
    forms::Form* mine = open_dispute({Value(""), Value(""), Value("1")});
    ASSERT_NE(mine, nullptr);
    // The refusal appears on the other user's screen, so it is expected on other_ui.
    other_ui.expect_message("Dispute record locked", Answer::Ok);
    forms::Form* theirs = other().open("app_dispute", {Value(""), Value(""), Value("1")});
    EXPECT_TRUE(theirs == nullptr || !other().is_open(theirs));
    // Cancel on a dispute stored earlier just closes the window and lets the header go. The
    // dispute is still there to be opened below, unlike a new one, which Cancel removes.
    app->click((*mine)["cmd_cancel"]);

    // Right 4 is the disputes' own, apart from the diary's right 3, and '2' again means view only.
    rights(4, '2');
    w = open_dispute({Value(""), Value(""), Value("1")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Dispute/Query Details  (VIEW ONLY)");
    EXPECT_FALSE((*w)["cmd_resolved"].enabled());
    EXPECT_FALSE((*w)["pgf_dispute.page_trans.cmd_add_tran"].enabled());
    EXPECT_TRUE((*w)["pgf_dispute.page_details.txt_brief"].read_only());
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(field("ac_dh", data::ac_dh::by_code, "1", "dh_rwho"), "");
}

TEST_F(DisputeWindowTest, AnItemHeldPastTheLockWaitRefusesTheResolveAndTheRemovalWritingNothing) {
    const std::string inv = tcode("pl_th", pl.s1_jan_inv);
    forms::Form* w = open_dispute({Value("P"), Value("T"), Value(inv)});
    app->click((*w)["cmd_ok"]);
    db::DataSession holder(app->environment());
    db::Cursor& th = holder.open("pl_th");
    th.set_order(data::pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    ASSERT_TRUE(th.lock_record());
    // Removing the link and resolving give the same refusal, so one text serves both. The P before
    // the code is the ledger.
    const std::string refusal = "Transaction reference P" + text::trim(inv) +
                                " is in use by another form or user, nothing has been changed.  ";
    w = open_dispute({Value(""), Value(""), Value("1")});
    pick(*w, "pgf_dispute.page_trans.lst_trans", 1);
    ui.expect_message(refusal, Answer::Ok);
    press(*w, "pgf_dispute.page_trans.cmd_remove_tran");
    // The link is still there: the removal needs the transaction to clear its mark, and without it
    // nothing is changed.
    EXPECT_EQ(count("ac_dt"), 1);
    // Resolved works while the item is held, because it just fills in the window. The refusal
    // comes with OK.
    app->click((*w)["cmd_resolved"]);
    ui.expect_message(refusal, Answer::Ok);
    app->click((*w)["cmd_ok"]);
    EXPECT_TRUE(app->is_open(w));  // the window stays, the dispute open
    EXPECT_EQ(mark("pl_th", inv), "Y/1");
    EXPECT_EQ(field("ac_dh", data::ac_dh::by_code, "1", "dh_rwho"), "");
    th.unlock_record();
    // The window has kept the resolver and date from the first try, so a second OK is enough once
    // the lock is gone.
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(mark("pl_th", inv), "N/1");
}

TEST_F(DisputeWindowTest, OpenedLockedItOffersNoResolveNorTheTransactionButtonsButADoubleClickStillOpens) {
    forms::Form* w = open_dispute({Value("S"), Value("T"), Value(tcode("sl_th", sl.c1_mar_inv))});
    app->click((*w)["cmd_ok"]);
    w = open_dispute({Value(""), Value(""), Value("1"), Value(true)});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE((*w)["cmd_resolved"].enabled());
    // With a row selected, the two buttons would be usable on an open dispute. Here they are off
    // because the window was opened locked.
    pick(*w, "pgf_dispute.page_trans.lst_trans", 1);
    EXPECT_FALSE((*w)["pgf_dispute.page_trans.cmd_tran_details"].enabled());
    EXPECT_FALSE((*w)["pgf_dispute.page_trans.cmd_remove_tran"].enabled());
}

TEST_F(DisputeWindowTest, RowsShowDeletedAndEditedTransactionsAndHidePrivateEntries) {
    const std::string was = tcode("sl_th", sl.c1_jan_deleted);
    int64_t edited = 0;
    {
        edited = sale({c1, "C", invoice, d(2025, 1, 20), "INV1005", "Re-posted", "999.00", "166.50"});
        db::Cursor& th = ds->get("sl_th");
        th.go(edited);
        // A name in th_edwho marks the transaction as edited, which its row shows as Edt.
        th.replace("th_edwho", Value("ANNE"));
    }
    const std::string now = tcode("sl_th", edited);
    // The deleted transaction is still in the table, so it can be disputed and listed. One whose
    // record is gone, as in the resolving test above, is passed over.
    forms::Form* w = open_dispute({Value("S"), Value("T"), Value(was)});
    // Current transactions newest first: March, February, then the re-posted one.
    ui.on_modal("find_transaction", [&](forms::Form& p) { app->select_row(p.get<forms::ListBox>("lst_trans"), 3); });
    press(*w, "pgf_dispute.page_trans.cmd_add_tran");
    entry("S", c1, d(2025, 3, 2), "09:00", "Not for this user", "BOB   ");
    ui.on_modal("find_diary", [&](forms::Form& p) {
        EXPECT_TRUE(p.get<forms::ListBox>("lst_diary").rows().empty());  // the private entry is not offered
        app->click(p["cmd_cancel"]);
    });
    press(*w, "pgf_dispute.page_diary.cmd_add_diary");
    const std::vector<std::string> listed = rows(*w, "pgf_dispute.page_trans.lst_trans");
    ASSERT_EQ(listed.size(), 2u);
    // The five characters from position 47 tell the transaction's state, just before its code at
    // 52.
    EXPECT_EQ(listed[0].substr(47, 5), "  Del");
    EXPECT_EQ(listed[1].substr(47, 5), "  Edt");
    EXPECT_EQ(listed[1].substr(52, 8), now);
    // A link to a private entry is not listed on the diary page either.
    {
        db::DataSession link(app->environment());
        db::Cursor& dr = link.open("ac_dr");
        dr.go_top();
        // The link is written directly because the picker does not offer the private entry. That
        // way the page's own check is put to the test and not the picker's.
        link.open("ac_dt").append({{"dt_dcode", Value("       1")}, {"dt_ledger", Value("D")}, {"dt_tcode", Value(dr.text("dr_code"))}});
    }
    // Going to another page and back shows the diary page anew, after the link was written.
    app->activate_page(w->get<forms::PageFrame>("pgf_dispute"), "page_details");
    app->activate_page(w->get<forms::PageFrame>("pgf_dispute"), "page_diary");
    EXPECT_TRUE(rows(*w, "pgf_dispute.page_diary.lst_diary").empty());

    // Resolved pressed, then its date emptied: OK leaves the dispute open.
    app->click((*w)["cmd_resolved"]);
    app->set_value_as_user((*w)["txt_rdate"], Value(Date{}));
    EXPECT_EQ((*w)["lbl_rday"].caption(), "Date required?");
    app->click((*w)["cmd_ok"]);
    // With no date the dispute is not resolved, even though the button was pressed: the mark stays
    // Y and the header names no resolver.
    EXPECT_EQ(mark("sl_th", was), "Y/1");
    EXPECT_EQ(field("ac_dh", data::ac_dh::by_code, "1", "dh_rwho"), "");
}

TEST_F(DisputeWindowTest, MissingItemsAndAccountsAreRefusedWithNothingWrittenAndNoCodeTaken) {
    // Warnings are switched on so that the refusals reach the user interface, where the test can
    // read them.
    app->errors.warnings_shown = true;
    struct Case {
        std::vector<Value> params;
        const char* warning;
    };
    {
        db::Cursor& th = ds->get("sl_th");
        // The transaction exists but its account 999 does not. Its case gets past the search for
        // the item and is refused at the search for the account.
        th.append({{"th_tcode", Value("     500")}, {"th_acode", Value("     999")}, {"th_hist", Value("C")},
                   {"th_value", Value(Decimal(10))}, {"th_ostdg", Value(Decimal(10))}});
    }
    // Each ledger is tried with a missing transaction and a missing order, then comes the
    // transaction without an account, and last a dispute code that is not stored.
    const Case cases[] = {
        {{Value("S"), Value("T"), Value("     404")}, "Customer transaction not found?"},
        {{Value("P"), Value("T"), Value("     404")}, "Supplier transaction not found?"},
        {{Value("S"), Value("O"), Value("     404")}, "Customer sales order not found?"},
        {{Value("P"), Value("O"), Value("     404")}, "Supplier purchase order not found?"},
        {{Value("S"), Value("T"), Value("     500")}, "Customer account not found?"},
        {{Value(""), Value(""), Value("     404")}, "Details of dispute/query not found?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        ui.expect_message(c.warning, Answer::Ok);
        forms::Form* w = open_dispute(c.params);
        EXPECT_TRUE(w == nullptr || !app->is_open(w));
        // The warning is also the last message shown, so no further one follows the refusal.
        EXPECT_EQ(ui.message_texts().back(), c.warning);
    }
    EXPECT_EQ(count("ac_dh"), 0);
    EXPECT_EQ(count("ac_dt"), 0);
    db::DataSession r(app->environment());
    db::Cursor& st = r.open("ac_st");
    st.go(frame::counter::dispute);
    // The counter starts at 1, the code the first dispute gets, so reading 1 after six refusals
    // means that none of them drew a code.
    EXPECT_EQ(st.number("st_num"), Decimal(1));
}

}  // namespace
}  // namespace acc::office::testing
