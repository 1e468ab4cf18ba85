// The two pickers of the document window's line keys.
//
// - `sl_tran_invoice_saved_lines`: the lines a customer was sold before (`sl_sd`), newest
//   first, for F9. Opened modally with the customer's internal code; a click on a line
//   hands back its record number, Cancel or Esc 0.
// - `find_sales_invoice_text` (find_sales_invoice_text.h): the standard texts, for F12.
//
// Both list records of one table and write nothing; `LinePickList` is what they share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::sales {

class LinePickList : public frame::Window {
public:
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::ListBox& list() { return lst_rows_; }
    forms::Button& cancel_button() { return cmd_cancel_; }

protected:
    // `table`: the one table read; `nothing`: what Cancel hands back.
    LinePickList(std::string name, std::string caption, std::string table, std::string heading,
                 std::string prompt, Value nothing);
    struct Row {
        int64_t record;
        std::string shown;
    };
    virtual std::vector<Row> rows() = 0;
    // What a click on the row of `record` hands back; none leaves the picker open.
    virtual std::optional<Value> chosen(int64_t record) = 0;

private:
    std::vector<int64_t> records_;  // the record of each row listed
    Value nothing_;

    // The window's controls, made with it in this order.
    forms::ListBox& lst_rows_;
    forms::Label& lbl_prompt_;
    forms::Button& cmd_cancel_;
};

class sl_tran_invoice_saved_lines : public LinePickList {
public:
    static constexpr size_t max_rows = 200;  // the newest lines listed

    sl_tran_invoice_saved_lines();

protected:
    std::vector<Row> rows() override;
    std::optional<Value> chosen(int64_t record) override;
};

}  // namespace acc::sales
