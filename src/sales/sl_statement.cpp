/*
 * Reads a customer's transactions from `sl_th` and turns them into statement lines in the
 * account's currency. Both statement functions first settle the currency and its rate in
 * account_rate, and a refusal there ends the call before the table is opened. Their scans stop at
 * the first record past the cut-off, which relies on index orders that go by date. A record that
 * passes statement_line goes through source_of and statement_amounts to line_of, which keeps the
 * stored record beside the converted amounts.
 */
#include "sales/sl_statement.h"

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace sl_th = data::sl_th;

// Equal dates give an open item statement: something is brought forward only when the from date
// lies strictly before the cut-off.
StatementKind statement_kind(Date from, Date cutoff) {
    return from < cutoff ? StatementKind::brought_forward : StatementKind::open_item;
}

StatementAmounts statement_amounts(const StatementSource& t, std::string_view account_curr, std::string_view base_curr,
                                   const Decimal& rate) {
    StatementAmounts a;
    // A transaction that names no currency is in the base currency.
    const std::string curr = text::trim(t.curr).empty() ? text::trim(base_curr) : text::trim(t.curr);
    const auto times = [&](const Decimal& v) { return (v * rate).round(2); };
    // In the account's own foreign currency: its stored currency amounts. (An account in
    // the base currency takes the base amounts at its rate of 1.)
    if (curr == text::trim(account_curr) && curr != text::trim(base_curr)) {
        a.value = t.cvalue;
        // The outstanding amount is taken from base currency by the transaction's own ratio: 50
        // open of 100 base, stored as 120 in currency, gives 60.00. A zero value is caught first
        // because it is the divisor.
        a.ostdg = t.value.is_zero() ? Decimal(0) : (t.ostdg * t.cvalue / t.value).round(2);
        a.tax = t.ctax;
        a.tax_levels = t.ctax_levels;
        a.eval = t.eval;
        return a;
    }
    a.value = times(t.value);
    a.ostdg = times(t.ostdg);
    a.tax = times(t.tax);
    for (size_t k = 0; k < 4; ++k) a.tax_levels[k] = times(t.tax_levels[k]);
    // `eval` is in the transaction's currency. A foreign one goes to base first, then to the
    // account: 12 with value 100 and cvalue 120 is 10.00, and a rate of 1.5 makes it 15.00.
    if (curr == text::trim(base_curr)) a.eval = times(t.eval);
    else a.eval = t.cvalue.is_zero() ? Decimal(0) : times((t.eval * t.value / t.cvalue).round(2));
    return a;
}

namespace {

StatementSource source_of(db::Cursor& r) {
    StatementSource s;
    s.curr = r.text(sl_th::th_curr);
    s.value = r.number(sl_th::th_value);
    s.cvalue = r.number(sl_th::th_cvalue);
    s.ostdg = r.number(sl_th::th_ostdg);
    s.tax = r.number(sl_th::th_tax);
    s.ctax = r.number(sl_th::th_ctax);
    s.eval = r.number(sl_th::th_eval);
    for (size_t k = 0; k < 4; ++k) {
        s.tax_levels[k] = r.number("th_tax" + std::to_string(k + 1));
        s.ctax_levels[k] = r.number("th_ctax" + std::to_string(k + 1));
    }
    return s;
}

bool statement_line(db::Cursor& r) {
    const std::string hist = r.trimmed(sl_th::th_hist);
    const int64_t type = r.integer(sl_th::th_type);
    return (hist == "C" || hist == "H") && type >= 1 && type <= 10;
}

StatementLine line_of(db::Cursor& r, const std::string& account, const std::string& base, const Decimal& rate) {
    return {r.recno(), r.date(sl_th::th_tdate), static_cast<int>(r.integer(sl_th::th_type)),
            statement_amounts(source_of(r), account, base, rate), doc_record(r)};
}

// The account's currency and its rate; refused naming an unknown currency or a rate not
// above zero.
frame::Result<std::pair<std::string, Decimal>> account_rate(const frame::Book& c, const std::string& account_curr) {
    using R = frame::Result<std::pair<std::string, Decimal>>;
    const std::string curr = text::trim(account_curr);
    // An account that names no currency is treated as one in the company's currency.
    const std::string account = curr.empty() ? c.company().app_currency : curr;
    const std::optional<Decimal> rate = frame::get_exchange_rate(c, account);
    if (!rate) return R::refused("The currency " + curr + " has no currency code record.  ");
    if (*rate <= Decimal(0)) return R::refused("The currency " + curr + " has no exchange rate above zero.  ");
    return std::pair{account, *rate};
}

}  // namespace

frame::Result<std::vector<StatementLine>> sl_statement_all_lines(const frame::Book& c, const std::string& acode,
                                                                 const std::string& account_curr, Date cutoff) {
    using R = frame::Result<std::vector<StatementLine>>;
    const auto rate = account_rate(c, account_curr);
    if (!rate) return R::refused(rate.reason());
    std::vector<StatementLine> out;
    frame::TableVisit th(c, "sl_th");
    th->set_order(sl_th::by_account_date);
    // The code is padded to 8 characters so that `AB` does not also match longer codes that begin
    // with it. Returning false ends the scan; true goes on to the next record.
    th->scan(text::pad_right(acode, 8), [&](db::Cursor& r) {
        if (r.date(sl_th::th_tdate) > cutoff) return false;
        if (statement_line(r) && r.trimmed(sl_th::th_dlwho).empty())
            out.push_back(line_of(r, rate->first, c.company().app_currency, rate->second));
        return true;
    });
    return out;
}

std::array<Date, 4> statement_period_ends(const frame::Book& c, Date cutoff) {
    std::array<Date, 4> ends{};
    // The table is looked for before the periods are read. When it is absent, or no period holds
    // the date, the company's three known ends are used and the fourth stays blank.
    if (const std::optional<nominal::PeriodSpans> spans =
            frame::has_table(c.data, "nl_pd") ? nominal::nl_period_spans(c, cutoff) : std::nullopt) {
        for (size_t k = 0; k < 4; ++k) ends[k] = (*spans)[k].end;
        return ends;
    }
    const frame::CompanyContext& co = c.company();
    return {co.app_prd_edate, co.app_prd_prev_end1, co.app_prd_prev_end2, Date()};
}

frame::Result<DocRecord> load_customer(const frame::Book& c, std::string_view acode) {
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(data::sl_ac::by_code);
    if (text::trim(acode).empty() || !ac->seek_exact(text::pad_right(acode, 8)))
        return frame::Result<DocRecord>::refused("No customer " + text::trim(acode));
    return doc_record(*ac);
}

// Runs one of two scans. A brought-forward statement, or one that shows recent history, walks the
// whole account by date; a plain open item statement walks only its `C` records.
frame::Result<Statement> sl_statement(const frame::Book& c, const std::string& acode, const std::string& account_curr,
                                      Date from, Date cutoff, int history_days) {
    const auto ar = account_rate(c, account_curr);
    if (!ar) return frame::Result<Statement>::refused(ar.reason());
    const std::string& account = ar->first;
    const Decimal* rate = &ar->second;
    Statement st;
    st.kind = statement_kind(from, cutoff);
    frame::TableVisit th(c, "sl_th");
    const std::string code = text::pad_right(acode, 8);
    const auto add = [&](db::Cursor& r) { st.lines.push_back(line_of(r, account, c.company().app_currency, *rate)); };
    if (st.kind == StatementKind::brought_forward || history_days > 0) {
        th->set_order(sl_th::by_account_date);
        th->scan(code, [&](db::Cursor& r) {
            const Date d = r.date(sl_th::th_tdate);
            if (d > cutoff) return false;
            if (!statement_line(r)) return true;
            if (st.kind == StatementKind::brought_forward) {
                // Earlier records are summed, not listed, and a settled one adds nothing because
                // its outstanding amount is zero. From the from date on, lines are listed whether
                // settled or open.
                if (d < from) {
                    const StatementAmounts a = statement_amounts(source_of(r), account, c.company().app_currency, *rate);
                    st.brought_forward = (st.brought_forward + a.ostdg).round(2);
                    if (r.integer(sl_th::th_type) == 1 && r.date(sl_th::th_pdate) < cutoff)
                        st.brought_forward_overdue = (st.brought_forward_overdue + a.ostdg).round(2);
                } else {
                    add(r);
                }
            } else if (!r.number(sl_th::th_ostdg).is_zero() || d >= cutoff.add_days(-history_days)) {
                // Open lines of whatever age are shown, settled ones only when recent: with a
                // cut-off of 31 March and 30 days, those from 1 March on.
                add(r);
            }
            return true;
        });
    } else {
        th->set_order(sl_th::by_account_history);
        // With no history asked for, the `C` after the padded code keeps `H` records out of the
        // scan.
        th->scan(code + "C", [&](db::Cursor& r) {
            if (r.date(sl_th::th_tdate) > cutoff) return false;
            if (statement_line(r)) add(r);
            return true;
        });
    }
    return st;
}

}  // namespace acc::sales
