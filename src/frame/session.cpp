// Session state and the global error handler's core.
#include "frame/session.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>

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

// The workstation's name as a part of a folder name: letters, digits, '.' and '-' kept.
std::string host_part() {
    std::string out;
    for (unsigned char c : workstation()) out += std::isalnum(c) || c == '.' || c == '-' ? static_cast<char>(c) : '_';
    return out.empty() ? "_" : out;
}

// Sessions made in this process, numbering their scratch folders.
std::atomic<int> sessions_made{0};

// The process id of a scratch folder's name "scratch-<host>-<pid>-<n>" of this host; 0 when
// the name is not one.
pid_t scratch_owner(const std::string& name, const std::string& host) {
    const std::string head = "scratch-" + host + "-";
    if (!name.starts_with(head)) return 0;
    const std::string rest = name.substr(head.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; }))
        return 0;
    try {
        return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    } catch (...) {
        return 0;
    }
}

// Removes the scratch folders this computer's runs that have ended left in the temp folder
// (a run that ended normally or was killed): a live process keeps its own.
void sweep_scratch_folders(const std::string& temp, const std::string& host) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(temp, ec)) {
        const pid_t pid = scratch_owner(e.path().filename().string(), host);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive (or not ours to ask)
        std::error_code rm;
        fs::remove_all(e.path(), rm);
    }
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
                                   scratch_folder()};
}

// The run's own scratch folder, named by the workstation, the process and the session, so
// that no two runs share one (two programs on one computer, two computers on one temp
// folder). Made fresh when a session first takes it: what a run with the same name left
// (a process number used again) is removed, and so are the folders of this computer's
// runs that have ended.
const std::string& Session::scratch_folder() {
    if (program.reptemp_path.empty()) {
        scratch_.clear();
        scratch_temp_.clear();
        return scratch_;
    }
    if (scratch_temp_ == program.reptemp_path && !scratch_.empty()) return scratch_;
    if (!scratch_number_) scratch_number_ = ++sessions_made;
    const std::string host = host_part();
    const std::filesystem::path temp(program.reptemp_path);
    scratch_temp_ = program.reptemp_path;
    scratch_ = (temp / ("scratch-" + host + "-" + std::to_string(::getpid()) + "-" + std::to_string(scratch_number_)))
                   .string();
    std::error_code ec;
    if (!db_env.is_open(scratch_)) std::filesystem::remove_all(scratch_, ec);
    sweep_scratch_folders(temp.string(), host);
    return scratch_;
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
