// The output of the stock delivery note (see sc_print_delivery.h).
#include "purchase/windows/sc_print_delivery.h"

#include <optional>

#include "frame/session.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "purchase/windows/pl_doc_routes.h"
#include "stock/sc_delivery_doc.h"

namespace acc::purchase {

namespace routes = doc_routes;
using stock::DeliveryDocument;
using stock::DeliverySettings;
using stock::delivery_email_subject;
using stock::delivery_html_subject;
using stock::delivery_note_html;
using stock::delivery_note_text_page;
using stock::delivery_pdf_stem;
using stock::delivery_record_source;
using stock::load_delivery_document;
using stock::read_delivery_settings;

namespace {

constexpr const char* owner = "sc_print_delivery";

// The layout reads every field of the movements; the HTML route the header, writing the
// movements as it reads them.
std::optional<DeliveryDocument> load(routes::Run& r, std::string_view href, stock::DeliveryRead read) {
    // A failed read is reported here through r.stop, so callers only have to return when they get
    // nullopt.
    frame::Result<DeliveryDocument> doc = load_delivery_document(r.book, href, read);
    if (!doc) {
        r.stop(doc.reason(), "Can not output document");
        return std::nullopt;
    }
    // *doc is part of a local and not a local itself, so without the move the whole document would
    // be copied.
    return std::move(*doc);
}

std::string html_route(routes::Run& r, const DeliveryDocument& doc, const std::string& given) {
    const DeliverySettings set = read_delivery_settings(r.book);
    // The values are assigned by position, so their order has to follow the declaration of
    // HtmlDoc.
    const routes::HtmlDoc d{"SCDH",
                            set.html_code(),
                            "No Delivery Note HTML layout found?  ",
                            delivery_html_subject(doc),
                            doc.ac.trimmed("ac_email"),
                            doc.ac.text("ac_acode"),
                            "SCDH",
                            set.html_folder};
    const std::string href = doc.mh.text("mh_href");
    // The shared route calls back with the template to merge. A failed merge reaches it as an
    // empty string.
    return routes::html_route(r, d, given, [&](const std::string& t) {
        frame::Result<std::string> html = delivery_note_html(r.book, href, t);
        return html ? *html : std::string();
    });
}

}  // namespace

// Picks one of three routes by the device. The output is tested first, so nothing is read for a
// note that has nowhere to go. A false result covers an output that is not valid, a failed read
// and an HTML route that made nothing.
bool sc_print_delivery(frame::Session& s, std::string_view click, std::string_view href) {
    routes::Run r(s, click, owner);
    if (!r.out.valid()) {
        r.stop(routes::run::no_output_text, routes::run::no_output_title);
        return false;
    }
    const frame::OutputPath path = frame::output_path(r.out.device);
    // Text is handled ahead of the common load, because its page comes from a read of its own and
    // needs neither the document nor the settings. Every way through this branch returns.
    if (path == frame::OutputPath::text) {
        // The page is laid out as the note is read.
        frame::Result<frame::TextPage> page = delivery_note_text_page(r.book, href);
        if (!page) {
            r.stop(page.reason(), "Can not output document");
            return false;
        }
        return routes::text_route(r, *page,
                                  "You can select 'View (text)', 'View (HTML)', 'View (PDF)', 'Print', 'Email', "
                                  "'HTML File', or 'PDF File'.  ",
                                  owner);
    }
    std::optional<DeliveryDocument> doc =
        load(r, href, path == frame::OutputPath::layout ? stock::DeliveryRead::whole : stock::DeliveryRead::header);
    if (!doc) return false;
    const DeliverySettings set = read_delivery_settings(r.book);
    switch (path) {
        case frame::OutputPath::layout: {
            // As with HtmlDoc, position assigns the values: the print layout comes before the PDF
            // layout, and the preview title before the cleaned file part.
            const routes::LayoutDoc d{"SCD",
                                      set.print_layout,
                                      set.pdf_layout,
                                      "No Delivery Note (stock return) layouts available?  ",
                                      "Default delivery note layout could not be found?  ",
                                      "Preview " + s.company().app_sc + " Delivery Note",
                                      frame::clean_file_part("Delivery Note " + doc->mh.trimmed("mh_dref")),
                                      set.pdf_folder,
                                      delivery_pdf_stem(*doc),
                                      doc->ac.trimmed("ac_email"),
                                      "P" + doc->ac.text("ac_acode"),
                                      delivery_email_subject(*doc),
                                      "SCDP"};
            return routes::layout_route(r, d, delivery_record_source(r.book, *doc));
        }
        // The route hands back the merged HTML, so an empty string means that nothing was output.
        case frame::OutputPath::html: return !html_route(r, *doc, {}).empty();
        // Not reached, since the text path has returned by now; the case keeps every path named in
        // the switch.
        case frame::OutputPath::text: break;  // above
    }
    return false;
}

std::string sc_print_delivery_html(frame::Session& s, std::string_view click, std::string_view href,
                                   const std::string& tmpl) {
    // Goes to the HTML route without looking at the device. When the load fails the caller gets an
    // empty string, the reason having gone to r.stop.
    routes::Run r(s, click, owner);
    std::optional<DeliveryDocument> doc = load(r, href, stock::DeliveryRead::header);
    if (!doc) return {};
    return html_route(r, *doc, tmpl);
}

namespace {

// The procedure opened by name: outputs as it loads and never shows.
class sc_print_delivery_form : public frame::Window {
public:
    sc_print_delivery_form() : Window("sc_print_delivery") {}
    // Parameters count from 1: the click, then the header reference. A click that is not text is
    // taken as "R". Load returns false whether or not the note was output, so the result of
    // sc_print_delivery does not reach the caller this way.
    bool Load() override {
        const Value& click = param(1);
        // The string built here lives until the call has ended, which keeps the string_view
        // parameter valid throughout.
        sc_print_delivery(app(), click.kind() == Value::Kind::Text ? click.text() : std::string("R"),
                          text_of(param(2)));
        return false;
    }
};

}  // namespace

void register_delivery_note_output(forms::Registry& r) {
    // Callers open the procedure by this string, so changing it here would break every call by
    // name.
    r.register_form_class<sc_print_delivery_form>("sc_print_delivery");
}

}  // namespace acc::purchase
