// `sc_supplier_part_details`: one supplier part of a stock item (sc_mc), opened with the
// record number of a stored one (held under its record lock while the window is open) or
// with the item's internal code for a new one. Each input is checked as it is left (the
// rules and texts of stock/sc_relations.h); OK is enabled while none is wrong and the user
// may change stock items, and saves in one engine call (sc_save_supplier_part, the
// preferred reset with it); Delete asks and deletes (sc_delete_supplier_part). The document
// behind the last cost opens through show_transaction. Nothing is handed back.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_relations.h"

namespace acc::stock {

class sc_supplier_part_details : public frame::Window {
public:
    sc_supplier_part_details();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::TextBox& txt_supplier;
    forms::Button& cmd_find_supplier;
    forms::Label& lbl_supplier;
    forms::TextBox& txt_pref;
    forms::TextBox& txt_manf;
    forms::Button& cmd_find_manf;
    forms::Label& lbl_manf;
    forms::TextBox& txt_mcode;
    forms::Label& lbl_mcode;
    forms::TextBox& txt_pdcode;
    forms::Button& cmd_find_pdcode;
    forms::Label& lbl_pdcode;
    forms::TextBox& txt_retail;
    forms::TextBox& txt_retper;
    forms::TextBox& txt_pcost;
    forms::TextBox& txt_costper;
    forms::TextBox& txt_lcost;
    forms::Label& lbl_curr;
    forms::TextBox& txt_uoi;
    forms::TextBox& txt_minord;
    forms::TextBox& txt_surchg;
    forms::EditBox& edt_notes;
    forms::Label& lbl_rdate;
    forms::Label& lbl_pdate;
    forms::Label& lbl_ldate;
    forms::Label& lbl_ltype;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
    forms::Button& cmd_delete;
    forms::Button& cmd_help;
    forms::Button& cmd_doc;

private:
    SupplierPart read() const;
    void check_supplier(bool tell);
    void check_part_code();
    void check_pref(bool tell);
    void check_code(forms::TextBox& box, forms::Label& label, bool manufacturer);
    void check_number(forms::TextBox& box, bool tell);
    void discounted_cost();
    void ok_rule();
    void save();
    void remove();
    void open_document();
    bool editable() const { return may_change_ && !view_only_; }

    std::string scode_, supplier_name_;
    int64_t recno_ = 0;
    int ltype_ = 0;
    std::string lcode_;
    bool may_change_ = false, view_only_ = false, supplier_known_ = false;
    frame::InputFlags flags_{frame::normal_colour};
};

void register_supplier_part_window(forms::Registry& r);

}  // namespace acc::stock
