// The stock manufacturers (ac_cd type "M") in the code maintenance window, under the
// user's stock rights: a manufacturer that a supplier part record names cannot be
// deleted. A new code is tested when the code box is left and again as it is appended
// (the shared code window's rule), so two sessions adding one code keep one record.
#pragma once

#include "company/windows/codes/code_window.h"

namespace acc::stock {

class sc_manufacturer_details : public company::CodeWindow {
public:
    sc_manufacturer_details();
    bool Init() override;

protected:
    bool delete_guard(db::Cursor& cd) override;
    void clear_more() override;
    void after_select(db::Cursor& cd) override;

private:
    // Opens a list of the selected manufacturer's suppliers or stock items, when the
    // program has it.
    void open_list(const char* window);
    forms::Button& cmd_suppliers_;
    forms::Button& cmd_items_;
};

// The window and the picker `find_stock_manufacturer`.
void register_manufacturer_windows(forms::Registry& r);

}  // namespace acc::stock
