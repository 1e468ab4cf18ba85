// Bar code labels: a label set-up (ac_cd type "b": labels across, label height and the
// part of it kept free, the two text lines, the bar code kind and bar width), the label
// rows laid out for the layout engine (one record per row of labels, columns bc_sku n,
// bc_desc n and bc_bcode n for each position), the height of the bar code image, and the
// label layout's file "BC-" + the set-up code in the company's layouts folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/layout/layout_fill.h"
#include "frame/result.h"
#include "platform/sys/barcode.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

using frame::Book;

struct LabelSetup {
    std::string code, desc;
    int across = 1;            // cd_rate1: labels side by side, 1 to 6
    Decimal height, kept_free;  // cd_rate3, cd_rate
    bool line1 = false, line2 = false;  // cd_rate4, cd_rate5
    int kind = 1;              // cd_rate9: row of the bar code kinds
    Decimal bar_width;         // cd_amount
};

// The set-up of a code; none when there is no "b" code of that name.
std::optional<LabelSetup> sc_label_setup(const Book& c, std::string_view code);

// The bar code kinds by row number (1-based): the generator's symbology of a row; rows
// outside the table take Code 128.
sys::Symbology barcode_kind(int row);
// The number of bar code kinds and the name of a row, as the set-up window offers them.
int barcode_kind_count();
std::string barcode_kind_name(int row);

// The image height in pixels: (height - kept free) x 390, less the character height in
// pixels x 104 for each text line the label has, divided by 104 (whole pixels).
int sc_label_image_height(const LabelSetup& s, int char_height);

struct LabelEntry {
    std::string bcode, sku, desc;  // the text to encode (30), the stock code (20), the description (45)
};

// The label entries of items (internal code, quantity): one label per row, encoding the
// item's bar code, or its stock code when it has none.
std::vector<LabelEntry> sc_label_entries(const Book& c, const std::vector<std::string>& items);

// The label rows: entries taken in order into positions 1 to `across` of each record.
std::vector<frame::layout::Record> sc_label_records(const std::vector<LabelEntry>& entries, int across);

// The label layout of a set-up code, inside the layouts folder: refused for a code holding
// a path character or a set-up whose labels across lie outside 1 to 6.
frame::Result<std::string> sc_label_layout(const frame::CompanyContext& co, const LabelSetup& s);

// A label set-up as its window keeps it: what the labels print by and the further
// geometry of the sheet, in millimetres.
struct LabelSheet {
    LabelSetup setup;
    Decimal width, top, left, gap;  // cd_rate2 label width, cd_rate6 top margin, cd_rate7 left margin, cd_rate8 gap
};
std::optional<LabelSheet> sc_label_sheet(const Book& c, std::string_view code);

// Why a set-up can not be stored as it stands (labels across outside 1 to 6, a height of
// 0 or below, a free part not below the height or below 0, a negative width, margin or
// gap, a code no layout file can be named by), or nothing.
std::optional<std::string> label_sheet_fault(const LabelSheet& s);
// Appends a new set-up (created stamp) or writes an existing one (edited stamp) in one
// transaction. A set-up whose layout file is missing gets a copy of the default set-up's
// layout (slot 174) in the layouts folder once the record is written, so it prints.
frame::Result<bool> save_label_sheet(const Book& c, const LabelSheet& s, bool is_new);
// Deletes a set-up; refused for the company's default set-up. Its layout file stays.
frame::Result<bool> delete_label_sheet(const Book& c, const std::string& code);

}  // namespace acc::stock
