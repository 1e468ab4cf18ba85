// Workbook readers: .xlsx and .ods are zip packages of XML parts (libzip + pugixml), read
// here directly; .xls is read through FreeXL. Cells keep their kind; numbers stay exact.
#include "platform/output/workbook_reader.h"

#include <freexl.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

namespace acc::output {

namespace {

// Counts stored cells, not the area of the sheet.
constexpr size_t max_cells = 20'000'000;
// The limit is 512 MiB and is compared with the unpacked size of a part, before memory for it is
// taken.
constexpr zip_uint64_t max_part_size = 512u << 20;

// ---- Shared helpers.

class SheetBuilder {
public:
    // Rows grow only as far as the last non-empty cell put in them, so they differ in length and
    // WorkbookSheet::cell() has to cover the gaps. A second cell at the same place replaces the
    // first but still counts towards max_cells.
    void put(size_t row, size_t col, WorkbookCell cell) {
        if (cell.kind == WorkbookCell::Kind::Empty) return;
        if (++cells_ > max_cells) throw WorkbookError(WorkbookError::TooLarge, "the sheet is too large");
        if (sheet_.rows.size() <= row) sheet_.rows.resize(row + 1);
        auto& r = sheet_.rows[row];
        if (r.size() <= col) r.resize(col + 1);
        r[col] = std::move(cell);
    }
    // Moves the sheet out, so this is the last call on a builder.
    WorkbookSheet take() { return std::move(sheet_); }

private:
    WorkbookSheet sheet_;
    size_t cells_ = 0;
};

// Serial day number of the 1900 (or 1904) date system to a date and seconds of the day.
void serial_to_date(const Decimal& serial, bool date1904, WorkbookCell& cell) {
    // The whole part gives the day and the fraction the time: 45382.75 becomes 31 March 2024 with
    // 64800 seconds.
    Decimal whole = serial.trunc();
    long long days = whole.to_int64();
    Decimal frac = serial - whole;
    int secs = static_cast<int>((frac * Decimal(86400)).round(0).to_int64());
    // Rounding can reach a full day: a fraction of 0.999999 gives 86399.9136, which rounds to
    // 86400 and must become second 0 of the next day.
    if (secs >= 86400) {
        secs -= 86400;
        ++days;
    }
    Date base = date1904 ? Date::from_ymd(1904, 1, 1) : Date::from_ymd(1899, 12, 31);
    // The 1900 system counts a 29 February 1900 that never was (serial 60).
    if (!date1904 && days >= 60) --days;
    if (days < 0 || days > 2958465) {  // beyond 31 December 9999: leave it a number
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = serial;
        return;
    }
    cell.kind = WorkbookCell::Kind::Date;
    cell.date = base.add_days(static_cast<int>(days));
    cell.seconds = secs;
}

// "2024-03-31", "2024-03-31T10:20:30", "2024-03-31 10:20:30"
bool parse_iso_date(std::string_view s, WorkbookCell& cell) {
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    std::string t(s);
    // The separator between date and time is matched but not counted, so n is 3 for a bare date
    // and 6 for a full time. The parts of an incomplete time are ignored: 2024-03-31T10:20 gives 5
    // and midnight.
    int n = std::sscanf(t.c_str(), "%d-%d-%d%*[T ]%d:%d:%d", &y, &m, &d, &hh, &mm, &ss);
    if (n < 3) return false;
    // The cell is still untouched at this point, so on false the caller is free to choose its
    // kind.
    auto date = Date::try_ymd(y, m, d);
    if (!date) return false;
    cell.kind = WorkbookCell::Kind::Date;
    cell.date = *date;
    cell.seconds = n >= 6 ? hh * 3600 + mm * 60 + ss : 0;
    return true;
}

// ---- Zip packages.

struct ZipCloser {
    // Packages are opened for reading only, so the archive is discarded rather than closed with
    // zip_close, which is the call that writes changes.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// Unpacks one part of the package. A part that is not there gives nullopt, so the caller decides
// whether it is required; a part that is listed but cannot be read in full throws.
std::optional<std::string> zip_part(zip_t* z, const std::string& name) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    if (st.size > max_part_size) throw WorkbookError(WorkbookError::TooLarge, "the workbook is too large");
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) throw WorkbookError(WorkbookError::Damaged, "cannot read " + name + " in the workbook");
    std::string data(static_cast<size_t>(st.size), '\0');
    zip_int64_t got = data.empty() ? 0 : zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    // A short read counts as damage too, otherwise the rest of the buffer would reach the XML
    // parser as zero bytes.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size)
        throw WorkbookError(WorkbookError::Damaged, "cannot read " + name + " in the workbook");
    return data;
}

pugi::xml_document parse_xml(const std::string& data, const std::string& part) {
    pugi::xml_document doc;
    // parse_ws_pcdata_single keeps text made only of blanks when it is the sole content of an
    // element, so a cell holding one space does not lose it. load_buffer copies the data, so the
    // document does not depend on the string passed in.
    auto res = doc.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res) throw WorkbookError(WorkbookError::Damaged, part + " of the workbook is not valid XML");
    return doc;
}

// Local name of a (possibly prefixed) element or attribute name.
std::string_view local(const char* name) {
    // Turns table:table-row into table-row, so lookups do not depend on the prefixes a file chose.
    // The view points into the node's name and lives no longer than the document.
    std::string_view s(name);
    size_t p = s.find(':');
    return p == std::string_view::npos ? s : s.substr(p + 1);
}

// Returns the first direct child with that local name, or a null node. pugixml lets a null node be
// searched and read as empty, which is why callers can nest these calls without testing each step.
pugi::xml_node child(pugi::xml_node n, std::string_view name) {
    for (auto c : n.children())
        if (local(c.name()) == name) return c;
    return {};
}

// Like child(), a miss gives a null attribute that reads as an empty string or the default asked
// for.
pugi::xml_attribute attr(pugi::xml_node n, std::string_view name) {
    for (auto a : n.attributes())
        if (local(a.name()) == name) return a;
    return {};
}

// ---- .xlsx

bool is_date_format_code(const std::string& code) {
    // Looks for a date or time letter outside quoted text and brackets. For yyyy-mm-dd the first
    // letter decides; [Red]0.00 stays a number because the d is inside the brackets.
    bool quoted = false, bracket = false;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (quoted) {
            if (c == '"') quoted = false;
            continue;
        }
        if (bracket) {
            if (c == ']') bracket = false;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '[') bracket = true;
        else if (c == '\\' || c == '_' || c == '*') ++i;
        else if (c == ';') break;  // the first section decides
        else if (std::strchr("dDmMyYhHsS", c)) return true;
    }
    return false;
}

// Used for style ids that have no format code of their own in the file; a code found there takes
// precedence.
bool is_date_format_id(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// Reads the letters of a reference such as AB12 as a base 26 number with A as 1: 1 * 26 + 2 = 28,
// so the zero-based column is 27. Without letters the fallback is used, which is the column after
// the previous cell.
size_t column_of(std::string_view ref, size_t fallback) {
    size_t col = 0, i = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) {
        col = col * 26 + static_cast<size_t>(std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        ++i;
    }
    return i == 0 ? fallback : col - 1;
}

std::string si_text(pugi::xml_node si) {
    // All <t> of the item except phonetic runs.
    std::string out;
    // Plain text sits in t directly, formatted text in runs r with a t of their own; the pieces
    // are joined in file order.
    for (auto c : si.children()) {
        auto name = local(c.name());
        if (name == "t") out += c.text().get();
        else if (name == "r") out += child(c, "t").text().get();
    }
    return out;
}

std::string resolve_target(const std::string& target) {
    if (!target.empty() && target[0] == '/') return target.substr(1);
    std::string t = target;
    std::string base = "xl/";
    while (t.rfind("../", 0) == 0) t = t.substr(3), base.clear();
    return base + t;
}

// Gathers the shared strings and the date styles first, because the cells of the sheet refer to
// both by index.
WorkbookSheet read_xlsx(zip_t* z) {
    auto wb_data = zip_part(z, "xl/workbook.xml");
    if (!wb_data) throw WorkbookError(WorkbookError::NotAWorkbook, "the file is not a workbook");
    auto wb = parse_xml(*wb_data, "workbook");
    auto wb_root = wb.document_element();
    bool date1904 = false;
    if (auto pr = child(wb_root, "workbookPr")) {
        std::string v = attr(pr, "date1904").value();
        date1904 = v == "1" || v == "true";
    }
    // Stays in force when the relations part is missing or has no entry for the first sheet's id.
    std::string sheet_part = "xl/worksheets/sheet1.xml";
    if (auto first = child(child(wb_root, "sheets"), "sheet")) {
        std::string rid = attr(first, "id").value();
        if (auto rels = zip_part(z, "xl/_rels/workbook.xml.rels")) {
            auto rd = parse_xml(*rels, "workbook relations");
            for (auto rel : rd.document_element().children())
                if (std::string(rel.attribute("Id").value()) == rid)
                    sheet_part = resolve_target(rel.attribute("Target").value());
        }
    }

    // Cells refer to these by position, so an empty item must still take up its place.
    std::vector<std::string> strings;
    if (auto sst = zip_part(z, "xl/sharedStrings.xml")) {
        auto sd = parse_xml(*sst, "shared strings");
        for (auto si : sd.document_element().children())
            if (local(si.name()) == "si") strings.push_back(si_text(si));
    }

    std::vector<bool> date_style;  // by cell style index
    if (auto st = zip_part(z, "xl/styles.xml")) {
        auto sd = parse_xml(*st, "styles");
        auto root = sd.document_element();
        // Built before the cell styles are walked, since each style looks up its format id here
        // before the built-in ranges are tried.
        std::map<int, bool> custom;
        for (auto f : child(root, "numFmts").children())
            custom[f.attribute("numFmtId").as_int()] = is_date_format_code(f.attribute("formatCode").value());
        for (auto xf : child(root, "cellXfs").children()) {
            int id = xf.attribute("numFmtId").as_int();
            auto it = custom.find(id);
            date_style.push_back(it != custom.end() ? it->second : is_date_format_id(id));
        }
    }

    auto sheet_data = zip_part(z, sheet_part);
    if (!sheet_data) throw WorkbookError(WorkbookError::Damaged, "the workbook has no first sheet");
    auto sd = parse_xml(*sheet_data, "the first sheet");
    SheetBuilder out;
    size_t next_row = 0;
    for (auto row : child(sd.document_element(), "sheetData").children()) {
        if (local(row.name()) != "row") continue;
        // Row numbers in the file start at 1 and may be left out; a row without one follows the
        // row before it.
        size_t r = row.attribute("r") ? static_cast<size_t>(row.attribute("r").as_ullong()) - 1 : next_row;
        next_row = r + 1;
        size_t next_col = 0;
        for (auto c : row.children()) {
            if (local(c.name()) != "c") continue;
            size_t col = column_of(c.attribute("r").value(), next_col);
            // Advanced before the value is looked at, so that cells skipped below still count when
            // the next cell has no reference.
            next_col = col + 1;
            WorkbookCell cell;
            // Only the presence of a formula is noted. The value read below is the result stored
            // in the file; nothing is calculated.
            cell.formula = static_cast<bool>(child(c, "f"));
            std::string type = c.attribute("t").value();
            auto v = child(c, "v");
            std::string value = v.text().get();
            if (type == "s") {
                if (!v) continue;
                size_t i = static_cast<size_t>(v.text().as_ullong());
                cell.kind = WorkbookCell::Kind::Text;
                // An index beyond the string table gives an empty text cell rather than an error.
                cell.text = i < strings.size() ? strings[i] : std::string();
            } else if (type == "inlineStr") {
                cell.kind = WorkbookCell::Kind::Text;
                cell.text = si_text(child(c, "is"));
            } else if (type == "str") {
                cell.kind = WorkbookCell::Kind::Text;
                cell.text = value;
            } else if (type == "b") {
                if (!v) continue;
                cell.kind = WorkbookCell::Kind::Logical;
                cell.number = value == "1" ? 1 : 0;
                cell.text = value == "1" ? "TRUE" : "FALSE";
            } else if (type == "e") {
                cell.kind = WorkbookCell::Kind::Error;
                cell.text = value;
            } else if (type == "d") {
                // A date that cannot be parsed keeps its raw text under kind Other.
                if (!parse_iso_date(value, cell)) {
                    cell.kind = WorkbookCell::Kind::Other;
                    cell.text = value;
                }
            } else {
                // Cells that carry only formatting have no value and are left out of the sheet.
                if (!v || value.empty()) continue;
                auto n = parse_sheet_number(value);
                if (!n) throw WorkbookError(WorkbookError::Damaged, "a number cell of the sheet is not a number");
                // A missing style attribute reads as 0, so the first cell style applies. The style
                // is the only thing that tells a date from a number here, as both are stored as
                // plain numbers.
                size_t style = static_cast<size_t>(c.attribute("s").as_ullong());
                if (style < date_style.size() && date_style[style]) serial_to_date(*n, date1904, cell);
                else {
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = *n;
                }
            }
            out.put(r, col, std::move(cell));
        }
    }
    return out.take();
}

// ---- .ods

void ods_text(pugi::xml_node n, std::string& out) {
    for (auto c : n.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
            continue;
        }
        auto name = local(c.name());
        // Runs of spaces are stored as one element with a count, which is 1 when absent.
        if (name == "s") out.append(static_cast<size_t>(std::max(1, attr(c, "c").as_int(1))), ' ');
        else if (name == "tab") out += '\t';
        else if (name == "line-break") out += '\n';
        else if (name == "annotation") continue;  // comments are not the cell's text
        else ods_text(c, out);
    }
}

// "PT12H30M05S" (hours may exceed 24) as a fraction of a day.
std::optional<Decimal> ods_time(std::string_view s) {
    // PT12H30M05S adds up to 43200 + 1800 + 5 = 45005 seconds, which divided by 86400 is
    // 0.5208912037. PT36H gives 1.5. An unknown unit makes the whole value nullopt.
    if (s.rfind("PT", 0) != 0) return std::nullopt;
    Decimal total;
    std::string num;
    for (size_t i = 2; i < s.size(); ++i) {
        char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            num += c;
            continue;
        }
        auto v = Decimal::try_parse(num);
        if (!v) return std::nullopt;
        num.clear();
        if (c == 'H') total += *v * Decimal(3600);
        else if (c == 'M') total += *v * Decimal(60);
        else if (c == 'S') total += *v;
        else return std::nullopt;
    }
    return Decimal::divide(total, Decimal(86400), 10);
}

WorkbookCell ods_cell(pugi::xml_node c) {
    WorkbookCell cell;
    cell.formula = static_cast<bool>(attr(c, "formula"));
    std::string shown;
    bool first = true;
    // Each paragraph is a line of the cell's text. Other children are passed over, so a comment
    // attached to the cell does not get into it.
    for (auto p : c.children()) {
        if (local(p.name()) != "p") continue;
        if (!first) shown += '\n';
        first = false;
        ods_text(p, shown);
    }
    std::string type = attr(c, "value-type").value();
    // Kept for numbers, dates and logicals as well: it is the text the sheet displays, which
    // convert_calc_csv tests for date-like values.
    cell.text = shown;
    // Without a value type, any text makes the cell Text. A formula with no text becomes Other, so
    // that SheetBuilder does not drop it as empty.
    if (type.empty()) {
        if (!shown.empty()) cell.kind = WorkbookCell::Kind::Text;
        else if (cell.formula) cell.kind = WorkbookCell::Kind::Other;
        return cell;
    }
    if (type == "string") {
        cell.kind = WorkbookCell::Kind::Text;
        // The attribute holds the exact string and takes precedence over the displayed paragraphs.
        if (auto sv = attr(c, "string-value")) cell.text = sv.value();
    } else if (type == "float" || type == "percentage" || type == "currency") {
        auto n = parse_sheet_number(attr(c, "value").value());
        if (!n) throw WorkbookError(WorkbookError::Damaged, "a number cell of the sheet is not a number");
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = *n;
    } else if (type == "date") {
        if (!parse_iso_date(attr(c, "date-value").value(), cell)) cell.kind = WorkbookCell::Kind::Other;
    } else if (type == "boolean") {
        std::string b = attr(c, "boolean-value").value();
        cell.kind = WorkbookCell::Kind::Logical;
        cell.number = b == "true" ? 1 : 0;
    } else {  // time, or a kind this reader does not know
        // A time has no kind of its own; its fraction of a day goes into number, and stays unset
        // when the duration cannot be parsed.
        cell.kind = WorkbookCell::Kind::Other;
        if (type == "time")
            if (auto t = ods_time(attr(c, "time-value").value())) cell.number = *t;
    }
    return cell;
}

// Walks the rows in order, going into header rows and groups. The row counter is passed by
// reference so that numbering runs on across the nested levels.
void ods_rows(pugi::xml_node parent, size_t& row, SheetBuilder& out) {
    for (auto n : parent.children()) {
        auto name = local(n.name());
        if (name == "table-header-rows" || name == "table-row-group" || name == "table-rows") {
            ods_rows(n, row, out);
            continue;
        }
        if (name != "table-row") continue;
        // With row at 5 and a repeat of 3, the content goes to rows 5, 6 and 7 and the next row is
        // 8.
        size_t repeat = std::max<size_t>(1, attr(n, "number-rows-repeated").as_ullong(1));
        std::vector<std::pair<size_t, WorkbookCell>> cells;  // one copy of the row's content
        size_t col = 0;
        for (auto c : n.children()) {
            auto cn = local(c.name());
            if (cn != "table-cell" && cn != "covered-table-cell") continue;
            size_t span = std::max<size_t>(1, attr(c, "number-columns-repeated").as_ullong(1));
            WorkbookCell cell = ods_cell(c);
            // Empty repeated cells only move the column on, so long runs of padding cost nothing.
            // The span limit is therefore checked only where copies would really be made.
            if (cell.kind != WorkbookCell::Kind::Empty) {
                if (span > 16384) throw WorkbookError(WorkbookError::TooLarge, "the sheet is too large");
                for (size_t k = 0; k < span; ++k) cells.emplace_back(col + k, cell);
            }
            col += span;
        }
        // The same holds for rows: a repeated empty row of any length moves the counter without
        // storing anything.
        if (!cells.empty()) {
            if (repeat > 1'048'576) throw WorkbookError(WorkbookError::TooLarge, "the sheet is too large");
            for (size_t k = 0; k < repeat; ++k)
                for (const auto& [cc, cell] : cells) out.put(row + k, cc, cell);
        }
        row += repeat;
    }
}

WorkbookSheet read_ods(zip_t* z) {
    auto content = zip_part(z, "content.xml");
    if (!content) throw WorkbookError(WorkbookError::Damaged, "the workbook has no content");
    auto doc = parse_xml(*content, "content");
    auto spreadsheet = child(child(doc.document_element(), "body"), "spreadsheet");
    // The first table is the first sheet. If any level is missing the node is null, and an empty
    // sheet is returned.
    auto table = child(spreadsheet, "table");
    SheetBuilder out;
    size_t row = 0;
    if (table) ods_rows(table, row, out);
    return out.take();
}

// ---- .xls

std::optional<Decimal> double_to_decimal(double d) {
    char buf[64];
    // Fifteen digits hide binary noise: 0.30000000000000004 prints as 0.3. Large values print with
    // an exponent, which parse_sheet_number accepts, while infinities and NaN contain no digits
    // and give nullopt.
    std::snprintf(buf, sizeof buf, "%.15g", d);  // the precision a spreadsheet shows
    return parse_sheet_number(buf);
}

WorkbookSheet read_xls(const std::string& path) {
    const void* h = nullptr;
    int rc = freexl_open(path.c_str(), &h);
    // Set up before the result is checked, so a handle is closed on every way out, including the
    // throws below.
    std::unique_ptr<const void, void (*)(const void*)> guard(h, [](const void* p) {
        if (p) freexl_close(p);
    });
    if (rc != FREEXL_OK) throw WorkbookError(WorkbookError::Damaged, "the .xls workbook cannot be read");
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK || freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK)
        throw WorkbookError(WorkbookError::Damaged, "the .xls workbook has no first sheet");
    SheetBuilder out;
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            // An unreadable cell is skipped and the rest of the sheet is still read.
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
            WorkbookCell cell;
            switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = Decimal(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    // A value that does not fit a Decimal leaves the cell empty, and put() then
                    // drops it.
                    if (auto n = double_to_decimal(v.value.double_value)) {
                        cell.kind = WorkbookCell::Kind::Number;
                        cell.number = *n;
                    }
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.kind = WorkbookCell::Kind::Text;
                    // Copied into the cell's own string while the workbook is still open; the
                    // pointer belongs to FreeXL.
                    cell.text = v.value.text_value ? v.value.text_value : "";
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    // FreeXL hands dates over as ISO text, so they go through the same parser as
                    // those of the other formats.
                    if (!v.value.text_value || !parse_iso_date(v.value.text_value, cell)) cell.kind = WorkbookCell::Kind::Other;
                    break;
                case FREEXL_CELL_TIME:
                    cell.kind = WorkbookCell::Kind::Other;
                    cell.text = v.value.text_value ? v.value.text_value : "";
                    break;
                default:
                    break;
            }
            out.put(r, c, std::move(cell));
        }
    }
    return out.take();
}

}  // namespace

const WorkbookCell& WorkbookSheet::cell(size_t row, size_t col) const {
    // One shared empty cell answers for all positions outside the stored rows, so callers may ask
    // for any row and column without checking bounds. A reference to a stored cell is good only
    // while the sheet lives and is not changed.
    static const WorkbookCell empty;
    if (row >= rows.size() || col >= rows[row].size()) return empty;
    return rows[row][col];
}

// Reads the text into a digit string and a scale, the number of decimals, without passing through
// a double: 1.25 becomes 125 with scale 2. Anything other than a plain or exponent number gives
// nullopt.
std::optional<Decimal> parse_sheet_number(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    bool neg = false;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    std::string digits;
    int scale = 0;
    bool point = false, any = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            any = true;
            // Leading zeros are dropped but those after the point still raise the scale, so 0.05
            // is digit 5 with scale 2 and zeros do not use up the digit limit.
            if (!(digits.empty() && c == '0')) digits += c;
            if (point) ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E') return std::nullopt;
        ++i;
        bool eneg = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) eneg = s[i++] == '-';
        if (i == s.size()) return std::nullopt;
        int e = 0;
        for (; i < s.size(); ++i) {
            // The size test comes before the next digit is taken in, which keeps e far from int
            // overflow and bounds the zeros appended below.
            if (!std::isdigit(static_cast<unsigned char>(s[i])) || e > 1000) return std::nullopt;
            e = e * 10 + (s[i] - '0');
        }
        // The exponent only shifts the scale: 1.5E3 has scale 1 - 3 = -2 and becomes 1500, while
        // 2.5e-3 has scale 1 + 3 = 4 and means 0.0025.
        scale += eneg ? e : -e;
    }
    // Zero is settled here, before the exponent could pad it: 0e500 is simply 0.
    if (digits.empty()) return Decimal(0);
    if (scale < 0) {
        digits.append(static_cast<size_t>(-scale), '0');
        scale = 0;
    }
    bool round_up = false;
    if (scale > Decimal::max_scale) {
        size_t drop = static_cast<size_t>(scale - Decimal::max_scale);
        // More digits to drop than there are means the value is below a tenth of the smallest
        // unit, so it is 0. When the two are equal, the first digit still decides between 0 and
        // one unit.
        if (drop > digits.size()) return Decimal(0);
        // The highest dropped digit is enough to round by. The sign is applied at the end, so
        // halves go away from zero for negative numbers too.
        round_up = digits[digits.size() - drop] >= '5';
        digits.resize(digits.size() - drop);
        scale = Decimal::max_scale;
    }
    // Numbers of 36 digits fit a signed 128-bit integer with room for the rounding step; longer
    // ones are refused rather than overflow.
    if (digits.size() > 36) return std::nullopt;
    __int128 m = 0;
    for (char c : digits) m = m * 10 + (c - '0');
    if (round_up) ++m;
    return Decimal::from_scaled(neg ? -m : m, scale);
}

WorkbookSheet read_first_sheet(const std::string& path) {
    // Zeroed so that a file shorter than eight bytes simply matches no signature.
    char magic[8] = {0};
    {
        std::ifstream f(path, std::ios::binary);
        if (!f) throw WorkbookError(WorkbookError::CannotOpen, "cannot open the workbook " + path);
        f.read(magic, sizeof magic);
    }
    static const unsigned char ole[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // The reader is chosen by content and not by file extension, so a renamed workbook still
    // opens.
    if (std::memcmp(magic, ole, 8) == 0) return read_xls(path);
    if (std::memcmp(magic, "PK", 2) != 0) throw WorkbookError(WorkbookError::NotAWorkbook, "the file is not a workbook");

    int err = 0;
    Zip z(zip_open(path.c_str(), ZIP_RDONLY, &err));
    if (!z) throw WorkbookError(WorkbookError::Damaged, "the workbook cannot be opened as a package");
    // Tested before the .ods signs, which would need a part to be unpacked.
    if (zip_name_locate(z.get(), "xl/workbook.xml", 0) >= 0) return read_xlsx(z.get());
    auto mimetype = zip_part(z.get(), "mimetype");
    // A prefix match, so longer types that begin the same way are accepted too.
    if (mimetype && mimetype->rfind("application/vnd.oasis.opendocument.spreadsheet", 0) == 0) return read_ods(z.get());
    // A package without a mimetype is taken for .ods if it has a content.xml. One that names
    // another type is refused below, even though it may hold a part of that name.
    if (!mimetype && zip_name_locate(z.get(), "content.xml", 0) >= 0) return read_ods(z.get());
    throw WorkbookError(WorkbookError::NotAWorkbook, "the file is not a workbook");
}

}  // namespace acc::output
