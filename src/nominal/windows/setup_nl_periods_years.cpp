// The account periods window: the actions on whole years and on the whole table, the
// period settings, the creation of a year, the working date and OK.
#include "data/tables_nl.h"
#include "frame/company/company_context.h"
#include "frame/procs/dates.h"
#include "frame/report/report_run.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_period_check.h"
#include "nominal/nl_period_store.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "nominal/windows/setup_nl_periods.h"
#include "nominal/windows/setup_nl_periods_parts.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::nominal {

using namespace periods_parts;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// ---- deleting and whole years

void setup_nl_periods::delete_period() {
    // Deletion needs a period opened for editing, as `edited_` is the record it acts on; while
    // browsing or entering a new period the question is not even asked.
    if (mode_ != Mode::editing) return;
    if (app().message_box("Do you really want to delete this account period?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    // The qualifier is needed here and in delete_year(): inside the class the plain name finds the
    // member function, which takes no arguments and hides the one in the namespace.
    const frame::Result<bool> deleted = nominal::delete_period(ctx(), edited_);
    if (!deleted) {
        app().message_box(deleted.reason(), "Period not deleted", Icon::Stop);
        return;
    }
    // Reached only after a successful deletion; a No or a refusal leaves the session's periods and
    // the screen as they were.
    reload_after_change();
}

void setup_nl_periods::delete_year() {
    if (mode_ != Mode::editing) return;
    // The year is read from the stored record and not from the entry box, so a year typed there
    // but not saved can't turn the deletion to another year. If the record can't be reached the
    // method ends with no message.
    db::Cursor& pd = session().get("nl_pd");
    if (!pd.go(edited_)) return;
    const std::string year = pd.text("pd_year");
    if (app().message_box("Do you want to delete financial year " + text::trim(year) +
                              "?\r\r(this will delete the account periods only, no transactions or other data will be "
                              "deleted)",
                          "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    const frame::Result<bool> deleted = nominal::delete_year(ctx(), year, edited_);
    if (!deleted) {
        app().message_box(deleted.reason(), "Year not deleted", Icon::Stop);
        return;
    }
    reload_after_change();
}

void setup_nl_periods::toggle_year() {
    if (mode_ != Mode::editing) return;
    db::Cursor& pd = session().get("nl_pd");
    if (!pd.go(edited_)) return;
    // The opened period decides the direction for its whole year: "Y" on it closes the year,
    // anything else, a blank included, opens it. In a year with both open and closed periods the
    // result therefore depends on which row was picked.
    const frame::Result<bool> changed = set_year_open(ctx(), pd.text("pd_year"), pd.trimmed("pd_open") != "Y", edited_);
    if (!changed) {
        app().message_box(changed.reason(), "Year not changed", Icon::Stop);
        return;
    }
    reload_after_change();
}

void setup_nl_periods::reload_after_change() {
    // The session comes first, so that the panel and the list are redrawn after the new periods
    // are in place.
    frame::app_get_period_info(app(), true);
    display_period_info();
    load_data();
}

// ---- period settings and the creation of a year

void setup_nl_periods::check_type() {
    // Indexed by the list position less one: position 4 puts 4 in the box, position 6 puts 1. With
    // nothing chosen (position 0) the number stays as it is.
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
    // The limits of 1 and 99 replace the number after telling the user: 0 becomes 1, 120 becomes
    // 99.
    if (n < 1) {
        correct(1, "Number of periods in a year must be at least one.   'Periods in year' will be corrected to 1.   ");
    } else if (n > 99) {
        correct(99, "Maximum number of periods in a year 99.   'Periods in year' will be corrected to 99.  But it's "
                    "very unusual to have so many account periods in one year, so please check your input carefully.   ");
    } else if (t == no_periods && n > 1) {
        correct(1, "You have specified no account periods, which in practice means one account period covers the "
                   "whole account year.  'Periods in year' will be corrected to 1.  ");
    } else {
        // These are questions only and the number stays as typed: weekly with 53 passes in
        // silence, with 54 the note appears. The types exclude one another, so one note at most is
        // set.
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
    // A read-only box passes as it stands, so it can't keep OK from closing the window.
    if (txt_auto_.read_only()) return true;
    const std::string v = text::trim(text_of(txt_auto_.value()));
    if (v == "Y" || v == "N") return true;
    app().message_box("Allow computer to automatically create periods?  \rYou must answer 'Y' or 'N'.   ", "Invalid input",
                      Icon::Exclamation);
    return false;
}

bool setup_nl_periods::store_settings(bool with_auto) {
    // Left unset when the caller does not save the automatic creation answer. With `with_auto`
    // whatever is not "Y" is stored as no, so check_auto() has to pass first, as it does in
    // ok_button().
    std::optional<bool> on_demand;
    if (with_auto) on_demand = text::trim(text_of(txt_auto_.value())) == "Y";
    const frame::Result<bool> stored = store_period_settings(ctx(), periods_shown(), cbo_type_.list_index(), on_demand);
    if (!stored) app().message_box(stored.reason(), "Settings not saved", Icon::Stop);
    return stored.ok();
}

void setup_nl_periods::create_year() {
    if (!super() || mode_ != Mode::browsing) return;
    // The creation below gets no parameters, so the number and type on the screen are stored
    // before it starts. If they are refused no year is created.
    if (!store_settings(false)) return;
    app().call("nl_period_create");
    // Runs whatever the call did, as its result is not looked at.
    reload_after_change();
}

// The re-balance of every account after period changes: the question, the overlap and
// gap questions of the start-date order, then the sales and purchase turnover rebuilds
// (the session's hooks, when the ledgers have installed them) and the nominal balances.
void setup_nl_periods::rebalance() {
    if (!super()) return;
    frame::Session& s = app();
    if (s.message_box("Ready to recalculate balances?\r(this may take some time depending  \ron how much data there is.)",
                      "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    // Each fault is its own question, and a single No ends the method before any balance has been
    // touched.
    for (const std::string& fault : period_sequence_faults(ctx()))
        if (s.message_box(fault + "Do you wish to continue with recalculating balances?  ", "Account period dates issue",
                          Icon::Question, Buttons::YesNo) != Answer::Yes)
            return;
    if (s.program.sl_recalculate_ytd) s.program.sl_recalculate_ytd(ctx());
    if (s.program.pl_recalculate_ytd) s.program.pl_recalculate_ytd(ctx());
    nl_recalculate_balances(ctx());
}

// "Check Periods": the message when all is well, else the report in the read-only text viewer.
void setup_nl_periods::check_period_table() {
    // As with the deletions, the qualifier reaches the namespace's function; the plain name would
    // be this member.
    const std::vector<PeriodProblem> problems = nominal::check_period_table(ctx());
    if (problems.empty()) {
        app().message_box("Account periods check out OK.  ", "Check complete", Icon::Information);
        return;
    }
    app().call("app_notes_noedit",
               {Value(period_check_report(problems, app().date_format())), Value(caption()), Value(true)});
}

void setup_nl_periods::print() {
    // Prints the rows the list box holds now; the table is not read again.
    frame::print_list(ctx(), caption(), heading, lst_periods_.row_count(), 89, lst_periods_.rows());
}

// ---- the working date

bool setup_nl_periods::keep_working_date(Date d) {
    const frame::Result<bool> stored = store_working_date(ctx(), d);
    if (!stored) app().message_box(stored.reason(), "Working date not saved", Icon::Stop);
    return stored.ok();
}

void setup_nl_periods::use_today_changed() {
    const bool today = chk_today_.checked();
    // Unticking only opens the date box; nothing is stored until a date is checked.
    txt_work_date_.set_read_only(today);
    if (!today) return;
    txt_work_date_.set_value(Value(Date()));
    txt_work_date_.set_back_colour(std::nullopt);
    // An empty date is what is stored for using today's. If that is refused the tick comes off
    // again, so the window does not show a choice that was not kept.
    if (!keep_working_date(Date())) {
        chk_today_.set_value(Value(false));
        txt_work_date_.set_read_only(false);
        return;
    }
    frame::app_get_period_info(app(), true);
    display_period_info();
}

void setup_nl_periods::check_working_date() {
    if (txt_work_date_.read_only()) return;
    // A value that is not a date becomes an empty Date and goes through the same check.
    const Date d = date_of(txt_work_date_.value());
    txt_work_date_.set_back_colour(std::nullopt);
    if (frame::check_date(app(), Value(d))) {
        if (!keep_working_date(d)) return;
    } else {
        // A date without a period is marked and told, then the box is emptied and the empty date
        // stored, so the refused date is not kept.
        txt_work_date_.set_back_colour(frame::mandatory_colour);
        app().message_box("There are no account periods set up for the date selected?  ", "Invalid input", Icon::Stop);
        txt_work_date_.set_value(Value(Date()));
        if (!keep_working_date(Date())) return;
    }
    frame::app_get_period_info(app(), true);
    display_period_info();
}

// ---- OK

void setup_nl_periods::ok_button() {
    // Other users go straight to the release: nothing is saved for them.
    if (super()) {
        // The tests run left to right, so the question comes only for an edited period that was
        // changed. Yes with a failed save keeps the window open; No drops the changes and goes on.
        if (mode_ == Mode::editing && cmd_save_.enabled() && entry_changed() &&
            app().message_box("Save any changes to period?  ", "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes &&
            !save_data())
            return;
        if (!check_auto()) return;
        // Written at each supervisor's OK, changed or not; a refusal keeps the window open.
        if (!store_settings(true)) return;
    }
    Release();
}

}  // namespace acc::nominal
