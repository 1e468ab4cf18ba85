// `sc_report_general_stock`: the general stock report's window. The order and the code
// and description ranges above three pages: the criteria (the part-of texts, the bin,
// the five codes with their pickers and checks, the item and commission types, the
// ranges and the eight Y/N answers), the 55 column ticks with the width gauge and its
// colour bands, and the 13 list ticks with their date range. Report builds the criteria
// list and the column list from the catalogues (stock/reports/sc_general_stock.h) and
// runs the report; a stopped run shows "GENERAL STOCK REPORT CANCELLED".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/report/report_options.h"
#include "stock/reports/sc_general_stock.h"

namespace acc::stock {

class sc_report_general_stock : public frame::ReportOptionsBase {
public:
    sc_report_general_stock();
    bool Init() override;

    // What Report sends.
    reports::StockFilter stock_filter() const;
    std::vector<reports::ReportField> report_fields() const;
    reports::GeneralAsk ask() const;
    int report_width = 75;

    // A code input with its picker, its description and its check.
    struct Code {
        forms::TextBox* box;
        forms::Button* find;
        forms::Label* desc;
        const char* picker;
        bool ok = true;
    };
    // A pair of bounds.
    struct Pair {
        forms::TextBox* from;
        forms::TextBox* to;
    };

    forms::ComboBox& cbo_order;
    forms::TextBox& txt_sku1;
    forms::Button& cmd_find_sku1;
    forms::TextBox& txt_sku2;
    forms::Button& cmd_find_sku2;
    forms::TextBox& txt_desc1;
    forms::TextBox& txt_desc2;
    forms::PageFrame& pgf;
    forms::TextBox* txt_part_sku = nullptr;
    forms::TextBox* txt_part_desc = nullptr;
    forms::TextBox* txt_bin = nullptr;
    std::array<Code, 5> codes{};  // sales discount, sales analysis, purchase discount, purchase analysis, tax
    forms::ComboBox* cbo_type = nullptr;
    forms::ComboBox* cbo_ctype = nullptr;
    std::array<forms::TextBox*, 8> answers{};  // kits .. archived, in catalogue order (17 to 24)
    // Retail, weight, last price update, quantity in stock, last sale, last purchase,
    // quantity sold YTD and last year, value of sales YTD and last year.
    std::array<Pair, 10> pairs{};
    std::array<forms::CheckBox*, reports::column_count> chk_columns{};
    forms::Label* lbl_gauge = nullptr;
    std::array<forms::CheckBox*, reports::list_count> chk_lists{};
    forms::TextBox* txt_from = nullptr;
    forms::TextBox* txt_to = nullptr;
    ui::reportoutput& cmd_report;
    forms::Button& cmd_help;
    forms::Button& cmd_close;
    forms::Label& lbl_cancelled;

private:
    void build_filter_page(forms::Page& p);
    void build_columns_page(forms::Page& p);
    void build_lists_page(forms::Page& p);
    // The gauge after column n's tick changed.
    void add_columns(int n, int width);
    void show_gauge();
    void check_code(Code& c, size_t index);
    void check_ok();
    void run_section(int) override;

    forms::Label* lbl_tax_ = nullptr;  // the tax code's caption: the short tax name + " Code"
};

// A stock code box's picker button: `find_stock_item` from the code typed; a chosen code
// replaces the box's value without a check.
void stock_code_picker(frame::Window& w, forms::Button& b, forms::TextBox& box);

// The texts of the window's checks.
inline constexpr const char* answer_text = "You must enter a 'Y', 'N', or leave blank.";
inline constexpr const char* cancelled_text = "GENERAL STOCK REPORT CANCELLED";

}  // namespace acc::stock
