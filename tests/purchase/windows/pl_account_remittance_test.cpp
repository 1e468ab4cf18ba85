// The supplier window's pages of remittance advices and of proformas and factors, driven
// as a user would: the lists and the lines of the chosen advice, the buttons each user
// may press and the windows they open by name, deleting an advice (paid or not) and a
// factor with its contacts, and what a view-only visit leaves as it was.
#include <gtest/gtest.h>

#include "purchase/pl_contacts.h"
#include "purchase/pl_factors.h"
#include "purchase/pl_remittance.h"
#include "purchase/windows/pl_account_details.h"
#include "support/ledger_check.h"
#include "support/pl_supplier_window_fixture.h"

namespace acc::purchase {
namespace {

using Window = class pl_account_details;

// The set-up gives supplier 1 two remittance advices: 41 is paid and has one line whose
// transaction does not exist, and 42 is unpaid with two real lines. The tests open the supplier
// window on a page, select rows and press buttons, then compare the lists, the table counts and
// the window names collected in opened. Row 1 of the advices is the newer 42 and row 2 is 41, and
// the tests rely on that order when they select.
class SupplierRemittanceTest : public acc::testing::PlSupplierWindowTest {
protected:
    void SetUp() override {
        PlSupplierWindowTest::SetUp();
        record({"pl_remittance_advice_2", "pl_tran_invoice_2", "pl_factor_details"});
        // Supplier 1: a paid advice and a newer unpaid one of two lines.
        db::Cursor& ra = ds->get("pl_ra");
        // A payment date and a paying transaction make this advice a paid one. The transaction is
        // whichever pl_th record the cursor stands on, as the tests need just some existing code.
        ra.append({{"ra_rcode", Value("      41")}, {"ra_acode", Value(s1)}, {"ra_rdate", Value(d(2025, 2, 1))},
                   {"ra_value", Value(Decimal(480))}, {"ra_pdate", Value(d(2025, 2, 4))},
                   {"ra_tcode", Value(ds->get("pl_th").text("th_tcode"))}});
        ra.append({{"ra_rcode", Value("      42")}, {"ra_acode", Value(s1)}, {"ra_rdate", Value(d(2025, 3, 10))},
                   {"ra_value", Value(Decimal(250))}});
        db::Cursor& th = ds->get("pl_th");
        // The two payments, 200 and 50, add up to the advice's value of 250. go moves the shared
        // pl_th cursor, so the code is read straight after each move.
        for (int64_t rec : {pl.s1_jan_inv, pl.s1_feb_inv}) {
            th.go(rec);
            ds->get("pl_rd").append({{"rd_rcode", Value("      42")}, {"rd_tcode", Value(th.text("th_tcode"))},
                                     {"rd_payment", Value(Decimal(rec == pl.s1_jan_inv ? 200 : 50))}});
        }
        // No transaction has the code 777, which gives the paid advice a line that cannot be
        // resolved.
        ds->get("pl_rd").append({{"rd_rcode", Value("      41")}, {"rd_tcode", Value("     777")}});
    }
    Window& open_on(const std::string& acode, const char* page) {
        auto* w = dynamic_cast<Window*>(app->doform("pl_account_details", {Value(acode)}));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(app->activate_page(w->pages(), page)) << page;
        return *w;
    }
    // The code is taken before the save because the factor record must carry it, and the last
    // argument marks the factor as new. The code comes back with its padding, ready for lookups
    // and for comparing with window arguments.
    std::string factor(const std::string& name, const std::string& dflt) {
        Factor f;
        f.acode = s1, f.name = name, f.addr[0] = "4 Dock Road", f.dflt = dflt, f.fcode = pl_new_factor_code(book());
        EXPECT_TRUE(pl_save_factor(book(), f, true));
        return f.fcode;
    }
};

TEST_F(SupplierRemittanceTest, AdvicesNewestFirstAndTheLinesOfTheOneChosen) {
    Window& w = open_on(s1, "pg_remittance");
    RemittancePage& p = w.remittance_page();
    ASSERT_EQ(p.advices.list.row_count(), 2);
    EXPECT_EQ(p.advices.list.heading(), "Raised      Reference        Value  PaidOn");
    EXPECT_EQ(p.advices.list.visible_text(1).substr(0, 14), "10/03/2025  42");
    EXPECT_EQ(p.advices.list.visible_text(2).substr(36), "04/02/2025");
    // No advice is selected on opening, so there are no lines to show and the buttons that act on
    // a row are off. Create stands apart because it needs no row.
    EXPECT_EQ(p.lines.list.row_count(), 0);
    for (forms::Button* b : {&p.details, &p.del, &p.transaction}) EXPECT_FALSE(b->enabled()) << b->caption();
    EXPECT_TRUE(p.create.enabled());

    // The unpaid advice: its lines with the amounts to pay, in transaction code order.
    app->select_row(p.advices.list, 1);
    EXPECT_TRUE(p.details.enabled());
    EXPECT_TRUE(p.del.enabled());
    ASSERT_EQ(p.lines.list.row_count(), 2);
    // The amount is the payment recorded on the advice line, not the invoice's own total.
    EXPECT_EQ(p.lines.list.visible_text(1), "09/01/25 Invoice       FP-1002        200.00");
    EXPECT_EQ(p.lines.list.visible_text(2), "03/02/25 Invoice       FP-1004         50.00");
    // Choosing an advice does not choose a line: the transaction button waits for a row in the
    // lower list.
    EXPECT_FALSE(p.transaction.enabled());
    app->select_row(p.lines.list, 2);
    EXPECT_TRUE(p.transaction.enabled());
    // The paid one: a line whose transaction is gone says so and leads nowhere.
    app->select_row(p.advices.list, 2);
    ASSERT_EQ(p.lines.list.row_count(), 1);
    EXPECT_EQ(text::trim(p.lines.list.visible_text(1)), "Item P777 not found?");
    app->select_row(p.lines.list, 1);
    // The row can be selected, but without a transaction behind it there is nothing to open.
    EXPECT_FALSE(p.transaction.enabled());

    app->click(p.create);
    app->click(p.details);
    // "N" with the supplier code asks for a new advice; an empty mode with an advice code opens an
    // existing one. It is 41 because the paid advice was the last selected.
    EXPECT_EQ(opened, (std::vector<std::string>{"pl_remittance_advice_2|N|" + text::trim(s1),
                                                "pl_remittance_advice_2||41"}));
    // Supplier 2 has none.
    app->click(w.next_button());
    // Moving to the next supplier must clear both lists. The lines still belonged to the advice
    // selected before, so they would be wrong under the new supplier.
    EXPECT_EQ(p.advices.list.row_count(), 0);
    EXPECT_EQ(p.lines.list.row_count(), 0);
}

// Deleted after the question, paid or not, with its lines; the paying transaction stays.
TEST_F(SupplierRemittanceTest, DeletingAnAdviceTakesItsLinesWhetherPaidOrNot) {
    // The count is taken before the deletion so that the paying transaction of advice 41 can be
    // shown to survive it.
    const int64_t transactions = count("pl_th");
    Window& w = open_on(s1, "pg_remittance");
    RemittancePage& p = w.remittance_page();
    app->select_row(p.advices.list, 2);
    // Each expected question is queued before the click that raises it. After No the row is still
    // selected, so the second click acts on the same advice.
    ui.expect_message("Delete this remittance advice?  ", forms::Answer::No);
    app->click(p.del);
    EXPECT_EQ(count("pl_ra"), 2);
    ui.expect_message("Delete this remittance advice?  ", forms::Answer::Yes);
    app->click(p.del);
    EXPECT_EQ(count("pl_ra"), 1);
    // The set-up made three lines, two for 42 and one for 41, so two are left.
    EXPECT_EQ(count("pl_rd"), 2);
    EXPECT_EQ(count("pl_th"), transactions);
    ASSERT_EQ(p.advices.list.row_count(), 1);
    // Deleted meanwhile by someone else: said so, nothing else goes.
    app->select_row(p.advices.list, 1);
    // The advice is deleted behind the window's back while its row is still listed and selected.
    ASSERT_TRUE(pl_delete_advice(book(), "42"));
    // The question still comes first; the missing record is noticed after the answer. The list is
    // then read again and ends up empty.
    ui.expect_message("Delete this remittance advice?  ", forms::Answer::Yes);
    app->click(p.del);
    EXPECT_EQ(ui.last_message()->message.text, "Could not locate this remittance advice?  ");
    EXPECT_EQ(p.advices.list.row_count(), 0);
}

TEST_F(SupplierRemittanceTest, WhatEachUserMayPress) {
    // The factor is saved while the user still has full rights, and gives the proforma page a row
    // to select in each pass.
    factor("Northern Factors", "Y");
    struct Case {
        char access;
        bool create, del;
    };
    // Access '0' may create and delete, '1' may create but not delete, and '2' may do neither.
    // Looking at the details is open to all three.
    for (const Case& k : {Case{'0', true, true}, Case{'1', true, false}, Case{'2', false, false}}) {
        SCOPED_TRACE(std::string("access ") + k.access);
        // The rights are set before the window opens, and the window is closed at the end of each
        // pass so that the next one starts with a new window.
        rights(k.access);
        Window& w = open_on(s1, "pg_remittance");
        RemittancePage& r = w.remittance_page();
        app->select_row(r.advices.list, 1);
        EXPECT_TRUE(r.details.enabled());
        EXPECT_EQ(r.create.enabled(), k.create);
        EXPECT_EQ(r.del.enabled(), k.del);
        ASSERT_TRUE(app->activate_page(w.pages(), "pg_proforma"));
        ProformaPage& f = w.proforma_page();
        app->select_row(f.factors.list, 1);
        EXPECT_TRUE(f.factor_details.enabled());
        EXPECT_EQ(f.delete_factor.enabled(), k.del);
        EXPECT_EQ(f.new_factor.enabled(), k.create);
        EXPECT_EQ(f.received.enabled(), k.create);
        app->click(w.ok_button());
    }
}

TEST_F(SupplierRemittanceTest, ProformasAndFactorsAndAFactorDeletedWithItsContacts) {
    db::Cursor& th = ds->get("pl_th");
    th.go(pl.s1_feb_inv);
    // th_hist "P" turns the February invoice into a proforma, and it is the one row expected in
    // that list.
    th.replace({{"th_hist", Value("P")}, {"th_curr", Value("EUR")}, {"th_po_ref", Value("PO-77")}});
    const std::string proforma = th.text("th_tcode");
    // The names are chosen against the alphabet and the second factor is the default one. The
    // first saved still comes first in the list, so neither the name nor the default mark decides
    // the order.
    const std::string kept = factor("Northern Factors", "N"), gone = factor("Bridge Finance", "Y");
    // One contact sits at the factor to be deleted and one at the supplier's own address, which is
    // what an empty factor code means. Each also brings one channel record in ac_ac.
    contact(s1, gone, "Ann Hale");
    contact(s1, "", "Di Moss");

    Window& w = open_on(s1, "pg_proforma");
    ProformaPage& p = w.proforma_page();
    ASSERT_EQ(p.proformas.list.row_count(), 1);
    EXPECT_EQ(p.proformas.list.visible_text(1).substr(52), "PO-77                   72.00c");
    ASSERT_EQ(p.factors.list.row_count(), 2);
    EXPECT_EQ(p.factors.list.visible_text(1).substr(0, 30), " Northern Factors, 4 Dock Road");
    // The first character marks the default factor with a star; the others have a space there, so
    // the names stay aligned.
    EXPECT_EQ(p.factors.list.visible_text(2).substr(0, 16), "*Bridge Finance,");
    EXPECT_FALSE(p.details.enabled());
    app->select_row(p.proformas.list, 1);
    app->click(p.details);
    app->click(p.received);
    app->select_row(p.factors.list, 2);
    app->click(p.factor_details);
    app->click(p.new_factor);
    const std::string code = text::trim(s1);
    // An existing factor is opened by the trimmed supplier code followed directly by the padded
    // factor code, which keeps its full width so that it can be told apart.
    EXPECT_EQ(opened, (std::vector<std::string>{"pl_tran_invoice_2||" + text::trim(proforma), "pl_tran_invoice_2|NP|" + code,
                                                "pl_factor_details||" + code + gone, "pl_factor_details|N|" + code}));

    ui.expect_message("Delete this factor?  ", forms::Answer::Yes);
    app->click(p.delete_factor);
    ASSERT_EQ(p.factors.list.row_count(), 1);
    EXPECT_FALSE(pl_read_factor(book(), gone));
    EXPECT_TRUE(pl_read_factor(book(), kept));
    // Deleting the factor takes its contact and that contact's channel along. The supplier's own
    // contact and its channel remain, hence one record in each table.
    EXPECT_TRUE(pl_contacts_at(book(), s1, gone).empty());
    EXPECT_EQ(count("pl_ct"), 1);
    EXPECT_EQ(count("ac_ac"), 1);
}

TEST_F(SupplierRemittanceTest, AViewOnlyVisitOfThePagesWritesNothing) {
    factor("Northern Factors", "Y");
    rights('2');
    // The snapshot is taken after the factor is saved and before the window opens, so any
    // difference at the end comes from the visit itself. It covers the tables behind both pages.
    const std::string before = acc::testing::table_text(app->environment(), {"pl_ac", "pl_th", "pl_ra", "pl_rd", "pl_fa", "pl_ct"});
    Window& w = open_on(s1, "pg_remittance");
    app->select_row(w.remittance_page().advices.list, 1);
    ASSERT_TRUE(app->activate_page(w.pages(), "pg_proforma"));
    app->select_row(w.proforma_page().factors.list, 1);
    app->click(w.ok_button());
    EXPECT_EQ(acc::testing::table_text(app->environment(), {"pl_ac", "pl_th", "pl_ra", "pl_rd", "pl_fa", "pl_ct"}), before);
}

}  // namespace
}  // namespace acc::purchase
