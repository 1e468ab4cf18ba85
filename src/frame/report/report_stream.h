// Where a run's pages go as they are finished: the device chosen in report_output when
// the run starts. report_line hands over each page as the next one begins, report_end
// the last one; the run never holds more than the page being written.
//
//   "View (text)"          the viewer opens with page 1 and takes each page as it comes
//   text, HTML, CSV files  written page by page into a scratch file in the report temp
//   and "View (HTML)"      folder, moved where they go (asked for then) when the run ends
//   PDF, printing and      each page's lines spooled to a scratch file; when the run ends
//   e-mail with a PDF      the device draws them a page at a time (each page's layout
//                          takes the widest line and the longest page of the whole run)
//   every other device     the pages kept until the end, then the run delivered whole
//                          (e-mail with HTML, the spreadsheet, the clipboard: each takes
//                          its output whole)
//
// A run abandoned (report_clear) takes back what it began: the viewer closes, the scratch
// file goes; nothing reaches the device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/report/report_format.h"

namespace acc::frame {

class ReportPageSink {
public:
    virtual ~ReportPageSink() = default;
    // The run's next finished page, in order. A sink that keeps the page takes the lines'
    // cells from `lines` and copies their texts (whose room the run's next page takes
    // over), or takes the lines whole; it returns the page as it stands after the call
    // (`lines` when it keeps none), unchanged until the next call.
    virtual const std::vector<ReportLine>& page(Session& s, std::vector<ReportLine>& lines) = 0;
    // The run is whole: delivers it; true when it reached the device.
    virtual bool end(Session& s) = 0;
    // The run is abandoned.
    virtual void clear(Session&) {}
};

// The sink of the device of entry `index` (1-based) of report_device for a run titled
// `title`; an index that names no valid output is told at the end, as the device table
// tells it.
std::unique_ptr<ReportPageSink> report_page_sink(Session& s, int index, const std::string& title);

}  // namespace acc::frame
