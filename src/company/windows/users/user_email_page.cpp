// The user accounts window's Email page: the address rules, the e-mail system chosen and
// the inputs of the system's own SMTP route, the check of a route and the test message.
#include "company/windows/company_details.h"
#include "company/windows/users/user_accounts.h"
#include "company/windows/users/user_option_pages.h"
#include "frame/procs/contact_channels.h"
#include "frame/procs/email.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

using forms::Icon;
using namespace user_pages;

}  // namespace

// ---- The e-mail page.

void setup_users::address_rule(forms::TextBox& box, forms::Button& button) {
    // Runs at every change of the entry and again when a user is loaded. For a read-only box it
    // returns at once and leaves both the mark and the button as they were.
    if (box.read_only()) return;
    std::string a = text::trim(text_of(box.value()));
    bool valid = valid_email(a);
    // An empty address is not marked wrong, but it does not count as valid either, so the button
    // below stays off for it.
    set_wrong(box, !(a.empty() || valid));
    button.set_enabled(valid && app().program.internet);
}

void setup_users::address_exception(forms::TextBox& box, forms::Button& button) {
    // An address that passes has nothing to except. Once the exception window has run, the rule is
    // applied again, so the mark and the button follow what valid_email now answers.
    if (!mandatory(box)) return;
    app().call("app_email_exception", {Value(text::trim(text_of(box.value())))});
    address_rule(box, button);
}

void setup_users::apply_email_system() {
    // With no row chosen combo gives -1, which marks the list and falls to the default case below.
    const int system = combo(*em_.cbo_esys);
    auto& own = *em_.chk_smtp;
    auto lock_own = [&] {
        own.set_value(Value(false));
        own.set_enabled(false);
    };
    set_wrong(*em_.cbo_esys, !(system > 0));
    auto test_open = [&](bool on) {
        em_.txt_test->set_read_only(!on);
        // Opening the test address judges it again, which sets the send button. Closing it leaves
        // the button alone, so a case that closes it has to see to the button itself.
        if (on) address_rule(*em_.txt_test, *em_.cmd_test);
    };
    switch (system) {
    // The tick for own settings is allowed here but not changed; for the other systems lock_own
    // takes it off, so a loaded tick does not outlive a change of system.
    case 1:
    case 2:
        own.set_enabled(true);
        em_.cmd_check->set_enabled(true);
        test_open(true);
        break;
    case 3:
        lock_own();
        em_.cmd_check->set_enabled(true);
        test_open(true);
        break;
    case 4:
    case 5:
        lock_own();
        em_.cmd_check->set_enabled(system == 4);
        test_open(false);
        em_.cmd_test->set_enabled(false);
        break;
    default:
        lock_own();
        em_.cmd_check->set_enabled(false);
        test_open(false);
        if (!over_button_)
            app().message_box("You must specify which email system you wish to use?  ", "Invalid input",
                              Icon::Exclamation);
    }
    // Comes last because it reads the enabled state and tick of chk_smtp, which the switch has
    // just settled.
    apply_own_smtp();
}

void setup_users::apply_own_smtp() {
    const auto& own = *em_.chk_smtp;
    const bool on = own.enabled() && own.checked();
    const bool full = combo(*em_.cbo_esys) == 2;
    for (forms::Control* b : em_.smtp()) {
        // TLS and authorization open for system 2 alone. With the tick on, system 1 opens five of
        // the seven inputs and system 2 all seven.
        bool second = b == em_.cbo_tls || b == em_.cbo_auth;
        b->set_read_only(!(on && (!second || full)));
    }
}

void setup_users::check_email() {
    const int system = combo(*em_.cbo_esys);
    if (system == 5) {
        app().message_box("You have selected Windows default email system, this may be Outlook or some other email "
                          "program.  This can only be tested when you actually try to send an email.  ",
                          "Test not available", Icon::Information);
        return;
    }
    if (system < 1) return;
    if (frame::check_email_system(app(), system))
        app().message_box("Connection to the selected email system can be established.  ", "Success",
                          Icon::Information);
}

std::string setup_users::smtp_password() const {
    // A typed entry wins even when it is empty. Otherwise the stored password is opened; with no
    // record, or one that cannot be opened, the result is empty.
    if (smtp_pw_changed_) return text::trim(text_of(em_.txt_smtppwd->value()));
    db::Cursor& us = session().get("sys_us");
    if (recno_ == 0 || !us.go(recno_)) return {};
    return text::trim(sys::open_secret(sys::installation_key(app().program.system_path), us.trimmed("us_smtppwd")).value_or(""));
}

void setup_users::send_test() {
    frame::Session& s = app();
    const int system = combo(*em_.cbo_esys);
    s.open("app_busy", {Value("Sending email....")});
    // The page's values replace the session's while the message goes, and are put back.
    const Value& port = em_.txt_smtpprt->value();
    // Lists without a choice give -1, raised here to 1 for authorization (Automatic) and 0 for SSL
    // and TLS. A port that is not a number becomes 0.
    int system_v = system, auth = std::max(combo(*em_.cbo_auth), 1),
        port_v = port.kind() == Value::Kind::Number ? static_cast<int>(port.number().trunc().to_int64()) : 0,
        ssl_v = std::max(combo(*em_.cbo_ssl), 0), tls_v = std::max(combo(*em_.cbo_tls), 0);
    std::string host = entry(*em_.txt_smtphst), name = entry(*em_.txt_smtpnme), password = smtp_password();
    // Swapping makes one routine serve both ways: after the first call the locals hold the
    // session's own values, and the second call puts them back.
    auto exchange = [&] {
        std::swap(s.user.email_system, system_v);
        std::swap(s.user.smtp_auth, auth);
        std::swap(s.user.smtp_port, port_v);
        std::swap(s.user.smtp_ssl, ssl_v);
        std::swap(s.user.smtp_tls, tls_v);
        std::swap(s.user.smtp_host, host);
        std::swap(s.user.smtp_name, name);
        std::swap(s.user.smtp_password, password);
    };
    exchange();
    // The message names the route, and for the SMTP routes the port and SSL; never the
    // host, the login name or anything of the password.
    const auto& esys = *em_.cbo_esys;
    // The system numbers run from 1 and the items from 0, hence the minus one.
    std::string html = "Email System: " + (system > 0 ? esys.items()[static_cast<size_t>(system - 1)].text : "") + "<br>";
    if (system == 1 || system == 2) {
        const auto& ssl = *em_.cbo_ssl;
        html += "SMTP Port: " + std::to_string(s.user.smtp_port) + "<br>" + "SMTP SSL: " +
                (ssl.list_index() > 0 ? ssl.items()[static_cast<size_t>(ssl.list_index() - 1)].text : "") +
                "<br><br>";
    }
    int sent = frame::email_send(s, entry(*em_.txt_test), "Test Email", "", html);
    // Must run before anything else uses the session, or the page's unsaved route would stay in
    // force for the logged-in user.
    exchange();
    s.release_form("app_busy");
    if (sent == 0)
        s.message_box("Test email appears to be successful.  Please check your inbox to confirm.  ", "Email sent",
                      Icon::Information);
}

}  // namespace acc::company
