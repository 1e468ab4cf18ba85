// Printer service: sends a text document to the default printer, to a printer named by the
// user, or (for checks without a printer) to a PDF file through the same print path.
// The real one draws with Qt (qt::QtPrintService, platform/qt/qt_output.h);
// RecordingPrintService keeps the jobs for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/output/document.h"
#include "platform/output/result.h"

namespace acc::output {

struct PrintJob {
    enum class Target { DefaultPrinter, NamedPrinter, PdfFile };
    Target target = Target::DefaultPrinter;
    std::string printer_name;  // NamedPrinter
    std::string pdf_path;      // PdfFile
    int copies = 1;
};

class PrintService {
public:
    virtual ~PrintService() = default;
    virtual std::vector<std::string> printer_names() = 0;
    // Empty when the workstation has no default printer.
    virtual std::string default_printer() = 0;
    virtual OutputResult print(const TextDocument& doc, const PrintJob& job) = 0;
    // The same a page at a time; a service that cannot draws the pages gathered whole.
    virtual OutputResult print_pages(TextPages& pages, const PrintJob& job);
};

class RecordingPrintService : public PrintService {
public:
    struct Printed {
        PrintJob job;
        TextDocument doc;
    };
    std::vector<std::string> printers;  // what printer_names() reports
    std::string default_name;
    std::vector<Printed> printed;

    std::vector<std::string> printer_names() override { return printers; }
    std::string default_printer() override { return default_name; }
    OutputResult print(const TextDocument& doc, const PrintJob& job) override;
};

}  // namespace acc::output
