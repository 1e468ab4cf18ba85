// The postings of a ledger transaction, the journal list of a source record and the
// recurring journal list, driven as a user would.
#include <gtest/gtest.h>

#include "frame/menu/menu_tables.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "support/menu_row.h"
#include "support/nl_enquiry_fixture.h"
#include "nominal/windows/nl_journal_lists.h"
#include "nominal/windows/nl_tran_postings.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// Adds record builders to the enquiry fixture. They write through the fixture's session ds, so a
// table that a test has opened once stays open, and each builder that may be called twice asks
// is_open before it opens a table.
class ListsTest : public EnquiryTest {
protected:
    static std::string value(forms::Form& w, const char* box) { return w[box].value().text(); }
    static std::string caption(forms::Form& w, const char* label) { return w.get<forms::Label>(label).caption(); }
    static forms::ListBox& list(forms::Form& w) { return w.get<forms::ListBox>("list1"); }
    // A ledger transaction header and its account; `group` its posting group.
    void header(const char* table, const char* accounts, const std::string& tcode, const std::string& group) {
        // A test may call this several times, as the purchase test does for 201 and 202, so a
        // cursor that is already open is used again.
        db::Cursor& ac = ds->is_open(accounts) ? ds->get(accounts) : ds->open(accounts);
        // The account is added once, however many headers refer to it. The search key is the
        // account number padded on the right to eight, while ac_acode is the code padded on the
        // left.
        if (!ac.seek_exact("C001    "))
            ac.append({{"ac_acode", Value("    C001")}, {"ac_accno", Value("C001")}, {"ac_name", Value("Corner Shop")}});
        db::Cursor& th = ds->is_open(table) ? ds->get(table) : ds->open(table);
        // th_nlpost is the link from the ledger transaction to its nominal legs; an empty group
        // gives a transaction without postings.
        th.append({{"th_tcode", Value(tcode)},        {"th_acode", Value("    C001")}, {"th_type", Value(Decimal(1))},
                   {"th_tdate", Value(d(2025, 3, 10))}, {"th_ref", Value("INV101")},  {"th_desc", Value("Invoice 101")},
                   {"th_cwho", Value("CLERK")},       {"th_cdate", Value(d(2025, 3, 10))}, {"th_nlpost", Value(group)}});
        // Only the sales header gets a time, which is why the sales window shows "10/03/2025 at
        // 09:15" and the purchase window just "10/03/2025".
        if (std::string(table) == "sl_th") th.replace("th_ctime", Value("09:15"));
    }
    // A depreciation leg pair of an asset.
    std::string depreciation(Date date, const char* amount, const std::string& asset = "     A01") {
        // The sales account is debited and the debtors account credited with the same amount, so
        // the group balances and commit() gives no reason for refusal. The asset code is stored as
        // the reference of both legs, by which the journal list finds them; the returned group
        // code lets a test delete the pair.
        PostingGroup g(ctx());
        g.post(sales, "ASR", date, "Depreciation", "", asset, Decimal::parse(amount), 0);
        g.post(debtors, "ASR", date, "Depreciation", "", asset, 0, Decimal::parse(amount));
        EXPECT_EQ(g.commit().reason(), "");
        return g.code();
    }
    void recurring(const std::string& code, const std::string& desc, int period, Date start, const char* value) {
        // The end date and the next date are the same for each definition made here, so tests tell
        // definitions apart by description, period, start and value.
        db::Cursor& rh = ds->is_open("nl_rh") ? ds->get("nl_rh") : ds->open("nl_rh");
        rh.append({{"rh_rcode", Value(code)},         {"rh_desc", Value(desc)},
                   {"rh_sdate", Value(start)},        {"rh_edate", Value(d(2025, 12, 31))},
                   {"rh_ndate", Value(d(2025, 4, 1))}, {"rh_period", Value(Decimal(period))},
                   {"rh_value", Value(Decimal::parse(value))}});
    }
    // Turns a device code into its position in the report device list, which counts from 1. The
    // list is loaded first; an unknown code fails the test and gives 0, which is no valid
    // position.
    int device(const std::string& code) {
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == code) return i;
        ADD_FAILURE() << "no device " << code;
        return 0;
    }
};

// ---------------------------------------------------------------- ledger transaction postings

TEST_F(ListsTest, ASalesTransactionShowsItsHeaderAndEveryLegOfItsGroup) {
    const std::string group = sale(d(2025, 3, 10));
    header("sl_th", "sl_ac", "     101", group);
    // The argument is the ledger letter followed by the transaction code in eight characters; the
    // window shows it without the spaces, as S101.
    forms::Form* f = open("nl_tran_postings", {Value("S     101")});
    ASSERT_NE(f, nullptr);
    forms::Form& w = *f;
    EXPECT_EQ(w.caption(), "Sales Ledger  -  Nominal Ledger Postings");
    EXPECT_EQ(value(w, "txt_name"), "Corner Shop");
    EXPECT_EQ(caption(w, "lbl_name_caption"), "Customer");
    EXPECT_EQ(value(w, "txt_type"), "Invoice");
    EXPECT_EQ(value(w, "txt_cdate"), "10/03/2025 at 09:15");
    EXPECT_EQ(caption(w, "lbl_tran_caption"), "SL Transaction");
    EXPECT_EQ(value(w, "txt_tran"), "S101");
    EXPECT_EQ(caption(w, "lbl_post_caption"), "N/L Transaction");
    EXPECT_EQ(value(w, "txt_post"), text::trim(group));
    EXPECT_EQ(caption(w, "lbl_status"), "");
    ASSERT_EQ(list(w).row_count(), 3);
    const std::string first = text::trim(legs_of(group)[0]);
    // A row is the leg number padded to 8, two spaces, the account, its name padded to 33, then
    // debit and credit 18 wide. A zero side is left blank, so a debit leg ends in 18 spaces.
    EXPECT_EQ(list(w).row(1), text::pad_right(first, 8) + "  1100      " + text::pad_right("Debtors control", 33) +
                                  text::pad_left("120.00", 18) + std::string(18, ' '));
    EXPECT_EQ(caption(w, "lbl_total_debit"), "120.00");
    EXPECT_FALSE(w["lbl_total_debit"].fore_colour().has_value());
    EXPECT_FALSE(w["cmd_history"].enabled());
    EXPECT_TRUE(w["cmd_images"].enabled());

    // A leg's account opens through the drill-down.
    EXPECT_FALSE(w["cmd_account"].enabled());
    // The account button is disabled until a leg is selected. Row 2 is the sales leg, so its
    // account is what the details window receives as its first parameter.
    app->select_row(list(w), 2);
    app->click(w["cmd_account"]);
    ASSERT_TRUE(opened("nl_account_details"));
    EXPECT_EQ(app->front()->param(1).text(), sales);
}

// In each case the open returns null after one message: no rights to nominal postings, a ledger
// letter with no transaction code behind it, and a code that has no header record.
TEST_F(ListsTest, PostingsRefuseWithoutRightsOrReferenceAndForAnUnknownTransaction) {
    struct Case {
        char nominal;
        const char* arg;
        const char* text;
        const char* title;
    } cases[] = {{'3', "S     101", "Sorry, but you do not have the access rights to view Nominal Ledger postings.  ",
                  "Access denied"},
                 {'0', "S", "No Nominal Ledger postings to display.  ", "No posting reference"},
                 {'0', "P     777", "Transaction not found?    ", "Lookup failed"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        // Set in each pass, so that the '3' of the first case does not carry over and hide the
        // other two refusals.
        rights('0', k.nominal);
        ui.expect_message(k.text, Answer::Ok);
        EXPECT_EQ(open("nl_tran_postings", {Value(k.arg)}), nullptr);
        EXPECT_EQ(ui.last_message()->message.title, k.title);
    }
}

// The same transaction is opened twice with its legs changed in between, which shows how the
// status line picks between the edit and the deletion stamps. A second transaction without a group
// then shows the empty window.
TEST_F(ListsTest, APurchaseShowsItsDeletedOrEditedGroupAndItsAccrualsButton) {
    const std::string group = journal(d(2025, 3, 4), bank, sales, "50.00");
    header("pl_th", "pl_ac", "     201", group);
    header("pl_th", "pl_ac", "     202", "");
    auto open_p = [&](const char* arg) -> forms::Form& {
        forms::Form* f = open("nl_tran_postings", {Value(arg)});
        EXPECT_NE(f, nullptr);
        return *f;
    };
    // Edited, not deleted: the status says so and the history is offered.
    set_leg(legs_of(group)[0], "th_ewho", Value("EDITOR"));
    // The stamps are written to the first leg alone, and that is enough for the status line of the
    // whole group.
    set_leg(legs_of(group)[0], "th_edate", Value(d(2025, 3, 5)));
    set_leg(legs_of(group)[0], "th_etime", Value("11:20"));
    forms::Form* w = &open_p("P     201");
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Nominal Ledger Postings");
    EXPECT_EQ(caption(*w, "lbl_name_caption"), "Supplier");
    EXPECT_EQ(value(*w, "txt_cdate"), "10/03/2025");
    EXPECT_EQ(caption(*w, "lbl_status"), "Edited on 05/03/2025 at 11:20 by EDITOR");
    EXPECT_TRUE(w->get<forms::Button>("cmd_history").enabled());
    EXPECT_FALSE(w->get<forms::Button>("cmd_accruals").visible());
    // The window is closed and opened again below, so that the status and the buttons are worked
    // out from the changed records.
    app->release(*w);

    // Deleted wins over edited; the accruals button shows once the purchase has some.
    ASSERT_TRUE(nl_delete_batch(ctx(), group).value());
    // The accruals button depends on a pl_ap record with the code of this purchase; the window
    // opened before had none and hid the button.
    ds->open("pl_ap").append({{"ap_tcode", Value("     201")}, {"ap_line", Value("  1")}});
    w = &open_p("P     201");
    EXPECT_EQ(caption(*w, "lbl_status"), "Deleted on 14/03/2025 by TEST");
    EXPECT_FALSE(w->get<forms::Button>("cmd_history").enabled());
    // Deleting the group marks its legs and keeps them, so both are still listed here, unlike in
    // the journal list, which leaves deleted legs out.
    EXPECT_EQ(list(*w).row_count(), 2);
    EXPECT_TRUE(w->get<forms::Button>("cmd_accruals").visible());
    app->release(*w);

    // No group: nothing listed, nothing to select, no images.
    w = &open_p("P     202");
    // The one row is the message itself, so a row count of 1 does not mean that a posting was
    // found.
    ASSERT_EQ(list(*w).row_count(), 1);
    EXPECT_EQ(list(*w).row(1), "No journals to display.");
    EXPECT_EQ(caption(*w, "lbl_total_debit"), "0.00");
    EXPECT_FALSE(w->get<forms::Button>("cmd_images").enabled());
    app->select_row(list(*w), 1);
    EXPECT_FALSE(w->get<forms::Button>("cmd_account").enabled());
}

// ---------------------------------------------------------------- journal list

TEST_F(ListsTest, JournalListShowsASourcesLiveLegsNewestFirstAPageAtATime) {
    // Ten groups of two legs make 20 rows for asset A01: the first page is full at page_rows and
    // the next one holds the remaining 5.
    for (int m = 1; m <= 10; ++m) depreciation(d(2025, m, 28), "10.00");
    // Dated after the other groups, this one would head the list if deleted legs were shown; row 1
    // is expected to be from October instead.
    const std::string gone = depreciation(d(2025, 11, 28), "99.00");
    ASSERT_TRUE(nl_delete_batch(ctx(), gone).value());
    depreciation(d(2025, 2, 1), "5.00", "     A02");  // another asset
    // The parameters are the description for the heading, the source code and the record's code;
    // source and code together choose the legs.
    forms::Form* f = open("nl_journal_list", {Value("Delivery van"), Value("ASR"), Value("     A01")});
    ASSERT_NE(f, nullptr);
    forms::Form& w = *f;
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Asset Depreciation Transactions");
    EXPECT_EQ(value(w, "txt_code"), "A01");
    EXPECT_EQ(value(w, "txt_desc"), "Delivery van");
    auto& l = list(w);
    ASSERT_EQ(l.row_count(), nl_journal_list::page_rows);
    EXPECT_EQ(l.row(1).substr(0, 8), "28/10/25");
    // Row 2 holds the leg that was posted first, the debit to sales: newest first also turns round
    // the order of the two legs within a group.
    EXPECT_EQ(l.visible_text(2).substr(8),
              "  2025/10  4000      Sales                            10.00              0.00  ");
    // The account code sits in the hidden part of the row, at offset 95 and eight characters long.
    // Padding the row to 95 + 8 = 103 keeps substr within the text even if trailing spaces were
    // cut.
    EXPECT_EQ(text::pad_right(l.row(2), 103).substr(95, 8), sales);
    app->click(w["cmd_page_down"]);
    ASSERT_EQ(l.row_count(), 5);
    EXPECT_EQ(l.row(5).substr(0, 8), "28/01/25");
    for (int n = 1; n <= l.row_count(); ++n) EXPECT_EQ(l.row(n).find("99.00"), std::string::npos);
    // Selecting works on the rows of the page now shown, so row 2 here is a leg of the second
    // page.
    app->select_row(l, 2);
    ASSERT_TRUE(w["cmd_account"].enabled());
    app->click(w["cmd_account"]);
    EXPECT_TRUE(opened("nl_account_details"));

    // Another source keeps its caption; the header still says "Asset:".
    forms::Form* rj = open("nl_journal_list", {Value("Rent"), Value("RJ "), Value("     R01")});
    ASSERT_NE(rj, nullptr);
    EXPECT_EQ(rj->caption(), "Nominal Ledger  -  Recurring Journal Transactions");
    EXPECT_EQ(rj->get<forms::Label>("lbl_code").caption(), "Asset:");
    ASSERT_EQ(list(*rj).row_count(), 1);
    // As in the postings window, the message takes up a row of its own, and selecting it must not
    // enable the account button.
    EXPECT_EQ(list(*rj).row(1), "No journals.");
    app->select_row(list(*rj), 1);
    EXPECT_FALSE((*rj)["cmd_account"].enabled());
}

// Opened as the menu's "List Journals" opens it: the ledger's journals, no record's.
TEST_F(ListsTest, WithNoRecordTheJournalListShowsTheLedgersJournals) {
    // A group from another source, there to show that it is kept out of the list.
    depreciation(d(2025, 1, 28), "10.00");
    PostingGroup g(ctx());
    // One journal has the reference JN001 and the other none. Both must be listed, so an empty
    // record code means no filter on the reference and not a search for an empty one.
    g.post(sales, source::journal, d(2025, 3, 3), "Correction", "", "JN001", Decimal::parse("7.25"), 0);
    g.post(debtors, source::journal, d(2025, 3, 3), "Correction", "", "JN001", 0, Decimal::parse("7.25"));
    EXPECT_EQ(g.commit().reason(), "");
    // Committed second but dated a month earlier; it has to come last, so the list goes by date
    // and not by the order of posting.
    PostingGroup older(ctx());  // one without a reference, earlier
    older.post(sales, source::journal, d(2025, 2, 3), "Opening", "", "", Decimal::parse("1.50"), 0);
    older.post(debtors, source::journal, d(2025, 2, 3), "Opening", "", "", 0, Decimal::parse("1.50"));
    EXPECT_EQ(older.commit().reason(), "");
    forms::Form* f = open("nl_journal_list", {Value(""), Value("JN ")});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Nominal Ledger  -  Journals");
    // Without a record there is nothing to name in the heading, so its labels and boxes are
    // hidden.
    for (const char* c : {"lbl_code", "txt_code", "lbl_desc", "txt_desc"}) EXPECT_FALSE((*f)[c].visible()) << c;
    auto& l = list(*f);
    ASSERT_EQ(l.row_count(), 4);  // the journals' legs newest first, not the depreciation
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(l.row(n).substr(0, 8), n <= 2 ? "03/03/25" : "03/02/25");
        EXPECT_NE(l.row(n).find(n <= 2 ? "7.25" : "1.50"), std::string::npos);
    }
}

// The menu's "Standing Transactions": every standing journal's legs, newest first, and no
// other source's.
TEST_F(ListsTest, StandingTransactionsListEveryStandingJournalsLegs) {
    depreciation(d(2025, 1, 28), "10.00");
    for (const char* code : {"     S01", "     S02"}) {
        PostingGroup g(ctx());
        // code[7] is the last of the eight characters, so S01 is dated 1 March and S02 2 March,
        // and the two groups can be told apart by date.
        g.post(sales, source::standing, d(2025, 3, code[7] == '1' ? 1 : 2), "Rent", "", code, Decimal::parse("50.00"), 0);
        g.post(debtors, source::standing, d(2025, 3, code[7] == '1' ? 1 : 2), "Rent", "", code, 0, Decimal::parse("50.00"));
        EXPECT_EQ(g.commit().reason(), "");
    }
    // Opened through the menu row, so the parameters that the menu passes are tested along with
    // the window.
    forms::Form* f = acc::testing::open_menu_row(*app, frame::menu::nominalled, "Standing Transactions");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Nominal Ledger  -  Standing Journal Transactions");
    auto& l = list(*f);
    ASSERT_EQ(l.row_count(), 4);
    // Rows 1 and 2 are the legs of S02 from 2 March, rows 3 and 4 those of S01 from 1 March.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(l.row(n).substr(0, 8), n <= 2 ? "02/03/25" : "01/03/25");
}

TEST_F(ListsTest, JournalListGoesToASpreadsheetRowByRow) {
    depreciation(d(2025, 1, 28), "10.00");
    depreciation(d(2025, 2, 28), "12.50");
    output::Sheet got;
    // The delivery step is replaced so that the finished sheet is kept in got and no file is
    // written; returning true reports the delivery as done. The lambda holds got by reference, so
    // got must outlive the click on Print.
    frame::report_engine(*app).delivery.xlsx_file = [&](const output::Sheet& s, const frame::SheetFormats&,
                                                        const std::string&) {
        got = s;
        return true;
    };
    forms::Form* f = open("nl_journal_list", {Value("Delivery van"), Value("ASR"), Value("     A01")});
    ASSERT_NE(f, nullptr);
    // Printing asks for the device in a modal window, so the answer, a position in the device
    // list, is set before the click.
    ui.answer_modal("app_print_select_report", Value(device(frame::device::spreadsheet)));
    app->click((*f)["cmd_print"]);
    EXPECT_EQ(app->report.spreadsheet, 0);
    // Rows 0 and 1 carry the asset's code and description, row 3 the column headings, and rows 4
    // to 7 the four legs of the two groups, newest first.
    ASSERT_EQ(got.rows.size(), 8u);
    EXPECT_EQ(got.rows[0][0].text(), "Asset:");
    EXPECT_EQ(got.rows[0][1].text(), "A01");
    EXPECT_EQ(got.rows[1][1].text(), "Delivery van");
    EXPECT_EQ(got.rows[3][3].text(), "Description");
    EXPECT_EQ(got.rows[4][0].date(), d(2025, 2, 28));
    EXPECT_EQ(got.rows[4][1].text(), "2025/2");
    EXPECT_EQ(text::trim(got.rows[4][3].text()), "Debtors control");
    // Column 4 is the debit and column 5 the credit. The debtors leg was posted second and so
    // comes first, with its 12.50 in the credit column; the sales leg follows with the same amount
    // as a debit.
    EXPECT_EQ(got.rows[4][5].number(), Decimal::parse("12.50"));
    EXPECT_EQ(got.rows[5][4].number(), Decimal::parse("12.50"));
    EXPECT_EQ(got.rows[5][5].number(), Decimal(0));  // a zero credit is a number too
    EXPECT_EQ(got.rows[7][0].date(), d(2025, 1, 28));
    EXPECT_FALSE(app->find_form("app_busy"));
}

// ---------------------------------------------------------------- recurring list

TEST_F(ListsTest, RecurringListShowsActiveDefinitionsAndOpensTheRecurringJournalWindow) {
    forms::Form* f = open("nl_recurring_list");
    ASSERT_NE(f, nullptr);
    forms::Form& w = *f;
    EXPECT_EQ(w.caption(), "Nominal Ledger  -  Recurring Transactions");
    // An empty list here has no message row, unlike the journal list, and there is nothing to
    // print.
    EXPECT_EQ(list(w).row_count(), 0);
    EXPECT_FALSE(w["cmd_print"].enabled());

    // Made in the recurring journal window meanwhile: shown on return.
    recurring("       1", "Office rent", 1, d(2025, 1, 1), "1500.00");
    // A period of 0 marks a definition that is finished; it must stay out of the list although its
    // end date is still to come.
    recurring("       2", "Finished lease", 0, d(2024, 1, 1), "200.00");
    app->click(w["cmd_new"]);
    EXPECT_EQ(app->front()->name(), "nl_recurring_details");
    EXPECT_EQ(app->front()->param_count(), 0);
    app->release(*app->front());
    // The list is read again when the window is activated, not when the records are written, so
    // the other window is released first and this one is then brought back to the front.
    app->activate(w);
    ASSERT_EQ(list(w).row_count(), 1);
    // The description is padded to 40, followed by the start, end and next dates and the value
    // right-aligned in 18.
    EXPECT_EQ(list(w).visible_text(1), text::pad_right("Office rent", 40) + "01/01/25  31/12/25  01/04/25" +
                                           text::pad_left("1,500.00", 18));
    EXPECT_TRUE(w["cmd_print"].enabled());
    EXPECT_FALSE(w["cmd_details"].enabled());
    app->select_row(list(w), 1);
    // Copy passes the definition's code and a "C", while New above passes no parameters; that is
    // how the details window can tell the two apart.
    app->click(w["cmd_copy"]);
    EXPECT_EQ(app->front()->param(1).text(), "       1");
    EXPECT_EQ(app->front()->param(2).text(), "C");
    app->release(*app->front());

    // View only: Details still, neither New nor Copy.
    app->release(w);
    // The second argument is the nominal right, and it is set before the window opens, as the
    // caption and the buttons depend on it.
    rights('0', '2');
    forms::Form* v = open("nl_recurring_list");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->caption(), "Nominal Ledger  -  Recurring Transactions  (VIEW ONLY)");
    EXPECT_FALSE((*v)["cmd_new"].enabled());
    app->select_row(list(*v), 1);
    EXPECT_TRUE((*v)["cmd_details"].enabled());
    EXPECT_FALSE((*v)["cmd_copy"].enabled());
    // With view-only rights the definition can still be opened, and its code is passed as the
    // first parameter.
    app->click((*v)["cmd_details"]);
    EXPECT_EQ(app->front()->param(1).text(), "       1");
}

}  // namespace
}  // namespace acc::nominal::testing
