// The simpler statement run (`sl_report_statements_basic`): the statements of every
// customer due one within a range of account codes, at a cut-off date (brought forward
// from a date when asked), each to the output chosen below (the `reportoutput` selector's
// "Run Report"). The same engine as the statement run; it writes no ledger data.
#pragma once

#include "frame/report/output_selector.h"
#include "frame/window/input_flags.h"
#include "frame/book.h"
#include "frame/session.h"
#include "frame/window/window.h"

namespace acc::sales {

class sl_report_statements_basic : public frame::Window, public ui::ReportHost {
public:
    sl_report_statements_basic();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

private:
    frame::Book book() const { return app().book(session(), name()); }
    bool dates_ok();

    forms::TextBox& txt_from_;
    forms::TextBox& txt_to_;
    forms::CheckBox& chk_all_from_;
    forms::TextBox& txt_date_from_;
    forms::TextBox& txt_date_to_;
    ui::reportoutput& cmd_report_;
    forms::Button& cmd_close_;
    frame::InputFlags flags_;
};

}  // namespace acc::sales
