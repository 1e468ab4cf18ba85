// The purchase order settings (company settings slots 57 to 95, shared record by record
// with the purchase ledger settings) as their readers take them, with the readers' rules:
// a cost method of 0 or below reads LIST (4), a numbering moment below 2 reads 1, the
// flags of slots 79, 86 and 95 read anything but "Y" as no, and slot 92 any non-zero
// number as yes. Read each time they are wanted; no process-wide copy is kept.
//
// The save writes the fields of the order settings only, under locks of just their
// slots, refused whole when another session changed one of them since `loaded`: of slot
// 74's text only positions 11 to 15 (the HTML layout) change. The order number counter
// (slot 62) is aside: written only when the user changed it, and a number already an
// order's code on file by then becomes one above the highest code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/procs/settings.h"
#include "frame/result.h"

namespace acc::purchase {

using frame::Book;

struct PoSettings {
    std::string pdf_folder;                  // 57 st_mem
    std::string html_folder;                 // 58 st_mem
    bool extra_lines = false;                // 61 st_num: 1 yes
    int64_t next_order = 1;                  // 62 st_num (the counter)
    std::string message;                     // 62 st_mem
    int print_layout = 0;                    // 63 st_num (dl_code's number; 0 none)
    std::string delivery_address;            // 63 st_mem
    int quantity_decimals = 0;               // 64 st_num
    int number_taken = 1;                    // 73 st_num: 1 at opening, 2 at the first save
    bool edit_after_creation = false;        // 73 st_str "Y"
    int pdf_layout = 0;                      // 74 st_num
    std::string html_layout;                 // 74 st_str positions 11-15 (dl_code; blank none)
    int cost_method = 4;                     // 75 st_num: 1 FIFO .. 5 LAST
    int sell_decimals = 4;                   // 76 st_num
    int cost_decimals = 4;                   // 77 st_num
    bool delete_on_order = false;            // 79 st_str "Y"
    int retail_update = 2;                   // 85 st_num: 1 never, 2 when higher, 3 always
    bool last_cost = true;                   // 86 st_str "Y"
    std::string default_output;              // 91 st_str: a device code, or empty
    bool supplier_part_line = true;          // 92 st_num
    bool cost_override = false;              // 95 st_str "Y"

    // The letter the supplier cost routine is handed for slot 86.
    std::string last_cost_letter() const { return last_cost ? "Y" : "N"; }
};

// The fields the settings read and write (the counter included).
const std::vector<data::SettingSlot>& po_settings_fields();
// The settings as their readers take them (`loaded`: the fields as read, for the save).
PoSettings po_settings_from(const frame::SlotValues& loaded);
PoSettings load_po_settings(const Book& c, frame::SlotValues& loaded);
PoSettings load_po_settings(const Book& c);
frame::Result<bool> save_po_settings(const Book& c, const frame::SlotValues& loaded, const PoSettings& s);

// A purchase order layout of ac_dl (dl_type1 "PO", dl_type2 "O").
struct PoLayout {
    std::string code, desc;  // dl_code (5 digits), dl_desc
    bool html = false;       // dl_type3 "H"
    bool operator==(const PoLayout&) const = default;
};
// The company's purchase order layouts, in description order.
std::vector<PoLayout> po_layouts(const Book& c);
// The report-form layout of a print or PDF setting: its number as five digits, else (0,
// or no such layout) the first report-form layout by description; nothing when the
// company has none.
std::optional<PoLayout> po_report_layout(const std::vector<PoLayout>& layouts, int setting);
// The HTML layout of the HTML setting, else the first HTML layout by description.
std::optional<PoLayout> po_html_layout(const std::vector<PoLayout>& layouts, std::string_view setting);

}  // namespace acc::purchase
