// The delivery-note windows as a user drives them: the grid's resolution, costs and
// scrolling through the receipt window; a receipt typed in with a new item and viewed
// again; a return filled in by its caller; the bad input each window refuses.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "frame/report/output_selector.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_run.h"
#include "purchase/windows/pl_windows.h"
#include "stock/sc_delivery.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Form;
using nominal::testing::d;
namespace sc_mh = data::sc_mh;
namespace sc_mo = data::sc_mo;

class NoteWindows : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        table("pl_ac").append({{"ac_acode", Value(supplier)}, {"ac_accno", Value("BOLTCO")}, {"ac_name", Value("Bolt Co")}});
        table("pl_ac").append({{"ac_acode", Value("      S2")}, {"ac_accno", Value("EUROCO")}, {"ac_name", Value("Euro Co")},
                               {"ac_curr", Value("EUR")}});
        set_slot(slot::po_cost_decimals, 4);
        set_slot(slot::po_cost_method, 4);
        bolt = add_item("BOLT", {{"st_cost", Value(n("0.50"))}, {"st_bin1", Value("A1")}, {"st_bin2", Value("B2")},
                                 {"st_retail", Value(n("12.00"))}, {"st_retper", Value(Decimal(10))}});
        nut = add_item("NUT", {{"st_cost", Value(n("0.30"))}});
        // BC-1 is the supplier's own code for the bolt (1.2500 each); NUT is also its code for the bolt.
        part(bolt, "BC-1", "12.50", 10);
        part(bolt, "NUT", "12.50", 10);
        table("sc_sf").append({{"sf_scode", Value("ALIAS001")}, {"sf_sku", Value("OLDBOLT")}, {"sf_status", Value("S")},
                               {"sf_xcode", Value(bolt)}});
        table("sc_sf").append({{"sf_scode", Value("ALIAS002")}, {"sf_sku", Value("LOSTBOLT")}, {"sf_status", Value("S")},
                               {"sf_xcode", Value("GONE0001")}});
    }
    static Decimal n(const char* t) { return Decimal::parse(t); }
    // Ten nuts received at 0.30.
    bool nuts_in_stock() {
        StockMove m;
        m.cscode = nut;
        m.type = received_from_supplier;
        m.quantity = n("10");
        m.cost_price = n("0.30");
        m.date = d(2025, 3, 1);
        return static_cast<bool>(sc_put_stock(book(), m));
    }
    void part(const std::string& item, const char* code, const char* lcost, int per) {
        table("sc_mc").append({{"mc_scode", Value(item)}, {"mc_acode", Value(supplier)}, {"mc_mcode", Value(code)},
                               {"mc_lcost", Value(n(lcost))}, {"mc_costper", Value(Decimal(per))}});
    }
    Form& receipt() {
        Form& f = open("sc_receive_stock_1");
        app->set_value_as_user(f["txt_supplier"], Value("BOLTCO"));
        return f;
    }
    // A line typed into row r: quantity, then the code.
    bool type_line(Form& f, int r, const char* qty, const std::string& code) {
        const std::string k = std::to_string(r);
        app->set_value_as_user(f["txt_qty" + k], Value(n(qty)));
        return app->set_value_as_user(f["txt_code" + k], Value(code));
    }
    Decimal box_number(Form& f, const std::string& name) { return f.get<forms::TextBox>(name).value().number(); }
    std::string box_text(Form& f, const std::string& name) { return text_of(f.get<forms::TextBox>(name).value()); }
    int64_t rows_of(const char* t) {
        db::DataSession s(environment());
        return s.open(t).reccount();
    }

    const std::string supplier = "      S1";
    std::string bolt, nut;
};

TEST_F(NoteWindows, TheGridResolvesCodesCostsLinesAndScrolls) {
    Form& f = receipt();
    EXPECT_EQ(f.caption(), "Stock Control  -  Delivery Note Details  -  Stock Received from Supplier");
    EXPECT_EQ(label(f, "lbl_supplier_name"), "Bolt Co");
    struct Case {
        const char* typed;
        std::string shown;   // the stock code box afterwards
        std::string desc;
        const char* each;    // as looked up
        std::string trace;
    };
    // The supplier's code first (its last cost per 10, trace "B"), an alias followed; a
    // typed stock code goes to the supplier cost, which finds the part's 1.2500 too.
    const std::vector<Case> cases = {
        {"BC-1", "BC-1", "Widget BOLT", "1.2500", "B"},
        {"NUT", "NUT", "Widget BOLT", "1.2500", "B"},  // the supplier's part code wins over the stock code
        {"bolt", "BOLT", "Widget BOLT", "1.2500", ""},
        {"OLDBOLT", "BOLT", "Widget BOLT", "1.2500", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        ASSERT_TRUE(type_line(f, 1, "4", k.typed));
        EXPECT_EQ(box_text(f, "txt_code1"), k.shown);
        EXPECT_EQ(box_text(f, "txt_desc1"), k.desc);
        EXPECT_EQ(box_number(f, "txt_each1"), n(k.each));
        if (!k.trace.empty()) {
            EXPECT_EQ(label(f, "lbl_location"), "A1 B2");
            EXPECT_EQ(label(f, "lbl_retail"), "1.20");
            EXPECT_EQ(label(f, "lbl_avg"), "");  // no stock in hand
        }
    }
    // A cost typed over gives the amount and the total; beyond the bound only a warning.
    app->set_value_as_user(f["txt_each1"], Value(n("1.3000")));
    EXPECT_EQ(box_number(f, "txt_amount1"), n("5.20"));
    EXPECT_EQ(label(f, "lbl_total"), "5.20");
    app->set_value_as_user(f["txt_qty2"], Value(n("9999999")));
    app->set_value_as_user(f["txt_each2"], Value(n("999999")));
    EXPECT_EQ(ui.message_texts().back(),
              "Quantity x Price Each is too large.  If you continue with figures of this magnitude it could generate an "
              "error when you try to save this delivery note.  ");
    app->set_value_as_user(f["txt_qty2"], Value(n("0")));
    // A supersession whose item is gone: the message, the panel, the line as it was.
    type_line(f, 3, "1", "LOSTBOLT");
    EXPECT_EQ(ui.message_texts().back(),
              "Stock item LOSTBOLT is a supercession, but the stock record it superceeds to does not exist?  ");
    EXPECT_EQ(label(f, "lbl_extra"), "SUPERCESSION RECORD NOT FOUND?");

    // Scrolling: the buttons by six, the wheel by one, never past line 100.
    auto first_line = [&] { return label(f, "lbl_line1"); };
    app->click(f["scroll_down1"]);
    EXPECT_EQ(first_line(), "7");
    app->mouse_wheel(f["txt_qty1"], 1, {});
    EXPECT_EQ(first_line(), "6");
    for (int i = 0; i < 20; ++i) app->click(f["scroll_down1"]);
    EXPECT_EQ(first_line(), "89");
    EXPECT_EQ(label(f, "lbl_line12"), "100");
    app->mouse_wheel(f["txt_qty1"], -1, {});
    EXPECT_EQ(first_line(), "89");
    for (int i = 0; i < 20; ++i) app->click(f["scroll_up1"]);
    EXPECT_EQ(first_line(), "1");
    EXPECT_EQ(box_text(f, "txt_code1"), "BOLT");  // line 1 shown again as it was
    // Quantities, costs and amounts of zero show as empty boxes; the figures typed show.
    for (const char* box : {"txt_qty1", "txt_each1", "txt_amount1", "txt_each2"})
        EXPECT_FALSE(f.get<forms::TextBox>(box).shown_blank()) << box;
    for (const char* box : {"txt_qty2", "txt_amount2", "txt_qty4", "txt_each4", "txt_amount4"})
        EXPECT_TRUE(f.get<forms::TextBox>(box).shown_blank()) << box;
    ui.answer_next(forms::Answer::Yes);
    app->click(f["cmd_cancel"]);
    EXPECT_FALSE(app->is_open(&f));
    EXPECT_EQ(rows_of("sc_mh"), 0);
}

TEST_F(NoteWindows, AReceiptTypedInWithANewItemIsSavedAndViewedAgain) {
    Form& f = receipt();
    app->set_value_as_user(f["txt_ref"], Value("DN-77"));
    type_line(f, 1, "4", "BC-1");
    // An unknown code asks for the new item's retail price and description.
    ui.on_modal("sc_receive_stock_new_item", [&](Form& dlg) {
        app->set_value_as_user(dlg["txt_desc"], Value("Washer M8"));
        app->set_value_as_user(dlg["txt_retail"], Value(n("0.40")));
        app->click(dlg["cmd_ok"]);
    });
    ASSERT_TRUE(type_line(f, 2, "10", "WASHER"));
    EXPECT_EQ(box_text(f, "txt_desc2"), "Washer M8");
    EXPECT_EQ(label(f, "lbl_retail"), "0.40");
    app->set_value_as_user(f["txt_each2"], Value(n("0.1500")));
    type_line(f, 4, "2", "NUT");  // line 3 left empty: skipped, line 4 saved
    // The notes editor: given the notes and the caption, it hands the edited notes back.
    ui.on_modal("app_notes", [&](Form& n) {
        EXPECT_EQ(n.caption(), "Stock Received from Supplier");
        app->set_value_as_user(n["edt_notes"], Value("Two boxes damp"));
        app->click(n["cmd_ok"]);
    });
    app->click(f["cmd_notes"]);
    ASSERT_TRUE(f["cmd_ok"].enabled());
    app->click(f["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&f));

    db::DataSession s(environment());
    db::Cursor& mh = s.open("sc_mh");
    ASSERT_EQ(mh.reccount(), 1);
    mh.go_top();
    EXPECT_EQ(mh.integer(sc_mh::mh_type), received_from_supplier);
    EXPECT_EQ(mh.trimmed(sc_mh::mh_dref), "DN-77");
    EXPECT_EQ(mh.text(sc_mh::mh_notes), "Two boxes damp");
    const std::string href = mh.text(sc_mh::mh_href);
    db::Cursor& mo = s.open("sc_mo");
    mo.set_order(sc_mo::by_document);
    std::vector<std::string> moved;
    mo.scan(href, [&](db::Cursor& m) {
        moved.push_back(m.trimmed(sc_mo::mo_sku) + " " + m.number(sc_mo::mo_qty).to_string(2) + " " +
                        m.number(sc_mo::mo_cost).to_string(2) + " " + m.trimmed(sc_mo::mo_cmeth) + " " +
                        std::to_string(m.integer(sc_mo::mo_source)));
        return true;
    });
    EXPECT_EQ(moved, (std::vector<std::string>{"BC-1 4.00 5.00 B 12", "WASHER 10.00 1.50 S 12", "NUT 2.00 2.50 B 12"}));
    EXPECT_EQ(rows_of("sc_sf"), 5);  // the washer made

    // Viewed again: read-only, with its lines, total and items.
    Form& v = open("sc_receive_stock_1", {Value(href)});
    EXPECT_EQ(box_text(v, "txt_supplier"), "BOLTCO");
    EXPECT_TRUE(v.get<forms::TextBox>("txt_qty1").read_only());
    EXPECT_TRUE(v.get<forms::TextBox>("txt_ref").read_only());
    EXPECT_EQ(box_number(v, "txt_each2"), n("0.1500"));
    EXPECT_EQ(label(v, "lbl_total"), "9.00");
    EXPECT_EQ(label(v, "lbl_location_caption"), "");
    ui.answer_next(forms::Answer::No);
    app->click(v["cmd_cancel"]);  // lines with quantities: asks
    EXPECT_TRUE(app->is_open(&v));
    app->click(v["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&v));
    EXPECT_EQ(rows_of("sc_mh"), 1);
}

TEST_F(NoteWindows, StockCodesThatFoundTheirItemAreOfferedAgainWhileTyping) {
    create("ac_au");
    app->user.autocomp(1, 1) = Value(1);
    Form& f = receipt();
    ASSERT_TRUE(type_line(f, 1, "2", "BOLT"));
    ASSERT_TRUE(type_line(f, 2, "1", "BC-1"));  // the supplier's code finds the bolt too
    auto& code = f.get<forms::TextBox>("txt_code1");
    app->set_focus(f["txt_qty1"]);
    app->set_focus(code);
    EXPECT_EQ(code.suggested("b"), (std::vector<std::string>{"BC-1", "BOLT"}));
    // With the user's setting off nothing is offered.
    app->user.autocomp(1, 1) = Value(0);
    app->set_focus(f["txt_qty1"]);
    app->set_focus(code);
    EXPECT_TRUE(code.suggestions().empty());
    ui.answer_next(forms::Answer::Yes);
    app->click(f["cmd_cancel"]);
}

TEST_F(NoteWindows, BadInputIsRefusedWithTheWindowsTexts) {
    struct Case {
        const char* code;
        std::string name;
        bool ok;
    };
    Form& f = open("sc_receive_stock_1");
    EXPECT_FALSE(f["cmd_ok"].enabled());
    for (const Case& k : {Case{"", "[None selected.  Please select a supplier.]", false},
                          Case{"NOSUCH", "[supplier not found?]", false}, Case{"EUROCO", "Euro Co", true}}) {
        app->set_value_as_user(f["txt_supplier"], Value(k.code));
        EXPECT_EQ(label(f, "lbl_supplier_name"), k.name) << k.code;
        EXPECT_EQ(f["cmd_ok"].enabled(), k.ok) << k.code;
    }
    EXPECT_EQ(label(f, "lbl_currency"), "This account uses the currency EUR, but this option operates in the ledger currency ONLY.");
    // A line with a quantity and no item: OK refused, naming the line, nothing written.
    app->set_value_as_user(f["txt_qty2"], Value(n("3")));
    app->click(f["cmd_ok"]);
    EXPECT_EQ(ui.message_texts().back(),
              "Line 2 has a quantity but no stock item.  Please enter or select its stock code, or clear its quantity.");
    EXPECT_TRUE(app->is_open(&f));
    EXPECT_EQ(rows_of("sc_mh"), 0);
    ui.answer_next(forms::Answer::Yes);
    app->click(f["cmd_cancel"]);

    // A stored note that is not there.
    Form* gone = app->open("sc_return_stock_1", {Value("NOSUCH01")});
    EXPECT_EQ(ui.message_texts().back(), "Delivery note could not be found?    ");
    EXPECT_FALSE(gone && app->is_open(gone));

    // A return refuses a code that gives no item: the focus stays in the box.
    Form& r = open("sc_return_stock_1");
    app->set_value_as_user(r["txt_supplier"], Value("BOLTCO"));
    EXPECT_FALSE(type_line(r, 1, "1", "NOSUCH"));
    EXPECT_EQ(label(r, "lbl_extra"), "[stock item not found?]");
    EXPECT_EQ(r.focus(), &r["txt_code1"]);
    app->set_value_as_user(r["txt_code1"], Value("NUT"));
    EXPECT_EQ(r.focus(), &r["txt_code1"]) << "the stock code typed is the supplier's part code: accepted";
}

TEST_F(NoteWindows, AReturnFilledInByItsCallerIsSavedAtItsCosts) {
    ASSERT_TRUE(nuts_in_stock());
    auto group = [](const char* qty, const char* code, const char* each) {
        return text::pad_right(qty, 12) + text::pad_right(code, 20) + text::pad_right(each, 12);
    };
    Form& f = open("sc_return_stock_1", {Value("R" + supplier + group("3", "BOLT", "0.3500") + group("2", "BC-1", ""))});
    EXPECT_EQ(box_text(f, "txt_supplier"), "BOLTCO");
    EXPECT_TRUE(f["cmd_ok"].enabled());
    EXPECT_EQ(box_text(f, "txt_code1"), "BOLT");
    EXPECT_EQ(box_number(f, "txt_each1"), n("0.3500"));
    EXPECT_EQ(box_number(f, "txt_amount1"), n("1.05"));
    EXPECT_TRUE(f.get<forms::TextBox>("txt_desc1").read_only());
    app->set_value_as_user(f["txt_qty3"], Value(n("4")));
    ASSERT_TRUE(app->set_value_as_user(f["txt_code3"], Value("NUT")));  // the supplier's code for the bolt
    app->set_value_as_user(f["txt_each3"], Value(n("0.25")));
    app->set_value_as_user(f["txt_qty4"], Value(n("5")));
    ui.answer_modal("find_stock_item", Value("NUT"));
    app->set_value_as_user(f["txt_code4"], Value(""));  // the picker road
    EXPECT_EQ(box_text(f, "txt_code4"), "NUT");
    app->click(f["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&f));
    db::DataSession s(environment());
    db::Cursor& mo = s.open("sc_mo");
    mo.set_order(sc_mo::by_date);
    std::vector<std::string> out;
    mo.scan("", [&](db::Cursor& r) {
        if (r.integer(sc_mo::mo_type) == sent_back_to_supplier)
            out.push_back(r.trimmed(sc_mo::mo_sku) + " " + r.number(sc_mo::mo_qty).to_string(2) + " " +
                          r.number(sc_mo::mo_cost).to_string(2));
        return true;
    });
    EXPECT_EQ(out, (std::vector<std::string>{"BOLT -3.00 1.05", "BC-1 -2.00 2.50", "NUT -4.00 1.00", "NUT -5.00 1.50"}));
    EXPECT_EQ(item(nut).number("st_qty_stk"), n("5"));
    EXPECT_EQ(item(nut).number("st_tot_cst"), n("1.50"));
}

}  // namespace
}  // namespace acc::stock::testing

namespace acc::stock::testing {
namespace {

// The Delivery Note button saves the new return and outputs its note to the output
// chosen beside it, by name through the supplier documents' output.
TEST_F(NoteWindows, DeliveryNoteSavesTheReturnAndOutputsItsNote) {
    purchase::register_purchase_windows(registry);
    ASSERT_TRUE(nuts_in_stock());
    Form& f = open("sc_return_stock_1", {Value("R" + supplier + text::pad_right("4", 12) + text::pad_right("NUT", 20) +
                                             text::pad_right("0.3000", 12))});
    frame::app_get_report_types(*app);
    auto& out = f.get<ui::documentoutput>("documentoutput1");
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) out.report_type_current = i;
    ASSERT_GT(out.report_type_current, 0);
    ui.answer_next(forms::Answer::Yes);  // "Print Delivery Note?"
    ui.clipboard.clear();
    app->click(f["cmd_delivery"]);
    EXPECT_NE(ui.clipboard.find("DELIVERY NOTE"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("Bolt Co"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("NUT - "), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("1.20"), std::string::npos) << ui.clipboard;  // 4 at 0.30
    // The note went out of the saved return: its header is stored.
    EXPECT_EQ(rows_of("sc_mh"), 1);
}

}  // namespace
}  // namespace acc::stock::testing
