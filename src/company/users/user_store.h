// The writes of the users' tables of the system folder as the users' windows make them:
// a user's record (`sys_us`), read by the user accounts window into a UserEntry (with the
// replacement of any input still marked wrong) and written whole, appended for a new
// user or replaced under the record's lock; deleting a user with every row that names
// them; the companies a user may open and their security profiles (`sys_up`); the dates
// a user may not sign in (`sys_ur`); the sign-in mode of the installation (`sys_st`);
// closing another user's session in the login log (`log_ul`). Each is one transaction;
// a refused call leaves the tables as they were.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"

namespace acc::company {

struct UserEntry {
    std::string who;                      // the user ID, upper case
    std::string name;
    bool supervisor = false;              // the supervisor marker is made afresh
    std::string allow = "Y";              // Allow Login
    std::string allow_backup = "Y";       // a supervisor may always back up
    bool restricted = false;              // login times restricted
    std::string login_times;              // the 42 times, as us_logtime keeps them
    std::optional<std::string> password;  // typed: stored hashed; none: the stored one stays
    std::vector<db::Assignment> options;  // the option pages' fields
};

enum class UserSaved { saved, id_in_use, locked };

// A new user (`recno` 0) is refused when another user has taken the ID meanwhile; a
// user's record is refused while another window or user holds it.
UserSaved save_user(frame::Ctx c, int64_t recno, const UserEntry& u);

// Deletes the user of `sys_us` record `recno` with their session records, company
// profiles and barred dates. Refused for the user signed in and for a record that has
// gone.
frame::Result<bool> delete_user(const frame::Book& c, int64_t recno);

// Whether sign-in goes through the login window (`sys_st` slot 2: 0 forced, 1 not),
// written once the record's lock is had (waited for).
void set_sign_in_forced(const frame::Book& c, bool forced);

// Gives user `who` access to company `company` with the default profile; refused when
// the user has it already.
frame::Result<bool> add_company_access(const frame::Book& c, const std::string& who, const std::string& company);

// The refusals of remove_company_access.
inline constexpr const char* profile_not_found = "Security profile could not be found?  ";
inline constexpr const char* profile_locked = "Can not remove the security profile, it is being changed in another window.  ";

// Takes company `company` from user `who`: their security profile goes. Refused when
// it is not there (profile_not_found) or held by another window (profile_locked).
frame::Result<bool> remove_company_access(const frame::Book& c, const std::string& who, const std::string& company);

// Writes the security profile and notes of `sys_up` record `recno` (held by the caller);
// refused when the record has gone.
frame::Result<bool> save_user_profile(const frame::Book& c, int64_t recno, const std::string& profile,
                                      const Value& notes);

// Bars user `who` from signing in on `date` (the reason cut to 25); true when the date
// was added, false when it was barred already.
bool add_login_restriction(const frame::Book& c, const std::string& who, Date date, const std::string& reason);

// Lifts the barred date of `sys_ur` record `recno` once its lock is had (waited for);
// refused when the record has gone.
frame::Result<bool> remove_login_restriction(const frame::Book& c, int64_t recno);

enum class ForcedLogout { done, not_found, already_closed, locked };

// Closes the open session of record `recno` of `ul` as forced out at `at`.
ForcedLogout force_logout(db::Cursor& ul, int64_t recno, const DateTime& at);

}  // namespace acc::company
