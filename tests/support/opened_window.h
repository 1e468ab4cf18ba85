// Stands in for a window that the window under test opens by name: it keeps the
// parameters it was opened with, one list per opening.
//
//   registry.add("em_employee_details", [this] { return std::make_unique<OpenedWindow>(log); });
#pragma once

#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace acc::testing {

struct OpenedWindow : forms::Form {
    explicit OpenedWindow(std::vector<std::vector<Value>>& log, std::string name = "opened")
        : Form(std::move(name)), log_(log) {}
    bool Init() override {
        std::vector<Value> p;
        for (size_t n = 1; !param(n).is_null(); ++n) p.push_back(param(n));
        log_.push_back(p);
        return true;
    }
    std::vector<std::vector<Value>>& log_;
};

}  // namespace acc::testing
