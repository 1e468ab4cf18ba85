// Saving a user's record (`sys_us`) as the user accounts window hands it over: the
// window reads its inputs into a UserEntry (with the replacement of any input still
// marked wrong) and the save writes it whole, appended for a new user or replaced under
// the record's lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/procs/data_access.h"
#include "platform/db/cursor.h"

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

}  // namespace acc::company
