// The sales document window's document actions driven as a user would: a new invoice of
// a stock line and a service line posted and printed to a PDF file with Print & Post,
// Print Only storing a new document as saved, Save, the refusals that write nothing and
// Copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "company/default_layouts.h"
#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/layout/layout_output.h"
#include "frame/layout/layout_preview.h"
#include "frame/menu/main_menu.h"
#include "frame/procs/dates.h"
#include "frame/report/report_delivery.h"
#include "frame/window/layout_select.h"
#include "support/layout_choice.h"
#include "frame/report/report_devices.h"
#include "support/sl_invoice_actions_fixture.h"
#include "sales/windows/sl_tran_frame.h"
#include "sales/windows/sl_tran_invoice.h"
#include "sales/windows/sl_windows.h"
#include "stock/sc_proc.h"
#include "support/sales_check.h"
#include "support/stock_check.h"

namespace acc::sales {
namespace {

using forms::Answer;
namespace TH = data::sl_th;
namespace ST = data::ac_st;
// Expected amounts are parsed from decimal text, so a figure such as 186.00 is compared exactly
// and not through a binary floating-point literal.
Decimal n(const char* t) { return Decimal::parse(t); }

// Adds nothing to the shared fixture; it gives the tests here a suite name of their own, while
// helpers such as ready, open, fill, header_of and count are used unqualified in the test bodies.
class InvoiceActions : public testing::InvoiceActionsTest {};

// Follows one posting through each table it touches. The figures hang together: a net 155.00 plus
// 20% tax of 31.00 makes 186.00, and three widgets costing 4.00 each make the 12.00 of cost. A
// change to the fixture's prices or quantities has to be carried through all of them.
TEST_F(InvoiceActions, ANewInvoiceIsPostedWithItsStockAndPrintedToAPdfFile) {
    const std::string pdf = root + "/invoice.pdf";
    // Set before the window is opened and the posting runs, because the save dialog's starting
    // folder is compared with this path further down.
    change([&](frame::CompanyContext& c) { c.app_document_path = root + "/documents"; });
    sl_tran_invoice* w = ready("NI", "documentoutput1", pdf);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE((*w)["Page.Text.cmd_print_post"].enabled());
    ui.expect_message("Ready for this invoice to be be posted to the customer account and then printed out?  ",
                      Answer::Yes);
    app->click((*w)["Page.Text.cmd_print_post"]);
    ASSERT_TRUE(app->is_open(w)) << "the posted invoice is shown again";
    // The code is read after the click, since posting can leave the window on another document
    // than the one it started with, as the recurring invoice test shows.
    const std::string code = w->document().tcode;
    // tran_status is the window's view of the document: the tests here see N on a new one, S after
    // Print Only has stored it and E on a posted invoice shown again.
    EXPECT_EQ(w->document().tran_status, "E");
    EXPECT_EQ(text::trim(text_of(w->reference_box().value())), "1042");

    // A separate session reads the tables, so the checks look at what was written and not at
    // values held by the window's own cursors.
    db::DataSession s(environment());
    db::Cursor& th = header_of(s, code);
    // The stored number is right-aligned in eight characters, four blanks and then 1042. The box
    // above is trimmed before comparing; here the padding itself is part of what is checked.
    EXPECT_EQ(th.text(TH::th_ref), "    1042");
    // The save dialog started in the company's documents folder under the invoice's name.
    EXPECT_EQ(ui.last_file_folder, root + "/documents");
    EXPECT_EQ(ui.last_file_name, "Invoice 1042.pdf");
    // th_hist tells the stored states apart: C for this posted invoice that still owes money, and
    // in the tests below W for a saved document, R for a recurring template and H for an invoice
    // paid in full.
    EXPECT_EQ(th.trimmed(TH::th_hist), "C");
    EXPECT_EQ(th.number(TH::th_value), n("186.00"));
    EXPECT_EQ(th.number(TH::th_tax), n("31.00"));
    EXPECT_EQ(th.number(TH::th_cost), n("12.00"));
    // A filled th_nlpost goes with a posted document; the Print Only test expects the same field
    // to be blank on one that was just saved.
    EXPECT_FALSE(text::trim(th.text(TH::th_nlpost)).empty());
    EXPECT_NE(th.text(TH::th_log).find("Invoice output to PDF File"), std::string::npos) << th.text(TH::th_log);
    // Two lines are stored but one cost row, because the service line takes nothing from stock,
    // and one tax row, which covers the single rate that gives 31.00 on 155.00.
    EXPECT_EQ(count("sl_td"), 2);
    EXPECT_EQ(count("sl_tc"), 1);
    EXPECT_EQ(count("sl_tx"), 1);
    // The movement: 3 widgets out at 4.00, linked from the cost line.
    db::Cursor& mo = s.open("sc_mo");
    // The order has to be chosen before the scan, as the widget's code is matched against the key
    // of the current order.
    mo.set_order(data::sc_mo::by_item_date);
    Decimal out;
    // The comma expression adds the quantity and then returns true so that the scan goes on.
    // Quantities are signed: the receipt's 10 and the sale's -3 add up to 7.
    mo.scan(widget, [&](db::Cursor& r) { return out += r.number("mo_qty"), true; });
    EXPECT_EQ(out, Decimal(7)) << "10 received, 3 sold";
    db::Cursor& tc = s.open("sl_tc");
    tc.go_top();
    EXPECT_FALSE(text::trim(tc.text("tc_mref")).empty());
    // The balance, the turnover and the legs.
    db::Cursor& ac = s.open("sl_ac");
    ac.go_top();
    EXPECT_EQ(ac.number("ac_balance"), n("186.00"));
    db::Cursor& to = s.open("sl_to");
    ASSERT_TRUE(to.go_top());
    // Turnover is kept without tax, so 155.00 is expected here while the balance above carries the
    // full 186.00.
    EXPECT_EQ(to.number("to_value"), n("155.00"));
    // Debits less credits for each nominal code. The three sales legs cancel out, 186.00 - 155.00
    // - 31.00 = 0; the cost leg is checked by itself, without its opposite entry. A code that got
    // no posting reads as zero from the map, so a missing leg fails its comparison.
    std::map<std::string, Decimal> net;
    // The values arrive in the order of the names asked for: f[0] is the code, f[1] the debit and
    // f[2] the credit. Changing the list means changing the indexes.
    s.open("nl_th").scan_storage({"th_ncode", "th_debit", "th_credit"}, [&](int64_t, const std::vector<Value>& f) {
        net[f[0].text()] += f[1].number() - f[2].number();
        return true;
    });
    EXPECT_EQ(net[debtors], n("186.00"));
    EXPECT_EQ(net[sales], n("-155.00"));
    EXPECT_EQ(net[tax], n("-31.00"));
    EXPECT_EQ(net[cost_of_sales], n("12.00"));
    // The PDF holds the invoice.
    std::ifstream f(pdf);
    std::stringstream t;
    t << f.rdbuf();
    // The file is searched as plain text, so each phrase has to stand in the PDF unbroken. If no
    // file was written the stream stays empty and each of the five searches fails.
    for (const char* want : {"INVOICE", "1042", "Garden widget", "Fitting service", "186.00"})
        EXPECT_NE(t.str().find(want), std::string::npos) << want << "\n" << t.str();
}

// Goes through the real menu, so it covers the way from a menu choice to the right window and
// document type as well as the posting. Both entries open a form of the same name and differ in
// the question asked and the th_type stored.
TEST_F(InvoiceActions, ABasicUserInvoicesAndCreditsThroughTheBasicMenus) {
    frame::install_main_menu(*app);
    app->program.menu = true;
    app->user.basic = true;
    // A profile is one character for each right, looked up by position. A hundred zeros is long
    // enough for the positions the tests here set, such as 5 and 19.
    change([](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
    app->program.menu_trad();
    struct Case {
        const char* bar;
        const char* question;
        int type;
    } cases[] = {
        {"4", "Ready for this invoice to be be posted to the customer account and then printed out?  ", 1},
        {"5", "Ready for this credit note to be be posted to the customer account and then printed out?  ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        // The path through the menu: the pad first, then the entry under it. The views point at
        // string literals, so they stay valid for the whole pass.
        const std::vector<std::string_view> bar = {"_pad_sl", c.bar};
        ASSERT_TRUE(app->program.menubar->choose(*app, bar));
        // The cast gives null both when no form of that name is open and when the form is of
        // another class, so the assertion below catches a placeholder too.
        auto* w = dynamic_cast<sl_tran_invoice*>(app->find_form("sl_tran_invoice_basic_2"));
        ASSERT_NE(w, nullptr) << "a placeholder opened";
        // The menu opens the window without an account, so the customer is typed in. The header
        // check below expects it to be stored as acode.
        app->set_value_as_user((*w)["Text1"], Value("HAR001"));
        // Credit notes carry negative quantities, hence the sign of -1 for type 3.
        fill(*w, c.type == 3 ? -1 : 1);
        w->get<ui::documentoutput>("Page.Text.documentoutput1").report_type_current = device(frame::device::file_pdf);
        ui.answer_file(root + "/basic" + c.bar + ".pdf");
        ui.expect_message(c.question, Answer::Yes);
        app->click((*w)["Page.Text.cmd_print_post"]);
        const std::string code = w->document().tcode;
        db::DataSession s(environment());
        db::Cursor& th = header_of(s, code);
        EXPECT_EQ(th.trimmed(TH::th_hist), "C");
        EXPECT_EQ(th.integer(TH::th_type), c.type);
        EXPECT_EQ(th.text(TH::th_acode), acode);
        EXPECT_FALSE(text::trim(th.text(TH::th_nlpost)).empty());
        // Both passes look the window up by the same form name, so the first has to be gone before
        // the second menu choice.
        app->release_all();
    }
}

// Separates posting from printing: a printer failure must not undo or block the posting, and the
// user still gets the document on screen. Three things are checked in turn: the message, the
// stored header and the preview.
TEST_F(InvoiceActions, PrintAndPostWithoutAPrinterPostsAndShowsThePostedInvoiceInThePreview) {
    const std::string documents = root + "/documents";
    // The folder has to exist beforehand, because the PDF device below opens its file with a plain
    // ofstream, which creates no directories.
    std::filesystem::create_directories(documents);
    change([&](frame::CompanyContext& c) { c.app_document_path = documents; });
    text(ST::sl_close_after_posting, "Y");
    frame::layout::plug_layout_devices(
        *app, {[](const output::DrawnDocument&, const std::string& path) {
                   std::ofstream(path) << "pdf";
                   return output::OutputResult::success();
               },
               [](const output::DrawnDocument&, const output::PrintJob&) {
                   return output::OutputResult::failure("no default printer is set up");
               }});
    sl_tran_invoice* w = open("NI", acode);
    ASSERT_NE(w, nullptr);
    fill(*w);
    w->get<ui::documentoutput>("Page.Text.documentoutput1").report_type_current = device(frame::device::print);
    // Just the start of the question is given here; the tests that give the full wording check the
    // rest of it.
    ui.expect_message("Ready for this invoice to be be posted", Answer::Yes);
    app->click((*w)["Page.Text.cmd_print_post"]);
    EXPECT_FALSE(app->is_open(w)) << "the window closes after posting, as the settings ask";
    const std::vector<std::string> told = ui.message_texts();
    ASSERT_FALSE(told.empty());
    // rfind with position 0 is a starts-with test, so further text after this sentence is
    // accepted.
    EXPECT_EQ(told.back().rfind("The document could not be printed: no default printer is set up.", 0), 0u) << told.back();

    // Posted all the same, and not noted as printed.
    db::DataSession s(environment());
    // The window has closed and w must not be used any more, so the invoice is found as the first
    // header by code.
    db::Cursor& th = s.open("sl_th");
    th.set_order(TH::by_code);
    ASSERT_TRUE(th.go_top());
    EXPECT_EQ(th.trimmed(TH::th_hist), "C");
    EXPECT_EQ(th.text(TH::th_ref), "    1042");
    // The first test finds an output note in this log after a successful PDF; a failed print must
    // leave none, or the invoice would count as printed.
    EXPECT_EQ(th.text(TH::th_log).find("output to"), std::string::npos) << th.text(TH::th_log);

    // The preview shows the invoice just posted; its PDF button offers the documents folder.
    auto* preview = dynamic_cast<frame::layout::app_report_preview*>(app->find_form("app_report_preview"));
    ASSERT_NE(preview, nullptr);
    // The preview's text is gathered from its drawn items. The line break after each keeps two
    // neighbouring items from forming a match together.
    std::string shown;
    for (const auto& page : preview->document().pages)
        for (const auto& item : page.items) shown += item.text + "\n";
    for (const char* want : {"INVOICE", "1042", "Garden widget", "186.00"})
        EXPECT_NE(shown.find(want), std::string::npos) << want << "\n" << shown;
    // The answer is queued before the click, since the file dialog opens and is answered while the
    // click is being handled.
    ui.answer_file(documents + "/kept.pdf");
    app->click(preview->get<forms::Button>("cmd_pdf"));
    EXPECT_EQ(ui.last_file_folder, documents);
    EXPECT_EQ(ui.last_file_name, "Invoice 1042.pdf");
    EXPECT_TRUE(std::filesystem::exists(documents + "/kept.pdf"));
}

// Checks captions both ways: what a document must print and what belongs to the other kind. A
// credit note, for example, must not ask for a payment by a due date.
TEST_F(InvoiceActions, InvoicesAndCreditNotesPrintTheTaxNumberAndTheirOwnCaptions) {
    db::Cursor& co = ds->get("sys_co");
    // replace writes to the current record, so the cursor is put on the company's row first.
    co.go_top();
    co.replace("co_tax", Value("GB123456789"));
    // The short tax name is the first word of the caption: VAT and the number above give "VAT
    // registration number GB123456789".
    change([](frame::CompanyContext& c) { c.app_tax_short = "VAT"; });
    struct Case {
        const char* mode;
        int sign;
        std::vector<const char*> printed, not_printed;
    } cases[] = {
        {"NI", 1, {"INVOICE", "Invoice to", "Payment due", "VAT registration number GB123456789"}, {"Credit note to"}},
        {"NC", -1, {"CREDIT NOTE", "Credit note to", "VAT registration number GB123456789"},
         {"Invoice to", "Payment due"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode has a file of its own, NI.pdf and NC.pdf, so the second pass cannot read what
        // the first one printed.
        const std::string pdf = root + "/" + c.mode + ".pdf";
        sl_tran_invoice* w = open(c.mode, acode);
        ASSERT_NE(w, nullptr);
        fill(*w, c.sign);
        w->get<ui::documentoutput>("Page.Text.documentoutput1").report_type_current = device(frame::device::file_pdf);
        ui.answer_file(pdf);
        // The next question is answered whatever it says, because its wording differs between an
        // invoice and a credit note.
        ui.answer_next(Answer::Yes);
        app->click((*w)["Page.Text.cmd_print_post"]);
        std::ifstream f(pdf);
        std::stringstream t;
        t << f.rdbuf();
        for (const char* want : c.printed) EXPECT_NE(t.str().find(want), std::string::npos) << want << "\n" << t.str();
        for (const char* not_want : c.not_printed) EXPECT_EQ(t.str().find(not_want), std::string::npos) << not_want;
        app->release_all();
    }
}

// One click yields two headers: the template kept for later runs and the invoice posted from it.
// The window ends up on the invoice, which is why the two codes are read on either side of the
// click.
TEST_F(InvoiceActions, PrintAndPostOfANewRecurringInvoiceStoresTheTemplateAndPostsItsFirstInvoice) {
    sl_tran_invoice* w = ready("NR", "documentoutput1", root + "/first.pdf");
    ASSERT_NE(w, nullptr);
    ui.expect_message("Ready for this recurring invoice to be be posted to the customer account and then printed out?  ",
                      Answer::Yes);
    // Has to be read before the click; afterwards the document in the window is the posted invoice
    // and the template's code is no longer there.
    const std::string tmpl = w->document().tcode;
    app->click((*w)["Page.Text.cmd_print_post"]);
    const std::string invoice = w->document().tcode;
    ASSERT_NE(invoice, tmpl);
    db::DataSession s(environment());
    EXPECT_EQ(header_of(s, tmpl).trimmed(TH::th_hist), "R");
    // One invoice has been posted from the template, the one just made.
    EXPECT_EQ(header_of(s, tmpl).integer(TH::th_npost), 1);
    db::Cursor& th = header_of(s, invoice);
    EXPECT_EQ(th.trimmed(TH::th_hist), "C");
    // The invoice points back to its template through th_xref, and the number 1042 goes to the
    // invoice.
    EXPECT_EQ(th.text(TH::th_xref), tmpl);
    EXPECT_EQ(th.text(TH::th_ref), "    1042");
    EXPECT_NE(th.text(TH::th_log).find("output to PDF File"), std::string::npos) << "the invoice is the one printed";
}

TEST_F(InvoiceActions, ARightClickOnPrintOnlyPrintsWithTheLayoutChosenAndCancelPrintsNothing) {
    // The layout choice is a window of its own and has to be registered before a right click can
    // open it.
    frame::register_layout_select_windows(registry);
    // A second invoice layout whose only text is its marker.
    frame::layout::Layout alt;
    alt.title = "Alternative";
    alt.header.height = 2;
    frame::layout::Element marker = frame::layout::element_at(frame::layout::ElementKind::Text, 0, 0, 10, 1);
    marker.text = "ALTERNATIVE LAYOUT";
    alt.header.elements.push_back(marker);
    ASSERT_TRUE(frame::layout::save_layout(alt, root + "/layouts/sli00009.json").ok());
    ds->get("ac_dl").append({{"dl_code", Value("00009")}, {"dl_type1", Value("SL")}, {"dl_type2", Value("I")},
                             {"dl_type3", Value("P")}, {"dl_desc", Value("Alternative invoice")}});
    // The company's two invoice layouts offered; one chosen, or Cancel.
    auto choose = [&](const std::string& desc) { acc::testing::answer_layout_choice(ui, *app, desc, 2); };
    sl_tran_invoice* w = open("NI", acode);
    ASSERT_NE(w, nullptr);
    fill(*w);
    // Each output button has its own selector: documentoutput1 for Print & Post, documentoutput2
    // for Print Only and documentoutput3 for the delivery note. Setting the wrong one leaves the
    // button on its preset device.
    w->get<ui::documentoutput>("Page.Text.documentoutput2").report_type_current = device(frame::device::file_pdf);
    const int64_t before = count("sl_th");
    // An empty description stands for Cancel in the layout choice.
    choose("");
    app->right_click((*w)["Page.Text.cmd_print"]);
    EXPECT_EQ(count("sl_th"), before) << "Cancel prints and stores nothing";
    // Still new, so the second right click starts from the same state as the first.
    EXPECT_EQ(w->document().tran_status, "N");

    const std::string pdf = root + "/alternative.pdf";
    ui.answer_file(pdf);
    choose("Alternative invoice");
    app->right_click((*w)["Page.Text.cmd_print"]);
    std::ifstream f(pdf);
    std::stringstream t;
    t << f.rdbuf();
    EXPECT_NE(t.str().find("ALTERNATIVE LAYOUT"), std::string::npos) << t.str();
    // Once the output is done the chosen layout is cleared, so that a later plain click prints
    // with the usual one.
    EXPECT_EQ(app->report.layout, "") << "the choice is for one output only";
}

// Print Only and Save both store without posting: no number, no nominal reference and no stock
// movement. They differ in that Save asks first, and its No must leave the tables as they were.
TEST_F(InvoiceActions, PrintOnlyStoresANewInvoiceAsSavedAndSaveAsksFirst) {
    sl_tran_invoice* w = ready("NI", "documentoutput2", root + "/saved.pdf");
    ASSERT_NE(w, nullptr);
    app->click((*w)["Page.Text.cmd_print"]);
    const std::string code = w->document().tcode;
    {
        // The block ends the checking session before the window is used again.
        db::DataSession s(environment());
        db::Cursor& th = header_of(s, code);
        EXPECT_EQ(th.trimmed(TH::th_hist), "W");
        EXPECT_EQ(text::trim(th.text(TH::th_ref)), "") << "a saved document has no number";
        EXPECT_TRUE(text::trim(th.text(TH::th_nlpost)).empty());
    }
    EXPECT_TRUE(std::filesystem::exists(root + "/saved.pdf"));
    EXPECT_EQ(w->document().tran_status, "S");
    EXPECT_EQ(count("sc_mo"), 1) << "only the receipt: nothing moved";

    // Save on a new credit note: answered No, nothing is written.
    sl_tran_invoice* c = open("NC", acode);
    ASSERT_NE(c, nullptr);
    app->set_focus((*c)["Page.Text.Text3"]);
    Document& doc = c->document();
    // The line is written straight into the document and not keyed, so nothing is worked out from
    // it: the amount, -1 x 10 = -10, and the total below have to be given as well.
    doc.line(1).qty = Decimal(-1), doc.line(1).each = Decimal(10), doc.line(1).amount = Decimal(-10);
    doc.line(1).desc = "Returned", doc.line(1).sanal = "SERVICE";
    doc.value = Decimal(-10);
    // Runs the form check by hand, since direct changes to the document fire none of the cells'
    // own checks and the buttons would keep their old state.
    c->check_ok();
    // Counted afresh, because the invoice saved above is already among the headers.
    const int64_t before = count("sl_th");
    ui.expect_message("Save credit note to customer account to work on later?  ", Answer::No);
    app->click((*c)["Page.Text.cmd_save"]);
    EXPECT_EQ(count("sl_th"), before);
    // The refused Save must leave the document fit to be saved, so the same window is asked a
    // second time without being filled again.
    ui.expect_message("Save credit note to customer account to work on later?  ", Answer::Yes);
    app->click((*c)["Page.Text.cmd_save"]);
    EXPECT_EQ(count("sl_th"), before + 1);
    EXPECT_EQ(c->help_line(), "CREDIT NOTE details saved.");
}

// Saved and posted credit and debit notes have no Copy tip of their own: Copy explains
// itself with the general one, in its tooltip and in the help line.
TEST_F(InvoiceActions, CopyOnAStoredCreditOrDebitNoteHasTheGeneralTooltip) {
    // The first two cases are saved and the third is posted, so the tooltip is checked on both
    // stored states.
    struct Case {
        const char* mode;
        const char* button;  // Save, or Print & Post
    } cases[] = {{"NC", "Page.Text.cmd_save"}, {"ND", "Page.Text.cmd_save"}, {"NC", "Page.Text.cmd_print_post"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.mode) + " " + k.button);
        sl_tran_invoice* w = open(k.mode, acode);
        ASSERT_NE(w, nullptr);
        w->get<ui::documentoutput>("Page.Text.documentoutput1").report_type_current = device(frame::device::file_pdf);
        app->set_focus((*w)["Page.Text.Text3"]);
        Document& doc = w->document();
        // Both kinds are entered with a negative line here, one unit at 10 making a total of -10.
        const Decimal sign(-1);
        doc.line(1).qty = sign, doc.line(1).each = Decimal(10), doc.line(1).amount = Decimal(10) * sign;
        doc.line(1).desc = "Adjusted", doc.line(1).sanal = "SERVICE";
        doc.value = Decimal(10) * sign;
        w->check_ok();
        // Save and Print & Post ask different questions, so the answer is given without a text to
        // match.
        ui.answer_next(Answer::Yes);
        // A file name is queued just for the posted case, as Save opens no file dialog.
        if (std::string(k.button).find("print_post") != std::string::npos) ui.answer_file(root + "/note.pdf");
        app->click((*w)[k.button]);
        const std::string code = w->document().tcode;
        app->release(*w);
        // An empty mode with a document's code opens the stored document; a mode with an account
        // starts a new one.
        sl_tran_invoice* stored = open("", code);
        ASSERT_NE(stored, nullptr);
        forms::Control& copy = (*stored)["Page.Text.cmd_copy"];
        EXPECT_TRUE(copy.enabled());
        EXPECT_EQ(copy.tool_tip(), "Copy transaction details to create a new transaction");
        // The help line is filled when the pointer enters the control, so this has to come before
        // it is read.
        app->mouse_enter(copy);
        EXPECT_EQ(stored->help_line(), "Copy transaction details to create a new transaction");
        app->release(*stored);
    }
}

// A delivery note needs a posted invoice, so the button posts first and then prints. The second
// half uses the same invoice in edit, where Print Only must refuse, because printing would show
// changes that are not stored.
TEST_F(InvoiceActions, DeliveryPostsANewInvoiceFirstAndPrintOnlyRefusesAnInvoiceBeingEdited) {
    change([](frame::CompanyContext& c) { c.user_profile[19] = 'Y'; });  // may edit posted documents
    const std::string pdf = root + "/delivery.pdf";
    // The delivery button prints to documentoutput3, which is why that selector is prepared here.
    sl_tran_invoice* w = ready("NI", "documentoutput3", pdf);
    ASSERT_NE(w, nullptr);
    ui.expect_message("To print, the new Invoice will need to be posted to the account. Do you want to post it now?  ",
                      Answer::Yes);
    app->click((*w)["Page.Text.cmd_delivery"]);
    const std::string code = w->document().tcode;
    {
        db::DataSession s(environment());
        EXPECT_EQ(header_of(s, code).trimmed(TH::th_hist), "C") << "posted before its delivery note";
    }
    std::ifstream f(pdf);
    std::stringstream t;
    t << f.rdbuf();
    EXPECT_NE(t.str().find("DELIVERY NOTE"), std::string::npos) << t.str();

    app->click((*w)["cmd_edit"]);
    w->check_ok();
    // The button stays enabled during an edit; the refusal comes as a message once it is clicked,
    // so a test of the button's state alone would miss it.
    ASSERT_TRUE((*w)["Page.Text.cmd_print"].enabled());
    ui.expect_message("Can not print invoice while it's beig edited. You need to use the 'Print & Post' option.  ",
                      Answer::Ok);
    app->click((*w)["Page.Text.cmd_print"]);
    db::DataSession s(environment());
    EXPECT_EQ(header_of(s, code).trimmed(TH::th_hist), "C") << "nothing was saved";
}

TEST_F(InvoiceActions, RefusedActionsWriteNothing) {
    // A pass opens a new invoice, spoils it in one way, queues the messages in the order they
    // should appear and tries the button. An empty message list means that the user is asked
    // nothing.
    struct Case {
        const char* what;
        std::function<void(sl_tran_invoice&)> spoil;
        const char* button;
        std::vector<std::pair<std::string, Answer>> messages;
    } cases[] = {
        {"no lines", [](sl_tran_invoice&) {}, "Page.Text.cmd_print_post", {}},
        {"no lines, saved", [](sl_tran_invoice&) {}, "Page.Text.cmd_save", {}},
        {"a closed period",
         [](sl_tran_invoice& w) { w.tax_date().set_value(Value(Date::from_ymd(2023, 6, 1))); },
         "Page.Text.cmd_print_post",
         {{"Ready for this invoice to be be posted to the customer account and then printed out?  ", Answer::Yes},
          {"The tax date is for a closed account period, you must select another date.  ", Answer::Ok}}},
        // Typed and not yet checked: the check runs as the button takes the focus.
        {"the tax date marked invalid",
         [this](sl_tran_invoice& w) { app->type_as_user(w.tax_date(), Value(Date::from_ymd(2023, 6, 1))); },
         "Page.Text.cmd_print_post",
         {{"Date invalid.  No account periods exist for this date.  ", Answer::Ok},
          {"You have not selected a valid tax date, you must enter a valid date.  ", Answer::Ok}}},
        {"another customer's code typed",
         [](sl_tran_invoice& w) { w.account_box().set_value(Value("NOBODY")); },
         "Page.Text.cmd_print_post",
         {{"Ready for this invoice to be be posted to the customer account and then printed out?  ", Answer::Yes},
          {"You must select a customer account before this invoice can be processed.  ", Answer::Ok}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sl_tran_invoice* w = open("NI", acode);
        ASSERT_NE(w, nullptr);
        // The label is more than a description: a case whose text contains "no lines" is left
        // unfilled. Rewording it would change what is tested.
        if (std::string(c.what).find("no lines") == std::string::npos) fill(*w);
        c.spoil(*w);
        for (const auto& [text, answer] : c.messages) ui.expect_message(text, answer);
        const int64_t before = count("sl_th");
        // A disabled button is as good a refusal as a message, but only for a case that expects no
        // message; a button found disabled with messages queued fails.
        if ((*w)[c.button].enabled()) app->click((*w)[c.button]);
        else EXPECT_TRUE(c.messages.empty()) << "a disabled button asks nothing";
        EXPECT_EQ(count("sl_th"), before);
        // No lines at all, not merely no more than before: none of the passes may leave a line
        // behind, so zero holds each time round.
        EXPECT_EQ(count("sl_td"), 0);
        app->release(*w);
    }
}

// Copy turns the same window to a new document. What ties the first invoice to its posting, its
// code, its number and its stock movement, must not come along, or the copy would share them.
TEST_F(InvoiceActions, CopyMakesANewDocumentAtTodaysCostAndPaymentExplainsItsOption) {
    sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/first.pdf");
    ASSERT_NE(w, nullptr);
    ui.expect_message("Ready for this invoice to be be posted to the customer account and then printed out?  ",
                      Answer::Yes);
    app->click((*w)["Page.Text.cmd_print_post"]);
    const std::string first = w->document().tcode;
    ASSERT_TRUE((*w)["Page.Text.cmd_copy"].enabled());
    app->click((*w)["Page.Text.cmd_copy"]);
    const Document& doc = w->document();
    EXPECT_EQ(doc.tran_status, "N");
    EXPECT_NE(doc.tcode, first);
    EXPECT_EQ(text::trim(doc.line(1).mref), "") << "the copy moves its stock afresh";
    // Three widgets again at 4.00 make 12.00, and the 7 left after the first sale cover them.
    // Lines are counted from 1 while costs_array starts at 0, so both refer to the first line.
    EXPECT_EQ(doc.costs_array[0].value, Decimal(12)) << "7 left at 4.00";
    EXPECT_EQ(text::trim(text_of(w->reference_box().value())), "");

    // The posted invoice's Payment button explains the option the company set.
    sl_tran_invoice* posted = nullptr;
    {
        db::Cursor& th = ds->get("sl_th");
        th.set_order(TH::by_code);
        // Proves that the first invoice is still stored under its own code after the copy, before
        // the window is opened on it again.
        ASSERT_TRUE(th.seek_exact(first));
        app->release(*w);
        posted = open("", first);
    }
    ASSERT_NE(posted, nullptr);
    app->mouse_enter((*posted)["Page.Text.cmd_payment"]);
    EXPECT_EQ(posted->help_line(),
              "Record a payment received for this invoice, using the regular payment option. For the cash payment "
              "option, please right click on this button.");
    EXPECT_EQ((*posted)["Page.Text.cmd_payment"].tool_tip(), posted->help_line());
}

// A cash customer's invoice posted by Print & Post offers its payment at once: the invoice
// window lets go of its header for the offer, so the payment finds the invoice free and
// is allocated to it; the invoice owes nothing afterwards and shows it.
TEST_F(InvoiceActions, ThePaymentOfferedAfterPrintAndPostSettlesTheInvoice) {
    db::Cursor& ac = ds->get("sl_ac");
    ac.go_top();
    // The payment terms of the customer decide whether a payment is offered, so they are changed
    // before the invoice is started.
    ac.replace("ac_termst", Value(Decimal(1)));  // cash
    // The payment type and the setting below belong together: the setting names BT, and this row
    // gives BT its bank account code.
    ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("BT")}, {"cd_desc", Value("Bank transfer")},
                             {"cd_ncode1", Value(bank)}});
    set_slot(ST::sl_payment_type.number, 0, "BT");
    sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/cash.pdf");
    ASSERT_NE(w, nullptr);
    ui.expect_message("Ready for this invoice to be be posted to the customer account and then printed out?  ",
                      Answer::Yes);
    std::string note;
    // Starts as true so that the test fails if the payment window does not open at all; the
    // handler has to run to turn it to false.
    bool note_shown = true;
    // Registered before the click because the payment window opens and closes within it. The
    // amount offered is left untouched, so OK pays the full 186.00.
    ui.on_modal("sl_customer_payment", [&](forms::Form& f) {
        auto& pay = dynamic_cast<sl_tran_frame&>(f);
        note = pay.note_line().caption();
        note_shown = pay.note_line().visible();
        app->set_value_as_user(f["txt_ref"], Value("Inv 2"));
        app->click(f["cmd_ok"]);
    });
    // Drops the texts collected while the window was opened and filled, leaving those of this
    // posting for the loop below.
    ui.clear_messages();
    app->click((*w)["Page.Text.cmd_print_post"]);
    EXPECT_FALSE(note_shown) << note;
    for (const std::string& m : ui.message_texts())
        EXPECT_EQ(m.find("Can't lock the transaction record"), std::string::npos) << m;
    const std::string code = w->document().tcode;
    db::DataSession s(environment());
    db::Cursor& th = header_of(s, code);
    EXPECT_EQ(th.number(TH::th_ostdg), Decimal(0));
    // The header changes from C to H as the invoice is paid in full, together with the outstanding
    // amount going to zero.
    EXPECT_EQ(th.trimmed(TH::th_hist), "H");
    db::Cursor& ta = s.open("sl_ta");
    int allocations = 0;
    // Walks the whole allocation table; an empty one skips the loop and fails on the count below.
    // Two allocations for the invoice would fail there too.
    for (bool ok = ta.go_top(); ok && !ta.eof(); ok = ta.skip())
        if (ta.text("ta_atran") == code) {
            ++allocations;
            // Allocated payments are negative, and the full 186.00 is expected in a single row.
            EXPECT_EQ(ta.number("ta_value"), n("-186.00"));
        }
    EXPECT_EQ(allocations, 1);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(w->document().stored.ostdg, Decimal(0)) << "the window shows what the payment left";
}

}  // namespace
}  // namespace acc::sales
