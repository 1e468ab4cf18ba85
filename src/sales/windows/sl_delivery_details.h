// The customer delivery address window `sl_delivery_details`, also opened modally as
// `sl_delivery_new` (which adds one address for a customer and hands back its code, or
// an empty text when the user cancels). Opened with "N" and the customer's internal code
// (a new address), or with "" and an address code.
//
// A new address takes its code as soon as the window starts it, so that contacts can be
// added to it first; Cancel, or closing the window, on an address not yet saved removes
// those contacts and their channels and gives the code back when nobody took one since.
// A loaded address is held locked while shown. Every write is an engine call
// (sales/sl_contacts.h); a view-only user writes nothing.
//
// The delivery address picker `find_customer_delivery` lists one customer's addresses:
// opened with the customer's internal code, or with nothing (the customer picker first);
// it hands back the chosen address code or an empty text.
#pragma once

#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_contacts.h"

namespace acc::sales {

class sl_delivery_details : public frame::Window {
public:
    sl_delivery_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool QueryUnload() override;
    void Unload() override;

    bool adding() const { return insert_; }
    const std::string& address_code() const { return dcode_; }

    forms::TextBox& name_box() { return txt_name_; }
    forms::TextBox& line_box(int n) { return *txt_addr_[n - 1]; }
    forms::TextBox& post_code_box() { return txt_pcode_; }
    forms::TextBox& country_box() { return txt_country_; }
    forms::Label& country_name() { return lbl_country_; }
    forms::TextBox& email_box() { return txt_email_; }
    forms::ListBox& contact_list() { return lst_contacts_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& cancel_button() { return cmd_cancel_; }
    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button& new_button() { return cmd_new_; }
    forms::Button& prev_button() { return cmd_prev_; }
    forms::Button& next_button() { return cmd_next_; }
    forms::Button& map_button() { return cmd_map_; }
    forms::Button& new_contact_button() { return cmd_new_contact_; }
    forms::Button& show_contact_button() { return cmd_show_contact_; }
    forms::Button& delete_contact_button() { return cmd_delete_contact_; }
    forms::Button& email_contact_button() { return cmd_email_contact_; }

private:
    frame::Book book();
    bool may_change() const;
    bool may_delete() const;
    bool modal_new() const { return name() == "sl_delivery_new"; }
    bool find_customer(const std::string& acode);
    bool load_current();
    void show(const DeliveryAddress& d);
    DeliveryAddress shown() const;
    bool save();
    void start_new();
    // Removes what was started for a new address not yet saved (its contacts, its code).
    void abandon();
    void step(int direction);
    void release_lock();
    void load_contacts();
    void contact_clicked();
    void check_name();
    void check_country(bool tell);
    void check_email();
    void set_mandatory(forms::Control& c, bool on);
    bool flagged(const forms::Control& c) const;
    void set_editable(bool on);

    bool insert_ = false, locked_ = false, abandoned_ = false;
    frame::InputFlags flags_;  // the inputs missing or wrong
    std::string acode_, accno_, customer_, country_, dcode_;
    std::vector<Contact> contacts_;

    forms::Label& lbl_accno_;
    forms::Label& lbl_customer_;
    forms::TextBox& txt_name_;
    forms::TextBox* txt_addr_[5] = {};
    forms::TextBox& txt_pcode_;
    forms::TextBox& txt_tel1_;
    forms::TextBox& txt_tel2_;
    forms::TextBox& txt_fax1_;
    forms::TextBox& txt_fax2_;
    forms::TextBox& txt_country_;
    forms::Button& cmd_country_;
    forms::Label& lbl_country_;
    forms::TextBox& txt_email_;
    forms::EditBox& edt_notes_;
    forms::Label& lbl_created_;
    forms::Label& lbl_updated_;
    forms::ListBox& lst_contacts_;
    forms::Button& cmd_new_contact_;
    forms::Button& cmd_show_contact_;
    forms::Button& cmd_delete_contact_;
    forms::Button& cmd_email_contact_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_new_;
    forms::Button& cmd_prev_;
    forms::Button& cmd_next_;
    forms::Button& cmd_clipboard_;
    forms::Button& cmd_help_;
    forms::Button& cmd_map_;
    forms::Button& cmd_document_;
};

class find_customer_delivery : public frame::Window {
public:
    find_customer_delivery();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    forms::ListBox& list() { return lst_addresses_; }
    forms::Button& new_button() { return cmd_new_; }
    forms::Button& cancel_button() { return cmd_cancel_; }

private:
    void read_list();
    frame::Book book();

    std::string acode_;
    std::vector<std::string> codes_;
    bool exit_ = false;  // opening found no customer

    forms::Label& lbl_accno_;
    forms::Label& lbl_customer_;
    forms::ListBox& lst_addresses_;
    forms::Button& cmd_new_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

}  // namespace acc::sales
