// The contra window (`sl_tran_contra`, kind 9) on the customer transaction frame: a
// customer's items of positive outstanding amount set against the same party's supplier
// account. The user picks the customer, the supplier and the items (a click selects a
// row, a second click lets it go); OK posts through the one contra engine of both ledgers
// (purchase::pl_contra_save, purchase/pl_contra.h), which settles the chosen items at
// once and leaves the purchase side outstanding. A shown contra lists what it settled;
// only its notes change, and Delete removes both sides.
//
// The list reads a screen of items at a time (frame::IndexPages), with no cap; the
// selection is kept by item, with the amount listed, which the engine checks again under
// the items' locks. A contra needs add rights in both ledgers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/procs/index_pages.h"
#include "sales/windows/sl_tran_frame.h"

namespace acc::sales {

class sl_tran_contra : public sl_tran_frame {
public:
    // Items read at a time: one screen of the list.
    static constexpr int page_rows = 10;

    sl_tran_contra();
    bool Init() override;

    forms::TextBox& supplier_code() { return txt_supp_; }
    forms::Button& find_supplier() { return cmd_find_supp_; }
    forms::Label& supplier_name() { return lbl_supp_name_; }
    forms::TextBox& customer_desc() { return reference(); }
    forms::TextBox& supplier_desc() { return txt_sdesc_; }
    forms::ListBox& items() { return lst_; }
    forms::Label& list_caption() { return lbl_list_c_; }
    forms::Label& total() { return lbl_total_; }
    // Clicks row n (1-based) as the user would: selects it or lets it go.
    void click_row(int n);

protected:
    bool accepts_pickup(const db::Cursor&) const override { return false; }
    void fill_shown(const db::Cursor& th) override;
    bool may_edit(const db::Cursor&) const override { return false; }
    bool amounts_ok() const override;
    void account_defaults(const db::Cursor& ac) override;
    void set_own_editable(bool on) override;
    bool ask_before_post(MoneyEntry& e, bool printing) override;
    frame::Result<bool> delete_shown(const std::string& tcode) override;
    frame::Result<MoneySaved> post(const MoneyEntry& e, const std::string& replaces) override;

private:
    bool validate_supplier();
    void list_items();
    void more();
    void read_page(int n);
    void show_total();
    std::string row_text(const db::Cursor& th, const Decimal& amount);

    struct Row {
        std::string tcode;
        Decimal ostdg;  // as listed
    };
    std::vector<Row> rows_;
    std::map<std::string, Decimal> chosen_;  // selected items and the amount listed
    Decimal total_;
    bool supplier_ok_ = false;
    std::string supplier_acode_;
    std::string listed_for_;  // the customer the list is of
    frame::IndexPages pages_{page_rows};

    forms::Label& lbl_ref_note_;
    forms::Label& lbl_supp_c_;
    forms::TextBox& txt_supp_;
    forms::Button& cmd_find_supp_;
    forms::Label& lbl_supp_name_;
    forms::Label& lbl_sdesc_c_;
    forms::TextBox& txt_sdesc_;
    forms::Label& lbl_sdesc_note_;
    forms::Label& lbl_list_c_;
    forms::ListBox& lst_;
    forms::Label& lbl_total_c_;
    forms::Label& lbl_total_;
};

}  // namespace acc::sales
