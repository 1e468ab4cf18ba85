// Answers the next layout choice (`app_print_layout_select`) as a user would: the row
// whose description begins with `desc` selected and OK pressed, or, for an empty `desc`,
// Cancel. The choice must offer `rows` layouts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/scripted_ui.h"

namespace acc::testing {

inline void answer_layout_choice(forms::ScriptedUi& ui, forms::Runtime& app, const std::string& desc, int rows) {
    ui.on_modal("app_print_layout_select", [&app, desc, rows](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("lst_layouts");
        EXPECT_EQ(list.row_count(), rows);
        for (int i = 1; i <= list.row_count(); ++i)
            if (!desc.empty() && list.row(i).starts_with(desc)) app.select_row(list, i);
        app.click(f[desc.empty() ? "cmd_cancel" : "cmd_ok"]);
    });
}

}  // namespace acc::testing
