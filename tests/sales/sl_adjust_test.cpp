// Adjustments and write-offs through the engine: the header, tax analysis and legs over
// signs, tax codes and levels and registration; refusals that write nothing; an edit as
// delete and re-post that leaves the balance tax alone; allocation to a picked invoice;
// an edit killed in another process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "sales/sl_adjust.h"
#include "sales/sl_proc.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales {
namespace {

namespace TH = data::sl_th;
namespace TX = data::sl_tx;
namespace NT = data::nl_th;
using testing::n;

// The tests save through sl_adjust_save and read the result back from the tables. entry() gives a
// valid input that a test then varies or spoils. legs(), analysis() and balvat() each open a
// session of their own, so they read what was stored and leave the cursors of ds where they are.
class SlAdjustTest : public testing::SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        adjustments = add_account("4900", "Adjustments", nominal::income);
        bad_debts = add_account("8100", "Bad debts", nominal::expense);
        // Tax codes are held in two characters with a leading space, so an entry keyed as 1 has to
        // match " 1". Only code 3 has a second level with its own rate and its own account.
        tax_code(" 0", "Zero rated", {"0", "0"}, {tax, ""});
        tax_code(" 1", "Standard", {"20", "0"}, {tax, ""});
        tax_code(" 3", "Two levels", {"10", "5"}, {tax, tax2});
        tax_code(" 7", "Exempt", {"0", "0"}, {tax, ""});
        // The level names end up in the descriptions of an adjustment's tax legs, as VAT VAT and
        // VAT Levy in the cases below.
        change([&](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_tax_level = {"VAT", "Levy", "", ""};
            c.app_prds = frame::account_periods(book());
        });
    }
    void tax_code(const std::string& code, const std::string& desc, std::array<const char*, 2> rates,
                  std::array<std::string, 2> accounts) {
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                                 {"cd_rate1", Value(n(rates[0]))}, {"cd_rate2", Value(n(rates[1]))},
                                 {"cd_ncode1", Value(accounts[0])}, {"cd_ncode2", Value(accounts[1])}});
    }
    // The tax is keyed as amounts and not worked out from the rate of the code, so a caller that
    // wants 20% of 100 passes t1 as 20. The tax code may be passed without its leading space.
    AdjustEntry entry(int type, const char* amount, const char* code = "", const char* t1 = "0", const char* t2 = "0") {
        AdjustEntry e;
        e.type = type;
        e.acode = terms;
        e.date = Date::from_ymd(2025, 3, 12);
        e.ncode = type == kind::write_off ? bad_debts : adjustments;
        e.desc = "Price error";
        e.amount = n(amount);
        e.tax_code = code;
        e.tax = {n(t1), n(t2), Decimal(0), Decimal(0)};
        e.notes = "Agreed by phone";
        return e;
    }
    // The legs of a group: account, debit, credit, and what a leg's description adds to
    // the first leg's (the debtors control's).
    std::vector<std::string> legs(const std::string& group) {
        std::vector<std::string> v;
        std::string base;
        db::DataSession s(environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(NT::by_group);
        t.scan(group, [&](db::Cursor& r) {
            const std::string desc = r.trimmed(NT::th_desc);
            if (v.empty()) base = desc;
            // Where a leg's description begins with the first leg's, only the rest is shown: VAT
            // VAT for a tax leg, nothing for the adjustment account's. One that begins otherwise
            // is shown whole after !=, so that it cannot pass for an expected leg.
            const std::string more = desc.starts_with(base) ? desc.substr(base.size()) : " != " + desc;
            // The leg stores an internal account code. It is turned into the visible number so
            // that the expected lists can say 1100 or 4900.
            v.push_back(text::trim(nominal::get_nl_accno(book(), r.text(NT::th_ncode))) + " " +
                        r.number(NT::th_debit).to_string(2) + " " + r.number(NT::th_credit).to_string(2) +
                        (more.empty() ? "" : " +" + more.substr(more.find_first_not_of(' ') == std::string::npos ? 0 : more.find_first_not_of(' '))));
            return true;
        });
        return v;
    }
    // The tax analysis of a transaction: code, goods, tax 1, tax 2; "none" without one.
    std::string analysis(const std::string& tcode) {
        db::DataSession s(environment());
        db::Cursor& tx = s.open("sl_tx");
        tx.set_order(TX::by_transaction);
        std::string out = "none";
        tx.scan(tcode, [&](db::Cursor& r) {
            out = "[" + r.text(TX::tx_taxcode) + "] " + r.number(TX::tx_goods).to_string(2) + " " +
                  r.number(TX::tx_tax1).to_string(2) + " " + r.number(TX::tx_tax2).to_string(2) + " " +
                  r.trimmed(TX::tx_desc);
            // False ends the scan at the first row. With no row the callback is not called and out
            // stays none.
            return false;
        });
        return out;
    }
    Decimal balvat(const std::string& acode) {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        EXPECT_TRUE(ac.seek_exact(acode));
        return ac.number("ac_balvat");
    }
    std::string adjustments, bad_debts;
};

// The header, the tax analysis and the legs over both kinds, both signs, tax codes of one
// and two levels, a zero-rated code, tax alone, no tax and no registration.
TEST_F(SlAdjustTest, RecordsAndLegs) {
    struct Case {
        const char* what;
        int type;
        const char* amount;
        const char* code;
        const char* t1;
        const char* t2;
        bool registered;
        const char* value;  // th_value (and th_ostdg, th_cvalue)
        const char* tax;    // th_tax
        std::string tx;     // the tax analysis
        std::vector<std::string> legs;
    };
    const int adj = kind::adjustment, wo = kind::write_off;
    // A negative adjustment keeps its columns and turns the figures negative: -100 with tax -20
    // debits 1100 with -120.00. A write-off is keyed positive, stored as -120.00 and swaps the
    // columns instead: 1100 is credited 120.00, while 8100 takes a debit of 100.00 and 2200 one of
    // 20.00. A part that is zero gets no leg.
    for (const Case& k : std::vector<Case>{
             {"adjustment of 100.00 at 20%", adj, "100", "1", "20", "0", true, "120.00", "20.00",
              "[ 1] 100.00 20.00 0.00 Standard", {"1100 120.00 0.00", "4900 0.00 100.00", "2200 0.00 20.00 +VAT VAT"}},
             {"negative adjustment: the same columns", adj, "-100", "1", "-20", "0", true, "-120.00", "-20.00",
              "[ 1] -100.00 -20.00 0.00 Standard",
              {"1100 -120.00 0.00", "4900 0.00 -100.00", "2200 0.00 -20.00 +VAT VAT"}},
             {"adjustment without a tax code", adj, "100", "", "0", "0", true, "100.00", "0.00", "none",
              {"1100 100.00 0.00", "4900 0.00 100.00"}},
             {"zero-rated code: an analysis row with no tax", adj, "40", "0", "0", "0", true, "40.00", "0.00",
              "[ 0] 40.00 0.00 0.00 Zero rated", {"1100 40.00 0.00", "4900 0.00 40.00"}},
             {"tax alone: no adjustment account leg", adj, "0", "1", "5", "0", true, "5.00", "5.00",
              "[ 1] 0.00 5.00 0.00 Standard", {"1100 5.00 0.00", "2200 0.00 5.00 +VAT VAT"}},
             {"two levels", adj, "100", "3", "10", "5", true, "115.00", "15.00", "[ 3] 100.00 10.00 5.00 Two levels",
              {"1100 115.00 0.00", "4900 0.00 100.00", "2200 0.00 10.00 +VAT VAT", "2210 0.00 5.00 +VAT Levy"}},
             {"a code typed as 7 is stored as \" 7\"", adj, "10", "7", "0", "0", true, "10.00", "0.00",
              "[ 7] 10.00 0.00 0.00 Exempt", {"1100 10.00 0.00", "4900 0.00 10.00"}},
             {"not registered: no analysis, no tax", adj, "100", "1", "0", "0", false, "100.00", "0.00", "none",
              {"1100 100.00 0.00", "4900 0.00 100.00"}},
             {"write-off of 100.00 at 20%", wo, "100", "1", "20", "0", true, "-120.00", "-20.00",
              "[ 1] -100.00 -20.00 0.00 Standard", {"1100 0.00 120.00", "8100 100.00 0.00", "2200 20.00 0.00 +VAT"}},
             {"write-off of the tax alone", wo, "0", "1", "20", "0", true, "-20.00", "-20.00",
              "[ 1] 0.00 -20.00 0.00 Standard", {"1100 0.00 20.00", "2200 20.00 0.00 +VAT"}},
             {"write-off without a tax code", wo, "50", "", "0", "0", true, "-50.00", "0.00", "none",
              {"1100 0.00 50.00", "8100 50.00 0.00"}},
             {"write-off taxes typed negative count as positive", wo, "100", "1", "-20", "0", true, "-120.00",
              "-20.00", "[ 1] -100.00 -20.00 0.00 Standard",
              {"1100 0.00 120.00", "8100 100.00 0.00", "2200 20.00 0.00 +VAT"}},
         }) {
        SCOPED_TRACE(k.what);
        change([&](frame::CompanyContext& c) { c.app_istax = k.registered; });
        // The cases all post to the same customer and the balances pile up, so each case is
        // measured from where the one before left off.
        const Decimal before = balance(terms), vat_before = balvat(terms);
        const auto r = sl_adjust_save(book(), entry(k.type, k.amount, k.code, k.t1, k.t2));
        ASSERT_TRUE(r) << r.reason();
        db::Cursor& th = header(*ds, r->tcode);
        EXPECT_EQ(th.integer(TH::th_type), k.type);
        EXPECT_EQ(th.number(TH::th_value).to_string(2), k.value);
        EXPECT_EQ(th.number(TH::th_cvalue).to_string(2), k.value);
        EXPECT_EQ(th.number(TH::th_ostdg).to_string(2), k.value);
        EXPECT_EQ(th.number(TH::th_tax).to_string(2), k.tax);
        EXPECT_EQ(th.text(TH::th_ncode), k.type == wo ? bad_debts : adjustments);
        // entry() gives no reference: the save fills it in for an adjustment and leaves it blank
        // for a write-off.
        EXPECT_EQ(th.trimmed(TH::th_ref), k.type == wo ? "" : "TEST");
        EXPECT_EQ(th.trimmed(TH::th_desc), "Price error");
        EXPECT_EQ(th.trimmed(TH::th_notes), "Agreed by phone");
        EXPECT_EQ(analysis(r->tcode), k.tx);
        EXPECT_EQ(legs(r->group), k.legs);
        EXPECT_EQ(balance(terms), before + n(k.value));
        // Outstanding whole: all of its tax is in the balance.
        EXPECT_EQ(balvat(terms), vat_before + n(k.tax));
    }
}

// Input the save refuses: the refusal names it and nothing is written.
TEST_F(SlAdjustTest, BadInputWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(AdjustEntry&)> edit;
        const char* reason;
        int type = kind::adjustment;
    };
    // One snapshot serves all the refusals, including the one after the loop, so a row left by any
    // of them shows up at the end.
    const std::string before = snapshot({"sl_th", "sl_tx", "sl_ac", "nl_th", "ac_st"});
    // Each edit makes a valid entry of 100 unacceptable. It is the total that may not be 0, not
    // the amount: -20 with tax 20 is refused, while RecordsAndLegs saves tax alone. The wording
    // for an unknown tax code depends on the kind, so both kinds are tried.
    for (const Case& k : std::vector<Case>{
             {"negative write-off", [](AdjustEntry& e) { e.amount = n("-10"); },
              "The write off amount must be a positive figure (though it will appear as a negative figure in the "
              "customers account, so it can be allocated to an invoice, bounced payment, or cash refund).  ",
              kind::write_off},
             {"amount and taxes adding to 0", [](AdjustEntry& e) { e.amount = n("-20"), e.tax_code = "1", e.tax[0] = n("20"); },
              "The amount and the tax add up to 0.  "},
             {"nothing at all", [](AdjustEntry& e) { e.amount = Decimal(0); }, "The amount and the tax add up to 0.  "},
             {"an unknown tax code", [](AdjustEntry& e) { e.tax_code = "42"; }, "[not found?]"},
             {"an unknown tax code on a write-off", [](AdjustEntry& e) { e.tax_code = "42"; }, "42 not found?",
              kind::write_off},
             {"tax without a code", [](AdjustEntry& e) { e.tax[0] = n("2"); }, "A tax amount needs a VAT code.  "},
             {"an account that is not in the chart", [](AdjustEntry& e) { e.ncode = "  999999"; }, "[a/c not found?]"},
             {"no account", [](AdjustEntry& e) { e.ncode = ""; }, "[valid a/c required]"},
             {"a closed date", [](AdjustEntry& e) { e.date = Date::from_ymd(2023, 3, 1); }, "Valid date required"},
             {"an internal customer", [&](AdjustEntry& e) { e.acode = internal; }, "You must select a customer"},
             {"too wide", [](AdjustEntry& e) { e.amount = n("1000000000000"); },
              "The amount is wider than its field (999999999999.99).  "},
         }) {
        SCOPED_TRACE(k.what);
        AdjustEntry e = entry(k.type, "100");
        k.edit(e);
        // The check and the save must give the same reason: a caller may ask first, but the save
        // has to refuse by itself too.
        EXPECT_EQ(sl_adjust_check(book(), e).reason(), k.reason);
        EXPECT_EQ(sl_adjust_save(book(), e).reason(), k.reason);
    }
    // Tax keyed for a company not registered for it.
    change([](frame::CompanyContext& c) { c.app_istax = false; });
    // It is the tax of 20 that is refused here. The same code with no tax is accepted without
    // registration, as RecordsAndLegs shows.
    EXPECT_EQ(sl_adjust_save(book(), entry(kind::adjustment, "100", "1", "20")).reason(),
              "The company is not registered for VAT: no tax can be posted.  ");
    EXPECT_EQ(snapshot({"sl_th", "sl_tx", "sl_ac", "nl_th", "ac_st"}), before);
}

// A debtors control account that is not set goes to suspense with a warning; without a
// suspense account the whole save is refused.
TEST_F(SlAdjustTest, ALegWithoutAnAccount) {
    set_text(data::ac_st::sl_debtors_control, "");
    const auto r = sl_adjust_save(book(), entry(kind::adjustment, "30"));
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(legs(r->group), (std::vector<std::string>{"9999 30.00 0.00", "4900 0.00 30.00"}));
    EXPECT_FALSE(r->warnings.empty());
    // The control account is still blank, so without suspense the debtors leg has nowhere to go.
    set_slot(nominal::slot::suspense, 0, "");
    const std::string before = snapshot({"sl_th", "sl_ac", "nl_th"});
    const auto refused = sl_adjust_save(book(), entry(kind::write_off, "30"));
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.reason().find("debtors control account (none set)"), std::string::npos) << refused.reason();
    EXPECT_EQ(snapshot({"sl_th", "sl_ac", "nl_th"}), before);
}

// An edit deletes the shown one and posts the new under a new code, keeping the creation
// stamp; the balance and the balance tax follow, and one in a tax return is refused.
TEST_F(SlAdjustTest, EditIsDeleteAndRepost) {
    // This puts 120 on the balance. The edit to 50 with tax 10 must take it off again and leave
    // 60, not 180.
    const auto first = sl_adjust_save(book(), entry(kind::adjustment, "100", "1", "20"));
    ASSERT_TRUE(first);
    // Read after the first save, so the edit is expected to bring it down by 10: 20 goes off and
    // 10 comes on.
    const Decimal vat = balvat(terms);
    const auto second = sl_adjust_save(book(), entry(kind::adjustment, "50", "1", "10"), first->tcode);
    ASSERT_TRUE(second) << second.reason();
    EXPECT_NE(second->tcode, first->tcode);
    // The replaced adjustment stays on file marked D. The live one carries C, which is what the
    // kill test below searches for.
    EXPECT_EQ(header(*ds, first->tcode).trimmed(TH::th_hist), "D");
    EXPECT_EQ(header(*ds, second->tcode).trimmed(TH::th_hist), "C");
    EXPECT_EQ(header(*ds, second->tcode).trimmed(TH::th_edwho), "TEST");
    EXPECT_EQ(balance(terms), n("60"));
    EXPECT_EQ(balvat(terms), vat - n("10"));

    // A write-off edited to another customer moves both balances.
    const std::string other = customer("OTHER", 1, 2);
    const auto wo = sl_adjust_save(book(), entry(kind::write_off, "40"));
    ASSERT_TRUE(wo);
    AdjustEntry moved = entry(kind::write_off, "40");
    moved.acode = other;
    ASSERT_TRUE(sl_adjust_save(book(), moved, wo->tcode));
    EXPECT_EQ(balance(terms), n("60"));
    EXPECT_EQ(balance(other), n("-40"));

    header(*ds, second->tcode).replace(TH::th_taxrep, Value(Date::from_ymd(2025, 3, 31)));
    EXPECT_EQ(sl_adjust_save(book(), entry(kind::adjustment, "1"), second->tcode).reason(),
              "This adjustment is in a tax return and can not be changed.  ");
    // The same adjustment is still in the return, yet this refusal is about its kind: the kind is
    // looked at first, and a write-off cannot take the place of an adjustment.
    EXPECT_EQ(sl_adjust_save(book(), entry(kind::write_off, "1"), second->tcode).reason(),
              "Unknown sales transaction type?");
}

// A write-off of the net outstanding with its tax, allocated to the picked invoice,
// settles it; a smaller one is used up and leaves the invoice open.
TEST_F(SlAdjustTest, AllocatedToThePickedInvoice) {
    const std::string inv = document({.acode = terms, .lines = {{"100.00"}}, .taxes = {{1, "20.00"}}});
    ASSERT_TRUE(sl_post_invoice(book(), inv, "N"));
    // 100 and its tax of 20 match the 120.00 of the invoice exactly, so both are used up and the
    // customer owes nothing.
    AdjustEntry e = entry(kind::write_off, "100", "1", "20");
    e.allocate_to = inv;
    auto r = sl_adjust_save(book(), e);
    ASSERT_TRUE(r) << r.reason();
    // The save can succeed without the allocation, which reports its own refusal, so it is checked
    // apart.
    EXPECT_TRUE(r->allocated) << r->allocation_refused;
    EXPECT_EQ(r->ostdg, Decimal(0));
    EXPECT_EQ(header(*ds, inv).trimmed(TH::th_hist), "H");
    EXPECT_EQ(balance(terms), Decimal(0));

    const std::string inv2 = document({.acode = terms, .lines = {{"200.00"}}, .ref = "INV2"});
    ASSERT_TRUE(sl_post_invoice(book(), inv2, "N"));
    // A negative adjustment lowers the debt as a write-off does and can be allocated in the same
    // way. All of its 30 goes on the 200.00 invoice, leaving 170 open.
    e = entry(kind::adjustment, "-30");
    e.allocate_to = inv2;
    r = sl_adjust_save(book(), e);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(header(*ds, r->tcode).trimmed(TH::th_hist), "H");
    EXPECT_EQ(header(*ds, inv2).number(TH::th_ostdg), n("170"));
}

// An edit killed at random moments in another process leaves the old adjustment or the
// new one, never neither and never both.
TEST_F(SlAdjustTest, AnEditKilledLeavesTheOldOrTheNew) {
    // Gives the child something to edit: its edits replace the one live adjustment, and the next
    // round starts from whichever survived.
    ASSERT_TRUE(sl_adjust_save(book(), entry(kind::adjustment, "100", "1", "20")));
    std::mt19937 rng(20250312);
    const frame::CompanyContext company = co->company;
    for (int round = 0; round < 5; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        pid_t pid = fork();
        if (pid == 0) {
            int rc = 1;
            try {
                // The child opens its own books and session on the same folder and does not use
                // the database session it inherited through fork().
                acc::testing::TestBooks other(dir.path(), "OTHER");
                other.company = company;
                db::DataSession data(other.env);
                const Book b = other.book(data, "child");
                bool told = false;
                // The loop has to outlast the parent's wait of up to 30 ms, or the kill would find
                // no edit under way.
                for (int i = 0; i < 400; ++i) {
                    // Each edit posts under a new code, so the live one has to be looked up again
                    // every time. The scan stops at the first adjustment found.
                    db::Cursor& th = data.is_open("sl_th") ? data.get("sl_th") : data.open("sl_th");
                    th.set_order(TH::by_account_history);
                    std::string live;
                    th.scan(terms + "C", [&](db::Cursor& r) {
                        if (r.integer(TH::th_type) == kind::adjustment) live = r.text(TH::th_tcode);
                        return live.empty();
                    });
                    if (live.empty()) throw std::runtime_error("no live adjustment");
                    AdjustEntry e = entry(kind::adjustment, "100", "1", "20");
                    // The amount runs from 100 to 106 and round again, so an edit and the next one
                    // always differ in value and the balance tells the old from the new.
                    e.amount = Decimal(100 + i % 7);
                    const auto r = sl_adjust_save(b, e, live);
                    if (!r) throw std::runtime_error(r.reason());
                    // Told once, after the first edit has been saved, so the kill cannot fall in
                    // the child's start-up.
                    if (!told && write(started[1], "s", 1) == 1) told = true;
                }
                rc = 0;
            } catch (const std::exception& x) {
                fprintf(stderr, "child: %s\n", x.what());
            }
            // _exit() ends the child without running destructors or exit handlers, which would act
            // on state copied from the parent, and keeps the test runner from going on in two
            // processes.
            _exit(rc);
        }
        char c;
        ASSERT_EQ(read(started[0], &c, 1), 1) << "round " << round;
        close(started[0]);
        close(started[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. waitpid() then makes
        // sure it is gone before the tables are read.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_account_history);
        int live = 0;
        Decimal value;
        // Unlike the child's scan this one goes on to the end: two live adjustments would mean a
        // post without its delete, none a delete without its post.
        th.scan(terms + "C", [&](db::Cursor& r) {
            if (r.integer(TH::th_type) == kind::adjustment) ++live, value = r.number(TH::th_value);
            return true;
        });
        ASSERT_EQ(live, 1) << "round " << round;
        // The adjustment is the only live item on this account, so the balance must equal its
        // value, whichever one survived.
        EXPECT_EQ(balance(terms), value);
        acc::testing::expect_ledger_consistent(environment());
    }
}

}  // namespace
}  // namespace acc::sales
