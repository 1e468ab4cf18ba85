// The windows that show one stock item's history, each opened with the item's internal
// code and writing nothing (the rows come from stock/sc_item_views.h):
// - `sc_stock_customer_sales` ("Sales of Stock Item to Customer"), with the customer's
//   internal code too: the item's sales and returns of that customer, newest first,
//   leading to the customer and to the sales document behind a row;
// - `sc_stock_age` ("Age of Stock"): the movements that still hold stock, newest first,
//   leading to the movement and the document that made it; reloaded when it regains the
//   focus; Print List;
// - `sc_stock_analysis` ("Stock Item Sales History Analysis"), optionally with an offset
//   in pixels: the graph of 36 months sold, six financial years' figures and the
//   alternatives, each opening an analysis of its own 20 pixels further.
#pragma once

#include <array>
#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "ui/graphs/fixed_graph.h"

namespace acc::stock {

class sc_stock_customer_sales : public frame::Window {
public:
    sc_stock_customer_sales();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::Label& lbl_accno;
    forms::Label& lbl_name;
    forms::ListBox& lst_sales;
    forms::Button& cmd_ok;
    forms::Button& cmd_invoice;
    forms::Button& cmd_help;

private:
    void row_chosen();
    void open_invoice();
    void open_customer();
    std::string acode_;
    bool may_see_sales_ = false;
};

class sc_stock_age : public frame::Window {
public:
    sc_stock_age();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::Label& lbl_qty;
    forms::Label& lbl_cost;
    forms::ListBox& lst_age;
    forms::Button& cmd_ok;
    forms::Button& cmd_help;
    forms::Button& cmd_original;
    forms::Button& cmd_movement;
    forms::Button& cmd_print;

private:
    void load_list();
    void row_chosen();
    std::string chosen_mref() const;
    void open_original();
    std::string scode_;
    bool shown_ = false;
};

class sc_stock_analysis : public frame::Window {
public:
    sc_stock_analysis();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::Label& lbl_in_stock;
    forms::Label& lbl_min;
    forms::Label& lbl_max;
    forms::PageFrame& pgf;
    forms::Page& pg_graph;
    forms::Page& pg_data;
    forms::Page& pg_alternatives;
    ui::graphs::graphsmall& graph;
    std::array<forms::Label*, 8> lbl_month{}, lbl_month_qty{};
    std::array<forms::Label*, 6> lbl_year_qty{}, lbl_year_value{}, lbl_year_profit{}, lbl_year_markup{};
    forms::ListBox* lst_alternatives = nullptr;
    forms::Button& cmd_close;

private:
    void show_years();
    void draw_graph();
    void load_alternatives();
    void open_item();
    std::string scode_;
};

void register_stock_item_view_windows(forms::Registry& r);

}  // namespace acc::stock
