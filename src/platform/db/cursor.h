// A work area: one open table in a data session, with its controlling order, its
// record pointer and the current record's values.
//
// Moves (go_top, skip, seek, go) read the record they land on; field reads return the
// values of that record. Writes go to the database at once. Records marked deleted are
// never landed on. At end of table eof() is true and the record holds blank values.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/layout.h"

struct sqlite3_stmt;

namespace acc::db {

class Database;
class DataSession;
class LockFile;
namespace detail {
class StatementPool;
}

struct JoinTest;
namespace detail {
// The shape of a joined read, which its statement's text is made of: the two tables, the
// key expressions the text names (of the order read, of the record's key and of its
// match's), the orders, the bound, both tables' fields and the tests (a contains test by
// the form its value gives its text).
struct JoinShape {
    const TableDef* table = nullptr;
    const TableDef* other = nullptr;
    std::string read_key, own_key, other_key;
    int order = 0, key_order = 0, other_order = 0;
    bool bounded = false;
    std::vector<std::string> fields, other_fields;
    struct Test {
        bool of_match;
        std::string field;
        int op;
        int form;
        bool operator==(const Test&) const = default;
    };
    std::vector<Test> tests;
    bool operator==(const JoinShape&) const = default;
};
}  // namespace detail

using Assignment = std::pair<std::string_view, Value>;

// A test on one field that a range read keeps to inside its query (scan_range_fields):
// the field equal to `value`, between `value` and `high` (both included; not for text),
// or not blank. The values are bound as parameters; each is made to fit the field first,
// as a write makes it (a value that cannot fit throws as a write would).
struct FieldTest {
    enum Op { equal, between, not_blank };
    std::string_view field;
    Op op = equal;
    Value value = {};
    Value high = {};
};

// A test a joined read (scan_range_joined) keeps to inside its query, on a field of the
// record read (`of_match` false) or of its match. The value is bound as a parameter,
// never put into the query's text.
// - contains: the text field at its width (blank-filled as a read gives it), its ASCII
//   letters in capitals, holds the value (a plain ASCII text; blank: any) anywhere;
// - equal_capitals: the text field without its trailing blanks, its ASCII letters in
//   capitals, equals the value without its trailing blanks (a plain ASCII text);
// - trimmed_equal, trimmed_not_equal: the text field without its leading and trailing
//   blanks against the value so trimmed;
// - at_least, at_most: a number field against a number (a value of another kind counts
//   as 0), a date field against a date (a blank date is earlier than every other).
struct JoinTest {
    enum Op { contains, equal_capitals, trimmed_equal, trimmed_not_equal, at_least, at_most };
    bool of_match = false;
    std::string_view field;
    Op op = contains;
    Value value = {};
};

class Cursor {
public:
    Cursor(DataSession& session, Database& db, const TableDef& def, std::string alias, bool exclusive);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const TableDef& def() const { return def_; }
    const std::string& code() const { return def_.code; }
    const std::string& alias() const { return alias_; }
    bool exclusive() const { return exclusive_; }
    Database& database() { return db_; }

    // ---- order
    // Order k (1..n of the layout) or 0 for record order; descending reverses it.
    // The record pointer stays on the same record.
    void set_order(int k, bool descending = false);
    // A named order of this table (or record order); throws err_key_expression when the
    // order belongs to another table or its key is not the declared key of its number.
    void set_order(const IndexOrder& order, bool descending = false);
    int order() const { return order_; }
    bool descending() const { return desc_; }
    int order_count() const { return static_cast<int>(def_.indexes.size()); }

    // ---- position
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Record number of the current record; 0 at end of table.
    int64_t recno() const { return eof_ ? 0 : recno_; }
    // Result of the last seek.
    bool found() const { return found_; }

    bool go_top();
    bool go_bottom();
    // Goes to record number n; false (and at end) when there is no live record n.
    bool go(int64_t recno);
    // Moves n records in the controlling order; false when it ran off either end
    // (at the end: eof; at the beginning: bof, on the first record).
    bool skip(int64_t n = 1);
    // Searches the controlling order for the first key that begins with `key`
    // (texts compare up to the length of the searched text). Found: true, on it.
    // Not found: false, on the next higher key, or at end of table.
    bool seek(std::string_view key);
    bool seek(const char* key) { return seek(std::string_view(key)); }
    bool seek(const std::string& key) { return seek(std::string_view(key)); }
    bool seek(const Value& key);
    // As seek, but the whole key must be equal (search text padded to the key's width).
    bool seek_exact(std::string_view key);
    // The last record in order k (the highest key); the order is not changed.
    bool last_in_order(int k);
    // Re-reads the current record from the database.
    void refresh();
    // go() and refresh() reading only the fields of the orders' keys (with those of the
    // last narrow read) now; any other field is read from the record when it is first
    // asked for, as after a narrow read. For putting a work area back on a record (a
    // borrowed table given back, a record read again under its new lock) that may not
    // be looked at again.
    bool go_keys(int64_t recno);
    void refresh_keys();

    // ---- a work area lent to a procedure and given back (frame::Borrowed)
    // Where the work area stands: its order, its record and what its last moves told.
    struct Place {
        int order = 0;
        bool descending = false;
        int64_t recno = 0;  // 0: at the end
        bool eof = true, bof = false, found = false;
    };
    Place place() const { return {order_, desc_, recno(), eof_, bof_, found_}; }
    // Puts the work area back where it stood (`p`, taken before it was lent): its order,
    // record number and what eof(), bof() and found() told come back at once.
    // - later: the record is read when the work area is next used on it (a field read, a
    //   move from it, a write); a move elsewhere reads nothing of it. A deletion mark
    //   found then is left unseen, as one made just after the record was read (so the
    //   caller is only shown what a put-back that read at once could show; see
    //   cursor.cpp): not for a record this connection may have deleted meanwhile.
    // - now: read at once; a record no longer live leaves the work area at the end.
    // - kept: the work area still holds the record as it should (nothing is read).
    enum class PutBack { later, now, kept };
    void put_back(const Place& p, PutBack how = PutBack::later);
    // The records this connection marked deleted in the table, through any work area
    // (packs and rewrites counted too).
    uint64_t deletions() const { return *table_deletions_; }

    // The current record's key in the controlling order (empty in record order).
    std::string key() const;
    std::string key(int order) const;

    // ---- how far a walk goes
    // The walk that follows is expected to land on about `n` more records (the rows of a
    // page still to come, with the one telling whether a next page follows): the next read
    // ahead of records, a seek's included, reads that many (at most 256) instead of the
    // usual batch. Used up by that read; 0 takes it back.
    void expect_records(size_t n) { batch_ = n; }
    // The records this work area read from its table so far (whole or narrow).
    uint64_t records_read() const { return records_read_; }

    // ---- scans in the controlling order (the pointer is left where the scan ended)
    // Visits every record whose key begins with `prefix`; fn returns false to stop.
    void scan(std::string_view prefix, const std::function<bool(Cursor&)>& fn);
    // Visits every record with from <= key and key's first |to| characters <= to.
    void scan_range(std::string_view from, std::string_view to, const std::function<bool(Cursor&)>& fn);
    // Visits every record from the current one to the end.
    void scan_rest(const std::function<bool(Cursor&)>& fn);
    // Reads the whole table in storage (record) order, only the named fields: fn gets
    // each live record's number and the values of those fields, in the order named;
    // it returns false to stop. For whole-table passes that need a few fields: no
    // record is landed on, the pointer and the current record stay as they were. fn
    // must not write to this table. Throws err_field_unknown for an unknown field. `from`:
    // the pass starts at that record number.
    void scan_storage(const std::vector<std::string_view>& fields,
                      const std::function<bool(int64_t recno, const std::vector<Value>& values)>& fn,
                      int64_t from = 1);
    // The records of scan_range (from <= key and key's first |to| characters <= to) in the
    // controlling order's rising keys, read in one pass with only the named fields, as
    // scan_storage gives them: for long reads that need a few fields of each record (a
    // customer's years of transactions). No record is landed on; fn must not write to
    // this table. Throws err_key_expression in record order, err_field_unknown for an
    // unknown field. `falling`: the same records from the highest key down, as a
    // descending order walks them (the last record of equal keys first).
    void scan_range_fields(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                           const std::function<bool(int64_t recno, const std::vector<Value>& values)>& fn,
                           bool falling = false);
    // As above, only the records that pass every test of `where`, tested in the query:
    // the records that fail one are not read at all. Throws err_field_unknown for an
    // unknown field, err_type_mismatch for `between` on a text field.
    void scan_range_fields(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                           const std::vector<FieldTest>& where,
                           const std::function<bool(int64_t recno, const std::vector<Value>& values)>& fn,
                           bool falling = false);

    // The records whose key in the controlling order is one of `keys` (each whole, as the
    // order makes it: a text field's key at its width), read with only the named fields
    // as scan_range_fields gives them, in rising keys: for the rows of a page that each
    // show a few fields of another table's record, in one read instead of a seek per row.
    // Throws as scan_range_fields.
    void read_keys_fields(const std::vector<std::string>& keys, const std::vector<std::string_view>& fields,
                          const std::function<bool(int64_t recno, const std::vector<Value>& values)>& fn);

    // ---- narrow reads: a page of a wide table
    // While a Narrow lives, moves (go, skip, seek, refresh and the scans) read only the
    // named fields of each record and the fields of the table's orders' keys, for lists
    // that show a few columns of each record on a page. Nothing else changes: the
    // records landed on, their order and the pointer are those of whole reads, and a
    // field not read (or the whole record) is read from the record when it is asked
    // for, so the current record is whole to everyone who looks at it. When it ends,
    // what was read ahead goes; the current record stays and is read whole when needed.
    // Throws err_field_unknown for an unknown field.
    class Narrow {
    public:
        Narrow(Cursor& c, const std::vector<std::string_view>& fields);
        ~Narrow();
        Narrow(const Narrow&) = delete;
        Narrow& operator=(const Narrow&) = delete;

    private:
        Cursor& c_;
        int was_;  // the set in use before it (-1: none)
    };

    // ---- field values of the current record
    const std::vector<Value>& record() const { return whole(); }
    const Value& get(std::string_view field) const;
    const Value& get(int field_index) const;
    std::string text(std::string_view field) const;      // blank padded to the width
    std::string trimmed(std::string_view field) const;   // trailing blanks removed
    Decimal number(std::string_view field) const;
    int64_t integer(std::string_view field) const;
    Date date(std::string_view field) const;
    DateTime datetime(std::string_view field) const;
    bool logical(std::string_view field) const;
    bool deleted() const { return deleted_; }
    // Record writes made through this work area (appends, replaces, deletes, recalls):
    // with the connection's count for the table (Database::table_writes) it tells whether
    // another work area wrote to the table meanwhile.
    uint64_t writes() const { return own_writes_; }

    // The value of one field of live record `recno`, read into `out` as get() gives it
    // (a text field at its width; `out` keeps its room), without moving to the record or
    // reading the rest of it: the pointer and the current record stay. False, with `out`
    // left as it was, when there is no live record `recno`. Throws err_field_unknown for
    // an unknown field. For a few fields of records known by number (a setting's slot).
    bool value_at(int64_t recno, std::string_view field, Value& out);

    // ---- writes
    // Appends a record of blank values and lands on it.
    void append_blank();
    // Appends a record with the given values (others blank) and lands on it.
    void append(std::initializer_list<Assignment> values);
    void append(const std::vector<Assignment>& values);
    // The whole record append would write for the values (others blank), checked as it
    // checks them (err_field_unknown, err_value_too_wide, err_type_mismatch); nothing is
    // written. append_row appends such a record (one value per field, in field order).
    std::vector<Value> row_of(const std::vector<Assignment>& values) const;
    void append_row(std::vector<Value> row);
    // Replaces fields of the current record. Throws err_value_too_wide (naming table,
    // field and value) or err_type_mismatch; nothing is written then.
    void replace(std::string_view field, Value v);
    void replace(std::initializer_list<Assignment> values);
    void replace(const std::vector<Assignment>& values);
    // Replaces fields of live record `recno` without moving to it or reading it (for
    // passes that rewrite many records they read in one go): the pointer and the
    // current record stay, the current record taking the values when it is that one.
    // False when there is no live record `recno`; throws as replace, writing nothing.
    bool replace_at(int64_t recno, const std::vector<Assignment>& values);
    // As replace_at, the same values into each live record of `recnos` in one statement
    // (for passes that give many records one value, as a walk empties layers); the number
    // of records written. Throws as replace, writing nothing.
    int64_t replace_each_at(const std::vector<int64_t>& recnos, const std::vector<Assignment>& values);
    // Marks / unmarks the current record deleted. A record marked deleted is hidden.
    void delete_record();
    void recall();

    // Live records (not marked deleted), and all records.
    int64_t count();
    int64_t reccount();

    // ---- locks
    // Locks the current record for this session, one attempt; frees the previously
    // locked record of this table. False when another session holds it.
    bool lock_record();
    // As lock_record, retrying until held. `waiting` runs first and then every 0.5 s
    // (to tell the user and let window events through); returning false gives up.
    // Inside a transaction that has not written yet the database write lock is given up
    // while waiting and taken again before it returns; inside one that has written, a
    // record held elsewhere is not waited for: DbError(err_record_in_use).
    bool lock_record_wait(const std::function<bool()>& waiting = {});
    void unlock_record();
    int64_t locked_record() const { return locked_rec_; }
    // Whole-table lock against other sessions' record and table locks.
    bool lock_table();
    void unlock_table();
    bool table_locked() const { return table_locked_; }
    // The holder mark of the current record (locks.h): kept by the session that holds the
    // record's soft-lock stamp for as long as it holds it; it vanishes with the session.
    bool hold_mark();
    void release_mark();
    // Whether any session (this one included) of any running program holds it.
    bool mark_held();

    // ---- maintenance (exclusive use required)
    // Removes records marked deleted for good; the live records are renumbered 1..n in
    // record order. Throws err_exclusive_needed when not open exclusively.
    void pack();
    // Rewrites the table into a fresh copy of its live records (record order, renumbered
    // 1..n), so records marked deleted are gone and memo text is stored anew. The copy
    // is made beside the table as "<code>_new"; it takes the table's place only once it
    // holds every live record, in one transaction, so a failure leaves the table as it
    // was. A value that does not fit its field stops the rewrite (err_value_too_wide,
    // naming table, field and value).
    void rewrite();
    // Rebuilds every order from the records, with the environment's date format and stock
    // code size; returns the orders that failed with the error.
    std::vector<std::pair<int, std::string>> reindex();

    // Makes the value a field would store: pads text, rounds numbers to the field's
    // decimals; throws err_value_too_wide / err_type_mismatch.
    Value coerce(const FieldDef& f, const Value& v) const;
    // Refuses text that is not valid UTF-8: DbError(err_type_mismatch) naming table,
    // field and byte position.
    void check_text(const FieldDef& f, std::string_view t) const;

private:
    // When a record was read: the connection's hold of the write lock (0: none), its
    // rollbacks and its writes to the table then. While all three stand, the values read
    // are the stored ones (see write_values). Likewise the shared read's snapshot it was
    // read in (0: none): while that snapshot stands, with the rollbacks and writes, a
    // read of the record again gives the values held (see refresh).
    struct ReadMark {
        uint64_t hold = 0, rollbacks = 0, writes = 0, snapshot = 0;
    };
    struct Row {
        int64_t recno;
        std::vector<Value> values;
        bool deleted;
        int set = -1;  // read narrow: only the fields of narrow set `set` hold the record's values
        ReadMark mark;
    };
    // The statements of a work area, prepared once each (per order and direction).
    enum Query { q_read, q_first, q_after, q_seek, q_seek_below, q_seek_last, q_insert, q_count, q_reccount,
                 q_delete, q_recall, q_after_bounded, q_read_whole, q_value_at };
    // Keeps the read-ahead of a scan within the keys it visits while it runs.
    struct ScanBound;
    friend class DataSession;

    std::string key_col() const;
    // The SQL column list of the named fields (each after a comma) and their definitions;
    // throws err_field_unknown for an unknown name.
    std::string columns_of(const std::vector<std::string_view>& fields, std::vector<const FieldDef*>& defs) const;
    // The read of scan_storage's records (record order, live, from record `from` bound to ?1
    // when past the first) with the named fields after the record number.
    std::string storage_read_sql(const std::vector<std::string_view>& fields, std::vector<const FieldDef*>& defs,
                                 int64_t from) const;
    // Index of a field named in an assignment list at position `hint`, after the one
    // named before it at index `previous` (-1: none); -1 when absent.
    int field_at(std::string_view name, size_t hint, int previous) const;
    // The index of the named field (-1: none), as the layout's field_index finds it.
    // Callers name fields by constants, so a name is mostly asked for again where it
    // lies: a name found before at the same place and spelt the same is not looked up.
    int index_of(std::string_view name) const;
    struct NameSlot {
        const char* at = nullptr;
        size_t size = 0;
        int index = -1;
    };
    mutable std::array<NameSlot, 32> names_{};
    // The statement of `q` in the current order (`asc`: travelling up the index); the
    // reads have a narrow form of their own while a Narrow lives.
    sqlite3_stmt* statement(Query q, bool asc, const std::function<std::string()>& sql);
    // Finalises the statements (the table's storage is about to change).
    void drop_statements();
    // The fields a read selects after _recno,_del: every one, or the narrow read's.
    const std::string& select_list() const { return narrow_ >= 0 ? sets_[narrow_].select_list : *select_list_; }
    // The current record's key in the controlling order, made when first asked for.
    const std::string& current_key() const;
    // Makes the row the current record; the row takes the values of the record landed
    // off, so that a read can refill them.
    void land(Row&& row);
    void land_eof(bool at_end);
    void clear_buffer();
    bool ahead_empty() const { return ahead_head_ == ahead_end_; }
    // The read-ahead's row at `i`, made when there is none yet there; its values are
    // refilled by the next read into it.
    Row& ahead_row(size_t i);
    // Reads the row a statement selecting _recno, _del and then every field (or, while
    // narrow, the narrow read's fields) stands on.
    void read_row(sqlite3_stmt* s, Row& out);
    // The current record with every field read (read now when it was read narrow).
    const std::vector<Value>& whole() const;
    // Reads the fields of the current record a narrow read left out.
    void read_whole();
    bool fetch_first(bool from_top);
    // Lands a table just opened on its top record, reading that one alone: what follows
    // an opening is mostly a seek or a go, which reads for itself.
    void land_on_top();
    bool step(bool forward);
    void fill_buffer(bool forward);
    // Appends to the read-ahead the rows that follow `after` (or the current record) in
    // the direction of travel, at most `limit`, within the scan's bound when `bounded`;
    // returns how many.
    size_t read_ahead(bool asc, bool from_top, bool bounded, size_t limit);
    // This connection wrote to the table.
    void wrote();
    // The mark of a read made now, and whether the current record's values are still the
    // stored ones by its mark.
    ReadMark read_mark() const;
    bool record_current() const;
    // True when the record held was read in the shared read's snapshot that stands now,
    // nothing written to the table or undone through this connection since.
    bool read_in_this_snapshot() const;
    bool read_rec(int64_t recno, Row& out, bool include_deleted);
    // The assignments as (field index, value made to fit); throws as replace.
    std::vector<std::pair<int, Value>> changes_of(const std::vector<Assignment>& assigns) const;
    void write_values(const std::vector<std::pair<int, Value>>& changes);
    // Writes the fields of record `recno` (only a live one when `live_only`); true when
    // a record was written.
    bool update_row(int64_t recno, const std::vector<std::pair<int, Value>>& changes, bool live_only);
    // The rows of `recnos` (one record number, or a JSON list of them when `many`) given
    // the changes; the number written.
    int64_t update_rows(const std::vector<int64_t>& recnos, const std::vector<std::pair<int, Value>>& changes,
                        bool live_only, bool many);
    void insert(std::vector<Value> values);
    // What the read-ahead is valid for: this connection's writes and the environment's epoch.
    unsigned read_version();
    bool buffer_valid();
    LockFile& lockfile();
    // Reads the record a put-back left unread, when there is one (only the keys' fields
    // when `keys_only`).
    void placed(bool keys_only = false) const {
        if (unplaced_) const_cast<Cursor*>(this)->read_placed(keys_only);
    }
    void read_placed(bool keys_only);

    DataSession& session_;
    Database& db_;
    const TableDef& def_;
    std::string alias_;
    bool exclusive_;
    int order_ = 1;
    bool desc_ = false;
    bool eof_ = true, bof_ = false, found_ = false, deleted_ = false;
    int64_t recno_ = 0;
    mutable std::string cur_key_;
    mutable bool key_known_ = true;
    std::vector<Value> rec_;
    ReadMark rec_mark_;  // of the current record's values
    int64_t locked_rec_ = 0;
    bool table_locked_ = false;
    // Read-ahead in the current direction, valid while the file's data version is
    // unchanged: rows [ahead_head_, ahead_end_) of ahead_ wait to be landed on; the rows
    // outside them are spare, kept for their room until the pointer goes to the end.
    std::vector<Row> ahead_;
    size_t ahead_head_ = 0, ahead_end_ = 0;
    bool ahead_forward_ = true;
    bool ahead_exhausted_ = false;
    unsigned ahead_version_ = 0;
    // While a scan runs: the bound of its keys in the direction of travel (keys below it
    // going up, at or above it going down); empty when there is none.
    std::string scan_bound_;
    bool scan_bound_set_ = false;
    uint64_t* table_writes_ = nullptr;
    uint64_t* table_deletions_ = nullptr;
    // Put back on recno_ by put_back, the record not read yet: rec_ holds nothing of it.
    bool unplaced_ = false;
    std::shared_ptr<const std::string> select_list_;  // shared by the table's work areas
    // The sets of fields narrow reads were asked for, each kept with its select list and
    // statements: a set is found again by the names it was asked with, so a caller that
    // reads a few sets in turn builds nothing again. narrow_: the set in use while a
    // Narrow lives (-1: none); last_set_: the last one used. rec_set_: the current record
    // holds only the fields of that set (-1: whole).
    struct NarrowSet {
        std::vector<std::string> asked;  // the names as asked for
        std::vector<int> fields;         // by field index, rising (with the keys' fields)
        std::vector<bool> read;          // by field index
        std::string select_list;
    };
    // The set of `fields` with the keys' fields (made the first time it is asked for).
    int narrow_set(const std::vector<std::string_view>& fields);
    // While it lives, reads are narrow: with the last narrow read's fields, or the keys'.
    struct KeysOnly;
    std::vector<NarrowSet> sets_;
    std::vector<bool> keyed_;  // the fields the orders' keys read, found once
    const std::vector<bool>& keyed_fields();
    int narrow_ = -1, last_set_ = -1, rec_set_ = -1;
    bool rec_narrow() const { return rec_set_ >= 0; }
    // The range reads of scan_range_fields, each statement kept with the shape it reads.
    struct RangeRead {
        int order;
        bool falling, bounded;
        std::vector<std::string> fields;
        std::vector<std::pair<std::string, FieldTest::Op>> tests;
        std::vector<const FieldDef*> defs;
        std::vector<const FieldDef*> test_defs;
        sqlite3_stmt* stmt;
        std::string above = {};  // the upper bound of the read running, bound from here
    };
    std::vector<std::unique_ptr<RangeRead>> ranges_;  // each stays where it is while a read of it runs
    // The joined reads of scan_range_joined, each statement kept with the shape it reads
    // (detail::JoinShape): its text is kept by the connection for the next work area of
    // the table, which takes the statement from the pool by it.
    struct JoinRead {
        detail::JoinShape shape;
        std::vector<const FieldDef*> defs, other_defs, test_defs;
        sqlite3_stmt* stmt;
    };
    std::vector<std::unique_ptr<JoinRead>> joins_;
    const JoinRead& joined_read(bool bounded, const std::vector<std::string_view>& fields, int key_order,
                                const Cursor& other, int other_order, const std::vector<std::string_view>& other_fields,
                                const std::vector<JoinTest>& where);
    std::string joined_read_sql(const detail::JoinShape& shape, const Cursor& other,
                                const std::vector<const FieldDef*>& test_defs) const;
    // The field named so; throws err_field_unknown when the table has none.
    const FieldDef& field_named(std::string_view name) const;
    uint64_t own_writes_ = 0;
    size_t batch_ = 0;  // the size of the next read ahead; 0: the usual
    uint64_t records_read_ = 0;
    struct UpdateSql {
        std::vector<int> fields;
        bool live_only;
        bool many;  // the records named by a JSON list
        std::string sql;
        sqlite3_stmt* stmt = nullptr;
    };
    std::vector<UpdateSql> update_sql_;  // by the fields written
    // Per order: its index expression (shared by the work areas opened with the same key settings).
    std::shared_ptr<const std::vector<std::string>> key_sql_;
    // Each order's index expression made with this work area's key settings.
    std::vector<std::string> order_keys() const;
    DateFormat key_format_;
    int key_code_size_ = 20;  // the stock code size the orders naming it were built with
    std::unordered_map<uint64_t, sqlite3_stmt*> statements_;
    // The insert last made with some fields blank: which fields (a bit each) and its
    // statement (one of statements_), taken again while the next record leaves the same
    // fields blank, as a run of appends mostly does.
    struct LastInsert {
        std::array<uint64_t, 4> blank{};
        sqlite3_stmt* stmt = nullptr;
    };
    LastInsert last_insert_;
    // The connection's pool: the statements go back to it when the work area closes.
    std::shared_ptr<detail::StatementPool> pool_;

    // ---- what a put-back left in the buffer
    // While unplaced_: the live record whose values rec_ still holds as they were last read
    // or written through this work area before the put-back (0: none), so that a seek
    // answered from its memo onto that record needs no read.
    int64_t unplaced_holds_ = 0;

    // ---- range and keyed reads handing over rows as stored (list pages)
public:
    // A row of scan_range_stored or read_keys_stored, valid only while fn runs: its record
    // number and the named fields (0 the first), each read from the statement when asked.
    class StoredRow {
    public:
        int64_t recno() const;
        // A text field's text as stored: without the blanks it ends in when no key reads
        // the field (as a write stores it), as written when one does.
        std::string_view text(size_t i) const;
        // The field's value, as scan_range_fields gives it.
        Value value(size_t i) const;
        // Typed reads of the field's value without making a value: a text field's text at
        // its width into `out` (its room reused), a number field's number, a date field's
        // date (blank for a field of another type).
        void text_into(size_t i, std::string& out) const;
        Decimal number(size_t i) const;
        Date date(size_t i) const;

    private:
        friend class Cursor;
        // `base`: the statement's column of the record number, the fields following it.
        StoredRow(sqlite3_stmt* s, const std::vector<const FieldDef*>& defs, int base = 0)
            : s_(s), defs_(defs), base_(base) {}
        sqlite3_stmt* s_;
        const std::vector<const FieldDef*>& defs_;
        int base_ = 0;
    };
    // The records of scan_range_stored (no tests, rising keys), each read in the same
    // statement beside the live record of `other` (a work area of the same database)
    // whose key in `other_order` equals the record's key in this table's `key_order`: fn
    // gets the record's named fields and those of `other_fields` of its match, or none
    // when `other` holds no live record of that key (a record with several matches comes
    // once with each, in their record order). Both tables are read as their work areas
    // read them, in the caller's transaction. fn must not start the same read again.
    // Throws as scan_range_fields; err_key_expression when `other` is of another database
    // or either order is not of its table.
    void scan_range_joined(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                           int key_order, Cursor& other, int other_order,
                           const std::vector<std::string_view>& other_fields,
                           const std::function<bool(const StoredRow& row, const StoredRow* match)>& fn);
    // The same, a record with a match handed over only when every test of `where` holds
    // of the two (a record without one comes whatever they say): a page that drops most
    // records by plain comparisons on their fields reads none of the fields of those it
    // drops. Throws as above; err_field_unknown for a field of neither table,
    // err_type_mismatch for a test its field's type or its value does not allow.
    void scan_range_joined(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                           int key_order, Cursor& other, int other_order,
                           const std::vector<std::string_view>& other_fields, const std::vector<JoinTest>& where,
                           const std::function<bool(const StoredRow& row, const StoredRow* match)>& fn);
    // As scan_range_fields and read_keys_fields, the fields read only as fn asks for them:
    // for pages that test or copy most texts without making values of them.
    void scan_range_stored(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                           const std::vector<FieldTest>& where, const std::function<bool(const StoredRow& row)>& fn,
                           bool falling = false);
    void read_keys_stored(const std::vector<std::string>& keys, const std::vector<std::string_view>& fields,
                          const std::function<bool(const StoredRow& row)>& fn);
    // As scan_storage (every live record in record order, from record `from`), the fields
    // read only as fn asks for them: for whole-table passes that take a few fields of each
    // record without making values of them.
    void scan_storage_stored(const std::vector<std::string_view>& fields,
                             const std::function<bool(const StoredRow& row)>& fn, int64_t from = 1);
    // Marks each live record of `recnos` deleted in one statement (for passes that remove
    // many records they selected in one go, as a clear-down does), as delete_record marks
    // one: the orders keep to the live records. The current record, when it is one of
    // them, is marked deleted. The number of records marked.
    int64_t delete_each_at(const std::vector<int64_t>& recnos);

    // For each of `keys`, the record a seek of it lands on in the controlling order (the
    // first whose key is not below it), read with only the named fields as
    // scan_range_fields gives them, handed over with the key sought: for the rows of a page
    // that each show the first record of a key's leading part (the caller checks the part
    // as after a seek), in one read instead of a seek per row. The keys go in rising order,
    // each once; a key past the last record gives nothing. Throws as scan_range_fields.
    void read_landings_fields(const std::vector<std::string>& keys, const std::vector<std::string_view>& fields,
                              const std::function<bool(std::string_view key, const std::vector<Value>& values)>& fn);

private:
    // The kept statement of a range read of that shape, its bounds and tests bound.
    const RangeRead& bound_range(std::string_view from, std::string_view to,
                                 const std::vector<std::string_view>& fields, const std::vector<FieldTest>& where,
                                 bool falling);
    // The kept statement of a read led by a list of keys (detail::KeyList), kept with the
    // range reads under the one test `tag`, which no field can be named, so that no other
    // read's shape matches it: made the first time by `sql_of` from the select list of
    // `fields` that follows _recno.
    const RangeRead& list_read(const char* tag, const std::vector<std::string_view>& fields,
                               const std::function<std::string(const std::string& columns)>& sql_of);
    // The kept statement of a keyed read of `keys`, given in rising keys, each once, in
    // `sorted` (which the run's bindings borrow); none when there are no keys.
    const RangeRead* keys_read(const std::vector<std::string>& keys, const std::vector<std::string_view>& fields,
                               std::vector<std::string_view>& sorted);

public:
    // The records whose key in the controlling order begins with one of `prefixes` (each
    // read as scan_range_fields(p, p) reads it, blanks and all), each record once however
    // many of the prefixes it begins with, read with only the named fields as
    // scan_range_fields gives them, in rising keys: for the lines of a batch of records in
    // one read instead of a range read per record. Throws as scan_range_fields.
    void scan_prefixes_fields(const std::vector<std::string>& prefixes, const std::vector<std::string_view>& fields,
                              const std::function<bool(int64_t recno, const std::vector<Value>& values)>& fn);
    // The same, the fields read only as fn asks for them (as scan_range_stored gives them).
    void scan_prefixes_stored(const std::vector<std::string>& prefixes, const std::vector<std::string_view>& fields,
                              const std::function<bool(const StoredRow& row)>& fn);
    // For each of `prefixes` in the order given, the records of its span of keys: from
    // prefix + `from` on, as long as the key's first |prefix + to| characters are not above
    // prefix + `to` (as scan_range_stored(prefix + from, prefix + to) reads them), each span
    // in rising keys, handed over with the place of its prefix in `prefixes`: for the
    // records of a span of dates of item after item in one read instead of a range read
    // per item. Throws as scan_range_fields.
    void scan_prefix_spans_stored(const std::vector<std::string_view>& prefixes, std::string_view from,
                                  std::string_view to, const std::vector<std::string_view>& fields,
                                  const std::function<bool(size_t which, const StoredRow& row)>& fn);
};

}  // namespace acc::db
