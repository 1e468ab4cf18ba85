// The customer account window driven as a user would: creating, finding and editing a
// customer, what each kind of bad input is refused with, opening on the outstanding
// items, every caller's way of opening it, a second user, deleting, archiving and
// changing the visible code.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "frame/menu/main_menu.h"
#include "frame/procs/drilldown.h"
#include "frame/procs/soft_locks.h"
#include "sales/sl_account.h"
#include "sales/sl_codes.h"
#include "sales/sl_contacts.h"
#include "sales/windows/sl_account_details.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
namespace AC = data::sl_ac;

// Sets up what the window looks things up in: the settings rows, the code lists, the company's
// home currency and country, and a fixed program date. Tests that need other rights or settings
// change them before opening the window.
class AccountWindowTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        // Deleting a customer and changing its code look into these tables too, so they must exist
        // even where a test puts no row in them.
        for (const char* t : {"sl_to", "sl_da", "sl_ct", "ac_cd", "ac_st", "ac_ac", "ac_ex", "ac_bt", "ac_bh", "sc_sp",
                              "ac_dr"}) {
            create(t);
            ds->open(t);
        }
        // A setting is found by its record number, so the table is filled up to 260 rows for go()
        // to have a row to land on. A table that is already long enough is left as it is.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 260;) st.append({{"st_num", Value(Decimal(1))}});
        // The slot holds the next number to give out, so the first customer created in a test gets
        // "       4", set to the right in eight characters.
        set_counter(data::counter::sl_account, 4);  // the fixture's three customers
        for (auto [type, code, desc] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"U", "GBR", "United Kingdom"}, {"U", "FRA", "France"}, {"C", "GBP", "Pound sterling"},
                 {"C", "EUR", "Euro"}, {"D", "NORTH", "North"}, {"T", " 1", "Standard"}, {"I", "RETAIL", "Retail"}})
            ds->get("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}});
        // These become the defaults of a new customer: the creation test expects GBP and GBR in
        // boxes it has not typed in.
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_currency = "GBP";
            c.app_iso3166_3 = "GBR";
            c.app_year = "2025";
        });
        // A fixed date makes the creation stamps and the ageing of the open items come out the
        // same on any day the tests run.
        app->program.date = d(2025, 3, 14);
        rights('0');
    }
    // The sales right is the character at index 2: '0' allows changes, '2' only viewing, and with
    // '3' the window does not open. The other rights go back to '0' on each call.
    void rights(char sales) {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[2] = sales;
        });
    }
    void set_counter(int slot, long long n) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_num", Value(Decimal(n)));
    }
    // The slot supplies both the row and the field to write, since text settings do not all have
    // to share one field.
    void set_text(data::TextSlot slot, const std::string& v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), Value(v));
    }
    frame::Book book() { return app->book(*ds, "test"); }
    sl_account_details& open(std::vector<Value> params = {}) {
        auto* w = dynamic_cast<sl_account_details*>(app->doform("sl_account_details", std::move(params)));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Counts in a separate session, so records saved by the window are seen and the test's own
    // sl_ac cursor keeps its order and position.
    int64_t customers() {
        db::DataSession s(app->environment());
        return s.open("sl_ac").count();
    }
    // A new customer typed into the window: code, name and the first address line.
    void type_new(sl_account_details& w, const char* code, const char* name) {
        // New has to come first: it puts the window into its adding state. In an empty window a
        // typed code is looked up as an existing customer instead.
        app->click(w.new_button());
        app->set_value_as_user(w.code_box(), Value(code));
        app->set_value_as_user(w.name_box(), Value(name));
        app->set_value_as_user(w.line_box(1), Value("1 Mill Lane"));
    }
};

// Runs one customer through its whole start: the menu entry opens the window, New and Save create
// the record, and a second window finds it by its code and changes it.
TEST_F(AccountWindowTest, ANewCustomerIsCreatedFoundAgainAndEdited) {
    // From the sales ledger menu.
    frame::install_main_menu(*app);
    app->program.menu = true;
    app->program.menu_trad();
    forms::Pad* pad = app->program.menubar->find_pad("_pad_sl");
    ASSERT_NE(pad, nullptr);
    forms::Bar* bar = pad->popup.find("Customer Details");
    ASSERT_TRUE(bar && bar->action);
    bar->action();
    // The menu action hands nothing back, so the window it opened is picked up as the one in
    // front.
    auto* opened = dynamic_cast<sl_account_details*>(app->front());
    ASSERT_NE(opened, nullptr);
    sl_account_details& w = *opened;
    EXPECT_EQ(w.name(), "sl_account_details_2");
    EXPECT_EQ(w.caption(), "Sales Ledger  -  Customer Account Details");
    EXPECT_EQ(w.state(), sl_account_details::State::empty);
    EXPECT_FALSE(w.save_button().enabled());
    type_new(w, "new001", "Newton Hardware");
    // Neither box was typed in. The values come from the company set up in the fixture.
    EXPECT_EQ(text_of(w.currency_box().value()), "GBP");
    EXPECT_EQ(text_of(w.country_box().value()), "GBR");
    EXPECT_EQ(w.status_list().list_index(), 1);
    // The terms controls sit on a page of their own, which is brought to the front first as a user
    // would have to do.
    app->activate_page(w.pages(), "pg_terms");
    app->choose_item(w.terms_type_list(), Value(int64_t{2}));
    app->set_value_as_user(w.terms_box(), Value(Decimal(30)));
    app->set_value_as_user(w.credit_box(), Value(Decimal(5000)));
    app->click(w.save_button());
    // This check stops the test when it fails, because what follows reads the new customer back by
    // its code.
    ASSERT_EQ(w.state(), sl_account_details::State::existing);
    EXPECT_EQ(w.customer_code(), "       4");  // from counter slot 6
    const std::optional<Customer> cu = sl_read_customer(book(), "       4");
    ASSERT_TRUE(cu);
    // The code was typed as new001 and is stored in upper case, so it can later be found however
    // it is typed.
    EXPECT_EQ(cu->accno, "NEW001");
    EXPECT_EQ(cu->termst, 2);
    EXPECT_EQ(cu->terms, 30);
    EXPECT_EQ(cu->credit, Decimal(5000));
    EXPECT_EQ(cu->ldate, d(2025, 3, 14));
    EXPECT_FALSE(cu->cis);
    const std::optional<CustomerFigures> f = sl_customer_figures(book(), "       4");
    EXPECT_EQ(f->cdate, d(2025, 3, 14));
    EXPECT_EQ(f->cwho, "TEST");
    app->release(w);

    // Found again in a new window, by typing its code, and edited.
    sl_account_details& again = open();
    app->set_value_as_user(again.code_box(), Value("new001"));
    // The lookup runs when the focus leaves the code box. Setting the text alone would leave the
    // window empty.
    app->set_focus(again.name_box());
    ASSERT_EQ(again.customer_code(), "       4");
    EXPECT_EQ(text_of(again.name_box().value()), "Newton Hardware");
    app->set_value_as_user(again.name_box(), Value("Newton Hardware Ltd"));
    // Leaving with the change unsaved asks first.
    ui.expect_message("Save the changes made to this customer account?", forms::Answer::Yes);
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled. With Yes the window saves first and then closes.
    app->click(again.cancel_button());
    EXPECT_FALSE(app->is_open(&again));
    EXPECT_EQ(sl_read_customer(book(), "       4")->name, "Newton Hardware Ltd");
    EXPECT_EQ(sl_customer_figures(book(), "       4")->uwho, "TEST");
}

// Each case starts from a customer that could be saved and spoils one field, so the refusal can
// only be about that field.
TEST_F(AccountWindowTest, BadInputIsRefusedAtSaveNamingTheFieldAndNothingIsWritten) {
    // The format asks for three letters and then three digits. NEW001 and ABB001 fit, so the
    // duplicate case gets as far as the check for used codes; AB1234 has a digit in third place
    // and fails.
    set_text(data::ac_st::sl_account_code_format, "AAA999");
    // The message is matched as a part of the text shown, so a case can give just the words that
    // name the field or the value refused.
    struct Case {
        const char* what;
        std::function<void(sl_account_details&)> enter;
        std::string message;
    };
    // The fields of the later cases are on other pages, so these two helpers turn to the right
    // page before anything is typed.
    const auto terms = [&](sl_account_details& w) { app->activate_page(w.pages(), "pg_terms"); };
    const auto tax = [&](sl_account_details& w) { app->activate_page(w.pages(), "pg_tax"); };
    const std::vector<Case> cases = {
        {"blank code", [&](sl_account_details& w) { app->set_value_as_user(w.code_box(), Value("")); }, account_text::blank_code},
        {"duplicate code", [&](sl_account_details& w) { app->set_value_as_user(w.code_box(), Value("ABB001")); },
         account_text::code_used},
        {"code against the format", [&](sl_account_details& w) { app->set_value_as_user(w.code_box(), Value("AB1234")); },
         "does not follow the format"},
        {"unknown country", [&](sl_account_details& w) { app->set_value_as_user(w.country_box(), Value("XYZ")); },
         "Country XYZ not found?"},
        {"unknown currency", [&](sl_account_details& w) { terms(w); app->set_value_as_user(w.currency_box(), Value("ZZZ")); },
         "Currency ZZZ not found?"},
        {"unknown department", [&](sl_account_details& w) { terms(w); app->set_value_as_user(w.department_box(), Value("SOUTH")); },
         "Department SOUTH not found?"},
        {"unknown tax code", [&](sl_account_details& w) { tax(w); app->set_value_as_user(w.tax_code_box(), Value("7")); },
         "Tax code 7 not found?"},
        {"unknown business type",
         [&](sl_account_details& w) { tax(w); app->set_value_as_user(w.business_type_box(3), Value("TRADE")); },
         "Business type TRADE not found?"},
        {"price band", [&](sl_account_details& w) { terms(w); app->set_value_as_user(w.price_band_box(), Value("D6")); },
         "Price band D6"},
        {"settlement percentage",
         [&](sl_account_details& w) { terms(w); app->set_value_as_user(w.settlement_percent_box(), Value(Decimal(100))); },
         "early settlement percentage"},
    };
    // A new window for each case keeps a bad value from one out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sl_account_details& w = open();
        type_new(w, "NEW001", "Newton Hardware");
        // Messages from the typing so far are dropped, so the last one found below belongs to the
        // value under test.
        ui.clear_messages();
        c.enter(w);
        app->click(w.save_button());
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_NE(ui.messages().back().message.text.find(c.message), std::string::npos) << ui.messages().back().message.text;
        // A refused save leaves the window adding with the entry intact, and the three customers
        // of the fixture remain the only ones.
        EXPECT_EQ(w.state(), sl_account_details::State::adding);
        EXPECT_EQ(customers(), 3);
        // The entry is still unsaved, so Cancel asks; No throws it away and lets the window close.
        ui.expect_message("Save the changes made to this customer account?", forms::Answer::No);
        app->click(w.cancel_button());
        EXPECT_FALSE(app->is_open(&w));
    }
}

TEST_F(AccountWindowTest, ACodeTypedCountsCharactersAndOneWithAControlCharacterIsRefused) {
    sl_account_details& w = open();
    // The code is eight characters but 18 bytes in UTF-8: two for each umlaut and three for each
    // euro sign. A limit counted in bytes would cut it short or refuse it. The umlauts are also
    // put into upper case, while the euro sign has no other form.
    type_new(w, "äöü€äöü€", "Umlauts");
    app->click(w.save_button());
    ASSERT_EQ(w.state(), sl_account_details::State::existing);
    EXPECT_EQ(sl_read_customer(book(), w.customer_code())->accno, "ÄÖÜ€ÄÖÜ€");
    app->release(w);

    sl_account_details& tab = open();
    type_new(tab, "AB\tC", "Tabbed");
    ui.clear_messages();
    app->click(tab.save_button());
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().message.text, account_text::code_control);
    EXPECT_EQ(tab.state(), sl_account_details::State::adding);
    // The fourth customer is the one with the umlauts, so the refused code added nothing.
    EXPECT_EQ(customers(), 4);
    ui.expect_message("Save the changes made to this customer account?", forms::Answer::No);
    app->click(tab.cancel_button());
}

TEST_F(AccountWindowTest, OpenedWithAnInstructionItShowsTheOutstandingItemsAndTheirAgedBalance) {
    // The second parameter is the instruction: P2 opens the window on its second page, the
    // outstanding items, in place of the first.
    sl_account_details& w = open({Value(c1), Value("P2")});
    EXPECT_EQ(w.pages().active_page(), w.pages().page_index("pg_items"));
    // c1's current items: the November and December invoices, the December credit note,
    // January, February and March invoices.
    EXPECT_GE(w.item_list().row_count(), 3);
    EXPECT_NE(w.item_list().row(1).find("Invoice"), std::string::npos);
    std::string aged;
    // The window shows the aged balance as rows, while the function returns one string with a line
    // end after each row, the last included. The rows are joined in the same way so that the two
    // can be compared whole.
    for (const std::string& row : w.aged_balance().rows()) aged += row + "\r\n";
    EXPECT_EQ(aged, get_sl_aged_debt_string(book(), c1, d(2025, 3, 14), 1));
    // A row opens its transaction.
    app->select_row(w.item_list(), 1);
    // The double click acts on the selected row, hence the selection before it. It may leave a
    // second window open, so everything is released together.
    app->dbl_click(w.item_list());
    app->release_all();

    sl_account_details& empty = open();
    EXPECT_EQ(empty.state(), sl_account_details::State::empty);
    // Without a customer the list must be empty, with nothing kept from the window before.
    EXPECT_EQ(empty.item_list().row_count(), 0);
}

// A payment on account keeps its payment type in th_ref and the reference typed in
// th_desc: the Outstanding page lists it under Reference by what was typed.
TEST_F(AccountWindowTest, TheOutstandingItemsShowAPaymentByTheReferenceTyped) {
    // BT goes into th_ref and "Inv 2" into th_desc, the two fields the Outstanding page has to
    // tell apart for a payment.
    sale({c1, "C", payment, d(2025, 3, 12), "BT", "Inv 2", "-50.00", "0.00", "0"});
    sl_account_details& w = open({Value(c1), Value("P2")});
    // A copy of the list's heading, used to find the column where the reference starts. A change
    // to the list's layout has to be made here too, or the text is cut from the wrong place.
    const std::string heading = "Date       Type          Reference          Value  Outstanding  Due       D";
    const size_t at = heading.find("Reference");
    std::vector<std::string> refs;
    for (int r = 1; r <= w.item_list().row_count(); ++r)
        refs.push_back(text::trim(w.item_list().row(r).substr(at, 12)));
    EXPECT_NE(std::find(refs.begin(), refs.end(), "Inv 2"), refs.end()) << ::testing::PrintToString(refs);
    // The payment type must be gone from the column, not just joined by the typed reference.
    EXPECT_EQ(std::find(refs.begin(), refs.end(), "BT"), refs.end());
}

// The opener takes three optional values and decides from them, and from the kind of user, which
// window to open, how many parameters to pass on and which page to show.
TEST_F(AccountWindowTest, EveryCallersFormOfTheOpenerOpensTheWindow) {
    // params is the number of parameters the window should receive: absent values are dropped, and
    // so is a code that is not text. The number 2 therefore opens an empty window.
    struct Case {
        const char* what;
        bool basic;
        Value code, macro, full;
        std::string window;
        size_t params;
        int page;
    };
    const std::vector<Case> cases = {
        {"menu: nothing", false, Value(), Value(), Value(), "sl_account_details_2", 0, 1},
        {"a list: the code", false, Value(c2), Value(), Value(), "sl_account_details_2", 1, 1},
        {"credit control: code and P2", false, Value(c2), Value("P2"), Value(), "sl_account_details_2", 2, 2},
        {"a number is no code", false, Value(Decimal(2)), Value(), Value(), "sl_account_details_2", 0, 1},
        {"basic user", true, Value(c2), Value(), Value(), "sl_account_details_basic_2", 1, 1},
        {"basic user asking for the full window", true, Value(c2), Value(), Value(true), "sl_account_details_2", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A basic user gets the basic window unless the third value asks for the full one, as the
        // last two cases show.
        app->user.basic = c.basic;
        sl_account_details::open(*app, c.code, c.macro, c.full);
        auto* w = dynamic_cast<sl_account_details*>(app->front());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->name(), c.window);
        EXPECT_EQ(w->params().size(), c.params);
        EXPECT_EQ(w->pages().active_page(), c.page);
        // In this table each case that passes a parameter passes c2 first, so the count also tells
        // whether a customer should be loaded.
        EXPECT_EQ(w->customer_code(), c.params > 0 ? c2 : "");
        // The window is closed before the next round, so front() cannot pick up one left from an
        // earlier case.
        app->release_all();
    }
    app->user.basic = false;
    // The drill-down from a customer row.
    db::Cursor& ac = ds->select("sl_ac");
    // The drill-down starts from the current row of the selected table, so the cursor has to stand
    // on c3 before it is called.
    ac.set_order(AC::by_code);
    ASSERT_TRUE(ac.seek_exact(c3));
    EXPECT_EQ(frame::show_transaction(frame::Ctx{*app, *ds, "test"}), "");
    auto* w = dynamic_cast<sl_account_details*>(app->front());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->customer_code(), c3);
}

// Two different limits: a lock held by someone else makes one customer read only, while the user's
// rights make the whole window view only. The captions tell them apart.
TEST_F(AccountWindowTest, ASecondUserSeesTheCustomerReadOnlyAndAViewOnlyUserChangesNothing) {
    db::Cursor& ac = ds->get("sl_ac");
    ac.set_order(AC::by_code);
    ASSERT_TRUE(ac.seek_exact(c2));
    // The lock has two parts, a stamp with the time and the user's name, and then a mark held on
    // the same row.
    ac.replace(AC::ac_rlock, Value(frame::soft_lock_stamp(DateTime::now(), "ANNE")));
    ac.hold_mark();  // ANNE's window is still open
    sl_account_details& w = open({Value(c2)});
    EXPECT_NE(w.caption().find("READ ONLY"), std::string::npos) << w.caption();
    EXPECT_TRUE(w.read_only());
    EXPECT_TRUE(w.name_box().read_only());
    EXPECT_FALSE(w.save_button().enabled());
    EXPECT_FALSE(w.delete_button().enabled());
    app->release(w);

    rights('2');
    sl_account_details& v = open({Value(c1)});
    EXPECT_EQ(v.caption(), "Sales Ledger  -  Customer Account Details  (VIEW ONLY)");
    EXPECT_FALSE(v.new_button().enabled());
    EXPECT_FALSE(v.save_button().enabled());
    // A view-only user can still step through the customers; it is New and Save that are switched
    // off.
    app->click(v.next_button());
    EXPECT_EQ(v.customer_code(), c2);
    // Nothing was locked for the view-only user.
    ac.refresh();
    ASSERT_TRUE(ac.seek_exact(c1));
    // A blank stamp on c1 matters because a view-only user who left one behind would lock out
    // those who may make changes.
    EXPECT_EQ(text::trim(ac.text(AC::ac_rlock)), "");
    app->release(v);

    rights('3');
    EXPECT_EQ(app->doform("sl_account_details", {Value(c1)}), nullptr);
}

// A customer with live transactions can be archived but not deleted. One without them is deleted
// together with the rows that hang on it in the other tables.
TEST_F(AccountWindowTest, DeleteIsRefusedWithLiveTransactionsAndOffersArchive) {
    sl_account_details& w = open({Value(c1)});
    ui.expect_message("Are you sure you want to delete this customer account?", forms::Answer::Yes);
    // The refusal is itself a question that offers to archive, so two answers are queued in the
    // order they are asked: Yes to deleting, then Yes to archiving instead.
    ui.expect_message(account_text::live, forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_TRUE(sl_read_customer(book(), c1)->archived);
    EXPECT_EQ(w.archive_button().caption(), "Unarchive");
    // The same button works both ways. Its caption follows the customer's state, and neither
    // direction needs an answer queued here.
    app->click(w.archive_button());
    EXPECT_FALSE(sl_read_customer(book(), c1)->archived);
    app->release(w);

    // A customer without transactions goes with its addresses, contacts and turnover.
    const std::string acode = add_customer("ZED001", "Zed Trading");
    // One row of each dependent kind is built up, linked by the codes: the address by acode, the
    // contact by acode and dcode, its phone channel by acode and ccode, and a year of turnover by
    // acode.
    DeliveryAddress da;
    da.acode = acode, da.name = "Depot", da.dcode = sl_new_delivery_code(book());
    ASSERT_TRUE(sl_save_delivery(book(), da, true));
    Contact ct;
    ct.acode = acode, ct.dcode = da.dcode, ct.name = "Zoe";
    const std::string ccode = *sl_save_contact(book(), ct);
    ds->get("ac_ac").append({{"ac_ledger", Value("S")}, {"ac_acode", Value(acode)}, {"ac_ccode", Value(ccode)},
                             {"ac_type", Value(Decimal(1))}, {"ac_data", Value("0123")}});
    ds->get("sl_to").append({{"to_acode", Value(acode)}, {"to_year", Value("2024")}});
    sl_account_details& z = open({Value(acode)});
    // One answer is enough this time, since with no transactions the offer to archive does not
    // come up.
    ui.expect_message("Are you sure you want to delete this customer account?", forms::Answer::Yes);
    app->click(z.delete_button());
    EXPECT_EQ(z.state(), sl_account_details::State::empty);
    EXPECT_FALSE(sl_read_customer(book(), acode));
    EXPECT_TRUE(sl_deliveries_of(book(), acode).empty());
    EXPECT_FALSE(sl_read_contact(book(), ccode));
    EXPECT_TRUE(sl_contact_channels(book(), acode, ccode).empty());
    db::DataSession s(app->environment());
    // The turnover row added above was the only one in the table, so a count of zero means that it
    // went with the customer.
    EXPECT_EQ(s.open("sl_to").count(), 0);
}

// The visible code can be changed only while no other table holds the old one. The test puts one
// holder in the way at a time and clears it, until the change goes through.
TEST_F(AccountWindowTest, ChgeGivesANewCodeOnlyWhenNoTableHoldsTheOldOne) {
    sl_account_details& w = open({Value(c1)});
    // Another customer's code.
    ui.answer_input("BRI002");
    // The button asks for the new code in an input box, so the answer is queued before the click.
    app->click(w.change_code_button());
    EXPECT_EQ(ui.last_message()->message.text, account_text::code_used);
    // A special price holds the old code; then an unposted batch line.
    db::Cursor& sp = ds->get("sc_sp");
    sp.append({{"sp_scode", Value("       1")}, {"sp_acode", Value(c1)}, {"sp_accno", Value("ABB001")}});
    ui.answer_input("ABB900");
    app->click(w.change_code_button());
    EXPECT_NE(ui.last_message()->message.text.find("special price"), std::string::npos);
    // The special price is removed so that the next refusal has to come from the batch line; with
    // both in place the message could not tell which check had fired.
    sp.delete_record();
    // The batch line carries just the batch code and the account code. The header says that the
    // batch belongs to the sales ledger and, by its blank posting date, that it is not posted.
    ds->get("ac_bh").append({{"bh_bcode", Value("       1")}, {"bh_ledger", Value("S")}, {"bh_type", Value(Decimal(1))}});
    ds->get("ac_bt").append({{"bt_bcode", Value("       1")}, {"bt_accno", Value("ABB001")}});
    ui.answer_input("ABB900");
    app->click(w.change_code_button());
    EXPECT_NE(ui.last_message()->message.text.find("unposted batch lines"), std::string::npos);
    // After three refused attempts the customer must still carry its first code.
    EXPECT_EQ(sl_read_customer(book(), c1)->accno, "ABB001");
    // Posted, the batch holds the code no longer.
    db::Cursor& bh = ds->get("ac_bh");
    bh.go_top();
    // A posting date on the header is all it takes: the line still holds ABB001 but no longer
    // stands in the way.
    bh.replace("bh_pdate", Value(d(2025, 3, 1)));
    ui.answer_input("abb900");
    app->click(w.change_code_button());
    EXPECT_EQ(text_of(w.code_box().value()), "ABB900");
    // The code typed as abb900 is stored in upper case and comes back padded to eight characters.
    EXPECT_EQ(get_sl_accno(book(), c1), "ABB900  ");
    // The transactions stay the customer's.
    db::DataSession s(app->environment());
    db::Cursor& th = s.open("sl_th");
    th.go(sl.c1_mar_inv);
    // Transactions point to the customer by the internal code c1, which does not change, so a new
    // visible code leaves them attached.
    EXPECT_EQ(th.text("th_acode"), c1);
    db::Cursor& dr = s.open("ac_dr");
    // One row after four attempts: the refused ones are not logged, only the change that was made.
    ASSERT_EQ(dr.count(), 1);
    dr.go_top();
    EXPECT_EQ(dr.trimmed("dr_brief"), "Customer account code changed");
    EXPECT_EQ(dr.trimmed("dr_ledger"), "S");
}

TEST_F(AccountWindowTest, NamesInUpperCaseAndInternalStatusOnlyWithoutOpenItems) {
    set_text(data::ac_st::sl_names_upper_case, "Y");
    sl_account_details& w = open();
    type_new(w, "LOW001", "lower case name");
    app->click(w.save_button());
    const std::optional<Customer> cu = sl_read_customer(book(), w.customer_code());
    ASSERT_TRUE(cu);
    // The setting works on the text as it is saved, and reaches the address lines as well as the
    // name.
    EXPECT_EQ(cu->name, "LOWER CASE NAME");
    EXPECT_EQ(cu->addr[0], "1 MILL LANE");
    app->release(w);

    sl_account_details& o = open({Value(c1)});  // c1 has open items
    app->activate_page(o.pages(), "pg_terms");
    app->choose_item(o.terms_type_list(), Value(int64_t{1}));
    // Item 5 is the internal status, which a customer with open items may not be given.
    app->choose_item(o.status_list(), Value(int64_t{5}));
    app->click(o.save_button());
    EXPECT_NE(ui.last_message()->message.text.find("made internal"), std::string::npos);
    // The stored status is still the fixture's 0, so the refusal stopped the save and did not just
    // warn.
    EXPECT_EQ(sl_read_customer(book(), c1)->status, 0);  // as the fixture wrote it
    // The refused change is still pending in the window, so closing it asks about saving; No
    // leaves the record as it was.
    ui.expect_message("Save the changes made to this customer account?", forms::Answer::No);
    app->release_all();
}

}  // namespace
}  // namespace acc::sales
