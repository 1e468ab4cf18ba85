// The purchase document window: one class registered as `pl_tran_invoice_1` (narrow),
// `pl_tran_invoice_2` (wide) and the basic editions `pl_tran_invoice_basic_1` / `_2`, which
// hide the order reference, department, currency and delivery date; and as
// `pl_tran_invoice_quick`, quick entry: opened with "I" or "C" and the supplier, Post
// saves the invoice with its payment, or the credit note with its refund, in the payment
// type keyed (pl_quick_save); "E" with a th_tcode shows the document and names the
// payment or refund it was settled by. It keeps one
// PlDocument (purchase/pl_document.h) and writes nothing itself: Save and Post go through
// purchase::pl_tran_save.
//
// Opened with (mode, code): "NI", "NC", "ND", "NP" and the supplier's ac_acode or "" make a
// new invoice, credit note, debit note or proforma received; "" and a th_tcode show that
// document (a proforma may be changed, saved and posted; a posted one is read-only until
// Edit, offered with rights position 4 below "2" and position 21 "Y"). An unknown code
// shows a message and the window closes. With view-only rights in the purchase ledger the
// window is read-only; without access it does not open.
//
// The lines are a grid (quantity, description, stock item, analysis code, tax code, cost
// each, value); a row keyed takes its default codes (pl_line_defaults), its value is
// quantity x cost each, and the totals follow every accepted cell. The stock item is
// keyed only with slot 88 on, F8 or Ctrl+F in the grid picking it (find_stock_item); the
// tax code not without tax on purchases, nor in a sales-tax company unless slot 75 is
// "Y". Slots 71 and 72 give the pictures of the quantity and the cost each (a figure keyed
// with more decimals is rounded to the picture's). A new document starts in the tax date
// or, with slot 79 at 2, in the first line's quantity. The construction-industry deduction is shown for a supplier under the scheme.
// After a posting, slot 85 "Y" clears the form for a new document; a cash supplier with
// something owed is offered the payment window as slot 95 says (pl_tran_save's offer).
// Delete removes a shown proforma (pl_delete_transaction) after a question, and hands a
// posted document to the delete window (pl_tran_delete), closing once it is deleted.
// "Order Lines" (invoices and proformas) adds a line of the supplier's orders still to
// invoice (pl_tran_invoice_order_lines), which the posting then invoices on its order.
// Print sends a stored invoice, credit note or debit note to the output chosen beside it
// (purchase/windows/pl_print_documents.h); a right click on it picks a debit note layout
// first. The first output stamps the document's first-output date.
#pragma once

#include <string>
#include <vector>

#include "frame/report/output_selector.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_doc_save.h"
#include "purchase/pl_document.h"
#include "ui/controls/find_controls.h"

namespace acc::purchase {

class pl_tran_invoice : public frame::Window {
public:
    pl_tran_invoice();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    bool KeyPress(int key, int shift_state) override;

    const PlDocument& document() const { return doc_; }
    forms::TextBox& supplier_code() { return txt_accno_; }
    ui::find_button& find_supplier() { return cmd_find_; }
    forms::Label& supplier_name() { return lbl_name_; }
    forms::TextBox& tax_date() { return txt_date_; }
    forms::TextBox& reference() { return txt_ref_; }
    forms::TextBox& description() { return txt_desc_; }
    forms::TextBox& order_ref() { return txt_po_ref_; }
    forms::TextBox& department() { return txt_dept_; }
    forms::TextBox& currency() { return txt_curr_; }
    forms::TextBox& due_date() { return txt_due_; }
    forms::TextBox& delivery_date() { return txt_ddate_; }
    forms::Grid& lines() { return grd_lines_; }
    forms::Label& goods_total() { return lbl_goods_; }
    forms::Label& tax_total() { return lbl_tax_; }
    forms::Label& total() { return lbl_total_; }
    forms::Button& save_button() { return cmd_save_; }
    forms::Button& post_button() { return cmd_post_; }
    forms::Button& edit_button() { return cmd_edit_; }
    forms::Button& cancel_button() { return cmd_cancel_; }
    forms::Button& delete_button() { return cmd_delete_; }
    forms::Button& order_lines_button() { return cmd_order_lines_; }
    forms::Label& cis_deduction() { return lbl_cis_; }
    // The pictures of the quantity and the cost each (slots 71, 72); empty: none.
    const std::string& quantity_mask() const { return quantity_mask_; }
    const std::string& price_mask() const { return price_mask_; }
    forms::TextBox& payment_type() { return txt_ptype_; }
    forms::Label& paired_with() { return lbl_pair_; }

    // The grid's columns.
    enum Column { qty = 1, desc, stock, analysis, tax_code, each, value };

private:
    void show_document();
    void take_supplier();
    void line_changed(int row);
    // The document as the inputs and the grid say.
    void read_inputs();
    void show_totals();
    void set_editable(bool on);
    void save(const char* action);
    void delete_click();
    void find_stock_item();
    void add_order_line();
    // The grid's rows from the document's lines, with one empty row after them.
    void show_lines();
    bool refuse(const std::string& text, const std::string& title);
    // The stored document to the output chosen beside Print: a debit note by its layout,
    // template or text page, an invoice or credit note as a text page; the first output
    // stamped on the document.
    void print_document();

    frame::InputFlags flags_;  // the supplier code while no supplier is found
    bool basic_ = false;
    bool quick_ = false;
    bool exit_ = false;
    bool taking_supplier_ = false;  // inside take_supplier: the code's Valid waits for it
    bool read_only_ = false;
    bool focus_first_ = false;   // a new document's first field is still to be focused
    bool cis_supplier_ = false;  // the supplier is under the construction-industry scheme
    std::string quantity_mask_, price_mask_;
    std::string mode_;
    PlDocument doc_;
    // What each grid row carries that the grid does not show: the order line it invoices
    // and its stock movement (pcode, pline, mref), kept with the row it was keyed on.
    struct RowLink {
        std::string pcode, pline, mref;
    };
    std::vector<RowLink> links_;
    std::vector<int> line_of_row_;  // each grid row's line in doc_.lines (-1: an empty row), as read last
    forms::Label& lbl_accno_c_;
    forms::TextBox& txt_accno_;
    ui::find_button& cmd_find_;
    forms::Label& lbl_name_;
    forms::Label& lbl_date_c_;
    forms::TextBox& txt_date_;
    forms::Label& lbl_ref_c_;
    forms::TextBox& txt_ref_;
    forms::Label& lbl_desc_c_;
    forms::TextBox& txt_desc_;
    forms::Label& lbl_po_ref_c_;
    forms::TextBox& txt_po_ref_;
    forms::Label& lbl_dept_c_;
    forms::TextBox& txt_dept_;
    forms::Label& lbl_curr_c_;
    forms::TextBox& txt_curr_;
    forms::Label& lbl_due_c_;
    forms::TextBox& txt_due_;
    forms::Label& lbl_ddate_c_;
    forms::TextBox& txt_ddate_;
    forms::Grid& grd_lines_;
    forms::Label& lbl_goods_c_;
    forms::Label& lbl_goods_;
    forms::Label& lbl_tax_c_;
    forms::Label& lbl_tax_;
    forms::Label& lbl_total_c_;
    forms::Label& lbl_total_;
    forms::Label& lbl_ptype_c_;
    forms::TextBox& txt_ptype_;
    forms::Label& lbl_pair_;
    forms::Label& lbl_cis_c_;
    forms::Label& lbl_cis_;
    forms::Button& cmd_save_;
    forms::Button& cmd_post_;
    forms::Button& cmd_edit_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_order_lines_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_print_;
    ui::documentoutput& out_print_;  // where Print sends the document
};

}  // namespace acc::purchase
