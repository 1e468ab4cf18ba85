// Test fixture of the journal entry and cash posting windows: the nominal fixture with
// the nominal windows registered, a user with full rights, an expense account and tax
// code 1 at 20 % posting to the tax account; and the legs of a group as tests read them.
#pragma once

#include <string>
#include <vector>

#include "frame/procs/dates.h"
#include "frame/procs/tax.h"
#include "nominal/windows/nl_journal_entry.h"
#include "nominal/windows/nl_windows.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {

// The legs of a group as the tests look at them.
struct Leg {
    std::string ncode, desc, source, tcode, txtype, tx1code, ewho, dlwho, notes, rwho;
    Decimal debit, credit, adebit, acredit;
    Date tdate;
};
inline std::vector<Leg> group_legs(db::Environment& env, const std::string& group) {
    db::DataSession s(env);
    db::Cursor& th = s.open("nl_th");
    th.set_order(4);
    std::vector<Leg> v;
    th.scan(text::pad_left(text::trim(group), 8), [&](db::Cursor& r) {
        v.push_back({r.text("th_ncode"), r.trimmed("th_desc"), r.text("th_source"), r.trimmed("th_tcode"),
                     r.trimmed("th_txtype"), text::trim(r.text("th_tx1code")), r.trimmed("th_ewho"), r.trimmed("th_dlwho"),
                     r.text("th_notes"), r.trimmed("th_rwho"), r.number("th_debit"), r.number("th_credit"),
                     r.number("th_adebit"), r.number("th_acredit"), r.date("th_tdate")});
        return true;
    });
    return v;
}

// The posting group written last (for a window that closes as it posts).
inline std::string last_group(db::Environment& env) {
    db::DataSession s(env);
    db::Cursor& th = s.open("nl_th");
    return th.last_in_order(4) ? th.text("th_post") : std::string();
}

// A window test of the nominal entry windows: the nominal windows registered, a user
// with full rights, an expense account and a tax code 1 at 20 % posting to the tax account.
class EntryWindowTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        register_nominal_windows(registry);
        expense = add_account("5000", "Office costs", AccountType::expense);
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}, {"cd_ncode1", Value(tax)}});
        change_company(*app, [&](CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.app_istax = true;
            c.app_tax_level = {"VAT", "", "", ""};
            c.app_tax_tables = frame::tax_get_tables(*ds, c.app_tax_level);
            c.app_prds = frame::account_periods(ctx());
        });
        app->program.date = d(2025, 3, 14);
    }
    forms::Form& open_entry(std::vector<Value> p = {}) {
        forms::Form* f = app->open("nl_journal_entry_2", std::move(p));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Types one line into the grid as a user would.
    void line(forms::Form& w, int row, const std::string& accno, const char* debit, const char* credit,
              const std::string& tax_code = "") {
        auto& g = w.get<forms::Grid>("grd_legs");
        EXPECT_TRUE(app->set_cell_as_user(g, row, 1, Value(accno)));
        if (*debit) {
            EXPECT_TRUE(app->set_cell_as_user(g, row, 5, Value(Decimal::parse(debit))));
        }
        if (*credit) {
            EXPECT_TRUE(app->set_cell_as_user(g, row, 6, Value(Decimal::parse(credit))));
        }
        if (!tax_code.empty()) {
            EXPECT_TRUE(app->set_cell_as_user(g, row, 7, Value(tax_code)));
        }
    }
    // The three-line journal: office costs 100 with tax 20 out of the bank.
    std::string three_line_journal() {
        auto& w = open_entry();
        app->set_value_as_user(w["txt_ref"], Value("inv77"));
        app->set_value_as_user(w["txt_desc"], Value("Stationery"));
        line(w, 1, "5000", "100", "", "1");
        line(w, 2, "2200", "20", "", "1");
        line(w, 3, "1200", "", "120");
        EXPECT_TRUE(w["cmd_post"].enabled());
        app->click(w["cmd_post"]);
        const std::string g = static_cast<nl_journal_entry&>(w).last_posted();
        app->release(w);
        return g;
    }
    std::string expense;
};

}  // namespace acc::nominal::testing
