// The two small pickers of the document lines, driven as a user would: the lines sold to a
// customer before (F9), newest first, handing back the record clicked; the standard texts
// (F12), handing back the wording of the text clicked.
#include <gtest/gtest.h>

#include "data/tables_sl.h"
#include "sales/windows/find_sales_invoice_text.h"
#include "sales/windows/sl_tran_invoice_saved_lines.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesLedgerTest;
namespace SD = data::sl_sd;

class LinePickersTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        for (const char* t : {"sl_sd", "ac_cd"}) create(t), ds->open(t);
    }
    int64_t sold(const std::string& acode, Date date, const char* desc) {
        db::Cursor& sd = ds->get("sl_sd");
        sd.append({{SD::sd_acode, Value(acode)}, {SD::sd_tdate, Value(date)}, {SD::sd_desc, Value(desc)},
                   {SD::sd_qty, Value(Decimal(2))}, {SD::sd_ceach, Value(Decimal::parse("12.5"))}});
        return sd.recno();
    }
    // Opens a picker; `script` acts in it, then Cancel closes it if it is still open.
    Value pick(const std::string& name, std::vector<Value> params, const std::function<void(forms::Form&)>& script) {
        ui.on_modal(name, [&](forms::Form& f) {
            script(f);
            if (app->is_open(&f)) app->click(f["cmd_cancel"]);
        });
        return app->call(name, std::move(params));
    }
};

TEST_F(LinePickersTest, SavedLinesOfTheCustomerNewestFirst) {
    sold(c1, d(2025, 1, 10), "Toner");
    const int64_t paper = sold(c1, d(2025, 3, 1), "Paper");
    sold(c2, d(2025, 3, 2), "Not this customer's");
    const Value chosen = pick("sl_tran_invoice_saved_lines", {Value(c1)}, [&](forms::Form& f) {
        auto& w = static_cast<sl_tran_invoice_saved_lines&>(f);
        ASSERT_EQ(w.list().rows().size(), 2u);
        EXPECT_NE(w.list().rows()[0].find("Paper"), std::string::npos);
        EXPECT_NE(w.list().rows()[0].find("12.50"), std::string::npos);
        EXPECT_NE(w.list().rows()[1].find("Toner"), std::string::npos);
        app->select_row(w.list(), 1);
    });
    EXPECT_EQ(chosen.number(), Decimal(paper));
    EXPECT_EQ(pick("sl_tran_invoice_saved_lines", {Value(c1)}, [](forms::Form&) {}).number(), Decimal(0));
}

TEST_F(LinePickersTest, StandardTextHandsBackItsWording) {
    ds->get("ac_cd").append({{"cd_type", Value("G")}, {"cd_code", Value("TERMS")}, {"cd_desc", Value("Our terms")},
                             {"cd_text", Value("Payment within 30 days\r\nThank you")}});
    ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods")}});
    const Value chosen = pick("find_sales_invoice_text", {}, [&](forms::Form& f) {
        auto& w = static_cast<find_sales_invoice_text&>(f);
        EXPECT_EQ(w.list().rows(), (std::vector<std::string>{"TERMS     Our terms"}));
        app->select_row(w.list(), 1);
    });
    EXPECT_EQ(chosen.text(), "Payment within 30 days\r\nThank you");
    EXPECT_EQ(pick("find_sales_invoice_text", {}, [](forms::Form&) {}).text(), "");
}

}  // namespace
}  // namespace acc::sales
