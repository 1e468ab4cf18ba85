#include "nominal/windows/nl_report_page.h"

#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

NlReportRun::NlReportRun(frame::Ctx c, const std::string& title) : c_(c) {
    frame::report_start(c_.app, title);
    open_ = true;
}

NlReportRun::~NlReportRun() {
    if (open_) frame::report_clear(c_.app);
}

void NlReportRun::finish() {
    if (!open_) return;
    open_ = false;
    frame::report_end(c_);
}

NlReportPage::NlReportPage(frame::Ctx c, bool wide) : m_end_line(frame::report_end_line(c, wide)), s_(c.app) {}

void NlReportPage::line_at(const char* kind, int row, int col, const Value& v, const std::string& picture,
                           const std::string& sheet) {
    frame::report_line(s_, kind, row, col, v, picture, sheet);
}

void NlReportPage::line(const char* kind, int col, const Value& v, const std::string& picture, const std::string& sheet) {
    frame::report_line(s_, kind, m_line, col, v, picture, sheet);
}

void NlReportPage::advance(int rows, std::optional<int> margin) {
    m_line += rows;
    if (margin) check(*margin);
}

void NlReportPage::check(int margin) {
    if (m_line > m_end_line - margin && heading) heading();
}

void NlReportPage::heading_top(const std::string& company, int title_col, const std::string& title, int date_col,
                               int time_col, int page_col, const std::string& sheet_company,
                               const std::string& sheet_title, const std::string& sheet_date,
                               const std::string& sheet_time, const std::string& sheet_page) {
    const DateTime now = s_.now();
    line_at("H", 0, 0, Value(company), "", sheet_company);
    line_at("H", 0, title_col, Value(title), "", sheet_title);
    line_at("H", 0, date_col, Value("Date " + date_text(now.date())), "", sheet_date);
    line_at("H", 0, time_col, Value("Time " + now.time_text().substr(0, 5)), "", sheet_time);
    line_at("H", 0, page_col, Value("Page" + text::pad_left(std::to_string(m_page), static_cast<size_t>(page_digits))), "", sheet_page);
}

void NlReportPage::heading_done(int first_detail_line) {
    m_line = first_detail_line;
    ++m_page;
}

void NlReportPage::end_text(const std::string& name, int width) {
    frame::report_center(s_, m_line, report_end_text(name), width);
}

std::string NlReportPage::date_text(Date d) const { return frame::report_format(s_, Value(d), ""); }

std::string NlReportPage::company(size_t width) const {
    const std::string& name = s_.company().app_company;
    return text::trim(width ? text::left(name, width) : name);
}

std::string NlReportPage::period_line(const ReportSpan& sp, const std::string& one, const std::string& several) const {
    if (sp.one_period())
        return one + period_shown(sp.p1) + "/" + sp.year + "  (" + date_text(sp.sdate1) + " to " + date_text(sp.edate1) +
               ")";
    return several + period_shown(sp.p1) + "/" + sp.year + " to " + period_shown(sp.p2) + "/" + sp.year + "  (" +
           date_text(sp.sdate1) + " to " + date_text(sp.edate2) + ")";
}

std::string report_end_text(const std::string& name) { return "***  end of " + name + " report  ***"; }

void report_refused(frame::Session& s, const std::string& reason) {
    s.message_box(reason, report_aborted_title, forms::Icon::Stop);
}

}  // namespace acc::nominal
