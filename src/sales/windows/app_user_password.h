// The supervisor password window `app_user_password`: opened modally with a prompt, it
// asks for a user ID and password and hands back "" when nothing was typed (or it was
// cancelled), "0" for an unknown user or a wrong password, "1" for a valid user who is no
// supervisor and "2" for a supervisor. The password is checked against the user record's
// stored hash; nothing is written.
#pragma once

#include "frame/window/window.h"

namespace acc::sales {

class app_user_password : public frame::Window {
public:
    app_user_password();
    bool Load() override;
    bool Init() override;

private:
    void ok();

    forms::Label& lbl_prompt_;
    forms::TextBox& txt_who_;
    forms::TextBox& txt_password_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::sales
