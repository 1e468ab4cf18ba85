// `po_report_menu`, the purchase order reports' options window: four buttons each show
// the page of one report (po_reports_print.h) with its date range, its choices and its
// output selector; Run Report runs the active page's report in this window's data
// session. The window itself reads and writes no table.
#pragma once

#include <array>

#include "frame/report/output_selector.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"

namespace acc::purchase {

class po_report_menu : public frame::Window, public ui::ReportHost {
public:
    // `page`: the page it opens on when the opener names none (0: the first).
    explicit po_report_menu(int page = 0);
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void MouseMove() override { set_help_line(""); }
    void run_report() override;

    // Pages 2 to 5.
    enum Report { by_date = 0, by_supplier, reliability, on_order };

private:
    struct ReportPage {
        forms::TextBox* from = nullptr;
        forms::Label* from_day = nullptr;
        forms::Button* find_from = nullptr;
        forms::TextBox* to = nullptr;
        forms::Label* to_day = nullptr;
        forms::Button* find_to = nullptr;
        forms::OptionGroup* status = nullptr;
        forms::OptionGroup* instat = nullptr;
        forms::OptionGroup* detail = nullptr;
        ui::reportoutput* output = nullptr;
    };
    void build(Report r, forms::Page& page);
    void check_dates(ReportPage& p);
    void pick(ReportPage& p, bool from);
    static int choice(const forms::OptionGroup* g);

    std::array<forms::Button*, 4> cmd_reports_{};
    forms::PageFrame& pgf_;
    forms::Label& lbl_processing_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
    std::array<ReportPage, 4> pages_{};
    frame::InputFlags flags_;
    int page_ = 0;
};

}  // namespace acc::purchase
