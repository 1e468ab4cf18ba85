// Values through pictures and masks (also as list rows show them), and a run laid out for the devices: pages of text,
// plain text, HTML, spreadsheet cells and their CSV form; spreadsheet column names.
#include "frame/report/report_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <utility>

#include "frame/report/report_internal.h"
#include "frame/report/report_number.h"
#include "frame/session.h"
#include "platform/output/files.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace report_detail {
namespace {

// Only the decimal point follows the user's formats here. No thousands separator is put in, so
// 1234.5 with a comma as the point gives "1234,5".
std::string number_text(const NumberFormats& s, const Decimal& d) {
    std::string t = d.to_string();
    for (char& ch : t)
        if (ch == '.') ch = s.point;
    return t;
}

// The text of a value that no mask shapes. Null gives an empty string, and dates come out eight
// characters wide with a two-digit year. report_format also sends text, logical and null values
// through here before it fits them to a mask.
std::string default_text(const NumberFormats& s, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Text: return v.text();
    case Value::Kind::Number: return number_text(s, v.number());
    case Value::Kind::Integer: return std::to_string(v.integer());
    case Value::Kind::Logical: return v.logical() ? ".T." : ".F.";
    case Value::Kind::Date: return two_digit_date(v.date(), s.date);
    case Value::Kind::DateTime:
        return two_digit_date(v.datetime().date(), s.date) + " " + v.datetime().time_text();
    }
    return {};
}

}  // namespace

// Written in place at the end of `out` (a list row of many amounts makes no text of its
// own for each).
bool append_masked(std::string& out, const NumberFormats& s, const Decimal& v, std::string_view mask) {
    // Without a dot the whole mask is the integer part and decimals is 0. With one, only the '9'
    // places after it count as decimals, and this count sets the scale the value is rounded to.
    const size_t dot = mask.find('.');
    const std::string_view ip = mask.substr(0, dot);
    const std::string_view fp = dot == std::string_view::npos ? std::string_view() : mask.substr(dot + 1);
    const int decimals = static_cast<int>(std::count(fp.begin(), fp.end(), '9'));
    // The rounded magnitude's digits (a whole one at least, then exactly the decimals)
    // in a buffer of its own, and the mask's places filled from them in place.
    const Decimal r = v.with_scale(decimals);
    char buf[48];
    char* const end = buf + sizeof buf;
    const char* const first = r.magnitude_digits(end, decimals + 1);
    // The digits before this pointer are whole ones, those from it on are decimals. With two
    // decimals 1234.5 is held as "123450", split into "1234" and "50".
    const char* const fdig = end - decimals;

    const size_t at = out.size();
    out.resize(at + mask.size(), ' ');
    char* const o = out.data() + at;
    const char* k = fdig;  // the next whole digit is the one before it
    bool sign = r.is_negative();
    // Digits fill the '9' places from the right; a separator shows only with digits
    // left of it; the minus sign takes the first free place left of the digits; other
    // characters stand where they are.
    size_t i = ip.size();
    // For -1234.5 and "99,999.99" this pass writes 4, 3, 2, the separator and 1, going left, and
    // stops with the first '9' place still free. The next loop puts the minus there, giving
    // "-1,234.50".
    while (i > 0 && k != first) {
        const char c = ip[--i];
        o[i] = c == '9' ? *--k : c == ',' ? s.separator : c;
    }
    // A separator place that no digit has reached counts as free too: -123 in "9,999" puts the
    // minus where the comma would stand and gives " -123". Once the sign is placed, further free
    // places keep the blanks from the resize.
    while (i > 0) {
        const char c = ip[--i];
        if (c != '9' && c != ',') {
            o[i] = c;
        } else if (sign) {
            o[i] = '-';
            sign = false;
        }
    }
    // Digits left over, or a minus sign that found no place, mean the number does not fit. The
    // whole width turns to asterisks rather than showing a shortened amount: both 12345 and -1234
    // in "9,999" give "*****".
    if (k != first || sign) {
        std::fill(o, o + mask.size(), '*');
        return false;
    }
    if (dot != std::string_view::npos) {
        o[dot] = s.point;
        const char* f = fdig;
        // Each '9' takes the next decimal, and any other character after the dot is copied as it
        // stands. The digits cannot run out, as the value was scaled to the count of these nines.
        for (size_t j = 0; j < fp.size(); ++j) o[dot + 1 + j] = fp[j] == '9' ? *f++ : fp[j];
    }
    return true;
}

// The digits from the right, a separator before every three when grouped, the minus sign
// next to them: what append_masked writes for such a mask, without looking at its places.
bool append_grouped(std::string& out, const NumberFormats& s, const Decimal& v, const GroupedMask& g, int decimals) {
    const Decimal r = v.with_scale(decimals);
    char buf[48];
    char* const end = buf + sizeof buf;
    const char* const first = r.magnitude_digits(end, decimals + 1);
    const char* const fdig = end - decimals;
    // At least one digit, since magnitude_digits is asked for decimals + 1 of them. The separator
    // count below relies on that when it takes 1 from it.
    const size_t digits = static_cast<size_t>(fdig - first);
    const bool minus = r.is_negative();
    // The places needed left of the point, known before anything is written. For -1234567 with
    // commas that is 7 digits, (7 - 1) / 3 = 2 separators and 1 sign, 10 in all.
    const size_t used = digits + (g.commas ? (digits - 1) / 3 : 0) + (minus ? 1 : 0);
    const size_t size = g.whole + (g.point ? 1 + static_cast<size_t>(decimals) : 0);
    const size_t at = out.size();
    out.resize(at + size, ' ');
    char* const o = out.data() + at;
    if (used > g.whole) {
        std::fill(o, o + size, '*');
        return false;
    }
    char* w = o + g.whole;
    // Without commas the counter starts at -1 and moves away from zero, so the inner loop ends
    // only when the digits run out and no separator is written.
    const int group = g.commas ? 3 : -1;
    const char* k = fdig;
    for (size_t left = digits;;) {
        for (int n = group; n != 0 && left != 0; --n, --left) *--w = *--k;
        // This test comes before the separator is written, so a number whose digits end on a full
        // group gets none in front: 123456 gives "123,456", not ",123,456".
        if (left == 0) break;
        *--w = s.separator;
    }
    if (minus) *--w = '-';
    if (g.point) {
        o[g.whole] = s.point;
        for (int j = 0; j < decimals; ++j) o[g.whole + 1 + static_cast<size_t>(j)] = fdig[j];
    }
    return true;
}

namespace {

// Whether a number goes through `mask` as it stands (no function, not the plain "R") with
// one-byte separators: the masked text then fills the mask's width.
bool plain_mask(const NumberFormats& s, std::string_view mask) {
    // A separator byte of 0x80 or more is not a character by itself in UTF-8, so counting bytes
    // would no longer give the width. Such formats take the slower way through report_format and
    // padding.
    const auto one_byte = [](char ch) { return static_cast<unsigned char>(ch) < 0x80; };
    return !mask.empty() && mask[0] != '@' && mask != "R" && one_byte(s.point) && one_byte(s.separator);
}

// A number through the parts of a picture with a mask, appended to `out`.
void append_picture_number(std::string& out, const NumberFormats& s, const Decimal& v, const PictureParts& p,
                           std::string_view mask) {
    // The value is rounded to the mask's decimals before the test, so 0.004 under two decimals is
    // left blank too, where it would otherwise show as zero. The blanks keep the mask's width, so
    // columns stay in line.
    if (p.zero_blank && v.round(p.decimals).is_zero()) {
        out.append(mask.size(), ' ');
        return;
    }
    const size_t at = out.size();
    // A nonzero grouped.whole means grouped_mask found the regular shape, where both functions
    // write the same text. Masks with other characters or uneven groups need the place by place
    // way.
    const bool fits = p.grouped.whole ? append_grouped(out, s, v, p.grouped, p.decimals) : append_masked(out, s, v, mask);
    // Only the piece just appended is moved to the left, and what stood in `out` before it stays.
    // The aligned copy is made before `out` is cut back, because it is built from a view into
    // `out`. Asterisks already fill the width and need no aligning.
    if (fits && p.left_align) {
        const std::string aligned = text::pad_right(text::ltrim(std::string_view(out).substr(at)), mask.size());
        out.resize(at);
        out += aligned;
    }
}

// CR, LF and the pair CR LF each end one line. Blank lines inside the text stay as empty parts,
// but a break at the very end adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> split_breaks(const std::string& t) {
    std::vector<std::string> parts;
    std::string cur;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' || t[i] == '\n') {
            parts.push_back(cur);
            cur.clear();
            // The LF of a CR LF pair is passed over here, or each such pair would add an empty
            // line.
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            cur += t[i];
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// A paragraph cut into lines of at most `width` characters, at blanks where it can.
std::vector<std::string> wrap(const std::string& para, size_t width) {
    std::vector<std::string> out;
    std::string rest = text::rtrim(para);
    if (width == 0) width = 50;
    while (text::length(rest) > width) {
        // One character more than the width is looked at, so a word that ends exactly at the limit
        // stays whole: "hello world" at width 5 gives "hello" and "world".
        std::string head = text::left(rest, width + 1);
        size_t cut = head.rfind(' ');
        std::string piece;
        // With no blank to cut at, or only a leading one, the text is cut hard at the width. Each
        // round therefore takes at least one character off the rest, and the loop ends.
        if (cut == std::string::npos || cut == 0) {
            piece = text::left(rest, width);
            rest = text::substr(rest, width, std::string::npos);
        } else {
            // The cut is a byte position in head. It holds for rest as well, because head is the
            // beginning of rest.
            piece = head.substr(0, cut);
            rest = rest.substr(cut + 1);
        }
        out.push_back(text::rtrim(piece));
        rest = text::ltrim(rest);
    }
    // The remainder is added even when empty, so a blank paragraph still gives one line and keeps
    // its place in the memo.
    out.push_back(rest);
    return out;
}

// Numbers keep '.' as the decimal point whatever the session's formats say, unlike number_text,
// while dates follow the session's date format.
std::string csv_field(const Session& s, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Number: return v.number().to_string();
    case Value::Kind::Integer: return std::to_string(v.integer());
    case Value::Kind::Logical: return v.logical() ? "TRUE" : "FALSE";
    case Value::Kind::Date: return v.date().blank() ? std::string() : v.date().dtoc(s.date_format());
    case Value::Kind::DateTime: return v.datetime().date().dtoc(s.date_format()) + " " + v.datetime().time_text();
    case Value::Kind::Text: break;
    }
    const std::string& t = v.text();
    // Only text holding a comma, a quote or a line break is put in quotes, with inner quotes
    // doubled: a"b becomes "a""b".
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string q = "\"";
    for (char c : t) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

}  // namespace

// Writes exactly eight characters and no terminator, so `out` must have room for eight. A blank
// date fills them with spaces, which keeps columns in line.
void put_two_digit_date(char* out, const Date& d, const DateFormat& f) {
    if (d.blank()) {
        std::fill(out, out + 8, ' ');
        return;
    }
    int y, m, dd;
    d.ymd(y, m, dd);
    y %= 100;
    int parts[3] = {dd, m, y};
    // The parts start as day, month, year, and one swap gives each of the other orders. For 5
    // March 2024 with '/', they are "05/03/24", "03/05/24" for MDY and "24/03/05" for YMD.
    if (f.order == DateOrder::MDY) std::swap(parts[0], parts[1]);
    if (f.order == DateOrder::YMD) std::swap(parts[0], parts[2]);
    // Two digits each, the separator between.
    for (size_t k = 0; k < 3; ++k) {
        out[k * 3] = static_cast<char>('0' + parts[k] / 10 % 10);
        out[k * 3 + 1] = static_cast<char>('0' + parts[k] % 10);
    }
    out[2] = out[5] = f.separator;
}

std::string two_digit_date(const Date& d, const DateFormat& f) {
    std::string out(8, ' ');
    put_two_digit_date(out.data(), d, f);
    return out;
}

// Writes over the line from a zero-based column, counted in characters. A negative column counts
// as 0, a short line is filled with blanks up to the column, and text after the piece stays: "xy"
// at column 2 of "ABCDEFG" gives "ABxyEFG".
void put_text(std::string& line, int col, std::string_view value) {
    if (value.empty()) return;
    const size_t c = static_cast<size_t>(std::max(col, 0));
    const size_t n = text::length(value);
    // A line of plain ASCII (a character a byte) up to the end of the piece is written in
    // place: what follows it keeps its bytes, whatever they are.
    const size_t end = std::min(line.size(), c + n);
    if (text::ascii_prefix(std::string_view(line).substr(0, end)) == end) {
        if (line.size() < c) line.append(c - line.size(), ' ');
        // Here n is the character count of value, which equals the bytes to replace because that
        // stretch of the line is ASCII. The value itself may hold more bytes than n.
        if (line.size() <= c + n) line.replace(c, std::string::npos, value);
        else line.replace(c, n, value);
        return;
    }
    // The line has wider characters before the end of the piece, so positions go by characters
    // from here. The tail must be taken before the line is cut on the next step.
    std::string tail = text::length(line) > c + n ? text::substr(line, c + n, std::string::npos) : std::string();
    line = text::pad_right(text::left(line, c), c);
    line.append(value);
    line += tail;
}

void append_csv_row(const Session& s, std::string& out, const std::vector<Value>& row) {
    for (size_t i = 0; i < row.size(); ++i) {
        if (i) out += ',';
        out += csv_field(s, row[i]);
    }
    out += "\r\n";
}

std::string sheet_csv(const Session& s, const output::Sheet& sheet) {
    std::string out;
    for (const auto& row : sheet.rows) append_csv_row(s, out, row);
    return out;
}

// Each cell is written as column, type letter, value and format with '\x1f' between them, and
// '\x1e' stands between cells. An integer 42 in column B with format "999" gives the four fields
// B, I, 42 and 999. The type letters must match those decode_cells reads.
void encode_cells_into(std::string& o, const std::vector<ReportCell>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const ReportCell& c = cells[i];
        if (i > 0) o += '\x1e';
        o += c.column;
        const auto typed = [&](char type) {
            o += '\x1f';
            o += type;
            o += '\x1f';
        };
        switch (c.value.kind()) {
        case Value::Kind::Null: typed('0'); break;
        case Value::Kind::Text: typed('C'); o += c.value.text(); break;
        case Value::Kind::Number: typed('N'); o += c.value.number().to_string(); break;
        case Value::Kind::Integer: typed('I'); o += std::to_string(c.value.integer()); break;
        case Value::Kind::Logical: typed('L'); o += c.value.logical() ? 'T' : 'F'; break;
        case Value::Kind::Date: typed('D'); o += c.value.date().dtos(); break;
        case Value::Kind::DateTime: typed('T'); o += c.value.datetime().ttos(); break;
        }
        o += '\x1f';
        o += c.format;
    }
}

std::string encode_cells(const std::vector<ReportCell>& cells) {
    std::string o;
    encode_cells_into(o, cells);
    return o;
}

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one. decode_cells
// needs this, since a cell with an empty value or format must still come out as four fields.
std::vector<std::string> split_on(const std::string& t, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : t) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

std::vector<ReportCell> decode_cells(const std::string& t) {
    std::vector<ReportCell> cells;
    // Without this, split_on would hand back one empty item for an empty text.
    if (t.empty()) return cells;
    for (const auto& item : split_on(t, '\x1e')) {
        auto p = split_on(item, '\x1f');
        // An item without exactly four fields and a one-letter type is left out, and the other
        // cells are still read.
        if (p.size() != 4 || p[1].size() != 1) continue;
        ReportCell c{p[0], Value(), p[3]};
        switch (p[1][0]) {
        case 'C': c.value = Value(p[2]); break;
        case 'N': c.value = Value(Decimal::parse(p[2])); break;
        case 'I': c.value = Value(static_cast<int64_t>(std::stoll(p[2]))); break;
        case 'L': c.value = Value(p[2] == "T"); break;
        // A date that cannot be read becomes a default Date, so the cell keeps its date type and
        // its column.
        case 'D': c.value = Value(Date::from_dtos(p[2]).value_or(Date())); break;
        case 'T': c.value = Value(DateTime::from_ttos(p[2]).value_or(DateTime())); break;
        default: break;
        }
        cells.push_back(std::move(c));
    }
    return cells;
}

// Each paragraph is wrapped by itself, so line breaks in the text are kept. The result has at
// least one line, an empty one for an empty text.
std::vector<std::string> memo_lines(const std::string& t, size_t width) {
    std::vector<std::string> pieces;
    for (const auto& para : split_breaks(t))
        for (auto& w : wrap(para, width)) pieces.push_back(w);
    if (pieces.empty()) pieces.emplace_back();
    return pieces;
}

}  // namespace report_detail

using namespace report_detail;

std::vector<std::string> report_memo_lines(const std::string& t, size_t width) { return memo_lines(t, width); }

// Splits a picture into functions and mask. "@Z 9,999.99" gives zero_blank, mask_from 3, mask_size
// 8 and two decimals. An empty picture or "R" comes back with `none` still set, which callers must
// test before they use the mask.
PictureParts picture_parts(std::string_view picture) {
    PictureParts p;
    if (picture.empty() || picture == "R") return p;
    p.none = false;
    p.mask_size = picture.size();
    if (picture[0] == '@') {
        const size_t sp = picture.find(' ');
        // The functions, any case: z leaves a zero blank, b aligns on the left.
        for (const char c : picture.substr(1, sp == std::string_view::npos ? std::string_view::npos : sp - 1)) {
            p.zero_blank = p.zero_blank || c == 'z' || c == 'Z';
            p.left_align = p.left_align || c == 'b' || c == 'B';
        }
        // Functions with no blank after them leave an empty mask. Callers see mask_size 0 and fall
        // back to the default text, so the functions then have no effect.
        p.mask_from = sp == std::string_view::npos ? picture.size() : sp + 1;
        p.mask_size = picture.size() - p.mask_from;
    }
    const std::string_view mask = picture.substr(p.mask_from, p.mask_size);
    const size_t dot = mask.find('.');
    // This must count decimals as append_masked does, because the blank-zero test and
    // append_grouped round by it.
    if (dot != std::string_view::npos) p.decimals = static_cast<int>(std::count(mask.begin() + static_cast<long>(dot), mask.end(), '9'));
    p.grouped = grouped_mask(mask);
    return p;
}

// Accepts only nines, with a comma at every fourth place from the right if there are commas, and
// only nines after the dot. "999,999.99" gives a whole part of 7 with commas and a point. "9,99",
// ",999" and "9999,999" give an empty result, which sends the number to append_masked.
GroupedMask grouped_mask(std::string_view mask) {
    const size_t dot = std::min(mask.find('.'), mask.size());
    const std::string_view whole = mask.substr(0, dot);
    const bool commas = whole.find(',') != std::string_view::npos;
    for (size_t j = 0; j < whole.size(); ++j)  // from the right
        if (whole[whole.size() - 1 - j] != (commas && j % 4 == 3 ? ',' : '9')) return {};
    if (whole.empty() || whole[0] != '9') return {};
    if (dot < mask.size() && mask.find_first_not_of('9', dot + 1) != std::string_view::npos) return {};
    return {whole.size(), commas, dot < mask.size()};
}

// The parts are read from the member, as the parameter has been moved from by then. picture_ must
// therefore be declared ahead of parts_ in the class. Reading the picture once here spares
// append_amount from doing it for each amount.
AmountPicture::AmountPicture(std::string picture) : picture_(std::move(picture)), parts_(picture_parts(picture_)) {}

void append_amount(std::string& out, const NumberFormats& s, const Decimal& v, const AmountPicture& picture) {
    const PictureParts& p = picture.parts();
    if (p.none || p.mask_size == 0) out += number_text(s, v);
    else append_picture_number(out, s, v, p, picture.mask());
}

// Numbers go through the mask. For a date the mask only chooses the form: with a '9' in it the
// year has two digits, otherwise dtoc decides.
std::string report_format(const NumberFormats& s, const Value& value, const std::string& picture) {
    const PictureParts p = picture_parts(picture);
    if (p.none || p.mask_size == 0) return default_text(s, value);
    const std::string_view mask = std::string_view(picture).substr(p.mask_from, p.mask_size);
    switch (value.kind()) {
    case Value::Kind::Number:
    case Value::Kind::Integer: {
        std::string out;
        out.reserve(mask.size());
        append_picture_number(out, s, value.number(), p, mask);
        return out;
    }
    case Value::Kind::Date:
        return mask.find('9') != std::string_view::npos ? two_digit_date(value.date(), s.date)
                                                        : value.date().dtoc(s.date);
    default: {
        // Other kinds are cut or padded to the mask's length in characters. A null becomes blanks,
        // and a date with time under an eight-character mask shows its date alone.
        return fixed(default_text(s, value), text::length(mask));
    }
    }
}

void append_number(std::string& out, const NumberFormats& formats, const Decimal& v, std::string_view mask) {
    // A plain mask with one-byte separators fills its width exactly: nothing to pad.
    if (plain_mask(formats, mask)) {
        // The result can be ignored: a number that does not fit has already been written as
        // asterisks of the same width.
        append_masked(out, formats, v, mask);
        return;
    }
    // The padding goes by the length of the whole picture, functions included. "@Z 9,999.99" is 11
    // characters long, so its 8 masked ones get three blanks in front.
    out += text::pad_left(report_format(formats, Value(v), std::string(mask)), text::length(mask));
}

std::string report_format(const Session& s, const Value& value, const std::string& picture) {
    return report_format(s.number_formats(), value, picture);
}

std::string list_amount(const NumberFormats& formats, const Decimal& v, const char* mask, bool blank_zero) {
    const size_t width = std::char_traits<char>::length(mask);
    // Only an exact zero is blanked here, with no rounding first. 0.004 under "9.99" still shows
    // as 0.00, unlike with the picture function Z.
    if (blank_zero && v == Decimal(0)) return std::string(width, ' ');
    std::string t;
    if (plain_mask(formats, std::string_view(mask, width))) {  // masked in place, as report_format masks it
        t.reserve(width);
        append_masked(t, formats, v, std::string_view(mask, width));
    } else {
        t = report_format(formats, Value(v), mask);
    }
    // A masked number that already fills the width to its last place stands as it is.
    const bool filled = t.size() == width && !t.empty() && t.back() != ' ' &&
                        std::all_of(t.begin(), t.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    // Trimming and padding again moves text that ends in blanks, such as a left-aligned picture
    // gives, to the right edge of the column.
    return filled ? t : text::pad_left(text::trim(t), width);
}

std::string list_amount(const Session& s, const Decimal& v, const char* mask, bool blank_zero) {
    return list_amount(s.number_formats(), v, mask, blank_zero);
}

std::string money_text(const NumberFormats& formats, const Decimal& v, const char* mask) {
    return text::trim(list_amount(formats, v, mask));
}

std::string money_text(const Session& s, const Decimal& v, const char* mask) {
    return money_text(s.number_formats(), v, mask);
}

// The empty picture selects the default text, a two-digit year date, and a blank date gives eight
// spaces.
std::string list_date(const Session& s, Date d) { return fixed(report_format(s, Value(d), ""), 8); }

std::string fixed(const std::string& t, size_t n) {
    std::string out;
    append_fixed(out, t, n);
    return out;
}

// Appends exactly n characters, cutting a longer text and filling a shorter one with blanks on the
// right.
void append_fixed(std::string& out, std::string_view t, size_t n) {
    // Plain ASCII (most columns) counts its characters by bytes.
    if (std::all_of(t.begin(), t.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        const size_t k = std::min(t.size(), n);
        out.append(t.data(), k).append(n - k, ' ');
        return;
    }
    out += text::pad_right(text::left(t, n), n);
}

int ReportRun::line_count() const {
    int n = 0;
    for (const auto& p : pages) n += static_cast<int>(p.size());
    return n;
}

// Widths are counted in characters and never fall below 80, so a narrow or empty run still gets a
// page of that width.
int ReportRun::width() const {
    size_t w = 80;
    for (const auto& p : pages)
        for (const auto& l : p) w = std::max(w, text::length(l.text));
    return static_cast<int>(w);
}

output::TextDocument report_document(const ReportRun& run) {
    RunPages pages(run);
    return output::whole_document(pages);
}

RunPages::RunPages(const ReportRun& run) : run_(run) {
    title = run.title;
    width = run.width();
    landscape = report_landscape(width);
    for (const auto& p : run.pages) rows = std::max(rows, p.size());
}

// The pages can be gone through once, as at_ only moves forward. The lines are cleared first, so
// the caller may pass the same page object each time.
bool RunPages::next(output::TextPage& page) {
    if (at_ >= run_.pages.size()) return false;
    page.lines.clear();
    for (const auto& l : run_.pages[at_]) page.lines.push_back(l.text);
    ++at_;
    return true;
}

// The form feed goes before every page but the first, so the text does not end with an empty page.
void report_detail::append_text_page(std::string& out, const std::vector<ReportLine>& page, bool first) {
    if (!first) out += '\f';
    for (const auto& l : page) out.append(l.text).append("\r\n");
}

std::string report_text(const ReportRun& run) {
    std::string out;
    for (size_t p = 0; p < run.pages.size(); ++p) append_text_page(out, run.pages[p], p == 0);
    return out;
}

// Opens the document that html_tail closes, with append_html_page in between. The style starts a
// new printed page at each block after the first, so printing keeps the run's pages.
std::string report_detail::html_head(const std::string& title) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + output::escape_html(title) +
           "</title>\n<style>pre{font-family:monospace;margin:0 0 1em 0}"
           " pre+pre{page-break-before:always}</style></head>\n<body>\n";
}

void report_detail::append_html_page(std::string& out, const std::vector<ReportLine>& page) {
    out += "<pre>";
    for (size_t i = 0; i < page.size(); ++i) out += (i ? "\n" : "") + output::escape_html(page[i].text);
    out += "</pre>\n";
}

const char* const report_detail::html_tail = "</body></html>\n";

std::string report_html(const ReportRun& run) {
    std::string out = html_head(run.title);
    for (const auto& p : run.pages) append_html_page(out, p);
    return out + html_tail;
}

// Turns the lines that have cells into rows, each value placed by its column name. Cells in A and
// D give four values, with B and C left at their default. One SheetRows must serve all pages of a
// run, as it remembers the headings already passed on.
void report_detail::SheetRows::page(const std::vector<ReportLine>& page, const Row& row) {
    for (const auto& l : page) {
        if (l.cells.empty()) continue;
        std::vector<Value> values;
        std::vector<std::string> fmt;
        for (const auto& c : l.cells) {
            int n = excel_column_number(c.column);
            if (n < 1) continue;
            // The row only grows, so cells may come in any column order. The formats are resized
            // along with the values to keep both lists matched by index.
            if (static_cast<int>(values.size()) < n) {
                values.resize(static_cast<size_t>(n));
                fmt.resize(static_cast<size_t>(n));
            }
            values[static_cast<size_t>(n - 1)] = c.value;
            fmt[static_cast<size_t>(n - 1)] = c.format;
        }
        // A heading repeated on later pages is passed on once. The key holds columns, values and
        // formats, so a heading that differs in any of them gets a row of its own.
        if (l.kind == 'H' && !headings_.insert(encode_cells(l.cells)).second) continue;
        row(std::move(values), std::move(fmt));
    }
}

output::Sheet report_sheet(const ReportRun& run, SheetFormats* formats) {
    output::Sheet sheet;
    // Spreadsheet programs such as Excel allow at most 31 characters in a sheet name.
    sheet.name = text::left(run.title.empty() ? std::string("Sheet1") : run.title, 31);
    SheetRows rows;
    for (const auto& p : run.pages)
        rows.page(p, [&](std::vector<Value> row, std::vector<std::string> fmt) {
            sheet.rows.push_back(std::move(row));
            // Both lists grow together, so if the caller passes an empty one, entry i holds the
            // formats of sheet row i.
            if (formats) formats->push_back(std::move(fmt));
        });
    return sheet;
}

std::string report_csv(const Session& s, const ReportRun& run) { return sheet_csv(s, report_sheet(run)); }

// There is no zero digit in column names, hence the n - 1 in both steps. For 28 the first round
// gives 'B' and leaves 1, the second gives 'A', so the name is "AB". Zero or less gives an empty
// name.
std::string excel_column(int n) {
    std::string out;
    while (n > 0) {
        int r = (n - 1) % 26;
        out.insert(out.begin(), static_cast<char>('A' + r));
        n = (n - 1) / 26;
    }
    return out;
}

// The reverse of excel_column, in either case: "ab" is 1 * 26 + 2 = 28. The result 0 means the
// name is not a column, which SheetRows skips. At three letters the highest result is 18278.
int excel_column_number(const std::string& name) {
    if (name.empty() || name.size() > 3) return 0;
    int n = 0;
    for (char c : name) {
        char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u < 'A' || u > 'Z') return 0;
        n = n * 26 + (u - 'A' + 1);
    }
    return n;
}

}  // namespace acc::frame
