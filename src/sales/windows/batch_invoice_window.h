// A batch of invoices or credit notes of either ledger, one line per document: account,
// tax date, department, description, analysis code, a reference (the customer's order,
// the supplier's invoice), net amount, tax code and the tax of each level. Opened by the
// batch list with "I" (a new invoice batch), "C" (a new credit-note batch) or a batch
// code, whose header it holds locked while it shows it; the lines are saved as a batch
// (sales/sl_batch.h), printed as a list and posted. With tax fields or, for a ledger
// that charges no tax, without them. With `opening` it keys opening balances: opened
// with no parameter for a new batch, each line an account, tax date, description and
// signed amount (with its tax when the window has tax fields), without department or
// analysis code. The frame of sl_tran_batch_invoice (customers) and the purchase
// ledger's pl_tran_batch_invoice (suppliers): a ledger gives its texts and slots
// (BatchInvoiceLedger) and its look-ups and posting (the virtual calls). It writes
// nothing itself.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "access/rights.h"
#include "data/settings_slots.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

// What a ledger's batch invoice window says and reads.
struct BatchInvoiceLedger {
    const char* letter;              // bh_ledger: "S", "P"
    company::Area area;
    const char* account_caption;     // "Customer A/c"
    const char* find_account_button; // the name of the account's finder button
    const char* find_account;        // the account picker
    const char* analysis_caption;    // "Sales Analysis"
    const char* analysis_type;       // the analysis codes' cd_type: "S", "R"
    const char* find_analysis;       // the analysis code picker
    const char* reference_caption;   // "Purchase Order"
    bool reference_in_opening;       // an opening balance keeps its reference
    const char* heading_codes;       // the heading's analysis and reference columns, 23
    const char* note;                // the note under the list
    const char* esd_note;            // shown for an account with early settlement terms
    data::TextSlot default_dept;     // the department a new line starts with
    data::TextSlot confirm;          // "Y": ask before posting
    data::TextSlot carry;            // five Y/N: account, tax date, department, analysis code, tax code kept
    std::vector<std::string> tables;
    // The input kinds whose remembered entries the account code, and for the account
    // last looked up the department and the analysis code, offer.
    int account_kind, dept_kind, analysis_kind;
};

class BatchInvoiceWindow : public frame::Window {
public:
    BatchInvoiceWindow(std::string name, const BatchInvoiceLedger& ledger, bool with_tax, bool opening);
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    static constexpr int row_width = 107;
    // The list heading for the tax's short name ("VAT") and the analysis and reference
    // columns (23 characters).
    static std::string heading(const std::string& tax_short, const std::string& codes);

protected:
    // An account as the window shows it.
    struct Account {
        bool found = false;
        std::string acode, name;
        bool esd = false;          // early settlement terms, which a batch does not take
        bool po_required = false;  // a reference is required on its invoices
        std::string taxcode, dept, sanal;  // its defaults for a new line (blank: none)
    };
    virtual Account account(const std::string& accno) = 0;
    // The account window of the account whose visible code is `accno` (`row`: from a list
    // row, telling when it is not found).
    virtual void show_account(const std::string& accno, bool row) = 0;
    virtual bool may_open_ledger() = 0;
    virtual const std::string& ledger_name() = 0;   // app_sl
    virtual const std::string& posting_code() = 0;  // app_sl_code
    virtual Batch new_batch(int type) = 0;
    virtual frame::Result<BatchPosted> post(const frame::Book& c, Batch& b) = 0;

private:
    enum class Mode { browsing, new_line, editing, view_only };

    void check_account(bool from_row = false);
    void check_date();
    void check_dept();
    void check_desc();
    void check_sanal();
    void check_po_ref();
    void check_net();
    void check_taxcode(bool recompute = true);
    void check_tax(int level);
    void check_ok();
    void show_line_total();
    void compute_tax();

    void new_line();
    void save_line();
    void delete_line();
    void clear();
    void row_click();
    void clear_tran(bool read_only, bool carry);
    void set_mode(Mode m);
    void show_rows();
    bool save_batch();
    void post_batch();
    void print_report();
    void ask_save();
    std::string row_text(const BatchLine& l) const;
    BatchLine line_of_fields() const;
    Decimal field_amount(const forms::TextBox& t) const;
    std::string field_text(const forms::TextBox& t) const;

    const BatchInvoiceLedger& ledger_;
    bool with_tax_;
    bool opening_;
    BatchHeader header_;
    forms::Label& lbl_accno_c_;
    forms::TextBox& txt_accno_;
    forms::Button& cmd_find_account_;
    forms::Label& lbl_name_c_;
    forms::Label& lbl_name_;
    forms::Label& lbl_esd_;
    forms::Label& lbl_date_c_;
    forms::TextBox& txt_date_;
    forms::Button& cmd_find_date_;
    forms::Label& lbl_day_;
    forms::Label& lbl_dept_c_;
    forms::TextBox& txt_dept_;
    forms::Button& cmd_find_dept_;
    forms::Label& lbl_dept_;
    forms::Label& lbl_desc_c_;
    forms::TextBox& txt_desc_;
    forms::Label& lbl_sanal_c_;
    forms::TextBox& txt_sanal_;
    forms::Button& cmd_find_sanal_;
    forms::Label& lbl_sanal_;
    forms::Label& lbl_po_c_;
    forms::TextBox& txt_po_ref_;
    forms::Label& lbl_req_;
    forms::Label& lbl_net_c_;
    forms::TextBox& txt_net_;
    forms::Label& lbl_excl_;
    forms::Button& cmd_calc_;
    forms::Label& lbl_taxcode_c_;
    forms::TextBox& txt_taxcode_;
    forms::Button& cmd_find_tax_;
    forms::Label& lbl_taxdesc_;
    std::array<forms::Label*, 4> lbl_tax_c_{};
    std::array<forms::TextBox*, 4> txt_tax_{};
    forms::Label& lbl_line_total_c_;
    forms::Label& lbl_line_total_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_note_;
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
    int batch_line_ = 1;
    Mode mode_ = Mode::browsing;
    bool credits_ = false;
    bool save_required_ = false;
    bool confirm_post_ = false;
    bool may_add_ = false;
    bool locked_ = false;
    bool po_required_ = false;
    // The tax was typed since the net amount or the tax code last changed: a new net
    // amount keeps it.
    bool tax_typed_ = false;
    std::string default_dept_;
    std::string account_acode_;  // the account last looked up, whose entries are offered
    std::string carry_;  // account, tax date, department, analysis code, tax code
    // The line's tax code as found: its rates, accounts and description.
    std::array<Decimal, 4> rates_{};
    std::array<std::string, 4> ncodes_{};
    std::string tdesc_;
    frame::InputFlags wrong_{frame::normal_colour};
};

}  // namespace acc::sales
