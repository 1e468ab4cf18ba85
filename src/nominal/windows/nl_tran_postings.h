// `nl_tran_postings`: the nominal postings of one sales or purchase transaction, its
// header, every leg of its posting group (deleted legs too) with their totals, and
// whether the group was deleted or edited. Opened with the ledger letter ("S" sales,
// any other purchases) followed by the 8-character transaction code; changes nothing.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::nominal {

class nl_tran_postings : public frame::Window {
public:
    nl_tran_postings();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    static constexpr const char* heading =
        "Journal   A/c       Description                                   Debit            Credit";

private:
    void load_postings(const std::string& group);
    void row_click();
    void account_details();

    forms::TextBox& txt_accno_;
    forms::Label& lbl_name_caption_;
    forms::TextBox& txt_name_;
    forms::TextBox& txt_type_;
    forms::TextBox& txt_date_;
    forms::TextBox& txt_ref_;
    forms::TextBox& txt_desc_;
    forms::TextBox& txt_cwho_;
    forms::TextBox& txt_cdate_;
    forms::Label& lbl_tran_caption_;
    forms::TextBox& txt_tran_;
    forms::Label& lbl_post_caption_;
    forms::TextBox& txt_post_;
    forms::Label& lbl_status_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_total_debit_;
    forms::Label& lbl_total_credit_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_account_;
    forms::Button& cmd_history_;
    forms::Button& cmd_images_;
    forms::Button& cmd_accruals_;
    forms::Button& cmd_help_;

    bool sales_ = true;
    bool closing_ = false;
    std::string tcode_;
    std::string group_;
    std::vector<std::string> ncodes_;  // internal account number of each listed leg
    int64_t first_leg_ = 0;            // record of the first listed leg; 0 when none
};

}  // namespace acc::nominal
