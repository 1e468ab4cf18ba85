// Table opening, record locks, warnings and event lines for every window and procedure.
#include "frame/procs/data_access.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "frame/procs/diary.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/layout.h"
#include "platform/db/session.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"

namespace acc::frame {

int open_data(const Book& c, std::string_view code) {
    try {
        c.data.open(code);
        return 0;
    } catch (const db::DbError& e) {
        c.host.error(e.number(), e.what(), std::string(c.prog.empty() ? "open_data" : c.prog));
        return e.number();
    }
}

void close_data(const Book& c, std::string_view code) { c.data.close(code); }

std::string check_open(const Book& c, std::string_view code) {
    if (c.data.is_open(code)) return {};
    return open_data(c, code) == 0 ? std::string(code) : std::string();
}

void check_close(const Book& c, const std::string& handle) {
    if (!handle.empty()) c.data.close(handle);
}

bool has_table(db::Environment& env, std::string_view code) {
    const db::TableDef* def = db::Layouts::instance().find(code);
    if (!def) return false;
    const std::string& dir = env.path_of(def->folder);
    if (dir.empty()) return false;
    // A folder whose database is open needs no look at the folder: its connection answers.
    std::error_code ec;
    if (!env.is_open(dir) && !std::filesystem::is_directory(dir, ec)) return false;
    return env.database(def->folder).has_table(code);
}

bool has_table(Session& s, std::string_view code) { return has_table(s.environment(), code); }

bool has_table(db::DataSession& ds, std::string_view code) {
    // Open in the session (a window's table, as a document window has them): its folder
    // and its table are there, nothing to look at.
    return ds.is_open(code) || has_table(ds.env(), code);
}

// ---- Borrowed tables.

Borrowed::Borrowed(db::DataSession& data) : data_(data) {
    if (db::Cursor* cur = data_.selected()) selected_ = cur->alias();
}

Borrowed::Borrowed(const Book& c) : Borrowed(c.data) { book_.emplace(c); }

Borrowed::~Borrowed() {
    // The put-backs that read at once, of each database in one read transaction.
    std::vector<std::unique_ptr<db::SharedRead>> reads;
    std::vector<db::Database*> reading;
    try {
        for (auto& k : kept_)
            if (db::Cursor* t = data_.find(k.code)) {
                // Still on its record in its order, with nothing written to the table
                // since, or only through this work area (which keeps its record as it
                // wrote it) and the record still live: the caller's record stands.
                const db::Cursor::Place& p = k.place;
                const uint64_t written = t->database().table_writes(k.code) - k.writes;
                const bool untouched = t->recno() == p.recno && t->order() == p.order &&
                                       t->descending() == p.descending &&
                                       (written == 0 || (written == t->writes() - k.own && !t->deleted()));
                if (untouched) {
                    t->put_back(p, db::Cursor::PutBack::kept);  // what its moves told
                    continue;
                }
                // The record is read when the caller next uses it, unless this connection
                // deleted records of the table meanwhile: the caller's may be one of them.
                if (t->deletions() == k.deletions) {
                    t->put_back(p);
                    continue;
                }
                if (std::find(reading.begin(), reading.end(), &t->database()) == reading.end()) {
                    reading.push_back(&t->database());
                    reads.push_back(std::make_unique<db::SharedRead>(t->database()));
                }
                t->put_back(p, db::Cursor::PutBack::now);
            }
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
            if (data_.is_open(*it)) data_.close(*it);
        if (!selected_.empty() && data_.is_open(selected_)) data_.select(selected_);
    } catch (...) {
        // Putting the caller's work areas back must not throw out of a destructor.
    }
}

db::Cursor* Borrowed::borrowed(std::string_view code) {
    db::Cursor* t = data_.find(code);
    if (!t) return nullptr;
    const bool known = std::find(opened_.begin(), opened_.end(), code) != opened_.end() ||
                       std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.code == code; });
    if (!known) {
        if (kept_.empty()) kept_.reserve(8);  // a procedure borrows a few tables: room made once
        kept_.push_back({std::string(code), t->place(), t->database().table_writes(code), t->writes(), t->deletions()});
    }
    return t;
}

db::Cursor& Borrowed::open(std::string_view code) {
    if (db::Cursor* t = borrowed(code)) return *t;
    if (book_) {
        if (db::Cursor* t = try_open(code)) return *t;
        return data_.get(code);  // not open: throws
    }
    db::Cursor& t = data_.open(code);
    opened_.emplace_back(code);
    return t;
}

db::Cursor* Borrowed::try_open(std::string_view code) {
    if (!book_) throw std::logic_error("Borrowed::try_open needs the caller's Book");
    if (db::Cursor* t = borrowed(code)) return t;
    if (open_data(*book_, code) != 0) return nullptr;
    opened_.emplace_back(code);
    return data_.find(code);
}

int64_t sibling_record(db::Cursor& cur, const db::IndexOrder& by_code, std::string_view code,
                       const db::IndexOrder& by_account, std::string_view account_field, std::string_view account,
                       int direction) {
    cur.set_order(by_code);
    if (!cur.seek_exact(code)) return 0;
    const int64_t here = cur.recno();
    cur.set_order(by_account);
    const bool moved = cur.skip(direction) && !cur.eof() && !cur.bof() && cur.text(account_field) == account;
    const int64_t next = moved ? cur.recno() : 0;
    cur.go(here);
    return next;
}

bool rec_lock(const Book& c, std::optional<std::string> message, bool wait) {
    db::Cursor* cur = c.data.selected();
    if (!cur) throw db::DbError(db::err_not_open, "No table is selected");
    if (!message) return cur->lock_record();
    if (!wait) {
        if (cur->lock_record()) return true;
        c.host.tell(*message, "Record locked", Tone::exclamation);
        return false;
    }
    bool told = false;
    return cur->lock_record_wait([&] {
        if (!told) {
            // Said once; the wait then goes on while window events are let through.
            c.host.tell(*message, "Record locked", Tone::information);
            told = true;
        }
        c.host.breathe();
        return true;
    });
}

void warning(const Book& c, const std::string& text) {
    if (c.host.shows_warnings()) c.host.tell(text, "Warning", Tone::exclamation);
    try {
        declare_frame_tables();
        auto& env = c.environment();
        db::Database& db = env.database(db::Folder::Data);
        const db::TableDef& def = db::Layouts::instance().get("warning");
        if (!db.has_table("warning")) db.create_table(def, env.date_format);
        db::DataSession ds(env);
        db::Cursor& w = ds.open("warning");
        DateTime now = DateTime::now();
        w.append({{"w_date", now.date()},
                  {"w_time", now.time_text().substr(0, 5)},
                  {"w_user", text::left(c.user, 6)},
                  {"w_ledger", text::left(c.company().app_ledger, 8)},
                  {"w_prog", text::left(c.prog, 60)},
                  {"w_msg", text}});
    } catch (const std::exception& e) {
        c.host.error(db::err_storage, std::string("warning not logged: ") + e.what(), "warning");
    }
}

int64_t clear_log(const Book& c, std::string_view table, const std::string& what) {
    int64_t count = 0;
    {
        db::DataSession ds(c.environment());
        ds.exclusive = true;
        db::Cursor& t = ds.open(table);  // refused while another session has it open
        count = t.count();
        db::Transaction tx(t.database());
        t.set_order(db::record_order);
        for (t.go_top(); !t.eof(); t.skip()) t.delete_record();
        t.pack();
        tx.commit();
    }
    diary_event(c, "A", "E", "", what + " log cleared down (" + std::to_string(count) + " messages)", "");
    return count;
}

namespace {
std::string log_line(DateFormat format, const std::string& user, const std::string& memo, std::string_view text) {
    const DateTime now = DateTime::now();
    // The date and minute are written once a minute (a posting run logs many lines in one).
    thread_local struct {
        bool made = false;
        DateTime minute;
        DateFormat format;
        std::string stamp;
    } last;
    const DateTime minute(now.date(), now.seconds() / 60 * 60);
    if (!last.made || minute != last.minute || format.order != last.format.order ||
        format.separator != last.format.separator) {
        last.made = true;
        last.stamp = now.date().dtoc(format) + " " + now.time_text().substr(0, 5) + " ";
        last.minute = minute;
        last.format = format;
    }
    return memo + last.stamp + text::rtrim(user) + " " + std::string(text) + "\r\n";
}
}  // namespace

std::string add_log(const Session& s, const std::string& memo, std::string_view text) {
    return log_line(s.date_format(), s.user.who, memo, text);
}

std::string add_log(const Book& b, const std::string& memo, std::string_view text) {
    return log_line(b.date_format(), b.user, memo, text);
}

void record_error(Session& s, const std::string& text, const std::string& procedure) {
    // Recorded, not shown; the caller goes on with a default value, so the error
    // state it may be testing is left alone.
    s.log_error(1098, text, procedure, 0, "Recorded");
}

}  // namespace acc::frame
