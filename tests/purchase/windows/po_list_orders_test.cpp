// The purchase order list driven as a user would: the filter, date, rights and slot 79
// cases in one table (rows, count, total, the buttons a click enables, the caption), the
// windows a row opens, deleting (asked, refused, the quantity on order kept), the date
// picker's suspended reloads, the type and date checks, the spreadsheet copy, the
// 100,000-row cap; and the invoice status window.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "platform/db/database.h"
#include "purchase/po_records.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/po_list_orders.h"
#include "support/sales_fixture.h"
#include "support/stock_check.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
namespace ST = data::ac_st;

// Orders 1 to 9 of the sales fixture's suppliers; BOLT is on order on orders 2 and 9.
class PoListWindow : public SalesLedgerTest {
protected:
    // Stands in for the windows that the list opens. Init writes the window name and its
    // parameters, separated by spaces, to the fixture's opened list, which is held by reference so
    // that the tests can read it. Parameters are counted from 1 and reading stops at the first
    // null, so anything after a null would not be recorded.
    struct Recorder : forms::Form {
        Recorder(std::vector<std::string>& got, std::string name) : Form("recorder"), got_(got), name_(std::move(name)) {}
        bool Init() override {
            std::string s = name_;
            for (size_t n = 1; !param(n).is_null(); ++n) s += " " + text_of(param(n));
            got_.push_back(s);
            return true;
        }
        std::vector<std::string>& got_;
        std::string name_;
    };

    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        // These names are registered after the purchase windows so that opening one creates a
        // Recorder. po_order_invoice is not among them, so the tests that open it work with the
        // actual window.
        for (const char* n : {"po_order_create_1", "po_order_create_2", "po_order_receive_1", "po_order_receive_2",
                              "po_order_details_1", "po_order_details_2", "pl_account_details_1", "pl_account_details_2",
                              "pl_account_details_basic_1", "pl_account_details_basic_2"})
            registry.add(n, [this, n] { return std::make_unique<Recorder>(opened, n); });
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"po_th", "po_td", "po_qr", "sc_sf", "sc_st", "ac_st"}) {
            create(t);
            ds->open(t);
        }
        // allow_delete goes to its setting by record number, so the table must be filled before it
        // is called below.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 502;) st.append({{"st_num", Value(Decimal(0))}});
        allow_delete("Y");
        rights('0');
        // Fixes the default date range. The window proposes 1 March 2024 as its start, which
        // leaves out order 4 (January 2024) and order 9 (June 2023) unless dates are ignored.
        app->program.date = d(2025, 3, 14);
        ds->get("sc_sf").append({{"sf_scode", Value(bolt)}, {"sf_sku", Value("BOLT")}, {"sf_desc", Value("Bolt M6")}});
        // The 15 on order is the sum of the two lines added below, 10 on order 2 and 5 on order 9.
        // Change a line and this figure must follow, or the stock check in TearDown fails.
        ds->get("sc_st").append({{"st_scode", Value(bolt)}, {"st_qty_pop", Value(Decimal(15))}});
        struct O {
            int status;
            Date date;
            std::string acode;
        };
        // The position gives the order number, so status 9 belongs to order 7 and status 0 to
        // order 8. Order 8 appears in no expected list, not even in the one for every status of
        // all dates.
        const O orders[] = {{1, d(2025, 3, 1), s1},  {2, d(2025, 3, 5), s2},  {3, d(2025, 2, 10), s1},
                            {4, d(2024, 1, 15), s1}, {5, d(2025, 3, 2), s1},  {6, d(2025, 3, 3), s2},
                            {9, d(2025, 3, 4), s1},  {0, d(2025, 3, 4), s1},  {2, d(2023, 6, 1), s2}};
        // Each value is 10.25 times the order number, so a total shows which orders were added up:
        // 3, 6 and 2 give 11 x 10.25 = 112.75.
        for (int i = 0; i < 9; ++i)
            order(i + 1, orders[i].status, orders[i].date, orders[i].acode, Decimal::parse("10.25") * Decimal(i + 1));
        line(2, bolt, "10", "0");
        line(9, bolt, "5", "1");  // invoiced in part: never deleted
    }
    // Checks the stock figures after every test in this fixture, while the environment still
    // exists. A test that adds or removes order lines must therefore leave st_qty_pop in step with
    // them.
    void TearDown() override {
        acc::testing::expect_stock_consistent(app->environment());
        SalesLedgerTest::TearDown();
    }

    void order(int n, int status, Date date, const std::string& acode, const Decimal& value) {
        ds->get("po_th").append({{"th_pcode", Value(order_code(std::to_string(n)))}, {"th_status", Value(Decimal(status))},
                                 {"th_instat", Value(Decimal(1))}, {"th_acode", Value(acode)},
                                 {"th_type", Value(Decimal(1))}, {"th_odate", Value(date)},
                                 {"th_desc", Value("Order " + std::to_string(n))}, {"th_value", Value(value)},
                                 {"th_curr", Value("GBP")}});
    }
    // The line number is fixed at 1, so this suits orders with a single line. It does not touch
    // sc_st; the quantity on order there has to be set to match.
    void line(int n, const std::string& scode, const char* qty, const char* invoiced) {
        ds->get("po_td").append({{"td_pcode", Value(order_code(std::to_string(n)))}, {"td_line", Value(line_text(1))},
                                 {"td_lcode", Value(line_code_text(1))}, {"td_scode", Value(scode)},
                                 {"td_qty_ord", Value(Decimal::parse(qty))}, {"td_qty_inv", Value(Decimal::parse(invoiced))},
                                 {"td_desc", Value("BOLT")}, {"td_curr", Value("GBP")}});
    }
    void allow_delete(const char* yes) {
        db::Cursor& st = ds->get("ac_st");
        // The setting's constant serves twice, as the record to go to and as the source of the
        // field to replace.
        st.go(ST::po_delete_on_order);
        st.replace(ST::po_delete_on_order.field_name(), Value(yes));
    }
    // The user's purchase order digit (8) and purchase ledger digit (4).
    void rights(char orders, char ledger = '0') {
        change_company(*app, [&](frame::CompanyContext& c) {
            // The profile is rebuilt from zeros each time, so digits set by an earlier call do not
            // linger. Positions count from 0 here, which makes digit 8 index 7 and digit 4 index
            // 3.
            c.user_profile = std::string(100, '0');
            c.user_profile[7] = orders;
            c.user_profile[3] = ledger;
        });
    }
    po_list_orders& open() {
        forms::Form* f = app->doform("po_list_orders");
        // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(f && app->is_open(f));
        return dynamic_cast<po_list_orders&>(*f);
    }
    static forms::ListBox& list(forms::Form& w) { return w.get<forms::ListBox>("list1"); }
    static std::string label(forms::Form& w, const char* n) { return w.get<forms::Label>(n).caption(); }
    // Reads the window's own rows instead of the text in the list box, so the placeholder line of
    // an empty list does not appear here and the codes need no cutting out of columns.
    static std::vector<std::string> codes(const po_list_orders& w) {
        std::vector<std::string> out;
        for (const PoListRow& r : w.rows()) out.push_back(text::trim(r.pcode));
        return out;
    }
    // Clicks the row of the order.
    void choose(po_list_orders& w, const std::string& code) {
        // The position in rows() is taken as the position in the list box, plus one because list
        // rows count from 1. The ASSERT leaves only this helper; the calling test carries on after
        // a missing code.
        const std::vector<std::string> c = codes(w);
        const auto at = std::find(c.begin(), c.end(), code);
        ASSERT_NE(at, c.end()) << code;
        app->select_row(list(w), static_cast<int>(at - c.begin()) + 1);
        app->click(list(w));
    }
    std::string enabled(forms::Form& w) {
        std::string out;
        for (const char* b : {"cmd_details", "cmd_received", "cmd_supplier", "cmd_delete", "cmd_invoice"})
            if (w[b].enabled()) out += std::string(out.empty() ? "" : " ") + (b + 4);
        return out;
    }
    int device(const std::string& code) {
        // The report types have to be loaded before device_top and the device codes can be
        // searched. A code that is not found fails the test and gives 0, which is outside the
        // valid range starting at 1.
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == code) return i;
        ADD_FAILURE() << "no device " << code;
        return 0;
    }
    // Text of the three tables that deleting an order can touch; comparing it before and after
    // shows that a refused delete changed nothing.
    std::string tables() { return acc::testing::table_snapshot(app->environment(), {"po_th", "po_td", "sc_st"}); }

    const std::string bolt = "     101";
    std::vector<std::string> opened;
};

TEST_F(PoListWindow, FiltersDatesRightsAndTheDeleteSettingDecideRowsAndButtons) {
    struct Case {
        const char* what;
        int type;
        bool all_dates;
        Date from, to;  // blank: the window's own
        char orders_digit, ledger_digit;
        const char* slot79;
        std::vector<std::string> listed;
        std::string count, total;
        std::string click;    // the order whose row is clicked
        std::string buttons;  // enabled after the click
    };
    // A default Date is blank, which tells the loop to leave the window's own dates in place.
    const Date none;
    // Type 1 takes orders 2, 3 and 6 here; type 2 adds orders 1 and 7, type 3 also takes order 5,
    // and type 8 takes order 5 alone. Order 2 is clicked in most of the rights cases because it
    // offers all five buttons with full rights, so whatever is missing comes from the digit or
    // setting under test.
    const Case cases[] = {
        {"current orders of the last twelve months", 1, false, none, none, '0', '0', "Y", {"3", "6", "2"}, "3", "112.75",
         "2", "details received supplier delete invoice"},
        {"part received: received, no delete", 1, false, none, none, '0', '0', "Y", {"3", "6", "2"}, "3", "112.75", "3",
         "details received supplier invoice"},
        {"all but cancelled; status 9 deletable", 2, false, none, none, '0', '0', "Y", {"3", "1", "7", "6", "2"}, "5",
         "194.75", "7", "details supplier delete invoice"},
        {"every status of all dates, by code", 3, true, none, none, '0', '0', "Y",
         {"1", "2", "3", "4", "5", "6", "7", "9"}, "8", "379.25", "4", "details supplier invoice"},
        {"cancelled only, deletable", 8, false, none, none, '0', '0', "Y", {"5"}, "1", "51.25", "5",
         "details supplier delete invoice"},
        {"add rights: received, never delete", 1, false, none, none, '1', '0', "Y", {"3", "6", "2"}, "3", "112.75", "2",
         "details received supplier invoice"},
        {"view only: neither", 1, false, none, none, '2', '0', "Y", {"3", "6", "2"}, "3", "112.75", "2",
         "details supplier invoice"},
        {"slot 79 not Y: never delete", 1, false, none, none, '0', '0', "N", {"3", "6", "2"}, "3", "112.75", "2",
         "details received invoice supplier"},
        {"no purchase ledger: no supplier", 1, false, none, none, '0', '3', "Y", {"3", "6", "2"}, "3", "112.75", "2",
         "details received delete invoice"},
        {"one day", 3, false, d(2025, 3, 4), d(2025, 3, 4), '0', '0', "Y", {"7"}, "1", "71.75", "7",
         "details supplier delete invoice"},
        {"'to' before 'From': empty", 3, false, d(2025, 3, 5), d(2025, 3, 1), '0', '0', "Y", {}, "0", "0.00", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rights(c.orders_digit, c.ledger_digit);
        allow_delete(c.slot79);
        ui.clear_messages();
        po_list_orders& w = open();
        EXPECT_EQ(w.caption(), std::string("List Purchase Orders for All Suppliers") +
                                   (c.orders_digit == '2' ? "  (VIEW ONLY)" : ""));
        app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value(int64_t{c.type}));
        if (!c.from.blank()) {
            app->set_value_as_user(w["txt_from"], Value(c.from));
            app->set_value_as_user(w["txt_to"], Value(c.to));
        }
        // The date button switches to all dates and reloads by itself, so Load is pressed only
        // when the dates stay in use.
        if (c.all_dates) app->click(w["cmd_dates"]);
        else app->click(w["cmd_load"]);
        // The rows in the list's order: by date (then code), or by code for all dates.
        // (The sort of the listed codes here follows from the fixture's dates.)
        std::vector<std::string> want = c.listed;
        if (!c.all_dates) {
            // Dates: 3 (10/02), 1 (01/03), 5 (02/03), 6 (03/03), 7 (04/03), 2 (05/03).
            const std::vector<std::string> by_date = {"3", "1", "5", "6", "7", "2"};
            // The expected codes are rebuilt in date order, so the order in which a dated case
            // lists them does not matter. An order added to the fixture within the date range must
            // also be added to by_date, or it is dropped from the expectation.
            want.clear();
            for (const std::string& code : by_date)
                if (std::find(c.listed.begin(), c.listed.end(), code) != c.listed.end()) want.push_back(code);
        }
        EXPECT_EQ(codes(w), want);
        EXPECT_EQ(label(w, "lbl_count"), c.count);
        EXPECT_EQ(label(w, "lbl_total"), c.total);
        EXPECT_EQ(w["cmd_print"].enabled(), !c.listed.empty());
        EXPECT_EQ(enabled(w), "");  // nothing chosen yet
        if (c.listed.empty()) {
            // An empty result still has one row, the text saying so. Clicking it must enable
            // nothing, since there is no order behind it.
            EXPECT_EQ(list(w).row_count(), 1);
            EXPECT_EQ(list(w).row(1), "No purchase orders.");
            app->select_row(list(w), 1);
            app->click(list(w));
            EXPECT_EQ(enabled(w), "");
        } else {
            choose(w, c.click);
            std::vector<std::string> got, expected;
            // Both sides are split into words and sorted, so a case may name its buttons in any
            // order.
            for (const std::string* s : {&c.buttons}) {
                std::istringstream a(enabled(w)), b(*s);
                for (std::string x; a >> x;) got.push_back(x);
                for (std::string x; b >> x;) expected.push_back(x);
            }
            std::sort(got.begin(), got.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(got, expected);
        }
        // Closing the window lets the next case start from the default dates and mode; the dated
        // cases after the all-dates one depend on that.
        app->click(w["cmd_ok"]);
    }
}

TEST_F(PoListWindow, RowsOpenTheOrderItsReceivingSupplierAndInvoiceStatus) {
    po_list_orders& w = open();
    app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value(int64_t{3}));
    // All dates sorts by code, which puts order 1 in the first row for the text check below.
    app->click(w["cmd_dates"]);
    EXPECT_EQ(list(w).row(1).substr(0, 60), "01/03/25 FEN001   Fenwick Paper Mills  Not On Order  1      ");
    choose(w, "1");
    app->click(w["cmd_details"]);  // not yet on order: the entry window
    choose(w, "2");
    app->click(w["cmd_details"]);  // on order: receiving
    app->click(w["cmd_received"]);
    app->click(w["cmd_supplier"]);
    choose(w, "4");
    app->click(w["cmd_details"]);  // completed: the details
    // The order's status picks the window: 1 opens entry, 2 receiving, 4 the details. Entry gets
    // one parameter, "P" joined to the eight-character code, while the others get the bare code,
    // which is why the number of spaces differs.
    EXPECT_EQ(opened, (std::vector<std::string>{"po_order_create_2 P       1", "po_order_receive_2        2",
                                                "po_order_receive_2        2", "pl_account_details_2 " + s2,
                                                "po_order_details_2        4"}));
    // The chosen row is still order 4, so the double click adds a sixth entry to the five above.
    app->dbl_click(list(w));
    EXPECT_EQ(opened.size(), 6u);
    choose(w, "2");
    app->click(w["cmd_invoice"]);
    forms::Form* inv = app->find_form("po_order_invoice");
    ASSERT_TRUE(inv);
    app->click((*inv)["cmd_cancel"]);
    // An order gone since the list was read.
    db::Cursor& th = ds->get("po_th");
    // The record is removed behind the window's back, so the list still shows order 3 and the
    // lookup on the click finds nothing. Order 3 has no order line, so the stock check at the end
    // still holds.
    th.set_order(data::po_th::by_code);
    ASSERT_TRUE(th.seek_exact(order_code("3")));
    th.delete_record();
    choose(w, "3");
    app->click(w["cmd_details"]);
    EXPECT_EQ(ui.last_message()->message.text, "Purchase Order 3 not found?     ");
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
}

TEST_F(PoListWindow, DeleteAsksThenDeletesAndReloadsOrSaysItCouldNot) {
    po_list_orders& w = open();
    app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value(int64_t{3}));
    app->click(w["cmd_dates"]);
    const std::string question = "Are you sure you want to actually delete this P/O?\n\n"
                                 "(it may be better to bring up the details and then cancel it)";
    choose(w, "2");
    // The answer has to be queued before the click that raises the question.
    ui.expect_message(question, forms::Answer::No);
    app->click(w["cmd_delete"]);
    EXPECT_EQ(codes(w).size(), 8u);
    ui.expect_message(question, forms::Answer::Yes);
    // After No the row is still chosen, so the same button works again without another click in
    // the list.
    app->click(w["cmd_delete"]);
    EXPECT_EQ(codes(w), (std::vector<std::string>{"1", "3", "4", "5", "6", "7", "9"}));
    // The delete was not made through this cursor, so it must be refreshed before reading. Order 2
    // had 10 on order: 15 - 10 leaves 5.
    ds->get("sc_st").refresh();
    EXPECT_EQ(ds->get("sc_st").number("st_qty_pop"), Decimal(5));
    // Order 9 has a quantity invoiced: refused, nothing changes, the list stays.
    const std::string before = tables();
    // The button goes by the order's status, so order 9 offers Delete; the invoiced quantity is
    // found only when the delete is tried, after the question has been answered.
    choose(w, "9");
    ui.expect_message(question, forms::Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_EQ(ui.last_message()->message.text, "Purchase Order 9 could not be deleted?     ");
    EXPECT_EQ(ui.last_message()->message.title, "Delete failed");
    EXPECT_EQ(tables(), before);
    EXPECT_TRUE(w["cmd_delete"].enabled());  // not reloaded: the row stays chosen
}

TEST_F(PoListWindow, ADatePickedKeepsTheListUntilLoadIsPressed) {
    po_list_orders& w = open();
    EXPECT_EQ(codes(w), (std::vector<std::string>{"3", "6", "2"}));  // the first load, as it got the focus
    // From is the first of the month one year back: 14 March 2025 gives 1 March 2024.
    EXPECT_EQ(text_of(w["txt_from"].value()), text_of(Value(d(2024, 3, 1))));
    ui.answer_modal("find_date", Value(d(2025, 3, 3)));
    app->click(w["cmd_from"]);
    EXPECT_EQ(w["txt_from"].value(), Value(d(2025, 3, 3)));
    // Back from another window: no reload while suspended.
    forms::Form* other = app->open("po_order_details_2", {Value("x")});
    ASSERT_TRUE(other);
    // Releasing the other window gives the list the focus again, which would normally reload it.
    // Order 3 of 10 February is still listed although From is now 3 March, so no reload took
    // place.
    app->release(*other);
    EXPECT_EQ(codes(w), (std::vector<std::string>{"3", "6", "2"}));
    app->click(w["cmd_load"]);
    // The From date itself is included: order 6 is dated 3 March and stays.
    EXPECT_EQ(codes(w), (std::vector<std::string>{"6", "2"}));
    // After a load the focus reloads again.
    order(10, 2, d(2025, 3, 10), s1, Decimal(1));
    other = app->open("po_order_details_2", {Value("x")});
    app->release(*other);
    // The new order shows without Load being pressed, so the focus reload is active again. It
    // comes last because 10 March is the latest date.
    EXPECT_EQ(codes(w), (std::vector<std::string>{"6", "2", "10"}));
    // The date-mode button: all dates, the inputs read-only, and back.
    app->click(w["cmd_dates"]);
    EXPECT_EQ(w["cmd_dates"].caption(), "Use dates and show orders for the given type");
    EXPECT_TRUE(w["txt_from"].read_only());
    EXPECT_FALSE(w["cmd_to"].enabled());
    // Order 9 of 2023 returns once dates are ignored, and order 10 follows it because the codes
    // are padded on the left and so sort as numbers.
    EXPECT_EQ(codes(w), (std::vector<std::string>{"2", "3", "6", "9", "10"}));
    app->click(w["cmd_dates"]);
    EXPECT_EQ(w["cmd_dates"].caption(), "Ignore dates and show ALL orders for given type");
    EXPECT_FALSE(w["txt_to"].read_only());
    EXPECT_TRUE(w["cmd_from"].enabled());
}

TEST_F(PoListWindow, TheDateAndTypeChecksColourTheInputAndSay) {
    po_list_orders& w = open();
    // 1 January 2024 lies before the default From date of 1 March 2024. The check runs when the
    // focus leaves the input, hence the move to the type box.
    app->set_value_as_user(w["txt_to"], Value(d(2024, 1, 1)));
    app->set_focus(w["cbo_type"]);
    EXPECT_EQ(ui.last_message()->message.text, "The 'to' date must be the same or later than the 'From' date.  ");
    EXPECT_EQ(w["txt_to"].back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    app->set_value_as_user(w["txt_to"], Value(d(2025, 1, 1)));
    app->set_focus(w["cbo_type"]);
    EXPECT_NE(w["txt_to"].back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    // No entry chosen.
    ui.clear_messages();
    app->set_focus(w["cbo_type"]);
    // Index 0 means that no entry is chosen. It is set while the type box has the focus, so that
    // moving to the From date triggers the check.
    w.get<forms::ComboBox>("cbo_type").set_list_index(0);
    app->set_focus(w["txt_from"]);
    EXPECT_EQ(ui.last_message()->message.text,
              "Please click on the down arrow to the right of the input field to select from the list.    ");
    EXPECT_FALSE(w["cmd_load"].enabled());
    EXPECT_FALSE(w["cmd_dates"].enabled());
    // Over OK the check colours but says nothing.
    ui.clear_messages();
    app->set_focus(w["cbo_type"]);
    // The type is still missing at this point, so only the pointer being over OK keeps the message
    // away.
    app->mouse_enter(w["cmd_ok"]);
    app->set_focus(w["txt_from"]);
    EXPECT_TRUE(ui.messages().empty());
    app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value(int64_t{2}));
    EXPECT_TRUE(w["cmd_load"].enabled());
    EXPECT_TRUE(w["cmd_dates"].enabled());
}

TEST_F(PoListWindow, TheSpreadsheetReceivesTheHeaderAndEveryOrder) {
    output::Sheet got;
    // Takes the finished sheet in place of writing a file, and returns true to report success. got
    // is captured by reference and must live until the print is done.
    frame::report_engine(*app).delivery.xlsx_file = [&](const output::Sheet& s, const frame::SheetFormats&,
                                                        const std::string&) {
        got = s;
        return true;
    };
    po_list_orders& w = open();
    // The device is chosen by its position in the report types, which device() looks up before the
    // print button is clicked.
    ui.answer_modal("app_print_select_report", Value(device(frame::device::spreadsheet)));
    app->click(w["cmd_print"]);
    EXPECT_EQ(app->report.spreadsheet, 0);
    // Three rows come before the orders: the type in row 0 and the column headings in row 2, so
    // the orders fill rows 3 to 5. Indexes count from 0 here, unlike those of the list box.
    ASSERT_EQ(got.rows.size(), 6u);
    EXPECT_EQ(got.rows[0][0].text(), "Order type:");
    EXPECT_EQ(got.rows[0][2].text(), "Current Orders");
    EXPECT_EQ(got.rows[2][0].text(), "Ord.Date");
    EXPECT_EQ(got.rows[2][13].text(), "Authorized");
    EXPECT_EQ(got.rows[3][0].date(), d(2025, 2, 10));
    EXPECT_EQ(text::trim(got.rows[3][1].text()), "FEN001");
    EXPECT_EQ(got.rows[3][2].text(), "Fenwick Paper Mills");
    EXPECT_EQ(got.rows[3][3].text(), "Part Received");
    EXPECT_EQ(got.rows[3][4].text(), "3");
    EXPECT_EQ(got.rows[3][6].number(), Decimal::parse("30.75"));
    // The last row is order 2, the latest of the three by date.
    EXPECT_EQ(text::trim(got.rows[5][3].text()), "On Order");
    EXPECT_EQ(codes(w), (std::vector<std::string>{"3", "6", "2"}));
}

TEST_F(PoListWindow, AboveOneHundredThousandOrdersTheFirstAreListedAndTheCountTellsAll) {
    {
        db::Cursor& th = ds->get("po_th");
        // One transaction covers the whole run of appends; without the commit below the rows would
        // not be kept.
        db::Transaction tx(th.database());
        // Eight of the fixture's orders are listed already, order 8 being left out, so 99,992 more
        // make exactly 100,000. Their codes run from 1001 to 100992.
        for (int i = 1; i <= 100'000 - 8; ++i)
            th.append({{"th_pcode", Value(order_code(std::to_string(1000 + i)))}, {"th_status", Value(Decimal(6))},
                       {"th_acode", Value(s1)}, {"th_odate", Value(d(2025, 1, 1))}, {"th_value", Value(Decimal(1))}});
        tx.commit();
    }
    po_list_orders& w = open();
    app->choose_item(w.get<forms::ComboBox>("cbo_type"), Value(int64_t{3}));
    app->click(w["cmd_dates"]);  // exactly 100,000: all, no message
    EXPECT_EQ(list(w).row_count(), 100'000);
    EXPECT_EQ(label(w, "lbl_count"), "100,000");
    EXPECT_TRUE(ui.messages().empty());
    // Order 99 is number 100,001. It sorts before the bulk codes, so the cap pushes out 100992 and
    // the last row becomes 100991. The count label still gives the full number.
    order(99, 2, d(2025, 1, 2), s1, Decimal(1));
    app->click(w["cmd_load"]);
    EXPECT_EQ(list(w).row_count(), 100'000);
    EXPECT_EQ(label(w, "lbl_count"), "100,001");
    EXPECT_EQ(ui.last_message()->message.text, "Maximum number of orders (100,000) exceeded.    ");
    EXPECT_EQ(ui.last_message()->message.title, "Too much data!");
    EXPECT_EQ(codes(w).back(), "100991");  // by code: the highest code is left out
}

TEST_F(PoListWindow, TheInvoiceStatusWindowShowsTheLinesAndSetsTheStatus) {
    forms::Form* f = app->doform("po_order_invoice", {Value(order_code("9"))});
    ASSERT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
    auto& lines = f->get<forms::ListBox>("list1");
    ASSERT_EQ(lines.row_count(), 1);
    EXPECT_NE(lines.row(1).find("BOLT"), std::string::npos);
    // The last twelve characters hold the quantity invoiced, which is 1 of the 5 ordered.
    EXPECT_EQ(lines.row(1).substr(lines.row(1).size() - 12), "        1.00");
    app->set_value_as_user((*f)["opt_instat"], Value(2));
    app->click((*f)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(f));
    db::Cursor& th = ds->get("po_th");
    th.set_order(data::po_th::by_code);
    ASSERT_TRUE(th.seek_exact(order_code("9")));
    // The window stored the new status itself, so the row is read again before the check.
    th.refresh();
    EXPECT_EQ(th.integer("th_instat"), 2);
    // View only: shown, nothing to change.
    rights('2');
    f = app->doform("po_order_invoice", {Value(order_code("9"))});
    ASSERT_TRUE(f);
    EXPECT_FALSE((*f)["cmd_ok"].enabled());
    EXPECT_EQ(f->caption(), "Edit Invoice Status  (VIEW ONLY)");
    app->click((*f)["cmd_cancel"]);
    // An unknown order: said, and no window.
    EXPECT_FALSE(app->doform("po_order_invoice", {Value("  424242")}));
    EXPECT_EQ(ui.last_message()->message.text, "Purchase Order 424242 not found?     ");
}

}  // namespace
}  // namespace acc::purchase
