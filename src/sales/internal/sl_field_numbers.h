// Records made from assignment lists whose fields are found by number: a list written
// again and again (the save's header, lines and tax rows) keeps the numbers its names had
// in the layout, and each name is checked against the field it was found at last time
// before the layout's names are searched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/error.h"

namespace acc::sales::detail {

// The layout numbers of one assignment list's fields, by place in the list.
class FieldNumbers {
public:
    // The number of the field `name`, the list's n-th; -1 when the layout has none.
    int at(const db::TableDef& def, size_t n, std::string_view name) {
        if (n >= last_.size()) last_.resize(n + 1, -1);
        int& i = last_[n];
        // The field found last time, when it is still the one named.
        if (i < 0 || static_cast<size_t>(i) >= def.fields.size() || def.fields[static_cast<size_t>(i)].name != name)
            i = def.field_index(name);
        return i;
    }

private:
    std::vector<int> last_;
};

// The record `t.append(values)` writes: the fields named get their values made to fit,
// the others their blank value; a name the layout lacks is refused as append refuses it.
inline std::vector<Value> record_of(const db::Cursor& t, FieldNumbers& numbers,
                                    const std::vector<db::Assignment>& values) {
    // A value made to fit is never null: null marks a field not named.
    const db::TableDef& def = t.def();
    std::vector<Value> row(def.fields.size());
    for (size_t n = 0; n < values.size(); ++n) {
        const auto& [name, v] = values[n];
        const int i = numbers.at(def, n, name);
        if (i < 0) throw db::DbError(db::err_field_unknown, "Variable '" + std::string(name) + "' is not found in " + def.code);
        const auto k = static_cast<size_t>(i);
        row[k] = t.coerce(def.fields[k], v);
    }
    for (size_t k = 0; k < row.size(); ++k)
        if (row[k].is_null()) row[k] = def.fields[k].blank_value();
    return row;
}

// The field numbers of the save's lists, kept per connection.
struct SaveFieldNumbers {
    FieldNumbers header, line, tax;
};

}  // namespace acc::sales::detail
