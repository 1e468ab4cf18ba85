// The program's default print and PDF document layouts, built from one set of building
// blocks (company block, address window, heading fields, line table, tax analysis, totals,
// page footer) so every document type shares them. The layout files shipped in
// src/company/layouts ("<type><code>.json") are these layouts written out; a test keeps the
// two the same. What each layout reads of its record source is in src/company/layouts/README.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/layout/layout.h"

namespace acc::company {

struct DefaultLayout {
    std::string type;  // three-letter layout type, e.g. "SLI"
    std::string code;  // five digits
    std::string desc;  // the layout table's description
    frame::layout::Layout layout;

    // The file name the layout is kept under: "sli00001.json".
    std::string file_name() const;
};

// Every default layout, A4 portrait, in code order.
const std::vector<DefaultLayout>& default_layouts();

// The default layout of a file name ("sli00001.json", any case); null when none is.
const DefaultLayout* find_default_layout(const std::string& file_name);

// The layouts built into the program and addressed by name alone: the receipts
// "sl_receipt01" (basic), "sl_receipt02" (with the company's details), "sl_receipt03" (and
// its logo) and the refund advice "sl_refund01". Their `type` is the name, `code` empty.
// They read the header copy and the customer copy, the company's fields and doc_amount
// (the amount paid, a positive number).
const std::vector<DefaultLayout>& builtin_layouts();
// Null for a name that is none of them.
const DefaultLayout* find_builtin_layout(std::string_view name);

}  // namespace acc::company
