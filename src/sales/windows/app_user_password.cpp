// The supervisor password window.
#include "sales/windows/app_user_password.h"

#include "data/tables_users.h"
#include "frame/startup/login.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::sales {

// return_value starts as the empty text, so closing the window by a route other than OK reads as
// cancelled. The comma expressions create each caption label before its box; the labels are not
// kept as members, which is why they are placed through find.
app_user_password::app_user_password()
    : Window("app_user_password"),
      lbl_prompt_(add<forms::Label>("lbl_prompt", "")),
      txt_who_((add<forms::Label>("lbl_who", "User ID"), add<forms::TextBox>("txt_who"))),
      txt_password_((add<forms::Label>("lbl_password", "Password"), add<forms::TextBox>("txt_password"))),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"sys_us"});
    set_caption("Supervisor Password");
    set_modal(true);
    txt_who_.set_format("!");
    txt_who_.set_max_length(6);
    txt_password_.set_password(true);
    txt_password_.set_max_length(30);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    set_width(420);
    set_height(170);
    lbl_prompt_.move(12, 10, 396, 40);
    find("lbl_who")->move(12, 60, 90, 22);
    txt_who_.move(104, 60, 90, 22);
    find("lbl_password")->move(12, 88, 90, 22);
    txt_password_.move(104, 88, 200, 22);
    cmd_ok_.move(224, 126, 90, 28);
    cmd_cancel_.move(318, 126, 90, 28);
    return_value = Value(std::string());
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool app_user_password::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// A first parameter that is not text leaves the prompt blank.
bool app_user_password::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    lbl_prompt_.set_caption(param(1).kind() == Value::Kind::Text ? param(1).text() : std::string());
    return true;
}

// Every path sets return_value before Release, so the caller finds the answer once the window has
// gone.
void app_user_password::ok() {
    const std::string who = text::upper(text::trim(text_of(txt_who_.value())));
    // The password is compared exactly as typed, spaces included; it is trimmed solely for the
    // test of whether anything was entered.
    const std::string typed = text_of(txt_password_.value());
    // Both boxes must be blank to count as nothing typed. A user ID without a password goes on to
    // the look-up and is judged there.
    if (who.empty() && text::trim(typed).empty()) {
        return_value = Value(std::string());
    } else {
        db::Cursor& us = session().get("sys_us");
        us.set_order(data::sys_us::by_user);
        // The order of the two tests matters: us_pass is read after the seek has found the user's
        // record. An unknown user and a wrong password give the same "0", so the caller can't tell
        // them apart.
        if (!us.seek_exact(who) || !frame::user_secret_matches(typed, us.text("us_pass")))
            return_value = Value("0");
        else
            return_value = Value(frame::super_user(app(), us.text("us_who"), us.text("us_super")) ? "2" : "1");
    }
    Release();
}

}  // namespace acc::sales
