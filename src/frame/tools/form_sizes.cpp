// The form size window.
#include "frame/tools/form_sizes.h"

#include <algorithm>

#include "data/tables.h"
#include "data/tables_users.h"
#include "frame/procs/data_access.h"
#include "frame/window/scaling.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

// Lets the signed-in user pick one of five form sizes and stores the choice both in the user's
// record and in the session. Load opens the user table when there is one, Init marks the size the
// session has now, and OK runs save. The record is written first and the session changed last, so
// a locked record leaves both as they were and the window open. Cancel closes the window without
// writing anything.
app_help_fontsize::app_help_fontsize()
    : Window("app_help_fontsize"),
      lbl_hint_(add<forms::Label>("lbl_hint", "Windows opened from now on are drawn at this size:")),
      opt_size_(add<forms::OptionGroup>("opt_size", std::vector<std::string>{"Normal", "12% larger", "25% larger",
                                                                             "37% larger", "62% larger"})),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Change Form and Font Sizes");
    set_width(330);
    set_height(200);
    lbl_hint_.move(8, 10, 314, 16);
    opt_size_.move(8, 32, 200, 120);
    cmd_ok_.move(154, 164, 80, 26);
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] { save(); };
    cmd_cancel_.move(242, 164, 80, 26);
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { Release(); };
}

bool app_help_fontsize::Load() {
    data::declare_user_tables();
    setup(*this);
    // Without the table the window still opens; save tests is_open and then changes the session
    // alone.
    if (has_table(app(), "sys_us")) open_data(ctx(), "sys_us");
    return true;
}

bool app_help_fontsize::Init() {
    setup_display(*this);
    app().formpos(*this);
    // The option's value is its 1-based position. The clamp keeps one option marked for a stored
    // size out of range: 0 marks "Normal", 9 marks "62% larger".
    opt_size_.set_value(Value(std::clamp(app().user.formsiz, 1, 5)));
    return true;
}

void app_help_fontsize::Unload() {
    update_form_data(*this);
    close_data(ctx(), "sys_us");
}

void app_help_fontsize::save() {
    Session& s = app();
    const Value& v = opt_size_.value();
    // No option chosen (a null value) counts as 1, the normal size.
    const int size = std::clamp(v.is_null() ? 1 : static_cast<int>(amount_of(v).to_int64()), 1, 5);
    if (session().is_open("sys_us")) {
        db::Cursor& us = session().select("sys_us");
        us.set_order(data::sys_us::by_user);
        // The key is built in capitals and padded to 6 characters, so "bob" is looked up as "BOB"
        // and three blanks. A user without a record skips the write and still gets the new size
        // for this session.
        if (us.seek_exact(text::pad_right(text::upper(s.user.who), 6))) {
            // Leaving here keeps the session's size equal to the stored one, and the window stays
            // open for another try.
            if (!rec_lock(ctx(), std::string(locked_message))) return;
            us.replace("us_formsiz", Value(Decimal(size)));
            us.unlock_record();
        }
    }
    s.user.formsiz = size;
    // Runs after the record is stored, since from here on new windows take the new size.
    setup_font_sizes(s, size);
    Release();
}

void register_form_size_windows(forms::Registry& r) { r.register_form_class<app_help_fontsize>("app_help_fontsize"); }

}  // namespace acc::frame
