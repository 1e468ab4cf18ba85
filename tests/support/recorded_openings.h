// Stands in for windows that the window under test opens by name, recording each opening
// as one text, "name|first|second..." (texts trimmed, other values as displayed); the
// stand-in does not stay open.
//
//   acc::testing::record_openings(registry, opened, {"pl_report_daybook"});
//   EXPECT_EQ(opened.back(), "pl_report_daybook|20241201|20241231|1||1");
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"

namespace acc::testing {

struct RecordedOpening : forms::Form {
    RecordedOpening(std::vector<std::string>& log, std::string n) : Form(std::move(n)), log_(log) {}
    bool Init() override {
        std::string call = name();
        for (size_t k = 1; !param(k).is_null(); ++k)
            call += "|" + text::trim(param(k).kind() == Value::Kind::Text ? param(k).text() : param(k).to_display());
        log_.push_back(call);
        return false;
    }
    std::vector<std::string>& log_;
};

inline void record_openings(forms::Registry& registry, std::vector<std::string>& log,
                            std::initializer_list<const char*> names) {
    for (const char* n : names)
        registry.add(n, [&log, n] { return std::make_unique<RecordedOpening>(log, n); });
}

}  // namespace acc::testing
