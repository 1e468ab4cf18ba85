// The devices a report run goes to and the user's choice among them. Every device is one
// entry of the device table (code, name in the output list, picture, the function that
// sends a run there); a code the table does not know is an installed printer.
//
// The devices this frame cannot drive itself (PDF, printing, e-mail, xlsx) are hooks of
// `ReportDelivery` that the front end plugs in (report_devices.h); an unplugged hook says
// so to the user.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/report/report_format.h"

namespace acc::frame {

// ---- Device codes.
namespace device {
inline constexpr const char* view_text = "VIEWT";
inline constexpr const char* view_pdf = "VIEWP";
inline constexpr const char* view_html = "VIEWH";
inline constexpr const char* print = "PRINT";
inline constexpr const char* select = "SELECT";
inline constexpr const char* user = "USER";  // document printers: the same path as PRINT
inline constexpr const char* email_pdf = "EMAILP";
inline constexpr const char* email_html = "EMAILH";
inline constexpr const char* file_pdf = "FILEP";
inline constexpr const char* file_html = "FILEH";
inline constexpr const char* file_text = "FILET";
inline constexpr const char* file_csv = "FILEC";
inline constexpr const char* spreadsheet = "XLSX";
inline constexpr const char* clipboard = "CLIP";
}  // namespace device

struct EmailMessage {
    std::string to{};
    std::string subject{};
    char kind = 'P';          // 'P' a PDF attachment, 'H' an HTML body
    std::string info{};       // the account it is recorded against (ledger letter + code)
    std::string html_body{};  // kind 'H'
    std::string attachment{}; // kind 'P': the PDF file
    // A document's e-mail kind: its layout type and "P" (PDF attached) or "H" (HTML body),
    // "SLIP", "SLDH" ...; empty for a report run.
    std::string kind_code{};
};

class ReportDelivery {
public:
    // Hooks of the output devices; an empty hook makes its devices unavailable. The paged
    // ones take the document a page at a time (output::whole_document gathers it).
    std::function<bool(output::TextPages&, const std::string& path)> pdf_file;
    std::function<bool(output::TextPages&)> pdf_view;
    // Printer name; empty: the default printer.
    std::function<bool(output::TextPages&, const std::string& printer)> print;
    // Sends the message and records it against the account in `info`.
    std::function<bool(const EmailMessage&)> email;
    std::function<bool(const output::Sheet&, const SheetFormats&, const std::string& path)> xlsx_file;
    // Installed printers, offered after the standard devices when no device list is set up.
    std::function<std::vector<std::string>()> installed_printers;

    // One function per device; each returns true when the run reached it.
    bool view_text(Session& s, const ReportRun& run);
    bool view_pdf(Session& s, const ReportRun& run);
    bool view_html(Session& s, const ReportRun& run);
    bool print_default(Session& s, const ReportRun& run);
    bool print_select(Session& s, const ReportRun& run);
    bool print_to(Session& s, const ReportRun& run, const std::string& printer);
    bool email_pdf(Session& s, const ReportRun& run);
    bool email_html(Session& s, const ReportRun& run);
    bool file_pdf(Session& s, const ReportRun& run);
    bool file_html(Session& s, const ReportRun& run);
    bool file_text(Session& s, const ReportRun& run);
    bool file_csv(Session& s, const ReportRun& run);
    bool spreadsheet(Session& s, const ReportRun& run);
    bool clipboard(Session& s, const ReportRun& run);

    // The paged devices (PDF, printers, e-mail with a PDF) a page at a time.
    bool view_pdf(Session& s, output::TextPages& pages);
    bool print_select(Session& s, output::TextPages& pages);
    bool print_to(Session& s, output::TextPages& pages, const std::string& printer);
    bool email_pdf(Session& s, output::TextPages& pages);
    bool file_pdf(Session& s, output::TextPages& pages);

    // Sends the run to the device of entry `index` (1-based) of report_device; false
    // when the index names no valid output (the user is told).
    bool deliver(Session& s, const ReportRun& run, int index);
    // The same for a paged device (report_paged_device), the run given a page at a time.
    bool deliver_pages(Session& s, output::TextPages& pages, int index);
};

// Whether entry `index` of report_device is a valid output that draws pages: the PDF
// devices, printing and the installed printers.
bool report_paged_device(const Session& s, int index);

// ---- The device table.
struct ReportDevice {
    const char* code;
    const char* name;   // its name in the standard output list
    const char* image;  // its picture there
    bool (ReportDelivery::*send)(Session&, const ReportRun&);
    bool standard;      // offered in the standard output list
};
// Every device the frame knows, the standard ones in the order of the standard list.
std::span<const ReportDevice> report_devices();
// The device of `code` (upper case); nullptr for any other code (an installed printer).
const ReportDevice* find_report_device(std::string_view code);

// ---- The output choice.
// Fills report_std_type / report_std_dev / report_std_image / report_std_top.
void report_std_setup(Session& s);
// Rebuilds report_types and report_device from the user's device list (`us_output`),
// else the system's (system settings slot 2), else the standard devices and the
// installed printers; returns their number (also in report_device_top).
int app_get_report_types(Session& s);
// Entry n (1-based) of report_device / report_types; empty when out of range.
std::string report_device_code(const Session& s, int n);
std::string report_type_name(const Session& s, int n);
// Parses a device list: 23-character entries (15 name + 8 code), an all-blank one ends it.
std::vector<std::pair<std::string, std::string>> parse_device_list(const std::string& list);

}  // namespace acc::frame
