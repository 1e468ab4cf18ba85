// The purchase allocation amount dialog, the payment-type picker and the delete window
// driven as a user would: typed amounts and their messages, the codes offered, and the
// delete's refusals and its one engine call.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "frame/procs/dates.h"
#include "purchase/windows/pl_tran_allocate.h"
#include "purchase/windows/pl_tran_delete.h"
#include "purchase/windows/pl_windows.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
using forms::Answer;
Decimal n(const char* t) { return Decimal::parse(t); }

class PlTranWindowsTest : public SalesLedgerTest {
protected:
    // The base SetUp has to run first, because registry, app and ds are used straight after it.
    // The error hook turns an exception reported by the application into a test failure that names
    // the place, so a broken handler can't pass as a window that merely did nothing.
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"pl_to", "pl_td", "pl_tx", "pl_ta", "pl_ap", "pl_rd", "nl_th", "nl_ac", "nl_ap", "ac_st",
                              "ac_cd", "nl_pd"})
            create(t);
        for (const char* t : {"ac_cd", "pl_rd"}) ds->open(t);
        // Settings are reached by record number, so ac_st is filled with empty records up to 520;
        // a lookup of a slot then lands on a row instead of past the end.
        for (db::Cursor& st = ds->open("ac_st"); st.reccount() < 520;) st.append({});
        change_company(*app, [&](frame::CompanyContext& c) {
            // The last argument decides whether a period is open: January is false, February and
            // March are true. The delete tests rely on this, as a transaction of 20 January is
            // refused as closed while those of 2 March get past that check.
            c.app_prds = {frame::period_entry(d(2025, 1, 1), d(2025, 1, 31), "2025", " 1", false),
                          frame::period_entry(d(2025, 2, 1), d(2025, 2, 28), "2025", " 2", true),
                          frame::period_entry(d(2025, 3, 1), d(2025, 3, 31), "2025", " 3", true), "99990101"};
            c.user_profile = std::string(100, '0');
        });
    }
    // Takes the record number that purchase() returns and moves the shared pl_th cursor to it. The
    // code comes back with its padding, as the windows and the index lookup expect; trim it before
    // comparing it with displayed text.
    std::string code_of(int64_t rec) {
        db::Cursor& th = ds->get("pl_th");
        th.go(rec);
        return th.text("th_tcode");
    }
    // Reads through a session of its own, so the answer comes from the stored row and not from
    // what the fixture's cursor last held. "gone" tells a row that was physically removed from one
    // that was only marked, for which the result is its th_hist, such as "D".
    std::string hist(const std::string& code) {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("pl_th");
        th.set_order(data::pl_th::by_code);
        return th.seek_exact(code) ? th.trimmed("th_hist") : std::string("gone");
    }
};

// Signed against the original value, limited by what is free plus the current allocation;
// a first allocation starts at the lesser of what the transaction owes and what is free.
TEST_F(PlTranWindowsTest, AmountDialogSignsAndLimits) {
    // Amounts are held as text. An empty typed leaves the proposed amount alone, an empty message
    // means that nothing may be said, and an empty handed_back means the dialog ended by Cancel.
    struct Case {
        const char *value, *outstanding, *current, *remaining, *starts, *typed, *message, *handed_back;
    };
    const char* too_many = "Allocation too large, insufficient funds (45.00) available.  ";
    const char* too_big = "Allocation too large, you can't enter a value greater than the value of this transaction.  ";
    // With -15 already allocated and 30 free the limit is 30 + 15 = 45, so 46 is refused and 45
    // passes. In the fifth row 500 is free but only 40 is outstanding, so 41 fails. The last two
    // rows show the starting amount: 120 against 120 free gives -120, against 50 free gives -50.
    for (const Case& k : {Case{"100", "100", "0", "500", "-100", "50", "", "          -50.00"},
                          Case{"-100", "-100", "0", "500", "100", "50", "", "           50.00"},
                          Case{"100", "100", "-15", "30", "-15", "46", too_many, ""},
                          Case{"100", "100", "-15", "30", "-15", "45", "", "          -45.00"},
                          Case{"100", "40", "0", "500", "-40", "41", too_big, ""},
                          Case{"120", "120", "0", "120", "-120", "", "", "         -120.00"},
                          Case{"120", "120", "0", "50", "-50", "", "", "          -50.00"}}) {
        SCOPED_TRACE(std::string(k.typed) + " of " + k.outstanding);
        const size_t shown = ui.messages().size();
        // The handler must be registered before app->call, because it runs while that call is
        // still waiting for the dialog to end.
        ui.on_modal("pl_tran_allocate_amnt", [&](forms::Form& f) {
            auto& w = dynamic_cast<pl_tran_allocate_amnt&>(f);
            EXPECT_EQ(w.caption(), "Specify Amount to Allocate");
            EXPECT_EQ(money_of(w.new_allocation().value()), n(k.starts));
            if (*k.typed) app->set_value_as_user(w.new_allocation(), Value(n(k.typed)));
            // Moving the focus off the amount makes the dialog check it. A refused amount leaves
            // OK disabled, and Cancel is then clicked so that the modal call can return.
            app->set_focus(w.cancel_button());
            app->click(w.ok_button().enabled() ? w.ok_button() : w.cancel_button());
        });
        const Value v = app->call("pl_tran_allocate_amnt", {Value(d(2025, 3, 1)), Value("Invoice"), Value("INV-9 Desks"),
                                                            Value(n(k.value)), Value(n(k.outstanding)), Value(n(k.current)),
                                                            Value(n(k.remaining))});
        // The result is text, right-aligned in 16 characters, with the sign put on by the dialog:
        // a typed 50 comes back as -50.00 for a positive transaction and as 50.00 for a negative
        // one.
        EXPECT_EQ(text_of(v), k.handed_back);
        if (*k.message) {
            ASSERT_GT(ui.messages().size(), shown);
            EXPECT_EQ(ui.last_message()->message.text, k.message);
        } else {
            EXPECT_EQ(ui.messages().size(), shown);
        }
    }
}

// Only the purchase payment types are offered; a click hands back the code.
TEST_F(PlTranWindowsTest, PaymentTypePickerOffersThePurchaseTypes) {
    db::Cursor& cd = ds->get("ac_cd");
    cd.append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")}});
    cd.append({{"cd_type", Value("P")}, {"cd_code", Value("CARD")}, {"cd_desc", Value("Card received")}});
    // The lower-case type proves that the match on "Y" is case-sensitive; a comparison that
    // ignores case would list this row too.
    cd.append({{"cd_type", Value("y")}, {"cd_code", Value("LOWER")}, {"cd_desc", Value("Not a purchase type")}});
    ui.on_modal("find_payment_type_purchases", [&](forms::Form& f) {
        EXPECT_EQ(f.caption(), "Purchases  -  Types of Payment Made");
        auto& list = f.get<forms::ListBox>("list1");
        EXPECT_EQ(list.rows(), std::vector<std::string>{"CHQ       Cheque"});
        app->select_row(list, 1);
        // Selecting the row may already have closed the picker. If it has not, Cancel ends the
        // modal call, and the check on the returned code reports the failure instead of the test
        // hanging.
        if (app->is_open(&f)) app->click(f["cmd_cancel"]);
    });
    EXPECT_EQ(text::trim(text_of(app->call("find_payment_type_purchases"))), "CHQ");
}

TEST_F(PlTranWindowsTest, DeleteWindowRefusesWhatMayNotGo) {
    const std::string closed = code_of(purchase({s1, "C", 1, d(2025, 1, 20), "INV-1", "Desks", "120.00", "20.00"}));
    const std::string gone = code_of(purchase({s1, "D", 1, d(2025, 3, 2), "INV-2", "Desks", "120.00", "20.00"}));
    const std::string advised = code_of(purchase({s1, "C", 1, d(2025, 3, 2), "INV-3", "Desks", "120.00", "20.00"}));
    // This row is what ties the transaction to remittance advice 512. The stored number is padded
    // to eight characters, while the refusal shows it trimmed.
    ds->get("pl_rd").append({{"rd_rcode", Value("     512")}, {"rd_tcode", Value(advised)}});
    struct Case {
        std::string code;
        const char* refusal;
    };
    for (const Case& k : {Case{closed, "This transaction is from an accounting period that has been closed, and so can not be deleted."},
                          Case{gone, "This transaction has been deleted already.  "},
                          Case{advised, "Transaction is on remittance advice 512, can not delete unless it is removed "
                                        "from the remittance advice."},
                          Case{"  424242", "Supplier transaction could not be found?  "}}) {
        forms::Form* f = app->open("pl_tran_delete", {Value(k.code)});
        // A refused open may give null or a form that is no longer open, and both count as
        // refused.
        EXPECT_FALSE(f && app->is_open(f));
        EXPECT_EQ(ui.last_message()->message.text, k.refusal);
    }
    EXPECT_EQ(hist(gone), "D");
}

TEST_F(PlTranWindowsTest, DeleteWindowShowsAndDeletes) {
    const std::string pay = code_of(purchase({s2, "C", 4, d(2025, 3, 2), "CHQ", "100234", "-50.00"}));
    auto* w = dynamic_cast<pl_tran_delete*>(app->open("pl_tran_delete", {Value(pay)}));
    ASSERT_TRUE(w && app->is_open(w));
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Delete Transaction");
    EXPECT_EQ(text_of(w->kind().value()), "Payment");
    EXPECT_EQ(text_of(w->supplier().value()), "Greystone Logistics");
    EXPECT_EQ(text_of(w->value().value()), "-50.00");
    // The posting reference is "P" followed by the trimmed transaction code.
    EXPECT_EQ(text_of(w->posting_ref().value()), "P" + text::trim(pay));
    app->click(w->delete_button());
    EXPECT_FALSE(app->is_open(w));
    // Deleting keeps the pl_th row and marks its history "D"; a physical removal would give "gone"
    // here.
    EXPECT_EQ(hist(pay), "D");
}

}  // namespace
}  // namespace acc::purchase
