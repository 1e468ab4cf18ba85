// The report engine's devices that the output library and the program provide.
#include "frame/report/report_devices.h"

#include "frame/report/report_email.h"
#include "frame/report/report_engine.h"
#include "frame/session.h"
#include "platform/output/output.h"

namespace acc::frame {

// Fills the delivery hooks of the session's report engine, which is created here if it does not
// exist yet. PDF and printer hooks are set only when the program hands over a writer or a printer
// service; otherwise those hooks stay as they were. The spreadsheet and e-mail hooks are set on
// every call. The hooks that need settings or the user interface keep a reference to the session,
// so they must not be called after it is gone.
void plug_output_devices(Session& s, const output::PagedDevices& paged) {
    namespace out = acc::output;
    auto& d = report_engine(s).delivery;
    if (paged.write_pdf) {
        d.pdf_file = [pdf = paged.write_pdf](out::TextPages& pages, const std::string& path) {
            return pdf(pages, path).ok;
        };
        d.pdf_view = [&s, pdf = paged.write_pdf](out::TextPages& pages) {
            std::string path = s.program.reptemp_path + "/report-view.pdf";
            return pdf(pages, path).ok && s.ui().shell_open(path);
        };
    }
    if (auto printers = paged.printers) {
        d.print = [printers](out::TextPages& pages, const std::string& printer) {
            out::PrintJob job;
            if (!printer.empty()) {
                job.target = out::PrintJob::Target::NamedPrinter;
                job.printer_name = printer;
            }
            return printers->print_pages(pages, job).ok;
        };
        d.installed_printers = [printers] { return printers->printer_names(); };
    }
    d.xlsx_file = [&s](const out::Sheet& sheet, const SheetFormats& formats, const std::string& path) {
        // The hook gets the sheet read-only and its formats apart, while write_xlsx takes both in
        // one object.
        out::Sheet copy = sheet;
        copy.formats = formats;
        return out::write_xlsx(copy, path, s.date_format()).ok;
    };
    plug_report_email(s, std::make_shared<out::SmtpMailService>());
}

}  // namespace acc::frame
