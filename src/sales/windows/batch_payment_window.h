// A batch of payments of either ledger: the lines keyed one after another, kept in the
// window's list, saved as a batch (sales/sl_batch.h) to be reopened and corrected,
// printed as a paged report, and posted. The frame of sl_tran_batch_payment (payments
// received) and the purchase ledger's pl_tran_batch_payment (payments made): a ledger
// gives its texts and slots (BatchPaymentLedger) and its look-ups and posting (the
// virtual calls). Opened by the batch list with no parameter (a new batch) or a batch
// code, whose header it holds locked while it shows it. It writes nothing itself: the
// batch is saved and posted through the engine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "access/rights.h"
#include "data/settings_slots.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

// What a ledger's batch payment window says and reads.
struct BatchPaymentLedger {
    const char* letter;           // bh_ledger: "S", "P"
    company::Area area;
    const char* title;            // "Batched Payments Received"
    const char* account_caption;  // "Customer A/c"
    const char* date_caption;     // "Date Received"
    const char* ref_caption;      // "Payment Ref."
    const char* amount_caption;   // "Amount Rcvd."
    const char* heading;          // the list heading, 83 characters
    const char* note;             // the note under the list
    const char* account_required; // the name label of an empty account code
    const char* not_found;        // the labels of a code not found
    const char* date_invalid;     // the day label of a date refused
    const char* negative_note;    // told when a negative amount is typed
    bool names_in_blue;           // a known account's name shown in blue
    const char* find_account;     // the account picker
    const char* find_payment_type;
    const char* date_title;       // the date picker's title
    data::TextSlot confirm;       // "Y": ask before posting
    data::TextSlot carry;         // four Y/N: account, date, payment type, currency kept
    std::vector<std::string> tables;
    // The input kinds whose remembered entries the account code, and for the account
    // last looked up the payment type and the currency, offer; 0: none.
    int account_kind = 0, payment_type_kind = 0, currency_kind = 0;
    bool keeps_ref = false;  // a new line starts with the reference of the line before
};

class BatchPaymentWindow : public frame::Window {
public:
    BatchPaymentWindow(std::string name, const BatchPaymentLedger& ledger);
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    static constexpr int row_width = 83;

protected:
    // An account as the window shows it.
    struct Account {
        bool found = false;
        std::string name, curr;  // curr: the account's own currency, blank for none
        bool stopped = false;    // shown "[STOPPED] " and the name in red
        std::string acode;       // the internal code
    };
    virtual Account account(const std::string& accno) = 0;
    // The payment type `code`: whether found, its description and bank account.
    struct PaymentTypeShown {
        bool found = false;
        std::string desc, bank;
    };
    virtual PaymentTypeShown payment_type(const std::string& code) = 0;
    // The account window of the account whose visible code is `accno` (`row`: from a list
    // row, telling when it is not found).
    virtual void show_account(const std::string& accno, bool row) = 0;
    virtual bool may_open_ledger() = 0;
    virtual const std::string& ledger_name() = 0;   // app_sl
    virtual const std::string& posting_code() = 0;  // app_sl_code
    virtual Batch new_batch() = 0;
    virtual frame::Result<BatchPosted> post(const frame::Book& c, Batch& b) = 0;

private:
    enum class Mode { browsing, new_line, editing, view_only };

    // The field checks, each run as its field is left; check_ok follows every one.
    void check_account();
    void check_date();
    void check_payment_type();
    void check_currency();
    void check_amount();
    void check_ok();

    void new_line();
    void save_line();
    void delete_line();
    void clear();
    void row_click();
    void fill_fields(const BatchLine& l);
    void empty_fields();
    void set_editable(bool on);
    void set_mode(Mode m);
    void show_rows();
    void show_totals();
    bool save_batch();
    void post_batch();
    void print_report();
    void ok();
    // "Save this batch?  " while lines changed since the last save; saved on Yes.
    void ask_save();
    std::string row_text(const BatchLine& l, const std::string& name) const;
    std::string account_name(const std::string& accno);

    const BatchPaymentLedger& ledger_;
    BatchHeader header_;
    forms::Label& lbl_accno_c_;
    forms::TextBox& txt_accno_;
    forms::Button& cmd_find_account_;
    forms::Label& lbl_name_;
    forms::Label& lbl_date_c_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_find_date_;
    forms::Label& lbl_day_;
    forms::Label& lbl_ptype_c_;
    forms::TextBox& txt_ptype_;
    forms::Button& cmd_find_ptype_;
    forms::Label& lbl_ptype_;
    forms::Label& lbl_curr_c_;
    forms::TextBox& txt_curr_;
    forms::Button& cmd_find_curr_;
    forms::Label& lbl_curr_;
    forms::Label& lbl_ref_c_;
    forms::TextBox& txt_ref_;
    forms::Label& lbl_ref_hint_;
    forms::Label& lbl_amount_c_;
    forms::TextBox& txt_amount_;
    forms::Label& lbl_amount_curr_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_note_;
    forms::CheckBox& check1_;
    forms::Button& cmd_new_;
    forms::Button& cmd_save_tran_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_clear_;
    forms::Button& cmd_print_;
    forms::Button& cmd_save_;
    forms::Button& cmd_post_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_help_;

    Batch batch_;
    std::vector<std::string> names_;  // the account's name of each line, as listed
    int batch_line_ = 1;
    Mode mode_ = Mode::browsing;
    bool save_required_ = false;
    bool confirm_post_ = false;
    bool may_add_ = false;
    bool locked_ = false;
    std::string carry_;  // account, date, payment type, currency
    std::string acode_;  // the account last looked up, whose entries are offered
    frame::InputFlags wrong_{frame::normal_colour};
};

}  // namespace acc::sales
