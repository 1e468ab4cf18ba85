// Diary entries written by the system and the two diary reports.
#include "frame/procs/diary.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "data/tables_ac_fm.h"
#include "frame/procs/codes.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

constexpr size_t user_id_width = 6;
constexpr size_t memo_width = 80;

// The next diary code: slot 203's number before the raise, under the slot's record
// lock, inside a write transaction so that the number read is the last one committed.
std::string take_diary_code(const Book& c, db::Cursor& st) {
    for (;;) {
        {
            db::Transaction tx(st.database());
            if (!st.go(counter::diary))
                throw db::DbError(db::err_eof,
                                  "Counter slot " + std::to_string(counter::diary) + " is missing in ac_st");
            if (st.lock_record()) {
                long long issued = 0;
                try {
                    st.refresh();
                    issued = st.number("st_num").trunc().to_int64();
                    st.replace("st_num", Decimal(issued + 1));
                    tx.commit();
                } catch (...) {
                    st.unlock_record();
                    throw;
                }
                st.unlock_record();
                return Decimal(issued).str(8, 0);
            }
        }
        c.host.breathe();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

std::string short_date(const Session& s, Date d) { return report_format(s, Value(d), ""); }

}  // namespace

Result<int64_t> add_diary_row(const Book& c, const std::vector<db::Assignment>& values) {
    Borrowed tables(c.data);
    db::Cursor& dr = tables.open("ac_dr");
    db::Transaction tx(dr.database());
    dr.append(values);
    const int64_t written = dr.recno();
    tx.commit();
    return written;
}

Result<int64_t> set_diary_row(const Book& c, int64_t recno, const std::vector<db::Assignment>& values) {
    Borrowed tables(c.data);
    db::Cursor& dr = tables.open("ac_dr");
    db::Transaction tx(dr.database());
    if (recno <= 0 || !dr.go(recno) || dr.deleted()) return Result<int64_t>::refused(diary_row_gone);
    dr.replace(values);
    tx.commit();
    return recno;
}

Result<bool> delete_diary_row(const Book& c, int64_t recno) {
    Borrowed tables(c.data);
    db::Cursor& dr = tables.open("ac_dr");
    db::Transaction tx(dr.database());
    if (recno <= 0 || !dr.go(recno) || dr.deleted()) return Result<bool>::refused(diary_row_gone);
    dr.delete_record();
    tx.commit();
    return true;
}

void diary_event(const Book& c, const std::string& ledger, const std::string& acode, const std::string& dcode,
                 const std::string& brief, const std::string& notes, const Value& type) {
    Borrowed tables(c);
    db::Cursor* st = tables.try_open("ac_st");
    if (!st) return;
    db::Cursor* dr = tables.try_open("ac_dr");
    if (!dr) return;
    int kind = 7;
    if (type.kind() == Value::Kind::Number || type.kind() == Value::Kind::Integer)
        kind = static_cast<int>(type.number().trunc().to_int64());
    const std::string code = take_diary_code(c, *st);
    const DateTime now = c.now();
    dr->append({{"dr_code", code},
                {"dr_ledger", ledger},
                {"dr_record", "C"},
                {"dr_type", Decimal(kind)},
                {"dr_acode", acode},
                {"dr_dcode", dcode},
                {"dr_date", now.date()},
                {"dr_time", now.time_text().substr(0, 5)},
                {"dr_cwho", c.user},
                {"dr_cdate", now.date()},
                {"dr_ctime", now.time_text()},
                {"dr_brief", brief},
                {"dr_notes", notes}});
}

void install_diary_events(Session& s) {
    s.program.diary_event = [&s](const std::string& ledger, const std::string& acode, const std::string& dcode,
                             const std::string& brief, const std::string& notes) {
        db::DataSession ds(s.environment());
        diary_event(Ctx{s, ds, "diary_event"}, ledger, acode, dcode, brief, notes);
    };
}

bool diary_visible(const Session& s, const std::string& private_list) {
    if (s.program.developer) return true;
    const std::string list = text::rtrim(private_list);
    if (list.empty()) return true;
    const std::string me = text::trim(s.user.who);
    if (me.empty()) return false;
    for (size_t i = 0; i < text::length(list); i += user_id_width)
        if (text::trim(text::substr(list, i, user_id_width)) == me) return true;
    return false;
}

std::string diary_type_name(const Session& s, int type) {
    if (type == 0) type = 8;
    if (type < 1 || static_cast<size_t>(type) > s.program.diary_type.size()) return "Unknown?";
    return s.program.diary_type[static_cast<size_t>(type - 1)];
}

std::vector<std::string> diary_note_lines(const std::string& notes, size_t width) {
    std::vector<std::string> out;
    if (text::trim(notes).empty()) return out;
    if (width == 0) width = memo_width;
    std::vector<std::string> paras;
    std::string cur;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] == '\r' || notes[i] == '\n') {
            paras.push_back(cur);
            cur.clear();
            if (notes[i] == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') ++i;
        } else {
            cur += notes[i];
        }
    }
    if (!cur.empty()) paras.push_back(cur);
    // Blank lines at the end of the notes print nothing.
    while (!paras.empty() && text::trim(paras.back()).empty()) paras.pop_back();
    for (const auto& para : paras) {
        std::string rest = text::rtrim(para);
        if (rest.empty()) {
            out.emplace_back();
            continue;
        }
        while (text::length(rest) > width) {
            const std::string head = text::left(rest, width + 1);
            const size_t cut = head.rfind(' ');
            if (cut == std::string::npos || cut == 0) {
                out.push_back(text::left(rest, width));
                rest = text::substr(rest, width, std::string::npos);
            } else {
                out.push_back(text::rtrim(head.substr(0, cut)));
                rest = rest.substr(cut + 1);
            }
        }
        out.push_back(rest);
    }
    return out;
}

void app_diary_report_header(Session& s, DiaryReportState& r) {
    report_line(s, "H", 0, 0, Value(s.company().app_company));
    report_line(s, "H", 0, 38, Value("DIARY"));
    report_line(s, "H", 0, 60, Value("Date " + short_date(s, s.now().date())));
    report_line(s, "H", 0, 83, Value("Page" + text::pad_left(std::to_string(r.page.m_page), 3)));
    report_line(s, "H", 2, 0,
                Value("From " + short_date(s, r.from) + " to " + short_date(s, r.to) + "    " + text::trim(r.name)));
    report_line(s, "H", 4, 0, Value("Date"));
    report_line(s, "H", 4, 10, Value("Time"));
    report_line(s, "H", 4, 17, Value("Who"));
    report_line(s, "H", 4, 24, Value("Type"));
    report_line(s, "H", 4, 34, Value("Brief"));
    r.page.m_line = 5;
    ++r.page.m_page;
}

void app_diary_report(Ctx c, const std::string& ledger, const std::string& code, const std::string& name, Date from,
                      Date to, int include_text) {
    Session& s = c.app;
    DiaryReportState r{.page = {}, .from = from, .to = to, .name = name};
    {
        Borrowed tables(c);
        db::Cursor* dr = tables.try_open("ac_dr");
        if (!dr) return;
        tables.try_open("ac_st");
        r.page.m_end_line = report_end_line(c);

        report_start(s, "Diary for " + text::trim(name));
        struct Abandon {
            Session& s;
            bool done = false;
            ~Abandon() {
                if (!done) report_clear(s);
            }
        } abandon{s};
        app_diary_report_header(s, r);
        dr->set_order(data::ac_dr::by_account_date);
        const std::string key = text::pad_right(text::left(ledger, 1), 1) + text::pad_right(text::left(code, 8), 8);
        dr->scan(key, [&](db::Cursor& e) {
            const Date d = e.date("dr_date");
            if (d < from || d > to) return true;
            if (!diary_visible(s, e.text("dr_private"))) return true;
            const std::vector<std::string> notes =
                include_text != 0 ? diary_note_lines(e.text("dr_notes"), memo_width) : std::vector<std::string>{};
            const int n = static_cast<int>(notes.size());
            // An entry with its notes stays on one page when it fits on one.
            if (n > 0 ? r.page.m_line > r.page.m_end_line - (n + 2) : r.page.m_line > r.page.m_end_line)
                app_diary_report_header(s, r);
            int& line = r.page.m_line;
            report_line(s, "D", line, 0, Value(d));
            report_line(s, "D", line, 10, Value(e.text("dr_time")));
            report_line(s, "D", line, 17, Value(e.text("dr_cwho")));
            const int kind = static_cast<int>(e.number("dr_type").trunc().to_int64());
            report_line(s, "D", line, 24, Value(diary_type_name(s, kind)));
            report_line(s, "D", line, 34, Value(text::left(e.trimmed("dr_brief"), 56)));
            ++line;
            if (n > 0) {
                report_line(s, "D", line, 0, Value("Notes:"));
                for (const auto& note : notes) report_line(s, "D", line++, 10, Value(note), "");
                ++line;
            }
            return true;
        });
        r.page.m_line += 2;
        report_center(s, r.page.m_line, "***  end of Diary report  ***");
        abandon.done = true;
    }
    report_end(c);
}

void app_diary_details_report(Ctx c, const std::string& code, const std::optional<std::string>& name) {
    Session& s = c.app;
    {
        Borrowed tables(c);
        db::Cursor* dr = tables.try_open("ac_dr");
        if (!dr) return;
        dr->set_order(data::ac_dr::by_code);
        if (!dr->seek_exact(text::pad_left(text::trim(code), 8))) {
            s.message_box("Diary entry could not be found?  ", "Lookup failed", forms::Icon::Stop);
            return;
        }
        if (!diary_visible(s, dr->text("dr_private"))) {
            s.message_box("Sorry, this diary entry is private.  ", "Report not allowed", forms::Icon::Stop);
            return;
        }
        const std::string who = name ? text::trim(*name) : std::string();
        report_start(s, name ? "Diary entry for " + who : "Diary entry");
        report_line(s, "H", 0, 0, Value(s.company().app_company));
        report_line(s, "H", 0, 45, Value("DIARY"));
        report_line(s, "H", 0, 75, Value("Date " + short_date(s, s.now().date())));
        if (!who.empty()) report_line(s, "D", 2, 0, Value("Diary entry for " + who));
        // Rows go to the engine top down: a lower row would begin a new page.
        const int kind = static_cast<int>(dr->number("dr_type").trunc().to_int64());
        const std::pair<const char*, Value> rows[] = {{"Date:", Value(dr->date("dr_date"))},
                                                      {"Time:", Value(dr->text("dr_time"))},
                                                      {"User:", Value(dr->text("dr_cwho"))},
                                                      {"Type:", Value(diary_type_name(s, kind))},
                                                      {"Brief:", Value(dr->trimmed("dr_brief"))}};
        int line = 4;
        for (const auto& [label, value] : rows) {
            report_line(s, "D", line, 0, Value(label));
            report_line(s, "D", line++, 8, value);
        }
        report_line(s, "D", line, 0, Value("Notes:"));
        const std::vector<std::string> notes = diary_note_lines(dr->text("dr_notes"), memo_width);
        for (const auto& note : notes) report_line(s, "D", line++, 8, Value(note), "");
        const int closing = notes.empty() ? 11 : 12 + static_cast<int>(notes.size());
        report_center(s, closing, "***  end of Diary Details report  ***");
    }
    report_end(c);
}

std::string diary_plain_text(const std::string& notes) {
    const std::string low = text::lower(notes.substr(0, 6));
    if (low.rfind("<html>", 0) != 0 && low.rfind("<p>", 0) != 0) return notes;
    std::string out;
    size_t i = 0;
    while (i < notes.size()) {
        const char ch = notes[i];
        if (ch == '<') {
            const size_t end = notes.find('>', i);
            if (end == std::string::npos) break;
            std::string tag = text::lower(notes.substr(i + 1, end - i - 1));
            if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
            tag = tag.substr(0, tag.find_first_of(" /\t"));
            const bool breaks = tag == "br" || tag == "p" || tag == "div" || tag == "li" || tag == "tr";
            if (breaks && !out.empty() && out.back() != '\n') out += '\n';
            i = end + 1;
        } else if (ch == '&') {
            static const std::pair<const char*, const char*> entities[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
            bool done = false;
            for (const auto& [e, t] : entities)
                if (notes.compare(i, std::strlen(e), e) == 0) {
                    out += t;
                    i += std::strlen(e);
                    done = true;
                    break;
                }
            if (!done) out += notes[i++];
        } else if (ch == '\r' || ch == '\n') {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
            ++i;
        } else {
            out += ch;
            ++i;
        }
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

}  // namespace acc::frame
