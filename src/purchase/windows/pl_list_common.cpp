/*
 * Reads form boxes, tests date ranges and writes sheet headings for the purchase windows, keeping
 * no state between calls. A list fills its two dates from the company presets, then tests them
 * with dates_inverted, which reads both boxes through date_of. The test and its message are
 * separate, so a caller can mark a wrong range without interrupting the user.
 */
#include "purchase/windows/pl_list_common.h"

#include "data/tables_ac_fm.h"
#include "frame/procs/codes.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::purchase {

std::string boxed(const forms::TextBox& b) { return text::trim(text_of(b.value())); }

std::string clip_lines(std::initializer_list<const forms::TextBox*> boxes) {
    std::string clip;
    for (const forms::TextBox* b : boxes)
        if (!boxed(*b).empty()) clip += boxed(*b) + "\r";
    return clip;
}

bool valid_web(std::string_view address) {
    const std::string a = text::trim(address);
    return !a.empty() && a.find(' ') == std::string::npos && a.find('.') != std::string::npos;
}

Date date_of(const forms::TextBox& t) {
    const Value v = t.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

bool dates_inverted(const forms::TextBox& from, const forms::TextBox& to) {
    const Date f = date_of(from), t = date_of(to);
    // Equal dates pass, as does a range with either end blank; From 10 March with To 9 March is
    // inverted.
    return !f.blank() && !t.blank() && t < f;
}

void tell_inverted_dates(frame::Session& s) {
    s.message_box("The 'to' date must be the same or later than the 'From' date.  ", "Invalid input",
                  forms::Icon::Exclamation);
}

void set_list_dates(frame::Session& s, forms::TextBox& from, forms::TextBox& to, int pair) {
    const std::string presets = s.company().pl_list_date_from_to;
    const auto preset = [&](size_t at) { return static_cast<int>(Decimal::val(text::substr(presets, at, 2)).to_int64()); };
    // Each preset is two digits and a pair step covers four characters, so pair 2 reads From at
    // offset 8 and To at offset 10.
    from.set_value(Value(frame::get_date_from(s, preset(static_cast<size_t>(pair) * 4))));
    to.set_value(Value(frame::get_date_to(s, preset(static_cast<size_t>(pair) * 4 + 2))));
}

bool department_known(db::DataSession& ds, const std::string& code) {
    if (code.empty()) return true;
    db::Cursor& cd = ds.get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The key is the type letter followed by the code, so "SALES" is sought as "DSALES".
    return cd.seek_exact("D" + code);
}

void spreadsheet_heading(frame::Session& s, const std::string& accno, const std::string& name,
                         std::initializer_list<const char*> titles) {
    frame::spreadsheet_cell_row(s, "A", Value("A/c Code:"));
    frame::spreadsheet_cell_row(s, "B", Value(accno));
    frame::spreadsheet_cell_row(s, "A", Value("Supplier:"));
    frame::spreadsheet_cell_row(s, "B", Value(name));
    frame::spreadsheet_cell_row(s, "A", Value(std::string()));
    char col = 'A';
    // The column is one character counted up from 'A', so the titles must fit within A to Z.
    for (const char* t : titles) frame::spreadsheet_cell_row(s, std::string(1, col++), Value(t));
}

}  // namespace acc::purchase
