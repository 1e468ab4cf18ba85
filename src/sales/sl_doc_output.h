// The data side of a sales document's output: what the invoice, credit and debit note,
// proforma, advice note, estimate, delivery note, receipt and refund advice print from.
//
//   Result<SalesDocument> doc = load_sales_document(book, tcode);
//   OutputSettings set = read_output_settings(book);
//   LayoutKind kind = invoice_layout_kind(*doc);
//   Result<std::string> file = choose_layout(book, kind.type, one_off, set.slot(kind.print_slot));
//   Result<layout::RecordSource> src = make_print_copies(book, *doc, generated_lines(book, *doc, set));
//   ... the windows side runs the layout ...
//   note_document_output(book, tcode, event_line, true);
//
// Kinds of document and the settings they read, the one-off / customer / company / first
// layout precedence, the lines generated below the document's own (reverse charge, the
// construction-industry deduction, the early settlement text), the per-user print copies
// `rp_th`, `rp_ac`, `rp_td` in the run's own scratch database, the e-mail subject,
// file names kept inside their folder, and the event line with the first-output date
// (the only writes to the ledger, one transaction each). The HTML documents and the
// text pages of every kind are in sl_doc_html.cpp and sl_doc_text.cpp.
//
// Nothing here shows a window or asks the user: the windows side
// (windows/sl_print_document.h) does the dialogs, previews, printers and e-mail.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings_slots.h"
#include "frame/book.h"
#include "frame/layout/layout_fill.h"
#include "frame/report/doc_output.h"
#include "frame/result.h"
#include "platform/db/layout.h"
#include "platform/sys/value.h"

namespace acc::sales {

using frame::Book;
using frame::Result;
// The shared pieces (frame/report/doc_output.h), by their names here.
using frame::choose_html_template;
using frame::choose_layout;
using frame::clean_file_part;
using frame::doc_record;
using frame::DocRecord;
using frame::empty_template;
using frame::file_in_folder;
using frame::is_pdf_device;
using frame::no_layout;
using frame::no_template;
using frame::output_path;
using frame::OutputPath;
using frame::wrap_lines;
using frame::TextCell;
using frame::TextPage;
using frame::CompanyDetails;
using frame::doc_field_text;
using frame::put_company_fields;
using frame::read_company_details;
using frame::two_digit_year_date;

// ---- A document as its outputs read it.

struct SalesDocument {
    DocRecord th;                  // the header (sl_th)
    DocRecord ac;                  // its customer (sl_ac); empty values when the account is gone
    std::vector<DocRecord> lines;  // sl_td in line order
    std::vector<DocRecord> taxes;  // sl_tx in tax code order
};

// The document of an internal code with its customer, lines and tax analysis. Refused,
// naming the code, when there is no such document.
Result<SalesDocument> load_sales_document(const Book& b, std::string_view tcode);

// ---- Settings the outputs read (ac_st).
struct OutputSettings {
    std::string es_text;           // 9: early settlement text with its placeholders
    std::string reverse_charge;    // 42: reverse-charge message
    std::string company_message;   // 4: printed beside the payment address of text documents
    int subject_choice = 1;        // 46: e-mail subject suffix
    std::string print_cis = "Y";   // 47: first character "Y" prints the deduction
    std::string html_codes;        // 24: default HTML templates, 5 characters per kind
    std::string html_decimals = "42422222422";  // 25
    int receipt_layout = 1;        // 452: 1 to 3
    int statement_days = 0;        // 23: statement history days
    std::string statement_message; // 5: the text statement's foot
    // Layout code numbers and folders by slot, as read.
    std::vector<std::pair<int, int>> layout_numbers;      // slot, st_num
    std::vector<std::pair<int, std::string>> folders;     // slot, st_mem (21 to 36)

    int layout_number(data::NumberSlot slot) const;
    std::string folder(int slot) const;
    // Characters `at` (1-based) to at + 4 of slot 24.
    std::string html_code(int at) const;
    // The picture suffix of decimal position n (1 to 11): "." and d nines, "" for 0.
    std::string decimals(int n) const;
};
OutputSettings read_output_settings(const Book& b);

// Folder slots (st_mem) of the saved files, in the order of the eight document kinds.
namespace folder_slot {
inline constexpr int invoice_html = 21, statement_html = 22, delivery_html = 23, advice_html = 24,
                     proforma_html = 25, estimate_html = 26, receipt_html = 27, refund_html = 28;
inline constexpr int invoice_pdf = 29, statement_pdf = 30, delivery_pdf = 31, advice_pdf = 32, proforma_pdf = 33,
                     estimate_pdf = 34, receipt_pdf = 35, refund_pdf = 36;
}  // namespace folder_slot

// ---- Kinds.

// The report-layout kind of an invoice, credit or debit note, proforma, advice note or estimate.
struct LayoutKind {
    std::string type;   // "SLI", "SLA", "SLP", "SLE"
    std::string text;   // " Invoice or Credit Note" ... (with its leading blank)
    data::NumberSlot print_slot;
    data::NumberSlot pdf_slot;
    int pdf_folder = 0;
};
LayoutKind invoice_layout_kind(const DocRecord& th);
// The customer's layouts apply to invoices ("I") and credit notes ("C") only.
std::string transaction_letter(int th_type);

// The HTML kind of the same documents.
struct HtmlKind {
    std::string name;   // "Invoice", "Advice Note", "Unknown?"
    std::string key;    // "SLIH" ...; "xxxx" for an unknown document
    int code_at = 0;    // position of its code in slot 24; 0: none
    int folder = 0;     // HTML folder slot; 0: none
};
HtmlKind invoice_html_kind(const DocRecord& th);

// ---- Texts.

// The early settlement text with its placeholders filled: "#disc%#", "#discamnt#",
// "#topay#", "#days#", "#date#", in any case.
std::string early_settlement_text(const Book& b, const DocRecord& th, std::string_view slot_text);

// The sign the deduction lines put before an amount: the document currency's symbol, or
// its code and a blank when it has no well-known symbol.
std::string currency_sign(const Book& b, std::string_view th_curr);

// A line below the document's own lines: reverse charge 900 to 946, the deduction 947 to
// 949, the early settlement text 950 to 999.
struct GeneratedLine {
    std::string line;  // three characters
    std::string text;
};
std::vector<GeneratedLine> generated_lines(const Book& b, const SalesDocument& doc, const OutputSettings& set);

// The e-mail subject's suffix by slot 46 (1 description, 2 order reference, 3 sales
// representative, 4 department), else " for " + the description when there is one.
std::string email_subject_suffix(const Book& b, const DocRecord& th, int choice);
// The sales representative's reference for an employee id; the id itself when unknown.
std::string employee_ref(const Book& b, std::string_view id);

// ---- Per-user print copies.

// The three copies' table codes in the scratch database, named from the user ID.
struct PrintCopyNames {
    std::string th, ac, td;
};
PrintCopyNames print_copy_names(std::string_view user);
inline constexpr const char* copies_busy = "copies busy";

// Makes the print copies anew: the header, the customer (with the document's alternative
// address over its name and address when `alt_address`) and, when `lines`, the document's
// lines followed by `extra`; each opened exclusively, filled and closed. Refused
// `copies_busy` when this user's header copy is in use, naming the folder when the scratch
// database cannot be made there, else "Failed to create file " + the copy's path. Answers the record source the layouts are filled from: read back from
// the copies, with the company's fields (`co_tax_line`: the tax's short name and the
// registration number, empty without one), the invoice layout's captions by kind
// (`doc_to_caption`, `doc_due_caption` and its value `doc_due`; a credit note has no
// due date) and the document's tax analysis.
Result<frame::layout::RecordSource> make_print_copies(const Book& b, const SalesDocument& doc,
                                                      const std::vector<GeneratedLine>& extra, bool lines = true,
                                                      bool alt_address = true);


// ---- Writes to the document.

// Appends the event line to the document's `th_log` and, with `set_idate`, sets `th_idate`
// to today when it is blank; one transaction under the document's record lock.
Result<bool> note_document_output(const Book& b, std::string_view tcode, const std::string& line, bool set_idate);

// The names of the sales transaction kinds by th_type (1 to 20; 20 for a kind out of range).
const std::vector<std::string>& sl_tran_names();

// The event line: the kind's name + " output to " + the output's standard name.
std::string event_line(const Book& b, int th_type, std::string_view std_type);

// ---- HTML documents (sl_doc_html.cpp): the template merged with the document's fields.

// The non-empty lines, trimmed and escaped, each followed by "<br>".
std::string lines_html(const std::vector<std::string>& lines);
// The tax analysis of a document as lists, one "<br>"-ended entry per tax row, and the
// table made of them: its cells by the number of tax levels the company names (one: code,
// rate, description, goods, the tax's amount; more: code, description, each level's
// amount and rate, goods). Empty when `no_tax`.
struct TaxColumns {
    std::string code, desc, goods;
    std::array<std::string, 4> rate, tax;
};
std::string tax_table(const frame::CompanyContext& co, const TaxColumns& c, bool no_tax);
// An account's credit terms by ac_termst: "Cash account", n + " days from invoice date",
// n + " days from end of month", n + " months from end of month"; else empty.
std::string credit_terms(const DocRecord& ac);
std::string invoice_html(const Book& b, const SalesDocument& doc, const OutputSettings& set, const HtmlKind& kind,
                         const std::string& tmpl);
std::string delivery_html(const Book& b, const SalesDocument& doc, const OutputSettings& set, const std::string& tmpl);
std::string receipt_html(const Book& b, const SalesDocument& doc, bool refund, const std::string& tmpl);

// ---- Text pages (sl_doc_text.cpp), written through the text report engine by the
// windows side in the order given.
// None for a document that is none of the six kinds.
std::optional<TextPage> invoice_text_page(const Book& b, const SalesDocument& doc, const OutputSettings& set);
TextPage delivery_text_page(const Book& b, const SalesDocument& doc);
TextPage receipt_text_page(const Book& b, const SalesDocument& doc, bool refund);

}  // namespace acc::sales
