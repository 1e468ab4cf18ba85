// Test fixture of the integrity check: the tax return's company (sales and purchase
// ledgers beside the nominal ledger, tax recorded on both) with a small book posted
// through the engines: an invoice and a credit note to ACME paid in part, a purchase
// invoice from PAPER paid in full. A planted fault is written with plant(), which puts
// the record back as it was before the fixture's own checks run.
//
//   class MyTest : public acc::testing::IntegrityTest {};
//   TEST_F(MyTest, ...) {
//       plant("sl_th", recno_of("sl_th", data::sl_th::by_code, inv), {{"th_cost", Value(n("5"))}});
//       auto r = run();
//   }
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables_nl.h"
#include "maintenance/maintenance.h"
#include "support/planted_records.h"
#include "support/tax_return_fixture.h"

namespace acc::testing {

class IntegrityTest : public TaxReturnTest {
protected:
    void SetUp() override {
        TaxReturnTest::SetUp();
        inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
        crn = sale(acme, {{1, "-10.00", "-2.00"}}, d(2025, 1, 12), 3, "CRN");
        pay = receipt(acme, "60.00", d(2025, 1, 20));
        sl_allocate(pay, inv, "60.00", d(2025, 1, 20));
        pin = purchase(paper, {{1, "50.00", "10.00"}}, d(2025, 2, 3));
        ppay = paid(paper, "60.00", d(2025, 2, 10));
        pl_allocate(ppay, pin, "60.00", d(2025, 2, 10));
    }
    void TearDown() override {
        restore_planted();
        TaxReturnTest::TearDown();
    }

    void restore_planted() {
        planted_.restore([&](const std::string& t) -> db::Cursor& { return tables(t.c_str()); });
    }
    int64_t recno_of(const char* table, const db::IndexOrder& order, const std::string& key) {
        return PlantedRecords::recno_of(tables(table), order, key);
    }
    // Changes fields of a record, to be put back at the end of the test.
    void plant(const char* table, int64_t recno, const std::vector<db::Assignment>& values) {
        planted_.change(tables(table), recno, values);
    }
    // Appends a record, to be removed at the end of the test.
    void plant_new(const char* table, const std::vector<db::Assignment>& values) { planted_.add(tables(table), values); }

    // The record of the leg of transaction `tcode` under `source` on account `ncode`; 0 when none.
    int64_t leg_of(const std::string& source, const std::string& tcode, const std::string& ncode) {
        db::Cursor& th = tables("nl_th");
        th.set_order(data::nl_th::by_source);
        int64_t recno = 0;
        th.scan(source + tcode, [&](db::Cursor& r) {
            if (r.text("th_ncode") == ncode) recno = r.recno();
            return recno == 0;
        });
        return recno;
    }

    maintenance::IntegrityReport run(const maintenance::IntegrityOptions& o = {}) {
        maintenance::IntegrityReport r;
        maintenance::run_integrity_check(book(), o, "1.0.0", r);
        return r;
    }
    // The report's lines that are problems or their details (4 blanks or more).
    static std::vector<std::string> problem_lines(const maintenance::IntegrityReport& r) {
        std::vector<std::string> out;
        for (const std::string& l : r.lines)
            if (l.rfind("    ", 0) == 0) out.push_back(l);
        return out;
    }

    std::string inv, crn, pay, pin, ppay;

private:
    PlantedRecords planted_;
};

}  // namespace acc::testing
