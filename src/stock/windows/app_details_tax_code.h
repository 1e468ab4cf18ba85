// The details of one code of a stock item shown read-only, one class under three names:
// `app_details_tax_code` (a tax code, given as its number: the description, the rate of
// each tax level in use and the notes), `app_details_sales_code` and
// `app_details_purchase_code` (a sales or purchase analysis code, given its 8
// characters: the description and the notes). The stock item window opens them from the
// descriptions beside its code fields. Nothing is handed back and nothing is written.
#pragma once

#include <array>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class app_details_tax_code : public frame::Window {
public:
    explicit app_details_tax_code(std::string window_name = "app_details_tax_code");
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // Made before the controls that follow them (their builders fill it).
    std::array<forms::Label*, 4> lbl_rate_caption{};
    forms::Label& lbl_code;
    forms::Label& lbl_desc;
    std::array<forms::Label*, 4> lbl_rate{};
    forms::EditBox& edt_notes;
    forms::Button& cmd_close;

private:
    bool tax() const { return name() == "app_details_tax_code"; }
};

void register_code_details_windows(forms::Registry& r);

}  // namespace acc::stock
