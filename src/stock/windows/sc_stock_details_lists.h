// The list pages of the stock item window: the controls each page holds, made on the
// page by its builder (sc_stock_details_lists.cpp), and the page's activation, which
// sets its buttons by the user's rights and loads its lists from the engine
// (stock/sc_item_lists.h). The actions of the Movement, Sales, Purchases and P/O pages
// are in sc_stock_details_actions.cpp.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "stock/sc_item_lists.h"
#include "ui/graphs/fixed_graph.h"

namespace acc::stock {

class sc_stock_details;

// One list of a page: the list, its column captions, the line that says the list was
// cut at its cap, and the reference data of its rows (entry i for row i + 1).
struct PageList {
    forms::ListBox* list = nullptr;
    forms::Label* heading = nullptr;
    forms::Label* cut = nullptr;
    std::vector<std::string> refs;
    // The reference data of the selected row; empty when no row is selected.
    std::string selected_ref() const;
    void clear();
    // The rows of a load, keeping the selection and the scroll position.
    void show(const ItemList& l);
};

struct MovementPage {
    PageList list;
    forms::Button* details = nullptr;   // "Movement Details"
    forms::Button* original = nullptr;  // "Original Transaction"
    forms::Button* adjust = nullptr;    // "Adjust Stock Level"
    forms::Button* print = nullptr;     // "Print List"
};
struct SalesPage {
    PageList list;
    forms::Button* details = nullptr;   // "Customer Details"
    forms::Button* original = nullptr;  // "Original Transaction"
    forms::Button* print = nullptr;
    forms::Button* by_month = nullptr;  // "Sales by Month"
    forms::Button* by_year = nullptr;   // "Sales by Year"
};
struct PurchasesPage {
    PageList list;
    forms::CheckBox* cost_order = nullptr;  // "List in 'Cost Each' order."
    forms::Button* supplier = nullptr;      // "Supplier Details"
    forms::Button* original = nullptr;      // "Original Transaction"
    forms::Button* print = nullptr;
};
struct OrdersPage {
    PageList list;
    forms::Button* details = nullptr;  // "Order Details"
    forms::Button* create = nullptr;   // "Create Purchase Order"
    forms::Button* print = nullptr;
};
struct QuotesPage {
    PageList quotes, reserved;
};
struct SuppliersPage {
    PageList list;
    forms::Button* part = nullptr;     // "Cost/Part Details"
    forms::Button* add = nullptr;      // "Add Supplier"
    forms::Button* remove = nullptr;   // "Remove Supplier"
    forms::Button* details = nullptr;  // "Supplier Details"
    forms::Button* print = nullptr;    // "Print List"
};
struct AssociatedPage {
    PageList list;
    forms::Button* details = nullptr;      // "Item Details"
    forms::Button* quantity = nullptr;     // "Change Quantity"
    forms::Button* associate = nullptr;    // "Associate Item"
    forms::Button* disassociate = nullptr; // "Disassociate Item"
    forms::Button* print = nullptr;        // "Print List"
};
struct SupersessionsPage {
    PageList supersessions, alternatives;
    forms::Button* supersede = nullptr;       // "Supersede"
    forms::Button* add = nullptr;             // "Add Supersession"
    forms::Button* remove = nullptr;          // "Delete Supersession"
    forms::Button* details = nullptr;         // "Item Details"
    forms::Button* add_alt = nullptr;         // "Add Alternative"
    forms::Button* remove_alt = nullptr;      // "Remove Alternative"
    forms::Button* print = nullptr;           // "Print List" (supersessions)
    forms::Button* print_alt = nullptr;       // "Print List" (alternatives)
};
struct SpecialPage {
    PageList list;
    forms::Button* change = nullptr;   // "Change Price"
    forms::Button* details = nullptr;  // "Customer Details"
    forms::Button* sales = nullptr;    // "Sales to Customer"
    forms::Button* add = nullptr;      // "Add Customer"
    forms::Button* remove = nullptr;   // "Remove Customer"
    forms::Button* remove_all = nullptr;  // "Remove All Prices"
    forms::Button* print = nullptr;       // "Print List"
};

// The "Analysis" page: six years' figures (a clickable caption each) and the graph.
struct AnalysisPage {
    std::array<forms::Label*, 6> year{};  // "Year to Date" ... "Five Years Ago"
    std::array<forms::Label*, 6> qty{}, value{}, profit{}, margin{};
    ui::graphs::graphsmall* graph = nullptr;
};

// The function buttons beside the header ("Adjust Stock" is the window's cmd_adjust).
struct FunctionButtons {
    forms::Button* kit = nullptr;           // "Kit   Parts"        Alt K
    forms::Button* report = nullptr;        // "Stock Report"       Alt P
    forms::Button* age = nullptr;           // "Age of Stock"       Alt G
    forms::Button* quote = nullptr;         // "Quote Price"        Alt Q
    forms::Button* reserve = nullptr;       // "Reserve Stock"      Alt R
    forms::Button* images = nullptr;        // "Images"             Alt I
    forms::Button* docs = nullptr;          // "List  Docs"
    forms::Button* estimates = nullptr;     // "List Est/Pro"       Alt E
    forms::Button* cost = nullptr;          // "Cost Analysis"
    forms::Button* sp_estimates = nullptr;  // "List S/P Ests."
    forms::Button* sales_orders = nullptr;  // "Sales Orders"
    forms::Button* history = nullptr;       // "Movmnt History"
    forms::Button* count = nullptr;         // "Record Count"
};

struct ListPages {
    FunctionButtons functions;
    AnalysisPage analysis;
    MovementPage movement;
    SalesPage sales;
    PurchasesPage purchases;
    OrdersPage orders;
    QuotesPage quotes;
    SuppliersPage suppliers;
    AssociatedPage associated;
    SupersessionsPage supersessions;
    SpecialPage special;
};

// The function buttons and the clickable stock figures (sc_stock_details_functions.cpp):
// made, bound, and set from the window's state (`after_new_save`: the item was just
// stored as a new one, which leaves the three lists of other areas off until it is
// loaded again). The button of an Alt key, or none.
FunctionButtons build_function_buttons(sc_stock_details& w);
void wire_function_buttons(sc_stock_details& w);
void set_function_buttons(sc_stock_details& w, bool after_new_save = false);
forms::Button* function_button_of_key(sc_stock_details& w, char key);
// The "Analysis" page's controls and events (sc_stock_details_analysis.cpp).
void build_analysis_page(sc_stock_details& w, AnalysisPage& a);
void wire_analysis_page(sc_stock_details& w);
// The controls of the list pages, made on the window's pages.
ListPages build_list_pages(sc_stock_details& w);
// Their events, bound once every control exists: each page's activation, the lists'
// selections and the page actions.
void wire_list_pages(sc_stock_details& w);
// The actions of the Suppliers, Super/Altnt and Spl Prices pages (their row selections,
// removals, details and print buttons: sc_stock_details_relations.cpp).
void wire_suppliers(sc_stock_details& w);
void wire_supersessions(sc_stock_details& w);
void wire_special(sc_stock_details& w);
// Prints a page's list under the heading "Stock item: " + code + description over its
// column captions; with sheet columns, the spreadsheet is offered and its rows come
// again from the loader with their cells.
std::string print_heading(sc_stock_details& w, const char* columns);
void print_page_list(sc_stock_details& w, const PageList& l, const char* title, int width, const char* columns,
                     std::span<const item_list::SheetHead> heads = {}, const std::function<ItemList()>& load = {});
// The "Asscted Items" page's selection and actions (sc_stock_details_associated.cpp).
void wire_associated_page(sc_stock_details& w);
// The activation of a list page (the "Details", "Analysis" and "Notes/Log" pages only
// redraw): back to "Details" while a new item is entered; the page's buttons by the
// rights; its lists loaded, or emptied while no stored item is shown.
void activate_list_page(sc_stock_details& w, forms::Page& page);
// The lists of the page shown loaded again (the window regained the focus).
void reload_list_page(sc_stock_details& w);
// The "Analysis" page's figures and graph for the item shown, blank while there is none.
void show_analysis(sc_stock_details& w);
// Every list emptied (the window was cleared).
void empty_list_pages(sc_stock_details& w);

}  // namespace acc::stock
