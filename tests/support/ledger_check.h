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
//   its live legs that have a year;
// - every leg number (th_ntran) is given once, deleted-marked legs included, and the
//   leg counter (ac_st slot 101) stands above every one of them;
// - every group code is used by one posting: read in the order written, a group's legs
//   rise in leg number and come from one source document (th_source + th_tcode) in one
//   run that no other group's leg interrupts. A leg that starts another run or another
//   document in the group completes it (the single-entry repair): it is written only
//   into a group whose legs did not balance before it, which a posting never leaves;
// - the group counter (ac_st slot 107) stands above every group code in use but those
//   set by hand (above 90,000,000).
// The checks read the company data folder of the environment in a data session of
// their own, so they see what is committed (or written by the caller's connection),
// in one pass over the legs.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/settings_slots.h"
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
    // A group as its legs were read so far, in the order written.
    struct Group {
        Decimal live;          // its live legs' debit less credit
        Decimal written;       // all its legs' (deleted ones too): what its postings left
        std::string document;  // th_source + th_tcode of its last leg
        long long last_leg = 0;
        bool merged = false;   // reported
    };
    auto value_of = [](const Value& v) { return Decimal::val(v.text()).trunc().to_int64(); };
    std::map<std::string, Group> groups;
    std::map<std::string, int> leg_uses;
    long long highest_leg = 0, highest_group = 0;
    constexpr long long hand_set_groups = 90000000;  // group codes above it are set by hand
    std::string previous;  // the group of the leg written before
    std::map<std::tuple<std::string, std::string, std::string>, Sums> filed;
    std::map<std::string, std::pair<Decimal, Decimal>> cash_balance;
    enum { ntran, post, source, tcode, dlwho, debit_f, credit_f, ncode, year, period, adebit_f, acredit_f };
    th.scan_storage({"th_ntran", "th_post", "th_source", "th_tcode", "th_dlwho", "th_debit", "th_credit", "th_ncode",
                     "th_year", "th_period", "th_adebit", "th_acredit"},
                    [&](int64_t, const std::vector<Value>& v) {
        const std::string leg = text::trim(v[ntran].text()), code = v[post].text();
        const long long number = value_of(v[ntran]);
        const bool live = text::trim(v[dlwho].text()).empty();
        const Decimal debit = v[debit_f].number(), credit = v[credit_f].number();
        if (!leg.empty()) ++leg_uses[leg];
        highest_leg = std::max(highest_leg, number);
        const std::string after = previous;
        previous = code;
        if (text::trim(code).empty()) {
            if (live) out.push_back("leg " + leg + " has no posting group");
        } else {
            if (const long long g = value_of(v[post]); g <= hand_set_groups) highest_group = std::max(highest_group, g);
            const std::string document = v[source].text() + v[tcode].text();
            auto [it, first] = groups.try_emplace(code);
            Group& g = it->second;
            if (!first && !g.merged) {
                std::string why;
                if (number <= g.last_leg)
                    why = "leg " + leg + " was written after leg " + std::to_string(g.last_leg);
                else if ((after != code || document != g.document) && g.written.is_zero())
                    why = "leg " + leg + " (" + text::trim(text::trim(v[source].text()) + " " + text::trim(v[tcode].text())) +
                          ") was written after its legs balanced";
                if (!why.empty()) {
                    g.merged = true;
                    out.push_back("posting group " + text::trim(code) + " holds legs of two postings: " + why);
                }
            }
            g.document = document;
            g.last_leg = number;
            g.written += debit - credit;
            if (live) g.live += debit - credit;
        }
        if (!live || text::trim(v[year].text()).empty()) return true;
        Sums& s = filed[{v[ncode].text(), v[year].text(), v[period].text()}];
        ++s.trans;
        s.debit += debit;
        s.credit += credit;
        if (cash.count(v[ncode].text())) {
            s.cdebit += v[adebit_f].number();
            s.ccredit += v[acredit_f].number();
            auto& b = cash_balance[v[ncode].text()];
            b.first += debit - credit;
            b.second += v[adebit_f].number() - v[acredit_f].number();
        }
        return true;
    });
    for (const auto& [leg, uses] : leg_uses)
        if (uses > 1) out.push_back("leg number " + leg + " is used by " + std::to_string(uses) + " legs");
    for (const auto& [group, g] : groups)
        if (!g.live.is_zero() && !opt.unbalanced_groups.count(group))
            out.push_back("posting group " + text::trim(group) + " leaves " + g.live.to_string(2));

    // The counters hold the next number to give: above every one in use.
    if (dbase.has_table("ac_st")) {
        db::Cursor& st = ds.open("ac_st");
        auto counter = [&](const data::NumberSlot& slot, const char* name, long long highest, const std::string& what) {
            if (!st.go(slot) || highest <= 0) return;
            const long long at = st.number("st_num").trunc().to_int64();
            if (at <= highest)
                out.push_back(std::string(name) + " (ac_st " + std::to_string(slot.number) + ") stands at " +
                              std::to_string(at) + ", at or below " + what + " " + std::to_string(highest) + " in use");
        };
        counter(data::counter::nl_posting, "leg counter", highest_leg, "leg");
        counter(data::counter::nl_group, "group counter", highest_group, "group");
    }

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

// The same as one text, a record a line: equal before and after a step that must write
// nothing.
inline std::string table_text(db::Environment& env, const std::vector<std::string>& tables) {
    std::string out;
    for (const std::string& row : table_rows(env, tables)) out += row + "\n";
    return out;
}

// One test failure per fault found.
inline void expect_ledger_consistent(db::Environment& env, const LedgerCheckOptions& opt = {}) {
    for (const std::string& p : ledger_problems(env, opt)) ADD_FAILURE() << "ledger: " << p;
}

}  // namespace acc::testing
