// `find_period`, the account period picker: every period of the company, newest first,
// with the period that holds the working date selected. It hands back 28 characters:
// the period (2, right-aligned), the year (4), the description (6), the start and the
// end as dates with two-digit years (8 each); an empty text when cancelled, and to a
// second request while it is open.
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::nominal {

// The hand-back value of a period record.
std::string period_hand_back(std::string_view period, std::string_view year, std::string_view desc, Date start,
                             Date end, const DateFormat& f);

class find_period : public frame::Window {
public:
    find_period();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    int selected = 0;  // the row of the current period; 0 none

private:
    void choose();
    void cancel();

    forms::ListBox& lst_periods_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

}  // namespace acc::nominal
