// Opens a menu row of a popup as the menu opens it when a user chooses the bar: a window
// by name or a layout through doform, with the row's parameters.
//
//   forms::Form* f = acc::testing::open_menu_row(*app, frame::menu::stockcontr_full, "Stock Items");
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "frame/menu/main_menu.h"
#include "frame/session.h"

namespace acc::testing {

inline forms::Form* open_menu_row(frame::Session& s, const std::vector<frame::MenuRow>& popup, std::string_view caption) {
    const auto row = std::find_if(popup.begin(), popup.end(), [&](const auto& r) { return r.caption == caption; });
    EXPECT_NE(row, popup.end()) << caption;
    if (row == popup.end()) return nullptr;
    std::vector<Value> params;
    for (std::string_view p : row->params) params.emplace_back(std::string(p));
    return row->act == frame::MenuAct::Layout ? s.doform(row->target, params) : s.open(std::string(row->target), params);
}

}  // namespace acc::testing
