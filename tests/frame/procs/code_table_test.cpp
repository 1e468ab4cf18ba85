// The code table's one writer: each refused call leaves the table as it was (a code
// taken, a row gone, a row another session holds), the calls that go through stamp and
// note what they wrote, and a call inside the caller's transaction goes with it.
#include <gtest/gtest.h>

#include <functional>

#include "data/tables.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/code_table.h"
#include "frame/startup/company_open.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "support/book_fixture.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

// Checks the calls that add, change, recode and delete rows of ac_cd, both when they are refused
// and when they go through. The fixture seeds three rows and keeps a second session's lock on one
// of them for the whole test. Calls work through a book over the session ds, while field and rows
// read through sessions of their own. Refusals and rollbacks are judged by comparing snapshots of
// the whole table, and successful writes field by field.
class CodeTableTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_company_tables();
        data::declare_all_tables();
        create("ac_cd");
        ds = std::make_unique<db::DataSession>(app->environment());
        // The fixed time appears word for word in the recode notes, as 14/03/2025 at 10:00.
        app->program.clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 10 * 3600); };
        // Record numbers are kept because they stay the same while a recode changes the code, so a
        // test can follow one row throughout.
        sales = add("D", "SALES", "Sales office");
        shop = add("D", "SHOP", "Shop");
        // The code is stored with its three leading blanks, and later lookups by key must spell it
        // the same way.
        held = add("N", "   10", "Held elsewhere");
        other = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& cd = other->open("ac_cd");
        // The lock lasts until TearDown resets this session, so the row counts as held in each
        // test.
        ASSERT_TRUE(cd.go(held) && cd.lock_record());
    }
    void TearDown() override {
        // Both sessions end before the app releases its connections, and the base fixture comes
        // last.
        other.reset();
        ds.reset();
        app->release_all();
        FrameTest::TearDown();
    }
    // Appends directly with three fields and no stamp, so a stamp found later on a seeded row was
    // put there by the call under test.
    int64_t add(const char* type, const char* code, const char* desc) {
        db::DataSession w(app->environment());
        db::Cursor& cd = w.open("ac_cd");
        cd.append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}});
        return cd.recno();
    }
    Book book() { return app->book(*ds); }
    // A deleted row gives "<gone>", which keeps it apart from a row whose field is empty. Text
    // comes back trimmed, other kinds in their display form.
    std::string field(int64_t recno, const char* name) {
        db::DataSession r(app->environment());
        db::Cursor& cd = r.open("ac_cd");
        if (!cd.go(recno)) return "<gone>";
        const Value& v = cd.get(name);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
    std::string rows() { return acc::testing::table_snapshot(app->environment(), {"ac_cd"}); }

    std::unique_ptr<db::DataSession> ds, other;
    int64_t sales = 0, shop = 0, held = 0;
};

TEST_F(CodeTableTest, RefusedCallsLeaveTheCodeTableAsItWas) {
    // Setting held makes a locked row a refusal with that text; plain leaves it out and covers
    // only a row that is not there.
    const CodeRules once{.held = "Could not lock this report code record.", .gone = "Could not locate this report group?  "};
    const CodeRules plain{.gone = "This code no longer exists.  "};
    const std::vector<db::Assignment> desc = {{"cd_desc", Value("Changed")}};
    struct Case {
        const char* what;
        std::function<std::string()> call;  // the refusal's reason
        std::string reason;
    };
    // The calls are stored as functions so that each runs inside the loop, between its two
    // snapshots. For recode, lower-case "shop" collides with SHOP, and a blank code and a
    // nine-letter one are refused with the same reason as a code in use.
    const Case cases[] = {
        {"a new code taken",
         [&] { return add_code(book(), "D", "SALES", desc, CodeStamp::created, std::string("in use")).reason(); },
         "in use"},
        {"fields of a row not there", [&] { return set_code_fields(book(), code_key("D", "NONE"), desc, plain).reason(); },
         plain.gone},
        {"fields of a record not there", [&] { return set_code_fields(book(), code_record(999), desc, plain).reason(); },
         plain.gone},
        {"fields of a row held", [&] { return set_code_fields(book(), code_record(held), desc, once).reason(); },
         *once.held},
        {"a held row put", [&] { return put_code(book(), "N", "   10", desc, once).reason(); }, *once.held},
        {"a row not there deleted", [&] { return delete_code(book(), code_key("D", "NONE"), plain).reason(); }, plain.gone},
        {"a held row deleted", [&] { return delete_code(book(), code_key("N", "   10"), once).reason(); }, *once.held},
        {"recoded to a code taken", [&] { return recode(book(), code_key("D", "SALES"), "shop", "in use", plain).reason(); },
         "in use"},
        {"recoded to nothing", [&] { return recode(book(), code_record(sales), "  ", "in use", plain).reason(); }, "in use"},
        {"recoded to too long", [&] { return recode(book(), code_record(sales), "ABCDEFGHI", "in use", plain).reason(); },
         "in use"},
        {"a row not there recoded", [&] { return recode(book(), code_key("D", "NONE"), "NEW", "in use", plain).reason(); },
         plain.gone},
        {"a held row recoded", [&] { return recode(book(), code_record(held), "20", "in use", once).reason(); },
         *once.held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a call that did change the table is reported under its own
        // name.
        const std::string before = rows();
        EXPECT_EQ(c.call(), c.reason);
        EXPECT_EQ(rows(), before);
    }
    // Without the rule of one attempt the held row is written all the same: the
    // transaction alone keeps the write whole.
    EXPECT_TRUE(set_code_fields(book(), code_record(held), desc, plain));
    // The other session still has its lock at this point; the write went through regardless.
    EXPECT_EQ(field(held, "cd_desc"), "Changed");
}

TEST_F(CodeTableTest, WritesStampTheRowAndARecodeNotesIt) {
    const auto added = add_code(book(), "D", "STORE", {{"cd_desc", Value("Store")}}, CodeStamp::created, std::string("in use"));
    ASSERT_TRUE(added) << added.reason();
    // A successful result carries the record number of the new row. Creation fills the cd_cwho and
    // cd_cdate stamps and leaves the editing stamp cd_ewho empty.
    EXPECT_EQ(field(*added, "cd_cwho"), "TEST");
    EXPECT_FALSE(field(*added, "cd_cdate").empty());
    EXPECT_EQ(field(*added, "cd_ewho"), "");

    // put_code changes the row that is there and appends the one that is not.
    const auto changed = put_code(book(), "D", "SHOP", {{"cd_desc", Value("Corner shop")}}, {.stamp = CodeStamp::edited});
    ASSERT_TRUE(changed);
    // The number returned is that of the seeded row, so it was changed in place and no second SHOP
    // was added.
    EXPECT_EQ(*changed, shop);
    EXPECT_EQ(field(shop, "cd_desc"), "Corner shop");
    EXPECT_EQ(field(shop, "cd_ewho"), "TEST");
    const auto appended = put_code(book(), "B", "BUDGET", {{"cd_desc", Value("Budget")}}, {.stamp = CodeStamp::edited});
    ASSERT_TRUE(appended);
    EXPECT_EQ(field(*appended, "cd_type"), "B");
    EXPECT_EQ(field(*appended, "cd_cwho"), "TEST");  // a new row takes the creation stamp
    EXPECT_EQ(field(*appended, "cd_ewho"), "");

    // The new code is trimmed and put in capitals before it is stored: " office " becomes OFFICE.
    ASSERT_TRUE(recode(book(), code_record(sales), " office ", "in use"));
    EXPECT_EQ(field(sales, "cd_code"), "OFFICE");
    // The row is now looked up by the code it was just given, which shows that the first recode
    // moved its key too.
    ASSERT_TRUE(recode(book(), code_key("D", "OFFICE"), "desk", "in use"));
    EXPECT_EQ(field(sales, "cd_code"), "DESK");
    const std::string notes = field(sales, "cd_text");
    EXPECT_EQ(notes.find("Code changed from SALES to OFFICE on 14/03/2025 at 10:00 by TEST\r"), 0u) << notes;
    // The second note follows the first, and the carriage return before it shows that it starts on
    // a line of its own.
    EXPECT_NE(notes.find("\rCode changed from OFFICE to DESK on 14/03/2025 at 10:00 by TEST\r"), std::string::npos) << notes;

    ASSERT_TRUE(delete_code(book(), code_key("D", "DESK")));
    // The row found as DESK is the original sales record, so looking it up by its number now finds
    // nothing.
    EXPECT_EQ(field(sales, "cd_code"), "<gone>");
}

TEST_F(CodeTableTest, ACallInTheCallersTransactionGoesWithIt) {
    const std::string before = rows();
    {
        // Opened on the database that holds ac_cd for the session behind book(), so the calls
        // below join this transaction.
        db::Transaction tx(ds->database_of("ac_cd"));
        ASSERT_TRUE(add_code(book(), "D", "STORE", {}, CodeStamp::created, std::string("in use")));
        ASSERT_TRUE(set_code_fields(book(), code_record(shop), {{"cd_desc", Value("Kiosk")}}));
        // With this there is one append, one change and one delete, and all three report success
        // before the block ends without a commit.
        ASSERT_TRUE(delete_code(book(), code_record(sales)));
        // Rolled back: the caller met a refusal of its own after the calls.
    }
    EXPECT_EQ(rows(), before);
}

}  // namespace
}  // namespace acc::frame::testing
