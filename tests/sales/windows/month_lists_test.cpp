// The month lists of the sales and purchase graphs, driven as a user would over the
// shared ledger fixture: the rows and totals of a month, stepping months across the
// year end, printing, opening a listed transaction, and an account that is not there.
#include <gtest/gtest.h>

#include <sstream>

#include "frame/report/report_delivery.h"
#include "platform/forms/keys.h"
#include "support/printed_list.h"
#include "support/sales_fixture.h"
#include "sales/windows/month_lists.h"

namespace acc::ui::testing {
namespace {

using acc::testing::SalesLedgerTest;
using frame::testing::change_company;

// Drives the month list windows through the application object and compares what they show, print
// and report with text spelled out column by column. These three helpers build that text: amounts
// are right-aligned in 14 characters, hidden record numbers in 10, and other text is cut or padded
// to an exact width. The fixture then opens a window by name, reads its list and labels, prints it
// or withdraws a right. Since whole lines are compared, a column that moves by one character fails
// a test.
std::string amt(const char* v) { return text::pad_left(v, 14); }
std::string rec(int64_t n) { return text::pad_left(std::to_string(n), 10); }
std::string cut(const std::string& t, size_t n) { return text::pad_right(text::left(t, n), n); }

// Adds the month list windows to the shared ledger fixture. The accounts, record numbers and dates
// the tests use come from the base class, so a change to that ledger changes the rows and totals
// expected here.
class MonthListTest : public SalesLedgerTest {
protected:
    // The base set-up runs first because the registry and the ledger belong to it. Without the
    // registration the windows could not be opened by name.
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_month_list_windows(registry);
    }
    // Records a failure if the window is missing or already closed, but throws only when there is
    // no form at all, since a reference has to refer to something. The cast throws too if the name
    // belongs to another kind of window.
    MonthList& open(const std::string& name, std::vector<Value> params) {
        forms::Form* f = app->open(name, std::move(params));
        EXPECT_TRUE(f && app->is_open(f)) << name << " did not open";
        if (!f) throw std::runtime_error(name + " did not open");
        return dynamic_cast<MonthList&>(*f);
    }
    static forms::ListBox& list(forms::Form& w) { return w.get<forms::ListBox>("list1"); }
    static std::string label(forms::Form& w, const char* name) { return w.get<forms::Label>(name).caption(); }
    // The rows as the user sees them (without the hidden record numbers).
    static std::vector<std::string> shown(forms::Form& w) {
        std::vector<std::string> v;
        // List box rows count from 1, while the vector returned by rows() counts from 0. Row 2 on
        // the screen is therefore rows()[1].
        for (int i = 1; i <= list(w).row_count(); ++i) v.push_back(list(w).visible_text(i));
        return v;
    }
    // The list printed to the clipboard: the lines from the heading's first line on.
    std::vector<std::string> printed(forms::Form& w, const std::string& first_heading_line) {
        return acc::testing::printed_to_clipboard(*app, ui, w["cmd_print"], first_heading_line);
    }
    // Areas are numbered from 1 and the profile holds one character for each, so area 3 is the
    // character at index 2. The profile must already be at least that long; the caller fills it
    // with 100 characters first.
    void deny(int area) {
        change_company(*app, [&](frame::CompanyContext& c) { c.user_profile[static_cast<size_t>(area - 1)] = '3'; });
    }
};

// ---------------------------------------------------------------- customer sales

TEST_F(MonthListTest, CustomerSalesListTheMonthsDocumentsAtNetWithProfitAndStepAcrossTheYearEnd) {
    MonthList& w = open("sl_graph_account_sales_list", {Value(c1), Value(d(2024, 12, 1))});
    EXPECT_EQ(w.caption(), "Customer Sales Transactions");
    EXPECT_EQ(w["txt_accno"].value().text(), "ABB001  ");
    EXPECT_EQ(w["txt_name"].value().text(), "Abbott Office Supplies");
    EXPECT_EQ(label(w, "lbl_month"), "December  2024");
    EXPECT_EQ(label(w, "lbl_heading"), "Date      Ref.    Description                  Value        Profit");
    // The invoice and the credit note; the payment and the other customers' rows are not listed.
    ASSERT_EQ(w.rows().size(), 2u);
    // The text columns take 38 characters: date 8, gap 2, reference 8, description 20. Two amounts
    // of 14 bring the row to 66, and the record number after them makes 76.
    EXPECT_EQ(w.rows()[0], "05/12/24  INV1001 Desks               " + amt("100.00") + amt("40.00") + rec(sl.c1_dec_inv));
    EXPECT_EQ(w.rows()[1],
              "18/12/24  CRN0001 Desk returned       " + amt("-20.00") + amt("-8.00") + rec(sl.c1_dec_cn));
    // Only the first 66 characters are visible, so the 10 of the record number stay out of the
    // user's sight.
    EXPECT_EQ(list(w).visible_text(1).size(), 66u);
    EXPECT_EQ(label(w, "lbl_total_caption"), "Totals:");
    // The 38 spaces stand for the text columns and put the totals under their amounts. The credit
    // note counts as negative: 100.00 - 20.00 = 80.00 and 40.00 - 8.00 = 32.00.
    EXPECT_EQ(label(w, "lbl_totals"), std::string(38, ' ') + amt("80.00") + amt("32.00"));
    EXPECT_TRUE(w["cmd_print"].enabled());

    // January: the invoice of the first day; the deleted one never shows. Outstanding
    // and settled documents alike.
    app->click(w["cmd_next_month"]);
    EXPECT_EQ(w.date(), d(2025, 1, 1));
    EXPECT_EQ(label(w, "lbl_month"), "January  2025");
    ASSERT_EQ(w.rows().size(), 1u);
    EXPECT_EQ(w.rows()[0].substr(0, 18), "01/01/25  INV1003 ");
    // February holds INV1008 of its first day only; back to November: its last day.
    app->click(w["cmd_next_month"]);
    EXPECT_EQ(shown(w), std::vector<std::string>{"01/02/25  INV1008 Lamps               " + amt("30.00") +
                                                 amt("18.00")});
    // Three steps back from February 2025 pass January and December and land on November 2024,
    // crossing the year end in the other direction.
    for (int i = 0; i < 3; ++i) app->click(w["cmd_prev_month"]);
    EXPECT_EQ(w.date(), d(2024, 11, 1));
    ASSERT_EQ(w.rows().size(), 1u);
    // A document dated on the last day of the month must still be inside the range.
    EXPECT_EQ(w.rows()[0].substr(0, 8), "30/11/24");

    // A month with nothing: no rows, totals 0.00, nothing to print.
    app->click(w["cmd_prev_month"]);
    EXPECT_EQ(label(w, "lbl_month"), "October  2024");
    EXPECT_TRUE(w.rows().empty());
    EXPECT_EQ(label(w, "lbl_totals"), std::string(38, ' ') + amt("0.00") + amt("0.00"));
    EXPECT_FALSE(w["cmd_print"].enabled());

    // Esc closes it.
    app->press_key(w, forms::key::escape);
    EXPECT_FALSE(app->find_form("sl_graph_account_sales_list"));
}

TEST_F(MonthListTest, AMonthFromAnotherDayRunsToTheDayBeforeTheSameDayNextMonth) {
    MonthList& w = open("sl_graph_all_sales_list", {Value(d(2025, 1, 31))});
    // The caption names the month of the start date, even though most of the range from 31 January
    // lies in February.
    EXPECT_EQ(label(w, "lbl_month"), "January  2025");
    // 31 January to 27 February: the February documents, not January's earlier ones.
    ASSERT_EQ(w.rows().size(), 3u);
    EXPECT_EQ(w.rows()[0].substr(0, 8), "01/02/25");
    app->click(w["cmd_next_month"]);
    // February has no 31st, so the step lands on its last day, the 28th. The next step starts from
    // the 28th, not from the original 31st, and so gives 28 March.
    EXPECT_EQ(w.date(), d(2025, 2, 28));
    app->click(w["cmd_next_month"]);
    EXPECT_EQ(w.date(), d(2025, 3, 28));  // stays on the clamped day
    // From a first day, steps land on first days again.
    app->release(w);
    MonthList& f = open("sl_graph_all_sales_list", {Value(d(2024, 12, 1))});
    // Fourteen steps from December 2024 cross two year ends and reach February 2026. The 27 steps
    // back are two years and three months, which gives November 2023.
    for (int i = 0; i < 14; ++i) app->click(f["cmd_next_month"]);
    EXPECT_EQ(f.date(), d(2026, 2, 1));
    for (int i = 0; i < 27; ++i) app->click(f["cmd_prev_month"]);
    EXPECT_EQ(f.date(), d(2023, 11, 1));
}

// ---------------------------------------------------------------- whole ledger

TEST_F(MonthListTest, LedgerSalesOrderADayByTypeThenReferenceAndNameEveryCustomer) {
    // A sale under an account number that has no customer record. Gross 12.00 less tax 2.00 gives
    // the net 10.00, and with no cost given the profit is 10.00 as well.
    const int64_t orphan = sale({"      99", "C", invoice, d(2025, 1, 15), "INV0001", "Lost account", "12.00", "2.00"});
    // The ledger's name is changed before the window opens, and the caption checked below has to
    // carry the new name.
    change_company(*app, [](frame::CompanyContext& c) { c.app_sl = "A/c Receivable"; });
    MonthList& w = open("sl_graph_all_sales_list", {Value(d(2025, 1, 1))});
    EXPECT_EQ(w.caption(), "A/c Receivable  -  Sales Transactions");
    EXPECT_FALSE(w["txt_accno"].visible());
    // The text columns add up to 68 characters: 10 for the date and gap, 8 and 1 for the account,
    // 21 for the name, 8 for the reference and 20 for the description. The totals line is indented
    // by the same 68.
    auto row = [](const char* date, const char* accno, const char* name, const char* ref, const char* desc,
                  const char* value, const char* profit) {
        return std::string(date) + "  " + cut(accno, 8) + " " + cut(name, 21) + cut(ref, 8) + cut(desc, 20) +
               amt(value) + amt(profit);
    };
    // On 15 January the three invoices come first, ordered by reference across customers, and the
    // debit note follows although DBN sorts before INV. The document type therefore outranks the
    // reference.
    EXPECT_EQ(shown(w), (std::vector<std::string>{
                            row("01/01/25", "ABB001", "Abbott Office Supplie", "INV1003", "Chairs", "500.00", "250.00"),
                            row("15/01/25", "?", "Not found?", "INV0001", "Lost account", "10.00", "10.00"),
                            row("15/01/25", "BRI002", "Brightwater Engineeri", "INV0999", "Valve set", "40.00", "10.00"),
                            row("15/01/25", "CAR003", "Carter & Sons", "INV1004", "Shelving", "300.00", "300.00"),
                            row("15/01/25", "BRI002", "Brightwater Engineeri", "DBN0001", "Carriage charged", "-10.00",
                                "-10.00"),
                        }));
    // The record number begins at 96, after the 68 characters of text and two amounts of 14.
    EXPECT_EQ(w.rows()[1].substr(96), rec(orphan));
    EXPECT_EQ(label(w, "lbl_totals"), std::string(68, ' ') + amt("840.00") + amt("560.00"));

    // The row without a customer opens all the same.
    app->select_row(list(w), 2);
    ASSERT_NE(app->front(), &w);
    // Searching backwards from position 0 can match only at the start, so this accepts any window
    // whose name begins with this prefix.
    EXPECT_EQ(app->front()->name().rfind("sl_tran_invoice", 0), 0u) << app->front()->name();
    // The opened window is given the transaction's internal code, not its record number, so the
    // code is read from the ledger record for the comparison.
    db::Cursor& th = ds->get("sl_th");
    th.go(orphan);
    EXPECT_EQ(app->front()->param(2).text(), th.text("th_tcode"));
}

TEST_F(MonthListTest, PaymentListsShowTheInvoicesAndTheirPaidDates) {
    // The ledger: every posted invoice, outstanding ones too, at gross.
    MonthList& all = open("sl_graph_all_payments_list", {Value(d(2025, 1, 1))});
    EXPECT_EQ(all.caption(), "Sales Ledger  -  Customer Invoice Payment Analysis");
    // Here the text columns take 82 characters, because the paid date is added and the name has 25
    // instead of 21. With the single amount the row is 96 wide.
    auto row = [](const char* date, const char* paid, const char* accno, const char* name, const char* ref,
                  const char* desc, const char* value) {
        return std::string(date) + "  " + cut(paid, 8) + "  " + cut(accno, 8) + " " + cut(name, 25) + cut(ref, 8) +
               cut(desc, 20) + amt(value);
    };
    // An invoice is listed in the month of its own date, whenever it was paid: INV1003 is dated
    // January and paid in February. The unpaid INV0999 keeps a blank paid date, and the debit note
    // of the same day is left out. The total is 600.00 + 48.00 + 360.00 = 1,008.00.
    EXPECT_EQ(shown(all), (std::vector<std::string>{
                              row("01/01/25", "10/02/25", "ABB001", "Abbott Office Supplies", "INV1003", "Chairs", "600.00"),
                              row("15/01/25", "", "BRI002", "Brightwater Engineering Services", "INV0999", "Valve set",
                                  "48.00"),
                              row("15/01/25", "14/02/25", "CAR003", "Carter & Sons", "INV1004", "Shelving", "360.00"),
                          }));
    EXPECT_EQ(label(all, "lbl_totals"), std::string(82, ' ') + amt("1,008.00"));
    EXPECT_EQ(label(all, "lbl_hint"), "Left click on any transaction above to display details.");

    // One customer: only the invoices settled in full.
    MonthList& c3_feb = open("sl_graph_account_payments_list", {Value(c3), Value(d(2025, 2, 1))});
    EXPECT_EQ(c3_feb.caption(), "Customer Sales Invoices Payment Analysis");
    EXPECT_EQ(label(c3_feb, "lbl_heading"), "Inv.Date  Pd.Date   Ref.    Description                  Value");
    // These rows end with one space after the amount, which belongs to the visible text and has to
    // be matched.
    EXPECT_EQ(shown(c3_feb), (std::vector<std::string>{
                                 "01/02/25  11/02/25  INV1006 Racking             " + amt("1,200.00") + " ",
                                 "10/02/25  25/02/25  INV1007 Racking fixings     " + amt("1,234,567.89") + " ",
                             }));
    EXPECT_EQ(label(c3_feb, "lbl_totals"), std::string(48, ' ') + amt("1,235,767.89"));
    EXPECT_EQ(label(c3_feb, "lbl_hint"), "Left click on any invoice above to display details.");
    // The same INV1003 appears in the whole ledger's list with a paid date. A paid date alone thus
    // does not make an invoice settled, and this list leaves it out.
    MonthList& c1_jan = open("sl_graph_account_payments_list", {Value(c1), Value(d(2025, 1, 1))});
    EXPECT_TRUE(c1_jan.rows().empty());  // part paid only
    EXPECT_FALSE(c1_jan["cmd_print"].enabled());
}

// ---------------------------------------------------------------- supplier

TEST_F(MonthListTest, SupplierListsNetDocumentsInModeOneAndPaymentsAtGrossInModeTwo) {
    // The third parameter selects the mode: 1 lists documents net with a total, 2 lists them at
    // gross together with payments and shows no total.
    MonthList& net = open("pl_graph_account_purchases_list", {Value(s1), Value(d(2025, 1, 1)), Value(Decimal(1))});
    EXPECT_EQ(net.caption(), "Supplier Purchase Transactions");
    EXPECT_EQ(label(net, "lbl_name"), "Supplier:");
    EXPECT_EQ(net["cmd_ok"].caption(), "  OK  ");
    EXPECT_EQ(label(net, "lbl_tax_note"), "('Value' excludes any VAT)");
    // Same day: in the order of the internal codes; the deleted invoice not at all.
    auto row = [](const char* date, const char* ref, const char* po, const char* desc, const char* value) {
        return std::string(date) + "  " + cut(ref, 8) + cut(po, 15) + cut(desc, 20) + amt(value);
    };
    EXPECT_EQ(shown(net), (std::vector<std::string>{row("09/01/25", "FP-1002", "PO1002", "Card stock", "200.00"),
                                                    row("09/01/25", "FP-C-7", "", "Damaged reams", "-40.00")}));
    EXPECT_EQ(label(net, "lbl_totals"), std::string(53, ' ') + amt("160.00"));
    // December: the long reference shows its first 8 characters after trimming.
    app->click(net["cmd_prev_month"]);
    // The supplier's payment of 28 December is not listed in mode 1, so the invoice is the only
    // row.
    ASSERT_EQ(net.rows().size(), 1u);
    // From position 10 come the reference, cut to 8 characters, and the order number padded to 15.
    // The cut reference fills its column, so the two run together without a space.
    EXPECT_EQ(net.rows()[0].substr(10, 23), "FP-2024-PO1001         ");

    // A second window of the same name is opened while the first is still there; each keeps its
    // own mode and month.
    MonthList& gross = open("pl_graph_account_purchases_list", {Value(s1), Value(d(2024, 12, 1)), Value(Decimal(2))});
    const std::vector<std::string> gross_rows = {row("10/12/24", "FP-2024-", "PO1001", "Copier paper", "480.00"),
                                                 row("28/12/24", "CHQ 1001", "", "Payment", "-480.00")};
    EXPECT_EQ(shown(gross), gross_rows);
    EXPECT_FALSE(gross["lbl_totals"].visible());
    EXPECT_FALSE(gross["lbl_total_caption"].visible());
    EXPECT_FALSE(gross["lbl_tax_note"].visible());
    // With no totals in mode 2, the printout ends at the last row, without a rule or a total line.
    EXPECT_EQ(printed(gross, "A/c: FEN001   Supplier: Fenwick Paper Mills"),
              (std::vector<std::string>{"A/c: FEN001   Supplier: Fenwick Paper Mills", "",
                                        "Date      Ref.    Our P/O        Description                  Value",
                                        std::string(67, '-'), gross_rows[0], gross_rows[1]}));

    // The payment opens the supplier payment window.
    app->select_row(list(gross), 2);
    EXPECT_EQ(app->front()->name(), "pl_tran_payment");

    // Mode 1 prints an empty month too: headings, separator and a total of 0.00.
    MonthList& empty = open("pl_graph_account_purchases_list", {Value(s2), Value(d(2025, 3, 1)), Value(Decimal(1))});
    EXPECT_TRUE(empty.rows().empty());
    // This differs from the customer sales list, where an empty month disables the print button.
    EXPECT_TRUE(empty["cmd_print"].enabled());
    // Both closing lines end at the list's width of 67: 57 spaces and 10 dashes, then 47 spaces,
    // the 6 characters of the caption and the 14 of the amount.
    EXPECT_EQ(printed(empty, "A/c: GRE002   Supplier: Greystone Logistics"),
              (std::vector<std::string>{"A/c: GRE002   Supplier: Greystone Logistics", "",
                                        "Date      Ref.    Our P/O        Description                  Value",
                                        std::string(67, '-'), std::string(57, ' ') + "----------",
                                        std::string(47, ' ') + "Total:" + amt("0.00")}));
}

// ---------------------------------------------------------------- printing and opening

TEST_F(MonthListTest, PrintListCutsTheRecordNumbersAndEndsWithTheTotals) {
    MonthList& w = open("sl_graph_account_sales_list", {Value(c1), Value(d(2024, 12, 1))});
    const auto lines = printed(w, "A/c: ABB001   Customer: Abbott Office Supplies");
    // The printed rows stop at 66 characters, without the record numbers. The two rules of 10
    // dashes end at 52 and 66, right under the amounts, and the totals caption ends at 38, where
    // the first amount begins.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "A/c: ABB001   Customer: Abbott Office Supplies", "",
                         "Date      Ref.    Description                  Value        Profit", std::string(66, '-'),
                         "05/12/24  INV1001 Desks               " + amt("100.00") + amt("40.00"),
                         "18/12/24  CRN0001 Desk returned       " + amt("-20.00") + amt("-8.00"),
                         std::string(42, ' ') + "----------    ----------",
                         std::string(31, ' ') + "Totals:" + amt("80.00") + amt("32.00"),
                     }));
    EXPECT_TRUE(ui.all_used());

    MonthList& ledger = open("sl_graph_all_payments_list", {Value(d(2025, 1, 1))});
    // The whole ledger's printout has no account line, so it starts with the column heading, taken
    // here from the window's own table. Index 3 must remain the entry of this list if the table is
    // reordered.
    const auto all = printed(ledger, ledger.kinds()[3].heading);
    // Seven lines: heading, separator, three invoices, rule and total. The check stops the test
    // here if there are fewer, because the lines below are read by index.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[1], std::string(96, '-'));
    EXPECT_EQ(all[5], std::string(86, ' ') + "----------");
    EXPECT_EQ(all[6], std::string(76, ' ') + "Total:" + amt("1,008.00"));
}

TEST_F(MonthListTest, AClickOnARowOpensItsTransactionOrSaysWhyNot) {
    MonthList& w = open("sl_graph_account_sales_list", {Value(c1), Value(d(2024, 12, 1))});
    app->select_row(list(w), 2);
    forms::Form* doc = app->front();
    ASSERT_NE(doc, &w);
    EXPECT_EQ(doc->name().rfind("sl_tran_invoice", 0), 0u) << doc->name();
    EXPECT_EQ(doc->param(2).text(), "       3");  // the credit note's internal code
    app->release(*doc);

    // One refused click: the window and its parameters, the area whose right is withdrawn, and the
    // exact message expected. The windows differ in title, icon and trailing spaces, so each is
    // spelled out.
    struct Case {
        const char* window;
        std::vector<Value> params;
        int area;
        std::string text;
        const char* title;
        forms::Icon icon;
    };
    const std::string refusal = "You are not authorized to view details of this transaction.";
    const std::vector<Case> cases = {
        {"sl_graph_account_sales_list", {Value(c1), Value(d(2024, 12, 1))}, 3, refusal + "     ", "Problem",
         forms::Icon::Exclamation},
        {"sl_graph_all_payments_list", {Value(d(2025, 1, 1))}, 3, refusal + "     ", "Problem", forms::Icon::Exclamation},
        {"sl_graph_account_payments_list", {Value(c3), Value(d(2025, 2, 1))}, 3, refusal, "Invoice?", forms::Icon::None},
        {"pl_graph_account_purchases_list", {Value(s1), Value(d(2025, 1, 1)), Value(Decimal(1))}, 4,
         refusal + "     ", "Transaction?", forms::Icon::Stop},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        // Every pass starts from a fresh profile, so the area denied in the previous pass does not
        // carry over. The sales lists depend on area 3 and the supplier list on area 4.
        change_company(*app, [](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        deny(k.area);
        MonthList& m = open(k.window, k.params);
        // A copy taken before the click, to show that a refusal leaves the rows as they were.
        const auto before = m.rows();
        app->select_row(list(m), 1);
        ASSERT_NE(ui.last_message(), nullptr);
        EXPECT_EQ(ui.last_message()->message.text, k.text);
        EXPECT_EQ(ui.last_message()->message.title, k.title);
        EXPECT_EQ(ui.last_message()->message.icon, k.icon);
        // The list is still the front window, so no transaction was opened behind the message.
        EXPECT_EQ(app->front(), &m);
        EXPECT_EQ(m.rows(), before);
        app->release(m);
        // The messages are cleared so that the next pass cannot mistake this refusal for its own.
        ui.clear_messages();
    }
}

TEST_F(MonthListTest, AnAccountThatIsNotThereClosesTheList) {
    struct Case {
        const char* window;
        std::vector<Value> params;
        const char* text;
    } cases[] = {
        {"sl_graph_account_sales_list", {Value("     404"), Value(d(2025, 1, 1))}, "Customer account not found?     "},
        {"sl_graph_account_payments_list", {Value("     404"), Value(d(2025, 1, 1))}, "Customer account not found?     "},
        {"pl_graph_account_purchases_list", {Value("     404"), Value(d(2025, 1, 1)),
                                             Value(Decimal(2))},
         "Supplier account not found?     "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        // Opened directly, because the fixture's helper counts a window that does not stay open as
        // a failure, and here that is the expected result.
        forms::Form* f = app->open(k.window, k.params);
        // Either outcome is accepted: no form returned, or a form that has already closed itself.
        EXPECT_FALSE(f && app->is_open(f));
        EXPECT_EQ(app->forms_open(k.window), 0);
        ASSERT_NE(ui.last_message(), nullptr);
        EXPECT_EQ(ui.last_message()->message.text, k.text);
        EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
        EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    }
}

}  // namespace
}  // namespace acc::ui::testing
