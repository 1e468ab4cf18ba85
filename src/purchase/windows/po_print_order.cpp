// The output of a purchase order: the route by device, the layout route and the text
// page (see po_print_order.h).
#include "purchase/windows/po_print_order.h"

#include <filesystem>
#include <optional>

#include "data/tables_pl_po.h"
#include "frame/layout/layout_output.h"
#include "frame/report/report_delivery.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_output_run.h"

namespace acc::purchase {

namespace fs = std::filesystem;
using forms::Icon;
using frame::Session;
namespace run = sales::output_run;

namespace {

constexpr const char* cannot_print = "Can not print";
constexpr const char* preview_title = "Preview Purchase Order";

// What the routes share for one output. The members are initialised in the order declared, so data
// must stay ahead of book, which is opened on it. The session and the document are held by
// reference and must outlive the run.
struct Run {
    Session& s;
    db::DataSession data;
    frame::Book book;
    const PoDocument& doc;
    run::Output out;
    bool view;
    bool previewed = false;  // a print that could not go out was shown in the preview instead
    // Only the exact mode "L" sends to the chosen device; any other text, "R" included, asks for a
    // view.
    Run(Session& session, const PoDocument& d, std::string_view mode)
        : s(session), data(session.environment()), book(session.book(data, "po_print_order")), doc(d),
          out(run::chosen_output(session)), view(mode != "L") {}
    void stop(const std::string& text, const std::string& title) { s.message_box(text, title, Icon::Stop); }
};

// The PDF e-mailed from the temp folder to the supplier; removed once sent.
bool email_pdf(Run& r, const std::string& layout, const frame::layout::RecordSource& src) {
    const std::string folder = r.s.program.reptemp_path;
    // The error code overloads keep a folder or file problem from throwing. A temp file that
    // cannot be deleted therefore does not change the answer, which is whether the mail was sent.
    std::error_code ec;
    fs::create_directories(folder, ec);
    Result<std::string> file = frame::file_in_folder(folder, po_pdf_email_name(r.doc.th));
    if (!file) {
        r.stop(file.reason() + ".  ", cannot_print);
        return false;
    }
    if (!run::succeeded(r.s, frame::layout::output_report_form_to_pdf(r.s, layout, src, *file)))
        return false;
    // The PDF has to exist until send_email returns, so the result is kept first and the file
    // removed after it, whether or not the mail went out.
    const bool sent = run::send_email(r.s, r.doc.ac.trimmed("ac_email"), "P" + r.doc.ac.text("ac_acode"),
                                            po_email_subject(r.doc.th), "POOP", "", *file);
    fs::remove(*file, ec);
    return sent;
}

bool layout_route(Run& r) {
    const PoSettings set = load_po_settings(r.book);
    // The one-off layout is copied and cleared before any step that can fail, so that it cannot
    // carry over to the next output.
    const std::string one_off = r.s.report.layout;
    r.s.report.layout.clear();
    // The choice is told whether the device makes a PDF, as the layout may differ for it.
    Result<std::string> layout = choose_po_layout(r.book, one_off, set, frame::is_pdf_device(r.out.device));
    if (!layout) {
        r.stop("No Purchase Order layouts available?  ", cannot_print);
        return false;
    }
    // Choosing gives a name only; this check stops the output before any device is used when that
    // layout is not there.
    if (!frame::layout::check_report(*layout)) {
        r.stop("Default purchase order layout could not be found?  ", cannot_print);
        return false;
    }
    const frame::layout::RecordSource src = po_record_source(r.book, r.doc);
    const std::string file_name = po_pdf_file_name(r.doc.th);
    const std::string& d = r.out.device;
    namespace dev = frame::device;
    // The view is tested ahead of the devices: with a printer chosen, mode "R" still ends in the
    // text preview.
    if (r.view || d == dev::view_text)
        return frame::layout::preview_report_text(r.s, *layout, src, preview_title, false, file_name).ok();
    if (d == dev::view_pdf)
        return run::succeeded(r.s, frame::layout::preview_report_pdf(r.s, *layout, src, preview_title));
    if (d == dev::file_pdf)
        return run::succeeded(
            r.s, frame::layout::output_report_form_to_pdf(r.s, *layout, src, text::trim(set.pdf_folder), true, file_name));
    if (d == dev::email_pdf) return email_pdf(r, *layout, src);
    // A print that cannot reach its printer is shown in the preview instead.
    if (d == dev::select)
        return run::printed(r.s, frame::layout::print_report_form_choose(r.s, *layout, src), *layout, src,
                            preview_title, file_name, &r.previewed);
    // The devices handled above have returned by now. Plain print passes an empty name, meaning
    // the current printer; what is left prints to the printer named in the output.
    const std::string printer = d == dev::print ? std::string() : text::trim(r.out.name);
    return run::printed(r.s, frame::layout::print_report_form(r.s, *layout, src, printer, 1), *layout, src,
                        preview_title, file_name, &r.previewed);
}

// Returns the merged HTML, or an empty text when none was made. What happens on delivery does not
// alter the returned text.
std::string html_route(Run& r, const std::string& given) {
    const PoSettings set = load_po_settings(r.book);
    const std::string one_off = text::trim(r.s.report.layout);
    r.s.report.layout.clear();
    // A one-off layout goes before the layout from the settings, and a template text handed in by
    // the caller is passed along with it.
    Result<std::string> tmpl = choose_po_template(r.book, one_off.empty() ? set.html_layout : one_off, given);
    if (!tmpl) {
        // Only a missing template is told here; any other reason ends the route with an empty text
        // and no message from this function.
        if (tmpl.reason() == frame::no_template) r.stop("No Purchase Order HTML layout found?  ", "Document output stopped");
        return {};
    }
    const std::string html = po_order_html(r.book, r.doc, set, *tmpl);
    // Index 0 means no output is chosen: the caller gets the HTML and nothing is sent or shown.
    if (html.empty() || r.out.index == 0) return html;
    const std::string& d = r.out.device;
    namespace dev = frame::device;
    const std::string subject = po_html_subject(r.doc.ac);
    const std::string email = r.doc.ac.trimmed("ac_email");
    // As on the layout route, a view goes before the device, so mode "R" opens the viewer even
    // when e-mail or file is chosen.
    if (r.view || d == dev::view_html) {
        r.s.open("app_view_html",
                 {Value(html), Value(email), Value("P"), Value(r.doc.ac.text("ac_acode")), Value(subject)});
    } else if (d == dev::email_html) {
        run::send_email(r.s, email, "P" + r.doc.ac.text("ac_acode"), subject, "POOH", "<br>" + html, "");
    } else if (d == dev::file_html) {
        run::save_html(r.s, html, text::trim(set.html_folder));
    } else if (d != dev::print && d != dev::clipboard) {
        // Print and clipboard are left out of this warning: nothing is delivered for them here,
        // and the caller receives the HTML below.
        r.s.message_box("No valid output selected for this document?  ", "Can not proceed with output",
                        Icon::Exclamation);
    }
    return html;
}

bool text_route(Run& r) {
    // The page goes through the text report engine, which cannot take it while another text report
    // is running.
    if (r.s.report.running) {
        r.stop(run::running_text(r.out, "You can select 'View (text)', 'View (HTML)', 'View (PDF)', 'Print', "
                                          "'Email', 'HTML File', or 'PDF File'.  "),
               "Report function not currently available");
        return false;
    }
    run::write_page(r.s, r.data, po_text_page(r.book, r.doc, load_po_settings(r.book)), "po_print_order");
    return true;
}

}  // namespace

bool po_print_order(Session& s, const PoDocument& doc, std::string_view mode, bool* previewed) {
    Run r(s, doc, mode);
    if (!r.out.valid()) {
        r.stop("No valid output type selected?  ", "Can not output document");
        return false;
    }
    // The device alone picks the route; the mode is looked at inside the layout and HTML routes.
    switch (frame::output_path(r.out.device)) {
        case frame::OutputPath::layout: {
            const bool out = layout_route(r);
            // previewed is written on this path only. On the others, and on the early return
            // above, it keeps the caller's value, so the caller should set it to false beforehand.
            if (previewed) *previewed = r.previewed;
            return out;
        }
        // An empty HTML text counts as not output.
        case frame::OutputPath::html: return !html_route(r, {}).empty();
        case frame::OutputPath::text: return text_route(r);
    }
    return false;
}

std::string po_print_order_html(Session& s, const PoDocument& doc, std::string_view mode, const std::string& tmpl) {
    // Unlike po_print_order, this neither checks the output nor asks for its route, so it can be
    // called just to obtain the HTML.
    Run r(s, doc, mode);
    return html_route(r, tmpl);
}

bool po_print_order(Session& s, std::string_view pcode, std::string_view mode, bool* previewed) {
    // The session and book used for loading stay open until the output is done, and the document,
    // declared after them, is destroyed first. The output itself works in a second session that
    // Run opens.
    db::DataSession data(s.environment());
    const frame::Book book = s.book(data, "po_print_order");
    Result<PoDocument> doc = load_po_document(book, pcode);
    if (!doc) {
        s.message_box(doc.reason() + ".  ", "Can not output document", Icon::Stop);
        return false;
    }
    return po_print_order(s, *doc, mode, previewed);
}

}  // namespace acc::purchase
