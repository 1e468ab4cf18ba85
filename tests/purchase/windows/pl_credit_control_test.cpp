// The creditors' credit control window and the supplier's open items driven as a user
// would: captions, headings, rows and totals at the working date, the options kept in
// the user's preferences and the days in the settings at OK (and nothing else written),
// the days' check, and the windows its buttons open by name.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "platform/forms/registry.h"
#include "purchase/pl_credit_control.h"
#include "purchase/windows/pl_credit_control.h"
#include "purchase/windows/pl_windows.h"
#include "frame/window/input_flags.h"
#include "support/book_fixture.h"
#include "support/purchase_check.h"
#include "support/recorded_openings.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;

// Runs the credit control window over two suppliers at 14 March 2025 and compares its list, totals
// and stored options with exact text. The setup gives the suppliers' accounts balances that match
// their open items, since the teardown checks the purchase ledger, so a test that alters an item
// must alter the balance with it. Windows opened by the buttons are recorded as text in opened,
// name and parameters joined by bars. Options changed in the window reach the user's preferences
// at OK, except the ageing type, which is stored as soon as it is chosen.
class PlCreditControlWindowTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        acc::testing::record_openings(registry, opened,
                                      {"pl_report_aged_credit_summary", "pl_remittance_advice_2", "pl_remittance_advice_1",
                                       "pl_list_remittances", "pl_account_details_1", "pl_account_details_2"});
        // An exception raised while the application handles an event becomes a test failure that
        // names the place, instead of passing unnoticed.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"ac_cd", "ac_st", "pl_ra", "pl_rd"}) {
            create(t);
            ds->open(t);
        }
        // The settings table is filled up to 260 records, each with st_num 0, so that a setting
        // addressed by its record has a record to go to.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 260;) st.append({{"st_num", Value(Decimal(0))}});
        ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("North")}});
        app->program.date = d(2025, 3, 14);
        // Preferences are single characters counted from 0; all start as N except position 3, so
        // any other Y found later was put there by the window.
        app->user.prefs = std::string(40, 'N');
        app->user.prefs[3] = 'Y';  // pence
        change_company(*app, [](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.app_pl = "Purchase Ledger";
            c.app_term_creditors = "Creditors";
        });
        // The suppliers' balances are their items'; the invoice of January is disputed.
        ds->get("pl_th").replace_at(pl.s1_jan_inv, {{"th_dispute", Value("Y")}});
        // FEN001's 264.00 is its 72.00 and 192.00 of open items, and GRE002's 1200.00 is its one
        // invoice.
        db::Cursor& ac = ds->get("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ac.seek_exact(s1);
        ac.replace("ac_balance", Value(Decimal::parse("264.00")));
        ac.seek_exact(s2);
        ac.replace("ac_balance", Value(Decimal::parse("1200.00")));
    }
    void TearDown() override {
        acc::testing::expect_purchase_consistent(app->environment(), acc::testing::PurchaseCheckOptions::headers_only());
        SalesLedgerTest::TearDown();
    }
    pl_credit_control& open() {
        auto* w = dynamic_cast<pl_credit_control*>(app->doform("pl_credit_control"));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Covers the accounts, transactions, remittance tables and codes, which the window only reads;
    // the user's preferences are checked separately.
    std::string snapshot() {
        return acc::testing::table_snapshot(app->environment(), {"pl_ac", "pl_th", "pl_ra", "pl_rd", "ac_cd"});
    }
    std::vector<std::string> opened;
};

TEST_F(PlCreditControlWindowTest, RowsHeadingsAndTotalsAtTheWorkingDate) {
    const std::string before = snapshot();
    pl_credit_control& w = open();
    EXPECT_EQ(w.caption(), "Purchase Ledger  -  Creditors Control");
    EXPECT_EQ(w.get<forms::CheckBox>("chk_pence").caption(), "Include Pence");
    EXPECT_EQ(w.get<forms::Label>("lbl_date").caption(), "Aged at 14/03/2025");
    auto& list = w.get<forms::ListBox>("list1");
    EXPECT_EQ(list.heading(),
              "A/c                                           Over       Over       Over      Total       Over\n"
              "Code     Supplier               Current     30 day     60 day     90 day        Due        Due");
    ASSERT_EQ(list.row_count(), 2);
    // Amounts end under their headings: 72.00 is over 30 days and 192.00 over 60, together 264.00
    // due. The star stands on the supplier with the disputed invoice and is absent from row 2.
    EXPECT_EQ(list.row(1), "FEN001   Fenwick Paper Mills                 72.00     192.00                264.00     264.00*");
    EXPECT_EQ(list.row(2), "GRE002   Greystone Logistics                         1,200.00              1,200.00   1,200.00 ");
    const auto label = [&](const std::string& n) { return w.get<forms::Label>(n).caption(); };
    // The column totals add both rows: 192.00 and 1,200.00 make 1,392.00, and with the 72.00 the
    // total due is 1,464.00.
    EXPECT_EQ(label("lbl_total2") + "|" + label("lbl_total3") + "|" + label("lbl_total5") + "|" + label("lbl_total6"),
              "72.00|1,392.00|1,464.00|1,464.00");
    // The disputed figure is the whole invoice of 240.00, more than the 192.00 in the row's
    // column, because the row is net of the supplier's other items.
    EXPECT_EQ(label("lbl_dispute3") + "|" + label("lbl_dispute5") + "|" + label("lbl_dispute6"), "240.00|240.00|240.00");
    EXPECT_EQ(label("lbl_suppliers"), "2");

    // Calendar months, without pence; the type stored at once.
    app->choose_item(w.get<forms::ComboBox>("cbo_aged_type"), Value("Calendar Month"));
    // Read before any OK, which shows that the ageing type does not wait for it.
    EXPECT_EQ(app->user.prefs[8], '2');
    EXPECT_EQ(list.heading().substr(list.heading().find('\n') + 1),
              "Code     Supplier                   Mar        Feb        Jan      Older        Due        Due");
    app->set_value_as_user(w.get<forms::CheckBox>("chk_pence"), Value(false));
    // The same items by month: 72 falls in February and 192 in January, and the star stays.
    EXPECT_EQ(list.row(1), "FEN001   Fenwick Paper Mills                    72        192                   264        264*");
    // A department: only its items count.
    app->choose_item(w.get<forms::ComboBox>("cbo_department"), Value("NORTH"));
    EXPECT_EQ(list.rows(), std::vector<std::string>{"No outstanding creditors."});
    EXPECT_EQ(label("lbl_suppliers"), "0");
    // With nothing to list, the message is itself a row that can be selected, so the buttons must
    // stay disabled when it is.
    app->select_row(list, 1);
    EXPECT_FALSE(w.get<forms::Button>("cmd_details").enabled());
    EXPECT_FALSE(w.get<forms::Button>("cmd_remittance").enabled());
    app->close(w);  // not by OK: the options are not stored
    // The pence box was cleared above, yet the stored option is still Y because the window was
    // closed without OK.
    EXPECT_EQ(app->user.prefs[3], 'Y');
    EXPECT_EQ(snapshot(), before);
}

// An amount too wide for its column is shown whole, in the column's own picture.
TEST_F(PlCreditControlWindowTest, AnAmountTooWideForItsColumnIsShownWholeInItsPicture) {
    const Value wide(Decimal::parse("12345678.90"));
    // Item and account balance change together, otherwise the ledger check in the teardown would
    // fail.
    ds->get("pl_th").replace_at(pl.s2_jan_inv, {{"th_value", wide}, {"th_ostdg", wide}});
    db::Cursor& ac = ds->get("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ac.seek_exact(s2);
    ac.replace("ac_balance", wide);
    pl_credit_control& w = open();
    const std::string row = w.get<forms::ListBox>("list1").row(2);
    // The picture has one comma, so 12345678.90 prints as 12345,678.90; normal grouping would give
    // 12,345,678.90, which the next check rules out.
    EXPECT_NE(row.find(" 12345,678.90"), std::string::npos) << row;
    EXPECT_EQ(row.find("12,345"), std::string::npos) << row;
    app->close(w);
}

TEST_F(PlCreditControlWindowTest, OptionsAndDaysAreKeptAtOk) {
    pl_credit_control& w = open();
    auto& days = w.get<forms::TextBox>("txt_days");
    // The days can be typed only while the older items box is ticked.
    EXPECT_TRUE(days.read_only());
    app->set_value_as_user(w.get<forms::CheckBox>("chk_older"), Value(true));
    EXPECT_FALSE(days.read_only());
    app->set_focus(days);
    app->set_value_as_user(days, Value("-5"));
    // The days are checked when the focus leaves the box, so each entry is followed by a move to
    // the list. Here -5 becomes 0, and 0 keeps the mandatory colour because it is no usable number
    // of days.
    app->set_focus(w.get<forms::ListBox>("list1"));
    EXPECT_EQ(text_of(days.value()), "0");
    EXPECT_EQ(days.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    // 0 days leaves out every item dated up to today.
    EXPECT_EQ(w.get<forms::ListBox>("list1").rows(), std::vector<std::string>{"No outstanding creditors."});
    app->set_focus(days);
    app->set_value_as_user(days, Value("61"));
    app->set_focus(w.get<forms::ListBox>("list1"));
    EXPECT_NE(days.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    // Items 61 days old or more (9 and 12 January) count nowhere.
    ASSERT_EQ(w.get<forms::ListBox>("list1").row_count(), 1);
    EXPECT_EQ(w.get<forms::ListBox>("list1").row(1).substr(0, 6), "FEN001");
    app->set_value_as_user(w.get<forms::CheckBox>("chk_credit"), Value(true));
    app->click(w.get<forms::Button>("cmd_ok"));
    // Position 3 was Y from the setup; positions 5 and 37 have turned from N to Y with the two
    // boxes ticked here, and position 4 is still N.
    EXPECT_EQ(app->user.prefs.substr(3, 3), "YNY");
    EXPECT_EQ(app->user.prefs[37], 'Y');
    // The days are read back through the book, as other code would read them, and not from the
    // window.
    EXPECT_EQ(pl_credit_exclude_days(app->book(*ds, "test")), 61);
}

TEST_F(PlCreditControlWindowTest, ButtonsOpenTheirWindowsWithTheRowsSupplier) {
    pl_credit_control& w = open();
    auto& list = w.get<forms::ListBox>("list1");
    app->select_row(list, 2);
    app->click(w.get<forms::Button>("cmd_details"));
    app->click(w.get<forms::Button>("cmd_remittance"));
    app->click(w.get<forms::Button>("cmd_print"));
    app->click(w.get<forms::Button>("cmd_remittances"));
    ASSERT_EQ(opened.size(), 4u);
    // The text is cut from the first bar, so the check covers the parameters and leaves open which
    // of the numbered windows was opened.
    EXPECT_EQ(opened[0].substr(opened[0].find('|')), "|" + text::trim(s2) + "|P2");
    EXPECT_EQ(opened[1].substr(opened[1].find('|')), "|N|" + text::trim(s2));
    EXPECT_EQ(opened[2], "pl_report_aged_credit_summary|0|1|1|1|0|0");
    EXPECT_EQ(opened[3], "pl_list_remittances");
    // The right click: the supplier's open items, newest first.
    app->right_click(list);
    auto* items = app->find_form("pl_credit_control_list_trans");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->get<forms::Label>("lbl_supplier").caption(), "GRE002  Greystone Logistics");
    EXPECT_EQ(items->get<forms::ListBox>("list1").row_count(), 1);
    // A view-only user may not create an advice.
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    // The row is selected again after the right has changed, so that the buttons are set afresh:
    // details stay open to a view-only user, the advice does not.
    app->select_row(list, 1);
    EXPECT_TRUE(w.get<forms::Button>("cmd_details").enabled());
    EXPECT_FALSE(w.get<forms::Button>("cmd_remittance").enabled());
}

}  // namespace
}  // namespace acc::purchase
