// `find_sales_invoice_text`: the company's standard texts for document lines, for the
// document window's F12. A standard text is a general code of type "G": its code and
// description are listed, its notes (`cd_text`) are the wording, one document line per
// line. Opened modally without arguments; a click hands back the wording, Cancel or Esc
// an empty text.
#pragma once

#include "sales/windows/sl_tran_invoice_saved_lines.h"

namespace acc::sales {

inline constexpr const char* standard_text_code_type = "G";

class find_sales_invoice_text : public LinePickList {
public:
    static constexpr size_t max_rows = 500;

    find_sales_invoice_text();
    bool Init() override;

protected:
    std::vector<Row> rows() override;
    std::optional<Value> chosen(int64_t record) override;
};

}  // namespace acc::sales
