// `sc_stock_kit_list` ("Stock Item Kit List"): the bill of materials of a kit item,
// opened with its internal code. It lists the components with their quantity per kit,
// what is available, the BOM, unit and kit costs (stock/sc_relations.h, sc_kit_figures),
// the kit's figures and the number of kits the components allow; it adds a component
// (`sc_stock_kit_add_item`), changes one's quantity (`sc_stock_kit_edit_item`), removes
// one, opens a component's item window, prints the list, and builds kits in its "Make
// Kits" panel in one engine call (sc_build_kits). The list is loaded again whenever the
// window regains the focus; every figure is worked out again after a build. The windows
// it opened close with it.
//
// `sc_stock_kit_edit_item`, opened with a component's internal code and the name of the
// kit window (the link of its chosen row), or the kit's internal code (the component's
// first link): the component's quantity per kit, above 0, held under the link's record
// lock while it is open, saved by sc_change_link_quantity.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_relations.h"

namespace acc::stock {

class sc_stock_kit_list : public frame::Window {
public:
    sc_stock_kit_list();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    // The kit shown (internal code), and the link of a component: the selected row's when
    // it is that component's, else the component's first; 0 when it is not listed.
    const std::string& kit_code() const { return kit_; }
    int64_t link_of(const std::string& component) const;
    bool building() const { return building_; }

    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::Label& lbl_qty_stock;
    forms::Label& lbl_avg_cost;
    forms::Label& lbl_not_controlled;
    forms::Label& lbl_min;
    forms::Label& lbl_max;
    forms::Label& lbl_reorder;
    forms::Label& lbl_suggested;
    forms::Label& lbl_kit_cost;
    forms::Label& lbl_max_kits;
    forms::Label& lbl_not_enough;
    forms::Label& lbl_heading;
    forms::ListBox& lst_components;
    forms::Button& cmd_add;
    forms::Button& cmd_edit;
    forms::Button& cmd_remove;
    forms::Button& cmd_details;
    forms::Button& cmd_make;
    forms::Button& cmd_print;
    forms::Button& cmd_ok;
    forms::Button& cmd_help;
    // The "Make Kits" panel.
    forms::Container& cnt_make;
    forms::TextBox& txt_kits;
    forms::Button& cmd_make_ok;
    forms::Button& cmd_make_cancel;

private:
    bool load_kit();
    void load_list();
    void set_buttons();
    void row_chosen();
    const KitComponent* chosen() const;
    void open_child(const std::string& window, std::vector<Value> params);
    void enter_build();
    void leave_build();
    void check_kits(bool tell);
    void build();
    void remove();
    void print();

    std::string kit_, sku_, desc_, bins_;
    Decimal available_, stock_, avg_cost_, min_, max_, reorder_, suggested_;
    bool controlled_ = false, building_ = false, shown_ = false;
    KitFigures figures_;
    frame::InputFlags flags_{frame::normal_colour};
};

class sc_stock_kit_edit_item : public frame::Window {
public:
    sc_stock_kit_edit_item();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_kit_sku;
    forms::Label& lbl_sku;
    forms::Label& lbl_desc;
    forms::TextBox& txt_qty;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;

private:
    void check_qty(bool tell);
    int64_t recno_ = 0;
    frame::InputFlags flags_{frame::normal_colour};
};

void register_kit_list_windows(forms::Registry& r);

}  // namespace acc::stock
