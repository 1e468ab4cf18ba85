// The text of a PDF file, read back with pdftotext (poppler-utils) in layout mode, with runs
// of blanks squeezed to one (the extraction may widen them). Tests check a document's
// words and where they fall by page; `pdf_words` gives each word's box on a page.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// The same with the "fi" ligature the extraction may give spelt out; empty when pdftotext
// fails.
inline std::string pdf_words_text(const std::string& pdf) {
    std::string text = pdf_text(pdf).value_or("");
    for (size_t at; (at = text.find("\xEF\xAC\x81")) != std::string::npos;) text.replace(at, 3, "fi");
    return text;
}

// The words of one page with their boxes in points from the page's top left corner, as
// pdftotext -bbox gives them: where each word is drawn (also a word that is cut off).
struct PdfWord {
    std::string text;
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};
inline std::vector<PdfWord> pdf_words(const std::string& pdf, int page) {
    std::vector<PdfWord> words;
    std::string html = pdf + ".bbox.html";
    std::string cmd = "pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf +
                      "' '" + html + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return words;
    std::FILE* f = std::fopen(html.c_str(), "rb");
    if (!f) return words;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        PdfWord w;
        char text[2048];
        if (std::sscanf(line, " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%2047[^<]", &w.x_min,
                        &w.y_min, &w.x_max, &w.y_max, text) == 5) {
            w.text = text;
            words.push_back(w);
        }
    }
    std::fclose(f);
    std::remove(html.c_str());
    return words;
}

// How often the word occurs in the text.
inline int occurrences(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

}  // namespace acc::test
