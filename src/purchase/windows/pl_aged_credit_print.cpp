/*
 * Prints the aged creditors summary, either as things stand or as at an earlier date. Both entry
 * points build one set of options for the aged summary printer shared with sales, which calls back
 * through them: run gets the figures from the purchase engine and kind_name names a transaction
 * type. The heading function is passed beside the options. Only the current summary takes a
 * dispute flag and a department.
 */
#include "purchase/windows/pl_aged_credit_print.h"

#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/reports/pl_aged_creditors.h"

namespace acc::purchase {

namespace {

// Types up to 10 are named by pl_tran_type; 11 and above give "Unknown?".
std::string kind_name(int type) { return type <= 10 ? text::trim(pl_tran_type(type)) : "Unknown?"; }

// The options of a creditors' summary: the purchase ledger's kinds and engine.
sales::AgedPrint creditors_options(bool lpence, bool lexclude, bool ldetail, int nperiods, bool lwide) {
    sales::AgedPrint o = sales::aged_print_options(true, lpence, lexclude, ldetail, nperiods, lwide);
    o.kind_name = kind_name;
    o.run = [](const frame::Book& b, const sales::AgedAsk& ask, sales::AgedSink& sink, size_t page_accounts) {
        return aged_creditors(b, ask, sink, page_accounts);
    };
    return o;
}

}  // namespace

void pl_aged_credit_summary_header(sales::AgedSummaryPrinter& p) { p.heading(); }
void pl_prev_aged_credit_summary_header(sales::AgedSummaryPrinter& p) { p.heading(); }

void pl_aged_credit_summary(frame::Ctx c, bool lpence, bool lexclude, bool ldetail, int nperiods, bool lwide,
                            bool ldispute, const std::string& cdept, int nmaxdays) {
    sales::AgedPrint o = creditors_options(lpence, lexclude, ldetail, nperiods, lwide);
    o.max_days = nmaxdays;
    o.dispute = ldispute;
    o.dept = cdept;
    sales::print_aged_summary(c, o, "Aged " + c.app.company().app_term_creditors + " Summary",
                              pl_aged_credit_summary_header);
}

void pl_prev_aged_credit_summary(frame::Ctx c, Date m_date, bool lpence, bool lexclude, bool ldetail, int nperiods,
                                 bool lwide, int nmaxdays) {
    sales::AgedPrint o = creditors_options(lpence, lexclude, ldetail, nperiods, lwide);
    o.max_days = nmaxdays;
    // The flag and the date go together: past selects the earlier-date run and as_at says which
    // date.
    o.past = true;
    o.as_at = m_date;
    frame::LedgerReportPage dates(c);
    sales::print_aged_summary(
        c, o, "Aged " + c.app.company().app_term_creditors + " Summary (as of " + dates.date_text(m_date) + ")",
        pl_prev_aged_credit_summary_header);
}

}  // namespace acc::purchase
