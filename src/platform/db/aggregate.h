// Totals over a range of an order, worked out inside SQLite: counts and sums of numeric
// fields of the records whose key lies in the range, optionally split into buckets by a
// date or number field, for totals over many records (a supplier's years of current
// items) that bring no record into the program.
//
//   std::vector<db::Totals> t = db::aggregate_range(
//       th, key, key,
//       {db::Tally::count_of(), db::Tally::sum_of("th_ostdg"),
//        db::Tally::sum_of("th_ostdg", {{"th_type", db::FieldTest::equal, Value(Decimal(1))}})},
//       {}, db::Split{"th_tdate", {Value(today.add_days(-29)), Value(today.add_days(-59))}});
//   // t[0]: dated from 29 days back on, t[1]: from 59 days back, t[2]: the rest
//
// Field names come only from the table's layout and every value is bound as a parameter.
// Numbers are stored as whole units of their decimals and summed as such, so a total is
// exact to the last decimal place: no floating point enters, and a total too large for
// 64 bits fails (err_storage) rather than come out rounded.
#pragma once

#include <string_view>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/sys/decimal.h"
#include "platform/sys/value.h"

namespace acc::db {

// One total an aggregate read makes over the records it covers, each kept to the records
// that also pass every test of `only` (tested as scan_range_fields tests them).
struct Tally {
    enum Kind {
        count,  // how many records
        sum,    // the sum of `field`, a number or integer field
        share,  // the sum over the records of `field` * `part` / `whole`, each record's
                // share rounded half away from zero to the decimals of `field` (0 where
                // `whole` is 0): what is left of an amount in proportion to what is left
                // of another (the tax in an item's outstanding part)
    };
    Kind kind = sum;
    std::string_view field = {};
    std::vector<FieldTest> only = {};
    std::string_view part = {}, whole = {};

    static Tally count_of(std::vector<FieldTest> only = {}) { return {count, {}, std::move(only)}; }
    static Tally sum_of(std::string_view field, std::vector<FieldTest> only = {}) {
        return {sum, field, std::move(only)};
    }
    static Tally share_of(std::string_view field, std::string_view part, std::string_view whole,
                          std::vector<FieldTest> only = {}) {
        return {share, field, std::move(only), part, whole};
    }
};

// Records split into buckets by a date, date-time, number or integer field: a record
// falls in the first bucket k whose bound `lower[k]` its field is at or above, and in the
// last bucket (number lower.size()) when it is at or above none of them. A blank date is
// below every date. Bounds given from the highest down make the buckets consecutive
// spans, the newest first.
struct Split {
    std::string_view field = {};
    std::vector<Value> lower = {};
};

// The tallies of one bucket, in the order asked for: a count as a whole number, a sum or
// a share at the decimals of its field.
using Totals = std::vector<Decimal>;

// The tallies over the records of scan_range (from <= key in the cursor's order and the
// key's first |to| characters <= to) that pass every test of `where`: one Totals per
// bucket of `split` (lower.size() + 1 of them), or one when `split` names no field.
// Buckets no record falls in hold zeros. The cursor's position and record stay as they
// were. Throws err_key_expression in record order, err_field_unknown for an unknown
// field, err_type_mismatch for a tally of a field that is not a number or integer, a
// split by a text, memo or logical field, or a `between` test of a text field, and
// err_storage for a total that does not fit 64 bits.
std::vector<Totals> aggregate_range(Cursor& c, std::string_view from, std::string_view to,
                                    const std::vector<Tally>& tallies, const std::vector<FieldTest>& where = {},
                                    const Split& split = {});

}  // namespace acc::db

namespace acc::db {

// The records of one group of aggregate_range_groups: the values of its `by` fields
// (without their trailing blanks) and its tallies, in the order asked for.
struct GroupTotals {
    std::vector<std::string> values;
    Totals totals;
};

// The tallies of aggregate_range over the same records (its range and `where`), apart
// for each group of records whose text fields `by` hold the same values, compared
// without trailing blanks: one GroupTotals per group met, in rising order of the values.
// Counts and sums only, each kept to the records that pass its `only`. For totals by a
// code over many records (a range's tax legs by tax code and role) that bring no record
// into the program. Throws as aggregate_range, and err_type_mismatch for a `by` field
// that is not text or a share tally.
std::vector<GroupTotals> aggregate_range_groups(Cursor& c, std::string_view from, std::string_view to,
                                                const std::vector<std::string_view>& by,
                                                const std::vector<Tally>& tallies,
                                                const std::vector<FieldTest>& where = {});

}  // namespace acc::db
