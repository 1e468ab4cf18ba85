/*
 * Picks the customers for a statement run, with their balance, overdue and disputed totals, and
 * keeps the diary entry and the e-mail form setting that go with statements. The load walks
 * `sl_ac` in account number order and, for a customer that passes the filters on its own record,
 * sums transactions from `sl_th` through a second cursor. The diary notes read both tables afresh,
 * so they show the figures at the time of the entry, not those of a loaded row.
 */
#include "sales/sl_statement_run.h"

#include <array>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/settings.h"
#include "platform/db/database.h"
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;

namespace {

constexpr const char* money = "999,999,999.99";

std::string fmt(const frame::Book& c, const Decimal& v) { return frame::report_format(c.formats, Value(v), money); }

const char* month_name(int m) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    // Works for months from -11 up, so a caller may count back past January: 0 gives December and
    // -1 November.
    return names[(m + 11) % 12];
}

}  // namespace

std::vector<StatementRunRow> sl_statement_run_load(const frame::Book& c, const StatementRunFilter& f) {
    std::vector<StatementRunRow> out;
    frame::TableVisit ac(c, "sl_ac");
    frame::TableVisit th(c, "sl_th");
    ac->set_order(sl_ac::by_number);
    th->set_order(sl_th::by_account_history);
    const std::string from = text::trim(f.from);
    std::string to = text::trim(f.to);
    // Filling with `~` makes the upper limit cover longer codes: `C10` becomes `C10~~~~~` and
    // takes in `C105`. An empty limit becomes eight of them, which sort after letters and digits.
    to = text::left(to + std::string(8, '~'), 8);
    const std::string bus = text::trim(f.business_type), dept = text::trim(f.department), rep = text::trim(f.rep_id);
    // The values are read below by their position in this list, so a field added in the middle
    // shifts the indexes, the business types at 9 to 13 among them. Returning true passes on to
    // the next customer.
    ac->scan_range_fields(
        from, to,
        {sl_ac::ac_acode, sl_ac::ac_accno, sl_ac::ac_name, sl_ac::ac_balance, sl_ac::ac_archive, sl_ac::ac_stmnt,
         sl_ac::ac_dept, sl_ac::ac_srep, sl_ac::ac_status, sl_ac::ac_bus1, "ac_bus2", "ac_bus3", "ac_bus4",
         sl_ac::ac_bus5},
        [&](int64_t recno, const std::vector<Value>& v) {
            if (text::trim(text_of(v[4])) == "A") return true;
            const Decimal balance = v[3].number();
            if (balance.is_zero()) return true;
            if (!f.include_no_statements && text::trim(text_of(v[5])) != "Y") return true;
            if (!bus.empty()) {
                bool found = false;
                for (size_t k = 9; k <= 13; ++k) found = found || text::trim(text_of(v[k])) == bus;
                if (!found) return true;
            }
            if (!dept.empty() && text::trim(text_of(v[6])) != dept) return true;
            // `rep_given` makes a blank rep a real choice: it then selects the customers that have
            // none.
            if (f.rep_given && text::trim(text_of(v[7])) != rep) return true;
            if (f.on_stop_only && v[8].number() != Decimal(3)) return true;
            StatementRunRow r{recno, text_of(v[0]), text::trim(text_of(v[1])), text::trim(text_of(v[2])), balance, {}, {}};
            const std::string key = text::pad_right(r.acode, 8) + "C";
            // Only type 1 records due before today count; one due today is not yet overdue. The
            // disputed sum is a part of the overdue one: 100 plus a disputed 40 gives 140 overdue
            // and 40 disputed.
            th->scan_range_fields(key, key, {sl_th::th_type, sl_th::th_pdate, sl_th::th_ostdg, sl_th::th_dispute},
                                  [&](int64_t, const std::vector<Value>& t) {
                                      if (t[0].number() != Decimal(1)) return true;
                                      const Date due = t[1].date();
                                      if (due.blank() || !(due < f.today)) return true;
                                      r.overdue += t[2].number();
                                      if (text::trim(text_of(t[3])) == "Y") r.disputed += t[2].number();
                                      return true;
                                  });
            // This filter comes last because it needs the sum the scan has just made.
            if (f.overdue_only && r.overdue.is_zero()) return true;
            out.push_back(std::move(r));
            return true;
        });
    return out;
}

std::string statement_run_row_text(const frame::Book& c, const StatementRunRow& r) {
    // Texts are cut before they are padded, so a long name cannot push the amounts out of their
    // columns.
    return text::pad_right(text::left(r.accno, 8), 8) + "  " + text::pad_right(text::left(r.name, 34), 34) +
           fmt(c, r.balance) + std::string(9, ' ') + fmt(c, r.overdue) + fmt(c, r.disputed);
}

std::string statement_diary_notes(const frame::Book& c, const std::string& acode, Date today) {
    std::array<Decimal, 4> months{};
    frame::TableVisit th(c, "sl_th");
    th->set_order(sl_th::by_account_history);
    const std::string key = text::pad_right(acode, 8) + "C";
    th->scan_range_fields(key, key, {sl_th::th_tdate, sl_th::th_ostdg}, [&](int64_t, const std::vector<Value>& t) {
        const Date d = t[0].date();
        // Counts calendar months, not days: November 2023 seen from January 2024 is 12 - 10 = 2.
        // Later-dated transactions fall into the current month, and those three or more months
        // back share the last total.
        const int back = (today.year() - d.year()) * 12 + (today.month() - d.month());
        months[static_cast<size_t>(back < 0 ? 0 : back > 3 ? 3 : back)] += t[1].number();
        return true;
    });
    Decimal balance, balvat;
    {
        frame::TableVisit ac(c, "sl_ac");
        ac->set_order(sl_ac::by_code);
        if (ac->seek_exact(text::pad_right(acode, 8))) {
            balance = ac->number(sl_ac::ac_balance);
            balvat = ac->number(sl_ac::ac_balvat);
        }
    }
    const auto amount = [&](const Decimal& v) { return text::trim(fmt(c, v)); };
    std::string notes = "Account balances:\r";
    for (int k = 0; k < 3; ++k)
        notes += std::string(month_name(today.month() - k)) + ": " + amount(months[static_cast<size_t>(k)]) + "\r";
    notes += "Older: " + amount(months[3]) + "\r";
    notes += "Total Outstanding  " + amount(balance) + "\r";
    notes += c.company().app_tax_short + " Outstanding  " + amount(balvat);
    return notes;
}

void record_statement_in_diary(const frame::Book& c, const std::string& acode, const std::string& output, Date today) {
    frame::diary_event(c, "S", acode, "", "Statement " + output, statement_diary_notes(c, acode, today));
}

frame::Result<bool> save_statement_email_form(const frame::Book& c, int form) {
    frame::TableVisit st(c, "ac_st");
    db::Transaction tx(st->database());
    // A form outside 1 to 3 is stored as 1. A failed write returns before the commit.
    if (!frame::write_setting(*st, data::ac_st::sl_statement_email_form, Value(Decimal(form >= 1 && form <= 3 ? form : 1)),
                              {}, true))
        return frame::Result<bool>::refused("The statement e-mail form could not be kept");
    tx.commit();
    return true;
}

}  // namespace acc::sales
