// The purchase order records' texts and codes.
#include "purchase/po_records.h"

#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::purchase {

std::string_view po_status_text(int status) {
    // Status 1 sits at entry 0, so part_received (3) reads entry 2. A preview's 0 falls to the
    // last entry, as any status above 6 does.
    return status >= 1 && status <= 6 ? po_status[static_cast<size_t>(status - 1)] : po_status[6];
}
std::string_view po_instat_text(int instat) {
    static constexpr std::string_view blank = "             ";
    return instat >= 1 && instat <= 3 ? po_instat[static_cast<size_t>(instat - 1)] : blank;
}

std::string visible_order_code(std::string_view pcode) { return text::trim(pcode); }
std::string order_code(std::string_view typed) { return text::pad_left(text::trim(typed), 8); }
std::string line_text(int line) { return text::pad_left(std::to_string(line), 3); }
std::string line_code_text(int lcode) { return text::pad_left(std::to_string(lcode), 4); }
std::optional<std::string> line_code_of(std::string_view typed) {
    const auto n = Decimal::try_parse(text::trim(typed));
    // The range is tested before the cast, so the number fits an int and the code fits 4
    // characters: "12" gives "  12", while "0", "1000" and "abc" give nothing.
    if (!n || n->scale() != 0 || *n < 1 || *n > max_order_lines) return std::nullopt;
    return line_code_text(static_cast<int>(n->to_int64()));
}

std::string quantity_text(const Decimal& q) {
    // The two decimals put a point in the text, and it stops the loop before the zeros of the
    // whole number: "10.00" shrinks to "10." and then "10".
    std::string t = q.to_string(2);
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

std::string more_than_outstanding_text(const Decimal& qty, const Decimal& outstanding, std::string_view line) {
    return "You are receiving " + quantity_text(qty) + " against " + quantity_text(outstanding) +
           " outstanding on line " + text::trim(line) + ".";
}

}  // namespace acc::purchase
