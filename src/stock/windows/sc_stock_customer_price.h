// `sc_stock_customer_price`: one customer's special price for a stock item (sc_sp),
// opened with the record number of a stored price (held under its record lock while the
// window is open) or with the item's internal code for a new one. The type chosen sets
// the value's caption and note and, when it changes, the value (the retail price, 0, or
// band M1's standard markup); the customer and the value are checked as they are left.
// OK saves in one engine call (sc_save_special_price), Remove asks and removes
// (sc_remove_special_price); the rules and texts are stock/sc_relations.h's. Nothing is
// handed back.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_relations.h"

namespace acc::stock {

class sc_stock_customer_price : public frame::Window {
public:
    sc_stock_customer_price();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::Label& lbl_retail;
    forms::TextBox& txt_accno;
    forms::Button& cmd_find_customer;
    forms::Label& lbl_name;
    forms::ComboBox& cbo_type;
    forms::Label& lbl_value_caption;
    forms::TextBox& txt_value;
    forms::Label& lbl_value_note;
    forms::TextBox& txt_rdate;
    forms::EditBox& edt_notes;
    forms::Label& lbl_udate;
    forms::Label& lbl_uwho;
    forms::Label& lbl_cdate;
    forms::Label& lbl_cwho;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
    forms::Button& cmd_remove;
    forms::Button& cmd_help;

private:
    frame::Book book() const;
    bool open_stored(int64_t recno);
    bool open_new(const std::string& scode);
    bool show_item();
    void type_rule();
    void check_customer(bool tell);
    void check_value();
    void check_review_date();
    void ok_rule();
    void open_customer();
    bool customer_link_live();  // the name shows a customer found that the user may open
    void save();
    void remove();
    std::string quantity_text() const;

    std::string scode_, acode_, found_accno_;
    int64_t recno_ = 0;
    int previous_type_ = 0;
    Decimal retail_, retper_, default_markup_;
    bool view_only_ = false, customer_ok_ = false;
    const forms::Control* over_ = nullptr;  // the find, Cancel or Help button under the pointer
    frame::InputFlags flags_{frame::normal_colour};
};

void register_customer_price_window(forms::Registry& r);

}  // namespace acc::stock
