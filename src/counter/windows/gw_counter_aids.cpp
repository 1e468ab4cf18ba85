// The parts counter's small windows: the customer's open jobs and the till drawer.
#include "counter/windows/gw_counter_aids.h"

#include "frame/procs/till_port.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::counter {

namespace {
// The drawer kick of a receipt printer: ESC p, drawer 0, the pulse's on and off times.
constexpr char drawer_kick[] = {'\x1b', 'p', '\x00', '\x19', '\xfa'};
}  // namespace

// The result starts as empty text, so leaving without a choice hands back the same value as
// Cancel. A double click and OK both go through choose().
gw_work_list_customer_jobs::gw_work_list_customer_jobs()
    : Window("gw_work_list_customer_jobs"),
      heading_(add<forms::Label>("lbl_heading", "Job No.   Booked in   Status")),
      list_(add<forms::ListBox>("lst_jobs")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"gw_jh"});
    set_caption("Open Jobs of the Customer");
    set_modal(true);
    set_width(420);
    set_height(320);
    heading_.move(8, 8, 400, 20);
    list_.move(8, 30, 404, 240);
    cmd_ok_.move(8, 280, 90, 28);
    cmd_cancel_.move(104, 280, 90, 28);
    return_value = Value(std::string());
    list_.on_dbl_click = [this] { choose(); };
    cmd_ok_.on_click = [this] { choose(); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool gw_work_list_customer_jobs::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Draws one row for each job in the order of jobs_; choose() relies on that order to get from a
// row back to its job. A parameter that is not text counts as an empty customer code.
bool gw_work_list_customer_jobs::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const Value p = param(1);
    jobs_ = customer_jobs(app().book(session(), name()), p.kind() == Value::Kind::Text ? p.text() : std::string());
    const frame::Book b = app().book(session(), name());
    for (const JobRow& j : jobs_)
        list_.add_row(text::pad_right(text::trim(j.jcode), 10) + text::pad_right(j.booked.dtoc(b.date_format()), 13) +
                      std::to_string(j.status));
    // Rows count from 1. With no jobs nothing is selected and OK is disabled.
    if (!jobs_.empty()) list_.set_list_index(1);
    cmd_ok_.set_enabled(!jobs_.empty());
    return true;
}

void gw_work_list_customer_jobs::Unload() { frame::update_form_data(*this); }

// Row 1 is jobs_[0], so row 3 hands back jobs_[2].jcode. The code comes from the job, not from the
// row text, which was trimmed and padded for display. With no row selected the window stays open.
void gw_work_list_customer_jobs::choose() {
    const int i = list_.list_index();
    if (i < 1 || i > static_cast<int>(jobs_.size())) return;
    return_value = Value(jobs_[static_cast<size_t>(i - 1)].jcode);
    Release();
}

app_till_open::app_till_open()
    : Window("app_till_open"),
      message_(add<forms::Label>("lbl_message", "")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    set_caption("Open Till");
    set_modal(true);
    set_width(320);
    set_height(110);
    message_.move(8, 12, 304, 40);
    cmd_ok_.move(115, 64, 90, 28);
    cmd_ok_.on_click = [this] { Release(); };
}

bool app_till_open::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// The drawer is kicked while the window opens, before the user presses anything; OK merely closes
// the message. A blank port, a port that does not open and a failed write all show the same
// failure text.
bool app_till_open::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const std::string port = text::trim(workstation_till().port);
    std::unique_ptr<frame::TillOutput> out = port.empty() ? nullptr : frame::till_open_port(app(), port);
    // The length is passed explicitly because the third byte is zero: read as a C string the
    // sequence would end after 2 of its 5 bytes.
    const bool opened = out && out->write(std::string_view(drawer_kick, sizeof drawer_kick));
    message_.set_caption(opened ? "The cash drawer is open." : "The cash drawer could not be opened.");
    return true;
}

void app_till_open::Unload() { frame::update_form_data(*this); }

}  // namespace acc::counter
