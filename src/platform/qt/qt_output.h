// The paged output devices drawn with Qt: the PDF writers (text documents and drawn
// documents, the filled document layouts) and the printer service. They
// share one painter routine, so a report printed looks like the same report as a PDF.
// A process without a Qt GUI application (command-line runs, tests) gets an off-screen one
// the first time a PDF or print is made. Library acc_output_qt; this header is Qt-free.
#pragma once

#include <string>
#include <vector>

#include "platform/output/drawn.h"
#include "platform/output/paged.h"
#include "platform/output/printer.h"

namespace acc::qt {

// Pages of positioned items (a filled document layout) as a PDF, the sheet size kept.
output::OutputResult write_drawn_pdf(const output::DrawnDocument& doc, const std::string& path);

// Pages of positioned items printed on the job's printer (the default printer, a printer by
// name, or a PDF file through the print path), the whole sheet as the page. A printer that
// is not set up here is refused with its name; copies below 1 print nothing. Copies that
// the device does not make itself (a PDF file) are printed as pages one after another.
output::OutputResult print_drawn(const output::DrawnDocument& doc, const output::PrintJob& job);

// One PDF page per text page, in a fixed-pitch font: the pages written as they come, in
// the size at which the widest line and the longest page fit.
output::OutputResult write_pdf(output::TextPages& pages, const std::string& path);
output::OutputResult write_pdf(const output::TextDocument& doc, const std::string& path);

class QtPrintService : public output::PrintService {
public:
    std::vector<std::string> printer_names() override;
    std::string default_printer() override;
    output::OutputResult print(const output::TextDocument& doc, const output::PrintJob& job) override;
    output::OutputResult print_pages(output::TextPages& pages, const output::PrintJob& job) override;
};

// The two together, for the report devices of a session.
output::PagedDevices paged_devices();

}  // namespace acc::qt
