// `sc_stock_notes`: one stock item's notes in a window of their own, opened with the item's
// internal code. A user who may change stock items holds the item's soft lock while the
// window is open (so that the stock item window and this one never overwrite each
// other's notes); when another window holds it, or for a view-only user, the notes are
// shown read-only and OK writes nothing. OK writes the notes in one engine call
// (stock/sc_item.h, sc_save_item_notes). Nothing is handed back.
//
// `sc_stock_details_stocktake_date` and `sc_stock_record_count`: a new stock take date of
// an item, opened with its internal code and the calling stock item window's name; OK
// writes the date and a log line in one engine call and refreshes the calling window.
#pragma once

#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_notes : public frame::Window {
public:
    sc_stock_notes();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::EditBox& edt_notes;
    forms::Button& cmd_ok;
    forms::Button& cmd_help;
    forms::Button& cmd_cancel;

private:
    void save();
    std::string scode_, stamp_;
};

class sc_stock_details_stocktake_date : public frame::Window {
public:
    explicit sc_stock_details_stocktake_date(std::string name = "sc_stock_details_stocktake_date");
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_item;
    forms::TextBox& txt_date;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;

private:
    void save();
    std::string scode_, caller_;
};

void register_stock_notes_windows(forms::Registry& r);

}  // namespace acc::stock
