// The company of the supplier transaction window tests (payments and the kinds that
// follow it): the nominal test company in a session with the purchase tables, the
// purchase windows registered, counter 51 and the creditors control (2100, slot 54)
// set, payment types CHQ (bank) and EURO (the euro bank), open account periods, the
// working date 14/03/2025 and a user who may edit purchase transactions; suppliers
// PAPER and HAULAGE. invoice() writes a posted invoice of goods without tax (purchases
// 5100 debited, creditors control credited, the balance and turnover raised). Every
// test ends with the purchase check and the ledger check.
#pragma once

#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/dates.h"
#include "purchase/windows/pl_windows.h"
#include "sales/windows/sl_windows.h"
#include "support/nominal_fixture.h"
#include "support/purchase_check.h"

namespace acc::purchase::testing {

class PlTranWindowTest : public nominal::testing::NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to", "pl_ap", "pl_ra", "pl_rd", "ac_dt",
                              "ac_im", "sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sl_ac",
                              "sl_th", "sl_ta", "po_th", "po_td"})
            create(t);
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 520;) st.append({});
        sales::register_sales_windows(registry);
        register_purchase_windows(registry);
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        creditors = add_account("2100", "Creditors control", nominal::liability);
        purchases = add_account("5100", "Purchases", nominal::expense);
        for (auto slot : {data::counter::pl_transaction, data::counter::pl_account}) set_slot(slot, 1);
        set_slot(data::ac_st::pl_creditors_control.number, 0, creditors);
        set_slot(data::ac_st::pl_payment_type.number, 0, "CHQ");
        db::Cursor& cd = table("ac_cd");
        cd.append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")}, {"cd_ncode1", Value(bank)}});
        cd.append({{"cd_type", Value("Y")}, {"cd_code", Value("EURO")}, {"cd_desc", Value("Euro transfer")},
                   {"cd_ncode1", Value(euro_bank)}});
        cd.append({{"cd_type", Value("Y")}, {"cd_code", Value("NOBANK")}, {"cd_desc", Value("No account")},
                   {"cd_ncode1", Value("  999999")}});
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pounds")},
                   {"cd_value", Value(Decimal(1))}});
        paper = supplier("PAPER", "Fenwick Paper Mills");
        haulage = supplier("HAULAGE", "Greystone Logistics");
        app->program.date = Date::from_ymd(2025, 3, 14);
        open_company();
    }
    // The account periods, the ledger's name and a user who may edit purchase
    // transactions, with the test's own changes.
    void open_company(const std::function<void(frame::CompanyContext&)>& more = {}) {
        change([&](frame::CompanyContext& c) {
            c.app_prds = frame::account_periods(book());
            c.app_pl = "Purchase Ledger";
            std::string rights(100, '0');
            rights[20] = 'Y';
            c.user_profile = rights;
            if (more) more(c);
        });
    }
    void TearDown() override {
        app->release_all();
        acc::testing::expect_purchase_consistent(environment());
        NominalTest::TearDown();
    }
    db::Cursor& table(const char* code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    std::string supplier(const std::string& accno, const std::string& name) {
        db::Cursor& ac = table("pl_ac");
        const std::string acode = frame::get_new_code(book(), data::counter::pl_account, data::pl_ac::by_code, "ac_acode");
        ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(name)},
                   {"ac_status", Value(Decimal(1))}, {"ac_curr", Value("GBP")}});
        return acode;
    }
    // A posted invoice of `value` of goods, dated 10/03/2025; its code.
    std::string invoice(const std::string& acode, const char* value) {
        const Decimal v = Decimal::parse(value);
        db::Cursor& th = table("pl_th");  // open for the counter's check of the codes in use
        const std::string code = frame::get_new_code(book(), data::counter::pl_transaction, data::pl_th::by_code, "th_tcode");
        const Date date = Date::from_ymd(2025, 3, 10);
        table("pl_td").append({{"td_tcode", Value(code)}, {"td_line", Value("  1")}, {"td_qty", Value(Decimal(1))},
                               {"td_value", Value(v)}, {"td_cvalue", Value(v)}});
        table("pl_tx").append({{"tx_tcode", Value(code)}, {"tx_tdate", Value(date)}, {"tx_taxcode", Value(" 1")},
                               {"tx_goods", Value(v)}, {"tx_cgoods", Value(v)}});
        nominal::PostingGroup g(book());
        g.post(purchases, "P/L", date, "Invoice", "", code, v, 0);
        g.post(creditors, "P/L", date, "Invoice", "", code, 0, v);
        EXPECT_EQ(g.commit().reason(), "");
        th.append({{"th_tcode", Value(code)}, {"th_acode", Value(acode)}, {"th_type", Value(Decimal(1))},
                               {"th_hist", Value("C")}, {"th_ref", Value("INV" + text::trim(code))},
                               {"th_tdate", Value(date)}, {"th_value", Value(v)}, {"th_cvalue", Value(v)},
                               {"th_ostdg", Value(v)}, {"th_curr", Value("GBP")}, {"th_nlpost", Value(g.code())}});
        db::Cursor& ac = table("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ac.seek_exact(acode);
        ac.replace("ac_balance", Value((ac.number("ac_balance") + v).round(2)));
        db::Cursor& to = table("pl_to");
        to.set_order(data::pl_to::by_account_year);
        if (to.seek_exact(acode + "2025")) to.replace("to_value", Value((to.number("to_value") + v).round(2)));
        else to.append({{"to_acode", Value(acode)}, {"to_year", Value("2025")}, {"to_value", Value(v)}});
        return code;
    }
    // A header's field as read now, in a session of its own.
    Value field(const std::string& code, const char* name) {
        db::DataSession s(environment());
        db::Cursor& th = s.open("pl_th");
        th.set_order(data::pl_th::by_code);
        return th.seek_exact(code) ? th.get(name) : Value();
    }
    Decimal balance(const std::string& acode) {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        return ac.seek_exact(acode) ? ac.number(data::pl_ac::ac_balance) : Decimal(-999);
    }
    // The code of the last transaction written.
    std::string last_code() {
        db::DataSession s(environment());
        db::Cursor& th = s.open("pl_th");
        th.set_order(0);
        th.go_bottom();
        return th.text(data::pl_th::th_tcode);
    }
    // A window opened as the menu would, its Find button's clock made the test's.
    template <class W>
    W* open(const std::string& name, std::vector<Value> params) {
        auto* w = dynamic_cast<W*>(app->open(name, std::move(params)));
        if (w) {
            w->find_supplier().clock = [this] { return seconds += 5; };
            w->find_supplier().last_run = 0;
        }
        return w && app->is_open(w) ? w : nullptr;
    }

    std::string creditors, purchases, paper, haulage;
    double seconds = 100;
};

}  // namespace acc::purchase::testing
