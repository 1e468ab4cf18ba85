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
    // Optional cell formats, same shape as rows (missing entries mean none):
    // "R" right-aligns the cell, "D4" / "D6" show a number with 4 / 6 decimals.
    std::vector<std::vector<std::string>> formats;

    const std::string& format(size_t row, size_t col) const {
        static const std::string none;
        if (row >= formats.size() || col >= formats[row].size()) return none;
        return formats[row][col];
    }
    void set_format(size_t row, size_t col, std::string code) {
        if (formats.size() <= row) formats.resize(row + 1);
        if (formats[row].size() <= col) formats[row].resize(col + 1);
        formats[row][col] = std::move(code);
    }
};

}  // namespace acc::output
