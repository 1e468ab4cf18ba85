// Report groups: their records, types and positions, written in one transaction each.
#include "nominal/internal/nl_report_group_store.h"

#include "nominal/internal/nl_rows.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::nominal {

using frame::Book;

namespace {

using Done = frame::Result<bool>;

const char* const group_held = "Could not lock this report code record.";

// The group `code` current in cd and locked with one try; false when absent or held.
bool take_group(db::Cursor& cd, const ReportGroupFamily& f, std::string_view code, bool& held) {
    cd.set_order(ac_cd::by_type_code);
    held = false;
    if (!cd.seek_exact(f.letter + text::pad_right(text::trim(code), 8))) return false;
    held = !cd.lock_record();
    return !held;
}

// Runs `write` on the current record, which is unlocked afterwards whatever happens.
template <class F>
void under_lock(db::Cursor& cd, F write) {
    try {
        write();
    } catch (...) {
        cd.unlock_record();
        throw;
    }
    cd.unlock_record();
}

std::vector<db::Assignment> group_fields(const ReportGroup& g) {
    return {{ac_cd::cd_code, Value(g.code)}, {ac_cd::cd_desc, Value(text::rtrim(g.title))}, {ac_cd::cd_rate, Value(Decimal(g.type))}};
}

}  // namespace

std::string report_position_text(int64_t position) { return text::pad_left(std::to_string(position), 8); }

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
    for (int64_t n : wrong)
        if (cd.go(n) && cd.lock_record()) {
            under_lock(cd, [&] { cd.replace(ac_cd::cd_rate, Value(Decimal(1))); });
            ++mended;
        }
    tx.commit();
    return mended;
}

frame::Result<bool> add_report_group(const Book& c, const ReportGroup& g, int64_t position, const ReportGroupFamily& f) {
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    const DateTime now = c.now();
    db::Transaction tx(cd.database());
    cd.append({{ac_cd::cd_type, Value(f.letter)},
               {ac_cd::cd_code, Value(g.code)},
               {ac_cd::cd_ncode1, Value(report_position_text(position))},
               {"cd_cdate", Value(now.date())},
               {"cd_ctime", Value(now.time_text())},
               {"cd_cwho", Value(c.user)}});
    cd.replace(group_fields(g));
    tx.commit();
    return true;
}

frame::Result<bool> update_report_group(const Book& c, std::string_view code, const ReportGroup& g,
                                        const ReportGroupFamily& f) {
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    bool held = false;
    if (!take_group(cd, f, code, held)) return Done::refused(held ? group_held : "Could not locate this report group?  ");
    const DateTime now = c.now();
    db::Transaction tx(cd.database());
    under_lock(cd, [&] {
        cd.replace({{"cd_edate", Value(now.date())}, {"cd_etime", Value(now.time_text())}, {"cd_ewho", Value(c.user)}});
        cd.replace(group_fields(g));
    });
    tx.commit();
    return true;
}

frame::Result<bool> delete_report_group(const Book& c, std::string_view code, const ReportGroupFamily& f) {
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    bool held = false;
    if (!take_group(cd, f, code, held)) return Done::refused(held ? group_held : "Could not locate this report group?  ");
    db::Transaction tx(cd.database());
    under_lock(cd, [&] { cd.delete_record(); });
    tx.commit();
    return true;
}

std::vector<std::string> set_report_positions(const Book& c,
                                              const std::vector<std::pair<std::string, int64_t>>& positions,
                                              const ReportGroupFamily& f) {
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    std::vector<std::string> left;
    db::Transaction tx(cd.database());
    for (const auto& [code, position] : positions) {
        bool held = false;
        if (!take_group(cd, f, code, held)) {
            if (held) left.push_back(code);
            continue;
        }
        under_lock(cd, [&] { cd.replace(ac_cd::cd_ncode1, Value(report_position_text(position))); });
    }
    tx.commit();
    return left;
}

std::vector<std::string> renumber_report_groups(const Book& c, const std::vector<std::string>& codes, int64_t step,
                                                const ReportGroupFamily& f) {
    frame::Borrowed tables(c.data);
    db::Cursor& cd = tables.open("ac_cd");
    std::vector<std::string> left;
    int64_t multiple = 0;
    db::Transaction tx(cd.database());
    for (const std::string& code : codes) {
        bool held = false;
        const bool taken = take_group(cd, f, code, held);
        if (!taken && !held) continue;
        ++multiple;
        if (held) {
            left.push_back(code);
            continue;
        }
        under_lock(cd, [&] { cd.replace(ac_cd::cd_ncode1, Value(report_position_text(multiple * step))); });
    }
    tx.commit();
    return left;
}

}  // namespace acc::nominal
