// The discount band names window.
#include "stock/windows/setup_sc_disc_descriptions.h"

#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_codes.h"

namespace acc::stock {

// Edits twenty band names in two groups of ten boxes, sales at index 0 of groups_ and purchases at
// index 1. add_group() builds a group and returns pointers to its controls; Init() fills the boxes
// by index and ok() reads them back by the same index, so the order of the boxes and of BandNames
// must agree. groups_ is declared ahead of the buttons, so its boxes are made first. OK sends both
// sets to the engine in one call and leaves the window open if that is refused.
setup_sc_disc_descriptions::setup_sc_disc_descriptions()
    : Window("setup_sc_disc_descriptions"),
      groups_{add_group("sales", "Sales Discount Codes"), add_group("purchase", "Purchase Discount Codes")},
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"ac_st"});
    set_caption("Setup  -  Sales and Purchase Discount Band Descriptions");
    set_width(730);
    set_height(270);
    cmd_help_.move(10, 232, 90, 28);
    cmd_ok_.move(530, 232, 90, 28);
    cmd_cancel_.move(630, 232, 90, 28);
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

setup_sc_disc_descriptions::Group setup_sc_disc_descriptions::add_group(const char* prefix, const char* caption) {
    // The groups stand side by side, each with its two columns of five bands.
    constexpr int group_width = 360, column_width = 175, top = 10, row_height = 28;
    Group g;
    const std::string p = prefix;
    // Any prefix other than "sales" gets the right-hand place, starting at 10 + 360 = 370.
    const int left = 10 + (p == "sales" ? 0 : group_width);
    g.heading = &add<forms::Label>("lbl_" + p, caption);
    g.heading->move(left, top, group_width - 20, 20);
    for (int half = 0; half < 2; ++half) {
        const int x = left + half * column_width;
        forms::Label& col = add<forms::Label>("lbl_" + p + (half == 0 ? "_discount" : "_markup"),
                                              half == 0 ? "Discount on Retail" : "Markup from Cost");
        col.move(x, top + 24, column_width - 10, 20);
        (half == 0 ? g.discount : g.markup) = &col;
        add<forms::Label>("lbl_" + p + (half == 0 ? "_d" : "_m") + "_band", "Band").move(x, top + 46, 40, 20);
        add<forms::Label>("lbl_" + p + (half == 0 ? "_d" : "_m") + "_description", "Description")
            .move(x + 44, top + 46, 100, 20);
        for (int n = 1; n <= 5; ++n) {
            // Band 5 stands at 10 + 70 + 4 * 28 = 192 and ends at 214, above the buttons at 232.
            const int y = top + 70 + (n - 1) * row_height;
            const std::string band = std::string(half == 0 ? "d" : "m") + std::to_string(n);
            add<forms::Label>("lbl_" + p + "_" + band, std::to_string(n)).move(x + 8, y, 20, 22);
            forms::TextBox& box = add<forms::TextBox>("txt_" + p + "_" + band, Value(std::string()));
            box.move(x + 44, y, 100, 22);
            box.set_max_length(8);
            // Discounts fill places 0 to 4 and markups 5 to 9; M3, for example, goes to 1 * 5 + 3
            // - 1 = 7.
            g.boxes[static_cast<size_t>(half * 5 + n - 1)] = &box;
        }
    }
    return g;
}

bool setup_sc_disc_descriptions::Load() {
    frame::setup(*this);
    return true;
}

bool setup_sc_disc_descriptions::Init() {
    frame::setup_display(*this);
    runtime().formpos(*this);
    if (app().rights().view_only(company::Area::setup)) set_caption(caption() + "  (VIEW ONLY)");
    for (int purchase = 0; purchase < 2; ++purchase) {
        const BandNames names = read_band_names(ctx(), purchase == 1);
        // The loop runs over the names, so BandNames must not hold more entries than a group has
        // boxes.
        for (size_t i = 0; i < names.size(); ++i) groups_[static_cast<size_t>(purchase)].boxes[i]->set_value(Value(names[i]));
    }
    return true;
}

void setup_sc_disc_descriptions::Unload() { frame::update_form_data(*this); }

void setup_sc_disc_descriptions::ok() {
    // Without the right to add, OK skips the save and only closes the window.
    if (app().rights().may_add(company::Area::setup)) {
        std::array<BandNames, 2> names;
        for (size_t g = 0; g < 2; ++g)
            for (size_t i = 0; i < 10; ++i) {
                const Value& v = groups_[g].boxes[i]->value();
                // text() is asked only of a text value; a value of another kind is saved as an
                // empty name.
                names[g][i] = v.kind() == Value::Kind::Text ? v.text() : std::string();
            }
        auto r = save_band_names(ctx(), names[0], names[1]);
        if (!r) {
            app().message_box(r.reason(), "Save not possible", forms::Icon::Stop);
            // Returning before Release() keeps what was typed, so the names can be corrected and
            // OK pressed again.
            return;
        }
    }
    Release();
}

void register_band_description_windows(forms::Registry& r) {
    r.register_form_class<setup_sc_disc_descriptions>("setup_sc_disc_descriptions");
}

}  // namespace acc::stock
