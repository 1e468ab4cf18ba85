// The command-line re-index mode and the company re-index run.
#include "frame/startup/reindex_mode.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "data/tables.h"
#include "frame/procs/data_access.h"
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

std::string index_file(const Session& s) { return (fs::path(s.app_default_path) / "index.txt").string(); }

bool starts_with_nocase(const std::string& s, std::string_view prefix) {
    return text::lower(s.substr(0, prefix.size())) == prefix;
}

Decimal val_of(const db::Cursor& c, const std::string& field) {
    const Value& v = c.get(field);
    if (v.kind() == Value::Kind::Text) return Decimal::val(v.text());
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) return v.number();
    return Decimal(0);
}

// The groups of company tables in the order they are rebuilt, with their module-list lines.
struct Group {
    const char* letters;
    std::string line;
};
std::vector<Group> company_groups(const Session& s) {
    return {{"SP", "Sales Prospecting and Order Prcessing"},
            {"SL", s.company().app_sl},
            {"PL", s.company().app_pl},
            {"NL", s.company().app_nl},
            {"SC", s.company().app_sc},
            {"HR", "HR / Payroll"},
            {"CLF", "Common Ledger Files"},
            {"GW", "Gearwell Files"},
            {"TF", "Tillcraft Files"}};
}

// One company run: its data session (exclusive opening), its lists and the counters met.
class CompanyRun {
public:
    CompanyRun(Session& s, const ReindexRun& run) : s_(s), run_(run), ds_(s.environment()) {}

    // True when every table was done; false when the run was refused or met problems.
    bool go();

private:
    bool stamp_company();
    bool open_settings();
    void check_slot_numbers();
    void table(const std::string& code);
    void reset_counter(db::Cursor& t, const db::CounterDef& c);
    void write_slot(int slot, const Decimal& value, bool only_raise, const Decimal& bound_val);
    std::string line_of(const std::string& code) const;
    void report(const std::string& modules);

    Session& s_;
    const ReindexRun& run_;
    db::DataSession ds_;
    std::vector<std::string> missing_, open_problem_, index_problem_;
    std::map<std::string, bool> done_ok_;   // tables of this run read without error
    std::map<int, Decimal> slot_values_;    // counters written in this run
};

bool CompanyRun::go() {
    bool had_hold = s_.app_company_hold != nullptr;
    bool data_set = fs::is_directory(s_.company().app_data_path);
    if (data_set && !take_company_hold(s_, true)) {
        index_entry(s_, exclusive_refused);
        return false;
    }
    bool shown = s_.display_error;
    // Whatever stops the run half way, the company is opened to other users again.
    auto reopen = [&] {
        ds_.close_all();
        ds_.exclusive = false;
        s_.display_error = shown;
        Ctx c{s_, ds_, "setup_reindex"};
        app_allow(c);
        if (!had_hold) drop_company_hold(s_);
    };
    bool settings = false;
    std::string modules = "Indexed following modules:\r";
    try {
        stamp_company();
        s_.display_error = s_.app_developer;
        ds_.exclusive = true;
        for (const Group& g : company_groups(s_)) modules += g.line + "\r";
        settings = !data_set || open_settings();
        if (settings) {
            if (data_set) check_slot_numbers();
            for (const Group& g : company_groups(s_)) {
                std::vector<std::string> codes = run_.tables ? run_.tables(g.letters) : data::group_tables(g.letters);
                for (const std::string& code : codes) table(code);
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
    if (settings) report(modules);
    return settings && missing_.empty() && open_problem_.empty() && index_problem_.empty();
}

bool CompanyRun::stamp_company() {
    db::DataSession co_ds(s_.environment());
    if (!has_table(s_, "sys_co")) return false;
    db::Cursor& co = co_ds.open("sys_co");
    if (!co.seek_exact(text::pad_right(text::trim(s_.company().app_ledger), 8))) return false;
    if (!co.lock_record_wait([&] {
            s_.process_events();
            return true;
        }))
        return false;  // the record went away meanwhile
    DateTime now = DateTime::now();
    co.replace({{"co_allow", Value("N")}, {"co_idate", Value(now.date())}, {"co_itime", Value(now.time_text().substr(0, 5))}});
    co.unlock_record();
    return true;
}

bool CompanyRun::open_settings() {
    try {
        ds_.open("ac_st");
        return true;
    } catch (const db::DbError& e) {
        s_.error_handler(e.number(), e.what(), "setup_reindex", 0);
        index_entry(s_, exclusive_refused);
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
    st.set_order(0);
    for (bool more = st.go_top(); more && !st.eof(); more = st.skip()) st.replace("record", Value(Decimal(st.recno())));
}

void CompanyRun::table(const std::string& code) {
    const db::TableDef* def = db::Layouts::instance().find(code);
    db::Environment& env = s_.environment();
    if (!has_table(env, code)) {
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
        if (run_.pack) t->pack();
        ok = t->reindex().empty();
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
        s_.last_error_number = 0;
    }
    done_ok_[code] = ok;
    ds_.close(code);
}

// Counter rule: VAL of the code in the last record of the counter's order (order 0:
// the physically last record) + 1; an empty table gives 1. The rule's note adds:
// a bound ("90,000,000": the highest code not above it), "larger of 1", a code
// "shared with" another table of the run ("the <field> last in order <n> of <table>"),
// "only raised" (never lowered). A slot that several tables of the run reset gets the
// highest of them.
void CompanyRun::reset_counter(db::Cursor& t, const db::CounterDef& c) {
    const std::string& note = c.note;
    bool bounded = note.find("90,000,000") != std::string::npos || note.find("90000000") != std::string::npos;
    const Decimal bound(90000000);
    Decimal highest(0);
    if (note.find("larger of 1") != std::string::npos) {
        highest = Decimal(1);
        t.set_order(0);
        for (bool more = t.go_top(); more && !t.eof(); more = t.skip()) highest = std::max(highest, val_of(t, c.field));
    } else {
        t.set_order(c.order);
        if (t.go_bottom()) {
            if (bounded) {
                while (val_of(t, c.field) > bound && t.skip(-1)) {
                }
                if (val_of(t, c.field) > bound) t.go_top();  // all above: the first of the order
            }
            highest = val_of(t, c.field);
        }
    }
    static const std::regex shared(R"(the ([a-z0-9_]+) last in order ([0-9]+) of ([a-z]{2}_[a-z0-9]+))");
    std::smatch m;
    if (std::regex_search(note, m, shared)) {
        std::string other = m[3];
        auto it = done_ok_.find(other);
        if (it != done_ok_.end() && it->second) {
            db::Cursor& o = ds_.open_as(other, "counter_source");
            o.set_order(std::stoi(m[2]));
            if (o.go_bottom()) highest = std::max(highest, val_of(o, m[1]));
            ds_.close("counter_source");
        }
    }
    write_slot(c.slot, highest + Decimal(1), note.find("only raised") != std::string::npos, highest);
}

void CompanyRun::write_slot(int slot, const Decimal& value, bool only_raise, const Decimal& highest) {
    db::Cursor& st = ds_.get("ac_st");
    if (slot > 1000) return;
    while (st.reccount() < slot) st.append_blank();
    st.go(slot);
    Decimal v = value;
    auto earlier = slot_values_.find(slot);
    if (earlier != slot_values_.end()) v = std::max(v, earlier->second);
    if (only_raise && st.number("st_num") > highest) return;
    st.replace("st_num", Value(v));
    slot_values_[slot] = v;
}

std::string CompanyRun::line_of(const std::string& code) const {
    for (size_t i = 0; i < s_.app_data_file.size(); ++i)
        if (s_.app_data_file[i] == code)
            return code + "  -  " + (i < s_.app_data_desc.size() ? s_.app_data_desc[i] : std::string());
    return code;
}

void CompanyRun::report(const std::string& modules) {
    if (missing_.empty() && open_problem_.empty() && index_problem_.empty()) return;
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
    r += "If files are missing, you have a serious problem and need to contact technical support to resolve.  If "
         "files could not be opened and/or there was a problem during re-index, this may be due to those files "
         "still being open.  Either by another user on the accounts system, or another window still open (perhaps "
         "Velmorant Accounts is running more than once on your PC?  Sometimes Windows can hold files open for some "
         "time after the application has 'closed' them.  If this is the case, try exiting Velmorant Accounts and "
         "then re-starting it, or if that doesn't work, try re-starting Windows.\r";
    index_entry(s_, r);
}

// Sets the company's folders and ledger names from the company record under the cursor.
void enter_company(Session& s, const db::Cursor& co) {
    CompanyContext c = no_company(s.company());
    c.app_ledger = co.text("co_company");
    CompanyFolders f = company_folders(s.app_base_path, c.app_ledger, co.text("co_path"));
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
    out << s.app_index_report;
    out.close();
    std::cout << s.app_index_report.substr(std::min(earlier, s.app_index_report.size())) << std::flush;
}

void load_log(Session& s) {
    s.app_index_report.clear();
    std::ifstream in(index_file(s), std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    s.app_index_report = ss.str();
}

void completed(Session& s, size_t earlier) {
    index_entry(s, "Re-index operation completed");
    s.app_index_report += "\r\n";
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
    s.app_index_report += now.date().dtoc(s.date_format()) + " " + now.time_text() + " " + text + "\r\n";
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

bool reindex_company(Session& s, const ReindexRun& run) { return CompanyRun(s, run).go(); }

namespace {
// One company of a run; a data set that cannot be read is reported and the run goes on.
bool reindex_one(Session& s, const std::string& code) {
    try {
        return reindex_company(s);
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
    const size_t earlier = s.app_index_report.size();
    bool ok = true;
    try {
        auto system_files = [&] {
            index_entry(s, "Re-index system files start");
            std::string r = reindex_system(s, 0, true);
            if (!r.empty()) {
                index_entry(s, r);
                ok = false;
            }
        };
        if (s.app_reindex.starts_with("INDEXALLFILES")) {
            index_entry(s, "Re-index all files, command received");
            system_files();
            index_entry(s, "Re-index system files end");
            if (has_companies(s)) {
                db::DataSession ds(s.environment());
                db::Cursor* co = &ds.open("sys_co");
                co->set_order(0);
                for (bool more = co->go_top(); more && !co->eof();) {
                    int64_t at = co->recno();
                    enter_company(s, *co);
                    ds.close("sys_co");
                    std::string code = text::trim(s.company().app_ledger);
                    index_entry(s, "Start re-index company code " + code);
                    ok = reindex_one(s, code) && ok;
                    index_entry(s, "End re-index company code " + code);
                    co = &ds.open("sys_co");
                    co->set_order(0);
                    more = co->go(at) && co->skip();
                }
            }
        } else if (s.app_reindex.starts_with("SYSTEMFILES")) {
            system_files();
        } else {
            index_entry(s, "Re-index company code " + s.app_reindex);
            bool found = false;
            if (has_companies(s)) {
                db::DataSession ds(s.environment());
                db::Cursor& co = ds.open("sys_co");
                found = co.seek(s.app_reindex);
                if (found) {
                    enter_company(s, co);
                    ds.close("sys_co");
                    ok = reindex_one(s, text::trim(s.company().app_ledger)) && ok;
                }
            }
            if (!found) {
                index_entry(s, "Company code " + s.app_reindex + " not found?");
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
        earlier = s.app_index_report.size();
    }
    index_entry(s, "Re-index stopped: " + reason);
    s.app_index_report += "\r\n";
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
