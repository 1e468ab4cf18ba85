// Work areas: moves in an order, seeks, scans, writes, record and table locks,
// pack and re-index, over one SQL table.
//
// Moves in the controlling order are answered from a small read-ahead of the next
// records in the direction of travel. The read-ahead is dropped whenever this
// connection writes or the environment's epoch moves on (see Environment::epoch), so a
// record landed on is never older than the event that moved to it.
#include "platform/db/cursor.h"

#include <stdexcept>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/db/database.h"
#include "platform/db/key_index.h"
#include "platform/db/keyexpr.h"
#include "platform/db/locks.h"
#include "platform/db/session.h"
#include "platform/db/fit.h"
#include "platform/db/sqlite_util.h"
#include "platform/sys/text.h"

namespace acc::db {

using detail::quote;

namespace {

constexpr size_t first_batch = 16;
constexpr size_t next_batch = 256;
// A statement's id: the query, the narrow set of a read's narrow form (one above its
// index, 0 for the whole form), the order and the direction.
constexpr int set_shift = 16, query_shift = 40;
uint64_t statement_id(int q, int set, int order, bool asc) {
    return (static_cast<uint64_t>(q) << query_shift) | (static_cast<uint64_t>(set + 1) << set_shift) |
           (static_cast<uint64_t>(order) << 1) | (asc ? 1 : 0);
}

std::string too_wide(const TableDef& def, const FieldDef& f, const std::string& shown) {
    return "Value too wide for field " + def.code + "." + f.name + " " + f.type_text() + ": " + shown;
}

// The least byte string above every string that begins with `key`, into `k` (its room
// kept); empty when there is none.
void prefix_end_into(std::string_view key, std::string& k) {
    k.assign(key);
    while (!k.empty() && static_cast<unsigned char>(k.back()) == 0xFF) k.pop_back();
    if (!k.empty()) k.back() = static_cast<char>(static_cast<unsigned char>(k.back()) + 1);
}
std::string prefix_end(std::string_view key) {
    std::string k;
    prefix_end_into(key, k);
    return k;
}

// The select list and the orders' key expressions of a table's work areas, made once per
// connection for each format and code size the table's orders were built with: tables
// are opened and closed many times a transaction (a procedure borrowing them).
struct WorkAreaTexts {
    struct Texts {
        uint64_t declaration = 0;  // of the layout they were made for (one declared again stays where it was)
        DateFormat format;
        int code_size;
        // Shared by the work areas opened with them rather than copied into each.
        std::shared_ptr<const std::string> select_list;
        std::shared_ptr<const std::vector<std::string>> key_sql;
        std::vector<Value> blank;  // a record of blank values (each field's blank_value)
        std::string top_sql;       // the number of the first live record in the order a work area opens in
        // What top_sql last found (none: no record) and the table's change stamp taken
        // before it read: while the stamp stands, the next work area opened lands there
        // without the statement.
        std::optional<int64_t> top_recno;
        std::optional<Database::ChangeStamp> top_stamp;
        // The text of each statement of the whole form (not a narrow read's), by its id,
        // as the first work area that needed it made it.
        std::unordered_map<uint64_t, std::string> sql;
    };
    std::unordered_map<const TableDef*, Texts> by_table;
};

// Whether the work areas of a layout share their texts (WorkAreaTexts): a declared one's.
bool shares_texts(const TableDef& def) { return def.declaration != 0; }

// The records a connection marked deleted, by table.
struct Deletions {
    std::map<std::string, uint64_t, std::less<>> by_table;
};

// A statement a work area keeps: one a closed work area left in the pool, or prepared.
sqlite3_stmt* prepare_kept(sqlite3* db, detail::StatementPool* pool, const std::string& sql) {
    sqlite3_stmt* s = pool ? pool->take(sql) : nullptr;
    if (!s && sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                                 nullptr) != SQLITE_OK)
        detail::fail(db, "cannot prepare (" + sql.substr(0, 80) + ")");
    return s;
}

// What a read in order k keeps to: the records not deleted and, in an order that holds
// only some records, those it holds (a query that names the order's condition is one
// SQLite answers from the order's partial index).
std::string live_in_order(const TableDef& def, int k) {
    const std::string holds = detail::order_condition(def, k);
    return holds.empty() ? "_del=0" : "_del=0 AND " + holds;
}

// The kept read of a shape (`same` tells it), made by `make` the first time it is asked for;
// it stays where it is while later ones are added.
template <class Reads, class Same, class Make>
auto& kept_read(Reads& reads, Same same, Make make) {
    auto it = std::find_if(reads.begin(), reads.end(), [&](const auto& r) { return same(*r); });
    if (it == reads.end()) it = reads.insert(reads.end(), make());
    return **it;
}

// The last seek of each work area of a connection: what it searched for, where it landed
// and, when the same search was made before it, the table's change stamp taken before it
// read (so what it read is at least as new as the stamp). While the stamp stands (nothing
// written to the table by this connection, nothing undone, no other connection's commit)
// the same search in the same order lands where it did: a work area still standing there
// is answered again without a statement; one moved off it since (a borrowed table put
// back where its caller had it) has that record read again by its number, without the
// search. Kept by work area; one made where a closed one stood checks every part of the
// search as well as the stamp. A work area put back on that record without reading it is
// standing there too: the answer leaves it unread, knowing the key it landed on.
struct SeekMemo {
    const TableDef* def = nullptr;
    int order = 0;
    bool desc = false;
    std::string key;
    int64_t recno = 0;  // 0: it ended at the end of the table
    std::string landed;  // the key of the record it landed on
    bool found = false;
    DateFormat format;
    int code_size = 0;
    std::optional<Database::ChangeStamp> stamp;
};
struct SeekMemos {
    std::unordered_map<const void*, SeekMemo> by_area;
};
constexpr size_t seek_memos_kept = 256;

}  // namespace

Cursor::Cursor(DataSession& session, Database& db, const TableDef& def, std::string alias, bool exclusive)
    : session_(session), db_(db), def_(def), alias_(std::move(alias)), exclusive_(exclusive), pool_(db.statement_pool()) {
    order_ = def_.indexes.empty() ? 0 : 1;
    table_writes_ = &db_.table_writes(def_.code);
    table_deletions_ = &db_.state<Deletions>().by_table[def_.code];
    const Database::KeySettings& keys = db_.key_settings(def_.code);
    key_format_ = keys.format;
    key_code_size_ = keys.code_size;
    // A layout made by hand (not declared) has its texts made for it alone.
    WorkAreaTexts::Texts own;
    WorkAreaTexts::Texts& t = shares_texts(def_) ? db_.state<WorkAreaTexts>().by_table[&def_] : own;
    if (!t.select_list || t.format.order != key_format_.order || t.format.separator != key_format_.separator ||
        t.code_size != key_code_size_ || t.declaration != def_.declaration) {
        t.declaration = def_.declaration;
        t.format = key_format_;
        t.code_size = key_code_size_;
        std::string list = "_recno,_del";
        for (auto& f : def_.fields) list += "," + quote(f.name);
        t.select_list = std::make_shared<const std::string>(std::move(list));
        t.key_sql = std::make_shared<const std::vector<std::string>>(order_keys());
        t.blank.clear();
        for (auto& f : def_.fields) t.blank.push_back(f.blank_value());
        t.sql.clear();
        t.top_stamp.reset();
        t.top_sql = "SELECT _recno FROM " + quote(def_.code) + " WHERE " + live_in_order(def_, order_) + " ORDER BY " +
                    (order_ == 0 ? std::string("_recno") : (*t.key_sql)[order_ - 1] + ",_recno") + " LIMIT 1";
    }
    select_list_ = t.select_list;
    key_sql_ = t.key_sql;
    // At the end as land_eof leaves it, its blank values not made yet: as after a
    // put-back to the end, they are made when the work area is next used there. An
    // opening mostly moves on at once (to its top record, a seek or a go).
    unplaced_ = true;
    unplaced_holds_ = 0;
    rec_set_ = -1;
    recno_ = 0;
    key_known_ = true;
    deleted_ = false;
    eof_ = true;
    bof_ = false;
}

Cursor::~Cursor() {
    // The statements serve the table's next work area (a narrow read's, one that reads
    // the same fields: the pool knows them by their text).
    auto give = [&](sqlite3_stmt* s) {
        if (!pool_) sqlite3_finalize(s);
        else pool_->give(s, def_.code);
    };
    for (auto& [id, s] : statements_) give(s);
    for (auto& r : ranges_) give(r->stmt);
    for (auto& j : joins_) give(j->stmt);
    for (auto& u : update_sql_) give(u.stmt);
}

void Cursor::drop_statements() {
    // Finalising after the connection closed is allowed: it closes with the last statement.
    for (auto& [id, s] : statements_) sqlite3_finalize(s);
    statements_.clear();
    for (auto& r : ranges_) sqlite3_finalize(r->stmt);
    ranges_.clear();
    for (auto& j : joins_) sqlite3_finalize(j->stmt);
    joins_.clear();
    for (auto& u : update_sql_) sqlite3_finalize(u.stmt);
    update_sql_.clear();
    last_insert_ = {};
}

sqlite3_stmt* Cursor::statement(Query q, bool asc, const std::function<std::string()>& sql) {
    // A read in an order set aside for a large load builds the orders again first.
    if (order_ != 0 && db_.orders_deferred(def_.code) &&
        (q == q_first || q == q_after || q == q_after_bounded || q == q_seek || q == q_seek_below || q == q_seek_last))
        db_.restore_orders(def_.code);
    const bool narrow_form = narrow_ >= 0 && q != q_read_whole && q != q_insert && q != q_count && q != q_reccount &&
                             q != q_delete && q != q_recall;
    const uint64_t id = statement_id(q, narrow_form ? narrow_ : -1, order_, asc);
    auto it = statements_.find(id);
    if (it != statements_.end()) return it->second;
    // A work area just opened finds the text its table's work areas used before, with
    // which the pool knows the statement they left.
    std::string* text = nullptr;
    if (!narrow_form && shares_texts(def_)) {
        auto& by_table = db_.state<WorkAreaTexts>().by_table;
        // Only texts made with this work area's key settings (another's may have made them anew).
        auto t = by_table.find(&def_);
        if (t != by_table.end() && t->second.code_size == key_code_size_ && t->second.format.order == key_format_.order &&
            t->second.format.separator == key_format_.separator && *t->second.select_list == *select_list_) {
            text = &t->second.sql[id];
            if (text->empty()) *text = sql();
        }
    }
    sqlite3_stmt* s = prepare_kept(db_.handle(), pool_.get(), text ? *text : sql());
    statements_.emplace(id, s);
    return s;
}

LockFile& Cursor::lockfile() { return session_.locks(db_); }

bool Cursor::hold_mark() { return lockfile().hold_mark(def_.code, recno()); }
void Cursor::release_mark() { lockfile().release_mark(def_.code, recno()); }
bool Cursor::mark_held() { return lockfile().mark_held(def_.code, recno()); }

int Cursor::field_at(std::string_view name, size_t hint, int previous) const {
    // Callers often name the fields in layout order, or a run of them in that order.
    const size_t n = def_.fields.size();
    if (hint < n && def_.fields[hint].name == name) return static_cast<int>(hint);
    const size_t next = static_cast<size_t>(previous + 1);
    if (previous >= 0 && next < n && next != hint && def_.fields[next].name == name) return static_cast<int>(next);
    return index_of(name);
}

int Cursor::index_of(std::string_view name) const {
    const auto at = reinterpret_cast<uintptr_t>(name.data());
    NameSlot& slot = names_[static_cast<size_t>((at * 0x9E3779B97F4A7C15ull) >> 59)];
    // The same place may hold another name now (a caller's own buffer): the spelling is compared.
    if (slot.at == name.data() && slot.size == name.size() && slot.index >= 0 &&
        static_cast<size_t>(slot.index) < def_.fields.size() && def_.fields[slot.index].name == name)
        return slot.index;
    const int i = def_.field_index(name);
    if (i >= 0) slot = {name.data(), name.size(), i};
    return i;
}

std::vector<std::string> Cursor::order_keys() const {
    std::vector<std::string> keys;
    for (int k = 1; k <= order_count(); ++k) keys.push_back(detail::key_expression(def_, k, key_format_, key_code_size_));
    return keys;
}

std::string Cursor::key_col() const { return order_ == 0 ? "_recno" : (*key_sql_)[order_ - 1]; }

const std::string& Cursor::current_key() const {
    // Known already (a seek answered from its memo knows where it landed): nothing to read.
    if (!key_known_) {
        placed(true);
        cur_key_ = key(order_);
        key_known_ = true;
    }
    return cur_key_;
}

void Cursor::clear_buffer() {
    ahead_head_ = ahead_end_ = 0;
    ahead_exhausted_ = false;
}

Cursor::Row& Cursor::ahead_row(size_t i) {
    if (i >= ahead_.size()) ahead_.resize(i + 1);
    return ahead_[i];
}

void Cursor::read_row(sqlite3_stmt* s, Row& out) {
    ++records_read_;
    out.mark = read_mark();
    out.recno = sqlite3_column_int64(s, 0);
    out.deleted = sqlite3_column_int(s, 1) != 0;
    out.set = narrow_;
    if (narrow_ < 0) {
        detail::read_fields_into(s, 2, def_.fields, out.values);
        return;
    }
    // The fields not read keep whatever they held: nobody sees them before read_whole.
    if (out.values.size() != def_.fields.size()) out.values.resize(def_.fields.size());
    int col = 2;
    for (int i : sets_[narrow_].fields) detail::read_field_into(s, col++, def_.fields[i], out.values[i]);
}

const std::vector<Value>& Cursor::whole() const {
    placed();
    // Reading the rest of the record changes no state anyone sees but the values asked for.
    if (rec_narrow()) const_cast<Cursor*>(this)->read_whole();
    return rec_;
}

void Cursor::read_whole() {
    detail::Stmt s(statement(q_read_whole, true, [&] {
        return "SELECT " + *select_list_ + " FROM " + quote(def_.code) + " WHERE _recno=?";
    }));
    sqlite3_bind_int64(s, 1, recno_);
    if (s.step()) {
        deleted_ = sqlite3_column_int(s, 1) != 0;
        detail::read_fields_into(s, 2, def_.fields, rec_);
    } else {
        // Gone for good (packed away): what was not read is blank.
        for (size_t i = 0; i < def_.fields.size(); ++i)
            if (!sets_[rec_set_].read[i]) rec_[i] = def_.fields[i].blank_value();
    }
    rec_set_ = -1;
    key_known_ = false;
}

const std::vector<bool>& Cursor::keyed_fields() {
    if (keyed_.empty()) {
        // The fields every order's key reads, so that keys come from what was read: each
        // name in the key expressions (a literal that spells a field's name only adds it).
        keyed_.assign(def_.fields.size(), false);
        std::unordered_map<std::string, size_t> by_name;  // every field, by its name in lower case
        by_name.reserve(def_.fields.size());
        for (size_t i = 0; i < def_.fields.size(); ++i) by_name.emplace(text::lower(def_.fields[i].name), i);
        for (const IndexDef& ix : def_.indexes) {
            const std::string& k = ix.key;
            for (size_t p = 0; p < k.size();) {
                if (!std::isalpha(static_cast<unsigned char>(k[p])) && k[p] != '_') {
                    ++p;
                    continue;
                }
                size_t e = p;
                while (e < k.size() && (std::isalnum(static_cast<unsigned char>(k[e])) || k[e] == '_')) ++e;
                if (const auto f = by_name.find(text::lower(std::string_view(k).substr(p, e - p))); f != by_name.end())
                    keyed_[f->second] = true;
                p = e;
            }
        }
    }
    return keyed_;
}

int Cursor::narrow_set(const std::vector<std::string_view>& fields) {
    // Callers ask for the same few sets again and again: a set is found by its names.
    for (size_t k = 0; k < sets_.size(); ++k) {
        const std::vector<std::string>& asked = sets_[k].asked;
        if (asked.size() == fields.size() && std::equal(asked.begin(), asked.end(), fields.begin()))
            return static_cast<int>(k);
    }
    const TableDef& def = def_;
    std::vector<bool> read(def.fields.size(), false);
    for (std::string_view name : fields) {
        const int i = def.field_index(name);
        if (i < 0) throw DbError(err_field_unknown, "Variable '" + std::string(name) + "' is not found in " + def.code);
        read[static_cast<size_t>(i)] = true;
    }
    const std::vector<bool>& keyed = keyed_fields();
    for (size_t i = 0; i < read.size(); ++i)
        if (keyed[i]) read[i] = true;
    NarrowSet set;
    set.asked.assign(fields.begin(), fields.end());
    set.select_list = "_recno,_del";
    for (size_t i = 0; i < def.fields.size(); ++i)
        if (read[i]) {
            set.fields.push_back(static_cast<int>(i));
            set.select_list += "," + quote(def.fields[i].name);
        }
    set.read = std::move(read);
    sets_.push_back(std::move(set));
    return static_cast<int>(sets_.size()) - 1;
}

Cursor::Narrow::Narrow(Cursor& c, const std::vector<std::string_view>& fields) : c_(c), was_(c.narrow_) {
    const int set = c.narrow_set(fields);
    // What was read ahead under another set lacks fields of this one (whole rows serve).
    if (c.narrow_ >= 0 && set != c.narrow_) c.clear_buffer();
    c.narrow_ = c.last_set_ = set;
}

Cursor::Narrow::~Narrow() {
    // Moves after it read as before it, from the current record on.
    if (c_.narrow_ != was_) c_.clear_buffer();
    c_.narrow_ = was_;
}

unsigned Cursor::read_version() {
    return static_cast<unsigned>(db_.write_generation() * 2654435761u) ^ session_.env().epoch();
}

bool Cursor::buffer_valid() { return read_version() == ahead_version_; }

void Cursor::land(Row&& row) {
    unplaced_ = false;
    recno_ = row.recno;
    rec_.swap(row.values);
    std::swap(rec_set_, row.set);
    rec_mark_ = row.mark;
    key_known_ = false;
    deleted_ = row.deleted;
    eof_ = false;
    bof_ = false;
}

void Cursor::land_eof(bool at_end) {
    unplaced_ = false;
    rec_set_ = -1;
    // Copied from the layout's blank record, into the room the values had: a failed seek
    // on a wide table makes no text anew.
    const std::vector<Value>* blank = nullptr;
    if (shares_texts(def_)) {
        auto& by_table = db_.state<WorkAreaTexts>().by_table;
        if (auto it = by_table.find(&def_); it != by_table.end() && it->second.blank.size() == def_.fields.size())
            blank = &it->second.blank;
    }
    if (blank) {
        rec_ = *blank;
    } else {
        rec_.clear();
        rec_.reserve(def_.fields.size());
        for (auto& f : def_.fields) rec_.push_back(f.blank_value());
    }
    recno_ = 0;
    rec_mark_ = {};
    cur_key_.clear();
    key_known_ = true;
    deleted_ = false;
    eof_ = at_end;
    clear_buffer();
    ahead_.clear();  // nothing is read ahead at the end: the spare rows go
}

bool Cursor::read_rec(int64_t recno, Row& out, bool include_deleted) {
    detail::Stmt s(statement(q_read, true, [&] {
        return "SELECT " + select_list() + " FROM " + quote(def_.code) + " WHERE _recno=?";
    }));
    sqlite3_bind_int64(s, 1, recno);
    if (!s.step()) return false;
    if (sqlite3_column_int(s, 1) != 0 && !include_deleted) return false;
    read_row(s, out);
    return true;
}

void Cursor::wrote() {
    db_.note_write();
    ++*table_writes_;
    ++own_writes_;
}

Cursor::ReadMark Cursor::read_mark() const {
    return {db_.write_hold(), db_.rollbacks(), *table_writes_, db_.read_snapshot()};
}

bool Cursor::read_in_this_snapshot() const {
    return rec_mark_.snapshot != 0 && !unplaced_ && !eof_ && recno_ != 0 && rec_mark_.snapshot == db_.read_snapshot() &&
           rec_mark_.rollbacks == db_.rollbacks() && rec_mark_.writes == *table_writes_;
}

bool Cursor::record_current() const {
    // Marks only move on (holds, rollbacks and writes are counted up), so a record whose
    // mark is not the present one never becomes current again.
    return rec_mark_.hold != 0 && !unplaced_ && !eof_ && recno_ != 0 && rec_mark_.hold == db_.write_hold() &&
           rec_mark_.rollbacks == db_.rollbacks() && rec_mark_.writes == *table_writes_;
}

// Sets the bound of a scan's keys for the read-ahead while the scan runs.
struct Cursor::ScanBound {
    Cursor& c;
    ScanBound(Cursor& cur, std::string bound) : c(cur) {
        c.scan_bound_ = std::move(bound);
        c.scan_bound_set_ = c.order_ > 0 && !c.scan_bound_.empty();
    }
    ~ScanBound() {
        c.scan_bound_set_ = false;
        c.scan_bound_.clear();
    }
};

struct Cursor::KeysOnly {
    Cursor& c;
    int was;
    explicit KeysOnly(Cursor& cur) : c(cur), was(cur.narrow_) {
        if (c.last_set_ < 0) c.last_set_ = c.narrow_set({});
        c.narrow_ = c.last_set_;
    }
    ~KeysOnly() { c.narrow_ = was; }
};

size_t Cursor::read_ahead(bool asc, bool from_top, bool bounded, size_t limit) {
    Query q = bounded ? q_after_bounded : from_top ? q_first : q_after;
    detail::Stmt s(statement(q, asc, [&] {
        std::string kc = key_col();
        std::string sql = "SELECT " + select_list() + " FROM " + quote(def_.code) + " WHERE " + live_in_order(def_, order_);
        if (!from_top) {
            if (order_ == 0) sql += asc ? " AND _recno>?2" : " AND _recno<?2";
            else sql += asc ? " AND " + kc + ">=?1 AND (" + kc + ">?1 OR _recno>?2)"
                            : " AND " + kc + "<=?1 AND (" + kc + "<?1 OR _recno<?2)";
        }
        if (bounded) sql += asc ? " AND " + kc + "<?4" : " AND " + kc + ">=?4";
        if (order_ == 0) sql += asc ? " ORDER BY _recno" : " ORDER BY _recno DESC";
        else sql += asc ? " ORDER BY " + kc + ",_recno" : " ORDER BY " + kc + " DESC,_recno DESC";
        return sql + " LIMIT ?3";
    }));
    if (!from_top) {
        if (order_) {
            // After the last row read ahead, or after the current record.
            if (!ahead_empty()) {
                KeyContext ctx{&ahead_[ahead_end_ - 1].values, key_format_, key_code_size_};
                detail::bind_key(s, 1, def_.keys[order_ - 1]->key(ctx));
            } else {
                detail::bind_key(s, 1, current_key());
            }
        }
        sqlite3_bind_int64(s, 2, ahead_empty() ? recno_ : ahead_[ahead_end_ - 1].recno);
    }
    if (bounded) detail::bind_key(s, 4, scan_bound_);
    sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(limit));
    size_t n = 0;
    while (s.step()) {
        read_row(s, ahead_row(ahead_end_));
        ++ahead_end_;
        ++n;
    }
    return n;
}

// Fills the read-ahead with the records that follow the current one (or the first ones
// of the order when `from_top`), in the direction of travel. Inside a scan it reads only
// the keys the scan visits, and then the one record after them, where the scan ends.
void Cursor::fill_buffer(bool forward) {
    // Travel direction in the index: the order's own direction, reversed when descending.
    bool asc = forward != desc_;
    bool from_top = eof_ || (recno_ == 0);
    // A walk that goes on past what it read reads twice as many the next time (up to
    // next_batch); one that starts (after a seek, a go, a turn) reads a first batch, which
    // is about what a page of a list shows. A walk that told how far it goes reads that.
    const bool walking_on = ahead_forward_ == forward && !ahead_exhausted_ && buffer_valid() && ahead_end_ > 0;
    size_t limit = batch_      ? std::min(next_batch, std::exchange(batch_, 0))
                   : walking_on ? std::min(next_batch, std::max(first_batch, 2 * ahead_end_))
                                : first_batch;
    ahead_head_ = ahead_end_ = 0;
    const bool bounded = scan_bound_set_ && !from_top && asc == !desc_;
    size_t n = read_ahead(asc, from_top, bounded, limit);
    if (bounded && n < limit) {
        // The record where the scan ends; later moves read on from there. Only its keys
        // are read (the scan's caller seldom looks at it; the rest is read when asked for).
        KeysOnly keys(*this);
        ahead_exhausted_ = read_ahead(asc, false, false, 1) == 0;
    } else {
        ahead_exhausted_ = n < limit;
    }
    ahead_forward_ = forward;
    ahead_version_ = read_version();
}

bool Cursor::step(bool forward) {
    placed(true);
    if (!(ahead_forward_ == forward && buffer_valid() && !ahead_empty())) {
        if (ahead_forward_ == forward && buffer_valid() && ahead_exhausted_ && ahead_empty() && !eof_) return false;
        fill_buffer(forward);
    }
    if (ahead_empty()) return false;
    // Landing leaves the rest of the read-ahead as it is.
    land(std::move(ahead_[ahead_head_++]));
    return true;
}

bool Cursor::fetch_first(bool from_top) {
    land_eof(true);
    bool ok = step(from_top);
    if (!ok) {
        land_eof(true);
        bof_ = true;  // empty (in this order): both ends at once
    }
    return ok;
}

void Cursor::set_order(int k, bool descending) {
    if (k < 0 || k > order_count())
        throw DbError(err_key_expression, "Table " + def_.code + " has no order " + std::to_string(k));
    order_ = k;
    desc_ = descending && k > 0;
    clear_buffer();
    key_known_ = eof_ || k == 0;
    if (key_known_) cur_key_.clear();
}

void Cursor::set_order(const IndexOrder& order, bool descending) {
    if (!order.table.empty()) {
        const int k = order.number;
        if (order.table != def_.code || k < 1 || k > order_count() || def_.indexes[k - 1].key != order.key)
            throw DbError(err_key_expression, "Table " + def_.code + " has no order " + std::to_string(k) + " " +
                                                  std::string(order.table) + " " + std::string(order.key));
    }
    set_order(order.number, descending);
}

bool Cursor::go_top() { return fetch_first(true); }
void Cursor::land_on_top() {
    // Only the top record's number is found now; the record is read when the work area
    // is first used on it, as a put-back leaves it (see put_back): what follows an
    // opening is mostly a seek or a go, which reads for itself.
    if (order_ != 0 && db_.orders_deferred(def_.code)) db_.restore_orders(def_.code);
    // A work area just made stands at the end with blank values (its constructor put it there),
    // in the order it opens in, whose statement its connection keeps the text of.
    WorkAreaTexts::Texts* texts = nullptr;
    if (shares_texts(def_)) {
        auto& by_table = db_.state<WorkAreaTexts>().by_table;
        if (auto it = by_table.find(&def_); it != by_table.end() && order_ == (def_.indexes.empty() ? 0 : 1))
            texts = &it->second;
    }
    std::optional<int64_t> top;
    if (texts && texts->top_stamp && db_.unchanged(def_.code, *texts->top_stamp)) {
        top = texts->top_recno;  // as the last work area opened found it, nothing changed since
    } else {
        const Database::ChangeStamp stamp = db_.change_stamp(def_.code);
        auto s = db_.statements().get(
            texts ? texts->top_sql
                  : "SELECT _recno FROM " + quote(def_.code) + " WHERE " + live_in_order(def_, order_) + " ORDER BY " +
                        (order_ == 0 ? std::string("_recno") : key_col() + ",_recno") + " LIMIT 1");
        if (s.step()) top = sqlite3_column_int64(s, 0);
        if (texts) {  // the stamp taken before the read: what it read is at least as new
            texts->top_recno = top;
            texts->top_stamp = stamp;
        }
    }
    if (!top) {
        bof_ = true;  // empty (in this order): both ends at once
        return;
    }
    recno_ = *top;
    eof_ = false;
    key_known_ = false;
    unplaced_ = true;
    unplaced_holds_ = 0;  // the values are blank
}
bool Cursor::go_bottom() { return fetch_first(false); }

bool Cursor::go(int64_t recno) {
    clear_buffer();
    if (recno > 0 && read_rec(recno, ahead_row(0), false)) {
        land(std::move(ahead_[0]));
        return true;
    }
    land_eof(true);
    return false;
}

bool Cursor::skip(int64_t n) {
    if (n == 0) {
        refresh();
        return !eof_;
    }
    bool forward = n > 0;
    int64_t count = forward ? n : -n;
    if (!forward && eof_) {
        // Back from the end of the table lands on the last record.
        if (!go_bottom()) return false;
        --count;
    }
    if (forward && eof_) return false;
    for (int64_t i = 0; i < count; ++i) {
        if (!step(forward)) {
            if (forward) {
                land_eof(true);
            } else {
                bof_ = true;  // stays on the first record
            }
            return false;
        }
    }
    return true;
}

bool Cursor::seek(std::string_view key) {
    if (order_ == 0) throw DbError(err_key_expression, "No index order is set for " + alias_);
    // In a descending order the search lands on the first record in that order whose
    // key begins with the text, else on the next one in that order (a lower key): the
    // highest key below the least string above every key that begins with the text.
    std::string hi = desc_ ? prefix_end(key) : std::string();
    Query q = !desc_ ? q_seek : hi.empty() ? q_seek_last : q_seek_below;
    // A walk that told how far it goes has the records after the one found read with it
    // (the statement goes on in the direction of travel); outside a scan, whose read-ahead
    // keeps to its keys.
    // The same seek again, standing where it landed, with nothing changed since: no read.
    SeekMemos& memos = db_.state<SeekMemos>();
    auto m = memos.by_area.find(this);
    SeekMemo* memo = m == memos.by_area.end() ? nullptr : &m->second;
    const bool again = memo && memo->def == &def_ && memo->order == order_ && memo->desc == desc_ &&
                       memo->key == key && memo->code_size == key_code_size_ &&
                       memo->format.order == key_format_.order && memo->format.separator == key_format_.separator;
    const bool standing = again && (memo->recno == 0 ? eof_ && recno_ == 0 : !eof_ && recno_ == memo->recno);
    if (again && memo->stamp && !scan_bound_set_ && batch_ == 0 && db_.unchanged(def_.code, *memo->stamp)) {
        clear_buffer();
        if (memo->recno == 0) {
            land_eof(true);
        } else if (standing) {
            bof_ = false;
            if (unplaced_) {
                // Still unread: the record is read when it is first used, as after the put-back.
                cur_key_ = memo->landed;
                key_known_ = true;
            }
        } else if (unplaced_ && unplaced_holds_ == memo->recno) {
            // Put back elsewhere with the values of the record it landed on still held (as
            // read, or as this work area wrote them since, which the stamp allows only for
            // fields no order reads): they are the stored ones, nothing is read.
            unplaced_ = false;
            recno_ = memo->recno;
            eof_ = bof_ = deleted_ = false;
            cur_key_ = memo->landed;
            key_known_ = true;
        } else if (read_rec(memo->recno, ahead_row(0), false)) {
            // Moved off it since (a put-back, a move of its own): the record it landed on is
            // read again by its number, as the search would find it.
            land(std::move(ahead_[0]));
            cur_key_ = memo->landed;
            key_known_ = true;
        } else {
            memo->stamp.reset();  // not where the stamp says: search again
            return seek(key);
        }
        found_ = memo->found;
        return found_;
    }
    // A search made again is stamped before it reads (only then: the stamp may cost a
    // statement).
    std::optional<Database::ChangeStamp> stamp;
    if (again) stamp = db_.change_stamp(def_.code);
    const auto remember = [&] {
        if (!memo) {
            if (memos.by_area.size() >= seek_memos_kept) memos.by_area.clear();
            memo = &memos.by_area[this];
        }
        memo->def = &def_;
        memo->order = order_;
        memo->desc = desc_;
        memo->key.assign(key.data(), key.size());
        memo->recno = eof_ ? 0 : recno_;
        if (eof_) memo->landed.clear();
        else memo->landed = current_key();
        memo->found = found_;
        memo->format = key_format_;
        memo->code_size = key_code_size_;
        memo->stamp = stamp;
    };
    const size_t ahead = scan_bound_set_ ? 0 : std::min(next_batch, std::exchange(batch_, 0));
    detail::Stmt s(statement(q, !desc_, [&] {
        std::string kc = key_col();
        std::string sql = "SELECT " + select_list() + " FROM " + quote(def_.code) + " WHERE " +
                          live_in_order(def_, order_) + " AND ";
        if (q == q_seek) return sql + kc + ">=?1 ORDER BY " + kc + ",_recno LIMIT ?2";
        return sql + (q == q_seek_last ? "1" : kc + "<?1") + " ORDER BY " + kc + " DESC,_recno DESC LIMIT ?2";
    }));
    if (q == q_seek) detail::bind_key(s, 1, key);
    else if (q == q_seek_below) detail::bind_key(s, 1, hi);
    sqlite3_bind_int64(s, 2, ahead > 1 ? static_cast<sqlite3_int64>(ahead) : 1);
    clear_buffer();
    if (!s.step()) {
        found_ = false;
        land_eof(true);
        remember();
        return false;
    }
    read_row(s, ahead_row(0));
    land(std::move(ahead_[0]));
    if (ahead > 1) {
        ahead_head_ = ahead_end_ = 1;
        while (ahead_end_ < ahead && s.step()) read_row(s, ahead_row(ahead_end_++));
        ahead_exhausted_ = ahead_end_ < ahead;
        ahead_forward_ = true;
        ahead_version_ = read_version();
    }
    found_ = current_key().compare(0, key.size(), key) == 0;
    remember();
    return found_;
}

namespace {
// Keeps the seek memo of the work area over the write it just made to the record its last
// seek landed on, when that write is the only one to the table since the memo's stamp and
// every field it wrote is one no order's key or condition reads.
void keep_memo_over(Database& db, const TableDef& def, const void* area, int64_t recno, uint64_t table_writes,
                    const std::vector<bool>& keyed, const std::vector<std::pair<int, Value>>& written) {
    SeekMemos& memos = db.state<SeekMemos>();
    auto m = memos.by_area.find(area);
    if (m == memos.by_area.end()) return;
    SeekMemo& memo = m->second;
    // The stamp taken before the seek read, with this write the only one since.
    if (memo.def != &def || memo.recno != recno || !memo.stamp || memo.stamp->own + 1 != table_writes ||
        memo.stamp->rollbacks != db.rollbacks())
        return;
    for (const auto& [f, v] : written) {
        if (f < 0 || keyed[static_cast<size_t>(f)]) return;
        for (const IndexDef& ix : def.indexes)
            if (ix.holds && text::lower(ix.holds->field) == text::lower(def.fields[static_cast<size_t>(f)].name)) return;
    }
    memo.stamp->own = table_writes;
}
}  // namespace

bool Cursor::seek(const Value& key) { return seek(std::string_view(encode_key(key))); }

bool Cursor::seek_exact(std::string_view key) {
    seek(key);
    found_ = !eof_ && text::rtrim(current_key()) == text::rtrim(key);
    return found_;
}

bool Cursor::last_in_order(int k) {
    int o = order_;
    bool d = desc_;
    set_order(k, false);
    bool ok = go_bottom();
    set_order(o, d);
    return ok;
}

void Cursor::refresh() {
    if (eof_ || recno_ == 0) return;
    // Read in the snapshot that still stands (a lock taken since kept it, nobody having
    // committed): reading it again would give the values held.
    if (read_in_this_snapshot()) return;
    unplaced_ = false;  // read here
    clear_buffer();
    if (read_rec(recno_, ahead_row(0), true)) land(std::move(ahead_[0]));
    else land_eof(true);
}

bool Cursor::go_keys(int64_t recno) {
    KeysOnly keys(*this);
    return go(recno);
}

void Cursor::refresh_keys() {
    KeysOnly keys(*this);
    refresh();
}

// A put-back that reads the record at once shows it as it is then; one that reads it when
// the caller next uses the work area shows it as it is at that use. Between the two only
// other work areas and other processes can have touched it: a change of theirs shows as
// one made just before an eager put-back would have read, and a deletion mark is taken
// for one made just after it (which the eager form shows the same way: the caller on
// the record, moves going on from it). So the caller sees only what the eager form could
// show, provided nothing of this connection deleted the record before the put-back: the
// caller (Borrowed) reads at once when this connection deleted records of the table
// while it was lent. Another process's deletion while it was lent is shown the same way
// (the caller keeps the record it had), as it is when the procedure never moved the
// work area.
void Cursor::put_back(const Place& p, PutBack how) {
    if (how == PutBack::now) {
        set_order(p.order, p.descending);
        go_keys(p.recno);  // record 0 leaves it at the end, where it was
    } else if (how == PutBack::later) {
        // The values stay in the buffer: those of the record landed on, unless a put-back
        // before this one left them there already.
        if (!unplaced_) unplaced_holds_ = eof_ || deleted_ ? 0 : recno_;
        set_order(p.order, p.descending);
        recno_ = p.recno;
        eof_ = p.recno == 0;  // at the end its record is blanked when it is next used
        deleted_ = false;
        key_known_ = false;
        unplaced_ = true;
    }
    if (eof_ == p.eof) bof_ = p.bof;
    found_ = p.found;
}

void Cursor::read_placed(bool keys_only) {
    unplaced_ = false;
    const bool bof = bof_;
    if (eof_) {
        land_eof(true);
        bof_ = bof;
        return;
    }
    clear_buffer();
    Row& row = ahead_row(0);
    bool read;
    if (keys_only) {
        KeysOnly keys(*this);
        read = read_rec(recno_, row, true);
    } else {
        read = read_rec(recno_, row, true);
    }
    if (!read) {
        land_eof(true);  // gone for good: there is no record to stand on
        return;
    }
    land(std::move(row));
    bof_ = bof;
    deleted_ = false;  // marked after the put-back, as far as the caller can tell
}

std::string Cursor::key() const { return order_ ? current_key() : std::string(); }

std::string Cursor::key(int k) const {
    if (k <= 0 || k > order_count()) return std::string();
    placed(true);
    KeyContext ctx{&rec_, key_format_, key_code_size_};
    return def_.keys[k - 1]->key(ctx);
}

// ------------------------------------------------------------------ scans

void Cursor::scan(std::string_view prefix, const std::function<bool(Cursor&)>& fn) {
    ScanBound bound(*this, desc_ ? std::string(prefix) : prefix_end(prefix));
    seek(prefix);
    while (!eof_ && current_key().compare(0, prefix.size(), prefix) == 0) {
        if (!fn(*this)) return;
        if (!skip(1)) return;
    }
}

void Cursor::scan_range(std::string_view from, std::string_view to, const std::function<bool(Cursor&)>& fn) {
    ScanBound bound(*this, desc_ ? std::string(to) : prefix_end(to));
    seek(from);
    auto inside = [&] {
        std::string_view head = std::string_view(current_key()).substr(0, to.size());
        return desc_ ? head >= to : head <= to;
    };
    while (!eof_ && inside()) {
        if (!fn(*this)) return;
        if (!skip(1)) return;
    }
}

void Cursor::scan_rest(const std::function<bool(Cursor&)>& fn) {
    while (!eof_) {
        if (!fn(*this)) return;
        if (!skip(1)) return;
    }
}

const FieldDef& Cursor::field_named(std::string_view name) const {
    const int i = def_.field_index(name);
    if (i < 0) throw DbError(err_field_unknown, "Variable '" + std::string(name) + "' is not found in " + def_.code);
    return def_.fields[static_cast<size_t>(i)];
}

std::string Cursor::columns_of(const std::vector<std::string_view>& fields, std::vector<const FieldDef*>& defs) const {
    std::string sql;
    for (std::string_view name : fields) {
        defs.push_back(&field_named(name));
        sql += "," + quote(defs.back()->name);
    }
    return sql;
}

std::string Cursor::storage_read_sql(const std::vector<std::string_view>& fields, std::vector<const FieldDef*>& defs,
                                     int64_t from) const {
    return "SELECT _recno" + columns_of(fields, defs) + " FROM " + quote(def_.code) + " WHERE _del=0" +
           (from > 1 ? " AND _recno>=?1" : "") + " ORDER BY _recno";
}

namespace {

// The texts of the range reads made on a connection, by their shapes (the layout as
// declared, the order with the key settings its expression is made with, direction,
// bound, fields and tests), each with the fields it reads and tests: a work area opened
// for one read finds its statement in the pool by the text without making the text, the
// column list its longest part, or looking its fields up again.
struct RangeText {
    const TableDef* table;
    uint64_t declaration;
    int order;
    DateFormat format;
    int code_size;
    bool falling, bounded;
    std::vector<std::string> fields;
    std::vector<std::pair<std::string, FieldTest::Op>> tests;
    std::string sql;
    std::vector<const FieldDef*> defs, test_defs;
};
struct RangeTexts {
    std::vector<RangeText> kept;
};

// Hands each row of a statement selecting _recno and then the fields to fn, until it
// returns false.
void read_rows(detail::Stmt& s, const std::vector<const FieldDef*>& defs,
               const std::function<bool(int64_t, const std::vector<Value>&)>& fn) {
    std::vector<Value> values(defs.size());
    while (s.step()) {
        for (size_t i = 0; i < defs.size(); ++i) detail::read_field_into(s, static_cast<int>(i) + 1, *defs[i], values[i]);
        if (!fn(sqlite3_column_int64(s, 0), values)) return;
    }
}

}  // namespace

void Cursor::scan_storage(const std::vector<std::string_view>& fields,
                          const std::function<bool(int64_t, const std::vector<Value>&)>& fn, int64_t from) {
    std::vector<const FieldDef*> defs;
    auto s = db_.statements().get(storage_read_sql(fields, defs, from));
    if (from > 1) sqlite3_bind_int64(s, 1, from);
    read_rows(s, defs, fn);
}

void Cursor::scan_range_fields(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                               const std::function<bool(int64_t, const std::vector<Value>&)>& fn, bool falling) {
    scan_range_fields(from, to, fields, {}, fn, falling);
}

void Cursor::scan_range_fields(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                               const std::vector<FieldTest>& where,
                               const std::function<bool(int64_t, const std::vector<Value>&)>& fn, bool falling) {
    const RangeRead& range = bound_range(from, to, fields, where, falling);
    detail::Stmt s(range.stmt);
    read_rows(s, range.defs, fn);
}

const Cursor::RangeRead& Cursor::bound_range(std::string_view from, std::string_view to,
                                             const std::vector<std::string_view>& fields,
                                             const std::vector<FieldTest>& where, bool falling) {
    if (order_ == 0) throw DbError(err_key_expression, "No index order is set for " + alias_);
    if (db_.orders_deferred(def_.code)) db_.restore_orders(def_.code);
    // A key whose first |to| characters are at most `to` is below every key that begins
    // with something above it; when nothing is above, no key is too high.
    const bool bounded = std::any_of(to.begin(), to.end(), [](char c) { return static_cast<unsigned char>(c) != 0xFF; });
    // The statement of this shape of read (order, direction, bound, fields, tests), made once.
    auto same_shape = [&](const RangeRead& r) {
        return r.order == order_ && r.falling == falling && r.bounded == bounded && r.fields.size() == fields.size() &&
               std::equal(r.fields.begin(), r.fields.end(), fields.begin()) && r.tests.size() == where.size() &&
               (r.tests.empty() || !r.tests.front().first.empty()) &&  // not a keyed read's
               std::equal(r.tests.begin(), r.tests.end(), where.begin(), [](const auto& t, const FieldTest& w) {
                   return t.second == w.op && t.first == w.field;
               });
    };
    RangeRead& range = kept_read(ranges_, same_shape, [&] {
        RangeRead r{order_, falling, bounded, {fields.begin(), fields.end()}, {}, {}, {}, nullptr};
        for (const FieldTest& t : where) r.tests.emplace_back(std::string(t.field), t.op);
        const auto same_text = [&](const RangeText& t) {
            return t.table == &def_ && t.declaration == def_.declaration && t.order == order_ &&
                   t.format.order == key_format_.order && t.format.separator == key_format_.separator &&
                   t.code_size == key_code_size_ && t.falling == falling && t.bounded == bounded &&
                   t.fields == r.fields && t.tests == r.tests;
        };
        auto& texts = db_.state<RangeTexts>().kept;
        auto text = shares_texts(def_) ? std::find_if(texts.begin(), texts.end(), same_text) : texts.end();
        RangeText own;  // a layout made by hand has its text made for the read alone
        if (text == texts.end()) {
            RangeText t{&def_, def_.declaration, order_, key_format_, key_code_size_, falling, bounded, r.fields, r.tests, {}, {}, {}};
            int param = 3;
            const std::string tests = detail::field_tests_sql(def_, where, param, t.test_defs);
            const std::string kc = key_col();
            t.sql = "SELECT _recno" + columns_of(fields, t.defs) + " FROM " + quote(def_.code) + " WHERE " +
                    live_in_order(def_, order_) + " AND " + kc + ">=?1" + (bounded ? " AND " + kc + "<?2" : "");
            if (!tests.empty()) t.sql += " AND " + tests;
            t.sql += falling ? " ORDER BY " + kc + " DESC,_recno DESC" : " ORDER BY " + kc + ",_recno";
            if (shares_texts(def_)) text = texts.insert(texts.end(), std::move(t));
            else own = std::move(t);
        }
        const RangeText& made = text == texts.end() ? own : *text;
        r.defs = made.defs;
        r.test_defs = made.test_defs;
        r.stmt = prepare_kept(db_.handle(), pool_.get(), made.sql);
        return std::make_unique<RangeRead>(std::move(r));
    });
    // The bounds borrowed, not copied: `from` is the caller's for the whole read, the upper
    // bound kept with the read (the read's Stmt clears them when it ends).
    sqlite3_stmt* s = range.stmt;
    detail::bind_key(s, 1, from, detail::Bound::borrowed);
    if (bounded) {
        prefix_end_into(to, range.above);
        detail::bind_key(s, 2, range.above, detail::Bound::borrowed);
    }
    detail::bind_field_tests(s, 3, where, range.test_defs,
                             [&](const FieldDef& f, const Value& v) { return coerce(f, v); });
    return range;
}

void Cursor::read_keys_fields(const std::vector<std::string>& keys, const std::vector<std::string_view>& fields,
                              const std::function<bool(int64_t, const std::vector<Value>&)>& fn) {
    std::vector<Value> values(fields.size());
    read_keys_stored(keys, fields, [&](const StoredRow& row) {
        for (size_t i = 0; i < values.size(); ++i)
            detail::read_field_into(row.s_, static_cast<int>(i) + 1, *row.defs_[i], values[i]);
        return fn(row.recno(), values);
    });
}

const Cursor::RangeRead* Cursor::keys_read(const std::vector<std::string>& keys,
                                           const std::vector<std::string_view>& fields,
                                           std::vector<std::string_view>& sorted) {
    if (order_ == 0) throw DbError(err_key_expression, "No index order is set for " + alias_);
    // In rising keys, each once: the records then come in rising keys, as a seek per key
    // in that order would find them.
    sorted.assign(keys.begin(), keys.end());
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());  // mostly from a set
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.empty()) {
        std::vector<const FieldDef*> defs;
        columns_of(fields, defs);  // an unknown field is refused all the same
        return nullptr;
    }
    if (db_.orders_deferred(def_.code)) db_.restore_orders(def_.code);
    // One statement for one key (an equality), one for a list: the list is walked as the
    // outer table of a join (detail::KeyList), each key a seek of the order's index, so
    // SQLite makes no table of the values at each run as it does for `IN (?,...)`. Both
    // are made once and kept with the range reads, as a read of one or two tests of no field.
    const size_t shape = sorted.size() == 1 ? 1 : 2;
    auto same_shape = [&](const RangeRead& r) {
        return r.order == order_ && !r.falling && !r.bounded && r.tests.size() == shape && r.tests.front().first.empty() &&
               r.fields.size() == fields.size() && std::equal(r.fields.begin(), r.fields.end(), fields.begin());
    };
    return &kept_read(ranges_, same_shape, [&] {
        RangeRead r{order_, false, false, {fields.begin(), fields.end()}, {}, {}, {}, nullptr};
        r.tests.assign(shape, {std::string(), FieldTest::equal});
        const std::string kc = key_col();
        std::string sql;
        if (shape == 1) {
            sql = "SELECT _recno" + columns_of(fields, r.defs) + " FROM " + quote(def_.code) + " WHERE " +
                  live_in_order(def_, order_) + " AND " + kc + "=?1 ORDER BY _recno";
        } else {
            // The list leads (CROSS JOIN keeps it the outer loop): its keys in the order
            // given, each key's records in the index's order, by record number.
            sql = "SELECT _recno" + columns_of(fields, r.defs) + " FROM " + detail::key_list_table + "(?1) CROSS JOIN " +
                  quote(def_.code) + " WHERE " + kc + "=" + detail::key_list_column + " AND " + live_in_order(def_, order_);
        }
        r.stmt = prepare_kept(db_.handle(), pool_.get(), sql);
        return std::make_unique<RangeRead>(std::move(r));
    });
}

// ------------------------------------------------------------------ values

const Value& Cursor::get(std::string_view field) const {
    const int i = index_of(field);
    if (i < 0) throw DbError(err_field_unknown, "Variable '" + std::string(field) + "' is not found in " + def_.code);
    return get(i);
}

const Value& Cursor::get(int field_index) const {
    placed();
    if (rec_narrow() && !sets_[rec_set_].read.at(static_cast<size_t>(field_index))) whole();
    return rec_.at(static_cast<size_t>(field_index));
}

std::string Cursor::text(std::string_view field) const { return get(field).text(); }
std::string Cursor::trimmed(std::string_view field) const { return text::rtrim(get(field).text()); }
Decimal Cursor::number(std::string_view field) const { return get(field).number(); }
int64_t Cursor::integer(std::string_view field) const { return get(field).integer(); }
Date Cursor::date(std::string_view field) const { return get(field).date(); }
DateTime Cursor::datetime(std::string_view field) const { return get(field).datetime(); }
bool Cursor::logical(std::string_view field) const { return get(field).logical(); }

// Text is kept as UTF-8; anything else (text of another code page) is refused, so keys
// compare as text and widths count characters.
void check_text(const TableDef& def, const FieldDef& f, std::string_view t) {
    size_t at = text::invalid_utf8_at(t);
    if (at == std::string_view::npos) return;
    throw DbError(err_type_mismatch, "Text for field " + def.code + "." + f.name + " is not valid UTF-8 at byte " +
                                         std::to_string(at + 1) + " (byte 0x" +
                                         "0123456789ABCDEF"[static_cast<unsigned char>(t[at]) >> 4] +
                                         "0123456789ABCDEF"[static_cast<unsigned char>(t[at]) & 15] + ")");
}

void Cursor::check_text(const FieldDef& f, std::string_view t) const { db::check_text(def_, f, t); }

namespace {

// The characters d.to_string() takes: the sign, the whole digits (at least one), the
// point and the decimals.
int shown_width(const Decimal& d) {
    const __int128 m = d.mantissa();
    const unsigned __int128 a = m < 0 ? -static_cast<unsigned __int128>(m) : static_cast<unsigned __int128>(m);
    int digits = 1;
    if (a <= UINT64_MAX) {  // most amounts: counted in 64 bits
        for (uint64_t p = 10, b = static_cast<uint64_t>(a); digits < 20 && b >= p; p *= 10) ++digits;
    } else {
        for (unsigned __int128 p = 10; digits < 39 && a >= p; p *= 10) ++digits;
    }
    const int s = d.scale();
    return (m < 0 ? 1 : 0) + (s > 0 ? std::max(digits, s + 1) + 1 : digits);
}

}  // namespace

Value coerce(const TableDef& def, const FieldDef& f, const Value& v) {
    using K = Value::Kind;
    if (v.is_null()) return f.blank_value();
    auto mismatch = [&] {
        return DbError(err_type_mismatch, "Data type mismatch for field " + def.code + "." + f.name + " " +
                                              f.type_text() + ": " + v.to_display());
    };
    switch (f.type) {
    case FieldType::Text: {
        if (v.kind() != K::Text) throw mismatch();
        // Plain ASCII is valid UTF-8 of one byte a character; other text is checked.
        size_t len = v.text().size();
        if (text::ascii_prefix(v.text()) != len) {
            check_text(def, f, v.text());
            len = text::length(v.text());
        }
        if (len > static_cast<size_t>(f.width)) {
            // Trailing blanks beyond the width carry nothing and are dropped.
            std::string t = text::rtrim(v.text());
            if (text::length(t) > static_cast<size_t>(f.width))
                throw DbError(err_value_too_wide, too_wide(def, f, v.to_display()));
            return Value(text::pad_right(t, f.width));
        }
        return len == static_cast<size_t>(f.width) ? v : Value(text::pad_right(v.text(), f.width));
    }
    case FieldType::Memo:
        if (v.kind() != K::Text) throw mismatch();
        check_text(def, f, v.text());
        return v;
    case FieldType::Number: {
        if (v.kind() != K::Number && v.kind() != K::Integer) throw mismatch();
        Decimal d = v.number().with_scale(f.decimals);
        // Room for the sign, the whole digits, the point and the decimals.
        if (shown_width(d) > f.width) throw DbError(err_value_too_wide, too_wide(def, f, d.to_string()));
        return Value(d);
    }
    case FieldType::Integer:
        if (v.kind() == K::Integer) return v;
        if (v.kind() == K::Number && v.number().trunc() == v.number()) return Value(static_cast<int64_t>(v.number().to_int64()));
        throw mismatch();
    case FieldType::Logical:
        if (v.kind() != K::Logical) throw mismatch();
        return v;
    case FieldType::Date:
        if (v.kind() == K::Date) return v;
        if (v.kind() == K::DateTime) return Value(v.datetime().date());
        throw mismatch();
    case FieldType::DateTime:
        if (v.kind() == K::DateTime) return v;
        if (v.kind() == K::Date) return Value(DateTime(v.date(), 0));
        throw mismatch();
    }
    throw mismatch();
}

Value Cursor::coerce(const FieldDef& f, const Value& v) const { return db::coerce(def_, f, v); }

namespace {

// Whether coerce takes the value as it stands, told without making the fitted value: plain
// ASCII text within the width, or a number of the field's decimals within it. False says
// only that coerce has to be asked.
bool fits_as_it_stands(const FieldDef& f, const Value& v) {
    switch (f.type) {
    case FieldType::Text:
        return v.kind() == Value::Kind::Text && v.text().size() <= static_cast<size_t>(f.width) &&
               text::ascii_prefix(v.text()) == v.text().size();
    case FieldType::Number:
        return v.kind() == Value::Kind::Number && v.number().scale() == f.decimals && shown_width(v.number()) <= f.width;
    default:
        return false;
    }
}

}  // namespace

std::optional<std::string> misfit(const TableDef& def, std::string_view name, const Value& v) {
    const int i = def.field_index(name);
    if (i < 0) throw DbError(err_field_unknown, "Variable '" + std::string(name) + "' is not found in " + def.code);
    const FieldDef& f = def.fields[static_cast<size_t>(i)];
    if (fits_as_it_stands(f, v)) return std::nullopt;
    try {
        coerce(def, f, v);
    } catch (const DbError& e) {
        if (e.number() != err_value_too_wide && e.number() != err_type_mismatch) throw;
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<std::string> misfit(const TableDef& def, const std::vector<Assignment>& values) {
    for (const auto& [name, v] : values)
        if (std::optional<std::string> why = misfit(def, name, v)) return why;
    return std::nullopt;
}

std::optional<std::string> misfit(std::string_view table, const std::vector<Assignment>& values) {
    return misfit(Layouts::instance().get(table), values);
}

namespace {

// Which fields of a record to be inserted store their blank: a bit a field, for tables of
// up to 256 fields.
struct BlankFields {
    static constexpr size_t most = 256;
    std::array<uint64_t, most / 64> bits{};
    size_t count = 0;
    bool operator[](size_t i) const { return (bits[i / 64] >> (i % 64) & 1) != 0; }
};

// The inserts a connection's work areas make of a table with some fields blank: each
// statement writes those blanks itself and binds only the other fields (a new record
// mostly holds blanks). Made once per connection for each set of blank fields, up to
// `most` a table; the work areas keep the statements.
struct InsertShapes {
    static constexpr size_t most = 16;
    struct Shapes {
        std::string notation;  // the layout they were made for (one declared again stays where it was)
        std::vector<std::pair<std::array<uint64_t, BlankFields::most / 64>, std::string>> sql;
    };
    std::unordered_map<const TableDef*, Shapes> by_table;

    // The shape's number and its text; -1 when the table has as many shapes as it may.
    std::pair<int, const std::string*> find(const TableDef& def, const BlankFields& blank) {
        Shapes& t = by_table[&def];
        if (t.notation != def.field_notation) t = Shapes{def.field_notation, {}};
        for (size_t k = 0; k < t.sql.size(); ++k)
            if (t.sql[k].first == blank.bits) return {static_cast<int>(k), &t.sql[k].second};
        if (t.sql.size() >= most) return {-1, nullptr};
        std::string sql = "INSERT INTO " + quote(def.code) + " (", values;
        for (size_t i = 0; i < def.fields.size(); ++i) {
            sql += (i ? "," : "") + quote(def.fields[i].name);
            values += i ? "," : "";
            values += blank[i] ? detail::blank_literal(def.fields[i]) : "?";
        }
        t.sql.emplace_back(blank.bits, sql + ") VALUES (" + values + ")");
        return {static_cast<int>(t.sql.size() - 1), &t.sql.back().second};
    }
};

}  // namespace

void Cursor::insert(std::vector<Value> values) {
    db_.will_write(def_.code);
    const size_t n = def_.fields.size();
    BlankFields blank;
    if (n <= BlankFields::most)
        for (size_t i = 0; i < n; ++i)
            if (detail::stores_blank(def_.fields[i], values[i])) {
                blank.bits[i / 64] |= uint64_t{1} << (i % 64);
                ++blank.count;
            }
    static_assert(std::tuple_size_v<decltype(last_insert_.blank)> == BlankFields::most / 64);
    sqlite3_stmt* stmt = nullptr;
    if (blank.count > 0 && last_insert_.stmt && last_insert_.blank == blank.bits) {
        stmt = last_insert_.stmt;
    } else if (blank.count > 0) {
        const auto [shape, sql] = db_.state<InsertShapes>().find(def_, blank);
        if (shape >= 0) {
            const uint64_t id = statement_id(q_insert, shape, 0, false);
            auto it = statements_.find(id);
            if (it == statements_.end()) it = statements_.emplace(id, prepare_kept(db_.handle(), pool_.get(), *sql)).first;
            stmt = it->second;
            last_insert_ = {blank.bits, stmt};
        }
    }
    if (!stmt) {
        blank = BlankFields{};
        stmt = statement(q_insert, true, [&] {
            if (def_.fields.empty()) return "INSERT INTO " + quote(def_.code) + " DEFAULT VALUES";
            std::string sql = "INSERT INTO " + quote(def_.code) + " (", marks;
            for (size_t i = 0; i < def_.fields.size(); ++i) {
                sql += (i ? "," : "") + quote(def_.fields[i].name);
                marks += i ? ",?" : "?";
            }
            return sql + ") VALUES (" + marks + ")";
        });
    }
    detail::Stmt s(stmt);
    s.rebinds_all();
    int param = 1;
    for (size_t i = 0; i < n; ++i)
        if (blank.count == 0 || !blank[i]) detail::bind_field(s, param++, def_.fields[i], values[i], detail::Bound::borrowed);
    s.step();
    wrote();
    Row r;
    r.recno = sqlite3_last_insert_rowid(db_.handle());
    r.values = std::move(values);  // the buffer moves, the bound texts stay where they are
    r.deleted = false;
    r.mark = read_mark();  // what was just written is what is stored
    clear_buffer();
    land(std::move(r));
}

void Cursor::append_blank() {
    std::vector<Value> values;
    values.reserve(def_.fields.size());
    for (auto& f : def_.fields) values.push_back(f.blank_value());
    insert(std::move(values));
}

void Cursor::append(std::initializer_list<Assignment> values) { append(std::vector<Assignment>(values)); }

void Cursor::append(const std::vector<Assignment>& assigns) { insert(row_of(assigns)); }

std::vector<Value> Cursor::row_of(const std::vector<Assignment>& assigns) const {
    // The fields named get their values made to fit, the others their blank value; a
    // value made to fit is never null, so null marks a field not named yet.
    std::vector<Value> values(def_.fields.size());
    int i = -1;
    for (size_t n = 0; n < assigns.size(); ++n) {
        auto& [name, v] = assigns[n];
        i = field_at(name, n, i);
        if (i < 0) throw DbError(err_field_unknown, "Variable '" + std::string(name) + "' is not found in " + def_.code);
        values[i] = coerce(def_.fields[i], v);
    }
    for (size_t k = 0; k < values.size(); ++k)
        if (values[k].is_null()) values[k] = def_.fields[k].blank_value();
    return values;
}

void Cursor::append_row(std::vector<Value> row) {
    if (row.size() != def_.fields.size())
        throw std::logic_error("append_row: " + std::to_string(row.size()) + " values for the " +
                                    std::to_string(def_.fields.size()) + " fields of " + def_.code);
    insert(std::move(row));
}

void Cursor::replace(std::string_view field, Value v) { replace(std::vector<Assignment>{{field, std::move(v)}}); }

void Cursor::replace(std::initializer_list<Assignment> values) { replace(std::vector<Assignment>(values)); }

std::vector<std::pair<int, Value>> Cursor::changes_of(const std::vector<Assignment>& assigns) const {
    std::vector<std::pair<int, Value>> changes;
    changes.reserve(assigns.size());
    int i = -1;
    for (size_t n = 0; n < assigns.size(); ++n) {
        auto& [name, v] = assigns[n];
        i = field_at(name, n, i);
        if (i < 0) throw DbError(err_field_unknown, "Variable '" + std::string(name) + "' is not found in " + def_.code);
        changes.emplace_back(i, coerce(def_.fields[i], v));
    }
    return changes;
}

void Cursor::replace(const std::vector<Assignment>& assigns) {
    if (eof_ || recno_ == 0)
        throw DbError(err_eof, "No record to replace in " + def_.code + ": the pointer is at the end of the table");
    write_values(changes_of(assigns));
}

bool Cursor::value_at(int64_t recno, std::string_view field, Value& out) {
    const int f = index_of(field);
    if (f < 0) throw DbError(err_field_unknown, "Variable '" + std::string(field) + "' is not found in " + def_.code);
    // One statement a field, kept with the work area's others (their set is the field's).
    const uint64_t id = statement_id(q_value_at, f, 0, true);
    auto it = statements_.find(id);
    if (it == statements_.end())
        it = statements_
                 .emplace(id, prepare_kept(db_.handle(), pool_.get(),
                                           "SELECT " + quote(def_.fields[static_cast<size_t>(f)].name) + " FROM " +
                                               quote(def_.code) + " WHERE _recno=?1 AND _del=0"))
                 .first;
    detail::Stmt s(it->second);
    s.rebinds_all();
    sqlite3_bind_int64(s, 1, recno);
    if (!s.step()) return false;
    detail::read_field_into(s, 0, def_.fields[static_cast<size_t>(f)], out);
    ++records_read_;
    return true;
}

bool Cursor::replace_at(int64_t recno, const std::vector<Assignment>& assigns) {
    const std::vector<std::pair<int, Value>> changes = changes_of(assigns);
    if (!eof_ && recno == recno_) {
        if (deleted_) return false;
        write_values(changes);
        return true;
    }
    return update_row(recno, changes, true);
}

int64_t Cursor::replace_each_at(const std::vector<int64_t>& recnos, const std::vector<Assignment>& assigns) {
    const std::vector<std::pair<int, Value>> changes = changes_of(assigns);
    if (recnos.empty()) return 0;
    placed(true);
    const int64_t written = update_rows(recnos, changes, true, true);
    // The current record, when it is one of them, takes the values as replace_at gives them.
    if (!eof_ && !deleted_ && std::find(recnos.begin(), recnos.end(), recno_) != recnos.end()) {
        for (auto& [i, v] : changes) rec_[i] = v;
        key_known_ = false;
    }
    return written;
}

bool Cursor::update_row(int64_t recno, const std::vector<std::pair<int, Value>>& changes, bool live_only) {
    return update_rows({recno}, changes, live_only, false) > 0;
}

int64_t Cursor::update_rows(const std::vector<int64_t>& recnos, const std::vector<std::pair<int, Value>>& changes,
                            bool live_only, bool many) {
    db_.will_write(def_.code);
    // The statement of each set of fields written, made once.
    auto same_fields = [&](const UpdateSql& u) {
        return u.live_only == live_only && u.many == many && u.fields.size() == changes.size() &&
               std::equal(u.fields.begin(), u.fields.end(), changes.begin(),
                          [](int f, const auto& c) { return f == c.first; });
    };
    auto known = std::find_if(update_sql_.begin(), update_sql_.end(), same_fields);
    if (known == update_sql_.end()) {
        UpdateSql u{{}, live_only, many, "UPDATE " + quote(def_.code) + " SET "};
        for (auto& [i, v] : changes) {
            u.sql += (u.fields.empty() ? "" : ",") + quote(def_.fields[i].name) + "=?";
            u.fields.push_back(i);
        }
        u.sql += many ? " WHERE _recno IN (SELECT value FROM json_each(?))" : " WHERE _recno=?";
        if (live_only) u.sql += " AND _del=0";
        u.stmt = prepare_kept(db_.handle(), pool_.get(), u.sql);
        known = update_sql_.insert(update_sql_.end(), std::move(u));
    }
    detail::Stmt s(known->stmt);
    s.rebinds_all();
    int idx = 1;
    for (auto& [i, v] : changes) detail::bind_field(s, idx++, def_.fields[i], v, detail::Bound::borrowed);
    std::string list;
    if (many) {
        list = "[";
        for (int64_t r : recnos) list += (list.size() > 1 ? "," : "") + std::to_string(r);
        list += "]";
        sqlite3_bind_text(s, idx, list.data(), static_cast<int>(list.size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(s, idx, recnos.front());
    }
    s.step();
    wrote();
    return sqlite3_changes(db_.handle());
}

namespace {

// Whether a value made to fit its field is the one a record read holds (as stored): the
// same value, or numbers that store alike.
bool same_stored(const FieldDef& f, const Value& held, const Value& v) {
    if (held == v) return true;
    if (f.type == FieldType::Text || f.type == FieldType::Memo || held.kind() != v.kind()) return false;
    return detail::stored_number(f, held) == detail::stored_number(f, v);
}

// The shapes of update a work area keeps at most for writes of only the changed fields;
// past them such a write names all the fields it was given, as a shape kept already.
constexpr size_t changed_shapes = 32;

}  // namespace

void Cursor::write_values(const std::vector<std::pair<int, Value>>& changes) {
    placed(true);
    // The current record read in this hold of the write lock, with nothing written to the
    // table or undone since, holds the stored values: only the fields whose value changes
    // are written (none: nothing is). So a save of a whole form writes what changed, and
    // the orders whose fields stay as they were are left alone (their pages unchanged).
    const bool current = record_current();
    const std::vector<std::pair<int, Value>>* write = &changes;
    std::vector<std::pair<int, Value>> changed;
    if (current) {
        const std::vector<bool>* read = rec_narrow() ? &sets_[rec_set_].read : nullptr;
        std::vector<size_t> differ;  // the positions in `changes` of the values that change
        differ.reserve(changes.size());
        for (size_t n = 0; n < changes.size(); ++n) {
            const size_t k = static_cast<size_t>(changes[n].first);
            if (!((!read || (*read)[k]) && same_stored(def_.fields[k], rec_[k], changes[n].second))) differ.push_back(n);
        }
        if (differ.empty()) return;  // every field already holds its value
        if (differ.size() < changes.size()) {
            changed.reserve(differ.size());
            for (size_t n : differ) changed.push_back(changes[n]);
            auto shape_kept = [&](const UpdateSql& u) {
                return !u.live_only && !u.many && u.fields.size() == changed.size() &&
                       std::equal(u.fields.begin(), u.fields.end(), changed.begin(),
                                  [](int f, const auto& c) { return f == c.first; });
            };
            if (update_sql_.size() < changed_shapes ||
                std::any_of(update_sql_.begin(), update_sql_.end(), shape_kept))
                write = &changed;
        }
    }
    const bool written = update_row(recno_, *write, false);  // the buffer stays as it was if this fails
    for (auto& [i, v] : *write) rec_[i] = v;
    if (current) rec_mark_.writes = *table_writes_;  // still the stored values
    key_known_ = false;
    // A write of fields no order reads leaves where this work area's last seek lands.
    if (written && !deleted_)
        keep_memo_over(db_, def_, this, recno_, *table_writes_, keyed_fields(), *write);
}

void Cursor::delete_record() {
    if (eof_ || recno_ == 0) throw DbError(err_eof, "No record to delete in " + def_.code);
    placed(true);
    db_.will_write(def_.code);
    detail::Stmt s(statement(q_delete, true, [&] { return "UPDATE " + quote(def_.code) + " SET _del=1 WHERE _recno=?"; }));
    sqlite3_bind_int64(s, 1, recno_);
    s.step();
    wrote();
    ++*table_deletions_;
    deleted_ = true;
}

void Cursor::recall() {
    if (eof_ || recno_ == 0) throw DbError(err_eof, "No record to recall in " + def_.code);
    placed(true);
    db_.will_write(def_.code);
    detail::Stmt s(statement(q_recall, true, [&] { return "UPDATE " + quote(def_.code) + " SET _del=0 WHERE _recno=?"; }));
    sqlite3_bind_int64(s, 1, recno_);
    s.step();
    wrote();
    deleted_ = false;
}

int64_t Cursor::count() {
    detail::Stmt s(statement(q_count, true, [&] { return "SELECT count(*) FROM " + quote(def_.code) + " WHERE _del=0"; }));
    s.step();
    return sqlite3_column_int64(s, 0);
}

int64_t Cursor::reccount() {
    detail::Stmt s(statement(q_reccount, true, [&] { return "SELECT count(*) FROM " + quote(def_.code); }));
    s.step();
    return sqlite3_column_int64(s, 0);
}

// ------------------------------------------------------------------ locks

bool Cursor::lock_record() {
    if (eof_ || recno_ == 0) return false;
    if (locked_rec_ == recno_) {
        db_.renew_shared_read();  // read as a lock just taken reads it
        refresh();
        return true;
    }
    if (!table_locked_) {
        if (locked_rec_) lockfile().unlock_record(def_.code, locked_rec_);
        locked_rec_ = 0;
        if (!lockfile().try_lock_record(def_.code, recno_)) return false;
    }
    locked_rec_ = recno_;
    session_.env().advance_epoch();
    refresh();  // the record as it is now that nobody else may change it
    return true;
}

bool Cursor::lock_record_wait(const std::function<bool()>& waiting) {
    using namespace std::chrono;
    constexpr auto tell_every = milliseconds(500), poll = milliseconds(10);
    if (lock_record()) return true;
    if (eof_) return false;
    // Lock order: waiting for a record while holding the database write lock would stall
    // the holder of the record at its next write. With changes made, that is refused;
    // before the first write the write lock is given up while waiting, unless it is
    // pinned (numbers read under it wait to be written).
    if (db_.keeps_write_lock())
        throw DbError(err_record_in_use,
                      "Record " + std::to_string(recno_) + " of " + def_.code +
                          " is locked by another user and cannot be waited for inside a transaction that has "
                          "already written: lock records before the transaction's first write.");
    session_.env().note_record_lock_wait();
    bool released = db_.release_write_lock();
    const bool paused = db_.pause_shared_read();
    bool held = false;
    try {
        LockFile::Waiting in_turn(lockfile(), def_.code, recno_);  // served after those waiting already
        // Retried often, so the record is taken soon after it is freed (in this session's
        // turn); `waiting` runs every half second.
        for (auto told = steady_clock::now() - tell_every; !held && !eof_;) {
            if (steady_clock::now() - told >= tell_every) {
                if (waiting && !waiting()) break;
                told = steady_clock::now();
            }
            std::this_thread::sleep_for(poll);
            if (!lockfile().record_held_elsewhere(def_.code, recno_)) held = lock_record();
        }
    } catch (...) {
        if (released) db_.retake_write_lock();
        if (paused) db_.resume_shared_read();
        throw;
    }
    if (paused) db_.resume_shared_read();
    if (released) {
        db_.retake_write_lock();
        if (held) refresh();  // as the retaken write lock shows it
    }
    return held;
}

void Cursor::unlock_record() {
    if (locked_rec_ && !table_locked_) lockfile().unlock_record(def_.code, locked_rec_);
    locked_rec_ = 0;
}

bool Cursor::lock_table() {
    if (table_locked_) return true;
    if (!lockfile().try_lock_table(def_.code)) return false;
    table_locked_ = true;
    session_.env().advance_epoch();
    return true;
}

void Cursor::unlock_table() {
    if (!table_locked_) return;
    lockfile().unlock_table(def_.code);
    table_locked_ = false;
    // A record lock taken before the table lock was merged into it: take it back.
    if (locked_rec_ && !lockfile().try_lock_record(def_.code, locked_rec_)) locked_rec_ = 0;
}

// ------------------------------------------------------------------ maintenance

void Cursor::pack() {
    if (!exclusive_) throw DbError(err_exclusive_needed, "File " + def_.code + " must be opened exclusively to pack");
    BoundedMemory bounded_memory(db_);
    Transaction t(db_);
    db_.will_write(def_.code);
    std::string q = quote(def_.code);
    db_.exec("DELETE FROM " + q + " WHERE _del<>0");
    db_.exec("UPDATE " + q + " SET _recno = -m.n FROM (SELECT _recno AS r, row_number() OVER (ORDER BY _recno) AS n FROM " +
             q + ") AS m WHERE " + q + "._recno = m.r");
    db_.exec("UPDATE " + q + " SET _recno = -_recno");
    t.commit();
    wrote();
    ++*table_deletions_;
    locked_rec_ = 0;
    go_top();
}

void Cursor::rewrite() {
    if (!exclusive_) throw DbError(err_exclusive_needed, "File " + def_.code + " must be opened exclusively to rewrite");
    BoundedMemory bounded_memory(db_);
    Transaction t(db_);
    db_.will_write(def_.code);
    drop_statements();
    const std::string q = quote(def_.code), w = quote(def_.code + "_new");
    db_.exec("DROP TABLE IF EXISTS " + w);
    std::string cols = "_recno INTEGER PRIMARY KEY, _del INTEGER NOT NULL DEFAULT 0", names, marks;
    std::vector<std::string_view> fields;
    for (size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        cols += ", " + quote(f.name) + " " + detail::column_type(f) + " NOT NULL DEFAULT " + detail::column_default(f);
        names += (i ? "," : "") + quote(f.name);
        marks += i ? ",?" : "?";
        fields.push_back(f.name);
    }
    db_.exec("CREATE TABLE " + w + " (" + cols + ")");
    const std::string insert_sql = fields.empty() ? "INSERT INTO " + w + " DEFAULT VALUES"
                                                  : "INSERT INTO " + w + " (" + names + ") VALUES (" + marks + ")";
    // Each value passes the checks of a write: one that does not fit its field stops the
    // copy with the error naming it, and the rollback leaves the table as it was.
    int64_t copied = 0;
    scan_storage(fields, [&](int64_t, const std::vector<Value>& values) {
        auto ins = db_.statements().get(insert_sql);
        for (size_t i = 0; i < def_.fields.size(); ++i)
            detail::bind_field(ins, static_cast<int>(i) + 1, def_.fields[i], coerce(def_.fields[i], values[i]));
        ins.step();
        ++copied;
        return true;
    });
    int64_t in_copy = 0;
    {
        auto c = db_.statements().get("SELECT count(*) FROM " + w);
        if (c.step()) in_copy = sqlite3_column_int64(c, 0);
    }
    if (in_copy != copied || copied != count())
        throw DbError(err_storage, "The copy of " + def_.code + " holds " + std::to_string(in_copy) + " of its " +
                                       std::to_string(count()) + " records; the table was left as it was");
    db_.exec("DROP TABLE " + q);
    db_.exec("ALTER TABLE " + w + " RENAME TO " + q);
    detail::rebuild_indexes(db_, def_, key_format_, key_code_size_);
    t.commit();
    wrote();
    ++*table_deletions_;
    locked_rec_ = 0;
    go_top();
}

std::vector<std::pair<int, std::string>> Cursor::reindex() {
    if (!exclusive_)
        throw DbError(err_exclusive_needed, "File " + def_.code + " must be opened exclusively to re-index");
    DateFormat fmt = session_.env().date_format;
    int code_size = session_.env().stock_code_size;
    BoundedMemory bounded_memory(db_);
    Transaction t(db_);
    db_.will_write(def_.code);
    drop_statements();
    auto failures = detail::rebuild_indexes(db_, def_, fmt, code_size);
    db_.store_layout(def_, fmt, code_size);
    t.commit();
    key_format_ = fmt;
    key_code_size_ = code_size;
    key_sql_ = std::make_shared<const std::vector<std::string>>(order_keys());
    go_top();
    return failures;
}

}  // namespace acc::db

// ------------------------------------------------------------------ reads of rows as stored

namespace acc::db {

int64_t Cursor::StoredRow::recno() const { return sqlite3_column_int64(s_, base_); }

std::string_view Cursor::StoredRow::text(size_t i) const {
    sqlite3_value* v = sqlite3_column_value(s_, base_ + static_cast<int>(i) + 1);  // as read_field_into reads it
    auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return {p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v))};
}

Value Cursor::StoredRow::value(size_t i) const {
    Value v;
    detail::read_field_into(s_, base_ + static_cast<int>(i) + 1, *defs_[i], v);
    return v;
}

void Cursor::StoredRow::text_into(size_t i, std::string& out) const {
    const FieldDef& f = *defs_[i];
    if (f.type != FieldType::Text && f.type != FieldType::Memo) return out.clear();
    detail::text_at_width(sqlite3_column_value(s_, base_ + static_cast<int>(i) + 1), f, out);
}

Decimal Cursor::StoredRow::number(size_t i) const {
    const FieldDef& f = *defs_[i];
    const int64_t n = sqlite3_column_int64(s_, base_ + static_cast<int>(i) + 1);
    if (f.type == FieldType::Number) return Decimal::from_scaled(n, f.decimals);
    return f.type == FieldType::Integer ? Decimal(n) : Decimal(0);
}

Date Cursor::StoredRow::date(size_t i) const {
    if (defs_[i]->type != FieldType::Date) return Date();
    return detail::stored_date(sqlite3_column_int64(s_, base_ + static_cast<int>(i) + 1));
}

namespace {

// The SQL with each column of the table's that it names (a quoted field name outside a
// text constant, or the deleted mark) named by its table `table` (quoted): for a
// statement reading two tables, whose key expressions then still match their indexes.
std::string qualified(std::string_view sql, const TableDef& def, const std::string& table) {
    std::string out;
    out.reserve(sql.size() + 32);
    for (size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A constant or a name to its closing quote (a doubled quote is one inside it).
            size_t end = i + 1;
            while (end < sql.size() && !(sql[end] == c && (end + 1 == sql.size() || sql[end + 1] != c)))
                end += sql[end] == c ? 2 : 1;
            const std::string_view token = sql.substr(i, end + 1 - i);
            if (c == '"' && def.field_index(token.substr(1, token.size() - 2)) >= 0) out += table + ".";
            out += token;
            i = end + 1;
        } else if (sql.compare(i, 4, "_del") == 0 && (i == 0 || !(std::isalnum(static_cast<unsigned char>(sql[i - 1])) ||
                                                                  sql[i - 1] == '_'))) {
            out += table + "._del";
            i += 4;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The form a contains test's value gives its SQL: only a value ending in a blank can meet
// the blanks that fill the column (2), and only one with a letter can meet a capital (1).
int contains_form(std::string_view value) {
    const bool letters = std::any_of(value.begin(), value.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    return (letters ? 1 : 0) | (!value.empty() && value.back() == ' ' ? 2 : 0);
}

// The SQL of the text column `col` of `width` characters, blank-filled to its width and its
// ASCII letters in capitals, holding a plain ASCII text of that form (parameter `p`): the
// column is filled or made capitals only when the value can meet the blanks or a capital.
std::string contains_sql(const std::string& col, int form, int width, const std::string& p) {
    std::string text = col;
    if (form & 2)
        text += "||substr('" + std::string(static_cast<size_t>(width), ' ') + "',1," + std::to_string(width) +
                "-length(" + col + "))";
    if (form & 1) text = "upper(" + text + ")";
    return "instr(" + text + "," + p + ")>0";
}

// The field of `def` a test of a joined read is on, once the test is found to suit it and its
// value (the checks of every read, whether or not its statement is kept).
const FieldDef& join_test_field(const JoinTest& t, const TableDef& def) {
    const int i = def.field_index(t.field);
    if (i < 0) throw DbError(err_field_unknown, "Variable '" + std::string(t.field) + "' is not found in " + def.code);
    const FieldDef& f = def.fields[static_cast<size_t>(i)];
    const bool text = f.type == FieldType::Text;
    const bool ordered = f.type == FieldType::Number || f.type == FieldType::Integer || f.type == FieldType::Date;
    const auto refuse = [&](const std::string& why) {
        return DbError(err_type_mismatch, "A joined read cannot test " + def.code + "." + f.name + ": " + why);
    };
    const bool ascii_value = t.value.kind() == Value::Kind::Text && text::ascii_prefix(t.value.text()) == t.value.text().size();
    switch (t.op) {
    case JoinTest::contains:
    case JoinTest::equal_capitals:
        if (!text) throw refuse("not a text field");
        if (!ascii_value) throw refuse("the value is not a plain ASCII text");
        return f;
    case JoinTest::trimmed_equal:
    case JoinTest::trimmed_not_equal:
        if (!text) throw refuse("not a text field");
        return f;
    case JoinTest::at_least:
    case JoinTest::at_most:
        if (!ordered) throw refuse("not a number or date field");
        return f;
    }
    throw refuse("no such test");
}

// The form a test's value gives its SQL (join_test_sql): a contains test's by its value,
// 0 for every other.
int join_test_form(const JoinTest& t) { return t.op == JoinTest::contains ? contains_form(t.value.text()) : 0; }

// The SQL of one test of a joined read on field `f` (its column named by `table`), of that
// form, its value's parameter numbered `param`.
std::string join_test_sql(JoinTest::Op op, int form, const FieldDef& f, const std::string& table, int param) {
    const std::string col = table + "." + quote(f.name), p = "?" + std::to_string(param);
    switch (op) {
    case JoinTest::contains: return contains_sql(col, form, f.width, p);
    case JoinTest::equal_capitals: return "upper(rtrim(" + col + ",' '))=" + p;
    case JoinTest::trimmed_equal: return "trim(" + col + ",' ')=" + p;
    case JoinTest::trimmed_not_equal: return "trim(" + col + ",' ')<>" + p;
    case JoinTest::at_least: return col + ">=" + p;
    case JoinTest::at_most: return col + "<=" + p;
    }
    return {};
}

// Binds the value of a test made by join_test_sql: a number as the field stores it, the
// least stored number not below it (at_least) or the greatest not above it (at_most).
void bind_join_test(sqlite3_stmt* s, int param, const JoinTest& t, const FieldDef& f) {
    switch (t.op) {
    case JoinTest::contains: return detail::bind_text(s, param, t.value.text());
    case JoinTest::equal_capitals: return detail::bind_text(s, param, text::rtrim(t.value.text()));
    case JoinTest::trimmed_equal:
    case JoinTest::trimmed_not_equal:
        return detail::bind_text(s, param, text::trim_view(t.value.kind() == Value::Kind::Text ? t.value.text() : ""));
    case JoinTest::at_least:
    case JoinTest::at_most: break;
    }
    if (f.type == FieldType::Date) {
        const Date d = t.value.kind() == Value::Kind::Date ? t.value.date() : Date();
        sqlite3_bind_int64(s, param, detail::stored_number(f, Value(d)));
        return;
    }
    const bool number = t.value.kind() == Value::Kind::Number || t.value.kind() == Value::Kind::Integer;
    const Decimal v = number ? t.value.number() : Decimal(0);
    const int places = f.type == FieldType::Number ? f.decimals : 0;
    int64_t n = 0;
    try {
        n = v.scaled_int64(places);
        const Decimal stored = Decimal::from_scaled(n, places);
        if (t.op == JoinTest::at_least && stored < v) ++n;
        if (t.op == JoinTest::at_most && v < stored) --n;
    } catch (const std::overflow_error&) {
        // Beyond every number the field can store.
        n = v.is_negative() ? INT64_MIN : INT64_MAX;
    }
    sqlite3_bind_int64(s, param, n);
}

}  // namespace

void Cursor::scan_range_joined(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                               int key_order, Cursor& other, int other_order,
                               const std::vector<std::string_view>& other_fields,
                               const std::function<bool(const StoredRow&, const StoredRow*)>& fn) {
    scan_range_joined(from, to, fields, key_order, other, other_order, other_fields, {}, fn);
}

void Cursor::scan_range_joined(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                               int key_order, Cursor& other, int other_order,
                               const std::vector<std::string_view>& other_fields, const std::vector<JoinTest>& where,
                               const std::function<bool(const StoredRow&, const StoredRow*)>& fn) {
    if (order_ == 0) throw DbError(err_key_expression, "No index order is set for " + alias_);
    if (&other.db_ != &db_ || &other == this)
        throw DbError(err_key_expression, other.alias_ + " is not another table of the database of " + alias_);
    if (key_order < 1 || key_order > order_count() || other_order < 1 || other_order > other.order_count())
        throw DbError(err_key_expression, "No such index order for " + alias_ + " and " + other.alias_);
    if (db_.orders_deferred(def_.code)) db_.restore_orders(def_.code);
    if (db_.orders_deferred(other.def_.code)) db_.restore_orders(other.def_.code);
    const std::string above = prefix_end(to);
    const bool bounded = !above.empty();
    const JoinRead& read = joined_read(bounded, fields, key_order, other, other_order, other_fields, where);
    detail::Stmt s(read.stmt);
    detail::bind_key(s, 1, from);
    if (bounded) detail::bind_key(s, 2, above);
    for (size_t k = 0; k < where.size(); ++k) bind_join_test(s, static_cast<int>(k) + 3, where[k], *read.test_defs[k]);
    const int match_at = static_cast<int>(read.defs.size()) + 1;
    const StoredRow row(s, read.defs), match(s, read.other_defs, match_at);
    while (s.step())
        if (!fn(row, sqlite3_column_type(s, match_at) == SQLITE_NULL ? nullptr : &match)) return;
}

namespace {

// The texts of the joined reads made on a connection, by their shapes: a work area opened
// for one read finds its statement in the pool by the text without making it again.
struct JoinTexts {
    std::vector<std::pair<detail::JoinShape, std::string>> kept;
};

}  // namespace

const Cursor::JoinRead& Cursor::joined_read(bool bounded, const std::vector<std::string_view>& fields, int key_order,
                                            const Cursor& other, int other_order,
                                            const std::vector<std::string_view>& other_fields,
                                            const std::vector<JoinTest>& where) {
    detail::JoinShape shape{&def_, &other.def_, (*key_sql_)[order_ - 1], (*key_sql_)[key_order - 1],
                            (*other.key_sql_)[other_order - 1], order_, key_order, other_order, bounded,
                            {fields.begin(), fields.end()}, {other_fields.begin(), other_fields.end()}, {}};
    // Each test is checked against its field and value at every read.
    std::vector<const FieldDef*> test_defs;
    test_defs.reserve(where.size());
    shape.tests.reserve(where.size());
    for (const JoinTest& w : where) {
        test_defs.push_back(&join_test_field(w, w.of_match ? other.def_ : def_));
        shape.tests.push_back({w.of_match, std::string(w.field), w.op, join_test_form(w)});
    }
    JoinRead& read = kept_read(joins_, [&](const JoinRead& r) { return r.shape == shape; }, [&] {
        auto r = std::make_unique<JoinRead>();
        for (std::string_view f : fields) r->defs.push_back(&field_named(f));
        for (std::string_view f : other_fields) r->other_defs.push_back(&other.field_named(f));
        auto& texts = db_.state<JoinTexts>().kept;
        auto text = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == shape; });
        if (text == texts.end()) text = texts.insert(texts.end(), {shape, joined_read_sql(shape, other, test_defs)});
        r->stmt = prepare_kept(db_.handle(), pool_.get(), text->second);
        r->shape = std::move(shape);
        return r;
    });
    read.test_defs = std::move(test_defs);
    return read;
}

std::string Cursor::joined_read_sql(const detail::JoinShape& shape, const Cursor& other,
                                    const std::vector<const FieldDef*>& test_defs) const {
    // The record's own fields, then its match's record number and fields; both tables'
    // columns named by their table. Each record's key in `key_order` is made by the key
    // function of that order, so it equals the match's key in the match's order byte for
    // byte, and the match is found through that order's index.
    const std::string a = quote(def_.code), b = quote(other.def_.code);
    std::vector<const FieldDef*> defs;
    const auto columns = [&](const Cursor& c, const std::vector<std::string>& names) {
        const std::vector<std::string_view> views(names.begin(), names.end());
        return c.columns_of(views, defs);
    };
    std::string sql = "SELECT " + a + "._recno" + qualified(columns(*this, shape.fields), def_, a) + "," + b +
                      "._recno" + qualified(columns(other, shape.other_fields), other.def_, b);
    const std::string kc = qualified(shape.read_key, def_, a);
    sql += " FROM " + a + " LEFT JOIN " + b + " ON " + qualified(shape.other_key, other.def_, b) + "=" +
           qualified(shape.own_key, def_, a) + " AND " +
           qualified(live_in_order(other.def_, shape.other_order), other.def_, b) + " WHERE " +
           qualified(live_in_order(def_, shape.order), def_, a) + " AND " + kc + ">=?1" +
           (shape.bounded ? " AND " + kc + "<?2" : "");
    // The tests hold of a record with a match; one without comes as it stands.
    std::string held;
    for (size_t k = 0; k < shape.tests.size(); ++k) {
        const detail::JoinShape::Test& t = shape.tests[k];
        held += (k ? " AND " : "") + join_test_sql(static_cast<JoinTest::Op>(t.op), t.form, *test_defs[k],
                                                   t.of_match ? b : a, static_cast<int>(k) + 3);
    }
    if (!held.empty()) sql += " AND (" + b + "._recno IS NULL OR (" + held + "))";
    return sql + " ORDER BY " + kc + "," + a + "._recno," + b + "._recno";
}

void Cursor::scan_range_stored(std::string_view from, std::string_view to, const std::vector<std::string_view>& fields,
                               const std::vector<FieldTest>& where, const std::function<bool(const StoredRow&)>& fn,
                               bool falling) {
    const RangeRead& range = bound_range(from, to, fields, where, falling);
    detail::Stmt s(range.stmt);
    const StoredRow row(s, range.defs);
    while (s.step())
        if (!fn(row)) return;
}

void Cursor::read_keys_stored(const std::vector<std::string>& keys, const std::vector<std::string_view>& fields,
                              const std::function<bool(const StoredRow&)>& fn) {
    std::vector<std::string_view> sorted;
    const RangeRead* keyed = keys_read(keys, fields, sorted);
    if (!keyed) return;
    detail::Stmt s(keyed->stmt);
    const detail::KeyList list{sorted.data(), sorted.size()};
    if (sorted.size() == 1) detail::bind_key(s, 1, sorted.front());
    else detail::bind_key_list(s, 1, &list);
    const StoredRow row(s, keyed->defs);
    while (s.step())
        if (!fn(row)) return;
}

void Cursor::scan_storage_stored(const std::vector<std::string_view>& fields,
                                 const std::function<bool(const StoredRow&)>& fn, int64_t from) {
    std::vector<const FieldDef*> defs;
    detail::Stmt s = db_.statements().get(storage_read_sql(fields, defs, from));
    if (from > 1) sqlite3_bind_int64(s, 1, from);
    const StoredRow row(s, defs);
    while (s.step())
        if (!fn(row)) return;
}

int64_t Cursor::delete_each_at(const std::vector<int64_t>& recnos) {
    if (recnos.empty()) return 0;
    placed(true);
    db_.will_write(def_.code);
    const std::string sql =
        "UPDATE " + quote(def_.code) + " SET _del=1 WHERE _recno IN (SELECT value FROM json_each(?)) AND _del=0";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        detail::fail(db_.handle(), "cannot prepare (" + sql.substr(0, 80) + ")");
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> kept(raw, sqlite3_finalize);
    std::string list = "[";
    for (int64_t r : recnos) list += (list.size() > 1 ? "," : "") + std::to_string(r);
    list += "]";
    sqlite3_bind_text(raw, 1, list.data(), static_cast<int>(list.size()), SQLITE_STATIC);
    {
        detail::Stmt s(raw);
        s.step();
    }
    const int64_t marked = sqlite3_changes(db_.handle());
    wrote();
    *table_deletions_ += static_cast<uint64_t>(marked);
    if (!eof_ && recno_ != 0 && std::find(recnos.begin(), recnos.end(), recno_) != recnos.end()) deleted_ = true;
    return marked;
}

const Cursor::RangeRead& Cursor::list_read(const char* tag, const std::vector<std::string_view>& fields,
                                           const std::function<std::string(const std::string& columns)>& sql_of) {
    const auto same_shape = [&](const RangeRead& r) {
        return r.order == order_ && r.tests.size() == 1 && r.tests.front().first == tag &&
               r.fields.size() == fields.size() && std::equal(r.fields.begin(), r.fields.end(), fields.begin());
    };
    return kept_read(ranges_, same_shape, [&] {
        RangeRead r{order_, false, false, {fields.begin(), fields.end()}, {}, {}, {}, nullptr};
        r.tests.assign(1, {std::string(tag), FieldTest::equal});
        const std::string columns = columns_of(fields, r.defs);
        r.stmt = prepare_kept(db_.handle(), pool_.get(), sql_of(columns));
        return std::make_unique<RangeRead>(std::move(r));
    });
}

void Cursor::read_landings_fields(const std::vector<std::string>& keys, const std::vector<std::string_view>& fields,
                                  const std::function<bool(std::string_view, const std::vector<Value>&)>& fn) {
    if (order_ == 0) throw DbError(err_key_expression, "No index order is set for " + alias_);
    std::vector<std::string_view> sorted(keys.begin(), keys.end());
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.empty()) {
        std::vector<const FieldDef*> defs;
        columns_of(fields, defs);  // an unknown field is refused all the same
        return;
    }
    if (db_.orders_deferred(def_.code)) db_.restore_orders(def_.code);
    // The list leads; each key's landing is found as a seek finds it (the index's first
    // entry not below the key) and its record read by number.
    const RangeRead& read = list_read(" landing", fields, [&](const std::string& columns) {
        const std::string kc = key_col();
        return "SELECT _recno" + columns + "," + detail::key_list_column + " FROM " + detail::key_list_table +
               "(?1) CROSS JOIN " + quote(def_.code) + " WHERE _recno=(SELECT _recno FROM " + quote(def_.code) +
               " WHERE " + live_in_order(def_, order_) + " AND " + kc + ">=" + detail::key_list_column + " ORDER BY " +
               kc + ",_recno LIMIT 1)";
    });
    detail::Stmt s(read.stmt);
    const detail::KeyList list{sorted.data(), sorted.size()};
    detail::bind_key_list(s, 1, &list);
    const int key_at = static_cast<int>(fields.size()) + 1;
    std::vector<Value> values(fields.size());
    while (s.step()) {
        for (size_t i = 0; i < values.size(); ++i)
            detail::read_field_into(s, static_cast<int>(i) + 1, *read.defs[i], values[i]);
        const auto* at = static_cast<const char*>(sqlite3_column_blob(s, key_at));
        const std::string_view key(at ? at : "", static_cast<size_t>(sqlite3_column_bytes(s, key_at)));
        if (!fn(key, values)) return;
    }
}


namespace {

// _prefix_end(key): the least key above every key that begins with key (prefix_end),
// for the upper bound of a prefix inside a query; made known to a connection the first
// time a read needs it.
constexpr const char* prefix_end_function = "_prefix_end";

void prefix_end_sql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* at = static_cast<const char*>(sqlite3_value_blob(argv[0]));
    const std::string end = prefix_end(std::string_view(at ? at : "", static_cast<size_t>(sqlite3_value_bytes(argv[0]))));
    sqlite3_result_text(ctx, end.data(), static_cast<int>(end.size()), SQLITE_TRANSIENT);
}

void ensure_prefix_end(sqlite3* db) {
    const std::string probe = std::string("SELECT ") + prefix_end_function + "(x'00')";
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db, probe.c_str(), -1, &s, nullptr);
    sqlite3_finalize(s);
    if (rc == SQLITE_OK) return;
    if (sqlite3_create_function_v2(db, prefix_end_function, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, prefix_end_sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(err_key_expression, std::string("Cannot register ") + prefix_end_function + ": " + sqlite3_errmsg(db));
}

}  // namespace

void Cursor::scan_prefixes_fields(const std::vector<std::string>& prefixes, const std::vector<std::string_view>& fields,
                                  const std::function<bool(int64_t, const std::vector<Value>&)>& fn) {
    std::vector<Value> values(fields.size());
    scan_prefixes_stored(prefixes, fields, [&](const StoredRow& row) {
        for (size_t i = 0; i < row.defs_.size(); ++i)
            detail::read_field_into(row.s_, row.base_ + static_cast<int>(i) + 1, *row.defs_[i], values[i]);
        return fn(row.recno(), values);
    });
}

void Cursor::scan_prefixes_stored(const std::vector<std::string>& prefixes, const std::vector<std::string_view>& fields,
                                  const std::function<bool(const StoredRow& row)>& fn) {
    if (order_ == 0) throw DbError(err_key_expression, "No index order is set for " + alias_);
    // In rising order, a prefix that begins with an earlier one dropped: what is left are
    // ranges that do not meet, in rising keys, so each record comes once and in key order.
    std::vector<std::string_view> sorted(prefixes.begin(), prefixes.end());
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
    std::vector<std::string_view> ranges;
    for (std::string_view p : sorted)
        if (ranges.empty() || p.substr(0, ranges.back().size()) != ranges.back()) ranges.push_back(p);
    // A prefix with nothing above it (blank, or all bytes 0xFF) reaches the last key; it is
    // the last range and is read as a range read reads it.
    std::string_view open_ended;
    const bool has_open = !ranges.empty() && prefix_end(ranges.back()).empty();
    if (has_open) {
        open_ended = ranges.back();
        ranges.pop_back();
    }
    if (ranges.empty()) {
        if (has_open) scan_range_stored(open_ended, open_ended, fields, {}, fn);
        else {
            std::vector<const FieldDef*> defs;
            columns_of(fields, defs);  // an unknown field is refused all the same
        }
        return;
    }
    if (db_.orders_deferred(def_.code)) db_.restore_orders(def_.code);
    // The list leads (CROSS JOIN keeps it the outer loop); each prefix is one range of the
    // order's index, its records in the index's order, by record number.
    const RangeRead& read = list_read(" prefixes", fields, [&](const std::string& columns) {
        ensure_prefix_end(db_.handle());
        const std::string kc = key_col();
        return "SELECT _recno" + columns + " FROM " + detail::key_list_table + "(?1) CROSS JOIN " + quote(def_.code) +
               " WHERE " + kc + ">=" + detail::key_list_column + " AND " + kc + "<" + prefix_end_function + "(" +
               detail::key_list_column + ") AND " + live_in_order(def_, order_);
    });
    {
        detail::Stmt s(read.stmt);
        const detail::KeyList list{ranges.data(), ranges.size()};
        detail::bind_key_list(s, 1, &list);
        const StoredRow row(s, read.defs);
        while (s.step())
            if (!fn(row)) return;
    }
    if (has_open) scan_range_stored(open_ended, open_ended, fields, {}, fn);
}

void Cursor::scan_prefix_spans_stored(const std::vector<std::string_view>& prefixes, std::string_view from,
                                      std::string_view to, const std::vector<std::string_view>& fields,
                                      const std::function<bool(size_t which, const StoredRow& row)>& fn) {
    if (order_ == 0) throw DbError(err_key_expression, "No index order is set for " + alias_);
    // The end of each span is its prefix followed by the end of `to`, unless `to` has
    // nothing above it (blank, or all bytes 0xFF): then each span is read as a range read
    // reads it.
    const std::string above = prefix_end(to);
    if (above.empty() || prefixes.empty()) {
        std::vector<const FieldDef*> defs;
        columns_of(fields, defs);  // an unknown field is refused all the same
        std::string lo, hi;
        for (size_t k = 0; k < prefixes.size(); ++k) {
            lo.assign(prefixes[k]).append(from);
            hi.assign(prefixes[k]).append(to);
            bool more = true;
            scan_range_stored(lo, hi, fields, {}, [&](const StoredRow& row) { return more = fn(k, row); });
            if (!more) return;
        }
        return;
    }
    if (db_.orders_deferred(def_.code)) db_.restore_orders(def_.code);
    // The list leads (CROSS JOIN keeps it the outer loop), its place in the list read after
    // the fields; each prefix is one range of the order's index, its records in the index's
    // order, by record number.
    const RangeRead& read = list_read(" prefix spans", fields, [&](const std::string& columns) {
        const std::string kc = key_col(), list = detail::key_list_column;
        return "SELECT _recno" + columns + "," + detail::key_list_table + ".rowid FROM " + detail::key_list_table +
               "(?1) CROSS JOIN " + quote(def_.code) + " WHERE " + kc + ">=" + list + "||?2 AND " + kc + "<" + list +
               "||?3 AND " + live_in_order(def_, order_);
    });
    detail::Stmt s(read.stmt);
    const detail::KeyList keys{prefixes.data(), prefixes.size()};
    detail::bind_key_list(s, 1, &keys);
    detail::bind_key(s, 2, from);
    detail::bind_key(s, 3, above);
    const StoredRow row(s, read.defs);
    const int place = static_cast<int>(read.defs.size()) + 1;
    while (s.step())
        if (!fn(static_cast<size_t>(sqlite3_column_int64(s, place) - 1), row)) return;
}

}  // namespace acc::db
