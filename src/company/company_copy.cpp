// The Delete and Copy From runs of the company details window (see company_copy.h).
#include "company/company_copy.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "company/company_record.h"
#include "frame/session.h"
#include "frame/startup/exclusive.h"
#include "platform/db/locks.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;

namespace {

std::string no_slash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The company's data set held exclusively for the run: refused while any other session
// is inside the company. A data folder that does not exist has nobody inside.
class ExclusiveUse {
public:
    ExclusiveUse(frame::Session& s, const std::string& data_folder) : s_(s), dir_(no_slash(data_folder)) {}
    ~ExclusiveUse() {
        if (own_) frame::take_company_hold(s_, false);  // back to the session's shared hold
    }
    bool take() {
        std::error_code ec;
        if (!fs::is_directory(dir_, ec)) return true;
        // This session's own hold on the company is not another session's.
        if (s_.program.company_hold && no_slash(s_.company().app_data_path) == dir_) {
            if (s_.program.company_exclusive) return true;
            own_ = frame::take_company_hold(s_, true);
            return own_;
        }
        lock_ = std::make_unique<db::LockFile>(dir_ + "/" + db::lock_file_name);
        return lock_->try_lock_dataset(true);
    }
    // Closes this session's connection to the data set (before its files go or change).
    void release_database() {
        s_.environment().release(dir_);
        s_.environment().release(dir_ + "/");
    }

private:
    frame::Session& s_;
    std::string dir_;
    std::unique_ptr<db::LockFile> lock_;
    bool own_ = false;
};

bool refuse_non_supervisor(frame::Session& s) {
    if (s.user.super) return false;
    s.message_box(supervisor_only_text, supervisor_only_title, forms::Icon::Stop);
    return true;
}

void say_in_use(frame::Session& s, const std::string& name) {
    s.message_box("Other users are working in this company/organization (" + text::trim(name) +
                      ").  Ask them to leave it, then try again.  ",
                  company_in_use_title, forms::Icon::Exclamation);
}

void busy(frame::Session& s, const std::string& text) {
    if (s.registry().has("app_busy")) s.open("app_busy", {Value(text)});
}
void end_busy(frame::Session& s) { s.release_form("app_busy"); }

// Everything still under a folder, as lines for a message (at most ten, then a count).
std::string left_over(const fs::path& root) {
    std::vector<std::string> items;
    std::error_code ec;
    if (fs::exists(root, ec)) items.push_back(root.string());
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        items.push_back(it->path().string());
    std::string out;
    for (size_t i = 0; i < items.size() && i < 10; ++i) out += "\r\n" + items[i];
    if (items.size() > 10) out += "\r\n... and " + std::to_string(items.size() - 10) + " more";
    return out;
}

// The users' rights rows of the company, each under its own lock.
void delete_rights_rows(frame::Ctx c, const std::string& code) {
    db::Environment& env = c.app.environment();
    if (!env.database(db::Folder::System).has_table("sys_up")) return;
    if (frame::open_data(c, "sys_up") != 0) return;
    db::Cursor& up = c.data.get("sys_up");
    up.set_order(db::record_order);
    const std::string key = text::pad_right(code, 8);
    for (bool more = up.go_top(); more && !up.eof(); more = up.skip()) {
        if (up.text("up_company") != key) continue;
        if (!up.lock_record_wait([&] {
                c.app.process_events();
                return true;
            }))
            continue;  // the row went away meanwhile
        up.delete_record();
        up.unlock_record();
    }
    frame::close_data(c, "sys_up");
}

// True when `p` lies strictly inside `root` (both made absolute and normal).
bool inside(const fs::path& p, const fs::path& root) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(p, ec), r = fs::weakly_canonical(root, ec);
    auto [ri, ai] = std::mismatch(r.begin(), r.end(), a.begin(), a.end());
    if (ri != r.end()) return false;
    for (; ai != a.end(); ++ai)
        if (!ai->empty()) return true;
    return false;
}

}  // namespace

RunEnd company_delete(const CompanyRun& run) {
    frame::Session& s = run.c.app;
    if (refuse_non_supervisor(s) || run.insert) return RunEnd::stopped;
    const std::string code = text::trim(run.code);
    const bool remote = !text::trim(run.alt_path).empty();
    if (!remote) {
        if (s.message_box("Are you sure you want to delete this company/organization?\r\n\r\n(Once deleted it's gone for "
                          "good, unless you have a backup.  It will delete the company/organization record and all "
                          "related data files and folders, but not backups)  ",
                          "Confirm", forms::Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
            return RunEnd::stopped;
    } else if (s.message_box("As this data is remote (ie. an alternative location has been specified), only the "
                             "company/organization details record will be deleted.  The actual data will remain.  "
                             "Proceed?  ",
                             "Confirm", forms::Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes) {
        return RunEnd::stopped;
    }

    const CompanyPaths paths = company_paths(s.program.base_path, code, run.alt_path);
    ExclusiveUse use(s, paths.data);
    if (!use.take()) {
        say_in_use(s, run.name);
        return RunEnd::stopped;
    }

    if (!remote) {
        busy(s, "");
        // Only a folder of the company's own under the base folder's "ledgers" is removed.
        const fs::path ledgers = fs::path(s.program.base_path) / "ledgers";
        const fs::path root = no_slash(paths.root);
        if (!code.empty() && inside(root, ledgers)) {
            use.release_database();
            std::error_code ec;
            fs::remove_all(root, ec);
            if (fs::exists(root)) {
                // A second attempt, folder by folder, for what the first could not take.
                for (const std::string* dir : {&paths.layouts, &paths.data, &paths.docs, &paths.reports}) {
                    std::error_code de;
                    if (!fs::is_directory(*dir, de)) continue;
                    for (const auto& e : fs::directory_iterator(*dir, de))
                        if (!e.is_directory()) fs::remove(e.path(), de);
                    fs::remove(no_slash(*dir), de);
                }
                fs::remove(root, ec);
            }
            if (fs::exists(root)) {
                end_busy(s);
                s.message_box("The folder of company/organization " + text::trim(run.name) +
                                  " could not be removed completely, so its record has been kept.  These files "
                                  "and folders are left:" +
                                  left_over(root) + "\r\n\r\nClose any program that uses them, then try again.  ",
                              delete_stopped_title, forms::Icon::Stop);
                return RunEnd::stopped;
            }
        }
    }

    delete_rights_rows(run.c, code);
    // The run holds the record: deleted under its lock.
    frame::delete_company_row(run.c, code);
    run.c.data.get("sys_co").unlock_record();
    if (!remote) end_busy(s);
    return RunEnd::done;
}

RunEnd company_copy_from(const CompanyRun& run, const std::function<void()>& save) {
    frame::Session& s = run.c.app;
    if (refuse_non_supervisor(s)) return RunEnd::stopped;
    const Value picked = s.call("find_company", {Value(text::trim(run.code))});
    const std::string pick = picked.kind() == Value::Kind::Text ? picked.text() : std::string();
    if (text::trim(pick).empty()) return RunEnd::stopped;
    const std::string from_code = text::trim(text::substr(pick, 0, 8));
    const std::string from_name = text::trim(text::substr(pick, 8, 40));
    const std::string from_path = text::trim(text::substr(pick, 48, 120));
    if (s.message_box("Do you want to copy the data from " + from_name + " now?  ", "Confirm", forms::Icon::Question,
                      forms::Buttons::YesNo) != forms::Answer::Yes)
        return RunEnd::stopped;
    busy(s, "Copying data.....");
    s.process_events();

    const CompanyPaths src = company_paths(s.program.base_path, from_code, from_path);
    std::error_code ec;
    if (!fs::is_directory(src.data, ec)) {
        end_busy(s);
        s.message_box("The folder (" + src.data + ") that should contain the data for company/organization " +
                          from_name + " does not exist?  ",
                      "No data", forms::Icon::Stop);
        return RunEnd::stopped;
    }
    const CompanyPaths dst = company_paths(s.program.base_path, text::trim(run.code), run.alt_path);
    if (no_slash(src.root) == no_slash(dst.root)) {  // a company's own data is never its source
        end_busy(s);
        return RunEnd::stopped;
    }

    // Nobody may be inside either company while its files are copied.
    ExclusiveUse source_use(s, src.data), target_use(s, dst.data);
    if (!target_use.take()) {
        end_busy(s);
        say_in_use(s, run.name);
        return RunEnd::stopped;
    }
    if (!source_use.take()) {
        end_busy(s);
        say_in_use(s, from_name);
        return RunEnd::stopped;
    }
    target_use.release_database();

    make_company_folders(dst);
    int copied = 0;
    std::string failure;  // the file that could not be copied, and why
    // A folder's database is copied through the session's connection to it, whole as of
    // one moment; its files are never read beside SQLite (closing a descriptor of them
    // would drop the locks SQLite holds), and its journal and log are part of that copy.
    auto copy_database = [&](const std::string& from, const std::string& to) {
        db::Environment& env = s.environment();
        const bool was_open = env.is_open(from);
        try {
            env.release(to);
            env.database_at(from).copy_to(to);
        } catch (const std::exception& e) {
            failure = (fs::path(from) / db::database_file_name).string() + " (" + e.what() + ")";
        }
        if (!was_open) env.release(from);
        return failure.empty();
    };
    auto copy_folder = [&](const std::string& from, const std::string& to) {
        const std::string database = db::database_file_name;
        for (const auto& e : fs::directory_iterator(from, ec)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || name == db::lock_file_name) continue;
            if (name.rfind(database, 0) == 0) {  // the database, its journal, log and index
                if (name == database) {
                    if (!copy_database(from, to)) return false;
                    ++copied;
                }
                continue;
            }
            std::error_code fe;
            fs::copy_file(e.path(), fs::path(to) / e.path().filename(), fs::copy_options::overwrite_existing, fe);
            if (fe) {
                failure = e.path().string() + " (" + fe.message() + ")";
                return false;
            }
            ++copied;
        }
        return true;
    };
    // The docs and reports folders: made sure of, and said so when they were missing.
    auto target_folder = [&](const std::string& to) {
        if (fs::is_directory(to, ec)) return true;
        std::error_code me;
        if (fs::create_directory(no_slash(to), me) || fs::is_directory(to, me)) {
            s.message_box("Destination folder " + to + " did not exist?  Have created it.  ", "New folder created",
                          forms::Icon::Information);
            return true;
        }
        s.message_box("Destination folder " + to + " does not exist?  Have tried to created it, but could not?  ",
                      "New folder creation failed", forms::Icon::Information);
        failure = to + " (the folder could not be created)";
        return false;
    };

    bool ok = copy_folder(src.data, dst.data) && copy_folder(src.layouts, dst.layouts);
    if (ok) {
        if (!fs::is_directory(src.docs, ec)) {
            s.message_box("The folder (" + src.docs + ") that should contain any documents or images for "
                          "company/organization " + from_name + " does not exist?  ",
                          "No documents or images to be copied", forms::Icon::Stop);
        } else if (!fs::is_empty(src.docs, ec)) {
            ok = target_folder(dst.docs) && copy_folder(src.docs, dst.docs);
        }
    }
    if (ok) {
        if (!fs::is_directory(src.reports, ec)) {
            s.message_box("The folder (" + src.reports + ") that should contain any saved reports for "
                          "company/organization " + from_name + " does not exist?  ",
                          "No saved reports to be copied", forms::Icon::Stop);
        } else {
            ok = target_folder(dst.reports) && copy_folder(src.reports, dst.reports);
        }
    }
    if (!ok) {
        end_busy(s);
        s.message_box("Copying the data of company/organization " + from_name + " stopped at " + failure + ".  " +
                          std::to_string(copied) + " file(s) had been copied into " + dst.root +
                          "; the rest were not, and the company/organization details have not been saved.  ",
                      copy_stopped_title, forms::Icon::Stop);
        return RunEnd::stopped;
    }
    save();
    end_busy(s);
    return RunEnd::done;
}

}  // namespace acc::company
