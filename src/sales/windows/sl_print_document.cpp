// The output of sales documents: dispatch by device, the report-layout, HTML and text
// paths of each kind (see sl_print_document.h).
#include "sales/windows/sl_print_document.h"
#include "sales/windows/sl_output_run.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "company/default_layouts.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/layout/layout_output.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_engine.h"
#include "frame/report/report_internal.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/startup/login.h"
#include "platform/output/files.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_doc_output.h"

namespace acc::sales {

namespace fs = std::filesystem;
namespace sl_th = data::sl_th;
using forms::Icon;
using frame::Session;

namespace output_run {

// Builds the run's view of the chosen output from the session's report settings. The device code
// is trimmed and upper-cased, so the device comparisons made later in a run can be plain equality
// tests. The display name is kept as it comes for messages and printer names, while `std_name`
// goes into the event lines.
Output chosen_output(Session& s) {
    // The lookups by index below need the session's list of outputs, so it is filled first when it
    // is still empty.
    if (s.report.device.empty()) frame::app_get_report_types(s);
    Output o;
    o.index = s.report.output;
    o.device = text::upper(text::trim(frame::report_device_code(s, o.index)));
    o.name = frame::report_type_name(s, o.index);
    o.std_name = text::trim(o.name);
    // `std_name` starts as the trimmed display name and is replaced when the device has a standard
    // entry. The loop does not stop at a match, so with duplicate codes the last one wins. Both
    // sizes are tested because the two lists are read in parallel.
    for (size_t i = 0; i < s.report.std_dev.size() && i < s.report.std_type.size(); ++i)
        if (s.report.std_dev[i] == o.device) o.std_name = s.report.std_type[i];
    return o;
}

// Turns a print result into the caller's success flag, with the preview as the fallback. The
// answer stays false even when the preview opens, so a caller that records events on success
// writes none for a document that did not reach a printer.
bool printed(Session& s, const frame::Result<bool>& res, const std::string& layout,
             const frame::layout::RecordSource& src, const std::string& title, const std::string& file_name,
             bool* previewed) {
    if (res) return true;
    // A cancel is the user's own choice, so it gets neither a message nor a preview.
    if (res.reason() == frame::layout::cancelled) return false;
    s.message_box("The document could not be printed: " + res.reason() +
                      ".\rIt is shown in the preview, to print on another printer or save as a PDF.  ",
                  cannot_print, Icon::Exclamation);
    frame::Result<frame::layout::app_report_preview*> shown =
        frame::layout::preview_report_text(s, layout, src, title, false, file_name);
    // `previewed` is set to true on success and otherwise left as it was, so a caller passing it
    // must initialise it to false.
    if (!shown) s.message_box(shown.reason() + "  ", cannot_print, Icon::Stop);
    else if (previewed) *previewed = true;
    return false;
}

// Two outcomes share the reason string: the text equal to `copies_busy` means another output holds
// the copies and gets its own message without a log entry; any other reason is joined with the
// caller's failure line.
void copies_refused(Run& r, const std::string& reason, const std::string& failure) {
    if (reason == copies_busy) {
        r.stop(busy_text, busy_title, Icon::Exclamation);
        return;
    }
    // When the host shows warnings, the `frame::warning` call below is what the user sees. The box
    // here covers a host that does not show them; without the test the same text could appear
    // twice.
    if (!r.book.host.shows_warnings()) r.stop(reason + "\r" + failure, cannot_print, Icon::Exclamation);
    frame::warning(r.book, reason + "\r" + failure);
}

// What a device refused, shown unless the user cancelled it.
bool succeeded(Session& s, const frame::Result<std::string>& res) {
    // A cancelled device returns false like a failed one, just without the message, so callers
    // treat the document as not output in both cases.
    if (res) return true;
    if (res.reason() != frame::layout::cancelled) s.message_box(res.reason() + "  ", cannot_print, Icon::Stop);
    return false;
}
bool succeeded(Run& r, const frame::Result<std::string>& res) { return succeeded(r.s, res); }

// Sends a message through the e-mail device, recorded against the account.
bool send_email(Run& r, const std::string& subject, const std::string& kind_code, const std::string& html,
                const std::string& file) {
    // Takes the address and account from the run's customer. The account is the ledger letter and
    // the code together: customer code "A100" is recorded as "SA100".
    return send_email(r.s, r.email_to(), r.account(), subject, kind_code, html, file);
}
bool send_email(Session& s, const std::string& to, const std::string& account, const std::string& subject,
                const std::string& kind_code, const std::string& html, const std::string& file) {
    frame::ReportEngine& e = frame::report_engine(s);
    // The e-mail callback can be unset, so it has to be tested before the call at the end.
    if (!e.delivery.email) {
        s.message_box("No e-mail system is available on this workstation.  ", "Email not sent", Icon::Stop);
        return false;
    }
    frame::EmailMessage m;
    m.to = to;
    m.subject = subject;
    // The last letter of the kind code decides the message kind: "SLDH" gives 'H', "SLDP" gives
    // 'P', and any letter other than 'H' counts as 'P'. `kind_code` must not be empty, because
    // `back()` on an empty string is undefined.
    m.kind = kind_code.back() == 'H' ? 'H' : 'P';
    m.kind_code = kind_code;
    m.info = account;
    m.html_body = html;
    m.attachment = file;
    return e.delivery.email(m);
}

// The PDF of an e-mail in the temp folder: its name made of the given parts, cleaned and
// kept inside the folder.
std::optional<std::string> temp_pdf(Run& r, const std::string& stem) {
    // The folder is created on demand. With the `error_code` form a failure does not throw, and a
    // folder that already exists is not an error.
    const std::string folder = r.s.program.reptemp_path;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The stem is built from document data such as the reference, so it is cleaned before it
    // becomes part of a path, and the joined path is then checked against the folder.
    Result<std::string> f = file_in_folder(folder, clean_file_part(stem) + ".pdf");
    if (!f) {
        r.stop(f.reason() + ".  ", cannot_print);
        return std::nullopt;
    }
    return *f;
}

// Written as a PDF and e-mailed; the file removed once sent.
bool email_pdf(Run& r, const std::string& layout, const frame::layout::RecordSource& src, const std::string& stem,
               const std::string& subject, const std::string& kind_code) {
    // Each step depends on the one before: a path inside the temp folder, the PDF written there,
    // then the message with it attached. The first failure ends the run, with the user told by the
    // step that failed.
    std::optional<std::string> file = temp_pdf(r, stem);
    if (!file) return false;
    if (!succeeded(r, frame::layout::output_report_form_to_pdf(r.s, layout, src, *file))) return false;
    // The body is empty because the document travels as the attachment.
    const bool sent = send_email(r, subject, kind_code, "", *file);
    std::error_code ec;
    // The outcome was stored first, so the temporary PDF goes whether or not the message was sent.
    // The attachment must therefore not be needed any more once `send_email` has returned. A
    // failed removal is ignored and does not change the result.
    fs::remove(*file, ec);
    return sent;
}

// The printer of an output entry: "" the default printer, else its display name; none
// when the entry prints on no printer.
std::optional<std::string> printer_of_device(Session& s, const std::string& code) {
    // Output indexes start at 1, matching `Output::valid`. The first entry with the code decides,
    // and every path after the match returns.
    for (int i = 1; i <= static_cast<int>(s.report.device.size()); ++i) {
        if (text::upper(frame::report_device_code(s, i)) != text::upper(code)) continue;
        // An empty string and an empty optional mean different things here: "" is the default
        // printer, while `nullopt` tells the caller there is no printer to use.
        if (text::upper(code) == frame::device::print) return std::string();
        const std::string dev = text::upper(code);
        // An installed printer is recognised by elimination: its code falls to the text path and
        // is not among the known report devices. Of the codes that fail this test, USER still
        // names a printer, through its display name.
        if (output_path(dev) != OutputPath::text || frame::find_report_device(dev)) {
            if (dev == frame::device::user) return text::trim(frame::report_type_name(s, i));
            return std::nullopt;  // a view, file or e-mail output
        }
        return text::trim(frame::report_type_name(s, i));  // an installed printer
    }
    // The code matches no entry of this session's outputs; `print_two` then keeps its first
    // printer.
    return std::nullopt;
}

// Copies on two printers (PRINT or USER): the workstation's record for the kind. Refused
// with the first printer's refusal.
frame::Result<bool> print_two(Run& r, const std::string& layout, const frame::layout::RecordSource& src, char kind) {
    // Prints the same layout and data twice, each time with its own printer and number of copies
    // from the workstation's record. The first run uses the chosen output and the second resolves
    // its own printer.
    const DocPrinters p = get_doc_printer_record(r.s, kind);
    // USER stands for a printer picked by name; any other device that gets here prints on the
    // default printer, written as "".
    const std::string first = r.out.device == frame::device::user ? text::trim(r.out.name) : std::string();
    frame::Result<bool> done = frame::layout::print_report_form(r.s, layout, src, first, p.copies1);
    // With the first printer refused the second is not tried, so the caller can offer the whole
    // job in the preview.
    if (!done) return done;
    std::string second = first;
    const std::string dp2 = text::trim(p.printer2);
    // The second printer is settled in three steps: the workstation's own entry unless blank or
    // "Default", then the company's document output device if it is a printer, then the first
    // printer again. For example, with USER chosen as "Laser 2", a stored "Default" and a company
    // device of PRINT, the first copies go to "Laser 2" and the second to "", the default printer.
    if (!dp2.empty() && dp2 != "Default") {
        second = dp2;
    } else if (std::optional<std::string> d = printer_of_device(r.s, r.s.company().report_document_output_device)) {
        second = *d;
    }
    // From here on the result is that of the second printer; the first one's copies have already
    // been handed over.
    return frame::layout::print_report_form(r.s, layout, src, second, p.copies2);
}

// The screen outputs of the layout path ("R", text preview, PDF view): true when the
// output is one of them, with `ok` its outcome.
bool screen_output(Run& r, const std::string& layout, const frame::layout::RecordSource& src, const std::string& title,
                   const std::string& file_name, bool& ok) {
    // `view` is tested ahead of the device, so a click other than "L" previews the document
    // whatever output is chosen. That is why callers try this function before their own device
    // branches.
    if (r.view || r.out.device == frame::device::view_text) {
        ok = frame::layout::preview_report_text(r.s, layout, src, title, false, file_name).ok();
        return true;
    }
    if (r.out.device == frame::device::view_pdf) {
        ok = succeeded(r, frame::layout::preview_report_pdf(r.s, layout, src, title));
        return true;
    }
    // `ok` has not been touched at this point; the caller's device branches set it.
    return false;
}

// Writes the HTML to a file the user picks, starting in the folder.
bool save_html(Session& s, const std::string& html, const std::string& folder) {
    // An empty name means no file was picked, which ends the save without a message.
    const std::string file = s.ui().put_file("HTML files (*.html)", folder, "document.html", save_html_title);
    if (file.empty()) return false;
    // Binary mode writes the bytes as they are; in text mode Windows would turn each "\n" into
    // "\r\n" on the way out.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // The order of the two tests matters, since `fwrite` must not get a null stream. Fewer bytes
    // written than asked for counts as a failure, and the stream is closed on that path too when
    // it was opened.
    if (!f || std::fwrite(html.data(), 1, html.size(), f) != html.size()) {
        if (f) std::fclose(f);
        s.message_box("The file " + file + " could not be written.  ", "Output stopped", Icon::Stop);
        return false;
    }
    std::fclose(f);
    return true;
}
bool save_html(Run& r, const std::string& html, const std::string& folder) { return save_html(r.s, html, folder); }

// The merged HTML to the chosen HTML output: the viewer (also for "R") under the view
// subject, an e-mail under the e-mail subject, a file starting in the folder. True when
// it was output.
bool html_output(Run& r, const std::string& html, const std::string& view_subject, const std::string& email_subject,
                 const std::string& kind_code, const std::string& folder, const char* invalid) {
    const std::string& d = r.out.device;
    // The viewer comes first so that an on-screen click wins over an e-mail or file output. A
    // non-null window counts as output, so the caller then records the event.
    if (d == frame::device::view_html || r.view)
        return r.s.open("app_view_html", {Value(html), Value(r.email_to()), Value("S"),
                                          Value(r.doc.ac.text("ac_acode")), Value(view_subject)}) != nullptr;
    // These two outputs end without a message; the caller's `invalid` text is kept for the devices
    // that match none of the tests.
    if (d == frame::device::print || d == frame::device::clipboard) return false;
    // The HTML is the message body here and there is no attachment, the reverse of `email_pdf`.
    if (d == frame::device::email_html) return send_email(r, email_subject, kind_code, "<br>" + html, "");
    if (d == frame::device::file_html) return save_html(r, html, folder);
    r.stop(invalid, "Can not proceed with output", Icon::Exclamation);
    return false;
}

// The text report engine's page of cells.
void write_page(Session& s, db::DataSession& data, const TextPage& page, const char* owner) {
    // The calls form one report: start with the title, one line per cell, then the end. The
    // address and info are put on the session's report before `report_end`, while the report is
    // still open. This state belongs to the session, which is why the entries refuse text output
    // while another report is running.
    frame::report_start(s, page.title);
    for (const TextCell& c : page.cells)
        frame::report_line(s, std::string(1, c.kind), c.row, c.col, Value(c.text), c.right ? "R" : "", c.sheet);
    s.report.email = page.email;
    s.report.info = page.info;
    frame::report_end(frame::Ctx{s, data, owner});
}
void write_page(Run& r, const TextPage& page) { write_page(r.s, r.data, page, "sl_print_document"); }

std::string running_text(const Output& o, const char* choices) {
    return "Sorry, you can not output this document to " + o.name +
           " while a report is in progress (even if it is paused). " + choices;
}

// The customer's layout for a kind when no one-off code is chosen.
std::string one_off_layout(Run& r, const std::string& type, const std::string& letter) {
    // Reads the layout chosen in the session, so callers must call it before they clear
    // `s.report.layout`. The result is trimmed so that an empty string reliably means no one-off
    // layout, and the settings' default then applies.
    return text::trim(sl_account_select_default_layout(r.s.report.layout, r.out.index, r.out.device,
                                                       r.doc.ac.text("ac_layouts"), type, letter));
}

}  // namespace output_run

namespace {

using namespace output_run;

// The printed name of the document's kind, for the layouts' heading.
std::string doc_title(const DocRecord& t) {
    // Kinds other than "SLI" are headed by their own text. It is trimmed because `kind.text`
    // brings a leading space, as joins like "No" + `kind.text` require. Invoices, debit notes and
    // credit notes share "SLI", so the transaction type tells them apart, with 2 and 3 named and
    // the rest headed "INVOICE".
    const LayoutKind k = invoice_layout_kind(t);
    if (k.type != "SLI") return text::upper(text::trim(k.text));
    switch (t.integer(sl_th::th_type)) {
        case 2: return "DEBIT NOTE";
        case 3: return "CREDIT NOTE";
        default: return "INVOICE";
    }
}

// The words of the message for a layout that cannot be used, by kind.
std::string kind_words(const std::string& type) {
    // The last return covers "SLI" and any other type, so a message is never left without its
    // words.
    if (type == "SLA") return "advice note";
    if (type == "SLP") return "proforma invoice";
    if (type == "SLE") return "estimate";
    return "invoice/credit note";
}

// ---- Invoices, credit and debit notes, proformas, advice notes, estimates.

void invoice_print(Run& r) {
    // Works in a fixed order: build the copies, pick the layout, check that it exists, send it to
    // the device, then record the event. Each refusal before the device step tells the user and
    // leaves without an event line.
    const OutputSettings set = read_output_settings(r.book);
    Result<frame::layout::RecordSource> src = make_print_copies(r.book, r.doc, generated_lines(r.book, r.doc, set));
    if (!src) {
        copies_refused(r, src.reason(), "Can not print invoice.");
        return;
    }
    frame::layout::RecordSource source = *src;
    // The heading is added to the run's own copy of the record source, so the layout can print it
    // like any other header field.
    source.header["doc_title"] = doc_title(r.doc.th);
    const LayoutKind kind = invoice_layout_kind(r.doc.th);
    const bool pdf = is_pdf_device(r.out.device);
    // The customer's choice depends on the kind and on the transaction's letter, so an invoice and
    // a credit note of one customer can use different layouts.
    const std::string one_off =
        one_off_layout(r, kind.type, transaction_letter(static_cast<int>(r.doc.th.integer(sl_th::th_type))));
    // The settings hold separate default layouts for PDF and for printing, so the device decides
    // which slot is read.
    Result<std::string> layout =
        choose_layout(r.book, kind.type, one_off, set.layout_number(pdf ? kind.pdf_slot : kind.print_slot));
    const bool invoice = kind.type == "SLI";
    const std::string pdf_name = r.s.report.pdf_name;
    // A one-off layout serves a single output. It is cleared after it has been read and before the
    // early returns below, so a run that stops here does not pass it on to the next document.
    r.s.report.layout.clear();
    if (!layout) {
        r.stop("No" + kind.text + " layouts available?  ", cannot_print);
        return;
    }
    // A layout code may be set while its layout does not exist, so this is a separate refusal from
    // having no layout at all.
    if (!frame::layout::check_report(*layout)) {
        r.stop("Default " + kind_words(kind.type) + " layout could not be found?  ", cannot_print);
        return;
    }
    const frame::CompanyContext& co = r.s.company();
    const std::string title = "Preview " + co.app_sl + kind.text;
    const std::string ref = r.doc.th.trimmed(sl_th::th_ref);
    const std::string name = text::trim(sl_tran_type(sl_tran_names(), static_cast<int>(r.doc.th.integer(sl_th::th_type))));
    // The name a saved PDF is offered under: the document's kind and reference.
    const std::string file_name = clean_file_part((invoice ? name : text::trim(kind.text)) + " " + ref);
    bool ok = false;
    const std::string& d = r.out.device;
    // The branch is empty on purpose: the screen output is done and `ok` already holds its
    // outcome.
    if (screen_output(r, *layout, source, title, file_name, ok)) {
    } else if (d == frame::device::file_pdf) {
        // The file named for the next invoice is written without asking; every PDF-file
        // output clears it.
        r.s.report.pdf_name.clear();
        // The name was copied earlier because the session's field has just been cleared. It is
        // used for the "SLI" kinds; an estimate or advice note goes to its settings folder under
        // `file_name`.
        if (invoice && !pdf_name.empty())
            ok = succeeded(r, frame::layout::output_report_form_to_pdf(r.s, *layout, source, pdf_name));
        else
            ok = succeeded(r, frame::layout::output_report_form_to_pdf(r.s, *layout, source, set.folder(kind.pdf_folder),
                                                                       true, file_name));
    } else if (d == frame::device::email_pdf) {
        const std::string subject_name = invoice ? name : kind.text;
        // The temporary file's stem has no space between name and reference: name "Invoice" and
        // reference "1001" give "Invoice1001", to which `temp_pdf` adds ".pdf".
        const std::string stem = invoice ? name + ref : text::trim(kind.text) + ref;
        ok = email_pdf(r, *layout, source, stem,
                       subject_name + " " + ref + email_subject_suffix(r.book, r.doc.th, set.subject_choice),
                       kind.type + "P");
    } else if (d == frame::device::select) {
        // The printer dialogue can be cancelled; `printed` then returns false quietly and nothing
        // is recorded.
        ok = printed(r, frame::layout::print_report_form_choose(r.s, *layout, source), *layout, source, title, file_name);
    } else if (invoice) {
        // The "SLI" kinds go to two printers with the workstation's invoice copies; the other
        // kinds below print one copy on one printer.
        ok = printed(r, print_two(r, *layout, source, 'I'), *layout, source, title, file_name);
    } else {
        const std::string printer = d == frame::device::user ? text::trim(r.out.name) : std::string();
        ok = printed(r, frame::layout::print_report_form(r.s, *layout, source, printer, 1), *layout, source, title,
                     file_name);
    }
    // Reached with `ok` false after a failure, a cancel or a fallback to the preview, and then no
    // event is written. A successful view on screen does count. The `true` also asks for the
    // first-output date.
    if (ok) r.noted(event_line(r.book, static_cast<int>(r.doc.th.integer(sl_th::th_type)), r.out.std_name), true);
}

// Merges the document into an HTML template, sends it to the chosen output and returns the HTML.
// The text is returned even when the device step fails; an empty string means there was no usable
// template or nothing was merged. A template passed in `given` skips the lookup of a layout code.
std::string invoice_html_path(Run& r, const std::string& given) {
    const OutputSettings set = read_output_settings(r.book);
    const HtmlKind kind = invoice_html_kind(r.doc.th);
    std::string code;
    if (given.empty()) {
        // The template key is the layout type plus a letter, so its first three characters give
        // the type, as "SLD" from "SLDH". The first letter of the kind's name narrows the
        // customer's choice.
        const std::string one_off = one_off_layout(r, kind.key.substr(0, 3), kind.name.substr(0, 1));
        code = one_off.empty() ? set.html_code(kind.code_at) : one_off;
    }
    // Cleared also when a template was given, so that a waiting one-off choice does not reach a
    // later document.
    r.s.report.layout.clear();
    Result<std::string> tmpl = choose_html_template(r.book, code, kind.key, given);
    if (!tmpl) {
        // The two refusals need different words: no template was found, or one was found with
        // nothing in it.
        if (tmpl.reason() == no_template) r.stop("No " + kind.name + " HTML layout found?  ", "Document output stopped");
        else r.stop("The HTML layout found for this " + kind.name + " is empty?  ", "Output stopped");
        return {};
    }
    const std::string html = invoice_html(r.book, r.doc, set, kind, *tmpl);
    // Index 0 means no output is chosen. The caller still gets the merged HTML, but nothing is
    // shown, sent or recorded. This matters for the entries that return HTML, since they do not
    // test `Output::valid`.
    if (html.empty() || r.out.index == 0) return html;
    const std::string ref = r.doc.th.trimmed(sl_th::th_ref);
    const std::string desc = r.doc.th.trimmed(sl_th::th_desc);
    // The two subjects differ: the viewer's adds the description when there is one, as in "Invoice
    // 1001 for Spring order", while the e-mail's adds the suffix chosen in the settings.
    const bool ok = html_output(r, html, kind.name + " " + ref + (desc.empty() ? "" : " for " + desc),
                                kind.name + " " + ref + email_subject_suffix(r.book, r.doc.th, set.subject_choice),
                                kind.key, set.folder(kind.folder), "No valid output selected for this document?  ");
    if (ok) r.noted(event_line(r.book, static_cast<int>(r.doc.th.integer(sl_th::th_type)), r.out.std_name), true);
    return html;
}

void invoice_text(Run& r) {
    const OutputSettings set = read_output_settings(r.book);
    std::optional<TextPage> page = invoice_text_page(r.book, r.doc, set);
    // Without a page there is nothing to output, so neither the report nor an event line is
    // started.
    if (!page) return;
    write_page(r, *page);
    r.noted(event_line(r.book, static_cast<int>(r.doc.th.integer(sl_th::th_type)), r.out.std_name), true);
}

// ---- Delivery notes.

constexpr const char* delivery_line = "Delivery Note output to ";

// Follows the same order as `invoice_print`, with one layout type, "SLD", and no choice by
// transaction type.
void delivery_print(Run& r) {
    const OutputSettings set = read_output_settings(r.book);
    // Passes an empty set of generated lines, where the invoice path passes those made from its
    // settings.
    Result<frame::layout::RecordSource> src = make_print_copies(r.book, r.doc, {});
    if (!src) {
        copies_refused(r, src.reason(), "Can not print delivery note.");
        return;
    }
    const frame::layout::RecordSource source = *src;
    const bool pdf = is_pdf_device(r.out.device);
    // A delivery note has no variants by transaction, so the letter is empty.
    const std::string one_off = one_off_layout(r, "SLD", "");
    Result<std::string> layout = choose_layout(
        r.book, "SLD", one_off,
        set.layout_number(pdf ? data::ac_st::layout_sldp_pdf : data::ac_st::layout_sldp_print));
    // Must follow `one_off_layout`, which reads this field, and precede the early returns, so the
    // choice ends with this run.
    r.s.report.layout.clear();
    if (!layout) {
        r.stop("No Delivery Note layouts available?  ", cannot_print);
        return;
    }
    if (!frame::layout::check_report(*layout)) {
        r.stop("Default delivery note layout not found?  ", cannot_print);
        return;
    }
    const std::string title = "Preview " + r.s.company().app_sl + " Delivery Note";
    const std::string ref = r.doc.th.trimmed(sl_th::th_ref);
    const std::string file_name = clean_file_part("Delivery Note " + ref);
    bool ok = false;
    const std::string& d = r.out.device;
    if (screen_output(r, *layout, source, title, file_name, ok)) {
    } else if (d == frame::device::file_pdf) {
        ok = succeeded(r, frame::layout::output_report_form_to_pdf(r.s, *layout, source,
                                                                   set.folder(folder_slot::delivery_pdf), true, file_name));
    } else if (d == frame::device::email_pdf) {
        // The final "P" of "SLDP" makes `send_email` mark the message as a PDF one.
        ok = email_pdf(r, *layout, source, "DeliveryNote" + ref,
                       "Delivery Note " + ref + email_subject_suffix(r.book, r.doc.th, set.subject_choice), "SLDP");
    } else if (d == frame::device::select) {
        ok = printed(r, frame::layout::print_report_form_choose(r.s, *layout, source), *layout, source, title, file_name);
    } else {
        // Every device left over at this point prints on two printers, with the workstation's
        // delivery copies rather than the invoice ones.
        ok = printed(r, print_two(r, *layout, source, 'D'), *layout, source, title, file_name);
    }
    // The `false` leaves the first-output date alone: it belongs to the output of the document
    // itself, not of its delivery note.
    if (ok) r.noted(delivery_line + r.out.std_name, false);
}

// The delivery note's counterpart of `invoice_html_path`, with the same contract: the merged HTML
// is returned whatever the device did, and an empty string means no usable template or nothing
// merged.
std::string delivery_html_path(Run& r, const std::string& given) {
    const OutputSettings set = read_output_settings(r.book);
    std::string code;
    if (given.empty()) {
        const std::string one_off = one_off_layout(r, "SLD", "");
        code = one_off.empty() ? set.html_code(11) : one_off;
    }
    r.s.report.layout.clear();
    Result<std::string> tmpl = choose_html_template(r.book, code, "SLDH", given);
    if (!tmpl) {
        if (tmpl.reason() == no_template) r.stop("No Delivery Note HTML layout found?  ", "Document output stopped");
        else r.stop("The HTML layout found for this delivery note is empty?  ", "Output stopped");
        return {};
    }
    const std::string html = delivery_html(r.book, r.doc, set, *tmpl);
    // With no output chosen the caller just gets the HTML, and no event is recorded.
    if (html.empty() || r.out.index == 0) return html;
    const std::string ref = r.doc.th.trimmed(sl_th::th_ref);
    const std::string desc = r.doc.th.trimmed(sl_th::th_desc);
    const bool ok = html_output(r, html, "Delivery Note " + ref + (desc.empty() ? "" : " for " + desc),
                                "Delivery Note " + ref + email_subject_suffix(r.book, r.doc.th, set.subject_choice),
                                "SLDH", set.folder(folder_slot::delivery_html), "No valid output selected for this Delivery Note?  ");
    if (ok) r.noted(delivery_line + r.out.std_name, false);
    return html;
}

// The page is passed on directly, with no empty case to test, and the event follows without the
// first-output date.
void delivery_text(Run& r) {
    write_page(r, delivery_text_page(r.book, r.doc));
    r.noted(delivery_line + r.out.std_name, false);
}

// ---- Receipts and refund advices.

struct ReceiptTexts {
    // Shown when the copies are refused, and added to the logged warning when the built-in layout
    // cannot be written.
    const char* failure;
    // Starts with a space because it is joined straight to the company's ledger name in the
    // preview title.
    const char* preview;
    // Slots in the output settings, resolved to paths through `set.folder`.
    int pdf_folder, html_folder;
    // Used in two file names: with a space and the reference for a saved PDF, and directly with
    // the transaction code for the temporary PDF of an e-mail.
    const char* file_stem;
    // The complete subject of the PDF e-mail; no reference is added to it.
    const char* subject;
    const char* type;  // template type for the customer's choice
    // Where the default template's code is found in the output settings, used when the customer
    // has no one-off choice.
    int code_at;
    // Template key and e-mail kind code in one; its final "H" makes `send_email` mark the message
    // as HTML.
    const char* key;
    const char* no_template;
    const char* empty_template;
    // Ends with a space because the reference follows at once: "Receipt " and "1001" give "Receipt
    // 1001".
    const char* html_subject;
};
// The values are matched to the fields by position. Most neighbours are plain strings, so two
// swapped ones would still compile; a new field has to be added at the same place in both tables.
const ReceiptTexts receipt_texts{"Can not print receipt for payment.", " Receipt for Payment", folder_slot::receipt_pdf,
                                 folder_slot::receipt_html, "Receipt", "Receipt for Payment", "SLR", 31, "SLRH",
                                 "No receipt for payment HTML layout found?  ",
                                 "The HTML layout found for this receipt for payment is empty?  ", "Receipt "};
const ReceiptTexts refund_texts{"Can not print advice for refund.", " Advice for Refund", folder_slot::refund_pdf,
                                folder_slot::refund_html, "Refund", "Advice for Refund", "SLF", 36, "SLFH",
                                "No refund paid HTML layout found?  ", "The HTML layout found for this refund is empty?  ",
                                "Refund Advice "};

// The built-in layout, written where this user's outputs are made.
std::optional<std::string> builtin_layout(Run& r, const std::string& name) {
    // Gives the path of the written layout, or nothing in three cases: the name is not a built-in
    // one, there is no scratch folder, or saving failed. The caller reports all three with one
    // warning.
    const company::DefaultLayout* l = company::find_builtin_layout(name);
    const std::string folder = r.book.environment().path_of(db::Folder::Scratch);
    if (!l || folder.empty()) return std::nullopt;
    // The user's name is part of the file name, so users sharing the folder do not overwrite each
    // other's layout: "sl_refund01" for user "USER1" becomes "sl_refund01-USER1".
    const std::string path = (fs::path(folder) / (name + "-" + clean_file_part(r.book.user))).string();
    if (!frame::layout::save_layout(l->layout, frame::layout::layout_file(path))) return std::nullopt;
    return path;
}

// Differs from the other print paths in that the layout is a built-in one written out on the spot,
// not one chosen from the settings' slots or the customer's layouts, and in that no event line is
// recorded.
void receipt_print(Run& r, bool refund) {
    const ReceiptTexts& t = refund ? refund_texts : receipt_texts;
    const OutputSettings set = read_output_settings(r.book);
    Result<frame::layout::RecordSource> src = make_print_copies(r.book, r.doc, {}, false, false);
    if (!src) {
        copies_refused(r, src.reason(), t.failure);
        return;
    }
    // The sign is turned for a receipt so that money received prints as a positive amount: a value
    // of -50.00 prints as "50.00". A refund's value is used as it stands.
    const Decimal amount = refund ? r.doc.th.number(sl_th::th_cvalue) : -r.doc.th.number(sl_th::th_cvalue);
    frame::layout::RecordSource source = *src;
    source.header["doc_amount"] = amount.to_string(2);
    // Receipts have several built-in layouts, numbered in the settings: 2 gives "sl_receipt02".
    // Refunds have one. A number without a built-in layout ends in the warning below.
    const std::string name = refund ? "sl_refund01" : "sl_receipt0" + std::to_string(set.receipt_layout);
    std::optional<std::string> layout = builtin_layout(r, name);
    if (!layout) {
        frame::warning(r.book, "Failed to create file " + name + "\r" + t.failure);
        return;
    }
    const std::string title = "Preview " + r.s.company().app_sl + t.preview;
    const std::string file_name = clean_file_part(std::string(t.file_stem) + " " + r.doc.th.trimmed(sl_th::th_ref));
    const std::string& d = r.out.device;
    // `ok` is here because `screen_output` needs somewhere to put its outcome; nothing depends on
    // it afterwards. The results of the other branches are dropped too, since those helpers tell
    // the user about failures themselves.
    bool ok = false;
    if (screen_output(r, *layout, source, title, file_name, ok)) {
    } else if (d == frame::device::file_pdf) {
        succeeded(r, frame::layout::output_report_form_to_pdf(r.s, *layout, source, set.folder(t.pdf_folder), true,
                                                              file_name));
    } else if (d == frame::device::email_pdf) {
        email_pdf(r, *layout, source, std::string(t.file_stem) + r.doc.th.trimmed(sl_th::th_tcode), t.subject,
                  std::string(t.type) + "P");
    } else if (d == frame::device::select) {
        printed(r, frame::layout::print_report_form_choose(r.s, *layout, source), *layout, source, title, file_name);
    } else {
        // An empty name selects the default printer; USER prints on the printer it names. There is
        // one copy on one printer, so the workstation's record is not read.
        const std::string printer = d == frame::device::user ? text::trim(r.out.name) : std::string();
        printed(r, frame::layout::print_report_form(r.s, *layout, source, printer, 1), *layout, source, title, file_name);
    }
}

// Works like the other HTML paths, with the texts and keys taken from the table for a receipt or a
// refund, and without an event line at the end.
std::string receipt_html_path(Run& r, bool refund, const std::string& given) {
    const ReceiptTexts& t = refund ? refund_texts : receipt_texts;
    const OutputSettings set = read_output_settings(r.book);
    std::string code;
    if (given.empty()) {
        // The customer's choice is looked up by the three-letter type, while the template itself
        // is found by the longer key.
        const std::string one_off = one_off_layout(r, t.type, "");
        code = one_off.empty() ? set.html_code(t.code_at) : one_off;
    }
    r.s.report.layout.clear();
    Result<std::string> tmpl = choose_html_template(r.book, code, t.key, given);
    if (!tmpl) {
        if (tmpl.reason() == no_template) r.stop(t.no_template, "Document output stopped");
        else r.stop(t.empty_template, "Output stopped");
        return {};
    }
    const std::string html = receipt_html(r.book, r.doc, refund, *tmpl);
    if (html.empty() || r.out.index == 0) return html;
    const std::string desc = r.doc.th.trimmed(sl_th::th_desc);
    // One subject serves both the viewer and the e-mail, for example "Receipt 1001 for Deposit";
    // without a description it ends at the reference.
    const std::string subject = t.html_subject + r.doc.th.trimmed(sl_th::th_ref) + (desc.empty() ? "" : " for " + desc);
    html_output(r, html, subject, subject, t.key, set.folder(t.html_folder), "No valid output selected for this document?  ");
    return html;
}

}  // namespace

// ---- Entries.

void sl_print_invoice(Session& s, std::string_view tcode, std::string_view click) {
    // Checks run from the cheapest up: a valid output first, then the document is read, then the
    // device code picks the path. `load` has already told the user when it returns false.
    Run r(s, click);
    if (!r.out.valid()) return r.stop(no_output_text, no_output_title);
    if (!r.load(tcode)) return;
    switch (output_path(r.out.device)) {
        case OutputPath::layout: return invoice_print(r);
        case OutputPath::html: invoice_html_path(r, {}); return;
        case OutputPath::text:
            // The text path writes through the session's one report, so it cannot start while
            // another report is using it, even a paused one. The layout and HTML paths do not use
            // it and are let through.
            if (s.report.running)
                return r.stop(running_text(r.out, "You can select 'View (text)', 'View (HTML)' 'View (PDF)', 'Print', "
                                                  "'Email', 'HTML File' or 'PDF File'.  "),
                              running_title);
            return invoice_text(r);
    }
}

void sl_print_delivery(Session& s, std::string_view tcode, std::string_view click) {
    Run r(s, click);
    if (!r.out.valid()) return r.stop(no_output_text, no_output_title);
    if (!r.load(tcode)) return;
    const OutputPath p = output_path(r.out.device);
    // HTML is dispatched before the running-report test, so it stays available during a report.
    if (p == OutputPath::html) {
        delivery_html_path(r, {});
        return;
    }
    // Unlike for invoices, this test covers the layout path as well as the text path, which is why
    // the message offers fewer choices.
    if (s.report.running)
        return r.stop(running_text(r.out, "You can select 'View (HTML)', 'Email' or 'HTML File' only.  "), running_title);
    if (p == OutputPath::layout) return delivery_print(r);
    delivery_text(r);
}

namespace {
// The shared body of the receipt and refund entries. `refund` is passed down to choose the texts,
// the sign of the amount and the layout.
void receipt_or_refund(Session& s, std::string_view tcode, std::string_view click, bool refund) {
    Run r(s, click);
    if (!r.out.valid()) return r.stop(no_output_text, no_output_title);
    if (!r.load(tcode)) return;
    switch (output_path(r.out.device)) {
        case OutputPath::layout: return receipt_print(r, refund);
        case OutputPath::html: receipt_html_path(r, refund, {}); return;
        case OutputPath::text:
            if (s.report.running)
                return r.stop(running_text(r.out, "You can select 'View (text)', 'View (HTML)', 'View (PDF)', 'Print', "
                                                  "'Email', 'HTML File', or 'PDF File'.  "),
                              running_title);
            // The page goes straight to the report engine; as on the other receipt paths, no event
            // is recorded.
            write_page(r, receipt_text_page(r.book, r.doc, refund));
    }
}
}  // namespace

void sl_print_receipt(Session& s, std::string_view tcode, std::string_view click) {
    receipt_or_refund(s, tcode, click, false);
}
void sl_print_refund(Session& s, std::string_view tcode, std::string_view click) {
    receipt_or_refund(s, tcode, click, true);
}

void sl_print_document(Session& s, SalesDocOutput what, std::string_view tcode, std::string_view click) {
    // `click` is passed through unchanged: "L" uses the chosen output, anything else shows the
    // document on screen.
    switch (what) {
        case SalesDocOutput::document: return sl_print_invoice(s, tcode, click);
        case SalesDocOutput::delivery: return sl_print_delivery(s, tcode, click);
        case SalesDocOutput::receipt: return sl_print_receipt(s, tcode, click);
        case SalesDocOutput::refund: return sl_print_refund(s, tcode, click);
    }
}

// Returns the merged HTML as well as outputting it. It does not require a valid output, so it also
// serves a caller that wants just the text: with output index 0 nothing is sent. A non-empty
// `tmpl` takes the place of the template lookup.
std::string sl_print_invoice_html(Session& s, std::string_view tcode, std::string_view click, const std::string& tmpl) {
    Run r(s, click);
    // An empty string is returned when the document could not be read, after the user has been
    // told why.
    if (!r.load(tcode)) return {};
    return invoice_html_path(r, tmpl);
}
std::string sl_print_delivery_html(Session& s, std::string_view tcode, std::string_view click, const std::string& tmpl) {
    Run r(s, click);
    if (!r.load(tcode)) return {};
    return delivery_html_path(r, tmpl);
}
std::string sl_print_receipt_html(Session& s, std::string_view tcode, std::string_view click, const std::string& tmpl) {
    Run r(s, click);
    if (!r.load(tcode)) return {};
    // The flag picks the receipt texts; the refund entry below differs from this one in that flag
    // alone.
    return receipt_html_path(r, false, tmpl);
}
std::string sl_print_refund_html(Session& s, std::string_view tcode, std::string_view click, const std::string& tmpl) {
    Run r(s, click);
    if (!r.load(tcode)) return {};
    return receipt_html_path(r, true, tmpl);
}

// Reads the second printer and both copy counts for a document kind from this workstation's
// record. Without the table or the record the caller gets `DocPrinters` with its default values,
// so a workstation that was not set up can still print.
DocPrinters get_doc_printer_record(Session& s, char kind) {
    namespace ac_wp = data::ac_wp;
    DocPrinters p;
    if (!frame::has_table(s, "ac_wp")) return p;
    // The record is read in a data session of its own, so the order and position set here do not
    // move a cursor the caller is using.
    db::DataSession ds(s.environment());
    db::Cursor& c = ds.open("ac_wp");
    c.set_order(ac_wp::by_workstation);
    // The key is brought to exactly 30 characters before the exact seek: "PC7" gets 27 spaces
    // added, and a longer identity is cut. Without this a short name would not have the length of
    // the key.
    if (!c.seek_exact(text::left(text::pad_right(frame::workstation_identity(s), 30), 30))) return p;
    // 'D' and 'S' select the delivery and statement fields; any other kind, 'I' included, reads
    // the invoice ones. The three selections must keep the same order of kinds, or the copies of
    // one kind would go with the printer of another.
    const std::string_view cp1 = kind == 'D' ? ac_wp::wp_del_cp1 : kind == 'S' ? ac_wp::wp_stm_cp1 : ac_wp::wp_inv_cp1;
    const std::string_view dp2 = kind == 'D' ? ac_wp::wp_del_dp2 : kind == 'S' ? ac_wp::wp_stm_dp2 : ac_wp::wp_inv_dp2;
    const std::string_view cp2 = kind == 'D' ? ac_wp::wp_del_cp2 : kind == 'S' ? ac_wp::wp_stm_cp2 : ac_wp::wp_inv_cp2;
    // The count is a decimal field, so it is rounded to a whole number before it is converted.
    p.copies1 = static_cast<int>(c.number(cp1).round(0).to_int64());
    p.printer2 = c.trimmed(dp2);
    p.copies2 = static_cast<int>(c.number(cp2).round(0).to_int64());
    return p;
}

}  // namespace acc::sales
