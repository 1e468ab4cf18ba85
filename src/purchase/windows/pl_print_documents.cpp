// The output of the documents to suppliers: the route by device, the layout, HTML and
// text routes of each (see pl_print_documents.h).
#include "purchase/windows/pl_print_documents.h"
#include "purchase/windows/pl_doc_routes.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "data/tables_pl_po.h"
#include "frame/layout/layout_output.h"
#include "frame/report/report_delivery.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_doc_output.h"
#include "sales/windows/sl_output_run.h"

namespace acc::purchase {

using forms::Icon;
using frame::Session;
namespace run = sales::output_run;
namespace dev = frame::device;

namespace doc_routes {

namespace {
constexpr const char* cannot_print = "Can not print";
constexpr const char* invalid_html = "No valid output selected for this document?  ";
}  // namespace

// Carries out the layout route for a document of either kind: chooses the layout, makes sure it
// can be found, then previews, files, mails or prints it by device. The result is false when a
// step was refused or failed.
bool layout_route(Run& r, const LayoutDoc& d, const frame::layout::RecordSource& src) {
    const bool pdf = frame::is_pdf_device(r.out.device);
    Result<std::string> layout =
        frame::choose_layout(r.book, d.type, text::trim(r.s.report.layout), pdf ? d.pdf_slot : d.print_slot);
    if (!layout) {
        r.stop(d.none, cannot_print);
        return false;
    }
    // Tested before any output starts, so a layout that can't be used gives the document's own
    // message and not a half-made preview or file.
    if (!frame::layout::check_report(*layout)) {
        r.stop(d.missing, cannot_print);
        return false;
    }
    const std::string& dv = r.out.device;
    // The view flag comes before the device, but the slot was already chosen by device: viewing
    // with a PDF device set shows the PDF layout as a text preview.
    if (r.view || dv == dev::view_text)
        return frame::layout::preview_report_text(r.s, *layout, src, d.title, false, d.file_name).ok();
    if (dv == dev::view_pdf) return run::succeeded(r.s, frame::layout::preview_report_pdf(r.s, *layout, src, d.title));
    // Here the folder and the file name are passed separately; the email branch below passes one
    // complete path.
    if (dv == dev::file_pdf)
        return run::succeeded(r.s,
                              frame::layout::output_report_form_to_pdf(r.s, *layout, src, d.pdf_folder, true, d.file_name));
    // The attachment is a working file in the program's temporary report folder, named from the
    // email stem after cleaning: it is written, mailed and then deleted.
    if (dv == dev::email_pdf) {
        const std::string folder = r.s.program.reptemp_path;
        // With an error_code the filesystem calls don't throw. The code isn't read, so a folder
        // that couldn't be made shows itself only through the steps that follow.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        Result<std::string> file = frame::file_in_folder(folder, frame::clean_file_part(d.email_stem) + ".pdf");
        if (!file) {
            r.stop(file.reason() + ".  ", cannot_print);
            return false;
        }
        // Mail is tried only when the PDF was written.
        if (!run::succeeded(r.s, frame::layout::output_report_form_to_pdf(r.s, *layout, src, *file))) return false;
        // The outcome is kept in a variable because the file has to be removed after the sending,
        // whether or not that succeeded.
        const bool sent = run::send_email(r.s, d.email_to, d.account, d.subject, d.kind_code, "", *file);
        std::filesystem::remove(*file, ec);
        return sent;
    }
    if (dv == dev::select)
        return run::printed(r.s, frame::layout::print_report_form_choose(r.s, *layout, src), *layout, src, d.title,
                            d.file_name);
    // Every device not handled above ends up printing here. Only dev::user passes the printer name
    // held in the output; for the others the name is empty.
    const std::string printer = dv == dev::user ? text::trim(r.out.name) : std::string();
    return run::printed(r.s, frame::layout::print_report_form(r.s, *layout, src, printer, 1), *layout, src, d.title,
                        d.file_name);
}

// A layout named in the session's report settings takes the place of the document's own code, and
// blanks alone don't count as a name. The choice sees one_off through a view, so the string has to
// live until the call returns.
Result<std::string> route_template(Run& r, std::string_view code, std::string_view key, const std::string& given) {
    const std::string one_off = text::trim(r.s.report.layout);
    return frame::choose_html_template(r.book, one_off.empty() ? code : std::string_view(one_off), key, given, true);
}

// Finds the template, has `merge` fill it, and shows, mails or saves the text by device. An empty
// result means that there was no template or the merge gave nothing. Once merged, the text is
// returned whichever branch ran, so it tells nothing about whether the mail or the file succeeded.
std::string html_route(Run& r, const HtmlDoc& d, const std::string& given,
                       const std::function<std::string(const std::string&)>& merge) {
    Result<std::string> tmpl = route_template(r, d.code, d.key, given);
    if (!tmpl) {
        // A missing template gives the document's own message; any other reason is reported as an
        // empty layout.
        if (tmpl.reason() == frame::no_template) r.stop(d.none, "Document output stopped");
        else r.stop("The HTML layout found for this document is empty?  ", "Output stopped");
        return {};
    }
    const std::string html = merge(*tmpl);
    // With output index 0 the caller gets the merged text and nothing is shown, mailed or saved,
    // even when the view flag is set.
    if (html.empty() || r.out.index == 0) return html;
    const std::string& dv = r.out.device;
    if (r.view || dv == dev::view_html) {
        r.s.open("app_view_html", {Value(html), Value(d.email_to), Value("P"), Value(d.acode), Value(d.subject)});
    } else if (dv == dev::email_html) {
        // The account goes to the mail as one string, "P" and the internal code, where the viewer
        // above takes the two apart.
        run::send_email(r.s, d.email_to, "P" + d.acode, d.subject, d.kind_code, "<br>" + html, "");
    } else if (dv == dev::file_html) {
        run::save_html(r.s, html, d.folder);
    } else {
        r.stop(invalid_html, "Can not proceed with output", Icon::Exclamation);
    }
    return html;
}

// While a report is marked as running, no page is written: the user gets a message built from the
// output and `choices`, and the result is false.
bool text_route(Run& r, const frame::TextPage& page, const char* choices, const char* owner) {
    if (r.s.report.running) {
        r.stop(run::running_text(r.out, choices), run::running_title);
        return false;
    }
    run::write_page(r.s, r.data, page, owner);
    return true;
}

}  // namespace doc_routes

namespace {

using namespace doc_routes;

// ---- Remittance advices.

constexpr const char* remittance_owner = "pl_print_remittance";

// The values fill LayoutDoc by position and most of them are strings, so two in the wrong order
// would still compile. Keep the order of the struct's fields.
LayoutDoc remittance_layout(const RemittanceDocument& doc, const PlDocSettings& set) {
    return {"PLR",
            set.remittance_print,
            set.remittance_pdf,
            "No Remittance Advice layouts available?  ",
            "Default remittance advice layout not found?  ",
            "Preview Remittance Advice",
            frame::clean_file_part("Remittance Advice " + doc.ra.trimmed(data::pl_ra::ra_rcode)),
            set.remittance_pdf_folder,
            remittance_pdf_stem(doc),
            doc.ac.trimmed("ac_email"),
            "P" + doc.ac.text("ac_acode"),
            remittance_email_subject(doc),
            "PLRP"};
}

// Takes the loaded advice for the subject, address and account only; the body is merged from the
// book again, by the advice's code.
std::string remittance_html_route(Run& r, const RemittanceDocument& doc, const std::string& given) {
    const PlDocSettings set = read_pl_doc_settings(r.book);
    const HtmlDoc d{"PLRH",
                    set.remittance_html_code(),
                    "No Remittance Advice HTML layout found?  ",
                    remittance_html_subject(doc),
                    doc.ac.trimmed("ac_email"),
                    doc.ac.text("ac_acode"),
                    "PLRH",
                    set.remittance_html_folder};
    const std::string rcode = doc.ra.text(data::pl_ra::ra_rcode);
    // Capturing by reference is enough because html_route calls the merge before it returns. A
    // failed merge becomes an empty string, which html_route hands back without a message or any
    // output.
    return html_route(r, d, given, [&](const std::string& t) {
        Result<std::string> html = remittance_html(r.book, rcode, t);
        return html ? *html : std::string();
    });
}

// The layout reads the advice with every field of its lines, the HTML route without them
// (writing them as it reads them).
std::optional<RemittanceDocument> load_advice(Run& r, std::string_view rcode, bool lines) {
    // On failure the message has already been shown, so callers only need to return. The reason is
    // displayed as it comes, while load_document adds the full stop and spaces to its own.
    Result<RemittanceDocument> doc = load_remittance(r.book, rcode, lines);
    if (!doc) {
        r.stop(doc.reason(), "Can not output document");
        return std::nullopt;
    }
    return std::move(*doc);
}

// ---- Debit notes and purchase invoices.

constexpr const char* debit_owner = "pl_print_debit";
constexpr const char* debit_choices =
    "You can select 'View (text)', 'View (HTML)', 'View (PDF)', 'Print', 'Email', 'HTML File' or 'PDF File'.  ";

// The layout reads every field of the lines, the invoice's text route those it shows, the
// debit note's HTML route the header (writing the lines as it reads them).
std::optional<SentDocument> load_document(Run& r, std::string_view tcode, SentRead read) {
    // `read` sets how much of the document is fetched. A caller that goes on to a route needing
    // more must ask for it here.
    Result<SentDocument> doc = load_pl_document(r.book, tcode, read);
    if (!doc) {
        r.stop(doc.reason() + ".  ", "Can not output document");
        return std::nullopt;
    }
    return std::move(*doc);
}

// Works like the remittance's HTML route: the header gives subject and address, and the merge
// reads the note again by its transaction code.
std::string debit_html_route(Run& r, const SentDocument& doc, const std::string& given) {
    const PlDocSettings set = read_pl_doc_settings(r.book);
    const HtmlDoc d{"PLDH",
                    set.debit_html_code(),
                    "No Debit Note HTML layout found?  ",
                    debit_html_subject(doc),
                    doc.ac.trimmed("ac_email"),
                    doc.ac.text("ac_acode"),
                    "PLDH",
                    {}};
    const std::string tcode = doc.th.text(data::pl_th::th_tcode);
    return html_route(r, d, given, [&](const std::string& t) {
        Result<std::string> html = debit_html(r.book, tcode, t);
        return html ? *html : std::string();
    });
}

}  // namespace

// Sends a debit note by the route that belongs to the chosen device. The output is tested first,
// so that without a valid one nothing is read from the book.
bool pl_print_debit(Session& s, std::string_view tcode, std::string_view click) {
    Run r(s, click, debit_owner);
    if (!r.out.valid()) {
        r.stop(run::no_output_text, run::no_output_title);
        return false;
    }
    const frame::OutputPath path = frame::output_path(r.out.device);
    // Read before the routes part, because the text page and the layout both use the settings; the
    // HTML route reads them again for itself.
    const PlDocSettings set = read_pl_doc_settings(r.book);
    if (path == frame::OutputPath::text) {
        // The page is laid out as the note is read.
        Result<frame::TextPage> page = debit_text_page(r.book, tcode, set);
        if (!page) {
            r.stop(page.reason() + ".  ", "Can not output document");
            return false;
        }
        // The text route returns here, before load_document, so the note isn't loaded a second
        // time.
        return text_route(r, *page, debit_choices, debit_owner);
    }
    std::optional<SentDocument> doc =
        load_document(r, tcode, path == frame::OutputPath::layout ? SentRead::whole : SentRead::header);
    if (!doc) return false;
    switch (path) {
        case frame::OutputPath::layout: {
            const std::string ref = doc->th.trimmed(data::pl_th::th_ref);
            const LayoutDoc d{"PLD",
                              set.debit_print,
                              set.debit_pdf,
                              "No Debit Note layouts available?  ",
                              "Default debit note layout not found?  ",
                              "Preview " + s.company().app_pl + " Debit Note",
                              frame::clean_file_part("DebitNote" + ref),
                              {},  // the company's documents folder
                              debit_pdf_stem(*doc),
                              doc->ac.trimmed("ac_email"),
                              "P" + doc->ac.text("ac_acode"),
                              debit_email_subject(*doc),
                              "PLDP"};
            // The document and the settings stay in this function until layout_route returns, so
            // the record source can be used during the whole output.
            return layout_route(r, d, debit_record_source(r.book, *doc, set));
        }
        // Success here means that some HTML was merged.
        case frame::OutputPath::html: return !debit_html_route(r, *doc, {}).empty();
        case frame::OutputPath::text: break;  // above
    }
    return false;
}

// Gives the caller the merged HTML itself, with `tmpl` passed on to the choice of template. Unlike
// pl_print_debit it doesn't test whether the output is valid; html_route still acts on the device
// when the output index isn't 0.
std::string pl_print_debit_html(Session& s, std::string_view tcode, std::string_view click, const std::string& tmpl) {
    Run r(s, click, debit_owner);
    std::optional<SentDocument> doc = load_document(r, tcode, SentRead::header);
    if (!doc) return {};
    return debit_html_route(r, *doc, tmpl);
}

// An invoice has the text route only: the output must be valid, but its device isn't used here to
// choose between routes.
bool pl_print_invoice(Session& s, std::string_view tcode, std::string_view click) {
    Run r(s, click, "pl_print_invoice");
    if (!r.out.valid()) {
        r.stop(run::no_output_text, run::no_output_title);
        return false;
    }
    std::optional<SentDocument> doc = load_document(r, tcode, SentRead::shown_without_items);
    if (!doc) return false;
    return text_route(r, invoice_text_page(r.book, *doc), debit_choices, "pl_print_invoice");
}

namespace {
}  // namespace

// Follows the same steps as pl_print_debit, except that the text page also takes the program's
// date and the settings are read only by the routes that need them.
bool pl_print_remittance(Session& s, std::string_view rcode, std::string_view click) {
    Run r(s, click, remittance_owner);
    if (!r.out.valid()) {
        r.stop(run::no_output_text, run::no_output_title);
        return false;
    }
    // The layout reads every field of the transactions paid, the other routes those they show.
    const frame::OutputPath path = frame::output_path(r.out.device);
    if (path == frame::OutputPath::text) {
        // The page is laid out as the advice is read.
        Result<frame::TextPage> page = remittance_text_page(r.book, rcode, s.program.date);
        if (!page) {
            r.stop(page.reason(), "Can not output document");
            return false;
        }
        return text_route(r, *page,
                          "You can select 'View (text)', 'View (HTML)', 'View (PDF)', 'Print', 'Email', or 'PDF "
                          "File', or 'HTML File'.  ",
                          remittance_owner);
    }
    // True only for the layout, which needs every field of the lines; the HTML merge reads the
    // lines for itself.
    std::optional<RemittanceDocument> doc = load_advice(r, rcode, path == frame::OutputPath::layout);
    if (!doc) return false;
    switch (path) {
        case frame::OutputPath::layout:
            return layout_route(r, remittance_layout(*doc, read_pl_doc_settings(r.book)),
                                remittance_record_source(r.book, *doc));
        case frame::OutputPath::html: return !remittance_html_route(r, *doc, {}).empty();
        case frame::OutputPath::text: break;  // above
    }
    return false;
}

// The counterpart of pl_print_debit_html: the advice is loaded without its lines, and an empty
// string means that it couldn't be loaded, had no template or merged to nothing.
std::string pl_print_remittance_html(Session& s, std::string_view rcode, std::string_view click,
                                     const std::string& tmpl) {
    Run r(s, click, remittance_owner);
    std::optional<RemittanceDocument> doc = load_advice(r, rcode, false);
    if (!doc) return {};
    return remittance_html_route(r, *doc, tmpl);
}

}  // namespace acc::purchase
