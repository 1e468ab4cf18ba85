// The purchase analysis codes in the code maintenance window: three pages of codes by
// category (stock and services for resale, expenses and overheads, assets), and each
// code's account, category, kind (goods, labour, service), default tax code and
// commodity code. The window checks what is typed as it is left and keeps Save and New
// off while an input is wrong; Save, Delete Code and Change Code are engine calls
// (purchase/pl_analysis.h), whose refusals the window shows.
#pragma once

#include <array>
#include <string>

#include "sales/windows/analysis_code_window.h"

namespace acc::purchase {

class setup_pl_purchase_analysis : public sales::AnalysisCodeWindow {
public:
    static constexpr int categories = 3;

    setup_pl_purchase_analysis();
    bool Load() override;
    bool Init() override;
    bool save_data() override;

protected:
    std::string list_row(db::Cursor& cd) override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    void after_select(db::Cursor& cd) override;
    std::optional<std::string> code_in_use(const std::string& code) override;
    frame::Result<bool> delete_engine(const std::string& code) override;
    frame::Result<bool> change_engine(const std::string& old_code, const std::string& new_code) override;
    void check_ok() override;
    void fill_lists() override;
    forms::ListBox& front_list() override;
    void print() override;

private:
    struct CategoryPage {
        forms::Page* page = nullptr;
        forms::Label* heading = nullptr;
        forms::ListBox* list = nullptr;
        forms::Label* hint = nullptr;
    };
    CategoryPage add_page(int category);
    // The category of the page in front (1 to 3).
    int front_category() const;
    void check_pick(forms::ComboBox& box);
    void check_tax();
    void check_account();
    void find_tax();
    void find_account();

    int stored_category_ = 0;  // cd_rate of the selected code

    // The window's own controls, made after the code window's in this order.
    forms::PageFrame& pgf_;
    std::array<CategoryPage, categories> pages_;
    forms::Label& lbl_category_;
    forms::ComboBox& cbo_category_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Label& lbl_tax_;
    forms::TextBox& txt_tax_;
    forms::Button& cmd_find_tax_;
    forms::Label& lbl_tax_name_;
    forms::Label& lbl_account_;
    forms::TextBox& txt_account_;
    forms::Button& cmd_find_account_;
    forms::Label& lbl_account_name_;
    forms::Label& lbl_commodity_;
    forms::TextBox& txt_commodity_;
    forms::Label& lbl_commodity_note_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    forms::Label& lbl_link_;
};

// The maintenance window, its change-code window and the picker `find_purchase_analysis`.
void register_pl_analysis_windows(forms::Registry& r);

}  // namespace acc::purchase
