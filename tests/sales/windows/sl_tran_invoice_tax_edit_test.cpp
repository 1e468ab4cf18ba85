// A tax amount typed over on the Details page of a new invoice is posted as typed (header,
// tax rows, ledger) and comes back the same when the posted invoice is shown again; the
// Costs page lists the cost lines of the document shown.
#include <gtest/gtest.h>

#include "data/tables_sl.h"
#include "platform/sys/text.h"
#include "support/sl_invoice_actions_fixture.h"

namespace acc::sales {
namespace {

using forms::Answer;
namespace TH = data::sl_th;
Decimal n(const char* t) { return Decimal::parse(t); }

class InvoiceTaxEdit : public testing::InvoiceActionsTest {};

TEST_F(InvoiceTaxEdit, ATypedTaxIsPostedAndReloadedAsTyped) {
    sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/invoice.pdf");
    ASSERT_NE(w, nullptr);
    app->activate_page(w->pages(), "Details");
    forms::Control& tax = (*w)["Page.Details.Pageframe1.Page1.tat1"];
    EXPECT_EQ(amount_of(tax.value()), n("31.00"));
    app->set_value_as_user(tax, Value(n("30.00")));
    app->set_focus((*w)["Page.Details.cmd_find_ddate"]);
    ASSERT_TRUE(w->document().tax_edited);
    app->activate_page(w->pages(), "Text");
    ui.expect_message("Ready for this invoice to be be posted to the customer account and then printed out?  ",
                      Answer::Yes);
    app->click((*w)["Page.Text.cmd_print_post"]);
    ASSERT_EQ(w->document().tran_status, "E");
    const std::string code = w->document().tcode;
    {
        db::DataSession s(environment());
        db::Cursor& th = header_of(s, code);
        EXPECT_EQ(th.number(TH::th_tax), n("30.00"));
        EXPECT_EQ(th.number(TH::th_ctax), n("30.00"));
        EXPECT_EQ(th.number(TH::th_value), n("185.00"));
        EXPECT_EQ(th.trimmed(TH::th_tedit), "Y");
        db::Cursor& tx = s.open("sl_tx");
        ASSERT_EQ(tx.count(), 1);
        tx.go_top();
        EXPECT_EQ(tx.number("tx_ctax1"), n("30.00"));
        EXPECT_EQ(tx.number("tx_goods"), n("155.00"));
    }
    // Shown again: the typed tax, marked as typed, read-only while only viewed.
    EXPECT_TRUE(w->document().tax_edited);
    app->activate_page(w->pages(), "Details");
    EXPECT_EQ(amount_of(tax.value()), n("30.00"));
    EXPECT_TRUE(tax.read_only());
    EXPECT_EQ(static_cast<forms::Label&>((*w)["Page.Details.Pageframe1.Page1.Label7"]).caption(), "30.00");
}

TEST_F(InvoiceTaxEdit, TheCostsPageListsTheCostLinesOfTheDocumentShown) {
    sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/invoice.pdf");
    ASSERT_NE(w, nullptr);
    w->document().costs_array[0].panal = "PURCH";
    app->activate_page(w->pages(), "Costs");
    auto& list = static_cast<forms::ListBox&>((*w)["Page.Costs.list1"]);
    ASSERT_EQ(list.rows().size(), 1u);
    const std::string row = list.rows()[0];
    EXPECT_EQ(row.size(), 148u);
    EXPECT_EQ(row.substr(0, 12), "        3.00");
    EXPECT_EQ(text::trim(row.substr(14, 46)), "Garden widget");
    EXPECT_EQ(text::trim(row.substr(62, 18)), "Stock") << "no supplier";
    EXPECT_EQ(text::trim(row.substr(80, 20)), "4.0000");
    EXPECT_EQ(text::trim(row.substr(100, 18)), "12.00");
    EXPECT_EQ(text::trim(row.substr(120, 8)), "PURCH");
    EXPECT_EQ(text::trim(static_cast<forms::Label&>((*w)["Page.Costs.lbl_total_cost"]).caption()), "12.00");
    // Posted and shown again: the stored cost line; then a new document: none.
    app->activate_page(w->pages(), "Text");
    ui.expect_message("Ready for this invoice to be be posted to the customer account and then printed out?  ",
                      Answer::Yes);
    app->click((*w)["Page.Text.cmd_print_post"]);
    ASSERT_EQ(w->document().tran_status, "E");
    app->activate_page(w->pages(), "Costs");
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(text::trim(list.rows()[0].substr(120, 8)), "PURCH");
    app->activate_page(w->pages(), "Text");
    app->click((*w)["cmd_new"]);
    app->activate_page(w->pages(), "Costs");
    EXPECT_TRUE(list.rows().empty()) << "not the first document's lines";
}

}  // namespace
}  // namespace acc::sales
