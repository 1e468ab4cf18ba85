// The receiving window driven as a user would: the order's lines with what is still
// outstanding, quantities typed and Receive All, OK bringing the goods into stock and
// moving the order to part received and completed, and the refusals after which the
// window stays or does not open.
#include <gtest/gtest.h>

#include "frame/startup/main_window_state.h"
#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "frame/procs/dates.h"
#include "purchase/po_owner.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/po_order_receive.h"
#include "stock/sc_proc.h"
#include "support/book_fixture.h"
#include "support/company_for_test.h"
#include "support/po_doc_fixture.h"
#include "support/purchase_check.h"
#include "support/stock_check.h"

namespace acc::purchase {
namespace {

using Col = po_order_receive::Col;

// The output fixture's supplier with order 125 on order: 10 of BOLT at 2.50, a text line
// and 4 glazed urns bought without an item at 5.00; the order not yet on order, 124;
// March 2025 (the clock's month) an open account period.
class PoReceiveWindow : public testing::PoDocOutputTest {
protected:
    void SetUp() override {
        PoDocOutputTest::SetUp();
        register_purchase_windows(registry);
        // March 2025 an open account period: the dates a receipt takes.
        frame::testing::change_company(*app, [](frame::CompanyContext& c) {
            c.app_prds = {frame::period_entry(d(2025, 3, 1), d(2025, 3, 31), "2025", " 3", true), "99990101"};
        });
        for (const char* t : {"sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc", "sc_xr", "po_qr", "ac_dl"})
            create(t);
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 502;) st.append_blank();
        for (auto s : {data::counter::sc_movement, data::counter::sc_item, data::counter::sc_document})
            set_num(s.number, 1);
        set_num(data::ac_st::sc_cost_method.number, 1);
        bolt = stock::sc_create_stock_item(app->book(*ds), "BOLT", "Bolt M6").value();
        db::Cursor& st = ds->is_open("sc_st") ? ds->get("sc_st") : ds->open("sc_st");
        st.set_order(data::sc_st::by_code);
        ASSERT_TRUE(st.seek_exact(bolt));
        st.replace(data::sc_st::st_qty_pop, Value(Decimal(10)));
        for (auto [code, status] : {std::pair{order125, on_order}, {order124, not_yet_on_order}})
            ds->get("po_th").append({{"th_pcode", Value(code)}, {"th_status", Value(Decimal(status))},
                                     {"th_acode", Value(supplier)}, {"th_type", Value(Decimal(1))},
                                     {"th_odate", Value(d(2025, 3, 1))}, {"th_curr", Value("GBP")}});
        struct L {
            int line;
            const char *qty, *desc, *each, *scode;
        };
        for (const L& l : {L{1, "10", "BOLT                Bolt M6", "2.50", bolt.c_str()},
                           L{2, "0", "                    Deliver by noon", "0", ""},
                           L{3, "4", "                    Glazed urns", "5.00", ""}})
            ds->get("po_td").append({{"td_pcode", Value(order125)}, {"td_line", Value(line_text(l.line))},
                                     {"td_lcode", Value(line_code_text(l.line))}, {"td_desc", Value(l.desc)},
                                     {"td_qty_ord", Value(Decimal::parse(l.qty))},
                                     {"td_each", Value(Decimal::parse(l.each))},
                                     {"td_ceach", Value(Decimal::parse(l.each))}, {"td_scode", Value(l.scode)},
                                     {"td_curr", Value("GBP")}});
    }
    void TearDown() override {
        app->release_all();
        acc::testing::expect_stock_consistent(app->environment());
        acc::testing::expect_purchase_consistent(app->environment());
        PoDocOutputTest::TearDown();
    }
    forms::Form* open(const std::string& code) { return app->doform("po_order_receive", {Value(code)}); }
    // The grid's rows as text: line, description, ordered, received, outstanding, now.
    static std::vector<std::string> rows(forms::Form& w) {
        std::vector<std::string> out;
        auto& g = w.get<forms::Grid>("grd_lines");
        for (int r = 1; r <= g.row_count(); ++r) {
            std::string row;
            for (int c = 1; c <= static_cast<int>(g.columns().size()); ++c)
                row += (c > 1 ? "|" : "") + text_of(g.cell(r, c), NonText::shown);
            out.push_back(row);
        }
        return out;
    }
    Decimal stock_of(const char* field) {
        db::Cursor& st = ds->is_open("sc_st") ? ds->get("sc_st") : ds->open("sc_st");
        st.set_order(data::sc_st::by_code);
        EXPECT_TRUE(st.seek_exact(bolt));
        st.refresh();
        return st.number(field);
    }
    std::string snapshot() {
        return acc::testing::table_snapshot(app->environment(), {"po_th", "po_td", "po_qr", "sc_st", "sc_mo", "sc_mh"});
    }
    std::string bolt;
    const std::string order125 = order_code("125"), order124 = order_code("124");
};

TEST_F(PoReceiveWindow, QuantitiesTypedThenReceiveAllBringTheOrderInToCompleted) {
    forms::Form* w = open(order125);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(app->stack().back()->name(), "po_order_receive_2");
    EXPECT_EQ(w->get<forms::Label>("lbl_pcode").caption(), "125");
    EXPECT_EQ(w->get<forms::Label>("lbl_supplier").caption(), "Brookfield Pottery");
    EXPECT_EQ(rows(*w), (std::vector<std::string>{"1|BOLT Bolt M6|10.00|0.00|10.00|0.00",
                                                  "3|Glazed urns|4.00|0.00|4.00|0.00"}));
    auto& g = w->get<forms::Grid>("grd_lines");
    ASSERT_TRUE(app->set_cell_as_user(g, 1, Col::col_now, Value("4")));
    ASSERT_TRUE(app->set_value_as_user((*w)["txt_del_no"], Value("DN 77")));
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w)) << (ui.last_message() ? ui.last_message()->message.text : "");
    EXPECT_EQ(po_read_order(app->book(*ds), order125)->status, part_received);
    EXPECT_EQ(stock_of("st_qty_stk"), Decimal(4));
    EXPECT_EQ(stock_of("st_qty_pop"), Decimal(6));
    const std::vector<Receipt> in = po_read_receipts(app->book(*ds), order125, "1");
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(text::trim(in[0].del_no), "DN 77");
    // The main window's status bar says what was written and its number.
    const std::string note = frame::main_window_state(*app).status.back();
    const std::string head = "Goods received on purchase order 125: stock document ";
    ASSERT_TRUE(note.starts_with(head)) << note;
    EXPECT_GT(Decimal::val(note.substr(head.size())), Decimal(0)) << note;
    EXPECT_EQ(in[0].date, app->program.date.blank() ? app->now().date() : app->program.date);

    w = open(order125);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rows(*w), (std::vector<std::string>{"1|BOLT Bolt M6|10.00|4.00|6.00|0.00",
                                                  "3|Glazed urns|4.00|0.00|4.00|0.00"}));
    app->click((*w)["cmd_receive_all"]);
    EXPECT_EQ(rows(*w), (std::vector<std::string>{"1|BOLT Bolt M6|10.00|4.00|6.00|6.00",
                                                  "3|Glazed urns|4.00|0.00|4.00|4.00"}));
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(po_read_order(app->book(*ds), order125)->status, completed);
    EXPECT_EQ(stock_of("st_qty_stk"), Decimal(10));
    EXPECT_EQ(stock_of("st_qty_pop"), Decimal(0));
}

TEST_F(PoReceiveWindow, RefusalsAreToldAndNothingIsWritten) {
    const std::string before = snapshot();
    // An order not found, or not on order: told, and no window.
    for (auto [code, told] : {std::pair{order_code("404"), "not found?"}, {order124, "is not on order"}}) {
        SCOPED_TRACE(code);
        ui.clear_messages();
        EXPECT_EQ(open(code), nullptr);
        ASSERT_NE(ui.last_message(), nullptr);
        EXPECT_NE(ui.last_message()->message.text.find(told), std::string::npos) << ui.last_message()->message.text;
    }
    forms::Form* w = open(order125);
    ASSERT_NE(w, nullptr);
    auto& g = w->get<forms::Grid>("grd_lines");
    // A quantity below 0 or not a number is refused as typed.
    for (const char* typed : {"-1", "lots"}) {
        ui.clear_messages();
        EXPECT_FALSE(app->set_cell_as_user(g, 2, Col::col_now, Value(typed)));
        ASSERT_NE(ui.last_message(), nullptr);
        EXPECT_EQ(ui.last_message()->message.text, "The quantity received must be a number of 0 or more.  ");
    }
    ASSERT_TRUE(app->set_cell_as_user(g, 2, Col::col_now, Value("0")));
    // Nothing to receive: told, and the window stays.
    ui.clear_messages();
    app->click((*w)["cmd_ok"]);
    EXPECT_TRUE(app->is_open(w));
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_NE(ui.last_message()->message.text.find("nothing to receive"), std::string::npos);
    app->click((*w)["cmd_cancel"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(snapshot(), before);
}

// More than a line showed as outstanding is asked about; No leaves the window and the
// tables as they were, Yes receives it all. A window opened before another receipt of
// the line is refused with what is outstanding now, and stays with nothing written.
TEST_F(PoReceiveWindow, MoreThanOutstandingIsAskedAndAStaleWindowIsRefused) {
    forms::Form* w = open(order125);
    ASSERT_NE(w, nullptr);
    auto& g = w->get<forms::Grid>("grd_lines");
    ASSERT_TRUE(app->set_cell_as_user(g, 2, Col::col_now, Value("7")));
    const std::string before = snapshot();
    ui.expect_message("You are receiving 7 against 4 outstanding on line 3. Receive all 7?", forms::Answer::No);
    app->click((*w)["cmd_ok"]);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(snapshot(), before);
    ui.expect_message("You are receiving 7 against 4 outstanding on line 3. Receive all 7?", forms::Answer::Yes);
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    ASSERT_EQ(po_read_receipts(app->book(*ds), order125, "3").size(), 1u);
    EXPECT_EQ(po_read_receipts(app->book(*ds), order125, "3")[0].qty_rec, Decimal(7));

    // Two windows on the order: the first receives 4 BOLT, the second still shows 10.
    forms::Form* first = open(order125);
    forms::Form* second = open(order125);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(app->set_cell_as_user(first->get<forms::Grid>("grd_lines"), 1, Col::col_now, Value("4")));
    app->click((*first)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(first));
    const std::string received = snapshot();
    app->click((*second)["cmd_receive_all"]);
    ui.clear_messages();
    app->click((*second)["cmd_ok"]);
    EXPECT_TRUE(app->is_open(second));
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text,
              "Line 1 of purchase order 125 was received by another user: 6 is outstanding now.");
    EXPECT_EQ(snapshot(), received);
    EXPECT_EQ(stock_of("st_qty_stk"), Decimal(4));
    EXPECT_EQ(stock_of("st_qty_pop"), Decimal(6));
    app->click((*second)["cmd_cancel"]);
}

}  // namespace
}  // namespace acc::purchase
