// The purchase analyses of the miscellaneous reports over 10^6 purchase transactions of
// three years (7 in 10 invoices of five lines, 3 in 10 payments allocated to them), 10^4
// suppliers in twenty countries and ten departments, side by side with plain SQLite
// reading the same tables of the same file:
// - for March 2025, the department summary, the payments by payment type, the suppliers
//   by purchase type and the area summary, each against one GROUP BY giving the same rows;
// - the suppliers by purchase type for March 2025 printed, from the call to page 1 on the
//   screen (the viewer opening while the run goes on; the run reads the whole month first,
//   a code's pairs being ranked by their totals), against the same GROUP BY giving that
//   page's rows; the time is the first screen's (manual time), its CPU time the counter
//   first_cpu_ms;
// - the payment against terms over the twelve months to 31 December 2025, its first
//   page of suppliers (the first screen) against plain SQLite reading the same suppliers'
//   settled invoices;
// - the department report with every transaction over the whole book, streamed a page at
//   a time, against one ordered SELECT of the same rows joining each one's supplier for
//   the code and name the lines show, with the process's anonymous
//   resident memory the run added (peak_anon_added_MiB).
// Each pair's rows are compared before a ratio counts. Goals: within 1.5x of plain
// SQLite, and the first screens under 50 ms.
//
//   build/bench/pl_misc_reports_bench        (ACC_BENCH_TRANSACTIONS=100000 for a quick look;
//                                            ACC_BENCH_KEEP=1 keeps the books)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "first_screen.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/reports/pl_payment_terms.h"
#include "purchase/reports/pl_payments_by_type.h"
#include "purchase/reports/pl_purchases_by_area.h"
#include "purchase/reports/pl_purchases_by_dept.h"
#include "purchase/reports/pl_report_rows.h"
#include "purchase/reports/pl_supplier_purchase_types.h"
#include "purchase/windows/pl_supplier_purchase_types_print.h"

namespace {

using namespace acc;
using bench::prepare;

// Transactions are generated in groups of ten, so a size that is a multiple of ten keeps each
// settled invoice together with its payment. At 1,000,000 there are 100,000 groups, ten for each
// supplier; at 100,000 each supplier has one.
const int64_t kTransactions = bench::size_asked("ACC_BENCH_TRANSACTIONS", 1'000'000);
constexpr int kSuppliers = 10'000;
// Both ends are inclusive: the plain queries bind them to BETWEEN.
const Date kMonth1 = Date::from_ymd(2025, 3, 1), kMonth2 = Date::from_ymd(2025, 3, 31);
const Date kTermsEnd = Date::from_ymd(2025, 12, 31);
const char* const kCodes[] = {"MATS", "CARR", "OFFICE", "PARTS"};
const char* const kTypes[] = {"CHQ", "BACS"};

int64_t group_of(int64_t i) { return i / 10; }
// The ten transactions of a group share one supplier, so a payment falls on the same account as
// the invoice it settles. Transaction 123457 is in group 12345, which gives supplier 1 + 2345 =
// 2346.
int supplier_of(int64_t i) { return static_cast<int>(1 + group_of(i) % kSuppliers); }
std::string acode(int s) { return text::pad_left(std::to_string(s), 8); }
std::string tcode_of(int64_t i) { return text::pad_left(std::to_string(i + 1), 8); }
// The last digit decides the kind: 0 to 6 are invoices, 7 to 9 payments. Transaction 7 pays
// invoice 0, 8 pays 1 and 9 pays 2, and the other functions here lean on that distance of seven.
bool is_payment(int64_t i) { return i % 10 >= 7; }
Date invoice_date(int64_t i) {
    // At least one group, so that a book of fewer than ten transactions does not divide by zero.
    const int64_t groups = std::max<int64_t>(1, kTransactions / 10);
    // Groups are spread evenly over 1090 days and the last digit adds up to six more for an
    // invoice. At full size group 99999 starts on day 1089, so its last invoice, digit 6, is dated
    // day 1095, 31 December 2025.
    return Date::from_ymd(2023, 1, 1).add_days(static_cast<int>(group_of(i) * 1090 / groups + i % 10));
}
// A payment is dated 20 days after its invoice, so the payments of the last groups run into
// January 2026.
Date date_of(int64_t i) { return is_payment(i) ? invoice_date(i - 7).add_days(20) : invoice_date(i); }
int64_t line_pence(int64_t i, int l) { return 200 + (i * 37 + l * 11) % 1800; }
int64_t goods_pence(int64_t i) {
    int64_t g = 0;
    for (int l = 0; l < 5; ++l) g += line_pence(i, l);
    return g;
}
int64_t value_pence(int64_t i) { return is_payment(i) ? -(goods_pence(i - 7) * 6 / 5) : goods_pence(i) * 6 / 5; }
// Taken as the difference, not worked out as a rate, so that value less tax gives back the goods
// to the penny whatever the division cut off. Invoice 0 has 1332 - 1110 = 222.
int64_t tax_pence(int64_t i) { return is_payment(i) ? 0 : value_pence(i) - goods_pence(i); }
// Only invoices store a department, and their last digits stop at 6, so D0 to D6 carry the
// transactions while D7 to D9 exist only as codes.
std::string dept_of(int64_t i) { return "D" + std::to_string(i % 10); }

// Returns a kB line of the process's status in MiB. The field must include its colon, since the
// number is parsed from just after it; stod skips the blanks before the number and stops at the
// unit. A missing file or field gives 0.
double status_mib(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

// The company that both sides read: our reports through its context, the plain queries through a
// second connection to the same data. Books to be kept have a fixed name, so that a later run can
// find them; otherwise the name is the process's own.
struct Books : bench::BenchCompany {
    Books() : BenchCompany(bench::keep_asked() ? "acc-pl-misc-reports-bench" : bench::per_process("acc-pl-misc"),
                           bench::keep_asked()) {
        open_session();
        // Books already made are not filled again and need only a data session.
        if (!made) make();
        else ds = std::make_unique<db::DataSession>(app->environment());
        // Opened for writing because the indexes below are created through it. They come after the
        // bulk load, which therefore does not have to maintain them, and IF NOT EXISTS lets kept
        // books go through here again.
        open_plain(SQLITE_OPEN_READWRITE);
        // The plain side's own indexes over the columns it selects and orders by; the month
        // analyses read a month's transactions from one covering index, their suppliers'
        // codes and countries and their lines' values from others (plain SQLite's best form).
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_th_dept ON pl_th(th_dept, th_tdate, th_type, th_ref);"
                     "CREATE INDEX IF NOT EXISTS plain_th_month ON pl_th(th_tdate, th_type, th_hist, _del, th_acode, "
                     "th_value, th_tax, th_ptype, th_dept, th_tcode);"
                     "CREATE INDEX IF NOT EXISTS plain_ac_cover ON pl_ac(ac_acode, _del, ac_accno, ac_country);"
                     "CREATE INDEX IF NOT EXISTS plain_td_cover ON pl_td(td_tcode, _del, td_value, td_sanal);"
                     "CREATE INDEX IF NOT EXISTS plain_th_date ON pl_th(th_tdate);"
                     "CREATE INDEX IF NOT EXISTS plain_th_account ON pl_th(th_acode, th_hist, th_tdate);"
                     "CREATE INDEX IF NOT EXISTS plain_td_tran ON pl_td(td_tcode);"
                     "CREATE INDEX IF NOT EXISTS plain_ac_code ON pl_ac(ac_acode);"
                     "CREATE INDEX IF NOT EXISTS plain_ac_accno ON pl_ac(ac_accno);",
                     nullptr, nullptr, nullptr);
    }
    void make() {
        create_tables({"ac_st", "ac_cd", "pl_ac", "pl_th", "pl_td"});
        start_counters({});
        db::Cursor& cd = ds->open("ac_cd");
        db::Cursor& ac = ds->open("pl_ac");
        db::Cursor& th = ds->open("pl_th");
        db::Cursor& td = ds->open("pl_td");
        // One transaction spans the whole load, which spares a commit for each appended row.
        db::Transaction t(th.database());
        for (int k = 0; k < 10; ++k)
            cd.append({{"cd_type", Value("D")}, {"cd_code", Value("D" + std::to_string(k))},
                       {"cd_desc", Value("Department " + std::to_string(k))}});
        for (const char* c : kCodes) cd.append({{"cd_type", Value("R")}, {"cd_code", Value(c)}, {"cd_desc", Value(c)}});
        for (const char* c : kTypes) cd.append({{"cd_type", Value("Y")}, {"cd_code", Value(c)}, {"cd_desc", Value(c)}});
        // Countries run from C10 to C29, the range that 10 + s % 20 gives the suppliers below:
        // supplier 1 is in C11, supplier 20 in C10. The two formulas must change together, or
        // suppliers would point to countries with no code.
        for (int k = 0; k < 20; ++k)
            cd.append({{"cd_type", Value("U")}, {"cd_code", Value("C" + std::to_string(10 + k))},
                       {"cd_desc", Value("Country " + std::to_string(k))}});
        // Adding 1000000 and dropping the first digit zero-fills the visible code to six digits:
        // supplier 7 becomes S000007. With one width, the text order of ac_accno is also the
        // number order.
        for (int s = 1; s <= kSuppliers; ++s)
            ac.append({{"ac_acode", Value(acode(s))},
                       {"ac_accno", Value("S" + std::to_string(1000000 + s).substr(1))},
                       {"ac_name", Value("Supplier " + std::to_string(s))},
                       {"ac_country", Value("C" + std::to_string(10 + s % 20))}});
        for (int64_t i = 0; i < kTransactions; ++i) {
            const bool pay = is_payment(i);
            // Payments and the invoices they pay (digits 0 to 2) are history, "H"; invoices 3 to 6
            // stay current, "C". The terms report's plain query reads only the settled ones.
            const bool settled = pay || i % 10 <= 2;
            // A settled invoice takes the date of its payment, i + 7, as th_ldate; a payment takes
            // its own date and an open invoice an empty one. Invoices fall due after 14 days and
            // are paid after 20, so each settled one is 6 days late. Among payments, digits 7 and
            // 9 are BACS and 8 is CHQ.
            th.append({{"th_tcode", Value(tcode_of(i))},
                       {"th_acode", Value(acode(supplier_of(i)))},
                       {"th_type", Value(Decimal(pay ? 4 : 1))},
                       {"th_hist", Value(settled ? "H" : "C")},
                       {"th_tdate", Value(date_of(i))},
                       {"th_pdate", Value(pay ? Date() : date_of(i).add_days(14))},
                       {"th_ldate", Value(settled ? date_of(pay ? i : i + 7) : Date())},
                       {"th_ref", Value("R" + std::to_string(i % 1000))},
                       {"th_dept", Value(pay ? std::string() : dept_of(i))},
                       {"th_ptype", Value(pay ? kTypes[i % 2] : "")},
                       {"th_value", Value(Decimal(value_pence(i)) / Decimal(100))},
                       {"th_tax", Value(Decimal(tax_pence(i)) / Decimal(100))}});
            // Only invoices have lines, and their values add up to the net amount of the header.
            // Codes rotate by i + l, so the first and fifth lines share one: invoice 0 has MATS,
            // CARR, OFFICE, PARTS and MATS again, and a report must add that pair together.
            if (!pay)
                for (int l = 0; l < 5; ++l)
                    td.append({{"td_tcode", Value(tcode_of(i))},
                               {"td_line", Value(text::pad_left(std::to_string(l + 1), 3))},
                               {"td_sanal", Value(kCodes[(i + l) % 4])},
                               {"td_value", Value(Decimal(line_pence(i, l)) / Decimal(100))}});
        }
        // Committed before the books are marked as made, so that a load broken off half way is not
        // marked as complete.
        t.commit();
        mark_made();
    }
};

Books& books() {
    // Built on the first call and shared by the benchmarks. Each calls books() before its timed
    // loop, so the loading is not part of a measured time.
    static Books b;
    return b;
}

// Our reports give decimal amounts, while the plain queries' sums are read as whole pence.
// Converting here lets the two sides be compared as integers, with no floating point between them.
int64_t pence(const Decimal& d) { return (d * 100).round(0).to_int64(); }
// The integer form in which dates are bound to the plain queries: 1 March 2025 is 20250301. Number
// order is date order, so BETWEEN works on it.
int ymd(Date d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

// ---- The department summary.
// A transaction's supplier as the listed line shows it (visible code and name), folded into
// the sum both sides compare.
int64_t supplier_mark(std::string_view accno, std::string_view name) {
    // Both parts are trimmed so that padding makes no difference, and the bar keeps "AB" with "C"
    // apart from "A" with "BC". The remainder holds each mark to about a million, so a sum over a
    // million rows stays far inside 64 bits. The hash is good only for comparing within one
    // process.
    return static_cast<int64_t>(std::hash<std::string>{}(text::trim(accno) + "|" + text::trim(name)) % 1000003);
}

struct DeptRows : purchase::DeptSink {
    bench::Figures f;
    int64_t rows = 0;
    // Serves the summary; transactions() below serves the report that lists every transaction.
    void department(const purchase::DeptRow& r) override { f.row(r.code, pence(r.net), pence(r.tax), r.invoices); }
    void transactions(std::span<const purchase::DeptTran> page) override {
        for (const auto& t : page) {
            ++rows;
            // This fold must stay term for term the one in BM_DeptWhole_Plain. Being a plain sum,
            // it does not depend on the order of rows or on where pages break.
            sum += pence(t.net) + t.type + static_cast<int64_t>(t.ref.size()) + supplier_mark(t.accno, t.name);
        }
    }
    int64_t sum = 0;
};

void BM_Dept_Ours(benchmark::State& state) {
    Books& b = books();
    bench::Figures last;
    for (auto _ : state) {
        // A new sink for each pass, so figures do not pile up across iterations; those of the last
        // pass are what is reported.
        DeptRows rows;
        auto r = purchase::purchases_by_dept(b.ctx(), {kMonth1, kMonth2, false}, rows);
        if (!r) throw std::runtime_error(r.reason());
        last = rows.f;
    }
    bench::ours(state, "department summary", last);
}

void BM_Dept_Plain(benchmark::State& state) {
    Books& b = books();
    // Prepared once, outside the timed loop. Net is value less tax, and sum(th_type = 1) counts
    // invoices, the comparison being 1 or 0 for each row. Types 1 to 3 leave out the payments,
    // which are type 4.
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT rtrim(th_dept), sum(th_value - th_tax), sum(th_tax), sum(th_type = 1) FROM pl_th "
                              "WHERE _del=0 AND th_tdate BETWEEN ?1 AND ?2 AND th_hist IN ('C','H') AND th_type BETWEEN 1 "
                              "AND 3 GROUP BY rtrim(th_dept) ORDER BY rtrim(th_dept)");
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        sqlite3_bind_int(s, 1, ymd(kMonth1));
        sqlite3_bind_int(s, 2, ymd(kMonth2));
        while (sqlite3_step(s) == SQLITE_ROW)
            f.row(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int64(s, 1),
                  sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3));
        // Needed before the next pass: SQLite refuses to bind to a statement that has been stepped
        // and not reset.
        sqlite3_reset(s);
        last = f;
    }
    sqlite3_finalize(s);
    bench::plain(state, "department summary", last);
}

// ---- The payments by payment type.
struct PayRows : purchase::PayTypeSink {
    bench::Figures f;
    void payment_type(const purchase::PayTypeRow& r) override {
        // The order of the figures must match the columns of the SELECT in BM_Payments_Plain.
        f.row(r.code, pence(r.sums.payments), pence(r.sums.refunds), pence(r.sums.dishonoured), r.sums.count);
    }
};

void BM_Payments_Ours(benchmark::State& state) {
    Books& b = books();
    bench::Figures last;
    for (auto _ : state) {
        PayRows rows;
        auto r = purchase::payments_by_payment_type(b.ctx(), {kMonth1, kMonth2, "", false}, rows);
        if (!r) throw std::runtime_error(r.reason());
        last = rows.f;
    }
    bench::ours(state, "payments by type", last);
}

void BM_Payments_Plain(benchmark::State& state) {
    Books& b = books();
    // Payments are stored negative, so their sum is negated to match the positive figure of our
    // report: payment 7, stored as -1332 pence, adds 1332. The books hold no types 5 or 6, so
    // those two sums come out as 0.
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT rtrim(th_ptype), -sum(CASE th_type WHEN 4 THEN th_value ELSE 0 END), "
                              "sum(CASE th_type WHEN 6 THEN th_value ELSE 0 END), "
                              "sum(CASE th_type WHEN 5 THEN th_value ELSE 0 END), count(*) FROM pl_th "
                              "WHERE _del=0 AND th_tdate BETWEEN ?1 AND ?2 AND th_hist IN ('C','H') AND th_type BETWEEN 4 "
                              "AND 6 GROUP BY rtrim(th_ptype) ORDER BY rtrim(th_ptype)");
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        sqlite3_bind_int(s, 1, ymd(kMonth1));
        sqlite3_bind_int(s, 2, ymd(kMonth2));
        while (sqlite3_step(s) == SQLITE_ROW)
            f.row(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int64(s, 1),
                  sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3), sqlite3_column_int64(s, 4));
        sqlite3_reset(s);
        last = f;
    }
    sqlite3_finalize(s);
    bench::plain(state, "payments by type", last);
}

// ---- The suppliers by purchase type.
struct TypeRows : purchase::SupplierTypeSink {
    bench::Figures f;
    // Trimmed to match the rtrim on the plain side, since the two texts are compared.
    void pair(const purchase::SupplierTypePair& p) override { f.row(p.code, text::trim(p.accno), pence(p.total)); }
};

void BM_SupplierTypes_Ours(benchmark::State& state) {
    Books& b = books();
    bench::Figures last;
    for (auto _ : state) {
        TypeRows rows;
        auto r = purchase::suppliers_by_purchase_type(b.ctx(), {kMonth1, kMonth2, false, Decimal()}, rows);
        if (!r) throw std::runtime_error(r.reason());
        last = rows.f;
    }
    bench::ours(state, "suppliers by purchase type", last);
}

// The month's pairs in the printed order.
constexpr const char* kSupplierTypesSql =
    "SELECT rtrim(td_sanal) AS code, rtrim(ac_accno), sum(td_value) AS total FROM pl_th "
    "JOIN pl_td ON td_tcode = th_tcode AND pl_td._del = 0 "
    "JOIN pl_ac ON ac_acode = th_acode AND pl_ac._del = 0 "
    "WHERE pl_th._del=0 AND th_tdate BETWEEN ?1 AND ?2 AND th_hist IN ('C','H') AND th_type "
    "BETWEEN 1 AND 3 AND td_value <> 0 GROUP BY code, th_acode ORDER BY code, total DESC, th_acode";

// Runs kSupplierTypesSql for the month and reads it to the end. The query groups by th_acode but
// shows ac_accno, which is sound because one th_acode joins to one supplier; th_acode also settles
// the order of equal totals.
bench::Figures supplier_type_rows(sqlite3_stmt* s) {
    bench::Figures f;
    sqlite3_bind_int(s, 1, ymd(kMonth1));
    sqlite3_bind_int(s, 2, ymd(kMonth2));
    while (sqlite3_step(s) == SQLITE_ROW)
        f.row(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
              reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_int64(s, 2));
    sqlite3_reset(s);
    return f;
}

void BM_SupplierTypes_Plain(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* s = prepare(b.plain, kSupplierTypesSql);
    bench::Figures last;
    for (auto _ : state) last = supplier_type_rows(s);
    sqlite3_finalize(s);
    bench::plain(state, "suppliers by purchase type", last);
}

// ---- The suppliers by purchase type printed: page 1 on the screen ("View (text)", the
// viewer opening while the run goes on; the run reads the whole month first, a code's
// pairs being ranked by their totals), beside plain SQLite's GROUP BY in the printed order
// giving that page's rows.
constexpr int kTypesPage1 = 54;  // the pair rows under page 1's five heading lines

void BM_SupplierTypesFirstScreen_Ours(benchmark::State& state) {
    Books& b = books();
    // Set before the print is started, so that the report goes to the text viewer.
    b.output_to(frame::device::view_text);
    const auto lines = bench::first_screens(
        state, *b.app, [&] { purchase::pl_supplier_purchase_analysis(b.ctx(), kMonth1, kMonth2, 1, Decimal()); },
        bench::Repeat::warm_page_1);
    // With no lines captured there is nothing to compare, so no figures are reported.
    if (!lines) return;
    bench::Figures f;
    // The figures are taken from the printed lines themselves, so the comparison covers what page
    // 1 shows and not only what the query behind it returned.
    bench::printed_pairs(*lines, "P/A", f);
    bench::ours(state, "suppliers by purchase type page 1", f);
}

void BM_SupplierTypesFirstScreen_Plain(benchmark::State& state) {
    Books& b = books();
    // LIMIT shortens only the output: the order is by total, so SQLite still has to add up and
    // sort the whole month before the first row. The joined string is a temporary that lives until
    // prepare returns.
    sqlite3_stmt* s = prepare(b.plain, (std::string(kSupplierTypesSql) + " LIMIT " + std::to_string(kTypesPage1)).c_str());
    const bench::Figures f = bench::plain_first_screens(state, [&] {
        sqlite3_bind_int(s, 1, ymd(kMonth1));
        sqlite3_bind_int(s, 2, ymd(kMonth2));
        return bench::stepped_rows(s);
    });
    sqlite3_finalize(s);
    bench::plain(state, "suppliers by purchase type page 1", f);
}

// ---- The area summary.
struct AreaRows : purchase::AreaSink {
    bench::Figures f;
    bool lists_suppliers() const override { return false; }  // the summary's
    void area_end(const purchase::AreaGroup& g, const purchase::AreaTotals& t) override {
        // Takes the totals once an area is complete; single suppliers are not asked for, as the
        // plain query has one row per country too.
        f.row(g.code, pence(t.net), pence(t.tax));
    }
};

void BM_AreaSummary_Ours(benchmark::State& state) {
    Books& b = books();
    bench::Figures last;
    for (auto _ : state) {
        AreaRows rows;
        auto r = purchase::purchases_by_area(b.ctx(), {kMonth1, kMonth2, true}, rows);
        if (!r) throw std::runtime_error(r.reason());
        last = rows.f;
    }
    bench::ours(state, "area summary", last);
}

void BM_AreaSummary_Plain(benchmark::State& state) {
    Books& b = books();
    // The country is on the supplier, so each transaction is joined to its account before
    // grouping. Each generated transaction has a supplier, so the inner join loses none of them.
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT rtrim(ac_country) AS c, sum(th_value - th_tax), sum(th_tax) FROM pl_th "
                              "JOIN pl_ac ON ac_acode = th_acode AND pl_ac._del = 0 "
                              "WHERE pl_th._del=0 AND th_tdate BETWEEN ?1 AND ?2 AND th_hist IN ('C','H') AND th_type "
                              "BETWEEN 1 AND 3 GROUP BY c ORDER BY c");
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        sqlite3_bind_int(s, 1, ymd(kMonth1));
        sqlite3_bind_int(s, 2, ymd(kMonth2));
        while (sqlite3_step(s) == SQLITE_ROW)
            f.row(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int64(s, 1),
                  sqlite3_column_int64(s, 2));
        sqlite3_reset(s);
        last = f;
    }
    sqlite3_finalize(s);
    bench::plain(state, "area summary", last);
}

// ---- Payment against terms: the first page of suppliers.
struct FirstTermsPage : purchase::TermsSink {
    // Keeps the first page of the report and then breaks the run off, so that the time measured
    // ends where the first screen could be shown.
    bench::Figures f;
    bool done = false;
    void suppliers(std::span<const purchase::TermsRow> page) override {
        if (done) return;
        done = true;
        for (const auto& r : page) {
            // Twelve "days/count" cells, each followed by a blank. The plain side builds the same
            // text, so a change of format has to be made in both.
            std::string cells;
            for (const auto& c : r.cells) cells += std::to_string(c.days) + "/" + std::to_string(c.count) + " ";
            f.row(text::trim(r.accno), cells);
        }
        // The sink's calls return nothing, so an exception is how it ends the run early. It passes
        // up through payment_to_terms to the catch in BM_TermsFirstScreen_Ours.
        throw Stop{};  // the first screen is shown
    }
    struct Stop {};
};

void BM_TermsFirstScreen_Ours(benchmark::State& state) {
    Books& b = books();
    bench::Figures last;
    for (auto _ : state) {
        // Declared outside the try so that its figures outlive the exception. The page size of 60
        // passed below must equal the number of suppliers the plain side lists.
        FirstTermsPage page;
        try {
            (void)purchase::payment_to_terms(b.ctx(), {kTermsEnd, 1}, page, 60);
        } catch (const FirstTermsPage::Stop&) {
        }
        last = page.f;
    }
    bench::ours(state, "terms first screen", last);
}

void BM_TermsFirstScreen_Plain(benchmark::State& state) {
    Books& b = books();
    // The columns come from the report's own function, so both sides divide the year at the same
    // dates.
    const auto cols = *purchase::terms_columns({kTermsEnd, 1});
    // One statement walks the suppliers in the order of their visible code, and the next fetches
    // one supplier's settled invoices. They are separate because the second runs to its end
    // between two steps of the first.
    sqlite3_stmt* sup = prepare(b.plain, "SELECT ac_acode, rtrim(ac_accno) FROM pl_ac WHERE _del=0 AND rtrim(ac_dwho)='' "
                                         "AND rtrim(ac_archive)<>'A' ORDER BY ac_accno");
    sqlite3_stmt* inv = prepare(b.plain,
                                "SELECT th_tdate, th_pdate, th_ldate FROM pl_th WHERE _del=0 AND th_acode=?1 AND "
                                "th_hist='H' AND th_tdate BETWEEN ?2 AND ?3 AND th_type=1 AND th_pdate > th_tdate AND "
                                "rtrim(th_discode)='' AND th_ldate >= th_tdate ORDER BY th_tdate");
    // Undoes ymd(): 20250314 gives 2025, then 202503 % 100 = 3, then 14.
    const auto date_of_ymd = [](int64_t v) {
        return Date::from_ymd(static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100), static_cast<int>(v % 100));
    };
    bench::Figures last;
    for (auto _ : state) {
        bench::Figures f;
        // Counts the suppliers listed, not those read. In a book of 100,000 transactions each
        // supplier has one group and dates rise with the supplier number, so some 6,700 suppliers
        // are passed over before the first with an invoice in 2025.
        int listed = 0;
        while (listed < 60 && sqlite3_step(sup) == SQLITE_ROW) {
            // SQLITE_TRANSIENT makes SQLite copy the code, as the column's text lasts only until
            // sup is stepped or reset.
            sqlite3_bind_text(inv, 1, reinterpret_cast<const char*>(sqlite3_column_text(sup, 0)), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(inv, 2, ymd(cols.start));
            // The end date itself is left out, in keeping with the strict comparison against the
            // column ends below.
            sqlite3_bind_int(inv, 3, ymd(kTermsEnd.add_days(-1)));
            std::vector<std::pair<int64_t, int64_t>> cells(12);
            int counted = 0;
            while (sqlite3_step(inv) == SQLITE_ROW) {
                const Date t = date_of_ymd(sqlite3_column_int64(inv, 0));
                const Date p = date_of_ymd(sqlite3_column_int64(inv, 1));
                const Date l = date_of_ymd(sqlite3_column_int64(inv, 2));
                // Finds the first column whose end is after the invoice date, so an invoice dated
                // on a column's end belongs to the next one. This relies on the ends rising; an
                // invoice past the last column is skipped.
                size_t k = 0;
                while (k < 12 && !(cols.ends[k] > t)) ++k;
                if (k == 12) continue;
                // Days from due date to settlement, negative when paid early. The generated
                // invoices each add 20 - 14 = 6, so three in one column give the cell "18/3".
                cells[k].first += l - p;
                ++cells[k].second;
                ++counted;
            }
            // Comes before the test for an empty supplier, so that inv is ready to be bound again
            // on either path.
            sqlite3_reset(inv);
            if (!counted) continue;
            std::string text;
            for (const auto& c : cells) text += std::to_string(c.first) + "/" + std::to_string(c.second) + " ";
            f.row(reinterpret_cast<const char*>(sqlite3_column_text(sup, 1)), text);
            ++listed;
        }
        // The loop usually stops at 60 with sup part way through the suppliers. Without the reset
        // the next pass would carry on from there instead of starting at the first.
        sqlite3_reset(sup);
        last = f;
    }
    sqlite3_finalize(sup);
    sqlite3_finalize(inv);
    bench::plain(state, "terms first screen", last);
}

// ---- The department report with every transaction over the whole book.
void BM_DeptWhole_Ours(benchmark::State& state) {
    Books& b = books();
    bench::Figures last;
    double anon_added = 0;
    for (auto _ : state) {
        // Read afresh for each pass, so that memory already held by the process is not charged to
        // the run.
        const double before = status_mib("RssAnon:");
        // Adds a memory reading after each page to the usual fold. A rise that comes and goes
        // between two pages is not seen, and the readings are part of the measured time.
        struct Sampling : DeptRows {
            double peak = 0;
            void transactions(std::span<const purchase::DeptTran> page) override {
                DeptRows::transactions(page);
                peak = std::max(peak, status_mib("RssAnon:"));
            }
        } rows;
        // The range runs from an empty date to the end of 2099, past the last generated date, and
        // the final true asks for the single transactions.
        auto r = purchase::purchases_by_dept(b.ctx(), {Date(), Date::from_ymd(2099, 12, 31), true}, rows);
        if (!r) throw std::runtime_error(r.reason());
        anon_added = std::max(anon_added, rows.peak - before);
        last = bench::Figures{}.count(rows.rows).add("sum", rows.sum);
    }
    state.counters["peak_anon_added_MiB"] = anon_added;
    // The size of the book, not the rows listed: of 1,000,000 transactions the report lists the
    // 700,000 invoices.
    state.counters["transactions"] = static_cast<double>(kTransactions);
    bench::ours(state, "department transactions", last);
}

void BM_DeptWhole_Plain(benchmark::State& state) {
    Books& b = books();
    // The left join keeps a transaction whose supplier is not found, and the name is cut to 36
    // characters to equal the one our report passes to the sink. Rows equal in all four sort
    // columns may come in any order, which the sum does not notice.
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT th_dept, th_tdate, th_type, th_ref, th_po_ref, th_acode, th_value - th_tax,"
                              " ac_accno, substr(ac_name, 1, 36) FROM pl_th LEFT JOIN pl_ac ON ac_acode = th_acode"
                              " AND pl_ac._del = 0 WHERE pl_th._del=0 AND th_hist IN ('C','H') AND th_type BETWEEN 1 AND 3 "
                              "ORDER BY th_dept, th_tdate, th_type, th_ref");
    bench::Figures last;
    for (auto _ : state) {
        int64_t rows = 0, sum = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            const std::string ref = text::trim(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
            // NULL when the join found no supplier; the fold then uses an empty code and the
            // report's own text for a missing name.
            const unsigned char* accno = sqlite3_column_text(s, 7);
            const unsigned char* name = sqlite3_column_text(s, 8);
            sum += sqlite3_column_int64(s, 6) + sqlite3_column_int64(s, 2) + static_cast<int64_t>(ref.size()) +
                   (accno ? supplier_mark(reinterpret_cast<const char*>(accno), reinterpret_cast<const char*>(name))
                          : supplier_mark("", purchase::supplier_missing_name));
        }
        sqlite3_reset(s);
        last = bench::Figures{}.count(rows).add("sum", sum);
    }
    sqlite3_finalize(s);
    bench::plain(state, "department transactions", last);
}

ACC_BENCHMARK(BM_Dept_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Dept_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Payments_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Payments_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SupplierTypes_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SupplierTypes_Plain)->Unit(benchmark::kMillisecond);
// Manual time takes each pass's time from what the benchmark sets itself, not from the length of
// the loop body, and the process CPU time counts all threads. The number of passes is fixed at
// five.
BENCHMARK(BM_SupplierTypesFirstScreen_Ours)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SupplierTypesFirstScreen_Plain)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
ACC_BENCHMARK(BM_AreaSummary_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AreaSummary_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TermsFirstScreen_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TermsFirstScreen_Plain)->Unit(benchmark::kMillisecond);
// One pass is enough over the whole book, and it gives the memory counter a single reading from
// before the run to its peak.
ACC_BENCHMARK(BM_DeptWhole_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_DeptWhole_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()
