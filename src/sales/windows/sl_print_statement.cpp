// Customer statements to every output: dispatch by device, the report-layout, HTML and text
// paths (see sl_print_statement.h).
#include "sales/windows/sl_print_statement.h"

#include "data/settings_slots.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_run.h"
#include "frame/window/form_data.h"
#include "sales/sl_codes.h"
#include "sales/sl_statement.h"
#include "sales/windows/sl_output_run.h"

namespace acc::sales {

using namespace output_run;

namespace {

constexpr const char* not_output = "Statement not output";
constexpr const char* no_print_title = "Can not output to print/PDF";

// The run over the customer; false (the user told) when there is no such customer.
bool customer_run(Run& r, std::string_view acode) {
    Result<DocRecord> ac = sales::load_customer(r.book, acode);
    if (!ac) {
        r.stop(ac.reason() + ".  ", no_output_title);
        return false;
    }
    // The later steps read the account from r.doc.ac, so this function has to succeed before any
    // of the three output paths starts.
    r.doc.ac = std::move(*ac);
    return true;
}

// Zero is a real choice and is kept. Only a negative value, such as the default argument of -1,
// falls back to the ledger's setting: 30 gives 30, 0 gives 0, -1 reads statement_days.
int history_days_of(Run& r, int given) {
    if (given >= 0) return given;
    return read_output_settings(r.book).statement_days;
}

// The statement's lines; none (the user told) when the account's currency refuses it.
std::optional<Statement> statement_of(Run& r, Date from, Date cutoff, int history_days) {
    Result<Statement> st =
        sl_statement(r.book, r.doc.ac.text("ac_acode"), r.doc.ac.text("ac_curr"), from, cutoff, history_days);
    if (!st) {
        r.stop(st.reason(), not_output, Icon::Exclamation);
        return std::nullopt;
    }
    return std::move(*st);
}

// Collects the lines, their print copies and the layout before any device is touched, so a refusal
// returns false with nothing output. After that exactly one branch of the device chain runs and
// leaves its result in ok.
bool statement_print(Run& r, Date from, Date cutoff, int history_days) {
    const std::optional<Statement> st = statement_of(r, from, cutoff, history_days);
    if (!st) return false;
    if (st->lines.empty()) {
        // This return comes before the regular clearing further down, so the one-off layout is
        // dropped here as well. Otherwise a code chosen for this empty statement would still be
        // set for the next output.
        r.s.report.layout.clear();
        r.stop("No transactions to report.  ", not_output, Icon::Exclamation);
        return false;
    }
    Result<frame::layout::RecordSource> src =
        make_statement_copies(r.book, r.doc.ac, *st, from, statement_period_ends(r.book, cutoff));
    if (!src) {
        copies_refused(r, src.reason(), "Can not print statement.");
        return false;
    }
    const OutputSettings set = read_output_settings(r.book);
    // The default layout has two settings, one for PDF devices and one for the rest. A one-off
    // code is handed to choose_layout along with the default number.
    const bool pdf = is_pdf_device(r.out.device);
    const std::string one_off = one_off_layout(r, "SLS", "");
    Result<std::string> layout = choose_layout(
        r.book, "SLS", one_off, set.layout_number(pdf ? data::ac_st::layout_slsp_pdf : data::ac_st::layout_slsp_print));
    // Kept in a local because the PDF file branch clears the session's name before it writes and
    // still needs the value.
    const std::string pdf_name = r.s.report.pdf_name;
    // Cleared before the result of choose_layout is tested, so a choice that fails uses up the
    // one-off code too.
    r.s.report.layout.clear();
    if (!layout) {
        r.stop("No Statement layouts available?  ", cannot_print);
        r.stop("No statement layout could be found?  ", no_print_title);
        return false;
    }
    if (!frame::layout::check_report(*layout)) {
        r.stop("Default statement layout file could not be found?  ", no_print_title);
        return false;
    }
    const frame::layout::RecordSource& source = *src;
    const std::string title = "Preview Customer Statement";
    const std::string accno = r.doc.ac.trimmed("ac_accno");
    const std::string file_name = clean_file_part("Statement " + accno);
    const std::string& d = r.out.device;
    bool ok = false;
    // screen_output returns true when it has dealt with the device itself, with the outcome in ok,
    // so the empty branch is intended. False passes the device on to the tests below.
    if (screen_output(r, *layout, source, title, file_name, ok)) {
    } else if (d == frame::device::file_pdf) {
        // The file named for the next statement is written without asking, and only once.
        r.s.report.pdf_name.clear();
        if (!pdf_name.empty())
            ok = succeeded(r, frame::layout::output_report_form_to_pdf(r.s, *layout, source, pdf_name));
        else
            ok = succeeded(r, frame::layout::output_report_form_to_pdf(
                                  r.s, *layout, source, set.folder(folder_slot::statement_pdf), true, file_name));
    } else if (d == frame::device::email_pdf) {
        ok = email_pdf(r, *layout, source, "Statement" + frame::unique_name_only_6(),
                       "Statement for A/c: " + accno + "   Customer: " + r.doc.ac.trimmed("ac_name"), "SLSP");
    } else if (d == frame::device::select) {
        ok = printed(r, frame::layout::print_report_form_choose(r.s, *layout, source), *layout, source, title, file_name);
    } else {
        // Devices not matched above end here, on this workstation's statement printers; 'S' is the
        // statement kind in the printer record.
        ok = printed(r, print_two(r, *layout, source, 'S'), *layout, source, title, file_name);
    }
    return ok;
}

// Returns the merged HTML, or an empty string after telling the user why there is none.
// sl_print_statement turns that emptiness into its false result. A template passed in `given`
// skips the search for a stored code.
std::string statement_html_path(Run& r, const std::string& given, Date from, Date cutoff, int history_days) {
    std::string code;
    const OutputSettings set = read_output_settings(r.book);
    if (given.empty()) {
        const std::string one_off = one_off_layout(r, "SLS", "");
        // A one-off code wins over the HTML code held in the settings.
        code = one_off.empty() ? set.html_code(6) : one_off;
    }
    r.s.report.layout.clear();
    Result<std::string> tmpl = choose_html_template(r.book, code, "SLSH", given);
    if (!tmpl) {
        if (tmpl.reason() == no_template) r.stop("No statement HTML layout found?  ", "Document output stopped");
        else r.stop("The HTML layout found for this statement is empty?  ", "Output stopped");
        return {};
    }
    // Unlike the print and text paths, this one does not call statement_of: statement_html gets
    // the account and dates directly, and a refusal comes back as its reason.
    Result<std::string> html =
        statement_html(r.book, r.doc.ac, *tmpl, from, cutoff, history_days, statement_period_ends(r.book, cutoff));
    if (!html) {
        r.stop(html.reason(), not_output, Icon::Exclamation);
        return {};
    }
    // Output index 0 means no output was chosen, so the HTML goes back to the caller without being
    // sent.
    if (html->empty() || r.out.index == 0) return *html;
    const std::string subject = "Statement of account " + r.doc.ac.text("ac_accno");
    html_output(r, *html, subject, subject, "SLSH", set.folder(folder_slot::statement_html),
                "No valid output selected for this document?  ");
    return *html;
}

bool statement_text(Run& r, Date from, Date cutoff, int history_days) {
    const std::optional<Statement> st = statement_of(r, from, cutoff, history_days);
    if (!st) return false;
    if (st->lines.empty()) return false;  // dropped without a word
    write_page(r, statement_text_page(r.book, r.doc.ac, *st, from, cutoff, read_output_settings(r.book).statement_message));
    return true;
}

}  // namespace

bool sl_print_statement(frame::Session& s, std::string_view acode, std::string_view click, Date from, Date cutoff,
                        int history_days) {
    // The output is tested before the customer is read, so a run with no valid output stops
    // without a lookup. The history days are settled once here and all three paths get the same
    // number.
    Run r(s, click);
    if (!r.out.valid()) {
        r.stop(no_output_text, no_output_title);
        return false;
    }
    if (!customer_run(r, acode)) return false;
    const int days = history_days_of(r, history_days);
    switch (output_path(r.out.device)) {
        case OutputPath::layout: return statement_print(r, from, cutoff, days);
        case OutputPath::html: return !statement_html_path(r, {}, from, cutoff, days).empty();
        case OutputPath::text:
            // Only the text path tests the running flag. Layout and HTML statements can go out
            // while a text report is running, which is why the message lists those outputs as
            // alternatives.
            if (s.report.running) {
                r.stop(running_text(r.out, "You can select 'View (text)', 'View (HTML)', 'Print', 'Email', or "
                                           "'HTML File'.  "),
                       running_title);
                return false;
            }
            return statement_text(r, from, cutoff, days);
    }
    return false;
}

std::string sl_print_statement_html(frame::Session& s, std::string_view acode, std::string_view click,
                                    const std::string& tmpl, Date from, Date cutoff, int history_days) {
    Run r(s, click);
    if (!customer_run(r, acode)) return {};
    // The cut-off is filled first because a blank from date is derived from it. With both blank on
    // 10 March the cut-off becomes 10 March and the from date 11 March; in the reverse order the
    // from date would be worked out from a blank date.
    if (cutoff.blank()) cutoff = s.program.date;
    if (from.blank()) from = cutoff.add_days(1);
    return statement_html_path(r, tmpl, from, cutoff, history_days_of(r, history_days));
}

}  // namespace acc::sales
