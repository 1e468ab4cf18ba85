// The asset details window `nl_asset_details`: one fixed asset shown, changed or
// created. Opened with an asset code as stored (none or empty: a new asset) and a
// department code preset for a new one. An existing asset is held under its record
// lock, taken once, from opening to closing: a second window on it, or the
// depreciation run, leaves it alone meanwhile. It posts nothing.
#pragma once

#include <string>

#include "access/rights.h"
#include "assets/nl_assets.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"

namespace acc::assets {

class nl_asset_details : public frame::Window {
public:
    nl_asset_details();
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    bool is_new() const { return new_; }
    bool over_cancel = false;  // the mouse is over Cancel: the description may stay empty

private:
    // One side of the asset's trade: the supplier it was bought from or the customer it
    // was sold to, with the invoice located for it.
    struct Party {
        const char* table;   // pl_ac / sl_ac
        const char* ledger;  // "P" / "S" for the transaction picker
        company::Area area;  // the ledger whose rights open the account and its invoices
        const char* picker;  // find_supplier / find_customer
        const char* viewer;  // pl_invoice_details / sl_invoice_details
        forms::TextBox& code;
        forms::Button& find;
        forms::Button& locate;
        forms::Button& view;
        forms::EditBox& note;
        std::string shown;    // internal code of the account last found
        std::string invoice;  // the located invoice
    };

    bool may_write() const;
    bool may_delete() const;
    bool ledger_open(const Party& p) const;
    void fill(const db::Cursor& ar);
    void set_rate_caption();
    // The checks run when an input is left; each re-evaluates OK.
    bool check_desc();
    void check_dept();
    void check_type(bool copy_defaults);
    bool check_method(bool tell);
    void check_account(forms::TextBox& box, forms::Label& name, bool tell);
    void check_amount(forms::TextBox& box, const char* message);
    void check_party(Party& p);
    void locate(Party& p);
    void show_book_value();
    void check_ok();
    Date date(const forms::TextBox& box) const;
    void tell(const std::string& message, const char* title);
    AssetValues values() const;
    void ok();
    void cancel();
    void delete_asset();

    bool new_ = true;
    bool view_only_ = false;
    frame::InputFlags flags_;  // the inputs missing or wrong
    int64_t recno_ = 0;
    std::string code_;  // as stored
    std::string history_, stored_desc_;

    forms::TextBox& txt_code_;
    forms::TextBox& txt_desc_;
    forms::TextBox& txt_dept_;
    forms::Button& cmd_find_dept_;
    forms::Label& txt_dept_name_;
    forms::TextBox& txt_atype_;
    forms::Button& cmd_find_type_;
    forms::Label& txt_type_name_;
    forms::ComboBox& cbo_dtype_;
    forms::Label& lbl_rate_;
    forms::TextBox& txt_dep_;
    forms::Label& lbl_rate_hint_;
    forms::TextBox& txt_scrap_;
    forms::TextBox& txt_ncode2_;
    forms::Button& cmd_find2_;
    forms::Label& txt_name2_;
    forms::TextBox& txt_ncode3_;
    forms::Button& cmd_find3_;
    forms::Label& txt_name3_;
    forms::TextBox& txt_cost_;
    forms::TextBox& txt_pdate_;
    forms::Button& cmd_find_pdate_;
    forms::TextBox& txt_pncode_;
    forms::Button& cmd_find_supplier_;
    forms::EditBox& edt_pnote_;
    forms::Button& cmd_locate_p_;
    forms::Button& cmd_view_p_;
    forms::TextBox& txt_sold_;
    forms::TextBox& txt_sdate_;
    forms::Button& cmd_find_sdate_;
    forms::TextBox& txt_sncode_;
    forms::Button& cmd_find_customer_;
    forms::EditBox& edt_snote_;
    forms::Button& cmd_locate_s_;
    forms::Button& cmd_view_s_;
    forms::TextBox& txt_dtpd_;
    forms::TextBox& txt_dytd_;
    forms::TextBox& txt_dtot_;
    forms::TextBox& txt_book_;
    forms::EditBox& edt_notes_;
    forms::TextBox& txt_created_;
    forms::TextBox& txt_updated_;
    forms::Label& lbl_note_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
    forms::Button& cmd_postings_;
    forms::Button& cmd_images_;
    forms::Button& cmd_docs_;
    forms::Button& cmd_history_;
    forms::Button& cmd_delete_;
    Party supplier_;
    Party customer_;
};

}  // namespace acc::assets
