// A list window of one ledger's own records (customers, aged invoices, disputes ...):
// the rows of one or more key ranges of a table's index order that a filter takes,
// in columns a user finds the record by, read one page at a time (frame::IndexPages);
// a double click (or Open) puts the table on the row's record and opens the record's
// window, Print List prints every row of the list through the text report engine. The
// line under the list counts the rows: "<n> <noun> in total" when the list ends on its
// first page ("0 customers in total" when empty), else the rows of the page shown.
//
//   r.add("sl_list_customers", [] { return std::make_unique<LedgerList>("sl_list_customers",
//       std::vector<std::string>{"sl_ac"}, [](Session&, const forms::Form&) { return list_def; }); });
//
// The definition is made when the window opens, from the session and the window's
// parameters (a ledger letter, say). The window only reads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "access/rights.h"
#include "frame/procs/index_pages.h"
#include "frame/window/window.h"

namespace acc::frame {

class LedgerList;

struct LedgerListColumn {
    std::string title;
    int width = 8;
    bool right = false;  // numbers: aligned right under a right-aligned title
    // The cell of the record the cursor stands on (cut to the width).
    std::function<std::string(LedgerList&, db::Cursor&)> cell;
};

struct LedgerListDefinition {
    std::string caption;                   // shown after the ledger's name
    std::string ledger;                    // the ledger's name (app_sl, app_pl)
    company::Area area = company::Area::sales_ledger;  // the access needed to open it
    std::string table;
    db::IndexOrder order;
    std::vector<std::string> prefixes = {""};  // the key ranges listed, in this order
    std::vector<std::string_view> fields;      // what take and the cells read; none: whole records
    std::function<bool(LedgerList&, db::Cursor&)> take;  // empty: every record of the ranges
    std::vector<LedgerListColumn> columns;
    std::string noun;                          // "customers"
    std::string open_caption = "Details";
    // Opens the record's window; the cursor (the window's, selected) stands on it.
    std::function<void(LedgerList&, db::Cursor&)> open;
};

class LedgerList : public Window {
public:
    using Make = std::function<LedgerListDefinition(Session&, const forms::Form&)>;
    LedgerList(std::string name, const std::vector<std::string>& tables, Make make);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr int page_rows = 15;
    const LedgerListDefinition& list_def() const { return list_def_; }
    std::string heading() const;
    // Every row of the list, in its order (what Print List prints).
    std::vector<std::string> all_rows();

private:
    std::optional<std::string> row_of(db::Cursor& c);
    void show_page(int n);
    int64_t chosen_recno() const;
    void open_chosen();
    void print();

    Make make_;
    LedgerListDefinition list_def_;
    int width_ = 0;
    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Label& lbl_count_;
    forms::Button& cmd_open_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
    IndexPages pages_{page_rows};
    bool shown_ = false;
};

// A name that opens no window of its own but leads to one: a locator's picker and then
// the record's window, run when the window would open (it then closes unseen).
class OpenThrough : public Window {
public:
    OpenThrough(std::string name, const std::vector<std::string>& tables, std::function<void(Window&)> run)
        : Window(std::move(name)), run_(std::move(run)) {
        for (const std::string& t : tables) uses_tables({t});
    }
    bool Init() override {
        run_(*this);
        return false;
    }

private:
    std::function<void(Window&)> run_;
};

// Cell helpers: a text field trimmed, a date field in the short form, an amount.
std::string cell_text(db::Cursor& c, std::string_view field);
std::string cell_date(LedgerList& w, db::Cursor& c, std::string_view field);
std::string cell_amount(LedgerList& w, db::Cursor& c, std::string_view field);

}  // namespace acc::frame
