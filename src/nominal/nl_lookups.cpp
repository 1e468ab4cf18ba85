// Account code conversion, the period and financial year of a date, and the balance
// readers over the period totals nl_ap. Nothing here writes a table.
#include <algorithm>

#include "data/tables_company.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "data/settings_slots.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_internal.h"
#include "nominal/internal/nl_rows.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

// Eight blanks mean "no account" for the two code conversions below, both for a blank key and for
// a code that is not found, so a caller tests for a blank text and gets no separate error.
const std::string blank8(8, ' ');

// Looks a code up in one order of nl_ac and reads another field of the account found.
std::string convert(const Book& c, std::string_view key, const db::IndexOrder& order, std::string_view field,
                    bool lpointtorec) {
    if (text::trim(key).empty()) return blank8;
    auto find = [&](db::Cursor& ac) {
        ac.set_order(order);
        return ac.seek_exact(key) ? ac.text(field) : blank8;
    };
    // With lpointtorec the search runs on the nl_ac cursor that c.data holds, so a caller can go
    // on reading the account from that cursor; its order is then the one searched by. Otherwise
    // the search uses a table visit local to this call and only the field's text comes back.
    if (lpointtorec) return find(c.data.get("nl_ac"));
    frame::TableVisit ac(c, "nl_ac");
    return find(*ac);
}

// Year and period are brought to fixed widths because they become parts of an index key and are
// compared as text: period "3" turns into " 3", which sorts before "12", while a bare "3" would
// sort after it.
std::string year_text(std::string_view year) { return text::pad_left(text::trim(year), 4); }
std::string period_text(std::string_view period) { return text::pad_left(text::trim(period), 2); }

// The year and period a balance is read up to, by how many arguments were passed.
std::pair<std::string, std::string> balance_range(const frame::CompanyContext& co, const std::optional<std::string>& cyear,
                                                  const std::optional<std::string>& cperiod) {
    // With 2025 and period 6 current: no year gives 2025 up to 6, even if a period was passed;
    // 2025 alone also stops at 6; 2024 alone runs to "99", which sorts after every other two-digit
    // period and so takes in the whole year; 2024 with "3" stops at 3.
    const std::string current_year = year_text(co.app_year), current_period = period_text(co.app_period);
    if (!cyear) return {current_year, current_period};
    const std::string year = year_text(*cyear);
    if (!cperiod) return {year, year == current_year ? current_period : std::string("99")};
    return {year, period_text(*cperiod)};
}

}  // namespace

std::string get_nl_accno(const Book& c, std::string_view cacode, bool lpointtorec) {
    return convert(c, cacode, nl_ac::by_code, nl_ac::ac_accno, lpointtorec);
}

std::string get_nl_ncode(const Book& c, std::string_view caccno, bool lpointtorec) {
    if (text::trim(caccno).empty()) return blank8;
    // Padded to the whole width, so "12" matches only an account coded exactly "12".
    return convert(c, text::pad_right(caccno, 8), nl_ac::by_number, nl_ac::ac_ncode, lpointtorec);
}

// ---- periods

std::string get_nl_period(const Book& c, Date ddate) { return detail::posting_period(c, ddate); }

// Entry 0 of the result is the period holding the date, entry 1 the one before it, and so on.
// There is no result when the date lies after the last period or in a gap between two.
std::optional<PeriodSpans> nl_period_spans(const Book& c, Date ddate) {
    std::vector<PeriodSpan> passed;  // the periods before the one that holds the date, latest last
    std::optional<PeriodSpan> holder;
    {
        frame::TableVisit pd(c, "nl_pd");
        pd->set_order(nl_pd::by_year_period);
        pd->go_top();
        // The test is strict, so a period's end date still belongs to it: for 31 January the walk
        // stops at the period ending that day.
        while (!pd->eof() && pd->date(nl_pd::pd_edate) < ddate) {
            passed.push_back({pd->date(nl_pd::pd_sdate), pd->date(nl_pd::pd_edate)});
            pd->skip();
        }
        if (!pd->eof() && pd->date(nl_pd::pd_sdate) <= ddate) holder = PeriodSpan{pd->date(nl_pd::pd_sdate), pd->date(nl_pd::pd_edate)};
    }
    if (!holder) return std::nullopt;
    PeriodSpans out;
    out[0] = *holder;
    // After passing January, February and March for a date in April, entry 1 becomes March and
    // entry 2 February. The size test keeps the index from running below zero; entries with no
    // period that far back keep their default value.
    for (size_t back = 1; back < out.size(); ++back)
        if (passed.size() >= back) out[back] = passed[passed.size() - back];
    return out;
}

std::string get_nl_year(const frame::Session& s, Date ddate) { return get_nl_year(s.company(), ddate); }

// Starts two years ahead of app_year and steps back a year at a time until the date is no longer
// before the start of the year. With app_year 2025 starting 1 April 2025, the walk begins at 1
// April 2027; 15 May 2024 passes 2027, 2026 and 2025 and ends at "2024". Later dates never get
// more than app_year + 2, and the floor of 1900 bounds the loop.
std::string get_nl_year(const frame::CompanyContext& co, Date ddate) {
    int year = static_cast<int>(Decimal::val(co.app_year).trunc().to_int64()) + 2;
    Date start = frame::add_month(co.app_fys, 24);
    while (!start.blank() && ddate < start && year > 1900) {
        start = frame::sub_month(start, 12);
        --year;
    }
    return text::pad_left(std::to_string(year), 4);
}

// ---- balances

Totals nl_totals(const Book& c, std::string_view cncode, Span span, std::optional<std::string> cyear,
                 std::optional<std::string> cperiod) {
    const auto [year, period] = balance_range(c.company(), cyear, cperiod);
    // The code must fill its eight characters, or the year behind it would land in the wrong place
    // of the key: account "12" up to period 3 of 2025 ends at "12      2025 3".
    const std::string ncode = text::pad_right(text::left(cncode, 8), 8);
    const bool currency = span == Span::cumulative_currency;
    const std::string_view dr = currency ? nl_ap::ap_cdebit : nl_ap::ap_debit;
    const std::string_view cr = currency ? nl_ap::ap_ccredit : nl_ap::ap_credit;
    Totals t;
    frame::TableVisit ap(c, "nl_ap");
    ap->set_order(nl_ap::by_account_period);
    // Rows of one account run by year and period (right-aligned texts compare in order):
    // from the year (or the first row) up to the period, the two amounts alone.
    ap->scan_range_fields(span == Span::year ? ncode + year : ncode, ncode + year + period, {dr, cr},
                          [&](int64_t, const std::vector<Value>& v) {
                              t.debit += v[0].number();
                              t.credit += v[1].number();
                              return true;
                          });
    // Rounded once, after the last row, so that no rounding of single rows adds up in the totals.
    t.debit = t.debit.round(2);
    t.credit = t.credit.round(2);
    return t;
}

namespace {
// Debit first, then credit, each formatted to width 14 with two decimals; callers take the two
// apart by position.
std::string balance_text(const Totals& t) { return t.debit.str(14, 2) + t.credit.str(14, 2); }
}  // namespace

// Counts the given year alone. With debits of 100 in 2024 and 40 in 2025, asking for 2025 gives 40
// here and 140 from get_nl_balance2, which starts at the account's first row.
std::string get_nl_balance(const Book& c, std::string_view cncode, std::optional<std::string> cyear,
                           std::optional<std::string> cperiod) {
    return balance_text(nl_totals(c, cncode, Span::year, std::move(cyear), std::move(cperiod)));
}

std::string get_nl_balance2(const Book& c, std::string_view cncode, std::optional<std::string> cyear,
                            std::optional<std::string> cperiod) {
    return balance_text(nl_totals(c, cncode, Span::cumulative, std::move(cyear), std::move(cperiod)));
}

// Cumulative like get_nl_balance2, but summed from ap_cdebit and ap_ccredit instead of the home
// amounts.
std::string get_nl_balance2_curr(const Book& c, std::string_view cncode, std::optional<std::string> cyear,
                                 std::optional<std::string> cperiod) {
    return balance_text(nl_totals(c, cncode, Span::cumulative_currency, std::move(cyear), std::move(cperiod)));
}

bool nl_link_on(const frame::Book& c) {
    frame::TableVisit st(c, "ac_st");
    // The setting's text is read only when its record exists; a missing record counts as off, as
    // does anything but a capital "Y" in first place.
    return st->go(data::ac_st::analysis_linked) && text::left(st->text(data::ac_st::st_str), 1) == "Y";
}

std::string nl_short_name(const frame::CompanyContext& co) { return co.app_nl == "Nominal Ledger" ? "N/L" : "G/L"; }
std::string nl_short_name(const frame::Session& s) { return nl_short_name(s.company()); }

// Every name, the unknown one included, is nine characters wide, so columns built from them line
// up. The range test guards the array index: types count from 1, the array from 0.
std::string account_type_name(int type) {
    static const char* const names[] = {"Expense  ", "Income   ", "Asset    ", "Liability", "Equity   "};
    return type >= 1 && type <= 5 ? names[type - 1] : "Unknown? ";
}

}  // namespace acc::nominal
