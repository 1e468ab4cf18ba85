// The HTML document viewer (see app_view_html.h).
#include "sales/windows/app_view_html.h"

#include "frame/report/report_engine.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "ui/html/html_viewer.h"

namespace acc::sales {

namespace {
constexpr int window_width = 720, window_height = 560;

// A parameter of another kind is read as an empty text, so the caller may leave trailing ones out
// of use.
std::string text_param(const frame::Window& w, int n) {
    const Value& v = w.param(n);
    return v.kind() == Value::Kind::Text ? v.text() : std::string();
}
}  // namespace

app_view_html::app_view_html()
    : Window("app_view_html"),
      viewer_(add<ui::html_viewer>("viewer")),
      cmd_email_(add<forms::Button>("cmd_email", "Email")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
    cmd_email_.on_click = [this] { send(); };
}

// The parameters are read here because the caption and the Email button depend on them, and Init
// later hands html_ to the viewer.
bool app_view_html::Load() {
    setup(*this);
    html_ = text_param(*this, 1);
    to_ = text::trim(text_param(*this, 2));
    ledger_ = text::trim(text_param(*this, 3));
    acode_ = text_param(*this, 4);
    subject_ = text_param(*this, 5);
    set_caption(subject_.empty() ? std::string("View document") : subject_);
    set_width(window_width);
    set_height(window_height);
    // With a window of 720 by 560 the viewer is 704 by 504 and ends at 512, 8 above the buttons at
    // 520. The buttons start at 504 and 612, each 100 wide, which leaves gaps of 8.
    viewer_.move(8, 8, window_width - 16, window_height - 56);
    cmd_email_.move(window_width - 216, window_height - 40, 100, 28);
    cmd_close_.move(window_width - 108, window_height - 40, 100, 28);
    // An empty document can be shown but not sent.
    cmd_email_.set_enabled(!html_.empty());
    return true;
}

bool app_view_html::Init() {
    setup_display(*this);
    // The viewer is initialised before it is given the document.
    viewer_.Init();
    viewer_.load_html(html_);
    return true;
}

void app_view_html::Unload() { update_form_data(*this); }

void app_view_html::send() {
    frame::Session& s = frame::Session::of(*this);
    frame::ReportEngine& e = frame::report_engine(s);
    // delivery.email is a callable that may be unset, so it is tested before the message is built
    // and called.
    if (!e.delivery.email) {
        s.message_box("No e-mail system is available on this workstation.  ", "Email not sent", forms::Icon::Stop);
        return;
    }
    frame::EmailMessage m;
    m.to = to_;
    m.subject = subject_;
    m.kind = 'H';
    // The ledger letter is put straight in front of the account code, so "S" and "123" would give
    // "S123".
    m.info = ledger_ + acode_;
    m.html_body = "<br>" + html_;
    // A false result leaves the window open, so the user can try again or close it.
    if (e.delivery.email(m)) Release();
}

void register_view_html_window(forms::Registry& r) { r.register_form_class<app_view_html>("app_view_html"); }

}  // namespace acc::sales
