// A list window's Print List sent to the clipboard device: the lines printed from the
// first line equal to `first_line` on, their right blanks trimmed.
//
//   auto lines = acc::testing::printed_to_clipboard(*app, ui, w["cmd_print"], "Date     A/c");
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "frame/report/report_delivery.h"
#include "frame/session.h"
#include "platform/forms/scripted_ui.h"
#include "platform/sys/text.h"

namespace acc::testing {

inline std::vector<std::string> printed_to_clipboard(frame::Session& s, forms::ScriptedUi& ui, forms::Control& print,
                                                     const std::string& first_line) {
    frame::app_get_report_types(s);
    int clip = 0;
    for (int i = 1; i <= s.report.device_top; ++i)
        if (frame::report_device_code(s, i) == frame::device::clipboard) clip = i;
    ui.answer_modal("app_print_select_report", Value(clip));
    s.click(print);
    std::vector<std::string> lines;
    std::stringstream ss(ui.clipboard);
    bool in = false;
    for (std::string r; std::getline(ss, r);) {
        if (!r.empty() && r.back() == '\r') r.pop_back();
        r = text::rtrim(r);
        in = in || r == first_line;
        if (in) lines.push_back(r);
    }
    return lines;
}

}  // namespace acc::testing
