// The sales graph windows over the standard test ledger, driven as a user drives them:
// the 46 months drawn (values, captions, column edges), the read-out, the arrows, the
// bar and line graphs with standard and bold lines, the right click that opens a
// month's list, Save Image, and the customer that is not there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/procs/dates.h"
#include "platform/forms/keys.h"
#include "support/sales_fixture.h"
#include "sales/windows/graph_windows.h"
#include "sales/windows/sales_graphs.h"
#include "sales/windows/month_lists.h"

namespace acc::ui::graphs {
namespace {

using acc::testing::SalesLedgerTest;

// The clock stands on 14 March 2025: the 46 months run from June 2021 to March 2025.
constexpr int nov_2024 = 42, dec_2024 = 43, jan_2025 = 44, feb_2025 = 45, mar_2025 = 46;

class SalesGraphTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_graph_windows(registry);
    }
    sales_graph_window& open(const std::string& name, std::vector<Value> params = {}) {
        auto* f = dynamic_cast<sales_graph_window*>(app->open(name, std::move(params)));
        if (!f) throw std::runtime_error(name + " did not open");
        return *f;
    }
    // The pointer over the plot area, at x of the drawing page (and y = 100), as the user
    // moves it there; over the middle of a month's column.
    void point_at(sales_graph_window& w, int page_x) {
        const auto& plot = w.graph().plot_area();
        app->mouse_move(w.graph().plot_area(), forms::PointerEvent{page_x - plot.left(), 100 - plot.top(), 0, 0});
    }
    void point_at_month(sales_graph_window& w, int month) { point_at(w, w.graph().graph_line_data(month) + 5); }
    void right_click_month(sales_graph_window& w, int month) {
        point_at_month(w, month);
        app->right_click(w.graph().plot_area());
    }
    // The drawn value of a month and series.
    static Decimal drawn(const sales_graph_window& w, int month, int series = 1) {
        return w.graph().series().value(month, series);
    }
    static std::string shown(const sales_graph_window& w, const char* label) {
        const auto& l = w.get<forms::Label>(label);
        return l.visible() ? l.caption() : "(hidden)";
    }
    // The months that are not zero in series 1, as "month=value".
    static std::vector<std::string> months_drawn(const sales_graph_window& w, int series = 1) {
        std::vector<std::string> out;
        for (int m = 1; m <= graph_months; ++m)
            if (!drawn(w, m, series).is_zero()) out.push_back(std::to_string(m) + "=" + drawn(w, m, series).to_string(2));
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(SalesGraphTest, CustomerSalesDrawsNetSalesAndProfitOfTheLast46MonthsAsBars) {
    auto& w = open("sl_graph_account_sales", {Value(c1)});
    EXPECT_EQ(w.caption(), "Customer Sales/Profit Analysis");
    EXPECT_EQ(w.get<forms::Label>("lbl_acno").caption(), "ABB001  ");
    EXPECT_EQ(text::rtrim(w.get<forms::Label>("lbl_name").caption()), "Abbott Office Supplies");
    EXPECT_EQ(w.date, d(2021, 6, 1));
    EXPECT_EQ(w.graph_type, "B");
    EXPECT_FALSE(w.graph().PrevLinegraph());
    EXPECT_EQ(w.graph().PrevElements(), 46);
    EXPECT_EQ(w.graph().PrevDimensions(), 2);

    // Invoices and credit notes, outstanding or allocated, net of tax; the payment, the
    // deleted invoice and the other customers' documents never count.
    EXPECT_EQ(months_drawn(w, 1), (Strings{"42=50.00", "43=80.00", "44=500.00", "45=30.00", "46=400.00"}));
    EXPECT_EQ(months_drawn(w, 2), (Strings{"42=30.00", "43=32.00", "44=250.00", "45=18.00", "46=200.00"}));
    EXPECT_EQ(w.sales().sales[dec_2024 - 1], Decimal(80));
    // Lines start level over the first month; the line widths are back to standard.
    frame::GraphArrays& a = app->graph;
    EXPECT_EQ(a.graph_open[0], a.graph_data(1, 1));
    EXPECT_EQ(a.graph_open[1], a.graph_data(1, 2));
    EXPECT_EQ(a.graph_line(1, 1), Value(1));

    // Captions: two letters of the month, the year under January only.
    const forms::Page& strip = w.graph().caption_strip();
    auto caption = [&](const char* prefix, int m) {
        const auto* c = strip.find(element_object(prefix, m));
        return c ? c->caption() : std::string("(none)");
    };
    EXPECT_EQ(caption("Label", 1), "Ju");      // June 2021
    EXPECT_EQ(caption("LabelSub", 1), "(none)");
    EXPECT_EQ(caption("Label", 2), "(none)");  // July: no room beside June at this width
    EXPECT_EQ(caption("Label", 8), "Ja");
    EXPECT_EQ(caption("LabelSub", 8), "2022");
    EXPECT_EQ(caption("Label", mar_2025), "Ma");
    EXPECT_EQ(caption("Label", mar_2025 - 2), "Ja");
    EXPECT_EQ(caption("LabelSub", mar_2025 - 2), "2025");

    // One bar per month and series; the columns stand side by side from the axis.
    for (int s = 1; s <= 2; ++s)
        for (int m = 1; m <= graph_months; ++m) EXPECT_NE(w.graph().drawing_page().find(series_object(s, m)), nullptr);
    EXPECT_EQ(w.graph().graph_line_data(1), w.graph().x0());
    for (int m = 2; m <= graph_months; ++m) EXPECT_GT(w.graph().graph_line_data(m), w.graph().graph_line_data(m - 1));
    const auto& jan = *w.graph().drawing_page().find(series_object(1, jan_2025));
    EXPECT_EQ(jan.left(), w.graph().graph_line_data(jan_2025));
    // The largest value, 500, puts the axis top at 1000.
    EXPECT_EQ(w.graph().drawing_page().find("qty9")->caption(), "1000");
}

TEST_F(SalesGraphTest, MonthsBeginOnTheirFirstDayAndEndOnTheirLast) {
    const std::string c = add_customer("EDG001", "Edge Cases Limited");
    struct Case { Date date; const char* value; };
    for (const Case& t : {Case{d(2021, 5, 31), "1000.00"}, Case{d(2021, 6, 1), "1.00"}, Case{d(2025, 3, 31), "2.00"},
                          Case{d(2025, 4, 1), "1000.00"}})
        sale({c, "C", invoice, t.date, "INV", "Edge", t.value});
    // A month whose credit note exceeds its invoice goes below zero.
    sale({c, "C", invoice, d(2023, 4, 3), "INV", "Small", "10.00", "0", "4.00"});
    sale({c, "C", credit_note, d(2023, 4, 20), "CRN", "Large", "-30.00", "-5.00", "-6.00"});
    auto& w = open("sl_graph_account_sales", {Value(c)});
    EXPECT_EQ(months_drawn(w, 1), (Strings{"1=1.00", "23=-15.00", "46=2.00"}));
    EXPECT_EQ(months_drawn(w, 2), (Strings{"1=1.00", "23=-13.00", "46=2.00"}));

    // The read-out of a month, with a minus sign below zero; hidden once the pointer leaves.
    EXPECT_EQ(shown(w, "lbl_first_value"), "(hidden)");
    point_at_month(w, 23);
    EXPECT_EQ(shown(w, "lbl_first_caption"), "Sales:");
    EXPECT_EQ(shown(w, "lbl_first_value"), "-15.00");
    EXPECT_EQ(shown(w, "lbl_second_caption"), "Profit:");
    EXPECT_EQ(shown(w, "lbl_second_value"), "-13.00");
    app->mouse_leave(w.graph().plot_area());
    for (const char* l : {"lbl_first_caption", "lbl_first_value", "lbl_second_caption", "lbl_second_value"})
        EXPECT_EQ(shown(w, l), "(hidden)") << l;
    // Below zero, the axis captions run in the compact form from the low end.
    EXPECT_EQ(w.graph().drawing_page().find("qty9")->caption(), "2.00");
}

TEST_F(SalesGraphTest, ReadOutFollowsTheMonthUnderThePointer) {
    auto& w = open("sl_graph_account_sales", {Value(c3)});
    point_at_month(w, feb_2025);
    EXPECT_EQ(shown(w, "lbl_first_value"), "1,029,806.57");
    EXPECT_EQ(shown(w, "lbl_second_value"), "29,106.57");
    EXPECT_TRUE(w.graph().cursor_line().visible());
    EXPECT_EQ(w.graph().highlighted(), feb_2025);
    // An invoice without cost lines is profit in full.
    point_at_month(w, jan_2025);
    EXPECT_EQ(shown(w, "lbl_first_value"), "300.00");
    EXPECT_EQ(shown(w, "lbl_second_value"), "300.00");
    // On the first column's left edge no month is under the pointer: the read-out stays.
    point_at(w, w.graph().graph_line_data(1));
    EXPECT_FALSE(w.graph().cursor_line().visible());
    EXPECT_EQ(shown(w, "lbl_first_value"), "300.00");
    point_at(w, w.graph().graph_line_data(1) + 1);
    EXPECT_EQ(shown(w, "lbl_first_value"), "0.00");
    // The empty margin right of the columns is the last month's.
    const auto& plot = w.graph().plot_area();
    point_at(w, plot.left() + plot.width() - 2);
    EXPECT_EQ(w.graph().highlighted(), mar_2025);
    EXPECT_EQ(shown(w, "lbl_first_value"), "0.00");
}

TEST_F(SalesGraphTest, ArrowsMoveTheMonthsByAYearWithoutLimit) {
    auto& w = open("sl_graph_account_sales", {Value(c1)});
    app->click(w["scroll_left"]);
    EXPECT_EQ(w.date, d(2020, 6, 1));
    EXPECT_EQ(months_drawn(w, 1), (Strings{}));  // November 2024 is month 54 now
    app->click(w["lbl_next"]);
    app->click(w["lbl_next"]);
    EXPECT_EQ(w.date, d(2022, 6, 1));
    EXPECT_EQ(months_drawn(w, 1), (Strings{"30=50.00", "31=80.00", "32=500.00", "33=30.00", "34=400.00"}));
    app->click(w["scroll_right"]);
    app->click(w["scroll_right"]);
    EXPECT_EQ(w.date, d(2024, 6, 1));  // months after the current one show zero
    EXPECT_EQ(months_drawn(w, 1), (Strings{"6=50.00", "7=80.00", "8=500.00", "9=30.00", "10=400.00"}));
    app->click(w["lbl_prev"]);
    EXPECT_EQ(w.date, d(2023, 6, 1));
    EXPECT_EQ(w.graph().caption_strip().find(element_object("LabelSub", 8))->caption(), "2024");

    // The captions beside the arrows light them up; the window's background puts them back.
    auto line_colour = [&](const char* arrow) {
        const auto* line = dynamic_cast<const Line*>(w.get<scroll_arrow>(arrow).children().front().get());
        return line ? line->border_colour() : std::nullopt;
    };
    app->mouse_enter(w["lbl_next"]);
    EXPECT_EQ(line_colour("scroll_right"), scroll_arrow::highlight_colour);
    app->mouse_enter(w["lbl_prev"]);
    EXPECT_EQ(line_colour("scroll_left"), scroll_arrow::highlight_colour);
    app->mouse_move(w);
    EXPECT_EQ(line_colour("scroll_left"), scroll_arrow::normal_colour);
    EXPECT_EQ(line_colour("scroll_right"), scroll_arrow::normal_colour);
    app->mouse_enter(w["lbl_next"]);
    app->mouse_enter(w["cmd_close"]);
    EXPECT_EQ(line_colour("scroll_right"), scroll_arrow::normal_colour);
}

TEST_F(SalesGraphTest, LineAndBarGraphsWithStandardAndBoldLines) {
    auto& w = open("sl_graph_account_sales", {Value(c1)});
    auto segment_width = [&](int series, int element) {
        const auto* c = w.graph().drawing_page().find(series_object(series, element));
        const auto* l = dynamic_cast<const GraphLine*>(c);
        return l ? l->border_width() : -1;
    };
    EXPECT_EQ(segment_width(1, 0), -1);  // bars have no opening segment
    // Bold with bars changes nothing visible; the line graph then draws both series at 2.
    app->set_value_as_user(w["opt_line"], Value(2));
    EXPECT_FALSE(w.graph().PrevLinegraph());
    app->click(w["cmd_line_graph"]);
    EXPECT_EQ(w.graph_type, "L");
    EXPECT_TRUE(w.graph().PrevLinegraph());
    EXPECT_EQ(segment_width(1, 0), 2);
    EXPECT_EQ(segment_width(2, 45), 2);
    EXPECT_EQ(app->graph.graph_line(1, 1), Value(1));  // other graphs draw standard lines
    EXPECT_EQ(app->graph.graph_line(2, 1), Value(1));
    // The same figures, read again.
    EXPECT_EQ(months_drawn(w, 1), (Strings{"42=50.00", "43=80.00", "44=500.00", "45=30.00", "46=400.00"}));
    app->set_value_as_user(w["opt_line"], Value(1));
    EXPECT_EQ(segment_width(1, 0), 1);
    EXPECT_EQ(segment_width(2, 45), 1);
    app->click(w["cmd_bar_graph"]);
    EXPECT_EQ(w.graph_type, "B");
    EXPECT_FALSE(w.graph().PrevLinegraph());
    EXPECT_EQ(segment_width(1, 0), -1);
}

TEST_F(SalesGraphTest, RightClickOpensTheMonthsListByName) {
    auto& sales = open("sl_graph_account_sales", {Value(c1)});
    right_click_month(sales, jan_2025);
    right_click_month(sales, nov_2024);
    // Modeless: both lists stay open beside the graph.
    EXPECT_EQ(app->forms_open("sl_graph_account_sales_list"), 2);
    const forms::Form* list = app->find_form("sl_graph_account_sales_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->params(), (std::vector<Value>{Value(c1), Value(d(2024, 11, 1))}));
    EXPECT_TRUE(app->is_open(&sales));

    auto& payments = open("sl_graph_account_payments", {Value(c3)});
    right_click_month(payments, feb_2025);
    list = app->find_form("sl_graph_account_payments_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->params(), (std::vector<Value>{Value(c3), Value(d(2025, 2, 1))}));

    auto& ledger = open("sl_graph_all_sales");
    app->click(ledger["scroll_left"]);
    right_click_month(ledger, 1);
    list = app->find_form("sl_graph_all_sales_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->params(), (std::vector<Value>{Value(d(2020, 6, 1))}));

    auto& ledger_payments = open("sl_graph_all_payments");
    right_click_month(ledger_payments, mar_2025);
    // Left of the first column a right click opens nothing.
    point_at(ledger_payments, ledger_payments.graph().graph_line_data(1));
    app->right_click(ledger_payments.graph().plot_area());
    EXPECT_EQ(app->forms_open("sl_graph_all_payments_list"), 1);
    list = app->find_form("sl_graph_all_payments_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->params(), (std::vector<Value>{Value(d(2025, 3, 1))}));
}

TEST_F(SalesGraphTest, TheMonthListsOpenOnTheMonthRightClicked) {
    ui::register_month_list_windows(registry);
    auto& sales = open("sl_graph_account_sales", {Value(c1)});
    right_click_month(sales, jan_2025);
    forms::Form* list = app->find_form("sl_graph_account_sales_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get<forms::Label>("lbl_month").caption(), "January  2025");
    EXPECT_EQ(list->get<forms::ListBox>("list1").row_count(), 1);  // the invoice of the first day

    auto& payments = open("sl_graph_all_payments");
    right_click_month(payments, feb_2025);
    list = app->find_form("sl_graph_all_payments_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get<forms::Label>("lbl_month").caption(), "February  2025");
}

TEST_F(SalesGraphTest, CustomerPaymentsAverageTheDaysOfFullyAllocatedInvoices) {
    // A zero invoice goes to history without any allocation: no payment date, no days.
    sale({c3, "H", invoice, d(2025, 2, 20), "INV2000", "Free sample", "0", "0", "0", "", d(2025, 3, 22), {}});
    // An invoice without a due date is measured from its date only.
    const int64_t no_terms =
        sale({c3, "H", invoice, d(2025, 3, 2), "INV2001", "No terms", "50.00", "0", "0", "", {}, d(2025, 3, 12)});
    allocate(sale({c3, "H", payment, d(2025, 3, 12), "BACS", "Payment", "-50.00", "0", "0", "", {}, d(2025, 3, 12)}),
             no_terms, "-50.00", d(2025, 3, 12));
    auto& w = open("sl_graph_account_payments", {Value(c3)});
    EXPECT_EQ(w.caption(), "Customer Payment Analysis");
    EXPECT_EQ(w.graph().PrevDimensions(), 1);
    EXPECT_EQ(w.get<forms::ComboBox>("cbo_based_on").list_index(), 1);
    // January: one invoice paid after 30 days; February: 10 and 15 days make 13.
    EXPECT_EQ(months_drawn(w), (Strings{"44=30.00", "45=13.00", "46=10.00"}));
    EXPECT_EQ(w.payments().invoices[feb_2025 - 1], 2);
    point_at_month(w, feb_2025);
    EXPECT_EQ(shown(w, "lbl_first_caption"), "Payment Days:");
    EXPECT_EQ(shown(w, "lbl_first_value"), "13");
    EXPECT_EQ(shown(w, "lbl_second_value"), "(hidden)");

    // From the due date: paid before it is due gives negative days, -17.5 rounds to -18.
    auto& based_on = w.get<forms::ComboBox>("cbo_based_on");
    app->choose_item(based_on, Value(2));
    EXPECT_EQ(months_drawn(w), (Strings{"45=-18.00"}));
    point_at_month(w, feb_2025);
    EXPECT_EQ(shown(w, "lbl_first_caption"), "Days Overdue");
    EXPECT_EQ(shown(w, "lbl_first_value"), "-18");
    app->choose_item(based_on, Value(1));
    EXPECT_EQ(shown(w, "lbl_first_caption"), "Payment Days");
    EXPECT_EQ(months_drawn(w), (Strings{"44=30.00", "45=13.00", "46=10.00"}));

    // Only fully allocated invoices: the outstanding one (partly paid) and the credit note,
    // allocated as it is, count nothing; an invoice counts in the month it is dated.
    auto& c1_days = open("sl_graph_account_payments", {Value(c1)});
    EXPECT_EQ(months_drawn(c1_days), (Strings{"42=15.00", "43=15.00"}));
    db::Cursor& th = ds->get("sl_th");
    // The rest of it paid on 12 March.
    allocate(sale({c1, "H", payment, d(2025, 3, 12), "BACS", "Payment", "-300.00", "0", "0", "", {}, d(2025, 3, 12)}),
             sl.c1_jan_inv_first_day, "-300.00", d(2025, 3, 12));
    add_to_balance(c1, Decimal(-300));
    th.go(sl.c1_jan_inv_first_day);
    th.replace({{"th_hist", Value("H")}, {"th_ostdg", Value(Decimal(0))}, {"th_ldate", Value(d(2025, 3, 12))}});
    app->click(c1_days["lbl_next"]);
    app->click(c1_days["lbl_prev"]);
    EXPECT_EQ(months_drawn(c1_days), (Strings{"42=15.00", "43=15.00", "44=70.00"}));
}

TEST_F(SalesGraphTest, WholeLedgerGraphsSumEveryCustomer) {
    auto& sales = open("sl_graph_all_sales");
    EXPECT_EQ(sales.caption(), "Sales Ledger  -  Sales/Profit Analysis");
    EXPECT_FALSE(sales.get<forms::Label>("lbl_acno").visible());
    // January: c1's invoice, c2's debit note and invoice, c3's invoice.
    EXPECT_EQ(months_drawn(sales, 1),
              (Strings{"42=50.00", "43=280.00", "44=830.00", "45=1029836.57", "46=400.00"}));
    EXPECT_EQ(months_drawn(sales, 2), (Strings{"42=30.00", "43=132.00", "44=550.00", "45=29124.57", "46=200.00"}));

    auto& payments = open("sl_graph_all_payments");
    EXPECT_EQ(payments.caption(), "Sales Ledger  -  Payment Analysis");
    EXPECT_EQ(months_drawn(payments), (Strings{"42=15.00", "43=15.00", "44=30.00", "45=13.00"}));
    app->choose_item(payments.get<forms::ComboBox>("cbo_based_on"), Value(2));
    EXPECT_EQ(months_drawn(payments), (Strings{"42=-15.00", "43=-15.00", "45=-18.00"}));
}

TEST_F(SalesGraphTest, SaveImageWritesTheGraphToTheFileTheUserNames) {
    auto& w = open("sl_graph_account_sales", {Value(c1)});
    // Cancelled: an empty message, then nothing is written.
    ui.answer_file("");
    app->click(w["cmd_save_image"]);
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "");
    EXPECT_EQ(ui.last_message()->message.title, "");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::None);
    EXPECT_TRUE(ui.saved_images.empty());

    ui.clear_messages();
    ui.answer_file("/tmp/customer graph.png");
    app->click(w["cmd_save_image"]);
    EXPECT_EQ(ui.message_texts(), (Strings{"/tmp/customer graph.png"}));
    ASSERT_EQ(ui.saved_images.size(), 1u);
    EXPECT_EQ(ui.saved_images[0].control.rfind("sl_graph_account_sales.graph", 0), 0u) << ui.saved_images[0].control;
    EXPECT_EQ(ui.saved_images[0].path, "/tmp/customer graph.png");

    // A picture that could not be written is reported.
    ui.clear_messages();
    ui.save_image_result = false;
    ui.answer_file("/nowhere/graph.png");
    app->click(w["cmd_save_image"]);
    EXPECT_EQ(ui.message_texts(),
              (Strings{"/nowhere/graph.png", "The graph image could not be written to /nowhere/graph.png  "}));
    EXPECT_TRUE(ui.all_used());
}

TEST_F(SalesGraphTest, UnknownCustomerIsReportedAndTheWindowCloses) {
    struct Case { const char* window; const char* text; const char* title; };
    for (const Case& c : {Case{"sl_graph_account_sales", "Customer account not found?     ", "Lookup failure"},
                          Case{"sl_graph_account_payments", "Customer account not found?    ", "Lookup failed"}}) {
        ui.clear_messages();
        app->open(c.window, {Value("   99999")});
        ASSERT_NE(ui.last_message(), nullptr) << c.window;
        EXPECT_EQ(ui.last_message()->message.text, c.text);
        EXPECT_EQ(ui.last_message()->message.title, c.title);
        EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
        EXPECT_EQ(app->forms_open(c.window), 0) << c.window;
    }
}

TEST_F(SalesGraphTest, TheGraphTakesTheWindowsWidth) {
    auto& w = open("sl_graph_account_sales", {Value(c1)});
    const int first = w.graph().width();
    app->resize(w, w.width() + 400, w.height());
    EXPECT_EQ(w.graph().width(), first + 400);
    app->resize(w, 100, w.height());  // not below the window's least width
    EXPECT_EQ(w.width(), 775);
    EXPECT_EQ(w.graph().width(), 775 - 16);
}

TEST_F(SalesGraphTest, CloseAndEscapeEndTheWindow) {
    auto& w = open("sl_graph_account_sales", {Value(c1)});
    app->press_key(w, forms::key::escape);
    EXPECT_EQ(app->forms_open("sl_graph_account_sales"), 0);
    auto& p = open("sl_graph_all_payments");
    app->click(p["cmd_close"]);
    EXPECT_EQ(app->forms_open("sl_graph_all_payments"), 0);
}

}  // namespace
}  // namespace acc::ui::graphs
