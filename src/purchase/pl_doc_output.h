// The data side of the documents the purchase ledger sends to suppliers: the remittance
// advice (what a payment covers) and the debit note, as their report layouts, HTML
// templates and text pages read them.
//
//   Result<RemittanceDocument> doc = load_remittance(book, rcode);
//   PlDocSettings set = read_pl_doc_settings(book);
//   Result<std::string> file = frame::choose_layout(book, "PLR", one_off, set.remittance_print);
//   frame::layout::RecordSource src = remittance_record_source(book, *doc);
//   Result<std::string> html = remittance_html(book, rcode, tmpl);
//   Result<frame::TextPage> page = remittance_text_page(book, rcode, today);
//   ... the windows side (windows/pl_print_documents.h) sends them to the chosen output ...
//
// Report layouts are of the types "PLR" (remittance advice) and "PLD" (debit note), HTML
// templates of the keys "PLRH" and "PLDH". Bank details of the payee are opened with the
// company's data key as a document is made and never logged; an empty one stays empty.
// Nothing here writes a record or shows a window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/layout/layout_fill.h"
#include "frame/report/doc_output.h"
#include "frame/result.h"

namespace acc::purchase {

using frame::Book;
using frame::DocRecord;
using frame::Result;

// The settings the supplier documents read (ac_st).
struct PlDocSettings {
    int remittance_print = 0, remittance_pdf = 0;  // 54, 58 st_num
    int debit_print = 0, debit_pdf = 0;            // 55, 59 st_num
    std::string remittance_pdf_folder;             // 55 st_mem
    std::string remittance_html_folder;            // 56 st_mem
    std::string html_codes;                        // 74 st_str: remittance 1-5, debit note 6-10
    std::string debit_message;                     // 54 st_mem
    std::string remittance_html_code() const;
    std::string debit_html_code() const;
};
PlDocSettings read_pl_doc_settings(const Book& b);

// ---- Remittance advices.

struct RemittanceLine {
    DocRecord rd;  // pl_rd
    DocRecord th;  // the transaction paid (pl_th)
};
struct RemittanceDocument {
    DocRecord ra;  // pl_ra
    DocRecord ac;  // the supplier (pl_ac); empty values when the account is gone
    DocRecord fa;  // the factor paid instead (pl_fa); no record when the supplier is paid
    std::vector<RemittanceLine> lines;  // in transaction code order; lines of missing transactions left out
    bool factor_paid() const { return fa.def != nullptr; }
    // A payee field: the factor's ("fa_" + name) when a factor is paid, else the supplier's.
    std::string payee(std::string_view name) const;
};

inline constexpr const char* advice_not_found = "Remittance advice could not be found?  ";
// The advice of a code with its supplier, factor and lines (every field: the layouts), or
// without its lines (the HTML and text routes, which read them as they write them).
// Refused `advice_not_found`.
Result<RemittanceDocument> load_remittance(const Book& b, std::string_view rcode, bool lines = true);
// The transaction fields the HTML template's detail columns show.
std::vector<std::string_view> remittance_html_fields(const std::string& tmpl);

// What the layouts fill from: the advice's fields with the supplier's (the payee's name,
// address and bank details over them when a factor is paid) and the company's, `m_rcode`;
// one row per transaction paid with its `rd_payment` and `rd_esdinc`.
frame::layout::RecordSource remittance_record_source(const Book& b, const RemittanceDocument& doc);

// "Remittance Advice " + code + " for A/c: " + account + "   Supplier: " + name.
std::string remittance_email_subject(const RemittanceDocument& doc);
// "Remittance Advice for account " + ac_accno as stored.
std::string remittance_html_subject(const RemittanceDocument& doc);
// The e-mailed PDF's stem, "RemittanceAdvice" + the code, and a saved PDF's offered name.
std::string remittance_pdf_stem(const RemittanceDocument& doc);

// The template of an advice merged with the supplier (payee) tokens, the advice's tokens
// and the 26 detail columns. Every value is escaped. The advice, its supplier and the
// transactions it pays are read at one moment, each line written as it is read with its
// transaction (the fields of the columns shown alone). Refused `advice_not_found`.
Result<std::string> remittance_html(const Book& b, std::string_view rcode, const std::string& tmpl);

// The text page of an advice: heading block, one line per transaction paid, the company's
// block. The advice, its supplier and the transactions it pays are read at one moment, each
// line laid out as it is read with its transaction (the fields the page shows alone).
// Refused `advice_not_found`.
Result<frame::TextPage> remittance_text_page(const Book& b, std::string_view rcode, const Date& today);

// ---- Debit notes and purchase invoices.

// The first-output date of a document: `th_idate` set to today when it is blank, one
// transaction under the document's record lock; the document entry window's after a
// document was output (the outputs themselves write nothing).
Result<bool> pl_note_first_output(const Book& b, std::string_view tcode);

struct SentLine {
    DocRecord td;            // pl_td
    std::string sku, desc;   // the stock item's visible code and description (sc_sf); empty without one
    std::string extra;       // its extra text (sc_st)
};
struct SentDocument {
    DocRecord th;                   // pl_th
    DocRecord ac;                   // its supplier (pl_ac); empty values when the account is gone
    std::vector<SentLine> lines;   // pl_td in line order
    std::vector<DocRecord> taxes;   // pl_tx in tax code order
};
// The purchase transaction of an internal code with its supplier, lines (their stock
// items) and tax analysis. Refused naming the code when there is none.
Result<SentDocument> load_pl_document(const Book& b, std::string_view tcode);
// What a route reads of a document: every line field with the items' texts (the layouts);
// the line fields the invoice's text page shows (sent_line_fields), the others null,
// without the items' texts; the header and supplier alone (the debit note's HTML and
// text routes, which read the lines as they write them).
enum class SentRead { whole, shown_without_items, header };
Result<SentDocument> load_pl_document(const Book& b, std::string_view tcode, SentRead read);
const std::vector<std::string_view>& sent_line_fields();

// What the debit note layouts fill from: the note's fields with the supplier's (the
// one-off address over its name and address) and the company's, `m_tcode`, `st_mem` (the
// message of slot 54); one row per line with the stock item's `sf_sku`, `sf_desc`,
// `st_extra`; the tax rows.
frame::layout::RecordSource debit_record_source(const Book& b, const SentDocument& doc, const PlDocSettings& set);
// "Debit Note " + the reference; "Debit Note for account " + ac_accno as stored; the
// e-mailed PDF's stem "DebitNote" + the reference.
std::string debit_email_subject(const SentDocument& doc);
std::string debit_html_subject(const SentDocument& doc);
std::string debit_pdf_stem(const SentDocument& doc);

// The tax table of a debit note by the number of tax levels named (empty when the
// purchase ledger runs without tax), made of the lists of its tax rows.
std::string debit_tax_table(const Book& b, const std::vector<DocRecord>& taxes);
// The template of a note merged with the supplier, the note and its tax analysis, and the 9
// detail columns. Every value is escaped. The note, its supplier, tax analysis, lines and
// their items are read at one moment, each line written as it is read (the fields of the
// columns shown alone; the items' texts first, when shown). Refused naming the code when
// there is none.
Result<std::string> debit_html(const Book& b, std::string_view tcode, const std::string& tmpl);

inline constexpr const char* debit_copy_line = "*** THIS DEBIT NOTE IS A COPY ***";
// The debit note's text page: its heading with the copy mark once output before, the
// lines, the totals and the company's block beside the first eight lines of the message.
// The note, its supplier and lines are read at one moment, each line laid out as it is
// read (the fields the page shows alone: no item's texts, no tax analysis). Refused naming
// the code when there is none.
Result<frame::TextPage> debit_text_page(const Book& b, std::string_view tcode, const PlDocSettings& set);
// A purchase invoice's (type 1) or credit note's (any other) text page, one page.
frame::TextPage invoice_text_page(const Book& b, const SentDocument& doc);
// The printed description of a line: a stock code padded with blanks in front of its
// text closes up to one blank (the last pair of blanks before position 20 and the first
// one), the first 46 characters.
std::string squeezed_description(std::string_view desc);

}  // namespace acc::purchase
