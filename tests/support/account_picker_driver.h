// An account picker (ui/controls/account_picker.h: find_customer, find_supplier) driven
// as a user would: opened modally, a script run on it, and what its grid shows.
//
//   const Value chosen = pick_account<find_supplier>(*app, ui, "find_supplier", {}, [&](find_supplier& w) {
//       app->type_as_user(w.code_box(), Value("GR"));
//       EXPECT_EQ(current_account(w), "GRE002");
//       app->click(w.grid());
//   });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/session.h"
#include "platform/forms/scripted_ui.h"
#include "platform/sys/text.h"
#include "ui/controls/account_picker.h"

namespace acc::testing {

// Opens the picker `name` with `params`, runs `script` on it and cancels it when the
// script left it open; the picker's result.
template <class Picker>
Value pick_account(frame::Session& app, forms::ScriptedUi& ui, const std::string& name, std::vector<Value> params,
                   const std::function<void(Picker&)>& script) {
    ui.on_modal(name, [&](forms::Form& f) {
        auto& w = dynamic_cast<Picker&>(f);
        script(w);
        if (app.is_open(&f)) app.click(w.cancel_button());
    });
    return app.call(name, std::move(params));
}

// The code of the grid's current row (empty when none).
inline std::string current_account(ui::AccountPicker& w) {
    const int row = w.grid().active_row();
    return row < 1 ? std::string() : text::trim(text_of(w.grid().cell(row, 1)));
}

// The codes the grid lists, top to bottom.
inline std::vector<std::string> listed_accounts(ui::AccountPicker& w) {
    std::vector<std::string> v;
    for (const auto& r : w.grid().rows()) v.push_back(text::trim(text_of(r[0])));
    return v;
}

}  // namespace acc::testing
