// The closed tax periods' records checked against each other and against the marks on
// the ledgers, for every test that closes tax periods (beside the ledgers' own checks):
//
//   acc::testing::expect_tax_consistent(environment());
//
// For both ledgers ("S" sl_th/sl_tx, "P" pl_th/pl_tx):
// - a reporting record (ac_rf, rf_trntype not 4 to 6) equals its ac_rx lines: their goods
//   come to rf_value - rf_amnt and their taxes to rf_amnt (sums rounded at each step);
// - no empty record: an ac_rx line has a non-zero amount, a reporting record non-zero
//   goods or tax, an advance record a non-zero amount, and has no ac_rx lines;
// - one ac_rf record per transaction and period end, one ac_rx line per code, and every
//   ac_rx line belongs to a record;
// - over all period ends a transaction's ac_rx lines add up to the tx_tpegds and
//   tx_tpetx1..4 marks of its tax lines, and its reporting records to th_tpeval and
//   th_tpetax (a transaction deleted since keeps its records and marks);
// - every period end of a record has its "V" record in ac_cd.
// The checks read the company data folder in a data session of their own.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/session.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::testing {

namespace tax_check {

inline void add(Decimal& sum, const Decimal& v) { sum = (sum + v).round(2); }

struct Amounts {
    Decimal goods;
    std::array<Decimal, 4> tax{};
    bool operator==(const Amounts&) const = default;
};

inline std::string text_of(const Amounts& a) {
    std::string t = a.goods.to_string(2);
    for (const Decimal& x : a.tax) t += "/" + x.to_string(2);
    return t;
}

inline std::vector<std::string> problems(db::Environment& env) {
    std::vector<std::string> out;
    db::DataSession s(env);
    db::Cursor& rf = s.open("ac_rf");
    db::Cursor& rx = s.open("ac_rx");
    db::Cursor& cd = s.open("ac_cd");
    std::set<std::string> periods_with_v;
    cd.set_order(db::record_order);
    for (cd.go_top(); !cd.eof(); cd.skip())
        if (cd.text("cd_type") == "V") periods_with_v.insert(text::trim(cd.text("cd_code")));

    // The records: key ledger + tcode + period.
    struct Record {
        int trntype;
        Decimal value, amnt;
    };
    std::map<std::string, Record> records;
    std::map<std::pair<std::string, std::string>, std::pair<Decimal, Decimal>> by_tran;  // (ledger, tcode) -> value, tax
    rf.set_order(db::record_order);
    for (rf.go_top(); !rf.eof(); rf.skip()) {
        const std::string type = rf.text("rf_type"), tcode = rf.text("rf_tcode"), pdate = rf.date("rf_pdate").dtos();
        const std::string key = type + tcode + pdate;
        const Record r{static_cast<int>(rf.number("rf_trntype").to_int64()), rf.number("rf_value"), rf.number("rf_amnt")};
        if (!records.emplace(key, r).second) out.push_back("ac_rf " + key + ": a second record of the transaction");
        if (!periods_with_v.count(pdate)) out.push_back("ac_rf " + key + ": no \"V\" record for the period end");
        const bool advance = r.trntype >= 4 && r.trntype <= 6;
        if (advance && r.value.is_zero()) out.push_back("ac_rf " + key + ": an advance record of nothing");
        if (!advance && r.value.is_zero() && r.amnt.is_zero()) out.push_back("ac_rf " + key + ": an empty record");
        if (!advance) {
            auto& t = by_tran[{type, tcode}];
            add(t.first, r.value);
            add(t.second, r.amnt);
        }
    }

    // The lines: per record their sums, per (ledger, tcode, code) their sums over periods.
    std::map<std::string, Amounts> line_sums;
    std::map<std::string, Amounts> code_sums;  // ledger + tcode + code
    std::set<std::string> line_keys;
    rx.set_order(db::record_order);
    for (rx.go_top(); !rx.eof(); rx.skip()) {
        const std::string type = rx.text("rx_type"), tcode = rx.text("rx_tcode"), pdate = rx.date("rx_pdate").dtos();
        const std::string key = type + tcode + pdate, code = rx.text("rx_taxcode");
        Amounts a{rx.number("rx_goods"),
                  {rx.number("rx_tax1"), rx.number("rx_tax2"), rx.number("rx_tax3"), rx.number("rx_tax4")}};
        if (!line_keys.insert(key + code).second) out.push_back("ac_rx " + key + " code " + code + ": a second line");
        if (a == Amounts{}) out.push_back("ac_rx " + key + " code " + code + ": an empty line");
        auto rec = records.find(key);
        if (rec == records.end()) out.push_back("ac_rx " + key + " code " + code + ": no ac_rf record");
        else if (rec->second.trntype >= 4 && rec->second.trntype <= 6)
            out.push_back("ac_rx " + key + ": a line of an advance record");
        Amounts& sum = line_sums[key];
        Amounts& per_code = code_sums[type + tcode + code];
        add(sum.goods, a.goods);
        add(per_code.goods, a.goods);
        for (int k = 0; k < 4; ++k) {
            add(sum.tax[k], a.tax[k]);
            add(per_code.tax[k], a.tax[k]);
        }
    }
    for (const auto& [key, r] : records) {
        if (r.trntype >= 4 && r.trntype <= 6) continue;
        const Amounts sum = line_sums[key];
        Decimal tax;
        for (const Decimal& t : sum.tax) add(tax, t);
        if (sum.goods != (r.value - r.amnt).round(2) || tax != r.amnt)
            out.push_back("ac_rf " + key + ": lines " + text_of(sum) + " against value " + r.value.to_string(2) +
                          " tax " + r.amnt.to_string(2));
    }

    // The marks of the ledgers.
    for (const char* ledger : {"S", "P"}) {
        const std::string prefix = std::string(ledger) == "S" ? "sl" : "pl";
        db::Cursor& th = s.open(prefix + "_th");
        db::Cursor& tx = s.open(prefix + "_tx");
        th.set_order(db::record_order);
        std::set<std::string> seen;
        for (th.go_top(); !th.eof(); th.skip()) {
            const std::string tcode = th.text("th_tcode");
            auto it = by_tran.find({ledger, tcode});
            const std::pair<Decimal, Decimal> reported = it == by_tran.end() ? std::pair<Decimal, Decimal>{} : it->second;
            if (th.number("th_tpeval") != reported.first || th.number("th_tpetax") != reported.second)
                out.push_back(prefix + "_th " + tcode + ": marks " + th.number("th_tpeval").to_string(2) + "/" +
                              th.number("th_tpetax").to_string(2) + " against records " + reported.first.to_string(2) +
                              "/" + reported.second.to_string(2));
            seen.insert(tcode);
        }
        for (const auto& [k, v] : by_tran)
            if (k.first == ledger && !seen.count(k.second)) out.push_back("ac_rf " + k.first + k.second + ": no transaction");
        tx.set_order(db::record_order);
        std::set<std::string> lines_seen;
        for (tx.go_top(); !tx.eof(); tx.skip()) {
            const std::string key = std::string(ledger) + tx.text("tx_tcode") + tx.text("tx_taxcode");
            const Amounts marks{tx.number("tx_tpegds"),
                                {tx.number("tx_tpetx1"), tx.number("tx_tpetx2"), tx.number("tx_tpetx3"),
                                 tx.number("tx_tpetx4")}};
            auto c = code_sums.find(key);
            const Amounts reported = c == code_sums.end() ? Amounts{} : c->second;
            if (!(marks == reported))
                out.push_back(prefix + "_tx " + key + ": marks " + text_of(marks) + " against lines " + text_of(reported));
            lines_seen.insert(key);
        }
        for (const auto& [k, v] : code_sums)
            if (k.substr(0, 1) == ledger && !lines_seen.count(k)) out.push_back("ac_rx " + k + ": no tax line");
    }
    return out;
}

}  // namespace tax_check

// The faults as lines, for a test that plants some.
inline std::vector<std::string> tax_problems(db::Environment& env) { return tax_check::problems(env); }

inline void expect_tax_consistent(db::Environment& env) {
    for (const std::string& p : tax_check::problems(env)) ADD_FAILURE() << p;
}

}  // namespace acc::testing
