// What the purchase windows share: the typed text of a box, the lines Clipboard copies, the web address test; and for the enquiry lists
// the dates of their From and To fields, the check of an inverted range and its message,
// the presets of slot 92 and the department look-up.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/window/window.h"

namespace acc::purchase {

// The text a box holds, trimmed.
std::string boxed(const forms::TextBox& b);
// The non-empty boxes trimmed, each followed by a carriage return: a name and address
// as Clipboard puts it.
std::string clip_lines(std::initializer_list<const forms::TextBox*> boxes);
// Begins a list's sheet: the supplier's code and name, an empty row and the titles of the
// columns from A on.
void spreadsheet_heading(frame::Session& s, const std::string& accno, const std::string& name,
                         std::initializer_list<const char*> titles);
// A web address the View buttons open: one word with a dot in it.
bool valid_web(std::string_view address);
// The date a field holds (blank when it holds none).
Date date_of(const forms::TextBox& t);
// Both dates given and To before From.
bool dates_inverted(const forms::TextBox& from, const forms::TextBox& to);
void tell_inverted_dates(frame::Session& s);
// The presets of pl_list_date_from_to at `pair` (0 the transaction list, 2 the proformas).
void set_list_dates(frame::Session& s, forms::TextBox& from, forms::TextBox& to, int pair);
// An empty code, or a department of the code table.
bool department_known(db::DataSession& ds, const std::string& code);

}  // namespace acc::purchase
