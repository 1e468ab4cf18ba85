// A field or expression value: text, number, integer, logical, date, date-time or null.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc {

class Value {
public:
    enum class Kind { Null, Text, Number, Integer, Logical, Date, DateTime };

    Value() = default;
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Decimal d) : v_(d) {}
    Value(int i) : v_(static_cast<int64_t>(i)) {}
    Value(int64_t i) : v_(i) {}
    Value(bool b) : v_(b) {}
    Value(Date d) : v_(d) {}
    Value(DateTime t) : v_(t) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool is_null() const { return kind() == Kind::Null; }

    // Typed access; throws std::logic_error naming both kinds on a mismatch.
    const std::string& text() const;
    Decimal number() const;  // Number or Integer
    int64_t integer() const;  // Integer, or a whole Number
    bool logical() const;
    Date date() const;
    DateTime datetime() const;

    // Display form, for messages and diagnostics.
    std::string to_display() const;
    static const char* kind_name(Kind k);

    bool operator==(const Value& o) const = default;

private:
    std::variant<std::monostate, std::string, Decimal, int64_t, bool, Date, DateTime> v_;
};

}  // namespace acc
