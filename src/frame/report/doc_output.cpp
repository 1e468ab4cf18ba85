// The device-neutral pieces of a document's output, shared by every ledger's documents.
#include "frame/report/doc_output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "data/tables_ac_fm.h"
#include "data/tables_company.h"
#include "platform/db/error.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace fs = std::filesystem;

namespace {

// A number field's value; 0 for any other value.
Decimal field_number(const Value& v) {
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
}

// A date field's value; a blank date for any other value.
Date field_date(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }

// One lasting null, so that the getters can return a reference even where a record has no such
// value.
const Value& null_value() {
    static const Value v;
    return v;
}

// A layout or template file of the company's layouts folder under its name as the layout
// table gives it ("SLI00007"), or as the shipped files are named ("sli00007").
std::string layout_name(const std::string& folder, const std::string& name, const char* ext) {
    // The error code keeps a file system failure from throwing; it then counts as "not there". The
    // result has no extension, and when neither spelling exists it is the name as given, so
    // callers must still expect the file to be absent.
    std::error_code ec;
    if (!fs::exists(folder + name + ext, ec) && fs::exists(folder + text::lower(name) + ext, ec))
        return folder + text::lower(name);
    return folder + name;
}

std::string read_text_file(const std::string& path) {
    std::error_code ec;
    // A missing file, a folder and an unreadable file give the same empty text as an empty file;
    // choose_html_template refuses all of these as an empty template.
    if (!fs::is_regular_file(path, ec)) return {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string out;
    char buf[8192];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return out;
}

// The company's record of the open company, read where the system's tables are.
std::optional<DocRecord> company_record(const Book& b) {
    // A database error is treated like a missing record: the company details then hold just the
    // name the open book gives.
    try {
        frame::TableVisit co(b, "sys_co");
        co->set_order(data::sys_co::by_company);
        if (!co->seek_exact(text::pad_right(b.company().app_ledger, 8))) return std::nullopt;
        return doc_record(*co);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

}  // namespace

// ---- DocRecord.

DocRecord doc_record(const db::Cursor& c) {
    DocRecord r;
    // The record points at the layout and does not own it, so the layout must outlive the record.
    r.def = &c.def();
    r.values = c.record();
    return r;
}

DocRecord doc_record(const db::Cursor& c, const std::vector<std::string_view>& fields) {
    // As many values as the layout has fields, so that places match those of a full record; a
    // field not asked for reads as null, and a name the layout lacks is skipped.
    DocRecord r{&c.def(), std::vector<Value>(c.def().fields.size())};
    for (std::string_view f : fields)
        if (const int i = r.def->field_index(f); i >= 0) r.values[static_cast<size_t>(i)] = c.get(f);
    return r;
}

void doc_records_fields(db::Cursor& c, std::string_view key, const std::vector<std::string_view>& fields,
                        const std::function<void(DocRecord&& record)>& fn) {
    const db::TableDef& def = c.def();
    std::vector<size_t> at;  // each field's place in the record
    at.reserve(fields.size());
    // The names must be fields of the layout: a place is used here without a test for -1.
    for (std::string_view f : fields) at.push_back(static_cast<size_t>(def.field_index(f)));
    // The values end with the last field read: a field after it reads as null all the same.
    const size_t width = at.empty() ? 0 : *std::max_element(at.begin(), at.end()) + 1;
    // The same key as both ends limits the scan to that key's records. The row numbers its values
    // by the order of `fields`, the record by the layout, and `at` leads from one to the other.
    c.scan_range_stored(key, key, fields, {}, [&](const db::Cursor::StoredRow& row) {
        DocRecord r{&def, std::vector<Value>(width)};
        for (size_t i = 0; i < at.size(); ++i) r.values[at[i]] = row.value(i);
        fn(std::move(r));
        return true;
    });
}

// Sorted and without duplicates is what doc_key_place and doc_next_place need: the first searches
// by halves, the second moves only forward.
std::vector<std::string> doc_sorted_keys(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// A key that is not in the list gives keys.size(), so callers must test for that before using the
// result as an index.
size_t doc_key_place(const std::vector<std::string>& keys, std::string_view key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    return at != keys.end() && *at == key ? static_cast<size_t>(at - keys.begin()) : keys.size();
}

// One step of a merge: `next` is kept by the caller between calls and never goes back, so the keys
// asked for must not fall. With keys A, C, D, asking for B moves `next` to 1 and gives 3 (none); C
// then gives 1. A match is not stepped over, so a second record with the same key gets the same
// place.
size_t doc_next_place(const std::vector<std::string>& keys, size_t& next, std::string_view key) {
    while (next < keys.size() && keys[next] < key) ++next;
    return next < keys.size() && keys[next] == key ? next : keys.size();
}

PlacedTexts doc_texts_by_place(const Book& b, std::string_view table, const db::IndexOrder& order,
                               const std::vector<std::string>& keys, const std::vector<std::string_view>& fields) {
    PlacedTexts out;
    // The first field is the key and is not kept. The others lie in one flat list, key after key:
    // with three fields the width is 2, and the texts of the key at place 3 are at 6 and 7.
    out.width = fields.empty() ? 0 : fields.size() - 1;
    out.texts.resize(keys.size() * out.width);
    out.found.resize(keys.size());
    if (keys.empty()) return out;
    TableVisit t(b, table);
    t->set_order(order);
    // The records come in rising keys.
    std::string key;
    size_t next = 0;
    t->read_keys_stored(keys, fields, [&](const db::Cursor::StoredRow& r) {
        r.text_into(0, key);
        const size_t n = doc_next_place(keys, next, key);
        // The first record of a key wins; later ones with the same key are passed over.
        if (n == keys.size() || out.found[n]) return true;
        out.found[n] = 1;
        for (size_t i = 0; i < out.width; ++i) out.texts[n * out.width + i] = r.text(i + 1);
        return true;
    });
    return out;
}

PlacedRecords doc_keyed_records(const Book& b, std::string_view table, const db::IndexOrder& order,
                                const std::vector<std::string>& keys, std::string_view key_field,
                                const db::TableDef*& def) {
    // The visit ends with this statement while the layout it names is used below, so this counts
    // on the layout outliving the visit.
    def = &TableVisit(b, table)->def();
    std::vector<std::string_view> fields;
    for (const db::FieldDef& f : def->fields) fields.push_back(f.name);
    return doc_keyed_records(b, table, order, keys, key_field, fields, def);
}

PlacedRecords doc_keyed_records(const Book& b, std::string_view table, const db::IndexOrder& order,
                                const std::vector<std::string>& keys, std::string_view key_field,
                                const std::vector<std::string_view>& fields, const db::TableDef*& def) {
    // One entry for each key, in the order of `keys`; an entry left empty means that no record was
    // found.
    PlacedRecords out(keys.size());
    TableVisit t(b, table);
    // Set before the early return, so the caller has the layout even when there are no keys.
    def = &t->def();
    if (keys.empty()) return out;
    t->set_order(order);
    // The key is read first, so that v.front() below is the key whatever fields were asked for.
    // The layout must have it; other names it lacks are dropped, and the key is not read twice.
    std::vector<std::string_view> read = {key_field};
    std::vector<size_t> at = {static_cast<size_t>(def->field_index(key_field))};
    for (std::string_view f : fields) {
        const int i = def->field_index(f);
        if (i < 0 || f == key_field) continue;
        read.push_back(f);
        at.push_back(static_cast<size_t>(i));
    }
    // The values end with the last field read: a field after it reads as null all the same.
    const size_t width = *std::max_element(at.begin(), at.end()) + 1;
    // The records come in rising keys.
    size_t next = 0;
    t->read_keys_fields(keys, read, [&](int64_t, const std::vector<Value>& v) {
        const size_t n = doc_next_place(keys, next, v.front().text());
        // The width is at least 1, so an entry that was filled is never empty: the test keeps the
        // first record of a key.
        if (n == keys.size() || !out[n].empty()) return true;
        out[n].resize(width);
        for (size_t k = 0; k < at.size(); ++k) out[n][at[k]] = v[k];
        return true;
    });
    return out;
}

bool DocRecord::has(std::string_view field) const { return def && def->field_index(field) >= 0; }

const Value& DocRecord::get(std::string_view field) const {
    if (!def) return null_value();
    const int i = def->field_index(field);
    // The values may be fewer than the layout's fields, as in records cut after the last field
    // read, so the place is tested against both.
    return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : null_value();
}
namespace {
// A value's text without its leading and trailing blanks, as text_of gives it, trimmed
// where it is kept.
std::string trimmed_text(const Value& v) {
    return v.kind() == Value::Kind::Text ? text::trim(v.text()) : text::trim(text_of(v));
}
}  // namespace
std::string DocRecord::text(std::string_view field) const { return text_of(get(field)); }
std::string DocRecord::trimmed(std::string_view field) const { return trimmed_text(get(field)); }
Decimal DocRecord::number(std::string_view field) const { return field_number(get(field)); }

// The name is looked up once, here, and the place reused for many records; those must be of the
// same layout, as the place is not checked against the record's own.
DocField::DocField(const db::TableDef* def, std::string_view field) : at_(def ? def->field_index(field) : -1) {}
const Value& DocField::get(const DocRecord& r) const {
    return at_ >= 0 && static_cast<size_t>(at_) < r.values.size() ? r.values[static_cast<size_t>(at_)] : null_value();
}
std::string DocField::trimmed(const DocRecord& r) const { return trimmed_text(get(r)); }
Decimal DocField::number(const DocRecord& r) const { return field_number(get(r)); }
// Rounded to a whole number before the conversion, so that decimals are settled by rounding.
int64_t DocField::integer(const DocRecord& r) const { return number(r).round(0).to_int64(); }
Date DocField::date(const DocRecord& r) const { return field_date(get(r)); }
int64_t DocRecord::integer(std::string_view field) const { return number(field).round(0).to_int64(); }
Date DocRecord::date(std::string_view field) const { return field_date(get(field)); }

bool is_pdf_device(std::string_view device) {
    const std::string d = text::trim(device);
    return d == "VIEWP" || d == "FILEP" || d == "EMAILP";
}

OutputPath output_path(std::string_view device) {
    const std::string d = text::trim(device);
    for (const char* c : {"VIEWT", "VIEWP", "EMAILP", "FILEP", "PRINT", "SELECT", "USER"})
        if (d == c) return OutputPath::layout;
    if (d == "VIEWH" || d == "EMAILH" || d == "FILEH") return OutputPath::html;
    // An unknown or blank device, or one in lower case, ends up as text.
    return OutputPath::text;
}

Result<std::string> choose_layout(const Book& b, std::string_view type, std::string_view one_off, int slot_value) {
    const std::string folder = b.company().app_layout_path;
    const std::string code = clean_file_part(one_off);
    // The one-off layout comes before the numbered slot, and the slot before the layout table. A
    // one-off code is cleaned first because it becomes part of a file name.
    if (!code.empty()) return layout_name(folder, std::string(type) + code, ".json");
    if (slot_value > 0) {
        std::string n = std::to_string(slot_value);
        // Filled with zeros to five digits: type "SLI" and slot 7 give "SLI00007". A longer number
        // is kept whole.
        return layout_name(folder, std::string(type) + std::string(n.size() < 5 ? 5 - n.size() : 0, '0') + n, ".json");
    }
    frame::TableVisit dl(b, "ac_dl");
    dl->set_order(data::ac_dl::by_types_desc);
    const std::string key = std::string(type) + "P";
    // The seek alone does not settle it: the record reached must have a key that begins with the
    // wanted one, or another type's layout could be taken.
    if (dl->seek(key) && !dl->eof() && dl->key().starts_with(key)) {
        const std::string c = clean_file_part(dl->trimmed("dl_code"));
        if (!c.empty()) return layout_name(folder, dl->trimmed("dl_type1") + dl->trimmed("dl_type2") + c, ".json");
    }
    return Result<std::string>::refused(no_layout);
}

Result<std::string> choose_html_template(const Book& b, std::string_view code, std::string_view key,
                                         std::string_view given, bool key_of_code) {
    using R = Result<std::string>;
    // A template handed in is used as it is, before the table is opened.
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
    // Also reached when the code's record was turned down above, so a code of another document
    // falls back to the template found by `key`.
    if (!found) {
        dl->set_order(data::ac_dl::by_types_desc);
        found = dl->seek(key) && !dl->eof() && dl->key().starts_with(key);
    }
    if (!found) return R::refused(no_template);
    // The template: the record's own text where the table keeps one, else its file in the
    // layouts folder.
    std::string html = dl->def().field_index("dl_layout") >= 0 ? dl->text("dl_layout") : std::string();
    if (text::trim(html).empty()) {
        // The code goes into a path, so it is cleaned; when nothing is left of it no file is read
        // and the template is refused as empty.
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
    // With no width a cut would never move forward and the loop below would not end.
    if (width == 0) return out;
    size_t i = 0;
    // Up to and including the size, so that an empty text gives one empty line and a text ending
    // in a line break gives an empty last one.
    while (i <= t.size()) {
        size_t end = t.find_first_of("\r\n", i);
        std::string_view para = t.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        // Widths and cuts are counted in characters, so a cut does not split a UTF-8 sequence.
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
            // The search starts one past the width, since a blank there still leaves a full line:
            // "aaa bbb ccc" at width 7 gives "aaa bbb" and "ccc".
            size_t cut = p.rfind(U' ', at + width);
            // No blank to break at: the word itself is cut, "abcdefgh" at width 5 into "abcde" and
            // "fgh".
            if (cut == std::u32string::npos || cut <= at) cut = at + width;
            out.push_back(text::rtrim(text::from_u32(p.substr(at, cut - at))));
            at = cut;
            skip_blanks();
        }
        if (end == std::string_view::npos) break;
        i = end + 1;
        // CR LF counts as one break; without this each such pair would add an empty line.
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
    // Runs after the separators are replaced: "../a" is ".._a" by now and becomes "__a". The
    // search resumes at the replaced place, so a longer run of dots is worked through as well.
    for (size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at)) out.replace(at, 2, "_");
    if (!out.empty() && out.front() == '.') out.front() = '_';
    return out;
}

Result<std::string> file_in_folder(const std::string& folder, const std::string& name) {
    using R = Result<std::string>;
    if (name.empty()) return R::refused("No file name");
    std::error_code ec;
    // Resolves links and ".." without needing the file to exist, so a name for a file still to be
    // written can be tested.
    const fs::path base = fs::weakly_canonical(fs::path(folder), ec);
    const fs::path full = fs::weakly_canonical(fs::path(folder) / name, ec);
    const std::string b = base.string(), f = full.string();
    // The folder must be followed by a separator, or "/data/outer/x" would pass for "/data/out".
    // The parent test then leaves only files directly in the folder, none in a subfolder. The
    // length is compared first, as f[b.size()] is read after it.
    if (ec || f.size() <= b.size() || f.compare(0, b.size(), b) != 0 || (f[b.size()] != '/' && b.back() != '/') ||
        full.parent_path() != base)
        return R::refused("The file name " + name + " does not stay inside " + folder);
    return f;
}

// ---- The company and field texts.

CompanyDetails read_company_details(const Book& b) {
    CompanyDetails d;
    d.name = b.company().app_company;
    if (std::optional<DocRecord> co = company_record(b)) {
        // The record's name only fills in for a blank one in the open book; the other details come
        // from the record alone and stay blank without it.
        if (d.name.empty()) d.name = co->trimmed("co_name");
        for (size_t i = 0; i < d.addr.size(); ++i) d.addr[i] = co->trimmed("co_addr" + std::to_string(i + 1));
        d.tel = co->trimmed("co_tel");
        d.fax = co->trimmed("co_fax");
        d.email = co->trimmed("co_email_a");
        d.web = co->trimmed("co_web");
        d.tax_no = co->trimmed("co_tax");
        d.reg_no = co->trimmed("co_reg");
    }
    return d;
}

CompanyDetails put_company_fields(const Book& b, frame::layout::Record& r) {
    const CompanyDetails co = read_company_details(b);
    // Set even when blank, so a layout finds the fields in the record in either case. The names
    // are the layout's: co_email here was read from co_email_a.
    r["co_name"] = co.name;
    for (size_t i = 0; i < co.addr.size(); ++i) r["co_addr" + std::to_string(i + 1)] = co.addr[i];
    r["co_tel"] = co.tel;
    r["co_fax"] = co.fax;
    r["co_email"] = co.email;
    r["co_web"] = co.web;
    r["co_tax"] = co.tax_no;
    return co;
}

std::string doc_field_text(const Book& b, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Date: return v.date().dtoc(b.date_format());
        case Value::Kind::Number: return v.number().to_string();
        case Value::Kind::Integer: return std::to_string(v.integer());
        case Value::Kind::Logical: return v.logical() ? "Y" : "N";
        case Value::Kind::Null: return {};
        default: return text::rtrim(text_of(v));
    }
}

void put_record_fields(const Book& b, const DocRecord& r, layout::Record& into) {
    if (!r.def) return;
    // Stops at the shorter of the two, as a record may hold fewer values than its layout has
    // fields; the fields beyond are not set in `into`.
    for (size_t i = 0; i < r.def->fields.size() && i < r.values.size(); ++i)
        into[r.def->fields[i].name] = doc_field_text(b, r.values[i]);
}

std::string two_digit_year_date(const Book& b, const Date& d) {
    const std::string s = d.dtoc(b.date_format());
    // Just a date of ten characters has a four-digit year to shorten; a blank or already short one
    // is returned as it is.
    if (s.size() != 10) return s;
    const DateFormat f = b.date_format();
    // The year is last for day and month orders, first for year-first order.
    if (f.order == DateOrder::YMD) return s.substr(2);
    // Drops the two century digits after the second separator: "31/12/2024" becomes "31/12/24",
    // while the year-first "2024/12/31" above becomes "24/12/31".
    return s.substr(0, 6) + s.substr(8);
}

}  // namespace acc::frame
