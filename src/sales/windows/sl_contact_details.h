// The customer contact window `sl_contact_details`: one contact of a customer at a time,
// either a loaded one, held locked while shown, or a new one not yet saved. Opened with
// "N", the customer's internal code and optionally a delivery address code (a new
// contact there), or with "" and a contact code. Saving, deleting and the opt-out list
// are engine calls (sales/sl_contacts.h); a view-only user writes nothing.
//
// A new contact takes its code when it is first saved, so a new contact abandoned by
// Cancel uses none. A delivery address code that is not among the customer's addresses
// (one still being created) is kept as given and cannot be changed.
#pragma once

#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_contacts.h"
#include "sales/windows/contact_channel_list.h"

namespace acc::sales {

class sl_contact_details : public frame::Window {
public:
    sl_contact_details();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    bool adding() const { return insert_; }
    // The contact code shown (blank for a new contact not yet saved).
    const std::string& contact_code() const { return ccode_; }

    // The controls a user works with.
    forms::TextBox& name_box() { return txt_name_; }
    forms::TextBox& position_box() { return txt_pos_; }
    forms::TextBox& salutation_box() { return txt_sal_; }
    forms::TextBox& tel_box() { return txt_tel_; }
    forms::TextBox& mobile_box() { return txt_mobile_; }
    forms::TextBox& fax_box() { return txt_fax_; }
    forms::TextBox& email_box() { return txt_email_; }
    forms::TextBox& mail_shots_box() { return txt_mailyn_; }
    forms::TextBox& email_shots_box() { return txt_emailyn_; }
    forms::ComboBox& address_list() { return cbo_address_; }
    forms::Label& opted_out_notice() { return lbl_opted_out_; }
    forms::EditBox& notes_box() { return edt_notes_; }
    forms::PageFrame& pages() { return pgf_; }
    forms::ListBox& channel_list() { return aci_.list; }
    forms::Button& channel_contact_button() { return aci_.contact; }
    forms::Button& channel_delete_button() { return aci_.del; }
    forms::Button& channel_edit_button() { return aci_.edit; }
    forms::Button& channel_add_button() { return aci_.add; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& cancel_button() { return cmd_cancel_; }
    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button& new_button() { return cmd_new_; }
    forms::Button& email_button() { return cmd_email_; }
    forms::Button& prev_button() { return cmd_prev_; }
    forms::Button& next_button() { return cmd_next_; }
    forms::Button& clipboard_button() { return cmd_clipboard_; }
    forms::Button& document_button() { return cmd_document_; }

private:
    frame::Book book();
    bool may_change() const;
    bool may_delete() const;
    bool find_customer(const std::string& acode);
    void build_address_list();
    // Loads the contact the window's cursor stands on, locking it; false when the lock is refused.
    bool load_current();
    void show(const Contact& ct);
    Contact shown() const;
    // Saves what is shown for a user who may change it; false when the engine refused.
    bool save();
    void new_contact();
    void step(int direction);
    void release_lock();
    void check_name();
    bool check_consent(forms::TextBox& box, const char* message);
    void check_address();
    void check_email(bool leaving);
    void check_opted_out();
    void check_ok();
    void set_mandatory(forms::Control& c, bool on);
    bool flagged(const forms::Control& c) const;
    void set_editable(bool on);
    std::string chosen_dcode() const;

    bool insert_ = false, locked_ = false, address_locked_ = false;
    frame::InputFlags flags_;  // the inputs missing or wrong
    std::string acode_, accno_, customer_, ccode_;
    std::string dcode_;  // the address code kept while the address choice is locked
    std::vector<std::string> del_codes_;  // the code of each address row

    forms::Label& lbl_accno_;
    forms::Label& lbl_customer_;
    forms::ComboBox& cbo_address_;
    forms::TextBox& txt_name_;
    forms::TextBox& txt_pos_;
    forms::TextBox& txt_sal_;
    forms::TextBox& txt_tel_;
    forms::TextBox& txt_mobile_;
    forms::TextBox& txt_fax_;
    forms::TextBox& txt_email_;
    forms::Label& lbl_opted_out_;
    forms::TextBox& txt_mailyn_;
    forms::Label& lbl_created_;
    forms::Label& lbl_updated_;
    forms::TextBox& txt_emailyn_;
    forms::PageFrame& pgf_;
    forms::Page& pg_aci_;
    forms::Page& pg_notes_;
    ContactChannelList aci_;
    forms::EditBox& edt_notes_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_new_;
    forms::Button& cmd_email_;
    forms::Button& cmd_prev_;
    forms::Button& cmd_next_;
    forms::Button& cmd_help_;
    forms::Button& cmd_clipboard_;
    forms::Button& cmd_document_;
};

}  // namespace acc::sales
