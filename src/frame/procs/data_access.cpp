// Table opening, record locks, warnings and event lines for every window and procedure.
#include "frame/procs/data_access.h"

#include "frame/session.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"

namespace acc::frame {

int open_data(Ctx c, std::string_view code) {
    try {
        c.data.open(code);
        return 0;
    } catch (const db::DbError& e) {
        c.app.error_handler(e.number(), e.what(), std::string(c.prog.empty() ? "open_data" : c.prog), 0);
        return e.number();
    }
}

void close_data(Ctx c, std::string_view code) { c.data.close(code); }

std::string check_open(Ctx c, std::string_view code) {
    if (c.data.is_open(code)) return {};
    return open_data(c, code) == 0 ? std::string(code) : std::string();
}

void check_close(Ctx c, const std::string& handle) {
    if (!handle.empty()) c.data.close(handle);
}

bool rec_lock(Ctx c, std::optional<std::string> message, bool wait) {
    db::Cursor* cur = c.data.selected();
    if (!cur) throw db::DbError(db::err_not_open, "No table is selected");
    if (!message) return cur->lock_record();
    if (!wait) {
        if (cur->lock_record()) return true;
        c.app.message_box(*message, "Record locked", forms::Icon::Exclamation);
        return false;
    }
    bool told = false;
    return cur->lock_record_wait([&] {
        if (!told) {
            // Said once; the wait then goes on while window events are let through.
            c.app.message_box(*message, "Record locked", forms::Icon::Information);
            told = true;
        }
        c.app.process_events();
        return true;
    });
}

void warning(Ctx c, const std::string& text) {
    if (c.app.display_warning) c.app.message_box(text, "Warning", forms::Icon::Exclamation);
    try {
        declare_frame_tables();
        auto& env = c.app.environment();
        db::Database& db = env.database(db::Folder::Data);
        const db::TableDef& def = db::Layouts::instance().get("warning");
        if (!db.has_table("warning")) db.create_table(def, env.date_format);
        db::DataSession ds(env);
        db::Cursor& w = ds.open("warning");
        DateTime now = DateTime::now();
        w.append({{"w_date", now.date()},
                  {"w_time", now.time_text().substr(0, 5)},
                  {"w_user", text::left(c.app.user_who, 6)},
                  {"w_ledger", text::left(c.app.app_ledger, 8)},
                  {"w_prog", text::left(c.prog, 60)},
                  {"w_msg", text}});
    } catch (const std::exception& e) {
        c.app.error_handler(db::err_storage, std::string("warning not logged: ") + e.what(), "warning", 0);
    }
}

std::string add_log(const Session& s, const std::string& memo, std::string_view text) {
    DateTime now = DateTime::now();
    return memo + now.date().dtoc(s.date_format()) + " " + now.time_text().substr(0, 5) + " " +
           text::rtrim(s.user_who) + " " + std::string(text) + "\r\n";
}

void record_error(Session& s, const std::string& text, const std::string& procedure) {
    // Recorded, not shown; the caller goes on with a default value, so the error
    // state it may be testing is left alone.
    s.log_error(1098, text, procedure, 0, "Recorded");
}

}  // namespace acc::frame
