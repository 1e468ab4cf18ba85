// Internal: prepared-statement handles and the mapping of field values to SQLite columns.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/layout.h"

namespace acc::db {
struct FieldTest;
}

namespace acc::db::detail {

// A cached prepared statement, reset and unbound when the handle goes out of scope.
class Stmt {
public:
    explicit Stmt(sqlite3_stmt* s) : s_(s) {}
    ~Stmt() {
        if (s_) {
            sqlite3_reset(s_);
            if (!rebound_) sqlite3_clear_bindings(s_);
        }
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt(Stmt&& o) noexcept : s_(o.s_), rebound_(o.rebound_) { o.s_ = nullptr; }
    sqlite3_stmt* get() const { return s_; }
    operator sqlite3_stmt*() const { return s_; }
    // One step: true for a row, false when done; throws DbError on failure.
    bool step();
    // For a statement whose every parameter is bound before each of its steps (the
    // writes of a record's fields): its bindings are left as they are at the end,
    // never read again before they are bound anew.
    void rebinds_all() { rebound_ = true; }

private:
    sqlite3_stmt* s_;
    bool rebound_ = false;
};

class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    // The statement, prepared on first use; a statement that writes calls before_write first.
    Stmt get(const std::string& sql);
    // A statement that begins, ends or nests a transaction, prepared on first use, with
    // no before_write call (BEGIN IMMEDIATE counts as writing).
    Stmt transaction_statement(const std::string& sql);
    void clear();
    // Finalises the statements whose text names the table (quoted, as the layer writes
    // it): for a table dropped or rebuilt, which no statement is reading then.
    void forget(std::string_view table);
    std::function<void()> before_write;

private:
    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> map_;
};

// The statements of work areas that closed, kept by their connection for the next work
// area of the same table, so that reopening a table prepares nothing again. A statement
// is known by its text, which names every column it reads and the key expressions (with
// the date format and code size) it compares, so a kept one does what a new one of that
// text would do; SQLite prepares it again by itself when the schema changed. A kept
// statement is reset and unbound; taking one hands it to one work area alone (a second
// work area of the same text prepares its own). The pool keeps at most `capacity`,
// giving up the one given back longest ago for a newer one, and forgets a table's
// statements when the layer changes its layout (created, dropped, brought up to date,
// its orders rebuilt, its layout row written).
class StatementPool {
public:
    static constexpr size_t default_capacity = 512;
    explicit StatementPool(size_t capacity = default_capacity) : capacity_(capacity) {}
    StatementPool(const StatementPool&) = delete;
    StatementPool& operator=(const StatementPool&) = delete;
    ~StatementPool() { close(); }
    // A kept statement of this text, taken out of the pool; nullptr when there is none.
    sqlite3_stmt* take(const std::string& sql);
    // Keeps the statement of `table` (reset and unbound), finalising the oldest kept one
    // when the pool is full; finalises it when the pool is closed.
    void give(sqlite3_stmt* s, std::string_view table);
    // Finalises the kept statements of a table.
    void forget(std::string_view table);
    // Finalises every kept statement (before the connection closes); a statement given
    // later is finalised at once.
    void close();
    size_t kept() const { return kept_.size(); }

private:
    struct Kept {
        std::string_view sql;  // the statement's own text (sqlite3_sql), which lives as long as it does
        std::string table;
        sqlite3_stmt* stmt;
    };
    using Place = std::list<Kept>::iterator;
    void drop(Place p);
    std::list<Kept> kept_;  // the oldest given first
    std::unordered_multimap<std::string_view, Place> by_sql_;  // keys are Kept::sql
    size_t capacity_;
    bool closed_ = false;
};

[[noreturn]] void fail(sqlite3* db, const std::string& what);

std::string quote(std::string_view name);
std::string column_type(const FieldDef& f);
std::string column_default(const FieldDef& f);

// How a bound text is held: copied, or borrowed from the value, which must then outlive
// the statement's run (a Stmt handle clears its bindings when it goes).
enum class Bound { copied, borrowed };
// The form a text value that coerce() made fit the field is stored in (FieldDef::keyed).
std::string_view stored_text(const FieldDef& f, std::string_view t);
// The number a value that coerce() already made fit a field that is not text is stored
// as: a number in whole units of its decimals, a date as yyyymmdd (0 blank), a date-time
// as yyyymmddhhmmss, a logical as 0 or 1.
int64_t stored_number(const FieldDef& f, const Value& v);
// Binds a value that coerce() already made fit the field.
void bind_field(sqlite3_stmt* s, int idx, const FieldDef& f, const Value& v, Bound bound = Bound::copied);
// Whether bind_field stores the field's blank for a value that coerce() made fit it
// (blanks, zero, an empty memo), and that blank as an SQL literal that stores the same:
// a statement writes the blank fields of a record itself.
bool stores_blank(const FieldDef& f, const Value& v);
std::string blank_literal(const FieldDef& f);
// A stored field value as the field's kind of value.
Value value_of(sqlite3_value* v, const FieldDef& f);
// The value of column `col` of a statement's row, as value_of makes it, into `out`: a
// text value refills its string in place, so a reader that reuses its values allocates
// nothing for texts that fit the room they had.
void read_field_into(sqlite3_stmt* s, int col, const FieldDef& f, Value& out);
// A text or memo field's stored text as read_field_into reads it, into `t`: a text field
// at its width.
void text_at_width(sqlite3_value* v, const FieldDef& f, std::string& t);
// A date field's stored number as its date (blank for none or an impossible one).
Date stored_date(int64_t n);
// Every field, from column `first_col` on, into `out` (one value a field).
void read_fields_into(sqlite3_stmt* s, int first_col, const std::vector<FieldDef>& fields, std::vector<Value>& out);
void bind_text(sqlite3_stmt* s, int idx, std::string_view t);
// An order's key as a parameter: keys are text, compared byte for byte; a borrowed key
// must outlive the statement's run.
void bind_key(sqlite3_stmt* s, int idx, std::string_view key, Bound bound = Bound::copied);
// A list of keys a statement walks as a table, in the order given, without SQLite making
// a table of them at each run as it does for `IN (?,?,...)`: `key_list_table` names it in
// SQL as a table of one blob column, `key_list_column`, whose list is a parameter bound by
// bind_key_list (`FROM <key_list_table>(?1)`). Read once per row in a join, each key is one
// seek of the table joined to it. The list and its keys must outlive the statement's run.
struct KeyList {
    const std::string_view* keys = nullptr;
    size_t size = 0;
};
inline constexpr const char* key_list_table = "_key_list";
inline constexpr const char* key_list_column = "_key_value";
// Makes the table known to a connection (once, as it opens).
void register_key_list(sqlite3* db);
void bind_key_list(sqlite3_stmt* s, int idx, const KeyList* list);
std::string column_blob(sqlite3_stmt* s, int col);

// Canonical text of a layout's fields and keys, as kept in the layout table.
std::string fields_signature(const TableDef& def);
std::string keys_signature(const TableDef& def);
// The SQL condition the records of order k meet (OrderCondition), empty for an order that
// holds every record.
std::string order_condition(const TableDef& def, int k);
// The plain columns the index of order k holds after its key (IndexDef::columns, led by
// the record number and the deleted mark), as SQL; empty for an order that carries none.
std::string carried_columns(const TableDef& def, int k);

// The SQL of tests a read keeps to inside its query (FieldTest): each of `tests` on def's
// fields, joined by AND (empty for none), its values parameters numbered from `param` on
// (left past them); `defs` gets each test's field, in order. Text is compared without its
// trailing blanks, so either storage form matches. Throws err_field_unknown for an
// unknown field and err_type_mismatch for a `between` of a text or memo field.
std::string field_tests_sql(const TableDef& def, const std::vector<FieldTest>& tests, int& param,
                            std::vector<const FieldDef*>& defs);
// Binds the values of `tests` (on the fields `defs` field_tests_sql gave) from `param` on,
// each made to fit its field by `fit` first.
void bind_field_tests(sqlite3_stmt* s, int param, const std::vector<FieldTest>& tests,
                      const std::vector<const FieldDef*>& defs,
                      const std::function<Value(const FieldDef&, const Value&)>& fit);

}  // namespace acc::db::detail

namespace acc::db {
class Database;

}
namespace acc::db::detail {
// Makes every index order of the table anew (the old ones and any stored key columns of
// an older layout are dropped); returns the orders whose key failed on some record. From
// order `from` on only: the orders before it stand as they are.
std::vector<std::pair<int, std::string>> rebuild_indexes(Database& db, const TableDef& def, const DateFormat& fmt,
                                                         int code_size = 20, int from = 1);
}  // namespace acc::db::detail
