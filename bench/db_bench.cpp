// Database run time against plain SQLite on the nominal postings table nl_th: its full
// layout and all seven of its orders as src/data declares them, 10^6 records. Each pair
// does the same work in one run; the plain side stores the same values in the same
// columns and indexes the same keys (each order's fields as index columns, dates as
// numbers, which sort as their DTOS text does), so it is the floor this layer sits on.
//
//   build/bench/db_bench
//
// Counters: file_MiB (the database file after the appends, log checkpointed);
// rss_added_MiB and child_cpu_s (peak resident memory a re-index added and its CPU
// time; it runs in a child process so that nothing else the run did counts).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "plain_sqlite.h"
#include "data/tables.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;
using namespace acc::db;

// 10^6 records; ACC_BENCH_ROWS sets fewer for a quick look.
const int kRecords = [] {
    // Unset, non-numeric, zero or negative text makes the test false and leaves 1,000,000. The
    // value is fixed before main runs, so both sides append, seek and mark over the same range
    // 1..kRecords.
    const char* n = std::getenv("ACC_BENCH_ROWS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 1'000'000;
}();
constexpr const char* kTable = "nl_th";

// Right-aligned in 8 characters with leading blanks, so 42 becomes six blanks and "42". Numbers of
// up to 8 digits then sort as text in number order, which the seeks on th_ntran rely on.
std::string right8(long long n) {
    char b[16];
    std::snprintf(b, sizeof b, "%8lld", n);
    return b;
}

const TableDef& layout() {
    // The tables are declared once, on the first call, and the pointer is kept for the run. Both
    // sides walk this one field list, so index j means the same field everywhere below.
    static const TableDef* d = [] {
        data::declare_all_tables();
        return &Layouts::instance().get(kTable);
    }();
    return *d;
}

// One generated field value: text, or a whole number (scaled amount, yyyymmdd date).
struct Cell {
    // For a text field, padded with blanks to the field's width by make_row.
    std::string text;
    // For the other types. An amount is held in units of its last decimal, and 0 in a date field
    // means a blank date.
    long long num = 0;
};

// Day 0 is 2025-01-01, giving 20250101; day 40 is 2025-02-10, giving 20250210. In this form dates
// compare as plain integers in calendar order.
int ymd_of(int day) {
    Date d = Date::from_ymd(2025, 1, 1).add_days(day);
    int y, m, dd;
    d.ymd(y, m, dd);
    return y * 10000 + m * 100 + dd;
}

// The values of leg i: 200 accounts, groups of three legs, two years of dates, a third
// of the legs with a tax role, half of those reported.
void make_row(int i, std::vector<Cell>& row) {
    const TableDef& def = layout();
    row.resize(def.fields.size());
    // The largest day, 699, falls on 2026-12-01, so the dates stay within 2025 and 2026. The
    // th_year test below depends on that, as it knows just these two years.
    int tdate = ymd_of(i % 700);
    for (size_t j = 0; j < def.fields.size(); ++j) {
        const FieldDef& f = def.fields[j];
        Cell& c = row[j];
        // The caller passes the same row for each leg, so what the last leg left must be cleared
        // first. A field that no branch names then ends up blank or zero.
        c.num = 0;
        c.text.clear();
        const std::string& n = f.name;
        // Leg 7 as an example: day 7 gives th_tdate 20250108, th_post is 7/3+1 = 3, th_period is "
        // 1", and th_source takes two characters from position 7%5*2 = 4, "JN". Being odd, it has
        // debit 0 and credit 125*7 = 875, which is 8.75.
        if (n == "th_ntran") c.text = right8(i);
        else if (n == "th_post") c.text = right8(i / 3 + 1);
        else if (n == "th_ncode") c.text = "NC" + std::to_string(1000 + (i * 7919) % 200);
        else if (n == "th_year") c.text = tdate / 10000 == 2025 ? "2025" : "2026";
        else if (n == "th_period") c.text = right8(tdate / 100 % 100).substr(6);
        else if (n == "th_desc") c.text = "Posting " + std::to_string(i) + " of the day book";
        else if (n == "th_source") c.text = std::string("SIPIJNCBSC").substr(i % 5 * 2, 2);
        else if (n == "th_tcode") c.text = right8(i / 2);
        else if (n == "th_taxed") c.text = i % 3 == 0 ? "Y" : "";
        else if (n == "th_txtype") c.text = i % 3 == 0 ? "G" : "";
        else if (n == "th_curr") c.text = "GBP";
        else if (n == "th_cwho") c.text = "ADMIN";
        else if (n == "th_ptime") c.text = "09:30";
        else if (n == "th_log") c.text = "Posted";
        else if (n == "th_tdate" || n == "th_pdate") c.num = tdate;
        else if (n == "th_taxrep") c.num = i % 6 == 0 ? ymd_of(i % 700 + 40) : 0;
        else if (n == "th_debit" || n == "th_cdebit") c.num = i % 2 ? 0 : 125 * (i % 1000);
        else if (n == "th_credit" || n == "th_ccredit") c.num = i % 2 ? 125 * (i % 1000) : 0;
        // Every other text stays blank, every other number and date zero.
        if (f.type == FieldType::Text && c.text.size() < static_cast<size_t>(f.width)) c.text.resize(f.width, ' ');
    }
}

// Turns a generated cell into what the engine's append takes, where the plain side binds the cell
// as it is. An amount of 875 with two decimals becomes 8.75, and 20250108 is split into 2025, 1
// and 8. A date of 0 becomes a blank Date and is not split.
Value value_of(const FieldDef& f, const Cell& c) {
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: return Value(c.text);
    case FieldType::Number: return Value(Decimal::from_scaled(c.num, f.decimals));
    case FieldType::Date:
        return c.num ? Value(Date::from_ymd(static_cast<int>(c.num / 10000), static_cast<int>(c.num / 100 % 100),
                                            static_cast<int>(c.num % 100)))
                     : Value(Date{});
    default: return Value(static_cast<int64_t>(c.num));
    }
}

// Decides the column type in the plain schema, which member of a Cell is bound and which member of
// a PlainRow is filled. These have to agree, so they all ask here.
bool is_text(const FieldDef& f) { return f.type == FieldType::Text || f.type == FieldType::Memo; }

// The plain table: the same columns; each order's index on the fields its key joins.
std::string plain_schema() {
    const TableDef& def = layout();
    // An INTEGER PRIMARY KEY is SQLite's own row number, so an insert that leaves _recno out
    // numbers the rows from 1 in an empty table. _del is left out of the inserts too and takes its
    // default 0.
    std::string sql = "CREATE TABLE t (_recno INTEGER PRIMARY KEY, _del INTEGER NOT NULL DEFAULT 0";
    for (auto& f : def.fields) sql += ", " + f.name + (is_text(f) ? " TEXT" : " INTEGER");
    return sql + ");";
}

// "th_ncode+DTOS(th_tdate)" -> "th_ncode,th_tdate"
std::string plain_columns(const std::string& key) {
    std::string cols, term;
    auto flush = [&] {
        // Drops the five characters of "DTOS(" and the closing bracket: "DTOS(th_tdate)" has 14
        // characters, so 14-6 = 8 are kept from position 5, "th_tdate".
        if (term.starts_with("DTOS(")) term = term.substr(5, term.size() - 6);
        // A key term that is not a bare field, or DTOS of one, stops the run. Otherwise the plain
        // table would be timed with a different index from the engine's.
        if (layout().field_index(term) < 0) throw std::logic_error("no plain form for the key " + key);
        cols += (cols.empty() ? "" : ",") + term;
        term.clear();
    };
    for (char c : key) {
        if (c == '+') flush();
        else term += c;
    }
    // No plus sign follows the last term, so it is still pending when the loop ends.
    flush();
    return cols;
}

std::string plain_indexes() {
    std::string sql;
    const auto& keys = layout().index_keys;
    // The indexes are named t1, t2 and so on in the layout's order, so t1 belongs to order 1.
    // BM_Reindex_Plain drops them by these names.
    for (size_t k = 0; k < keys.size(); ++k)
        sql += "CREATE INDEX t" + std::to_string(k + 1) + " ON t(" + plain_columns(keys[k]) + ");";
    return sql;
}

std::string plain_select() {
    // _recno comes first, which puts field j in result column j+1. read_plain counts on that
    // offset.
    std::string s = "SELECT _recno";
    for (auto& f : layout().fields) s += "," + f.name;
    return s + " FROM t";
}

void run_sql(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    // sqlite3_exec runs each statement in the string in turn, so a whole schema or a drop and
    // rebuild can go in one call. It stops at the first error.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The message belongs to SQLite and must be released with sqlite3_free, so it is copied
        // before the throw.
        std::string m = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(m + " in " + sql.substr(0, 60));
    }
}

// A plain program's copy of a record: every column into its own variable.
struct PlainRow {
    // Both vectors have one place for each field of the layout. Field j uses the place in text or
    // in num that its type calls for, and the other place is unused.
    std::vector<std::string> text;
    std::vector<long long> num;
};

void read_plain(sqlite3_stmt* s, PlainRow& r) {
    const TableDef& def = layout();
    r.text.resize(def.fields.size());
    r.num.resize(def.fields.size());
    for (size_t j = 0; j < def.fields.size(); ++j) {
        int col = static_cast<int>(j) + 1;
        if (is_text(def.fields[j])) {
            // The text is fetched before its length, because sqlite3_column_bytes reports the size
            // of the form the last fetch left. A NULL gives a null pointer and length 0, which
            // becomes an empty string.
            auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            r.text[j].assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, col)));
        } else {
            r.num[j] = sqlite3_column_int64(s, col);
        }
    }
}

long long file_bytes(const std::string& path) {
    // With an error code passed in, a file that cannot be measured counts as 0 bytes and does not
    // throw out of the benchmark.
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<long long>(n);
}

// Owns both databases, in two subfolders of one temp folder named after the process. The
// benchmarks share it, so what the appends write is what the later seeks, scans, marks and
// re-indexes work on.
struct Fixture {
    std::string dir;
    std::unique_ptr<Environment> env;
    std::unique_ptr<DataSession> ds;
    sqlite3* plain = nullptr;

    Fixture() {
        dir = (std::filesystem::temp_directory_path() / ("acc-db-bench-" + std::to_string(getpid()))).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/ours");
        std::filesystem::create_directories(dir + "/plain");
        // The environment must exist before the table can be created in it, and the table must
        // exist before the session opens it.
        open_ours();
        env->database(Folder::Data).create_table(layout());
        ds->open(kTable);
        plain = bench::open_like_engine(dir + "/plain/plain.db");
        run_sql(plain, plain_schema() + plain_indexes());
    }
    ~Fixture() {
        // The session was built on the environment, so it goes first. Both databases are closed
        // before their folder is removed.
        ds.reset();
        env.reset();
        sqlite3_close(plain);
        std::filesystem::remove_all(dir);
    }
    void open_ours() {
        env = std::make_unique<Environment>(Folders{dir + "/ours", dir + "/ours", dir + "/ours"});
        ds = std::make_unique<DataSession>(*env);
    }
    // Looks the cursor up on each call. BM_Reindex_Ours closes and reopens the table, so a
    // reference taken before that must not be used after it.
    Cursor& ours() { return ds->get(kTable); }
    std::string ours_file() const { return dir + "/ours/" + database_file_name; }
    std::string plain_file() const { return dir + "/plain/plain.db"; }
};

Fixture& fx() {
    // Built by the first benchmark that asks, before its timed loop, and destroyed at normal
    // program exit, which is when the temp folder goes.
    static Fixture f;
    return f;
}

void count_file(benchmark::State& state, sqlite3* db, const std::string& path) {
    // Moves what is still in the write-ahead log into the database file and empties the log.
    // Without it the file's size would miss pages not yet moved.
    run_sql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    state.counters["file_MiB"] = static_cast<double>(file_bytes(path)) / (1 << 20);
}

// What a side's table holds, for the check: its live records, their debits and marked legs.
bench::Figures written(sqlite3* db, const std::string& table) {
    // Gives one row, so a mismatch shows all its values. The total of _recno over the marked legs
    // tells which legs are marked as well as how many: marks on 2 and 5 total 7, on 2 and 6 total
    // 8. trim makes a blank-padded mark count as none.
    return bench::rows_of(db, "SELECT count(*), total(th_debit), total(th_credit), count(DISTINCT th_ntran), "
                              "sum(trim(th_rwho) <> ''), total(CASE WHEN trim(th_rwho) <> '' THEN _recno END) FROM " +
                                  table + " WHERE _del = 0");
}

// The legs the first of a run's seeks find, for the check: their numbers and debits.
constexpr int kSeeksChecked = 100;

void BM_Append_Ours(benchmark::State& state) {
    Cursor& c = fx().ours();
    const TableDef& def = layout();
    std::vector<Cell> row;
    std::vector<Assignment> values(def.fields.size());
    for (auto _ : state) {
        // One transaction spans all the appends, matching the BEGIN and COMMIT of the plain side.
        // Making the row is inside the timed loop on both sides, so its cost falls on each.
        Transaction t(c.database());
        for (int i = 1; i <= kRecords; ++i) {
            make_row(i, row);
            for (size_t j = 0; j < def.fields.size(); ++j) values[j] = {def.fields[j].name, value_of(def.fields[j], row[j])};
            c.append(values);
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    count_file(state, c.database().handle(), fx().ours_file());
    bench::ours(state, "records appended", written(c.database().handle(), kTable));
}

void BM_Append_Plain(benchmark::State& state) {
    sqlite3* db = fx().plain;
    const TableDef& def = layout();
    std::string sql = "INSERT INTO t (", marks;
    // Builds the column list and its markers side by side; three fields give "?,?,?". Parameters
    // count from 1, so field j is bound at j+1.
    for (size_t j = 0; j < def.fields.size(); ++j) {
        sql += (j ? "," : "") + def.fields[j].name;
        marks += j ? ",?" : "?";
    }
    sqlite3_stmt* s;
    sqlite3_prepare_v2(db, (sql + ") VALUES (" + marks + ")").c_str(), -1, &s, nullptr);
    std::vector<Cell> row;
    for (auto _ : state) {
        run_sql(db, "BEGIN");
        for (int i = 1; i <= kRecords; ++i) {
            make_row(i, row);
            for (size_t j = 0; j < def.fields.size(); ++j) {
                int col = static_cast<int>(j) + 1;
                if (is_text(def.fields[j]))
                    sqlite3_bind_text(s, col, row[j].text.data(), static_cast<int>(row[j].text.size()), SQLITE_TRANSIENT);
                else sqlite3_bind_int64(s, col, row[j].num);
            }
            sqlite3_step(s);
            // A stepped statement must be reset before it takes new values. Old bindings survive
            // the reset, but the loop binds each column again for the next leg.
            sqlite3_reset(s);
        }
        run_sql(db, "COMMIT");
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kRecords);
    count_file(state, db, fx().plain_file());
    bench::plain(state, "records appended", written(db, "t"));
}

// A leg by its number (order 2), every field read.
void BM_Seek_Ours(benchmark::State& state) {
    Cursor& c = fx().ours();
    // Order 2 is keyed on th_ntran, so the seek text has to be in the right8 form that make_row
    // stored.
    c.set_order(2);
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> pick(1, kRecords);
    bench::Figures found;
    // An untimed pass that collects the figures for the check. Its length is fixed, so the figures
    // do not depend on how many iterations the timed loop gets, which can differ between the
    // sides.
    for (int i = 0; i < kSeeksChecked; ++i)
        if (c.seek(right8(pick(rng)))) found.row(text::trim(c.text("th_ntran")), c.number("th_debit").scaled_int64(2));
    // Starts the sequence again, so the timed seeks begin with the same numbers on both sides.
    rng.seed(1);
    for (auto _ : state) {
        bool f = c.seek(right8(pick(rng)));
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(c.record());
    }
    state.SetItemsProcessed(state.iterations());
    bench::ours(state, "seeks", found);
}

void BM_Seek_Plain(benchmark::State& state) {
    sqlite3* db = fx().plain;
    sqlite3_stmt* s;
    // Takes the first live record at or after the key, with ties in record order. Each number from
    // 1 to kRecords was appended, so the record found is the one asked for. The index on th_ntran
    // already ends in the row number, so no sort is needed.
    sqlite3_prepare_v2(db, (plain_select() + " WHERE _del=0 AND th_ntran>=? ORDER BY th_ntran,_recno LIMIT 1").c_str(),
                       -1, &s, nullptr);
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> pick(1, kRecords);
    PlainRow r;
    const int ntran = layout().field_index("th_ntran"), debit = layout().field_index("th_debit");
    bench::Figures found;
    for (int i = 0; i < kSeeksChecked; ++i) {
        std::string code = right8(pick(rng));
        // The length 8 is what right8 gives for any number up to 99,999,999.
        sqlite3_bind_text(s, 1, code.data(), 8, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
            read_plain(s, r);
            // The plain column holds the amount in hundredths, the same form as scaled_int64(2) on
            // the other side, so 8.75 is 875 in both.
            found.row(text::trim(r.text[ntran]), r.num[debit]);
        }
        sqlite3_reset(s);
    }
    rng.seed(1);
    for (auto _ : state) {
        std::string code = right8(pick(rng));
        sqlite3_bind_text(s, 1, code.data(), 8, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) read_plain(s, r);
        benchmark::DoNotOptimize(r);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations());
    bench::plain(state, "seeks", found);
}

// Every leg in order 1 (account, year, period, date), every field read.
void BM_Scan_Ours(benchmark::State& state) {
    Cursor& c = fx().ours();
    c.set_order(1);
    bench::Figures scanned;
    for (auto _ : state) {
        Decimal total;
        int64_t n = 0;
        // A false from go_top skips the loop altogether, so an empty table gives a count and total
        // of 0.
        for (bool ok = c.go_top(); ok; ok = c.skip(1)) {
            total += c.number("th_debit");
            ++n;
        }
        benchmark::DoNotOptimize(total);
        state.SetItemsProcessed(state.items_processed() + n);
        // Overwritten on each pass, so the last pass is the one compared. Rows are counted without
        // their fields, which leaves the count and the debit total to show a difference.
        scanned = bench::Figures{}.count(n).add("debit", static_cast<long long>(total.scaled_int64(2)));
    }
    bench::ours(state, "the scan", scanned);
}

void BM_Scan_Plain(benchmark::State& state) {
    sqlite3* db = fx().plain;
    sqlite3_stmt* s;
    // Order 1 is the first entry of index_keys. Adding _recno to the sort below puts legs with
    // equal keys in record order.
    std::string order = plain_columns(layout().index_keys[0]);
    sqlite3_prepare_v2(db, (plain_select() + " WHERE _del=0 ORDER BY " + order + ",_recno").c_str(), -1, &s, nullptr);
    int debit = layout().field_index("th_debit");
    PlainRow r;
    bench::Figures scanned;
    for (auto _ : state) {
        long long total = 0;
        int64_t n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            // Copies out every column although the total needs one, so that the pass does the work
            // of reading whole records.
            read_plain(s, r);
            total += r.num[debit];
            ++n;
        }
        // Takes the finished statement back to its start, so the next iteration scans from the
        // first row.
        sqlite3_reset(s);
        benchmark::DoNotOptimize(total);
        state.SetItemsProcessed(state.items_processed() + n);
        scanned = bench::Figures{}.count(n).add("debit", total);
    }
    sqlite3_finalize(s);
    bench::plain(state, "the scan", scanned);
}

// Each batch is one transaction. Legs are picked with repeats, and each pick flips the mark, so a
// leg picked twice ends as it began and one picked three times ends changed.
constexpr int kReplaceBatch = 10'000;

// Reconciling legs: a random leg read, its reconciliation mark written.
void BM_Replace_Ours(benchmark::State& state) {
    Cursor& c = fx().ours();
    // The same seed as in BM_Replace_Plain. The final marks depend on the whole sequence of picks,
    // so the seed, the batch size and the number of batches must match on both sides.
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> pick(1, kRecords);
    for (auto _ : state) {
        Transaction t(c.database());
        for (int i = 0; i < kReplaceBatch; ++i) {
            c.go(pick(rng));
            c.replace("th_rwho", c.trimmed("th_rwho").empty() ? "ADMIN" : "");
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kReplaceBatch);
    bench::ours(state, "reconciliation marks", written(c.database().handle(), kTable));
}

void BM_Replace_Plain(benchmark::State& state) {
    sqlite3* db = fx().plain;
    sqlite3_stmt *sel, *upd;
    sqlite3_prepare_v2(db, (plain_select() + " WHERE _recno=?").c_str(), -1, &sel, nullptr);
    sqlite3_prepare_v2(db, "UPDATE t SET th_rwho=? WHERE _recno=?", -1, &upd, nullptr);
    int rwho = layout().field_index("th_rwho");
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> pick(1, kRecords);
    PlainRow r;
    for (auto _ : state) {
        run_sql(db, "BEGIN");
        for (int i = 0; i < kReplaceBatch; ++i) {
            int id = pick(rng);
            sqlite3_bind_int(sel, 1, id);
            if (sqlite3_step(sel) == SQLITE_ROW) read_plain(sel, r);
            sqlite3_reset(sel);
            // The plain table keeps the padding, so an unmarked leg reads as six blanks and the
            // comparison is with the full stored text. The new mark is written padded to the same
            // six characters.
            std::string mark = r.text[rwho] == "      " ? "ADMIN " : "      ";
            sqlite3_bind_text(upd, 1, mark.data(), 6, SQLITE_TRANSIENT);
            sqlite3_bind_int(upd, 2, id);
            sqlite3_step(upd);
            sqlite3_reset(upd);
        }
        run_sql(db, "COMMIT");
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    state.SetItemsProcessed(state.iterations() * kReplaceBatch);
    bench::plain(state, "reconciliation marks", written(db, "t"));
}

struct ChildCost {
    // The child's peak resident memory less what it already held when it started, so pages
    // inherited from the parent are not counted as added.
    double rss_added_mib = 0;
    double cpu_s = 0;
};

// Runs `work` in a child process: the peak resident memory it added and its CPU time.
ChildCost in_child(const std::function<void()>& work) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        long pages = 0, resident = 0;
        // The first two numbers of statm are the total and the resident size in pages. With
        // 4096-byte pages, 25,600 resident pages make 100 MiB.
        std::ifstream("/proc/self/statm") >> pages >> resident;
        double start = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
        // Stays -1 unless the work finishes, which is how the parent learns of a failure.
        double added = -1;
        try {
            work();
            struct rusage ru {};
            getrusage(RUSAGE_SELF, &ru);
            // Linux reports ru_maxrss in KiB, so 262,144 is 256 MiB; less a start of 100 MiB, 156
            // is sent back.
            added = static_cast<double>(ru.ru_maxrss) / 1024 - start;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        (void)!write(fds[1], &added, sizeof added);
        // Leaves without running the destructors of static objects. A normal exit would run the
        // child's copy of the Fixture destructor and delete the temp folder the parent is still
        // using.
        _exit(0);
    }
    // The parent must close its own write end. If the child died before writing, read would
    // otherwise wait for ever; this way it meets the end of the pipe and added stays -1.
    close(fds[1]);
    double added = -1;
    (void)!read(fds[0], &added, sizeof added);
    close(fds[0]);
    int status = 0;
    struct rusage ru {};
    // Collects the ended child and its own resource use, so the CPU time is that of this child
    // alone.
    wait4(pid, &status, 0, &ru);
    if (added < 0) throw std::runtime_error("the re-index failed");
    // Seconds plus millionths: 2 s and 500,000 us make 2.5. User and system time are added
    // together.
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return ChildCost{added, secs(ru.ru_utime) + secs(ru.ru_stime)};
}

void count_child(benchmark::State& state, const ChildCost& c) {
    state.counters["rss_added_MiB"] = c.rss_added_mib;
    state.counters["child_cpu_s"] = c.cpu_s;
}

// What the re-index leaves, for the check: the table's records and its indexes (one per order).
bench::Figures in_order(sqlite3* db, const std::string& table) {
    // Compares the number of indexes and not their names, which differ between the sides. Indexes
    // SQLite makes by itself have a NULL sql and are left out.
    return written(db, table).add("indexes", bench::rows_of(db, "SELECT name FROM sqlite_master WHERE type = 'index' "
                                                                "AND sql IS NOT NULL AND tbl_name = '" + table + "'").rows);
}

// Every order rebuilt from the records, with exclusive use.
void BM_Reindex_Ours(benchmark::State& state) {
    Fixture& f = fx();
    // The parent gives up the table so that the child can open it for exclusive use.
    f.ds->close(kTable);
    ChildCost cost;
    for (auto _ : state) {
        cost = in_child([&] {
            // The child opens an environment of its own, because an SQLite connection must not be
            // carried across a fork.
            Environment env(Folders{f.dir + "/ours", f.dir + "/ours", f.dir + "/ours"});
            DataSession s(env);
            s.exclusive = true;
            // A non-empty result is turned into an exception, which in_child catches in the child
            // and raises again in the parent as a failed re-index.
            if (!s.open(kTable).reindex().empty()) throw std::runtime_error("an order failed");
        });
    }
    // The check below goes through ours(), which needs the table open in this session again.
    f.ds->open(kTable);
    count_child(state, cost);
    state.SetItemsProcessed(state.iterations() * kRecords);
    bench::ours(state, "the re-index", in_order(f.ours().database().handle(), kTable));
}

void BM_Reindex_Plain(benchmark::State& state) {
    Fixture& f = fx();
    ChildCost cost;
    for (auto _ : state) {
        cost = in_child([&] {
            sqlite3* db = bench::open_like_engine(f.plain_file());
            std::string drop;
            for (size_t k = 1; k <= layout().index_keys.size(); ++k) drop += "DROP INDEX t" + std::to_string(k) + ";";
            // Takes the write lock at the start and does the drops and rebuilds in one
            // transaction, so other connections see either all the old indexes or all the new
            // ones.
            run_sql(db, "BEGIN IMMEDIATE;" + drop + plain_indexes() + "COMMIT");
            sqlite3_close(db);
        });
    }
    count_child(state, cost);
    state.SetItemsProcessed(state.iterations() * kRecords);
    bench::plain(state, "the re-index", in_order(f.plain, "t"));
}

}  // namespace

// Appends first (they fill the tables the others read), once each.
ACC_BENCHMARK(BM_Append_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
// A second iteration would append the same legs again and double the table, so the count is fixed
// at 1.
ACC_BENCHMARK(BM_Append_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Seek_Ours)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_Seek_Plain)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_Scan_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Scan_Plain)->Unit(benchmark::kMillisecond);
// (as many batches on each side, so that both mark the same legs)
ACC_BENCHMARK(BM_Replace_Ours)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Replace_Plain)->Iterations(5)->Unit(benchmark::kMillisecond);
// Runs after the marks are written, so the figures compared here include them.
ACC_BENCHMARK(BM_Reindex_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Reindex_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);

ACC_BENCH_MAIN()
