// What the output devices are given: a paged text document (fixed-pitch lines, as the
// text report engine lays them out), the same handed over a page at a time, or a sheet
// of cells.
#pragma once

#include <cstddef>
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

// A text document a page at a time, for a device that draws each page as it comes and
// so never holds more than one: what the layout needs (the widest line and the longest
// page of the whole document) is known before the first page.
//
//   output::TextPage page;
//   while (pages.next(page)) draw(page);
class TextPages {
public:
    virtual ~TextPages() = default;
    // The next page into `page`; false after the last.
    virtual bool next(TextPage& page) = 0;

    std::string title;
    int width = 80;        // characters of the widest line (at least the width laid out for)
    size_t rows = 1;       // lines of the longest page (at least 1)
    bool landscape = false;
};

// The pages of a document held whole.
class DocumentPages : public TextPages {
public:
    explicit DocumentPages(const TextDocument& doc);
    bool next(TextPage& page) override;

private:
    const TextDocument& doc_;
    size_t at_ = 0;
};

// The pages that are left, gathered into one document.
TextDocument whole_document(TextPages& pages);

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
