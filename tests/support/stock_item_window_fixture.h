// Test fixture of the stock item window: the stock windows' company with every table the
// window opens, the codes an item needs (a tax code, sales and purchase analysis codes,
// a sales discount code) as the settings' defaults, and helpers that open the window and
// read its controls.
#pragma once

#include <string>

#include "stock/sc_item.h"
#include "support/stock_windows_fixture.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock::testing {

class StockItemWindowTest : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        for (const char* t : {"sc_rq", "sc_sp", "sl_ac", "sl_th", "pl_th", "po_th", "po_td"}) create(t);
        code("T", " 1", "Standard rate");
        code("T", " 2", "Zero rate");
        code("S", "PARTS", "Parts sales");
        code("R", "STOCK", "Stock purchases");
        table("sc_dc").append({{"dc_type", Value("S")}, {"dc_dcode", Value("TRADE")}, {"dc_desc", Value("Trade prices")},
                               {"dc_rate1", Value(Decimal(10))}, {"dc_rate2", Value(Decimal(20))},
                               {"dc_rate3", Value(Decimal::parse("12.5"))}});
        set_slot(slot::sc_default_sales_analysis, 0, "PARTS");
        set_slot(slot::sc_default_purchase_analysis, 0, "STOCK");
        set_slot(slot::sc_default_tax_codes, 0, " 1 2");
        set_slot(slot::sc_default_commission_type, 1);
    }

    // An item the engine made, with a valid sales analysis code and tax code.
    std::string stock_item(const std::string& sku, std::vector<db::Assignment> fields = {}) {
        fields.emplace_back("st_sacode", Value("PARTS"));
        fields.emplace_back("st_taxcode", Value(Decimal(1)));
        return add_item(sku, fields);
    }
    sc_stock_details& window(const std::string& scode = "") {
        forms::Form& f = open("sc_stock_details_2", scode.empty() ? std::vector<Value>{} : std::vector<Value>{Value(scode)});
        return static_cast<sc_stock_details&>(f);
    }
    db::Cursor& code_record(const std::string& code) {
        db::Cursor& c = table("sc_sf");
        c.set_order(data::sc_sf::by_code);
        EXPECT_TRUE(c.seek_exact(code));
        c.refresh();
        return c;
    }
    void type(forms::Control& c, Value v) { app->set_value_as_user(c, std::move(v)); }
    std::string field(const std::string& scode, const char* name) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("sc_st");
        st.set_order(data::sc_st::by_code);
        if (!st.seek_exact(scode)) return "<missing>";
        const Value& v = st.get(name);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
};

}  // namespace acc::stock::testing
