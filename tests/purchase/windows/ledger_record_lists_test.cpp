// The ledgers' record lists and leads opened from their menu rows as a user would: the
// fixture company's customers, suppliers, open invoices with their age, disputed
// transactions, disputes and the sales documents outside the ledger; a row opens the
// record's window, the lists page, print and say "0 ... in total" when empty; the
// account search and the transaction locator go through their pickers.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/tables_pl_po.h"
#include "frame/menu/main_menu.h"
#include "frame/window/ledger_list.h"
#include "platform/forms/registry.h"
#include "purchase/windows/pl_windows.h"
#include "sales/windows/sl_windows.h"
#include "support/printed_list.h"
#include "support/purchase_check.h"
#include "support/recorded_openings.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;

// Opens the lists through the menu and reads them as the text a user sees. The windows that a row
// leads to are recorded by name in `opened`, so a test can check which window was asked for and on
// which record.
class LedgerRecordListsTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        sales::register_sales_windows(registry);
        register_purchase_windows(registry);
        // Opening one of these windows adds a line to `opened`: its name, then its values parted
        // by bars, as in "app_dispute|||101".
        acc::testing::record_openings(
            registry, opened,
            {"sl_account_details_1", "sl_account_details_2", "sl_account_details_basic_1", "sl_account_details_basic_2",
             "pl_account_details_1", "pl_account_details_2", "pl_account_details_basic_1", "pl_account_details_basic_2",
             "app_dispute", "sl_tran_invoice_1", "sl_tran_invoice_2", "pl_tran_invoice_1", "pl_tran_invoice_2"});
        // An exception that reaches the application's error hook is turned into a test failure
        // with the place it came from, so it cannot pass unnoticed behind a window.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        create("ac_dh");
        ds->open("ac_dh");
        // A '0' in each of the 100 positions lets the lists open; the last test puts a '3' in one
        // position to close a ledger's lists. The profile is set before the menu is built.
        change_company(*app, [](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        frame::install_main_menu(*app);
        app->program.menu = true;
        app->program.menu_trad();
    }
    void TearDown() override {
        // The check runs before the base TearDown, while the environment it reads is still there.
        // It is limited to headers because tests here add and alter header records directly.
        acc::testing::expect_purchase_consistent(app->environment(), acc::testing::PurchaseCheckOptions::headers_only());
        SalesLedgerTest::TearDown();
    }
    // Chooses a bar of a ledger's menu; the list window it opened.
    forms::Form& choose(const char* pad, const char* bar, const char* window) {
        const std::vector<std::string_view> path = {pad, bar};
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a reference.
        EXPECT_TRUE(app->program.menubar->choose(*app, path)) << window;
        // The cast gives null both when no window of that name is open and when the window is no
        // LedgerList. There is then nothing to refer to, so the exception ends the test.
        auto* f = dynamic_cast<frame::LedgerList*>(app->find_form(window));
        if (!f) throw std::runtime_error(std::string(window) + ": not a record list (the placeholder?)");
        return *f;
    }
    static forms::ListBox& list(forms::Form& w) { return w.get<forms::ListBox>("list1"); }
    static std::vector<std::string> shown(forms::Form& w) {
        std::vector<std::string> v;
        // Rows count from 1, and their trailing blanks are cut. A row can thus be shorter than its
        // columns, and substr throws if it starts beyond the end.
        for (int i = 1; i <= list(w).row_count(); ++i) v.push_back(text::rtrim(list(w).visible_text(i)));
        return v;
    }
    static std::string count_line(forms::Form& w) { return w.get<forms::Label>("lbl_count").caption(); }
    // The list printed to the clipboard, from the heading's line on.
    std::vector<std::string> printed(forms::Form& w) {
        std::vector<std::string> lines;
        // Blank lines are dropped, which lets callers count the lines and take the last one as the
        // total.
        for (std::string& r : acc::testing::printed_to_clipboard(*app, ui, w.get<forms::Button>("cmd_print"),
                                                                 text::rtrim(list(w).heading())))
            if (!r.empty()) lines.push_back(std::move(r));
        return lines;
    }
    void dispute(const char* ledger, const char* dcode, const std::string& acode, const char* brief) {
        // Dispute codes are passed already padded to eight characters, such as "     101"; the
        // test that opens a dispute expects the code back as 101.
        ds->get("ac_dh").append({{"dh_dcode", Value(std::string(dcode))}, {"dh_ledger", Value(std::string(ledger))},
                                 {"dh_acode", Value(acode)}, {"dh_cdate", Value(d(2025, 2, 3))},
                                 {"dh_brief", Value(std::string(brief))}});
    }
    // The references of a ledger's open invoices, as the ledger holds them.
    std::vector<std::string> open_invoice_refs(const char* table) {
        std::vector<std::string> refs;
        db::Cursor& th = ds->get(table);
        th.set_order(db::record_order);
        // The table is walked in record order, apart from the list under test, so the two can be
        // compared. `ok` ends the loop when a move fails, as on an empty table.
        for (bool ok = th.go_top(); ok && !th.eof(); ok = th.skip())
            if (th.trimmed("th_hist") == "C" && th.integer("th_type") == invoice && !th.number("th_ostdg").is_zero())
                refs.push_back(th.trimmed("th_ref"));
        std::sort(refs.begin(), refs.end());
        return refs;
    }
    std::vector<std::string> opened;
};

TEST_F(LedgerRecordListsTest, AccountListsShowTheAccountsByNameAndOpenTheAccount) {
    struct Case {
        const char *pad, *bar, *window, *caption, *first, *count, *opens;
        std::string acode;
    } cases[] = {
        {"_pad_sl", "31", "sl_list_customers", "Sales Ledger  -  Customers", "ABB001   Abbott Office Supplies",
         "3 customers in total", "sl_account_details_", c1},
        {"_pad_pl", "21", "pl_list_suppliers", "Purchase Ledger  -  Suppliers", "FEN001   Fenwick Paper Mills",
         "2 suppliers in total", "pl_account_details_", s1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        forms::Form& w = choose(c.pad, c.bar, c.window);
        EXPECT_EQ(w.caption(), c.caption);
        EXPECT_EQ(text::rtrim(list(w).heading()).substr(0, 20), "A/c      Name       ");
        EXPECT_EQ(shown(w)[0].substr(0, std::string(c.first).size()), c.first);
        EXPECT_EQ(count_line(w), c.count);
        // Emptied for each case, so that a size of 1 below proves that this double click opened
        // one window and no more.
        opened.clear();
        app->select_row(list(w), 1);
        app->dbl_click(list(w));
        ASSERT_EQ(opened.size(), 1u);
        // The beginning alone is compared, since the recorded names include variants ending in _1,
        // _2, basic_1 and basic_2 and any of them will do.
        EXPECT_EQ(opened[0].substr(0, std::string(c.opens).size()), c.opens);
        EXPECT_NE(opened[0].find("|" + text::trim(c.acode)), std::string::npos) << opened[0];
        // Print List prints the rows shown, under the heading, and the count.
        const std::vector<std::string> lines = printed(w);
        // Three lines are the least a printed list with a row can have: the heading, the row and
        // the count.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_NE(std::find(lines.begin(), lines.end(), shown(w)[0]), lines.end());
        EXPECT_EQ(lines.back(), c.count);
        // The windows are released so that the next case does not find one left open by this one.
        app->release_all();
    }
    // Sales balances: the list shows the account's own figure.
    EXPECT_FALSE(shown(choose("_pad_sl", "31", "sl_list_customers"))[0].substr(75).empty());
}

TEST_F(LedgerRecordListsTest, AgedInvoicesAreTheOpenInvoicesOldestFirstWithTheirAge) {
    struct Case {
        const char *pad, *bar, *window, *table;
    } cases[] = {{"_pad_sl", "33", "sl_list_aged_invoices", "sl_th"}, {"_pad_pl", "24", "pl_list_aged_invoices", "pl_th"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::vector<std::string> want = open_invoice_refs(c.table);
        // Without open invoices the comparisons below would hold for an empty list and prove
        // nothing.
        ASSERT_FALSE(want.empty());
        forms::Form& w = choose(c.pad, c.bar, c.window);
        const std::vector<std::string> rows = shown(w);
        std::vector<std::string> refs;
        Date last;
        for (const std::string& r : rows) {
            refs.push_back(text::trim(r.substr(39, 10)));
            // The row starts with its date as dd/mm/yy: "05/02/25" is read as year 2000 + 25,
            // month 2, day 5.
            const Date on = Date::from_ymd(2000 + std::stoi(r.substr(6, 2)), std::stoi(r.substr(3, 2)), std::stoi(r.substr(0, 2)));
            // Equal dates pass; a row fails when it is earlier than the one above it.
            EXPECT_FALSE(on < last) << r;
            last = on;
            // The age is the row's last five characters, in days up to 14 March 2025: an invoice
            // of 1 March must show 13.
            EXPECT_EQ(std::stoi(r.substr(r.size() - 5)), d(2025, 3, 14) - on) << r;
        }
        // Sorted after the order on screen has been checked, because `want` is sorted by reference
        // and not by date.
        std::sort(refs.begin(), refs.end());
        EXPECT_EQ(refs, want);
        EXPECT_EQ(count_line(w), std::to_string(want.size()) + " outstanding invoices in total");
        // A row opens the transaction's own window.
        opened.clear();
        app->select_row(list(w), 1);
        app->click(w.get<forms::Button>("cmd_open"));
        EXPECT_EQ(opened.size(), 1u);
        app->release_all();
    }
}

TEST_F(LedgerRecordListsTest, DisputesAndDisputedTransactionsOfEachLedger) {
    ds->get("sl_th").replace_at(sl.c3_jan_inv, {{"th_dispute", Value(std::string("Y"))}});
    ds->get("pl_th").replace_at(pl.s1_jan_inv, {{"th_dispute", Value(std::string("Y"))}});
    // One dispute goes to each ledger in the same table. Both menus open app_dispute_list, so the
    // count of 1 in each case shows that the list keeps to its own ledger.
    dispute("S", "     101", c3, "Wrong price on the January invoice");
    dispute("P", "     102", s1, "Short delivery");
    struct Case {
        const char *pad, *bar, *window, *want, *count;
    } cases[] = {
        {"_pad_sl", "45", "sl_list_disputed_transactions", "CAR003", "1 disputed transactions in total"},
        {"_pad_pl", "30", "pl_list_disputed_transactions", "FEN001", "1 disputed transactions in total"},
        {"_pad_sl", "44", "app_dispute_list", "CAR003   Carter & Sons        Wrong price", "1 disputes in total"},
        {"_pad_pl", "29", "app_dispute_list", "FEN001   Fenwick Paper Mills  Short delivery", "1 disputes in total"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pad) + " " + c.window);
        forms::Form& w = choose(c.pad, c.bar, c.window);
        const std::vector<std::string> rows = shown(w);
        ASSERT_EQ(rows.size(), 1u);
        // The first nine characters are skipped, so `want` is compared from the account code on.
        EXPECT_EQ(rows[0].substr(9, std::string(c.want).size()), c.want);
        EXPECT_EQ(count_line(w), c.count);
        app->release_all();
    }
    // A dispute opens the dispute window on its code.
    forms::Form& w = choose("_pad_sl", "44", "app_dispute_list");
    opened.clear();
    app->select_row(list(w), 1);
    app->dbl_click(list(w));
    ASSERT_EQ(opened.size(), 1u);
    // The whole entry is compared, so both the window's name and the dispute code must match.
    EXPECT_EQ(opened[0], "app_dispute|||101");
}

TEST_F(LedgerRecordListsTest, SalesDocumentsOutsideTheLedgerByKindAndTheEmptyList) {
    // The two documents differ in kind and type, "A" with 12 and "E" with 13, and each must appear
    // in its own list and not in the other.
    sale({c1, "A", 12, d(2025, 2, 4), "AN-7", "Advice of goods", "120.00", "20.00"});
    sale({c2, "E", 13, d(2025, 2, 5), "ES-3", "Quoted repair", "240.00", "40.00"});
    struct Case {
        // Names are expected cut to 20 characters: "Abbott Office Supplies" is shown as "Abbott
        // Office Suppli".
        const char *bar, *window, *want, *count;
    } cases[] = {
        {"37", "sl_list_advice_notes", "ABB001   Abbott Office Suppli AN-7", "1 advice notes in total"},
        {"39", "sl_list_estimates", "BRI002   Brightwater Engineer ES-3", "1 estimates in total"},
        {"40", "sl_list_recurring_trans", "", "0 recurring invoices in total"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        forms::Form& w = choose("_pad_sl", c.bar, c.window);
        EXPECT_EQ(count_line(w), c.count);
        // An empty `want` marks the case whose list has no rows.
        if (*c.want) {
            ASSERT_EQ(shown(w).size(), 1u);
            EXPECT_EQ(shown(w)[0].substr(9, std::string(c.want).size()), c.want);
            opened.clear();
            app->select_row(list(w), 1);
            app->dbl_click(list(w));
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].substr(0, 16), "sl_tran_invoice_");
        } else {
            EXPECT_TRUE(shown(w).empty());
            opened.clear();
            EXPECT_FALSE(w.get<forms::Button>("cmd_print").enabled());
            EXPECT_FALSE(w.get<forms::Button>("cmd_open").enabled());
            // The buttons are disabled on an empty list, but a double click still reaches the list
            // itself, and it must open nothing.
            app->dbl_click(list(w));
            EXPECT_TRUE(opened.empty());
        }
        app->release_all();
    }
}

TEST_F(LedgerRecordListsTest, CustomersWithLiveAdviceNotesAndTheConstructionAndImportTaxLists) {
    sale({c2, "A", 12, d(2025, 2, 4), "AN-8", "Linked advice", "60.00", "10.00"});
    // replace writes to the current record, so it has to follow directly on the sale that added
    // it. The reference to an invoice takes this note off the live ones, which leaves Carter's as
    // the one customer listed.
    ds->get("sl_th").replace({{"th_xref", Value(std::string("    1042"))}});  // invoiced already
    sale({c3, "A", 12, d(2025, 2, 6), "AN-9", "Open advice", "60.00", "10.00"});
    // A deduction of 24.00 taken from an invoice of 120.00: 96.00 left to pay.
    sale({c3, "C", invoice, d(2025, 2, 7), "CIS-1", "Groundworks", "120.00", "20.00", "0", "96.00"});
    // Again written to the sale just added; a non-zero th_cisded is what brings an invoice into
    // the list of deductions.
    ds->get("sl_th").replace({{"th_cisded", Value(Decimal::parse("24.00"))}});
    ds->get("pl_th").replace_at(pl.s2_jan_inv, {{"th_cisded", Value(Decimal::parse("30.00"))}});
    ds->get("pl_th").replace_at(pl.s1_jan_inv, {{"th_postvat", Value(Decimal::parse("48.00"))}});
    db::Cursor& ac = ds->get("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(s2));
    // The flag makes Greystone a subcontractor, and the rate of 20 must appear as "20%" at the end
    // of its row.
    ac.replace({{"ac_cis", Value(std::string("Y"))}, {"ac_cisrate", Value(Decimal(20))}});
    create("pl_ap");
    db::Cursor& th = ds->get("pl_th");
    // The cursor is moved to the invoice first, because its th_tcode is read below to tie the new
    // pl_ap line to that transaction.
    th.go(pl.s2_jan_inv);
    ds->open("pl_ap").append({{"ap_tcode", Value(th.text("th_tcode"))}, {"ap_line", Value(std::string("  1"))},
                              {"ap_number", Value(std::string("  1"))}});
    app->program.iso3166_2 = "GB";
    change_company(*app, [](frame::CompanyContext& c) {
        c.app_cis = Decimal(1);
        c.app_pl_cis = true;
        c.app_istax_pl = true;
    });
    // The menu is built again after the country and the company's options have changed, since it
    // was first built in SetUp under the earlier settings.
    app->program.menu_trad();
    struct Case {
        const char *pad, *bar, *window, *want, *count;
        // The column where `want` begins: 0 in lists that start with the account code, 9 in those
        // with another column before it.
        size_t at;
    } cases[] = {
        {"_pad_sl", "36", "sl_list_advice_notes_customers", "CAR003   Carter & Sons", "1 customers in total", 0},
        {"_pad_sl", "46", "sl_list_cis_invoices_2", "CAR003", "1 invoices with a deduction in total", 9},
        {"_pad_pl", "33", "pl_list_cis_invoices_2", "GRE002", "1 invoices with a deduction in total", 9},
        {"_pad_pl", "32", "pl_list_cis_suppliers", "GRE002   Greystone Logistics", "1 subcontractors in total", 0},
        {"_pad_pl", "31", "pl_list_postponed_vat_trans", "FEN001", "1 transactions in total", 9},
        {"_pad_pl", "25", "pl_list_accrual_prepayments_2", "GRE002", "1 transactions in total", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        forms::Form& w = choose(c.pad, c.bar, c.window);
        const std::vector<std::string> rows = shown(w);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].substr(c.at, std::string(c.want).size()), c.want);
        EXPECT_EQ(count_line(w), c.count);
        app->release_all();
    }
    // The deduction and the postponed tax are shown at the row's end.
    EXPECT_EQ(text::trim(shown(choose("_pad_pl", "33", "pl_list_cis_invoices_2"))[0].substr(97)), "30.00");
    EXPECT_EQ(text::trim(shown(choose("_pad_pl", "31", "pl_list_postponed_vat_trans"))[0].substr(97)), "48.00");
    EXPECT_EQ(text::trim(shown(choose("_pad_pl", "32", "pl_list_cis_suppliers"))[0].substr(80)), "20%");
}

TEST_F(LedgerRecordListsTest, ALongListReadsAPageAtATime) {
    // With the three customers already there this makes 23. The Zeta names sort after the others,
    // so ABB001 stays first and ZZ119 comes last.
    for (int i = 0; i < 20; ++i) add_customer("ZZ" + std::to_string(100 + i), "Zeta Trading " + std::to_string(100 + i));
    forms::Form& w = choose("_pad_sl", "31", "sl_list_customers");
    EXPECT_EQ(list(w).row_count(), frame::LedgerList::page_rows);
    EXPECT_EQ(count_line(w), "Page 1: 15 customers, more on the other pages");
    EXPECT_FALSE(w.get<forms::Button>("cmd_page_up").enabled());
    app->click(w.get<forms::Button>("cmd_page_down"));
    // A full page holds 15 rows, so the second shows 23 - 15 = 8.
    EXPECT_EQ(list(w).row_count(), 8);
    EXPECT_EQ(count_line(w), "Page 2: 8 customers, more on the other pages");
    EXPECT_FALSE(w.get<forms::Button>("cmd_page_down").enabled());
    EXPECT_EQ(shown(w).back().substr(0, 5), "ZZ119");
    app->click(w.get<forms::Button>("cmd_page_up"));
    EXPECT_EQ(shown(w)[0].substr(0, 6), "ABB001");
    // Print List prints every page.
    const std::vector<std::string> lines = printed(w);
    EXPECT_EQ(lines.size(), 2u + 23u + 1u);  // the heading and its rule, the rows, the count
    EXPECT_EQ(lines.back(), "23 customers in total");
}

TEST_F(LedgerRecordListsTest, SearchAndLocateGoThroughThePickers) {
    // The search: the account picker, then the account window; a cancelled picker opens nothing.
    ui.answer_modal("find_customer", Value(std::string("BRI002  ")));
    app->program.menubar->choose(*app, {"_pad_sl", "2"});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("|" + text::trim(c2)), std::string::npos) << opened[0];
    ui.answer_modal("find_supplier", Value(std::string()));
    app->program.menubar->choose(*app, {"_pad_pl", "2"});
    // `opened` is not emptied in this test, so an unchanged size of 1 shows that the empty answer
    // opened no window.
    EXPECT_EQ(opened.size(), 1u);
    ui.answer_modal("find_supplier", Value(std::string("GRE002  ")));
    app->program.menubar->choose(*app, {"_pad_pl", "2"});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].substr(0, 19), "pl_account_details_");
    // The locator: the account, then its transaction, then the transaction's window.
    db::Cursor& th = ds->get("sl_th");
    th.go(sl.c3_jan_inv);
    ui.answer_modal("find_customer", Value(std::string("CAR003  ")));
    // One menu choice runs through both pickers, so both answers are set beforehand. The
    // transaction code is read from the record the cursor was just moved to.
    ui.answer_modal("find_transaction", Value(th.text("th_tcode")));
    app->program.menubar->choose(*app, {"_pad_sl", "20"});
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].substr(0, 16), "sl_tran_invoice_");
    // The locator is a step on the way and must not remain open once the transaction's window has
    // been asked for.
    EXPECT_EQ(app->find_form("sl_locate_transaction"), nullptr);
}

TEST_F(LedgerRecordListsTest, WithoutTheLedgersAccessNoListOpens) {
    struct Case {
        int area;  // position of the rights string
        const char* window;
        std::vector<Value> params;
    } cases[] = {
        {3, "sl_list_customers", {}},
        {3, "app_dispute_list", {Value("S")}},
        {4, "pl_list_aged_invoices", {}},
        {4, "app_dispute_list", {Value("P")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        change_company(*app, [&](frame::CompanyContext& co) {
            // The profile is reset to zeros for each case, so the '3' of the case before does not
            // close a second ledger.
            co.user_profile = std::string(100, '0');
            // Areas count from 1 and the string from 0: area 3 is index 2.
            co.user_profile[static_cast<size_t>(c.area - 1)] = '3';
        });
        // Opened by name and not through the menu, so the window's own check of the rights is what
        // is tested.
        forms::Form* f = app->open(c.window, c.params);
        // Either outcome counts as refused: no window returned, or one that is no longer open.
        EXPECT_FALSE(f && app->is_open(f));
        if (std::string(c.window) == "app_dispute_list") {  // the other ledger's disputes still open
            // The dispute list takes its ledger as a parameter. With area 3 closed the sales
            // disputes are refused, while those of "P" must open, and the other way round for area
            // 4.
            forms::Form* other = app->open(c.window, {Value(c.area == 3 ? "P" : "S")});
            EXPECT_TRUE(other && app->is_open(other));
        }
        app->release_all();
    }
}

}  // namespace
}  // namespace acc::purchase
