// Printing a document a page at a time where the service draws only whole ones, and the
// recording printer service of tests.
#include "platform/output/printer.h"

#include <algorithm>

namespace acc::output {

OutputResult PrintService::print_pages(TextPages& pages, const PrintJob& job) { return print(whole_document(pages), job); }

OutputResult RecordingPrintService::print(const TextDocument& doc, const PrintJob& job) {
    if (job.target == PrintJob::Target::NamedPrinter &&
        std::find(printers.begin(), printers.end(), job.printer_name) == printers.end())
        return OutputResult::failure("printer not found: " + job.printer_name);
    if (job.target == PrintJob::Target::DefaultPrinter && default_name.empty())
        return OutputResult::failure("no default printer is set up");
    printed.push_back({job, doc});
    return OutputResult::success();
}

}  // namespace acc::output
