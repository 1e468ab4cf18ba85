// The supplier account window driven as a user would: creating a numbered supplier with
// the defaults, finding, changing, archiving, re-coding and deleting it; the opening
// parameters; the account-code input's leave cases; the commands of each state; a second
// window on the same supplier; the refusals of bad input.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/menu/main_menu.h"
#include "frame/procs/soft_locks.h"
#include "platform/forms/keys.h"
#include "purchase/pl_account.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_windows.h"
#include "support/outside_process.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
using Window = class pl_account_details;
using State = Window::State;

// Drives the supplier window through the application as the keyboard and mouse would, and checks
// the result in the tables through separate sessions. Suppliers, codes, settings slots and the
// user's rights are set up here, and the tests change them before they open a window.
class SupplierWindowTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        // Makes a test fail on an exception that the application has caught, which might otherwise
        // pass without a sign.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"pl_to", "pl_fa", "pl_ct", "pl_td", "pl_tx", "pl_ta", "pl_ap", "pl_ra", "pl_rd", "pl_pl",
                              "ac_cd", "ac_st", "ac_dr", "ac_ac", "ac_bt", "ac_bh", "ac_rm", "po_th"}) {
            create(t);
            ds->open(t);
        }
        // The settings are found by record number, so the records have to exist before set_counter
        // and set_slot can go to them.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 260;) st.append({{"st_num", Value(Decimal(0))}});
        // The next new supplier gets this number as its internal code, padded on the left to eight
        // characters: "      10".
        set_counter(data::counter::pl_account, 10);
        set_counter(data::counter::diary, 1);
        // The codes that the window's inputs can find. The tax code is stored as " 1", with a
        // leading blank, although the user types and sees "1".
        for (auto [type, code, desc] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"U", "GBR", "United Kingdom"}, {"U", "FRA", "France"}, {"C", "GBP", "Pound sterling"},
                 {"C", "EUR", "Euro"}, {"Y", "BACS", "Bank transfer"}, {"T", " 1", "Standard"}})
            ds->get("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                                     {"cd_value", Value(Decimal(std::string(code) == "EUR" ? 2 : 1))}});
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_currency = "GBP";
            c.app_iso3166_3 = "GBR";
            c.app_year = "2025";
            c.app_keep_date = Date::from_ymd(2019, 3, 14);
        });
        // The date on which the tests create and archive suppliers; they expect it back in the
        // creation and archive dates.
        app->program.date = d(2025, 3, 14);
        rights('0');
        // The ledger's two suppliers as a save leaves them.
        db::Cursor& ac = ds->get("pl_ac");
        // The internal codes and names stay as the base fixture made them; the fields written here
        // are the ones the window expects to find filled.
        for (ac.go_top(); !ac.eof(); ac.skip(1))
            ac.replace({{"ac_country", Value("GBR")}, {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))},
                        {"ac_terms", Value(Decimal(30))}, {"ac_curr", Value("GBP")}});
    }
    // Position 3 of the profile is the purchase right: '0' may change, '2' may view, '3' has no
    // access. Position 22 holds the status_change flag. The other positions go back to '0' on
    // every call.
    void rights(char purchase, bool status_change = true) {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[3] = purchase;
            c.user_profile[22] = status_change ? 'Y' : 'N';
        });
    }
    // Writes the number alone and leaves the slot's text as it was; set_slot replaces both.
    void set_counter(int slot, long long n) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_num", Value(Decimal(n)));
    }
    // Replaces the text and the number together, so a number left out is written as 0 and does not
    // keep its old value.
    void set_slot(int slot, const std::string& str, long long num = 0) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace({{"st_str", Value(str)}, {"st_num", Value(Decimal(num))}});
    }
    // Gives the ledger's reading functions the fixture's session to work on.
    frame::Book book() { return app->book(*ds, "test"); }
    static forms::Control& control_at(Window& w, const std::string& path) {
        forms::Control* c = static_cast<forms::Form&>(w).find(path);
        // An unknown path ends the test at once and names the path, where a null pointer would
        // fail later with no hint.
        if (!c) throw std::logic_error("no control " + path);
        return *c;
    }
    // Returns null when no supplier window comes back, for the cases in which a refusal is what
    // the test expects.
    Window* try_open(std::vector<Value> params = {}) {
        return dynamic_cast<Window*>(app->doform("pl_account_details", std::move(params)));
    }
    Window& open(std::vector<Value> params = {}) {
        Window* w = try_open(std::move(params));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // The supplier's soft lock as stored. An empty text means that nobody holds it, while "(none)"
    // means that there is no such supplier, so a deleted record cannot pass for an unlocked one.
    std::string stamp_of(const std::string& acode) {
        db::DataSession s(app->environment());
        db::Cursor& ac = s.open("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        return ac.seek_exact(acode) ? ac.trimmed("ac_rlock") : "(none)";
    }
    // The diary entries of one supplier in the order they were written. The code is compared with
    // its padding, so it must be passed as "      10" and not as "10".
    std::vector<std::string> diary_briefs(const std::string& acode) {
        std::vector<std::string> out;
        db::DataSession s(app->environment());
        db::Cursor& dr = s.open("ac_dr");
        // Order 0 walks the records as they lie in the table and not by an index.
        dr.set_order(0);
        for (dr.go_top(); !dr.eof(); dr.skip(1))
            if (dr.text("dr_acode") == acode) out.push_back(dr.trimmed("dr_brief"));
        return out;
    }
    // A new supplier typed in: the code, then the name and the first address line.
    void type_new(Window& w, const char* code, const char* name) {
        app->click(w.new_button());
        // The code goes in before the name, because the window does not let the focus leave an
        // empty code.
        app->set_value_as_user(w.code_box(), Value(code));
        app->set_value_as_user(w.name_box(), Value(name));
        app->set_value_as_user(w.line_box(1), Value("1 Mill Lane"));
    }
};

// One window is carried through the whole life of a supplier, and each step starts from what the
// one before left: KT003 is created, found, changed, archived and re-coded to KT100, and then
// KT002 is deleted.
TEST_F(SupplierWindowTest, ANumberedSupplierIsCreatedFoundChangedArchivedRecodedAndAnotherDeleted) {
    // The slots hold the defaults that New is expected to fill in below: 58 the country, 59 the
    // payment type, 65 the terms type, 66 the credit period in its number, 67 the credit limit and
    // 78 the tax code.
    set_slot(57, "AA999");
    set_slot(58, "GBR");
    set_slot(59, "BACS");
    set_slot(65, "", 2);
    set_slot(66, "GBP", 30);
    set_slot(67, "", 5000);
    set_slot(78, "1");
    // With KT001 and KT002 taken, the next code starting with KT is KT003.
    add_supplier("KT001", "Kestrel Timber");
    add_supplier("KT002", "Kestrel Joinery");

    // The window is opened by the menu entry's own action, so the link from the menu to the window
    // is tested too. The menu must be built before its pads can be looked up.
    frame::install_main_menu(*app);
    app->program.menu = true;
    app->program.menu_trad();
    forms::Pad* pad = app->program.menubar->find_pad("_pad_pl");
    ASSERT_NE(pad, nullptr);
    forms::Bar* bar = pad->popup.find("Supplier Details");
    ASSERT_TRUE(bar && bar->action);
    bar->action();
    // The menu action returns nothing, so the window is picked up as the one in front.
    auto* opened = dynamic_cast<Window*>(app->front());
    ASSERT_NE(opened, nullptr);
    Window& w = *opened;
    EXPECT_EQ(w.caption(), "Purchase Ledger  -  Supplier Account Details");
    EXPECT_EQ(w.state(), State::empty);

    // New, with the supplier defaults; "KT" is numbered on as it is typed.
    app->click(w.new_button());
    EXPECT_EQ(text_of(w.country_box().value()), "GBR");
    EXPECT_EQ(w.country_name().caption(), "United Kingdom");
    EXPECT_EQ(text_of(w.payment_type_box().value()), "BACS");
    EXPECT_EQ(w.terms_type_list().list_index(), 2);
    EXPECT_EQ(amount_of(w.terms_box().value()), Decimal(30));
    EXPECT_EQ(amount_of(w.credit_box().value()), Decimal(5000));
    EXPECT_EQ(text_of(w.tax_code_box().value()), "1");
    EXPECT_EQ(w.tax_code_name().caption(), "Standard");
    // A supplier not yet saved has no record to lock, and the window holds the word "new" in place
    // of a stamp.
    EXPECT_EQ(w.lock_stamp(), "new");
    // The number is added while the focus is still in the input; it does not wait for the input to
    // be left.
    app->type_as_user(w.code_box(), Value("KT"));
    EXPECT_EQ(text_of(w.code_box().value()), "KT003");
    EXPECT_FALSE(w.save_button().enabled());  // no name yet
    app->set_value_as_user(w.name_box(), Value("Kestrel Roofing"));
    EXPECT_TRUE(w.save_button().enabled());
    app->click(w.save_button());
    ASSERT_EQ(w.state(), State::existing);
    // The internal code is drawn from the counter at the save. It is separate from the account
    // code the user typed and stays the same when that one changes.
    EXPECT_EQ(w.supplier_code(), "      10");  // counter slot 56
    std::optional<SupplierRead> r = pl_read_supplier(book(), "      10");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->supplier.accno, "KT003");
    EXPECT_EQ(r->supplier.pmcode, "BACS");
    // The input showed "1", and the record holds the code in its stored form with the leading
    // blank.
    EXPECT_EQ(r->supplier.taxxmpt, " 1");
    EXPECT_EQ(r->cdate, d(2025, 3, 14));
    EXPECT_EQ(r->cwho, "TEST");
    EXPECT_TRUE(diary_briefs("      10").empty());  // a new account writes none
    EXPECT_TRUE(w.save_button().enabled());          // the saved new account keeps "new"

    // Cleared, then found again by its code, and through the picker.
    app->mouse_enter(w.clear_button());
    // Save is still enabled, so Clear asks first. No empties the window without saving again.
    ui.expect_message("Save any changes made to existing account?    ", forms::Answer::No);
    app->click(w.clear_button());
    EXPECT_EQ(w.state(), State::empty);
    // Typed in lower case, the code still finds KT003.
    app->set_value_as_user(w.code_box(), Value("kt003"));
    app->press_key(w, forms::key::tab);
    ASSERT_EQ(w.state(), State::existing);
    EXPECT_EQ(w.supplier_code(), "      10");
    EXPECT_FALSE(stamp_of("      10").empty());  // its soft lock
    // The picker is answered with an account code, and the window turns it into the supplier's
    // internal code.
    ui.answer_modal("find_supplier", Value("KT003"));
    app->click(w.find_button());
    ASSERT_EQ(w.supplier_code(), "      10");

    // Status, terms, period and limit in one save: four diary events in their order.
    app->choose_item(w.status_list(), Value(int64_t{2}));
    app->choose_item(w.terms_type_list(), Value(int64_t{3}));
    app->set_value_as_user(w.terms_box(), Value(Decimal(45)));
    app->set_value_as_user(w.credit_box(), Value(Decimal(7500)));
    app->click(w.save_button());
    EXPECT_EQ(diary_briefs("      10"), (std::vector<std::string>{"Account status changed", "Credit terms changed",
                                                                  "Credit period changed", "Credit limit changed"}));
    // Archived by its tick.
    app->set_value_as_user(w.archive_box(), Value(true));
    app->click(w.save_button());
    r = pl_read_supplier(book(), "      10");
    EXPECT_TRUE(r->supplier.archived);
    EXPECT_EQ(r->adate, d(2025, 3, 14));
    // The archive mark is kept apart from the status and the terms type: both still have the
    // values chosen before.
    EXPECT_EQ(r->supplier.status, 2);
    EXPECT_EQ(r->supplier.termst, 3);

    // A new code, by Chge.
    app->mouse_enter(w.change_code_button());
    app->set_value_as_user(w.code_box(), Value("KT100"));
    ui.expect_message("Change supplier account code from KT003 to KT100?     ", forms::Answer::Yes);
    app->click(w.change_code_button());
    // The supplier is read by the same internal code as before; only the account code on it has
    // changed.
    EXPECT_EQ(pl_read_supplier(book(), "      10")->supplier.accno, "KT100");
    EXPECT_EQ(diary_briefs("      10").back(), "Supplier account code changed");

    // Prev skips nothing active before it but KT002, which has no history: it can be deleted.
    app->mouse_leave(w.change_code_button());
    app->click(w.prev_button());
    ASSERT_EQ(text_of(w.code_box().value()), "KT002");
    EXPECT_TRUE(w.delete_button().enabled());
    // Copied before the delete, since the window is empty afterwards and no longer knows the code.
    const std::string kt002 = w.supplier_code();
    ui.expect_message("Are you sure you want to delete this account?  ", forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_EQ(w.state(), State::empty);
    EXPECT_FALSE(pl_read_supplier(book(), kt002));
    // The lock on the supplier shown earlier was given back when Prev moved on.
    EXPECT_EQ(stamp_of("      10"), "");  // every soft lock given back
}

// The second parameter picks the mode. N starts a new account with the given code, NS does so
// without a close box, and P with a digit chooses the page to start on.
TEST_F(SupplierWindowTest, TheOpeningParametersDecideWhatTheWindowShows) {
    struct Case {
        const char* what;
        std::vector<Value> params;
        bool opens;
        State state;
        const char* page;  // the page in front
    };
    // P2 brings up the current transactions, while P0 and a letter after P leave the window on its
    // usual first page.
    const std::vector<Case> cases = {
        {"a code", {Value(s1)}, true, State::existing, "pg_financial"},
        {"N with a code", {Value("KT010"), Value("N")}, true, State::adding, "pg_financial"},
        {"NS", {Value(""), Value("NS")}, true, State::adding, "pg_financial"},
        {"P0", {Value(s1), Value("P0")}, true, State::existing, "pg_financial"},
        {"P2", {Value(s1), Value("P2")}, true, State::existing, "pg_current"},
        {"P and a letter", {Value(s1), Value("PX")}, true, State::existing, "pg_financial"},
        {"an unknown code", {Value("     404")}, false, State::empty, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The message comes while the window is opening, so it has to be expected before the call.
        if (!c.opens) ui.expect_message(supplier_text::not_found, forms::Answer::Ok);
        Window* w = try_open(c.params);
        // An unknown code may give no window or one that is already closed; either counts as not
        // opened.
        ASSERT_EQ(w != nullptr && app->is_open(w), c.opens);
        if (!c.opens) continue;
        EXPECT_EQ(w->state(), c.state);
        // The page is compared by its name, so the case does not depend on the page's number.
        EXPECT_EQ(w->pages().page(w->pages().active_page()).name(), c.page);
        if (std::string(c.what) == "N with a code") {
            EXPECT_EQ(text_of(w->code_box().value()), "KT010");
        }
        EXPECT_EQ(w->close_box(), std::string(c.what) != "NS");
        if (c.state == State::adding) {
            // New accounts have no name yet and cannot be saved, so OK asks whether to quit. The
            // pointer goes to OK first so that an empty account code does not hold the focus back.
            app->mouse_enter(w->ok_button());
            ui.expect_message("This is a new account, but there are insufficient (or incorrect) details entered to save "
                              "it, do you want to quit without saving?    ",
                              forms::Answer::Yes);
        }
        app->click(w->ok_button());
        EXPECT_FALSE(app->is_open(w));
    }
    // Several cases opened supplier 1 and each was closed with OK, which must have given the lock
    // back.
    EXPECT_EQ(stamp_of(s1), "");
    // Without access the window closes as it opens, leaving no soft lock.
    rights('3');
    Window* none = try_open({Value(s1)});
    // The null test comes first, as a refused opening may give no window to ask about.
    EXPECT_TRUE(none == nullptr || !app->is_open(none));
    EXPECT_EQ(stamp_of(s1), "");
}

// What leaving the input does depends on the code in it and on the window's state. The steps build
// on each other: the name saved in the first one appears in the message of a later one.
TEST_F(SupplierWindowTest, LeavingTheAccountCodeInputGoesByItsCase) {
    Window& w = open({Value(s1)});
    // Another supplier's code: the shown one is saved without a question, the other shown.
    app->set_value_as_user(w.name_box(), Value("Fenwick Paper Mills Ltd"));
    app->set_value_as_user(w.code_box(), Value("GRE002"));
    app->press_key(w, forms::key::enter);
    // No message was expected, so the change was saved without asking. The lock moves along:
    // supplier 1's is given back.
    EXPECT_EQ(w.supplier_code(), s2);
    EXPECT_EQ(pl_read_supplier(book(), s1)->supplier.name, "Fenwick Paper Mills Ltd");
    EXPECT_EQ(stamp_of(s1), "");
    // A code nobody has: the picker, and when it is cancelled the code comes back and
    // Chge is off.
    ui.answer_modal("find_supplier", Value(std::string()));
    app->set_value_as_user(w.code_box(), Value("NOSUCH"));
    app->press_key(w, forms::key::tab);
    EXPECT_EQ(text_of(w.code_box().value()), "GRE002");
    EXPECT_FALSE(w.change_code_button().enabled());
    EXPECT_FALSE(stamp_of(s2).empty());  // the lock taken again

    // A new account: a used code is refused with the existing supplier's name.
    app->click(w.new_button());
    // The message carries the name of the supplier that has the code, in the form saved at the
    // start of this test.
    ui.expect_message("Supplier with that account code already exists, you must use a unique code. (Existing supplier: "
                      "Fenwick Paper Mills Ltd)  ",
                      forms::Answer::Ok);
    app->set_value_as_user(w.code_box(), Value("FEN001"));
    // set_focus returns false when the input refuses to be left; the focus stays on the code,
    // which is marked as wrong.
    EXPECT_FALSE(app->set_focus(w.name_box()));
    EXPECT_TRUE(w.flagged(w.code_box()));
    // An empty code is refused without a word.
    app->set_value_as_user(w.code_box(), Value(""));
    EXPECT_FALSE(app->set_focus(w.name_box()));
    // A code that nobody has lets the focus go on to the name.
    app->set_value_as_user(w.code_box(), Value("NEW01"));
    EXPECT_TRUE(app->set_focus(w.name_box()));
}

// The pointer over the help line or the window's background forgets the button it was
// over: leaving the account code goes by the code again.
TEST_F(SupplierWindowTest, ThePointerOverTheHelpLineOrTheBackgroundForgetsTheButtonItWasOver) {
    // New puts the window into the state in which an empty code may not be left, which makes it
    // visible whether a button is remembered.
    Window& w = open();
    app->click(w.new_button());
    for (bool help_line : {true, false}) {
        SCOPED_TRACE(help_line ? "the help line" : "the background");
        // The focus is back in the code input, and empty, at the start of each round.
        app->type_as_user(w.code_box(), Value(""));
        app->mouse_enter(w.clear_button());
        EXPECT_TRUE(app->set_focus(w.name_box()));  // on the way to Clear
        // The focus went to the name, so the code is entered once more to have something to leave.
        app->type_as_user(w.code_box(), Value(""));
        if (help_line) app->help_line_enter(w);
        else app->mouse_move(w);
        // The same move that succeeded a moment ago is refused, as the window no longer believes
        // the user is on the way to Clear.
        EXPECT_FALSE(app->set_focus(w.name_box()));
    }
    app->help_line_enter(w);
    // With no control under the pointer, the help line shows the window's general sentence.
    EXPECT_EQ(w.help_line(), "Move the mouse pointer over any item on this form for a short description or explanation "
                             "of it's function.   For more help click on the 'Help' button.");
}

// When a window goes behind another one, the focus may leave its input without the user having
// finished the code. A look-up then would change the supplier unasked.
TEST_F(SupplierWindowTest, TheAccountCodeInputLeftWhileAnotherWindowIsInFrontDoesNothing) {
    Window& w = open({Value(s1)});
    // Typed without leaving the input, so nothing has been looked up yet.
    app->type_as_user(w.code_box(), Value("GRE002"));
    forms::Form* other = app->open(std::make_unique<forms::Form>("other_window"));
    ASSERT_NE(other, nullptr);
    // Left while the window is behind: no look-up, the shown supplier stays.
    EXPECT_TRUE(app->set_focus(w.name_box()));
    EXPECT_EQ(w.supplier_code(), s1);
    // Back in front, leaving the input goes by its case again: the typed supplier is shown.
    app->activate(w);
    // The code is typed again to put the focus back in the input; Tab then leaves it with the
    // window in front.
    app->type_as_user(w.code_box(), Value("GRE002"));
    app->press_key(w, forms::key::tab);
    EXPECT_EQ(w.supplier_code(), s2);
}

// A table of states against commands. The flags stand in the order of the comment in the struct,
// and the array read from the window below must keep the same order.
TEST_F(SupplierWindowTest, EachStateOffersItsCommands) {
    struct Case {
        const char* what;
        // Brings the window into the state and returns it. It runs inside the loop, so rights and
        // locks are set just before they are needed.
        std::function<Window&()> reach;
        // New Delete Clear Save OK Find Prev/Next Chge country-F Clipboard Emails
        std::array<bool, 11> on;
    };
    // An account locked elsewhere loses Save and the country button but keeps New and Chge. A
    // view-only user loses New and Chge as well.
    const std::vector<Case> cases = {
        {"empty", [&]() -> Window& { return open(); },
         {true, false, false, false, true, true, false, false, false, false, false}},
        {"new account", [&]() -> Window& { return open({Value(""), Value("N")}); },
         {false, false, true, false, true, false, false, false, true, true, false}},
        {"editable account", [&]() -> Window& { return open({Value(s2)}); },
         {true, false, true, true, true, true, true, true, true, true, true}},
        {"locked by another window", [&]() -> Window& { open({Value(s2)}); return open({Value(s2)}); },
         {true, false, true, false, true, true, true, true, false, true, true}},
        {"view only", [&]() -> Window& { rights('2'); return open({Value(s2)}); },
         {false, false, true, false, true, true, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window& w = c.reach();
        // Next is read for both Prev and Next.
        const std::array<bool, 11> on = {w.new_button().enabled(),   w.delete_button().enabled(),
                                         w.clear_button().enabled(), w.save_button().enabled(),
                                         w.ok_button().enabled(),    w.find_button().enabled(),
                                         w.next_button().enabled(),  w.change_code_button().enabled(),
                                         w.country_button().enabled(), w.clipboard_button().enabled(),
                                         w.emails_button().enabled()};
        EXPECT_EQ(on, c.on);
        // All windows go before the next case, so that a lock left by one does not make the next
        // one read-only. The rights are put back too, since the view-only case lowers them.
        app->release_all();
        rights('0');
    }
}

// The soft lock belongs to the window that took it, not to the user or the supplier, so two
// windows of the same user still shut each other out.
TEST_F(SupplierWindowTest, ASecondWindowIsReadOnlyAndNextOnTheLastKeepsItsLock) {
    Window& first = open({Value(s2)});
    const std::string stamp = stamp_of(s2);
    // Without a stamp the comparisons below would prove nothing, so the test stops here.
    ASSERT_FALSE(stamp.empty());
    Window& second = open({Value(s2)});
    EXPECT_TRUE(second.read_only());
    EXPECT_EQ(second.caption(),
              "Purchase Ledger  -  Supplier Account Details  (READ ONLY, record locked on " + stamp + ")");
    EXPECT_FALSE(second.save_button().enabled());
    EXPECT_TRUE(second.name_box().read_only());
    app->release(second);
    EXPECT_EQ(stamp_of(s2), stamp);  // the viewer gave back nothing of the holder's

    // GRE002 is the last: Next keeps it, editable, its lock taken again.
    app->click(first.next_button());
    EXPECT_EQ(first.supplier_code(), s2);
    EXPECT_FALSE(first.read_only());
    EXPECT_FALSE(stamp_of(s2).empty());
}

// Another workstation takes the supplier's soft lock over (a stamp taken as stale there)
// while this window shows it: Next on the last supplier finds the other's live stamp and
// turns the window read-only with that stamp, saving nothing of it over the other's.
TEST_F(SupplierWindowTest, NextOnTheLastTurnsReadOnlyWhenAnotherUserTookTheLock) {
    Window& w = open({Value(s2)});
    ASSERT_FALSE(w.read_only());
    // Made from the current time, because an old stamp would count as stale and the window could
    // take the lock back.
    const std::string other = frame::soft_lock_stamp(DateTime::now(), "OTHER");  // a live stamp
    const db::Folders folders = app->environment().folders();
    // Local copies are captured instead of the fixture's members, so the worker has its own values
    // and does not reach back through the fixture.
    const std::string acode = s2;
    acc::testing::Worker taker([=] {
        auto* env = new db::Environment;  // kept, with its marks, until the process is killed
        env->folders() = folders;
        db::Cursor& ac = (new db::DataSession(*env))->open("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        // Both steps must succeed, the supplier found and its record locked, before the stamp is
        // written. Otherwise the answer tells the test that nothing was taken over.
        if (!ac.seek_exact(acode) || !ac.lock_record()) return std::string("not taken");
        ac.hold_mark();
        ac.replace("ac_rlock", Value(other));
        ac.unlock_record();
        return std::string("taken");
    });
    // Waiting for the answer fixes the order: the other stamp is in the table before Next is
    // clicked.
    ASSERT_EQ(taker.answer(), "taken");

    app->click(w.next_button());
    EXPECT_EQ(w.supplier_code(), s2);
    EXPECT_TRUE(w.read_only());
    EXPECT_EQ(w.caption(), "Purchase Ledger  -  Supplier Account Details  (READ ONLY, record locked on " +
                               text::trim(other) + ")");
    EXPECT_FALSE(w.save_button().enabled());
    EXPECT_TRUE(w.name_box().read_only());
    // The window tried to take its lock again and found a live one. Writing its own stamp would
    // have let both users edit.
    EXPECT_EQ(stamp_of(s2), text::trim(other));  // the other's stamp stands
    app->release(w);
    // Closing must not clear the stamp either, as it is no longer this window's to give back.
    EXPECT_EQ(stamp_of(s2), text::trim(other));
}

// Two kinds of bad input are told apart. A wrong country or currency turns Save off until it is
// corrected, while a negative number or an unknown discount band is marked and Save stays on.
TEST_F(SupplierWindowTest, BadInputIsRefusedOrMarkedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::function<void(Window&)> enter;
        std::string message;  // empty: none
        bool save_enabled;
    };
    // The inputs of a page can be used once the page is in front, so each case activates its page
    // first.
    const auto financial = [&](Window& w) { app->activate_page(w.pages(), "pg_financial"); };
    const auto balances = [&](Window& w) { app->activate_page(w.pages(), "pg_balances"); };
    // New accounts start with a valid country and terms type, so the input under test is the one
    // thing wrong.
    set_slot(58, "GBR");
    set_slot(65, "", 2);
    const std::vector<Case> cases = {
        {"an empty country",
         [&](Window& w) {
             app->set_value_as_user(w.country_box(), Value(""));
             // Moving the focus away is what starts the check; setting the value alone would not
             // show the message.
             app->set_focus(w.line_box(2));
         },
         "You must enter a valid country code.    ", false},
        {"an unknown country",
         [&](Window& w) {
             app->set_value_as_user(w.country_box(), Value("XYZ"));
             app->set_focus(w.line_box(2));
         },
         "", false},
        {"an unknown currency",
         [&](Window& w) {
             financial(w);
             app->set_value_as_user(w.currency_box(), Value("ZZZ"));
             app->set_focus(w.discount_band_box());
         },
         "", false},
        {"a negative credit period",
         [&](Window& w) {
             financial(w);
             app->set_value_as_user(w.terms_box(), Value(Decimal(-1)));
             app->set_focus(w.credit_box());
         },
         "Credit period must be 0 days or more.  Up to 999 days.    ", true},
        {"a negative credit limit",
         [&](Window& w) {
             financial(w);
             app->set_value_as_user(w.credit_box(), Value(Decimal(-5)));
             app->set_focus(w.terms_box());
         },
         "Credit limit must be 0 or more.    ", true},
        {"a negative discount rate",
         [&](Window& w) {
             balances(w);
             app->set_value_as_user(w.settlement_percent_box(), Value(Decimal(-2)));
             app->set_focus(w.settlement_days_box());
         },
         "You can not enter a negative value for the discount rate.  ", true},
        {"a negative discount period",
         [&](Window& w) {
             balances(w);
             app->set_value_as_user(w.settlement_days_box(), Value(Decimal(-2)));
             app->set_focus(w.settlement_percent_box());
         },
         "You can not enter a negative number of days.  ", true},
        {"a discount band outside D1-D5",
         [&](Window& w) {
             // The bands run from D1 to D5, so D6 is the first one past the end.
             financial(w);
             app->set_value_as_user(w.discount_band_box(), Value("D6"));
             app->set_focus(w.currency_box());
         },
         "The discount band must be left blank, or specify bands 'D1' to 'D5'.   ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window& w = open();
        type_new(w, "NEW01", "Newton Supplies");
        // Proves that Save is on before the bad input, so that finding it off later is the input's
        // doing.
        ASSERT_TRUE(w.save_button().enabled());
        const std::string before = acc::testing::table_text(app->environment(), {"pl_ac", "ac_dr"});
        if (!c.message.empty()) ui.expect_message(c.message, forms::Answer::Ok);
        c.enter(w);
        EXPECT_EQ(w.save_button().enabled(), c.save_enabled);
        // The suppliers and the diary are compared as text: entering and refusing a value must
        // leave both as they were.
        EXPECT_EQ(acc::testing::table_text(app->environment(), {"pl_ac", "ac_dr"}), before);
        if (c.save_enabled) {
            // Saved, the marked input goes in as the save replaces it: 0 or blank.
            app->click(w.save_button());
            // Looked up by account code, because the internal code drawn at the save differs from
            // case to case.
            const std::optional<SupplierRead> r = pl_read_supplier_by_accno(book(), "NEW01");
            ASSERT_TRUE(r);
            // All five fields are compared in every case. The ones not entered are 0 or blank
            // already, since no defaults for them were set in this test.
            EXPECT_EQ(r->supplier.terms, 0);
            EXPECT_EQ(r->supplier.credit, Decimal(0));
            EXPECT_EQ(r->supplier.eper, Decimal(0));
            EXPECT_EQ(r->supplier.edays, 0);
            EXPECT_EQ(r->supplier.disc, "");
            ui.expect_message("Are you sure you want to delete this account?  ", forms::Answer::Yes);
            // The supplier is removed so that NEW01 is free for the next case; cases that cannot
            // save have left nothing behind.
            app->click(w.delete_button());
        }
        app->release_all();
    }
    // Chge with an empty code, and with another supplier's.
    Window& w = open({Value(s1)});
    // The pointer stays on Chge for both attempts, so leaving the input goes to the button's
    // checks and not to a look-up.
    app->mouse_enter(w.change_code_button());
    app->set_value_as_user(w.code_box(), Value(""));
    ui.expect_message(supplier_text::empty_code, forms::Answer::Ok);
    app->click(w.change_code_button());
    app->set_value_as_user(w.code_box(), Value("GRE002"));
    // The text and the name of the supplier who has the code are joined by a carriage return,
    // which has to match exactly.
    ui.expect_message(std::string(supplier_text::code_taken) + "\r(name: Greystone Logistics)", forms::Answer::Ok);
    app->click(w.change_code_button());
    // After the refusal the input shows the supplier's own code again, and the record still has
    // it.
    EXPECT_EQ(text_of(w.code_box().value()), "FEN001");
    EXPECT_EQ(pl_read_supplier(book(), s1)->supplier.accno, "FEN001");
}

// Esc closes the window where nothing can be typed into the name: empty, view only, or locked
// elsewhere. Where it can, Esc does nothing, so that typed work is not lost by one key.
TEST_F(SupplierWindowTest, EscClosesTheWindowOnlyWhileTheNameCannotBeTyped) {
    struct Case {
        const char* what;
        std::function<Window&()> reach;
        // Shift with Esc is a different key: the empty window closes on Esc alone.
        int shift;
        bool closes;
        // The view-only case expects an empty stamp: no lock may be left behind by a visit that
        // could not change anything.
        const char* stamp_after;  // the supplier's soft lock afterwards; nullptr: not looked at
    };
    const std::vector<Case> cases = {
        {"empty", [&]() -> Window& { return open(); }, forms::mod::none, true, nullptr},
        {"empty, with Shift", [&]() -> Window& { return open(); }, forms::mod::shift, false, nullptr},
        {"new account", [&]() -> Window& { return open({Value(""), Value("N")}); }, forms::mod::none, false, nullptr},
        {"editable account", [&]() -> Window& { return open({Value(s2)}); }, forms::mod::none, false, nullptr},
        {"view only", [&]() -> Window& { rights('2'); return open({Value(s2)}); }, forms::mod::none, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window& w = c.reach();
        app->press_key(w, forms::key::escape, c.shift);
        // The window may be gone by now, so its address is only compared with those of the open
        // windows.
        EXPECT_EQ(!app->is_open(&w), c.closes);
        if (c.stamp_after) {
            EXPECT_EQ(stamp_of(s2), c.stamp_after);
        }
        // The windows left open by Esc are closed here, before the rights are raised again for the
        // next case.
        app->release_all();
        rights('0');
    }
    // Locked by another window: Esc closes the second, and the first keeps its lock.
    Window& first = open({Value(s2)});
    const std::string stamp = stamp_of(s2);
    Window& second = open({Value(s2)});
    app->press_key(second, forms::key::escape);
    EXPECT_FALSE(app->is_open(&second));
    EXPECT_TRUE(app->is_open(&first));
    // The stamp is the same as before and not merely some stamp: the second window neither cleared
    // nor renewed it.
    EXPECT_EQ(stamp_of(s2), stamp);
}

TEST_F(SupplierWindowTest, EachControlWritesItsHelpLineInTheCompanysWords) {
    // The company's words are set before the window opens, since the captions are expected to
    // carry them too. "Make Checks payable to" shows the plural made from "Check".
    change_company(*app, [](frame::CompanyContext& c) {
        c.app_tax = "GST";
        c.app_tax_short = "GST";
        c.app_cheque = "Check";
    });
    // The account code's sentence follows what the window shows.
    Window& w = open();
    // The label gives the same kind of help as its input. An empty window tells how to find a
    // supplier, a new account asks for a unique code, and an existing one explains Chge.
    app->mouse_enter(control_at(w, "lbl_accno"));
    EXPECT_EQ(w.help_line(), "Enter an account code then press the Enter or Tab key on your keyboard, or click on the "
                             "'Find' button to search for the supplier.");
    app->click(w.new_button());
    app->mouse_enter(w.code_box());
    EXPECT_EQ(w.help_line(), "Enter a unique account code for the new supplier, then press the Enter or Tab key on your "
                             "keyboard.");
    app->release_all();
    Window& s = open({Value(s1)});
    app->mouse_enter(s.code_box());
    EXPECT_EQ(s.help_line(), "If you want to change the account code for this supplier, enter the new code then click the "
                             "'Chge' button.");
    EXPECT_EQ(control_at(s, "pgf.pg_financial.lbl_taxref").caption(), "GST Registration Number");
    EXPECT_EQ(control_at(s, "pgf.pg_financial.lbl_payable").caption(), "Make Checks payable to");

    // The three ways to reach a control's help: the pointer over it, the focus on it, or the focus
    // leaving it.
    enum How { hover, focus, leave };
    struct Case {
        const char* page;  // made active first; empty: none
        const char* path;
        How how;
        std::string line;
    };
    // The opening shared by two cases. With the focus on the list a second sentence is added to
    // it, while the label has a text of its own.
    const std::string status = "Account status.  Normally 'Account OK', but if there are any credit concerns select "
                               "'Concerned' or 'Stopped'.";
    // The sentences are compared letter by letter, spelling and double blanks included, so a
    // change to a text in the window has to be made here as well.
    const std::vector<Case> cases = {
        {"", "txt_name", focus, "Suppliers full name."},
        {"", "pgf_contact.pg_main_contact.cbo_status", hover, status},
        {"", "pgf_contact.pg_main_contact.cbo_status", focus,
         status + "  If you no longer deal with this supplier, select 'Archived'."},
        {"", "pgf_contact.pg_main_contact.lbl_status", hover,
         "Account status.  Normally 'Account OK', but if you have any credit concerns select 'Concerned' or 'Stopped'.  "
         "If you no longer deal with this customer, select 'Archived'."},
        {"", "pgf_contact.pg_main_contact.lbl_tel2", hover, "The suppliers telephone 2 number, if there is one."},
        {"", "pgf_contact.pg_main_contact.txt_email", focus,
         "Enter their main email address.  It might be to their accounts department, or to your main contact there.  The "
         "'Send' button will allow you to create and send an email to this address."},
        {"pg_financial", "pgf.pg_financial.txt_payable", hover,
         "If Checks are not made out to the name of the supplier, make a note of it here.  This will appear on "
         "Remittance Advices."},
        {"pg_financial", "pgf.pg_financial.txt_payable", focus, "Will appear on remittance advices, if paying by Check"},
        {"pg_financial", "pgf.pg_financial.txt_payable", leave, ""},
        {"pg_financial", "pgf.pg_financial.txt_baccnt", hover,
         "Suppliers bank account number.  Required in conjuction with sort codeto make payments directly into their bank "
         "account."},
        {"pg_financial", "pgf.pg_financial.txt_comref", leave,
         "The supliers company/organization registration number with the authorities."},
        {"pg_balances", "pgf.pg_balances.cmd_taxxmpt", hover, "Find GST code."},
        {"pg_balances", "pgf.pg_balances.lbl_taxxmpt", hover,
         "If this supplier is exempt from charging GST or only charges a particular rate, this is their overriding rate "
         "code."},
        {"pg_balances", "pgf.pg_balances.txt_panal", focus,
         "Enter the default Purchase Analysis code.  This will be used when entering invoices. It can be left empty if you "
         "wish."},
        {"pg_balances", "pgf.pg_balances.txt_dept", leave, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.how == hover ? " under the pointer" : c.how == focus ? " focused" : " left"));
        // The control's page has to be in front before the pointer or the focus can reach it.
        // Controls outside the pages have an empty name here.
        if (*c.page) app->activate_page(s.pages(), c.page);
        forms::Control& control = control_at(s, c.path);
        if (c.how == hover) app->mouse_enter(control);
        // The leave cases take the focus first as well, since an input can be left only after it
        // has been entered.
        if (c.how != hover) app->set_focus(control);
        // Left for a button, which writes nothing as it takes the focus.
        if (c.how == leave)
            app->set_focus(control_at(s, std::string("pgf.") + c.page +
                                   (std::string(c.page) == "pg_financial" ? ".cmd_pmcode" : ".cmd_panal")));
        EXPECT_EQ(s.help_line(), c.line);
    }
    // The tax code's description tells of its click once a code is entered.
    app->activate_page(s.pages(), "pg_balances");
    // The description has something to open only when a code is entered, so the code comes before
    // the pointer.
    app->set_value_as_user(s.tax_code_box(), Value("1"));
    app->mouse_enter(control_at(s, "pgf.pg_balances.lbl_taxxmpt_name"));
    EXPECT_EQ(s.help_line(), "Single left click to view the GST code details.");
}

}  // namespace
}  // namespace acc::purchase

namespace acc::purchase {
namespace {

// The tax code's and the analysis code's descriptions show the hand while a code is
// entered and the user has Setup access, the linked customer's name while a customer is
// linked that the user may open; the arrow otherwise.
TEST_F(SupplierWindowTest, TheDescriptionsThatOpenDetailsShowTheHandWhileTheyWould) {
    Window& w = open({Value(s1)});
    app->activate_page(w.pages(), "pg_balances");
    const std::string labels[] = {"pgf.pg_balances.lbl_taxxmpt_name", "pgf.pg_balances.lbl_panal_name",
                                  "pgf.pg_balances.lbl_link_name"};
    // Visits the three labels in turn and notes the pointer shown over each. The label is left
    // again each time, so that one label's pointer does not carry over to the next.
    auto shown = [&] {
        std::vector<forms::Pointer> out;
        for (const std::string& l : labels) {
            app->mouse_enter(control_at(w, l));
            out.push_back(app->shown_pointer());
            app->mouse_leave(control_at(w, l));
        }
        return out;
    };
    using P = forms::Pointer;
    // Supplier 1 has no tax code, analysis code or linked customer, so a click would have nothing
    // to open.
    EXPECT_EQ(shown(), (std::vector<P>{P::normal, P::normal, P::normal}));
    app->set_value_as_user(w.tax_code_box(), Value("1"));
    app->set_value_as_user(control_at(w, "pgf.pg_balances.txt_panal"), Value("GOODS"));
    app->set_value_as_user(control_at(w, "pgf.pg_balances.txt_link"), Value("ABB001"));
    EXPECT_EQ(shown(), (std::vector<P>{P::hand, P::hand, P::hand}));
    // '3' at positions 0 and 2 takes the access away while all three codes stay entered. The arrow
    // that follows therefore comes from the rights and not from empty inputs.
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[0] = c.user_profile[2] = '3'; });
    EXPECT_EQ(shown(), (std::vector<P>{P::normal, P::normal, P::normal}));
}

// With autocomplete on for its kinds, each code input offers the codes the window took
// before (a supplier found, codes found), by prefix and case ignored; a code refused is
// not kept, and with the kinds off nothing is offered.
TEST_F(SupplierWindowTest, TheCodeInputsOfferTheCodesTakenBefore) {
    // The table that keeps the taken codes is needed by this test alone and is not part of the
    // common set-up.
    create("ac_au");
    // Switched on before the window opens and before any code is entered, so that the codes below
    // are kept from the first one on.
    for (int kind : {3, 8, 9, 12}) app->user.autocomp(kind, 1) = Value(1);
    Window& w = open({Value(s1)});
    app->set_value_as_user(w.code_box(), Value("GRE002"));
    app->press_key(w, forms::key::tab);
    ASSERT_EQ(w.supplier_code(), s2);
    // The cancelled picker leaves NOSUCH as a code that was not found, which must not be offered
    // later.
    ui.answer_modal("find_supplier", Value(std::string()));
    app->set_value_as_user(w.code_box(), Value("NOSUCH"));
    app->press_key(w, forms::key::tab);
    app->set_value_as_user(w.country_box(), Value("XYZ"));  // not found
    // Leaving the input is what accepts or refuses the code. XYZ is refused and FRA, entered next,
    // is taken.
    app->set_focus(w.name_box());
    app->set_value_as_user(w.country_box(), Value("FRA"));
    app->set_focus(w.name_box());
    app->activate_page(w.pages(), "pg_financial");
    app->set_value_as_user(w.payment_type_box(), Value("NONE"));
    app->set_focus(w.currency_box());
    app->set_value_as_user(w.payment_type_box(), Value("BACS"));
    app->set_value_as_user(w.currency_box(), Value("EUR"));
    // Moves the focus out of the currency input, so that EUR is taken too.
    app->set_focus(w.code_box());

    // Puts the focus into the input and asks what it would offer for the text typed so far. An
    // empty text offers every code kept for that input.
    const auto offered = [&](forms::TextBox& box, std::string_view typed) {
        app->set_focus(box);
        return box.suggested(typed);
    };
    using Entries = std::vector<std::string>;
    // GRE002 was found above and is offered for "gr", in spite of the different case.
    EXPECT_EQ(offered(w.code_box(), "gr"), Entries{"GRE002"});
    // NOSUCH begins with these letters but was refused.
    EXPECT_EQ(offered(w.code_box(), "NO"), Entries{});
    EXPECT_EQ(offered(w.currency_box(), ""), Entries{"EUR"});
    // NONE was entered as well and is not a known payment type, so BACS is the one kept.
    EXPECT_EQ(offered(w.payment_type_box(), "b"), Entries{"BACS"});
    app->activate_page(w.pages(), 1);
    EXPECT_EQ(offered(w.country_box(), ""), Entries{"FRA"});

    // The codes taken are still stored. Switching the kinds off must be enough to stop the offers,
    // even in a window that is already open.
    for (int kind : {3, 8, 9, 12}) app->user.autocomp(kind, 1) = Value(0);
    EXPECT_EQ(offered(w.code_box(), ""), Entries{});
    EXPECT_EQ(offered(w.country_box(), ""), Entries{});
}

}  // namespace
}  // namespace acc::purchase
