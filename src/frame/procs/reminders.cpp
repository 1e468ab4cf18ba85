// Reminders of recurring definitions, the due-reminder check of a record and the
// re-pointing of dispute links.
#include "frame/procs/reminders.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

constexpr int max_passes = 100;

int whole(const db::Cursor& c, std::string_view field) { return static_cast<int>(c.number(field).trunc().to_int64()); }

// A code field's value as its key holds it.
std::string code_key(const std::string& code) { return text::pad_right(text::left(code, 8), 8); }
std::string letter_key(const std::string& letter) { return text::pad_right(text::left(letter, 1), 1); }

// Gives the caller's selection back, and the order and record of a table the
// procedure found open already.
class Keep {
public:
    Keep(db::DataSession& ds, std::string_view table) : ds_(ds), table_(table) {
        if (db::Cursor* cur = ds.selected()) selected_ = cur->alias();
        if (db::Cursor* t = ds.find(table)) {
            order_ = t->order();
            descending_ = t->descending();
            recno_ = t->recno();
        }
    }
    ~Keep() {
        if (order_ >= 0) {
            if (db::Cursor* t = ds_.find(table_)) {
                t->set_order(order_, descending_);
                if (recno_ > 0) t->go(recno_);
            }
        }
        if (!selected_.empty() && ds_.is_open(selected_)) ds_.select(selected_);
    }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    db::DataSession& ds_;
    std::string table_;
    std::string selected_;
    int order_ = -1;
    bool descending_ = false;
    int64_t recno_ = 0;
};

}  // namespace

Date next_reminder_date(Date from, int unit, int interval, int day_rule) {
    if (from.blank()) return from;
    interval = std::max(interval, 1);
    if (day_rule <= 0) {
        switch (unit) {
        case 2: return from.add_days(7 * interval);
        case 3: return add_month(from, interval);
        default: return from.add_days(interval);
        }
    }
    const Date next_month = add_month(start_month(from), 1);
    if (day_rule <= 31) {
        const int last = Date::days_in_month(next_month.year(), next_month.month());
        return Date::from_ymd(next_month.year(), next_month.month(), std::min(day_rule, last));
    }
    return end_month(next_month);
}

bool create_reminders(Ctx c) {
    Keep keep(c.data, "ac_rm");
    db::Cursor& cd = c.data.get("ac_cd");
    const Date today = c.app.now().date();
    for (int pass = 0; pass < max_passes && !cd.eof(); ++pass) {
        cd.refresh();
        if (cd.date("cd_date1").blank() || !(cd.date("cd_date1") < today)) break;
        if (!cd.lock_record()) continue;  // held by another user: this pass is spent
        // Another user may have moved the definition on before the lock was ours.
        cd.refresh();
        const Date last = cd.date("cd_date1");
        if (last.blank() || !(last < today)) {
            cd.unlock_record();
            break;
        }
        try {
            const Date next = next_reminder_date(last, whole(cd, "cd_rate1"), whole(cd, "cd_rate2"),
                                                 whole(cd, "cd_rate3"));
            // The code first: the counter takes its own lock and transaction.
            const std::string code = get_new_code(c, counter::reminder, data::ac_rm::by_code, "rm_code");
            db::Cursor& rm = c.data.get("ac_rm");
            const DateTime now = c.app.now();
            db::Transaction tx(rm.database());
            cd.replace("cd_date1", next);
            rm.append({{"rm_code", code},
                       {"rm_date", next},
                       {"rm_time", text::left(cd.text("cd_ncode1"), 5)},
                       {"rm_sdate", next.add_days(-whole(cd, "cd_rate4"))},
                       {"rm_type", Decimal(whole(cd, "cd_rate"))},
                       {"rm_status", Decimal(1)},
                       {"rm_tcode", cd.text("cd_ncode2")},
                       {"rm_rcode", cd.text("cd_code")},
                       {"rm_desc", cd.trimmed("cd_desc")},
                       {"rm_note1", cd.get("cd_text")},
                       {"rm_cwho", cd.text("cd_cwho")},
                       {"rm_cdate", now.date()},
                       {"rm_ctime", now.time_text()}});
            tx.commit();
        } catch (...) {
            cd.unlock_record();
            throw;
        }
        cd.unlock_record();
    }
    cd.unlock_record();
    if (cd.table_locked()) cd.unlock_table();
    return true;
}

namespace {

// The last answer of the due check on a connection, with what it was asked for: it holds
// while the day is the same and the reminders cannot have changed for the connection
// (no write to them here, no rollback, no other connection's commit).
struct DueAnswer {
    bool known = false;
    std::string key;
    Date today;
    db::Database::ChangeStamp stamp;
    bool due = false;
};

}  // namespace

bool app_reminder_due(Ctx c, const std::string& type, const std::string& code) {
    const long long n = Decimal::val(type).trunc().to_int64();
    const std::string digit = n >= 0 && n <= 9 ? std::to_string(n) : "*";
    const std::string key = "1" + digit + code_key(code);
    const Date today = c.app.now().date();
    db::Database& db = c.data.database_of("ac_rm");
    DueAnswer& last = db.state<DueAnswer>();
    if (last.known && last.key == key && last.today == today && db.unchanged("ac_rm", last.stamp)) return last.due;
    bool due = false;
    // Opening the table and the search in one read transaction.
    db::SharedRead reads(db);
    // Taken before the search reads: a change made meanwhile makes the next check search again.
    const db::Database::ChangeStamp stamp = db.change_stamp("ac_rm");
    {
        Keep keep(c.data, "ac_rm");
        const std::string opened = check_open(c, "ac_rm");
        if (db::Cursor* rm = c.data.find("ac_rm")) {
            rm->set_order(data::ac_rm::by_status_type_tran);
            rm->scan(key, [&](db::Cursor& r) {
                if (!r.date("rm_sdate").blank() && r.date("rm_sdate") <= today) due = true;
                return !due;
            });
        }
        check_close(c, opened);
    }
    last = DueAnswer{true, key, today, stamp, due};
    return due;
}

void app_reminder_open(Ctx c, const std::string& type, const std::string& code) {
    c.app.open("app_reminder_list", {type, code});
}

void app_reminder_check(Ctx c, const std::string& type, const std::string& code) {
    if (app_reminder_due(c, type, code)) app_reminder_open(c, type, code);
}

void dispute_link_add(const Book& c, const std::string& dcode, const DisputeLinkItem& item, bool stamped) {
    namespace ac_dt = data::ac_dt;
    Borrowed t(c);
    db::Cursor& dt = t.open("ac_dt");
    std::vector<db::Assignment> v{
        {ac_dt::dt_dcode, Value(dcode)}, {ac_dt::dt_ledger, Value(item.ledger)}, {ac_dt::dt_tcode, Value(item.code)}};
    if (!item.type.empty()) v.push_back({ac_dt::dt_type, Value(item.type)});
    if (stamped) {
        v.push_back({ac_dt::dt_cdate, Value(c.now().date())});
        v.push_back({ac_dt::dt_cwho, Value(text::upper(c.user))});
    }
    db::Transaction tx(dt.database());
    dt.append(v);
    tx.commit();
}

bool dispute_link_remove(const Book& c, int64_t recno) {
    Borrowed t(c);
    db::Cursor& dt = t.open("ac_dt");
    if (!dt.go(recno) || dt.deleted()) return false;
    db::Transaction tx(dt.database());
    dt.delete_record();
    tx.commit();
    return true;
}

void dispute_change_tran(Ctx c, const std::string& ledger, const std::string& type, const std::string& old_code,
                         const std::string& new_code) {
    const std::string from = code_key(old_code), to = code_key(new_code);
    if (from == to) return;  // nothing would change, and the search would never end
    Keep keep(c.data, "ac_dt");
    const std::string opened = check_open(c, "ac_dt");
    db::Cursor* dt = c.data.find("ac_dt");
    if (!dt) return;
    const std::string key = letter_key(ledger) + letter_key(type) + from;
    dt->set_order(data::ac_dt::by_transaction);
    try {
        while (dt->seek(key)) {
            if (!dt->lock_record_wait([&] {
                    c.app.process_events();
                    return true;
                }))
                continue;  // the record went away meanwhile
            dt->refresh();
            if (dt->key() == key) dt->replace("dt_tcode", to);
            dt->unlock_record();
        }
    } catch (...) {
        dt->unlock_record();
        check_close(c, opened);
        throw;
    }
    check_close(c, opened);
}

}  // namespace acc::frame
