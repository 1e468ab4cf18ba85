// The factor window `pl_factor_details`: one factor of a supplier (a company its invoices
// are assigned to and paid instead of it) with its address, payment and bank details and
// its contacts. Opened with "N" and the supplier's internal code (a new factor), or with
// "" and the supplier's code followed by the factor code (16 characters).
//
// A new factor takes its code as soon as the window starts it, so that contacts can be
// added to it first; Cancel, or closing the window, on a factor not yet saved removes
// those contacts and their channels and gives the code back when nobody took one since.
// A factor shown is held locked until the window closes or shows another. Every write is
// an engine call (purchase/pl_factors.h, purchase/pl_contacts.h); a view-only user moves
// and closes, writing nothing, and sees the bank details masked.
#pragma once

#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_contacts.h"
#include "purchase/pl_factors.h"

namespace acc::purchase {

class pl_factor_details : public frame::Window {
public:
    pl_factor_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    bool adding() const { return insert_; }
    const std::string& factor_code() const { return fcode_; }
    bool flagged(const forms::Control& c) const { return flags_(c); }

    forms::TextBox& name_box() { return txt_name_; }
    forms::TextBox& line_box(int n) { return *txt_addr_[n - 1]; }
    forms::TextBox& post_code_box() { return txt_pcode_; }
    forms::TextBox& country_box() { return txt_country_; }
    forms::Label& country_name() { return lbl_country_; }
    forms::TextBox& email_box() { return txt_email_; }
    forms::TextBox& web_box() { return txt_web_; }
    forms::TextBox& payment_box() { return txt_pmcode_; }
    forms::Label& payment_name() { return lbl_pmcode_; }
    forms::TextBox& payable_box() { return txt_payable_; }
    forms::TextBox& iban_box() { return txt_iban_; }
    forms::TextBox& bic_box() { return txt_bic_; }
    forms::TextBox& sort_code_box() { return txt_bsort_; }
    forms::TextBox& bank_account_box() { return txt_baccnt_; }
    forms::TextBox& default_box() { return txt_default_; }
    forms::ListBox& contact_list() { return lst_contacts_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& cancel_button() { return cmd_cancel_; }
    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button& new_button() { return cmd_new_; }
    forms::Button& prev_button() { return cmd_prev_; }
    forms::Button& next_button() { return cmd_next_; }
    forms::Button& map_button() { return cmd_map_; }
    forms::Button& document_button() { return cmd_document_; }
    forms::Button& new_contact_button() { return cmd_new_contact_; }
    forms::Button& show_contact_button() { return cmd_show_contact_; }
    forms::Button& delete_contact_button() { return cmd_delete_contact_; }

private:
    void place();
    frame::Book book();
    bool may_change() const;
    bool may_delete() const;
    bool find_supplier(const std::string& acode);
    // Locks and shows the factor the window's pl_fa stands on; false when it is held.
    bool load_current();
    void show(const Factor& f);
    Factor shown() const;
    bool save();
    void start_new();
    // Removes what was started for a new factor not yet saved (its contacts, its code).
    void abandon();
    void step(int direction);
    void release_lock();
    void load_contacts();
    void contact_clicked();
    void check_ok();
    void check_name();
    void check_country();
    void check_payment();
    void check_default(bool tell);
    void check_email(bool tell);
    void check_bank(forms::TextBox& box, bool iban);
    void set_editable(bool on);
    void set_tag_for(const std::string& factor);

    bool insert_ = false, locked_ = false, abandoned_ = false;
    frame::InputFlags flags_;  // the inputs missing or wrong
    std::string acode_, accno_, supplier_, country_, fcode_;
    std::vector<SupplierContact> contacts_;

    forms::Label& lbl_accno_;
    forms::Label& lbl_supplier_;
    forms::TextBox& txt_name_;
    forms::TextBox* txt_addr_[5] = {};
    forms::TextBox& txt_pcode_;
    forms::TextBox& txt_country_;
    forms::Button& cmd_country_;
    forms::Label& lbl_country_;
    forms::TextBox& txt_tel1_;
    forms::TextBox& txt_tel2_;
    forms::TextBox& txt_fax1_;
    forms::TextBox& txt_fax2_;
    forms::TextBox& txt_email_;
    forms::Button& cmd_send_;
    forms::TextBox& txt_web_;
    forms::Button& cmd_view_;
    forms::TextBox& txt_pmcode_;
    forms::Button& cmd_pmcode_;
    forms::Label& lbl_pmcode_;
    forms::TextBox& txt_payable_;
    forms::EditBox& edt_payins_;
    forms::TextBox& txt_iban_;
    forms::TextBox& txt_bic_;
    forms::TextBox& txt_bsort_;
    forms::TextBox& txt_baccnt_;
    forms::TextBox& txt_accref_;
    forms::TextBox& txt_default_;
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

}  // namespace acc::purchase
