// The start-up steps in their order, and the close-down bookkeeping.
#include "frame/startup/startup.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <fstream>
#include <random>

#include "data/tables_company.h"
#include "frame/procs/data_access.h"
#include "frame/procs/iso_codes.h"
#include "frame/procs/unique_records.h"
#include "frame/startup/company_open.h"
#include "frame/startup/error_dialog.h"
#include "frame/startup/exclusive.h"
#include "frame/startup/exit.h"
#include "frame/startup/reindex_mode.h"
#include "frame/startup/unattended_ui.h"
#include "frame/tools/help_topics.h"
#include "frame/window/busy_bar.h"
#include "frame/procs/settings.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
namespace fs = std::filesystem;

std::string drop_separator(std::string p) {
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

std::string program_folder(const StartOptions& o) {
    std::error_code ec;
    fs::path file = o.program_file.empty() ? fs::read_symlink("/proc/self/exe", ec) : fs::path(o.program_file);
    return drop_separator(fs::absolute(file, ec).parent_path().string());
}

std::string user_data_home(const StartOptions& o) {
    if (!o.data_home.empty()) return drop_separator(o.data_home);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return drop_separator(x);
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share";
}

std::string read_first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return text::trim(line);
}

// The ISO country list of the system folder: the countries and names of the
// operating system's iso-codes data, with the facts that list lacks (EC VAT area, EC
// Sales List code, the country's currency) from the list the program carries, which
// also serves whole when the iso-codes data cannot be read. Each country missing from
// the table is added; a table already filled is left as it is.
void fill_country_table(Session& s) {
    if (!has_table(s, "sys_is")) return;
    std::vector<data::IsoCountry> rows;
    std::vector<IsoCountryName> names = iso_3166_countries();
    std::vector<IsoCurrencyName> currencies = iso_4217_currencies();
    std::map<std::string_view, const data::IsoCountry*> carried;
    for (const data::IsoCountry& c : data::iso_countries()) carried[c.alpha2] = &c;
    std::map<std::string_view, std::string_view> currency_names;
    for (const IsoCurrencyName& c : currencies) currency_names[c.code] = c.name;
    for (const IsoCountryName& n : names) {
        data::IsoCountry row{n.alpha2, n.alpha3, n.name, "", "", "", ""};
        if (auto it = carried.find(n.alpha2); it != carried.end()) {
            row.area = it->second->area;
            row.ecsl2 = it->second->ecsl2;
            row.currency = it->second->currency;
            row.currency_name = it->second->currency_name;
        }
        if (auto it = currency_names.find(row.currency); it != currency_names.end()) row.currency_name = it->second;
        rows.push_back(row);
    }
    if (rows.empty()) rows.assign(data::iso_countries().begin(), data::iso_countries().end());
    db::DataSession ds(s.environment());
    db::Cursor& is = ds.open("sys_is");
    if (is.count() >= static_cast<int64_t>(rows.size())) return;
    db::Transaction tx(is.database());
    for (const data::IsoCountry& c : rows)
        append_unique(is, std::string(c.alpha2),
                      {{"is_2c", Value(std::string(c.alpha2))}, {"is_3c", Value(std::string(c.alpha3))},
                       {"is_country", Value(std::string(c.name))}, {"is_area", Value(std::string(c.area))},
                       {"is_ecsl2", Value(std::string(c.ecsl2))}, {"is_curr", Value(std::string(c.currency))},
                       {"is_cdesc", Value(std::string(c.currency_name))}});
    tx.commit();
}

// Every system table of the layouts made or brought up to date, the data dictionary
// (`sys_dd`, whose presence marks an installed system) listing them.
void check_system_folder(Session& s) {
    std::error_code ec;
    fs::create_directories(s.program.system_path, ec);
    db::Database& db = s.environment().database(db::Folder::System);
    std::vector<const db::TableDef*> system;
    for (const db::TableDef* def : db::Layouts::instance().all())
        if (def->folder == db::Folder::System) system.push_back(def);
    for (const db::TableDef* def : system) db.create_table(*def, s.environment().date_format);
    db::DataSession ds(s.environment());
    db::Cursor& dd = ds.open("sys_dd");
    for (const db::TableDef* def : system)
        append_unique(dd, def->code, {{"dd_table", Value(def->code)}, {"dd_desc", Value(text::left(def->description, 60))}});
    fill_country_table(s);
}

// The company tables and their descriptions (app_data_file, app_data_desc).
void setup_data_files(Session& s) {
    s.program.data_file.clear();
    s.program.data_desc.clear();
    for (const db::TableDef* def : db::Layouts::instance().all()) {
        if (def->folder == db::Folder::System) continue;
        s.program.data_file.push_back(def->code);
        s.program.data_desc.push_back(def->description);
    }
}

// Two-letter country of the locale ("en_GB.UTF-8" gives "GB").
std::string locale_country() {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string name = v;
        size_t u = name.find('_');
        if (u == std::string::npos || u + 3 > name.size()) return {};
        return text::upper(name.substr(u + 1, 2));
    }
    return {};
}

bool app_get_region_data(Session& s, const std::string& iso3166_3) {
    if (s.program.region_known && s.program.region_known(text::trim(iso3166_3))) return true;
    if (!has_table(s, "sys_rg")) return false;
    db::DataSession ds(s.environment());
    db::Cursor& rg = ds.open("sys_rg");
    rg.set_order(data::sys_rg::by_alpha3);
    return !text::trim(iso3166_3).empty() && rg.seek_exact(iso3166_3);
}

void app_get_region_default(Session& s) {
    if (!s.company().app_currency.empty()) return;
    CompanyContext c = s.company();
    c.app_currency = "GBP";
    s.install_company(std::move(c));
}

std::string createuuid() {
    std::random_device rd;
    std::mt19937_64 g(rd());
    uint64_t a = g(), b = g();
    a = (a & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
    b = (b & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

// The system settings start-up reads and keeps (slots 5, 7, 8, 9 and 12).
void read_system_settings(Session& s) {
    if (!has_table(s, "sys_st")) return;
    db::DataSession ds(s.environment());
    db::Cursor& st = ds.open("sys_st");
    namespace sys_st = data::sys_st;
    while (st.reccount() < sys_st::start_up_slots) st.append_blank();
    auto slot = [&](int n) -> db::Cursor& {
        st.go(n);
        return st;
    };
    // The installation date, else the earliest of today and the two earlier dates.
    Date d5 = slot(sys_st::install_date).date("st_dte");
    if (d5.blank()) {
        Date earliest = Date::today();
        for (int n : {sys_st::earlier_install_date_1, sys_st::earlier_install_date_2}) {
            Date d = slot(n).date("st_dte");
            if (!d.blank() && d < earliest) earliest = d;
        }
        slot(sys_st::install_date).replace("st_dte", Value(earliest));
        d5 = earliest;
    }
    s.program.install_date = d5;
    // The online-service account; the password is held enciphered.
    std::string acct = read_setting(st, sys_st::online_account);
    s.program.oa_id = text::trim(text::substr(acct, 0, 8));
    s.program.oa_pw.clear();
    std::string sealed = text::trim(text::substr(acct, 8, std::string::npos));
    if (!sealed.empty() && s.program.decrypt_setting)
        if (auto pw = s.program.decrypt_setting(sealed)) s.program.oa_pw = text::trim(*pw);
    s.program.oa = !s.program.oa_id.empty() && !s.program.oa_pw.empty();
    // The default toolbar.
    s.program.toolbar = text::trim(read_setting(st, sys_st::default_toolbar));
    // The start counter, under its record lock.
    if (slot(sys_st::start_count).lock_record()) {
        Decimal runs = st.number("st_num") + Decimal(1);
        st.replace("st_num", Value(runs));
        st.unlock_record();
        s.program.runs = static_cast<int>(runs.to_int64());
    }
    // The installation UUID.
    if (text::trim(read_setting(st, sys_st::installation_uuid)).empty() && st.go(sys_st::installation_uuid))
        st.replace(sys_st::installation_uuid.field_name(), Value(createuuid()));
    s.program.uuid = text::trim(read_setting(st, sys_st::installation_uuid));
}

// Why the system data set cannot be used without asking anyone: not installed in the
// base folder, or damaged. Empty when it can. Probing makes no data set.
std::string system_data_set_problem(Session& s) {
    std::error_code ec;
    const fs::path file = fs::path(s.program.system_path) / db::database_file_name;
    const std::string not_installed = "the accounts system is not installed in " + s.program.base_path +
                                      " (no system data set in " + s.program.system_path +
                                      "); start the program without a parameter to install it";
    if (!fs::exists(file, ec)) return not_installed;
    try {
        if (!has_table(s, "sys_dd")) return not_installed;
    } catch (const std::exception& e) {
        return "the system data set in " + s.program.system_path + " is damaged (" + e.what() +
               "); restore it from a backup";
    }
    return {};
}

void empty_temp_folder(Session& s) {
    if (s.program.reptemp_path.empty()) return;
    s.errors.active = true;  // files another copy holds open stay, without a word
    std::error_code ec;
    for (fs::directory_iterator it(s.program.reptemp_path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code rm;
        if (it->is_regular_file(rm)) fs::remove(it->path(), rm);
    }
    s.errors.active = false;
}

// Runs one start-up step; a run-time error goes to the handler in force and the
// start-up goes on with the next step.
template <class F>
void step(Session& s, const char* name, F&& fn) {
    s.dispatch(nullptr, std::string("start.") + name, std::forward<F>(fn));
}
}  // namespace

void set_base_folders(Session& s, std::string base) {
    s.program.base_path = drop_separator(std::move(base));
    s.program.system_path = s.program.base_path + "/system/";
    s.program.reptemp_path = s.program.base_path + "/temp/";
    s.program.backup_path = s.program.base_path + "/backups/";
    s.apply_folders();
}

// Whether the workstation's locale names a region: not C or POSIX (nor C.UTF-8), whose
// formats say nothing of where the user is.
bool locale_names_region() {
    std::string name;
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            name = v;
            break;
        }
    return !(name.empty() || name == "C" || name == "POSIX" || name.starts_with("C."));
}

std::optional<RegionalInfo> locale_regional_info() {
    if (!locale_names_region()) return std::nullopt;
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return std::nullopt;
    std::string fmt = nl_langinfo_l(D_FMT, loc);
    RegionalInfo r{.short_date = {}, .decimal_point = nl_langinfo_l(RADIXCHAR, loc),
                   .thousands_sep = nl_langinfo_l(THOUSEP, loc)};
    freelocale(loc);
    // strftime conversions into the short-date pattern letters.
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%' || i + 1 >= fmt.size()) {
            r.short_date += fmt[i];
            continue;
        }
        switch (fmt[++i]) {
        case 'd': r.short_date += "dd"; break;
        case 'e': r.short_date += "d"; break;
        case 'm': r.short_date += "MM"; break;
        case 'Y': r.short_date += "yyyy"; break;
        case 'y': r.short_date += "yy"; break;
        case 'D': r.short_date += "MM/dd/yy"; break;
        case 'F': r.short_date += "yyyy-MM-dd"; break;
        default: break;
        }
    }
    return r;
}

void apply_regional_info(Session& s, const std::optional<RegionalInfo>& info) {
    s.display.date_format = DateOrder::DMY;
    s.display.mark = '/';
    s.display.number_pt = '.';
    s.display.number_sp = ',';
    s.display.regional_from_locale = info.has_value() && !info->short_date.empty();
    if (info) {
        char first = info->short_date.empty() ? ' ' : static_cast<char>(std::tolower(info->short_date[0]));
        s.display.date_format = first == 'm' ? DateOrder::MDY : first == 'y' ? DateOrder::YMD : DateOrder::DMY;
        char third = info->short_date.size() >= 3 ? info->short_date[2] : ' ';
        s.display.mark = (third == '.' || third == '/' || third == '-') ? third : '/';
        // A separator of several bytes (a no-break space) is shown as a blank.
        auto one = [](const std::string& t) -> std::optional<char> {
            if (t.empty()) return std::nullopt;
            if (t.size() == 1) return t[0];
            if (t == "\u00a0" || t == "\u202f") return ' ';
            return std::nullopt;
        };
        auto pt = one(info->decimal_point), sp = one(info->thousands_sep);
        if (pt && sp) {
            s.display.number_pt = *pt;
            s.display.number_sp = *sp;
        }
    }
    s.apply_regional();
}

namespace {
StartResult start_steps(Session& s, const std::string& parameter, const StartOptions& o);
}

StartResult start(Session& s, const std::string& parameter, const StartOptions& o) {
    try {
        return start_steps(s, parameter, o);
    } catch (const UnattendedStop& stop) {
        // Something asked for the user in a run that nobody watches.
        s.release_form("accounts_splash");
        if (s.program.default_path.empty()) s.program.default_path = program_folder(o);  // where index.txt lies
        reindex_stopped(s, stop.what());
        return StartResult::Failed;
    }
}

namespace {

// ---- The steps of the start, in the order start_steps takes them.

// 3-4. Version and the main window.
void name_the_program(Session& s) {
    s.program.version = "v4.280";
    s.program.verdate = Date::from_ymd(2024, 8, 7);
    s.program.beta = false;
    s.program.prog_type = 2;
    s.program.icon = "graphics/win_logo.ico";
    s.program.caption = "Velmorant Accounting Suite " + s.program.version + "  -  Starting up......";
}

// 8. The update marker.
void read_update_marker(Session& s) {
    std::error_code ec;
    fs::path marker = fs::path(s.program.default_path) / "update.req";
    s.program.update = fs::exists(marker, ec);
    if (s.program.update) fs::remove(marker, ec);
}

// 10. The error state and the global handler.
void reset_error_state(Session& s) {
    s.errors.ignored.clear();
    s.errors.last_number = 0;
    s.errors.last_file.clear();
    s.errors.shown = true;
    s.errors.warnings_shown = true;
    s.errors.active = false;
    install_error_handler(s);
    if (s.program.start_mode == 4) s.errors.shown = false;  // until a user has signed in (below)
}

// 11. Configured addresses.
void set_addresses(Session& s) {
    s.program.web_site = "https://www.velmorant.co.uk";
    s.program.email_support = "support@velmorant.co.uk";
    s.program.oa_host_url = "https://online.velmorant.co.uk/xml";
    s.program.develop_path = "";
}

// 12. Process-wide variables have their first values in the session.
void first_company_values(Session& s) {
    if (s.company().app_iso3166_3.empty()) {
        CompanyContext c = s.company();
        c.app_iso3166_3 = "GBR";
        s.install_company(std::move(c));
    }
}

// 16. Folders; the base folder under the user's data directory, made on first start.
// 17. basepath.mem moves the base folder.
void find_base_folder(Session& s, const StartOptions& o) {
    std::error_code ec;
    fs::current_path(s.program.default_path, ec);
    std::string base = user_data_home(o) + "/velmorant";
    fs::create_directories(base, ec);
    set_base_folders(s, base);
    fs::path mem = fs::path(s.program.default_path) / "basepath.mem";
    if (fs::exists(mem, ec)) {
        std::string saved = read_first_line(mem.string());
        if (!saved.empty()) set_base_folders(s, saved);
    }
}

// 18. An installed system has its data dictionary; there is no installer here. A
// re-index run asks nobody where the data is: it ends, saying why. Otherwise the user
// is asked where the data is when there is none. Empty when the start goes on.
std::optional<StartResult> find_installed_system(Session& s, const std::string& parameter) {
    std::string probe;
    const bool unattended = choose_start_mode(parameter, probe) == StartMode::Reindex;
    bool installed = false;
    if (unattended) {
        if (std::string why = system_data_set_problem(s); !why.empty()) {
            s.release_form("accounts_splash");
            reindex_stopped(s, why);
            return StartResult::Failed;
        }
        installed = true;
    } else {
        step(s, "installed", [&] { installed = has_table(s, "sys_dd"); });
    }
    if (!installed) {
        Value chosen = s.call("accounts_data_location");
        std::string where = chosen.kind() == Value::Kind::Text ? text::trim(chosen.text()) : std::string();
        if (where.empty()) {
            s.release_form("accounts_splash");
            return StartResult::Quit;
        }
        set_base_folders(s, where);
    }
    return std::nullopt;
}

// 20. The start parameter: a re-index run or the command line's help end the start here.
std::optional<StartResult> follow_start_parameter(Session& s, const std::string& parameter) {
    switch (choose_start_mode(parameter, s.program.reindex)) {
    case StartMode::Reindex:
        s.release_form("accounts_splash");
        return run_reindex_mode(s) ? StartResult::Quit : StartResult::Failed;
    case StartMode::Help:
        s.release_form("accounts_splash");
        s.call("app_help_command_line");
        return StartResult::Quit;
    case StartMode::Normal: break;
    }
    return std::nullopt;
}

// 21. The system folder after an update, or when the region table is missing; the help
// table gets the system's topics it does not hold yet.
void check_system_tables(Session& s) {
    if (s.program.update || !has_table(s, "sys_rg") || !has_table(s, "sys_dd") || !has_table(s, "sys_is"))
        check_system_folder(s);
    else
        fill_country_table(s);
    install_help_topics(s);
}

// 22. The workstation's country.
void find_country(Session& s, const StartOptions& o) {
    s.program.iso3166_2 = o.country.empty() ? locale_country() : text::upper(o.country);
    s.program.wbipc = 0;
    if (has_table(s, "sys_rg") && !s.program.iso3166_2.empty()) {
        db::DataSession ds(s.environment());
        db::Cursor& rg = ds.open("sys_rg");
        if (rg.seek_exact(s.program.iso3166_2)) s.program.wbipc = static_cast<int>(rg.number("rg_wbipc").to_int64());
    }
}

// 23. The temp folder.
void check_temp_folder(Session& s) {
    std::error_code ec;
    if (!fs::is_directory(s.program.reptemp_path, ec) && !fs::create_directories(s.program.reptemp_path, ec)) {
        s.release_form("accounts_splash");
        s.message_box("The 'temp' folder does not exist in " + s.program.base_path +
                          "  An attempt to create it has failed. Without this folder you will not be able to print "
                          "out any documents or most reports. Please create this folder, you may require "
                          "Administrator security privileges on your PC.  If running the system over a network, "
                          "please contact your network administrator.",
                      "Problem detected", forms::Icon::Stop);
    }
}

// 26. Region data of the country.
void load_region_data(Session& s) {
    if (!app_get_region_data(s, s.company().app_iso3166_3)) {
        s.message_box("Country code " + s.company().app_iso3166_3 + " could not be found?  Can not load correct region data.  ",
                      "Using default region data", forms::Icon::Exclamation);
        app_get_region_default(s);
    }
}

// 30. The login, or the test company of the development run. Empty when the start goes on.
std::optional<StartResult> sign_in(Session& s, const std::string& parameter) {
    if (s.program.start_mode == 4) {
        empty_temp_folder(s);
        // Once a user has signed in, errors show the error dialog again.
        auto signed_in = s.program.on_logged_in;
        s.program.on_logged_in = [&s, signed_in] {
            s.errors.shown = true;
            if (signed_in) signed_in();
        };
        // The login opens the user's start company through the company opening.
        if (!s.program.open_company) s.program.open_company = [&s](const std::string& code) { return app_open(s, code); };
        s.call("accounts_login", {Value(text::upper(parameter))});
        if (text::trim(s.user.who).empty()) {
            s.call("app_close_down");
            return StartResult::ShutDown;
        }
    } else {
        s.call("setup_dev_start");
        if (!app_open(s, s.program.test_company)) {
            app_close(s);
            return StartResult::ShutDown;
        }
    }
    return std::nullopt;
}

StartResult start_steps(Session& s, const std::string& parameter, const StartOptions& o) {
    register_startup_windows(s.registry());
    // 1. Errors of the first steps only show a message.
    install_init_error_handler(s);
    // 2. Tables open shared; dates day first until the regional settings are read.
    s.display.date_format = DateOrder::DMY;
    s.apply_regional();
    name_the_program(s);
    // 5. Random numbers from the clock.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // 6. The splash window.
    step(s, "splash", [&] { s.open("accounts_splash"); });
    // 7. The code page: text is UTF-8 throughout, which holds every character of 1252.
    s.program.default_path = program_folder(o);
    read_update_marker(s);
    // 9. The procedure libraries are linked in: the twelve groups only advance the bar.
    for (int group = 0; group < 12; ++group) app_splash_bar(s);
    reset_error_state(s);
    set_addresses(s);
    first_company_values(s);
    app_splash_bar(s);
    // 13. Regional formats.
    step(s, "regional", [&] { apply_regional_info(s, o.get_sys_info ? o.get_sys_info() : locale_regional_info()); });
    // 14. No embedded browser setting to make on this platform.
    // 15. The working date follows today.
    s.program.date_use_todays_date = true;
    s.program.date = Date::today();
    find_base_folder(s, o);
    if (const auto ended = find_installed_system(s, parameter)) return *ended;
    // 19. The data files.
    step(s, "data_files", [&] { setup_data_files(s); });
    if (const auto ended = follow_start_parameter(s, parameter)) return *ended;
    step(s, "system_folder", [&] { check_system_tables(s); });
    step(s, "country", [&] { find_country(s, o); });
    check_temp_folder(s);
    // 24. The function and class libraries are linked in.
    s.errors.last_number = 0;
    s.program.library_zip = true;
    app_splash_bar(s);
    // 25. The splash window closes.
    s.release_form("accounts_splash");
    step(s, "region", [&] { load_region_data(s); });
    // 27. The version in the caption. Start-up is over, so the caption loses its
    // "Starting up" words rather than naming the version a second time after them.
    s.program.caption = "Velmorant Accounting Suite " + s.program.version;
    // 28. System settings.
    step(s, "settings", [&] { read_system_settings(s); });
    if (const auto ended = sign_in(s, parameter)) return *ended;
    // 31. The event loop; app_close ends it (it may have already, from the login).
    return s.program.loop_ended ? StartResult::ShutDown : StartResult::RunEventLoop;
}
}  // namespace

void shut_down(Session& s) {
    if (s.program.normal_exit) {
        bool held = s.user.sys_ul_recno != 0;
        if (held && has_table(s, "log_ul")) {
            db::DataSession ds(s.environment());
            db::Cursor& ul = ds.open("log_ul");
            if (s.user.sys_ul_recno <= ul.reccount() && ul.go(s.user.sys_ul_recno) && ul.lock_record()) {
                DateTime now = DateTime::now();
                ul.replace({{"ul_company", Value("Logout")},
                            {"ul_odate", Value(now.date())},
                            {"ul_otime", Value(now.time_text())}});
                ul.unlock_record();
            }
        }
        s.user.sys_ul_recno = 0;
        if (held && has_table(s, "sys_us")) {
            db::DataSession ds(s.environment());
            db::Cursor& us = ds.open("sys_us");
            if (us.seek_exact(text::pad_right(text::trim(s.user.who), 6)) && us.lock_record()) {
                auto fit = [&](const char* f, const std::string& v) {
                    return Value(text::left(v, static_cast<size_t>(us.def().field(f).width)));
                };
                us.replace({{"us_prefs", fit("us_prefs", s.user.prefs)}, {"us_bkimg", fit("us_bkimg", s.user.bkimg)}});
                us.unlock_record();
            }
        }
    }
    drop_company_hold(s);
    if (s.program.start_mode != 4) s.release_all();
    s.program.caption = "Velmorant Accounts " + s.program.version + " closed down.";
}

// ---- The data-location window.

accounts_data_location::accounts_data_location()
    : Window("accounts_data_location"),
      lbl_path_(add<forms::Label>("lbl_path", "Folder for the accounts data:")),
      txt_path_(add<forms::TextBox>("txt_path")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Location of the accounts data");
    set_modal(true);
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] {
        std::string p = text::trim(txt_path_.value().text());
        if (p.empty()) return;
        std::error_code ec;
        fs::create_directories(p, ec);
        std::ofstream(fs::path(app().program.default_path) / "basepath.mem", std::ios::binary | std::ios::trunc)
            << p << "\r\n";
        return_value = Value(p);
        Release();
    };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    return_value = Value(std::string());
}

bool accounts_data_location::Load() {
    setup(*this);
    txt_path_.set_value(Value(app().program.base_path));
    return true;
}

void register_startup_windows(forms::Registry& r) {
    auto add = [&]<class T>(const char* name) {
        if (!r.has(name)) r.register_form_class<T>(name);
    };
    add.operator()<app_error_form>("app_error_form");
    add.operator()<app_help_command_line>("app_help_command_line");
    add.operator()<accounts_data_location>("accounts_data_location");
    add.operator()<accounts_start>("accounts_start");
    add.operator()<app_exit>("app_exit");
    add.operator()<app_close_down>("app_close_down");
    if (!r.has("accounts_splash")) register_busy_windows(r);
}

}  // namespace acc::frame
