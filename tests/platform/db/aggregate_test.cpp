// Totals over a range of an order worked out inside the database: the same figures as a
// pass over the records read one by one (ranges, tests, tallies' own tests, buckets and
// their edges, blank dates, deleted records), exact where floating point would not be,
// shares rounded half away from zero, and the faults refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/aggregate.h"
#include "platform/sys/text.h"
#include "support/db_fixture.h"

namespace acc::db::testing {
namespace {

// "tp_ag": items of an account: code, date, amount, tax, what is left, kind, flag, a
// wide number and a note; in order 1 by code and date.
const TableDef& items_layout() {
    static const TableDef& def = Layouts::instance().declare(TableDef{
        .code = "tp_ag",
        .description = "Test aggregate items",
        .field_notation = "ag_code C(4); ag_date D; ag_amt N(12,2); ag_tax N(12,2); ag_left N(12,2); ag_kind N(2); "
                          "ag_flag C(2); ag_big N(18,2); ag_note M",
        .index_keys = {"ag_code+DTOS(ag_date)"},
    });
    return def;
}

Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

class AggregateTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        env->database(Folder::Data).create_table(items_layout());
        c = &ds->open("tp_ag");
    }
    void add(const std::string& code, Date date, const std::string& amt, const std::string& tax = "0",
             const std::string& left = "", int kind = 1, const std::string& flag = "") {
        c->append({{"ag_code", Value(code)},
                   {"ag_date", Value(date)},
                   {"ag_amt", Value(Decimal::parse(amt))},
                   {"ag_tax", Value(Decimal::parse(tax))},
                   {"ag_left", Value(Decimal::parse(left.empty() ? amt : left))},
                   {"ag_kind", Value(Decimal(kind))},
                   {"ag_flag", Value(flag)}});
    }
    Cursor* c = nullptr;
};

// The figures the tallies below make, from the records read one by one.
struct Item {
    std::string code;
    Date date;
    Decimal amt, tax, left;
    int64_t kind;
    std::string flag;
};

TEST_F(AggregateTest, TotalsAreThoseOfAPassOverTheSameRecords) {
    const char* codes[] = {"A", "B", "C"};
    for (int i = 0; i < 60; ++i) {
        const Date date = i % 11 == 0 ? Date() : d(2025, 1, 1).add_days(i * 7 % 120);  // some blank
        const std::string amt = (i % 5 == 0 ? "-" : "") + std::to_string(i * 37 % 500) + "." + std::to_string(i % 10) + "5";
        add(codes[i % 3], date, amt, std::to_string(i % 7) + ".33", i % 4 == 0 ? "0.00" : i % 4 == 1 ? "1.10" : "",
            i / 3 % 3 + 1, i % 6 == 0 ? "Y" : i % 6 == 1 ? "N" : "");
    }
    c->go(5);
    c->delete_record();  // never counted
    const FieldTest kind_one{"ag_kind", FieldTest::equal, Value(Decimal(1))};
    const FieldTest flagged{"ag_flag", FieldTest::equal, Value(std::string("Y"))};
    const FieldTest flag_set{"ag_flag", FieldTest::not_blank};
    const FieldTest code_a{"ag_code", FieldTest::equal, Value("A")};  // kept at its width: an order reads it
    const FieldTest early{"ag_date", FieldTest::between, Value(d(2025, 1, 1)), Value(d(2025, 2, 15))};
    const std::vector<Tally> tallies = {Tally::count_of(), Tally::sum_of("ag_amt"), Tally::sum_of("ag_left", {kind_one}),
                                        Tally::sum_of("ag_amt", {flagged, early}), Tally::count_of({flag_set}),
                                        Tally::share_of("ag_tax", "ag_left", "ag_amt"), Tally::count_of({code_a})};
    const auto expected_tally = [&](size_t t, const Item& i) -> Decimal {
        switch (t) {
        case 0: return Decimal(1);
        case 1: return i.amt;
        case 2: return i.kind == 1 ? i.left : Decimal(0);
        case 3: return i.flag == "Y" && !i.date.blank() && i.date >= d(2025, 1, 1) && i.date <= d(2025, 2, 15) ? i.amt
                                                                                                              : Decimal(0);
        case 4: return Decimal(i.flag.empty() ? 0 : 1);
        case 6: return Decimal(i.code == "A" ? 1 : 0);
        default: return i.amt.is_zero() ? Decimal(0) : Decimal::divide(i.tax * i.left, i.amt, 2);
        }
    };
    struct Case {
        std::string from, to;
        std::vector<FieldTest> where;
        std::vector<Value> lower;  // no bounds: no split
    };
    const std::vector<Value> falling = {Value(d(2025, 3, 1)), Value(d(2025, 2, 1)), Value(d(2025, 1, 15))};
    const Case cases[] = {
        {"", "", {}, {}},
        {"A", "A", {}, {}},
        {"B", "C", {kind_one}, {}},
        {"A", "A", {}, falling},
        {"", "", {flag_set}, falling},
        // Bounds out of order: a record goes to the first it is at or above.
        {"C", "C", {}, {Value(d(2025, 2, 1)), Value(d(2025, 3, 1)), Value(d(2024, 1, 1))}},
        // On a record's own date: that bucket.
        {"B", "B", {}, {Value(d(2025, 1, 8)), Value(Date())}},
        {"Z", "Z", {}, falling},  // nothing in the range
    };
    c->set_order(1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from + ".." + k.to + " buckets " + std::to_string(k.lower.size()));
        const size_t buckets = k.lower.empty() ? 1 : k.lower.size() + 1;
        std::vector<Totals> want(buckets, Totals(tallies.size()));
        c->scan_range_fields(k.from, k.to, {"ag_code", "ag_date", "ag_amt", "ag_tax", "ag_left", "ag_kind", "ag_flag"}, k.where,
                             [&](int64_t, const std::vector<Value>& v) {
                                 const Item i{text::trim(v[0].text()), v[1].date(),           v[2].number(),
                                              v[3].number(),           v[4].number(),         v[5].number().to_int64(),
                                              text::trim(v[6].text())};
                                 size_t b = k.lower.size();
                                 for (size_t n = 0; n < k.lower.size(); ++n)
                                     if (i.date >= k.lower[n].date() || (k.lower[n].date().blank())) {
                                         b = n;
                                         break;
                                     }
                                 if (k.lower.empty()) b = 0;
                                 for (size_t t = 0; t < tallies.size(); ++t) want[b][t] = want[b][t] + expected_tally(t, i);
                                 return true;
                             });
        const int64_t at = c->recno();
        const std::vector<Totals> got =
            aggregate_range(*c, k.from, k.to, tallies, k.where, k.lower.empty() ? Split{} : Split{"ag_date", k.lower});
        ASSERT_EQ(got.size(), buckets);
        for (size_t b = 0; b < buckets; ++b)
            for (size_t t = 0; t < tallies.size(); ++t)
                EXPECT_EQ(got[b][t], want[b][t]) << "bucket " << b << " tally " << t;
        EXPECT_EQ(c->recno(), at);
        if (k.lower.empty()) continue;
        // Counts alone: the split's field is the only one read.
        const std::vector<Totals> counts =
            aggregate_range(*c, k.from, k.to, {Tally::count_of()}, k.where, Split{"ag_date", k.lower});
        for (size_t b = 0; b < buckets; ++b) EXPECT_EQ(counts[b][0], want[b][0]) << "count of bucket " << b;
    }
}

// The same totals asked again with other values count by those: the tests' values of a
// tally and of the whole read, and the range.
TEST_F(AggregateTest, TheSameTotalsAskedWithOtherValuesCountByThem) {
    for (int i = 0; i < 10; ++i)  // A: the odd days, flagged; B: the even ones
        add(i % 2 ? "A" : "B", d(2025, 1, 1).add_days(i), std::to_string(i + 1) + ".00", "0", "", 1, i % 2 ? "Y" : "N");
    c->set_order(1);
    const auto total = [&](const char* code, Date to, const char* flag, int kind) {
        const FieldTest span{"ag_date", FieldTest::between, Value(d(2025, 1, 1)), Value(to)};
        const FieldTest flagged{"ag_flag", FieldTest::equal, Value(std::string(flag))};
        const FieldTest of_kind{"ag_kind", FieldTest::equal, Value(Decimal(kind))};
        return aggregate_range(*c, code, code, {Tally::sum_of("ag_amt", {span, flagged})}, {of_kind})[0][0];
    };
    EXPECT_EQ(total("A", d(2025, 1, 10), "Y", 1), Decimal(30));
    EXPECT_EQ(total("A", d(2025, 1, 5), "Y", 1), Decimal(6));
    EXPECT_EQ(total("A", d(2025, 1, 5), "N", 1), Decimal(0));
    EXPECT_EQ(total("B", d(2025, 1, 5), "N", 1), Decimal(9));
    EXPECT_EQ(total("B", d(2025, 1, 5), "N", 2), Decimal(0));
    EXPECT_EQ(total("A", d(2025, 1, 10), "Y", 1), Decimal(30));
}

// Tallies sharing their tests, and more distinct tests than a word of them: each tally
// still counts the records that pass its own.
TEST_F(AggregateTest, TalliesSharingTestsAndManyTestsEachCountTheirOwn) {
    for (int i = 0; i < 90; ++i) add("A", d(2025, 1, 1), std::to_string(i) + ".00", "0", "", i % 3 + 1, i % 2 ? "Y" : "");
    const FieldTest kind_one{"ag_kind", FieldTest::equal, Value(Decimal(1))};
    const FieldTest flagged{"ag_flag", FieldTest::equal, Value(std::string("Y"))};
    std::vector<Tally> tallies;
    for (int n = 0; n < 80; ++n) {
        const FieldTest up_to{"ag_amt", FieldTest::between, Value(Decimal(0)), Value(Decimal(n))};
        tallies.push_back(n % 2 ? Tally::count_of({kind_one, up_to}) : Tally::sum_of("ag_amt", {up_to, flagged}));
    }
    c->set_order(1);
    const Totals got = aggregate_range(*c, "A", "A", tallies)[0];
    ASSERT_EQ(got.size(), tallies.size());
    for (int n = 0; n < 80; ++n) {
        Decimal want(0);
        for (int i = 0; i <= std::min(n, 89); ++i)
            if (n % 2 ? i % 3 == 0 : i % 2 == 1) want = want + Decimal(n % 2 ? 1 : i);
        EXPECT_EQ(got[static_cast<size_t>(n)], want) << "tally " << n;
    }
}

TEST_F(AggregateTest, SumsAreExactWhereFloatingPointIsNot) {
    double floating = 0;
    for (const char* v : {"999999999999999.95", "0.01", "0.01", "0.10", "-0.03"}) {
        c->append({{"ag_code", Value("A")}, {"ag_big", Value(Decimal::parse(v))}});
        floating += std::stod(v);
    }
    ASSERT_NE(std::llround(floating * 100), 100000000000000004);  // the case a float sum gets wrong
    for (int i = 0; i < 10; ++i) add("B", d(2025, 1, 1), "0.10");
    add("B", d(2025, 1, 2), "0.20");
    add("B", d(2025, 1, 3), "-0.30");
    c->set_order(1);
    EXPECT_EQ(aggregate_range(*c, "A", "A", {Tally::sum_of("ag_big")})[0][0], Decimal::parse("1000000000000000.04"));
    EXPECT_EQ(aggregate_range(*c, "B", "B", {Tally::sum_of("ag_amt")})[0][0], Decimal::parse("0.90"));
}

TEST_F(AggregateTest, SharesRoundHalfAwayFromZeroAndNothingOfANoughtWhole) {
    add("A", d(2025, 1, 1), "2.00", "0.05", "1.00");    // 0.025 -> 0.03
    add("A", d(2025, 1, 2), "4.00", "0.10", "1.00");     // 0.025 again, on its own: 0.03
    add("B", d(2025, 1, 1), "-2.00", "0.05", "1.00");   // -0.025 -> -0.03
    add("C", d(2025, 1, 1), "0.00", "9.99", "5.00");    // no whole: no share
    add("D", d(2025, 1, 1), "3.00", "1.00", "3.00");    // all of it left: all of the tax
    c->set_order(1);
    const std::vector<Tally> share = {Tally::share_of("ag_tax", "ag_left", "ag_amt")};
    EXPECT_EQ(aggregate_range(*c, "A", "A", share)[0][0], Decimal::parse("0.06"));
    EXPECT_EQ(aggregate_range(*c, "B", "B", share)[0][0], Decimal::parse("-0.03"));
    EXPECT_EQ(aggregate_range(*c, "C", "C", share)[0][0], Decimal(0));
    EXPECT_EQ(aggregate_range(*c, "D", "D", share)[0][0], Decimal::parse("1.00"));
}

TEST_F(AggregateTest, FaultsAreRefused) {
    add("A", d(2025, 1, 1), "1.00");
    const auto number_of = [&](const std::function<void()>& read) {
        try {
            read();
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    };
    c->set_order(1);
    EXPECT_EQ(number_of([&] { aggregate_range(*c, "", "", {Tally::sum_of("ag_none")}); }), err_field_unknown);
    EXPECT_EQ(number_of([&] { aggregate_range(*c, "", "", {Tally::sum_of("ag_flag")}); }), err_type_mismatch);
    EXPECT_EQ(number_of([&] { aggregate_range(*c, "", "", {Tally::count_of()}, {}, Split{"ag_code", {Value("A")}}); }),
              err_type_mismatch);
    EXPECT_EQ(number_of([&] {
                  aggregate_range(*c, "", "", {Tally::count_of()},
                                  {{"ag_code", FieldTest::between, Value("A"), Value("B")}});
              }),
              err_type_mismatch);
    // A total past 64 bits fails rather than come out rounded.
    for (int i = 0; i < 100; ++i)
        c->append({{"ag_code", Value("W")}, {"ag_big", Value(Decimal::parse("999999999999999.99"))}});
    EXPECT_EQ(number_of([&] { aggregate_range(*c, "W", "W", {Tally::sum_of("ag_big")}); }), err_storage);
    EXPECT_EQ(aggregate_range(*c, "W", "W", {Tally::count_of()})[0][0], Decimal(100));
    c->set_order(0);
    EXPECT_EQ(number_of([&] { aggregate_range(*c, "", "", {Tally::count_of()}); }), err_key_expression);
}

// Grouped totals: the same figures as a pass over the same records summed by hand for
// each pair of values, groups in rising order, a flag stored with trailing blanks in the
// group of the one without; and the faults refused.
TEST_F(AggregateTest, GroupedTotalsAreThoseOfAPassSummedByGroup) {
    const char* codes[] = {"A", "B", "C"};
    const char* flags[] = {"Y", "Y ", "", "N"};
    for (int i = 0; i < 40; ++i)
        add(codes[i % 3], d(2025, 1, 1).add_days(i * 5 % 60), std::to_string(i * 37 % 500) + "." + std::to_string(i % 10) + "5",
            "0", "", i / 3 % 3 + 1, flags[i % 4]);
    for (int i = 0; i < 40; ++i) add("E", d(2025, 1, 1), "1.00");  // so that one code's range is a small part
    c->go(7);
    c->delete_record();
    const FieldTest kind_one{"ag_kind", FieldTest::equal, Value(Decimal(1))};
    const FieldTest early{"ag_date", FieldTest::between, Value(d(2025, 1, 1)), Value(d(2025, 1, 31))};
    const std::vector<Tally> tallies = {Tally::count_of(), Tally::sum_of("ag_amt"), Tally::sum_of("ag_amt", {kind_one})};
    c->set_order(1);
    // A range of much of the table (read in record order) and one of a small part of it.
    for (const auto& [from, to] : {std::pair{"A", "B"}, std::pair{"A", "A"}}) {
        for (const std::vector<FieldTest>& where : {std::vector<FieldTest>{}, std::vector<FieldTest>{early}}) {
            SCOPED_TRACE(std::string(from) + ".." + to + " tests " + std::to_string(where.size()));
            std::map<std::pair<std::string, std::string>, Totals> want;
            c->scan_range_fields(from, to, {"ag_code", "ag_flag", "ag_amt", "ag_kind"}, where, [&](int64_t, const std::vector<Value>& v) {
                Totals& t = want.try_emplace({text::rtrim(v[0].text()), text::rtrim(v[1].text())}, Totals(3)).first->second;
                t[0] = t[0] + Decimal(1);
                t[1] = t[1] + v[2].number();
                if (v[3].number() == Decimal(1)) t[2] = t[2] + v[2].number();
                return true;
            });
            const std::vector<GroupTotals> got = aggregate_range_groups(*c, from, to, {"ag_code", "ag_flag"}, tallies, where);
            ASSERT_EQ(got.size(), want.size());
            auto w = want.begin();
            for (const GroupTotals& g : got) {
                EXPECT_EQ(g.values, (std::vector<std::string>{w->first.first, w->first.second}));
                EXPECT_EQ(g.totals, w->second) << w->first.first << "/" << w->first.second;
                ++w;
            }
        }
    }
    EXPECT_TRUE(aggregate_range_groups(*c, "Z", "Z", {"ag_code"}, tallies).empty());
    const auto refused = [&](const std::function<void()>& read) {
        try {
            read();
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(refused([&] { aggregate_range_groups(*c, "", "", {"ag_kind"}, {Tally::count_of()}); }), err_type_mismatch);
    EXPECT_EQ(refused([&] { aggregate_range_groups(*c, "", "", {"ag_code"}, {Tally::share_of("ag_tax", "ag_left", "ag_amt")}); }),
              err_type_mismatch);
    EXPECT_EQ(refused([&] { aggregate_range_groups(*c, "", "", {"ag_none"}, {Tally::count_of()}); }), err_field_unknown);
    for (int i = 0; i < 100; ++i)
        c->append({{"ag_code", Value("W")}, {"ag_big", Value(Decimal::parse("999999999999999.99"))}});
    EXPECT_EQ(refused([&] { aggregate_range_groups(*c, "W", "W", {"ag_code"}, {Tally::sum_of("ag_big")}); }), err_storage);
}

}  // namespace
}  // namespace acc::db::testing
