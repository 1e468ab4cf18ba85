// Work-area behaviour: orders, seeks, skips, scans, writes, deleted records, pack,
// re-index and layout growth.
#include <set>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "platform/db/fit.h"
#include "support/db_fixture.h"
#include "support/pragma_value.h"
#include "platform/sys/text.h"

namespace acc::db::testing {
namespace {

std::vector<std::string> codes_in_order(Cursor& c) {
    std::vector<std::string> v;
    for (bool ok = c.go_top(); ok; ok = c.skip(1)) v.push_back(c.trimmed("pa_code"));
    return v;
}

TEST_F(DbTest, OpenSelectsOrderOneAtTheTop) {
    Cursor& c = ds->open("tp_pa");
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.bof());
    add_parts(c, 3);
    ds->close("tp_pa");
    Cursor& d = ds->open("tp_pa");
    EXPECT_EQ(ds->selected(), &d);
    EXPECT_EQ(d.order(), 1);
    EXPECT_EQ(d.trimmed("pa_code"), "P001");
    EXPECT_EQ(d.text("pa_code"), "P001    ");  // padded to the width
    EXPECT_EQ(d.number("pa_price"), Decimal::parse("1.25"));
}

// Each opening lands on the top record of order 1 as the table stands then, whatever
// changed it since the opening before: a write here through another work area, a
// rollback of what an opening inside the transaction found, another connection's commit,
// the table dropped and made again.
TEST_F(DbTest, EachOpeningLandsOnTheTopRecordAsTheTableStandsThen) {
    Database& db = env->database(Folder::Data);
    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    add_parts(ds->open("tp_pa"), 3);
    ds->close("tp_pa");
    const auto in_area = [](DataSession& s, const std::function<void(Cursor&)>& write) {
        write(s.open_as("tp_pa", "w"));
        s.close("w");
    };
    const auto top_after_opening = [&] {
        const std::string top = ds->open("tp_pa").trimmed("pa_code");
        ds->close("tp_pa");
        return top;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        const char* top;  // "": none (the table empty)
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}, "P001"},
        {"nothing again", [] {}, "P001"},
        {"a lower key appended here", [&] { in_area(*ds, [](Cursor& w) { w.append({{"pa_code", "A1"}}); }); }, "A1"},
        {"the top deleted here", [&] { in_area(*ds, [](Cursor& w) { w.delete_record(); }); }, "P001"},
        {"a lower key appended and rolled back",
         [&] {
             Transaction t(db);
             in_area(*ds, [](Cursor& w) { w.append({{"pa_code", "A0"}}); });
             EXPECT_EQ(top_after_opening(), "A0");
         },
         "P001"},
        {"a lower key appended elsewhere", [&] { in_area(other, [](Cursor& w) { w.append({{"pa_code", "A2"}}); }); }, "A2"},
        {"the top deleted elsewhere", [&] { in_area(other, [](Cursor& w) { w.delete_record(); }); }, "P001"},
        {"the table dropped and made again",
         [&] {
             db.drop_table("tp_pa");
             db.create_table(parts_layout());
         },
         ""},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_EQ(top_after_opening(), c.top) << c.what;
        Cursor& t = ds->open("tp_pa");
        EXPECT_EQ(t.eof(), *c.top == 0) << c.what;
        EXPECT_EQ(t.bof(), *c.top == 0) << c.what;
        ds->close("tp_pa");
    }
}

// A declared layout finds each field by name as a look through its fields does, for
// every layout declared, and no field for a name it does not hold.
TEST(FieldIndex, FindsWhatALookThroughTheFieldsFinds) {
    parts_layout();
    std::string wide;  // enough names for some to share their first slot
    for (int i = 0; i < 300; ++i) wide += "w" + std::to_string(i) + " C(1);";
    Layouts::instance().declare(TableDef{.code = "tp_wi", .field_notation = wide});
    const auto looked_through = [](const TableDef& def, std::string_view name) {
        for (size_t i = 0; i < def.fields.size(); ++i)
            if (def.fields[i].name == name) return static_cast<int>(i);
        return -1;
    };
    size_t layouts = 0;
    for (const TableDef* def : Layouts::instance().all()) {
        ++layouts;
        std::vector<std::string> names = {"", "_recno", "x", def->code};
        for (const FieldDef& f : def->fields)
            for (std::string n : {f.name, f.name + "x", f.name.substr(0, f.name.size() - 1), "X" + f.name})
                names.push_back(std::move(n));
        for (const std::string& n : names) EXPECT_EQ(def->field_index(n), looked_through(*def, n)) << def->code << " " << n;
    }
    EXPECT_GT(layouts, 0u);
    // A copy of a declared layout whose fields were added to or taken from since finds
    // them as they stand.
    const TableDef* declared = Layouts::instance().find("tp_wi");
    ASSERT_NE(declared, nullptr);
    TableDef more = *declared, fewer = *declared;
    more.fields.push_back(more.fields.front());
    more.fields.back().name = "added";
    fewer.fields.resize(3);
    EXPECT_EQ(more.field_index("added"), static_cast<int>(more.fields.size()) - 1);
    EXPECT_EQ(more.field_index("w299"), 299);
    EXPECT_EQ(fewer.field_index("w2"), 2);
    EXPECT_EQ(fewer.field_index("w299"), -1);
}

// A field named from a buffer that later holds another name (or none) reads that one.
TEST_F(DbTest, AFieldNamedFromAReusedBufferReadsTheNameItHoldsNow) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 1);
    char name[16] = "pa_code";
    EXPECT_EQ(c.trimmed(std::string_view(name)), "P001");
    std::snprintf(name, sizeof name, "pa_price");
    EXPECT_EQ(c.get(std::string_view(name)).number(), Decimal::parse("1.25"));
    std::snprintf(name, sizeof name, "pa_pricex");
    EXPECT_THROW(c.get(std::string_view(name)), DbError);
    std::snprintf(name, sizeof name, "pa_code");
    EXPECT_THROW(c.get(std::string_view(name, 5)), DbError);  // "pa_co"
    EXPECT_EQ(c.trimmed(std::string_view(name)), "P001");
}

TEST_F(DbTest, OpeningTwiceOrAMissingTableFails) {
    ds->open("tp_pa");
    try {
        ds->open("tp_pa");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err_table_in_use);
    }
    try {
        ds->open("zz_none");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err_table_missing);
    }
}

TEST_F(DbTest, SeekFindsPrefixOrLandsOnNextHigherKey) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 9);
    c.set_order(1);
    EXPECT_TRUE(c.seek("P004"));
    EXPECT_EQ(c.trimmed("pa_code"), "P004");
    EXPECT_TRUE(c.seek("P00"));  // texts compare up to the searched length
    EXPECT_EQ(c.trimmed("pa_code"), "P001");
    EXPECT_FALSE(c.seek("P0045"));  // between P004 and P005: next higher
    EXPECT_FALSE(c.found());
    EXPECT_FALSE(c.eof());
    EXPECT_EQ(c.trimmed("pa_code"), "P005");
    EXPECT_FALSE(c.seek("Q"));  // past the end
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.recno(), 0);
    EXPECT_EQ(c.trimmed("pa_code"), "");  // blank values at end of table
    EXPECT_TRUE(c.seek_exact("P004"));
    EXPECT_FALSE(c.seek_exact("P00"));
}

TEST_F(DbTest, SkipAndEndsInAscendingAndDescendingOrder) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    c.set_order(1);
    EXPECT_EQ(codes_in_order(c), (std::vector<std::string>{"P001", "P002", "P003", "P004", "P005"}));
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.skip(-1));  // back from the end: the last record
    EXPECT_EQ(c.trimmed("pa_code"), "P005");
    c.go_top();
    EXPECT_FALSE(c.skip(-1));
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.trimmed("pa_code"), "P001");  // stays on the first record
    c.set_order(1, true);
    EXPECT_EQ(codes_in_order(c), (std::vector<std::string>{"P005", "P004", "P003", "P002", "P001"}));
    EXPECT_FALSE(c.seek("P0035"));  // descending: the next record in that order is lower
    EXPECT_EQ(c.trimmed("pa_code"), "P003");
    c.go_top();
    EXPECT_TRUE(c.skip(3));
    EXPECT_EQ(c.trimmed("pa_code"), "P002");
    EXPECT_TRUE(c.last_in_order(1));
    EXPECT_EQ(c.trimmed("pa_code"), "P005");
    EXPECT_TRUE(c.descending());
}

TEST_F(DbTest, NamedOrdersAreTakenOnlyByTheirTableWithTheirKey) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 3);
    c.set_order(IndexOrder{"tp_pa", 3, "DTOS(pa_date)+pa_code"}, true);
    EXPECT_EQ(c.order(), 3);
    EXPECT_TRUE(c.descending());
    c.set_order(record_order);
    EXPECT_EQ(c.order(), 0);
    const IndexOrder wrong[] = {
        {"tp_xx", 1, "pa_code"},             // another table's
        {"tp_pa", 2, "pa_code"},             // a key the number does not have
        {"tp_pa", 4, "pa_code"},             // a number the table does not have
    };
    for (const IndexOrder& o : wrong) {
        try {
            c.set_order(o);
            ADD_FAILURE() << o.table << " " << o.number;
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), err_key_expression);
        }
        EXPECT_EQ(c.order(), 0);  // unchanged
    }
}

TEST_F(DbTest, EqualKeysKeepRecordOrderAndSkipPastThem) {
    Cursor& c = ds->open("tp_pa");
    for (int i = 0; i < 40; ++i) c.append({{"pa_code", "X"}, {"pa_name", "same"}});
    c.set_order(2);
    int n = 0;
    int64_t last = 0;
    for (bool ok = c.go_top(); ok; ok = c.skip(1)) {
        EXPECT_GT(c.recno(), last);
        last = c.recno();
        ++n;
    }
    EXPECT_EQ(n, 40);
}

TEST_F(DbTest, ScanVisitsAKeyRangeOnly) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 30);
    c.set_order(3);  // by date then code
    std::vector<std::string> seen;
    c.scan("20260105", [&](Cursor& r) {
        seen.push_back(r.trimmed("pa_code"));
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"P004"}));
    seen.clear();
    c.scan_range("20260102", "20260103", [&](Cursor& r) {
        seen.push_back(r.trimmed("pa_code"));
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"P001", "P029", "P002", "P030"}));
}

// A scan reads ahead only within its keys, and still ends on the record after them:
// moves from there go on through the rest of the order, in both directions.
TEST_F(DbTest, AScanEndsOnTheRecordAfterItsKeysAndMovesGoOnFromThere) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 300);
    struct Case {
        bool descending;
        const char* prefix;
        int visited;
        const char* ends_on;
        const char* then;
    };
    for (const Case& k : {Case{false, "P01", 10, "P020", "P021"}, Case{true, "P01", 10, "P009", "P008"},
                          Case{false, "P29", 10, "P300", ""}, Case{true, "P00", 9, "", ""}}) {
        SCOPED_TRACE(k.prefix);
        c.set_order(1, k.descending);
        int visited = 0;
        c.scan(k.prefix, [&](Cursor&) { return ++visited, true; });
        EXPECT_EQ(visited, k.visited);
        EXPECT_EQ(c.trimmed("pa_code"), k.ends_on);
        EXPECT_EQ(c.eof(), std::string(k.ends_on).empty());
        if (!c.eof()) {
            c.skip();
            EXPECT_EQ(c.trimmed("pa_code"), k.then);
        }
    }
    c.set_order(1);
    int visited = 0;
    c.scan_range("P100", "P10", [&](Cursor&) { return ++visited, true; });
    EXPECT_EQ(visited, 10);
    EXPECT_EQ(c.trimmed("pa_code"), "P110");
}

// The one-pass read of a range gives the records scan_range lands on, in its order,
// with only the fields named, in the order named.
TEST_F(DbTest, RangeReadOfNamedFieldsMatchesTheScan) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 60);
    for (int i = 0; i < 3; ++i) c.append({{"pa_code", "P002"}, {"pa_name", "Again"}});  // equal keys: record order
    c.go(7);
    c.delete_record();
    struct Case {
        int order;
        std::string from, to;
    };
    const Case cases[] = {{3, "20260102", "20260103"}, {3, "20260110", "2026011"}, {3, "", ""},
                          {3, "20260127", "20261231"}, {1, "P002", "P002"},          {1, "P05", "P0999999"},
                          {1, "Q", "Z"},               {2, "PART 1", "PART 2"}};
    const auto read_cases = [&](Cursor& area) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::to_string(k.order) + " " + k.from + ".." + k.to);
            area.set_order(k.order);
            std::vector<std::string> scanned, read;
            area.scan_range(k.from, k.to, [&](Cursor& r) {
                scanned.push_back(std::to_string(r.recno()) + " " + r.trimmed("pa_name") + " " + r.trimmed("pa_code"));
                return true;
            });
            area.scan_range_fields(k.from, k.to, {"pa_name", "pa_code"}, [&](int64_t recno, const std::vector<Value>& v) {
                read.push_back(std::to_string(recno) + " " + text::rtrim(v[0].text()) + " " + text::rtrim(v[1].text()));
                return true;
            });
            EXPECT_EQ(read, scanned);
            // Falling: the same records from the highest key down, the last of equal keys first.
            std::vector<std::string> falling;
            area.scan_range_fields(
                k.from, k.to, {"pa_name", "pa_code"},
                [&](int64_t recno, const std::vector<Value>& v) {
                    falling.push_back(std::to_string(recno) + " " + text::rtrim(v[0].text()) + " " + text::rtrim(v[1].text()));
                    return true;
                },
                true);
            std::reverse(falling.begin(), falling.end());
            EXPECT_EQ(falling, scanned);
        }
    };
    read_cases(c);
    int visits = 0;
    c.set_order(1);
    c.scan_range_fields("", "", {"pa_price"}, [&](int64_t, const std::vector<Value>& v) {
        EXPECT_EQ(v.at(0).number(), Decimal::parse("1.25"));
        return ++visits < 1;
    });
    EXPECT_EQ(visits, 1);
    try {
        c.scan_range_fields("", "", {"pa_colour"}, [](int64_t, const std::vector<Value>&) { return true; });
        ADD_FAILURE() << "an unknown field was read";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err_field_unknown);
    }
    c.set_order(0);
    EXPECT_THROW(c.scan_range_fields("", "", {"pa_code"}, [](int64_t, const std::vector<Value>&) { return true; }),
                 DbError);
    // A work area opened again reads each shape through the text the closed one left: the
    // same records, rising and falling.
    ds->close(c.alias());
    read_cases(ds->open("tp_pa"));
}

// A range read keeps to its tests inside its query: it gives exactly the records of the
// range that pass every test, in its order either way, text compared whatever way it was
// stored (padded by an older file, or without its blanks); a test of the same shape with
// other values reads by those values.
TEST_F(DbTest, RangeReadKeepsToItsFieldTests) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_ft",
                       .field_notation = "ft_code C(4); ft_desc C(6); ft_qty N(6,2); ft_day D; ft_memo M",
                       .index_keys = {"ft_code"}});
    Database& db = env->database(Folder::Data);
    db.create_table(L.get("tp_ft"));
    Cursor& c = ds->open("tp_ft");
    const char* descs[] = {"Ab", "", "Cd", "Ab", "Ab x"};
    for (int i = 0; i < 20; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "C%02d", i);
        c.append({{"ft_code", code},
                  {"ft_desc", descs[i % 5]},
                  {"ft_qty", Decimal(i % 7)},
                  {"ft_day", i % 3 ? Value(Date::from_ymd(2026, 1, 1 + i)) : Value(Date())},
                  {"ft_memo", i % 4 ? "" : "note"}});
    }
    db.exec("INSERT INTO tp_ft (ft_code, ft_desc, ft_qty, ft_day) VALUES ('C20 ', 'Ab    ', 300, 20260130)");
    c.go(5);
    c.delete_record();
    c.set_order(1);
    using T = FieldTest;
    const Date d5 = Date::from_ymd(2026, 1, 5), d12 = Date::from_ymd(2026, 1, 12);
    struct Case {
        const char* what;
        std::vector<FieldTest> where;
        std::function<bool(const std::vector<Value>&)> passes;  // desc, qty, day, memo
    };
    const Case cases[] = {
        {"text equal", {{"ft_desc", T::equal, Value("Ab")}}, [](auto& v) { return text::rtrim(v[0].text()) == "Ab"; }},
        {"text equal, other value", {{"ft_desc", T::equal, Value("Cd    ")}},
         [](auto& v) { return text::rtrim(v[0].text()) == "Cd"; }},
        {"blank text", {{"ft_desc", T::equal, Value("")}}, [](auto& v) { return text::rtrim(v[0].text()).empty(); }},
        {"number span", {{"ft_qty", T::between, Value(Decimal(2)), Value(Decimal::parse("4.5"))}},
         [](auto& v) { return v[1].number() >= Decimal(2) && v[1].number() <= Decimal::parse("4.5"); }},
        {"date span", {{"ft_day", T::between, Value(d5), Value(d12)}},
         [&](auto& v) { return !v[2].date().blank() && v[2].date() >= d5 && v[2].date() <= d12; }},
        {"dates not blank", {{"ft_day", T::not_blank}}, [](auto& v) { return !v[2].date().blank(); }},
        {"memo not blank, text not blank and a number",
         {{"ft_memo", T::not_blank}, {"ft_desc", T::not_blank}, {"ft_qty", T::equal, Value(Decimal(1))}},
         [](auto& v) {
             return !v[3].text().empty() && !text::rtrim(v[0].text()).empty() && v[1].number() == Decimal(1);
         }},
    };
    const std::vector<std::string_view> fields = {"ft_desc", "ft_qty", "ft_day", "ft_memo"};
    for (const Case& k : cases)
        for (bool falling : {false, true}) {
            SCOPED_TRACE(std::string(k.what) + (falling ? " falling" : ""));
            std::vector<int64_t> expected, read;
            c.scan_range_fields(
                "C01", "C2",
                fields,
                [&](int64_t recno, const std::vector<Value>& v) {
                    if (k.passes(v)) expected.push_back(recno);
                    return true;
                },
                falling);
            c.scan_range_fields(
                "C01", "C2", fields, k.where,
                [&](int64_t recno, const std::vector<Value>&) {
                    read.push_back(recno);
                    return true;
                },
                falling);
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(read, expected);
        }
    auto refused = [&](std::vector<FieldTest> where) {
        try {
            c.scan_range_fields("", "", {"ft_code"}, where, [](int64_t, const std::vector<Value>&) { return true; });
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(refused({{"ft_colour", T::not_blank}}), err_field_unknown);
    EXPECT_EQ(refused({{"ft_desc", T::between, Value("A"), Value("B")}}), err_type_mismatch);
    EXPECT_EQ(refused({{"ft_desc", T::equal, Value("much too long")}}), err_value_too_wide);
    EXPECT_EQ(refused({{"ft_qty", T::equal, Value("1")}}), err_type_mismatch);
}

// Narrow reads of several sets of fields taken in turn, each over records the others read:
// every record shows its own values, the fields of no set read from the record when asked.
TEST_F(DbTest, NarrowSetsTakenInTurnEachShowTheRecordsOwnValues) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 40);
    for (int64_t r = 1; r <= 40; ++r) {
        ASSERT_TRUE(c.go(r));
        c.replace({{"pa_qty", Decimal(static_cast<int>(r * 3))}, {"pa_notes", "note " + std::to_string(r)}});
    }
    auto whole = [&](Cursor& cur) {
        std::string row = std::to_string(cur.recno());
        for (const Value& v : cur.record()) row += "|" + v.to_display();
        return row;
    };
    std::vector<std::string> expected;
    c.set_order(2);
    for (bool ok = c.go_top(); ok; ok = c.skip(1)) expected.push_back(whole(c));
    const std::vector<std::vector<std::string_view>> sets = {{"pa_price"}, {"pa_qty", "pa_notes"}, {"pa_price"}, {}};
    std::vector<std::string> seen;
    ASSERT_TRUE(c.go_top());
    for (size_t i = 0; !c.eof(); ++i) {
        // Each record landed on under one set, looked at (partly) under the next.
        std::optional<Cursor::Narrow> first(std::in_place, c, sets[i % sets.size()]);
        const std::string qty = c.get("pa_qty").to_display();
        {
            Cursor::Narrow next(c, sets[(i + 1) % sets.size()]);
            EXPECT_EQ(c.get("pa_qty").to_display(), qty);
            seen.push_back(whole(c));
        }
        c.skip(1);
        first.reset();
    }
    EXPECT_EQ(seen, expected);
}

// The keyed read gives the live records of the keys named, in rising keys (the records
// of one key by record number), however many keys and in whatever order they come; a key
// named twice or with no record adds nothing, and the reader can stop it.
TEST_F(DbTest, KeyedReadGivesTheLiveRecordsOfTheKeysNamed) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 50);
    c.append({{"pa_code", "P020"}, {"pa_price", Decimal::parse("51.25")}});
    c.append({{"pa_code", "P030"}, {"pa_price", Decimal::parse("52.25")}});
    c.delete_record();
    c.go(12);
    c.delete_record();
    c.set_order(1);
    std::vector<std::string> keys;
    for (int i = 45; i >= 5; --i) keys.push_back(text::pad_right("P0" + std::to_string(i), 8));
    keys.push_back(text::pad_right("P045", 8));
    keys.push_back(text::pad_right("Q001", 8));
    std::vector<std::string> read;
    std::vector<int64_t> p020;
    c.read_keys_fields(keys, {"pa_code", "pa_price"}, [&](int64_t recno, const std::vector<Value>& v) {
        EXPECT_EQ(v[1].number(), Decimal::parse(std::to_string(recno) + ".25"));
        read.push_back(text::rtrim(v[0].text()));
        if (read.back() == "P020") p020.push_back(recno);
        return true;
    });
    std::vector<std::string> expected;
    for (int i = 10; i <= 45; ++i)
        if (i != 12) expected.insert(expected.end(), i == 20 ? 2 : 1, "P0" + std::to_string(i));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(p020, (std::vector<int64_t>{20, 51}));
    // One key, two, or a few more, alike.
    for (int last : {10, 11, 13, 43}) {
        SCOPED_TRACE(last);
        std::vector<std::string> some;
        for (int i = last; i >= 10; --i) some.push_back(text::pad_right("P0" + std::to_string(i), 8));
        read.clear();
        c.read_keys_fields(some, {"pa_code", "pa_price"}, [&](int64_t recno, const std::vector<Value>& v) {
            EXPECT_EQ(v[1].number(), Decimal::parse(std::to_string(recno) + ".25"));
            read.push_back(text::rtrim(v[0].text()));
            return true;
        });
        std::vector<std::string> want;
        for (int i = 10; i <= last; ++i)
            if (i != 12) want.insert(want.end(), i == 20 ? 2 : 1, "P0" + std::to_string(i));
        EXPECT_EQ(read, want);
    }
    int visits = 0;
    c.read_keys_fields(keys, {"pa_code"}, [&](int64_t, const std::vector<Value>&) { return ++visits < 3; });
    EXPECT_EQ(visits, 3);
    visits = 0;
    c.read_keys_fields({keys[0], keys[1], keys[2]}, {"pa_code"}, [&](int64_t, const std::vector<Value>&) {
        return ++visits < 2;
    });
    EXPECT_EQ(visits, 2);
    c.read_keys_fields({}, {"pa_code"}, [&](int64_t, const std::vector<Value>&) { return ADD_FAILURE(), false; });
    c.set_order(0);
    EXPECT_THROW(c.read_keys_fields(keys, {"pa_code"}, [](int64_t, const std::vector<Value>&) { return true; }), DbError);
}

// The read of landings gives, for each key, the record a seek of it lands on (a leading
// part of a compound key, a key between records, deleted records passed over) and nothing
// for a key past the last record, in rising keys, each key once; the reader can stop it.
TEST_F(DbTest, LandingsReadGivesWhereASeekOfEachKeyLands) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 30);
    c.append({{"pa_code", "P007"}, {"pa_name", "Part 7"}});
    c.go(8);
    c.delete_record();
    c.set_order(2);
    const std::vector<std::string> keys{"PART 7", "PART 2", "PART 8", "PART 25", "PART 3", "A", "ZZ", "PART 2", "PART 10 "};
    std::vector<std::string> read, sought;
    c.read_landings_fields(keys, {"pa_code", "pa_name"}, [&](std::string_view key, const std::vector<Value>& v) {
        read.push_back(std::string(key) + "|" + v[0].text() + "|" + v[1].text());
        return true;
    });
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const std::string& k : sorted) {
        c.seek(k);
        if (!c.eof()) sought.push_back(k + "|" + c.text("pa_code") + "|" + c.text("pa_name"));
    }
    EXPECT_EQ(read, sought);
    ASSERT_EQ(read.size(), sorted.size() - 1);  // "ZZ" lands past the end
    EXPECT_EQ(read[0].rfind("A|P001", 0), 0u);
    int visits = 0;
    c.read_landings_fields(keys, {"pa_code"}, [&](std::string_view, const std::vector<Value>&) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
    c.read_landings_fields({}, {"pa_code"}, [&](std::string_view, const std::vector<Value>&) { return ADD_FAILURE(), false; });
    EXPECT_THROW(c.read_landings_fields(keys, {"pa_nothing"}, [](std::string_view, const std::vector<Value>&) { return true; }),
                 DbError);
    c.set_order(0);
    EXPECT_THROW(c.read_landings_fields(keys, {"pa_code"}, [](std::string_view, const std::vector<Value>&) { return true; }),
                 DbError);
}

// Parts P001 on (add_parts) with P015 twice (the second the last record) and P012
// deleted, in code order.
void twin_and_gap(Cursor& c) {
    c.append({{"pa_code", "P015"}, {"pa_name", "Twin"}});
    c.go(12);
    c.delete_record();
    c.set_order(1);
}

// The read by prefixes gives each live record whose key begins with one of the prefixes
// once, in rising keys (equal keys by record number), as the range reads of each prefix
// together give them: prefixes with no records, one prefix inside another, repeated, a
// whole key with its trailing blanks, a blank prefix reaching the last key; the reader can stop it.
TEST_F(DbTest, PrefixesReadGivesTheRecordsOfEachPrefixOnceInKeyOrder) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 30);
    twin_and_gap(c);
    const std::vector<std::string_view> fields{"pa_code", "pa_name"};
    auto line = [](int64_t recno, const std::vector<Value>& v) { return std::to_string(recno) + "|" + v[0].text() + "|" + v[1].text(); };
    // What the range reads of the prefixes find, in the order's key order.
    auto expected = [&](const std::vector<std::string>& prefixes) {
        std::set<int64_t> in;
        for (const std::string& p : prefixes)
            c.scan_range_fields(p, p, fields, [&](int64_t recno, const std::vector<Value>&) { return in.insert(recno), true; });
        std::vector<std::string> want;
        c.scan_range_fields("", "", fields, [&](int64_t recno, const std::vector<Value>& v) {
            if (in.count(recno)) want.push_back(line(recno, v));
            return true;
        });
        return want;
    };
    const std::vector<std::vector<std::string>> cases{
        {"P02", "P01"},
        {"Q", "A"},
        {"P01", "P015", "P01", "P0151"},
        {"P015    ", "P012    ", "P03"},
        {"P00", "P0", "P3"},
        {"P029", "", "P01"},
        {},
    };
    for (const auto& prefixes : cases) {
        SCOPED_TRACE(::testing::PrintToString(prefixes));
        std::vector<std::string> read;
        c.scan_prefixes_fields(prefixes, fields, [&](int64_t recno, const std::vector<Value>& v) {
            read.push_back(line(recno, v));
            return true;
        });
        EXPECT_EQ(read, expected(prefixes));
    }
    std::vector<std::string> twins;
    c.scan_prefixes_fields({"P015"}, fields, [&](int64_t recno, const std::vector<Value>& v) {
        twins.push_back(line(recno, v));
        return true;
    });
    ASSERT_EQ(twins.size(), 2u);  // the deleted P012 aside, P015 twice: by record number
    EXPECT_EQ(text::rtrim(twins[1]), "31|P015    |Twin");
    EXPECT_TRUE(expected({"P012"}).empty());
    int visits = 0;
    c.scan_prefixes_fields({"P01", "P02"}, fields, [&](int64_t, const std::vector<Value>&) { return ++visits < 3; });
    EXPECT_EQ(visits, 3);
    EXPECT_THROW(c.scan_prefixes_fields({"P01"}, {"pa_nothing"}, [](int64_t, const std::vector<Value>&) { return true; }),
                 DbError);
    c.set_order(0);
    EXPECT_THROW(c.scan_prefixes_fields({"P01"}, fields, [](int64_t, const std::vector<Value>&) { return true; }), DbError);
}

// Each prefix's span of keys comes as the range read of prefix + from to prefix + to
// finds it, the spans in the order of the prefixes, each tagged with its prefix's place.
TEST_F(DbTest, PrefixSpansReadGivesEachSpanAsItsRangeReadInTheOrderOfThePrefixes) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 30);
    twin_and_gap(c);
    const std::vector<std::string_view> fields{"pa_code", "pa_name"};
    const auto line = [](size_t which, const Cursor::StoredRow& r) {
        return std::to_string(which) + "|" + std::to_string(r.recno()) + "|" + std::string(r.text(0)) + "|" +
               std::string(r.text(1));
    };
    struct Case {
        std::vector<std::string_view> prefixes;
        std::string from, to;
    };
    const std::vector<Case> cases{
        {{"P0", "P"}, "2", "25"},
        {{"P02", "P01", "P02"}, "", "5"},    // a prefix twice: its span twice
        {{"P01", "Q", "P00"}, "2", "4"},     // a span with no record between two others
        {{"P0", "P01"}, "1", "\xff"},        // nothing above the end: each as a range read
        {{"P01"}, "5", ""},                  // no end: the records of the prefix from prefix + from on
        {{}, "1", "2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.prefixes) + " " + k.from + ".." + k.to);
        std::vector<std::string> want, read;
        for (size_t i = 0; i < k.prefixes.size(); ++i) {
            const std::string p(k.prefixes[i]);
            c.scan_range_stored(p + k.from, p + k.to, fields, {}, [&](const Cursor::StoredRow& r) {
                want.push_back(line(i, r));
                return true;
            });
        }
        c.scan_prefix_spans_stored(k.prefixes, k.from, k.to, fields, [&](size_t which, const Cursor::StoredRow& r) {
            read.push_back(line(which, r));
            return true;
        });
        EXPECT_EQ(read, want);
    }
    // The twin of P015 after it, by record number; the deleted P012 not at all.
    std::vector<std::string> twins;
    c.scan_prefix_spans_stored({"P01"}, "2", "5", fields, [&](size_t which, const Cursor::StoredRow& r) {
        twins.push_back(text::rtrim(line(which, r)));
        return true;
    });
    EXPECT_EQ(twins, (std::vector<std::string>{"0|13|P013    |Part 13", "0|14|P014    |Part 14", "0|15|P015    |Part 15",
                                               "0|31|P015    |Twin"}));
    for (const char* to : {"9", "\xff"}) {
        int visits = 0;
        c.scan_prefix_spans_stored({"P00", "P01"}, "", to, fields, [&](size_t, const Cursor::StoredRow&) {
            return ++visits < 12;
        });
        EXPECT_EQ(visits, 12) << to;
    }
    const auto any = [](size_t, const Cursor::StoredRow&) { return true; };
    EXPECT_THROW(c.scan_prefix_spans_stored({"P01"}, "", "9", {"pa_nothing"}, any), DbError);
    c.set_order(0);
    EXPECT_THROW(c.scan_prefix_spans_stored({"P01"}, "", "9", fields, any), DbError);
}

// The reads of rows as stored give the records and values the value reads give, in the
// same order; a text as stored is the text written (a keyed field at its width, a memo as
// it is), and the reader can stop either read.
TEST_F(DbTest, ReadsOfRowsAsStoredGiveWhatTheValueReadsGive) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 30);
    c.append({{"pa_code", "P010"}, {"pa_name", "Twin"}, {"pa_notes", "two lines\nend  "}, {"pa_qty", Decimal(7)}});
    c.go(4);
    c.delete_record();
    const std::vector<std::string_view> fields{"pa_code", "pa_name", "pa_date", "pa_price", "pa_qty", "pa_notes"};
    auto line = [](int64_t recno, const std::vector<Value>& v) {
        std::string s = std::to_string(recno);
        for (const Value& x : v) s += "|" + x.to_display();
        return s;
    };
    auto stored_line = [&](const Cursor::StoredRow& row) {
        std::vector<Value> v;
        for (size_t i = 0; i < fields.size(); ++i) v.push_back(row.value(i));
        for (size_t i : {0, 1, 5}) EXPECT_EQ(row.text(i), v[i].text());
        return line(row.recno(), v);
    };
    const std::vector<FieldTest> none, priced{{"pa_qty", FieldTest::equal, Value(Decimal(7))}};
    struct Case {
        int order;
        std::string from, to;
        const std::vector<FieldTest>* where;
        bool falling;
    };
    const Case cases[] = {{1, "", "", &none, false},           {1, "P005", "P012", &none, true},
                          {3, "20260105", "20260110", &none, false}, {1, "", "", &priced, true},
                          {1, "Q", "Z", &none, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.order) + " " + k.from + ".." + k.to);
        c.set_order(k.order);
        std::vector<std::string> values, stored;
        c.scan_range_fields(k.from, k.to, fields, *k.where, [&](int64_t recno, const std::vector<Value>& v) {
            values.push_back(line(recno, v));
            return true;
        }, k.falling);
        c.scan_range_stored(k.from, k.to, fields, *k.where, [&](const Cursor::StoredRow& row) {
            stored.push_back(stored_line(row));
            return true;
        }, k.falling);
        EXPECT_EQ(stored, values);
    }
    c.set_order(1);
    const std::vector<std::string> keys{"P012    ", "P004    ", "P010    ", "Q001    ", "P010    "};
    std::vector<std::string> values, stored;
    c.read_keys_fields(keys, fields, [&](int64_t recno, const std::vector<Value>& v) {
        values.push_back(line(recno, v));
        return true;
    });
    c.read_keys_stored(keys, fields, [&](const Cursor::StoredRow& row) {
        stored.push_back(stored_line(row));
        return true;
    });
    EXPECT_EQ(values.size(), 3u);  // P010 twice, P012; P004 deleted, Q001 none
    EXPECT_EQ(stored, values);
    int visits = 0;
    c.read_keys_stored(keys, fields, [&](const Cursor::StoredRow&) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
    visits = 0;
    c.scan_range_stored("", "", fields, none, [&](const Cursor::StoredRow&) { return ++visits < 3; });
    EXPECT_EQ(visits, 3);
    c.read_keys_stored({}, fields, [](const Cursor::StoredRow&) { return ADD_FAILURE(), false; });
    EXPECT_THROW(c.read_keys_stored(keys, {"pa_colour"}, [](const Cursor::StoredRow&) { return true; }), DbError);
}

// A range read keeps its own bounds while it runs: bounds made for the call alone, and
// another range read of the same work area (another shape, other bounds) made inside it
// for each of its rows, leave it reading exactly its range; the inner reads theirs.
TEST_F(DbTest, ARangeReadKeepsItsBoundsWhileAnotherRunsInsideIt) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 30);
    c.set_order(1);
    const std::vector<std::string_view> outer_fields{"pa_code"}, inner_fields{"pa_code", "pa_name"};
    std::vector<std::string> outer, inner;
    const auto code = [](int n) {
        char k[8];
        std::snprintf(k, sizeof k, "P%03d", n);
        return std::string(k);
    };
    c.scan_range_stored(code(5), code(8), outer_fields, {}, [&](const Cursor::StoredRow& row) {
        outer.push_back(text::rtrim(row.text(0)));
        c.scan_range_stored(code(20), code(21), inner_fields, {}, [&](const Cursor::StoredRow& in) {
            inner.push_back(text::rtrim(in.text(0)));
            return true;
        });
        return true;
    });
    EXPECT_EQ(outer, (std::vector<std::string>{"P005", "P006", "P007", "P008"}));
    ASSERT_EQ(inner.size(), 8u);
    EXPECT_EQ(inner[0], "P020");
    EXPECT_EQ(inner[7], "P021");
}

// The storage-order read of rows as stored gives the records scan_storage gives, in record
// order: none of an empty table, the live ones only, from a record number on, and the
// session's own writes not yet committed as they stand.
TEST_F(DbTest, StorageReadOfRowsAsStoredGivesWhatTheValueReadGives) {
    Cursor& c = ds->open("tp_pa");
    const std::vector<std::string_view> fields{"pa_name", "pa_code", "pa_qty", "pa_date", "pa_notes"};
    const auto both = [&](int64_t from) {
        std::vector<std::string> values, stored;
        c.scan_storage(fields, [&](int64_t recno, const std::vector<Value>& v) {
            std::string s = std::to_string(recno);
            for (const Value& x : v) s += "|" + x.to_display();
            values.push_back(s);
            return true;
        }, from);
        std::string name;
        c.scan_storage_stored(fields, [&](const Cursor::StoredRow& row) {
            row.text_into(0, name);
            stored.push_back(std::to_string(row.recno()) + "|" + Value(name).to_display() + "|" + row.value(1).to_display() + "|" +
                             Value(row.number(2)).to_display() + "|" + Value(row.date(3)).to_display() + "|" +
                             Value(std::string(row.text(4))).to_display());
            return true;
        }, from);
        EXPECT_EQ(stored, values);
        return stored;
    };
    EXPECT_TRUE(both(1).empty());
    add_parts(c, 6);
    c.go(2);
    c.delete_record();
    {
        Transaction t(c.database());
        c.append({{"pa_code", "NEW"}, {"pa_name", "Unsaved"}, {"pa_qty", Decimal::parse("-2.5")}, {"pa_notes", "a\nb "}});
        c.go(5);
        c.replace("pa_name", "Renamed");
        c.go(3);
        c.delete_record();
        const std::vector<std::string> rows = both(1);
        std::vector<std::string> recnos;
        for (const std::string& r : rows) recnos.push_back(r.substr(0, r.find('|')));
        EXPECT_EQ(recnos, (std::vector<std::string>{"1", "4", "5", "6", "7"}));
        EXPECT_NE(rows[2].find("|\"Renamed "), std::string::npos);
        EXPECT_NE(rows[4].find("|\"Unsaved "), std::string::npos);
        EXPECT_EQ(both(5).size(), 3u);
        EXPECT_TRUE(both(8).empty());
    }
    int visits = 0;
    c.scan_storage_stored(fields, [&](const Cursor::StoredRow&) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
    EXPECT_THROW(c.scan_storage_stored({"pa_colour"}, [](const Cursor::StoredRow&) { return true; }), DbError);
}

// "tp_sk": a stock record of a part, by the part's code (a second order by quantity).
const TableDef& stock_layout() {
    static const TableDef& def = Layouts::instance().declare(TableDef{
        .code = "tp_sk",
        .description = "Test part stock",
        .field_notation = "sk_code C(8); sk_bin C(6); sk_qty N(8,2); sk_date D",
        .index_keys = {"sk_code", "STR(sk_qty,8,2)"},
    });
    return def;
}

// The joined read hands each part in range beside its live stock record (none when it
// has none or only a deleted one), a part with two stock records once with each, the
// fields of both read as the single reads read them, and sees what this session wrote
// and has not committed.
TEST_F(DbTest, RangeReadJoinedBringsEachRecordsMatchBesideIt) {
    env->database(Folder::Data).create_table(stock_layout());
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 6);
    Cursor& k = ds->open("tp_sk");
    const auto stock = [&](const char* code, const char* bin, const char* qty) {
        k.append({{"sk_code", code}, {"sk_bin", bin}, {"sk_qty", Decimal::parse(qty)},
                  {"sk_date", Date::from_ymd(2026, 2, 3)}});
    };
    stock("P002", "A1", "4.50");
    stock("P003", "B2", "1");
    k.delete_record();
    stock("P004", "C3", "-2.25");
    stock("P004", "C4", "7");
    stock("P009", "D1", "9");
    c.set_order(2);  // by name: the range and its order are the parts'
    const auto joined = [&](std::string_view from, std::string_view to, Cursor& other, int other_order) {
        std::vector<std::string> lines;
        std::string code, bin;
        c.scan_range_joined(from, to, {"pa_code", "pa_name"}, 1, other, other_order, {"sk_bin", "sk_qty", "sk_date"},
                            [&](const Cursor::StoredRow& row, const Cursor::StoredRow* m) {
                                row.text_into(0, code);
                                std::string line = std::to_string(row.recno()) + "|" + code;
                                if (m) {
                                    m->text_into(0, bin);
                                    EXPECT_EQ(m->value(1).number(), m->number(1));
                                    EXPECT_EQ(m->value(2).date(), m->date(2));
                                    line += "|" + std::to_string(m->recno()) + "|" + bin + "|" +
                                            m->number(1).to_string() + "|" + m->date(2).dtos();
                                }
                                lines.push_back(line);
                                return true;
                            });
        return lines;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(joined("PART 2", "PART 4", k, 1),
              (Lines{"2|P002    |1|A1    |4.50|20260203", "3|P003    ", "4|P004    |3|C3    |-2.25|20260203",
                     "4|P004    |4|C4    |7.00|20260203"}));
    EXPECT_EQ(joined("Q", "", k, 1), Lines{});
    {
        // Uncommitted writes of the session: a new part with its stock, a stock record gone.
        Transaction t(c.database());
        c.append({{"pa_code", "P007"}, {"pa_name", "Part 3a"}});
        stock("P007", "E5", "3");
        ASSERT_TRUE(k.go(1));
        k.delete_record();
        EXPECT_EQ(joined("PART 2", "PART 3", k, 1),
                  (Lines{"2|P002    ", "3|P003    ", "7|P007    |6|E5    |3.00|20260203"}));
    }
    EXPECT_EQ(joined("PART 2", "PART 3", k, 1), (Lines{"2|P002    |1|A1    |4.50|20260203", "3|P003    "}));
    int visits = 0;
    c.scan_range_joined("", "", {"pa_code"}, 1, k, 1, {}, [&](const Cursor::StoredRow&, const Cursor::StoredRow*) {
        return ++visits < 2;
    });
    EXPECT_EQ(visits, 2);
    const auto none = [](const Cursor::StoredRow&, const Cursor::StoredRow*) { return true; };
    EXPECT_THROW(c.scan_range_joined("", "", {"pa_code"}, 1, k, 3, {}, none), DbError);
    EXPECT_THROW(c.scan_range_joined("", "", {"pa_code"}, 1, c, 1, {}, none), DbError);
    EXPECT_THROW(c.scan_range_joined("", "", {"pa_code"}, 1, k, 1, {"pa_colour"}, none), DbError);
    // A work area opened again reads through the statement the closed one left: the same pairs.
    ds->close(c.alias());
    Cursor& again = ds->open("tp_pa");
    again.set_order(2);
    std::vector<std::pair<int64_t, int64_t>> pairs;
    again.scan_range_joined("PART 2", "PART 4", {"pa_code", "pa_name"}, 1, k, 1, {"sk_bin", "sk_qty", "sk_date"},
                            [&](const Cursor::StoredRow& row, const Cursor::StoredRow* m) {
                                pairs.emplace_back(row.recno(), m ? m->recno() : 0);
                                return true;
                            });
    EXPECT_EQ(pairs, (std::vector<std::pair<int64_t, int64_t>>{{2, 1}, {3, 0}, {4, 3}, {4, 4}}));
}

// The tests of a joined read keep the same pairs as the same comparisons made on the
// fields as read: texts at their width in capitals (blanks, "%" and "_" as they stand),
// numbers between stored steps, blank dates first; a part without stock always comes.
TEST_F(DbTest, RangeReadJoinedKeepsToItsTestsAsTheFieldsReadCompare) {
    env->database(Folder::Data).create_table(stock_layout());
    Cursor& c = ds->open("tp_pa");
    const char* names[] = {"Part 1", "bolt 1 x", "Ax%_B", "  lead", "M\xc3\xbcller 1", "twenty chars long 01", "Part 11"};
    for (int i = 0; i < 7; ++i)
        c.append({{"pa_code", "P00" + std::to_string(i + 1)}, {"pa_name", names[i]},
                  {"pa_date", i % 3 == 0 ? Date() : Date::from_ymd(2026, 1, 10 + i)}});
    Cursor& k = ds->open("tp_sk");
    const char* bins[] = {"a1", "A1", " C3 ", "C3", "B2", "x"};
    const char* qtys[] = {"4.50", "7", "-2.25", "0", "4.51", "1"};
    for (int i = 0; i < 6; ++i)  // P001 to P006; P007 has none
        k.append({{"sk_code", "P00" + std::to_string(i + 1)}, {"sk_bin", bins[i]}, {"sk_qty", Decimal::parse(qtys[i])},
                  {"sk_date", i == 2 ? Date() : Date::from_ymd(2026, 2, i + 1)}});
    c.set_order(1);
    const std::vector<std::string_view> own = {"pa_code", "pa_name", "pa_date"}, theirs = {"sk_bin", "sk_qty", "sk_date"};
    using Pair = std::function<bool(const Cursor::StoredRow&, const Cursor::StoredRow&)>;
    const auto read = [&](const std::vector<JoinTest>& where, const Pair& keep) {
        std::vector<int64_t> got;
        c.scan_range_joined("", "", own, 1, k, 1, theirs, where, [&](const Cursor::StoredRow& r, const Cursor::StoredRow* m) {
            if (!m || !keep || keep(r, *m)) got.push_back(r.recno());
            return true;
        });
        return got;
    };
    const auto capitals = [](const Cursor::StoredRow& r, size_t i) {
        std::string t;
        r.text_into(i, t);
        for (char& ch : t) ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
        return t;
    };
    const auto name_holds = [&](std::string part) {
        return Pair([=](const Cursor::StoredRow& r, const Cursor::StoredRow&) { return capitals(r, 1).find(part) != std::string::npos; });
    };
    const Date d3 = Date::from_ymd(2026, 2, 3);
    struct Case {
        const char* what;
        std::vector<JoinTest> where;
        Pair keep;
    };
    const Case cases[] = {
        {"part of a name, any case stored", {{false, "pa_name", JoinTest::contains, Value("ART 1")}}, name_holds("ART 1")},
        {"a value in small letters meets no capitals", {{false, "pa_name", JoinTest::contains, Value("art")}}, name_holds("art")},
        {"wildcards are plain characters", {{false, "pa_name", JoinTest::contains, Value("%_")}}, name_holds("%_")},
        {"a lone wildcard", {{false, "pa_name", JoinTest::contains, Value("_")}}, name_holds("_")},
        {"trailing blanks meet the blank fill", {{false, "pa_name", JoinTest::contains, Value("1 ")}}, name_holds("1 ")},
        {"leading blanks", {{false, "pa_name", JoinTest::contains, Value("  L")}}, name_holds("  L")},
        {"a blank value holds of any", {{false, "pa_name", JoinTest::contains, Value("")}}, name_holds("")},
        {"digits alone, in names of either case", {{false, "pa_name", JoinTest::contains, Value("1")}}, name_holds("1")},
        {"no letters, a blank within", {{false, "pa_name", JoinTest::contains, Value(" 1")}}, name_holds(" 1")},
        {"a field of the match", {{true, "sk_bin", JoinTest::contains, Value("C")}},
         [&](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return capitals(m, 0).find('C') != std::string::npos; }},
        {"equal in capitals, trailing blanks aside", {{true, "sk_bin", JoinTest::equal_capitals, Value("A1  ")}},
         [&](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return text::rtrim(capitals(m, 0)) == "A1"; }},
        {"equal trimmed", {{true, "sk_bin", JoinTest::trimmed_equal, Value(" C3")}},
         [&](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return text::trim(m.text(0)) == "C3"; }},
        {"not equal trimmed", {{true, "sk_bin", JoinTest::trimmed_not_equal, Value("C3")}},
         [&](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return text::trim(m.text(0)) != "C3"; }},
        {"at least a number between two stored steps", {{true, "sk_qty", JoinTest::at_least, Value(Decimal::parse("4.505"))}},
         [](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return m.number(1) >= Decimal::parse("4.505"); }},
        {"at most a number between two stored steps", {{true, "sk_qty", JoinTest::at_most, Value(Decimal::parse("4.505"))}},
         [](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return m.number(1) <= Decimal::parse("4.505"); }},
        {"at most a negative number", {{true, "sk_qty", JoinTest::at_most, Value(Decimal::parse("-2.25"))}},
         [](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return m.number(1) <= Decimal::parse("-2.25"); }},
        {"a text against a number counts as 0", {{true, "sk_qty", JoinTest::at_least, Value("7")}},
         [](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return !m.number(1).is_negative(); }},
        {"at least a date: blank dates are earlier", {{true, "sk_date", JoinTest::at_least, Value(d3)}},
         [&](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return !m.date(2).blank() && !(m.date(2) < d3); }},
        {"at most a date: blank dates are earlier", {{true, "sk_date", JoinTest::at_most, Value(d3)}},
         [&](const Cursor::StoredRow&, const Cursor::StoredRow& m) { return m.date(2).blank() || !(d3 < m.date(2)); }},
        {"at most a blank date: only blank ones", {{false, "pa_date", JoinTest::at_most, Value(Date())}},
         [](const Cursor::StoredRow& r, const Cursor::StoredRow&) { return r.date(2).blank(); }},
        {"at least a blank date: any", {{false, "pa_date", JoinTest::at_least, Value(Date())}}, nullptr},
        {"tests of both records together",
         {{false, "pa_name", JoinTest::contains, Value("1")}, {true, "sk_qty", JoinTest::at_least, Value(Decimal(1))}},
         [&](const Cursor::StoredRow& r, const Cursor::StoredRow& m) {
             return capitals(r, 1).find('1') != std::string::npos && m.number(1) >= Decimal(1);
         }},
    };
    const std::vector<int64_t> all = read({}, nullptr);
    EXPECT_EQ(all, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(read(t.where, nullptr), read({}, t.keep));
    }
    // Each pair the unpushed comparison keeps, and the part without stock.
    EXPECT_EQ(read(cases[0].where, nullptr), (std::vector<int64_t>{1, 7}));
    EXPECT_EQ(read(cases[2].where, nullptr), (std::vector<int64_t>{3, 7}));
    EXPECT_EQ(read(cases[4].where, nullptr), (std::vector<int64_t>{1, 2, 5, 7}));
    const auto none = [](const Cursor::StoredRow&, const Cursor::StoredRow*) { return true; };
    const auto refused = [&](JoinTest t, int number) {
        try {
            c.scan_range_joined("", "", own, 1, k, 1, theirs, {t}, none);
            ADD_FAILURE() << t.field;
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), number) << t.field;
        }
    };
    refused({true, "sk_qty", JoinTest::contains, Value("1")}, err_type_mismatch);
    refused({false, "pa_name", JoinTest::contains, Value("M\xc3\x9c")}, err_type_mismatch);
    refused({false, "pa_name", JoinTest::at_least, Value(Decimal(1))}, err_type_mismatch);
    refused({true, "pa_name", JoinTest::contains, Value("P")}, err_field_unknown);
}

// The third part deleted, the cursor on the second in order 2.
void third_deleted_on_second(Cursor& c) {
    c.go(3);
    c.delete_record();
    c.set_order(2);
    c.go(2);
}

// One write gives many records the same values: only the live ones named, the current
// record among them reading the new values, each moving in the orders.
TEST_F(DbTest, ReplaceEachAtWritesTheLiveRecordsNamed) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 6);
    third_deleted_on_second(c);
    EXPECT_EQ(c.replace_each_at({5, 1, 3, 2, 99}, {{"pa_name", "Same"}, {"pa_price", Value(Decimal(7))}}), 3);
    EXPECT_EQ(c.trimmed("pa_name"), "Same");
    EXPECT_EQ(c.key(), "SAME                P002    ");
    std::vector<int64_t> same;
    c.scan("SAME", [&](Cursor& r) {
        EXPECT_EQ(r.number("pa_price"), Decimal(7));
        same.push_back(r.recno());
        return true;
    });
    EXPECT_EQ(same, (std::vector<int64_t>{1, 2, 5}));
    EXPECT_THROW(c.replace_each_at({4}, {{"pa_colour", "Red"}}), DbError);
    EXPECT_EQ(c.replace_each_at({}, {{"pa_name", "None"}}), 0);
}

// One write marks many records deleted: only the live ones named count, the orders and
// the counts lose them, the current record among them reads as deleted, and a rollback
// brings them all back.
TEST_F(DbTest, DeleteEachAtMarksTheLiveRecordsNamed) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 6);
    third_deleted_on_second(c);
    {
        Transaction t(c.database());
        EXPECT_EQ(c.delete_each_at({5, 2, 3, 99}), 2);
        EXPECT_TRUE(c.deleted());
        EXPECT_EQ(c.count(), 3);
        EXPECT_EQ(codes_in_order(c), (std::vector<std::string>{"P001", "P004", "P006"}));
    }
    EXPECT_EQ(c.count(), 5);
    EXPECT_EQ(c.delete_each_at({}), 0);
    EXPECT_EQ(c.delete_each_at({1, 6}), 2);
    EXPECT_EQ(codes_in_order(c), (std::vector<std::string>{"P002", "P004", "P005"}));
}

TEST_F(DbTest, ReplaceMovesTheRecordInItsOrders) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    c.set_order(2);
    ASSERT_TRUE(c.seek("PART 3"));
    c.replace("pa_name", "aardvark");
    EXPECT_EQ(c.key(), "AARDVARK            P003    ");
    EXPECT_EQ(codes_in_order(c), (std::vector<std::string>{"P003", "P001", "P002", "P004", "P005"}));
    // Replacing inside a scan continues from the record's new place.
    c.set_order(1);
    int visits = 0;
    c.scan("P", [&](Cursor& r) {
        r.replace({{"pa_price", r.number("pa_price") + Decimal(1)}, {"pa_qty", Decimal(visits)}});
        ++visits;
        return true;
    });
    EXPECT_EQ(visits, 5);
    c.seek("P005");
    EXPECT_EQ(c.number("pa_price"), Decimal::parse("6.25"));
}

TEST_F(DbTest, DeletedRecordsAreHiddenUntilRecalled) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 4);
    c.set_order(1);
    c.seek("P002");
    c.delete_record();
    EXPECT_TRUE(c.deleted());
    EXPECT_EQ(codes_in_order(c), (std::vector<std::string>{"P001", "P003", "P004"}));
    EXPECT_FALSE(c.seek("P002"));
    EXPECT_EQ(c.trimmed("pa_code"), "P003");
    EXPECT_FALSE(c.go(2));
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.reccount(), 4);
}

TEST_F(DbTest, ValueTooWideIsRefusedAndNamesTableFieldAndValue) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 1);
    struct Case {
        const char* field;
        Value v;
        bool fits;
    } cases[] = {
        {"pa_code", "TOOLONG99", false},
        {"pa_code", "P1          ", true},           // blanks past the width carry nothing
        {"pa_code", "ÅÉÎØÜ123", true},                // widths count characters, not bytes
        {"pa_price", Decimal::parse("1234567.891"), true},  // rounds to 1234567.89: 10 characters
        {"pa_price", Decimal::parse("12345678.00"), false},
        {"pa_qty", Decimal(-99999), true},
        {"pa_qty", Decimal(-100000), false},
    };
    for (auto& cs : cases) {
        SCOPED_TRACE(std::string(cs.field) + " " + cs.v.to_display());
        Value before = c.get(cs.field);
        if (cs.fits) {
            c.replace(cs.field, cs.v);
            c.refresh();
            EXPECT_NE(c.get(cs.field), before);
            continue;
        }
        try {
            c.replace(cs.field, cs.v);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), err_value_too_wide);
            std::string m = e.what();
            EXPECT_NE(m.find("tp_pa"), std::string::npos) << m;
            EXPECT_NE(m.find(cs.field), std::string::npos) << m;
        }
        c.refresh();
        EXPECT_EQ(c.get(cs.field), before);  // nothing written
    }
    EXPECT_EQ(c.text("pa_code"), "ÅÉÎØÜ123");
    EXPECT_EQ(c.number("pa_price"), Decimal::parse("1234567.89"));
    EXPECT_THROW(c.replace("pa_code", Decimal(1)), DbError);  // wrong type
    EXPECT_THROW(c.replace("pa_nosuch", "x"), DbError);
}

// Text that no order reads is stored without its trailing blanks; keyed text keeps its
// width. Either way a record reads back at the field's width, whichever form it was
// stored in (files written before keep their blanks).
TEST_F(DbTest, TextIsReadAtItsWidthWhateverFormItWasStoredIn) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_tt",
                       .field_notation = "tt_code C(4); tt_desc C(6); tt_note C(3)",
                       .index_keys = {"tt_code", "tt_note+tt_code"}});
    Database& db = env->database(Folder::Data);
    db.create_table(L.get("tp_tt"));
    Cursor& c = ds->open("tp_tt");
    auto stored = [&](int64_t recno, const char* field) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db.handle(), (std::string("SELECT ") + field + " FROM tp_tt WHERE _recno=?").c_str(), -1, &q,
                           nullptr);
        sqlite3_bind_int64(q, 1, recno);
        std::string v = sqlite3_step(q) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0)) : "?";
        sqlite3_finalize(q);
        return v;
    };
    struct Case {
        const char* desc;
        const char* kept;  // as stored
        const char* read;
    } cases[] = {
        {"Ab", "Ab", "Ab    "},
        {"", "", "      "},
        {"  x   ", "  x", "  x   "},
        {"ÅÉ", "ÅÉ", "ÅÉ    "},
        {"ÅÉÎ", "ÅÉÎ   ", "ÅÉÎ   "},  // as many bytes as the width: stored whole
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.desc);
        c.append({{"tt_code", "A"}, {"tt_desc", cs.desc}, {"tt_note", "x"}});
        const int64_t recno = c.recno();
        EXPECT_EQ(stored(recno, "tt_desc"), cs.kept);
        EXPECT_EQ(stored(recno, "tt_code"), "A   ");
        EXPECT_EQ(stored(recno, "tt_note"), "x  ");
        ASSERT_TRUE(c.go(recno));
        EXPECT_EQ(c.text("tt_desc"), cs.read);
        c.replace("tt_desc", Value(cs.desc));
        EXPECT_EQ(stored(recno, "tt_desc"), cs.kept);
        c.refresh();
        EXPECT_EQ(c.text("tt_desc"), cs.read);
    }
    // A record stored padded (an older file) and one whose keyed text lacks its blanks
    // read alike and are found by their keys.
    db.exec("INSERT INTO tp_tt (tt_code, tt_desc, tt_note) VALUES ('B   ', 'Ab    ', 'y  ')");
    db.exec("INSERT INTO tp_tt (tt_code, tt_desc, tt_note) VALUES ('C', 'Ab', 'y')");
    c.set_order(2);
    for (const char* key : {"y  B", "y  C"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(c.seek_exact(key));
        EXPECT_EQ(c.text("tt_desc"), "Ab    ");
        EXPECT_EQ(c.text("tt_note"), "y  ");
        EXPECT_EQ(c.text("tt_code").size(), 4u);
    }
}

// A new record's blank fields are stored exactly as a write that binds them stores them
// (keyed text at its width, other text empty, zero for numbers, dates and logicals),
// whichever fields are blank: every mix of blank and filled fields of a record, more
// mixes than a connection keeps statements for, compared column by column with the same
// values written into a record through an update.
TEST_F(DbTest, BlankFieldsOfANewRecordAreStoredAsWrittenValuesAre) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_bk",
                       .field_notation = "bk_code C(4); bk_desc C(6); bk_note M; bk_amt N(8,2); bk_day D; bk_ok L; "
                                         "bk_at T",
                       .index_keys = {"bk_code"}});
    Database& db = env->database(Folder::Data);
    db.create_table(L.get("tp_bk"));
    Cursor& c = ds->open("tp_bk");
    auto stored = [&](int64_t recno) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db.handle(),
                           "SELECT quote(bk_code), quote(bk_desc), quote(bk_note), quote(bk_amt), quote(bk_day), "
                           "quote(bk_ok), quote(bk_at), quote(_del) FROM tp_bk WHERE _recno=?",
                           -1, &q, nullptr);
        sqlite3_bind_int64(q, 1, recno);
        std::vector<std::string> cols;
        if (sqlite3_step(q) == SQLITE_ROW)
            for (int k = 0; k < 8; ++k) cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, k)));
        sqlite3_finalize(q);
        return cols;
    };
    const DateTime at(Date::from_ymd(2026, 3, 4), 3600);
    // Each field filled, and blank in two forms (as given, or as its blank value).
    const std::vector<std::pair<std::string, std::vector<Value>>> forms = {
        {"bk_code", {Value("AB"), Value(""), Value("    ")}},
        {"bk_desc", {Value("x y"), Value(""), Value("      ")}},
        {"bk_note", {Value("memo"), Value(""), Value("")}},
        {"bk_amt", {Value(Decimal::parse("12.34")), Value(Decimal(0)), Value(Decimal::parse("0.00"))}},
        {"bk_day", {Value(Date::from_ymd(2026, 1, 2)), Value(Date{}), Value(Date{})}},
        {"bk_ok", {Value(true), Value(false), Value(false)}},
        {"bk_at", {Value(at), Value(DateTime{}), Value(DateTime{})}},
    };
    std::vector<Assignment> filled;
    for (const auto& [field, vs] : forms) filled.push_back({field, vs[0]});
    for (int mix = 0; mix < 2 << forms.size(); ++mix) {
        SCOPED_TRACE(mix);
        std::vector<Assignment> record;
        for (size_t k = 0; k < forms.size(); ++k)
            record.push_back({forms[k].first, forms[k].second[(mix >> k & 1) ? 0 : 1 + (mix >> forms.size() & 1)]});
        c.append(filled);
        const int64_t written = c.recno();
        c.replace(record);
        c.append(record);
        const int64_t inserted = c.recno();
        EXPECT_EQ(stored(inserted), stored(written));
        ASSERT_TRUE(c.go(inserted));
        for (const auto& [field, v] : record) EXPECT_EQ(c.get(field), c.coerce(c.def().field(field), v)) << field;
    }
    c.set_order(1);
    EXPECT_TRUE(c.seek_exact("AB  "));
    EXPECT_TRUE(c.seek_exact("    "));
}

// Moves read records into the rows read before them: every record landed on has its
// own values, whatever the record before it held (longer or shorter texts, blanks,
// characters of several bytes early or late in a text), in both directions, across
// batches of the read-ahead and after a seek or a refresh mid-way.
TEST_F(DbTest, EachMoveLandsOnTheRecordsOwnValues) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_rr",
                       .field_notation = "rr_code C(6); rr_desc C(24); rr_amt N(10,2); rr_date D; rr_ok L; rr_note M",
                       .index_keys = {"rr_code"}});
    const TableDef& def = L.get("tp_rr");
    env->database(Folder::Data).create_table(def);
    Cursor& c = ds->open("tp_rr");
    const std::vector<std::string> descs = {"A description of 24 char", "", "x", "abcdefghijÅ",
                                            "ÅÉÎØÜ", "abcdÉfghijklmnop", "abcdefghijklmnoÉpq", "  lead", "ÅÉÎØÜÅÉÎØÜÅÉÎØÜÅÉÎØÜÅÉÎØ"};
    const std::vector<std::string> notes = {std::string(300, 'n'), "", "short", "ÅÉ", std::string(40, ' ')};
    constexpr int n = 700;  // several batches of the read-ahead
    auto code = [](int k) { return "R" + std::to_string(1000 + k); };
    // The values record k is written with; its code puts it k-th in order 1.
    auto assigns = [&](int k) {
        return std::vector<Assignment>{
            {"rr_code", code(k)},
            {"rr_desc", descs[k % descs.size()]},
            {"rr_amt", k % 3 ? Decimal::from_scaled(k * 12345LL - 4000000, 2) : Decimal(0)},
            {"rr_date", k % 4 ? Date::from_ymd(2026, 1 + k % 12, 1 + k % 28) : Date{}},
            {"rr_ok", k % 2 == 0},
            {"rr_note", notes[k % notes.size()]}};
    };
    std::vector<std::vector<Value>> expected(n);
    for (int i = 0; i < n; ++i) {
        const int k = i * 37 % n;  // record order is not key order
        c.append(assigns(k));
        expected[k] = c.row_of(assigns(k));
    }
    ds->close("tp_rr");
    Cursor& r = ds->open("tp_rr");
    auto shown = [](const std::vector<Value>& v) {
        std::string s;
        for (const Value& x : v) s += "[" + x.to_display() + "]";
        return s;
    };
    auto on = [&](int k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(shown(r.record()), shown(expected[k]));
        ASSERT_TRUE(r.record() == expected[k]);  // kinds too
    };
    int k = 0;
    for (bool ok = r.go_top(); ok; ok = r.skip(1)) on(k++);
    EXPECT_EQ(k, n);
    for (bool ok = r.go_bottom(); ok; ok = r.skip(-1)) on(--k);
    EXPECT_EQ(k, 0);
    for (int at = 5; at + 30 < n; at += 97) {
        ASSERT_TRUE(r.seek(code(at)));
        on(at);
        for (int j = 1; j <= 30; ++j) {
            ASSERT_TRUE(r.skip(1));
            on(at + j);
            if (j == 20) {
                r.refresh();
                on(at + j);
            }
        }
    }
}

TEST_F(DbTest, TextThatIsNotUtf8IsRefusedNamingTableFieldAndByte) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 1);
    struct Case {
        const char* field;
        std::string text;
        int byte;  // 0: valid
    } cases[] = {
        {"pa_name", "caf\xE9", 4},                  // code page 1252 text
        {"pa_name", "\xFF", 1},
        {"pa_name", "ok\xC0\xAF", 3},               // overlong form
        {"pa_name", "\xED\xA0\x80", 2},             // surrogate
        {"pa_name", "\xF4\x90\x80\x80", 2},         // past U+10FFFF
        {"pa_name", "ab\xE2\x82", 3},               // cut short
        {"pa_name", "x\xE2(\xA1", 3},               // not a continuation byte
        {"pa_notes", "line\n\x80", 6},
        {"pa_name", "Ünïcödé \xF4\x8F\xBF\xBF", 0},
        {"pa_notes", "\xEF\xBF\xBF", 0},
    };
    for (auto& cs : cases) {
        SCOPED_TRACE(std::string(cs.field) + " " + cs.text);
        Value before = c.get(cs.field);
        if (cs.byte == 0) {
            c.replace(cs.field, cs.text);
            EXPECT_EQ(text::rtrim(c.text(cs.field)), cs.text);
            continue;
        }
        for (bool append : {false, true}) {
            try {
                if (append) c.append({{cs.field, cs.text}});
                else c.replace(cs.field, cs.text);
                ADD_FAILURE() << "accepted";
            } catch (const DbError& e) {
                EXPECT_EQ(e.number(), err_type_mismatch);
                std::string m = e.what();
                EXPECT_NE(m.find(std::string("tp_pa.") + cs.field), std::string::npos) << m;
                EXPECT_NE(m.find("at byte " + std::to_string(cs.byte) + " "), std::string::npos) << m;
            }
        }
        c.refresh();
        EXPECT_EQ(c.get(cs.field), before);
    }
    EXPECT_EQ(c.reccount(), 1);
}

// A seek made again where the last one landed is answered from the record the work area
// stands on only while nothing could have moved its answer: a write through another work
// area of the connection, a write undone, a move away, another session's commit and a
// record appended past the end all make it search again.
TEST_F(DbTest, ASeekMadeAgainSearchesAgainWhenAnythingCouldHaveMovedItsAnswer) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    Cursor& w = ds->open_as("tp_pa", "writer");
    c.set_order(1);
    w.set_order(1);
    // Searched twice: the next same search may be answered where it stands.
    const auto twice = [&](const char* key) { return c.seek(key) && c.seek(key); };
    ASSERT_TRUE(twice("P003"));
    ASSERT_TRUE(c.seek("P003"));
    EXPECT_EQ(c.trimmed("pa_code"), "P003");

    ASSERT_TRUE(w.seek("P003"));
    w.replace("pa_code", "P033");
    EXPECT_FALSE(c.seek("P003"));
    EXPECT_EQ(c.trimmed("pa_code"), "P004");
    {
        Transaction t(c.database());
        w.replace("pa_code", "P003");
        ASSERT_TRUE(twice("P003"));
        EXPECT_EQ(c.recno(), w.recno());
    }  // rolled back
    EXPECT_FALSE(c.seek("P003"));
    EXPECT_EQ(c.trimmed("pa_code"), "P004");

    ASSERT_TRUE(twice("P002"));
    ASSERT_TRUE(c.skip(1));
    ASSERT_TRUE(c.seek("P002"));
    EXPECT_EQ(c.trimmed("pa_code"), "P002");
    ASSERT_TRUE(twice("P002"));
    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    Cursor& o = other.open("tp_pa");
    ASSERT_TRUE(o.go(c.recno()));
    o.replace("pa_code", "P022");  // committed at once, within the same event
    EXPECT_FALSE(c.seek("P002"));
    EXPECT_EQ(c.trimmed("pa_code"), "P004");

    EXPECT_FALSE(c.seek("P9") || c.seek("P9"));
    EXPECT_TRUE(c.eof());
    w.append({{"pa_code", "P900"}, {"pa_name", "Part 900"}});
    ASSERT_TRUE(c.seek("P9"));
    EXPECT_EQ(c.trimmed("pa_name"), "Part 900");
}

// A seek made again is answered without a read where the work area was put back unread on
// the record it landed on, and over a write of its own to that record of a field no order
// reads; a write of a key field, another write to the table or a write undone make it
// search again. Answered or searched, it lands where a search would.
TEST_F(DbTest, ASeekMadeAgainIsAnsweredOverItsOwnWriteOfAFieldNoOrderReads) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    Cursor& w = ds->open_as("tp_pa", "writer");
    c.set_order(1);
    const auto twice = [&](const char* key) { return c.seek(key) && c.seek(key); };
    // Whether the next seek of `key` reads: it must land on `code` (or at the end when empty).
    const auto seek_reads = [&](const char* key, const char* code) {
        const uint64_t before = c.records_read();
        const bool found = c.seek_exact(key);
        const bool read = c.records_read() != before;
        EXPECT_EQ(found, *code != 0) << key;
        EXPECT_EQ(c.trimmed("pa_code"), code) << key;
        return read;
    };

    ASSERT_TRUE(twice("P003"));
    const Cursor::Place at = c.place();
    c.put_back(at);  // unread
    const uint64_t before = c.records_read();
    EXPECT_TRUE(c.seek_exact("P003"));
    EXPECT_EQ(c.key(), "P003    ");
    EXPECT_EQ(c.records_read(), before);
    EXPECT_EQ(c.trimmed("pa_name"), "Part 3");  // read now, whole

    struct Case {
        const char* field;
        Value value;
        bool kept;  // the seek of P003 still answered without a read
    } cases[] = {
        {"pa_price", Value(Decimal::parse("9.99")), true},
        {"pa_notes", Value("noted"), true},
        {"pa_qty", Value(Decimal(4)), true},
        {"pa_name", Value("Renamed"), false},  // order 2 reads it
        {"pa_date", Value(Date::from_ymd(2026, 5, 1)), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        ASSERT_TRUE(twice("P003"));
        c.replace(k.field, k.value);
        EXPECT_EQ(seek_reads("P003", "P003"), !k.kept);
        EXPECT_EQ(c.get(k.field), c.coerce(c.def().fields[c.def().field_index(k.field)], k.value));
    }

    // Written twice by the work area itself: each write is kept over as it is made.
    ASSERT_TRUE(twice("P003"));
    c.replace("pa_price", Value(Decimal(1)));
    c.replace({{"pa_price", Value(Decimal(2))}, {"pa_qty", Value(Decimal(6))}});
    EXPECT_FALSE(seek_reads("P003", "P003"));
    EXPECT_EQ(c.number("pa_price"), Decimal(2));
    // Written by another work area as well: searched again.
    ASSERT_TRUE(twice("P003"));
    ASSERT_TRUE(w.go(c.recno() + 1));
    w.replace("pa_code", "P003");  // now two records hold the key: the first stays first
    c.replace("pa_price", Value(Decimal(3)));
    EXPECT_TRUE(seek_reads("P003", "P003"));
    w.replace("pa_code", "P004");
    // A record with the key taking the lead after the stamp was kept: searched again.
    ASSERT_TRUE(twice("P004"));
    const int64_t p4 = c.recno();
    c.replace("pa_qty", Value(Decimal(7)));
    ASSERT_TRUE(w.go(1));
    w.replace("pa_code", "P004");
    EXPECT_TRUE(seek_reads("P004", "P004"));
    EXPECT_EQ(c.recno(), 1);
    EXPECT_NE(c.recno(), p4);
    // Undone: searched again, the value as it was.
    ASSERT_TRUE(twice("P002"));
    {
        Transaction t(c.database());
        c.replace("pa_price", Value(Decimal(5)));
    }  // rolled back
    EXPECT_TRUE(seek_reads("P002", "P002"));
    EXPECT_EQ(c.number("pa_price"), Decimal::parse("2.25"));
}

// A seek made again from elsewhere (its work area put back where a caller had it) is
// answered while nothing can have moved the answer: from the values the work area still
// holds of the record it landed on, or, once it has read another record, by reading that
// one by its number; another work area's write, another connection's commit, a rollback
// or a write of a key field make it search again. Either way it lands where a search from
// a fresh work area lands.
TEST_F(DbTest, ASeekMadeAgainFromElsewhereSearchesAgainWhenAnythingCouldHaveMovedItsAnswer) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    Cursor& w = ds->open_as("tp_pa", "writer");
    Cursor& fresh = ds->open_as("tp_pa", "fresh");
    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    Cursor& o = other.open("tp_pa");
    c.set_order(1);
    w.set_order(1);
    fresh.set_order(1);
    ASSERT_TRUE(c.go(1));
    const Cursor::Place away = c.place();

    // The searches this connection runs in an order (statements ordered by a key).
    int searches = 0;
    sqlite3_trace_v2(
        c.database().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* n, void* stmt, void*) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
            if (sql && std::string_view(sql).find(" ORDER BY ") != std::string_view::npos) ++*static_cast<int*>(n);
            return 0;
        },
        &searches);

    const int64_t p3 = 3;  // P003's record
    std::optional<Transaction> tx;
    // The work area's own write to P003's record, kept over as far as the memo allows.
    const auto own_write = [&](const char* field, Value v) {
        return [&c, &away, field, v] {
            ASSERT_TRUE(c.go(3));
            c.replace(field, v);
            c.put_back(away);
        };
    };
    struct Case {
        const char* name;
        const char* key;
        std::function<void()> before;   // before the seek made twice
        std::function<void()> between;  // after its work area was put back away
        bool searched;
        bool read = true;  // the record read again (not answered from the values held)
    } cases[] = {
        {"nothing since", "P003", {}, {}, false, false},
        {"nothing since, at the end", "P9", {}, {}, false, false},
        {"its own write of a field no order reads, kept", "P003", {}, own_write("pa_price", Value(Decimal(7))), false,
         false},
        {"the record it stood on before read, put back there again", "P003", {},
         [&] {
             EXPECT_EQ(c.trimmed("pa_code"), "P001");
             c.put_back(away);
         },
         false},
        {"another record of its own written, put back again", "P003", {},
         [&] {
             c.replace("pa_price", Value(Decimal(9)));
             c.put_back(away);
         },
         true},
        {"its own write of a key field", "P003", {}, own_write("pa_code", Value("P033")), true},
        {"another work area's write of a key field", "P003", {},
         [&] {
             ASSERT_TRUE(w.go(p3));
             w.replace("pa_code", "P033");
         },
         true},
        {"another work area's write of another field", "P003", {},
         [&] {
             ASSERT_TRUE(w.go(p3));
             w.replace("pa_price", Value(Decimal(8)));
         },
         true},
        {"another work area's record with the key, at the end", "P9", {},
         [&] { w.append({{"pa_code", "P900"}, {"pa_name", "Part 900"}}); }, true},
        {"another connection's commit", "P003", {},
         [&] {
             ASSERT_TRUE(o.go(p3));
             o.replace("pa_code", "P022");
         },
         true},
        {"a write undone", "P003",
         [&] {
             tx.emplace(c.database());
             ASSERT_TRUE(w.go(p3));
             w.replace("pa_code", "P033");
         },
         [&] { tx.reset(); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(o.go(p3));
        o.replace("pa_code", "P003");  // as it was
        while (o.seek("P9")) o.delete_record();
        if (k.before) k.before();
        c.seek(k.key);
        c.seek(k.key);  // made again: stamped
        c.put_back(away);
        if (k.between) k.between();
        const int before = searches;
        const uint64_t read_before = c.records_read();
        const bool found = c.seek(k.key);
        EXPECT_EQ(searches != before, k.searched);
        EXPECT_EQ(c.records_read() != read_before, k.read);
        fresh.seek("");  // another search first: this one is searched
        const bool fresh_found = fresh.seek(k.key);
        EXPECT_EQ(found, fresh_found);
        EXPECT_EQ(c.eof(), fresh.eof());
        EXPECT_EQ(c.recno(), fresh.recno());
        EXPECT_EQ(c.record(), fresh.record());
    }
    sqlite3_trace_v2(c.database().handle(), 0, nullptr, nullptr);
}

// Every stored key is found by a seek in either direction, edge keys included: empty,
// all blank, the highest code points, keys that are prefixes of each other.
TEST_F(DbTest, SeekFindsEveryStoredKeyAscendingAndDescending) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_ky",
                       .field_notation = "ky_code C(6); ky_date D",
                       .index_keys = {"ky_code", "TRIM(ky_code)", "DTOS(ky_date)+ky_code"}});
    env->database(Folder::Data).create_table(L.get("tp_ky"));
    Cursor& c = ds->open("tp_ky");
    const std::vector<std::string> values = {"",        "A",  "AB", "ABC", "ABCDEF", "\x7F", "~~", std::string("~\0~", 3),
                                             "\xC3\xBF", "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF",
                                             "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "Z\xF4\x8F\xBF\xBF"};
    int n = 0;
    for (auto& v : values) c.append({{"ky_code", v}, {"ky_date", n++ % 2 ? Date::from_ymd(2026, 2, n) : Date{}}});
    std::vector<std::string> date_keys;
    c.set_order(3);
    for (bool ok = c.go_top(); ok; ok = c.skip(1)) date_keys.push_back(c.key());
    EXPECT_EQ(date_keys.size(), values.size());
    EXPECT_TRUE(std::is_sorted(date_keys.begin(), date_keys.end()));
    for (int order : {1, 2, 3})
        for (bool desc : {false, true}) {
            c.set_order(order, desc);
            for (size_t i = 0; i < values.size(); ++i) {
                const std::string& v = values[i];
                std::string key = order == 1 ? text::pad_right(v, 6) : order == 2 ? v : date_keys[i];
                SCOPED_TRACE(std::to_string(order) + (desc ? " descending " : " ") + key);
                EXPECT_TRUE(c.seek(key));
                EXPECT_EQ(c.key().substr(0, key.size()), key);
            }
        }
    // Descending, a key between two stored ones lands on the lower one.
    c.set_order(2, true);
    EXPECT_FALSE(c.seek("AA"));
    EXPECT_EQ(c.key(), "A");
    EXPECT_FALSE(c.seek("\x01"));
    EXPECT_EQ(c.key(), "");
}

// Orders that choose between two constants by a number field keep each record under the
// key the record itself gives, on either side of the bound, and move it when the number
// crosses it.
TEST_F(DbTest, ChoiceKeysByANumberMatchTheRecordsKeys) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_kc",
                       .field_notation = "kc_code C(4); kc_qty N(8,2); kc_n I; kc_date D",
                       .index_keys = {"kc_code+IIF(kc_qty>0,'0','1')+DTOS(kc_date)", "IIF(kc_qty>=1,'Y','N')+kc_code",
                                      "IIF( kc_n <> 0 ,\"ON\",\"OFF\")+kc_code", "IIF(kc_qty<-2,'a','b')+kc_code",
                                      "IIF(kc_n=3,'T','F')+kc_code", "IIF(kc_n#-3,'T','F')+kc_code",
                                      "IIF(kc_qty<=0.5,'L','H')+kc_code"}});
    env->database(Folder::Data).create_table(L.get("tp_kc"));
    Cursor& c = ds->open("tp_kc");
    const std::vector<std::pair<const char*, int64_t>> qty_n = {{"-3", 3},   {"-2", -3}, {"-1.99", 0}, {"0", 0},
                                                                {"0.01", 1}, {"0.5", 2}, {"0.99", 3}, {"1", -1},
                                                                {"2.5", 4}};
    int i = 0;
    for (auto [qty, n] : qty_n)
        c.append({{"kc_code", "C" + std::to_string(i)}, {"kc_qty", Value(Decimal::parse(qty))}, {"kc_n", Value(n)},
                  {"kc_date", ++i % 3 ? Date::from_ymd(2026, 3, i) : Date{}}});
    auto check = [&] {
        for (int order = 1; order <= c.order_count(); ++order) {
            SCOPED_TRACE("order " + std::to_string(order));
            c.set_order(order);
            std::vector<std::pair<std::string, int64_t>> walked;
            for (bool ok = c.go_top(); ok; ok = c.skip(1)) walked.push_back({c.key(), c.recno()});
            ASSERT_EQ(walked.size(), qty_n.size());
            EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
            for (const auto& [key, recno] : walked) {
                EXPECT_TRUE(c.seek_exact(key)) << key;
                EXPECT_EQ(c.recno(), recno) << key;
            }
        }
    };
    check();
    c.set_order(1);
    ASSERT_TRUE(c.seek_exact("C4  0" "20260305"));
    c.replace("kc_qty", Value(Decimal(0)));  // its layer used up: it moves behind the open ones
    EXPECT_FALSE(c.seek_exact("C4  0" "20260305"));
    EXPECT_TRUE(c.seek_exact("C4  1" "20260305"));
    c.set_order(3);
    EXPECT_TRUE(c.seek_exact("OFFC3  "));
    EXPECT_TRUE(c.seek_exact("ON C4  "));
    check();
}

// Fields may be named in any order, some not at all (they are blank) and one twice (the
// last value holds), in appends and replaces alike.
TEST_F(DbTest, WritesTakeTheFieldsNamedInAnyOrder) {
    Cursor& c = ds->open("tp_pa");
    const Date day = Date::from_ymd(2026, 2, 3);
    struct Case {
        const char* name;
        std::vector<Assignment> values;
        const char *code, *part, *notes;
        Date date;
        Decimal price;
    } cases[] = {
        {"reversed",
         {{"pa_notes", "n"}, {"pa_qty", Decimal(4)}, {"pa_price", Decimal(2)}, {"pa_date", day}, {"pa_name", "W"},
          {"pa_code", "R"}},
         "R       ", "W", "n", day, Decimal(2)},
        {"a run after a gap", {{"pa_price", Decimal(3)}, {"pa_qty", Decimal(1)}, {"pa_notes", "x"}, {"pa_code", "G"}},
         "G       ", "", "x", Date{}, Decimal(3)},
        {"named twice", {{"pa_code", "A"}, {"pa_name", "V"}, {"pa_code", "B"}}, "B       ", "V", "", Date{}, Decimal(0)},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        auto expect_record = [&] {
            c.refresh();
            EXPECT_EQ(c.text("pa_code"), cs.code);
            EXPECT_EQ(c.trimmed("pa_name"), cs.part);
            EXPECT_EQ(c.text("pa_notes"), cs.notes);
            EXPECT_EQ(c.date("pa_date"), cs.date);
            EXPECT_EQ(c.number("pa_price"), cs.price);
        };
        c.append(cs.values);
        expect_record();
        c.append_blank();
        c.replace(cs.values);
        expect_record();
    }
}

// A number's width counts its sign and every digit, for the widest numbers too.
TEST_F(DbTest, NumberWidthsCountTheSignAndEveryDigit) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_nw", .field_notation = "nw_num N(19)"});
    env->database(Folder::Data).create_table(L.get("tp_nw"));
    Cursor& c = ds->open("tp_nw");
    struct Case {
        const char* number;
        bool fits;
    } cases[] = {
        {"999999999999999999", true},     {"1000000000000000000", true},    {"-999999999999999999", true},
        {"-1000000000000000000", false},  {"10000000000000000000", false},  {"-10000000000000000000", false},
        {"100000000000000000000", false}, {"99999999999999999999999", false},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.number);
        const Decimal n = Decimal::parse(cs.number);
        if (cs.fits) {
            c.append({{"nw_num", n}});
            c.refresh();
            EXPECT_EQ(c.number("nw_num"), n);
        } else {
            try {
                c.append({{"nw_num", n}});
                ADD_FAILURE() << "accepted";
            } catch (const DbError& e) {
                EXPECT_EQ(e.number(), err_value_too_wide);
            }
        }
    }
    EXPECT_EQ(c.reccount(), 3);
}

TEST_F(DbTest, NumbersAreExactAndRoundedToTheFieldsDecimals) {
    Cursor& c = ds->open("tp_pa");
    c.append({{"pa_code", "A"}, {"pa_price", Decimal::parse("0.125")}});
    EXPECT_EQ(c.number("pa_price").to_string(), "0.13");
    c.append({{"pa_code", "B"}, {"pa_price", Decimal::parse("-0.125")}});
    EXPECT_EQ(c.number("pa_price").to_string(), "-0.13");
    Decimal sum;
    for (bool ok = c.go_top(); ok; ok = c.skip(1)) sum += c.number("pa_price");
    EXPECT_TRUE(sum.is_zero());
}

TEST_F(DbTest, PackRemovesDeletedAndRenumbersReindexKeepsLiveRecords) {
    ds->exclusive = true;
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 6);
    for (int r : {2, 5}) {
        ASSERT_TRUE(c.go(r));
        c.delete_record();
    }
    auto failures = c.reindex();
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(c.count(), 4);
    c.pack();
    EXPECT_EQ(c.reccount(), 4);
    EXPECT_EQ(codes_in_order(c), (std::vector<std::string>{"P001", "P003", "P004", "P006"}));
    ASSERT_TRUE(c.go(4));
    EXPECT_EQ(c.trimmed("pa_code"), "P006");
    c.set_order(3);
    ASSERT_TRUE(c.seek("20260105P004"));
}

TEST_F(DbTest, PackNeedsExclusiveUse) {
    Cursor& c = ds->open("tp_pa");
    EXPECT_THROW(c.pack(), DbError);
    EXPECT_THROW(c.reindex(), DbError);
}

TEST_F(DbTest, TransactionRollsBackEveryWrite) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 2);
    {
        Transaction t(c.database());
        add_parts(c, 3);
        c.go_top();
        c.replace("pa_name", "changed");
        {
            Transaction inner(c.database());
            c.append({{"pa_code", "IN"}});
            inner.commit();
        }
        EXPECT_EQ(c.count(), 6);
    }  // not committed
    EXPECT_EQ(c.count(), 2);
    c.go_top();
    EXPECT_EQ(c.trimmed("pa_name"), "Part 1");
}

// A deferred level costs nothing until something is written in it; then it is a
// savepoint, and undoing it undoes only its own writes.
TEST_F(DbTest, DeferredLevelBecomesASavepointOnlyWhenWrittenIn) {
    Cursor& c = ds->open("tp_pa");
    Database& db = c.database();
    Transaction t(db);
    add_parts(c, 1);
    const uint64_t before = db.savepoints_opened();
    db.begin_deferred();
    c.go_top();
    EXPECT_FALSE(db.innermost_level_open());
    db.commit();
    EXPECT_EQ(db.savepoints_opened(), before);
    db.begin_deferred();
    c.append({{"pa_code", "UNDONE"}});
    EXPECT_TRUE(db.innermost_level_open());
    db.rollback();
    EXPECT_EQ(db.savepoints_opened(), before + 1);
    t.commit();
    EXPECT_EQ(c.count(), 1);
}

// A level kept whole opens no savepoint for the levels inside it; one of them undone
// before it wrote leaves the rest to commit, one undone after it wrote makes the commit
// fail, and the rollback then undoes everything.
TEST_F(DbTest, LevelKeptWholeTakesItsInnerLevelsAsPartOfIt) {
    Cursor& c = ds->open("tp_pa");
    Database& db = c.database();
    const uint64_t before = db.savepoints_opened();
    {
        Transaction t(db);
        db.keep_whole();
        add_parts(c, 1);
        {
            Transaction inner(db);
            c.append({{"pa_code", "IN"}});
            EXPECT_FALSE(db.innermost_level_open());
            inner.commit();
        }
        {
            Transaction refused(db);  // undone before it wrote: nothing lost
        }
        t.commit();
    }
    EXPECT_EQ(db.savepoints_opened(), before);
    EXPECT_EQ(c.count(), 2);
    {
        Transaction t(db);
        db.keep_whole();
        add_parts(c, 1);
        {
            Transaction undone(db);
            c.append({{"pa_code", "UNDONE"}});
        }
        EXPECT_THROW(t.commit(), DbError);
    }
    EXPECT_EQ(c.count(), 2);
    {
        Transaction t(db);  // the next transaction has its savepoints again
        {
            Transaction inner(db);
            c.append({{"pa_code", "AGAIN"}});
            EXPECT_TRUE(db.innermost_level_open());
        }
        t.commit();
    }
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(db.savepoints_opened(), before + 1);
}

// A record rewritten by number: the pointer and its record stay (taking the values when
// it is that record), a key field moves the record in its order, what is read ahead
// afterwards shows the new values; a record marked deleted or a bad value writes nothing.
TEST_F(DbTest, ReplaceAtWritesARecordByNumberWithoutMovingThePointer) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    c.set_order(1);
    ASSERT_TRUE(c.seek("P002"));
    const int64_t on = c.recno();
    c.skip();  // the read-ahead now holds P004 and P005
    EXPECT_TRUE(c.replace_at(5, {{"pa_price", Value(Decimal(7))}, {"pa_code", Value("P000")}}));
    EXPECT_EQ(c.trimmed("pa_code"), "P003");
    EXPECT_TRUE(c.replace_at(c.recno(), {{"pa_price", Value(Decimal(8))}}));
    EXPECT_EQ(c.number("pa_price"), Decimal(8));
    EXPECT_TRUE(c.skip());
    EXPECT_EQ(c.trimmed("pa_code"), "P004");
    EXPECT_FALSE(c.skip()) << "P005 is P000 now, first in the order";
    ASSERT_TRUE(c.go_top());
    EXPECT_EQ(c.trimmed("pa_code"), "P000");
    EXPECT_EQ(c.number("pa_price"), Decimal(7));

    Cursor& other = ds->open_as("tp_pa", "other");
    other.go_top();
    c.go(on);
    c.delete_record();
    EXPECT_FALSE(c.replace_at(on, {{"pa_name", Value("Gone")}})) << "standing on it";
    EXPECT_FALSE(other.replace_at(on, {{"pa_name", Value("Gone")}})) << "from elsewhere";
    EXPECT_THROW(other.replace_at(4, {{"pa_code", Value("TOO-WIDE-CODE")}}), DbError);
    EXPECT_THROW(other.replace_at(4, {{"pa_none", Value("x")}}), DbError);
    c.recall();
    EXPECT_EQ(c.trimmed("pa_name"), "Part 2");
    c.go(4);
    EXPECT_EQ(c.trimmed("pa_code"), "P004");
}

// One field of a record read by number: each kind as a landed read gives it (a text at
// its width, the room of the value passed kept), the pointer and its record untouched,
// a write through another work area seen at once; a record marked deleted or missing
// reads nothing and leaves the value as it was.
TEST_F(DbTest, ValueAtReadsOneFieldOfARecordByNumberWithoutMovingThePointer) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    c.replace("pa_notes", Value("A long note"));
    c.set_order(1);
    ASSERT_TRUE(c.seek("P002"));
    const uint64_t read = c.records_read();
    Cursor& other = ds->open_as("tp_pa", "other");
    ASSERT_TRUE(other.go(5));
    struct Case {
        int64_t recno;
        const char* field;
        Value want;
    };
    for (const Case& k : {Case{4, "pa_code", Value("P004    ")}, Case{4, "pa_name", Value(text::pad_right("Part 4", 20))},
                          Case{3, "pa_date", Value(Date::from_ymd(2026, 1, 4))},
                          Case{1, "pa_price", Value(Decimal::parse("1.25"))}, Case{5, "pa_notes", Value("A long note")},
                          Case{5, "pa_qty", Value(Decimal(0))}}) {
        SCOPED_TRACE(k.field);
        Value v = Value(std::string(40, 'x'));
        ASSERT_TRUE(c.value_at(k.recno, k.field, v));
        EXPECT_EQ(v, k.want);
        EXPECT_EQ(c.trimmed("pa_code"), "P002");
        EXPECT_EQ(other.recno(), 5);
    }
    EXPECT_EQ(c.records_read() - read, 6u);
    other.replace("pa_name", Value("Renamed"));
    Value v;
    ASSERT_TRUE(c.value_at(5, "pa_name", v));
    EXPECT_EQ(text::rtrim(v.text()), "Renamed");

    other.delete_record();
    v = Value("kept");
    EXPECT_FALSE(c.value_at(5, "pa_name", v)) << "marked deleted";
    EXPECT_FALSE(c.value_at(9, "pa_name", v)) << "no such record";
    EXPECT_EQ(v, Value("kept"));
    EXPECT_THROW(c.value_at(1, "pa_none", v), DbError);
    EXPECT_EQ(c.trimmed("pa_code"), "P002");
}

// A walk that tells how far it goes reads that many records, a seek's included, in
// either direction, and no more than the table holds; a walk past them reads on as usual.
TEST_F(DbTest, AWalkToldHowFarItGoesReadsThatManyRecords) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 100);
    struct Case {
        bool descending;
        const char* from;
        size_t told;
        size_t read;  // records read by the seek and the moves through them
        const char* last;
    };
    for (const Case k : {Case{false, "P001", 10, 10, "P010"}, Case{true, "P050", 5, 5, "P046"},
                         Case{false, "P095", 10, 6, "P100"}, Case{false, "P040", 1, 1, "P040"}}) {
        SCOPED_TRACE(k.from);
        c.set_order(1, k.descending);
        const uint64_t before = c.records_read();
        c.expect_records(k.told);
        ASSERT_TRUE(c.seek(k.from));
        for (size_t i = 1; i < k.read; ++i) ASSERT_TRUE(c.skip());
        EXPECT_EQ(c.trimmed("pa_code"), k.last);
        EXPECT_EQ(c.records_read() - before, k.read);
        if (k.read < k.told) {
            EXPECT_FALSE(c.skip()) << "the table ends there: nothing more to read";
            EXPECT_EQ(c.records_read() - before, k.read);
        } else {
            ASSERT_TRUE(c.skip());  // on past them: the usual batch
            EXPECT_GT(c.records_read() - before, k.read + 1);
        }
    }
}

// Inside the hold of the write lock a record was read in, a write gives SQL only the
// fields whose values change, and none when none does; where the values held may be
// older than the stored ones (read before the transaction, written meanwhile through
// another work area, undone by a rollback) every field named is written. Another
// process then reads the record as the writes left it, in its orders too.
TEST_F(DbTest, AWriteGivesOnlyTheChangedFieldsWhereTheRecordIsKnownStored) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 4);
    Database& db = c.database();
    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    Cursor& o = other.open("tp_pa");
    const auto price_of = [&](int64_t recno) {
        other_env.advance_epoch();
        o.go(recno);
        return o.number("pa_price");
    };
    const auto whole_record = [&](const std::string& name, const Decimal& price) {
        return std::vector<Assignment>{{"pa_code", Value(c.text("pa_code"))},
                                       {"pa_name", Value(name)},
                                       {"pa_date", Value(c.date("pa_date"))},
                                       {"pa_price", Value(price)},
                                       {"pa_qty", Value(c.number("pa_qty"))},
                                       {"pa_notes", Value(c.text("pa_notes"))}};
    };

    // Read before the transaction: another connection's change since is written over.
    ASSERT_TRUE(c.go(1));
    ASSERT_TRUE(o.go(1));
    o.replace("pa_price", Decimal(9));
    {
        Transaction t(db);
        c.replace("pa_price", Decimal::parse("1.25"));
        t.commit();
    }
    EXPECT_EQ(price_of(1), Decimal::parse("1.25"));

    // Undone by a rollback of an inner level, then written again with the same value.
    {
        Transaction t(db);
        ASSERT_TRUE(c.go(2));
        {
            Transaction inner(db);
            c.replace("pa_price", Decimal(5));
        }
        c.replace("pa_price", Decimal(5));
        t.commit();
    }
    EXPECT_EQ(price_of(2), Decimal(5));

    // Written through another work area of this session meanwhile.
    Cursor& again = ds->open_as("tp_pa", "again");
    {
        Transaction t(db);
        ASSERT_TRUE(c.go(3));
        ASSERT_TRUE(again.go(3));
        again.replace("pa_price", Decimal(7));
        c.replace("pa_price", Decimal::parse("3.25"));
        t.commit();
    }
    EXPECT_EQ(price_of(3), Decimal::parse("3.25"));

    // Read in the transaction: the whole record written back as it is writes nothing, and
    // with a new name writes the name alone.
    {
        Transaction t(db);
        ASSERT_TRUE(c.go(4));
        const int changes = sqlite3_total_changes(db.handle());
        c.replace(whole_record("Part 4", Decimal::parse("4.25")));
        EXPECT_EQ(sqlite3_total_changes(db.handle()), changes);
        c.replace(whole_record("Renamed", Decimal::parse("4.25")));
        EXPECT_EQ(sqlite3_total_changes(db.handle()), changes + 1);
        c.replace(whole_record("Renamed", Decimal(44)));  // a second write: the record is still known
        t.commit();
    }
    // The statements of the writes (each work area keeps its own).
    std::vector<std::string> updates;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s))
        if (std::string sql = sqlite3_sql(s); sql.starts_with("UPDATE") && sql.find("_del") == std::string::npos)
            updates.push_back(sql.substr(0, sql.find(" WHERE")));
    std::sort(updates.begin(), updates.end());
    updates.erase(std::unique(updates.begin(), updates.end()), updates.end());
    EXPECT_EQ(updates, (std::vector<std::string>{"UPDATE \"tp_pa\" SET \"pa_name\"=?", "UPDATE \"tp_pa\" SET \"pa_price\"=?"}));

    ds->close("again");
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 1;
        try {
            Environment env2(Folders{dir, dir, dir});
            DataSession s(env2);
            Cursor& r = s.open("tp_pa");
            r.set_order(2);
            const bool named = r.seek("RENAMED") && r.recno() == 4 && r.trimmed("pa_code") == "P004";
            const bool rest = r.number("pa_price") == Decimal(44) && r.date("pa_date") == Date::from_ymd(2026, 1, 5);
            r.set_order(2);
            rc = named && rest && !r.seek("PART 4") ? 0 : 2;
        } catch (...) {
        }
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A table's change stamp, which caches of its contents keep: it moves with this
// connection's writes to the table, a rollback and another connection's commit, and
// stays when this connection only commits or writes to other tables.
// A narrow read lands on the records a whole read lands on, in each order and direction,
// with deleted records passed over; the named fields come from the batch, any other field
// (and the whole record) is read when asked for, so nobody sees a blank that is not stored.
TEST_F(DbTest, NarrowReadsLandOnTheRecordsOfWholeReadsAndReadTheRestWhenAsked) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 300);  // past the first batch of the read-ahead
    for (int64_t gone : {1, 2, 150, 299}) {
        ASSERT_TRUE(c.go(gone));
        c.replace({{"pa_qty", Decimal(static_cast<int>(gone))}, {"pa_notes", "note " + std::to_string(gone)}});
        if (gone != 150) c.delete_record();
    }
    struct Case {
        int order;
        bool descending;
    };
    for (const Case k : {Case{1, false}, Case{2, true}, Case{3, false}, Case{3, true}}) {
        SCOPED_TRACE(std::to_string(k.order) + (k.descending ? " down" : " up"));
        c.set_order(k.order, k.descending);
        auto walk = [&](bool narrow, bool every_field) {
            std::vector<std::string> seen;
            std::optional<Cursor::Narrow> n;
            if (narrow) n.emplace(c, std::vector<std::string_view>{"pa_price"});
            for (bool ok = c.go_top(); ok; ok = c.skip(1)) {
                std::string row = std::to_string(c.recno()) + " " + c.key() + " " + c.get("pa_price").to_display();
                if (every_field)
                    for (const Value& v : c.record()) row += "|" + v.to_display();
                seen.push_back(row);
            }
            return seen;
        };
        const auto whole = walk(false, false);
        EXPECT_EQ(whole.size(), 297u);
        EXPECT_EQ(walk(true, false), whole);
        EXPECT_EQ(walk(true, true), walk(false, true));
    }
    // The record stood on when a narrow read ends is whole to whoever reads it after.
    c.set_order(1);
    {
        Cursor::Narrow n(c, {"pa_name"});
        ASSERT_TRUE(c.seek("P150"));
    }
    EXPECT_EQ(c.trimmed("pa_notes"), "note 150");
    EXPECT_EQ(c.number("pa_qty"), Decimal(150));
    EXPECT_THROW(Cursor::Narrow(c, {"pa_colour"}), DbError);
}

// Between two pages another session changes and deletes records: the next page, read
// narrow in another event, shows them as they are now, and the record stood on is read
// whole as it is now.
TEST_F(DbTest, NarrowPagesShowWhatAnotherSessionChangedBetweenThem) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 40);
    c.set_order(2, true);  // by name, descending
    auto page = [&](int rows) {
        Cursor::Narrow n(c, {"pa_name", "pa_price"});
        std::vector<std::string> seen;
        for (int i = 0; i < rows && !c.eof(); ++i, c.skip(1))
            seen.push_back(c.trimmed("pa_name") + " " + c.get("pa_price").to_display());
        return seen;
    };
    {
        Cursor::Narrow n(c, {"pa_name", "pa_price"});
        ASSERT_TRUE(c.go_top());
    }
    EXPECT_EQ(page(3), (std::vector<std::string>{"Part 9 9.25", "Part 8 8.25", "Part 7 7.25"}));
    ASSERT_EQ(c.trimmed("pa_name"), "Part 6");

    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    Cursor& o = other.open("tp_pa");
    o.set_order(1);
    ASSERT_TRUE(o.seek("P006"));
    o.replace({{"pa_price", Decimal(66)}, {"pa_notes", "changed"}});
    ASSERT_TRUE(o.seek("P005"));
    o.delete_record();
    ASSERT_TRUE(o.seek("P004"));
    o.replace("pa_price", Decimal(44));
    env->advance_epoch();  // the next event

    EXPECT_EQ(c.trimmed("pa_notes"), "changed");
    EXPECT_EQ(page(3), (std::vector<std::string>{"Part 6 66.00", "Part 40 40.25", "Part 4 44.00"}));
}

// Put back on a record with only its keys read, a work area is where go() and refresh()
// would leave it (a deleted record is no place to go); every other field is read when
// asked for, as the record then stands. A later work area on the table with the same
// narrow fields takes the statements the first one left, one with other fields its own.
TEST_F(DbTest, PutBackWithItsKeysAWorkAreaReadsTheRestWhenAsked) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 5);
    ASSERT_TRUE(c.go(4));
    c.delete_record();
    c.set_order(2);
    ASSERT_TRUE(c.go_keys(3));
    EXPECT_EQ(c.recno(), 3);
    EXPECT_EQ(c.key(), "PART 3              P003    ");
    EXPECT_FALSE(c.go_keys(4));
    EXPECT_TRUE(c.eof());
    ASSERT_TRUE(c.go_keys(2));
    ASSERT_TRUE(c.skip(1));  // on from its key
    EXPECT_EQ(c.trimmed("pa_code"), "P003");

    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    Cursor& o = other.open("tp_pa");
    ASSERT_TRUE(o.go(3));
    o.replace({{"pa_price", Decimal(33)}, {"pa_notes", "changed"}});
    env->advance_epoch();
    c.refresh_keys();
    EXPECT_EQ(c.number("pa_price"), Decimal(33));
    EXPECT_EQ(c.record().at(5).text().substr(0, 7), "changed");

    for (const std::vector<std::string_view>& fields :
         {std::vector<std::string_view>{"pa_price"}, std::vector<std::string_view>{"pa_price"},
          std::vector<std::string_view>{"pa_qty", "pa_notes"}}) {
        ds->close("tp_pa");
        Cursor& d = ds->open("tp_pa");
        Cursor::Narrow n(d, fields);
        d.set_order(2);
        ASSERT_TRUE(d.seek("PART 5"));
        EXPECT_EQ(d.number("pa_price"), Decimal::parse("5.25"));
        EXPECT_EQ(d.trimmed("pa_code"), "P005");
    }
}

// Whether a table is there follows tables made and dropped, here and by another
// connection, and a rollback of one made.
TEST_F(DbTest, HasTableFollowsTablesMadeAndDroppedAnywhere) {
    static const TableDef& extra = Layouts::instance().declare(TableDef{
        .code = "tp_ex", .description = "Test extra", .field_notation = "ex_code C(4)", .index_keys = {"ex_code"}});
    Database& db = env->database(Folder::Data);
    EXPECT_TRUE(db.has_table("tp_pa"));
    EXPECT_FALSE(db.has_table("tp_ex"));
    {
        Transaction t(db);
        db.create_table(extra);
        EXPECT_TRUE(db.has_table("tp_ex"));
    }  // rolled back
    EXPECT_FALSE(db.has_table("tp_ex"));
    Environment other_env(Folders{dir, dir, dir});
    Database& other = other_env.database(Folder::Data);
    other.create_table(extra);
    EXPECT_TRUE(db.has_table("tp_ex"));
    other.drop_table("tp_ex");
    EXPECT_FALSE(db.has_table("tp_ex"));
}

// Inside a shared read the tables there and the change stamps are those of its snapshot,
// read once for it; a new snapshot (renewed, or after a transaction of this connection)
// shows what other connections and this one committed meanwhile.
TEST_F(DbTest, ASharedReadsSnapshotShowsTablesAndStampsUntilItIsRenewed) {
    static const TableDef& extra = Layouts::instance().declare(TableDef{
        .code = "tp_ex", .description = "Test extra", .field_notation = "ex_code C(4)", .index_keys = {"ex_code"}});
    Database& db = env->database(Folder::Data);
    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    SharedRead reads(db);
    EXPECT_FALSE(db.has_table("tp_ex"));
    const Database::ChangeStamp before = db.change_stamp("tp_pa");
    other_env.database(Folder::Data).create_table(extra);
    other.open("tp_pa").append({{"pa_code", "X1"}});
    EXPECT_FALSE(db.has_table("tp_ex"));
    EXPECT_EQ(db.change_stamp("tp_pa"), before);
    db.renew_shared_read();
    EXPECT_TRUE(db.has_table("tp_ex"));
    EXPECT_NE(db.change_stamp("tp_pa"), before);
    db.drop_table("tp_ex");
    EXPECT_FALSE(db.has_table("tp_ex"));
    const Database::ChangeStamp after = db.change_stamp("tp_pa");
    other.get("tp_pa").append({{"pa_code", "X2"}});
    EXPECT_EQ(db.change_stamp("tp_pa"), after);
    db.renew_shared_read();
    EXPECT_NE(db.change_stamp("tp_pa"), after);
}

// Bounded memory taken and given back inside a shared read (with a temporary store in
// use) still moves the sorts to files and off the memory map, and back; the shared read
// goes on after each change.
TEST_F(DbTest, BoundedMemoryInsideASharedReadStillChangesTheStores) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 3);
    Database& db = env->database(Folder::Data);
    ASSERT_EQ(sqlite3_exec(db.handle(), "CREATE TEMP TABLE t_spill(x)", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto pragma = [&](const char* name) { return acc::testing::pragma_value(db, name); };
    SharedRead reads(db);
    EXPECT_TRUE(c.go_top());
    EXPECT_TRUE(db.shared_read_open());
    const int64_t mapped = pragma("mmap_size");
    {
        BoundedMemory bounded(db);
        EXPECT_EQ(pragma("temp_store"), 1);  // FILE
        EXPECT_EQ(pragma("mmap_size"), 0);
        EXPECT_TRUE(db.shared_read_open());
        EXPECT_TRUE(c.go_bottom());
    }
    EXPECT_EQ(pragma("temp_store"), 2);  // MEMORY
    EXPECT_EQ(pragma("mmap_size"), mapped);
    EXPECT_TRUE(db.shared_read_open());
    {
        // A guard that keeps the map bounds the rest the same way.
        const int64_t cache = pragma("cache_size");
        BoundedMemory bounded(db, BoundedMemory::Map::kept);
        EXPECT_EQ(pragma("temp_store"), 1);
        EXPECT_EQ(pragma("mmap_size"), mapped);
        EXPECT_GT(pragma("cache_size"), cache);  // a smaller cache: the sizes are negative KiB
        EXPECT_TRUE(c.go_top());
    }
    EXPECT_EQ(pragma("temp_store"), 2);
    EXPECT_EQ(pragma("mmap_size"), mapped);
    EXPECT_TRUE(db.shared_read_open());
}

// A stamp taken in a shared read's snapshot is found unchanged in a transaction that goes
// on in that snapshot, and changed in one begun after another connection committed.
TEST_F(DbTest, AStampFromASharedReadHoldsIntoATransactionOnlyWhileNoOneCommitted) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 1);
    Database& db = c.database();
    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    Cursor& o = other.open("tp_pa");
    for (const bool others_commit : {false, true}) {
        SCOPED_TRACE(others_commit ? "another connection committed" : "no one committed");
        SharedRead reads(db);
        Database::ChangeStamp seen = db.change_stamp("tp_pa");
        c.go(1);
        if (others_commit) o.append({{"pa_code", "X1"}});
        Transaction t(db);
        EXPECT_EQ(db.unchanged("tp_pa", seen), !others_commit);
        t.commit();
    }
}

TEST_F(DbTest, ChangeStampMovesWithWritesRollbacksAndOtherConnectionsCommits) {
    Cursor& c = ds->open("tp_pa");
    Database& db = c.database();
    auto stamp = [&] { return db.change_stamp("tp_pa"); };
    Database::ChangeStamp s = stamp();
    {
        Transaction t(db);
        add_parts(c, 1);
        EXPECT_NE(stamp(), s);
        s = stamp();
        t.commit();
    }
    EXPECT_EQ(stamp(), s) << "its own commit";
    {
        Transaction t(db);
        c.go_top();
        t.commit();
    }
    EXPECT_EQ(stamp(), s) << "a transaction that only read";
    {
        Transaction t(db);
        add_parts(c, 1);
        s = stamp();
    }  // rolled back
    EXPECT_NE(stamp(), s) << "a rollback";
    s = stamp();

    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    other.open("tp_pa").append({{"pa_code", "OTHER"}});
    EXPECT_NE(stamp(), s) << "another connection's commit";
}

// A DTOC key keeps the date format its order was built with until a re-index builds it
// in the format now in force.
TEST_F(DbTest, DtocKeysKeepTheirStoredFormatUntilReindexed) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_dc", .field_notation = "dc_date D", .index_keys = {"DTOC(dc_date)"}});
    env->date_format = DateFormat{DateOrder::DMY, '/'};
    env->database(Folder::Data).create_table(L.get("tp_dc"));
    Cursor& c = ds->open("tp_dc");
    c.append({{"dc_date", Date::from_ymd(2026, 3, 4)}});
    ds->close("tp_dc");
    env->date_format = DateFormat{DateOrder::YMD, '-'};
    ds->exclusive = true;
    Cursor& d = ds->open("tp_dc");
    EXPECT_TRUE(d.seek("04/03/2026"));
    d.append({{"dc_date", Date::from_ymd(2026, 3, 5)}});
    EXPECT_EQ(d.key(), "05/03/2026");
    EXPECT_TRUE(d.reindex().empty());
    EXPECT_TRUE(d.seek("2026-03-04"));
    EXPECT_TRUE(d.seek("2026-03-05"));
    EXPECT_FALSE(d.seek("04/03"));
}

// A table opened again makes its keys in the format its orders were last built with,
// whoever built them: this connection, a build it rolled back (the format as before), or
// another process.
TEST_F(DbTest, ATableOpenedAgainKeysInTheFormatItsOrdersWereLastBuiltWith) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_dk", .field_notation = "dk_date D", .index_keys = {"DTOC(dk_date)"}});
    env->date_format = DateFormat{DateOrder::DMY, '/'};
    Database& db = env->database(Folder::Data);
    db.create_table(L.get("tp_dk"));
    ds->exclusive = true;
    auto reopen = [&]() -> Cursor& {
        if (ds->is_open("tp_dk")) ds->close("tp_dk");
        return ds->open("tp_dk");
    };
    reopen().append({{"dk_date", Date::from_ymd(2026, 3, 4)}});
    auto key_now = [&] {
        Cursor& c = reopen();
        c.go_top();
        return c.key();
    };
    EXPECT_EQ(key_now(), "04/03/2026");
    env->date_format = DateFormat{DateOrder::YMD, '-'};
    {
        Transaction t(db);
        reopen().reindex();
    }  // rolled back
    EXPECT_EQ(key_now(), "04/03/2026");
    reopen().reindex();
    EXPECT_EQ(key_now(), "2026-03-04");
    ds->close("tp_dk");
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 1;
        try {
            Environment other(Folders{dir, dir, dir});
            other.date_format = DateFormat{DateOrder::MDY, '-'};
            DataSession s(other);
            s.exclusive = true;
            rc = s.open("tp_dk").reindex().empty() ? 0 : 2;
        } catch (...) {
        }
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(key_now(), "03-04-2026");
}

// A key that cannot be made for some record: the write is refused; records stored
// before the order existed make the re-index report that order, the others are built.
TEST_F(DbTest, ReindexReportsTheOrdersThatFailed) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_rf", .field_notation = "rf_code C(4); rf_width C(3)", .index_keys = {"rf_code"}});
    env->database(Folder::Data).create_table(L.get("tp_rf"));
    {
        Cursor& c = ds->open("tp_rf");
        c.append({{"rf_code", "A"}, {"rf_width", "6"}});
        c.append({{"rf_code", "B"}, {"rf_width", "999"}});
        ds->close("tp_rf");
    }
    L.declare(TableDef{.code = "tp_rf",
                       .field_notation = "rf_code C(4); rf_width C(3)",
                       .index_keys = {"rf_code", "PADL(rf_code,VAL(rf_width))", "rf_width+rf_code"}});
    ds->exclusive = true;
    Cursor& c = ds->open("tp_rf");
    auto failures = c.reindex();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, 2);
    EXPECT_NE(failures[0].second.find("PADL width 999"), std::string::npos) << failures[0].second;
    EXPECT_EQ(c.count(), 2);
    c.set_order(3);
    EXPECT_TRUE(c.seek("999B"));
    c.set_order(2);
    EXPECT_TRUE(c.seek("  A   "));
    try {
        c.append({{"rf_code", "C"}, {"rf_width", "300"}});
        ADD_FAILURE() << "a key of 300 characters was made";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err_key_expression);
    }
    EXPECT_EQ(c.reccount(), 2);
}

// A data set of the older storage, whose rows carried a key column per order, loses
// those columns when first opened; its orders work as before.
TEST_F(DbTest, KeyColumnsOfTheOlderStorageAreDroppedAtOpen) {
    add_parts(ds->open("tp_pa"), 3);
    ds.reset();
    Database& db = env->database(Folder::Data);
    for (const char* k : {"_k1", "_k2", "_k3"}) {
        db.exec(std::string("ALTER TABLE tp_pa ADD COLUMN ") + k + " BLOB NOT NULL DEFAULT x''");
        db.exec(std::string("CREATE INDEX tp_pa_old") + k + " ON tp_pa (" + k + ")");
    }
    env = std::make_unique<Environment>(Folders{dir, dir, dir});
    ds = std::make_unique<DataSession>(*env);
    Cursor& c = ds->open("tp_pa");
    EXPECT_THROW(c.database().exec("UPDATE tp_pa SET _k1 = x''"), DbError);
    c.set_order(2);
    EXPECT_TRUE(c.seek("PART 2"));
    EXPECT_EQ(codes_in_order(c), (std::vector<std::string>{"P001", "P002", "P003"}));
}

// A layout declared again is another layout to the work areas opened after it, though
// its fields and keys read as before: here order 1 made to hold only some records.
TEST_F(DbTest, WorkAreasOpenedAfterALayoutIsDeclaredAgainFollowIt) {
    auto& L = Layouts::instance();
    TableDef def{.code = "tp_dc", .field_notation = "dc_code C(4); dc_qty N(4)", .index_keys = {"dc_code"}};
    L.declare(def);
    env->database(Folder::Data).create_table(L.get("tp_dc"));
    // The top record an opening lands on and the codes a range read of order 1 gives.
    const auto opened = [&] {
        Cursor& c = ds->open("tp_dc");
        std::string seen = c.trimmed("dc_code") + ":";
        c.scan_range_fields("", "", {"dc_code"}, [&](int64_t, const std::vector<Value>& v) {
            seen += text::rtrim(v[0].text());
            return true;
        });
        ds->close("tp_dc");
        return seen;
    };
    Cursor& c = ds->open("tp_dc");
    c.append({{"dc_code", "A"}, {"dc_qty", Decimal(0)}});
    c.append({{"dc_code", "B"}, {"dc_qty", Decimal(1)}});
    ds->close("tp_dc");
    EXPECT_EQ(opened(), "A:AB");
    def.partial_orders = {{.order = 1, .field = "dc_qty", .compare = OrderCondition::above, .value = Decimal(0)}};
    env->database(Folder::Data).create_table(L.declare(def));
    EXPECT_EQ(opened(), "B:B");
}

TEST_F(DbTest, LayoutGrowsWithoutLosingData) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_gr", .field_notation = "gr_code C(4)", .index_keys = {"gr_code"}});
    env->database(Folder::Data).create_table(L.get("tp_gr"));
    {
        Cursor& c = ds->open("tp_gr");
        c.append({{"gr_code", "B"}});
        c.append({{"gr_code", "A"}});
        ds->close("tp_gr");
    }
    ds.reset();
    env = std::make_unique<Environment>(Folders{dir, dir, dir});
    ds = std::make_unique<DataSession>(*env);
    // A later layout widens the code, adds a field and an order.
    L.declare(TableDef{.code = "tp_gr",
                       .field_notation = "gr_code C(6); gr_qty N(5,1)",
                       .index_keys = {"gr_code", "STR(gr_qty,5,1)+gr_code"}});
    Cursor& c = ds->open("tp_gr");
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(c.text("gr_code"), "A     ");
    EXPECT_EQ(c.number("gr_qty"), Decimal(0));
    c.set_order(2);
    EXPECT_TRUE(c.seek("  0.0A"));
    c.replace("gr_qty", Decimal::parse("2.5"));
    EXPECT_TRUE(c.seek("  2.5A"));
}

// A later layout that only adds an order builds that order alone: the stored ones stand
// (their statistics with them), and the new one finds text that no order read before,
// stored without its trailing blanks.
TEST_F(DbTest, ALayoutThatAddsAnOrderBuildsOnlyThatOne) {
    auto& L = Layouts::instance();
    L.declare(TableDef{.code = "tp_ad", .field_notation = "ad_code C(4); ad_area C(6)", .index_keys = {"ad_code"}});
    env->database(Folder::Data).create_table(L.get("tp_ad"));
    {
        Cursor& c = ds->open("tp_ad");
        c.append({{"ad_code", "B"}, {"ad_area", "NORTH"}});
        c.append({{"ad_code", "A"}, {"ad_area", "SOUTH"}});
        c.append({{"ad_code", "C"}, {"ad_area", "NORTH"}});
        ds->close("tp_ad");
    }
    env->database(Folder::Data).exec("ANALYZE tp_ad");
    ds.reset();
    env = std::make_unique<Environment>(Folders{dir, dir, dir});
    ds = std::make_unique<DataSession>(*env);
    L.declare(TableDef{.code = "tp_ad",
                       .field_notation = "ad_code C(4); ad_area C(6)",
                       .index_keys = {"ad_code", "ad_area+ad_code"}});
    Cursor& c = ds->open("tp_ad");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c.database().handle(), "SELECT count(*) FROM sqlite_stat1 WHERE idx = 'tp_ad_1'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 1) << "order 1 was built again";
    sqlite3_finalize(s);
    auto codes = [&](int order) {
        c.set_order(order);
        std::string v;
        for (bool ok = c.go_top(); ok; ok = c.skip(1)) v += c.trimmed("ad_code");
        return v;
    };
    EXPECT_EQ(codes(2), "BCA");
    EXPECT_EQ(codes(1), "ABC");
    c.set_order(2);
    EXPECT_TRUE(c.seek_exact("NORTH C   "));
}

// A value's misfit is the refusal coerce makes of it, and none where coerce takes it: at
// and past a field's width, in characters beyond ASCII, with blanks past the width, with
// more decimals than the field keeps, and of another type.
TEST(FitTest, AMisfitIsTheRefusalCoerceMakes) {
    const TableDef& def = Layouts::instance().declare(
        TableDef{.code = "tp_fit", .field_notation = "fi_code C(4); fi_qty N(6,2); fi_n N(3)"});
    struct Case {
        const char* field;
        Value v;
        bool fits;
    } cases[] = {
        {"fi_code", Value("ABCD"), true},
        {"fi_code", Value("AB"), true},
        {"fi_code", Value("ABCDE"), false},
        {"fi_code", Value("ABCD  "), true},  // blanks past the width dropped
        {"fi_code", Value("\xc3\x85" "BCD"), true},  // four characters in five bytes
        {"fi_code", Value("\xc3\x85" "BCDE"), false},
        {"fi_code", Value("AB\xff"), false},  // not UTF-8
        {"fi_code", Value(Decimal(1)), false},
        {"fi_qty", Value(Decimal::parse("999.99")), true},
        {"fi_qty", Value(Decimal::parse("1000.00")), false},
        {"fi_qty", Value(Decimal::parse("-99.99")), true},
        {"fi_qty", Value(Decimal::parse("-999.99")), false},
        {"fi_qty", Value(Decimal::parse("999.994")), true},  // rounded to the field's decimals
        {"fi_qty", Value(Decimal::parse("999.995")), false},
        {"fi_qty", Value(Decimal(12)), true},
        {"fi_qty", Value(int64_t{12}), true},
        {"fi_qty", Value("12"), false},
        {"fi_n", Value(Decimal(999)), true},
        {"fi_n", Value(Decimal(1000)), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.v.to_display());
        std::optional<std::string> refused;
        try {
            coerce(def, def.field(k.field), k.v);
        } catch (const DbError& e) {
            refused = e.what();
        }
        EXPECT_EQ(refused.has_value(), !k.fits);
        EXPECT_EQ(misfit(def, k.field, k.v), refused);
        EXPECT_EQ(misfit(def, {{k.field, k.v}}), refused);
    }
}

}  // namespace
}  // namespace acc::db::testing
