// `nl_period_create`, the creation of one year of account periods, opened modal by the
// account periods window after it stored the period type and the number of periods in
// the settings. The user gives the first day of the year (proposed: the day after the
// last period, or 1 January of this year when there is none); the year is named by the
// calendar year that day falls in. The periods are laid out by nl_create_periods, which
// refuses a year that exists or periods that would overlap others (told to the user).
#pragma once

#include "frame/window/window.h"

namespace acc::nominal {

class nl_period_create : public frame::Window {
public:
    nl_period_create();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    bool created = false;  // a year of periods was made

private:
    void show_year();
    void create();

    forms::TextBox& txt_type_;
    forms::TextBox& txt_count_;
    forms::TextBox& txt_start_;
    forms::Button& cmd_find_;
    forms::TextBox& txt_year_;
    forms::Button& cmd_create_;
    forms::Button& cmd_cancel_;
    int type_ = 0, count_ = 0;
};

}  // namespace acc::nominal
