// A batch of sales invoices or credit notes, one line per document: customer, tax date,
// department, description, sales analysis code, order reference, net amount, tax code
// and the tax of each level. Opened by the batch list with "I" (a new invoice batch), "C"
// (a new credit-note batch) or a batch code, whose header it holds locked while it shows
// it; the lines are saved as a batch (sales/sl_batch.h), printed as a list and posted.
// Registered narrow and wide with tax fields (_wt_1, _wt_2) and, for a company that
// charges no tax, without them (_nt_1, _nt_2). With `opening` it keys opening balances
// (sl_tran_batch_obals_nt, _wt_1, _wt_2): opened with no parameter for a new batch, each
// line a customer, tax date, description and signed amount (with its tax in the _wt
// windows), without department, analysis code or order reference. It writes nothing
// itself.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

class sl_tran_batch_invoice : public frame::Window {
public:
    explicit sl_tran_batch_invoice(bool with_tax, bool opening = false);
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    static constexpr int row_width = 107;
    // The list heading for the tax's short name ("VAT").
    static std::string heading(const std::string& tax_short);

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

    bool with_tax_;
    bool opening_;
    BatchHeader header_;
    forms::Label& lbl_accno_c_;
    forms::TextBox& txt_accno_;
    forms::Button& cmd_find_customer_;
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
    std::string customer_acode_;  // the customer last looked up, whose entries are offered
    std::string carry_;  // slot 453: customer, tax date, department, analysis code, tax code
    // The line's tax code as found: its rates, accounts and description.
    std::array<Decimal, 4> rates_{};
    std::array<std::string, 4> ncodes_{};
    std::string tdesc_;
    frame::InputFlags wrong_{frame::normal_colour};
};

}  // namespace acc::sales
