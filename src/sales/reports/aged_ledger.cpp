#include "sales/reports/aged_ledger.h"

#include <algorithm>
#include <optional>

#include "data/tables_sl.h"
#include "frame/busy_run.h"
#include "frame/procs/ageing.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "platform/db/aggregate.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "sales/sl_credit_control.h"

namespace acc::sales {

// The fields the ledgers' accounts, items and allocations share.
namespace ledger_ac = data::sl_ac;
namespace ledger_th = data::sl_th;
namespace ledger_ta = data::sl_ta;

namespace {

// The accounts a first screen shows at the most (a page holds about sixty rows), read
// before the run's reads go through a page cache of bounded size.
constexpr int64_t first_screen_accounts = 128;

const std::vector<std::string_view> account_fields = {ledger_ac::ac_acode, ledger_ac::ac_accno, ledger_ac::ac_name,
                                                      ledger_ac::ac_balance};
enum { a_acode, a_accno, a_name, a_balance };

// The fields an item is aged by, then those it is printed with or filtered by now.
const std::vector<std::string_view> item_fields = {ledger_th::th_tcode, ledger_th::th_hist,   ledger_th::th_type,
                                                   ledger_th::th_tdate, ledger_th::th_pdate,  ledger_th::th_value,
                                                   ledger_th::th_cisded, ledger_th::th_ostdg, ledger_th::th_ldate,
                                                   ledger_th::th_ref,   ledger_th::th_desc,   ledger_th::th_dept,
                                                   ledger_th::th_dispute};
enum { f_tcode, f_hist, f_type, f_tdate, f_pdate, f_value, f_cisded, f_ostdg, f_ldate, f_ref, f_desc, f_dept, f_dispute };
const std::vector<std::string_view> ageing_fields(item_fields.begin(), item_fields.begin() + f_ldate + 1);

std::string text_field(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }

// One run: the reference date, the rule and the filters.
struct Run {
    const Book& c;
    const AgedTables& t;
    const AgedAsk& ask;
    frame::AgeingRule rule = {};
    bool past = false;
    bool all_departments = true;
    std::string department = {};

    // Whether an item read counts, and it as the account holds it.
    bool take(const std::vector<Value>& f, AgedItem& item) const {
        if (!past) {
            if (!all_departments && text::trim(text_field(f[f_dept])) != department) return false;
            if (ask.exclude_disputed && text::trim(text_field(f[f_dispute])) == "Y") return false;
        } else if (!frame::counts_at(text::trim(text_field(f[f_hist])), f[f_tdate].date(), rule.reference)) {
            return false;
        }
        item.tdate = f[f_tdate].date();
        if (ask.max_days >= 0 && frame::older_than(item.tdate, rule.reference, ask.max_days)) return false;
        item.tcode = text_field(f[f_tcode]);
        item.type = static_cast<int>(f[f_type].number().to_int64());
        item.pdate = f[f_pdate].date();
        item.value = past ? frame::net_value(f[f_value].number(), f[f_cisded].number()) : f[f_value].number();
        item.outstanding = f[f_ostdg].number();
        if (past) {
            // What it owes today is what it owed at the as-at date when every allocation it
            // took part in is dated on or before that date (th_ldate, the date of its last
            // allocation, is on or before it), or when none ever moved it; otherwise the
            // allocations are read (rebuilt below).
            const Date last = f[f_ldate].date();
            item.rebuild = last.blank() ? item.outstanding != item.value : last > rule.reference;
            if (item.rebuild) item.outstanding = item.value;
        }
        if (f.size() > f_dispute) {
            item.ref = text_field(f[f_ref]);
            item.desc = text_field(f[f_desc]);
            item.disputed = text::trim(text_field(f[f_dispute])) == "Y";
        }
        return true;
    }

    // The ranges of the items by account + status + date an account's walk reads: now,
    // its open items; at an earlier date, its current then its history items dated up to
    // that date (those dated after it count nowhere).
    std::vector<std::pair<std::string, std::string>> item_ranges(const std::string& acode) const {
        if (!past) return {{acode + "C", acode + "C"}};
        const std::string until = rule.reference.dtos();
        return {{acode + "C", acode + "C" + until}, {acode + "H", acode + "H" + until}};
    }

    // The fields each item is read with: a summary without a filter reads only those it
    // is aged by.
    const std::vector<std::string_view>& fields() const {
        return ask.items || (!past && (!all_departments || ask.exclude_disputed)) ? item_fields : ageing_fields;
    }

    // Now, when nothing but the account's figures is asked for (no items, every
    // department and item, no age limit): the columns are sums of the open items'
    // outstanding amounts split by the date the method ages on, worked out inside the
    // database over the account's items (platform/db/aggregate.h), exact to the penny as
    // adding them one by one is. The first days of the columns after the first, newest
    // first; nothing where a column has no such day (a missing period end).
    std::optional<std::vector<Value>> column_starts() const {
        if (past || ask.items || !all_departments || ask.exclude_disputed || ask.max_days >= 0) return std::nullopt;
        const Date ref = rule.reference;
        std::vector<Value> lower;
        switch ((rule.method - 1) % 3 + 1) {
        case 1:
            // An age in days at or above 30, 60, 90 (by due date: 1, 30, 60).
            for (const int from : rule.method >= 4 ? std::array{1, 30, 60} : std::array{30, 60, 90})
                lower.emplace_back(ref.add_days(1 - from));
            break;
        case 2:
            // The first days of the reference month and the two before it.
            for (int back = 0; back < 3; ++back) {
                const int m = ref.year() * 12 + ref.month() - 1 - back;
                lower.emplace_back(Date::from_ymd(m / 12, m % 12 + 1, 1));
            }
            break;
        default:
            // The days after the three period ends.
            for (const Date& end : rule.period_ends) {
                if (end.blank()) return std::nullopt;
                lower.emplace_back(end.add_days(1));
            }
        }
        return lower;
    }

    // The totals each account's sums ask for, made once a run (see sum_items): what ages
    // by the split, how many, and what is not yet due; by due date, every item apart (only
    // invoices age by their due date), which otherwise is what ages by the split.
    std::vector<db::Tally> item_tallies() const {
        const Value invoice(Decimal(1)), latest(Date::from_ymd(9999, 12, 31));
        std::vector<db::Tally> tallies = {
            rule.method >= 4
                ? db::Tally::sum_of(ledger_th::th_ostdg, {{ledger_th::th_type, db::FieldTest::equal, invoice}})
                : db::Tally::sum_of(ledger_th::th_ostdg),
            db::Tally::count_of(),
            db::Tally::sum_of(ledger_th::th_ostdg,
                              {{ledger_th::th_pdate, db::FieldTest::between, Value(rule.reference), latest}})};
        if (rule.method >= 4) tallies.push_back(db::Tally::sum_of(ledger_th::th_ostdg));
        return tallies;
    }

    // The account's figures from the sums of its open items (see column_starts), asked
    // with the tallies of item_tallies.
    void sum_items(db::Cursor& th, const std::string& key, const std::vector<Value>& lower,
                   const std::vector<db::Tally>& tallies, AgedAccount& a, int64_t& items) const {
        const bool by_due = rule.method >= 4;
        enum { split, count, not_due, every };
        const std::vector<db::Totals> t =
            db::aggregate_range(th, key, key, tallies, {}, {by_due ? ledger_th::th_pdate : ledger_th::th_tdate, lower});
        for (size_t k = 0; k < t.size(); ++k) {
            const Decimal& all = t[k][by_due ? every : split];
            a.columns[k] = (a.columns[k] + t[k][split]).round(2);
            if (by_due) a.columns[0] = (a.columns[0] + (all - t[k][split])).round(2);
            a.overdue = (a.overdue + (all - t[k][not_due])).round(2);
            items += t[k][count].to_int64();
        }
    }

    // The allocations of an item dated on or before the as-at date, in one order.
    std::vector<frame::Allocation> allocations(db::Cursor& ta, const std::string& tcode) const {
        std::vector<frame::Allocation> out;
        ta.scan_range_fields(tcode, tcode + rule.reference.dtos(), {ledger_ta::ta_date, ledger_ta::ta_value},
                             [&](int64_t, const std::vector<Value>& v) {
                                 out.push_back({v[0].date(), v[1].number()});
                                 return true;
                             });
        return out;
    }
};

}  // namespace

std::array<Date, 3> period_ends_before(const Book& c, Date d) {
    const std::optional<nominal::PeriodSpans> spans = nominal::nl_period_spans(c, d);
    if (!spans) return sl_previous_period_ends(c.company());
    return {(*spans)[1].end, (*spans)[2].end, (*spans)[3].end};
}

frame::Result<AgedTotals> aged_ledger(const Book& c, const AgedTables& t, const AgedAsk& ask, AgedSink& sink,
                                      size_t page_accounts) {
    const Date today = c.now().date();
    Run run{c, t, ask};
    run.past = !ask.as_at.blank() && ask.as_at != today;
    run.rule.reference = run.past ? ask.as_at : ask.age_at.blank() ? today : ask.age_at;
    run.rule.method = ask.method >= 1 && ask.method <= t.methods ? ask.method : 1;
    run.rule.period_ends = run.past ? period_ends_before(c, ask.as_at) : sl_previous_period_ends(c.company());
    run.all_departments = run.past || ask.department == aged_all_departments;
    run.department = text::trim(ask.department);
    sink.start({run.past, run.rule.reference, run.rule.method, run.rule.period_ends});

    frame::BusyRun busy(c.host);
    frame::TableVisit ac(c, std::string(t.accounts.table));
    frame::TableVisit th(c, std::string(t.items.table));
    // The allocations only rebuild what an item owed at an earlier date.
    std::optional<frame::TableVisit> ta;
    if (run.past) ta.emplace(c, std::string(t.allocations_made.table));
    ac->set_order(t.accounts);
    th->set_order(t.items);
    // The reads of a whole ledger go through copies into a page cache of bounded size,
    // not through the memory map: the run's memory is the same however large the file.
    // The first screen's accounts (and the count for the progress bar) are read before
    // that, as any window reads: their few pages through the map and the connection's
    // cache, where the last run left them, without a copy or a call to the system each.
    std::optional<db::BoundedMemory> bounded;
    // The bar's total, counted once the first screen's accounts are read: counting reads
    // every page of an order of the accounts, and page 1 goes to the screen without
    // waiting for it.
    std::optional<int64_t> count;
    const std::optional<std::vector<Value>> summed = run.column_starts();
    const std::vector<db::Tally> tallies = summed ? run.item_tallies() : std::vector<db::Tally>{};

    AgedTotals totals;
    std::vector<AgedAccount> page;
    // The full pages made so far, or (`all`) every account made.
    const auto hand_over = [&](bool all) {
        size_t done = 0;
        while (page.size() - done >= page_accounts || (all && done < page.size())) {
            const size_t n = std::min(page_accounts, page.size() - done);
            sink.accounts(std::span<const AgedAccount>(page).subspan(done, n));
            done += n;
        }
        page.erase(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(done));
    };
    // A batch of accounts read, then each one's items: the items' reads never interleave
    // with the accounts' own.
    std::vector<AgedAccount> examined;
    int64_t read = 0;
    const auto age_accounts = [&] {
        for (AgedAccount& a : examined) {
            std::vector<AgedItem> counted;
            int64_t items = 0;
            if (summed) {
                const std::string key = a.acode + "C";
                run.sum_items(*th, key, *summed, tallies, a, items);
            } else {
                for (const auto& [from, to] : run.item_ranges(a.acode))
                    th->scan_range_fields(from, to, run.fields(), [&](int64_t, const std::vector<Value>& f) {
                        AgedItem item;
                        if (run.take(f, item)) counted.push_back(std::move(item));
                        return true;
                    });
            }
            for (AgedItem& item : counted) {
                if (run.past && item.rebuild) {
                    db::Cursor& allocations = **ta;
                    allocations.set_order(t.allocations_made);
                    const std::vector<frame::Allocation> made = run.allocations(allocations, item.tcode);
                    allocations.set_order(t.allocations_received);
                    const std::vector<frame::Allocation> received = run.allocations(allocations, item.tcode);
                    item.outstanding = frame::outstanding_at(item.value, made, received, run.rule.reference);
                }
                const int col = frame::aged_column(run.rule, item.type, item.tdate, item.pdate);
                a.columns[static_cast<size_t>(col)] = (a.columns[static_cast<size_t>(col)] + item.outstanding).round(2);
                if (frame::overdue_at(item.pdate, run.rule.reference)) a.overdue = (a.overdue + item.outstanding).round(2);
            }
            for (const Decimal& v : a.columns) a.total = (a.total + v).round(2);
            if (a.total.is_zero() || (ask.exclude_in_credit && a.total < Decimal(0))) continue;
            for (size_t k = 0; k < 4; ++k) totals.columns[k] = (totals.columns[k] + a.columns[k]).round(2);
            totals.total = (totals.total + a.total).round(2);
            totals.overdue = (totals.overdue + a.overdue).round(2);
            totals.items += items + static_cast<int64_t>(counted.size());
            ++totals.accounts;
            if (ask.items) a.items = std::move(counted);
            page.push_back(std::move(a));
        }
        examined.clear();
    };
    // The accounts a page at a time (the sink's room when it knows it), each batch aged
    // before the next is read: the first page is handed over while the rest is still to
    // read. A batch goes on after the key
    // the last one stopped at, passing over the records of that key it already took. A
    // batch's reads share one read transaction (not one each), which ends before its
    // pages go to the sink.
    std::string from;
    std::vector<int64_t> at_from;  // the records of key `from` already read
    size_t room = sink.room();
    for (bool more = true; more; hand_over(room != 0), room = sink.room()) {
        if (read >= first_screen_accounts && !bounded) {
            count = std::max<int64_t>(1, ac->reccount());
            busy.progress(read, *count);
            bounded.emplace(th->database());
        }
        db::SharedRead reads(th->database());
        more = false;
        const size_t batch = room ? room : page_accounts;
        size_t in_batch = 0;
        ac->scan_range_fields(from, "", account_fields, [&](int64_t recno, const std::vector<Value>& f) {
            const std::string key = text_field(f[a_accno]);
            if (key == from && std::find(at_from.begin(), at_from.end(), recno) != at_from.end()) return true;
            if (in_batch >= batch) {
                more = true;
                return false;
            }
            ++in_batch;
            if (key != from) {
                from = key;
                at_from.clear();
            }
            at_from.push_back(recno);
            busy.progress(++read, count.value_or(0));
            // Now: only the accounts with a balance are examined.
            if (run.past || !f[a_balance].number().is_zero()) {
                AgedAccount& a = examined.emplace_back();
                a.acode = text_field(f[a_acode]);
                a.accno = key;
                a.name = text_field(f[a_name]);
            }
            return true;
        });
        age_accounts();
    }
    hand_over(true);
    return totals;
}

}  // namespace acc::sales
