// Test fixture of the batch entry windows: the nominal test company with the sales
// ledger's and the batch tables, a cheque payment type on the bank, tax code 1 at 20%
// (the company charges tax), sales analysis code GOODS, department NORTH, customers
// ABB001 and BRI002, rights to add and delete, the working date 14 March 2025. Every test
// ends with the sales and the ledger check.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/settings_slots.h"
#include "frame/procs/dates.h"
#include "frame/procs/tax.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_windows.h"
#include "support/book_fixture.h"
#include "support/nominal_fixture.h"
#include "support/sales_check.h"

namespace acc::testing {

// Builds a company that is ready for sales batches, opens batch windows on it and checks the books
// when the test ends. SetUp creates the tables first, then writes slots, codes and customers
// through the base fixture's session, and sets the company context last, so all of it is in place
// before a test calls open_window. invoice posts through the batch engine without a window, which
// gives a test an invoice to work against.
inline Decimal n(const char* t) { return Decimal::parse(t); }
inline Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

class BatchWindowTest : public nominal::testing::NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_to", "sl_ta", "sl_da", "ac_dt", "gw_jh",
                              "ac_bh", "ac_bt"})
            create(t);
        // Slots are reached by record number, so the rows must exist before set_slot writes to
        // them; the loop adds just what the base fixture left short of 458.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 458;) st.append({});
        sales::register_sales_windows(registry);
        // Turns an error the application reports into a test failure that says where it arose.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        set_slot(frame::counter::sl_transaction, 1);
        set_slot(frame::counter::batch, 1);
        set_slot(data::ac_st::sl_debtors_control.number, 0, debtors);
        set_slot(data::ac_st::nl_default_sales_analysis.number, 0, sales);
        db::Cursor& cd = ds->get("ac_cd");
        cd.append({{"cd_type", Value("P")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheques")}, {"cd_ncode1", Value(bank)}});
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pounds")}, {"cd_value", Value(Decimal(1))}});
        // The code is two wide with a leading blank. Its rate and account are repeated in
        // app_tax_rate[1] below, so change both together.
        cd.append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                   {"cd_rate1", Value(Decimal(20))}, {"cd_ncode1", Value(tax)}});
        cd.append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods sold")},
                   {"cd_ncode1", Value(sales)}, {"cd_rate1", Value(Decimal(1))}});
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("North")}});
        db::Cursor& ac = ds->open("sl_ac");
        // The account code is the row count before the append plus one, padded to eight: ABB001
        // gets seven blanks and 1, BRI002 seven blanks and 2.
        for (const char* c : {"ABB001", "BRI002"})
            ac.append({{"ac_acode", Value(text::pad_left(std::to_string(ac.reccount() + 1), 8))}, {"ac_accno", Value(c)},
                       {"ac_name", Value(std::string(c) + " Ltd")}, {"ac_status", Value(Decimal(1))},
                       {"ac_curr", Value("GBP")}, {"ac_termst", Value(Decimal(1))}});
        change([&](frame::CompanyContext& c) {
            c.app_prds = frame::account_periods(book());
            c.app_sl = "Sales Ledger";
            c.user_profile = std::string(100, '0');
            c.app_istax = true;
            c.app_tax_short = "VAT";
            c.app_tax_level = {"VAT", "", "", ""};
            c.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
            c.app_tax_tables.app_tax_rate[1].ncode[0] = tax;
        });
        app->program.date = d(2025, 3, 14);
    }
    void TearDown() override {
        // Release comes before the check reads the tables, and the base teardown comes last
        // because the check still needs the environment.
        app->release_all();
        acc::testing::expect_sales_consistent(environment());
        NominalTest::TearDown();
    }
    forms::Form* open_window(const std::string& name, std::vector<Value> params = {}) {
        forms::Form* w = app->open(name, std::move(params));
        // Null covers both no form at all and a form that closed itself while opening.
        return w && app->is_open(w) ? w : nullptr;
    }
    // Trailing blanks are trimmed, so a test can compare rows without the column padding.
    static std::vector<std::string> rows(forms::Form& w) {
        std::vector<std::string> v;
        for (const std::string& r : w.get<forms::ListBox>("list1").rows()) v.push_back(text::rtrim(r));
        return v;
    }
    // A posted invoice of `value` (no tax) for the customer, through a batch of its own.
    std::string invoice(const char* accno, const char* value, Date date) {
        sales::Batch b = sales::sl_batch_new(book(), "S", sales::batch_kind::invoices);
        sales::BatchLine l;
        l.accno = accno;
        l.tdate = date;
        l.value = n(value);
        l.taxcode = 1;
        b.lines.push_back(l);
        // A refused post is recorded as a failure but the test runs on, with an empty code
        // returned. The batch has one line, so its transaction code is the first.
        const auto r = sales::sl_batch_post(book(), b);
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcodes[0] : std::string();
    }
};

}  // namespace acc::testing
