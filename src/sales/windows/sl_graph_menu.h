// The sales graph menu `sl_graph_menu`: a short description of each whole-ledger graph
// on demand, and the button that opens it.
//
// A page area without tabs shows one of three pages: the opening hint, the sales and
// profit graph, the payments graph. The two buttons at the right choose the page; each
// graph page's " Display Graph" opens its window (`sl_graph_all_sales`,
// `sl_graph_all_payments`), as often as the user asks, while the menu stays open.
#pragma once

#include "frame/window/window.h"
#include "ui/controls/drawn.h"

namespace acc::ui::graphs {

class sl_graph_menu : public frame::Window {
public:
    sl_graph_menu();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // The page shown: 1 the hint, 2 sales and profit, 3 payments.
    int page_shown() const;

private:
    void show_page(int n);

    Box& pgf_graphs_;
    Box& page1_;
    Box& page2_;
    Box& page3_;
    forms::Label& lbl_available_;
    forms::Button& cmd_sales_;
    forms::Button& cmd_payments_;
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;
};

}  // namespace acc::ui::graphs
