// A field or expression value: text, number, integer, logical, date, date-time or null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

    // Makes the value text and gives its string to fill in place: a value that is text
    // already keeps its string (and the room it has), any other becomes empty text. For
    // readers that refill the same values record after record.
    std::string& text_to_fill() {
        if (auto p = std::get_if<std::string>(&v_)) return *p;
        return v_.emplace<std::string>();
    }
    // Sets the value in place, with no value made between.
    void set(Decimal d) { v_ = d; }
    void set(int64_t i) { v_ = i; }
    void set(bool b) { v_ = b; }
    void set(Date d) { v_ = d; }
    void set(DateTime t) { v_ = t; }

    // Display form, for messages and diagnostics.
    std::string to_display() const;
    static const char* kind_name(Kind k);

    bool operator==(const Value& o) const = default;

private:
    std::variant<std::monostate, std::string, Decimal, int64_t, bool, Date, DateTime> v_;
};

// ---- Reading what a control or a field holds, whatever its kind. The one place these
// readings are written (a test holds that no other file defines them).

// How text_of reads a value that is not text.
enum class NonText {
    empty,  // as no text
    shown,  // a number as its plain digits, null as no text, any other kind as to_display
};
// A text value's text; any other kind as `other` says.
std::string text_of(const Value& v, NonText other = NonText::empty);
// A text value's text where it stands (while the value lives); no text for any other kind.
inline std::string_view text_view_of(const Value& v) {
    return v.kind() == Value::Kind::Text ? std::string_view(v.text()) : std::string_view();
}

// How amount_of reads a text value.
enum class AmountText {
    leading,  // the number its leading characters spell, as VAL() reads it (Decimal::val)
    whole,    // the whole text, blanks aside, as a number (Decimal::try_parse); else 0
};
// The amount a value holds: a number's value, a text's number as `text` says, 0 for any
// other kind.
Decimal amount_of(const Value& v, AmountText text = AmountText::leading);
// amount_of to the penny: rounded to 2 places, half away from zero.
Decimal money_of(const Value& v);

}  // namespace acc
