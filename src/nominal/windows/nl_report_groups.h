// `setup_nl_report_group`: the report groups ("N" codes) of the profit and loss report
// and the balance sheet, kept in report order. A group is inserted before or after the
// selected one at the midpoint of the two positions, moved by swapping positions with
// its neighbour, and every group listed is renumbered evenly when the window is left
// with OK. The selected group is held under its record lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::nominal {

class setup_nl_report_group : public frame::Window {
public:
    // Positions run from 0 to this.
    static constexpr int64_t last_position = 99'999'999;
    // Groups listed at most (the first in code order).
    static constexpr int most_groups = 200;

    setup_nl_report_group();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // The neighbour positions of the selection and the inserting flag.
    int64_t previous = 0, selected = 0, next = last_position;
    bool inserting = false;

private:
    void load_list();
    void select(int row);
    void insert_group();
    bool save();
    void move(int direction);
    void delete_group();
    void change_code();
    void ok();
    bool may_change() const;
    bool may_delete() const;
    // The group record of a code, positioned and locked with one try; false when absent or locked.
    bool lock_group(const std::string& code, const char* message);
    void set_position(int64_t position);

    std::string selected_code_;
    int selected_row_ = 0;
};

}  // namespace acc::nominal
