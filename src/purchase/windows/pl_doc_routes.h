// The routes every document to a supplier takes (the remittance advice, the debit note,
// the stock delivery note): the report layout by its precedence to its devices, the HTML
// template to the viewer, e-mail or a file, and the text page through the text report
// engine, refused while a text report runs. Each says why it did not output, and none
// writes a table.
//
//   doc_routes::Run r(s, click, "sc_print_delivery");
//   doc_routes::layout_route(r, {"SCD", print_slot, pdf_slot, ...}, source);
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/layout/layout_fill.h"
#include "frame/report/doc_output.h"
#include "frame/session.h"
#include "platform/db/session.h"
#include "sales/windows/sl_output_run.h"

namespace acc::purchase::doc_routes {

using forms::Icon;
using frame::Result;
using frame::Session;
namespace run = sales::output_run;

// One output of a supplier document: the session, its own data session and book, the
// chosen output and whether it goes to the screen ("R").
struct Run {
    Session& s;
    db::DataSession data;
    frame::Book book;
    run::Output out;
    bool view;
    Run(Session& session, std::string_view click, const char* owner)
        : s(session), data(session.environment()), book(session.book(data, owner)), out(run::chosen_output(session)),
          view(click != "L") {}
    void stop(const std::string& text, const std::string& title, Icon icon = Icon::Stop) {
        s.message_box(text, title, icon);
    }
};

// What a layout route needs of its document.
struct LayoutDoc {
    const char* type;         // "PLR"
    int print_slot, pdf_slot;  // layout code numbers
    const char* none;          // no layout at all
    const char* missing;       // the file is not there
    std::string title;         // preview title
    std::string file_name;     // a saved PDF's offered name
    std::string pdf_folder;    // where a saved PDF starts
    std::string email_stem;    // the e-mailed PDF's name without ".pdf"
    std::string email_to, account, subject, kind_code;
};

// What an HTML route needs of its document.
struct HtmlDoc {
    const char* key;        // "PLRH"
    std::string code;       // the settings' template code
    const char* none;       // no template
    std::string subject;    // viewer and e-mail
    std::string email_to, acode, kind_code;
    std::string folder;     // where a saved file starts
};

// The layout route: the one-off code (`report_layout`, left as it is), else the slot of
// the device's kind, else the first layout of the type; previews for "R".
bool layout_route(Run& r, const LayoutDoc& d, const frame::layout::RecordSource& src);
// The template of an HTML route: `given` when not empty, else the one-off code's or
// `code`'s of the key `key`, else the key's first; refused as choose_html_template.
Result<std::string> route_template(Run& r, std::string_view code, std::string_view key, const std::string& given);
// The HTML route: the template merged by `merge`; the merged HTML (empty when none).
std::string html_route(Run& r, const HtmlDoc& d, const std::string& given,
                       const std::function<std::string(const std::string&)>& merge);
// The text route: the page to the chosen output unless a text report runs.
bool text_route(Run& r, const frame::TextPage& page, const char* choices, const char* owner);

}  // namespace acc::purchase::doc_routes
