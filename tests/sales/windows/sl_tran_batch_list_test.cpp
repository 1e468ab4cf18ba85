// The batch list driven as a user would: the rows of each filter and the heading, a list
// longer than a screen, the windows the buttons open and what they pass, the rights, and
// deleting a batch (one held elsewhere stays).
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "platform/forms/keys.h"
#include "platform/forms/registry.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_tran_batch_list.h"
#include "sales/windows/sl_windows.h"
#include "support/held_elsewhere.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesLedgerTest;
using forms::Answer;
using frame::testing::change_company;

// Fixture for the batched transaction list. SetUp saves five batches and keeps their trimmed
// codes: two unposted sales batches, one purchase batch and two sales batches marked as posted.
// The tests open the real list window and act on it as a user would, while Recorder forms stand in
// for the windows its buttons open and note their names and parameters in opened. Expected row
// counts throughout rest on these five batches, so adding one here changes nearly every test.
class BatchListTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        for (const char* t : {"ac_bh", "ac_bt", "ac_st"}) create(t);
        // Settings are reached by record number, so the table is filled with blank rows up to the
        // highest slot needed before any go() call; without them the counter row below would not
        // exist.
        db::Cursor& st = ds->open("ac_st");
        while (st.reccount() < 458) st.append({});
        st.go(frame::counter::batch);
        // The batch counter needs a number to start from before the first sl_batch_new call takes
        // a code from it.
        st.replace("st_num", Value(Decimal(1)));
        register_sales_windows(registry);
        for (const char* n : {"sl_tran_batch_invoice_wt_2", "sl_tran_batch_invoice_nt_2", "sl_tran_batch_payment",
                              "sl_tran_batch_obals_nt", "sl_tran_batch_obals_wt_2"})
            registry.add(n, [this, n] { return std::make_unique<Recorder>(opened, n); });
        const frame::Book book = app->book(*ds, "test");
        // Saves a batch with the given lines and returns its code trimmed. When a posted date is
        // given, only the date and user are stamped on the header: nothing goes to the ledgers,
        // which is enough for the list to treat the batch as posted.
        auto save = [&](std::string ledger, int type, std::vector<BatchLine> lines, Date posted = {}) {
            Batch b = sl_batch_new(book, ledger, type);
            b.lines = std::move(lines);
            EXPECT_TRUE(sl_batch_save(book, b));
            if (!posted.blank()) {
                db::Cursor& bh = ds->is_open("ac_bh") ? ds->get("ac_bh") : ds->open("ac_bh");
                bh.set_order(data::ac_bh::by_code);
                // The seek uses the code as the batch holds it, before trimming. Callers get the
                // trimmed form and must pad it to 8 again to use it as a key.
                EXPECT_TRUE(bh.seek_exact(b.bcode));
                bh.replace({{"bh_pdate", Value(posted)}, {"bh_pwho", Value("ANNE")}});
            }
            return text::trim(b.bcode);
        };
        BatchLine pay, inv;
        pay.accno = inv.accno = "ABB001";
        pay.tdate = inv.tdate = d(2025, 3, 1);
        // Payments are stored negative. The batch below has this line twice, so its row shows
        // -51.00 and 2 lines; the invoice line shows 100.00 + 20.00 tax = 120.00.
        pay.value = Decimal::parse("-25.50");
        inv.value = Decimal(100);
        inv.tax[0] = Decimal(20);
        payments = save("S", batch_kind::payments, {pay, pay});
        invoices = save("S", batch_kind::invoices, {inv});
        // A batch of the other ledger, there to be absent: no expected list of the sales window
        // contains it.
        purchases = save("P", batch_kind::invoices, {});
        posted_early = save("S", batch_kind::credit_notes, {}, d(2025, 2, 1));
        posted_late = save("S", batch_kind::invoices, {inv}, d(2025, 3, 2));
    }
    // Takes the place of a batch window. Init writes the name and each parameter in brackets, as
    // in "sl_tran_batch_invoice_wt_2 [I]", then returns false so that no window stays open over
    // the list.
    struct Recorder : forms::Form {
        Recorder(std::vector<std::string>& got, std::string name) : Form("recorder"), got_(got), name_(std::move(name)) {}
        bool Init() override {
            std::string t = name_;
            // Parameters count from 1 and the first null one ends the loop, so a window opened
            // without any is recorded by its bare name.
            for (size_t n = 1; !param(n).is_null(); ++n) t += " [" + param(n).text() + "]";
            got_.push_back(t);
            return false;
        }
        std::vector<std::string>& got_;
        std::string name_;
    };
    // The rows read into the list so far, without trailing spaces. With more than a screen of
    // batches this is not the whole filter, since later rows are read on demand.
    static std::vector<std::string> rows(forms::Form& w) {
        std::vector<std::string> v;
        auto& list = w.get<forms::ListBox>("list1");
        for (int i = 1; i <= list.row_count(); ++i) v.push_back(text::rtrim(list.visible_text(i)));
        return v;
    }
    // Selects as a user's click does, so choosing the last row shown can also make the list read
    // its next screen.
    void pick(forms::Form& w, int row) {
        app->select_row(w.get<forms::ListBox>("list1"), row);
    }
    std::string payments, invoices, purchases, posted_early, posted_late;
    std::vector<std::string> opened;
};

TEST_F(BatchListTest, FiltersHeadingAndRows) {
    forms::Form* w = app->open("sl_tran_batch_list");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Batched Transaction Input");
    auto pad = [](const std::string& code) { return text::pad_left(code, 8); };
    // The list opens on unposted batches, invoices before payments although the payment batch was
    // saved first. Both show the entry date and the user who keyed them.
    EXPECT_EQ(rows(*w), (std::vector<std::string>{
                            "Invoices      " + pad(invoices) + "  14/03/25  TEST                  120.00     1",
                            "Payments      " + pad(payments) + "  14/03/25  TEST                  -51.00     2"}));
    EXPECT_EQ(w->get<forms::Label>("lbl_heading").caption(), sl_tran_batch_list::heading);
    EXPECT_FALSE(w->get<forms::Button>("cmd_details").enabled());

    auto& filter = w->get<forms::ComboBox>("cbo_filter");
    app->choose_item(filter, Value("All Batches"));
    // Offset 24 is where the date column starts: 14 for the type, 8 for the code and 2 spaces.
    // Under this filter the dates are those of posting, so the heading changes with it.
    EXPECT_EQ(text::substr(w->get<forms::Label>("lbl_heading").caption(), 24, 7), "Posted ");
    const std::vector<std::string> all = rows(*w);
    ASSERT_EQ(all.size(), 4u);
    // Posted batches come first, the latest posting on top: 2 March before 1 February.
    EXPECT_EQ(all[0], "Invoices      " + pad(posted_late) + "  02/03/25  ANNE                  120.00     1");
    EXPECT_EQ(all[1].substr(0, 40), "Credit Notes  " + pad(posted_early) + "  01/02/25  ANNE  ");
    // An unposted batch has no posting date or user, so the 18 characters after its code (offsets
    // 22 to 39) are blank.
    EXPECT_EQ(all[2].substr(0, 40), "Payments      " + pad(payments) + std::string(18, ' '));
    EXPECT_EQ(all[3].substr(0, 22), "Invoices      " + pad(invoices));
}

// More batches than a screen: each filter lists a screen and reads the next when the user
// goes past the last row shown (a click on it, Page Down), in the order of its filter,
// with no cap; a click above the last row reads nothing more.
TEST_F(BatchListTest, ScreensOfManyBatches) {
    const frame::Book book = app->book(*ds, "test");
    std::vector<std::string> more;
    // Forty empty payment batches make 42 unposted in all, or 44 with the two posted: two full
    // screens of 15 and a shorter third one under either filter.
    for (int i = 0; i < 40; ++i) {
        Batch b = sl_batch_new(book, "S", batch_kind::payments);
        ASSERT_TRUE(sl_batch_save(book, b));
        more.push_back(text::trim(b.bcode));
    }
    forms::Form* w = app->open("sl_tran_batch_list");
    ASSERT_TRUE(w);
    auto& list = w->get<forms::ListBox>("list1");
    // Cuts the code out of a row: 8 characters after the 14 of the type.
    auto code = [&](int row) { return text::trim(text::substr(list.row(row), 14, 8)); };
    ASSERT_EQ(list.row_count(), 15);
    pick(*w, 5);
    EXPECT_EQ(list.row_count(), 15);
    // Row 15 is the last one read, so clicking it brings rows 16 to 30; the click on row 5 above
    // left the count alone.
    pick(*w, 15);
    EXPECT_EQ(list.row_count(), 30);
    app->press_key(*w, forms::key::page_down);
    ASSERT_EQ(list.row_count(), 42);  // the invoice batch, the two payment batches and 40 more
    // Everything has been read by now, so another Page Down must neither add rows nor repeat any.
    app->press_key(*w, forms::key::page_down);
    EXPECT_EQ(list.row_count(), 42);
    EXPECT_EQ(code(1), invoices);
    EXPECT_EQ(code(2), payments);
    // Within one type the unposted filter runs from the oldest code to the newest, across the
    // joins between screens.
    EXPECT_EQ(code(3), more.front());
    EXPECT_EQ(code(42), more.back());

    app->choose_item(w->get<forms::ComboBox>("cbo_filter"), Value("All Batches"));
    // Changing the filter starts again with a single screen instead of keeping the 42 rows already
    // read.
    ASSERT_EQ(list.row_count(), 15);
    pick(*w, 15);
    app->press_key(*w, forms::key::page_down);
    ASSERT_EQ(list.row_count(), 44);
    EXPECT_EQ(code(1), posted_late);
    EXPECT_EQ(code(2), posted_early);
    // After the posted batches the unposted ones run in the reverse of the other filter's order:
    // newest payment first, the invoice batch last.
    EXPECT_EQ(code(3), more.back());
    EXPECT_EQ(code(43), payments);
    EXPECT_EQ(code(44), invoices);
}

TEST_F(BatchListTest, ButtonsOpenTheBatchWindows) {
    // With tax on, invoices and credit notes open the same "wt" window, told apart by the
    // parameter "I" or "C".
    change_company(*app, [](frame::CompanyContext& c) { c.app_istax = true; });
    forms::Form* w = app->open("sl_tran_batch_list");
    ASSERT_TRUE(w);
    app->click((*w)["cmd_invoices"]);
    app->click((*w)["cmd_credits"]);
    app->click((*w)["cmd_payments"]);
    app->click((*w)["cmd_obals"]);
    // Row 2 is the payment batch, so Details must choose the payment window from the type of the
    // batch and pass its code padded to 8. A double click does the same.
    pick(*w, 2);
    ASSERT_TRUE(w->get<forms::Button>("cmd_details").enabled());
    app->click((*w)["cmd_details"]);
    pick(*w, 2);  // the list is built again once the window is back in front
    app->dbl_click(w->get<forms::ListBox>("list1"));
    EXPECT_EQ(opened, (std::vector<std::string>{"sl_tran_batch_invoice_wt_2 [I]", "sl_tran_batch_invoice_wt_2 [C]",
                                                "sl_tran_batch_payment", "sl_tran_batch_obals_nt",
                                                "sl_tran_batch_payment [" + text::pad_left(payments, 8) + "]",
                                                "sl_tran_batch_payment [" + text::pad_left(payments, 8) + "]"}));
    // Cash accounting: the opening balances with tax.
    db::Cursor& st = ds->get("ac_st");
    // The list window is not reopened after this change, so the click itself must pick up the new
    // scheme.
    st.go(data::ac_st::tax_scheme_sales);
    st.replace("st_num", Value(Decimal(2)));
    opened.clear();
    app->click((*w)["cmd_obals"]);
    EXPECT_EQ(opened, (std::vector<std::string>{"sl_tran_batch_obals_wt_2"}));
}

TEST_F(BatchListTest, RightsOfTheUser) {
    // Level '1' in this position of the profile allows entry and viewing but not deletion; level
    // '2' below allows viewing only.
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[2] = '1'; });
    forms::Form* w = app->open("sl_tran_batch_list");
    ASSERT_TRUE(w);
    pick(*w, 1);
    EXPECT_TRUE(w->get<forms::Button>("cmd_details").enabled());
    EXPECT_FALSE(w->get<forms::Button>("cmd_delete").enabled());
    EXPECT_TRUE(w->get<forms::Button>("cmd_invoices").enabled());
    // The window is released so that the next open builds a new one under the changed rights.
    app->release(*w);

    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[2] = '2'; });
    w = app->open("sl_tran_batch_list");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Batched Transaction Input  (VIEW ONLY)");
    EXPECT_FALSE(w->get<forms::Button>("cmd_payments").enabled());
    pick(*w, 1);
    EXPECT_TRUE(w->get<forms::Button>("cmd_details").enabled());
}

TEST_F(BatchListTest, DeleteABatch) {
    forms::Form* w = app->open("sl_tran_batch_list");
    ASSERT_TRUE(w);
    const std::string question =
        "Do you really want to delete this batch?\r\rNote, if it's been posted, this deletes the batch itself but NOT "
        "the transactions.  ";
    {
        // Holds the invoice batch's header as another user would, until the end of this block. The
        // click must then report the batch in use and leave both rows, even though the user
        // answered Yes.
        auto other = acc::testing::held_elsewhere(app->environment().folders(), data::ac_bh::by_code,
                                                  text::pad_left(invoices, 8));
        pick(*w, 1);
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        ui.expect_message(question, Answer::Yes);
        app->click((*w)["cmd_delete"]);
        EXPECT_EQ(ui.last_message()->message.text, "Batch in use by another user or form?");
        EXPECT_EQ(rows(*w).size(), 2u);
    }
    pick(*w, 1);
    ui.expect_message(question, Answer::No);
    app->click((*w)["cmd_delete"]);
    EXPECT_EQ(rows(*w).size(), 2u);
    pick(*w, 1);
    ui.expect_message(question, Answer::Yes);
    app->click((*w)["cmd_delete"]);
    EXPECT_EQ(rows(*w).size(), 1u);
    EXPECT_EQ(rows(*w)[0].substr(0, 14), "Payments      ");
    // A session of its own reads what was really stored. There were four lines before; the deleted
    // invoice batch takes its one line with it.
    db::DataSession s(app->environment());
    EXPECT_EQ(s.open("ac_bt").count(), 3);  // the payments' two and the posted invoice batch's one
}

}  // namespace
}  // namespace acc::sales
