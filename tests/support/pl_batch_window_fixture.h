// Test fixture of the purchase batch windows: the nominal test company in a session with
// the purchase ledger's and the batch tables, creditors control 2100 (slot 54), a cheque
// payment type CHQ on the bank (NOBANK without one), currencies GBP and USD at 1.25,
// suppliers PAPER and HAULAGE, rights to add and delete, the working date 14 March 2025.
// Every test ends with the purchase and the ledger check.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/settings_slots.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "purchase/pl_batch.h"
#include "purchase/windows/pl_windows.h"
#include "support/nominal_fixture.h"
#include "support/purchase_check.h"

namespace acc::testing {

class PlBatchWindowTest : public nominal::testing::NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to", "pl_ap", "ac_dt", "ac_bh", "ac_bt"})
            create(t);
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 520;) st.append({});
        purchase::register_purchase_windows(registry);
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        creditors = add_account("2100", "Creditors control", nominal::liability);
        for (auto slot : {frame::counter::pl_transaction, frame::counter::batch}) set_slot(slot, 1);
        set_slot(data::ac_st::pl_creditors_control.number, 0, creditors);
        db::Cursor& cd = ds->get("ac_cd");
        cd.append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheques")}, {"cd_ncode1", Value(bank)}});
        cd.append({{"cd_type", Value("Y")}, {"cd_code", Value("NOBANK")}, {"cd_desc", Value("No account")}});
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pounds")}, {"cd_value", Value(Decimal(1))}});
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_desc", Value("Dollars")},
                   {"cd_value", Value(Decimal::parse("1.25"))}});
        db::Cursor& ac = ds->open("pl_ac");
        for (const char* c : {"PAPER", "HAULAGE"}) {
            const std::string acode = text::pad_left(std::to_string(ac.reccount() + 1), 8);
            ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(c)}, {"ac_name", Value(std::string(c) + " Ltd")},
                       {"ac_status", Value(Decimal(1))}, {"ac_curr", Value("GBP")}, {"ac_termst", Value(Decimal(1))}});
            (std::string(c) == "PAPER" ? paper : haulage) = acode;
        }
        change([&](frame::CompanyContext& c) {
            c.app_prds = frame::account_periods(book());
            c.app_pl = "Purchase Ledger";
            c.user_profile = std::string(100, '0');
        });
        app->program.date = Date::from_ymd(2025, 3, 14);
    }
    void TearDown() override {
        app->release_all();
        acc::testing::expect_purchase_consistent(environment());
        NominalTest::TearDown();
    }
    forms::Form* open_window(const std::string& name, std::vector<Value> params = {}) {
        forms::Form* w = app->open(name, std::move(params));
        return w && app->is_open(w) ? w : nullptr;
    }
    static std::vector<std::string> rows(forms::Form& w) {
        std::vector<std::string> v;
        for (const std::string& r : w.get<forms::ListBox>("list1").rows()) v.push_back(text::rtrim(r));
        return v;
    }
    // A saved payment batch of the lines (accno, amount) in base currency.
    purchase::Batch saved(std::vector<std::pair<const char*, const char*>> lines) {
        purchase::Batch b = purchase::pl_batch_new(book());
        for (const auto& [accno, amount] : lines) {
            purchase::BatchLine l;
            l.accno = accno;
            l.tdate = Date::from_ymd(2025, 3, 12);
            l.value = -Decimal::parse(amount);
            l.pmeth = "CHQ";
            l.curr = "GBP";
            l.ref = "CH1";
            b.lines.push_back(l);
        }
        b.alloc = true;
        EXPECT_TRUE(purchase::pl_batch_save(book(), b));
        return b;
    }
    std::string creditors, paper, haulage;
};

}  // namespace acc::testing
