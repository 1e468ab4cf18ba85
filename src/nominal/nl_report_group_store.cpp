// Report groups: their records, types and positions, written in one transaction each.
#include "nominal/internal/nl_report_group_store.h"

#include "frame/procs/code_table.h"
#include "nominal/internal/nl_rows.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::nominal {

using frame::Book;

namespace {

using Done = frame::Result<bool>;

// These two texts are the refusals for a group record that is held and for one that is gone. They
// reach the window through the `reason` of a refused result.
const char* const group_held = "Could not lock this report code record.";
const char* const group_gone = "Could not locate this report group?  ";

// A group's record is tried once.
const frame::CodeRules group_rules{.held = group_held, .gone = group_gone};

frame::CodeAt group_at(const ReportGroupFamily& f, std::string_view code) {
    return frame::code_key(f.letter, text::trim(std::string(code)));
}

// Seeks the family's letter followed by the code padded to 8 characters: with letter N, code AB is
// sought as NAB and six blanks.
bool group_there(const frame::Book& c, const ReportGroupFamily& f, std::string_view code) {
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    return cd->seek_exact(f.letter + text::pad_right(text::trim(code), 8));
}

// Holds only the title and type. The code and position are left out because adding passes the code
// separately, and an edit must not move the group.
std::vector<db::Assignment> group_fields(const ReportGroup& g) {
    return {{ac_cd::cd_desc, Value(text::rtrim(g.title))}, {ac_cd::cd_rate, Value(Decimal(g.type))}};
}

Done done_or_refused(const frame::Result<int64_t>& r) { return r ? Done(true) : Done::refused(r.reason()); }

}  // namespace

// Right alignment makes the stored texts compare as numbers do: 90 comes before 100, which
// unpadded text would reverse.
std::string report_position_text(int64_t position) { return text::pad_left(std::to_string(position), 8); }

// Record numbers are gathered first and written after the scan, so the records being walked are
// not changed under it. With nothing to mend, no transaction is begun.
int mend_report_group_types(const Book& c, const ReportGroupFamily& f) {
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    std::vector<int64_t> wrong;
    cd.set_order(ac_cd::by_type_code);
    cd.scan(f.letter, [&](db::Cursor& r) {
        const int64_t type = r.integer(ac_cd::cd_rate);
        if (type < 1 || type > f.kinds) wrong.push_back(r.recno());
        return true;
    });
    if (wrong.empty()) return 0;
    int mended = 0;
    db::Transaction tx(cd.database());
    // A refused record is passed over and not counted: of three wrong types with one record held,
    // two are mended and 2 is returned.
    for (int64_t n : wrong)
        if (frame::set_code_fields(c, frame::code_record(n), {{ac_cd::cd_rate, Value(Decimal(1))}}, group_rules)) ++mended;
    tx.commit();
    return mended;
}

frame::Result<bool> add_report_group(const Book& c, const ReportGroup& g, int64_t position, const ReportGroupFamily& f) {
    std::vector<db::Assignment> values = group_fields(g);
    values.insert(values.begin(), {ac_cd::cd_ncode1, Value(report_position_text(position))});
    return done_or_refused(frame::add_code(c, f.letter, g.code, std::move(values), frame::CodeStamp::created));
}

frame::Result<bool> update_report_group(const Book& c, std::string_view code, const ReportGroup& g,
                                        const ReportGroupFamily& f) {
    std::vector<db::Assignment> values = group_fields(g);
    // The record is found under the old `code` and given `g.code`, so a renamed group stays the
    // same record and keeps its position.
    values.insert(values.begin(), {ac_cd::cd_code, Value(g.code)});
    // A copy, so that the edited stamp applies to this change and not to the shared rules.
    frame::CodeRules rules = group_rules;
    rules.stamp = frame::CodeStamp::edited;
    return done_or_refused(frame::set_code_fields(c, group_at(f, code), std::move(values), rules));
}

frame::Result<bool> delete_report_group(const Book& c, std::string_view code, const ReportGroupFamily& f) {
    return frame::delete_code(c, group_at(f, code), group_rules);
}

std::vector<std::string> set_report_positions(const Book& c,
                                              const std::vector<std::pair<std::string, int64_t>>& positions,
                                              const ReportGroupFamily& f) {
    std::vector<std::string> left;
    db::Transaction tx(c.data.database_of("ac_cd"));
    for (const auto& [code, position] : positions) {
        // Checked before the write so that a vanished group is skipped silently and not reported
        // in `left`.
        if (!group_there(c, f, code)) continue;
        if (!frame::set_code_fields(c, group_at(f, code), {{ac_cd::cd_ncode1, Value(report_position_text(position))}},
                                    group_rules))
            left.push_back(code);
    }
    // Commits even when `left` has entries: one refused group does not undo the moves of the
    // others.
    tx.commit();
    return left;
}

std::vector<std::string> renumber_report_groups(const Book& c, const std::vector<std::string>& codes, int64_t step,
                                                const ReportGroupFamily& f) {
    std::vector<std::string> left;
    int64_t multiple = 0;
    db::Transaction tx(c.data.database_of("ac_cd"));
    for (const std::string& code : codes) {
        if (!group_there(c, f, code)) continue;
        // Counted before the write, so a held group still uses up its multiple. With step 10 and
        // groups A, B, C, a held B leaves A at 10 and C at 30; had B been deleted, C would get 20.
        ++multiple;
        if (!frame::set_code_fields(c, group_at(f, code),
                                    {{ac_cd::cd_ncode1, Value(report_position_text(multiple * step))}}, group_rules))
            left.push_back(code);
    }
    tx.commit();
    return left;
}

}  // namespace acc::nominal
