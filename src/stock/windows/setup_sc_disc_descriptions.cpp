// The discount band names window.
#include "stock/windows/setup_sc_disc_descriptions.h"

#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_codes.h"

namespace acc::stock {

setup_sc_disc_descriptions::setup_sc_disc_descriptions()
    : Window("setup_sc_disc_descriptions"),
      groups_{add_group("sales", "Sales Discount Codes"), add_group("purchase", "Purchase Discount Codes")},
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"ac_st"});
    set_caption("Setup  -  Sales and Purchase Discount Band Descriptions");
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

setup_sc_disc_descriptions::Group setup_sc_disc_descriptions::add_group(const char* prefix, const char* caption) {
    Group g;
    const std::string p = prefix;
    g.heading = &add<forms::Label>("lbl_" + p, caption);
    for (int half = 0; half < 2; ++half) {
        forms::Label& col = add<forms::Label>("lbl_" + p + (half == 0 ? "_discount" : "_markup"),
                                              half == 0 ? "Discount on Retail" : "Markup from Cost");
        (half == 0 ? g.discount : g.markup) = &col;
        add<forms::Label>("lbl_" + p + (half == 0 ? "_d" : "_m") + "_heading", "Band      Description");
        for (int n = 1; n <= 5; ++n) {
            const std::string band = std::string(half == 0 ? "d" : "m") + std::to_string(n);
            add<forms::Label>("lbl_" + p + "_" + band, std::to_string(n));
            forms::TextBox& box = add<forms::TextBox>("txt_" + p + "_" + band, Value(std::string()));
            box.set_max_length(8);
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
        for (size_t i = 0; i < names.size(); ++i) groups_[static_cast<size_t>(purchase)].boxes[i]->set_value(Value(names[i]));
    }
    return true;
}

void setup_sc_disc_descriptions::Unload() { frame::update_form_data(*this); }

void setup_sc_disc_descriptions::ok() {
    if (app().rights().may_add(company::Area::setup)) {
        std::array<BandNames, 2> names;
        for (size_t g = 0; g < 2; ++g)
            for (size_t i = 0; i < 10; ++i) {
                const Value& v = groups_[g].boxes[i]->value();
                names[g][i] = v.kind() == Value::Kind::Text ? v.text() : std::string();
            }
        auto r = save_band_names(ctx(), names[0], names[1]);
        if (!r) {
            app().message_box(r.reason(), "Save not possible", forms::Icon::Stop);
            return;
        }
    }
    Release();
}

void register_band_description_windows(forms::Registry& r) {
    r.register_form_class<setup_sc_disc_descriptions>("setup_sc_disc_descriptions");
}

}  // namespace acc::stock
