// The tax in a supplier's balance (ac_balvat) kept by every poster of its balance as the
// balance check computes it from the items: each kind of posting, from a document to a
// deletion, leaves pl_repair_balance nothing to repair.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "purchase/pl_adjust.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_batch.h"
#include "purchase/pl_contra.h"
#include "purchase/pl_current.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_esd.h"
#include "purchase/pl_proc.h"
#include "purchase/pl_records.h"
#include "purchase/pl_remittance.h"
#include "support/pl_posting_fixture.h"
#include "support/sales_check.h"

namespace acc::purchase {
namespace {

// Runs purchase ledger postings from a table and holds the supplier's stored balance, and the tax
// in it, against fixed figures and against what the items give. A Posting pairs a function that
// posts through the fixture's helpers with the two amounts expected; the parameterised test plays
// it, compares, and then asks pl_repair_balance whether it had anything to change. The helpers
// check their own calls with EXPECT, so a refused step is reported where it happens and the run
// goes on. TearDown also checks the sales ledger, which a contra touches.
Decimal n(const char* s) { return Decimal::parse(s); }
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

// The postings are lambdas outside the class, so the fixture members and helpers they call have to
// be public here.
class PlBalanceTaxTest : public testing::PlPostingTest {
public:
    // What the postings of the table below use.
    using PlPostingTest::book;
    using PlPostingTest::change;
    using PlPostingTest::paper;
    using PlPostingTest::set;
    using PlPostingTest::set_text;

    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_ta", "sl_to", "pl_ra", "pl_rd", "pl_pl",
                              "ac_bh", "ac_bt"})
            create(t);
        set_slot(frame::counter::sl_transaction, 1);
        set_slot(frame::counter::batch, 1);
        set_text(data::ac_st::sl_debtors_control, debtors);
        set_text(data::ac_st::pl_cis_account, cis);
        set_text(data::ac_st::pl_write_off_account, add_account("8100", "Written off", nominal::expense));
        set_text(data::ac_st::pl_adjustment_account, add_account("8200", "Adjustments", nominal::expense));
        // Code 1 at 20 per cent matches the fifth that document_posted adds to the goods as tax.
        tables("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                {"cd_ncode1", Value(tax)}, {"cd_rate1", Value(n("20"))}});
        tables("sl_ac").append({{"ac_acode", Value(customer)}, {"ac_accno", Value("FENWICK")},
                                {"ac_name", Value("Fenwick Ltd")}, {"ac_status", Value(Decimal(1))},
                                {"ac_curr", Value("GBP")}});
    }
    void TearDown() override {
        // The check reads the books, so it runs before the base class clears up.
        acc::testing::expect_sales_consistent(environment());
        PlPostingTest::TearDown();
    }

    // A document of `goods` and a fifth of it tax (code 1), less `cisded`, posted by the
    // purchase ledger's own poster; a negative amount gives a credit note.
    std::string document_posted(const char* goods, const char* cisded = "0", Date date = d(2025, 3, 10)) {
        // The tax takes the sign of the goods: "-10.00" gives -2.00 and so a credit note of 12.00
        // in all. The deduction is handed over as given and is not taken off the goods here.
        const Decimal g = n(goods), t = (g / 5).round(2);
        const std::string code = document({.acode = paper,
                                           .type = g < 0 ? kind::credit_note : kind::invoice,
                                           .lines = {{g.to_string(2)}},
                                           .taxes = {{.code = 1, .goods = g.to_string(2), .tax1 = t.to_string(2)}},
                                           .cisded = cisded,
                                           .date = date});
        auto r = pl_post_invoice(book(), code);
        EXPECT_TRUE(r) << r.reason();
        return code;
    }
    std::string paid(const char* amount, const std::string& to, int type = kind::payment) {
        PlMoneyEntry e = entry(paper, amount);
        e.type = type;
        // An empty `to` leaves the payment on account. With a target, the payment can be saved and
        // its allocation still be refused, which is why r->allocated is checked apart from r.
        e.allocate_to = to;
        auto r = pl_money_save(book(), e);
        EXPECT_TRUE(r) << r.reason();
        if (r && !to.empty()) {
            EXPECT_TRUE(r->allocated) << r->allocation_refused;
        }
        // After a refusal the code is empty, so the caller's next step has nothing to work on and
        // the posting shows up as failed.
        return r ? r->tcode : std::string();
    }
    void allocated(const std::string& from, const std::string& to, const char* amount = nullptr) {
        // Without an amount, how much to allocate is left to pl_allocate.
        auto r = amount ? pl_allocate(book(), from, to, n(amount)) : pl_allocate(book(), from, to);
        EXPECT_TRUE(r) << r.reason();
    }
    void deleted(const std::string& code) {
        auto r = pl_delete_transaction(book(), code);
        EXPECT_TRUE(r) << r.reason();
    }
    sales::AdjustEntry adjustment(int type, const char* amount, const char* tax_amount) {
        sales::AdjustEntry e;
        e.type = type;
        e.acode = paper;
        e.date = d(2025, 3, 14);
        // The account follows from the type, so write-offs and adjustments share this helper.
        e.ncode = pl_adjust_account(book(), type);
        e.desc = "Correction";
        // The amount is net, with the tax beside it: 50.00 and 10.00 put 60.00 on the balance.
        e.amount = n(amount);
        e.tax_code = "1";
        e.tax[0] = n(tax_amount);
        return e;
    }
    void adjusted(const sales::AdjustEntry& e) {
        auto r = pl_adjust_save(book(), e);
        EXPECT_TRUE(r) << r.reason();
        if (r && !e.allocate_to.empty()) {
            EXPECT_TRUE(r->allocated) << r->allocation_refused;
        }
    }

    const std::string customer = "       1";
};

// One row of the table. The amounts are text that the test parses; the name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores. The tax expected
// is the open share of each document's own: a payment of 50.00 leaves 70.00 of 120.00 open, and
// 20.00 x 70 / 120 = 11.67.
struct Posting {
    const char* name;
    std::function<void(PlBalanceTaxTest&)> post;
    const char* balance;
    const char* tax;  // what ac_balvat holds after it
};

// 120.00 = 100.00 + 20.00 tax; a credit note of 12.00 = 10.00 + 2.00.
const Posting postings[] = {
    {"Invoice", [](PlBalanceTaxTest& t) { t.document_posted("100.00"); }, "120.00", "20.00"},
    // Owed 110.00 of 120.00: the tax in it 20.00 x 110 / 120.
    {"InvoiceWithDeduction", [](PlBalanceTaxTest& t) { t.document_posted("100.00", "10.00"); }, "110.00", "18.33"},
    {"PaymentInFull",
     [](PlBalanceTaxTest& t) { t.paid("120.00", t.document_posted("100.00")); }, "0.00", "0.00"},
    {"PartPayment", [](PlBalanceTaxTest& t) { t.paid("50.00", t.document_posted("100.00")); }, "70.00", "11.67"},
    {"PartAllocationOfAPayment",
     [](PlBalanceTaxTest& t) {
         // Invoice and payment cancel out in the balance, but only 30.00 is allocated. The invoice
         // still has 90.00 open, with 20.00 x 90 / 120 = 15.00 tax in it, and the open part of the
         // payment carries none.
         const std::string inv = t.document_posted("100.00");
         t.allocated(t.paid("120.00", ""), inv, "30.00");
     },
     "0.00", "15.00"},
    {"CreditNoteAndPayment",
     [](PlBalanceTaxTest& t) {
         // The credit note takes 12.00 off the 120.00, so 108.00 is what is left to pay.
         const std::string inv = t.document_posted("100.00");
         t.allocated(t.document_posted("-10.00"), inv);
         t.paid("108.00", inv);
     },
     "0.00", "0.00"},
    {"CreditNoteAllocated",
     [](PlBalanceTaxTest& t) { t.allocated(t.document_posted("-10.00"), t.document_posted("100.00")); }, "108.00",
     "18.00"},
    {"Unallocated",
     [](PlBalanceTaxTest& t) {
         // Once unallocated, both items are open again: the balance stays 0.00 while the invoice's
         // whole 20.00 tax counts once more.
         const std::string pay = t.paid("120.00", t.document_posted("100.00"));
         EXPECT_TRUE(pl_unallocate(t.book(), pay));
     },
     "0.00", "20.00"},
    {"PaymentDeleted",
     [](PlBalanceTaxTest& t) { t.deleted(t.paid("120.00", t.document_posted("100.00"))); }, "120.00", "20.00"},
    {"PartPaidInvoiceDeleted",
     [](PlBalanceTaxTest& t) {
         // The payment outlives the invoice it was allocated to, as 50.00 on account without tax.
         const std::string inv = t.document_posted("100.00");
         t.paid("50.00", inv);
         t.deleted(inv);
     },
     "-50.00", "0.00"},
    {"CreditNoteDeletedAfterItsAllocation",
     [](PlBalanceTaxTest& t) {
         // Deleting the credit note must give the invoice its 12.00 back, so the full 120.00 and
         // 20.00 are open again.
         const std::string credit = t.document_posted("-10.00");
         t.allocated(credit, t.document_posted("100.00"));
         t.deleted(credit);
     },
     "120.00", "20.00"},
    {"WriteOff",
     [](PlBalanceTaxTest& t) {
         // Net and tax together equal the whole invoice, so allocating the write-off leaves
         // neither balance nor tax.
         sales::AdjustEntry e = t.adjustment(kind::write_off, "100.00", "20.00");
         e.allocate_to = t.document_posted("100.00");
         t.adjusted(e);
     },
     "0.00", "0.00"},
    {"AdjustmentWithTax",
     [](PlBalanceTaxTest& t) { t.adjusted(t.adjustment(kind::adjustment, "50.00", "10.00")); }, "60.00", "10.00"},
    {"AdjustmentDeleted",
     [](PlBalanceTaxTest& t) {
         auto r = pl_adjust_save(t.book(), t.adjustment(kind::adjustment, "50.00", "10.00"));
         // ASSERT, because r->tcode is read next. It leaves just this lambda; the test's own
         // comparisons still run.
         ASSERT_TRUE(r) << r.reason();
         t.deleted(r->tcode);
     },
     "0.00", "0.00"},
    {"Refund",
     [](PlBalanceTaxTest& t) { t.paid("12.00", t.document_posted("-10.00"), kind::refund); }, "0.00", "0.00"},
    {"BatchPaymentOldestFirst",
     [](PlBalanceTaxTest& t) {
         // Invoices of 120.00 and 60.00, the second a day younger. The 150.00 paid clears the
         // first and half of the second, leaving 30.00 with half of its 10.00 tax, 5.00. The batch
         // line carries the payment as a negative value.
         t.document_posted("100.00");
         t.document_posted("50.00", "0", d(2025, 3, 11));
         Batch b = pl_batch_new(t.book());
         BatchLine l;
         l.accno = "PAPER";
         l.tdate = d(2025, 3, 12);
         l.value = n("-150.00");
         l.pmeth = "CHQ";
         l.curr = "GBP";
         l.ref = "CH1001";
         b.lines = {l};
         b.alloc = true;
         auto r = pl_batch_post(t.book(), b);
         EXPECT_TRUE(r) << r.reason();
     },
     "30.00", "5.00"},
    {"RemittancePaid",
     [](PlBalanceTaxTest& t) {
         // The advice nets the two documents, 120.00 less 12.00, and paying it settles both.
         t.document_posted("100.00");
         t.document_posted("-10.00", "0", d(2025, 3, 11));
         auto a = pl_new_advice(t.book(), t.paper, d(2025, 3, 15));
         ASSERT_TRUE(a) << a.reason();
         auto code = pl_save_advice(t.book(), *a);
         ASSERT_TRUE(code) << code.reason();
         auto r = pl_pay_advice(t.book(), *code,
                                {.date = d(2025, 3, 20), .ptype = "CHQ", .curr = "GBP", .ref = "200117",
                                 .rate = Decimal(1), .notes = ""});
         EXPECT_TRUE(r) << r.reason();
     },
     "0.00", "0.00"},
    {"ContraSettlingAnInvoice",
     [](PlBalanceTaxTest& t) {
         // The contra takes the full 120.00 off the supplier's invoice and sets it against the
         // customer; TearDown checks the sales side.
         const std::string inv = t.document_posted("100.00");
         auto r = pl_contra_save(t.book(), {.side = ContraSide::purchase, .customer = t.customer, .supplier = t.paper,
                                            .date = d(2025, 3, 14), .sales_desc = "Set off", .purchase_desc = "Set off",
                                            .notes = "", .items = {{inv, n("120.00")}}});
         EXPECT_TRUE(r) << r.reason();
     },
     "0.00", "0.00"},
    {"EarlySettlementDiscount",
     [](PlBalanceTaxTest& t) {
         t.change([](frame::CompanyContext& c) { c.app_istax_pl = true; });
         t.set_text(data::ac_st::pl_esd_tax_code, " 1");
         const std::string inv = t.document_posted("100.00");
         // With 117.00 in th_eval the discount is 3.00 of 120.00. Its tax share is 20.00 x 3 / 120
         // = 0.50, so 19.50 stays in the balance.
         t.set(inv, {{"th_eval", Value(n("117.00"))}});
         auto r = pl_post_early_settlement(t.book(), inv, d(2025, 3, 14));
         EXPECT_TRUE(r) << r.reason();
     },
     "117.00", "19.50"},
};

// GoogleTest prints a parameter when a test fails; without this it would show the bytes of the
// struct.
void PrintTo(const Posting& p, std::ostream* os) { *os << p.name; }

class PlBalanceTaxOfEveryPosting : public PlBalanceTaxTest, public ::testing::WithParamInterface<Posting> {};

// Each posting of a supplier's balance stores the balance and its tax as the items give
// them: the repair of the Balances page and OK finds nothing, and writes no warning.
TEST_P(PlBalanceTaxOfEveryPosting, LeavesNothingToRepair) {
    GetParam().post(*this);
    EXPECT_EQ(balance(paper), n(GetParam().balance));
    EXPECT_EQ(balance(paper, "ac_balvat"), n(GetParam().tax));
    // The second of the pair is a whole number with two implied decimals: 1833 stands for 18.33.
    EXPECT_EQ(Decimal::from_scaled(pl_items_balance(book(), paper).second, 2), n(GetParam().tax));
    // Comes last, since a repair would rewrite the stored figures compared above. The result tells
    // whether the repair could run, its value whether it changed something.
    auto repaired = pl_repair_balance(book(), paper);
    ASSERT_TRUE(repaired) << repaired.reason();
    EXPECT_FALSE(*repaired) << "the stored balance or its tax was not what the items hold";
}

INSTANTIATE_TEST_SUITE_P(Postings, PlBalanceTaxOfEveryPosting, ::testing::ValuesIn(postings),
                         [](const ::testing::TestParamInfo<Posting>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace acc::purchase
