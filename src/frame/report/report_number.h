// An amount appended to a list row through a display mask, for rows made of many amounts.
#pragma once

#include <string>
#include <string_view>

#include "frame/number_formats.h"
#include "platform/sys/decimal.h"

namespace acc::frame {

// Appends `v` through `mask` as report_format shows it, right-aligned at the mask's width
// (text::pad_left), straight into `out`.
void append_number(std::string& out, const NumberFormats& formats, const Decimal& v, std::string_view mask);

}  // namespace acc::frame
