// `sc_stock_search`: the stock search window. Opened without an argument it is a
// modeless window for looking items up and opening them; opened with "R" it is a modal
// picker that hands back the internal code of the chosen item (8 blanks when cancelled).
// The search itself is the engine's (stock/sc_search.h): the window lets window events
// through after every record, so Pause, Continue and Stop answer while it runs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_search.h"

namespace acc::stock {

class sc_stock_search : public frame::Window {
public:
    sc_stock_search();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    bool QueryUnload() override;

private:
    void check_begin();
    void check_supplier();
    void find_supplier();
    void begin();
    void show_counts(const SearchProgress& p);
    void select_row(bool open);
    void item_details();
    void print();
    std::string typed() const;
    std::string searched_in() const;

    bool picker_ = false;
    std::string supplier_acode_;  // the supplier the last validation found
    std::vector<SearchRow> rows_;
    int64_t searched_ = 0;

    // The window's controls, made with it in this order.
    forms::Label& lbl_text_;
    forms::TextBox& txt_text_;
    forms::Label& lbl_case_;
    forms::Label& lbl_search_in_;
    std::array<forms::CheckBox*, 5> chk_fields_;
    forms::Label& lbl_explain_;
    forms::Label& lbl_supplier_;
    forms::TextBox& txt_supplier_;
    forms::Button& cmd_find_supplier_;
    forms::Label& lbl_supplier_name_;
    forms::Button& cmd_begin_;
    forms::Label& lbl_searched_caption_;
    forms::Label& lbl_searched_;
    forms::Label& lbl_found_caption_;
    forms::Label& lbl_found_;
    forms::Label& lbl_progress_;
    forms::Button& cmd_pause_;
    forms::Button& cmd_stop_;
    forms::ListBox& lst_found_;
    forms::Label& lbl_alias_note_;
    forms::Button& cmd_details_;
    forms::Button& cmd_print_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

void register_stock_search_windows(forms::Registry& r);

}  // namespace acc::stock
