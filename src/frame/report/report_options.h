// What the report options windows of every ledger share: number boxes with a validity
// flag coloured as they pass or fail, the quiet mode while the pointer is over Close,
// Help or a picker (`over_button`), Help and Close (Esc), the run with the output
// selector and Close locked meanwhile, and several output selectors on one window, each
// running its own section's report. A ledger adds its own checks (nominal: periods,
// years, department codes) in a class of its own on top.
#pragma once

#include <functional>
#include <string>

#include "frame/report/output_selector.h"
#include "frame/window/window.h"

namespace acc::frame {

// A report button of a window of several reports: the button's name and caption, and the
// title and description of the report's page (the help line shows the description too).
struct ReportButtonText {
    const char* button_name;
    const char* button;
    const char* title;
    const char* description;
};

class ReportOptionsBase : public Window, public ui::ReportHost {
protected:
    explicit ReportOptionsBase(std::string name);
    // The frame's set-up and closing steps, and Help and Close (Esc) as every options window has them.
    bool Load() override;
    void Unload() override;
    void help_and_close(forms::Button& help, forms::Button& close);

    // A box and whether its last check passed.
    struct Field {
        forms::TextBox* box;
        bool ok = true;
    };
    forms::TextBox& number_box(const std::string& name, int digits);
    forms::TextBox& code_box(const std::string& name);

    // A box's whole number (up to 4 digits; anything else 0) and its text.
    static int num(const forms::TextBox& b);
    static std::string text(const forms::TextBox& b);
    void set_num(forms::TextBox& b, int n);
    // Sets the flag and the box's colour (mandatory or normal).
    void mark(Field& f, bool ok);

    // A message unless the pointer is over a button that asked for quiet.
    void tell(const std::string& text, const std::string& title, bool always = false);
    // Buttons over which checks keep quiet.
    void quiet_over(forms::Button& b);
    // The selector's button runs `section` (in run_section) after its own checks.
    void section_selector(ui::reportoutput& sel, int section);
    // Runs a report with Close and the selector disabled meanwhile.
    void running(ui::reportoutput& sel, forms::Button& close, const std::function<void()>& report);
    // "Input required" with the focus on the box.
    void required(const char* text, forms::TextBox& focus);

    virtual void run_section(int section) = 0;
    void run_report() override { run_section(section_); }

    bool over_button_ = false;

private:
    int section_ = 0;
};

}  // namespace acc::frame
