// The rebuild of the list of closed tax periods (see tax_period_list.h).
#include "tax/tax_period_list.h"

#include <algorithm>
#include <set>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/cleared_rows.h"
#include "frame/procs/code_table.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/procs/ledger_repair.h"
#include "frame/procs/record_holds.h"
#include "frame/procs/settings.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "tax/internal/tax_rows.h"

namespace acc::tax {

namespace {

using Values = std::vector<Value>;

struct Refused {
    std::string reason;
};

// The period ends stamped or named anywhere, and those with a record.
std::set<std::string> period_ends(const frame::Book& c) {
    frame::Borrowed t(c);
    // By day number: a great many records carry one of a few dates, mostly the date of
    // the record before.
    std::set<int> days;
    int last = 0;
    auto take = [&](const Value& v) {
        const int day = v.date().serial();
        if (day != last && day != 0) days.insert(day);
        last = day;
        return true;
    };
    for (const char* th : {"sl_th", "pl_th", "nl_th"})
        if (frame::has_table(c.data, th))
            t.open(th).scan_storage({"th_taxrep"}, [&](int64_t, const Values& v) { return take(v[0]); });
    t.open("ac_rf").scan_storage({"rf_pdate"}, [&](int64_t, const Values& v) { return take(v[0]); });
    t.open("ac_rx").scan_storage({"rx_pdate"}, [&](int64_t, const Values& v) { return take(v[0]); });
    std::set<std::string> out;
    for (int day : days) out.insert(Date::from_serial(day).dtos());
    return out;
}
std::set<std::string> listed(const frame::Book& c) {
    frame::Borrowed t(c);
    db::Cursor& cd = t.open("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    std::set<std::string> out;
    cd.scan_range_fields(PeriodEndRecord::type, PeriodEndRecord::type, {"cd_type", "cd_code"}, [&](int64_t, const Values& v) {
        if (v[0].text() == PeriodEndRecord::type) out.insert(text::trim(v[1].text()));
        return true;
    });
    return out;
}

// The rows of the order's table whose key in it repeats that of the row before them.
std::vector<int64_t> repeated(const frame::Book& c, const db::IndexOrder& order, const std::vector<std::string_view>& fields) {
    frame::Borrowed t(c);
    db::Cursor& cur = t.open(order.table);
    cur.set_order(order);
    std::vector<int64_t> out;
    Values last;
    bool first = true;
    // The key's fields compared one by one: their texts are of fixed widths, so they are
    // equal where the keys are.
    cur.scan_range_fields("", "", fields, [&](int64_t recno, const Values& v) {
        if (!first && v == last) out.push_back(recno);
        last = v;
        first = false;
        return true;
    });
    std::sort(out.begin(), out.end());
    return out;
}

const std::vector<std::string_view> rf_key{"rf_type", "rf_pdate", "rf_tdate", "rf_tcode"};
const std::vector<std::string_view> rx_key{"rx_type", "rx_pdate", "rx_tcode", "rx_taxcode"};

}  // namespace

frame::Result<PeriodListFixed> fix_tax_period_list(const frame::Book& c) {
    using R = frame::Result<PeriodListFixed>;
    const frame::CompanyContext& co = c.company();
    c.host.busy_open("Collecting period end dates....");
    struct BusyClose {
        const frame::Book& c;
        ~BusyClose() { c.host.busy_close(); }
    } closing{c};
    const std::string in_use = "A closed " + co.app_tax_short + " period's row is in use by another user.";
    frame::Borrowed tables(c);
    db::Cursor& rf = tables.open("ac_rf");
    db::Cursor& rx = tables.open("ac_rx");
    frame::HeldRecords locks(c);
    PeriodListFixed done;
    try {
        db::Transaction tx(rf.database());
        // The repeated rows read under the transaction and held before anything is
        // written (read again where another user's lock was waited for).
        auto rf_repeated = [&] { return repeated(c, data::ac_rf::by_period, rf_key); };
        auto rx_repeated = [&] { return repeated(c, data::ac_rx::by_period_tran, rx_key); };
        std::vector<int64_t> rf_rows = rf_repeated(), rx_rows = rx_repeated();
        if (!frame::hold_doomed(locks, "ac_rf", rf_rows, rf_repeated) ||
            !frame::hold_doomed(locks, "ac_rx", rx_rows, rx_repeated))
            return R::refused(std::string(frame::repair_failed) + in_use);
        if (frame::has_table(c.data, "ac_dr"))
            frame::diary_event(c, "A", "", "", "Database fix routine - " + co.app_nl,
                               "Rebuilt list of " + co.app_tax_short + " period end dates.", Value("F"));
        db::Cursor& st = tables.open("ac_st");
        const Decimal sl_scheme = frame::read_setting(st, data::ac_st::tax_scheme_sales);
        const Decimal pl_scheme = frame::read_setting(st, data::ac_st::tax_scheme_purchases);
        const std::set<std::string> have = listed(c);
        for (const std::string& key : period_ends(c)) {
            if (have.count(key)) continue;
            const Date d = *Date::from_dtos(key);
            auto added = frame::add_code(c, PeriodEndRecord::type, key,
                                         {{"cd_desc", Value(d.dtoc(c.date_format()))},
                                          {"cd_extra1", Value(period_list_created)},
                                          {"cd_rate1", Value(sl_scheme)},
                                          {"cd_rate2", Value(pl_scheme)}},
                                         frame::CodeStamp::created);
            if (!added) throw Refused{added.reason()};
            ++done.added;
        }
        done.removed = rf.delete_each_at(rf_rows) + rx.delete_each_at(rx_rows);
        tx.commit();
    } catch (const Refused& r) {
        return R::refused(std::string(frame::repair_failed) + r.reason);
    }
    return done;
}

}  // namespace acc::tax
