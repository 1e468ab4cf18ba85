// The trading report's figures: one pass over the year's sales documents in date order
// (their lines and cost lines by document), one read of each expense account's period
// totals of the year.
#include "nominal/reports/nl_trading.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "nominal/reports/nl_report_keys.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

namespace ac_cd = data::ac_cd;
namespace nl_ac = data::nl_ac;
namespace nl_ap = data::nl_ap;
namespace nl_pd = data::nl_pd;
namespace sl_th = data::sl_th;
namespace sl_td = data::sl_td;
namespace sl_tc = data::sl_tc;

// Sets up a row per sales code, cost code and expense account, adds amounts to the rows period by
// period, then totals them into sections and works out the profit. The year's periods are read
// first, because their count sizes the amounts of the rows. The codes are read before the
// accounts, since accounts named by the codes are kept out of the expenses. Sales documents then
// feed the sales, costs and special rows, and account totals feed the expenses. section() runs
// last, as it moves the printed rows out of the lists it is given.
bool blank(std::string_view s) { return text::trim(s).empty(); }

// Rows being summed, found by their code.
struct Rows {
    std::vector<TradingRow> rows;
    std::map<std::string, size_t> by_code;
    size_t n = 0;

    explicit Rows(size_t periods) : n(periods) {}
    void add_row(std::string code, std::string desc) {
        // The index is taken before the push, so it is the new row's own. On a duplicate code
        // emplace keeps the first entry, and find() goes on returning the first row.
        by_code.emplace(code, rows.size());
        rows.push_back(TradingRow{std::move(code), std::move(desc), std::vector<Decimal>(n), {}});
    }
    // The pointer goes into the vector, so a later add_row() may leave it dangling; trading()
    // looks rows up after all of them have been added.
    TradingRow* find(const std::string& code) {
        auto it = by_code.find(code);
        return it == by_code.end() ? nullptr : &rows[it->second];
    }
};

// The period is a 0-based index that must be below the row's period count; nothing checks it here.
void add(TradingRow& r, size_t period, const Decimal& v) { r.amounts[period] = (r.amounts[period] + v).round(2); }

TradingRow special(const std::string& label, size_t n) { return TradingRow{"", label, std::vector<Decimal>(n), {}}; }

// The rows printed and the section's totals; the special rows count whatever.
TradingSection section(std::vector<TradingRow>& rows, bool include_zero, size_t n,
                       std::initializer_list<std::optional<TradingRow>*> specials) {
    TradingSection s;
    s.totals.assign(n, Decimal());
    // Works out the row's own total and the section's period totals in one loop. Special rows are
    // changed in place through the pointers, so the caller's optionals get their totals too.
    auto count = [&](TradingRow& r) {
        r.total = Decimal();
        for (size_t j = 0; j < n; ++j) {
            r.total = (r.total + r.amounts[j]).round(2);
            s.totals[j] = (s.totals[j] + r.amounts[j]).round(2);
        }
    };
    for (TradingRow& r : rows) {
        // Looks at single amounts, not their sum: 100.00 in one period and -100.00 in the next
        // total zero, yet the row is printed.
        const bool moved = std::any_of(r.amounts.begin(), r.amounts.end(), [](const Decimal& v) { return !v.is_zero(); });
        if (!moved && !include_zero) continue;
        count(r);
        s.rows.push_back(std::move(r));
    }
    for (std::optional<TradingRow>* sp : specials)
        if (*sp) count(**sp);
    for (const Decimal& t : s.totals) s.total = (s.total + t).round(2);
    return s;
}

}  // namespace

frame::Result<Trading> trading(const frame::Book& b, int year, bool include_zero) {
    if (year == 0) return frame::Result<Trading>::refused(no_year_text);
    frame::Borrowed tables(b);
    Trading t;
    {
        db::Cursor& pd = tables.open("nl_pd");
        pd.set_order(nl_pd::by_year_period);
        pd.scan(year_key(std::to_string(year)), [&](db::Cursor& r) {
            t.periods.push_back(TradingPeriod{r.date(nl_pd::pd_sdate), r.date(nl_pd::pd_edate), r.text(nl_pd::pd_desc)});
            return true;
        });
    }
    // The sales pass takes front() and back() of the periods, which need at least one entry.
    if (t.periods.empty()) return frame::Result<Trading>::refused(no_periods_text);
    const size_t n = t.periods.size();

    // The rows: sales analysis codes, resale purchase codes, expense accounts.
    Rows sales(n), costs(n), expenses(n);
    std::set<std::string> cost_accounts;  // their movements are the cost of sales already shown
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    cd.scan("S", [&](db::Cursor& r) {
        sales.add_row(r.text(ac_cd::cd_code), text::rtrim(r.text(ac_cd::cd_desc)));
        if (!blank(r.text(ac_cd::cd_ncode4))) cost_accounts.insert(r.text(ac_cd::cd_ncode4));
        return true;
    });
    cd.scan("R", [&](db::Cursor& r) {
        // Lines of a code skipped here find no row later, so their non-zero values count as
        // unmatched costs.
        if (r.number(ac_cd::cd_rate) > Decimal(1) || blank(r.text(ac_cd::cd_ncode1))) return true;
        costs.add_row(r.text(ac_cd::cd_code), text::rtrim(r.text(ac_cd::cd_desc)));
        cost_accounts.insert(r.text(ac_cd::cd_ncode1));
        return true;
    });
    std::vector<std::string> expense_codes;
    db::Cursor& ac = tables.open("nl_ac");
    ac.set_order(nl_ac::by_number);
    ac.scan("", [&](db::Cursor& r) {
        if (r.integer(nl_ac::ac_type) != 1 || blank(r.text(nl_ac::ac_rcode))) return true;
        const std::string ncode = r.text(nl_ac::ac_ncode);
        // Both code scans must have run by now, or an account already counted as cost of sales
        // would be deducted again as an expense.
        if (cost_accounts.count(ncode)) return true;
        expenses.add_row(r.text(nl_ac::ac_accno), text::rtrim(r.text(nl_ac::ac_desc)));
        // Pushed in step with the row, so expense_codes[i] belongs to expenses.rows[i]; the
        // expense pass relies on this.
        expense_codes.push_back(ncode);
        return true;
    });

    // Sales pass: the posted invoices, debit and credit notes of the periods' dates.
    TradingRow unmatched_sales = special("Unmatched codes?", n), discount = special("DISCOUNT GIVEN", n),
               unmatched_costs = special("Unmatched codes?", n);
    // A flag records that an unmatched value was met, which the sums cannot show: 50.00 and -50.00
    // cancel out, but the row is still kept.
    bool sales_flag = false, costs_flag = false;
    Decimal discounts;
    if (frame::has_table(b.data, "sl_th")) {
        db::Cursor& th = tables.open("sl_th");
        db::Cursor* td = frame::has_table(b.data, "sl_td") ? &tables.open("sl_td") : nullptr;
        db::Cursor* tc = frame::has_table(b.data, "sl_tc") ? &tables.open("sl_tc") : nullptr;
        if (td) td->set_order(sl_td::by_line);
        if (tc) tc->set_order(sl_tc::by_ident);
        th.set_order(sl_th::by_date_type_ref);
        th.scan_range(t.periods.front().sdate.dtos(), t.periods.back().edate.dtos(), [&](db::Cursor& r) {
            const int64_t type = r.integer(sl_th::th_type);
            const std::string hist = r.text(sl_th::th_hist);
            if (type < 1 || type > 3 || (hist != "C" && hist != "H")) return true;
            const Date date = r.date(sl_th::th_tdate);
            // Finds the first period that ends on or after the date. With ends of 31 January and
            // 28 February, 3 February gives index 1; a date in a gap between periods falls to the
            // later one.
            size_t period = 0;
            while (period < n && t.periods[period].edate < date) ++period;
            if (period == n) return true;
            const Decimal adisc = r.number(sl_th::th_adisc);
            if (!adisc.is_zero()) {
                discounts = (discounts + adisc).round(2);
                // A discount of 12.50 is entered as -12.50, so it lowers the sales totals and with
                // them the gross profit.
                add(discount, period, -adisc);
            }
            const std::string tcode = r.text(sl_th::th_tcode);
            if (td) td->scan(tcode, [&](db::Cursor& l) {
                const Decimal v = l.number(sl_td::td_value);
                if (TradingRow* row = sales.find(l.text(sl_td::td_sanal))) add(*row, period, v);
                else if (!v.is_zero()) add(unmatched_sales, period, v), sales_flag = true;
                return true;
            });
            if (tc) tc->scan(tcode, [&](db::Cursor& l) {
                const Decimal v = l.number(sl_tc::tc_value);
                if (TradingRow* row = costs.find(l.text(sl_tc::tc_panal))) add(*row, period, v);
                else if (!v.is_zero()) add(unmatched_costs, period, v), costs_flag = true;
                return true;
            });
            return true;
        });
    }
    if (sales_flag) t.sales_unmatched = unmatched_sales;
    if (!discounts.is_zero()) t.discount = discount;
    if (costs_flag) t.costs_unmatched = unmatched_costs;

    // Expense pass: the period totals of the year, by period number.
    db::Cursor& ap = tables.open("nl_ap");
    ap.set_order(nl_ap::by_account_period);
    const std::string ykey = year_key(std::to_string(year));
    for (size_t i = 0; i < expense_codes.size(); ++i)
        ap.scan(expense_codes[i] + ykey, [&](db::Cursor& r) {
            // Period p goes to index p - 1, and a number outside 1 to n is ignored, such as 13 in
            // a year of 12 periods. Debits of 120.00 and credits of 20.00 give an expense of
            // 100.00.
            const int p = period_number(r.text(nl_ap::ap_period));
            if (p >= 1 && static_cast<size_t>(p) <= n)
                add(expenses.rows[i], static_cast<size_t>(p - 1),
                    (r.number(nl_ap::ap_debit) - r.number(nl_ap::ap_credit)).round(2));
            return true;
        });

    // The special rows must be set by now: section() skips an empty optional, while a filled one
    // counts in the totals without joining the section's rows.
    t.sales = section(sales.rows, include_zero, n, {&t.sales_unmatched, &t.discount});
    t.costs = section(costs.rows, include_zero, n, {&t.costs_unmatched});
    t.expenses = section(expenses.rows, include_zero, n, {});
    t.gross.assign(n, Decimal());
    t.net.assign(n, Decimal());
    // Sales of 1000.00, costs of 600.00 and expenses of 150.00 give a gross of 400.00 and a net of
    // 250.00.
    for (size_t j = 0; j < n; ++j) {
        t.gross[j] = (t.sales.totals[j] - t.costs.totals[j]).round(2);
        t.net[j] = (t.gross[j] - t.expenses.totals[j]).round(2);
        t.gross_total = (t.gross_total + t.gross[j]).round(2);
        t.net_total = (t.net_total + t.net[j]).round(2);
    }
    return t;
}

}  // namespace acc::nominal
