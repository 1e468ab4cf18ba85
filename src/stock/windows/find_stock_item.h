// `find_stock_item`, the stock item picker: the user types the first characters of a
// stock code or of a description and clicks the item; it hands back the item's stock
// code `sf_sku` (20, padded) and leaves its description in the session's return data,
// or hands back an empty text when cancelled. Opened modally with nothing, or with a
// start code and whether a chosen supersession alias is handed back as itself.
//
// The grid shows one page of items from the one the typing stands on, read through the
// live stock code table in the order typed into (stock code, or the description's first
// 20 characters in capitals), each row joined to its item data; archived items are left
// out until asked for. Nothing of the typed text goes into a query: it is only a key the
// index is positioned on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "ui/controls/find_controls.h"

namespace acc::stock {

class find_stock_item : public frame::Window {
public:
    static constexpr int page_rows = 15;

    find_stock_item();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

private:
    // A row of the page: its sc_sf record, the columns it shows of it and its internal code.
    struct PageRow {
        int64_t recno;
        Value sku, desc, status;
        std::string scode;
    };

    bool by_desc() const;
    // Shows the page from the first item whose key in the order typed into begins with
    // the typing (or the next one).
    void seek();
    // Shows the page that begins at the sc_sf record `first` (0: none).
    void show_from(int64_t first);
    // Puts the rows of a page into the grid with their item data, on its first row.
    void show(const std::vector<PageRow>& page);
    // Whether an item of this status (sf_status) is listed.
    bool listed(const std::string& status) const;
    void choose();
    void alternatives();
    void full_search();
    // The item of an internal code under the archived filter: its record, or 0.
    int64_t item_record(const std::string& scode);
    void hand_back(int64_t record);
    void widen();

    bool return_super_ = false;
    int normal_width_ = 0;
    std::vector<int64_t> shown_;  // the sc_sf record of each row shown

    // The window's controls, made with it in this order.
    forms::Label& lbl_code_;
    forms::TextBox& txt_code_;
    forms::Label& lbl_hint_;
    forms::Label& lbl_desc_;
    forms::TextBox& txt_desc_;
    ui::gridfind& grd_items_;
    forms::Label& lbl_select_;
    forms::CheckBox& chk_archived_;
    forms::Button& cmd_search_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
    forms::Button& cmd_widen_;
};

void register_stock_item_picker(forms::Registry& r);

}  // namespace acc::stock
