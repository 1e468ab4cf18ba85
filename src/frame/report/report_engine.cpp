// The text report engine: runs, values and masks, the devices, the saved-report store,
// list printing and the spreadsheet of a list.
#include "frame/report/report_engine.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "data/tables.h"
#include "frame/procs/codes.h"
#include "frame/report/saved_reports.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/layout.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Collects printed fields into pages of text lines, keeps the finished run in ac_rh and ac_rd and
// sends it to the chosen device. A run passes through report_start, report_line and report_end,
// which stores it before delivering it; report_load and report_output_to_user send a stored run
// out again. The open run, the loaded run and a list's sheet live in the session's ReportEngine,
// the output choice in the Session itself. For a spreadsheet or CSV, print_list with option 2 only
// prepares the sheet; the caller then feeds spreadsheet_cell_row and ends with spreadsheet_close.
constexpr int counter_slot = 202;            // company counter of the kept runs' codes
constexpr int lines_slot = 201, wide_lines_slot = 211;
// Save settings, one record of ac_st per file type: st_str is the folder offered first, and st_num
// 1 lets the folder the user picks replace it for later saves (choose_save_path).
constexpr int pdf_slot = 239, html_slot = 240, csv_slot = 241, text_slot = 242;

// ---- Tables and settings.

bool table_exists(Session& s, const std::string& code) {
    // An unknown layout, an unset folder and a database error all count as "not there", so callers
    // can fall back to defaults without handling exceptions of their own.
    try {
        const db::TableDef* def = db::Layouts::instance().find(code);
        if (!def) return false;
        const auto& f = s.environment().folders();
        const std::string& folder = def->folder == db::Folder::System ? f.system
                                    : def->folder == db::Folder::Reports ? f.reports
                                                                         : f.data;
        if (folder.empty()) return false;
        return s.environment().database(def->folder).has_table(code);
    } catch (const std::exception&) {
        return false;
    }
}

struct Setting {
    std::string str;
    Decimal num;
};

// A company settings slot; blank when the settings are not there.
Setting company_setting(Session& s, int slot) {
    Setting out;
    if (!table_exists(s, "ac_st")) return out;
    // The table is opened in a data session of its own, so a cursor the caller has on ac_st keeps
    // its position. The slot is the record number.
    db::DataSession ds(s.environment());
    db::Cursor& st = ds.open("ac_st");
    if (st.go(slot)) {
        out.str = st.trimmed("st_str");
        out.num = st.number("st_num");
    }
    return out;
}

std::string user_device_list(Session& s) {
    // With no user signed in, no such user or a failed read the list is empty, and
    // app_get_report_types goes on to the system's list.
    if (s.user_who.empty() || !table_exists(s, "sys_us")) return {};
    try {
        db::DataSession ds(s.environment());
        db::Cursor& us = ds.open("sys_us");
        // The key is brought to exactly six characters for the exact seek: "JO" is looked up as
        // "JO" and four blanks, and a longer name is cut.
        if (!us.seek_exact(text::pad_right(text::left(s.user_who, 6), 6))) return {};
        return us.get("us_output").kind() == Value::Kind::Text ? us.get("us_output").text() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::string system_device_list(Session& s) {
    if (!table_exists(s, "sys_st")) return {};
    try {
        db::DataSession ds(s.environment());
        db::Cursor& st = ds.open("sys_st");
        // Record 2 holds the list in its memo field; a value that is not text counts as no list.
        if (!st.go(2)) return {};
        return st.get("st_mem").kind() == Value::Kind::Text ? st.get("st_mem").text() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// ---- Texts.

std::string two_digit_date(const Date& d, const DateFormat& f) {
    // Eight blanks are as wide as a printed date, so the columns after an empty date stay in line.
    if (d.blank()) return std::string(8, ' ');
    int y, m, dd;
    d.ymd(y, m, dd);
    char buf[16];
    char s = f.separator;
    // Only the last two digits of the year are shown: 5 March 2024 with '/' gives 05/03/24 in DMY
    // order, 03/05/24 in MDY and 24/03/05 in YMD.
    y %= 100;
    switch (f.order) {
    case DateOrder::DMY: std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", dd, s, m, s, y); break;
    case DateOrder::MDY: std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", m, s, dd, s, y); break;
    case DateOrder::YMD: std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", y, s, m, s, dd); break;
    }
    return buf;
}

// Only the decimal point is changed to the session's character; thousands separators come from a
// mask (masked_number).
std::string number_text(const Session& s, const Decimal& d) {
    std::string t = d.to_string();
    for (char& ch : t)
        if (ch == '.') ch = s.app_number_pt;
    return t;
}

// The text of a value printed without a picture, and of values for which a mask serves only as a
// width. A null gives an empty text, which put_text then leaves out.
std::string default_text(const Session& s, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Text: return v.text();
    case Value::Kind::Number: return number_text(s, v.number());
    case Value::Kind::Integer: return std::to_string(v.integer());
    case Value::Kind::Logical: return v.logical() ? ".T." : ".F.";
    case Value::Kind::Date: return two_digit_date(v.date(), s.date_format());
    case Value::Kind::DateTime:
        return two_digit_date(v.datetime().date(), s.date_format()) + " " + v.datetime().time_text();
    }
    return {};
}

// A number through a display mask of '9' digit positions, ',' thousands separators and
// one '.' decimal point; other characters stand as they are. Too large: asterisks.
std::string masked_number(const Session& s, const Decimal& v, const std::string& mask, bool zero_blank,
                          bool left_align) {
    const size_t dot = mask.find('.');
    const std::string ip = dot == std::string::npos ? mask : mask.substr(0, dot);
    const std::string fp = dot == std::string::npos ? std::string() : mask.substr(dot + 1);
    const int decimals = static_cast<int>(std::count(fp.begin(), fp.end(), '9'));
    // Rounding to the mask's decimals comes before the zero test, so 0.004 under "999.99" with
    // zero_blank prints six blanks instead of 0.00.
    const Decimal r = v.round(decimals);
    if (zero_blank && r.is_zero()) return std::string(mask.size(), ' ');
    const std::string digits = r.abs().to_string(decimals);
    const size_t point = digits.find('.');
    const std::string idig = point == std::string::npos ? digits : digits.substr(0, point);
    const std::string fdig = point == std::string::npos ? std::string() : digits.substr(point + 1);

    std::string out(ip.size(), ' ');
    // `k` walks the whole-number digits from the right and drops below zero when all are placed.
    // Under "99,999.99" the value -1234.5 becomes "-1,234.50": four digits and the comma are set,
    // then the sign takes the last free place. For -123 the comma's place is free and takes the
    // sign, giving "  -123.00".
    long k = static_cast<long>(idig.size()) - 1;
    bool sign = r.is_negative();
    // Digits fill the '9' places from the right; a separator shows only with digits
    // left of it; the minus sign takes the first free place left of the digits.
    for (long i = static_cast<long>(ip.size()) - 1; i >= 0; --i) {
        char& o = out[static_cast<size_t>(i)];
        const char c = ip[static_cast<size_t>(i)];
        if (c != '9' && c != ',') {
            o = c;
        } else if (k >= 0) {
            o = c == ',' ? s.app_number_sp : idig[static_cast<size_t>(k--)];
        } else if (sign) {
            o = '-';
            sign = false;
        }
    }
    // A digit or a sign without a place means the number does not fit. Under "9,999" both 12345
    // and -1234 print as five asterisks, so a cut number cannot pass for a real one.
    if (k >= 0 || sign) return std::string(mask.size(), '*');
    if (dot != std::string::npos) {
        out += s.app_number_pt;
        size_t j = 0;
        for (char c : fp) out += c == '9' ? (j < fdig.size() ? fdig[j++] : '0') : c;
    }
    // The result is padded back to the width of the mask, so it covers as many columns as a
    // right-aligned number would.
    if (left_align) out = text::pad_right(text::ltrim(out), mask.size());
    return out;
}

// Cuts a text at its line breaks, with CR, LF and the pair CR LF each counting as one break. Blank
// lines inside the text are kept, but a break at the very end adds no empty line: "a", break,
// break, "b", break gives "a", "" and "b".
std::vector<std::string> split_breaks(const std::string& t) {
    std::vector<std::string> parts;
    std::string cur;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' || t[i] == '\n') {
            parts.push_back(cur);
            cur.clear();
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
        // One character more than the width is looked at, so a word that ends exactly at the edge
        // still fits. "alpha beta gamma" at width 10 looks at "alpha beta " and cuts at the last
        // blank, giving "alpha beta" and "gamma".
        std::string head = text::left(rest, width + 1);
        size_t cut = head.rfind(' ');
        std::string piece;
        if (cut == std::string::npos || cut == 0) {
            // No usable blank: the word itself is cut at the full width. The cut counts
            // characters, so a multi-byte letter is not split.
            piece = text::left(rest, width);
            rest = text::substr(rest, width, std::string::npos);
        } else {
            piece = head.substr(0, cut);
            rest = rest.substr(cut + 1);
        }
        out.push_back(text::rtrim(piece));
        rest = text::ltrim(rest);
    }
    out.push_back(rest);
    return out;
}

// Lays a value over a line at a column, counted in characters. A short line is filled with blanks
// up to the column, and text beyond the value stays: "xy" at column 2 of "ABCDEFGH" gives
// "ABxyEFGH". This lets the fields of one line arrive in any order. A negative column counts as 0.
void put_text(std::string& line, int col, const std::string& value) {
    if (value.empty()) return;  // an empty value leaves the line as it is
    const size_t c = static_cast<size_t>(std::max(col, 0));
    const size_t n = text::length(value);
    std::string tail = text::length(line) > c + n ? text::substr(line, c + n, std::string::npos) : std::string();
    line = text::pad_right(text::left(line, c), c) + value + tail;
}

// Replaces the characters that HTML would read as markup, so that titles and report lines show as
// they were printed.
std::string html_escape(const std::string& t) {
    std::string o;
    for (char c : t) {
        switch (c) {
        case '&': o += "&amp;"; break;
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        case '"': o += "&quot;"; break;
        default: o += c;
        }
    }
    return o;
}

// Numbers keep '.' as their decimal point whatever the session uses, since a decimal comma would
// split the field in two. Dates do follow the session's format.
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
    // Text is quoted only when it holds a comma, a quote or a line break, and quotes inside are
    // doubled: 6" pipe, cut becomes "6"" pipe, cut".
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string q = "\"";
    for (char c : t) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Rows may differ in length and are not filled up; a null inside a row gives an empty field, which
// keeps the columns after it in place.
std::string sheet_csv(const Session& s, const output::Sheet& sheet) {
    std::string out;
    for (const auto& row : sheet.rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            out += csv_field(s, row[i]);
        }
        out += "\r\n";
    }
    return out;
}

// ---- Cells in the store: column, type, value, format; cells apart by RS, parts by US.
std::string encode_cells(const std::vector<ReportCell>& cells) {
    std::string o;
    for (const auto& c : cells) {
        if (!o.empty()) o += '\x1e';
        // A type letter goes with the value, so decode_cells can rebuild a number as a number and
        // a date as a date. Text is 'C', the default here. A change to these letters must be made
        // in both functions, and runs already stored keep the old ones.
        char type = 'C';
        std::string v;
        switch (c.value.kind()) {
        case Value::Kind::Null: type = '0'; break;
        case Value::Kind::Text: v = c.value.text(); break;
        case Value::Kind::Number: type = 'N'; v = c.value.number().to_string(); break;
        case Value::Kind::Integer: type = 'I'; v = std::to_string(c.value.integer()); break;
        case Value::Kind::Logical: type = 'L'; v = c.value.logical() ? "T" : "F"; break;
        case Value::Kind::Date: type = 'D'; v = c.value.date().dtos(); break;
        case Value::Kind::DateTime: type = 'T'; v = c.value.datetime().ttos(); break;
        }
        o += c.column + '\x1f' + type + '\x1f' + v + '\x1f' + c.format;
    }
    return o;
}

// Gives one part more than there are separators, empty parts included, so an empty text yields one
// empty part. The decoder below relies on this to find a cell's empty value or format in its
// place.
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

// The reverse of encode_cells. An item without exactly four parts or with a type longer than one
// letter is skipped, and a date that cannot be read becomes a blank one.
std::vector<ReportCell> decode_cells(const std::string& t) {
    std::vector<ReportCell> cells;
    if (t.empty()) return cells;
    for (const auto& item : split_on(t, '\x1e')) {
        auto p = split_on(item, '\x1f');
        if (p.size() != 4 || p[1].size() != 1) continue;
        ReportCell c{p[0], Value(), p[3]};
        switch (p[1][0]) {
        case 'C': c.value = Value(p[2]); break;
        case 'N': c.value = Value(Decimal::parse(p[2])); break;
        case 'I': c.value = Value(static_cast<int64_t>(std::stoll(p[2]))); break;
        case 'L': c.value = Value(p[2] == "T"); break;
        case 'D': c.value = Value(Date::from_dtos(p[2]).value_or(Date())); break;
        case 'T': c.value = Value(DateTime::from_ttos(p[2]).value_or(DateTime())); break;
        // Type '0' ends up here too and keeps the value the cell was created with.
        default: break;
        }
        cells.push_back(std::move(c));
    }
    return cells;
}

// Reads the leading number of a stored code, which is held as padded text, so that codes can be
// compared as numbers.
long long code_number(const std::string& code) { return Decimal::val(code).trunc().to_int64(); }

// One above the highest code among the kept runs.
long long next_free_code(db::Cursor& rh, db::Cursor& rd) {
    long long high = 0;
    // The caller goes on using both cursors, so the order each one had is put back after the look
    // at its last record.
    const int rd_order = rd.order();
    rd.set_order(1);
    if (rd.go_bottom()) high = code_number(rd.text("rd_code"));
    rd.set_order(rd_order);
    const int rh_order = rh.order();
    rh.set_order(0);
    if (rh.go_bottom()) high = std::max(high, code_number(rh.text("rh_code")));
    rh.set_order(rh_order);
    return high + 1;
}

// The code of a new run: counter slot 202; a code already in the store moves the
// counter past the highest one in use.
std::string new_report_code(Ctx c) {
    db::Cursor& rh = c.data.get("ac_rh");
    db::Cursor& rd = c.data.get("ac_rd");
    // A settings table that is closed or too short to have the counter's record leaves the store
    // itself to number the runs.
    if (!c.data.is_open("ac_st") || c.data.get("ac_st").reccount() < counter_slot)
        return Decimal(next_free_code(rh, rd)).str(8, 0);
    std::string code = get_new_code(c, counter_slot, "ac_rd", 1, "rd_code");
    rd.set_order(1);
    if (!rd.seek(code)) return code;
    // The counter's code is taken. If the highest stored code is 41, this run gets 42 and the
    // counter is raised to 43 at least.
    const long long next = next_free_code(rh, rd);
    db::Cursor& st = c.data.select("ac_st");
    st.go(counter_slot);
    st.lock_record_wait([&] {
        c.app.process_events();
        return true;
    });
    // The record is read again under the lock, and the counter only ever goes up: a value of 50
    // set meanwhile by another user stays 50 rather than falling back to 43.
    st.refresh();
    st.replace("st_num", Decimal(std::max(st.number("st_num").trunc().to_int64(), next + 1)));
    st.unlock_record();
    return Decimal(next).str(8, 0);
}

// ---- Files.

std::string safe_file_name(const std::string& title) {
    std::string o;
    for (unsigned char ch : title) {
        // Bytes from 0x80 up are kept, so the letters of a UTF-8 title survive whole. Punctuation,
        // dots and slashes included, turns into underscores: "Sales 01/2024" gives "Sales
        // 01_2024".
        bool ok = std::isalnum(ch) || ch == ' ' || ch == '-' || ch == '_' || ch >= 0x80;
        o += ok ? static_cast<char>(ch) : '_';
    }
    o = text::trim(text::left(o, 60));
    return o.empty() ? std::string("report") : o;
}

// The session's folder for temporary reports, or the system's when none is set.
std::filesystem::path temp_folder(const Session& s) {
    if (!s.app_reptemp_path.empty()) return std::filesystem::path(s.app_reptemp_path);
    return std::filesystem::temp_directory_path();
}

// Gives a full path in the temporary folder, creating the folder when needed. The name depends on
// the title alone, so a second report of the same title writes over the first one's file.
std::string temp_file(const Session& s, const std::string& title, const std::string& ext) {
    std::filesystem::path dir = temp_folder(s);
    std::filesystem::create_directories(dir);
    return (dir / (safe_file_name(title) + ext)).string();
}

void write_file(const std::string& path, const std::string& content) {
    // Binary mode keeps the CR LF pairs of the text and CSV forms as they are; text mode on
    // Windows would add another CR to each.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("Cannot write the file " + path);
    f << content;
    if (!f) throw std::runtime_error("Cannot write the file " + path);
}

// Asks where to save: the folder of the setting's slot, or the one last used when the
// slot's flag keeps it for the run. Empty when cancelled.
std::string choose_save_path(Session& s, int slot, std::string& kept_folder, const std::string& title,
                             const std::string& ext, const std::string& filter) {
    Setting set = company_setting(s, slot);
    // A folder kept from an earlier save wins over the setting. `kept_folder` is the session's own
    // field for this file type, so what is written to it below is offered again next time.
    std::string folder = kept_folder.empty() ? set.str : kept_folder;
    std::string path = s.ui().put_file(filter, folder, safe_file_name(title) + ext, "Save report as");
    if (path.empty()) return {};
    if (set.num == Decimal(1)) {
        std::string chosen = std::filesystem::path(path).parent_path().string();
        if (!chosen.empty() && chosen != folder) kept_folder = chosen;
    }
    return path;
}

// Returns false so that a device can tell the user and fail in one return statement.
bool unavailable(Session& s, const std::string& name) {
    s.message_box("Sorry, output to " + name + " is not available on this computer.  ", "Output not available",
                  forms::Icon::Exclamation);
    return false;
}

// The name under which the user chose the current output, so messages use the wording of a custom
// device list; the fallback serves when the choice is out of range.
std::string current_name(Session& s, const std::string& fallback) {
    std::string n = report_type_name(s, s.report_output);
    return n.empty() ? fallback : n;
}

// A row of the standard list. The order of the rows is the order shown to the user, and
// report_output is a 1-based position in the list built from it.
struct StdDevice {
    const char* name;
    const char* code;
    const char* image;
};
constexpr StdDevice std_devices[] = {
    {"View (text)", device::view_text, "graphics\\viewtext-20.bmp"},
    {"View (HTML)", device::view_html, "graphics\\viewhtml-20.bmp"},
    {"View (PDF)", device::view_pdf, "graphics\\viewpdf-20.bmp"},
    {"Print", device::print, "graphics\\print-20.bmp"},
    {"Select Printer", device::select, "graphics\\printselect-20.bmp"},
    {"Email (PDF)", device::email_pdf, "graphics\\emailpdf-20.bmp"},
    {"Email (HTML)", device::email_html, "graphics\\emailhtml-20.bmp"},
    {"PDF File", device::file_pdf, "graphics\\pdf-20.bmp"},
    {"HTML File", device::file_html, "graphics\\html-20.bmp"},
    {"Text File", device::file_text, "graphics\\text-20.bmp"},
    {"CSV File", device::file_csv, "graphics\\csv-20.bmp"},
    {"Spreadsheet", device::spreadsheet, "graphics\\excel-20.bmp"},
    {"Clipboard", device::clipboard, "graphics\\clipboard-20.bmp"},
};

}  // namespace

// ---- Runs and their forms.

int ReportRun::line_count() const {
    // Blank lines between printed ones count too. The sum equals the number of ac_rd records that
    // report_store writes for the run.
    int n = 0;
    for (const auto& p : pages) n += static_cast<int>(p.size());
    return n;
}

int ReportRun::width() const {
    // Never below 80 columns, so a narrow report is laid out on an ordinary page instead of being
    // scaled to its longest line.
    size_t w = 80;
    for (const auto& p : pages)
        for (const auto& l : p) w = std::max(w, text::length(l.text));
    return static_cast<int>(w);
}

// Turns a run into the document the PDF and printer hooks take. Over 100 columns the page is
// turned to landscape: a 132-column report is landscape, one of exactly 100 stays upright.
output::TextDocument report_document(const ReportRun& run) {
    output::TextDocument d;
    d.title = run.title;
    d.width = run.width();
    d.landscape = d.width > 100;
    for (const auto& p : run.pages) {
        output::TextPage page;
        for (const auto& l : p) page.lines.push_back(l.text);
        d.pages.push_back(std::move(page));
    }
    return d;
}

// The plain text form: a form feed stands between pages but not after the last, so printing the
// file ends without an extra blank page.
std::string report_text(const ReportRun& run) {
    std::string out;
    for (size_t p = 0; p < run.pages.size(); ++p) {
        if (p) out += '\f';
        for (const auto& l : run.pages[p]) out += l.text + "\r\n";
    }
    return out;
}

// Each page is one preformatted block. The style breaks the page before every block that follows
// another, so a printed copy keeps the report's pages without an empty sheet in front.
std::string report_html(const ReportRun& run) {
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + html_escape(run.title) +
                      "</title>\n<style>pre{font-family:monospace;margin:0 0 1em 0}"
                      " pre+pre{page-break-before:always}</style></head>\n<body>\n";
    for (const auto& p : run.pages) {
        out += "<pre>";
        for (size_t i = 0; i < p.size(); ++i) out += (i ? "\n" : "") + html_escape(p[i].text);
        out += "</pre>\n";
    }
    return out + "</body></html>\n";
}

// Builds a sheet from the cells of the lines; lines without cells, such as titles and rules, give
// no row. When asked for, `formats` gets one entry for each row, in step with the sheet. The name
// is cut to 31 characters, the longest Excel accepts for a sheet.
output::Sheet report_sheet(const ReportRun& run, SheetFormats* formats) {
    output::Sheet sheet;
    sheet.name = text::left(run.title.empty() ? std::string("Sheet1") : run.title, 31);
    std::set<std::string> headings;
    for (const auto& p : run.pages) {
        for (const auto& l : p) {
            if (l.cells.empty()) continue;
            std::vector<Value> row;
            std::vector<std::string> fmt;
            for (const auto& c : l.cells) {
                int n = excel_column_number(c.column);
                if (n < 1) continue;
                // The row grows to the highest column used, and columns passed over stay empty:
                // cells in A and D give four places with B and C blank.
                if (static_cast<int>(row.size()) < n) {
                    row.resize(static_cast<size_t>(n));
                    fmt.resize(static_cast<size_t>(n));
                }
                row[static_cast<size_t>(n - 1)] = c.value;
                fmt[static_cast<size_t>(n - 1)] = c.format;
            }
            // Column headings are printed again on every page but should head the sheet once. A
            // heading row is dropped when its cells, encoded as text, have been seen before.
            // Detail rows are not compared, so equal ones all stay.
            if (l.kind == 'H' && !headings.insert(encode_cells(l.cells)).second) continue;
            sheet.rows.push_back(std::move(row));
            if (formats) formats->push_back(std::move(fmt));
        }
    }
    return sheet;
}

std::string report_csv(const Session& s, const ReportRun& run) { return sheet_csv(s, report_sheet(run)); }

// ---- The engine of a session.

ReportEngine& report_engine(Session& s) {
    if (!s.report_engine) s.report_engine = std::make_shared<ReportEngine>();
    return *s.report_engine;
}

// ---- Output choice.

void report_std_setup(Session& s) {
    // The three lists are cleared together and stay parallel: one position gives the name, code
    // and picture of the same device.
    s.report_std_type.clear();
    s.report_std_dev.clear();
    s.report_std_image.clear();
    for (const auto& d : std_devices) {
        s.report_std_type.push_back(d.name);
        s.report_std_dev.push_back(d.code);
        s.report_std_image.push_back(d.image);
    }
    s.report_std_top = static_cast<int>(s.report_std_dev.size());
}

std::vector<std::pair<std::string, std::string>> parse_device_list(const std::string& list) {
    std::vector<std::pair<std::string, std::string>> out;
    // Positions count characters, not bytes. "Laser" padded to 15 followed by "PRINT" padded to 8
    // gives the pair Laser and PRINT; the next entry starts at 23.
    for (size_t at = 0; at < text::length(list); at += 23) {
        std::string entry = text::substr(list, at, 23);
        if (text::trim(entry).empty()) break;
        out.emplace_back(text::trim(text::left(entry, 15)), text::trim(text::substr(entry, 15, 8)));
    }
    return out;
}

int app_get_report_types(Session& s) {
    report_std_setup(s);
    auto list = parse_device_list(user_device_list(s));
    if (list.empty()) list = parse_device_list(system_device_list(s));
    if (list.empty()) {
        for (const auto& d : std_devices) list.emplace_back(d.name, d.code);
        auto& e = report_engine(s);
        // An installed printer has its own name as its code. No device constant matches it in
        // `deliver`, which then prints to that printer.
        if (e.delivery.installed_printers)
            for (const auto& p : e.delivery.installed_printers()) list.emplace_back(p, p);
    }
    s.report_types.clear();
    s.report_device.clear();
    for (auto& [name, code] : list) {
        s.report_types.push_back(name);
        s.report_device.push_back(code);
    }
    // report_output is not changed here, so an earlier choice may lie beyond a shorter new list;
    // print_list puts such a choice back to 1.
    s.report_device_top = static_cast<int>(s.report_types.size());
    return s.report_device_top;
}

std::string report_device_code(const Session& s, int n) {
    return n >= 1 && n <= static_cast<int>(s.report_device.size()) ? s.report_device[static_cast<size_t>(n - 1)]
                                                                    : std::string();
}

std::string report_type_name(const Session& s, int n) {
    return n >= 1 && n <= static_cast<int>(s.report_types.size()) ? s.report_types[static_cast<size_t>(n - 1)]
                                                                   : std::string();
}

// The last line a page may use, from the company's setting for normal or wide reports. Values
// under 5, including a missing setting read as 0, give the fallback, because a page that short
// would have hardly any room below its header.
int report_end_line(Ctx c, bool wide, int fallback) {
    Setting set = company_setting(c.app, wide ? wide_lines_slot : lines_slot);
    long long n = set.num.trunc().to_int64();
    return n < 5 ? fallback : static_cast<int>(n);
}

// ---- Values.

std::string report_format(const Session& s, const Value& value, const std::string& picture) {
    if (picture.empty() || picture == "R") return default_text(s, value);
    bool zero_blank = false, left_align = false;
    std::string mask = picture;
    // A picture may start with '@' and function letters, ended by a blank: "@Z 999.99" sets
    // zero_blank and leaves the mask "999.99". 'B' asks for left alignment, and other letters are
    // ignored.
    if (mask[0] == '@') {
        size_t sp = mask.find(' ');
        std::string fn = text::lower(mask.substr(1, sp == std::string::npos ? std::string::npos : sp - 1));
        zero_blank = fn.find('z') != std::string::npos;
        left_align = fn.find('b') != std::string::npos;
        mask = sp == std::string::npos ? std::string() : mask.substr(sp + 1);
    }
    // A picture of functions alone, such as "@Z", leaves no mask, so the value prints in its
    // default form and the functions have no effect.
    if (mask.empty()) return default_text(s, value);
    switch (value.kind()) {
    case Value::Kind::Number:
    case Value::Kind::Integer: return masked_number(s, value.number(), mask, zero_blank, left_align);
    case Value::Kind::Date:
        // For dates the mask only selects the form: with a '9' in it the year has two digits,
        // otherwise the session's own date format applies.
        return mask.find('9') != std::string::npos ? two_digit_date(value.date(), s.date_format())
                                                   : value.date().dtoc(s.date_format());
    default: {
        // For text and the remaining kinds the mask only sets the width: the value is cut or
        // filled with blanks to as many characters as the mask has.
        std::string t = default_text(s, value);
        return text::pad_right(text::left(t, text::length(mask)), text::length(mask));
    }
    }
}

// ---- The run.

void report_start(Session& s, const std::string& title) {
    auto& e = report_engine(s);
    // A run still open is replaced and its lines are lost. The recipient and the account of the
    // last report are cleared as well, so a caller must set report_email and report_info after
    // this call.
    e.run = ReportRun{title, {}};
    e.last_line = -1;
    s.report_running = true;
    s.report_email.clear();
    s.report_info.clear();
}

int report_line(Session& s, const std::string& kind, int line, int col, const Value& value,
                const std::string& picture, const std::string& sheet_col) {
    auto& e = report_engine(s);
    if (!e.run) throw std::logic_error("report_line called with no report run open");
    if (line < 0) line = 0;
    ReportRun& run = *e.run;
    if (run.pages.empty() || line < e.last_line) run.pages.emplace_back();
    // The first line of a wrapped text is kept, not its last, so further fields may still be
    // printed beside the start of the memo.
    e.last_line = line;
    const char k = kind.empty() ? 'D' : static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    e.last_kind = k;
    auto& page = run.pages.back();

    std::vector<std::string> pieces;
    // Only text holding a line break is wrapped to the memo width, and its picture is ignored.
    // Other values go on one line, however long.
    if (value.kind() == Value::Kind::Text && value.text().find_first_of("\r\n") != std::string::npos) {
        for (const auto& para : split_breaks(value.text()))
            for (auto& w : wrap(para, static_cast<size_t>(std::max(s.report_memo_width, 1)))) pieces.push_back(w);
        if (pieces.empty()) pieces.emplace_back();
    } else {
        pieces.push_back(report_format(s, value, picture));
    }
    const size_t need = static_cast<size_t>(line) + pieces.size();
    // Lines skipped by the caller are filled in as blank ones. They are stored too, so a reloaded
    // run keeps the same positions.
    if (page.size() < need) page.resize(need);
    for (size_t i = 0; i < pieces.size(); ++i) {
        ReportLine& l = page[static_cast<size_t>(line) + i];
        // The first field on a line decides its kind; a detail field added later to a heading line
        // does not change it.
        if (l.kind == ' ') l.kind = k;
        put_text(l.text, col, pieces[i]);
    }
    if (!sheet_col.empty()) {
        // The cell holds the value itself, not its printed form, so a spreadsheet can calculate
        // with it. Of the pictures only "R" is passed on as a format. A wrapped memo has one cell,
        // on its first line, with the whole text.
        ReportCell cell{text::upper(text::trim(sheet_col)), value, picture == "R" ? "R" : ""};
        if (value.kind() == Value::Kind::Text) cell.value = Value(text::trim(value.text()));
        page[static_cast<size_t>(line)].cells.push_back(std::move(cell));
    }
    // The number of lines used. A caller must move on by this many, or the next line is laid over
    // a wrapped memo.
    return static_cast<int>(pieces.size());
}

void report_center(Session& s, int line, const std::string& t, int width) {
    if (width <= 0) width = 80;
    // Twenty characters in a width of 80 start at column 30; a text wider than the line starts at
    // 0 and runs past it.
    int col = std::max(0, (width - static_cast<int>(text::length(t))) / 2);
    // The centred line belongs with what came before it: a heading in a header, a
    // footer after the totals.
    report_line(s, std::string(1, report_engine(s).last_kind), line, col, Value(t));
}

// Drops the open run without storing or delivering it and frees the session for another report. A
// run fetched by report_load stays loaded.
void report_clear(Session& s) {
    auto& e = report_engine(s);
    e.run.reset();
    e.last_line = -1;
    s.report_running = false;
}

void report_end(Ctx c) {
    Session& s = c.app;
    auto& e = report_engine(s);
    // The guard ends the busy state on every way out, exceptions included. Until then
    // report_running stays set through storing and delivery, and print_list turns other lists
    // away.
    struct Ended {
        Session& s;
        ~Ended() { s.report_running = false; }
    } ended{s};
    if (!e.run) return;
    // The run is taken out of the engine before anything can fail, so an error in the store or a
    // device leaves no open run behind.
    ReportRun run = std::move(*e.run);
    e.run.reset();
    e.last_line = -1;
    // Storing comes first, so a run whose output is cancelled or fails can still be loaded and
    // sent again. An error while storing, on the other hand, stops the delivery.
    report_store(c, run);
    e.delivery.deliver(s, run, s.report_output);
}

// ---- The store.

void ensure_report_store(Session& s) {
    // The layouts may not be declared yet when a report is the first to need them; without them
    // neither table could be created.
    if (!db::Layouts::instance().find("ac_rh")) data::declare_all_tables();
    for (const char* code : {"ac_rh", "ac_rd"}) {
        if (table_exists(s, code)) continue;
        const auto& def = db::Layouts::instance().get(code);
        s.environment().database(def.folder).create_table(def, s.environment().date_format);
    }
}

int64_t report_store(Ctx c, const ReportRun& run) {
    Session& s = c.app;
    ensure_report_store(s);
    std::string selected;
    // The caller's selected table is noted by its alias, since opening tables and `select` below
    // change the selection. `restore` brings it back on success and on failure alike.
    if (db::Cursor* cur = c.data.selected()) selected = cur->alias();
    const std::string h_rh = check_open(c, "ac_rh");
    const std::string h_rd = check_open(c, "ac_rd");
    const std::string h_st = table_exists(s, "ac_st") ? check_open(c, "ac_st") : std::string();
    auto restore = [&] {
        check_close(c, h_st);
        check_close(c, h_rd);
        check_close(c, h_rh);
        if (!selected.empty() && c.data.is_open(selected)) c.data.select(selected);
    };
    int64_t recno = 0;
    try {
        // The code is fetched before the transaction starts, so the lock on the company counter is
        // not held while the lines are written.
        const std::string code = new_report_code(c);
        db::Cursor& rh = c.data.select("ac_rh");
        db::Cursor& rd = c.data.get("ac_rd");
        // The title is cut to the width the table's layout gives the name field, so a reloaded run
        // may have a shorter title than the one first delivered.
        const auto name_width = static_cast<size_t>(rh.def().field("rh_name").width);
        const DateTime now = s.now();
        db::Transaction tx(rh.database());
        rh.append({{"rh_code", code},
                   {"rh_name", text::left(run.title, name_width)},
                   {"rh_date", now.date()},
                   {"rh_time", now.time_text().substr(0, 5)},
                   {"rh_lines", Decimal(run.line_count())}});
        recno = rh.recno();
        int seq = 0, page_no = 0;
        char num[16];
        for (const auto& page : run.pages) {
            ++page_no;
            for (const auto& l : page) {
                // Line numbers run on across pages and have leading zeros, so that as text 000010
                // sorts after 000009.
                std::snprintf(num, sizeof num, "%06d", ++seq);
                rd.append({{"rd_code", code},
                           {"rd_line", std::string(num)},
                           {"rd_page", Decimal(page_no)},
                           {"rd_kind", std::string(1, l.kind)},
                           {"rd_text", l.text},
                           {"rd_cells", encode_cells(l.cells)}});
            }
        }
        // Header and lines are written in one transaction and committed after the last line, so
        // that a header is not kept with only part of its report.
        tx.commit();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return recno;
}

// Rebuilds a run from its header's record number, the one report_store returns. The result is
// empty when a table or the record is missing; a header without lines gives a run with no pages.
// The caller's selected table is restored at the end.
std::optional<ReportRun> read_stored_report(Ctx c, int64_t record) {
    Session& s = c.app;
    if (!table_exists(s, "ac_rh") || !table_exists(s, "ac_rd")) return std::nullopt;
    std::string selected;
    if (db::Cursor* cur = c.data.selected()) selected = cur->alias();
    const std::string h_rh = check_open(c, "ac_rh");
    const std::string h_rd = check_open(c, "ac_rd");
    std::optional<ReportRun> out;
    db::Cursor& rh = c.data.get("ac_rh");
    if (record >= 1 && rh.go(record)) {
        ReportRun run;
        run.title = rh.trimmed("rh_name");
        const std::string code = rh.text("rh_code");
        db::Cursor& rd = c.data.get("ac_rd");
        rd.set_order(1);
        int page_no = 0;
        rd.scan(code, [&](db::Cursor& r) {
            int p = static_cast<int>(r.number("rd_page").trunc().to_int64());
            // A change in the page number opens a new page, so records numbered 1, 1, 2 give two
            // pages, the first with two lines.
            if (run.pages.empty() || p != page_no) {
                run.pages.emplace_back();
                page_no = p;
            }
            ReportLine l;
            std::string k = r.text("rd_kind");
            l.kind = k.empty() ? ' ' : k[0];
            const Value& t = r.get("rd_text");
            l.text = t.kind() == Value::Kind::Text ? t.text() : std::string();
            const Value& cells = r.get("rd_cells");
            if (cells.kind() == Value::Kind::Text) l.cells = decode_cells(cells.text());
            run.pages.back().push_back(std::move(l));
            return true;
        });
        out = std::move(run);
    }
    check_close(c, h_rd);
    check_close(c, h_rh);
    if (!selected.empty() && c.data.is_open(selected)) c.data.select(selected);
    return out;
}

// The loaded run is replaced even when the record is not found, so after a failure nothing is left
// for report_output_to_user to send.
bool report_load(Ctx c, int64_t record) {
    auto& e = report_engine(c.app);
    e.loaded = read_stored_report(c, record);
    return e.loaded.has_value();
}

// The loaded run is kept afterwards and can go to several devices in turn. It is not stored a
// second time.
bool report_output_to_user(Ctx c) {
    auto& e = report_engine(c.app);
    if (!e.loaded) return false;
    return e.delivery.deliver(c.app, *e.loaded, c.app.report_output);
}

// ---- The devices.

bool ReportDelivery::deliver(Session& s, const ReportRun& run, int index) {
    // The list is built on first need, for callers that never asked for the output types
    // themselves.
    if (s.report_device.empty()) app_get_report_types(s);
    const std::string name = report_type_name(s, index);
    const std::string code = text::upper(report_device_code(s, index));
    // report_type_name gives an empty name for a position past the end, so this test covers
    // indexes that are too large as well as zero and negative ones.
    if (index < 1 || text::trim(name).empty()) {
        s.message_box("Please click on the down arrow to the right of the output type to select from the list.  ",
                      "Invalid output type", forms::Icon::Exclamation);
        return false;
    }
    if (code == device::view_text) return view_text(s, run);
    if (code == device::view_pdf) return view_pdf(s, run);
    if (code == device::view_html) return view_html(s, run);
    if (code == device::print || code == device::user) return print_default(s, run);
    if (code == device::select) return print_select(s, run);
    if (code == device::email_pdf) return email_pdf(s, run);
    if (code == device::email_html) return email_html(s, run);
    if (code == device::file_pdf) return file_pdf(s, run);
    if (code == device::file_html) return file_html(s, run);
    if (code == device::file_text) return file_text(s, run);
    if (code == device::file_csv) return file_csv(s, run);
    if (code == device::spreadsheet) return spreadsheet(s, run);
    if (code == device::clipboard) return clipboard(s, run);
    // An unknown code is an installed printer. The entry's name is passed on, because the code was
    // turned to upper case above and may no longer match the printer's spelling.
    return print_to(s, run, name);
}

bool ReportDelivery::view_text(Session& s, const ReportRun& run) {
    return s.open(std::make_unique<app_report_view>(run)) != nullptr;
}

bool ReportDelivery::view_pdf(Session& s, const ReportRun& run) {
    // A viewer hook handles its own file. Without one, the PDF is written to the temporary folder
    // and opened by the system, which needs only the PDF writer.
    if (pdf_view) return pdf_view(report_document(run));
    if (!pdf_file) return unavailable(s, current_name(s, "View (PDF)"));
    std::string path = temp_file(s, run.title, ".pdf");
    return pdf_file(report_document(run), path) && s.ui().shell_open(path);
}

bool ReportDelivery::view_html(Session& s, const ReportRun& run) {
    std::string path = temp_file(s, run.title, ".html");
    write_file(path, report_html(run));
    return s.ui().shell_open(path);
}

// An empty printer name stands for the default printer.
bool ReportDelivery::print_default(Session& s, const ReportRun& run) { return print_to(s, run, {}); }

bool ReportDelivery::print_select(Session& s, const ReportRun& run) {
    if (!print) return unavailable(s, current_name(s, "Select Printer"));
    std::string printer = s.ui().choose_printer({});
    // No printer chosen means the user cancelled; the run does not go on to the default printer.
    if (printer.empty()) return false;
    return print(report_document(run), printer);
}

bool ReportDelivery::print_to(Session& s, const ReportRun& run, const std::string& printer) {
    if (!print) return unavailable(s, current_name(s, printer.empty() ? "Print" : printer));
    return print(report_document(run), printer);
}

bool ReportDelivery::email_pdf(Session& s, const ReportRun& run) {
    // Two hooks are needed here, one to write the PDF and one to send it; the test comes before
    // any file is made.
    if (!email || !pdf_file) return unavailable(s, current_name(s, "Email (PDF)"));
    // The values follow the field order of EmailMessage: recipient, subject, kind, account, HTML
    // body, attachment. With no recipient set, the e-mail hook asks the user; after a send it also
    // removes this file.
    EmailMessage m{s.report_email, run.title, 'P', s.report_info, {}, temp_file(s, run.title, ".pdf")};
    if (!pdf_file(report_document(run), m.attachment)) return false;
    return email(m);
}

bool ReportDelivery::email_html(Session& s, const ReportRun& run) {
    if (!email) return unavailable(s, current_name(s, "Email (HTML)"));
    return email(EmailMessage{s.report_email, run.title, 'H', s.report_info, report_html(run), {}});
}

bool ReportDelivery::file_pdf(Session& s, const ReportRun& run) {
    if (!pdf_file) return unavailable(s, current_name(s, "PDF File"));
    std::string path = choose_save_path(s, pdf_slot, s.report_folder_pdf, run.title, ".pdf", "PDF files (*.pdf)");
    // An empty path means the user cancelled the dialog, and nothing is written. The text, HTML
    // and CSV files follow the same rule.
    return !path.empty() && pdf_file(report_document(run), path);
}

bool ReportDelivery::file_html(Session& s, const ReportRun& run) {
    std::string path =
        choose_save_path(s, html_slot, s.report_folder_html, run.title, ".html", "HTML files (*.html *.htm)");
    if (path.empty()) return false;
    write_file(path, report_html(run));
    return true;
}

bool ReportDelivery::file_text(Session& s, const ReportRun& run) {
    std::string path = choose_save_path(s, text_slot, s.report_folder_text, run.title, ".txt", "Text files (*.txt)");
    if (path.empty()) return false;
    write_file(path, report_text(run));
    return true;
}

bool ReportDelivery::file_csv(Session& s, const ReportRun& run) {
    std::string path = choose_save_path(s, csv_slot, s.report_folder_csv, run.title, ".csv", "CSV files (*.csv)");
    if (path.empty()) return false;
    write_file(path, report_csv(s, run));
    return true;
}

bool ReportDelivery::spreadsheet(Session& s, const ReportRun& run) {
    if (!xlsx_file) return unavailable(s, current_name(s, "Spreadsheet"));
    // Rows and formats are filled side by side by report_sheet and must reach the hook unchanged
    // in order, as they are matched by position.
    SheetFormats formats;
    output::Sheet sheet = report_sheet(run, &formats);
    std::string path = temp_file(s, run.title, ".xlsx");
    return xlsx_file(sheet, formats, path) && s.ui().shell_open(path);
}

bool ReportDelivery::clipboard(Session& s, const ReportRun& run) {
    // Like report_text, but without form feeds between pages, which would show up as stray
    // characters in a pasted text.
    std::string t;
    for (const auto& p : run.pages)
        for (const auto& l : p) t += l.text + "\r\n";
    s.ui().set_clipboard_text(t);
    return true;
}

// ---- Lists and spreadsheets.

void print_list(Ctx c, const std::string& title, const std::string& heading, int n_lines, int width,
                const std::vector<std::string>& lines, int option) {
    Session& s = c.app;
    // Only one run can be open in a session. Starting a list now would replace the report in
    // progress, so it is refused.
    if (s.report_running) {
        s.message_box(report_busy_text, report_busy_title, forms::Icon::Stop);
        return;
    }
    const int count = app_get_report_types(s);
    if (s.report_output < 1 || s.report_output > count) s.report_output = 1;
    Value chosen = s.call("app_print_select_report", {Value(count), Value(s.report_output)});
    // Any answer that is not a number counts as 0, that is, as cancelled.
    int n = chosen.kind() == Value::Kind::Integer || chosen.kind() == Value::Kind::Number
                ? static_cast<int>(chosen.number().trunc().to_int64())
                : 0;
    if (n < 1 || n > count) return;
    s.report_output = n;
    auto& e = report_engine(s);
    const std::string code = report_device_code(s, n);
    // A caller that passes option 2 can supply real cells. Nothing is printed then:
    // app_spreadsheet tells the caller to send its rows through spreadsheet_cell_row and to finish
    // with spreadsheet_close, which clears the flag.
    if (option == 2 && (code == device::spreadsheet || code == device::file_csv)) {
        e.sheet = output::Sheet{};
        e.sheet_formats.clear();
        e.sheet_title = title;
        e.sheet_device = code;
        s.app_spreadsheet = 1;
        return;
    }

    const int w = std::max(width, 1);
    // The page number and date are set against the right edge of at least 80 columns, even when
    // the list itself is narrower.
    const int page_width = std::max(w, 80);
    ReportPageState p{.m_end_line = report_end_line(c)};
    std::vector<std::string> heads;
    if (!heading.empty())
        for (auto& h : split_on(heading, '\r')) {
            // Heading lines are split at CR; the LF of a CR LF pair then stands at the start of
            // the next line and is removed.
            if (!h.empty() && h[0] == '\n') h.erase(0, 1);
            heads.push_back(h);
        }
    const std::string today = two_digit_date(s.now().date(), s.date_format());
    auto header = [&] {
        report_line(s, "H", 0, 0, Value(s.app_company));
        std::string page_text = "Page " + text::pad_left(std::to_string(p.m_page), 4);
        report_line(s, "H", 0, page_width - static_cast<int>(page_text.size()), Value(page_text));
        report_line(s, "H", 1, 0, Value(text::upper(title)));
        std::string date_text = "Date " + today;
        report_line(s, "H", 1, page_width - static_cast<int>(date_text.size()), Value(date_text));
        p.m_line = 3;
        for (const auto& h : heads) report_line(s, "H", p.m_line++, 0, Value(h));
        report_line(s, "H", p.m_line++, 0, Value(std::string(static_cast<size_t>(w), '-')));
        ++p.m_page;
    };
    report_start(s, title);
    header();
    // A line count larger than the list is cut back, so the loop cannot read past the end.
    const int rows = std::min(n_lines, static_cast<int>(lines.size()));
    for (int i = 0; i < rows; ++i) {
        if (p.m_line > p.m_end_line) header();
        std::string row = text::rtrim(text::left(lines[static_cast<size_t>(i)], static_cast<size_t>(w)));
        // Each row is also a cell in column A, so a list sent to a spreadsheet or CSV without
        // option 2 arrives as one column of text.
        report_line(s, "D", p.m_line, 0, Value(row), {}, "A");
        ++p.m_line;
    }
    report_end(c);
}

void spreadsheet_cell_row(Session& s, const std::string& col, const Value& value, const std::string& format) {
    auto& e = report_engine(s);
    const std::string name = text::upper(text::trim(col));
    const int n = excel_column_number(name);
    if (n < 1) return;
    // Column A opens a new row, so a caller must send A first in every row; without it the cells
    // land in the row before and overwrite it.
    if (name == "A" || e.sheet.rows.empty()) {
        e.sheet.rows.emplace_back();
        e.sheet_formats.emplace_back();
    }
    auto& row = e.sheet.rows.back();
    auto& fmt = e.sheet_formats.back();
    if (static_cast<int>(row.size()) < n) {
        row.resize(static_cast<size_t>(n));
        fmt.resize(static_cast<size_t>(n));
    }
    Value v = value;
    // The formats D4 and D6 fix the number of decimals in the value itself, so a CSV file, which
    // ignores formats, shows them as well.
    if (v.kind() == Value::Kind::Number && (format == "D4" || format == "D6"))
        v = Value(v.number().with_scale(format == "D4" ? 4 : 6));
    if (v.kind() == Value::Kind::Text) v = Value(text::rtrim(v.text()));
    row[static_cast<size_t>(n - 1)] = v;
    fmt[static_cast<size_t>(n - 1)] = format;
}

void spreadsheet_close(Session& s) {
    auto& e = report_engine(s);
    // Whatever happens below, a cancelled dialog or an exception included, the session leaves
    // spreadsheet mode and the collected rows are dropped, so the next list starts empty.
    struct Closed {
        Session& s;
        ReportEngine& e;
        ~Closed() {
            s.app_spreadsheet = 0;
            e.sheet = output::Sheet{};
            e.sheet_formats.clear();
        }
    } closed{s, e};
    e.sheet.name = text::left(e.sheet_title.empty() ? std::string("Sheet1") : e.sheet_title, 31);
    if (e.sheet_device == device::file_csv) {
        std::string path =
            choose_save_path(s, csv_slot, s.report_folder_csv, e.sheet_title, ".csv", "CSV files (*.csv)");
        if (!path.empty()) write_file(path, sheet_csv(s, e.sheet));
        return;
    }
    if (!e.delivery.xlsx_file) {
        unavailable(s, "Spreadsheet");
        return;
    }
    std::string path = temp_file(s, e.sheet_title, ".xlsx");
    if (e.delivery.xlsx_file(e.sheet, e.sheet_formats, path)) s.ui().shell_open(path);
}

// Column letters have no zero, hence the n - 1. For 28 the remainder 1 gives 'B' and 27 / 26
// leaves 1, which gives 'A', so the result is "AB"; 26 gives "Z". Zero and negative numbers give
// an empty name.
std::string excel_column(int n) {
    std::string out;
    while (n > 0) {
        int r = (n - 1) % 26;
        out.insert(out.begin(), static_cast<char>('A' + r));
        n = (n - 1) / 26;
    }
    return out;
}

// The reverse of excel_column, in either case: "AB" is 1 * 26 + 2 = 28. An empty name, more than
// three characters or anything but the letters A to Z gives 0, which callers take as "no column".
// The limit of three letters also keeps the number small, at most 18278 for "ZZZ".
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
