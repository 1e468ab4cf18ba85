// The vehicle mileage report: its selection window and the printing of each driver's
// section from the engine's rows (mileage_report_rows).
#include "frame/procs/dates.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "office/windows/office_windows.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::office {

using forms::Icon;

// Prints the mileage report and runs the window that asks for its driver, dates and type. Init
// fills in the defaults, the valid handlers and pick buttons keep the driver's name and the date
// colour current through check_driver and check_dates, and run_report hands the controls' values
// to vehicle_mileage_report. That function prints the engine's rows driver by driver, with
// p.m_line holding the next free line. Its output goes between report_start and report_end.
void vehicle_mileage_report(frame::Ctx c, const std::string& who, Date from, Date to, MileageReportType type) {
    frame::Session& s = c.app;
    frame::ReportPageState p{.m_end_line = frame::report_end_line(c)};
    const int break_after = p.m_end_line - 4;
    const std::vector<ReportCell> headings = mileage_report_headings(type);
    auto page_heading = [&] {
        frame::report_line(s, "H", 0, 0, Value(s.company().app_company));
        frame::report_line(s, "H", 0, 32, Value("VEHICLE MILEAGE"));
        frame::report_line(s, "H", 0, 55, Value("Date " + short_date(s, s.now().date())));
        frame::report_line(s, "H", 0, 73, Value("Page" + text::pad_left(std::to_string(p.m_page), 3)));
        ++p.m_page;
    };
    auto column_headings = [&](int row) {
        for (const ReportCell& h : headings) frame::report_line(s, "H", row, h.column, Value(h.text));
    };
    std::vector<Driver> chosen;
    // Both sides are trimmed so that padding does not spoil a match. An unknown code leaves the
    // list empty, which prints just the page heading and the closing line.
    const std::string code = text::trim(who);
    for (const Driver& d : drivers(c))
        if (code.empty() || text::trim(d.who) == code) chosen.push_back(d);

    frame::report_start(s, "Vehicle Mileage");
    page_heading();
    p.m_line = 2;
    for (const Driver& d : chosen) {
        frame::report_line(s, "D", p.m_line, 0,
                           Value("Driver code: " + text::pad_right(d.who, 6) + "   Name: " + text::pad_right(d.name, 30)));
        p.m_line += 2;
        column_headings(p.m_line);
        ++p.m_line;
        const std::vector<ReportRow> rows = mileage_report_rows(frame::Book(c).formats, mileage_entries_from(c, d.who, from), from, to, type);
        for (const ReportRow& r : rows) {
            for (const ReportCell& cell : r.cells) frame::report_line(s, "D", p.m_line, cell.column, Value(cell.text));
            // A row marked stay shares its line with the row after it. Skipping the page check as
            // well keeps the parts of one line on the same page.
            if (r.stay) continue;
            ++p.m_line;
            if (p.m_line > break_after) {
                page_heading();
                column_headings(2);
                p.m_line = 3;
            }
        }
        p.m_line += 2;
    }
    frame::report_center(s, p.m_line, "***  end of Vehicle Mileage report  ***", 80);
    frame::report_end(c);
}

app_vehicle_mileage_report::app_vehicle_mileage_report()
    : Window("app_vehicle_mileage_report"),
      lbl_driver_(add<forms::Label>("lbl_driver", "Driver")),
      txt_driver_(add<forms::TextBox>("txt_driver")),
      cmd_find_driver_(add<forms::Button>("cmd_find_driver", "F")),
      lbl_driver_name_(add<forms::Label>("lbl_driver_name", "ALL DRIVERS")),
      lbl_note_(add<forms::Label>("lbl_note", "Leave the 'Driver' blank to report on all drivers. ")),
      lbl_type_(add<forms::Label>("lbl_type", "Report Type:")),
      opt_type_(add<forms::OptionGroup>("opt_type", std::vector<std::string>{"Summary", "Details"})),
      lbl_dates_(add<forms::Label>("lbl_dates", "Dates")),
      txt_from_(add<forms::TextBox>("txt_from", Value(Date{}))),
      cmd_find_from_(add<forms::Button>("cmd_find_from", "F")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      txt_to_(add<forms::TextBox>("txt_to", Value(Date{}))),
      cmd_find_to_(add<forms::Button>("cmd_find_to", "F")),
      output_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"fm_vm", "ac_cd", "ac_st"});
    set_caption("Fleet Management  -  Vehicle Mileage Report");
    txt_driver_.set_format("!");
    txt_driver_.set_max_length(6);
    txt_from_.set_input_mask("99/99/99");
    txt_to_.set_input_mask("99/99/99");
    // Returns true even when check_driver fails; an unknown code is held back by the disabled
    // report output instead.
    txt_driver_.on_valid = [this] {
        check_driver();
        return true;
    };
    cmd_find_driver_.on_click = [this] {
        const Value got = app().call("find_driver");
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        txt_driver_.set_value(Value(text::trim(got.text())));
        check_driver();
        app().set_focus(txt_from_);
    };
    // Wires one date button. The inner handler outlives this call, which works because box and
    // next refer to controls, not locals, and title points to a string literal.
    auto picker = [this](forms::Button& b, forms::TextBox& box, const char* title, forms::Control& next) {
        b.on_click = [this, &box, title, &next] {
            const Value got = app().call("find_date", {box.value(), Value(title)});
            if (got.kind() != Value::Kind::Date || got.date().blank()) return;
            box.set_value(got);
            check_dates();
            app().set_focus(next);
        };
    };
    picker(cmd_find_from_, txt_from_, "Date to Start Report", txt_to_);
    picker(cmd_find_to_, txt_to_, "Date to End Report", output_.button());
    txt_from_.on_valid = [this] {
        check_dates();
        return true;
    };
    txt_to_.on_valid = txt_from_.on_valid;
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool app_vehicle_mileage_report::Load() {
    frame::setup(*this);
    return true;
}

bool app_vehicle_mileage_report::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    output_.Init();
    opt_type_.set_value(Value(static_cast<int>(MileageReportType::details)));
    // Offers the whole of the previous month: opened in March, the boxes start at the first and
    // last day of February.
    const Date last_month = frame::sub_month(app().now().date());
    txt_from_.set_value(Value(frame::start_month(last_month)));
    txt_to_.set_value(Value(frame::end_month(last_month)));
    if (param(1).kind() == Value::Kind::Text) {
        txt_driver_.set_value(Value(text::trim(param(1).text())));
        check_driver();
    }
    return true;
}

void app_vehicle_mileage_report::Unload() { frame::update_form_data(*this); }

bool app_vehicle_mileage_report::check_driver() {
    lbl_driver_name_.set_caption("");
    // Enabled first so that a corrected code undoes the block left by an earlier unknown one; the
    // not-found path below turns it off again.
    output_.enable(true);
    const std::string who = text::trim(text_of(txt_driver_.value()));
    if (who.empty()) {
        lbl_driver_name_.set_caption("ALL DRIVERS");
        return true;
    }
    if (auto name = driver_name(ctx(), who)) {
        lbl_driver_name_.set_caption(*name);
        return true;
    }
    output_.enable(false);
    app().message_box("Driver code does not exist.    ", "Invalid input", Icon::Exclamation);
    return false;
}

void app_vehicle_mileage_report::check_dates() {
    const Date from = date_of(txt_from_.value()), to = date_of(txt_to_.value());
    // Equal dates and a blank end date keep the normal colour. Nothing but the colour changes
    // here.
    txt_to_.set_back_colour(!to.blank() && to < from ? frame::mandatory_colour : frame::normal_colour);
}

void app_vehicle_mileage_report::run_report() {
    // The close button and the output are disabled while the report prints, so neither can be used
    // until this run has finished.
    cmd_close_.set_enabled(false);
    output_.enable(false);
    // No choice counts as 2; below, 1 gives the summary and every other number the details.
    const int t = static_cast<int>(opt_type_.value().kind() == Value::Kind::Null ? 2 : opt_type_.value().number().to_int64());
    vehicle_mileage_report(ctx(), text_of(txt_driver_.value()), date_of(txt_from_.value()), date_of(txt_to_.value()),
                           t == 1 ? MileageReportType::summary : MileageReportType::details);
    output_.enable(true);
    cmd_close_.set_enabled(true);
}

}  // namespace acc::office
