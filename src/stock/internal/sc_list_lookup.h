// What the stock lists read of other tables beside their walk: a record found by key,
// each key read once per list (a long walk meets the same account or item many times),
// the values of a narrow read by position, and the lists' numbers and dates.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/procs/order_for_reads.h"
#include "frame/report/report_format.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::stock {

using frame::OrderForReads;

// One lookup table read by key, each key read once per list.
class Lookup {
public:
    Lookup(frame::Borrowed& t, std::string_view table, const db::IndexOrder& order, std::vector<std::string_view> fields)
        : cur_(t.open(table)), order_(order), fields_(std::move(fields)) {}
    // The fields of the record with that key (whole, at the key's width), then its record
    // number; none when missing.
    const std::optional<std::vector<Value>>& find(const std::string& key);
    // As find, read by a range read of the key that reads only the fields and the key's
    // field `key_field` (as the order makes it), for the rows of a screen that each find
    // one while another table's read goes on; the table keeps its record and order.
    const std::optional<std::vector<Value>>& find_narrow(const std::string& key, std::string_view key_field);

private:
    db::Cursor& cur_;
    const db::IndexOrder& order_;
    std::vector<std::string_view> fields_;
    std::vector<std::string_view> narrow_fields_;  // fields_ and the key's field, for find_narrow
    std::unordered_map<std::string, std::optional<std::vector<Value>>> seen_;
};

// A number through a picture, right-aligned at the picture's width; a date as the lists
// show it (8 characters, two-digit year).
inline std::string number(const frame::Book& b, const Decimal& v, const char* picture) {
    return text::pad_left(frame::report_format(b.formats, Value(v), picture), text::length(picture));
}
inline std::string date8(const frame::Book& b, Date d) {
    return frame::fixed(frame::report_format(b.formats, Value(d), ""), 8);
}
// The dates of one walk, each formatted once (a long history holds many movements a day).
class Dates {
public:
    explicit Dates(const frame::Book& b) : b_(b) {}
    const std::string& operator()(Date d) {
        if (d.serial() != last_ || text_.empty()) last_ = d.serial(), text_ = date8(b_, d);
        return text_;
    }

private:
    const frame::Book& b_;
    int last_ = 0;
    std::string text_;
};

inline std::string text_at(const std::vector<Value>& v, size_t i) {
    return v[i].kind() == Value::Kind::Text ? v[i].text() : "";
}
inline Decimal number_at(const std::vector<Value>& v, size_t i) {
    return v[i].kind() == Value::Kind::Number || v[i].kind() == Value::Kind::Integer ? v[i].number() : Decimal(0);
}

}  // namespace acc::stock
