// Test fixture of the stock windows: the nominal fixture's company in a session with the
// stock tables, the stock windows registered, a stock account (slot 160), an adjustments
// account (slot 157) and helpers that add items and reasons and read records back. Every
// test ends with the stock check and the ledger check.
#pragma once

#include <string>

#include "data/tables.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "frame/procs/dates.h"
#include "frame/window/frame_windows.h"
#include "support/nominal_fixture.h"
#include "stock/sc_proc.h"
#include "stock/windows/sc_windows.h"
#include "support/stock_check.h"

namespace acc::stock::testing {

namespace slot = data::ac_st;

class StockWindowTest : public nominal::testing::NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        data::declare_all_tables();
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc", "sc_xr",
                              "pl_ac", "ac_dl", "ac_im"})
            create(t);
        for (int s : {frame::counter::sc_movement, frame::counter::sc_item, frame::counter::sc_document}) set_slot(s, 1);
        set_slot(slot::sc_cost_method, 1);
        stock_account = add_account("1001", "Stock", nominal::asset);
        adjustments = add_account("5000", "Stock adjustments", nominal::expense);
        set_slot(slot::sc_stock_account, 0, stock_account);
        set_slot(slot::sc_adjustment_account, 0, adjustments);
        frame::register_frame_windows(registry);
        register_stock_windows(registry);
        app->program.date = nominal::testing::d(2025, 3, 14);
        change([&](frame::CompanyContext& c) { c.app_prds = frame::account_periods(ctx()); });
    }
    void TearDown() override {
        acc::testing::expect_stock_consistent(environment());
        NominalTest::TearDown();
    }

    db::Cursor& table(const std::string& code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    std::string add_item(const std::string& sku, std::vector<db::Assignment> fields = {}) {
        const std::string code = sc_create_stock_item(book(), sku, "Widget " + sku).value();
        EXPECT_FALSE(code.empty()) << sku;
        if (!fields.empty()) item(code).replace(fields);
        return code;
    }
    db::Cursor& item(const std::string& code) {
        db::Cursor& c = table("sc_st");
        c.set_order(data::sc_st::by_code);
        EXPECT_TRUE(c.seek_exact(code));
        c.refresh();
        return c;
    }
    void code(const char* type, const char* code, const char* desc, const std::string& account = "") {
        table("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                               {"cd_ncode1", Value(account)}});
    }
    // A bar code label set-up as a new company has its "TEST1": two text lines and Code 128
    // on labels 35 high, 3 of them kept free.
    void label_setup(const char* code, int across) {
        table("ac_cd").append({{"cd_type", Value("b")}, {"cd_code", Value(code)}, {"cd_desc", Value("Test 1")},
                               {"cd_rate", Value(Decimal(3))}, {"cd_rate1", Value(Decimal(across))},
                               {"cd_rate3", Value(Decimal(35))}, {"cd_rate4", Value(Decimal(1))},
                               {"cd_rate5", Value(Decimal(1))}, {"cd_rate9", Value(Decimal(7))},
                               {"cd_amount", Value(Decimal(2))}});
    }
    // A field of a general code, trimmed; "<missing>" when there is no such code.
    std::string code_field(const std::string& type, const std::string& c, const char* field) {
        db::DataSession s(environment());
        db::Cursor& cd = s.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (!cd.seek_exact(type + text::pad_right(c, 8))) return "<missing>";
        const Value& v = cd.get(field);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
    // The user's rights: `setup` at position 1, `stock` at position 6.
    void rights(char setup, char stock) {
        change([&](frame::CompanyContext& c) {
            c.user_profile[0] = setup;
            c.user_profile[5] = stock;
        });
    }
    forms::Form& open(const std::string& name, std::vector<Value> params = {}) {
        forms::Form* f = app->open(name, params);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
    static std::vector<std::string> rows(forms::Form& f, const char* list = "lst_codes") {
        return f.get<forms::ListBox>(list).rows();
    }
    void click_row(forms::Form& f, const std::string& c) {
        auto& list = f.get<forms::ListBox>("lst_codes");
        const auto r = rows(f);
        for (size_t i = 0; i < r.size(); ++i)
            if (text::trim(text::left(r[i], 8)) == c) list.set_list_index(static_cast<int>(i) + 1);
        app->click(list);
    }
    std::string label(forms::Form& f, const char* name) { return f.get<forms::Label>(name).caption(); }

    std::string stock_account, adjustments;
};

}  // namespace acc::stock::testing
