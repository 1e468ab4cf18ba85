// The sales document window driven as a user would: what each mode and each stored kind
// offers by the user's rights, a stored document shown as saved, a new document's
// defaults and due dates by terms, refused input, the header lock on every way out, the
// close box, the grid's scrolling and the supervisor password.
#include <gtest/gtest.h>

#include "frame/startup/login.h"
#include "frame/window/input_flags.h"
#include "support/sl_tran_invoice_fixture.h"

namespace acc::sales {
namespace {

using testing::InvoiceWindow;
using acc::testing::change_company;
using forms::Answer;

// New, Edit, Delete, Next (and Prev), Cancel, OK, Find, as "1"/"0".
std::string toolbar(const forms::Form& f) {
    // Expected strings such as "0000101" are read by position: the fifth and seventh characters
    // are 1, so Cancel and Find are enabled and the other buttons are off. Reordering the names in
    // the loop would change the meaning of every expected string in the tables below.
    std::string s;
    for (const char* b : {"cmd_new", "cmd_edit", "cmd_delete", "cmd_next", "cmd_cancel", "cmd_ok", "cmd_find_customer"})
        s += f[b].enabled() ? '1' : '0';
    // Prev has no character of its own. It is compared with Next here, so the fourth character
    // speaks for both buttons.
    EXPECT_EQ(f["cmd_prev"].enabled(), f["cmd_next"].enabled());
    return s;
}

// The rows differ in caption and kind. Beyond that, NP departs from the common expectations in its
// print button and NR through the recurring flag below.
TEST_F(InvoiceWindow, EachModeOpensWithItsCaptionsStateAndControls) {
    struct Case {
        const char* mode;
        const char* caption;
        const char* kind;
        const char* tools;
    } cases[] = {
        {"NI", "Sales Ledger  -  Invoice", "INVOICE", "0000101"},
        {"NC", "Sales Ledger  -  Credit Note", "CREDIT NOTE", "0000101"},
        {"ND", "Sales Ledger  -  Debit Note", "DEBIT NOTE", "0000101"},
        {"NP", "Sales Ledger  -  Proforma", "PROFORMA", "0000101"},
        {"NA", "Sales Ledger  -  Advice Note", "ADVICE NOTE", "0000101"},
        {"NE", "Sales Ledger  -  Estimate", "ESTIMATE", "0000101"},
        {"NR", "Sales Ledger  -  Recurring Invoice", "RECURRING INVOICE", "0000101"},
    };
    for (const Case& c : cases) {
        sl_tran_invoice* w = open(c.mode, c1);
        ASSERT_NE(w, nullptr) << c.mode;
        EXPECT_EQ(w->caption(), c.caption) << c.mode;
        EXPECT_EQ(w->kind_label().caption(), c.kind) << c.mode;
        EXPECT_EQ(w->document().tran_status, "N");
        EXPECT_EQ(toolbar(*w), c.tools) << c.mode;
        EXPECT_EQ(text_of(w->account_box().value()), "ABB001");
        EXPECT_EQ(w->name_label().caption(), "Abbott Office Supplies");
        const bool recurring = std::string(c.mode) == "NR";
        for (const char* b : {"Page.Text.cmd_copy", "Page.Text.cmd_convert", "Page.Text.cmd_save", "Page.Text.cmd_delivery"})
            EXPECT_EQ((*w)[b].visible(), !recurring) << c.mode << " " << b;
        EXPECT_EQ((*w)["Page.Text.cmd_payment"].caption(), recurring ? "Invoice Schedule" : " Payment");
        EXPECT_EQ((*w)["Page.Text.lbl_tax_date"].caption(), recurring ? "Next due" : "Tax Date");
        EXPECT_EQ((*w)["Page.Text.cmd_print_post"].caption(),
                  std::string(c.mode) == "NP" ? "Print && Save" : "Print && Post");
        EXPECT_FALSE(w->reference_box().read_only());
        // The question has to be registered before the click that raises it. Its wording comes
        // from the row: the label CREDIT NOTE gives "Are you sure you want to abandon this new
        // credit note?  ", trailing spaces included.
        ui.expect_message("Are you sure you want to abandon this new " + text::lower(c.kind) + "?  ", Answer::Yes);
        app->click((*w)["cmd_cancel"]);
        EXPECT_FALSE(app->is_open(w));
    }
}

// Each row stores one document and opens it under the given rights and edit flags. The plain
// posted invoice has "1111110"; rights '1' take Delete from it ("1101110"), and rights '2' take
// New, Edit and Delete ("0001110").
TEST_F(InvoiceWindow, EachStoredKindOffersWhatItsStateAndTheRightsAllow) {
    struct Case {
        const char* what;
        // Members that a row leaves out keep the defaults of Stored, so {} is the posted invoice
        // and {.hist = "W"} differs from it only in hist.
        Stored doc;
        char rights;
        // One letter per position. An N in the first position takes Edit from the posted invoice
        // and an N in the second takes it from the proforma; the rest of the toolbar is unchanged
        // in both rows.
        const char* edit_flags;
        // In the form that toolbar() returns. The saved invoice has "1010110", with Delete but
        // without Edit, Next and Prev; with source 3 or 6 it loses Delete as well and becomes
        // "1000110".
        const char* tools;
        const char* caption;
        // The expected tran_status. The recurring invoice shares S with the saved kinds, while
        // preview, deleted and unknown have the letters P, D and U.
        const char* state;
    } cases[] = {
        {"posted invoice", {}, '0', "YYYY", "1111110", "Sales Ledger  -  Invoice", "E"},
        {"posted invoice, add only", {}, '1', "YYYY", "1101110", "Sales Ledger  -  Invoice", "E"},
        {"posted, view only", {}, '2', "YYYY", "0001110", "Sales Ledger  -  Invoice  (VIEW ONLY)", "E"},
        {"posted, edits not allowed", {}, '0', "NYYY", "1011110", "Sales Ledger  -  Invoice", "E"},
        {"in a tax return", {.hist = "H", .taxrep = d(2025, 3, 31)}, '0', "YYYY", "1001110", "Sales Ledger  -  Invoice", "E"},
        {"posted credit note", {.type = 3}, '0', "YYYY", "1111110", "Sales Ledger  -  Credit Note", "E"},
        {"saved invoice", {.hist = "W"}, '0', "YYYY", "1010110", "Sales Ledger  -  Invoice", "S"},
        {"saved from a service job", {.hist = "W", .source = 3}, '0', "YYYY", "1000110", "Sales Ledger  -  Invoice", "S"},
        {"saved from a sales order", {.hist = "W", .source = 6}, '0', "YYYY", "1000110", "Sales Ledger  -  Invoice", "S"},
        {"saved proforma", {.hist = "W", .type = 11}, '0', "YYYY", "1010110", "Sales Ledger  -  Proforma", "S"},
        {"proforma", {.hist = "P"}, '0', "YYYY", "1111110", "Sales Ledger  -  Proforma", "E"},
        {"proforma, edits not allowed", {.hist = "P"}, '0', "YNYY", "1011110", "Sales Ledger  -  Proforma", "E"},
        {"advice note", {.hist = "A"}, '0', "YYYY", "1101010", "Sales Ledger  -  Advice Note", "E"},
        {"advice note of an invoice", {.hist = "A", .xref = "     999"}, '0', "YYYY", "1001010",
         "Sales Ledger  -  Advice Note", "E"},
        {"estimate", {.hist = "E", .type = 13}, '0', "YYYY", "1111110", "Sales Ledger  -  Estimate", "E"},
        {"recurring invoice", {.hist = "R"}, '0', "YYYY", "1010110", "Sales Ledger  -  Recurring Invoice", "S"},
        {"preview", {.hist = "V"}, '0', "YYYY", "0000010", "Sales Ledger  -  Invoice", "P"},
        {"deleted", {.hist = "D"}, '0', "YYYY", "0000010", "Sales Ledger  -  Invoice  -  DELETED on 12/03/2025 by ANNE",
         "D"},
        {"unknown kind", {.type = 4}, '0', "YYYY", "0000100", "Sales Ledger  -  Transaction Type Unknown?", "U"},
    };
    for (const Case& c : cases) {
        // Rights, flags and the document are in place before the window opens, because the checks
        // below look at the state it opens with.
        rights(c.rights);
        set_text(data::ac_st::sl_edit_flags, c.edit_flags);
        const std::string code = stored(c.doc);
        sl_tran_invoice* w = open("", code);
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(toolbar(*w), c.tools) << c.what;
        EXPECT_EQ(w->caption(), c.caption) << c.what;
        EXPECT_EQ(w->document().tran_status, c.state) << c.what;
        EXPECT_EQ(w->document().tcode, code) << c.what;
        // This passes for hist W and R whatever the box does, so those rows say nothing about it.
        // For the others the customer must not be changeable.
        EXPECT_TRUE(w->account_box().read_only() || c.doc.hist == "W" || c.doc.hist == "R") << c.what;
        // Released without pressing a button, so no question has to be answered, and events are
        // processed before the next row opens its window.
        w->Release();
        app->process_events();
    }
}

TEST_F(InvoiceWindow, AStoredInvoiceShowsWhatWasSaved) {
    const std::string code = stored({.ref = "INV0042"});
    // replace works on the current record, so this relies on stored() leaving sl_th on the header
    // it has just written. Storing another document in between would put these fields on the wrong
    // one.
    ds->get("sl_th").replace({{"th_ocode", Value("  SO0007")}, {"th_po_ref", Value("PO-77")},
                              {"th_notes", Value("Leave at the gate")}, {"th_nlpost", Value("    1234")}});
    sales_check.posting_groups = false;  // a group named on the header alone, without its legs
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text_of(w->reference_box().value()), "INV0042");
    EXPECT_EQ(text_of((*w)["Page.Text.d1"].value()), "Widget");
    EXPECT_EQ(text_of((*w)["Page.Text.d2"].value()), "Fitting");
    EXPECT_EQ(text_of((*w)["Page.Text.t1"].value()), "1");
    EXPECT_EQ(amount_of((*w)["Page.Text.a1"].value()), Decimal(50));
    // The three totals have to agree with each other: 100.00 + 20.00 = 120.00.
    EXPECT_EQ((*w)["Page.Text.Label19"].caption(), "120.00");
    EXPECT_EQ((*w)["Page.Text.Label21"].caption(), "20.00");
    EXPECT_EQ((*w)["Page.Text.Label45"].caption(), "100.00");
    EXPECT_EQ(text_of((*w)["Page.Details.text4"].value()), "PO-77");
    EXPECT_EQ(text_of((*w)["Page.Details.edit1"].value()), "Leave at the gate");
    EXPECT_EQ(w->tax_date().value().date(), d(2025, 3, 10));
    EXPECT_TRUE((*w)["Label5"].visible());
    // The stored code is padded to eight characters, "  SO0007", and the caption shows it trimmed.
    // The N/L number below is treated likewise: "    1234" appears as N1234.
    EXPECT_EQ((*w)["Label5"].caption(), "Linked to SOP order/job: SO0007");
    EXPECT_TRUE((*w)["Label3"].visible());
    EXPECT_EQ((*w)["Label3"].caption(), "N/L transaction number: N1234");
    EXPECT_TRUE(w->tax_date().read_only());
    EXPECT_EQ(w->tag(), "Abbott Office Supplies -> INVOICE INV0042");
}

TEST_F(InvoiceWindow, TheSourceLinkOpensTheLinkedDocumentInAnotherWindow) {
    // The invoice is stored first because its code is needed as the proforma's xref, which is what
    // the link leads to.
    const std::string invoice = stored({.ref = "INV0050"});
    const std::string proforma = stored({.hist = "P", .xref = invoice, .ref = "PRO0007"});
    sl_tran_invoice* w = open("", proforma);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE((*w)["Label5"].visible());
    EXPECT_EQ((*w)["Label5"].caption(), "Linked to an Invoice");
    app->mouse_enter((*w)["Label5"]);
    EXPECT_EQ(w->help_line(), "Single left click to view the details.");
    app->click((*w)["Label5"]);
    // The window opened by the click is expected in front. Comparing it with w as well shows that
    // the proforma's window was not simply reloaded with the invoice.
    auto* linked = dynamic_cast<sl_tran_invoice*>(app->front());
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(linked, w);
    EXPECT_EQ(linked->document().tcode, invoice);
    EXPECT_EQ(text_of(linked->reference_box().value()), "INV0050");
    EXPECT_FALSE(header_free(invoice));
    EXPECT_FALSE(header_free(proforma)) << "each window holds its own document";
}

// The working date is 14 March 2025, as the tax date shows. Type 1 is due that same day despite
// its 30. Type 2 adds 30 days and gives 13 April. Types 3 and 4 both arrive at 30 April, which is
// 30 days after 31 March and also the end of the following month.
TEST_F(InvoiceWindow, ANewDocumentTakesItsDueDateByTheCustomersTerms) {
    struct Case {
        int termst, terms;
        Date due;
    } cases[] = {{1, 30, d(2025, 3, 14)}, {2, 30, d(2025, 4, 13)}, {3, 30, d(2025, 4, 30)}, {4, 1, d(2025, 4, 30)}};
    customer(c1).replace({{"ac_dept", Value("NORTH")}, {"ac_discp", Value(Decimal::parse("2.5"))},
                          {"ac_eper", Value(Decimal(2))}, {"ac_edays", Value(Decimal(7))}});
    for (const Case& c : cases) {
        terms(c1, c.termst, c.terms);
        customer(c1).replace({{"ac_dept", Value("NORTH")}, {"ac_discp", Value(Decimal::parse("2.5"))},
                              {"ac_eper", Value(Decimal(2))}, {"ac_edays", Value(Decimal(7))}});
        sl_tran_invoice* w = open("NI", c1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ((*w)["Page.Details.text7"].value().date(), c.due) << c.termst;
        // This date follows ac_edays and not the terms type: 14 March plus 7 days is 21 March in
        // every row.
        EXPECT_EQ((*w)["Page.Details.text9"].value().date(), d(2025, 3, 21));
        EXPECT_EQ(amount_of((*w)["Page.Details.text6"].value()), Decimal(2));
        EXPECT_EQ(text_of((*w)["Page.Details.text5"].value()), "NORTH");
        EXPECT_EQ(text_of((*w)["Page.Details.text10"].value()), "GBP");
        // The stored 2.5 is formatted with two decimals for the caption, while the document keeps
        // the rate as a number, compared further down.
        EXPECT_EQ((*w)["Page.Text.Label16"].caption(), "Disc  2.50%");
        EXPECT_EQ(w->tax_date().value().date(), d(2025, 3, 14));
        EXPECT_EQ(w->document().disc_rate, Decimal::parse("2.5"));
        EXPECT_NE(w->document().tcode, "99999999");
        w->Release();
        app->process_events();
    }
}

TEST_F(InvoiceWindow, RefusedInputWritesNothingAndLeavesNoLock) {
    // Counted before the document below is stored, which is why the loop expects before + 1: that
    // one header and none from the refused windows.
    const int before = headers();
    const std::string code = stored({});
    struct Case {
        const char* what;
        std::function<void(sl_tran_invoice&)> act;
        std::vector<std::string> messages;
    } cases[] = {
        {"unknown customer code",
         [&](sl_tran_invoice& w) {
             later_lookups(w);
             // An unknown code leads to the customer finder, and the empty answer stands for
             // leaving it without a choice. The refusal then shows in the label and the mandatory
             // colour, with no message.
             ui.answer_modal("find_customer_tran", Value(std::string()));
             app->set_value_as_user(w.account_box(), Value("NOSUCH"));
             EXPECT_EQ(w.name_label().caption(), "You must select a customer");
             EXPECT_TRUE(w.account_box().back_colour() == frame::mandatory_colour);
         },
         {}},
        {"stopped customer without the supervisor password",
         [&](sl_tran_invoice& w) {
             // Status 3 together with sl_stopped_action 3, set before the loop, makes the window
             // ask for a password. The "0" is what app_user_password returns for a wrong one, as
             // its own test further down shows.
             customer(c2).replace("ac_status", Value(Decimal(3)));
             later_lookups(w);
             ui.answer_modal("app_user_password", Value("0"));
             app->set_value_as_user(w.account_box(), Value("BRI002"));
             EXPECT_EQ(text::trim(text_of(w.account_box().value())), "");
             EXPECT_FALSE(w["cmd_ok"].enabled());
         },
         {"User name and/or password invalid.  "}},
        {"a tax date in no open period",
         [&](sl_tran_invoice& w) {
             app->set_value_as_user(w.tax_date(), Value(d(2024, 6, 1)));
             EXPECT_TRUE(w.tax_date().back_colour() == frame::mandatory_colour);
             // Both buttons have to go off with the date, as the print button is a second way to
             // complete the document.
             EXPECT_FALSE(w["cmd_ok"].enabled());
             EXPECT_FALSE(w["Page.Text.cmd_print_post"].enabled());
         },
         {"Date invalid.  No account periods exist for this date.  "}},
    };
    set_number(data::ac_st::sl_stopped_action, 3);
    for (const Case& c : cases) {
        // Cleared for each row, so the comparison with c.messages also proves that nothing extra
        // was shown.
        ui.clear_messages();
        sl_tran_invoice* w = open("NI", c1);
        ASSERT_NE(w, nullptr);
        c.act(*w);
        EXPECT_EQ(ui.message_texts(), c.messages) << c.what;
        EXPECT_EQ(headers(), before + 1) << c.what;
        w->Release();
        app->process_events();
    }
    // A refused load: the second window on a shown document reports the lock and closes.
    sl_tran_invoice* first = open("", code);
    ASSERT_NE(first, nullptr);
    ui.clear_messages();
    // The first window still holds the lock on this code, so the load is refused and open gives
    // back null. The message list then holds two entries, in this order.
    EXPECT_EQ(open("", code), nullptr);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Customer transaction details",
                                                              "Transaction record in use by another user or form.    "}));
    EXPECT_FALSE(header_free(code)) << "the first window keeps its lock";
    ui.clear_messages();
    // A code that was not stored, padded to eight characters like a real one, so it is the search
    // that fails here and not the lock.
    EXPECT_EQ(open("", "  123456"), nullptr);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Transaction record not found?    "}));
}

TEST_F(InvoiceWindow, TheHeaderLockIsReleasedOnEveryWayOut) {
    const std::string code = stored({});
    struct Case {
        const char* how;
        std::function<void(sl_tran_invoice&)> close;
    } cases[] = {
        {"OK", [&](sl_tran_invoice& w) { app->click(w["cmd_ok"]); }},
        {"Cancel", [&](sl_tran_invoice& w) { app->click(w["cmd_cancel"]); }},
        {"close box", [&](sl_tran_invoice& w) { app->close(w); }},
    };
    // All rows reuse one document. A lock left behind would be caught by header_free at the end of
    // its row and, where another row follows, by that row's open returning null.
    for (const Case& c : cases) {
        sl_tran_invoice* w = open("", code);
        ASSERT_NE(w, nullptr) << c.how;
        // Checked while the window is open; otherwise the final header_free could pass without a
        // lock ever having been taken.
        EXPECT_FALSE(header_free(code)) << c.how;
        c.close(*w);
        EXPECT_FALSE(app->is_open(w)) << c.how;
        EXPECT_TRUE(header_free(code)) << c.how;
    }
}

TEST_F(InvoiceWindow, NextAndPrevWalkTheCustomersDocumentsOfTheSameClass) {
    // A customer of its own keeps other documents out of the walk, so the sequence is exactly A1,
    // A2, A3.
    const std::string acode = add_customer("NEW001", "New Customer Limited");
    const std::string first = stored({.ref = "A1", .acode = acode});
    stored({.hist = "W", .ref = "SAVED", .acode = acode});  // another class: skipped
    stored({.type = 3, .ref = "CREDIT", .acode = acode});   // another type: skipped
    const std::string second = stored({.ref = "A2", .acode = acode});
    const std::string paid = stored({.hist = "H", .ref = "A3", .acode = acode});
    sl_tran_invoice* w = open("", first);
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_prev"]);
    EXPECT_EQ(w->document().tcode, first) << "the first stays where it is";
    app->click((*w)["cmd_next"]);
    EXPECT_EQ(w->document().tcode, second);
    EXPECT_TRUE(header_free(first)) << "the lock moves with the document";
    EXPECT_FALSE(header_free(second));
    app->click((*w)["cmd_next"]);
    EXPECT_EQ(w->document().tcode, paid) << "the current ones first, then the fully allocated";
    app->click((*w)["cmd_next"]);
    EXPECT_EQ(w->document().tcode, paid) << "the last stays where it is";
    EXPECT_EQ(text_of(w->reference_box().value()), "A3");
}

TEST_F(InvoiceWindow, ClosingAPreviewRemovesItAndNothingElse) {
    const std::string keep = stored({});
    const std::string preview = stored({.hist = "V"});
    // Counted with both documents stored, so before - 1 after OK means that one header went and
    // the other stayed.
    const int before = headers();
    sl_tran_invoice* w = open("", preview);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text_of(w->reference_box().value()), "PREVIEW");
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(headers(), before - 1);
    db::DataSession s(app->environment());
    db::Cursor& td = s.open("sl_td");
    td.set_order(data::sl_td::by_line);
    // The by_line order is searched with the transaction code alone, which finds a document's
    // lines without naming a line number. The second seek proves that such a search does succeed
    // where lines exist.
    EXPECT_FALSE(td.seek(preview));
    EXPECT_TRUE(td.seek(keep));
}

TEST_F(InvoiceWindow, TheCloseBoxOfAnAdviceNoteAsksOnlyWhenItWasChanged) {
    const std::string code = stored({.hist = "A"});
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    // Cancel is off for an advice note, so the question about abandoning changes has to come from
    // the close box.
    EXPECT_FALSE((*w)["cmd_cancel"].enabled());
    app->close(*w);
    EXPECT_FALSE(app->is_open(w)) << "unchanged: closed at once";

    w = open("", code);
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_edit"]);
    app->set_value_as_user((*w)["Page.Text.q2"], Value(Decimal(4)));
    ui.expect_message("Are you sure you want to abandon any changes made to this advice note?     ", Answer::No);
    app->close(*w);
    EXPECT_TRUE(app->is_open(w)) << "No keeps it open";
    // Registered a second time because the No above used up the first expectation.
    ui.expect_message("Are you sure you want to abandon any changes made to this advice note?     ", Answer::Yes);
    app->close(*w);
    EXPECT_FALSE(app->is_open(w));
}

TEST_F(InvoiceWindow, ChangedLinesOfAnEditedDocumentMakeCancelAsk) {
    const std::string code = stored({});
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    // Copied rather than referenced, because Edit changes document().tcode and the two codes are
    // compared afterwards.
    const std::string old_code = w->document().tcode;
    app->click((*w)["cmd_edit"]);
    EXPECT_TRUE(w->document().tran_edit);
    EXPECT_NE(w->document().tcode, old_code) << "an edit takes a new code";
    app->set_value_as_user((*w)["Page.Text.q1"], Value(Decimal(3)));
    // The typed quantity reaches the document's line at once, before any saving. This is the
    // change that makes Cancel ask.
    EXPECT_EQ(w->document().line(1).qty, Decimal(3));
    ui.expect_message("Are you sure you want to abandon any changes made to this invoice?     ", Answer::Yes);
    app->click((*w)["cmd_cancel"]);
    EXPECT_FALSE(app->is_open(w));
}

TEST_F(InvoiceWindow, TheGridScrollsWithinTheLineArray) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    app->click((*w)["Page.Text.scroll_up1"]);
    // invoice_line is the number of lines scrolled past, so the first grid row shows invoice_line
    // + 1. At the top it stays 0; after one click down it is 4 and l1 reads 5.
    EXPECT_EQ(w->document().invoice_line, 0);
    app->click((*w)["Page.Text.scroll_down1"]);
    EXPECT_EQ(w->document().invoice_line, 4);
    EXPECT_EQ((*w)["Page.Text.l1"].caption(), "5");
    // Ninety right clicks are more than enough to reach the end. The twelfth row shows line
    // invoice_line + 12, so scrolling has to stop at 987, where 987 + 12 = 999; one step further
    // would show a line beyond the array.
    for (int i = 0; i < 90; ++i) app->right_click((*w)["Page.Text.scroll_down1"]);
    EXPECT_EQ(w->document().invoice_line, 987);
    EXPECT_EQ((*w)["Page.Text.l12"].caption(), "999");
    ui.answer_next(Answer::Yes);
}

TEST_F(InvoiceWindow, DeletingASavedDocumentRemovesItAndClosesTheWindow) {
    const std::string code = stored({.hist = "W"});
    const int before = headers();
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    // Answering No first shows that the question really guards the deletion: the window and the
    // header count are unchanged before the same click is repeated with Yes.
    ui.expect_message("Delete this invoice?    ", Answer::No);
    app->click((*w)["cmd_delete"]);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(headers(), before);
    ui.expect_message("Delete this invoice?    ", Answer::Yes);
    app->click((*w)["cmd_delete"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(headers(), before - 1);
    db::DataSession s(app->environment());
    db::Cursor& td = s.open("sl_td");
    td.set_order(data::sl_td::by_line);
    EXPECT_FALSE(td.seek(code)) << "its lines go with it";
}

TEST_F(InvoiceWindow, AltKeysRunTheEnabledButtons) {
    sl_tran_invoice* w = open("NC", c1);
    ASSERT_NE(w, nullptr);
    later_lookups(*w);
    // Alt+F in a quantity cell is not the customer Find.
    app->set_focus((*w)["Page.Text.q1"]);
    app->press_key(*w, 'f', forms::mod::alt);
    EXPECT_TRUE(ui.modal_runs().empty());
    app->set_focus(w->tax_date());
    // With the focus outside the grid the same key reaches Find. The finder hands back a customer
    // code, and the name label proves that it was taken over.
    ui.answer_modal("find_customer_tran", Value("BRI002"));
    app->press_key(*w, 'f', forms::mod::alt);
    EXPECT_EQ(w->name_label().caption(), "Brightwater Engineering Services Limited");
    // Alt+N and Alt+D are not offered on a new document: nothing happens.
    const std::string code = w->document().tcode;
    // A new credit note opens with "0000101", so New and Delete are off and their keys must do
    // nothing. The unchanged code shows that no other document was started.
    app->press_key(*w, 'n', forms::mod::alt);
    app->press_key(*w, 'd', forms::mod::alt);
    EXPECT_EQ(w->document().tcode, code);
    ui.expect_message("Are you sure you want to abandon this new credit note?  ", Answer::Yes);
    app->press_key(*w, 'c', forms::mod::alt);
    EXPECT_FALSE(app->is_open(w));
}

TEST_F(InvoiceWindow, ASupervisorsPasswordLetsAConcernedCustomerThrough) {
    // Status 2 with sl_concerned_action 3 brings up the password window, the counterpart of the
    // stopped customer above.
    set_number(data::ac_st::sl_concerned_action, 3);
    customer(c2).replace("ac_status", Value(Decimal(2)));
    struct Case {
        const char* answer;
        bool passes;
        std::vector<std::string> messages;
    } cases[] = {
        {"2", true, {}},
        {"1", false, {"User name and password valid, but user is not 'supervisor' status.  "}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        ui.clear_messages();
        // Prepared before open, because c2 is passed in and checked while the window opens. Only
        // the answer "2" keeps the customer; after "1" or an empty answer the window is open with
        // a blank account.
        ui.answer_modal("app_user_password", Value(c.answer));
        sl_tran_invoice* w = open("NI", c2);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(text::trim(text_of(w->account_box().value())), c.passes ? "BRI002" : "") << c.answer;
        EXPECT_EQ(ui.message_texts(), c.messages) << c.answer;
        w->Release();
        app->process_events();
    }
}

TEST_F(InvoiceWindow, ThePasswordWindowChecksTheStoredHash) {
    // The table holds the hash of the password, and the supervisor marker is made for that user
    // name. CLERK gets no marker, so a correct password gives "1" there instead of "2".
    ds->get("sys_us").append({{"us_who", Value("BOSS")}, {"us_pass", Value(frame::hash_user_secret("secret"))},
                              {"us_super", Value(frame::make_supervisor_marker(*app, "BOSS"))}});
    ds->get("sys_us").append({{"us_who", Value("CLERK")}, {"us_pass", Value(frame::hash_user_secret("pw"))}});
    struct Case {
        const char *who, *password, *answer;
    } cases[] = {{"BOSS", "secret", "2"}, {"boss", "wrong", "0"}, {"CLERK", "pw", "1"}, {"NOBODY", "x", "0"}, {"", "", ""}};
    for (const Case& c : cases) {
        // The handler has to be in place before app->call, which runs the window and returns its
        // answer once the handler has clicked OK. A wrong password and an unknown user both give
        // "0", while empty input gives an empty answer.
        ui.on_modal("app_user_password", [&](forms::Form& f) {
            EXPECT_EQ(f["lbl_prompt"].caption(), "Supervisor password required.");
            app->set_value_as_user(f["txt_who"], Value(c.who));
            app->set_value_as_user(f["txt_password"], Value(c.password));
            app->click(f["cmd_ok"]);
        });
        EXPECT_EQ(app->call("app_user_password", {Value("Supervisor password required.")}), Value(c.answer)) << c.who;
    }
}

TEST_F(InvoiceWindow, AUserWithoutSalesLedgerAccessCannotOpenIt) {
    // Rights '3' refuse the window outright with null and one message, unlike '2', which still
    // opens it view only.
    rights('3');
    EXPECT_EQ(open("NI", c1), nullptr);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{"Sorry, you do not have the access rights to the Sales Ledger.  "}));
}

}  // namespace
}  // namespace acc::sales
