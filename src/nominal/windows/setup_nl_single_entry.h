// The single-entry repair window `setup_nl_single_entry`: a posting group that lost a
// leg gets that one leg back. Opened with the number of one leg of the group and,
// optionally, the missing home and transaction-currency debit and credit; the user
// picks the account (normally the suspense account) and may change the date,
// description, department, amounts and notes. The leg is posted through the posting
// choke point into the existing group, which must balance once it is in.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "nominal/windows/nl_windows.h"

namespace acc::nominal {

class setup_nl_single_entry : public frame::Window {
public:
    setup_nl_single_entry();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

private:
    bool check_account();
    bool check_date();
    bool check_description();
    bool check_department();
    void check_post();
    void post();
    void flag(forms::Control& c, bool wrong);
    bool flagged(const forms::Control& c) const;
    frame::InputFlags flags_;  // the inputs missing or wrong

    forms::TextBox& txt_account_;
    forms::Button& cmd_find_account_;
    forms::TextBox& lbl_account_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_find_date_;
    forms::TextBox& lbl_date_;
    forms::TextBox& txt_desc_;
    forms::TextBox& txt_dept_;
    forms::Button& cmd_find_dept_;
    forms::TextBox& lbl_dept_;
    forms::Label& lbl_debit_;
    forms::TextBox& txt_debit_;
    forms::Label& lbl_credit_;
    forms::TextBox& txt_credit_;
    forms::Label& lbl_cdebit_;
    forms::TextBox& txt_cdebit_;
    forms::Label& lbl_ccredit_;
    forms::TextBox& txt_ccredit_;
    forms::EditBox& edt_notes_;
    forms::Button& cmd_post_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;

    std::string group_;  // the group of the reference leg
    std::string curr_;   // its currency
    std::string ncode_;  // the internal number of the account typed; empty while none
    bool closing_ = false;
};

}  // namespace acc::nominal
