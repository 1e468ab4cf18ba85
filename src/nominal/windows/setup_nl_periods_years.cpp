// The account periods window: the actions on whole years and on the whole table, the
// period settings, the creation of a year, the working date and OK.
#include "frame/company/company_context.h"
#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "frame/report/report_run.h"
#include "nominal/nl_period_check.h"
#include "nominal/nl_proc.h"
#include "nominal/nl_record_locks.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "nominal/windows/setup_nl_periods.h"
#include "nominal/windows/setup_nl_periods_parts.h"

namespace acc::nominal {

using namespace periods_parts;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// ---- deleting and whole years

std::string setup_nl_periods::live_postings_in(const std::vector<int64_t>& going) {
    struct Span {
        Date start, end;
        std::string name;
    };
    std::vector<Span> leaving, staying;
    {
        db::Cursor& pd = session().get("nl_pd");
        const int64_t at = pd.recno();
        pd.set_order(data::nl_pd::by_year_period);
        for (pd.go_top(); !pd.eof(); pd.skip()) {
            Span s{pd.date("pd_sdate"), pd.date("pd_edate"), text::trim(pd.text("pd_period")) + "/" + pd.text("pd_year")};
            (std::find(going.begin(), going.end(), pd.recno()) != going.end() ? leaving : staying).push_back(s);
        }
        if (at) pd.go(at);
    }
    frame::TableVisit th(ctx(), "nl_th");
    th->set_order(data::nl_th::by_date_leg);
    for (const Span& s : leaving) {
        if (s.start.blank() || s.end.blank() || s.end < s.start) continue;
        std::string found;
        th->scan_range(s.start.dtos(), s.end.dtos(), [&](db::Cursor& r) {
            if (!text::trim(r.text("th_dlwho")).empty()) return true;
            const Date d = r.date("th_tdate");
            for (const Span& k : staying)
                if (k.start <= d && d <= k.end) return true;  // another period keeps it
            found = s.name;
            return false;
        });
        if (!found.empty())
            return "Account period " + found + " holds postings, they would be left in no account period.  It can not "
                   "be deleted.  ";
    }
    return {};
}

void setup_nl_periods::delete_period() {
    if (mode_ != Mode::editing) return;
    if (app().message_box("Do you really want to delete this account period?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    if (std::string why = live_postings_in({edited_}); !why.empty()) {
        app().message_box(why, "Period not deleted", Icon::Stop);
        return;
    }
    db::Cursor& pd = session().get("nl_pd");
    if (pd.go(edited_)) pd.delete_record();
    reload_after_change();
}

namespace {
// The record numbers of a year's periods (order 1), the one held already left out.
std::vector<int64_t> year_records(db::Cursor& pd, const std::string& year) {
    std::vector<int64_t> out;
    pd.set_order(data::nl_pd::by_year_period);
    pd.scan(year, [&](db::Cursor& r) {
        out.push_back(r.recno());
        return true;
    });
    return out;
}
}  // namespace

void setup_nl_periods::delete_year() {
    if (mode_ != Mode::editing) return;
    db::Cursor& pd = session().get("nl_pd");
    if (!pd.go(edited_)) return;
    const std::string year = pd.text("pd_year");
    if (app().message_box("Do you want to delete financial year " + text::trim(year) +
                              "?\r\r(this will delete the account periods only, no transactions or other data will be "
                              "deleted)",
                          "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    std::vector<int64_t> records = year_records(pd, year);
    if (std::string why = live_postings_in(records); !why.empty()) {
        app().message_box(why, "Year not deleted", Icon::Stop);
        return;
    }
    change_year(year, records, "deleted", [](db::Cursor& r) { r.delete_record(); });
}

void setup_nl_periods::toggle_year() {
    if (mode_ != Mode::editing) return;
    db::Cursor& pd = session().get("nl_pd");
    if (!pd.go(edited_)) return;
    const std::string year = pd.text("pd_year");
    const std::string flag = pd.trimmed("pd_open") == "Y" ? "N" : "Y";
    change_year(year, year_records(pd, year), "changed", [&flag](db::Cursor& r) { r.replace("pd_open", Value(flag)); });
}

void setup_nl_periods::change_year(const std::string& year, const std::vector<int64_t>& records, const char* done,
                                   const std::function<void(db::Cursor&)>& change) {
    std::vector<int64_t> others;  // the edited period is held already
    for (int64_t r : records)
        if (r != edited_) others.push_back(r);
    RecordLocks locks(ctx(), "nl_pd");
    if (!locks.lock(others)) {
        app().message_box("An account period of " + text::trim(year) + " is in use by another user, the year was not " +
                              done + ".  Please try again later.  ",
                          std::string("Year not ") + done, Icon::Stop);
        return;
    }
    db::Cursor& pd = session().get("nl_pd");
    {
        db::Transaction tx(pd.database());
        for (int64_t r : records)
            if (pd.go(r)) change(pd);
        tx.commit();
    }
    locks.release();
    reload_after_change();
}

void setup_nl_periods::reload_after_change() {
    frame::app_get_period_info(app(), true);
    display_period_info();
    load_data();
}

// ---- period settings and the creation of a year

void setup_nl_periods::check_type() {
    static const int usual[] = {53, 12, 12, 4, 12, 1};
    const int t = cbo_type_.list_index();
    if (t >= 1 && t <= 6) txt_nperiods_.set_value(Value(Decimal(usual[t - 1])));
}

void setup_nl_periods::check_periods_in_year() {
    if (txt_nperiods_.read_only()) return;
    const int n = periods_shown(), t = cbo_type_.list_index();
    auto correct = [&](int to, const std::string& text) {
        app().message_box(text, "Invalid input", Icon::Exclamation);
        txt_nperiods_.set_value(Value(Decimal(to)));
    };
    if (n < 1) {
        correct(1, "Number of periods in a year must be at least one.   'Periods in year' will be corrected to 1.   ");
    } else if (n > 99) {
        correct(99, "Maximum number of periods in a year 99.   'Periods in year' will be corrected to 99.  But it's "
                    "very unusual to have so many account periods in one year, so please check your input carefully.   ");
    } else if (t == no_periods && n > 1) {
        correct(1, "You have specified no account periods, which in practice means one account period covers the "
                   "whole account year.  'Periods in year' will be corrected to 1.  ");
    } else {
        const char* note = nullptr;
        if (t == weekly && n > 53) note = "You wouldn't normally have more than 53 weeks in a year, is this correct?  ";
        if (t == calendar_month && n > 12)
            note = "You wouldn't normally have more than 12 calendar months in a year, is this correct?  ";
        if (t == weeks_445 && n > 12)
            note = "You wouldn't normally have more than 12 445 week periods in a year, is this correct?  ";
        if (t == quarterly && n > 4) note = "You wouldn't normally have more than quarters in a year, is this correct?  ";
        if (note) app().message_box(note, "Check input", Icon::Question);
    }
}

bool setup_nl_periods::check_auto() {
    if (txt_auto_.read_only()) return true;
    const std::string v = text::trim(text_of(txt_auto_.value()));
    if (v == "Y" || v == "N") return true;
    app().message_box("Allow computer to automatically create periods?  \rYou must answer 'Y' or 'N'.   ", "Invalid input",
                      Icon::Exclamation);
    return false;
}

bool setup_nl_periods::store_settings(bool with_auto) {
    using data::ac_st::nl_auto_periods, data::ac_st::nl_periods_in_year, data::ac_st::nl_period_type;
    std::vector<int64_t> slots = {nl_periods_in_year, nl_period_type};
    if (with_auto) slots.push_back(nl_auto_periods);
    RecordLocks locks(ctx(), "ac_st");
    if (!locks.lock(slots)) {
        app().message_box(locked_settings, "Settings not saved", Icon::Stop);
        return false;
    }
    db::Cursor& st = session().get("ac_st");
    db::Transaction tx(st.database());
    if (st.go(nl_periods_in_year)) st.replace("st_num", Value(Decimal(periods_shown())));
    if (st.go(nl_period_type)) st.replace("st_num", Value(Decimal(cbo_type_.list_index())));
    if (with_auto && st.go(nl_auto_periods))
        st.replace("st_num", Value(Decimal(text::trim(text_of(txt_auto_.value())) == "Y" ? 1 : 0)));
    tx.commit();
    return true;
}

void setup_nl_periods::create_year() {
    if (!super() || mode_ != Mode::browsing) return;
    if (!store_settings(false)) return;
    app().call("nl_period_create");
    reload_after_change();
}

void setup_nl_periods::rebalance() {
    if (!super()) return;
    nl_rebalance_accounts(ctx());
}

void setup_nl_periods::print() {
    frame::print_list(ctx(), caption(), heading, lst_periods_.row_count(), 89, lst_periods_.rows());
}

// ---- the working date

bool setup_nl_periods::store_working_date(Date d) {
    RecordLocks locks(ctx(), "ac_st");
    if (!locks.lock({data::ac_st::working_date})) {
        app().message_box("The working date could not be saved: another user is changing the company settings.  "
                          "Please try again.  ",
                          "Working date not saved", Icon::Stop);
        return false;
    }
    db::Cursor& st = session().get("ac_st");
    if (st.go(data::ac_st::working_date)) st.replace("st_dte", Value(d));
    return true;
}

void setup_nl_periods::use_today_changed() {
    const bool today = chk_today_.checked();
    txt_work_date_.set_read_only(today);
    if (!today) return;
    txt_work_date_.set_value(Value(Date()));
    txt_work_date_.set_back_colour(std::nullopt);
    if (!store_working_date(Date())) {
        chk_today_.set_value(Value(false));
        txt_work_date_.set_read_only(false);
        return;
    }
    frame::app_get_period_info(app(), true);
    display_period_info();
}

void setup_nl_periods::check_working_date() {
    if (txt_work_date_.read_only()) return;
    const Date d = date_of(txt_work_date_.value());
    txt_work_date_.set_back_colour(std::nullopt);
    if (frame::check_date(app(), Value(d))) {
        if (!store_working_date(d)) return;
    } else {
        txt_work_date_.set_back_colour(mandatory_colour);
        app().message_box("There are no account periods set up for the date selected?  ", "Invalid input", Icon::Stop);
        txt_work_date_.set_value(Value(Date()));
        if (!store_working_date(Date())) return;
    }
    frame::app_get_period_info(app(), true);
    display_period_info();
}

// ---- OK

void setup_nl_periods::ok_button() {
    if (super()) {
        if (mode_ == Mode::editing && cmd_save_.enabled() && entry_changed() &&
            app().message_box("Save any changes to period?  ", "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes &&
            !save_data())
            return;
        if (!check_auto()) return;
        if (!store_settings(true)) return;
    }
    Release();
}

}  // namespace acc::nominal
