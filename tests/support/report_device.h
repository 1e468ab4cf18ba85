// The number the output chooser lists a report device under, as a user picking it
// would answer the chooser.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/report/report_delivery.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::testing {

inline int report_device_number(frame::Session& s, const std::string& code) {
    frame::app_get_report_types(s);
    for (int i = 1; i <= s.report.device_top; ++i)
        if (frame::report_device_code(s, i) == code) return i;
    ADD_FAILURE() << "no device " << code;
    return 0;
}

// A text report as the clipboard holds it, line by line, trailing blanks removed; a page
// break as a line "\f".
inline std::vector<std::string> report_lines(const std::string& clipboard) {
    std::vector<std::string> v;
    std::string line;
    for (char ch : clipboard) {
        if (ch == '\r') continue;
        if (ch == '\n' || ch == '\f') {
            if (ch == '\n' || !line.empty()) v.push_back(text::rtrim(line));
            line.clear();
            if (ch == '\f') v.push_back("\f");
        } else {
            line += ch;
        }
    }
    if (!line.empty()) v.push_back(text::rtrim(line));
    return v;
}

}  // namespace acc::testing
