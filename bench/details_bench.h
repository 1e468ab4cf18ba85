// The customer or supplier details report over every account of a ledger of 10^4 accounts
// and 10^6 transactions over three years (30 % of them current), each account with a
// contact, two diary entries and two stock movements of its ledger's kinds, on books of
// its own; driven through the list window (Run Report) as a user runs it, side by side
// with plain SQLite reading the same records from a copy of the engine's data file. The body of
// sl_reports_bench and pl_reports_bench beside the aged benchmarks; each program defines
// details_ledger().
//
// - details_first_*: abbreviated details and current transactions, from Run Report to page
//   1 on the screen ("View (text)"), beside plain SQLite reading the accounts in account
//   number order and each one's current transactions by date until the page is full (the
//   same page length and block rows), making each line of the page as its text. The
//   page's lines are compared, text for text. Goals: within 1.5x and under 50 ms. The time
//   is the first screen's from the press of Run Report (manual time; the window opened and
//   its options chosen before it), each pass left once page 1 is on the screen after one
//   such pass untimed, as plain repeats its page; the CPU time's counters first_cpu_ms
//   (slowest) and mean_cpu_ms.
// - details_whole_*: every block (one-line forms; all posted transactions and the ledger's
//   other lists) streamed to a text file, beside plain SQLite's ordered SELECTs of the same
//   rows per account, each row made as its line and the lines written to a text file of
//   its own a page at a time; the accounts, contacts, diary entries, movements and
//   transactions read back from each file are compared. Goal: within 1.5x.
// - details_memory: that whole run in a child process per size (a tenth of the size and
//   the size), each on books a child before it made: peak resident memory (maxrss_MiB_<n>)
//   and the part not mapped from the database file (own_MiB_<n>). Goal: the same at both.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cmath>
#include <sstream>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "aged_bench.h"  // the first screen's observer, the child runs, the memory figures
#include "bench_check.h"
#include "bench_company.h"
#include "plain_sqlite.h"
#include "frame/report/report_engine.h"
#include "frame/report/saved_reports.h"
#include "frame/report/output_selector.h"
#include "frame/window/busy_bar.h"
#include "platform/forms/runtime.h"
#include "platform/sys/text.h"

// One of the other blocks the whole run lists, on the plain side: the index over the
// engine's order and the ordered SELECT of the block's fields for one account (?1, the
// ledger letter ?2 where the table holds both ledgers).
struct DetailsPlainBlock {
    const char *index, *select;
};

// The ledger a program measures.
struct DetailsBenchLedger {
    const char* ledger;  // "S" or "P": the diary's ledger letter
    const char *accounts, *headers, *contacts;
    std::vector<const char*> tables;  // every table the report reads
    const char* window;               // the list window
    const char* folder;
    int kind1, kind2;  // the movement kinds the stock block lists
    std::function<void(acc::forms::Registry&)> register_windows;
    // The choices of the two runs: option group -> value, and the boxes ticked.
    std::vector<std::pair<const char*, int>> first_groups, whole_groups;
    std::vector<const char*> whole_ticks;
    // The other transaction lists the whole run prints (history letters).
    std::vector<std::string> other_lists;
    // Titles of the blocks whose rows are compared.
    const char* stock_title;
    const char* heading_title;  // the page heading's title
    std::function<int(acc::frame::Ctx)> end_line;  // the page's last detail line
    const char* contact_by;                         // the contacts' order after the account
    std::vector<DetailsPlainBlock> blocks;          // the ledger's own other blocks
    // What page 1 prints that differs between the ledgers: the account's caption and the
    // name of status 1, the name of transaction type 1, the columns of the description
    // and the value (the outstanding amount stands 14 after it).
    const char *account_word, *status_name, *type_name;
    int desc_col, value_col;
};
const DetailsBenchLedger& details_ledger();

namespace details_bench {

using namespace acc;

inline int64_t transactions_asked() {
    const char* n = std::getenv("ACC_BENCH_TRANSACTIONS");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 1'000'000LL;
}
inline int64_t& size() {  // a child of details_memory sets its own
    static int64_t n = transactions_asked();
    return n;
}
constexpr int kAccounts = 10'000;
const Date kToday = Date::from_ymd(2025, 12, 31);

// Transaction i belongs to account 1 + (i / 10) % accounts; items 7 to 9 of each ten are
// current, the others history.
inline int account_of(int64_t i) { return static_cast<int>(1 + (i / 10) % kAccounts); }
inline std::string acode_of(int c) { return bench::code8(c); }
inline std::string accno_of(int c) {
    const std::string n = std::to_string(c);
    return "A" + std::string(6 - n.size(), '0') + n;
}
inline std::string tcode_of(int64_t i) { return bench::code8(i + 1); }
inline Date date_of(int64_t i) {
    const int64_t groups = std::max<int64_t>(1, size() / 10);
    return Date::from_ymd(2023, 1, 1).add_days(static_cast<int>((i / 10) * 1070 / groups + i % 10));
}
inline bool current(int64_t i) { return i % 10 >= 7; }

using PlainBlock = DetailsPlainBlock;
// The other blocks both ledgers list (letters and disputes), then the ledger's own.
inline const std::vector<PlainBlock>& plain_blocks() {
    static const std::vector<PlainBlock> blocks = [] {
        std::vector<PlainBlock> b = {
            {"CREATE INDEX p_lf1 ON ac_lf(lf_ledger, lf_acode, lf_tcode, lf_cdate)",
             "SELECT lf_cdate, lf_cwho, lf_brief, lf_private FROM ac_lf WHERE lf_ledger = ?2 AND lf_acode = ?1"
             " AND _del = 0 ORDER BY lf_tcode, lf_cdate"},
            {"CREATE INDEX p_dh1 ON ac_dh(dh_ledger, dh_acode, dh_cdate)",
             "SELECT dh_cdate, dh_rdate, dh_brief FROM ac_dh WHERE dh_ledger = ?2 AND dh_acode = ?1 AND _del = 0"
             " ORDER BY dh_cdate"}};
        const std::vector<PlainBlock>& own = details_ledger().blocks;
        b.insert(b.end(), own.begin(), own.end());
        return b;
    }();
    return blocks;
}
inline int64_t pence_of(int64_t i) { return 1000 + (i * 37) % 9000; }
inline std::string ref_of(int64_t i) { return "R" + std::to_string(i % 1000); }

struct Books : bench::BenchCompany {
    bench::PlainDb p;
    // ACC_BENCH_KEEP=1: the books stay in the temp folder for the next run of that size.
    Books()
        : Books(bench::keep_asked() ? details_ledger().folder + ("-" + std::to_string(size()))
                                    : bench::per_process(details_ledger().folder),
                bench::keep_asked()) {}
    // The books in `folder`; kept there (and used again when made) with `keep`.
    Books(const std::string& folder, bool keep) : BenchCompany(folder, keep) {
        const DetailsBenchLedger& l = details_ledger();
        company.app_report_path = dir + "/reports";
        company.app_company = "Bench Trading";
        std::filesystem::create_directories(company.app_report_path);
        open_session();
        app->program.clock = [] { return DateTime(kToday, 9 * 3600); };
        app->program.date = kToday;
        app->program.reptemp_path = dir + "/temp";
        frame::register_saved_report_windows(registry);
        frame::register_busy_windows(registry);
        l.register_windows(registry);
        if (made) {
            ds = std::make_unique<db::DataSession>(app->environment());
            open_plain_copy();
            return;
        }
        auto& db = app->environment().database(db::Folder::Data);
        for (const char* t : l.tables) db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        ds = std::make_unique<db::DataSession>(app->environment());
        start_counters({});
        make(l);
        frame::ensure_report_store(*app);
        if (kept) mark_made();
    }

    void make(const DetailsBenchLedger& l) {
        const int64_t n = size();
        db::Cursor& ac = ds->open(l.accounts);
        db::Cursor& th = ds->open(l.headers);
        db::Cursor& ct = ds->open(l.contacts);
        db::Cursor& dr = ds->open("ac_dr");
        db::Cursor& mo = ds->open("sc_mo");
        {
            db::Transaction t(th.database());
            for (int c = 1; c <= kAccounts; ++c) {
                ac.append({{"ac_acode", Value(acode_of(c))},
                           {"ac_accno", Value(accno_of(c))},
                           {"ac_name", Value("Account " + std::to_string(c))},
                           {"ac_addr1", Value(std::to_string(c) + " High Street")},
                           {"ac_pcode", Value("AB1 2CD")},
                           {"ac_status", Value(Decimal(1))},
                           {"ac_country", Value("GB")},
                           {"ac_tel1", Value("0123 456")},
                           {"ac_curr", Value("GBP")}});
                ct.append({{"ct_acode", Value(acode_of(c))},
                           {"ct_ccode", Value(bench::code8(c))},
                           {"ct_name", Value("Contact " + std::to_string(c))},
                           {"ct_tel", Value("0123 789")}});
                for (int k = 0; k < 2; ++k) {
                    dr.append({{"dr_code", Value(bench::code8(2 * c + k))},
                               {"dr_ledger", Value(l.ledger)},
                               {"dr_acode", Value(acode_of(c))},
                               {"dr_date", Value(Date::from_ymd(2025, 1 + k, 1 + c % 28))},
                               {"dr_time", Value("10:0" + std::to_string(k))},
                               {"dr_cwho", Value("BENCH")},
                               {"dr_type", Value(Decimal(1))},
                               {"dr_brief", Value("Call " + std::to_string(c) + "-" + std::to_string(k))}});
                    mo.append({{"mo_mref", Value(bench::code8(2 * c + k))},
                               {"mo_acode", Value(acode_of(c))},
                               {"mo_type", Value(Decimal(k == 0 ? l.kind1 : l.kind2))},
                               {"mo_date", Value(Date::from_ymd(2024, 1 + k, 1 + c % 28))},
                               {"mo_sku", Value("SKU" + std::to_string(c % 500) + "-" + std::to_string(k))},
                               {"mo_desc", Value("Item")},
                               {"mo_qty", Value(Decimal(k == 0 ? -2 : 1))},
                               {"mo_price", Value(Decimal(250) / Decimal(100))},
                               {"mo_per", Value(Decimal(1))}});
                }
            }
            for (int64_t i = 0; i < n; ++i) {
                const Decimal v = Decimal(pence_of(i)) / Decimal(100);
                th.append({{"th_tcode", Value(tcode_of(i))},
                           {"th_acode", Value(acode_of(account_of(i)))},
                           {"th_type", Value(Decimal(1))},
                           {"th_hist", Value(current(i) ? "C" : "H")},
                           {"th_tdate", Value(date_of(i))},
                           {"th_ref", Value(ref_of(i))},
                           {"th_desc", Value("Goods")},
                           {"th_value", Value(v)},
                           {"th_tax", Value((v / Decimal(6)).round(2))},
                           {"th_ostdg", Value(current(i) ? v : Decimal(0))}});
            }
            t.commit();
        }
        make_plain(l);
    }

    // The plain side's books: a copy of the engine's data file, the same records in the
    // engine's columns, with its own indexes over the columns its queries look up and order
    // by; the transactions' two orders (by status for the first screen, by date for the
    // whole run) cover the columns read, plain's best form on records this wide.
    void make_plain(const DetailsBenchLedger& l) {
        settle(dir + "/" + db::database_file_name);
        open_plain_copy();
        bench::copy_engine_tables(plain, dir + "/" + db::database_file_name,
                                  {{l.accounts, "p_ac"}, {l.headers, "p_th"}, {l.contacts, "p_ct"}, {"ac_dr", "p_dr"},
                                   {"sc_mo", "p_mo"}});
        const std::string th_read = "th_type, th_ref, th_desc, th_value, th_ostdg, _del";
        p.exec(("CREATE INDEX p_ac0 ON p_ac(ac_acode);"
                "CREATE INDEX p_ac1 ON p_ac(ac_accno);"
                "CREATE INDEX p_th0 ON p_th(th_tcode);"
                "CREATE INDEX p_th1 ON p_th(th_acode, th_hist, th_tdate, th_tcode, " + th_read + ");"
                "CREATE INDEX p_th5 ON p_th(th_acode, th_tdate, th_tcode, th_hist, " + th_read + ");"
                "CREATE INDEX p_ct1 ON p_ct(ct_acode, " + l.contact_by + ");"
                "CREATE INDEX p_dr1 ON p_dr(dr_ledger, dr_acode, dr_date, dr_time);"
                "CREATE INDEX p_mo3 ON p_mo(mo_acode, mo_date);")
                   .c_str());
        for (const PlainBlock& block : plain_blocks()) p.exec(block.index);
        p.exec("ANALYZE; PRAGMA wal_checkpoint(TRUNCATE)");
    }
    // The data file `file` with its log copied back, as books at rest hold it: neither
    // side's reads look pages up in a log the making left.
    static void settle(const std::string& file) {
        sqlite3* e = nullptr;
        const bool open = sqlite3_open_v2(file.c_str(), &e, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        const bool copied = open && sqlite3_exec(e, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(e);
        if (!copied) throw std::runtime_error("cannot copy the log back into " + file);
    }
    void open_plain_copy() {
        plain = bench::open_like_engine(dir + "/plain.db");
        p.db = plain;
    }

    // Opens the list window, makes the choices and presses Run Report; the window is closed.
    void run_window(const std::vector<std::pair<const char*, int>>& groups, const std::vector<const char*>& ticks) {
        forms::Form* w = app->open(details_ledger().window);
        if (!w) throw std::runtime_error("the list window did not open");
        for (const auto& [name, v] : groups) w->get<forms::OptionGroup>(name).set_value(Value(int64_t{v}));
        for (const char* t : ticks) w->get<forms::CheckBox>(t).set_value(Value(int64_t{1}));
        bench::start_first_screen_clocks();
        app->click(w->get<ui::reportoutput>("cmd_report").button());
        app->release_all();
    }
};

// Pence of a printed amount ("1,234.56").
inline int64_t pence(const std::string& field) {
    std::string digits;
    for (char ch : field)
        if ((ch >= '0' && ch <= '9') || ch == '-') digits += ch;
    return digits.empty() || digits == "-" ? 0 : std::stoll(digits);
}
inline bool dated(const std::string& l) { return l.size() >= 8 && l[2] == '/' && l[5] == '/' && l[0] >= '0' && l[0] <= '9'; }
inline std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> w;
    std::istringstream in(s);
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

// What printed pages hold, as rows: each account ("A", accno), each transaction ("T",
// accno, ref, pence), contact ("C", accno, name), diary entry ("D", accno, brief) and
// movement ("S", accno, sku) under its block's title; fed a line at a time.
struct PrintedRows {
    bench::Figures& f;
    std::string accno, block;
    void operator()(const std::string& raw) {
        const DetailsBenchLedger& l = details_ledger();
        const std::string line = text::rtrim(!raw.empty() && raw[0] == '\f' ? raw.substr(1) : raw);
        if (line.empty() || line.find(l.heading_title) != std::string::npos) return;
        if (line.rfind("A/c code ", 0) == 0) {
            accno = text::trim(text::substr(line, 9, 40));
            block.clear();
            f.row("A", accno);
            return;
        }
        if (line.back() == ':' && line[0] != ' ') {
            block = line;
            return;
        }
        if (block.empty()) return;
        if (block == "Contacts:" && line.rfind("Name", 0) != 0) f.row("C", accno, text::trim(text::substr(line, 0, 20)));
        else if (!dated(line)) return;
        else if (block == "Diary:") f.row("D", accno, text::trim(text::substr(line, 35, 60)));
        else if (block == l.stock_title) f.row("S", accno, text::trim(text::substr(line, 10, 20)));
        else if (block.find("transactions for this account") != std::string::npos) {
            const std::vector<std::string> w = words(text::substr(line, 24, 200));
            if (w.size() >= 3) f.row("T", accno, w[0], pence(w[2]));
        }
    }
};
// The rows of a printed file, read a line at a time: the check holds none of the run, so
// the memory figures are the report's own.
inline void printed_file_rows(const std::string& path, bench::Figures& f) {
    PrintedRows rows{f, {}, {}};
    std::ifstream in(path, std::ios::binary);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        rows(l);
    }
}

// A page's lines as rows (line number, text without its trailing blanks), blank lines
// left out.
inline bench::Figures page_rows(const std::vector<std::string>& lines) {
    bench::Figures f;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& raw = lines[k];
        const std::string line = text::rtrim(!raw.empty() && raw[0] == '\f' ? raw.substr(1) : raw);
        if (!line.empty()) f.row(static_cast<int64_t>(k), line);
    }
    return f;
}

inline void first_ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    b.output_to(frame::device::view_text);
    const auto lines = ::first_screens(state, *b.app, [&] { b.run_window(details_ledger().first_groups, {}); },
                                       bench::Repeat::warm_page_1);
    if (!lines) return;
    const bench::Figures f = page_rows(*lines);
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::ours(state, "the details report's page 1", f);
}

// The accounts in the list's order, with the abbreviated details' fields.
constexpr const char* kAccountsSql =
    "SELECT ac_acode, ac_accno, ac_name, ac_addr1, ac_addr2, ac_addr3, ac_addr4, ac_addr5, ac_pcode, ac_country,"
    " ac_tel1, ac_tel2, ac_fax1, ac_fax2, ac_web, ac_email, ac_status FROM p_ac WHERE _del = 0 ORDER BY ac_accno";
using bench::column_text;

// Page 1 as a plain program lays it out: each line's text, a piece written at its column
// over what stands there.
struct PlainPage {
    std::vector<std::string> lines;
    void put(int line, int col, std::string_view t) {
        if (lines.size() <= static_cast<size_t>(line)) lines.resize(static_cast<size_t>(line) + 1);
        std::string& l = lines[static_cast<size_t>(line)];
        const size_t at = static_cast<size_t>(col);
        if (l.size() < at) l.resize(at, ' ');
        l.replace(at, std::min(t.size(), l.size() - at), t);
    }
};
// A stored date (yyyymmdd) as dd/mm/yy.
inline std::string plain_date(int d) {
    char out[16];
    std::snprintf(out, sizeof out, "%02d/%02d/%02d", d % 100, d / 100 % 100, d / 10000 % 100);
    return out;
}
// Stored pence as 999,999,999.99 right-aligned in 14; blank for zero when `blank_zero`.
inline std::string plain_money(int64_t pence, bool blank_zero = false) {
    if (pence == 0 && blank_zero) return std::string(14, ' ');
    const bool minus = pence < 0;
    const uint64_t p = static_cast<uint64_t>(minus ? -pence : pence);
    std::string whole = std::to_string(p / 100);
    for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) whole.insert(static_cast<size_t>(k), ",");
    char cents[4];
    std::snprintf(cents, sizeof cents, ".%02d", static_cast<int>(p % 100));
    const std::string t = (minus ? "-" : "") + whole + cents;
    return std::string(t.size() < 14 ? 14 - t.size() : 0, ' ') + t;
}
inline std::string right14(const std::string& t) { return std::string(t.size() < 14 ? 14 - t.size() : 0, ' ') + t; }

// The eight rows of an account's abbreviated details (left and right column) from a row
// of kAccountsSql, as the report prints them; `caption` the account's word in 9.
using AccountRows = std::array<std::pair<std::string, std::string>, 8>;
inline AccountRows account_rows(sqlite3_stmt* a, const DetailsBenchLedger& l, const std::string& caption) {
    const auto c = [&](int k) { return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(a, k))); };
    static const std::string nine(9, ' ');
    return {{{"A/c code " + std::string(c(1)),
              std::string("Status  ") + (sqlite3_column_int(a, 16) == 1 ? l.status_name : "Unknown?")},
             {caption + std::string(c(2).substr(0, 40)), "Country " + std::string(c(9))},
             {"Address  " + std::string(c(3)), "Tel.    " + std::string(c(10))},
             {nine + std::string(c(4)), "Tel. 2  " + std::string(c(11))},
             {nine + std::string(c(5)), "Fax.    " + std::string(c(12))},
             {nine + std::string(c(6)), "Fax. 2  " + std::string(c(13))},
             {nine + std::string(c(7)), "Web     " + text::trim(c(14))},
             {nine + std::string(c(8)), "Email   " + text::trim(c(15))}}};
}

// Plain SQLite's page 1: the heading, the accounts in account number order, each one's
// block of eight lines and its current transactions under their title and column
// headings, the separators between accounts, on a page of the report's length until it
// is full; every line made as its text, as the report prints it. The lines are compared
// after the timed part.
inline void first_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const DetailsBenchLedger& l = details_ledger();
    const int end = l.end_line(b.ctx());
    constexpr int width = 95;
    sqlite3_stmt* a = bench::prepare(b.plain, kAccountsSql);
    sqlite3_stmt* t = bench::prepare(b.plain,
                                     "SELECT th_tdate, th_type, th_ref, th_desc, th_value, th_ostdg FROM p_th"
                                     " WHERE th_acode = ?1 AND th_hist = 'C' AND th_tdate BETWEEN ?2 AND ?3"
                                     " AND _del = 0 ORDER BY th_tdate, th_tcode");
    const int from = bench::stored_date(Date::from_ymd(2000, 1, 1)), to = bench::stored_date(kToday);
    const std::string company = "Bench Trading", today = "Date " + plain_date(to);
    const std::string caption = text::pad_right(l.account_word, 9), rule(width, '-');
    PlainPage page;
    const auto make_page = [&] {
        page.lines.clear();
        page.put(0, 0, company);
        page.put(0, width / 2 - 8, l.heading_title);
        page.put(0, width - 30, today);
        page.put(0, width - 10, "Page    1");
        int line = 2;
        bool full = false;
        while (!full && sqlite3_step(a) == SQLITE_ROW) {
            if (line > end - 8) break;
            const AccountRows rows = account_rows(a, l, caption);
            for (int k = 0; k < 8; ++k) {
                page.put(line + k, 0, rows[k].first);
                page.put(line + k, 49, rows[k].second);
            }
            line += 8;
            if (++line > end - 5) break;
            page.put(line, 0, "Outstanding/current transactions for this account:");
            line += 2;
            page.put(line, 0, "Date");
            page.put(line, 10, "Type");
            page.put(line, 24, "Ref.");
            page.put(line, l.desc_col, "Description");
            page.put(line, l.value_col, right14("Value"));
            page.put(line, l.value_col + 14, right14("Outstanding"));
            ++line;
            sqlite3_bind_text(t, 1, reinterpret_cast<const char*>(sqlite3_column_text(a, 0)), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(t, 2, from);
            sqlite3_bind_int(t, 3, to);
            while (sqlite3_step(t) == SQLITE_ROW) {
                if (line > end) {
                    full = true;
                    break;
                }
                page.put(line, 0, plain_date(sqlite3_column_int(t, 0)));
                page.put(line, 10, sqlite3_column_int(t, 1) == 1 ? l.type_name : "?");
                page.put(line, 24, text::trim(column_text(t, 2)));
                page.put(line, l.desc_col, column_text(t, 3));
                page.put(line, l.value_col, plain_money(sqlite3_column_int64(t, 4)));
                page.put(line, l.value_col + 14, plain_money(sqlite3_column_int64(t, 5), true));
                ++line;
            }
            sqlite3_reset(t);
            if (!full) page.put(line + 2, 0, rule);
            line += 4;
        }
        sqlite3_reset(a);
    };
    bench::plain_pages_timed(state, make_page);
    sqlite3_finalize(a);
    sqlite3_finalize(t);
    const bench::Figures f = page_rows(page.lines);
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::plain(state, "the details report's page 1", f);
}

// The whole report with every block to a text file.
inline void print_whole(Books& b, const std::string& path) {
    b.output_to(frame::device::file_text);
    b.ui.answer_file(path);
    b.run_window(details_ledger().whole_groups, details_ledger().whole_ticks);
}
// That run and its rows read back from the file.
inline bench::Figures whole_to_text(Books& b, const std::string& path) {
    print_whole(b, path);
    bench::Figures f;
    printed_file_rows(path, f);
    return f;
}

// Each iteration times the run alone; the rows of the last one's file are read back
// after the loop (as the aged benchmarks do), so reading the check is not on our side.
inline void whole_ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const std::string path = b.dir + "/details.txt";
    bench::Figures f;
    for (auto _ : state) print_whole(b, path);
    printed_file_rows(path, f);
    state.counters["transactions"] = static_cast<double>(size());
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::ours(state, "the whole details report", f);
}

// Plain SQLite's ordered SELECTs of every block's rows, account by account in the list's
// order, each row made as its printed line and the lines written to a text file a page
// at a time (the page heading every page), as ours prints them; the account's
// transactions one SELECT by date, each row kept for the lists it belongs to (every
// posted one, then each other list by its history letter), as ours reads them. The rows
// are read back from the file after the timed part, as ours are.
class PlainWhole {
public:
    explicit PlainWhole(Books& b) : b_(b), l_(details_ledger()) {
        prepare();
        kinds_.insert(kinds_.end(), l_.other_lists.begin(), l_.other_lists.end());
        lists_.resize(kinds_.size());
    }
    ~PlainWhole() {
        for (sqlite3_stmt* q : {a_, ct_, dr_, mo_, th_}) sqlite3_finalize(q);
        for (sqlite3_stmt* q : others_) sqlite3_finalize(q);
    }
    PlainWhole(const PlainWhole&) = delete;
    PlainWhole& operator=(const PlainWhole&) = delete;

    std::string path() const { return b_.dir + "/details-plain.txt"; }

    // Every account's blocks to the file; false when the file cannot be made or written.
    bool run() {
        out_.f = std::fopen(path().c_str(), "wb");
        if (!out_.f) return false;
        out_.pages = 0;
        while (sqlite3_step(a_) == SQLITE_ROW) {
            acode_ = column_text(a_, 0);
            account();
            other_blocks();
            contacts();
            diary();
            stock();
            transactions();
            closing();
        }
        sqlite3_reset(a_);
        out_.flush();
        return std::fclose(out_.f) == 0;
    }

private:
    struct Tran {
        int date, type;
        std::string ref, desc;
        int64_t value, outstanding;
    };
    // The text file: a line made at its columns, the page's lines gathered and written at
    // once, the heading when a page begins.
    struct Out {
        std::FILE* f = nullptr;
        std::string line, page;
        int at = 0, pages = 0;
        void put(size_t col, std::string_view t) {
            if (line.size() < col) line.resize(col, ' ');
            line.replace(col, std::min(t.size(), line.size() - col), t);
        }
        void flush() {
            if (!page.empty() && std::fwrite(page.data(), 1, page.size(), f) != page.size())
                throw std::runtime_error("the plain side's file could not be written");
            page.clear();
        }
    };
    static constexpr int width = 115;  // the one-line addresses or factors make the run wide

    void prepare() {
        a_ = bench::prepare(b_.plain, kAccountsSql);
        const std::string contacts = std::string("SELECT ct_name, ct_pos, ct_sal, ct_tel, ct_fax, ct_mobile, ct_email,"
                                                 " ct_notes FROM p_ct WHERE ct_acode = ?1 AND _del = 0 ORDER BY ") +
                                     l_.contact_by;
        ct_ = bench::prepare(b_.plain, contacts.c_str());
        dr_ = bench::prepare(b_.plain, "SELECT dr_date, dr_time, dr_cwho, dr_type, dr_brief, dr_notes, dr_private"
                                       " FROM p_dr WHERE dr_ledger = ?2 AND dr_acode = ?1 AND _del = 0"
                                       " ORDER BY dr_date, dr_time");
        mo_ = bench::prepare(b_.plain, "SELECT mo_date, mo_sku, mo_desc, mo_qty, mo_price, mo_per, mo_type"
                                       " FROM p_mo WHERE mo_acode = ?1 AND _del = 0 ORDER BY mo_date");
        for (const PlainBlock& block : plain_blocks()) others_.push_back(bench::prepare(b_.plain, block.select));
        th_ = bench::prepare(b_.plain,
                             "SELECT th_tdate, th_type, th_ref, th_desc, th_value, th_ostdg, th_hist FROM p_th"
                             " WHERE th_acode = ?1 AND th_tdate BETWEEN ?2 AND ?3 AND _del = 0"
                             " ORDER BY th_tdate, th_tcode");
    }

    // A new page when fewer than `room` lines are left on this one.
    void room_for(int room) {
        if (out_.pages > 0 && out_.at <= end_ - room) return;
        std::string line = std::move(out_.line);
        out_.flush();
        out_.line.clear();
        out_.put(0, "Bench Trading");
        out_.put(width / 2 - 8, l_.heading_title);
        out_.put(width - 30, today_);
        out_.put(width - 10, "Page" + text::pad_left(std::to_string(++out_.pages), 5));
        out_.page += (out_.pages > 1 ? "\f" : "") + out_.line + "\r\n\r\n";
        out_.at = 2;
        out_.line = std::move(line);
    }
    void emit() {
        room_for(0);
        out_.page += out_.line;
        out_.page += "\r\n";
        out_.line.clear();
        ++out_.at;
    }
    void title(const char* t, std::initializer_list<std::pair<int, const char*>> heads) {
        emit();
        room_for(4);
        out_.put(0, t);
        emit();
        emit();
        for (const auto& [col, h] : heads) out_.put(static_cast<size_t>(col), h);
        emit();
    }
    void bind(sqlite3_stmt* q) {
        sqlite3_bind_text(q, 1, acode_.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_bind_parameter_count(q) > 1) sqlite3_bind_text(q, 2, l_.ledger, -1, SQLITE_STATIC);
    }

    void account() {
        const AccountRows rows = account_rows(a_, l_, caption_);
        room_for(8);
        for (const auto& [left, right] : rows) {
            out_.put(0, left);
            out_.put(49, right);
            emit();
        }
    }
    // The other blocks the report lists (addresses or factors, letters, disputes, ...),
    // each row's columns ten apart.
    void other_blocks() {
        for (sqlite3_stmt* q : others_) {
            title("Other:", {{0, "Column"}});
            bind(q);
            while (sqlite3_step(q) == SQLITE_ROW) {
                for (int k = 0, n = sqlite3_column_count(q); k < n; ++k)
                    out_.put(static_cast<size_t>(10 * k), text::trim(column_text(q, k)));
                emit();
            }
            sqlite3_reset(q);
        }
    }
    void contacts() {
        title("Contacts:", {{0, "Name"}, {20, "Position"}, {40, "Telephone"}, {60, "Mobile"}, {80, "Email"}});
        bind(ct_);
        while (sqlite3_step(ct_) == SQLITE_ROW) {
            for (const auto& [k, col] : {std::pair{0, 0}, {1, 20}, {3, 40}, {5, 60}})
                out_.put(static_cast<size_t>(col), column_text(ct_, k).substr(0, 20));
            out_.put(80, column_text(ct_, 6).substr(0, 35));
            emit();
        }
        sqlite3_reset(ct_);
    }
    void diary() {
        title("Diary:", {{0, "Date"}, {10, "Time"}, {17, "UserID"}, {25, "Type"}, {35, "Brief"}});
        bind(dr_);
        while (sqlite3_step(dr_) == SQLITE_ROW) {
            if (!column_text(dr_, 6).empty()) continue;
            out_.put(0, plain_date(sqlite3_column_int(dr_, 0)));
            out_.put(10, column_text(dr_, 1));
            out_.put(17, column_text(dr_, 2));
            out_.put(25, std::to_string(sqlite3_column_int(dr_, 3)));
            out_.put(35, column_text(dr_, 4));
            emit();
        }
        sqlite3_reset(dr_);
    }
    void stock() {
        title(l_.stock_title, {{0, "Date"}, {10, "SKU"}, {30, "Description"}, {65, "      Quantity"}, {79, "     Cost Each"}});
        bind(mo_);
        while (sqlite3_step(mo_) == SQLITE_ROW) {
            const int kind = sqlite3_column_int(mo_, 6);
            if (kind != l_.kind1 && kind != l_.kind2) continue;
            // Quantity, price and per in hundredths; the price each to the penny.
            const int64_t per = sqlite3_column_int64(mo_, 5) == 0 ? 100 : sqlite3_column_int64(mo_, 5);
            out_.put(0, plain_date(sqlite3_column_int(mo_, 0)));
            out_.put(10, column_text(mo_, 1));
            out_.put(30, column_text(mo_, 2).substr(0, 35));
            out_.put(65, plain_money(-sqlite3_column_int64(mo_, 3)));
            out_.put(79, plain_money(std::llround(static_cast<double>(sqlite3_column_int64(mo_, 4)) * 100 / per)));
            emit();
        }
        sqlite3_reset(mo_);
    }
    // The account's transactions read once by date, each kept for the lists it belongs to,
    // then each list printed.
    void transactions() {
        bind(th_);
        sqlite3_bind_int(th_, 2, from_);
        sqlite3_bind_int(th_, 3, to_);
        while (sqlite3_step(th_) == SQLITE_ROW) {
            const std::string hist = text::trim(column_text(th_, 6));
            for (size_t k = 0; k < kinds_.size(); ++k) {
                if (kinds_[k].empty() ? hist != "H" && hist != "C" : hist != kinds_[k]) continue;
                lists_[k].push_back({sqlite3_column_int(th_, 0), sqlite3_column_int(th_, 1),
                                     text::trim(column_text(th_, 2)), column_text(th_, 3), sqlite3_column_int64(th_, 4),
                                     sqlite3_column_int64(th_, 5)});
            }
        }
        sqlite3_reset(th_);
        for (size_t k = 0; k < lists_.size(); ++k) {
            title(k == 0 ? "All transactions for this account:" : "Other transactions for this account:",
                  {{0, "Date"}, {10, "Type"}, {24, "Ref."}, {l_.desc_col, "Description"},
                   {l_.value_col, "         Value"}, {l_.value_col + 14, "   Outstanding"}});
            for (const Tran& t : lists_[k]) {
                out_.put(0, plain_date(t.date));
                out_.put(10, t.type == 1 ? l_.type_name : "?");
                out_.put(24, t.ref);
                out_.put(static_cast<size_t>(l_.desc_col), t.desc);
                out_.put(static_cast<size_t>(l_.value_col), plain_money(t.value));
                out_.put(static_cast<size_t>(l_.value_col + 14), plain_money(t.outstanding, true));
                emit();
            }
            lists_[k].clear();
        }
    }
    void closing() {
        emit();
        emit();
        out_.put(0, rule_);
        emit();
        emit();
    }

    Books& b_;
    const DetailsBenchLedger& l_;
    sqlite3_stmt *a_ = nullptr, *ct_ = nullptr, *dr_ = nullptr, *mo_ = nullptr, *th_ = nullptr;
    std::vector<sqlite3_stmt*> others_;
    const int from_ = bench::stored_date(Date::from_ymd(2000, 1, 1)), to_ = bench::stored_date(kToday);
    std::vector<std::string> kinds_ = {""};
    std::vector<std::vector<Tran>> lists_;
    const int end_ = l_.end_line(b_.ctx());
    const std::string caption_ = text::pad_right(l_.account_word, 9), rule_ = std::string(width, '-'),
                      today_ = "Date " + plain_date(to_);
    std::string acode_;
    Out out_;
};

inline void whole_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    std::string path;
    {
        PlainWhole plain(b);
        path = plain.path();
        for (auto _ : state)
            if (!plain.run()) return state.SkipWithError("the plain side's file could not be made or written");
    }
    bench::Figures f;
    printed_file_rows(path, f);
    state.counters["transactions"] = static_cast<double>(size());
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::plain(state, "the whole details report", f);
}

inline void memory(benchmark::State& state) {
    const int64_t sizes[] = {std::max<int64_t>(10, transactions_asked() / 10), transactions_asked()};
    for (auto _ : state)
        for (const int64_t n : sizes) {
            const std::string folder = bench::per_process(std::string(details_ledger().folder) + "-" + std::to_string(n));
            rusage used{};
            if (!::in_child(n, [&] { size() = n; Books(folder, true).mark_made(); }, used))
                return state.SkipWithError("the books could not be made");
            const std::string own = (std::filesystem::temp_directory_path() / (folder + "-own")).string();
            const bool printed = ::in_child(n, [&] {
                size() = n;
                Books b(folder, true);
                const bench::Figures f = whole_to_text(b, b.dir + "/details.txt");
                if (f.rows == 0) throw std::runtime_error("nothing printed");
                std::ofstream(own) << ::status_mib("VmHWM:") - ::status_mib("RssFile:") << " " << f.rows << "\n";
            }, used);
            std::filesystem::remove_all(std::filesystem::temp_directory_path() / folder);
            double own_mib = 0;
            long long rows = 0;
            std::ifstream(own) >> own_mib >> rows;
            std::filesystem::remove(own);
            if (!printed) return state.SkipWithError("the report could not be printed");
            const std::string at = std::to_string(n);
            state.counters["maxrss_MiB_" + at] = static_cast<double>(used.ru_maxrss) / 1024.0;
            state.counters["own_MiB_" + at] = own_mib;
            state.counters["rows_" + at] = static_cast<double>(rows);
        }
}

}  // namespace details_bench

#define ACC_DETAILS_BENCHMARKS()                                                                                   \
    BENCHMARK(details_bench::first_ours)                                                                           \
        ->Name("details_first_ours")->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)      \
        ->Iterations(5);                                                                                           \
    BENCHMARK(details_bench::first_plain)                                                                          \
        ->Name("details_first_plain")->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)     \
        ->Iterations(5);                                                                                           \
    ACC_BENCHMARK(details_bench::whole_ours)->Name("details_whole_ours")->Unit(benchmark::kMillisecond)->Iterations(2); \
    ACC_BENCHMARK(details_bench::whole_plain)->Name("details_whole_plain")->Unit(benchmark::kMillisecond)->Iterations(2); \
    ACC_BENCHMARK(details_bench::memory)->Name("details_memory")->Unit(benchmark::kMillisecond)->Iterations(1)
