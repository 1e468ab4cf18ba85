// The e-mail shot (`app_email_shot`): opened by the statement run with the document kind,
// the number of messages in the program's `email_data`, the name of the window to call
// back and whether to note each message sent in the customer's diary. It asks for the
// subject and the text, sends each message with its attachment or its HTML body through
// the user's e-mail route, keeps each one's send status, removes the files it sent from
// the temp folder, and ends the shot (`email_data_status`) when it closes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::sales {

// The statement e-mail shot of a program: its status exists while a shot runs (one at a
// time), one row per message.
struct EmailDataRow {
    int64_t customer = 0;  // record of the customer in sl_ac
    int64_t contact = 0;   // record of the contact in sl_ct whose address is used; 0: the account's
    std::string address, file, html;
    int status = 0;        // 0 not sent yet, 1 sent, 2 failed
    int list_row = 0;      // the customer's row in the statement run's list
};
struct EmailShot {
    std::optional<int> email_data_status;
    std::vector<EmailDataRow> email_data;
};
// The session's e-mail shot.
EmailShot& email_shot(frame::Session& s);

class app_email_shot : public frame::Window {
public:
    app_email_shot();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    void send_all();

private:
    void show_rows();

    forms::Label& lbl_count_;
    forms::TextBox& txt_subject_;
    forms::EditBox& edt_text_;
    forms::ListBox& lst_rows_;
    forms::Button& cmd_send_;
    forms::Button& cmd_close_;
    std::string caller_;
    bool record_ = false;
};

}  // namespace acc::sales
