// The company list's one writer: a refused write or delete (no such company, its
// record held elsewhere) leaves the list as it was, a record the caller holds is written
// under the caller's lock, which the caller keeps, and one the caller does not hold is
// locked for the write and given back.
#include <gtest/gtest.h>

#include <functional>

#include "data/tables_company.h"
#include "frame/company/company_rows.h"
#include "frame/startup/company_open.h"
#include "platform/sys/text.h"
#include "support/book_fixture.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

class CompanyRowsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_company_tables();
        create("sys_co");
        ds = std::make_unique<db::DataSession>(app->environment());
        for (const char* code : {"DEMO", "HELD"})
            ASSERT_TRUE(add_company_row(book(), code, Date::from_ymd(2024, 5, 3), {{"co_name", Value(std::string(code) + " Ltd")}}));
        other = std::make_unique<db::DataSession>(app->environment());
        ASSERT_TRUE(seek(other->open("sys_co"), "HELD").lock_record());
    }
    void TearDown() override {
        other.reset();
        ds.reset();
        app->release_all();
        FrameTest::TearDown();
    }
    Book book() { return app->book(*ds); }
    static db::Cursor& seek(db::Cursor& co, const char* code) {
        co.set_order(data::sys_co::by_company);
        EXPECT_TRUE(co.seek_exact(text::pad_right(code, 8))) << code;
        return co;
    }
    std::string name_of(const char* code) {
        db::DataSession r(app->environment());
        return text::trim(seek(r.open("sys_co"), code).text("co_name"));
    }
    std::string rows() { return acc::testing::table_snapshot(app->environment(), {"sys_co"}); }

    std::unique_ptr<db::DataSession> ds, other;
};

TEST_F(CompanyRowsTest, RefusedCallsLeaveTheCompanyListAsItWas) {
    const CompanyRowRules rules{.held = "held", .gone = "gone"};
    const std::vector<db::Assignment> renamed = {{"co_name", Value("Renamed")}};
    struct Case {
        const char* what;
        std::function<std::string()> call;  // the refusal's reason
        std::string reason;
    };
    const Case cases[] = {
        {"a company not there written", [&] { return set_company_row(book(), "NONE", renamed, rules).reason(); }, "gone"},
        {"a held company written", [&] { return set_company_row(book(), "HELD", renamed, rules).reason(); }, "held"},
        {"a company not there deleted", [&] { return delete_company_row(book(), "NONE", rules).reason(); }, "gone"},
        {"a held company deleted", [&] { return delete_company_row(book(), "HELD", rules).reason(); }, "held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = rows();
        EXPECT_EQ(c.call(), c.reason);
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(CompanyRowsTest, TheCallersHoldIsKeptAndALockTakenIsGivenBack) {
    db::Cursor& mine = seek(ds->open("sys_co"), "DEMO");
    ASSERT_TRUE(mine.lock_record());
    const int64_t demo = mine.recno();
    ASSERT_TRUE(set_company_row(book(), "DEMO", {{"co_name", Value("Demo Trading")}}));
    EXPECT_EQ(name_of("DEMO"), "Demo Trading");
    EXPECT_EQ(mine.locked_record(), demo);
    mine.unlock_record();

    // Not held by the caller: locked for the write, then free for another session.
    ASSERT_TRUE(set_company_row(book(), "DEMO", {{"co_name", Value("Demo Again")}}));
    EXPECT_EQ(name_of("DEMO"), "Demo Again");
    db::DataSession third(app->environment());
    EXPECT_TRUE(seek(third.open("sys_co"), "DEMO").lock_record());
}

}  // namespace
}  // namespace acc::frame::testing
