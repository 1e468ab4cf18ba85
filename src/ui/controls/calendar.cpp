// The year calendar `app_calendar` and the date picker `find_date`.
#include "ui/controls/calendar.h"

#include <algorithm>
#include <array>

#include "frame/procs/dates.h"
#include "platform/forms/runtime.h"

namespace acc::frame {

namespace {

using forms::rgb;

// The colour for today takes precedence over the weekend colour when load_data of the year
// calendar picks one.
constexpr forms::Colour today_colour = rgb(255, 0, 0);
constexpr forms::Colour weekend_colour = rgb(64, 128, 128);
constexpr forms::Colour weekday_colour = rgb(0, 0, 255);

const std::array<std::string, 7> weekday_headings{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Numbers run from 1 to 504 in the year calendar and from 1 to 42 in the picker.
std::string cell_name(int n) { return "lbl_day" + std::to_string(n); }

}  // namespace

// The names are static, so the returned reference stays valid. A month outside 1 to 12 makes at()
// throw instead of reading past the array: 0 turns into a huge index.
const std::string& month_name(int m) {
    static const std::array<std::string, 12> names{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
    return names.at(static_cast<size_t>(m - 1));
}

// dow counts from Sunday as 1, and this turns it to weeks that begin on Monday: Sunday 1 gives 6 %
// 7 + 1 = 7, Monday 2 gives 7 % 7 + 1 = 1, Saturday 7 gives 12 % 7 + 1 = 6.
int iso_weekday(Date d) { return (d.dow() + 5) % 7 + 1; }

// ---- app_calendar

namespace {
// A month's seven columns take 7 * 22 = 154 of the block's 170, and its title, headings and six
// weeks take 18 + 16 + 96 = 130 of 150; the rest is the gap to the next block. A larger cell needs
// a larger block.
constexpr int cal_cell_w = 22, cal_cell_h = 16, cal_block_w = 170, cal_block_h = 150, cal_top = 44;
}

app_calendar::app_calendar()
    : Window("app_calendar"),
      lbl_year_(add<forms::Label>("lbl_year")),
      cmd_prev_year_(add<forms::Button>("cmd_prev_year", "Prev Year")),
      cmd_next_year_(add<forms::Button>("cmd_next_year", "Next Year")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK  ")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")) {
    set_caption("Calendar");
    set_width(4 * cal_block_w + 16);
    set_height(cal_top + 3 * cal_block_h + 16);
    set_min_width(100);
    set_min_height(100);

    lbl_year_.move(8, 10, 80, 24);
    cmd_prev_year_.set_picture("graphics\\prev_year.png");
    cmd_prev_year_.move(300, 8, 90, 28);
    cmd_prev_year_.on_click = [this] { step(-1); };
    cmd_next_year_.set_picture("graphics\\next_year.png");
    cmd_next_year_.move(396, 8, 90, 28);
    cmd_next_year_.on_click = [this] { step(1); };
    cmd_ok_.set_picture("graphics\\ok.png");
    cmd_ok_.move(492, 8, 80, 28);
    cmd_ok_.set_cancel(true);  // Escape acts as OK
    cmd_ok_.on_click = [this] { Release(); };
    cmd_help_.set_picture("graphics\\help.ico");
    cmd_help_.move(578, 8, 80, 28);
    cmd_help_.on_click = [this] { runtime().open("app_help"); };

    // Months stand four to a row: July (7) falls in column 2 of row 1, counting from 0, so its
    // block begins at left 8 + 2 * 170 = 348 and top 44 + 150 = 194.
    for (int m = 1; m <= 12; ++m) {
        int left = 8 + ((m - 1) % 4) * cal_block_w;
        int top = cal_top + ((m - 1) / 4) * cal_block_h;
        add<forms::Label>("lbl_month" + std::to_string(m), month_name(m)).move(left, top, 7 * cal_cell_w, 18);
        for (int k = 1; k <= 7; ++k)
            add<forms::Label>("lbl_wday" + std::to_string(m) + "_" + std::to_string(k), weekday_headings[k - 1])
                .move(left + (k - 1) * cal_cell_w, top + 18, cal_cell_w, cal_cell_h);
        // Six weeks of seven are needed because a month of 31 days that begins on a Sunday fills
        // positions 7 to 37, reaching the sixth row.
        for (int c = 1; c <= 42; ++c) {
            auto& cell = add<forms::Label>(cell_name(42 * (m - 1) + c));
            // Slot 0 stays unused, so the index equals the number in the cell's name.
            cells_[static_cast<size_t>(42 * (m - 1) + c)] = &cell;
            cell.move(left + ((c - 1) % 7) * cal_cell_w, top + 18 + cal_cell_h * (1 + (c - 1) / 7), cal_cell_w,
                      cal_cell_h);
        }
    }
}

bool app_calendar::Load() {
    setup(*this);
    return true;
}

bool app_calendar::Init() {
    app().formpos(*this);
    setup_display(*this);
    // The year must be set before load_data, which draws whatever year holds.
    year = Date::today().year();
    load_data();
    return true;
}

void app_calendar::Unload() { update_form_data(*this); }

void app_calendar::load_data() {
    std::string y = std::to_string(year);
    // Pads to four digits, so 987 shows as 0987. The size test keeps the unsigned subtraction from
    // wrapping round for a year of more than four digits.
    y.insert(0, y.size() < 4 ? 4 - y.size() : 0, '0');
    lbl_year_.set_caption(y);
    set_tag("Year: " + y);
    // Cells without a day this year keep no mark of another year's days.
    for (int c = 1; c <= 504; ++c) {
        cells_[static_cast<size_t>(c)]->set_caption("");
        cells_[static_cast<size_t>(c)]->set_font_bold(false);
    }

    Date today = Date::today();
    // Day d goes w - 1 places after the month's first cell, so each date falls under its weekday.
    // 15 March 2024: the 1st is a Friday (w = 5), so the cell is 42 * 2 + 5 + 15 - 1 = 103, the
    // 19th of March's block and in its Friday column.
    for (int m = 1; m <= 12; ++m) {
        Date first = Date::from_ymd(year, m, 1);
        int w = iso_weekday(first);
        int days = Date::days_in_month(year, m);
        for (int d = 1; d <= days; ++d) {
            auto& cell = *cells_[static_cast<size_t>(42 * (m - 1) + w + d - 1)];
            cell.set_caption((d < 10 ? " " : "") + std::to_string(d));
            Date date = first.add_days(d - 1);
            bool is_today = date == today;
            int wd = iso_weekday(date);
            cell.set_font_bold(is_today);
            // The colour is set for each day written, so cells left empty can keep an old colour
            // without its being seen.
            cell.set_fore_colour(is_today ? today_colour : wd >= 6 ? weekend_colour : weekday_colour);
        }
    }
}

// Both year buttons come here with -1 or 1. The year is the only state carried over; the cells are
// cleared and filled again.
void app_calendar::step(int years) {
    year += years;
    load_data();
}

// ---- find_date

namespace {
// fd_top is the top of the first week; the weekday headings stand one cell height above it.
constexpr int fd_cell_w = 30, fd_cell_h = 20, fd_left = 10, fd_top = 82;
}

find_date::find_date()
    : Window("find_date"),
      cmd_year_prev_(add<forms::Button>("cmd_year_prev")),
      label_year_(add<forms::Label>("label_year")),
      cmd_year_next_(add<forms::Button>("cmd_year_next")),
      cmd_month_prev_(add<forms::Button>("cmd_month_prev")),
      label_month_(add<forms::Label>("label_month")),
      cmd_month_next_(add<forms::Button>("cmd_month_next")) {
    set_caption("Find Date");
    set_width(2 * fd_left + 7 * fd_cell_w);
    set_height(fd_top + 6 * fd_cell_h + 70);
    set_close_box(false);

    cmd_year_prev_.set_picture("graphics\\left.png");
    cmd_year_prev_.move(fd_left, 8, 24, 22);
    // The year arrows move by twelve months through the same path as the month arrows, so each
    // move redraws the grid and sets the focus alike.
    cmd_year_prev_.on_click = [this] { move_to(sub_month(date, 12)); };
    label_year_.move(fd_left + 30, 8, 60, 22);
    label_year_.on_click = [this] { period_jump(); };
    cmd_year_next_.set_picture("graphics\\right.png");
    cmd_year_next_.move(fd_left + 96, 8, 24, 22);
    cmd_year_next_.on_click = [this] { move_to(add_month(date, 12)); };

    cmd_month_prev_.set_picture("graphics\\left.png");
    cmd_month_prev_.move(fd_left, 34, 24, 22);
    cmd_month_prev_.on_click = [this] { move_to(sub_month(date, 1)); };
    label_month_.move(fd_left + 30, 34, 120, 22);
    label_month_.on_click = [this] { period_jump(); };
    cmd_month_next_.set_picture("graphics\\right.png");
    cmd_month_next_.move(fd_left + 156, 34, 24, 22);
    cmd_month_next_.on_click = [this] { move_to(add_month(date, 1)); };

    for (int k = 1; k <= 7; ++k)
        add<forms::Label>("lbl_wday" + std::to_string(k), weekday_headings[k - 1])
            .move(fd_left + (k - 1) * fd_cell_w, fd_top - fd_cell_h, fd_cell_w, fd_cell_h);
    // The cells are made once and used again for every month, so the click handler keeps only the
    // cell number; select_day works out the date from what the cell shows at that moment.
    for (int c = 1; c <= 42; ++c) {
        auto& cell = add<day_cell>(cell_name(c));
        cells_[static_cast<size_t>(c)] = &cell;
        cell.move(fd_left + ((c - 1) % 7) * fd_cell_w, fd_top + ((c - 1) / 7) * fd_cell_h, fd_cell_w, fd_cell_h);
        cell.on_click = [this, c] { select_day(c); };
        // Only a cell with a day in it gets the border, so the empty cells before and after the
        // month do not look clickable.
        cell.on_mouse_enter = [&cell] { cell.set_border(!cell.caption().empty()); };
        cell.on_mouse_leave = [&cell] { cell.set_border(false); };
    }

    add<forms::Label>("lbl_instruction", "Left click on a day to select date.")
        .move(fd_left, fd_top + 6 * fd_cell_h + 6, 7 * fd_cell_w, 18);
    auto& cancel = add<forms::Button>("cmd_cancel", "  Cancel  ");
    // Kept because move_to gives this button the focus after each move.
    cmd_cancel_ = &cancel;
    cancel.set_picture("graphics\\cancel.png");
    cancel.move(fd_left + 7 * fd_cell_w - 100, fd_top + 6 * fd_cell_h + 30, 100, 28);
    cancel.set_cancel(true);  // Escape
    // Cancelling clears both the chosen day and the result, so the caller gets the empty date.
    cancel.on_click = [this] {
        day = Date{};
        return_value = Value(day);
        Release();
    };
}

bool find_date::Load() {
    setup(*this);
    runtime().position_form(*this);
    return true;
}

bool find_date::Init() {
    // Equal lower and upper limits fix the window at the size it has now.
    set_min_width(width());
    set_max_width(width());
    set_min_height(height());
    set_max_height(height());
    // The start date is used only when it is a date, not blank and from 2011 on; otherwise the
    // picker opens on the current month. 1 January 2011 is taken, 31 December 2010 is not.
    Date start = Date::today();
    if (param_count() >= 1 && param(1).kind() == Value::Kind::Date) {
        Date given = param(1).date();
        if (!given.blank() && given.year() >= 2011) start = given;
    }
    if (param_count() >= 2 && param(2).kind() == Value::Kind::Text) set_caption(param(2).text());
    date = start;
    day = Date{};
    return_value = Value(day);
    // No cell is marked yet, so load_data must not try to put a saved colour back.
    today_label_ref = 0;
    load_data();
    return true;
}

void find_date::Activate() {
    // Only the picker opened first stays.
    if (runtime().forms_open("find_date") > 1) {
        day = Date{};
        return_value = Value(day);
        Release();
    }
}

void find_date::load_data() {
    // The old mark has to come off before the new month is drawn: the cells are shared by all
    // months, and today's cell would otherwise stay red and bold under another month's day.
    if (today_label_ref > 0) {
        auto& marked = *cells_[static_cast<size_t>(today_label_ref)];
        marked.set_fore_colour(today_label_col);
        marked.set_font_bold(false);
        today_label_ref = 0;
    }
    Date first = start_month(date);
    int w = iso_weekday(first);
    Date today = Date::today();
    if (today.year() == first.year() && today.month() == first.month()) {
        // With today 15 March 2024 and the 1st on a Friday, this is cell 5 + 15 - 1 = 19.
        today_label_ref = w + today.day() - 1;
        auto& cell = *cells_[static_cast<size_t>(today_label_ref)];
        // The cell's own colour is saved before it is overwritten, for the next call to restore.
        today_label_col = cell.fore_colour();
        cell.set_font_bold(true);
        cell.set_fore_colour(today_colour);
    }
    // Both ends count, hence the 1: March gives 30 + 1 = 31 days.
    int n = end_month(date) - first + 1;
    for (int c = 1; c <= 42; ++c) {
        auto& cell = *cells_[static_cast<size_t>(c)];
        // For March 2024 (w = 5, n = 31) cells 5 to 35 show 1 to 31, and cells 1 to 4 and 36 to 42
        // are emptied.
        cell.set_caption(c >= w && c < w + n ? std::to_string(c - w + 1) : "");
        // A cell may hold the border from the mouse when its day disappears, so it is dropped here
        // without waiting for the mouse to leave.
        if (cell.caption().empty()) cell.set_border(false);
    }
    std::string y = std::to_string(first.year());
    label_year_.set_caption(y);
    label_month_.set_caption(month_name(first.month()));
    set_tag(y + " " + month_name(first.month()));
}

// The day number is read from the cell's caption and the year and month from date, so the two must
// belong to the same month; load_data sees to that after each move. The result is set before the
// window is released.
void find_date::select_day(int n) {
    if (n < 1 || n > 42) return;
    const std::string& text = cells_[static_cast<size_t>(n)]->caption();
    if (text.empty()) return;
    day = Date::from_ymd(date.year(), date.month(), std::stoi(text));
    return_value = Value(day);
    Release();
}

// The date must change first, as load_data draws from it. The focus then goes to Cancel and does
// not stay on the arrow clicked.
void find_date::move_to(Date d) {
    date = d;
    load_data();
    runtime().set_focus(*cmd_cancel_);
}

// Lets the user pick a period and moves to the month its date falls in, without choosing a day. If
// find_period gives no text, a blank one or one without a readable date, the month shown stays.
void find_date::period_jump() {
    Value r = runtime().call("find_period");
    if (r.kind() != Value::Kind::Text) return;
    const std::string& s = r.text();
    // The date takes 8 characters from offset 12, so a text shorter than 12 + 8 = 20 cannot hold
    // it whole.
    if (s.size() < 20 || s.find_first_not_of(' ') == std::string::npos) return;
    auto start = Date::parse(s.substr(12, 8), app().date_format());
    if (!start || start->blank()) return;
    move_to(*start);
}

// The name "find_date" here must match the one Activate counts open windows by.
void register_calendar_windows(forms::Registry& r) {
    r.register_form_class<app_calendar>("app_calendar");
    r.register_form_class<find_date>("find_date");
}

}  // namespace acc::frame
