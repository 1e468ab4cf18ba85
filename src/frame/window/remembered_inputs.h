// Inputs that offer what was typed into inputs of their kind before (the remembered
// entries of frame/procs/remembered.h), for a user who has autocomplete on for the kind:
// row `kind` of the user's autocomplete settings (`Session::user.autocomp`), column 1
// the mode (0 off), column 2 the kind's source key.
#pragma once

#include <functional>
#include <string>

#include "frame/window/window.h"
#include "platform/forms/control.h"

namespace acc::frame {

// The source key of an input kind for the signed-in user followed by `suffix`: the key of
// the user's settings, or "K" and the kind's two digits when they give none.
std::string remembered_source(const Session& s, int kind, const std::string& suffix = {});

// Binds the input to the remembered entries of its kind. When it gets the focus (after
// its own GotFocus) and the kind's mode is on, its suggestions become the entries kept
// under the kind's source key followed by `suffix()` (a customer's internal code, so
// that each customer has its own list); when it is left with a value the user changed
// there, that passed its check (after its own LostFocus) and that `accepted` takes (a
// code that was found, say; none given: any value), that value is remembered there. With the mode off it
// offers nothing and remembers nothing.
// `active` (none given: always) switches the binding off while it is false: the box then
// offers and keeps nothing (a window setting that chooses another help while typing).
void remember_entries(Window& w, forms::TextBox& box, int kind, std::function<std::string()> suffix = {},
                      std::function<bool()> accepted = {}, std::function<bool()> active = {});

// As remember_entries, with the entries kept under `prefix()` (a customer's internal
// code) followed by the kind's source key, for the inputs whose lists are keyed that way
// round.
void remember_entries_after(Window& w, forms::TextBox& box, int kind, std::function<std::string()> prefix,
                            std::function<bool()> accepted = {});

// Whether the signed-in user has the remembered entries of the kind on.
bool remembered_kind_on(const Session& s, int kind);

// For an entry a window puts in a box itself (a stock item picked for a line): kept under
// the kind's key followed by `suffix` when the kind is on for the user and no entry kept
// there begins with `start` (the item's code) yet.
void remember_picked(Window& w, int kind, const std::string& suffix, const std::string& start, const std::string& entry);

}  // namespace acc::frame
