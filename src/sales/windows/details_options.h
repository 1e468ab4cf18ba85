// The choices the details report windows of both ledgers share, on the options base of
// the report windows: five option groups of how much of each block to print, the check
// boxes of further blocks, the summary period, the two dates under their caption (checked
// together when either is left), "Select Everything" and the output selector. A window
// names its groups and boxes (DetailsTexts) and adds its own controls before them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frame/report/report_options.h"

namespace acc::sales {

struct DetailsGroup {
    const char* name;
    const char* label;
    std::vector<std::string> options;
    int initial;
};
struct DetailsTexts {
    const char* group_caption;
    std::array<DetailsGroup, 5> groups;
    std::vector<std::pair<const char*, const char*>> checks;  // name, caption
    size_t additional_at;  // "Additional Items:" stands before this box
    const char* summary_label;
    const char* dates_label;
};

class DetailsOptions : public frame::ReportOptionsBase {
public:
    // The value of group k (0 to 4) and of the summary; whether box k is ticked.
    int group(size_t k) const;
    int summary() const;
    bool ticked(size_t k) const;
    Date date_from() const;
    Date date_to() const;

    forms::OptionGroup& group_box(size_t k) { return *groups_[k]; }
    forms::CheckBox& check(size_t k) { return *checks_[k]; }
    forms::TextBox& date_from_box() { return txt_date_from_; }
    forms::TextBox& date_to_box() { return txt_date_to_; }
    forms::Button& select_all_button() { return cmd_select_all_; }
    ui::reportoutput& report_button() { return cmd_report_; }

protected:
    // `lead` adds the window's own controls, which stand before the shared ones.
    DetailsOptions(std::string name, const DetailsTexts& texts, const std::function<void(DetailsOptions&)>& lead);
    // The initial choices, the dates (1 January 2000 to the working date), the selector.
    void init_options();
    void dates_check();
    // What "Select Everything" does besides the groups and the boxes.
    virtual void select_all_more() {}

    std::array<forms::OptionGroup*, 5> groups_{};
    std::array<int, 5> initial_{};
    std::vector<forms::CheckBox*> checks_;
    forms::OptionGroup* opt_summary_ = nullptr;
    forms::TextBox& txt_date_from_;
    forms::TextBox& txt_date_to_;
    forms::Button& cmd_select_all_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;
};

}  // namespace acc::sales
