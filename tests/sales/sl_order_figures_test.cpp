// The sales-order figures that posting, editing and deleting sales documents keep: each
// order line's and order cost line's quantity invoiced equals a recount from the posted
// documents, and the order header's amounts invoiced equal a recount of its documents.
#include <gtest/gtest.h>

#include <map>

#include "data/tables.h"
#include "data/tables_so_sp.h"
#include "sales/sl_delete.h"
#include "sales/sl_order_totals.h"
#include "support/book_fixture.h"
#include "support/held_elsewhere.h"
#include "support/sl_doc_fixture.h"
#include "support/temp_folder.h"

namespace acc::sales {
namespace {

using testing::d;
using testing::n;
namespace TH = data::sl_th;

class SlOrderFigures : public testing::SalesDocumentTest {
protected:
    void SetUp() override {
        SalesDocumentTest::SetUp();
        for (const char* t : {"so_th", "so_td", "so_tc"}) create(t);
        table("so_th").append({{"th_ocode", Value(order)}, {"th_curr", Value(curr)},
                               {"th_inv", Value(n("500.00"))}, {"th_cinv", Value(n("600.00"))}});
        for (const char* line : {"SO000001", "SO000002"}) {
            table("so_td").append({{"td_ocode", Value(order)}, {"td_icode", Value(line)}});
            table("so_tc").append({{"tc_ocode", Value(order)}, {"tc_icode", Value(line)}});
        }
        widget = item("WIDGET");
        receive(widget, "20", "4.00");
    }
    // A document of the order: 3 x widget on order line 1 (its cost line too) and 2 hours on
    // line 2, signs by kind.
    Document ordered(std::string_view kind, int sign = 1) {
        Document doc = make(kind, terms);
        add(doc, sign > 0 ? "3" : "-3", "25", "Widgets", "GOODS", widget, "4.00");
        add(doc, sign > 0 ? "2" : "-2", "40", "Fitting", "SERVICE");
        doc.line(1).so_line = doc.costs_array[0].so_line = "SO000001";
        doc.line(2).so_line = "SO000002";
        doc.ocode = "7";
        return doc;
    }
    Decimal invoiced(const char* table_code, const std::string& line) {
        db::DataSession s(environment());
        db::Cursor& t = s.open(table_code);
        Decimal q;
        t.go_top();
        t.scan_rest([&](db::Cursor& r) {
            if (r.text(std::string(table_code) == "so_td" ? "td_icode" : "tc_icode") == line)
                q = r.number(std::string(table_code) == "so_td" ? "td_qty_inv" : "tc_qty_inv");
            return true;
        });
        return q;
    }
    // What the posted documents (current or history) of the order hold for each line.
    std::map<std::string, Decimal> recount(const char* lines_table) {
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_code);
        db::Cursor& l = s.open(lines_table);
        const bool doc = std::string(lines_table) == "sl_td";
        std::map<std::string, Decimal> q{{"SO000001", Decimal(0)}, {"SO000002", Decimal(0)}};
        l.go_top();
        l.scan_rest([&](db::Cursor& r) {
            const std::string code = r.text(doc ? "td_tcode" : "tc_tcode");
            if (!th.seek_exact(code)) return true;
            const std::string hist = th.trimmed(TH::th_hist);
            const int64_t type = th.integer(TH::th_type);
            if ((hist == "C" || hist == "H") && (type == 1 || type == 3) && th.text(TH::th_ocode) == order) {
                const std::string link = r.text(doc ? "td_icode" : "tc_icode");
                if (q.count(link)) q[link] = (q[link] + r.number(doc ? "td_qty" : "tc_qty")).round(2);
            }
            return true;
        });
        return q;
    }
    void expect_recounted() {
        for (const char* t : {"sl_td", "sl_tc"})
            for (const auto& [line, qty] : recount(t))
                EXPECT_EQ(invoiced(t == std::string("sl_td") ? "so_td" : "so_tc", line), qty) << t << " " << line;
    }
    Decimal header(std::string_view f, const std::string& of = "       7") {
        db::DataSession s(environment());
        db::Cursor& th = s.open("so_th");
        th.set_order(data::so_th::by_code);
        EXPECT_TRUE(th.seek_exact(of));
        return th.number(f);
    }

    const std::string order = "       7";
    std::string curr = "GBP";
    std::string widget;
};

TEST_F(SlOrderFigures, PostingEditingAndDeletingKeepTheQuantitiesInvoicedToARecount) {
    Document inv = ordered("I");
    ASSERT_TRUE(save(inv, "P"));
    EXPECT_EQ(invoiced("so_td", "SO000001"), n("3.00")) << "raised on the first post";
    EXPECT_EQ(invoiced("so_td", "SO000002"), n("2.00"));
    expect_recounted();

    Document cr = ordered("C", -1);
    ASSERT_TRUE(save(cr, "P"));
    EXPECT_EQ(invoiced("so_td", "SO000001"), Decimal(0));
    expect_recounted();

    // A saved invoice counts nothing, and its removal takes nothing off.
    Document saved = ordered("I");
    ASSERT_TRUE(save(saved, "S"));
    ASSERT_TRUE(sl_delete_transaction(book(), saved.tcode, false));
    expect_recounted();

    Document e = edited(inv.tcode, "5");
    SaveInput in = input();
    in.shown_tcode = inv.tcode;
    auto r = save(e, "S", in);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(invoiced("so_td", "SO000001"), n("2.00")) << "5 of the edit, less the credit note's 3";
    expect_recounted();

    // The header holds the edited invoice (net 205.00) less the credit note (155.00);
    // each deletion leaves it equal to a recount of what is left.
    EXPECT_EQ(header("th_inv"), n("50.00"));
    ASSERT_TRUE(sl_delete_transaction(book(), cr.tcode, false));
    EXPECT_EQ(header("th_inv"), n("205.00"));
    expect_recounted();
    ASSERT_TRUE(sl_delete_transaction(book(), r->tcode, false));
    EXPECT_EQ(invoiced("so_td", "SO000001"), Decimal(0));
    EXPECT_EQ(header("th_inv"), Decimal(0));
    expect_recounted();
}

TEST_F(SlOrderFigures, AnOrderInAnotherCurrencyOrHeldElsewhereKeepsWhatItCannotChange) {
    {
        db::Cursor& th = table("so_th");
        th.set_order(data::so_th::by_code);
        ASSERT_TRUE(th.seek_exact(order));
        th.replace("th_curr", Value("USD"));
    }
    Document inv = ordered("I");
    // Another workstation holds order line 2 while the invoice is posted.
    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::so_td::by_order_line,
                                                  order + "SO000002");
        ASSERT_TRUE(save(inv, "P"));
    }
    EXPECT_EQ(invoiced("so_td", "SO000001"), n("3.00"));
    EXPECT_EQ(invoiced("so_td", "SO000002"), Decimal(0)) << "held: left unchanged";
    EXPECT_EQ(header("th_inv"), n("155.00")) << "the order's totals are a recount of its documents";
    ASSERT_TRUE(sl_delete_transaction(book(), inv.tcode, false));
    EXPECT_EQ(header("th_inv"), Decimal(0));
    EXPECT_EQ(header("th_cinv"), Decimal(0));
    EXPECT_EQ(invoiced("so_td", "SO000002"), n("-2.00")) << "the deletion takes off what the lines hold";
}

// The order's amounts invoiced follow its invoices and notes, saved ones included; a
// proforma adds nothing; an edit that moves the document to another order recounts both.
TEST_F(SlOrderFigures, TheOrderTotalsFollowItsInvoicesAndNotesThroughEditsAndDeletions) {
    table("so_th").append({{"th_ocode", Value("       8")}, {"th_curr", Value(curr)}});
    Document inv = ordered("I");
    ASSERT_TRUE(save(inv, "P"));
    EXPECT_EQ(header("th_inv"), n("155.00")) << "replaces whatever the order held";
    Document cr = ordered("C", -1);
    cr.line(2).qty = Decimal(0), cr.line(2).amount = Decimal(0);
    ASSERT_TRUE(save(cr, "S"));
    EXPECT_EQ(header("th_inv"), n("80.00")) << "a saved credit note counts";
    Document pro = ordered("P");
    ASSERT_TRUE(save(pro, "P"));
    EXPECT_EQ(header("th_inv"), n("80.00")) << "a proforma does not";

    Document e = edited(inv.tcode, "5");
    e.ocode = "8";
    SaveInput in = input();
    in.shown_tcode = inv.tcode;
    auto r = save(e, "P", in);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(header("th_inv"), n("-75.00")) << "the former order keeps the credit note only";
    EXPECT_EQ(header("th_inv", "       8"), n("205.00"));
    ASSERT_TRUE(sl_delete_transaction(book(), cr.tcode, false));
    EXPECT_EQ(header("th_inv"), Decimal(0));
    ASSERT_TRUE(sl_delete_transaction(book(), r->tcode, false));
    EXPECT_EQ(header("th_inv", "       8"), Decimal(0));
    EXPECT_EQ(header("th_cinv", "       8"), Decimal(0));
}

// The recount takes the customer's current, settled and saved invoices, debit notes and
// credit notes of the order, net of tax in both currencies; nothing else. Headers written
// by hand into a company of two tables.
TEST(SlOrderTotals, TheRecountTakesTheOrdersInvoicesAndNotesOnly) {
    acc::testing::TempFolder dir("sl-order-totals");
    acc::testing::TestBooks co(dir.path());
    data::declare_all_tables();
    for (const char* t : {"sl_th", "so_th"}) co.create(t);
    db::DataSession data(co.env);
    const frame::Book book = co.book(data);
    const std::string order = "       7", acode = "       1";
    data.open("so_th").append({{"th_ocode", Value(order)}, {"th_acode", Value(acode)}});
    const struct {
        int type;
        const char* hist;
        const char* value;  // net plus tax; the tax a fifth of it, the document currency's twice both
        std::string ocode, acode;
        bool counted;
    } cases[] = {
        {1, "C", "120.00", order, acode, true},       {2, "H", "60.00", order, acode, true},
        {3, "W", "-30.00", order, acode, true},       {4, "C", "500.00", order, acode, false},  // a receipt
        {11, "H", "700.00", order, acode, false},     {1, "D", "900.00", order, acode, false},  // deleted
        {1, "P", "800.00", order, acode, false},      {1, "C", "400.00", "       8", acode, false},
        {1, "C", "300.00", order, "       2", false},
    };
    db::Cursor& th = data.open("sl_th");
    Decimal inv, cinv;
    int code = 0;
    for (const auto& k : cases) {
        const Decimal value = n(k.value), tax = (value / Decimal(5)).round(2);
        th.append({{TH::th_tcode, Value(text::pad_left(std::to_string(++code), 8))}, {TH::th_acode, Value(k.acode)},
                   {TH::th_type, Value(Decimal(k.type))}, {TH::th_hist, Value(k.hist)}, {TH::th_ocode, Value(k.ocode)},
                   {TH::th_value, Value(value)}, {TH::th_tax, Value(tax)},
                   {TH::th_cvalue, Value(value * Decimal(2))}, {TH::th_ctax, Value(tax * Decimal(2))}});
        if (k.counted) inv = inv + value - tax, cinv = cinv + (value - tax) * Decimal(2);
    }
    const OrderTotals t = count_sales_order(book, "7", acode);
    EXPECT_EQ(t.inv, n("120.00"));
    EXPECT_EQ(t.inv, inv);
    EXPECT_EQ(t.cinv, cinv);
    ASSERT_TRUE(update_sales_order(book, "7", acode));
    db::Cursor& so = data.get("so_th");
    so.go_top();
    EXPECT_EQ(so.number("th_inv"), inv);
    EXPECT_EQ(so.number("th_cinv"), cinv);
    EXPECT_EQ(count_sales_order(book, "123456789", acode).inv, Decimal(0)) << "too long for an order code";
}

}  // namespace
}  // namespace acc::sales
