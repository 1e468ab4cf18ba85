// The customer account window, one class under four names: `sl_account_details_1` and
// `_2` (narrow and wide screens) and the basic editions `sl_account_details_basic_1` and
// `_2`, which leave out the document layouts page. Opened through `doform` with nothing
// (an empty window: find a customer or create one), with a customer's internal code, or
// with the code and an instruction ("P2": open on the outstanding items page); nothing
// is handed back. It is the one writer of `sl_ac`: create, save, archive, delete and
// change of code are engine calls (sales/sl_account.h), each one transaction.
//
// The window is empty, shows a new customer being entered, or shows a customer. A shown
// customer is held under the soft lock while the user may change it; a second user sees
// it read-only with the holder in the caption. Closing, or moving to another customer,
// with changes not saved asks first. Rights of the sales ledger: no access refuses the
// window, view only shows everything and writes nothing, delete needs the full right.
//
// `sl_account_details::open` is the opener the rest of the system calls: the window that
// suits the user with the parameters the callers give (the customer code, the
// instruction, the wish for the full window).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "sales/sl_account.h"
#include "sales/sl_contacts.h"

namespace acc::frame {
class Session;
}

namespace acc::sales {

class sl_account_details : public frame::Window {
public:
    // Opens the customer account window: the basic one in basic mode unless
    // `lfulldetails` is true; with no parameter when both texts are blank, the code alone
    // when the instruction is blank. Values that are not texts count as blank.
    static void open(frame::Session& s, const Value& cacode = Value(), const Value& cmacro = Value(),
                     const Value& lfulldetails = Value());

    enum class State { empty, adding, existing };
    static constexpr int item_rows = 10;  // outstanding items shown at once
    static constexpr int layout_slots = 23;

    sl_account_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool QueryUnload() override;
    void Unload() override;

    State state() const { return state_; }
    bool read_only() const { return read_only_; }
    const std::string& customer_code() const { return acode_; }

    // The controls a user works with.
    forms::TextBox& code_box() { return txt_accno_; }
    forms::TextBox& name_box() { return txt_name_; }
    forms::TextBox& line_box(int n) { return *txt_addr_[n - 1]; }
    forms::TextBox& post_code_box() { return txt_pcode_; }
    forms::TextBox& country_box() { return txt_country_; }
    forms::TextBox& email_box() { return txt_email_; }
    forms::ComboBox& status_list() { return cbo_status_; }
    forms::CheckBox& archive_box() { return chk_archive_; }
    forms::EditBox& notes_box() { return edt_notes_; }
    forms::PageFrame& pages() { return pgf_; }
    forms::ListBox& item_list() { return lst_items_; }
    forms::ListBox& aged_balance() { return lst_aged_; }
    forms::Button& items_next_button() { return cmd_items_next_; }
    forms::Button& items_prev_button() { return cmd_items_prev_; }
    forms::ComboBox& terms_type_list() { return cbo_termst_; }
    forms::TextBox& terms_box() { return txt_terms_; }
    forms::TextBox& credit_box() { return txt_credit_; }
    forms::TextBox& currency_box() { return txt_curr_; }
    forms::TextBox& department_box() { return txt_dept_; }
    forms::TextBox& price_band_box() { return txt_disc_; }
    forms::TextBox& settlement_percent_box() { return txt_eper_; }
    forms::TextBox& settlement_days_box() { return txt_edays_; }
    forms::TextBox& tax_code_box() { return txt_taxxmpt_; }
    forms::Button& tax_code_button() { return cmd_tax_; }
    forms::TextBox& business_type_box(int n) { return *txt_bus_[n - 1]; }
    forms::Grid& layout_grid() { return grd_layouts_; }
    forms::Label& balance_label() { return lbl_balance_; }
    forms::Label& turnover_label() { return lbl_ytd_; }
    forms::ListBox& contact_list() { return lst_contacts_; }
    forms::ListBox& delivery_list() { return lst_deliveries_; }
    forms::Button& contact_new_button() { return cmd_contact_new_; }
    forms::Button& contact_open_button() { return cmd_contact_open_; }
    forms::Button& contact_delete_button() { return cmd_contact_delete_; }
    forms::Button& delivery_new_button() { return cmd_delivery_new_; }
    forms::Button& delivery_open_button() { return cmd_delivery_open_; }
    forms::Button& delivery_delete_button() { return cmd_delivery_delete_; }
    forms::Button& find_button() { return cmd_find_; }
    forms::Button& prev_button() { return cmd_prev_; }
    forms::Button& next_button() { return cmd_next_; }
    forms::Button& new_button() { return cmd_new_; }
    forms::Button& save_button() { return cmd_save_; }
    forms::Button& cancel_button() { return cmd_cancel_; }
    forms::Button& change_code_button() { return cmd_change_; }
    forms::Button& archive_button() { return cmd_archive_; }
    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button& details_button() { return cmd_details_; }

private:
    frame::Book book();
    bool basic() const;
    bool may_change() const;
    bool may_delete() const;
    // Loads the customer with that internal code; false when there is none.
    bool load(const std::string& acode);
    void clear();
    void start_new();
    void show(const Customer& cu);
    Customer shown() const;
    bool changed() const;
    // Asks about changes not saved before the window leaves the shown customer: false
    // when the user stays (or the save was refused).
    bool may_leave();
    bool save();
    void step(int direction);
    void release_lock();
    void set_editable(bool on);
    void set_buttons();
    void load_items(int64_t first_key_rec = 0);
    void load_people();
    void find_typed();
    void check_code();
    void set_mandatory(forms::Control& c, bool on);

    State state_ = State::empty;
    bool read_only_ = true;
    std::string acode_, lock_stamp_, form_caption_, format_;
    Customer loaded_;
    std::vector<int64_t> item_recs_;  // record of each outstanding item shown
    std::vector<std::string> contact_codes_, delivery_codes_;

    forms::TextBox& txt_accno_;
    forms::Button& cmd_find_;
    forms::TextBox& txt_name_;
    forms::PageFrame& pgf_;
    forms::Page& pg_address_;
    forms::Page& pg_items_;
    forms::Page& pg_terms_;
    forms::Page& pg_tax_;
    forms::Page& pg_people_;
    forms::Page& pg_layouts_;
    std::array<forms::TextBox*, 5> txt_addr_{};
    forms::TextBox& txt_pcode_;
    forms::TextBox& txt_country_;
    forms::TextBox& txt_tel1_;
    forms::TextBox& txt_tel2_;
    forms::TextBox& txt_fax1_;
    forms::TextBox& txt_fax2_;
    forms::TextBox& txt_email_;
    forms::TextBox& txt_web_;
    forms::ComboBox& cbo_status_;
    forms::CheckBox& chk_archive_;
    forms::EditBox& edt_notes_;
    forms::ListBox& lst_items_;
    forms::Button& cmd_items_prev_;
    forms::Button& cmd_items_next_;
    forms::ListBox& lst_aged_;
    forms::ComboBox& cbo_termst_;
    forms::TextBox& txt_terms_;
    forms::TextBox& txt_credit_;
    forms::TextBox& txt_cauth_;
    forms::Label& lbl_ldate_;
    forms::TextBox& txt_curr_;
    forms::TextBox& txt_dept_;
    forms::TextBox& txt_srep_;
    forms::TextBox& txt_disc_;
    forms::TextBox& txt_discp_;
    forms::TextBox& txt_eper_;
    forms::TextBox& txt_edays_;
    forms::TextBox& txt_taxxmpt_;
    forms::Button& cmd_tax_;
    forms::TextBox& txt_taxref_;
    forms::TextBox& txt_comref_;
    forms::CheckBox& chk_cis_;
    forms::CheckBox& chk_po_req_;
    forms::CheckBox& chk_stmnt_;
    std::array<forms::TextBox*, 5> txt_bus_{};
    forms::TextBox& txt_link_;
    forms::Label& lbl_balance_;
    forms::Label& lbl_balvat_;
    forms::Label& lbl_ytd_;
    forms::ListBox& lst_contacts_;
    forms::Button& cmd_contact_new_;
    forms::Button& cmd_contact_open_;
    forms::Button& cmd_contact_delete_;
    forms::ListBox& lst_deliveries_;
    forms::Button& cmd_delivery_new_;
    forms::Button& cmd_delivery_open_;
    forms::Button& cmd_delivery_delete_;
    forms::Grid& grd_layouts_;
    forms::Label& lbl_created_;
    forms::Button& cmd_prev_;
    forms::Button& cmd_next_;
    forms::Button& cmd_new_;
    forms::Button& cmd_save_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_change_;
    forms::Button& cmd_archive_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_details_;
    forms::Button& cmd_help_;
};

}  // namespace acc::sales
