// Exclusive use of a company: the data-set lock held by every session inside a company,
// the exclusive request, the re-opening to other users, and the test of a stale barring.
#include "frame/startup/exclusive.h"

#include <filesystem>

#include "data/tables_company.h"
#include "frame/session.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
db::LockFile& hold_locks(Session& s) {
    db::DataSession& ds = *s.program.company_hold;
    return ds.locks(ds.env().database(db::Folder::Data));
}
}  // namespace

bool take_company_hold(Session& s, bool exclusive) {
    if (!s.program.company_hold) s.program.company_hold = std::make_shared<db::DataSession>(s.environment());
    bool held = hold_locks(s).try_lock_dataset(exclusive);
    if (held) s.program.company_exclusive = exclusive;
    return held;
}

std::shared_ptr<db::DataSession> hold_company_data_set(Session& s, const std::string& data_dir) {
    auto hold = std::make_shared<db::DataSession>(s.environment());
    if (!hold->locks(s.environment().database_at(data_dir)).try_lock_dataset(false)) return nullptr;
    return hold;
}

void drop_company_hold(Session& s) {
    s.program.company_hold.reset();  // closing its lock file gives every lock up
    s.program.company_exclusive = false;
}

bool app_exclusive(Ctx c, const std::string& m_msg) {
    Session& s = c.app;
    if (s.program.company_exclusive) return true;
    if (take_company_hold(s, true)) return true;
    s.message_box(text::trim(m_msg) + ": other users are working in this company/organization (" +
                      text::trim(s.company().app_company) + ").  Ask them to leave it, then try again.  ",
                  "Exclusive use not available", forms::Icon::Exclamation);
    return false;
}

void app_allow(Ctx c, bool write_flag) {
    Session& s = c.app;
    std::string handle = write_flag ? check_open(c, "sys_co") : std::string();
    if (write_flag && c.data.is_open("sys_co")) {
        db::Cursor& co = c.data.get("sys_co");
        int order = co.order();
        int64_t at = co.recno();
        co.set_order(data::sys_co::by_company);
        if (co.seek_exact(text::pad_right(text::trim(s.company().app_ledger), 8))) {
            if (co.lock_record_wait([&] {
                    s.process_events();
                    return true;
                })) {
                co.replace("co_allow", Value("Y"));
                co.unlock_record();
            }
        } else {
            s.message_box("Could not locate the record for this company/organizaton. Suggest you keep all users "
                          "out and reindex the 'Ledger System Files'.",
                          "Lookup failed", forms::Icon::Stop);
        }
        co.set_order(order);
        if (at > 0) co.go(at);
    }
    if (write_flag) check_close(c, handle);
    if (s.program.company_exclusive && s.program.company_hold) {
        s.program.company_exclusive = false;
        hold_locks(s).try_lock_dataset(false);  // converts the exclusive lock back to a shared one
    }
}

bool company_barred(Session& s, db::Cursor& co, const std::string& data_dir) {
    if (text::trim(co.text("co_allow")) != "N") return false;
    bool holder_alive = true;
    try {
        if (std::filesystem::is_directory(data_dir)) {
            db::DataSession probe(s.environment());
            db::LockFile& lf = probe.locks(s.environment().database_at(data_dir));
            holder_alive = !lf.try_lock_dataset(false);
        } else {
            holder_alive = false;  // no data set: nobody can hold it
        }
    } catch (const std::exception&) {
        return true;  // the lock could not be tested: keep the company closed
    }
    if (holder_alive) return true;
    if (!co.lock_record_wait([&] {
            s.process_events();
            return true;
        }))
        return false;  // the record went away: nothing keeps anyone out
    co.refresh();
    if (text::trim(co.text("co_allow")) == "N") co.replace("co_allow", Value("Y"));
    co.unlock_record();
    return false;
}

}  // namespace acc::frame
