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
#include "data/tables_so_sp.h"
#include "frame/procs/ledger_repair.h"
#include "maintenance/maintenance.h"
#include "sales/sl_repair.h"
#include "sales/so_cost_lines.h"
#include "platform/sys/text.h"
#include "tax/tax_period_list.h"
#include "support/held_elsewhere.h"
#include "support/integrity_fixture.h"
#include "support/purchase_check.h"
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
    void TearDown() override {
        acc::testing::expect_purchase_consistent(environment());
        IntegrityTest::TearDown();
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

// A share of tax half way between two cents rounds by the sign of the sum so far, so the
// current transactions are added in date order, not the order they were written in:
// 0.01 on 1 March, then -0.005 on 2 March, keeps 0.01. Read through the status order
// (few current transactions among many in history) and in storage order alike.
TEST_F(DatabaseFix, TaxOutstandingIsAddedInDateOrderWhereAShareIsHalfACent) {
    for (const bool many_in_history : {false, true}) {
        SCOPED_TRACE(many_in_history ? "through the status order" : "in storage order");
        const std::string half = "      91";
        plant_new("sl_ac", {{"ac_acode", Value(half)}, {"ac_accno", Value("HALF")}, {"ac_balvat", Value(n("5"))}});
        struct Open {
            const char *tcode, *tax, *value, *ostdg;
            Date date;
        };
        for (const Open& o : {Open{"  900002", "-0.01", "-2.00", "-1.00", d(2025, 3, 2)},  // written first
                              Open{"  900001", "0.01", "1.00", "1.00", d(2025, 3, 1)}})
            plant_new("sl_th", {{"th_tcode", Value(o.tcode)}, {"th_acode", Value(half)}, {"th_hist", Value("C")},
                                {"th_type", Value(n("1"))}, {"th_tdate", Value(o.date)}, {"th_tax", Value(n(o.tax))},
                                {"th_value", Value(n(o.value))}, {"th_ostdg", Value(n(o.ostdg))}});
        for (int i = 0; many_in_history && i < 60; ++i)
            plant_new("sl_th", {{"th_tcode", Value(text::pad_left(std::to_string(800000 + i), 8))}, {"th_acode", Value(half)},
                                {"th_hist", Value("H")}, {"th_type", Value(n("1"))}, {"th_tdate", Value(d(2024, 1, 1))}});
        EXPECT_GE(fixed("slbal"), 1);
        EXPECT_EQ(account("sl_ac", half).number("ac_balance"), n("0"));
        EXPECT_EQ(account("sl_ac", half).number("ac_balvat"), n("0.01"));
        restore_planted();
    }
}

// Many more accounts met among the current transactions than the accounts table holds
// (transactions whose account was removed): each sum stays with its own account.
TEST_F(DatabaseFix, BalancesStayWithTheirAccountsAmongManyAccountCodes) {
    const std::string last = "      99";
    plant_new("sl_ac", {{"ac_acode", Value(last)}, {"ac_accno", Value("LAST")}});
    for (int i = 0; i < 70; ++i) {
        const bool known = i == 69;
        plant_new("sl_th", {{"th_tcode", Value(text::pad_left(std::to_string(700000 + i), 8))},
                            {"th_acode", Value(known ? last : text::pad_left(std::to_string(500 + i), 8))},
                            {"th_hist", Value("C")}, {"th_type", Value(n("1"))}, {"th_tdate", Value(d(2025, 3, 1))},
                            {"th_tax", Value(n("2.00"))}, {"th_value", Value(n("12.00"))},
                            {"th_ostdg", Value(n(known ? "6.00" : "1.00"))}});
    }
    EXPECT_EQ(fixed("slbal"), 1);
    EXPECT_EQ(account("sl_ac", last).number("ac_balance"), n("6.00"));
    EXPECT_EQ(account("sl_ac", last).number("ac_balvat"), n("1.00"));
    EXPECT_EQ(account("sl_ac", acme).number("ac_balance"), n("48.00"));
    EXPECT_EQ(account("sl_ac", acme).number("ac_balvat"), n("8.00"));
    restore_planted();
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

TEST_F(DatabaseFix, PeriodEndsGetOneRecordEachAndRepeatedRowsGo) {
    const Date jan = d(2025, 1, 31), feb = d(2025, 2, 28), mar = d(2025, 3, 31);
    period_end(jan, 1, 1, false, "3.5");
    reported("S", inv, jan, {{1, "100.00", "20.00"}});
    reported("P", pin, feb, {{1, "50.00", "10.00"}});  // its period's record lost
    // A period end stamped on a credit note and a nominal leg alone.
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, crn), {{"th_taxrep", Value(mar)}});
    db::Cursor& nl = tables("nl_th");
    ASSERT_TRUE(nl.go(1));
    plant("nl_th", 1, {{"th_taxrep", Value(mar)}});
    // The invoice's row and line repeated, with other amounts.
    db::Cursor& rf = tables("ac_rf");
    ASSERT_TRUE(rf.go(1));
    std::vector<db::Assignment> copy;
    for (const char* f : {"rf_type", "rf_trntype", "rf_tcode", "rf_acode", "rf_tdate", "rf_pdate"}) copy.emplace_back(f, rf.get(f));
    copy.emplace_back("rf_value", Value(n("1.00")));
    rf.append(copy);
    db::Cursor& rx = tables("ac_rx");
    ASSERT_TRUE(rx.go(1));
    rx.append({{"rx_type", rx.get("rx_type")}, {"rx_pdate", rx.get("rx_pdate")}, {"rx_tcode", rx.get("rx_tcode")},
               {"rx_taxcode", rx.get("rx_taxcode")}, {"rx_goods", Value(n("9.00"))}});
    set_slot(data::ac_st::tax_scheme_sales, 2);

    EXPECT_EQ(fixed("nltax"), 4);  // two records made, two rows gone
    db::Cursor& cd = tables("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    ASSERT_TRUE(cd.seek_exact("V" + jan.dtos()));
    EXPECT_EQ(cd.number("cd_rate3"), n("3.5"));  // the closed return's record kept whole
    ASSERT_TRUE(cd.seek_exact("V" + feb.dtos()));
    EXPECT_EQ(text::trim(cd.text("cd_desc")), "28/02/2025");
    EXPECT_EQ(text::trim(cd.text("cd_extra1")), tax::period_list_created);
    EXPECT_EQ(cd.number("cd_rate1"), n("2"));
    EXPECT_FALSE(cd.date("cd_cdate").blank());
    EXPECT_TRUE(cd.seek_exact("V" + mar.dtos()));
    int64_t records = 0;
    cd.scan("V", [&](db::Cursor&) { return ++records > 0; });
    EXPECT_EQ(records, 3);
    EXPECT_EQ(rf.count(), 2);
    EXPECT_EQ(rx.count(), 2);
    EXPECT_EQ(last_diary("dr_notes"), "Rebuilt list of VAT period end dates.");
    EXPECT_EQ(fixed("nltax"), 0);
}

// A small order of ACME's: three lines and two cost lines, with the invoice and the
// credit note counted against it.
TEST_F(DatabaseFix, SalesOrderFiguresFromTheirLinesAndDocuments) {
    for (const char* t : {"so_th", "so_td", "so_tc"}) create(t);
    const std::string order = "       1";
    tables("so_th").append({{"th_ocode", Value(order)}, {"th_acode", Value(acme)}, {"th_status", Value(Decimal(2))},
                            {"th_curr", Value("GBP")}, {"th_inv", Value(n("500"))}});
    auto line = [&](const char* icode, const char* each, const char* req, const char* del, const char* ret, int status,
                    const char* weight = "0") {
        tables("so_td").append({{"td_ocode", Value(order)}, {"td_icode", Value(icode)}, {"td_each", Value(n(each))},
                                {"td_ceach", Value(n(each))}, {"td_qty_req", Value(n(req))}, {"td_qty_del", Value(n(del))},
                                {"td_qty_ret", Value(n(ret))}, {"td_status", Value(Decimal(status))},
                                {"td_weight", Value(n(weight))}});
    };
    line("      11", "1.333", "3", "0", "0", 2, "-1");  // 4.00, still to deliver
    line("      12", "1", "6", "8", "2", 3);             // 6 + 2 - 8 = 0: all delivered
    line("      13", "1", "6", "4", "2", 0);             // out of range: unknown, and stays so
    auto cost = [&](const char* icode, const char* each, const char* req, const char* ord, const char* rec, int status,
                    int prod) {
        tables("so_tc").append({{"tc_ocode", Value(order)}, {"tc_icode", Value(icode)}, {"tc_each", Value(n(each))},
                                {"tc_ceach", Value(n(each))}, {"tc_qty_req", Value(n(req))}, {"tc_qty_ord", Value(n(ord))},
                                {"tc_qty_rec", Value(n(rec))}, {"tc_status", Value(Decimal(status))},
                                {"tc_prod_cl", Value(Decimal(prod))}});
    };
    cost("      21", "2", "3", "5", "2", 4, 6);  // part received; class 6 goes to 0
    cost("      22", "1.5", "2", "0", "0", 12, 5);
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, inv), {{"th_ocode", Value(order)}});
    // The credit note in another currency: in the base currency total only.
    plant("sl_th", recno_of("sl_th", data::sl_th::by_code, crn), {{"th_ocode", Value(order)}, {"th_curr", Value("EUR")}});

    EXPECT_GT(fixed("sop"), 0);
    db::Cursor& td = tables("so_td");
    auto at = [&](db::Cursor& c, const std::string& key) -> db::Cursor& {
        c.set_order(1);
        EXPECT_TRUE(c.seek_exact(order + key)) << key;
        return c;
    };
    EXPECT_EQ(at(td, "      11").number("td_value"), n("4.00"));
    EXPECT_EQ(td.number("td_weight"), n("0"));
    EXPECT_EQ(td.integer("td_status"), 2);
    EXPECT_EQ(td.integer("td_ordstat"), 2);
    EXPECT_EQ(at(td, "      12").integer("td_status"), 5);
    EXPECT_EQ(at(td, "      13").integer("td_status"), 8);
    db::Cursor& tc = tables("so_tc");
    EXPECT_EQ(at(tc, "      21").number("tc_cost"), n("6.00"));
    EXPECT_EQ(tc.integer("tc_status"), sales::so_cost_status_part);
    EXPECT_EQ(tc.integer("tc_prod_cl"), 0);
    EXPECT_EQ(at(tc, "      22").integer("tc_status"), sales::so_cost_status_unknown);
    EXPECT_EQ(tc.integer("tc_prod_cl"), 5);
    db::Cursor& th = tables("so_th");
    th.set_order(1);
    ASSERT_TRUE(th.seek_exact(order));
    EXPECT_EQ(th.number("th_inv"), n("90.00"));  // 100.00 invoiced less the 10.00 credited
    EXPECT_EQ(th.number("th_cinv"), n("120.00"));
    EXPECT_EQ(th.number("th_value"), n("16.00"));
    EXPECT_EQ(th.number("th_cost"), n("9.00"));
    EXPECT_EQ(th.number("th_profit"), n("7.00"));
    EXPECT_EQ(last_diary("dr_brief"), "Database fixing - Sales Order Processing");
    EXPECT_EQ(fixed("sop"), 0);
}

// Orders on order, cancelled and completed, each raised for a sales order cost line, and
// a print preview's order left behind.
TEST_F(DatabaseFix, PurchaseOrderFiguresOfItemsAndCostLines) {
    for (const char* t : {"po_th", "po_td", "so_tc"}) create(t);
    const std::string item = "       1";
    tables("sc_sf").append({{"sf_scode", Value(item)}, {"sf_sku", Value("WIDGET")}, {"sf_desc", Value("Widget")}});
    tables("sc_st").append({{"st_scode", Value(item)}, {"st_control", Value("Y")}, {"st_qty_pop", Value(n("99"))}});
    tables("sc_to").append({{"to_scode", Value(item)}, {"to_year", Value(book().company().app_year)},
                            {"to_pqty", Value(n("7"))}, {"to_pval", Value(n("70"))}});
    auto order = [&](const char* pcode, int status, const char* ord, const char* rec, const char* icode) {
        tables("po_th").append({{"th_pcode", Value(pcode)}, {"th_status", Value(Decimal(status))}});
        tables("po_td").append({{"td_pcode", Value(pcode)}, {"td_line", Value("  1")}, {"td_scode", Value(item)},
                                {"td_qty_ord", Value(n(ord))}, {"td_qty_rec", Value(n(rec))}, {"td_icode", Value(icode)}});
    };
    order("       1", 2, "5", "2", "      21");   // on order, part received
    order("       2", 5, "4", "0", "      22");   // cancelled
    order("       3", 4, "4", "4", "      23");   // completed
    order("99999999", 2, "50", "0", "");          // a print preview's
    auto cost_line = [&](const char* icode, int status, const char* ord) {
        tables("so_tc").append({{"tc_ocode", Value("       9")}, {"tc_icode", Value(icode)}, {"tc_scode", Value(item)},
                                {"tc_status", Value(Decimal(status))}, {"tc_qty_ord", Value(n(ord))}});
    };
    cost_line("      21", 4, "1");
    cost_line("      22", 4, "4");
    cost_line("      23", 5, "4");
    cost_line("      24", 3, "6");  // no purchase order: nothing on order, still on hold

    EXPECT_GT(fixed("pop"), 0);
    db::Cursor& st = tables("sc_st");
    st.set_order(1);
    ASSERT_TRUE(st.seek_exact(item));
    EXPECT_EQ(st.number("st_qty_pop"), n("3"));
    db::Cursor& to = tables("sc_to");
    ASSERT_TRUE(to.go(to.reccount()));
    EXPECT_EQ(to.number("to_pqty"), n("0"));  // no purchase movements
    db::Cursor& tc = tables("so_tc");
    tc.set_order(data::so_tc::by_line);
    auto line = [&](const char* icode) -> db::Cursor& {
        EXPECT_TRUE(tc.seek_exact(icode)) << icode;
        return tc;
    };
    EXPECT_EQ(line("      21").number("tc_qty_ord"), n("3"));
    EXPECT_EQ(tc.number("tc_qty_rec"), n("2"));
    EXPECT_EQ(tc.integer("tc_status"), sales::so_cost_status_part);
    EXPECT_EQ(line("      22").integer("tc_status"), sales::so_cost_status_back);
    EXPECT_EQ(tc.number("tc_qty_ord"), n("0"));
    EXPECT_EQ(line("      23").integer("tc_status"), sales::so_cost_status_receive);
    EXPECT_EQ(tc.number("tc_qty_rec"), n("4"));
    EXPECT_EQ(line("      24").integer("tc_status"), sales::so_cost_status_hold);
    EXPECT_EQ(tc.number("tc_qty_ord"), n("0"));
    db::Cursor& th = tables("po_th");
    th.set_order(data::po_th::by_code);
    EXPECT_FALSE(th.seek_exact("99999999"));
    EXPECT_EQ(tables("po_td").count(), 3);
    EXPECT_EQ(last_diary("dr_brief"), "Database fix routine - Corrected P/O data");
    EXPECT_EQ(fixed("pop"), 0);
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

// A repeated closed row another process holds: the period list is refused with nothing
// written (no record added, no row gone, no diary event), and goes through once let go.
TEST_F(DatabaseFix, ARepeatedClosedRowHeldByAnotherProcessRefusesThePeriodList) {
    const Date jan = d(2025, 1, 31);
    reported("S", inv, jan, {{1, "100.00", "20.00"}});  // its period's record lost
    db::Cursor& rf = tables("ac_rf");
    ASSERT_TRUE(rf.go(1));
    std::vector<db::Assignment> copy;
    for (const char* f : {"rf_type", "rf_trntype", "rf_tcode", "rf_acode", "rf_tdate", "rf_pdate"}) copy.emplace_back(f, rf.get(f));
    rf.append(copy);
    const int64_t repeat = rf.recno();
    const std::vector<std::string> all = {"ac_cd", "ac_rf", "ac_rx", "ac_dr"};
    const std::string before = acc::testing::table_text(environment(), all);
    {
        const db::Folders folders = environment().folders();
        acc::testing::Worker other([=] {
            auto* env = new db::Environment;  // kept, with its lock, until the process is killed
            env->folders() = folders;
            db::Cursor& c = (new db::DataSession(*env))->open("ac_rf");
            return std::string(c.go(repeat) && c.lock_record() ? "held" : "not held");
        });
        ASSERT_EQ(other.answer(), "held");
        auto r = run_fix(book(), "nltax");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason().rfind(frame::repair_failed, 0), 0u) << r.reason();
        EXPECT_EQ(acc::testing::table_text(environment(), all), before);
    }
    EXPECT_EQ(fixed("nltax"), 2);  // the record made, the repeated row gone
    EXPECT_EQ(rf.count(), 1);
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
