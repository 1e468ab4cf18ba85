// Supplier adjustments and write-offs through pl_adjust_save: the legs by sign, the tax
// row, an invoice's outstanding amount written off and allocated, and the refusals.
#include <gtest/gtest.h>

#include <functional>

#include "purchase/pl_adjust.h"
#include "purchase/pl_records.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

// Posts write-offs and adjustments into the fixture's books with pl_adjust_save, then reads the
// outcome back from the ledger tables. SetUp supplies the two expense accounts and the tax code
// that entry() relies on, so an entry can only be built once set-up has run. Each test varies such
// an entry, saves it, and uses the returned transaction code to look up the stored transaction,
// its nominal legs through on(), and the supplier's balance.
Decimal n(const char* s) { return Decimal::parse(s); }

class PlAdjustTest : public testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        written_off = add_account("8100", "Written off", nominal::expense);
        adjusted = add_account("8200", "Adjustments", nominal::expense);
        set_text(data::ac_st::pl_write_off_account, written_off);
        set_text(data::ac_st::pl_adjustment_account, adjusted);
        // The code is stored padded, " 1", while entry() passes "1", so a taxed save also covers
        // matching the two forms.
        tables("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                {"cd_ncode1", Value(tax)}, {"cd_rate1", Value(n("20"))}});
    }
    // amount excludes the tax: "100.00" with "20.00" comes to 120.00 in the supplier's account.
    // ncode is looked up by type from the settings SetUp wrote, so a write-off gets written_off
    // and an adjustment gets adjusted.
    sales::AdjustEntry entry(int type, const char* amount, const char* tax_amount = "0") {
        sales::AdjustEntry e;
        e.type = type;
        e.acode = paper;
        e.date = Date::from_ymd(2025, 3, 14);
        e.ncode = pl_adjust_account(book(), type);
        e.desc = "Correction";
        e.amount = n(amount);
        if (!n(tax_amount).is_zero()) {
            e.tax_code = "1";
            e.tax[0] = n(tax_amount);
        }
        return e;
    }
    // Net movement of one transaction on one nominal account, debits less credits: positive is a
    // net debit, negative a net credit. It scans all of nl_th, so several legs on the same account
    // are summed.
    Decimal on(const std::string& code, const std::string& account) {
        db::DataSession s(environment());
        db::Cursor& nl = s.open("nl_th");
        Decimal sum;
        nl.set_order(db::record_order);
        for (nl.go_top(); !nl.eof(); nl.skip())
            if (nl.text("th_tcode") == code && nl.text("th_ncode") == account) sum += nl.number("th_debit") - nl.number("th_credit");
        return sum;
    }
    std::string written_off, adjusted;
};

// A write-off given an invoice: its outstanding amount settled, the legs on the other
// side of an invoice's, the tax row stored negative.
TEST_F(PlAdjustTest, AWriteOffGivenAnInvoiceSettlesIt) {
    const std::string inv = invoice(paper, "120.00");
    // 100.00 plus 20.00 tax equals the invoice's 120.00, so both sides end with nothing
    // outstanding and both show "H" below.
    sales::AdjustEntry e = entry(kind::write_off, "100.00", "20.00");
    e.allocate_to = inv;
    auto r = pl_adjust_save(book(), e);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_TRUE(r->allocated);
    EXPECT_EQ(field(r->tcode, "th_value").number(), n("-120.00"));
    EXPECT_EQ(hist(inv), "H");
    EXPECT_EQ(hist(r->tcode), "H");
    EXPECT_EQ(balance(paper), n("0"));
    // The three legs balance: 120.00 - 100.00 - 20.00 = 0.
    EXPECT_EQ(on(r->tcode, creditors), n("120.00"));
    EXPECT_EQ(on(r->tcode, written_off), n("-100.00"));
    EXPECT_EQ(on(r->tcode, tax), n("-20.00"));
    db::DataSession s(environment());
    db::Cursor& tx = s.open("pl_tx");
    tx.set_order(data::pl_tx::by_tran_code);
    ASSERT_TRUE(tx.seek_exact(r->tcode + " 1"));
    EXPECT_EQ(tx.number("tx_goods"), n("-100.00"));
    EXPECT_EQ(tx.number("tx_tax1"), n("-20.00"));
}

// An adjustment either way: what is owed rises with a positive one, falls with a negative.
TEST_F(PlAdjustTest, AnAdjustmentMovesTheBalanceByItsSign) {
    for (const char* amount : {"50.00", "-30.00"}) {
        SCOPED_TRACE(amount);
        // Both passes post to the same supplier, whose balance runs 0, 50.00, 20.00, so each is
        // measured from where the last one left it.
        const Decimal before = balance(paper);
        auto r = pl_adjust_save(book(), entry(kind::adjustment, amount));
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(balance(paper), before + n(amount));
        // For 50.00 creditors are credited (-50.00) and the expense debited; for -30.00 both legs
        // swap sides.
        EXPECT_EQ(on(r->tcode, creditors), -n(amount));
        EXPECT_EQ(on(r->tcode, adjusted), n(amount));
    }
}

// An edit: the old one deleted in the same posting, the new one keeping its creation stamp,
// and the account it was posted against read back from its legs.
TEST_F(PlAdjustTest, AnEditReplacesTheAdjustment) {
    auto first = pl_adjust_save(book(), entry(kind::adjustment, "50.00"));
    ASSERT_TRUE(first) << first.reason();
    EXPECT_EQ(pl_adjust_account_of(book(), first->tcode), adjusted);
    // The third argument names the transaction being replaced.
    auto r = pl_adjust_save(book(), entry(kind::adjustment, "70.00"), first->tcode);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(hist(first->tcode), "D");
    // 70.00 and not 120.00: the deleted 50.00 no longer counts.
    EXPECT_EQ(balance(paper), n("70.00"));
    EXPECT_EQ(field(r->tcode, "th_cdate").date(), field(first->tcode, "th_cdate").date());
    EXPECT_FALSE(field(r->tcode, "th_eddate").date().blank());
    EXPECT_FALSE(pl_adjust_save(book(), entry(kind::write_off, "5.00"), r->tcode));  // another kind
}

TEST_F(PlAdjustTest, BadInputIsRefusedAndWritesNothing) {
    struct Case {
        // Spoils one thing in an otherwise valid 10.00 write-off, so the refusal can only come
        // from that change.
        std::function<void(sales::AdjustEntry&)> change;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {[&](sales::AdjustEntry& e) { e.acode = "NOBODY"; }, "You must select a supplier"},
        {[](sales::AdjustEntry& e) { e.amount = n("-5"); },
         "The write off amount must be a positive figure (though it will appear as a negative figure in the suppliers "
         "account, so it can be allocated to an invoice, bounced payment, or cash refund).  "},
        {[](sales::AdjustEntry& e) { e.tax_code = "77"; }, "77 not found?"},
        {[](sales::AdjustEntry& e) { e.amount = n("0"); }, "The amount and the tax add up to 0.  "},
        {[](sales::AdjustEntry& e) { e.ncode = ""; }, "[valid a/c required]"},
    };
    for (const Case& k : cases) {
        sales::AdjustEntry e = entry(kind::write_off, "10.00");
        k.change(e);
        // Taken just before the save and compared after it, so a refusal that came after a partial
        // write to any of these four tables would show.
        const std::string before = snapshot({"pl_th", "pl_tx", "pl_ac", "nl_th"});
        auto r = pl_adjust_save(book(), e);
        // Stops the test if the save succeeds, since there would be no refusal reason to compare.
        ASSERT_FALSE(r) << k.reason;
        EXPECT_EQ(r.reason(), k.reason);
        EXPECT_EQ(snapshot({"pl_th", "pl_tx", "pl_ac", "nl_th"}), before);
    }
}

}  // namespace
}  // namespace acc::purchase
