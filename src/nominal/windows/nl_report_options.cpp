#include "nominal/windows/nl_report_options.h"

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "nominal/reports/nl_report_keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_pd = data::nl_pd;
namespace ac_cd = data::ac_cd;

ReportOptionsWindow::ReportOptionsWindow(std::string name) : Window(std::move(name)) {}

bool ReportOptionsWindow::Load() {
    frame::setup(*this);
    return true;
}

void ReportOptionsWindow::Unload() { frame::update_form_data(*this); }

void ReportOptionsWindow::help_and_close(forms::Button& help, forms::Button& close) {
    help.on_click = [this] { app().open("app_help"); };
    close.set_cancel(true);
    close.on_click = [this] { Release(); };
}

forms::TextBox& ReportOptionsWindow::number_box(const std::string& name, int digits) {
    forms::TextBox& b = add<forms::TextBox>(name);
    b.set_input_mask(std::string(digits, '9'));
    b.set_max_length(digits);
    return b;
}

forms::TextBox& ReportOptionsWindow::code_box(const std::string& name) {
    forms::TextBox& b = add<forms::TextBox>(name);
    b.set_format("!");
    b.set_max_length(8);
    return b;
}

int ReportOptionsWindow::num(const forms::TextBox& b) { return period_number(text(b)); }

std::string ReportOptionsWindow::text(const forms::TextBox& b) { return text_of(b.value(), NonText::shown); }

void ReportOptionsWindow::set_num(forms::TextBox& b, int n) { b.set_value(Value(std::to_string(n))); }

void ReportOptionsWindow::mark(Field& f, bool ok) {
    f.ok = ok;
    f.box->set_back_colour(ok ? frame::normal_colour : frame::mandatory_colour);
}

bool ReportOptionsWindow::period_exists(const std::string& year, int period) {
    db::Cursor& pd = session().get("nl_pd");
    pd.set_order(nl_pd::by_year_period);
    return period > 0 && period <= 99 && pd.seek_exact(year_key(year) + period_key(period));
}

int ReportOptionsWindow::max_period(const std::string& year) { return last_period(ctx(), year_key(year)); }

void ReportOptionsWindow::tell(const std::string& t, const std::string& title, bool always) {
    if (over_button_ && !always) return;
    app().message_box(t, title, forms::Icon::Exclamation);
}

void ReportOptionsWindow::remember_departments(Field& f) {
    frame::remember_entries(*this, *f.box, 13, {}, [&f] { return f.ok; });
}

void ReportOptionsWindow::check_department(Field& f, forms::Label& name) {
    mark(f, true);
    const std::string code = text::upper(text::trim(text(*f.box)));
    if (code.empty()) {
        name.set_caption(all_departments_text);
        name.set_fore_colour(forms::rgb(0, 0, 0));
        name.set_font_bold(false);
        return;
    }
    frame::TableVisit cd(ctx(), "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    if (!cd->seek_exact("D" + text::pad_right(code, 8))) {
        mark(f, false);
        name.set_caption("");
        tell(department_not_found_text, "Invalid input");
        return;
    }
    name.set_caption(text::trim(cd->text(ac_cd::cd_desc)));
    name.set_fore_colour(forms::rgb(0, 0, 255));
    name.set_font_bold(true);
}

void ReportOptionsWindow::check_year(Field& f, const std::string& year, int period, const char* suffix) {
    const bool found = period_exists(year, period);
    mark(f, found);
    if (!found) tell("Account period " + text::trim(year) + "/" + std::to_string(period) + suffix, "Invalid input");
}

void ReportOptionsWindow::quiet_over(forms::Button& b) {
    b.on_mouse_enter = [this] { over_button_ = true; };
    b.on_mouse_leave = [this] { over_button_ = false; };
}

void ReportOptionsWindow::section_selector(ui::reportoutput& sel, int section) {
    forms::Button& b = sel.button();
    std::function<void()> own = b.on_click;
    b.on_click = [this, own, section] {
        section_ = section;
        own();
    };
}

void ReportOptionsWindow::running(ui::reportoutput& sel, forms::Button& close, const std::function<void()>& report) {
    sel.enable(false);
    close.set_enabled(false);
    report();
    sel.enable(true);
    close.set_enabled(true);
}

std::optional<std::pair<int, std::string>> ReportOptionsWindow::pick_period() {
    const Value got = app().call("find_period");
    const std::string t = text_of(got);
    if (text::trim(t).empty()) return std::nullopt;
    return std::pair{period_number(text::substr(t, 0, 2)), text::trim(text::substr(t, 2, 4))};
}

void ReportOptionsWindow::required(const char* t, forms::TextBox& focus) {
    app().message_box(t, "Input required", forms::Icon::Exclamation);
    app().set_focus(focus);
}

bool ReportOptionsWindow::span_ok(int period, int span, forms::TextBox& period_box, forms::TextBox& year_box,
                                  int least_year) {
    if (period + span > 99) {
        tell(too_many_periods_text, "Invalid input", true);
        return false;
    }
    if (period == 0) {
        required(need_period_text, period_box);
        return false;
    }
    if (num(year_box) < least_year) {
        required(need_year_text, year_box);
        return false;
    }
    return true;
}

bool ReportOptionsWindow::pick_department_into(Field& f, forms::Label& name) {
    const std::optional<std::string> d = pick_department();
    if (!d) return false;
    f.box->set_value(Value(*d));
    check_department(f, name);
    return true;
}

std::optional<std::string> ReportOptionsWindow::pick_department() {
    const std::string t = text::trim(text_of(app().call("find_department")));
    if (t.empty()) return std::nullopt;
    return t;
}

}  // namespace acc::nominal
