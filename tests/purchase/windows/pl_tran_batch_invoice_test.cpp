// The purchase batch windows of invoices, credit notes and opening balances driven as a
// user would: opened from the batch list by each button and by Batch Details; lines
// keyed with the supplier's defaults and the carry-over of slot 93; the batch saved,
// reopened and corrected, a line deleted, printed and posted after the question of slot
// 88; credit notes keyed positive; opening balances with their sign, with and without
// tax fields, on the opening balances account.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_devices.h"
#include "purchase/windows/pl_tran_batch_invoice.h"
#include "support/pl_batch_window_fixture.h"

namespace acc::purchase {
namespace {

using forms::Answer;
namespace pl_th = data::pl_th;
namespace ac_st = data::ac_st;
Decimal n(const char* t) { return Decimal::parse(t); }

class PlBatchInvoiceWindowTest : public acc::testing::PlBatchWindowTest {
protected:
    void SetUp() override {
        PlBatchWindowTest::SetUp();
        purchases = add_account("5100", "Purchases", nominal::expense);
        opening = add_account("9998", "Opening balances", nominal::liability);
        set_slot(ac_st::pl_opening_balances.number, 0, opening);
        db::Cursor& cd = ds->get("ac_cd");
        cd.append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")}});
        cd.append({{"cd_type", Value("T")}, {"cd_code", Value(" 0")}, {"cd_desc", Value("Zero rated")}});
        cd.append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_desc", Value("Materials")},
                   {"cd_ncode1", Value(purchases)}});
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("North")}});
        change([&](frame::CompanyContext& c) {
            c.app_tax_short = "VAT";
            c.app_pl_code = "P/L";
            auto& rates = c.app_tax_tables.app_tax_rate;
            rates[1].rate[0] = Decimal(20), rates[1].ncode[0] = tax, rates[1].desc = "Standard";
            rates[0].desc = "Zero rated";
        });
        // PAPER's defaults: department NORTH, analysis code MATS, tax code 1.
        db::Cursor& ac = ds->get("pl_ac");
        ac.set_order(data::pl_ac::by_number);
        ASSERT_TRUE(ac.seek_exact(text::pad_right("PAPER", 8)));
        ac.replace({{"ac_dept", Value("NORTH")}, {"ac_panal", Value("MATS")}, {"ac_taxxmpt", Value("1")}});
    }
    forms::Form* open(std::vector<Value> params = {}, const char* name = "pl_tran_batch_invoice_2") {
        return open_window(name, std::move(params));
    }
    // A line keyed: supplier, description, reference and net amount (the tax by its code).
    void key(forms::Form& w, const char* accno, const char* desc, const char* ref, const char* net) {
        app->set_value_as_user(w["txt_accno"], Value(accno));
        app->set_value_as_user(w["txt_desc"], Value(desc));
        if (w.get<forms::TextBox>("txt_po_ref").visible()) app->set_value_as_user(w["txt_po_ref"], Value(ref));
        if (w.get<forms::TextBox>("txt_sanal").visible() && text::trim(w["txt_sanal"].value().text()).empty())
            app->set_value_as_user(w["txt_sanal"], Value("MATS"));
        if (w.get<forms::TextBox>("txt_taxcode").visible() && text::trim(w["txt_taxcode"].value().text()).empty())
            app->set_value_as_user(w["txt_taxcode"], Value("1"));
        app->set_value_as_user(w["txt_net"], Value(n(net)));
        ASSERT_TRUE(w.get<forms::Button>("cmd_save_tran").enabled()) << accno << " " << desc;
        app->click(w["cmd_save_tran"]);
    }
    static std::string text_of(forms::Form& w, const char* name) { return text::trim(w[name].value().text()); }
    std::string code_of(forms::Form& w) { return text::pad_left(w.get<forms::Label>("lbl_batch").caption(), 8); }
    // The posted purchase transactions as "type value tax ref desc xref".
    std::vector<std::string> transactions() {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& th = s.open("pl_th");
        th.set_order(pl_th::by_code);
        th.scan("", [&](db::Cursor& r) {
            v.push_back(std::to_string(r.integer(pl_th::th_type)) + " " + r.number(pl_th::th_value).to_string(2) + " " +
                        r.number(pl_th::th_tax).to_string(2) + " " + r.trimmed(pl_th::th_ref) + " " +
                        r.trimmed(pl_th::th_desc) + " " + text::trim(r.text(pl_th::th_xref)));
            return true;
        });
        return v;
    }
    // The net of the live legs on `account`.
    Decimal on_account(const std::string& account) {
        db::DataSession s(environment());
        db::Cursor& nl = s.open("nl_th");
        Decimal net;
        for (nl.go_top(); !nl.eof(); nl.skip())
            if (nl.text(data::nl_th::th_ncode) == account) net += nl.number("th_debit") - nl.number("th_credit");
        return net;
    }
    std::string purchases, opening;
};

// The list's buttons and Batch Details open the real windows the kind and scheme need.
TEST_F(PlBatchInvoiceWindowTest, TheListOpensEachKindsWindow) {
    Batch inv = pl_batch_new(book(), batch_kind::invoices);
    ASSERT_TRUE(pl_batch_save(book(), inv));
    Batch obal = pl_batch_new(book(), batch_kind::opening_balances);
    ASSERT_TRUE(pl_batch_save(book(), obal));
    forms::Form* list = open_window("pl_tran_batch_list");
    ASSERT_TRUE(list);
    auto opened_by = [&](const std::function<void()>& act) -> std::string {
        act();
        forms::Form* w = app->active_form();
        std::string got = w && w != list ? w->caption() + " | " + w->get<forms::Label>("lbl_batch").caption() : "none";
        if (w && w != list) app->release(*w);
        return got;
    };
    const std::string i = text::trim(inv.bcode), o = text::trim(obal.bcode);
    EXPECT_EQ(opened_by([&] { app->click((*list)["cmd_invoices"]); }).substr(0, 43),
              "Purchase Ledger  -  Batched Invoices | " + std::to_string(std::stoi(o) + 1));
    EXPECT_EQ(opened_by([&] { app->click((*list)["cmd_credits"]); }).substr(0, 39),
              "Purchase Ledger  -  Batched Credit Note");
    EXPECT_EQ(opened_by([&] { app->click((*list)["cmd_obals"]); }).substr(0, 45),
              "Purchase Ledger  -  Batched Opening Balances ");
    app->select_row(list->get<forms::ListBox>("list1"), 1);
    EXPECT_EQ(opened_by([&] { app->click((*list)["cmd_details"]); }), "Purchase Ledger  -  Batched Invoices | " + i);
    app->select_row(list->get<forms::ListBox>("list1"), 2);
    EXPECT_EQ(opened_by([&] { app->click((*list)["cmd_details"]); }),
              "Purchase Ledger  -  Batched Opening Balances | " + o);
}

// Invoices: the supplier's defaults, slot 93's carry-over, saved, reopened (held),
// corrected, a line deleted, printed and posted after slot 88's question; posted read-only.
TEST_F(PlBatchInvoiceWindowTest, KeySaveReopenCorrectPrintAndPost) {
    set_slot(ac_st::pl_batch_invoice_carry.number, 0, "YNNNY");
    set_slot(ac_st::pl_batch_confirm.number, 0, "Y");
    forms::Form* w = open({Value("I")});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Batched Invoices");
    EXPECT_EQ(pl_tran_batch_invoice::heading("VAT").size(), 107u);
    EXPECT_EQ(w->get<forms::Label>("lbl_accno_c").caption(), "Supplier A/c");
    // PAPER's department, analysis and tax codes come with it.
    app->set_value_as_user((*w)["txt_accno"], Value("PAPER"));
    EXPECT_EQ(w->get<forms::Label>("lbl_name").caption(), "PAPER Ltd");
    EXPECT_EQ(text_of(*w, "txt_dept"), "NORTH");
    EXPECT_EQ(text_of(*w, "txt_sanal"), "MATS");
    EXPECT_EQ(text_of(*w, "txt_taxcode"), "1");
    key(*w, "PAPER", "Copier paper", "INV-88", "100.00");
    // Slot 93 "YNNNY": the supplier and the tax code stay, the analysis code goes.
    EXPECT_EQ(text_of(*w, "txt_accno"), "PAPER");
    EXPECT_EQ(text_of(*w, "txt_taxcode"), "1");
    EXPECT_EQ(text_of(*w, "txt_desc"), "");
    key(*w, "HAULAGE", "Delivery", "H-1", "40.00");
    key(*w, "PAPER", "Toner", "INV-89", "10.00");
    ASSERT_EQ(rows(*w).size(), 3u);
    EXPECT_EQ(rows(*w)[0], "PAPER    14/03/25 NORTH   Copier paper        MATS    INV-88         1 " +
                               text::pad_left("20.00", 18) + text::pad_left("120.00", 18));
    EXPECT_EQ(w->get<forms::Label>("lbl_total").caption(), "180.00");
    const std::string code = code_of(*w);
    app->click((*w)["cmd_clear"]);
    app->click((*w)["cmd_save"]);
    EXPECT_FALSE(app->is_open(w));
    ASSERT_TRUE(pl_batch_read(book(), code));
    EXPECT_EQ(pl_batch_read(book(), code)->value, n("180.00"));

    // Reopened: held while open; row 1 corrected, row 3 deleted.
    w = open({Value(code)});
    ASSERT_TRUE(w);
    EXPECT_EQ(pl_batch_delete(book(), code).reason(), "Batch in use by another user or form?");
    app->select_row(w->get<forms::ListBox>("list1"), 1);
    EXPECT_EQ(text_of(*w, "txt_po_ref"), "INV-88");
    app->set_value_as_user((*w)["txt_desc"], Value("Copier paper A4"));
    app->click((*w)["cmd_save_tran"]);
    app->select_row(w->get<forms::ListBox>("list1"), 3);
    app->click((*w)["cmd_delete"]);
    ASSERT_EQ(rows(*w).size(), 2u);
    EXPECT_EQ(w->get<forms::Label>("lbl_count").caption(), "2");
    EXPECT_NE(rows(*w)[0].find("Copier paper A4"), std::string::npos);

    frame::app_get_report_types(*app);
    int clip = 0;
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) clip = i;
    ui.answer_modal("app_print_select_report", Value(clip));
    app->click((*w)["cmd_print"]);
    EXPECT_NE(ui.clipboard.find("P/L BATCH " + text::trim(code) + " (INVOICES)"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("Copier paper A4     MATS    1 "), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("Transctins  2"), std::string::npos) << ui.clipboard;

    ui.expect_message("Are you ready to post this batch?  ", Answer::No);
    app->click((*w)["cmd_post"]);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_TRUE(transactions().empty());
    ui.expect_message("Are you ready to post this batch?  ", Answer::Yes);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    const std::string b = " (batch " + text::trim(code) + ") " + text::trim(code);
    EXPECT_EQ(transactions(), (std::vector<std::string>{"1 120.00 20.00 INV-88 Copier pap" + b,
                                                        "1 48.00 8.00 H-1 Delivery" + b}));
    EXPECT_EQ(on_account(purchases), n("140.00"));
    EXPECT_EQ(on_account(creditors), n("-168.00"));

    w = open({Value(code)});
    ASSERT_TRUE(w);
    for (const char* c : {"cmd_new", "cmd_save", "cmd_post"}) EXPECT_FALSE(w->get<forms::Button>(c).enabled()) << c;
    EXPECT_TRUE(w->get<forms::Button>("cmd_print").enabled());
}

// Credit notes are keyed positive and stored negative; a bad line refuses the post and
// names it, the window staying open on the batch.
TEST_F(PlBatchInvoiceWindowTest, CreditNotesAndABadLine) {
    forms::Form* w = open({Value("C")});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Batched Credit Notes");
    EXPECT_EQ(w->get<forms::Label>("lbl_net_c").caption(), "Credit Value");
    app->set_value_as_user((*w)["txt_accno"], Value("HAULAGE"));
    app->set_value_as_user((*w)["txt_net"], Value(n("-50.00")));
    EXPECT_EQ(ui.last_message()->message.title, "Note");
    EXPECT_EQ((*w)["txt_net"].value().number(), n("50.00"));
    key(*w, "HAULAGE", "Returned pallets", "CN-7", "50.00");
    app->click((*w)["cmd_clear"]);
    const std::string code = code_of(*w);
    app->click((*w)["cmd_save"]);
    std::optional<Batch> b = pl_batch_read(book(), code);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->type, batch_kind::credit_notes);
    EXPECT_EQ(b->lines[0].value, n("-50.00"));
    EXPECT_EQ(b->lines[0].tax[0], n("-10.00"));
    EXPECT_EQ(b->lines[0].po_ref, "CN-7");

    // The supplier's code taken meanwhile: the post is refused, naming the line.
    b->lines[0].accno = "GONE";
    ASSERT_TRUE(pl_batch_save(book(), *b));
    w = open({Value(code)});
    ASSERT_TRUE(w);
    app->click((*w)["cmd_post"]);
    EXPECT_EQ(ui.last_message()->message.title, "Batch not posted");
    EXPECT_NE(ui.last_message()->message.text.find("Line 1: Supplier a/c GONE could not be found?"), std::string::npos);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_TRUE(transactions().empty());
    EXPECT_FALSE(pl_batch_read(book(), code)->posted());
}

// Opening balances keep their sign, with the reference but no department or analysis
// code; posted to the opening balances account: with tax under cash accounting (_wt_),
// without under the standard scheme (_nt), and the _nt invoice window of a ledger
// without tax.
TEST_F(PlBatchInvoiceWindowTest, OpeningBalancesAndNoTax) {
    forms::Form* w = open({}, "pl_tran_batch_obals_wt_2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Batched Opening Balances");
    for (const char* f : {"txt_dept", "txt_sanal"}) EXPECT_FALSE(w->get<forms::TextBox>(f).visible()) << f;
    EXPECT_TRUE(w->get<forms::TextBox>("txt_po_ref").visible());
    EXPECT_TRUE(w->get<forms::TextBox>("txt_tax1").visible());
    key(*w, "PAPER", "Brought forward", "OLD-1", "200.00");
    key(*w, "HAULAGE", "Brought forward", "OLD-2", "-30.00");
    EXPECT_EQ(w->get<forms::Label>("lbl_total").caption(), "204.00");
    app->click((*w)["cmd_clear"]);
    const std::string code = code_of(*w);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    const std::string b = " (batch " + text::trim(code) + ") " + text::trim(code);
    EXPECT_EQ(transactions(), (std::vector<std::string>{"1 240.00 40.00 OLD-1 Brought fo" + b,
                                                        "3 -36.00 -6.00 OLD-2 Brought fo" + b}));
    EXPECT_EQ(on_account(opening), n("170.00"));
    EXPECT_EQ(on_account(purchases), n("0"));

    w = open({}, "pl_tran_batch_obals_nt");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->get<forms::TextBox>("txt_taxcode").visible());
    EXPECT_FALSE(w->get<forms::TextBox>("txt_tax1").visible());
    key(*w, "HAULAGE", "Brought forward", "OLD-3", "15.00");
    app->click((*w)["cmd_clear"]);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(on_account(opening), n("185.00"));

    change([](frame::CompanyContext& c) { c.app_notax_pl = true; });
    w = open({Value("I")}, "pl_tran_batch_invoice_nt");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->get<forms::TextBox>("txt_taxcode").visible());
    key(*w, "PAPER", "Paper", "INV-90", "60.00");
    app->click((*w)["cmd_clear"]);
    app->click((*w)["cmd_post"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(on_account(purchases), n("60.00"));
    EXPECT_EQ(transactions().size(), 4u);
}

}  // namespace
}  // namespace acc::purchase
