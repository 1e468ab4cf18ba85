// The account window's engine calls without a session: a new account and its linked
// analysis code, a code in use, the details of an account whose linked code another
// session holds, and a visible code changed with its analysis code.
#include <gtest/gtest.h>

#include "nominal/nl_accounts.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

// Drives save_account and change_account_code directly on the fixture's books and checks the nl_ac
// account together with its ac_cd analysis code. SetUp switches the link between them on, which
// the expected analysis codes depend on. Results are read back through separate data sessions, so
// the tests see what was stored and not the state of a cursor the engine used.
class AccountsTest : public NominalBookTest {
protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::analysis_linked);
        st.replace("st_str", Value("Y"));
    }
    std::string analysis_desc(const std::string& type, const std::string& code) {
        // The key is the type letter followed by the code padded to eight places; "(none)" stands
        // for no such record.
        db::DataSession s(environment());
        db::Cursor& cd = s.open("ac_cd");
        return cd.seek_exact(type + text::pad_right(code, 8)) ? cd.trimmed("cd_desc") : "(none)";
    }
    AccountDetails income_account(const std::string& accno, const std::string& desc) {
        return {.accno = accno, .type = income, .desc = desc, .cash = "N", .direct = 1, .curr = "GBP"};
    }
};

TEST_F(AccountsTest, ANewAccountTakesItsAnalysisCodeAndACodeInUseIsRefused) {
    // An empty internal code asks for a new account; passing an existing one, as the next test
    // does, updates that account.
    const frame::Result<AccountSaved> made = save_account(ctx(), "", income_account("4100", "Other sales"));
    ASSERT_TRUE(made);
    EXPECT_EQ(get_nl_ncode(ctx(), "4100"), made->ncode);
    EXPECT_EQ(analysis_desc("S", "4100"), "Other sales");
    const int64_t accounts = count("nl_ac");
    const frame::Result<AccountSaved> again = save_account(ctx(), "", income_account("4100", "Twice"));
    EXPECT_NE(again.reason().find("(Existing account: Other sales)"), std::string::npos);
    // The refusal must leave no half-made account behind.
    EXPECT_EQ(count("nl_ac"), accounts);
}

TEST_F(AccountsTest, AHeldAnalysisCodeIsToldAndTheAccountIsSavedWithoutIt) {
    const std::string ncode = save_account(ctx(), "", income_account("4100", "Other sales"))->ncode;
    db::DataSession other(environment());
    db::Cursor& held = other.open("ac_cd");
    ASSERT_TRUE(held.seek_exact("S" + text::pad_right("4100", 8)));
    // The lock belongs to another session and stays until unlock_record, so the save below meets a
    // held record.
    ASSERT_TRUE(held.lock_record());
    const frame::Result<AccountSaved> saved = save_account(ctx(), ncode, income_account("4100", "Turnover"));
    ASSERT_TRUE(saved);
    // The save succeeds as a whole and reports the skipped analysis code in its note, not as a
    // failure.
    EXPECT_EQ(saved->note, "Sales analysis code not updated as the record is locked.  ");
    EXPECT_EQ(analysis_desc("S", "4100"), "Other sales");
    {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("nl_ac");
        ac.set_order(2);
        // Order 2 looks up by internal code.
        ASSERT_TRUE(ac.seek_exact(ncode));
        EXPECT_EQ(ac.trimmed("ac_desc"), "Turnover");
    }
    // Released first, because the code change below has to alter this same record.
    held.unlock_record();
    // The visible code changes with its analysis code; the internal code stays.
    ASSERT_TRUE(change_account_code(ctx(), ncode, "4150"));
    EXPECT_EQ(get_nl_ncode(ctx(), "4150"), ncode);
    // The description is still the old one, since the earlier save skipped it and the code change
    // carries it over.
    EXPECT_EQ(analysis_desc("S", "4150"), "Other sales");
    EXPECT_EQ(change_account_code(ctx(), ncode, "4000").reason(),
              "This account code already used by another account.\r(description: Sales)");
    // A single space counts as empty.
    EXPECT_EQ(change_account_code(ctx(), ncode, " ").reason(), "You can not have an empty Account Code.  ");
}

}  // namespace
}  // namespace acc::nominal::testing
