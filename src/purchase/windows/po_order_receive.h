// `po_order_receive`, goods received against an order on order or part received, narrow
// and wide (`po_order_receive_1`/`_2`, opened through `doform` with the order code): the
// supplier and order above a grid of the order's lines (ordered, received so far, still
// outstanding, and the quantity received now, the only column typed into), the date
// received and the supplier's delivery note. OK saves the receipt through the engine
// (purchase/po_receive.h: the stock-in through the stock owner, the order's status 3 or
// 4) and closes; a refused receipt is told and the window stays, nothing lost. "Receive
// All" puts each line's outstanding quantity in. A quantity above what a line showed as
// outstanding is asked about first ("You are receiving 7 against 5 outstanding on line
// 1. Receive all 7?"); No leaves the window as it was. The engine refuses a line another
// user received against since the window opened. An unknown order, or one of any other
// status, is told and the window does not open.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

class po_order_receive : public frame::Window {
public:
    po_order_receive();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // The grid's columns.
    enum Col { col_line = 1, col_desc, col_ordered, col_received, col_outstanding, col_now };

private:
    bool valid_now(int row);
    void receive_all();
    void ok();

    forms::Label& lbl_pcode_caption_;
    forms::Label& lbl_pcode_;
    forms::Label& lbl_supplier_caption_;
    forms::Label& lbl_supplier_;
    forms::Label& lbl_date_caption_;
    forms::TextBox& txt_date_;
    forms::Label& lbl_del_no_caption_;
    forms::TextBox& txt_del_no_;
    forms::Grid& grd_lines_;
    forms::Button& cmd_receive_all_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;

    std::string pcode_;
    std::vector<std::string> lcodes_;  // of the grid's rows
    std::vector<Decimal> outstanding_;  // what each row showed as outstanding when opened
    std::vector<std::string> line_texts_;  // each row's line number as shown
};

void register_po_order_receive(forms::Registry& r);

}  // namespace acc::purchase
