// Code counters of the company settings, the date-range presets and the per-run code.
#include "frame/procs/codes.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Posting groups at or above this number are set by hand and never move the counter.
constexpr long long manual_group_floor = 90000000;

std::string code_text(long long n) { return Decimal(n).str(8, 0); }

long long code_value(const std::string& code) { return Decimal::val(code).trunc().to_int64(); }

// Runs `change` on the counter slot while holding its record lock, inside a write
// transaction of the company database, then commits and releases the lock. The
// transaction comes first: the counter is read only once every other writer's changes
// are committed (a counter moved inside another session's open transaction is seen
// when that commits), and no session holds the slot while it waits for the database.
// While another session holds the slot, nothing is held: wait half a second, again.
template <class Change>
void under_slot(Ctx c, db::Cursor& st, int slot, Change change) {
    for (;;) {
        {
            // Inside the caller's own transaction the database is held already: the
            // counter moves with that transaction.
            std::optional<db::Transaction> tx;
            if (st.database().transaction_depth() == 0) tx.emplace(st.database());
            if (!st.go(slot))
                throw db::DbError(db::err_eof, "Counter slot " + std::to_string(slot) + " is missing in ac_st");
            if (st.lock_record()) {
                try {
                    change(st);
                    if (tx) tx->commit();
                } catch (...) {
                    st.unlock_record();
                    throw;
                }
                st.unlock_record();
                return;
            }
        }
        c.app.process_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

std::string corruption_text(const Session& s, std::string_view alias) {
    for (size_t i = 0; i < s.app_data_file.size() && i < s.app_data_desc.size(); ++i)
        if (text::trim(s.app_data_file[i]) == alias)
            return "Detected possible index file corruption in " + text::trim(s.app_data_desc[i]) +
                   ".  Please re-index the accounts system before doing any further work.  ";
    return "Detected possible index file corruption.  Please re-index the accounts system before doing any further "
           "work.  ";
}

}  // namespace

std::string get_new_code(Ctx c, int slot, std::string_view alias, int order, std::string_view field, bool retry) {
    db::Cursor& st = c.data.select("ac_st");
    long long issued = 0;
    under_slot(c, st, slot, [&](db::Cursor& s) {
        issued = s.number("st_num").trunc().to_int64();
        s.replace("st_num", Decimal(issued + 1));
    });
    std::string code = code_text(issued);

    db::Cursor& t = c.data.select(alias);
    const int64_t at = t.recno();
    t.set_order(order);
    if (t.seek_exact(code)) {
        if (!retry) {
            // The counter fell behind the table: move it past the highest code in use.
            t.go_bottom();
            if (alias == "nl_th" && field == "th_post")
                while (!t.eof() && code_value(t.text(field)) > manual_group_floor)
                    if (!t.skip(-1)) break;
            const long long highest = t.eof() ? 0 : code_value(t.text(field));
            db::Cursor& st2 = c.data.select("ac_st");
            under_slot(c, st2, slot, [&](db::Cursor& s) {
                // Never backwards: another session may have moved it past `highest` meanwhile.
                long long now = s.number("st_num").trunc().to_int64();
                s.replace("st_num", Decimal(std::max(now, highest + 1)));
            });
            code = get_new_code(c, slot, alias, order, field, true);
        } else {
            c.app.message_box(corruption_text(c.app, alias), "Re-index required", forms::Icon::Exclamation);
            // A code for the work in hand; one that the table holds already is passed over.
            long long fallback = t.reccount() + 1000;
            while (t.seek_exact(code_text(fallback))) ++fallback;
            code = code_text(fallback);
        }
    }

    db::Cursor& back = c.data.select(alias);
    // Back on the record it was on (counting the table would read all of it).
    if (at >= 1) back.go(at);
    return code;
}

std::string get_nl_group(Ctx c) {
    std::string selected;
    if (db::Cursor* cur = c.data.selected()) selected = cur->alias();
    std::string st = check_open(c, "ac_st");
    std::string th = check_open(c, "nl_th");
    auto restore = [&] {
        check_close(c, th);
        check_close(c, st);
        if (!selected.empty() && c.data.is_open(selected)) c.data.select(selected);
    };
    std::string code;
    try {
        code = get_new_code(c, counter::nl_group, "nl_th", 4, "th_post");
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return code;
}

Date get_date_from(const Session& s, int preset) {
    const Date t = s.app_date;
    switch (preset) {
    case 1: return t;
    case 2: return t.add_days(-(t.dow() - 1));
    case 3: return start_month(t);
    case 4: return start_month(sub_month(t, 1));
    case 5: return start_month(sub_month(t, 3));
    case 6: return Date::from_ymd(t.year(), 1, 1);
    case 7: return s.company().app_prd_sdate;
    case 8:
        if (!s.company().app_prd_prev_end2.blank()) return s.company().app_prd_prev_end2.add_days(1);
        return sub_month(t, 1);
    case 9: return s.company().app_fys;
    case 10: return t.add_days(-7);
    case 11: return sub_month(t, 1);
    case 12: return sub_month(t, 3);
    case 13: return sub_month(t, 12);
    case 14: return sub_month(t, 24);
    case 15: return sub_month(t, 36);
    case 16: return sub_month(t, 60);
    case 17: return sub_month(t, 120);
    case 18: return Date::from_ymd(2000, 1, 1);
    default: return sub_month(t, 1);
    }
}

Date get_date_to(const Session& s, int preset) {
    const Date t = s.app_date;
    switch (preset) {
    case 1: return t;
    case 2: return t.add_days(7 - t.dow());
    case 3: return end_month(t);
    case 4: return Date::from_ymd(t.year(), 12, 31);
    case 5: return s.company().app_prd_edate;
    case 6: return s.company().app_fye;
    case 7: return t.add_days(t.dow() == 7 ? -7 : -t.dow());
    case 8: return end_month(sub_month(t, 1));
    case 9: return Date::from_ymd(t.year() - 1, 12, 31);
    case 10: return s.company().app_prd_prev_end1.blank() ? t : s.company().app_prd_prev_end1;
    case 11: return s.company().app_fys.add_days(-1);
    default: return t;
    }
}

std::string get_user_unique_code(Session& s) {
    ++s.app_unique_number;
    const std::string user = text::trim(s.user_who);
    const std::string digits = std::to_string(s.app_unique_number);
    long fill = 8 - static_cast<long>(text::length(user)) - static_cast<long>(digits.size());
    return text::left(user + std::string(std::max(0L, fill), '_') + digits, 8);
}

}  // namespace acc::frame
