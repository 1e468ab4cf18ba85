// The devices of a report run and the output choice: the device table, what each device
// does with a run, and the list of outputs the user chooses from.
#include "frame/report/report_delivery.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "frame/report/report_internal.h"
#include "frame/report/saved_reports.h"
#include "frame/session.h"
#include "frame/procs/settings.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace report_detail {

// Characters other than letters, digits, blanks, hyphens and underscores become underscores:
// "Sales 1/2: May" gives "Sales 1_2_ May". Bytes from 0x80 up are kept, so multi-byte characters
// are not broken up by the replacement. A title that is empty or all blanks gives "report".
std::string safe_file_name(const std::string& title) {
    std::string o;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 0x7F.
    for (unsigned char ch : title) {
        bool ok = std::isalnum(ch) || ch == ' ' || ch == '-' || ch == '_' || ch >= 0x80;
        o += ok ? static_cast<char>(ch) : '_';
    }
    // Trimming after the cut also removes a blank that the cut leaves at the end.
    o = text::trim(text::left(o, 60));
    return o.empty() ? std::string("report") : o;
}

namespace {

std::filesystem::path temp_folder(const Session& s) {
    if (!s.program.reptemp_path.empty()) return std::filesystem::path(s.program.reptemp_path);
    return std::filesystem::temp_directory_path();
}

// Messages name the output as the user's list does; the fallback serves when s.report.output lies
// outside that list.
std::string current_name(Session& s, const std::string& fallback) {
    std::string n = report_type_name(s, s.report.output);
    return n.empty() ? fallback : n;
}

}  // namespace

// The folder is created if it does not exist yet. The path depends on title and extension alone,
// so two runs with the same title share one file.
std::string temp_file(const Session& s, const std::string& title, const std::string& ext) {
    std::filesystem::path dir = temp_folder(s);
    std::filesystem::create_directories(dir);
    return (dir / (safe_file_name(title) + ext)).string();
}

void write_file(const std::string& path, const std::string& content) {
    // Binary mode writes line ends exactly as the caller built them, and truncation replaces an
    // earlier file of the same name.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("Cannot write the file " + path);
    f << content;
    if (!f) throw std::runtime_error("Cannot write the file " + path);
}

std::optional<std::string> choose_save_path(Session& s, int slot, std::string& kept_folder, const std::string& title,
                                            const std::string& ext, const std::string& filter) {
    Setting set = company_setting(s, slot);
    // A folder remembered in the session goes before the one in the company's setting, which
    // serves until something has been remembered.
    std::string folder = kept_folder.empty() ? set.str : kept_folder;
    std::string path = s.ui().put_file(filter, folder, safe_file_name(title) + ext, "Save report as");
    if (path.empty()) return std::nullopt;  // the file dialog answers "" when cancelled
    // The folder is remembered only when the setting's number is 1. If the dialog opened in
    // "C:\Reports" and the user saved to "D:\Out", kept_folder becomes "D:\Out" and the next
    // dialog for this format starts there. With another number, kept_folder stays as it was.
    if (set.num == Decimal(1)) {
        std::string chosen = std::filesystem::path(path).parent_path().string();
        if (!chosen.empty() && chosen != folder) kept_folder = chosen;
    }
    return path;
}

// The content comes as a function so that it is built only after a path has been chosen; a
// cancelled dialog costs no report text. Cancelling returns false, whereas a file that cannot be
// written raises the exception of write_file().
bool save_text_as(Session& s, int slot, std::string& kept_folder, const std::string& title, const std::string& ext,
                  const std::string& filter, const std::function<std::string()>& text) {
    std::optional<std::string> path = choose_save_path(s, slot, kept_folder, title, ext, filter);
    if (!path) return false;
    write_file(*path, text());
    return true;
}

// The result is false by design, so a device can show the message and report failure in a single
// return statement.
bool unavailable(Session& s, const std::string& name) {
    s.message_box("Sorry, output to " + name + " is not available on this computer.  ", "Output not available",
                  forms::Icon::Exclamation);
    return false;
}

}  // namespace report_detail

using namespace report_detail;

namespace {

// Every device, the standard ones in the order of the standard output list.
using D = ReportDelivery;
// Row order is the numbering the user sees when no list is configured: View (text) is 1 and
// Clipboard is 13. Moving a row therefore changes what a stored output number means. The last row
// has its flag off: its code can be found, but it is not offered in the built-in list.
constexpr ReportDevice device_table[] = {
    {device::view_text, "View (text)", "graphics\\viewtext-20.bmp", &D::view_text, true},
    {device::view_html, "View (HTML)", "graphics\\viewhtml-20.bmp", &D::view_html, true},
    {device::view_pdf, "View (PDF)", "graphics\\viewpdf-20.bmp", &D::view_pdf, true},
    {device::print, "Print", "graphics\\print-20.bmp", &D::print_default, true},
    {device::select, "Select Printer", "graphics\\printselect-20.bmp", &D::print_select, true},
    {device::email_pdf, "Email (PDF)", "graphics\\emailpdf-20.bmp", &D::email_pdf, true},
    {device::email_html, "Email (HTML)", "graphics\\emailhtml-20.bmp", &D::email_html, true},
    {device::file_pdf, "PDF File", "graphics\\pdf-20.bmp", &D::file_pdf, true},
    {device::file_html, "HTML File", "graphics\\html-20.bmp", &D::file_html, true},
    {device::file_text, "Text File", "graphics\\text-20.bmp", &D::file_text, true},
    {device::file_csv, "CSV File", "graphics\\csv-20.bmp", &D::file_csv, true},
    {device::spreadsheet, "Spreadsheet", "graphics\\excel-20.bmp", &D::spreadsheet, true},
    {device::clipboard, "Clipboard", "graphics\\clipboard-20.bmp", &D::clipboard, true},
    {device::user, "Print", "graphics\\print-20.bmp", &D::print_default, false},
};

// Every failure ends in an empty string: no user, no table, no record, a field that is not text,
// or a database error. app_get_report_types() takes that as a sign to try the system's list.
std::string user_device_list(Session& s) {
    if (s.user.who.empty() || !has_table(s, "sys_us")) return {};
    try {
        db::DataSession ds(s.environment());
        db::Cursor& us = ds.open("sys_us");
        // The key is sought at a fixed width of 6, so a user "AB" is looked up as "AB" followed by
        // four blanks, and a longer name by its first 6 characters.
        if (!us.seek_exact(text::pad_right(text::left(s.user.who, 6), 6))) return {};
        return us.get("us_output").kind() == Value::Kind::Text ? us.get("us_output").text() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::string system_device_list(Session& s) {
    // As with the user's list, a missing table or an error gives an empty string, which leads on
    // to the built-in devices.
    if (!has_table(s, "sys_st")) return {};
    try {
        db::DataSession ds(s.environment());
        db::Cursor& st = ds.open("sys_st");
        return read_setting(st, data::sys_st::device_list);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// ---- The device table.

std::span<const ReportDevice> report_devices() { return device_table; }

// The comparison is exact, so callers upper-case the code first. Null means the code is not in the
// table, which deliver() and report_paged_device() take to mean an installed printer.
const ReportDevice* find_report_device(std::string_view code) {
    for (const auto& d : device_table)
        if (code == d.code) return &d;
    return nullptr;
}

// ---- Output choice.

void report_std_setup(Session& s) {
    // The three lists are parallel and share one index, so they are cleared and filled together.
    // Clearing first keeps repeated calls from adding the devices again.
    s.report.std_type.clear();
    s.report.std_dev.clear();
    s.report.std_image.clear();
    for (const auto& d : report_devices()) {
        if (!d.standard) continue;
        s.report.std_type.push_back(d.name);
        s.report.std_dev.push_back(d.code);
        s.report.std_image.push_back(d.image);
    }
    s.report.std_top = static_cast<int>(s.report.std_dev.size());
}

// Entries are 23 characters wide, 15 for the name and 8 for the code. The second entry thus starts
// at 23, with its name in 23 to 37 and its code in 38 to 45. A blank entry ends the list, and
// whatever follows it is ignored.
std::vector<std::pair<std::string, std::string>> parse_device_list(const std::string& list) {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t at = 0; at < text::length(list); at += 23) {
        std::string entry = text::substr(list, at, 23);
        if (text::trim(entry).empty()) break;
        out.emplace_back(text::trim(text::left(entry, 15)), text::trim(text::substr(entry, 15, 8)));
    }
    return out;
}

// The first source with an entry wins outright: the user's list, then the system's, then the
// built-in devices with the installed printers. The sources are not merged. All the session's
// output lists are rebuilt, so index numbers taken before the call may mean another device
// afterwards.
int app_get_report_types(Session& s) {
    report_std_setup(s);
    auto list = parse_device_list(user_device_list(s));
    if (list.empty()) list = parse_device_list(system_device_list(s));
    if (list.empty()) {
        for (const auto& d : report_devices())
            if (d.standard) list.emplace_back(d.name, d.code);
        auto& e = report_engine(s);
        // The printer hook is optional. A printer's name doubles as its code; with 2 printers
        // after the 13 standard devices, they get the numbers 14 and 15.
        if (e.delivery.installed_printers)
            for (const auto& p : e.delivery.installed_printers()) list.emplace_back(p, p);
    }
    s.report.types.clear();
    s.report.device.clear();
    for (auto& [name, code] : list) {
        s.report.types.push_back(name);
        s.report.device.push_back(code);
    }
    s.report.device_top = static_cast<int>(s.report.types.size());
    return s.report.device_top;
}

std::string report_device_code(const Session& s, int n) {
    // Output numbers start at 1 and the vector at 0, so n = 1 reads element 0. Numbers outside the
    // list, 0 included, give an empty string instead of an error.
    return n >= 1 && n <= static_cast<int>(s.report.device.size()) ? s.report.device[static_cast<size_t>(n - 1)]
                                                                    : std::string();
}

std::string report_type_name(const Session& s, int n) {
    return n >= 1 && n <= static_cast<int>(s.report.types.size()) ? s.report.types[static_cast<size_t>(n - 1)]
                                                                   : std::string();
}

// ---- The devices.

bool ReportDelivery::deliver(Session& s, const ReportRun& run, int index) {
    // A run may arrive before a selector has loaded the list, so it is built here on demand.
    if (s.report.device.empty()) app_get_report_types(s);
    const std::string name = report_type_name(s, index);
    const std::string code = text::upper(report_device_code(s, index));
    if (index < 1 || text::trim(name).empty()) {
        s.message_box("Please click on the down arrow to the right of the output type to select from the list.  ",
                      "Invalid output type", forms::Icon::Exclamation);
        return false;
    }
    // A known code calls its row's method through the member pointer. Any other code is treated as
    // an installed printer and printed to by its listed name.
    if (const ReportDevice* d = find_report_device(code)) return (this->*d->send)(s, run);
    return print_to(s, run, name);
}

// The session is const, so the list is not loaded here: before app_get_report_types() has run, the
// name is empty and the answer is false.
bool report_paged_device(const Session& s, int index) {
    const std::string name = report_type_name(s, index);
    if (index < 1 || text::trim(name).empty()) return false;
    const std::string code = text::upper(report_device_code(s, index));
    const ReportDevice* d = find_report_device(code);
    if (!d) return true;  // an installed printer
    // These codes must match the branches of deliver_pages(). A code added here without a branch
    // there would be sent to a printer under its list name.
    for (const char* paged : {device::view_pdf, device::print, device::user, device::select, device::email_pdf,
                              device::file_pdf})
        if (code == paged) return true;
    return false;
}

// Callers should pass an index that report_paged_device() accepts, because a code without a branch
// falls through to the last line and is used as a printer name.
bool ReportDelivery::deliver_pages(Session& s, output::TextPages& pages, int index) {
    const std::string code = text::upper(report_device_code(s, index));
    if (code == device::view_pdf) return view_pdf(s, pages);
    if (code == device::print || code == device::user) return print_to(s, pages, {});
    if (code == device::select) return print_select(s, pages);
    if (code == device::email_pdf) return email_pdf(s, pages);
    if (code == device::file_pdf) return file_pdf(s, pages);
    return print_to(s, pages, report_type_name(s, index));
}

bool ReportDelivery::view_text(Session& s, const ReportRun& run) {
    return s.open(std::make_unique<app_report_view>(run)) != nullptr;
}

bool ReportDelivery::view_pdf(Session& s, const ReportRun& run) {
    // RunPages presents the run as pages, so a report run and ready-made pages share one
    // implementation. It lives until this call returns.
    RunPages pages(run);
    return view_pdf(s, pages);
}

bool ReportDelivery::view_pdf(Session& s, output::TextPages& pages) {
    // A built-in viewer is preferred. Without one, the PDF is written to the temporary folder and
    // opened from there, and only if writing succeeded. With neither hook the user gets the
    // message.
    if (pdf_view) return pdf_view(pages);
    if (!pdf_file) return unavailable(s, current_name(s, "View (PDF)"));
    std::string path = temp_file(s, pages.title, ".pdf");
    return pdf_file(pages, path) && s.ui().shell_open(path);
}

bool ReportDelivery::view_html(Session& s, const ReportRun& run) {
    std::string path = temp_file(s, run.title, ".html");
    // A failed write leaves by exception, so shell_open() is not reached with a missing file.
    write_file(path, report_html(run));
    return s.ui().shell_open(path);
}

bool ReportDelivery::print_default(Session& s, const ReportRun& run) { return print_to(s, run, {}); }

bool ReportDelivery::print_select(Session& s, const ReportRun& run) {
    RunPages pages(run);
    return print_select(s, pages);
}

bool ReportDelivery::print_select(Session& s, output::TextPages& pages) {
    // The hook is tested before the dialog, so the user is not asked for a printer that could not
    // be used. Cancelling the dialog returns false without a message.
    if (!print) return unavailable(s, current_name(s, "Select Printer"));
    std::string printer = s.ui().choose_printer({});
    if (printer.empty()) return false;
    return print(pages, printer);
}

bool ReportDelivery::print_to(Session& s, const ReportRun& run, const std::string& printer) {
    RunPages pages(run);
    return print_to(s, pages, printer);
}

bool ReportDelivery::print_to(Session& s, output::TextPages& pages, const std::string& printer) {
    // The printer's name, or "Print" when it is empty, appears in the message only if the current
    // output has no name of its own.
    if (!print) return unavailable(s, current_name(s, printer.empty() ? "Print" : printer));
    return print(pages, printer);
}

bool ReportDelivery::email_pdf(Session& s, const ReportRun& run) {
    RunPages pages(run);
    return email_pdf(s, pages);
}

bool ReportDelivery::email_pdf(Session& s, output::TextPages& pages) {
    // Both hooks are needed, one to make the attachment and one to send it.
    if (!email || !pdf_file) return unavailable(s, current_name(s, "Email (PDF)"));
    // The attachment's path is fixed in the message first and then used as the target of
    // pdf_file(), so the file written and the file sent are the same. If the PDF fails, nothing is
    // sent.
    EmailMessage m{s.report.email, pages.title, 'P', s.report.info, {}, temp_file(s, pages.title, ".pdf")};
    if (!pdf_file(pages, m.attachment)) return false;
    return email(m);
}

bool ReportDelivery::email_html(Session& s, const ReportRun& run) {
    if (!email) return unavailable(s, current_name(s, "Email (HTML)"));
    // The report travels as the message body and the attachment stays empty, the reverse of the
    // PDF mail.
    return email(EmailMessage{s.report.email, run.title, 'H', s.report.info, report_html(run), {}});
}

bool ReportDelivery::file_pdf(Session& s, const ReportRun& run) {
    RunPages pages(run);
    return file_pdf(s, pages);
}

bool ReportDelivery::file_pdf(Session& s, output::TextPages& pages) {
    if (!pdf_file) return unavailable(s, current_name(s, "PDF File"));
    std::optional<std::string> path =
        choose_save_path(s, pdf_slot, s.report.folder_pdf, pages.title, ".pdf", "PDF files (*.pdf)");
    // A cancelled dialog gives no path, and the PDF is then not made.
    return path && pdf_file(pages, *path);
}

bool ReportDelivery::file_html(Session& s, const ReportRun& run) {
    return save_text_as(s, html_slot, s.report.folder_html, run.title, ".html", "HTML files (*.html *.htm)",
                        [&] { return report_html(run); });
}

bool ReportDelivery::file_text(Session& s, const ReportRun& run) {
    return save_text_as(s, text_slot, s.report.folder_text, run.title, ".txt", "Text files (*.txt)",
                        [&] { return report_text(run); });
}

bool ReportDelivery::file_csv(Session& s, const ReportRun& run) {
    return save_text_as(s, csv_slot, s.report.folder_csv, run.title, ".csv", "CSV files (*.csv)",
                        [&] { return report_csv(s, run); });
}

bool ReportDelivery::spreadsheet(Session& s, const ReportRun& run) {
    if (!xlsx_file) return unavailable(s, current_name(s, "Spreadsheet"));
    SheetFormats formats;
    // The formats are passed to report_sheet() by pointer, so this call must come before
    // xlsx_file() uses them together with the sheet.
    output::Sheet sheet = report_sheet(run, &formats);
    std::string path = temp_file(s, run.title, ".xlsx");
    return xlsx_file(sheet, formats, path) && s.ui().shell_open(path);
}

bool ReportDelivery::clipboard(Session& s, const ReportRun& run) {
    // Pages are joined without a separator, and each line ends in CR LF: two pages of 3 lines give
    // 6 lines. A run without lines still replaces the clipboard text, with an empty one.
    std::string t;
    for (const auto& p : run.pages)
        for (const auto& l : p) t += l.text + "\r\n";
    s.ui().set_clipboard_text(t);
    return true;
}

}  // namespace acc::frame
