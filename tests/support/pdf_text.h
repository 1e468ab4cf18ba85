// The text of a PDF file, read back with pdftotext (poppler-utils) in layout mode, with runs
// of blanks squeezed to one (the extraction may widen them). Tests check a document's
// words and where they fall by page.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace acc::test {

inline bool have_pdftotext() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// Pages first to last (1-based); 0 and 0: every page. Pages are separated by form feeds.
// Nothing when pdftotext fails.
inline std::optional<std::string> pdf_text(const std::string& pdf, int first = 0, int last = 0) {
    std::string txt = pdf + ".txt";
    std::string pages = first > 0 ? " -f " + std::to_string(first) + " -l " + std::to_string(last) : "";
    if (std::system(("pdftotext -layout" + pages + " '" + pdf + "' '" + txt + "' 2>/dev/null").c_str()) != 0) return std::nullopt;
    std::FILE* f = std::fopen(txt.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    std::remove(txt.c_str());
    std::string squeezed;
    for (char ch : text)
        if (!(ch == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += ch;
    return squeezed;
}

}  // namespace acc::test
