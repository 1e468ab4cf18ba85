// The sales document window's aids, used as a user would: the tax date rule and its
// picker, Print & Post refused on a bad tax date, the description's pop-up menu, the
// price options (tax out of a price, the customer's special price), the mouse wheel, the
// form check by the document's total, Total Discount, the alternative address, the
// output selectors preset from this workstation's devices, and a tax code added from the
// line's picker.
#include <gtest/gtest.h>

#include "company/windows/codes/code_window.h"
#include "company/windows/codes/find_sales_tax_code.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "frame/report/report_delivery.h"
#include "frame/startup/login.h"
#include "frame/window/input_flags.h"
#include "sales/sl_doc_checks.h"
#include "sales/windows/sl_tran_invoice_address.h"
#include "sales/windows/sl_tran_invoice_disc.h"
#include "support/sl_tran_invoice_fixture.h"

namespace acc::sales {
namespace {

using testing::InvoiceWindow;
using acc::testing::change_company;
using forms::Answer;
namespace SP = data::sc_sp;

// The window's company with the analysis code GOODS, tax codes 0 and 1 (20%) and the
// stock item AB10 (internal code "     777", retail 10.00).
class InvoiceAids : public InvoiceWindow {
protected:
    // The base has to come first, as it sets up the session and window that the additions use. The
    // item's tax code 1 is the 20% one, which the special price test relies on.
    void SetUp() override {
        InvoiceWindow::SetUp();
        goods_and_tax_codes();
        ds->get("sc_st").append({{"st_scode", Value("     777")}, {"st_retail", Value(Decimal(10))},
                                 {"st_taxcode", Value(Decimal(1))}});
    }
    // Cells are named by a letter and a row, such as q1 or e2, below the Text page. Keeping the
    // prefix here and in details lets the tests use the short names.
    forms::Control& cell(sl_tran_invoice& w, const std::string& name) { return w["Page.Text." + name]; }
    forms::Control& details(sl_tran_invoice& w, const std::string& name) { return w["Page.Details." + name]; }
    // Gives an empty name when nothing has the focus, so a comparison fails cleanly where a null
    // pointer would stop the run.
    std::string focused(sl_tran_invoice& w) { return w.focus() ? w.focus()->name() : std::string(); }
    // Keys a line as a user would, so the checks and totals behind each cell run, unlike
    // make_stock_line. The price comes last, when quantity and tax code are already there to work
    // out the amount and the tax.
    void key_line(sl_tran_invoice& w, int row, const char* qty, const std::string& text, const char* tax,
                  const char* price) {
        const std::string n = std::to_string(row);
        app->set_value_as_user(cell(w, "q" + n), Value(Decimal::parse(qty)));
        app->set_value_as_user(cell(w, "d" + n), Value(text));
        app->set_value_as_user(cell(w, "s" + n), Value(std::string("GOODS")));
        app->set_value_as_user(cell(w, "t" + n), Value(std::string(tax)));
        app->set_value_as_user(cell(w, "e" + n), Value(Decimal::parse(price)));
    }
    // Line n made a line of stock item AB10, as a stock check leaves it.
    void make_stock_line(sl_tran_invoice& w, int n, const char* price) {
        // Written straight into the document, so no cell check runs and no total is worked out; a
        // test that needs those has to key its line.
        DocLine& l = w.document().line(n);
        l.scode = "     777";
        // The description holds two parts: the item's code in the first 20 characters and its name
        // after that, padded to 65. The special price test expects just the second part, "Angle
        // bracket", to be stored.
        l.desc = text::pad_right(text::pad_right("AB10", 20) + "Angle bracket", 65);
        l.each = Decimal::parse(price);
        l.qty = Decimal(1);
        // Tax codes are held right-aligned in two characters, so code 1 is a blank and a 1.
        l.taxcode = " 1";
        l.retail = Decimal(10);
    }
    // Changes the stock right at position 5 of the user's profile. The tests use '3', which greys
    // the item window, and '2', which takes away the changing of stock and with it the special
    // price.
    void stock_rights(char c) {
        change_company(*app, [&](frame::CompanyContext& co) { co.user_profile[5] = c; });
    }
    // The colour is optional, so a control without one counts as unmarked and the value is read
    // just when it is there.
    bool marked(const forms::Control& c) { return c.back_colour() && *c.back_colour() == frame::mandatory_colour; }
};

// ---- The tax date.

TEST(TaxDateRule, BackDatingIsRefusedOnlyForNewInvoicesAndCreditNotes) {
    const Date work = Date::from_ymd(2025, 3, 14), before = Date::from_ymd(2025, 3, 13);
    struct Case {
        const char* kind;
        Date date;
        bool in_period, allow_back, edit, ok;
        const char* help;
    } cases[] = {
        {"I", before, true, false, false, false, tax_date_back_dated_help},
        {"C", before, true, false, false, false, tax_date_back_dated_help},
        {"I", before, true, true, false, true, ""},
        {"I", before, true, false, true, true, ""},
        {"D", before, true, false, false, true, ""},
        {"P", before, true, false, false, true, ""},
        {"I", work, true, false, false, true, ""},
        {"I", work, false, true, false, false, tax_date_invalid_help},
        {"D", Date(), false, true, false, false, tax_date_invalid_help},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.date.dtos());
        Document d;
        d.tran_type = c.kind;
        d.tran_edit = c.edit;
        DocumentSettings s;
        s.allow_back_date = c.allow_back;
        const TaxDateCheck r = tax_date_check(d, s, c.date, c.in_period, work);
        EXPECT_EQ(r.ok, c.ok);
        // The help text is compared on accepted dates too, where it must be empty, so a stale
        // explanation cannot stay behind a good date.
        EXPECT_EQ(r.help, c.help);
    }
}

// Takes one invoice through a refused date, a good one from the picker and a refused posting, then
// shows that a debit note accepts the first date. The order matters: each step starts from the
// marked or unmarked state the last one left.
TEST_F(InvoiceAids, ABackDatedInvoiceIsMarkedAndOffersNoSaveWhileADebitNoteTakesTheDate) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // A complete line makes the document savable first, so that the buttons going off afterwards
    // can be put down to the date alone.
    key_line(*w, 1, "1", "Widget", "1", "10");
    ASSERT_TRUE(on(*w, "Page.Text.cmd_save"));
    // Kept to show that a refused date is not passed on to the Details page; an accepted one is,
    // as the picker's date shows below.
    const Value ddate = details(*w, "text2").value();
    app->set_value_as_user(w->tax_date(), Value(d(2025, 3, 13)));
    EXPECT_TRUE(marked(w->tax_date()));
    EXPECT_EQ(w->help_line(), "Tax date is invalid.  Invoices and Credit Notes can not be back dated.");
    EXPECT_EQ(details(*w, "text2").value(), ddate) << "the details page dates stay";
    for (const char* b : {"Page.Text.cmd_save", "Page.Text.cmd_print", "Page.Text.cmd_print_post"})
        EXPECT_FALSE(on(*w, b)) << b;
    EXPECT_TRUE(ui.message_texts().empty()) << "a back date shows no message box";

    // Alt+P with the date marked runs nothing.
    const int before = headers();
    // The shortcut is a second way to the same action and does not go through a click on the
    // button, so it is tried separately.
    app->press_key(*w, 'P', forms::mod::alt);
    EXPECT_EQ(headers(), before);

    // The picker's date is checked and the description takes the focus.
    ui.answer_modal("find_date", Value(d(2025, 3, 20)));
    app->click(cell(*w, "cmd_tax_date"));
    EXPECT_FALSE(marked(w->tax_date()));
    EXPECT_EQ(details(*w, "text2").value(), Value(d(2025, 3, 20)));
    EXPECT_EQ(focused(*w), "Text3");
    EXPECT_TRUE(on(*w, "Page.Text.cmd_save"));

    // Print & Post pressed straight after a back date was typed: the date is checked as
    // the field is left, and the posting is refused before anything is asked or written.
    app->type_as_user(w->tax_date(), Value(d(2025, 3, 1)));
    app->click(cell(*w, "cmd_print_post"));
    // The whole list is compared, not a single entry. It therefore also proves that no posting
    // question came up and that the earlier back date raised no box.
    EXPECT_EQ(ui.message_texts(),
              std::vector<std::string>{"You have not selected a valid tax date, you must enter a valid date.  "});
    EXPECT_TRUE(marked(w->tax_date()));
    EXPECT_EQ(headers(), before);
    // Cancelling a document that has been changed asks for confirmation, so a Yes is queued before
    // the window is closed. The later tests end in the same way.
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);

    sl_tran_invoice* dn = open("ND", c1);
    ASSERT_NE(dn, nullptr);
    // The same 13 March that was refused on the invoice, now accepted and passed on to the Details
    // page.
    app->set_value_as_user(dn->tax_date(), Value(d(2025, 3, 13)));
    EXPECT_FALSE(marked(dn->tax_date()));
    EXPECT_EQ(details(*dn, "text2").value(), Value(d(2025, 3, 13)));
}

TEST_F(InvoiceAids, WithoutTodaysDateANewDocumentStartsMarkedWithoutAMessage) {
    // The setting is changed before the window opens, as it decides what a new document's date
    // starts with.
    set_text(data::ac_st::sl_today_date, "N");
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->tax_date().value().date().blank());
    EXPECT_TRUE(marked(w->tax_date()));
    EXPECT_TRUE(ui.message_texts().empty());
}

// ---- The description's pop-up menu.

TEST_F(InvoiceAids, TheDescriptionMenuOffersItsEntriesAndRunsTheChosenOne) {
    // The menu is built for the line under the pointer: a text line offers to add a stock item,
    // and a stock line has its item window as first entry.
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(1)));
    auto& list = w->get<forms::ListBox>("List1");
    app->right_click(cell(*w, "d1"));
    ASSERT_TRUE(list.visible());
    // Content and order are both checked, since an entry is chosen by its position, counted from
    // 1; "General Invoice Text" is the sixth, selected below.
    EXPECT_EQ(list.rows(), (std::vector<std::string>{"Add New Stock Item", "Find Stock Item", "Full Stock Search",
                                                     "Copy This Line", "Previous Line Details",
                                                     "General Invoice Text"}));
    EXPECT_EQ(w->help_line(), "If the current line is for a stock item, display the full stock item details.");
    // Leaving the list hides it and runs nothing.
    app->mouse_leave(list);
    EXPECT_FALSE(list.visible());

    // A pre-typed text chosen from the menu fills the line as F12 does.
    app->right_click(cell(*w, "d1"));
    ui.answer_modal("find_sales_invoice_text", Value("Delivered to site"));
    app->select_row(list, 6);
    EXPECT_FALSE(list.visible());
    EXPECT_EQ(text::trim(w->document().line(1).desc), "Delivered to site");

    // A stock line offers its item window, greyed without stock access.
    make_stock_line(*w, 2, "10");
    // Set before the right click, as the menu works out which entries are greyed when it is shown.
    stock_rights('3');
    app->right_click(cell(*w, "d2"));
    ASSERT_TRUE(list.visible());
    EXPECT_EQ(list.row(1), "Stock Item Details");
    app->select_row(list, 1);
    // The list staying open is the sign that the choice was ignored; an accepted entry hides it,
    // as the text choice above did.
    EXPECT_TRUE(list.visible()) << "a greyed entry cannot be chosen";
    app->mouse_leave(list);
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);
}

TEST_F(InvoiceAids, AViewedDocumentKeepsItsTaxDateAndItsStockLinesOpenTheirItemWindow) {
    const std::string code = stored({});
    db::Cursor& td = ds->get("sl_td");
    td.append({{"td_tcode", Value(code)}, {"td_line", Value("  3")}, {"td_desc", Value("AB10")},
               {"td_scode", Value("     777")}, {"td_qty", Value(Decimal(1))}});
    sl_tran_invoice* w = open("", code);
    ASSERT_NE(w, nullptr);
    // Its stored tax date, before the working date, stands read-only in the normal colour.
    EXPECT_TRUE(w->tax_date().read_only());
    EXPECT_FALSE(marked(w->tax_date()));
    EXPECT_TRUE(on(*w, "Page.Text.cmd_print"));
    // The focus is asked for on a read-only field and has to end up on OK.
    app->set_focus(w->tax_date());
    EXPECT_EQ(focused(*w), "cmd_ok");
    app->right_click(cell(*w, "d1"));
    // A line without a stock item has nothing to show in a viewed document: neither the menu nor
    // an item window.
    EXPECT_FALSE(w->get<forms::ListBox>("List1").visible());
    EXPECT_EQ(app->find_form("sc_stock_details_1"), nullptr);
    app->right_click(cell(*w, "d3"));
    // The item window exists under three form names, so each is tried in turn and the assertion
    // comes after the last.
    forms::Form* item = app->find_form("sc_stock_details_1");
    if (!item) item = app->find_form("sc_stock_details_2");
    if (!item) item = app->find_form("sc_stock_details");
    ASSERT_NE(item, nullptr);
    // The window is handed the internal code, blanks included, and not the AB10 that the user
    // sees.
    EXPECT_EQ(text_of(item->param(1)), "     777");
    app->release(*item);
    // A read-only price offers neither option.
    ui.on_modal("sl_tran_invoice_option_each", [&](forms::Form& f) {
        EXPECT_FALSE(f["cmd_tax_out"].enabled());
        EXPECT_FALSE(f["cmd_special"].enabled());
        app->click(f["cmd_cancel"]);
    });
    app->right_click(cell(*w, "e3"));
    // The two expectations in the handler count for something only if the options window did open.
    // A handler left unused is caught here.
    EXPECT_TRUE(ui.all_used());
    EXPECT_EQ(ds->get("sc_sp").count(), 0);
}

// ---- The price options.

TEST_F(InvoiceAids, TheTaxComesOutOfAPriceOnceAndTheNextOptionsKnowIt) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // The price of 12 includes 20% tax, so taking the tax out gives 12 / 1.2 = 10.
    key_line(*w, 1, "1", "Widget", "1", "12");
    ui.on_modal("sl_tran_invoice_option_each", [&](forms::Form& f) {
        EXPECT_TRUE(f["cmd_tax_out"].enabled());
        EXPECT_FALSE(f["cmd_special"].enabled()) << "no stock item on the line";
        app->click(f["cmd_tax_out"]);
    });
    app->right_click(cell(*w, "e1"));
    EXPECT_EQ(w->document().line(1).each, Decimal(10));
    EXPECT_EQ(w->document().line(1).amount, Decimal(10));
    // The window has to remember that this price has been converted. Offering the option a second
    // time would take tax out of the 10 as well and leave 8.33.
    ui.on_modal("sl_tran_invoice_option_each", [&](forms::Form& f) {
        EXPECT_FALSE(f["cmd_tax_out"].enabled()) << "the price is the one made tax-exclusive";
        app->click(f["cmd_cancel"]);
    });
    app->right_click(cell(*w, "e1"));
    EXPECT_EQ(w->document().line(1).each, Decimal(10));
    // A line without a quantity has no options.
    app->right_click(cell(*w, "e2"));
    EXPECT_TRUE(ui.all_used());
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);
}

// A tax code added in the tax code window from the line's picker is listed when the picker
// is back and prices the line; its rate changed later prices new lines at the new rate and
// leaves a stored document's tax as it was stored.
TEST_F(InvoiceAids, ATaxCodeAddedFromThePickerPricesTheLineAndALaterRateLeavesStoredDocuments) {
    company::register_code_windows(registry);
    // The company on the records the session reads it from again after each tax code write.
    create("sys_co");
    // The row is stored under the session's own ledger, so that the refresh below and the one
    // after a tax code is saved can find the company again.
    ds->open("sys_co").append({{"co_company", Value(app->company().app_ledger)}, {"co_name", Value("Demo")},
                               {"co_path", Value(root + "/")}, {"co_istax", Value("Y")}, {"co_iso3166", Value("GBR")},
                               {"co_cu_code", Value("GBP")}});
    set_text(data::ac_st::tax_short_names, "VAT   ");
    db::Cursor& pd = ds->get("nl_pd");
    // Twelve open periods, one for each month of 2025, running from the first day to the last. The
    // number is padded to two characters, so January is a blank and a 1.
    for (int m = 1; m <= 12; ++m)
        pd.append({{"pd_year", Value("2025")}, {"pd_period", Value(text::pad_left(std::to_string(m), 2))},
                   {"pd_sdate", Value(d(2025, m, 1))}, {"pd_edate", Value(frame::end_month(d(2025, m, 1)))},
                   {"pd_open", Value("Y")}});
    app->user.super = true;
    // Comes after the company, settings and period rows, because it reads the session's company
    // from them; anything added later would be missed.
    ASSERT_TRUE(app->refresh_company());

    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // Starts on tax code 0, so the tax of 12.00 below can come from nothing but the new code.
    key_line(*w, 1, "2", "Export crate", "0", "40");
    // Two windows nested in one right click. The handler for the inner one is registered inside
    // the outer, before the button that opens it, and has finished by the time that click returns,
    // so the list is read with the new code in it.
    ui.on_modal("find_sales_tax_code", [&](forms::Form& f) {
        auto& picker = dynamic_cast<company::find_sales_tax_code&>(f);
        ui.on_modal("setup_sales_tax", [&](forms::Form& t) {
            app->click(t["cmd_new"]);
            app->set_value_as_user(t["txt_code"], Value("7"));
            app->set_value_as_user(t["txt_name"], Value("Exports"));
            app->set_value_as_user(t["txt_rate1"], Value(Decimal(15)));
            app->click(t["cmd_save"]);
            t.Release();
        });
        app->click(picker.setup_button());
        auto& list = picker.list();
        // List rows are counted from 1, so 0 serves as "not found".
        int row = 0;
        for (int i = 1; i <= list.row_count(); ++i)
            if (list.row(i).find("Exports") != std::string::npos) row = i;
        // An assertion inside the handler ends just the handler. The test goes on after the right
        // click and then fails on the line's tax code too.
        ASSERT_GT(row, 0) << "the new code is listed when the picker is back";
        list.set_list_index(row);
        app->click(list);
    });
    app->right_click(cell(*w, "t1"));
    Document& doc = w->document();
    EXPECT_EQ(text::trim(doc.line(1).taxcode), "7");
    // Two at 40 make 80.00, and 15% of that is 12.00.
    EXPECT_EQ(doc.tax, Decimal::parse("12.00")) << "80.00 at 15%";
    ui.expect_message("Save invoice to customer account to work on later?  ", Answer::Yes);
    app->click((*w)["Page.Text.cmd_save"]);
    // Copied into a string of its own, because doc belongs to the window released two steps
    // further on and cannot be read after that.
    const std::string saved = doc.tcode;
    ASSERT_FALSE(text::trim(saved).empty()) << ::testing::PrintToString(ui.message_texts());
    app->release(*w);

    // The rate changed to 10%: a new line takes it, the stored document keeps its tax.
    forms::Form* t = app->open("setup_sales_tax");
    ASSERT_NE(t, nullptr);
    auto& codes = t->get<forms::ListBox>("lst_codes");
    for (int i = 1; i <= codes.row_count(); ++i)
        if (codes.row(i).find("Exports") != std::string::npos) codes.set_list_index(i);
    // Selecting the row moves the list's mark; the click is what brings the code into the fields,
    // so that the rate is changed on the right one.
    app->click(codes);
    app->set_value_as_user((*t)["txt_rate1"], Value(Decimal(10)));
    app->click((*t)["cmd_save"]);
    app->release(*t);
    // The session's own tax table has to follow the write, or new lines would still be priced at
    // 15%.
    EXPECT_EQ(app->company().app_tax_tables.row(7).rate[0], Decimal(10));
    sl_tran_invoice* again = open("", saved);
    ASSERT_NE(again, nullptr);
    // Worked out again at the new rate the tax would be 8.00, so 12.00 shows that the stored
    // figure is used.
    EXPECT_EQ(again->document().tax, Decimal::parse("12.00")) << "as stored, at 15%";
    app->release(*again);
}

TEST_F(InvoiceAids, ASpecialPriceIsAskedForNeedsStockRightsAndIsKeptOncePerCustomerAndItem) {
    // Retail prices include tax for this company, so a special price has to be stored with tax as
    // well, though the line's own price is without it.
    change_company(*app, [](frame::CompanyContext& c) { c.app_sc_taxinc = "Y"; });
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    make_stock_line(*w, 1, "8.5");
    // Queues both the options window and the question, then right-clicks. The handler is used up
    // within that same call, so its captures by reference are still valid when it runs.
    auto special = [&](Answer a) {
        ui.on_modal("sl_tran_invoice_option_each", [&](forms::Form& f) {
            ASSERT_TRUE(f["cmd_special"].enabled());
            app->click(f["cmd_special"]);
        });
        ui.expect_message("as the special price of AB10 to this customer?", a);
        app->right_click(cell(*w, "e1"));
    };
    db::Cursor& sp = ds->get("sc_sp");
    // Declining comes first, while the table is still empty, so a record written too early would
    // show.
    special(Answer::No);
    EXPECT_EQ(sp.count(), 0);
    special(Answer::Yes);
    ASSERT_EQ(sp.count(), 1);
    sp.set_order(SP::by_account_item);
    // The key is the customer's code followed by the item's eight-character internal code. Without
    // the leading blanks of "     777" nothing would be found.
    ASSERT_TRUE(sp.seek_exact(c1 + "     777"));
    EXPECT_EQ(sp.number(SP::sp_value), Decimal::parse("10.2")) << "retail prices include tax: 8.50 + 20%";
    EXPECT_EQ(sp.trimmed(SP::sp_desc), "Angle bracket");
    EXPECT_EQ(sp.integer(SP::sp_type), 1);
    // A record that held a discount percentage becomes the straight price kept.
    sp.replace({{SP::sp_type, Value(Decimal(2))}, {SP::sp_value, Value(Decimal(5))}});
    w->document().line(1).each = Decimal(9);
    special(Answer::Yes);
    EXPECT_EQ(sp.count(), 1) << "the customer's record is updated";
    ASSERT_TRUE(sp.seek_exact(c1 + "     777"));
    // The line's price is now 9, and with 20% tax that is 10.80.
    EXPECT_EQ(sp.number(SP::sp_value), Decimal::parse("10.8"));
    EXPECT_EQ(sp.integer(SP::sp_type), 1);
    EXPECT_FALSE(sp.date(SP::sp_udate).blank());

    // Without the right to change stock the option is not offered, and the engine refuses.
    stock_rights('2');
    ui.on_modal("sl_tran_invoice_option_each", [&](forms::Form& f) {
        EXPECT_FALSE(f["cmd_special"].enabled());
        app->click(f["cmd_cancel"]);
    });
    app->right_click(cell(*w, "e1"));
    // Calls the saving function directly, past the greyed button, to show that the right is
    // checked there too and not just on the screen.
    EXPECT_FALSE(save_special_price(app->book(*ds, "test"), c1, w->document().line(1)));
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);
}

TEST_F(InvoiceAids, AStockLinesHelpLineShowsItsOwnCostAlsoAfterTheLinesAboveWentAway) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    Document& doc = w->document();
    for (int n : {1, 2}) {
        make_stock_line(*w, n, "10");
        // ident ties a line to its cost entry. The lines get 1 and 2 with costs of 4 and 6, so a
        // mix-up shows in the figure. Lines count from 1 and costs_array from 0, hence n - 1
        // below.
        doc.line(n).ident = n;
        doc.line(n).available = Decimal(7);
        CostLine& c = doc.costs_array[static_cast<size_t>(n - 1)];
        c.ident = n;
        c.qty = Decimal(1);
        c.each = Decimal(n == 1 ? 4 : 6);
    }
    // The number of cost entries in use. It has to be set by hand because the lines were not
    // keyed.
    doc.costs_top = 2;
    doc.line(2).per = Decimal(10);
    app->mouse_move(cell(*w, "d2"));
    EXPECT_EQ(w->help_line(), "AB10     Angle bracket   Price is per 10.00   Cost price (each): 6.00   Quantity "
                              "currently in stock: 7.00");
    // The second line moves up to row 1 but keeps its ident of 2. A lookup by position would now
    // find the first entry and show 4.00; by ident it still finds 6.00.
    app->click(cell(*w, "cmd_del1"));
    app->mouse_move(cell(*w, "d1"));
    EXPECT_NE(w->help_line().find("Cost price (each): 6.00"), std::string::npos) << w->help_line();
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);
}

// ---- The wheel and the form check.

TEST_F(InvoiceAids, TheWheelScrollsTheLinesByOne) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // The wheel is turned over two different cells to show that it works wherever the pointer is
    // on the lines. Two notches down bring the list to 2 and one up takes it back to 1.
    app->mouse_wheel(cell(*w, "e5"), -1, {});
    app->mouse_wheel(cell(*w, "a2"), -1, {});
    EXPECT_EQ(w->document().invoice_line, 2);
    app->mouse_wheel(cell(*w, "d1"), 1, {});
    EXPECT_EQ(w->document().invoice_line, 1);
}

TEST_F(InvoiceAids, AZeroTotalEnablesOkOnlyOnAnInvoiceThatMayTotalZero) {
    struct Case {
        // The setting helps an invoice alone: the third row allows zero totals and still expects a
        // credit note to be refused.
        const char* mode;
        bool allow_zero, ok;
    } cases[] = {{"NI", false, false}, {"NI", true, true}, {"NC", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.allow_zero ? " allow zero" : ""));
        // Changed before the window of each pass is opened, so the document starts with the
        // setting under test.
        set_text(data::ac_st::sl_zero_total_posting, c.allow_zero ? "Y" : "N");
        sl_tran_invoice* w = open(c.mode, c1);
        ASSERT_NE(w, nullptr);
        // The second letter of the mode tells a credit note, which needs a negative quantity. At a
        // price of 0 the total is zero with either sign.
        key_line(*w, 1, c.mode[1] == 'C' ? "-1" : "1", "Free sample", "1", "0");
        EXPECT_EQ(on(*w, "cmd_ok"), c.ok);
        EXPECT_EQ(on(*w, "Page.Text.cmd_print_post"), c.ok);
        ui.answer_next(Answer::Yes);
        app->click((*w)["cmd_cancel"]);
    }
}

// ---- Total Discount and the alternative address.

TEST_F(InvoiceAids, TheDiscountWindowHandsBackARateAndTheTotalsDeriveTheAmountPerTaxCode) {
    // The window gives back a rate and not the typed amount. The document then works out the
    // discount for each tax code separately, so the rounding of the parts has to add up to what
    // the user entered.
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "1", "Widget", "1", "100");
    // The second line has another tax code, which splits the discount into two parts that are
    // rounded separately.
    key_line(*w, 2, "1", "Book", "0", "33.33");
    // The user types an amount; the window makes a rate of it.
    ui.on_modal("sl_tran_invoice_disc", [&](forms::Form& f) {
        EXPECT_EQ(text::trim(f.get<forms::Label>("lbl_value").caption()), "Net value: 133.33");
        // 13.33 of 133.33 is 9.9975%, which is shown as a rate of 10.00.
        app->set_value_as_user(f["txt_amount"], Value(Decimal::parse("13.33")));
        EXPECT_EQ(f["txt_rate"].value(), Value(Decimal(10)));
        app->click(f["cmd_ok"]);
    });
    app->click(cell(*w, "cmd_discount"));
    EXPECT_EQ(w->document().disc_rate, Decimal(10));
    // Ten percent of 100.00 is 10.00 and of 33.33 is 3.33, together 13.33; the net value falls
    // from 133.33 to 120.00.
    EXPECT_EQ(w->document().disc_amount, Decimal::parse("13.33")) << "10.00 + 3.33";
    EXPECT_EQ(w->document().value, Decimal(120));
    ui.on_modal("sl_tran_invoice_disc", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_rate"], Value(Decimal(50)));
        app->click(f["cmd_cancel"]);
    });
    app->click(cell(*w, "cmd_discount"));
    EXPECT_EQ(w->document().disc_rate, Decimal(10)) << "cancelled: nothing changes";
    // Both figures travel in one padded string, the rate first. Whoever reads it back depends on
    // those widths, so the blanks are compared as well.
    EXPECT_EQ(discount_result(Decimal(10), Decimal::parse("13.33")), "   10.00          13.33");
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);
}

TEST_F(InvoiceAids, TheAlternativeAddressNamesTheDescriptionAndACancelKeepsIt) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    forms::Control& desc = cell(*w, "Text3");
    // Queues the address window's handler and then opens the window. The text is captured by
    // value, so the handler holds its own copy.
    auto type_address = [&](const std::string& a) {
        ui.on_modal("sl_tran_invoice_address", [&, a](forms::Form& f) {
            app->set_value_as_user(f["edt_address"], Value(a));
            app->click(f["cmd_ok"]);
        });
        app->click(cell(*w, "cmd_alt_address"));
    };
    // The blank lines at the end are dropped before the address is kept, which leaves three lines.
    type_address("Northern Fabrications Limited\r\n1 Mill Lane\r\nLeeds\r\n\r\n");
    EXPECT_EQ(w->document().th_altaddr, "Northern Fabrications Limited\r\n1 Mill Lane\r\nLeeds");
    // The description takes the first line of the address cut to 20 characters, so the final s of
    // "Fabrications" and the word after it are lost.
    EXPECT_EQ(text_of(desc.value()), "Northern Fabricatio" "n");
    // A new first line follows into a description that was the old one.
    type_address("Southern Works\r\nDock Road");
    EXPECT_EQ(text::trim(text_of(desc.value())), "Southern Works");
    // Cancelling keeps the address.
    ui.on_modal("sl_tran_invoice_address", [&](forms::Form& f) {
        app->set_value_as_user(f["edt_address"], Value(std::string()));
        app->click(f["cmd_cancel"]);
    });
    app->click(cell(*w, "cmd_alt_address"));
    EXPECT_EQ(w->document().th_altaddr, "Southern Works\r\nDock Road");
    // A description typed by the user stays; an emptied address leaves it too.
    app->set_value_as_user(desc, Value("March order"));
    type_address("Eastern Depot");
    EXPECT_EQ(text::trim(text_of(desc.value())), "March order");
    type_address("");
    EXPECT_EQ(w->document().th_altaddr, "");
    EXPECT_EQ(text::trim(text_of(desc.value())), "March order");
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);
}

TEST(AltAddress, StoredAsSevenLinesOfFortyWithoutTrailingBlankLines) {
    // Plain line feeds become carriage return and line feed, and blanks at the end of a line go
    // along with the blank lines at the end.
    EXPECT_EQ(tidy_alt_address("a\nb  \r\n\r\n"), "a\r\nb");
    // The eighth line is dropped, not joined to the seventh.
    EXPECT_EQ(tidy_alt_address("1\n2\n3\n4\n5\n6\n7\n8"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");
    // A line of 45 characters is cut to 40; the rest does not wrap onto a new line.
    EXPECT_EQ(tidy_alt_address(std::string(45, 'x')), std::string(40, 'x'));
    EXPECT_EQ(tidy_alt_address("\n\n"), "");
}

// ---- Images, Docs and the currency marker.

TEST_F(InvoiceAids, ImagesAndDocsOpenWithTheDocumentsCodesAndAViewOnlyUserOnlyViews) {
    sl_tran_invoice* p = open("NP", c1);
    ASSERT_NE(p, nullptr);
    app->click(cell(*p, "cmd_docs"));
    forms::Form* docs = app->find_form("app_document_list");
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(text_of(docs->param(2)), c1);
    EXPECT_EQ(amount_of(docs->param(4)), Decimal(11)) << "a new proforma";
    app->release(*docs);
    ui.answer_next(Answer::Yes);
    app->click((*p)["cmd_cancel"]);

    // A proforma made an invoice is stored with type 1.
    Stored s;
    s.hist = "C";
    // Stored as type 1, so the window is expected to pass 1 and not the 11 of a proforma.
    s.type = 1;
    const std::string code = stored(s);
    // Lowered before the document is opened, so that the window works with the view-only right
    // from the start.
    rights('2');
    sl_tran_invoice* v = open("", code);
    ASSERT_NE(v, nullptr);
    app->click(cell(*v, "cmd_docs"));
    docs = app->find_form("app_document_list");
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(text_of(docs->param(3)), code);
    EXPECT_EQ(amount_of(docs->param(4)), Decimal(1));
    EXPECT_EQ(text_of(docs->param(5)), "INV0042");
    app->release(*docs);
    app->click(cell(*v, "cmd_images"));
    EXPECT_NE(app->find_form("app_images"), nullptr) << "view-only rights: the images are only shown";
    EXPECT_EQ(app->find_form("app_images_aquire"), nullptr);
}

TEST_F(InvoiceAids, TheCurrencyMarkerTellsTheTotalInTheLedgersCurrency) {
    // The rate is given as euros to one unit of the ledger's currency, so an amount is divided by
    // 1.25 to get back to pounds.
    ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_desc", Value("Euro")},
                             {"cd_value", Value(Decimal::parse("1.25"))}});
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    forms::Control& marker = cell(*w, "lbl_currency_flag");
    EXPECT_FALSE(marker.visible());
    // The currency is entered on the Details page, so that page is brought forward first; the
    // marker stands on the Text page, hence the way back before it is checked.
    app->activate_page(w->pages(), "Details");
    app->set_value_as_user(details(*w, "text10"), Value("EUR"));
    app->activate_page(w->pages(), "Text");
    ASSERT_TRUE(marker.visible());
    EXPECT_EQ(marker.caption(), "EUR");
    // Tax code 0 keeps the total at 125.00, and 125.00 / 1.25 gives the 100.00 GBP in the help
    // line.
    key_line(*w, 1, "1", "Widget", "0", "125");
    app->mouse_move(marker);
    EXPECT_EQ(w->help_line(), "This transaction is not in ledger currency, total value is 100.00 GBP");
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);
}

// ---- The output selectors.

TEST_F(InvoiceAids, TheSelectorsStartAtThisWorkstationsDevicesForTheKind) {
    const int devices = frame::app_get_report_types(*app);
    // Devices 2 and 3 are looked up by name next, so a setup with fewer stops here.
    ASSERT_GE(devices, 3);
    const std::string second = text::trim(frame::report_type_name(*app, 2));
    const std::string third = text::trim(frame::report_type_name(*app, 3));
    // The row is found by the workstation's identity and holds a device name for each kind of
    // document. Invoices and delivery notes get different devices, so a selector that reads the
    // wrong field shows up.
    ds->get("ac_wp").append({{"wp_workstn", Value(frame::workstation_identity(*app))},
                             {"wp_inv_dp1", Value(second)}, {"wp_pro_dp1", Value("Default")},
                             {"wp_del_dp1", Value(third)}});
    auto current = [](sl_tran_invoice& w, const char* name) {
        return w.get<ui::documentoutput>(std::string("Page.Text.") + name).report_type_current;
    };
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(current(*w, "documentoutput1"), 2);
    // Print Only has no field of its own: both invoice selectors take the invoice's device, and
    // the third takes the delivery note's.
    EXPECT_EQ(current(*w, "documentoutput2"), 2);
    EXPECT_EQ(current(*w, "documentoutput3"), 3);
    EXPECT_EQ(text::trim(w->get<forms::Label>("Page.Text.documentoutput1.Label1").caption()), second);
    app->release(*w);
    sl_tran_invoice* p = open("NP", c1);
    ASSERT_NE(p, nullptr);
    // The delivery selector does not depend on the kind of document, so a proforma gets device 3
    // as well, while its first selector must not pick up the invoice's device.
    const int start = p->get<ui::documentoutput>("Page.Text.documentoutput3").report_type_current;
    EXPECT_NE(current(*p, "documentoutput1"), 2) << "\"Default\" keeps the selector's own choice";
    EXPECT_EQ(start, 3);
}

}  // namespace
}  // namespace acc::sales
