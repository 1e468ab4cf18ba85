// The turnover rebuild, the credit check and the terms text of the sales ledger.
#include "sales/sl_turnover.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/diary.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/sl_records.h"

namespace acc::sales {

namespace {

using namespace detail;
namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace sl_to = data::sl_to;

constexpr int years = 6;

// An account period of app_prds: its days and year.
struct Period {
    Date first, last;
    std::string year;
};
std::vector<Period> periods_of(const std::vector<std::string>& entries) {
    std::vector<Period> out;
    for (const std::string& e : entries) {
        if (e.size() < 20 || e.compare(0, 8, "99990101") == 0) continue;
        const auto first = Date::from_dtos(e.substr(0, 8)), last = Date::from_dtos(e.substr(8, 8));
        if (first && last) out.push_back({*first, *last, e.substr(16, 4)});
    }
    std::sort(out.begin(), out.end(), [](const Period& a, const Period& b) { return a.first < b.first; });
    return out;
}

// The six financial years: labels and date ranges, the current year first.
struct Years {
    std::array<std::string, years> label;
    std::array<Date, years> from, to;
    std::vector<Period> periods;

    Years(const frame::CompanyContext& co, const std::vector<std::string>& entries) : periods(periods_of(entries)) {
        const int current = static_cast<int>(Decimal::val(co.app_year).to_int64());
        for (int k = 0; k < years; ++k) {
            label[k] = text::pad_left(std::to_string(current - k), 4);
            if (k == 0) {
                from[k] = co.app_fys;
                to[k] = co.app_fye;
                continue;
            }
            Date f, t;
            for (const Period& p : periods)
                if (p.year == label[k]) {
                    if (f.blank() || p.first < f) f = p.first;
                    if (t.blank() || p.last > t) t = p.last;
                }
            if (f.blank()) {
                f = frame::sub_month(co.app_fys, 12 * k);
                t = frame::sub_month(co.app_fye, 12 * k);
            }
            from[k] = f;
            to[k] = t;
        }
    }
    // The bucket of a year label; -1 for none of the six.
    int of_label(const std::string& y) const {
        for (int k = 0; k < years; ++k)
            if (label[k] == y) return k;
        return -1;
    }
    // The bucket whose range holds a date; -1 when none does.
    int of_date(Date d) const {
        for (int k = 0; k < years; ++k)
            if (!from[k].blank() && d >= from[k] && d <= to[k]) return k;
        return -1;
    }
    // The year of the period that holds a date; empty when none does.
    std::string period_year(Date d) const {
        auto it = std::upper_bound(periods.begin(), periods.end(), d,
                                   [](const Date& x, const Period& p) { return x < p.first; });
        if (it == periods.begin()) return {};
        --it;
        return d <= it->last ? it->year : std::string();
    }
};

}  // namespace

frame::Result<int64_t> sl_recalculate_ytd(const Book& c) {
    const frame::CompanyContext& co = c.company();
    const Years y(co, frame::account_periods(c));
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    db::Cursor& th = tables.open("sl_th");
    db::Cursor& to = tables.open("sl_to");

    c.host.busy_open(co.app_sl + " balances...");
    struct BusyClose {
        const Book& c;
        ~BusyClose() { c.host.busy_close(); }
    } closing{c};
    if (frame::has_table(c.data, "ac_dr"))
        frame::diary_event(c, "A", "", "", "Database fix routine - " + co.app_sl,
                           "Corrected 'Sales Year to Date' on accounts", Value("F"));

    // The customers, locked before the transaction (a posting that holds one ends first).
    std::vector<std::pair<int64_t, std::string>> customers;
    ac.scan_storage({sl_ac::ac_acode}, [&](int64_t recno, const std::vector<Value>& v) {
        customers.push_back({recno, v[0].text()});
        return true;
    });
    std::vector<int64_t> records;
    for (const auto& [recno, acode] : customers) records.push_back(recno);
    HeldRecords locks(c, "sl_ac");
    if (!locks.lock(records, true)) return frame::Result<int64_t>::refused("A customer record is in use.");

    db::Transaction tx(th.database());
    // Every posted document's net value, by customer and year, in one read.
    std::unordered_map<std::string, std::array<Decimal, years>> totals;
    th.scan_storage({sl_th::th_acode, sl_th::th_type, sl_th::th_hist, sl_th::th_dlwho, sl_th::th_tdate, sl_th::th_value, sl_th::th_tax,
                     sl_th::th_nlpost},
                    [&](int64_t, const std::vector<Value>& v) {
                        const int64_t type = v[1].number().to_int64();
                        if (type < kind::invoice || type > kind::credit_note) return true;
                        const std::string hist = text::trim(v[2].text());
                        if (hist != status::current && hist != status::history) return true;
                        if (!text::trim(v[3].text()).empty()) return true;
                        const Date date = v[4].date();
                        int k;
                        const std::string py = y.period_year(date);
                        if (!py.empty()) k = y.of_label(py);
                        else if (!text::trim(v[7].text()).empty()) k = 0;  // legs filed in the current year
                        else k = y.of_date(date);
                        if (k < 0) return true;
                        Decimal& t = totals[v[0].text()][k];
                        t = r2(t + r2(v[5].number() - v[6].number()));
                        return true;
                    });
    std::unordered_map<std::string, int64_t> existing;
    to.scan_storage({sl_to::to_acode, sl_to::to_year}, [&](int64_t recno, const std::vector<Value>& v) {
        existing[v[0].text() + v[1].text()] = recno;
        return true;
    });
    const std::array<Decimal, years> none{};
    int64_t done = 0;
    for (const auto& [recno, acode] : customers) {
        c.host.busy_progress(done, static_cast<int64_t>(customers.size()), done == 0);
        ++done;
        auto found = totals.find(acode);
        const std::array<Decimal, years>& t = found == totals.end() ? none : found->second;
        for (int k = 0; k < years; ++k) {
            auto at = existing.find(acode + y.label[k]);
            if (at != existing.end() && to.go(at->second)) {
                if (to.number(sl_to::to_value) != t[k]) to.replace(sl_to::to_value, Value(t[k]));
            } else {
                to.append({{sl_to::to_acode, Value(acode)}, {sl_to::to_year, Value(y.label[k])}, {sl_to::to_value, Value(t[k])}});
            }
        }
    }
    tx.commit();
    return done;
}

std::string sl_status_name(int status) {
    switch (status) {
        case customer_status::normal: return "Normal";
        case customer_status::concerned: return "Concerned";
        case customer_status::stopped: return "Stopped";
        case customer_status::archived: return "Archived";
        case customer_status::internal: return "Internal";
        default: return {};
    }
}

CreditCheck sl_check_credit(const Book& c, std::string_view cacode, const Decimal& value) {
    CreditCheck out;
    const std::string crlf = "\r\n";
    auto whole = [&](const Decimal& v) { return frame::money_text(c.formats, v.round(0), "999,999,999,999,999"); };
    frame::Borrowed tables(c);
    db::Cursor& ac = tables.open("sl_ac");
    bool found;
    if (text::trim(cacode).empty()) {
        found = !ac.eof() && ac.recno() > 0;
        if (found) ac.refresh();
    } else {
        ac.set_order(sl_ac::by_code);
        found = ac.seek_exact(text::pad_left(text::trim(cacode), 8));
    }
    if (!found) {
        out.text = "Account record not found?" + crlf;
        out.rating = 1000;
    } else {
        const int status = static_cast<int>(ac.integer(sl_ac::ac_status));
        const int termst = static_cast<int>(ac.integer(sl_ac::ac_termst));
        const int terms = static_cast<int>(ac.integer(sl_ac::ac_terms));
        const Decimal credit = ac.number(sl_ac::ac_credit), balance = ac.number(sl_ac::ac_balance);
        const std::string acode = ac.text(sl_ac::ac_acode);
        if (status > 1) {
            out.text += "Account status set to " + sl_status_name(status) + crlf;
            if (status == customer_status::concerned) out.rating += 10;
            if (status == customer_status::stopped) out.rating += 100;
        }
        const bool no_credit = termst <= 1 || credit.is_zero();
        if (no_credit) {
            out.text += "No credit terms, cash with order." + crlf;
            out.rating += 1;
        }
        if (balance > 0 && no_credit) {
            out.text += "Has an account balance of " + whole(balance) + " even though it's not a credit account?" + crlf;
            out.rating += 1;
        }
        if (credit > 0 && value > 0 && balance + value > credit) {
            out.text += "Order would take account balance " + whole(balance + value - credit) + " over credit limit." +
                        crlf;
            out.rating += 1;
        }
        if (balance > 0 && termst > 1) {
            const Date today = working_date(c);
            int overdue = 0;
            db::Cursor& th = tables.open("sl_th");
            th.set_order(sl_th::by_account_history);
            th.scan_range_fields(acode + "C", acode + "C", {sl_th::th_type, sl_th::th_ostdg, sl_th::th_tdate},
                                 [&](int64_t, const std::vector<Value>& v) {
                                     if (v[0].number().to_int64() != kind::invoice || !(v[1].number() > 0)) return true;
                                     const Date d = v[2].date();
                                     Date due = d;
                                     if (termst == 2) due = d.add_days(terms);
                                     else if (termst == 3) due = frame::end_month(d).add_days(terms);
                                     else if (termst == 4) due = frame::end_month(frame::add_month(d, terms));
                                     if (due < today) ++overdue;
                                     return true;
                                 });
            if (overdue == 1) {
                out.text += "Unpaid invoice beyond terms." + crlf;
                out.rating += 1;
            } else if (overdue > 1) {
                out.text += "Unpaid invoices (" + std::to_string(overdue) + ") beyond terms." + crlf;
                out.rating += overdue;
            }
        }
    }
    if (out.rating > 0)
        out.text += "Credit rating " + std::to_string(out.rating) + " (lower the number the better)" + crlf;
    return out;
}

std::string sl_account_terms(int terms, int type) {
    const std::string n = std::to_string(terms % 1000);
    switch (type) {
        case 1: return "CASH";
        case 2: return n + " day" + (terms == 1 ? "" : "s") + " from invoice date";
        case 3: return n + " day" + (terms == 1 ? "" : "s") + " from end of month";
        case 4: return n + " month" + (terms == 1 ? "" : "s") + " from end of month";
        default: return {};
    }
}

}  // namespace acc::sales
