// `sc_movement_header`: one stock document (an `sc_mh` header with every movement that
// carries its code): its date, reference and party, titled and captioned by its type and
// source; its lines with price or cost, per, quantity and what is still in stock (under
// FIFO and LIFO), per single unit when the user's option says so (user_prefs position
// 56, kept as it is changed). It opens the source transaction, the account (for a kit
// build the kit item), each line's item, the notes, the other address, a printout of
// the document and bar code labels for its lines. Reads only.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_movement_header : public frame::Window {
public:
    sc_movement_header();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr int pref_each = 56;  // user_prefs position of the per-unit option
    static constexpr int row_width = 104;  // the visible row; the item's code follows

private:
    struct Header {
        std::string href, source, acode, tcode, dref, altaddr, notes;
        int type = 0;
        Date date;
    };
    bool read_header(const std::string& href);
    void set_titles();
    void fill_account();
    void load_lines();
    void open_transaction();
    void open_account();
    void open_item();
    void print();
    void barcodes();
    bool right_below_3(size_t position) const;
    bool layered() const;

    Header h_;
    std::vector<std::string> rows_;
    std::vector<Decimal> quantities_;  // each row's quantity without its sign
    std::string kit_scode_;            // the kit item, once its own line is found
    std::string account_window_;       // what the account button opens; empty: nothing
    int method_ = 3;
    bool exit_ = false;

    forms::Label& lbl_code_caption_;
    forms::Label& lbl_code_;
    forms::Label& lbl_name_caption_;
    forms::Label& lbl_name_;
    forms::Label& lbl_date_caption_;
    forms::Label& lbl_date_;
    forms::Label& lbl_ref_caption_;
    forms::Label& lbl_ref_;
    forms::Button& cmd_tran_;
    forms::Button& cmd_account_;
    forms::Label& lbl_heading_;
    forms::ListBox& lst_lines_;
    forms::Label& lbl_explain_;
    forms::CheckBox& chk_each_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_item_;
    forms::Button& cmd_print_;
    forms::Button& cmd_address_;
    forms::Button& cmd_notes_;
    forms::Button& cmd_barcodes_;
    forms::Button& cmd_help_;
};

void register_movement_header_window(forms::Registry& r);

}  // namespace acc::stock
