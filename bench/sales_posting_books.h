// The books of the benchmarks that post sales documents, on both sides.
//
// Engine side (`SalesPostingBooks`): the company of 2025 in periods of 2024 to 2026, the
// accounts debtors 1100, tax 2200, sales 4000, stock 1001 and cost of sales 5000 as the
// sales ledger's settings name them (all postings, FIFO), the sales analysis code GOODS
// (sales, stock and cost-of-sales accounts), tax code 1 at 20% on 2200 and the customer
// CUST (internal code 1, 30 days).
//
// Plain side (`PlainLedger`): the counters, the nominal accounts 1 to 5, the periods of
// 2024 to 2026, the period totals and the legs, with the reads and writes of one leg.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "bench_company.h"
#include "data/settings_slots.h"
#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "stock/sc_proc.h"

namespace acc::bench {

struct SalesPostingBooks : BenchCompany {
    std::string debtors, tax_account, sales, stock_ac, cost_ac;

    SalesPostingBooks(const std::string& folder, std::initializer_list<const char*> tables,
                      std::initializer_list<int> counters, std::initializer_list<const char*> open)
        : BenchCompany(folder) {
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_period = " 3";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.app_prd_last = 12;
        open_session();
        create_tables(tables);
        start_counters(counters);
        db::Cursor& st = ds->get("ac_st");
        while (st.reccount() < 460) st.append({});
        for (const char* t : open)
            if (!ds->is_open(t)) ds->open(t);
        debtors = account("1100", "N", 3), tax_account = account("2200", "N", 4), sales = account("4000", "N", 2),
        stock_ac = account("1001", "N", 3), cost_ac = account("5000", "N", 1);
        for (auto [slot, value] : {std::pair{data::ac_st::sl_debtors_control, debtors},
                                   std::pair{data::ac_st::nl_default_sales_analysis, sales},
                                   std::pair{data::ac_st::sl_minimum_postings, std::string("N")}}) {
            st.go(slot);
            st.replace("st_str", Value(value));
        }
        st.go(data::ac_st::sc_cost_method);
        st.replace("st_num", Value(Decimal(1)));
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_ncode1", Value(sales)},
                                 {"cd_ncode3", Value(stock_ac)}, {"cd_ncode4", Value(cost_ac)},
                                 {"cd_rate1", Value(Decimal(1))}, {"cd_desc", Value("Goods")}});
        for (int y = 2024; y <= 2026; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1)).value();
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[1].ncode[0] = tax_account;
        company.app_prds = frame::account_periods(ctx());
        app->set_company_for_test(company);
        ds->get("sl_ac").append({{"ac_acode", Value(code8(1))}, {"ac_accno", Value("CUST")},
                                 {"ac_name", Value("Customer")}, {"ac_status", Value(Decimal(1))},
                                 {"ac_termst", Value(Decimal(2))}, {"ac_curr", Value("GBP")}});
    }

    // `count` stock-controlled items (internal codes 1 up, SKUs ITEM0 up, retail 25.00),
    // each with one layer of `received` units at 2.00 received on 1 March 2025.
    void add_items(int count, const Decimal& received) {
        {
            db::Transaction t(ds->get("ac_st").database());
            for (int l = 0; l < count; ++l) {
                ds->get("sc_sf").append({{"sf_scode", Value(code8(1 + l))}, {"sf_sku", Value("ITEM" + std::to_string(l))}});
                ds->get("sc_st").append({{"st_scode", Value(code8(1 + l))}, {"st_control", Value("Y")},
                                         {"st_retail", Value(Decimal(25))}, {"st_retper", Value(Decimal(1))}});
            }
            t.commit();
        }
        for (int l = 0; l < count; ++l) {
            stock::StockMove m;
            m.cscode = code8(1 + l);
            m.type = stock::received_from_supplier;
            m.quantity = received;
            m.cost_price = Decimal(2);
            m.sell_price = Decimal(25);
            m.date = Date::from_ymd(2025, 3, 1);
            stock::sc_put_stock(ctx(), m);
        }
    }
};

struct PlainLedger : PlainDb {
    // The keys of the tables a sales posting writes on the plain side: the legs (nth), the
    // analysis codes (cd), the turnover (sto), the headers (th), tax rows (tx), lines
    // (td), saved lines (sd), cost lines (tc), items (st), movements (mo), stock document
    // headers (mh) and the items' yearly and monthly sales (ssto, ssd).
    static constexpr const char* sales_indexes =
        "CREATE INDEX nth1 ON nth(ncode, year, period, tdate); CREATE INDEX nth2 ON nth(ntran); CREATE INDEX nth3 ON nth(source, tcode, tdate); CREATE INDEX nth4 ON nth(post); CREATE INDEX nth5 ON nth(ncode, tdate); CREATE INDEX nth6 ON nth(tdate, ntran);"
        "CREATE INDEX cd1 ON cd(type, code); CREATE INDEX sto1 ON sto(acode, year); CREATE INDEX th1 ON th(acode, hist, tdate, tcode, ostdg, type, ref, descr, value); CREATE INDEX th2 ON th(tcode); CREATE INDEX th3 ON th(tdate, type, ref, tcode); CREATE INDEX th4 ON th(hist, tdate, tcode); CREATE INDEX th5 ON th(acode, tdate, tcode, hist, type, ref, value, ostdg, descr); CREATE INDEX th6 ON th(href);"
        "CREATE INDEX tx1 ON tx(tcode, taxcode); CREATE INDEX tx2 ON tx(taxcode, tdate); CREATE INDEX td1 ON td(tcode, line); CREATE INDEX td2 ON td(tcode, ident); CREATE INDEX sd1 ON sd(acode, tdate, descr); CREATE INDEX sd2 ON sd(acode, descr); CREATE INDEX tc1 ON tc(tcode, ident); CREATE INDEX tc2 ON tc(scode, tcode, ident);"
        "CREATE INDEX st1 ON st(scode); CREATE INDEX mo1 ON mo(mref); CREATE INDEX mo2 ON mo(scode, date); CREATE INDEX mo4 ON mo(href, mref); CREATE INDEX mh1 ON mh(href); CREATE INDEX ssto1 ON ssto(scode, year); CREATE INDEX ssd1 ON ssd(scode, year);";

    std::string dir;
    sqlite3_stmt *counter = nullptr, *account = nullptr, *period = nullptr, *ap_add = nullptr, *ap_new = nullptr,
                 *leg = nullptr;

    static std::string col(sqlite3_stmt* s, int i) {
        const unsigned char* t = sqlite3_column_text(s, i);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    // The first open layer `walk` (bound to the item's code) finds lowered by `qty` through
    // `set` (its new quantity, its rowid): the whole quantities the benches sell fit in it.
    static void lower_layer(sqlite3_stmt* walk, sqlite3_stmt* set, const std::string& item, long long qty) {
        text(walk, 1, item);
        sqlite3_step(walk);
        const long long layer = sqlite3_column_int64(walk, 0), left = sqlite3_column_int64(walk, 1);
        sqlite3_reset(walk);
        sqlite3_bind_int64(set, 1, left - qty);
        sqlite3_bind_int64(set, 2, layer);
        step(set);
    }

    // The plain database in a folder `name` of its own under the temp folder, made empty.
    void open_folder(const std::string& name) {
        dir = (std::filesystem::temp_directory_path() / per_process(name)).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db = open_like_engine(dir + "/plain.db");
    }
    // The ledger's tables, periods and statements; `leg_sql` writes one leg from ?1 its
    // number, ?2 the group, ?3 the account, ?4 the year, ?5 the period, ?6 the description,
    // ?7 the debit, ?8 the credit and ?9 the transaction.
    void make_ledger(const char* leg_sql) {
        exec("CREATE TABLE nac (ncode TEXT PRIMARY KEY, accno TEXT, cash TEXT, curr TEXT);"
             "INSERT INTO nac VALUES ('1', '1100', 'N', 'GBP'), ('2', '2200', 'N', 'GBP'), ('3', '4000', 'N', 'GBP'),"
             " ('4', '1001', 'N', 'GBP'), ('5', '5000', 'N', 'GBP');"
             "CREATE TABLE pd (year TEXT, period TEXT, sdate INTEGER, edate INTEGER); CREATE INDEX pd2 ON pd(edate);"
             "CREATE TABLE ap (ncode TEXT, year TEXT, period TEXT, trans INTEGER, debit INTEGER, credit INTEGER);"
             "CREATE UNIQUE INDEX ap1 ON ap(ncode, year, period);");
        exec("BEGIN");
        for (int y = 2024; y <= 2026; ++y)
            for (int m = 1; m <= 12; ++m)
                exec(("INSERT INTO pd VALUES ('" + std::to_string(y) + "', '" + std::to_string(m) + "', " +
                      Date::from_ymd(y, m, 1).dtos() + ", " + Date::from_ymd(y, m, Date::days_in_month(y, m)).dtos() + ")")
                         .c_str());
        exec("COMMIT");
        counter = prep("UPDATE cnt SET num = num + 1 WHERE slot = ? RETURNING num - 1");
        account = prep("SELECT cash, curr FROM nac WHERE ncode = ?");
        period = prep("SELECT year, period FROM pd WHERE edate >= ? ORDER BY edate LIMIT 1");
        ap_add = prep("UPDATE ap SET trans = trans + ?6, debit = debit + ?1, credit = credit + ?2"
                      " WHERE ncode = ?3 AND year = ?4 AND period = ?5");
        ap_new = prep("INSERT INTO ap VALUES (?3, ?4, ?5, ?6, ?1, ?2)");
        leg = prep(leg_sql);
    }
    void finalize_ledger() {
        for (sqlite3_stmt* q : {counter, account, period, ap_add, ap_new, leg})
            if (q) sqlite3_finalize(q);
    }
    std::string next(int slot) {
        sqlite3_bind_int(counter, 1, slot);
        sqlite3_step(counter);
        const std::string v = code8(sqlite3_column_int64(counter, 0));
        sqlite3_reset(counter);
        return v;
    }
    void add_totals(const std::string& ncode, const std::string& year, const std::string& per, long long dr,
                    long long cr, int n) {
        for (sqlite3_stmt* q : {ap_add, ap_new}) {
            sqlite3_bind_int64(q, 1, dr);
            sqlite3_bind_int64(q, 2, cr);
            text(q, 3, ncode);
            text(q, 4, year);
            text(q, 5, per);
            sqlite3_bind_int(q, 6, n);
        }
        step(ap_add);
        if (sqlite3_changes(db) == 0) step(ap_new);
    }
    // One leg on 14 March 2025: its account and period read, the period's totals raised.
    void post_leg(const std::string& group, const std::string& ncode, long long dr, long long cr,
                  const std::string& desc, const std::string& tcode) {
        text(account, 1, ncode);
        step(account);
        sqlite3_bind_int64(period, 1, 20250314);
        sqlite3_step(period);
        const std::string year = col(period, 0), per = col(period, 1);
        sqlite3_reset(period);
        add_totals(ncode, year, per, dr, cr, 1);
        text(leg, 1, next(101));
        text(leg, 2, group);
        text(leg, 3, ncode);
        text(leg, 4, year);
        text(leg, 5, per);
        text(leg, 6, desc);
        sqlite3_bind_int64(leg, 7, dr);
        sqlite3_bind_int64(leg, 8, cr);
        text(leg, 9, tcode);
        step(leg);
    }
};

}  // namespace acc::bench
