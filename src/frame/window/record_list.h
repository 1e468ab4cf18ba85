// The least list window of a ledger's own records: one index order of one table read a
// page at a time (frame::IndexPages), the columns a user needs to find a record, the
// "<n> <records> in total." line, double click (or Open) opening the record's window and
// Print List printing every row through the text report engine.
//
// A list is a RecordList::Definition: its table and order, the key ranges it reads, the fields
// its rows read (each page reads only those), the row of a record (or nothing to pass the
// record over) with the record's key kept after the row's visible width, and what opens
// a chosen key.
//
//   r.add("sc_list_stock", [] { return std::make_unique<RecordList>("sc_list_stock", stock_items()); });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/procs/index_pages.h"
#include "frame/window/window.h"

namespace acc::frame {

class RecordList : public Window {
public:
    struct Definition {
        std::string caption;
        std::function<std::string(RecordList&)> caption_of;  // from the window's parameters, when set
        std::vector<std::string> tables;  // opened with the window; the first is the one listed
        int order = 1;
        bool descending = false;
        // The key ranges read, one after another (from the window's parameters, or none:
        // the whole order).
        std::function<std::vector<std::string>(RecordList&)> ranges;
        std::vector<std::string_view> fields;  // what `row` reads of a record
        std::string heading;
        int width = 80;  // visible characters of a row; the record's key follows them
        // The row's visible text (`width` characters) and its key, or nothing to pass it over.
        std::function<std::optional<std::pair<std::string, std::string>>(RecordList&, db::Cursor&)> row;
        // Whether every record of the table is listed (the total is then the table's count);
        // a list that passes records over counts only the rows it has read once it is at its end.
        bool every_record = true;
        std::string counted;  // " stock items in total."
        std::function<void(RecordList&, const std::string& key)> open;
        // A box to find a record by: its caption (none: no box) and the key in the list's
        // order of a text typed in it; the list then begins at the nearest record.
        std::string find_caption;
        std::function<std::string(const std::string& typed)> find_key;
    };

    RecordList(std::string name, Definition list_def);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    static constexpr int page_rows = 20;

    forms::Label& lbl_heading;
    forms::ListBox& lst_rows;
    forms::Label& lbl_total;
    forms::Label& lbl_find;
    forms::TextBox& txt_find;
    forms::Button& cmd_find;
    forms::Button& cmd_page_up;
    forms::Button& cmd_page_down;
    forms::Button& cmd_open;
    forms::Button& cmd_print;
    forms::Button& cmd_help;
    forms::Button& cmd_close;

    // A column of a row: the text cut or padded to `n` characters and a blank after it.
    static std::string column(std::string_view s, size_t n);

    // The key of the chosen row (empty: none chosen).
    std::string chosen_key() const;
    // A field of the record of another table whose key in `order` is `key` (empty when
    // there is none), read through the window's own copy of that table.
    std::string field_of(std::string_view table, int order, const std::string& key, std::string_view field);
    // That record itself, in the window's copy of its table (none when there is no such record).
    db::Cursor* record_of(std::string_view table, int order, const std::string& key);

private:
    void show_page(int n);
    void find();
    void open_chosen();
    void print();
    std::optional<std::string> take(db::Cursor& c);

    Definition list_def_;
    std::vector<std::string> lookups_;  // the aliases field_of opened
    IndexPages pages_;
};

}  // namespace acc::frame
