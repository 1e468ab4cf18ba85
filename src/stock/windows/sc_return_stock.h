// `sc_return_stock_1`/`_2`: stock sent back to a supplier with a returns note, up to 100
// lines; opened with nothing, a stored return's code (read-only), or "R" with the
// supplier's internal code and groups of quantity, stock code and cost each (a return the
// caller filled in). OK and the Delivery Note button save it through the engine
// (stock/sc_delivery.h): each line goes out of stock at its own cost.
#pragma once

#include "frame/report/output_selector.h"
#include "stock/windows/sc_delivery_note.h"

namespace acc::stock {

class sc_return_stock : public DeliveryNoteWindow {
public:
    explicit sc_return_stock(std::string name = "sc_return_stock_1");

private:
    void open_new() override;
    void fill_from_caller(const std::string& text);
    void delivery_note();
    void click_d(int r);

    forms::Label& lbl_hint_;
    forms::Button& cmd_delivery_;
    ui::documentoutput& out_delivery_;
};

}  // namespace acc::stock
