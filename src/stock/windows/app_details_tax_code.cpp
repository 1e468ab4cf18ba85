// The read-only details of a tax code or an analysis code.
#include "stock/windows/app_details_tax_code.h"

#include "data/tables_ac_fm.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

namespace ac_cd = data::ac_cd;

// Same index as the company's app_tax_level names: rate i belongs to level i.
constexpr std::string_view rate_fields[4] = {ac_cd::cd_rate1, ac_cd::cd_rate2, ac_cd::cd_rate3, ac_cd::cd_rate4};

// A caption and the value beside it (`kept` receives the caption when asked).
forms::Label& shown(frame::Window& w, const std::string& name, const char* caption, forms::Label** kept = nullptr) {
    // The name "rate1" makes the labels lbl_rate1_caption and lbl_rate1. The value starts empty
    // and is filled in Init.
    forms::Label& l = w.add<forms::Label>("lbl_" + name + "_caption", caption);
    if (kept) *kept = &l;
    return w.add<forms::Label>("lbl_" + name, "");
}

}  // namespace

// Members are initialised in the order the class declares them. lbl_rate_caption must stay ahead
// of lbl_rate: declared after it, its own empty initialiser would wipe the pointers that shown()
// has just stored. The comma expression for edt_notes adds the caption label first, then the box.
app_details_tax_code::app_details_tax_code(std::string window_name)
    : Window(std::move(window_name)),
      lbl_code(shown(*this, "code", "Code")),
      lbl_desc(shown(*this, "desc", "Description")),
      lbl_rate{&shown(*this, "rate1", "", &lbl_rate_caption[0]), &shown(*this, "rate2", "", &lbl_rate_caption[1]),
               &shown(*this, "rate3", "", &lbl_rate_caption[2]), &shown(*this, "rate4", "", &lbl_rate_caption[3])},
      edt_notes((add<forms::Label>("lbl_notes", "Notes"), add<forms::EditBox>("edt_notes"))),
      cmd_close(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"ac_cd"});
    set_modal(true);
    edt_notes.set_read_only(true);
    // One button is both cancel and default, so Escape and Enter each close the window.
    cmd_close.set_cancel(true);
    cmd_close.set_default(true);
    cmd_close.on_click = [this] { Release(); };
}

bool app_details_tax_code::Load() {
    // The name the window was created under selects the kind of code, here and in Init. The
    // caption is set first because setup is given it.
    set_caption(tax() ? "Tax Code Details" : name() == "app_details_sales_code" ? "Sales Analysis Code Details"
                                                                                : "Purchase Analysis Code Details");
    frame::setup(*this, name(), caption());
    return true;
}

bool app_details_tax_code::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::CompanyContext& co = app().company();
    std::string key;
    if (tax()) {
        // The number is cut to a whole one and right-aligned in 2: 7 gives the key "T 7", 12 gives
        // "T12".
        const int n = static_cast<int>(amount_of(param(1)).trunc().to_int64());
        lbl_code.set_caption(std::to_string(n));
        key = "T" + text::pad_left(std::to_string(n), 2);
    } else {
        const std::string code = text::upper(text::trim(text_of(param(1))));
        lbl_code.set_caption(code);
        // Analysis codes are padded on the right, unlike tax numbers: "abc" on the sales window
        // gives "SABC" and five spaces.
        key = (name() == "app_details_sales_code" ? "S" : "R") + text::pad_right(code, 8);
    }
    db::Cursor& c = session().select("ac_cd");
    c.set_order(ac_cd::by_type_code);
    // A blank analysis code is not sought at all and shows as not found.
    const bool found = !text::trim(key.substr(1)).empty() && c.seek_exact(key);
    lbl_desc.set_caption(found ? text::trim(c.text(ac_cd::cd_desc)) : "[not found?]");
    edt_notes.set_value(Value(found ? c.text(ac_cd::cd_text) : std::string()));
    for (size_t i = 0; i < lbl_rate.size(); ++i) {
        // A level without a name in the company settings is hidden. A named level stays visible
        // when the code is missing, with its rate left empty; a rate of 17.5 shows as "17.50%".
        const bool level = tax() && !co.app_tax_level[i].empty();
        lbl_rate_caption[i]->set_caption(level ? co.app_tax_level[i] + " rate" : "");
        lbl_rate_caption[i]->set_visible(level);
        lbl_rate[i]->set_visible(level);
        lbl_rate[i]->set_caption(level && found ? c.number(rate_fields[i]).to_string(2) + "%" : "");
    }
    return true;
}

void app_details_tax_code::Unload() { frame::update_form_data(*this); }

void register_code_details_windows(forms::Registry& r) {
    // The name is captured by value because the builder runs long after this loop has ended; it is
    // what makes the one class behave as three windows.
    for (const char* n : {"app_details_tax_code", "app_details_sales_code", "app_details_purchase_code"})
        r.add(n, [n] { return std::make_unique<app_details_tax_code>(n); });
}

}  // namespace acc::stock
