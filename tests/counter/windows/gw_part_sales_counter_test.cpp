// The parts counter window driven as a user would: a new sale for the default account,
// the account strip with its checks and terms, reopening a saved sale, the window's
// buttons and closing.
#include <gtest/gtest.h>

#include "platform/forms/keys.h"
#include "stock/sc_item.h"
#include "stock/sc_proc.h"
#include "support/counter_fixture.h"

namespace acc::counter {
namespace {

using acc::testing::change_company;
using forms::Answer;

using testing::CounterTest;

// A fresh sale already holds a transaction code other than 0 while its status is still N.
// Cancelling and posting stay disabled because there is nothing on it yet.
TEST_F(CounterTest, OpensOnANewSaleForTheDefaultAccount) {
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Gearwell :: Parts Counter");
    EXPECT_EQ(w->icon(), app->display.icon_gw) << "the motor-trade windows' icon";
    EXPECT_FALSE(w->icon().empty());
    EXPECT_EQ(text::trim(text_of(w->account_box().value())), "ABB001");
    EXPECT_EQ(w->name_label().caption(), "Abbott Office Supplies");
    EXPECT_EQ(w->tag(), "Abbott Office Supplies");
    EXPECT_TRUE(w->pages().enabled());
    EXPECT_EQ(w->sale().doc.tran_status, "N");
    EXPECT_NE(text::trim(w->sale().tcode()), "0");
    EXPECT_EQ(text_of((*w)["Page.Details.txt_desc"].value()), "");
    EXPECT_FALSE((*w)["cmd_cancel_sale"].enabled());
    EXPECT_FALSE((*w)["Page.Text.cmd_post_inv"].enabled());
    // Nothing sold: OK closes at once, and no table changed.
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(headers(), 0 + static_cast<int>(ds->get("sl_th").count()));
}

TEST_F(CounterTest, ATillNumberAndTheTaxWordingGoIntoTheCaptions) {
    // The till number lives outside the window, so it outlives the Release below and has to be put
    // back to 0 by hand before the second opening.
    workstation_till().number = 3;
    change_company(*app, [](frame::CompanyContext& c) { c.app_tax_short = "GST"; });
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Gearwell :: Parts Counter :: Till number 3");
    EXPECT_EQ((*w)["Page.Parts.lbl_tax_code"].caption(), "GST Code");
    EXPECT_EQ((*w)["Page.Text.lbl_tax_caption"].caption(), "Total GST");
    EXPECT_EQ((*w)["cmd_sales_tax"].caption(), "Include GST");
    EXPECT_FALSE((*w)["cmd_open_till"].enabled());
    workstation_till().number = 0;
    w->Release();
    app->process_events();
    // With tax switched off, the four controls are hidden rather than given other wording, so
    // visibility is checked here and not captions.
    change_company(*app, [](frame::CompanyContext& c) { c.app_notax = true; });
    w = open_counter();
    ASSERT_NE(w, nullptr);
    for (const char* c : {"cmd_sales_tax", "Page.Parts.lbl_tax_code", "Page.Text.lbl_tax_caption", "Page.Text.lbl_tax_total"})
        EXPECT_FALSE((*w)[c].visible()) << c;
}

TEST_F(CounterTest, EmptyUnknownAndRefusedAccountsDisableThePages) {
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    // The first two rows fail on the code itself. The third names a real customer and is refused
    // for status 3 when the stopped action is 4.
    struct Case {
        const char* code;
        int status;
        int stopped_action;
        std::vector<std::string> messages;
    } cases[] = {
        {"", 1, 1, {"You must enter a valid customer account code to continue.  "}},
        {"NOPE", 1, 1, {"You must enter a valid Sales Ledger account code to continue.  "}},
        {"BRI002", 3, 4, {"Customer account status is set to 'Stopped'.  Can not raise an invoice.  "}},
    };
    for (const Case& c : cases) {
        status(c2, c.status);
        set_number(data::ac_st::sl_stopped_action, c.stopped_action);
        // The window is closed and its pending events run before the next opening, so the new
        // window starts with the status and setting written just above.
        w->Release();
        app->process_events();
        w = open_counter();
        ASSERT_NE(w, nullptr);
        // The message list is compared whole below, so anything raised while opening must be
        // cleared first.
        ui.clear_messages();
        // Entry takes two steps, as for a user who types and then tabs away: the value goes in,
        // then the focus moves to another control. Results are read after both.
        app->set_value_as_user(w->account_box(), Value(c.code));
        app->set_focus((*w)["cmd_help"]);
        EXPECT_EQ(ui.message_texts(), c.messages) << c.code;
        EXPECT_FALSE(w->pages().enabled()) << c.code;
        EXPECT_EQ(w->name_label().caption(), "") << c.code;
        EXPECT_EQ(w->tag(), "No account selected") << c.code;
        EXPECT_EQ(w->account_box().back_colour(), frame::mandatory_colour) << c.code;
    }
}

TEST_F(CounterTest, StatusesFollowTheirSettingsAndTheSupervisor) {
    // Status 2 passes under settings 1 and 2 with no password. Status 3 under setting 3 opens the
    // password window, where the answer 2 is accepted and 1, 0 and a blank are refused. Status 4
    // depends on the Yes or No to the archive question.
    struct Case {
        int status, setting;
        const char* password;  // the password window's answer; null: not opened
        bool archived_yes;
        bool accepted;
    } cases[] = {
        {2, 1, nullptr, false, true}, {2, 2, nullptr, false, true}, {3, 3, "2", false, true},
        {3, 3, "1", false, false},    {3, 3, "", false, false},     {3, 3, "0", false, false},
        {4, 1, nullptr, true, true},  {4, 1, nullptr, false, false},
    };
    for (const Case& c : cases) {
        gw_part_sales_counter* w = open_counter();
        ASSERT_NE(w, nullptr);
        status(c2, c.status);
        // The same number goes into both settings, so a row need not say which of them its status
        // consults.
        set_number(data::ac_st::sl_concerned_action, c.setting);
        set_number(data::ac_st::sl_stopped_action, c.setting);
        w->Release();
        app->process_events();
        w = open_counter();
        // Answers are queued before the code is typed, because the password window and the archive
        // question come up during the entry itself.
        if (c.password) ui.answer_modal("app_user_password", Value(c.password));
        if (c.status == 4) ui.expect_message("This customer account is archived, continue?  ", c.archived_yes ? Answer::Yes : Answer::No);
        app->set_value_as_user(w->account_box(), Value("BRI002"));
        app->set_focus((*w)["cmd_help"]);
        EXPECT_EQ(w->pages().enabled(), c.accepted) << c.status << " " << c.setting << " " << (c.password ? c.password : "-");
        w->Release();
        app->process_events();
    }
}

TEST_F(CounterTest, AnAccountBringsItsTermsAndAnInternalAccountSaysSo) {
    terms(c2, 3, 30);
    // These fields drive the checks that follow: ac_eper the settlement percentage, ac_discp the
    // discount caption, ac_po_req the order reference message and colour, and ac_disc the heading
    // and the bold price.
    customer(c2).replace({{"ac_eper", Value(Decimal(2))}, {"ac_edays", Value(Decimal(10))}, {"ac_discp", Value(Decimal(10))},
                          {"ac_po_req", Value("Y")}, {"ac_disc", Value("M2")}});
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    ui.expect_message("This customer account requires a Purchase Order reference to be entered.  ", Answer::Ok);
    app->set_value_as_user(w->account_box(), Value("BRI002"));
    app->set_focus((*w)["cmd_help"]);
    EXPECT_EQ((*w)["Page.Details.txt_pdate"].value().date(), d(2025, 5, 1));
    EXPECT_EQ((*w)["Page.Details.txt_edate"].value().date(), d(2025, 3, 24));
    EXPECT_EQ((*w)["Page.Details.txt_eper"].value().number(), Decimal(2));
    EXPECT_EQ((*w)["Page.Text.lbl_disc"].caption(), "Disc 10.00%");
    EXPECT_EQ((*w)["Page.Details.txt_po_ref"].back_colour(), frame::mandatory_colour);
    // The code M2 turns the column heading from Disc% to MkUp% and moves the bold type from price
    // caption 0 to price caption 2.
    EXPECT_EQ((*w)["Page.Parts.lbl_pct_head"].caption(), "MkUp%");
    EXPECT_TRUE((*w)["Page.Parts.lbl_price_caption2"].font_bold());
    EXPECT_FALSE((*w)["Page.Parts.lbl_price_caption0"].font_bold());
    // Back to the default account: no early settlement, the retail price in bold.
    app->click((*w)["cmd_default_cash_account"]);
    EXPECT_EQ(w->name_label().caption(), "Abbott Office Supplies");
    // Settlement terms of the previous account must not linger: the date goes blank and the
    // percentage drops from 2 to 0.
    EXPECT_TRUE((*w)["Page.Details.txt_edate"].value().date().blank());
    EXPECT_EQ((*w)["Page.Details.txt_eper"].value().number(), Decimal(0));
    EXPECT_EQ((*w)["Page.Parts.lbl_pct_head"].caption(), "Disc%");
    EXPECT_TRUE((*w)["Page.Parts.lbl_price_caption0"].font_bold());
    // Status 5 does not block the account. It is accepted, and the marker is added after the name
    // in the label.
    status(c3, 5);
    app->set_value_as_user(w->account_box(), Value("CAR003"));
    app->set_focus((*w)["cmd_help"]);
    EXPECT_EQ(w->name_label().caption(), "Carter & Sons  (INTERNAL ACCOUNT)");
}

TEST_F(CounterTest, WithoutADefaultAccountEachSaleOpensThePicker) {
    set_text(data::ac_st::gw_counter_account, "");
    // The picker comes up while the window is opening, so its answer must be waiting before
    // open_counter is called.
    ui.answer_modal("find_customer", Value("BRI002"));
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name_label().caption(), "Brightwater Engineering Services Limited");
    // Cancelled: the account that was current stays.
    ui.answer_modal("find_customer", Value(std::string()));
    app->click((*w)["cmd_default_cash_account"]);
    EXPECT_EQ(w->name_label().caption(), "Brightwater Engineering Services Limited");
    // The mandatory colour alone does not mean that no account is current: here the box has it
    // while the name label still shows the customer.
    EXPECT_EQ(w->account_box().back_colour(), frame::mandatory_colour);
}

TEST_F(CounterTest, OpeningOnACodeThatIsNoSavedCounterSale) {
    // An unknown code gives no window, like the two saved sales below, but no message is set up
    // for it here.
    EXPECT_EQ(open_counter("  999999"), nullptr);
    const std::string posted = saved_sale("C", 2);
    ui.expect_message("This is not a saved point of sale transaction?", Answer::Ok);
    EXPECT_EQ(open_counter(posted), nullptr);
    const std::string other = saved_sale("W", 1);
    ui.expect_message("This is not a saved point of sale transaction?", Answer::Ok);
    EXPECT_EQ(open_counter(other), nullptr);
}

TEST_F(CounterTest, ASavedSaleReopensUnderItsLockAndTheNextSaleTakesANewCode) {
    const std::string code = saved_sale();
    // The discount is changed after the sale was saved, so that the stored rate and the customer's
    // present rate differ when it is reopened.
    customer(c1).replace("ac_discp", Value(Decimal(5)));
    gw_part_sales_counter* w = open_counter(code);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sale().doc.tran_status, "S");
    EXPECT_EQ(w->sale().tcode(), code);
    EXPECT_EQ(text_of((*w)["Page.Details.txt_desc"].value()), "Two widgets");
    EXPECT_EQ((*w)["Page.Details.txt_tax_date"].value().date(), d(2025, 3, 10));
    EXPECT_EQ(text::trim(w->sale().doc.line(1).desc), "Widget");
    // The customer's default discount, not the stored one, and the totals worked out with it.
    EXPECT_EQ(w->sale().doc.disc_rate, Decimal(5));
    // A value of 95 is 100 less the customer's 5 per cent, which shows that the totals were worked
    // out again and not just read back.
    EXPECT_EQ(w->sale().doc.value, Decimal(95));
    // The header stays locked for as long as the window holds the sale. Starting a new
    // transaction, once the question is answered Yes, must let it go.
    EXPECT_FALSE(header_free(code));
    ui.expect_message("Are you sure you want to cancel this sale?  ", Answer::Yes);
    w->new_transaction();
    EXPECT_TRUE(header_free(code));
    EXPECT_NE(w->sale().tcode(), code);
    EXPECT_EQ(w->sale().doc.tran_status, "N");
}

TEST_F(CounterTest, AReopenedSaleChoosesItsSavedDeliveryAddressWhileTheCustomerHasIt) {
    // Address codes are right-justified in eight characters, so the spaces before the 7 are part
    // of the value that has to match.
    ds->get("sl_da").append({{"da_acode", Value(c1)}, {"da_name", Value("Depot")}, {"da_dcode", Value("       7")}});
    struct Case {
        const char* dcode;
        int chosen;
    } cases[] = {{"       7", 2}, {"       9", 1}, {"", 1}};
    for (const Case& c : cases) {
        const std::string code = saved_sale();
        // The code is written straight into the header after saving. A code of 9 matches no
        // address of this customer, and the choice falls back to the first entry.
        ds->get("sl_th").replace("th_dcode", Value(std::string(c.dcode)));
        gw_part_sales_counter* w = open_counter(code);
        ASSERT_NE(w, nullptr);
        const auto& address = w->get<forms::ComboBox>("Page.Details.cbo_address");
        // list_index counts from 1 while items() counts from 0, so a choice of 2 is the Depot
        // entry read as items()[1] below.
        EXPECT_EQ(address.list_index(), c.chosen) << c.dcode;
        ASSERT_EQ(address.items().size(), 2u);
        // Blank address parts keep their separators: the name is followed by six commas, and the
        // whole text is padded to 100 characters.
        EXPECT_EQ(address.items()[1].text, text::pad_right("Depot,  ,  ,  ,  ,  , ", 100));
        w->Release();
        app->process_events();
    }
}

TEST_F(CounterTest, HideCostTwiceRestoresEverything) {
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_hide_cost"]);
    // The button's caption names what the next click will do, not the present state. The costs
    // page is disabled, while the cost box is hidden.
    EXPECT_EQ((*w)["cmd_hide_cost"].caption(), "Show Cost");
    EXPECT_FALSE((*w)["Page.Parts.txt_cost"].visible());
    EXPECT_FALSE((*w)["Page.Costs"].enabled());
    app->click((*w)["cmd_hide_cost"]);
    EXPECT_EQ((*w)["cmd_hide_cost"].caption(), "Hide Cost");
    EXPECT_TRUE((*w)["Page.Parts.txt_cost"].visible());
    EXPECT_TRUE((*w)["Page.Details.lbl_profit"].visible());
    EXPECT_TRUE((*w)["Page.Costs"].enabled());
}

TEST_F(CounterTest, ThePriceDisplaySwitchesWithItsNotice) {
    change_company(*app, [](frame::CompanyContext& c) {
        c.app_sc_taxinc = "Y";
        c.app_tax_short = "VAT";
    });
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    // The company setting starts the window with tax included, so the button offers to exclude it.
    // The notice shows after the switch and goes again on switching back.
    EXPECT_EQ((*w)["cmd_sales_tax"].caption(), "Exclude VAT");
    app->click((*w)["cmd_sales_tax"]);
    EXPECT_EQ((*w)["cmd_sales_tax"].caption(), "Include VAT");
    EXPECT_EQ((*w)["Page.Parts.lbl_price_notice"].caption(), "Prices EXCLUDE VAT");
    EXPECT_TRUE((*w)["Page.Parts.lbl_price_notice"].visible());
    app->click((*w)["cmd_sales_tax"]);
    EXPECT_FALSE((*w)["Page.Parts.lbl_price_notice"].visible());
}

// A scanner types on a button with its characters 20 ms apart; a person is slower.
TEST_F(CounterTest, ScannedBarCodesAreToldFromTypingAndLookedUp) {
    const std::string oil = stock::sc_create_stock_item(book(), "OIL5W30", "Engine oil").value();
    ASSERT_TRUE(stock::sc_set_item_barcode(book(), oil, "5012345678900").ok());
    const std::string pads = stock::sc_create_stock_item(book(), "PADS", "Brake pads").value();
    ASSERT_TRUE(stock::sc_set_item_barcode(book(), pads, "4006381333931XYZ").ok());
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    forms::Control& ok = (*w)["cmd_hide_cost"];
    // The first character is pressed on the window and the rest wait in the queue with the given
    // gap, so the window must read ahead to tell a scan from typing.
    const auto scan = [&](const std::string& code, int gap_ms) {
        app->set_focus(ok);
        ui.keys_to_come(code.substr(1), gap_ms);
        app->press_key(*w, static_cast<unsigned char>(code[0]));
    };
    // Six characters are no bar code; typed slowly, seven are not either.
    scan("501234", 20);
    scan("5012345678900", 300);
    // Of the 13 characters one was pressed, and the other 12 are still queued: a gap of 300 ms is
    // too slow for them to be taken as a scan.
    EXPECT_EQ(ui.keys_waiting(), 12u);
    EXPECT_TRUE(ui.messages().empty());
    // The slow keys are drained here, otherwise they would still be waiting when the next scan
    // begins.
    while (app->ui().next_key(1000)) {
    }
    // Seven unknown characters.
    ui.expect_message("No stock item with the bar code 5012345 could be found.  ", Answer::Ok);
    scan("5012345", 20);
    EXPECT_TRUE(w->scanned_sku().empty());
    // The whole code; a scan longer than 15 characters by its first 15. The item found is
    // put on view and offered for sale (the sell dialog cancelled here).
    ui.answer_modal("gw_part_sell", Value(std::string()));
    scan("5012345678900", 20);
    EXPECT_EQ(w->scanned_sku(), "OIL5W30");
    EXPECT_EQ(w->item().scode, oil);
    ui.answer_modal("gw_part_sell", Value(std::string()));
    // This scan has 17 characters and the stored bar code 16. They part at the sixteenth, Z
    // against 9, so the match rests on the shared 4006381333931XY.
    scan("4006381333931XY99", 20);
    EXPECT_EQ(w->scanned_sku(), "PADS");
    EXPECT_EQ(w->item().scode, pads);
    // The characters beyond the fifteenth were taken off the queue as well, so none is left to
    // reach the focused button.
    EXPECT_EQ(ui.keys_waiting(), 0u);
    // Enter on a button is still the button's.
    EXPECT_EQ(ok.caption(), "Hide Cost");
    app->press_key(*w, forms::key::enter);
    EXPECT_EQ(ok.caption(), "Show Cost");
}

}  // namespace
}  // namespace acc::counter
