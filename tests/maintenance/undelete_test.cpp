// The undelete of sales and purchase transactions over books deleted through the
// ledgers' delete procedures: a payment's own legs live again under their numbers with
// the bank's balance and the customer's, a purchase invoice (with a construction-industry
// deduction) its legs and the supplier's turnover, a leg whose account went to the
// suspense account or refusing without one, a missing period row made; each refusal and
// a record held by another process leave every table as it was; two workstations started
// afresh undeleting one transaction at once bring it back once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/record_holds.h"
#include "maintenance/maintenance.h"
#include "nominal/nl_proc.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_proc.h"
#include "purchase/pl_undelete.h"
#include "sales/sl_delete.h"
#include "sales/sl_undelete.h"
#include "support/book_fixture.h"
#include "support/held_elsewhere.h"
#include "support/nominal_fixture.h"
#include "support/outside_process.h"
#include "support/integrity_fixture.h"
#include "support/purchase_check.h"
#include "support/sl_stock_fixture.h"

namespace acc::maintenance {
namespace {

// Exit codes of a workstation started afresh to undelete a sales transaction.
enum UndeleterExit { undeleted = 0, refused_locked = 1, refused_otherwise = 2, failed = 3 };

// This test program run again with ACC_TEST_UNDELETER_ROOT set: it undeletes the sales
// transaction ACC_TEST_UNDELETER_CODE of the company there once a byte arrives on the first
// descriptor of ACC_TEST_UNDELETER_FDS, having told the second it is ready, and exits.
class UndeleterProgram : public ::testing::Environment {
public:
    void SetUp() override {
        const char* root = std::getenv("ACC_TEST_UNDELETER_ROOT");
        const char* code = std::getenv("ACC_TEST_UNDELETER_CODE");
        const char* fds = std::getenv("ACC_TEST_UNDELETER_FDS");
        if (!root || !code || !fds) return;
        int rc = failed;
        try {
            data::declare_all_tables();
            data::declare_company_tables();
            data::declare_frame_tables();
            acc::testing::TestBooks co(root, "EXEC");
            nominal::testing::in_march_2025(co.company);
            db::DataSession data(co.env);
            co.company.app_prds = frame::account_periods(co.book(data));
            int go = -1, ready = -1;
            if (sscanf(fds, "%d %d", &go, &ready) != 2) throw std::runtime_error("no descriptors");
            char c = 'r';
            if (write(ready, &c, 1) != 1 || read(go, &c, 1) != 1) throw std::runtime_error("no start");
            const auto r = sales::sl_undelete_transaction(co.book(data), code);
            rc = r ? undeleted : r.reason() == sales::undelete_locked_text ? refused_locked : refused_otherwise;
            if (rc == refused_otherwise) fprintf(stderr, "undeleter: %s\n", r.reason().c_str());
        } catch (const std::exception& e) {
            fprintf(stderr, "undeleter: %s\n", e.what());
        }
        _exit(rc);
    }
};
const auto* const undeleter_program = ::testing::AddGlobalTestEnvironment(new UndeleterProgram);

class Undelete : public acc::testing::IntegrityTest {
protected:
    void SetUp() override {
        IntegrityTest::SetUp();
        book().state.get<frame::LockPatience>().half_seconds = 1;
    }
    std::string field(const char* table, const db::IndexOrder& order, const std::string& key, const char* name) {
        db::Cursor& c = tables(table);
        c.set_order(order);
        return c.seek_exact(key) ? c.text(name) : std::string("gone");
    }
    Decimal number(const char* table, const db::IndexOrder& order, const std::string& key, const char* name) {
        db::Cursor& c = tables(table);
        c.set_order(order);
        return c.seek_exact(key) ? c.number(name) : Decimal(-999);
    }
    // The legs of a transaction by source, as (number, deleted).
    std::vector<std::pair<std::string, bool>> legs(const std::string& source, const std::string& tcode) {
        std::vector<std::pair<std::string, bool>> out;
        db::Cursor& th = tables("nl_th");
        th.set_order(data::nl_th::by_source);
        th.scan(source + tcode, [&](db::Cursor& r) {
            out.emplace_back(r.text("th_ntran"), !text::trim(r.text("th_dlwho")).empty());
            return true;
        });
        return out;
    }
    std::string everything() { return acc::testing::table_text(environment(), {all_tables.begin(), all_tables.end()}); }
    const std::vector<const char*> all_tables = {"sl_th", "sl_ac", "sl_td", "sl_to", "pl_th", "pl_ac", "pl_to",
                                                 "nl_th", "nl_ap", "nl_ac"};
    const std::string sl = "S/L", pl = "P/L";
};

TEST_F(Undelete, APaymentIntoTheBankLivesAgainUnderItsOwnLegs) {
    const Decimal bank_before = number("nl_ac", data::nl_ac::by_code, bank, "ac_cshbal");
    const Decimal balance_before = number("sl_ac", data::sl_ac::by_code, acme, "ac_balance");
    const auto before = legs(sl, pay);
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    ASSERT_NE(number("nl_ac", data::nl_ac::by_code, bank, "ac_cshbal"), bank_before);

    auto r = sales::sl_undelete_transaction(book(), pay);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_TRUE(r->notices.empty());
    EXPECT_EQ(legs(sl, pay), before);  // the same numbers, none deleted
    EXPECT_EQ(number("nl_ac", data::nl_ac::by_code, bank, "ac_cshbal"), bank_before);
    EXPECT_EQ(number("sl_ac", data::sl_ac::by_code, acme, "ac_balance"), balance_before);
    EXPECT_EQ(text::trim(field("sl_th", data::sl_th::by_code, pay, "th_hist")), "C");
    EXPECT_TRUE(text::trim(field("sl_th", data::sl_th::by_code, pay, "th_dlwho")).empty());
    const std::string log = field("sl_th", data::sl_th::by_code, pay, "th_log");
    EXPECT_LT(log.find("Deleted"), log.find("Undeleted")) << log;
    // It comes back unallocated: the invoice it paid is owed in full again.
    EXPECT_EQ(number("sl_th", data::sl_th::by_code, pay, "th_ostdg"), n("-60.00"));
    // A second undelete finds it current: refused, nothing changed.
    const std::string now = everything();
    EXPECT_EQ(sales::sl_undelete_transaction(book(), pay).reason(), sales::undelete_locked_text);
    EXPECT_EQ(everything(), now);
}

TEST_F(Undelete, APurchaseInvoiceWithADeductionGetsItsLegsAndTurnoverBack) {
    Doc doc{.acode = paper, .lines = {{"100.00"}}, .taxes = {{.code = 1, .goods = "100.00", .tax1 = "20.00"}},
            .cisded = "15.00", .date = d(2025, 2, 20)};
    doc.ref = "CIS1";
    const std::string cis_inv = posted(doc);
    const Decimal balance_before = number("pl_ac", data::pl_ac::by_code, paper, "ac_balance");
    const Decimal turnover_before = number("pl_to", data::pl_to::by_account_year, paper + "2025", "to_value");
    const int64_t movements = tables("sc_mo").reccount();
    const auto before = legs(pl, cis_inv);
    ASSERT_TRUE(purchase::pl_delete_transaction(book(), cis_inv));
    EXPECT_EQ(number("pl_ac", data::pl_ac::by_code, paper, "ac_balance"), (balance_before - n("105.00")).round(2));

    auto r = purchase::pl_undelete_transaction(book(), cis_inv);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(legs(pl, cis_inv), before);
    EXPECT_EQ(number("pl_ac", data::pl_ac::by_code, paper, "ac_balance"), balance_before);  // value less the deduction
    EXPECT_EQ(number("pl_to", data::pl_to::by_account_year, paper + "2025", "to_value"), turnover_before);
    EXPECT_EQ(text::trim(field("pl_th", data::pl_th::by_code, cis_inv, "th_hist")), "C");
    EXPECT_EQ(tables("sc_mo").reccount(), movements);  // no stock is posted
}

TEST_F(Undelete, AnInvoicePostedByThePurchaseLedgerGetsItsLegsBack) {
    // The ledger's own poster files a document's legs under the ledger's source, not the
    // company's posting source the hand-made postings above use.
    const std::string code = document({.acode = paper, .lines = {{"50.00"}},
                                       .taxes = {{.code = 1, .goods = "50.00", .tax1 = "10.00"}}, .date = d(2025, 2, 21)});
    auto posted_now = purchase::pl_post_invoice(book(), code);
    ASSERT_TRUE(posted_now) << posted_now.reason();
    const std::string source = nominal::nl_purchase_source(book().company());
    const auto before = legs(source, code);
    ASSERT_FALSE(before.empty());
    const Decimal balance_before = number("pl_ac", data::pl_ac::by_code, paper, "ac_balance");
    ASSERT_TRUE(purchase::pl_delete_transaction(book(), code));
    auto r = purchase::pl_undelete_transaction(book(), code);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(legs(source, code), before);
    EXPECT_EQ(number("pl_ac", data::pl_ac::by_code, paper, "ac_balance"), balance_before);
    EXPECT_EQ(text::trim(field("pl_th", data::pl_th::by_code, code, "th_hist")), "C");
}

TEST_F(Undelete, ALegWhoseAccountWentGoesToSuspenseOrRefusesWithoutOne) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    // The bank leg's account removed since the deletion.
    const int64_t bank_leg = leg_of(sl, pay, bank);
    ASSERT_GT(bank_leg, 0);
    db::Cursor& th = tables("nl_th");
    th.go(bank_leg);
    th.replace("th_ncode", Value("GONE"));

    set_text(data::ac_st::nl_suspense, "");
    const std::string before = everything();
    auto refused = sales::sl_undelete_transaction(book(), pay);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "Nominal Ledger account not found for debit transaction of 60.00 reference: " +
                                    text::trim(th.text("th_desc")) + "\r\r" + nominal::restore_refused_text);
    EXPECT_EQ(everything(), before);

    set_text(data::ac_st::nl_suspense, suspense);
    auto r = sales::sl_undelete_transaction(book(), pay);
    ASSERT_TRUE(r) << r.reason();
    ASSERT_EQ(r->notices.size(), 1u);
    EXPECT_EQ(r->notices[0], "Original Nominal Ledger account not found, using suspense account 9999 instead for debit "
                             "posting of 60.00 reference: " + text::trim(th.text("th_desc")));
    th.go(bank_leg);
    EXPECT_EQ(th.text("th_ncode"), suspense);
    EXPECT_NE(th.text("th_log").find("Original account not found, using suspense account 9999"), std::string::npos);
}

TEST_F(Undelete, AMissingPeriodRowIsMadeAndAnArchivedAccountIsInUseAgain) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    // The bank's January row, empty once the payment went, removed; the account archived.
    db::Cursor& ap = tables("nl_ap");
    ap.set_order(data::nl_ap::by_account_period);
    ASSERT_TRUE(ap.seek_exact(bank + "2025" + " 1"));
    ASSERT_EQ(ap.number("ap_trans"), Decimal(0));
    ap.delete_record();
    db::Cursor& ac = tables("nl_ac");
    ac.set_order(data::nl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(bank));
    ac.replace("ac_status", Value("A"));

    ASSERT_TRUE(sales::sl_undelete_transaction(book(), pay));
    ASSERT_TRUE(ap.seek_exact(bank + "2025" + " 1"));
    EXPECT_EQ(ap.number("ap_trans"), Decimal(1));
    EXPECT_EQ(ap.number("ap_debit"), n("60.00"));
    ac.seek_exact(bank);
    EXPECT_TRUE(text::trim(ac.text("ac_status")).empty());
}

// Each refusal: its text, and every table as it was.
TEST_F(Undelete, RefusalsChangeNothing) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), crn));
    ASSERT_TRUE(purchase::pl_delete_transaction(book(), ppay));
    const std::string nl_gone = nominal::no_postings_text(book().company());
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::function<std::string()> undelete;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a live sales transaction", [] {}, [&] { return sales::sl_undelete_transaction(book(), inv).reason(); },
         sales::undelete_locked_text},
        {"no such transaction", [] {}, [&] { return sales::sl_undelete_transaction(book(), "NONE").reason(); },
         sales::undelete_locked_text},
        {"a live purchase transaction", [] {}, [&] { return purchase::pl_undelete_transaction(book(), pin).reason(); },
         purchase::undelete_not_found_text},
        {"the customer gone",
         [&] { plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, acme), {{"ac_acode", Value("GONE")}}); },
         [&] { return sales::sl_undelete_transaction(book(), crn).reason(); }, sales::undelete_no_customer_text},
        {"the supplier gone",
         [&] { plant("pl_ac", recno_of("pl_ac", data::pl_ac::by_code, paper), {{"ac_acode", Value("GONE")}}); },
         [&] { return purchase::pl_undelete_transaction(book(), ppay).reason(); }, purchase::undelete_no_supplier_text},
        {"a contra", [&] { plant("sl_th", recno_of("sl_th", data::sl_th::by_code, crn), {{"th_type", Value(Decimal(9))}}); },
         [&] { return sales::sl_undelete_transaction(book(), crn).reason(); }, sales::undelete_contra_text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        const std::string before = everything();
        EXPECT_EQ(c.undelete(), c.reason);
        EXPECT_EQ(everything(), before);
        restore_planted();
    }
    // Its postings cleared down: a sales document is refused too.
    ASSERT_TRUE(nominal::nl_remove_deleted_legs(book(), d(2025, 12, 31)));
    const std::string before = everything();
    EXPECT_EQ(sales::sl_undelete_transaction(book(), crn).reason(), nl_gone);
    EXPECT_EQ(purchase::pl_undelete_transaction(book(), ppay).reason(), nl_gone);
    EXPECT_EQ(everything(), before);
    // The fixture's checks expect them gone for good.
    ASSERT_TRUE(clear_down(book(), d(2025, 12, 31), {}));
}

// Another workstation keeps a record the undelete needs: refused, nothing changed.
TEST_F(Undelete, ARecordHeldByAnotherProcessRefusesIt) {
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    ASSERT_TRUE(purchase::pl_delete_transaction(book(), ppay));
    const std::string before = everything();
    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::sl_th::by_code, pay);
        EXPECT_EQ(sales::sl_undelete_transaction(book(), pay).reason(), sales::undelete_locked_text);
    }
    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::nl_ac::by_code, bank);
        EXPECT_EQ(sales::sl_undelete_transaction(book(), pay).reason(), "Nominal Ledger account 1200 locked?");
        EXPECT_EQ(purchase::pl_undelete_transaction(book(), ppay).reason(), "Nominal Ledger account 1200 locked?");
    }
    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::pl_ac::by_code, paper);
        EXPECT_FALSE(purchase::pl_undelete_transaction(book(), ppay));
    }
    EXPECT_EQ(everything(), before);
    // Let go, both come back.
    ASSERT_TRUE(sales::sl_undelete_transaction(book(), pay));
    ASSERT_TRUE(purchase::pl_undelete_transaction(book(), ppay));
}

// A stocked invoice is posted afresh: a new group beside its old deleted legs, its stock
// moved again under a new header.
class UndeleteStockedInvoice : public sales::testing::SalesStockTest {
protected:
    void TearDown() override {
        acc::testing::expect_purchase_consistent(environment());
        SalesStockTest::TearDown();
    }
    int live_legs(const std::string& group, bool live) {
        int k = 0;
        db::Cursor& th = table("nl_th");
        th.set_order(data::nl_th::by_group);
        th.scan(group, [&](db::Cursor& r) {
            k += text::trim(r.text("th_dlwho")).empty() == live ? 1 : 0;
            return true;
        });
        return k;
    }
    int movements(const std::string& href) {
        int k = 0;
        db::Cursor& mo = table("sc_mo");
        mo.set_order(data::sc_mo::by_document);
        mo.scan(href, [&](db::Cursor&) {
            ++k;
            return true;
        });
        return k;
    }
};

TEST_F(UndeleteStockedInvoice, IsPostedAfreshWithItsStockMovedAgain) {
    const std::string bolt = item("BOLT");
    receive(bolt, "10", "2.00", sales::testing::d(2025, 2, 1));
    const std::string inv = post(stock_document(1, {{bolt, "3", "2", "25"}}));
    db::Cursor& th = table("sl_th");
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    const std::string old_group = th.text("th_nlpost");
    const int legs = live_legs(old_group, true);
    ASSERT_GT(legs, 0);
    ASSERT_TRUE(sales::sl_delete_transaction(book(), inv));

    auto r = sales::sl_undelete_transaction(book(), inv);
    ASSERT_TRUE(r) << r.reason();
    th.seek_exact(inv);
    EXPECT_EQ(text::trim(th.text("th_hist")), "C");
    EXPECT_EQ(th.text("th_nlpost"), r->group);
    EXPECT_NE(r->group, old_group);
    EXPECT_EQ(live_legs(r->group, true), legs);
    EXPECT_EQ(live_legs(old_group, false), legs);  // the old set stays deleted, still listed
    ASSERT_FALSE(text::trim(th.text("th_href")).empty());
    EXPECT_EQ(movements(th.text("th_href")), 1);
    acc::testing::expect_stock_consistent(environment(), {.strict = true});
}

// Two workstations undelete the same payment at once: one brings it back, the other finds
// it held or no longer deleted and is refused; its legs live once.
TEST_F(Undelete, TwoWorkstationsAtOnceBringItBackOnce) {
    const Decimal bank_before = number("nl_ac", data::nl_ac::by_code, bank, "ac_cshbal");
    ASSERT_TRUE(sales::sl_delete_transaction(book(), pay));
    int go[2], ready[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(ready), 0);
    std::vector<pid_t> children;
    for (int k = 0; k < 2; ++k)
        children.push_back(acc::testing::exec_this_test({{"ACC_TEST_UNDELETER_ROOT", dir.path()},
                                                         {"ACC_TEST_UNDELETER_CODE", pay},
                                                         {"ACC_TEST_UNDELETER_FDS", std::to_string(go[0]) + " " +
                                                                                        std::to_string(ready[1])}}));
    char c;
    for (int k = 0; k < 2; ++k) ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    std::vector<int> codes;
    for (pid_t p : children) codes.push_back(acc::testing::exit_code_of(p));
    for (int fd : {go[0], go[1], ready[0], ready[1]}) close(fd);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{undeleted, refused_locked}));
    EXPECT_EQ(text::trim(field("sl_th", data::sl_th::by_code, pay, "th_hist")), "C");
    EXPECT_EQ(number("nl_ac", data::nl_ac::by_code, bank, "ac_cshbal"), bank_before);
}

}  // namespace
}  // namespace acc::maintenance
