// The construction-industry scheme's printed statement and return heading through the
// text report engine: the statement of a subcontractor (its internal code) for one of its
// return lines (the return number) to the output chosen (`report_output`), and the
// return listing's page heading written into the report the caller runs.
//
//   s.report.output = selector.report_type_current;
//   purchase::pl_cis_subcontractor_statement(s, acode, return_no);
//   purchase::pl_CIS_return_header(s, page);   // in the listing's header procedure
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/report/report_run.h"

namespace acc::frame {
class Session;
}

namespace acc::purchase {

// True when the statement was output; refused (the user told) without the subcontractor
// or its return line, with no output chosen, or while another text report runs.
bool pl_cis_subcontractor_statement(frame::Session& s, std::string_view acode, int64_t return_no);
// The heading of the listing's page `p.m_page`; the listing goes on at line 5 of the next page number.
void pl_CIS_return_header(frame::Session& s, frame::ReportPageState& p);

}  // namespace acc::purchase
