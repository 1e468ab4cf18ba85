// The batch invoice and credit note window driven as a user would: lines keyed with their
// tax computed and typed over, the carry-forward of slot 453, a negative amount refused on
// an invoice and made positive on a credit note, a row selected keeping its own values,
// the batch saved and posted, the report's rows, a posted batch read-only and the window
// without tax fields.
#include <gtest/gtest.h>

#include "data/tables_sl.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_devices.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_tran_batch_invoice.h"
#include "support/sl_batch_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::d;
using acc::testing::n;
using forms::Answer;
namespace TH = data::sl_th;

// The controls are reached by name on a plain form, so the same helpers serve the windows with and
// without tax fields.
class BatchInvoiceWindowTest : public acc::testing::BatchWindowTest {
protected:
    // The parameter is "I" for a new invoice batch, "C" for a new credit note batch, or the code
    // of a stored batch to show it.
    forms::Form* open(const char* param, const char* name = "sl_tran_batch_invoice_wt_2") {
        return open_window(name, {Value(param)});
    }
    // The net amount goes in last, when the tax code is already there, so that keying it works out
    // the tax: 100.00 under code 1 gives 20.00.
    void key(forms::Form& w, const char* accno, const char* desc, const char* net, const char* taxcode = "1") {
        app->set_value_as_user(w["txt_accno"], Value(accno));
        app->set_value_as_user(w["txt_desc"], Value(desc));
        app->set_value_as_user(w["txt_sanal"], Value("GOODS"));
        // The window without tax fields hides this box, and a user could not key into it, so the
        // step is left out there.
        if (w.get<forms::TextBox>("txt_taxcode").visible()) app->set_value_as_user(w["txt_taxcode"], Value(taxcode));
        app->set_value_as_user(w["txt_net"], Value(n(net)));
    }
    static Decimal amount(forms::Form& w, const char* name) { return w[name].value().number(); }
};

TEST_F(BatchInvoiceWindowTest, KeySavePostAndShowPosted) {
    set_slot(data::ac_st::sl_batch_invoice_carry.number, 0, "YNNNN");
    forms::Form* w = open("I");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Batched Invoices");
    // The heading is as wide as a list row, 71 characters of text columns and two amounts of 18
    // each, so the headings stand over their columns.
    EXPECT_EQ(sl_tran_batch_invoice::heading("VAT").size(), 107u);

    key(*w, "ABB001", "Desks", "100.00");
    EXPECT_EQ(amount(*w, "txt_tax1"), n("20.00"));
    // A new net amount takes its tax anew; a tax typed over is kept by the next net amount.
    app->set_value_as_user((*w)["txt_net"], Value(n("50.00")));
    EXPECT_EQ(amount(*w, "txt_tax1"), n("10.00"));
    // The tax is typed and the focus then moved to the net box, as a user leaving the field would
    // do. The typed 9.99 has to survive the next net amount, where 60.00 would otherwise give
    // 12.00.
    app->type_as_user((*w)["txt_tax1"], Value(n("9.99")));
    app->set_focus((*w)["txt_net"]);
    app->set_value_as_user((*w)["txt_net"], Value(n("60.00")));
    EXPECT_EQ(amount(*w, "txt_tax1"), n("9.99"));
    EXPECT_EQ(w->get<forms::Label>("lbl_line_total").caption(), "69.99");
    // A negative amount on an invoice is refused and keeps Save Transaction off.
    app->set_value_as_user((*w)["txt_net"], Value(n("-5.00")));
    EXPECT_EQ(ui.last_message()->message.text, "Can not enter a negative value.     ");
    EXPECT_FALSE(w->get<forms::Button>("cmd_save_tran").enabled());
    // A valid amount brings the button back. The typed tax has outlived the refused amount too,
    // since the row stored below still shows 9.99.
    app->set_value_as_user((*w)["txt_net"], Value(n("60.00")));
    ASSERT_TRUE(w->get<forms::Button>("cmd_save_tran").enabled());
    app->click((*w)["cmd_save_tran"]);
    // Slot 453 "YNNNN": the customer stays, the tax code is emptied.
    EXPECT_EQ(text::trim((*w)["txt_accno"].value().text()), "ABB001");
    EXPECT_EQ(text::trim((*w)["txt_taxcode"].value().text()), "");
    // The tax code is keyed again because the save emptied it. This line is 10.00 + 2.00 = 12.00,
    // so the batch comes to 69.99 + 12.00 = 81.99.
    key(*w, "BRI002", "Chairs", "10.00");
    app->click((*w)["cmd_save_tran"]);
    ASSERT_EQ(rows(*w).size(), 2u);
    EXPECT_EQ(rows(*w)[0], "ABB001   14/03/25         Desks               GOODS                  1 " +
                               text::pad_left("9.99", 18) + text::pad_left("69.99", 18));
    EXPECT_EQ(w->get<forms::Label>("lbl_total").caption(), "81.99");

    // A row selected keeps its typed tax; the edit is stored over it.
    app->click((*w)["cmd_clear"]);
    // List rows count from 1 while rows() counts from 0, so row 1 here is rows(*w)[0] below.
    app->select_row(w->get<forms::ListBox>("list1"), 1);
    // Loading a row must not work its tax out again, or the 9.99 typed for it would turn into
    // 12.00.
    EXPECT_EQ(amount(*w, "txt_tax1"), n("9.99"));
    app->set_value_as_user((*w)["txt_desc"], Value("Desks and lamps"));
    app->click((*w)["cmd_save_tran"]);
    EXPECT_NE(rows(*w)[0].find("Desks and lamps"), std::string::npos);

    // The report: the rows without the order reference and the two summary lines.
    frame::app_get_report_types(*app);
    // The clipboard's place in the device list is looked up, not assumed. The print dialog is then
    // answered with that number, and the answer has to be ready before Print is clicked.
    int clip = 0;
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) clip = i;
    ui.answer_modal("app_print_select_report", Value(clip));
    app->click((*w)["cmd_print"]);
    EXPECT_NE(ui.clipboard.find("Desks and lamps     GOODS   1 "), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("Created by TEST"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("Transctins  2"), std::string::npos) << ui.clipboard;
    // The label shows the batch code without its padding, while the batch is read by a code padded
    // to 8. It is taken before Post, because posting closes the window.
    const std::string code = text::pad_left(w->get<forms::Label>("lbl_batch").caption(), 8);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    std::optional<Batch> posted = sl_batch_read(book(), code);
    ASSERT_TRUE(posted && posted->posted());
    // The typed tax has come through the later edit of the description, the save and the posting
    // unchanged.
    EXPECT_EQ(posted->lines[0].tax[0], n("9.99"));
    EXPECT_EQ(posted->lines[0].desc, "Desks and lamps");

    // Opened by its code, the posted batch lists its rows and can be printed, but New and Post are
    // off, and selecting a row does not enable Save Transaction.
    w = open(code.c_str());
    ASSERT_TRUE(w);
    EXPECT_EQ(rows(*w).size(), 2u);
    EXPECT_FALSE(w->get<forms::Button>("cmd_new").enabled());
    EXPECT_FALSE(w->get<forms::Button>("cmd_post").enabled());
    EXPECT_TRUE(w->get<forms::Button>("cmd_print").enabled());
    app->select_row(w->get<forms::ListBox>("list1"), 1);
    EXPECT_FALSE(w->get<forms::Button>("cmd_save_tran").enabled());
}

TEST_F(BatchInvoiceWindowTest, EachCustomerOffersTheDepartmentsAndAnalysisCodesTypedForIt) {
    create("ac_au");
    // Autocomplete is a setting of the user for each kind of field; 19 is the one switched off
    // again for departments at the end of this test.
    for (int kind : {2, 4, 19}) app->user.autocomp(kind, 1) = Value(1);
    ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("SOUTH")}, {"cd_desc", Value("South")}});
    forms::Form* w = open("I");
    ASSERT_TRUE(w);
    auto& accno = w->get<forms::TextBox>("txt_accno");
    auto& dept = w->get<forms::TextBox>("txt_dept");
    auto& sanal = w->get<forms::TextBox>("txt_sanal");
    // For ABB001: a department not found is not kept, the ones found are.
    app->set_value_as_user(accno, Value("ABB001"));
    // Each department is taken when the focus leaves the box. SOUTH is typed before NORTH, yet
    // they are offered in alphabetical order below.
    for (const char* typed : {"NOWHERE", "SOUTH", "NORTH"}) {
        app->set_value_as_user(dept, Value(typed));
        app->set_focus(w->get<forms::TextBox>("txt_desc"));
    }
    app->set_value_as_user(sanal, Value("GOODS"));
    app->set_value_as_user(accno, Value("BRI002"));
    // Suggestions are read after the box gets the focus, by which time the customer has changed;
    // those typed for ABB001 must not appear under BRI002.
    EXPECT_TRUE(app->set_focus(dept));
    EXPECT_EQ(w->focus(), &dept);
    EXPECT_TRUE(dept.suggestions().empty()) << ::testing::PrintToString(dept.suggestions());  // BRI002 has none
    app->set_value_as_user(accno, Value("ABB001"));
    app->set_focus(dept);
    EXPECT_EQ(dept.suggestions(), (std::vector<std::string>{"NORTH", "SOUTH"}));
    // The typed text is matched without regard to case: "s" finds SOUTH and leaves NORTH out.
    EXPECT_EQ(dept.suggested("s"), (std::vector<std::string>{"SOUTH"}));
    app->set_focus(sanal);
    EXPECT_EQ(sanal.suggestions(), (std::vector<std::string>{"GOODS"}));
    app->set_focus(accno);
    // Customer codes do not depend on the customer in the window, so both codes typed so far are
    // offered.
    EXPECT_EQ(accno.suggestions(), (std::vector<std::string>{"ABB001", "BRI002"}));

    // With the user's autocomplete off for departments nothing is offered or kept.
    app->user.autocomp(19, 1) = Value(0);
    app->set_value_as_user(accno, Value("BRI002"));
    app->set_value_as_user(dept, Value("NORTH"));
    app->set_focus(w->get<forms::TextBox>("txt_desc"));
    EXPECT_TRUE(dept.suggestions().empty());
    // Switching the setting on again shows that NORTH, typed for BRI002 while it was off, was not
    // stored at all and not merely hidden.
    app->user.autocomp(19, 1) = Value(1);
    app->set_focus(dept);
    EXPECT_TRUE(dept.suggestions().empty());
}

// The sign changes twice: -50.00 is turned to 50.00 in the window with a note, and the saved batch
// holds -50.00 with -10.00 tax, -60.00 in all.
TEST_F(BatchInvoiceWindowTest, CreditNotesTakeAmountsAsPositive) {
    forms::Form* w = open("C");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Batched Credit Notes");
    EXPECT_EQ(w->get<forms::Label>("lbl_net_c").caption(), "Credit Value");
    key(*w, "ABB001", "Returned", "-50.00");
    EXPECT_EQ(ui.last_message()->message.title, "Note");
    EXPECT_EQ(amount(*w, "txt_net"), n("50.00"));
    app->click((*w)["cmd_save_tran"]);
    app->click((*w)["cmd_clear"]);
    const std::string code = text::pad_left(w->get<forms::Label>("lbl_batch").caption(), 8);
    // Save keeps the batch without posting it, so the signs checked below are those of the batch
    // itself.
    app->click((*w)["cmd_save"]);
    std::optional<Batch> b = sl_batch_read(book(), code);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->type, batch_kind::credit_notes);
    EXPECT_EQ(b->lines[0].value, n("-50.00"));
    EXPECT_EQ(b->lines[0].tax[0], n("-10.00"));
    EXPECT_EQ(b->value, n("-60.00"));
}

TEST_F(BatchInvoiceWindowTest, WithoutTaxFields) {
    // Tax is switched off for the company before the window is opened. The line can then be saved
    // with no tax code at all.
    change([](frame::CompanyContext& c) { c.app_istax = false; });
    forms::Form* w = open("I", "sl_tran_batch_invoice_nt_2");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->get<forms::TextBox>("txt_taxcode").visible());
    EXPECT_FALSE(w->get<forms::TextBox>("txt_tax1").visible());
    key(*w, "ABB001", "Service", "40.00");
    ASSERT_TRUE(w->get<forms::Button>("cmd_save_tran").enabled());
    app->click((*w)["cmd_save_tran"]);
    app->click((*w)["cmd_clear"]);
    const std::string code = text::pad_left(w->get<forms::Label>("lbl_batch").caption(), 8);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_TRUE(sl_batch_read(book(), code)->posted());
}

// Opening balances keyed with their sign (a negative balance with its tax made negative,
// no note), no department, analysis or order fields; posted as invoices and credit notes
// whose sales legs go to the opening-balances account; without tax in the _nt window.
TEST_F(BatchInvoiceWindowTest, OpeningBalancesKeepTheirSign) {
    // The account for the sales legs is put in its slot before any posting needs it.
    set_slot(data::ac_st::sl_opening_balances.number, 0, add_account("3100", "Opening balances", nominal::liability));
    // Department and analysis are not keyed, as these windows hide them. A failed assertion in the
    // lambda ends only that call, and the test goes on.
    auto key_balance = [&](forms::Form& w, const char* accno, const char* net) {
        app->set_value_as_user(w["txt_accno"], Value(accno));
        app->set_value_as_user(w["txt_desc"], Value("Brought forward"));
        if (w.get<forms::TextBox>("txt_taxcode").visible()) app->set_value_as_user(w["txt_taxcode"], Value("1"));
        app->set_value_as_user(w["txt_net"], Value(n(net)));
        ASSERT_TRUE(w.get<forms::Button>("cmd_save_tran").enabled()) << accno;
        app->click(w["cmd_save_tran"]);
    };
    forms::Form* w = open_window("sl_tran_batch_obals_wt_2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Batched Opening Balances");
    for (const char* f : {"txt_dept", "txt_sanal", "txt_po_ref"}) EXPECT_FALSE(w->get<forms::TextBox>(f).visible()) << f;
    key_balance(*w, "ABB001", "100.00");
    // The message count is taken just before the negative balance, so an unchanged count shows
    // that no note came up for it, unlike on a credit note.
    const size_t messages = ui.messages().size();
    key_balance(*w, "BRI002", "-50.00");
    EXPECT_EQ(ui.messages().size(), messages);
    app->click((*w)["cmd_clear"]);
    ASSERT_EQ(rows(*w).size(), 2u);
    // The last 36 characters of a row are its two amount columns of 18, tax and total: -50.00 with
    // -10.00 makes -60.00.
    EXPECT_EQ(rows(*w)[1].substr(rows(*w)[1].size() - 36),
              text::pad_left("-10.00", 18) + text::pad_left("-60.00", 18));
    // The batch total nets the signs: 120.00 - 60.00 = 60.00.
    EXPECT_EQ(w->get<forms::Label>("lbl_total").caption(), "60.00");
    const std::string code = text::pad_left(w->get<forms::Label>("lbl_batch").caption(), 8);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    std::optional<Batch> b = sl_batch_read(book(), code);
    ASSERT_TRUE(b && b->posted());
    EXPECT_EQ(b->type, batch_kind::opening_balances);
    EXPECT_EQ(b->lines[1].value, n("-50.00"));
    EXPECT_EQ(b->lines[1].tax[0], n("-10.00"));
    db::Cursor& th = ds->open("sl_th");
    std::vector<std::string> docs;
    // Returning true keeps the scan going to the next row, so every posted header is collected
    // with its type and value.
    th.scan("", [&](db::Cursor& r) {
        docs.push_back(std::to_string(r.integer(TH::th_type)) + " " + r.number(TH::th_value).to_string(2));
        return true;
    });
    // The sign decides the document: the positive balance is posted as type 1, an invoice, and the
    // negative one as type 3, a credit note.
    EXPECT_EQ(docs, (std::vector<std::string>{"1 120.00", "3 -60.00"}));

    // Tax is switched off in the same book, so the two documents already posted stay and the last
    // count is 2 + 1 = 3.
    change([](frame::CompanyContext& c) { c.app_istax = false; });
    w = open_window("sl_tran_batch_obals_nt");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->get<forms::TextBox>("txt_taxcode").visible());
    key_balance(*w, "ABB001", "-30.00");
    app->click((*w)["cmd_clear"]);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(th.reccount(), 3);
}

}  // namespace
}  // namespace acc::sales
