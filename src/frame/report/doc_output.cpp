// The device-neutral pieces of a document's output, shared by every ledger's documents.
#include "frame/report/doc_output.h"

#include <cstdio>
#include <filesystem>

#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace fs = std::filesystem;

namespace {

const Value& null_value() {
    static const Value v;
    return v;
}

// A layout or template file of the company's layouts folder under its name as the layout
// table gives it ("SLI00007"), or as the shipped files are named ("sli00007").
std::string layout_name(const std::string& folder, const std::string& name, const char* ext) {
    std::error_code ec;
    if (!fs::exists(folder + name + ext, ec) && fs::exists(folder + text::lower(name) + ext, ec))
        return folder + text::lower(name);
    return folder + name;
}

std::string read_text_file(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string out;
    char buf[8192];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return out;
}

}  // namespace

// ---- DocRecord.

DocRecord doc_record(const db::Cursor& c) {
    DocRecord r;
    r.def = &c.def();
    r.values = c.record();
    return r;
}

bool DocRecord::has(std::string_view field) const { return def && def->field_index(field) >= 0; }

const Value& DocRecord::get(std::string_view field) const {
    if (!def) return null_value();
    const int i = def->field_index(field);
    return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : null_value();
}
std::string DocRecord::text(std::string_view field) const { return text_of(get(field)); }
std::string DocRecord::trimmed(std::string_view field) const { return text::trim(text(field)); }
Decimal DocRecord::number(std::string_view field) const {
    const Value& v = get(field);
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
}
int64_t DocRecord::integer(std::string_view field) const { return number(field).round(0).to_int64(); }
Date DocRecord::date(std::string_view field) const {
    const Value& v = get(field);
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

bool is_pdf_device(std::string_view device) {
    const std::string d = text::trim(device);
    return d == "VIEWP" || d == "FILEP" || d == "EMAILP";
}

OutputPath output_path(std::string_view device) {
    const std::string d = text::trim(device);
    for (const char* c : {"VIEWT", "VIEWP", "EMAILP", "FILEP", "PRINT", "SELECT", "USER"})
        if (d == c) return OutputPath::layout;
    if (d == "VIEWH" || d == "EMAILH" || d == "FILEH") return OutputPath::html;
    return OutputPath::text;
}

Result<std::string> choose_layout(const Book& b, std::string_view type, std::string_view one_off, int slot_value) {
    const std::string folder = b.company().app_layout_path;
    const std::string code = clean_file_part(one_off);
    if (!code.empty()) return layout_name(folder, std::string(type) + code, ".json");
    if (slot_value > 0) {
        std::string n = std::to_string(slot_value);
        return layout_name(folder, std::string(type) + std::string(n.size() < 5 ? 5 - n.size() : 0, '0') + n, ".json");
    }
    frame::TableVisit dl(b, "ac_dl");
    dl->set_order(data::ac_dl::by_types_desc);
    const std::string key = std::string(type) + "P";
    if (dl->seek(key) && !dl->eof() && dl->key().starts_with(key)) {
        const std::string c = clean_file_part(dl->trimmed("dl_code"));
        if (!c.empty()) return layout_name(folder, dl->trimmed("dl_type1") + dl->trimmed("dl_type2") + c, ".json");
    }
    return Result<std::string>::refused(no_layout);
}

Result<std::string> choose_html_template(const Book& b, std::string_view code, std::string_view key,
                                         std::string_view given, bool key_of_code) {
    using R = Result<std::string>;
    if (!given.empty()) return std::string(given);
    frame::TableVisit dl(b, "ac_dl");
    bool found = false;
    if (!text::trim(code).empty()) {
        dl->set_order(data::ac_dl::by_code);
        found = dl->seek_exact(text::pad_right(text::trim(code), 5));
        // Another document's template under the same code is not this one's.
        if (found && key_of_code)
            found = dl->trimmed("dl_type1") + dl->trimmed("dl_type2") + dl->trimmed("dl_type3") == key;
    }
    if (!found) {
        dl->set_order(data::ac_dl::by_types_desc);
        found = dl->seek(key) && !dl->eof() && dl->key().starts_with(key);
    }
    if (!found) return R::refused(no_template);
    // The template: the record's own text where the table keeps one, else its file in the
    // layouts folder.
    std::string html = dl->def().field_index("dl_layout") >= 0 ? dl->text("dl_layout") : std::string();
    if (text::trim(html).empty()) {
        const std::string c = clean_file_part(dl->trimmed("dl_code"));
        if (!c.empty())
            html = read_text_file(layout_name(b.company().app_layout_path,
                                              dl->trimmed("dl_type1") + dl->trimmed("dl_type2") + c, ".html") +
                                  ".html");
    }
    if (text::trim(html).empty()) return R::refused(empty_template);
    return html;
}

// ---- Texts.

std::vector<std::string> wrap_lines(std::string_view t, size_t width) {
    std::vector<std::string> out;
    if (width == 0) return out;
    size_t i = 0;
    while (i <= t.size()) {
        size_t end = t.find_first_of("\r\n", i);
        std::string_view para = t.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        std::u32string p = text::to_u32(para);
        size_t at = 0;
        auto skip_blanks = [&] {
            while (at < p.size() && p[at] == U' ') ++at;
        };
        skip_blanks();
        if (at >= p.size()) out.emplace_back();
        while (at < p.size()) {
            if (p.size() - at <= width) {
                out.push_back(text::rtrim(text::from_u32(p.substr(at))));
                break;
            }
            size_t cut = p.rfind(U' ', at + width);
            if (cut == std::u32string::npos || cut <= at) cut = at + width;
            out.push_back(text::rtrim(text::from_u32(p.substr(at, cut - at))));
            at = cut;
            skip_blanks();
        }
        if (end == std::string_view::npos) break;
        i = end + 1;
        if (t[end] == '\r' && i < t.size() && t[i] == '\n') ++i;
    }
    return out;
}

std::string clean_file_part(std::string_view t) {
    std::string s = text::trim(t);
    std::string out;
    for (unsigned char ch : s) {
        if (ch < 32 || ch == 127 || std::string_view("/\\:*?\"<>|").find(static_cast<char>(ch)) != std::string_view::npos)
            out += '_';
        else
            out += static_cast<char>(ch);
    }
    for (size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at)) out.replace(at, 2, "_");
    if (!out.empty() && out.front() == '.') out.front() = '_';
    return out;
}

Result<std::string> file_in_folder(const std::string& folder, const std::string& name) {
    using R = Result<std::string>;
    if (name.empty()) return R::refused("No file name");
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::path(folder), ec);
    const fs::path full = fs::weakly_canonical(fs::path(folder) / name, ec);
    const std::string b = base.string(), f = full.string();
    if (ec || f.size() <= b.size() || f.compare(0, b.size(), b) != 0 || (f[b.size()] != '/' && b.back() != '/') ||
        full.parent_path() != base)
        return R::refused("The file name " + name + " does not stay inside " + folder);
    return f;
}

}  // namespace acc::frame
