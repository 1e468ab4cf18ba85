// The supplier window's pages and the windows they open, driven as a user would, on the
// sales fixture's two suppliers (s1, s2): the purchase windows registered, the tables
// the pages read, the working date 14 March 2025, purchase rights as asked (`rights`),
// and windows the pages only open recorded by name and parameters (`record`).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/tables_pl_po.h"
#include "platform/forms/registry.h"
#include "purchase/windows/pl_windows.h"
#include "support/recorded_openings.h"
#include "support/sales_fixture.h"

namespace acc::testing {

class PlSupplierWindowTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        purchase::register_purchase_windows(registry);
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"pl_to", "pl_fa", "pl_ct", "pl_td", "pl_tx", "pl_ta", "pl_ra", "pl_rd", "pl_pl", "ac_cd",
                              "ac_st", "ac_dr", "ac_ac", "ac_rm", "ac_ex", "po_th", "ac_lf", "ac_dh"}) {
            create(t);
            ds->open(t);
        }
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 260;) st.append({{"st_num", Value(Decimal(1))}});
        for (auto [type, code] : {std::pair{"C", "GBP"}, {"U", "GBR"}, {"Y", "CHQ"}})
            ds->get("ac_cd").append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(code + std::string(" code"))},
                                     {"cd_value", Value(Decimal(1))}});
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_currency = "GBP";
            c.app_iso3166_3 = "GBR";
            c.app_pl = "Purchase Ledger";
        });
        app->program.date = d(2025, 3, 14);
        app->user.prefs = std::string(40, 'N');
        rights('0');
        db::Cursor& ac = ds->get("pl_ac");
        for (ac.go_top(); !ac.eof(); ac.skip(1))
            ac.replace({{"ac_country", Value("GBR")}, {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))},
                        {"ac_curr", Value("GBP")}});
    }
    // Opening `name` records it instead.
    void record(std::initializer_list<const char*> names) { record_openings(registry, opened, names); }
    void rights(char purchase) {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[3] = purchase;
        });
    }
    template <class W>
    W& open(const char* name, std::vector<Value> params) {
        auto* w = dynamic_cast<W*>(app->open(name, std::move(params)));
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    frame::Book book() { return app->book(*ds, "test"); }
    int64_t count(const char* table) {
        db::DataSession s(app->environment());
        return s.open(table).count();
    }
    long long counter(int slot) {
        db::DataSession s(app->environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot);
        return st.number("st_num").to_int64();
    }
    // A contact of the supplier under a factor code (blank: its own address) with one channel.
    std::string contact(const std::string& acode, const std::string& fcode, const std::string& name) {
        const std::string cc = text::pad_left(std::to_string(++contacts_), 8);
        ds->get("pl_ct").append({{"ct_ccode", Value(cc)}, {"ct_acode", Value(acode)}, {"ct_fcode", Value(fcode)},
                                 {"ct_name", Value(name)}, {"ct_tel", Value("0113 496 0000")}});
        ds->get("ac_ac").append({{"ac_ledger", Value("P")}, {"ac_acode", Value(acode)}, {"ac_ccode", Value(cc)},
                                 {"ac_type", Value(Decimal(2))}, {"ac_data", Value("07700 900123")}});
        return cc;
    }
    std::vector<std::string> opened;
    int contacts_ = 0;
};

}  // namespace acc::testing
