// Orders that carry fields: their index holds those fields beside the key, reads in the
// order that need no other field are answered from the index alone (and give what the
// records hold, in the order's record order), and a data set whose orders carried nothing
// has them built anew when the layout makes them carry fields.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/aggregate.h"
#include "support/db_fixture.h"
#include "platform/sys/text.h"

namespace acc::db::testing {
namespace {

// "tp_ca": items of accounts. Order 1 by account and date (several items share a key),
// order 2 by code holding only the items with a quantity above 0, order 3 by code. With
// `carrying`, orders 1 and 2 carry the amount (order 2 names its key's field too, which
// it holds once); order 3 carries nothing.
TableDef carrying_notation(bool carrying) {
    TableDef def{.code = "tp_ca",
                 .field_notation = "ca_code C(4); ca_acct C(4); ca_date D; ca_amt N(8,2); ca_qty N(6); ca_note C(20)",
                 .index_keys = {"ca_acct+DTOS(ca_date)", "ca_code", "ca_code"},
                 .partial_orders = {{.order = 2, .field = "ca_qty", .compare = OrderCondition::above, .value = Decimal(0)}}};
    if (carrying) {
        def.version = 2;
        def.carried = {{.order = 1, .fields = {"ca_amt"}}, {.order = 2, .fields = {"ca_amt", "ca_code"}}};
    }
    return def;
}
const TableDef& carrying_layout(bool carrying) { return Layouts::instance().declare(carrying_notation(carrying)); }

// How SQLite runs each statement the connection holds that begins with one of `starts`
// (a read's select list): the plan's lines, one statement's per entry.
std::vector<std::string> plans_of(Database& db, const std::vector<std::string>& starts) {
    std::vector<std::string> plans;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) {
        const std::string sql = sqlite3_sql(s);
        if (sql.find("\"tp_ca\"") == std::string::npos ||
            std::none_of(starts.begin(), starts.end(), [&](const std::string& b) { return sql.starts_with(b); }))
            continue;
        sqlite3_stmt* e = nullptr;
        if (sqlite3_prepare_v2(db.handle(), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &e, nullptr) != SQLITE_OK) {
            plans.push_back(std::string("not prepared: ") + sqlite3_errmsg(db.handle()));
            continue;
        }
        std::string plan;
        while (sqlite3_step(e) == SQLITE_ROW) plan += reinterpret_cast<const char*>(sqlite3_column_text(e, 3)) + std::string(";");
        sqlite3_finalize(e);
        plans.push_back(plan);
    }
    return plans;
}

// The reads of the amount below: ranges of the amount (with the code) and totals.
const std::vector<std::string> amount_reads = {"SELECT _recno,\"ca_amt\" FROM", "SELECT _recno,\"ca_amt\",\"ca_code\" FROM",
                                               "SELECT acc_tally("};

class CarriedOrderTest : public DbTest {
protected:
    // Items of account A on one date (amounts out of record order) and of B.
    void add_items(Cursor& c) {
        const Date d = Date::from_ymd(2026, 3, 1);
        struct Item {
            const char *code, *acct;
            int day;
            const char *amt, *qty;
        };
        for (const Item& i : std::vector<Item>{{"C1", "A", 0, "5.00", "1"},
                                               {"C2", "A", 0, "1.00", "0"},
                                               {"C3", "A", 0, "3.50", "2"},
                                               {"C4", "A", 1, "-2.25", "1"},
                                               {"C5", "B", 0, "7.00", "3"}})
            c.append({{"ca_code", i.code},
                      {"ca_acct", i.acct},
                      {"ca_date", d.add_days(i.day)},
                      {"ca_amt", Decimal::parse(i.amt)},
                      {"ca_qty", Decimal::parse(i.qty)},
                      {"ca_note", std::string("note ") + i.code}});
    }
    // The record numbers and first fields of a range read in order `order`, as "1:5.00,...".
    static std::string ranged(Cursor& c, int order, std::string_view from, std::string_view to,
                              const std::vector<std::string_view>& fields, bool falling = false) {
        c.set_order(order);
        std::string v;
        c.scan_range_fields(from, to, fields, [&](int64_t recno, const std::vector<Value>& f) {
            v += std::to_string(recno) + ":" + f[0].number().to_string() + ",";
            return true;
        }, falling);
        return v;
    }
};

TEST_F(CarriedOrderTest, ReadsOfCarriedFieldsComeFromTheIndexAloneAndGiveWhatTheRecordsHold) {
    env->database(Folder::Data).create_table(carrying_layout(true));
    Cursor& t = ds->open("tp_ca");
    add_items(t);
    Database& db = t.database();
    EXPECT_NE(index_sql(db, "tp_ca_1").find(",\"_recno\",\"_del\",\"ca_acct\",\"ca_date\",\"ca_amt\")"), std::string::npos)
        << index_sql(db, "tp_ca_1");
    EXPECT_NE(index_sql(db, "tp_ca_2").find(",\"_recno\",\"_del\",\"ca_code\",\"ca_qty\",\"ca_amt\") WHERE"),
              std::string::npos)
        << index_sql(db, "tp_ca_2");
    EXPECT_EQ(index_sql(db, "tp_ca_3").find("_recno"), std::string::npos);

    // Records of one key in record order, either way; a write of a carried field and a
    // deletion are seen.
    EXPECT_EQ(ranged(t, 1, "A", "A", {"ca_amt"}), "1:5.00,2:1.00,3:3.50,4:-2.25,");
    EXPECT_EQ(ranged(t, 1, "A", "A", {"ca_amt"}, true), "4:-2.25,3:3.50,2:1.00,1:5.00,");
    t.set_order(3);
    ASSERT_TRUE(t.seek_exact("C3"));
    t.replace("ca_amt", Decimal::parse("4.75"));
    ASSERT_TRUE(t.seek_exact("C1"));
    t.delete_record();
    EXPECT_EQ(ranged(t, 1, "A", "A", {"ca_amt"}), "2:1.00,3:4.75,4:-2.25,");
    EXPECT_EQ(ranged(t, 2, "", "", {"ca_amt", "ca_code"}), "3:4.75,4:-2.25,5:7.00,");
    t.set_order(1);
    const std::vector<Totals> sums =
        aggregate_range(t, "A", "A", {Tally::count_of(), Tally::sum_of("ca_amt")}, {},
                        Split{"ca_date", {Value(Date::from_ymd(2026, 3, 2))}});
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums[0][1], Decimal::parse("-2.25"));
    EXPECT_EQ(sums[1][0].to_string(), "2");
    EXPECT_EQ(sums[1][1], Decimal::parse("5.75"));
    std::string keyed;
    t.read_keys_fields({"B   20260301", "A   20260301"}, {"ca_amt"}, [&](int64_t recno, const std::vector<Value>& f) {
        keyed += std::to_string(recno) + ":" + f[0].number().to_string() + ",";
        return true;
    });
    EXPECT_EQ(keyed, "2:1.00,3:4.75,5:7.00,");

    // Those reads (each selecting ca_amt) read the index alone; one that needs a field
    // the order does not carry reads the records through the index.
    const std::vector<std::string> amount_plans = plans_of(db, amount_reads);
    EXPECT_EQ(amount_plans.size(), 5u);  // rising, falling, order 2, the totals, the keys
    for (const std::string& plan : amount_plans) {
        SCOPED_TRACE(plan);
        EXPECT_NE(plan.find("USING COVERING INDEX tp_ca_"), std::string::npos);
    }
    t.set_order(1);
    std::string notes;
    t.scan_range_fields("B", "B", {"ca_note"}, [&](int64_t, const std::vector<Value>& f) {
        notes += text::rtrim(f[0].text());
        return true;
    });
    EXPECT_EQ(notes, "note C5");
    const std::vector<std::string> note_plans = plans_of(db, {"SELECT _recno,\"ca_note\" FROM"});
    ASSERT_EQ(note_plans.size(), 1u);
    EXPECT_NE(note_plans[0].find("USING INDEX tp_ca_1"), std::string::npos) << note_plans[0];
}

TEST_F(CarriedOrderTest, ADataSetWhoseOrdersCarriedNothingHasThemBuiltAnewAndReadsRight) {
    env->database(Folder::Data).create_table(carrying_layout(false));
    {
        Cursor& c = ds->open("tp_ca");
        add_items(c);
        EXPECT_EQ(index_sql(c.database(), "tp_ca_1").find("_recno"), std::string::npos);
        ds->close("tp_ca");
    }
    ds.reset();
    env = std::make_unique<Environment>(Folders{dir, dir, dir});
    ds = std::make_unique<DataSession>(*env);
    carrying_layout(true);
    Cursor& c = ds->open("tp_ca");
    EXPECT_NE(index_sql(c.database(), "tp_ca_1").find("\"ca_amt\")"), std::string::npos);
    EXPECT_NE(index_sql(c.database(), "tp_ca_2").find("\"ca_amt\") WHERE"), std::string::npos);
    EXPECT_EQ(ranged(c, 1, "A", "A", {"ca_amt"}), "1:5.00,2:1.00,3:3.50,4:-2.25,");
    EXPECT_EQ(ranged(c, 2, "", "", {"ca_amt", "ca_code"}), "1:5.00,3:3.50,4:-2.25,5:7.00,");
    std::string walked;
    c.set_order(1);
    for (bool ok = c.go_top(); ok; ok = c.skip(1)) walked += c.trimmed("ca_code");
    EXPECT_EQ(walked, "C1C2C3C4C5");
    const std::vector<std::string> amount_plans = plans_of(c.database(), amount_reads);
    EXPECT_EQ(amount_plans.size(), 2u);
    for (const std::string& plan : amount_plans) {
        SCOPED_TRACE(plan);
        EXPECT_NE(plan.find("USING COVERING INDEX tp_ca_"), std::string::npos);
    }
}

TEST(CarriedOrderLayoutTest, FieldsThatCannotBeCarriedAreRefusedNamingTheTable) {
    struct Case {
        std::vector<OrderFields> carried;
        const char* says;
    };
    const Case cases[] = {
        {{{.order = 4, .fields = {"ca_amt"}}}, "order 4"},
        {{{.order = 0, .fields = {"ca_amt"}}}, "order 0"},
        {{{.order = 1, .fields = {"ca_none"}}}, "ca_none"},
        {{{.order = 1, .fields = {}}}, "empty"},
        {{{.order = 1, .fields = {"ca_amt"}}, {.order = 1, .fields = {"ca_qty"}}}, "two lists"},
    };
    for (const Case& k : cases) {
        TableDef def = carrying_notation(false);
        def.code = "tp_cx";
        def.carried = k.carried;
        expect_layout_refused(def, k.says);
    }
}

}  // namespace
}  // namespace acc::db::testing
