// The standard texts of document lines.
#include "sales/windows/find_sales_invoice_text.h"

#include "data/tables_ac_fm.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace ac_cd = data::ac_cd;

// Offers the texts stored under one general code type and hands back the wording of the chosen
// one. rows() pairs each line with its record number, and chosen() uses that number to fetch the
// long text, so the wording is read only for the line picked.
CodeTextPick::CodeTextPick(std::string name, std::string caption, std::string prompt, std::string type)
    : LinePickList(std::move(name), std::move(caption), "ac_cd", "Code      Description", std::move(prompt),
                   Value(std::string())),
      type_(std::move(type)) {}

bool CodeTextPick::Init() {
    list().set_visible_width(50);  // the code and a description of 40
    return LinePickList::Init();
}

std::vector<LinePickList::Row> CodeTextPick::rows() {
    std::vector<Row> out;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    cd.scan(type_, [&](db::Cursor& r) {
        out.push_back({r.recno(), text::pad_right(r.text(ac_cd::cd_code), 8) + "  " + r.trimmed(ac_cd::cd_desc)});
        return out.size() < max_rows;
    });
    return out;
}

std::optional<Value> CodeTextPick::chosen(int64_t record) {
    db::Cursor& cd = session().get("ac_cd");
    // The record may have been deleted since the list was read; then there is no value to hand
    // back.
    if (!cd.go(record) || cd.deleted()) return std::nullopt;
    // Only trailing blanks go; leading ones belong to the wording.
    return Value(text::rtrim(cd.text(ac_cd::cd_text)));
}

find_sales_invoice_text::find_sales_invoice_text()
    : CodeTextPick("find_sales_invoice_text", "General Invoice Text", "Click on the text to put it into the document.",
                   standard_text_code_type) {}

}  // namespace acc::sales
