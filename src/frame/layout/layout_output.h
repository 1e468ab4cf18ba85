// The document output operations callers use with a layout: `check_report` and
// `output_report_form_to_pdf`. A layout is named by its path without extension (the file
// is that path + ".json"); it is filled from a record source by the layout engine and drawn
// by the PDF maker the program plugs in (`plug_layout_devices`, as app/main.cpp does with
// the Qt front end's `acc::qt::layout_devices()`).
#pragma once

#include <functional>
#include <string>

#include "frame/layout/layout_fill.h"
#include "frame/result.h"
#include "platform/output/result.h"

namespace acc::frame {
class Session;
}

namespace acc::frame::layout {

using LayoutPdfWriter =
    std::function<output::OutputResult(const output::DrawnDocument& doc, const std::string& path)>;

// The devices that draw filled layouts.
struct LayoutDevices {
    LayoutPdfWriter write_pdf;
};

void plug_layout_devices(Session& s, LayoutDevices devices);

// The layout file of a layout path.
std::string layout_file(const std::string& layout);

// True when the layout file exists and reads as a layout.
bool check_report(const std::string& layout);

// Fills the layout from the source and writes it as a PDF. With `ask` the user picks the
// file, starting in `path` (a folder); else `path` is the file; an empty path also asks,
// with no start folder. Refused (with the reason) when the layout cannot be read, no PDF
// maker is plugged in, the user cancels or the file cannot be written; the PDF exists when
// it answers true.
Result<std::string> output_report_form_to_pdf(Session& s, const std::string& layout,
                                              const RecordSource& src, const std::string& path = {},
                                              bool ask = false);

}  // namespace acc::frame::layout
