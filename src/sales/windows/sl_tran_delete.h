// The transaction delete confirmation `sl_tran_delete` ("Delete Transaction"): shows one
// customer transaction, refuses what may not be deleted, asks about a transaction already
// in a tax return, holds the transaction's record lock while it is shown, and on "DELETE"
// hands it to the engine's delete (sales/sl_delete.h) in one call, showing a refusal.
//
// Opened with the th_tcode and the check flag: "Y" (the default) asks about a tax return,
// "N" does not; any other text asks nothing either. A closed account period is refused
// whatever the flag (saved documents, proformas and advice notes aside). The window checks
// the user's right to delete in the sales ledger itself, and never deletes a record that
// is deleted already ("D": only the clear-down removes those).
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::sales {

// Deletes a sales transaction as a window asks: a contra whose purchase partner stands is
// handed to the purchase ledger's delete of that partner (the session's
// pl_delete_transaction), which takes both sides; anything else to sl_delete_transaction.
frame::Result<bool> sl_delete_from_window(frame::Session& s, const frame::Book& b, const std::string& tcode);

class sl_tran_delete : public frame::Window {
public:
    sl_tran_delete();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button& cancel_button() { return cmd_cancel_; }
    forms::Label& warning_text() { return lbl_warning_; }
    forms::TextBox& accno() { return lbl_accno_; }
    forms::TextBox& customer() { return lbl_name_; }
    forms::TextBox& kind() { return lbl_type_; }
    forms::Label& date_caption() { return lbl_date_c_; }
    forms::TextBox& value() { return lbl_value_; }
    forms::TextBox& outstanding() { return lbl_ostdg_; }
    forms::Label& outstanding_caption() { return lbl_ostdg_c_; }
    forms::Label& posted_by_caption() { return lbl_who_c_; }
    forms::TextBox& posting_ref() { return lbl_post_; }

private:
    // Closes the window after a message, on its first activation.
    bool refuse(const std::string& text, const std::string& title);
    void do_delete();

    bool exit_ = false;
    std::string tcode_, acode_;
    forms::Label& lbl_warning_;
    forms::TextBox &lbl_accno_, &lbl_name_, &lbl_type_;
    forms::Label& lbl_date_c_;
    forms::TextBox &lbl_date_, &lbl_ref_, &lbl_desc_, &lbl_value_;
    forms::Label& lbl_ostdg_c_;
    forms::TextBox& lbl_ostdg_;
    forms::Label& lbl_who_c_;
    forms::TextBox& lbl_who_;
    forms::Label& lbl_on_c_;
    forms::TextBox& lbl_on_;
    forms::Label& lbl_post_c_;
    forms::TextBox& lbl_post_;
    forms::Button &cmd_delete_, &cmd_cancel_, &cmd_help_;
};

}  // namespace acc::sales
