// `find_sales_invoice_text`: the company's standard texts for document lines, for the
// document window's F12. A standard text is a general code of type "G": its code and
// description are listed, its notes (`cd_text`) are the wording, one document line per
// line. Opened modally without arguments; a click hands back the wording, Cancel or Esc
// an empty text. `CodeTextPick` is such a picker over any code type (purchase orders
// keep theirs under a type of their own).
#pragma once

#include "sales/windows/sl_tran_invoice_saved_lines.h"

namespace acc::sales {

inline constexpr const char* standard_text_code_type = "G";

class CodeTextPick : public LinePickList {
public:
    static constexpr size_t max_rows = 500;
    bool Init() override;

protected:
    CodeTextPick(std::string name, std::string caption, std::string prompt, std::string type);
    std::vector<Row> rows() override;
    std::optional<Value> chosen(int64_t record) override;

private:
    std::string type_;
};

class find_sales_invoice_text : public CodeTextPick {
public:
    find_sales_invoice_text();
};

}  // namespace acc::sales
