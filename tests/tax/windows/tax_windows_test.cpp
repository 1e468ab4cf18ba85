// The tax return's windows driven as a user would: the summary window (its rows, caption,
// Print List without the margin, Esc), and the period-end window (the proposed dates,
// Print Return, the refusals of Period End, the confirmation, the adjustments and the
// period end itself, a closed period shown again), ending with the shared checkers.
#include <gtest/gtest.h>

#include <sstream>

#include "frame/report/report_devices.h"
#include "platform/forms/keys.h"
#include "support/tax_session_fixture.h"
#include "tax/windows/nl_report_sales_tax_period_end.h"
#include "tax/windows/nl_report_sales_tax_summary.h"
#include "tax/windows/tax_windows.h"

namespace acc::tax {
namespace {

const Date jan1 = Date::from_ymd(2025, 1, 1), jan31 = Date::from_ymd(2025, 1, 31);

// Each test opens a window through the session and works it by clicks, keys and entered values. It
// then checks the window, the last message, the clipboard or the saved records. Answers to modal
// windows and questions are queued before the click that brings them up.
class TaxWindowsTest : public acc::testing::TaxSessionTest {
protected:
    // The windows are registered before any test opens one. The refresh comes last so that the
    // session receives the company context with the country code just set.
    void SetUp() override {
        TaxSessionTest::SetUp();
        register_tax_windows(registry);
        set_text(data::ac_st::nl_default_tax_code, tax);
        change([](frame::CompanyContext& c) { c.app_iso3166_3 = "GBR"; });
        refresh();
    }
    // The dates and the rate travel as opening arguments, so the summary is already worked out, or
    // refused, when the window is returned.
    nl_report_sales_tax_summary& summary(Date from, Date to, const char* rate = "1") {
        refresh();
        auto* w = dynamic_cast<nl_report_sales_tax_summary*>(
            app->open("nl_report_sales_tax_summary", {Value(from), Value(to), Value(n(rate))}));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // The window is opened under a name ending in _uk, but its class is the general period-end
    // one.
    nl_report_sales_tax_period_end& period_end_window() {
        refresh();
        auto* w = dynamic_cast<nl_report_sales_tax_period_end*>(app->open("nl_report_sales_tax_period_end_uk"));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Returns the first row that contains the text, or an empty string when none does. Only
    // trailing blanks are removed, so the window's left margin is still there to compare.
    static std::string row(const nl_report_sales_tax_summary& w, const std::string& part) {
        for (const std::string& r : w.data_array())
            if (r.find(part) != std::string::npos) return text::rtrim(r);
        return {};
    }
    // Loads the device list first and returns the position counted from 1; 0 means that no
    // clipboard device was found.
    int clipboard_device() {
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) return i;
        return 0;
    }
    // Goes through the same input checks as typing. As ASSERT leaves only this helper, a refused
    // value marks the test as failed but does not stop it.
    void enter(forms::Form& w, const char* name, const Value& v) { ASSERT_TRUE(app->set_value_as_user(w[name], v)); }
    std::string told() const { return ui.messages().empty() ? "" : ui.messages().back().message.text; }
};

TEST_F(TaxWindowsTest, SummaryWindowRowsPrintAndEsc) {
    schemes(1, 1);
    sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    purchase(paper, {{1, "200.00", "40.00"}}, d(2025, 1, 9));
    nl_report_sales_tax_summary& w = summary(jan1, jan31);
    EXPECT_EQ(w.caption(), "VAT summary");
    // The text with its leading blank is 52 characters, and 49 more make 101: the margin of 1 and
    // the row of 100.
    EXPECT_EQ(w.data_array()[0], " Acme Trading VAT summary for tax period to 31/01/25" + std::string(49, ' ')) << "a margin and 100 characters";
    EXPECT_EQ(row(w, "Produced"), " Produced on 14/03/25 at 10:30 by TEST");
    // Sales tax of 20.00 less purchase tax of 40.00 gives -20.00, an amount to be reclaimed.
    EXPECT_EQ(row(w, "[5]"), " Net VAT to be paid to Customs or reclaimed by you                            [5]       -20.00");
    EXPECT_EQ(w.get<forms::ListBox>("List1").row_count(), static_cast<int>(w.data_array().size()));
    EXPECT_EQ(last_printed_return(app->book(*data)).complete, false) << "the window leaves the printed return alone";

    // The click on Print List asks for a device, so the answer must be waiting beforehand.
    ui.answer_modal("app_print_select_report", Value(clipboard_device()));
    ASSERT_TRUE(app->click(w["cmd_print_list"]));
    std::stringstream ss(ui.clipboard);
    bool found = false;
    size_t widest = 0;
    for (std::string r; std::getline(ss, r);) {
        if (!r.empty() && r.back() == '\r') r.pop_back();
        widest = std::max(widest, r.size());
        // In the window this row starts with a blank. Finding the text at column 0 in the output
        // shows that the margin was taken off.
        found = found || r.rfind("Net VAT to be paid", 0) == 0;
    }
    EXPECT_TRUE(found) << "printed without the margin";
    EXPECT_LE(widest, 98u + 2);

    ASSERT_TRUE(app->press_key(w, forms::key::escape, forms::mod::shift));
    EXPECT_TRUE(app->is_open(&w)) << "Esc with Shift does not close";
    ASSERT_TRUE(app->press_key(w, forms::key::escape));
    EXPECT_FALSE(app->is_open(&w));
}

TEST_F(TaxWindowsTest, SummaryOfAClosedPeriodWithoutItsRecord) {
    // The message appears while the window is being opened, so older ones are cleared before that
    // and not after.
    ui.clear_messages();
    nl_report_sales_tax_summary& w = summary(jan31, jan31);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().message.title, "Lookup failed");
    EXPECT_EQ(told(), "VAT period end 31/01/25 could not be found?  ");
    // The window still opens after the failed lookup, but with an empty list.
    EXPECT_EQ(w.get<forms::ListBox>("List1").row_count(), 0);
}

// The whole road: proposed dates, the refusals, the adjustments, Print Return, the
// confirmation and the period end, then the closed period shown again as printed.
TEST_F(TaxWindowsTest, PeriodEndThroughTheWindow) {
    schemes(2, 1);
    // The last period end with a length of 1 and unit 4 drives the proposals: 31/12/24 leads to
    // 31/01/25, and after closing that to 28/02/25.
    setting_date(data::ac_st::tax_last_period_end, d(2024, 12, 31));
    period_end(d(2024, 12, 31), 2, 1);
    setting(data::ac_st::tax_period_length, 1);
    setting(data::ac_st::tax_period_unit, 4);
    const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    // Only 60.00 of the 120.00 invoice is paid. Sales tax follows the money received in this test,
    // so 60 / 120 of 20.00, that is 10.00, falls in the period.
    sl_allocate(receipt(acme, "60.00", d(2025, 1, 20)), inv, "60.00", d(2025, 1, 20));

    nl_report_sales_tax_period_end& w = period_end_window();
    EXPECT_EQ(w.period_end(), jan31) << "a month after the last period end";
    EXPECT_EQ(w.start_date(), jan1);
    EXPECT_EQ(w.exchange_rate().to_string(2), "1.00");
    EXPECT_EQ(w["cmd_report.cmd_report"].caption(), "Print Return");

    // Period End before the full report is refused.
    ui.clear_messages();
    // The click itself succeeds even when the period end is refused; the outcome is seen in the
    // message.
    ASSERT_TRUE(app->click(w["cmd_period_end"]));
    EXPECT_EQ(told(), "Run the full report for this period end first.  ");
    EXPECT_EQ(ui.messages().back().message.title, "Invalid input");

    // The box adjustments: +10 to box 1, +3 to box 4, and a reason.
    ui.on_modal("nl_report_sales_tax_adjustments", [&](forms::Form& a) {
        enter(a, "txt_box1", Value(n("10.00")));
        enter(a, "txt_box4", Value(n("3.00")));
        enter(a, "txt_reason", Value("Late supplier bill"));
        ui.clear_messages();
        EXPECT_FALSE(app->set_value_as_user(a["txt_box6"], Value(n("12345678.00")))) << "refused at the input";
        EXPECT_EQ(told(), "The adjustment is too large for its field.  ");
        // Puts an acceptable value in box 6 after the refused one, so that Save works on valid
        // input.
        enter(a, "txt_box6", Value(n("0")));
        ASSERT_TRUE(app->click(a["cmd_save"]));
    });
    ASSERT_TRUE(app->click(w["cmd_adjust"]));

    // Print Return to the clipboard, then Period End, confirmed.
    app->report.output = clipboard_device();
    w.run_report();
    // Kept as a copy, because the closed period is printed again at the end and
    // last_printed_return then gives the newer run.
    const PrintedReturn printed = last_printed_return(app->book(*data));
    ASSERT_TRUE(printed.complete);
    EXPECT_EQ(printed.app_nl_vat100[1].to_string(2), "20.00") << "10 of sales tax and the adjustment";
    EXPECT_EQ(printed.app_nl_vat100[4].to_string(2), "3.00");
    // The question is asked during the click that follows, so Yes is queued first.
    ui.answer_next(forms::Answer::Yes);
    ASSERT_TRUE(app->click(w["cmd_period_end"]));
    EXPECT_EQ(told(), "The VAT period ending 31/01/25 has been closed.  ");
    EXPECT_EQ(w.period_end(), d(2025, 2, 28)) << "the next period proposed";
    EXPECT_EQ(w.closed_periods().front(), jan31);

    // Reads the saved records through a data session of its own, apart from the one the window
    // works with.
    db::DataSession s(environment());
    db::Cursor& th = s.open("sl_th");
    // seek_exact searches by the order in force, so the order by code must be set first.
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    // The invoice now records what has been counted for tax: 60.00 of its value and 10.00 of its
    // tax. A later period can then leave that part out.
    EXPECT_EQ(th.number("th_tpeval").to_string(2) + "/" + th.number("th_tpetax").to_string(2), "60.00/10.00");
    // The adjustment a = 7: the sales tax account credited 7, suspense debited 7.
    db::Cursor& legs = s.open("nl_th");
    Decimal on_tax, on_suspense;
    for (legs.go_top(); !legs.eof(); legs.skip()) {
        if (text::trim(legs.text("th_desc")) != "VAT adjustments") continue;
        // A leg with this description that is not on the tax account is added to the suspense
        // total, so a leg on a wrong account could not go unnoticed if it changed the sum.
        Decimal& to = legs.text("th_ncode") == tax ? on_tax : on_suspense;
        to += legs.number("th_debit") - legs.number("th_credit");
    }
    // Box 1 rose by 10 and box 4 by 3, so 10 - 3 = 7 more is owed. Debit less credit gives -7.00
    // on the tax account and 7.00 on suspense.
    EXPECT_EQ(on_tax.to_string(2) + " " + on_suspense.to_string(2), "-7.00 7.00");

    // The closed period again: the same boxes as the printed return before the period end.
    ASSERT_TRUE(app->choose_item(w.get<forms::ComboBox>("cbo_closed"), Value(jan31)));
    // Choosing a closed period sets the start equal to its end, the form in which a closed period
    // is asked for.
    EXPECT_EQ(w.start_date(), jan31);
    w.run_report();
    const PrintedReturn again = last_printed_return(app->book(*data));
    // The boxes are numbered from 1 to 9. The adjustments must come back from the record too, or
    // boxes 1 and 4 would differ.
    for (int b = 1; b <= 9; ++b) EXPECT_EQ(again.app_nl_vat100[b], printed.app_nl_vat100[b]) << "box " << b;
    // Closing it again is refused.
    ui.clear_messages();
    ASSERT_TRUE(app->click(w["cmd_period_end"]));
    EXPECT_EQ(told(), "VAT period end must be after the last one (31/01/25).  ");
}

TEST_F(TaxWindowsTest, CancelledConfirmationWritesNothing) {
    schemes(1, 1);
    sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
    nl_report_sales_tax_period_end& w = period_end_window();
    // No earlier period end is set up here, so the test enters both dates itself.
    enter(w, "Text1", Value(jan31));
    enter(w, "txt_start", Value(jan1));
    app->report.output = clipboard_device();
    w.run_report();
    ASSERT_TRUE(last_printed_return(app->book(*data)).complete);
    // The printed return is complete at this point, so the click gets as far as the question, and
    // No is the only thing that stops the period end.
    ui.answer_next(forms::Answer::No);
    ASSERT_TRUE(app->click(w["cmd_period_end"]));
    db::DataSession s(environment());
    EXPECT_EQ(s.open("ac_rf").count(), 0);
    // The field accepts a rate of 0; it is the click on Period End that refuses it.
    enter(w, "txt_rate", Value(n("0")));
    ui.clear_messages();
    ASSERT_TRUE(app->click(w["cmd_period_end"]));
    EXPECT_EQ(told(), "The exchange rate must be above 0.  ");
}

}  // namespace
}  // namespace acc::tax
