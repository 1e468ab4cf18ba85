// The devices that draw pages: PDF files and printers. They draw with Qt, so they live
// with the Qt front end (platform/qt/qt_output.h, library acc_output_qt) and the rest of
// the system is handed them as this pair; a program or test without them plugs its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/output/document.h"
#include "platform/output/printer.h"
#include "platform/output/result.h"

namespace acc::output {

// Writes a text document as a PDF file, one PDF page per text page, each page written as
// it comes (the page tree and cross-reference table at the end).
using PdfWriter = std::function<OutputResult(TextPages& pages, const std::string& path)>;

struct PagedDevices {
    PdfWriter write_pdf;
    std::shared_ptr<PrintService> printers;
};

}  // namespace acc::output
