// The sales analysis codes in the code maintenance window: each code's sales, stock and
// cost-of-sales accounts, its kind (goods, labour, service), default tax code and
// commodity code. The window checks what is typed as it is left and keeps Save off while
// an input is wrong; Save, Delete Code and Change Code are engine calls
// (sales/sl_analysis.h), whose refusals the window shows.
#pragma once

#include <array>
#include <string>

#include "sales/windows/analysis_code_window.h"

namespace acc::sales {

class setup_sl_sales_analysis : public AnalysisCodeWindow {
public:
    setup_sl_sales_analysis();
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

private:
    enum Account { sales, stock, cogs };
    struct AccountRow {
        forms::Label* caption = nullptr;
        forms::TextBox* box = nullptr;
        forms::Button* finder = nullptr;
        forms::Label* name = nullptr;
    };
    AccountRow add_account_row(Account a);
    AccountRow& row(int a) { return accounts_[static_cast<size_t>(a)]; }
    void check_type();
    void check_desc();
    void check_tax();
    void check_account(Account a);
    void find_tax();
    void find_account(Account a);
    std::string nl_short() const;

    // The window's own controls, made after the code window's in this order.
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Label& lbl_tax_;
    forms::TextBox& txt_tax_;
    forms::Button& cmd_find_tax_;
    forms::Label& lbl_tax_name_;
    std::array<AccountRow, 3> accounts_;
    forms::Label& lbl_commodity_;
    forms::TextBox& txt_commodity_;
    forms::Label& lbl_commodity_note_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    forms::Label& lbl_link_;
};

// The maintenance window, its change-code window and the picker `find_sales_analysis`.
void register_sales_analysis_windows(forms::Registry& r);

}  // namespace acc::sales
