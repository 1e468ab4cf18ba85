// The pieces every sales output shares (sl_print_document.cpp, sl_print_statement.cpp): the
// chosen output, one output run over its own data session, and the devices' steps — the
// layout's screen views, the PDF e-mailed from the temp folder, the two printers of the
// workstation, the HTML viewer, e-mail and file, the text page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/tables_sl.h"
#include "frame/layout/layout_output.h"
#include "frame/layout/layout_preview.h"
#include "frame/session.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"

namespace acc::sales::output_run {

using forms::Icon;
using frame::Session;

inline constexpr const char* no_output_text = "No valid output type selected?  ";
inline constexpr const char* no_output_title = "Can not output document";
inline constexpr const char* busy_text = "Sorry, only one document can be output at any one time.  ";
inline constexpr const char* busy_title = "Output abandoned";
inline constexpr const char* running_title = "Report function not currently available";
inline constexpr const char* cannot_print = "Can not print";
inline constexpr const char* save_html_title = "Save HTML file as....";

// The chosen output: its index, device code, display name and standard name.
struct Output {
    int index = 0;
    std::string device, name, std_name;
    bool valid() const { return index >= 1 && !text::trim(name).empty(); }
};
Output chosen_output(Session& s);

// One output run: the session, its data session and book over it, the document (a
// statement's run holds only the customer in `doc.ac`).
struct Run {
    Session& s;
    db::DataSession data;
    frame::Book book;
    SalesDocument doc;
    Output out;
    bool view;  // "R": on screen
    Run(Session& session, std::string_view click)
        : s(session), data(session.environment()), book(session.book(data, "sl_print_document")),
          out(chosen_output(session)), view(click != "L") {}

    void stop(const std::string& text, const std::string& title, Icon icon = Icon::Stop) {
        s.message_box(text, title, icon);
    }
    // The document, read; false (the user told) when it is not there.
    bool load(std::string_view tcode) {
        Result<SalesDocument> d = load_sales_document(book, tcode);
        if (!d) {
            stop(d.reason() + ".  ", no_output_title);
            return false;
        }
        doc = std::move(*d);
        return true;
    }
    std::string tcode() const { return doc.th.text(data::sl_th::th_tcode); }
    std::string email_to() const { return doc.ac.trimmed("ac_email"); }
    std::string account() const { return "S" + doc.ac.text("ac_acode"); }
    // The event line (and the first-output date) after a successful output.
    void noted(const std::string& line, bool set_idate) {
        Result<bool> r = note_document_output(book, tcode(), line, set_idate);
        if (!r) stop(r.reason() + ".  ", "Output not recorded", Icon::Exclamation);
    }
};

// The print copies refused (make_print_copies): the busy message, or the reason and the
// kind's failure line, shown once whether warnings are shown or not and kept in the
// warning log.
void copies_refused(Run& r, const std::string& reason, const std::string& failure);
// What a device refused, shown unless the user cancelled it.
bool succeeded(Run& r, const frame::Result<std::string>& res);
bool succeeded(Session& s, const frame::Result<std::string>& res);
// Sends a message through the e-mail device, recorded against the account.
bool send_email(Run& r, const std::string& subject, const std::string& kind_code, const std::string& html,
                const std::string& file);
// The same to an address, recorded against the account given (another ledger's document).
bool send_email(Session& s, const std::string& to, const std::string& account, const std::string& subject,
                const std::string& kind_code, const std::string& html, const std::string& file);
// The PDF of an e-mail in the temp folder, its name made of the stem, cleaned and kept
// inside the folder.
std::optional<std::string> temp_pdf(Run& r, const std::string& stem);
// Written as a PDF and e-mailed; the file removed once sent.
bool email_pdf(Run& r, const std::string& layout, const frame::layout::RecordSource& src, const std::string& stem,
               const std::string& subject, const std::string& kind_code);
// Copies on two printers (PRINT or USER): the workstation's record for the kind ('I',
// 'D', 'S'). Refused with the first printer's refusal.
frame::Result<bool> print_two(Run& r, const std::string& layout, const frame::layout::RecordSource& src, char kind);
// The screen outputs of the layout path ("R", text preview, PDF view): true when the
// output is one of them, with `ok` its outcome.
bool screen_output(Run& r, const std::string& layout, const frame::layout::RecordSource& src, const std::string& title,
                   const std::string& file_name, bool& ok);
// Writes the HTML to a file the user picks, starting in the folder.
bool save_html(Run& r, const std::string& html, const std::string& folder);
bool save_html(Session& s, const std::string& html, const std::string& folder);
// The merged HTML to the chosen HTML output: the viewer (also for "R") under the view
// subject, an e-mail under the e-mail subject, a file starting in the folder. True when
// it was output.
bool html_output(Run& r, const std::string& html, const std::string& view_subject, const std::string& email_subject,
                 const std::string& kind_code, const std::string& folder, const char* invalid);
// The text report engine's page of cells.
void write_page(Run& r, const TextPage& page);
void write_page(Session& s, db::DataSession& data, const TextPage& page, const char* owner);
std::string running_text(const Output& o, const char* choices);
// The customer's layout for a kind when no one-off code is chosen.
std::string one_off_layout(Run& r, const std::string& type, const std::string& letter);

// A document that could not reach its printer (none set up, not on this workstation, a
// device error) is shown in the preview window, where the user can print it on another
// printer or save it as a PDF; the user is told why first, in one message. False then:
// nothing printed (`previewed` set when the preview opened).
bool printed(Session& s, const frame::Result<bool>& res, const std::string& layout,
             const frame::layout::RecordSource& src, const std::string& title, const std::string& file_name,
             bool* previewed = nullptr);
template <class T>
bool printed(Session& s, const frame::Result<T>& res, const std::string& layout, const frame::layout::RecordSource& src,
             const std::string& title, const std::string& file_name, bool* previewed = nullptr) {
    return printed(s, res ? frame::Result<bool>(true) : frame::Result<bool>::refused(res.reason()), layout, src, title,
                   file_name, previewed);
}
template <class T>
bool printed(Run& r, const frame::Result<T>& res, const std::string& layout, const frame::layout::RecordSource& src,
             const std::string& title, const std::string& file_name) {
    return printed(r.s, res, layout, src, title, file_name);
}

}  // namespace acc::sales::output_run
