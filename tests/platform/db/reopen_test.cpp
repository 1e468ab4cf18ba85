// Tables closed and opened again: the work area takes the statements the last one left
// with the connection, and reads what the table holds now.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>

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

// A table just opened stands on its top record in its first order; the record is read when
// the work area is first used on it, so a seek or go straight after the opening reads
// nothing else. Whatever comes first shows what standing on the top record shows.
TEST_F(DbTest, ATableJustOpenedStandsOnItsTopRecordWhenFirstUsed) {
    {
        Cursor& c = ds->open("tp_pa");
        // Order 2 (by name) runs P002 P004 P003 P001.
        for (auto [code, name] : {std::pair{"P001", "Delta"}, {"P002", "Alpha"}, {"P003", "Charlie"}, {"P004", "Bravo"}})
            c.append({{"pa_code", code}, {"pa_name", name}});
        ds->close("tp_pa");
    }
    struct Case {
        const char* what;
        std::function<std::string(Cursor&)> use;
        std::string shows;
        uint64_t reads;  // records read from the table, the opening's included
    };
    auto at = [](Cursor& c) {
        return c.eof() ? std::string("eof") : std::to_string(c.recno()) + " " + c.trimmed("pa_code");
    };
    const std::vector<Case> cases = {
        {"where it stands", [&](Cursor& c) { return at(c) + (c.bof() ? " bof" : ""); }, "1 P001", 1},
        {"a field", [](Cursor& c) { return c.trimmed("pa_name"); }, "Delta", 1},
        {"another order, then back one", [&](Cursor& c) { c.set_order(2); c.skip(-1); return at(c); }, "3 P003", 4},
        {"another order descending, then on", [&](Cursor& c) { c.set_order(2, true); c.skip(); return at(c); },
         "3 P003", 4},
        {"a seek", [&](Cursor& c) { c.set_order(2); c.seek("BRAVO"); return at(c); }, "4 P004", 1},
        {"a go", [&](Cursor& c) { c.go(3); return at(c); }, "3 P003", 1},
        {"a walk told how far", [&](Cursor& c) { c.expect_records(3); c.skip(); return at(c); }, "2 P002", 4},
        {"the rest scanned", [](Cursor& c) {
             std::string seen;
             c.scan_rest([&](Cursor& r) { seen += r.trimmed("pa_code") + " "; return true; });
             return seen;
         }, "P001 P002 P003 P004 ", 4},
        {"another session's write first", [&](Cursor& c) {
             DataSession other(*env);
             Cursor& o = other.open("tp_pa");
             o.seek_exact("P001");
             o.replace("pa_name", "Changed");
             return c.trimmed("pa_name");
         }, "Changed", 1},
        {"a write", [&](Cursor& c) { c.replace("pa_name", "Echo"); c.go(1); return c.trimmed("pa_name"); }, "Echo", 2},
        {"a lock", [](Cursor& c) {
             const bool held = c.lock_record();
             return std::to_string(held) + " " + std::to_string(c.locked_record());
         }, "1 1", 1},
        {"its place kept and given back", [&](Cursor& c) {
             const Cursor::Place p = c.place();
             c.seek("P004");
             c.put_back(p, Cursor::PutBack::now);
             return at(c);
         }, "1 P001", 2},
        // Last: the top record goes.
        {"a deletion, then on", [&](Cursor& c) { c.delete_record(); c.skip(); return at(c); }, "2 P002", 4},
    };
    for (const Case& k : cases) {
        Cursor& c = ds->open("tp_pa");
        EXPECT_EQ(c.records_read(), 0u) << k.what;
        EXPECT_EQ(k.use(c), k.shows) << k.what;
        EXPECT_EQ(c.records_read(), k.reads) << k.what;
        ds->close("tp_pa");
        Cursor& d = ds->open("tp_pa");
        if (d.trimmed("pa_name") != "Delta" && std::string_view(k.what) != "a deletion, then on")
            d.replace("pa_name", "Delta");
        ds->close("tp_pa");
    }
    EXPECT_EQ(at(ds->open("tp_pa")), "2 P002") << "the deletion was written";
}

TEST_F(DbTest, AnEmptyTableJustOpenedIsAtBothEnds) {
    Cursor& c = ds->open("tp_pa");
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.recno(), 0);
    EXPECT_FALSE(c.skip());
    c.append({{"pa_code", "P001"}});
    ds->close("tp_pa");
    Cursor& d = ds->open("tp_pa");
    d.set_order(0);
    EXPECT_EQ(d.recno(), 1);
    EXPECT_FALSE(d.eof());
    EXPECT_FALSE(d.bof());
}

}  // namespace
}  // namespace acc::db::testing
