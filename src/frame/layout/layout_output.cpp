// The document output operations over layouts: the layout read and filled, then handed to
// the plugged PDF maker or printer, or shown in the preview window.
#include "frame/layout/layout_output.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "frame/layout/layout_preview.h"
#include "frame/procs/attachments.h"
#include "frame/report/report_internal.h"
#include "frame/session.h"
#include "platform/forms/registry.h"
#include "platform/forms/ui_services.h"

namespace acc::frame::layout {

namespace {

// A source that names no picture folders gets the company's logo, its layouts and
// documents folders, and the documents folder for attached images.
RecordSource with_company_pictures(const Session& s, const RecordSource& src) {
    // Folders decide for all three fields: a source that lists its own folders passes through
    // untouched, even with an empty logo or item folder.
    if (!src.images.folders.empty()) return src;
    RecordSource out = src;
    const CompanyContext& co = s.company();
    if (out.images.logo.empty()) out.images.logo = co.app_logo_f;
    // The order counts. A relative picture file is taken in the first folder, so the layouts
    // folder has to come before the documents folder.
    out.images.folders = {co.app_layout_path, co.app_document_path};
    if (out.images.item_folder.empty()) out.images.item_folder = co.app_document_path;
    return out;
}

// The layout read and filled from the source.
Result<FilledDocument> filled(const Session& s, const std::string& layout, const RecordSource& src) {
    // The layout is read before the source is copied and completed, so an unreadable layout is
    // refused with the loader's reason and nothing is filled. The caller's source is left as it
    // was, because the pictures are completed in a copy.
    Result<Layout> l = load_layout(layout_file(layout));
    if (!l) return Result<FilledDocument>::refused(l.reason());
    return fill_layout(*l, with_company_pictures(s, src));
}

// Two things can be absent: the device set, until plug_layout_devices has run, and the function
// inside it. Calling an empty std::function throws, so both are tested here before any device is
// called.
bool has_pdf_maker(const Session& s) { return s.report.layout_devices && s.report.layout_devices->write_pdf; }
bool has_printer(const Session& s) { return s.report.layout_devices && s.report.layout_devices->print; }
constexpr const char* no_pdf_maker = "no PDF maker available";
constexpr const char* no_printer = "no printer available";

}  // namespace

void plug_layout_devices(Session& s, LayoutDevices devices) {
    // The whole set is replaced. Plugging in a second set without a printer therefore also drops
    // the printer of the first.
    s.report.layout_devices = std::make_shared<LayoutDevices>(std::move(devices));
}

ImageFiles company_image_files(Ctx c, std::string_view kind) {
    const CompanyContext& co = c.app.company();
    ImageFiles f;
    f.logo = co.app_logo_f;
    f.folders = {co.app_layout_path, co.app_document_path};
    // A folder already in the list is not added again, so kinds that share a folder give one
    // entry. New folders go to the end, which keeps the layouts folder first for relative picture
    // files.
    for (const char* k : {"I", "S", "P", "N", "T", "O", "Q", "M", "G"}) {
        std::string folder = image_folder(c, k, true);
        if (std::find(f.folders.begin(), f.folders.end(), folder) == f.folders.end()) f.folders.push_back(folder);
    }
    f.item_folder = image_folder(c, kind);
    return f;
}

std::string layout_file(const std::string& layout) { return layout + ".json"; }

bool check_report(const std::string& layout) {
    // The name is tested first because an empty one would make the path ".json". The layout is
    // then read in full, so a file that exists but does not parse also answers false.
    return !layout.empty() && load_layout(layout_file(layout)).ok();
}

// ---- A filled document through the devices.

Result<bool> print_document(Session& s, const FilledDocument& doc, const output::PrintJob& job) {
    // The printer is checked before the copies, so a job of zero copies is still refused when no
    // printer is plugged in.
    if (!has_printer(s)) return Result<bool>::refused(no_printer);
    if (job.copies < 1) return true;
    output::OutputResult r = s.report.layout_devices->print(doc, job);
    if (!r) return Result<bool>::refused(r.error);
    return true;
}

Result<std::string> print_document_choose(Session& s, const FilledDocument& doc) {
    using R = Result<std::string>;
    if (!has_printer(s)) return R::refused(no_printer);
    std::string printer = s.ui().choose_printer({});
    // An empty name is how the dialog reports a cancel. It must not reach the job, which would
    // then ask for a named printer without a name.
    if (printer.empty()) return R::refused(cancelled);
    output::PrintJob job;
    job.target = output::PrintJob::Target::NamedPrinter;
    job.printer_name = printer;
    Result<bool> r = print_document(s, doc, job);
    if (!r) return R::refused(r.reason());
    return printer;
}

Result<std::string> save_document_pdf(Session& s, const FilledDocument& doc, const std::string& path, bool ask,
                                      const std::string& file_name) {
    using R = Result<std::string>;
    // Checked before the dialog, so that the user is not asked for a file that could not be
    // written anyway.
    if (!has_pdf_maker(s)) return R::refused(no_pdf_maker);
    std::string file = path;
    // The meaning of `path` depends on `ask`: with it, a folder to start in; without it, the file
    // itself. An empty path without `ask` also leads to the dialog, since there is nowhere to
    // write.
    if (ask || file.empty()) {
        // The dialog starts in the company's documents folder, under the document's name.
        const std::string folder = ask && !path.empty() ? path : s.company().app_document_path;
        std::string name = file_name;
        // The title is made fit for a file name here, while a name given by the caller is used as
        // it stands.
        if (name.empty()) name = doc.title.empty() ? "document" : report_detail::safe_file_name(doc.title);
        // "Invoice 12" becomes "Invoice 12.pdf"; a name that already ends in ".pdf" is not given a
        // second ending.
        if (!name.ends_with(".pdf")) name += ".pdf";
        file = s.ui().put_file("PDF files (*.pdf)", folder, name, "Save document as");
        if (file.empty()) return R::refused(cancelled);
    }
    output::OutputResult r = s.report.layout_devices->write_pdf(doc, file);
    if (!r) return R::refused(r.error);
    return file;
}

// ---- The operations over a layout.

Result<app_report_preview*> preview_report_text(Session& s, const std::string& layout, const RecordSource& src,
                                                const std::string& title, bool wait, const std::string& file_name) {
    using R = Result<app_report_preview*>;
    Result<FilledDocument> doc = filled(s, layout, src);
    if (!doc) return R::refused(doc.reason());
    // The window gets its own copy of the filled document, since a window opened without `wait`
    // outlives `doc`.
    auto window = std::make_unique<app_report_preview>(*doc, title, file_name);
    if (wait) {
        s.call(std::move(window));
        // Success without a window: callers that pass `wait` must not follow the pointer in the
        // result.
        return static_cast<app_report_preview*>(nullptr);
    }
    forms::Form* shown = s.open(std::move(window));
    if (!shown) return R::refused("the preview window did not open");
    return static_cast<app_report_preview*>(shown);
}

Result<std::string> preview_report_pdf(Session& s, const std::string& layout, const RecordSource& src,
                                       const std::string& title) {
    using R = Result<std::string>;
    Result<FilledDocument> doc = filled(s, layout, src);
    if (!doc) return R::refused(doc.reason());
    // With `ask` false the temp path is taken as the file itself, so no dialog comes up.
    Result<std::string> file = save_document_pdf(s, *doc, report_detail::temp_file(s, title, ".pdf"), false);
    if (!file) return file;
    // The temp file stays on disk here because the viewer still has to read it.
    if (s.ui().shell_open(*file)) return file;
    // No viewer: the file in the temp folder is of no use to the user.
    std::error_code ec;
    // The error_code overload does not throw. A file that cannot be deleted is ignored and the
    // user still gets the question below.
    std::filesystem::remove(*file, ec);
    const forms::Answer a = s.message_box(no_pdf_viewer_text, no_pdf_viewer_title, forms::Icon::Question,
                                          forms::Buttons::YesNoCancel, 1);
    if (a == forms::Answer::Yes) {
        // No file name is passed on, so the PDF button of this window offers a name made from the
        // document's title.
        auto window = std::make_unique<app_report_preview>(*doc, title);
        if (!s.open(std::move(window))) return R::refused("the preview window did not open");
    } else if (a == forms::Answer::No) {
        // The PDF is written again from the filled document, as the temp file is already gone. The
        // empty path makes the dialog start in the company's documents folder.
        Result<std::string> saved = save_document_pdf(s, *doc, {}, true);
        if (!saved) return saved;
    }
    // Reached after all three answers, also when the preview opened or the PDF was saved. The
    // reason `cancelled` tells the caller that the user has dealt with it and that no viewer holds
    // a file.
    return R::refused(cancelled);
}

Result<std::string> output_report_form_to_pdf(Session& s, const std::string& layout, const RecordSource& src,
                                              const std::string& path, bool ask, const std::string& file_name) {
    using R = Result<std::string>;
    Result<FilledDocument> doc = filled(s, layout, src);
    if (!doc) return R::refused(doc.reason());
    return save_document_pdf(s, *doc, path, ask, file_name);
}

Result<bool> print_report_form(Session& s, const std::string& layout, const RecordSource& src,
                               const std::string& printer, int copies) {
    Result<FilledDocument> doc = filled(s, layout, src);
    if (!doc) return Result<bool>::refused(doc.reason());
    output::PrintJob job;
    // An empty printer name selects the default printer; the job's name is then empty too and the
    // target alone decides.
    job.target = printer.empty() ? output::PrintJob::Target::DefaultPrinter : output::PrintJob::Target::NamedPrinter;
    job.printer_name = printer;
    // Zero or negative copies are settled in print_document, after the layout has been filled. An
    // unreadable layout is therefore refused even when nothing would be printed.
    job.copies = copies;
    return print_document(s, *doc, job);
}

Result<std::string> print_report_form_choose(Session& s, const std::string& layout, const RecordSource& src) {
    Result<FilledDocument> doc = filled(s, layout, src);
    if (!doc) return Result<std::string>::refused(doc.reason());
    return print_document_choose(s, *doc);
}

void register_layout_windows(forms::Registry& r) { r.register_form_class<app_report_preview>("app_report_preview"); }

}  // namespace acc::frame::layout
