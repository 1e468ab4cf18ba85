// The contra window driven as a user would: the customer and supplier preset or typed,
// items clicked into and out of the total, OK posting both sides; a shown contra with
// the items it settled, deleted with its partner; bad input marked with OK disabled and
// nothing written.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "purchase/pl_contra.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/sl_tran_contra.h"
#include "sales/sl_proc.h"
#include "support/purchase_check.h"
#include "support/sl_tran_window_fixture.h"

namespace acc::sales {
namespace {

using purchase::sl_tran_contra;

using forms::Answer;
namespace TH = data::sl_th;
Decimal n(const char* t) { return Decimal::parse(t); }
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

class ContraWindowTest : public testing::SlTranWindowTest {
protected:
    void SetUp() override {
        SlTranWindowTest::SetUp();
        purchase::register_purchase_windows(registry);
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to", "pl_ap"}) create(t);
        creditors = add_account("2100", "Creditors control", nominal::liability);
        set_slot(data::counter::pl_transaction, 1);
        set_slot(data::ac_st::pl_creditors_control.number, 0, creditors);
        set_slot(data::ac_st::nl_default_sales_analysis.number, 0, sales);
        fenwick = customer("FENWICK");
        table("pl_ac").append({{"ac_acode", Value("    P001")}, {"ac_accno", Value("PAPER")},
                               {"ac_name", Value("Fenwick Paper Mills")}});
        open_company();
    }
    void TearDown() override {
        app->release_all();
        acc::testing::expect_purchase_consistent(environment());
        SlTranWindowTest::TearDown();
    }
    sl_tran_contra* open(std::vector<Value> params) {
        return SlTranWindowTest::open<sl_tran_contra>("sl_tran_contra", std::move(params));
    }
    // A posted sales document of `value` (a credit note when negative).
    std::string document(const char* value) {
        table("sl_th");
        const std::string code = frame::get_new_code(book(), frame::counter::sl_transaction, TH::by_code, "th_tcode");
        const Decimal v = n(value);
        table("sl_td").append({{"td_tcode", Value(code)}, {"td_line", Value("  1")}, {"td_value", Value(v)},
                               {"td_cvalue", Value(v)}});
        table("sl_th").append({{"th_tcode", Value(code)}, {"th_acode", Value(fenwick)},
                               {"th_type", Value(Decimal(v < 0 ? 3 : 1))}, {"th_hist", Value("C")},
                               {"th_ref", Value("R" + text::trim(code))}, {"th_tdate", Value(d(2025, 3, 5))},
                               {"th_value", Value(v)}, {"th_cvalue", Value(v)}, {"th_ostdg", Value(v)},
                               {"th_curr", Value("GBP")}, {"th_source", Value(Decimal(1))}});
        EXPECT_TRUE(sl_post_invoice(book(), code, "N"));
        return code;
    }
    // The contra of the whole of a 100.00 document, posted.
    purchase::ContraSaved contra(const std::string& document) {
        auto r = purchase::pl_contra_save(book(), {.side = purchase::ContraSide::sales, .customer = fenwick,
                                                   .supplier = paper, .date = d(2025, 3, 14), .sales_desc = "Set off",
                                                   .items = {{document, n("100.00")}}});
        EXPECT_TRUE(r) << r.reason();
        return r ? *r : purchase::ContraSaved{};
    }
    Decimal supplier_balance() {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("pl_ac");
        return ac.seek("") ? ac.number("ac_balance") : Decimal(-999);
    }
    db::Cursor& purchase(const std::string& code) {
        db::Cursor& th = table("pl_th");
        th.set_order(data::pl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code)) << code;
        th.refresh();
        return th;
    }

    std::string creditors, fenwick;
    const std::string paper = "    P001";
};

// Opened with a customer and a supplier: both preset, each description the other's
// name; a credit note is not offered; rows clicked in and out of the total; OK posts the
// sales contra settled and the purchase contra open.
TEST_F(ContraWindowTest, NewContraOfTwoInvoices) {
    const std::string a = document("100.00"), b = document("50.00");
    document("-20.00");
    auto* w = open({Value("N"), Value(fenwick), Value(paper)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Contra to a supplier account");
    EXPECT_EQ(text_of(w->other_code().value()), "PAPER");
    EXPECT_EQ(w->other_name().caption(), "Fenwick Paper Mills");
    EXPECT_EQ(text::trim(text_of(w->own_desc().value())), "Fenwick Paper Mills");
    EXPECT_EQ(text::trim(text_of(w->other_desc().value())), "FENWICK Ltd");
    EXPECT_EQ(w->list_caption().caption(),
              "Click on transaction/s to contra to supplier a/c (right click to view details)");
    EXPECT_EQ(w->items().heading(), "Date      Transaction    Ref.           Outstanding");
    ASSERT_EQ(w->items().row_count(), 2);
    EXPECT_EQ(w->items().row(1), "05/03/25  Invoice        R1      " + std::string(12, ' ') + "100.00");
    EXPECT_EQ(w->total().caption(), "0.00");
    EXPECT_FALSE(w->ok_button().enabled());

    w->click_row(1);
    EXPECT_EQ(w->total().caption(), "100.00");
    EXPECT_EQ(w->items().row(1).substr(33), "              0.00");
    EXPECT_TRUE(w->ok_button().enabled());
    w->click_row(1);  // let go again
    EXPECT_EQ(w->total().caption(), "0.00");
    EXPECT_EQ(w->items().row(1).substr(33), "            100.00");
    EXPECT_FALSE(w->ok_button().enabled());
    w->click_row(1);
    w->click_row(2);
    EXPECT_EQ(w->total().caption(), "150.00");
    // Another customer code that finds nobody empties the list; the customer again lists anew.
    ui.answer_modal("find_customer_tran", Value(std::string()));
    app->set_value_as_user(w->customer_code(), Value("NOBODY"));
    EXPECT_EQ(w->items().row_count(), 0);
    EXPECT_EQ(w->total().caption(), "0.00");
    app->set_value_as_user(w->customer_code(), Value("FENWICK"));
    ASSERT_EQ(w->items().row_count(), 2);
    w->click_row(1);
    w->click_row(2);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));

    db::Cursor& sc = header(last_code());
    EXPECT_EQ(sc.integer(TH::th_type), kind::contra);
    EXPECT_EQ(sc.number(TH::th_value), n("-150.00"));
    EXPECT_EQ(sc.trimmed(TH::th_hist), "H");
    const std::string pc = sc.text(TH::th_xtran);
    EXPECT_EQ(purchase(pc).number(data::pl_th::th_ostdg), n("-150.00"));
    EXPECT_EQ(purchase(pc).trimmed(data::pl_th::th_hist), "C");
    EXPECT_EQ(header(a).number(TH::th_ostdg), Decimal(0));
    EXPECT_EQ(header(b).number(TH::th_ostdg), Decimal(0));
    EXPECT_EQ(balance(fenwick), n("-20.00"));
    EXPECT_EQ(supplier_balance(), n("-150.00"));
}

// A shown contra lists what it settled, negative, and clicks change nothing; Delete takes
// both sides, the purchase one first.
TEST_F(ContraWindowTest, ShownAndDeleted) {
    const std::string a = document("100.00");
    const purchase::ContraSaved saved = contra(a);
    const purchase::ContraSaved* r = &saved;
    auto* w = open({Value(""), Value(r->sales_tcode)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->other_name().caption(), "Fenwick Paper Mills");
    EXPECT_EQ(w->list_caption().caption(), "Allocated to:  (right click to view tran. details)");
    EXPECT_EQ(w->items().heading(), "Date      Transaction    Ref.                Amount");
    ASSERT_EQ(w->items().row_count(), 1);
    EXPECT_EQ(w->items().row(1).substr(33), "           -100.00");
    EXPECT_EQ(w->total().caption(), "100.00");
    EXPECT_TRUE(w->other_code().read_only());
    EXPECT_FALSE(w->edit_button().visible());
    w->click_row(1);
    EXPECT_EQ(w->total().caption(), "100.00");
    EXPECT_EQ(w->posting_ref().caption(), "S" + text::trim(r->sales_tcode));
    ui.expect_message("Are you sure you want to delete this contra?  ", Answer::Yes);
    app->click(w->delete_button());
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(header(r->sales_tcode).trimmed(TH::th_hist), "D");
    EXPECT_EQ(purchase(r->purchase_tcode).trimmed(data::pl_th::th_hist), "D");
    EXPECT_EQ(header(a).number(TH::th_ostdg), n("100.00"));
    EXPECT_EQ(balance(fenwick), n("100.00"));
    EXPECT_EQ(supplier_balance(), Decimal(0));
}

// A shown contra answers Alt+C, F, H and O only; one gone by the time Delete is
// confirmed is a failed look-up, and nothing is deleted.
TEST_F(ContraWindowTest, ItsAltKeysAndAContraGoneAtDelete) {
    const std::string a = document("100.00");
    const purchase::ContraSaved saved = contra(a);
    const purchase::ContraSaved* r = &saved;
    auto* w = open({Value(""), Value(r->sales_tcode)});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->delete_button().enabled());
    const size_t told = ui.messages().size();
    for (int key : {'D', 'e', 'P'}) EXPECT_FALSE(w->KeyPress(key, forms::mod::alt)) << char(key);
    EXPECT_EQ(ui.messages().size(), told);  // no delete asked
    EXPECT_TRUE(app->is_open(w));
    {
        db::DataSession other(environment());
        db::Cursor& th = other.open("sl_th");
        th.set_order(TH::by_code);
        ASSERT_TRUE(th.seek_exact(r->sales_tcode));
        th.replace(TH::th_tcode, Value("GONE0001"));
    }
    ui.expect_message("Are you sure you want to delete this contra?  ", Answer::Yes);
    app->click(w->delete_button());
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().message.text, "Contra transaction could not be located?  ");
    EXPECT_EQ(ui.messages().back().message.title, "Look up failed");
    EXPECT_EQ(purchase(r->purchase_tcode).trimmed(data::pl_th::th_hist), "C");
    EXPECT_EQ(header(a).number(TH::th_ostdg), Decimal(0));
    // The contra put back under its code, for the checkers.
    db::DataSession other(environment());
    db::Cursor& th = other.open("sl_th");
    th.set_order(TH::by_code);
    ASSERT_TRUE(th.seek_exact("GONE0001"));
    th.replace(TH::th_tcode, Value(r->sales_tcode));
}

// Bad input: the label the user sees, OK disabled or the refusal told, nothing written.
TEST_F(ContraWindowTest, BadInputWritesNothing) {
    document("100.00");
    struct Case {
        const char* what;
        std::function<void(sl_tran_contra&)> key;
        std::function<void(sl_tran_contra&)> see;
    };
    for (const Case& k : std::vector<Case>{
             {"no supplier", [&](auto& w) { app->set_value_as_user(w.other_code(), Value("")); },
              [](auto& w) { EXPECT_EQ(w.other_name().caption(), "Required"); }},
             {"an unknown supplier", [&](auto& w) { app->set_value_as_user(w.other_code(), Value("NOSUCH")); },
              [](auto& w) { EXPECT_EQ(w.other_name().caption(), "Not found?"); }},
             {"nothing selected", [](auto& w) { w.click_row(1); }, [](auto& w) { EXPECT_EQ(w.total().caption(), "0.00"); }},
             {"a date in no open period",
              [&](auto& w) {
                  ui.expect_message("Date invalid.  No account periods exist for this date.  ", Answer::Ok);
                  app->set_value_as_user(w.date(), Value(d(2023, 1, 5)));
              },
              [](auto& w) { EXPECT_EQ(w.day_label().caption(), "Valid date required"); }},
         }) {
        SCOPED_TRACE(k.what);
        auto* w = open({Value("N"), Value(fenwick), Value(paper)});
        ASSERT_NE(w, nullptr);
        w->click_row(1);
        ASSERT_TRUE(w->ok_button().enabled());
        k.key(*w);
        k.see(*w);
        EXPECT_FALSE(w->ok_button().enabled());
        app->click(w->cancel_button());
    }
    // An item another user changed after it was listed: told, nothing written, the list
    // read again to select afresh.
    auto* w = open({Value("N"), Value(fenwick), Value(paper)});
    ASSERT_NE(w, nullptr);
    w->click_row(1);
    const std::string pay = [&] {
        MoneyEntry e;
        e.acode = fenwick, e.date = d(2025, 3, 10), e.ptype = "CHQ", e.curr = "GBP", e.amount = n("30");
        table("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("CHQ")}, {"cd_ncode1", Value(bank)}});
        e.allocate_to = header(last_code()).text(TH::th_tcode);
        auto r = sl_money_save(book(), e);
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }();
    const int64_t contras_before = count("pl_th");
    ui.expect_message(purchase::contra_select_again, Answer::Ok);
    app->click(w->ok_button());
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(count("pl_th"), contras_before);
    EXPECT_EQ(w->total().caption(), "0.00");
    ASSERT_EQ(w->items().row_count(), 1);
    EXPECT_EQ(w->items().row(1).substr(33), "             70.00");
    app->click(w->cancel_button());
    EXPECT_EQ(count("pl_th"), 0);
}

// A user who may not add purchase transactions is told at OK, and nothing is posted.
TEST_F(ContraWindowTest, OkNeedsPurchaseRightsToo) {
    document("100.00");
    change([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    auto* w = open({Value("N"), Value(fenwick), Value(paper)});
    ASSERT_NE(w, nullptr);
    w->click_row(1);
    ui.expect_message("A contra posts to the purchase ledger too, and you may not add purchase ledger transactions.  ",
                      Answer::Ok);
    app->click(w->ok_button());
    EXPECT_TRUE(app->is_open(w));
    app->click(w->cancel_button());
    EXPECT_EQ(count("pl_th"), 0);
}

// A user who may only look at the sales ledger: every entry read-only, no row selected,
// OK never enabled, nothing posted.
TEST_F(ContraWindowTest, AViewOnlyUserPostsNothing) {
    document("100.00");
    change([](frame::CompanyContext& c) { c.user_profile[2] = '2'; });
    auto* w = open({Value("N"), Value(fenwick), Value(paper)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Sales Ledger  -  Contra to a supplier account  (VIEW ONLY)");
    EXPECT_TRUE(w->other_code().read_only());
    EXPECT_TRUE(w->date().read_only());
    EXPECT_FALSE(w->find_other().enabled());
    w->click_row(1);
    EXPECT_EQ(w->total().caption(), "0.00");
    EXPECT_FALSE(w->ok_button().enabled());
    app->click(w->cancel_button());
    EXPECT_EQ(count("pl_th"), 0);
}

}  // namespace
}  // namespace acc::sales
