// The purchase document window driven as a user would: a new invoice keyed line by line
// and posted, what each opener opens, a shown document read-only with Edit offered by the
// rights, the basic edition's hidden inputs, a refused save that leaves the window open
// with nothing written, the settings that open or close the stock and tax columns and
// choose the first field, the stock item picker, the CIS deduction and Delete.
#include <gtest/gtest.h>

#include "frame/startup/main_window_state.h"
#include "frame/procs/drilldown.h"
#include "platform/forms/keys.h"
#include "frame/report/report_devices.h"
#include "frame/window/layout_select.h"
#include "frame/report/report_run.h"
#include "purchase/pl_doc_output.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_print_documents.h"
#include "purchase/windows/pl_openers.h"
#include "purchase/windows/pl_tran_invoice.h"
#include "sales/windows/sl_tran_frame.h"
#include "support/pl_tran_window_fixture.h"

namespace acc::purchase {
namespace {

using forms::Answer;
using W = pl_tran_invoice;
Decimal n(const char* t) { return Decimal::parse(t); }

class PlInvoiceWindowTest : public testing::PlTranWindowTest {
protected:
    void SetUp() override {
        PlTranWindowTest::SetUp();
        table("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_desc", Value("Materials")},
                               {"cd_ncode1", Value(purchases)}});
    }
    W* open(const std::string& name, std::vector<Value> params) {
        return PlTranWindowTest::open<W>(name, std::move(params));
    }
    // Keys one line into row `row`: quantity, description, analysis code and cost each.
    void key_line(W& w, int row, const char* qty, const char* desc, const char* each) {
        forms::Grid& g = w.lines();
        EXPECT_TRUE(app->set_cell_as_user(g, row, W::qty, Value(n(qty))));
        EXPECT_TRUE(app->set_cell_as_user(g, row, W::desc, Value(desc)));
        EXPECT_TRUE(app->set_cell_as_user(g, row, W::analysis, Value("MATS")));
        EXPECT_TRUE(app->set_cell_as_user(g, row, W::each, Value(n(each))));
    }
};

TEST_F(PlInvoiceWindowTest, ANewInvoiceIsKeyedLineByLineAndPosted) {
    W* w = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Invoice");
    EXPECT_EQ(w->supplier_name().caption(), "Fenwick Paper Mills");
    EXPECT_EQ(w->tax_date().value().date(), Date::from_ymd(2025, 3, 14));
    app->set_value_as_user(w->reference(), Value("SUP-77"));
    key_line(*w, 1, "2", "Paper", "50");
    EXPECT_EQ(money_of(w->lines().cell(1, W::value)), n("100"));
    EXPECT_EQ(w->lines().row_count(), 2);  // a new row follows the row keyed
    key_line(*w, 2, "1", "Card", "30");
    EXPECT_EQ(w->goods_total().caption(), "130.00");
    app->click(w->post_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string code = last_code();
    EXPECT_EQ(field(code, "th_type").number(), Decimal(kind::invoice));
    EXPECT_EQ(field(code, "th_value").number(), n("130"));
    EXPECT_EQ(text::trim(field(code, "th_ref").text()), "SUP-77");
    EXPECT_EQ(text::trim(field(code, "th_desc").text()), "Paper");
    EXPECT_EQ(balance(paper), n("130"));
    EXPECT_EQ(frame::main_window_state(*app).status.back(), "Invoice " + visible_tran_code(code) + " posted.");
}

// Each opener: the kind it makes, or the document it shows.
TEST_F(PlInvoiceWindowTest, EachOpenerOpensTheRightDocument) {
    const std::string inv = invoice(paper, "80.00");
    struct Case {
        const char* mode;
        std::string code;
        const char* caption;
    };
    for (const Case& k : std::vector<Case>{{"NI", paper, "Purchase Ledger  -  Invoice"},
                                           {"NC", paper, "Purchase Ledger  -  Credit Note"},
                                           {"ND", "", "Purchase Ledger  -  Debit Note"},
                                           {"NP", haulage, "Purchase Ledger  -  Proforma"},
                                           {"", inv, ""}}) {
        SCOPED_TRACE(k.mode);
        W* w = open("pl_tran_invoice_1", {Value(k.mode), Value(k.code)});
        ASSERT_NE(w, nullptr);
        if (*k.mode) {
            EXPECT_EQ(w->caption(), k.caption);
            EXPECT_TRUE(w->document().tcode.empty());
            EXPECT_EQ(w->document().acode, k.code);
            EXPECT_EQ(w->save_button().visible(), std::string(k.mode) == "NP");
        } else {
            EXPECT_EQ(w->caption(), "Purchase Ledger  -  Invoice  " + visible_tran_code(inv));
            EXPECT_EQ(w->document().tcode, inv);
            EXPECT_FALSE(w->post_button().enabled());  // posted: shown read-only
            EXPECT_TRUE(w->edit_button().visible());
            EXPECT_TRUE(w->reference().read_only());
        }
        app->click(w->cancel_button());
    }
    ui.expect_message("Transaction P99999 not found?", Answer::Ok);
    W* gone = dynamic_cast<W*>(app->open("pl_tran_invoice_1", {Value(""), Value("99999")}));
    EXPECT_TRUE(gone == nullptr || !app->is_open(gone));
}

// An existing supplier's code typed and left by Tab is taken without the picker: in a
// new invoice, a new credit note and an invoice opened for a supplier (whose code Tab
// passes through); only a code no supplier has opens "Find a Supplier".
TEST_F(PlInvoiceWindowTest, AnExactSupplierCodeIsTakenWithoutThePicker) {
    struct Case {
        const char* mode;
        std::string acode;
    };
    size_t runs = 0;
    for (const Case& k : std::vector<Case>{{"NI", ""}, {"NC", ""}, {"NI", paper}}) {
        SCOPED_TRACE(std::string(k.mode) + " " + k.acode);
        W* w = open("pl_tran_invoice_2", {Value(k.mode), Value(k.acode)});
        ASSERT_NE(w, nullptr);
        if (!k.acode.empty()) {
            app->set_focus(w->supplier_code());
            app->press_key(*w, forms::key::tab);
            EXPECT_EQ(w->supplier_name().caption(), "Fenwick Paper Mills");
        }
        app->set_focus(w->supplier_code());
        app->type_as_user(w->supplier_code(), Value("HAULAGE"));
        app->press_key(*w, forms::key::tab);
        EXPECT_EQ(w->supplier_name().caption(), "Greystone Logistics");
        EXPECT_EQ(w->document().acode, haulage);
        EXPECT_NE(w->focus(), &w->supplier_code());
        // Through the code again: the supplier stays, still without the picker.
        app->set_focus(w->supplier_code());
        app->press_key(*w, forms::key::tab);
        EXPECT_EQ(w->document().acode, haulage);
        const size_t picked = ui.modal_runs().size();
        EXPECT_EQ(picked, runs);
        // A part of a code: the picker, standing on the first supplier it begins.
        ui.on_modal("find_supplier_tran", [&](forms::Form& f) {
            EXPECT_EQ(text_of(f["txt_code"].value()), "PAP     ");
            app->click(f.get<forms::Grid>("grd_suppliers"));
        });
        app->set_focus(w->supplier_code());
        app->type_as_user(w->supplier_code(), Value("PAP"));
        app->press_key(*w, forms::key::tab);
        EXPECT_EQ(ui.modal_runs().size(), picked + 1);
        EXPECT_EQ(w->document().acode, paper);
        runs = ui.modal_runs().size();
        app->click(w->cancel_button());
    }
}

TEST_F(PlInvoiceWindowTest, RightsAndTheBasicEditionLimitWhatIsShown) {
    W* basic = open("pl_tran_invoice_basic_2", {Value("NI"), Value(paper)});
    ASSERT_NE(basic, nullptr);
    EXPECT_FALSE(basic->department().visible());
    EXPECT_FALSE(basic->currency().visible());
    EXPECT_TRUE(basic->reference().visible());
    app->click(basic->cancel_button());

    open_company([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    W* view = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->caption(), "Purchase Ledger  -  Invoice  (VIEW ONLY)");
    EXPECT_FALSE(view->post_button().enabled());
    app->click(view->cancel_button());

    open_company([](frame::CompanyContext& c) { c.user_profile[3] = '3'; });
    ui.expect_message("You are not authorised to use the Purchase Ledger.  ", Answer::Ok);
    W* none = dynamic_cast<W*>(app->open("pl_tran_invoice_2", {Value("NI"), Value(paper)}));
    EXPECT_TRUE(none == nullptr || !app->is_open(none));
}

// Quick entry: the invoice posted with its payment, the credit note with its refund,
// each pair settled and shown again.
TEST_F(PlInvoiceWindowTest, QuickEntryPostsTheDocumentWithItsPaymentOrRefund) {
    struct Case {
        const char* mode;
        int doc_type, money_type;
        const char* doc_value;
        const char* money_value;
        const char* pair;
    } cases[] = {{"I", kind::invoice, kind::payment, "60", "-60", "Paid by payment "},
                 {"C", kind::credit_note, kind::refund, "-60", "60", "Refunded by "}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        W* w = open("pl_tran_invoice_quick", {Value(k.mode), Value(paper)});
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->payment_type().visible());
        EXPECT_EQ(text_of(w->payment_type().value()), "CHQ");  // slot 61
        key_line(*w, 1, "3", "Paper", "20");
        app->click(w->post_button());
        EXPECT_FALSE(app->is_open(w));
        const std::string money = last_code();
        const std::string doc = field(money, "th_xtran").text();
        EXPECT_EQ(field(doc, "th_type").number(), Decimal(k.doc_type));
        EXPECT_EQ(field(money, "th_type").number(), Decimal(k.money_type));
        EXPECT_EQ(field(doc, "th_value").number(), n(k.doc_value));
        EXPECT_EQ(field(money, "th_value").number(), n(k.money_value));
        EXPECT_EQ(field(doc, "th_xtran").text(), money);
        for (const std::string& c : {doc, money}) {
            EXPECT_EQ(text::trim(field(c, "th_hist").text()), "H");
            EXPECT_EQ(text::trim(field(c, "th_input").text()), "Q");
        }
        EXPECT_EQ(balance(paper), n("0"));

        W* shown = open("pl_tran_invoice_quick", {Value("E"), Value(doc)});
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->document().tcode, doc);
        EXPECT_EQ(shown->paired_with().caption(), k.pair + visible_tran_code(money));
        app->click(shown->cancel_button());
    }
}

// A cash supplier's invoice posted offers its payment (slot 95 at 2): the payment window
// picks the invoice up free, and OK with the allocation accepted settles it.
TEST_F(PlInvoiceWindowTest, ThePaymentOfferedAfterPostingSettlesTheInvoice) {
    db::Cursor& ac = table("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(paper));
    ac.replace("ac_termst", Value(Decimal(terms_type::cash)));
    set_slot(data::ac_st::pl_ask_payment.number, 2);
    W* w = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(w->reference(), Value("SUP-78"));
    key_line(*w, 1, "2", "Paper", "60");
    app->click(w->post_button());
    const std::string inv = last_code();
    forms::Form* pay = app->find_form("pl_tran_payment");
    ASSERT_NE(pay, nullptr);
    auto& frame = dynamic_cast<sales::sl_tran_frame&>(*pay);
    EXPECT_FALSE(frame.note_line().visible()) << frame.note_line().caption();
    EXPECT_EQ(money_of((*pay)["txt_amount"].value()), n("120"));
    app->set_value_as_user((*pay)["txt_ref"], Value("BACS200"));
    ui.expect_message("Allocate this payment to ", Answer::Yes);
    app->click((*pay)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(pay));
    EXPECT_EQ(field(inv, "th_ostdg").number(), n("0"));
    EXPECT_EQ(text::trim(field(inv, "th_hist").text()), "H");
    const std::string payment = last_code();
    ASSERT_NE(payment, inv);
    EXPECT_EQ(text::trim(field(payment, "th_desc").text()), "BACS200");
    EXPECT_EQ(text::trim(field(payment, "th_hist").text()), "H");
    EXPECT_EQ(balance(paper), n("0"));
}

// A refused save names the line, leaves the window open and writes nothing.
TEST_F(PlInvoiceWindowTest, ARefusedPostLeavesTheWindowOpen) {
    W* w = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "1", "Paper", "10");
    EXPECT_TRUE(app->set_cell_as_user(w->lines(), 1, W::analysis, Value("NOPE")));
    const std::string before = acc::testing::table_text(environment(), {"pl_th", "pl_td", "nl_th"});
    ui.expect_message("Line 1: Purchase analysis code NOPE not found?", Answer::Ok);
    app->click(w->post_button());
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(acc::testing::table_text(environment(), {"pl_th", "pl_td", "nl_th"}), before);
    app->click(w->cancel_button());
}

// Slot 88 opens the stock column (F8 and Ctrl+F in the grid pick the item); the tax code
// closes without tax on purchases and, in a sales-tax company, without slot 75 "Y";
// slot 79 chooses the first field of a new document.
TEST_F(PlInvoiceWindowTest, SettingsOpenTheColumnsAndChooseTheFirstField) {
    table("sc_sf").append({{"sf_scode", Value("      11")}, {"sf_sku", Value("BOLT")}, {"sf_desc", Value("Bolt M6")}});
    struct Case {
        int stock_selection;
        bool notax, sales_tax;
        const char* tax_codes_allowed;
        int first_field;
        bool stock_open, tax_open;
        const char* focus;
    } cases[] = {
        {0, false, false, "N", 1, false, true, "txt_date"},   // a VAT company: slot 75 does not apply
        {1, false, false, "N", 2, true, true, "grd_lines"},
        {0, true, false, "Y", 2, false, false, "grd_lines"},  // no tax on purchases
        {0, false, true, "N", 1, false, false, "txt_date"},   // a sales-tax company without slot 75
        {0, false, true, "Y", 1, false, true, "txt_date"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.stock_selection << k.notax << k.sales_tax << k.tax_codes_allowed);
        set_slot(data::ac_st::pl_stock_selection.number, Decimal(k.stock_selection));
        set_slot(data::ac_st::pl_tax_codes_allowed.number, Decimal(0), k.tax_codes_allowed);
        set_slot(data::ac_st::pl_first_field.number, Decimal(k.first_field));
        open_company([&](frame::CompanyContext& c) {
            c.app_notax_pl = k.notax;
            c.app_istax = true;
            c.app_iso3166_3 = k.sales_tax ? "USA" : "GBR";
        });
        W* w = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->lines().columns()[W::stock - 1].read_only, !k.stock_open);
        EXPECT_EQ(w->lines().columns()[W::tax_code - 1].read_only, !k.tax_open);
        ASSERT_NE(w->focus(), nullptr);
        EXPECT_EQ(w->focus()->name(), k.focus);
        if (k.stock_open) {
            EXPECT_TRUE(app->set_cell_as_user(w->lines(), 1, W::qty, Value(n("4"))));
            for (auto [key, shift] : {std::pair{forms::key::f8, 0}, {forms::key::ctrl_letter('F'), forms::mod::ctrl}}) {
                ui.answer_modal("find_stock_item", Value("BOLT"));
                app->set_focus(w->lines());
                app->press_key(*w, key, shift);
                EXPECT_EQ(text_of(w->lines().cell(1, W::stock)), "BOLT");
                ASSERT_EQ(w->document().lines.size(), 1u);
                EXPECT_EQ(w->document().lines[0].scode, "      11");
                w->lines().set_cell(1, W::stock, Value(""));
            }
        }
        app->click(w->cancel_button());
    }
    EXPECT_TRUE(ui.all_used());
}

// Slots 71 and 72 picture the quantity and the cost each; a figure keyed with more
// decimals than its picture is rounded to them, and the line's value follows. Blank: as
// keyed.
TEST_F(PlInvoiceWindowTest, TheQuantityAndCostPicturesOfSlots71And72) {
    for (auto [qty_mask, each_mask, qty, each, value] : {std::tuple{"99999", "99999.99", "4", "2.35", "9.40"},
                                                         std::tuple{"", "", "3.6", "2.345", "8.44"}}) {
        SCOPED_TRACE(each_mask);
        set_slot(data::ac_st::pl_quantity_format.number, Decimal(0), qty_mask);
        set_slot(data::ac_st::pl_price_format.number, Decimal(0), each_mask);
        W* w = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->quantity_mask(), qty_mask);
        EXPECT_EQ(w->price_mask(), each_mask);
        key_line(*w, 1, "3.6", "Paper", "2.345");
        EXPECT_EQ(amount_of(w->lines().cell(1, W::qty)), n(qty));
        EXPECT_EQ(amount_of(w->lines().cell(1, W::each)), n(each));
        EXPECT_EQ(money_of(w->lines().cell(1, W::value)), n(value));
        app->click(w->cancel_button());
    }
}

// A supplier under the construction-industry scheme shows its deduction on the labour
// lines as they are keyed; a supplier outside it ("N") does not show the field.
TEST_F(PlInvoiceWindowTest, TheCisDeductionIsShownForASupplierUnderTheScheme) {
    open_company([](frame::CompanyContext& c) { c.app_pl_cis = true; });
    table("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("LAB")}, {"cd_desc", Value("Labour")},
                           {"cd_ncode1", Value(purchases)}, {"cd_rate1", Value(Decimal(2))}});
    db::Cursor& ac = table("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(paper));
    ac.replace({{"ac_cis", Value("Y")}, {"ac_cisrate", Value(Decimal(20))}});
    ASSERT_TRUE(ac.seek_exact(haulage));
    ac.replace("ac_cis", Value("N"));
    W* w = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cis_deduction().visible());
    key_line(*w, 1, "1", "Fitting", "150");
    EXPECT_TRUE(app->set_cell_as_user(w->lines(), 1, W::analysis, Value("LAB")));
    key_line(*w, 2, "2", "Paper", "10");
    EXPECT_EQ(w->cis_deduction().caption(), "30.00");
    app->click(w->cancel_button());
    W* other = open("pl_tran_invoice_2", {Value("NI"), Value(haulage)});
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->cis_deduction().visible());
    app->click(other->cancel_button());
}

// Delete: a saved proforma goes after the question; a posted invoice goes through the
// delete window and the document window closes; a new document offers no Delete.
TEST_F(PlInvoiceWindowTest, DeleteRemovesAProformaAndHandsAPostedDocumentToTheDeleteWindow) {
    W* fresh = open("pl_tran_invoice_2", {Value("NP"), Value(paper)});
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->delete_button().visible());
    key_line(*fresh, 1, "1", "Paper", "40");
    app->click(fresh->save_button());
    const std::string proforma = last_code();
    ASSERT_EQ(text::trim(field(proforma, "th_hist").text()), "P");

    W* w = open("pl_tran_invoice_2", {Value(""), Value(proforma)});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->delete_button().visible());
    ui.expect_message("Delete this proforma?    ", Answer::No);
    app->click(w->delete_button());
    EXPECT_TRUE(app->is_open(w));
    ui.expect_message("Delete this proforma?    ", Answer::Yes);
    app->click(w->delete_button());
    EXPECT_FALSE(app->is_open(w));
    EXPECT_TRUE(field(proforma, "th_tcode").is_null());

    const std::string inv = invoice(paper, "80.00");
    w = open("pl_tran_invoice_2", {Value(""), Value(inv)});
    ASSERT_NE(w, nullptr);
    ui.on_modal("pl_tran_delete", [&](forms::Form& f) { app->click(f["cmd_cancel"]); });
    app->click(w->delete_button());
    EXPECT_TRUE(app->is_open(w)) << "not deleted: the document stays shown";
    ui.on_modal("pl_tran_delete", [&](forms::Form& f) { app->click(f["cmd_delete"]); });
    app->click(w->delete_button());
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(text::trim(field(inv, "th_hist").text()), "D");
    EXPECT_EQ(balance(paper), Decimal(0));

    open_company([](frame::CompanyContext& c) { c.user_profile[3] = '1'; });  // may not delete
    const std::string kept = invoice(paper, "10.00");
    w = open("pl_tran_invoice_2", {Value(""), Value(kept)});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->delete_button().visible());
    app->click(w->cancel_button());
}

// "Order Lines" lists what the supplier's orders still have to invoice (slot 93: ordered
// or received, less what is invoiced), leaves out a line already on the document, and the
// posting invoices the line on its order.
TEST_F(PlInvoiceWindowTest, AnOrderLineStillToInvoiceIsAddedAndInvoicedOnItsOrder) {
    db::Cursor& th = table("po_th");
    for (auto [pcode, acode, status] : {std::tuple{"      21", paper, 2}, {"      22", paper, 1}, {"      23", haulage, 2}})
        th.append({{"th_pcode", Value(pcode)}, {"th_acode", Value(acode)}, {"th_status", Value(Decimal(status))},
                   {"th_odate", Value(Date::from_ymd(2025, 3, 1))}, {"th_curr", Value("GBP")}});
    db::Cursor& td = table("po_td");
    struct OrderLine {
        const char *pcode, *line, *desc, *ord, *rec, *inv;
    };
    for (const OrderLine& l : {OrderLine{"      21", "  1", "A4                  Copier paper", "10", "6", "2"},
                               OrderLine{"      21", "  2", "                    Envelopes", "5", "0", "5"},  // invoiced
                               OrderLine{"      22", "  1", "                    Not on order", "3", "0", "0"},
                               OrderLine{"      23", "  1", "                    Other supplier", "4", "0", "0"}})
        td.append({{"td_pcode", Value(l.pcode)}, {"td_line", Value(l.line)}, {"td_lcode", Value(" " + std::string(l.line))},
                   {"td_desc", Value(l.desc)}, {"td_qty_ord", Value(n(l.ord))}, {"td_qty_rec", Value(n(l.rec))},
                   {"td_qty_inv", Value(n(l.inv))}, {"td_ceach", Value(n("2.50"))}, {"td_each", Value(n("2.50"))},
                   {"td_panal", Value("MATS")}, {"td_curr", Value("GBP")}});
    auto listed = [&](W& w, int pick) {
        std::vector<std::string> rows;
        ui.on_modal("pl_tran_invoice_order_lines", [&](forms::Form& f) {
            auto& list = f.get<forms::ListBox>("list1");
            for (const std::string& r : list.rows()) {  // the row's words, one blank apart
                std::string words;
                for (char ch : text::trim(r))
                    if (ch != ' ' || words.back() != ' ') words += ch;
                rows.push_back(words);
            }
            if (pick) app->select_row(list, pick);
            else app->click(f["cmd_cancel"]);
        });
        app->click(w.order_lines_button());
        return rows;
    };
    const std::string dated = "21 " + Date::from_ymd(2025, 3, 1).dtoc(app->date_format()) + " 1 ";
    for (auto [received, left] : {std::pair{0, "8.00 Copier paper"}, {2, "4.00 Copier paper"}}) {
        SCOPED_TRACE(received);
        set_slot(data::ac_st::pl_order_quantity.number, Decimal(received));
        W* w = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(listed(*w, 0), std::vector<std::string>{dated + left});
        app->click(w->cancel_button());
    }
    W* w = open("pl_tran_invoice_2", {Value("NI"), Value(paper)});
    ASSERT_NE(w, nullptr);
    key_line(*w, 1, "1", "Carriage", "5");
    listed(*w, 1);
    ASSERT_EQ(w->document().lines.size(), 2u);
    const PlDocLine& l = w->document().lines[1];
    EXPECT_EQ(l.qty, n("4"));
    EXPECT_EQ(l.desc, "Copier paper");
    EXPECT_EQ(l.value, n("10"));
    EXPECT_EQ(text::trim(l.pcode), "21");
    EXPECT_EQ(text_of(w->lines().cell(2, W::desc)), "Copier paper");
    EXPECT_EQ(w->goods_total().caption(), "15.00");
    EXPECT_EQ(listed(*w, 0), std::vector<std::string>{"No order lines to invoice."});
    app->click(w->post_button());
    EXPECT_FALSE(app->is_open(w));
    td.set_order(data::po_td::by_order_line);
    ASSERT_TRUE(td.seek_exact("      21  1"));
    td.refresh();
    EXPECT_EQ(td.number("td_qty_inv"), n("6"));
}

// The openers of the document window: the drill-down on a document, on a quick entry
// and on a stock document the purchase ledger posted, and the opener the supplier window
// and the proforma list call, for a full and a basic user: each opens the right name on
// the right document.
TEST_F(PlInvoiceWindowTest, EveryOpenerOpensTheRightNameOnTheRightDocument) {
    const std::string inv = invoice(paper, "80.00");
    const std::string quick = invoice(haulage, "20.00");
    db::Cursor& th = table("pl_th");
    th.set_order(data::pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(quick));
    th.replace("th_input", Value("Q"));
    table("sc_mh").append({{"mh_href", Value("      77")}, {"mh_source", Value("PL")}, {"mh_tcode", Value(inv)}});
    auto drill = [&](const char* table_code, const std::string& key) {
        db::Cursor& c = ds->select(table_code);
        c.set_order(std::string(table_code) == "pl_th" ? data::pl_th::by_code : db::record_order);
        EXPECT_TRUE(std::string(table_code) == "pl_th" ? c.seek_exact(key) : c.go_top());
        EXPECT_EQ(frame::show_transaction(frame::Ctx{*app, *ds, "test"}), "");
    };
    struct Case {
        const char* what;
        bool basic;
        std::function<void()> open;
        const char* name;  // the window's name, less its layout suffix
        std::string tcode;  // the document shown; empty: a new one
        std::string kind;
    } cases[] = {
        {"drill-down", false, [&] { drill("pl_th", inv); }, "pl_tran_invoice", inv, "I"},
        {"drill-down, basic user", true, [&] { drill("pl_th", inv); }, "pl_tran_invoice_basic", inv, "I"},
        {"quick entry", false, [&] { drill("pl_th", quick); }, "pl_tran_invoice_quick", quick, "I"},
        {"stock document", false, [&] { drill("sc_mh", ""); }, "pl_tran_invoice", inv, "I"},
        {"proforma list", false, [&] { pl_invoice_details(*app, "", inv); }, "pl_tran_invoice", inv, "I"},
        {"supplier window, credit note", false, [&] { pl_invoice_details(*app, "NC", paper); }, "pl_tran_invoice", "",
         "C"},
        {"supplier window, debit note, basic user", true, [&] { pl_invoice_details(*app, "ND", paper); },
         "pl_tran_invoice_basic", "", "D"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        app->user.basic = k.basic;
        k.open();
        auto* w = dynamic_cast<W*>(app->front());
        ASSERT_NE(w, nullptr);
        const std::string name = w->name();
        EXPECT_EQ(name == "pl_tran_invoice_quick" ? name : name.substr(0, name.size() - 2), k.name);
        EXPECT_EQ(w->document().tcode, k.tcode);
        EXPECT_EQ(w->document().kind, k.kind);
        if (k.tcode.empty()) {
            EXPECT_EQ(w->document().acode, paper);
        }
        app->click(w->cancel_button());
        EXPECT_FALSE(app->is_open(w));
    }
    app->user.basic = false;
}

}  // namespace
}  // namespace acc::purchase

namespace acc::purchase {
namespace {

// Print beside a stored document: a debit note keyed and posted, then printed to the
// chosen output (the first output stamped, the copy mark after it), an invoice as text,
// the layout choice on the right click, and a refused output that stamps nothing.
TEST_F(PlInvoiceWindowTest, PrintSendsTheStoredDocumentToTheOutputChosenBesideIt) {
    create("ac_dl");
    frame::register_layout_select_windows(registry);
    W* w = open("pl_tran_invoice_2", {Value("ND"), Value(paper)});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->get<forms::Button>("cmd_print").visible());  // nothing stored to print yet
    app->set_value_as_user(w->reference(), Value("DN-1"));
    key_line(*w, 1, "2", "Damaged reams", "12.50");
    app->click(w->post_button());
    const std::string code = last_code();
    ASSERT_EQ(field(code, "th_type").number(), Decimal(kind::debit_note));
    app->release_all();

    // The posted note's tax table is made of its own tax rows.
    {
        db::DataSession own(environment());
        db::Cursor& tx = own.open("pl_tx");
        tx.set_order(data::pl_tx::by_tran_code);
        std::string codes, goods;
        tx.scan(code, [&](db::Cursor& c) {
            codes += c.text("tx_taxcode") + "<br>";
            goods += c.number("tx_cgoods").to_string(2) + "<br>";
            return true;
        });
        ASSERT_FALSE(codes.empty());
        app->report.output = 0;
        EXPECT_EQ(pl_print_debit_html(*app, code, "L", "&TranHdrTaxCode&|&TranHdrTaxGoods&"), codes + "|" + goods);
    }

    w = open("pl_tran_invoice_2", {Value(""), Value(code)});
    ASSERT_NE(w, nullptr);
    auto& print = w->get<forms::Button>("cmd_print");
    ASSERT_TRUE(print.visible());
    frame::app_get_report_types(*app);
    auto& out = w->get<ui::documentoutput>("documentoutput1");
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) out.report_type_current = i;
    ASSERT_GT(out.report_type_current, 0);
    ui.clipboard.clear();
    app->click(print);
    EXPECT_NE(ui.clipboard.find("DEBIT NOTE"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("Damaged reams"), std::string::npos) << ui.clipboard;
    EXPECT_EQ(ui.clipboard.find(debit_copy_line), std::string::npos);
    EXPECT_EQ(field(code, "th_idate").date(), Date::from_ymd(2025, 3, 14));
    ui.clipboard.clear();
    app->click(print);
    EXPECT_NE(ui.clipboard.find(debit_copy_line), std::string::npos) << ui.clipboard;

    // The right click offers the debit note layouts; cancelled, nothing is printed.
    bool offered = false;
    ui.on_modal("app_print_layout_select", [&](forms::Form& f) {
        offered = true;
        app->click(f["cmd_cancel"]);
    });
    ui.clipboard.clear();
    app->right_click(print);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(ui.clipboard.empty());
    app->release_all();

    // An invoice prints as text; with no output chosen nothing is output or stamped.
    const std::string inv = invoice(paper, "40.00");
    w = open("pl_tran_invoice_2", {Value(""), Value(inv)});
    ASSERT_NE(w, nullptr);
    auto& out2 = w->get<ui::documentoutput>("documentoutput1");
    out2.report_type_current = 0;
    ui.clear_messages();
    app->click(w->get<forms::Button>("cmd_print"));
    EXPECT_EQ(ui.last_message()->message.text, "No valid output type selected?  ");
    EXPECT_TRUE(field(inv, "th_idate").date().blank());
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) out2.report_type_current = i;
    ui.clipboard.clear();
    app->click(w->get<forms::Button>("cmd_print"));
    EXPECT_NE(ui.clipboard.find("INVOICE"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("INV" + text::trim(inv)), std::string::npos) << ui.clipboard;
}

}  // namespace
}  // namespace acc::purchase
