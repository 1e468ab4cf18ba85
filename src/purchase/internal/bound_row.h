// A row struct's fields bound once to its members: the one table both its read from a
// cursor and its assignments for a record go through (pl_rows.cpp, po_rows.cpp).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase::internal {

template <class T>
using Member = std::variant<std::string T::*, Decimal T::*, Date T::*, int T::*>;

template <class T>
struct Bound {
    std::string_view field;
    Member<T> member;
};

template <class T, size_t N>
T read_bound(const db::Cursor& c, const Bound<T> (&fields)[N]) {
    T r;
    for (const Bound<T>& b : fields)
        std::visit(
            [&](auto m) {
                using V = std::remove_reference_t<decltype(r.*m)>;
                if constexpr (std::is_same_v<V, std::string>) r.*m = c.text(b.field);
                else if constexpr (std::is_same_v<V, Decimal>) r.*m = c.number(b.field);
                else if constexpr (std::is_same_v<V, Date>) r.*m = c.date(b.field);
                else r.*m = static_cast<int>(c.integer(b.field));
            },
            b.member);
    return r;
}

template <class T, size_t N>
std::vector<db::Assignment> row_bound(const T& v, const Bound<T> (&fields)[N]) {
    std::vector<db::Assignment> out;
    out.reserve(N);
    for (const Bound<T>& b : fields)
        std::visit(
            [&](auto m) {
                using V = std::remove_cvref_t<decltype(v.*m)>;
                if constexpr (std::is_same_v<V, int>) out.emplace_back(b.field, Value(Decimal(v.*m)));
                else out.emplace_back(b.field, Value(v.*m));
            },
            b.member);
    return out;
}

// The field names of a bound table, in its order (for the scans that read named fields).
template <class T, size_t N>
std::vector<std::string_view> bound_names(const Bound<T> (&fields)[N]) {
    std::vector<std::string_view> out;
    out.reserve(N);
    for (const Bound<T>& b : fields) out.push_back(b.field);
    return out;
}

// A row from the values of its fields, in the bound table's order, as a scan of named
// fields gives them.
template <class T, size_t N>
T read_values(const std::vector<Value>& values, const Bound<T> (&fields)[N]) {
    T r;
    for (size_t i = 0; i < N; ++i) {
        const Value& v = values[i];
        std::visit(
            [&](auto m) {
                using V = std::remove_reference_t<decltype(r.*m)>;
                if (v.is_null()) return;
                if constexpr (std::is_same_v<V, std::string>) r.*m = v.text();
                else if constexpr (std::is_same_v<V, Decimal>) r.*m = v.number();
                else if constexpr (std::is_same_v<V, Date>) r.*m = v.date();
                else r.*m = static_cast<int>(v.number().to_int64());
            },
            fields[i].member);
    }
    return r;
}

}  // namespace acc::purchase::internal
