// Finishing a sale in the counter window as the clerk does: the document buttons with
// their questions, the payment question, the next sale, the whole-sale discount, the
// alternative address, the book-out and the till receipt. Every test that posts ends
// with the ledger, sales, stock and purchase checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/procs/till_port.h"
#include "frame/report/report_devices.h"
#include "counter/windows/gw_part_sales_counter.h"
#include "data/tables_gw.h"
#include "data/tables_sc.h"
#include "stock/sc_item.h"
#include "support/sl_invoice_actions_fixture.h"
#include "support/ledger_check.h"
#include "support/purchase_check.h"
#include "support/sales_check.h"
#include "support/stock_check.h"

namespace acc::counter {
namespace {

using forms::Answer;
namespace TH = data::sl_th;

// Base for the tests that finish a sale. It adds what the counter needs to the invoice actions
// set-up and gives helpers to open the window, key lines and read what was stored. Reading back
// goes through a separate data session, so the tests see the stored records and not the window's
// own copy.
class CounterFinish : public sales::testing::InvoiceActionsTest {
protected:
    void SetUp() override {
        // The base goes first: the registry, the data session and the account code used below come
        // from it.
        InvoiceActionsTest::SetUp();
        register_counter_windows(registry);
        for (const char* t : {"sc_rq", "sc_xr", "ac_im", "gw_pc", "gw_jc"}) {
            create(t);
            ds->open(t);
        }
        // The 20% rate behind the tax figures in these tests. The code is stored right-aligned as
        // " 1", while the setting below names it as plain "1".
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}});
        // Each new sale opens on this account, which is why the payment questions speak of an
        // account customer. The other two settings fill in the analysis and tax codes, so key_line
        // need not type them.
        text(data::ac_st::gw_counter_account, acode);
        text(data::ac_st::gw_counter_sales_analysis, "GOODS");
        text(data::ac_st::gw_counter_tax_code, "1");
        // The view-only test puts '2' in this same place and then finds the document buttons
        // disabled.
        change([](frame::CompanyContext& c) { c.user_profile[11] = '0'; });
    }
    void TearDown() override {
        // Runs ahead of the base's TearDown, while the environment it reads is still in place.
        acc::testing::expect_purchase_consistent(environment());
        InvoiceActionsTest::TearDown();
    }
    // With a code the window reopens that stored sale; without one the parameter list stays empty
    // and a new sale starts.
    gw_part_sales_counter* open_counter(const std::string& code = {}) {
        std::vector<Value> p;
        if (!code.empty()) p.push_back(Value(code));
        forms::Form* f = app->open("gw_part_sales_counter_1", p);
        app->process_events();
        // The form may have closed itself while the events ran, so it is used only if it is still
        // open. Null also covers a form of another type.
        return f && app->is_open(f) ? dynamic_cast<gw_part_sales_counter*>(f) : nullptr;
    }
    // Tries the lock from a second session, as another workstation would: it fails while the
    // window still holds the header. The lock is given back at once so that the probe does not
    // hold up what follows.
    bool header_free(const std::string& code) {
        db::DataSession other(app->environment());
        db::Cursor& th = header_of(other, code);
        const bool free = th.lock_record();
        th.unlock_record();
        return free;
    }
    // The ledger, sales and stock checks run at the end of every test, the purchase
    // check too; here the ledger's is run at once as well.
    void expect_books_consistent() { acc::testing::expect_ledger_consistent(app->environment()); }
    forms::TextBox& cell(gw_part_sales_counter& w, const std::string& name) {
        return w.get<forms::TextBox>("Page.Text." + name);
    }
    // Returns the plain control, so it serves for labels such as lbl_subtotal as well as for
    // buttons.
    forms::Control& button(gw_part_sales_counter& w, const std::string& name) { return w["Page.Text." + name]; }
    gw_part_sales_counter* open_sale() {
        gw_part_sales_counter* w = open_counter();
        if (w) app->activate_page(w->pages(), "Text");
        return w;
    }
    // Rows count from 1. The amounts are passed as text and parsed to decimals, so 2.50 stays
    // exact.
    void key_line(gw_part_sales_counter& w, int row, const char* qty, const char* desc, const char* each) {
        const std::string r = std::to_string(row);
        app->activate_page(w.pages(), "Text");  // each new sale starts on the parts page
        app->set_value_as_user(cell(w, "q" + r), Value(Decimal::parse(qty)));
        app->set_value_as_user(cell(w, "d" + r), Value(desc));
        app->set_value_as_user(cell(w, "e" + r), Value(Decimal::parse(each)));
    }
    // The stored header of a code, in a session of its own.
    std::optional<std::pair<std::string, std::string>> hist_and_ref(const std::string& code) {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_code);
        // No header under the code is a normal result: the tests use the empty value to show that
        // nothing was posted.
        if (!th.seek_exact(code)) return std::nullopt;
        return std::pair{th.trimmed(TH::th_hist), th.trimmed(TH::th_ref)};
    }
};

TEST_F(CounterFinish, PostInvAsksPostsAsksAboutThePaymentAndStartsTheNextSale) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "2", "Wiper blades", "12");
    // Noted now, because posting moves the window on to a new sale with a code of its own.
    const std::string code = w->sale().tcode();
    ASSERT_TRUE(button(*w, "cmd_post_inv").enabled());
    // No: nothing happens.
    ui.expect_message("Post this transaction to the customers account without printing it out?  ", Answer::No);
    app->click(button(*w, "cmd_post_inv"));
    // After No there is no stored header, and the window still holds the same sale.
    EXPECT_FALSE(hist_and_ref(code));
    EXPECT_EQ(w->sale().tcode(), code);
    // Yes: posted, and the account customer is asked about the payment.
    ui.expect_message("Post this transaction to the customers account without printing it out?  ", Answer::Yes);
    ui.expect_message("Is the customer paying for the goods now?  \r\n(they are an account customer)", Answer::Yes);
    // The payment window is answered with 0. The check on modal_runs below shows that it was
    // opened, and opened once.
    ui.answer_modal("sl_customer_payment", Value(Decimal(0)));
    app->click(button(*w, "cmd_post_inv"));
    EXPECT_EQ(ui.modal_runs(), std::vector<std::string>{"sl_customer_payment"});
    const auto stored = hist_and_ref(code);
    ASSERT_TRUE(stored);
    // The stored th_hist tells the outcome in these tests: C for a posted sale, W for one saved
    // for later, A for an advice note.
    EXPECT_EQ(stored->first, "C");
    EXPECT_FALSE(stored->second.empty());
    EXPECT_EQ(w->sale().doc.tran_status, "N");
    EXPECT_NE(w->sale().tcode(), code);
    // The next sale has no lines yet, so there is nothing to post.
    EXPECT_FALSE(button(*w, "cmd_post_inv").enabled());
    expect_books_consistent();
}

TEST_F(CounterFinish, APartSoldFromTheStockItemsPageIsCostedAndPostedWithTheSale) {
    const std::string pump = stock::sc_create_stock_item(book(), "PUMP", "Water pump").value();
    {
        db::Cursor& st = ds->get("sc_st");
        st.set_order(data::sc_st::by_code);
        ASSERT_TRUE(st.seek_exact(pump));
        // The cost of 12 is what the test follows through: two sold make a cost line of 24.
        st.replace({{"st_control", Value("N")}, {"st_taxcode", Value(Decimal(1))}, {"st_retail", Value(Decimal(30))},
                    {"st_cost", Value(Decimal(12))}, {"st_sacode", Value("GOODS")}});
    }
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(w->get<forms::TextBox>("Page.Parts.txt_search"), Value("PUMP"));
    // The search must have landed on the pump before Sell is clicked, as no code is passed to the
    // button.
    ASSERT_EQ(w->item().scode, pump);
    // Set up before the click, because the sell window runs inside it and has to be filled in and
    // closed from here.
    ui.on_modal("gw_part_sell", [&](forms::Form& f) {
        app->set_value_as_user(f.get<forms::TextBox>("txt_qty"), Value(Decimal(2)));
        app->click(f["cmd_ok"]);
    });
    app->click((*w)["Page.Parts.cmd_sell"]);
    // The costs page lists the part sold at once.
    const auto& costs = w->get<forms::ListBox>("Page.Costs.lst_costs").rows();
    ASSERT_EQ(costs.size(), 1u);
    // The list rows are text in fixed columns; the first twelve characters hold the quantity,
    // aligned right with two decimals.
    EXPECT_EQ(costs[0].substr(0, 12), "        2.00");
    const std::string code = w->sale().tcode();
    ui.expect_message("Post this transaction to the customers account without printing it out?  ", Answer::Yes);
    ui.expect_message("Is the customer paying for the goods now?  \r\n(they are an account customer)", Answer::No);
    // This sale was opened without open_sale, so the page with the document buttons has to be
    // brought up here.
    app->activate_page(w->pages(), "Text");
    app->click(button(*w, "cmd_post_inv"));
    // A missing header turns into an empty pair, so the test fails on the comparison instead of
    // reading an empty optional.
    ASSERT_EQ(hist_and_ref(code).value_or(std::pair<std::string, std::string>{}).first, "C");
    db::DataSession s(app->environment());
    db::Cursor& tc = s.open("sl_tc");
    tc.set_order(1);
    std::vector<Decimal> cost_values;
    // The comma lets the lambda store the value and still return true, which keeps the scan going
    // to the next record.
    tc.scan(code, [&](db::Cursor& r) { return cost_values.push_back(r.number("tc_value")), true; });
    EXPECT_EQ(cost_values, std::vector<Decimal>{Decimal(24)});
    expect_books_consistent();
}

TEST_F(CounterFinish, ANegativeSaleIsACreditNoteAndTheRefundIsOffered) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    // Sets the credit note sequence, so the reference checked at the end is known to be 1.
    number(frame::counter::sl_credit_note.number, 1);
    key_line(*w, 1, "-1", "Returned battery", "80");
    const std::string code = w->sale().tcode();
    ui.expect_message("Post this transaction to the customers account without printing it out?  ", Answer::Yes);
    // A sale below zero changes the question: a refund is offered in place of a payment.
    ui.expect_message("Are you giving the customer a refund now?  \r\n(they are an account customer)", Answer::No);
    app->click(button(*w, "cmd_post_inv"));
    db::DataSession s(app->environment());
    db::Cursor& th = s.open("sl_th");
    th.set_order(TH::by_code);
    ASSERT_TRUE(th.seek_exact(code));
    EXPECT_EQ(th.integer(TH::th_type), 3);
    // -1 x 80 is -80, and 20% tax makes it -96. The amount outstanding keeps its minus sign.
    EXPECT_EQ(th.number(TH::th_ostdg), Decimal(-96));
    EXPECT_EQ(text::trim(th.text(TH::th_ref)), "1") << "the first credit note number";
    expect_books_consistent();
}

TEST_F(CounterFinish, SaveInvStoresTheSaleToFinishLaterAndItReopens) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "1", "Headlamp", "40");
    const std::string code = w->sale().tcode();
    ui.expect_message("Save this transaction to work on later?  ", Answer::Yes);
    app->click(button(*w, "cmd_save"));
    ASSERT_TRUE(hist_and_ref(code));
    EXPECT_EQ(hist_and_ref(code)->first, "W");
    EXPECT_NE(w->sale().tcode(), code);
    // The first window has to be gone before the sale is opened again, so the events are run to
    // complete the close. The old pointer is not used after this; w is set anew below.
    w->Release();
    app->process_events();
    w = open_counter(code);
    ASSERT_NE(w, nullptr);
    // The reopened document carries S, while the stored header said W; a sale just started carries
    // N.
    EXPECT_EQ(w->sale().doc.tran_status, "S");
    EXPECT_EQ(w->sale().doc.line(1).amount, Decimal(40));
    // Posted now, under its own code.
    ui.expect_message("Post this transaction to the customers account without printing it out?  ", Answer::Yes);
    ui.expect_message("Is the customer paying for the goods now?  \r\n(they are an account customer)", Answer::No);
    app->click(button(*w, "cmd_post_inv"));
    EXPECT_EQ(hist_and_ref(code)->first, "C");
    EXPECT_TRUE(header_free(code)) << "the window let go of the header";
    expect_books_consistent();
}

TEST_F(CounterFinish, TenPercentOf200IsADiscountOf20) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "2", "Tyres", "100");
    ui.on_modal("sl_tran_invoice_disc", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_rate"], Value(Decimal(10)));
        app->click(f["cmd_ok"]);
    });
    app->click(button(*w, "cmd_disc"));
    // 2 x 100 is 200, 10% of it is 20, and the subtotal shows the 180.00 that is left.
    EXPECT_EQ(w->sale().doc.disc_amount, Decimal(20));
    EXPECT_EQ(text::trim(button(*w, "lbl_subtotal").caption()), "180.00");
    EXPECT_EQ(button(*w, "lbl_disc").caption(), "Disc 10.00%");
    // Cancelled: the discount stays.
    ui.on_modal("sl_tran_invoice_disc", [&](forms::Form& f) { app->click(f["cmd_cancel"]); });
    app->click(button(*w, "cmd_disc"));
    EXPECT_EQ(w->sale().doc.disc_rate, Decimal(10));
}

// Whether the address may name the description depends on what stands there: the default text and
// a name taken from an earlier address give way, anything else stays.
TEST_F(CounterFinish, TheAlternativeAddressNamesADefaultDescriptionOnly) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    forms::Control& desc = (*w)["Page.Details.txt_desc"];
    auto type_address = [&](const std::string& a) {
        // The address is captured by value, since the handler is stored and should not depend on
        // the lambda's parameter.
        ui.on_modal("sl_tran_invoice_address", [&, a](forms::Form& f) {
            app->set_value_as_user(f["edt_address"], Value(a));
            app->click(f["cmd_ok"]);
        });
        app->click(button(*w, "cmd_alt_address"));
    };
    desc.set_value(Value("Parts Counter"));
    type_address("Harbour Garage Services Ltd\r\nQuay Street");
    // Only the first line of the address is taken, cut to 20 characters.
    EXPECT_EQ(text_of(desc.value()), "Harbour Garage Servi");
    type_address("Moor Motors\r\nHigh Road");
    // The earlier name was stored cut short, and it must still be recognised as coming from the
    // address for it to be replaced.
    EXPECT_EQ(text_of(desc.value()), "Moor Motors") << "the old first line gives way";
    desc.set_value(Value("Fleet order"));
    type_address("Dale Cars");
    EXPECT_EQ(text_of(desc.value()), "Fleet order") << "typed by the clerk";
}

TEST_F(CounterFinish, BookOutWritesTheJobsLinesAndStartsTheNextSale) {
    // The keys are padded to a fixed width, the job code to eight characters and the item to
    // three. The existing item 7 makes the booked line number 8.
    ds->get("gw_jh").append({{"jh_jcode", Value("J7      ")}, {"jh_acode", Value(acode)}, {"jh_status", Value(Decimal(2))}});
    ds->get("gw_jc").append({{"jc_jcode", Value("J7      ")}, {"jc_jitem", Value("  7")}});
    // The job list opens whenever the account is accepted: at the start of each sale.
    for (int k = 0; k < 3; ++k) ui.answer_modal("gw_work_list_customer_jobs", Value("J7"));
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(text::trim(w->sale().jcode), "J7");
    key_line(*w, 1, "1", "Spark plugs", "8");
    ASSERT_TRUE(button(*w, "cmd_book_out").enabled());
    // A sale on a job can be booked out but not posted to the account.
    EXPECT_FALSE(button(*w, "cmd_post_inv").enabled());
    const std::string code = w->sale().tcode();
    app->click(button(*w, "cmd_book_out"));
    db::DataSession s(app->environment());
    db::Cursor& jc = s.open("gw_jc");
    jc.set_order(data::gw_jc::by_job_line);
    // The index key is the padded job code followed by the padded item: eight characters, then "
    // 8".
    ASSERT_TRUE(jc.seek_exact("J7        8"));
    EXPECT_EQ(jc.number("jc_status"), Decimal(7));
    // Booking out writes to the job only; no sales header is stored under the code.
    EXPECT_FALSE(hist_and_ref(code));
    EXPECT_EQ(w->sale().doc.line(1).qty, Decimal(0));
}

TEST_F(CounterFinish, TheReceiptGoesToTheTillPortAndAFailureIsToldAfterPosting) {
    // Stands in for the real ports and records what is opened and written. The test keeps its own
    // shared pointer so that it can read this after handing it to the program.
    auto ports = std::make_shared<frame::RecordingTillPorts>();
    app->program.till_ports = ports;
    workstation_till().port = "/srv/till/receipt.txt";
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "1", "Fuse", "2.50");
    ASSERT_TRUE(button(*w, "cmd_print_receipt").enabled());
    std::string code = w->sale().tcode();
    ui.expect_message("Ready for this sale to be posted to accounts and then printed out as a receipt?  ", Answer::Yes);
    ui.expect_message("Is the customer paying for the goods now?  \r\n(they are an account customer)", Answer::No);
    app->click(button(*w, "cmd_print_receipt"));
    ASSERT_EQ(ports->opened.size(), 1u);
    EXPECT_NE(ports->output["/srv/till/receipt.txt"].find("1.00 Fuse"), std::string::npos);
    // The port refuses: the sale stays posted, and the clerk is told.
    ports->refused.push_back("/srv/till/receipt.txt");
    key_line(*w, 1, "1", "Fuse", "2.50");
    code = w->sale().tcode();
    ui.expect_message("Ready for this sale to be posted to accounts and then printed out as a receipt?  ", Answer::Yes);
    ui.expect_message("Is the customer paying for the goods now?  \r\n(they are an account customer)", Answer::No);
    // Last of the three messages: the posting and the payment question are over by the time the
    // receipt is tried, so the failure can not undo the sale.
    ui.expect_message("Sale has been posted into accounts, but could not print the receipt?  ", Answer::Ok);
    app->right_click(button(*w, "cmd_print_receipt"));
    EXPECT_EQ(hist_and_ref(code)->first, "C");
    // The port set at the start would otherwise stay in the workstation's till settings.
    workstation_till().port.clear();
    expect_books_consistent();
}

// Print Invoice on a credit sale: a credit note, its lines in the PDF's text, its printed
// date stamped; Print Delivery shows the delivery note's lines too.
TEST_F(CounterFinish, PrintedCreditNoteAndDeliveryNoteShowTheirLines) {
    // Must come before open_sale, as the window takes its default document device when it opens.
    text(data::ac_st::document_device, frame::device::file_pdf);
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "-2", "Returned wiper arms", "15");
    std::string code = w->sale().tcode();
    const std::string credit_pdf = root + "/credit.pdf";
    // The PDF device asks for a file name, so each of the two prints in this test needs an answer
    // of its own.
    ui.answer_file(credit_pdf);
    ui.expect_message("Ready for this sale to be posted to accounts  and then an invoice printed out?  ", Answer::Yes);
    ui.expect_message("Are you giving the customer a refund now?  \r\n(they are an account customer)", Answer::No);
    app->click(button(*w, "cmd_print_invoice"));
    auto file_text = [](const std::string& path) {
        std::ifstream f(path);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // Looks for the words in the raw bytes of the PDF, which works only while its text is written
    // uncompressed. On failure the whole file is shown.
    EXPECT_NE(file_text(credit_pdf).find("Returned wiper arms"), std::string::npos) << file_text(credit_pdf);
    {
        // The braces end this session before the next sale is keyed in the same window.
        db::DataSession s(app->environment());
        db::Cursor& th = header_of(s, code);
        EXPECT_EQ(th.integer(TH::th_type), 3);
        EXPECT_FALSE(th.date(TH::th_idate).blank()) << "stamped";
    }
    key_line(*w, 1, "1", "Roof box", "90");
    code = w->sale().tcode();
    const std::string delivery_pdf = root + "/delivery.pdf";
    ui.answer_file(delivery_pdf);
    ui.expect_message("Ready for this invoice to be be posted to the customer account and then the delivery note "
                      "printed out?  ",
                      Answer::Yes);
    ui.expect_message("Is the customer paying for the goods now?  \r\n(they are an account customer)", Answer::No);
    app->click(button(*w, "cmd_print_delivery"));
    EXPECT_NE(file_text(delivery_pdf).find("Roof box"), std::string::npos) << file_text(delivery_pdf);
    // After printing, the window must have let go of the posted header.
    EXPECT_TRUE(header_free(code));
    expect_books_consistent();
}

// ---- The costs page.

class CounterCosts : public CounterFinish {
protected:
    void SetUp() override {
        CounterFinish::SetUp();
        // Lets the code CARRIAGE typed on the costs page supply its description.
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("CARRIAGE")}, {"cd_desc", Value("Carriage in")}});
        // Status 3 is what brings up the on-stop notice when this supplier is typed. Its code is
        // right-aligned to eight characters.
        ds->get("pl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("FAST01")},
                                 {"ac_name", Value("Fast Freight")}, {"ac_status", Value(Decimal(3))}});
    }
    // A saved counter sale of two widgets at 25 costing 10 each, reopened in the counter
    // on its costs page.
    gw_part_sales_counter* saved_sale_on_costs() {
        // The sale is built directly and not keyed, so its totals must agree by hand: 2 x 25 is 50
        // of goods, 20% of that is 10 of tax, and 2 x 10 is 20 of cost.
        Sale s = empty_sale();
        sales::Document& d = s.doc;
        sales::clear(d, Date::from_ymd(2025, 3, 14));
        d.tran_status = "N";
        d.tcode = sales::new_transaction_code(book());
        d.tdate = Date::from_ymd(2025, 3, 14);
        sales::DocLine& l = d.line(1);
        l.qty = Decimal(2), l.each = Decimal(25), l.amount = Decimal(50), l.desc = "Garden widget", l.sanal = "GOODS";
        // Ident 1 is shared with the cost line below and ties the two together; the document's own
        // ident is set one past it.
        l.taxcode = "1 ", l.scode = widget, l.ident = 1;
        d.tax_anal[1].cgoods = d.tax_anal[1].goods = Decimal(50);
        d.tax_anal[1].ctax[0] = d.tax_anal[1].tax[0] = Decimal(10);
        d.value = Decimal(50), d.tax = Decimal(10);
        // Cost lines count from 0, document lines from 1. costs_top holds the number of cost lines
        // in use and must match.
        sales::CostLine& c = d.costs_array[0];
        c.qty = Decimal(2), c.each = Decimal(10), c.value = Decimal(20), c.ident = 1, c.scode = widget, c.sanal = "GOODS";
        c.desc = "Garden widget", c.cmeth = "I", c.each_stored = Decimal(10);
        d.costs_top = 1;
        d.ident = 2;
        // Kept in the fixture because the local sale is gone when the test looks up the posted
        // records.
        saved_code = d.tcode;
        auto r = save_sale(book(), s, *read_account(book(), "HAR001"), read_counter_settings(book()), "S");
        EXPECT_TRUE(r) << r.reason();
        gw_part_sales_counter* w = open_counter(saved_code);
        if (w) app->activate_page(w->pages(), "Costs");
        return w;
    }
    forms::Control& at(gw_part_sales_counter& w, const std::string& name) { return w["Page.Costs." + name]; }
    void type(gw_part_sales_counter& w, const std::string& name, const Value& v) { app->set_value_as_user(at(w, name), v); }
    const std::vector<std::string>& list(gw_part_sales_counter& w) {
        return w.get<forms::ListBox>("Page.Costs.lst_costs").rows();
    }
    // Rows count from 1 here, while list() is indexed from 0: open_row 1 opens list()[0]. The
    // click is needed as well, since it is what opens the line for editing.
    void open_row(gw_part_sales_counter& w, int row) {
        auto& l = w.get<forms::ListBox>("Page.Costs.lst_costs");
        l.set_list_index(row);
        app->click(l);
    }
    std::string saved_code;
};

TEST_F(CounterCosts, SoldPartsAndHandAddedCostsAreListedEditedAndPosted) {
    gw_part_sales_counter* w = saved_sale_on_costs();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(list(*w).size(), 1u);
    // Refers into the live list, so it is read only before new lines are saved.
    const std::string& sold = list(*w)[0];
    ASSERT_EQ(sold.size(), 96u);
    EXPECT_EQ(sold.substr(0, 12), "        2.00");
    EXPECT_EQ(text::trim(sold.substr(14, 40)), "WIDGET Garden widget");
    // A part from stock shows "Stock" in the column where a hand-added cost shows its supplier.
    EXPECT_EQ(sold.substr(54, 8), "Stock   ");
    EXPECT_EQ(text::trim(sold.substr(86, 10)), "1");
    EXPECT_EQ(text::trim(at(*w, "lbl_cost_total").caption()), "20.00");

    // A hand-added cost: the code names the description, the supplier on stop is noticed
    // and accepted, 3 at 1.2345 make 3.70.
    app->click(at(*w, "cmd_new"));
    EXPECT_FALSE(w->pages().page(1).enabled()) << "no part is sold while a line is typed";
    EXPECT_FALSE(at(*w, "lst_costs").enabled());
    type(*w, "txt_cost_panal", Value("CARRIAGE"));
    EXPECT_EQ(text_of(at(*w, "txt_cost_desc").value()), "Carriage in");
    type(*w, "txt_cost_qty", Value(Decimal(3)));
    // A supplier on stop is only mentioned, and the line can still be saved. An unknown one,
    // further down, blocks Save.
    ui.expect_message("NOTE: This supplier is on stop!  ", Answer::Ok);
    type(*w, "txt_cost_supp", Value("FAST01"));
    EXPECT_EQ(at(*w, "lbl_cost_supp_name").caption(), "Fast Freight");
    type(*w, "txt_cost_each", Value(Decimal::parse("1.2345")));
    // 3 x 1.2345 is 3.7035, rounded to pence.
    EXPECT_EQ(at(*w, "lbl_cost_line").caption(), "3.70");
    ASSERT_TRUE(at(*w, "cmd_save").enabled());
    app->click(at(*w, "cmd_save"));
    ASSERT_EQ(list(*w).size(), 2u);
    EXPECT_EQ(list(*w)[1].substr(54, 8), "FAST01  ");
    EXPECT_EQ(text::trim(at(*w, "lbl_cost_total").caption()), "23.70");
    EXPECT_TRUE(w->pages().page(1).enabled());

    // The sold part: only its cost each changes; 12 x 2 = 24.00 and the trace marked.
    open_row(*w, 1);
    // The quantity belongs to the sale itself, so it is locked here and the line can not be
    // deleted.
    EXPECT_TRUE(at(*w, "txt_cost_qty").read_only());
    EXPECT_FALSE(at(*w, "txt_cost_each").read_only());
    EXPECT_FALSE(at(*w, "cmd_delete").enabled());
    type(*w, "txt_cost_each", Value(Decimal(12)));
    app->click(at(*w, "cmd_save"));
    EXPECT_EQ(w->sale().doc.costs_array[0].value, Decimal(24));
    // The saved part started with the trace I; the S is added because the cost each changed from
    // 10 to 12. Saving again without a change must not add another.
    EXPECT_EQ(w->sale().doc.costs_array[0].cmeth, "IS");
    open_row(*w, 1);
    app->click(at(*w, "cmd_save"));
    EXPECT_EQ(w->sale().doc.costs_array[0].cmeth, "IS") << "no change, no mark";

    // An unknown supplier holds Save back.
    open_row(*w, 2);
    type(*w, "txt_cost_supp", Value("NOBODY"));
    EXPECT_EQ(at(*w, "lbl_cost_supp_name").caption(), "Supplier not found?");
    EXPECT_FALSE(at(*w, "cmd_save").enabled());
    // Drops the edit, so the line keeps the supplier it had and the sale can be posted.
    app->click(at(*w, "cmd_clear"));

    // Posted: the cost lines go with the sale.
    app->activate_page(w->pages(), "Text");
    ui.expect_message("Post this transaction to the customers account without printing it out?  ", Answer::Yes);
    ui.expect_message("Is the customer paying for the goods now?  \r\n(they are an account customer)", Answer::No);
    app->click((*w)["Page.Text.cmd_post_inv"]);
    db::DataSession s(app->environment());
    db::Cursor& th = header_of(s, saved_code);
    EXPECT_EQ(th.trimmed(TH::th_hist), "C");
    db::Cursor& tc = s.open("sl_tc");
    tc.set_order(1);
    std::vector<Decimal> values;
    tc.scan(saved_code, [&](db::Cursor& r) { return values.push_back(r.number("tc_value")), true; });
    // The stored order differs from the list: the hand-added 3.70 comes first and the sold part,
    // now 24, second.
    EXPECT_EQ(values, (std::vector<Decimal>{Decimal::parse("3.70"), Decimal(24)}));
    expect_books_consistent();
}

TEST_F(CounterCosts, ALineWithoutADescriptionIsNotStoredAndRemoveAsksFirst) {
    gw_part_sales_counter* w = saved_sale_on_costs();
    ASSERT_NE(w, nullptr);
    app->click(at(*w, "cmd_new"));
    type(*w, "txt_cost_qty", Value(Decimal(1)));
    ui.expect_message("Can not save, you need to enter a description.  ", Answer::Ok);
    app->click(at(*w, "cmd_save"));
    // The refused line is dropped and the edit ends with it, which is why New is clicked again
    // below.
    EXPECT_EQ(list(*w).size(), 1u);
    EXPECT_TRUE(at(*w, "cmd_new").enabled()) << "the edit ended";
    app->click(at(*w, "cmd_new"));
    type(*w, "txt_cost_desc", Value("Courier"));
    type(*w, "txt_cost_qty", Value(Decimal(1)));
    type(*w, "txt_cost_each", Value(Decimal(5)));
    app->click(at(*w, "cmd_save"));
    ASSERT_EQ(list(*w).size(), 2u);
    open_row(*w, 2);
    ui.expect_message("Do you really want to delete this cost?    ", Answer::No);
    app->click(at(*w, "cmd_delete"));
    // After No the line stays open, so Delete can be clicked again without choosing the row.
    EXPECT_TRUE(at(*w, "cmd_clear").enabled()) << "still open";
    ui.expect_message("Do you really want to delete this cost?    ", Answer::Yes);
    app->click(at(*w, "cmd_delete"));
    EXPECT_EQ(list(*w).size(), 1u);
    EXPECT_EQ(text::trim(at(*w, "lbl_cost_total").caption()), "20.00");
    // The profit on another page follows the deletion: 50 of goods less the remaining 20 of cost.
    EXPECT_EQ(text::trim((*w)["Page.Details.lbl_profit"].caption()), "30.00");
}

// Advice notes of invoices and credit notes share slot 13; the right click on Print
// Advice shows the note on the company's document device and leaves its help line.
TEST_F(CounterFinish, AdviceNotesShareTheirSequenceAndTheRightClickLeavesItsHelpLine) {
    // Sets the shared sequence to 300: the first advice note takes 300 and the credit note after
    // it 301.
    number(frame::counter::sl_advice_note.number, 300);
    change([](frame::CompanyContext& c) { c.report_document_output_device = frame::device::file_pdf; });
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "1", "Exhaust clamp", "6");
    std::string code = w->sale().tcode();
    ASSERT_TRUE(button(*w, "cmd_post_adv").enabled()) << "an account customer";
    ui.expect_message("Post this Advice Note to the customers account without printing it out?  ", Answer::Yes);
    app->click(button(*w, "cmd_post_adv"));
    EXPECT_EQ(text::trim(hist_and_ref(code)->second), "300");
    EXPECT_EQ(hist_and_ref(code)->first, "A");
    // The same goods returned, so this advice note is a credit.
    key_line(*w, 1, "-1", "Exhaust clamp", "6");
    code = w->sale().tcode();
    ui.expect_message("Ready for this sale to be be added to the customers account (for invoicing later) and then the "
                      "advice note viewed on screen?  ",
                      Answer::Yes);
    app->right_click(button(*w, "cmd_print_advice"));
    EXPECT_EQ(text::trim(hist_and_ref(code)->second), "301");
    EXPECT_EQ(button(*w, "lbl_help").caption(), "Advice note printed.");
    EXPECT_EQ(app->report.output, device(frame::device::file_pdf)) << "the company's document device";
    EXPECT_EQ(w->sale().doc.tran_status, "N") << "the next sale started";
}

// The output device lists are built when the window opens, and the default document
// device is taken from the settings then: a later change of the setting waits for the
// next opening.
TEST_F(CounterFinish, TheDefaultOutputIsTheDeviceSetWhenTheWindowOpened) {
    // Emptied first, so that a device count above 0 proves that opening the window built the
    // lists.
    app->report.device.clear();
    app->report.types.clear();
    app->report.device_top = 0;
    text(data::ac_st::document_device, frame::device::file_pdf);
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    EXPECT_GT(app->report.device_top, 0) << "the device lists built at opening";
    // Blanked after the window opened. The invoice must still go to the PDF device taken at
    // opening.
    text(data::ac_st::document_device, "");
    key_line(*w, 1, "1", "Tow rope", "18");
    const std::string pdf = root + "/invoice.pdf";
    ui.answer_file(pdf);
    ui.expect_message("Ready for this sale to be posted to accounts  and then an invoice printed out?  ", Answer::Yes);
    ui.expect_message("Is the customer paying for the goods now?  \r\n(they are an account customer)", Answer::No);
    app->click(button(*w, "cmd_print_invoice"));
    EXPECT_EQ(app->report.output, device(frame::device::file_pdf));
    std::ifstream f(pdf);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(f), {}).find("Tow rope"), std::string::npos);
    expect_books_consistent();
}

TEST_F(CounterFinish, AViewOnlyUserGetsNoDocumentButtons) {
    // Changed before the window is opened, so it opens for a user with this profile.
    change([](frame::CompanyContext& c) { c.user_profile[11] = '2'; });
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    for (const char* b : {"cmd_save", "cmd_post_inv", "cmd_print_invoice", "cmd_post_adv", "cmd_print_advice",
                          "cmd_print_delivery", "cmd_print_receipt", "cmd_book_out"})
        EXPECT_FALSE(button(*w, b).enabled()) << b;
    EXPECT_FALSE((*w)["Page.Costs.cmd_new"].enabled()) << "no Add Cost Item";
}

}  // namespace
}  // namespace acc::counter
