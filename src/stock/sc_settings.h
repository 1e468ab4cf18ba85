// The stock settings (company settings slots 151 to 174) as the settings window edits
// them: read once when the window opens, and written at OK under locks of just the
// slots written, refused whole when another session changed one of those fields
// meanwhile (nominal/nl_settings_store.h). The counters of the slots (151, 156 and 160
// st_num), the band names and every field the window does not edit are never written.
// The next delivery note number is written only when the user changed it, and never
// below the number the delivery notes have reached.
#pragma once

#include <array>
#include <string>

#include "frame/procs/settings.h"
#include "frame/book.h"
#include "frame/result.h"
#include "nominal/nl_settings_store.h"

namespace acc::stock {

using frame::Book;

struct StockSettings {
    std::string solvent_unit, weight_unit;             // 151, 152 st_str
    std::string sales_analysis;                        // 153 st_str
    int reservation_days = 1;                          // 153 st_num
    std::string pdf_folder;                            // 153 st_mem
    std::string purchase_analysis;                     // 154 st_str
    int64_t next_delivery_note = 1;                    // 154 st_num
    std::string html_folder;                           // 154 st_mem
    std::string images_folder;                         // 155 st_str
    int cost_method = 1;                               // 155 st_num
    std::string default_unit;                          // 156 st_str
    std::string adjustments_account;                   // 157 st_str, as the visible code
    bool update_supplier_records = false;              // 157 st_num
    std::string sales_discount;                        // 158 st_str
    int commission_type = 1;                           // 158 st_num
    std::string purchase_discount;                     // 159 st_str
    Decimal commission;                                // 159 st_num
    std::string stock_account;                         // 160 st_str, as the visible code
    std::string goods_tax, services_tax;               // 161 st_str: each a number as typed, or empty
    int quote_days = 1;                                // 161 st_num
    std::string retail_includes_tax = "N";             // 162 st_str
    int code_size = 20;                                // 162 st_num
    int print_layout = 0;                              // 163 st_num (dl_code)
    std::string surcharge_analysis;                    // 164 st_str
    int surcharge_tax = 0;                             // 164 st_num
    std::string opening_reason;                        // 165 st_str
    std::string convert_supersessions = "N";           // 166 st_str
    std::array<int, 8> list_dates{};                   // 167 st_str: From/To preset of four lists
    int html_layout = 0;                               // 167 st_num
    std::string bar_code_input = "Y";                  // 168 st_str
    int short_stock_action = 1;                        // 168 st_num
    std::array<bool, 3> mandatory{};                   // 169 st_str: description, commodity code, our price
    int pdf_layout = 0;                                // 169 st_num
    int low_stock = 1;                                 // 171 st_num
    int adjustment_authorisation = 1;                  // 172 st_num
    std::string stock_take_reason;                     // 173 st_str
    int stock_take_method = 3;                         // 173 st_num
    std::string bar_code_layout;                       // 174 st_str
    int supersession_action = 1;                       // 174 st_num
};

// The fields the window reads and writes.
const std::vector<data::SettingSlot>& stock_settings_fields();

// The settings as stored (`loaded` receives the fields as read, for the save).
StockSettings load_stock_settings(const Book& c, frame::SlotValues& loaded);

// The 16 characters of the list presets (each right-aligned in 2; 0 taken as From 11 /
// To 1, the save's defaults).
std::string list_dates_text(const std::array<int, 8>& presets);

// Writes the settings. Refused, with nothing written, when a slot is held, another
// session changed a field since `loaded`, or a changed next delivery note number lies
// below the stored one.
frame::Result<bool> save_stock_settings(const Book& c, const frame::SlotValues& loaded, const StockSettings& s);

// Re-points the stock item images (ac_im type "I") that used the old folder, or no
// folder, to the new one; a record another session holds keeps its path (one try each).
// No file moves. Returns the number of records re-pointed.
int repoint_stock_images(const Book& c, const std::string& old_folder, const std::string& new_folder);

}  // namespace acc::stock
