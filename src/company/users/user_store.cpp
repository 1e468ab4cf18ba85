// The writes of the users' tables (see user_store.h).
#include "company/users/user_store.h"

#include "access/new_user.h"
#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_users.h"
#include "platform/db/database.h"
#include "frame/startup/login.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

// Writes the user tables through database cursors, reporting refusals as results or enum values.
// save_user works on a cursor selected from the caller's session, and force_logout on one passed
// in; the functions taking a Book borrow their tables for the call. Deletes and the profile,
// access and barred-date writes run in a transaction, and a refusal returns before its commit.
// Index keys are built from an ID padded to six characters, so new rows and later searches must
// pad alike.
UserSaved save_user(frame::Ctx c, int64_t recno, const UserEntry& u) {
    db::Cursor& us = c.data.select("sys_us");
    us.set_order(data::sys_us::by_user);
    const std::string who = text::pad_right(u.who, 6);
    if (recno == 0) {
        // Another workstation may have taken the ID since it was typed.
        if (us.seek_exact(who)) return UserSaved::id_in_use;
    } else if (!us.go(recno) || !us.lock_record()) {
        // A record that has gone gets the same answer as one held elsewhere.
        return UserSaved::locked;
    }
    // These fields are written for new and existing users alike. The supervisor marker is made
    // from the padded ID, so u.who must be the record's own ID on an edit too, although us_who is
    // not rewritten then. Anyone not a supervisor gets an empty marker, which removes an earlier
    // one.
    std::vector<db::Assignment> values = {
        {"us_super", Value(u.supervisor ? frame::make_supervisor_marker(c.app, who) : std::string())},
        {"us_name", Value(text::left(u.name, 20))},
        {"us_allow", Value(u.allow)},
        {"us_aback", Value(u.supervisor ? "Y" : u.allow_backup)},
        {"us_logrest", Value(u.restricted ? "Y" : "N")},
        {"us_logtime", Value(u.login_times)},
    };
    values.insert(values.end(), u.options.begin(), u.options.end());
    // Without a typed password us_pass stays out of the list, so replace leaves the stored hash
    // alone.
    if (u.password) values.push_back({"us_pass", Value(frame::hash_user_secret(*u.password))});
    if (recno == 0) {
        // Set only at creation: a later save does not touch the ID, creation date or these
        // starting values.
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

namespace {
using R = frame::Result<bool>;

// The callback answers true each time, so it sets no limit of its own on the wait.
bool wait_for_lock(const frame::Book& c, db::Cursor& t) {
    return t.lock_record_wait([&] {
        c.host.breathe();
        return true;
    });
}
}  // namespace

frame::Result<bool> delete_user(const frame::Book& c, int64_t recno) {
    frame::Borrowed tables(c.data);
    db::Cursor& us = tables.open("sys_us");
    db::Transaction t(c.environment().database(db::Folder::System));
    if (!us.go(recno)) return R::refused("User record could not be found?  ");
    // Copied out now because the searches below still need the ID while rows are being deleted.
    const std::string who = text::pad_right(us.text("us_who"), 6);
    if (text::trim(who) == text::trim(c.user)) return R::refused("You can not delete the user you are signed in as.  ");
    // The user goes with the session records, company profiles and barred dates.
    for (const db::IndexOrder& by_user : {data::sys_up::by_user_company, data::sys_ur::by_user_date}) {
        // Searching by the six-character ID alone matches the leading part of both keys, whatever
        // company or date follows. Each delete is followed by a new search from the start, until
        // no row is left. The padding keeps "AB" from also matching rows of "ABC".
        db::Cursor& rows = tables.open(by_user.table);
        rows.set_order(by_user);
        while (rows.seek(who)) rows.delete_record();
    }
    frame::remove_user_record(c, recno);
    t.commit();
    return true;
}

// The stored value is the reverse of the flag: forced true writes 0, false writes 1.
void set_sign_in_forced(const frame::Book& c, bool forced) {
    frame::Borrowed tables(c.data);
    db::Cursor& st = tables.open("sys_st");
    frame::write_setting(st, data::sys_st::sign_in_mode, Value(Decimal(forced ? 0 : 1)), [&] {
        c.host.breathe();
        return true;
    });
}

frame::Result<bool> add_company_access(const frame::Book& c, const std::string& who, const std::string& company) {
    frame::Borrowed tables(c.data);
    db::Cursor& up = tables.open("sys_up");
    up.set_order(data::sys_up::by_user_company);
    // Both parts have fixed widths, so "AB" with "ACME" gives "AB", four spaces, "ACME", four
    // spaces: 14 characters. The new row stores the same padded parts.
    const std::string key = text::pad_right(who, 6) + text::pad_right(company, 8);
    db::Transaction t(up.database());
    if (up.seek_exact(key)) return R::refused("This user has access to that company/organization already.  ");
    up.append({{"up_who", Value(text::pad_right(who, 6))},
               {"up_company", Value(text::pad_right(company, 8))},
               {"up_profile", Value(default_profile())},
               {"up_cdate", c.now().date()}});
    t.commit();
    return true;
}

frame::Result<bool> remove_company_access(const frame::Book& c, const std::string& who, const std::string& company) {
    frame::Borrowed tables(c.data);
    db::Cursor& up = tables.open("sys_up");
    up.set_order(data::sys_up::by_user_company);
    db::Transaction t(up.database());
    // Absence is tested before the lock, so each refusal has its own message.
    if (!up.seek_exact(text::pad_right(who, 6) + text::pad_right(company, 8))) return R::refused(profile_not_found);
    if (!up.lock_record()) return R::refused(profile_locked);
    up.delete_record();
    up.unlock_record();
    t.commit();
    return true;
}

frame::Result<bool> save_user_profile(const frame::Book& c, int64_t recno, const std::string& profile,
                                      const Value& notes) {
    frame::Borrowed tables(c.data);
    db::Cursor& up = tables.open("sys_up");
    db::Transaction t(up.database());
    // A recno of 0 is refused before the cursor is moved.
    if (recno == 0 || !up.go(recno)) return R::refused("User Security Profile record could not be found?  ");
    up.replace({{"up_profile", Value(profile)}, {"up_notes", notes}});
    t.commit();
    return true;
}

bool add_login_restriction(const frame::Book& c, const std::string& who, Date date, const std::string& reason) {
    frame::Borrowed tables(c.data);
    db::Cursor& ur = tables.open("sys_ur");
    ur.set_order(data::sys_ur::by_user_date);
    // Trimmed first, so an ID that arrives already padded gives the same key as a bare one.
    const std::string id = text::pad_right(text::trim(who), 6);
    db::Transaction t(ur.database());
    if (ur.seek_exact(id + date.dtos())) return false;
    ur.append({{"ur_who", Value(id)}, {"ur_date", Value(date)}, {"ur_reason", Value(text::left(reason, 25))}});
    t.commit();
    return true;
}

frame::Result<bool> remove_login_restriction(const frame::Book& c, int64_t recno) {
    frame::Borrowed tables(c.data);
    db::Cursor& ur = tables.open("sys_ur");
    // The tests run left to right: the lock is waited for only once the cursor stands on an
    // existing record.
    if (recno == 0 || !ur.go(recno) || !wait_for_lock(c, ur))
        return R::refused("Login Restriction Date record not found?  ");
    {
        // The inner block ends the transaction before the record is unlocked, so the lock covers
        // the delete until it is committed.
        db::Transaction t(ur.database());
        ur.delete_record();
        t.commit();
    }
    ur.unlock_record();
    return true;
}

ForcedLogout force_logout(db::Cursor& ul, int64_t recno, const DateTime& at) {
    if (recno < 1 || recno > ul.reccount() || !ul.go(recno)) return ForcedLogout::not_found;
    if (!ul.lock_record()) return ForcedLogout::locked;
    // Read again under the lock, so that the logout date tested next is the current one and cannot
    // be changed by another session in between.
    ul.refresh();
    // The list is a snapshot: the session may have ended since it was read.
    if (!ul.date("ul_odate").blank()) {
        ul.unlock_record();
        return ForcedLogout::already_closed;
    }
    // A filled ul_odate is what marks a session as closed, so a second call for the same record
    // answers already_closed. The company field is overwritten with the forced marker.
    ul.replace({{"ul_odate", Value(at.date())},
                {"ul_otime", Value(at.time_text().substr(0, 5))},
                {"ul_company", Value("*Forced*")}});
    ul.unlock_record();
    return ForcedLogout::done;
}

}  // namespace acc::company
