// The nominal ledger's books checked from their records, for every test that posts:
//
//   acc::testing::expect_ledger_consistent(app->environment());
//
// - every posting group's live legs (th_dlwho blank) sum to zero in home currency, and
//   every live leg has a group;
// - each nl_ap row holds the count and sums of the live legs filed under its account,
//   year and period (cash accounts: also the sums in the account's own currency;
//   other accounts 0 there), and every filed leg has its row;
// - each cash account's ac_cshbal / ac_ccshbal is the sum of debit minus credit over
//   its live legs that have a year.
// The checks read the company data folder of the environment in a data session of
// their own, so they see what is committed (or written by the caller's connection).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/session.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::testing {

struct LedgerCheckOptions {
    // Groups a test leaves unbalanced on purpose (codes as stored, 8 characters).
    std::set<std::string> unbalanced_groups = {};
};

// What is wrong with the books, one line per fault; empty when they are consistent.
inline std::vector<std::string> ledger_problems(db::Environment& env, const LedgerCheckOptions& opt = {}) {
    std::vector<std::string> out;
    db::Database& dbase = env.database(db::Folder::Data);
    if (!dbase.has_table("nl_th")) return out;
    db::DataSession ds(env);
    db::Cursor& th = ds.open("nl_th");
    db::Cursor& ap = ds.open("nl_ap");
    db::Cursor& ac = ds.open("nl_ac");

    std::set<std::string> cash;
    ac.set_order(2);
    ac.scan("", [&](db::Cursor& r) {
        if (r.text("ac_cash") == "Y") cash.insert(r.text("ac_ncode"));
        return true;
    });

    struct Sums {
        long long trans = 0;
        Decimal debit, credit, cdebit, ccredit;
    };
    std::map<std::string, Decimal> groups;
    std::map<std::tuple<std::string, std::string, std::string>, Sums> filed;
    std::map<std::string, std::pair<Decimal, Decimal>> cash_balance;
    th.set_order(2);
    th.scan("", [&](db::Cursor& r) {
        if (!text::trim(r.text("th_dlwho")).empty()) return true;
        const std::string ntran = text::trim(r.text("th_ntran"));
        const Decimal debit = r.number("th_debit"), credit = r.number("th_credit");
        if (text::trim(r.text("th_post")).empty()) out.push_back("leg " + ntran + " has no posting group");
        else groups[r.text("th_post")] += debit - credit;
        if (text::trim(r.text("th_year")).empty()) return true;
        Sums& s = filed[{r.text("th_ncode"), r.text("th_year"), r.text("th_period")}];
        ++s.trans;
        s.debit += debit;
        s.credit += credit;
        if (cash.count(r.text("th_ncode"))) {
            s.cdebit += r.number("th_adebit");
            s.ccredit += r.number("th_acredit");
            auto& b = cash_balance[r.text("th_ncode")];
            b.first += debit - credit;
            b.second += r.number("th_adebit") - r.number("th_acredit");
        }
        return true;
    });
    for (const auto& [group, left] : groups)
        if (!left.is_zero() && !opt.unbalanced_groups.count(group))
            out.push_back("posting group " + text::trim(group) + " leaves " + left.to_string(2));

    ap.set_order(1);
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    ap.scan("", [&](db::Cursor& r) {
        auto key = std::make_tuple(r.text("ap_ncode"), r.text("ap_year"), r.text("ap_period"));
        seen.insert(key);
        const Sums want = filed.count(key) ? filed.at(key) : Sums{};
        const std::string where = "nl_ap " + text::trim(std::get<0>(key)) + " " + std::get<1>(key) + "/" +
                                  text::trim(std::get<2>(key));
        if (r.number("ap_trans") != Decimal(want.trans))
            out.push_back(where + ": count " + r.number("ap_trans").to_string() + ", legs " + std::to_string(want.trans));
        auto same = [&](const char* field, const Decimal& v) {
            if (r.number(field) != v)
                out.push_back(where + ": " + field + " " + r.number(field).to_string(2) + ", legs " + v.to_string(2));
        };
        same("ap_debit", want.debit);
        same("ap_credit", want.credit);
        same("ap_cdebit", want.cdebit);
        same("ap_ccredit", want.ccredit);
        return true;
    });
    for (const auto& [key, sums] : filed)
        if (!seen.count(key))
            out.push_back("no nl_ap row for " + text::trim(std::get<0>(key)) + " " + std::get<1>(key) + "/" +
                          text::trim(std::get<2>(key)) + " (" + std::to_string(sums.trans) + " legs)");

    ac.set_order(2);
    for (const std::string& ncode : cash) {
        if (!ac.seek_exact(ncode)) continue;
        const auto b = cash_balance.count(ncode) ? cash_balance.at(ncode) : std::pair<Decimal, Decimal>{};
        if (ac.number("ac_cshbal") != b.first)
            out.push_back("cash account " + text::trim(ncode) + ": ac_cshbal " + ac.number("ac_cshbal").to_string(2) +
                          ", legs " + b.first.to_string(2));
        if (ac.number("ac_ccshbal") != b.second)
            out.push_back("cash account " + text::trim(ncode) + ": ac_ccshbal " +
                          ac.number("ac_ccshbal").to_string(2) + ", legs " + b.second.to_string(2));
    }
    return out;
}

// Every record of the tables, field by field, read in a data session of its own: a
// picture to compare before and after a change that should have written nothing.
inline std::vector<std::string> table_rows(db::Environment& env,
                                           const std::vector<std::string>& tables = {"nl_th", "nl_ap", "nl_ac"}) {
    std::vector<std::string> out;
    db::DataSession s(env);
    for (const std::string& t : tables) {
        db::Cursor& c = s.open(t);
        c.set_order(0);
        for (c.go_top(); !c.eof(); c.skip()) {
            std::string row = t;
            for (const db::FieldDef& f : c.def().fields) row += "|" + c.get(f.name).to_display();
            out.push_back(row);
        }
    }
    return out;
}

// One test failure per fault found.
inline void expect_ledger_consistent(db::Environment& env, const LedgerCheckOptions& opt = {}) {
    for (const std::string& p : ledger_problems(env, opt)) ADD_FAILURE() << "ledger: " << p;
}

}  // namespace acc::testing
