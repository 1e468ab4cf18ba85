// The sales ledger's repairs of the database fix window (see sl_repair.h).
#include "sales/sl_repair.h"

#include <unordered_map>

#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/ledger_repair.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

using frame::RepairFrame;

// Shared by five of the six repairs, so a wrong table name here misdirects all of them; only the
// cost repair names its own tables. The values are positional and must keep the member order of
// frame::RepairLedger.
frame::RepairLedger ledger(const frame::Book& c) {
    return {"sl_ac", "sl_th", "sl_ta", "sl_tx", c.company().app_sl, true, frame::counter::sl_account, data::sl_th::by_history_date};
}
std::string brief(const frame::Book& c) { return "Database fix routine - " + c.company().app_sl; }

// The cost of every invoice, debit note and credit note ("H", "C" or "I") from its cost lines.
frame::RepairStep costs_step() {
    frame::RepairStep s{"sl_th", {}, "A transaction is in use by another user."};
    // The plan writes nothing itself: it reads both tables and returns the field changes, by
    // record number, for run_repair to handle.
    s.plan = [](const frame::Book& c) {
        frame::Borrowed t(c);
        std::unordered_map<std::string, Decimal> costs;
        // Cost lines are totalled first, so one pass over each table is enough. The key is the
        // untrimmed tc_tcode, which must equal th_tcode exactly for the lookup below to find it.
        t.open("sl_tc").scan_storage({"tc_tcode", "tc_value"}, [&](int64_t, const std::vector<Value>& v) {
            Decimal& at = costs[v[0].text()];
            // Rounds after each line, not once at the end: two lines of 0.004 give 0.00, where a
            // single final rounding would give 0.01.
            at = (at + v[1].number()).round(2);
            return true;
        });
        std::vector<frame::RepairChange> out;
        t.open("sl_th").scan_storage({"th_tcode", "th_hist", "th_type", "th_cost"}, [&](int64_t recno,
                                                                                      const std::vector<Value>& v) {
            const std::string hist = text::trim(v[1].text());
            const int64_t type = v[2].number().to_int64();
            // Types 1 to 3 are the range of kind::posts_as_document. A payment (4), or an invoice
            // with status "D" or "W", keeps its stored cost; returning true moves the scan on.
            if ((hist != "H" && hist != "C" && hist != "I") || type < 1 || type > 3) return true;
            auto it = costs.find(v[0].text());
            // A document without cost lines counts as zero, so a stored cost of 12.50 with no
            // lines behind it becomes 0.
            const Decimal cost = it == costs.end() ? Decimal(0) : it->second;
            // Headers that already agree are left out, which keeps them out of the count of
            // changed records.
            if (v[3].number() != cost) out.push_back({recno, {{"th_cost", Value(cost)}}, sl_costs_log});
            return true;
        });
        return out;
    };
    return s;
}

}  // namespace

frame::Result<int64_t> sl_fix_payment_dates(const frame::Book& c) {
    const auto l = ledger(c);
    return frame::run_repair(c, {l.name + " payment dates....", brief(c), "Corrected 'Last Payment' date on transactions"},
                             {frame::payment_dates_step(l, sl_payment_date_log)});
}

frame::Result<int64_t> sl_fix_balances(const frame::Book& c) {
    const auto l = ledger(c);
    return frame::run_repair(c, {l.name + " balances...", brief(c), "Corrected 'Account Balance' on accounts"},
                             {frame::balances_step(l)});
}

frame::Result<int64_t> sl_fix_tax(const frame::Book& c) {
    const auto l = ledger(c);
    const auto& co = c.company();
    // Headers and tax rows are repaired in one run, so a refusal leaves both unchanged.
    return frame::run_repair(c, {l.name + " " + co.app_tax_short + "....", brief(c), "Corrected " + co.app_tax + " on transactions"},
                             {frame::tax_headers_step(l), frame::tax_rows_step(l)});
}

frame::Result<int64_t> sl_fix_zero_balances(const frame::Book& c) {
    const auto l = ledger(c);
    RepairFrame f{l.name + " processing", brief(c), {}, frame::repair_text::zero_notes};
    return frame::run_repair(c, f, {frame::zero_balance_step(l, frame::repair_text::zero_log)});
}

frame::Result<int64_t> sl_fix_costs(const frame::Book& c) {
    // Needs no ledger description, because costs_step reads sl_tc and sl_th directly.
    return frame::run_repair(c, {c.company().app_sl + " transactions....", brief(c), "Corrected costs on invoices & credit notes"},
                             {costs_step()});
}

frame::Result<int64_t> sl_fix_account_codes(const frame::Book& c) {
    const auto l = ledger(c);
    RepairFrame f{l.name + " checking A/c codes...", brief(c), {}, frame::repair_text::codes_notes};
    return frame::run_repair(c, f, {frame::empty_codes_step(l)});
}

}  // namespace acc::sales
