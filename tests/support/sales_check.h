// The sales ledger's records checked against each other, for every test that posts a
// sales document (beside the nominal ledger's check, ledger_check.h):
//
//   acc::testing::expect_sales_consistent(environment());
//
// - each document (kinds 1 to 3 and 11 to 13) is its lines less the whole-document
//   discount plus its tax: th_value = sum of td_value - th_adisc + th_tax;
// - its tax analysis adds up to its tax: the sl_tx rows' four levels sum to th_tax;
// - its lines are numbered "  1", "  2" ... without a gap;
// - a posted transaction (status "C" or "H") has th_ostdg = th_value - th_cisded less
//   what sl_ta allocated to and from it (0 for an internal customer's), and is "H"
//   exactly when that is 0;
// - each customer that is not internal has ac_balance = the sum of th_ostdg over its
//   current ("C") transactions; an internal customer (status 5) has 0.
// - a posted document's posting group (th_nlpost) holds only legs of that document, and
//   its legs on the debtors control account (slot 4; the internal sales control, slot 20,
//   for an internal customer) come to its full amount (th_value - th_cisded; th_value);
// - the debtors control account's live legs sum to the customers' balances (unless a
//   test posts to it otherwise: SalesCheckOptions::control_account).
// The checks read the company data folder in a data session of their own.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/tables_sl.h"
#include "platform/db/session.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::testing {

struct SalesCheckOptions {
    bool control_account = true;  // the debtors control account against the balances
    bool posting_groups = true;   // each posted document's group against its legs
};

// What is wrong with the sales ledger, one line per fault; empty when consistent.
inline std::vector<std::string> sales_problems(db::Environment& env, const SalesCheckOptions& opt = {}) {
    namespace TH = data::sl_th;
    namespace AC = data::sl_ac;
    std::vector<std::string> out;
    db::Database& dbase = env.database(db::Folder::Data);
    if (!dbase.has_table("sl_th") || !dbase.has_table("sl_ac")) return out;
    db::DataSession ds(env);
    auto open = [&](const char* t) -> db::Cursor* { return dbase.has_table(t) ? &ds.open(t) : nullptr; };
    db::Cursor& th = ds.open("sl_th");
    db::Cursor& ac = ds.open("sl_ac");
    db::Cursor* td = open("sl_td");
    db::Cursor* tx = open("sl_tx");
    db::Cursor* ta = open("sl_ta");
    auto r2 = [](const Decimal& d) { return d.round(2); };

    std::set<std::string> internal;
    ac.set_order(AC::by_code);
    ac.scan("", [&](db::Cursor& r) {
        if (r.integer(AC::ac_status) == 5) internal.insert(r.text(AC::ac_acode));
        return true;
    });

    // Allocations: what each transaction gave (ta_tcode) and was given (ta_atran).
    std::map<std::string, Decimal> given, taken;
    if (ta) {
        ta->set_order(data::sl_ta::by_transaction);
        ta->scan("", [&](db::Cursor& r) {
            given[r.text(data::sl_ta::ta_tcode)] += r.number(data::sl_ta::ta_value);
            taken[r.text(data::sl_ta::ta_atran)] += r.number(data::sl_ta::ta_value);
            return true;
        });
    }

    // The control accounts and each posting group's legs: by account, and the codes they carry.
    std::string debtors, internal_control;
    if (db::Cursor* st = open("ac_st")) {
        if (st->go(4)) debtors = text::left(st->text("st_str"), 8);
        if (st->go(20)) internal_control = text::left(st->text("st_str"), 8);
    }
    struct Group {
        std::map<std::string, Decimal> by_account;  // debit - credit
        std::set<std::string> tcodes;
    };
    std::map<std::string, Group> groups;
    Decimal control;
    if (db::Cursor* nl = open("nl_th")) {
        nl->set_order(0);
        for (nl->go_top(); !nl->eof(); nl->skip()) {
            if (!text::trim(nl->text("th_dlwho")).empty()) continue;
            Group& g = groups[nl->text("th_post")];
            const Decimal net = nl->number("th_debit") - nl->number("th_credit");
            g.by_account[nl->text("th_ncode")] += net;
            g.tcodes.insert(nl->text("th_tcode"));
            if (!text::trim(debtors).empty() && nl->text("th_ncode") == debtors) control += net;
        }
    }

    std::map<std::string, Decimal> open_items;
    th.set_order(TH::by_code);
    th.scan("", [&](db::Cursor& r) {
        const std::string code = r.text(TH::th_tcode), name = "S" + text::trim(code);
        const int type = static_cast<int>(r.integer(TH::th_type));
        const std::string hist = r.text(TH::th_hist);
        const bool document = (type >= 1 && type <= 3) || (type >= 11 && type <= 13);
        if (document && td) {
            Decimal lines;
            int expected = 1;
            td->set_order(data::sl_td::by_line);
            td->scan(code, [&](db::Cursor& l) {
                lines = r2(lines + l.number(data::sl_td::td_value));
                const std::string want = text::pad_left(std::to_string(expected++), 3);
                if (l.text(data::sl_td::td_line) != want)
                    out.push_back(name + ": line \"" + l.text(data::sl_td::td_line) + "\" where \"" + want +
                                  "\" was due");
                return true;
            });
            if (expected == 1) out.push_back(name + ": a document without lines");
            const Decimal header = r2(lines - r.number(TH::th_adisc) + r.number(TH::th_tax));
            if (header != r.number(TH::th_value))
                out.push_back(name + ": th_value " + r.number(TH::th_value).to_string(2) + ", lines - discount + tax " +
                              header.to_string(2));
        }
        if (document && tx) {
            Decimal tax;
            tx->set_order(data::sl_tx::by_transaction);
            tx->scan(code, [&](db::Cursor& x) {
                for (auto f : {data::sl_tx::tx_tax1, data::sl_tx::tx_tax2, data::sl_tx::tx_tax3, data::sl_tx::tx_tax4})
                    tax = r2(tax + x.number(f));
                return true;
            });
            if (tax != r.number(TH::th_tax))
                out.push_back(name + ": sl_tx tax " + tax.to_string(2) + ", th_tax " + r.number(TH::th_tax).to_string(2));
        }
        const std::string group = r.text(TH::th_nlpost);
        if (opt.posting_groups && type >= 1 && type <= 3 && !text::trim(group).empty() && (hist == "C" || hist == "H")) {
            const bool inside = internal.count(r.text(TH::th_acode)) > 0;
            const Group& g = groups[group];
            if (g.tcodes != std::set<std::string>{code})
                out.push_back(name + ": its posting group " + text::trim(group) + " holds legs of other transactions, or none");
            const std::string& account = inside ? internal_control : debtors;
            const Decimal want = inside ? r.number(TH::th_value) : r2(r.number(TH::th_value) - r.number(TH::th_cisded));
            auto at = g.by_account.find(account);
            const Decimal got = at == g.by_account.end() ? Decimal(0) : at->second;
            if (got != want)
                out.push_back(name + ": " + (inside ? "internal sales control " : "debtors control ") + got.to_string(2) +
                              " where " + want.to_string(2) + " was due");
        }
        if (hist == "C" || hist == "H") {
            const bool inside = internal.count(r.text(TH::th_acode)) > 0;
            const Decimal due = inside ? Decimal(0)
                                       : r2(r2(r.number(TH::th_value) - r.number(TH::th_cisded)) + taken[code] -
                                            given[code]);
            const Decimal ostdg = r.number(TH::th_ostdg);
            if (ostdg != due)
                out.push_back(name + ": th_ostdg " + ostdg.to_string(2) + " where " + due.to_string(2) + " was due");
            if ((hist == "H") != ostdg.is_zero())
                out.push_back(name + ": status " + hist + " with " + ostdg.to_string(2) + " outstanding");
            if (hist == "C") open_items[r.text(TH::th_acode)] += ostdg;
        }
        return true;
    });

    Decimal balances;
    ac.scan("", [&](db::Cursor& r) {
        balances += r.number(AC::ac_balance);
        const std::string acode = r.text(AC::ac_acode);
        const Decimal want = internal.count(acode) ? Decimal(0) : r2(open_items[acode]);
        if (r.number(AC::ac_balance) != want)
            out.push_back("customer " + text::trim(r.text(AC::ac_accno)) + ": ac_balance " +
                          r.number(AC::ac_balance).to_string(2) + ", open items " + want.to_string(2));
        return true;
    });
    if (opt.control_account && !text::trim(debtors).empty() && !groups.empty() && control != balances)
        out.push_back("debtors control account " + control.to_string(2) + ", customers' balances " +
                      balances.to_string(2));
    return out;
}

inline void expect_sales_consistent(db::Environment& env, const SalesCheckOptions& opt = {}) {
    for (const std::string& p : sales_problems(env, opt)) ADD_FAILURE() << "sales ledger: " << p;
}

}  // namespace acc::testing
