// Session state and the global error handler's core.
#include "frame/session.h"

#include <unistd.h>

#include <algorithm>

#include <sys/utsname.h>

#include "frame/procs/data_access.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
// Number recorded for an error that carries no number of its own.
constexpr int err_program = 1098;

std::string workstation() {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

std::string os_version() {
    struct utsname u {};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}
}  // namespace

GraphArrays::GraphArrays() {
    // Every line starts 1 pixel wide and solid.
    for (int s = 1; s <= max_series; ++s) graph_line(s, 1) = graph_line(s, 2) = Value(1);
}

Session::Session(forms::UiServices& ui, forms::Registry& registry, db::Folders folders)
    : SessionBase(std::move(folders)),
      forms::Runtime(SessionBase::db_env, ui, registry),
      company_(std::make_shared<const CompanyContext>()) {
    declare_frame_tables();
    set_error_hook([this](const std::exception& e, const std::string& where) {
        int number = err_program;
        if (auto d = dynamic_cast<const db::DbError*>(&e)) number = d->number();
        error_handler(number, e.what(), where, 0);
    });
}

Session::~Session() { release_all(); }

Session& Session::of(forms::Form& f) { return of(f.runtime()); }

Book Session::book(db::DataSession& data, std::string_view prog) {
    return Book{company_, data, *this, book_state, user.who, &program.clock,
                number_formats(), prog, user.basic};
}

void Session::tell(const std::string& text, const std::string& title, Tone tone) {
    const forms::Icon icon = tone == Tone::stop          ? forms::Icon::Stop
                             : tone == Tone::exclamation ? forms::Icon::Exclamation
                                                         : forms::Icon::Information;
    message_box(text, title, icon);
}

std::string Session::table_description(std::string_view alias) const {
    for (size_t i = 0; i < program.data_file.size() && i < program.data_desc.size(); ++i)
        if (text::trim(program.data_file[i]) == alias) return text::trim(program.data_desc[i]);
    return {};
}

Ctx::operator Book() const { return app.book(data, prog); }

void Session::apply_folders() {
    db_env.folders() = db::Folders{program.system_path, company_->app_data_path, company_->app_report_path,
                                   program.reptemp_path.empty() ? std::string() : program.reptemp_path + "scratch-" + workstation()};
}

void Session::install_company(std::shared_ptr<const CompanyContext> c) {
    company_ = c ? std::move(c) : std::make_shared<const CompanyContext>();
}

void Session::install_company(CompanyContext c) { install_company(std::make_shared<const CompanyContext>(std::move(c))); }

bool Session::refresh_company() {
    if (!company_open()) return false;
    try {
        auto next = read_company_context(*this, company_->app_ledger);
        if (!next) return false;
        company_ = std::move(next);
        return true;
    } catch (const db::DbError& e) {
        error_handler(e.number(), e.what(), "refresh_company");
        return false;
    }
}

void Session::apply_regional() { db_env.date_format = date_format(); }

void Session::error_handler(int number, const std::string& message, const std::string& program, int line) {
    errors.last_number = number;
    errors.last_message = message;
    errors.last_program = program;
    errors.last_line = line;
    bool ignored = std::find(errors.ignored.begin(), errors.ignored.end(), number) != errors.ignored.end();
    bool show = errors.shown && !errors.active && !ignored && errors.dialog;
    int answer = show ? errors.dialog(number, message, program, line) : 0;
    static const char* names[] = {"", "", "", "Abort", "Retry", "Ignore", "", "", "Ignore All"};
    log_error(number, message, program, line, answer >= 3 && answer <= 8 ? names[answer] : "No dialog");
    if (answer == 8) errors.ignored.push_back(number);
    if (answer == 3 && errors.on_abort) errors.on_abort();
}

void Session::log_error(int number, const std::string& message, const std::string& program, int line,
                        const std::string& response) {
    // The log must never raise an error of its own: a failure to write it is dropped.
    if (db_env.folders().system.empty()) return;
    try {
        db::Database& db = db_env.database(db::Folder::System);
        const db::TableDef& def = db::Layouts::instance().get("log_er");
        if (!db.has_table("log_er")) db.create_table(def, db_env.date_format);
        db::DataSession ds(db_env);
        db::Cursor& c = ds.open("log_er");
        auto fit = [&](const std::string& field, const std::string& v) {
            return Value(text::left(v, static_cast<size_t>(def.field(field).width)));
        };
        DateTime now = DateTime::now();
        c.append({{"er_date", now.date()},
                  {"er_time", now.time_text()},
                  {"er_user", fit("er_user", user.who)},
                  {"er_resp", fit("er_resp", response)},
                  {"er_emsg", fit("er_emsg", message)},
                  {"er_vern", fit("er_vern", this->program.version)},
                  {"er_enum", Decimal(number)},
                  {"er_prg1", fit("er_prg1", program)},
                  {"er_line", Decimal(line % 100000)},
                  {"er_prg2", fit("er_prg2", "n/a")},
                  {"er_winv", fit("er_winv", os_version())},
                  {"er_sys0", fit("er_sys0", workstation())}});
    } catch (...) {
    }
}

}  // namespace acc::frame
