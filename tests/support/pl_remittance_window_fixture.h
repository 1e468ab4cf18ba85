// The company of the remittance advice window tests: the nominal test company in a
// session with the purchase tables, creditors control and purchases accounts, a payment
// type CHQ on the bank account, supplier PAPER and the purchase windows registered, at
// the working date 14/03/2025. invoice() writes a current item of the supplier with its
// two legs (purchases debited, creditors control credited) and the supplier's balance;
// every test ends with the purchase check (no turnover is written) and the ledger check.
#pragma once

#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "purchase/windows/pl_windows.h"
#include "support/nominal_fixture.h"
#include "support/purchase_check.h"

namespace acc::purchase::testing {

class PlRemittanceWindowTest : public nominal::testing::NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to", "pl_ap", "pl_ra", "pl_rd", "pl_pl",
                              "pl_fa", "ac_dt", "ac_im"})
            create(t);
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 520;) st.append({});
        register_purchase_windows(registry);
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (auto slot : {data::counter::pl_transaction, data::counter::pl_remittance, data::counter::pl_account})
            set_slot(slot, 1);
        creditors = add_account("2100", "Creditors control", nominal::liability);
        purchases = add_account("5100", "Purchases", nominal::expense);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::pl_creditors_control.number);
        st.replace(data::ac_st::pl_creditors_control.field_name(), Value(creditors));
        ds->get("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")},
                                 {"cd_ncode1", Value(bank)}});
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pounds")},
                                 {"cd_value", Value(Decimal(1))}});
        change([&](frame::CompanyContext& c) {
            c.app_prds = frame::account_periods(book());
            c.app_pl = "Purchase Ledger";
            c.user_profile = std::string(100, '0');
        });
        app->program.date = nominal::testing::d(2025, 3, 14);
        db::Cursor& ac = ds->open("pl_ac");
        paper = frame::get_new_code(book(), data::counter::pl_account, data::pl_ac::by_code, "ac_acode");
        ac.append({{"ac_acode", Value(paper)}, {"ac_accno", Value("PAPER")}, {"ac_name", Value("Fenwick Paper Mills")},
                   {"ac_status", Value(Decimal(1))}, {"ac_curr", Value("GBP")}, {"ac_pmcode", Value("CHQ")}});
    }
    void TearDown() override {
        app->release_all();
        acc::testing::PurchaseCheckOptions o;
        o.turnover = false;
        acc::testing::expect_purchase_consistent(environment(), o);
        NominalTest::TearDown();
    }

    // A current invoice (a credit note when negative) of the supplier, posted.
    std::string invoice(const char* value, Date date, const std::string& ref) {
        const Decimal v = Decimal::parse(value);
        db::Cursor& th = ds->is_open("pl_th") ? ds->get("pl_th") : ds->open("pl_th");
        const std::string code = frame::get_new_code(book(), data::counter::pl_transaction, data::pl_th::by_code, "th_tcode");
        nominal::PostingGroup g(book());
        const Decimal a = v < 0 ? -v : v;
        g.post(purchases, "P/L", date, "Posting", "", code, v > 0 ? a : Decimal(0), v < 0 ? a : Decimal(0));
        g.post(creditors, "P/L", date, "Posting", "", code, v < 0 ? a : Decimal(0), v > 0 ? a : Decimal(0));
        EXPECT_EQ(g.commit().reason(), "");
        th.append({{"th_tcode", Value(code)}, {"th_acode", Value(paper)}, {"th_type", Value(Decimal(v < 0 ? 3 : 1))},
                   {"th_hist", Value("C")}, {"th_tdate", Value(date)}, {"th_ref", Value(ref)}, {"th_desc", Value("Goods")},
                   {"th_value", Value(v)}, {"th_ostdg", Value(v)}, {"th_cvalue", Value(v)}, {"th_curr", Value("GBP")},
                   {"th_nlpost", Value(g.code())}});
        // One line of goods and a tax row without tax.
        db::Cursor& td = ds->is_open("pl_td") ? ds->get("pl_td") : ds->open("pl_td");
        td.append({{"td_tcode", Value(code)}, {"td_line", Value("  1")}, {"td_value", Value(v)}, {"td_cvalue", Value(v)}});
        db::Cursor& tx = ds->is_open("pl_tx") ? ds->get("pl_tx") : ds->open("pl_tx");
        tx.append({{"tx_tcode", Value(code)}, {"tx_tdate", Value(date)}, {"tx_goods", Value(v)}, {"tx_cgoods", Value(v)}});
        db::Cursor& ac = ds->get("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ac.seek_exact(paper);
        ac.replace("ac_balance", Value((ac.number("ac_balance") + v).round(2)));
        return code;
    }
    Value header(const std::string& table, const db::IndexOrder& order, const std::string& code, const char* f) {
        db::DataSession s(environment());
        db::Cursor& c = s.open(table);
        c.set_order(order);
        return c.seek_exact(code) ? c.get(f) : Value();
    }
    Decimal ostdg(const std::string& code) { return header("pl_th", data::pl_th::by_code, code, "th_ostdg").number(); }

    std::string creditors, purchases, paper;
};

}  // namespace acc::purchase::testing
