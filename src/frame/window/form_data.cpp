// The session window table with its store `sys_uf`, and the option log `log_uf` /
// `log_ud` of traced users.
#include "frame/window/form_data.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <iterator>
#include <vector>

#include "frame/procs/unique_records.h"
#include "frame/session.h"
#include "data/tables.h"
#include "platform/db/database.h"
#include "platform/db/layout.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Growing by a thousand rows at a time keeps the resizing of the two stores in append_row rare.
constexpr size_t table_growth = 1000;
// Used by trace_form_close when the clock reads less at closing than at opening. A window opened
// at second 86100 and closed at second 300 stayed open 300 + 86400 - 86100 = 600 seconds.
constexpr int secs_per_day = 86400;

// The frame's own system tables are made when first needed.
void ensure_table(Session& s, const std::string& code) {
    const db::TableDef& def = db::Layouts::instance().get(code);
    db::Database& db = s.environment().database(def.folder);
    if (!db.has_table(code)) db.create_table(def, s.environment().date_format);
}

// Padding to six characters keeps one user's keys apart from those of a longer name: "AB" becomes
// "AB" and four blanks, which does not match the start of "ABC". save_form_data builds its keys
// the same way, so load_form_data finds what was saved.
std::string user_key(const Session& s) { return text::pad_right(text::trim(s.user.who), 6); }

// Appends a row to the session window table (growing it when full); returns its row.
int append_row(Session& s, const std::string& name) {
    // Starting with no rows, the table grows to 1000 and the new entry takes row 1. The names are
    // then resized to the table's row count, so one row number is valid in both stores.
    if (static_cast<size_t>(s.display.form_data_top) >= s.display.form_data.rows() ||
        s.display.form_name.size() < s.display.form_data.rows())
        s.display.form_data.dimension(s.display.form_data.rows() + table_growth, 7);
    s.display.form_name.resize(s.display.form_data.rows());
    // Rows count from 1 in the table but from 0 in the names, so row r has its name at r - 1.
    int row = ++s.display.form_data_top;
    s.display.form_name[row - 1] = name;
    return row;
}

// First and last opening start out equal, with a count of 1. Later openings go through
// setup_form_data, which moves only the last opening and the count.
int new_row_now(Session& s, const forms::Form& form) {
    DateTime now = s.now();
    int r = append_row(s, text::trim(form.name()));
    auto& d = s.display.form_data;
    d(r, 1) = Value(form.height());
    d(r, 2) = Value(form.width());
    d(r, 3) = Value(now.date());
    d(r, 4) = Value(now.time_text());
    d(r, 5) = Value(now.date());
    d(r, 6) = Value(now.time_text());
    d(r, 7) = Value(1);
    return r;
}

int64_t whole(const Decimal& d) { return static_cast<int64_t>(d.round(0).to_int64()); }

// A null cell counts as 0, which restore_form_size takes as no remembered size.
int64_t cell_int(const Value& v) { return v.is_null() ? 0 : whole(v.number()); }

Date cell_date(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }


}  // namespace

// ---- Session window table

int form_data_row(const Session& s, std::string_view name) {
    // Only rows up to form_data_top are searched, because a reload resets that number without
    // clearing the names stored beyond it.
    std::string n = text::trim(name);
    for (int r = 1; r <= s.display.form_data_top; ++r)
        if (s.display.form_name[r - 1] == n) return r;
    return 0;
}

void load_form_data(Session& s) {
    // Reset before the option is tested, so a user without the option does not inherit the rows of
    // an earlier login.
    s.display.form_data_top = 0;
    if (!s.user.form_data) return;
    ensure_table(s, "sys_uf");
    db::DataSession ds(s.environment());
    db::Cursor& uf = ds.open("sys_uf");
    uf.scan(user_key(s), [&](db::Cursor& c) {
        int r = append_row(s, c.trimmed("uf_form"));
        auto& d = s.display.form_data;
        d(r, 1) = Value(whole(c.number("uf_height")));
        d(r, 2) = Value(whole(c.number("uf_width")));
        d(r, 3) = Value(c.date("uf_ldate"));
        d(r, 4) = Value(c.text("uf_ltime"));
        d(r, 5) = Value(c.date("uf_fdate"));
        d(r, 6) = Value(c.text("uf_ftime"));
        d(r, 7) = Value(whole(c.number("uf_count")));
        return true;
    });
}

// For a known window the stored size is left alone. The window still has its design size here, and
// writing that would lose the size that restore_form_size is to give back.
void setup_form_data(forms::Form& form) {
    Session& s = Session::of(form);
    int r = form_data_row(s, form.name());
    if (r == 0) {
        new_row_now(s, form);
        return;
    }
    DateTime now = s.now();
    auto& d = s.display.form_data;
    d(r, 3) = Value(now.date());
    d(r, 4) = Value(now.time_text());
    d(r, 7) = Value(cell_int(d(r, 7)) + 1);
}

void restore_form_size(forms::Form& form) {
    Session& s = Session::of(form);
    int r = form_data_row(s, form.name());
    if (r == 0) return;
    // A negative limit means there is none. The lower limit is applied last and so wins over the
    // upper. With limits 200 and 600, 900 becomes 600 and 100 becomes 200; with an upper limit of
    // -1, 900 stays.
    auto fit = [](int64_t v, int lo, int hi) {
        if (hi >= 0 && v > hi) v = hi;
        if (lo >= 0 && v < lo) v = lo;
        return static_cast<int>(v);
    };
    int64_t h = cell_int(s.display.form_data(r, 1)), w = cell_int(s.display.form_data(r, 2));
    if (h > 0) form.set_height(fit(h, form.min_height(), form.max_height()));
    if (w > 0) form.set_width(fit(w, form.min_width(), form.max_width()));
}

// A window without a row gets a complete new one, which already holds the present size, so nothing
// is left to write after it.
void record_form_size(forms::Form& form) {
    Session& s = Session::of(form);
    int r = form_data_row(s, form.name());
    if (r == 0) {
        new_row_now(s, form);
        return;
    }
    s.display.form_data(r, 1) = Value(form.height());
    s.display.form_data(r, 2) = Value(form.width());
}

void save_form_data(Session& s) {
    if (!s.user.form_data) return;
    ensure_table(s, "sys_uf");
    db::DataSession ds(s.environment());
    db::Cursor& uf = ds.open("sys_uf");
    const std::string who = user_key(s);
    for (int r = 1; r <= s.display.form_data_top; ++r) {
        const std::string& name = s.display.form_name[r - 1];
        // The key is the padded user name followed by the window name, the same two values that go
        // into the record's fields.
        append_unique(uf, who + name, {{"uf_who", Value(who)}, {"uf_form", Value(name)}});
        // While the lock is held elsewhere, the callback lets pending window events be processed
        // and returns true to go on waiting.
        if (!uf.lock_record_wait([&] {
                s.process_events();
                return true;
            }))
            continue;  // the record went away meanwhile
        const auto& d = s.display.form_data;
        // The cells pass through the helpers so that a null number is stored as 0 and a cell
        // without a date as a default date.
        uf.replace({{"uf_height", Value(cell_int(d(r, 1)))},
                    {"uf_width", Value(cell_int(d(r, 2)))},
                    {"uf_ldate", Value(cell_date(d(r, 3)))},
                    {"uf_ltime", Value(text_of(d(r, 4)))},
                    {"uf_fdate", Value(cell_date(d(r, 5)))},
                    {"uf_ftime", Value(text_of(d(r, 6)))},
                    {"uf_count", Value(cell_int(d(r, 7)))}});
        uf.unlock_record();
    }
}

// ---- Option log

bool traced_form_name(std::string_view name) {
    // The test is by prefix on the lower-case name, so a short entry shuts out a whole family:
    // "find" covers "Find_Item" as well as "findings". A new window whose name begins like an
    // entry is not traced either.
    std::string n = text::lower(name);
    for (const char* p : {"accounts", "gw_find", "app_background", "app_busy", "app_c", "app_help", "app_print",
                          "find", "setup_dev", "setup_layout_f", "setup_layout_html_", "app_report_view"})
        if (n.starts_with(p)) return false;
    return true;
}

void trace_form_open(forms::Form& form) {
    Session& s = Session::of(form);
    if (!s.user.trace || text::trim(s.company().app_ledger).empty()) return;
    if (text::trim(form.caption()).empty() || !traced_form_name(form.name())) return;
    db::DataSession& ds = form.session();
    // The tables are opened in the window's own data session, where trace_form_close and
    // user_update look them up. One that is already open there is kept.
    for (const char* code : {"log_ud", "log_uf"}) {
        if (ds.is_open(code)) continue;
        ensure_table(s, code);
        ds.open(code);
    }
    DateTime now = s.now();
    // A date shown as 05/03/2024, a time of 14:07:09 and handle 42 give "05032024", "140709" and
    // "42" padded to eight, 22 characters together. A longer text would lose characters at its
    // front, so the handle is kept.
    std::string ref = digit_only(now.date().dtoc(DateFormat{s.display.date_format, s.display.mark})) +
                      digit_only(now.time_text()) + text::pad_left(std::to_string(form.handle()), 8);
    // The cursor is expected to stay on this record while the window is open: closing adds the
    // duration to it, and user_update copies its reference.
    ds.get("log_uf").append({{"uf_who", Value(s.user.who)},
                             {"uf_company", Value(text::trim(s.company().app_ledger))},
                             {"uf_form", Value(text::left(form.caption(), 40))},
                             {"uf_date", Value(now.date())},
                             {"uf_time", Value(now.time_text())},
                             {"uf_secs", Value(Decimal(now.seconds()))},
                             {"uf_ref", Value(text::right(ref, 22))}});
}

void trace_form_close(forms::Form& form) {
    Session& s = Session::of(form);
    if (!s.user.trace || !form.shared_session()) return;
    db::DataSession& ds = form.session();
    if (db::Cursor* uf = ds.find("log_uf")) {
        // Without a current record there is nothing to complete, and the table is just closed.
        if (uf->recno() > 0) {
            Decimal now(s.now().seconds());
            Decimal opened = uf->number("uf_secs");
            Decimal dur = now > opened ? now - opened : now + Decimal(secs_per_day) - opened;
            if (uf->lock_record_wait([&] {
                    s.process_events();
                    return true;
                })) {
                uf->replace("uf_dur", Value(dur));
                uf->unlock_record();
            }
        }
        ds.close("log_uf");
    }
    ds.close("log_ud");
}

void user_update(Ctx c, std::string_view data) {
    if (!c.app.user.trace || text::trim(data).empty()) return;
    db::Cursor* ud = c.data.find("log_ud");
    db::Cursor* uf = c.data.find("log_uf");
    // Both tables are open only where trace_form_open opened them, so items from untraced windows
    // end here.
    if (!ud || !uf) return;
    db::Cursor* was = c.data.selected();
    // The caller's selected table is remembered by alias and selected again at the end, so noting
    // an item does not leave the caller on another table.
    std::string was_alias = was ? was->alias() : std::string();
    DateTime now = c.app.now();
    // The copied reference ties the item to the opening of the window it was noted in.
    ud->append({{"ud_ref", Value(uf->text("uf_ref"))},
                {"ud_data", Value(text::left(data, 50))},
                {"ud_date", Value(now.date())},
                {"ud_time", Value(now.time_text())}});
    if (!was_alias.empty() && c.data.is_open(was_alias)) c.data.select(was_alias);
}

// Turns "14:07:09" into "140709". The plain character range keeps the result independent of the
// locale.
std::string digit_only(std::string_view t) {
    std::string out;
    std::copy_if(t.begin(), t.end(), std::back_inserter(out), [](char ch) { return ch >= '0' && ch <= '9'; });
    return out;
}

// ---- Graph scratch tables

std::string unique_name_only_6() {
    // Seeded once per run of the program. The stem is only random, one of 36^6 or about 2.2
    // billion; create_graph_file does the check against existing tables.
    static std::mt19937_64 gen{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string stem(6, '0');
    for (char& ch : stem) ch = digits[gen() % 36];
    return stem;
}

std::string create_graph_file(Ctx c) {
    db::Environment& env = c.app.environment();
    const std::string& folder = env.path_of(db::Folder::Scratch);
    if (folder.empty()) throw db::DbError(db::err_table_missing, "No temp folder is set for the graph tables");
    std::filesystem::create_directories(folder);
    db::Database& scratch = env.database(db::Folder::Scratch);
    std::string name;
    {
        // Named and made under the scratch database's write lock: another program on the
        // workstation cannot take the same name meanwhile.
        db::Transaction tx(scratch);
        do name = "GR" + unique_name_only_6();
        while (scratch.has_table(name));
        scratch.create_table(db::Layouts::instance().declare(data::graph_table_layout(name)), env.date_format);
        tx.commit();
    }
    // The caller's exclusive setting is put back on both ways out. Otherwise a failed open would
    // leave the session opening its later tables exclusively.
    const bool shared = !c.data.exclusive;
    c.data.exclusive = true;
    try {
        c.data.open(name);
    } catch (...) {
        c.data.exclusive = !shared;
        throw;
    }
    c.data.exclusive = !shared;
    return name;
}

}  // namespace acc::frame
