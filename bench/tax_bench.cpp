// The tax return's ledger passes over large books, against plain SQLite doing the same
// walk: a current-period return over 2 x 10^5 sales and 2 x 10^5 purchase transactions
// with 10^6 tax lines in all, the sales ledger under cash accounting (two allocation
// seeks per transaction) and the purchase ledger on invoice basis (the scan in order 3,
// one seek into the tax lines per transaction); and a closed period replayed from 10^5
// ac_rf and 2.5 x 10^5 ac_rx records. Both sides' totals are compared before a ratio
// means anything; CPU time is reported beside wall time.
//
//   build/bench/tax_bench --benchmark_repetitions=3
//
// The goals: the current period within 1.5x of plain SQLite and under 5 s; the closed
// period within 1.5x and under 1 s.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_ac_fm.h"
#include "platform/db/database.h"
#include "tax/tax_return.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kTransactions = 200'000;  // per ledger
constexpr int kClosed = 100'000;        // ac_rf records of the closed period
const Date kEnd = Date::from_ymd(2025, 6, 30);
const Date kClosedEnd = Date::from_ymd(2024, 12, 31);
const Date kFirst = Date::from_ymd(2020, 1, 1);

std::string code8(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%8d", n);
    return t;
}
std::string taxcode(int c) { return c < 10 ? " " + std::to_string(c) : std::to_string(c); }
int lines_of(int i) { return i % 2 == 0 ? 2 : 3; }  // 2.5 tax lines a transaction

// The figures both sides hand over: goods and tax per kind of document and ledger.
struct Totals {
    std::array<tax::CodeTable, 4> t{};  // sales invoices, sales notes, purchase invoices, purchase notes
    bench::Figures figures() const {
        bench::Figures f;
        static const char* names[] = {"sales invoices", "sales notes", "purchase invoices", "purchase notes"};
        for (int k = 0; k < 4; ++k) {
            std::string cells;
            for (int c = 0; c < 4; ++c)
                for (const Decimal& d : t[k][c]) cells += d.to_string(2) + " ";
            f.add(names[k], cells);
        }
        return f;
    }
};

struct Books : bench::BenchCompany {
    Books() : BenchCompany(bench::per_process("acc-tax-bench")) {
        company.app_year = "2025";
        company.app_currency = "GBP";
        company.app_iso3166_3 = "GBR";
        company.app_tax_level = {"VAT", "", "", ""};
        open_session();
        make();
        open_plain(SQLITE_OPEN_READWRITE);
        for (const char* sql :
             {"CREATE INDEX IF NOT EXISTS plain_sl_th ON sl_th(th_tdate, th_type, th_ref, th_tcode)",
              "CREATE INDEX IF NOT EXISTS plain_pl_th ON pl_th(th_tdate, th_type, th_ref)",
              "CREATE INDEX IF NOT EXISTS plain_sl_th_code ON sl_th(th_tcode)",
              "CREATE INDEX IF NOT EXISTS plain_sl_tx ON sl_tx(tx_tcode, tx_taxcode)",
              "CREATE INDEX IF NOT EXISTS plain_pl_tx ON pl_tx(tx_tcode, tx_taxcode)",
              "CREATE INDEX IF NOT EXISTS plain_sl_ta1 ON sl_ta(ta_tcode, ta_date)",
              "CREATE INDEX IF NOT EXISTS plain_sl_ta2 ON sl_ta(ta_atran, ta_date)",
              "CREATE INDEX IF NOT EXISTS plain_rf ON ac_rf(rf_type, rf_pdate, rf_tdate, rf_tcode)",
              "CREATE INDEX IF NOT EXISTS plain_rx ON ac_rx(rx_type, rx_pdate, rx_tcode, rx_taxcode)"})
            sqlite3_exec(plain, sql, nullptr, nullptr, nullptr);
    }

    void make() {
        create_tables({"ac_st", "ac_cd", "sl_ac", "sl_th", "sl_tx", "sl_ta", "sl_td", "pl_ac", "pl_th", "pl_tx", "pl_ta",
                       "pl_td", "ac_rf", "ac_rx"});
        start_counters({});
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::tax_scheme_sales.number);
        st.replace("st_num", Value(Decimal(2)));
        st.go(data::ac_st::tax_scheme_purchases.number);
        st.replace("st_num", Value(Decimal(1)));
        db::Cursor& cd = ds->open("ac_cd");
        for (int c = 1; c <= 3; ++c)
            cd.append({{"cd_type", Value("T")}, {"cd_code", Value(taxcode(c))}, {"cd_rate1", Value(Decimal(c * 5))}});
        cd.append({{"cd_type", Value("V")}, {"cd_code", Value(kClosedEnd.dtos())}, {"cd_rate1", Value(Decimal(2))},
                   {"cd_rate2", Value(Decimal(1))}, {"cd_value", Value(Decimal(1))}});
        ledger("sl", true);
        ledger("pl", false);
        closed();
    }

    // One ledger's transactions (types 1 and, each tenth, 3), their tax lines and, for the
    // cash-accounted sales ledger, the allocations of a third of them, some after the end.
    void ledger(const std::string& p, bool allocated) {
        db::Cursor& th = ds->open(p + "_th");
        db::Cursor& tx = ds->open(p + "_tx");
        db::Cursor& ta = ds->open(p + "_ta");
        db::Transaction t(th.database());
        for (int i = 0; i < kTransactions; ++i) {
            const int type = i % 10 == 9 ? 3 : 1;
            const int sign = type == 1 ? 1 : -1;
            const Date date = kFirst.add_days(i % 2000);
            const std::string tcode = code8(i + 1);
            Decimal value, tax;
            for (int k = 0; k < lines_of(i); ++k) {
                const int c = k + 1;
                const Decimal goods = Decimal::from_scaled(sign * (1000 + (i * 7 + k) % 90000), 2);
                const Decimal t1 = (goods * Decimal(c * 5) / Decimal(100)).round(2);
                value += goods + t1;
                tax += t1;
                tx.append({{"tx_tcode", Value(tcode)}, {"tx_taxcode", Value(taxcode(c))}, {"tx_tdate", Value(date)},
                           {"tx_goods", Value(goods)}, {"tx_tax1", Value(t1)}});
            }
            Decimal ostdg = value;
            if (allocated && i % 3 == 0) {
                const Decimal part = (value / Decimal(2)).round(2);
                const Date on = date.add_days(i % 6 == 0 ? 10 : 3000);  // some after the end date
                ta.append({{"ta_tcode", Value(code8(900000 + i))}, {"ta_atran", Value(tcode)}, {"ta_date", Value(on)},
                           {"ta_value", Value(-part)}});
                ostdg = value - part;
            }
            th.append({{"th_tcode", Value(tcode)}, {"th_acode", Value(code8(1 + i % 1000))}, {"th_type", Value(Decimal(type))},
                       {"th_hist", Value("C")}, {"th_tdate", Value(date)}, {"th_ref", Value("R" + std::to_string(i))},
                       {"th_value", Value(value)}, {"th_tax", Value(tax)}, {"th_ostdg", Value(ostdg)}});
        }
        t.commit();
    }

    // The closed period: the first 10^5 sales transactions as its period end stored them.
    void closed() {
        db::Cursor& rf = ds->open("ac_rf");
        db::Cursor& rx = ds->open("ac_rx");
        db::Transaction t(rf.database());
        for (int i = 0; i < kClosed; ++i) {
            const std::string tcode = code8(i + 1);
            const int lines = i % 2 == 0 ? 2 : 3;
            Decimal value, amnt;
            for (int k = 0; k < lines; ++k) {
                const Decimal goods = Decimal::from_scaled(500 + (i * 3 + k) % 50000, 2);
                const Decimal t1 = (goods * Decimal(5 * (k + 1)) / Decimal(100)).round(2);
                value += goods + t1;
                amnt += t1;
                rx.append({{"rx_type", Value("S")}, {"rx_pdate", Value(kClosedEnd)}, {"rx_tcode", Value(tcode)},
                           {"rx_taxcode", Value(taxcode(k + 1))}, {"rx_goods", Value(goods)}, {"rx_tax1", Value(t1)}});
            }
            rf.append({{"rf_type", Value("S")}, {"rf_trntype", Value(Decimal(1))}, {"rf_tcode", Value(tcode)},
                       {"rf_acode", Value(code8(1 + i % 1000))}, {"rf_tdate", Value(kFirst.add_days(i % 2000))},
                       {"rf_pdate", Value(kClosedEnd)}, {"rf_value", Value(value)}, {"rf_mat", Value(Decimal(1))},
                       {"rf_amnt", Value(amnt)}});
        }
        t.commit();
    }
};

Books& books() { return bench::books<Books>(); }

Totals ours_totals(const tax::Accumulators& a) {
    Totals t;
    t.t = {a.m_sl_tax_inv, a.m_sl_tax_crd, a.m_pl_tax_inv, a.m_pl_tax_crd};
    return t;
}

void ours(benchmark::State& state, Date from, Date to, const char* what) {
    Books& b = books();
    db::DataSession ds(b.app->environment());
    const frame::Book book = b.app->book(ds, "bench");
    tax::Accumulators a;
    for (auto _ : state) {
        tax::ReturnRun run{.m_date1 = from, .m_date2 = to};
        if (!tax::read_period_settings(book, run)) throw std::runtime_error("no period settings");
        a = tax::Accumulators{};
        tax::NullWriter quiet;
        tax::sales_pass(book, run, a, quiet);
        tax::purchase_pass(book, run, a, quiet);
    }
    bench::ours(state, what, ours_totals(a).figures());
}

void BM_CurrentPeriod_Ours(benchmark::State& state) { ours(state, Date::from_ymd(2025, 4, 1), kEnd, "the current period"); }
void BM_ClosedPeriod_Ours(benchmark::State& state) { ours(state, kClosedEnd, kClosedEnd, "the closed period"); }

Decimal money(sqlite3_stmt* s, int col) { return Decimal::from_scaled(sqlite3_column_int64(s, col), 2); }
std::string text_of(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}
int64_t date_int(Date d) { return d.year() * 10000LL + d.month() * 100 + d.day(); }

// Plain SQLite, the current period: the same walk, the same rules and sums.
void BM_CurrentPeriod_Plain(benchmark::State& state) {
    Books& b = books();
    const int64_t end = date_int(kEnd);
    struct Side {
        sqlite3_stmt *th, *tx;
        bool cash;
        int first;  // index into Totals::t
    };
    Side sides[] = {
        {prepare(b.plain, "SELECT th_tcode, th_type, th_hist, th_value, th_tax, th_ostdg, th_taxrep, th_tpeval, th_tpetax "
                          "FROM sl_th WHERE _del=0 AND th_tdate<=?1 ORDER BY th_tdate, th_type, th_ref, th_tcode"),
         prepare(b.plain, "SELECT tx_taxcode, tx_goods, tx_tax1, tx_tax2, tx_tax3, tx_tax4, tx_tpegds, tx_tpetx1, "
                          "tx_tpetx2, tx_tpetx3, tx_tpetx4 FROM sl_tx WHERE tx_tcode=?1 AND _del=0 ORDER BY tx_taxcode"),
         true, 0},
        {prepare(b.plain, "SELECT th_tcode, th_type, th_hist, th_value, th_tax, th_ostdg, th_taxrep, th_tpeval, th_tpetax "
                          "FROM pl_th WHERE _del=0 AND th_tdate<=?1 ORDER BY th_tdate, th_type, upper(th_ref)"),
         prepare(b.plain, "SELECT tx_taxcode, tx_goods, tx_tax1, tx_tax2, tx_tax3, tx_tax4, tx_tpegds, tx_tpetx1, "
                          "tx_tpetx2, tx_tpetx3, tx_tpetx4 FROM pl_tx WHERE tx_tcode=?1 AND _del=0 ORDER BY tx_taxcode"),
         false, 2}};
    sqlite3_stmt* made = prepare(b.plain, "SELECT SUM(ta_value) FROM sl_ta WHERE ta_tcode=?1 AND ta_date>?2 AND _del=0");
    sqlite3_stmt* against = prepare(b.plain, "SELECT SUM(ta_value) FROM sl_ta WHERE ta_atran=?1 AND ta_date>?2 AND _del=0");
    auto after = [&](sqlite3_stmt* q, const std::string& tcode) {
        sqlite3_bind_text(q, 1, tcode.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(q, 2, end);
        Decimal sum;
        if (sqlite3_step(q) == SQLITE_ROW) sum = money(q, 0);
        sqlite3_reset(q);
        return sum;
    };
    Totals totals;
    for (auto _ : state) {
        totals = Totals{};
        for (Side& s : sides) {
            sqlite3_bind_int64(s.th, 1, end);
            while (sqlite3_step(s.th) == SQLITE_ROW) {
                const std::string tcode = text_of(s.th, 0);
                const int type = sqlite3_column_int(s.th, 1);
                const std::string hist = text_of(s.th, 2);
                const Decimal value = money(s.th, 3), taxv = money(s.th, 4), ostdg = money(s.th, 5);
                if ((type > 3 && type != 7 && type != 8 && type != 10) || (hist != "C" && hist != "H")) continue;
                Decimal outstanding = ostdg;
                if (s.cash) {
                    if (money(s.th, 7).abs() >= value.abs() && money(s.th, 8).abs() >= taxv.abs()) continue;
                    outstanding = ostdg + after(made, tcode) - after(against, tcode);
                } else if (sqlite3_column_int64(s.th, 6) != 0) {
                    continue;
                }
                if (type > 3) continue;  // no other kinds in these books
                tax::CodeTable& table = totals.t[s.first + (type == 1 ? 0 : 1)];
                sqlite3_bind_text(s.tx, 1, tcode.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(s.tx) == SQLITE_ROW) {
                    const int code = std::stoi(text_of(s.tx, 0));
                    tax::LineAmounts l{money(s.tx, 1),
                                       {money(s.tx, 2), money(s.tx, 3), money(s.tx, 4), money(s.tx, 5)},
                                       money(s.tx, 6),
                                       {money(s.tx, 7), money(s.tx, 8), money(s.tx, 9), money(s.tx, 10)}};
                    const tax::Reported r = tax::portion_reported(l, !s.cash, value, outstanding);
                    tax::add_to(table[code][0], r.goods);
                    for (int k = 0; k < 4; ++k) tax::add_to(table[code][k + 1], r.tax[k]);
                }
                sqlite3_reset(s.tx);
            }
            sqlite3_reset(s.th);
        }
    }
    for (Side& s : sides) {
        sqlite3_finalize(s.th);
        sqlite3_finalize(s.tx);
    }
    sqlite3_finalize(made);
    sqlite3_finalize(against);
    bench::plain(state, "the current period", totals.figures());
}

// Plain SQLite, the closed period: its records in order, each with its lines and the
// transaction behind it.
void BM_ClosedPeriod_Plain(benchmark::State& state) {
    Books& b = books();
    const int64_t pdate = date_int(kClosedEnd);
    sqlite3_stmt* rf = prepare(b.plain, "SELECT rf_tcode, rf_trntype, rf_mat FROM ac_rf WHERE rf_type=?1 AND "
                                        "rf_pdate=?2 AND _del=0 ORDER BY rf_tdate, rf_tcode");
    sqlite3_stmt* rx = prepare(b.plain, "SELECT rx_taxcode, rx_goods, rx_tax1, rx_tax2, rx_tax3, rx_tax4 FROM ac_rx "
                                        "WHERE rx_type=?1 AND rx_pdate=?2 AND rx_tcode=?3 AND _del=0 ORDER BY rx_taxcode");
    sqlite3_stmt* th = prepare(b.plain, "SELECT th_hist, th_value FROM sl_th WHERE th_tcode=?1 AND _del=0");
    Totals totals;
    for (auto _ : state) {
        totals = Totals{};
        for (const char* ledger : {"S", "P"}) {
            sqlite3_bind_text(rf, 1, ledger, -1, SQLITE_STATIC);
            sqlite3_bind_int64(rf, 2, pdate);
            while (sqlite3_step(rf) == SQLITE_ROW) {
                const std::string tcode = text_of(rf, 0);
                const int mat = sqlite3_column_int(rf, 2);
                tax::CodeTable& table = totals.t[(ledger[0] == 'S' ? 0 : 2) + (mat == 1 ? 0 : 1)];
                sqlite3_bind_text(rx, 1, ledger, -1, SQLITE_STATIC);
                sqlite3_bind_int64(rx, 2, pdate);
                sqlite3_bind_text(rx, 3, tcode.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(rx) == SQLITE_ROW) {
                    const int code = std::stoi(text_of(rx, 0));
                    tax::add_to(table[code][0], money(rx, 1));
                    for (int k = 0; k < 4; ++k) tax::add_to(table[code][k + 1], money(rx, 2 + k));
                }
                sqlite3_reset(rx);
                sqlite3_bind_text(th, 1, tcode.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(th) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(th, 1));
                sqlite3_reset(th);
            }
            sqlite3_reset(rf);
        }
    }
    for (sqlite3_stmt* s : {rf, rx, th}) sqlite3_finalize(s);
    bench::plain(state, "the closed period", totals.figures());
}

ACC_BENCHMARK(BM_CurrentPeriod_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CurrentPeriod_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ClosedPeriod_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ClosedPeriod_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()
