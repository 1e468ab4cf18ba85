// The bar code label set-ups (ac_cd type "b") in the code maintenance window: labels
// across 1 to 6, the label height and the part of it kept free of the bar code, the two
// text lines, the kind of bar code and its bar width, and the sheet's further geometry
// (label width, top and left margins, gap). Bad input is refused as it is left; Save and
// Delete Code are engine calls (stock/sc_barcode.h): a new set-up without a layout of its
// own gets a copy of the default set-up's layout, and the default set-up is not deleted.
#pragma once

#include <array>
#include <string>

#include "company/windows/codes/code_window.h"
#include "stock/sc_barcode.h"

namespace acc::stock {

class setup_sc_barcode_labels : public company::CodeWindow {
public:
    setup_sc_barcode_labels();
    bool Load() override;
    bool save_data() override;

protected:
    std::string list_row(db::Cursor& cd) override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    bool delete_guard(db::Cursor& cd) override;

private:
    // A number box with its caption.
    struct NumberRow {
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
    };
    NumberRow number_row(const char* name, const char* caption, const char* mask);
    std::array<forms::TextBox*, 8> number_boxes() const;
    LabelSheet typed() const;
    void show(const LabelSheet& s);
    // Refuses, with its message, a box whose value leaves the set-up unprintable.
    bool check_sheet(forms::TextBox& box);
    void delete_selected();
    bool is_default(const std::string& code) const;

    // The window's own controls, made after the code window's in this order.
    NumberRow across_, height_, free_;
    forms::CheckBox& chk_line1_;
    forms::CheckBox& chk_line2_;
    forms::Label& lbl_kind_;
    forms::ComboBox& cbo_kind_;
    NumberRow bar_width_, width_, top_, left_, gap_;
};

void register_barcode_label_windows(forms::Registry& r);

}  // namespace acc::stock
