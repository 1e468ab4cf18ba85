// The company of the customer transaction window tests (payments, adjustments and the
// like): the nominal test company in a session with the sales and stock tables, the sales
// windows registered, counter 1 and the debtors control set, open account periods, the
// working date 14/03/2025 and a user who may edit transactions; with helpers to add
// customers and read back headers and balances. Every test ends with the sales check.
#pragma once

#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "sales/windows/sl_windows.h"
#include "support/nominal_fixture.h"
#include "support/sales_check.h"

namespace acc::sales::testing {

class SlTranWindowTest : public nominal::testing::NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_to", "sl_ta", "ac_dt", "gw_jh", "sc_sf",
                              "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc"})
            create(t);
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 458;) st.append({});
        register_sales_windows(registry);
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        set_slot(frame::counter::sl_transaction, 1);
        set_slot(data::ac_st::sl_debtors_control.number, 0, debtors);
        app->program.date = Date::from_ymd(2025, 3, 14);
    }
    // The account periods, the ledger's name and a user who may edit transactions, with
    // the test's own changes.
    void open_company(const std::function<void(frame::CompanyContext&)>& more = {}) {
        change([&](frame::CompanyContext& c) {
            c.app_prds = frame::account_periods(book());
            c.app_sl = "Sales Ledger";
            std::string rights(100, '0');
            rights[19] = 'Y';
            c.user_profile = rights;
            if (more) more(c);
        });
    }
    void TearDown() override {
        app->release_all();
        acc::testing::expect_sales_consistent(environment());
        NominalTest::TearDown();
    }
    db::Cursor& table(const char* code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    std::string customer(const std::string& accno, int status = 1) {
        db::Cursor& ac = table("sl_ac");
        const std::string acode = text::pad_left(std::to_string(ac.reccount() + 1), 8);
        ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(accno + " Ltd")},
                   {"ac_status", Value(Decimal(status))}, {"ac_curr", Value("GBP")}});
        return acode;
    }
    db::Cursor& header(const std::string& code) {
        db::Cursor& th = table("sl_th");
        th.set_order(data::sl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code)) << code;
        th.refresh();
        return th;
    }
    Decimal balance(const std::string& acode) {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        return ac.seek_exact(acode) ? ac.number(data::sl_ac::ac_balance) : Decimal(-999);
    }
    // The code of the last transaction written.
    std::string last_code() {
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(0);
        th.go_bottom();
        return th.text(data::sl_th::th_tcode);
    }
    // A window opened as the menu would, its Find button's clock made the test's.
    template <class W>
    W* open(const std::string& name, std::vector<Value> params) {
        auto* w = dynamic_cast<W*>(app->open(name, std::move(params)));
        if (w) {
            w->find_customer().clock = [this] { return seconds += 5; };
            w->find_customer().last_run = 0;
        }
        return w && app->is_open(w) ? w : nullptr;
    }

    double seconds = 100;
};

}  // namespace acc::sales::testing
