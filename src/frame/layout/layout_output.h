// The document output operations callers use with a layout: `check_report`, the previews
// (`preview_report_text` in the preview window, `preview_report_pdf` in the PDF viewer),
// `output_report_form_to_pdf` and the printing (the default printer, a printer by name, the
// printer the user picks). A layout is named by its path without extension (the file is
// that path + ".json"); it is filled from a record source by the layout engine and drawn by
// the devices the program plugs in (`plug_layout_devices`, as app/main.cpp does with the
// Qt front end's `write_drawn_pdf` and `print_drawn`).
#pragma once

#include <functional>
#include <string>

#include "frame/layout/layout_fill.h"
#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/output/printer.h"
#include "platform/output/result.h"

namespace acc::forms {
class Registry;
}

namespace acc::frame {
class Session;
}

namespace acc::frame::layout {

class app_report_preview;

using LayoutPdfWriter =
    std::function<output::OutputResult(const output::DrawnDocument& doc, const std::string& path)>;
// Prints on the job's printer: the default printer, a printer by name, or a PDF file
// through the print path; the job's copies.
using LayoutPrinter =
    std::function<output::OutputResult(const output::DrawnDocument& doc, const output::PrintJob& job)>;

// The devices that draw filled layouts.
struct LayoutDevices {
    LayoutPdfWriter write_pdf;
    LayoutPrinter print = {};  // none: printing is refused
};

void plug_layout_devices(Session& s, LayoutDevices devices);

// Where the open company's documents find their pictures: the logo of its general
// settings; its layouts and documents folders and the image folder of every kind of
// attachment (`ac_st` is opened when needed); the image folder of `kind` ("S" sales
// transactions, attachments.h) for the document's attached images.
ImageFiles company_image_files(Ctx c, std::string_view kind = "S");

// The layout file of a layout path.
std::string layout_file(const std::string& layout);

// True when the layout file exists and reads as a layout.
bool check_report(const std::string& layout);

// The reason given when the user cancelled a dialog.
inline constexpr const char* cancelled = "cancelled";

// Every operation below is refused (with the reason) when the layout cannot be read or the
// device it needs is not plugged in; a refusal outputs nothing. A source whose pictures
// name no folders takes the company's logo, its layouts and documents folders, and
// attached images from the documents folder.

// Fills the layout and shows it in the preview window under the title, first page in view.
// With `wait` (statements and label sheets, shown one after another) the window is modal
// and the call returns when the user has closed it (then with no window); else it answers
// the open window.
// `file_name` is the name its PDF button offers (see save_document_pdf).
Result<app_report_preview*> preview_report_text(Session& s, const std::string& layout, const RecordSource& src,
                                                const std::string& title, bool wait = false,
                                                const std::string& file_name = {});

// Fills the layout, writes it as a PDF in the temp folder under the title and opens that
// with the workstation's PDF viewer; answers the file. When no viewer can be started the
// user is told so and offered the preview window or a place to save the PDF (the temp
// file is removed); refused then, `cancelled` once the user has chosen.
Result<std::string> preview_report_pdf(Session& s, const std::string& layout, const RecordSource& src,
                                       const std::string& title);
inline constexpr const char* no_pdf_viewer_title = "No PDF viewer";
inline constexpr const char* no_pdf_viewer_text =
    "No program to show PDF files could be started on this workstation.\r\r"
    "Yes: show the document in the preview window (it can be printed or saved as a PDF from there).\r"
    "No: save the PDF where you choose.  ";

// Fills the layout and writes it as a PDF. With `ask` the user picks the file, starting in
// `path` (a folder; when empty the company's documents folder) under `file_name` (the
// document's name; when empty the layout's title, else "document.pdf"); else `path` is
// the file; an empty path also asks. Refused when the user cancels or the file cannot be
// written; the PDF exists when it answers true.
Result<std::string> output_report_form_to_pdf(Session& s, const std::string& layout,
                                              const RecordSource& src, const std::string& path = {},
                                              bool ask = false, const std::string& file_name = {});

// Fills the layout and prints it `copies` times: on the default printer when `printer` is
// empty, else on the printer of that name. A printer that is not set up on this
// workstation (and a workstation without a default printer) is refused with its name,
// nothing printed elsewhere. No copies print nothing, answered true.
Result<bool> print_report_form(Session& s, const std::string& layout, const RecordSource& src,
                               const std::string& printer = {}, int copies = 1);

// Fills the layout and prints it once on the printer the user picks in the printer dialog;
// answers that printer. Cancelling the dialog is refused (`cancelled`), nothing printed.
Result<std::string> print_report_form_choose(Session& s, const std::string& layout, const RecordSource& src);

// ---- A filled document through the plugged devices (the operations above and the
// preview window's Print and PDF buttons).

// Printed as the job says; `job.copies` below 1 prints nothing.
Result<bool> print_document(Session& s, const FilledDocument& doc, const output::PrintJob& job);
// Printed once on the printer the user picks; answers it, or refused `cancelled`.
Result<std::string> print_document_choose(Session& s, const FilledDocument& doc);
// Written as a PDF: asked (see output_report_form_to_pdf) or to the file given.
Result<std::string> save_document_pdf(Session& s, const FilledDocument& doc, const std::string& path, bool ask,
                                      const std::string& file_name = {});

// Registers the preview window `app_report_preview`.
void register_layout_windows(forms::Registry& r);

}  // namespace acc::frame::layout
