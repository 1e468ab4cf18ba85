// Saving a user's record (see user_store.h).
#include "company/users/user_store.h"

#include "access/new_user.h"
#include "data/tables_users.h"
#include "frame/startup/login.h"
#include "frame/session.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

UserSaved save_user(frame::Ctx c, int64_t recno, const UserEntry& u) {
    db::Cursor& us = c.data.select("sys_us");
    us.set_order(data::sys_us::by_user);
    const std::string who = text::pad_right(u.who, 6);
    if (recno == 0) {
        // Another workstation may have taken the ID since it was typed.
        if (us.seek_exact(who)) return UserSaved::id_in_use;
    } else if (!us.go(recno) || !us.lock_record()) {
        return UserSaved::locked;
    }
    std::vector<db::Assignment> values = {
        {"us_super", Value(u.supervisor ? frame::make_supervisor_marker(c.app, who) : std::string())},
        {"us_name", Value(text::left(u.name, 20))},
        {"us_allow", Value(u.allow)},
        {"us_aback", Value(u.supervisor ? "Y" : u.allow_backup)},
        {"us_logrest", Value(u.restricted ? "Y" : "N")},
        {"us_logtime", Value(u.login_times)},
    };
    values.insert(values.end(), u.options.begin(), u.options.end());
    if (u.password) values.push_back({"us_pass", Value(frame::hash_user_secret(*u.password))});
    if (recno == 0) {
        std::vector<db::Assignment> fresh = {
            {"us_who", Value(who)}, {"us_cdate", c.app.now().date()}, {"us_basic", Value("A")},
            {"us_formsiz", Decimal(1)}, {"us_prefs", Value(default_user_prefs())}};
        values.insert(values.begin(), fresh.begin(), fresh.end());
        us.append(values);
    } else {
        us.replace(values);
        us.unlock_record();
    }
    return UserSaved::saved;
}

}  // namespace acc::company
