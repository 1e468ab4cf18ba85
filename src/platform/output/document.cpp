// Text documents a page at a time.
#include "platform/output/document.h"

#include <algorithm>

#include "platform/sys/text.h"

namespace acc::output {

// Hands out a stored document page by page and gathers such a stream back into a document. The
// constructor measures all pages, so width and rows are final before the first next(). The
// document is held by reference and must outlive this object.
DocumentPages::DocumentPages(const TextDocument& doc) : doc_(doc) {
    title = doc.title;
    landscape = doc.landscape;
    // Raised to 1 before the cast, as a negative width would become a huge size_t.
    size_t columns = static_cast<size_t>(std::max(doc.width, 1));
    for (const TextPage& p : doc.pages) {
        rows = std::max(rows, p.lines.size());
        for (const std::string& l : p.lines) columns = std::max(columns, text::length(l));
    }
    width = static_cast<int>(columns);
}

bool DocumentPages::next(TextPage& page) {
    if (at_ >= doc_.pages.size()) return false;
    page = doc_.pages[at_++];
    return true;
}

TextDocument whole_document(TextPages& pages) {
    TextDocument d;
    d.title = pages.title;
    d.width = pages.width;
    d.landscape = pages.landscape;
    for (TextPage p; pages.next(p);) d.pages.push_back(std::move(p));
    return d;
}

}  // namespace acc::output
