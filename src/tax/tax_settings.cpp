// What a tax return run is given, checked, and the settings of its period: the company's
// own for the current period, those stored with the period end for a closed one.
#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "frame/report/report_format.h"
#include "tax/internal/tax_rows.h"
#include "tax/tax_return.h"

namespace acc::tax {

namespace ac_st = data::ac_st;

frame::Result<bool> check_run(const ReturnRun& run) {
    if (run.m_date2.blank()) return frame::Result<bool>::refused("Enter the period end date.  ");
    // A blank start date passes, and since it differs from the end date the run counts as a
    // current one. Equal dates pass too, because that is how a closed period is asked for.
    if (!run.m_date1.blank() && run.m_date1 > run.m_date2)
        return frame::Result<bool>::refused("The start date is after the period end date.  ");
    if (run.m_exchange_rate <= Decimal(0)) return frame::Result<bool>::refused("The exchange rate must be above 0.  ");
    return true;
}

namespace {

int scheme_of(const Decimal& n) { return whole(n); }

PeriodSettings current_settings(db::Cursor& st) {
    PeriodSettings s;
    s.m_sl_tax_scheme = scheme_of(frame::read_setting(st, ac_st::tax_scheme_sales));
    s.m_pl_tax_scheme = scheme_of(frame::read_setting(st, ac_st::tax_scheme_purchases));
    // Without a leading "Y" the rate stays 0 whatever percentage is stored, and 0 means no
    // flat-rate scheme. With it, a stored 12.5 becomes the fraction 0.1250.
    if (frame::read_setting(st, ac_st::tax_flat_rate_scheme).substr(0, 1) == "Y")
        s.m_rate = (frame::read_setting(st, ac_st::tax_flat_rate) * Decimal::parse("0.01")).round(4);
    s.m_advanced_pay_enabled = !frame::read_setting(st, ac_st::advance_payments_reporting).is_zero();
    s.m_post_vat_adjust = frame::read_setting(st, ac_st::postponed_vat_adjustment);
    return s;
}

// Mirrors current_settings, converting the percentage in the same way, so both modes hand the
// passes the same units. The record has no "Y" switch to test here: a percentage of 0 stands for
// no scheme.
PeriodSettings closed_settings(const PeriodEndRecord& v) {
    PeriodSettings s;
    s.m_sl_tax_scheme = v.sl_scheme;
    s.m_pl_tax_scheme = v.pl_scheme;
    s.m_rate = (v.flat_rate_percent * Decimal::parse("0.01")).round(4);
    s.m_advanced_pay_enabled = v.advances_enabled;
    s.m_post_vat_adjust = v.post_vat_adjustment;
    return s;
}

}  // namespace

frame::Result<bool> read_period_settings(const Book& book, ReturnRun& run) {
    frame::Borrowed tables(book);
    run.tax_codes = frame::tax_get_tables(book.data, book.company().app_tax_level);
    if (run.mode() == PeriodMode::current) {
        run.settings = current_settings(tables.open("ac_st"));
        return true;
    }
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    // The key must match exactly, so a neighbouring period's record is never taken instead. On
    // refusal run.tax_codes has already been replaced while run.settings is unchanged, so the run
    // must not go on to the passes.
    if (!cd.seek_exact(std::string(PeriodEndRecord::type) + period_key(run.m_date2)))
        return frame::Result<bool>::refused(book.company().app_tax + " period end " +
                                            frame::report_format(book.formats, Value(run.m_date2), "") +
                                            " could not be found?  ");
    PeriodEndRecord v;
    v.read(cd);
    run.settings = closed_settings(v);
    return true;
}

}  // namespace acc::tax
