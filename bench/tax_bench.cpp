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
//
// The tax analysis (totals by code, sales and purchases apart) over 10^6 nominal legs,
// 9 in 10 with a tax role, through the report engine to the clipboard, against plain
// SQLite reading the same legs in the analysis's order and summing them; both sides'
// code lines are compared. The goal: within 1.5x and under 10 s. Its page 1 on the
// screen, beside plain SQLite's grouped sums of the same legs: within 1.5x and under
// 50 ms.
//
// The period end and the summary window's start-up over 2 x 10^5 sales and 2 x 10^5
// purchase transactions with 10^6 tax lines and 10^6 tax-marked nominal legs
// (ACC_BENCH_PERIOD_END=200000; 2 x 10^4 a ledger unless asked), against plain SQLite on
// the same file (the engine's key function registered, so both sides keep the same
// indexes): the period end marks every reported amount of both ledgers and the legs,
// inserts the closed period's records and the "V" record and moves the settings in one
// transaction, the books put back between runs; both sides' marks, records and settings
// are compared. The window's code rows are compared with plain SQLite's sums by code.
// The goals: the period end within 1.5x and under 30 s; the window within 1.5x and
// under 5 s.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_ac_fm.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_store.h"
#include "frame/window/busy_bar.h"
#include "platform/db/database.h"
#include "platform/db/key_index.h"
#include "platform/forms/runtime.h"
#include "tax/tax_return.h"
#include "tax/tax_period_end.h"
#include "tax/windows/nl_report_sales_tax_summary.h"
#include "tax/windows/nl_tax_analysis.h"
#include "tax/windows/tax_windows.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kTransactions = 200'000;  // per ledger
constexpr int kClosed = 100'000;        // ac_rf records of the closed period
// The last day of the return and of the period end. The plain walks take transactions up to and
// including it and count allocations dated after it.
const Date kEnd = Date::from_ymd(2025, 6, 30);
const Date kClosedEnd = Date::from_ymd(2024, 12, 31);
// Ledger dates run from here over 2000 days, the last being 22 June 2025. That is before `kEnd`,
// so no transaction falls outside the return by its date.
const Date kFirst = Date::from_ymd(2020, 1, 1);

// Right-justified in eight characters, so codes sort as text in the order of their numbers: 12
// comes out as six blanks and "12".
std::string code8(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%8d", n);
    return t;
}
// Two characters with a leading blank below 10, so text order is number order. The plain sides
// turn it back with `std::stoi`, which skips the blank.
std::string taxcode(int c) { return c < 10 ? " " + std::to_string(c) : std::to_string(c); }
int lines_of(int i) { return i % 2 == 0 ? 2 : 3; }  // 2.5 tax lines a transaction

// The figures both sides hand over: goods and tax per kind of document and ledger.
struct Totals {
    // The first index is the kind of document, the second the tax code, the third the cell: 0 for
    // goods and 1 to 4 for the tax levels. Purchases start at 2, and a note is one above its
    // invoice.
    std::array<tax::CodeTable, 4> t{};  // sales invoices, sales notes, purchase invoices, purchase notes
    bench::Figures figures() const {
        bench::Figures f;
        static const char* names[] = {"sales invoices", "sales notes", "purchase invoices", "purchase notes"};
        for (int k = 0; k < 4; ++k) {
            std::string cells;
            // Codes 0 to 3 cover the books made here, which use 1 to 3. A ledger with a higher
            // code would need this range widened, or its amounts would be left out of the
            // comparison.
            for (int c = 0; c < 4; ++c)
                for (const Decimal& d : t[k][c]) cells += d.to_string(2) + " ";
            f.add(names[k], cells);
        }
        return f;
    }
};

// The session on a GB company of 2025 with one tax level.
void open_tax_company(bench::BenchCompany& b) {
    // The company is filled in before the session opens on it. Only the first of the four tax
    // levels has a name.
    b.company.app_year = "2025";
    b.company.app_currency = "GBP";
    b.company.app_iso3166_3 = "GBR";
    b.company.app_company = "Bench";
    b.company.app_tax_level = {"VAT", "", "", ""};
    b.open_session();
}

// One ledger's `n` transactions (types 1 and, each tenth, 3), their tax lines and, for a
// cash-accounted ledger, the allocations of a third of them, some after the end.
void make_ledger(db::DataSession& ds, const std::string& p, bool allocated, int n) {
    // The prefix picks the ledger's tables, so one routine fills both ledgers. Everything is
    // appended in a single transaction.
    db::Cursor& th = ds.open(p + "_th");
    db::Cursor& tx = ds.open(p + "_tx");
    db::Cursor& ta = ds.open(p + "_ta");
    db::Transaction t(th.database());
    for (int i = 0; i < n; ++i) {
        const int type = i % 10 == 9 ? 3 : 1;
        // Type 3 is written with negative amounts, so its goods, tax and value all carry the minus
        // sign.
        const int sign = type == 1 ? 1 : -1;
        const Date date = kFirst.add_days(i % 2000);
        const std::string tcode = code8(i + 1);
        Decimal value, tax;
        for (int k = 0; k < lines_of(i); ++k) {
            const int c = k + 1;
            // Amounts follow from the index alone, so every run builds the same books. Transaction
            // 0 has goods of 10.00 and 10.01 with tax of 0.50 (5 %) and 1.00 (10 %), a value of
            // 21.51.
            const Decimal goods = Decimal::from_scaled(sign * (1000 + (i * 7 + k) % 90000), 2);
            const Decimal t1 = (goods * Decimal(c * 5) / Decimal(100)).round(2);
            value += goods + t1;
            tax += t1;
            tx.append({{"tx_tcode", Value(tcode)}, {"tx_taxcode", Value(taxcode(c))}, {"tx_tdate", Value(date)},
                       {"tx_goods", Value(goods)}, {"tx_tax1", Value(t1)}});
        }
        Decimal ostdg = value;
        // Each third transaction has half its value allocated. Transaction 3 is worth 33.72: 16.86
        // is allocated, stored as -16.86, and 16.86 stays outstanding.
        if (allocated && i % 3 == 0) {
            const Decimal part = (value / Decimal(2)).round(2);
            // Multiples of 6 are allocated ten days on. The others get 3000 days, which is 2028 at
            // the earliest and so past `kEnd`, where the cash-accounted walk has to undo the
            // allocation.
            const Date on = date.add_days(i % 6 == 0 ? 10 : 3000);  // some after the end date
            // The allocating codes start at 900000, above the codes of a ledger of 200,000. The
            // transaction itself is named in `ta_atran`, so in such books the allocations are
            // found through that column.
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

// The sales ledger cash-accounted, the purchase ledger on invoice basis; tax codes 1 to 3
// at 5, 10 and 15 %.
void schemes_and_codes(db::DataSession& ds) {
    db::Cursor& st = ds.get("ac_st");
    st.go(data::ac_st::tax_scheme_sales.number);
    // 2 stands for cash accounting. The plain period end reads this setting back and compares it
    // with 2 to choose the rule for the ledger.
    st.replace("st_num", Value(Decimal(2)));
    st.go(data::ac_st::tax_scheme_purchases.number);
    st.replace("st_num", Value(Decimal(1)));
    db::Cursor& cd = ds.open("ac_cd");
    // The rates match the ones `make_ledger` uses to work out the tax of each line, c x 5 percent
    // for code c.
    for (int c = 1; c <= 3; ++c)
        cd.append({{"cd_type", Value("T")}, {"cd_code", Value(taxcode(c))}, {"cd_desc", Value("Code " + std::to_string(c))},
                   {"cd_rate1", Value(Decimal(c * 5))}});
}

// The plain side's own indexes for the ledgers' walks and seeks.
void plain_ledger_indexes(sqlite3* plain) {
    // The names start with plain_ to stay apart from the engine's indexes on the same tables, and
    // IF NOT EXISTS lets the routine run on books that already have them. Two indexes on the
    // allocations are needed because they are sought from both ends, by `ta_tcode` and by
    // `ta_atran`.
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

struct Books : bench::BenchCompany {
    Books() : BenchCompany(bench::per_process("acc-tax-bench")) {
        open_tax_company(*this);
        make();
        // The second connection opens once the books are complete, so its indexes are built in one
        // go and not kept up row by row during the load.
        open_plain(SQLITE_OPEN_READWRITE);
        plain_ledger_indexes(plain);
    }

    void make() {
        create_tables({"ac_st", "ac_cd", "sl_ac", "sl_th", "sl_tx", "sl_ta", "sl_td", "pl_ac", "pl_th", "pl_tx", "pl_ta",
                       "pl_td", "ac_rf", "ac_rx"});
        start_counters({});
        schemes_and_codes(*ds);
        db::Cursor& cd = ds->get("ac_cd");
        // Marks the earlier period as closed. Its code is the end date as text, and the first two
        // rates hold the sales and purchase schemes, 2 and 1, the same places the plain period end
        // writes them to.
        cd.append({{"cd_type", Value("V")}, {"cd_code", Value(kClosedEnd.dtos())}, {"cd_rate1", Value(Decimal(2))},
                   {"cd_rate2", Value(Decimal(1))}, {"cd_value", Value(Decimal(1))}});
        // Allocations are made for the sales ledger only, as it is the cash-accounted one.
        ledger("sl", true);
        ledger("pl", false);
        closed();
    }

    void ledger(const std::string& p, bool allocated) { make_ledger(*ds, p, allocated, kTransactions); }

    // The closed period: the first 10^5 sales transactions as its period end stored them.
    void closed() {
        // Stores records for sales only, so the replay finds none for purchases. The codes 1 to
        // 100,000 also exist in the sales ledger, where the replay looks up the transaction behind
        // each record.
        db::Cursor& rf = ds->open("ac_rf");
        db::Cursor& rx = ds->open("ac_rx");
        db::Transaction t(rf.database());
        for (int i = 0; i < kClosed; ++i) {
            const std::string tcode = code8(i + 1);
            const int lines = i % 2 == 0 ? 2 : 3;
            Decimal value, amnt;
            for (int k = 0; k < lines; ++k) {
                // These amounts are made apart from the ledger's own: record 0 starts with goods
                // of 5.00 and tax of 0.25. A replay has to take them from the stored lines, since
                // the ledger would give other totals.
                const Decimal goods = Decimal::from_scaled(500 + (i * 3 + k) % 50000, 2);
                const Decimal t1 = (goods * Decimal(5 * (k + 1)) / Decimal(100)).round(2);
                value += goods + t1;
                amnt += t1;
                rx.append({{"rx_type", Value("S")}, {"rx_pdate", Value(kClosedEnd)}, {"rx_tcode", Value(tcode)},
                           {"rx_taxcode", Value(taxcode(k + 1))}, {"rx_goods", Value(goods)}, {"rx_tax1", Value(t1)}});
            }
            // `rf_value` is goods and tax together and `rf_amnt` the tax alone, each summed over
            // the record's lines. `rf_mat` is 1 throughout, which puts every record among the
            // invoices.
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
    // The order has to follow the names in `Totals::figures`, for the plain sides fill the same
    // four places by index.
    t.t = {a.m_sl_tax_inv, a.m_sl_tax_crd, a.m_pl_tax_inv, a.m_pl_tax_crd};
    return t;
}

// Serves both periods; the closed one is asked for by giving its end date as both dates. The
// session is opened once, while the settings are read again in each timed run.
void ours(benchmark::State& state, Date from, Date to, const char* what) {
    Books& b = books();
    db::DataSession ds(b.app->environment());
    const frame::Book book = b.app->book(ds, "bench");
    tax::Accumulators a;
    for (auto _ : state) {
        tax::ReturnRun run{.m_date1 = from, .m_date2 = to};
        if (!tax::read_period_settings(book, run)) throw std::runtime_error("no period settings");
        // Emptied for each run, as the passes add to what is there. Without this a second
        // iteration would report double totals.
        a = tax::Accumulators{};
        tax::NullWriter quiet;
        tax::sales_pass(book, run, a, quiet);
        tax::purchase_pass(book, run, a, quiet);
    }
    bench::ours(state, what, ours_totals(a).figures());
}

void BM_CurrentPeriod_Ours(benchmark::State& state) { ours(state, Date::from_ymd(2025, 4, 1), kEnd, "the current period"); }
void BM_ClosedPeriod_Ours(benchmark::State& state) { ours(state, kClosedEnd, kClosedEnd, "the closed period"); }

// Amounts are integers in hundredths in the file. SQLite gives 0 for a NULL column, so an empty
// sum comes out as zero without a test.
Decimal money(sqlite3_stmt* s, int col) { return Decimal::from_scaled(sqlite3_column_int64(s, col), 2); }
// Copies the text, so the result outlives the next step or reset of the statement. A NULL gives an
// empty string.
std::string text_of(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}
// Dates are compared in the file's own form, an integer with the digits year, month, day: 30 June
// 2025 is 20250630.
int64_t date_int(Date d) { return d.year() * 10000LL + d.month() * 100 + d.day(); }

// The allocations a transaction made (or had made against it) after the end date, summed.
constexpr const char* allocations_made_after =
    "SELECT SUM(ta_value) FROM sl_ta WHERE ta_tcode=?1 AND ta_date>?2 AND _del=0";
// The same sum from the other end: allocations in which the transaction is the one allocated to.
constexpr const char* allocations_against_after =
    "SELECT SUM(ta_value) FROM sl_ta WHERE ta_atran=?1 AND ta_date>?2 AND _del=0";
// A sum without grouping returns one row even when nothing matches, and its NULL then reads as
// zero. The date test is strict, so an allocation on the end date itself is not counted.
Decimal sum_after(sqlite3_stmt* q, const std::string& tcode, int64_t end) {
    sqlite3_bind_text(q, 1, tcode.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(q, 2, end);
    Decimal sum;
    if (sqlite3_step(q) == SQLITE_ROW) sum = money(q, 0);
    sqlite3_reset(q);
    return sum;
}

// Plain SQLite, the current period: the same walk, the same rules and sums.
void BM_CurrentPeriod_Plain(benchmark::State& state) {
    Books& b = books();
    const int64_t end = date_int(kEnd);
    // What differs between the ledgers is kept here, so that one loop can walk both. `first` is 0
    // for sales and 2 for purchases, to which a note adds 1.
    struct Side {
        sqlite3_stmt *th, *tx;
        bool cash;
        int first;  // index into Totals::t
    };
    // Both ledgers select the same columns in the same places, which the shared loop relies on.
    // Only the table and the sort order differ.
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
    // These two read the sales allocations only. That is enough because they are used just for the
    // cash-accounted side, which is the sales ledger.
    sqlite3_stmt* made = prepare(b.plain, allocations_made_after);
    sqlite3_stmt* against = prepare(b.plain, allocations_against_after);
    auto after = [&](sqlite3_stmt* q, const std::string& tcode) { return sum_after(q, tcode, end); };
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
                // Kinds 1 to 3, 7, 8 and 10 with history C or H can count for the return; the rest
                // are passed over before any seek is made.
                if ((type > 3 && type != 7 && type != 8 && type != 10) || (hist != "C" && hist != "H")) continue;
                Decimal outstanding = ostdg;
                if (s.cash) {
                    // Under cash accounting a transaction is finished once both its value and its
                    // tax have been reported in full. Absolute amounts are compared so that the
                    // negative notes pass the same test. It comes before the allocation seeks,
                    // which a finished transaction does not need.
                    if (money(s.th, 7).abs() >= value.abs() && money(s.th, 8).abs() >= taxv.abs()) continue;
                    // Turns today's outstanding amount into the one at the end date. Transaction 3
                    // has 16.86 outstanding and an allocation of -16.86 in 2028, so 16.86 -
                    // (-16.86) = 33.72: at the end date nothing of it had been allocated.
                    outstanding = ostdg + after(made, tcode) - after(against, tcode);
                } else if (sqlite3_column_int64(s.th, 6) != 0) {
                    // On invoice basis a transaction is reported as a whole, so a period end date
                    // in `th_taxrep` is enough to leave it out.
                    continue;
                }
                if (type > 3) continue;  // no other kinds in these books
                // A sales invoice goes to table 0, a sales note to 1, a purchase invoice to 2 and
                // a purchase note to 3.
                tax::CodeTable& table = totals.t[s.first + (type == 1 ? 0 : 1)];
                sqlite3_bind_text(s.tx, 1, tcode.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(s.tx) == SQLITE_ROW) {
                    const int code = std::stoi(text_of(s.tx, 0));
                    tax::LineAmounts l{money(s.tx, 1),
                                       {money(s.tx, 2), money(s.tx, 3), money(s.tx, 4), money(s.tx, 5)},
                                       money(s.tx, 6),
                                       {money(s.tx, 7), money(s.tx, 8), money(s.tx, 9), money(s.tx, 10)}};
                    // The share of a line that counts comes from the engine's own function, so
                    // this side does not keep a second version of the rule that could round
                    // differently.
                    const tax::Reported r = tax::portion_reported(l, !s.cash, value, outstanding);
                    tax::add_to(table[code][0], r.goods);
                    for (int k = 0; k < 4; ++k) tax::add_to(table[code][k + 1], r.tax[k]);
                }
                // Ends the lines of this transaction, so the statement can be bound to the next
                // code.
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
            // The ledger letter is a literal that lives as long as the program, so SQLite may keep
            // the pointer. The transaction code further down is a local string and is copied with
            // SQLITE_TRANSIENT.
            sqlite3_bind_text(rf, 1, ledger, -1, SQLITE_STATIC);
            sqlite3_bind_int64(rf, 2, pdate);
            while (sqlite3_step(rf) == SQLITE_ROW) {
                const std::string tcode = text_of(rf, 0);
                const int mat = sqlite3_column_int(rf, 2);
                // `rf_mat` decides between invoice and note here, not the transaction type. Record
                // 1 of the sales ledger lands in table 0.
                tax::CodeTable& table = totals.t[(ledger[0] == 'S' ? 0 : 2) + (mat == 1 ? 0 : 1)];
                sqlite3_bind_text(rx, 1, ledger, -1, SQLITE_STATIC);
                sqlite3_bind_int64(rx, 2, pdate);
                sqlite3_bind_text(rx, 3, tcode.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(rx) == SQLITE_ROW) {
                    const int code = std::stoi(text_of(rx, 0));
                    // The stored amounts are added as they are. The share was settled when the
                    // period was closed, so no outstanding amount is worked out.
                    tax::add_to(table[code][0], money(rx, 1));
                    for (int k = 0; k < 4; ++k) tax::add_to(table[code][k + 1], money(rx, 2 + k));
                }
                sqlite3_reset(rx);
                // The transaction's row is read but adds nothing to the totals. DoNotOptimize
                // keeps the compiler from dropping the read.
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

// ---- The tax analysis.

const int kLegs = bench::size_asked("ACC_BENCH_LEGS", 1'000'000);  // ACC_BENCH_LEGS=n: a small run
// All legs fall in the 365 days from here, so the analysis from 1 January to 31 December 2025
// takes in every date.
const Date kYear = Date::from_ymd(2025, 1, 1);

struct LegBooks : bench::BenchCompany {
    LegBooks() : BenchCompany(bench::per_process("acc-tax-analysis-bench")) {
        open_tax_company(*this);
        create_tables({"ac_st", "ac_cd", "nl_ac", "nl_th"});
        // The report engine's run counter is started along with the tables, before the report
        // store is set up.
        start_counters({data::counter::report_run.number});
        frame::ensure_report_store(*app);
        frame::app_get_report_types(*app);
        // The output setting is a position in the device list, not a device code, so the list is
        // searched for the clipboard's place.
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) app->report.output = i;
        db::Cursor& cd = ds->open("ac_cd");
        for (int c = 0; c < 20; ++c)
            cd.append({{"cd_type", Value("T")}, {"cd_code", Value(taxcode(c))}, {"cd_desc", Value("Code " + std::to_string(c))},
                       {"cd_rate1", Value(Decimal(c % 4 * 5))}});
        db::Cursor& ac = ds->open("nl_ac");
        for (int a = 1; a <= 50; ++a) ac.append({{"ac_ncode", Value(code8(a))}, {"ac_accno", Value(std::to_string(4000 + a))}});
        db::Cursor& th = ds->open("nl_th");
        db::Transaction t(th.database());
        for (int i = 0; i < kLegs; ++i) {
            // One leg in three is a debit. No amount is below 1.00, so a zero debit reliably marks
            // a credit, and the plain side tells purchases (debit) from sales (credit) by that.
            const bool debit = i % 3 == 0;
            const Decimal amount = Decimal::from_scaled(100 + (i * 13) % 500000, 2);
            // An index ending in 9 has no role; the other even ones are goods and the other odd
            // ones tax of level 1. Leg 1 is thus a credit of 1.13, tax, under code 1.
            const char* role = i % 10 == 9 ? "" : i % 2 == 0 ? "G" : "1";
            // Two legs share each posting code (i / 2 + 1). One in 97 has a name in `th_dlwho`,
            // which the plain queries leave out.
            th.append({{"th_ntran", Value(code8(i + 1))}, {"th_post", Value(code8(i / 2 + 1))},
                       {"th_ncode", Value(code8(1 + i % 50))}, {"th_tdate", Value(kYear.add_days(i % 365))},
                       {"th_desc", Value("Leg")}, {"th_debit", Value(debit ? amount : Decimal())},
                       {"th_credit", Value(debit ? Decimal() : amount)}, {"th_txtype", Value(role)},
                       {"th_tx1code", Value(taxcode(i % 20))}, {"th_dlwho", Value(i % 97 == 0 ? "X" : "")}});
        }
        t.commit();
        // The analysis only reads, so the plain connection is opened read-only, and query_only
        // refuses writes on it as well.
        open_plain(SQLITE_OPEN_READONLY);
        sqlite3_exec(plain, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    }
};

LegBooks& leg_books() { return bench::books<LegBooks>(); }

// The code lines of the totals blocks, "S 1" or "P 1" with goods and tax, from the
// delivered report (one tax level: goods at column 43, tax at 57).
bench::Figures analysis_figures(const std::string& report) {
    bench::Figures f;
    std::string section;
    size_t from = 0;
    // Takes the thousands separators out, so that the text equals what `to_string(2)` gives on the
    // plain side.
    auto amount = [](std::string t) {
        t = text::trim(t);
        t.erase(std::remove(t.begin(), t.end(), ','), t.end());
        return t;
    };
    while (from < report.size()) {
        size_t to = report.find('\n', from);
        // The last line may end without a line break; the end of the text then closes it.
        if (to == std::string::npos) to = report.size();
        std::string line = report.substr(from, to - from);
        from = to + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = text::rtrim(line);
        // The heading stays in force until the next one, as the code lines below it do not name
        // their section.
        if (line == "SALES" || line == "PURCHASES") section = line.substr(0, 1);
        // A code line starts with a digit and reaches at least column 71, the end of the tax
        // column (57 + 14). Anything shorter is passed over, so both cuts below find their full
        // width.
        if (line.empty() || line[0] < '0' || line[0] > '9' || line.size() < 71) continue;
        f.add(section + " " + text::trim(line.substr(0, 5)), amount(line.substr(43, 14)) + " " + amount(line.substr(57, 14)));
    }
    return f;
}

void BM_TaxAnalysis_Ours(benchmark::State& state) {
    LegBooks& b = leg_books();
    std::string report;
    for (auto _ : state) {
        // Emptied before each run, so the text read afterwards is this run's report and not one
        // left from before.
        b.ui.clipboard.clear();
        if (!tax::nl_tax_analysis(b.ctx(), kYear, Date::from_ymd(2025, 12, 31), "", 1, 0))
            throw std::runtime_error("the analysis was refused");
        report = b.ui.clipboard;
    }
    // The text is taken apart after the loop, so the parsing is not part of the measured time.
    bench::ours(state, "the tax analysis", analysis_figures(report));
}

// Plain SQLite's sums by section and code ([purchase, sale][code][goods, tax]) as the
// report's code lines, sales first.
using CodeSums = std::array<std::array<Decimal, 2>, 100>;
bench::Figures code_lines(const CodeSums (&sums)[2]) {
    bench::Figures f;
    // Index 1 holds the sales, so going from 1 to 0 gives the report's order.
    for (int side : {1, 0})
        for (int c = 0; c < 100; ++c) {
            const auto& r = sums[side][static_cast<size_t>(c)];
            // A code without amounts gets no line. The sum of both cells is enough as a test
            // because all amounts in these books are positive and cannot cancel out.
            if ((r[0] + r[1]).is_zero()) continue;
            f.add(std::string(side == 1 ? "S " : "P ") + std::to_string(c), r[0].to_string(2) + " " + r[1].to_string(2));
        }
    return f;
}

void BM_TaxAnalysis_Plain(benchmark::State& state) {
    LegBooks& b = leg_books();
    // Within a code, `th_debit=0` is 0 for debits and 1 for credits, so the debits come first. The
    // rowid at the end settles legs of the same date.
    sqlite3_stmt* q = prepare(b.plain, "SELECT th_tx1code, th_txtype, th_debit, th_credit FROM nl_th WHERE th_tdate BETWEEN "
                                       "?1 AND ?2 AND trim(th_txtype)<>'' AND trim(th_dlwho)='' AND _del=0 "
                                       "ORDER BY th_tx1code, th_debit=0, th_tdate, rowid");
    bench::Figures f;
    for (auto _ : state) {
        CodeSums sums[2]{};
        sqlite3_bind_int64(q, 1, date_int(kYear));
        sqlite3_bind_int64(q, 2, date_int(Date::from_ymd(2025, 12, 31)));
        while (sqlite3_step(q) == SQLITE_ROW) {
            const int code = std::stoi(text_of(q, 0));
            const std::string role = text::trim(text_of(q, 1));
            const Decimal debit = money(q, 2), credit = money(q, 3);
            // The section follows from the side of the leg: with a debit it is a purchase, without
            // one a sale. The sum then takes that same side's amount.
            const int side = debit.is_zero() ? 1 : 0;
            const int col = role == "G" ? 0 : role == "1" ? 1 : -1;
            if (col < 0) continue;
            Decimal& s = sums[side][static_cast<size_t>(code)][static_cast<size_t>(col)];
            s = (s + (side == 0 ? debit : credit)).round(2);
        }
        sqlite3_reset(q);
        f = code_lines(sums);
    }
    sqlite3_finalize(q);
    bench::plain(state, "the tax analysis", f);
}


// The tax analysis' page 1 on the screen ("View (text)"): from the call to the viewer
// opening with it, beside plain SQLite summing the same legs by code, role and section
// in one grouped statement; the page's code lines are compared. Wall time to the
// viewer (manual time); the slowest CPU time is the counter first_cpu_ms.
double cpu_ms() {
    // Counts the CPU time of the whole process, all threads included, in milliseconds.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct FirstPage : forms::RuntimeObserver {
    // Both clocks start when the object is made, so it has to be created right before the call it
    // measures.
    std::chrono::steady_clock::time_point wall0 = std::chrono::steady_clock::now();
    double cpu0 = cpu_ms();
    double wall = -1, cpu = 0;
    std::string page;
    void form_opened(forms::Form& f) override {
        // A wall time of -1 means the viewer has not opened yet. Once it is set, a later opening
        // changes nothing, and the caller takes a value still below zero as a failure.
        if (f.name() != "app_report_view" || wall >= 0) return;
        wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        cpu = cpu_ms() - cpu0;
        // The rows are copied after both clocks have been read, so the copying is not counted.
        for (const std::string& l : f.get<forms::ListBox>("List1").rows()) page += l + "\n";
    }
};

void BM_TaxAnalysisFirstPage_Ours(benchmark::State& state) {
    LegBooks& b = leg_books();
    // The output device belongs to books that the clipboard analysis uses too, so the present one
    // is kept and put back after the loop.
    const int kept = b.app->report.output;
    for (int i = 1; i <= b.app->report.device_top; ++i)
        if (frame::report_device_code(*b.app, i) == frame::device::view_text) b.app->report.output = i;
    std::string page;
    double slowest_cpu = 0;
    for (auto _ : state) {
        FirstPage seen;
        b.app->add_observer(&seen);
        const bool ran = tax::nl_tax_analysis(b.ctx(), kYear, Date::from_ymd(2025, 12, 31), "", 1, 0);
        // The observer is a local of this iteration and has to be taken off before it goes out of
        // scope. Releasing the forms afterwards closes the viewer, so the next iteration opens a
        // new one.
        b.app->remove_observer(&seen);
        b.app->release_all();
        if (!ran || seen.wall < 0) return state.SkipWithError("the viewer never opened");
        // The benchmark library expects seconds, while the observer measured milliseconds.
        state.SetIterationTime(seen.wall / 1e3);
        slowest_cpu = std::max(slowest_cpu, seen.cpu);
        page = std::move(seen.page);
    }
    b.app->report.output = kept;
    state.counters["first_cpu_ms"] = slowest_cpu;
    bench::ours(state, "the tax analysis' page 1", analysis_figures(page));
}

void BM_TaxAnalysisFirstPage_Plain(benchmark::State& state) {
    LegBooks& b = leg_books();
    sqlite3_stmt* codes = prepare(b.plain, "SELECT cd_code, cd_desc, cd_rate1 FROM ac_cd WHERE _del=0 AND cd_type='T'");
    // Each group gives two sums: column 2 the debits and column 3 the credits of legs without a
    // debit. A group with no such credit gives NULL, which `money` reads as zero.
    sqlite3_stmt* q = prepare(b.plain, "SELECT th_tx1code, trim(th_txtype), SUM(th_debit), "
                                       "SUM(CASE WHEN th_debit=0 THEN th_credit END) FROM nl_th WHERE th_tdate BETWEEN "
                                       "?1 AND ?2 AND trim(th_txtype)<>'' AND trim(th_dlwho)='' AND _del=0 "
                                       "GROUP BY th_tx1code, trim(th_txtype)");
    bench::Figures f;
    double slowest_cpu = 0;
    for (auto _ : state) {
        // The clock covers the code table, the grouped query and the making of the lines.
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = cpu_ms();
        while (sqlite3_step(codes) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(codes, 1));
        sqlite3_reset(codes);
        CodeSums sums[2]{};
        sqlite3_bind_int64(q, 1, date_int(kYear));
        sqlite3_bind_int64(q, 2, date_int(Date::from_ymd(2025, 12, 31)));
        while (sqlite3_step(q) == SQLITE_ROW) {
            const int code = std::stoi(text_of(q, 0));
            const std::string role = text_of(q, 1);
            const int col = role == "G" ? 0 : role == "1" ? 1 : -1;
            if (col < 0) continue;
            // One row feeds both sections: side 0 reads column 2 for purchases and side 1 column 3
            // for sales.
            for (int side : {0, 1}) {
                Decimal& s = sums[side][static_cast<size_t>(code)][static_cast<size_t>(col)];
                s = (s + money(q, 2 + side)).round(2);
            }
        }
        sqlite3_reset(q);
        f = code_lines(sums);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count());
        slowest_cpu = std::max(slowest_cpu, cpu_ms() - cpu0);
    }
    sqlite3_finalize(q);
    sqlite3_finalize(codes);
    state.counters["first_cpu_ms"] = slowest_cpu;
    bench::plain(state, "the tax analysis' page 1", f);
}


// ---- The period end and the summary window's start-up, on the same books: both ledgers
// of ACC_BENCH_PERIOD_END transactions each (2 x 10^4 unless asked; 2 x 10^5 the full
// books) with 2.5 tax lines a transaction, the sales ledger cash-accounted, and five
// tax-marked nominal legs a transaction, 1 in 97 deleted, none on a return yet.

const int kPeriodTrans = bench::size_asked("ACC_BENCH_PERIOD_END", 20'000);
const Date kPeriodFrom = Date::from_ymd(2025, 4, 1);
// The end date in the file's integer form as text, ready to be joined into the SQL below.
const std::string kEndInt = std::to_string(date_int(kEnd));
// The cells of the printed return the period end keeps in its "V" record.
const tax::ReturnCells kCells = [] {
    tax::ReturnCells c{};
    // Each cell has an amount of its own: cell 1 is 11.11, cell 10 is 111.10 and cell 14 is
    // 155.54. A cell written to the wrong column therefore shows up in the comparison.
    for (size_t k = 1; k < c.size(); ++k) c[k] = Decimal::from_scaled(static_cast<int64_t>(k) * 1111, 2);
    return c;
}();

struct PeriodBooks : bench::BenchCompany {
    PeriodBooks() : BenchCompany(bench::per_process("acc-tax-period-bench")) {
        // The windows are registered before the session opens; the summary benchmark later opens
        // its window by name.
        frame::register_busy_windows(registry);
        tax::register_tax_windows(registry);
        open_tax_company(*this);
        create_tables({"ac_st", "ac_cd", "sl_ac", "sl_th", "sl_tx", "sl_ta", "sl_td", "pl_ac", "pl_th", "pl_tx", "pl_ta",
                       "pl_td", "ac_rf", "ac_rx", "nl_ac", "nl_th"});
        start_counters({});
        schemes_and_codes(*ds);
        make_ledger(*ds, "sl", true, kPeriodTrans);
        make_ledger(*ds, "pl", false, kPeriodTrans);
        // Five legs a transaction of one ledger, 100,000 at the default size.
        legs(5 * kPeriodTrans);
        open_plain(SQLITE_OPEN_READWRITE);
        // The plain side writes the same file, so it keeps the same indexes: the engine's
        // orders are expression indexes over its key function.
        db::detail::register_key_function(plain, &keys);
        // Comes after the key function is registered: a write to a table with an expression index
        // needs that function on the writing connection.
        plain_ledger_indexes(plain);
        // SQLite uses an expression index only for a query with the same expression. It is
        // therefore read from the index's own definition instead of being written out a second
        // time here.
        const bench::Figures index = rows_of("SELECT sql FROM sqlite_master WHERE name='nl_th_7'");
        const std::string sql = index.first.empty() ? "" : index.first[0];
        // Takes what stands between the first bracket after " ON " and the last one in the text.
        // If the index was not found the text is empty, the search fails and the constructor
        // throws.
        const size_t open = sql.find('(', sql.find(" ON "));
        if (open == std::string::npos) throw std::runtime_error("no order 7 of nl_th");
        leg_key = sql.substr(open + 1, sql.rfind(')') - open - 1);
    }

    // The registered function works on this state through a pointer, so it is a member and lives
    // with the books.
    db::detail::KeyFunctionState keys;
    std::string leg_key;  // the expression of nl_th's order 7 (tax mark, period end, date, group)
    // The legs on no return up to the period end: the order's keys from `leg_from` to
    // before `leg_to`.
    const std::string leg_from = "Y" + std::string(8, ' ');
    // The upper bound is the day after the end date, 20250701, and is itself left out, so all legs
    // of 30 June are included. `leg_from` has to be declared first, since members are initialised
    // in order of declaration.
    const std::string leg_to = leg_from + kEnd.add_days(1).dtos();

    void legs(int n) {
        db::Cursor& th = ds->open("nl_th");
        db::Transaction t(th.database());
        // Every leg here has a role and the tax mark "Y", unlike the analysis's legs. They use
        // codes 1 to 3 and the ledgers' dates, up to 22 June 2025, so all of them fall within the
        // period end.
        for (int i = 0; i < n; ++i) {
            const bool debit = i % 3 == 0;
            const Decimal amount = Decimal::from_scaled(100 + (i * 13) % 500000, 2);
            th.append({{"th_ntran", Value(code8(i + 1))}, {"th_post", Value(code8(i / 2 + 1))},
                       {"th_ncode", Value(code8(1 + i % 50))}, {"th_tdate", Value(kFirst.add_days(i % 2000))},
                       {"th_desc", Value("Leg")}, {"th_debit", Value(debit ? amount : Decimal())},
                       {"th_credit", Value(debit ? Decimal() : amount)}, {"th_taxed", Value("Y")},
                       {"th_txtype", Value(i % 2 == 0 ? "G" : "1")}, {"th_tx1code", Value(taxcode(1 + i % 3))},
                       {"th_dlwho", Value(i % 97 == 0 ? "X" : "")}});
        }
        t.commit();
    }

    // Throws with SQLite's message, or with the statement itself if there is none, so that a
    // failed set-up stops the benchmark.
    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(plain, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
            throw std::runtime_error(err ? err : sql);
    }

    // The books as they were before any period end (untimed, between runs).
    void unmark() {
        // Undoes what either side's period end wrote, in one transaction. The conditions pick only
        // rows that carry a mark, so books that are already clear are scanned but not rewritten.
        exec("BEGIN IMMEDIATE");
        for (const char* p : {"sl", "pl"}) {
            const std::string t = p;
            exec("UPDATE " + t + "_th SET th_taxrep=0, th_tpeval=0, th_tpetax=0, th_log='' WHERE th_taxrep<>0 OR th_log<>''");
            exec("UPDATE " + t + "_tx SET tx_tpegds=0, tx_tpetx1=0, tx_tpetx2=0, tx_tpetx3=0, tx_tpetx4=0 WHERE "
                 "tx_tpegds<>0 OR tx_tpetx1<>0 OR tx_tpetx2<>0 OR tx_tpetx3<>0 OR tx_tpetx4<>0");
        }
        exec("UPDATE nl_th SET th_taxrep=0, th_log='' WHERE th_taxrep<>0 OR th_log<>''");
        exec("DELETE FROM ac_rf WHERE rf_pdate=" + kEndInt);
        exec("DELETE FROM ac_rx WHERE rx_pdate=" + kEndInt);
        exec("DELETE FROM ac_cd WHERE cd_type='V'");
        // Rows 101 and 201 hold the dates that a period end moves, and row 143 the number and text
        // that it empties.
        exec("UPDATE ac_st SET st_dte=0 WHERE rowid IN (101, 201)");
        exec("UPDATE ac_st SET st_num=0, st_mem='' WHERE rowid=143");
        exec("COMMIT");
        // Brings the log back into the file and cuts it to nothing, so the next timed run does not
        // pay for these updates. It stands after the commit because a checkpoint cannot run inside
        // a transaction.
        sqlite3_exec(plain, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }

    // What a period end left: the marks of both ledgers and the legs (each log line without
    // its time stamp), the closed period's records, the "V" record and the moved settings.
    bench::Figures written() {
        // A log line starts with date and time, which differ from run to run. The text is taken
        // from the user's name onwards, so only what should agree is compared.
        const std::string log = "substr(th_log, instr(th_log, ' BENCH '))";
        bench::Figures f;
        for (const char* p : {"sl", "pl"}) {
            const std::string t = p;
            f.add(t + " transactions", rows_of("SELECT th_tcode, th_taxrep, th_tpeval, th_tpetax, " + log + " FROM " + t +
                                               "_th WHERE th_taxrep<>0 OR th_log<>''"));
            f.add(t + " tax lines", rows_of("SELECT tx_tcode, tx_taxcode, tx_tpegds, tx_tpetx1, tx_tpetx2, tx_tpetx3, "
                                            "tx_tpetx4 FROM " + t + "_tx WHERE tx_tpegds<>0 OR tx_tpetx1<>0"));
        }
        f.add("legs", rows_of("SELECT th_ntran, th_taxrep, " + log + " FROM nl_th WHERE th_taxrep<>0 OR th_log<>''"));
        f.add("ac_rf", rows_of("SELECT rf_type, rf_trntype, rf_tcode, rf_acode, rf_tdate, rf_pdate, rf_value, rf_mat, "
                               "rf_amnt FROM ac_rf WHERE rf_pdate=" + kEndInt));
        f.add("ac_rx", rows_of("SELECT rx_type, rx_pdate, rx_tcode, rx_taxcode, rx_goods, rx_tax1, rx_tax2, rx_tax3, "
                               "rx_tax4 FROM ac_rx WHERE rx_pdate=" + kEndInt));
        // The record's creation date and time are not selected, as they would differ between the
        // two sides.
        f.add("V record", rows_of("SELECT rtrim(cd_code), cd_desc, cd_date1, cd_date2, cd_rate1, cd_rate2, cd_rate3, "
                                  "cd_rate4, cd_rate5, cd_rate6, cd_rate7, cd_rate8, cd_rate9, cd_rate, cd_value, cd_data, "
                                  "cd_cwho FROM ac_cd WHERE cd_type='V'"));
        f.add("settings", rows_of("SELECT rowid, st_dte, st_num, st_mem FROM ac_st WHERE rowid IN (101, 143, 201)"));
        return f;
    }

    // The printed return of the period the period end takes: its run and cells.
    static tax::PrintedReturn printed(const frame::Book& book) {
        // Stands in for the return the user printed before closing. The cells are the same
        // constants the plain side writes, so the "V" records can agree.
        tax::PrintedReturn p;
        p.run.m_date1 = kPeriodFrom;
        p.run.m_date2 = kEnd;
        if (!tax::read_period_settings(book, p.run)) throw std::runtime_error("no period settings");
        p.app_nl_vat100 = kCells;
        p.complete = true;
        return p;
    }
};

PeriodBooks& period_books() { return bench::books<PeriodBooks>(); }

// A key bound as the engine's key function gives it: text.
void blob(sqlite3_stmt* s, int i, const std::string& key) {
    sqlite3_bind_text(s, i, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

void BM_PeriodEnd_Ours(benchmark::State& state) {
    PeriodBooks& b = period_books();
    bench::Figures f;
    for (auto _ : state) {
        state.PauseTiming();
        // The books are put back before the session is opened, so the period end starts from
        // unmarked records.
        b.unmark();
        db::DataSession ds(b.app->environment());
        const frame::Book book = b.app->book(ds, "bench");
        const tax::PrintedReturn printed = PeriodBooks::printed(book);
        state.ResumeTiming();
        auto r = tax::period_end(book, kEnd, Decimal(1), printed);
        // A refusal ends the benchmark, since there would be no marks to compare.
        if (!r) throw std::runtime_error(r.reason());
        state.PauseTiming();
        // Reading the marks back takes time of its own and is kept off the clock.
        f = b.written();
        f.add("marked", std::to_string(r->sales) + " " + std::to_string(r->purchases) + " " + std::to_string(r->legs));
        state.ResumeTiming();
    }
    bench::ours(state, "the period end", f);
}

// An amount as a log line shows it: thousands separated, two decimals, trimmed.
std::string log_amount(const Decimal& v) {
    std::string t = v.abs().to_string(2);
    // Commas go in from the right, the first one six characters from the end (three digits, the
    // point and two decimals). 1234567.89 has ten characters: one goes in at 4 and one at 1,
    // giving 1,234,567.89. 123.45 gets none.
    for (int k = static_cast<int>(t.size()) - 6; k > 0; k -= 3) t.insert(static_cast<size_t>(k), ",");
    // The sign is added last, so that it does not count as a digit when the commas are placed.
    return (v < Decimal(0) ? "-" : "") + t;
}

// The plain side's walk of one ledger up to the period end, as the return takes it: the
// transactions that count and what each tax line reports.
struct PlainLine {
    // `l` holds the line's amounts and what earlier returns reported of them; `r` is what this
    // return adds. The period end stores the sum of the two.
    int64_t rowid;
    std::string taxcode;
    tax::LineAmounts l;
    tax::Reported r;
};
struct PlainTran {
    // `goods` and `tax` are the amounts this return reports, summed over the lines, not the whole
    // transaction. `log` is the text already there, to which the period end adds a line.
    int64_t rowid;
    std::string tcode, acode, log;
    int type;
    int64_t tdate;
    Decimal goods, tax;
    std::vector<PlainLine> lines;
};

// Shared by the period end and the summary window. It applies the rules of the current-period walk
// but keeps the rowids, so that the marks can be written without another search.
std::vector<PlainTran> plain_walk(sqlite3* db, bool purchases, bool cash) {
    const std::string t = purchases ? "pl" : "sl";
    sqlite3_stmt* th = prepare(db, ("SELECT rowid, th_tcode, th_type, th_hist, th_value, th_tax, th_ostdg, th_taxrep, "
                                    "th_tpeval, th_tpetax, th_acode, th_tdate, th_log FROM " + t +
                                    "_th WHERE _del=0 AND th_tdate<=?1 ORDER BY th_tdate, th_type, " +
                                    (purchases ? "upper(th_ref)" : "th_ref, th_tcode"))
                                       .c_str());
    sqlite3_stmt* tx = prepare(db, ("SELECT rowid, tx_taxcode, tx_goods, tx_tax1, tx_tax2, tx_tax3, tx_tax4, tx_tpegds, "
                                    "tx_tpetx1, tx_tpetx2, tx_tpetx3, tx_tpetx4 FROM " + t +
                                    "_tx WHERE tx_tcode=?1 AND _del=0 ORDER BY tx_taxcode")
                                       .c_str());
    sqlite3_stmt* made = prepare(db, allocations_made_after);
    sqlite3_stmt* against = prepare(db, allocations_against_after);
    const int64_t end = date_int(kEnd);
    auto after = [&](sqlite3_stmt* q, const std::string& tcode) { return sum_after(q, tcode, end); };
    // The whole ledger is gathered before anything is written. The period end changes columns that
    // this walk tests, so updates made during the scan could affect what it still has to read.
    std::vector<PlainTran> out;
    sqlite3_bind_int64(th, 1, end);
    while (sqlite3_step(th) == SQLITE_ROW) {
        PlainTran p{sqlite3_column_int64(th, 0), text_of(th, 1), text_of(th, 10), text_of(th, 12),
                    sqlite3_column_int(th, 2), sqlite3_column_int64(th, 11), {}, {}, {}};
        const std::string hist = text_of(th, 3);
        const Decimal value = money(th, 4), taxv = money(th, 5), ostdg = money(th, 6);
        if ((p.type > 3 && p.type != 7 && p.type != 8 && p.type != 10) || (hist != "C" && hist != "H")) continue;
        Decimal outstanding = ostdg;
        if (cash) {
            // The same test for a fully reported transaction as in the current period, one column
            // further on because the rowid is selected first.
            if (money(th, 8).abs() >= value.abs() && money(th, 9).abs() >= taxv.abs()) continue;
            outstanding = ostdg + after(made, p.tcode) - after(against, p.tcode);
        } else if (sqlite3_column_int64(th, 7) != 0) {
            continue;
        }
        if (p.type > 3) continue;  // no other kinds in these books
        sqlite3_bind_text(tx, 1, p.tcode.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(tx) == SQLITE_ROW) {
            PlainLine l{sqlite3_column_int64(tx, 0), text_of(tx, 1),
                        {money(tx, 2),
                         {money(tx, 3), money(tx, 4), money(tx, 5), money(tx, 6)},
                         money(tx, 7),
                         {money(tx, 8), money(tx, 9), money(tx, 10), money(tx, 11)}},
                        {}};
            l.r = tax::portion_reported(l.l, !cash, value, outstanding);
            // A line that adds nothing is dropped here, so the period end neither marks it nor
            // stores a record for it.
            if (l.r == tax::Reported{}) continue;
            tax::add_to(p.goods, l.r.goods);
            for (const Decimal& k : l.r.tax) tax::add_to(p.tax, k);
            p.lines.push_back(std::move(l));
        }
        sqlite3_reset(tx);
        // A transaction whose goods and tax both come to zero is left out too, even if it has
        // lines that cancel each other.
        if (p.goods.is_zero() && p.tax.is_zero()) continue;
        out.push_back(std::move(p));
    }
    for (sqlite3_stmt* s : {th, tx, made, against}) sqlite3_finalize(s);
    return out;
}

// The way back from `money`: 21.51 becomes 2151, the integer the file holds.
int64_t cents(const Decimal& d) { return (d * Decimal(100)).round(0).to_int64(); }

// Plain SQLite, the period end: the settings read, the walks of both ledgers, each
// transaction and tax line marked and its closed-period records inserted, the legs
// marked, the "V" record inserted and the settings moved, in one transaction.
void BM_PeriodEnd_Plain(benchmark::State& state) {
    PeriodBooks& b = period_books();
    const frame::CompanyContext& co = b.company;
    const std::string who = " BENCH ";
    bench::Figures f;
    for (auto _ : state) {
        state.PauseTiming();
        b.unmark();
        state.ResumeTiming();
        sqlite3* db = b.plain;
        // Takes the write lock before the settings are read, so they cannot change before the
        // period end has been written.
        b.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* st = prepare(db, "SELECT rowid, st_num, st_dte, st_mem, st_str FROM ac_st WHERE rowid IN "
                                       "(101, 103, 121, 143, 201, 209, 210, 213, 230, 237) ORDER BY rowid");
        // For each settings row the places are 0 for the number, 1 for the date, 2 for the memo
        // and 3 for the string.
        std::map<int, std::array<std::string, 4>> slot;
        while (sqlite3_step(st) == SQLITE_ROW)
            slot[sqlite3_column_int(st, 0)] = {text_of(st, 1), text_of(st, 2), text_of(st, 3), text_of(st, 4)};
        sqlite3_finalize(st);
        // Setting numbers are stored with four decimals, so cash accounting reads as 20000 and
        // gives 2 after the division.
        const int sl_scheme = static_cast<int>(std::stoll(slot[209][0]) / 10000), pl_scheme = static_cast<int>(std::stoll(slot[213][0]) / 10000);
        // The period is refused if the last closed date is on or after this one. A missing date
        // reads as an empty string and is passed over before `std::stoll`, which would throw on
        // it.
        if (!slot[201][1].empty() && std::stoll(slot[201][1]) >= date_int(kEnd)) throw std::runtime_error("closed already");
        sqlite3_stmt* closed = prepare(db, "SELECT 1 FROM ac_cd WHERE cd_type='V' AND cd_code=?1 AND _del=0");
        sqlite3_bind_text(closed, 1, kEnd.dtos().c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(closed) == SQLITE_ROW) throw std::runtime_error("closed already");
        sqlite3_finalize(closed);

        // Taken once, so all log lines and the "V" record of this run carry the same moment.
        const DateTime now = DateTime::now();
        const std::string stamp = now.date().dtoc(b.app->environment().date_format) + " " + now.time_text().substr(0, 5);
        const std::string end_text = kEnd.dtoc(b.app->environment().date_format);
        sqlite3_stmt* rf = prepare(db, "INSERT INTO ac_rf (rf_type, rf_trntype, rf_tcode, rf_acode, rf_tdate, rf_pdate, "
                                       "rf_value, rf_mat, rf_amnt) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        sqlite3_stmt* rx = prepare(db, "INSERT INTO ac_rx (rx_type, rx_pdate, rx_tcode, rx_taxcode, rx_goods, rx_tax1, "
                                       "rx_tax2, rx_tax3, rx_tax4) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        int marked[2] = {0, 0};
        for (bool purchases : {false, true}) {
            const std::string t = purchases ? "pl" : "sl";
            const char* type = purchases ? "P" : "S";
            // The scheme read from the settings decides the rule: 2 means cash accounting,
            // anything else the invoice basis.
            const std::vector<PlainTran> trans = plain_walk(db, purchases, (purchases ? pl_scheme : sl_scheme) == 2);
            // The transaction's reported amounts are raised in the SQL itself, while the tax lines
            // below are given their full new totals, worked out from what the walk read.
            sqlite3_stmt* th = prepare(db, ("UPDATE " + t + "_th SET th_taxrep=?2, th_tpeval=th_tpeval+?3, "
                                            "th_tpetax=th_tpetax+?4, th_log=?5 WHERE rowid=?1").c_str());
            sqlite3_stmt* tx = prepare(db, ("UPDATE " + t + "_tx SET tx_tpegds=?2, tx_tpetx1=?3, tx_tpetx2=?4, "
                                            "tx_tpetx3=?5, tx_tpetx4=?6 WHERE rowid=?1").c_str());
            // The marks in rowid order (each page written once), the closed period's
            // records in the walk's order, as the engine writes them.
            std::vector<const PlainTran*> by_rowid;
            // Only pointers are sorted, so `trans` keeps the walk's order for the second loop. It
            // must not change while they are in use.
            for (const PlainTran& p : trans) by_rowid.push_back(&p);
            std::sort(by_rowid.begin(), by_rowid.end(), [](const PlainTran* a, const PlainTran* b) { return a->rowid < b->rowid; });
            for (const PlainTran* p : by_rowid) {
                for (const PlainLine& l : p->lines) {
                    sqlite3_bind_int64(tx, 1, l.rowid);
                    // What earlier returns reported plus what this one adds, as the column holds
                    // the running total.
                    sqlite3_bind_int64(tx, 2, cents(l.l.goods_reported + l.r.goods));
                    for (int k = 0; k < 4; ++k) sqlite3_bind_int64(tx, 3 + k, cents(l.l.tax_reported[k] + l.r.tax[k]));
                    bench::PlainDb::step(tx);
                }
                // The new line goes after the log the transaction already had. The goods and the
                // tax are this period's.
                const std::string log = p->log + stamp + who + co.app_tax_short + " Period End " + end_text +
                                        " processed: Goods " + log_amount(p->goods) + " Tax " + log_amount(p->tax) + "\r\n";
                sqlite3_bind_int64(th, 1, p->rowid);
                sqlite3_bind_int64(th, 2, date_int(kEnd));
                sqlite3_bind_int64(th, 3, cents(p->goods + p->tax));
                sqlite3_bind_int64(th, 4, cents(p->tax));
                bench::PlainDb::text(th, 5, log);
                bench::PlainDb::step(th);
            }
            for (const PlainTran& p : trans) {
                for (const PlainLine& l : p.lines) {
                    // The stored lines hold only this return's share, without the earlier amounts,
                    // because a replay of the period adds them up as they stand.
                    sqlite3_bind_text(rx, 1, type, -1, SQLITE_STATIC);
                    sqlite3_bind_int64(rx, 2, date_int(kEnd));
                    bench::PlainDb::text(rx, 3, p.tcode);
                    bench::PlainDb::text(rx, 4, l.taxcode);
                    sqlite3_bind_int64(rx, 5, cents(l.r.goods));
                    for (int k = 0; k < 4; ++k) sqlite3_bind_int64(rx, 6 + k, cents(l.r.tax[k]));
                    bench::PlainDb::step(rx);
                }
                sqlite3_bind_text(rf, 1, type, -1, SQLITE_STATIC);
                sqlite3_bind_int(rf, 2, p.type);
                bench::PlainDb::text(rf, 3, p.tcode);
                bench::PlainDb::text(rf, 4, p.acode);
                sqlite3_bind_int64(rf, 5, p.tdate);
                sqlite3_bind_int64(rf, 6, date_int(kEnd));
                sqlite3_bind_int64(rf, 7, cents(p.goods + p.tax));
                // `rf_mat` takes the transaction type. The replay counts 1 as an invoice and any
                // other value as a note, so type 3 ends up among the notes.
                sqlite3_bind_int(rf, 8, p.type);
                sqlite3_bind_int64(rf, 9, cents(p.tax));
                bench::PlainDb::step(rf);
                ++marked[purchases ? 1 : 0];
            }
            sqlite3_finalize(th);
            sqlite3_finalize(tx);
        }
        sqlite3_finalize(rf);
        sqlite3_finalize(rx);
        // The condition uses the index's own expression on both bounds, so the legs are found as
        // one range of order 7. Legs with a name in `th_dlwho` are marked too, as the condition
        // does not look at it.
        sqlite3_stmt* legs = prepare(db, ("UPDATE nl_th SET th_taxrep=?1, th_log=th_log||?2 WHERE " + b.leg_key +
                                          ">=?3 AND " + b.leg_key + "<?4 AND _del=0").c_str());
        sqlite3_bind_int64(legs, 1, date_int(kEnd));
        blob(legs, 3, b.leg_from);
        blob(legs, 4, b.leg_to);
        bench::PlainDb::text(legs, 2, stamp + who + co.app_tax_short + " Period End " + end_text + " processed\r\n");
        sqlite3_step(legs);
        sqlite3_finalize(legs);
        // Gives the rows changed by the latest statement that changed any, so it has to be read
        // before the "V" record is inserted.
        const int64_t leg_count = sqlite3_changes64(db);
        sqlite3_stmt* v = prepare(db, "INSERT INTO ac_cd (cd_type, cd_code, cd_desc, cd_date1, cd_date2, cd_rate1, "
                                      "cd_rate2, cd_rate3, cd_rate4, cd_rate5, cd_rate6, cd_rate7, cd_rate8, cd_rate9, "
                                      "cd_rate, cd_value, cd_data, cd_cwho, cd_cdate, cd_ctime) VALUES ('V', ?1, ?2, ?3, ?18, "
                                      "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 'BENCH', ?16, ?17)");
        // Settings come as text and keep their stored scale. A missing value counts as zero.
        const auto scaled = [](const std::string& stored) { return stored.empty() ? 0LL : std::stoll(stored); };
        bench::PlainDb::text(v, 1, kEnd.dtos());
        char desc[16];  // the date as reports show it
        // Day, month and two digits of the year: 30/06/25.
        std::snprintf(desc, sizeof desc, "%02d/%02d/%02d", kEnd.day(), kEnd.month(), kEnd.year() % 100);
        bench::PlainDb::text(v, 2, desc);
        // The old date of row 101 is stored here before the updates further down clear it; the
        // same goes for the number and memo of row 143.
        sqlite3_bind_int64(v, 3, scaled(slot[101][1]));
        sqlite3_bind_int64(v, 4, sl_scheme * 10000LL);
        sqlite3_bind_int64(v, 5, pl_scheme * 10000LL);
        sqlite3_bind_int64(v, 6, text::trim(slot[210][3]).substr(0, 1) == "Y" ? scaled(slot[230][0]) : 0);
        // Cells 10 to 13 go to parameters 7 to 10. The rates have four decimals, so the hundredths
        // are multiplied by 100 again: cell 10, 111.10, is stored as 1111000.
        for (int k = 10; k <= 13; ++k) sqlite3_bind_int64(v, k - 3, cents(kCells[static_cast<size_t>(k)]) * 100);
        sqlite3_bind_int64(v, 11, scaled(slot[143][0]));
        sqlite3_bind_int64(v, 12, cents(kCells[14]) * 100);
        // Only whether the setting is nonzero is kept, as 1 with four decimals.
        sqlite3_bind_int64(v, 13, scaled(slot[237][0]) != 0 ? 10000 : 0);
        sqlite3_bind_int64(v, 14, 10'000'000);  // the exchange rate 1
        bench::PlainDb::text(v, 15, text::trim(slot[143][2]));
        sqlite3_bind_int64(v, 16, date_int(now.date()));
        bench::PlainDb::text(v, 17, now.time_text());
        sqlite3_bind_int64(v, 18, date_int(kEnd));
        bench::PlainDb::step(v);
        sqlite3_finalize(v);
        // The settings are moved last but within the same transaction, so the closed date cannot
        // be there without the marks and records that belong to it.
        b.exec("UPDATE ac_st SET st_dte=0 WHERE rowid=101");
        b.exec("UPDATE ac_st SET st_num=0, st_mem='' WHERE rowid=143");
        b.exec("UPDATE ac_st SET st_dte=" + kEndInt + " WHERE rowid=201");
        b.exec("COMMIT");
        state.PauseTiming();
        f = b.written();
        f.add("marked", std::to_string(marked[0]) + " " + std::to_string(marked[1]) + " " + std::to_string(leg_count));
        state.ResumeTiming();
    }
    bench::plain(state, "the period end", f);
}

// The summary window's code rows: "S 1", "P 1" (invoices' goods and tax, credit notes'
// goods and tax) and "N 1" (goods debit and credit, tax debit and credit), as shown.
bench::Figures summary_figures(const std::vector<std::string>& rows) {
    bench::Figures f;
    std::string section;
    // Sales and purchases have the same column heading, so they are told apart by order: the first
    // block is sales, the next one purchases.
    int blocks = 0;
    auto amount = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), ','), t.end());
        t = text::trim(t);
        // The window shows a minus after the amount; it is moved to the front so that the text can
        // be parsed. "1,234.50-" becomes -1234.50, and an empty cell 0.00.
        if (!t.empty() && t.back() == '-') t = "-" + t.substr(0, t.size() - 1);
        return t.empty() ? std::string("0.00") : Decimal::parse(t).to_string(2);
    };
    for (const std::string& shown : rows) {
        const std::string r = shown.empty() ? shown : shown.substr(1);  // the list's margin
        if (r.find("<---- Invoices") != std::string::npos) section = blocks++ == 0 ? "S" : "P";
        if (r.find("Goods/Services") != std::string::npos) section = "N";
        // The last column starts at 66 and is 14 wide, so a row shorter than 80 characters cannot
        // be a full code row.
        if (section.empty() || r.size() < 80 || r[0] < '0' || r[0] > '9') continue;
        std::string cells;
        for (size_t col : {24, 38, 52, 66}) cells += amount(r.substr(col, 14)) + " ";
        f.add(section + " " + text::trim(r.substr(0, 5)), cells);
    }
    return f;
}

void BM_SummaryWindow_Ours(benchmark::State& state) {
    PeriodBooks& b = period_books();
    // A period end run earlier would leave its marks, and marked transactions and legs no longer
    // count for the window.
    b.unmark();
    std::vector<std::string> rows;
    for (auto _ : state) {
        forms::Form* w = b.app->open("nl_report_sales_tax_summary", {Value(kPeriodFrom), Value(kEnd), Value(Decimal(1))});
        // The window is opened by name and comes back as a general form, so the cast also checks
        // that it is the right one.
        auto* summary = dynamic_cast<tax::nl_report_sales_tax_summary*>(w);
        if (!summary) throw std::runtime_error("the summary window did not open");
        // The rows are copied before the form is released, as they belong to it.
        rows = summary->data_array();
        b.app->release(*w);
    }
    bench::ours(state, "the summary window", summary_figures(rows));
}

// Plain SQLite, the summary window's start-up: both ledgers' walks and the legs on no
// return up to the period end, summed by code.
void BM_SummaryWindow_Plain(benchmark::State& state) {
    PeriodBooks& b = period_books();
    b.unmark();
    bench::Figures f;
    // Sorted by the same expression as the range, so the index gives the order without a sort.
    sqlite3_stmt* legs = prepare(b.plain, ("SELECT th_txtype, th_tx1code, th_debit, th_credit, th_dlwho FROM nl_th WHERE " +
                                           b.leg_key + ">=?1 AND " + b.leg_key + "<?2 AND _del=0 ORDER BY " + b.leg_key)
                                              .c_str());
    for (auto _ : state) {
        std::array<tax::CodeTable, 4> t{};  // sales invoices, sales notes, purchase invoices, purchase notes
        tax::CodeTable db{}, cr{};
        // The schemes are fixed here, cash for sales and invoice basis for purchases, and have to
        // agree with `schemes_and_codes`.
        for (bool purchases : {false, true})
            for (const PlainTran& p : plain_walk(b.plain, purchases, !purchases)) {
                tax::CodeTable& table = t[(purchases ? 2 : 0) + (p.type == 1 ? 0 : 1)];
                for (const PlainLine& l : p.lines) {
                    const int code = std::stoi(l.taxcode);
                    tax::add_to(table[code][0], l.r.goods);
                    for (int k = 0; k < 4; ++k) tax::add_to(table[code][k + 1], l.r.tax[k]);
                }
            }
        blob(legs, 1, b.leg_from);
        blob(legs, 2, b.leg_to);
        while (sqlite3_step(legs) == SQLITE_ROW) {
            // Deleted legs are left out of the sums, and this is tested here instead of in the
            // query because the range itself includes them.
            if (!text::trim(text_of(legs, 4)).empty()) continue;
            const std::string role = text::trim(text_of(legs, 0));
            const int cell = role == "G" ? 0 : role == "1" ? 1 : -1;
            if (cell < 0) continue;
            const int code = std::stoi(text_of(legs, 1));
            // Debit and credit are kept apart, since the window shows both for goods and for tax.
            tax::add_to(db[code][cell], money(legs, 2));
            tax::add_to(cr[code][cell], money(legs, 3));
        }
        sqlite3_reset(legs);
        // Started again for each iteration, as the lines would otherwise pile up.
        f = bench::Figures{};
        for (int side = 0; side < 2; ++side)
            for (int c = 0; c < tax::code_rows; ++c) {
                const tax::CodeCells &inv = t[side * 2][c], &crd = t[side * 2 + 1][c];
                // A code gets a row as soon as one of the four cells shown is not zero.
                if (inv[0].is_zero() && inv[1].is_zero() && crd[0].is_zero() && crd[1].is_zero()) continue;
                // The blank at the end matches `summary_figures`, which puts one after each cell;
                // the cells are compared as text.
                f.add(std::string(side == 0 ? "S " : "P ") + std::to_string(c), inv[0].to_string(2) + " " +
                                                                                     inv[1].to_string(2) + " " +
                                                                                     crd[0].to_string(2) + " " +
                                                                                     crd[1].to_string(2) + " ");
            }
        for (int c = 0; c < tax::code_rows; ++c) {
            if (db[c][0].is_zero() && cr[c][0].is_zero() && db[c][1].is_zero() && cr[c][1].is_zero()) continue;
            f.add("N " + std::to_string(c), db[c][0].to_string(2) + " " + cr[c][0].to_string(2) + " " +
                                                db[c][1].to_string(2) + " " + cr[c][1].to_string(2) + " ");
        }
    }
    sqlite3_finalize(legs);
    bench::plain(state, "the summary window", f);
}

ACC_BENCHMARK(BM_CurrentPeriod_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CurrentPeriod_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ClosedPeriod_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ClosedPeriod_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TaxAnalysis_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TaxAnalysis_Plain)->Unit(benchmark::kMillisecond);
// The time comes from SetIterationTime: the stretch up to the viewer's opening for the engine, the
// query and its lines for SQLite.
BENCHMARK(BM_TaxAnalysisFirstPage_Ours)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TaxAnalysisFirstPage_Plain)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
ACC_BENCHMARK(BM_SummaryWindow_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SummaryWindow_Plain)->Unit(benchmark::kMillisecond);
// One iteration each, as every period end needs the books put back first. The unmarking is not
// timed but still takes its time.
ACC_BENCHMARK(BM_PeriodEnd_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PeriodEnd_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()
