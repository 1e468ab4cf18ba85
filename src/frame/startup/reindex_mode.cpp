// The command-line re-index mode and the company re-index run.
#include "frame/startup/reindex_mode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "data/tables.h"
#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/startup/company_open.h"
#include "frame/startup/exclusive.h"
#include "frame/startup/unattended_ui.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
namespace fs = std::filesystem;

const char* const exclusive_refused =
    "Unable to gain exclusive access to the data files.  It may be another window is open, or another user is "
    "running the accounts system.  ";

std::string index_file(const Session& s) { return (fs::path(s.program.default_path) / "index.txt").string(); }

bool starts_with_nocase(const std::string& s, std::string_view prefix) {
    return text::lower(s.substr(0, prefix.size())) == prefix;
}

// The groups of company tables in the order they are rebuilt, with their module-list
// lines; the ledger system files stand between the common ledger files and Gearwell in
// the module list.
struct Group {
    const char* letters;
    std::string line;
};
std::vector<Group> module_groups(const Session& s) {
    return {{"SP", "Sales Prospecting and Order Prcessing"},
            {"SL", s.company().app_sl},
            {"PL", s.company().app_pl},
            {"NL", s.company().app_nl},
            {"SC", s.company().app_sc},
            {"HR", "HR / Payroll"},
            {"CLF", "Common Ledger Files"},
            {"SYS", "Ledger System Files"},
            {"GW", "Gearwell Files"},
            {"TF", "Tillcraft Files"}};
}

// The VAL of a code: the number its digits spell, blank 0.
Decimal code_val(const std::string& code) { return Decimal::val(code); }

// One company run: its data session (exclusive opening), its lists and the counters met.
class CompanyRun {
public:
    CompanyRun(Session& s, const ReindexRun& run) : s_(s), run_(run), ds_(s.environment()) {}

    ReindexResult go();

private:
    bool chosen(std::string_view group) const;
    std::vector<std::string> tables_of(std::string_view group) const;
    void tell(const std::string& text, const std::string& title, forms::Icon icon);
    void stamp_company();
    std::string lock_holders();
    void stop_shot_engine();
    bool open_settings();
    void check_slot_numbers();
    void stock_code_size();
    void table(const std::string& code);
    bool rewrite(db::Cursor*& t, const std::string& code);
    void reset_counter(db::Cursor& t, const db::CounterDef& c);
    void write_slot(int slot, const Decimal& value, bool only_raise, const Decimal& highest);
    std::string line_of(const std::string& code) const;
    std::string report(const std::string& modules) const;
    void step() {
        if (run_.step) run_.step();
    }

    Session& s_;
    const ReindexRun& run_;
    db::DataSession ds_;
    std::vector<std::string> missing_, open_problem_, index_problem_;
    std::map<std::string, std::string> reasons_;  // why a table's rewrite stopped
    std::string system_problems_;                  // system tables not re-indexed
    std::map<std::string, bool> done_ok_;          // tables of this run read without error
    bool stamped_ = true;                          // co_allow was not left unwritten for a lock held elsewhere
};

bool CompanyRun::chosen(std::string_view group) const {
    return std::find(run_.groups.begin(), run_.groups.end(), group) != run_.groups.end();
}

std::vector<std::string> CompanyRun::tables_of(std::string_view group) const {
    return run_.tables ? run_.tables(group) : data::group_tables(group);
}

void CompanyRun::tell(const std::string& text, const std::string& title, forms::Icon icon) {
    if (run_.tell) run_.tell(text, title, icon);
    else index_entry(s_, text);
}

ReindexResult CompanyRun::go() {
    ReindexResult result;
    bool had_hold = s_.program.company_hold != nullptr;
    bool data_set = fs::is_directory(s_.company().app_data_path);
    if (data_set && !take_company_hold(s_, true)) {
        tell(exclusive_refused, "Can not re-index", forms::Icon::Stop);
        return result;
    }
    bool shown = s_.errors.shown;
    // Whatever stops the run half way, the company is opened to other users again.
    auto reopen = [&] {
        ds_.close_all();
        ds_.exclusive = false;
        s_.errors.shown = shown;
        Ctx c{s_, ds_, "setup_reindex"};
        app_allow(c, stamped_);
        if (!had_hold) drop_company_hold(s_);
    };
    result.modules = "Indexed following modules:\r";
    int steps = run_.system ? 1 : 0;
    for (const Group& g : module_groups(s_)) {
        if (g.letters == std::string_view("SYS") ? !run_.system : !chosen(g.letters)) continue;
        result.modules += g.line + "\r";
        if (g.letters != std::string_view("SYS")) steps += static_cast<int>(tables_of(g.letters).size());
    }
    if (run_.started) run_.started(steps);
    try {
        stamp_company();
        if (chosen("SP") && run_.system) stop_shot_engine();
        if (run_.system) {
            step();
            system_problems_ = reindex_system(s_, run_.pack ? 1 : 0, run_.automatic);
            if (run_.group_done) run_.group_done("SYS");
        }
        s_.errors.shown = s_.program.developer;
        ds_.exclusive = true;
        result.ran = !data_set || open_settings();
        if (result.ran && data_set) {
            check_slot_numbers();
            for (const std::string& g : reindex_company_groups()) {
                if (!chosen(g)) continue;
                if (g == "SC") stock_code_size();
                for (const std::string& code : tables_of(g)) table(code);
                if (run_.group_done) run_.group_done(g);
            }
        }
    } catch (...) {
        try {
            reopen();
        } catch (...) {
        }
        throw;
    }
    reopen();
    step();
    if (!result.ran) return result;
    result.complete = missing_.empty() && open_problem_.empty() && index_problem_.empty() && system_problems_.empty();
    if (!result.complete) {
        result.report = report(result.modules);
        index_entry(s_, result.report);
    }
    if (!run_.new_company && has_table(s_, "ac_st")) {
        db::DataSession diary_ds(s_.environment());
        Ctx c{s_, diary_ds, "setup_reindex"};
        diary_event(c, "A", "R", "", result.complete ? "Reindex" : "Reindex (problems encountered)",
                    result.complete ? result.modules : result.report);
    }
    return result;
}

// The company stamp: co_allow "N" and the date and time of the run, under the record's
// lock. The lock is waited for a bounded time; when another session keeps it, the user
// is told who is signed in, and the run goes on (the exclusive hold keeps others out).
void CompanyRun::stamp_company() {
    db::DataSession co_ds(s_.environment());
    if (!has_table(s_, "sys_co")) return;
    db::Cursor& co = co_ds.open("sys_co");
    if (!co.seek_exact(text::pad_right(text::trim(s_.company().app_ledger), 8))) return;
    auto until = std::chrono::steady_clock::now() + run_.company_lock_wait;
    if (!co.lock_record_wait([&] {
            s_.process_events();
            return std::chrono::steady_clock::now() < until;
        })) {
        tell("The record of this company/organization (" + text::trim(s_.company().app_ledger) +
                 ") is locked by another user, so it could not be marked as being re-indexed.  " + lock_holders(),
             "Company record locked", forms::Icon::Exclamation);
        stamped_ = false;
        return;
    }
    co.refresh();
    const DateTime now = s_.now();  // the session's clock, as every date the program writes
    co.replace({{"co_allow", Value("N")}, {"co_idate", Value(now.date())}, {"co_itime", Value(now.time_text().substr(0, 5))}});
    co.unlock_record();
}

// Who may hold the company record: the other sessions signed in (log_ul, no logout yet).
std::string CompanyRun::lock_holders() {
    std::string who;
    if (has_table(s_, "log_ul")) {
        db::DataSession ds(s_.environment());
        db::Cursor& ul = ds.open("log_ul");
        ul.set_order(db::record_order);
        for (bool more = ul.go_top(); more && !ul.eof(); more = ul.skip()) {
            if (!ul.date("ul_odate").blank() || ul.recno() == s_.user.sys_ul_recno) continue;
            std::string one = text::trim(ul.text("ul_who"));
            std::string station = text::trim(ul.text("ul_netname"));
            if (!station.empty()) one += " on " + station;
            who += (who.empty() ? "" : ", ") + one;
        }
    }
    return who.empty() ? "No other user is signed in; another window of this session may hold it.  "
                       : "Signed in at present: " + who + ".  ";
}

// Asks the e-mail shot engine (sys_st slot 13) to stop, and gives it a bounded time.
void CompanyRun::stop_shot_engine() {
    if (!has_table(s_, "sys_st")) return;
    db::DataSession ds(s_.environment());
    db::Cursor& st = ds.open("sys_st");
    if (!st.go(data::sys_st::email_shot_state) || st.number(data::sys_st::email_shot_state.field_name()) <= Decimal(0))
        return;
    if (st.lock_record_wait([&] {
            s_.process_events();
            return true;
        })) {
        st.replace(data::sys_st::email_shot_request.field_name(), Value("close"));
        st.unlock_record();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto until = std::chrono::steady_clock::now() + run_.shot_engine_wait;
    for (;;) {
        st.refresh();
        if (st.number(data::sys_st::email_shot_state.field_name()) <= Decimal(0)) return;
        if (std::chrono::steady_clock::now() >= until) return;  // it does not answer: the run goes on
        std::this_thread::sleep_for(std::min(run_.shot_engine_poll, run_.shot_engine_wait));
        s_.process_events();
    }
}

bool CompanyRun::open_settings() {
    try {
        ds_.open("ac_st");
        return true;
    } catch (const db::DbError& e) {
        s_.error_handler(e.number(), e.what(), "setup_reindex", 0);
        tell(exclusive_refused, "Can not re-index", forms::Icon::Stop);
        return false;
    }
}

void CompanyRun::check_slot_numbers() {
    db::Cursor& st = ds_.get("ac_st");
    if (st.def().field_index("record") < 0 || st.reccount() == 0) return;
    static std::mt19937 rng{std::random_device{}()};
    int64_t probe = std::uniform_int_distribution<int64_t>(1, 499)(rng);
    if (!st.go(std::min(probe, st.reccount()))) return;
    if (st.number("record") != Decimal(0)) return;
    st.set_order(db::record_order);
    for (bool more = st.go_top(); more && !st.eof(); more = st.skip()) st.replace("record", Value(Decimal(st.recno())));
}

// The stock orders are keyed with the company's stock code size (slot 162); a size below 3
// counts as 20.
void CompanyRun::stock_code_size() {
    db::Cursor& st = ds_.get("ac_st");
    int size = 20;
    if (st.go(data::ac_st::sc_code_size)) {
        Decimal n = st.number(data::ac_st::sc_code_size.field_name());
        if (n >= Decimal(3)) size = static_cast<int>(std::min<int64_t>(n.trunc().to_int64(), db::max_text_width));
    }
    s_.environment().stock_code_size = size;
}

void CompanyRun::table(const std::string& code) {
    step();
    const db::TableDef* def = db::Layouts::instance().find(code);
    db::Environment& env = s_.environment();
    s_.errors.last_number = 0;
    if (!def || !has_table(env, code)) {
        missing_.push_back(code);
        return;
    }
    db::Cursor* t = nullptr;
    for (int attempt = 0; attempt < 4 && !t; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(run_.retry_wait);
        try {
            t = &ds_.open(code);
        } catch (const db::DbError&) {
        }
    }
    if (!t) {
        open_problem_.push_back(code);
        return;
    }
    bool ok = true;
    try {
        // The payroll work table holds only passing records: emptied, it has no orders.
        if (code == "em_py") {
            t->set_order(db::record_order);
            for (bool more = t->go_top(); more && !t->eof(); more = t->skip()) t->delete_record();
            t->pack();
        }
        // The purchase payment list is always packed.
        if (run_.pack || code == "pl_pl") t->pack();
    } catch (const db::DbError& e) {
        s_.error_handler(e.number(), e.what(), "setup_reindex", 0);
        ok = false;
    }
    if (ok && run_.compress && def->has_memo() && !rewrite(t, code)) {
        done_ok_[code] = false;
        return;
    }
    try {
        if (ok) ok = t->reindex().empty();
    } catch (const db::DbError& e) {
        s_.error_handler(e.number(), e.what(), "setup_reindex", 0);
        ok = false;
    }
    if (ok) {
        try {
            for (const db::CounterDef& c : def->counters)
                if (c.slot > 0) reset_counter(*t, c);
        } catch (const db::DbError& e) {
            s_.error_handler(e.number(), e.what(), "setup_reindex", 0);
            ok = false;
        }
    }
    if (!ok) {
        index_problem_.push_back(code);
        s_.errors.last_number = 0;
    }
    done_ok_[code] = ok;
    ds_.close(code);
}

// The memo compaction: the table is rewritten into a fresh copy, which replaces it only
// once it is whole. When that fails the table stays as it was, is counted among those that
// could not be opened, and the reason goes with it into the report.
bool CompanyRun::rewrite(db::Cursor*& t, const std::string& code) {
    try {
        t->rewrite();
        return true;
    } catch (const db::DbError& e) {
        s_.error_handler(e.number(), e.what(), "setup_reindex", 0);
        s_.errors.last_number = 0;
        open_problem_.push_back(code);
        reasons_[code] = std::string(e.number() == db::err_value_too_wide ? "Not rewritten, a value does not fit: "
                                                                           : "Not rewritten: ") +
                         e.what();
        ds_.close(code);
        t = nullptr;
        return false;
    }
}

// The counter rules (db::CounterRule); a code shared with a table rebuilt before counts
// only when that table was read without error.
void CompanyRun::reset_counter(db::Cursor& t, const db::CounterDef& c) {
    const Decimal bound(90000000);
    Decimal highest(0);
    if (c.rule == db::CounterRule::AllRecords) {
        highest = Decimal(1);
        t.scan_storage({c.field}, [&](int64_t, const std::vector<Value>& v) {
            highest = std::max(highest, code_val(v[0].text()));
            return true;
        });
    } else {
        t.set_order(c.order);
        if (t.go_bottom()) {
            if (c.rule == db::CounterRule::BelowGroupBound) {
                while (code_val(t.text(c.field)) > bound && t.skip(-1)) {
                }
                if (t.bof() || t.eof()) t.go_top();  // every group above the bound: the first of the order
            }
            highest = code_val(t.text(c.field));
        }
    }
    if (!c.with_table.empty()) {
        auto it = done_ok_.find(c.with_table);
        std::string other;
        if (it != done_ok_.end() && it->second) {
            db::Cursor& o = ds_.open_as(c.with_table, "counter_source");
            o.set_order(c.with_order);
            if (o.go_bottom()) other = o.text(c.with_field);
            ds_.close("counter_source");
        }
        if (c.with_required && text::trim(other).empty()) return;  // the slot keeps its value
        highest = std::max(highest, code_val(other));
    }
    write_slot(c.slot, highest + Decimal(1), c.rule == db::CounterRule::OnlyRaised, highest);
}

// A slot beyond the last record of ac_st is not written.
void CompanyRun::write_slot(int slot, const Decimal& value, bool only_raise, const Decimal& highest) {
    db::Cursor& st = ds_.get("ac_st");
    if (slot > st.reccount() || !st.go(slot)) return;
    if (only_raise && st.number("st_num") > highest) return;
    st.replace("st_num", Value(value));
}

std::string CompanyRun::line_of(const std::string& code) const {
    std::string line = code;
    for (size_t i = 0; i < s_.program.data_file.size(); ++i)
        if (s_.program.data_file[i] == code) {
            line += "  -  " + (i < s_.program.data_desc.size() ? s_.program.data_desc[i] : std::string());
            break;
        }
    auto why = reasons_.find(code);
    if (why != reasons_.end()) line += "\r    " + why->second;
    return line;
}

std::string CompanyRun::report(const std::string& modules) const {
    std::string r = "Re-index finished, but have encountered some problems.\r\r" + modules + "\r\r";
    auto list = [&](const char* heading, const std::vector<std::string>& codes) {
        if (codes.empty()) return;
        r += std::string(heading) + "\r";
        for (const std::string& c : codes) r += line_of(c) + "\r";
        r += "\r";
    };
    list("File/s that appear to be missing:", missing_);
    list("File/s that could not be opened:", open_problem_);
    list("File/s that generated an error during re-index:", index_problem_);
    if (!system_problems_.empty()) r += system_problems_ + "\r";
    r += "If files are missing, you have a serious problem and need to contact technical support to resolve.  If "
         "files could not be opened and/or there was a problem during re-index, this may be due to those files "
         "still being open.  Either by another user on the accounts system, or another window still open (perhaps "
         "Velmorant Accounts is running more than once on your PC?  Sometimes Windows can hold files open for some "
         "time after the application has 'closed' them.  If this is the case, try exiting Velmorant Accounts and "
         "then re-starting it, or if that doesn't work, try re-starting Windows.\r";
    return r;
}

// Sets the company's folders and ledger names from the company record under the cursor.
void enter_company(Session& s, const db::Cursor& co) {
    CompanyContext c = no_company(s.company());
    c.app_ledger = co.text("co_company");
    CompanyFolders f = company_folders(s.program.base_path, c.app_ledger, co.text("co_path"));
    c.app_data_path = f.data;
    c.app_report_path = f.reports;
    c.app_layout_path = f.layouts;
    c.app_document_path = f.docs;
    set_ledger_names(c, co.text("co_iso3166"));
    s.install_company(std::move(c));
    s.apply_folders();
}

// This run's part of the log goes to standard output as well, for whoever started it.
void write_log(Session& s, size_t earlier) {
    std::ofstream out(index_file(s), std::ios::binary | std::ios::trunc);
    out << s.program.index_report;
    out.close();
    std::cout << s.program.index_report.substr(std::min(earlier, s.program.index_report.size())) << std::flush;
}

void load_log(Session& s) {
    s.program.index_report.clear();
    std::ifstream in(index_file(s), std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    s.program.index_report = ss.str();
}

void completed(Session& s, size_t earlier) {
    index_entry(s, "Re-index operation completed");
    s.program.index_report += "\r\n";
    write_log(s, earlier);
}

bool has_companies(Session& s) {
    return has_table(s, "sys_co");
}
}  // namespace

StartMode choose_start_mode(const std::string& param, std::string& app_reindex) {
    app_reindex.clear();
    if (starts_with_nocase(text::trim(param), "reindex=systemfiles")) {
        app_reindex = "SYSTEMFILES";
    } else if (starts_with_nocase(param, "reindex=")) {
        app_reindex = text::upper(param.substr(8));
    } else if (starts_with_nocase(param, "reindex")) {
        app_reindex = "INDEXALLFILES";
    } else if (!param.empty()) {
        return StartMode::Help;
    }
    return text::trim(app_reindex).empty() ? StartMode::Normal : StartMode::Reindex;
}

void index_entry(Session& s, const std::string& text) {
    DateTime now = DateTime::now();
    s.program.index_report += now.date().dtoc(s.date_format()) + " " + now.time_text() + " " + text + "\r\n";
}

std::string reindex_system(Session& s, int nPack, bool /*lAuto: the run asks nothing anyway*/) {
    std::string failed;
    db::Environment& env = s.environment();
    if (env.path_of(db::Folder::System).empty()) return failed;
    db::DataSession ds(env);
    ds.exclusive = true;
    for (const db::TableDef* def : db::Layouts::instance().all()) {
        if (def->folder != db::Folder::System || !env.database(db::Folder::System).has_table(def->code)) continue;
        try {
            db::Cursor& t = ds.open(def->code);
            if (nPack == 1) t.pack();
            if (!t.reindex().empty()) failed += def->code + "\r";
        } catch (const db::DbError&) {
            failed += def->code + "\r";
        }
        ds.close(def->code);
    }
    return failed.empty() ? failed : "System files that could not be re-indexed:\r" + failed;
}

const std::vector<std::string>& reindex_company_groups() {
    static const std::vector<std::string> groups{"SP", "SL", "PL", "NL", "SC", "HR", "CLF", "GW", "TF"};
    return groups;
}

ReindexResult reindex_company(Session& s, const ReindexRun& run) { return CompanyRun(s, run).go(); }

namespace {
// One company of a run; a data set that cannot be read is reported and the run goes on.
bool reindex_one(Session& s, const std::string& code) {
    try {
        return reindex_company(s).complete;
    } catch (const UnattendedStop&) {
        throw;
    } catch (const std::exception& e) {
        drop_company_hold(s);
        index_entry(s, "Company code " + code + " could not be re-indexed: " + e.what());
        return false;
    }
}
}  // namespace

bool run_reindex_mode(Session& s) {
    s.app_offset = 0;
    load_log(s);
    const size_t earlier = s.program.index_report.size();
    bool ok = true;
    try {
        auto system_files = [&] {
            index_entry(s, "Re-index system files start");
            std::string r = reindex_system(s, 0, true);
            if (!r.empty()) {
                // The heading and each table that failed, a line of the log each.
                std::istringstream lines(r);
                for (std::string line; std::getline(lines, line, '\r');)
                    if (!line.empty()) index_entry(s, line);
                ok = false;
            }
        };
        if (s.program.reindex.starts_with("INDEXALLFILES")) {
            index_entry(s, "Re-index all files, command received");
            system_files();
            index_entry(s, "Re-index system files end");
            if (has_companies(s)) {
                db::DataSession ds(s.environment());
                db::Cursor* co = &ds.open("sys_co");
                co->set_order(db::record_order);
                for (bool more = co->go_top(); more && !co->eof();) {
                    int64_t at = co->recno();
                    enter_company(s, *co);
                    ds.close("sys_co");
                    std::string code = text::trim(s.company().app_ledger);
                    index_entry(s, "Start re-index company code " + code);
                    ok = reindex_one(s, code) && ok;
                    index_entry(s, "End re-index company code " + code);
                    co = &ds.open("sys_co");
                    co->set_order(db::record_order);
                    more = co->go(at) && co->skip();
                }
            }
        } else if (s.program.reindex.starts_with("SYSTEMFILES")) {
            system_files();
        } else {
            index_entry(s, "Re-index company code " + s.program.reindex);
            bool found = false;
            if (has_companies(s)) {
                db::DataSession ds(s.environment());
                db::Cursor& co = ds.open("sys_co");
                found = co.seek(s.program.reindex);
                if (found) {
                    enter_company(s, co);
                    ds.close("sys_co");
                    ok = reindex_one(s, text::trim(s.company().app_ledger)) && ok;
                }
            }
            if (!found) {
                index_entry(s, "Company code " + s.program.reindex + " not found?");
                ok = false;
            }
        }
    } catch (const std::exception& e) {
        reindex_stopped(s, e.what(), earlier);
        return false;
    }
    completed(s, earlier);
    return ok;
}

void reindex_stopped(Session& s, const std::string& reason, std::optional<size_t> earlier) {
    if (!earlier) {
        load_log(s);
        earlier = s.program.index_report.size();
    }
    index_entry(s, "Re-index stopped: " + reason);
    s.program.index_report += "\r\n";
    write_log(s, *earlier);
    std::cerr << "Re-index stopped: " << reason << std::endl;
}

app_help_command_line::app_help_command_line()
    : Window("app_help_command_line"),
      lbl_text_(add<forms::Label>("lbl_text",
                      "The program accepts one start parameter:\r\n"
                      "  reindex                  re-index the system files and every company/organization\r\n"
                      "  reindex=systemfiles      re-index the system files only\r\n"
                      "  reindex=CODE             re-index the company/organization CODE\r\n"
                      "A re-index run writes its log to index.txt in the program folder and ends without a login.\r\n"
                      "Without a parameter the program starts normally.")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    set_caption("Start parameters");
    set_modal(true);
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool app_help_command_line::Load() {
    setup(*this);
    return true;
}

}  // namespace acc::frame
