// The supplier account window on a supplier with 10^5 transactions, all of them history:
// opened on the supplier (the two settings of its code input, its record and code
// descriptions on the Financial page, six years of purchases, the delete rule's look-ups
// of a current transaction and of the newest history one, the soft lock's stamp written
// into the record in a transaction of its own and cleared again when it closes), against
// plain SQLite (opened as the engine opens its databases) reading the same rows by key
// through indexes of its own and writing the same stamp; and saving the supplier, one
// save per transaction, against plain SQLite writing the same record.
//
//   build/bench/pl_account_bench --benchmark_repetitions=3
//
// The goals: the opening under 200 ms and within 1.5x of plain SQLite's reads; a save
// within 1.5x of plain SQLite's write. The engine's part of the opening is timed on its own
// beside the whole, against the same plain reads.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_pl_po.h"
#include "frame/procs/reminders.h"
#include "frame/procs/settings.h"
#include "frame/procs/soft_locks.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_account.h"
#include "purchase/pl_current.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_windows.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kTransactions = 100'000;
const Date kToday = Date::from_ymd(2025, 3, 14);

struct Ledger : bench::BenchCompany {
    const std::string supplier = "       1";

    Ledger() : BenchCompany(bench::per_process("acc-pl-account-bench")) {
        purchase::register_purchase_windows(registry);
        company.app_year = "2025";
        company.app_currency = "GBP";
        company.app_iso3166_3 = "GBR";
        company.app_keep_date = Date::from_ymd(2019, 3, 14);
        open_session();
        app->program.clock = [] { return DateTime(kToday, 36000); };
        app->program.date = kToday;
        make();
        plain = bench::open_like_engine(dir + "/" + db::database_file_name);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_account ON pl_th(th_acode, th_hist, th_tdate)", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_ac_code ON pl_ac(ac_acode)", nullptr, nullptr, nullptr);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_to_year ON pl_to(to_acode, to_year)", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_cd_code ON ac_cd(cd_type, cd_code)", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_rm_due ON ac_rm(rm_status, rm_type, rm_tcode)", nullptr,
                     nullptr, nullptr);
    }

    // The tables the account window holds open while the user works.
    static void open_window_tables(db::DataSession& ds) {
        for (const char* t : {"pl_ac", "pl_to", "pl_th", "pl_ra", "pl_rd", "ac_cd", "ac_st", "sl_ac"}) ds.open(t);
    }

    void make() {
        create_tables({"pl_ac", "pl_th", "pl_to", "pl_fa", "pl_ct", "pl_td", "pl_ra", "pl_rd", "ac_cd", "ac_st", "ac_dr",
                       "ac_rm", "ac_ac", "sl_ac"});
        start_counters({data::counter::pl_account, data::counter::diary});
        db::Cursor& cd = ds->open("ac_cd");
        for (auto [type, code, desc] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"C", "GBP", "Pound"}, {"U", "GBR", "United Kingdom"}, {"Y", "BACS", "Bank transfer"}})
            cd.append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                       {"cd_value", Value(Decimal(1))}});
        ds->open("pl_ac").append({{"ac_acode", Value(supplier)}, {"ac_accno", Value("BIG001")},
                                  {"ac_name", Value("Big Supplier")}, {"ac_country", Value("GBR")},
                                  {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))},
                                  {"ac_terms", Value(Decimal(30))}, {"ac_curr", Value("GBP")},
                                  {"ac_pmcode", Value("BACS")}});
        db::Cursor& to = ds->open("pl_to");
        for (int y = 2020; y <= 2025; ++y)
            to.append({{"to_acode", Value(supplier)}, {"to_year", Value(std::to_string(y))},
                       {"to_value", Value(Decimal(1000 * (y - 2019)))}});
        db::Cursor& th = ds->open("pl_th");
        db::Transaction tx(th.database());
        for (int i = 0; i < kTransactions; ++i) {
            const Date date = kToday.add_days(-(i % 3000));
            char tcode[16];
            std::snprintf(tcode, sizeof tcode, "%8d", i + 1);
            th.append({{"th_tcode", Value(tcode)},
                       {"th_acode", Value(supplier)},
                       {"th_hist", Value("H")},
                       {"th_type", Value(Decimal(1))},
                       {"th_tdate", Value(date)},
                       {"th_ref", Value("INV" + std::to_string(i))},
                       {"th_value", Value(Decimal::from_scaled(1000 + i % 99991, 2))}});
        }
        tx.commit();
    }
};

Ledger& ledger() { return bench::books<Ledger>(); }

// Ours: the window opened with the supplier (load, soft lock, the Delete rule), then closed.
void BM_SupplierWindowOpen_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    std::string year_to_date;
    for (auto _ : state) {
        forms::Form* w = l.app->doform("pl_account_details", {Value(l.supplier)});
        if (!w) throw std::runtime_error("the supplier window did not open");
        auto& win = dynamic_cast<class purchase::pl_account_details&>(*w);
        if (win.delete_button().enabled()) throw std::runtime_error("a supplier with recent history can be deleted");
        year_to_date.clear();
        for (char ch : text::trim(win.purchases_label(0).caption()))
            if (ch != ',') year_to_date += ch;
        l.app->release(*w);
    }
    state.counters["transactions"] = kTransactions;
    bench::ours(state, "the purchases this year", bench::Figures{}.add("ytd", year_to_date));
}

// Ours, the engine's part of that opening alone: the calls the window makes, in its order
// (the code input's two settings in one shared read; the load: the supplier with its descriptions and six
// years, the soft lock taken, the delete rule, the current items' first screen and aged
// balance, the reminder check, in one shared read; the lock given back at the close), in
// a data session holding the window's tables open, no window built.
// What the whole opening takes beyond this is the window's: its controls made, placed and
// destroyed, and its tables opened in a data session of its own.
void BM_SupplierOpenEngine_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    db::DataSession ds(l.app->environment());
    l.open_window_tables(ds);
    const frame::Book book = l.app->book(ds, "bench");
    const frame::Ctx ctx{*l.app, ds, "bench"};
    purchase::CurrentView view;
    view.today = kToday;
    view.base_curr = view.account_curr = "GBP";
    std::string year_to_date;
    for (auto _ : state) {
        {
            db::Cursor& st = ds.get("ac_st");
            db::SharedRead settings_read(st.database());
            benchmark::DoNotOptimize(frame::read_setting(st, data::ac_st::pl_account_code_format));
            benchmark::DoNotOptimize(frame::read_setting(st, data::ac_st::pl_names_upper_case));
        }
        std::optional<purchase::SupplierRead> r;
        std::string stamp;
        int64_t stamped = 0;
        bool reminder_due = false;
        {
            // The window's load: its reads in one shared read, the lock inside it.
            db::SharedRead reads(ds.database_of("pl_ac"));
            r = purchase::pl_read_supplier(book, l.supplier);
            if (!r) throw std::runtime_error("the supplier was not read");
            db::Cursor& ac = ds.select("pl_ac");
            ac.set_order(data::pl_ac::by_code);
            ac.seek_exact(l.supplier);
            const frame::Result<std::string> taken = frame::record_lock(ctx);
            if (!taken) throw std::runtime_error("the soft lock was not taken");
            stamp = *taken;
            stamped = ac.recno();
            if (purchase::pl_supplier_deletable(book, l.supplier))
                throw std::runtime_error("a supplier with recent history can be deleted");
            frame::IndexPages pages(purchase::current_page_rows);
            pages.reset({purchase::pl_current_key(l.supplier)});
            benchmark::DoNotOptimize(purchase::pl_current_page(book, pages, 0, view));
            const purchase::AgedBalance aged = purchase::pl_aged_balance(book, l.supplier, view);
            benchmark::DoNotOptimize(purchase::pl_balance_differs(book, l.supplier, aged));
            reminder_due = frame::app_reminder_due(ctx, "3", l.supplier);
        }
        if (reminder_due) throw std::runtime_error("a reminder is due");
        // The window closed: the lock given back on the record it stamped.
        db::Cursor& held = ds.select("pl_ac");
        held.set_order(data::pl_ac::by_code);
        if (held.recno() == stamped || held.seek_exact(l.supplier)) frame::record_unlock(ctx, stamp);
        year_to_date = r->ytd[0].to_string(2);
    }
    state.counters["transactions"] = kTransactions;
    bench::ours(state, "the engine's part: the purchases this year", bench::Figures{}.add("ytd", year_to_date));
}

// Plain SQLite, the same reads: the record, its code descriptions, six years of purchases,
// whether a current transaction exists, the newest history transaction's date and whether
// a reminder of the supplier is due.
void BM_SupplierWindowOpen_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    sqlite3_stmt* setting = prepare(l.plain, "SELECT st_str FROM ac_st WHERE _recno=?1");
    sqlite3_stmt* acq = prepare(l.plain, "SELECT * FROM pl_ac WHERE ac_acode=?1 AND _del=0");
    sqlite3_stmt* begin = prepare(l.plain, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = prepare(l.plain, "COMMIT");
    sqlite3_stmt* held = prepare(l.plain, "SELECT ac_rlock FROM pl_ac WHERE ac_acode=?1 AND _del=0");
    sqlite3_stmt* stamp = prepare(l.plain, "UPDATE pl_ac SET ac_rlock=?2 WHERE ac_acode=?1 AND _del=0");
    // The soft lock's stamp: read under the write lock, then written (or cleared).
    auto put_stamp = [&](const char* v) {
        bench::PlainDb::step(begin);
        sqlite3_bind_text(held, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(held) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(held, 0));
        sqlite3_reset(held);
        sqlite3_bind_text(stamp, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stamp, 2, v, -1, SQLITE_STATIC);
        bench::PlainDb::step(stamp);
        bench::PlainDb::step(commit);
    };
    sqlite3_stmt* code = prepare(l.plain, "SELECT cd_desc, cd_value FROM ac_cd WHERE cd_type=?1 AND cd_code=?2 AND _del=0");
    sqlite3_stmt* year = prepare(l.plain, "SELECT to_value FROM pl_to WHERE to_acode=?1 AND to_year=?2 AND _del=0");
    sqlite3_stmt* current =
        prepare(l.plain, "SELECT 1 FROM pl_th WHERE th_acode=?1 AND th_hist='C' AND _del=0 LIMIT 1");
    // The reminder check: an open reminder of the supplier that is due.
    sqlite3_stmt* due = prepare(l.plain,
                                "SELECT 1 FROM ac_rm WHERE rm_status=1 AND rm_type=3 AND rm_tcode=?1 AND _del=0 "
                                "AND rm_sdate<>0 AND rm_sdate<=?2 LIMIT 1");
    sqlite3_stmt* newest = prepare(l.plain,
                                   "SELECT th_tdate FROM pl_th WHERE th_acode=?1 AND th_hist='H' AND _del=0 "
                                   "ORDER BY th_tdate DESC LIMIT 1");
    std::string year_to_date;
    for (auto _ : state) {
        for (int slot : {57, 62}) {
            sqlite3_bind_int(setting, 1, slot);
            if (sqlite3_step(setting) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(setting, 0));
            sqlite3_reset(setting);
        }
        sqlite3_bind_text(acq, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(acq) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(acq, 1));
        sqlite3_reset(acq);
        put_stamp("14/03/2025 10:00:00 by bench ");
        for (auto [type, c] : {std::pair{"U", "GBR"}, std::pair{"Y", "BACS"}, std::pair{"C", "GBP"}}) {
            sqlite3_bind_text(code, 1, type, -1, SQLITE_STATIC);
            sqlite3_bind_text(code, 2, c, -1, SQLITE_STATIC);
            while (sqlite3_step(code) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(code, 0));
            sqlite3_reset(code);
        }
        for (int y = 2025; y > 2019; --y) {
            const std::string ys = std::to_string(y);
            sqlite3_bind_text(year, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(year, 2, ys.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(year) == SQLITE_ROW && y == 2025)
                year_to_date = Decimal::from_scaled(sqlite3_column_int64(year, 0), 2).to_string(2);
            sqlite3_reset(year);
        }
        bool has_current = false;
        sqlite3_bind_text(current, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        has_current = sqlite3_step(current) == SQLITE_ROW;
        sqlite3_reset(current);
        sqlite3_bind_text(newest, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        long long last = sqlite3_step(newest) == SQLITE_ROW ? sqlite3_column_int64(newest, 0) : 0;
        sqlite3_reset(newest);
        sqlite3_bind_text(due, 1, l.supplier.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(due, 2, 20250314);
        const bool reminded = sqlite3_step(due) == SQLITE_ROW;
        sqlite3_reset(due);
        benchmark::DoNotOptimize(has_current);
        benchmark::DoNotOptimize(last);
        benchmark::DoNotOptimize(reminded);
        put_stamp("");  // the window closed
    }
    for (sqlite3_stmt* s : {setting, acq, begin, commit, held, stamp, code, year, current, due, newest}) sqlite3_finalize(s);
    bench::plain(state, "the purchases this year", bench::Figures{}.add("ytd", year_to_date));
    bench::plain(state, "the engine's part: the purchases this year", bench::Figures{}.add("ytd", year_to_date));
}

// Ours: 10^3 saves of the supplier, one engine call (one transaction) each.
void BM_SupplierSave_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    db::DataSession ds(l.app->environment());
    l.open_window_tables(ds);
    const frame::Book book = l.app->book(ds, "bench");
    purchase::Supplier s = purchase::pl_read_supplier(book, l.supplier)->supplier;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            s.name = "Big Supplier " + std::to_string(++n);
            if (!purchase::pl_save_supplier(book, s)) throw std::runtime_error("the save was refused");
        }
    }
    state.counters["saves"] = 1000;
    bench::ours(state, "the saves",
                bench::holds(l.plain, "SELECT trim(ac_name) FROM pl_ac WHERE _del=0 AND ac_acode='" + l.supplier + "'",
                             "Big Supplier " + std::to_string(n)));
}

// Plain SQLite: the same 10^3 writes of the record's fields, one transaction each, in a
// database of its own (opened as the engine opens its databases) holding a supplier table with the
// same fields and the same three indexes.
void BM_SupplierSave_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    bench::PlainDb p;
    const std::string file = l.dir + "/plain_suppliers.db";
    p.open(file);
    static constexpr const char* fields[] = {
        "accno", "name", "addr1", "addr2", "addr3", "addr4", "addr5", "pcode", "country", "tel1", "tel2",
        "fax1", "fax2", "email", "web", "status", "comref", "taxref", "payable", "bic", "termst", "terms",
        "credit", "curr", "pmcode", "accref", "payins", "disc", "taxxmpt", "panal", "dept", "eper", "edays",
        "notes", "link", "udate", "uwho"};
    std::string create = "CREATE TABLE IF NOT EXISTS sup (acode TEXT", set;
    for (const char* f : fields) {
        create += std::string(", ") + f;
        set += std::string(set.empty() ? "" : ", ") + f + "=?2";
    }
    p.exec((create + "); CREATE INDEX IF NOT EXISTS sup1 ON sup(accno); CREATE INDEX IF NOT EXISTS sup2 ON "
                     "sup(acode); CREATE INDEX IF NOT EXISTS sup3 ON sup(upper(substr(name, 1, 10)));"
                     "DELETE FROM sup; INSERT INTO sup(acode, accno, name) VALUES ('       1', 'BIG001', 'Big');")
               .c_str());
    sqlite3_stmt* up = p.prep(("UPDATE sup SET " + set + ", name=?3 WHERE acode=?1").c_str());
    sqlite3_stmt* begin = p.prep("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = p.prep("COMMIT");
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            bench::PlainDb::step(begin);
            p.text(up, 1, l.supplier);
            p.text(up, 2, "x");
            p.text(up, 3, "Big Supplier " + std::to_string(++n));
            bench::PlainDb::step(up);
            bench::PlainDb::step(commit);
        }
    }
    for (sqlite3_stmt* s : {up, begin, commit}) sqlite3_finalize(s);
    bench::plain(state, "the saves", bench::holds(p.db, "SELECT name FROM sup", "Big Supplier " + std::to_string(n)));
    sqlite3_close(p.db);
}

ACC_BENCHMARK(BM_SupplierWindowOpen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SupplierOpenEngine_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SupplierWindowOpen_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SupplierSave_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SupplierSave_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()
