// The purchase batch windows driven as a user would. The payment batch: rows keyed (the
// supplier's labels, a negative amount made positive, the fields slot 94 carries), the
// new-row refusal, a row deleted, the batch saved, reopened, refused at posting while a
// row's supplier is unknown, posted after the question of slot 88, shown read-only and
// reported; a missing or held batch not opened. The list: its rows under both filters,
// the windows its buttons open, the rights, and deleting a batch.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/report/report_run.h"
#include "platform/forms/registry.h"
#include "purchase/windows/pl_tran_batch_list.h"
#include "purchase/windows/pl_tran_batch_payment.h"
#include "support/held_elsewhere.h"
#include "support/pl_batch_window_fixture.h"

namespace acc::purchase {
namespace {

using forms::Answer;
namespace pl_th = data::pl_th;
Decimal n(const char* t) { return Decimal::parse(t); }

// Drives the payment batch window by control name through the app, so the tests cover the refusals
// and enabled states a user meets, then check the outcome through pl_batch_read and the ledger
// tables.
class PlBatchPaymentWindowTest : public acc::testing::PlBatchWindowTest {
protected:
    // With no parameters the window starts a new batch; with an eight character batch code it
    // reopens that batch.
    forms::Form* open(std::vector<Value> params = {}) { return open_window("pl_tran_batch_payment", std::move(params)); }
    // Stores one row through the window. The reference is CH plus the first three letters of the
    // supplier, so PAPER gives CHPAP. A failed ASSERT here leaves just this helper, not the
    // calling test, which then runs on with the row missing.
    void key(forms::Form& w, const char* accno, const char* amount) {
        app->set_value_as_user(w["txt_accno"], Value(accno));
        app->set_value_as_user(w["txt_ptype"], Value("CHQ"));
        app->set_value_as_user(w["txt_ref"], Value("CH" + std::string(accno).substr(0, 3)));
        app->set_value_as_user(w["txt_amount"], Value(n(amount)));
        ASSERT_TRUE(w.get<forms::Button>("cmd_save_tran").enabled()) << accno;
        app->click(w["cmd_save_tran"]);
    }
    std::string label(forms::Form& w, const char* name) { return w.get<forms::Label>(name).caption(); }
};

// Takes one batch through its whole life: keyed, saved, reopened, posted and shown again. Each
// stage relies on the rows and the code left by the one before, so a change to an amount or a row
// moves the totals expected further down.
TEST_F(PlBatchPaymentWindowTest, KeySaveReopenAndPost) {
    set_slot(data::ac_st::pl_batch_payment_carry.number, 0, "YNYN");
    set_slot(data::ac_st::pl_batch_confirm.number, 0, "Y");
    db::Cursor& ac = ds->get("pl_ac");
    ac.set_order(data::pl_ac::by_number);
    ASSERT_TRUE(ac.seek_exact(text::pad_right("HAULAGE", 8)));
    // This status is what puts [STOPPED] before HAULAGE's name below. The row for HAULAGE must
    // still save and post, so the status warns and does not block.
    ac.replace("ac_status", Value(Decimal(3)));
    forms::Form* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Batched Payments Made");
    EXPECT_TRUE(w->get<forms::CheckBox>("check1").checked());
    EXPECT_FALSE(w->get<forms::Button>("cmd_save_tran").enabled());

    // The supplier's labels: unknown, empty, stopped (still payable).
    for (const auto& [typed, shown] : {std::pair{"NOBODY", "[not found?]"}, {"", "[account code required!]"},
                                       {"HAULAGE", "[STOPPED] HAULAGE Ltd"}, {"PAPER", "PAPER Ltd"}}) {
        // PAPER comes last in the list on purpose: the account typed in the final round stays in
        // the field and is the supplier of the 100.00 row stored below.
        app->set_value_as_user((*w)["txt_accno"], Value(typed));
        EXPECT_EQ(label(*w, "lbl_name"), shown) << typed;
    }
    EXPECT_EQ(w->get<forms::Label>("lbl_name").fore_colour(), forms::rgb(0, 0, 255));

    // A negative amount: the note, and the amount made positive.
    app->set_value_as_user((*w)["txt_ptype"], Value("CHQ"));
    // This row is keyed by hand with its own reference, CH1, which is looked for again in the list
    // row and in the description of the posted transaction.
    app->set_value_as_user((*w)["txt_ref"], Value("CH1"));
    app->set_value_as_user((*w)["txt_amount"], Value(n("-100.00")));
    EXPECT_EQ(ui.last_message()->message.title, "Note");
    EXPECT_EQ((*w)["txt_amount"].value().number(), n("100.00"));
    app->click((*w)["cmd_save_tran"]);
    // Slot 94 "YNYN": the supplier and the payment type stay, the date and currency reset.
    EXPECT_EQ(text::trim((*w)["txt_accno"].value().text()), "PAPER");
    EXPECT_EQ(text::trim((*w)["txt_ptype"].value().text()), "CHQ");
    EXPECT_EQ((*w)["txt_date"].value().date(), Date::from_ymd(2025, 3, 14));
    key(*w, "HAULAGE", "5.00");
    key(*w, "PAPER", "1.00");
    ASSERT_EQ(rows(*w).size(), 3u);
    EXPECT_EQ(rows(*w)[0], "PAPER    PAPER Ltd            14/03/25 CHQ      GBP      CH1                 100.00");
    // The name column is 20 characters wide and starts at offset 9, after the padded account code.
    // "[STOPPED] HAULAGE Ltd" has 21 characters, so its last letter is cut off.
    EXPECT_EQ(rows(*w)[1].substr(9, 20), "[STOPPED] HAULAGE Lt");
    // The three stored rows add up as 100.00 + 5.00 + 1.00 = 106.00.
    EXPECT_EQ(label(*w, "lbl_total"), "106.00");

    // A pick while a new row is expected is refused; Clear, then row 3 deleted.
    app->select_row(w->get<forms::ListBox>("list1"), 1);
    EXPECT_EQ(ui.last_message()->message.title, "Invalid selection");
    app->click((*w)["cmd_clear"]);
    // Row 3 is the PAPER row of 1.00, so its deletion brings the batch down from 106.00 to 105.00.
    // Clear has to come first, because a pick is refused while a new row is expected.
    app->select_row(w->get<forms::ListBox>("list1"), 3);
    app->click((*w)["cmd_delete"]);
    EXPECT_EQ(rows(*w).size(), 2u);
    EXPECT_EQ(label(*w, "lbl_count"), "2");
    // The label shows the code without its padding, while batches are looked up by the code padded
    // on the left to eight characters. It is read before Save, which closes the window.
    const std::string code = text::pad_left(label(*w, "lbl_batch"), 8);
    app->click((*w)["cmd_save"]);
    EXPECT_FALSE(app->is_open(w));
    std::optional<Batch> b = pl_batch_read(book(), code);
    ASSERT_TRUE(b);
    // Payments are keyed as positive amounts, but the batch value is stored negative: 100.00 +
    // 5.00 becomes -105.00.
    EXPECT_EQ(b->value, n("-105.00"));
    EXPECT_EQ(b->lines[1].accno, "HAULAGE");

    // Reopened: held, so it cannot be deleted; posted after the question, and closed.
    w = open({Value(code)});
    ASSERT_TRUE(w);
    EXPECT_EQ(rows(*w).size(), 2u);
    EXPECT_EQ(pl_batch_delete(book(), code).reason(), "Batch in use by another user or form?");
    // Answering No must leave the window open with the batch still in it, so that the second click
    // can post the same batch.
    ui.expect_message("Are you ready to post this batch?  ", Answer::No);
    app->click((*w)["cmd_post"]);
    EXPECT_TRUE(app->is_open(w));
    ui.expect_message("Are you ready to post this batch?  ", Answer::Yes);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_TRUE(pl_batch_read(book(), code)->posted());
    // The result is read through a session of its own, so the check rests on what the posting
    // wrote and not on the window's state. One transaction is expected for each of the two rows.
    db::DataSession s(environment());
    db::Cursor& th = s.open("pl_th");
    EXPECT_EQ(th.count(), 2);
    th.set_order(pl_th::by_code);
    // The ledger was empty before this posting, so the first row gets transaction code 1, padded
    // to eight characters for the exact seek.
    ASSERT_TRUE(th.seek_exact(text::pad_left("1", 8)));
    EXPECT_EQ(th.number(pl_th::th_value), n("-100.00"));
    EXPECT_EQ(th.trimmed(pl_th::th_desc), "CH1 (batch " + text::trim(code) + ")");

    // A posted batch opens read-only and prints.
    w = open({Value(code)});
    ASSERT_TRUE(w);
    for (const char* c : {"cmd_new", "cmd_save", "cmd_post", "cmd_clear"})
        EXPECT_FALSE(w->get<forms::Button>(c).enabled()) << c;
    EXPECT_FALSE(w->get<forms::CheckBox>("check1").enabled());
    // Picking a row of an open batch loads it for correction; in a posted batch the pick must
    // leave the row's save button disabled.
    app->select_row(w->get<forms::ListBox>("list1"), 1);
    EXPECT_FALSE(w->get<forms::Button>("cmd_save_tran").enabled());
    app->click((*w)["cmd_print"]);
    EXPECT_FALSE(app->report.running);
}

// A row stored keeps its reference for the next row whatever slot 94 carries.
TEST_F(PlBatchPaymentWindowTest, TheReferenceStaysForTheNextRowUnderEveryCarrySetting) {
    for (const char* carry : {"YYYY", "NNNN", "YNYN", "NYNY"}) {
        SCOPED_TRACE(carry);
        set_slot(data::ac_st::pl_batch_payment_carry.number, 0, carry);
        forms::Form* w = open();
        ASSERT_TRUE(w);
        // The key helper types CHPAP as the reference, and that text must still be in the field
        // after the row is stored.
        key(*w, "PAPER", "10.00");
        EXPECT_EQ(text::trim((*w)["txt_ref"].value().text()), "CHPAP");
        // The first letter of the setting decides whether the supplier stays. YYYY and YNYN keep
        // PAPER, while NNNN and NYNY empty the field.
        EXPECT_EQ(text::trim((*w)["txt_accno"].value().text()), carry[0] == 'Y' ? "PAPER" : "");
        // Released without cmd_save, so the next setting starts with a new window and no rows from
        // this round.
        app->release(*w);
    }
}

// Bad rows: the supplier unknown (its visible code changed since), or a rate of 0: the
// posting refused naming the row, the batch unposted and nothing written.
TEST_F(PlBatchPaymentWindowTest, ABadRowPostsNothing) {
    // A currency that exists but has a rate of zero, so the refusal comes from the rate and not
    // from a missing code.
    ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("ZERO")}, {"cd_value", Value(Decimal(0))}});
    for (const auto& [accno, curr, why] : {std::tuple{"GONE", "GBP", "Line 2: Supplier a/c GONE could not be found?"},
                                           {"PAPER", "ZERO", "Line 2: The exchange rate of ZERO must be greater than zero."}}) {
        Batch b = saved({{"PAPER", "10.00"}, {accno, "5.00"}});
        b.lines[1].curr = curr;
        ASSERT_TRUE(pl_batch_save(book(), b));
        forms::Form* w = open({Value(b.bcode)});
        ASSERT_TRUE(w);
        if (std::string(accno) == "GONE") {
            EXPECT_EQ(rows(*w)[1].substr(9, 10), "Not found?");
        }
        app->click((*w)["cmd_post"]);
        EXPECT_EQ(ui.last_message()->message.title, "Batch not posted");
        EXPECT_NE(ui.last_message()->message.text.find(why), std::string::npos) << ui.last_message()->message.text;
        EXPECT_TRUE(app->is_open(w));
        app->release(*w);
        EXPECT_FALSE(pl_batch_read(book(), b.bcode)->posted());
        // The good first line must not reach either ledger: a batch is posted whole or not at all.
        // The second round relies on this too, as it counts the same tables again.
        EXPECT_EQ(count("pl_th"), 0);
        EXPECT_EQ(count("nl_th"), 0);
    }
}

TEST_F(PlBatchPaymentWindowTest, MissingOrHeldBatchDoesNotOpen) {
    EXPECT_FALSE(open({Value("     999")}));
    EXPECT_EQ(ui.last_message()->message.text, "Batch not found?  ");
    // A sales payment batch does exist under its code, but the purchase window must treat it as
    // not found and not open another ledger's batch.
    sales::Batch sold = sales::sl_batch_new(book(), "S", batch_kind::payments);
    ASSERT_TRUE(sales::sl_batch_save(book(), sold));
    EXPECT_FALSE(open({Value(sold.bcode)}));
    EXPECT_EQ(ui.last_message()->message.text, "Batch not found?  ");
    Batch b = saved({{"PAPER", "1.00"}});
    // The hold lasts as long as this object, so it has to stay in scope across the attempt to open
    // the window.
    auto other = acc::testing::held_elsewhere(environment().folders(), data::ac_bh::by_code, b.bcode);
    EXPECT_FALSE(open({Value(b.bcode)}));
    EXPECT_EQ(ui.last_message()->message.text, "Batch record locked by another form or user");
}

// Tests the batch list by itself. The windows it would open are replaced by recorders that note
// the name and parameters and refuse to open, so the list stays in front for the next click.
class PlBatchListTest : public acc::testing::PlBatchWindowTest {
protected:
    void SetUp() override {
        PlBatchWindowTest::SetUp();
        // Each factory captures the loop's pointer by value, and the pointer refers to a string
        // literal, so it stays valid after the loop. Inside the loop this name hides the Decimal
        // helper n.
        for (const char* n : {"pl_tran_batch_invoice_2", "pl_tran_batch_invoice_nt", "pl_tran_batch_payment",
                              "pl_tran_batch_obals_nt", "pl_tran_batch_obals_wt_2"})
            registry.add(n, [this, n] { return std::make_unique<Recorder>(opened, n); });
        // Two lines of 25.50 make the -51.00 and the count of 2 expected in the list. The codes
        // are kept trimmed, so a test pads them again wherever the full key is needed.
        payments = text::trim(saved({{"PAPER", "25.50"}, {"HAULAGE", "25.50"}}).bcode);
        Batch inv = pl_batch_new(book(), batch_kind::invoices);
        ASSERT_TRUE(pl_batch_save(book(), inv));
        invoices = text::trim(inv.bcode);
        Batch p = saved({{"PAPER", "7.00"}});
        ASSERT_TRUE(pl_batch_post(book(), p));
        posted = text::trim(p.bcode);
        // A sales batch that neither filter of the purchase list may show; the row counts of two
        // and three would be exceeded if it did.
        sales::Batch sold = sales::sl_batch_new(book(), "S", batch_kind::payments);
        ASSERT_TRUE(sales::sl_batch_save(book(), sold));
    }
    // Writes into the fixture's vector through a reference, so a test can clear that vector
    // between steps and go on recording.
    struct Recorder : forms::Form {
        Recorder(std::vector<std::string>& got, std::string name) : Form("recorder"), got_(got), name_(std::move(name)) {}
        bool Init() override {
            std::string t = name_;
            for (size_t n = 1; !param(n).is_null(); ++n) t += " [" + param(n).text() + "]";
            got_.push_back(t);
            // Returning false makes the opening fail after the call has been noted, so no window
            // is left to close.
            return false;
        }
        std::vector<std::string>& got_;
        std::string name_;
    };
    void pick(forms::Form& w, int row) { app->select_row(w.get<forms::ListBox>("list1"), row); }
    std::string payments, invoices, posted;
    std::vector<std::string> opened;
};

TEST_F(PlBatchListTest, FiltersHeadingAndRows) {
    forms::Form* w = open_window("pl_tran_batch_list");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Batched Transaction Input");
    auto pad = [](const std::string& code) { return text::pad_left(code, 8); };
    // The first filter leaves out the posted batch and puts the invoices on row 1 and the payments
    // on row 2. The tests that pick by row number depend on this order.
    EXPECT_EQ(rows(*w), (std::vector<std::string>{
                            "Invoices      " + pad(invoices) + "  14/03/25  TEST                0.00     0",
                            "Payments      " + pad(payments) + "  14/03/25  TEST              -51.00     2"}));
    EXPECT_EQ(w->get<forms::Label>("lbl_heading").caption(), pl_tran_batch_list::heading);
    auto& filter = w->get<forms::ComboBox>("cbo_filter");
    app->choose_item(filter, Value("All Batches"));
    EXPECT_EQ(text::substr(w->get<forms::Label>("lbl_heading").caption(), 24, 7), "Posted ");
    const std::vector<std::string> all = rows(*w);
    ASSERT_EQ(all.size(), 3u);
    // Under All Batches the posting date and user come before the value, and the entry date and
    // user move to the end. The posted batch is on row 1 here.
    EXPECT_EQ(all[0], "Payments      " + pad(posted) + "  14/03/25  TEST               -7.00     1  14/03/25  TEST");
    // An unposted batch has 18 blanks where the posting date and user would be, after the 14
    // characters of the kind and the 8 of the code.
    EXPECT_EQ(all[1].substr(0, 40), "Payments      " + pad(payments) + std::string(18, ' '));
    EXPECT_EQ(all[2].substr(0, 22), "Invoices      " + pad(invoices));
}

TEST_F(PlBatchListTest, ButtonsOpenTheBatchWindows) {
    forms::Form* w = open_window("pl_tran_batch_list");
    ASSERT_TRUE(w);
    for (const char* b : {"cmd_invoices", "cmd_credits", "cmd_payments", "cmd_obals"}) app->click((*w)[b]);
    pick(*w, 2);
    app->click((*w)["cmd_details"]);
    pick(*w, 1);
    app->dbl_click(w->get<forms::ListBox>("list1"));
    // A button for a new batch passes the kind letter or nothing, while Details and a double click
    // pass the padded code of the picked batch. The invoice window therefore has to tell a kind
    // letter from a code in the same parameter.
    EXPECT_EQ(opened, (std::vector<std::string>{"pl_tran_batch_invoice_2 [I]", "pl_tran_batch_invoice_2 [C]",
                                                "pl_tran_batch_payment", "pl_tran_batch_obals_nt",
                                                "pl_tran_batch_payment [" + text::pad_left(payments, 8) + "]",
                                                "pl_tran_batch_invoice_2 [" + text::pad_left(invoices, 8) + "]"}));
    // Cash accounting: the opening balances with tax; a ledger without tax: the plain windows.
    db::Cursor& st = ds->get("ac_st");
    st.go(data::ac_st::tax_scheme_purchases);
    st.replace("st_num", Value(Decimal(2)));
    opened.clear();
    // The same list window is still open, so the tax scheme has to be looked up at the click and
    // not remembered from when the list was opened.
    app->click((*w)["cmd_obals"]);
    change([](frame::CompanyContext& c) { c.app_notax_pl = true; });
    // The scheme is still cash accounting here, so this shows that a ledger without tax takes
    // precedence and gets the plain window.
    app->click((*w)["cmd_obals"]);
    app->click((*w)["cmd_invoices"]);
    EXPECT_EQ(opened, (std::vector<std::string>{"pl_tran_batch_obals_wt_2", "pl_tran_batch_obals_nt",
                                                "pl_tran_batch_invoice_nt [I]"}));
}

TEST_F(PlBatchListTest, RightsAndDelete) {
    change([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    forms::Form* w = open_window("pl_tran_batch_list");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Batched Transaction Input  (VIEW ONLY)");
    EXPECT_FALSE(w->get<forms::Button>("cmd_payments").enabled());
    pick(*w, 1);
    // A view-only user may still look into a batch, so Details is enabled by the pick while Delete
    // stays disabled.
    EXPECT_TRUE(w->get<forms::Button>("cmd_details").enabled());
    EXPECT_FALSE(w->get<forms::Button>("cmd_delete").enabled());
    app->release(*w);

    change([](frame::CompanyContext& c) { c.user_profile[3] = '0'; });
    w = open_window("pl_tran_batch_list");
    ASSERT_TRUE(w);
    const std::string question = "Do you really want to delete this batch?\r\rNote, if posted, this will delete the "
                                 "batch only and NOT the transactions.  ";
    {
        // The block ends the hold on the invoice batch once the refusal is checked. The question
        // is asked before the hold is noticed, so the answer is Yes and the refusal follows it.
        auto other = acc::testing::held_elsewhere(app->environment().folders(), data::ac_bh::by_code,
                                                  text::pad_left(invoices, 8));
        pick(*w, 1);
        ui.expect_message(question, Answer::Yes);
        app->click((*w)["cmd_delete"]);
        EXPECT_EQ(ui.last_message()->message.text, "Batch in use by another user or form?");
        EXPECT_EQ(rows(*w).size(), 2u);
    }
    // A posted batch deleted: gone from the list, its payment stays.
    app->choose_item(w->get<forms::ComboBox>("cbo_filter"), Value("All Batches"));
    // Under this filter row 1 is the posted batch, not the invoices that were on row 1 before.
    pick(*w, 1);
    ui.expect_message(question, Answer::Yes);
    app->click((*w)["cmd_delete"]);
    EXPECT_EQ(rows(*w).size(), 2u);
    EXPECT_FALSE(pl_batch_read(book(), posted));
    // The single transaction written when SetUp posted the 7.00 batch must outlive the batch
    // record.
    EXPECT_EQ(count("pl_th"), 1);
}

}  // namespace
}  // namespace acc::purchase
