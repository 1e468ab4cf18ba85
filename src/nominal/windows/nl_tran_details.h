// The nominal transaction window `nl_tran_details`: one posting leg with every leg of
// its group and their totals, the leg's source, notes and edit history, and the ways
// on from it: the account, the source record, images, deleting the group through the
// engine, and editing, copying or reversing it in the journal entry window.
//
// Opened with a leg number (as typed or stored) or without one; then the user types a
// leg or group number.
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::nominal {

// How a leg's source is named in the window, and whether its Source Transaction
// button is offered (the user's rights in the source's area decide for the ledgers).
struct SourceName {
    std::string name;
    bool source_button = false;
    bool single_entry = false;  // shown in red, underlined
};
SourceName nl_source_name(const frame::Session& s, const std::string& source, const std::string& tcode);

class nl_tran_details : public frame::Window {
public:
    nl_tran_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // Group list heading.
    static constexpr const char* heading =
        "A/c       Account                          Dept                 Debit            Credit  Rp  Cd";

private:
    bool show_leg(const std::string& ntran);
    void clear_window();
    void save_notes();
    bool group_reported();  // a leg of the shown group carries a tax-report date
    bool on_leg();          // nl_th positioned on the leg shown
    void delete_group();
    void hand_off(const char* mode);
    std::string leg_number_of(const Value& v) const;

    forms::TextBox& txt_ntran_;
    forms::TextBox& txt_post_;
    forms::TextBox& txt_tdate_;
    forms::TextBox& txt_pdate_;
    forms::TextBox& txt_cwho_;
    forms::TextBox& txt_period_;
    forms::TextBox& txt_year_;
    forms::TextBox& txt_source_;
    forms::TextBox& lbl_source_;
    forms::TextBox& txt_tcode_;  // the reference the leg was posted under (th_tcode)
    forms::TextBox& txt_desc_;
    forms::TextBox& txt_accno_;
    forms::TextBox& lbl_account_;
    forms::TextBox& txt_dept_;
    forms::TextBox& lbl_dept_;
    forms::TextBox& txt_debit_;
    forms::TextBox& txt_credit_;
    forms::TextBox& txt_taxrep_;
    forms::EditBox& edt_notes_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_total_debit_;
    forms::Label& lbl_total_credit_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_edit_;
    forms::Button& cmd_copy_;
    forms::Button& cmd_reverse_;
    forms::Label& lbl_deleted_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_account_;
    forms::Button& cmd_source_;
    forms::Button& cmd_history_;
    forms::Button& cmd_images_;
    forms::Button& cmd_different_;
    forms::Button& cmd_help_;

    int64_t leg_ = 0;            // record of the leg shown; 0 while none
    std::string ncode_;          // its account's internal number; empty when not in nl_ac
    std::string source_name_;    // the name shown for its source, trailing blanks removed
    bool closing_ = false;       // the leg asked for on opening was not found
};

}  // namespace acc::nominal
