// The writes of the code table `ac_cd` (see code_table.h).
#include "frame/procs/code_table.h"

#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "frame/procs/unique_records.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

namespace ac_cd = data::ac_cd;

// The code is padded to the 8 characters it takes in the key, so "AB" becomes "AB" and six spaces
// and an exact seek cannot stop at "ABC". The type goes in unpadded, so callers pass it at its
// full key width.
std::string key_of(std::string_view type, std::string_view code) {
    return std::string(type) + text::pad_right(std::string(code), 8);
}

// Appends to the caller's own assignments, so stamp and data go out in one write. The clock is
// read once, which keeps date and time consistent across midnight.
void add_stamp(const Book& c, CodeStamp stamp, std::vector<db::Assignment>& values) {
    if (stamp == CodeStamp::none) return;
    const DateTime now = c.now();
    const bool created = stamp == CodeStamp::created;
    values.push_back({created ? "cd_cdate" : "cd_edate", Value(now.date())});
    values.push_back({created ? "cd_ctime" : "cd_etime", Value(now.time_text())});
    values.push_back({created ? "cd_cwho" : "cd_ewho", Value(c.user)});
}

// Makes the row at `at` current in cd; false when it is not there.
bool find(db::Cursor& cd, const CodeAt& at) {
    // A record number takes precedence over type and code, and a row marked deleted counts as
    // gone. The key path changes the cursor's order and position.
    if (at.recno != 0) return cd.go(at.recno) && !cd.deleted();
    cd.set_order(ac_cd::by_type_code);
    return cd.seek_exact(key_of(at.type, at.code));
}

// Runs `write` on the current row under the rules' lock: false when it is held.
template <class F>
bool under_rules(db::Cursor& cd, const CodeRules& rules, F write) {
    // Without a `held` text the write runs with no record lock and the result is true. False
    // therefore implies that `held` is set, which is why callers may dereference it on refusal.
    if (!rules.held) {
        write();
        return true;
    }
    if (!cd.lock_record()) return false;
    write_then_unlock(cd, write);
    return true;
}

}  // namespace

Result<int64_t> add_code(const Book& c, std::string_view type, std::string_view code, std::vector<db::Assignment> values,
                         CodeStamp stamp, const std::optional<std::string>& in_use) {
    Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    values.push_back({ac_cd::cd_type, Value(std::string(type))});
    values.push_back({ac_cd::cd_code, Value(std::string(code))});
    add_stamp(c, stamp, values);
    db::Transaction tx(cd.database());
    // `in_use` both asks for the uniqueness check and supplies its refusal text. Without it the
    // row is appended unchecked, so the caller must already know the key is free.
    if (in_use) {
        cd.set_order(ac_cd::by_type_code);
        if (!append_unique(cd, key_of(type, code), values)) return Result<int64_t>::refused(*in_use);
    } else {
        cd.append(values);
    }
    const int64_t written = cd.recno();
    tx.commit();
    return written;
}

Result<int64_t> set_code_fields(const Book& c, const CodeAt& at, std::vector<db::Assignment> values,
                                const CodeRules& rules) {
    Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    db::Transaction tx(cd.database());
    if (!find(cd, at)) return Result<int64_t>::refused(rules.gone);
    add_stamp(c, rules.stamp, values);
    if (!under_rules(cd, rules, [&] { cd.replace(values); })) return Result<int64_t>::refused(*rules.held);
    const int64_t written = cd.recno();
    tx.commit();
    return written;
}

Result<int64_t> put_code(const Book& c, std::string_view type, std::string_view code, std::vector<db::Assignment> values,
                         const CodeRules& rules) {
    Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    db::Transaction tx(cd.database());
    // The lookup and the write chosen from it share the outer transaction, which is what lets the
    // add go without an `in_use` check. A new row gets the created stamp even when the rules ask
    // for the edited one, while `none` stays none. A refusal from either branch skips the outer
    // commit.
    Result<int64_t> done = find(cd, code_key(type, code))
                               ? set_code_fields(c, code_key(type, code), std::move(values), rules)
                               : add_code(c, type, code, std::move(values),
                                          rules.stamp == CodeStamp::none ? CodeStamp::none : CodeStamp::created);
    if (done) tx.commit();
    return done;
}

Result<bool> delete_code(const Book& c, const CodeAt& at, const CodeRules& rules) {
    Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    db::Transaction tx(cd.database());
    if (!find(cd, at)) return Result<bool>::refused(rules.gone);
    if (!under_rules(cd, rules, [&] { cd.delete_record(); })) return Result<bool>::refused(*rules.held);
    tx.commit();
    return true;
}

Result<bool> recode(const Book& c, const CodeAt& at, std::string_view to_code, const std::string& in_use,
                    const CodeRules& rules) {
    Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    db::Transaction tx(cd.database());
    const std::string to = text::upper(text::trim(std::string(to_code)));
    std::string type = at.type;
    // A caller naming the row by number may leave the type empty. It is then read from the row,
    // since the search for the new code needs it.
    if (at.recno != 0) {
        if (!find(cd, at)) return Result<bool>::refused(rules.gone);
        if (type.empty()) type = cd.text(ac_cd::cd_type);
    }
    cd.set_order(ac_cd::by_type_code);
    // A code of 9 characters would not fit the key and gets the same refusal as a taken one.
    // Changing a code to itself is refused too, because the seek finds the row itself.
    if (to.empty() || text::length(to) > 8 || cd.seek_exact(key_of(type, to))) return Result<bool>::refused(in_use);
    // The seek for the new code moved the cursor, so the row is found again before its notes and
    // old code are read.
    if (!find(cd, at)) return Result<bool>::refused(rules.gone);
    std::string notes = text::trim(cd.text("cd_text"));
    if (!notes.empty()) notes += "\r";
    const DateTime now = c.now();
    notes += "Code changed from " + text::trim(cd.text(ac_cd::cd_code)) + " to " + to + " on " +
             now.date().dtoc(c.date_format()) + " at " + now.time_text().substr(0, 5) + " by " + text::trim(c.user) + "\r";
    // Code and note change in one replace, so neither is stored without the other. `rules.stamp`
    // is not applied here; the note records who and when.
    if (!under_rules(cd, rules, [&] { cd.replace({{ac_cd::cd_code, Value(to)}, {"cd_text", Value(notes)}}); }))
        return Result<bool>::refused(*rules.held);
    tx.commit();
    return true;
}

}  // namespace acc::frame
