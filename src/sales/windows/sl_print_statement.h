// A customer's statement to the output the user chose (`report_output`): the statement run
// calls these with the customer's internal code and the dates.
//
//   s.report.output = selector.report_type_current;
//   sales::sl_print_statement(s, acode, "L", from, cutoff);           // history days: slot 23
//   std::string html = sales::sl_print_statement_html(s, acode, "L", {}, from, cutoff, 30);
//
// The kind follows from the dates once (a from date before the cut-off: brought forward;
// otherwise open item) and every form uses it. By the output's device the statement goes
// through a report layout (previews, PDF file, e-mail with the PDF, printer dialog, the
// workstation's two statement printers), an HTML template (viewer, e-mail body, HTML file)
// or the text report engine (every other output). A statement reads only the ledger; the
// print copies in the scratch database are its only writes. An account whose currency is
// unknown or has no rate above zero gets no statement and a message naming the currency.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/date.h"

namespace acc::frame {
class Session;
}

namespace acc::sales {

// True when the statement reached its output (shown, written, sent or printed). A click
// that is not "L" shows it on screen. History days below 0 take the ledger's setting.
bool sl_print_statement(frame::Session& s, std::string_view acode, std::string_view click, Date from, Date cutoff,
                        int history_days = -1);

// The HTML statement (empty when it could not be built), sent to the chosen HTML output
// unless `report_output` is 0. A template text, when given, is used instead of the stored
// one. A blank cut-off date is the working date; a blank from date the day after the
// cut-off (an open-item statement).
std::string sl_print_statement_html(frame::Session& s, std::string_view acode, std::string_view click,
                                    const std::string& tmpl, Date from, Date cutoff, int history_days = -1);

}  // namespace acc::sales
