// The plain SQLite side of the purchase posting benchmarks: PlainPoster's books with the
// purchase ledger's tables (suppliers, turnover, document headers, lines and tax rows,
// the engine's orders as plain column indexes holding the fields its orders carry), the
// suppliers P0, P1, ... (2: 30 days' credit), and the steps every posted purchase
// document ends with: the supplier's balance, the year's turnover and the posting fields
// written back to the header.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "frame/company/company_context.h"
#include "nominal/nl_proc.h"
#include "posting_books.h"

namespace acc::bench {

struct PlainPurchaseBooks : PlainPoster {
    const std::string source = nominal::nl_purchase_source(frame::CompanyContext{});
    struct Documents {
        sqlite3_stmt *tcode_used, *supplier, *balance, *to_add, *to_new, *write_back;
    } pd{};

    PlainPurchaseBooks(const std::string& folder, const std::vector<std::string>& accnos, const std::vector<int>& slots,
                       int suppliers)
        : PlainPoster(folder, accnos, slots, false) {
        exec("CREATE TABLE pac (acode TEXT, accno TEXT, name TEXT, status INTEGER, termst INTEGER, terms INTEGER,"
             " dept TEXT, curr TEXT, cis TEXT, balance INTEGER, balvat INTEGER, archive TEXT);"
             "CREATE INDEX pac1 ON pac(accno); CREATE INDEX pac2 ON pac(acode); CREATE INDEX pac3 ON pac(upper(substr(name, 1, 10)));"
             "CREATE TABLE pto (acode TEXT, year TEXT, value INTEGER); CREATE INDEX pto1 ON pto(acode, year);"
             "CREATE TABLE pth (tcode TEXT, acode TEXT, type INTEGER, hist TEXT, tdate INTEGER, ref TEXT, descr TEXT,"
             " dept TEXT, value INTEGER, tax INTEGER, tax1 INTEGER, ostdg INTEGER, curr TEXT, cvalue INTEGER,"
             " ctax INTEGER, pdate INTEGER, nlpost TEXT, href TEXT, xref TEXT, cdate INTEGER, ctime TEXT, cwho TEXT,"
             " log TEXT);"
             "CREATE INDEX pth1 ON pth(acode, hist, tdate, ref, ostdg, pdate, type, tcode, descr, value); CREATE INDEX pth2 ON pth(tcode);"
             "CREATE INDEX pth3 ON pth(tdate, type, ref, hist, tcode, acode, dept, value, tax); CREATE INDEX pth4 ON pth(pdate);"
             "CREATE INDEX pth5 ON pth(acode, tdate, tcode, hist, type, ref, value, ostdg, descr); CREATE INDEX pth6 ON pth(href);"
             "CREATE TABLE ptd (tcode TEXT, line TEXT, qty INTEGER, descr TEXT, sanal TEXT, taxcode TEXT, each INTEGER,"
             " value INTEGER, ceach INTEGER, cvalue INTEGER, pcode TEXT, pline TEXT, ocode TEXT);"
             "CREATE INDEX ptd1 ON ptd(tcode, line, sanal, value); CREATE INDEX ptd2 ON ptd(pcode, pline, tcode);"
             "CREATE INDEX ptd3 ON ptd(sanal, tcode); CREATE INDEX ptd4 ON ptd(ocode, tcode, line);"
             "CREATE TABLE ptx (tcode TEXT, taxcode TEXT, tdate INTEGER, descr TEXT, goods INTEGER, cgoods INTEGER,"
             " rate1 INTEGER, tax1 INTEGER, ctax1 INTEGER, ncode1 TEXT);"
             "CREATE INDEX ptx1 ON ptx(tcode, taxcode); CREATE INDEX ptx2 ON ptx(taxcode, tdate);");
        for (int c = 0; c < suppliers; ++c)
            exec(("INSERT INTO pac VALUES ('" + Decimal(c + 1).str(8, 0) + "', 'P" + std::to_string(c) +
                  "', 'Supplier', 1, 2, 30, '', 'GBP', '', 0, 0, '')")
                     .c_str());
        pd.tcode_used = prep("SELECT 1 FROM pth WHERE tcode = ? LIMIT 1");
        pd.supplier = prep("SELECT accno, dept, curr, termst, terms, cis FROM pac WHERE acode = ?");
        pd.balance = prep("UPDATE pac SET balance = balance + ?1, balvat = balvat + ?2, archive = '' WHERE acode = ?3");
        pd.to_add = prep("UPDATE pto SET value = value + ?1 WHERE acode = ?2 AND year = ?3");
        pd.to_new = prep("INSERT INTO pto VALUES (?2, ?3, ?1)");
        pd.write_back = prep("UPDATE pth SET ostdg = ?1, hist = 'C', nlpost = ?2 WHERE tcode = ?3");
    }
    ~PlainPurchaseBooks() {
        for (sqlite3_stmt* s : {pd.tcode_used, pd.supplier, pd.balance, pd.to_add, pd.to_new, pd.write_back})
            sqlite3_finalize(s);
    }

    static std::string col(sqlite3_stmt* s, int i) { return reinterpret_cast<const char*>(sqlite3_column_text(s, i)); }
    // The year of a date's period.
    std::string year_of(long long d) {
        sqlite3_bind_int64(q.period, 1, d);
        sqlite3_step(q.period);
        std::string year = col(q.period, 0);
        sqlite3_reset(q.period);
        return year;
    }
    // The supplier's visible code, as the posting reads the supplier.
    std::string supplier_accno(const std::string& acode) {
        text(pd.supplier, 1, acode);
        sqlite3_step(pd.supplier);
        std::string accno = col(pd.supplier, 0);
        sqlite3_reset(pd.supplier);
        return accno;
    }
    // A posted document's end: the supplier's balance and balance tax, the year's
    // turnover by its goods, its outstanding amount and posting group on its header.
    void finish_document(const std::string& acode, const std::string& tcode, const std::string& group, long long d,
                         const Decimal& value, const Decimal& taxed, const Decimal& goods) {
        sqlite3_bind_int64(pd.balance, 1, value.scaled_int64(2));
        sqlite3_bind_int64(pd.balance, 2, taxed.scaled_int64(2));
        text(pd.balance, 3, acode);
        step(pd.balance);
        const std::string year = year_of(d);
        for (sqlite3_stmt* s : {pd.to_add, pd.to_new}) {
            sqlite3_bind_int64(s, 1, goods.scaled_int64(2));
            text(s, 2, acode);
            text(s, 3, year);
        }
        step(pd.to_add);
        if (sqlite3_changes(db) == 0) step(pd.to_new);
        sqlite3_bind_int64(pd.write_back, 1, value.scaled_int64(2));
        text(pd.write_back, 2, group);
        text(pd.write_back, 3, tcode);
        step(pd.write_back);
    }
};

}  // namespace acc::bench
