// The account periods window: list, entry and the checks of a period (the actions on
// whole years, the period settings and the working date are in setup_nl_periods_years.cpp).
#include "nominal/windows/setup_nl_periods.h"
#include "data/tables_nl.h"
#include "frame/window/input_flags.h"
#include "nominal/windows/setup_nl_periods_parts.h"

#include "frame/company/company_context.h"
#include "frame/procs/dates.h"
#include "frame/report/report_run.h"
#include "nominal/nl_period_check.h"
#include "nominal/nl_proc.h"
#include "nominal/nl_period_store.h"
#include "nominal/windows/nl_entry_common.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/database.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "frame/procs/settings.h"

namespace acc::nominal {

using namespace periods_parts;

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// The position in this array is what counts: entry i becomes row i + 1 of the type box, and both
// the stored setting and the switch in check_start work with that row number. Inserting or
// reordering entries changes the meaning of settings already saved.
const char* const period_types[] = {"Weekly", "Calendar Month", "4/5 Weeks: 445", "Quarterly", "Custom", "No periods"};
// Indexed by month() - 1, so January is entry 0.
const char* const month_abbr[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by dow() - 1, which takes Sunday as day 1 and Saturday as day 7.
const char* const weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// These values index value_ok and the boxes array in set_flag, so the three must keep the same
// order. new_period also relies on f_open being last: it marks the first five as not yet valid and
// then f_open as valid.
enum Field { f_year, f_period, f_start, f_end, f_desc, f_open };

// A whole number typed as text (digits only, at most six), or nothing.
std::optional<int> typed_number(const Value& v) {
    // Padding is ignored, so " 7" gives 7. A sign, a decimal point or a letter gives nothing, as
    // does empty text. The limit of six digits keeps the result well inside an int.
    const std::string t = text::trim(text_of(v));
    if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return static_cast<int>(amount_of(v, AmountText::whole).to_int64());
}
// A number's whole part, or a whole number typed as text; 0 for anything else.
int number_of(const Value& v) {
    // Callers treat 0 as "no number": four blanks in the year box, or "abcd", come out as 0, while
    // the text "2024" comes out as 2024.
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer)
        return static_cast<int>(amount_of(v).to_int64());
    return typed_number(v).value_or(0);
}

}  // namespace

// Creates the controls, sets their fixed properties and wires the handlers; no table is read here,
// that waits for Init. Members are initialised in the order the class declares them, whatever
// order this list has. The blank strings given to the entry boxes have the same widths as their
// maximum lengths set below.
setup_nl_periods::setup_nl_periods()
    : Window("setup_nl_periods"),
      lbl_notice_(add<forms::Label>("lbl_notice")),
      lbl_click_(add<forms::Label>("lbl_click", "Single left click on the period to select.")),
      lst_periods_(add<forms::ListBox>("lst_periods")),
      lbl_today_(add<forms::Label>("lbl_today", "Todays Date")),
      txt_today_(add<forms::TextBox>("txt_today")),
      lbl_acyear_(add<forms::Label>("lbl_acyear", "Account Year")),
      txt_acyear_(add<forms::TextBox>("txt_acyear")),
      lbl_acperiod_(add<forms::Label>("lbl_acperiod", "Account Period")),
      txt_acperiod_(add<forms::TextBox>("txt_acperiod")),
      lbl_psdate_(add<forms::Label>("lbl_psdate", "Period Start Date")),
      txt_psdate_(add<forms::TextBox>("txt_psdate")),
      lbl_pedate_(add<forms::Label>("lbl_pedate", "Period End Date")),
      txt_pedate_(add<forms::TextBox>("txt_pedate")),
      lbl_ysdate_(add<forms::Label>("lbl_ysdate", "Year Start Date")),
      txt_ysdate_(add<forms::TextBox>("txt_ysdate")),
      lbl_yedate_(add<forms::Label>("lbl_yedate", "Year End Date")),
      txt_yedate_(add<forms::TextBox>("txt_yedate")),
      lbl_type_(add<forms::Label>("lbl_type", "Account period type")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      lbl_nperiods_(add<forms::Label>("lbl_nperiods", "Periods in year")),
      txt_nperiods_(add<forms::TextBox>("txt_nperiods", Value(Decimal(0)))),
      lbl_max_(add<forms::Label>("lbl_max", "(max. is 99)")),
      lbl_auto_(add<forms::Label>("lbl_auto", "Allow auto. creation")),
      txt_auto_(add<forms::TextBox>("txt_auto", Value(std::string(1, ' ')))),
      lbl_auto_yn_(add<forms::Label>("lbl_auto_yn", "(Y/N)")),
      lbl_super_only_(add<forms::Label>("lbl_super_only",
                                         "Only users with 'supervisor' status can change account period information.")),
      lbl_work_(add<forms::Label>("lbl_work", "Accounts System Transactions: ")),
      chk_today_(add<forms::CheckBox>("chk_today", "Use TODAYS date, or use")),
      txt_work_date_(add<forms::TextBox>("txt_work_date", Value(Date()))),
      lbl_year_(add<forms::Label>("lbl_year", "Year")),
      txt_year_(add<forms::TextBox>("txt_year", Value(std::string(4, ' ')))),
      lbl_period_(add<forms::Label>("lbl_period", "Period")),
      txt_period_(add<forms::TextBox>("txt_period", Value(std::string(2, ' ')))),
      lbl_sdate_(add<forms::Label>("lbl_sdate", "Start Date")),
      txt_sdate_(add<forms::TextBox>("txt_sdate", Value(Date()))),
      lbl_sday_(add<forms::Label>("lbl_sday")),
      cmd_find_sdate_(add<forms::Button>("cmd_find_sdate", "F")),
      lbl_edate_(add<forms::Label>("lbl_edate", "End Date")),
      txt_edate_(add<forms::TextBox>("txt_edate", Value(Date()))),
      lbl_eday_(add<forms::Label>("lbl_eday")),
      cmd_find_edate_(add<forms::Button>("cmd_find_edate", "F")),
      lbl_desc_(add<forms::Label>("lbl_desc", "Description")),
      txt_desc_(add<forms::TextBox>("txt_desc", Value(std::string(6, ' ')))),
      lbl_desc_note_(add<forms::Label>("lbl_desc_note", "(optional, 6 chars.)")),
      lbl_open_(add<forms::Label>("lbl_open", "Open")),
      txt_open_(add<forms::TextBox>("txt_open", Value(std::string(1, ' ')))),
      lbl_open_yn_(add<forms::Label>("lbl_open_yn", "(Y/N)")),
      cmd_new_(add<forms::Button>("cmd_new", "New Period")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Period")),
      cmd_save_(add<forms::Button>("cmd_save", "Save Period")),
      cmd_clear_(add<forms::Button>("cmd_clear", "Clear")),
      cmd_create_(add<forms::Button>("cmd_create", "Create Periods for a Year")),
      cmd_year_open_(add<forms::Button>("cmd_year_open", "Close/Open a Whole Year")),
      lbl_year_note_(add<forms::Label>("lbl_year_note",
                                          "This button will close or open all account periods for the year of the "
                                          "highlighted period.")),
      lbl_year_note2_(add<forms::Label>("lbl_year_note2",
                                          "To prevent any postings into a particular period or year, make sure it is "
                                          "closed.")),
      cmd_delete_year_(add<forms::Button>("cmd_delete_year", "Delete Year")),
      cmd_check_(add<forms::Button>("cmd_check", "Check Periods")),
      cmd_rebalance_(add<forms::Button>("cmd_rebalance",
                                        "Re-balance all accounts.  Necessary if any account periods are changed.")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      lbl_users_note_(add<forms::Label>("lbl_users_note",
                                   "NOTE:  If you change any of the account period information, any other users on "
                                   "the system will not see the new data until they come out of the ledger for this "
                                   "company/organization and then go back in.")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK  ")) {
    // The two tables read through the session later on: nl_pd holds the periods, ac_st the
    // settings.
    uses_tables({"nl_pd", "ac_st"});
    set_caption("Setup  -  Account Periods");
    place();
    lbl_notice_.set_visible(false);
    lst_periods_.set_heading(heading);
    lst_periods_.set_visible_rows(12);
    // These seven boxes only show the current period; display_period_info fills them.
    for (forms::TextBox* b : {&txt_today_, &txt_acyear_, &txt_acperiod_, &txt_psdate_, &txt_pedate_, &txt_ysdate_,
                              &txt_yedate_})
        b->set_read_only(true);
    // Row i + 1 carries the value i + 1. Init selects a row directly by the stored type number, so
    // row number and value have to stay equal.
    for (int i = 0; i < 6; ++i) cbo_type_.add_item(period_types[i], Value(i + 1));
    txt_auto_.set_format("!");
    txt_auto_.set_max_length(1);
    txt_year_.set_max_length(4);
    txt_period_.set_max_length(2);
    txt_desc_.set_max_length(6);
    txt_open_.set_format("!");
    txt_open_.set_max_length(1);
    cmd_ok_.set_default(true);

    // While the pointer rests on these buttons, leaving an entry field checks nothing.
    for (forms::Button* b : {&cmd_ok_, &cmd_clear_, &cmd_create_, &cmd_year_open_, &cmd_delete_year_, &cmd_check_}) {
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }

    lst_periods_.on_click = [this] { pick_row(); };
    // Up and Down only move the highlight through the list; Enter picks the row.
    lst_periods_.on_key_press = [this](int key, int shift_state) {
        // Keys pressed together with a modifier are not handled here; the return value tells
        // whether the key was used.
        if (shift_state != forms::mod::none) return false;
        if (key == forms::key::enter) {
            pick_row();
            return true;
        }
        if (key != forms::key::up && key != forms::key::down) return false;
        // Rows count from 1, and 0 means nothing is highlighted, so Down from 0 goes to the first
        // row. Up on the first row or Down on the last one leaves the highlight alone, but the key
        // still counts as handled.
        const int n = lst_periods_.list_index() + (key == forms::key::up ? -1 : 1);
        if (n >= 1 && n <= lst_periods_.row_count()) lst_periods_.set_list_index(n);
        return true;
    };
    lst_periods_.on_mouse_enter = [this] {
        // While a period is being edited or entered, moving the pointer over the list does
        // nothing.
        if (mode_ == Mode::browsing) frame::list_mouse_enter(*this, lst_periods_);
    };
    // Entry checks accept the value in any case: a refused one stays, flagged.
    auto accepting = [this](forms::Control& c, void (setup_nl_periods::*check)()) {
        // The check's verdict is kept in value_ok and not returned, so the user can move on from a
        // wrong field; Save stays disabled instead. The member pointer is captured by value
        // because it is a parameter of the helper, which has ended by the time the handler runs.
        c.on_valid = [this, check] {
            (this->*check)();
            return true;
        };
    };
    accepting(txt_year_, &setup_nl_periods::check_year);
    accepting(txt_period_, &setup_nl_periods::check_period);
    accepting(txt_sdate_, &setup_nl_periods::check_start);
    accepting(txt_edate_, &setup_nl_periods::check_end);
    accepting(txt_open_, &setup_nl_periods::check_open);
    // The description has no check of its own; leaving it just works out again whether Save may be
    // enabled.
    accepting(txt_desc_, &setup_nl_periods::save_period_ok);
    // Unlike the entry fields, this box holds on to the focus until a type is chosen. In the quiet
    // case the message is left out, but the value is refused all the same.
    cbo_type_.on_valid = [this] {
        if (cbo_type_.list_index() > 0) return true;
        if (!quiet()) app().message_box("Must select account period type.  ", "Invalid selection", Icon::Exclamation);
        return false;
    };
    cbo_type_.on_interactive_change = [this] { check_type(); };
    accepting(txt_nperiods_, &setup_nl_periods::check_periods_in_year);
    txt_auto_.on_valid = [this] { return check_auto(); };
    chk_today_.on_interactive_change = [this] { use_today_changed(); };
    accepting(txt_work_date_, &setup_nl_periods::check_working_date);
    cmd_find_sdate_.on_click = [this] { pick_date(true); };
    cmd_find_edate_.on_click = [this] { pick_date(false); };
    cmd_new_.on_click = [this] { new_period(); };
    cmd_delete_.on_click = [this] { delete_period(); };
    cmd_save_.on_click = [this] { save_data(); };
    // Clear is a plain load_data: whatever was typed is dropped without a question and the window
    // goes back to browsing.
    cmd_clear_.on_click = [this] { load_data(); };
    cmd_create_.on_click = [this] { create_year(); };
    cmd_year_open_.on_click = [this] { toggle_year(); };
    cmd_delete_year_.on_click = [this] { delete_year(); };
    cmd_check_.on_click = [this] { check_period_table(); };
    cmd_rebalance_.on_click = [this] { rebalance(); };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { ok_button(); };
}

bool setup_nl_periods::super() const { return app().user.super; }

// The list and the current period on the left; the settings, the working date, the
// entry and the actions on the right.
void setup_nl_periods::place() {
    set_width(1000);
    set_height(610);
    entry::place({{lbl_notice_, 10, 4, 980, 20},
                  {lbl_click_, 10, 28, 380, 20},
                  {lst_periods_, 10, 48, 380, 250}});
    // Pairs of label and box, placed in rows 26 apart: the first is at 312 and the seventh at 312
    // + 26 * 6 = 468. The loop count of 7 has to follow any change to this table.
    forms::Control* const panel[][2] = {{&lbl_today_, &txt_today_},       {&lbl_acyear_, &txt_acyear_},
                                        {&lbl_acperiod_, &txt_acperiod_}, {&lbl_psdate_, &txt_psdate_},
                                        {&lbl_pedate_, &txt_pedate_},     {&lbl_ysdate_, &txt_ysdate_},
                                        {&lbl_yedate_, &txt_yedate_}};
    for (int i = 0; i < 7; ++i) {
        panel[i][0]->move(10, 312 + 26 * i, 140, 20);
        panel[i][1]->move(155, 312 + 26 * i, 100, 20);
    }
    entry::place({{lbl_type_, 410, 28, 150, 20},
                  {cbo_type_, 565, 27, 160, 22},
                  {lbl_nperiods_, 410, 54, 150, 20},
                  {txt_nperiods_, 565, 54, 50, 20},
                  {lbl_max_, 620, 54, 110, 20},
                  {lbl_auto_, 410, 80, 150, 20},
                  {txt_auto_, 565, 80, 24, 20},
                  {lbl_auto_yn_, 595, 80, 60, 20},
                  {lbl_super_only_, 410, 106, 580, 20},
                  {lbl_work_, 410, 136, 210, 20},
                  {chk_today_, 625, 136, 200, 20},
                  {txt_work_date_, 830, 136, 100, 20}});
    forms::Control* const fields[][2] = {{&lbl_year_, &txt_year_},   {&lbl_period_, &txt_period_}, {&lbl_sdate_, &txt_sdate_},
                                         {&lbl_edate_, &txt_edate_}, {&lbl_desc_, &txt_desc_},     {&lbl_open_, &txt_open_}};
    // One width for each row of the fields table, in the same order.
    const int widths[] = {50, 30, 100, 100, 60, 24};
    for (int i = 0; i < 6; ++i) {
        fields[i][0]->move(410, 172 + 26 * i, 100, 20);
        fields[i][1]->move(515, 172 + 26 * i, widths[i], 20);
    }
    // The extras beside the entry boxes repeat the row positions worked out above: the start date
    // is row 2, at 172 + 52 = 224, and its weekday label sits there too. The find buttons are 22
    // high instead of 20, so they start one unit higher to stay centred.
    entry::place({{lbl_sday_, 620, 224, 90, 20},
                  {cmd_find_sdate_, 715, 223, 24, 22},
                  {lbl_eday_, 620, 250, 90, 20},
                  {cmd_find_edate_, 715, 249, 24, 22},
                  {lbl_desc_note_, 580, 276, 160, 20},
                  {lbl_open_yn_, 545, 302, 60, 20},
                  {cmd_new_, 410, 338, 115, 26},
                  {cmd_delete_, 530, 338, 115, 26},
                  {cmd_save_, 650, 338, 115, 26},
                  {cmd_clear_, 770, 338, 80, 26},
                  {cmd_create_, 410, 372, 200, 26},
                  {cmd_year_open_, 615, 372, 200, 26},
                  {cmd_delete_year_, 820, 372, 110, 26},
                  {lbl_year_note_, 410, 404, 580, 20},
                  {lbl_year_note2_, 410, 424, 580, 20},
                  {cmd_check_, 410, 454, 120, 26},
                  {cmd_rebalance_, 535, 454, 455, 26},
                  {cmd_print_, 410, 488, 120, 26},
                  {lbl_users_note_, 10, 524, 980, 36},
                  {cmd_help_, 10, 570, 90, 28},
                  {cmd_ok_, 900, 570, 90, 28}});
}

bool setup_nl_periods::Load() {
    frame::setup(*this);
    return true;
}

// Shows the stored settings and the current period first and calls load_data last, which puts the
// window into browsing mode with the entry locked and the list filled.
bool setup_nl_periods::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    // A caller may pass a text to show at the top, for example why the window was opened. The
    // window is then modal; without a parameter, or with one that is not text, it opens normally.
    if (param_count() >= 1 && param(1).kind() == Value::Kind::Text) {
        lbl_notice_.set_caption(param(1).text());
        lbl_notice_.set_visible(true);
        set_modal(true);
    }
    lst_periods_.set_font_name(app().display.listfontname);
    lst_periods_.set_font_size(app().display.listfontsize);
    db::Cursor& st = session().get("ac_st");
    auto num = [&](data::NumberSlot slot) { return static_cast<int>(frame::read_setting(st, slot).to_int64()); };
    // Only a stored 1 shows as Y; any other number shows as N.
    txt_auto_.set_value(Value(num(data::ac_st::nl_auto_periods) == 1 ? "Y" : "N"));
    txt_nperiods_.set_value(Value(Decimal(num(data::ac_st::nl_periods_in_year))));
    const int type = num(data::ac_st::nl_period_type);
    // A stored number outside 1 to 6 selects no row, and the type box then refuses to be left
    // until the user picks one.
    cbo_type_.set_list_index(type >= 1 && type <= 6 ? type : 0);
    // A blank date stands for "use today's date". A missing setting gives the same blank date, and
    // either way the box is ticked and the date field is read-only.
    const Date fixed = st.go(data::ac_st::working_date) ? st.date("st_dte") : Date();
    txt_work_date_.set_value(Value(fixed));
    chk_today_.set_value(Value(fixed.blank()));
    txt_work_date_.set_read_only(fixed.blank());
    display_period_info();
    // Other users still see the type, the number of periods and the automatic creation flag, but
    // cannot change them; the label explains why.
    const bool sv = super();
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cbo_type_, &txt_nperiods_, &txt_auto_})
        c->set_read_only(!sv);
    lbl_super_only_.set_visible(!sv);
    load_data();
    return true;
}

bool setup_nl_periods::QueryUnload() {
    // An untouched entry closes without a question. The method returns true in the other cases
    // too, so neither the answer nor the result of save_data keeps the window open.
    if (mode_ == Mode::browsing || !entry_changed()) return true;
    if (app().message_box(mode_ == Mode::new_period ? "Save new period?  " : "Save any changes to period?  ", "Confirm",
                          Icon::Question, Buttons::YesNo) == Answer::Yes)
        save_data();
    return true;
}

void setup_nl_periods::Unload() {
    frame::update_form_data(*this);
}

// ---- the list and the panel

void setup_nl_periods::load_data() {
    // Brings the window back to its resting state: entry blank and locked, mode browsing, list
    // rebuilt from the table. It does not ask about unsaved values, so a caller that wants them
    // kept has to save first, as new_period does for a period being edited.
    txt_year_.set_value(Value(std::string(4, ' ')));
    txt_period_.set_value(Value(std::string(2, ' ')));
    txt_sdate_.set_value(Value(Date()));
    txt_edate_.set_value(Value(Date()));
    txt_desc_.set_value(Value(std::string(6, ' ')));
    txt_open_.set_value(Value(std::string(1, ' ')));
    set_entry_editable(false);
    lbl_sday_.set_caption("");
    lbl_eday_.set_caption("");
    set_tag("");
    // From here on entry_changed answers false, so the blanks just written are not taken for a
    // change to be saved.
    mode_ = Mode::browsing;
    // These buttons act on a picked or new period, so they stay off until pick_row or new_period
    // turns on the ones it needs.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cmd_find_sdate_, &cmd_find_edate_, &cmd_delete_, &cmd_save_,
                                                    &cmd_clear_, &cmd_year_open_, &cmd_delete_year_})
        c->set_enabled(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cmd_rebalance_, &cmd_create_, &cmd_new_}) c->set_enabled(super());
    // new_period disables OK and the list; Clear leads back through here, so both must be enabled
    // again.
    cmd_ok_.set_enabled(true);
    lst_periods_.set_enabled(true);

    const DateFormat f = app().date_format();
    std::vector<std::string> rows;
    // listed_ runs parallel to the rows: the record shown in row n is listed_[n - 1]. Both are
    // filled in the same loop, and pick_row and highlight depend on them staying in step.
    listed_.clear();
    {
        db::Cursor& pd = session().get("nl_pd");
        pd.set_order(data::nl_pd::by_year_period, true);
        for (pd.go_top(); !pd.eof(); pd.skip()) {
            // Period 3 of 2024 starts the row as "2024   3", the number padded to two places so
            // that the columns line up. Anything but Y in pd_open shows as Closed; an open period
            // gets six blanks, the same width.
            rows.push_back(pd.text("pd_year") + "  " + text::pad_left(text::trim(pd.text("pd_period")), 2) + "   " +
                           short_date(pd.date("pd_sdate"), f) + "  " + short_date(pd.date("pd_edate"), f) + "  " +
                           (pd.trimmed("pd_open") == "Y" ? std::string(6, ' ') : std::string("Closed")));
            listed_.push_back(pd.recno());
        }
        // Other methods use this same cursor, so the ordering used for the walk is replaced by the
        // plain one that pick_row and duplicate search with.
        pd.set_order(data::nl_pd::by_year_period);
    }
    // Read before the rows are replaced, so that the user keeps roughly the same place in the
    // list.
    const int top = lst_periods_.top_index();
    lst_periods_.set_rows(std::move(rows));
    lst_periods_.set_list_index(0);
    // Keeps the scroll position inside the new list: a top row of 15 becomes 10 when only ten rows
    // are left, and 0 becomes 1. The inner maximum keeps the upper limit at 1 for an empty list.
    lst_periods_.set_top_index(std::min(std::max(top, 1), std::max(lst_periods_.row_count(), 1)));
    frame::load_account_periods(ctx());
}

void setup_nl_periods::display_period_info() {
    const frame::CompanyContext& c = app().company();
    const DateFormat f = app().date_format();
    txt_today_.set_value(Value(short_date(app().program.date, f)));
    // A year or a period that is blank or not a number reads as 0. One of the two is enough to
    // show "Not setup" and leave the other period boxes empty, so half a period is never
    // displayed.
    const bool none = number_of(Value(c.app_year)) == 0 || number_of(Value(c.app_period)) == 0;
    txt_acyear_.set_value(Value(none ? std::string("Not setup") : text::left(c.app_year, 4)));
    txt_acperiod_.set_value(Value(none ? std::string() : text::trim(c.app_period)));
    txt_psdate_.set_value(Value(none ? std::string() : short_date(c.app_prd_sdate, f)));
    txt_pedate_.set_value(Value(none ? std::string() : short_date(c.app_prd_edate, f)));
    txt_ysdate_.set_value(Value(none ? std::string() : short_date(c.app_fys, f)));
    txt_yedate_.set_value(Value(none ? std::string() : short_date(c.app_fye, f)));
}

void setup_nl_periods::set_entry_editable(bool on) {
    for (forms::TextBox* b : {&txt_year_, &txt_period_, &txt_sdate_, &txt_edate_, &txt_desc_, &txt_open_}) {
        b->set_read_only(!on);
        // Opening the entry also removes colours left by earlier checks; locking it does not touch
        // them.
        if (on) b->set_back_colour(std::nullopt);
    }
}

// ---- picking, new, save

void setup_nl_periods::pick_row() {
    const int n = lst_periods_.list_index();
    // Only supervisors can pick a period, for other users the list is for reading. The range test
    // must come before listed_ is indexed, as the list index is 0 when no row is highlighted.
    if (!super() || n < 1 || n > static_cast<int>(listed_.size())) return;
    // The record number is taken before a possible save: saving rebuilds the list, after which row
    // n can be a different period.
    const int64_t recno = listed_[static_cast<size_t>(n - 1)];
    // Changes to the period in hand are saved without asking. If that fails the user stays on it,
    // with the typed values intact.
    if (mode_ == Mode::editing && entry_changed() && !save_data()) return;
    highlight(recno);  // (a save rebuilt the list)
    db::Cursor& pd = session().get("nl_pd");
    pd.set_order(data::nl_pd::by_year_period);
    // The list is a copy made at the last load, so the record may be gone by now, for instance
    // deleted by another user.
    if (!pd.go(recno)) {
        app().message_box("Could not locate this account period?  ", "Look up failure", Icon::Stop);
        return;
    }
    // rec_lock is not told which table to use, so nl_pd is made the current one first. The lock
    // comes before the values are read into the boxes, so what the user edits is a record already
    // held. When it fails, mode_ and edited_ keep their old values.
    session().select("nl_pd");
    if (!frame::rec_lock(ctx(), std::string("Could not lock this account period record?"))) return;
    edited_ = pd.recno();
    mode_ = Mode::editing;
    txt_year_.set_value(Value(pd.text("pd_year")));
    txt_period_.set_value(Value(pd.text("pd_period")));
    txt_sdate_.set_value(Value(pd.date("pd_sdate")));
    txt_edate_.set_value(Value(pd.date("pd_edate")));
    txt_desc_.set_value(Value(pd.text("pd_desc")));
    txt_open_.set_value(Value(pd.text("pd_open")));
    show_weekday(lbl_sday_, pd.date("pd_sdate"));
    show_weekday(lbl_eday_, pd.date("pd_edate"));
    set_entry_editable(true);
    // Stored values count as valid until a field is left and its check runs.
    for (bool& ok : value_ok) ok = true;
    set_tag(pd.text("pd_period") + "/" + pd.text("pd_year") + "  " + pd.text("pd_desc"));
    // The snapshot that entry_changed compares with. It has to be taken after the boxes are
    // filled, otherwise an untouched period would look changed.
    loaded_ = entry_values();
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cmd_find_sdate_, &cmd_find_edate_, &cmd_clear_, &cmd_save_, &cmd_new_,
                                                    &cmd_delete_, &cmd_year_open_, &cmd_delete_year_})
        c->set_enabled(true);
    // Creating a whole year is not offered while one period is being edited; Clear makes it
    // available again.
    cmd_create_.set_enabled(false);
    runtime().set_focus(txt_year_);
}

void setup_nl_periods::new_period() {
    // Runs before load_data, which would throw the edited values away. A refused save leaves the
    // user on the old period.
    if (mode_ == Mode::editing && !save_data()) return;
    load_data();
    // With the list and OK disabled, the user finishes the new period with Save or gives it up
    // with Clear. Save itself starts disabled and is enabled by save_period_ok once the entry is
    // complete.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cmd_rebalance_, &cmd_create_, &cmd_new_, &cmd_delete_, &cmd_save_,
                                                    &cmd_ok_, &lst_periods_})
        c->set_enabled(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cmd_clear_, &cmd_find_sdate_, &cmd_find_edate_}) c->set_enabled(true);
    txt_open_.set_value(Value("Y"));
    set_tag("New");
    set_entry_editable(true);
    // The empty fields start as not valid. Open is different because Y has just been filled in,
    // which is a valid answer.
    for (int i = 0; i < 5; ++i) value_ok[i] = false;
    value_ok[f_open] = true;
    // Taken after Y is set, so a new period in which nothing was typed does not count as changed.
    loaded_ = entry_values();
    // Must follow load_data, which sets the mode back to browsing.
    mode_ = Mode::new_period;
    runtime().set_focus(txt_year_);
}

bool setup_nl_periods::save_data() {
    // The year is the only field tested here. Further refusals come from save_period, and its
    // reason is shown to the user as it stands.
    if (text::trim(text_of(txt_year_.value())).empty()) {
        app().message_box("Can not save, you need to enter an account year.  ", "Invalid input", Icon::Stop);
        return false;
    }
    // The padded key can be cut at fixed places: year 2024 and period 3 give "2024 3", which
    // splits into "2024" and " 3".
    const std::string key = entered_key();
    const PeriodEntry entry{key.substr(0, 4), key.substr(4, 2), date_of(txt_sdate_.value()), date_of(txt_edate_.value()),
                            text_of(txt_desc_.value()), text_of(txt_open_.value())};
    // Kept in a variable because mode_ changes to editing further down, while the steps in between
    // still need to know which case this was.
    const bool is_new = mode_ == Mode::new_period;
    // Record number 0 asks for a new record; otherwise the record being edited is written. The
    // result carries the number of the saved record.
    const frame::Result<int64_t> saved = save_period(ctx(), is_new ? 0 : edited_, entry);
    if (!saved) {
        app().message_box(saved.reason(), is_new ? "Period not saved" : "Look up failure", Icon::Stop);
        return false;
    }
    if (is_new) {
        // The new period is held like a period picked from the list.
        edited_ = *saved;
        mode_ = Mode::editing;
        db::Cursor& pd = session().select("nl_pd");
        // The period is already stored at this point. If it cannot be locked, only the editing is
        // given up: the mode returns to browsing and the method still reports success.
        if (!pd.go(edited_) || !frame::rec_lock(ctx())) {
            app().message_box("Could not lock this account period record?", "Record locked", Icon::Exclamation);
            mode_ = Mode::browsing;
        }
    }
    reload_after_change();
    // The reload rebuilds the list, so the saved row is looked up by record number, which stays
    // the same even if the period has moved to another row.
    highlight(*saved);
    // Built from key, a copy made before the reload, and not from the boxes.
    set_help_line("Account period " + text::trim(key.substr(4, 2)) + "/" + text::trim(key.substr(0, 4)) + " saved.");
    return true;
}

// Texts are trimmed, so "Mar" and "Mar   " compare as equal and padding alone is not a change.
// Both sides of the comparison come from this method, so the order of the values only has to be
// the same each time.
std::vector<std::string> setup_nl_periods::entry_values() const {
    std::vector<std::string> v;
    for (const forms::TextBox* b : {&txt_year_, &txt_period_, &txt_desc_, &txt_open_}) v.push_back(text::trim(text_of(b->value())));
    for (const forms::TextBox* b : {&txt_sdate_, &txt_edate_}) v.push_back(date_of(b->value()).dtos());
    return v;
}

bool setup_nl_periods::entry_changed() const { return mode_ != Mode::browsing && entry_values() != loaded_; }

void setup_nl_periods::highlight(int64_t recno) {
    // A record that is not in the list leaves the highlight where it is. The 1 is added because
    // rows count from 1 and listed_ from 0.
    const auto at = std::find(listed_.begin(), listed_.end(), recno);
    if (at != listed_.end()) lst_periods_.set_list_index(static_cast<int>(at - listed_.begin()) + 1);
}

// ---- checks of the entry

int setup_nl_periods::entered_year() const { return number_of(txt_year_.value()); }
// The highest period number that check_period accepts, taken from the box as it stands now.
int setup_nl_periods::periods_shown() const { return number_of(txt_nperiods_.value()); }

// Builds the search key of year and period, right-aligned in four and two places. A period typed
// as "03" is turned into the number 3 first, so it gives "2024 3" and finds the same record as
// "3". Text that is not a number is kept as typed.
std::string setup_nl_periods::entered_key() const {
    const std::string period = text::trim(text_of(txt_period_.value()));
    const auto n = typed_number(txt_period_.value());
    return text::pad_left(text::trim(text_of(txt_year_.value())), 4) +
           text::pad_left(n ? std::to_string(*n) : period, 2);
}

void setup_nl_periods::set_flag(int field, bool ok) {
    value_ok[field] = ok;
    forms::TextBox* boxes[] = {&txt_year_, &txt_period_, &txt_sdate_, &txt_edate_, &txt_desc_, &txt_open_};
    // Only a failure is coloured here. The checks clear the colour before they start, and
    // save_period_ok then repaints the fields as a whole.
    if (!ok) boxes[field]->set_back_colour(frame::mandatory_colour);
}

bool setup_nl_periods::duplicate() {
    // Half a key cannot name a period, so the question waits until both parts are there. That is
    // why check_year and check_period both call this method.
    if (text::trim(text_of(txt_year_.value())).empty() || text::trim(text_of(txt_period_.value())).empty()) return false;
    db::Cursor& pd = session().get("nl_pd");
    // The cursor normally rests on the record being edited. The scan moves it, so the position is
    // noted and restored before the message appears.
    const int64_t at = pd.recno();
    pd.set_order(data::nl_pd::by_year_period);
    bool dup = false;
    pd.scan(entered_key(), [&](db::Cursor& r) {
        // A period being edited finds itself under its own key, which is no duplicate; for a new
        // period any match is one. Returning false ends the scan at the first duplicate.
        dup = mode_ == Mode::new_period || r.recno() != edited_;
        return !dup;
    });
    if (at) pd.go(at);
    if (dup) app().message_box("This year/period already exists?  ", "Duplicate period", Icon::Stop);
    return dup;
}

void setup_nl_periods::check_year() {
    // A read-only box means nothing is being entered, so there is nothing to check.
    if (txt_year_.read_only() || quiet()) return;
    txt_year_.set_back_colour(std::nullopt);
    value_ok[f_year] = true;
    const std::string typed = text::trim(text_of(txt_year_.value()));
    // current is 0 when no account year is set up. No accepted year is below that, and the test
    // for the far future asks for a current year above 0, so neither question is put in that case.
    const int year = entered_year(), current = number_of(Value(app().company().app_year));
    bool ok = true;
    if (duplicate()) {
        ok = false;
    } else if (typed.empty()) {
        app().message_box("You must enter an account year.  ", "Year required", Icon::Information);
        ok = false;
    } else if (year < 1800) {
        app().message_box("Account year must be 1800 or later. Your current account year is " +
                              text::pad_left(text::left(app().company().app_year, 4), 4),
                          "Invalid input", Icon::Exclamation);
        ok = false;
    } else if (year < current) {
        ok = app().message_box("This is prior to your current account year.  Is this correct?  ", "Confirm",
                               Icon::Question, Buttons::YesNo) == Answer::Yes;
    } else if (current > 0 && year > current + 3) {
        ok = app().message_box("This is way in the future.  Is this correct?  ", "Confirm", Icon::Question,
                               Buttons::YesNo) == Answer::Yes;
    }
    set_flag(f_year, ok);
    save_period_ok();
}

void setup_nl_periods::check_period() {
    if (txt_period_.read_only() || quiet()) return;
    txt_period_.set_back_colour(std::nullopt);
    value_ok[f_period] = true;
    const int n = periods_shown();
    const auto typed = typed_number(txt_period_.value());
    bool ok = true;
    // The tests form one chain so that the user gets a single message; a duplicate comes first
    // because its message is shown by duplicate itself.
    if (duplicate()) {
        ok = false;
    } else if (text::trim(text_of(txt_period_.value())).empty()) {
        app().message_box("You must enter an account period number in the range 1 to " + std::to_string(n) + ".  ",
                          "Input required", Icon::Exclamation);
        ok = false;
    } else if (!typed || *typed < 1 || *typed > n) {
        app().message_box("Account period number is invalid, it must be in the range 1 to " + std::to_string(n) + ".  ",
                          "Invalid input", Icon::Exclamation);
        ok = false;
    }
    set_flag(f_period, ok);
    save_period_ok();
}

// A date beyond the account year: years are named by the calendar year they start in,
// so a year's dates run at most into the calendar year after it.
namespace {
// For account year 2024 any date up to 31 December 2025 passes and 1 January 2026 does not. A
// blank date or a missing year passes, because there is nothing to compare yet.
bool beyond_year(Date d, int year) { return year != 0 && !d.blank() && d.year() > year + 1; }
}  // namespace

void setup_nl_periods::check_start() {
    if (txt_sdate_.read_only() || quiet()) return;
    const Date start = date_of(txt_sdate_.value()), end = date_of(txt_edate_.value());
    show_weekday(lbl_sday_, start);
    txt_sdate_.set_back_colour(std::nullopt);
    value_ok[f_start] = true;
    bool ok = false;
    if (start.blank()) {
        app().message_box("You must enter an account period start date.  ", "Input required", Icon::Exclamation);
    } else if (start.year() < 1000) {
        app().message_box("Cannot accept a date prior to 1000  ", "Invalid input", Icon::Exclamation);
    } else if (beyond_year(start, entered_year())) {
        app().message_box("Date can not go beyond account year end.  ", "Invalid input", Icon::Exclamation);
    } else if (!end.blank() && start > end) {
        app().message_box("Account period start date can not be later than the account period end date.  ",
                          "Invalid input", Icon::Exclamation);
    } else {
        ok = true;
        Date proposed;
        // A valid start proposes the end for the types where it follows from the start: weekly
        // from 1 January gives 7 January, a calendar month from 1 February 2024 gives 29 February,
        // a quarter from 1 January gives 31 March. The other types, or none chosen, leave the end
        // date alone.
        switch (cbo_type_.list_index()) {
        case weekly: proposed = start.add_days(6); break;
        case calendar_month:
            proposed = frame::end_month(start);
            // Replaces whatever description was there, for example with "Feb" padded to the six
            // places of the field.
            txt_desc_.set_value(Value(text::pad_right(month_abbr[start.month() - 1], 6)));
            break;
        case quarterly: proposed = frame::end_month(frame::add_month(start, 2)); break;
        default: break;
        }
        if (!proposed.blank()) {
            txt_edate_.set_value(Value(proposed));
            set_flag(f_start, true);
            // The proposed end goes through the same check as a typed one, which also shows its
            // weekday. That check sets the flag of the start date as well, so the start's own
            // result is written once more afterwards.
            check_end();
        }
    }
    set_flag(f_start, ok);
    // Read again because the proposal may have replaced the end date fetched at the top.
    const Date e = date_of(txt_edate_.value());
    value_ok[f_end] = !e.blank() && e.year() >= 2000 && !beyond_year(e, entered_year()) && (start.blank() || e >= start);
    save_period_ok();
}

void setup_nl_periods::check_end() {
    if (txt_edate_.read_only() || quiet()) return;
    const Date start = date_of(txt_sdate_.value()), end = date_of(txt_edate_.value());
    // The weekday is shown before the tests, so it appears for a refused date too and is cleared
    // for a blank one.
    show_weekday(lbl_eday_, end);
    txt_edate_.set_back_colour(std::nullopt);
    bool ok = false;
    if (end.blank()) {
        app().message_box("You must enter an account period end date.  ", "Input required", Icon::Exclamation);
    } else if (end.year() < 1000) {
        app().message_box("Cannot accept a date prior to 1000  ", "Invalid input", Icon::Exclamation);
    } else if (beyond_year(end, entered_year())) {
        app().message_box("Date can not go beyond account year end.  ", "Invalid input", Icon::Exclamation);
    } else if (!start.blank() && end < start) {
        app().message_box("Account period end date can not be before the account period start date.  ",
                          "Invalid input", Icon::Exclamation);
    } else {
        ok = true;
    }
    set_flag(f_end, ok);
    value_ok[f_start] = !start.blank() && start.year() >= 2000 && !beyond_year(start, entered_year()) &&
                        (end.blank() || start <= end);
    save_period_ok();
}

void setup_nl_periods::check_open() {
    if (txt_open_.read_only() || quiet()) return;
    txt_open_.set_back_colour(std::nullopt);
    // Lower case is accepted as well; the comparison works on a copy and leaves the box as typed.
    const std::string v = text::upper(text::trim(text_of(txt_open_.value())));
    const bool ok = v == "Y" || v == "N";
    if (!ok)
        app().message_box("Is this account period open?  You must answer 'Y' or 'N'.  ", "Invalid input",
                          Icon::Exclamation);
    set_flag(f_open, ok);
    save_period_ok();
}

// Called at the end of the field checks: repaints the entry from value_ok and decides whether Save
// can be pressed. It shows no messages and tests no values beyond whether they are empty.
void setup_nl_periods::save_period_ok() {
    if (mode_ == Mode::browsing) return;
    bool enable = true;
    // The fifth colour of the user's display settings, or white when fewer than five are set.
    const forms::Colour filled = app().display.color.size() >= 5 ? app().display.color[4] : forms::rgb(255, 255, 255);
    auto paint = [&](forms::TextBox& b, bool ok, bool empty) {
        // In a new period an empty field is not coloured as wrong, since the user may simply not
        // have reached it. With only the year 2024 typed, nothing is flagged, yet the test for
        // empty fields below keeps Save disabled.
        const bool good = ok || (mode_ == Mode::new_period && empty);
        b.set_back_colour(good ? filled : frame::mandatory_colour);
        if (!good) enable = false;
    };
    auto empty_text = [](const forms::TextBox& b) { return text::trim(text_of(b.value())).empty(); };
    auto empty_date = [](const forms::TextBox& b) { return date_of(b.value()).blank(); };
    paint(txt_year_, value_ok[f_year], empty_text(txt_year_));
    paint(txt_period_, value_ok[f_period], empty_text(txt_period_));
    paint(txt_sdate_, value_ok[f_start], empty_date(txt_sdate_));
    paint(txt_edate_, value_ok[f_end], empty_date(txt_edate_));
    // The description is optional. new_period leaves its flag false, so testing it for a new
    // period would block Save for good once a text was typed.
    if (mode_ == Mode::editing) paint(txt_desc_, value_ok[f_desc], false);
    paint(txt_open_, value_ok[f_open], false);
    if (mode_ == Mode::new_period && (empty_text(txt_year_) || empty_text(txt_period_) || empty_date(txt_sdate_) ||
                                      empty_date(txt_edate_) || empty_text(txt_open_)))
        enable = false;
    cmd_save_.set_enabled(enable);
}

// A blank date has no weekday and must not reach the array index.
void setup_nl_periods::show_weekday(forms::Label& l, Date d) { l.set_caption(d.blank() ? "" : weekdays[d.dow() - 1]); }

void setup_nl_periods::pick_date(bool start) {
    Value v = app().call("find_date");
    // If no date was chosen, the box and its flag stay as they were.
    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
    forms::TextBox& box = start ? txt_sdate_ : txt_edate_;
    box.set_value(v);
    // The check is called directly, so the weekday, the flags and a proposed end date are up to
    // date before the focus moves on: from the start date to the end date, or from the end date to
    // the description.
    if (start) check_start();
    else check_end();
    runtime().set_focus(start ? static_cast<forms::Control&>(txt_edate_) : txt_desc_);
}

}  // namespace acc::nominal
