// A document's tax returns: the closed tax periods that reported its transaction, each
// with its period end and return number, or the plain word that it is on none.
#include <gtest/gtest.h>

#include "support/sl_tran_window_fixture.h"

namespace acc::sales {
namespace {

class TaxReturnsWindowTest : public testing::SlTranWindowTest {
protected:
    void SetUp() override {
        SlTranWindowTest::SetUp();
        create("ac_rf");
        open_company();
    }
    void reported(const char* type, const char* tcode, Date pdate, int number) {
        table("ac_rf").append({{"rf_type", Value(type)}, {"rf_tcode", Value(tcode)}, {"rf_pdate", Value(pdate)},
                               {"rf_return", Value(Decimal(number))}});
    }
    std::vector<std::string> shown(const std::string& tcode) {
        std::vector<std::string> out;
        ui.on_modal("sl_tran_invoice_tax_returns", [&](forms::Form& f) {
            auto& list = f.get<forms::ListBox>("lst_returns");
            if (f["lbl_none"].visible()) out.push_back(f["lbl_none"].caption());
            if (list.visible())
                for (int i = 1; i <= list.row_count(); ++i) out.push_back(list.row(i));
            app->click(f["cmd_ok"]);
        });
        app->open("sl_tran_invoice_tax_returns", {Value(tcode)});
        return out;
    }
};

TEST_F(TaxReturnsWindowTest, TheClosedPeriodsOfADocumentOrNone) {
    const Date march = Date::from_ymd(2025, 3, 31), june = Date::from_ymd(2025, 6, 30);
    reported("S", "       7", june, 0);
    reported("S", "       7", march, 12);
    reported("P", "       7", march, 0);  // the purchase ledger's transaction of the same code
    reported("S", "       8", march, 0);
    EXPECT_EQ(shown("       7"), (std::vector<std::string>{"31/03/2025           12", "30/06/2025            0"}));
    EXPECT_EQ(shown("       9"), std::vector<std::string>{"This transaction is not on any tax return."});
    // An unsaved document has no transaction code yet.
    EXPECT_EQ(shown(""), std::vector<std::string>{"This transaction is not on any tax return."});
}

}  // namespace
}  // namespace acc::sales
