// PDF file device: a text document drawn page for page in a fixed-pitch font, so that the
// PDF looks like the text report on screen (one PDF page per text page).
#pragma once

#include <string>

#include "platform/output/document.h"
#include "platform/output/result.h"

namespace acc::output {

OutputResult write_pdf(const TextDocument& doc, const std::string& path);

}  // namespace acc::output
