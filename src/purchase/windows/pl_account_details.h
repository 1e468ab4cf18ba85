// The supplier account window, one class under four names: `pl_account_details_1` and
// `_2` (narrow and wide screens) and the basic editions `pl_account_details_basic_1` and
// `_2`, which hide the pages of orders, purchased stock and proformas. Opened through
// `doform` with nothing (an empty window), with a supplier's internal code, or with a
// code and an action: "N" a new supplier (the code proposed for it), "NS" the same
// without the title-bar close control, "P" + digit open on a page. Nothing is handed
// back. Every write is an engine call of purchase/pl_account.h: the save, the delete, the
// change of code, the delete of an additional contact channel.
//
// The window is empty, shows a new supplier being entered, or shows a supplier: editable
// while it holds the supplier's soft lock for a user who may change suppliers, view only
// for a view-only user, read-only with the holder's stamp in the caption when another
// window holds the lock. Leaving a supplier (Find, Prev, Next, New, a typed code) saves it
// first without a question; OK, Clear, the close control and Esc ask as their rules say.
// Each input's validity is kept as state (`flags_`); the colour only shows it, and Save
// is enabled from that state alone (`check_ok`).
//
// The pages: Financial (registration, payment, bank, credit terms, currency and the
// currency view), Balances (document defaults, the customer link, six years of
// purchases, the construction-industry buttons), and the pages of transactions,
// remittances, orders, purchased stock, proformas and factors, diary, contacts and
// letters, which are filled by the pages of their own. Beside them the contact frame:
// Main Contact Information and Additional Contact Information.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_account.h"
#include "purchase/windows/pl_account_current.h"
#include "purchase/windows/pl_account_diary.h"
#include "purchase/windows/pl_account_history.h"
#include "purchase/windows/pl_account_orders.h"
#include "purchase/windows/pl_account_remittance.h"

namespace acc::frame {
class Session;
}

namespace acc::purchase {

class pl_account_details : public frame::Window {
public:
    // Opens the window that suits the user (pl_account_details, Part of the openers).
    static void open(frame::Session& s, const Value& cacode = Value(), const Value& cmacro = Value(),
                     const Value& lfull = Value());

    enum class State { empty, adding, existing };
    static constexpr int aci_rows = 1000;  // additional contact channels listed at most

    pl_account_details();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    // Another window came in front: the account-code input's leave does nothing until
    // this window has the focus again.
    void Deactivate() override { lost_focus_ = true; }
    bool QueryUnload() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;
    // The pointer over the window's background or its help line forgets which command
    // button it was over; over the help line, the line tells what it is for.
    void MouseMove() override { forget_pointer(); }
    void HelpLineEnter() override;

    State state() const { return state_; }
    // The window may not change the shown supplier (view only, or locked elsewhere).
    bool read_only() const { return read_only_; }
    const std::string& supplier_code() const { return acode_; }
    const std::string& lock_stamp() const { return lock_stamp_; }
    bool show_default_currency() const { return show_default_currency_; }
    Decimal exchange_rate() const { return exchange_rate_; }
    // Whether an input is flagged missing or wrong.
    bool flagged(const forms::Control& c) const { return flags_(c); }

    // Frame.
    forms::TextBox& code_box() { return txt_accno_; }
    forms::TextBox& name_box() { return txt_name_; }
    forms::TextBox& line_box(int n) { return *txt_addr_[n - 1]; }
    forms::TextBox& post_code_box() { return txt_pcode_; }
    forms::TextBox& country_box() { return txt_country_; }
    forms::Label& country_name() { return lbl_country_; }
    forms::PageFrame& pages() { return pgf_; }
    forms::PageFrame& contact_pages() { return pgf_contact_; }
    forms::Button& find_button() { return cmd_find_; }
    forms::Button& prev_button() { return cmd_prev_; }
    forms::Button& next_button() { return cmd_next_; }
    forms::Button& new_button() { return cmd_new_; }
    forms::Button& save_button() { return cmd_save_; }
    forms::Button& ok_button() { return cmd_ok_; }
    forms::Button& clear_button() { return cmd_clear_; }
    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button& change_code_button() { return cmd_change_; }
    forms::Button& country_button() { return cmd_country_; }
    forms::Button& clipboard_button() { return cmd_clipboard_; }
    forms::Button& map_button() { return cmd_map_; }
    forms::Button& emails_button() { return cmd_emails_; }
    forms::Button& allocations_button() { return cmd_tran_alloc_; }
    forms::Button& reminders_button() { return cmd_reminders_; }
    forms::Button& label_button() { return cmd_label_; }
    forms::Button& details_button() { return cmd_details_; }
    forms::Button& purchases_button() { return cmd_purchases_; }
    forms::Button& help_button() { return cmd_help_; }
    // Main Contact Information.
    forms::ComboBox& status_list() { return cbo_status_; }
    forms::TextBox& tel_box(int n) { return n == 1 ? txt_tel1_ : txt_tel2_; }
    forms::TextBox& fax_box(int n) { return n == 1 ? txt_fax1_ : txt_fax2_; }
    forms::TextBox& web_box() { return txt_web_; }
    forms::TextBox& email_box() { return txt_email_; }
    forms::Button& web_button() { return cmd_web_; }
    forms::Button& email_button() { return cmd_email_; }
    forms::CheckBox& archive_box() { return chk_archive_; }
    forms::Label& created_label() { return lbl_created_; }
    forms::Label& updated_label() { return lbl_updated_; }
    // Additional Contact Information.
    forms::ListBox& aci_list() { return lst_aci_; }
    forms::Button& aci_go_button() { return cmd_aci_go_; }
    forms::Button& aci_delete_button() { return cmd_aci_delete_; }
    forms::Button& aci_edit_button() { return cmd_aci_edit_; }
    forms::Button& aci_add_button() { return cmd_aci_add_; }
    // Financial.
    forms::TextBox& comref_box() { return txt_comref_; }
    forms::TextBox& taxref_box() { return txt_taxref_; }
    forms::TextBox& payable_box() { return txt_payable_; }
    forms::EditBox& payins_box() { return edt_payins_; }
    forms::TextBox& payment_type_box() { return txt_pmcode_; }
    forms::Label& payment_type_name() { return lbl_pmcode_; }
    forms::Button& payment_type_button() { return cmd_pmcode_; }
    forms::TextBox& iban_box() { return txt_iban_; }
    forms::TextBox& bic_box() { return txt_bic_; }
    forms::TextBox& sort_code_box() { return txt_bsort_; }
    forms::TextBox& bank_account_box() { return txt_baccnt_; }
    forms::TextBox& accref_box() { return txt_accref_; }
    forms::ComboBox& terms_type_list() { return cbo_termst_; }
    forms::TextBox& terms_box() { return txt_terms_; }
    forms::Label& terms_unit() { return lbl_terms_unit_; }
    forms::TextBox& credit_box() { return txt_credit_; }
    forms::TextBox& currency_box() { return txt_curr_; }
    forms::Label& currency_name() { return lbl_curr_; }
    forms::Button& currency_button() { return cmd_curr_; }
    forms::Button& currency_view_button() { return cmd_currency_view_; }
    forms::TextBox& discount_band_box() { return txt_disc_; }
    // Balances.
    forms::TextBox& tax_code_box() { return txt_taxxmpt_; }
    forms::Label& tax_code_name() { return lbl_taxxmpt_; }
    forms::Button& tax_code_button() { return cmd_taxxmpt_; }
    forms::TextBox& analysis_box() { return txt_panal_; }
    forms::Label& analysis_name() { return lbl_panal_; }
    forms::Button& analysis_button() { return cmd_panal_; }
    forms::TextBox& department_box() { return txt_dept_; }
    forms::Label& department_name() { return lbl_dept_; }
    forms::Button& department_button() { return cmd_dept_; }
    forms::TextBox& link_box() { return txt_link_; }
    forms::Label& link_name() { return lbl_link_; }
    forms::Button& link_button() { return cmd_link_; }
    forms::TextBox& settlement_percent_box() { return txt_eper_; }
    forms::TextBox& settlement_days_box() { return txt_edays_; }
    forms::Label& purchases_label(int years_ago) { return *lbl_ytd_[years_ago]; }
    forms::Label& currency_note() { return lbl_currency_note_; }
    forms::Button& cis_details_button() { return cmd_cis_; }
    forms::Button& cis_returns_button() { return cmd_cis_returns_; }
    forms::EditBox& notes_box() { return edt_notes_; }
    // Trn: Current, and the aged balance panel of the Balances page.
    CurrentPage& current_page() { return cur_; }
    // Trn: History.
    HistoryPage& history_page() { return hist_; }
    // Remittance; Proforma & Factors.
    RemittancePage& remittance_page() { return rem_; }
    ProformaPage& proforma_page() { return pro_; }
    // Orders; Purchased.
    OrdersPage& orders_page() { return orders_; }
    PurchasedPage& purchased_page() { return purchased_; }
    // Diary; Contacts; General's documents and disputes.
    DiaryPage& diary_page() { return diary_; }
    ContactsPage& contacts_page() { return people_; }
    GeneralPage& general_page() { return general_; }

private:
    frame::Book book();
    bool basic() const;
    bool may_open() const;
    bool may_change() const;
    bool may_delete() const;
    bool may_change_status() const;
    bool sales_access() const;

    // ---- The frame (pl_account_details.cpp).
    bool load(const std::string& acode);
    // The load's reads and the lock; `reminder_due` tells whether the reminder list is to open.
    bool load_reads(const std::string& acode, bool& reminder_due);
    void clear();
    void start_new();
    // Saves the shown supplier when Save is enabled; the soft lock is released first
    // unless `keep_lock`. False when the engine refused the save (the user was told).
    bool save_data(bool keep_lock);
    void check_ok();
    void set_buttons();
    void set_editable(bool on);
    void set_locked_elsewhere();
    bool take_lock();
    void release_lock();
    void find(bool for_code_input);
    void take_found(const std::string& accno, bool for_code_input);
    void step(int direction);
    bool code_valid();
    void code_changed();
    void ok();
    void clear_command();
    void delete_command();
    void change_code_command();
    bool ask(const std::string& question);
    void refresh();
    // A table a page's list reads, opened when first wanted and kept until the window closes.
    void keep_open(std::string_view table);
    void wire_frame();
    void wire_remembered();
    void place();
    // The caption label made with an input (its name "lbl_" and the input's after its prefix).
    forms::Control& caption_of(const forms::Control& input) const;
    // The captions in the company's words and each control's help line (pl_account_help.cpp).
    void wire_help();
    std::string code_help() const;
    bool pointer_over_any() const { return over_new_ || over_ok_ || over_clear_ || over_help_ || over_change_; }
    void forget_pointer() { over_new_ = over_ok_ = over_clear_ = over_help_ = over_change_ = false; }

    // ---- The pages (pl_account_pages.cpp, pl_account_financial.cpp).
    void wire_pages();
    void show(const SupplierRead& r);
    void show_new(const NewSupplier& n);
    void empty_inputs();
    Supplier shown() const;
    void set_page_inputs_editable(bool on);
    void clear_back_colour();
    void check_country(bool quiet);
    void check_status(bool on_leave);
    void check_address(forms::TextBox& box, forms::Button& button, bool web, bool on_leave);
    void check_line(forms::TextBox& box, int mark);
    void check_payment_type(bool quiet);
    void check_currency(bool quiet);
    void check_terms(bool on_leave);
    void check_not_negative(forms::TextBox& box, const char* message, bool quiet);
    void check_taxref(bool on_leave, bool quiet);
    void check_bank(forms::TextBox& box, bool iban, bool quiet);
    void check_discount_band(bool quiet);
    void check_tax_code(bool quiet);
    void check_analysis();
    void check_department();
    void check_link();
    void display_currency_text();
    void show_purchases();
    void load_aci();
    void aci_clicked();
    // ---- Trn: Current (pl_account_current.cpp).
    void wire_current();
    void load_current(int page = 0);
    // The aged balance panel, the balance repair and the Archive rule, when the list was
    // read since they were last worked out.
    void show_totals();
    void settle_totals();
    void repair_balance(int64_t base_total, int64_t tax);
    void clear_current();
    void set_current_buttons();
    void current_row_buttons();
    CurrentView current_view() const;
    const CurrentRow* current_row() const;
    bool find_current(const CurrentRow& row, const char* not_found, const char* title);
    void open_with_row(const char* name);
    void print_current();
    void row_buttons(const CurrentRow* r, forms::Button& postings, forms::Button& del);
    void show_row(const CurrentRow* r);
    void postings_of_row(const CurrentRow* r);
    void delete_row(const CurrentRow* r);
    // ---- Trn: History (pl_account_history.cpp).
    void wire_history();
    void load_history(int page = 0);
    void clear_history();
    void history_row_buttons();
    void print_history();
    // ---- Remittance; Proforma & Factors (pl_account_remittance.cpp).
    void wire_remittance();
    void clear_remittance();
    void set_remittance_buttons();
    void load_remittances(int page = 0);
    void advice_clicked(int page = 0);
    void delete_advice();
    void open_new_advice();
    void open_advice(const std::string& rcode);
    void show_transaction_of(const std::string& tcode);
    void print_rows(const char* title, const std::string& lead, const char* heading, const std::vector<ListedRow>& rows,
                    int width);
    void load_proformas(int page = 0);
    void load_factors(int page = 0);
    void factor_clicked();
    void delete_factor();
    // ---- Orders; Purchased (pl_account_orders.cpp).
    void wire_orders();
    void clear_orders();
    void set_order_buttons();
    void load_orders(int page = 0);
    void order_clicked();
    void flip_order_status();
    void order_details();
    void print_orders();
    void load_purchased(int page = 0);
    void purchased_clicked();
    void print_purchased();
    // ---- Diary; Contacts; General (pl_account_diary.cpp).
    void wire_diary();
    void clear_diary();
    void set_diary_buttons();
    bool lists_shown() const;
    void load_diary(int page = 0);
    void load_contacts(int page = 0);
    void contact_clicked();
    void delete_contact();
    void load_letters(int page = 0);
    void letter_clicked();
    bool seek_letter();
    void delete_letter();
    void load_disputes(int page = 0);

    bool editable() const { return state_ == State::adding || (state_ == State::existing && !read_only_); }

    State state_ = State::empty;
    bool read_only_ = true;
    bool exit_ = false;
    bool lost_focus_ = false;
    bool activated_ = false;  // the window has had the focus once
    bool over_new_ = false, over_ok_ = false, over_clear_ = false, over_help_ = false, over_change_ = false;
    bool over_button_ = false;  // a picker is pointed at, or a save re-checks the inputs: no message boxes
    int last_key_ = 0;
    std::string acode_, accno_shown_, lock_stamp_, form_caption_, macro_, format_;
    int64_t lock_recno_ = 0;  // the record lock_stamp_ was written into
    std::string sl_link_;
    bool show_default_currency_ = false;
    Decimal exchange_rate_ = Decimal(1);
    std::array<bool, 9> marks_{};  // slot 69's mandatory marks
    SupplierRead loaded_;
    frame::InputFlags flags_;
    std::vector<int64_t> aci_recs_;
    std::vector<int> aci_types_;
    std::vector<std::string> aci_data_;

    // Frame controls.
    forms::TextBox& txt_accno_;
    forms::Button& cmd_find_;
    forms::TextBox& txt_name_;
    std::array<forms::TextBox*, 5> txt_addr_{};
    forms::TextBox& txt_pcode_;
    forms::TextBox& txt_country_;
    forms::Button& cmd_country_;
    forms::Label& lbl_country_;
    forms::PageFrame& pgf_;
    forms::Page& pg_financial_;
    forms::Page& pg_balances_;
    forms::Page& pg_current_;
    forms::Page& pg_history_;
    forms::Page& pg_remittance_;
    forms::Page& pg_orders_;
    forms::Page& pg_purchased_;
    forms::Page& pg_proforma_;
    forms::Page& pg_diary_;
    forms::Page& pg_contacts_;
    forms::Page& pg_general_;
    forms::PageFrame& pgf_contact_;
    forms::Page& pg_main_contact_;
    forms::Page& pg_aci_;
    forms::Button& cmd_prev_;
    forms::Button& cmd_next_;
    forms::Button& cmd_new_;
    forms::Button& cmd_save_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_clear_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_change_;
    forms::Button& cmd_clipboard_;
    forms::Button& cmd_map_;
    forms::Button& cmd_emails_;
    forms::Button& cmd_tran_alloc_;
    forms::Button& cmd_reminders_;
    forms::Button& cmd_label_;
    forms::Button& cmd_details_;
    forms::Button& cmd_purchases_;
    forms::Button& cmd_help_;

    // Main Contact Information.
    forms::ComboBox& cbo_status_;
    forms::TextBox& txt_tel1_;
    forms::TextBox& txt_tel2_;
    forms::TextBox& txt_fax1_;
    forms::TextBox& txt_fax2_;
    forms::TextBox& txt_web_;
    forms::Button& cmd_web_;
    forms::TextBox& txt_email_;
    forms::Button& cmd_email_;
    forms::CheckBox& chk_archive_;
    forms::Label& lbl_created_;
    forms::Label& lbl_updated_;
    // Additional Contact Information.
    forms::ListBox& lst_aci_;
    forms::Button& cmd_aci_go_;
    forms::Button& cmd_aci_delete_;
    forms::Button& cmd_aci_edit_;
    forms::Button& cmd_aci_add_;

    // Financial.
    forms::TextBox& txt_comref_;
    forms::TextBox& txt_taxref_;
    forms::TextBox& txt_payable_;
    forms::EditBox& edt_payins_;
    forms::TextBox& txt_pmcode_;
    forms::Button& cmd_pmcode_;
    forms::Label& lbl_pmcode_;
    forms::TextBox& txt_iban_;
    forms::TextBox& txt_bic_;
    forms::TextBox& txt_bsort_;
    forms::TextBox& txt_baccnt_;
    forms::TextBox& txt_accref_;
    forms::ComboBox& cbo_termst_;
    forms::TextBox& txt_terms_;
    forms::Label& lbl_terms_unit_;
    forms::TextBox& txt_credit_;
    forms::TextBox& txt_curr_;
    forms::Button& cmd_curr_;
    forms::Label& lbl_curr_;
    forms::Button& cmd_currency_view_;
    forms::TextBox& txt_disc_;

    // Balances.
    forms::TextBox& txt_taxxmpt_;
    forms::Button& cmd_taxxmpt_;
    forms::Label& lbl_taxxmpt_;
    forms::TextBox& txt_panal_;
    forms::Button& cmd_panal_;
    forms::Label& lbl_panal_;
    forms::TextBox& txt_dept_;
    forms::Button& cmd_dept_;
    forms::Label& lbl_dept_;
    forms::TextBox& txt_link_;
    forms::Button& cmd_link_;
    forms::Label& lbl_link_;
    forms::TextBox& txt_eper_;
    forms::TextBox& txt_edays_;
    std::array<forms::Label*, 6> lbl_ytd_{};
    forms::Label& lbl_currency_note_;
    forms::Button& cmd_cis_;
    forms::Button& cmd_cis_returns_;

    // General.
    forms::EditBox& edt_notes_;

    CurrentPage cur_;
    HistoryPage hist_;
    RemittancePage rem_;
    ProformaPage pro_;
    OrdersPage orders_;
    PurchasedPage purchased_;
    DiaryPage diary_;
    ContactsPage people_;
    GeneralPage general_;
};

}  // namespace acc::purchase
