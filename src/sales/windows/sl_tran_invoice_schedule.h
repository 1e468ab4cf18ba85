// The schedule window `sl_tran_invoice_schedule` of a recurring invoice template: opened
// modally by the sales document window's "Invoice Schedule" button with the period (1
// weeks, else months), the interval, the start and end dates, the last date, the number
// wanted and the number made; the last date and the number made are shown, not changed.
// OK hands back the schedule as 26 characters (sales::schedule_text: period, interval,
// start date, end date, number wanted); Cancel hands back "". OK refuses an interval
// outside 1 to 99, a number wanted above 999, no start date, and an end date before the
// start, with nothing handed back.
#pragma once

#include "frame/window/window.h"

namespace acc::sales {

class sl_tran_invoice_schedule : public frame::Window {
public:
    sl_tran_invoice_schedule();
    bool Load() override;
    bool Init() override;

private:
    void ok_click();

    forms::Label& lbl_period_;
    forms::ComboBox& cbo_period_;
    forms::Label& lbl_every_;
    forms::TextBox& txt_every_;
    forms::Label& lbl_stdate_;
    forms::TextBox& txt_stdate_;
    forms::Label& lbl_endate_;
    forms::TextBox& txt_endate_;
    forms::Label& lbl_tpost_;
    forms::TextBox& txt_tpost_;
    forms::Label& lbl_lsdate_;
    forms::Label& lbl_made_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::sales
