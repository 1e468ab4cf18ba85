/*
 * Checks typed values against the fields that are to store them and words the first refusal for
 * the user; an empty optional means nothing was refused. typed_refusal pairs a value with its
 * caption by field name and sends it, by its kind, to the text check or the figure check, while
 * the values left over wait for db::misfit at the end. Nothing is changed or written here, so the
 * checks can run ahead of a save.
 */
#include "frame/procs/typed_text.h"

#include <algorithm>

#include "platform/db/fit.h"
#include "platform/sys/text.h"
#include "platform/sys/text_control.h"

namespace acc::frame {

namespace {

std::string the(std::string_view caption) { return "The " + std::string(caption); }

// The largest figure of `whole` digits before the point and `decimals` after it.
std::string nines(int whole, int decimals) {
    // At least one digit, so that the limit still reads as a number when no room is left before
    // the point: nines(0, 2) gives "9.99".
    std::string s(static_cast<size_t>(std::max(whole, 1)), '9');
    if (decimals > 0) s += "." + std::string(static_cast<size_t>(decimals), '9');
    return s;
}

// The place, counted in characters from 1, of the first that is not valid UTF-8; 0 when
// the text is valid.
size_t invalid_at(std::string_view t) {
    if (text::invalid_utf8_at(t) == std::string_view::npos) return 0;
    size_t chars = 0;
    for (size_t i = 0; i < t.size(); ++chars) {
        const auto c = static_cast<unsigned char>(t[i]);
        // The length the lead byte announces. A stray continuation byte is taken for a lead of two
        // and fails the test below, as does a sequence cut off by the end of the text: "ab"
        // followed by the byte 0xFF gives 3.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (i + n > t.size() || text::invalid_utf8_at(t.substr(i, n)) != std::string_view::npos) return chars + 1;
        i += n;
    }
    // Reached when the pieces passed one by one though the whole did not: a place past the end,
    // still not 0, so the caller refuses.
    return chars + 1;
}

}  // namespace

std::optional<std::string> typed_text_refusal(std::string_view caption, std::string_view typed, size_t limit,
                                              bool lines) {
    const std::string t = text::rtrim(typed);
    if (const size_t at = invalid_at(t); at > 0)
        return the(caption) + " holds a character that is not valid text (character " + std::to_string(at) + ").";
    if (text::has_control(t, lines)) return the(caption) + " can not hold a control character.";
    if (limit > 0 && text::length(t) > limit)
        return the(caption) + " can be at most " + std::to_string(limit) + " characters long.";
    return std::nullopt;
}

std::optional<std::string> typed_number_refusal(std::string_view caption, const db::FieldDef& f, const Decimal& v) {
    const int decimals = std::max(f.decimals, 0);
    // The width is held against the printed figure, sign and point included, after rounding to the
    // field's decimals. With width 13 and 2 decimals 9999999999.99 fits, while 9999999999.999
    // rounds to 10000000000.00, takes 14 and is refused.
    if (static_cast<int>(v.round(decimals).to_string(decimals).size()) <= f.width) return std::nullopt;
    const int whole = f.width - decimals - (decimals > 0 ? 1 : 0);
    // The minus sign takes one of the columns: 13 - 2 - 1 leaves 10 whole digits, but 9 below
    // zero.
    if (v < Decimal(0)) return the(caption) + " can not be less than -" + nines(whole - 1, decimals) + ".";
    return the(caption) + " can be at most " + nines(whole, decimals) + ".";
}

std::optional<std::string> typed_refusal(const db::TableDef& def, const std::vector<db::Assignment>& values,
                                         const std::vector<Caption>& captions) {
    // The values without a caption of their own are checked as the table would take them
    // once every captioned one passed.
    std::vector<const db::Assignment*> rest;
    rest.reserve(values.size());
    for (const db::Assignment& a : values) {
        const auto named =
            std::find_if(captions.begin(), captions.end(), [&](const Caption& c) { return c.field == a.first; });
        if (named == captions.end()) {
            rest.push_back(&a);
            continue;
        }
        // A captioned value whose kind does not pair with its field's type, a null for one, falls
        // through to the table's own check with the uncaptioned ones.
        const db::FieldDef& f = def.field(a.first);
        std::optional<std::string> refused;
        if (a.second.kind() == Value::Kind::Text && (f.type == db::FieldType::Text || f.type == db::FieldType::Memo))
            refused = typed_text_refusal(named->caption, a.second.text(),
                                         f.type == db::FieldType::Text ? static_cast<size_t>(f.width) : 0, named->lines);
        else if (a.second.kind() == Value::Kind::Number && f.type == db::FieldType::Number)
            refused = typed_number_refusal(named->caption, f, a.second.number());
        else
            rest.push_back(&a);
        if (refused) return refused;
    }
    for (const db::Assignment* a : rest)
        if (std::optional<std::string> why = db::misfit(def, a->first, a->second)) return why;
    return std::nullopt;
}

std::optional<std::string> typed_refusal(std::string_view table, const std::vector<db::Assignment>& values,
                                         const std::vector<Caption>& captions) {
    return typed_refusal(db::Layouts::instance().get(table), values, captions);
}

}  // namespace acc::frame
