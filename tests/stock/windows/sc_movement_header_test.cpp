// The stock movement document window: titles, captions and buttons by the document's
// type and source; its lines by valuation method and the per-unit option; a kit build's
// header from its own line; and what its buttons open, print and label.
#include <gtest/gtest.h>

#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "stock/sc_delivery.h"
#include "stock/sc_relations.h"
#include "support/recorded_openings.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Form;
using nominal::testing::d;

// Documents come from two places: header() writes a bare sc_mh record for tests that look at
// captions and buttons, while receipt_and_sale() and the kit test go through the engine to get
// real lines. Drill-down windows are replaced by recorders, so a test reads from `opened` which
// window was asked for and with which arguments.
class DocumentWindow : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        for (const char* t : {"sl_ac", "po_th"}) create(t);
        // With '0' in each of the 100 places the profile holds no button back. The title test
        // later puts '3' at index 2, which shuts the sales ledger buttons.
        change([&](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        table("pl_ac").append({{"ac_acode", Value("      S1")}, {"ac_accno", Value("BOLTCO")}, {"ac_name", Value("Bolt Co")}});
        table("sl_ac").append({{"ac_acode", Value("      C1")}, {"ac_accno", Value("SHOP")}, {"ac_name", Value("The Shop")}});
        // Each opening is kept as one string, the window's name and then its arguments, separated
        // by "|". Both the _1 and _2 forms of a window are listed, because the tests do not fix
        // which of the two is opened.
        acc::testing::record_openings(
            registry, opened,
            {"sl_tran_invoice_1", "sl_tran_invoice_2", "so_order_details", "tf_receipt_details", "sl_account_details_1",
             "sl_account_details_2", "pl_account_details_1", "pl_account_details_2", "sc_stock_details_1",
             "sc_stock_details_2", "po_order_receive_1", "po_order_receive_2", "app_notes_noedit",
             "pl_tran_invoice_address", "sc_barcode_print"});
        bolt = add_item("BOLT");
        nut = add_item("NUT");
    }
    // The counter makes each reference unique, padded on the left to eight characters: the first
    // is "      H1". No notes and no other address are written, so those two buttons stay disabled
    // for such a document, and it has no lines of its own.
    std::string header(int type, const char* source, const std::string& acode = "", const std::string& tcode = "") {
        const std::string href = text::pad_left("H" + std::to_string(++headers), 8);
        table("sc_mh").append({{"mh_href", Value(href)}, {"mh_type", Value(Decimal(type))}, {"mh_source", Value(source)},
                               {"mh_acode", Value(acode)}, {"mh_tcode", Value(tcode)}, {"mh_date", Value(d(2025, 3, 3))},
                               {"mh_dref", Value("DN-77")}});
        return href;
    }
    // A receipt of 10 bolts at 1.2345 and 5 nuts at 2.00, 4 bolts then sold under an
    // invoice's document at 15.00 per 10.
    void receipt_and_sale() {
        DeliveryNote note;
        note.acode = "      S1";
        note.dref = "DN-1";
        note.date = d(2025, 3, 1);
        for (auto [code, scode, qty, each] : {std::tuple{"BOLT", bolt, "10", "1.2345"}, std::tuple{"NUT", nut, "5", "2"}}) {
            DeliveryLine l;
            l.qty = Decimal::parse(qty);
            l.code = code;
            l.scode = scode;
            l.each = l.proposed = Decimal::parse(each);
            note.lines.push_back(l);
        }
        // The receipt is kept by its document reference, since this window opens a whole document
        // and not a single movement.
        receipt = sc_receive_note(book(), note).value().href;
        // The header comes before the move, because the move carries its reference in href and so
        // becomes the document's line.
        sale = header(1, "SL", "      C1", "      T1");
        StockMove out;
        out.cscode = bolt;
        out.type = sold;
        out.quantity = Decimal(4);
        out.cost_price = Decimal::parse("1.2345");
        // 15.00 per 10 is 1.50 each, so the 4 sold come to 6.00, the figure passed to
        // sc_stock_sales below. A price unit other than 1 is what lets the per-unit option change
        // the row.
        out.sell_price = Decimal(15);
        out.sell_per = Decimal(10);
        out.code = "      C1";
        out.href = sale;
        out.date = d(2025, 3, 2);
        sc_stock_out(book(), out).value();
        sc_stock_sales(book(), bolt, out.date, out.quantity, Decimal(6), Decimal(5));
    }
    Form& open_document(const std::string& href) { return open("sc_movement_header", {Value(href)}); }
    std::string row(const char* sku, const char* desc, const char* price, const char* per, const char* qty,
                    const char* left, const std::string& scode) {
        // Builds the expected row. The visible columns take 20 + 28 + 16 + 10 + 10 + 10 = 94
        // characters; ten blanks follow and then the stock code, from offset 104. An empty `left`
        // becomes ten blanks, so the code keeps its place when nothing is shown as remaining.
        return text::pad_right(sku, 20) + text::pad_right(desc, 28) + text::pad_left(price, 16) + text::pad_left(per, 10) +
               text::pad_left(qty, 10) + text::pad_left(left, 10) + std::string(10, ' ') + scode;
    }

    std::string bolt, nut, receipt, sale;
    std::vector<std::string> opened;
    int headers = 0;
};

TEST_F(DocumentWindow, TitleCaptionsAndButtonsFollowTypeAndSource) {
    struct Case {
        int type;
        const char* source;
        std::string acode;
        const char* title;
        const char* code_caption;
        const char* name_caption;
        const char* code;
        const char* name;
        const char* tran;     // the transaction button's caption; "" hidden
        bool tran_enabled;
        const char* account;  // the account button's caption; "" hidden
        bool account_enabled;
    };
    // Type sets the direction and source refines it: a type 4 document is "P/O Reversed" from PO
    // but "Goods Returned to Supplier" from SC or PL. The account cases differ too: a blank code
    // gives "No account code provided?" as the name, and a code not on file gives "Not found?" in
    // place of the account. In both the account button stays visible but disabled.
    const Case cases[] = {
        {1, "SL", "      C1", "Goods Sent to Customer", "A/c Code:", "Customer:", "SHOP", "The Shop", "Invoice Details", true, "Customer Details", true},
        {1, "SO", "      C1", "Goods Sent to Customer", "A/c Code:", "Customer:", "SHOP", "The Shop", "Sales Order Details", true, "Customer Details", true},
        {1, "TF", "", "Goods Purchased by Customer", "", "Module:", "", "Tillcraft", "Receipt Details", true, "", false},
        {2, "SL", "      C1", "Goods Returned from Customer", "A/c Code:", "Customer:", "SHOP", "The Shop", "Credit Note Details", true, "Customer Details", true},
        {2, "SO", "", "Goods Returned from Customer", "A/c Code:", "Customer:", "", "No account code provided?", "Sales Order Details", true, "Customer Details", false},
        {2, "TF", "", "Goods Returned by Customer", "", "", "", "", "Receipt Details", true, "Account Details", false},
        {3, "PO", "      S1", "Delivery Note from Supplier", "A/c Code:", "Supplier:", "BOLTCO", "Bolt Co", "P/O Details", true, "Supplier Details", true},
        {3, "SC", "      S1", "Delivery Note from Supplier", "A/c Code:", "Supplier:", "BOLTCO", "Bolt Co", "", false, "Supplier Details", true},
        {4, "PO", "      S1", "P/O Reversed", "A/c Code:", "Supplier:", "BOLTCO", "Bolt Co", "P/O Details", true, "Supplier Details", true},
        {4, "SC", "  NOSUCH", "Goods Returned to Supplier", "A/c Code:", "Supplier:", "Not found?", "", "", false, "Supplier Details", false},
        {4, "PL", "      S1", "Goods Returned to Supplier", "A/c Code:", "Supplier:", "BOLTCO", "Bolt Co", "", false, "Supplier Details", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + k.source);
        // The same transaction code goes into each header, including those whose transaction
        // button is hidden, so it is the source that hides the button and not a blank code.
        Form& f = open_document(header(k.type, k.source, k.acode, "     T9"));
        EXPECT_EQ(f.caption(), std::string("Stock Control  -  ") + k.title);
        EXPECT_EQ(label(f, "lbl_code_caption"), k.code_caption);
        EXPECT_EQ(label(f, "lbl_name_caption"), k.name_caption);
        EXPECT_EQ(label(f, "lbl_code"), k.code);
        EXPECT_EQ(label(f, "lbl_name"), k.name);
        EXPECT_EQ(label(f, "lbl_date"), "03/03/2025");
        EXPECT_EQ(label(f, "lbl_ref"), "DN-77");
        // An empty caption in the table means a hidden button, so the caption is compared only
        // when there is one. The enabled state is checked either way, as a hidden button is
        // expected to be disabled too.
        EXPECT_EQ(f["cmd_tran"].visible(), *k.tran != 0);
        if (*k.tran) {
            EXPECT_EQ(f.get<forms::Button>("cmd_tran").caption(), k.tran);
        }
        EXPECT_EQ(f["cmd_tran"].enabled(), k.tran_enabled);
        EXPECT_EQ(f["cmd_account"].visible(), *k.account != 0);
        if (*k.account) {
            EXPECT_EQ(f.get<forms::Button>("cmd_account").caption(), k.account);
        }
        EXPECT_EQ(f["cmd_account"].enabled(), k.account_enabled);
        // header() leaves both memos empty, and these buttons need something to show.
        EXPECT_FALSE(f["cmd_notes"].enabled());
        EXPECT_FALSE(f["cmd_address"].enabled());
        app->click(f["cmd_ok"]);
    }
    // Without sales ledger rights neither the invoice nor the customer opens.
    change([&](frame::CompanyContext& c) { c.user_profile[2] = '3'; });
    // The account and the source are those of the first case, where both buttons were enabled, so
    // the changed right is what disables them.
    Form& f = open_document(header(1, "SL", "      C1", "     T9"));
    EXPECT_FALSE(f["cmd_tran"].enabled());
    EXPECT_FALSE(f["cmd_account"].enabled());
    // A header that is not there: told, and the window goes as it is activated.
    ui.answer_next(forms::Answer::Ok);
    Form* gone = app->open("sc_movement_header", {Value("NOSUCH01")});
    EXPECT_EQ(ui.last_message()->message.text, "Stock movement header record not found?    ");
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
    // The pointer may be null or may refer to a form that has closed, and both count as gone.
    EXPECT_FALSE(gone && app->is_open(gone));
}

TEST_F(DocumentWindow, LinesShowCostOrPriceAndWhatRemainsUnderFifoOnly) {
    receipt_and_sale();
    struct Case {
        int method;
        const char* heading;
        const char* bolt_left;
        const char* nut_left;
    };
    const std::string layered = "Stock code          Description                       Price/Cost       Per  Quantity Remaining";
    const std::string plain = "Stock code          Description                       Price/Cost       Per  Quantity";
    // Remaining appears for FIFO and for LIFO alike; AVCO and LAST drop both the heading and the
    // figures. Of the 10 bolts 4 are sold, leaving 6.00, and the 5 nuts are untouched.
    for (const Case& k : {Case{fifo, layered.c_str(), "6.00", "5.00"}, Case{lifo, layered.c_str(), "6.00", "5.00"},
                          Case{avco, plain.c_str(), "", ""}, Case{last, plain.c_str(), "", ""}}) {
        SCOPED_TRACE(k.method);
        set_slot(slot::sc_cost_method, k.method);
        Form& f = open_document(receipt);
        EXPECT_EQ(label(f, "lbl_heading"), k.heading);
        EXPECT_EQ(rows(f, "lst_lines"),
                  (std::vector<std::string>{row("BOLT", "Widget BOLT", "1.2345", "1.00", "10.00", k.bolt_left, bolt),
                                            row("NUT", "Widget NUT", "2.0000", "1.00", "5.00", k.nut_left, nut)}));
        EXPECT_EQ(f.caption(), "Stock Control  -  Delivery Note from Supplier");
        EXPECT_EQ(label(f, "lbl_ref"), "DN-1");
        EXPECT_FALSE(f["cmd_tran"].visible());
        app->click(f["cmd_ok"]);
    }
    // A sale shows its selling price, the quantity without its sign and nothing remaining;
    // per unit, 15.00 per 10 is 1.5000 per 1.00, and the option stays for the next time.
    set_slot(slot::sc_cost_method, fifo);
    // The sale is opened under FIFO, so its blank remaining column comes from the kind of movement
    // and not from the method.
    Form& f = open_document(sale);
    EXPECT_EQ(rows(f, "lst_lines"), (std::vector<std::string>{row("BOLT", "Widget BOLT", "15.0000", "10.00", "4.00", "", bolt)}));
    EXPECT_FALSE(f["cmd_item"].enabled());
    app->set_value_as_user(f["chk_each"], Value(true));
    EXPECT_EQ(rows(f, "lst_lines"), (std::vector<std::string>{row("BOLT", "Widget BOLT", "1.5000", "1.00", "4.00", "", bolt)}));
    app->click(f["cmd_ok"]);
    // The option is kept as one character of the user's preferences, "Y" at offset 55. The window
    // has been closed by now, and the next one has to start ticked from this value.
    EXPECT_EQ(text::substr(app->user.prefs, 55, 1), "Y");
    Form& again = open_document(sale);
    EXPECT_TRUE(again.get<forms::CheckBox>("chk_each").checked());
    // The price starts at offset 48, after the 20 of the stock code and the 28 of the description.
    // The second window must show the price per unit from the start, without the box being
    // touched.
    EXPECT_EQ(text::trim(text::substr(rows(again, "lst_lines").at(0), 48, 16)), "1.5000");
    // A line chosen opens its item; the buttons open the invoice and the customer.
    app->select_row(again.get<forms::ListBox>("lst_lines"), 1);
    app->click(again["lst_lines"]);
    ASSERT_TRUE(again["cmd_item"].enabled());
    app->click(again["cmd_item"]);
    app->click(again["cmd_tran"]);
    app->click(again["cmd_account"]);
    ASSERT_EQ(opened.size(), 3u);
    // The name is compared up to its last underscore, 17 characters here, and the argument from 18
    // on; the digit between them, which tells the two forms of the window apart, is skipped. The
    // next two pairs do the same with 16 and 19.
    EXPECT_EQ(opened[0].substr(0, 17), "sc_stock_details_");
    EXPECT_EQ(opened[0].substr(18), "|" + text::trim(bolt));
    EXPECT_EQ(opened[1].substr(0, 16), "sl_tran_invoice_");
    EXPECT_EQ(opened[1].substr(17), "||T1");
    EXPECT_EQ(opened[2].substr(0, 19), "sl_account_details_");
    EXPECT_EQ(opened[2].substr(20), "|C1");
}

TEST_F(DocumentWindow, AKitBuildShowsTheKitInTheHeaderAndListsOnlyItsComponents) {
    const std::string kit = add_item("KIT");
    // Each component needs stock before the build: 10 of each go in, and with 2 per kit the 3 kits
    // use 6 of each.
    for (const std::string& c : {bolt, nut}) {
        StockMove in;
        in.cscode = c;
        in.type = opening_balance;
        in.quantity = Decimal(10);
        in.cost_price = Decimal(2);
        in.date = d(2025, 3, 1);
        sc_put_stock(book(), in).value();
        sc_add_link(book(), kit_component, kit, c, Decimal(2)).value();
    }
    const std::string href = sc_build_kits(book(), kit, Decimal(3), d(2025, 3, 4)).value();
    Form& f = open_document(href);
    EXPECT_EQ(f.caption(), "Stock Control  -  Items Used in Kit Build");
    EXPECT_EQ(label(f, "lbl_code_caption"), "Kit SKU");
    EXPECT_EQ(label(f, "lbl_code"), "KIT");
    EXPECT_EQ(label(f, "lbl_name_caption"), "Description");
    EXPECT_EQ(label(f, "lbl_name"), "Widget KIT");
    EXPECT_EQ(label(f, "lbl_ref_caption"), "Quantity");
    EXPECT_EQ(label(f, "lbl_ref"), "3.00");
    const std::vector<std::string> lines = rows(f, "lst_lines");
    // The build's document also has the kit's own line. It supplies the header's SKU, description
    // and quantity, and must not show up as a third row.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text::trim(lines[0].substr(0, 20)), "BOLT");
    EXPECT_EQ(text::trim(lines[1].substr(0, 20)), "NUT");
    // Offset 74 is the quantity column, after 20 + 28 + 16 + 10. It shows 3 × 2 = 6.00, without
    // the sign of an issue.
    EXPECT_EQ(text::trim(lines[0].substr(74, 10)), "6.00");
    EXPECT_FALSE(f["cmd_tran"].enabled());
    // With no customer or supplier behind a build, the account button leads to the kit's stock
    // item instead.
    EXPECT_EQ(f.get<forms::Button>("cmd_account").caption(), "Kit Item Details");
    ASSERT_TRUE(f["cmd_account"].enabled());
    app->click(f["cmd_account"]);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].substr(18), "|" + text::trim(kit));
}

TEST_F(DocumentWindow, OrderNotesAddressPrintoutAndLabels) {
    receipt_and_sale();
    // A reversal on an order that is not there says so; one that is opens in the window
    // of its status.
    const std::string reversal = header(4, "PO", "      S1", "     P77");
    Form& f = open_document(reversal);
    ui.answer_next(forms::Answer::Ok);
    app->click(f["cmd_tran"]);
    EXPECT_EQ(ui.last_message()->message.text, "Purchase Order P77 not found?     ");
    EXPECT_TRUE(opened.empty());
    table("po_th").append({{"th_pcode", Value("     P77")}, {"th_status", Value(Decimal(2))}, {"th_acode", Value("      S1")}});
    // The same window is still open and finds the order that was just added, so the lookup is made
    // at the click and not when the window opens.
    app->click(f["cmd_tran"]);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].substr(0, 17), "po_order_receive_");
    app->click(f["cmd_ok"]);
    // Emptied so that the count and the indexes below start from this point.
    opened.clear();

    // Notes and the other address open read-only on the header's memos.
    table("sc_mh").set_order(data::sc_mh::by_href);
    // The replace below writes to the record the seek has found, so a failed seek must stop the
    // test. The memos are stored before the window opens, because its buttons are enabled from
    // them.
    ASSERT_TRUE(table("sc_mh").seek_exact(receipt));
    table("sc_mh").replace({{"mh_notes", Value("Left at the door")}, {"mh_altaddr", Value("Bolt Co North\r\nLeeds")}});
    Form& r = open_document(receipt);
    ASSERT_TRUE(r["cmd_notes"].enabled());
    ASSERT_TRUE(r["cmd_address"].enabled());
    app->click(r["cmd_notes"]);
    app->click(r["cmd_address"]);
    app->click(r["cmd_barcodes"]);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "app_notes_noedit|Left at the door|Stock movement notes");
    EXPECT_EQ(opened[1], "pl_tran_invoice_address|Bolt Co North\r\nLeeds|.T.");
    // One label entry per line: the item and the quantity moved.
    EXPECT_EQ(opened[2], "sc_barcode_print|" + text::trim(bolt) + "|10.00|" + text::trim(nut) + "|5.00");

    // The printout: the header lines, a blank line, the heading and every row, as wide as
    // the heading.
    std::vector<std::string> printed;
    int width = 0;
    // The hook stands in for the printer: it gathers the lines of the pages into one list and
    // notes the width, and returning true reports the delivery as done.
    frame::report_engine(*app).delivery.print = [&](output::TextPages& pages, const std::string&) {
        const output::TextDocument doc = output::whole_document(pages);
        for (const auto& p : doc.pages) printed.insert(printed.end(), p.lines.begin(), p.lines.end());
        width = doc.width;
        return true;
    };
    int device = 0;
    // The device table has to be filled before it can be searched. Devices count from 1, so
    // `device` still at 0 means that no printer was found, which the assertion after the loop
    // catches.
    frame::app_get_report_types(*app);
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::print) device = i;
    ASSERT_GT(device, 0);
    ui.answer_modal("app_print_select_report", Value(device));
    app->click(r["cmd_print"]);
    // 94 is the width of the visible columns, so the ten blanks and the stock code behind them are
    // left off the paper.
    EXPECT_EQ(width, 94);
    // The block is found by its first line, because the page may put lines of its own above it.
    // From there at[1] to at[3] are header lines, at[4] is blank, at[5] is the heading and at[6]
    // the first row.
    const auto at = std::find(printed.begin(), printed.end(), "A/c Code:   BOLTCO");
    ASSERT_NE(at, printed.end()) << ::testing::PrintToString(printed);
    // At least eight lines must follow from the line found, which keeps the indexes up to at[6]
    // inside the list.
    ASSERT_GE(printed.end() - at, 8);
    EXPECT_EQ(at[1], "Supplier:   Bolt Co");
    EXPECT_EQ(at[2], "Date:       01/03/2025");
    EXPECT_EQ(at[3], "Reference:  DN-1");
    EXPECT_EQ(text::trim(at[4]), "");
    EXPECT_EQ(text::trim(at[6]), text::trim(row("BOLT", "Widget BOLT", "1.2345", "1.00", "10.00", "6.00", "").substr(0, 94)));
}

}  // namespace
}  // namespace acc::stock::testing
