// What the output devices are given: a paged text document (fixed-pitch lines, as the
// text report engine lays them out) or a sheet of cells.
#pragma once

#include <string>
#include <vector>

#include "platform/sys/value.h"

namespace acc::output {

struct TextPage {
    std::vector<std::string> lines;  // UTF-8, laid out by character count
};

struct TextDocument {
    std::string title;
    std::vector<TextPage> pages;
    int width = 80;          // characters per line the report was laid out for
    bool landscape = false;
};

struct Sheet {
    std::string name = "Sheet1";
    std::vector<std::vector<Value>> rows;  // text, numbers (exact) and dates
};

}  // namespace acc::output
