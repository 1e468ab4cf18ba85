// Tables closed and opened again: the work area takes the statements the last one left
// with the connection, and reads what the table holds now.
#include <gtest/gtest.h>

#include "support/db_fixture.h"

namespace acc::db::testing {
namespace {

// Every code in order 1, walking from the top.
std::string walk(Cursor& c) {
    std::string codes;
    for (c.go_top(); !c.eof(); c.skip()) codes += c.trimmed("pa_code") + " ";
    return codes;
}

TEST_F(DbTest, AReopenedTableReadsWhatWasWrittenAndRepackedSinceItClosed) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 4);
    c.set_order(2);
    ASSERT_TRUE(c.seek("PART 3"));
    ds->close("tp_pa");

    // Another session changes the table and packs it while no work area of this one has it.
    {
        DataSession other(*env);
        other.exclusive = true;
        Cursor& o = other.open("tp_pa");
        ASSERT_TRUE(o.seek_exact("P002"));
        o.delete_record();
        o.append({{"pa_code", "P000"}, {"pa_name", "Part 0"}});
        o.pack();
        o.reindex();
    }

    for (int round = 0; round < 2; ++round) {
        Cursor& d = ds->open("tp_pa");
        EXPECT_EQ(d.trimmed("pa_code"), "P000") << "opened on its top record";
        EXPECT_EQ(walk(d), "P000 P001 P003 P004 ");
        d.set_order(2);
        EXPECT_TRUE(d.seek("PART 3"));
        EXPECT_EQ(d.trimmed("pa_code"), "P003");
        EXPECT_FALSE(d.seek_exact("P002"));
        ds->close("tp_pa");
    }
}

TEST_F(DbTest, TwoWorkAreasOfOneTableOpenedAfterACloseEachReadOnTheirOwn) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    walk(c);
    ds->close("tp_pa");
    Cursor& a = ds->open_as("tp_pa", "a");
    Cursor& b = ds->open_as("tp_pa", "b");
    ASSERT_TRUE(a.seek_exact("P002"));
    ASSERT_TRUE(b.seek_exact("P004"));
    a.skip();
    EXPECT_EQ(a.trimmed("pa_code"), "P003");
    EXPECT_EQ(b.trimmed("pa_code"), "P004");
    EXPECT_EQ(walk(b), "P001 P002 P003 P004 P005 ");
    EXPECT_EQ(a.trimmed("pa_code"), "P003");
}

}  // namespace
}  // namespace acc::db::testing
