// Internal SQLite helpers of the database run time.
#include "platform/db/sqlite_util.h"

#include <cstring>

#include "platform/db/cursor.h"
#include "platform/db/key_index.h"
#include "platform/sys/text.h"

namespace acc::db::detail {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    // Copied at once, because SQLite may overwrite its message at the next call on the connection.
    std::string msg = db ? sqlite3_errmsg(db) : "database not open";
    // A key that could not be made for the record refused the write.
    if (msg.starts_with(key_error_prefix)) throw DbError(err_key_expression, msg);
    throw DbError(err_storage, what + ": " + msg);
}

// True means a row is ready to read, false that the statement has finished. Any other result, a
// busy database included, throws with the first 80 characters of the statement.
bool Stmt::step() {
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3* db = sqlite3_db_handle(s_);
    std::string sql = sqlite3_sql(s_) ? sqlite3_sql(s_) : "";
    fail(db, "statement failed (" + sql.substr(0, 80) + ")");
}

StatementCache::~StatementCache() { clear(); }

void StatementCache::clear() {
    // The map holds bare pointers, so each statement is finalized by hand before its entry goes.
    // The cache can be used again afterwards.
    for (auto& [sql, s] : map_) sqlite3_finalize(s);
    map_.clear();
}

// The name is searched with its quotes, so forgetting ab leaves a statement that names only "abc".
// One that merely has a column of that name goes too, which costs no more than preparing it again.
void StatementCache::forget(std::string_view table) {
    const std::string named = quote(table);
    for (auto it = map_.begin(); it != map_.end();) {
        if (it->first.find(named) != std::string::npos) {
            sqlite3_finalize(it->second);
            it = map_.erase(it);
        } else {
            ++it;
        }
    }
}

// The hook runs after the statement is prepared, so text that does not compile fails without
// setting it off, and before the caller can step a write.
Stmt StatementCache::get(const std::string& sql) {
    Stmt s = transaction_statement(sql);
    if (before_write && !sqlite3_stmt_readonly(s)) before_write();
    return s;
}

// Fetches without the `before_write` hook. SQLite does not count BEGIN IMMEDIATE as read-only, for
// one, so get() would take it for a write. The same text gives the same statement each time: two
// uses at once would share its bindings and its position.
Stmt StatementCache::transaction_statement(const std::string& sql) {
    auto it = map_.find(sql);
    sqlite3_stmt* s = nullptr;
    if (it != map_.end()) {
        s = it->second;
    } else {
        // The persistent flag tells SQLite that the statement will be kept for long. Text that
        // fails to prepare throws before anything is put in the map.
        if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr) != SQLITE_OK)
            fail(db_, "cannot prepare (" + sql.substr(0, 80) + ")");
        map_.emplace(sql, s);
    }
    return Stmt(s);
}

// The statement leaves the pool while in use, so no two users get the same one; null means the
// caller has to prepare its own. The lookup entry is erased while the statement, whose text is its
// key, still exists.
sqlite3_stmt* StatementPool::take(const std::string& sql) {
    auto it = by_sql_.find(sql);
    if (it == by_sql_.end()) return nullptr;
    const Place p = it->second;
    sqlite3_stmt* s = p->stmt;
    by_sql_.erase(it);
    kept_.erase(p);
    return s;
}

// Takes ownership in every case: the statement is kept, or finalized at once when the pool is
// closed or has no capacity.
void StatementPool::give(sqlite3_stmt* s, std::string_view table) {
    if (!s) return;
    if (closed_ || capacity_ == 0) {
        sqlite3_finalize(s);
        return;
    }
    // Reset comes first, as it ends the run and with it any read the statement held open. Clearing
    // the bindings then drops pointers to borrowed text that may not outlive this call.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    const char* sql = sqlite3_sql(s);
    // The key views the text inside the statement itself, so it is good only until the statement
    // is finalized.
    kept_.push_back(Kept{sql ? std::string_view(sql) : std::string_view(), std::string(table), s});
    const Place p = std::prev(kept_.end());
    by_sql_.emplace(p->sql, p);
    // New statements go to the back, so the front one was given longest ago and is dropped when
    // the pool passes its capacity.
    if (kept_.size() > capacity_) drop(kept_.begin());
}

void StatementPool::drop(Place p) {
    // Several statements of one text can be kept at once, so the entry is picked out by its place
    // in the list and not by its text alone.
    auto [from, to] = by_sql_.equal_range(p->sql);
    for (auto it = from; it != to; ++it)
        if (it->second == p) {
            by_sql_.erase(it);
            break;
        }
    sqlite3_stmt* s = p->stmt;
    kept_.erase(p);
    sqlite3_finalize(s);  // its text, which the entries viewed, goes with it
}

void StatementPool::forget(std::string_view table) {
    for (auto p = kept_.begin(); p != kept_.end();) {
        // The step forward comes before the drop, which erases the element and would leave the
        // iterator invalid.
        const Place here = p++;
        if (here->table == table) drop(here);
    }
}

void StatementPool::close() {
    // The lookup goes first because its keys view texts that finalizing frees. With `closed_` set,
    // statements given back later are finalized instead of kept.
    by_sql_.clear();
    for (Kept& k : kept_) sqlite3_finalize(k.stmt);
    kept_.clear();
    closed_ = true;
}

std::string quote(std::string_view name) {
    std::string q = "\"";
    for (char c : name) {
        // A quote inside a name is doubled, as SQL asks: a"b becomes "a""b".
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

std::string column_type(const FieldDef& f) {
    return f.type == FieldType::Text || f.type == FieldType::Memo ? "TEXT" : "INTEGER";
}

// Text defaults to its full width of blanks (three for a width of 3), even for a field that is not
// keyed, whose blank bind_field() would store as an empty string. Readers pad the text, so both
// read alike.
std::string column_default(const FieldDef& f) {
    if (f.type == FieldType::Text) return "'" + std::string(f.width, ' ') + "'";
    if (f.type == FieldType::Memo) return "''";
    return "0";
}

namespace {
// Dates are stored as year, month and day in one number, so that numbers sort as dates do: 5 March
// 2024 is 20240305, and a blank date is 0, before all others.
int64_t date_int(Date d) {
    if (d.blank()) return 0;
    int y, m, dd;
    d.ymd(y, m, dd);
    return y * 10000LL + m * 100 + dd;
}
// Takes date_int() apart again: 20240305 gives 2024, then 203 % 100 + 0... months from 202403 %
// 100 = 3, and day 5. A number that is no real date, such as 20240231, reads as blank instead of
// throwing.
Date int_date(int64_t v) {
    if (v == 0) return Date{};
    auto d = Date::try_ymd(static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100), static_cast<int>(v % 100));
    return d ? *d : Date{};
}
}  // namespace

void bind_text(sqlite3_stmt* s, int idx, std::string_view t) {
    // SQLite takes its own copy here, so the caller's text may go as soon as this returns.
    sqlite3_bind_text(s, idx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

void bind_key(sqlite3_stmt* s, int idx, std::string_view key, Bound bound) {
    if (bound == Bound::copied) return bind_text(s, idx, key);
    // Without a copy the caller's bytes must stay in place and unchanged until the parameter is
    // bound again or cleared, or the statement is finalized.
    sqlite3_bind_text(s, idx, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

namespace {

// The key list's table: one row a key, its list given as the hidden column's value (a
// pointer only this layer binds, so no statement text can make one up).
constexpr const char* key_list_pointer = "acc_key_list";

// `base` must stay the first member: SQLite hands back a pointer to it, which the functions below
// cast to the whole cursor.
struct KeyListCursor {
    sqlite3_vtab_cursor base;
    const KeyList* list;
    size_t at;
};

int key_list_connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**) {
    // The column numbers used below follow from this order: 0 is the key, 1 the hidden list.
    const std::string schema = std::string("CREATE TABLE x(") + key_list_column + " BLOB, _keys HIDDEN)";
    if (int rc = sqlite3_declare_vtab(db, schema.c_str()); rc != SQLITE_OK) return rc;
    sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
    auto* t = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!t) return SQLITE_NOMEM;
    // SQLite keeps fields of its own in this structure, which have to start out as zero.
    std::memset(t, 0, sizeof *t);
    *out = t;
    return SQLITE_OK;
}

int key_list_disconnect(sqlite3_vtab* t) {
    sqlite3_free(t);
    return SQLITE_OK;
}

// Only with its list: a plan that would read it without one is refused.
int key_list_best_index(sqlite3_vtab*, sqlite3_index_info* info) {
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn != 1 || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        // The list is there but its value is not yet known at this point of the join. This result
        // rejects the one plan, and SQLite tries another order of the tables.
        if (!c.usable) return SQLITE_CONSTRAINT;
        // An argvIndex of 1 makes the list argv[0] in the filter. `omit` keeps SQLite from testing
        // the column again, which would fail, since the hidden column reads back as null.
        info->aConstraintUsage[i].argvIndex = 1;
        info->aConstraintUsage[i].omit = 1;
        // A fixed guess, as the length of the list is not known while the statement is planned.
        info->estimatedCost = 10;
        info->estimatedRows = 10;
        return SQLITE_OK;
    }
    return SQLITE_CONSTRAINT;
}

int key_list_open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* c = static_cast<KeyListCursor*>(sqlite3_malloc(sizeof(KeyListCursor)));
    if (!c) return SQLITE_NOMEM;
    std::memset(c, 0, sizeof *c);
    *out = &c->base;
    return SQLITE_OK;
}

int key_list_close(sqlite3_vtab_cursor* c) {
    sqlite3_free(c);
    return SQLITE_OK;
}

int key_list_filter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv) {
    auto* c = reinterpret_cast<KeyListCursor*>(base);
    // The pointer comes back null unless it was bound under the same name, and a null list then
    // simply gives no rows.
    c->list = argc > 0 ? static_cast<const KeyList*>(sqlite3_value_pointer(argv[0], key_list_pointer)) : nullptr;
    // A cursor can be filtered again without being reopened, as in the inner loop of a join, so
    // the position starts over each time.
    c->at = 0;
    return SQLITE_OK;
}

int key_list_next(sqlite3_vtab_cursor* base) {
    ++reinterpret_cast<KeyListCursor*>(base)->at;
    return SQLITE_OK;
}

int key_list_eof(sqlite3_vtab_cursor* base) {
    const auto* c = reinterpret_cast<KeyListCursor*>(base);
    return !c->list || c->at >= c->list->size;
}

int key_list_column_value(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int col) {
    const auto* c = reinterpret_cast<KeyListCursor*>(base);
    if (col != 0) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    // The index needs no check: SQLite asks for a column only after the end test has said there is
    // a row.
    const std::string_view k = c->list->keys[c->at];
    // An empty key is given a real address, because a null pointer would make the result NULL,
    // which equals nothing. The text is not copied, so the list's keys must stay in place while
    // the statement runs.
    sqlite3_result_text(ctx, k.empty() ? "" : k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
    return SQLITE_OK;
}

int key_list_rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
    *rowid = static_cast<sqlite3_int64>(reinterpret_cast<KeyListCursor*>(base)->at) + 1;
    return SQLITE_OK;
}

// Members not set here stay null. Having no xUpdate makes the table read-only.
const sqlite3_module key_list_module = [] {
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = nullptr;  // named in a query only, never made in the schema
    m.xConnect = key_list_connect;
    m.xBestIndex = key_list_best_index;
    m.xDisconnect = key_list_disconnect;
    m.xOpen = key_list_open;
    m.xClose = key_list_close;
    m.xFilter = key_list_filter;
    m.xNext = key_list_next;
    m.xEof = key_list_eof;
    m.xColumn = key_list_column_value;
    m.xRowid = key_list_rowid;
    return m;
}();

}  // namespace

// Needed on each connection before a statement naming the table is prepared there.
void register_key_list(sqlite3* db) {
    if (sqlite3_create_module(db, key_list_table, &key_list_module, nullptr) != SQLITE_OK)
        fail(db, "cannot register the key list");
}

void bind_key_list(sqlite3_stmt* s, int idx, const KeyList* list) {
    // The cast only suits SQLite's signature; the filter reads the list as const. With no
    // destructor given the list stays the caller's, and it must outlive the runs of the statement.
    sqlite3_bind_pointer(s, idx, const_cast<KeyList*>(list), key_list_pointer, nullptr);
}

// Returns a view into `t`, never a copy. Keyed text keeps its blanks. At width 10, AB and eight
// blanks become AB. At width 4, ééé and a blank strip to 6 bytes, which is not below 4, so the
// whole text is kept.
std::string_view stored_text(const FieldDef& f, std::string_view t) {
    if (f.keyed) return t;
    // The trailing blanks dropped eight at a time, then one at a time.
    static constexpr char blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::string_view r = t;
    while (r.size() >= 8 && std::memcmp(r.data() + r.size() - 8, blanks, 8) == 0) r.remove_suffix(8);
    while (!r.empty() && r.back() == ' ') r.remove_suffix(1);
    // Text whose characters take as many bytes as the width or more stays as it is: a
    // reader that pads only text shorter in bytes than the width reads it right too.
    return r.size() < static_cast<size_t>(f.width) ? r : t;
}

void bind_field(sqlite3_stmt* s, int idx, const FieldDef& f, const Value& v, Bound bound) {
    switch (f.type) {
    case FieldType::Text: {
        const std::string& whole = v.text();
        const std::string_view t = stored_text(f, whole);
        // Text bound with the end of its string is bound as ending in its NUL, so that
        // the key function, which reads keyed fields as C strings, gets it without a
        // copy; text holding a NUL itself keeps its length.
        const bool ends_in_nul = t.size() == whole.size() && std::memchr(t.data(), 0, t.size()) == nullptr;
        const int n = ends_in_nul ? -1 : static_cast<int>(t.size());
        // Borrowed text is bound by address, so `v` must outlive the binding.
        sqlite3_bind_text(s, idx, t.data(), n, bound == Bound::borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT);
        break;
    }
    case FieldType::Memo:
        if (bound == Bound::borrowed)
            sqlite3_bind_text(s, idx, v.text().data(), static_cast<int>(v.text().size()), SQLITE_STATIC);
        else
            bind_text(s, idx, v.text());
        break;
    default: sqlite3_bind_int64(s, idx, stored_number(f, v)); break;
    }
}

// Tells whether bind_field() would store the field's blank, without binding anything. It has to
// agree with stored_text(), stored_number() and blank_literal().
bool stores_blank(const FieldDef& f, const Value& v) {
    using K = Value::Kind;
    switch (f.type) {
    case FieldType::Text: {
        const std::string& t = v.text();
        // Settles most filled fields on their first character, before any scan of the text.
        if (!t.empty() && t[0] != ' ') return false;
        // Keyed text is stored as it is: blank when it is the field's width of blanks.
        if (!f.keyed) return stored_text(f, t).empty();
        return t.size() == static_cast<size_t>(f.width) && t.find_first_not_of(' ') == std::string::npos;
    }
    case FieldType::Memo: return v.text().empty();
    // The usual kinds looked at directly; any other as it would be bound.
    case FieldType::Number:
        if (v.kind() == K::Number) return v.number().is_zero();
        break;
    case FieldType::Date:
        if (v.kind() == K::Date) return v.date().blank();
        break;
    case FieldType::Logical:
        if (v.kind() == K::Logical) return !v.logical();
        break;
    default: break;
    }
    return stored_number(f, v) == 0;
}

// The SQL form of what bind_field() stores for a blank value: keyed text keeps its width of
// blanks, while other text has been stripped to nothing. Unlike column_default(), it follows the
// stored form and not the full width.
std::string blank_literal(const FieldDef& f) {
    if (f.type == FieldType::Text && f.keyed) return "'" + std::string(static_cast<size_t>(f.width), ' ') + "'";
    if (f.type == FieldType::Text || f.type == FieldType::Memo) return "''";
    return "0";
}

// The integer a field is stored as; number_into() is its inverse, and the two must change
// together. A number is scaled by its field's decimals: 12.5 with two decimals is 1250. Text and
// memo fields give 0.
int64_t stored_number(const FieldDef& f, const Value& v) {
    switch (f.type) {
    case FieldType::Number: return v.number().scaled_int64(f.decimals);
    case FieldType::Integer: return v.integer();
    case FieldType::Logical: return v.logical() ? 1 : 0;
    case FieldType::Date: return date_int(v.date());
    case FieldType::DateTime: {
        // The date is followed by six digits of time. 14:07:09 on 5 March 2024 is 50829 seconds
        // into the day, which split into 14, 7 and 9 and give 20240305140709.
        DateTime t = v.datetime();
        return t.blank() ? 0
                         : date_int(t.date()) * 1000000LL + (t.seconds() / 3600) * 10000 + (t.seconds() / 60 % 60) * 100 +
                               t.seconds() % 60;
    }
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    return 0;
}

namespace {
// A stored number as the value of a field that is not text.
void number_into(int64_t n, const FieldDef& f, Value& out) {
    switch (f.type) {
    case FieldType::Number: out.set(Decimal::from_scaled(n, f.decimals)); return;
    case FieldType::Integer: out.set(static_cast<int64_t>(n)); return;
    case FieldType::Logical: out.set(n != 0); return;
    case FieldType::Date: out.set(int_date(n)); return;
    case FieldType::DateTime: {
        // The last six digits are the time: 140709 gives 14 * 3600 + 7 * 60 + 9 = 50829 seconds.
        // When the date part is blank or no real date, the time is dropped and the whole value is
        // blank.
        const int64_t hms = n % 1000000;
        const Date d = n == 0 ? Date{} : int_date(n / 1000000);
        out.set(d.blank() ? DateTime{}
                          : DateTime(d, static_cast<int>(hms / 10000 * 3600 + hms / 100 % 100 * 60 + hms % 100)));
        return;
    }
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    out = Value();
}

// Stored text as the value of a text or memo field.
void text_into(sqlite3_value* v, const FieldDef& f, Value& out) { text_at_width(v, f, out.text_to_fill()); }

bool is_text(const FieldDef& f) { return f.type == FieldType::Text || f.type == FieldType::Memo; }

}  // namespace

Date stored_date(int64_t n) { return int_date(n); }

void text_at_width(sqlite3_value* v, const FieldDef& f, std::string& t) {
    // The text is asked for before its length, since asking may convert the value and the length
    // must be that of the result. NULL gives a null pointer and reads as empty text.
    auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const std::string_view stored(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
    if (f.type == FieldType::Memo) {
        t.assign(stored);
        return;
    }
    // Text stored without its trailing blanks, or in a field widened by a later layout,
    // is read at the field's width. A text refilled with one as long (in bytes) as the
    // one before keeps its length: only its bytes are written.
    const size_t chars = acc::text::length(stored), width = static_cast<size_t>(f.width);
    // The padding is counted in characters, not bytes: at width 5, éa has 2 characters in 3 bytes,
    // so 3 blanks make it 6 bytes long. Text longer than the width is not cut.
    const size_t pad = chars < width ? width - chars : 0;
    t.resize(stored.size() + pad);
    std::memcpy(t.data(), stored.data(), stored.size());
    std::memset(t.data() + stored.size(), ' ', pad);
}

void read_field_into(sqlite3_stmt* s, int col, const FieldDef& f, Value& out) {
    if (is_text(f)) text_into(sqlite3_column_value(s, col), f, out);
    else number_into(sqlite3_column_int64(s, col), f, out);
}

// The columns must follow one another from `first_col` in the order of `fields`. `out` is resized
// only when the count differs, so that a vector used row after row keeps its values and their text
// buffers.
void read_fields_into(sqlite3_stmt* s, int first_col, const std::vector<FieldDef>& fields, std::vector<Value>& out) {
    if (out.size() != fields.size()) out.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const int col = first_col + static_cast<int>(i);
        if (is_text(fields[i])) text_into(sqlite3_column_value(s, col), fields[i], out[i]);
        else number_into(sqlite3_column_int64(s, col), fields[i], out[i]);
    }
}

Value value_of(sqlite3_value* v, const FieldDef& f) {
    Value out;
    if (is_text(f)) text_into(v, f, out);
    else number_into(sqlite3_value_int64(v), f, out);
    return out;
}

std::string column_blob(sqlite3_stmt* s, int col) {
    // SQLite gives a null pointer for an empty blob as well as for NULL; both come back as an
    // empty string. Zero bytes inside the blob are kept, as the length is passed.
    auto p = static_cast<const char*>(sqlite3_column_blob(s, col));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, col)));
}

// The order of the fields counts too: two layouts with the same fields in another order have
// different signatures.
std::string fields_signature(const TableDef& def) {
    std::string s;
    for (auto& f : def.fields) s += f.name + " " + f.type_text() + ";";
    return s;
}

std::string keys_signature(const TableDef& def) {
    // Led by the form the orders hold their keys in (text), so that orders of files made
    // when keys were blobs are built again when the file is next opened.
    std::string s = "text keys: ";
    for (size_t k = 0; k < def.indexes.size(); ++k) {
        // The condition and the carried columns are added only where an order has them, so a
        // change to either shows in the signature. The helpers count orders from 1, hence the + 1.
        s += def.indexes[k].key;
        if (def.indexes[k].holds) s += " FOR " + order_condition(def, static_cast<int>(k) + 1);
        if (!def.indexes[k].columns.empty()) s += " CARRIES " + carried_columns(def, static_cast<int>(k) + 1);
        s += "\n";
    }
    return s;
}

// Orders count from 1. A number out of range, such as 0, and an order that carries nothing both
// give an empty string. Columns A and B give "_recno","_del","A","B".
std::string carried_columns(const TableDef& def, int k) {
    if (k < 1 || k > static_cast<int>(def.indexes.size())) return {};
    const std::vector<std::string>& columns = def.indexes[static_cast<size_t>(k - 1)].columns;
    if (columns.empty()) return {};
    // The record number first: the records of one key stay in record order in the index.
    std::string s = quote("_recno") + "," + quote("_del");
    for (const std::string& c : columns) s += "," + quote(c);
    return s;
}

std::string order_condition(const TableDef& def, int k) {
    if (k < 1 || k > static_cast<int>(def.indexes.size())) return {};
    const std::optional<OrderCondition>& c = def.indexes[static_cast<size_t>(k - 1)].holds;
    if (!c) return {};
    // The comparison is used as an index, so these operators must stand in the order of its
    // values. For a field N with two decimals, above 1.5 becomes "N">150.
    const FieldDef& f = def.field(c->field);
    static constexpr const char* compare[] = {"=", "<>", "<", ">"};
    // A number is stored as an integer of its field's decimals.
    return quote(f.name) + compare[c->compare] + std::to_string(c->value.scaled_int64(f.decimals));
}

// `param` is the first free parameter number and is moved past those used: from 3, an equal test
// takes ?3, a span ?4 and ?5, and the next test starts at 6. `defs` gains one entry a test, which
// bind_field_tests() reads by position. No tests give an empty string.
std::string field_tests_sql(const TableDef& def, const std::vector<FieldTest>& tests, int& param,
                            std::vector<const FieldDef*>& defs) {
    std::string sql;
    for (const FieldTest& t : tests) {
        const int i = def.field_index(t.field);
        if (i < 0)
            throw DbError(err_field_unknown, "Variable '" + std::string(t.field) + "' is not found in " + def.code);
        const FieldDef& f = def.fields[static_cast<size_t>(i)];
        const bool text = f.type == FieldType::Text || f.type == FieldType::Memo;
        if (t.op == FieldTest::between && text)
            throw DbError(err_type_mismatch, "A text field cannot be tested for a span of values: " + def.code + "." +
                                                 f.name);
        // Keyed text is stored with its blanks and other text mostly without, so the column is
        // trimmed to compare alike. The value bound for it is trimmed as well.
        const std::string col = f.type == FieldType::Text ? "rtrim(" + quote(f.name) + ",' ')" : quote(f.name);
        if (!sql.empty()) sql += " AND ";
        switch (t.op) {
        case FieldTest::equal: sql += col + "=?" + std::to_string(param++); break;
        case FieldTest::between:
            sql += col + " BETWEEN ?" + std::to_string(param) + " AND ?" + std::to_string(param + 1);
            param += 2;
            break;
        case FieldTest::not_blank: sql += col + "<>" + (text ? "''" : "0"); break;
        }
        defs.push_back(&f);
    }
    return sql;
}

// Takes the same tests, in the same order, and the parameter number field_tests_sql() started
// from, not the one it left behind. `defs` must hold only the entries made for these tests.
void bind_field_tests(sqlite3_stmt* s, int param, const std::vector<FieldTest>& tests,
                      const std::vector<const FieldDef*>& defs,
                      const std::function<Value(const FieldDef&, const Value&)>& fit) {
    for (size_t k = 0; k < tests.size(); ++k) {
        const FieldTest& t = tests[k];
        const FieldDef& f = *defs[k];
        auto bind = [&](const Value& v) {
            const Value fitted = fit(f, v);
            // The text is bound as a copy, since `fitted` is gone when the lambda returns.
            if (f.type == FieldType::Text) bind_text(s, param++, text::rtrim(fitted.text()));
            else bind_field(s, param++, f, fitted);
        };
        // A not_blank test has no parameter in the SQL, so it binds nothing and leaves the number
        // where it was.
        if (t.op == FieldTest::equal) bind(t.value);
        else if (t.op == FieldTest::between) bind(t.value), bind(t.high);
    }
}

}  // namespace acc::db::detail
