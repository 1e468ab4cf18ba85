// The standard texts of document lines.
#include "sales/windows/find_sales_invoice_text.h"

#include "data/tables_ac_fm.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace ac_cd = data::ac_cd;

find_sales_invoice_text::find_sales_invoice_text()
    : LinePickList("find_sales_invoice_text", "General Invoice Text", "ac_cd", "Code      Description",
                   "Click on the text to put it into the document.", Value(std::string())) {}

bool find_sales_invoice_text::Init() {
    list().set_visible_width(50);  // the code and a description of 40
    return LinePickList::Init();
}

std::vector<LinePickList::Row> find_sales_invoice_text::rows() {
    std::vector<Row> out;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    cd.scan(standard_text_code_type, [&](db::Cursor& r) {
        out.push_back({r.recno(), text::pad_right(r.text(ac_cd::cd_code), 8) + "  " + r.trimmed(ac_cd::cd_desc)});
        return out.size() < max_rows;
    });
    return out;
}

std::optional<Value> find_sales_invoice_text::chosen(int64_t record) {
    db::Cursor& cd = session().get("ac_cd");
    if (!cd.go(record) || cd.deleted()) return std::nullopt;
    return Value(text::rtrim(cd.text(ac_cd::cd_text)));
}

}  // namespace acc::sales
