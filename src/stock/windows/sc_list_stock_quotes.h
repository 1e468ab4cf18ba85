// `sc_list_stock_quotes` and `sc_list_stock_reserved`: every quote, or every reservation,
// made over a range of dates, newest first, one screen at a time (sc_rq's order 3 read
// backwards a page at a time, QuoteListPages). One class, its variant read from the name it was
// opened by. From a row: the quote or reservation window, the stock item window, the
// customer account window; Print List prints the whole range or sends it to a sheet.
// Loading the reserved list first releases the expired reservations of every item.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_quotes.h"

namespace acc::stock {

class sc_list_stock_quotes : public frame::Window {
public:
    explicit sc_list_stock_quotes(std::string name);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    forms::TextBox& txt_from;
    forms::Button& cmd_find_from;
    forms::TextBox& txt_to;
    forms::Button& cmd_find_to;
    forms::ListBox& lst_rows;
    forms::Button& cmd_page_up;
    forms::Button& cmd_page_down;
    forms::Button& cmd_details;
    forms::Button& cmd_item;
    forms::Button& cmd_account;
    forms::Button& cmd_load;
    forms::Button& cmd_print;
    forms::Button& cmd_help;
    forms::Button& cmd_close;

    static constexpr int page_rows = 20;

private:
    void load();
    void show_page(int n);
    bool check_dates(bool tell);
    void choose_row();
    std::string hidden(size_t at, size_t width) const;
    void print();

    bool reserved_ = false;
    QuoteListPages pages_;
    Date from_, to_;  // the range loaded
    frame::InputFlags flags_;
};

void register_quote_list_windows(forms::Registry& r);

}  // namespace acc::stock
