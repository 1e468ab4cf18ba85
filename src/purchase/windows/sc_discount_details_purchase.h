// The purchase discount code window `sc_discount_details_purchase` and its picker
// `find_purchase_discount_code`: the discount code window and picker of the sales ledger's
// windows (sales/windows/discount_code_window.h) over the purchase codes, without markup
// bands or cost method, the band names those of the purchase bands; every write through
// purchase/pl_discount.h.
//
// Opened with nothing, or with a code (the window closes at once when it is not found).
#pragma once

#include "platform/forms/registry.h"
#include "sales/windows/discount_code_window.h"

namespace acc::purchase {

class sc_discount_details_purchase : public sales::DiscountCodeWindow {
public:
    sc_discount_details_purchase();

protected:
    std::optional<sales::DiscountFields> read_code(const frame::Book& b, const std::string& code) override;
    frame::Result<bool> write_code(const frame::Book& b, const sales::DiscountFields& d, bool is_new) override;
    frame::Result<bool> remove_code(const frame::Book& b, const std::string& code) override;
    std::string band_names(db::Cursor& st) override;
};

class find_purchase_discount_code : public sales::DiscountCodePicker {
public:
    find_purchase_discount_code();
};

// Both windows by their registry names.
void register_pl_discount_windows(forms::Registry& r);

}  // namespace acc::purchase
