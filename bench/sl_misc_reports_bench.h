// The customer activity, the payment to terms, the Intrastat despatches and the deleted
// transactions with their postings over a book of 10^6 transactions over three years
// (three in ten invoices settled, one in fifty deleted by an edit, every transaction with
// its two legs), beside plain SQLite doing the same work from its own copies of the same
// records (the engine's columns holding the values the engine's books were given). Each
// pair first checks both sides gave the same rows and figures.
// - *_page1_*: the first screen, from the call to the printed report's page 1 on the
//   screen ("View (text)", the viewer opening while the run goes on; manual time, its CPU
//   time the counters first_cpu_ms, the slowest pass, and mean_cpu_ms), beside plain SQLite producing that page's rows in its
//   best form: the activity grouped over the whole month before its first customer; the
//   payment to terms the customers in code order, each one's paid invoices of the twelve
//   months read through an index by customer, status and date, the page's lines made as
//   the report prints them (heading and rows, each line in the room the page before left);
//   the despatches and the deleted transactions an ordered read; each read stops once it
//   has the page's rows. The rows the page shows are compared (the terms: every line).
//   Goals: within 1.5x and under 50 ms; the activity and the despatches of one month, the
//   terms of twelve, the deleted ones of a month.
// - misc_activity_month_* / misc_terms_year_* / misc_ec_month_* / misc_deleted_month_*:
//   the engine's whole output for the month (the terms: twelve months) into a sink,
//   beside plain SQLite's whole answer; every row compared.
// - misc_deleted_book_*: the deleted transactions with their legs over the whole book,
//   streamed, beside plain ordered SELECTs of the same rows and legs; the engine side
//   reports how far the memory it holds of its own rose while it ran (rise_MiB, its
//   anonymous resident memory at each page's end). Goal: within 1.5x; the rise the
//   same at 10^5 and 10^6 transactions.
// The purchase ledger's side (bench/pl_reports_bench.cpp) is the same book of suppliers
// and purchases: the Intrastat arrivals, the deleted transactions with their postings (a
// month and the whole book) and the edited ones of a month (every version with an edit
// stamp, live or deleted: an edit stamps both the old and the new one), each the first
// screen and the whole output as above.
// The first screens use the helpers of aged_bench.h and ledger_reports_bench.h.
// ACC_BENCH_TRANSACTIONS sets the size.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "aged_bench.h"
#include "bench_check.h"
#include "bench_company.h"
#include "ledger_reports_bench.h"
#include "plain_sqlite.h"
#include "sl_analyses_bench.h"
#include "frame/report/report_store.h"
#include "frame/report/saved_reports.h"
#include "platform/sys/text.h"
#include "sales/reports/ec_intrastat.h"
#include "sales/reports/ledger_marked.h"
#include "sales/reports/sl_analyses.h"
#include "sales/windows/ec_intrastat_print.h"
#include "sales/windows/ledger_marked_print.h"
#include "sales/windows/sl_analysis_print.h"

namespace misc_bench {

using namespace acc;

constexpr int kItems = 100;
using analyses_bench::kCustomers;
using analyses_bench::kMonthFrom;
using analyses_bench::kMonthTo;
const Date kTermsDate = Date::from_ymd(2025, 6, 30);
const Date kToday = Date::from_ymd(2025, 12, 31);  // the session's clock

using analyses_bench::acode_of;
using analyses_bench::customer_of;
using analyses_bench::date_of;
using analyses_bench::transactions;
inline std::string zeros(int64_t v, size_t width) { return analyses_bench::zero_padded(static_cast<int>(v), width); }
inline std::string accno_of(int c) { return "A" + zeros(c, 6); }
inline int type_of(int64_t i) { return i % 10 == 9 ? 4 : i % 10 == 8 ? 3 : 1; }
inline std::string hist_of(int64_t i) { return i % 50 == 7 ? "D" : type_of(i) == 1 && i % 10 < 3 ? "H" : "C"; }
inline std::string item_of(int64_t i) { return i % 5 == 0 ? std::string() : "I" + zeros(i % kItems, 3); }
// Edited: the deleted old version and the live new one beside it.
inline bool edited_of(int64_t i) { return i % 50 == 7 || i % 50 == 8; }

struct Books : bench::BenchCompany {
    bench::PlainDb p;
    int64_t n = transactions();
    bool purchase = false;
    std::string source;  // the ledger's posting source
    explicit Books(bool purchase_ledger)
        : BenchCompany(bench::per_process(purchase_ledger ? "acc-pl-misc" : "acc-sl-misc")), purchase(purchase_ledger) {
        company.app_area = "EC";
        company.app_report_path = dir + "/reports";
        std::filesystem::create_directories(company.app_report_path);
        open_session();
        app->program.clock = [] { return DateTime(kToday, 9 * 3600); };
        app->program.reptemp_path = dir + "/temp";
        frame::register_saved_report_windows(registry);
        const std::string l = purchase ? "pl" : "sl";
        source = purchase ? company.app_pl_code : company.app_sl_code;
        if (purchase) create_tables({"ac_st", "ac_cd", "pl_ac", "pl_th", "pl_td", "sc_st", "nl_th", "nl_ac"});
        else create_tables({"ac_st", "ac_cd", "sl_ac", "sl_th", "sl_td", "sc_st", "nl_th", "nl_ac"});
        start_counters({});
        db::Cursor& cd = ds->open("ac_cd");
        db::Cursor& ac = ds->open(l + "_ac");
        db::Cursor& th = ds->open(l + "_th");
        db::Cursor& td = ds->open(l + "_td");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& nl = ds->open("nl_th");
        db::Cursor& nac = ds->open("nl_ac");
        db::Transaction t(th.database());
        const auto code = [&](const char* type, const char* c, const char* flag, int rate) {
            cd.append({{"cd_type", Value(type)}, {"cd_code", Value(c)}, {"cd_ncode1", Value(flag)},
                       {"cd_rate1", Value(Decimal(rate))}});
        };
        code("U", "FR", "Y", 0);
        code("U", "US", "N", 0);
        code(purchase ? "R" : "S", "G", "", 1);
        code(purchase ? "R" : "S", "L", "", 2);
        for (int c = 1; c <= kCustomers; ++c) {
            const char* country = c % 2 ? "FR" : "US";
            ac.append({{"ac_acode", Value(acode_of(c))}, {"ac_accno", Value(accno_of(c))},
                       {"ac_name", Value("Customer " + std::to_string(c))}, {"ac_country", Value(country)}});
        }
        for (int k = 0; k < kItems; ++k) {
            const std::string s = "I" + zeros(k, 3);
            const std::string cn = k % 2 ? "8471" + zeros(k, 4) : std::string();
            st.append({{"st_scode", Value(s)}, {"st_cncode", Value(cn)}, {"st_weight", Value(Decimal(k * 50) / Decimal(100))}});
        }
        for (const char* a : {"1100", "4000"}) {
            nac.append({{"ac_ncode", Value(text::pad_left(a, 8))}, {"ac_accno", Value(a)}, {"ac_desc", Value("Account")}});
        }
        int64_t leg = 0;
        for (int64_t i = 0; i < n; ++i) {
            const std::string tcode = text::pad_left(std::to_string(i + 1), 8);
            const int type = type_of(i), c = customer_of(i);
            const Date d = date_of(i, n);
            const std::string hist = hist_of(i), ref = "R" + std::to_string(i % 100000);
            const int64_t net = (1000 + (i * 31) % 5000) * (type == 3 ? -1 : 1);
            const int64_t tax = type <= 3 ? net / 5 : 0, value = type <= 3 ? net + tax : -(2000 + i % 3000);
            const Date pdate = type == 1 ? d.add_days(30) : Date();
            const Date ldate = hist == "H" ? d.add_days(static_cast<int>(i % 61)) : Date();
            const int qty = 1 + static_cast<int>(i % 4);
            const std::string edwho = purchase && edited_of(i) ? "EDITOR" : "";
            th.append({{"th_tcode", Value(tcode)}, {"th_acode", Value(acode_of(c))}, {"th_hist", Value(hist)},
                       {"th_type", Value(Decimal(type))}, {"th_tdate", Value(d)}, {"th_ref", Value(ref)},
                       {"th_value", Value(Decimal(value) / Decimal(100))}, {"th_tax", Value(Decimal(tax) / Decimal(100))},
                       {"th_pdate", Value(pdate)}, {"th_ldate", Value(ldate)},
                       {"th_dldate", Value(hist == "D" ? d.add_days(1) : Date())}, {"th_edwho", Value(edwho)},
                       {"th_eddate", Value(edwho.empty() ? Date() : d.add_days(1))}});
            if (type <= 3) {
                const std::string sanal = i % 7 == 0 ? "L" : "G";
                td.append({{"td_tcode", Value(tcode)}, {"td_line", Value("  1")}, {"td_sanal", Value(sanal)},
                           {"td_scode", Value(item_of(i))}, {"td_qty", Value(Decimal(qty))},
                           {"td_value", Value(Decimal(net) / Decimal(100))}, {"td_desc", Value("Line")}});
            }
            // The two legs of its posting group.
            const std::string post = text::pad_left(std::to_string(i + 1), 8);
            const int64_t amount = value < 0 ? -value : value;
            for (int k = 0; k < 2; ++k) {
                const std::string ntran = text::pad_left(std::to_string(++leg), 8);
                const std::string ncode = text::pad_left(k == 0 ? "1100" : "4000", 8);
                const bool debit = (k == 0) == (value >= 0);
                nl.append({{"th_ntran", Value(ntran)}, {"th_ncode", Value(ncode)}, {"th_source", Value(source)},
                           {"th_tcode", Value(tcode)}, {"th_tdate", Value(d)}, {"th_post", Value(post)},
                           {"th_debit", Value(Decimal(debit ? amount : 0) / Decimal(100))},
                           {"th_credit", Value(Decimal(debit ? 0 : amount) / Decimal(100))},
                           {"th_dldate", Value(hist == "D" ? d.add_days(1) : Date())}});
            }
        }
        t.commit();
        make_plain();
        frame::ensure_report_store(*app);
        frame::app_get_report_types(*app);
    }

    // The plain side's copies of the same records, and its indexes over the columns its
    // queries look up and order by.
    void make_plain() {
        const std::string l = purchase ? "pl" : "sl";
        plain = bench::open_like_engine(dir + "/plain.db");
        p.db = plain;
        bench::copy_engine_tables(plain, dir + "/" + db::database_file_name,
                                  {{"ac_cd", "p_cd"}, {l + "_ac", "p_ac"}, {l + "_th", "p_th"}, {l + "_td", "p_td"},
                                   {"sc_st", "p_st"}, {"nl_th", "p_nl"}, {"nl_ac", "p_nac"}});
        p.exec("CREATE INDEX p_cd0 ON p_cd(cd_type, cd_code);"
               "CREATE INDEX p_ac0 ON p_ac(ac_acode);"
               "CREATE INDEX p_ac1 ON p_ac(ac_accno);"
               "CREATE INDEX p_th0 ON p_th(th_tcode);"
               "CREATE INDEX p_th1 ON p_th(th_tdate, th_type, th_ref, th_tcode);"
               "CREATE INDEX p_th2 ON p_th(th_acode, th_hist, th_tdate);"
               "CREATE INDEX p_td0 ON p_td(td_tcode, td_line);"
               "CREATE INDEX p_st0 ON p_st(st_scode);"
               "CREATE INDEX p_nl0 ON p_nl(th_ntran);"
               "CREATE INDEX p_nl1 ON p_nl(th_source, th_tcode, th_tdate);"
               "CREATE INDEX p_nl2 ON p_nl(th_post);"
               "CREATE INDEX p_nac0 ON p_nac(ac_ncode);"
               // The order by status and date, as the engine's table has it.
               "CREATE INDEX p_th3 ON p_th(th_hist, th_tdate, th_tcode);");
    }
};

inline Books& books(bool purchase = false) {
    if (purchase) {
        static Books b(true);
        return b;
    }
    static Books b(false);
    return b;
}

inline int64_t pence(const Decimal& d) { return (d * Decimal(100)).round(0).to_int64(); }
inline std::string col(sqlite3_stmt* s, int k) { return bench::column_text(s, k); }
// A date as the engine stores it, and back to its day number.
using bench::stored_date;
inline int day_of(int stored) { return stored ? bench::date_stored(stored).serial() : 0; }
inline sqlite3_stmt* prep(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

// ---- The first screens: from the call to the viewer opening with page 1 ("View (text)").

// The rows a report's page 1 shows, as each report's pair compares them.
using PageRows = void (*)(const std::vector<std::string>& lines, bench::Figures& f);

using Print = std::function<void(frame::Ctx)>;
using PlainPage = std::function<void(bench::Figures&, long long rows)>;

// Ours' side of a first screen's pair: the report printed to the viewer, each pass timed
// to page 1 on the screen (manual time; its CPU time the counter first_cpu_ms), the rows
// `parse` finds on the last page 1.
inline void page1_ours(benchmark::State& state, Books& b, const std::string& what, const Print& print, PageRows parse) {
    const auto lines = first_screens(state, *b.app, [&] { print(b.ctx()); }, bench::Repeat::warm_page_1);
    if (!lines) return;
    bench::Figures f;
    parse(*lines, f);
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::ours(state, what, f);
}

// The rows `parse` finds on page 1 of the report printed once, untimed.
inline long long page1_rows(Books& b, const Print& print, PageRows parse) {
    FirstScreen seen;
    b.app->add_observer(&seen);
    print(b.ctx());
    b.app->remove_observer(&seen);
    b.app->release_all();
    bench::Figures shown;
    parse(seen.lines, shown);
    return shown.rows;
}

// A first screen's pair. Ours as page1_ours; plain: `plain` reading as many rows as that
// page shows (counted on a page 1 printed once, untimed).
inline void page1(benchmark::State& state, Books& b, const std::string& what, const Print& print, PageRows parse,
                  bool ours, const PlainPage& plain) {
    b.output_to(frame::device::view_text);
    if (ours) return page1_ours(state, b, what, print, parse);
    const long long rows = page1_rows(b, print, parse);
    ledger_reports::plain_first(state, what.c_str(), [&](bench::Figures& f) { plain(f, rows); });
}

// A printed page made the plain way: its lines keep their room from page to page, each
// piece copied in at its column over what stands there.
struct PlainLines {
    std::vector<std::string> lines;
    size_t used = 0;
    void clear() { used = 0; }
    std::string& at(size_t line) {
        for (; used <= line; ++used) {
            if (lines.size() <= used) lines.emplace_back().reserve(128);
            lines[used].clear();
        }
        return lines[line];
    }
    void put(size_t line, size_t col, std::string_view t) {
        std::string& l = at(line);
        if (l.size() < col) l.resize(col, ' ');
        l.replace(col, std::min(t.size(), l.size() - col), t);
    }
    // A whole number right-aligned in `width` (asterisks when it does not fit), as a
    // picture of nines shows it.
    void put_number(size_t line, size_t col, int64_t v, size_t width) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        const size_t n = static_cast<size_t>(end - buf);
        std::string& l = at(line);
        if (l.size() < col + width) l.resize(col + width, ' ');
        if (n > width) l.replace(col, width, width, '*');
        else l.replace(col, width, width - n, ' ').replace(col + width - n, n, buf, n);
    }
    std::vector<std::string> page() const { return {lines.begin(), lines.begin() + static_cast<long>(used)}; }
};

// The same pair with plain SQLite making page 1's lines as the report prints them
// (`plain`, given the rows the page shows), parsed as ours' are after the timed part.
using PlainLinesPage = std::function<const PlainLines&(long long rows)>;
inline void page1_lines(benchmark::State& state, Books& b, const std::string& what, const Print& print, PageRows parse,
                        bool ours, const PlainLinesPage& plain) {
    b.output_to(frame::device::view_text);
    if (ours) return page1_ours(state, b, what, print, parse);
    const long long rows = page1_rows(b, print, parse);
    const PlainLines* made = nullptr;
    bench::plain_pages_timed(state, [&] { made = &plain(rows); });
    bench::Figures f;
    parse(made->page(), f);
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::plain(state, what, f);
}

using ledger_reports::amount;
using ledger_reports::words;
inline std::string pence_text(const std::optional<int64_t>& v) { return std::to_string(v.value_or(0)); }
// A printed field of `width` at `col`, trimmed (empty past the line's end).
inline std::string field_at(const std::string& l, size_t col, size_t width) { return text::trim(text::substr(l, col, width)); }
// A customer's code as the bench's books give it ("A" and six digits).
inline bool is_accno(const std::string& w) {
    return w.size() == 7 && w[0] == 'A' && w.find_first_not_of("0123456789", 1) == std::string::npos;
}

// ---- Activity: every kind, no upper bound to speak of.

inline void print_activity(frame::Ctx c) {
    sales::sl_customer_activity_analysis(c, kMonthFrom, kMonthTo, Decimal(0), Decimal(1'000'000'000), 6);
}
// The customer rows printed: the code and the total.
inline void activity_page(const std::vector<std::string>& lines, bench::Figures& f) {
    for (const std::string& l : lines) {
        const std::vector<std::string> w = words(l);
        if (w.size() >= 2 && is_accno(w[0]) && amount(w.back())) f.row_of({w[0], pence_text(amount(w.back()))});
    }
}

// Plain SQLite's activity: the month's customers in code order with their totals (the
// whole month grouped before the first), the first `limit` of them.
inline void plain_activity(sqlite3* db, bench::Figures& f, long long limit) {
    sqlite3_stmt* s = prep(db,
                           "SELECT ac.ac_accno, SUM(ABS(th.th_value - th.th_tax)) FROM p_th th JOIN p_ac ac"
                           " ON ac.ac_acode = th.th_acode AND ac._del = 0"
                           " WHERE th.th_tdate BETWEEN ?1 AND ?2 AND th.th_hist IN ('C', 'H') AND th._del = 0"
                           " GROUP BY th.th_acode ORDER BY ac.ac_accno");
    sqlite3_bind_int(s, 1, stored_date(kMonthFrom));
    sqlite3_bind_int(s, 2, stored_date(kMonthTo));
    while (f.rows < limit && sqlite3_step(s) == SQLITE_ROW) f.row_of({text::trim(col(s, 0)), col(s, 1)});
    sqlite3_finalize(s);
}

inline void misc_activity(benchmark::State& state, bool ours) {
    Books& b = books();
    const frame::Book book = b.ctx();
    bench::Figures f;
    for (auto _ : state) {
        f = {};
        if (ours) {
            auto r = sales::customer_activity(book, {kMonthFrom, kMonthTo, Decimal(0), Decimal(1'000'000'000), 6},
                                              [&](const sales::ActivityRow& row) {
                                                  f.row_of({text::trim(row.accno), std::to_string(pence(row.total))});
                                              });
            if (!r) state.SkipWithError("refused");
        } else {
            plain_activity(b.plain, f, LLONG_MAX);
        }
    }
    state.counters["rows"] = static_cast<double>(f.rows);
    ours ? bench::ours(state, "activity", f) : bench::plain(state, "activity", f);
}

inline void misc_activity_page1(benchmark::State& state, bool ours) {
    Books& b = books();
    page1(state, b, "activity, page 1", print_activity, activity_page, ours,
          [&](bench::Figures& f, long long rows) { plain_activity(b.plain, f, rows); });
}

// ---- Payment to terms: twelve months to the report date.

using TermsAverages = std::array<std::optional<Decimal>, 12>;
inline void terms_row(bench::Figures& f, const std::string& accno, const TermsAverages& avg) {
    std::vector<std::string> v{text::trim(accno)};
    for (const auto& a : avg) v.push_back(a ? a->to_string(0) : "-");
    f.row_of(v);
}

inline void print_terms(frame::Ctx c) { sales::sl_payment_to_terms_analysis(c, kTermsDate, 1); }
// The customer rows printed: the line up to the months (code and name) and each month's
// average ("-" where blank); the page's other lines, each with its number, as the figure
// "heading".
inline void terms_page(const std::vector<std::string>& lines, bench::Figures& f) {
    std::string heading;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        const std::vector<std::string> w = words(l);
        if (w.empty()) continue;
        if (!is_accno(w[0])) {
            heading += std::to_string(n) + ":" + text::rtrim(l) + "\n";
            continue;
        }
        std::vector<std::string> v{text::rtrim(text::substr(l, 0, 47))};
        for (size_t k = 0; k < 12; ++k) {
            const std::string a = field_at(l, 47 + 4 * k, 4);
            v.push_back(a.empty() ? "-" : a);
        }
        f.row_of(v);
    }
    f.add("heading", heading);
}

// Each month's days past the due date and invoices counted, of a customer.
struct TermsSums {
    std::array<int64_t, 12> days{}, count{};
    bool any() const { return std::any_of(count.begin(), count.end(), [](int64_t n) { return n > 0; }); }
};

// Plain SQLite's payment to terms, the first `limit` customers: each customer in code
// order with its sums handed to `row` (its code, its name, its sums), once its invoices
// are read (`by_customer`: each customer's paid invoices of the year read through the
// index by customer, status and date; else the year's paid invoices read in customer
// order in one statement, the name not read). The customers handed over are counted.
using TermsRowFn = std::function<void(std::string_view accno, std::string_view name, const TermsSums&)>;
inline void plain_terms(sqlite3* db, long long limit, bool by_customer, const TermsRowFn& row) {
    const sales::TermsColumns cols = *sales::terms_columns(kTermsDate, 1);
    // Counted as the report counts them: invoices with terms, never disputed (no dispute
    // code, which the engine stores without its trailing blanks), paid on or after their date.
    const char* const counted = " AND th.th_type = 1 AND th.th_pdate > th.th_tdate AND th.th_ldate >= th.th_tdate"
                                " AND th.th_discode = '' AND th._del = 0";
    sqlite3_stmt* s =
        by_customer
            ? prep(db, "SELECT ac_acode, ac_accno, ac_name FROM p_ac WHERE _del = 0 ORDER BY ac_accno")
            : prep(db, (std::string("SELECT ac.ac_accno, th.th_tdate, th.th_ldate, th.th_pdate FROM p_th th JOIN p_ac ac"
                                    " ON ac.ac_acode = th.th_acode AND ac._del = 0"
                                    " WHERE th.th_hist = 'H' AND th.th_tdate >= ?1 AND th.th_tdate < ?2") +
                        counted + " ORDER BY ac.ac_accno")
                           .c_str());
    sqlite3_stmt* inv = by_customer ? prep(db, (std::string("SELECT th.th_tdate, th.th_ldate, th.th_pdate FROM p_th th"
                                                            " WHERE th.th_acode = ?1 AND th.th_hist = 'H'"
                                                            " AND th.th_tdate >= ?2 AND th.th_tdate < ?3") +
                                                counted)
                                                   .c_str())
                                    : nullptr;
    sqlite3_stmt* dates = by_customer ? inv : s;  // the statement giving the invoices' dates
    const int start = by_customer ? 2 : 1;
    sqlite3_bind_int(dates, start, stored_date(cols.start));
    sqlite3_bind_int(dates, start + 1, stored_date(kTermsDate));
    std::array<int, 12> bounds{};
    for (size_t k = 0; k < 12; ++k) bounds[k] = stored_date(cols.bounds[k]);
    long long rows = 0;
    TermsSums sums;
    const auto text = [](sqlite3_stmt* st, int k) {
        return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, k)),
                                static_cast<size_t>(sqlite3_column_bytes(st, k)));
    };
    // The customer summed so far handed over, when it has an invoice counted.
    const auto flush = [&](std::string_view accno, std::string_view name) {
        if (sums.any()) row(accno, name, sums), ++rows;
        sums = {};
    };
    // One invoice of the statement `dates` (its date, paid date and due date from column
    // `c`) into its column.
    const auto add = [&](int c) {
        const int tdate = sqlite3_column_int(dates, c);
        size_t k = 0;
        while (k < 11 && tdate >= bounds[k]) ++k;
        sums.days[k] += day_of(sqlite3_column_int(dates, c + 1)) - day_of(sqlite3_column_int(dates, c + 2));
        ++sums.count[k];
    };
    std::string at;  // the grouped read's customer
    while (rows < limit && sqlite3_step(s) == SQLITE_ROW) {
        if (by_customer) {
            sqlite3_bind_text(inv, 1, reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0),
                              SQLITE_STATIC);
            while (sqlite3_step(inv) == SQLITE_ROW) add(0);
            sqlite3_reset(inv);
            flush(text::trim_view(text(s, 1)), text(s, 2));
            continue;
        }
        const std::string_view accno = text::trim_view(text(s, 0));
        if (accno != at) flush(at, {}), at.assign(accno);
        add(1);
    }
    if (!by_customer && rows < limit) flush(at, {});
    sqlite3_finalize(s);
    sqlite3_finalize(inv);
}

// A month's average days, rounded half away from zero as the report rounds it.
inline int64_t average_days(int64_t days, int64_t count) {
    const int64_t q = (2 * (days < 0 ? -days : days) + count) / (2 * count);
    return days < 0 ? -q : q;
}

inline void misc_terms(benchmark::State& state, bool ours) {
    Books& b = books();
    const frame::Book book = b.ctx();
    bench::Figures f;
    for (auto _ : state) {
        f = {};
        if (ours) {
            auto r = sales::payment_to_terms(book, kTermsDate, 1,
                                             [&](const sales::TermsRow& t) { terms_row(f, t.accno, t.average); });
            if (!r) state.SkipWithError("refused");
        } else {
            plain_terms(b.plain, LLONG_MAX, false, [&](std::string_view accno, std::string_view, const TermsSums& s) {
                TermsAverages avg{};
                for (size_t k = 0; k < 12; ++k)
                    if (s.count[k])
                        avg[k] = (Decimal(static_cast<long long>(s.days[k])) / Decimal(static_cast<long long>(s.count[k])))
                                     .round(0);
                terms_row(f, std::string(accno), avg);
            });
        }
    }
    state.counters["rows"] = static_cast<double>(f.rows);
    ours ? bench::ours(state, "payment to terms", f) : bench::plain(state, "payment to terms", f);
}

// Plain SQLite's page 1 of the payment to terms as the report prints it: its heading
// (company, title, date and page; the years over the months where the year changes, the
// captions and the months), then a row for each of the first `limit` customers with an
// invoice counted (code, name, each month's average).
inline void plain_terms_page(sqlite3* db, const frame::CompanyContext& co, PlainLines& page, long long limit) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sales::TermsColumns cols = *sales::terms_columns(kTermsDate, 1);
    page.clear();
    page.put(0, 0, co.app_company);
    std::string title = co.app_sl_code;
    page.put(0, 31, title.append(" - PAYMENT TO TERMS ANALYSIS"));
    char date[32];
    std::snprintf(date, sizeof date, "Date %02d/%02d/%02d", kToday.day(), kToday.month(), kToday.year() % 100);
    page.put(0, 70, date);
    page.put(0, 87, "Page   1");
    page.put(2, 54, "Negative figures are days paid before due");
    for (size_t k = 1; k < 12; ++k)
        if (cols.bounds[k].year() != cols.bounds[k - 1].year()) page.put_number(4, 48 + 4 * k, cols.bounds[k].year(), 4);
    page.put(5, 0, "A/c");
    page.put(5, 10, "Customer");
    for (size_t k = 0; k < 12; ++k) page.put(5, 48 + 4 * k, months[cols.bounds[k].month() - 1]);
    size_t line = 6;
    plain_terms(db, limit, true, [&](std::string_view accno, std::string_view name, const TermsSums& s) {
        page.put(line, 0, accno);
        page.put(line, 10, text::left_view(name, 37));
        for (size_t k = 0; k < 12; ++k)
            if (s.count[k]) page.put_number(line, 47 + 4 * k, average_days(s.days[k], s.count[k]), 4);
        ++line;
    });
}

inline void misc_terms_page1(benchmark::State& state, bool ours) {
    Books& b = books();
    PlainLines page;
    page1_lines(state, b, "payment to terms, page 1", print_terms, terms_page, ours,
                [&](long long rows) -> const PlainLines& {
                    plain_terms_page(b.plain, b.company, page, rows);
                    return page;
                });
}

// ---- The Intrastat despatches of a month.

struct EcRows : sales::EcSink {
    bench::Figures f;
    void lines(std::span<const sales::EcLine> page) override {
        for (const sales::EcLine& l : page)
            f.row_of({l.cncode, std::to_string(pence(l.value)), l.nature, std::to_string(pence(l.mass)),
                      std::to_string(pence(l.qty)), text::trim(l.country)});
    }
};

// The goods lines printed: commodity code, value, nature, mass, units and country.
inline void ec_page(const std::vector<std::string>& lines, bench::Figures& f) {
    for (const std::string& l : lines) {
        const std::string nature = field_at(l, 26, 2);
        const auto value = amount(field_at(l, 10, 14));
        if ((nature != "10" && nature != "16") || !value) continue;
        f.row_of({field_at(l, 0, 10), pence_text(value), nature, pence_text(amount(field_at(l, 28, 14))),
                  pence_text(amount(field_at(l, 42, 14))), field_at(l, 58, 8)});
    }
}

// Plain SQLite's goods lines of the month in the report's order, the first `limit`. The
// whole month reads the planner's way (from the codes, the month sorted after); page 1
// (`in_order`) reads the transactions in the report's order and joins each in turn, so
// that the lines come in order as they are read and the read stops at the page's last.
inline void plain_ec(sqlite3* db, bool purchase, bench::Figures& f, long long limit, bool in_order = false) {
    const std::string join = in_order ? " CROSS JOIN " : " JOIN ";
    const std::string sql =
        // Codes held without their trailing blanks padded to the width of the key
        // they are looked up in; the mass in hundredths (weight 4 places, quantity 2).
        "SELECT COALESCE(st.st_cncode, ''), td.td_value, CASE WHEN th.th_type = 1 THEN '10' ELSE '16' END,"
        " ABS(COALESCE(st.st_weight, 0) * td.td_qty) / 10000, td.td_qty, ac.ac_country"
        " FROM p_th th" + std::string(in_order ? " INDEXED BY p_th1" : "") + join +
        "p_ac ac ON ac.ac_acode = th.th_acode AND ac._del = 0" + join +
        "p_cd u ON u.cd_type = 'U' AND u.cd_code = printf('%-8s', ac.ac_country) AND u.cd_ncode1 LIKE 'Y%'"
        " AND u._del = 0" + join +
        "p_td td ON td.td_tcode = th.th_tcode AND td._del = 0" + join +
        "p_cd a ON a.cd_type = ?3 AND a.cd_code = printf('%-8s', td.td_sanal) AND a.cd_rate1 = 10000 AND a._del = 0"
        " LEFT JOIN p_st st ON st.st_scode = printf('%-8s', td.td_scode) AND st._del = 0"
        " WHERE th.th_tdate BETWEEN ?1 AND ?2 AND th.th_type BETWEEN 1 AND 3 AND th.th_hist IN ('C', 'H')"
        " AND th._del = 0"
        " ORDER BY th.th_tdate, th.th_type, th.th_ref, th.th_tcode, td.td_line";
    sqlite3_stmt* s = prep(db, sql.c_str());
    sqlite3_bind_int(s, 1, stored_date(kMonthFrom));
    sqlite3_bind_int(s, 2, stored_date(kMonthTo));
    bench::PlainDb::text(s, 3, purchase ? "R" : "S");
    while (f.rows < limit && sqlite3_step(s) == SQLITE_ROW)
        f.row_of({col(s, 0), col(s, 1), col(s, 2), col(s, 3), col(s, 4), col(s, 5)});
    sqlite3_finalize(s);
}

inline void misc_ec(benchmark::State& state, bool purchase, bool ours) {
    Books& b = books(purchase);
    const frame::Book book = b.ctx();
    bench::Figures f;
    const auto ledger = purchase ? sales::MarkedLedger::purchase : sales::MarkedLedger::sales;
    for (auto _ : state) {
        if (ours) {
            EcRows rows;
            if (!sales::ec_intrastat(book, {ledger, kMonthFrom, kMonthTo, true, false}, rows))
                state.SkipWithError("refused");
            f = rows.f;
        } else {
            f = {};
            plain_ec(b.plain, purchase, f, LLONG_MAX);
        }
    }
    state.counters["rows"] = static_cast<double>(f.rows);
    const char* what = purchase ? "ec arrivals" : "ec despatches";
    ours ? bench::ours(state, what, f) : bench::plain(state, what, f);
}

inline void misc_ec_page1(benchmark::State& state, bool purchase, bool ours) {
    Books& b = books(purchase);
    const auto ledger = purchase ? sales::MarkedLedger::purchase : sales::MarkedLedger::sales;
    const auto print = [ledger](frame::Ctx c) { sales::ec_intrastat_report(c, ledger, kMonthFrom, kMonthTo); };
    page1(state, b, purchase ? "ec arrivals, page 1" : "ec despatches, page 1", print, ec_page, ours,
          [&](bench::Figures& f, long long rows) { plain_ec(b.plain, purchase, f, rows, true); });
}

// ---- The deleted transactions with their legs.

inline long anon_kb();

struct MarkedRows : sales::MarkedTranSink {
    bench::Figures f;
    bool sample = false;
    long peak_anon = 0;  // kB, the highest seen at a page's end
    void transactions(std::span<const sales::MarkedTran> page) override {
        if (sample) peak_anon = std::max(peak_anon, anon_kb());
        for (const sales::MarkedTran& t : page) {
            f.row_of({text::trim(t.tcode), text::trim(t.accno), std::to_string(pence(t.net))});
            for (const nominal::GroupLeg& l : t.legs.legs)
                f.row_of({l.ntran, text::trim(l.accno), std::to_string(pence(l.debit)), std::to_string(pence(l.credit)),
                          l.live ? "L" : ""});
        }
    }
};

// The deleted transactions, or (`edited`) those with an edit stamp, live or deleted, each
// followed by its legs; the first `limit` rows. Each transaction's row is its code, account
// and net value, or (`printed`) its date, reference, account and net value as the report
// shows them.
inline bench::Figures plain_deleted(sqlite3* db, const std::string& source, bool edited, Date from, Date to,
                                    bool printed = false, long long limit = LLONG_MAX) {
    bench::Figures f;
    const std::string head = "SELECT th.th_tcode, ac.ac_accno, th.th_value - th.th_tax, th.th_tdate, th.th_ref FROM p_th th"
                             " JOIN p_ac ac ON ac.ac_acode = th.th_acode AND ac._del = 0"
                             " WHERE th.th_tdate BETWEEN ?1 AND ?2 AND th._del = 0";
    const std::string order = " ORDER BY th.th_tdate, th.th_type, th.th_ref, th.th_tcode";
    sqlite3_stmt* s = prep(db, (head + (edited ? " AND th.th_edwho <> ''" : " AND th.th_hist = 'D'") + order).c_str());
    sqlite3_stmt* first =
        prep(db, "SELECT th_post FROM p_nl WHERE th_source = ?2 AND th_tcode = ?1 AND _del = 0 ORDER BY th_tdate LIMIT 1");
    bench::PlainDb::text(first, 2, source);
    sqlite3_stmt* legs = prep(db,
                              "SELECT CAST(CAST(nl.th_ntran AS INTEGER) AS TEXT), n.ac_accno, nl.th_debit, nl.th_credit,"
                              " CASE WHEN nl.th_dldate = 0 THEN 'L' ELSE '' END FROM p_nl nl JOIN p_nac n"
                              " ON n.ac_ncode = nl.th_ncode AND n._del = 0 WHERE nl.th_post = ?1 AND nl._del = 0 ORDER BY nl.rowid");
    sqlite3_bind_int(s, 1, stored_date(from));
    sqlite3_bind_int(s, 2, stored_date(to));
    while (f.rows < limit && sqlite3_step(s) == SQLITE_ROW) {
        const std::string tcode = col(s, 0);
        if (printed)
            f.row_of({ledger_reports::printed_day(sqlite3_column_int(s, 3)), text::trim(col(s, 4)), text::trim(col(s, 1)),
                      col(s, 2)});
        else
            f.row_of({text::trim(tcode), text::trim(col(s, 1)), col(s, 2)});
        bench::PlainDb::text(first, 1, tcode);
        if (sqlite3_step(first) == SQLITE_ROW) {
            bench::PlainDb::text(legs, 1, col(first, 0));
            while (f.rows < limit && sqlite3_step(legs) == SQLITE_ROW)
                f.row_of({col(legs, 0), text::trim(col(legs, 1)), col(legs, 2), col(legs, 3), col(legs, 4)});
            sqlite3_reset(legs);
        }
        sqlite3_reset(first);
    }
    for (sqlite3_stmt* st : {s, first, legs}) sqlite3_finalize(st);
    return f;
}

// The transactions and legs printed: each transaction's date, reference, account and net
// value; each leg's number, account, debit, credit and "L" when live.
inline void deleted_page(const std::vector<std::string>& lines, bench::Figures& f) {
    bool legs = false;
    for (const std::string& l : lines) {
        if (ledger_reports::is_day(text::substr(l, 0, 8)) && text::substr(l, 8, 1) == " ") {
            const std::vector<std::string> net = words(text::substr(l, 60, l.size()));
            f.row_of({text::substr(l, 0, 8), field_at(l, 23, 8), field_at(l, 31, 9),
                      pence_text(net.empty() ? std::nullopt : amount(net[0]))});
            legs = false;
        } else if (field_at(l, 4, 5) == "Tran.") {
            legs = true;
        } else if (legs) {
            const std::string ntran = field_at(l, 4, 8);
            if (ntran.empty() || ntran.find_first_not_of("0123456789") != std::string::npos) {
                legs = !text::trim(l).empty();
                continue;
            }
            f.row_of({ntran, field_at(l, 12, 8), pence_text(amount(field_at(l, 60, 15))),
                      pence_text(amount(field_at(l, 75, 15))), text::substr(l, 0, 4) == "LIVE" ? "L" : ""});
        }
    }
}

// The memory the process holds of its own (kB): its resident pages less those shared
// with files (the database file's mapped pages left out), from /proc/self/statm through
// a descriptor kept open, so that a sample costs one read and not a file's opening and
// the kernel's whole status text.
inline long anon_kb() {
    static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    char buf[128];
    const ssize_t n = fd < 0 ? -1 : ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    buf[n] = 0;
    long size = 0, resident = 0, shared = 0;
    if (std::sscanf(buf, "%ld %ld %ld", &size, &resident, &shared) != 3) return 0;
    return (resident - shared) * (::sysconf(_SC_PAGESIZE) / 1024);
}

// `edited` lists the edited transactions (the purchase ledger's, every stamped version).
inline void misc_deleted(benchmark::State& state, bool purchase, bool edited, bool whole, bool ours) {
    Books& b = books(purchase);
    const frame::Book book = b.ctx();
    const Date from = whole ? Date::from_ymd(2023, 1, 1) : kMonthFrom, to = whole ? Date::from_ymd(2025, 12, 31) : kMonthTo;
    bench::Figures f;
    long rise = 0;
    const auto once = [&] {
        if (ours) {
            const long start = whole ? anon_kb() : 0;
            MarkedRows rows;
            rows.sample = whole;
            const auto ledger = purchase ? sales::MarkedLedger::purchase : sales::MarkedLedger::sales;
            if (!sales::ledger_marked(book, {ledger, edited, from, to, true}, rows))
                state.SkipWithError("refused");
            rise = std::max(rise, rows.peak_anon - start);
            f = rows.f;
        } else {
            f = plain_deleted(b.plain, b.source, edited, from, to);
        }
    };
    // One pass untimed first, so that each side's timed passes find the file's pages
    // mapped: the plain side's connection read them all when it made its indexes, ours
    // wrote them through the log and would otherwise pay their first mapping in its first
    // pass alone. Its memory counts with the rest.
    once();
    for (auto _ : state) once();
    state.counters["rows"] = static_cast<double>(f.rows);
    if (ours && whole) state.counters["rise_MiB"] = static_cast<double>(rise) / 1024.0;
    const std::string what = std::string(edited ? "edited" : "deleted") + " with legs, " + (whole ? "whole book" : "a month");
    ours ? bench::ours(state, what, f) : bench::plain(state, what, f);
}

inline void misc_deleted_page1(benchmark::State& state, bool purchase, bool edited, bool ours) {
    Books& b = books(purchase);
    const sales::MarkedAsk ask{purchase ? sales::MarkedLedger::purchase : sales::MarkedLedger::sales, edited, kMonthFrom,
                               kMonthTo, true};
    const auto print = [ask](frame::Ctx c) { sales::marked_transactions(c, ask); };
    page1(state, b, std::string(edited ? "edited" : "deleted") + " with legs, page 1", print, deleted_page, ours,
          [&](bench::Figures& f, long long rows) {
              f = plain_deleted(b.plain, b.source, edited, kMonthFrom, kMonthTo, true, rows);
          });
}

}  // namespace misc_bench

using misc_bench::misc_activity;
using misc_bench::misc_activity_page1;
using misc_bench::misc_deleted;
using misc_bench::misc_deleted_page1;
using misc_bench::misc_ec;
using misc_bench::misc_ec_page1;
using misc_bench::misc_terms;
using misc_bench::misc_terms_page1;

// A first screen's pair: timed to page 1 on the screen (manual time).
#define ACC_MISC_PAGE1(fn, name, ...)                                                                      \
    BENCHMARK_CAPTURE(fn, name, __VA_ARGS__)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond) \
        ->Iterations(5)

#define ACC_MISC_REPORTS_BENCHMARKS()                                                                        \
    ACC_MISC_PAGE1(misc_activity_page1, misc_activity_page1_plain, false);                                  \
    ACC_MISC_PAGE1(misc_activity_page1, misc_activity_page1_ours, true);                                    \
    ACC_MISC_PAGE1(misc_terms_page1, misc_terms_page1_plain, false);                                        \
    ACC_MISC_PAGE1(misc_terms_page1, misc_terms_page1_ours, true);                                          \
    ACC_MISC_PAGE1(misc_ec_page1, misc_ec_page1_plain, false, false);                                       \
    ACC_MISC_PAGE1(misc_ec_page1, misc_ec_page1_ours, false, true);                                         \
    ACC_MISC_PAGE1(misc_deleted_page1, misc_deleted_page1_plain, false, false, false);                      \
    ACC_MISC_PAGE1(misc_deleted_page1, misc_deleted_page1_ours, false, false, true);                        \
    ACC_BENCHMARK_CAPTURE(misc_activity, misc_activity_month_plain, false);                                 \
    ACC_BENCHMARK_CAPTURE(misc_activity, misc_activity_month_ours, true);                                   \
    ACC_BENCHMARK_CAPTURE(misc_terms, misc_terms_year_plain, false);                                        \
    ACC_BENCHMARK_CAPTURE(misc_terms, misc_terms_year_ours, true);                                          \
    ACC_BENCHMARK_CAPTURE(misc_ec, misc_ec_month_plain, false, false);                                      \
    ACC_BENCHMARK_CAPTURE(misc_ec, misc_ec_month_ours, false, true);                                        \
    ACC_BENCHMARK_CAPTURE(misc_deleted, misc_deleted_month_plain, false, false, false, false);              \
    ACC_BENCHMARK_CAPTURE(misc_deleted, misc_deleted_month_ours, false, false, false, true);                \
    ACC_BENCHMARK_CAPTURE(misc_deleted, misc_deleted_book_plain, false, false, true, false)->Iterations(3); \
    ACC_BENCHMARK_CAPTURE(misc_deleted, misc_deleted_book_ours, false, false, true, true)->Iterations(3)

// The purchase ledger's: the Intrastat arrivals, the deleted transactions with their
// postings (a month, the whole book) and the edited ones of a month.
#define ACC_PL_MISC_REPORTS_BENCHMARKS()                                                                     \
    ACC_MISC_PAGE1(misc_ec_page1, pl_misc_ec_page1_plain, true, false);                                     \
    ACC_MISC_PAGE1(misc_ec_page1, pl_misc_ec_page1_ours, true, true);                                       \
    ACC_MISC_PAGE1(misc_deleted_page1, pl_misc_deleted_page1_plain, true, false, false);                    \
    ACC_MISC_PAGE1(misc_deleted_page1, pl_misc_deleted_page1_ours, true, false, true);                      \
    ACC_MISC_PAGE1(misc_deleted_page1, pl_misc_edited_page1_plain, true, true, false);                      \
    ACC_MISC_PAGE1(misc_deleted_page1, pl_misc_edited_page1_ours, true, true, true);                        \
    ACC_BENCHMARK_CAPTURE(misc_ec, pl_misc_ec_month_plain, true, false);                                    \
    ACC_BENCHMARK_CAPTURE(misc_ec, pl_misc_ec_month_ours, true, true);                                      \
    ACC_BENCHMARK_CAPTURE(misc_deleted, pl_misc_deleted_month_plain, true, false, false, false);            \
    ACC_BENCHMARK_CAPTURE(misc_deleted, pl_misc_deleted_month_ours, true, false, false, true);              \
    ACC_BENCHMARK_CAPTURE(misc_deleted, pl_misc_edited_month_plain, true, true, false, false);              \
    ACC_BENCHMARK_CAPTURE(misc_deleted, pl_misc_edited_month_ours, true, true, false, true);                \
    ACC_BENCHMARK_CAPTURE(misc_deleted, pl_misc_deleted_book_plain, true, false, true, false)->Iterations(3); \
    ACC_BENCHMARK_CAPTURE(misc_deleted, pl_misc_deleted_book_ours, true, false, true, true)->Iterations(3)
