// The purchase order entry window opened as its callers open it: every opening code
// (caption, order type, supplier, pages, the customer fields, Build Up), a stored order
// loaded under its header's lock, the refusals after which no window stays, the order
// number taken at opening or not, and no table changed but the counter.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/drilldown.h"
#include "platform/forms/keys.h"
#include "purchase/po_owner.h"
#include "purchase/po_records.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/po_order_create.h"
#include "purchase/windows/po_order_texts.h"
#include "sales/windows/find_employee.h"
#include "sales/windows/sl_tran_invoice_basic_tax.h"
#include "support/book_fixture.h"
#include "support/held_elsewhere.h"
#include "support/sales_fixture.h"
#include "support/purchase_check.h"
#include "support/stock_check.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
namespace ST = data::ac_st;

// The text the window asks on OK, kept in one place because four tests queue an answer under it.
// The runs of blanks and the line breaks belong to the text.
constexpr const char* on_order_question =
    "Is this P/O now 'On Order'?     \n\n(if you click 'No' it will\nbe saved as 'Not Ordered')";

// The sales fixture's customers and suppliers with a stock item BOLT bought from both
// suppliers (Greystone's part record preferred), an item GHOST without stock data, an
// order 5 of Fenwick not yet on order (two lines) and an order 6 on order.
class PoEntryWindow : public SalesLedgerTest {
protected:
    // The base set-up comes first because the supplier ledger and the account codes used below
    // come from it. The order of the rest matters too: the settings table must have its records
    // before set() can go to one, and the suppliers must exist before their status and balances
    // are written.
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        registry.register_form_class<sales::sl_tran_invoice_basic_tax>("sl_tran_invoice_basic_tax");
        // An exception that reaches the application's error hook becomes a test failure naming the
        // place it came from. Without the hook, a test that checks only what the window shows
        // could miss it.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        // These tables are created empty and kept open for the whole test; the rows the tests
        // count on are appended below or in the test itself.
        for (const char* t : {"po_th", "po_td", "sc_sf", "sc_st", "sc_mc", "sc_dc", "sl_da", "ac_cd", "ac_st", "em_ed",
                              "gw_jc"}) {
            create(t);
            ds->open(t);
        }
        // set() and counter() go straight to a record by its number, so the records have to exist
        // first. The loop has no step of its own: each append raises reccount() until it reaches
        // 502.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 502;) st.append({{"st_num", Value(Decimal(0))}});
        set(data::counter::po_order, Value(Decimal(7)));
        set(ST::po_number_taken, Value(Decimal(1)));
        set(ST::po_cost_decimals, Value(Decimal(2)));
        // Each character of the profile is one access digit, and a test takes an access away by
        // changing a single one. Position 5 governs stock: with '0' the item details open, with
        // '3' they do not.
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_currency = "GBP";
            c.user_profile = std::string(100, '0');
        });
        // The working date the tests rely on: a Friday, the default order date, the update date of
        // a saved order, and the day against which an employee's leaving date is judged.
        app->program.date = d(2025, 3, 14);
        db::Cursor& pl = ds->get("pl_ac");
        // Each supplier starts with status 1 and a currency of GBP. GBP itself has no currency
        // record yet, so OK stays disabled until a test calls add_base_currency().
        for (pl.go_top(); !pl.eof(); pl.skip(1)) pl.replace({{"ac_status", Value(Decimal(1))}, {"ac_curr", Value("GBP")}});
        settle_purchase_ledger();
        // Both items get a master record, but only 101 gets a stock record below. That makes 102
        // the case of an item that is found while its details are not.
        for (auto [scode, sku, desc] : {std::tuple{"     101", "BOLT", "Bolt M6"}, {"     102", "GHOST", "Ghost item"}})
            ds->get("sc_sf").append({{"sf_scode", Value(scode)}, {"sf_sku", Value(sku)}, {"sf_desc", Value(desc)}});
        // Maximum 10 less 4 in stock gives the 6 that an order opened for this item starts with.
        ds->get("sc_st").append({{"st_scode", Value("     101")}, {"st_qty_max", Value(Decimal(10))},
                                 {"st_qty_stk", Value(Decimal(4))}});
        // Both suppliers use the same part code, B-6, so a search by part code has to include the
        // supplier. The 'Y' on the second record is what makes an order opened from the item go to
        // GRE002.
        for (auto [acode, pref] : {std::pair{s1, "N"}, {s2, "Y"}})
            ds->get("sc_mc").append({{"mc_scode", Value("     101")}, {"mc_acode", Value(acode)},
                                     {"mc_mcode", Value("B-6")}, {"mc_pref", Value(pref)}});
        // Order 5 has status 1 and can be opened for editing. Order 6 has status 2, so the entry
        // window refuses it and only the view shows it; it is given no lines.
        for (auto [code, status] : {std::pair{"5", 1}, {"6", 2}})
            ds->get("po_th").append({{"th_pcode", Value(order_code(code))}, {"th_status", Value(Decimal(status))},
                                     {"th_acode", Value(s1)}, {"th_type", Value(Decimal(1))},
                                     {"th_desc", Value("Paper")}, {"th_odate", Value(d(2025, 3, 1))},
                                     {"th_curr", Value("GBP")}});
        // The first 20 characters of a line's description hold the stock code and the rest is the
        // text, which is why the code is padded here. The window splits them again into its code
        // and description boxes. The values come to 10 x 3.25 = 32.50 and 2 x 6.10 = 12.20,
        // together 44.70.
        for (auto [line, desc, qty, each] :
             {std::tuple{1, "A4 PAPER            Copier paper, 80gsm", "10", "3.25"},
              std::tuple{2, "A3 PAPER            Copier paper, A3", "2", "6.10"}})
            ds->get("po_td").append({{"td_pcode", Value(order_code("5"))}, {"td_line", Value(line_text(line))},
                                     {"td_lcode", Value(line_code_text(line))}, {"td_desc", Value(desc)},
                                     {"td_qty_ord", Value(Decimal::parse(qty))}, {"td_ceach", Value(Decimal::parse(each))},
                                     {"td_cvalue", Value((Decimal::parse(qty) * Decimal::parse(each)).round(2))},
                                     {"td_taxcode", Value(Decimal(1))}, {"td_curr", Value("GBP")}});
    }
    // The purchase ledger the sales fixture writes made whole: December's payment
    // allocated to its invoice, each supplier's balance its open items.
    void settle_purchase_ledger() {
        // The purchase check in TearDown runs after each test, so the ledger has to agree with
        // itself from the start, even for tests that never touch it.
        create("pl_ta");
        db::Cursor& th = ds->get("pl_th");
        // Gives the transaction code stored at a record number. It moves the ledger cursor, which
        // does no harm here because the loop further down starts again from the top.
        auto tcode = [&](int64_t rec) {
            th.go(rec);
            return th.text("th_tcode");
        };
        // Ties the December payment to its invoice, the payment's code in ta_tcode and the
        // invoice's in ta_atran. The value is negative, as the payment side carries it.
        ds->open("pl_ta").append({{"ta_tcode", Value(tcode(pl.s1_dec_pay))}, {"ta_atran", Value(tcode(pl.s1_dec_inv))},
                                  {"ta_tdate", Value(d(2024, 12, 28))}, {"ta_date", Value(d(2024, 12, 28))},
                                  {"ta_value", Value(Decimal::parse("-480.00"))}});
        // Adds up th_ostdg per supplier over the rows marked "C". A supplier without such a row is
        // missing from the map, and the lookup in the last loop then creates its entry with the
        // default value.
        std::map<std::string, Decimal> open_items;
        for (th.go_top(); !th.eof(); th.skip(1))
            if (th.trimmed("th_hist") == "C") open_items[th.text("th_acode")] += th.number("th_ostdg");
        // The balance is overwritten, not adjusted, so whatever the base fixture stored there no
        // longer counts. Rounding to two decimals keeps it in the form of a money amount.
        db::Cursor& ac = ds->get("pl_ac");
        for (ac.go_top(); !ac.eof(); ac.skip(1)) ac.replace("ac_balance", Value(open_items[ac.text("ac_acode")].round(2)));
    }
    // Windows go first, so that none still holds an order or its lock while the tables are
    // checked. The check needs the environment, so it has to run before the base class takes that
    // down.
    void TearDown() override {
        app->release_all();
        acc::testing::expect_purchase_consistent(app->environment());
        SalesLedgerTest::TearDown();
    }
    // A slot gives both the record number and the name of the field that holds the setting. The
    // cursor is left on that record. Settings read at opening need a new window before a change
    // shows.
    void set(data::SettingSlot slot, Value v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), std::move(v));
    }
    // The record is refreshed before it is read, so that a number taken through another cursor on
    // the table is seen and not an earlier copy.
    int64_t counter() {
        db::Cursor& st = ds->get("ac_st");
        st.go(data::counter::po_order);
        st.refresh();
        return st.number("st_num").to_int64();
    }
    // An empty code opens the window with no parameter at all, not with an empty string. The
    // result is nullptr when the opening was refused, since the cast of a null form is null as
    // well; tests use that as the sign of a refusal.
    po_order_create* open(const std::string& code) {
        forms::Form* f = app->doform("po_order_create", code.empty() ? std::vector<Value>{} : std::vector<Value>{Value(code)});
        return dynamic_cast<po_order_create*>(f);
    }
    // Renders the named tables as one string, so that two calls compared for equality show whether
    // anything was written between them. Leave ac_st out where an opening may take an order
    // number, because the counter lives there.
    std::string snapshot(std::initializer_list<const char*> tables) {
        return acc::testing::table_snapshot(app->environment(), tables);
    }
    // Trailing blanks are cut, so expected values need no padding. Inside the body text::rtrim
    // still means the namespace: a name before :: is looked up among namespaces and types only, so
    // this function of the same name does not get in the way.
    std::string text(forms::Form& w, const char* name) { return text::rtrim(text_of(w[name].value())); }
    std::string caption(forms::Form& w, const char* name) { return w.get<forms::Label>(name).caption(); }
    // The company's currency on file: without it OK stays disabled.
    void add_base_currency() {
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_value", Value(Decimal(1))}});
    }
    // The question differs for a new and a stored order, so the text is taken from the order in
    // the window. It has to be built while the window is still open.
    static std::string abandon(const po_order_create& w) {
        return w.order().is_new ? "Abandon this new Purchase Order?     "
                                : "Abandon any changes made to this Purchase Order?     ";
    }
    // Cancel clicked, the user agreeing to leave.
    void cancel(po_order_create& w) {
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        ui.expect_message(abandon(w), forms::Answer::Yes);
        app->click(w["cmd_cancel"]);
    }
};

// Each row of the table is one opening code with the full state expected from it. The first letter
// picks the mode and what follows is data for that mode; a code with no known capital letter opens
// a plain blank order.
TEST_F(PoEntryWindow, EveryOpeningCodeOpensItsMode) {
    const std::string base = po_caption;
    // The N code has fixed columns: 40 characters of name, then 21 that hold the telephone number,
    // then the reference. A name that was not padded would shift the reference out of its place.
    const std::string name40 = text::pad_right("Walk-in Wilson", 40);
    // suffix is what follows the standard caption, pages tells whether page 1 can be used, and
    // account whether the customer button is enabled. The two editable flags are the reverse of
    // the boxes' read-only state.
    struct Case {
        std::string code;
        std::string suffix;
        int type;
        std::string supplier, desc, cust_name, cust_ref;
        bool pages, build_up, name_editable, ref_editable, account;
    };
    // Type 1 is an order for stock or a blank one, 2 one for a customer and 3 one for a job. Pages
    // and Build Up come on only where the code leads to a supplier: S names it, and K finds it
    // through the item's preferred part record.
    const Case cases[] = {
        {"", "", 1, "", "", "", "", false, false, false, false, false},
        {"s" + s1, "", 1, "", "", "", "", false, false, false, false, false},  // lower case: no mode
        {"X" + s1, "", 1, "", "", "", "", false, false, false, false, false},
        {"S" + s1, "", 1, "FEN001", "Stock order", "", "", true, true, false, false, false},
        {"C" + c1 + " PO-7781", "  -  Parts for customer account ref: ABB001", 2, "", "Cust. A/c: ABB001",
         "Abbott Office Supplies", "PO-7781", false, false, false, true, true},
        {"A" + c1, "  -  Parts for customer account ref: ABB001", 2, "", "Cust. A/c: ABB001", "Abbott Office Supplies",
         "", false, false, false, true, true},
        {"N", "  -  Parts for customer: ", 2, "", "", "", "", false, false, true, true, false},
        {"N" + name40 + " 01632 960123" + std::string(8, ' ') + "REF-9", "  -  Parts for customer: Walk-in Wilson", 2,
         "", "Walk-in Wilson", "Walk-in Wilson", "REF-9", false, false, true, true, false},
        {"JJOB0042", "  -  Parts for job ref: JOB0042", 3, "", "Job: JOB0042", "", "", false, false, false, false,
         false},
        {"K     101", "", 1, "GRE002", "Stock order", "", "", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        po_order_create* w = open(c.code);
        ASSERT_NE(w, nullptr);
        // The form is asked for as po_order_create but carries a layout suffix in its own name, so
        // code that compares names has to allow for it.
        EXPECT_EQ(w->name(), "po_order_create_2");
        EXPECT_EQ(w->caption(), base + c.suffix);
        EXPECT_EQ(w->order().type, c.type);
        EXPECT_EQ(text(*w, "txt_supplier"), c.supplier);
        EXPECT_EQ(text(*w, "txt_desc"), c.desc);
        EXPECT_EQ(text(*w, "txt_cust_name"), c.cust_name);
        EXPECT_EQ(text(*w, "txt_cust_ref"), c.cust_ref);
        auto& pgf = w->get<forms::PageFrame>("pgf");
        EXPECT_EQ(pgf.page(1).enabled(), c.pages);
        EXPECT_EQ(w->get<forms::Button>("cmd_build_up").enabled(), c.build_up);
        EXPECT_EQ(!(*w)["txt_cust_name"].read_only(), c.name_editable);
        EXPECT_EQ(!(*w)["txt_cust_ref"].read_only(), c.ref_editable);
        EXPECT_EQ(w->get<forms::Button>("cmd_customer").enabled(), c.account);
        EXPECT_EQ(w->help_line(), "New Purchase Order");
        // Each window is left before the next one opens, so every case starts without a window
        // from the case before.
        cancel(*w);
        EXPECT_FALSE(app->is_open(w));
    }
    // Ten cases from a counter of 7 end at 17. Cancelling does not give a number back, so
    // abandoned orders leave gaps.
    EXPECT_EQ(counter(), 7 + static_cast<int64_t>(std::size(cases)));  // each new order took its number
}

// The first quantity is the maximum less the stock. Where the item lacks nothing, the line still
// gets a quantity of 1.
TEST_F(PoEntryWindow, AnItemsOrderStartsWithWhatTheItemLacks) {
    po_order_create* w = open("K     101");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->order().lines.row(1).qty, Decimal(6));  // maximum 10, in stock 4
    EXPECT_EQ(text(*w, "txt_s1"), "BOLT");
    EXPECT_EQ(text(*w, "txt_d1"), "Bolt M6");
    cancel(*w);
    db::Cursor& st = ds->get("sc_st");
    st.go_top();
    // With 12 in stock against a maximum of 10 the difference is -2, and the order has to start
    // with 1 instead. The change works only on a new opening, hence the cancel before it.
    st.replace("st_qty_stk", Value(Decimal(12)));
    w = open("K     101");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->order().lines.row(1).qty, Decimal(1));
    cancel(*w);
}

TEST_F(PoEntryWindow, AStoredOrderIsLoadedAndHeldUntilItsWindowCloses) {
    set(ST::po_number_taken, Value(Decimal(2)));
    // Taken after the setting above was changed, because ac_st holds the settings as well as the
    // counter. Taken earlier, the comparison at the end would fail on the test's own write.
    const std::string before = snapshot({"po_th", "po_td", "sc_st", "ac_st"});
    // The code is passed here at its stored width, while the second opening below uses the bare
    // "P5". Both have to reach the same order, or the second would not meet the lock.
    po_order_create* first = open("P" + order_code("5"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caption(), po_caption);
    EXPECT_FALSE(first->order().is_new);
    EXPECT_EQ(caption(*first, "lbl_pcode"), "5");
    EXPECT_EQ(text(*first, "txt_supplier"), "FEN001");
    EXPECT_TRUE(first->get<forms::PageFrame>("pgf").page(1).enabled());
    EXPECT_EQ(text(*first, "txt_s2"), "A3 PAPER");
    EXPECT_EQ(text(*first, "txt_d1"), "Copier paper, 80gsm");
    EXPECT_EQ(amount_of((*first)["txt_a1"].value()), Decimal::parse("32.50"));
    EXPECT_EQ(caption(*first, "lbl_goods"), "44.70");
    EXPECT_EQ(caption(*first, "lbl_row12"), "12");

    // A second opening of the same order is refused while the first keeps the lock.
    EXPECT_EQ(open("P5"), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Purchase Order record in use by another form or user?    ");
    EXPECT_EQ(ui.last_message()->message.title, "Record locked");
    EXPECT_TRUE(app->is_open(first));
    // The close box asks the same question as the Cancel button, so its answer has to be queued
    // first here too.
    ui.expect_message(abandon(*first), forms::Answer::Yes);
    app->close(*first);  // the close box runs Cancel
    EXPECT_FALSE(app->is_open(first));
    // Picked in a list: the drill-down opens the same window on it.
    db::Cursor& th = ds->select("po_th");
    // The index is set before the search, and the search leaves the cursor on the order. The
    // drill-down is handed no order code, so this selected record is what tells it which order to
    // open.
    th.set_order(data::po_th::by_code);
    ASSERT_TRUE(th.seek_exact(order_code("5")));
    EXPECT_EQ(frame::show_transaction(frame::Ctx{*app, *ds, "test"}), "");
    auto* again = dynamic_cast<po_order_create*>(app->front());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->order().pcode, order_code("5"));
    cancel(*again);
    EXPECT_EQ(snapshot({"po_th", "po_td", "sc_st", "ac_st"}), before);  // nothing written, not even the counter
}

// Each refusal gives exactly one message and returns no window. The final comparison includes the
// counter: although numbers are taken at opening in this set-up, a refused opening uses none up.
TEST_F(PoEntryWindow, RefusedOpeningsTellWhyAndLeaveNoWindow) {
    struct Case {
        std::string code, message, title;
    };
    // The two not-found texts for items mark different steps: 999 and the empty number have no
    // master record, while 102 has one but lacks its stock record. P6 exists but has status 2.
    const Case cases[] = {
        {"P99", "Purchase Order not found?    ", "Lookup failure"},
        {"P6", "Already on order?    ", "P/O Already Created"},
        {"K     999", "Stock item not found?  ", "Lookup failed"},
        {"K", "Stock item not found?  ", "Lookup failed"},
        {"K     102", "Stock item details not found?  ", "Lookup failed"},
    };
    const std::string before = snapshot({"po_th", "po_td", "sc_st", "ac_st"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ui.clear_messages();
        EXPECT_EQ(open(c.code), nullptr);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].message.text, c.message);
        EXPECT_EQ(ui.messages()[0].message.title, c.title);
    }
    // Held by another workstation.
    {
        // Held in a named variable so that it lives to the end of the block. An unnamed result
        // would be destroyed at the end of its statement, before the opening that has to meet the
        // lock.
        auto holder = acc::testing::held_elsewhere(app->environment().folders(), data::po_th::by_code, order_code("5"));
        ui.clear_messages();
        EXPECT_EQ(open("P5"), nullptr);
        EXPECT_EQ(ui.message_texts(),
                  std::vector<std::string>{"Purchase Order record in use by another form or user?    "});
    }
    EXPECT_EQ(snapshot({"po_th", "po_td", "sc_st", "ac_st"}), before);
}

// As po_order_details an order of any status is shown read only and held by nobody.
TEST_F(PoEntryWindow, AnOrderOnOrderIsShownReadOnlyWithoutALock) {
    // With the currency on file, a disabled OK below can only come from the view mode. Without it
    // the button would be off in any case and the check would prove nothing.
    add_base_currency();
    const std::string before = snapshot({"po_th", "po_td", "sc_st", "ac_st"});
    // Under this name the parameter is the order code alone, without a mode letter in front.
    auto* w = dynamic_cast<po_order_create*>(app->doform("po_order_details", {Value(order_code("6"))}));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->caption().ends_with("  (VIEW ONLY)"));
    EXPECT_EQ(w->order().pcode, order_code("6"));
    EXPECT_TRUE(w->get<forms::TextBox>("txt_q1").read_only());
    EXPECT_TRUE(w->get<forms::TextBox>("txt_supplier").read_only());
    for (const char* b : {"cmd_ok", "cmd_print_order", "cmd_build_up", "cmd_cancel_order", "cmd_ins1"})
        EXPECT_FALSE((*w)[b].enabled()) << b;
    auto* second = dynamic_cast<po_order_create*>(app->doform("po_order_details", {Value(order_code("6"))}));
    ASSERT_NE(second, nullptr) << "no lock keeps a second one out";
    // No answer is queued for either window: a view has nothing to abandon, so Cancel closes it at
    // once.
    app->click((*second)["cmd_cancel"]);  // no question
    app->click((*w)["cmd_cancel"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(snapshot({"po_th", "po_td", "sc_st", "ac_st"}), before);
}

// Cancel on an order made from a sales order asks whether to mark it cancelled and
// leaves either way, the edits unsaved.
TEST_F(PoEntryWindow, CancelOnAnOrderFromASalesOrderMayMarkItCancelled) {
    db::Cursor& th = ds->get("po_th");
    th.set_order(data::po_th::by_code);
    ASSERT_TRUE(th.seek_exact(order_code("5")));
    th.replace("th_type", Value(Decimal(from_sales_order)));
    // No comes first because it leaves the order as it was, so that it can be opened a second
    // time. After Yes the order is cancelled, which ends the sequence.
    for (auto [answer, status] : {std::pair{forms::Answer::No, not_yet_on_order}, {forms::Answer::Yes, cancelled}}) {
        po_order_create* w = open("P" + order_code("5"));
        ASSERT_NE(w, nullptr);
        // An edit is made in each pass, so that the description read back afterwards shows that
        // neither answer saves it.
        ASSERT_TRUE(app->set_value_as_user((*w)["txt_d1"], Value("Changed")));
        ui.expect_message("Mark this Purchase Order as 'Cancelled'?  ", answer);
        app->click((*w)["cmd_cancel"]);
        EXPECT_FALSE(app->is_open(w));
        const std::optional<OrderHeader> h = po_read_order(app->book(*ds), order_code("5"));
        EXPECT_EQ(h->status, status);
        EXPECT_TRUE(text::rtrim(po_read_lines(app->book(*ds), order_code("5"))[0].desc).ends_with("Copier paper, 80gsm"));
    }
}

// OK on an order made from a sales order: answered No the cost line stays as it was;
// answered Yes the order goes on order and the cost line counts the line's quantity once.
TEST_F(PoEntryWindow, OkOnAnOrderFromASalesOrderCountsItsLineOnTheCostLineOnce) {
    // The currency is needed for OK to be enabled at all, and the cost line table is created here
    // because the common set-up does not have it.
    add_base_currency();
    create("so_tc");
    db::Cursor& th = ds->get("po_th");
    th.set_order(data::po_th::by_code);
    ASSERT_TRUE(th.seek_exact(order_code("5")));
    // The order and the cost line meet through two codes: the sales order in the header and the
    // item code on the order line below. The delivery date is set because it is expected to arrive
    // on the cost line.
    th.replace({{"th_type", Value(Decimal(from_sales_order))}, {"th_ocode", Value("     SO1")},
                {"th_ddate", Value(d(2025, 3, 28))}});
    db::Cursor& td = ds->get("po_td");
    td.set_order(data::po_td::by_order_line);
    ASSERT_TRUE(td.seek_exact(order_code("5") + line_text(1)));
    td.replace("td_icode", Value("      C1"));
    db::Cursor& tc = ds->open("so_tc");
    tc.append({{"tc_ocode", Value("     SO1")}, {"tc_icode", Value("      C1")}, {"tc_status", Value(Decimal(2))},
               {"tc_qty_ord", Value(Decimal(1))}});
    // Packs five fields into one string in the order purchase order, date, status, supplier and
    // quantity. An empty date comes out as eight blanks, which is the gap in the first expected
    // value. The refresh is needed because the window writes the line, not this cursor.
    const auto cost_line = [&] {
        tc.go_top();
        tc.refresh();
        return text::trim(tc.text("tc_pcode")) + "|" + tc.date("tc_rdate").dtos() + "|" +
               tc.number("tc_status").to_string(0) + "|" + text::trim(tc.text("tc_acode")) + "|" +
               tc.number("tc_qty_ord").to_string(2);
    };
    // No runs first and leaves the order open for the second pass. With Yes the quantity goes from
    // 1 to 1 + 10 = 11; counted twice it would be 21. That the order was already saved once under
    // No must add nothing.
    for (auto [answer, expected] : {std::pair{forms::Answer::No, std::string("|        |2||1.00")},
                                    {forms::Answer::Yes, "5|20250328|4|" + text::trim(s1) + "|11.00"}}) {
        po_order_create* w = open("P" + order_code("5"));
        ASSERT_NE(w, nullptr);
        ui.expect_message(on_order_question, answer);
        app->click((*w)["cmd_ok"]);
        EXPECT_FALSE(app->is_open(w));
        EXPECT_EQ(cost_line(), expected);
    }
    EXPECT_EQ(po_read_order(app->book(*ds), order_code("5"))->status, on_order);
    acc::testing::expect_stock_consistent(app->environment());
}

// What each state of the supplier field shows and allows: the enable table (an empty
// field leaves OK as it was; a currency not on file keeps OK and Print Order disabled).
TEST_F(PoEntryWindow, TheSupplierFieldDecidesWhatTheOrderAllows) {
    // Sets up one supplier for each state: Fenwick in order, Greystone with status 3, and Holt
    // with status 2 and a currency that has no record. Holt shows that status 2 alone does not
    // stop an order; only its currency keeps OK and Print Order off.
    add_base_currency();
    db::Cursor& pl = ds->get("pl_ac");
    pl.set_order(data::pl_ac::by_number);
    ASSERT_TRUE(pl.seek_exact(text::pad_right("GRE002", 8)));
    pl.replace("ac_status", Value(Decimal(3)));
    ASSERT_TRUE(pl.seek_exact(text::pad_right("FEN001", 8)));
    // The leading blank in the reference is there on purpose: the label has to show "HX-42"
    // without it.
    pl.replace({{"ac_tel2", Value("01632 960555")}, {"ac_accref", Value(" HX-42")}});
    add_supplier("HOL003", "Holt Timber");
    ASSERT_TRUE(pl.seek_exact(text::pad_right("HOL003", 8)));
    pl.replace({{"ac_status", Value(Decimal(2))}, {"ac_tel1", Value("0161 1")}, {"ac_tel2", Value("0161 2")},
                {"ac_curr", Value("USD")}});
    // The help text the supplier's name carries while it works as a link. The table's last column
    // checks that the text is present exactly when a usable supplier is shown.
    const std::string linked = "Suppliers account name. Click to view/edit supplier details.";
    struct Case {
        const char* first;  // typed before, when not empty
        const char* typed;
        bool left;          // the field may be left
        const char *name, *tel, *ref;
        bool ok, print, docs, build, pages, preview, link;
    };
    // The first two rows end in the same empty field but differ in OK: after Fenwick it stays
    // enabled, after an unknown supplier it stays disabled. A stopped supplier can be left in the
    // field and previewed but not ordered from; an unknown one may not be left at all.
    const Case cases[] = {
        {"FEN001", "", true, "[None selected.  Please select a supplier.]", "", "", true, false, false, false, false,
         false, false},
        {"NOBODY", "", true, "[None selected.  Please select a supplier.]", "", "", false, false, false, false, false,
         false, false},
        {"", "fen001", true, "Fenwick Paper Mills", "01632 960555", "HX-42", true, true, true, true, true, true, true},
        {"", "HOL003", true, "Holt Timber", "0161 1 or 0161 2", "", false, false, true, true, true, true, true},
        {"", "GRE002", true, "[STOPPED] Greystone Logistics", "", "", false, false, false, false, false, true, false},
        {"", "NOBODY", false, "[supplier not found?]", "", "", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then '" + c.typed + "'");
        po_order_create* w = open("");
        ASSERT_NE(w, nullptr);
        // The result is not checked here, since one of the values typed first is refused by design
        // and only its effect on the next entry matters.
        if (*c.first) app->set_value_as_user((*w)["txt_supplier"], Value(c.first));
        EXPECT_EQ(app->set_value_as_user((*w)["txt_supplier"], Value(c.typed)), c.left);
        EXPECT_EQ(caption(*w, "lbl_supplier_name"), c.name);
        EXPECT_EQ(caption(*w, "lbl_tel"), c.tel);
        EXPECT_EQ(caption(*w, "lbl_ref"), c.ref);
        EXPECT_EQ((*w)["cmd_ok"].enabled(), c.ok);
        EXPECT_EQ((*w)["cmd_print_order"].enabled(), c.print);
        EXPECT_EQ((*w)["documentoutput1"].enabled(), c.docs);
        EXPECT_EQ((*w)["cmd_docs"].enabled(), c.docs);
        EXPECT_EQ((*w)["cmd_build_up"].enabled(), c.build);
        EXPECT_EQ(w->get<forms::PageFrame>("pgf").page(1).enabled(), c.pages);
        EXPECT_EQ((*w)["cmd_preview_order"].enabled(), c.preview);
        EXPECT_EQ((*w)["lbl_supplier_name"].help_text() == linked, c.link);
        // Drops the window without going through Cancel, so no answer has to be queued.
        app->release_all();
    }
    // A customer's order never offers the build from stock.
    po_order_create* w = open("C" + c1);
    ASSERT_NE(w, nullptr);
    app->set_value_as_user((*w)["txt_supplier"], Value("FEN001"));
    EXPECT_TRUE((*w)["cmd_print_order"].enabled());
    EXPECT_FALSE((*w)["cmd_build_up"].enabled());
    app->release_all();
}

TEST_F(PoEntryWindow, WithoutTaxTheGridHasNoTaxColumnAndOnlyItsTotalLine) {
    po_order_create* w = open("S" + s1);
    ASSERT_NE(w, nullptr);
    // Measured on a window with tax, before the company is changed, as the width to compare
    // against.
    const int with_tax = (*w)["txt_p1"].width();
    cancel(*w);
    // The first window is already closed at this point; the test looks at the changed layout on a
    // newly opened one.
    change_company(*app, [](frame::CompanyContext& c) { c.app_notax = true; });
    w = open("S" + s1);
    ASSERT_NE(w, nullptr);
    for (const char* hidden : {"txt_t1", "txt_t12", "lbl_heading6", "cmd_tax_analysis", "lbl_goods", "lbl_goods_caption",
                               "lbl_tax", "lbl_tax_caption"})
        EXPECT_FALSE((*w)[hidden].visible()) << hidden;
    EXPECT_TRUE((*w)["lbl_total"].visible());
    // The analysis codes take the tax codes' room.
    const forms::Control &p = (*w)["txt_p7"], &t = (*w)["txt_t7"];
    // Row 7 is taken as the sample. The box has to be wider than before and end exactly where the
    // hidden tax box ends, so the grid keeps its right edge and shows no gap.
    EXPECT_GT(p.width(), with_tax);
    EXPECT_EQ(p.left() + p.width(), t.left() + t.width());
    cancel(*w);
}

TEST_F(PoEntryWindow, SuppliersFoundAreOfferedAgainToAUserWithAutocompleteOn) {
    create("ac_au");
    // The first index selects the kind of code: 3 governs the supplier field, while a later test
    // uses 1 and 5 for the boxes in the grid. The user's setting is in place before the window
    // opens.
    app->user.autocomp(3, 1) = Value(1);
    po_order_create* w = open("");
    ASSERT_NE(w, nullptr);
    auto& supplier = w->get<forms::TextBox>("txt_supplier");
    // A code that is not found is typed first, and the suggestions must then hold the found one
    // alone. Moving the focus to another control after each entry makes the field be left and
    // entered again.
    for (const char* typed : {"NOPE", "FEN001"}) {
        app->set_value_as_user(supplier, Value(typed));
        app->set_focus((*w)["cmd_help"]);
    }
    app->set_focus(supplier);
    EXPECT_EQ(supplier.suggestions(), std::vector<std::string>{"FEN001"});
    cancel(*w);
}

}  // namespace
}  // namespace acc::purchase

namespace acc::purchase {
namespace {

// Lines typed into a new order of Fenwick (BOLT's part code B-6, list cost 2.50).
class PoEntryLines : public PoEntryWindow {
protected:
    // The part record gets its cost before the window opens. The search key is the supplier's code
    // followed by the part code at its full width of 20; an unpadded part code would not match
    // exactly.
    void SetUp() override {
        PoEntryWindow::SetUp();
        db::Cursor& mc = ds->get("sc_mc");
        mc.set_order(data::sc_mc::by_supplier_part);
        ASSERT_TRUE(mc.seek_exact(s1 + text::pad_right("B-6", 20)));
        mc.replace({{"mc_pcost", Value(Decimal::parse("2.50"))}, {"mc_costper", Value(Decimal(1))}});
        // The tax code is stored with a leading blank, " 1", yet the tests type "1" and expect it
        // to be found.
        for (auto [type, code, desc] : {std::tuple{"T", " 1", "Standard"}, {"R", "PARTS", "Parts bought"}})
            ds->get("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}});
        w = open("S" + s1);
        ASSERT_NE(w, nullptr);
    }
    // Some tests close the window themselves, and gtest runs this even when SetUp has failed. So
    // the pointer and the open state are both checked before Cancel is tried.
    void TearDown() override {
        if (w && app->is_open(w)) cancel(*w);
        PoEntryWindow::TearDown();
    }
    // Types as a user would, with the field's checks run, and returns whether the field may be
    // left. False means the entry was refused.
    bool type(const std::string& box, Value v) { return app->set_value_as_user((*w)[box], std::move(v)); }
    po_order_create* w = nullptr;
};

// Follows one line through entry: the supplier's own part code finds the item, the part record
// gives the cost, and 4 x 2.50 = 10.00 goes into the amount and the goods total. The closing
// comparison shows that all this stays in memory until the order is saved.
TEST_F(PoEntryLines, ACodeTypedOnARowFillsAndCostsItsLine) {
    const std::string before = snapshot({"po_th", "po_td", "sc_st", "sc_mc", "ac_st"});
    EXPECT_TRUE(type("txt_q1", Value(Decimal(4))));
    // Typed in lower case, and as the supplier's part code, not the item's own. The box keeps the
    // part code in capitals while the description comes from the item.
    EXPECT_TRUE(type("txt_s1", Value("b-6")));
    EXPECT_EQ(text(*w, "txt_s1"), "B-6");
    EXPECT_EQ(text(*w, "txt_d1"), "Bolt M6");
    EXPECT_EQ(amount_of((*w)["txt_e1"].value()), Decimal::parse("2.50"));
    EXPECT_EQ(amount_of((*w)["txt_a1"].value()), Decimal::parse("10.00"));
    EXPECT_EQ(w->order().lines.row(1).cmeth, "D");
    EXPECT_EQ(caption(*w, "lbl_goods"), "10.00");
    // The cost each typed over: the amount follows; a negative cost is told and becomes 0.
    EXPECT_TRUE(type("txt_e1", Value(Decimal::parse("3.00"))));
    EXPECT_EQ(amount_of((*w)["txt_a1"].value()), Decimal::parse("12.00"));
    ui.clear_messages();
    EXPECT_TRUE(type("txt_e1", Value(Decimal::parse("-1"))));
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{std::string(negative_cost_text)});
    EXPECT_EQ(amount_of((*w)["txt_a1"].value()), Decimal(0));
    // Tax and analysis codes: a typed code not found is refused with its message.
    ui.clear_messages();
    // A refused code returns false and keeps the user in the field. That differs from the negative
    // cost above, which is reported, set to 0 and then accepted.
    EXPECT_FALSE(type("txt_t1", Value("9")));
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{"VAT code not found?   "});
    EXPECT_TRUE(type("txt_t1", Value("1")));
    EXPECT_EQ(w->help_line(), "VAT details:\nDescription: Standard");
    ui.clear_messages();
    EXPECT_FALSE(type("txt_p1", Value("nope")));
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{"Purchase analysis code not found?    "});
    EXPECT_TRUE(type("txt_p1", Value("parts")));
    EXPECT_EQ(snapshot({"po_th", "po_td", "sc_st", "sc_mc", "ac_st"}), before);  // entering writes nothing
}

TEST_F(PoEntryLines, TheTaxAnalysisIsHandedToItsWindowAsAValue) {
    type("txt_q1", Value(Decimal(4)));
    type("txt_s1", Value("B-6"));
    type("txt_t1", Value("1"));
    EXPECT_EQ((*w)["cmd_tax_analysis"].caption(), "VATAnl");
    // The checks inside the handler run only if the window opens. Without this flag a shortcut
    // that did nothing would let the test pass.
    bool shown = false;
    // The handler is registered before the key is pressed, because the window runs modally inside
    // that key press. It has to close the window itself, which the click on OK does.
    ui.on_modal("sl_tran_invoice_basic_tax", [&](forms::Form& f) {
        shown = true;
        ASSERT_EQ(f.params().size(), 6u);  // one code in use
        EXPECT_EQ(f.params()[0].text(), " 1");
        EXPECT_EQ(f.params()[1].number(), Decimal::parse("10.00"));
        app->click(f["cmd_ok"]);
    });
    app->press_key(*w, 'a', forms::mod::alt);
    EXPECT_TRUE(shown);
}

// An unknown item is a question, because it may be a new one, while an item without stock data is
// a plain refusal. Yes puts "NEW" in the line as its item code and fills in nothing else.
TEST_F(PoEntryLines, UnknownAndDatalessItemsAreAskedAboutOrRefused) {
    ui.expect_message("Stock item does not exist in database, is this a new item?   ", forms::Answer::No);
    EXPECT_FALSE(type("txt_s1", Value("WIDGET")));
    ui.expect_message("Stock item does not exist in database, is this a new item?   ", forms::Answer::Yes);
    EXPECT_TRUE(type("txt_s1", Value("WIDGET")));
    EXPECT_EQ(w->order().lines.row(1).scode, "NEW");
    EXPECT_EQ(text(*w, "txt_d1"), "");  // nothing else filled
    ui.clear_messages();
    EXPECT_FALSE(type("txt_s2", Value("GHOST")));
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{"Stock item exists, but details not found?   "});
}

TEST_F(PoEntryLines, InsertAtLine999AndInputIntoRow1000AreRefused) {
    type("txt_d1", Value("First"));
    type("txt_d2", Value("Second"));
    app->click((*w)["cmd_ins1"]);
    EXPECT_EQ(text(*w, "txt_d1"), "");
    EXPECT_EQ(text(*w, "txt_d2"), "First");
    app->click((*w)["cmd_del1"]);
    EXPECT_EQ(text(*w, "txt_d1"), "First");
    // Scrolled to the end: the last row on view is row 1,000.
    for (int k = 0; k < last_offset; ++k) app->mouse_wheel((*w)["txt_d1"], -1, forms::PointerEvent{});
    EXPECT_EQ(caption(*w, "lbl_row12"), "1000");
    ui.clear_messages();
    EXPECT_FALSE(type("txt_d12", Value("Too far")));
    EXPECT_EQ(ui.message_texts().size(), 1u);
    EXPECT_FALSE(w->order().lines.row(1000).in_use());
    EXPECT_TRUE(type("txt_d11", Value("Line 999")));
    ui.clear_messages();
    app->click((*w)["cmd_ins1"]);
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{std::string(line_999_text)});
    EXPECT_EQ(text(*w, "txt_d11"), "Line 999");
}

TEST_F(PoEntryLines, F12WritesAStandardTextIntoTheDescriptionsBelow) {
    type("txt_d1", Value("Kept"));
    ui.answer_modal("find_purchase_order_text", Value("Deliver before noon\nto gate 3\nSign for each box"));
    app->set_focus((*w)["txt_d11"]);
    app->press_key(*w, forms::key::f12);
    EXPECT_EQ(text(*w, "txt_d11"), "Deliver before noon");
    EXPECT_EQ(text(*w, "txt_d12"), "to gate 3");
    EXPECT_EQ(text::rtrim(w->order().lines.row(13).desc), "Sign for each box");  // out of view
    EXPECT_EQ(w->focus(), &(*w)["txt_d11"]);                                     // the cursor stays
    EXPECT_EQ(text(*w, "txt_d1"), "Kept");
    // At the end of the array the lines past 999 are not written, and the user is told.
    for (int k = 0; k < last_offset; ++k) app->mouse_wheel((*w)["txt_d1"], -1, forms::PointerEvent{});
    ui.answer_modal("find_purchase_order_text", Value("One\nTwo\nThree"));
    ui.clear_messages();
    app->set_focus((*w)["txt_d10"]);  // line 998
    app->press_key(*w, forms::key::f12);
    EXPECT_EQ(text::rtrim(w->order().lines.row(999).desc), "Two");
    EXPECT_FALSE(w->order().lines.row(1000).in_use());
    EXPECT_EQ(ui.message_texts(),
              std::vector<std::string>{"1 line(s) of the text found no room below line 999 and were not added.  "});
}

// Two texts are on file under different code types, and only the one of the order type may be
// listed. The stored text is broken by a carriage return and line feed, and it has to arrive as
// two descriptions with no stray character left in them.
TEST_F(PoEntryLines, TheOrderTextPickerListsOnlyTheOrdersTexts) {
    ds->get("ac_cd").append({{"cd_type", Value(order_text_code_type)}, {"cd_code", Value("GATE")},
                             {"cd_desc", Value("Gate delivery")}, {"cd_text", Value("Deliver to gate 3\r\nSign")}});
    ds->get("ac_cd").append({{"cd_type", Value("G")}, {"cd_code", Value("TERMS")}, {"cd_desc", Value("Sales text")}});
    ui.on_modal("find_purchase_order_text", [&](forms::Form& f) {
        auto& picker = static_cast<find_purchase_order_text&>(f);
        // A row of the list is the code padded to ten characters followed by the description.
        EXPECT_EQ(picker.list().rows(), (std::vector<std::string>{"GATE      Gate delivery"}));
        app->select_row(picker.list(), 1);
    });
    app->set_focus((*w)["txt_d1"]);
    app->press_key(*w, forms::key::f12);
    EXPECT_EQ(text(*w, "txt_d1"), "Deliver to gate 3");
    EXPECT_EQ(text(*w, "txt_d2"), "Sign");
}

TEST_F(PoEntryLines, BlankRowsArePassedOverAndTheRowsRunOnAtBothEnds) {
    // The focus is asked for in a field that means nothing on a blank row, and the window sends it
    // on. A quantity, a code or a description makes the row count as filled, as the note typed
    // into row 3 does further down.
    app->set_focus((*w)["txt_p3"]);  // a blank row: on to the next row's quantity
    EXPECT_EQ(w->focus(), &(*w)["txt_q4"]);
    EXPECT_EQ(w->help_line().substr(0, 33), "Type in quantity required.  If yo");
    app->set_focus((*w)["txt_a5"]);
    EXPECT_EQ(w->focus(), &(*w)["txt_q6"]);
    type("txt_d3", Value("A note"));  // no longer blank: its codes take the cursor
    app->set_focus((*w)["txt_t3"]);
    EXPECT_EQ(w->focus(), &(*w)["txt_t3"]);
    EXPECT_EQ(w->help_line(), "Type in VAT code.  If you leave blank a window will popup to allow you to select a code.");
    app->set_focus((*w)["txt_e12"]);  // row 12 blank: the rows run on one line
    EXPECT_EQ(w->focus(), &(*w)["txt_q12"]);
    EXPECT_EQ(caption(*w, "lbl_row1"), "2");
    // The up arrow in row 1's quantity brings the line before into view; the cursor stays.
    app->set_focus((*w)["txt_q1"]);
    app->press_key(*w, forms::key::up);
    // A move to the next field straight after the arrow ends back in the quantity. This is how the
    // cursor stays although the view has moved.
    app->set_focus((*w)["txt_s1"]);
    EXPECT_EQ(w->focus(), &(*w)["txt_q1"]);
    EXPECT_EQ(caption(*w, "lbl_row1"), "1");
}

// Help depends on what the pointer is over and on what the row holds. A heading gives the same
// text as its column, and a stock code box explains itself while blank but describes the item once
// one is entered.
TEST_F(PoEntryLines, TheHelpLineFollowsThePointerAndAltLettersPressTheirButtons) {
    const std::string quantity =
        "Quantity of items to be ordered.  This may be whole units, or you may specify a fraction to 2 decimal places. "
        "Useful for liquids, etc.";
    app->mouse_enter((*w)["txt_q3"]);
    EXPECT_EQ(w->help_line(), quantity);
    app->mouse_enter((*w)["lbl_heading2"]);
    EXPECT_EQ(w->help_line(), quantity);
    app->mouse_enter((*w)["txt_t5"]);
    EXPECT_EQ(w->help_line(), "VAT code.");
    app->mouse_enter((*w)["txt_s1"]);
    EXPECT_EQ(w->help_line().substr(0, 40), "If you enter a valid Stock Code, the ite");
    type("txt_s1", Value("BOLT"));  // its part record for Fenwick: B-6
    app->mouse_enter((*w)["txt_s1"]);
    EXPECT_EQ(w->help_line(), "Stock Code/SKU:  " + text::pad_right("BOLT", 20) + "\nDescription:  " +
                                  text::pad_right("Bolt M6", 45) + "\nSupplier Stock Code:  " + text::pad_right("B-6", 20));
    // The pointer over the window itself, not over a control, clears the line.
    app->mouse_move(*w);
    EXPECT_EQ(w->help_line(), "");
    // Alt with Shift is no shortcut; Alt+C alone is Cancel.
    app->press_key(*w, 'c', forms::mod::alt | forms::mod::shift);
    EXPECT_TRUE(app->is_open(w));
    ui.expect_message(abandon(*w), forms::Answer::Yes);
    app->press_key(*w, 'c', forms::mod::alt);
    EXPECT_FALSE(app->is_open(w));
}

// The window of that name (or of that name and a layout suffix) opened last, if any.
forms::Form* opened(forms::Runtime& app, const std::string& name) {
    // Walks the stack and returns the first match. Pass the full window name: the underscore test
    // accepts anything that follows it, so "sc_stock" would also match "sc_stock_details".
    for (forms::Form* f : app.stack())
        if (f->name() == name || f->name().starts_with(name + "_")) return f;
    return nullptr;
}

TEST_F(PoEntryLines, RightClicksOpenTheDetailsOfWhatTheLineHoldsForUsersWhoMaySeeThem) {
    type("txt_q1", Value(Decimal(4)));
    type("txt_s1", Value("B-6"));
    type("txt_p1", Value("PARTS"));
    type("txt_t1", Value("1"));
    type("txt_d2", Value("A note"));
    struct Case {
        const char* field;
        char stock_digit;
        const char* window;  // nullptr: nothing opens
        std::string param;
    };
    const Case cases[] = {
        {"txt_s1", '0', "sc_stock_details", "     101"},
        {"txt_d1", '2', "sc_stock_details", "     101"},
        {"txt_s1", '3', nullptr, ""},  // no access to stock
        {"txt_d1", '3', nullptr, ""},
        {"txt_s2", '0', nullptr, ""},  // a text line: no item
        {"txt_d2", '0', nullptr, ""},
        {"txt_p1", '3', "app_details_purchase_code", "PARTS   "},
        {"txt_t1", '3', "app_details_tax_code", " 1"},
        {"txt_p2", '0', nullptr, ""},
        {"txt_t2", '0', nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " with stock access " + c.stock_digit);
        // The profile is changed while the window is open and takes effect on the next
        // right-click. The hint label checked at the end goes by the digit found at opening.
        change_company(*app, [&](frame::CompanyContext& co) { co.user_profile[5] = c.stock_digit; });
        // Where nothing should open, an unchanged stack size is the proof. It is read anew in each
        // case, after the form of the case before was released.
        const size_t before = app->stack().size();
        app->right_click((*w)[c.field]);
        if (!c.window) {
            EXPECT_EQ(app->stack().size(), before);
            continue;
        }
        forms::Form* f = opened(*app, c.window);
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->params().empty());
        EXPECT_EQ(text_of(f->params()[0]), c.param);
        app->release(*f);
    }
    // The hint of the right-click is shown only to a user who may see stock.
    EXPECT_TRUE((*w)["lbl_right_click"].visible());  // read at opening: digit "0"
    cancel(*w);
    change_company(*app, [](frame::CompanyContext& co) { co.user_profile[5] = '3'; });
    // Opened again because the hint's visibility is settled at opening. TearDown then closes this
    // second window.
    w = open("S" + s1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE((*w)["lbl_right_click"].visible());
}

TEST_F(PoEntryLines, TheAOfALineWhoseAnalysisWasOpenedStaysBoldWithItsLine) {
    type("txt_q3", Value(Decimal(2)));
    type("txt_s3", Value("B-6"));
    // Lists the rows whose A is bold, each number followed by a blank, so "3 " means row 3 alone
    // and an empty string none.
    auto bold = [&] {
        std::string rows;
        for (int r = 1; r <= visible_rows; ++r)
            if (w->get<forms::Label>("lbl_anal" + std::to_string(r)).font_bold()) rows += std::to_string(r) + " ";
        return rows;
    };
    app->click((*w)["shp_anal1"]);  // a blank line: nothing opens, nothing marked
    EXPECT_EQ(opened(*app, "sc_stock_analysis"), nullptr);
    app->click((*w)["lbl_anal3"]);
    forms::Form* analysis = opened(*app, "sc_stock_analysis");
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(text_of(analysis->params().at(0)), "     101");
    app->release(*analysis);
    EXPECT_EQ(bold(), "3 ");
    app->click((*w)["cmd_ins2"]);
    EXPECT_EQ(bold(), "4 ");
    // In the names of the arrows, down1 and up2 move a page of twelve lines, while down2 and up1
    // move four. The pair used here therefore returns to the starting view.
    app->click((*w)["shp_scroll_down1"]);
    EXPECT_EQ(bold(), "");
    app->click((*w)["shp_scroll_up2"]);
    EXPECT_EQ(bold(), "4 ");
    app->click((*w)["cmd_del4"]);  // the line gone, its mark with it
    EXPECT_EQ(bold(), "");
}

TEST_F(PoEntryLines, TheFOfARowFindsAnItemAndTheCursorGoesToWhatTheLineLacks) {
    app->mouse_enter((*w)["shp_find2"]);
    EXPECT_EQ(w->help_line(), "Single left click to locate a stock item.");
    // The answer is what the picker returns when the F is clicked; it is queued in advance because
    // the click runs the picker to its end.
    ui.answer_modal("find_stock_item", Value("BOLT"));
    app->click((*w)["shp_find2"]);
    EXPECT_EQ(text(*w, "txt_s2"), "BOLT");
    EXPECT_EQ(text(*w, "txt_d2"), "Bolt M6");
    EXPECT_EQ(w->focus(), &(*w)["txt_p2"]);  // BOLT has no analysis code
    // F8 in a description presses the row's F; a cancelled picker leaves the cursor in
    // the stock code.
    ui.answer_modal("find_stock_item", Value(""));
    app->set_focus((*w)["txt_d3"]);
    app->press_key(*w, forms::key::f8);
    EXPECT_EQ(w->focus(), &(*w)["txt_s3"]);
    EXPECT_EQ(text(*w, "txt_s3"), "");
}

TEST_F(PoEntryLines, TheArrowsScrollFourLinesOrAPageWithinTheArrayAndLightUpUnderThePointer) {
    // The line number shown in row 1, read anew at each call, stands for the scroll position.
    auto first = [&] { return caption(*w, "lbl_row1"); };
    // The first two clicks are made at the top and change nothing. From there the view goes 1 to
    // 5, a page on to 17, a page back to 5 and four lines back to 1.
    for (auto [arrow, shows] : {std::pair{"shp_scroll_up1", "1"}, {"shp_scroll_up2", "1"}, {"shp_scroll_down2", "5"},
                                {"shp_scroll_down1", "17"}, {"shp_scroll_up2", "5"}, {"shp_scroll_up1", "1"}}) {
        SCOPED_TRACE(arrow);
        app->click((*w)[arrow]);
        EXPECT_EQ(first(), shows);
    }
    for (int k = 0; k < 984; ++k) app->mouse_wheel((*w)["txt_q1"], -1, forms::PointerEvent{});
    EXPECT_EQ(first(), "985");
    app->click((*w)["shp_scroll_down1"]);
    EXPECT_EQ(first(), "989");  // the last page: lines 989 to 1,000
    app->click((*w)["shp_scroll_down2"]);
    EXPECT_EQ(first(), "989");

    auto& arrow = w->get<forms::Control>("shp_scroll_down1");
    // The colour sits on the arrow's first child and not on the arrow itself. The cast is to a
    // reference, so a child of another kind throws and does not return a wrong colour.
    auto colour = [&] { return dynamic_cast<forms::Shape&>(*arrow.children().front()).border_colour(); };
    app->mouse_enter(arrow);
    EXPECT_EQ(w->help_line(), "Left click to scroll purchase order details down one page (12 lines).  When the mouse "
                              "pointer is over the body of the Purchase Order you can also use the mouse wheel.");
    EXPECT_EQ(colour(), ui::scroll_arrow::highlight_colour);
    // Row 12's quantity, its F and the page's background put the arrows back.
    for (const char* back : {"txt_q12", "lbl_find12", "lbl_find_hint"}) {
        SCOPED_TRACE(back);
        // The arrow is lit again in each pass. Otherwise the second and third control would be
        // tested on an arrow that was already back to normal.
        app->mouse_enter(arrow);
        app->mouse_enter((*w)[back]);
        app->mouse_move((*w)[back]);
        EXPECT_EQ(colour(), ui::scroll_arrow::normal_colour);
    }
    app->mouse_enter(arrow);
    app->mouse_move(w->get<forms::PageFrame>("pgf").page(1));
    EXPECT_EQ(colour(), ui::scroll_arrow::normal_colour);
    EXPECT_EQ(w->help_line(), "");
}

// The retail price goes by the same rules as the cost: a negative entry is reported and becomes 0,
// and the field is left all the same. On a blank row the cursor is sent on to the next quantity.
TEST_F(PoEntryLines, TheRetailEachIsKeptRefusedBelowZeroAndPassedOverOnABlankRow) {
    type("txt_q1", Value(Decimal(1)));
    type("txt_s1", Value("B-6"));
    EXPECT_TRUE(type("txt_b1", Value(Decimal::parse("4.99"))));
    EXPECT_EQ(w->order().lines.row(1).sell, Decimal::parse("4.99"));
    ui.clear_messages();
    EXPECT_TRUE(type("txt_b1", Value(Decimal(-1))));
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{"The 'Retail Each' can not be less than zero.  "});
    EXPECT_EQ(w->order().lines.row(1).sell, Decimal(0));
    EXPECT_TRUE((*w)["txt_b1"].value().is_null());  // 0 shows blank
    app->set_focus((*w)["txt_b3"]);
    EXPECT_EQ(w->focus(), &(*w)["txt_q4"]);
    app->set_focus((*w)["txt_b12"]);  // row 12: the rows run on one line first
    EXPECT_EQ(w->focus(), &(*w)["txt_q12"]);
    EXPECT_EQ(caption(*w, "lbl_row1"), "2");
    // Its decimals from the settings, read at opening.
    for (auto [decimals, mask] : {std::pair{0, "999999999999"}, {6, "99999.999999"}}) {
        set(ST::po_sell_decimals, Value(Decimal(decimals)));
        // The window is closed and opened in each pass because the mask is fixed at opening. Both
        // masks are 12 characters wide, so more decimals leave fewer places before the point.
        cancel(*w);
        w = open("S" + s1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->get<forms::TextBox>("txt_b5").input_mask(), mask);
    }
}

// Four entries are made and two are remembered. The unknown item accepted as new and the refused
// analysis code must not be offered later.
TEST_F(PoEntryLines, CodesFoundAreOfferedAgainToAUserWithAutocompleteOn) {
    create("ac_au");
    // Only these two kinds are switched on. The supplier field goes by kind 3, so it has to stay
    // without suggestions although a supplier was entered.
    for (int kind : {1, 5}) app->user.autocomp(kind, 1) = Value(1);
    type("txt_q1", Value(Decimal(1)));
    type("txt_s1", Value("bolt"));
    ui.expect_message("Stock item does not exist in database, is this a new item?   ", forms::Answer::Yes);
    type("txt_s2", Value("WIDGET"));  // a new item: not a code found
    type("txt_q1", Value(Decimal(1)));
    EXPECT_FALSE(type("txt_p1", Value("NOPE")));
    type("txt_p1", Value("PARTS"));
    app->set_focus((*w)["txt_q2"]);
    auto& s3 = w->get<forms::TextBox>("txt_s3");
    app->set_focus(s3);
    EXPECT_EQ(s3.suggestions(), std::vector<std::string>{"BOLT"});
    // Row 3 must not be blank, or the focus asked for below would be sent on to the quantity of
    // row 4 and the box would never be entered.
    type("txt_d3", Value("Note"));
    auto& p3 = w->get<forms::TextBox>("txt_p3");
    app->set_focus(p3);
    EXPECT_EQ(p3.suggestions(), std::vector<std::string>{"PARTS"});
    // Kinds left off offer nothing.
    app->set_focus(w->get<forms::TextBox>("txt_supplier"));
    EXPECT_TRUE(w->get<forms::TextBox>("txt_supplier").suggestions().empty());
}

}  // namespace
}  // namespace acc::purchase

namespace acc::purchase {
namespace {

// The Details page of a new order of Fenwick, with the currencies GBP and EUR and a
// department on file.
class PoEntryDetails : public PoEntryWindow {
protected:
    // The value on a currency record is its rate. ZAR is given 0 on purpose, to test that a
    // currency without a usable rate is treated like one that is not on file.
    void SetUp() override {
        PoEntryWindow::SetUp();
        for (auto [type, code, desc, value] : {std::tuple{"C", "GBP", "Pound sterling", "1"}, {"C", "EUR", "Euro", "1.2"},
                                               {"C", "ZAR", "Rand", "0"}, {"D", "SALES", "Sales office", "0"}})
            ds->get("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                                     {"cd_value", Value(Decimal::parse(value))}});
        w = open("S" + s1);
        ASSERT_NE(w, nullptr);
        // The fields these tests type into are on the details page, so it is brought to the front
        // first.
        ASSERT_TRUE(app->activate_page(w->get<forms::PageFrame>("pgf"), "page_details"));
    }
    void TearDown() override {
        if (w && app->is_open(w)) cancel(*w);
        PoEntryWindow::TearDown();
    }
    bool type(const std::string& box, Value v) { return app->set_value_as_user((*w)[box], std::move(v)); }
    // A field is marked by its background colour. A control may have no colour of its own, so the
    // comparison is made on the optional, and an unset colour counts as not marked.
    bool marked(const char* box) {
        return (*w)[box].back_colour() == std::optional<forms::Colour>(frame::mandatory_colour);
    }
    po_order_create* w = nullptr;
};

// An unknown currency is accepted into the field but marked, and the rate falls back to 1.
// Emptying the field is no error: it brings back the base currency and its plain heading.
TEST_F(PoEntryDetails, TheCurrencyGivesTheRateAndAnUnknownOneIsMarked) {
    EXPECT_EQ(text(*w, "txt_currency"), "GBP");  // the supplier's
    EXPECT_FALSE(marked("txt_currency"));
    EXPECT_TRUE(type("txt_currency", Value("eur")));
    EXPECT_EQ(caption(*w, "lbl_currency_desc"), "Euro");
    EXPECT_EQ(w->order().rate, Decimal::parse("1.2"));
    EXPECT_EQ(caption(*w, "lbl_currency_flag"), "EUR");
    EXPECT_EQ(caption(*w, "lbl_retail_heading"), "Retail (GBP)");  // the retail stays in the base currency
    EXPECT_EQ(w->help_line().substr(0, 38), "Exchange rate for this currency is 1.2");
    for (const char* unknown : {"XYZ", "ZAR"}) {  // not on file; a rate of 0
        SCOPED_TRACE(unknown);
        EXPECT_TRUE(type("txt_currency", Value(unknown)));
        EXPECT_TRUE(marked("txt_currency"));
        EXPECT_EQ(caption(*w, "lbl_currency_desc"), "Currency?");
        EXPECT_FALSE((*w)["lbl_currency_flag"].visible());
        EXPECT_EQ(caption(*w, "lbl_retail_heading"), "Retail (GBP)");  // left as it was
        EXPECT_EQ(w->order().rate, Decimal(1));
    }
    EXPECT_TRUE(type("txt_currency", Value("")));  // emptied: the base currency again
    EXPECT_EQ(text(*w, "txt_currency"), "GBP");
    EXPECT_FALSE((*w)["lbl_currency_flag"].visible());
    EXPECT_EQ(caption(*w, "lbl_retail_heading"), "Retail Each");
}

// Two kinds of fault are kept apart here. A missing date or an unknown department is marked and
// the user may go on, while a date outside the account periods is refused and keeps the focus.
TEST_F(PoEntryDetails, DatesDepartmentAndAddressesAreCheckedAndFilled) {
    EXPECT_EQ(caption(*w, "lbl_oday"), "Friday");  // 14 March 2025, the working date
    EXPECT_TRUE(type("txt_odate", Value()));
    EXPECT_EQ(caption(*w, "lbl_oday"), "DATE REQUIRED!!!");
    EXPECT_TRUE(marked("txt_odate"));
    // The company has no account period for it: told, and the focus stays.
    ui.clear_messages();
    // The weekday beside the field is updated although the date is refused, as the next check but
    // one shows.
    EXPECT_FALSE(type("txt_ddate", Value(d(2025, 3, 17))));
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{"Date invalid.  No account periods exist for this date.  "});
    EXPECT_EQ(caption(*w, "lbl_dday"), "Monday");
    EXPECT_TRUE(type("txt_ddate", Value()));
    // This text ends in two exclamation marks and the one for the order date in three; the
    // captions are compared exactly.
    EXPECT_EQ(caption(*w, "lbl_dday"), "DATE REQUIRED!!");
    EXPECT_TRUE(type("txt_dept", Value("nowhere")));
    EXPECT_EQ(caption(*w, "lbl_dept_desc"), "Department?");
    EXPECT_TRUE(marked("txt_dept"));
    ui.answer_modal("find_department", Value("SALES"));
    app->click((*w)["cmd_find_dept"]);
    EXPECT_EQ(caption(*w, "lbl_dept_desc"), "Sales office");
    EXPECT_EQ(text::rtrim(w->order().dept), "SALES");
    // A customer's name and address as the delivery address; the deliver-to codes stay.
    ui.answer_modal("find_customer", Value("ABB001"));
    app->click((*w)["cmd_find_cust_addr"]);
    EXPECT_TRUE(text_of((*w)["edt_daddr"].value()).starts_with("Abbott Office Supplies\r"));
    // The field holds a single blank after an address was taken over from a customer.
    EXPECT_EQ(w->order().dcs, " ");
    ui.answer_modal("find_customer", Value(""));  // cancelled: unchanged
    app->click((*w)["cmd_find_cust_addr"]);
    EXPECT_TRUE(w->order().daddr.starts_with("Abbott Office Supplies\r"));
}

// The authoriser by reference: the name, or a mark, beside it and the limit on the help
// line; a leaver is marked and still kept. The picker lists the authorisers only.
TEST_F(PoEntryDetails, TheAuthoriserIsCheckedWithItsLimitAndALeaverIsMarked) {
    // The real picker is registered, so that its own selection of employees is tested and not a
    // scripted answer.
    registry.register_form_class<sales::find_employee>("find_employee");
    db::Cursor& ed = ds->get("em_ed");
    // The four cover both edges. With a working date of 14 March, a leaving date of the 13th makes
    // a leaver and one of the 14th does not. The limits of 0 decide who is missing from the
    // picker.
    for (auto [id, ref, first, left, limit] :
         {std::tuple{"       1", "JSMITH", "Jane", Date(), "12500"}, {"       2", "AJONES", "Alan", Date(), "0"},
          std::tuple{"       3", "OLD", "Olive", d(2025, 3, 13), "900"}, {"       4", "LATER", "Len", d(2025, 3, 14), "0"}})
        ed.append({{"ed_id", Value(id)}, {"ed_ref", Value(ref)}, {"ed_fname", Value(first)}, {"ed_lname", Value("Shaw")},
                   {"ed_edate", Value(left)}, {"ed_purch", Value(Decimal::parse(limit))}});
    struct Case {
        const char* typed;
        const char* caption;
        bool marked;
        const char* id;
        const char* help;  // nullptr: the help line is left
    } cases[] = {
        {"jsmith", "Jane Shaw", false, "       1",
         "Buyer Jane Shaw has a maximum purchase authorization limit of 12,500.00 (GBP)"},
        {"AJONES", "Alan Shaw", false, "       2", "Buyer Alan Shaw has a zero limiit on his/her purchase authorization?"},
        {"OLD", "Not a current employee?", true, "       3", nullptr},  // left the day before the working date
        {"LATER", "Len Shaw", false, "       4", "Buyer Len Shaw has a zero limiit on his/her purchase authorization?"},
        {"NOBODY", "Authorized?", true, "        ", nullptr},
        {"", "", false, "        ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A dash is put on the help line first. Where the table expects no help text, finding the
        // dash again shows that the line was left alone and not merely emptied.
        w->set_help_line("-");
        EXPECT_TRUE(type("txt_auth", Value(c.typed)));
        EXPECT_EQ(caption(*w, "lbl_auth_name"), c.caption);
        EXPECT_EQ(marked("txt_auth"), c.marked);
        // The order keeps the employee's number, not the reference typed. A leaver's number is
        // kept although the field is marked; an unknown or empty reference leaves eight blanks.
        EXPECT_EQ(w->order().auth_by, c.id);
        EXPECT_EQ(w->help_line(), c.help ? c.help : "-");
    }
    std::vector<std::string> listed;
    ui.on_modal("find_employee", [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("list1");
        for (const std::string& r : list.rows()) listed.push_back(text::trim(r));
        // Row 2 is OLD, so the leaver is chosen on purpose. The list holds the two employees with
        // a limit above zero and leaves out the two with 0.
        app->select_row(list, 2);
    });
    app->click((*w)["cmd_find_id1"]);
    EXPECT_EQ(listed, (std::vector<std::string>{"JSMITH    Jane Shaw", "OLD       Olive Shaw"}));
    EXPECT_EQ(text(*w, "txt_auth"), "OLD");
    EXPECT_EQ(w->order().auth_by, "       3");
    EXPECT_EQ(w->focus(), &(*w)["txt_auth_on"]);
}

// A stored order shows its authoriser's reference, checked as it loads.
TEST_F(PoEntryWindow, AStoredOrdersAuthoriserIsShownByReference) {
    // Here the header stores the number 7 while the box shows JSMITH, so the loading has to go
    // from number to reference, the reverse of typing it.
    ds->get("em_ed").append({{"ed_id", Value("       7")}, {"ed_ref", Value("JSMITH")}, {"ed_fname", Value("Jane")},
                             {"ed_lname", Value("Smith")}, {"ed_purch", Value(Decimal(100))}});
    db::Cursor& th = ds->get("po_th");
    th.set_order(data::po_th::by_code);
    ASSERT_TRUE(th.seek_exact(order_code("5")));
    th.replace("th_auth_by", Value("       7"));
    po_order_create* w = open("P" + order_code("5"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(*w, "txt_auth"), "JSMITH");
    EXPECT_EQ(caption(*w, "lbl_auth_name"), "Jane Smith");
    EXPECT_EQ(w->order().auth_by, "       7");
    cancel(*w);
}

// A customer's delivery address; the alternative supplier address in the supplier's
// name label until it is emptied again.
TEST_F(PoEntryDetails, ACustomersDeliveryAddressAndTheAlternativeSupplierAddress) {
    // The second address line is empty on purpose: it has to be left out of the joined address and
    // not appear as a blank line.
    ds->get("sl_da").append({{"da_dcode", Value("      41")}, {"da_acode", Value(c1)}, {"da_name", Value("Abbott Depot")},
                             {"da_addr1", Value("Unit 4")}, {"da_addr2", Value("")}, {"da_addr3", Value("Hull")},
                             {"da_pcode", Value("HU1 1AA")}});
    ui.answer_modal("find_customer", Value("ABB001"));
    std::vector<Value> asked;
    // Plays the user in the delivery picker: it notes the parameters, sets the result and only
    // then releases the form. The parameter checked below is the customer's account code, although
    // the first picker returned the reference.
    ui.on_modal("find_customer_delivery", [&](forms::Form& f) {
        asked = f.params();
        f.return_value = Value("      41");
        app->release(f);
    });
    app->click((*w)["cmd_find_cust_del_addr"]);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(text_of(asked[0]), c1);
    EXPECT_EQ(w->order().daddr, "Abbott Depot\rUnit 4\rHull\rHU1 1AA\r");
    EXPECT_EQ(w->order().dcs, " ");
    ui.answer_modal("find_customer", Value("ABB001"));
    // Two pickers run one after the other, so both need an answer. An empty one from the second
    // has to leave the earlier address as it is.
    ui.answer_modal("find_customer_delivery", Value(""));  // no address chosen: unchanged
    app->click((*w)["cmd_find_cust_del_addr"]);
    EXPECT_EQ(w->order().daddr, "Abbott Depot\rUnit 4\rHull\rHU1 1AA\r");

    // Registers a handler for the address window and then clicks the button that opens it, once
    // per call. The caption is checked because the window's name belongs to an invoice form, used
    // here for another purpose.
    auto alternative = [&](const std::string& typed) {
        ui.on_modal("pl_tran_invoice_address", [&](forms::Form& f) {
            EXPECT_EQ(f.caption(), "Alternative Supplier Address");
            app->set_value_as_user(f["edt_address"], Value(typed));
            app->click(f["cmd_ok"]);
        });
        app->click((*w)["cmd_alt_address"]);
    };
    alternative("Fenwick Mills (North)\r\nMill Road\r\n");
    // The line break at the end is dropped and the one inside is kept. The label below shows the
    // first line of the address in place of the supplier's name.
    EXPECT_EQ(w->order().altaddr, "Fenwick Mills (North)\r\nMill Road");
    EXPECT_EQ(caption(*w, "lbl_supplier_name"), "Fenwick Mills (North) (SEE ALTERNATIVE ADDRESS)");
    alternative("");
    EXPECT_EQ(w->order().altaddr, "");
    EXPECT_EQ(caption(*w, "lbl_supplier_name"), "Fenwick Paper Mills");
}

TEST_F(PoEntryLines, OkPutsANewOrderOnOrderAndCancelAsksBeforeLeaving) {
    const std::string before = snapshot({"po_th", "po_td", "sc_st", "sc_mc"});
    // No to the question keeps the window open, and the rest of the test goes on in it.
    ui.expect_message("Abandon this new Purchase Order?     ", forms::Answer::No);
    app->click((*w)["cmd_cancel"]);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(snapshot({"po_th", "po_td", "sc_st", "sc_mc"}), before);

    EXPECT_FALSE((*w)["cmd_ok"].enabled()) << "the supplier's currency is not on file";
    add_base_currency();
    // The same supplier is entered again because adding the currency record does not by itself
    // enable OK. The check runs when the field is entered.
    ASSERT_TRUE(type("txt_supplier", (*w)["txt_supplier"].value()));
    ASSERT_TRUE((*w)["cmd_ok"].enabled());
    ASSERT_TRUE(type("txt_q1", Value(Decimal(4))));
    ASSERT_TRUE(type("txt_s1", Value("b-6")));
    ui.expect_message(on_order_question, forms::Answer::Yes);
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    db::Cursor& th = ds->get("po_th");
    // In record order the last row is the one appended last, so this finds the new order without
    // knowing its number. The comparison with order 6 rules out that nothing was appended.
    th.set_order(db::record_order);
    th.refresh();
    ASSERT_TRUE(th.go_bottom());
    const std::string pcode = th.text("th_pcode");
    EXPECT_NE(pcode, order_code("6"));
    EXPECT_EQ(th.integer(data::po_th::th_status), on_order);
    EXPECT_EQ(th.text("th_acode"), s1);
    EXPECT_EQ(th.number("th_cvalue"), Decimal::parse("10.00"));
    const std::vector<OrderLine> lines = po_read_lines(app->book(*ds), pcode);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].scode, "     101");
    EXPECT_EQ(lines[0].qty_ord, Decimal(4));
    db::Cursor& st = ds->get("sc_st");
    st.go_top();
    st.refresh();
    // The 4 ordered are now counted as on order for the item, which follows from the Yes to the
    // question. The total of 10.00 above is 4 x 2.50.
    EXPECT_EQ(st.number("st_qty_pop"), Decimal(4));
    acc::testing::expect_stock_consistent(app->environment());
}

TEST_F(PoEntryWindow, OkSavesAStoredOrderNotOnOrderAndWithNoSupplierClosesUnsaved) {
    add_base_currency();
    po_order_create* w = open("P" + order_code("5"));
    ASSERT_NE(w, nullptr);
    // Here No does not mean that nothing is saved: the order is written with its update date and
    // both lines but stays at its old status.
    ui.expect_message(on_order_question, forms::Answer::No);
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    db::Cursor& th = ds->get("po_th");
    th.set_order(data::po_th::by_code);
    ASSERT_TRUE(th.seek_exact(order_code("5")));
    th.refresh();
    EXPECT_EQ(th.integer(data::po_th::th_status), not_yet_on_order);
    EXPECT_EQ(th.date("th_udate"), d(2025, 3, 14));
    EXPECT_EQ(po_read_lines(app->book(*ds), order_code("5")).size(), 2u);
    // Saved again, the order opens again; not on order, nothing is on order.
    w = open("P" + order_code("5"));
    ASSERT_NE(w, nullptr);
    cancel(*w);

    // The counter's table is left out, because opening a new order takes a number in this set-up
    // even if nothing is saved.
    const std::string before = snapshot({"po_th", "po_td", "sc_st", "sc_mc"});
    w = open("");
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_ok"]);  // no question: nothing to save
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(snapshot({"po_th", "po_td", "sc_st", "sc_mc"}), before);
    acc::testing::expect_stock_consistent(app->environment());
}

// Orders saved through the window by another user's program, killed with SIGKILL at
// random moments: every order on file is whole (its two lines as its header counts
// them) and the item's quantity on order is what the orders on order hold (the stock
// and purchase checks as the test ends).
TEST_F(PoEntryWindow, SavesThroughTheWindowKilledAtRandomLeaveEachOrderWholeOrAbsent) {
    // The parent lets a child process save orders one after another and kills it at an arbitrary
    // point, four times over. What the files hold afterwards is then read and checked. Orders may
    // be missing, but none may be there in part.
    add_base_currency();
    db::Cursor& mc = ds->get("sc_mc");
    mc.set_order(data::sc_mc::by_supplier_part);
    ASSERT_TRUE(mc.seek_exact(s1 + text::pad_right("B-6", 20)));
    mc.replace({{"mc_pcost", Value(Decimal::parse("2.50"))}, {"mc_costper", Value(Decimal(1))}});
    const frame::CompanyContext company = app->company();
    // The fixed seed gives the same series of delays on each run, though where the kill falls
    // still depends on the machine's timing.
    std::mt19937 random(79);
    int saved_before_kill = 0;
    for (int round = 0; round < 4; ++round) {
        // The child writes one byte here after its first complete save, and the parent waits for
        // it, so each round has at least one saved order before the kill.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(gate[0]);
            try {
                // The child builds its own interface, registry and session. From the parent's
                // application it takes only the folder path and the date, so its saves do not go
                // through the tables the parent already had open when it forked.
                forms::ScriptedUi ui2;
                forms::Registry reg2;
                register_purchase_windows(reg2);
                reg2.register_form_class<sales::sl_tran_invoice_basic_tax>("sl_tran_invoice_basic_tax");
                frame::Session other(ui2, reg2);
                other.program.system_path = app->program.system_path;
                other.set_company_for_test(company);
                other.apply_folders();
                other.user.who = "OTHER";
                other.program.date = app->program.date;
                // Far more orders than the short delay is meant to allow, so that the child is
                // still saving when the kill arrives.
                for (int i = 0; i < 500; ++i) {
                    forms::Form* w = other.doform("po_order_create", {Value("S" + s1)});
                    if (!w) break;
                    other.set_value_as_user((*w)["txt_q1"], Value(Decimal(4)));
                    other.set_value_as_user((*w)["txt_s1"], Value("b-6"));
                    // The same item on both lines, 4 and 2, makes 6 for an order. The sum checked
                    // at the end shows an order that lost a line or part of one.
                    other.set_value_as_user((*w)["txt_q2"], Value(Decimal(2)));
                    other.set_value_as_user((*w)["txt_s2"], Value("b-6"));
                    ui2.expect_message(on_order_question, forms::Answer::Yes);
                    other.click((*w)["cmd_ok"]);
                    // A window still open means the save did not go through, so the child stops
                    // before it reports anything. With no byte written, the count in the parent
                    // exposes the failure.
                    if (other.is_open(w)) break;
                    if (i == 0) (void)!::write(gate[1], "x", 1);
                }
            } catch (...) {
            }
            // Leaves without running destructors of static objects or exit handlers, which the
            // child inherited from the test program. Returning instead would run the rest of the
            // tests a second time in the child.
            _exit(0);
        }
        // The parent closes its copy of the writing end. Otherwise the read below would wait for
        // ever if the child ended without writing, since the pipe would never count as closed.
        close(gate[1]);
        char x;
        if (::read(gate[0], &x, 1) == 1) ++saved_before_kill;
        // A delay of 0 to 40 milliseconds after the first save, so that the kill can fall at
        // different stages of a later one.
        usleep(std::uniform_int_distribution<int>(0, 40000)(random));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that the next round and the final check do not
        // run beside a process that may still be writing.
        waitpid(pid, &status, 0);
        close(gate[0]);
    }
    EXPECT_EQ(saved_before_kill, 4) << "each child saved an order through the window before it was killed";
    // A new session reads the tables, separate from the cursors the parent opened before the
    // children wrote to them.
    db::DataSession r(app->environment());
    db::Cursor& th = r.open("po_th");
    int on_file = 0;
    for (th.go_top(); !th.eof(); th.skip()) {
        const std::string code = th.text("th_pcode");
        // The two orders of the fixture have other lines and states and are passed over.
        if (code == order_code("5") || code == order_code("6")) continue;
        ++on_file;
        EXPECT_EQ(th.integer("th_status"), on_order) << code;
        // With two lines in the order th_nlcode has to stand at 3, one above the number of lines.
        // A header and lines that were not written together would show up here.
        EXPECT_EQ(th.integer("th_nlcode"), 3) << code;
        const std::vector<OrderLine> lines = po_read_lines(app->book(r), code);
        ASSERT_EQ(lines.size(), 2u) << code;
        EXPECT_EQ(lines[0].qty_ord + lines[1].qty_ord, Decimal(6)) << code;
    }
    // Four rounds with at least one finished save each give a minimum of 4. There is no upper
    // limit, because how many more were saved depends on the timing.
    EXPECT_GE(on_file, 4);
    acc::testing::expect_stock_consistent(app->environment());
}

}  // namespace
}  // namespace acc::purchase
