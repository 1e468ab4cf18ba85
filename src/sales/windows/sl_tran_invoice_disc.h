// The whole-document discount window `sl_tran_invoice_disc` of the sales document window:
// opened modally with the discount rate, the discount amount and the document's net value;
// the user types a rate in percent or an amount, which is turned into a rate of the net
// value. OK hands back the rate in characters 1 to 8 and the amount in characters 9 to
// 23; Cancel hands back "".
#pragma once

#include "frame/window/window.h"

namespace acc::sales {

// The result text of the discount window for a rate and an amount.
std::string discount_result(const Decimal& rate, const Decimal& amount);

class sl_tran_invoice_disc : public frame::Window {
public:
    sl_tran_invoice_disc();
    bool Load() override;
    bool Init() override;

private:
    void rate_typed();
    void amount_typed();
    void ok();

    Decimal value_;
    forms::Label& lbl_value_;
    forms::TextBox& txt_rate_;
    forms::TextBox& txt_amount_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::sales
