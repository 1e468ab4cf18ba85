/*
 * Words the period line of report headings and shows refusals in a message box.
 */
#include "nominal/windows/nl_report_page.h"

#include "frame/session.h"

namespace acc::nominal {

std::string NlReportPage::period_line(const ReportSpan& sp, const std::string& one, const std::string& several) const {
    if (sp.one_period())
        return one + period_shown(sp.p1) + "/" + sp.year + "  (" + date_text(sp.sdate1) + " to " + date_text(sp.edate1) +
               ")";
    // Runs from the first period's start to the last one's end; one year serves both, as a span
    // holds a single year.
    return several + period_shown(sp.p1) + "/" + sp.year + " to " + period_shown(sp.p2) + "/" + sp.year + "  (" +
           date_text(sp.sdate1) + " to " + date_text(sp.edate2) + ")";
}

void report_refused(frame::Session& s, const std::string& reason) {
    s.message_box(reason, report_aborted_title, forms::Icon::Stop);
}

}  // namespace acc::nominal
