// The report engine's devices that the output library provides.
#include "frame/report/report_devices.h"

#include "frame/report/report_email.h"
#include "frame/report/report_engine.h"
#include "frame/session.h"
#include "platform/output/output.h"

namespace acc::frame {

void plug_output_devices(Session& s) {
    namespace out = acc::output;
    static out::QtPrintService printers;
    auto& d = report_engine(s).delivery;
    d.pdf_file = [](const out::TextDocument& doc, const std::string& path) { return out::write_pdf(doc, path).ok; };
    d.pdf_view = [&s](const out::TextDocument& doc) {
        std::string path = s.app_reptemp_path + "/report-view.pdf";
        return out::write_pdf(doc, path).ok && s.ui().shell_open(path);
    };
    d.print = [](const out::TextDocument& doc, const std::string& printer) {
        out::PrintJob job;
        if (!printer.empty()) {
            job.target = out::PrintJob::Target::NamedPrinter;
            job.printer_name = printer;
        }
        return printers.print(doc, job).ok;
    };
    d.xlsx_file = [&s](const out::Sheet& sheet, const SheetFormats& formats, const std::string& path) {
        out::Sheet copy = sheet;
        copy.formats = formats;
        return out::write_xlsx(copy, path, s.date_format()).ok;
    };
    d.installed_printers = [] { return printers.printer_names(); };
    plug_report_email(s, std::make_shared<out::SmtpMailService>());
}

}  // namespace acc::frame
