// `setup_nl_report_group`: the report groups ("N" codes) of the profit and loss report
// and the balance sheet, kept in report order; `setup_nl_cash_group` keeps the cash-flow
// groups ("F" codes) the same way, each with its section (1 to 3) in place of the type. A group is inserted before or after the
// selected one at the midpoint of the two positions, moved by swapping positions with
// its neighbour, and every group listed is renumbered evenly when the window is left
// with OK. The selected group is held under its record lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "nominal/internal/nl_report_group_store.h"

namespace acc::nominal {

class setup_nl_report_group : public frame::Window {
public:
    // Positions run from 0 to this.
    static constexpr int64_t last_position = 99'999'999;
    // Groups listed at most (the first in code order).
    static constexpr int most_groups = 200;

    // The code type a window keeps, the names of its kinds (cd_rate 1, 2 ...) and its caption.
    struct Codes {
        std::string letter;
        std::vector<std::string> kinds;  // each 9 characters wide
        std::string caption;
        std::string kind_heading;
    };
    static Codes report_codes();
    static Codes cash_flow_codes();

    setup_nl_report_group();
    setup_nl_report_group(std::string window_name, Codes codes);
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
    // The group at the list's row n (1-based, within the list).
    const auto& group(int n) const { return groups_[static_cast<size_t>(n - 1)]; }
    // The inputs of the group shown.
    std::vector<forms::Control*> inputs() { return {&txt_code_, &txt_title_, &cbo_type_, &cbo_insert_}; }

    const Codes codes_;
    std::string kind_name(int kind) const { return codes_.kinds[static_cast<size_t>(kind - 1)]; }
    int kinds() const { return static_cast<int>(codes_.kinds.size()); }
    nominal::ReportGroupFamily family() const { return {codes_.letter.c_str(), kinds()}; }

    std::string selected_code_;
    int selected_row_ = 0;
    // The groups listed, in report order, one per row of the list.
    struct Group {
        int64_t position;
        std::string code;
    };
    std::vector<Group> groups_;

    // The window's controls, made with it.
    forms::Label& lbl_help1_;
    forms::ListBox& list1_;
    forms::Label& lbl_help2_;
    forms::Label& lbl_code_;
    forms::TextBox& txt_code_;
    forms::Label& lbl_title_;
    forms::TextBox& txt_title_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::ComboBox& cbo_insert_;
    forms::Button& cmd_insert_;
    forms::Button& cmd_save_;
    forms::Button& cmd_clear_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_up_;
    forms::Button& cmd_down_;
    forms::Button& cmd_change_code_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
};

class setup_nl_cash_group : public setup_nl_report_group {
public:
    setup_nl_cash_group() : setup_nl_report_group("setup_nl_cash_group", cash_flow_codes()) {}
};

}  // namespace acc::nominal
