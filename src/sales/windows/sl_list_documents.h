// The lists of documents outside the ledger for all customers over a date range: the
// saved documents (`sl_list_saved_invs`: saved and not posted, by kind) and the
// proformas (`sl_list_proformas`: optionally only those not invoiced or cancelled, with
// their count and total value). One page of rows at a time, read through the status and
// date order (frame::IndexPages); a row opens its document in the sales document form or
// its customer's account window. They only read (sales/sl_lists.h).
#pragma once

#include <string>
#include <vector>

#include "frame/procs/index_pages.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"

namespace acc::sales {

class sl_list_documents : public frame::Window {
public:
    explicit sl_list_documents(bool proformas);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr int page_rows = 15;
    static constexpr int pref_open_only = 33;  // user_prefs position of the proforma option
    void load_data();

private:
    Date from() const;
    Date to() const;
    int chosen_type() const;
    void show_page(int n);
    void choose_row();
    std::string chosen_row() const;
    void check_to(bool tell);
    void print();

    bool proformas_;
    forms::Label& lbl_from_;
    forms::TextBox& txt_from_;
    forms::Button& cmd_from_;
    forms::Label& lbl_to_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_to_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::CheckBox& chk_open_;
    forms::Button& cmd_load_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Label& lbl_total_caption_;
    forms::Label& lbl_count_;
    forms::Label& lbl_total_;
    forms::Button& cmd_document_;
    forms::Button& cmd_customer_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;

    frame::IndexPages pages_{page_rows};
    frame::InputFlags flags_;
    bool in_load_ = false;
    int shown_rows_ = 0;
};

}  // namespace acc::sales
