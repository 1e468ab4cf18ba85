// The repair routines of the database fix window over the integrity fixture's books
// (an invoice of 120.00 with 20.00 tax paid 60.00, a credit note of 12.00, a purchase
// invoice paid in full): each planted fault mended by its routine, a second run that
// changes nothing, the integrity check clean afterwards, a routine refused with nothing
// written while another process holds a record, and one killed mid-write in a real
// child process leaving all or nothing. Every test ends with the shared checks.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/ledger_repair.h"
#include "maintenance/maintenance.h"
#include "sales/sl_repair.h"
#include "support/held_elsewhere.h"
#include "support/integrity_fixture.h"
#include "support/stop_mid_write.h"

namespace acc::maintenance {
namespace {

class DatabaseFix : public acc::testing::IntegrityTest {
protected:
    void SetUp() override {
        IntegrityTest::SetUp();
        set_slot(frame::counter::diary, 1);
        // What the postings left unstated is stated once, so that each test starts clean.
        for (const char* r : {"sllpd", "pllpd", "slcst", "sltax", "pltax"}) ASSERT_TRUE(run_fix(book(), r));
    }
    db::Cursor& tran(const char* table, const std::string& code) {
        db::Cursor& th = tables(table);
        th.set_order(std::string(table) == "sl_th" ? data::sl_th::by_code : data::pl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code)) << code;
        return th;
    }
    db::Cursor& account(const char* table, const std::string& acode) {
        db::Cursor& ac = tables(table);
        ac.set_order(2);
        EXPECT_TRUE(ac.seek_exact(acode)) << acode;
        return ac;
    }
    int64_t fixed(const char* routine) {
        auto r = run_fix(book(), routine);
        EXPECT_TRUE(r) << r.reason();
        return r ? *r : -1;
    }
    std::string last_diary(const char* field) {
        db::Cursor& dr = tables("ac_dr");
        return dr.go(dr.reccount()) ? text::trim(dr.text(field)) : std::string();
    }
    static bool logged(const db::Cursor& th, const std::string& line) {
        return th.text("th_log").find(line) != std::string::npos;
    }
};

TEST_F(DatabaseFix, PaymentDatesComeFromTheLatestAllocation) {
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, inv), {{"th_ldate", Value(d(2024, 1, 1))}});
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, crn), {{"th_ldate", Value(d(2025, 1, 30))}});
    EXPECT_EQ(fixed("sllpd"), 2);
    // A second payment allocated later: the invoice takes the later of the two dates.
    EXPECT_EQ(tran("sl_th", inv).date("th_ldate"), d(2025, 1, 20));
    db::Cursor& c = tran("sl_th", crn);
    EXPECT_TRUE(c.date("th_ldate").blank());  // no allocation: the date goes, with the log line
    EXPECT_TRUE(logged(c, sales::sl_payment_date_log));
    EXPECT_EQ(fixed("sllpd"), 0);
    EXPECT_EQ(last_diary("dr_brief"), "Database fix routine - Sales Ledger");
    EXPECT_EQ(last_diary("dr_notes"), "Corrected 'Last Payment' date on transactions");
}

TEST_F(DatabaseFix, BalancesAndTaxOutstandingFromTheCurrentTransactions) {
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, acme), {{"ac_balance", Value(n("999"))}, {"ac_balvat", Value(n("0"))}});
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, beta), {{"ac_balance", Value(n("5"))}, {"ac_balvat", Value(n("1"))}});
    plant("pl_ac", recno_of("pl_ac", data::pl_ac::by_code, paper), {{"ac_balance", Value(n("7"))}});
    maintenance::IntegrityOptions developer;
    developer.developer = true;
    EXPECT_GT(run(developer).found, 0);
    EXPECT_EQ(fixed("slbal"), 2);
    EXPECT_EQ(fixed("plbal"), 1);
    // 60.00 of the 120.00 invoice open: 10.00 of its 20.00 tax; the credit note's -2.00 whole.
    EXPECT_EQ(account("sl_ac", acme).number("ac_balance"), n("48.00"));
    EXPECT_EQ(account("sl_ac", acme).number("ac_balvat"), n("8.00"));
    EXPECT_EQ(account("sl_ac", beta).number("ac_balance"), n("0"));
    EXPECT_EQ(account("sl_ac", beta).number("ac_balvat"), n("0"));
    EXPECT_EQ(account("pl_ac", paper).number("ac_balance"), n("0"));
    EXPECT_EQ(fixed("slbal") + fixed("plbal"), 0);
    EXPECT_EQ(run(developer).found, 0);
}

TEST_F(DatabaseFix, TaxLevelsAndCodesFromTheTotals) {
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, inv), {{"th_tax1", Value(n("0"))}});
    db::Cursor& tx = tables("sl_tx");
    int64_t row = 0;
    tx.scan("", [&](db::Cursor& r) {
        if (r.text("tx_tcode") == inv) row = r.recno();
        return row == 0;
    });
    ASSERT_GT(row, 0);
    plant("sl_tx", row, {{"tx_taxcode", Value("1 ")}});
    EXPECT_EQ(fixed("sltax"), 2);
    EXPECT_EQ(tran("sl_th", inv).number("th_tax1"), n("20.00"));
    ASSERT_TRUE(tx.go(row));
    EXPECT_EQ(tx.text("tx_taxcode"), " 1");
    EXPECT_EQ(fixed("sltax"), 0);
    EXPECT_EQ(fixed("pltax"), 0);
}

TEST_F(DatabaseFix, NothingOutstandingMovesToHistoryAndIsCounted) {
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, pay), {{"th_hist", Value("C")}});
    EXPECT_EQ(fixed("slzbh"), 1);
    db::Cursor& p = tran("sl_th", pay);
    EXPECT_EQ(text::trim(p.text("th_hist")), "H");
    EXPECT_TRUE(logged(p, frame::repair_text::zero_log));
    EXPECT_EQ(last_diary("dr_notes"), "Moved 1 current transactions with zero balance to history.");
    EXPECT_EQ(tran("sl_th", inv).text("th_hist"), "C");  // 60.00 outstanding stays current
    EXPECT_EQ(fixed("slzbh"), 0);
    EXPECT_EQ(last_diary("dr_notes"), "Moved 0 current transactions with zero balance to history.");
    EXPECT_EQ(run().found, 0);
}

TEST_F(DatabaseFix, CostsOfDocumentsFromTheirCostLines) {
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, crn), {{"th_cost", Value(n("5"))}});
    const std::string saved = sale(acme, {{1, "10.00", "2.00"}}, d(2025, 1, 15), 1, "INV", false);
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, saved), {{"th_cost", Value(n("3"))}});
    EXPECT_EQ(fixed("slcst"), 1);
    EXPECT_EQ(tran("sl_th", crn).number("th_cost"), n("0"));  // a credit note without cost lines
    EXPECT_TRUE(logged(tran("sl_th", crn), sales::sl_costs_log));
    EXPECT_EQ(tran("sl_th", saved).number("th_cost"), n("3"));  // a saved invoice is left alone
    EXPECT_EQ(fixed("slcst"), 0);
}

TEST_F(DatabaseFix, EmptyAccountCodesAllGetOneInOneRun) {
    set_slot(frame::counter::sl_account, 500);
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, acme), {{"ac_accno", Value("")}});
    plant_new("sl_ac", {{"ac_acode", Value("      77")}, {"ac_name", Value("Seventy seven")}});
    plant_new("sl_ac", {{"ac_acode", Value("      78")}, {"ac_name", Value("Seventy eight")}});
    // The typed code "77" taken already: that account gets the counter's next number.
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, beta), {{"ac_accno", Value("77")}});
    EXPECT_EQ(fixed("slacc"), 3);
    EXPECT_EQ(last_diary("dr_notes"), "Corrected 3 empty account codes.");
    EXPECT_EQ(text::trim(account("sl_ac", acme).text("ac_accno")), text::trim(acme));
    EXPECT_EQ(text::trim(account("sl_ac", "      77").text("ac_accno")), "500");
    EXPECT_EQ(text::trim(account("sl_ac", "      78").text("ac_accno")), "78");
    db::Cursor& st = tables("ac_st");
    ASSERT_TRUE(st.go(frame::counter::sl_account));
    EXPECT_EQ(st.integer("st_num"), 501);
    EXPECT_EQ(fixed("slacc"), 0);
    EXPECT_EQ(last_diary("dr_notes"), "Checked for empty account codes, but none found.");
}

TEST_F(DatabaseFix, ARecordHeldByAnotherProcessRefusesTheRoutineWithNothingWritten) {
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, acme), {{"ac_balance", Value(n("999"))}});
    const std::vector<std::string> all = {"sl_ac", "sl_th", "ac_dr"};
    const std::string before = acc::testing::table_text(environment(), all);
    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::sl_ac::by_code, acme);
        auto r = run_fix(book(), "slbal");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason().rfind(frame::repair_failed, 0), 0u) << r.reason();
        EXPECT_EQ(acc::testing::table_text(environment(), all), before);
    }
    // Once the other process lets go, the routine goes through.
    EXPECT_EQ(fixed("slbal"), 1);
}

TEST_F(DatabaseFix, KilledMidWriteLeavesAllOrNothing) {
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, acme), {{"ac_accno", Value("")}});
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, beta), {{"ac_accno", Value("")}});
    const std::vector<std::string> all = {"sl_ac", "ac_dr", "ac_st"};
    const std::string before = acc::testing::table_text(environment(), all);
    const char c = acc::testing::kill_mid_write([&](int fd) {
        return in_child([&](const frame::Book& other) {
            acc::testing::stop_after_changes(other.data.database_of("sl_ac").handle(), 2, fd);
            (void)run_fix(other, "slacc");
            if (write(fd, "d", 1) != 1) _exit(2);
        });
    });
    ASSERT_EQ(c, 'k');
    EXPECT_EQ(acc::testing::table_text(environment(), all), before);
}

}  // namespace
}  // namespace acc::maintenance
