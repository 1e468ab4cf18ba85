// Fixture of the nominal enquiry windows: the nominal test company with its windows
// registered, full rights, the account periods loaded, and the tables the windows
// open; helpers that open a window by name and that take a leg out of a group as a
// failed disk would (the period totals follow, so only the group is out of balance).
#pragma once

#include <string>
#include <vector>

#include "frame/procs/dates.h"
#include "nominal/windows/nl_windows.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {

class EnquiryTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"ac_lf", "nl_rd", "nl_rh", "sl_th", "pl_th", "sl_ac", "pl_ac", "pl_ap"}) create(t);
        register_nominal_windows(registry);
        rights('0');
        frame::load_account_periods(ctx());
    }
    void TearDown() override {
        app->release_all();
        NominalTest::TearDown();
    }
    // Every area of the rights string at `digit`, the nominal ledger at `nominal`.
    void rights(char digit, char nominal = 0) {
        change_company(*app, [&](CompanyContext& c) {
            c.user_profile = std::string(100, digit);
            if (nominal) c.user_profile[4] = nominal;
        });
    }
    forms::Form* open(const std::string& name, std::vector<Value> params = {}) {
        forms::Form* f = app->open(name, std::move(params));
        return f && app->is_open(f) ? f : nullptr;
    }
    // Changes a field of one leg in place.
    void set_leg(const std::string& ntran, const char* field, Value v) {
        db::DataSession s(app->environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(2);
        ASSERT_TRUE(t.seek_exact(ntran));
        t.replace(field, std::move(v));
    }
    // Removes a leg's record and its amounts from the period totals.
    void lose_leg(const std::string& ntran) {
        db::DataSession s(app->environment());
        db::Cursor& t = s.open("nl_th");
        db::Cursor& ap = s.open("nl_ap");
        t.set_order(2);
        ASSERT_TRUE(t.seek_exact(ntran));
        ASSERT_TRUE(ap.seek_exact(t.text("th_ncode") + t.text("th_year") + t.text("th_period")));
        ap.replace({{"ap_trans", Value(Decimal(ap.integer("ap_trans") - 1))},
                    {"ap_debit", Value(ap.number("ap_debit") - t.number("th_debit"))},
                    {"ap_credit", Value(ap.number("ap_credit") - t.number("th_credit"))}});
        t.delete_record();
    }
    // A three-leg sale under the sales source: debtors 120 against sales 100, tax 20.
    std::string sale(Date date, const char* source = "SL ") {
        PostingGroup g(ctx());
        g.post(debtors, source, date, "Invoice 101", "", "     101", Decimal(120), 0);
        g.post(sales, source, date, "Invoice 101", "", "     101", 0, Decimal(100));
        g.post(tax, source, date, "Invoice 101", "", "     101", 0, Decimal(20), {.tx1code = " 1", .txtype = "1"});
        EXPECT_EQ(g.commit().reason(), "");
        return g.code();
    }
    bool opened(const std::string& prefix) {
        for (forms::Form* f : app->stack())
            if (f->name().rfind(prefix, 0) == 0) return true;
        return false;
    }
};

}  // namespace acc::nominal::testing
