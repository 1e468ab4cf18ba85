// The counter's details page driven as a user would: an unknown department or sales
// person is marked and told, a negative early-settlement percentage is refused, and an
// accepted one works the early-settlement amount out.
#include <gtest/gtest.h>

#include "support/counter_fixture.h"

namespace acc::counter {
namespace {

using forms::Answer;

// Base for the details page tests. Values go in through set_value_as_user, so the window's own
// checks run as they would for a clerk, and the results are read back from the controls and from
// the sale behind them.
class CounterDetails : public testing::CounterTest {
protected:
    // Gives null when the counter did not open, so a caller has to assert on the result before
    // using it.
    gw_part_sales_counter* open_details() {
        gw_part_sales_counter* w = open_counter();
        if (w) app->activate_page(w->pages(), "Details");
        return w;
    }
    forms::TextBox& field(gw_part_sales_counter& w, const std::string& name) {
        return w.get<forms::TextBox>("Page.Details." + name);
    }
};

TEST_F(CounterDetails, UnknownCodesAreMarkedAndTold) {
    gw_part_sales_counter* w = open_details();
    ASSERT_NE(w, nullptr);
    // Queued before the typing, because the message comes up while set_value_as_user is still
    // running. The trailing spaces are part of the text.
    ui.expect_message("Department code not found?   ", Answer::Ok);
    app->set_value_as_user(field(*w, "txt_dept"), Value("NOPE"));
    EXPECT_EQ(field(*w, "txt_dept").back_colour(), frame::mandatory_colour);
    ui.expect_message("Sales representative not found?    ", Answer::Ok);
    app->set_value_as_user(field(*w, "txt_srep"), Value("NOBODY"));
    EXPECT_EQ(field(*w, "txt_srep").back_colour(), frame::mandatory_colour);
    // A name that was not found must leave nothing in the tag, besides marking the box.
    EXPECT_TRUE(field(*w, "txt_srep").tag().empty());
    // An empty department is accepted where an unknown one is not: the mark goes and no further
    // message is queued.
    app->set_value_as_user(field(*w, "txt_dept"), Value(""));
    EXPECT_NE(field(*w, "txt_dept").back_colour(), frame::mandatory_colour);
}

// Each finder says in the page's help line what it opens while the mouse is over it.
TEST_F(CounterDetails, TheFindersNameWhatTheyOpenInTheHelpLine) {
    gw_part_sales_counter* w = open_details();
    ASSERT_NE(w, nullptr);
    const std::pair<const char*, const char*> finders[] = {
        {"cmd_find_tax_date", "Select a tax date from calendar."},
        {"cmd_find_delivery_date", "Select delivery date form a calendar."},
        {"cmd_find_payment_due_date", "Select payment due date from a calendar."},
        {"cmd_find_es_payment_due_date", "Select due date from a calendar."},
        {"cmd_find_dept", "Select the department from a list."},
        {"cmd_find_sales_rep", "Select a sales representative from a list."},
    };
    for (const auto& [button, help] : finders) {
        app->mouse_move((*w)["Page.Details." + std::string(button)]);
        EXPECT_EQ(w->help_line(), help) << button;
        // The text is checked twice, once through help_line() and once on the page's own label, so
        // the two can not drift apart.
        EXPECT_EQ((*w)["Page.Details.lbl_details_help"].caption(), help) << button;
    }
}

TEST_F(CounterDetails, ATaxDateOutsideTheOpenPeriodsAndNoAddressChosenAreMarked) {
    gw_part_sales_counter* w = open_details();
    ASSERT_NE(w, nullptr);
    forms::TextBox& tdate = field(*w, "txt_tax_date");
    // The date the window opened with is kept as the known good one; the calendar hands it back
    // further down.
    const Value working = tdate.value();
    ASSERT_EQ(working.kind(), Value::Kind::Date);
    // Emptied: marked without a word.
    app->set_value_as_user(tdate, Value(Date()));
    EXPECT_EQ(tdate.back_colour(), frame::mandatory_colour);
    // No message so far, so the single one counted after the 2099 date can only come from the
    // period check.
    EXPECT_TRUE(ui.messages().empty());
    // Outside every open period: the period check tells why.
    app->set_value_as_user(tdate, Value(Date::from_ymd(2099, 1, 1)));
    EXPECT_EQ(tdate.back_colour(), frame::mandatory_colour);
    EXPECT_EQ(ui.messages().size(), 1u);
    // The working date is in an open period, also when picked from the calendar.
    ui.answer_modal("find_date", working);
    app->click((*w)["Page.Details.cmd_find_tax_date"]);
    EXPECT_EQ(tdate.value(), working);
    EXPECT_NE(tdate.back_colour(), frame::mandatory_colour);
    // An accepted pick also moves the clerk on to the next date box.
    EXPECT_EQ(w->focus(), &field(*w, "txt_ddate"));
    // A delivery address choice left with no row chosen.
    auto& address = w->get<forms::ComboBox>("Page.Details.cbo_address");
    // The combo box must hold the focus first, since the check runs when the focus leaves it for
    // the department.
    app->set_focus(address);
    address.set_list_index(0);
    ui.expect_message("Please click on the down arrow to the right of the input field to select from the list.   ",
                      Answer::Ok);
    app->set_focus(field(*w, "txt_dept"));
    EXPECT_EQ(address.back_colour(), frame::mandatory_colour);
    // The list stands at index 0, yet the sale holds 1: the refused choice is not carried into the
    // document.
    EXPECT_EQ(w->sale().doc.del_selected, 1);
}

TEST_F(CounterDetails, OnlyDepartmentsFoundAreRemembered) {
    create("ac_au");
    app->user.autocomp(13, 1) = Value(1);
    ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("SOUTH")}, {"cd_desc", Value("South")}});
    gw_part_sales_counter* w = open_details();
    ASSERT_NE(w, nullptr);
    for (const char* typed : {"NOWHERE", "SOUTH"}) {
        // A loose answer instead of an expected message, because the same loop body serves both
        // codes: NOWHERE is not on file and brings up a message, SOUTH was added above and is
        // found.
        ui.answer_next(Answer::Ok);
        app->set_value_as_user(field(*w, "txt_dept"), Value(typed));
        // Leaving the box completes the entry; the suggestions are read only after coming back to
        // it.
        app->set_focus(field(*w, "txt_desc"));
    }
    app->set_focus(field(*w, "txt_dept"));
    EXPECT_EQ(field(*w, "txt_dept").suggestions(), (std::vector<std::string>{"SOUTH"}));
}

TEST_F(CounterDetails, TheEarlySettlementPercentageIsCheckedAndWorkedOut) {
    goods_and_tax_codes();
    // With these two settings a line needs only a quantity and a price: the analysis and tax codes
    // are filled in from here.
    set_text(data::ac_st::gw_counter_sales_analysis, "GOODS");
    set_text(data::ac_st::gw_counter_tax_code, "1");
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->activate_page(w->pages(), "Text");
    app->set_value_as_user(w->get<forms::TextBox>("Page.Text.q1"), Value(Decimal(1)));
    app->set_value_as_user(w->get<forms::TextBox>("Page.Text.e1"), Value(Decimal(100)));
    app->activate_page(w->pages(), "Details");
    ui.expect_message("Early settlement discount: can not have a negative discount percentage.   ", Answer::Ok);
    app->set_value_as_user(field(*w, "txt_eper"), Value(Decimal(-5)));
    EXPECT_EQ(field(*w, "txt_eper").back_colour(), frame::mandatory_colour);
    // The refused -5 must not reach the sale; worked out, it would have raised 120 to 126.
    EXPECT_TRUE(w->sale().doc.eval.is_zero());
    app->set_value_as_user(field(*w, "txt_eper"), Value(Decimal(5)));
    // 1 x 100 with 20 of tax is 120, and 5% off that leaves 114.
    EXPECT_EQ(w->sale().doc.eval, Decimal(114));
    EXPECT_EQ(w->get<forms::Label>("Page.Details.lbl_eval").caption(), "114.00");
    // The percentage is typed on the details page, but its flag shows on the text page, so both
    // pages have to be refreshed.
    EXPECT_TRUE(w->get<forms::Label>("Page.Text.lbl_esd_flag").visible());
}

TEST_F(CounterDetails, TaxTypedIntoTheTableIsTakenIntoTheSale) {
    goods_and_tax_codes();
    set_text(data::ac_st::gw_counter_sales_analysis, "GOODS");
    set_text(data::ac_st::gw_counter_tax_code, "1");
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->activate_page(w->pages(), "Text");
    app->set_value_as_user(w->get<forms::TextBox>("Page.Text.q1"), Value(Decimal(1)));
    app->set_value_as_user(w->get<forms::TextBox>("Page.Text.e1"), Value(Decimal(100)));
    app->activate_page(w->pages(), "Details");
    // The first row of the tax table comes from the line keyed on the text page: code 1 with
    // 100.00 of goods.
    EXPECT_EQ(w->get<forms::Label>("Page.Details.lbl_tax_code1").caption(), "1");
    EXPECT_EQ(w->get<forms::Label>("Page.Details.lbl_tax_goods1").caption(), "100.00");
    // Not every box of the table takes typing: this one is locked while txt_tax1_1 is open.
    EXPECT_TRUE(w->get<forms::TextBox>("Page.Details.txt_tax2_1").read_only());
    // A penny under the 20 that would be worked out, so a recalculation that overwrote the typed
    // tax would show. The total follows it: 100 + 19.99 = 119.99.
    app->set_value_as_user(field(*w, "txt_tax1_1"), Value(Decimal::parse("19.99")));
    EXPECT_EQ(w->sale().doc.tax, Decimal::parse("19.99"));
    EXPECT_EQ(w->get<forms::Label>("Page.Text.lbl_total").caption(), "119.99");
    EXPECT_EQ(w->get<forms::Label>("Page.Details.lbl_details_help").caption(),
              "WARNING: Any changes made to the VAT amount will be lost if you add or change any quantities or prices or "
              "change the Early Settlement Discount.");
}

}  // namespace
}  // namespace acc::counter
