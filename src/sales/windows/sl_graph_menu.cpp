// The sales graph menu.
#include "sales/windows/sl_graph_menu.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/runtime.h"
#include "ui/graphs/graph_common.h"

namespace acc::ui::graphs {

namespace {

// These two widths place both halves of the window: the page area ends at 8 + 420 = 428, and the
// button column starts at 440. The window size set at the end of the constructor comes from the
// same figures, 640 by 236, so a wider page needs right_column moved as well.
constexpr int page_width = 420, page_height = 220, right_column = 440;

// A graph page: its heading, its description and the button that opens its graph.
void fill_graph_page(Box& page, const char* heading, const char* text, std::function<void()> open) {
    auto& h = page.add<forms::Label>("lbl_heading", heading);
    h.move(16, 16, 380, 20);
    h.set_font_bold(true);
    page.add<WrapLabel>("lbl_text", text).move(16, 44, 390, 100);
    auto& b = page.add<forms::Button>("cmd_display", " Display Graph");
    b.move(16, 160, 140, 30);
    b.set_picture("graphics\\graph2.png");
    // The handler arrives by value and is moved into the button, so `open` must not be used after
    // this line.
    b.on_click = std::move(open);
}

}  // namespace

// The members are references bound in the order the class declares them. pgf_graphs_ has to stay
// declared ahead of the pages, because each page is added to it.
sl_graph_menu::sl_graph_menu()
    : Window("sl_graph_menu"),
      pgf_graphs_(add<Box>("pgf_graphs")),
      page1_(pgf_graphs_.add<Box>("Page1")),
      page2_(pgf_graphs_.add<Box>("Page2")),
      page3_(pgf_graphs_.add<Box>("Page3")),
      lbl_available_(add<forms::Label>("lbl_available", "Available Graphs")),
      cmd_sales_(add<forms::Button>("cmd_sales", "     Sales/Profit Analysis")),
      cmd_payments_(add<forms::Button>("cmd_payments", "        Payment Analysis")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    pgf_graphs_.move(8, 8, page_width, page_height);
    // The pages lie exactly on top of one another inside pgf_graphs_, so visibility alone decides
    // which one is seen.
    for (Box* p : {&page1_, &page2_, &page3_}) p->move(0, 0, page_width, page_height);

    page1_.add<WrapLabel>("lbl_text",
                          "Left click on the buttons to the right to display a brief description of each graph.")
        .move(16, 16, 380, 40);
    add_fixed_line(page1_, "Line1", 16, 64, 380, 0);
    add_fixed_line(page1_, "Line2", 16, 206, 380, 0);
    // A pattern of cross-hatched squares, kept out of the window's background picture.
    for (int n = 0; n < 48; ++n) {
        auto& s = page1_.add<GraphBar>("Shape" + std::to_string(n + 1));
        // Twelve squares to a row, 28 apart across and 30 apart down. For n = 13 the column is 1
        // and the row is 1, which gives left 68 and top 108. The fourth row ends at 190, above
        // Line2 at 206.
        s.move(40 + (n % 12) * 28, 78 + (n / 12) * 30, 22, 22);
        s.set_border_colour(forms::rgb(64, 128, 128));
        s.set_back_colour(forms::rgb(255, 255, 255));
        s.set_tag("dnc");
    }
    fill_graph_page(page2_, "Sales/Profit Analysis",
                    "Will display a graph plotting sales and profit (if costs are used on sales invoice) month by "
                    "month for the whole ledger.",
                    [this] { runtime().open("sl_graph_all_sales"); });
    fill_graph_page(page3_, "Payment Analysis",
                    "Will plot a graph for the whole ledger showing the average length of time customers are taking "
                    "to pay each month.  This is useful as a quick indicator to show whether your credit control is "
                    "working effectively.",
                    [this] { runtime().open("sl_graph_all_payments"); });
    // Hides pages 2 and 3 from the start, so the hint is what the user sees first.
    show_page(1);

    lbl_available_.move(right_column, 12, 190, 17);
    lbl_available_.set_font_bold(true);
    cmd_sales_.move(right_column, 36, 190, 30);
    cmd_payments_.move(right_column, 72, 190, 30);
    cmd_close_.move(right_column, 190, 90, 30);
    cmd_help_.move(right_column + 100, 190, 90, 30);
    for (forms::Button* b : {&cmd_sales_, &cmd_payments_}) b->set_picture("graphics\\graph.ico");
    cmd_close_.set_picture("graphics\\exit 2.ico");
    cmd_help_.set_picture("graphics\\help.ico");
    // This button only changes the page. The graph itself opens from the page's own button.
    cmd_sales_.on_click = [this] { show_page(2); };
    cmd_payments_.on_click = [this] { show_page(3); };
    cmd_close_.set_cancel(true);  // Esc closes the menu
    cmd_close_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { runtime().open("app_help"); };

    set_width(right_column + 200);
    set_height(page_height + 16);
}

bool sl_graph_menu::Load() { return frame::setup(*this); }

bool sl_graph_menu::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sl + "  -  Graphs");
    return true;
}

void sl_graph_menu::Unload() { frame::update_form_data(*this); }

// No page number is stored. The answer is read back from the visibility that show_page set, with 1
// as the fallback.
int sl_graph_menu::page_shown() const {
    return page2_.visible() ? 2 : page3_.visible() ? 3 : 1;
}

// Each page is compared with n, so a call with 1 to 3 leaves exactly one visible. Any other number
// would hide them all.
void sl_graph_menu::show_page(int n) {
    page1_.set_visible(n == 1);
    page2_.set_visible(n == 2);
    page3_.set_visible(n == 3);
}

}  // namespace acc::ui::graphs
