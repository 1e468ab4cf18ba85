// The number the output chooser lists a report device under, as a user picking it
// would answer the chooser.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/report/report_delivery.h"
#include "frame/session.h"

namespace acc::testing {

inline int report_device_number(frame::Session& s, const std::string& code) {
    frame::app_get_report_types(s);
    for (int i = 1; i <= s.report.device_top; ++i)
        if (frame::report_device_code(s, i) == code) return i;
    ADD_FAILURE() << "no device " << code;
    return 0;
}

}  // namespace acc::testing
