// The supplier's delete (when it is allowed, what goes and what stays, a record held by
// another process), the change of its visible code and its refusals, and the
// construction-industry details.
#include <gtest/gtest.h>

#include "frame/procs/diary.h"
#include "frame/procs/record_holds.h"
#include "purchase/pl_account.h"
#include "support/held_elsewhere.h"
#include "support/purchase_fixture.h"

namespace acc::purchase {
namespace {

using nominal::testing::d;

// Fixture for deleting suppliers and changing their codes: it adds the tables that the delete
// empties, those it must leave alone and those that can block a change of code, with helpers that
// build documents and read the outcome back.
class PlAccountDeleteTest : public acc::testing::PurchaseBookTest {
protected:
    void SetUp() override {
        PurchaseBookTest::SetUp();
        for (const char* t : {"pl_fa", "pl_ct", "pl_ra", "pl_rd", "pl_pl", "ac_ac", "ac_bt", "ac_bh", "ac_dr", "po_th", "sl_ac"})
            create(t);
        set_slot(data::counter::diary, 1);
        // The keep date is the boundary of the delete rule: history of 9 March 2019 lets the
        // supplier go, history of 10 March 2019 does not.
        change([](frame::CompanyContext& c) { c.app_keep_date = d(2019, 3, 10); });
        // A short patience, so that the test with a record held elsewhere is refused quickly
        // instead of waiting long for the lock.
        co->state.get<frame::LockPatience>().half_seconds = 2;
        // The documents here are written by hand, not posted.
        purchase_check = acc::testing::PurchaseCheckOptions::headers_only();
    }
    // A document of 100.00 net (a payment: no lines) of that status and date.
    std::string tran(const std::string& acode, const std::string& hist, Date date, int type = 1) {
        // A payment returns here, so it never reaches the step below that clears the outstanding
        // amount, even with status H.
        if (type == 4) return document({.acode = acode, .type = 4, .hist = hist, .date = date});
        const std::string code =
            document({.acode = acode, .type = type, .lines = {{"100.00"}}, .taxes = {{1, "100.00"}}, .hist = hist, .date = date});
        if (hist == "H") {  // history is settled
            db::Cursor& th = tables("pl_th");
            th.set_order(data::pl_th::by_code);
            if (th.seek_exact(code)) th.replace("th_ostdg", Value(Decimal(0)));
        }
        return code;
    }
    // Resets the whole profile to '0' and then sets the one digit at index 3. In these tests '0'
    // there may delete and '1' may not.
    void rights(char purchase) {
        change([&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[3] = purchase;
        });
    }
    // Counts through a session of its own, so the result does not depend on where the fixture's
    // cursors stand.
    int64_t count(const char* table) {
        db::DataSession s(environment());
        return s.open(table).count();
    }
    // The supplier code is compared untrimmed, so callers pass it padded as stored; brief and
    // notes are trimmed and joined with a bar, which leaves a trailing bar when the notes are
    // empty.
    std::vector<std::string> diary_of(const std::string& acode) {
        std::vector<std::string> out;
        db::DataSession s(environment());
        db::Cursor& dr = s.open("ac_dr");
        dr.set_order(0);
        for (dr.go_top(); !dr.eof(); dr.skip(1))
            if (dr.text("dr_acode") == acode) out.push_back(dr.trimmed("dr_brief") + " | " + dr.trimmed("dr_notes"));
        return out;
    }
    // Gives "(gone)" when the supplier can no longer be read, which lets a test check a deletion
    // and a code with the same call.
    std::string accno_of(const std::string& acode) {
        const std::optional<SupplierRead> r = pl_read_supplier(book(), acode);
        return r ? r->supplier.accno : "(gone)";
    }
};

TEST_F(PlAccountDeleteTest, DeleteIsAllowedByCurrentAndHistoryTransactionsAndTheKeepDate) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Date>> trans;  // status, date
        bool deletable;
    };
    // One current document blocks the delete whatever its age. For history the latest date
    // decides: 2018 alone would pass, but 2024 beside it is after the keep date. Deleted and
    // proforma documents do not count, even when dated 2025.
    const Case cases[] = {
        {"no transactions", {}, true},
        {"one current transaction, however old", {{"C", d(2010, 1, 1)}}, false},
        {"history the day before the keep date", {{"H", d(2019, 3, 9)}}, true},
        {"history on the keep date", {{"H", d(2019, 3, 10)}}, false},
        {"the newest history counts", {{"H", d(2018, 1, 1)}, {"H", d(2024, 6, 1)}}, false},
        {"only deleted and proforma transactions", {{"D", d(2025, 1, 1)}, {"P", d(2025, 2, 1)}}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new supplier for each case, DEL1, DEL2 and so on, so that documents or a deletion from
        // one case cannot affect the next.
        const std::string acode = supplier("DEL" + std::to_string(++n), "Supplier", 2, 30);
        for (const auto& [hist, date] : c.trans)
            tran(acode, hist, date);
        // The question and the delete itself must give the same answer; the question is put first,
        // while the supplier still exists.
        EXPECT_EQ(pl_supplier_deletable(book(), acode), c.deletable);
        const Result<bool> r = pl_delete_supplier(book(), acode);
        EXPECT_EQ(bool(r), c.deletable);
        if (!r) {
            EXPECT_EQ(r.reason(), supplier_text::live);
        }
        // Compares two truths, so it checks both directions: a deletable supplier is gone and a
        // refused one is still there.
        EXPECT_EQ(accno_of(acode) == "(gone)", c.deletable);
    }
}

TEST_F(PlAccountDeleteTest, OnlyAUserWithTheDeleteRightDeletes) {
    const std::string acode = supplier("EMPTY", "Empty Supplies", 1, 0);
    rights('1');
    const Result<bool> r = pl_delete_supplier(book(), acode);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), supplier_text::no_delete);
    // The same supplier is then deleted with the right restored, which shows that the right was
    // the sole obstacle.
    rights('0');
    EXPECT_TRUE(pl_delete_supplier(book(), acode));
}

TEST_F(PlAccountDeleteTest, DeleteTakesEverythingOfTheLedgerAndLeavesDiaryOrdersAndTheCustomerLink) {
    const std::string acode = supplier("KT001", "Kestrel Timber", 2, 30);
    const std::string other = paper;
    const std::string inv = tran(acode, "H", d(2018, 5, 1));
    const std::string pay = tran(acode, "H", d(2018, 5, 2), 4);
    const std::string keep = tran(other, "C", d(2025, 3, 1));
    // The allocation is entered from both sides, payment to invoice and invoice to payment, and
    // neither row may remain.
    tables("pl_ta").append({{"ta_tcode", Value(pay)}, {"ta_atran", Value(inv)}, {"ta_date", Value(d(2018, 5, 2))}});
    tables("pl_ta").append({{"ta_tcode", Value(inv)}, {"ta_atran", Value(pay)}, {"ta_date", Value(d(2018, 5, 2))}});
    // This row carries a document code but no supplier code, so the delete can find it only by way
    // of the supplier's documents.
    tables("pl_ap").append({{"ap_tcode", Value(inv)}, {"ap_line", Value("  1")}});
    tables("pl_to").append({{"to_acode", Value(acode)}, {"to_year", Value("2018")}, {"to_value", Value(Decimal(100))}});
    tables("pl_fa").append({{"fa_fcode", Value("     F01")}, {"fa_acode", Value(acode)}});
    // One contact without an fcode and one under F01, so that contacts go whether or not they hang
    // on a pl_fa record.
    tables("pl_ct").append({{"ct_ccode", Value("     C01")}, {"ct_acode", Value(acode)}, {"ct_fcode", Value("")}});
    tables("pl_ct").append({{"ct_ccode", Value("     C02")}, {"ct_acode", Value(acode)}, {"ct_fcode", Value("     F01")}});
    tables("pl_ra").append({{"ra_rcode", Value("     R01")}, {"ra_acode", Value(acode)}, {"ra_rdate", Value(d(2018, 5, 1))}});
    // The advice lines have no supplier code either: they lead back to the supplier through the
    // advice or the document.
    for (const std::string& t : {inv, pay}) tables("pl_rd").append({{"rd_rcode", Value("     R01")}, {"rd_tcode", Value(t)}});
    // One channel with a blank contact code and one for contact C01; both belong to ledger P and
    // must go.
    for (const char* cc : {"        ", "     C01"})
        tables("ac_ac").append({{"ac_ledger", Value("P")}, {"ac_acode", Value(acode)}, {"ac_ccode", Value(cc)},
                                {"ac_type", Value(Decimal(5))}, {"ac_data", Value("sales@kestrel.example")}});
    // Same account code but ledger S. A delete that matched on the code without the ledger would
    // take this customer's channel too.
    tables("ac_ac").append({{"ac_ledger", Value("S")}, {"ac_acode", Value(acode)}, {"ac_ccode", Value("        ")},
                            {"ac_type", Value(Decimal(1))}, {"ac_data", Value("a customer's channel")}});
    tables("po_th").append({{"th_pcode", Value("    PO01")}, {"th_acode", Value(acode)}});
    tables("sl_ac").append({{"ac_acode", Value("     900")}, {"ac_accno", Value("KESTREL")}, {"ac_link", Value(acode)}});
    frame::diary_event(book(), "P", acode, "", "Called about the timber", "");

    ASSERT_TRUE(pl_delete_supplier(book(), acode));
    for (const char* t : {"pl_fa", "pl_ct", "pl_to", "pl_ra", "pl_rd", "pl_ap"}) EXPECT_EQ(count(t), 0) << t;
    EXPECT_EQ(count("pl_ta"), 0);
    EXPECT_EQ(count("pl_th"), 1);  // the other supplier's document stays, with its lines
    EXPECT_EQ(count("pl_td"), 1);
    EXPECT_EQ(count("ac_ac"), 1);  // the customer's channel
    EXPECT_EQ(count("po_th"), 1);
    // The full list is compared, so this also shows that the delete adds no diary entry of its
    // own.
    EXPECT_EQ(diary_of(acode), std::vector<std::string>{"Called about the timber | "});
    db::DataSession s(environment());
    db::Cursor& cu = s.open("sl_ac");
    ASSERT_TRUE(cu.go_top() && !cu.eof());
    // The customer's link still names the code of a supplier that no longer exists; the delete
    // does not clear it.
    EXPECT_EQ(cu.text("ac_link"), acode);
    EXPECT_EQ(accno_of(acode), "(gone)");
}

TEST_F(PlAccountDeleteTest, ARecordHeldByAnotherProcessRefusesTheDeleteAndChangesNothing) {
    const std::string acode = supplier("KT002", "Kestrel Joinery", 2, 30);
    const std::string inv = tran(acode, "H", d(2018, 1, 1));
    tables("pl_to").append({{"to_acode", Value(acode)}, {"to_year", Value("2018")}, {"to_value", Value(Decimal(80))}});
    // Taken before the lock and covering the turnover and document lines as well, so a delete that
    // removed some rows before meeting the held record would show up as a difference.
    const std::string before = snapshot({"pl_ac", "pl_th", "pl_td", "pl_to"});
    {
        // The other process keeps the invoice's record locked for as long as this object lives,
        // which is to the end of the block; the delete after the block then succeeds.
        auto holder = acc::testing::held_elsewhere(environment().folders(), data::pl_th::by_code, inv);
        const Result<bool> r = pl_delete_supplier(book(), acode);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), "Transaction record " + text::trim(inv) +
                                  " is locked by another user or form; the supplier was not deleted.  Please try again "
                                  "later.");
    }
    EXPECT_EQ(snapshot({"pl_ac", "pl_th", "pl_td", "pl_to"}), before);
    EXPECT_TRUE(pl_delete_supplier(book(), acode));  // once it is let go
}

TEST_F(PlAccountDeleteTest, ChangingTheCodeWritesItsDiaryEntryAndKeepsTheTransactions) {
    const std::string acode = supplier("KT001", "Kestrel Timber", 2, 30);
    const std::string inv = tran(acode, "C", d(2025, 3, 1));
    // Typed in lower case and stored as KT100, with the diary quoting the stored form.
    ASSERT_TRUE(pl_change_supplier_code(book(), acode, "kt100"));
    EXPECT_EQ(accno_of(acode), "KT100");
    EXPECT_EQ(diary_of(acode), std::vector<std::string>{"Supplier account code changed | Changed from KT001 to KT100 by " +
                                                        text::trim(book().user)});
    tables("pl_th").set_order(data::pl_th::by_code);
    ASSERT_TRUE(tables("pl_th").seek_exact(inv));
    // Documents refer to the internal code, which does not change, so a new visible code needs no
    // rewriting of transactions.
    EXPECT_EQ(tables("pl_th").text("th_acode"), acode);
    // The same code again changes nothing and writes no second entry.
    EXPECT_TRUE(pl_change_supplier_code(book(), acode, "KT100"));
    EXPECT_EQ(diary_of(acode).size(), 1u);
}

TEST_F(PlAccountDeleteTest, ChangingTheCodeIsRefusedWithTheReasonAndWritesNothing) {
    const std::string acode = supplier("KT001", "Kestrel Timber", 2, 30);
    // The batch header marks B01 as a purchase batch; the batch line added in the last case
    // belongs to it.
    tables("ac_bh").append({{"bh_bcode", Value("     B01")}, {"bh_ledger", Value("P")}});
    struct Case {
        const char* what;
        std::function<void()> setup;
        const char* typed;
        std::string reason;
    };
    // The cases share one supplier and run in this order: the last one relies on the payment list
    // row that the case before it added.
    const Case cases[] = {
        {"an empty code", [] {}, "  ", supplier_text::empty_code},
        {"another supplier's code", [] {}, "paper",
         std::string(supplier_text::code_taken) + "\r(name: Fenwick Paper Mills)"},
        {"held by the payment list", [&] { tables("pl_pl").append({{"pl_accno", Value("KT001")}}); }, "KT200",
         "The account code KT001 is held by the purchase payment list and can not be changed until it is paid or "
         "removed."},
        {"held by an unposted batch line",
         [&] {
             // Removes the row the previous case appended, on which the cursor still stands. Left
             // there, the payment list would go on holding the code and its reason might be given
             // instead of the batch one.
             tables("pl_pl").delete_record();
             tables("ac_bt").append({{"bt_bcode", Value("     B01")}, {"bt_accno", Value("KT001")}});
         },
         "KT200", "The account code KT001 is held by unposted purchase batch lines and can not be changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        // Taken after the setup, so that it measures the refused change alone, diary included.
        const std::string before = snapshot({"pl_ac", "ac_dr"});
        const Result<bool> r = pl_change_supplier_code(book(), acode, c.typed);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), c.reason);
        EXPECT_EQ(snapshot({"pl_ac", "ac_dr"}), before);
    }
}

TEST_F(PlAccountDeleteTest, TheConstructionIndustryDetailsAreSavedAndReadBack) {
    SupplierCis cis;
    cis.subcontractor = true;
    cis.rate = Decimal(20);
    cis.utr = "1234567890";
    cis.surname = "Fenwick";
    cis.btype = 4;
    cis.comref = "01234567";
    ASSERT_TRUE(pl_save_supplier_cis(book(), paper, cis));
    EXPECT_EQ(pl_read_supplier_cis(book(), paper), cis);
    const std::string before = snapshot({"pl_ac"});
    // A rate of 101 is refused where 20 was accepted.
    cis.rate = Decimal(101);
    EXPECT_FALSE(pl_save_supplier_cis(book(), paper, cis));
    // The rate goes back to 20 first, so that the refusal can come only from btype 5, one above
    // the 4 accepted earlier.
    cis.rate = Decimal(20), cis.btype = 5;
    EXPECT_FALSE(pl_save_supplier_cis(book(), paper, cis));
    EXPECT_EQ(snapshot({"pl_ac"}), before);
}

}  // namespace
}  // namespace acc::purchase
