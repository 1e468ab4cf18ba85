#include "purchase/windows/pl_aged_credit_print.h"

#include "frame/session.h"

namespace acc::purchase {

void pl_aged_credit_summary_header(sales::AgedSummaryPrinter& p) { p.heading(); }
void pl_prev_aged_credit_summary_header(sales::AgedSummaryPrinter& p) { p.heading(); }

void pl_aged_credit_summary(frame::Ctx c, bool lpence, bool lexclude, bool ldetail, int nperiods, bool lwide,
                            bool ldispute, const std::string& cdept, int nmaxdays) {
    sales::AgedPrint o = sales::aged_print_options(true, lpence, lexclude, ldetail, nperiods, lwide);
    o.max_days = nmaxdays;
    o.dispute = ldispute;
    o.dept = cdept;
    sales::print_aged_summary(c, o, "Aged " + c.app.company().app_term_creditors + " Summary",
                              pl_aged_credit_summary_header);
}

void pl_prev_aged_credit_summary(frame::Ctx c, Date m_date, bool lpence, bool lexclude, bool ldetail, int nperiods,
                                 bool lwide, int nmaxdays) {
    sales::AgedPrint o = sales::aged_print_options(true, lpence, lexclude, ldetail, nperiods, lwide);
    o.max_days = nmaxdays;
    o.past = true;
    o.as_at = m_date;
    frame::LedgerReportPage dates(c);
    sales::print_aged_summary(
        c, o, "Aged " + c.app.company().app_term_creditors + " Summary (as of " + dates.date_text(m_date) + ")",
        pl_prev_aged_credit_summary_header);
}

}  // namespace acc::purchase
