// Exclusive use of a company's data set, for tasks that need every table of it alone
// (the re-index).
//
// A session inside a company holds a shared data-set lock on the company's data folder
// (taken by the company opening); exclusive use is the exclusive data-set lock, so it is
// granted only while no other session is inside the company. The company record's
// `co_allow` "N" keeps others out while the task runs; since a task that dies leaves
// the flag behind, the flag counts only while its holder's exclusive lock is alive
// (`company_barred` clears a flag whose holder is gone).
#pragma once

#include <memory>
#include <string>

#include "frame/procs/data_access.h"

namespace acc::db {
class Cursor;
class DataSession;
}

namespace acc::frame {

// Takes the session's hold on the data set of the current data folder (shared, or
// exclusive). True when held; a refused exclusive request leaves a shared hold as it was.
bool take_company_hold(Session& s, bool exclusive);
// A new shared hold on the data set in `data_dir`, for a company about to be opened;
// empty when another session has it exclusively.
std::shared_ptr<db::DataSession> hold_company_data_set(Session& s, const std::string& data_dir);
// Gives the hold up entirely.
void drop_company_hold(Session& s);

// Asks for exclusive use of the open company for the named task: true when no other
// session is inside it (this session then holds it exclusively until `app_allow`).
bool app_exclusive(Ctx c, const std::string& m_msg);
// Opens the company to other users again: `co_allow` "Y" in its record (waiting for the
// record lock), and the exclusive hold goes back to a shared one. With `write_flag` false
// (the flag was never set: its record was locked elsewhere) only the hold goes back.
void app_allow(Ctx c, bool write_flag = true);

// Whether the company record under the cursor keeps others out: `co_allow` is "N" and
// the session that set it still holds the company's data set exclusively. A flag left
// by a session that is gone is cleared ("Y", under the record lock) and counts as open.
// `data_dir` is the company's data folder.
bool company_barred(Session& s, db::Cursor& co, const std::string& data_dir);

}  // namespace acc::frame
