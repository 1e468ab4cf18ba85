// .xlsx writing through libxlsxwriter. Exact decimals become the spreadsheet's own numbers
// (the file format holds binary doubles); cell formats "R", "D4" and "D6" map to cell styles.
#include <xlsxwriter.h>

#include <map>
#include <string>

#include "platform/output/xlsx.h"

namespace acc::output {

namespace {

// Builds the number format that makes a spreadsheet show a date: order YMD with separator '-'
// gives "yyyy-mm-dd". The year has four digits in each order.
std::string date_pattern(const DateFormat& f) {
    std::string sep(1, f.separator);
    switch (f.order) {
        case DateOrder::MDY: return "mm" + sep + "dd" + sep + "yyyy";
        case DateOrder::YMD: return "yyyy" + sep + "mm" + sep + "dd";
        // DMY leaves the switch for the return below it, which also serves a value outside the
        // three orders, so each path returns a pattern.
        case DateOrder::DMY: break;
    }
    return "dd" + sep + "mm" + sep + "yyyy";
}

// Formats are made once per combination of style and alignment.
class Styles {
public:
    Styles(lxw_workbook* wb, const DateFormat& dates) : wb_(wb), date_(date_pattern(dates)) {}

    // Returns nullptr for a cell with neither a number format nor right alignment; libxlsxwriter
    // takes that as the default look. Otherwise the first request for a pair makes the format and
    // later ones share it, so a thousand "0.0000" cells add one format to the workbook. The
    // workbook owns the formats and frees them in workbook_close, so no pointer from here may be
    // used after that.
    lxw_format* get(const std::string& num_format, bool right) {
        if (num_format.empty() && !right) return nullptr;
        auto key = std::make_pair(num_format, right);
        auto it = made_.find(key);
        if (it != made_.end()) return it->second;
        lxw_format* f = workbook_add_format(wb_);
        if (!num_format.empty()) format_set_num_format(f, num_format.c_str());
        if (right) format_set_align(f, LXW_ALIGN_RIGHT);
        made_[key] = f;
        return f;
    }
    const std::string& date() const { return date_; }

private:
    lxw_workbook* wb_;
    std::string date_;
    std::map<std::pair<std::string, bool>, lxw_format*> made_;
};

// Splits seconds since midnight into clock fields: 45296 gives 12 hours, 755 % 60 = 35 - 1 = 34
// minutes and 56 seconds. A plain date passes 0.
lxw_datetime to_lxw(Date d, int seconds) {
    lxw_datetime t{};
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = seconds / 3600;
    t.min = seconds / 60 % 60;
    t.sec = seconds % 60;
    return t;
}

}  // namespace

OutputResult write_xlsx(const Sheet& sheet, const std::string& path, const DateFormat& dates) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) return OutputResult::failure("cannot create the workbook " + path);
    // Sheet names in this format hold at most 31 characters, so a longer name is cut before the
    // library checks it.
    std::string name = sheet.name.empty() ? "Sheet1" : sheet.name.substr(0, 31);
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.c_str());
    // Given no name, the library picks a default one, so a refused name does not stop the export.
    if (!ws) ws = workbook_add_worksheet(wb, nullptr);  // a name the format does not allow
    Styles styles(wb, dates);

    lxw_error err = LXW_NO_ERROR;
    // Both loops test err, because a break inside the switch leaves only the switch; the first
    // failed write thus ends the whole walk.
    for (size_t r = 0; r < sheet.rows.size() && err == LXW_NO_ERROR; ++r) {
        const auto& row = sheet.rows[r];
        for (size_t c = 0; c < row.size() && err == LXW_NO_ERROR; ++c) {
            const Value& v = row[c];
            const std::string& code = sheet.format(r, c);
            bool right = code == "R";
            // Sets how many decimals are shown, not what is stored: under "D4" the number 2.5
            // reads 2.5000. Text, logical and date cells ignore it.
            std::string decimals = code == "D4" ? "0.0000" : code == "D6" ? "0.000000" : "";
            auto rr = static_cast<lxw_row_t>(r);
            auto cc = static_cast<lxw_col_t>(c);
            switch (v.kind()) {
                case Value::Kind::Null:
                    break;
                case Value::Kind::Text:
                    // An empty text writes no cell, the same as a null.
                    if (!v.text().empty())
                        err = worksheet_write_string(ws, rr, cc, v.text().c_str(), styles.get("", right));
                    break;
                case Value::Kind::Number:
                    err = worksheet_write_number(ws, rr, cc, v.number().to_double(), styles.get(decimals, right));
                    break;
                case Value::Kind::Integer:
                    err = worksheet_write_number(ws, rr, cc, static_cast<double>(v.integer()),
                                                 styles.get(decimals, right));
                    break;
                case Value::Kind::Logical:
                    err = worksheet_write_boolean(ws, rr, cc, v.logical(), styles.get("", right));
                    break;
                case Value::Kind::Date: {
                    // A blank date leaves its cell empty and never reaches to_lxw.
                    if (v.date().blank()) break;
                    lxw_datetime t = to_lxw(v.date(), 0);
                    // The sheet stores a date as a day count, so the format is needed for it to
                    // show as a date: without one, 1 January 2024 would read 45292.
                    err = worksheet_write_datetime(ws, rr, cc, &t, styles.get(styles.date(), right));
                    break;
                }
                case Value::Kind::DateTime: {
                    if (v.datetime().blank()) break;
                    lxw_datetime t = to_lxw(v.datetime().date(), v.datetime().seconds());
                    err = worksheet_write_datetime(ws, rr, cc, &t, styles.get(styles.date() + " hh:mm:ss", right));
                    break;
                }
            }
        }
    }
    if (err != LXW_NO_ERROR) {
        // Closing is needed here too, since it frees the workbook with its sheets and formats. Its
        // own result is dropped in favour of the write error that came first.
        workbook_close(wb);
        return OutputResult::failure(std::string("cannot write the workbook: ") + lxw_strerror(err));
    }
    // The file is put together on disk only in this call, so a path that cannot be written shows
    // up here and not at workbook_new. The workbook is freed whether or not this succeeds.
    lxw_error closed = workbook_close(wb);
    if (closed != LXW_NO_ERROR)
        return OutputResult::failure(std::string("cannot write the workbook: ") + lxw_strerror(closed));
    return OutputResult::success();
}

}  // namespace acc::output
