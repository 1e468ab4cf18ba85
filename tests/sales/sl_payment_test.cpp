// Payments, bounced payments and refunds through the engine: the posting patterns of the
// payment types, allocation to an invoice and its early settlement discount, an edit as
// delete and re-post, refusals that write nothing, a missing bank account with and
// without a suspense account, and an edit killed in another process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "sales/sl_payment.h"
#include "sales/sl_proc.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales {
namespace {

namespace TH = data::sl_th;
namespace NT = data::nl_th;
using testing::n;

// Sets up a company with nominal accounts and a range of payment types, then drives sl_money_save
// with entries built by one helper and reads the result back. A test takes an entry, changes the
// fields it cares about, saves it, and uses the returned tcode to find the header and the returned
// group to find the ledger legs. The customer's balance is checked beside them, so header, ledger
// and customer have to agree. Tables and company settings are shared by all steps of a test, so
// balances build up from one save to the next.
class SlPaymentTest : public testing::SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        create("ac_dt");
        charge = add_account("7900", "Card charges", nominal::expense);
        liability = add_account("2300", "Card commission due", nominal::liability);
        // The accounts filled in choose the posting pattern. Charge and liability together add a
        // separate commission pair, charge alone takes the commission out of the bank leg, and
        // liability alone or neither posts two plain legs.
        ptype("CHQ", bank, "", "", "0", "0");
        // The rate is a percentage and the fee a fixed sum on top: 100.00 at 2.5 gives 2.50, plus
        // 0.20 makes the 2.70 that the cases below expect.
        ptype("CARD", bank, charge, liability, "2.5", "0.20");
        ptype("NET", bank, charge, "", "2.5", "0.20");
        // With a rate of 0 the commission is the fee alone, so a payment of 50.00 puts 49.65 in
        // the bank and 0.35 on the charge account.
        ptype("NETFEE", bank, charge, "", "0", "0.35");
        ptype("LIAB", bank, "", liability, "2.5", "0.20");
        // Same accounts and rates as CARD, so a refund that posts no commission can only be due to
        // the flag.
        ptype("CARDNR", bank, charge, liability, "2.5", "0.20", true);
        ptype("EURO", euro_bank, "", "", "0", "0");
        change([&](frame::CompanyContext& c) { c.app_prds = frame::account_periods(book()); });
    }
    // Adds a type P row to ac_cd. The account codes are stored unchecked, which lets a test name a
    // bank account that the chart does not hold.
    void ptype(const std::string& code, const std::string& bank_ac, const std::string& charge_ac,
               const std::string& liab_ac, const char* rate, const char* fee, bool refund_flag = false) {
        ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value(code)}, {"cd_desc", Value(code + " payments")},
                                 {"cd_ncode1", Value(bank_ac)}, {"cd_ncode2", Value(charge_ac)},
                                 {"cd_ncode3", Value(liab_ac)}, {"cd_rate", Value(n(rate))},
                                 {"cd_amount", Value(n(fee))}, {"cd_rate1", Value(Decimal(refund_flag ? 1 : 0))}});
    }
    // Amounts are keyed positive whatever the type; the save gives them their sign, negative for a
    // payment and positive for a refund or bounce. A base of 0 will do for GBP, but an entry in
    // euros needs its own base amount or it is refused.
    MoneyEntry entry(int type, const char* ptype_code, const char* amount, const char* curr = "GBP",
                     const char* base = "0") {
        MoneyEntry e;
        e.type = type;
        e.acode = terms;
        e.date = Date::from_ymd(2025, 3, 12);
        e.ptype = ptype_code;
        e.curr = curr;
        e.ref = "C1";
        e.amount = n(amount);
        e.base = n(base);
        e.notes = "Keyed by hand";
        return e;
    }
    // The legs of a group: account, debit, credit, currency debit, currency credit, description end.
    std::vector<std::string> legs(const std::string& group) {
        std::vector<std::string> v;
        // A session local to this call, so the index order set below goes on a cursor opened here
        // and not on one that the fixture's ds holds.
        db::DataSession s(environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(NT::by_group);
        t.scan(group, [&](db::Cursor& r) {
            const std::string desc = r.trimmed(NT::th_desc);
            // One leg becomes one string such as "7900 2.70 0.00 2.70 0.00 GBP C", so a whole
            // group compares as a vector. The stored account code is turned into its account
            // number first.
            v.push_back(nominal::get_nl_accno(book(), r.text(NT::th_ncode)) + " " + r.number(NT::th_debit).to_string(2) +
                        " " + r.number(NT::th_credit).to_string(2) + " " + r.number(NT::th_cdebit).to_string(2) + " " +
                        r.number(NT::th_ccredit).to_string(2) + " " + r.trimmed(NT::th_curr) +
                        (desc.ends_with("Commission") ? " C" : ""));
            return true;
        });
        // The account number is taken to fill the first eight characters. Trimming just that part
        // turns a padded 1200 into "1200" and leaves the amounts after it alone.
        for (std::string& l : v) l = text::trim(l.substr(0, 8)) + l.substr(8);
        return v;
    }
    int64_t rows(const char* table) {
        db::DataSession s(environment());
        return s.open(table).count();
    }
    // What add_account returned for 7900 and 2300. Payment types store these values, and legs()
    // turns them back into account numbers.
    std::string charge, liability;
};

// Every pattern of the payment types, both ways, in both currencies: the legs, the
// stored amounts and the balance moved.
TEST_F(SlPaymentTest, PostingPatterns) {
    // Amounts stay as text because they are compared with to_string(2), so an expected value must
    // be written with two decimals. The legs must be listed in the order in which the by_group
    // index gives them.
    struct Case {
        const char* what;
        int type;
        const char* ptype;
        const char* amount;
        const char* curr;
        const char* base;
        const char* value;   // th_value
        const char* cvalue;  // th_cvalue
        std::vector<std::string> legs;
    };
    // At a rate of 1 the two amounts would normally be equal. Typing 100 with a base of 80 shows
    // that the typed base is posted, not one worked out from the rate.
    ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("ONE")}, {"cd_value", Value(Decimal(1))}});
    const int pay = kind::payment, bounce = kind::bounced_payment, refund = kind::refund;
    // The commission follows the base amount: 118 EUR worth 100.00 is charged 2.70, where 2.5
    // percent of 118 plus 0.20 would be 3.15. A refund swaps debit and credit on each leg, the
    // commission legs included.
    for (const Case& k : std::vector<Case>{
             {"plain payment", pay, "CHQ", "100", "GBP", "0", "-100.00", "-100.00",
              {"1200 100.00 0.00 100.00 0.00 GBP", "1100 0.00 100.00 0.00 100.00 GBP"}},
             {"card payment", pay, "CARD", "100", "GBP", "0", "-100.00", "-100.00",
              {"1200 100.00 0.00 100.00 0.00 GBP", "1100 0.00 100.00 0.00 100.00 GBP",
               "7900 2.70 0.00 2.70 0.00 GBP C", "2300 0.00 2.70 0.00 2.70 GBP C"}},
             {"card payment in euros: commission on the base amount", pay, "CARD", "118", "EUR", "100", "-100.00",
              "-118.00",
              {"1200 100.00 0.00 118.00 0.00 EUR", "1100 0.00 100.00 0.00 118.00 EUR",
               "7900 2.70 0.00 2.70 0.00 GBP C", "2300 0.00 2.70 0.00 2.70 GBP C"}},
             {"fee-netted payment", pay, "NETFEE", "50", "GBP", "0", "-50.00", "-50.00",
              {"1200 49.65 0.00 49.65 0.00 GBP", "1100 0.00 50.00 0.00 50.00 GBP", "7900 0.35 0.00 0.35 0.00 GBP C"}},
             {"fee-netted type in euros posts plain", pay, "NET", "59", "EUR", "50", "-50.00", "-59.00",
              {"1200 50.00 0.00 59.00 0.00 EUR", "1100 0.00 50.00 0.00 59.00 EUR"}},
             {"liability account alone posts plain", pay, "LIAB", "100", "GBP", "0", "-100.00", "-100.00",
              {"1200 100.00 0.00 100.00 0.00 GBP", "1100 0.00 100.00 0.00 100.00 GBP"}},
             {"euro bank, rate of the base amount typed", pay, "EURO", "200", "EUR", "150", "-150.00", "-200.00",
              {"1210 150.00 0.00 200.00 0.00 EUR", "1100 0.00 150.00 0.00 200.00 EUR"}},
             {"a currency at a rate of 1: the base amount as typed", pay, "CHQ", "100", "ONE", "80", "-80.00",
              "-100.00", {"1200 80.00 0.00 100.00 0.00 ONE", "1100 0.00 80.00 0.00 100.00 ONE"}},
             {"plain refund", refund, "CHQ", "100", "GBP", "0", "100.00", "100.00",
              {"1200 0.00 100.00 0.00 100.00 GBP", "1100 100.00 0.00 100.00 0.00 GBP"}},
             {"refund in euros", refund, "CHQ", "500", "EUR", "400", "400.00", "500.00",
              {"1200 0.00 400.00 0.00 500.00 EUR", "1100 400.00 0.00 500.00 0.00 EUR"}},
             {"card refund", refund, "CARD", "100", "GBP", "0", "100.00", "100.00",
              {"1200 0.00 100.00 0.00 100.00 GBP", "1100 100.00 0.00 100.00 0.00 GBP",
               "7900 0.00 2.70 0.00 2.70 GBP C", "2300 2.70 0.00 2.70 0.00 GBP C"}},
             {"fee-netted refund", refund, "NET", "100", "GBP", "0", "100.00", "100.00",
              {"1200 0.00 97.30 0.00 97.30 GBP", "1100 100.00 0.00 100.00 0.00 GBP", "7900 0.00 2.70 0.00 2.70 GBP C"}},
             {"refund flag: no commission", refund, "CARDNR", "100", "GBP", "0", "100.00", "100.00",
              {"1200 0.00 100.00 0.00 100.00 GBP", "1100 100.00 0.00 100.00 0.00 GBP"}},
             {"bounced card payment: no commission", bounce, "CARD", "250", "GBP", "0", "250.00", "250.00",
              {"1200 0.00 250.00 0.00 250.00 GBP", "1100 250.00 0.00 250.00 0.00 GBP"}},
         }) {
        SCOPED_TRACE(k.what);
        // The cases all post to one customer, so each is judged by how far it moves the balance
        // and not by the balance itself.
        const Decimal before = balance(terms);
        const auto r = sl_money_save(book(), entry(k.type, k.ptype, k.amount, k.curr, k.base));
        ASSERT_TRUE(r) << r.reason();
        db::Cursor& th = header(*ds, r->tcode);
        EXPECT_EQ(th.number(TH::th_value).to_string(2), k.value);
        EXPECT_EQ(th.number(TH::th_cvalue).to_string(2), k.cvalue);
        // Nothing is allocated here, so the whole amount is still outstanding.
        EXPECT_EQ(th.number(TH::th_ostdg).to_string(2), k.value);
        // The payment type's code goes into both th_ref and th_ptype; the reference keyed in the
        // entry, C1, ends up in th_desc.
        EXPECT_EQ(th.trimmed(TH::th_ref), k.ptype);
        EXPECT_EQ(th.trimmed(TH::th_ptype), k.ptype);
        EXPECT_EQ(th.trimmed(TH::th_desc), "C1");
        EXPECT_EQ(th.text(TH::th_nlpost), r->group);
        // The balance is kept in the base currency: the payment of 118 EUR moves it by 100.00.
        EXPECT_EQ(balance(terms), before + n(k.value));
        // Compares the number and order of the legs as well as their amounts, so an extra
        // commission leg fails the plain cases.
        EXPECT_EQ(legs(r->group), k.legs);
    }
}

// A payment keyed against an invoice with early settlement terms: allocated, the
// discount posted and allocated too, the invoice settled; a part payment of another
// invoice leaves both open with the rest.
TEST_F(SlPaymentTest, PaymentAgainstInvoicesWithAndWithoutTheDiscount) {
    change([](frame::CompanyContext& c) { c.app_esd_sl_tax = 2; });
    set_text(data::ac_st::sl_esd_account, discount);
    const std::string inv = document({.acode = terms, .lines = {{"100.00"}}, .taxes = {{1, "20.00"}}});
    ASSERT_TRUE(sl_post_invoice(book(), inv, "N"));
    {
        db::Cursor& th = header(*ds, inv);
        // The terms are written by hand on the posted header and must agree with each other: 2.5
        // percent of 120.00 is 3.00, which leaves 117.00 to pay. The entry's date, 12 March, falls
        // before the 20 March limit.
        th.replace({{TH::th_eper, Value(n("2.5"))}, {TH::th_eval, Value(n("117.00"))},
                    {TH::th_edate, Value(Date::from_ymd(2025, 3, 20))}});
    }
    MoneyEntry e = entry(kind::payment, "CHQ", "117");
    e.allocate_to = inv;
    // Naming the invoice here as well is what asks for the discount; allocate_to alone, as in the
    // second half, only allocates the payment.
    e.early_settlement = inv;
    auto r = sl_money_save(book(), e);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_TRUE(r->allocated);
    // The discount is a document of its own with its own code. When none was posted, esd_refused
    // is printed to tell why.
    EXPECT_FALSE(r->esd_tcode.empty()) << r->esd_refused;
    EXPECT_EQ(r->ostdg, Decimal(0));
    EXPECT_EQ(header(*ds, inv).number(TH::th_ostdg), Decimal(0));
    // A document goes to H once nothing is outstanding on it, and stays at C while something is.
    EXPECT_EQ(header(*ds, inv).trimmed(TH::th_hist), "H");
    EXPECT_EQ(header(*ds, r->tcode).trimmed(TH::th_hist), "H");
    // 120.00 invoiced, less 117.00 paid and 3.00 discount.
    EXPECT_EQ(balance(terms), Decimal(0));

    const std::string inv2 = document({.acode = terms, .lines = {{"200.00"}}, .ref = "INV2"});
    ASSERT_TRUE(sl_post_invoice(book(), inv2, "N"));
    e = entry(kind::payment, "CHQ", "80");
    e.allocate_to = inv2;
    r = sl_money_save(book(), e);
    ASSERT_TRUE(r) << r.reason();
    // 200.00 less the 80.00 paid. The payment itself is used up and goes to H, while the invoice
    // stays current.
    EXPECT_EQ(header(*ds, inv2).number(TH::th_ostdg), n("120"));
    EXPECT_EQ(header(*ds, inv2).trimmed(TH::th_hist), "C");
    EXPECT_EQ(header(*ds, r->tcode).trimmed(TH::th_hist), "H");
    EXPECT_EQ(balance(terms), n("120"));
}

// An edit replaces the shown payment by a new one under a new code, keeping the creation
// stamp and the dispute, the old one deleted; to another customer the balances follow.
// Change given is not edited.
TEST_F(SlPaymentTest, EditIsDeleteAndRepostInOne) {
    const auto first = sl_money_save(book(), entry(kind::payment, "CHQ", "100"));
    ASSERT_TRUE(first);
    {
        db::Cursor& th = header(*ds, first->tcode);
        // Values that a new save would not write itself, so finding them on the replacement proves
        // they were carried over from the old header.
        th.replace({{TH::th_cdate, Value(Date::from_ymd(2025, 3, 1))}, {TH::th_cwho, Value("FIRST")},
                    {TH::th_dispute, Value("Y")}, {TH::th_discode, Value("Q")}});
    }
    MoneyEntry e = entry(kind::payment, "CARD", "150");
    e.acode = cash;
    // The third argument, the code of the payment shown, turns the save into an edit.
    const auto second = sl_money_save(book(), e, first->tcode);
    ASSERT_TRUE(second) << second.reason();
    EXPECT_NE(second->tcode, first->tcode);
    EXPECT_EQ(header(*ds, first->tcode).trimmed(TH::th_hist), "D");
    db::Cursor& th = header(*ds, second->tcode);
    EXPECT_EQ(th.date(TH::th_cdate), Date::from_ymd(2025, 3, 1));
    EXPECT_EQ(th.trimmed(TH::th_cwho), "FIRST");
    EXPECT_EQ(th.trimmed(TH::th_dispute), "Y");
    EXPECT_EQ(th.trimmed(TH::th_edwho), "TEST");
    // The day of the edit, which differs from both the payment's own date, 12 March, and the
    // creation date carried over.
    EXPECT_EQ(th.date(TH::th_eddate), Date::from_ymd(2025, 3, 14));
    EXPECT_EQ(balance(terms), Decimal(0));
    EXPECT_EQ(balance(cash), n("-150"));
    // Bank, customer, charge and liability: the edit also changed the type from CHQ to CARD, so
    // the new posting follows the new type's pattern.
    EXPECT_EQ(legs(second->group).size(), 4u);

    // Change given (a positive payment) is refused, and so is an edit of a deleted one.
    const auto again = sl_money_save(book(), entry(kind::payment, "CHQ", "10"), first->tcode);
    EXPECT_FALSE(again);
    // Payments are stored negative, so a positive value is what marks change given. Setting it by
    // hand avoids having to post such a document.
    header(*ds, second->tcode).replace(TH::th_value, Value(n("5")));
    header(*ds, second->tcode).replace(TH::th_ostdg, Value(n("5")));
    const auto change_given = sl_money_save(book(), entry(kind::payment, "CHQ", "10"), second->tcode);
    ASSERT_FALSE(change_given);
    EXPECT_EQ(change_given.reason(), "Change given can not be edited.  Delete it and enter it again.  ");
    // Puts the amounts back so that the header agrees again with the -150 on the customer's
    // balance.
    header(*ds, second->tcode).replace(TH::th_value, Value(n("-150")));
    header(*ds, second->tcode).replace(TH::th_ostdg, Value(n("-150")));
}

// Input the checks refuse: nothing is written.
TEST_F(SlPaymentTest, RefusedInputWritesNothing) {
    ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("ZERO")}, {"cd_value", Value(Decimal(0))}});
    struct Case {
        const char* what;
        std::function<void(MoneyEntry&)> change;
        const char* reason;
    };
    for (const Case& k : std::vector<Case>{
             {"unknown customer", [](MoneyEntry& e) { e.acode = "     999"; }, "You must select a customer"},
             {"internal customer", [&](MoneyEntry& e) { e.acode = internal; }, "You must select a customer"},
             {"closed date", [](MoneyEntry& e) { e.date = Date::from_ymd(2023, 3, 1); }, "Valid date required"},
             {"unknown currency", [](MoneyEntry& e) { e.curr = "XYZ"; }, "XYZ not found?"},
             {"rate of 0", [](MoneyEntry& e) { e.curr = "ZERO", e.base = n("10"); },
              "The exchange rate of ZERO must be greater than zero.  "},
             {"amount 0", [](MoneyEntry& e) { e.amount = Decimal(0); }, "Amount must be greater than zero,  "},
             {"base amount 0 in euros", [](MoneyEntry& e) { e.curr = "EUR", e.base = Decimal(0); },
              "Amount must be greater than zero,  "},
             {"amount too wide", [](MoneyEntry& e) { e.amount = n("1000000000000"); },
              "The amount is wider than its field (999999999999.99).  "},
             {"unknown payment type", [](MoneyEntry& e) { e.ptype = "NOPE"; }, "NOPE not found?"},
         }) {
        SCOPED_TRACE(k.what);
        // Starts from an entry that would be accepted and spoils one thing, so the reason given
        // belongs to that case alone.
        MoneyEntry e = entry(kind::payment, "CHQ", "10");
        k.change(e);
        const auto r = sl_money_save(book(), e);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), k.reason);
    }
    // No save succeeds in this test, so the ledger must be empty and no count from before is
    // needed.
    EXPECT_EQ(rows("nl_th"), 0);
    EXPECT_EQ(balance(terms), Decimal(0));
}

// A bank account gone from the chart: without a suspense account the payment is refused
// whole, naming the account; with one the leg goes to suspense with nl_post's warning.
TEST_F(SlPaymentTest, BankAccountRemovedFromTheChart) {
    ptype("GONE", "     777", "", "", "0", "0");
    const auto old = sl_money_save(book(), entry(kind::payment, "CHQ", "25"));
    ASSERT_TRUE(old);
    // Emptied only after the old payment is posted, so the edit below has a good posting to leave
    // in place.
    set_slot(nominal::slot::suspense, 0, "");
    // An edit whose re-post is refused leaves the old payment as it was.
    const auto edit = sl_money_save(book(), entry(kind::payment, "GONE", "30"), old->tcode);
    ASSERT_FALSE(edit);
    EXPECT_EQ(header(*ds, old->tcode).trimmed(TH::th_hist), "C");
    // Still the two original legs: the refused edit added no reversal to the group.
    EXPECT_EQ(legs(old->group).size(), 2u);
    EXPECT_EQ(balance(terms), n("-25"));
    // Counted after the refused edit, so the comparison below covers the new payment alone.
    const int64_t headers = rows("sl_th"), postings = rows("nl_th");
    const auto refused = sl_money_save(book(), entry(kind::payment, "GONE", "40"));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.reason().find("bank account of payment type GONE 777"), std::string::npos) << refused.reason();
    EXPECT_EQ(rows("sl_th"), headers);
    EXPECT_EQ(rows("nl_th"), postings);
    EXPECT_EQ(balance(terms), n("-25"));

    set_slot(nominal::slot::suspense, 0, suspense);
    const auto r = sl_money_save(book(), entry(kind::payment, "GONE", "40"));
    ASSERT_TRUE(r) << r.reason();
    // Only the bank leg moves to 9999; its amounts and the customer's leg are those of a normal
    // payment.
    EXPECT_EQ(legs(r->group), (std::vector<std::string>{"9999 40.00 0.00 40.00 0.00 GBP", "1100 0.00 40.00 0.00 40.00 GBP"}));
    const auto w = warnings();
    ASSERT_FALSE(w.empty());
    EXPECT_NE(w.back().find("Posted to suspense a/c instead."), std::string::npos) << w.back();
}

// An edit killed at random moments in another process leaves the old payment or the new
// one, never neither and never both.
TEST_F(SlPaymentTest, AnEditKilledLeavesTheOldPaymentOrTheNew) {
    const auto first = sl_money_save(book(), entry(kind::payment, "CARD", "100"));
    ASSERT_TRUE(first);
    // The fixed seed repeats the same delays on each run, though where in an edit the kill lands
    // still depends on scheduling.
    std::mt19937 rng(20250312);
    const frame::CompanyContext company = co->company;
    // Each round starts from whatever payment the last kill left, so the book must stay usable
    // after every one.
    for (int round = 0; round < 6; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        pid_t pid = fork();
        if (pid == 0) {
            int rc = 1;
            try {
                // The child opens the same folder through an environment and session of its own
                // instead of using those copied by the fork.
                acc::testing::TestBooks other(dir.path(), "OTHER");
                other.company = company;
                db::DataSession data(other.env);
                const Book b = other.book(data, "child");
                bool told = false;
                for (int i = 0; i < 400; ++i) {
                    db::Cursor& th = data.is_open("sl_th") ? data.get("sl_th") : data.open("sl_th");
                    th.set_order(TH::by_account_history);
                    std::string live;
                    th.scan(terms + "C", [&](db::Cursor& r) {
                        if (r.integer(TH::th_type) == kind::payment) live = r.text(TH::th_tcode);
                        // Stops at the first live payment; its code is the one the next edit
                        // replaces.
                        return live.empty();
                    });
                    if (live.empty()) throw std::runtime_error("no live payment");
                    MoneyEntry e;
                    e.type = kind::payment, e.acode = terms, e.date = Date::from_ymd(2025, 3, 12), e.ptype = "CARD";
                    // Amounts run from 100 to 106 and differ from one edit to the next, so a
                    // balance left over from the other payment would show up.
                    e.curr = "GBP", e.amount = Decimal(100 + i % 7);
                    const auto r = sl_money_save(b, e, live);
                    if (!r) throw std::runtime_error(r.reason());
                    // Tells the parent once, after the first edit has succeeded, so the kill comes
                    // when the child is already at work on the book.
                    if (!told && write(started[1], "s", 1) == 1) told = true;
                }
                rc = 0;
            } catch (const std::exception& x) {
                fprintf(stderr, "child: %s\n", x.what());
            }
            // Leaves without running the test's teardown or the destructors of objects copied from
            // the parent, which still needs its folder and sessions.
            _exit(rc);
        }
        char c;
        ASSERT_EQ(read(started[0], &c, 1), 1) << "round " << round;
        close(started[0]);
        close(started[1]);
        // Up to 30 milliseconds, to spread the kills over different steps of an edit.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        // SIGKILL cannot be caught, so the child gets no chance to finish or undo the edit it is
        // in.
        kill(pid, SIGKILL);
        // Waits until the child is gone, so nothing is still writing when the tables are read.
        waitpid(pid, nullptr, 0);
        // One live payment: its amount on the customer's balance.
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_account_history);
        int live = 0;
        Decimal value;
        // Goes through all the customer's current rows instead of stopping at the first, so that
        // old and new both being live would count as 2 and neither as 0.
        th.scan(terms + "C", [&](db::Cursor& r) {
            if (r.integer(TH::th_type) == kind::payment) ++live, value = r.number(TH::th_value);
            return true;
        });
        ASSERT_EQ(live, 1) << "round " << round;
        // An edit cut off between the header and the balance would leave these two apart.
        EXPECT_EQ(balance(terms), value);
        acc::testing::expect_ledger_consistent(environment());
    }
}

}  // namespace
}  // namespace acc::sales
