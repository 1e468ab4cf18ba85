// The writes of the code table as engine calls: a save, delete or change of code that is
// refused writes nothing (the code table, the diary and the company record are as they
// were), and the calls that go through write what the code windows wrote.
#include <gtest/gtest.h>

#include "company/codes/code_store.h"
#include "support/company_test_fixture.h"
#include "support/ledger_check.h"

namespace acc::company::testing {
namespace {

using acc::testing::table_rows;

// The tests call the code store directly with a book taken from a session, without opening a
// window. A refusal is checked by comparing whole tables before and after the call, and a success
// by reading single fields back. Three codes are ready for use: a department and two currencies,
// with GBP as the base.
class CodeStoreTest : public CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        for (const char* t : {"ac_cd", "nl_bu", "nl_th", "ac_st", "ac_dr"}) create(t);
        {
            db::DataSession ds(app->environment());
            db::Cursor& st = ds.open("ac_st");
            // The settings table is filled with 234 zero rows. The block around it closes this
            // session before the company is added.
            for (int i = 1; i <= 234; ++i) st.append({{"st_num", Value(Decimal(0))}});
        }
        add_company("DEMO", "Demo Limited");
        change_company(*app, [&](CompanyContext& c) {
            c.app_ledger = "DEMO";
            c.app_currency = "GBP";
        });
        sales_ = add_code("D", "SALES", "Sales office");
        gbp_ = add_code("C", "GBP", "Pound Sterling", Decimal(1));
        // Rates are relative to the base currency: GBP stands at 1 and USD at 1.25, the figures
        // that the change of base further down works from.
        usd_ = add_code("C", "USD", "US Dollar", Decimal::parse("1.25"));
    }
    // Returns the record number, which is how the store's calls name an existing code. Without a
    // value the rate is zero, which is enough for a department.
    int64_t add_code(const std::string& type, const std::string& code, const std::string& desc, Decimal value = {}) {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        cd.append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}, {"cd_value", Value(value)}});
        return cd.recno();
    }
    void add_row(const char* table, std::vector<db::Assignment> values) {
        db::DataSession ds(app->environment());
        ds.open(table).append(values);
    }
    // A snapshot of the codes, the diary and the company record. Two equal snapshots mean that a
    // refused call left no trace in any of the three tables.
    std::vector<std::string> rows() { return table_rows(app->environment(), {"ac_cd", "ac_dr", "sys_co"}); }
    // Opens a new session for each read, so it does not depend on the position of a cursor held by
    // the test. A record that can not be reached gives "<gone>", which no expected value matches.
    std::string field(int64_t recno, const char* name) {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        if (!cd.go(recno)) return "<gone>";
        const Value& v = cd.get(name);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }

    int64_t sales_ = 0, gbp_ = 0, usd_ = 0;
    // The caller supplies the wording for a duplicate code, and the store hands it back as the
    // reason.
    const std::string in_use_ = "Department code already in use, please use another.  ";
};

TEST_F(CodeStoreTest, RefusedWritesLeaveTheTablesAsTheyWere) {
    // This budget makes SALES a code in use, and so blocks both its deletion and its change below.
    add_row("nl_bu", {{"bu_dcode", Value("SALES")}});
    const int64_t gone = add_code("D", "OLD", "Gone meanwhile");
    {
        db::DataSession ds(app->environment());
        db::Cursor& cd = ds.open("ac_cd");
        cd.go(gone);
        cd.delete_record();
    }
    // Taken after the budget row and the deletion, so that this preparation does not count as a
    // difference.
    const auto before = rows();
    db::DataSession ds(app->environment());
    const frame::Book book = app->book(ds);

    // Record number 0 asks for a new code, and SALES already exists as a department, so the save
    // is refused with the given text.
    CodeSave taken{"D", "SALES", 0, {{"cd_desc", Value("Twice")}}, std::nullopt};
    EXPECT_EQ(save_code(book, taken, in_use_).reason(), in_use_);
    // A rate change of a record another session deleted writes no diary entry either.
    CodeSave vanished{"C", "OLD", gone, {{"cd_value", Value(Decimal(2))}}, CodeDiaryNote{"Currency: OLD", ""}};
    EXPECT_FALSE(save_code(book, vanished, in_use_));
    // The list names the table and field to search for the code. A match there refuses the
    // deletion and puts the name of that table in the message.
    EXPECT_EQ(delete_code(book, sales_, {{"nl_bu", "bu_dcode"}}, "department").reason(),
              "This department code is in use (Budgets) and can not be deleted.  ");
    EXPECT_EQ(change_code(book, sales_, "D", "SHOP", {{"nl_bu", "bu_dcode"}}, "department", in_use_).reason(),
              "This department code is in use (Budgets) and can not be changed.  ");
    // The new code is given in small letters and still collides with USD, so the comparison is
    // made on capitals. The list of uses is empty, which leaves the duplicate as the reason for
    // refusal.
    EXPECT_EQ(change_code(book, gbp_, "C", "usd", {}, "currency", "Currency code already in use").reason(),
              "Currency code already in use");
    EXPECT_FALSE(delete_code(book, gone, {}, "department"));
    EXPECT_EQ(rows(), before);
}

TEST_F(CodeStoreTest, SaveStampsTheCodeAndWritesItsDiaryNoteWithIt) {
    db::DataSession ds(app->environment());
    const frame::Book book = app->book(ds);
    // On success the result holds the number of the new record, which the checks below use to read
    // it back.
    const auto added = save_code(book, CodeSave{"D", "SHOP", 0, {{"cd_desc", Value("Shop")}}, std::nullopt}, in_use_);
    ASSERT_TRUE(added) << added.reason();
    EXPECT_EQ(field(*added, "cd_code"), "SHOP");
    EXPECT_EQ(field(*added, "cd_cwho"), "TEST");
    EXPECT_EQ(field(*added, "cd_ctime"), "10:00:00");

    // The text is built from the code and both rates, and is passed along with the save so that
    // the diary entry and the new rate are written by one call.
    const std::string brief = rate_change_brief("USD", Decimal::parse("1.25"), Decimal::parse("1.3"));
    const auto saved =
        save_code(book, CodeSave{"C", "USD", usd_, {{"cd_value", Value(Decimal::parse("1.3"))}}, CodeDiaryNote{brief, "US Dollar"}},
                  in_use_);
    ASSERT_TRUE(saved) << saved.reason();
    // Saving an existing code keeps its record number. The user is now stamped in cd_ewho, where
    // the new code above had cd_cwho.
    EXPECT_EQ(*saved, usd_);
    EXPECT_EQ(field(usd_, "cd_value"), "1.3000000");
    EXPECT_EQ(field(usd_, "cd_ewho"), "TEST");
    db::DataSession check(app->environment());
    db::Cursor& dr = check.open("ac_dr");
    // One entry after two saves: the new department was given no note and wrote none.
    ASSERT_EQ(dr.count(), 1);
    dr.go_top();
    EXPECT_EQ(text::trim(dr.text("dr_brief")), "Currency: USD changed from 1.2500000 to 1.3000000");
    EXPECT_EQ(text::trim(dr.text("dr_dcode")), "USD");
}

TEST_F(CodeStoreTest, ChangeCodeRenamesTheRecordAndNotesIt) {
    db::DataSession ds(app->environment());
    // The same list of uses is given as in the refusal test, but there is no budget here, so the
    // change goes through. The code is stored in capitals.
    const auto done = change_code(app->book(ds), sales_, "D", "shop", {{"nl_bu", "bu_dcode"}}, "department", in_use_);
    ASSERT_TRUE(done) << done.reason();
    EXPECT_EQ(field(sales_, "cd_code"), "SHOP");
    // The first 62 characters are exactly this sentence; whatever follows it in the field is not
    // compared.
    EXPECT_EQ(field(sales_, "cd_text").substr(0, 62), "Code changed from SALES to SHOP on 14/03/2025 at 10:00 by TEST");
}

TEST_F(CodeStoreTest, BaseCurrencyIsRefusedWithPostingsAndOtherwiseRestatesEveryRate) {
    db::DataSession ds(app->environment());
    const frame::Book book = app->book(ds);
    // Four letters are too many, so the call is refused even though the company has no postings
    // yet.
    EXPECT_EQ(set_base_currency(book, "EURO").reason(),
              "Only a currency with a code of up to three letters can be the base currency.  ");
    // A single posting is enough to block the change of base, and the snapshot shows that neither
    // rates nor company record were touched.
    add_row("nl_th", {{"th_ntran", Value("1")}});
    auto before = rows();
    EXPECT_EQ(set_base_currency(book, "USD").reason(),
              "The base currency can not be changed while the company has postings.  ");
    EXPECT_EQ(rows(), before);
    {
        db::DataSession other(app->environment());
        db::Cursor& th = other.open("nl_th");
        th.go_top();
        // Once deleted, the posting no longer counts, which clears the way for the remaining
        // calls.
        th.delete_record();
    }

    {
        // Another session holding the company record: no rate is restated.
        db::DataSession other(app->environment());
        db::Cursor& co = other.open("sys_co");
        ASSERT_TRUE(co.seek_exact(text::pad_right("DEMO", 8)));
        // The lock belongs to the other session and lasts until this block ends. The call that
        // succeeds below therefore has to stand outside it.
        ASSERT_TRUE(co.lock_record());
        before = rows();
        EXPECT_EQ(set_base_currency(book, "USD").reason(),
                  "The record of this company/organization is locked by another user.  ");
        EXPECT_EQ(rows(), before);
    }

    // The rates are divided by the old rate of the new base: USD becomes 1.25 / 1.25 = 1 and GBP
    // becomes 1 / 1.25 = 0.8.
    const auto set = set_base_currency(book, "USD");
    ASSERT_TRUE(set) << set.reason();
    EXPECT_EQ(set->name, "US Dollar");
    EXPECT_EQ(field(usd_, "cd_value"), "1.0000000");
    EXPECT_EQ(field(gbp_, "cd_value"), "0.8000000");
    db::DataSession check(app->environment());
    // The diary was empty before, as the refused calls wrote nothing, so both entries come from
    // this one change.
    EXPECT_EQ(check.open("ac_dr").count(), 2);
    db::Cursor& co = check.open("sys_co");
    ASSERT_TRUE(co.seek_exact(text::pad_right("DEMO", 8)));
    // The company record has to carry the new code and name as well, or it would disagree with the
    // restated rates.
    EXPECT_EQ(text::trim(co.text("co_cu_code")), "USD");
    EXPECT_EQ(text::trim(co.text("co_cu_name")), "US Dollar");
}

}  // namespace
}  // namespace acc::company::testing
