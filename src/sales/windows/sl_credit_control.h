// The credit control window (`sl_credit_control_1` narrow, `_2` wide): every customer who
// owes money or is in credit, the open amount aged into four columns by the chosen method,
// the total, the overdue part and a dispute mark, with the totals of the listed customers,
// of the items in dispute and their number. It only reads (sales/sl_credit_control.h);
// the options are kept in user_prefs 1, 2, 3 and 8. Items are aged at the working date.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "sales/sl_credit_control.h"

namespace acc::sales {

class sl_credit_control : public frame::Window {
public:
    sl_credit_control();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    // Reads the ledger again with the options shown.
    void load_data();
    // The heading lines of a method at the window's working date.
    std::array<std::string, 2> headings(int method) const;
    // The customers' internal codes by row (empty for a message row).
    const std::vector<std::string>& aged_record() const { return aged_record_; }

    // user_prefs positions of the options.
    static constexpr int pref_pence = 1, pref_refresh = 2, pref_credit = 3, pref_method = 8;

private:
    // The six amount labels of a total line, under the columns.
    std::array<forms::Label*, 6> six_labels(const std::string& prefix);
    std::string row_of(const CreditControlRow& r) const;
    std::string amount(int64_t pence, bool total) const;
    void set_method(int method);
    void option_changed(bool reload_now);
    void choose_row();
    void store_options();
    int method() const;

    forms::CheckBox& chk_pence_;
    forms::CheckBox& chk_refresh_;
    forms::CheckBox& chk_credit_;
    forms::Label& lbl_date_;  // the working date the items are aged at
    forms::Label& lbl_department_;
    forms::ComboBox& cbo_department_;
    forms::Label& lbl_aged_type_;
    forms::ComboBox& cbo_aged_type_;
    forms::Label& lbl_heading1_;
    forms::Label& lbl_heading2_;
    forms::ListBox& list1_;
    forms::Label& lbl_total_caption_;
    std::array<forms::Label*, 6> lbl_totals_{};
    forms::Label& lbl_dispute_caption_;
    std::array<forms::Label*, 6> lbl_disputes_{};
    forms::Label& lbl_customers_caption_;
    forms::Label& lbl_customers_;
    forms::Button& cmd_details_;
    forms::Button& cmd_print_;
    forms::Button& cmd_forecast_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;

    std::vector<std::string> aged_record_;
    Date today_;
    std::array<Date, 3> period_ends_{};
    bool ignore_gotfocus_ = false;
    bool loading_ = false;
};

}  // namespace acc::sales
