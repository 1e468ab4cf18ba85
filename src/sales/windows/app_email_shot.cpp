/*
 * Lists the messages waiting in the session's EmailShot and sends them when the user presses Send
 * Emails. The rows must be filled before the window opens, because Init reads its parameters and
 * shows them at once. send_all walks the rows and writes each result back into its status, which
 * show_rows turns into text and a count. Unload empties the shared shot, so the rows and their
 * statuses last no longer than this window.
 */
#include "sales/windows/app_email_shot.h"

#include <filesystem>
#include <map>

#include "frame/procs/email.h"
#include "frame/report/html_document.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_report_statements.h"

namespace acc::sales {

namespace fs = std::filesystem;

// The map is keyed by the session's address, and the first call for a session creates an empty
// shot. References into a std::map stay valid as other sessions are added, so callers may hold the
// result.
EmailShot& email_shot(frame::Session& s) {
    static std::map<const frame::Session*, EmailShot> shots;
    return shots[&s];
}

// Each comma expression adds the caption label first and then yields the input box, so the label
// is created before its box and the reference binds to the box.
app_email_shot::app_email_shot()
    : Window("app_email_shot"),
      lbl_count_(add<forms::Label>("lbl_count")),
      txt_subject_((add<forms::Label>("lbl_subject", "Subject"), add<forms::TextBox>("txt_subject"))),
      edt_text_((add<forms::Label>("lbl_text", "Message text"), add<forms::EditBox>("edt_text"))),
      lst_rows_(add<forms::ListBox>("lst_rows")),
      cmd_send_(add<forms::Button>("cmd_send", "Send Emails")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    set_caption("Email Shot");
    txt_subject_.set_max_length(120);
    lst_rows_.set_heading("Email address                                      Status");
    lst_rows_.set_visible_rows(10);
    lst_rows_.set_column_widths({50, 10});
    cmd_close_.set_cancel(true);
    cmd_send_.on_click = [this] { send_all(); };
    cmd_close_.on_click = [this] { Release(); };
}

bool app_email_shot::Load() {
    frame::setup(*this);
    return true;
}

bool app_email_shot::Init() {
    frame::setup_display(*this);
    frame::use_list_font(app(), {&lst_rows_});
    caller_ = text_of(param(3));
    // A parameter that is missing its logical type counts as false, so no diary notes are made.
    record_ = param(4).kind() == Value::Kind::Logical && param(4).logical();
    const std::string kind = text_of(param(1));
    txt_subject_.set_value(Value(std::string(kind.starts_with("SLS") ? "Statement of account" : "")));
    edt_text_.set_value(Value(std::string(kind.starts_with("SLS") ? "Please find your statement of account." : "")));
    show_rows();
    return true;
}

void app_email_shot::show_rows() {
    const auto& rows = email_shot(app()).email_data;
    std::vector<std::string> out;
    int sent = 0;
    for (const auto& r : rows) {
        // Addresses are cut to 50 characters and filled to 51, which leaves one space before the
        // status.
        out.push_back(text::pad_right(text::left(r.address, 50), 51) +
                      (r.status == 1 ? "Sent" : r.status == 2 ? "Failed" : "Not sent"));
        sent += r.status == 1 ? 1 : 0;
    }
    lst_rows_.set_rows(std::move(out));
    lbl_count_.set_caption("Messages: " + std::to_string(rows.size()) + "   Sent: " + std::to_string(sent));
}

// Pressing Send Emails again is allowed: rows with status 1 are skipped, while failed rows (status
// 2) are tried once more.
void app_email_shot::send_all() {
    frame::Session& s = app();
    const std::string subject = text::trim(text_of(txt_subject_.value()));
    const std::string body = text::rtrim(text_of(edt_text_.value()));
    if (subject.empty()) {
        s.message_box("Please enter the subject of the emails.  ", "Email Shot", forms::Icon::Exclamation);
        return;
    }
    // A window counts as the caller when both its name matches and it is an EmailShotHost. If none
    // does, host stays null and the messages go out without diary notes.
    EmailShotHost* host = nullptr;
    for (forms::Form* f : s.stack())
        if (f->name() == caller_ && (host = dynamic_cast<EmailShotHost*>(f))) break;
    for (auto& r : email_shot(s).email_data) {
        if (r.status == 1) continue;
        // The typed text is plain, so it is escaped before it joins the HTML; r.html is already
        // markup and is appended as it stands, after a line break.
        const std::string text_html = frame::html_escape(body);
        const std::string html = r.html.empty() ? text_html : text_html + "<br>" + r.html;
        const bool ok = frame::email_send(s, r.address, subject, body, html, r.file) == 0;
        r.status = ok ? 1 : 2;
        // A failed message keeps its file, because the next attempt has to attach it again.
        if (!ok) continue;
        if (!r.file.empty()) {
            // The error_code form of remove does not throw on a file system error, so a file that
            // can't be deleted doesn't stop the remaining messages.
            std::error_code ec;
            fs::remove(r.file, ec);  // sent: the temp copy goes
        }
        if (record_ && host) host->record_in_diary(r.list_row, "emailed");
    }
    show_rows();
}

// The files are removed before the rows are cleared, since the rows hold the only paths used here.
// Files of sent messages were dealt with in send_all.
void app_email_shot::Unload() {
    frame::Session& s = app();
    // Files of messages never sent go too; the shot ends.
    for (const auto& r : email_shot(s).email_data)
        if (!r.file.empty() && r.status != 1) {
            std::error_code ec;
            fs::remove(r.file, ec);
        }
    email_shot(s).email_data.clear();
    email_shot(s).email_data_status.reset();
    frame::update_form_data(*this);
}

}  // namespace acc::sales
