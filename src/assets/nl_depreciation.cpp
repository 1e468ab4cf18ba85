// The depreciation journal: the charge of one fixed asset up to a date by its method
// (straight line, reducing balance, sum of digits), capped at the scrap value, posted
// as two "ASR" legs of one posting group, with the asset's figures written in the same
// transaction; and the run over every asset.
//
// The asset's record lock is tried once, inside the group's transaction: an asset that
// a window (or another run) holds is not waited for but left uncharged, and the caller
// hears which. Charges are worked out exactly; only the reducing-balance factor
// (1 - rate)^(years), a fractional power, is taken in floating point and brought back
// to 12 decimal places before it meets money.
#include <cmath>

#include "assets/nl_assets.h"
#include "data/settings_slots.h"
#include "data/tables_company.h"
#include "data/tables_nl.h"
#include "frame/procs/record_holds.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "frame/procs/settings.h"

namespace acc::assets {

namespace nl_ar = data::nl_ar;

namespace {


// Charges in one year: by date the year's share of the days charged, else one
// account period's share. `days` is from the start to the charge date.
Decimal charges_per_year(db::Cursor& st, int days) {
    if (static_cast<int>(frame::read_setting(st, data::ac_st::nl_depreciation_basis).trunc().to_int64()) == 2)
        return Decimal::divide(Decimal(365), Decimal(days), 10);
    switch (static_cast<int>(frame::read_setting(st, data::ac_st::nl_period_type).trunc().to_int64())) {
        case 1: return Decimal(52);
        case 2:
        case 3: return Decimal(12);
        case 4: return Decimal(4);
        case 5: {
            // A custom year without a number of periods counts as monthly.
            const int n = static_cast<int>(frame::read_setting(st, data::ac_st::nl_periods_in_year).trunc().to_int64());
            return Decimal(n > 0 ? n : 12);
        }
        case 6: return Decimal(1);
    }
    return Decimal(12);
}

// (1 - rate / 100) raised to `years`; 0 once the rate writes off the whole cost.
Decimal reducing_factor(const Decimal& rate, const Decimal& years) {
    const long double keep = 1.0L - static_cast<long double>(rate.to_double()) / 100.0L;
    if (keep <= 0.0L) return Decimal(0);
    const long double f = std::pow(keep, static_cast<long double>(years.to_double()));
    return Decimal::from_scaled(static_cast<__int128>(std::llround(f * 1e12L)), 12);
}

// The amount due (before the cap) for the asset as it stands.
Decimal amount_due(const db::Cursor& ar, Date end, const Decimal& per_year) {
    const Decimal cost = ar.number(nl_ar::ar_cost), scrap = ar.number(nl_ar::ar_scrap), dtot = ar.number(nl_ar::ar_dtot);
    const Decimal dep = ar.number(nl_ar::ar_dep);
    const Decimal base = cost - scrap;
    const Date pdate = ar.date(nl_ar::ar_pdate);
    switch (static_cast<int>(ar.integer(nl_ar::ar_dtype))) {
        case straight_line: return Decimal::divide(base * dep, Decimal(100) * per_year, 10).round(2);
        case reducing_balance: {
            const Decimal years = Decimal::divide(Decimal(end - pdate), Decimal(365), 10);
            return (base - base * reducing_factor(dep, years) - dtot).round(2);
        }
        case sum_of_digits: {
            const int64_t life = dep.trunc().to_int64();
            const Decimal sum = Decimal(life * (life + 1) / 2);
            const Decimal remaining = dep - Decimal((end - pdate) / 365);
            // Past its life the asset is written down to its scrap value; the formula
            // would give nothing or an appreciation.
            if (remaining <= Decimal(0)) return cost - dtot - scrap;
            return Decimal::divide(remaining * base, sum * per_year, 10).round(2);
        }
    }
    return Decimal(0);
}

}  // namespace

frame::Result<Decimal> nl_depreciation_journal(const Book& c, std::optional<Date> denddate) {
    frame::Borrowed tables(c.data);
    db::Cursor& st = tables.open("ac_st");
    db::Cursor& ar = c.data.get("nl_ar");
    const int64_t recno = ar.recno();
    const std::string name = "Asset register, item " + text::trim(ar.text(nl_ar::ar_acode));
    if (recno == 0) throw std::logic_error("nl_depreciation_journal: no asset is current");

    // The charge date: the end date, or the sale date when the asset was sold before it.
    Date end = denddate && !denddate->blank() ? *denddate : c.company().app_prd_edate;
    const Date sold = ar.date(nl_ar::ar_sdate);
    if (!sold.blank() && sold < end) end = sold;

    if (ar.date(nl_ar::ar_pdate).blank())
        return frame::Result<Decimal>::refused(name + " has no purchase date: no depreciation was charged.");
    if (ar.integer(nl_ar::ar_dtype) == sum_of_digits && ar.number(nl_ar::ar_dep) < Decimal(1))
        return frame::Result<Decimal>::refused(name +
                                              " has a life of less than one year: no depreciation was charged.");

    // The amount due as the asset stands: nothing once the book value is down to its
    // scrap value or the charge date is not after the start.
    auto due = [&] {
        const Date ldate = ar.date(nl_ar::ar_ldate);
        const Date start = ldate.blank() ? ar.date(nl_ar::ar_pdate) : ldate;
        const Decimal cost = ar.number(nl_ar::ar_cost), scrap = ar.number(nl_ar::ar_scrap), dtot = ar.number(nl_ar::ar_dtot);
        if (!(start < end && cost - dtot > scrap)) return Decimal(0);
        Decimal amount = amount_due(ar, end, charges_per_year(st, end - start));
        if (cost - (dtot + amount) < scrap) amount = (cost - (dtot + scrap)).round(2);
        return amount;
    };
    // The asset's lock, one attempt (a lock the caller holds already stays the caller's).
    frame::HeldRecords held(c);
    ar.go(recno);
    if (due().is_zero()) {
        if (ar.number(nl_ar::ar_dtpd).is_zero()) return Decimal(0);
        if (!held.lock(ar, frame::LockWait::once)) return frame::Result<Decimal>::refused(name + " locked?");
        ar.replace(nl_ar::ar_dtpd, Value(Decimal(0)));
        return Decimal(0);
    }

    Decimal charged;
    {
        nominal::PostingGroup g(c);
        ar.go(recno);
        // As it stands under the lock.
        if (!held.lock(ar, frame::LockWait::once)) return frame::Result<Decimal>::refused(name + " locked?");
        const Decimal amount = due();
        if (amount.is_zero()) {
            ar.replace(nl_ar::ar_dtpd, Value(Decimal(0)));
        } else {
            const std::string desc = ar.text(nl_ar::ar_desc), dept = ar.text(nl_ar::ar_dept), code = ar.text(nl_ar::ar_acode);
            const Date ldate = ar.date(nl_ar::ar_ldate);
            Decimal dytd = ar.number(nl_ar::ar_dytd);
            const Decimal dtot = ar.number(nl_ar::ar_dtot);
            g.post(ar.text(nl_ar::ar_ncode2), nominal::source::asset, end, desc, dept, code, amount, 0);
            g.post(ar.text(nl_ar::ar_ncode3), nominal::source::asset, end, desc, dept, code, 0, amount);
            // A charge in a new financial year starts its year-to-date figure again.
            if (!ldate.blank() && ldate < c.company().app_fys) dytd = Decimal(0);
            ar.go(recno);
            ar.replace({{nl_ar::ar_dtpd, Value(amount)},
                        {nl_ar::ar_dytd, Value((dytd + amount).round(2))},
                        {nl_ar::ar_dtot, Value((dtot + amount).round(2))},
                        {nl_ar::ar_ldate, Value(end)}});
        }
        if (const frame::Result<bool> posted = g.commit(); !posted)
            return frame::Result<Decimal>::refused(name + ": " + posted.reason());
        charged = amount;
    }
    return charged;
}

DepreciationRun nl_depreciation_run(const Book& c, std::optional<Date> denddate) {
    DepreciationRun run;
    frame::Borrowed tables(c.data);
    tables.open("ac_st");
    db::Cursor& ar = tables.open("nl_ar");
    ar.set_order(nl_ar::by_code);
    std::vector<int64_t> assets;
    ar.scan("", [&](db::Cursor& r) {
        assets.push_back(r.recno());
        return true;
    });
    for (int64_t n : assets) {
        if (!ar.go(n)) continue;
        const auto r = nl_depreciation_journal(c, denddate);
        if (!r) run.refused.push_back(r.reason());
        else if (!r->is_zero()) ++run.charged;
    }
    for (const std::string& why : run.refused) frame::warning(c, why);
    return run;
}

}  // namespace acc::assets
