// The windows of the fixed asset register (internal to src/assets): the asset types'
// maintenance window and picker, the register list, the report's selection window and
// the asset details window.
#pragma once

#include <string>
#include <vector>

#include "assets/nl_assets.h"
#include "company/windows/codes/code_tables.h"
#include "company/windows/codes/code_window.h"
#include "frame/procs/index_pages.h"
#include "frame/report/output_selector.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::assets {

// ---- Windows.

// The asset register for financial year `cyear` (4 characters, as th_year holds it),
// one department or all (empty), one asset type or all grouped by type (empty), to the
// output in report_output (asset_register_rows).
void nl_asset_register_report(frame::Ctx c, const std::string& cyear, const std::string& cdept,
                              const std::string& ctype);

// nl_asset_register, nl_asset_details, nl_report_asset_register, setup_nl_asset_type,
// setup_nl_asset_type_code, find_asset_type and nl_regular_postings (the recurring
// journals and the depreciation run up to a date).
void register_asset_windows(forms::Registry& r);


// `setup_nl_asset_type`: the asset types in the code maintenance window.
class setup_nl_asset_type : public company::CodeWindow {
public:
    setup_nl_asset_type();
    bool Load() override;
    bool Init() override;
    bool over_button = false;  // the mouse is over Delete, Clear or Help

protected:
    std::string list_row(db::Cursor& cd) override;
    void show_record(db::Cursor& cd) override;
    void clear_more() override;
    void open_more(bool open, bool is_new) override;
    void write_more(std::vector<db::Assignment>& values, bool is_new) override;

private:
    struct Account {
        forms::TextBox& box;
        forms::Label& name;
        forms::Button& find;
        std::string role;  // "Asset", "Depreciation Debit", "Depreciation Credit"
    };
    // The account's name beside it; an account that is not a whole existing code, or
    // equals another of the three, is marked (and, with `tell`, explained).
    void check_account(size_t i, bool tell = true);
    void check_method(bool tell);
    // Save on while nothing is marked.
    void check_ok();
    Decimal rate() const;

    forms::Label& lbl_asset_head_;
    forms::Shape& shp_asset_;
    forms::Label& lbl_asset_;
    forms::TextBox& txt_asset_;
    forms::Button& cmd_find_asset_;
    forms::Label& lbl_asset_name_;
    forms::Label& lbl_dep_head_;
    forms::Shape& shp_debit_;
    forms::Label& lbl_debit_;
    forms::TextBox& txt_debit_;
    forms::Button& cmd_find_debit_;
    forms::Label& lbl_debit_name_;
    forms::Label& lbl_credit_;
    forms::TextBox& txt_credit_;
    forms::Button& cmd_find_credit_;
    forms::Label& lbl_credit_name_;
    forms::Label& lbl_rate_;
    forms::TextBox& txt_rate_;
    forms::Label& lbl_rate_hint_;
    forms::Label& lbl_method_;
    forms::ComboBox& cbo_method_;
    std::vector<Account> accounts_;
};

// `find_asset_type`: the picker of asset types.
class find_asset_type : public company::CodePicker {
public:
    find_asset_type();
    bool Init() override;
};

void register_asset_type_windows(forms::Registry& r);

// A row of the register list: code, description, purchase date, cost, sale date, book
// value and method, in the list's fixed columns (dates with four-digit years).
std::string asset_register_row(const frame::Session& s, const db::Cursor& ar);

// `nl_asset_register`: the assets by department, a page at a time, with the totals of
// cost and book value.
class nl_asset_register : public frame::Window {
public:
    static constexpr int page_rows = 15;

    nl_asset_register();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

private:
    std::string chosen_dept() const;  // "" for every department
    bool listed(const db::Cursor& ar) const;
    void build_list();
    void show_page(int n, bool again = false);
    void totals();
    void open_selected();
    void print();

    frame::IndexPages pages_{page_rows};
    bool wide_ = false;
    forms::Label& lbl_dept_;
    forms::ComboBox& cbo_dept_;
    forms::Label& lbl_dept_name_;
    forms::Shape& shp_break_;
    forms::ListBox& lst_assets_;
    forms::Button& cmd_previous_;
    forms::Button& cmd_next_;
    forms::CheckBox& chk_all_;
    forms::Label& lbl_all_;
    forms::Label& lbl_total_cost_;
    forms::Label& txt_total_cost_;
    forms::Label& lbl_total_book_;
    forms::Label& txt_total_book_;
    forms::Button& cmd_details_;
    forms::Button& cmd_new_;
    forms::Button& cmd_print_;
    forms::Button& cmd_width_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
};

// `nl_report_asset_register`: the financial year, a department and an asset type
// (both optional) and the output of the asset register report.
class nl_report_asset_register : public frame::Window, public ui::ReportHost {
public:
    nl_report_asset_register();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void run_report() override;

private:
    forms::TextBox& txt_year_;
    forms::TextBox& txt_dept_;
    forms::Button& cmd_find_dept_;
    forms::Label& lbl_dept_name_;
    forms::TextBox& txt_type_;
    forms::Button& cmd_find_type_;
    forms::Label& lbl_type_name_;
    ui::reportoutput& output_;
    forms::Button& cmd_close_;
};

// `nl_regular_postings`: the recurring journals and the asset depreciation posted up
// to a date.
class nl_regular_postings : public frame::Window {
public:
    nl_regular_postings();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void apply();
    forms::TextBox& txt_date_;
    forms::Button& cmd_find_date_;
    forms::Label& lbl_result_;
    forms::Button& cmd_apply_;
    forms::Button& cmd_close_;
};

}  // namespace acc::assets
