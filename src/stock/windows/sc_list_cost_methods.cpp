// The cost method window (see sc_list_cost_methods.h).
#include "stock/windows/sc_list_cost_methods.h"

#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc::stock {

// Turns a cost method trace into list rows and shows them in a small modal window. Blanks in the
// trace are skipped and the other letters keep their order, repeats included, so "A B" gives two
// rows. An empty or blank trace gives a single row saying that nothing was recorded, so the list
// is never empty.
std::vector<std::string> cost_method_rows(std::string_view trace) {
    std::vector<std::string> rows;
    for (char letter : trace) {
        if (letter == ' ') continue;
        rows.push_back(std::string(1, letter) + "  " + sc_cost_method_desc(std::string_view(&letter, 1)));
    }
    if (rows.empty()) rows.push_back("No cost method was recorded for this cost.");
    return rows;
}

sc_list_cost_methods::sc_list_cost_methods()
    : Window("sc_list_cost_methods"),
      lbl_item_(add<forms::Label>("lbl_item", "")),
      list1_(add<forms::ListBox>("list1")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    set_caption("Source of Cost");
    set_modal(true);
    list1_.set_heading("   How the cost was calculated");
    cmd_close_.set_cancel(true);
    // Close is both the default and the cancel button, so Enter and Escape both reach it.
    cmd_close_.set_default(true);
    cmd_close_.on_click = [this] { Release(); };
    set_width(560);
    set_height(300);
    lbl_item_.move(10, 8, 540, 22);
    list1_.move(10, 34, 540, 214);
    cmd_close_.move(450, 258, 100, 28);
}

bool sc_list_cost_methods::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_list_cost_methods::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    frame::use_list_font(app(), {&list1_});
    const std::string sku = text::trim(text_of(param(2))), desc = text::trim(text_of(param(3)));
    // The outer trim removes the two separating blanks when either the SKU or the description is
    // empty.
    lbl_item_.set_caption(text::trim(sku + "  " + desc));
    list1_.set_rows(cost_method_rows(text_of(param(1))));
    return true;
}

void register_cost_method_window(forms::Registry& r) {
    r.register_form_class<sc_list_cost_methods>("sc_list_cost_methods");
}

}  // namespace acc::stock
