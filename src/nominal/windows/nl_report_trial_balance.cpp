/*
 * Lets the user choose a span of account periods inside one financial year and runs one of four
 * trial balance reports on it. Init loads the periods newest first into three parallel vectors, so
 * a list position, counted from 1, stands for the same period in both lists and in periods_data.
 * Moves made through the lists, the step buttons or the finder go through validate_start or
 * validate_end, which shift the opposite end to keep the span in order and within one year.
 * run_report relies on that when it works out the number of periods by subtraction.
 */
#include "nominal/windows/nl_report_trial_balance.h"

#include "data/tables_nl.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "nominal/reports/nl_report_keys.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_pd = data::nl_pd;

namespace {

// user_prefs positions (1-based) of the kept options.
constexpr int pref_opening = 19, pref_transactions = 20, pref_wide = 21, pref_zero = 22;

const char* const month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "2024 Apr 1  (2024/ 1)": a date's year, month and day, then the period's key.
std::string row_text(Date d, const std::string& year, const std::string& period) {
    // Months count from 1 and the array from 0, hence the subtraction.
    return std::to_string(d.year()) + " " + month_names[d.month() - 1] + " " + std::to_string(d.day()) + "  (" + year +
           "/" + period + ")";
}

}  // namespace

// Each list is bound through a comma expression: the label is added first and its reference
// dropped, then the list is added and bound to the member. This puts each caption in the window
// just ahead of its list.
nl_report_trial_balance::nl_report_trial_balance(Preset preset)
    : Window("nl_report_trial_balance"),
      Combo1_((add<forms::Label>("Label1", "From account period"), add<forms::ComboBox>("Combo1"))),
      cmd_prev_prd1_(add<forms::Button>("cmd_prev_prd1", "Prev Prd")),
      cmd_next_prd1_(add<forms::Button>("cmd_next_prd1", "Next Prd")),
      cmd_find_prd1_(add<forms::Button>("cmd_find_prd1", "Find Prd")),
      Combo2_((add<forms::Label>("Label2", "to"), add<forms::ComboBox>("Combo2"))),
      cmd_prev_prd2_(add<forms::Button>("cmd_prev_prd2", "Prev Prd")),
      cmd_next_prd2_(add<forms::Button>("cmd_next_prd2", "Next Prd")),
      cmd_find_prd2_(add<forms::Button>("cmd_find_prd2", "Find Prd")),
      Label9_(add<forms::Label>("Label9", "This report defaults to reporting on the current account period only.")),
      cmd_year_to_date_(add<forms::Button>("cmd_year_to_date", "Report year to date")),
      cmd_whole_year_(add<forms::Button>("cmd_whole_year", "Report for whole year")),
      Check3_(add<forms::CheckBox>("Check3", "Include opening balances")),
      Check4_(add<forms::CheckBox>("Check4", "Include transactions")),
      Check1_(add<forms::CheckBox>("Check1", "Wide report format")),
      Check2_(add<forms::CheckBox>("Check2", "Include accounts with no balance")),
      Check5_(add<forms::CheckBox>("Check5", "Account Code order (no account types)")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      preset_(preset) {
    uses_tables({"nl_pd"});
    for (forms::ComboBox* c : {&Combo1_, &Combo2_}) c->set_read_only(false);
    Combo1_.on_interactive_change = [this] { validate_start(); };
    Combo2_.on_interactive_change = [this] { validate_end(); };
    // Rows count from 1 at the newest period: "Prev Prd" moves down to an earlier one.
    auto step = [this](forms::ComboBox& c, int by, bool start) {
        // A step at either end of the list leaves the position alone, but validation still runs.
        // With nothing selected, stepping to an earlier period selects row 1, the newest.
        const int n = c.list_index();
        if (by > 0) {
            if (n < static_cast<int>(c.items().size())) c.set_list_index(n + 1);
        } else if (n > 1) {
            c.set_list_index(n - 1);
        }
        start ? validate_start() : validate_end();
    };
    cmd_prev_prd1_.on_click = [this, step] { step(Combo1_, 1, true); };
    cmd_next_prd1_.on_click = [this, step] { step(Combo1_, -1, true); };
    cmd_prev_prd2_.on_click = [this, step] { step(Combo2_, 1, false); };
    cmd_next_prd2_.on_click = [this, step] { step(Combo2_, -1, false); };
    cmd_find_prd1_.on_click = [this] { find(Combo1_, true); };
    cmd_find_prd2_.on_click = [this] { find(Combo2_, false); };
    cmd_year_to_date_.on_click = [this] { year_to_date(); };
    cmd_whole_year_.on_click = [this] { whole_year(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] {
        std::string& prefs = app().user.prefs;
        // pref_zero is the highest of the four positions, so padding to that length makes all the
        // writes below fall inside the string. Preferences already stored at other positions are
        // left untouched.
        if (prefs.size() < pref_zero) prefs.resize(pref_zero, 'N');
        const std::pair<int, forms::CheckBox*> kept[] = {
            {pref_opening, &Check3_}, {pref_transactions, &Check4_}, {pref_wide, &Check1_}, {pref_zero, &Check2_}};
        for (const auto& [pos, box] : kept) prefs[pos - 1] = box->checked() ? 'Y' : 'N';
        Release();
    };
}

bool nl_report_trial_balance::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_trial_balance::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_nl + "  -  Report  -  Trial Balance");
    // Every period of the current financial year and before it, newest first.
    db::Cursor& pd = session().get("nl_pd");
    // Read in descending order so that row 1 is the newest period; the stepping and both
    // validators depend on this. The ascending order is selected again after the loop, as the
    // cursor belongs to the session and not to this window.
    pd.set_order(nl_pd::by_year_period, true);
    const std::string current = year_key(co.app_year);
    for (pd.go_top(); !pd.eof(); pd.skip()) {
        const std::string year = pd.text(nl_pd::pd_year), period = pd.text(nl_pd::pd_period);
        // A text comparison is enough because the year keys have the same width of four. Later
        // periods of the current year are kept; just later years are left out.
        if (year > current) continue;
        // The start list shows the day a period begins and the end list the day it ends. All three
        // vectors must grow together, or a row would no longer match its key.
        periods_list1.push_back(row_text(pd.date(nl_pd::pd_sdate), year, period));
        periods_list2.push_back(row_text(pd.date(nl_pd::pd_edate), year, period));
        periods_data.emplace_back(year, period);
    }
    pd.set_order(nl_pd::by_year_period);
    for (size_t i = 0; i < periods_data.size(); ++i) {
        Combo1_.add_item(periods_list1[i]);
        Combo2_.add_item(periods_list2[i]);
    }
    // If the current period is not in the table this is 0, and validate_start then colours the
    // start list as mandatory and disables the report.
    const int now = row_of(current, period_key(co.app_period));
    Combo1_.set_list_index(now);
    Combo2_.set_list_index(now);
    validate_start();
    const std::string& prefs = app().user.prefs;
    const std::pair<int, forms::CheckBox*> kept[] = {
        {pref_opening, &Check3_}, {pref_transactions, &Check4_}, {pref_wide, &Check1_}, {pref_zero, &Check2_}};
    // Anything but "Y" leaves a box clear. The account code order box is not among the kept
    // options, so it starts clear each time.
    for (const auto& [pos, box] : kept) box->set_value(Value(text::substr(prefs, pos - 1, 1) == "Y"));
    Check5_.set_value(Value(false));
    cmd_report_.Init();
    // Has to come last of the span settings, since it takes its year from the start row selected
    // above.
    if (preset_ == Preset::year_to_date) year_to_date();
    return true;
}

void nl_report_trial_balance::Unload() { frame::update_form_data(*this); }

// Gives the list position of a period, or 0 when it has no row. Test for 0 before calling year_of,
// which subtracts 1 and indexes directly.
int nl_report_trial_balance::row_of(const std::string& year, const std::string& period) const {
    for (size_t i = 0; i < periods_data.size(); ++i)
        if (periods_data[i].first == year && periods_data[i].second == period) return static_cast<int>(i) + 1;
    return 0;
}

// The start just chosen is kept and the end gives way. With 12-period years, rows 1 to 12 are 2024
// and 13 to 24 are 2023: start row 20 (2023/5) with end row 9 (2024/4) moves the end to row 13,
// the last period of 2023.
void nl_report_trial_balance::validate_start() {
    const int s = Combo1_.list_index();
    if (s == 0) {
        Combo1_.set_back_colour(frame::mandatory_colour);
        cmd_report_.enable(false);
        cmd_year_to_date_.set_enabled(false);
        cmd_whole_year_.set_enabled(false);
        return;
    }
    Combo1_.set_back_colour(frame::normal_colour);
    Combo2_.set_back_colour(frame::normal_colour);
    cmd_report_.enable(true);
    cmd_year_to_date_.set_enabled(true);
    cmd_whole_year_.set_enabled(true);
    const int e = Combo2_.list_index();
    const int last = static_cast<int>(periods_data.size());
    if (e == 0 || s < e) {  // no end, or a start later than the end
        Combo2_.set_list_index(s);
    } else if (year_of(s) < year_of(e)) {
        int row = e;
        while (year_of(row) > year_of(s) && row < last) ++row;
        Combo2_.set_list_index(row);
    }
}

// Here the end is kept and the start gives way. In the same example, end row 9 (2024/4) with start
// row 20 (2023/5) climbs to row 12, the first period of 2024.
void nl_report_trial_balance::validate_end() {
    const int e = Combo2_.list_index();
    if (e == 0) {
        Combo2_.set_back_colour(frame::mandatory_colour);
        cmd_report_.enable(false);
        return;
    }
    Combo1_.set_back_colour(frame::normal_colour);
    Combo2_.set_back_colour(frame::normal_colour);
    cmd_report_.enable(true);
    const int s = Combo1_.list_index();
    if (s == 0 || e > s) {  // no start, or an end earlier than the start
        Combo1_.set_list_index(e);
    } else if (year_of(e) > year_of(s)) {
        int row = s;
        while (year_of(row) < year_of(e) && row > 1) --row;
        Combo1_.set_list_index(row);
    }
}

void nl_report_trial_balance::find(forms::ComboBox& list, bool start) {
    const Value got = app().call("find_period");
    if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
    const std::string t = got.text();
    // The finder's text holds the period in its first two characters and the year in the next
    // four: "122023" is period 12 of 2023. A period without a row, such as one in a later year,
    // changes nothing.
    const int row = row_of(text::substr(t, 2, 4), text::substr(t, 0, 2));
    if (row == 0) return;
    list.set_list_index(row);
    start ? validate_start() : validate_end();
}

// Works on the year of the chosen start, not necessarily the current one: with a start in 2022 and
// a current period of 7, the span becomes 2022/1 to 2022/7. An end whose row is missing stays
// where it was.
void nl_report_trial_balance::year_to_date() {
    const int s = Combo1_.list_index();
    if (s == 0) return;
    const std::string year = year_of(s);
    if (const int first = row_of(year, period_key(1))) Combo1_.set_list_index(first);
    if (const int end = row_of(year, period_key(app().company().app_period))) Combo2_.set_list_index(end);
}

void nl_report_trial_balance::whole_year() {
    const int s = Combo1_.list_index();
    if (s == 0) return;
    const std::string year = year_of(s);
    if (const int first = row_of(year, period_key(1))) Combo1_.set_list_index(first);
    const std::string next = year_key(std::to_string(std::atoi(year.c_str()) + 1));
    // The row below the next year's first period is this year's last one, however many periods the
    // year has: if 2024/1 is row 12, 2023 ends at row 13. The newest year has no following row, so
    // its end is row 1.
    if (const int following = row_of(next, period_key(1))) Combo2_.set_list_index(following + 1);
    else if (year == year_of(1)) Combo2_.set_list_index(1);
}

void nl_report_trial_balance::run_report() {
    const int s = Combo1_.list_index(), e = Combo2_.list_index();
    if (s == 0 || e == 0) return;
    cmd_close_.set_enabled(false);
    cmd_report_.enable(false);
    const auto& [year, period] = periods_data[s - 1];
    // Both ends count, hence the 1: periods 5 to 12 make 8. This holds because the validators keep
    // both rows in the same year.
    const int span = period_number(periods_data[e - 1].second) - period_number(period) + 1;
    const std::string cspan = period_key(span);
    const int noption = Check4_.checked() ? 3 : 1;
    const int nformat = Check1_.checked() ? 1 : 0;
    const std::string czero = Check2_.checked() ? "Y" : "N";
    const bool by_code = Check5_.checked();
    // Opening balances choose between the 1 and 3 reports, and account code order between b and a;
    // the arguments are the same for all four.
    if (Check3_.checked()) {
        by_code ? nl_trial_balance_1b(ctx(), year, period, cspan, noption, nformat, czero)
                : nl_trial_balance_1a(ctx(), year, period, cspan, noption, nformat, czero);
    } else {
        by_code ? nl_trial_balance_3b(ctx(), year, period, cspan, noption, nformat, czero)
                : nl_trial_balance_3a(ctx(), year, period, cspan, noption, nformat, czero);
    }
    cmd_close_.set_enabled(true);
    cmd_report_.enable(true);
}

}  // namespace acc::nominal
