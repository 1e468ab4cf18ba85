// The purchase ledger's records checked against each other, for every test that writes
// purchase transactions (beside the nominal ledger's check, ledger_check.h):
//
//   acc::testing::expect_purchase_consistent(environment());
//
// - each document (types 1 to 3, proformas included) is its lines less the whole-document
//   discount plus its tax: th_value = sum of td_value - th_adisc + th_tax, and its lines
//   are numbered "  1", "  2" ... without a gap;
// - its tax analysis adds up: the pl_tx rows' four levels sum to th_tax and their goods
//   (tx_goods) to th_value - th_tax;
// - a posted transaction (status "C" or "H") has th_ostdg = th_value - th_cisded less
//   what pl_ta allocated from it plus what was allocated to it, and is "H" exactly when
//   that is 0;
// - both sides of every pl_ta row exist and belong to one supplier;
// - each supplier's ac_balance is the sum of th_ostdg over its current ("C") transactions;
// - a posted document's posting group (th_nlpost) holds only legs of that document, and
//   its legs on the creditors control account (slot 54) are credits coming to
//   th_value - th_cisded;
// - the creditors control account's live legs come to minus the suppliers' balances;
// - each pl_to row is the sum of th_value - th_tax of the supplier's posted documents
//   (types 1 to 3) of that year: the year their legs are filed under, or for a
//   document without legs the year of the period that holds its date.
// A fixture of header rows written by hand (no lines, allocations or balances) checks
// what still holds with PurchaseCheckOptions::headers_only(). The checks read the
// company data folder in a data session of their own.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/settings_slots.h"
#include "platform/db/session.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::testing {

struct PurchaseCheckOptions {
    bool allocations = true;      // th_ostdg against the allocations
    bool balances = true;         // ac_balance against the open items
    bool control_account = true;  // the creditors control account against the balances
    bool turnover = true;         // pl_to against the posted documents

    // For header rows written by hand: only what holds of a header alone.
    static PurchaseCheckOptions headers_only() { return {false, false, false, false}; }
};

namespace purchase_check {

// Visits every live record of `c` in record order.
template <class Fn>
void each(db::Cursor& c, Fn fn) {
    c.set_order(db::record_order);
    for (c.go_top(); !c.eof(); c.skip()) fn(c);
}

}  // namespace purchase_check

// What is wrong with the purchase ledger, one line per fault; empty when consistent.
inline std::vector<std::string> purchase_problems(db::Environment& env, const PurchaseCheckOptions& opt = {}) {
    using purchase_check::each;
    std::vector<std::string> out;
    db::Database& dbase = env.database(db::Folder::Data);
    if (!dbase.has_table("pl_th") || !dbase.has_table("pl_ac")) return out;
    db::DataSession ds(env);
    auto open = [&](const char* t) -> db::Cursor* { return dbase.has_table(t) ? &ds.open(t) : nullptr; };
    auto r2 = [](const Decimal& d) { return d.round(2); };
    auto money = [](const Decimal& d) { return d.to_string(2); };
    auto name = [](const std::string& tcode) { return "P" + text::trim(tcode); };

    // The headers by code: supplier, and whether it exists at all.
    db::Cursor& th = ds.open("pl_th");
    std::map<std::string, std::string> supplier_of;
    each(th, [&](db::Cursor& r) { supplier_of[r.text("th_tcode")] = r.text("th_acode"); });

    // Lines and tax rows by transaction.
    struct Lines {
        Decimal value;
        std::vector<std::string> numbers;
    };
    std::map<std::string, Lines> lines;
    db::Cursor* td = open("pl_td");
    if (td) each(*td, [&](db::Cursor& l) {
        Lines& x = lines[l.text("td_tcode")];
        x.value = r2(x.value + l.number("td_value"));
        x.numbers.push_back(l.text("td_line"));
    });
    struct Tax {
        Decimal tax, goods;
    };
    std::map<std::string, Tax> taxes;
    db::Cursor* tx = open("pl_tx");
    if (tx) each(*tx, [&](db::Cursor& x) {
        Tax& t = taxes[x.text("tx_tcode")];
        for (const char* f : {"tx_tax1", "tx_tax2", "tx_tax3", "tx_tax4"}) t.tax = r2(t.tax + x.number(f));
        t.goods = r2(t.goods + x.number("tx_goods"));
    });

    // Allocations: what each transaction gave (ta_tcode) and was given (ta_atran); both
    // sides on file and of one supplier.
    std::map<std::string, Decimal> given, taken;
    if (db::Cursor* ta = open("pl_ta")) each(*ta, [&](db::Cursor& r) {
        const std::string from = r.text("ta_tcode"), to = r.text("ta_atran");
        given[from] += r.number("ta_value");
        taken[to] += r.number("ta_value");
        const auto a = supplier_of.find(from), b = supplier_of.find(to);
        if (a == supplier_of.end() || b == supplier_of.end())
            out.push_back("allocation " + name(from) + " to " + name(to) + ": a side is not on file");
        else if (a->second != b->second)
            out.push_back("allocation " + name(from) + " to " + name(to) + ": the sides are of two suppliers");
    });

    // The creditors control account and each posting group's legs: by account, the codes
    // they carry and the year they are filed under.
    std::string creditors;
    if (db::Cursor* st = open("ac_st"))
        if (st->go(data::ac_st::pl_creditors_control))
            creditors = text::left(st->text(data::ac_st::pl_creditors_control.field_name()), 8);
    struct Group {
        std::map<std::string, Decimal> by_account;  // debit - credit
        std::set<std::string> tcodes;
        std::string year;
    };
    std::map<std::string, Group> groups;
    Decimal control;
    if (db::Cursor* nl = open("nl_th")) each(*nl, [&](db::Cursor& l) {
        if (!text::trim(l.text("th_dlwho")).empty()) return;
        Group& g = groups[l.text("th_post")];
        const Decimal net = l.number("th_debit") - l.number("th_credit");
        g.by_account[l.text("th_ncode")] += net;
        g.tcodes.insert(l.text("th_tcode"));
        g.year = l.text("th_year");
        if (!text::trim(creditors).empty() && l.text("th_ncode") == creditors) control += net;
    });
    // The periods, for the year of a document without legs.
    std::vector<std::pair<std::pair<Date, Date>, std::string>> periods;
    if (db::Cursor* pd = open("nl_pd")) each(*pd, [&](db::Cursor& p) {
        periods.push_back({{p.date("pd_sdate"), p.date("pd_edate")}, p.text("pd_year")});
    });
    auto year_of = [&](Date d) {
        for (const auto& [span, year] : periods)
            if (span.first <= d && d <= span.second) return year;
        return std::string();
    };

    std::map<std::string, Decimal> open_items;
    std::map<std::pair<std::string, std::string>, Decimal> turnover;
    each(th, [&](db::Cursor& r) {
        const std::string code = r.text("th_tcode"), who = name(code), hist = r.text("th_hist");
        const int type = static_cast<int>(r.integer("th_type"));
        const bool document = type >= 1 && type <= 3;
        const bool posted = hist == "C" || hist == "H";
        const Decimal value = r.number("th_value"), tax_total = r.number("th_tax");
        const Decimal owed = r2(value - r.number("th_cisded"));
        if (document && td) {
            const Lines& l = lines[code];
            for (size_t i = 0; i < l.numbers.size(); ++i) {
                const std::string want = text::pad_left(std::to_string(i + 1), 3);
                if (l.numbers[i] != want) {
                    out.push_back(who + ": line \"" + l.numbers[i] + "\" where \"" + want + "\" was due");
                    break;
                }
            }
            if (l.numbers.empty()) out.push_back(who + ": a document without lines");
            const Decimal header = r2(l.value - r.number("th_adisc") + tax_total);
            if (header != value)
                out.push_back(who + ": th_value " + money(value) + ", lines - discount + tax " + money(header));
        }
        if (document && tx) {
            const Tax& t = taxes[code];
            if (t.tax != tax_total) out.push_back(who + ": pl_tx tax " + money(t.tax) + ", th_tax " + money(tax_total));
            if (t.goods != r2(value - tax_total))
                out.push_back(who + ": pl_tx goods " + money(t.goods) + ", th_value - th_tax " +
                              money(r2(value - tax_total)));
        }
        const std::string group = r.text("th_nlpost");
        const bool has_group = !text::trim(group).empty();
        if (document && posted && has_group) {
            const Group& g = groups[group];
            if (g.tcodes != std::set<std::string>{code})
                out.push_back(who + ": its posting group " + text::trim(group) + " holds legs of other transactions, or none");
            const auto at = g.by_account.find(creditors);
            const Decimal credited = at == g.by_account.end() ? Decimal(0) : Decimal(0) - at->second;
            if (credited != owed)
                out.push_back(who + ": creditors control " + money(credited) + " where " + money(owed) + " was due");
        }
        if (posted) {
            const Decimal ostdg = r.number("th_ostdg");
            const Decimal due = r2(owed - given[code] + taken[code]);
            if (opt.allocations && ostdg != due)
                out.push_back(who + ": th_ostdg " + money(ostdg) + " where " + money(due) + " was due");
            if ((hist == "H") != ostdg.is_zero())
                out.push_back(who + ": status " + hist + " with " + money(ostdg) + " outstanding");
            if (hist == "C") open_items[r.text("th_acode")] += ostdg;
        }
        if (document && posted) {
            const auto g = has_group ? groups.find(group) : groups.end();
            const std::string year = g != groups.end() ? g->second.year : year_of(r.date("th_tdate"));
            if (!text::trim(year).empty()) turnover[{r.text("th_acode"), year}] += r2(value - tax_total);
        }
    });

    Decimal balances;
    each(ds.open("pl_ac"), [&](db::Cursor& r) {
        const Decimal balance = r.number("ac_balance");
        balances += balance;
        const Decimal want = r2(open_items[r.text("ac_acode")]);
        if (opt.balances && balance != want)
            out.push_back("supplier " + text::trim(r.text("ac_accno")) + ": ac_balance " + money(balance) +
                          ", open items " + money(want));
    });
    if (opt.control_account && !text::trim(creditors).empty() && !groups.empty() && r2(control + balances) != Decimal(0))
        out.push_back("creditors control account " + money(control) + ", suppliers' balances " + money(balances));

    if (db::Cursor* to = opt.turnover ? open("pl_to") : nullptr) {
        std::set<std::pair<std::string, std::string>> rows;
        each(*to, [&](db::Cursor& r) {
            const std::pair<std::string, std::string> key{r.text("to_acode"), r.text("to_year")};
            rows.insert(key);
            const Decimal want = r2(turnover[key]);
            if (r.number("to_value") != want)
                out.push_back("turnover of " + text::trim(key.first) + " in " + key.second + ": " +
                              money(r.number("to_value")) + " where " + money(want) + " was due");
        });
        for (const auto& [key, value] : turnover)
            if (!rows.count(key) && !r2(value).is_zero())
                out.push_back("turnover of " + text::trim(key.first) + " in " + key.second + ": no row where " +
                              money(r2(value)) + " was due");
    }
    return out;
}

inline void expect_purchase_consistent(db::Environment& env, const PurchaseCheckOptions& opt = {}) {
    for (const std::string& p : purchase_problems(env, opt)) ADD_FAILURE() << "purchase ledger: " << p;
}

}  // namespace acc::testing
