// The supplier window's current transactions page driven as a user would: the rows and
// the aged balance of the Balances page, the stored balance repaired once on a visit of
// a user who may change the supplier and left alone on a view-only visit, the windows
// the page's buttons and right click open, and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "data/tables_pl_po.h"
#include "frame/procs/dates.h"
#include "frame/report/report_delivery.h"
#include "platform/forms/registry.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_windows.h"
#include "support/purchase_check.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
using Window = class pl_account_details;

// The fixture leaves supplier 1 with three open items and the date at 14 March 2025, and the
// expected amounts in the tests rest on that data. Windows a page would open are replaced by
// recorders, so a test checks which name and parameters were passed without running those windows.
class SupplierCurrentTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the registry, the application, the data session and
        // the ledger rows used below are not created here.
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        // Registering a Recorder under the real window's name catches the call by name. Capturing
        // n by value is enough, since it points at a string literal that outlives the loop.
        for (const char* n : {"pl_tran_payment", "pl_tran_bounced", "pl_tran_contra", "pl_list_payments_add",
                              "pl_tran_allocate_list_to", "pl_tran_allocate_2", "pl_tran_delete", "app_dispute",
                              "pl_tran_early_settlement_wt", "pl_tran_early_settlement_nt", "pl_remittance_advice_2"})
            registry.add(n, [this, n] { return std::make_unique<Recorder>(opened, n); });
        // An exception that reaches the application's error hook becomes a test failure with the
        // place it came from. ADD_FAILURE does not stop the test, so later checks still run.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        // pl_ac and pl_th are not in this list although they are used below: they come from the
        // base fixture, already filled.
        for (const char* t : {"pl_to", "pl_fa", "pl_ct", "pl_td", "pl_tx", "pl_ta", "pl_ra", "pl_rd", "pl_pl", "ac_cd",
                              "ac_st", "ac_dr", "ac_ac", "ac_rm", "po_th"}) {
            create(t);
            ds->open(t);
        }
        // The count is read again on each pass, so the table is filled up to 260 records whatever
        // number it starts with.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 260;) st.append({{"st_num", Value(Decimal(0))}});
        for (auto [type, code] : {std::pair{"C", "GBP"}, {"U", "GBR"}})
            ds->get("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(code)},
                                     {"cd_value", Value(Decimal(1))}});
        // January is closed.
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_currency = "GBP";
            c.app_iso3166_3 = "GBR";
            c.app_year = "2025";
            // The last argument of each entry decides whether a document of that month may be
            // deleted: supplier 1's February invoice can be, the January credit note cannot.
            c.app_prds = {frame::period_entry(d(2025, 1, 1), d(2025, 1, 31), "2025", " 1", false),
                          frame::period_entry(d(2025, 2, 1), d(2025, 2, 28), "2025", " 2", true),
                          frame::period_entry(d(2025, 3, 1), d(2025, 3, 31), "2025", " 3", true), "99990101"};
        });
        // The ageing is counted to this date. An invoice of 3 February is 39 days old and falls in
        // Over 30 Days; the documents of 9 January are 64 days old and fall in Over 60 Days.
        // Moving the date changes the expected rows.
        app->program.date = d(2025, 3, 14);
        app->user.prefs = std::string(40, 'N');
        rights('0');
        db::Cursor& ac = ds->get("pl_ac");
        for (ac.go_top(); !ac.eof(); ac.skip(1))
            ac.replace({{"ac_country", Value("GBR")}, {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))}, {"ac_curr", Value("GBP")}});
        // Each document a line of its goods and a row of its tax.
        db::Cursor& th = ds->get("pl_th");
        for (th.go_top(); !th.eof(); th.skip(1)) {
            // Records with a type above 3 get neither a goods line nor a tax row.
            if (th.integer("th_type") > 3) continue;
            // The header's value includes its tax, so the goods are the difference: a value of
            // 240.00 with 40.00 tax gives a line of 200.00.
            const Decimal tax = th.number("th_tax"), goods = th.number("th_value") - tax;
            ds->get("pl_td").append({{"td_tcode", Value(th.text("th_tcode"))}, {"td_line", Value("  1")},
                                     {"td_value", Value(goods)}});
            ds->get("pl_tx").append(
                {{"tx_tcode", Value(th.text("th_tcode"))}, {"tx_goods", Value(goods)}, {"tx_tax1", Value(tax)}});
        }
        // Supplier 1's invoice of January is due and disputed; February's is due.
        th.replace_at(pl.s1_jan_inv, {{"th_pdate", Value(d(2025, 2, 8))}, {"th_dispute", Value("Y")}});
        // Due nine days before the program date and not disputed, so its 72.00 stands in both
        // columns of the aged balance.
        th.replace_at(pl.s1_feb_inv, {{"th_pdate", Value(d(2025, 3, 5))}});
    }
    // Stands in for a window: Init writes down the form's name and its parameters and returns
    // false, as there is nothing to show.
    struct Recorder : forms::Form {
        Recorder(std::vector<std::string>& got, std::string n) : Form(n), got_(got) {}
        bool Init() override {
            std::string call = name();
            // Parameters count from 1 and the first null ends them. An empty text is not null, so
            // it stays as an empty part: N, a code, an empty text and a document give
            // "name|N|code||document".
            for (size_t k = 1; !param(k).is_null(); ++k) call += "|" + text::trim(text_of(param(k)));
            got_.push_back(call);
            return false;
        }
        // A reference to the fixture's own list, so the entry remains after the recorder itself is
        // gone.
        std::vector<std::string>& got_;
    };
    // Position 3 of the profile holds the purchase right: '0' may change suppliers, '2' may only
    // view them. The whole profile is rebuilt, so a call also resets the other positions to '0'.
    void rights(char purchase) {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[3] = purchase;
        });
    }
    Window& open_on(const std::string& acode) {
        auto* w = dynamic_cast<Window*>(app->doform("pl_account_details", {Value(acode)}));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // A failed ASSERT in a helper returns from the helper alone. The test is marked failed, but
    // its body goes on.
    void show_current(Window& w) { ASSERT_TRUE(app->activate_page(w.pages(), "pg_current")); }
    // Reads the stored record through a session of its own, so the order and position of the
    // fixture's cursor are left alone. The result is balance and tax, such as "264.00/44.00", or
    // an empty text when the supplier is not found.
    std::string balance_of(const std::string& acode) {
        db::DataSession s(app->environment());
        db::Cursor& ac = s.open("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        return ac.seek_exact(acode) ? ac.number("ac_balance").to_string(2) + "/" + ac.number("ac_balvat").to_string(2)
                                    : "";
    }
    // Every field of every record of the purchase tables, as text.
    std::string snapshot() {
        db::DataSession s(app->environment());
        std::string out;
        // Four tables are compared; a write to another one, such as pl_td or pl_tx, would not show
        // in the text.
        for (const char* t : {"pl_ac", "pl_th", "pl_ra", "pl_rd"}) {
            db::Cursor& c = s.open(t);
            for (c.go_top(); !c.eof(); c.skip(1))
                for (const db::FieldDef& f : c.def().fields) out += c.get(f.name).to_display() + "|";
        }
        return out;
    }
    // Counts the log records that tell of a repaired balance; other warnings are passed over.
    int warnings() {
        db::DataSession s(app->environment());
        // The log table need not exist yet, and then nothing has been logged. The test comes
        // before the open, which needs the table.
        if (!app->environment().database(db::Folder::Data).has_table("warning")) return 0;
        db::Cursor& w = s.open("warning");
        int n = 0;
        for (w.go_top(); !w.eof(); w.skip(1)) n += w.trimmed("w_msg").find("balance repaired") != std::string::npos;
        return n;
    }
    // Puts a chosen balance straight into the record, so that a test can start from a wrong one.
    // Leaving out the last argument also clears the archive mark.
    void set_stored(const std::string& acode, const char* balance, const char* tax, const char* archive = "") {
        db::Cursor& ac = ds->get("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace({{"ac_balance", Value(Decimal::val(balance))}, {"ac_balvat", Value(Decimal::val(tax))},
                    {"ac_archive", Value(archive)}});
    }
    // The current list printed to the clipboard: its last line, the total.
    std::string printed_total(Window& w) {
        // The report types are loaded first because the loop below runs over the devices they
        // define.
        frame::app_get_report_types(*app);
        int clip = 0;
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) clip = i;
        // The answer is queued before the click, as the print asks for its device while the click
        // is still being handled.
        ui.answer_modal("app_print_select_report", Value(clip));
        app->click(w.current_page().print);
        std::string last;
        std::stringstream ss(ui.clipboard);
        for (std::string r; std::getline(ss, r);) {
            // getline takes off the line feed alone, so a carriage return before it is removed
            // here. Blank lines are skipped, which makes the result the last line with text on it.
            if (!r.empty() && r.back() == '\r') r.pop_back();
            if (!text::trim(r).empty()) last = text::trim(r);
        }
        return last;
    }
    // What the recorders were called with, in the order of the calls. Comparing the whole list
    // also proves that no other recorded window was opened.
    std::vector<std::string> opened;
};

TEST_F(SupplierCurrentTest, RowsAndAgedBalanceAndTheStoredBalanceRepairedOnce) {
    // The fixture leaves both suppliers' stored balances at 0: the visit of a user who may
    // change them puts them right and says so in the log, once.
    Window& w = open_on(s1);
    show_current(w);
    CurrentPage& p = w.current_page();
    // Supplier 1's open items, the latest date first: the invoice of February, then the credit
    // note and the invoice of January.
    ASSERT_EQ(p.list.row_count(), 3);
    EXPECT_EQ(p.list.heading(), "Date     Type   Ref            Description/Job                Value           Ostdg");
    EXPECT_EQ(p.list.visible_text(1),
              "03/02/25 Inv    FP-1004        Envelopes                      72.00           72.00 ");
    // On one date, the reference descending.
    EXPECT_EQ(p.list.visible_text(2).substr(0, 16), "09/01/25 CrdNte ");
    EXPECT_EQ(p.list.visible_text(3).substr(0, 16), "09/01/25 Inv    ");
    // The asterisk marks the disputed invoice.
    EXPECT_EQ(p.list.visible_text(3).back(), '*');
    const std::vector<std::string> aged = p.aged.rows();
    // Row 0 is not compared below, so the amounts start at index 1.
    ASSERT_EQ(aged.size(), 8u);
    EXPECT_EQ(aged[1], "Current                         0.00            0.00");
    EXPECT_EQ(aged[2], "Over 30 Days                   72.00           72.00");
    // The January invoice of 240.00 less the credit note of 48.00 gives 192.00. Nothing of it
    // stands in the second column, since the invoice is in dispute.
    EXPECT_EQ(aged[3], "Over 60 Days                  192.00            0.00");
    EXPECT_EQ(aged[5], "Total Outstanding             264.00           72.00");
    // The tax follows the same items: 12.00 for February and 40.00 less 8.00 for January make
    // 44.00.
    EXPECT_EQ(aged[6], "VAT in Outstanding             44.00");
    EXPECT_EQ(aged[7], "Amount in Dispute             240.00");
    // The record is already right here, before OK or any other button has been pressed.
    EXPECT_EQ(balance_of(s1), "264.00/44.00");
    EXPECT_FALSE(w.archive_box().checked());
    EXPECT_TRUE(w.archive_box().read_only());
    // Next brings up supplier 2, whose stored balance is wrong too and is repaired in the same
    // way.
    app->click(w.next_button());
    EXPECT_EQ(balance_of(s2), "1200.00/200.00");
    app->click(w.prev_button());
    // Two repairs, one for each supplier. Coming back to supplier 1 with Prev finds the balance
    // right and logs nothing more.
    EXPECT_EQ(warnings(), 2);
    app->click(w.ok_button());
    // The fixture's rows are headers alone: their balances are what is checked.
    acc::testing::PurchaseCheckOptions o = acc::testing::PurchaseCheckOptions::headers_only();
    // With this on, the closing check covers the balances as well, which the repairs above must
    // have left in agreement with the items.
    o.balances = true;
    acc::testing::expect_purchase_consistent(app->environment(), o);
}

// A purchase ledger without tax shows no tax-outstanding row: the row is left out, not
// blanked.
TEST_F(SupplierCurrentTest, ALedgerWithoutTaxHasNoTaxOutstandingRow) {
    // Set before the window opens, so that the page is built for a ledger without tax.
    change_company(*app, [](frame::CompanyContext& c) { c.app_notax_pl = true; });
    Window& w = open_on(s1);
    show_current(w);
    const std::vector<std::string> aged = w.current_page().aged.rows();
    // One row fewer than with tax, so Amount in Dispute moves up from index 7 to index 6.
    ASSERT_EQ(aged.size(), 7u);
    EXPECT_EQ(aged[5], "Total Outstanding             264.00           72.00");
    EXPECT_EQ(aged[6], "Amount in Dispute             240.00");
    app->click(w.ok_button());
    acc::testing::expect_purchase_consistent(app->environment(), acc::testing::PurchaseCheckOptions::headers_only());
}

// The aged balance runs over every item: a supplier whose Archive box it cannot change
// (a balance stored, not archived) opens on its list alone, and each reader of the
// totals works them out when it wants them, the stored balance repaired then, once.
TEST_F(SupplierCurrentTest, TheAgedBalanceIsWorkedOutWhenFirstWanted) {
    // One way of wanting the totals. The act has to close the window as well, because the loop
    // opens a new one for the next case and reads the stored record afterwards.
    struct Case {
        const char* reader;
        std::function<void(Window&)> act;
    };
    const Case cases[] = {
        {"the Balances page shown",
         [this](Window& w) {
             ASSERT_TRUE(app->activate_page(w.pages(), "pg_balances"));
             const std::vector<std::string> aged = w.current_page().aged.rows();
             ASSERT_EQ(aged.size(), 8u);
             EXPECT_EQ(aged[2], "Over 30 Days                   72.00           72.00");
             EXPECT_EQ(aged[5], "Total Outstanding             264.00           72.00");
             EXPECT_EQ(aged[6], "VAT in Outstanding             44.00");
             EXPECT_EQ(aged[7], "Amount in Dispute             240.00");
             app->click(w.ok_button());
         }},
        {"Print List",
         [this](Window& w) {
             // The list is printed with the Balances page not yet shown, so the total has to be
             // worked out for the print itself.
             EXPECT_EQ(printed_total(w), "Total Outstanding: 264.00");
             EXPECT_EQ(balance_of(s1), "264.00/44.00");
             app->click(w.ok_button());
         }},
        {"Next", [this](Window& w) {
             app->click(w.next_button());
             EXPECT_EQ(balance_of(s1), "264.00/44.00");
             app->click(w.ok_button());
         }},
        {"OK", [this](Window& w) { app->click(w.ok_button()); }},
        {"the close box",
         [this](Window& w) {
             // Queued before the close, which asks the question. Answering No leaves out the
             // user's changes, yet the loop still finds the balance repaired.
             ui.expect_message("Save any changes to this account?    ", forms::Answer::No);
             EXPECT_TRUE(app->close(w));
         }},
    };
    int repaired = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        // Supplier 1 starts each case with a wrong balance, while supplier 2 is stored right.
        // Next, which goes on to supplier 2, therefore adds one warning and not two.
        set_stored(s1, "1.00", "0.00");
        set_stored(s2, "1200.00", "200.00");
        Window& w = open_on(s1);
        show_current(w);
        EXPECT_EQ(w.current_page().list.row_count(), 3);
        EXPECT_FALSE(w.archive_box().checked());
        EXPECT_TRUE(w.archive_box().read_only());
        // Showing the list has not touched the wrong balance; without this check a repair made too
        // early would pass unnoticed.
        EXPECT_EQ(balance_of(s1), "1.00/0.00");
        c.act(w);
        EXPECT_EQ(balance_of(s1), "264.00/44.00");
        // The log is not emptied between cases, so the expected count grows by one with each.
        EXPECT_EQ(warnings(), ++repaired);
    }
    // Archived with no balance stored, but with items: the box the first screen shows is
    // the items' rule, unticked and read-only.
    set_stored(s1, "0.00", "0.00", "A");
    Window& w = open_on(s1);
    show_current(w);
    EXPECT_FALSE(w.archive_box().checked());
    EXPECT_TRUE(w.archive_box().read_only());
    // No reader was needed this time: deciding the Archive box took the items' totals, and the
    // repair came with them.
    EXPECT_EQ(balance_of(s1), "264.00/44.00");
    ui.expect_message("Save any changes to this account?    ", forms::Answer::No);
    EXPECT_TRUE(app->close(w));
    EXPECT_EQ(warnings(), repaired + 1);
    acc::testing::PurchaseCheckOptions o = acc::testing::PurchaseCheckOptions::headers_only();
    o.balances = true;
    acc::testing::expect_purchase_consistent(app->environment(), o);
}

// Both stored balances are still 0 and wrong here, so a repair made in spite of the view-only
// right would change the snapshot and the log.
TEST_F(SupplierCurrentTest, AViewOnlyVisitWritesNothing) {
    rights('2');
    const std::string before = snapshot();
    Window& w = open_on(s1);
    show_current(w);
    CurrentPage& p = w.current_page();
    EXPECT_EQ(p.list.row_count(), 3);
    for (forms::Button* b : p.account_buttons()) EXPECT_FALSE(b->enabled()) << b->caption();
    // February is open and the same row can be deleted by a user with full rights, so Delete being
    // off below comes from the right alone.
    app->select_row(p.list, 1);
    EXPECT_TRUE(p.details.enabled());
    EXPECT_FALSE(p.del.enabled());
    // A view-only user sees the allocations, never the allocation window.
    app->click(p.allocation);
    // The invoice of February is not disputed. The viewer is told so and is not offered to start a
    // dispute.
    ui.expect_message("This transaction is not in dispute.  ", forms::Answer::Ok);
    app->click(p.dispute);
    app->click(w.ok_button());
    // A list of exactly one entry: the click on Dispute opened no window.
    EXPECT_EQ(opened, (std::vector<std::string>{"pl_tran_allocate_list_to|" + text::trim(text_of(Value(p.rows[0].tcode)))}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(warnings(), 0);
}

// The clicks come first and the recorded calls are compared in one go, so the order of the clicks
// must match the order of the expected list.
TEST_F(SupplierCurrentTest, ButtonsAndRightClickOpenTheirWindowsByName) {
    Window& w = open_on(s1);
    show_current(w);
    CurrentPage& p = w.current_page();
    for (forms::Button* b : p.account_buttons()) EXPECT_TRUE(b->enabled()) << b->caption();
    const std::string code = text::trim(s1);
    app->click(p.payment);  // no row chosen
    app->select_row(p.list, 1);
    // The list counts its rows from 1 and the vector behind it from 0, so row 1 is rows[0].
    const std::string feb = text::trim(p.rows[0].tcode);
    EXPECT_TRUE(p.del.enabled());
    app->click(p.payment);
    app->click(p.bounced);
    app->click(p.settlement);
    app->click(p.contra);
    app->click(p.remittance);
    app->click(p.allocation);  // unallocated, by a user who may change it
    app->click(p.del);
    // The right click goes to the row selected above and opens the payment list window with it.
    app->right_click(p.list);
    ui.expect_message("Put this transaction into dispute?  ", forms::Answer::Yes);
    app->click(p.dispute);
    // Bounced, settlement and allocation pass on the chosen document. Contra passes an empty text
    // in its place, and the remittance advice gets the supplier alone.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "pl_tran_payment|N|" + code, "pl_tran_payment|N|" + code + "||" + feb,
                          "pl_tran_bounced|N|" + code + "|" + feb, "pl_tran_early_settlement_wt|N|" + code + "|" + feb,
                          "pl_tran_contra|N|" + code + "|", "pl_remittance_advice_2|N|" + code,
                          "pl_tran_allocate_2|" + feb, "pl_tran_delete|" + feb, "pl_list_payments_add|I|" + feb,
                          "app_dispute|P|T|" + feb}));
    // A credit note is refused by the payment list.
    opened.clear();
    // Row 2 is the credit note of 9 January.
    app->select_row(p.list, 2);
    EXPECT_FALSE(p.del.enabled());  // January is closed
    ui.expect_message("This type of transaction cannot be added to the payment list.", forms::Answer::Ok);
    app->right_click(p.list);
    EXPECT_TRUE(opened.empty());
    app->click(w.ok_button());
}

TEST_F(SupplierCurrentTest, HistoryShowsSettledOrDeletedRowsByKind) {
    Window& w = open_on(s1);
    ASSERT_TRUE(app->activate_page(w.pages(), "pg_history"));
    HistoryPage& h = w.history_page();
    // The first 31 characters are the date (9), the type (7) and the reference (15), which is
    // enough to tell the rows apart.
    const auto listed = [&] {
        std::vector<std::string> out;
        for (int k = 1; k <= h.list.row_count(); ++k) out.push_back(h.list.visible_text(k).substr(0, 31));
        return out;
    };
    EXPECT_EQ(h.list.heading(), "Date     Type   Ref            Our P/O        Description/Job                 Value");
    using Rows = std::vector<std::string>;
    // A payment is listed by the reference typed (th_desc), its payment type (th_ref) beside it.
    EXPECT_EQ(listed(), (Rows{"28/12/24 Paymnt Payment        ", "10/12/24 Inv      FP-2024-00991"}));
    // After those 31 characters come 15 blanks, since a payment has no order number, and then 20
    // characters with the payment type.
    EXPECT_EQ(h.list.visible_text(1).substr(31, 35), std::string(15, ' ') + "CHQ 1001            ");
    EXPECT_EQ(h.list.visible_text(2).substr(31), "PO1001         Copier paper                   480.00 ");
    // Choice 1 leaves the invoice and drops the payment.
    ASSERT_TRUE(app->choose_item(h.show_only, Value(int64_t{1})));
    EXPECT_EQ(listed(), (Rows{"10/12/24 Inv      FP-2024-00991"}));
    ASSERT_TRUE(app->choose_item(h.show_only, Value(int64_t{12})));
    // Choice 12 lists the deleted invoice, which was missing from the unfiltered list above.
    EXPECT_EQ(listed(), (Rows{"20/01/25 Inv    FP-1003        "}));
    // A deleted row is never deleted again from here, whatever its period.
    app->select_row(h.list, 1);
    EXPECT_TRUE(h.details.enabled());
    EXPECT_FALSE(h.del.enabled());
    app->click(h.allocation);
    // The user may change this supplier, and still gets the list of allocations rather than the
    // allocation window that the current page opens.
    EXPECT_EQ(opened, (std::vector<std::string>{"pl_tran_allocate_list_to|" + text::trim(h.rows[0].tcode)}));
    // The choice stays from supplier to supplier.
    app->click(w.next_button());
    // The kept choice is applied to supplier 2, which has no deleted rows. The empty list then
    // turns the Details button off.
    EXPECT_EQ(h.show_only.list_index(), 12);
    EXPECT_EQ(h.list.row_count(), 0);
    EXPECT_FALSE(h.details.enabled());
    app->click(w.ok_button());
}

}  // namespace
}  // namespace acc::purchase
