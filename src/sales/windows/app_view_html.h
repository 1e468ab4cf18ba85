// The HTML document viewer `app_view_html`: shows a document made from an HTML template
// (an invoice, a delivery note, a receipt ...) and offers to e-mail it to the account.
//
//   s.open("app_view_html", {Value(html), Value(to), Value("S"), Value(acode), Value(subject)});
//
// Parameters: the HTML, the recipient, the ledger ("S" customers, "P" suppliers), the
// account's internal code, the subject, and true for statements. "Email" sends the HTML as
// the body of a message to the recipient (kind "H"), recorded against the account.
#pragma once

#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::ui {
class html_viewer;
}

namespace acc::sales {

class app_view_html : public frame::Window {
public:
    app_view_html();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    const std::string& html() const { return html_; }
    forms::Button& email_button() const { return cmd_email_; }

private:
    void send();

    std::string html_, to_, ledger_, acode_, subject_;
    // The window's controls, made with it.
    ui::html_viewer& viewer_;
    forms::Button& cmd_email_;
    forms::Button& cmd_close_;
};

void register_view_html_window(forms::Registry& r);

}  // namespace acc::sales
