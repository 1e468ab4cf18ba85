// `sc_receive_stock_1`/`_2`: a supplier's delivery note of goods received outside the
// purchase orders, up to 100 lines, new items made on the way (`sc_receive_stock_new_item`
// asks for a new item's retail price and description); a stored receipt shown read-only.
// OK saves the note through the engine (stock/sc_delivery.h): the header, the movements,
// the new items and the supplier part records in one transaction.
#pragma once

#include "stock/windows/sc_delivery_note.h"

namespace acc::stock {

class sc_receive_stock : public DeliveryNoteWindow {
public:
    explicit sc_receive_stock(std::string name = "sc_receive_stock_1");

private:
    void open_new() override;
    bool new_item(int l);
    void print();

    forms::Label& lbl_info1_;
    forms::Label& lbl_info2_;
    forms::Button& cmd_print_;
};

// Given a stock code, returns the retail price (characters 1-12), its per quantity (13-24)
// and the description (from 25); empty when cancelled.
class sc_receive_stock_new_item : public frame::Window {
public:
    sc_receive_stock_new_item();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    forms::Label& lbl_code_;
    forms::Label& lbl_desc_;
    forms::TextBox& txt_desc_;
    forms::Label& lbl_retail_;
    forms::TextBox& txt_retail_;
    forms::Label& lbl_per_;
    forms::TextBox& txt_per_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

void register_delivery_note_windows(forms::Registry& r);

}  // namespace acc::stock
