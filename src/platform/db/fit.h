// Whether values fit the fields of a table, checked as a write checks them: for engine
// calls that refuse, naming the field, before they write anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"

namespace acc::db {

// Makes the value field `f` of the table would store: pads text, rounds numbers to the
// field's decimals; throws err_value_too_wide (naming table, field and value) or
// err_type_mismatch (text that is not UTF-8, a value of another type).
Value coerce(const TableDef& def, const FieldDef& f, const Value& v);
// Refuses text that is not valid UTF-8: DbError(err_type_mismatch) naming table, field
// and byte position.
void check_text(const TableDef& def, const FieldDef& f, std::string_view t);
// Why the table would refuse the values, before anything is written: the message of the
// first value too wide for its field or not of its type (naming table, field and value);
// none when every value fits. An unknown field name throws err_field_unknown.
std::optional<std::string> misfit(const TableDef& def, const std::vector<Assignment>& values);
std::optional<std::string> misfit(std::string_view table, const std::vector<Assignment>& values);
// The same for one value of the field named.
std::optional<std::string> misfit(const TableDef& def, std::string_view name, const Value& v);

}  // namespace acc::db
