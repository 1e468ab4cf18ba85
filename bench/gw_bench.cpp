// The parts counter beside plain SQLite: build/bench/gw_bench.
// - The totals over a full sale (100 lines on 100 tax codes, with a whole-sale discount,
//   line and representative commission and early settlement) against plain SQLite summing
//   the same lines by tax code in one grouped query, the discount taken per code. Both
//   sides hand over the goods per code. Goal: within 1.5x and under 1 ms.
// - Accepting an account with 1,000 delivery addresses and 50 open workshop jobs (the
//   account, its addresses made into the delivery list's rows, the jobs counted and
//   listed for the picker), against plain SQLite reading the same rows and making the
//   same list rows. Goal: within 1.5x, under 20 ms.
// - Reopening a saved counter sale of 100 lines (50 of them stock lines with their cost
//   lines), against plain SQLite reading the same rows by key. Goal: within 1.5x, under 10 ms.
// - One keystroke of the parts page's search over 100,000 items: the seek, the item
//   selected with its price matrix, special price and associated parts, and its log entry,
//   against plain SQLite doing the same seeks, reads and append. Goal: within 1.5x, under
//   10 ms.
// - The previously selected items picker over 100,000 log entries of the user and the
//   quoted items picker over 100,000 quotes, against plain SQLite reading the same rows
//   in the same order with each item's code and description. Goal: within 1.5x, under
//   300 ms each.
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "counter/gw_pricing.h"
#include "counter/gw_proc.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "platform/sys/text.h"
#include "plain_sqlite.h"
#include "sales/sl_document.h"

namespace acc {
namespace {

// The sale is filled to the counter's own line limit. Line n takes tax code n - 1, and the tables
// and figures below run over codes 0 to 99, so the two sides cover the same codes at a limit of
// 100 lines.
constexpr int kLines = counter::sale_lines;

// Line n: tax code n - 1, quantity 1 + n % 3, price n + 0.33 (so each code's discount rounds).
Decimal price_of(int n) { return Decimal(n) + Decimal::parse("0.33"); }
int qty_of(int n) { return 1 + n % 3; }

// Builds the sale through the document's own line records, each field set by hand on top of an
// empty sale, so whatever isn't set here keeps the value empty_sale gives it.
counter::Sale full_sale() {
    counter::Sale s = counter::empty_sale();
    // The plain side has this rate written into its query as "* 10 / 100.0"; a change here must be
    // made there as well or the goods differ.
    s.doc.disc_rate = Decimal(10);
    for (int n = 1; n <= kLines; ++n) {
        sales::DocLine& l = s.doc.line(n);
        l.qty = Decimal(qty_of(n));
        l.each = price_of(n);
        // `per` is still as the empty sale left it, while the plain side passes 1 for it: the
        // amounts agree as long as the two mean the same.
        l.amount = counter::line_amount(l.qty, l.each, l.per);
        // One line to a code, held as text "0" to "99": no code sums two lines, so the discount is
        // rounded once for each line's amount.
        l.taxcode = std::to_string(n - 1);
        l.desc = "Part " + std::to_string(n);
        l.comm = Decimal(2);
        l.ctype = 2;
    }
    return s;
}

// The rates run from 0 to 24 per cent and start again at every 25th code, so codes 0, 25, 50 and
// 75 carry no tax. Only the first rate of a code is set.
frame::TaxTables tables() {
    frame::TaxTables t;
    for (int code = 0; code < 100; ++code) t.app_tax_rate[static_cast<size_t>(code)].rate[0] = Decimal(code % 25);
    return t;
}

// Totals one sale over and over. The sale and the tax tables are made before the loop, so the
// timing holds nothing but the totals call, and the figures read after it are those of the last
// pass.
void BM_CounterTotals_Ours(benchmark::State& state) {
    counter::Sale s = full_sale();
    const frame::TaxTables t = tables();
    const counter::TotalsInput in{Decimal(5), Decimal(3), 2};
    for (auto _ : state) {
        counter::totals(t, true, s, in, 1);
        // Uses the result as far as the compiler can tell, so the work in the loop isn't dropped
        // as having no effect.
        benchmark::DoNotOptimize(s.doc.value);
    }
    bench::Figures f;
    // The goods are turned into whole pence, as the plain side holds them: 2.39 becomes 239. This
    // is after the loop and so untimed.
    for (int code = 0; code < 100; ++code)
        f.row(code, (s.doc.tax_anal[static_cast<size_t>(code)].cgoods * Decimal(100)).to_int64());
    bench::ours(state, "goods per tax code", f);
}

// The lines go into a table in memory before the timing starts, as whole pence, and the loop then
// runs one prepared query. Sums over integers are exact, so the only rounding is that of the
// discount.
void BM_CounterTotals_PlainGroupBy(benchmark::State& state) {
    sqlite3* db = bench::open_like_engine(":memory:");
    char* err = nullptr;
    sqlite3_exec(db, "CREATE TABLE lines(code INTEGER, cents INTEGER)", nullptr, nullptr, &err);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO lines VALUES(?, ?)", -1, &ins, nullptr);
    for (int n = 1; n <= kLines; ++n) {
        sqlite3_bind_int(ins, 1, n - 1);
        // The amount comes from the same line_amount the sale uses, so a difference between the
        // sides can't come from how a line is priced.
        sqlite3_bind_int64(ins, 2, (counter::line_amount(Decimal(qty_of(n)), price_of(n), Decimal(1)) * Decimal(100)).to_int64());
        sqlite3_step(ins);
        // A statement that has been stepped must be reset before it takes new bindings; otherwise
        // SQLite refuses the bind.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_stmt* s = nullptr;
    // The discount is rounded on the code's sum, then taken off. A code summing to 266 pence has
    // 266 * 10 / 100.0 = 26.6, rounded to 27, which leaves 239. The 100.0 matters: with an integer
    // 100 the division would cut 26.6 to 26 before round saw it.
    const char* sql = "SELECT code, sum(cents) - CAST(round(sum(cents) * 10 / 100.0) AS INTEGER) FROM lines GROUP BY code";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::pair<int, int64_t>> out;
    for (auto _ : state) {
        // Clearing keeps the vector's memory, so from the second pass on the rows are stored
        // without allocating.
        out.clear();
        while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(sqlite3_column_int(s, 0), sqlite3_column_int64(s, 1));
        sqlite3_reset(s);
        benchmark::DoNotOptimize(out.data());
    }
    // The statement goes before the connection: sqlite3_close refuses with SQLITE_BUSY while one
    // is still open.
    sqlite3_finalize(s);
    sqlite3_close(db);
    bench::Figures f;
    for (const auto& [code, goods] : out) f.row(code, goods);
    bench::plain(state, "goods per tax code", f);
}

// ---- The books of the account and reopening benchmarks.

constexpr int kAddresses = 1000;
// The jobs still open. The books hold twice as many, the even-numbered ones invoiced, so both
// sides have rows to pass over.
constexpr int kJobs = 50;
constexpr int kSaleLines = 100;
// As many items as there are stock lines among the 100, so each stock line has an item of its own.
constexpr int kItems = 50;
// Keys are eight characters with the number at the right. The plain side binds them as they stand
// and SQLite compares the whole text, so the leading blanks are part of the key.
const std::string kAcode = "       1";
const std::string kSale = "      77";

using bench::code8;

// The books of one account and one saved sale. Everything is written through the engine's own
// cursors in one transaction; only then is the plain connection opened on the result and given its
// indexes. Both sides therefore read the same stored rows, and the plain queries can rely on the
// engine's column formats.
struct CounterBooks : bench::BenchCompany {
    CounterBooks() : BenchCompany(bench::per_process("acc-gw-bench")) {
        open_session();
        // Every table is made before any is opened below. em_ed and ac_st get no rows here.
        create_tables({"sl_ac", "sl_da", "gw_jh", "sl_th", "sl_td", "sl_tc", "sl_tx", "sc_st", "sc_sf", "ac_cd",
                       "em_ed", "ac_st"});
        start_counters({});
        db::Transaction t(ds->open("sl_ac").database());
        ds->get("sl_ac").append({{"ac_acode", Value(kAcode)}, {"ac_accno", Value("GARAGE")},
                                 {"ac_name", Value("Town Garage")}, {"ac_addr1", Value("1 High Street")},
                                 {"ac_pcode", Value("AB1 2CD")}, {"ac_status", Value(Decimal(1))},
                                 {"ac_curr", Value("GBP")}, {"ac_disc", Value("D2")}});
        db::Cursor& da = ds->open("sl_da");
        // The names are unique but out of step with the codes: 7919 shares no factor with 1,000,
        // so the remainders 0 to 999 each come up once. Address 1 is "Site 100919", address 2
        // "Site 100838" and address 1,000 "Site 100000". Listing by name is thus a different order
        // from the one the rows were written in.
        for (int n = 1; n <= kAddresses; ++n)
            da.append({{"da_acode", Value(kAcode)}, {"da_dcode", Value(code8(n))},
                       {"da_name", Value("Site " + std::to_string(100000 + n * 7919 % kAddresses))},
                       {"da_addr1", Value(std::to_string(n) + " Depot Road")}, {"da_pcode", Value("ZZ9 9ZZ")},
                       {"da_default", Value(n == 500 ? "Y" : "N")}});
        // Booking dates go up a day with each job, so no two jobs tie in booking order.
        db::Cursor& jh = ds->open("gw_jh");
        for (int n = 1; n <= kJobs * 2; ++n)  // every other job already invoiced
            jh.append({{"jh_jcode", Value(code8(n))}, {"jh_acode", Value(kAcode)},
                       {"jh_bdate", Value(Date::from_ymd(2025, 1, 1).add_days(n))},
                       {"jh_status", Value(Decimal(n % 2 == 0 ? counter::job_invoiced : 2))}});
        // The analysis code that every line of the sale names in td_sanal; the plain side looks it
        // up once a line.
        ds->open("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")},
                                  {"cd_ncode1", Value("    4000")}, {"cd_rate1", Value(Decimal(1))}});
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& sf = ds->open("sc_sf");
        // Each item has two rows under one code: sc_st, read for a stock line, and sc_sf, read for
        // a cost line's visible code.
        for (int i = 1; i <= kItems; ++i) {
            st.append({{"st_scode", Value(code8(i))}, {"st_qty_stk", Value(Decimal(100))}, {"st_control", Value("Y")},
                       {"st_uoi", Value(Decimal(1))}});
            sf.append({{"sf_scode", Value(code8(i))}, {"sf_sku", Value("PART" + std::to_string(i))}});
        }
        // The header's figures agree with the rows written below: 100 lines at 10 make 1,000 of
        // goods, tax at 20 per cent adds 200 for a value of 1,200, and 50 cost lines at 4 make the
        // cost of 200.
        ds->open("sl_th").append({{"th_tcode", Value(kSale)}, {"th_acode", Value(kAcode)}, {"th_hist", Value("W")},
                                  {"th_type", Value(Decimal(1))}, {"th_source", Value(Decimal(2))},
                                  {"th_tdate", Value(Date::from_ymd(2025, 3, 10))}, {"th_curr", Value("GBP")},
                                  {"th_cvalue", Value(Decimal(1200))}, {"th_ctax", Value(Decimal(200))},
                                  {"th_value", Value(Decimal(1200))}, {"th_cost", Value(Decimal(200))}});
        db::Cursor& td = ds->open("sl_td");
        db::Cursor& tc = ds->open("sl_tc");
        for (int n = 1; n <= kSaleLines; ++n) {
            const bool stock = n % 2 == 1;
            td.append({{"td_tcode", Value(kSale)}, {"td_line", Value(code8(n).substr(5))}, {"td_qty", Value(Decimal(1))},
                       {"td_desc", Value("Line " + std::to_string(n))}, {"td_sanal", Value("GOODS")},
                       {"td_taxcode", Value(Decimal(1))}, {"td_ceach", Value(Decimal(10))},
                       {"td_cvalue", Value(Decimal(10))}, {"td_ident", Value(Decimal(stock ? n : 0))},
                       {"td_scode", Value(stock ? code8(n / 2 % kItems + 1) : std::string())}});
            // The cost line shares its stock line's number as tc_ident and works out the item by
            // the same expression, so the two must be changed together.
            if (stock)
                tc.append({{"tc_tcode", Value(kSale)}, {"tc_ident", Value(Decimal(n))}, {"tc_qty", Value(Decimal(1))},
                           {"tc_desc", Value("Cost " + std::to_string(n))}, {"tc_each", Value(Decimal(4))},
                           {"tc_value", Value(Decimal(4))}, {"tc_scode", Value(code8(n / 2 % kItems + 1))}});
        }
        // One tax row serves the whole sale, since all the lines are on tax code 1. The code is
        // two-character text here and a number on the lines.
        ds->open("sl_tx").append({{"tx_tcode", Value(kSale)}, {"tx_taxcode", Value(" 1")},
                                  {"tx_goods", Value(Decimal(1000))}, {"tx_rate1", Value(Decimal(20))},
                                  {"tx_tax1", Value(Decimal(200))}, {"tx_ctax1", Value(Decimal(200))}});
        // This must come before the plain connection opens: another SQLite connection sees only
        // committed rows, and creating its indexes needs the write lock.
        t.commit();
        open_plain(SQLITE_OPEN_READWRITE);
        // Each index follows one plain query's conditions and then its order. plain_da, for
        // instance, holds an account's addresses already in name order, so they can be read
        // without a sort.
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_ac ON sl_ac(ac_accno);"
                     "CREATE INDEX IF NOT EXISTS plain_da ON sl_da(da_acode, da_name);"
                     "CREATE INDEX IF NOT EXISTS plain_jh ON gw_jh(jh_acode, jh_bdate);"
                     "CREATE INDEX IF NOT EXISTS plain_th ON sl_th(th_tcode);"
                     "CREATE INDEX IF NOT EXISTS plain_td ON sl_td(td_tcode, td_line);"
                     "CREATE INDEX IF NOT EXISTS plain_tc ON sl_tc(tc_tcode, tc_ident);"
                     "CREATE INDEX IF NOT EXISTS plain_tx ON sl_tx(tx_tcode, tx_taxcode);"
                     "CREATE INDEX IF NOT EXISTS plain_st ON sc_st(st_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_sf ON sc_sf(sf_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_cd ON ac_cd(cd_type, cd_code);",
                     nullptr, nullptr, nullptr);
    }
};

CounterBooks& counter_books() { return bench::books<CounterBooks>(); }

// Runs a bound statement to its end and leaves it reset, ready for new bindings. Anything other
// than a row ends the count. The columns are not fetched, so this costs the reading of the rows
// but not the copying of their text.
long rows_of(sqlite3_stmt* q) {
    long n = 0;
    while (sqlite3_step(q) == SQLITE_ROW) ++n;
    sqlite3_reset(q);
    return n;
}

// The sale is made once and has its delivery list loaded again on each pass. The open jobs are
// counted and listed by two separate calls, both inside the timing, where the plain side gets both
// figures from one query.
void BM_CounterAcceptAccount_Ours(benchmark::State& state) {
    CounterBooks& b = counter_books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    counter::Sale sale = counter::empty_sale();
    size_t listed = 0;
    int live = 0;
    for (auto _ : state) {
        const std::optional<counter::Account> a = counter::read_account(book, "GARAGE");
        if (!a) throw std::runtime_error("no account");
        counter::load_del_addr(book, sale.doc, *a);
        live = counter::live_jobs(book, a->customer.acode);
        // The whole list is made and then dropped; only its length is kept for the figures.
        listed = counter::customer_jobs(book, a->customer.acode).size();  // the jobs picker's list
    }
    bench::Figures f;
    // Each list row is compared together with the delivery code behind it, so a right text on a
    // wrong address would show.
    for (size_t i = 0; i < sale.doc.del_addr.size(); ++i) f.row(sale.doc.del_addr[i], sale.doc.del_code[i]);
    bench::ours(state, "account accepted",
                f.add("open jobs", live)
                    .add("jobs listed", static_cast<long long>(listed))
                    .add("chosen", sale.doc.del_selected));
}

// The plain side's delivery address row: the name, ", ", the first line, then the other
// lines and the post code each after " , ", every part trimmed; 100 characters.
void plain_address_row(std::string& out, sqlite3_stmt* q, int first) {
    // The caller hands the same strings in again on each pass; clearing rather than replacing them
    // keeps their memory.
    out.clear();
    // Reads seven columns in a row from `first`: the name, five address lines and the post code.
    // Any query passed in must have them in that order.
    for (int i = 0; i < 7; ++i) {
        const unsigned char* t = sqlite3_column_text(q, first + i);
        std::string_view v = t ? reinterpret_cast<const char*>(t) : "";
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        // The separators go in even when a part is blank. Address 1 reads "Site 100919, 1 Depot
        // Road ,  ,  ,  ,  , ZZ9 9ZZ" before padding.
        if (i == 1) out += ", ";
        else if (i > 1) out += " , ";
        out += v;
    }
    // A short row is filled out with blanks and a long one cut, so every row compares at the same
    // width.
    out.resize(100, ' ');
}

// Plain SQLite: the account by its visible code, its delivery addresses in name order
// made into the list's rows, its jobs not yet invoiced in booking order (counted and
// listed from one read).
void BM_CounterAcceptAccount_Plain(benchmark::State& state) {
    CounterBooks& b = counter_books();
    sqlite3_stmt* account = bench::prepare(b.plain, "SELECT * FROM sl_ac WHERE ac_accno = ?1 AND _del=0");
    // The limit of 999 leaves room for the account's own row in front, 1,000 rows in all. With
    // 1,000 addresses the last by name, "Site 100999", is left off.
    sqlite3_stmt* addresses = bench::prepare(
        b.plain, "SELECT da_name, da_addr1, da_addr2, da_addr3, da_addr4, da_addr5, da_pcode, da_dcode FROM sl_da "
                 "WHERE da_acode = ?1 AND _del=0 ORDER BY da_name LIMIT 999");
    // A job is open while its status is below job_invoiced, so the status 2 given to the open jobs
    // in the books has to stay below it.
    sqlite3_stmt* jobs = bench::prepare(b.plain,
                                        "SELECT jh_jcode, jh_bdate, jh_status FROM gw_jh WHERE jh_acode = ?1 AND _del=0 "
                                        "AND jh_status < ?2 ORDER BY jh_bdate");
    // Where the account's name and address fields stand in its whole record.
    int own_first = -1;
    // The account is read with SELECT *, so the place of its name depends on the table's layout.
    // Column names are known once a statement is prepared, so this is settled before the timing.
    for (int i = 0; i < sqlite3_column_count(account); ++i)
        if (std::string_view(sqlite3_column_name(account, i)) == "ac_name") own_first = i;
    // plain_address_row reads by position, so the six columns after the name must be ac_addr1 to
    // ac_addr5 and then ac_pcode. A changed layout stops the benchmark here instead of quietly
    // giving wrong rows.
    for (int i = 1; i < 7; ++i)
        if (std::string_view(sqlite3_column_name(account, own_first + i)) != (i < 6 ? "ac_addr" + std::to_string(i) : std::string("ac_pcode")))
            throw std::runtime_error("the plain side's account fields are not in address order");
    long found = 0, listed = 0;
    // Parallel lists: codes[i] belongs to lines[i]. They live outside the loop so that later
    // passes write into strings already allocated.
    std::vector<std::string> lines, codes;
    for (auto _ : state) {
        size_t used = 0;
        // Gives the next row to fill, adding one only when the earlier passes left too few. The
        // reference holds until the next call, which may grow the list and move its strings.
        auto next_row = [&](std::string_view code) -> std::string& {
            if (used == lines.size()) lines.emplace_back(), codes.emplace_back();
            codes[used].assign(code);
            return lines[used++];
        };
        // The code is padded to its eight characters because SQLite's ordinary comparison counts
        // trailing blanks.
        sqlite3_bind_text(account, 1, "GARAGE  ", -1, SQLITE_STATIC);
        found = 0;
        while (sqlite3_step(account) == SQLITE_ROW) {
            // The account's own address is the first row, under a blank delivery code; the
            // delivery addresses follow it.
            plain_address_row(next_row("        "), account, own_first);
            ++found;
        }
        sqlite3_reset(account);
        sqlite3_bind_text(addresses, 1, kAcode.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(addresses) == SQLITE_ROW) {
            const unsigned char* code = sqlite3_column_text(addresses, 7);
            plain_address_row(next_row(code ? reinterpret_cast<const char*>(code) : ""), addresses, 0);
        }
        sqlite3_reset(addresses);
        // Drops any rows left over from a pass that listed more.
        lines.resize(used);
        codes.resize(used);
        sqlite3_bind_text(jobs, 1, kAcode.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(jobs, 2, counter::job_invoiced);
        listed = rows_of(jobs);
    }
    for (sqlite3_stmt* q : {account, addresses, jobs}) sqlite3_finalize(q);
    // Checked after the loop, so the test adds nothing to the timing. Exactly one account must
    // have matched.
    if (found != 1) throw std::runtime_error("the plain side found no account");
    bench::Figures f;
    for (size_t i = 0; i < lines.size(); ++i) f.row(lines[i], codes[i]);
    bench::plain(state, "account accepted", f.add("open jobs", listed).add("jobs listed", listed).add("chosen", 1));
}

// Each pass asks what the code opens and then loads it, so the lookup is part of the time. The
// settings are read once beforehand. One sale is loaded over itself each time, and its line and
// cost counts after the last pass are set against the rows the plain side read.
void BM_CounterReopenSale_Ours(benchmark::State& state) {
    CounterBooks& b = counter_books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    const counter::CounterSettings set = counter::read_counter_settings(book);
    counter::Sale sale = counter::empty_sale();
    for (auto _ : state) {
        // Anything other than a saved sale stops the run, so the loop can't time some other kind
        // of opening.
        if (counter::find_opening(book, kSale) != counter::Opening::saved_sale) throw std::runtime_error("no sale");
        auto r = counter::load_sale(book, sale, set);
        if (!r.ok()) throw std::runtime_error("reopening failed: " + r.reason());
        benchmark::DoNotOptimize(sale.doc.cost);
    }
    bench::ours(state, "sale reopened",
                bench::Figures{}
                    .add("lines", static_cast<long long>(sale.doc.invoice_top))
                    .add("cost lines", static_cast<long long>(sale.doc.costs_top)));
}

// Plain SQLite: the header, its lines with each stock line's item and the analysis code,
// its tax rows and its cost lines with each item's code, every row read by key.
void BM_CounterReopenSale_Plain(benchmark::State& state) {
    // The statements are prepared once and only bound and stepped in the loop. One pass reads 352
    // rows: the header, 100 lines, 50 items, 100 analysis codes, the tax row, 50 cost lines and 50
    // item codes.
    CounterBooks& b = counter_books();
    sqlite3_stmt* header = bench::prepare(b.plain, "SELECT * FROM sl_th WHERE th_tcode = ?1 AND _del=0");
    sqlite3_stmt* lines = bench::prepare(b.plain, "SELECT * FROM sl_td WHERE td_tcode = ?1 AND _del=0 ORDER BY td_line");
    sqlite3_stmt* item = bench::prepare(b.plain, "SELECT st_qty_stk, st_qty_res, st_control, st_uoi, st_comm, st_ctype "
                                                 "FROM sc_st WHERE st_scode = ?1 AND _del=0");
    sqlite3_stmt* code = bench::prepare(b.plain, "SELECT cd_ncode1, cd_desc FROM ac_cd WHERE cd_type = 'S' AND cd_code = ?1 AND _del=0");
    sqlite3_stmt* taxes = bench::prepare(b.plain, "SELECT * FROM sl_tx WHERE tx_tcode = ?1 AND _del=0 ORDER BY tx_taxcode");
    sqlite3_stmt* costs = bench::prepare(b.plain, "SELECT * FROM sl_tc WHERE tc_tcode = ?1 AND _del=0 ORDER BY tc_ident");
    sqlite3_stmt* sku = bench::prepare(b.plain, "SELECT sf_sku FROM sc_sf WHERE sf_scode = ?1 AND _del=0");
    // Finds a column of a SELECT * by name. It is used before the loop, so the name search isn't
    // timed, and a missing column throws.
    const auto column = [](sqlite3_stmt* q, const char* name) {
        for (int c = 0; c < sqlite3_column_count(q); ++c)
            if (std::string(sqlite3_column_name(q, c)) == name) return c;
        throw std::runtime_error(std::string("no column ") + name);
    };
    const int td_scode = column(lines, "td_scode"), tc_scode = column(costs, "tc_scode");
    long line_rows = 0, cost_rows = 0;
    for (auto _ : state) {
        line_rows = cost_rows = 0;
        sqlite3_bind_text(header, 1, kSale.c_str(), -1, SQLITE_STATIC);
        if (rows_of(header) != 1) throw std::runtime_error("the plain side found no sale");
        sqlite3_bind_text(lines, 1, kSale.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            ++line_rows;
            const unsigned char* s = sqlite3_column_text(lines, td_scode);
            // A line without stock has an empty or all-blank item code and is given no item
            // lookup.
            if (s && std::string(reinterpret_cast<const char*>(s)).find_first_not_of(' ') != std::string::npos) {
                // The text belongs to the current row of `lines` and goes when that statement
                // steps on, so SQLite is told to take a copy.
                sqlite3_bind_text(item, 1, reinterpret_cast<const char*>(s), -1, SQLITE_TRANSIENT);
                rows_of(item);
            }
            sqlite3_bind_text(code, 1, "GOODS   ", -1, SQLITE_STATIC);  // the reload's check of each line's code
            rows_of(code);
        }
        sqlite3_reset(lines);
        sqlite3_bind_text(taxes, 1, kSale.c_str(), -1, SQLITE_STATIC);
        rows_of(taxes);
        sqlite3_bind_text(costs, 1, kSale.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(costs) == SQLITE_ROW) {
            ++cost_rows;
            sqlite3_bind_text(sku, 1, reinterpret_cast<const char*>(sqlite3_column_text(costs, tc_scode)), -1,
                              SQLITE_TRANSIENT);
            rows_of(sku);
        }
        sqlite3_reset(costs);
    }
    for (sqlite3_stmt* q : {header, lines, item, code, taxes, costs, sku}) sqlite3_finalize(q);
    bench::plain(state, "sale reopened", bench::Figures{}.add("lines", line_rows).add("cost lines", cost_rows));
}


// ---- The parts page: a keystroke of the search and the two pickers over their logs.

const int kPartItems = bench::size_asked("ACC_BENCH_ITEMS", 100'000);
const int kLogEntries = bench::size_asked("ACC_BENCH_LOG", 100'000);
const int kQuotes = bench::size_asked("ACC_BENCH_QUOTES", 100'000);
// The associated items are the ones straight after the target: 50,001 to 50,005 when there are
// 100,000. They need item rows of their own to be joined, which takes at least nine items.
constexpr int kAssociated = 5;
const std::string kPartsCustomer = "       9";
// Six characters with the blank, the same width as the other user's "OTHER " in the log.
const std::string kUser = "BENCH ";

// Adding 1,000,000 gives the codes equal length, so their text order is their number order: item
// 50,000 is "P1050000".
std::string part_sku(int i) { return "P" + std::to_string(1000000 + i); }

// The books of the parts page: the items, one customer's special price, the user's log and the
// quotes. The target is set before the constructor's body runs, which uses it, and lies halfway
// through the items so that a search for it lands in the middle of the index.
struct PartsBooks : bench::BenchCompany {
    int target = kPartItems / 2;
    PartsBooks() : BenchCompany(bench::per_process("acc-gw-parts-bench")) {
        // Every item below is on tax code 1, and the plain side works its tax out at a fixed 20
        // per cent, so this rate and that one go together.
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[1].flags = "       ";
        open_session();
        create_tables({"sc_sf", "sc_st", "sc_sp", "sc_xr", "sc_mc", "ac_im", "ac_cd", "ac_st", "sc_dc", "gw_pc", "sc_rq",
                       "sc_mo", "sc_to", "sc_sd"});
        start_counters({});
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        {
            // One transaction covers some 400,000 rows at the usual sizes. Without one SQLite
            // commits each insert by itself.
            db::Transaction t(sf.database());
            for (int i = 1; i <= kPartItems; ++i) {
                sf.append({{"sf_scode", Value(code8(i))}, {"sf_sku", Value(part_sku(i))},
                           {"sf_desc", Value("Part number " + std::to_string(i))}});
                // These prices give the matrix its numbers: retail 45.00 is 54.00 with tax, and
                // price 2 of 41.00 is 49.20. The other numbered prices are not set.
                st.append({{"st_scode", Value(code8(i))}, {"st_retail", Value(Decimal(45))},
                           {"st_retper", Value(Decimal(10))}, {"st_cost", Value(Decimal(2))},
                           {"st_cstper", Value(Decimal(1))}, {"st_control", Value("N")},
                           {"st_taxcode", Value(Decimal(1))}, {"st_qty_stk", Value(Decimal(40))},
                           {"st_price2", Value(Decimal(41))}});
            }
            db::Cursor& xr = ds->open("sc_xr");
            for (int k = 1; k <= kAssociated; ++k)
                xr.append({{"xr_type", Value("A")}, {"xr_scode", Value(code8(target))},
                           {"xr_xcode", Value(code8(target + k))}});
            // The target's special price for this customer is of type 2, which the plain side
            // takes as a percentage off retail: 45.00 less 10 per cent is 40.50, or 48.60 with
            // tax.
            ds->open("sc_sp").append({{"sp_acode", Value(kPartsCustomer)}, {"sp_scode", Value(code8(target))},
                                      {"sp_type", Value(Decimal(2))}, {"sp_value", Value(Decimal(10))}});
            db::Cursor& pc = ds->open("gw_pc");
            // Every tenth entry is another user's, which leaves 90,000 of 100,000 for the picker.
            // There are 100 entries to a day and four to each time, so entries do tie on date and
            // time and their order then rests on the order they were written in.
            for (int n = 0; n < kLogEntries; ++n)
                pc.append({{"pc_type", Value("P")}, {"pc_scode", Value(code8(n % kPartItems + 1))},
                           {"pc_user", Value(n % 10 == 0 ? std::string("OTHER ") : kUser)},
                           {"pc_date", Value(Date::from_ymd(2020, 1, 1).add_days(n / 100))},
                           {"pc_time", Value(text::pad_left(std::to_string(n % 100 / 4), 2) + ":00")}});
            db::Cursor& rq = ds->open("sc_rq");
            // Every seventh quote is of type 2, which the plain query passes over: of 100,000,
            // 85,714 remain. Prices run from 0.50 to 999.50 and start again.
            for (int n = 0; n < kQuotes; ++n)
                rq.append({{"rq_type", Value(Decimal(n % 7 == 0 ? 2 : 1))}, {"rq_scode", Value(code8(n % kPartItems + 1))},
                           {"rq_rdate", Value(Date::from_ymd(2020, 1, 1).add_days(n / 50))},
                           {"rq_rtime", Value(text::pad_left(std::to_string(n % 50 / 3), 2) + ":30")},
                           {"rq_rwho", Value(kUser)}, {"rq_ref", Value("Customer " + std::to_string(n % 300))},
                           {"rq_price", Value(Decimal(n % 1000) + Decimal::parse("0.5"))},
                           {"rq_prcper", Value(Decimal(1))}});
            t.commit();
        }
        // The session's user becomes the one whose entries fill the log.
        app->user.who = kUser;
        // The tables the counter window holds open while it runs.
        for (const char* t : {"sc_mc", "ac_im", "ac_cd", "sc_dc", "sc_mo", "sc_to", "sc_sd"}) ds->open(t);
        open_plain(SQLITE_OPEN_READWRITE);
        // plain_pc ends in date and time and, as in any such SQLite index, the rowid, so one
        // user's entries can be read backwards as newest first. The plain side logs to a table of
        // its own, keeping its appends out of gw_pc, which our side counts and both pickers read.
        // SQLite keeps these indexes up to date on every write, the engine's included.
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_sf_sku ON sc_sf(sf_sku);"
                     "CREATE INDEX IF NOT EXISTS plain_sf ON sc_sf(sf_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_st ON sc_st(st_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_sp ON sc_sp(sp_acode, sp_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_xr ON sc_xr(xr_type, xr_scode, xr_xcode);"
                     "CREATE INDEX IF NOT EXISTS plain_xr2 ON sc_xr(xr_type, xr_xcode);"
                     "CREATE INDEX IF NOT EXISTS plain_mc ON sc_mc(mc_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_im ON ac_im(im_type, im_code);"
                     "CREATE INDEX IF NOT EXISTS plain_cd ON ac_cd(cd_type, cd_code);"
                     "CREATE INDEX IF NOT EXISTS plain_pc ON gw_pc(pc_type, pc_user, pc_date, pc_time);"
                     "CREATE INDEX IF NOT EXISTS plain_rq ON sc_rq(rq_rdate, rq_rtime);"
                     "CREATE TABLE IF NOT EXISTS plain_log(type TEXT, scode TEXT, user TEXT, date INTEGER, time TEXT,"
                     " acode TEXT, reason TEXT);"
                     "CREATE INDEX IF NOT EXISTS plain_log1 ON plain_log(type, user, date, time);",
                     nullptr, nullptr, nullptr);
    }
};

PartsBooks& parts_books() { return bench::books<PartsBooks>(); }

// Puts a keystroke's result in one form for both sides: the seven prices without and with tax to
// two places, the number of associated items, and `logged`, which the callers pass as 1 or 0.
bench::Figures matrix_figures(const std::array<std::array<Decimal, 2>, 7>& m, size_t associated, long long logged) {
    bench::Figures f;
    for (size_t r = 0; r < m.size(); ++r) f.row(r, m[r][0].to_string(2), m[r][1].to_string(2));
    return f.add("associated", static_cast<long long>(associated)).add("logged", logged);
}

// Prepares and drops its statement on each call, so it belongs outside the timed loops, where the
// callers have it.
long long count_of(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* q = bench::prepare(db, sql.c_str());
    long long n = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : 0;
    sqlite3_finalize(q);
    return n;
}

// A pass is the whole keystroke: the seek by visible code, then select_item, which prices the item
// and writes its log entry. Only the last item is kept for the figures.
void BM_CounterKeystroke_Ours(benchmark::State& state) {
    PartsBooks& b = parts_books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    db::Cursor& sf = b.ds->get("sc_sf");
    const counter::PricedFor customer{kPartsCustomer, "D2", 1};
    const std::string typed = part_sku(b.target);
    // The log is already full of the books' entries, so what the loop adds is found by counting
    // before and after.
    const long long before = count_of(b.plain, "SELECT count(*) FROM gw_pc");
    counter::ItemOnView item;
    for (auto _ : state) {
        // The seek works in the cursor's current order, so the order is set again on each pass and
        // is part of the time.
        sf.set_order(data::sc_sf::by_sku);
        if (!sf.seek(typed)) throw std::runtime_error("the typed code was not found");
        auto r = counter::select_item(book, customer, sf.text(data::sc_sf::sf_scode));
        if (!r.ok()) throw std::runtime_error(r.reason());
        item = std::move(r.value());
    }
    // Counted over the plain connection, which sees an entry only once it is committed.
    const long long logged = count_of(b.plain, "SELECT count(*) FROM gw_pc") - before;
    // Logged is 1 only when there was exactly one entry for each pass, so the figure doesn't
    // depend on how many passes were run.
    bench::ours(state, "keystroke", matrix_figures(item.sell_price, item.associated.size(),
                                                   logged == static_cast<long long>(state.iterations()) ? 1 : 0));
}

// Plain SQLite: the code by its stock code, the item's data, its special price for the
// customer, its associated items with their codes, the analysis code, the images,
// alternatives and supplier parts tested, the matrix worked out, one log row appended.
void BM_CounterKeystroke_Plain(benchmark::State& state) {
    PartsBooks& b = parts_books();
    sqlite3* db = b.plain;
    // Takes the first code at or after the typed text, as a search does while a code is half
    // typed. Here the whole code is typed and the target itself comes back.
    sqlite3_stmt* code = bench::prepare(db, "SELECT sf_scode, sf_status, sf_xcode, sf_sku, sf_desc FROM sc_sf "
                                            "WHERE sf_sku >= ?1 AND _del=0 ORDER BY sf_sku LIMIT 1");
    sqlite3_stmt* data = bench::prepare(db, "SELECT st_retail, st_retper, st_cost, st_cstper, st_price1, st_price2, "
                                            "st_price3, st_price4, st_price5, st_qty_stk, st_qty_res, st_sacode, "
                                            "st_sdcode, st_taxcode FROM sc_st WHERE st_scode = ?1 AND _del=0");
    sqlite3_stmt* special = bench::prepare(db, "SELECT sp_type, sp_value FROM sc_sp WHERE sp_acode = ?1 AND sp_scode = ?2 "
                                               "AND _del=0 LIMIT 1");
    sqlite3_stmt* assoc = bench::prepare(db, "SELECT sf_sku, sf_desc FROM sc_xr JOIN sc_sf ON sf_scode = xr_xcode AND "
                                             "sc_sf._del=0 WHERE xr_type = 'A' AND xr_scode = ?1 AND sc_xr._del=0 "
                                             "ORDER BY xr_xcode");
    sqlite3_stmt* analysis = bench::prepare(db, "SELECT cd_ncode1 FROM ac_cd WHERE cd_type = 'S' AND cd_code = ?1 AND _del=0");
    sqlite3_stmt* images = bench::prepare(db, "SELECT 1 FROM ac_im WHERE im_type = 'I' AND im_code = ?1 AND _del=0 LIMIT 1");
    // Alternatives can name the item on either side of the pair. Two statements let each side use
    // its own index, plain_xr or plain_xr2.
    sqlite3_stmt* alt1 = bench::prepare(db, "SELECT 1 FROM sc_xr WHERE xr_type = 'E' AND xr_scode = ?1 AND _del=0 LIMIT 1");
    sqlite3_stmt* alt2 = bench::prepare(db, "SELECT 1 FROM sc_xr WHERE xr_type = 'E' AND xr_xcode = ?1 AND _del=0 LIMIT 1");
    sqlite3_stmt* parts = bench::prepare(db, "SELECT 1 FROM sc_mc WHERE mc_scode = ?1 AND _del=0 LIMIT 1");
    sqlite3_stmt* log = bench::prepare(db, "INSERT INTO plain_log VALUES('P', ?1, ?2, ?3, ?4, '', '')");
    const std::string typed = part_sku(b.target);
    const long long before = count_of(db, "SELECT count(*) FROM plain_log");
    // Row 0 is retail, rows 1 to 5 the numbered prices and row 6 the customer's special price;
    // column 0 is without tax and column 1 with it.
    std::array<std::array<Decimal, 2>, 7> m{};
    size_t associated = 0;
    // These columns hold whole hundredths, so a stored 4500 is 45.00.
    const auto cents = [](sqlite3_stmt* q, int col) { return Decimal(sqlite3_column_int64(q, col)) / Decimal(100); };
    // The tax is rounded before it is added: 40.50 gives 8.10 and so 48.60.
    const auto taxed = [](const Decimal& v) { return (v + (v * Decimal(20) / Decimal(100)).round(2)).round(2); };
    for (auto _ : state) {
        sqlite3_bind_text(code, 1, typed.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(code) != SQLITE_ROW) throw std::runtime_error("the plain side found no code");
        // Copied out because the column's text is gone once the statement is reset.
        const std::string scode(reinterpret_cast<const char*>(sqlite3_column_text(code, 0)));
        sqlite3_reset(code);
        sqlite3_bind_text(data, 1, scode.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(data) != SQLITE_ROW) throw std::runtime_error("the plain side found no data");
        const Decimal retail = cents(data, 0);
        // The quantity the cost is for is in hundredths too: a stored 100 is 1, so the cost of
        // 2.00 stays 2.00 a unit. A stored 0 counts as 1, to avoid dividing by zero.
        const Decimal unit = cents(data, 2) / Decimal(sqlite3_column_int64(data, 3) == 0 ? 1 : sqlite3_column_int64(data, 3) / 100);
        m[0][0] = retail;
        for (int n = 0; n < 5; ++n) m[static_cast<size_t>(n + 1)][0] = cents(data, 4 + n);
        const std::string sacode(reinterpret_cast<const char*>(sqlite3_column_text(data, 11)));
        sqlite3_reset(data);
        sqlite3_bind_text(special, 1, kPartsCustomer.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(special, 2, scode.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(special) == SQLITE_ROW) {
            // The special value has four decimals: a stored 100000 is 10.
            const Decimal v = Decimal(sqlite3_column_int64(special, 1)) / Decimal(10000);
            const int64_t type = sqlite3_column_int64(special, 0);
            // Type 2 is a percentage off retail, type 3 a percentage on top of the unit cost, and
            // any other type the price itself. The books hold only type 2: 45.00 * (1 - 0.10) =
            // 40.50.
            m[6][0] = type == 2 ? (retail * (Decimal(1) - v / Decimal(100))).round(2)
                      : type == 3 ? (unit * (Decimal(1) + v / Decimal(100))).round(2) : v;
        } else {
            // Minus one stands for no special price. The tax step below leaves negative values as
            // they are, so it reaches both columns unchanged.
            m[6][0] = Decimal(-1);
        }
        sqlite3_reset(special);
        for (auto& row : m) row[1] = row[0].is_negative() ? row[0] : taxed(row[0]);
        sqlite3_bind_text(assoc, 1, scode.c_str(), -1, SQLITE_TRANSIENT);
        associated = static_cast<size_t>(rows_of(assoc));
        sqlite3_bind_text(analysis, 1, sacode.c_str(), -1, SQLITE_TRANSIENT);
        rows_of(analysis);
        // Only whether a row exists matters here, and each query stops at its first.
        for (sqlite3_stmt* q : {images, alt1, alt2, parts}) {
            sqlite3_bind_text(q, 1, scode.c_str(), -1, SQLITE_TRANSIENT);
            rows_of(q);
        }
        sqlite3_bind_text(log, 1, scode.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(log, 2, kUser.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(log, 3, 20250314);
        sqlite3_bind_text(log, 4, "10:00", -1, SQLITE_STATIC);
        // No transaction is open, so the insert commits by itself and each pass pays for a commit.
        sqlite3_step(log);
        sqlite3_reset(log);
    }
    for (sqlite3_stmt* q : {code, data, special, assoc, analysis, images, alt1, alt2, parts, log}) sqlite3_finalize(q);
    const long long logged = count_of(db, "SELECT count(*) FROM plain_log") - before;
    bench::plain(state, "keystroke",
                 matrix_figures(m, associated, logged == static_cast<long long>(state.iterations()) ? 1 : 0));
}

// The plain side's list rows, made as the pickers show them: dates day/month/two-digit
// year, amounts right-aligned with thousands separators.
std::string plain_date(int64_t yyyymmdd) {
    // Dates are stored as one number, year first: 20250314 gives 14, then 3, then 2025 % 100 = 25,
    // so "14/03/25".
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%02d", static_cast<int>(yyyymmdd % 100), static_cast<int>(yyyymmdd / 100 % 100),
                  static_cast<int>(yyyymmdd / 10000 % 100));
    return b;
}
std::string plain_amount(int64_t scaled, int decimals, size_t width) {
    // With two decimals the amount comes in hundredths; otherwise it is taken as whole units and
    // the caller has already scaled it.
    const int64_t unit = decimals == 2 ? 100 : 1;
    int64_t whole = scaled / unit;
    std::string digits = std::to_string(whole), grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in 1234 that
        // is before the 2, giving "1,234". The amounts are taken to be zero or more.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (decimals == 2) {
        char b[8];
        std::snprintf(b, sizeof b, ".%02d", static_cast<int>(scaled % unit));
        grouped += b;
    }
    // Pads on the left to the column's width; a longer amount is kept whole and pushes the row
    // out. 123456 at two decimals becomes "1,234.56".
    return std::string(width > grouped.size() ? width - grouped.size() : 0, ' ') + grouped;
}
std::string column_text(sqlite3_stmt* q, int col) {
    const unsigned char* t = sqlite3_column_text(q, col);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

// Makes a fixed-width column: short text is padded with blanks on the right and long text cut.
std::string fit(std::string t, size_t n) {
    t.resize(n, ' ');
    return t;
}

// Every row goes into the figures in order, and the first, the newest, is also given by itself. An
// empty list gives an empty first row.
bench::Figures list_figures(const std::vector<std::string>& rows) {
    bench::Figures f;
    for (const std::string& r : rows) f.row(r);
    return f.add("first", rows.empty() ? std::string() : rows.front());
}

void BM_CounterPreviousItems_Ours(benchmark::State& state) {
    PartsBooks& b = parts_books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    std::vector<std::string> rows;
    // The entries our keystroke benchmark wrote are in this log too when it has run before; the
    // plain side reads the same table, so the lists still match.
    for (auto _ : state) rows = counter::previous_item_rows(book);
    bench::ours(state, "previous items", list_figures(rows));
}

// Plain SQLite: the user's entries newest first joined to their items, made into rows.
void BM_CounterPreviousItems_Plain(benchmark::State& state) {
    PartsBooks& b = parts_books();
    // Ties on date and time go to the later rowid, the entry written last. The join leaves out
    // entries whose item is gone or marked deleted.
    sqlite3_stmt* q = bench::prepare(b.plain,
                                     "SELECT pc_date, pc_time, sf_sku, sf_desc, pc_scode FROM gw_pc JOIN sc_sf ON "
                                     "sf_scode = pc_scode AND sc_sf._del=0 WHERE pc_type = 'P' AND pc_user = ?1 AND "
                                     "gw_pc._del=0 ORDER BY pc_date DESC, pc_time DESC, gw_pc.rowid DESC");
    std::vector<std::string> rows;
    for (auto _ : state) {
        rows.clear();
        sqlite3_bind_text(q, 1, kUser.c_str(), -1, SQLITE_STATIC);
        // The item's code follows the description with no blank between them, so it forms the tail
        // of the row.
        while (sqlite3_step(q) == SQLITE_ROW)
            rows.push_back(plain_date(sqlite3_column_int64(q, 0)) + " " + column_text(q, 1) + " " + column_text(q, 2) +
                           " " + column_text(q, 3) + column_text(q, 4));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    bench::plain(state, "previous items", list_figures(rows));
}

void BM_CounterQuotedItems_Ours(benchmark::State& state) {
    PartsBooks& b = parts_books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    std::vector<std::string> rows;
    for (auto _ : state) rows = counter::quoted_item_rows(book);
    bench::ours(state, "quoted items", list_figures(rows));
}

// Plain SQLite: the quotes newest first joined to their items, made into rows.
void BM_CounterQuotedItems_Plain(benchmark::State& state) {
    PartsBooks& b = parts_books();
    // Only quotes of type 1 are listed, again with the later rowid first among equal times.
    sqlite3_stmt* q = bench::prepare(b.plain,
                                     "SELECT rq_rdate, rq_rtime, rq_rwho, rq_ref, rq_price, rq_prcper, sf_sku, sf_desc, "
                                     "rq_scode FROM sc_rq JOIN sc_sf ON sf_scode = rq_scode AND sc_sf._del=0 WHERE "
                                     "rq_type = 1 AND sc_rq._del=0 ORDER BY rq_rdate DESC, rq_rtime DESC, sc_rq.rowid DESC");
    std::vector<std::string> rows;
    for (auto _ : state) {
        rows.clear();
        // The user is fitted to 6 characters, the reference to 20, the price to 18 and the
        // quantity it is for to 5; that quantity is stored in hundredths, hence the division. At
        // 100,000 quotes the newest row starts "22/06/25 16:30 BENCH  Customer 99" and has a price
        // of 999.50.
        while (sqlite3_step(q) == SQLITE_ROW)
            rows.push_back(plain_date(sqlite3_column_int64(q, 0)) + " " + column_text(q, 1) + " " + fit(column_text(q, 2), 6) +
                           " " + fit(column_text(q, 3), 20) + plain_amount(sqlite3_column_int64(q, 4), 2, 18) +
                           plain_amount(sqlite3_column_int64(q, 5) / 100, 0, 5) + " " + column_text(q, 6) + " " +
                           column_text(q, 7) + column_text(q, 8));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    bench::plain(state, "quoted items", list_figures(rows));
}

}  // namespace
}  // namespace acc

// No pass count is set for the totals pair, so the library picks one long enough to time work this
// short.
ACC_BENCHMARK(acc::BM_CounterTotals_Ours)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(acc::BM_CounterTotals_PlainGroupBy)->Unit(benchmark::kMicrosecond);
// A fixed count gives both sides of the pair the same number of passes.
ACC_BENCHMARK(acc::BM_CounterAcceptAccount_Ours)->Unit(benchmark::kMillisecond)->Iterations(300);
ACC_BENCHMARK(acc::BM_CounterAcceptAccount_Plain)->Unit(benchmark::kMillisecond)->Iterations(300);
ACC_BENCHMARK(acc::BM_CounterReopenSale_Ours)->Unit(benchmark::kMillisecond)->Iterations(1000);
ACC_BENCHMARK(acc::BM_CounterReopenSale_Plain)->Unit(benchmark::kMillisecond)->Iterations(1000);

// Each pass adds a log row, so the fixed count also makes the two logs grow by the same 300 rows.
ACC_BENCHMARK(acc::BM_CounterKeystroke_Ours)->Unit(benchmark::kMillisecond)->Iterations(300);
ACC_BENCHMARK(acc::BM_CounterKeystroke_Plain)->Unit(benchmark::kMillisecond)->Iterations(300);
// Ten passes are enough here, as each one makes tens of thousands of rows.
ACC_BENCHMARK(acc::BM_CounterPreviousItems_Ours)->Unit(benchmark::kMillisecond)->Iterations(10);
ACC_BENCHMARK(acc::BM_CounterPreviousItems_Plain)->Unit(benchmark::kMillisecond)->Iterations(10);
ACC_BENCHMARK(acc::BM_CounterQuotedItems_Ours)->Unit(benchmark::kMillisecond)->Iterations(10);
ACC_BENCHMARK(acc::BM_CounterQuotedItems_Plain)->Unit(benchmark::kMillisecond)->Iterations(10);

ACC_BENCH_MAIN()
