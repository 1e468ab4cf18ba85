// Remittance advices through the engine: a new advice from the supplier's items, its
// amounts' checks, its save and payment (the payment posted and allocated to its lines,
// credits first), a payment refused when a line is no longer outstanding, the delete, the
// advice of a payment's allocations, the payment list, and a payment killed in a real
// child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "data/tables_pl_po.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_remittance.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;
Decimal n(const char* t) { return Decimal::parse(t); }

// The advice tables are created on top of the posting fixture's books, and the tests check both
// sides: the advice's own fields and the outstanding amounts of the transactions it pays.
class PlRemittanceTest : public acc::testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"pl_ra", "pl_rd", "pl_pl"}) create(t);
    }
    // The date is the one expected later in ra_pdate. The rate is 1 because the payment is in the
    // base currency.
    AdvicePayment cheque() {
        return {.date = d(2025, 3, 20), .ptype = "CHQ", .curr = "GBP", .ref = "200117", .rate = Decimal(1), .notes = ""};
    }
    // A saved advice of every current item of the supplier, in full.
    std::string advice_of(const std::string& acode) {
        // Takes the supplier's items as they stand at the call, so what is posted afterwards is
        // not on the advice. A refused save gives an empty code.
        auto a = pl_new_advice(book(), acode, d(2025, 3, 15));
        EXPECT_TRUE(a) << a.reason();
        auto saved = pl_save_advice(book(), *a);
        EXPECT_TRUE(saved) << saved.reason();
        return saved ? *saved : std::string();
    }
    // Opens a session of its own for the read; a code that is not in pl_ra gives a default Value.
    Value advice_field(const std::string& rcode, const char* f) {
        db::DataSession s(environment());
        db::Cursor& ra = s.open("pl_ra");
        ra.set_order(data::pl_ra::by_code);
        return ra.seek_exact(rcode) ? ra.get(f) : Value();
    }
};

// An empty message means accepted. A debit of 100 may be paid from 0 to 100 and a credit of -50
// taken from -50 to 0, so 100.01 and -50.01 each fail by a penny, and crossing zero has its own
// message on either side. With nothing outstanding, 7 is let through.
TEST(PlAdviceAmount, SignsAndLimitsAgainstTheOutstandingAmount) {
    struct Case {
        const char *outstanding, *amount, *message;
    };
    for (const Case& k : {Case{"100", "100", ""}, Case{"100", "0", ""}, Case{"100", "100.01", "Can not overpay.     "},
                          Case{"100", "-1", "Can not turn this debit into a credit.     "}, Case{"-50", "-50", ""},
                          Case{"-50", "-20", ""}, Case{"-50", "0", ""},
                          Case{"-50", "-50.01", "Can not increase the amount.     "},
                          Case{"-50", "5", "Can not turn this credit into a debit.     "}, Case{"0", "7", ""}})
        EXPECT_EQ(pl_advice_amount_check(n(k.outstanding), n(k.amount)), k.message) << k.outstanding << " " << k.amount;
}

// Created, changed and paid: the payment allocated to the lines (the credit note taken
// off the first invoice), the advice marked paid and gone from the unpaid list.
TEST_F(PlRemittanceTest, AnAdviceChangedAndPaidLeavesThePaymentAllocated) {
    // The supplier's three items add up to 120 + 60 - 24 = 156.00. Haulage's invoice is there to
    // show that another supplier's items stay off the advice.
    const std::string big = invoice(paper, "120.00"), small = invoice(paper, "60.00", d(2025, 3, 11));
    const std::string credit = invoice(paper, "-24.00", d(2025, 3, 12));
    invoice(haulage, "36.00");
    auto made = pl_new_advice(book(), paper, d(2025, 3, 15));
    ASSERT_TRUE(made) << made.reason();
    Advice a = *made;
    ASSERT_EQ(a.lines.size(), 3u);
    EXPECT_EQ(a.total(), n("156.00"));
    // Paying 30.00 of the 60.00 brings the advice down to 126.00, the total the unpaid list must
    // then show.
    for (AdviceLine& l : a.lines)
        if (l.tcode == small) l.payment = n("30.00");
    auto code = pl_save_advice(book(), a);
    ASSERT_TRUE(code) << code.reason();
    EXPECT_EQ(pl_unpaid_totals(book()).count, 1);
    EXPECT_EQ(pl_unpaid_totals(book()).value, n("126.00"));
    ASSERT_EQ(pl_unpaid_rows(book()).size(), 1u);
    EXPECT_EQ(pl_row_rcode(pl_unpaid_rows(book())[0]), *code);
    EXPECT_EQ(pl_row_supplier(pl_unpaid_rows(book())[0]), paper);

    // The credit's 24.00 and 96.00 of the payment settle the first invoice, and the other 30.00
    // goes to the second: 96 + 30 = 126.00, which leaves nothing on the payment. The supplier
    // still owes-side balance is 156 - 126 = 30.00.
    auto paid = pl_pay_advice(book(), *code, cheque());
    ASSERT_TRUE(paid) << paid.reason();
    EXPECT_EQ(ostdg(big), n("0"));
    EXPECT_EQ(ostdg(small), n("30.00"));
    EXPECT_EQ(ostdg(credit), n("0"));
    EXPECT_EQ(ostdg(paid->tcode), n("0"));
    EXPECT_EQ(field(paid->tcode, "th_value").number(), n("-126.00"));
    // Payment and advice must lead to each other: ra_tcode names the payment, and the payment's
    // code finds the advice.
    EXPECT_EQ(text_of(advice_field(*code, "ra_tcode")), paid->tcode);
    EXPECT_EQ(advice_field(*code, "ra_pdate").date(), d(2025, 3, 20));
    EXPECT_EQ(pl_advice_of_payment(book(), paid->tcode), *code);
    EXPECT_TRUE(pl_unpaid_rows(book()).empty());
    EXPECT_EQ(balance(paper), n("30.00"));
    // Paid once: again, or a change, or a delete, is refused.
    EXPECT_FALSE(pl_pay_advice(book(), *code, cheque()));
    // A paid advice can still be read, but saving it back is refused even with nothing changed.
    auto read = pl_read_advice(book(), *code);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->paid());
    EXPECT_FALSE(pl_save_advice(book(), *read));
    EXPECT_EQ(pl_delete_advice(book(), *code).reason(), "This remittance advice has been paid already.  ");
}

// Paying re-reads each line: one paid meanwhile refuses the whole payment, nothing written.
TEST_F(PlRemittanceTest, APaymentIsRefusedWhenALineIsNoLongerOutstanding) {
    const std::string inv = invoice(paper, "120.00");
    // The advice is made before the other payment, so it still asks for 120.00 when the allocation
    // has cut the invoice to 70.00.
    const std::string code = advice_of(paper);
    const std::string other = payment(paper, "50.00");
    ASSERT_TRUE(pl_allocate(book(), other, inv));
    // Taken after that allocation, so a difference could come just from the refused payment. It
    // covers the ledger, the allocations, the advice, the supplier and the nominal legs.
    const std::string before = snapshot({"pl_th", "pl_ta", "pl_ra", "pl_ac", "nl_th"});
    auto paid = pl_pay_advice(book(), code, cheque());
    EXPECT_FALSE(paid);
    EXPECT_NE(paid.reason(), "");
    EXPECT_EQ(snapshot({"pl_th", "pl_ta", "pl_ra", "pl_ac", "nl_th"}), before);
    // Saving it again refuses the line too.
    auto a = pl_read_advice(book(), code);
    ASSERT_TRUE(a);
    EXPECT_FALSE(pl_save_advice(book(), *a));
}

TEST_F(PlRemittanceTest, DeleteTakesLinesHeaderAndPayListEntryTogether) {
    invoice(paper, "120.00");
    invoice(paper, "60.00");
    const std::string code = advice_of(paper);
    // R lists an advice and I, used further down, a single transaction.
    ASSERT_TRUE(pl_pay_list_add(book(), 'R', code));
    {
        // A second session holds the lock on the header. The delete must then fail as a whole,
        // with the lines and the payment list entry still in place.
        db::DataSession other(environment());
        db::Cursor& ra = other.open("pl_ra");
        ra.set_order(data::pl_ra::by_code);
        ASSERT_TRUE(ra.seek_exact(code) && ra.lock_record());
        const std::string before = snapshot({"pl_ra", "pl_rd", "pl_pl"});
        EXPECT_FALSE(pl_delete_advice(book(), code));
        EXPECT_EQ(snapshot({"pl_ra", "pl_rd", "pl_pl"}), before);
        // Released so that the delete below can take the record.
        ra.unlock_record();
    }
    ASSERT_TRUE(pl_delete_advice(book(), code));
    // This was the one advice in the books, so the three tables must now be empty.
    for (const char* t : {"pl_ra", "pl_rd", "pl_pl"}) {
        db::DataSession s(environment());
        EXPECT_EQ(s.open(t).count(), 0) << t;
    }
    EXPECT_EQ(pl_delete_advice(book(), code).reason(), "Delete failed.  Could not locate remittance advice?  ");
}

TEST_F(PlRemittanceTest, TheAdviceOfAPaymentsAllocationsIsFoundByThePayment) {
    // The payment of 150.00 is used up exactly: 120.00 on the first invoice and a stated 30.00 on
    // the second. Those two allocations become the advice's lines.
    const std::string a = invoice(paper, "120.00"), b = invoice(paper, "60.00");
    const std::string pay = payment(paper, "150.00");
    ASSERT_TRUE(pl_allocate(book(), pay, a));
    ASSERT_TRUE(pl_allocate(book(), pay, b, n("30.00")));
    EXPECT_FALSE(pl_advice_from_payment(book(), a));  // not a payment
    auto code = pl_advice_from_payment(book(), pay);
    ASSERT_TRUE(code) << code.reason();
    EXPECT_EQ(pl_advice_of_payment(book(), pay), *code);
    auto adv = pl_read_advice(book(), *code);
    ASSERT_TRUE(adv);
    // The money has gone already, so the advice is paid from the moment it is made and must stay
    // off the unpaid list.
    EXPECT_TRUE(adv->paid());
    ASSERT_EQ(adv->lines.size(), 2u);
    EXPECT_EQ(adv->total(), n("150.00"));
    EXPECT_EQ(text_of(advice_field(*code, "ra_value")), text_of(Value(n("150.00"))));
    EXPECT_FALSE(pl_advice_from_payment(book(), pay));  // once
    EXPECT_TRUE(pl_unpaid_rows(book()).empty());
}

// The credit note and the payment have outstanding amounts below zero, so they are refused as
// having nothing to pay. The advice is accepted although its invoice is on the list in its own
// right.
TEST_F(PlRemittanceTest, ThePaymentListRefusesDuplicatesAndWhatIsNotOwed) {
    const std::string inv = invoice(paper, "120.00");
    const std::string credit = invoice(paper, "-24.00");
    const std::string pay = payment(haulage, "10.00");
    const std::string code = advice_of(paper);
    EXPECT_TRUE(pl_pay_list_add(book(), 'I', inv));
    EXPECT_EQ(pl_pay_list_add(book(), 'I', inv).reason(), "This transaction is on the payment list already.  ");
    for (const std::string& c : {credit, pay})
        EXPECT_EQ(pl_pay_list_add(book(), 'I', c).reason(), "This transaction has nothing outstanding to pay.  ");
    EXPECT_TRUE(pl_pay_list_add(book(), 'R', code));
    EXPECT_FALSE(pl_pay_list_add(book(), 'R', code));
    db::DataSession s(environment());
    db::Cursor& pl = s.open("pl_pl");
    // One invoice and one advice; the refused calls left no entry behind.
    EXPECT_EQ(pl.count(), 2);
    pl.set_order(data::pl_pl::by_tran);
    ASSERT_TRUE(pl.seek_exact(inv));
    EXPECT_EQ(pl.trimmed("pl_accno"), "PAPER");
}

// Payments killed at any point with SIGKILL leave each advice paid with all of its
// postings and allocations, or unpaid with nothing posted.
TEST_F(PlRemittanceTest, APaymentKilledLeavesAllOrNothing) {
    // Twelve advices that each pay a single invoice give the kill many payments to fall between or
    // within, and pairing code with invoice lets the outcome be checked one by one.
    std::vector<std::pair<std::string, std::string>> advices;  // advice, its invoice
    for (int i = 0; i < 12; ++i) {
        const std::string inv = invoice(paper, "12.00");
        auto made = pl_new_advice(book(), paper, d(2025, 3, 15));
        ASSERT_TRUE(made);
        Advice a = *made;
        // A new advice brings in the supplier's other invoices as well; setting those to 0 keeps
        // each advice to its own 12.00.
        for (AdviceLine& l : a.lines) l.payment = l.tcode == inv ? l.ostdg : Decimal(0);
        auto code = pl_save_advice(book(), a);
        ASSERT_TRUE(code) << code.reason();
        advices.push_back({*code, inv});
    }
    int gate[2];
    // The child writes a byte when it is about to start paying, so the delay before the kill is
    // not spent on its start-up.
    ASSERT_EQ(pipe(gate), 0);
    const pid_t pid = in_child([&](const Book& b) {
        close(gate[0]);
        (void)!write(gate[1], "x", 1);
        for (const auto& [code, inv] : advices)
            if (!pl_pay_advice(b, code, cheque())) break;
    });
    // With the parent's write end closed, the read below returns 0 if the child dies before
    // writing, instead of waiting for ever.
    close(gate[1]);
    char x;
    ASSERT_EQ(read(gate[0], &x, 1), 1);
    // How far the child gets in this time varies, so the checks below hold for whatever number of
    // payments was finished.
    usleep(60000);
    // SIGKILL can't be caught: no destructor or rollback code runs in the child, and what remains
    // is what had reached the database.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before its results are read.
    waitpid(pid, &status, 0);
    close(gate[0]);
    int paid = 0;
    for (const auto& [code, inv] : advices) {
        // A payment code on the advice is the sign that it was paid. Without one its invoice must
        // still have the full 12.00 outstanding.
        const std::string tcode = text::trim(text_of(advice_field(code, "ra_tcode")));
        if (tcode.empty()) {
            EXPECT_EQ(ostdg(inv), n("12.00")) << code;
            continue;
        }
        ++paid;
        EXPECT_EQ(ostdg(inv), n("0")) << code;
        // The code was trimmed for the empty test, so it is padded on the left to 8 again to match
        // the key.
        EXPECT_EQ(ostdg(text::pad_left(tcode, 8)), n("0")) << code;
    }
    // Counting the payments themselves catches one that was posted while its advice was left
    // unpaid, which the loop over the advices would not tell apart.
    int payments = 0;
    db::DataSession s(environment());
    db::Cursor& th = s.open("pl_th");
    for (th.go_top(); !th.eof(); th.skip())
        if (th.integer("th_type") == 4) ++payments;
    EXPECT_EQ(payments, paid);
}

}  // namespace
}  // namespace acc::purchase
