// The purchase ledger's repairs of the database fix window (see pl_repair.h).
#include "purchase/pl_repair.h"

#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/ledger_repair.h"

namespace acc::purchase {

namespace {

// Gives the shared repair engine the purchase ledger's description, its captions and the steps to
// run, so the repairs differ only in their texts and steps. Each pl_fix_ function builds the
// description afresh from the company's context, and nothing here opens a transaction itself. The
// print preview steps are only returned, for a caller to run.
frame::RepairLedger ledger(const frame::Book& c) {
    return {"pl_ac", "pl_th", "pl_ta", "pl_tx", c.company().app_pl, false, frame::counter::pl_account};
}
std::string brief(const frame::Book& c) { return "Database fix routine - " + c.company().app_pl; }

}  // namespace

std::vector<frame::RepairStep> po_preview_steps() {
    // Both arguments are string literals, so the plan can keep the bare pointers after this
    // function has returned.
    auto step = [](const char* table, const char* field) {
        frame::RepairStep s{table, {}, "A purchase order is in use by another user."};
        // The plan only lists changes and writes nothing. Its callback returns true for every
        // record, so the scan goes on past the first match.
        s.plan = [table, field](const frame::Book& c) {
            frame::Borrowed t(c);
            std::vector<frame::RepairChange> out;
            t.open(table).scan_storage({field}, [&](int64_t recno, const std::vector<Value>& v) {
                if (v[0].text() == "99999999") out.push_back({recno, {}, {}, true});
                return true;
            });
            return out;
        };
        return s;
    };
    // The lines are found by their own td_pcode, not through the header, so lines left behind
    // without a header are listed too.
    return {step("po_th", "th_pcode"), step("po_td", "td_pcode")};
}

frame::Result<int64_t> pl_fix_payment_dates(const frame::Book& c) {
    const auto l = ledger(c);
    return frame::run_repair(c, {l.name + " payment dates....", brief(c), "Corrected 'Last Payment' date on transactions"},
                             {frame::payment_dates_step(l, pl_payment_date_log)});
}

frame::Result<int64_t> pl_fix_balances(const frame::Book& c) {
    const auto l = ledger(c);
    return frame::run_repair(c, {l.name + " balances...", brief(c), "Corrected 'Account Balance' on accounts."},
                             {frame::balances_step(l)});
}

frame::Result<int64_t> pl_fix_tax(const frame::Book& c) {
    const auto l = ledger(c);
    const auto& co = c.company();
    // Both steps go into one run, headers listed before tax rows, and so share its captions and
    // its count.
    return frame::run_repair(c, {l.name + " " + co.app_tax_short + " ....", brief(c), "Corrected " + co.app_tax + " on transactions"},
                             {frame::tax_headers_step(l), frame::tax_rows_step(l)});
}

frame::Result<int64_t> pl_fix_zero_balances(const frame::Book& c) {
    const auto l = ledger(c);
    return frame::run_repair(c, {l.name + " processing", brief(c), {}, frame::repair_text::zero_notes},
                             {frame::zero_balance_step(l, frame::repair_text::zero_log)});
}

frame::Result<int64_t> pl_fix_account_codes(const frame::Book& c) {
    const auto l = ledger(c);
    return frame::run_repair(c, {l.name + " checking A/c codes...", brief(c), {}, frame::repair_text::codes_notes},
                             {frame::empty_codes_step(l)});
}

}  // namespace acc::purchase
