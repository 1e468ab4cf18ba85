// A supplier's current transactions, their aged balance and the balance repair.
#include "purchase/pl_current.h"

#include <optional>
#include <utility>

#include "data/tables_pl_po.h"
#include "data/tran_short.h"
#include "frame/procs/ageing.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "frame/report/report_format.h"
#include "platform/db/aggregate.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_account.h"
#include "purchase/pl_codes.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace pl_ra = data::pl_ra;
namespace pl_rd = data::pl_rd;

constexpr const char* month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

int month_number(Date d) { return d.year() * 12 + d.month() - 1; }

// The regional date order with a two-digit year.
std::string short_date(Date d, const DateFormat& f) {
    if (d.blank()) return std::string(8, ' ');
    const auto two = [](int n) { const std::string t = std::to_string(n % 100); return t.size() < 2 ? "0" + t : t; };
    const char s = f.separator;
    switch (f.order) {
    case DateOrder::MDY: return two(d.month()) + s + two(d.day()) + s + two(d.year());
    case DateOrder::YMD: return two(d.year()) + s + two(d.month()) + s + two(d.day());
    default: return two(d.day()) + s + two(d.month()) + s + two(d.year());
    }
}

int64_t cents(const Decimal& v) { return v.scaled_int64(2); }

// The value and outstanding amount shown, and whether they are in another currency.
struct Shown {
    Decimal value, ostdg;
    bool other = false;
};
Shown shown(const CurrentView& v, const Decimal& value, const Decimal& cvalue, const Decimal& ostdg,
            std::string_view curr) {
    const std::string tc = text::trim(curr);
    if (!v.account_currency) return {value, ostdg, !tc.empty() && tc != text::trim(v.base_curr)};
    if (tc == text::trim(v.account_curr)) {
        // No base value gives no ratio: the base outstanding amount stands.
        const Decimal o = value.is_zero() ? ostdg : Decimal::divide(ostdg * cvalue, value, 2);
        return {cvalue, o.round(2), false};
    }
    return {(value * v.exchange_rate).round(2), (ostdg * v.exchange_rate).round(2), true};
}

// What the aged balance reads of each item, in this order; the account-currency view
// reads the item's own currency and value as well.
enum ItemField { f_tdate, f_value, f_ostdg, f_tax, f_dispute, f_type, f_pdate, f_cvalue, f_curr };
const std::vector<std::string_view>& item_fields(bool account_currency) {
    static const std::vector<std::string_view> base = {pl_th::th_tdate, pl_th::th_value,   pl_th::th_ostdg,
                                                       pl_th::th_tax,   pl_th::th_dispute, pl_th::th_type,
                                                       pl_th::th_pdate};
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> f = base;
        f.insert(f.end(), {pl_th::th_cvalue, pl_th::th_curr});
        return f;
    }();
    return account_currency ? all : base;
}

const std::string& text_or_empty(const Value& v) {
    static const std::string none;
    return v.kind() == Value::Kind::Text ? v.text() : none;
}

// What a row carries after its 84 characters: code, type, deletable, date.
std::string row_key(db::Cursor& r, bool deleted) {
    return text::pad_right(r.text(pl_th::th_tcode), 8) + text::pad_left(std::to_string(r.integer(pl_th::th_type)), 2) +
           (!deleted && r.date(pl_th::th_taxrep).blank() ? "Y" : "N") + r.date(pl_th::th_tdate).dtos();
}

CurrentRow row_of(const std::string& l) {
    CurrentRow row;
    row.line = l.substr(0, 84);
    row.tcode = l.substr(84, 8);
    row.type = std::stoi(l.substr(92, 2));
    row.deletable = l[94] == 'Y';
    row.tdate = Date::from_dtos(l.substr(95, 8)).value_or(Date());
    return row;
}

}  // namespace

int pl_ageing_method(std::string_view prefs) {
    const char c = prefs.size() >= 9 ? prefs[8] : '1';
    return c == '2' ? 2 : c == '3' ? 3 : 1;
}

std::array<std::string, 4> pl_aged_captions(int method, Date today, const std::array<Date, 3>& ends,
                                            const DateFormat& f) {
    if (method == 2) {
        const auto name = [&](int back) {
            const Date d = frame::sub_month(today, back);
            return d.blank() ? std::string() : std::string(month_names[d.month() - 1]);
        };
        return {name(0), name(1), name(2), "Older"};
    }
    if (method == 3) return {"Current", "Prd " + short_date(ends[0], f), "Prd " + short_date(ends[1], f), "Older"};
    return {"Current", "Over 30 Days", "Over 60 Days", "Over 90 Days"};
}

int pl_aged_row(const CurrentView& v, Date tdate) {
    const int method = v.method == 2 || v.method == 3 ? v.method : 1;
    return frame::aged_column({.method = method, .reference = v.today, .period_ends = v.period_ends}, 1, tdate, {});
}

std::string pl_current_key(std::string_view acode) { return text::pad_left(text::trim(acode), 8) + "C"; }

std::vector<CurrentRow> pl_current_page(const Book& c, frame::IndexPages& pages, int n, const CurrentView& v) {
    frame::TableVisit th(c, "pl_th");
    frame::TableVisit rd(c, "pl_rd");
    frame::TableVisit ra(c, "pl_ra");
    th->set_order(pl_th::by_account_history, true);
    rd->set_order(pl_rd::by_tran);
    ra->set_order(pl_ra::by_code);
    const auto on_unpaid_advice = [&](const std::string& tcode) {
        std::vector<std::string> advices;
        rd->scan(tcode, [&](db::Cursor& r) {
            advices.push_back(r.text(pl_rd::rd_rcode));
            return true;
        });
        for (const std::string& a : advices)
            if (ra->seek_exact(a) && text::trim(ra->text(pl_ra::ra_tcode)).empty()) return true;
        return false;
    };
    std::vector<CurrentRow> out;
    const DateFormat df = c.date_format();
    // Each row carries its key after the 84 characters of its line.
    const std::vector<std::string> lines = pages.read(*th, n, [&](db::Cursor& r) -> std::optional<std::string> {
        const std::string tcode = r.text(pl_th::th_tcode);
        const int type = static_cast<int>(r.integer(pl_th::th_type));
        const Shown s = shown(v, r.number(pl_th::th_value), r.number(pl_th::th_cvalue), r.number(pl_th::th_ostdg),
                              r.text(pl_th::th_curr));
        const char flag = r.trimmed(pl_th::th_dispute) == "Y" ? '*'
                          : on_unpaid_advice(tcode)           ? 'R'
                          : s.other                           ? 'c'
                                                              : ' ';
        const auto amount = [&](const Decimal& d) {
            return text::pad_left(frame::report_format(c.formats, Value(d), "9,999,999,999.99"), 16);
        };
        const std::string ref = r.text(pl_th::th_ref), desc = r.text(pl_th::th_desc);
        return short_date(r.date(pl_th::th_tdate), df) + " " + text::pad_right(pl_tran_type_short(type), 6) + " " +
               text::pad_right(text::left(data::shown_reference(type, ref, desc), 15), 15) +
               text::pad_right(text::left(data::shown_description(type, ref, desc), 20), 20) + amount(s.value) +
               amount(s.ostdg) + flag +
               row_key(r, false);
    });
    for (const std::string& l : lines) out.push_back(row_of(l));
    return out;
}

std::string pl_history_key(std::string_view acode, bool deleted) {
    return text::pad_left(text::trim(acode), 8) + (deleted ? "D" : "H");
}

std::vector<CurrentRow> pl_history_page(const Book& c, frame::IndexPages& pages, int n, const CurrentView& v, int type,
                                        bool deleted) {
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_account_history, true);
    const DateFormat df = c.date_format();
    std::vector<CurrentRow> out;
    const std::vector<std::string> lines = pages.read(*th, n, [&](db::Cursor& r) -> std::optional<std::string> {
        const int t = static_cast<int>(r.integer(pl_th::th_type));
        if (type != 0 && t != type) return std::nullopt;
        const Shown s = shown(v, r.number(pl_th::th_value), r.number(pl_th::th_cvalue), Decimal(0), r.text(pl_th::th_curr));
        const std::string ref = r.text(pl_th::th_ref), desc = r.text(pl_th::th_desc);
        return short_date(r.date(pl_th::th_tdate), df) + " " + text::pad_right(pl_tran_type_short(t), 6) + " " +
               text::pad_right(text::left(data::shown_reference(t, ref, desc), 15), 15) +
               text::pad_right(text::left(r.text(pl_th::th_po_ref), 15), 15) +
               text::pad_right(text::left(data::shown_description(t, ref, desc), 20), 20) +
               text::pad_left(frame::report_format(c.formats, Value(s.value), "99,999,999,999.99"), 17) +
               (s.other ? "c" : " ") + row_key(r, deleted);
    });
    for (const std::string& l : lines) out.push_back(row_of(l));
    return out;
}

AgedBalance pl_aged_balance_by_item(const Book& c, std::string_view acode, const CurrentView& v) {
    AgedBalance b;
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_account_history);
    const std::string key = pl_current_key(acode);
    th->scan_range_fields(key, key, item_fields(v.account_currency), [&](int64_t, const std::vector<Value>& f) {
        const Decimal value = f[f_value].number();
        // The base view shows the items as stored; only the account-currency view converts.
        const Shown s = v.account_currency ? shown(v, value, f[f_cvalue].number(), f[f_ostdg].number(), text_or_empty(f[f_curr]))
                                           : Shown{value, f[f_ostdg].number(), false};
        const std::string& dispute = text_or_empty(f[f_dispute]);
        const bool disputed = dispute.find('Y') != std::string::npos && text::trim(dispute) == "Y";
        const int64_t ost = cents(s.ostdg);
        ++b.items;
        if (disputed) b.dispute += cents(value);
        b.total += ost;
        b.base_total += v.account_currency ? cents(f[f_ostdg].number()) : ost;
        // The tax in what is outstanding: all of it while nothing is paid.
        if (!s.value.is_zero()) {
            const Decimal tax = f[f_tax].number();
            b.tax += s.ostdg == s.value ? cents(tax) : cents(Decimal::divide(tax * s.ostdg, s.value, 2));
        }
        const int row = pl_aged_row(v, f[f_tdate].date());
        b.rows[row] += ost;
        const Date due = f[f_pdate].date();
        if (f[f_type].number().to_int64() == 1 && !due.blank() && due < v.today && !disputed) {
            b.overdue[row] += ost;
            b.overdue_total += ost;
        }
        return true;
    });
    return b;
}

namespace {

// The lower bounds of the item dates of the aged rows under the view's method, newest
// first, as a split takes them, and the aged row of each of its buckets: a record falls in
// the first row whose bound its date is at or above, in the oldest when none (a blank date
// among them), as pl_aged_row ages it.
struct AgedSplit {
    std::vector<Value> lower;
    std::vector<int> row;  // by bucket
};
AgedSplit aged_split(const CurrentView& v) {
    AgedSplit s;
    const auto bound = [&](Date d, int row) {
        s.lower.emplace_back(d);
        s.row.push_back(row);
    };
    switch (v.method) {
    case 2: {
        // From the first of this month, of last month, of the month before: each at most
        // 92 days back, inside the 100 days past which an item is older.
        const int m = month_number(v.today);
        for (int back = 0; back < 3; ++back) bound(Date::from_ymd((m - back) / 12, (m - back) % 12 + 1, 1), back);
        break;
    }
    case 3:
        // After each period's end; a period without an end is earlier than every date,
        // so it takes every dated item the newer periods left.
        for (int k = 0; k < 3; ++k) {
            if (v.period_ends[k].blank()) {
                bound(Date::from_ymd(1, 1, 1), k);
                break;
            }
            bound(v.period_ends[k].add_days(1), k);
        }
        break;
    default:
        for (int k = 0; k < 3; ++k) bound(v.today.add_days(-(30 * k + 29)), k);
    }
    s.row.push_back(3);
    return s;
}

}  // namespace

AgedBalance pl_aged_balance(const Book& c, std::string_view acode, const CurrentView& v) {
    // The account-currency view converts item by item, each rounded: the items are read
    // (as they are without a working date to age them at).
    if (v.account_currency || v.today.blank()) return pl_aged_balance_by_item(c, acode, v);
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_account_history);
    const std::string key = pl_current_key(acode);
    using db::FieldTest;
    using db::Tally;
    const FieldTest invoice{pl_th::th_type, FieldTest::equal, Value(Decimal(1))};
    const FieldTest past_due{pl_th::th_pdate, FieldTest::between, Value(Date::from_ymd(1, 1, 1)),
                             Value(v.today.add_days(-1))};
    const FieldTest disputed{pl_th::th_dispute, FieldTest::equal, Value(std::string("Y"))};
    enum { t_items, t_ostdg, t_due, t_due_disputed, t_dispute, t_tax };
    const std::vector<Tally> tallies = {Tally::count_of(),
                                        Tally::sum_of(pl_th::th_ostdg),
                                        Tally::sum_of(pl_th::th_ostdg, {invoice, past_due}),
                                        Tally::sum_of(pl_th::th_ostdg, {invoice, past_due, disputed}),
                                        Tally::sum_of(pl_th::th_value, {disputed}),
                                        // The tax in what is outstanding: all of it while nothing is paid.
                                        Tally::share_of(pl_th::th_tax, pl_th::th_ostdg, pl_th::th_value)};
    const AgedSplit split = aged_split(v);
    // One read of the supplier's items, each put in the first aged row whose bound its
    // date is at or above (a blank date is below every date): a supplier without current
    // items costs one probe of the order.
    const std::vector<db::Totals> t =
        db::aggregate_range(*th, key, key, tallies, {}, db::Split{pl_th::th_tdate, split.lower});
    AgedBalance b;
    for (size_t k = 0; k < t.size(); ++k) {
        const int row = split.row[k];
        const int64_t ost = cents(t[k][t_ostdg]), overdue = cents(t[k][t_due]) - cents(t[k][t_due_disputed]);
        b.items += t[k][t_items].to_int64();
        b.rows[row] += ost;
        b.total += ost;
        b.overdue[row] += overdue;
        b.overdue_total += overdue;
        b.dispute += cents(t[k][t_dispute]);
        b.tax += cents(t[k][t_tax]);
    }
    b.base_total = b.total;
    return b;
}

std::pair<int64_t, int64_t> pl_items_balance(const Book& c, std::string_view acode) {
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_account_history);
    const std::string key = pl_current_key(acode);
    const std::vector<db::Totals> t = db::aggregate_range(
        *th, key, key,
        {db::Tally::sum_of(pl_th::th_ostdg), db::Tally::share_of(pl_th::th_tax, pl_th::th_ostdg, pl_th::th_value)});
    return {cents(t[0][0]), cents(t[0][1])};
}

bool pl_balance_differs(const Book& c, std::string_view acode, const AgedBalance& b) {
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    // The two amounts alone, not the whole wide record.
    bool differs = false;
    ac->read_keys_fields({text::pad_left(text::trim(acode), 8)}, {pl_ac::ac_balance, pl_ac::ac_balvat},
                         [&](int64_t, const std::vector<Value>& v) {
                             differs = cents(v[0].number()) != b.base_total || cents(v[1].number()) != b.tax;
                             return false;
                         });
    return differs;
}

Result<bool> pl_repair_balance(const Book& c, std::string_view acode_in) {
    using R = Result<bool>;
    if (!c.rights().may_add(company::Area::purchase_ledger))
        return R::refused(supplier_text::view_only);
    const std::string acode = text::pad_left(text::trim(acode_in), 8);
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("pl_ac");
    ac.set_order(pl_ac::by_code);
    if (!ac.seek_exact(acode)) return R::refused(supplier_text::not_found);
    const int64_t rec = ac.recno();
    frame::HeldRecords held(c);
    if (!held.lock("pl_ac", rec, frame::LockWait::once))
        return R::refused(supplier_text::locked);
    db::Transaction tx(ac.database());
    // Read again under the lock: a posting may have moved both since the page was shown.
    const auto [base_total, base_tax] = pl_items_balance(c, acode);
    if (!ac.go(rec)) return R::refused(supplier_text::not_found);
    const Decimal was = ac.number(pl_ac::ac_balance), was_tax = ac.number(pl_ac::ac_balvat);
    if (cents(was) == base_total && cents(was_tax) == base_tax) return false;
    const Decimal balance = Decimal::from_scaled(base_total, 2), tax = Decimal::from_scaled(base_tax, 2);
    if (!ac.replace_at(rec, {{pl_ac::ac_balance, Value(balance)}, {pl_ac::ac_balvat, Value(tax)}}))
        return R::refused(supplier_text::not_found);
    const std::string accno = text::trim(ac.text(pl_ac::ac_accno));
    tx.commit();
    // The log is written in a session of its own: after the commit.
    frame::warning(c, "Supplier " + accno + " balance repaired from " + was.to_string(2) + " to " +
                          balance.to_string(2) + ", tax from " + was_tax.to_string(2) + " to " + tax.to_string(2) + ".");
    return true;
}

}  // namespace acc::purchase
