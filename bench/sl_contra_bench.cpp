// The contra of a customer with 10^3 open items, side by side with plain SQLite doing the
// same reads and writes on the same kind of file: the first screen of the item list (the
// window's page of 10 rows, read from the index as the list reads it; under 100 ms), and
// a contra of every item posted in one transaction (within 2x).
//
//   build/bench/sl_contra_bench                 (ACC_BENCH_CONTRA_ITEMS=200 for a quick look)
//
// The contra: both sides read the customer, the supplier and every item again, take the
// posting group and the sales and purchase codes, append the purchase and the sales
// contra, move both balances, settle each item in full (its outstanding amount, status,
// last allocation date and log line, one allocation row; the contra's once, with a line
// per item) and post the debtors and creditors legs. The engine also locks the
// customer, the supplier and each item; the plain side takes no record lock. Each side's
// statements are prepared before its timing: the plain side's in its constructor, the
// engine's by the same contra run once before and rolled back.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/procs/index_pages.h"
#include "posting_books.h"
#include "purchase/pl_contra.h"

namespace {

using namespace acc;

const int kItems = bench::size_asked("ACC_BENCH_CONTRA_ITEMS", 1'000);
constexpr int kScreen = 10;

std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
Decimal amount(int64_t i) { return Decimal::from_scaled(1000 + (i * 37) % 99991, 2); }
Date item_date(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 3), 1 + static_cast<int>(i % 28)); }
const Date kDate = Date::from_ymd(2025, 3, 14);
const std::string kCustomer = code8(1), kSupplier = code8(1);

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::string debtors, creditors;
    std::vector<purchase::ContraItem> items;

    Engine() : PostingBooks(bench::per_process("acc-sl-contra-ours")) {
        auto& data = app->environment().database(db::Folder::Data);
        for (const char* t : {"sl_ac", "sl_th", "sl_ta", "pl_ac", "pl_th", "pl_ta"})
            data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        debtors = account("1100", "N", 1);
        creditors = account("2100", "N", 2);
        open_year();
        company.app_prds = frame::account_periods(ctx());
        app->set_company_for_test(company);
        for (const char* t : {"sl_ac", "sl_th", "pl_ac"}) ds->open(t);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::sl_debtors_control);
        st.replace("st_str", Value(debtors));
        st.go(data::ac_st::pl_creditors_control);
        st.replace("st_str", Value(creditors));
        st.go(data::counter::sl_transaction);
        st.replace("st_num", Value(Decimal(kItems + 1)));
        st.go(data::counter::pl_transaction);
        st.replace("st_num", Value(Decimal(1)));
        Decimal owed;
        db::Cursor& th = ds->get("sl_th");
        for (int64_t i = 0; i < kItems; ++i) {
            const std::string code = code8(i + 1);
            th.append({{"th_tcode", Value(code)}, {"th_acode", Value(kCustomer)}, {"th_type", Value(Decimal(1))},
                       {"th_hist", Value("C")}, {"th_tdate", Value(item_date(i))}, {"th_ref", Value("INV" + std::to_string(i))},
                       {"th_value", Value(amount(i))}, {"th_cvalue", Value(amount(i))}, {"th_ostdg", Value(amount(i))},
                       {"th_curr", Value("GBP")}});
            items.push_back({code, amount(i)});
            owed += amount(i);
        }
        ds->get("sl_ac").append({{"ac_acode", Value(kCustomer)}, {"ac_accno", Value("FENWICK")},
                                 {"ac_name", Value("Fenwick")}, {"ac_status", Value(Decimal(1))},
                                 {"ac_balance", Value(owed)}});
        ds->get("pl_ac").append({{"ac_acode", Value(kSupplier)}, {"ac_accno", Value("PAPER")}, {"ac_name", Value("Paper")}});
    }
    // The first screen of the list, as the window reads it: code and amount of each row.
    bench::Figures first_screen() {
        frame::IndexPages pages(kScreen, {"th_ostdg", "th_tcode", "th_tdate", "th_type", "th_ref"});
        pages.reset({kCustomer + "C"});
        db::Cursor& th = ds->get("sl_th");
        th.set_order(data::sl_th::by_account_history);
        bench::Figures f;
        for (const std::string& row : pages.read(th, 0, [](db::Cursor& r) -> std::optional<std::string> {
                 if (!(r.number("th_ostdg") > 0)) return std::nullopt;
                 return r.text("th_tcode") + " " + r.number("th_ostdg").to_string(2);
             }))
            f.row(row);
        return f;
    }
    // The statements of the contra prepared before the timing, as the plain side prepares
    // its own in its constructor: the same contra run once and rolled back, leaving the
    // books as they were.
    void warm_up() {
        db::Transaction undone(app->environment().database(db::Folder::Data));
        contra();
    }
    [[gnu::noinline]] void contra() {  // its own frame, for instruction counts
        auto r = purchase::pl_contra_save(ctx(), {.side = purchase::ContraSide::sales, .customer = kCustomer,
                                                  .supplier = kSupplier, .date = kDate, .sales_desc = "Set off",
                                                  .purchase_desc = "Set off", .items = items});
        if (!r) throw std::runtime_error(r.reason());
    }
    bench::Figures ledgers() {
        return written()
            .add("sales", rows_of("SELECT count(*), total(th_value), total(th_ostdg), total(th_hist = 'H') FROM sl_th"
                                  " WHERE _del = 0"))
            .add("purchases", rows_of("SELECT count(*), total(th_value), total(th_ostdg) FROM pl_th WHERE _del = 0"))
            .add("allocations", rows_of("SELECT count(*), total(ta_value) FROM sl_ta WHERE _del = 0"))
            .add("balances", rows_of("SELECT (SELECT total(ac_balance) FROM sl_ac WHERE _del = 0),"
                                     " (SELECT total(ac_balance) FROM pl_ac WHERE _del = 0)"));
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPoster {
    sqlite3_stmt *page, *customer, *supplier, *setting, *item, *sused, *pused, *pheader, *sheader, *sbalance, *pbalance,
        *settle, *allocation;

    Plain() : PlainPoster(bench::per_process("acc-sl-contra-plain"), {"1100", "2100"}, {leg_slot, group_slot, 1, 51}, false) {
        const char* th = " (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, descr TEXT,"
                         " value INTEGER, cvalue INTEGER, ostdg INTEGER, curr TEXT, dept TEXT, nlpost TEXT, xacnt TEXT,"
                         " xtran TEXT, ldate INTEGER, log TEXT, cdate INTEGER, ctime TEXT, cwho TEXT, source INTEGER,"
                         " notes TEXT);";
        exec(("CREATE TABLE sac (acode TEXT, accno TEXT, name TEXT, status INTEGER, dept TEXT, balance INTEGER);"
              "CREATE INDEX sac1 ON sac(accno); CREATE INDEX sac2 ON sac(acode);"
              "CREATE TABLE pac (acode TEXT, accno TEXT, name TEXT, dept TEXT, balance INTEGER);"
              "CREATE INDEX pac1 ON pac(accno); CREATE INDEX pac2 ON pac(acode);"
              "CREATE TABLE sst (slot INTEGER PRIMARY KEY, str TEXT);"
              "CREATE TABLE sth" + std::string(th) + "CREATE TABLE pth" + th +
              "CREATE INDEX sth1 ON sth(acode, hist, tdate, tcode); CREATE INDEX sth2 ON sth(tcode);"
              "CREATE INDEX sth3 ON sth(tdate, type, ref, tcode, hist, acode, value); CREATE INDEX sth4 ON sth(hist, tdate, tcode);"
              "CREATE INDEX sth5 ON sth(acode, tdate, tcode);"
              "CREATE INDEX pth1 ON pth(acode, hist, tdate, ref); CREATE INDEX pth2 ON pth(tcode);"
              "CREATE INDEX pth3 ON pth(tdate, type, ref, hist, tcode, acode, dept, value); CREATE INDEX pth4 ON pth(ldate);"
              "CREATE INDEX pth5 ON pth(acode, tdate, tcode);"
              "CREATE TABLE sta (tcode TEXT, atran TEXT, tdate INTEGER, date INTEGER, cdate INTEGER, value INTEGER,"
              " who TEXT); CREATE INDEX sta1 ON sta(tcode, date); CREATE INDEX sta2 ON sta(atran, date);"
              "INSERT INTO sst VALUES (4, '       1'), (5, ''), (54, '       2'), (55, '');")
                 .c_str());
        exec("UPDATE st SET num = 1 WHERE slot = 1");
        exec("BEGIN");
        sqlite3_stmt* add = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 1, ?3, ?4, '', ?5, ?5, ?5, 'GBP', '', '', '', '',"
                                 " NULL, '', 0, '', '', 1, '')");
        long long owed = 0;
        for (int64_t i = 0; i < kItems; ++i) {
            text(add, 1, code8(i + 1));
            text(add, 2, kCustomer);
            sqlite3_bind_int64(add, 3, std::stoll(item_date(i).dtos()));
            text(add, 4, "INV" + std::to_string(i));
            sqlite3_bind_int64(add, 5, amount(i).scaled_int64(2));
            step(add);
            owed += amount(i).scaled_int64(2);
        }
        sqlite3_finalize(add);
        exec(("INSERT INTO sac VALUES ('" + kCustomer + "', 'FENWICK', 'Fenwick', 1, '', " + std::to_string(owed) +
              "); INSERT INTO pac VALUES ('" + kSupplier + "', 'PAPER', 'Paper', '', 0);"
              "UPDATE st SET num = " + std::to_string(kItems + 1) + " WHERE slot = 1;")
                 .c_str());
        exec("COMMIT");
        page = prep("SELECT tcode, ostdg FROM sth WHERE acode = ?1 AND hist = 'C' AND ostdg > 0"
                    " ORDER BY acode, hist, tdate, tcode LIMIT 11");
        customer = prep("SELECT accno, status, dept, balance FROM sac WHERE acode = ?");
        supplier = prep("SELECT accno, dept, balance FROM pac WHERE acode = ?");
        setting = prep("SELECT str FROM sst WHERE slot = ?");
        item = prep("SELECT acode, hist, ostdg, type, tdate, ldate, log FROM sth WHERE tcode = ?");
        sused = prep("SELECT 1 FROM sth WHERE tcode = ? LIMIT 1");
        pused = prep("SELECT 1 FROM pth WHERE tcode = ? LIMIT 1");
        pheader = prep("INSERT INTO pth VALUES (?1, ?2, 'C', 9, 20250314, 'FENWICK', 'Set off', ?3, ?3, ?3, 'GBP', '',"
                       " ?4, ?5, ?6, NULL, '', 20250314, '10:30', 'BENCH', 0, '')");
        sheader = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 9, 20250314, 'PAPER', 'Set off', ?3, ?3, ?3, 'GBP', '',"
                       " ?4, ?5, ?6, NULL, '', 20250314, '10:30', 'BENCH', 1, '')");
        sbalance = prep("UPDATE sac SET balance = balance + ?1 WHERE acode = ?2");
        pbalance = prep("UPDATE pac SET balance = balance + ?1 WHERE acode = ?2");
        settle = prep("UPDATE sth SET ostdg = ?1, hist = ?2, ldate = 20250314, log = log || ?3 WHERE tcode = ?4");
        allocation = prep("INSERT INTO sta VALUES (?1, ?2, 20250314, 20250314, 20250314, ?3, 'BENCH')");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {page, customer, supplier, setting, item, sused, pused, pheader, sheader, sbalance, pbalance,
                                settle, allocation})
            sqlite3_finalize(s);
    }
    bench::Figures first_screen() {
        bench::Figures f;
        text(page, 1, kCustomer);
        for (int n = 0; sqlite3_step(page) == SQLITE_ROW; ++n)
            if (n < kScreen)
                f.row(reinterpret_cast<const char*>(sqlite3_column_text(page, 0)) + std::string(" ") +
                      Decimal::from_scaled(sqlite3_column_int64(page, 1), 2).to_string(2));
        sqlite3_reset(page);
        return f;
    }
    [[gnu::noinline]] void contra() {  // its own frame, for instruction counts
        begin();
        for (sqlite3_stmt* s : {customer, supplier}) {
            text(s, 1, kCustomer);
            step(s);
        }
        for (int slot : {4, 5, 54, 55}) {
            sqlite3_bind_int(setting, 1, slot);
            step(setting);
        }
        // Every item read again, as the engine does under its locks.
        long long total = 0;
        for (int64_t i = 0; i < kItems; ++i) {
            text(item, 1, code8(i + 1));
            sqlite3_step(item);
            if (sqlite3_column_int64(item, 2) != amount(i).scaled_int64(2)) throw std::runtime_error("item changed");
            sqlite3_reset(item);
            total += amount(i).scaled_int64(2);
        }
        const std::string group = next_group();
        const std::string sales = next_code(1, sused), purchase = next_code(51, pused);
        const Decimal t = Decimal::from_scaled(total, 2);
        text(pheader, 1, purchase);
        text(pheader, 2, kSupplier);
        sqlite3_bind_int64(pheader, 3, -total);
        text(pheader, 4, group);
        text(pheader, 5, kCustomer);
        text(pheader, 6, sales);
        step(pheader);
        sqlite3_bind_int64(pbalance, 1, -total);
        text(pbalance, 2, kSupplier);
        step(pbalance);
        text(sheader, 1, sales);
        text(sheader, 2, kCustomer);
        sqlite3_bind_int64(sheader, 3, -total);
        text(sheader, 4, group);
        text(sheader, 5, kSupplier);
        text(sheader, 6, purchase);
        step(sheader);
        sqlite3_bind_int64(sbalance, 1, -total);
        text(sbalance, 2, kCustomer);
        step(sbalance);
        leg(group, ncode(0), kDate, "FENWICK  Con PAPER  Set off", "S/L", sales.c_str(), 0, t);
        leg(group, ncode(1), kDate, "PAPER  Con FENWICK  Set off", "P/L", purchase.c_str(), t, 0);
        // Each item settled as the allocation of several items settles it: the item read
        // and written, its allocation row; the contra read once and written once, with a
        // log line per item.
        text(item, 1, sales);
        sqlite3_step(item);
        sqlite3_reset(item);
        long long left = -total;
        std::string log;
        for (int64_t i = 0; i < kItems; ++i) {
            const std::string code = code8(i + 1);
            const long long a = amount(i).scaled_int64(2);
            text(item, 1, code);
            sqlite3_step(item);
            sqlite3_reset(item);
            const std::string amount_text = Decimal::from_scaled(a, 2).to_string(2);
            sqlite3_bind_int64(settle, 1, 0);
            text(settle, 2, "H");
            text(settle, 3, "14/03/2025 10:30 BENCH  Allocated " + amount_text + " from transaction " + sales + "\n");
            text(settle, 4, code);
            step(settle);
            text(allocation, 1, sales);
            text(allocation, 2, code);
            sqlite3_bind_int64(allocation, 3, -a);
            step(allocation);
            log += "14/03/2025 10:30 BENCH  Allocated " + amount_text + " to transaction " + code + "\n";
            left += a;
        }
        sqlite3_bind_int64(settle, 1, left);
        text(settle, 2, left == 0 ? "H" : "C");
        text(settle, 3, log);
        text(settle, 4, sales);
        step(settle);
        commit();
    }
    bench::Figures ledgers() {
        return written()
            .add("sales", bench::rows_of(db, "SELECT count(*), total(value), total(ostdg), total(hist = 'H') FROM sth"))
            .add("purchases", bench::rows_of(db, "SELECT count(*), total(value), total(ostdg) FROM pth"))
            .add("allocations", bench::rows_of(db, "SELECT count(*), total(value) FROM sta"))
            .add("balances", bench::rows_of(db, "SELECT (SELECT total(balance) FROM sac), (SELECT total(balance) FROM pac)"));
    }
};

double ms_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// The first screen of the list, read again and again over the same books.
void BM_FirstScreen_Ours(benchmark::State& state) {
    auto& e = bench::books<Engine>();
    bench::Figures shown;
    double slowest = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        shown = e.first_screen();
        slowest = std::max(slowest, ms_since(t));
    }
    state.counters["slowest_ms"] = slowest;
    if (slowest >= 100) state.SkipWithError("the first screen took 100 ms or more");
    bench::ours(state, "the first screen", shown);
}

void BM_FirstScreen_Plain(benchmark::State& state) {
    auto& p = bench::books<Plain>();
    bench::Figures shown;
    for (auto _ : state) shown = p.first_screen();
    bench::plain(state, "the first screen", shown);
}

// Each run posts one contra of every item: the books are made for the run, the timing
// covers the posting alone.
void BM_Contra_Ours(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        e->warm_up();
        state.ResumeTiming();
        e->contra();
        state.PauseTiming();
        written = e->ledgers();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    bench::ours(state, "the contra", written);
}

void BM_Contra_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        p->contra();
        state.PauseTiming();
        written = p->ledgers();
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    bench::plain(state, "the contra", written);
}

ACC_BENCHMARK(BM_FirstScreen_Ours)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_FirstScreen_Plain)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_Contra_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_Contra_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()
