// The daybook, the tax analysis and (purchases) the purchase analysis of a ledger on the
// common bench book: 10^6 transactions over three years (seven invoices, a credit note
// and two payments in ten), each document of five lines with its tax record, over 10^4
// accounts, side by side with plain SQLite reading the same tables of the same file.
// Included by sl_reports_bench and pl_reports_bench after aged_bench.h; each defines
// reports_ledger().
//
// - daybook_first_*: the daybook of June 2024 with monthly subtotals and every optional
//   column, from the call to page 1 on the screen ("View (text)"), beside plain SQLite
//   reading the month's transactions in the daybook's order with the same columns and
//   their accounts until it has that page's rows; the page's rows (date, reference,
//   account, gross) are compared. Goals: within 1.5x and under 50 ms.
// - tax_first_*, analysis_first_*: the tax analysis (every code, the summary) and the
//   purchase analysis (the summary) of the same month to page 1 on the screen, beside
//   plain SQLite summing the same records by code; the printed totals are compared.
//   Goals: within 1.5x and under 50 ms.
// - daybook_whole_*: the whole daybook of the book to a text file, beside a plain ordered
//   SELECT reading the same columns; every printed row is compared. Goal: within 1.5x.
// - daybook_memory: the whole daybook to a text file in a child process at 10^5 and 10^6
//   transactions (or a tenth of ACC_BENCH_TRANSACTIONS and it): the child's peak resident
//   memory (getrusage, maxrss_MiB_<n>) and the part not the database file's mapped pages
//   (own_MiB_<n>), and the same of the daybook's engine alone into a sink that keeps
//   nothing (engine_*), whose page cache grows with the file read up to its bound; and
//   the heap each took (heap_MiB_<n>): the printing's is the engine's and the report
//   store's page caches (64 MiB each at most), which fill on the way to 10^6.
//   Goal: flat. ACC_BENCH_KEEP=1 keeps each size's books for the next run.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_engine.h"
#include "frame/report/saved_reports.h"
#include "platform/forms/runtime.h"
#include "platform/sys/text.h"
#include "sales/reports/daybook.h"

// What a program measures: the ledger's table prefix and its printed reports.
struct ReportsLedger {
    const char* prefix;  // "sl" or "pl"
    const char* folder;
    std::function<void(acc::frame::Ctx, acc::Date, acc::Date)> daybook;  // monthly, every optional column
    std::function<void(acc::frame::Ctx, acc::Date, acc::Date)> tax;      // every code, the summary
    std::function<void(acc::frame::Ctx, acc::Date, acc::Date)> analysis;  // purchases: the summary; else empty
    // The daybook's engine alone over a range, into a sink that keeps nothing: the rows listed.
    std::function<long long(acc::frame::Ctx, acc::Date, acc::Date)> engine;
};
const ReportsLedger& reports_ledger();

namespace ledger_reports {

using namespace acc;

int64_t kSize = [] {  // a child of daybook_memory sets its own
    const char* n = std::getenv("ACC_BENCH_TRANSACTIONS");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 1'000'000LL;
}();
constexpr int kAccounts = 10'000, kLines = 5, kCodes = 3;
const Date kFirst = Date::from_ymd(2023, 1, 1);
const Date kMonthFrom = Date::from_ymd(2024, 6, 1), kMonthTo = Date::from_ymd(2024, 6, 30);

bool sales() { return std::string(reports_ledger().prefix) == "sl"; }
std::string table(const char* t) { return std::string(reports_ledger().prefix) + "_" + t; }
using acc::bench::code8;
int type_of(int64_t i) { return i % 10 < 7 ? 1 : i % 10 == 7 ? 3 : 4; }
bool document(int64_t i) { return type_of(i) != 4; }
Date date_of(int64_t i) { return kFirst.add_days(static_cast<int>(i * 1095 / kSize)); }
bool current(int64_t i) { return i % 4 == 0; }
int taxcode_of(int64_t i) { return 1 + static_cast<int>(i % kCodes); }
int64_t line_pence(int64_t i, int k) { return 500 + (i * 7 + k * 131) % 4000; }
int64_t net_pence(int64_t i) {
    int64_t n = 0;
    for (int k = 0; k < kLines; ++k) n += line_pence(i, k);
    return n;
}
int64_t sign_of(int64_t i) { return type_of(i) == 1 ? 1 : -1; }
int64_t tax_pence(int64_t i) { return document(i) ? sign_of(i) * net_pence(i) * (taxcode_of(i) * 5) / 100 : 0; }
int64_t gross_pence(int64_t i) { return document(i) ? sign_of(i) * net_pence(i) + tax_pence(i) : -(1000 + i % 9000); }
std::string sanal_of(int64_t i, int k) { return (i + k) % 50 == 0 ? "ZZ" : "PA" + std::to_string(1 + k); }
Decimal money(int64_t pence) { return Decimal::from_scaled(pence, 2); }

// The daybook engine `run` over a range with every optional column, into a sink that
// counts the rows and keeps none.
template <class Run>
long long engine_rows(Run run, frame::Ctx c, Date from, Date to) {
    struct Count : sales::DaybookSink {
        long long n = 0;
        void rows(std::span<const sales::DaybookRow> page) override { n += static_cast<long long>(page.size()); }
    } count;
    sales::DaybookAsk ask = sales::daybook_ask(from, to, "411111111111", "", true);
    ask.columns = {true, true, true, true, true, true, true, true, true, true};
    if (!run(c, ask, count, 256)) throw std::runtime_error("the daybook was refused");
    return count.n;
}

struct Books : bench::BenchCompany {
    // ACC_BENCH_KEEP=1: the books stay in the temp folder for the next run of that size.
    Books()
        : Books(bench::keep_asked() ? reports_ledger().folder + ("-" + std::to_string(kSize))
                                    : bench::per_process(reports_ledger().folder),
                bench::keep_asked()) {}
    Books(const std::string& folder, bool keep) : BenchCompany(folder, keep) {
        company.app_currency = "GBP";
        company.app_tax = "VAT";
        company.app_report_path = dir + "/reports";
        std::filesystem::create_directories(company.app_report_path);
        open_session();
        app->program.clock = [] { return DateTime(Date::from_ymd(2025, 12, 31), 9 * 3600); };
        app->program.reptemp_path = dir + "/temp";
        frame::register_saved_report_windows(registry);
        // Kept books made under an older layout are brought up to it here, before the plain
        // side's indexes: rebuilding a table's orders drops every index on it.
        create_tables({"ac_st", "ac_cd", "nl_ac", "nl_pd", "em_ed", table("ac"), table("th"), table("td"), table("tx")});
        if (!made) {
            start_counters({});
            make();
            if (kept) mark_made();
        }
        open_plain(SQLITE_OPEN_READWRITE);
        plain_indexes();
        frame::ensure_report_store(*app);
        frame::app_get_report_types(*app);
    }
    // Creates the tables, or brings kept ones up to their layout.
    void create_tables(std::initializer_list<std::string> tables) {
        auto& db = app->environment().database(db::Folder::Data);
        for (const std::string& t : tables)
            db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        ds = std::make_unique<db::DataSession>(app->environment());
    }
    void make() {
        db::Cursor& cd = ds->open("ac_cd");
        db::Cursor& ac = ds->open(table("ac"));
        db::Cursor& th = ds->open(table("th"));
        db::Cursor& td = ds->open(table("td"));
        db::Cursor& tx = ds->open(table("tx"));
        db::Transaction t(th.database());
        for (int c = 1; c <= kCodes; ++c)
            cd.append({{"cd_type", Value("T")}, {"cd_code", Value(text::pad_left(std::to_string(c), 2))},
                       {"cd_desc", Value("Rate " + std::to_string(c))}, {"cd_rate1", Value(Decimal(c * 5))}});
        for (int k = 1; k <= kLines; ++k)
            cd.append({{"cd_type", Value("R")}, {"cd_code", Value("PA" + std::to_string(k))},
                       {"cd_desc", Value("Purchases " + std::to_string(k))}, {"cd_rate1", Value(Decimal(1 + k % 3))}});
        for (int c = 1; c <= kAccounts; ++c)
            ac.append({{"ac_acode", Value(code8(c))}, {"ac_accno", Value("A" + std::to_string(100000 + c))},
                       {"ac_name", Value("Account " + std::to_string(c))}, {"ac_taxref", Value("GB" + std::to_string(c))}});
        for (int64_t i = 0; i < kSize; ++i) {
            const Date d = date_of(i);
            const bool cur = current(i);
            const int64_t gross = gross_pence(i);
            std::vector<std::pair<std::string_view, Value>> h = {
                {"th_tcode", Value(code8(i + 1))},
                {"th_acode", Value(code8(1 + (i / 10) % kAccounts))},
                {"th_type", Value(Decimal(type_of(i)))},
                {"th_hist", Value(cur ? "C" : "H")},
                {"th_tdate", Value(d)},
                {"th_ref", Value("R" + std::to_string(i % 100000))},
                {"th_desc", Value("Transaction " + std::to_string(i % 1000))},
                {"th_value", Value(money(gross))},
                {"th_tax", Value(money(tax_pence(i)))},
                {"th_ostdg", Value(money(cur ? gross : 0))},
                {"th_pdate", Value(d.add_days(30))},
                {"th_ldate", Value(cur ? Date() : d.add_days(20))},
                {"th_po_ref", Value("PO" + std::to_string(i % 5000))},
                {"th_dept", Value("D" + std::to_string(1 + i % 3))},
                {"th_curr", Value("GBP")}};
            if (sales()) {
                h.push_back({"th_srep", Value("")});
                h.push_back({"th_weight", Value(Decimal(i % 7))});
                h.push_back({"th_solvent", Value(Decimal(0))});
                h.push_back({"th_extra", Value(i % 3 == 0 ? "Extra line\r\nsecond" : "")});
            } else {
                h.push_back({"th_input", Value(i % 20 == 0 ? "Q" : "")});
            }
            th.append(h);
            if (!document(i)) continue;
            for (int k = 0; k < kLines; ++k)
                td.append({{"td_tcode", Value(code8(i + 1))}, {"td_line", Value(text::pad_left(std::to_string(k + 1), 3))},
                           {"td_qty", Value(Decimal(1))}, {"td_desc", Value("Line " + std::to_string(k + 1))},
                           {"td_sanal", Value(sanal_of(i, k))},
                           {"td_taxcode", sales() ? Value(Decimal(taxcode_of(i)))
                                                  : Value(text::pad_left(std::to_string(taxcode_of(i)), 2))},
                           {"td_value", Value(money(sign_of(i) * line_pence(i, k)))}});
            tx.append({{"tx_tcode", Value(code8(i + 1))},
                       {"tx_taxcode", Value(text::pad_left(std::to_string(taxcode_of(i)), 2))},
                       {"tx_tdate", Value(d)}, {"tx_goods", Value(money(sign_of(i) * net_pence(i)))},
                       {"tx_tax1", Value(money(tax_pence(i)))}});
        }
        t.commit();
    }
    // The plain side's own indexes on the same tables: the items by date, type and
    // reference and by code, the tax records by code and date, the lines by transaction,
    // the accounts by code. Each run makes those missing (a rebuild of the engine's orders
    // on a kept book drops them) and gathers their statistics.
    void plain_indexes() {
        const std::string th = table("th"), tx = table("tx"), td = table("td"), ac = table("ac");
        const std::pair<std::string, std::string> indexes[] = {
            {"p_" + th + "_day", th + "(th_tdate, th_type, " + (sales() ? "th_ref, th_tcode)" : "upper(th_ref))")},
            {"p_" + th + "_code", th + "(th_tcode)"},
            {"p_" + tx + "_code", tx + "(tx_taxcode, tx_tdate)"},
            {"p_" + td + "_tran", td + "(td_tcode, td_line)"},
            {"p_" + ac + "_code", ac + "(ac_acode)"}};
        for (const auto& [name, on] : indexes) {
            if (bench::rows_of(plain, "SELECT 1 FROM sqlite_master WHERE name = '" + name + "'").rows) continue;
            const std::string sql = "CREATE INDEX IF NOT EXISTS " + name + " ON " + on + "; ANALYZE " + name + ";";
            char* err = nullptr;
            if (sqlite3_exec(plain, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
                throw std::runtime_error(err ? err : "the plain indexes");
        }
    }
};

}  // namespace ledger_reports

namespace ledger_reports {

// An amount as printed ("1,234.56", "-12.00") in pence; nullopt for anything else.
std::optional<int64_t> amount(const std::string& t) {
    if (t.size() < 4 || t[t.size() - 3] != '.') return std::nullopt;
    std::string digits;
    for (size_t k = 0; k < t.size(); ++k) {
        const char c = t[k];
        if ((c >= '0' && c <= '9') || (c == '-' && k == 0)) digits += c;
        else if (c != ',' && c != '.') return std::nullopt;
    }
    return std::stoll(digits);
}

std::vector<std::string> words(const std::string& l) {
    std::vector<std::string> w;
    std::istringstream in(l);
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

bool is_day(const std::string& t) { return t.size() == 8 && t[2] == '/' && t[5] == '/'; }
bool is_ref(const std::string& t) { return t.size() > 1 && t[0] == 'R' && t.find_first_not_of("0123456789", 1) == std::string::npos; }

// The daybook's transaction rows among printed lines: date, account, reference, total.
void daybook_row(const std::string& l, bench::Figures& f) {
    if (l.size() < 9 || l[8] != ' ' || !is_day(l.substr(0, 8))) return;
    const std::vector<std::string> w = words(l);
    std::string ref;
    std::optional<int64_t> total;
    for (size_t k = 2; k < w.size() && !total; ++k)
        if (ref.empty() && is_ref(w[k])) ref = w[k];
        else if (!ref.empty()) total = amount(w[k]);
    f.row(w[0], w[1], ref, total.value_or(0));
}
void daybook_rows(const std::vector<std::string>& lines, bench::Figures& f) {
    for (const std::string& l : lines) daybook_row(l, f);
}
// The same of a printed file read a line at a time: a memory figure taken after it is
// the printing's, not the whole file's held at once.
void daybook_file_rows(const std::string& path, bench::Figures& f) {
    std::ifstream in(path, std::ios::binary);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        daybook_row(l, f);
    }
}

// A plain date (yyyymmdd) as the daybook prints it.
std::string printed_day(int64_t ymd) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%02d", static_cast<int>(ymd % 100), static_cast<int>(ymd / 100 % 100),
                  static_cast<int>(ymd / 10000 % 100));
    return t;
}
std::string column_text(sqlite3_stmt* q, int k) {
    const unsigned char* t = sqlite3_column_text(q, k);
    return t ? text::trim(reinterpret_cast<const char*>(t)) : std::string();
}

// The plain daybook: the range's posted transactions in the daybook's order with every
// column the daybook shows and their account's code, name and tax registration.
std::string plain_daybook_sql() {
    const std::string th = table("th"), ac = table("ac");
    return "SELECT th.th_tdate, th.th_type, th.th_ref, ac.ac_accno, th.th_value, th.th_tax, th.th_ostdg, th.th_desc,"
           " th.th_pdate, th.th_ldate, th.th_po_ref, th.th_dept, " +
           std::string(sales() ? "th.th_srep, th.th_weight, th.th_solvent, th.th_extra" : "'', 0, 0, ''") +
           ", ac.ac_name, ac.ac_taxref FROM " + th + " th INDEXED BY p_" + th + "_day LEFT JOIN " + ac +
           " ac ON ac.ac_acode = th.th_acode AND ac._del = 0"
           " WHERE th._del = 0 AND th.th_tdate BETWEEN ?1 AND ?2 AND th.th_hist IN ('C', 'H')"
           " ORDER BY th.th_tdate, th.th_type, " + (sales() ? "th.th_ref, th.th_tcode" : "upper(th.th_ref)");
}

// One row of the plain daybook read into the fields a printed row takes; appended to `f`
// when asked.
struct PlainRow {
    int64_t tdate, type, gross, tax, ostdg, pdate, ldate, weight, solvent;
    std::string ref, accno, desc, po_ref, dept, srep, extra, name, taxreg;
    void read(sqlite3_stmt* q) {
        tdate = sqlite3_column_int64(q, 0);
        type = sqlite3_column_int64(q, 1);
        ref = column_text(q, 2);
        accno = column_text(q, 3);
        gross = sqlite3_column_int64(q, 4);
        tax = sqlite3_column_int64(q, 5);
        ostdg = sqlite3_column_int64(q, 6);
        desc = column_text(q, 7);
        pdate = sqlite3_column_int64(q, 8);
        ldate = sqlite3_column_int64(q, 9);
        po_ref = column_text(q, 10);
        dept = column_text(q, 11);
        srep = column_text(q, 12);
        weight = sqlite3_column_int64(q, 13);
        solvent = sqlite3_column_int64(q, 14);
        extra = column_text(q, 15);
        name = column_text(q, 16);
        taxreg = column_text(q, 17);
    }
    void add_to(bench::Figures& f) const { f.row(printed_day(tdate), accno, ref, gross); }
};

// Ours' page 1 of `print` for the month, each pass left once page 1 is on the screen after
// one such pass untimed (first_screen.h), as plain repeats its page 1: the rows `parse`
// finds on the last.
template <class Print>
void first_screen_ours(benchmark::State& state, const Print& print, const char* what,
                       void (*parse)(const std::vector<std::string>&, bench::Figures&)) {
    Books& b = bench::books<Books>();
    b.output_to(frame::device::view_text);
    const auto lines =
        bench::first_screens(state, *b.app, [&] { print(b.ctx(), kMonthFrom, kMonthTo); }, bench::Repeat::warm_page_1);
    if (!lines) return;
    bench::Figures f;
    parse(*lines, f);
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::ours(state, what, f);
}

// The number of transactions on the daybook's page 1 (printed once).
long long daybook_page_rows() {
    static const long long n = [] {
        Books& b = bench::books<Books>();
        b.output_to(frame::device::view_text);
        FirstScreen seen;
        b.app->add_observer(&seen);
        reports_ledger().daybook(b.ctx(), kMonthFrom, kMonthTo);
        b.app->remove_observer(&seen);
        b.app->release_all();
        bench::Figures f;
        daybook_rows(seen.lines, f);
        return f.rows;
    }();
    return n;
}

template <class Work>
void plain_first(benchmark::State& state, const char* what, Work work) {
    bench::Figures f;
    bench::plain_pages_timed(state, [&] {
        f = {};
        work(f);
    });
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::plain(state, what, f);
}

void daybook_first_ours(benchmark::State& state) {
    first_screen_ours(state, reports_ledger().daybook, "the daybook's page 1", daybook_rows);
}
void daybook_first_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const long long page = daybook_page_rows();
    sqlite3_stmt* q = bench::prepare(b.plain, plain_daybook_sql().c_str());
    plain_first(state, "the daybook's page 1", [&](bench::Figures& f) {
        sqlite3_bind_int64(q, 1, kMonthFrom.year() * 10000 + kMonthFrom.month() * 100 + kMonthFrom.day());
        sqlite3_bind_int64(q, 2, kMonthTo.year() * 10000 + kMonthTo.month() * 100 + kMonthTo.day());
        PlainRow r;
        for (long long n = 0; n < page && sqlite3_step(q) == SQLITE_ROW; ++n) {
            r.read(q);
            r.add_to(f);
        }
        sqlite3_reset(q);
    });
    sqlite3_finalize(q);
}

// The tax analysis' code rows: the code, its goods and its first level's tax.
void tax_rows(const std::vector<std::string>& lines, bench::Figures& f) {
    for (const std::string& l : lines) {
        const std::vector<std::string> w = words(l);
        if (w.size() < 5 || w[0].find_first_not_of("0123456789") != std::string::npos) continue;
        const auto goods = amount(w[w.size() - 2]), tax = amount(w[w.size() - 1]);
        if (goods && tax) f.row(std::stoi(w[0]), *goods, *tax);
    }
}
int64_t ymd(Date d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

void tax_first_ours(benchmark::State& state) {
    first_screen_ours(state, reports_ledger().tax, "the tax analysis' page 1", tax_rows);
}
void tax_first_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const std::string tx = table("tx"), th = table("th");
    const std::string sql = "SELECT CAST(tx.tx_taxcode AS INTEGER), SUM(tx.tx_goods), SUM(tx.tx_tax1) FROM " + tx +
                            " tx JOIN " + th + " th INDEXED BY p_" + th + "_code ON th.th_tcode = tx.tx_tcode"
                            " AND th._del = 0 WHERE tx._del = 0 AND tx.tx_tdate BETWEEN ?1 AND ?2"
                            " AND th.th_hist IN ('C', 'H') AND th.th_type IN (1, 2, 3, 7, 8)"
                            " GROUP BY tx.tx_taxcode ORDER BY tx.tx_taxcode";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    sqlite3_stmt* codes = bench::prepare(b.plain, "SELECT cd_code, cd_desc, cd_rate1 FROM ac_cd WHERE _del = 0 AND cd_type = 'T'");
    plain_first(state, "the tax analysis' page 1", [&](bench::Figures& f) {
        while (sqlite3_step(codes) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(codes, 1));
        sqlite3_reset(codes);
        sqlite3_bind_int64(q, 1, ymd(kMonthFrom));
        sqlite3_bind_int64(q, 2, ymd(kMonthTo));
        while (sqlite3_step(q) == SQLITE_ROW)
            f.row(sqlite3_column_int(q, 0), sqlite3_column_int64(q, 1), sqlite3_column_int64(q, 2));
        sqlite3_reset(q);
    });
    sqlite3_finalize(q);
    sqlite3_finalize(codes);
}

// The purchase analysis' code rows: the code (or the catch-all's text) and its total.
void analysis_rows(const std::vector<std::string>& lines, bench::Figures& f) {
    for (const std::string& l : lines) {
        const std::vector<std::string> w = words(l);
        if (w.empty()) continue;
        const auto total = amount(w.back());
        if (!total) continue;
        if (w[0].rfind("PA", 0) == 0) f.row(w[0], *total);
        else if (l.find("No purchase code found?") != std::string::npos) f.row("catch-all", *total);
    }
}
void analysis_first_ours(benchmark::State& state) {
    first_screen_ours(state, reports_ledger().analysis, "the purchase analysis' page 1", analysis_rows);
}
void analysis_first_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const std::string sql =
        "SELECT trim(td.td_sanal), SUM(td.td_value)"
        " FROM pl_th th INDEXED BY p_pl_th_day JOIN pl_td td INDEXED BY p_pl_td_tran ON td.td_tcode = th.th_tcode"
        " AND td._del = 0 WHERE th._del = 0 AND th.th_tdate BETWEEN ?1 AND ?2 AND th.th_hist IN ('C', 'H')"
        " AND th.th_type < 4 GROUP BY td.td_sanal";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    sqlite3_stmt* codes = bench::prepare(b.plain, "SELECT trim(cd_code) FROM ac_cd WHERE _del = 0 AND cd_type = 'R'");
    plain_first(state, "the purchase analysis' page 1", [&](bench::Figures& f) {
        std::map<std::string, int64_t> totals;  // the codes on file in code order; lines of others in the catch-all
        while (sqlite3_step(codes) == SQLITE_ROW) totals[column_text(codes, 0)] = 0;
        sqlite3_reset(codes);
        int64_t catch_all = 0;
        sqlite3_bind_int64(q, 1, ymd(kMonthFrom));
        sqlite3_bind_int64(q, 2, ymd(kMonthTo));
        while (sqlite3_step(q) == SQLITE_ROW) {
            const std::string code = column_text(q, 0);
            if (code.empty()) continue;
            const auto it = totals.find(code);
            (it == totals.end() ? catch_all : it->second) += sqlite3_column_int64(q, 1);
        }
        sqlite3_reset(q);
        for (const auto& [code, total] : totals)
            if (total != 0) f.row(code, total);
        if (catch_all != 0) f.row("catch-all", catch_all);
    });
    sqlite3_finalize(q);
    sqlite3_finalize(codes);
}

// ---- The whole daybook of the book to a text file.

const Date kLast = Date::from_ymd(2025, 12, 31);

void daybook_whole_ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const std::string path = b.dir + "/daybook.txt";
    for (auto _ : state) {
        b.output_to(frame::device::file_text);
        b.ui.answer_file(path);
        reports_ledger().daybook(b.ctx(), kFirst, kLast);
    }
    bench::Figures f;
    daybook_file_rows(path, f);
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::ours(state, "the whole daybook", f);
}
void daybook_whole_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    sqlite3_stmt* q = bench::prepare(b.plain, plain_daybook_sql().c_str());
    const auto run = [&](bench::Figures* f) {
        sqlite3_bind_int64(q, 1, ymd(kFirst));
        sqlite3_bind_int64(q, 2, ymd(kLast));
        PlainRow r;
        while (sqlite3_step(q) == SQLITE_ROW) {
            r.read(q);
            if (f) r.add_to(*f);
            benchmark::DoNotOptimize(r);
        }
        sqlite3_reset(q);
    };
    bench::Figures f;
    run(&f);  // the rows for the check, before the timed reads
    for (auto _ : state) run(nullptr);
    sqlite3_finalize(q);
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::plain(state, "the whole daybook", f);
}

// ---- Peak memory of the whole daybook to a text file, in a fresh process per size.

// The heap the process took from the system (glibc's main arena and its mapped blocks):
// it does not give the arena back, so at the end it is about the heap's peak.
double heap_mib() {
    const struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.arena + mi.hblkhd) / 1048576.0;
}

// A child of daybook_memory, run by the program itself with ACC_REPORTS_CHILD set to
// "make <folder> <n>" or "print <folder> <n> <out>": makes the books, or prints the whole
// daybook and writes its peak less the file pages still mapped.
const int child_run = [] {
    const char* job = std::getenv("ACC_REPORTS_CHILD");
    if (!job) return 0;
    std::istringstream in(job);
    std::string what, folder, out;
    in >> what >> folder >> kSize >> out;
    int rc = 1;
    try {
        acc::db::init_sqlite();
        Books b(folder, true);
        if (what == "engine") {
            const long long rows = reports_ledger().engine(b.ctx(), kFirst, kLast);
            std::ofstream(out) << status_mib("VmHWM:") - status_mib("RssFile:") << " " << rows << " " << heap_mib() << "\n";
        } else if (what == "print") {
            b.output_to(frame::device::file_text);
            b.ui.answer_file(b.dir + "/daybook.txt");
            reports_ledger().daybook(b.ctx(), kFirst, kLast);
            bench::Figures f;
            daybook_file_rows(b.dir + "/daybook.txt", f);
            std::ofstream(out) << status_mib("VmHWM:") - status_mib("RssFile:") << " " << f.rows << " " << heap_mib() << "\n";
        }
        rc = 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
    }
    std::fflush(nullptr);
    _exit(rc);
}();

bool run_child(const std::string& job, rusage& used) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("ACC_REPORTS_CHILD", job.c_str(), 1);
        execl("/proc/self/exe", "reports_child", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || wait4(pid, &status, 0, &used) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void daybook_memory(benchmark::State& state) {
    const int64_t sizes[] = {std::max<int64_t>(10, kSize / 10), kSize};
    for (auto _ : state) {
        for (const int64_t n : sizes) {
            // Kept books (ACC_BENCH_KEEP=1) are those the other benchmarks use at that size.
            const bool keep = bench::keep_asked();
            const std::string name = std::string(reports_ledger().folder) + "-" + std::to_string(n);
            const std::string folder =
                (std::filesystem::temp_directory_path() / (keep ? name : bench::per_process(name + "-mem"))).string();
            const std::string out = folder + "-own";
            rusage used{};
            if (!run_child("make " + folder + " " + std::to_string(n), used))
                return state.SkipWithError("the books could not be made");
            const bool printed = run_child("print " + folder + " " + std::to_string(n) + " " + out, used);
            // The engine alone on the same books: what the reads take without the printing.
            rusage engine_used{};
            const bool engine = run_child("engine " + folder + " " + std::to_string(n) + " " + out + "-engine", engine_used);
            double engine_own = 0, engine_heap = 0;
            long long engine_rows = 0;
            std::ifstream(out + "-engine") >> engine_own >> engine_rows >> engine_heap;
            std::filesystem::remove(out + "-engine");
            if (!engine) return state.SkipWithError("the engine could not be run");
            state.counters["engine_maxrss_MiB_" + std::to_string(n)] = static_cast<double>(engine_used.ru_maxrss) / 1024.0;
            state.counters["engine_own_MiB_" + std::to_string(n)] = engine_own;
            state.counters["engine_heap_MiB_" + std::to_string(n)] = engine_heap;
            if (!keep) std::filesystem::remove_all(folder);
            double own = 0, heap = 0;
            long long rows = 0;
            std::ifstream(out) >> own >> rows >> heap;
            std::filesystem::remove(out);
            if (!printed) return state.SkipWithError("the daybook could not be printed");
            const std::string at = std::to_string(n);
            state.counters["maxrss_MiB_" + at] = static_cast<double>(used.ru_maxrss) / 1024.0;
            state.counters["own_MiB_" + at] = own;
            state.counters["heap_MiB_" + at] = heap;
            state.counters["rows_" + at] = static_cast<double>(rows);
        }
    }
}

ACC_BENCHMARK(daybook_memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(daybook_first_ours)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(daybook_first_plain)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(tax_first_ours)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(tax_first_plain)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
const int analysis_registered = [] {
    if (!reports_ledger().analysis) return 0;
    BENCHMARK(analysis_first_ours)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    BENCHMARK(analysis_first_plain)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    return 1;
}();
ACC_BENCHMARK(daybook_whole_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(daybook_whole_plain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace ledger_reports
