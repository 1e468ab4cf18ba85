// What the purchase enquiry lists share: the dates of their From and To fields, the
// check of an inverted range and its message, the presets of slot 92 and the department
// look-up.
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::purchase {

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
