// Totals over a range of an order, in one SQL statement: SQLite finds the records of the
// range and hands the fields the totals need, as stored, to one aggregate function that
// sorts each record into its bucket and adds it to the tallies it passes. The work each
// record costs is a few column reads and one function call, however many totals there
// are: the function finds its plan through the connection, not through an argument, and
// each tally's tests are one mask of the record's test results.
#include "platform/db/aggregate.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/key_index.h"
#include "platform/db/sqlite_util.h"
#include "platform/sys/text.h"

namespace acc::db {

namespace {

using detail::quote;

// The least byte string above every string that begins with `key`; empty when there is none.
std::string above_prefix(std::string_view key) {
    std::string k(key);
    while (!k.empty() && static_cast<unsigned char>(k.back()) == 0xFF) k.pop_back();
    if (!k.empty()) k.back() = static_cast<char>(static_cast<unsigned char>(k.back()) + 1);
    return k;
}

bool is_text(const FieldDef& f) { return f.type == FieldType::Text || f.type == FieldType::Memo; }
int decimals_of(const FieldDef& f) { return f.type == FieldType::Number ? f.decimals : 0; }

const FieldDef& field_of(const TableDef& def, std::string_view name) {
    const int i = def.field_index(name);
    if (i < 0) throw DbError(err_field_unknown, "Variable '" + std::string(name) + "' is not found in " + def.code);
    return def.fields[static_cast<size_t>(i)];
}

const FieldDef& numeric_field(const TableDef& def, std::string_view name) {
    const FieldDef& f = field_of(def, name);
    if (f.type != FieldType::Number && f.type != FieldType::Integer)
        throw DbError(err_type_mismatch, "Only a number can be summed: " + def.code + "." + f.name);
    return f;
}

std::string_view without_blanks(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// What the aggregate function works from: the fields it is handed (argument 1 on, each
// once), the tests (each distinct one once, however many tallies share it), tallies and
// split as their positions there with the values made to fit their fields, and the sums
// it adds up, bucket by bucket.
struct Plan {
    std::vector<const FieldDef*> args;

    struct Test {
        int arg;
        FieldTest::Op op;
        bool text;
        bool padded = false;        // a text field's: compared without trailing blanks
        int64_t low = 0, high = 0;  // a number's, a date's: as stored
        std::string value;          // a text's or a memo's (a text without its trailing blanks)

        bool operator==(const Test&) const = default;
    };
    std::vector<Test> tests;
    struct Count {
        Tally::Kind kind;
        int field = -1, part = -1, whole = -1;
        int df = 0, dp = 0, dw = 0;  // their decimals
        std::vector<uint64_t> only;  // the tests it needs passed, a bit each (none: every record)
        uint64_t first = 0;          // only's first word (all of it with 64 tests or fewer)
        bool rest = false;           // only has words past the first
        bool share_always = false;   // a share with part and whole at unequal decimals
    };
    std::vector<Count> tallies;
    int split = -1;
    std::vector<int64_t> lower;

    std::vector<int64_t> sums;  // buckets * tallies
    std::string error;

    // The record at hand, each argument read once (argument i at row[i]): a number as
    // stored (whole: an integer), a text as stored; and which tests it passes, a bit each.
    struct Arg {
        bool text = false;  // the field's kind, fixed by the plan
        bool whole = false;
        int64_t n = 0;
        std::string_view t;
    };
    std::vector<Arg> row;
    std::vector<uint64_t> passed;

    int arg_of(const FieldDef& f) {
        auto it = std::find(args.begin(), args.end(), &f);
        if (it == args.end()) it = args.insert(args.end(), &f);
        return static_cast<int>(it - args.begin());
    }
    std::vector<uint64_t> tests_of(const Cursor& c, const std::vector<FieldTest>& only) {
        std::vector<uint64_t> need;
        for (const FieldTest& t : only) {
            const FieldDef& f = field_of(c.def(), t.field);
            Test p{arg_of(f), t.op, is_text(f), f.type == FieldType::Text, 0, 0, {}};
            if (t.op == FieldTest::between && p.text)
                throw DbError(err_type_mismatch,
                              "A text field cannot be tested for a span of values: " + c.def().code + "." + f.name);
            if (t.op == FieldTest::equal && p.text) {
                const Value fit = c.coerce(f, t.value);
                p.value = p.padded ? without_blanks(fit.text()) : fit.text();
            }
            else if (t.op != FieldTest::not_blank) p.low = detail::stored_number(f, c.coerce(f, t.value));
            if (t.op == FieldTest::between) p.high = detail::stored_number(f, c.coerce(f, t.high));
            auto it = std::find(tests.begin(), tests.end(), p);
            if (it == tests.end()) it = tests.insert(tests.end(), std::move(p));
            const size_t bit = static_cast<size_t>(it - tests.begin());
            if (need.size() <= bit / 64) need.resize(bit / 64 + 1, 0);
            need[bit / 64] |= uint64_t{1} << (bit % 64);
        }
        return need;
    }
};

[[gnu::always_inline]] inline bool passes(const Plan::Test& t, const Plan::Arg& a) {
    if (t.text) {
        const std::string_view s = t.padded ? without_blanks(a.t) : a.t;
        return t.op == FieldTest::equal ? s == t.value : !s.empty();
    }
    return t.op == FieldTest::equal     ? a.n == t.low
           : t.op == FieldTest::between ? a.n >= t.low && a.n <= t.high
                                        : a.n != 0;
}

// The words past the first of a tally's tests, passed by the record.
bool passes_rest(const std::vector<uint64_t>& need, const std::vector<uint64_t>& passed) {
    for (size_t w = 1; w < need.size(); ++w)
        if ((passed[w] & need[w]) != need[w]) return false;
    return true;
}

// The plan of the statement a connection is running: one at a time, since a step runs
// to its end before the next statement of the layer begins.
struct TallyFunction {
    bool registered = false;
    Plan* plan = nullptr;
};

// acc_tally(field, ...): adds each record to the plan's sums. Each field is read and
// each test made once a record, whatever number of tallies use it.
void tally_step(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Plan* const plan = static_cast<TallyFunction*>(sqlite3_user_data(ctx))->plan;
    if (!plan || static_cast<size_t>(argc) != plan->row.size())
        return sqlite3_result_error(ctx, "acc_tally: no plan", -1);
    const auto fail = [&](std::string why) {
        plan->error = std::move(why);
        sqlite3_result_error(ctx, plan->error.c_str(), -1);
    };
    Plan::Arg* const row = plan->row.data();
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        Plan::Arg& a = row[i];
        if (a.text) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            a.t = std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
        } else {
            // Stored numbers are whole; one that is not is never summed (it would be rounded).
            a.whole = sqlite3_value_type(v) == SQLITE_INTEGER;
            a.n = sqlite3_value_int64(v);
        }
    }
    const size_t tests = plan->tests.size();
    const Plan::Test* const test = plan->tests.data();
    uint64_t first = 0;  // the first 64 tests' results, the rest in plan->passed
    for (size_t j = 0; j < tests && j < 64; ++j) {
        const Plan::Test& t = test[j];
        if (passes(t, row[t.arg])) first |= uint64_t{1} << j;
    }
    if (tests > 64) {
        uint64_t* const passed = plan->passed.data();
        for (size_t w = 1; w < plan->passed.size(); ++w) passed[w] = 0;
        for (size_t j = 64; j < tests; ++j) {
            const Plan::Test& t = plan->tests[j];
            if (passes(t, row[t.arg])) passed[j / 64] |= uint64_t{1} << (j % 64);
        }
    }
    size_t bucket = 0;
    if (plan->split >= 0) {
        const int64_t at = row[plan->split].n;
        bucket = plan->lower.size();
        for (size_t k = 0; k < plan->lower.size(); ++k)
            if (at >= plan->lower[k]) {
                bucket = k;
                break;
            }
    }
    const size_t count = plan->tallies.size();
    const Plan::Count* const tally = plan->tallies.data();
    int64_t* const sums = plan->sums.data() + bucket * count;
    for (size_t i = 0; i < count; ++i) {
        const Plan::Count& t = tally[i];
        if ((first & t.first) != t.first || (t.rest && !passes_rest(t.only, plan->passed))) continue;
        int64_t add = 1;
        if (t.kind != Tally::count) {
            if (!row[t.field].whole)
                return fail("A summed value of " + plan->args[static_cast<size_t>(t.field)]->name +
                            " is not a whole number of its units");
            add = row[t.field].n;
        }
        if (t.kind == Tally::share) {
            if (!row[t.part].whole || !row[t.whole].whole)
                return fail("A share's part or whole is not a whole number of its units");
            const int64_t part = row[t.part].n, whole = row[t.whole].n;
            if (whole == 0) add = 0;
            else if (part != whole || t.share_always) {
                try {
                    const Decimal share = Decimal::divide(Decimal::from_scaled(add, t.df) * Decimal::from_scaled(part, t.dp),
                                                          Decimal::from_scaled(whole, t.dw), t.df);
                    add = share.scaled_int64(t.df);
                } catch (const std::exception& e) {
                    return fail(e.what());
                }
            }
        }
        if (__builtin_add_overflow(sums[i], add, &sums[i])) return fail("integer overflow");
    }
}

void tally_final(sqlite3_context* ctx) { sqlite3_result_null(ctx); }

// The function, made known to a connection the first time a read needs it. It is for
// this layer's statements alone: never from a view, a trigger or the schema.
template <class Function>
Function& need_function(Database& db, const char* name, void (*step)(sqlite3_context*, int, sqlite3_value**)) {
    Function& f = db.state<Function>();
    if (f.registered) return f;
    if (sqlite3_create_function_v2(db.handle(), name, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &f, nullptr, step,
                                   tally_final, nullptr) != SQLITE_OK)
        detail::fail(db.handle(), std::string("cannot register ") + name);
    f.registered = true;
    return f;
}
TallyFunction& need_tally_function(Database& db) { return need_function<TallyFunction>(db, "acc_tally", tally_step); }

// The key expression of each order a connection summed in, made once for the layout and
// the key settings it was made with (a window's balances sum the same orders each time).
struct KeyTexts {
    struct Made {
        std::string key, notation;  // the order's key and the layout's fields it was made for
        DateFormat format;
        int code_size = 0;
        std::string sql;
    };
    std::map<std::pair<const TableDef*, int>, Made> by_order;
};

std::string key_text(Database& db, const TableDef& def, int order) {
    const Database::KeySettings& keys = db.key_settings(def.code);
    // A layout made by hand (no notation) has its text made for it alone.
    if (def.field_notation.empty()) return detail::key_expression(def, order, keys.format, keys.code_size);
    KeyTexts::Made& m = db.state<KeyTexts>().by_order[{&def, order}];
    const std::string& key = def.indexes[static_cast<size_t>(order - 1)].key;
    if (m.sql.empty() || m.key != key || m.notation != def.field_notation || m.format.order != keys.format.order ||
        m.format.separator != keys.format.separator || m.code_size != keys.code_size) {
        m.sql = detail::key_expression(def, order, keys.format, keys.code_size);
        m.key = key;
        m.notation = def.field_notation;
        m.format = keys.format;
        m.code_size = keys.code_size;
    }
    return m.sql;
}


// The plan and statement of the aggregate reads a connection made, each kept with what it
// was made from (the layout's order and its key settings, the tallies, tests and split
// with their values, whether the range has an upper bound): a window's balances ask for
// the same totals each time it opens, and only the range and the tests' values are bound
// again. A read of another shape, or with other values, makes its own.
struct TestOf {
    std::string field;
    FieldTest::Op op;
    Value value, high;
    bool same(const FieldTest& t) const { return op == t.op && field == t.field && value == t.value && high == t.high; }
};
bool same_tests(const std::vector<TestOf>& kept, const std::vector<FieldTest>& asked) {
    return kept.size() == asked.size() &&
           std::equal(kept.begin(), kept.end(), asked.begin(), [](const TestOf& k, const FieldTest& t) { return k.same(t); });
}
std::vector<TestOf> tests_kept(const std::vector<FieldTest>& tests) {
    std::vector<TestOf> out;
    for (const FieldTest& t : tests) out.push_back({std::string(t.field), t.op, t.value, t.high});
    return out;
}
struct TallyOf {
    Tally::Kind kind;
    std::string field, part, whole;
    std::vector<TestOf> only;
    bool same(const Tally& t) const {
        return kind == t.kind && field == t.field && part == t.part && whole == t.whole && same_tests(only, t.only);
    }
};
struct KeptAggregate {
    const TableDef* def = nullptr;
    int order = 0;
    bool bounded = false;
    std::string notation, key;  // the layout's fields and the order's key it was made for
    DateFormat format;
    int code_size = 0;
    std::vector<TallyOf> tallies;
    std::vector<TestOf> where;
    std::string split_field;
    std::vector<Value> lower;
    Plan plan;
    std::string sql;
    std::vector<const FieldDef*> test_defs;
};
struct KeptAggregates {
    std::vector<std::unique_ptr<KeptAggregate>> reads;
};
constexpr size_t aggregates_kept = 32;

// Runs the totals statement `s` with `plan` lent to the SQL function `f` for the step; a
// fault the function found is named as it found it.
template <class Function, class Plan>
void step_with_plan(detail::Stmt& s, Function& f, Plan& plan, const std::string& table) {
    struct Running {
        Function& f;
        ~Running() { f.plan = nullptr; }
    } running{f};
    f.plan = &plan;
    try {
        s.step();
    } catch (const DbError& e) {
        if (!plan.error.empty()) throw DbError(err_storage, "The totals of " + table + " failed: " + plan.error);
        throw;
    }
}

}  // namespace

std::vector<Totals> aggregate_range(Cursor& c, std::string_view from, std::string_view to,
                                    const std::vector<Tally>& tallies, const std::vector<FieldTest>& where,
                                    const Split& split) {
    const TableDef& def = c.def();
    if (c.order() == 0) throw DbError(err_key_expression, "No index order is set for " + c.alias());
    Database& db = c.database();
    if (db.orders_deferred(def.code)) db.restore_orders(def.code);
    const std::string above = above_prefix(to);
    const bool bounded = !above.empty();
    const Database::KeySettings& keys = db.key_settings(def.code);
    const std::string& order_key = def.indexes[static_cast<size_t>(c.order() - 1)].key;

    std::vector<std::unique_ptr<KeptAggregate>>& kept = db.state<KeptAggregates>().reads;
    const auto same = [&](const KeptAggregate& k) {
        return k.def == &def && k.order == c.order() && k.bounded == bounded && k.code_size == keys.code_size &&
               k.format.order == keys.format.order && k.format.separator == keys.format.separator &&
               k.notation == def.field_notation && k.key == order_key && k.tallies.size() == tallies.size() &&
               std::equal(k.tallies.begin(), k.tallies.end(), tallies.begin(),
                          [](const TallyOf& t, const Tally& u) { return t.same(u); }) &&
               same_tests(k.where, where) && k.split_field == split.field && k.lower == split.lower;
    };
    // A layout made by hand (no notation) has its read made for it alone.
    const bool keep = !def.field_notation.empty();
    auto found = keep ? std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return same(*k); }) : kept.end();
    std::unique_ptr<KeptAggregate> own;
    if (found == kept.end()) {
        // Made anew: every field, test and value checked as given.
        auto k = std::make_unique<KeptAggregate>();
        Plan& plan = k->plan;
        for (const Tally& t : tallies) {
            Plan::Count p{t.kind, -1, -1, -1, 0, 0, 0, {}};
            if (t.kind != Tally::count) {
                const FieldDef& f = numeric_field(def, t.field);
                p.field = plan.arg_of(f);
                p.df = decimals_of(f);
                if (t.kind == Tally::share) {
                    const FieldDef& part = numeric_field(def, t.part);
                    const FieldDef& whole = numeric_field(def, t.whole);
                    p.part = plan.arg_of(part);
                    p.whole = plan.arg_of(whole);
                    p.dp = decimals_of(part);
                    p.dw = decimals_of(whole);
                    p.share_always = p.dp != p.dw;
                }
            }
            p.only = plan.tests_of(c, t.only);
            p.first = p.only.empty() ? 0 : p.only[0];
            p.rest = p.only.size() > 1;
            plan.tallies.push_back(std::move(p));
        }
        if (!split.field.empty()) {
            const FieldDef& f = field_of(def, split.field);
            if (is_text(f) || f.type == FieldType::Logical)
                throw DbError(err_type_mismatch, "Records cannot be split by the text or logical field " + def.code +
                                                     "." + f.name);
            plan.split = plan.arg_of(f);
            for (const Value& v : split.lower) plan.lower.push_back(detail::stored_number(f, c.coerce(f, v)));
        }
        plan.row.resize(plan.args.size());
        for (size_t i = 0; i < plan.args.size(); ++i) plan.row[i].text = is_text(*plan.args[i]);
        plan.passed.assign((plan.tests.size() + 63) / 64, 0);

        const std::string kc = key_text(db, def, c.order());
        int param = 3;  // ?1 and ?2 the range's
        const std::string tests = detail::field_tests_sql(def, where, param, k->test_defs);
        std::string args;
        for (const FieldDef* f : plan.args) args += (args.empty() ? "" : ",") + quote(f->name);
        // An order that holds only some records sums only those, as every read in it does.
        const std::string holds = detail::order_condition(def, c.order());
        k->sql = "SELECT acc_tally(" + args + ") FROM " + quote(def.code) + " WHERE _del=0 AND " +
                 (holds.empty() ? std::string() : holds + " AND ") + kc + ">=?1" +
                 (bounded ? " AND " + kc + "<?2" : std::string()) + (tests.empty() ? std::string() : " AND " + tests);
        k->def = &def;
        k->order = c.order();
        k->bounded = bounded;
        k->notation = def.field_notation;
        k->key = order_key;
        k->format = keys.format;
        k->code_size = keys.code_size;
        for (const Tally& t : tallies)
            k->tallies.push_back({t.kind, std::string(t.field), std::string(t.part), std::string(t.whole), tests_kept(t.only)});
        k->where = tests_kept(where);
        k->split_field = std::string(split.field);
        k->lower = split.lower;
        if (!keep) {
            own = std::move(k);
        } else {
            if (kept.size() >= aggregates_kept) kept.erase(kept.begin());
            found = kept.insert(kept.end(), std::move(k));
        }
    }
    KeptAggregate& k = own ? *own : **found;
    Plan& plan = k.plan;
    const size_t buckets = split.field.empty() ? 1 : split.lower.size() + 1;
    plan.sums.assign(buckets * tallies.size(), 0);
    plan.error.clear();

    TallyFunction& function = need_tally_function(db);
    detail::Stmt s = db.statements().get(k.sql);
    detail::bind_key(s, 1, from);
    if (bounded) detail::bind_key(s, 2, above);
    detail::bind_field_tests(s, 3, where, k.test_defs, [&](const FieldDef& f, const Value& v) { return c.coerce(f, v); });
    step_with_plan(s, function, plan, def.code);

    std::vector<Totals> out(buckets, Totals(tallies.size()));
    for (size_t b = 0; b < buckets; ++b)
        for (size_t i = 0; i < tallies.size(); ++i)
            out[b][i] = Decimal::from_scaled(plan.sums[b * tallies.size() + i],
                                             plan.tallies[i].kind == Tally::count ? 0 : plan.tallies[i].df);
    return out;
}

}  // namespace acc::db

namespace acc::db {

namespace {

// What acc_group_tally works from: the number of `by` values leading its arguments, then
// for each tally its value (1 for a count) and whether the record passes its tests; the
// sums of each group met, by its values without trailing blanks.
struct GroupPlan {
    size_t keys = 0, tallies = 0;
    std::unordered_map<std::string, size_t> at;  // the values, each ended by a NUL
    std::vector<std::vector<std::string>> values;
    std::vector<std::vector<int64_t>> sums;
    std::string key, error;
};

struct GroupFunction {
    bool registered = false;
    GroupPlan* plan = nullptr;
};

// acc_group_tally(by..., value, passed, ...): adds each record to its group's sums.
void group_step(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    GroupPlan* const plan = static_cast<GroupFunction*>(sqlite3_user_data(ctx))->plan;
    if (!plan || static_cast<size_t>(argc) != plan->keys + 2 * plan->tallies)
        return sqlite3_result_error(ctx, "acc_group_tally: no plan", -1);
    std::string& key = plan->key;
    key.clear();
    for (size_t k = 0; k < plan->keys; ++k) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[k]));
        key += without_blanks(std::string_view(t ? t : "", static_cast<size_t>(sqlite3_value_bytes(argv[k]))));
        key += '\0';
    }
    auto [it, added] = plan->at.try_emplace(key, plan->sums.size());
    if (added) {
        std::vector<std::string>& v = plan->values.emplace_back();
        for (size_t from = 0, to; (to = key.find('\0', from)) != std::string::npos; from = to + 1)
            v.emplace_back(key, from, to - from);
        plan->sums.emplace_back(plan->tallies, 0);
    }
    int64_t* const sums = plan->sums[it->second].data();
    for (size_t i = 0; i < plan->tallies; ++i) {
        sqlite3_value* value = argv[plan->keys + 2 * i];
        if (sqlite3_value_int(argv[plan->keys + 2 * i + 1]) == 0) continue;
        if (sqlite3_value_type(value) != SQLITE_INTEGER) {
            plan->error = "a summed value is not a whole number of its units";
            return sqlite3_result_error(ctx, plan->error.c_str(), -1);
        }
        if (__builtin_add_overflow(sums[i], sqlite3_value_int64(value), &sums[i])) {
            plan->error = "integer overflow";
            return sqlite3_result_error(ctx, plan->error.c_str(), -1);
        }
    }
}

GroupFunction& need_group_function(Database& db) {
    return need_function<GroupFunction>(db, "acc_group_tally", group_step);
}

}  // namespace

// One statement: SQLite reads the range's records and hands each one's `by` values and
// tallies' values and tests to one aggregate function, which adds it to its group's sums
// (whole units, so a total is exact): no sort, however many records.
std::vector<GroupTotals> aggregate_range_groups(Cursor& c, std::string_view from, std::string_view to,
                                                const std::vector<std::string_view>& by,
                                                const std::vector<Tally>& tallies,
                                                const std::vector<FieldTest>& where) {
    const TableDef& def = c.def();
    if (c.order() == 0) throw DbError(err_key_expression, "No index order is set for " + c.alias());
    Database& db = c.database();
    if (db.orders_deferred(def.code)) db.restore_orders(def.code);
    const std::string above = above_prefix(to);
    const bool bounded = !above.empty();

    std::string args;
    for (std::string_view name : by) {
        const FieldDef& f = field_of(def, name);
        if (f.type != FieldType::Text)
            throw DbError(err_type_mismatch, "Records can be grouped only by a text field: " + def.code + "." + f.name);
        args += quote(f.name) + ",";
    }
    int param = 3;  // ?1 and ?2 the range's
    std::vector<const FieldDef*> where_defs;
    const std::string tests = detail::field_tests_sql(def, where, param, where_defs);
    std::vector<std::pair<int, std::vector<const FieldDef*>>> only_params;  // each tally's first parameter and fields
    std::vector<int> decimals;
    for (const Tally& t : tallies) {
        if (t.kind == Tally::share)
            throw DbError(err_type_mismatch, "Grouped totals take counts and sums only: " + def.code);
        std::string value = "1";
        decimals.push_back(0);
        if (t.kind == Tally::sum) {
            const FieldDef& f = numeric_field(def, t.field);
            value = quote(f.name);
            decimals.back() = decimals_of(f);
        }
        auto& kept = only_params.emplace_back(param, std::vector<const FieldDef*>{});
        const std::string only = detail::field_tests_sql(def, t.only, param, kept.second);
        args += value + "," + (only.empty() ? std::string("1") : "(" + only + ")") + ",";
    }
    args.pop_back();
    const std::string kc = key_text(db, def, c.order());
    const std::string holds = detail::order_condition(def, c.order());
    const std::string range = kc + ">=?1" + (bounded ? " AND " + kc + "<?2" : std::string());
    // A range that holds much of the table is read in record order, its key tested on each
    // record after the other tests: the order's index would land on its records scattered
    // over the table. How much it holds is counted in the index alone.
    bool whole_table = false;
    {
        detail::Stmt count = db.statements().get("SELECT count(*) FROM " + quote(def.code) + " WHERE " + range);
        detail::bind_key(count, 1, from);
        if (bounded) detail::bind_key(count, 2, above);
        detail::Stmt last = db.statements().get("SELECT max(_recno) FROM " + quote(def.code));
        if (count.step() && last.step())
            whole_table = sqlite3_column_int64(count, 0) * 4 > sqlite3_column_int64(last, 0);
    }
    const std::string sql = "SELECT acc_group_tally(" + args + ") FROM " + quote(def.code) +
                            (whole_table ? " NOT INDEXED" : "") + " WHERE _del=0" +
                            (holds.empty() ? std::string() : " AND " + holds) + (whole_table ? "" : " AND " + range) +
                            (tests.empty() ? std::string() : " AND " + tests) + (whole_table ? " AND " + range : "");

    GroupFunction& function = need_group_function(db);
    const auto fit = [&](const FieldDef& f, const Value& v) { return c.coerce(f, v); };
    detail::Stmt s = db.statements().get(sql);
    detail::bind_key(s, 1, from);
    if (bounded) detail::bind_key(s, 2, above);
    detail::bind_field_tests(s, 3, where, where_defs, fit);
    for (size_t i = 0; i < tallies.size(); ++i)
        detail::bind_field_tests(s, only_params[i].first, tallies[i].only, only_params[i].second, fit);

    GroupPlan plan;
    plan.keys = by.size();
    plan.tallies = tallies.size();
    step_with_plan(s, function, plan, def.code);

    std::vector<size_t> order(plan.values.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return plan.values[a] < plan.values[b]; });
    std::vector<GroupTotals> out;
    for (size_t g : order) {
        GroupTotals& t = out.emplace_back();
        t.values = std::move(plan.values[g]);
        for (size_t i = 0; i < tallies.size(); ++i) t.totals.push_back(Decimal::from_scaled(plan.sums[g][i], decimals[i]));
    }
    return out;
}

}  // namespace acc::db
