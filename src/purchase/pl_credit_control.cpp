/*
 * Runs the sales ledger's ageing over the purchase indexes and keeps the exclusion days in a
 * setting; pl_aged_credit does not read that setting itself.
 */
#include "purchase/pl_credit_control.h"

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"

namespace acc::purchase {

namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;

// Works on its own copy of the options, so the caller's method and floor_dispute_overdue stay as
// they were; the latter is overridden whatever was passed.
CreditControl pl_aged_credit(const Book& c, CreditControlOptions o) {
    if (o.method < 1 || o.method > pl_aged_methods) o.method = 1;
    o.floor_dispute_overdue = false;
    return sales::aged_debt(c, {pl_ac::by_number, pl_th::by_account_history}, o);
}

// Must name the same slot as pl_credit_exclude_days_save.
int pl_credit_exclude_days(const Book& c) {
    frame::TableVisit st(c, "ac_st");
    return static_cast<int>(frame::read_setting(*st, data::ac_st::pl_credit_exclude_days).to_int64());
}

// One choice is passed, so a count of 1 means it was stored.
bool pl_credit_exclude_days_save(const Book& c, int days) {
    if (days <= 0) return false;
    return frame::remember_choices(
               c, {{frame::key_of(data::ac_st::pl_credit_exclude_days), Value(Decimal(static_cast<long long>(days)))}}) == 1;
}

}  // namespace acc::purchase
