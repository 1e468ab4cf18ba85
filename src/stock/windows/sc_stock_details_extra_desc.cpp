// The description lines window.
#include "stock/windows/sc_stock_details_extra_desc.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item_find.h"

namespace acc::stock {

namespace {

// Shows five inputs filled from the window's parameters and joins them into one text on OK. The
// result is empty from construction on, so a close that doesn't go through OK reads as cancelled.
constexpr const char* captions[] = {"Description", "Extra Desc.", "Line 3", "Line 4", "Line 5"};

forms::TextBox& line(frame::Window& w, int n) {
    w.add<forms::Label>("lbl_line" + std::to_string(n), captions[n - 1]);
    auto& b = w.add<forms::TextBox>("txt_line" + std::to_string(n));
    b.set_max_length(45);
    return b;
}

}  // namespace

sc_stock_details_extra_desc::sc_stock_details_extra_desc()
    : Window("sc_stock_details_extra_desc"),
      txt_line{&line(*this, 1), &line(*this, 2), &line(*this, 3), &line(*this, 4), &line(*this, 5)},
      cmd_ok(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Stock Item Description");
    set_modal(true);
    cmd_cancel.set_cancel(true);
    return_value = Value(std::string());
    cmd_ok.on_click = [this] {
        std::array<std::string, 5> lines;
        for (int n = 0; n < 5; ++n) lines[n] = text_of(txt_line[n]->value());
        // Five blank lines still make a text of full length, which is how the caller tells them
        // from a cancel.
        return_value = Value(join_description_lines(lines));
        Release();
    };
    cmd_cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool sc_stock_details_extra_desc::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_stock_details_extra_desc::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // The first line is parameter 1. Trailing spaces are cut, since they would use up the 45
    // characters; leading ones stay.
    for (int n = 0; n < 5; ++n) txt_line[n]->set_value(Value(text::rtrim(text_of(param(n + 1)))));
    return true;
}

void sc_stock_details_extra_desc::Unload() { frame::update_form_data(*this); }

void register_stock_details_extra_desc(forms::Registry& r) {
    r.add("sc_stock_details_extra_desc", [] { return std::make_unique<sc_stock_details_extra_desc>(); });
}

}  // namespace acc::stock
