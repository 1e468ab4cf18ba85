// The device-neutral pieces of a document's output, shared by the documents of every
// ledger (sales, purchase, stock): a record as the outputs read it, the route a device
// takes, the layout file and HTML template by their precedence, text wrapping and file
// names kept inside their folder.
//
//   DocRecord th = doc_record(cursor);                    // every field, as read
//   if (output_path(device) == OutputPath::html) ...      // layout, HTML or text route
//   Result<std::string> file = choose_layout(book, "PLR", one_off, slot_value);
//   Result<std::string> tmpl = choose_html_template(book, code, "PLRH");
//
// Nothing here shows a window or writes a record.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/layout/layout_fill.h"
#include "frame/result.h"
#include "platform/db/layout.h"
#include "platform/sys/value.h"

namespace acc::db {
class Cursor;
}

namespace acc::frame {

// One record with every field, as read.
struct DocRecord {
    const db::TableDef* def = nullptr;
    std::vector<Value> values;

    bool has(std::string_view field) const;
    const Value& get(std::string_view field) const;  // a null value for a field the table lacks
    std::string text(std::string_view field) const;  // as stored
    std::string trimmed(std::string_view field) const;
    Decimal number(std::string_view field) const;
    int64_t integer(std::string_view field) const;
    Date date(std::string_view field) const;
};

// A field's place in the records of one table, found once for the many lines of a
// document: each line's value read as DocRecord reads it, without the name looked up.
class DocField {
public:
    DocField(const db::TableDef* def, std::string_view field);
    const Value& get(const DocRecord& r) const;  // a null value for a field the table lacks
    std::string trimmed(const DocRecord& r) const;
    Decimal number(const DocRecord& r) const;
    int64_t integer(const DocRecord& r) const;
    Date date(const DocRecord& r) const;

private:
    int at_ = -1;
};

// The record the cursor stands on, every field.
DocRecord doc_record(const db::Cursor& c);
// The same with only `fields` (of the cursor's table), the others null: for a walk under a
// narrow read of those fields.
DocRecord doc_record(const db::Cursor& c, const std::vector<std::string_view>& fields);
// The records whose key in the cursor's order starts with `key`, in rising keys, with only
// `fields` read (the others null; the values end with the last field read), in one range
// read, each value as db::Cursor::scan_range_fields gives it. Throws as that read.
void doc_records_fields(db::Cursor& c, std::string_view key, const std::vector<std::string_view>& fields,
                        const std::function<void(DocRecord&& record)>& fn);

// Keys in rising order, each once (of a document's lines, most of them repeated), and the
// place of one among them: `keys.size()` for a key that is not one of them.
std::vector<std::string> doc_sorted_keys(std::vector<std::string> keys);
size_t doc_key_place(const std::vector<std::string>& keys, std::string_view key);
// The same for the keys of a read that gives them in rising order: found walking on from
// the last one's place, kept in `next` (0 before the first).
size_t doc_next_place(const std::vector<std::string>& keys, size_t& next, std::string_view key);
// The named fields' texts of the records of `table` whose key in `order` is one of `keys`
// (rising, each once, each whole at the key's width, as doc_sorted_keys gives them), in
// one keyed read instead of a seek per key: by the key's place among `keys`, the first
// field named being the key's field, which is not kept. Each text as stored (a field no
// key reads without the blanks it ends in), read without making values. A key without a
// record has no texts; of two records with one key the first read stays.
struct PlacedTexts {
    size_t width = 0;                // the texts of each key (the fields named after the key's)
    std::vector<std::string> texts;  // the key at place n's from n * width
    std::vector<char> found;         // whether the key at place n has a record

    // The text of field i (0 the first after the key's) of the key at place n; empty for
    // a key without a record.
    const std::string& text(size_t n, size_t i) const { return texts[n * width + i]; }
};
PlacedTexts doc_texts_by_place(const Book& b, std::string_view table, const db::IndexOrder& order,
                               const std::vector<std::string>& keys, const std::vector<std::string_view>& fields);
// The records of `table` whose key in `order` is one of `keys` (rising, each once, each
// whole at the key's width, as doc_sorted_keys gives them), in one keyed read instead of a
// seek per key, with every field of the table as values: by the key's place among `keys`,
// each value list making a DocRecord with `def`. A key without a record has no values; of
// two records with one key the first read stays.
using PlacedRecords = std::vector<std::vector<Value>>;
PlacedRecords doc_keyed_records(const Book& b, std::string_view table, const db::IndexOrder& order,
                                const std::vector<std::string>& keys, std::string_view key_field,
                                const db::TableDef*& def);
// The same with only `fields` read (those the table lacks left out; `key_field` read
// always): the fields not read null, each value list ending with the last field read.
PlacedRecords doc_keyed_records(const Book& b, std::string_view table, const db::IndexOrder& order,
                                const std::vector<std::string>& keys, std::string_view key_field,
                                const std::vector<std::string_view>& fields, const db::TableDef*& def);

// How the device of an output is reached: a report layout, an HTML template or a text page.
enum class OutputPath { layout, html, text };
OutputPath output_path(std::string_view device);
// "VIEWP", "FILEP", "EMAILP".
bool is_pdf_device(std::string_view device);

// The layout file of a document's output, by precedence: the one-off code, else the
// company's slot value above 0 as five digits, else the first `ac_dl` layout of the type
// ("<type>P") by description. Refused `no_layout` when none is.
inline constexpr const char* no_layout = "no layout";
Result<std::string> choose_layout(const Book& b, std::string_view type, std::string_view one_off, int slot_value);

// The HTML template: the caller's text when not empty; else the `ac_dl` record of the code
// (of the key's module, document and kind when `key_of_code`), else the first of the key
// ("SLIH") by description. Refused `no_template` when there is none, `empty_template` when
// the one found is empty.
inline constexpr const char* no_template = "no template";
inline constexpr const char* empty_template = "empty template";
Result<std::string> choose_html_template(const Book& b, std::string_view code, std::string_view key,
                                         std::string_view given = {}, bool key_of_code = false);

// The text broken into lines of at most `width` characters at blanks (a longer word is
// cut), at its own line ends too, each line's leading blanks removed.
std::vector<std::string> wrap_lines(std::string_view text, size_t width);

// A file name part made from a reference or code: separators, "..", control and reserved
// characters become "_", blanks trimmed; empty stays empty.
std::string clean_file_part(std::string_view text);
// The path of `name` inside `folder` when it stays inside it; refused naming the name.
Result<std::string> file_in_folder(const std::string& folder, const std::string& name);

// ---- The company and field texts.

// The company's own details for the documents (its record in sys_co, the company
// context for the rest).
struct CompanyDetails {
    std::string name;
    std::array<std::string, 6> addr;
    std::string tel, fax, email, web, tax_no, reg_no;
};
CompanyDetails read_company_details(const Book& b);
// The company's fields of a layout's header record (co_name, co_addr1 to co_addr6, co_tel,
// co_fax, co_email, co_web, co_tax); answers the details put.
CompanyDetails put_company_fields(const Book& b, layout::Record& r);
// Every field of a record into a layout record under its name, as doc_field_text gives it;
// nothing for a record that was not read.
void put_record_fields(const Book& b, const DocRecord& r, layout::Record& into);
// A field's text as the layouts read it: dates in the company's format, numbers as plain
// decimals, logicals "Y"/"N", text without its trailing blanks.
std::string doc_field_text(const Book& b, const Value& v);
// A date as the text pages print it: in the company's order with a two-digit year.
std::string two_digit_year_date(const Book& b, const Date& d);

// A text page of cells, written through the text report engine in the order given.
struct TextCell {
    char kind = 'H';     // H heading, D detail, T total
    int row = 0, col = 0;
    std::string text;
    bool right = false;  // right-aligned heading
    std::string sheet = {};  // the spreadsheet column of the value ("" none)
};
struct TextPage {
    std::string title;
    std::vector<TextCell> cells;
    std::string email, info;  // report_email, report_info
};

}  // namespace acc::frame
