/*
 * Looks up, numbers and writes a job's part lines in gw_jc, through a cursor in job-line order
 * whose key is the job code followed by the item number. highest_line_of gives the number that
 * po_job_highest_line reports and that po_job_book_out counts on from. po_job_line_ordered works
 * on one line, making it first when it is absent, while po_job_book_out only appends. Both writers
 * commit as their last step, so a refusal leaves before the commit. Without the table the two
 * reads find nothing, an ordered line passes as done, and a book-out is refused.
 */
#include "purchase/po_job_lines.h"

#include <algorithm>

#include "data/tables_gw.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace gw_jc = data::gw_jc;

namespace {
const Decimal value_bound = Decimal(1000000000);

// Whether an item number is as the typed calls write it: its digits (no leading zero)
// right-aligned in the field's three characters, below 999. Such numbers sort as their
// values, and every item number above one of them sorts above it.
bool aligned_item(std::string_view jitem) {
    const size_t first = jitem.find_first_not_of(' ');
    // " 12" and "  7" pass; " 07" fails on its leading zero, and "7  " fails below because its
    // trailing blanks are not digits. Such a left-aligned "7  " sorts above " 12", which is why an
    // unaligned top key proves nothing about the highest value.
    if (jitem.size() != 3 || first == std::string_view::npos || jitem[first] == '0' || jitem == "999") return false;
    return std::all_of(jitem.begin() + static_cast<std::ptrdiff_t>(first), jitem.end(),
                       [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The highest item number among the job's lines, on `jc` in job-line order; 0 when none.
// The lines are read from the highest key down: when that one is an aligned number it
// is the highest, else every line is read.
int highest_line_of(db::Cursor& jc, std::string_view jcode) {
    int highest = 0;
    bool first = true;
    // The final true makes the scan run downwards. With keys " 12" and "  3" the scan ends after "
    // 12"; with "A1" on top, every line of the job is read.
    jc.scan_range_fields(
        jcode, jcode, {gw_jc::jc_jitem},
        [&](int64_t, const std::vector<Value>& v) {
            const std::string& jitem = v[0].text();
            // An item that is not a number is passed over, so it never raises the result.
            const auto n = Decimal::try_parse(text::trim(jitem));
            if (n && n->to_int64() > highest) highest = static_cast<int>(n->to_int64());
            // Only the first key read may end the scan. Once an unaligned key was on top, a later
            // aligned one does not stop it.
            const bool last_key = first && aligned_item(jitem);
            first = false;
            return !last_key;
        },
        true);
    return highest;
}
}  // namespace

// A blank job code gives 0 without opening the table, so numbering on from the result starts at 1.
int po_job_highest_line(const frame::Book& c, std::string_view jcode) {
    if (text::trim(jcode).empty() || !frame::has_table(c.data, "gw_jc")) return 0;
    frame::Borrowed tables(c);
    db::Cursor& jc = tables.open("gw_jc");
    jc.set_order(gw_jc::by_job_line);
    return highest_line_of(jc, jcode);
}

std::optional<std::string> po_job_line_order(const frame::Book& c, std::string_view jcode, std::string_view jitem) {
    if (!frame::has_table(c.data, "gw_jc")) return std::nullopt;
    frame::Borrowed tables(c);
    db::Cursor& jc = tables.open("gw_jc");
    jc.set_order(gw_jc::by_job_line);
    // The two parts are joined as given, with no trimming or padding here, so the caller must pass
    // both at their stored widths or the line is not found.
    if (!jc.seek_exact(std::string(jcode) + std::string(jitem))) return std::nullopt;
    return jc.text(gw_jc::jc_pcode);
}

frame::Result<bool> po_job_line_ordered(const frame::Book& c, const JobPartOrdered& p) {
    if (!frame::has_table(c.data, "gw_jc")) return true;
    frame::Borrowed tables(c);
    db::Cursor& jc = tables.open("gw_jc");
    jc.set_order(gw_jc::by_job_line);
    // Opened before the line is looked for, so that making a missing line and filling it belong to
    // one unit of work.
    db::Transaction tx(jc.database());
    if (!jc.seek_exact(p.jcode + p.jitem)) {
        // The quantity required is set only here, for a new line. A line already on the job keeps
        // its own, whatever quantity the order buys.
        const DateTime now = c.now();
        jc.append({{gw_jc::jc_jcode, Value(p.jcode)},
                   {gw_jc::jc_jitem, Value(p.jitem)},
                   {gw_jc::jc_qty_req, Value(p.qty)},
                   {gw_jc::jc_cdate, Value(now.date())},
                   {gw_jc::jc_ctime, Value(now.time_text().substr(0, 5))},
                   {gw_jc::jc_cwho, Value(c.user)}});
    }
    frame::HeldRecords held(c);
    // Locks the record the cursor stands on, whether found or just appended. The refusal returns
    // without reaching the commit.
    if (!held.lock(jc))
        return frame::Result<bool>::refused("Part line " + text::trim(p.jitem) + " of job " + text::trim(p.jcode) +
                                            " is in use by another user or form, please try again later.  ");
    std::vector<db::Assignment> v = {{gw_jc::jc_scode, Value(p.scode)},   {gw_jc::jc_desc, Value(p.desc)},
                                     {gw_jc::jc_status, Value(Decimal(4))}, {gw_jc::jc_pcode, Value(p.pcode)},
                                     {gw_jc::jc_each, Value(p.sell)}};
    // Uses the quantity stored on the line, not the quantity ordered. For a line requiring 10 with
    // 4 ordered, a price of 2.50 and a cost of 1.20, the value is 25.00 and the cost 4.80.
    const Decimal value = jc.number(gw_jc::jc_qty_req) * p.sell;
    // The limit is tested on the absolute amount, so large negatives are left out too. An amount
    // left out is not assigned, and the field keeps what it held.
    if (value.abs() < value_bound) v.emplace_back(gw_jc::jc_value, Value(value.round(2)));
    const Decimal cost = p.each * p.qty;
    if (cost.abs() < value_bound) v.emplace_back(gw_jc::jc_cost, Value(cost.round(2)));
    jc.replace(v);
    tx.commit();
    return true;
}

frame::Result<std::vector<std::string>> po_job_book_out(const frame::Book& c, std::string_view jcode,
                                                        const std::vector<JobPartBooked>& parts) {
    using R = frame::Result<std::vector<std::string>>;
    // A table open in the session is on file: only a closed one is looked for.
    if (!c.data.is_open("gw_jc") && !frame::has_table(c.data, "gw_jc"))
        return R::refused("The workshop job part lines are not available.  ");
    // The code is trimmed and padded to 8 so that the search for the highest line and the records
    // written use the same form.
    const std::string job = text::pad_right(text::trim(jcode), 8);
    frame::Borrowed tables(c);
    db::Cursor& jc = tables.open("gw_jc");
    jc.set_order(gw_jc::by_job_line);
    // A blank job is not searched, and its numbering starts at 1.
    int item = text::trim(job).empty() ? 0 : highest_line_of(jc, job);
    // What every line of the book-out carries alike, made to fit once: each line's record
    // starts from it and gets its own values made to fit, as append makes them.
    const DateTime now = c.now();
    const std::vector<Value> common = jc.row_of({{gw_jc::jc_jcode, Value(job)},
                                                 {gw_jc::jc_cdate, Value(now.date())},
                                                 {gw_jc::jc_ctime, Value(now.time_text().substr(0, 5))},
                                                 {gw_jc::jc_cwho, Value(c.user)},
                                                 {gw_jc::jc_status, Value(Decimal(gw_jc::booked_out))},
                                                 {gw_jc::jc_panal, Value(std::string())}});
    const db::TableDef& def = jc.def();
    // Turns a field name into its position in the row. All positions are found before the
    // transaction opens, so an unknown field throws before any line is appended.
    const auto place = [&](std::string_view name) {
        const int i = def.field_index(name);
        if (i < 0) throw db::DbError(db::err_field_unknown, "Variable '" + std::string(name) + "' is not found in " + def.code);
        return static_cast<size_t>(i);
    };
    const size_t jitem_at = place(gw_jc::jc_jitem), qty_req_at = place(gw_jc::jc_qty_req),
                 qty_bko_at = place(gw_jc::jc_qty_bko), scode_at = place(gw_jc::jc_scode), desc_at = place(gw_jc::jc_desc),
                 each_at = place(gw_jc::jc_each), value_at = place(gw_jc::jc_value), cost_at = place(gw_jc::jc_cost),
                 taxcode_at = place(gw_jc::jc_taxcode);
    // Rows built by position do not pass through append's own fitting, so each value must go
    // through here to match its field's definition.
    const auto fit = [&](std::vector<Value>& row, size_t at, const Value& v) { row[at] = jc.coerce(def.fields[at], v); };
    std::vector<std::string> items;
    items.reserve(parts.size());
    db::Transaction tx(jc.database());
    for (const JobPartBooked& p : parts) {
        // The number is raised before use: with a highest line of 12, the first part becomes " 13"
        // and the next " 14".
        std::string jitem = text::pad_left(std::to_string(++item), 3);
        const Value qty(p.qty);
        // A fresh copy for each part, because the row is moved away when it is appended.
        std::vector<Value> row = common;
        fit(row, jitem_at, Value(jitem));
        fit(row, qty_req_at, qty);
        fit(row, qty_bko_at, qty);
        fit(row, scode_at, Value(p.scode));
        fit(row, desc_at, Value(p.desc));
        fit(row, each_at, Value(p.each));
        fit(row, value_at, Value(p.value.round(2)));
        fit(row, cost_at, Value(p.cost.round(2)));
        fit(row, taxcode_at, Value(Decimal(p.taxcode)));
        jc.append_row(std::move(row));
        items.push_back(std::move(jitem));
    }
    // One commit covers all the parts, so an exception part way through the loop leaves before it.
    // An empty list of parts commits nothing and returns no numbers.
    tx.commit();
    return items;
}

}  // namespace acc::purchase
