// The texts and figures a user types, checked where an engine call takes them, before
// anything is written: a text that is not valid, holds a control character or is longer
// than its field, a figure wider than its field, each refused in the user's words (the
// input by its caption, the limit; the caller names the line) instead of the table's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/layout.h"
#include "platform/sys/decimal.h"

namespace acc::frame {

// What the user knows an input by, as it reads inside a sentence ("reference",
// "delivery note number"), and the field that stores it; `lines`: the input holds
// lines, so tab and line breaks are kept.
struct Caption {
    std::string_view field;
    std::string_view caption;
    bool lines = false;
};

// Why a typed text is refused, trailing blanks not counted; `limit` in characters, 0 for
// none:
//   "The reference holds a character that is not valid text (character 5)."
//   "The reference can not hold a control character."
//   "The reference can be at most 20 characters long."
std::optional<std::string> typed_text_refusal(std::string_view caption, std::string_view text, size_t limit,
                                              bool lines = false);

// Why a figure does not fit the number field `f` (its width and decimals):
//   "The quantity can be at most 9999999999.99."
//   "The quantity can not be less than -999999999.99."
std::optional<std::string> typed_number_refusal(std::string_view caption, const db::FieldDef& f, const Decimal& v);

// The first refusal of the values a record of `def` is to take, in the order given: a
// value of a field `captions` names in the user's words as above (a text's limit its
// field's width, none for a memo), any other in the table's own (db::misfit).
std::optional<std::string> typed_refusal(const db::TableDef& def, const std::vector<db::Assignment>& values,
                                         const std::vector<Caption>& captions);
std::optional<std::string> typed_refusal(std::string_view table, const std::vector<db::Assignment>& values,
                                         const std::vector<Caption>& captions);

}  // namespace acc::frame
