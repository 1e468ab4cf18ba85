// The commission calculator `sl_tran_invoice_comm` of the sales document window: opened
// modally with the document's net value and its profit, both in ledger currency; the user
// types a percentage of either (or the amount itself). OK hands back the commission (2
// decimals); Cancel hands back -999999999.
#pragma once

#include "frame/window/window.h"

namespace acc::sales {

class sl_tran_invoice_comm : public frame::Window {
public:
    sl_tran_invoice_comm();
    bool Load() override;
    bool Init() override;

private:
    void rate_typed();

    Decimal net_, profit_;
    forms::Label& lbl_net_;
    forms::Label& lbl_profit_;
    forms::TextBox& txt_rate_;
    forms::ComboBox& cbo_basis_;
    forms::TextBox& txt_amount_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::sales
