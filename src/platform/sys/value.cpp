/*
 * Typed reading of a Value. Each getter tries the variant alternatives it accepts, converts
 * between near kinds where it can, and otherwise ends in mismatch, which throws. The free
 * functions at the end switch on the kind before they call a getter, so a kind they have no
 * reading for gives empty text or zero instead of an exception.
 */
#include "platform/sys/value.h"

#include <stdexcept>

#include "platform/sys/text.h"

namespace acc {
namespace {
// Being noreturn, it lets a getter end on this call without a return value. `want` is the getter's
// own kind, even where the getter accepts a second one.
[[noreturn]] void mismatch(Value::Kind want, Value::Kind have) {
    throw std::logic_error(std::string("value is ") + Value::kind_name(have) + ", not " +
                           Value::kind_name(want));
}
}  // namespace

const char* Value::kind_name(Kind k) {
    switch (k) {
    case Kind::Null: return "null";
    case Kind::Text: return "text";
    case Kind::Number: return "number";
    case Kind::Integer: return "integer";
    case Kind::Logical: return "logical";
    case Kind::Date: return "date";
    case Kind::DateTime: return "date-time";
    }
    return "?";
}

// The reference points into the variant, so it is good only until the value changes kind or is
// destroyed.
const std::string& Value::text() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    mismatch(Kind::Text, kind());
}

Decimal Value::number() const {
    if (auto p = std::get_if<Decimal>(&v_)) return *p;
    if (auto p = std::get_if<int64_t>(&v_)) return Decimal(static_cast<long long>(*p));
    mismatch(Kind::Number, kind());
}

int64_t Value::integer() const {
    if (auto p = std::get_if<int64_t>(&v_)) return *p;
    if (auto p = std::get_if<Decimal>(&v_)) {
        // A Number passes only if dropping its fraction changes nothing: 3.00 gives 3, while 3.5
        // throws instead of being cut to 3.
        if (p->trunc() == *p) return p->to_int64();
        throw std::logic_error("value " + p->to_string() + " is not a whole number");
    }
    mismatch(Kind::Integer, kind());
}

bool Value::logical() const {
    if (auto p = std::get_if<bool>(&v_)) return *p;
    mismatch(Kind::Logical, kind());
}

Date Value::date() const {
    if (auto p = std::get_if<Date>(&v_)) return *p;
    // The time part is dropped.
    if (auto p = std::get_if<DateTime>(&v_)) return p->date();
    mismatch(Kind::Date, kind());
}

DateTime Value::datetime() const {
    if (auto p = std::get_if<DateTime>(&v_)) return *p;
    if (auto p = std::get_if<Date>(&v_)) return DateTime(*p, 0);
    mismatch(Kind::DateTime, kind());
}

std::string Value::to_display() const {
    switch (kind()) {
    case Kind::Null: return "(null)";
    case Kind::Text: return "\"" + text() + "\"";
    case Kind::Number: return number().to_string();
    case Kind::Integer: return std::to_string(integer());
    case Kind::Logical: return logical() ? ".T." : ".F.";
    case Kind::Date: return date().blank() ? "{ / / }" : date().dtos();
    case Kind::DateTime: return datetime().ttos();
    }
    return "";
}

std::string text_of(const Value& v, NonText other) {
    switch (v.kind()) {
    case Value::Kind::Text: return v.text();
    // Null is taken before the default, so it never comes out as "(null)", even with `shown`.
    case Value::Kind::Null: return std::string();
    case Value::Kind::Number:
    case Value::Kind::Integer: return other == NonText::shown ? v.number().to_string() : std::string();
    default: return other == NonText::shown ? v.to_display() : std::string();
    }
}

Decimal amount_of(const Value& v, AmountText text) {
    switch (v.kind()) {
    case Value::Kind::Number:
    case Value::Kind::Integer: return v.number();
    case Value::Kind::Text:
        // For "12 units", `leading` gives 12 and `whole` gives 0; a 0 from `whole` may therefore
        // mean unreadable text.
        return text == AmountText::leading ? Decimal::val(v.text())
                                           : Decimal::try_parse(text::trim(v.text())).value_or(Decimal(0));
    default: return Decimal(0);
    }
}

// Text is read by its leading number, the default: "2.345 each" gives 2.35.
Decimal money_of(const Value& v) { return amount_of(v).round(2); }

}  // namespace acc
