// The year calendar and the date picker: month grids in weeks that begin on Monday,
// with the computer's clock date marked.
//
// `app_calendar` is a modeless window that shows a whole year (twelve grids of 42 day
// cells, `lbl_day1` .. `lbl_day504`) for looking only. `find_date` is the modal picker
// of one month (`lbl_day1` .. `lbl_day42`): opened with an optional start date and
// title, it hands back the date clicked, or the empty date when cancelled.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "platform/sys/date.h"

namespace acc::frame {

// The full name of month m (1..12).
const std::string& month_name(int m);
// Monday 1 .. Sunday 7.
int iso_weekday(Date d);

class app_calendar : public Window {
public:
    app_calendar();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // The year shown.
    int year = 0;
    // Fills the twelve grids for `year`.
    void load_data();

private:
    void step(int years);

    // The window's controls, made with it.
    forms::Label& lbl_year_;
    forms::Button& cmd_prev_year_;
    forms::Button& cmd_next_year_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_help_;
    std::array<forms::Label*, 505> cells_{};  // the day cells, 42 a month, from 1
};

// A day cell of the picker: shows a thin border while the mouse is over a day.
class day_cell : public forms::Label {
public:
    explicit day_cell(std::string name) : forms::Label(std::move(name)) {}
    bool border() const { return border_; }
    void set_border(bool b) {
        if (border_ != b) {
            border_ = b;
            changed();
        }
    }

private:
    bool border_ = false;
};

class find_date : public Window {
public:
    find_date();
    bool Load() override;
    bool Init() override;
    void Activate() override;

    Date date;                                   // any day of the month shown
    Date day;                                    // the chosen date; empty until chosen
    int today_label_ref = 0;                     // the cell marked as today; 0 none
    std::optional<forms::Colour> today_label_col;  // its colour before it was marked

    // Fills the grid for the month of `date`.
    void load_data();
    // Chooses the day shown in cell n (1..42); nothing when the cell is empty.
    void select_day(int n);

private:
    void move_to(Date d);
    void period_jump();

    // The window's controls, made with it.
    forms::Button& cmd_year_prev_;
    forms::Label& label_year_;
    forms::Button& cmd_year_next_;
    forms::Button& cmd_month_prev_;
    forms::Label& label_month_;
    forms::Button& cmd_month_next_;
    std::array<day_cell*, 43> cells_{};  // the month's day cells, from 1
    forms::Button* cmd_cancel_ = nullptr;
};

void register_calendar_windows(forms::Registry& r);

}  // namespace acc::frame
