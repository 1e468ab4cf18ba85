// The customer account record's engine calls on the book fixture: a customer created
// through them takes its internal code from counter slot 6 and an invoice written for
// it posts; the checks a record must pass; codes counted in characters and text that does
// not fit refused, writing nothing; a visible code taken once under two writers.
#include <gtest/gtest.h>

#include "sales/sl_account.h"
#include "sales/sl_codes.h"
#include "sales/sl_proc.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesBookTest;

// Customers here are saved through the engine and not written straight to the tables, so the tests
// see the code allocation, the checks and the capitals that a save applies.
class AccountEngineTest : public SalesBookTest {
protected:
    void SetUp() override {
        SalesBookTest::SetUp();
        for (const char* t : {"sl_da", "sl_ct", "ac_ac", "ac_bt", "ac_bh", "sc_sp", "ac_dr", "pl_ac"}) create(t);
        // ac_cd may be open already, in which case its cursor is used again. The GBP row is there
        // for the currency that customer() puts on its records.
        db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
        cd.append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_desc", Value("Pound sterling")}});
        // The counter starts behind the codes the fixture's customers already hold, so the first
        // save has to pass over 1 to 3 before it arrives at 4.
        set_slot(frame::counter::sl_account, 1);
    }
    // A valid record that a save takes as a new customer. Saving one got from sl_read_customer
    // changes that account instead.
    Customer customer(const std::string& accno, const std::string& name) {
        Customer cu;
        cu.accno = accno, cu.name = name, cu.curr = "GBP";
        return cu;
    }
};

TEST_F(AccountEngineTest, ACreatedCustomerTakesTheNextInternalCodeAndItsInvoicePosts) {
    const Result<std::string> made = sl_save_customer(book(), customer("new001", "Newton Hardware"));
    ASSERT_TRUE(made) << made.reason();
    // The internal code is right-aligned in eight characters, here seven spaces and the 4. Later
    // calls are given it exactly as returned.
    EXPECT_EQ(*made, "       4");  // the fixture's customers hold 1 to 3
    const std::optional<Customer> cu = sl_read_customer(book(), *made);
    ASSERT_TRUE(cu);
    EXPECT_EQ(cu->accno, "NEW001");
    // customer() sets neither status nor stmnt, so these are the defaults a new account gets.
    EXPECT_EQ(cu->status, 1);
    EXPECT_TRUE(cu->stmnt);
    const std::string tcode = document({.acode = *made, .lines = {{"100.00"}}, .taxes = {{1, "20.00"}}});
    const auto posted = sl_post_invoice(book(), tcode);
    ASSERT_TRUE(posted) << posted.reason();
    EXPECT_EQ(balance(*made), Decimal(120));
    // Saving the account again leaves the balance to the postings.
    Customer changed = *sl_read_customer(book(), *made);
    changed.name = "Newton Hardware Ltd";
    ASSERT_TRUE(sl_save_customer(book(), changed));
    EXPECT_EQ(balance(*made), Decimal(120));
    // The posted invoice puts the account in use, and an account in use must not be deleted, or
    // the invoice would be left without its customer.
    EXPECT_TRUE(sl_customer_in_use(book(), *made));
    EXPECT_FALSE(sl_delete_customer(book(), *made));
}

TEST_F(AccountEngineTest, RecordChecksNameTheField) {
    struct Case {
        const char* what;
        std::function<void(Customer&)> change;
        const char* message;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"accepted", [](Customer&) {}, ""},
        {"terms type 0", [](Customer& c) { c.termst = 0; }, "terms type"},
        {"terms type 5", [](Customer& c) { c.termst = 5; }, "terms type"},
        {"settlement 99.99", [](Customer& c) { c.eper = Decimal::parse("99.99"); }, ""},
        {"settlement below 0", [](Customer& c) { c.eper = Decimal::parse("-0.01"); }, "early settlement percentage"},
        {"band M5", [](Customer& c) { c.disc = "M5"; }, ""},
        {"band D12", [](Customer& c) { c.disc = "D12"; }, "Price band"},
        {"status 6", [](Customer& c) { c.status = 6; }, "status"},
        {"no name", [](Customer& c) { c.name = " "; }, account_text::no_name},
        {"unknown supplier", [](Customer& c) { c.link = "99"; }, "Linked supplier 99 not found?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes one field of a fresh valid record, so a fault can come only from that
        // field.
        Customer cu = customer("CHK001", "Checked");
        c.change(cu);
        const std::optional<std::string> fault = sl_check_customer(book(), cu, true);
        // An accepted case is checked but not saved. That keeps CHK001 free, or the later cases
        // would meet a code already taken.
        if (!*c.message) {
            EXPECT_FALSE(fault) << *fault;
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.message), std::string::npos) << *fault;
        EXPECT_FALSE(sl_save_customer(book(), cu));
    }
    // Code formats: letters and digits where the format has them, no longer than it.
    for (auto [code, ok] : {std::pair{"ABC123", true}, {"AB", true}, {"AB1", false}, {"1BC123", false}, {"ABC1234", false}})
        EXPECT_EQ(sl_code_follows_format(code, "AAA999"), ok) << code;
    // Under AAA999 a shorter code passes as far as it goes (AB), AB1 fails because its third place
    // wants a letter, and ABC1234 is one character too long. An empty format sets no rule at all.
    EXPECT_TRUE(sl_code_follows_format("anything", ""));
}

TEST_F(AccountEngineTest, CodesCountCharactersAndTextThatDoesNotFitIsRefusedWritingNothing) {
    // This account is the one whose code the cases below try to change. The refusals must leave it
    // as it was until the last step gives it a new code.
    const Result<std::string> first = sl_save_customer(book(), customer("FIRST", "First"));
    ASSERT_TRUE(first) << first.reason();
    struct Case {
        std::string code, name;
        std::string fault;  // empty: saved under the code in capitals
        bool of_code = true;  // the fault is the code's: the change of code refuses it too
    };
    const std::string too_long = "The account code ÄÖÜ€ÄÖÜ€Ä is longer than 8 characters.";
    // Length counts characters, not bytes: ÄÖÜ€ÄÖÜ€ is 8 characters in 18 bytes and fits, and one
    // more ä does not. The cases with a nul pass their length to std::string, since a plain
    // literal would end at the nul and leave a text that is accepted.
    const std::vector<Case> cases = {
        {"äöü€", "Umlaut", ""},
        {"ÄÖÜ€ÄÖÜ€", "Eight of two and three bytes", ""},
        {"\xF0\x9F\x98\x80\xF0\x9F\x8D\x8E", "Two of four bytes", ""},
        {"ABCDEFGHI", "Nine", "The account code ABCDEFGHI is longer than 8 characters."},
        {"äöü€äöü€ä", "Nine", too_long},
        {std::string("AB\0C", 4), "Nul", account_text::code_control},
        {"AB\tC", "Tab", account_text::code_control},
        {"AB\x7F", "Delete", account_text::code_control},
        {"AB\xC2\x85", "Next line", account_text::code_control},
        {"AB\xFF", "Not UTF-8", "The account code holds a character that is not valid text (character 3)."},
        {"LONGNAME", std::string(500, 'N'), "The name can be at most 40 characters long.", false},
        {"BADNAME", "Caf\xE9", "The name holds a character that is not valid text (character 4).", false},
        {"NULNAME", std::string("Caf\0e", 5), "The name can not hold a control character.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = snapshot({"sl_ac", "ac_st"});
        const Result<std::string> made = sl_save_customer(book(), customer(c.code, c.name));
        if (c.fault.empty()) {
            ASSERT_TRUE(made) << made.reason();
            EXPECT_EQ(sl_read_customer(book(), *made)->accno, text::upper(c.code));
            EXPECT_EQ(sl_acode_exact(book(), text::upper(c.code)), *made);
            // The code was just saved for another customer, so moving the first one to it is
            // refused. It is passed as typed, so äöü€ must be recognised as the stored ÄÖÜ€.
            EXPECT_EQ(sl_change_customer_code(book(), *first, c.code).reason(), account_text::code_used);
            continue;
        }
        EXPECT_FALSE(made);
        EXPECT_NE(made.reason().find(c.fault), std::string::npos) << made.reason();
        if (c.of_code) {
            const Result<bool> changed = sl_change_customer_code(book(), *first, c.code);
            EXPECT_FALSE(changed);
            EXPECT_NE(changed.reason().find(c.fault), std::string::npos) << changed.reason();
        }
        // The snapshot was taken before both calls, so it covers the refused save and the refused
        // change of code together.
        EXPECT_EQ(snapshot({"sl_ac", "ac_st"}), before);
    }
    // A change to a code of eight characters and sixteen bytes.
    ASSERT_TRUE(sl_change_customer_code(book(), *first, "€€AB€€CD")) << "change";
    EXPECT_EQ(sl_read_customer(book(), *first)->accno, "€€AB€€CD");
}

TEST_F(AccountEngineTest, TwoWritersCannotBothTakeOneVisibleCode) {
    // The second writer checked before the first saved; its save checks again.
    db::DataSession other(environment());
    // The same book through a session of its own, as a second user would have it.
    const frame::Book second = book().over(other);
    ASSERT_FALSE(sl_check_customer(second, customer("SAME01", "Second"), true));
    ASSERT_TRUE(sl_save_customer(book(), customer("SAME01", "First")));
    const Result<std::string> r = sl_save_customer(second, customer("SAME01", "Second"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), account_text::code_used);
}

}  // namespace
}  // namespace acc::sales
