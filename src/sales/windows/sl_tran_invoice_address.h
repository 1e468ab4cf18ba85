// The alternative address window `sl_tran_invoice_address` of the sales document window:
// opened modally with the document's alternative name and address (a text of up to seven
// lines: the name, five address lines, the postcode) and whether it may only be viewed.
// OK hands back the text typed (blank lines at its end dropped, at most seven lines of 40
// characters); Cancel, and OK on a view-only address, hand back the address it opened
// with, so a cancelled window keeps the address.
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::sales {

inline constexpr int alt_address_lines = 7;
inline constexpr int alt_address_width = 40;

// The address text as it is stored: at most seven lines of 40 characters, each right
// trimmed, without blank lines at the end.
std::string tidy_alt_address(const std::string& typed);

class sl_tran_invoice_address : public frame::Window {
public:
    sl_tran_invoice_address();
    bool Load() override;
    bool Init() override;

protected:
    // The same window under another ledger's name: its caption and whose address the
    // alternative one stands in for ("customer", "supplier").
    sl_tran_invoice_address(std::string name, std::string caption, const std::string& party);

private:
    void ok();

    std::string opened_with_;
    bool view_only_ = false;
    forms::Label& lbl_lines_;
    forms::EditBox& edt_address_;
    forms::Button& cmd_clear_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::sales
