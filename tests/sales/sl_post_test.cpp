// Posting a sales document: the legs, the customer's balance, the turnover and the
// header fields of each kind of document, in both posting modes; the offers after
// posting; the refusals, which leave every table as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/tables_gw.h"
#include "data/tables_nl.h"
#include "sales/sl_proc.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using Doc = acc::testing::SalesBookTest::Doc;
using Line = acc::testing::SalesBookTest::Line;
using Cost = acc::testing::SalesBookTest::Cost;
using Tax = acc::testing::SalesBookTest::Tax;

// Shared readers and a posting helper for the tests below. The two readers open a session of their
// own on each call instead of using the fixture's, so what they return is what the tables hold
// after the post.
class SlPost : public acc::testing::SalesBookTest {
protected:
    // The legs of a group in the order written: "<account> D|C <amount>".
    std::vector<std::string> legs(const std::string& group) {
        // Maps the internal account code stored on a leg to the account number used in the
        // expectations. A leg whose code is not in nl_ac would get an empty number here and so
        // fail the comparison, not be dropped.
        std::map<std::string, std::string> accno;
        db::DataSession s(environment());
        db::Cursor& ac = s.open("nl_ac");
        ac.set_order(data::nl_ac::by_code);
        ac.scan("", [&](db::Cursor& r) {
            accno[r.text("ac_ncode")] = r.trimmed("ac_accno");
            return true;
        });
        std::vector<std::string> v;
        db::Cursor& t = s.open("nl_th");
        // Ordered by group, the scan meets the legs of one posting in sequence. The tests compare
        // whole vectors, so a leg in the wrong place fails just as a missing one does.
        t.set_order(data::nl_th::by_group);
        t.scan(group, [&](db::Cursor& r) {
            const Decimal dr = r.number("th_debit"), cr = r.number("th_credit");
            // The side is chosen by the debit alone: a debit of zero prints the credit. A leg of
            // debit 120.00 on account 1100 becomes "1100 D 120.00", and one of credit 20.00 on
            // 2200 becomes "2200 C 20.00". The amount keeps its sign, so a negative debit would
            // not pass for a credit.
            v.push_back(accno[r.text("th_ncode")] + (dr.is_zero() ? " C " + cr.to_string(2) : " D " + dr.to_string(2)));
            return true;
        });
        return v;
    }
    // Uses the same index as legs(), so entry i here describes the same leg as entry i there.
    std::vector<std::string> descriptions(const std::string& group) {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(data::nl_th::by_group);
        t.scan(group, [&](db::Cursor& r) {
            v.push_back(r.trimmed("th_desc"));
            return true;
        });
        return v;
    }
    // A refusal is recorded with its reason but does not end the test: the caller gets a default
    // PostedDocument and carries on. Tests that must stop on a refusal call sl_post_invoice
    // themselves and use ASSERT_TRUE.
    PostedDocument post(const std::string& code, const std::string& pay = "N") {
        auto r = sl_post_invoice(book(), code, pay);
        EXPECT_TRUE(r.ok()) << r.reason();
        return r.ok() ? *r : PostedDocument{};
    }
};

// One document and everything expected of it. Amounts are kept as text with two decimals because
// they are compared with to_string(2), which pins the sign and the rounding as well as the value.
struct Case {
    const char* name;
    Doc doc;
    std::vector<std::string> per_line;  // legs with one leg per line
    // Filled in only where the two modes differ, as for two lines on one account: 50.00 and 30.00
    // are separate legs in one mode and a single 80.00 in the other.
    std::vector<std::string> minimum;   // legs with one per account (empty: as per_line)
    const char* balance;                // the customer's balance after
    // Net of tax and of the whole-document discount: lines of 100.00 less 10.00 discount, with
    // 18.00 tax, count as 90.00 although the customer owes 108.00.
    const char* turnover;               // the year's turnover after ("none": no record)
    // Follows the quantities of goods lines without their sign: two lines of 1 give 2.00 and a
    // credit of -1 gives 1.00, while labour, service and unknown codes add nothing.
    const char* items;
    // The line values split by the kind of analysis code, before any discount. They keep their
    // sign, so a credit note gives -100.00 of goods.
    const char* goods, *labour, *svc;
    const char* year = "2025";
};

TEST_F(SlPost, EachKindOfDocumentPostsItsLegsBalanceTurnoverAndHeader) {
    // In each row the debits equal the credits, which is a quick check when adding one. For the
    // construction-industry deduction the customer owes 1000 + 200 tax - 200 deducted = 1000.00,
    // so debits of 1000.00 and 200.00 meet credits of 200.00 and 1000.00. Cost legs are a pair of
    // their own and change neither balance nor turnover. Tax codes 1 and 2 share an account, and
    // code 3 splits over two: 20 + 5 + 10 = 35.00 on 2200, and 5.00 on 2210.
    const std::vector<Case> cases = {
        {"invoice with tax and a cost line",
         {.acode = cash, .lines = {{"100.00", "GOODS", "2"}}, .taxes = {{1, "20.00"}}, .costs = {{"60.00"}}},
         {"1100 D 120.00", "2200 C 20.00", "4000 C 100.00", "1001 C 60.00", "5000 D 60.00"}, {},
         "120.00", "100.00", "2.00", "100.00", "0.00", "0.00"},
        {"credit note: every leg in the other column",
         {.acode = cash, .type = 3, .lines = {{"-100.00", "GOODS", "-1"}}, .taxes = {{1, "-20.00"}}, .costs = {{"-40.00"}}},
         {"1100 C 120.00", "2200 D 20.00", "4000 D 100.00", "1001 D 40.00", "5000 C 40.00"}, {},
         "-120.00", "-100.00", "1.00", "-100.00", "0.00", "0.00"},
        {"debit note",
         {.acode = cash, .type = 2, .lines = {{"-50.00", "SERVICE"}}, .taxes = {{1, "-10.00"}}},
         {"1100 C 60.00", "2200 D 10.00", "4100 D 50.00"}, {}, "-60.00", "-50.00", "0.00", "0.00", "0.00", "-50.00"},
        {"construction-industry deduction: the customer owes the rest",
         {.acode = terms, .lines = {{"1000.00", "LABOUR"}}, .taxes = {{1, "200.00"}}, .cisded = "200.00", .cisrte = "20"},
         {"1100 D 1000.00", "1610 D 200.00", "2200 C 200.00", "4200 C 1000.00"}, {},
         "1000.00", "1000.00", "0.00", "0.00", "1000.00", "0.00"},
        {"whole-document discount",
         {.acode = cash, .lines = {{"100.00"}}, .taxes = {{1, "18.00"}}, .adisc = "10.00", .disc = "10"},
         {"1100 D 108.00", "4009 D 10.00", "2200 C 18.00", "4000 C 100.00"}, {},
         "108.00", "90.00", "1.00", "100.00", "0.00", "0.00"},
        {"two lines on one account: two legs, or one with the sum",
         {.acode = cash, .lines = {{"50.00", "GOODS", "1", "Desk"}, {"30.00", "GOODS", "1", "Chair"}}},
         {"1100 D 80.00", "4000 C 50.00", "4000 C 30.00"}, {"1100 D 80.00", "4000 C 80.00"},
         "80.00", "80.00", "2.00", "80.00", "0.00", "0.00"},
        {"unknown analysis code: default sales account, no kind totals",
         {.acode = cash, .lines = {{"40.00", "ZZZ"}, {"0", "GOODS", "3"}}},
         {"1100 D 40.00", "4000 C 40.00"}, {}, "40.00", "40.00", "3.00", "0.00", "0.00", "0.00"},
        {"analysis code without a sales account: the default one",
         {.acode = cash, .lines = {{"25.00", "NOACCT"}}}, {"1100 D 25.00", "4000 C 25.00"}, {},
         "25.00", "25.00", "1.00", "25.00", "0.00", "0.00"},
        {"cost line without a cost-of-sales account posts nothing",
         {.acode = cash, .lines = {{"10.00"}}, .costs = {{"4.00", "NOCOST"}}},
         {"1100 D 10.00", "4000 C 10.00"}, {}, "10.00", "10.00", "1.00", "10.00", "0.00", "0.00"},
        {"tax codes sharing an account give one leg, in the order the accounts are met",
         {.acode = cash, .lines = {{"300.00"}}, .taxes = {{1, "20.00"}, {2, "5.00"}, {3, "10.00", "5.00"}}},
         {"1100 D 340.00", "2200 C 35.00", "2210 C 5.00", "4000 C 300.00"}, {},
         "340.00", "300.00", "1.00", "300.00", "0.00", "0.00"},
        {"internal customer: internal control, discount, lines; no balance",
         {.acode = internal, .lines = {{"100.00"}}, .adisc = "10.00", .disc = "10"},
         {"2400 D 90.00", "4009 D 10.00", "4000 C 100.00"}, {}, "0.00", "90.00", "1.00", "100.00", "0.00", "0.00"},
        {"internal customer with tax: its tax legs balance the group",
         {.acode = internal, .lines = {{"100.00"}}, .taxes = {{1, "20.00"}}},
         {"2400 D 120.00", "2200 C 20.00", "4000 C 100.00"}, {}, "0.00", "100.00", "1.00", "100.00", "0.00", "0.00"},
        {"zero-value document: only its cost legs, no balance or turnover",
         {.acode = cash, .lines = {{"0", "GOODS", "0"}}, .costs = {{"10.00"}}},
         {"1001 C 10.00", "5000 D 10.00"}, {}, "0.00", "none", "0.00", "0.00", "0.00", "0.00"},
        {"dated in last year's period: last year's turnover",
         {.acode = cash, .lines = {{"70.00"}}, .date = Date::from_ymd(2024, 6, 1)},
         {"1100 D 70.00", "4000 C 70.00"}, {}, "70.00", "70.00", "1.00", "70.00", "0.00", "0.00", "2024"},
        {"dated where no period is: the current year's turnover, as the legs",
         {.acode = cash, .lines = {{"15.00"}}, .date = Date::from_ymd(2027, 2, 1)},
         {"1100 D 15.00", "4000 C 15.00"}, {}, "15.00", "15.00", "1.00", "15.00", "0.00", "0.00", "2025"},
    };
    // Declared outside both loops so that the numbering runs on into the second mode. Restarting
    // it there would bring back customer codes that already have a balance and turnover.
    int fresh = 0;
    // A copy is needed because the loop overwrites the member with each new internal customer,
    // while the cases still carry the original code. Compared with the member, the second internal
    // case would be taken for an ordinary customer.
    const std::string internal_kind = internal;
    for (bool minimum : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (minimum ? " (minimum postings)" : " (a leg per line)"));
            // Each case on a fresh customer of the same kind, so balances and turnover start at 0.
            Doc doc = c.doc;
            // Both values are read from the case's original customer code, so this has to come
            // before the next line replaces it. Status 5 makes the new customer internal, and
            // terms type 2 matches the customer on terms.
            const int status = doc.acode == internal_kind ? 5 : 1, termst = doc.acode == terms ? 2 : 1;
            doc.acode = customer("K" + std::to_string(++fresh), status, termst);
            if (status == 5) internal = doc.acode;
            minimum_postings(minimum);
            const std::string code = document(doc);
            const PostedDocument p = post(code);
            // An empty minimum list means that both modes must give the same legs, not that no
            // legs are expected.
            EXPECT_EQ(legs(p.group), minimum && !c.minimum.empty() ? c.minimum : c.per_line);
            EXPECT_EQ(balance(doc.acode).to_string(2), c.balance);
            EXPECT_EQ(turnover(doc.acode, c.year), c.turnover);
            db::DataSession s(environment());
            db::Cursor& th = header(s, code);
            // Compared untrimmed: the field is eight characters wide, so blank means eight spaces.
            EXPECT_EQ(th.text("th_nlpost"), c.per_line.empty() ? std::string(8, ' ') : p.group);
            EXPECT_EQ(th.number("th_items").to_string(2), c.items);
            EXPECT_EQ(th.number("th_anlgds").to_string(2), c.goods);
            EXPECT_EQ(th.number("th_anllab").to_string(2), c.labour);
            EXPECT_EQ(th.number("th_anlsrv").to_string(2), c.svc);
        }
    }
}

TEST_F(SlPost, LaterDocumentsAddToTheTurnoverOfTheirYear) {
    // One customer: each posting adds its net amount to the record of its year, made by
    // the first posting of that year; a date no period holds counts in the current year.
    const std::string acode = customer("KTURN", 1, 1);
    // Each step states both years, so a posting that reached the wrong year's record shows up at
    // once. The 2027 date takes 2025 from 140.00 to 155.00 and must leave 2024 at 70.00.
    const struct {
        Date date;
        const char* amount;
        const char* y2024;
        const char* y2025;
    } steps[] = {
        {Date::from_ymd(2025, 3, 1), "100.00", "none", "100.00"},
        {Date::from_ymd(2025, 4, 1), "40.00", "none", "140.00"},
        {Date::from_ymd(2024, 6, 1), "70.00", "70.00", "140.00"},
        {Date::from_ymd(2027, 2, 1), "15.00", "70.00", "155.00"},
        {Date::from_ymd(2024, 7, 1), "30.00", "100.00", "155.00"},
    };
    // The steps build on each other: the figures are running totals for one customer, so a row
    // cannot be moved or removed without recalculating those after it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.date.dtos() + " " + step.amount);
        post(document({.acode = acode, .lines = {{step.amount}}, .date = step.date}));
        EXPECT_EQ(turnover(acode, "2024"), step.y2024);
        EXPECT_EQ(turnover(acode, "2025"), step.y2025);
    }
}

// A caller cannot tell from the returned group whether anything reached the ledger, since a group
// is returned either way. The legs_posted flag makes the difference.
TEST_F(SlPost, ADocumentThatPostsNoLegKeepsItsPostingGroupBlankButReturnsIt) {
    const std::string code = document({.acode = cash, .lines = {{"0", "GOODS", "0"}}});
    const PostedDocument p = post(code);
    EXPECT_FALSE(p.group.empty());
    EXPECT_FALSE(p.legs_posted);
    EXPECT_TRUE(legs(p.group).empty());
    db::DataSession s(environment());
    EXPECT_EQ(header(s, code).trimmed("th_nlpost"), "");
    EXPECT_EQ(turnover(cash, "2025"), "none");
}

TEST_F(SlPost, DescriptionsCarryTheLineTheRateAndTheCrossReference) {
    // With a leg per line, the sales leg carries the line's own text, "Oak desk", where the others
    // carry the document's "Office".
    minimum_postings(false);
    const std::string code = document({.acode = terms, .lines = {{"100.00", "GOODS", "1", "Oak desk"}},
                                       .taxes = {{1, "18.00"}}, .adisc = "10.00", .disc = "10", .cisded = "20.00",
                                       .cisrte = "20", .ref = "INV77", .desc = "Office"});
    // The order is customer, deduction, discount, tax, line. The rates are given as 20 and 10 but
    // appear with four decimals.
    EXPECT_EQ(descriptions(post(code).group),
              (std::vector<std::string>{"TERMS  Inv INV77  Office", "TERMS  Inv INV77  Office CIS 20.0000%",
                                        "TERMS  Inv INV77  Office Disc 10.0000%", "TERMS  Inv INV77  Office VAT",
                                        "TERMS  Inv INV77  Oak desk"}));
    // A cross reference ends every description, the text before it cut to fit 40.
    minimum_postings(true);
    const std::string batch = document({.acode = terms, .lines = {{"5.00"}}, .ref = "INV78",
                                        .desc = "A long description", .xref = "B123"});
    // The ending "(batch B123)" takes 12 characters and the two spaces before it make 14, which
    // leaves 26 of the 40. "TERMS  Inv INV78  " uses 18 of those, so 8 remain for the text: "A
    // long d" and "Goods so".
    EXPECT_EQ(descriptions(post(batch).group),
              (std::vector<std::string>{"TERMS  Inv INV78  A long d  (batch B123)",
                                        "TERMS  Inv INV78  Goods so  (batch B123)"}));
}

TEST_F(SlPost, TheCustomerIsNoLongerArchivedAndTheDocumentLockIsReleased) {
    const std::string code = document({.acode = cash, .lines = {{"10.00"}}});
    // The lock is taken through the fixture's own session and does not stop the post. The same
    // lock held by another session is a refusal, tested further down.
    db::Cursor& th = header(*ds, code);
    ASSERT_TRUE(th.lock_record());  // the form holds the document while it posts it
    post(code);
    db::DataSession other(environment());
    // Only a different session can show that the lock is gone, because this attempt fails while
    // the posting side still holds the document.
    EXPECT_TRUE(header(other, code).lock_record());
    db::Cursor& ac = other.open("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(cash));
    EXPECT_EQ(ac.trimmed("ac_archive"), "");
    EXPECT_EQ(ac.number("ac_balvat").to_string(2), "0.00");
}

TEST_F(SlPost, TheOfferFollowsTermsCurrencyAndTheCallersChoice) {
    struct OfferCase {
        const char* name;
        bool cash_customer;
        const char* curr;
        const char* pay;
        bool internal_customer;
        AfterPosting offer;
    };
    // Only a request to pay looks at the customer and the currency: cash in home currency gets the
    // quick payment, cash in another currency the payment window, and terms nothing. "A" offers
    // allocation even on terms, and "N" offers nothing even for cash.
    const std::vector<OfferCase> cases = {
        {"cash customer, home currency, pay", true, "GBP", "Y", false, AfterPosting::quick_payment},
        {"cash customer, other currency, pay", true, "EUR", "Y", false, AfterPosting::payment_window},
        {"a text other than Y, A or N offers payment", true, "GBP", "?", false, AfterPosting::quick_payment},
        {"customer on terms, pay", false, "GBP", "Y", false, AfterPosting::none},
        {"allocate", false, "GBP", "A", false, AfterPosting::allocate},
        {"nothing", true, "GBP", "N", false, AfterPosting::none},
        {"nothing outstanding (internal)", true, "GBP", "Y", true, AfterPosting::none},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Internal is tested first because the last case sets both flags. It asks to pay in home
        // currency like the first case, so the lack of an outstanding amount is what removes the
        // offer.
        const std::string who = c.internal_customer ? internal : c.cash_customer ? cash : terms;
        const std::string code = document({.acode = who, .lines = {{"10.00"}}, .curr = c.curr});
        auto r = sl_post_invoice(book(), code, c.pay);
        // Stops here on a refusal, since the next line reads the result.
        ASSERT_TRUE(r.ok()) << r.reason();
        EXPECT_EQ(r->offer, c.offer);
    }
    EXPECT_EQ(after_posting_window(AfterPosting::quick_payment), "sl_customer_payment");
    EXPECT_EQ(after_posting_window(AfterPosting::payment_window), "sl_tran_payment");
    EXPECT_EQ(after_posting_window(AfterPosting::allocate), "sl_tran_allocate_modal");
}

TEST_F(SlPost, AnAcceptedAllocationSettlesTheHeader) {
    const std::string code = document({.acode = terms, .lines = {{"10.00"}}});
    post(code, "A");
    // What the allocation window does to the other side is its own; here the header alone
    // (the payment it allocates, and its credit to the debtors account, are not posted).
    sales_check.control_account = false;
    db::Cursor& ta = ds->open("sl_ta");
    // The allocation of -10.00 against the invoice's 10.00 leaves nothing outstanding on the
    // document, which is the state that the header is then expected to show.
    ta.append({{"ta_tcode", Value(std::string("PAYMENT1"))}, {"ta_atran", Value(code)},
               {"ta_value", Value(Decimal::parse("-10.00"))}});
    db::Cursor& ac = ds->get("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(terms));
    // Brings the customer's balance into line by hand: the invoice raised it to 10.00 and no
    // payment is posted here to lower it.
    ac.replace("ac_balance", Value(Decimal(0)));
    // The date passed in, not the document's own, is the one expected in th_ldate afterwards.
    ASSERT_TRUE(sl_note_allocation(book(), code, Date::from_ymd(2025, 3, 12), Decimal(0)).ok());
    db::DataSession s(environment());
    db::Cursor& th = header(s, code);
    EXPECT_EQ(th.text("th_hist"), "H");
    EXPECT_EQ(th.date("th_ldate"), Date::from_ymd(2025, 3, 12));
}

TEST_F(SlPost, AWorkshopJobIsMarkedInvoicedUnlessItIsHeldElsewhere) {
    db::Cursor& jh = ds->open("gw_jh");
    jh.append({{"jh_jcode", Value("JOB1")}, {"jh_status", Value(Decimal(2))}});
    jh.append({{"jh_jcode", Value("JOB2")}, {"jh_status", Value(Decimal(2))}});
    // Opens a new session on each call, so the status comes from the table and not from a cursor
    // opened before the post.
    auto status = [&](const char* job) {
        db::DataSession s(environment());
        db::Cursor& j = s.open("gw_jh");
        j.set_order(data::gw_jh::by_job);
        EXPECT_TRUE(j.seek_exact(job));
        return j.number("jh_status").to_int64();
    };
    // The job is found through the cross reference together with source 3. Its status goes from 2
    // to 6.
    post(document({.acode = cash, .lines = {{"10.00"}}, .xref = "JOB1", .source = 3}));
    EXPECT_EQ(status("JOB1"), 6);
    // Also the starting point for the second half, where the list must hold exactly one message.
    EXPECT_TRUE(co->host.told.empty());

    db::DataSession other(environment());
    db::Cursor& held = other.open("gw_jh");
    held.set_order(data::gw_jh::by_job);
    ASSERT_TRUE(held.seek_exact("JOB2"));
    // This session lives to the end of the test, so the job stays locked during the post and
    // during the status check after it.
    ASSERT_TRUE(held.lock_record());
    const std::string code = document({.acode = cash, .lines = {{"10.00"}}, .xref = "JOB2", .source = 3});
    // The job update is not a condition of the post: if the job is locked, the legs still stand,
    // the job keeps status 2 and the user is told to change it by hand.
    EXPECT_TRUE(post(code).legs_posted);  // the posting is complete all the same
    EXPECT_EQ(status("JOB2"), 2);
    EXPECT_EQ(co->host.told,
              std::vector<std::string>{"Job status not changed: Can not update job status to 'Invoiced' on job JOB2  Job "
                                       "must be open in another form?  You'll now have to set the status manually in job "
                                       "details.  "});
}

// ---- Refusals: nothing of the post stays, the saved document is as it was.

class SlPostRefused : public SlPost {
protected:
    // Every row of the tables a post writes, as text.
    std::string snapshot() {
        // This overload hides the fixture's version that takes a table list, so the call has to
        // name the base class. Header, lines and tax rows are compared as well as balances and
        // legs, so a half-finished post shows wherever it stopped.
        return SalesBookTest::snapshot({"sl_th", "sl_ac", "sl_to", "sl_td", "sl_tx", "nl_th", "nl_ap", "ac_st"});
    }
};

TEST_F(SlPostRefused, BadInputLeavesEveryLedgerTableAsItWas) {
    struct Bad {
        const char* name;
        // A function and not a ready document, because some cases also change settings or
        // balances, and this must happen just before their own post. Those changes stay in place
        // for the cases that follow.
        std::function<std::string()> make;  // writes the document, returns its code
        const char* reason;                 // the start of the refusal
    };
    std::vector<Bad> cases = {
        {"unknown customer",
         [&] { return document({.acode = "     999", .lines = {{"10.00"}}, .hist = "W"}); },
         "customer not found?"},
        {"a line without a sales account and no suspense account",
         [&] {
             set_text(data::ac_st::nl_default_sales_analysis, "");
             set_slot(data::ac_st::nl_suspense, 0, "");
             return document({.acode = cash, .lines = {{"10.00"}, {"5.00", "NOACCT"}}, .hist = "W"});
         },
         ", line 2: "},
        {"a line amount too big to post",
         [&] {
             return document(
                 {.acode = cash, .lines = {{"999999999999.50"}, {"-99999999000.00"}}, .hist = "W"});
         },
         ", line 1: "},
        {"a balance wider than its field",
         [&] {
             db::Cursor& ac = ds->get("sl_ac");
             ac.set_order(data::sl_ac::by_code);
             EXPECT_TRUE(ac.seek_exact(terms));
             // Adding the invoice's 100.00 would give 10000000000099.00, one digit more than the
             // 13 before the point that are stored here.
             ac.replace("ac_balance", Value(Decimal::parse("9999999999999.00")));
             return document({.acode = terms, .lines = {{"100.00"}}, .hist = "W"});
         },
         ": "},
    };
    // Declared outside the loop and before the last case, which captures it by reference: the lock
    // it takes has to outlast the call that makes the document.
    db::DataSession other(environment());
    cases.push_back({"the document held by another session",
                     [&] {
                         const std::string code = document({.acode = cash, .lines = {{"10.00"}}, .hist = "W"});
                         EXPECT_TRUE(header(other, code).lock_record());
                         return code;
                     },
                     "Transaction record in use by another user or form."});
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = c.make();
        // Taken after the document and its special conditions are in place, so any difference
        // found later comes from the post alone.
        const std::string before = snapshot();
        auto r = sl_post_invoice(book(), code, "N");
        ASSERT_FALSE(r.ok());
        // Finding the text at position 0 makes this a test of the start of the message. Codes are
        // padded on the left, and the message shows them trimmed.
        EXPECT_EQ(r.reason().rfind("Can not post transaction S" + text::trim(code), 0), 0u) << r.reason();
        EXPECT_NE(r.reason().find(c.reason), std::string::npos) << r.reason();
        EXPECT_EQ(snapshot(), before);
        // In that case the other session still has its lock, so the probe would fail for a reason
        // unrelated to the post.
        if (std::string(c.name) != "the document held by another session") {
            db::DataSession probe(environment());  // nothing of the post holds the document
            EXPECT_TRUE(header(probe, code).lock_record());
        }
    }
    // The balance set by hand above is no ledger's: the check of the sales ledger is for posts.
    db::Cursor& ac = ds->get("sl_ac");
    ASSERT_TRUE(ac.seek_exact(terms));
    // Every post to this customer was refused, so zero is what its ledger adds up to.
    ac.replace("ac_balance", Value(Decimal(0)));
}

TEST_F(SlPostRefused, NotADocumentOrNotThereIsRefusedWithoutAWrite) {
    const std::string before = snapshot();
    auto missing = sl_post_invoice(book(), "  424242");
    ASSERT_FALSE(missing.ok());
    // The whole text is compared here, with the code trimmed of its leading spaces.
    EXPECT_EQ(missing.reason(), "Can not post transaction S424242, record not found?");
    const std::string payment = document({.acode = cash, .type = 4, .lines = {}, .hist = "W"});
    // A second snapshot is needed because storing the payment document is itself a change to the
    // tables.
    const std::string with_payment = snapshot();
    auto not_document = sl_post_invoice(book(), payment);
    ASSERT_FALSE(not_document.ok());
    // Type 4 is refused without any text, so a caller that displays the reason has to expect an
    // empty one.
    EXPECT_EQ(not_document.reason(), "");
    EXPECT_EQ(snapshot(), with_payment);
    // Shows that the snapshot does notice a new document; otherwise the equality above would prove
    // nothing.
    EXPECT_NE(before, with_payment);
}

}  // namespace
}  // namespace acc::sales
