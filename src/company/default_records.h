// The last step of a new company's creation: its document layouts adapted to the
// country's paper, the default print, PDF and HTML layout of every document type chosen
// into the settings slots, and the records every new company starts with (the cash
// customer and cash supplier, the payroll additions and deductions, the payroll tax
// bands, a monthly payroll, two vehicle types and the do-not-e-mail list).
//
//   company::CreateInput in;
//   in.layouts_and_records = company::default_layouts_and_records;
//
// Document layouts are print and PDF layouts in the layout format of frame/layout, named
// "<type><code>.json" by the three-letter layout type and the five-digit code (the key's
// fourth letter is "P"), and HTML templates (".html") whose first line names them:
//   <!-- layout SLIH 00014 Plain invoice -->
// the key (module, document letter, "H" HTML), the 5-digit code and the description. A
// shipped print layout is described as in default_layouts.h, any other by its title. The
// system folder's "layouts" folder and its table `sys_dl` hold the system's defaults, which
// the creation copies into the company; `install_system_layouts` puts them there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/tables.h"
#include "frame/procs/data_access.h"

namespace acc::frame {
class Session;
}

namespace acc::company {

// What the first line of a layout file says of it.
struct LayoutHeader {
    std::string key;   // e.g. "SLIP"
    std::string code;  // 5 digits
    std::string desc;
};
// None when the text does not start with a layout line.
std::optional<LayoutHeader> parse_layout_header(std::string_view text);
// What a layout file is: an HTML template by its first line, a print layout by its name
// (and only when it reads as a layout); none for any other file.
std::optional<LayoutHeader> layout_file_header(const std::string& path);

// Declares the system's layout table `sys_dl` (as the company's `ac_dl`) when nobody did.
using data::declare_layout_tables;

// Copies the layout files of `source_folder` into the system folder's "layouts" folder
// (replacing files of the same name) and adds to `sys_dl` a row for each code it does
// not hold yet. Returns the number of files copied.
int install_system_layouts(frame::Session& s, const std::string& source_folder);

// The whole step, with `ac_st` and `nl_ac` of the new company open in the caller's
// data session; reads the session's country, currency, layouts folder and user.
void default_layouts_and_records(frame::Ctx c);

// Its parts, in the order the step runs them.
// Letter paper (portrait) for every print layout of the folder set to A4; returns how many
// changed. Other paper sizes, and files that are not layouts, are left as they are.
int north_american_paper(const std::string& layout_folder);
// The default layouts of `ac_dl` into the settings slots (print, PDF, HTML).
void choose_default_layouts(frame::Ctx c);
// The default records of every module.
void write_default_records(frame::Ctx c);

}  // namespace acc::company
