// The nominal fixture made ready for the cash and bank windows: their windows
// registered, a user with full rights, asset, liability and income report groups, an
// opening-balances account in settings slot 110 and the remittance advices table.
#pragma once

#include <map>
#include <string>

#include "nominal/windows/nl_windows.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {

class CashTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        create("pl_ra");
        register_nominal_windows(registry);
        rights('0');
        opening = add_account("3100", "Opening balances", equity);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::nl_opening_balances);
        st.replace("st_str", Value(opening));
        for (auto [code, desc, type] : {std::tuple{"BANK", "Bank accounts", asset},
                                        std::tuple{"LOANS", "Loans and cards", liability},
                                        std::tuple{"SALES", "Sales", income}})
            code_record("N", code, desc, {{"cd_rate", Value(Decimal(type))}});
        code_record("B", "ADMIN", "Administration");
        code_record("C", "GBP", "Pounds sterling", {{"cd_value", Value(Decimal(1))}});
        code_record("C", "USD", "US dollars", {{"cd_value", Value(Decimal::parse("1.25"))}});
        code_record("C", "XXX", "No rate yet");
        app->program.date = d(2025, 3, 14);
        // The statement settings of a new company.
        set_num(data::ac_st::nl_statement_dates, 3);
        set_num(data::ac_st::nl_statement_order, 1);
        set_num(data::ac_st::nl_statement_columns, 1);
    }
    // st_num of a slot alone (slot 121 keeps the suspense account in its st_str).
    void set_num(int slot, Decimal v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_num", Value(v));
    }
    // The nominal access digit of the signed-in user.
    void rights(char nominal) {
        change_company(*app, [nominal](CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[4] = nominal;
        });
    }
    void code_record(const std::string& type, const std::string& code, const std::string& desc,
                     std::vector<db::Assignment> more = {}) {
        std::vector<db::Assignment> row = {{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}};
        row.insert(row.end(), more.begin(), more.end());
        ds->get("ac_cd").append(row);
    }
    // The user goes to another window and comes back to `w`.
    void come_back(forms::Form& w) {
        forms::Form* other = app->open("another_window");
        app->activate(w);
        if (other && app->is_open(other)) app->release(*other);
    }
    // A table of the fixture's data session, opened on first use.
    db::Cursor& table(const char* code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    void type(forms::Form& w, const char* box, Value v) { app->set_value_as_user(w[box], std::move(v)); }

    // An account record by visible code, read in a session of its own.
    std::map<std::string, std::string> account(const std::string& accno) {
        db::DataSession s(app->environment());
        db::Cursor& ac = s.open("nl_ac");
        std::map<std::string, std::string> r;
        if (!ac.seek_exact(text::pad_right(accno, 8))) return r;
        for (const char* f : {"ac_ncode", "ac_desc", "ac_cash", "ac_curr", "ac_rcode", "ac_bcode", "ac_cwho", "ac_uwho"})
            r[f] = ac.trimmed(f);
        for (const char* f : {"ac_type", "ac_direct", "ac_cshbal", "ac_ccshbal"}) r[f] = ac.number(f).to_string(2);
        return r;
    }
    // The live legs of an account in date order: "debit/credit/adebit/acredit".
    std::vector<std::string> legs(const std::string& ncode) {
        db::DataSession s(app->environment());
        db::Cursor& th = s.open("nl_th");
        th.set_order(5);
        std::vector<std::string> v;
        th.scan(ncode, [&](db::Cursor& r) {
            if (r.trimmed("th_dlwho").empty())
                v.push_back(r.number("th_debit").to_string(2) + "/" + r.number("th_credit").to_string(2) + "/" +
                            r.number("th_adebit").to_string(2) + "/" + r.number("th_acredit").to_string(2));
            return true;
        });
        return v;
    }

    std::string opening;
};

}  // namespace acc::nominal::testing
