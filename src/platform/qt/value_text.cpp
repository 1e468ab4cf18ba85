// Value <-> text for the renderer's text boxes and grid cells.
#include "platform/qt/value_text.h"

#include <charconv>
#include <string>

namespace acc::qt {

namespace {

// Strips blanks at the end only, from its own copy; leading blanks and other white space stay, and
// text of blanks alone becomes empty.
std::string trim_right(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string trim(const QString& s) { return s.trimmed().toStdString(); }

// "HH:MM" or "HH:MM:SS" as seconds of the day.
std::optional<int> parse_time(const std::string& s) {
    int parts[3] = {0, 0, 0};
    int n = 0;
    const char* p = s.data();
    const char* end = p + s.size();
    // Each turn reads one number and steps over the colon after it. A fourth part is left unread,
    // so p stops short of end and the text is refused below.
    while (p < end && n < 3) {
        auto [next, ec] = std::from_chars(p, end, parts[n]);
        if (ec != std::errc() || next == p) return std::nullopt;
        ++n;
        p = next;
        if (p < end) {
            if (*p != ':') return std::nullopt;
            ++p;
        }
    }
    // Seconds may be missing but minutes may not: "08:30" gives n = 2 and 30600, while "8" is
    // refused.
    if (p != end || n < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

}  // namespace

QString display_text(const Value& v, const DateFormat& f) {
    switch (v.kind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Text: return QString::fromStdString(trim_right(v.text()));
    case Value::Kind::Number: return QString::fromStdString(v.number().to_string());
    case Value::Kind::Integer: return QString::number(static_cast<qlonglong>(v.integer()));
    case Value::Kind::Logical: return v.logical() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Value::Kind::Date: return v.date().blank() ? QString() : QString::fromStdString(v.date().dtoc(f));
    case Value::Kind::DateTime: {
        const DateTime& t = v.datetime();
        if (t.blank()) return {};
        // The single blank between date and time is also where parse_typed splits them.
        return QString::fromStdString(t.date().dtoc(f) + " " + t.time_text());
    }
    }
    return {};
}

// `current` supplies the kind and, for a number, the scale; its value plays no part in the result.
std::optional<Value> parse_typed(const QString& typed, const Value& current, const DateFormat& f) {
    switch (current.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Text:
        // Text is kept exactly as typed, blanks included, and a null value turns into text even
        // when nothing was typed.
        return Value(typed.toStdString());
    case Value::Kind::Integer: {
        std::string s = trim(typed);
        if (s.empty()) return Value(0);
        int64_t n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole text must be consumed: "12" stays an integer, but "12.5" stops at the point
        // and is tried as a Decimal, as is a number too large for int64_t. An integer box can
        // therefore yield a decimal value.
        if (ec == std::errc() && end == s.data() + s.size()) return Value(n);
        if (auto d = Decimal::try_parse(s)) return Value(*d);
        return std::nullopt;
    }
    case Value::Kind::Number: {
        std::string s = trim(typed);
        std::optional<Decimal> d = s.empty() ? std::optional<Decimal>(Decimal(0)) : Decimal::try_parse(s);
        if (!d) return std::nullopt;
        int scale = current.number().scale();
        // The scale is only ever raised: with 10.00 as the current value, "5" becomes 5.00 and
        // "5.125" keeps its three decimals.
        if (d->scale() < scale) d = d->with_scale(scale);
        return Value(*d);
    }
    case Value::Kind::Logical: {
        QString s = typed.trimmed().toUpper();
        if (s == "T" || s == ".T." || s == "Y" || s == "YES" || s == "TRUE") return Value(true);
        if (s.isEmpty() || s == "F" || s == ".F." || s == "N" || s == "NO" || s == "FALSE") return Value(false);
        return std::nullopt;
    }
    case Value::Kind::Date: {
        auto d = Date::parse(trim(typed), f);
        if (!d) return std::nullopt;
        return Value(*d);
    }
    case Value::Kind::DateTime: {
        std::string s = trim(typed);
        if (s.empty()) return Value(DateTime());
        // Splits at the first blank. With none, the whole text is the date and the time stays at
        // midnight.
        auto space = s.find(' ');
        auto d = Date::parse(s.substr(0, space), f);
        // A blank date is refused here because empty typing has already returned above; a time
        // cannot stand without its day.
        if (!d || d->blank()) return std::nullopt;
        int secs = 0;
        if (space != std::string::npos) {
            // Skips repeated blanks before the time. The search always finds a character, since
            // the text was trimmed and cannot end in a blank.
            auto t = parse_time(s.substr(s.find_first_not_of(' ', space)));
            if (!t) return std::nullopt;
            secs = *t;
        }
        return Value(DateTime(*d, secs));
    }
    }
    return std::nullopt;
}

std::string date_pattern(const DateFormat& f) {
    const std::string sep(1, f.separator);
    switch (f.order) {
    case DateOrder::MDY: return "mm" + sep + "dd" + sep + "yyyy";
    case DateOrder::YMD: return "yyyy" + sep + "mm" + sep + "dd";
    // Any order other than the two above is shown day first; with separator '.' that is
    // "dd.mm.yyyy".
    default: return "dd" + sep + "mm" + sep + "yyyy";
    }
}

}  // namespace acc::qt
