// The creditors' credit control window (`pl_credit_control_1` narrow, `_2` wide): every
// supplier owed money or in credit, the current items aged into four columns at the
// working date by one of three methods, the total, the overdue part and a dispute mark,
// with the totals of the listed suppliers, of the items in dispute and their number. It
// reads through purchase/pl_credit_control.h; the options are kept in user_prefs 4, 5,
// 6, 9 and 38, the days of "Exclude balances older than" in the company's settings.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_credit_control.h"

namespace acc::purchase {

class pl_credit_control : public frame::Window {
public:
    pl_credit_control();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    // Reads the ledger again with the options shown.
    void load_data();
    // The two heading lines of a method at the window's working date.
    std::array<std::string, 2> headings(int method) const;
    // The suppliers' internal codes by row (empty for a message row).
    const std::vector<std::string>& aged_record() const { return aged_record_; }

    // user_prefs positions of the options.
    static constexpr int pref_pence = 4, pref_refresh = 5, pref_credit = 6, pref_method = 9, pref_older = 38;

private:
    std::array<forms::Label*, 6> six_labels(const std::string& prefix);
    std::string row_of(const CreditControlRow& r) const;
    std::string amount(int64_t pence, bool total) const;
    void set_method(int method);
    void option_changed(bool reload_now);
    void choose_row();
    void check_days();
    std::string chosen() const;
    void store_options();
    int method() const;

    forms::CheckBox& chk_pence_;
    forms::CheckBox& chk_refresh_;
    forms::CheckBox& chk_credit_;
    forms::CheckBox& chk_older_;
    forms::TextBox& txt_days_;
    forms::Label& lbl_days_;
    forms::Label& lbl_date_;  // the working date the items are aged at
    forms::Label& lbl_department_;
    forms::ComboBox& cbo_department_;
    forms::Label& lbl_aged_type_;
    forms::ComboBox& cbo_aged_type_;
    forms::ListBox& list1_;
    forms::Label& lbl_total_caption_;
    std::array<forms::Label*, 6> lbl_totals_{};
    forms::Label& lbl_dispute_caption_;
    std::array<forms::Label*, 6> lbl_disputes_{};
    forms::Label& lbl_suppliers_caption_;
    forms::Label& lbl_suppliers_;
    forms::Button& cmd_details_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_remittance_;
    forms::Button& cmd_remittances_;
    forms::Button& cmd_ok_;

    std::vector<std::string> aged_record_;
    std::array<std::string, 2> heading_;
    Date today_;
    std::array<Date, 3> period_ends_{};
    frame::InputFlags flags_;
    bool ignore_gotfocus_ = false;
    bool loading_ = false;
};

}  // namespace acc::purchase
