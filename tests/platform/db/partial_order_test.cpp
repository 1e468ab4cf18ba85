// Orders that hold only the records meeting a fixed condition on a field: every read in
// such an order sees those records alone, writes move records in and out of it, and a
// data set whose order held every record has it built anew when the layout gains one.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/db/aggregate.h"
#include "support/db_fixture.h"
#include "platform/sys/text.h"

namespace acc::db::testing {
namespace {

// "tp_ho": a code and a quantity; order 1 by code holds every record, order 2 (by code
// too) only those whose quantity is above 0.
TableDef holding_notation(bool partial) {
    TableDef def{.code = "tp_ho", .field_notation = "ho_code C(4); ho_qty N(8,2)", .index_keys = {"ho_code", "ho_code"}};
    if (partial) {
        def.version = 2;
        def.partial_orders = {{.order = 2, .field = "ho_qty", .compare = OrderCondition::above, .value = Decimal(0)}};
    }
    return def;
}
const TableDef& holding_layout(bool partial) { return Layouts::instance().declare(holding_notation(partial)); }

class PartialOrderTest : public DbTest {
protected:
    Cursor& open_holding(bool partial) {
        holding_layout(partial);
        return ds->open("tp_ho");
    }
    // What each kind of read in the cursor's order gives, as codes.
    static std::string walk(Cursor& c, int order, bool descending = false) {
        c.set_order(order, descending);
        std::string v;
        for (bool ok = c.go_top(); ok; ok = c.skip(1)) v += c.trimmed("ho_code");
        c.set_order(order);
        return v;
    }
    static std::string scanned(Cursor& c) {
        std::string v;
        c.scan("", [&](Cursor& r) {
            v += r.trimmed("ho_code");
            return true;
        });
        return v;
    }
    static std::string ranged(Cursor& c, bool falling) {
        std::string v;
        c.scan_range_fields("", "", {"ho_code"}, [&](int64_t, const std::vector<Value>& f) {
            v += text::rtrim(f[0].text());
            return true;
        }, falling);
        return v;
    }
    static std::string keyed(Cursor& c, const std::vector<std::string>& keys) {
        std::string v;
        c.read_keys_fields(keys, {"ho_code"}, [&](int64_t, const std::vector<Value>& f) {
            v += text::rtrim(f[0].text());
            return true;
        });
        return v;
    }
};

TEST_F(PartialOrderTest, EveryReadInTheOrderSeesOnlyTheRecordsItHolds) {
    env->database(Folder::Data).create_table(holding_layout(true));
    Cursor& c = open_holding(true);
    for (const auto& [code, qty] : std::vector<std::pair<const char*, const char*>>{
             {"A", "1"}, {"B", "0"}, {"C", "2.5"}, {"D", "-1"}, {"E", "0.01"}, {"F", "3"}})
        c.append({{"ho_code", code}, {"ho_qty", Decimal::parse(qty)}});
    c.set_order(2);
    ASSERT_TRUE(c.seek_exact("F   "));
    c.delete_record();

    EXPECT_EQ(walk(c, 2), "ACE");
    EXPECT_EQ(walk(c, 2, true), "ECA");
    EXPECT_EQ(scanned(c), "ACE");
    EXPECT_EQ(ranged(c, false), "ACE");
    EXPECT_EQ(ranged(c, true), "ECA");
    EXPECT_EQ(keyed(c, {"A   ", "B   ", "D   ", "E   "}), "AE");
    EXPECT_FALSE(c.seek("B"));
    EXPECT_EQ(c.trimmed("ho_code"), "C");  // a miss lands on the next record it holds
    EXPECT_EQ(walk(c, 1), "ABCDE");
    // Totals over the order count and sum only the records it holds.
    c.set_order(2);
    std::vector<Totals> held = aggregate_range(c, "", "", {Tally::count_of(), Tally::sum_of("ho_qty")});
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0][0].to_string(), "3");
    EXPECT_EQ(held[0][1], Decimal::parse("3.51"));
    c.set_order(1);
    std::vector<Totals> all = aggregate_range(c, "", "", {Tally::count_of(), Tally::sum_of("ho_qty")});
    EXPECT_EQ(all[0][0].to_string(), "5");
    EXPECT_EQ(all[0][1], Decimal::parse("2.51"));

    // A write takes a record into the order or out of it.
    c.set_order(2);
    ASSERT_TRUE(c.seek_exact("A   "));
    c.replace("ho_qty", Decimal(0));
    c.set_order(1);
    ASSERT_TRUE(c.seek_exact("D   "));
    c.replace("ho_qty", Decimal(4));
    EXPECT_EQ(walk(c, 2), "CDE");
    EXPECT_EQ(scanned(c), "CDE");

    EXPECT_EQ(index_sql(c.database(), "tp_ho_1").find("WHERE"), std::string::npos);
    EXPECT_NE(index_sql(c.database(), "tp_ho_2").find("WHERE \"ho_qty\">0"), std::string::npos);
}

TEST_F(PartialOrderTest, ADataSetWhoseOrderHeldEveryRecordHasItBuiltAnew) {
    env->database(Folder::Data).create_table(holding_layout(false));
    {
        Cursor& c = open_holding(false);
        c.append({{"ho_code", "B"}, {"ho_qty", Decimal(2)}});
        c.append({{"ho_code", "A"}, {"ho_qty", Decimal(0)}});
        c.append({{"ho_code", "C"}, {"ho_qty", Decimal(1)}});
        EXPECT_EQ(walk(c, 2), "ABC");
        ds->close("tp_ho");
    }
    ds.reset();
    env = std::make_unique<Environment>(Folders{dir, dir, dir});
    ds = std::make_unique<DataSession>(*env);
    Cursor& c = open_holding(true);
    EXPECT_NE(index_sql(c.database(), "tp_ho_2").find("WHERE"), std::string::npos);
    EXPECT_EQ(walk(c, 2), "BC");
    EXPECT_EQ(walk(c, 1), "ABC");
}

TEST(PartialOrderLayoutTest, AConditionThatCannotStandIsRefusedNamingTheTable) {
    struct Case {
        OrderCondition condition;
        const char* says;
    };
    const Case cases[] = {
        {{.order = 3, .field = "ho_qty"}, "order 3"},
        {{.order = 0, .field = "ho_qty"}, "order 0"},
        {{.order = 1, .field = "ho_none"}, "ho_none"},
        {{.order = 1, .field = "ho_code"}, "not a number field"},
        {{.order = 1, .field = "ho_qty", .value = Decimal::parse("0.001")}, "more decimals"},
    };
    for (const Case& k : cases) {
        TableDef def = holding_notation(false);
        def.code = "tp_hx";
        def.partial_orders = {k.condition};
        expect_layout_refused(def, k.says);
    }
    TableDef twice = holding_notation(true);
    twice.code = "tp_hx";
    twice.partial_orders.push_back(twice.partial_orders.front());
    EXPECT_THROW(Layouts::instance().declare(twice), std::invalid_argument);
}

}  // namespace
}  // namespace acc::db::testing
