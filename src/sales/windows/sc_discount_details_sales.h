// The sales discount code window `sc_discount_details_sales`: the discount code window of
// sales codes (sales/windows/discount_code_window.h) with the markup bands and the cost
// method; every write through sales/sl_discount.h.
//
// Opened with nothing, or with a code (the window closes at once when it is not found).
#pragma once

#include "sales/windows/discount_code_window.h"

namespace acc::sales {

class sc_discount_details_sales : public DiscountCodeWindow {
public:
    sc_discount_details_sales();

protected:
    std::optional<DiscountFields> read_code(const frame::Book& b, const std::string& code) override;
    Result<bool> write_code(const frame::Book& b, const DiscountFields& d, bool is_new) override;
    Result<bool> remove_code(const frame::Book& b, const std::string& code) override;
    std::string band_names(db::Cursor& st) override;
    int new_method(db::Cursor& st) override;
};

}  // namespace acc::sales
