/*
 * Gathers the options of the tax analysis and hands them to nl_tax_analysis. Init presets the two
 * dates from the company and the program, and the code picker can fill the code. The field
 * handlers and run_report share dates_ok and code_ok, so the same rules hold on leaving a field
 * and again when the report starts.
 */
#include "tax/windows/nl_report_tax_analysis.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "tax/tax_return.h"
#include "tax/windows/nl_tax_analysis.h"

namespace acc::tax {

namespace {

Date date_of(const forms::TextBox& b) { return b.value().kind() == Value::Kind::Date ? b.value().date() : Date(); }
std::string code_of(const forms::TextBox& b) { return text::trim(text_of(b.value())); }

}  // namespace

// The comma expressions add the label first and then yield the text box, which the reference
// member binds to.
nl_report_tax_analysis::nl_report_tax_analysis()
    : Window("nl_report_tax_analysis"),
      txt_date1_((add<forms::Label>("lbl_date1", "From"), add<forms::TextBox>("txt_date1", Value(Date())))),
      txt_date2_((add<forms::Label>("lbl_date2", "To"), add<forms::TextBox>("txt_date2", Value(Date())))),
      txt_code_((add<forms::Label>("lbl_code", "Tax code (blank for all)"), add<forms::TextBox>("txt_code", Value(""))) ),
      cmd_find_code_(add<forms::Button>("cmd_find_code", "F")),
      chk_detailed_(add<forms::CheckBox>("chk_detailed", "Detailed (every posting listed)")),
      chk_wide_(add<forms::CheckBox>("chk_wide", "Wide report format")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    txt_code_.set_max_length(2);
    // The check hangs on the end date alone; a start date changed afterwards is caught by
    // run_report.
    txt_date2_.on_valid = [this] { return dates_ok(); };
    txt_code_.on_valid = [this] { return code_ok(); };
    cmd_find_code_.on_click = [this] {
        const Value got = app().call("find_sales_tax_code");
        // A result that is not text, or is blank, leaves the code and the focus as they were.
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        txt_code_.set_value(Value(text::trim(got.text())));
        app().set_focus(chk_detailed_);
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool nl_report_tax_analysis::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_tax_analysis::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_nl + "  -  " + co.app_tax + " Analysis");
    txt_date1_.set_value(Value(co.app_fys));
    txt_date2_.set_value(Value(app().program.date));
    cmd_report_.Init();
    return true;
}

void nl_report_tax_analysis::Unload() { frame::update_form_data(*this); }

bool nl_report_tax_analysis::dates_ok() {
    const Date from = date_of(txt_date1_), to = date_of(txt_date2_);
    // A blank date on either side passes; equal dates pass too.
    if (from.blank() || to.blank() || from <= to) return true;
    app().message_box(analysis_dates_text, invalid_input_title, forms::Icon::Exclamation);
    return false;
}

bool nl_report_tax_analysis::code_ok() {
    const std::string code = code_of(txt_code_);
    // An empty code skips the loop and passes, meaning all codes. "7" and "07" pass, while "-1"
    // and "A" fail on a character that is no digit.
    bool ok = code.size() <= 2;
    for (char ch : code) ok = ok && ch >= '0' && ch <= '9';
    if (ok) return true;
    app().message_box(analysis_code_text, invalid_input_title, forms::Icon::Exclamation);
    return false;
}

void nl_report_tax_analysis::run_report() {
    // The focus goes to the first field that fails, and the report is not started.
    if (!dates_ok()) {
        app().set_focus(txt_date1_);
        return;
    }
    if (!code_ok()) {
        app().set_focus(txt_code_);
        return;
    }
    nl_tax_analysis(ctx(), date_of(txt_date1_), date_of(txt_date2_), code_of(txt_code_),
                    chk_detailed_.checked() ? 2 : 1, chk_wide_.checked() ? 1 : 0);
}

}  // namespace acc::tax
