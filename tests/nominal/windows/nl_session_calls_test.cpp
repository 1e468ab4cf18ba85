// The nominal calls that work through the user's session: the jump from a leg to the
// window of its source record, the account window's right check, and the period ends
// handed to the report windows in app_parm_data.
#include <gtest/gtest.h>

#include "frame/procs/dates.h"
#include "frame/window/window.h"
#include "support/nominal_fixture.h"
#include "nominal/windows/nl_session_calls.h"

namespace acc::nominal::testing {
namespace {

// The sales and purchase headers exist here but start empty, so a lookup succeeds just for the
// documents a test adds itself.
class NlSessionCallsTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"sl_th", "pl_th"}) create(t);
        frame::load_account_periods(ctx());
    }
    void TearDown() override {
        app->release_all();
        NominalTest::TearDown();
    }
    db::Cursor& th() { return ds->get("nl_th"); }
};

TEST_F(NlSessionCallsTest, TheSourceOfALeg) {
    // The PayPal case expects a path built from this setting: leg code 42 is padded to eight
    // digits, giving docs/PayPal00000042 under the test's root.
    change_company(*app, [&](CompanyContext& c) { c.app_document_path = root + "/docs/"; });
    ds->open("sl_th").append({{"th_tcode", Value("     101")}, {"th_type", Value(Decimal(1))}, {"th_hist", Value("C")}});
    ds->open("pl_th").append({{"th_tcode", Value("     202")}, {"th_type", Value(Decimal(4))}, {"th_hist", Value("C")}});
    // Closed again so that nl_display_source has to open the file itself; the check after the call
    // then shows that it also closed it.
    ds->close("sl_th");
    struct Case {
        const char* source;
        const char* tcode;
        const char* window;  // "": none
        std::vector<Value> params;
        const char* result;
    };
    const std::string paypal = root + "/docs/PayPal00000042";
    // Source codes are three characters wide, so the two-letter ones carry a space. For SL and PL
    // the window depends on the type of the header found: sales type 1 gives the invoice window,
    // purchase type 4 the payment window. POS is the quiet case, with neither window nor message.
    // AR fails although header 101 exists, because this company does not use the general ledger
    // wording.
    const Case cases[] = {
        {"JN ", "", "", {}, "No further details available."},
        {"JNS", "", "", {}, "No further details available."},
        {"IMP", "X1", "", {}, "No further details available."},
        {"JNP", "42", "nl_list_paypal_trans", {Value(paypal), Value("GBP")}, ""},
        {"JNP", "../x", "", {}, "Source transaction could not be found?"},
        {"RJ ", "       3", "nl_recurring_details", {Value("       3")}, ""},
        {"ASR", "      17", "nl_asset_details", {Value("      17")}, ""},
        {"SL ", "     101", "sl_tran_invoice_2", {Value(""), Value("     101")}, ""},
        {"SL ", "     999", "", {}, "Source transaction could not be found?"},
        {"PL ", "     202", "pl_tran_payment", {Value(""), Value("     202")}, ""},
        {"STK", "     555", "sc_movement_details", {Value("     555")}, ""},
        {"INV", "     556", "sc_movement_details", {Value("     556")}, ""},
        {"POS", "", "", {}, ""},
        {"SJ ", "       1", "", {}, "Can not identify transaction?"},
        {"AR ", "     101", "", {}, "Can not identify transaction?"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.source) + k.tcode);
        ui.clear_messages();
        th().append({{"th_ntran", Value("       1")}, {"th_source", Value(k.source)}, {"th_tcode", Value(k.tcode)},
                     {"th_curr", Value("GBP")}});
        // Another work area is selected first, so the check below can tell that the call leaves
        // the selection as it found it.
        ds->select("nl_pd");
        EXPECT_EQ(nl_display_source(ctx()), k.result);
        EXPECT_EQ(ds->selected()->alias(), "nl_pd");
        EXPECT_FALSE(ds->is_open("sl_th"));  // opened for the lookup only
        if (*k.window) {
            ASSERT_NE(app->front(), nullptr);
            EXPECT_EQ(app->front()->name(), k.window);
            EXPECT_EQ(app->front()->params(), k.params);
        } else {
            EXPECT_TRUE(app->stack().empty());
        }
        // The box shows the returned problem with four spaces added.
        if (*k.result) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].message.text, std::string(k.result) + "    ");
            EXPECT_EQ(ui.messages()[0].message.title, "Data problem");
            EXPECT_EQ(ui.messages()[0].message.icon, forms::Icon::Stop);
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        // Windows and leg go before the next case, otherwise app->front() or the current leg could
        // still be this one's.
        app->release_all();
        th().delete_record();
    }
}

TEST_F(NlSessionCallsTest, SourceProblemsWithTheirOwnBoxesAndRefusedRights) {
    th().append({{"th_ntran", Value("       1")}, {"th_post", Value("       1")}, {"th_source", Value("SL ")},
                 {"th_tcode", Value("     999")}});
    for (int slot : {frame::counter::nl_posting, frame::counter::nl_group}) set_slot(slot, 2);  // above the leg
    // With true as second argument a missing document brings two boxes: the lookup's own, then the
    // usual "Data problem". The same code 999 gave one box in the test above, where the argument
    // was left out.
    EXPECT_EQ(nl_display_source(ctx(), true), "Source transaction could not be found?");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].message.text, "Source transaction could not be found?     ");
    EXPECT_EQ(ui.messages()[0].message.title, "Lookup failed");
    EXPECT_EQ(ui.messages()[1].message.title, "Data problem");

    // The drill-down's refusal is the problem.
    ds->open("sl_th").append({{"th_tcode", Value("     101")}, {"th_type", Value(Decimal(1))}, {"th_hist", Value("C")}});
    th().replace("th_tcode", Value("     101"));
    // '3' in the third place of the profile refuses the sales details; '0' further down grants
    // them. The header is found this time, so the refusal comes from the drill-down and not from
    // the lookup.
    change_company(*app, [&](CompanyContext& c) { c.user_profile[2] = '3'; });
    ui.clear_messages();
    EXPECT_EQ(nl_display_source(ctx()), "You are not authorized to view details of this transaction.");
    EXPECT_TRUE(app->stack().empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].message.title, "Data problem");
    EXPECT_TRUE(ds->is_open("sl_th"));  // the caller's own stays open

    // A company with the general ledger wording posts its sales as "AR ".
    change_company(*app, [&](CompanyContext& c) {
        c.app_sl = "A/c Receivable";
        c.user_profile[2] = '0';
    });
    th().replace("th_source", Value("AR "));
    EXPECT_EQ(nl_display_source(ctx()), "");
    ASSERT_NE(app->front(), nullptr);
    EXPECT_EQ(app->front()->name(), "sl_tran_invoice_2");
}

TEST_F(NlSessionCallsTest, PeriodEndFillsTheFourLatestPeriods) {
    // Rows and columns count from 1: column 1 holds a period's start, column 2 its end, row 1 the
    // period of the date asked for and rows 2 to 4 the ones before it.
    auto& parm = app->app_parm_data;
    // January 2024 is the first period on file, so nothing precedes it and the other rows must be
    // blank.
    EXPECT_EQ(get_nl_period_end(ctx(), d(2024, 1, 15)), d(2024, 1, 31));
    EXPECT_EQ(parm(1, 1).date(), d(2024, 1, 1));
    for (size_t r = 2; r <= 4; ++r) {
        EXPECT_TRUE(parm(r, 1).date().blank());
        EXPECT_TRUE(parm(r, 2).date().blank());
    }
    EXPECT_EQ(get_nl_period_end(ctx(), d(2025, 2, 10)), d(2025, 2, 28));
    EXPECT_EQ(parm(1, 1).date(), d(2025, 2, 1));
    // The walk back crosses the year: from February 2025 to January, then December and November
    // 2024.
    EXPECT_EQ(parm(2, 2).date(), d(2025, 1, 31));
    EXPECT_EQ(parm(3, 2).date(), d(2024, 12, 31));
    EXPECT_EQ(parm(4, 1).date(), d(2024, 11, 1));
    // A date in no period: an empty date, and the four rows as the last call left them.
    std::vector<Value> before;
    // Two values per row in one flat list, so row 3 sits at 4 and 5.
    for (size_t r = 1; r <= 4; ++r) before.insert(before.end(), {parm(r, 1), parm(r, 2)});
    for (Date none : {d(2030, 1, 1), d(2023, 12, 31), Date()}) {
        SCOPED_TRACE(none.dtos());
        EXPECT_TRUE(get_nl_period_end(ctx(), none).blank());
        for (size_t r = 1; r <= 4; ++r) {
            EXPECT_EQ(parm(r, 1), before[2 * (r - 1)]);
            EXPECT_EQ(parm(r, 2), before[2 * (r - 1) + 1]);
        }
    }
}

class AccountWindow : public frame::Window {
public:
    AccountWindow() : Window("nl_account_details") {}
    bool Init() override {
        opened_with = param(1).text();
        return true;
    }
    // Static, since the registry makes the window and the test holds no instance to ask.
    static inline std::string opened_with;
};

TEST_F(NlSessionCallsTest, AccountDetailsNeedTheNominalRight) {
    registry.add("nl_account_details", [] { return std::make_unique<AccountWindow>(); });
    AccountWindow::opened_with.clear();
    // '3' in the fifth place refuses, while '2' is enough to open the window.
    change_company(*app, [&](CompanyContext& c) { c.user_profile[4] = '3'; });
    nl_account_details(ctx(), Value(sales));
    EXPECT_TRUE(AccountWindow::opened_with.empty());
    change_company(*app, [&](CompanyContext& c) { c.user_profile[4] = '2'; });
    nl_account_details(ctx(), Value(Decimal(4)));  // not text: nothing
    // A window opened for the blank account would leave eight spaces in opened_with, so the empty
    // check catches it.
    nl_account_details(ctx(), Value("        "));
    EXPECT_TRUE(AccountWindow::opened_with.empty());
    nl_account_details(ctx(), Value(sales));
    EXPECT_EQ(AccountWindow::opened_with, sales);
}

}  // namespace
}  // namespace acc::nominal::testing
